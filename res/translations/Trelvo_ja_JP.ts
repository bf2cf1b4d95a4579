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
    <name>MainPage</name>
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
</context>
</TS>
