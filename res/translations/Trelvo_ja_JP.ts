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
</TS>
