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
        <source>Do you want to delete %1 &quot;%2&quot;?</source>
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
</TS>
