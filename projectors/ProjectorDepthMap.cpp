// Geometry of a projector's depth map: depth values to distances, pixels to
// ray angles and world points, the image border inside the map, pixel sizes
// and whether pixels land on a screen.

#include "ProjectorModel.h"

#include "core/GlobalSettings.h"
#include "shapes/ScreenShapeModel.h"

#include <QQuaternion>

#include <algorithm>
#include <cmath>

namespace {
// tolerance of the border scans: 0.01 degree
constexpr float kBorderTolerance = 0.00017453292519943296f;

// Drawn lines and the probe sit one centimetre in front of the surface.
constexpr float kLineOffset = -0.01f;
} // namespace

float ProjectorModel::linearDepth(float d)
{
    const double n = globalSettings.nearPlane;
    const double f = globalSettings.farPlane;
    // a cleared pixel must read exactly as the far plane
    if (d >= 1.0f)
        return globalSettings.farPlane;
    const double z = 2.0 * double(d) - 1.0;
    return float(2.0 * n * f / (f + n - z * (f - n)));
}

// A null map or a pixel outside it reads as the far plane, so callers get a distant point and no
// error.
float ProjectorModel::linearDepthAt(const float *depthMap, int x, int y)
{
    const int w = globalSettings.depthMapWidth;
    const int h = globalSettings.depthMapHeight;
    if (!depthMap || x < 0 || y < 0 || x >= w || y >= h)
        return globalSettings.farPlane;
    // y counts from the top while the map's rows are stored bottom first: y = 0 reads row h - 1.
    return linearDepth(depthMap[x + (h - 1 - y) * w]);
}

// Angles are in radians, positive to the right and upwards. Pixels are evenly spaced in the
// tangent, not in the angle: x = 0 gives -fovH / 2, the middle column 0. Either output may be
// null.
void ProjectorModel::depthPixelToAngles(int x, int y, float fovH, float fovV, float *h, float *v)
{
    const double halfW = globalSettings.depthMapWidth / 2.0;
    const double halfH = globalSettings.depthMapHeight / 2.0;
    if (h)
        *h = float(std::atan(std::tan(fovH / 2.0) * (x - halfW) / halfW));
    if (v)
        *v = float(std::atan(std::tan(fovV / 2.0) * (halfH - y) / halfH));
}

// Inverse of depthPixelToAngles; directions outside the field of view end on the nearest edge
// pixel.
void ProjectorModel::anglesToDepthPixel(float fovH, float fovV, float h, float v, int *x, int *y)
{
    const int w = globalSettings.depthMapWidth;
    const int hgt = globalSettings.depthMapHeight;
    const double halfW = w / 2.0;
    const double halfH = hgt / 2.0;
    double px = halfW + std::tan(double(h)) / std::tan(fovH / 2.0) * halfW;
    // The truncation comes before the subtraction, so a fraction moves the row down: in 100 rows,
    // 50.3 gives row 50 and 49.7 gives row 51.
    double py = hgt - std::trunc(halfH + std::tan(double(v)) / std::tan(fovV / 2.0) * halfH);
    // keep the truncation away from int overflow for rays near 90 degrees
    px = std::clamp(px, -1.0, double(w));
    py = std::clamp(py, -1.0, double(hgt));
    if (x)
        *x = std::clamp(int(std::trunc(px)), 0, w - 1);
    if (y)
        *y = std::clamp(int(py), 0, hgt - 1);
}

// L is measured along the viewing axis, not along the ray, which matches what linearDepth returns.
// With L = 2 and h = 45 degrees the point is 2 to the side and 2 ahead, about 2.83 away.
QVector3D ProjectorModel::anglesToWorld(float L, float h, float v) const
{
    const QQuaternion q = turn();
    const QVector3D eye(L * std::tan(h), L * std::tan(v), -L);
    return position + q.rotatedVector(eye);
}

QVector3D ProjectorModel::depthPixelToWorld(int x, int y, float L) const
{
    float h = 0.0f, v = 0.0f;
    depthPixelToAngles(x, y, mProjFovH, mProjFovV, &h, &v);
    QVector3D p = anglesToWorld(L, h, v);
    // the depth pass looks from the lens, not from the body position
    if (!mIsUst)
        p += getLensPosition() - position;
    return p;
}

// The offset is added to the axial depth, so a negative one pulls the point from the surface
// towards the projector.
QVector3D ProjectorModel::pixelSurfacePoint(const float *depthMap, int x, int y, float offset) const
{
    return depthPixelToWorld(x, y, linearDepthAt(depthMap, x, y) + offset);
}

QVector3D ProjectorModel::pixelSurfacePoint(int x, int y, const float *depthMap, float offset) const
{
    return pixelSurfacePoint(depthMap, x, y, offset);
}

QVector3D ProjectorModel::probePixelToWorld(const float *depthMap, float offset) const
{
    return pixelSurfacePoint(depthMap, mProbePixel.x(), mProbePixel.y(), offset);
}

// Each scan walks inwards from one edge of the map and stops at the first pixel lying inside the
// image angle by the tolerance. With 100 rows, a 90 degree fovV and a top angle of 0.3 rad, rows 0
// to 34 are still above it and topRow becomes 35. A scan that finds nothing keeps the map's own
// edge.
void ProjectorModel::scanPjnBorderPixels(QPoint *leftTop, QPoint *rightBottom) const
{
    const int w = globalSettings.depthMapWidth;
    const int hgt = globalSettings.depthMapHeight;
    const float top = mProjFovs[0], bottom = mProjFovs[1], left = mProjFovs[2], right = mProjFovs[3];
    float h = 0.0f, v = 0.0f;

    int topRow = 0;
    for (int y = 0; y < hgt; ++y) {
        depthPixelToAngles(w / 2, y, mProjFovH, mProjFovV, nullptr, &v);
        if (v <= top - kBorderTolerance) {
            topRow = y;
            break;
        }
    }
    int leftCol = 0;
    for (int x = 0; x < w; ++x) {
        depthPixelToAngles(x, hgt / 2, mProjFovH, mProjFovV, &h, nullptr);
        if (h >= left + kBorderTolerance) {
            leftCol = x;
            break;
        }
    }
    int rightCol = w - 1;
    for (int x = w - 1; x >= 1; --x) {
        depthPixelToAngles(x, hgt / 2, mProjFovH, mProjFovV, &h, nullptr);
        if (h <= right - kBorderTolerance) {
            rightCol = x;
            break;
        }
    }
    int bottomRow = hgt - 1;
    for (int y = hgt - 1; y >= 1; --y) {
        depthPixelToAngles(w / 2, y, mProjFovH, mProjFovV, nullptr, &v);
        if (v >= bottom + kBorderTolerance) {
            bottomRow = y;
            break;
        }
    }
    if (leftTop)
        *leftTop = QPoint(leftCol, topRow);
    if (rightBottom)
        *rightBottom = QPoint(rightCol, bottomRow);
}

// Geometric mean of the horizontal and vertical spacing of neighbouring surface points, scaled
// from metres to millimetres: 0.002 and 0.0045 give 3. The spacing is a distance in space, so a
// depth step between neighbours enlarges it.
float ProjectorModel::calcPixelSize(int x, int y, const float *depthMap) const
{
    const int w = globalSettings.depthMapWidth;
    const int hgt = globalSettings.depthMapHeight;
    const QVector3D p = pixelSurfacePoint(depthMap, x, y, 0.0f);

    auto spacing = [&](int dx, int dy, bool hasBefore, bool hasAfter) {
        float sum = 0.0f;
        int count = 0;
        // On the map's edge only the inner neighbour counts; one outside would read as the far
        // plane and spoil the mean.
        if (hasBefore) {
            sum += p.distanceToPoint(pixelSurfacePoint(depthMap, x - dx, y - dy, 0.0f));
            ++count;
        }
        if (hasAfter) {
            sum += p.distanceToPoint(pixelSurfacePoint(depthMap, x + dx, y + dy, 0.0f));
            ++count;
        }
        return count ? sum / count : 0.0f;
    };
    const float sx = spacing(1, 0, x > 0, x < w - 1);
    const float sy = spacing(0, 1, y > 0, y < hgt - 1);
    return std::sqrt(sx * sy) * 1000.0f;
}

// The point is written even when the result is false or there is no screen.
bool ProjectorModel::isPixelOnScreen(int x, int y, const float *depthMap, const ScreenShapeModel *screen,
                                     QVector3D *point) const
{
    const QVector3D p = pixelSurfacePoint(depthMap, x, y, 0.0f);
    if (point)
        *point = p;
    return screen && screen->isPointOnSurface(p);
}

// Tries the listed pixels first, then a grid inside the rectangle they span, which catches a
// screen lying wholly between them.
bool ProjectorModel::anyPixelOnScreen(const float *depthMap, const ScreenShapeModel *screen,
                                      const QList<QPoint> &pixels) const
{
    if (!screen)
        return false;
    auto hits = [&](int x, int y) {
        return screen->isPointOnSurface(pixelSurfacePoint(depthMap, x, y, kLineOffset));
    };
    for (const QPoint &pixel : pixels) {
        if (hits(pixel.x(), pixel.y()))
            return true;
    }
    if (pixels.size() < 3)
        return false;
    // Entries 0 and 2 must be the top left and bottom right corners; in another order the grid
    // loops do not run. From x = 100 to 420 the step is 20, testing columns 120 to 400.
    const QPoint p0 = pixels.at(0);
    const QPoint p2 = pixels.at(2);
    // a rectangle under 16 pixels still gets a grid, one pixel apart
    const int dx = std::max(1, (p2.x() - p0.x()) / 16);
    const int dy = std::max(1, (p2.y() - p0.y()) / 16);
    for (int y = p0.y() + dy; y < p2.y(); y += dy) {
        for (int x = p0.x() + dx; x < p2.x(); x += dx) {
            if (hits(x, y))
                return true;
        }
    }
    return false;
}

// Tests against an upright box, borders included: the ends of the top list limit x, those of the
// right list limit y. This relies on the lists running left to right and top to bottom. A list
// with fewer than two pixels sets no limit.
bool ProjectorModel::isPixelInPjnBorder(int x, int y) const
{
    if (mProjTopPixels.size() > 1 && (x < mProjTopPixels.first().x() || x > mProjTopPixels.last().x()))
        return false;
    if (mProjRightPixels.size() > 1 && (y < mProjRightPixels.first().y() || y > mProjRightPixels.last().y()))
        return false;
    return true;
}
