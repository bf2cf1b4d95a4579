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
        <source>Do you want to delete %1 &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete selected projectors:
</source>
        <translation type="unfinished"></translation>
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
        <translation>centi meter (cm)</translation>
    </message>
    <message>
        <source>mini meter (mm)</source>
        <translation>mini meter (mm)</translation>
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
</TS>
