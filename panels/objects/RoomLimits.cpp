#include "RoomLimits.h"

#include <QtGlobal>

#include <cmath>

namespace RoomLimits {

namespace {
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
