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
    <name>MainPage</name>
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
</context>
</TS>
