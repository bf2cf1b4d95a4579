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
    <name>MainPage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Default view</source>
        <translation>默认视图</translation>
    </message>
    <message>
        <source>Front view</source>
        <translation>前视图</translation>
    </message>
    <message>
        <source>Back view</source>
        <translation>后视图</translation>
    </message>
    <message>
        <source>Top view</source>
        <translation>顶视图</translation>
    </message>
    <message>
        <source>Bottom view</source>
        <translation>底视图</translation>
    </message>
    <message>
        <source>Left view</source>
        <translation>左视图</translation>
    </message>
    <message>
        <source>Right view</source>
        <translation>右视图</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>To center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>menu_button</source>
        <translation>menu_button</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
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
        <translation>剪切</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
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
        <translation>创建副本</translation>
    </message>
    <message>
        <source>Duplicate object</source>
        <translation>创建对象副本</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底</translation>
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
        <translation>默认</translation>
    </message>
    <message>
        <source>Perspective Reset</source>
        <translation>重置透视</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>侧</translation>
    </message>
    <message>
        <source>Lock Projection</source>
        <translation>锁定投影</translation>
    </message>
    <message>
        <source>Lock projection</source>
        <translation>锁定投影</translation>
    </message>
    <message>
        <source>Unlock Projection</source>
        <translation>解锁投影</translation>
    </message>
    <message>
        <source>Unlock projection</source>
        <translation>解锁投影</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>to lateral direction</source>
        <translation>横向对齐</translation>
    </message>
    <message>
        <source>to vertical direction</source>
        <translation>纵向对齐</translation>
    </message>
    <message>
        <source>to equal spacing</source>
        <translation>等间距排列</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>复制到</translation>
    </message>
    <message>
        <source>Arrange projectors</source>
        <translation>排列投影机</translation>
    </message>
    <message>
        <source>Save to PDF file</source>
        <translation>保存为 PDF 文件</translation>
    </message>
    <message>
        <source>PDF files (*.%1)</source>
        <translation>PDF 文件 (*.%1)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Failed to write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>There is no picture to write.</source>
        <translation>没有可写入的图像。</translation>
    </message>
    <message>
        <source>The PDF page could not be started.</source>
        <translation>无法开始 PDF 页面。</translation>
    </message>
    <message>
        <source>The image format is not supported.</source>
        <translation>不支持该图像格式。</translation>
    </message>
</context>
</TS>
