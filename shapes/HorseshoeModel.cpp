/*
 * Builds a horseshoe-shaped projection screen, a half circle or two rounded corners joined by a
 * flat front, with a straight leg at either end, and places projectors on it. In the screen's own
 * frame the front touches z = 0, the legs run towards +z and the foot is at y = 0. The two free
 * functions sample the plan into rows of points, and the create methods turn those rows into
 * surface, border and grid-line vertices. createScreen also leaves the unrolled width, the corner
 * centres, the section directions and the quads that the point queries and the layout read, so it
 * has to run before them. Layout works in ratios of unrolled width and height, which
 * layoutSurfacePoint turns back into points on the half circle.
 */
#include "HorseshoeModel.h"
#include "KeptPlace.h"
#include "ScreenSurface.h"

#include "core/LayoutMath.h"
#include "core/SpaceModel.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <qopengl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kHorseshoePi = 3.141592653589793;
constexpr float kHorseshoePiF = float(kHorseshoePi);
constexpr float kHorseshoeHalfPiF = float(kHorseshoePi / 2.0);
// How far the back face stands behind the front one, in metres, so that the two do not share a
// plane.
constexpr float kHorseshoeBackOffset = 0.02f;
// Grid lines are raised this far along the surface normal, towards the viewer, so that they do not
// fight the screen for depth.
constexpr float kHorseshoeGridLift = 0.005f;
// Spacing of grid-line samples along the plan. With a vertical line at each 4th sample the
// verticals stand 0.5 m apart, matching the horizontal step below.
constexpr float kGridGap = 0.125f;
constexpr float kGridLineStepY = 0.5f;
// Length of the snapshot saveFitToWall writes; its assertion ties the two together.
constexpr int kHorseshoeFitWallValues = 8;
// Largest arc sampling whose double-sided strip and border, 4 vertices per
// front sample, still fit 3000 vertices: 4 (N + 3) and 4 (2N + 6).
constexpr int kMaxHalfCircleSteps = HorseshoeModel::kMaxSurfaceVertices / 4 - 3;
// Two corners of N + 1 samples and two samples for each leg make 2N + 6 a row. With 3000 vertices
// N is (750 - 6) / 2 = 372, and 4 (744 + 6) is exactly 3000.
constexpr int kMaxCornerSteps = (HorseshoeModel::kMaxSurfaceVertices / 4 - 6) / 2;
// Grid-line samples per row beyond which the lines could never fit their buffer.
constexpr int kMaxGridSamples = HorseshoeModel::kMaxGridLineVertices / 2;

// One step of the walk along half the plan, taken at y = 0; the height is filled in when the rows
// are written out.
struct Sample {
    QVector3D point;
    QVector3D normal;
    float u;
};

// Steps for an arc, at least 24 and at most cap. Callers pass 8 times the arc length, so a step is
// about 0.125 m: a half circle of radius 4 gives x = 100.5 and 100 steps, one of radius 0.5 gives
// 12.6 and so 24.
int arcSteps(float x, int cap)
{
    const int n = x > 24.0f ? int(x) : 24;
    return qMin(n, cap);
}

// Keeps the three lists of a row the same length; later code reads them with one index.
void appendSample(HorseshoeGrid &grid, int row, const QVector3D &p, const QVector3D &n, float u, float v)
{
    grid.points[row].append(p);
    grid.normals[row].append(n);
    grid.tex[row].append(QVector2D(u, v));
}

// Missing normals fall back to +z. A null tex, as the borders and grid lines pass, leaves the
// texture coordinates of the record unset here.
void appendHorseshoeRecords(QVector<GLVertex> &out, const QVector<QVector3D> &points, const QVector<QVector3D> &normals,
                   const QVector<QVector2D> *tex, const QColor &color)
{
    for (int i = 0; i < points.size(); ++i) {
        GLVertex v;
        const QVector3D &p = points.at(i);
        v.setPosition(p.x(), p.y(), p.z());
        v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
        const QVector3D n = i < normals.size() ? normals.at(i) : QVector3D(0.0f, 0.0f, 1.0f);
        v.setNormal(n.x(), n.y(), n.z());
        if (tex && i < tex->size())
            v.setTexcoord(tex->at(i).x(), tex->at(i).y());
        out.append(v);
    }
}

// Bearing of a horizontal vector about the vertical, degrees in (-180, 180].
float bearing(const QVector3D &v)
{
    // The minus sign makes the left side (-x) positive: (-1, 0, 1) gives 45 and (1, 0, 1) gives
    // -45. Zero points out through the open side, and the front lies near 180 or -180.
    return float(-std::atan2(double(v.x()), double(v.z())) * 180.0 / kHorseshoePi);
}

// Both ends count, and a range with lo above hi contains nothing.
bool inClosed(float lo, float hi, float value)
{
    return lo <= value && value <= hi;
}
} // namespace

// ------------------------------------------------------------ grids

HorseshoeGrid makeHorseshoeSurfaceGrid(float r, float f, float h, float L, bool doubleSided)
{
    // Row 0 is the foot and row 1 the top. Each runs from the left leg's open end round the front
    // to the right leg's open end, and buildQuad and makeBorderVertices depend on that order.
    HorseshoeGrid grid;
    grid.points.resize(2);
    grid.normals.resize(2);
    grid.tex.resize(2);
    const float heights[2] = {0.0f, h};
    const float vs[2] = {0.0f, 1.0f};

    // A pure half circle about (0, r): its legs start where the arc ends, so one extra sample at
    // either end is enough and no flat start index is set.
    if (f == 0.0f) {
        const float x = 8.0f * kHorseshoePiF * r;
        const int n = arcSteps(x, kMaxHalfCircleSteps);
        const float step = kHorseshoePiF / float(n);
        // The unrolled width is both legs plus the arc. With r = 4 and L = 5 it is 10 + 12.566 =
        // 22.566, so the arc starts at u = 5 / 22.566 = 0.222 and its middle lies at u = 0.5.
        const float w = 2.0f * L + kHorseshoePiF * r;
        grid.unrolledWidth = w;
        for (int row = 0; row < 2; ++row) {
            const float y = heights[row];
            for (int j = 0; j <= n; ++j) {
                const float theta = -kHorseshoeHalfPiF + float(j) * step;
                // The open end of the left leg goes in before the first arc sample, and that of
                // the right leg after the last one, to keep the row in order along the screen.
                if (j == 0)
                    appendSample(grid, row, QVector3D(-r, y, r + L), QVector3D(1, 0, 0), 0.0f, vs[row]);
                const float s = std::sin(theta);
                const float c = std::cos(theta);
                appendSample(grid, row, QVector3D(r * s, y, r - r * c), QVector3D(-s, 0, c),
                             ((theta + kHorseshoeHalfPiF) * r + L) / w, vs[row]);
                if (j == n)
                    appendSample(grid, row, QVector3D(r, y, r + L), QVector3D(-1, 0, 0), 1.0f, vs[row]);
            }
        }
        grid.center = grid.leftCornerCenter = grid.rightCornerCenter = QVector3D(0.0f, h / 2.0f, r);
    } else {
        // The flat runs from x = -a to a, and r2 is the radius of the corners. With r = 4 and f =
        // 50 both are 2. At f = 100 r2 is 0 and the samples of a corner fall on one point, with
        // only their normals turning.
        const float a = (f / 100.0f) * r;
        const float r2 = qMax(0.0f, r - a);
        const float x = kHorseshoeHalfPiF * r2 * 8.0f;
        const int n = arcSteps(x, kMaxCornerSteps);
        const float step = kHorseshoeHalfPiF / float(n);
        // 2r - 2r2 is the flat's length 2a. For r = 4, f = 50 and L = 5 the width is 4 + 10 +
        // 6.283 = 20.283.
        const float w = (2.0f * r - 2.0f * r2) + 2.0f * L + kHorseshoePiF * r2;
        grid.unrolledWidth = w;
        for (int row = 0; row < 2; ++row) {
            const float y = heights[row];
            const float v = vs[row];
            appendSample(grid, row, QVector3D(-r, y, r2 + L), QVector3D(1, 0, 0), 0.0f, v);
            // The joint of leg and corner is stored twice, here and as the corner's first sample,
            // which gives a column of no width. The right side does the same, so the two ends of a
            // row mirror each other.
            appendSample(grid, row, QVector3D(-r, y, r2), QVector3D(1, 0, 0), L / w, v);
            for (int k = 0; k <= n; ++k) {
                // The last step takes the end angle itself instead of the summed one, so rounding
                // cannot leave a gap between the corner and the flat.
                const float theta = k == n ? kHorseshoeHalfPiF : kHorseshoePiF - float(k) * step;
                const float c = std::cos(theta);
                const float s = std::sin(theta);
                appendSample(grid, row, QVector3D(-a + r2 * c, y, r2 - r2 * s), QVector3D(-c, 0, s),
                             (L + r2 * std::fabs(theta - kHorseshoePiF)) / w, v);
            }
            // Index of the left corner's last sample. The next sample is the right corner's first,
            // so the flat front is the one column between them.
            grid.flatStartIndex = grid.points[row].size() - 1;
            for (int k = 0; k <= n; ++k) {
                const float theta = k == n ? 0.0f : kHorseshoeHalfPiF - float(k) * step;
                const float c = std::cos(theta);
                const float s = std::sin(theta);
                appendSample(grid, row, QVector3D(a + r2 * c, y, r2 - r2 * s), QVector3D(-c, 0, s),
                             (r2 * kHorseshoeHalfPiF + L + (2.0f * r - 2.0f * r2) + r2 * std::fabs(theta - kHorseshoeHalfPiF)) / w, v);
            }
            appendSample(grid, row, QVector3D(r, y, r2), QVector3D(-1, 0, 0),
                         (L + kHorseshoePiF * r2 + (2.0f * r - 2.0f * r2)) / w, v);
            appendSample(grid, row, QVector3D(r, y, r2 + L), QVector3D(-1, 0, 0), 1.0f, v);
        }
        grid.center = QVector3D(0.0f, h / 2.0f, r);
        grid.leftCornerCenter = QVector3D(-a, h / 2.0f, r2);
        grid.rightCornerCenter = QVector3D(a, h / 2.0f, r2);
    }

    // The back face continues each row in reverse, from the right end to the left, with normals
    // turned round. Mirroring u lets the picture read the right way from behind. The row is then
    // twice as long, which buildQuad has to allow for.
    if (doubleSided) {
        for (int row = 0; row < 2; ++row) {
            const int count = grid.points[row].size();
            for (int j = count - 1; j >= 0; --j) {
                // Copied by value, because appending to the same lists can move their storage.
                const QVector3D p = grid.points[row].at(j);
                const QVector3D nrm = grid.normals[row].at(j);
                const QVector2D t = grid.tex[row].at(j);
                appendSample(grid, row, p - kHorseshoeBackOffset * nrm, -nrm, 1.0f - t.x(), t.y());
            }
        }
    }
    return grid;
}

void makeHorseshoeGridLineGrid(float r, float f, float h, float L, PointGrid &points, PointGrid &normals)
{
    // Samples only the left half, from the middle of the front to the end of the left leg;
    // makeGridLineVertices mirrors it. The samples keep one spacing across the joints, so the
    // vertical lines stay evenly spread along the plan.
    points.clear();
    normals.clear();
    const float a = (f / 100.0f) * r;
    const float r2 = qMax(0.0f, r - a);
    // The sampling walks 0.125 m at a time: refuse plans far too long for
    // the buffer before walking them.
    const float halfLength = a + kHorseshoeHalfPiF * r2 + L;
    // Written as a negated comparison so that a length that is not a number is refused too. The
    // grids then stay empty, which createGridLines treats as too long.
    if (!(halfLength / kGridGap < float(kMaxGridSamples)))
        return;

    QVector<Sample> row;
    if (f == 0.0f) {
        float thetaE = 0.0f;
        for (int k = 0;; ++k) {
            const float theta = -float(k) * (kGridGap / r);
            if (theta < -kHorseshoeHalfPiF)
                break;
            thetaE = theta;
            const float s = std::sin(theta);
            const float c = std::cos(theta);
            row.append({QVector3D(r * s, 0, r - r * c), QVector3D(-s, 0, c), 0});
        }
        // What is left of the arc after its last sample is taken off the first step on the leg.
        // With r = 4 the 51st sample lies at 6.25 m of 6.283, so 0.033 is left and the leg starts
        // at z = 4 + 0.125 - 0.033 = 4.092.
        for (float z = r + kGridGap - (thetaE + kHorseshoeHalfPiF) * r; z < r + L; z += kGridGap)
            row.append({QVector3D(-r, 0, z), QVector3D(1, 0, 0), 0});
        // The end of the leg is always a sample, even when it lies nearer than one gap to the one
        // before.
        row.append({QVector3D(-r, 0, r + L), QVector3D(1, 0, 0), 0});
    } else if (f >= 100.0f || r2 <= 0.0f) {
        // No corner radius: the flat walks up to the sharp corner, leaving x = -r itself to the
        // leg's first sample.
        for (int k = 0;; ++k) {
            const float x = -float(k) * kGridGap;
            if (!(x > -r))
                break;
            row.append({QVector3D(x, 0, 0), QVector3D(0, 0, 1), 0});
        }
        // A vertical line every 4th sample: restart the count at the corner.
        while (!row.isEmpty() && row.size() % 4 != 0)
            row.append(row.last());
        for (float z = 0.0f; z < L; z += kGridGap)
            row.append({QVector3D(-r, 0, z), QVector3D(1, 0, 0), 0});
        row.append({QVector3D(-r, 0, L), QVector3D(1, 0, 0), 0});
    } else {
        const float x2 = -a;
        qCDebug(lcProjection).noquote() << QStringLiteral("r = %1, xgap = %2,x1 = %3, x2 = %4").arg(double(r)).arg(0.125).arg(0).arg(double(x2));
        float xLast = 0.0f;
        for (int k = 0;; ++k) {
            const float x = -float(k) * kGridGap;
            // The test on k keeps the sample in the middle of the front however short the flat is.
            if (k > 0 && !(x > x2))
                break;
            xLast = x;
            row.append({QVector3D(x, 0, 0), QVector3D(0, 0, 1), 0});
        }
        const float flatRemained = std::fabs(x2 - xLast);
        // The part of the gap not used up on the flat is carried into the corner as an angle. With
        // r = 4 and f = 40 the flat ends at 1.6 and its last sample at 1.5, so 0.025 is carried,
        // and over r2 = 2.4 that is -0.0104 radians.
        const float thetaS = -(kGridGap - flatRemained) / r2;
        qCDebug(lcProjection).noquote() << QStringLiteral("flatRemained = %1").arg(double(flatRemained));
        qCDebug(lcProjection).noquote() << QStringLiteral("radStart = %1, dlen = %2")
                                  .arg(double(thetaS) * 57.29578)
                                  .arg(double(kGridGap - flatRemained));
        float legStart;
        // The carried distance can be longer than the whole corner; the corner then gets no
        // sample.
        if (thetaS < -kHorseshoeHalfPiF) {
            legStart = r2 + kGridGap - kHorseshoeHalfPiF * r2;
        } else {
            float thetaE = thetaS;
            for (int k = 0;; ++k) {
                const float theta = thetaS - float(k) * (kGridGap / r2);
                if (theta < -kHorseshoeHalfPiF)
                    break;
                thetaE = theta;
                const float s = std::sin(theta);
                const float c = std::cos(theta);
                row.append({QVector3D(-a + r2 * s, 0, r2 - r2 * c), QVector3D(-s, 0, c), 0});
            }
            // As on the half circle, the unused rest of the corner shortens the first step on the
            // leg.
            legStart = r2 + kGridGap - (thetaE + kHorseshoeHalfPiF) * r2;
        }
        for (float z = legStart; z < r2 + L; z += kGridGap)
            row.append({QVector3D(-r, 0, z), QVector3D(1, 0, 0), 0});
        row.append({QVector3D(-r, 0, r2 + L), QVector3D(1, 0, 0), 0});
    }

    // Rows at y = 0 and y = h.
    for (float y : {0.0f, h}) {
        QVector<QVector3D> pts, nrm;
        for (const Sample &s : qAsConst(row)) {
            pts.append(QVector3D(s.point.x(), y, s.point.z()));
            nrm.append(s.normal);
        }
        points.append(pts);
        normals.append(nrm);
    }
}

// ------------------------------------------------------------ model

HorseshoeModel::HorseshoeModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    // The values set here have to be in place before updateModelMatrix at the end, which builds
    // the transform from them. No mesh is made yet.
    mShapeType = ShapeHorseshoe;
    position = QVector3D(0.0f, 0.0f, globalSettings.defaultHorseshoeZ);
    mRadius = 4.0f;
    mHeight = 3.0f;
    mLegLength = 5.0f;
    mFlatRatio = 0.0f;
    mSeeThrough = false;
    // Stored only: the screen is not moved.
    mStickToWall = WallFront;
    // Four zeros each, the length of sizeSnapshot.
    mSizeUndo.fill(0.0f, 4);
    mSizeRedo.fill(0.0f, 4);
    updateModelMatrix();
}

HorseshoeModel::~HorseshoeModel() = default;

// The mesh and query code reads the ratio through this, so a value out of range or not a number
// never reaches the geometry: 130 counts as 100, and NaN as a plain half circle.
float HorseshoeModel::flatRatio() const
{
    return std::isfinite(mFlatRatio) ? qBound(0.0f, mFlatRatio, 100.0f) : 0.0f;
}

float HorseshoeModel::legLength() const
{
    return std::isfinite(mLegLength) ? qMax(0.0f, mLegLength) : 0.0f;
}

// Radius and height have no usable fallback, so the create methods make nothing when this fails,
// unlike the flat ratio and the leg length, which are clamped.
bool HorseshoeModel::hasValidShape() const
{
    return std::isfinite(mRadius) && mRadius > 0.0f && std::isfinite(mHeight) && mHeight > 0.0f;
}

void HorseshoeModel::setScreenShape()
{
    createScreen();
    createBorder();
    if (mShowGridLines)
        createGridLines();
}

void HorseshoeModel::createScreen()
{
    mVertices.clear();
    // Both faces go into mVertices as one strip, so the separate back list stays empty.
    mBackVertices.clear();
    if (!hasValidShape()) {
        qCDebug(lcProjection) << "HorseshoeModel: no mesh for radius" << mRadius << ", height" << mHeight;
        // Without quads isPointOnSurface answers false, so no point is found on a screen that has
        // no mesh.
        mFace3DQuads.clear();
        return;
    }
    const float f = flatRatio();
    const HorseshoeGrid grid = makeHorseshoeSurfaceGrid(mRadius, f, mHeight, legLength(), !mSeeThrough);
    mUnrolledWidth = grid.unrolledWidth;
    mCenter = grid.center;
    mLeftCornerCenter = grid.leftCornerCenter;
    mRightCornerCenter = grid.rightCornerCenter;
    // Has to be set before makeScreenVertices, whose buildQuad picks out the flat front by it.
    if (f != 0.0f)
        mFlatStartIndex = grid.flatStartIndex;
    makeScreenVertices(grid);

    const QVector3D &c = mCenter;
    const float r = mRadius;
    const float l = legLength();
    // Directions from mCenter to the section borders: the start and end of the left leg, the same
    // for the right leg, then the left and right ends of the flat. With r = 4, f = 50 and L = 5
    // the left ones lie at bearings 116.6, 53.1 and 153.4.
    mSectionDirs[0] = QVector3D(-r, 0.0f, mLeftCornerCenter.z() - c.z());
    mSectionDirs[1] = QVector3D(-r, 0.0f, mLeftCornerCenter.z() - c.z() + l);
    mSectionDirs[2] = QVector3D(r, 0.0f, mRightCornerCenter.z() - c.z());
    mSectionDirs[3] = QVector3D(r, 0.0f, mRightCornerCenter.z() - c.z() + l);
    mSectionDirs[4] = QVector3D(mLeftCornerCenter.x() - c.x(), 0.0f, -c.z());
    mSectionDirs[5] = QVector3D(mRightCornerCenter.x() - c.x(), 0.0f, -c.z());
    qCDebug(lcProjection) << "HorseshoeModel: mVertices size =" << mVertices.size();
}

void HorseshoeModel::makeScreenVertices(const HorseshoeGrid &grid)
{
    QVector<QVector3D> pts, nrm;
    QVector<QVector2D> tex;
    const int columns = grid.points.at(0).size();
    buildGridStrip(2, columns, grid.points, pts, grid.normals, nrm, grid.tex, tex);
    buildQuad(grid.points);
    appendHorseshoeRecords(mVertices, pts, nrm, &tex, mScreenColor);
}

// The order of the quads is a contract with isPointOnSurface: the left leg first, the right leg
// second and, when there is a flat, the flat front last.
void HorseshoeModel::buildQuad(const PointGrid &grid)
{
    mFace3DQuads.clear();
    if (grid.size() < 2)
        return;
    int n = grid.at(0).size();
    for (const auto &row : grid)
        n = qMin(n, row.size());
    // A double-sided row holds the back face in its second half; only the front half makes quads.
    // This relies on createScreen having built the grid with the same mSeeThrough.
    if (!mSeeThrough)
        n /= 2;
    if (n < 4)
        return;
    auto quad = [&](int upper, int lower, int c) {
        return Quad3D(grid.at(upper).at(c), grid.at(upper).at(c + 1), grid.at(lower).at(c), grid.at(lower).at(c + 1));
    };
    const int top = grid.size() - 1;
    mFace3DQuads.append(quad(top, top - 1, 0));
    mFace3DQuads.append(quad(top, top - 1, n - 2));
    for (int upper = top; upper >= 1; --upper) {
        for (int c = 1; c <= n - 3; ++c)
            mFace3DQuads.append(quad(upper, upper - 1, c));
    }
    // The loop above has already added this column; it is added again so that last() finds it.
    if (flatRatio() > 0.0f && mFlatStartIndex >= 0 && mFlatStartIndex + 1 < n)
        mFace3DQuads.append(quad(top, top - 1, mFlatStartIndex));
    qCDebug(lcProjection) << "HorseshoeModel::buildQuad => mFace3DQuads size =" << mFace3DQuads.size();
}

void HorseshoeModel::makeBorderVertices(const HorseshoeGrid &grid, QVector<QVector3D> &points,
                                        QVector<QVector3D> &normals) const
{
    points.clear();
    normals.clear();
    // Emits separate line segments, two vertices each, as one closed loop: along the foot, up the
    // right end, back along the top and down the left end. That makes 4 vertices per column of the
    // grid.
    const int n = grid.points.at(0).size();
    auto add = [&](int row, int c) {
        points.append(grid.points.at(row).at(c));
        normals.append(grid.normals.at(row).at(c));
    };
    for (int c = 1; c < n; ++c) {
        add(0, c - 1);
        add(0, c);
    }
    add(0, n - 1);
    add(1, n - 1);
    for (int c = n - 1; c >= 1; --c) {
        add(1, c);
        add(1, c - 1);
    }
    add(1, 0);
    add(0, 0);
}

void HorseshoeModel::createBorder()
{
    mBorders.clear();
    if (!hasValidShape())
        return;
    const float f = flatRatio();
    // Single-sided whatever mSeeThrough says: makeBorderVertices takes the last column for the end
    // of the right leg, and on a double-sided grid that would be the back of the left one.
    const HorseshoeGrid grid = makeHorseshoeSurfaceGrid(mRadius, f, mHeight, legLength(), false);
    if (f != 0.0f)
        mFlatStartIndex = grid.flatStartIndex;
    QVector<QVector3D> pts, nrm;
    makeBorderVertices(grid, pts, nrm);
    appendHorseshoeRecords(mBorders, pts, nrm, nullptr, mBorderColor);
    qCDebug(lcProjection) << "HorseshoeModel: mBorders size =" << mBorders.size();
}

void HorseshoeModel::makeGridLineVertices(const PointGrid &points, const PointGrid &normals,
                                          QVector<QVector3D> &out, QVector<QVector3D> &outNormals) const
{
    out.clear();
    outNormals.clear();
    if (points.size() < 2 || points.at(0).isEmpty())
        return;
    const QVector<QVector3D> &bottom = points.at(0);
    const QVector<QVector3D> &top = points.at(points.size() - 1);
    const QVector<QVector3D> &bn = normals.at(0);
    const QVector<QVector3D> &tn = normals.at(normals.size() - 1);
    const int n = qMin(bottom.size(), top.size());
    auto mirror = [](const QVector3D &v) { return QVector3D(-v.x(), v.y(), v.z()); };
    auto add = [&](const QVector3D &p, const QVector3D &nrm, bool mirrored) {
        // The lift comes before the mirroring, so that the mirrored half is raised to its own
        // inner side as well.
        const QVector3D q = p + kHorseshoeGridLift * nrm;
        out.append(mirrored ? mirror(q) : q);
        outNormals.append(mirrored ? mirror(nrm) : nrm);
    };
    // Past the buffer the list is dropped anyway: stop early.
    auto full = [&]() { return out.size() > kMaxGridLineVertices; };

    QVector<int> columns;
    for (int c = 0; c < n; c += 4)
        columns.append(c);
    // The end of the leg gets a vertical line even where it is not a 4th sample; where it is, the
    // line is simply drawn twice.
    columns.append(n - 1);
    for (bool mirrored : {false, true}) {
        for (int c : qAsConst(columns)) {
            add(bottom.at(c), bn.at(c), mirrored);
            add(top.at(c), tn.at(c), mirrored);
        }
    }

    const float yB = bottom.at(0).y();
    const float yT = top.at(0).y();
    const int maxLine = getMaxLineVertices();
    // Two vertices per segment on both halves give about 4n per height, with two heights a metre
    // and one more. For r = 4, L = 5 and h = 3 there are 92 samples and 96 vertices in the
    // verticals, so the estimate is 96 + 4 * 92 * 7 = 2672.
    const double estimate = double(out.size()) + 4.0 * n * (2.0 * double(yT - yB) + 1.0);
    // When the estimate does not fit, the mirrored half is drawn with longer chords over 4
    // samples; the other half keeps its full detail.
    const int stride = std::trunc(estimate) < double(maxLine) ? 1 : 4;
    auto atHeight = [&](int c, float y) { return QVector3D(bottom.at(c).x(), y, bottom.at(c).z()); };
    for (int k = 0;; ++k) {
        float y = yB + float(k) * kGridLineStepY;
        // The last line is set to the top edge itself. A height of 3.2 gives lines at 0, 0.5 and
        // so on up to 3.0, and then at 3.2.
        const bool last = !(y < yT);
        if (last)
            y = yT;
        for (int c = 1; c < n; ++c) {
            add(atHeight(c - 1, y), bn.at(c - 1), false);
            add(atHeight(c, y), bn.at(c), false);
        }
        int prev = 0;
        for (int c = 1; c < n - 1; c += stride) {
            add(atHeight(prev, y), bn.at(prev), true);
            add(atHeight(c, y), bn.at(c), true);
            prev = c;
        }
        // Joins the last sample reached to the end of the leg, so the thinned line is as long as
        // the full one whatever the stride.
        if (n > 1) {
            add(atHeight(prev, y), bn.at(prev), true);
            add(atHeight(n - 1, y), bn.at(n - 1), true);
        }
        if (last || full())
            break;
    }
}

void HorseshoeModel::createGridLines()
{
    mGridLines.clear();
    if (!hasValidShape())
        return;
    PointGrid pts, nrm;
    makeHorseshoeGridLineGrid(mRadius, flatRatio(), mHeight, legLength(), pts, nrm);
    QVector<QVector3D> linePts, lineNrm;
    makeGridLineVertices(pts, nrm, linePts, lineNrm);
    // A list that is too long is dropped as a whole, not cut, and mGridLines stays empty.
    if (pts.isEmpty() || linePts.size() > kMaxGridLineVertices) {
        qCDebug(lcProjection) << "HorseshoeModel: mGridLines size exceed max" << kMaxGridLineVertices;
        return;
    }
    appendHorseshoeRecords(mGridLines, linePts, lineNrm, nullptr, mGridLineColor);
    qCDebug(lcProjection) << "HorseshoeModel: mGridLines size =" << mGridLines.size();
}

// ------------------------------------------------------------ walls and fit

void HorseshoeModel::setStickToWall(StickToWall wall)
{
    // Read before the new wall is stored: choosing the same wall again then keeps where the screen
    // was moved along it, while a change of wall puts it back in the middle and on the floor.
    const int previous = mStickToWall;
    mStickToWall = wall;
    const float halfD = globalSettings.roomDepth / 2.0f;
    const float halfW = globalSettings.roomWidth / 2.0f;
    switch (wall) {
    case WallFront:
    case WallBack:
        // The turn makes the open side face into the room: the unrotated screen opens towards +z,
        // which is inward from the front wall at -halfD, and 180 degrees does the same for the
        // back wall.
        rotation = QVector3D(0.0f, wall == WallFront ? 0.0f : 180.0f, 0.0f);
        position.setZ(wall == WallFront ? -halfD : halfD);
        if (previous != wall) {
            position.setX(0.0f);
            position.setY(0.0f);
        }
        break;
    case WallLeft:
    case WallRight:
        // A turn of 90 degrees carries +z to +x, which is inward from the left wall at -halfW.
        rotation = QVector3D(0.0f, wall == WallLeft ? 90.0f : -90.0f, 0.0f);
        position.setX(wall == WallLeft ? -halfW : halfW);
        if (previous != wall) {
            position.setY(0.0f);
            position.setZ(0.0f);
        }
        break;
    default:
        // Another value is remembered but moves nothing.
        return;
    }
    updateModelMatrix();
}

void HorseshoeModel::fitToRoom()
{
    const float d = globalSettings.roomDepth;
    const float w = globalSettings.roomWidth;
    // across: the wall the screen spans; along: the room's extent from that
    // wall to the opposite one. A room shallower than half its width cannot
    // hold the whole half circle: the radius shrinks to the depth so that
    // neither the radius nor the legs turn negative.
    if (!placeOnUprightWall())
        return;
    const bool side = mStickToWall == WallLeft || mStickToWall == WallRight;
    const float across = side ? d : w;
    const float along = side ? w : d;
    // At the front wall a room 8 wide and 9 deep gives radius 4 and legs of 5. A room 10 wide and
    // 3 deep gives min(5, 3) = 3 and no legs. The flat ratio is kept, and none of the create
    // methods is called here.
    const float radius = qMax(0.0f, qMin(across / 2.0f, along));
    mRadius = radius;
    mLegLength = qMax(0.0f, along - radius);
    mHeight = globalSettings.roomHeight;
    updateModelMatrix();
}

void HorseshoeModel::saveFitToWall(QVector<float> &snapshot) const
{
    // Takes the members as they are set, not the clamped values of flatRatio() and legLength().
    // Undo and redo share this order of values.
    snapshot = {position.x(), position.y(), position.z(), rotation.y(), mRadius, mFlatRatio, mHeight, mLegLength};
    Q_ASSERT(snapshot.size() == kHorseshoeFitWallValues);
}

void HorseshoeModel::saveFitToWallUndoState()
{
    saveFitToWall(mFitWallUndo);
}

void HorseshoeModel::saveFitToWallRedoState()
{
    saveFitToWall(mFitWallRedo);
}

QVector<float> HorseshoeModel::sizeSnapshot() const
{
    return {mRadius, mFlatRatio, mHeight, mLegLength};
}

void HorseshoeModel::saveSizeUndoState()
{
    mSizeUndo = sizeSnapshot();
}

void HorseshoeModel::saveSizeRedoState()
{
    mSizeRedo = sizeSnapshot();
}

// ------------------------------------------------------------ queries

float HorseshoeModel::getWidth() const
{
    // The length along the bent screen, not the distance between its legs; createScreen works it
    // out.
    return mUnrolledWidth;
}

int HorseshoeModel::getBorderPrimitive() const
{
    // Matches the separate vertex pairs that makeBorderVertices writes.
    return GL_LINES;
}

bool HorseshoeModel::isPointOnSurface(const QVector3D &p) const
{
    if (mFace3DQuads.isEmpty())
        return false;
    // The height is settled here once, so the arc tests below look at the plan alone. It takes the
    // foot to be at position.y.
    if (!isInRange(position.y(), position.y() + mHeight, p.y()))
        return false;
    for (int i = 0; i < 2; ++i) {
        // The quads are stored in the screen's own frame, so a copy is given the current
        // transform; moving the screen needs no new quads.
        Quad3D leg = mFace3DQuads.at(i);
        leg.matrix = mTransform;
        if (leg.isPointOnQuad(p.x(), p.y(), p.z(), false))
            return true;
    }
    const QMatrix4x4 rot = makeRotationMatrix(*this);
    if (flatRatio() != 0.0f) {
        auto onCorner = [&](const QVector3D &localCenter, const QVector3D &side) {
            const QVector3D c = mTransform.map(localCenter);
            const QVector3D v(p.x() - c.x(), 0.0f, p.z() - c.z());
            // A corner's centre lies as far from z = 0 as the corner's radius, so its z serves as
            // the radius here. The two dot products narrow the circle to the outer front quarter,
            // and 2 cm off the arc still counts.
            return QVector3D::dotProduct(v, rot.mapVector(QVector3D(0, 0, -1))) >= 0.0f
                   && QVector3D::dotProduct(v, rot.mapVector(side)) >= 0.0f
                   && std::fabs(v.length() - localCenter.z()) <= 0.02f;
        };
        if (onCorner(mLeftCornerCenter, QVector3D(-1, 0, 0)) || onCorner(mRightCornerCenter, QVector3D(1, 0, 0)))
            return true;
        Quad3D front = mFace3DQuads.last();
        front.matrix = mTransform;
        return front.isPointOnQuad(p.x(), p.y(), p.z(), true);
    }
    const QVector3D c = mTransform.map(mCenter);
    const QVector3D v(p.x() - c.x(), 0.0f, p.z() - c.z());
    // Level with the centre or ahead of it is the half circle; nearer the open side the legs,
    // tested above, were the only surface.
    if (QVector3D::dotProduct(v, rot.mapVector(QVector3D(0, 0, -1))) < 0.0f)
        return false;
    return std::fabs(v.length() - mRadius) <= 0.02f;
}

int HorseshoeModel::calcPointSectionIndex(float x, float y, float z) const
{
    Q_UNUSED(y);
    // Answers by direction from the centre alone. The point's height and its distance from the
    // screen play no part, so a point need not be on the screen to get a section.
    const QVector3D c = mTransform.map(mCenter);
    // Into the screen's frame: the inverse of a rotation is its transpose.
    const QMatrix4x4 toLocal = makeRotationMatrix(*this).transposed();
    QVector3D v = toLocal.mapVector(QVector3D(x - c.x(), 0.0f, z - c.z()));
    v.setY(0.0f);
    const float phi = bearing(v);
    float b[6];
    for (int i = 0; i < 6; ++i)
        b[i] = bearing(mSectionDirs[i]);
    const bool flat = flatRatio() != 0.0f;

    if (phi >= 0.0f) {
        // The legs are tested first, so a bearing on a shared border goes to the leg. With r = 4,
        // L = 5 and no flat the left leg covers 38.7 to 90 degrees.
        if (inClosed(b[1], b[0], phi))
            return SectionLeftLeg;
        if (!flat)
            return inClosed(b[0], 180.0f, phi) ? SectionHalfCircle : SectionLeftCorner;
        if (inClosed(b[0], b[4], phi))
            return SectionLeftCorner;
        if (inClosed(b[4], 180.0f, phi))
            return SectionFlatFront;
        // Also the answer for directions out through the open side, which no section covers, and
        // it is the same on the right-hand side below.
        return SectionLeftCorner;
    }
    if (inClosed(b[2], b[3], phi))
        return SectionRightLeg;
    if (!flat)
        return inClosed(-180.0f, b[2], phi) ? SectionHalfCircle : SectionLeftCorner;
    if (inClosed(b[5], b[2], phi))
        return SectionRightCorner;
    // Here the front starts at -180 and above it ends at 180, so a point straight ahead is found
    // whichever sign its bearing gets.
    if (inClosed(-180.0f, b[5], phi))
        return SectionFlatFront;
    return SectionLeftCorner;
}

// ------------------------------------------------------------ GPU buffers

void HorseshoeModel::createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    // The cap given here is the one createGridLines checks against and uploadGridLineVertices
    // passes on; they have to change together.
    recreateGLObj(mGridLinesGL, program, glWidget, kMaxGridLineVertices);
}

void HorseshoeModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mBorderGL, program, glWidget, kMaxBorderVertices);
}

void HorseshoeModel::uploadBorderVertices()
{
    uploadVertexList(mBorderGL, mBorders, kMaxBorderVertices, "HorseshoeModel:", "border");
}

void HorseshoeModel::uploadGridLineVertices()
{
    uploadVertexList(mGridLinesGL, mGridLines, kMaxGridLineVertices, "HorseshoeModel:", "grid lines");
}

int HorseshoeModel::getMaxSurfaceVertices() const
{
    // The arc step caps are worked out from the same constant, so changing it also changes how
    // finely large screens can be sampled.
    return kMaxSurfaceVertices;
}

// ------------------------------------------------------------ layout

void HorseshoeModel::calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios)
{
    // Cleared before the checks, so a layout that cannot be made gives an empty list instead of an
    // earlier one.
    if (ratios)
        ratios->clear();
    const float w = getWidth();
    const float h = getHeight();
    qCDebug(lcProjection) << "HorseshoeModel::calcPrjPosRatio";
    // Both sizes are divisors below. The negated comparisons also turn away a size that is not a
    // number.
    if (!(w > 0.0f) || !(h > 0.0f) || mRows < 1 || mCols < 1) {
        qCDebug(lcProjection) << "calcPrjPosRatio: nothing to place on" << w << "x" << h << "with" << mRows << "x" << mCols;
        return;
    }
    const QList<float> hratios =
        calcRowPosRatios(mRows, rowSpacingImage(mRows, float(imageH / double(h)), mBlendV), mBlendV, mOffsetV / h);
    qCDebug(lcProjection) << "hratios =" << hratios;
    // A row one column short spreads its images over the width where they
    // would not reach across it overlapping by the blend.
    const QList<int> rowCols = rowColumnsForCount(mLayoutPrjs.size(), hratios.size(), mCols);
    const float wr0 = float(imageW / double(w));
    const float b = mBlendH / 100.0f;
    int n = 0;
    for (int k = 0; k < hratios.size(); ++k) {
        const float hr = hratios.at(k);
        const int cols = rowCols.at(k);
        // How many image widths a row covers when neighbours overlap by the blend: 2 images at 20
        // percent cover 2 - 0.2 = 1.8.
        const float rowSpan = float(cols) - float(cols - 1) * b;
        // Applies to rows with fewer columns than mCols. At span 1.8 an image of 0.4 of the width
        // covers 0.72, so the spacing is worked out for 1 / 1.8 = 0.556 instead; an image of 0.6
        // covers 1.08 and is kept.
        const float rowImage = cols < mCols && rowSpan > 0.0f && wr0 * rowSpan < 1.0f ? 1.0f / rowSpan : wr0;
        // Images sized for the height (or for a shorter row) can be too wide
        // for a row of many: overlapping by the blend alone its outer centres
        // would stand past the ends, so it spreads over the width instead.
        const QList<float> wratios =
            calcColPosRatios(cols, rowSpacingImage(cols, rowImage, mBlendH), mBlendH, mOffsetH / w);
        for (float wr : wratios) {
            // n runs on through the rows, so the projectors are filled row by row, left to right
            // within a row if the ratios ascend.
            setLayoutPlace(n, wr, hr, k, ratios);
            ++n;
            qCDebug(lcProjection).noquote() << QStringLiteral("nPrj = %1, rowInd = %2, wr = %3, hr = %4")
                                      .arg(n)
                                      .arg(k)
                                      .arg(double(wr))
                                      .arg(double(hr));
        }
    }
}

void HorseshoeModel::layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist)
{
    layoutHorseShoeNFScreen(refPrj, pjnDist);
}

void HorseshoeModel::layoutHorseShoeNFScreen(ProjectorModel *refPrj, float distance)
{
    // A flat front gets no automatic placement.
    if (flatRatio() != 0.0f || !refPrj)
        return;
    qCDebug(lcProjection) << "layoutHorseShoeNFScreen: ";
    if (layoutRowCount() < 1 || !hasValidShape() || !(mUnrolledWidth > 0.0f))
        return;
    // The place comes from each projector's stored ratios alone.
    placeLayoutPrjsOnNormals(refPrj, distance, LayoutPitch::ByLens, [this](float wr, float hr) {
        // The result need not be checked: the guards above already cover the conditions under
        // which layoutSurfacePoint fails.
        SurfacePoint sp;
        layoutSurfacePoint(wr, hr, &sp);
        return sp;
    });
}

// Thrown from past the ring's centre, an image's sides land nearer the lens
// than its middle, so its corners fall short of the top and foot its middle
// reaches: a row planned exactly to the screen's edge leaves it dark there.
void HorseshoeModel::widenToRingEdges(float standHeight)
{
    // Works on each active projector in turn: if it was planned to an edge its light does not
    // reach, it is zoomed wider step by step, then stood back, and the last standing that passed
    // the checks is kept. For h = 3 the two limits below are 3 cm and 3 mm.
    const float h = mHeight;
    // how near the edge a planned image counts as reaching it, and how near
    // its light must come
    const float planned = 0.01f * h, reached = 0.001f * h;
    // Built once from the current screen triangles, as the screen stays put while the projectors
    // move.
    const SurfaceTree surface(screenTriangles(this));
    if (surface.isEmpty())
        return;
    const QMatrix4x4 local = mTransform.inverted();
    const float ceiling = currentSpace ? currentSpace->bounds.maxY : std::numeric_limits<float>::infinity();
    // The lowest height the top edge (or the highest the foot) of the light
    // reaches on the screen, over its corners and middle; a ray past the
    // screen counts as reaching.
    auto edgeHeight = [&](const ProjectorModel *prj, bool top) {
        return lightEdgeHeight(prj, surface, local, top, {0.02f, 0.5f, 0.98f});
    };
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (!prj || !prj->isActive())
            continue;
        bool toTop = false, toFoot = false;
        plannedToEdges(prj, h, planned, &toTop, &toFoot);
        // Measures the projector as it stands at the moment of the call, so it is asked again
        // after each successful trial.
        auto falls = [&]() {
            return (toTop && edgeHeight(prj, true) < h - reached) || (toFoot && edgeHeight(prj, false) > reached);
        };
        if ((!toTop && !toFoot) || !falls())
            continue;
        SurfacePoint sp;
        if (!layoutSurfacePoint(prj->mLayoutWRatio, prj->mLayoutHRatio, &sp))
            continue;
        const QVector3D aim = mTransform.map(sp.point);
        const LayoutRowProperty *prop = layoutRowProperty(prj->mLayoutRow);
        const KeptPlace kept(prj);
        bool reaches = false;
        // Remembered from before the trials: a body already outside the room is still allowed to
        // zoom, but not to stand back.
        const bool outside = isPrjOutOfSpace(currentSpace, prj);
        // the bodies it overlaps: standing back must not add one
        auto overlaps = [&]() {
            const QVector3D &m = mCollisionMargin;
            const BoundingBox own = layoutmath::placedBodyBox(*prj, m.x(), m.y(), m.z());
            int count = 0;
            for (const ProjectorModel *other : qAsConst(mLayoutPrjs)) {
                if (other && other != prj && own.intersects(layoutmath::placedBodyBox(*other, m.x(), m.y(), m.z())))
                    ++count;
            }
            return count;
        };
        const int overlapped = overlaps();
        // Zoomed to `zoom` and stood back `step` along its throw, aimed
        // again; false where it leaves the room or meets another body.
        auto place = [&](float zoom, float step) {
            // Each trial starts from the kept place, so zoom and step are totals and do not add up
            // from one trial to the next.
            kept.putBack(prj);
            QVector3D out, rightAxis, upAxis;
            prj->getLightFrame(&out, &rightAxis, &upAxis);
            // Stands back level, so the body keeps its height in this step. A lens that points
            // straight up or down has no level direction, and the position is then left alone.
            out.setY(0.0f);
            if (out.lengthSquared() > 1e-6f)
                prj->position = kept.position - step * out.normalized();
            prj->mZoom = zoom;
            // The throw ratio follows the zoom, and the angles follow both it and the distance, so
            // they are brought up to date in this order before the image is centred on its aim
            // again.
            prj->updateThrowRatio();
            prj->mProjDistance = kept.distance + step;
            prj->updateThrowAngles();
            prj->centreImageAt(aim, prop ? prop->standHeight : standHeight, ceiling);
            prj->updateModelMatrix();
            return (outside || !isPrjOutOfSpace(currentSpace, prj)) && overlaps() <= overlapped;
        };
        float zoom = kept.zoom, back = 0.0f;
        while (zoom < 100.0f && !reaches) {
            // One unit at a time, so the image grows little more than the edge needs. From 98.5
            // the trials are 99.5 and then exactly 100, which the comparison in the next loop
            // relies on.
            const float wider = std::min(100.0f, zoom + 1.0f);
            // The failed trial is still applied to the projector at this point; zoom keeps the
            // last value that passed, and the code after the loops puts the projector right.
            if (!place(wider, 0.0f))
                break;
            zoom = wider;
            reaches = !falls();
        }
        // widest already: its image grows as it stands back, as far as the
        // room lets it where it cannot reach the edge (a body already
        // outside it stays)
        for (float step = 0.05f; !outside && zoom == 100.0f && step < mRadius && !reaches; step += 0.05f) {
            if (!place(100.0f, step))
                break;
            back = step;
            reaches = !falls();
        }
        // No trial passed, but one may have moved the projector, so its place is restored.
        if (zoom == kept.zoom && back == 0.0f) {
            kept.putBack(prj);
            continue;
        }
        // Applies the last good pair again, since the loops may have ended on a failed trial. It
        // is kept even if the edge was not reached, as the light then falls less short of it.
        place(zoom, back);
        prj->createGuideLines();
        qCDebug(lcProjection) << "widenToRingEdges:" << prj->getName() << "zoom" << kept.zoom << "->" << prj->mZoom
                              << "back" << prj->mProjDistance - kept.distance;
    }
}

bool HorseshoeModel::layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const
{
    // On failure out is left untouched, so callers that go on have to check the result. The
    // unrolled width has to come from an earlier createScreen.
    if (flatRatio() != 0.0f || !hasValidShape() || !(mUnrolledWidth > 0.0f))
        return false;
    *out = calcHorseshoePoint(mRadius, mHeight, legLength(), mUnrolledWidth, widthRatio, heightRatio);
    return true;
}
