#pragma once
// The room's size limits, shared by every path that resizes the room, and
// the fitting of a number into a fixed-width readout.
#include <QString>
#include <QVector3D>

class SceneObject;
class SpaceModel;

namespace RoomLimits {

constexpr float kMinSize = 1.0f;
constexpr float kMaxWidth = 370.0f;
constexpr float kMaxHeight = 100.0f;
constexpr float kMaxDepth = 120.0f;

// Width, height and depth in metres held to 1-370 x 1-100 x 1-120; a value
// that is not a number becomes the smallest size.
QVector3D clampSize(const QVector3D &size);

// Sets the room to size held to the limits, keeping the size it had for the
// undo entry, and its corners.
void resize(SpaceModel *room, const QVector3D &size);
// The room's size becomes the program's; the reference follows it.
void publish(SpaceModel *room);
// What a panel announces after a new room size, in the order the page
// needs it: size, reference, axes, the undo entry when asked, modified.
template <class Panel>
void announce(Panel *panel, SceneObject *roomObject, const QVector3D &refPos, bool undoEntry)
{
    emit panel->sigRoomSizeChanged(roomObject);
    emit panel->sigRefPosChanged(refPos);
    emit panel->sigRefCoordChanged(roomObject);
    if (undoEntry)
        emit panel->sigSetUndoRoomSize(roomObject);
    emit panel->sigIncModifyCount();
}

// value in fixed notation with a point, with as many of decimals places as
// fit width characters; rounded, never cut. With no decimal place left the
// whole number is given even when longer.
QString fitNumber(double value, int decimals, int width);

} // namespace RoomLimits
