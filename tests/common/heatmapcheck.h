#pragma once
// Reading a brightness heat map back: the luminance a screen point gets from
// the projectors' optics, and the ratio a frame's colour stands for on the
// brightness colour map.

#include "core/ModelRegistry.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/ColorMaps.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace heatmapcheck {

// A point of a flat screen's front face: fx, fy from its left and bottom edge.
inline QVector3D screenPoint(const ScreenShapeModel *screen, double fx, double fy)
{
    QVector3D lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (const GLVertex &v : screen->mVertices) {
        const QVector3D p = screen->mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2]));
        lo = QVector3D(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()), std::min(lo.z(), p.z()));
        hi = QVector3D(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()), std::max(hi.z(), p.z()));
    }
    return QVector3D(lo.x() + float(fx) * (hi.x() - lo.x()), lo.y() + float(fy) * (hi.y() - lo.y()), hi.z());
}

// The light at a point of a screen facing +z from active projectors aimed
// down -z: lux x gain / pi of every one whose image holds the point, how
// many those are, and how far (m) the point lies from the nearest image edge.
struct Light {
    float nit = 0.0f;
    int count = 0;
    float edge = 1e9f;
};

inline Light lightAt(const QVector3D &p, float gain)
{
    Light light;
    for (ProjectorModel *prj : modelRegistry.projectors.models) {
        if (!prj->isActive())
            continue;
        const QVector3D lens = prj->getLensPosition();
        const float d = lens.z() - p.z();
        QRectF rect;
        prj->calcImageRect(rect, d);
        const QRectF image = rect.normalized();
        const double x = p.x() - lens.x();
        const double y = p.y() - lens.y();
        light.edge = std::min(light.edge, float(std::min({std::abs(x - image.left()), std::abs(x - image.right()),
                                                          std::abs(y - image.top()), std::abs(y - image.bottom())})));
        if (x < image.left() || x > image.right() || y < image.top() || y > image.bottom())
            continue;
        light.nit += ProjectorModel::luminanceOf(prj->calcIlluminanceAtDistance(d), gain);
        ++light.count;
    }
    return light;
}

// The ratio of a colour on a colour map (the brightness map unless named):
// its nearest entry's; `distance` gets how far, in RGB units, the colour
// lies from that entry.
inline double ratioOf(const QColor &c, ColorMapId id = BrightColorMapId, double *distance = nullptr)
{
    const ColorMapTable &map = getColorMap(id);
    int best = 0;
    double bestDistance = 1e9;
    for (int k = 0; k < map.size(); ++k) {
        const ColorMapEntry &e = map.at(k);
        const double dr = e.red * 255.0 - c.red();
        const double dg = e.green * 255.0 - c.green();
        const double db = e.blue * 255.0 - c.blue();
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k;
        }
    }
    if (distance)
        *distance = std::sqrt(bestDistance);
    return map.size() > 1 ? double(best) / (map.size() - 1) : 0.0;
}

// The pixel and the 5 x 5 around it are of one colour: no line, body or
// edge crosses the heat map there.
inline bool uniformAround(const QImage &image, const QPoint &pixel)
{
    if (!image.rect().adjusted(2, 2, -2, -2).contains(pixel))
        return false;
    const QColor c = image.pixelColor(pixel);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor n = image.pixelColor(pixel + QPoint(dx, dy));
            if (std::abs(n.red() - c.red()) > 3 || std::abs(n.green() - c.green()) > 3
                || std::abs(n.blue() - c.blue()) > 3)
                return false;
        }
    }
    return true;
}

} // namespace heatmapcheck
