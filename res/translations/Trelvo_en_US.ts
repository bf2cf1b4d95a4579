<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>InspectorWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
</context>
<context>
    <name>QGraphicsScene</name>
    <message>
        <source>Shader program init ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete %1 "%2"?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete selected projectors:
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Projectors (0)</source>
        <translation>Projectors (0)</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>Projectors</translation>
    </message>
    <message>
        <source>&lt;Project&gt;</source>
        <translation>&lt;Project&gt;</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Projector overlaps left on %1: %2</source>
        <translation>Projector overlaps left on %1: %2</translation>
    </message>
    <message>
        <source>Projector overlaps left on %1: %2, images shaded by a projector: %3</source>
        <translation>Projector overlaps left on %1: %2, images shaded by a projector: %3</translation>
    </message>
    <message>
        <source>, projectors outside the room: %1</source>
        <translation>, projectors outside the room: %1</translation>
    </message>
    <message>
        <source>pos</source>
        <translation>pos</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Starting ...</source>
        <translation>Starting ...</translation>
    </message>
    <message>
        <source>Max projectors available: </source>
        <translation>Max projectors available: </translation>
    </message>
    <message>
        <source>Do you want to reload auto-saved scene due to previous unexpected stop?</source>
        <translation>Do you want to reload auto-saved scene due to previous unexpected stop?</translation>
    </message>
    <message>
        <source>Do you want to save this scene before quit application?</source>
        <translation>Do you want to save this scene before quit application?</translation>
    </message>
    <message>
        <source>Trelvo</source>
        <translation>Trelvo</translation>
    </message>
    <message>
        <source>Save project finish.</source>
        <translation>Save project finish.</translation>
    </message>
    <message>
        <source>Save TLX project file</source>
        <translation>Save TLX project file</translation>
    </message>
    <message>
        <source>Project files (*.%1)</source>
        <translation>Project files (*.%1)</translation>
    </message>
    <message>
        <source>Do you want to save this scene before starting a new project?</source>
        <translation>Do you want to save this scene before starting a new project?</translation>
    </message>
    <message>
        <source>Do you want to save this scene before opening a project?</source>
        <translation>Do you want to save this scene before opening a project?</translation>
    </message>
    <message>
        <source>Open TLX project file</source>
        <translation>Open TLX project file</translation>
    </message>
    <message>
        <source>Export TRV project file</source>
        <translation>Export TRV project file</translation>
    </message>
    <message>
        <source>TRV file (*.%1)</source>
        <translation>TRV file (*.%1)</translation>
    </message>
    <message>
        <source>Export project finish.</source>
        <translation>Export project finish.</translation>
    </message>
    <message>
        <source>Open TRV project file</source>
        <translation>Open TRV project file</translation>
    </message>
    <message>
        <source>Json is null, err = %1)</source>
        <translation>Json is null, err = %1</translation>
    </message>
    <message>
        <source>Json parse error: "Scene" token not found</source>
        <translation>Json parse error: "Scene" token not found</translation>
    </message>
    <message>
        <source>Cannot write the file %1.
%2</source>
        <translation>Cannot write the file %1.
%2</translation>
    </message>
    <message>
        <source>No file name.</source>
        <translation>No file name.</translation>
    </message>
    <message>
        <source>Output to DXF</source>
        <translation>Output to DXF</translation>
    </message>
    <message>
        <source>Not support for this view mode</source>
        <translation>Not support for this view mode</translation>
    </message>
    <message>
        <source>The scene has no room to draw.</source>
        <translation>The scene has no room to draw.</translation>
    </message>
    <message>
        <source>Save DXF file</source>
        <translation>Save DXF file</translation>
    </message>
    <message>
        <source>DXF files (*.%1)</source>
        <translation>DXF files (*.%1)</translation>
    </message>
    <message>
        <source>Save DXF file finish.</source>
        <translation>Save DXF file finish.</translation>
    </message>
    <message>
        <source>This version cannot read project scenes yet.</source>
        <translation>This version cannot read project scenes yet.</translation>
    </message>
    <message>
        <source>This version cannot import projects yet.</source>
        <translation>This version cannot import projects yet.</translation>
    </message>
    <message>
        <source>This version cannot write DXF drawings yet.</source>
        <translation>This version cannot write DXF drawings yet.</translation>
    </message>
    <message>
        <source>This version cannot look for updates yet.</source>
        <translation>This version cannot look for updates yet.</translation>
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
        <translation>inch</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>ft</translation>
    </message>
    <message>
        <source>     </source>
        <translation>     </translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projector</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>Curved</translation>
    </message>
    <message>
        <source>Fulldome</source>
        <translation>Fulldome</translation>
    </message>
    <message>
        <source>Halfdome</source>
        <translation>Halfdome</translation>
    </message>
    <message>
        <source>Partialdome</source>
        <translation>Partialdome</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>Horseshoe</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Roundcave</source>
        <translation>Roundcave</translation>
    </message>
    <message>
        <source>Custom 3D</source>
        <translation>Custom 3D</translation>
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
        <translation>Dialog</translation>
    </message>
    <message>
        <source>background_frame</source>
        <translation>background_frame</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Supported models</source>
        <translation>Supported models</translation>
    </message>
    <message>
        <source>Notes &amp; Disclaimer</source>
        <translation>Notes &amp; Disclaimer</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Reference</translation>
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
        <translation>Close</translation>
    </message>
    <message>
        <source>The value displayed in this simulator is a computational value and does not guarantee actual performance.</source>
        <translation>The value displayed in this simulator is a computational value and does not guarantee actual performance.</translation>
    </message>
    <message>
        <source>The projection distance is calculated from the lens center and the tip of the lens to the screen.</source>
        <translation>The projection distance is calculated from the lens center and the tip of the lens to the screen.</translation>
    </message>
    <message>
        <source>Specifications may change without notice.</source>
        <translation>Specifications may change without notice.</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SetupDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Length Unit</source>
        <translation>Length Unit</translation>
    </message>
    <message>
        <source>meter (m)</source>
        <translation>meter (m)</translation>
    </message>
    <message>
        <source>centi meter (cm)</source>
        <translation>centimeter (cm)</translation>
    </message>
    <message>
        <source>mini meter (mm)</source>
        <translation>millimeter (mm)</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>feet (ft)</source>
        <translation>feet (ft)</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Decimal Point</translation>
    </message>
    <message>
        <source>dot</source>
        <translation>dot</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>Default Brand</source>
        <translation>Default Brand</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
</context>
<context>
    <name>ToolBarWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Reset scene</source>
        <translation>Reset scene</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>Export to file</translation>
    </message>
    <message>
        <source>Update software</source>
        <translation>Update software</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>New project</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Save project</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Save project as</source>
        <translation>Save project as</translation>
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
        <translation>Export project</translation>
    </message>
    <message>
        <source>Export project to be used by other PC</source>
        <translation>Export project to be used by other PC</translation>
    </message>
    <message>
        <source>Import project</source>
        <translation>Import project</translation>
    </message>
    <message>
        <source>Import project created by other PC</source>
        <translation>Import project created by other PC</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Do you want to reset the scene?</source>
        <translation>Do you want to reset the scene?</translation>
    </message>
</context>
<context>
    <name>MainPage</name>
    <message>
        <source>Do you want to delete %1 projectors?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete selected projectors:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Default view</source>
        <translation>Default view</translation>
    </message>
    <message>
        <source>Front view</source>
        <translation>Front view</translation>
    </message>
    <message>
        <source>Back view</source>
        <translation>Back view</translation>
    </message>
    <message>
        <source>Top view</source>
        <translation>Top view</translation>
    </message>
    <message>
        <source>Bottom view</source>
        <translation>Bottom view</translation>
    </message>
    <message>
        <source>Left view</source>
        <translation>Left view</translation>
    </message>
    <message>
        <source>Right view</source>
        <translation>Right view</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>To center</source>
        <translation>To center</translation>
    </message>
    <message>
        <source>menu_button</source>
        <translation>menu_button</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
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
        <translation>Cut</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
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
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Duplicate object</source>
        <translation>Duplicate object</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Perspective Reset</source>
        <translation>Perspective Reset</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Lock Projection</source>
        <translation>Lock Projection</translation>
    </message>
    <message>
        <source>Lock projection</source>
        <translation>Lock projection</translation>
    </message>
    <message>
        <source>Unlock Projection</source>
        <translation>Unlock Projection</translation>
    </message>
    <message>
        <source>Unlock projection</source>
        <translation>Unlock projection</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>to lateral direction</source>
        <translation>to lateral direction</translation>
    </message>
    <message>
        <source>to vertical direction</source>
        <translation>to vertical direction</translation>
    </message>
    <message>
        <source>to equal spacing</source>
        <translation>to equal spacing</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <source>Arrange projectors</source>
        <translation>Arrange projectors</translation>
    </message>
    <message>
        <source>Save to PDF file</source>
        <translation>Save to PDF file</translation>
    </message>
    <message>
        <source>PDF files (*.%1)</source>
        <translation>PDF files (*.%1)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Failed to write %1: %2</source>
        <translation>Failed to write %1: %2</translation>
    </message>
    <message>
        <source>There is no picture to write.</source>
        <translation>There is no picture to write.</translation>
    </message>
    <message>
        <source>The PDF page could not be started.</source>
        <translation>The PDF page could not be started.</translation>
    </message>
    <message>
        <source>The image format is not supported.</source>
        <translation>The image format is not supported.</translation>
    </message>
    <message>
        <source>The screen's size is not valid for an arrangement.</source>
        <translation>The screen's size is not valid for an arrangement.</translation>
    </message>
    <message>
        <source>The reference projector's image could not be measured on the screen.</source>
        <translation>The reference projector's image could not be measured on the screen.</translation>
    </message>
    <message>
        <source>The edge blend must be at least 0 % and below 100 %.</source>
        <translation>The edge blend must be at least 0 % and below 100 %.</translation>
    </message>
    <message>
        <source>The projector's image aspect or throw ratio is not valid.</source>
        <translation>The projector's image aspect or throw ratio is not valid.</translation>
    </message>
    <message>
        <source>The projector's image is too near the dome's rim to estimate its rows.</source>
        <translation>The projector's image is too near the dome's rim to estimate its rows.</translation>
    </message>
    <message>
        <source>The arrangement needs more projectors than the limit (%1).</source>
        <translation>The arrangement needs more projectors than the limit (%1).</translation>
    </message>
    <message>
        <source>The reference projector cannot be placed for this screen.</source>
        <translation>The reference projector cannot be placed for this screen.</translation>
    </message>
    <message>
        <source>The screen or its projectors were deleted; the arrangement was stopped.</source>
        <translation>The screen or its projectors were deleted; the arrangement was stopped.</translation>
    </message>
    <message>
        <source>The screen is switched off; nothing was arranged.</source>
        <translation>The screen is switched off; nothing was arranged.</translation>
    </message>
    <message>
        <source>Please add projectors to screen before Start.</source>
        <translation>Please add projectors to screen before Start.</translation>
    </message>
    <message>
        <source>Light trace collision</source>
        <translation>Light trace collision</translation>
    </message>
    <message>
        <source>
Cube collision</source>
        <translation>
Cube collision</translation>
    </message>
    <message>
        <source>These projectors of %1 stand outside the room:</source>
        <translation>These projectors of %1 stand outside the room:</translation>
    </message>
    <message>
        <source>%1: the distance would have to shrink by %2</source>
        <translation>%1: the distance would have to shrink by %2</translation>
    </message>
    <message>
        <source>%1: its throw would have to shrink by %2</source>
        <translation>%1: its throw would have to shrink by %2</translation>
    </message>
    <message>
        <source>%1: no shorter throw brings it inside</source>
        <translation>%1: no shorter throw brings it inside</translation>
    </message>
    <message>
        <source>No shorter distance brings them all inside: move the screen, or change the installation or the stand height.</source>
        <translation>No shorter distance brings them all inside: move the screen, or change the installation or the stand height.</translation>
    </message>
    <message>
        <source>No shorter throw brings them all inside: move the screen, or change the installation or the stand height.</source>
        <translation>No shorter throw brings them all inside: move the screen, or change the installation or the stand height.</translation>
    </message>
    <message>
        <source>Shorten their throw by at least %1 to bring them all inside: lay the screen out with more rows or projectors, or with a smaller image size limit.</source>
        <translation>Shorten their throw by at least %1 to bring them all inside: lay the screen out with more rows or projectors, or with a smaller image size limit.</translation>
    </message>
    <message>
        <source>%1 stands in the light of the reference projector and takes the image meant for %2: move it, or change the distance.</source>
        <translation>%1 stands in the light of the reference projector and takes the image meant for %2: move it, or change the distance.</translation>
    </message>
    <message>
        <source>At this distance the reference projector would stand outside the room, where a wall takes its light: shorten the distance.</source>
        <translation>At this distance the reference projector would stand outside the room, where a wall takes its light: shorten the distance.</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes the reference projector's image: press Fit in its panel to fit it to the room, or make it smaller.</source>
        <translation>%1 reaches outside the room, where a wall takes the reference projector's image: press Fit in its panel to fit it to the room, or make it smaller.</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes the reference projector's image: move it into the room.</source>
        <translation>%1 reaches outside the room, where a wall takes the reference projector's image: move it into the room.</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes an image planned for Row %2: press Fit in its panel to fit it to the room, or make it smaller.</source>
        <translation>%1 reaches outside the room, where a wall takes an image planned for Row %2: press Fit in its panel to fit it to the room, or make it smaller.</translation>
    </message>
    <message>
        <source>%1 reaches outside the room, where a wall takes an image planned for Row %2: move it into the room.</source>
        <translation>%1 reaches outside the room, where a wall takes an image planned for Row %2: move it into the room.</translation>
    </message>
    <message>
        <source>At this stand height the reference projector's body would reach through the ceiling, and no shorter distance brings it inside: lower the stand height.</source>
        <translation>At this stand height the reference projector's body would reach through the ceiling, and no shorter distance brings it inside: lower the stand height.</translation>
    </message>
    <message>
        <source>At this stand height the reference projector's body would reach through the floor, and no shorter distance brings it inside: raise the stand height.</source>
        <translation>At this stand height the reference projector's body would reach through the floor, and no shorter distance brings it inside: raise the stand height.</translation>
    </message>
    <message>
        <source>At this stand height the bodies of the projectors of %1 would reach through the ceiling at any distance: lower the stand height to %2 or less.</source>
        <translation>At this stand height the bodies of the projectors of %1 would reach through the ceiling at any distance: lower the stand height to %2 or less.</translation>
    </message>
    <message>
        <source>At this stand height the arrangement of %1 needs more projectors than the limit (%2): lower the stand height to %3.</source>
        <translation>At this stand height the arrangement of %1 needs more projectors than the limit (%2): lower the stand height to %3.</translation>
    </message>
    <message>
        <source>At this stand height the bodies of the projectors of %1 crowd together at any distance: lower the stand height to %2.</source>
        <translation>At this stand height the bodies of the projectors of %1 crowd together at any distance: lower the stand height to %2.</translation>
    </message>
    <message>
        <source>%1: no shorter distance brings it inside</source>
        <translation>%1: no shorter distance brings it inside</translation>
    </message>
    <message>
        <source>Shorten the distance by at least %1 to bring them all inside.</source>
        <translation>Shorten the distance by at least %1 to bring them all inside.</translation>
    </message>
    <message>
        <source>Exceed maximum screen shapes</source>
        <translation>Exceed maximum screen shapes</translation>
    </message>
    <message>
        <source>Exceed maximum projectors</source>
        <translation>Exceed maximum projectors</translation>
    </message>
</context>
<context>
    <name>OTA</name>
    <message>
        <source>Check Update</source>
        <translation>Check Update</translation>
    </message>
    <message>
        <source>Updating in progress...</source>
        <translation>Updating in progress...</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>No new package to be updated</source>
        <translation>No new package to be updated</translation>
    </message>
    <message>
        <source>Check file update</source>
        <translation>Check file update</translation>
    </message>
    <message>
        <source>An update package is available, do you want to download it?</source>
        <translation>An update package is available, do you want to download it?</translation>
    </message>
    <message>
        <source>Parsing JSON file fail.</source>
        <translation>Parsing JSON file fail.</translation>
    </message>
    <message>
        <source>No new projector data to be updated</source>
        <translation>No new projector data to be updated</translation>
    </message>
    <message>
        <source>New projector data is available, do you want to download it?</source>
        <translation>New projector data is available, do you want to download it?</translation>
    </message>
    <message>
        <source>Update Files</source>
        <translation>Update Files</translation>
    </message>
    <message>
        <source>Please restart your application to take updated data effect.</source>
        <translation>Please restart your application to take updated data effect.</translation>
    </message>
    <message>
        <source>Updater will close it in order to process the installation.Do you want to continue now?</source>
        <translation>Updater will close it in order to process the installation.Do you want to continue now?</translation>
    </message>
    <message>
        <source>The update address "%1" is not a secure (https) address and was refused.</source>
        <translation>The update address "%1" is not a secure (https) address and was refused.</translation>
    </message>
    <message>
        <source>The update list %1 is larger than 1 MiB and was refused.</source>
        <translation>The update list %1 is larger than 1 MiB and was refused.</translation>
    </message>
    <message>
        <source>%1 is larger than the update list says (%2 bytes); the download was stopped and nothing was changed.</source>
        <translation>%1 is larger than the update list says (%2 bytes); the download was stopped and nothing was changed.</translation>
    </message>
    <message>
        <source>The update service redirected %1 to %2; redirects are not followed.</source>
        <translation>The update service redirected %1 to %2; redirects are not followed.</translation>
    </message>
    <message>
        <source>The update service answered %1 %2 for %3.</source>
        <translation>The update service answered %1 %2 for %3.</translation>
    </message>
    <message>
        <source>The secure connection to %1 failed:
%2</source>
        <translation>The secure connection to %1 failed:
%2</translation>
    </message>
    <message>
        <source>%1 sent no data for %2 s; the transfer was stopped.</source>
        <translation>%1 sent no data for %2 s; the transfer was stopped.</translation>
    </message>
    <message>
        <source>%1 could not be fetched: %2</source>
        <translation>%1 could not be fetched: %2</translation>
    </message>
    <message>
        <source>The update service gave no answer for %1.</source>
        <translation>The update service gave no answer for %1.</translation>
    </message>
    <message>
        <source>has a name that is not a plain file name</source>
        <translation>has a name that is not a plain file name</translation>
    </message>
    <message>
        <source>is not a projector database file</source>
        <translation>is not a projector database file</translation>
    </message>
    <message>
        <source>is listed more than once</source>
        <translation>is listed more than once</translation>
    </message>
    <message>
        <source>has an address that is not https</source>
        <translation>has an address that is not https</translation>
    </message>
    <message>
        <source>has an address on another server</source>
        <translation>has an address on another server</translation>
    </message>
    <message>
        <source>has no size</source>
        <translation>has no size</translation>
    </message>
    <message>
        <source>has no valid SHA-256 hash</source>
        <translation>has no valid SHA-256 hash</translation>
    </message>
    <message>
        <source>The update list %1 was refused: its entry %2 %3.</source>
        <translation>The update list %1 was refused: its entry %2 %3.</translation>
    </message>
    <message>
        <source>%1 has %2 bytes instead of the %3 the update list gives; nothing was changed.</source>
        <translation>%1 has %2 bytes instead of the %3 the update list gives; nothing was changed.</translation>
    </message>
    <message>
        <source>%1 does not match its SHA-256 hash in the update list; nothing was changed.</source>
        <translation>%1 does not match its SHA-256 hash in the update list; nothing was changed.</translation>
    </message>
    <message>
        <source>The installer could not be started. It was saved as:
%1</source>
        <translation>The installer could not be started. It was saved as:
%1</translation>
    </message>
    <message>
        <source>The update package was downloaded and checked. It was saved as:
%1</source>
        <translation>The update package was downloaded and checked. It was saved as:
%1</translation>
    </message>
    <message>
        <source>%1 is not a projector database of brand %2 with version %3; nothing was changed.</source>
        <translation>%1 is not a projector database of brand %2 with version %3; nothing was changed.</translation>
    </message>
    <message>
        <source>%1 holds no record the program can use; nothing was changed.</source>
        <translation>%1 holds no record the program can use; nothing was changed.</translation>
    </message>
    <message>
        <source>The new projector data could not be put in place; the previous files were kept.</source>
        <translation>The new projector data could not be put in place; the previous files were kept.</translation>
    </message>
</context>
<context>
    <name>TLXProject</name>
    <message>
        <source>Json parse error: "Scene" token not found</source>
        <translation>Json parse error: "Scene" token not found</translation>
    </message>
    <message>
        <source>Json parse error: "Children" token not found at "Scene"</source>
        <translation>Json parse error: "Children" token not found at "Scene"</translation>
    </message>
    <message>
        <source>These screens were exported without their 3D model, whose file could not be read:
%1</source>
        <translation>These screens were exported without their 3D model, whose file could not be read:
%1</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>The project's custom lens "%1" differs from your own lens of that name.
Do you want to replace your lens with the project's?</source>
        <translation>The project's custom lens "%1" differs from your own lens of that name.
Do you want to replace your lens with the project's?</translation>
    </message>
    <message>
        <source>The custom lenses could not be saved to the file %1.</source>
        <translation>The custom lenses could not be saved to the file %1.</translation>
    </message>
    <message>
        <source>Objects of the kind "%1" could not be added.</source>
        <translation>Objects of the kind "%1" could not be added.</translation>
    </message>
    <message>
        <source>Entries of the file left out: %1</source>
        <translation>Entries of the file left out: %1</translation>
    </message>
    <message>
        <source>Projectors that are not under a screen were left out: %1</source>
        <translation>Projectors that are not under a screen were left out: %1</translation>
    </message>
    <message>
        <source>Json is null, err = %1</source>
        <translation>Json is null, err = %1</translation>
    </message>
    <message>
        <source>The project file %1 already exist
Do you want to overwrite it?</source>
        <translation>The project file %1 already exists
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>The file %1 could not be written:
%2</source>
        <translation>The file %1 could not be written:
%2</translation>
    </message>
    <message>
        <source>The model file %1 already exists.
Do you want to replace it?</source>
        <translation>The model file %1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>SceneWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Projectors</source>
        <translation>Projectors</translation>
    </message>
    <message>
        <source>Add Projector</source>
        <translation>Add Projector</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Flat Screen</source>
        <translation>Flat Screen</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>Curved</translation>
    </message>
    <message>
        <source>Curved Screen</source>
        <translation>Curved Screen</translation>
    </message>
    <message>
        <source>Full Dome</source>
        <translation>Full Dome</translation>
    </message>
    <message>
        <source>Half Dome</source>
        <translation>Half Dome</translation>
    </message>
    <message>
        <source>Partial Dome</source>
        <translation>Partial Dome</translation>
    </message>
    <message>
        <source>Horseshoe</source>
        <translation>Horseshoe</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Round Cave</source>
        <translation>Round Cave</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>Perspective</translation>
    </message>
    <message>
        <source>Perspective Camera</source>
        <translation>Perspective Camera</translation>
    </message>
    <message>
        <source>Orthogonal</source>
        <translation>Orthogonal</translation>
    </message>
    <message>
        <source>Arthogonal Camera</source>
        <translation>Orthogonal Camera</translation>
    </message>
    <message>
        <source>Lighting</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>3D Model</source>
        <translation>3D Model</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Ass label</source>
        <translation>Add label</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Add camera</source>
        <translation>Add camera</translation>
    </message>
    <message>
        <source>Remove Children</source>
        <translation>Remove Children</translation>
    </message>
    <message>
        <source>Remove children</source>
        <translation>Remove children</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Ceiling</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Add flat screen at front wall</source>
        <translation>Add flat screen at front wall</translation>
    </message>
    <message>
        <source>Add flat screen at left wall</source>
        <translation>Add flat screen at left wall</translation>
    </message>
    <message>
        <source>Add flat screen at right wall</source>
        <translation>Add flat screen at right wall</translation>
    </message>
    <message>
        <source>Add flat screen at back wall</source>
        <translation>Add flat screen at back wall</translation>
    </message>
    <message>
        <source>Add flat screen at ceiling</source>
        <translation>Add flat screen at ceiling</translation>
    </message>
    <message>
        <source>Add flat screen at floor</source>
        <translation>Add flat screen at floor</translation>
    </message>
    <message>
        <source>Add curved screen at fron wall</source>
        <translation>Add curved screen at front wall</translation>
    </message>
    <message>
        <source>Add curved screen at left wall</source>
        <translation>Add curved screen at left wall</translation>
    </message>
    <message>
        <source>Add curved screen at right wall</source>
        <translation>Add curved screen at right wall</translation>
    </message>
    <message>
        <source>Add curved screen at back wall</source>
        <translation>Add curved screen at back wall</translation>
    </message>
    <message>
        <source>Add curved screen at ceiling</source>
        <translation>Add curved screen at ceiling</translation>
    </message>
    <message>
        <source>Add curved screen at floor</source>
        <translation>Add curved screen at floor</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Replace Projector</source>
        <translation>Replace Projector</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projector</translation>
    </message>
    <message>
        <source>Flat screen</source>
        <translation>Flat screen</translation>
    </message>
    <message>
        <source>Curved screen</source>
        <translation>Curved screen</translation>
    </message>
    <message>
        <source>Add screen</source>
        <translation>Add screen</translation>
    </message>
    <message>
        <source>Add projector</source>
        <translation>Add projector</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>MyScreen</source>
        <translation>MyScreen</translation>
    </message>
    <message>
        <source>MyProjector</source>
        <translation>MyProjector</translation>
    </message>
    <message>
        <source>Copy to</source>
        <translation>Copy to</translation>
    </message>
    <message>
        <source>Replace Screen</source>
        <translation>Replace Screen</translation>
    </message>
    <message>
        <source>Add Object</source>
        <translation>Add Object</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Object name is empty</source>
        <translation>Object name is empty</translation>
    </message>
    <message>
        <source>Object name is duplicated</source>
        <translation>Object name is duplicated</translation>
    </message>
    <message>
        <source>Exceed maximum screen shapes</source>
        <translation>Exceed maximum screen shapes</translation>
    </message>
    <message>
        <source>Exceed maximum lightings</source>
        <translation>Exceed maximum lightings</translation>
    </message>
    <message>
        <source>Exceed maximum cameras</source>
        <translation>Exceed maximum cameras</translation>
    </message>
    <message>
        <source>Exceed maximum projectors</source>
        <translation>Exceed maximum projectors</translation>
    </message>
    <message>
        <source>Select 3D Model file</source>
        <translation>Select 3D Model file</translation>
    </message>
    <message>
        <source>3D Model files (*.%1);;All Files (*.*)</source>
        <translation>3D Model files (*.%1);;All Files (*.*)</translation>
    </message>
    <message>
        <source>Input number of duplications</source>
        <translation>Input number of duplications</translation>
    </message>
    <message>
        <source>Input number: </source>
        <translation>Input number: </translation>
    </message>
</context>
<context>
    <name>SelectProjectorDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Projector Brand</source>
        <translation>Projector Brand</translation>
    </message>
    <message>
        <source>Optional Lens Only</source>
        <translation>Optional Lens Only</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>lm</source>
        <translation>lm</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>nit</source>
        <translation>nit</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>Throw Ratio</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Aspect Ratio</translation>
    </message>
    <message>
        <source>Select Lens</source>
        <translation>Select Lens</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Select Projector</source>
        <translation>Select Projector</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Layout (RxC)</source>
        <translation>Layout (RxC)</translation>
    </message>
    <message>
        <source>Distance Range</source>
        <translation>Distance Range</translation>
    </message>
    <message>
        <source>Image Size</source>
        <translation>Image Size</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>Part Name</translation>
    </message>
    <message>
        <source>Bri-Ratio</source>
        <translation>Bri-Ratio</translation>
    </message>
    <message>
        <source>Search projectors</source>
        <translation>Search projectors</translation>
    </message>
    <message>
        <source>Search Lens</source>
        <translation>Search Lens</translation>
    </message>
</context>
<context>
    <name>LensSettingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Select Lens</source>
        <translation>Select Lens</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Official</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Add custom</source>
        <translation>Add custom</translation>
    </message>
    <message>
        <source>Remove custom</source>
        <translation>Remove custom</translation>
    </message>
    <message>
        <source>Part Name</source>
        <translation>Part Name</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>Throw Ratio</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Throw Distance</source>
        <translation>Throw Distance</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Lens Ext</source>
        <translation>Lens Ext</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Bri Ratio</source>
        <translation>Bri Ratio</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Pupil Wide</source>
        <translation>Pupil Wide</translation>
    </message>
    <message>
        <source>Pupil Tele</source>
        <translation>Pupil Tele</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Lens Setting</source>
        <translation>Lens Setting</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Part Name can not be empty</source>
        <translation>Part Name can not be empty</translation>
    </message>
    <message>
        <source>Please enter a number in every field</source>
        <translation>Please enter a number in every field</translation>
    </message>
    <message>
        <source>Throw ratio must be greater than 0</source>
        <translation>Throw ratio must be greater than 0</translation>
    </message>
    <message>
        <source>Throw distance can not be negative</source>
        <translation>Throw distance can not be negative</translation>
    </message>
    <message>
        <source>Bri Ratio must be greater than 0</source>
        <translation>Bri Ratio must be greater than 0</translation>
    </message>
    <message>
        <source>Min can not be greater than Max</source>
        <translation>Min can not be greater than Max</translation>
    </message>
    <message>
        <source>The custom lenses could not be saved to "customLens.json".</source>
        <translation>The custom lenses could not be saved to "customLens.json".</translation>
    </message>
    <message>
        <source>Part Name is repeated</source>
        <translation>Part Name is repeated</translation>
    </message>
    <message>
        <source>Part Name is already used by Official Lens</source>
        <translation>Part Name is already used by Official Lens</translation>
    </message>
    <message>
        <source>Lens is currently used, can not rename it.</source>
        <translation>Lens is currently used, can not rename it.</translation>
    </message>
    <message>
        <source>Exceed maximum custom Lens</source>
        <translation>Exceed maximum custom Lens</translation>
    </message>
    <message>
        <source>Lens is currently used, can not delete it.</source>
        <translation>Lens is currently used, can not delete it.</translation>
    </message>
</context>
<context>
    <name>RearrangeSpaceDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Space margins</source>
        <translation>Space margins</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Rearrange space</source>
        <translation>Rearrange space</translation>
    </message>
</context>
<context>
    <name>ExportToFileDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Select file format</source>
        <translation>Select file format</translation>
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
        <translation>Export</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Export to file</source>
        <translation>Export to file</translation>
    </message>
</context>
<context>
    <name>AddProjectorDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Select projector</source>
        <translation>Select projector</translation>
    </message>
    <message>
        <source>Projector number</source>
        <translation>Projector number</translation>
    </message>
    <message>
        <source>Brand</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Projector</source>
        <translation>Projector</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Lumens</source>
        <translation>Lumens</translation>
    </message>
    <message>
        <source>Optional Lens</source>
        <translation>Optional Lens</translation>
    </message>
    <message>
        <source>Throw distance</source>
        <translation>Throw distance</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Nit</source>
        <translation>Nit</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Projection distance</source>
        <translation>Projection distance</translation>
    </message>
    <message>
        <source>Throw ratio</source>
        <translation>Throw ratio</translation>
    </message>
    <message>
        <source>Layout assist</source>
        <translation>Layout assist</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Luminance (Nit)</source>
        <translation>Luminance (Nit)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Add Projector</source>
        <translation>Add Projector</translation>
    </message>
</context>
<context>
    <name>ProjectorTypes</name>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Portable</source>
        <translation>Portable</translation>
    </message>
    <message>
        <source>Education</source>
        <translation>Education</translation>
    </message>
    <message>
        <source>Conference</source>
        <translation>Conference</translation>
    </message>
    <message>
        <source>Large Venue</source>
        <translation>Large Venue</translation>
    </message>
    <message>
        <source>Compact Series</source>
        <translation>Compact Series</translation>
    </message>
    <message>
        <source>Installation Series</source>
        <translation>Installation Series</translation>
    </message>
    <message>
        <source>Large Venue Series</source>
        <translation>Large Venue Series</translation>
    </message>
    <message>
        <source>Modular Head Series</source>
        <translation>Modular Head Series</translation>
    </message>
    <message>
        <source>Education Series</source>
        <translation>Education Series</translation>
    </message>
</context>
<context>
    <name>ProjectorWidget</name>
    <message>
        <source>Horizonal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Corsshatch</source>
        <translation>Crosshatch</translation>
    </message>
</context>
<context>
    <name>ProjectorListWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Export to csv file</source>
        <translation>Export to csv file</translation>
    </message>
    <message>
        <source>Export as csv file</source>
        <translation>Export as csv file</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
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
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Yaw</source>
        <translation>Yaw</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roll</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Aspect Ratio</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Throw Ratio</source>
        <translation>Throw Ratio</translation>
    </message>
    <message>
        <source>Zoom(%)</source>
        <translation>Zoom(%)</translation>
    </message>
    <message>
        <source>Shift H(%)</source>
        <translation>Shift H(%)</translation>
    </message>
    <message>
        <source>Shift V(%)</source>
        <translation>Shift V(%)</translation>
    </message>
    <message>
        <source>Keystone H</source>
        <translation>Keystone H</translation>
    </message>
    <message>
        <source>Keystone V</source>
        <translation>Keystone V</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Ceiling</translation>
    </message>
    <message>
        <source>Export Projector list</source>
        <translation>Export Projector list</translation>
    </message>
    <message>
        <source>CSV files (*.%1)</source>
        <translation>CSV files (*.%1)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Failed to write %1: %2</source>
        <translation>Failed to write %1: %2</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>It is a folder.</translation>
    </message>
</context>
<context>
    <name>SpaceWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Dimension</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Floor grids</source>
        <translation>Floor grids</translation>
    </message>
    <message>
        <source>Floor text</source>
        <translation>Floor text</translation>
    </message>
    <message>
        <source>Floor color</source>
        <translation>Floor color</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Default color</translation>
    </message>
    <message>
        <source>Aux lines</source>
        <translation>Aux lines</translation>
    </message>
    <message>
        <source>Wall border</source>
        <translation>Wall border</translation>
    </message>
    <message>
        <source>Wall grids</source>
        <translation>Wall grids</translation>
    </message>
    <message>
        <source>Ref Coord.</source>
        <translation>Ref Coord.</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Floor center</source>
        <translation>Floor center</translation>
    </message>
    <message>
        <source>Front left</source>
        <translation>Front left</translation>
    </message>
    <message>
        <source>Front center</source>
        <translation>Front center</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Meeting Room</source>
        <translation>Meeting Room</translation>
    </message>
    <message>
        <source>Class Room</source>
        <translation>Class Room</translation>
    </message>
    <message>
        <source>Event Hall</source>
        <translation>Event Hall</translation>
    </message>
    <message>
        <source>Living Room</source>
        <translation>Living Room</translation>
    </message>
    <message>
        <source>Theatre Room</source>
        <translation>Theatre Room</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Custom (lx)</source>
        <translation>Custom (lx)</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Measure 1</source>
        <translation>Measure 1</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Reference 1</source>
        <translation>Reference 1</translation>
    </message>
    <message>
        <source>Reference 2</source>
        <translation>Reference 2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Measure %1</source>
        <translation>Measure %1</translation>
    </message>
</context>
<context>
    <name>CameraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>Rotate X</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Rotate Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Rotate Z</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>FOV</source>
        <translation>FOV</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Projection border</source>
        <translation>Projection border</translation>
    </message>
    <message>
        <source>Calc</source>
        <translation>Calc</translation>
    </message>
</context>
<context>
    <name>LightingSourceWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensity</translation>
    </message>
</context>
<context>
    <name>BlockWidget</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Human</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>Rotate X</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Rotate Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Rotate Z</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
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
        <translation>Align Center</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Based on parent</source>
        <translation>Based on parent</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Follow parent's</source>
        <translation>Follow parent's</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>Rotate X</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Rotate Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Rotate Z</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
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
        <translation>3D Model files (*.%1);;All Files (*.*)</translation>
    </message>
    <message>
        <source>3D Model</source>
        <translation>3D Model</translation>
    </message>
    <message>
        <source>&lt;Import form file&gt;</source>
        <translation>&lt;Import form file&gt;</translation>
    </message>
    <message>
        <source>&lt;Import from file&gt;</source>
        <translation>&lt;Import from file&gt;</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>Click the specified point in the screen</translation>
    </message>
    <message>
        <source>Deafult</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>Depth for each projector</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>For all projectors:</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>Locate in toom center</source>
        <translation>Locate in room center</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>Luminance for each projector</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Object bounds</source>
        <translation>Object bounds</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Pick point</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixel depth</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Rearrange space</source>
        <translation>Rearrange space</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>Rotate X</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Rotate Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Rotate Z</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>Screen gain</translation>
    </message>
    <message>
        <source>Select 3D Model file</source>
        <translation>Select 3D Model file</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>The screen shows no model: there is nothing to fit the room around.</source>
        <translation>The screen shows no model: there is nothing to fit the room around.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Unit settings</source>
        <translation>Unit settings</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>centi meter (cm)</source>
        <translation>centimeter (cm)</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>feet (ft)</source>
        <translation>feet (ft)</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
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
        <translation>meter (m)</translation>
    </message>
    <message>
        <source>mini meter (mm)</source>
        <translation>millimeter (mm)</translation>
    </message>
    <message>
        <source>nit</source>
        <translation>nit</translation>
    </message>
</context>
<context>
    <name>LayoutAssistSection</name>
    <message>
        <source>Projectoors</source>
        <translation>Projectors</translation>
    </message>
</context>
<context>
    <name>FlatScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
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
        <translation>Rotate X</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Rotate Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Rotate Z</translation>
    </message>
    <message>
        <source>Stick to wall</source>
        <translation>Stick to wall</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Ceiling</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>Diagonal</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>inch</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>See through</translation>
    </message>
    <message>
        <source>Size label </source>
        <translation>Size label </translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>Rear projection</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>Screen gain</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Default color</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>Blending image</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Blended</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Graph on</source>
        <translation>Graph on</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixel depth</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Pick point</translation>
    </message>
    <message>
        <source>Pick on on</source>
        <translation>Pick point on</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>For all projectors:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>Luminance for each projector</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>Depth for each projector</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>Click the specified point in the screen</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>Layout Assist</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Flat screen</source>
        <translation>Flat screen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- Empty --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>Select texture file</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>texture files (%1)</translation>
    </message>
</context>
<context>
    <name>CurvedScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Rotate X</source>
        <translation>Rotate X</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Rotate Y</translation>
    </message>
    <message>
        <source>Rotate Z</source>
        <translation>Rotate Z</translation>
    </message>
    <message>
        <source>Stick to Wall</source>
        <translation>Stick to Wall</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Ceiling</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Aspect ratio</source>
        <translation>Aspect ratio</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Extent</source>
        <translation>Extent</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation>Grid Lines</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>See through</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>Rear projection</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>Screen gain</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Default color</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>Blending image</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Blended</translation>
    </message>
    <message>
        <source>VIsible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Graph On</source>
        <translation>Graph On</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixel depth</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Pick point</translation>
    </message>
    <message>
        <source>Pick point on</source>
        <translation>Pick point on</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>For all projectors:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>Luminance for each projector</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>Depth for each projector</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>Click the specified point in the screen</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>Layout Assist</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Curved screen</source>
        <translation>Curved screen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- Empty --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>Select texture file</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>texture files (%1)</translation>
    </message>
</context>
<context>
    <name>FulldomeWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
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
        <translation>Pan</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>Tilt</source>
        <translation>Tilt</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>Locate in Room Center</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Radius 1</source>
        <translation>Radius 1</translation>
    </message>
    <message>
        <source>Open rate</source>
        <translation>Open rate</translation>
    </message>
    <message>
        <source>Ring opening</source>
        <translation>Ring opening</translation>
    </message>
    <message>
        <source>Ellipsoid</source>
        <translation>Ellipsoid</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Radius 2</source>
        <translation>Radius 2</translation>
    </message>
    <message>
        <source>Radius 3</source>
        <translation>Radius 3</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>See through</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>Rear projection</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>Screen gain</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Default color</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>Blending image</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Blended</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixel depth</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Pick point</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>For all projectors:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>Luminance for each projector</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>Depth for each projector</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>Click the specified point in the screen</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>Layout Assist</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Full Dome</source>
        <translation>Full Dome</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- Empty --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>Select texture file</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>texture files (%1)</translation>
    </message>
</context>
<context>
    <name>HalfdomeWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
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
        <translation>Pan Angle</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>Tilt Angle</source>
        <translation>Tilt Angle</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>Locate in Room Center</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Cap Size</source>
        <translation>Cap Size</translation>
    </message>
    <message>
        <source>Ring Opening</source>
        <translation>Ring Opening</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Grid Lines</source>
        <translation>Grid Lines</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>See through</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>Rear projection</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>Screen gain</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Default color</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>Blending image</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Blended</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixel depth</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Pick point</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>For all projectors:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>Luminance for each projector</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>Depth for each projector</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>Click the specified point in the screen</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>Layout Assist</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Half Dome</source>
        <translation>Half Dome</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- Empty --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>Select texture file</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>texture files (%1)</translation>
    </message>
</context>
<context>
    <name>PartialdomeWidget</name>
    <message>
        <source>VIsible</source>
        <translation>Visible</translation>
    </message>
</context>
<context>
    <name>HorseshoeWidget</name>
    <message>
        <source>Stiack to Wall</source>
        <translation>Stick to Wall</translation>
    </message>
</context>
<context>
    <name>RoundcaveWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Rotate Y</source>
        <translation>Rotate Y</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>Locate in room center</source>
        <translation>Locate in room center</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Sides</source>
        <translation>Sides</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>RIght</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>See through</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>Rear projection</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>Screen gain</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Default color</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>Blending image</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Blended</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixel depth</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Pick point</translation>
    </message>
    <message>
        <source>For all prokectors:</source>
        <translation>For all projectors:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>Luminance for each projector</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>Depth for each projector</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>Click the specified point in the screen</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>Layout Assist</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Round Cave</source>
        <translation>Round Cave</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- Empty --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>Select texture file</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>texture files (%1)</translation>
    </message>
</context>
<context>
    <name>CylinderScreenWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Pan angle</source>
        <translation>Pan angle</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>deg</translation>
    </message>
    <message>
        <source>Locate in Room Center</source>
        <translation>Locate in Room Center</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Radius 1</source>
        <translation>Radius 1</translation>
    </message>
    <message>
        <source>Radius 2</source>
        <translation>Radius 2</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>See through</source>
        <translation>See through</translation>
    </message>
    <message>
        <source>Rear projection</source>
        <translation>Rear projection</translation>
    </message>
    <message>
        <source>Screen gain</source>
        <translation>Screen gain</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Default color</source>
        <translation>Default color</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyze</translation>
    </message>
    <message>
        <source>Blending image</source>
        <translation>Blending image</translation>
    </message>
    <message>
        <source>Blended</source>
        <translation>Blended</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Empty&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Graph</translation>
    </message>
    <message>
        <source>Graph on</source>
        <translation>Graph on</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Screen brightness</source>
        <translation>Screen brightness</translation>
    </message>
    <message>
        <source>Pixel size</source>
        <translation>Pixel size</translation>
    </message>
    <message>
        <source>Pixel depth</source>
        <translation>Pixel depth</translation>
    </message>
    <message>
        <source>Pick point</source>
        <translation>Pick point</translation>
    </message>
    <message>
        <source>Pick point on</source>
        <translation>Pick point on</translation>
    </message>
    <message>
        <source>For all projectors:</source>
        <translation>For all projectors:</translation>
    </message>
    <message>
        <source>Luminance</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Illuminance</source>
        <translation>Illuminance</translation>
    </message>
    <message>
        <source>Luminance for each projector</source>
        <translation>Luminance for each projector</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Depth for each projector</source>
        <translation>Depth for each projector</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>Click the specified point in the screen</source>
        <translation>Click the specified point in the screen</translation>
    </message>
    <message>
        <source>Layout Assist</source>
        <translation>Layout Assist</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>-- Empty --</source>
        <translation>-- Empty --</translation>
    </message>
    <message>
        <source>Select texture file</source>
        <translation>Select texture file</translation>
    </message>
    <message>
        <source>texture files (%1)</source>
        <translation>texture files (%1)</translation>
    </message>
</context>
</TS>
