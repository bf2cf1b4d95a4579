/*
 * Holds room sizes to their limits, writes them to the room and then to the global settings, and
 * fits numbers into a readout.
 */
#include "RoomLimits.h"

#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"

#include <QtGlobal>

#include <cmath>

namespace RoomLimits {

namespace {
// NaN is caught first because it fails ordinary comparisons; otherwise 0.2 becomes 1, and a width
// of 500 becomes 370.
float held(float value, float maximum)
{
    if (std::isnan(value))
        return kMinSize;
    return qBound(kMinSize, value, maximum);
}
} // namespace

QVector3D clampSize(const QVector3D &size)
{
    return QVector3D(held(size.x(), kMaxWidth), held(size.y(), kMaxHeight), held(size.z(), kMaxDepth));
}

void resize(SpaceModel *room, const QVector3D &size)
{
    const QVector3D kept = clampSize(size);
    // The old size must be taken before the fields are overwritten.
    room->previousSize = QVector3D(room->width, room->height, room->depth);
    room->width = kept.x();
    room->height = kept.y();
    room->depth = kept.z();
    room->calcRoomCorners();
}

void publish(SpaceModel *room)
{
    globalSettings.roomWidth = room->width;
    globalSettings.roomHeight = room->height;
    globalSettings.roomDepth = room->depth;
    room->updateRefPos();
}

// Drops one decimal at a time: 123.456 in six characters becomes 123.46.
QString fitNumber(double value, int decimals, int width)
{
    QString text;
    for (int d = qMax(0, decimals); d >= 0; --d) {
        text = QString::number(value, 'f', d);
        if (text.size() <= width)
            break;
    }
    return text;
}

} // namespace RoomLimits
