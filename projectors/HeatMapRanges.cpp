/*
 * Samples screens at surface points and works out the lowest and highest brightness, depth and
 * pixel size that projected light gives on them. begin() spreads points over the screens and
 * groups them in chunks, addProjector() tests the points against one projector's depth map and
 * stores what it contributes, and finish() combines the stored lights into figures per screen.
 * heatMapRange() then reduces those figures to one range for an analysis mode. Stored lights refer
 * to points by index, so begin() must come first, and another begin() discards them. Since a later
 * projector overrides the depth and size of an earlier one, the projector order affects the
 * result; keepProjectors() sets it.
 */
#include "HeatMapRanges.h"

#include "ProjectorModel.h"
#include "core/GlobalSettings.h"
#include "shapes/ScreenShapeModel.h"
#include "shapes/ScreenSurface.h"

#include <QMatrix4x4>
#include <QVector4D>
#include <qopengl.h>

#include <algorithm>
#include <cmath>

namespace {

float longestEdge(const SurfaceTriangle &t)
{
    return std::max({(t.v[0].position - t.v[1].position).length(), (t.v[1].position - t.v[2].position).length(),
                     (t.v[2].position - t.v[0].position).length()});
}

// Subdivisions of each edge for points at most `spacing` apart.
int subdivisions(const SurfaceTriangle &t, float spacing)
{
    // An edge of 1.0 at a spacing of 0.3 gives ceil(3.33) = 4 steps. The lower limit of 1 covers a
    // triangle without extent, whose 0 steps would otherwise end up as a divisor in begin(); an
    // infinite or NaN result also becomes 1.
    const float steps = std::ceil(longestEdge(t) / spacing);
    return std::isfinite(steps) ? std::clamp(int(steps), 1, 4096) : 1;
}

// The scene shader's window depth to distance.
float shaderDepth(float z, float n, float f)
{
    // Undoes the perspective depth mapping: z = 0 gives u = -1 and the distance n, z = 1 gives u =
    // 1 and the distance f. The values between are not linear: with n = 1 and f = 100, z = 0.5 is
    // only 200 / 101, about 1.98. The result is measured along the projector's axis, not along the
    // ray.
    const float u = 2.0f * z - 1.0f;
    return 2.0f * n * f / (f + n - u * (f - n));
}

// Spacing of two neighbours of a map texel; where one of them lies on
// another surface (a jump in the map), the other one alone.
float neighbourSpacing(float a, float b)
{
    // Spacings of 2 and 3 are averaged to 2.5; with 2 and 50 the larger is more than twice the
    // smaller, so 2 is taken alone.
    return a > 2.0f * b || b > 2.0f * a ? std::min(a, b) : (a + b) / 2.0f;
}

// Qt 5 keeps these out of line; the inner loops want them inline.
inline float sampleDot(const QVector3D &a, const QVector3D &b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

inline float sampleDistance(const QVector3D &a, const QVector3D &b)
{
    const QVector3D d = a - b;
    return std::sqrt(sampleDot(d, d));
}

// Sub-triangles per chunk side: a chunk spans about 8 sample spacings.
constexpr int kChunkCells = 8;

} // namespace

void HeatMapSampler::begin(const QList<ScreenShapeModel *> &screens, bool sizes)
{
    // Points, chunks, screens and lights refer to each other by index, so they are emptied
    // together. The choice in sizes holds until the next begin(), because addProjector() and
    // finish() both depend on it.
    mPoints.clear();
    mChunks.clear();
    mScreens.clear();
    mLights.clear();
    mSizes = sizes;
    // Makes a chunk of the points appended since first, which therefore have to be contiguous in
    // mPoints. Its sphere is centred on their bounding box and has half the box's diagonal as
    // radius, so it encloses every point and addProjector() can reject the chunk by one test.
    auto closeChunk = [this](int first) {
        const int count = int(mPoints.size()) - first;
        // Lets callers close a chunk without checking for points: 128 centres of a dense model
        // fill two chunks of 64, and the closing call after the loop finds none left.
        if (count <= 0)
            return;
        QVector3D lo = mPoints[size_t(first)].position;
        QVector3D hi = lo;
        for (size_t k = size_t(first); k < mPoints.size(); ++k) {
            const QVector3D &p = mPoints[k].position;
            lo = QVector3D(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()), std::min(lo.z(), p.z()));
            hi = QVector3D(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()), std::max(hi.z(), p.z()));
        }
        Chunk chunk;
        chunk.first = first;
        chunk.count = count;
        chunk.centre = (lo + hi) / 2.0f;
        chunk.radius = (hi - lo).length() / 2.0f;
        mChunks.push_back(chunk);
    };
    for (const ScreenShapeModel *screen : screens) {
        if (!screen)
            continue;
        // The position in mScreens, not in screens: null entries are skipped, so the two can
        // differ. finish() uses it to find the statistics a point belongs to.
        const int index = mScreens.size();
        ScreenHeatStats stats;
        stats.screen = screen;
        stats.brightnessShown = screen->mShapeType != ShapeCustom3D;
        mScreens.append(stats);

        const std::vector<SurfaceTriangle> triangles = screenTriangles(screen);
        auto addPoint = [&](const QVector3D &position, const QVector3D &normal) {
            Point p;
            p.position = position;
            p.normal = normal;
            p.screen = index;
            p.rear = screen->mRearProjection;
            mPoints.push_back(p);
        };
        // The stride is rounded up so that the count stays within the budget. With a budget of
        // 1000, 2500 triangles give a stride of 3499 / 1000 = 3, and 834 triangles are sampled.
        if (triangles.size() > size_t(kPointBudget)) {
            // a dense model: its triangles' centres, as many as the budget takes
            const size_t stride = (triangles.size() + kPointBudget - 1) / kPointBudget;
            int first = int(mPoints.size());
            for (size_t k = 0; k < triangles.size(); k += stride) {
                const SurfaceTriangle &t = triangles[k];
                // The summed normal is not brought to unit length, nor is the interpolated one
                // further down: addProjector() uses only the sign of its dot product.
                addPoint((t.v[0].position + t.v[1].position + t.v[2].position) / 3.0f,
                         t.v[0].normal + t.v[1].normal + t.v[2].normal);
                if (int(mPoints.size()) - first >= kChunkCells * kChunkCells) {
                    closeChunk(first);
                    first = int(mPoints.size());
                }
            }
            closeChunk(first);
            continue;
        }
        // The spacing widens until the screen's points fit the budget: n
        // subdivisions give n squared sub-triangles, one point each.
        float spacing = kSpacing;
        // The point count falls roughly with the square of the spacing, hence the root: four times
        // the budget widens the spacing by 2 * 1.05 = 2.1. The extra 5 percent makes up for the
        // rounding up in subdivisions(). Each triangle keeps at least one point, which can fit
        // because there are no more triangles than the budget here. After eight rounds the spacing
        // is used as it stands.
        for (int attempt = 0; attempt < 8; ++attempt) {
            double count = 0.0;
            for (const SurfaceTriangle &t : triangles) {
                const double n = subdivisions(t, spacing);
                count += n * n;
            }
            if (count <= kPointBudget)
                break;
            spacing *= float(std::sqrt(count / kPointBudget)) * 1.05f;
        }
        for (const SurfaceTriangle &t : triangles) {
            const int n = subdivisions(t, spacing);
            auto addAt = [&](float i, float j) {
                // a, b and c are barycentric weights that add up to 1, so i + j has to stay below
                // n for the point to lie inside the triangle.
                const float a = i / float(n);
                const float b = j / float(n);
                const float c = 1.0f - a - b;
                addPoint(t.v[0].position * a + t.v[1].position * b + t.v[2].position * c,
                         t.v[0].normal * a + t.v[1].normal * b + t.v[2].normal * c);
            };
            // The centres of the sub-triangles, never on an edge: a point on
            // the surface's rim would read the map past it.
            for (int bi = 0; bi < n; bi += kChunkCells) {
                // The blocks cover only the half of the n by n grid where i + j < n; the limits on
                // bj and j shrink with the row to keep to it. Each block becomes one chunk, which
                // keeps neighbouring points together and the spheres small.
                for (int bj = 0; bj < n - bi; bj += kChunkCells) {
                    const int first = int(mPoints.size());
                    for (int i = bi; i < std::min(bi + kChunkCells, n); ++i) {
                        for (int j = bj; j < std::min(bj + kChunkCells, n - i); ++j) {
                            // A grid cell holds an upright sub-triangle with its centre at one
                            // third, and an inverted one with its centre at two thirds. Cells on
                            // the diagonal, where i + j = n - 1, have only the upright one. For n
                            // = 3 that is 6 + 3 = 9 points, the n squared counted above.
                            addAt(float(i) + 1.0f / 3.0f, float(j) + 1.0f / 3.0f);
                            if (i + j <= n - 2)
                                addAt(float(i) + 2.0f / 3.0f, float(j) + 2.0f / 3.0f);
                        }
                    }
                    closeChunk(first);
                }
            }
        }
    }
}

// Stores what prj lights, with depthMap holding depthMapWidth times depthMapHeight values, bottom
// row first. The map is read only during the call, but the prj pointer is kept as the key of its
// light.
void HeatMapSampler::addProjector(const ProjectorModel *prj, const float *depthMap)
{
    if (!prj || !depthMap || mPoints.empty())
        return;
    // A projector added again has its light replaced in the same place, so its turn in finish()
    // does not change.
    auto kept = std::find_if(mLights.begin(), mLights.end(),
                             [prj](const ProjectorLight &l) { return l.projector == prj; });
    if (kept == mLights.end()) {
        mLights.push_back(ProjectorLight{prj, {}, {}});
        kept = mLights.end() - 1;
    }
    ProjectorLight &light = *kept;
    light.points.clear();
    light.sizes.clear();
    const int mapW = globalSettings.depthMapWidth;
    const int mapH = globalSettings.depthMapHeight;
    const float sw = float(mapW);
    const float sh = float(mapH);
    const float zNear = globalSettings.nearPlane;
    const float zFar = globalSettings.farPlane;
    // Nearest texel; outside the map the border, depth 0 (the near plane).
    auto windowDepth = [&](float s, float t) {
        const float x = std::floor(s * sw);
        const float y = std::floor(t * sh);
        // Written as a negation so that NaN coordinates fail too, before the conversion to size_t.
        // The near-plane depth returned here makes a point further away count as covered.
        if (!(x >= 0.0f && x < sw && y >= 0.0f && y < sh))
            return 0.0f;
        return depthMap[size_t(y) * size_t(mapW) + size_t(x)];
    };

    const QVector3D lens = prj->getLensPosition();
    QVector3D dir, right, up;
    prj->getLightFrame(&dir, &right, &up);
    // Signed tangents of the image's upper, lower, left and right limits. They need not be
    // symmetric, while halfH and halfV describe the depth map's view, which is centred on the
    // axis.
    const float tU = std::tan(prj->mProjFovs[0]);
    const float tL = std::tan(prj->mProjFovs[1]);
    const float tLe = std::tan(prj->mProjFovs[2]);
    const float tR = std::tan(prj->mProjFovs[3]);
    const float halfH = std::tan(prj->mProjFovH / 2.0f);
    const float halfV = std::tan(prj->mProjFovV / 2.0f);
    const float hw = float(prj->mResolutionW);
    const float vw = float(prj->mResolutionH);
    const bool keystone = prj->mKeystoneActive;
    const QMatrix4x4 &inverseWarp = prj->mInvHomography;
    // column-major, as QMatrix4x4 keeps it
    const float *m = prj->mProjectorSpaceMatrix.constData();
    // the luminance readouts' illuminance, falling with the squared distance
    const float luxAtOneMetre = prj->calcIlluminanceAtDistance(1.0f);
    const int pattern = prj->mTestPatternType;
    // The image pyramid's sides, normals inwards; the warp of a keystone may
    // light any part of it, so its chunks are all visited.
    const QVector3D sides[4] = {(right - tLe * dir).normalized(), (tR * dir - right).normalized(),
                                (up - tL * dir).normalized(), (tU * dir - up).normalized()};

    // The point a texel of the map sees, in the projector's frame: column
    // ix, row iy from the bottom, its ray's tangents given.
    auto texelPoint = [&](int ix, int iy, float tanH, float tanV) {
        float z = 0.0f;
        if (ix >= 0 && ix < mapW && iy >= 0 && iy < mapH)
            z = depthMap[size_t(iy) * size_t(mapW) + size_t(ix)];
        // The tangents are multiplied by the distance along the axis, which is what shaderDepth()
        // returns.
        const float d = shaderDepth(z, zNear, zFar);
        return QVector3D(d * tanH, d * tanV, d);
    };
    // tangent steps of one texel
    const float stepH = 2.0f * halfH / sw;
    const float stepV = 2.0f * halfV / sh;

    for (const Chunk &chunk : mChunks) {
        if (!keystone) {
            // The side planes pass through the lens and their normals have unit length, so the dot
            // product is the signed distance of the chunk's centre from a plane. With a radius of
            // 0.5, a chunk at -0.6 lies wholly outside and is skipped, one at -0.4 may still reach
            // in.
            const QVector3D c = chunk.centre - lens;
            if (std::any_of(std::begin(sides), std::end(sides),
                            [&](const QVector3D &n) { return sampleDot(c, n) < -chunk.radius; }))
                continue;
        }
        for (int k = chunk.first; k < chunk.first + chunk.count; ++k) {
            const Point &p = mPoints[size_t(k)];
            const QVector3D v = p.position - lens;
            // A positive product means the light arrives from behind the surface. Only
            // rear-projection screens accept that, and they accept light from the front as well.
            if (!p.rear && sampleDot(v, p.normal) > 0.0f)
                continue;
            const float along = sampleDot(v, dir);
            // Drops points level with or behind the lens, before the division by along.
            if (!(along > 0.0f))
                continue;
            const float perAlong = 1.0f / along;
            float tanH = sampleDot(v, right) * perAlong;
            float tanV = sampleDot(v, up) * perAlong;
            if (keystone) {
                // Converts the direction to image pixels, with row 0 at the top (tanV = tU),
                // applies the inverse warp with its perspective division by z, and converts back.
                // The changed tangents serve the image limits and the pixel sizes below; the
                // lookup in the depth map still uses the point's own position.
                const float ix = (tanH - tLe) / (tR - tLe) * (hw - 1.0f);
                const float iy = (tU - tanV) / (tU - tL) * (vw - 1.0f);
                const QVector4D w = inverseWarp * QVector4D(ix, iy, 1.0f, 1.0f);
                tanV = tU - w.y() / w.z() / (vw - 1.0f) * (tU - tL);
                tanH = tLe + w.x() / w.z() / (hw - 1.0f) * (tR - tLe);
            }
            // The negated form also rejects the NaN that a warp with a zero z can give.
            if (!(tanV >= tL && tanV <= tU && tanH >= tLe && tanH <= tR))
                continue;
            const float px = p.position.x();
            const float py = p.position.y();
            const float pz = p.position.z();
            // The matrix product written out, with the perspective division. The factor 0.5 and
            // the added 0.5 turn the range -1 to 1 into the map's 0 to 1: a clip x equal to w
            // gives 1, one equal to -w gives 0.
            const float perW = 0.5f / (m[3] * px + m[7] * py + m[11] * pz + m[15]);
            const float qx = (m[0] * px + m[4] * py + m[8] * pz + m[12]) * perW + 0.5f;
            const float qy = (m[1] * px + m[5] * py + m[9] * pz + m[13]) * perW + 0.5f;
            const float qz = (m[2] * px + m[6] * py + m[10] * pz + m[14]) * perW + 0.5f;
            const float d = shaderDepth(windowDepth(qx, qy), zNear, zFar);
            const float own = shaderDepth(qz, zNear, zFar);
            // Something nearer to the lens covers the point. The tolerance of 0.01 keeps a surface
            // from shadowing itself through the map's limited resolution: at an own distance of
            // 5.00, a map distance of 4.995 passes and 4.98 does not.
            if (own - 0.01f > d)
                continue;
            // The map sees past the surface here (its rim): not a point of it.
            if (d > own + 0.05f)
                continue;

            const float tx = (tanH - tLe) / (tR - tLe);
            const float ty = (tanV - tL) / (tU - tL);
            const bool inImage = tx >= 0.0f && tx <= 1.0f && ty >= 0.0f && ty <= 1.0f;
            // a test pattern takes the place of the analysis
            if (pattern == 1 && inImage) {
                // Neither pattern entry adds to light.sizes, so that list runs parallel to the
                // Shown entries alone; finish() relies on this when it pairs them.
                light.points.push_back({k, Hidden, 0.0f, 0.0f});
                continue;
            }
            if (pattern == 2 && inImage) {
                light.points.push_back({k, LitOnly, 0.0f, 0.0f});
                continue;
            }
            // The map's distance is used, not the point's own; the two checks above keep them
            // close. With 900 lux at one metre, a distance of 3 gives 900 / 9 = 100.
            light.points.push_back({k, Shown, luxAtOneMetre / (d * d), d});
            if (!mSizes)
                continue;

            // map position (cx from the left, cy from the top) and its texel
            const float cx = sw / 2.0f * (tanH / halfH + 1.0f);
            const float cy = sh / 2.0f * (1.0f - tanV / halfV);
            const int ix = int(std::floor(cx));
            const int iy = int(std::floor(sh - cy));
            // Gives back the point's own tangents rather than those of the texel's centre. The
            // neighbours are then exactly one texel step away from this ray.
            const float th = (cx * (2.0f / sw) - 1.0f) * halfH;
            const float tv = (1.0f - cy * (2.0f / sh)) * halfV;
            const QVector3D q0 = texelPoint(ix, iy, th, tv);
            const bool noLeft = cx <= 0.0f;
            const bool noRight = cx >= sw - 1.0f;
            const bool noUp = cy <= 0.0f;
            const bool noDown = cy >= sh - 1.0f;
            float dL = noLeft ? 0.0f : sampleDistance(q0, texelPoint(ix - 1, iy, th - stepH, tv));
            float dR = noRight ? 0.0f : sampleDistance(q0, texelPoint(ix + 1, iy, th + stepH, tv));
            float dT = noUp ? 0.0f : sampleDistance(q0, texelPoint(ix, iy + 1, th, tv + stepV));
            float dB = noDown ? 0.0f : sampleDistance(q0, texelPoint(ix, iy - 1, th, tv - stepV));
            // At the map's border the missing neighbour takes the spacing of the opposite one.
            // Otherwise its 0 would pass for a jump in neighbourSpacing() and pull the result to
            // 0.
            if (noLeft)
                dL = dR;
            if (noRight)
                dR = dL;
            if (noUp)
                dT = dB;
            if (noDown)
                dB = dT;
            const float w = neighbourSpacing(dL, dR);
            const float h = neighbourSpacing(dT, dB);
            // The overall size is the side of a square with the same area, in millimetres: 2 by 8
            // gives 4. The order overall, horizontal, vertical is the one pixelSizeKind() indexes.
            light.sizes.push_back({std::sqrt(w * h) * 1000.0f, w * 1000.0f, h * 1000.0f});
        }
    }
}

// Puts the stored lights in the given order and drops those of projectors not listed. A listed
// projector without a stored light is passed over, so the caller can add it afterwards.
void HeatMapSampler::keepProjectors(const QList<const ProjectorModel *> &order)
{
    std::vector<ProjectorLight> kept;
    kept.reserve(size_t(order.size()));
    for (const ProjectorModel *prj : order) {
        const auto it = std::find_if(mLights.begin(), mLights.end(),
                                     [prj](const ProjectorLight &l) { return l.projector == prj; });
        if (it != mLights.end())
            kept.push_back(std::move(*it));
    }
    mLights.swap(kept);
}

// True once addProjector() has stored an entry for prj, even if none of the points was lit.
bool HeatMapSampler::hasProjector(const ProjectorModel *prj) const
{
    return std::any_of(mLights.cbegin(), mLights.cend(),
                       [prj](const ProjectorLight &l) { return l.projector == prj; });
}

QVector<ScreenHeatStats> HeatMapSampler::finish() const
{
    // Every projector's light in turn, as the shader adds it up.
    struct Sum {
        bool lit = false;
        bool shown = false;
        float lux = 0.0f;
        float depth = 0.0f;
        float size[3] = {0.0f, 0.0f, 0.0f};
    };
    std::vector<Sum> sums(mPoints.size());
    for (const ProjectorLight &light : mLights) {
        // Counts only the Shown entries, because light.sizes has no element for the others.
        size_t sized = 0;
        for (const PointLight &l : light.points) {
            Sum &p = sums[size_t(l.point)];
            p.lit = true;
            if (l.kind == Hidden) {
                // Withdraws the point from the depth and size figures until a later projector
                // shows it again. The lux already added stays and still counts for the brightness.
                p.shown = false;
            } else if (l.kind == Shown) {
                // Illuminance adds up over the projectors, while depth and size are those of the
                // last one that shows the point.
                p.lux += l.lux;
                p.depth = l.depth;
                p.shown = true;
                if (mSizes && sized < light.sizes.size()) {
                    const std::array<float, 3> &size = light.sizes[sized++];
                    std::copy(size.cbegin(), size.cend(), p.size);
                }
            }
        }
    }
    QVector<ScreenHeatStats> stats = mScreens;
    for (ScreenHeatStats &s : stats)
        s.sized = false;
    for (size_t k = 0; k < mPoints.size(); ++k) {
        const Sum &p = sums[k];
        ScreenHeatStats &s = stats[mPoints[k].screen];
        if (p.lit) {
            // The first lit point sets the maximum and later ones can only raise it. A point under
            // a test pattern alone counts as lit with 0 lux.
            s.maxLux = s.lit ? std::max(s.maxLux, p.lux) : p.lux;
            s.lit = true;
        }
        if (!p.shown)
            continue;
        // The first shown point sets both ends of each range, so that a starting value of the
        // statistics cannot pass for a measured minimum.
        if (!s.shown) {
            s.minDepth = s.maxDepth = p.depth;
            for (int j = 0; j < 3; ++j)
                s.minSize[j] = s.maxSize[j] = p.size[j];
            s.shown = true;
            s.sized = mSizes;
            continue;
        }
        s.minDepth = std::min(s.minDepth, p.depth);
        s.maxDepth = std::max(s.maxDepth, p.depth);
        for (int j = 0; j < 3; ++j) {
            s.minSize[j] = std::min(s.minSize[j], p.size[j]);
            s.maxSize[j] = std::max(s.maxSize[j], p.size[j]);
        }
    }
    return stats;
}

// Index into the size arrays for the three pixel-size modes, or -1 for a mode that is not about
// size.
int pixelSizeKind(int mode)
{
    switch (mode) {
    case ANALYZE_PIXEL_SIZE:
        return 0;
    case ANALYZE_PIXEL_SIZE_H:
        return 1;
    case ANALYZE_PIXEL_SIZE_V:
        return 2;
    default:
        return -1;
    }
}

// Merges the figures of the analysed screens for one mode. The range stays invalid when no screen
// has anything to offer, for instance in a pixel-size mode after a begin() without sizes.
HeatMapRange heatMapRange(const QVector<ScreenHeatStats> &stats, const QList<ScreenShapeModel *> &analysed,
                          int mode)
{
    HeatMapRange range;
    auto extend = [&range](float low, float high) {
        range.minimum = range.valid ? std::min(range.minimum, low) : low;
        range.maximum = range.valid ? std::max(range.maximum, high) : high;
        range.valid = true;
    };
    const int size = pixelSizeKind(mode);
    for (const ScreenHeatStats &s : stats) {
        // Screens are matched by address, and the gain below is read through the pointer in
        // analysed; the one stored in the statistics is only compared.
        const auto it = std::find(analysed.cbegin(), analysed.cend(), s.screen);
        if (it == analysed.cend())
            continue;
        if (mode == ANALYZE_BRIGHTNESS) {
            // black is no projected light
            if (s.brightnessShown && s.lit)
                extend(0.0f, ProjectorModel::luminanceOf(s.maxLux, (*it)->mScreenGain));
        } else if (mode == ANALYZE_PIXEL_DEPTH) {
            if (s.shown)
                extend(s.minDepth, s.maxDepth);
        } else if (size >= 0 && s.sized) {
            extend(s.minSize[size], s.maxSize[size]);
        }
    }
    return widenedRange(range);
}

// Opens up a nearly flat range so that its ends differ; an invalid range is returned as it came.
HeatMapRange widenedRange(HeatMapRange range)
{
    if (!range.valid)
        return range;
    const float value = (range.minimum + range.maximum) / 2.0f;
    const float reach = std::abs(value);
    // 2.000 to 2.008 spans 0.008, below 0.005 * 2.004 = 0.01002, and becomes about 1.904 to 2.104.
    // A range of 0 to 0 has no reach and stays 0 to 0.
    if (range.maximum - range.minimum <= 0.005f * reach) {
        range.minimum = value - 0.05f * reach;
        range.maximum = value + 0.05f * reach;
    }
    return range;
}
