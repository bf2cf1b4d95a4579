#pragma once
// One DXF export of the current scene, callable without a window: the caller
// shows *error (titled "Output to DXF") when it returns false, and the
// finish notice when it returns true.

#include <QString>

class BaseView;

// Writes the drawing of view type 2 (top), 3 (side) or 4 (front) to path.
// On any failure an existing file of that name is kept and no temporary
// file is left.
bool exportDxfView(const QString &path, int viewType, QString *error = nullptr);

// The same with a view the caller made; the view's size and reference
// position are set here.
bool exportDxfView(const QString &path, BaseView *view, QString *error = nullptr);
