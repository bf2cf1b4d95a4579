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
    <name>InspectorWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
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
        <translation>正在初始化着色器程序 ...</translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation>删除对象</translation>
    </message>
    <message>
        <source>Do you want to delete %1 "%2"?</source>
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
        <source>Projector overlaps left on %1: %2</source>
        <translation>%1 上仍有投影机重叠：%2</translation>
    </message>
    <message>
        <source>Projector overlaps left on %1: %2, images shaded by a projector: %3</source>
        <translation>%1 上仍有投影机重叠：%2，被投影机遮挡的图像：%3</translation>
    </message>
    <message>
        <source>, projectors outside the room: %1</source>
        <translation>，房间外的投影机：%1</translation>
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
<context>
    <name>MainPage</name>
    <message>
        <source>At a distance of %1 the projectors of %2 cannot stand apart: their bodies would crowd together.</source>
        <translation>在 %1 的距离下，%2 的投影机无法彼此分开：机身会挤在一起。</translation>
    </message>
    <message>
        <source>They stand apart at %1.</source>
        <translation>在 %1 时它们可以彼此分开。</translation>
    </message>
    <message>
        <source>They stand apart only where bodies leave the room: choose fewer projectors, a smaller model, or a larger room.</source>
        <translation>只有在机身离开房间的距离下它们才能彼此分开：请减少投影机、选择更小的型号或加大房间。</translation>
    </message>
    <message>
        <source>%1 is too small for this projector: at the throw its images need, the projectors would stand outside it and light its back. Make the screen larger, choose a model or lens with a shorter throw, or lower the image size limit.</source>
        <translation>%1 对此投影机来说太小：在其画面所需的投射距离下，投影机将位于屏幕外侧并照亮其背面。请加大屏幕，选择投射距离更短的型号或镜头，或降低画面尺寸上限。</translation>
    </message>
    <message>
        <source>%1 is too small for this projector at this distance: the projectors would stand outside it and light its back. Shorten the distance, make the screen larger, or choose a model or lens with a shorter throw.</source>
        <translation>在此距离下 %1 对此投影机来说太小：投影机将位于屏幕外侧并照亮其背面。请缩短距离、加大屏幕，或选择投射距离更短的型号或镜头。</translation>
    </message>
    <message>
        <source>They stand apart at %1, but at no distance do their bodies keep out of each other's light.</source>
        <translation>在 %1 时它们可以彼此分开，但在任何距离下机身都会挡住彼此的光。</translation>
    </message>
    <message>
        <source>%1 cannot be laid out in %2 layers with this projector: wherever its images come out the size for them, the projectors' bodies would crowd together. Type fewer rows, or choose a smaller projector.</source>
        <translation>%1 无法用此投影机布置成 %2 层：无论在何处投出这一尺寸的画面，投影机机身都会挤在一起。请输入更少的行数，或选择更小的投影机。</translation>
    </message>
    <message>
        <source>%1 cannot be laid out in %2 layers with this projector: from no place inside the dome and the room does its lens cast images the size for them. Type other rows, or choose another projector or lens.</source>
        <translation>%1 无法用此投影机布置成 %2 层：在球幕和房间内的任何位置，其镜头都无法投出所需尺寸的画面。请输入其他行数，或选择其他投影机或镜头。</translation>
    </message>
    <message>
        <source>%1 cannot be laid out in %2 layers with this projector: the images measured on the dome give %3 layers at every distance tried. Type other rows, or choose another projector or lens.</source>
        <translation>%1 无法用此投影机布置成 %2 层：在尝试过的每个距离上，在球幕上测得的画面都给出 %3 层。请输入其他行数，或选择其他投影机或镜头。</translation>
    </message>
    <message>
        <source>No distance parts them: choose fewer projectors, a smaller model or a larger dome.</source>
        <translation>任何距离都无法使它们分开：请减少投影机数量，或选择更小的型号或更大的球幕。</translation>
    </message>
    <message>
        <source>No distance parts them: choose fewer projectors, a smaller model or a larger screen.</source>
        <translation>任何距离都无法使它们分开：请减少投影机数量，或选择更小的型号或更大的屏幕。</translation>
    </message>
    <message>
        <source>Fewer projectors do not stand apart either: choose another model or lens, a larger dome, or lay them out by distance.</source>
        <translation>数量更少时它们也无法分开：请选择其他型号或镜头、更大的球幕，或改为按距离布置。</translation>
    </message>
    <message>
        <source>The projectors of %1 cannot stand apart at any distance the layout moves out to: their bodies would crowd together.</source>
        <translation>在布置可外移到的任何距离下，%1 的投影机都无法彼此分开：机身会挤在一起。</translation>
    </message>
    <message>
        <source>They stand apart with a count of %1, laid out at %2: type it as the projector count.</source>
        <translation>数量为 %1 时它们可以彼此分开，布置在 %2 处：请将投影机数量输入为该值。</translation>
    </message>
    <message>
        <source>They stand apart with a count of %1, laid out at %2: type it as the projector count. No count keeps their bodies out of each other's light.</source>
        <translation>数量为 %1 时它们可以彼此分开，布置在 %2 处：请将投影机数量输入为该值。任何数量都会使机身挡住彼此的光。</translation>
    </message>
    <message>
        <source>They stand apart with a count of %1, the plan's own, laid out at %2: type it as the projector count. No larger count keeps their bodies out of each other's light.</source>
        <translation>按计划本身的数量 %1 时它们可以彼此分开，布置在 %2 处：请将投影机数量输入为该值。更多的数量都会使机身挡住彼此的光。</translation>
    </message>
    <message>
        <source>No shorter distance lays them all out inside the room: move the screen, make the room larger or choose another projector.</source>
        <translation>缩短距离也无法使它们全部位于房间内：请移动屏幕、扩大房间或选择其他投影机。</translation>
    </message>
    <message>
        <source>Do you want to delete %1 projectors?</source>
        <translation>是否删除 %1 台投影机？</translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation>删除对象</translation>
    </message>
    <message>
        <source>Do you want to delete selected projectors:
</source>
        <translation>是否删除所选投影机：
</translation>
    </message>
    <message>
        <source>Do you want to delete</source>
        <translation>是否删除</translation>
    </message>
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
    <message>
        <source>The screen's size is not valid for an arrangement.</source>
        <translation>屏幕尺寸无效，无法自动排列。</translation>
    </message>
    <message>
        <source>The reference projector's image could not be measured on the screen.</source>
        <translation>无法在屏幕上测得参考投影机的画面。</translation>
    </message>
    <message>
        <source>The edge blend must be at least 0 % and below 100 %.</source>
        <translation>边缘融合必须不小于 0 % 且小于 100 %。</translation>
    </message>
    <message>
        <source>The projector's image aspect or throw ratio is not valid.</source>
        <translation>投影机的画面宽高比或投射比无效。</translation>
    </message>
    <message>
        <source>The projector's image is too near the dome's rim to estimate its rows.</source>
        <translation>投影机画面离球幕边缘太近，无法估算行数。</translation>
    </message>
    <message>
        <source>The arrangement needs more projectors than the limit (%1).</source>
        <translation>排列所需的投影机数量超过上限（%1）。</translation>
    </message>
    <message>
        <source>The reference projector cannot be placed for this screen.</source>
        <translation>无法为此屏幕放置参考投影机。</translation>
    </message>
    <message>
        <source>The screen or its projectors were deleted; the arrangement was stopped.</source>
        <translation>屏幕或其投影机已被删除，排列已停止。</translation>
    </message>
    <message>
        <source>The screen is switched off; nothing was arranged.</source>
        <translation>屏幕已关闭，未进行排列。</translation>
    </message>
    <message>
        <source>Please add projectors to screen before Start.</source>
        <translation>开始前请先为屏幕添加投影机。</translation>
    </message>
    <message>
        <source>Light trace collision</source>
        <translation>光路碰撞</translation>
    </message>
    <message>
        <source>
Cube collision</source>
        <translation>
机身碰撞</translation>
    </message>
    <message>
        <source>These projectors of %1 stand outside the room:</source>
        <translation>%1 的以下投影机位于房间之外：</translation>
    </message>
    <message>
        <source>%1: the distance would have to shrink by %2</source>
        <translation>%1：距离需缩短 %2</translation>
    </message>
    <message>
        <source>%1: its throw would have to shrink by %2</source>
        <translation>%1：投射距离需缩短 %2</translation>
    </message>
    <message>
        <source>%1: no shorter throw brings it inside</source>
        <translation>%1：缩短投射距离也无法使其进入房间</translation>
    </message>
    <message>
        <source>No shorter distance brings them all inside: move the screen, or change the installation or the stand height.</source>
        <translation>缩短距离也无法使它们全部进入房间：请移动屏幕，或更改安装方式或支架高度。</translation>
    </message>
    <message>
        <source>No shorter throw brings them all inside: move the screen, or change the installation or the stand height.</source>
        <translation>缩短投射距离也无法使它们全部进入房间：请移动屏幕，或更改安装方式或支架高度。</translation>
    </message>
    <message>
        <source>Shorten their throw by at least %1 to bring them all inside: lay the screen out with more rows or projectors, or with a smaller image size limit.</source>
        <translation>投射距离至少缩短 %1 才能使它们全部进入房间：请以更多的行数或投影机数量，或更小的图像尺寸上限布置屏幕。</translation>
    </message>
    <message>
        <source>%1 stands in the light of the reference projector and takes the image meant for %2: move it, or change the distance.</source>
        <translation>%1 位于基准投影机的光路中，挡住了投向 %2 的图像：请移动它，或更改距离。</translation>
    </message>
    <message>
        <source>At this distance the reference projector would stand outside the room, where a wall takes its light: shorten the distance.</source>
        <translation>在此距离下，基准投影机将位于房间之外，其光线会被墙壁遮挡：请缩短距离。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes the reference projector's image: press Fit in its panel to fit it to the room, or make it smaller.</source>
        <translation>%1 超出了房间，墙壁挡住了基准投影机的图像：请在其面板中按“适配”使其适合房间，或将其缩小。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes the reference projector's image: move it into the room.</source>
        <translation>%1 超出了房间，墙壁挡住了基准投影机的图像：请将其移入房间内。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes an image planned for Row %2: press Fit in its panel to fit it to the room, or make it smaller.</source>
        <translation>%1 超出了房间，墙壁挡住了为第 %2 行规划的一个图像：请在其面板中按“适配”使其适合房间，或将其缩小。</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes an image planned for Row %2: move it into the room.</source>
        <translation>%1 超出了房间，墙壁挡住了为第 %2 行规划的一个图像：请将其移入房间内。</translation>
    </message>
    <message>
        <source>At this stand height the reference projector's body would reach through the ceiling, and no shorter distance brings it inside: lower the stand height.</source>
        <translation>在此支架高度下，基准投影机的机身会穿过天花板，缩短距离也无法使其回到房间内：请降低支架高度。</translation>
    </message>
    <message>
        <source>At this stand height the reference projector's body would reach through the floor, and no shorter distance brings it inside: raise the stand height.</source>
        <translation>在此支架高度下，基准投影机的机身会穿过地板，缩短距离也无法使其回到房间内：请提高支架高度。</translation>
    </message>
    <message>
        <source>At this stand height the bodies of the projectors of %1 would reach through the ceiling at any distance: lower the stand height to %2 or less.</source>
        <translation>在此支架高度下，%1 的投影机机身在任何距离都会穿过天花板：请将支架高度降低到 %2 或以下。</translation>
    </message>
    <message>
        <source>At this stand height the arrangement of %1 needs more projectors than the limit (%2): lower the stand height to %3.</source>
        <translation>在此支架高度下，%1 的排列所需的投影机数量超过上限（%2）：请将支架高度降低到 %3。</translation>
    </message>
    <message>
        <source>At this stand height the bodies of the projectors of %1 crowd together at any distance: lower the stand height to %2.</source>
        <translation>在此支架高度下，%1 的投影机机身在任何距离都会挤在一起：请将支架高度降低到 %2。</translation>
    </message>
    <message>
        <source>%1: no shorter distance brings it inside</source>
        <translation>%1：缩短距离也无法使其位于房间内</translation>
    </message>
    <message>
        <source>Shorten the distance by at least %1 to bring them all inside.</source>
        <translation>将距离至少缩短 %1，即可使它们全部位于房间内。</translation>
    </message>
    <message>
        <source>Exceed maximum screen shapes</source>
        <translation>超出屏幕形状的最大数量</translation>
    </message>
    <message>
        <source>Exceed maximum projectors</source>
        <translation>超出投影机的最大数量</translation>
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
<context>
    <name>OTA</name>
    <message>
        <source>Check Update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Updating in progress...</source>
        <translation>正在更新...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>No new package to be updated</source>
        <translation>没有可更新的新程序包</translation>
    </message>
    <message>
        <source>Check file update</source>
        <translation>检查文件更新</translation>
    </message>
    <message>
        <source>An update package is available, do you want to download it?</source>
        <translation>有可用的更新包，是否下载？</translation>
    </message>
    <message>
        <source>Parsing JSON file fail.</source>
        <translation>解析 JSON 文件失败。</translation>
    </message>
    <message>
        <source>No new projector data to be updated</source>
        <translation>没有可更新的新投影机数据</translation>
    </message>
    <message>
        <source>New projector data is available, do you want to download it?</source>
        <translation>有新的投影机数据，是否下载？</translation>
    </message>
    <message>
        <source>Update Files</source>
        <translation>更新文件</translation>
    </message>
    <message>
        <source>Please restart your application to take updated data effect.</source>
        <translation>请重新启动应用程序以使更新的数据生效。</translation>
    </message>
    <message>
        <source>Updater will close it in order to process the installation.Do you want to continue now?</source>
        <translation>更新程序将关闭本程序以进行安装。是否立即继续？</translation>
    </message>
    <message>
        <source>The update address "%1" is not a secure (https) address and was refused.</source>
        <translation>更新地址“%1”不是安全的 (https) 地址，已被拒绝。</translation>
    </message>
    <message>
        <source>The update list %1 is larger than 1 MiB and was refused.</source>
        <translation>更新列表 %1 大于 1 MiB，已被拒绝。</translation>
    </message>
    <message>
        <source>%1 is larger than the update list says (%2 bytes); the download was stopped and nothing was changed.</source>
        <translation>%1 大于更新列表所写的大小（%2 字节）；下载已停止，未做任何更改。</translation>
    </message>
    <message>
        <source>The update service redirected %1 to %2; redirects are not followed.</source>
        <translation>更新服务将 %1 重定向到 %2；不跟随重定向。</translation>
    </message>
    <message>
        <source>The update service answered %1 %2 for %3.</source>
        <translation>更新服务对 %3 的回应为 %1 %2。</translation>
    </message>
    <message>
        <source>The secure connection to %1 failed:
%2</source>
        <translation>与 %1 的安全连接失败：
%2</translation>
    </message>
    <message>
        <source>%1 sent no data for %2 s; the transfer was stopped.</source>
        <translation>%1 已 %2 秒未发送数据；传输已停止。</translation>
    </message>
    <message>
        <source>%1 could not be fetched: %2</source>
        <translation>无法获取 %1：%2</translation>
    </message>
    <message>
        <source>The update service gave no answer for %1.</source>
        <translation>更新服务未对 %1 作出回应。</translation>
    </message>
    <message>
        <source>has a name that is not a plain file name</source>
        <translation>的名称不是单纯的文件名</translation>
    </message>
    <message>
        <source>is not a projector database file</source>
        <translation>不是投影机数据库文件</translation>
    </message>
    <message>
        <source>is listed more than once</source>
        <translation>被列出多次</translation>
    </message>
    <message>
        <source>has an address that is not https</source>
        <translation>的地址不是 https</translation>
    </message>
    <message>
        <source>has an address on another server</source>
        <translation>的地址位于其他服务器</translation>
    </message>
    <message>
        <source>has no size</source>
        <translation>没有大小</translation>
    </message>
    <message>
        <source>has no valid SHA-256 hash</source>
        <translation>没有有效的 SHA-256 哈希值</translation>
    </message>
    <message>
        <source>The update list %1 was refused: its entry %2 %3.</source>
        <translation>更新列表 %1 已被拒绝：其条目 %2 %3。</translation>
    </message>
    <message>
        <source>%1 has %2 bytes instead of the %3 the update list gives; nothing was changed.</source>
        <translation>%1 为 %2 字节，而更新列表给出的是 %3 字节；未做任何更改。</translation>
    </message>
    <message>
        <source>%1 does not match its SHA-256 hash in the update list; nothing was changed.</source>
        <translation>%1 与更新列表中的 SHA-256 哈希值不符；未做任何更改。</translation>
    </message>
    <message>
        <source>The installer could not be started. It was saved as:
%1</source>
        <translation>无法启动安装程序。它已保存为：
%1</translation>
    </message>
    <message>
        <source>The update package was downloaded and checked. It was saved as:
%1</source>
        <translation>更新包已下载并校验。它已保存为：
%1</translation>
    </message>
    <message>
        <source>%1 is not a projector database of brand %2 with version %3; nothing was changed.</source>
        <translation>%1 不是品牌 %2、版本 %3 的投影机数据库；未做任何更改。</translation>
    </message>
    <message>
        <source>%1 holds no record the program can use; nothing was changed.</source>
        <translation>%1 中没有程序可用的记录；未做任何更改。</translation>
    </message>
    <message>
        <source>The new projector data could not be put in place; the previous files were kept.</source>
        <translation>无法放置新的投影机数据；已保留原有文件。</translation>
    </message>
</context>
<context>
    <name>TLXProject</name>
    <message>
        <source>Json parse error: "Scene" token not found</source>
        <translation>Json 解析错误：未找到 "Scene" 标记</translation>
    </message>
    <message>
        <source>Json parse error: "Children" token not found at "Scene"</source>
        <translation>Json 解析错误：在 "Scene" 中未找到 "Children" 标记</translation>
    </message>
    <message>
        <source>These screens were exported without their 3D model, whose file could not be read:
%1</source>
        <translation>以下屏幕导出时未包含其 3D 模型，因为无法读取模型文件：
%1</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>The project's custom lens "%1" differs from your own lens of that name.
Do you want to replace your lens with the project's?</source>
        <translation>项目中的自定义镜头 "%1" 与您的同名镜头不同。
是否用项目中的镜头替换您的镜头？</translation>
    </message>
    <message>
        <source>The custom lenses could not be saved to the file %1.</source>
        <translation>无法将自定义镜头保存到文件 %1。</translation>
    </message>
    <message>
        <source>Objects of the kind "%1" could not be added.</source>
        <translation>无法添加类型为 "%1" 的对象。</translation>
    </message>
    <message>
        <source>Entries of the file left out: %1</source>
        <translation>文件中被略过的条目：%1</translation>
    </message>
    <message>
        <source>Projectors that are not under a screen were left out: %1</source>
        <translation>不在屏幕下的投影机已被略过：%1</translation>
    </message>
    <message>
        <source>Json is null, err = %1</source>
        <translation>Json 为空，错误 = %1</translation>
    </message>
    <message>
        <source>The project file %1 already exist
Do you want to overwrite it?</source>
        <translation>项目文件 %1 已存在
是否覆盖？</translation>
    </message>
    <message>
        <source>The file %1 could not be written:
%2</source>
        <translation>无法写入文件 %1：
%2</translation>
    </message>
    <message>
        <source>The model file %1 already exists.
Do you want to replace it?</source>
        <translation>模型文件 %1 已存在。
是否替换？</translation>
    </message>
</context>
<context>
    <name>SceneWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>副本</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Add Projector</source>
        <translation>添加投影机</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>平面</translation>
    </message>
    <message>
        <source>Flat Screen</source>
        <translation>平面幕</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>弧形</translation>
    </message>
    <message>
        <source>Curved Screen</source>
        <translation>弧形幕</translation>
    </message>
    <message>
        <source>Full Dome</source>
        <translation>全球幕</translation>
    </message>
    <message>
        <source>Half Dome</source>
        <translation>半球幕</translation>
    </message>
    <message>
        <source>Partial Dome</source>
        <translation>部分球幕</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>马蹄形幕</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>圆柱幕</translation>
    </message>
    <message>
        <source>Round Cave</source>
        <translation>环形幕</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Perspective Camera</source>
        <translation>透视相机</translation>
    </message>
    <message>
        <source>Orthogonal</source>
        <translation>正交</translation>
    </message>
    <message>
        <source>Arthogonal Camera</source>
        <translation>正交相机</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>灯光</translation>
    </message>
    <message>
        <source>3D Model</source>
        <translation>3D模型</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>障碍物</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Ass label</source>
        <translation>添加标签</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>相机</translation>
    </message>
    <message>
        <source>Add camera</source>
        <translation>添加相机</translation>
    </message>
    <message>
        <source>Remove Children</source>
        <translation>移除子对象</translation>
    </message>
    <message>
        <source>Remove children</source>
        <translation>移除子对象</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>前墙</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左墙</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右墙</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后墙</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>天花板</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>地面</translation>
    </message>
    <message>
        <source>Add flat screen at front wall</source>
        <translation>在前墙添加平面幕</translation>
    </message>
    <message>
        <source>Add flat screen at left wall</source>
        <translation>在左墙添加平面幕</translation>
    </message>
    <message>
        <source>Add flat screen at right wall</source>
        <translation>在右墙添加平面幕</translation>
    </message>
    <message>
        <source>Add flat screen at back wall</source>
        <translation>在后墙添加平面幕</translation>
    </message>
    <message>
        <source>Add flat screen at ceiling</source>
        <translation>在天花板添加平面幕</translation>
    </message>
    <message>
        <source>Add flat screen at floor</source>
        <translation>在地面添加平面幕</translation>
    </message>
    <message>
        <source>Add curved screen at fron wall</source>
        <translation>在前墙添加弧形幕</translation>
    </message>
    <message>
        <source>Add curved screen at left wall</source>
        <translation>在左墙添加弧形幕</translation>
    </message>
    <message>
        <source>Add curved screen at right wall</source>
        <translation>在右墙添加弧形幕</translation>
    </message>
    <message>
        <source>Add curved screen at back wall</source>
        <translation>在后墙添加弧形幕</translation>
    </message>
    <message>
        <source>Add curved screen at ceiling</source>
        <translation>在天花板添加弧形幕</translation>
    </message>
    <message>
        <source>Add curved screen at floor</source>
        <translation>在地面添加弧形幕</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Replace Projector</source>
        <translation>替换投影机</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>空间</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Flat screen</source>
        <translation>平面幕</translation>
    </message>
    <message>
        <source>Curved screen</source>
        <translation>弧形幕</translation>
    </message>
    <message>
        <source>Add screen</source>
        <translation>添加屏幕</translation>
    </message>
    <message>
        <source>Add projector</source>
        <translation>添加投影机</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>MyScreen</source>
        <translation>我的屏幕</translation>
    </message>
    <message>
        <source>MyProjector</source>
        <translation>我的投影机</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>复制到</translation>
    </message>
    <message>
        <source>Replace Screen</source>
        <translation>替换屏幕</translation>
    </message>
    <message>
        <source>Add Object</source>
        <translation>添加对象</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Object name is empty</source>
        <translation>对象名称为空</translation>
    </message>
    <message>
        <source>Object name is duplicated</source>
        <translation>对象名称重复</translation>
    </message>
    <message>
        <source>Exceed maximum screen shapes</source>
        <translation>超出屏幕数量上限</translation>
    </message>
    <message>
        <source>Exceed maximum lightings</source>
        <translation>超出灯光数量上限</translation>
    </message>
    <message>
        <source>Exceed maximum cameras</source>
        <translation>超出相机数量上限</translation>
    </message>
    <message>
        <source>Exceed maximum projectors</source>
        <translation>超出投影机数量上限</translation>
    </message>
    <message>
        <source>Select 3D Model file</source>
        <translation>选择3D模型文件</translation>
    </message>
    <message>
        <source>3D Model files (*.%1);;All Files (*.*)</source>
        <translation>3D模型文件 (*.%1);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Input number of duplications</source>
        <translation>输入复制数量</translation>
    </message>
    <message>
        <source>Input number: </source>
        <translation>输入数量：</translation>
    </message>
</context>
<context>
    <name>SelectProjectorDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Projector Brand</source>
        <translation>投影机品牌</translation>
    </message>
    <message>
        <source>Optional Lens Only</source>
        <translation>仅可选镜头</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>lm</source>
        <translation>lm</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>辉度</translation>
    </message>
    <message>
        <source>nit</source>
        <translation>nit</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>投射比</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Select Lens</source>
        <translation>选择镜头</translation>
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
        <source>Select Projector</source>
        <translation>选择投影机</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Layout (RxC)</source>
        <translation>布局 (行x列)</translation>
    </message>
    <message>
        <source>Distance Range</source>
        <translation>距离范围</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>画面尺寸</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>部件名称</translation>
    </message>
    <message>
        <source>Bri-Ratio</source>
        <translation>亮度比</translation>
    </message>
    <message>
        <source>Search projectors</source>
        <translation>搜索投影机</translation>
    </message>
    <message>
        <source>Search Lens</source>
        <translation>搜索镜头</translation>
    </message>
</context>
<context>
    <name>LensSettingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Select Lens</source>
        <translation>选择镜头</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>官方</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Add custom</source>
        <translation>添加自定义镜头</translation>
    </message>
    <message>
        <source>Remove custom</source>
        <translation>删除自定义镜头</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>部件名称</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>接受</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>投射比</translation>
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
        <translation>投射距离</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Lens Ext</source>
        <translation>镜头伸出</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Bri Ratio</source>
        <translation>亮度比</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Pupil Wide</source>
        <translation>广角光瞳</translation>
    </message>
    <message>
        <source>Pupil Tele</source>
        <translation>长焦光瞳</translation>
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
        <source>Lens Setting</source>
        <translation>镜头设置</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Part Name can not be empty</source>
        <translation>部件名称不能为空</translation>
    </message>
    <message>
        <source>Please enter a number in every field</source>
        <translation>请在每个字段中输入数字</translation>
    </message>
    <message>
        <source>Throw ratio must be greater than 0</source>
        <translation>投射比必须大于 0</translation>
    </message>
    <message>
        <source>Throw distance can not be negative</source>
        <translation>投射距离不能为负数</translation>
    </message>
    <message>
        <source>Bri Ratio must be greater than 0</source>
        <translation>亮度比必须大于 0</translation>
    </message>
    <message>
        <source>Min can not be greater than Max</source>
        <translation>最小值不能大于最大值</translation>
    </message>
    <message>
        <source>The custom lenses could not be saved to "customLens.json".</source>
        <translation>无法将自定义镜头保存到 "customLens.json"。</translation>
    </message>
    <message>
        <source>Part Name is repeated</source>
        <translation>部件名称重复</translation>
    </message>
    <message>
        <source>Part Name is already used by Official Lens</source>
        <translation>部件名称已被官方镜头使用</translation>
    </message>
    <message>
        <source>Lens is currently used, can not rename it.</source>
        <translation>镜头正在使用中，无法重命名。</translation>
    </message>
    <message>
        <source>Exceed maximum custom Lens</source>
        <translation>超过自定义镜头的最大数量</translation>
    </message>
    <message>
        <source>Lens is currently used, can not delete it.</source>
        <translation>镜头正在使用中，无法删除。</translation>
    </message>
</context>
<context>
    <name>RearrangeSpaceDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Space margins</source>
        <translation>空间边距</translation>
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
        <translation>后</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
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
        <source>Rearrange space</source>
        <translation>重新布置空间</translation>
    </message>
</context>
<context>
    <name>ExportToFileDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Select file format</source>
        <translation>选择文件格式</translation>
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
        <translation>导出</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>导出到文件</translation>
    </message>
</context>
<context>
    <name>AddProjectorDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Select projector</source>
        <translation>选择投影机</translation>
    </message>
    <message>
        <source>Projector number</source>
        <translation>投影机数量</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>品牌</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Lumens</source>
        <translation>流明</translation>
    </message>
    <message>
        <source>Optional Lens</source>
        <translation>可选镜头</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>投射距离</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>辉度</translation>
    </message>
    <message>
        <source>Nit</source>
        <translation>尼特</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>筛选</translation>
    </message>
    <message>
        <source>Projection distance</source>
        <translation>投影距离</translation>
    </message>
    <message>
        <source>Throw ratio</source>
        <translation>投射比</translation>
    </message>
    <message>
        <source>Layout assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Luminance (Nit)</source>
        <translation>辉度 (尼特)</translation>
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
        <source>Add Projector</source>
        <translation>添加投影机</translation>
    </message>
</context>
<context>
    <name>ProjectorTypes</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>便携式</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>教育</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>会议</translation>
    </message>
    <message>
        <source>Large Venue</source>
        <translation>大型场馆</translation>
    </message>
    <message>
        <source>Compact Series</source>
        <translation>紧凑系列</translation>
    </message>
    <message>
        <source>Installation Series</source>
        <translation>安装系列</translation>
    </message>
    <message>
        <source>Large Venue Series</source>
        <translation>大型场馆系列</translation>
    </message>
    <message>
        <source>Modular Head Series</source>
        <translation>模块化机头系列</translation>
    </message>
    <message>
        <source>Education Series</source>
        <translation>教育系列</translation>
    </message>
</context>
<context>
    <name>ProjectorWidget</name>
    <message>
        <source>% Full</source>
        <translation>% 全幅</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>调整</translation>
    </message>
    <message>
        <source>Align to center</source>
        <translation>对准中心</translation>
    </message>
    <message>
        <source>Align to projector</source>
        <translation>与投影机对齐</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>始终</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Back / Forth</source>
        <translation>前 / 后</translation>
    </message>
    <message>
        <source>By projection</source>
        <translation>按投影</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>吊装</translation>
    </message>
    <message>
        <source>Corsshatch</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>对角线</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation>最远</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Frustum</source>
        <translation>投射锥</translation>
    </message>
    <message>
        <source>Grid nodes</source>
        <translation>网格节点</translation>
    </message>
    <message>
        <source>Guide line</source>
        <translation>辅助线</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>一半</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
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
        <translation>安装方式</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>Keystone correction</source>
        <translation>梯形校正</translation>
    </message>
    <message>
        <source>Left / Right</source>
        <translation>左 / 右</translation>
    </message>
    <message>
        <source>Lens setting</source>
        <translation>镜头设置</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>镜头</translation>
    </message>
    <message>
        <source>Lock projection</source>
        <translation>锁定投影</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Name label</source>
        <translation>名称标签</translation>
    </message>
    <message>
        <source>Near</source>
        <translation>近</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Part name</source>
        <translation>部件名称</translation>
    </message>
    <message>
        <source>Pattern color</source>
        <translation>图案颜色</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Projection Reference</source>
        <translation>投影基准</translation>
    </message>
    <message>
        <source>Projection border</source>
        <translation>投影边框</translation>
    </message>
    <message>
        <source>Projection data</source>
        <translation>投影数据</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>翻滚</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>外形</translation>
    </message>
    <message>
        <source>Shift H</source>
        <translation>水平位移</translation>
    </message>
    <message>
        <source>Shift V</source>
        <translation>垂直位移</translation>
    </message>
    <message>
        <source>Shrink Ratio</source>
        <translation>缩小比</translation>
    </message>
    <message>
        <source>Solid color</source>
        <translation>纯色</translation>
    </message>
    <message>
        <source>Test pattern</source>
        <translation>测试图案</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>纹理</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>投射距离</translation>
    </message>
    <message>
        <source>Throw ratio</source>
        <translation>投射比</translation>
    </message>
    <message>
        <source>Throw width</source>
        <translation>投射宽度</translation>
    </message>
    <message>
        <source>To screen</source>
        <translation>至屏幕</translation>
    </message>
    <message>
        <source>Top-Left Offset</source>
        <translation>左上偏移</translation>
    </message>
    <message>
        <source>Up / Down</source>
        <translation>上 / 下</translation>
    </message>
    <message>
        <source>V-Shrink Ratio</source>
        <translation>垂直缩小比</translation>
    </message>
    <message>
        <source>V-shrink ratio too low !</source>
        <translation>垂直缩小比过低！</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>偏航</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>变焦</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Exceed maximum texture projections (%1).</source>
        <translation>超过纹理投影的最大数量（%1）。</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>Shrink ratio calculation is only for Dome screen</source>
        <translation>缩小比计算仅适用于球幕</translation>
    </message>
    <message>
        <source>texture files (*.%1;*.%2;*.%3;*.%4)</source>
        <translation>纹理文件 (*.%1;*.%2;*.%3;*.%4)</translation>
    </message>
</context>
<context>
    <name>ProjectorListWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Export to csv file</source>
        <translation>导出为 CSV 文件</translation>
    </message>
    <message>
        <source>Export as csv file</source>
        <translation>导出为 CSV 文件</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>镜头</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>安装方式</translation>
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
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>偏航</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>横滚</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>投射比</translation>
    </message>
    <message>
        <source>Zoom(%)</source>
        <translation>变焦(%)</translation>
    </message>
    <message>
        <source>Shift H(%)</source>
        <translation>水平位移(%)</translation>
    </message>
    <message>
        <source>Shift V(%)</source>
        <translation>垂直位移(%)</translation>
    </message>
    <message>
        <source>Keystone H</source>
        <translation>水平梯形校正</translation>
    </message>
    <message>
        <source>Keystone V</source>
        <translation>垂直梯形校正</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>吊装</translation>
    </message>
    <message>
        <source>Export Projector list</source>
        <translation>导出投影机列表</translation>
    </message>
    <message>
        <source>CSV files (*.%1)</source>
        <translation>CSV 文件 (*.%1)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
是否替换？</translation>
    </message>
    <message>
        <source>Failed to write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>这是一个文件夹。</translation>
    </message>
</context>
<context>
    <name>SpaceWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>地面</translation>
    </message>
    <message>
        <source>Floor grids</source>
        <translation>地面网格</translation>
    </message>
    <message>
        <source>Floor text</source>
        <translation>地面文字</translation>
    </message>
    <message>
        <source>Floor color</source>
        <translation>地面颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Aux lines</source>
        <translation>辅助线</translation>
    </message>
    <message>
        <source>Wall border</source>
        <translation>墙壁边框</translation>
    </message>
    <message>
        <source>Wall grids</source>
        <translation>墙壁网格</translation>
    </message>
    <message>
        <source>Ref Coord.</source>
        <translation>参考坐标</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>Floor center</source>
        <translation>地面中心</translation>
    </message>
    <message>
        <source>Front left</source>
        <translation>前左</translation>
    </message>
    <message>
        <source>Front center</source>
        <translation>前中</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>环境光</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Meeting Room</source>
        <translation>会议室</translation>
    </message>
    <message>
        <source>Class Room</source>
        <translation>教室</translation>
    </message>
    <message>
        <source>Event Hall</source>
        <translation>活动大厅</translation>
    </message>
    <message>
        <source>Living Room</source>
        <translation>客厅</translation>
    </message>
    <message>
        <source>Theatre Room</source>
        <translation>影院</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Custom (lx)</source>
        <translation>自定义 (lx)</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Measure 1</source>
        <translation>测量 1</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>Reference 1</source>
        <translation>参考点 1</translation>
    </message>
    <message>
        <source>Reference 2</source>
        <translation>参考点 2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Measure %1</source>
        <translation>测量 %1</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>X 轴旋转</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Y 轴旋转</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Z 轴旋转</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>外形</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>FOV</source>
        <translation>视场角</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Projection border</source>
        <translation>投影边界</translation>
    </message>
    <message>
        <source>Calc</source>
        <translation>计算</translation>
    </message>
</context>
<context>
    <name>LightingSourceWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>外形</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>强度</translation>
    </message>
</context>
<context>
    <name>BlockWidget</name>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>圆柱体</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>人体</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>绕X轴旋转</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>绕Y轴旋转</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>绕Z轴旋转</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
</context>
<context>
    <name>LabelWidget</name>
    <message>
        <source>Align Center</source>
        <translation>居中对齐</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Based on parent</source>
        <translation>基于父对象</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Follow parent's</source>
        <translation>跟随父对象</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>绕X轴旋转</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>绕Y轴旋转</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>绕Z轴旋转</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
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
        <translation>米</translation>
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
        <translation>3D模型文件 (*.%1);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>3D Model</source>
        <translation>3D模型</translation>
    </message>
    <message>
        <source>&lt;Import form file&gt;</source>
        <translation>&lt;从文件导入&gt;</translation>
    </message>
    <message>
        <source>&lt;Import from file&gt;</source>
        <translation>&lt;从文件导入&gt;</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Deafult</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机的深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机：</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Locate in toom center</source>
        <translation>置于房间中心</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各投影机的亮度</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Object bounds</source>
        <translation>对象边界</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>取点</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Rearrange space</source>
        <translation>重新布置空间</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>绕X轴旋转</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>绕Y轴旋转</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>绕Z轴旋转</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Select 3D Model file</source>
        <translation>选择3D模型文件</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>The screen shows no model: there is nothing to fit the room around.</source>
        <translation>该屏幕未显示模型：没有可供房间适配的对象。</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Unit settings</source>
        <translation>单位设置</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>centi meter (cm)</source>
        <translation>厘米 (cm)</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>feet (ft)</source>
        <translation>英尺 (ft)</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>lx</source>
        <translation>lx</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>meter (m)</source>
        <translation>米 (m)</translation>
    </message>
    <message>
        <source>mini meter (mm)</source>
        <translation>毫米 (mm)</translation>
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
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Rule by:</source>
        <translation>规则:</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>投影机</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>镜头</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>布局</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>最佳</translation>
    </message>
    <message>
        <source>Projectoors</source>
        <translation>投影机数</translation>
    </message>
    <message>
        <source>Layout rows</source>
        <translation>布局行数</translation>
    </message>
    <message>
        <source>Per Image Size</source>
        <translation>单幅画面尺寸</translation>
    </message>
    <message>
        <source>Inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>(Maximum)</source>
        <translation>(最大)</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Nit</source>
        <translation>尼特</translation>
    </message>
    <message>
        <source>(Minimum)</source>
        <translation>(最小)</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>投影机数</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Row property</source>
        <translation>行属性</translation>
    </message>
    <message>
        <source>All rows</source>
        <translation>所有行</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>安装方式</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>桌面</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>吊装</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>俯仰</translation>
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
        <translation>前 / 后</translation>
    </message>
    <message>
        <source>Stand height</source>
        <translation>支架高度</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Image setting</source>
        <translation>画面设置</translation>
    </message>
    <message>
        <source>Offset H</source>
        <translation>水平偏移</translation>
    </message>
    <message>
        <source>Offset V</source>
        <translation>垂直偏移</translation>
    </message>
    <message>
        <source>Edge blend H</source>
        <translation>水平边缘融合</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Edge blend V</source>
        <translation>垂直边缘融合</translation>
    </message>
    <message>
        <source>Blend image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>纹理</translation>
    </message>
    <message>
        <source>Auto split</source>
        <translation>自动分割</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Collision free</source>
        <translation>避免碰撞</translation>
    </message>
    <message>
        <source>Left / Right</source>
        <translation>左 / 右</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Please select projector model before Start.</source>
        <translation>开始前请选择投影机型号。</translation>
    </message>
    <message>
        <source>The projector model %1 is not in the projector databases.</source>
        <translation>投影机数据库中没有型号 %1。</translation>
    </message>
    <message>
        <source>A horseshoe with a flat front cannot be laid out automatically: set its flat ratio to 0 %.</source>
        <translation>带平直正面的马蹄形屏幕无法自动布局：请将其平直比例设为 0 %。</translation>
    </message>
    <message>
        <source>Nothing to lay out: every side of the round cave is open.</source>
        <translation>没有可布局的内容：环形洞穴屏幕的所有侧面都是打开的。</translation>
    </message>
    <message>
        <source>The projectors of this model would stand outside the screen's space: choose a smaller image size limit or another lens.</source>
        <translation>该型号的投影机将位于屏幕空间之外：请选择更小的画面尺寸上限或其他镜头。</translation>
    </message>
    <message>
        <source>No image size lets the projectors of this model stand inside the screen clear of each other's light: choose a model or lens with a shorter throw, or lay the screen out by distance.</source>
        <translation>任何画面尺寸都无法让该型号的投影机位于屏幕空间内且互不遮挡光线：请选择投射比更短的型号或镜头，或按距离布局屏幕。</translation>
    </message>
    <message>
        <source>The screen is switched off: switch it on to lay projectors out on it.</source>
        <translation>屏幕已关闭：请先打开屏幕再布局投影机。</translation>
    </message>
    <message>
        <source>Nothing to lay out: the projector count is 0.</source>
        <translation>没有可布局的内容：投影机数量为 0。</translation>
    </message>
    <message>
        <source>Too many rows for the projector count: one of the %1 rows would get no projector. Choose fewer rows or more projectors.</source>
        <translation>行数多于投影机数量所能填满的行数：%1 行中有一行将没有投影机。请减少行数或增加投影机。</translation>
    </message>
    <message>
        <source>Nothing to lay out: the screen leaves no area for the projector images.</source>
        <translation>没有可布局的内容：屏幕上没有可容纳投影画面的区域。</translation>
    </message>
    <message>
        <source>Nothing to lay out: an edge blend of 100 % or more leaves the images no room.</source>
        <translation>没有可布局的内容：边缘融合达到 100 % 或以上，画面没有可排列的空间。</translation>
    </message>
    <message>
        <source>Exceed maximum projectors (%1)</source>
        <translation>超过投影机数量上限 (%1)</translation>
    </message>
    <message>
        <source>Layout assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>No projector model selected!</source>
        <translation>未选择投影机型号!</translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation>删除对象</translation>
    </message>
    <message>
        <source>Do you want to delete model?
Delete projectors from layout assist, can not undo.</source>
        <translation>是否删除型号?
将删除布局辅助创建的投影机,无法撤销。</translation>
    </message>
    <message>
        <source>Please add projectors to screen before Start.</source>
        <translation>开始前请先为屏幕添加投影机。</translation>
    </message>
    <message>
        <source>Row 1</source>
        <translation>第 1 行</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>第 %1 行</translation>
    </message>
</context>
<context>
    <name>FlatScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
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
        <translation>旋转 X</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>旋转 Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>旋转 Z</translation>
    </message>
    <message>
        <source>Stick to wall</source>
        <translation>贴墙</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>启用</translation>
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
        <translation>地面</translation>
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
        <source>Ceiling</source>
        <translation>天花板</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>对角线</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>英寸</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Size label </source>
        <translation>尺寸标注</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Graph on</source>
        <translation>图表开</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>Pick on on</source>
        <translation>拾取开</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Flat screen</source>
        <translation>平面屏幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
<context>
    <name>CurvedScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>旋转 X</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>旋转 Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>旋转 Z</translation>
    </message>
    <message>
        <source>Stick to Wall</source>
        <translation>贴墙</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>启用</translation>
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
        <translation>地面</translation>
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
        <source>Ceiling</source>
        <translation>天花板</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>宽高比</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Extent</source>
        <translation>角度范围</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Graph On</source>
        <translation>图表开</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>Pick point on</source>
        <translation>拾取开</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Curved screen</source>
        <translation>弧形屏幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
<context>
    <name>FulldomeWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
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
        <translation>水平旋转</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>俯仰</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>置于房间中心</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Radius 1</source>
        <translation>半径 1</translation>
    </message>
    <message>
        <source>Open rate</source>
        <translation>开口率</translation>
    </message>
    <message>
        <source>Ring opening</source>
        <translation>环形开口</translation>
    </message>
    <message>
        <source>Ellipsoid</source>
        <translation>椭球</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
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
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Full Dome</source>
        <translation>全球幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
<context>
    <name>HalfdomeWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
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
        <translation>水平旋转角</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Tilt Angle</source>
        <translation>俯仰角</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>置于房间中心</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Cap Size</source>
        <translation>球冠大小</translation>
    </message>
    <message>
        <source>Ring Opening</source>
        <translation>环形开口</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Half Dome</source>
        <translation>半球幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
<context>
    <name>PartialdomeWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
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
        <translation>水平角</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Stick to Wall</source>
        <translation>贴墙</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>启用</translation>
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
        <translation>后</translation>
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
        <translation>顶部开口</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Bottom Opening</source>
        <translation>底部开口</translation>
    </message>
    <message>
        <source>Ring Opening</source>
        <translation>环向开口</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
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
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Partial Dome</source>
        <translation>局部球幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
<context>
    <name>HorseshoeWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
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
        <translation>旋转 Y</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Stiack to Wall</source>
        <translation>贴墙</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>启用</translation>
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
        <translation>后</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
    <message>
        <source>Flat ratio</source>
        <translation>平直比例</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Leg length</source>
        <translation>侧翼长度</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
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
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>马蹄形屏幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
<context>
    <name>RoundcaveWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>旋转 Y</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Locate in room center</source>
        <translation>置于房间中心</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>侧面</translation>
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
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>RIght</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>For all prokectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Round Cave</source>
        <translation>环形幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
<context>
    <name>CylinderScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Pan angle</source>
        <translation>水平角</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>度</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>置于房间中心</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>适配</translation>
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
        <translation>高度</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>开口</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>透视</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>背投</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>屏幕增益</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>默认颜色</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>融合图像</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>融合</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>可见</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;空&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Graph on</source>
        <translation>图表开</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>屏幕亮度</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>像素尺寸</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>像素深度</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>拾取点</translation>
    </message>
    <message>
        <source>Pick point on</source>
        <translation>拾取开</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>所有投影机:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>照度</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>各投影机亮度</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>各投影机深度</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>深度</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>点击屏幕上的指定点</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>布局辅助</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>圆柱幕</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- 空 --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>选择纹理文件</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>纹理文件 (%1)</translation>
    </message>
</context>
</TS>
