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
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>主窗口</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>检视器</translation>
    </message>
    <message>
        <source>Projectors (0)</source>
        <translation>投影机 (0)</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>&lt;Project&gt;</source>
        <translation>&lt;项目&gt;</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>pos</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Starting ...</source>
        <translation>正在启动 ...</translation>
    </message>
    <message>
        <source>Max projectors available: </source>
        <translation>可用投影机上限：</translation>
    </message>
    <message>
        <source>Do you want to reload auto-saved scene due to previous unexpected stop?</source>
        <translation>上次程序意外停止，是否重新载入自动保存的场景？</translation>
    </message>
    <message>
        <source>Do you want to save this scene before quit application?</source>
        <translation>退出程序前是否保存此场景？</translation>
    </message>
    <message>
        <source>Trelvo</source>
        <translation>Trelvo</translation>
    </message>
    <message>
        <source>Save project finish.</source>
        <translation>项目保存完成。</translation>
    </message>
    <message>
        <source>Save TLX project file</source>
        <translation>保存项目文件</translation>
    </message>
    <message>
        <source>Project files (*.%1)</source>
        <translation>项目文件 (*.%1)</translation>
    </message>
    <message>
        <source>Do you want to save this scene before starting a new project?</source>
        <translation>新建项目前是否保存此场景？</translation>
    </message>
    <message>
        <source>Do you want to save this scene before opening a project?</source>
        <translation>打开项目前是否保存此场景？</translation>
    </message>
    <message>
        <source>Open TLX project file</source>
        <translation>打开项目文件</translation>
    </message>
    <message>
        <source>Export TRV project file</source>
        <translation>导出 TRV 项目文件</translation>
    </message>
    <message>
        <source>TRV file (*.%1)</source>
        <translation>TRV 文件 (*.%1)</translation>
    </message>
    <message>
        <source>Export project finish.</source>
        <translation>项目导出完成。</translation>
    </message>
    <message>
        <source>Open TRV project file</source>
        <translation>打开 TRV 项目文件</translation>
    </message>
    <message>
        <source>Json is null, err = %1)</source>
        <translation>Json 为空，错误 = %1)</translation>
    </message>
    <message>
        <source>Json parse error: "Scene" token not found</source>
        <translation>Json 解析错误：未找到 "Scene"</translation>
    </message>
    <message>
        <source>Cannot write the file %1.
%2</source>
        <translation>无法写入文件 %1。
%2</translation>
    </message>
    <message>
        <source>No file name.</source>
        <translation>没有文件名。</translation>
    </message>
    <message>
        <source>Output to DXF</source>
        <translation>输出 DXF</translation>
    </message>
    <message>
        <source>Not support for this view mode</source>
        <translation>此视图模式不支持</translation>
    </message>
    <message>
        <source>The scene has no room to draw.</source>
        <translation>场景中没有可绘制的房间。</translation>
    </message>
    <message>
        <source>Save DXF file</source>
        <translation>保存 DXF 文件</translation>
    </message>
    <message>
        <source>DXF files (*.%1)</source>
        <translation>DXF 文件 (*.%1)</translation>
    </message>
    <message>
        <source>Save DXF file finish.</source>
        <translation>DXF 文件保存完成。</translation>
    </message>
    <message>
        <source>This version cannot read project scenes yet.</source>
        <translation>此版本尚不能读取项目场景。</translation>
    </message>
    <message>
        <source>This version cannot import projects yet.</source>
        <translation>此版本尚不能导入项目。</translation>
    </message>
    <message>
        <source>This version cannot write DXF drawings yet.</source>
        <translation>此版本尚不能输出 DXF 图纸。</translation>
    </message>
    <message>
        <source>This version cannot look for updates yet.</source>
        <translation>此版本尚不能检查更新。</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>厘米</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>毫米</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>英尺</translation>
    </message>
    <message>
        <source>     </source>
        <translation>     </translation>
    </message>
    <message>
        <source>Space</source>
        <translation>房间</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>障碍物</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>光源</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>相机</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平面</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>弧形</translation>
    </message>
    <message>
        <source>Fulldome</source>
        <translation>全球幕</translation>
    </message>
    <message>
        <source>Halfdome</source>
        <translation>半球幕</translation>
    </message>
    <message>
        <source>Partialdome</source>
        <translation>部分球幕</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>马蹄形</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>圆柱</translation>
    </message>
    <message>
        <source>Roundcave</source>
        <translation>环形洞穴</translation>
    </message>
    <message>
        <source>Custom 3D</source>
        <translation>自定义 3D</translation>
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
