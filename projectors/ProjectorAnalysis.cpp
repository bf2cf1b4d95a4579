// Analysis of a projector's depth map: the projected image's border, corners,
// edge middles and centre distance, grid nodes, the dome shrink ratio, the
// nearest and farthest hit and the probe point.

#include "ProjectorModel.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kAnalysisBorderTolerance = 0.00017453292519943296f;
// Negative, so an outline point is placed slightly nearer than the surface depth it was read from.
// The shrink outline uses twice this offset and so lies in front of the border lines.
constexpr float kAnalysisLineOffset = -0.01f;
constexpr float kShrinkOffset = -0.02f;
constexpr float kRadToDeg = 57.29578f;

GLVertex makeAnalysisVertex(const QVector3D &p, float r, float g, float b)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(r, g, b);
    return v;
}

// One border line: keeps only the ends of runs of pixels at one depth.
class BorderLine
{
public:
    explicit BorderLine(const ProjectorModel &prj) : mPrj(prj) {}

    // Visit the next pixel in scan order; prev is the pixel before it in that order.
    void visit(const QPoint &pixel, const QPoint &prev, bool inside, float L)
    {
        // Pixels outside the image or at the far plane, where nothing was hit, leave the state of
        // the line untouched.
        if (!inside || L == globalSettings.farPlane)
            return;
        if (pixels.isEmpty()) {
            add(pixel, L);
            mPrevDepth = L;
            return;
        }
        // Inside a run only the latest pixel is remembered. Columns 10 to 14 with depths 5, 5, 5,
        // 6, 6 keep 10, then 12 and 13 at the change, and 14 from finish().
        if (L == mPrevDepth) {
            mHasPending = true;
            mPending = pixel;
            return;
        }
        // A run of one pixel was already added when it began, so this test keeps it from being
        // added twice.
        if (mLastAdded != prev)
            add(prev, mPrevDepth);
        add(pixel, L);
        mHasPending = false;
        mPrevDepth = L;
    }

    // No depth change closes the last run, so its end is added here. Call this once after the scan
    // and before reading vertices or pixels.
    void finish()
    {
        if (mHasPending)
            add(mPending, mPrevDepth);
        mHasPending = false;
    }

    // Both lists grow together in add(), so index i names the same border point in each; the
    // shrink outline relies on this.
    QVector<GLVertex> vertices;
    QVector<QPoint> pixels;

private:
    void add(const QPoint &pixel, float L)
    {
        // The offset moves the drawn point only. The range test below uses the measured depth, and
        // a point outside the throw range turns red.
        const QVector3D p = mPrj.depthPixelToWorld(pixel.x(), pixel.y(), L + kAnalysisLineOffset);
        // the lens's throw range decides the colour
        if (float(mPrj.mDistanceMin) <= L && L <= float(mPrj.mDistanceMax)) {
            const QColor &c = mPrj.mProjBorderColor;
            vertices.append(makeAnalysisVertex(p, float(c.redF()), float(c.greenF()), float(c.blueF())));
        } else {
            vertices.append(makeAnalysisVertex(p, 1.0f, 0.0f, 0.0f));
        }
        pixels.append(pixel);
        mLastAdded = pixel;
    }

    const ProjectorModel &mPrj;
    QPoint mLastAdded{-1, -1};
    float mPrevDepth = 0.0f;
    bool mHasPending = false;
    QPoint mPending;
};
} // namespace

void ProjectorModel::clearScreenOutlines()
{
    while (!mScreenOutlineSegments.isEmpty())
        mScreenOutlineSegments.removeLast();
    while (!mScreenOutlinePixelSegments.isEmpty())
        mScreenOutlinePixelSegments.removeLast();
    mScreenOutlineCount = 0;
}

// Finds the image rectangle in the depth map, traces its four sides, and takes the corners, edge
// middles, grid nodes and centre distance from them. For a dome screen it then works out how much
// of the image lies within the covered longitudes and latitudes and traces that smaller outline.
// An inactive projector or a null map clears the screen outlines and border vertices and leaves
// the other results as they were.
void ProjectorModel::analyzeDepthMap(const float *depthMap)
{
    clearScreenOutlines();
    if (!isActive() || !depthMap) {
        mProjBorderVertices.clear();
        return;
    }
    const int w = globalSettings.depthMapWidth;
    const int hgt = globalSettings.depthMapHeight;
    const float top = mProjFovs[0], bottom = mProjFovs[1], left = mProjFovs[2], right = mProjFovs[3];
    auto angles = [this](int x, int y) {
        float h = 0.0f, v = 0.0f;
        depthPixelToAngles(x, y, mProjFovH, mProjFovV, &h, &v);
        return QPointF(h, v);
    };
    // The top and bottom lines test the horizontal angle only, as their row is already a border
    // row. The side lines run over the full column height and need insideWindow to stop them at
    // the top and bottom.
    auto insideH = [&](int x, int y) {
        const float h = float(angles(x, y).x());
        return left <= h && h <= right;
    };
    auto insideWindow = [&](int x, int y) {
        const QPointF a = angles(x, y);
        const float h = float(a.x()), v = float(a.y());
        return left <= h && h <= right && bottom <= v && v <= top;
    };
    auto L = [&](int x, int y) { return linearDepthAt(depthMap, x, y); };
    auto worldAt = [&](int x, int y) { return depthPixelToWorld(x, y, L(x, y)); };
    // the middle of the run of columns inside the image on row y
    auto rowMiddle = [&](int y) {
        // A run from column 100 to 299 gives int(199.5) = 199. A run that reaches the map's edge
        // ends at w - 1, and when no column is inside, first stays -1 and the result falls near
        // the middle of the map.
        int first = -1, last = w - 1;
        for (int x = 0; x < w; ++x) {
            if (first < 0) {
                if (insideH(x, y))
                    first = x;
            } else if (!insideH(x, y)) {
                last = x - 1;
                break;
            }
        }
        return int((last + first) * 0.5);
    };

    QPoint leftTop, rightBottom;
    scanPjnBorderPixels(&leftTop, &rightBottom);
    const int rowK = leftTop.y();
    const int colL = leftTop.x();
    const int colR = rightBottom.x();
    const int rowB = rightBottom.y();

    // The sides' middles are taken on the image's middle row, which lies off
    // the lens axis (row H/2) when the lens casts its image off its axis:
    // that row may meet the floor rather than the screen. The rows are even
    // in tan(v), so the middle row is that of the mean tangent; a centred
    // lens gives row H/2 exactly.
    const double tanHalfV = std::tan(double(mProjFovV) / 2.0);
    const double tanMid = (std::tan(double(top)) + std::tan(double(bottom))) / 2.0;
    // Rows count downwards, so a raised image moves the row up: with 1000 rows, tanHalfV 0.5 and
    // tanMid 0.1 the shift is 0.1 / 0.5 * 500 = 100 and rowM is 400. A zero or non-finite tangent
    // keeps row H/2.
    int rowM = hgt / 2;
    if (tanHalfV > 0.0 && std::isfinite(tanMid))
        rowM = hgt / 2 - int(std::lround(tanMid / tanHalfV * (hgt / 2.0)));
    // std::clamp needs its lower bound first, hence the min and max of the two border rows.
    rowM = std::clamp(rowM, std::min(rowK, rowB), std::max(rowK, rowB));

    const int cTop = rowMiddle(rowK);
    // The indices run 0 top, 1 left, 2 right, 3 bottom, which is not the order in which the sides
    // are traced.
    mProjEdgeCenters[0] = worldAt(cTop, rowK);
    mProjTopCenter = mProjEdgeCenters[0];

    // The sides are traced clockwise: top rightwards, right downwards, bottom leftwards, left
    // upwards. Joined in that order they run once round the image, and the later code depends on
    // these directions to know which end of a list is which.
    BorderLine topLine(*this);
    for (int x = 0; x < w; ++x)
        topLine.visit(QPoint(x, rowK), QPoint(x - 1, rowK), insideH(x, rowK), L(x, rowK));
    topLine.finish();

    BorderLine rightLine(*this);
    for (int y = 0; y < hgt; ++y) {
        rightLine.visit(QPoint(colR, y), QPoint(colR, y - 1), insideWindow(colR, y), L(colR, y));
        if (y == rowM)
            mProjEdgeCenters[2] = worldAt(colR, y);
    }
    rightLine.finish();

    const int cBot = rowMiddle(rowB);
    mProjEdgeCenters[3] = worldAt(cBot, rowB);
    mProjBottomCenter = mProjEdgeCenters[3];
    BorderLine bottomLine(*this);
    for (int x = w - 1; x >= 0; --x)
        bottomLine.visit(QPoint(x, rowB), QPoint(x + 1, rowB), insideH(x, rowB), L(x, rowB));
    bottomLine.finish();

    BorderLine leftLine(*this);
    for (int y = hgt - 1; y >= 0; --y) {
        leftLine.visit(QPoint(colL, y), QPoint(colL, y + 1), insideWindow(colL, y), L(colL, y));
        if (y == rowM)
            mProjEdgeCenters[1] = worldAt(colL, y);
    }
    leftLine.finish();

    mProjBorderVertices = topLine.vertices + rightLine.vertices + bottomLine.vertices + leftLine.vertices;
    mProjBorderPixels = topLine.pixels + rightLine.pixels + bottomLine.pixels + leftLine.pixels;

    auto position = [](const GLVertex &v) { return QVector3D(v.position[0], v.position[1], v.position[2]); };
    QPoint tl, tr, br, bl;
    if (!topLine.vertices.isEmpty()) {
        mImageCorners[0] = position(topLine.vertices.first());
        mImageCorners[1] = position(topLine.vertices.last());
        tl = topLine.pixels.first();
        tr = topLine.pixels.last();
    } else {
        // A side without any hit leaves its two corners at the origin.
        mImageCorners[0] = mImageCorners[1] = QVector3D();
    }
    if (!bottomLine.vertices.isEmpty()) {
        // The bottom line runs from right to left, so its first vertex is the bottom right corner,
        // kept at index 3, and its last is the bottom left, at index 2.
        mImageCorners[3] = position(bottomLine.vertices.first());
        mImageCorners[2] = position(bottomLine.vertices.last());
        br = bottomLine.pixels.first();
        bl = bottomLine.pixels.last();
    } else {
        mImageCorners[2] = mImageCorners[3] = QVector3D();
    }

    if (mShowGridNode) {
        mGridNodePoints.clear();
        mGridNodeAngles.clear();
        // without a border there are no corners to place the nodes by
        if (!topLine.pixels.isEmpty() && !bottomLine.pixels.isEmpty()) {
            const QPoint tl2 = tl + QPoint(32, 32);
            const QPoint tr2 = tr + QPoint(-32, 32);
            const QPoint br2 = br + QPoint(-32, -32);
            const QPoint bl2 = bl + QPoint(32, -32);
            // The 13 nodes are listed from the top in rows of 3, 2, 3, 2 and 3. With corners (100,
            // 100) and (900, 500) the centre is (500, 300), the inset corner (132, 132), and the
            // node between them (316, 216).
            const QPoint cn = (tl + br) / 2.0;
            const QPoint nodes[13] = {tl2,
                                      (tl2 + tr2) / 2.0,
                                      tr2,
                                      (cn + tl2) / 2.0,
                                      (cn + tr2) / 2.0,
                                      (tl2 + bl2) / 2.0,
                                      cn,
                                      (tr2 + br2) / 2.0,
                                      (cn + bl2) / 2.0,
                                      (cn + br2) / 2.0,
                                      bl2,
                                      (bl2 + br2) / 2.0,
                                      br2};
            for (const QPoint &node : nodes) {
                // The inset can push a node past the map when the image is small and near an edge;
                // clamping keeps the depth lookup inside.
                const int x = std::clamp(node.x(), 0, w - 1);
                const int y = std::clamp(node.y(), 0, hgt - 1);
                mGridNodePoints.append(worldAt(x, y));
                mGridNodeAngles.append(angles(x, y));
            }
        }
    }

    const int cx = int((colR + colL) * 0.5);
    const int cy = int((rowB + rowK) * 0.5);
    // One depth sample at the centre of the border rectangle, not an average over the image.
    mProjDistance = L(cx, cy);
    mProjCenterPoint = depthPixelToWorld(cx, cy, mProjDistance);

    // Stored before the dome test below can return, because calcMinMaxPjnDistance needs these
    // lists for every kind of screen.
    mProjTopPixels = topLine.pixels;
    mProjRightPixels = rightLine.pixels;
    mProjBottomPixels = bottomLine.pixels;
    mProjLeftPixels = leftLine.pixels;

    const ScreenShapeModel *dome = mProjScreen;
    // When the ratio is switched off or the screen is no dome, the shrink results of an earlier
    // run stay as they are.
    if (!mShowShrinkRatio || !dome || !dome->owner
        || (dome->owner->type != ObjFulldome && dome->owner->type != ObjHalfdome
            && dome->owner->type != ObjPartialdome))
        return;

    auto pos = [&](const QVector<GLVertex> &list, int i) { return position(list.at(i)); };
    QVector3D ptH, ptI;
    // The left line starts at the bottom, so the first vertex on the dome is the lowest one on
    // that side. If none lies on it, ptH stays at the origin.
    for (int i = 0; i < leftLine.vertices.size(); ++i) {
        if (dome->isPointOnSurface(pos(leftLine.vertices, i))) {
            ptH = pos(leftLine.vertices, i);
            break;
        }
    }
    const float phiL = dome->calcAzimuthFromCenter(ptH);
    qCDebug(lcProjection).nospace() << "PtH = " << ptH << ", phiL = " << phiL * kRadToDeg;
    // The right line runs downwards, so it is searched from its end to find the lowest dome point
    // here too.
    for (int i = rightLine.vertices.size() - 1; i >= 0; --i) {
        if (dome->isPointOnSurface(pos(rightLine.vertices, i))) {
            ptI = pos(rightLine.vertices, i);
            break;
        }
    }
    const float phiR = dome->calcAzimuthFromCenter(ptI);
    qCDebug(lcProjection).nospace() << "PtI = " << ptI << ", phiR = " << phiR * kRadToDeg;

    const QVector<GLVertex> &topVerts = topLine.vertices;
    const QVector<QPoint> &topPixels = topLine.pixels;
    auto hOf = [&](const QPoint &p) { return float(angles(p.x(), p.y()).x()); };
    int j = 0;
    float elevRef = 0.0f;
    mLongitudeL = 0.0f;
    // Takes the first top vertex at or past the left limit, and the loop after it the last one not
    // past the right limit. Azimuths -0.8, -0.5, 0.5 and 0.8 with limits -0.6 and 0.6 give j = 1
    // and k = 2. The elevation at j becomes the upper limit of the covered area.
    for (int i = 0; i < topVerts.size(); ++i) {
        const float az = dome->calcAzimuthFromCenter(pos(topVerts, i));
        if (az >= phiL) {
            j = i;
            elevRef = dome->calcElevationFromCenter(pos(topVerts, i));
            mLongitudeL = az;
            break;
        }
    }
    int k = 0;
    mLongitudeR = dome->calcAzimuthFromCenter(QVector3D());
    for (int i = topVerts.size() - 1; i >= 0; --i) {
        const float az = dome->calcAzimuthFromCenter(pos(topVerts, i));
        if (az <= phiR) {
            k = i;
            mLongitudeR = az;
            break;
        }
    }
    const float hL = topPixels.isEmpty() ? 0.0f : hOf(topPixels.at(j));
    const float hR = topPixels.isEmpty() ? 0.0f : hOf(topPixels.at(k));
    const float hTL = topPixels.isEmpty() ? 0.0f : hOf(topPixels.first());
    const float hTR = topPixels.isEmpty() ? 0.0f : hOf(topPixels.last());
    const float vTop = float(angles(cTop, rowK).y());
    const float vBot = float(angles(cBot, rowB).y());
    mLatitudeB = dome->calcElevationFromCenter(mProjEdgeCenters[3]);

    // without a row at or below the reference elevation the image top counts as covered
    float vCov = vTop;
    mLatitudeT = 0.0f;
    // Walks down the column of the top edge's middle until the surface has dropped to the
    // reference elevation; that row's angle is the top of the covered part.
    for (int y = rowK; y <= rowB; ++y) {
        const QVector3D p = worldAt(cTop, y);
        const float elev = dome->calcElevationFromCenter(p);
        if (elev <= elevRef) {
            vCov = float(angles(cTop, y).y());
            mLatitudeT = elev;
            break;
        }
    }
    // A zero denominator or a non-finite quotient gives 0, so no infinity or NaN is stored.
    auto ratio = [](float a, float b) { return b > 0.0f && std::isfinite(a / b) ? a / b : 0.0f; };
    mShrinkRatioH = ratio(std::tan(std::fabs(hL)) + std::tan(std::fabs(hR)),
                          std::tan(std::fabs(hTL)) + std::tan(std::fabs(hTR)));
    // Tangents are compared since they grow evenly with image height, as angles do not. With
    // tangents of 0.2 for vCov and 0.4 for both vTop and vBot this is 0.6 / 0.8 = 0.75.
    mShrinkRatioV = ratio(std::tan(std::fabs(vCov)) + std::tan(std::fabs(vBot)),
                          std::tan(std::fabs(vBot)) + std::tan(std::fabs(vTop)));

    mShrinkRatioVertices.clear();
    mShrinkRatioPixels.clear();
    auto addScanned = [&](int x, int y) {
        mShrinkRatioVertices.append(makeAnalysisVertex(depthPixelToWorld(x, y, L(x, y) + kShrinkOffset), 1.0f, 0.0f, 0.0f));
        mShrinkRatioPixels.append(QPoint(x, y));
    };
    auto addBorderVertex = [&](int i) {
        // Works on a copy, so the border line keeps its own colour.
        GLVertex v = topVerts.at(i);
        v.setColor(1.0f, 0.0f, 0.0f);
        mShrinkRatioVertices.append(v);
        mShrinkRatioPixels.append(topPixels.at(i));
    };
    // Needs at least one vertex in the list. The return on an empty top line and the call for
    // vertex j ensure that before the first use.
    auto lastElevation = [&]() {
        return dome->calcElevationFromCenter(position(mShrinkRatioVertices.last()));
    };
    if (topVerts.isEmpty())
        return;
    addBorderVertex(j);
    // Between the two end vertices each column is followed down to the reference elevation, which
    // gives the outline a top edge of roughly constant latitude. Nothing runs when k is not beyond
    // j + 1.
    for (int i = j + 1; i < k; ++i) {
        const QPoint p = topPixels.at(i);
        for (int y = p.y(); y < hgt; ++y) {
            if (dome->calcElevationFromCenter(worldAt(p.x(), y)) <= elevRef) {
                addScanned(p.x(), y);
                break;
            }
        }
    }
    addBorderVertex(k);
    // Goes down the right border, moving left on each row until the azimuth is within the right
    // limit. The check comes after the append, so the first point below the bottom latitude is
    // still part of the outline.
    for (const QPoint &p : rightLine.pixels) {
        for (int x = p.x(); x >= 0; --x) {
            if (dome->calcAzimuthFromCenter(worldAt(x, p.y())) <= mLongitudeR) {
                addScanned(x, p.y());
                break;
            }
        }
        if (lastElevation() < mLatitudeB)
            break;
    }
    // Continues from right to left, climbing from each bottom pixel to the first row at or above
    // the bottom latitude.
    for (const QPoint &p : bottomLine.pixels) {
        for (int y = p.y(); y >= 0; --y) {
            if (dome->calcElevationFromCenter(worldAt(p.x(), y)) >= mLatitudeB) {
                addScanned(p.x(), y);
                break;
            }
        }
    }
    for (const QPoint &p : leftLine.pixels) {
        for (int x = p.x(); x < w; ++x) {
            const QVector3D q = worldAt(x, p.y());
            if (dome->calcAzimuthFromCenter(q) >= mLongitudeL) {
                // Unlike the right side, points below the bottom latitude are dropped here, as the
                // bottom edge has already covered them. The climb ends once the last point is
                // above the reference elevation.
                if (dome->calcElevationFromCenter(q) >= mLatitudeB)
                    addScanned(x, p.y());
                break;
            }
        }
        if (lastElevation() > elevRef)
            break;
    }
}

// Call this after analyzeDepthMap, whose border pixel lists bound the search. A null map keeps the
// previous results.
void ProjectorModel::calcMinMaxPjnDistance(const float *depthMap)
{
    if (!depthMap)
        return;
    const int w = globalSettings.depthMapWidth;
    const int hgt = globalSettings.depthMapHeight;
    const float n = globalSettings.nearPlane;
    const float f = globalSettings.farPlane;
    // If no pixel lies strictly between the planes, these starting values are what gets stored,
    // with both points taken at pixel (0, 0).
    float minL = 99999.0f, maxL = 0.0f;
    QPoint minPixel(0, 0), maxPixel(0, 0);
    // The image border as pixel ranges (the same test as isPixelInPjnBorder).
    int x0 = 0, x1 = w - 1, y0 = 0, y1 = hgt - 1;
    // A side with fewer than two pixels sets no limit, so the search then spans the full map in
    // that direction.
    if (mProjTopPixels.size() > 1) {
        x0 = std::max(x0, mProjTopPixels.first().x());
        x1 = std::min(x1, mProjTopPixels.last().x());
    }
    if (mProjRightPixels.size() > 1) {
        y0 = std::max(y0, mProjRightPixels.first().y());
        y1 = std::min(y1, mProjRightPixels.last().y());
    }
    // The distance grows with the stored depth, so a pixel can only be a new
    // nearest when its depth is below the nearest's, and a new farthest when
    // above the farthest's: only those pixels need the distance itself.
    // The result is the one of testing every pixel, first hit kept on ties.
    float minDepth = std::numeric_limits<float>::infinity();
    float maxDepth = -std::numeric_limits<float>::infinity();
    for (int y = y0; y <= y1; ++y) {
        // The map is stored bottom row first: with 1000 rows, y = 0 reads stored row 999.
        const float *row = depthMap + size_t(hgt - 1 - y) * size_t(w);
        for (int x = x0; x <= x1; ++x) {
            const float d = row[x];
            // The infinite starting bounds let the first number through, and a NaN fails both
            // comparisons and is skipped.
            if (!(d < minDepth) && !(d > maxDepth))
                continue;
            const float L = linearDepth(d);
            // A pixel rejected here doesn't touch minDepth or maxDepth, so background at the far
            // plane can't hide real hits that come later.
            if (!(n < L && L < f))
                continue;
            if (L < minL) {
                minL = L;
                minPixel = QPoint(x, y);
                minDepth = d;
            }
            // Not an else branch, because the first accepted pixel is both the nearest and the
            // farthest so far.
            if (L > maxL) {
                maxL = L;
                maxPixel = QPoint(x, y);
                maxDepth = d;
            }
        }
    }
    mProjDistanceMinPoint = depthPixelToWorld(minPixel.x(), minPixel.y(), minL);
    mProjDistanceMin = minL;
    mProjDistanceMaxPoint = depthPixelToWorld(maxPixel.x(), maxPixel.y(), maxL);
    mProjDistanceMax = maxL;
    mPixelSizeAtMin = calcPixelSize(minPixel.x(), minPixel.y(), depthMap);
    mPixelSizeAtMax = calcPixelSize(maxPixel.x(), maxPixel.y(), depthMap);
}

// Evaluates the probe pixel if a projector with this index is in probeProjectors; otherwise, or
// with a null map, it returns false and changes nothing. The point argument may be null.
bool ProjectorModel::calcProbeLuminance(const float *depthMap, QVector3D *point)
{
    const auto it = std::find_if(probeProjectors.cbegin(), probeProjectors.cend(),
                                 [this](const ProjectorModel *p) { return p && p->mPrjIndex == mPrjIndex; });
    if (it == probeProjectors.cend() || !depthMap)
        return false;
    const int x = std::clamp(mProbePixel.x(), 0, globalSettings.depthMapWidth - 1);
    const int y = std::clamp(mProbePixel.y(), 0, globalSettings.depthMapHeight - 1);
    const float L = linearDepthAt(depthMap, x, y);
    mProbePoint = depthPixelToWorld(x, y, L + kAnalysisLineOffset);
    if (point)
        *point = mProbePoint;
    // Keeps the measured depth, whereas the probe point above was placed with the line offset.
    mProbeDistance = L;
    // Without a current screen there is no gain to apply, so the luminance step is skipped and the
    // call still returns true.
    if (const ScreenShapeModel *screen = modelRegistry.screens.currentModel())
        calcLuminanceAtDistance(L, screen->mScreenGain);
    return true;
}
