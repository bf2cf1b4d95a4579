<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>InspectorWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前：</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
</context>
<context>
    <name>QGraphicsScene</name>
    <message>
        <source>Shader program init ...</source>
        <translation>シェーダープログラムを初期化しています ...</translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation>オブジェクトの削除</translation>
    </message>
    <message>
        <source>Do you want to delete %1 "%2"?</source>
        <translation>%1「%2」を削除しますか？</translation>
    </message>
    <message>
        <source>Do you want to delete selected projectors:
</source>
        <translation>選択したプロジェクターを削除しますか：
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>メインウィンドウ</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>シーン</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>インスペクター</translation>
    </message>
    <message>
        <source>Projectors (0)</source>
        <translation>プロジェクター (0)</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>&lt;Project&gt;</source>
        <translation>&lt;プロジェクト&gt;</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Projector overlaps left on %1: %2</source>
        <translation>%1 に残っているプロジェクターの重なり：%2</translation>
    </message>
    <message>
        <source>Projector overlaps left on %1: %2, images shaded by a projector: %3</source>
        <translation>%1 に残っているプロジェクターの重なり：%2、プロジェクターに遮られた映像：%3</translation>
    </message>
    <message>
        <source>, projectors outside the room: %1</source>
        <translation>、部屋の外のプロジェクター：%1</translation>
    </message>
    <message>
        <source>pos</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Starting ...</source>
        <translation>起動中 ...</translation>
    </message>
    <message>
        <source>Max projectors available: </source>
        <translation>使用可能なプロジェクターの上限：</translation>
    </message>
    <message>
        <source>Do you want to reload auto-saved scene due to previous unexpected stop?</source>
        <translation>前回の予期しない終了により自動保存されたシーンがあります。再読み込みしますか？</translation>
    </message>
    <message>
        <source>Do you want to save this scene before quit application?</source>
        <translation>アプリケーションを終了する前にこのシーンを保存しますか？</translation>
    </message>
    <message>
        <source>Trelvo</source>
        <translation>Trelvo</translation>
    </message>
    <message>
        <source>Save project finish.</source>
        <translation>プロジェクトの保存が完了しました。</translation>
    </message>
    <message>
        <source>Save TLX project file</source>
        <translation>プロジェクトファイルを保存</translation>
    </message>
    <message>
        <source>Project files (*.%1)</source>
        <translation>プロジェクトファイル (*.%1)</translation>
    </message>
    <message>
        <source>Do you want to save this scene before starting a new project?</source>
        <translation>新しいプロジェクトを始める前にこのシーンを保存しますか？</translation>
    </message>
    <message>
        <source>Do you want to save this scene before opening a project?</source>
        <translation>プロジェクトを開く前にこのシーンを保存しますか？</translation>
    </message>
    <message>
        <source>Open TLX project file</source>
        <translation>プロジェクトファイルを開く</translation>
    </message>
    <message>
        <source>Export TRV project file</source>
        <translation>TRV プロジェクトファイルをエクスポート</translation>
    </message>
    <message>
        <source>TRV file (*.%1)</source>
        <translation>TRV ファイル (*.%1)</translation>
    </message>
    <message>
        <source>Export project finish.</source>
        <translation>プロジェクトのエクスポートが完了しました。</translation>
    </message>
    <message>
        <source>Open TRV project file</source>
        <translation>TRV プロジェクトファイルを開く</translation>
    </message>
    <message>
        <source>Json is null, err = %1)</source>
        <translation>Json が空です。エラー = %1)</translation>
    </message>
    <message>
        <source>Json parse error: "Scene" token not found</source>
        <translation>Json 解析エラー："Scene" が見つかりません</translation>
    </message>
    <message>
        <source>Cannot write the file %1.
%2</source>
        <translation>ファイル %1 を書き込めません。
%2</translation>
    </message>
    <message>
        <source>No file name.</source>
        <translation>ファイル名がありません。</translation>
    </message>
    <message>
        <source>Output to DXF</source>
        <translation>DXF に出力</translation>
    </message>
    <message>
        <source>Not support for this view mode</source>
        <translation>この表示モードには対応していません</translation>
    </message>
    <message>
        <source>The scene has no room to draw.</source>
        <translation>描画する部屋がシーンにありません。</translation>
    </message>
    <message>
        <source>Save DXF file</source>
        <translation>DXF ファイルを保存</translation>
    </message>
    <message>
        <source>DXF files (*.%1)</source>
        <translation>DXF ファイル (*.%1)</translation>
    </message>
    <message>
        <source>Save DXF file finish.</source>
        <translation>DXF ファイルの保存が完了しました。</translation>
    </message>
    <message>
        <source>This version cannot read project scenes yet.</source>
        <translation>このバージョンはまだプロジェクトのシーンを読み込めません。</translation>
    </message>
    <message>
        <source>This version cannot import projects yet.</source>
        <translation>このバージョンはまだプロジェクトをインポートできません。</translation>
    </message>
    <message>
        <source>This version cannot write DXF drawings yet.</source>
        <translation>このバージョンはまだ DXF 図面を書き出せません。</translation>
    </message>
    <message>
        <source>This version cannot look for updates yet.</source>
        <translation>このバージョンはまだ更新を確認できません。</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>フィート</translation>
    </message>
    <message>
        <source>     </source>
        <translation>     </translation>
    </message>
    <message>
        <source>Space</source>
        <translation>部屋</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>ブロック</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>照明</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平面</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>曲面</translation>
    </message>
    <message>
        <source>Fulldome</source>
        <translation>フルドーム</translation>
    </message>
    <message>
        <source>Halfdome</source>
        <translation>ハーフドーム</translation>
    </message>
    <message>
        <source>Partialdome</source>
        <translation>パーシャルドーム</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>馬蹄形</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>円柱</translation>
    </message>
    <message>
        <source>Roundcave</source>
        <translation>ラウンドケーブ</translation>
    </message>
    <message>
        <source>Custom 3D</source>
        <translation>カスタム 3D</translation>
    </message>
    <message>
        <source>    </source>
        <translation>    </translation>
    </message>
    <message>
        <source>   </source>
        <translation>   </translation>
    </message>
</context>
<context>
    <name>InfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>background_frame</source>
        <translation>background_frame</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Supported models</source>
        <translation>対応機種</translation>
    </message>
    <message>
        <source>Notes &amp; Disclaimer</source>
        <translation>注意事項と免責事項</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>参考</translation>
    </message>
    <message>
        <source>OpenCV</source>
        <translation>OpenCV</translation>
    </message>
    <message>
        <source>Assimp</source>
        <translation>Assimp</translation>
    </message>
    <message>
        <source>FreeType</source>
        <translation>FreeType</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The value displayed in this simulator is a computational value and does not guarantee actual performance.</source>
        <translation>本シミュレーターに表示される値は計算値であり、実際の性能を保証するものではありません。</translation>
    </message>
    <message>
        <source>The projection distance is calculated from the lens center and the tip of the lens to the screen.</source>
        <translation>投写距離は、レンズ中心およびレンズ先端からスクリーンまでの距離として計算されます。</translation>
    </message>
    <message>
        <source>Specifications may change without notice.</source>
        <translation>仕様は予告なく変更されることがあります。</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Length Unit</source>
        <translation>長さの単位</translation>
    </message>
    <message>
        <source>meter (m)</source>
        <translation>メートル (m)</translation>
    </message>
    <message>
        <source>centi meter (cm)</source>
        <translation>センチメートル (cm)</translation>
    </message>
    <message>
        <source>mini meter (mm)</source>
        <translation>ミリメートル (mm)</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>feet (ft)</source>
        <translation>フィート (ft)</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>小数点</translation>
    </message>
    <message>
        <source>dot</source>
        <translation>ピリオド</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>カンマ</translation>
    </message>
    <message>
        <source>Default Brand</source>
        <translation>既定のブランド</translation>
    </message>
    <message>
        <source>Kelvane</source>
        <translation>Kelvane</translation>
    </message>
    <message>
        <source>Vornal Imaging</source>
        <translation>Vornal Imaging</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>ToolBarWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>Reset scene</source>
        <translation>シーンをリセット</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>ファイルに出力</translation>
    </message>
    <message>
        <source>Update software</source>
        <translation>ソフトウェアを更新</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>ユーザーガイド</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>新規プロジェクト</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>プロジェクトを開く</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>プロジェクトを保存</translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation>名前を付けてプロジェクトを保存</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>简中</source>
        <translation>简中</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Export project</source>
        <translation>プロジェクトをエクスポート</translation>
    </message>
    <message>
        <source>Export project to be used by other PC</source>
        <translation>他のPCで使用するためにプロジェクトをエクスポート</translation>
    </message>
    <message>
        <source>Import project</source>
        <translation>プロジェクトをインポート</translation>
    </message>
    <message>
        <source>Import project created by other PC</source>
        <translation>他のPCで作成したプロジェクトをインポート</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Do you want to reset the scene?</source>
        <translation>シーンをリセットしますか？</translation>
    </message>
</context>
<context>
    <name>MainPage</name>
    <message>
        <source>At a distance of %1 the projectors of %2 cannot stand apart: their bodies would crowd together.</source>
        <translation>距離 %1 では %2 のプロジェクターを離して置けません：本体が重なり合います。</translation>
    </message>
    <message>
        <source>They stand apart at %1.</source>
        <translation>%1 では離して置けます。</translation>
    </message>
    <message>
        <source>They stand apart only where bodies leave the room: choose fewer projectors, a smaller model, or a larger room.</source>
        <translation>本体が部屋の外に出る距離でしか離して置けません：プロジェクターを減らすか、より小さい機種を選ぶか、部屋を広くしてください。</translation>
    </message>
    <message>
        <source>%1 is too small for this projector: at the throw its images need, the projectors would stand outside it and light its back. Make the screen larger, choose a model or lens with a shorter throw, or lower the image size limit.</source>
        <translation>%1 はこのプロジェクターには小さすぎます：画像に必要な投写距離では、プロジェクターがスクリーンの外側に置かれ、その裏面を照らしてしまいます。スクリーンを大きくするか、投写距離の短い機種かレンズを選ぶか、画像サイズの上限を小さくしてください。</translation>
    </message>
    <message>
        <source>%1 is too small for this projector at this distance: the projectors would stand outside it and light its back. Shorten the distance, make the screen larger, or choose a model or lens with a shorter throw.</source>
        <translation>この距離では %1 はこのプロジェクターには小さすぎます：プロジェクターがスクリーンの外側に置かれ、その裏面を照らしてしまいます。距離を短くするか、スクリーンを大きくするか、投写距離の短い機種かレンズを選んでください。</translation>
    </message>
    <message>
        <source>They stand apart at %1, but at no distance do their bodies keep out of each other's light.</source>
        <translation>%1 では離して置けますが、どの距離でも本体が互いの光の中に入ります。</translation>
    </message>
    <message>
        <source>%1 cannot be laid out in %2 layers with this projector: wherever its images come out the size for them, the projectors' bodies would crowd together. Type fewer rows, or choose a smaller projector.</source>
        <translation>%1 はこのプロジェクターでは %2 層に配置できません：画像がその大きさになるどの位置でも、プロジェクターの本体が重なり合います。行数を減らすか、より小さいプロジェクターを選んでください。</translation>
    </message>
    <message>
        <source>%1 cannot be laid out in %2 layers with this projector: from no place inside the dome and the room does its lens cast images the size for them. Type other rows, or choose another projector or lens.</source>
        <translation>%1 はこのプロジェクターでは %2 層に配置できません：ドームと部屋の中のどの位置からも、このレンズでは必要な大きさの画像を投影できません。別の行数を入力するか、別のプロジェクターまたはレンズを選んでください。</translation>
    </message>
    <message>
        <source>%1 cannot be laid out in %2 layers with this projector: the images measured on the dome give %3 layers at every distance tried. Type other rows, or choose another projector or lens.</source>
        <translation>%1 はこのプロジェクターでは %2 層に配置できません：試したどの距離でも、ドーム上で測った画像は %3 層になります。別の行数を入力するか、別のプロジェクターまたはレンズを選んでください。</translation>
    </message>
    <message>
        <source>No distance parts them: choose fewer projectors, a smaller model or a larger dome.</source>
        <translation>どの距離でも離して置けません：プロジェクターの台数を減らすか、より小さい機種か、より大きいドームを選んでください。</translation>
    </message>
    <message>
        <source>No distance parts them: choose fewer projectors, a smaller model or a larger screen.</source>
        <translation>どの距離でも離して置けません：プロジェクターの台数を減らすか、より小さい機種か、より大きいスクリーンを選んでください。</translation>
    </message>
    <message>
        <source>Fewer projectors do not stand apart either: choose another model or lens, a larger dome, or lay them out by distance.</source>
        <translation>台数を減らしても離して置けません：別の機種かレンズ、より大きいドームを選ぶか、距離で配置してください。</translation>
    </message>
    <message>
        <source>The projectors of %1 cannot stand apart at any distance the layout moves out to: their bodies would crowd together.</source>
        <translation>%1 のプロジェクターは、配置が移る先のどの距離でも離して置けません：本体が重なり合います。</translation>
    </message>
    <message>
        <source>They stand apart with a count of %1, laid out at %2: type it as the projector count.</source>
        <translation>台数 %1 なら距離 %2 に離して配置できます：プロジェクターの台数にその値を入力してください。</translation>
    </message>
    <message>
        <source>They stand apart with a count of %1, laid out at %2: type it as the projector count. No count keeps their bodies out of each other's light.</source>
        <translation>台数 %1 なら距離 %2 に離して配置できます：プロジェクターの台数にその値を入力してください。どの台数でも、本体が互いの光を遮ります。</translation>
    </message>
    <message>
        <source>They stand apart with a count of %1, the plan's own, laid out at %2: type it as the projector count. No larger count keeps their bodies out of each other's light.</source>
        <translation>計画どおりの台数 %1 なら距離 %2 に離して配置できます：プロジェクターの台数にその値を入力してください。それより多い台数では、本体が互いの光を遮ります。</translation>
    </message>
    <message>
        <source>No shorter distance lays them all out inside the room: move the screen, make the room larger or choose another projector.</source>
        <translation>距離を短くしても、すべてを部屋の中に配置できません：スクリーンを移動するか、部屋を広げるか、別のプロジェクターを選んでください。</translation>
    </message>
    <message>
        <source>Do you want to delete %1 projectors?</source>
        <translation>%1 台のプロジェクターを削除しますか？</translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation>オブジェクトの削除</translation>
    </message>
    <message>
        <source>Do you want to delete selected projectors:
</source>
        <translation>選択したプロジェクターを削除しますか：
</translation>
    </message>
    <message>
        <source>Do you want to delete</source>
        <translation>次を削除しますか：</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Default view</source>
        <translation>デフォルトビュー</translation>
    </message>
    <message>
        <source>Front view</source>
        <translation>正面ビュー</translation>
    </message>
    <message>
        <source>Back view</source>
        <translation>背面ビュー</translation>
    </message>
    <message>
        <source>Top view</source>
        <translation>上面ビュー</translation>
    </message>
    <message>
        <source>Bottom view</source>
        <translation>底面ビュー</translation>
    </message>
    <message>
        <source>Left view</source>
        <translation>左側面ビュー</translation>
    </message>
    <message>
        <source>Right view</source>
        <translation>右側面ビュー</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>ズームイン</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>ズームアウト</translation>
    </message>
    <message>
        <source>To center</source>
        <translation>中央へ</translation>
    </message>
    <message>
        <source>menu_button</source>
        <translation>menu_button</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Duplicate object</source>
        <translation>オブジェクトを複製</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>正面</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>背面</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上面</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底面</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Perspective Reset</source>
        <translation>透視をリセット</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>側面</translation>
    </message>
    <message>
        <source>Lock Projection</source>
        <translation>投影をロック</translation>
    </message>
    <message>
        <source>Lock projection</source>
        <translation>投影をロック</translation>
    </message>
    <message>
        <source>Unlock Projection</source>
        <translation>投影のロックを解除</translation>
    </message>
    <message>
        <source>Unlock projection</source>
        <translation>投影のロックを解除</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>to lateral direction</source>
        <translation>横方向に揃える</translation>
    </message>
    <message>
        <source>to vertical direction</source>
        <translation>縦方向に揃える</translation>
    </message>
    <message>
        <source>to equal spacing</source>
        <translation>等間隔に並べる</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>コピー先</translation>
    </message>
    <message>
        <source>Arrange projectors</source>
        <translation>プロジェクターを整列</translation>
    </message>
    <message>
        <source>Save to PDF file</source>
        <translation>PDF ファイルに保存</translation>
    </message>
    <message>
        <source>PDF files (*.%1)</source>
        <translation>PDF ファイル (*.%1)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Failed to write %1: %2</source>
        <translation>%1 を書き込めませんでした：%2</translation>
    </message>
    <message>
        <source>There is no picture to write.</source>
        <translation>書き込む画像がありません。</translation>
    </message>
    <message>
        <source>The PDF page could not be started.</source>
        <translation>PDF ページを開始できませんでした。</translation>
    </message>
    <message>
        <source>The image format is not supported.</source>
        <translation>この画像形式はサポートされていません。</translation>
    </message>
    <message>
        <source>The screen's size is not valid for an arrangement.</source>
        <translation>スクリーンのサイズが無効なため、自動配置できません。</translation>
    </message>
    <message>
        <source>The reference projector's image could not be measured on the screen.</source>
        <translation>基準プロジェクターの映像をスクリーン上で測定できませんでした。</translation>
    </message>
    <message>
        <source>The edge blend must be at least 0 % and below 100 %.</source>
        <translation>エッジブレンドは 0 % 以上 100 % 未満にしてください。</translation>
    </message>
    <message>
        <source>The projector's image aspect or throw ratio is not valid.</source>
        <translation>プロジェクターの映像アスペクト比または投写比が無効です。</translation>
    </message>
    <message>
        <source>The projector's image is too near the dome's rim to estimate its rows.</source>
        <translation>プロジェクターの映像がドームの縁に近すぎるため、行数を見積もれません。</translation>
    </message>
    <message>
        <source>The arrangement needs more projectors than the limit (%1).</source>
        <translation>配置に必要なプロジェクター台数が上限（%1）を超えています。</translation>
    </message>
    <message>
        <source>The reference projector cannot be placed for this screen.</source>
        <translation>このスクリーンに基準プロジェクターを配置できません。</translation>
    </message>
    <message>
        <source>The screen or its projectors were deleted; the arrangement was stopped.</source>
        <translation>スクリーンまたはそのプロジェクターが削除されたため、配置を中止しました。</translation>
    </message>
    <message>
        <source>The screen is switched off; nothing was arranged.</source>
        <translation>スクリーンがオフのため、配置しませんでした。</translation>
    </message>
    <message>
        <source>Please add projectors to screen before Start.</source>
        <translation>開始する前にスクリーンにプロジェクターを追加してください。</translation>
    </message>
    <message>
        <source>Light trace collision</source>
        <translation>光路の衝突</translation>
    </message>
    <message>
        <source>
Cube collision</source>
        <translation>
筐体の衝突</translation>
    </message>
    <message>
        <source>These projectors of %1 stand outside the room:</source>
        <translation>%1 の次のプロジェクターが部屋の外にあります：</translation>
    </message>
    <message>
        <source>%1: the distance would have to shrink by %2</source>
        <translation>%1：距離を %2 短くする必要があります</translation>
    </message>
    <message>
        <source>%1: its throw would have to shrink by %2</source>
        <translation>%1：投写距離を %2 短くする必要があります</translation>
    </message>
    <message>
        <source>%1: no shorter throw brings it inside</source>
        <translation>%1：投写距離を短くしても部屋の中に入りません</translation>
    </message>
    <message>
        <source>No shorter distance brings them all inside: move the screen, or change the installation or the stand height.</source>
        <translation>距離を短くしてもすべてを部屋の中に入れることはできません：スクリーンを移動するか、設置方法または設置台の高さを変更してください。</translation>
    </message>
    <message>
        <source>No shorter throw brings them all inside: move the screen, or change the installation or the stand height.</source>
        <translation>投写距離を短くしてもすべてを部屋の中に入れることはできません：スクリーンを移動するか、設置方法または設置台の高さを変更してください。</translation>
    </message>
    <message>
        <source>Shorten their throw by at least %1 to bring them all inside: lay the screen out with more rows or projectors, or with a smaller image size limit.</source>
        <translation>すべてを部屋の中に入れるには投写距離を %1 以上短くしてください：より多くの行数またはプロジェクター数、あるいはより小さい映像サイズの上限でスクリーンをレイアウトしてください。</translation>
    </message>
    <message>
        <source>%1 stands in the light of the reference projector and takes the image meant for %2: move it, or change the distance.</source>
        <translation>%1 が基準プロジェクターの光の中にあり、%2 に向けた映像を遮っています：移動するか、距離を変更してください。</translation>
    </message>
    <message>
        <source>At this distance the reference projector would stand outside the room, where a wall takes its light: shorten the distance.</source>
        <translation>この距離では基準プロジェクターが部屋の外に立ち、壁がその光を遮ります：距離を短くしてください。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes the reference projector's image: press Fit in its panel to fit it to the room, or make it smaller.</source>
        <translation>%1 が部屋の外にはみ出しており、壁が基準プロジェクターの映像を遮っています：パネルの「フィット」を押して部屋に合わせるか、小さくしてください。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes the reference projector's image: move it into the room.</source>
        <translation>%1 が部屋の外にはみ出しており、壁が基準プロジェクターの映像を遮っています：部屋の中に移動してください。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes an image planned for Row %2: press Fit in its panel to fit it to the room, or make it smaller.</source>
        <translation>%1 が部屋の外にはみ出しており、壁が %2 行目に計画された映像を遮っています：パネルの「フィット」を押して部屋に合わせるか、小さくしてください。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes an image planned for Row %2: move it into the room.</source>
        <translation>%1 が部屋の外にはみ出しており、壁が %2 行目に計画された映像を遮っています：部屋の中に移動してください。</translation>
    </message>
    <message>
        <source>At this stand height the reference projector's body would reach through the ceiling, and no shorter distance brings it inside: lower the stand height.</source>
        <translation>このスタンドの高さでは基準プロジェクターの本体が天井を突き抜け、距離を縮めても部屋の中に収まりません：スタンドの高さを下げてください。</translation>
    </message>
    <message>
        <source>At this stand height the reference projector's body would reach through the floor, and no shorter distance brings it inside: raise the stand height.</source>
        <translation>このスタンドの高さでは基準プロジェクターの本体が床を突き抜け、距離を縮めても部屋の中に収まりません：スタンドの高さを上げてください。</translation>
    </message>
    <message>
        <source>At this stand height the bodies of the projectors of %1 would reach through the ceiling at any distance: lower the stand height to %2 or less.</source>
        <translation>このスタンドの高さでは、%1 のプロジェクターの本体はどの距離でも天井を突き抜けます：スタンドの高さを %2 以下に下げてください。</translation>
    </message>
    <message>
        <source>At this stand height the arrangement of %1 needs more projectors than the limit (%2): lower the stand height to %3.</source>
        <translation>このスタンドの高さでは、%1 の配置に上限（%2）を超える数のプロジェクターが必要です：スタンドの高さを %3 に下げてください。</translation>
    </message>
    <message>
        <source>At this stand height the bodies of the projectors of %1 crowd together at any distance: lower the stand height to %2.</source>
        <translation>このスタンドの高さでは、%1 のプロジェクターの本体はどの距離でも互いに密集します：スタンドの高さを %2 に下げてください。</translation>
    </message>
    <message>
        <source>%1: no shorter distance brings it inside</source>
        <translation>%1：距離を短くしても部屋の中に入りません</translation>
    </message>
    <message>
        <source>Shorten the distance by at least %1 to bring them all inside.</source>
        <translation>距離を少なくとも %1 短くすると、すべて部屋の中に入ります。</translation>
    </message>
    <message>
        <source>Exceed maximum screen shapes</source>
        <translation>スクリーン形状の最大数を超えています</translation>
    </message>
    <message>
        <source>Exceed maximum projectors</source>
        <translation>プロジェクターの最大数を超えています</translation>
    </message>
</context>
<context>
    <name>DxfExport</name>
    <message>
        <source>There is no room to draw.</source>
        <translation>描画する部屋がありません。</translation>
    </message>
    <message>
        <source>The room size %1 x %2 x %3 m cannot be drawn.</source>
        <translation>部屋のサイズ %1 x %2 x %3 m は描画できません。</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 に書き込めませんでした: %2</translation>
    </message>
</context>
<context>
    <name>OTA</name>
    <message>
        <source>Check Update</source>
        <translation>更新の確認</translation>
    </message>
    <message>
        <source>Updating in progress...</source>
        <translation>更新中...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>No new package to be updated</source>
        <translation>更新できる新しいパッケージはありません</translation>
    </message>
    <message>
        <source>Check file update</source>
        <translation>ファイル更新の確認</translation>
    </message>
    <message>
        <source>An update package is available, do you want to download it?</source>
        <translation>更新パッケージがあります。ダウンロードしますか？</translation>
    </message>
    <message>
        <source>Parsing JSON file fail.</source>
        <translation>JSON ファイルの解析に失敗しました。</translation>
    </message>
    <message>
        <source>No new projector data to be updated</source>
        <translation>更新できる新しいプロジェクターデータはありません</translation>
    </message>
    <message>
        <source>New projector data is available, do you want to download it?</source>
        <translation>新しいプロジェクターデータがあります。ダウンロードしますか？</translation>
    </message>
    <message>
        <source>Update Files</source>
        <translation>ファイルの更新</translation>
    </message>
    <message>
        <source>Please restart your application to take updated data effect.</source>
        <translation>更新したデータを有効にするには、アプリケーションを再起動してください。</translation>
    </message>
    <message>
        <source>Updater will close it in order to process the installation.Do you want to continue now?</source>
        <translation>インストールを行うため、アップデーターはこのアプリケーションを終了します。今すぐ続行しますか？</translation>
    </message>
    <message>
        <source>The update address "%1" is not a secure (https) address and was refused.</source>
        <translation>更新アドレス「%1」は安全な (https) アドレスではないため、拒否されました。</translation>
    </message>
    <message>
        <source>The update list %1 is larger than 1 MiB and was refused.</source>
        <translation>更新リスト %1 は 1 MiB を超えているため、拒否されました。</translation>
    </message>
    <message>
        <source>%1 is larger than the update list says (%2 bytes); the download was stopped and nothing was changed.</source>
        <translation>%1 は更新リストに記載されたサイズ（%2 バイト）より大きいため、ダウンロードを中止しました。何も変更されていません。</translation>
    </message>
    <message>
        <source>The update service redirected %1 to %2; redirects are not followed.</source>
        <translation>更新サービスが %1 を %2 にリダイレクトしました。リダイレクトには従いません。</translation>
    </message>
    <message>
        <source>The update service answered %1 %2 for %3.</source>
        <translation>更新サービスは %3 に対して %1 %2 を返しました。</translation>
    </message>
    <message>
        <source>The secure connection to %1 failed:
%2</source>
        <translation>%1 への安全な接続に失敗しました:
%2</translation>
    </message>
    <message>
        <source>%1 sent no data for %2 s; the transfer was stopped.</source>
        <translation>%1 から %2 秒間データが届かなかったため、転送を中止しました。</translation>
    </message>
    <message>
        <source>%1 could not be fetched: %2</source>
        <translation>%1 を取得できませんでした: %2</translation>
    </message>
    <message>
        <source>The update service gave no answer for %1.</source>
        <translation>更新サービスから %1 への応答がありませんでした。</translation>
    </message>
    <message>
        <source>has a name that is not a plain file name</source>
        <translation>の名前が単純なファイル名ではありません</translation>
    </message>
    <message>
        <source>is not a projector database file</source>
        <translation>はプロジェクターデータベースファイルではありません</translation>
    </message>
    <message>
        <source>is listed more than once</source>
        <translation>が複数回記載されています</translation>
    </message>
    <message>
        <source>has an address that is not https</source>
        <translation>のアドレスが https ではありません</translation>
    </message>
    <message>
        <source>has an address on another server</source>
        <translation>のアドレスが別のサーバーにあります</translation>
    </message>
    <message>
        <source>has no size</source>
        <translation>にサイズがありません</translation>
    </message>
    <message>
        <source>has no valid SHA-256 hash</source>
        <translation>に有効な SHA-256 ハッシュがありません</translation>
    </message>
    <message>
        <source>The update list %1 was refused: its entry %2 %3.</source>
        <translation>更新リスト %1 は拒否されました: 項目 %2%3。</translation>
    </message>
    <message>
        <source>%1 has %2 bytes instead of the %3 the update list gives; nothing was changed.</source>
        <translation>%1 は %2 バイトですが、更新リストでは %3 バイトです。何も変更されていません。</translation>
    </message>
    <message>
        <source>%1 does not match its SHA-256 hash in the update list; nothing was changed.</source>
        <translation>%1 は更新リストの SHA-256 ハッシュと一致しません。何も変更されていません。</translation>
    </message>
    <message>
        <source>The installer could not be started. It was saved as:
%1</source>
        <translation>インストーラーを起動できませんでした。保存先:
%1</translation>
    </message>
    <message>
        <source>The update package was downloaded and checked. It was saved as:
%1</source>
        <translation>更新パッケージをダウンロードして確認しました。保存先:
%1</translation>
    </message>
    <message>
        <source>%1 is not a projector database of brand %2 with version %3; nothing was changed.</source>
        <translation>%1 はブランド %2、バージョン %3 のプロジェクターデータベースではありません。何も変更されていません。</translation>
    </message>
    <message>
        <source>%1 holds no record the program can use; nothing was changed.</source>
        <translation>%1 にはプログラムで使用できるレコードがありません。何も変更されていません。</translation>
    </message>
    <message>
        <source>The new projector data could not be put in place; the previous files were kept.</source>
        <translation>新しいプロジェクターデータを配置できませんでした。以前のファイルはそのまま残っています。</translation>
    </message>
</context>
<context>
    <name>TLXProject</name>
    <message>
        <source>Json parse error: "Scene" token not found</source>
        <translation>Json 解析エラー: "Scene" トークンが見つかりません</translation>
    </message>
    <message>
        <source>Json parse error: "Children" token not found at "Scene"</source>
        <translation>Json 解析エラー: "Scene" に "Children" トークンが見つかりません</translation>
    </message>
    <message>
        <source>These screens were exported without their 3D model, whose file could not be read:
%1</source>
        <translation>次のスクリーンは 3D モデルのファイルを読み込めなかったため、モデルなしでエクスポートされました:
%1</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>The project's custom lens "%1" differs from your own lens of that name.
Do you want to replace your lens with the project's?</source>
        <translation>プロジェクトのカスタムレンズ "%1" は同じ名前のお使いのレンズと異なります。
お使いのレンズをプロジェクトのレンズで置き換えますか?</translation>
    </message>
    <message>
        <source>The custom lenses could not be saved to the file %1.</source>
        <translation>カスタムレンズをファイル %1 に保存できませんでした。</translation>
    </message>
    <message>
        <source>Objects of the kind "%1" could not be added.</source>
        <translation>種類 "%1" のオブジェクトを追加できませんでした。</translation>
    </message>
    <message>
        <source>Entries of the file left out: %1</source>
        <translation>ファイル内で読み込まれなかった項目: %1</translation>
    </message>
    <message>
        <source>Projectors that are not under a screen were left out: %1</source>
        <translation>スクリーンの下にないプロジェクターは読み込まれませんでした: %1</translation>
    </message>
    <message>
        <source>Json is null, err = %1</source>
        <translation>Json が空です。エラー = %1</translation>
    </message>
    <message>
        <source>The project file %1 already exist
Do you want to overwrite it?</source>
        <translation>プロジェクトファイル %1 は既に存在します
上書きしますか?</translation>
    </message>
    <message>
        <source>The file %1 could not be written:
%2</source>
        <translation>ファイル %1 を書き込めませんでした:
%2</translation>
    </message>
    <message>
        <source>The model file %1 already exists.
Do you want to replace it?</source>
        <translation>モデルファイル %1 は既に存在します。
置き換えますか?</translation>
    </message>
</context>
<context>
    <name>SceneWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>Add Projector</source>
        <translation>プロジェクターを追加</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平面</translation>
    </message>
    <message>
        <source>Flat Screen</source>
        <translation>平面スクリーン</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>曲面</translation>
    </message>
    <message>
        <source>Curved Screen</source>
        <translation>曲面スクリーン</translation>
    </message>
    <message>
        <source>Full Dome</source>
        <translation>フルドーム</translation>
    </message>
    <message>
        <source>Half Dome</source>
        <translation>ハーフドーム</translation>
    </message>
    <message>
        <source>Partial Dome</source>
        <translation>パーシャルドーム</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>馬蹄形</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>円筒</translation>
    </message>
    <message>
        <source>Round Cave</source>
        <translation>ラウンドケーブ</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>透視</translation>
    </message>
    <message>
        <source>Perspective Camera</source>
        <translation>透視カメラ</translation>
    </message>
    <message>
        <source>Orthogonal</source>
        <translation>正射影</translation>
    </message>
    <message>
        <source>Arthogonal Camera</source>
        <translation>正射影カメラ</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>照明</translation>
    </message>
    <message>
        <source>3D Model</source>
        <translation>3Dモデル</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>ブロック</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Ass label</source>
        <translation>ラベルを追加</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Add camera</source>
        <translation>カメラを追加</translation>
    </message>
    <message>
        <source>Remove Children</source>
        <translation>子オブジェクトを削除</translation>
    </message>
    <message>
        <source>Remove children</source>
        <translation>子オブジェクトを削除</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前面</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左面</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右面</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>背面</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>天井</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>床</translation>
    </message>
    <message>
        <source>Add flat screen at front wall</source>
        <translation>前面の壁に平面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add flat screen at left wall</source>
        <translation>左の壁に平面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add flat screen at right wall</source>
        <translation>右の壁に平面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add flat screen at back wall</source>
        <translation>背面の壁に平面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add flat screen at ceiling</source>
        <translation>天井に平面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add flat screen at floor</source>
        <translation>床に平面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add curved screen at fron wall</source>
        <translation>前面の壁に曲面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add curved screen at left wall</source>
        <translation>左の壁に曲面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add curved screen at right wall</source>
        <translation>右の壁に曲面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add curved screen at back wall</source>
        <translation>背面の壁に曲面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add curved screen at ceiling</source>
        <translation>天井に曲面スクリーンを追加</translation>
    </message>
    <message>
        <source>Add curved screen at floor</source>
        <translation>床に曲面スクリーンを追加</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Replace Projector</source>
        <translation>プロジェクターを置き換え</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>空間</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>Flat screen</source>
        <translation>平面スクリーン</translation>
    </message>
    <message>
        <source>Curved screen</source>
        <translation>曲面スクリーン</translation>
    </message>
    <message>
        <source>Add screen</source>
        <translation>スクリーンを追加</translation>
    </message>
    <message>
        <source>Add projector</source>
        <translation>プロジェクターを追加</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>プロジェクト</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>MyScreen</source>
        <translation>マイスクリーン</translation>
    </message>
    <message>
        <source>MyProjector</source>
        <translation>マイプロジェクター</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>コピー先</translation>
    </message>
    <message>
        <source>Replace Screen</source>
        <translation>スクリーンを置き換え</translation>
    </message>
    <message>
        <source>Add Object</source>
        <translation>オブジェクトを追加</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>スクリーン</translation>
    </message>
    <message>
        <source>Object name is empty</source>
        <translation>オブジェクト名が空です</translation>
    </message>
    <message>
        <source>Object name is duplicated</source>
        <translation>オブジェクト名が重複しています</translation>
    </message>
    <message>
        <source>Exceed maximum screen shapes</source>
        <translation>スクリーン数の上限を超えています</translation>
    </message>
    <message>
        <source>Exceed maximum lightings</source>
        <translation>照明数の上限を超えています</translation>
    </message>
    <message>
        <source>Exceed maximum cameras</source>
        <translation>カメラ数の上限を超えています</translation>
    </message>
    <message>
        <source>Exceed maximum projectors</source>
        <translation>プロジェクター数の上限を超えています</translation>
    </message>
    <message>
        <source>Select 3D Model file</source>
        <translation>3Dモデルファイルを選択</translation>
    </message>
    <message>
        <source>3D Model files (*.%1);;All Files (*.*)</source>
        <translation>3Dモデルファイル (*.%1);;すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>Input number of duplications</source>
        <translation>複製数を入力</translation>
    </message>
    <message>
        <source>Input number: </source>
        <translation>数を入力：</translation>
    </message>
</context>
<context>
    <name>SelectProjectorDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Projector Brand</source>
        <translation>プロジェクターブランド</translation>
    </message>
    <message>
        <source>Optional Lens Only</source>
        <translation>オプションレンズのみ</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>lm</source>
        <translation>lm</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>nit</source>
        <translation>nit</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>投写比</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>アスペクト比</translation>
    </message>
    <message>
        <source>Select Lens</source>
        <translation>レンズの選択</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Select Projector</source>
        <translation>プロジェクターの選択</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Layout (RxC)</source>
        <translation>レイアウト (行x列)</translation>
    </message>
    <message>
        <source>Distance Range</source>
        <translation>距離範囲</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>画面サイズ</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>部品名</translation>
    </message>
    <message>
        <source>Bri-Ratio</source>
        <translation>明るさ比</translation>
    </message>
    <message>
        <source>Search projectors</source>
        <translation>プロジェクターを検索</translation>
    </message>
    <message>
        <source>Search Lens</source>
        <translation>レンズを検索</translation>
    </message>
</context>
<context>
    <name>LensSettingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Select Lens</source>
        <translation>レンズの選択</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>純正</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Add custom</source>
        <translation>カスタムレンズを追加</translation>
    </message>
    <message>
        <source>Remove custom</source>
        <translation>カスタムレンズを削除</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>部品名</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>投写比</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Throw Distance</source>
        <translation>投写距離</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Lens Ext</source>
        <translation>レンズ突出</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Bri Ratio</source>
        <translation>明るさ比</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Pupil Wide</source>
        <translation>ワイド側瞳位置</translation>
    </message>
    <message>
        <source>Pupil Tele</source>
        <translation>テレ側瞳位置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Lens Setting</source>
        <translation>レンズ設定</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Part Name can not be empty</source>
        <translation>部品名を空にはできません</translation>
    </message>
    <message>
        <source>Please enter a number in every field</source>
        <translation>すべての欄に数値を入力してください</translation>
    </message>
    <message>
        <source>Throw ratio must be greater than 0</source>
        <translation>投写比は 0 より大きくしてください</translation>
    </message>
    <message>
        <source>Throw distance can not be negative</source>
        <translation>投写距離を負にはできません</translation>
    </message>
    <message>
        <source>Bri Ratio must be greater than 0</source>
        <translation>明るさ比は 0 より大きくしてください</translation>
    </message>
    <message>
        <source>Min can not be greater than Max</source>
        <translation>最小値を最大値より大きくはできません</translation>
    </message>
    <message>
        <source>The custom lenses could not be saved to "customLens.json".</source>
        <translation>カスタムレンズを "customLens.json" に保存できませんでした。</translation>
    </message>
    <message>
        <source>Part Name is repeated</source>
        <translation>部品名が重複しています</translation>
    </message>
    <message>
        <source>Part Name is already used by Official Lens</source>
        <translation>部品名は純正レンズで使用されています</translation>
    </message>
    <message>
        <source>Lens is currently used, can not rename it.</source>
        <translation>レンズは使用中のため、名前を変更できません。</translation>
    </message>
    <message>
        <source>Exceed maximum custom Lens</source>
        <translation>カスタムレンズの上限を超えています</translation>
    </message>
    <message>
        <source>Lens is currently used, can not delete it.</source>
        <translation>レンズは使用中のため、削除できません。</translation>
    </message>
</context>
<context>
    <name>RearrangeSpaceDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Space margins</source>
        <translation>空間マージン</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Rearrange space</source>
        <translation>空間の再配置</translation>
    </message>
</context>
<context>
    <name>ExportToFileDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Select file format</source>
        <translation>ファイル形式の選択</translation>
    </message>
    <message>
        <source>DXF</source>
        <translation>DXF</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>ファイルにエクスポート</translation>
    </message>
</context>
<context>
    <name>AddProjectorDialog</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Select projector</source>
        <translation>プロジェクターの選択</translation>
    </message>
    <message>
        <source>Projector number</source>
        <translation>プロジェクター台数</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>ブランド</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Lumens</source>
        <translation>ルーメン</translation>
    </message>
    <message>
        <source>Optional Lens</source>
        <translation>オプションレンズ</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>投写距離</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Nit</source>
        <translation>nit</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Projection distance</source>
        <translation>投写距離</translation>
    </message>
    <message>
        <source>Throw ratio</source>
        <translation>投写比</translation>
    </message>
    <message>
        <source>Layout assist</source>
        <translation>レイアウトアシスト</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Luminance (Nit)</source>
        <translation>輝度 (nit)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Add Projector</source>
        <translation>プロジェクターの追加</translation>
    </message>
</context>
<context>
    <name>ProjectorTypes</name>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>ポータブル</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>教育</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>会議</translation>
    </message>
    <message>
        <source>Large Venue</source>
        <translation>大会場</translation>
    </message>
    <message>
        <source>Compact Series</source>
        <translation>コンパクトシリーズ</translation>
    </message>
    <message>
        <source>Installation Series</source>
        <translation>設置シリーズ</translation>
    </message>
    <message>
        <source>Large Venue Series</source>
        <translation>大会場シリーズ</translation>
    </message>
    <message>
        <source>Modular Head Series</source>
        <translation>モジュラーヘッドシリーズ</translation>
    </message>
    <message>
        <source>Education Series</source>
        <translation>教育シリーズ</translation>
    </message>
</context>
<context>
    <name>ProjectorWidget</name>
    <message>
        <source>% Full</source>
        <translation>% フル</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>調整</translation>
    </message>
    <message>
        <source>Align to center</source>
        <translation>中心に合わせる</translation>
    </message>
    <message>
        <source>Align to projector</source>
        <translation>プロジェクターに合わせる</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>常に</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>アスペクト比</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Back / Forth</source>
        <translation>前 / 後</translation>
    </message>
    <message>
        <source>By projection</source>
        <translation>投影で配置</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>天吊り</translation>
    </message>
    <message>
        <source>Corsshatch</source>
        <translation>クロスハッチ</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>据え置き</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>対角</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効にする</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Frustum</source>
        <translation>投射錐</translation>
    </message>
    <message>
        <source>Grid nodes</source>
        <translation>グリッドノード</translation>
    </message>
    <message>
        <source>Guide line</source>
        <translation>ガイドライン</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>半分</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Horizonal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>設置方法</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Keystone correction</source>
        <translation>台形補正</translation>
    </message>
    <message>
        <source>Left / Right</source>
        <translation>左 / 右</translation>
    </message>
    <message>
        <source>Lens setting</source>
        <translation>レンズ設定</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>レンズ</translation>
    </message>
    <message>
        <source>Lock projection</source>
        <translation>投影をロック</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Name label</source>
        <translation>名前ラベル</translation>
    </message>
    <message>
        <source>Near</source>
        <translation>近く</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Part name</source>
        <translation>部品名</translation>
    </message>
    <message>
        <source>Pattern color</source>
        <translation>パターンの色</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Projection Reference</source>
        <translation>投影基準</translation>
    </message>
    <message>
        <source>Projection border</source>
        <translation>投影枠</translation>
    </message>
    <message>
        <source>Projection data</source>
        <translation>投影データ</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投影</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>ロール</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>外形</translation>
    </message>
    <message>
        <source>Shift H</source>
        <translation>水平シフト</translation>
    </message>
    <message>
        <source>Shift V</source>
        <translation>垂直シフト</translation>
    </message>
    <message>
        <source>Shrink Ratio</source>
        <translation>縮小率</translation>
    </message>
    <message>
        <source>Solid color</source>
        <translation>単色</translation>
    </message>
    <message>
        <source>Test pattern</source>
        <translation>テストパターン</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>テクスチャ</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>投写距離</translation>
    </message>
    <message>
        <source>Throw ratio</source>
        <translation>投写比</translation>
    </message>
    <message>
        <source>Throw width</source>
        <translation>投写幅</translation>
    </message>
    <message>
        <source>To screen</source>
        <translation>スクリーンまで</translation>
    </message>
    <message>
        <source>Top-Left Offset</source>
        <translation>左上オフセット</translation>
    </message>
    <message>
        <source>Up / Down</source>
        <translation>上 / 下</translation>
    </message>
    <message>
        <source>V-Shrink Ratio</source>
        <translation>垂直縮小率</translation>
    </message>
    <message>
        <source>V-shrink ratio too low !</source>
        <translation>垂直縮小率が低すぎます！</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>ヨー</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Exceed maximum texture projections (%1).</source>
        <translation>テクスチャ投影の最大数（%1）を超えています。</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>Shrink ratio calculation is only for Dome screen</source>
        <translation>縮小率の計算はドームスクリーンのみ対象です</translation>
    </message>
    <message>
        <source>texture files (*.%1;*.%2;*.%3;*.%4)</source>
        <translation>テクスチャファイル (*.%1;*.%2;*.%3;*.%4)</translation>
    </message>
</context>
<context>
    <name>ProjectorListWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Export to csv file</source>
        <translation>CSV ファイルにエクスポート</translation>
    </message>
    <message>
        <source>Export as csv file</source>
        <translation>CSV ファイルとしてエクスポート</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>レンズ</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>設置方法</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>ヨー</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>ロール</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>アスペクト比</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>投写比</translation>
    </message>
    <message>
        <source>Zoom(%)</source>
        <translation>ズーム(%)</translation>
    </message>
    <message>
        <source>Shift H(%)</source>
        <translation>水平シフト(%)</translation>
    </message>
    <message>
        <source>Shift V(%)</source>
        <translation>垂直シフト(%)</translation>
    </message>
    <message>
        <source>Keystone H</source>
        <translation>水平台形補正</translation>
    </message>
    <message>
        <source>Keystone V</source>
        <translation>垂直台形補正</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>床置き</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>天吊り</translation>
    </message>
    <message>
        <source>Export Projector list</source>
        <translation>プロジェクターリストをエクスポート</translation>
    </message>
    <message>
        <source>CSV files (*.%1)</source>
        <translation>CSV ファイル (*.%1)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 は既に存在します。
置き換えますか?</translation>
    </message>
    <message>
        <source>Failed to write %1: %2</source>
        <translation>%1 を書き込めませんでした：%2</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>これはフォルダーです。</translation>
    </message>
</context>
<context>
    <name>SpaceWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>寸法</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>奥行き</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>床</translation>
    </message>
    <message>
        <source>Floor grids</source>
        <translation>床グリッド</translation>
    </message>
    <message>
        <source>Floor text</source>
        <translation>床テキスト</translation>
    </message>
    <message>
        <source>Floor color</source>
        <translation>床の色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>既定の色</translation>
    </message>
    <message>
        <source>Aux lines</source>
        <translation>補助線</translation>
    </message>
    <message>
        <source>Wall border</source>
        <translation>壁の境界線</translation>
    </message>
    <message>
        <source>Wall grids</source>
        <translation>壁グリッド</translation>
    </message>
    <message>
        <source>Ref Coord.</source>
        <translation>基準座標</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Floor center</source>
        <translation>床の中心</translation>
    </message>
    <message>
        <source>Front left</source>
        <translation>前方左</translation>
    </message>
    <message>
        <source>Front center</source>
        <translation>前方中央</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>環境光</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Meeting Room</source>
        <translation>会議室</translation>
    </message>
    <message>
        <source>Class Room</source>
        <translation>教室</translation>
    </message>
    <message>
        <source>Event Hall</source>
        <translation>イベントホール</translation>
    </message>
    <message>
        <source>Living Room</source>
        <translation>リビングルーム</translation>
    </message>
    <message>
        <source>Theatre Room</source>
        <translation>シアタールーム</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Custom (lx)</source>
        <translation>カスタム (lx)</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>計測</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Measure 1</source>
        <translation>計測 1</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Reference 1</source>
        <translation>基準点 1</translation>
    </message>
    <message>
        <source>Reference 2</source>
        <translation>基準点 2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Measure %1</source>
        <translation>計測 %1</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>X 軸回転</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Y 軸回転</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Z 軸回転</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>FOV</source>
        <translation>視野角</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>解析</translation>
    </message>
    <message>
        <source>Projection border</source>
        <translation>投影境界</translation>
    </message>
    <message>
        <source>Calc</source>
        <translation>計算</translation>
    </message>
</context>
<context>
    <name>LightingSourceWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>強度</translation>
    </message>
</context>
<context>
    <name>BlockWidget</name>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>円柱</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>奥行き</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>人物</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>X軸回転</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Y軸回転</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Z軸回転</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>LabelWidget</name>
    <message>
        <source>Align Center</source>
        <translation>中央揃え</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>左揃え</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>右揃え</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Based on parent</source>
        <translation>親を基準</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Follow parent's</source>
        <translation>親に従う</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>X軸回転</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Y軸回転</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Z軸回転</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>Custom3DWidget</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>3D Model files (*.%1);;All Files (*.*)</source>
        <translation>3Dモデルファイル (*.%1);;すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>3D Model</source>
        <translation>3Dモデル</translation>
    </message>
    <message>
        <source>&lt;Import form file&gt;</source>
        <translation>&lt;ファイルからインポート&gt;</translation>
    </message>
    <message>
        <source>&lt;Import from file&gt;</source>
        <translation>&lt;ファイルからインポート&gt;</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の指定点をクリック</translation>
    </message>
    <message>
        <source>Deafult</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各プロジェクターの深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>全プロジェクター：</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Locate in toom center</source>
        <translation>部屋の中央に配置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各プロジェクターの輝度</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Object bounds</source>
        <translation>オブジェクトの境界</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>オブジェクト</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント選択</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>ピクセル深度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>ピクセルサイズ</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Rearrange space</source>
        <translation>空間を再配置</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>X軸回転</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Y軸回転</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Z軸回転</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Select 3D Model file</source>
        <translation>3Dモデルファイルを選択</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>The screen shows no model: there is nothing to fit the room around.</source>
        <translation>このスクリーンにはモデルがないため、部屋を合わせる対象がありません。</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Unit settings</source>
        <translation>単位設定</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>centi meter (cm)</source>
        <translation>センチメートル (cm)</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>feet (ft)</source>
        <translation>フィート (ft)</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>lx</source>
        <translation>lx</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>meter (m)</source>
        <translation>メートル (m)</translation>
    </message>
    <message>
        <source>mini meter (mm)</source>
        <translation>ミリメートル (mm)</translation>
    </message>
    <message>
        <source>nit</source>
        <translation>nit</translation>
    </message>
</context>
<context>
    <name>LayoutAssistSection</name>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウトアシスト</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Rule by:</source>
        <translation>ルール:</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>プロジェクター</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>レンズ</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>レイアウト</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>最適</translation>
    </message>
    <message>
        <source>Projectoors</source>
        <translation>プロジェクター数</translation>
    </message>
    <message>
        <source>Layout rows</source>
        <translation>レイアウト行数</translation>
    </message>
    <message>
        <source>Per Image Size</source>
        <translation>1画面のサイズ</translation>
    </message>
    <message>
        <source>Inch</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>(Maximum)</source>
        <translation>(最大)</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Nit</source>
        <translation>ニト</translation>
    </message>
    <message>
        <source>(Minimum)</source>
        <translation>(最小)</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>プロジェクター数</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Row property</source>
        <translation>行のプロパティ</translation>
    </message>
    <message>
        <source>All rows</source>
        <translation>全行</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>設置方法</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>デスクトップ</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>天吊り</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Up / Down</source>
        <translation>上 / 下</translation>
    </message>
    <message>
        <source>Back / Forth</source>
        <translation>前 / 後</translation>
    </message>
    <message>
        <source>Stand height</source>
        <translation>スタンドの高さ</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>既定の色</translation>
    </message>
    <message>
        <source>Image setting</source>
        <translation>画像設定</translation>
    </message>
    <message>
        <source>Offset H</source>
        <translation>水平オフセット</translation>
    </message>
    <message>
        <source>Offset V</source>
        <translation>垂直オフセット</translation>
    </message>
    <message>
        <source>Edge blend H</source>
        <translation>水平エッジブレンド</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Edge blend V</source>
        <translation>垂直エッジブレンド</translation>
    </message>
    <message>
        <source>Blend image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>テクスチャ</translation>
    </message>
    <message>
        <source>Auto split</source>
        <translation>自動分割</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Collision free</source>
        <translation>衝突回避</translation>
    </message>
    <message>
        <source>Left / Right</source>
        <translation>左 / 右</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Please select projector model before Start.</source>
        <translation>開始する前にプロジェクターのモデルを選択してください。</translation>
    </message>
    <message>
        <source>The projector model %1 is not in the projector databases.</source>
        <translation>プロジェクターのデータベースにモデル %1 がありません。</translation>
    </message>
    <message>
        <source>A horseshoe with a flat front cannot be laid out automatically: set its flat ratio to 0 %.</source>
        <translation>正面が平らな馬蹄形スクリーンは自動配置できません：平面比率を 0 % にしてください。</translation>
    </message>
    <message>
        <source>Nothing to lay out: every side of the round cave is open.</source>
        <translation>配置するものがありません：ラウンドケーブのすべての側面が開いています。</translation>
    </message>
    <message>
        <source>The projectors of this model would stand outside the screen's space: choose a smaller image size limit or another lens.</source>
        <translation>このモデルのプロジェクターはスクリーンの空間の外に置かれてしまいます：画像サイズの上限を小さくするか、別のレンズを選んでください。</translation>
    </message>
    <message>
        <source>No image size lets the projectors of this model stand inside the screen clear of each other's light: choose a model or lens with a shorter throw, or lay the screen out by distance.</source>
        <translation>どの画像サイズでも、このモデルのプロジェクターを互いの光を遮らずにスクリーンの空間内に置くことはできません：投写比の短いモデルまたはレンズを選ぶか、距離でスクリーンを配置してください。</translation>
    </message>
    <message>
        <source>The screen is switched off: switch it on to lay projectors out on it.</source>
        <translation>スクリーンがオフになっています：プロジェクターを配置するにはオンにしてください。</translation>
    </message>
    <message>
        <source>Nothing to lay out: the projector count is 0.</source>
        <translation>配置するものがありません：プロジェクターの台数が 0 です。</translation>
    </message>
    <message>
        <source>Too many rows for the projector count: one of the %1 rows would get no projector. Choose fewer rows or more projectors.</source>
        <translation>プロジェクターの台数に対して行数が多すぎます：%1 行のうち 1 行にプロジェクターがありません。行数を減らすか、プロジェクターを増やしてください。</translation>
    </message>
    <message>
        <source>Nothing to lay out: the screen leaves no area for the projector images.</source>
        <translation>配置するものがありません：スクリーンに投影画像を置ける領域がありません。</translation>
    </message>
    <message>
        <source>Nothing to lay out: an edge blend of 100 % or more leaves the images no room.</source>
        <translation>配置するものがありません：エッジブレンドが 100 % 以上のため、画像を並べる余地がありません。</translation>
    </message>
    <message>
        <source>Exceed maximum projectors (%1)</source>
        <translation>プロジェクターの上限数を超えています (%1)</translation>
    </message>
    <message>
        <source>Layout assist</source>
        <translation>レイアウトアシスト</translation>
    </message>
    <message>
        <source>No projector model selected!</source>
        <translation>プロジェクターのモデルが選択されていません!</translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation>オブジェクトの削除</translation>
    </message>
    <message>
        <source>Do you want to delete model?
Delete projectors from layout assist, can not undo.</source>
        <translation>モデルを削除しますか?
レイアウトアシストのプロジェクターを削除します。元に戻せません。</translation>
    </message>
    <message>
        <source>Please add projectors to screen before Start.</source>
        <translation>開始する前にスクリーンにプロジェクターを追加してください。</translation>
    </message>
    <message>
        <source>Row 1</source>
        <translation>1 行目</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>%1 行目</translation>
    </message>
</context>
<context>
    <name>FlatScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>回転 X</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>回転 Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>回転 Z</translation>
    </message>
    <message>
        <source>Stick to wall</source>
        <translation>壁に固定</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>床</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>天井</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>アスペクト比</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>対角</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Size label </source>
        <translation>サイズ表示</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Graph on</source>
        <translation>グラフオン</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>Pick on on</source>
        <translation>ポイント指定オン</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Flat screen</source>
        <translation>平面スクリーン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
<context>
    <name>CurvedScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>回転 X</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>回転 Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>回転 Z</translation>
    </message>
    <message>
        <source>Stick to Wall</source>
        <translation>壁に固定</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>床</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>天井</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>アスペクト比</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Extent</source>
        <translation>角度範囲</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Graph On</source>
        <translation>グラフオン</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>Pick point on</source>
        <translation>ポイント指定オン</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Curved screen</source>
        <translation>曲面スクリーン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
<context>
    <name>FulldomeWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>パン</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>チルト</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>部屋の中央に配置</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Radius 1</source>
        <translation>半径 1</translation>
    </message>
    <message>
        <source>Open rate</source>
        <translation>開口率</translation>
    </message>
    <message>
        <source>Ring opening</source>
        <translation>リング開口</translation>
    </message>
    <message>
        <source>Ellipsoid</source>
        <translation>楕円体</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Radius 2</source>
        <translation>半径 2</translation>
    </message>
    <message>
        <source>Radius 3</source>
        <translation>半径 3</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Full Dome</source>
        <translation>フルドーム</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
<context>
    <name>HalfdomeWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Pan Angle</source>
        <translation>パン角度</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Tilt Angle</source>
        <translation>チルト角度</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>部屋の中央に配置</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Cap Size</source>
        <translation>キャップサイズ</translation>
    </message>
    <message>
        <source>Ring Opening</source>
        <translation>リング開口</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Half Dome</source>
        <translation>ハーフドーム</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
<context>
    <name>PartialdomeWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Pan Angle</source>
        <translation>パン角</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Stick to Wall</source>
        <translation>壁に付ける</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Top Opening</source>
        <translation>上部開口</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Bottom Opening</source>
        <translation>下部開口</translation>
    </message>
    <message>
        <source>Ring Opening</source>
        <translation>リング開口</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>nit</source>
        <translation>nit</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>lx</source>
        <translation>lx</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Partial Dome</source>
        <translation>部分ドーム</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
<context>
    <name>HorseshoeWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>回転 Y</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Stiack to Wall</source>
        <translation>壁に付ける</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Flat ratio</source>
        <translation>平面比率</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Leg length</source>
        <translation>脚の長さ</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>nit</source>
        <translation>nit</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>lx</source>
        <translation>lx</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>馬蹄形スクリーン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
<context>
    <name>RoundcaveWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>回転 Y</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Locate in room center</source>
        <translation>部屋の中央に配置</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>側面</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>RIght</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>For all prokectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Round Cave</source>
        <translation>ラウンドケーブ</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
<context>
    <name>CylinderScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>ロック</translation>
    </message>
    <message>
        <source>Pan angle</source>
        <translation>パン角度</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>部屋の中央に配置</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Radius 1</source>
        <translation>半径 1</translation>
    </message>
    <message>
        <source>Radius 2</source>
        <translation>半径 2</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>開口</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透過</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>リア投写</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>スクリーンゲイン</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>デフォルト色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>ブレンド画像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Graph on</source>
        <translation>グラフオン</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>スクリーン輝度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>画素サイズ</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>画素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>ポイント指定</translation>
    </message>
    <message>
        <source>Pick point on</source>
        <translation>ポイント指定オン</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>すべてのプロジェクター:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>プロジェクター別の輝度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>プロジェクター別の深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>スクリーン上の点をクリックしてください</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>レイアウト支援</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>円筒</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>テクスチャファイルを選択</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>テクスチャファイル (%1)</translation>
    </message>
</context>
</TS>
