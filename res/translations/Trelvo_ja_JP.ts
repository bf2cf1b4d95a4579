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
</TS>
