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
    <name>InfoDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>background_frame</source>
        <translation>background_frame</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Supported models</source>
        <translation>支持的型号</translation>
    </message>
    <message>
        <source>Notes &amp; Disclaimer</source>
        <translation>注意事项与免责声明</translation>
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
        <translation>关闭</translation>
    </message>
    <message>
        <source>The value displayed in this simulator is a computational value and does not guarantee actual performance.</source>
        <translation>本模拟器显示的数值为计算值，不保证实际性能。</translation>
    </message>
    <message>
        <source>The projection distance is calculated from the lens center and the tip of the lens to the screen.</source>
        <translation>投射距离按镜头中心及镜头前端到屏幕的距离计算。</translation>
    </message>
    <message>
        <source>Specifications may change without notice.</source>
        <translation>规格如有变更，恕不另行通知。</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Length Unit</source>
        <translation>长度单位</translation>
    </message>
    <message>
        <source>meter (m)</source>
        <translation>米 (m)</translation>
    </message>
    <message>
        <source>centi meter (cm)</source>
        <translation>厘米 (cm)</translation>
    </message>
    <message>
        <source>mini meter (mm)</source>
        <translation>毫米 (mm)</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>feet (ft)</source>
        <translation>英尺 (ft)</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>小数点</translation>
    </message>
    <message>
        <source>dot</source>
        <translation>点</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>逗号</translation>
    </message>
    <message>
        <source>Default Brand</source>
        <translation>默认品牌</translation>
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
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>ToolBarWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Reset scene</source>
        <translation>重置场景</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>导出到文件</translation>
    </message>
    <message>
        <source>Update software</source>
        <translation>更新软件</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>用户指南</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>保存项目</translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation>项目另存为</translation>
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
        <translation>导出项目</translation>
    </message>
    <message>
        <source>Export project to be used by other PC</source>
        <translation>导出项目以便在其他电脑上使用</translation>
    </message>
    <message>
        <source>Import project</source>
        <translation>导入项目</translation>
    </message>
    <message>
        <source>Import project created by other PC</source>
        <translation>导入在其他电脑上创建的项目</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Do you want to reset the scene?</source>
        <translation>是否要重置场景？</translation>
    </message>
</context>
</TS>
