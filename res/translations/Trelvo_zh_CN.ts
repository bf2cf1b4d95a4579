<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
</context>
<context>
    <name>QGraphicsScene</name>
    <message>
        <source>Shader program init ...</source>
        <translation>正在初始化着色器程序 ...</translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation>删除对象</translation>
    </message>
    <message>
        <source>Do you want to delete %1 &quot;%2&quot;?</source>
        <translation>是否删除%1“%2”？</translation>
    </message>
    <message>
        <source>Do you want to delete selected projectors:
</source>
        <translation>是否删除所选投影机：
</translation>
    </message>
</context>
<context>
    <name>DxfExport</name>
    <message>
        <source>There is no room to draw.</source>
        <translation>没有可绘制的房间。</translation>
    </message>
    <message>
        <source>The room size %1 x %2 x %3 m cannot be drawn.</source>
        <translation>无法绘制尺寸为 %1 x %2 x %3 m 的房间。</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
</context>
</TS>
