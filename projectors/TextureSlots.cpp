#include "TextureSlots.h"

#include "GlobalSettings.h"

#include <QtMath>

#include <cmath>

QMap<int, ProjectorModel *> textureProjectionSlots;

int countTextureProjections()
{
    int count = 0;
    for (const ProjectorModel *holder : qAsConst(textureProjectionSlots))
        if (holder)
            ++count;
    return count;
}

int findTextureSlot(const ProjectorModel *projector)
{
    if (!projector)
        return -1;
    for (auto it = textureProjectionSlots.cbegin(); it != textureProjectionSlots.cend(); ++it)
        if (it.value() == projector)
            return it.key();
    return -1;
}

int firstFreeTextureSlot()
{
    for (auto it = textureProjectionSlots.cbegin(); it != textureProjectionSlots.cend(); ++it)
        if (!it.value())
            return it.key();
    return -1;
}

void resetTextureProjections()
{
    textureProjectionSlots.clear();
    for (int slot = 0; slot < globalSettings.textureProjectionLimit; ++slot)
        textureProjectionSlots.insert(slot, nullptr);
}

QRect textureShareRect(const QSize &size, const QRectF &share)
{
    if (!(share.width() > 0.0) || !(share.height() > 0.0))
        return QRect();
    const int x0 = qRound(share.left() * size.width());
    const int y0 = qRound(share.top() * size.height());
    const int x1 = qRound((share.left() + share.width()) * size.width());
    const int y1 = qRound((share.top() + share.height()) * size.height());
    // The end corner is where the next share starts: taking it too would
    // read one column and row past a share that ends at the picture's edge.
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)).intersected(QRect(QPoint(0, 0), size));
}

QImage textureSharePicture(const QImage &upright, const QRectF &share)
{
    if (upright.isNull() || share.width() == 0.0 || share.height() == 0.0)
        return upright;
    const QRect rect = textureShareRect(upright.size(), share);
    if (rect.isEmpty())
        return QImage();
    // The share's rows count in the flipped picture.
    return upright.copy(rect.x(), upright.height() - 1 - rect.bottom(), rect.width(), rect.height());
}

int videoFrameInterval(double fps)
{
    if (!std::isfinite(fps) || fps <= 0.0)
        return 0;
    // Above 1000 fps a truncated interval of 0 would make a busy timer.
    return qMax(1, int(1000.0 / fps));
}
