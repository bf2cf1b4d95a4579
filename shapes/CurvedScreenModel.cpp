/*
 * Builds a screen bent into a circular arc and places projectors in front of it. The free
 * functions compute points and normals from width, height and radius, where width is measured
 * along the arc; the model turns them into surface, border and grid line vertices, which the
 * upload methods hand to buffers of fixed size. The line builder therefore thins its lines to a
 * vertex budget. Layout first puts projectors on the surface normals, then moves apart bodies that
 * would stand in one another, row by row and then column by column.
 */
#include "CurvedScreenModel.h"

#include "FlatScreenModel.h"
#include "KeptPlace.h"
#include "core/LayoutMath.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCurvedBackOffset = 0.02f;
// Lines float this far in front of the surface; at the same depth the two would flicker against
// each other.
constexpr float kCurvedGridLift = 0.005f;
constexpr double kArcStep = 0.125;    // metres of arc between grid points
constexpr int kCurvedLineEvery = 4;         // grid points between vertical lines (0.5 m)
// Reached at 3 m of width; narrower screens keep this count so that they still look round.
constexpr int kMinSegments = 24;
// Absurd widths coarsen the line grid instead of building millions of points.
constexpr int kCurvedMaxHalfGridPoints = 4096;

// Refuses NaN and infinity along with zero and negative sizes, because the value becomes a divisor
// or a loop bound.
bool isUsableCurvedSize(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// The screen is symmetric about x = 0, so this one flip serves points and normals alike.
QVector3D mirrorCurvedX(const QVector3D &v)
{
    return QVector3D(-v.x(), v.y(), v.z());
}

// The middle of the bottom edge is the model's origin and the arc's axis stands at z = R. With R =
// 2 a quarter turn leads to (2, y, 2).
QVector3D arcPoint(float R, float theta, float y)
{
    return QVector3D(R * std::sin(theta), y, R - R * std::cos(theta));
}

// Unit length, pointing to the arc's axis: arcPoint plus R times this normal is (0, y, R) for
// every theta.
QVector3D arcNormal(float theta)
{
    return QVector3D(-std::sin(theta), 0.0f, std::cos(theta));
}

// Columns of the vertical lines: every `every` points from the middle, and the edge.
QList<int> verticalColumns(int last, int every)
{
    QList<int> columns;
    for (int c = 0; c <= last; c += every)
        columns.append(c);
    // With last = 10 and every = 4 the columns are 0, 4, 8 and then 10, so the edge has its line
    // even off the regular spacing.
    if (columns.last() != last)
        columns.append(last);
    return columns;
}

int verticalVertexCount(const QList<int> &columns)
{
    // Both halves, the centre line once.
    return 2 * (2 * columns.size() - 1);
}

// Columns of one horizontal arc: 0, 1, 1 + s, 1 + 2s, ... and the edge.
QList<int> arcColumns(int last, int step)
{
    QList<int> columns;
    if (last < 1)
        return columns;
    // With last = 10 and step = 4 this gives 0, 1, 5, 9, 10. The edge is appended separately, so a
    // coarse step does not shorten the arc.
    columns.append(0);
    for (int c = 1; c < last; c += step)
        columns.append(c);
    columns.append(last);
    return columns;
}
} // namespace

int curvedSegmentCount(float width)
{
    const float arcPoints = 8.0f * width;
    // Eight segments per metre: 5 m gives 40, while 2 m gives 16 and is raised to 24. The limit is
    // applied before the conversion, because a float too large for int has no defined result.
    int n = arcPoints > float(kMinSegments) ? int(std::min(arcPoints, 1.0e6f)) : kMinSegments;
    // A double-sided surface has 4 (n + 1) vertices.
    return std::min(n, CurvedScreenModel::kMaxSurfaceVertices / 4 - 1);
}

// Row 0 is the bottom edge and row 1 the top, each running from the left end of the arc to the
// right. For an unusable size the grids come back empty while centre and extent keep the caller's
// values.
void makeCurvedSurfaceGrid(float w, float h, float R, PointGrid &points, PointGrid &normals,
                           TexCoordGrid &texCoords, QVector3D &centre, double extent[4], bool doubleSided)
{
    points.clear();
    normals.clear();
    texCoords.clear();
    if (!isUsableCurvedSize(w) || !isUsableCurvedSize(h) || !isUsableCurvedSize(R)) {
        qCDebug(lcProjection) << "makeCurvedSurfaceGrid: no surface for" << w << "x" << h << ", radius" << R;
        return;
    }
    // Half the opening angle in radians, arc length over radius: a width of 4 on a radius of 4
    // gives 0.5.
    const float A = (w / 2) / R;
    const int n = curvedSegmentCount(w);
    const float step = 2 * A / float(n);
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 0.0f : h;
        QVector<QVector3D> rowPoints;
        QVector<QVector3D> rowNormals;
        QVector<QVector2D> rowTex;
        float theta = -A;
        for (int k = 0; k <= n; ++k, theta += step) {
            rowPoints.append(arcPoint(R, theta, y));
            rowNormals.append(arcNormal(theta));
            rowTex.append(QVector2D(float(k) / float(n), float(i)));
        }
        if (doubleSided) {
            // The back runs the other way so that its texture reads from behind.
            for (int k = n; k >= 0; --k) {
                // Copied rather than referenced, since the appends below can move the vector's
                // storage. Index k stays within the front points, as the back ones are added
                // behind them.
                const QVector3D p = rowPoints.at(k);
                const QVector3D nrm = rowNormals.at(k);
                rowPoints.append(p - kCurvedBackOffset * nrm);
                rowNormals.append(-nrm);
                rowTex.append(QVector2D(1.0f - float(k) / float(n), float(i)));
            }
        }
        points.append(rowPoints);
        normals.append(rowNormals);
        texCoords.append(rowTex);
    }
    centre = QVector3D(0.0f, h / 2, R);
    // Half the angle under which the height appears from the centre. The extent holds start and
    // size for each direction, the vertical one running downwards: width 4, height 2 and radius 4
    // give -0.5, 0.245, 1.0 and -0.49.
    const double a = std::atan(double(h) / (2.0 * double(R)));
    extent[0] = -double(A);
    extent[1] = a;
    extent[2] = 2.0 * double(A);
    extent[3] = -2.0 * a;
}

// Covers only the half of the arc from the middle to the edge at negative x; makeGridLineVertices
// mirrors it. Starting from the middle keeps the lines symmetric whatever the width.
void makeCurvedGridLineGrid(float w, float h, float R, PointGrid &points, PointGrid &normals)
{
    points.clear();
    normals.clear();
    if (!isUsableCurvedSize(w) || !isUsableCurvedSize(h) || !isUsableCurvedSize(R))
        return;
    const double A = (double(w) / 2.0) / double(R);
    // The point spacing as an angle. The second term takes over once half the width exceeds 4096 *
    // 0.125 = 512 m.
    const double step = std::max(kArcStep / double(R), A / kCurvedMaxHalfGridPoints);
    // A point within rounding of the edge would only repeat it.
    const double stop = A - step * 1e-4;
    QVector<float> angles;
    for (int k = 0; double(k) * step < stop; ++k)
        angles.append(float(-double(k) * step));
    // The edge is added exactly: a half width of 0.55 m has points at 0, 0.125, 0.25, 0.375, 0.5
    // and 0.55 m of arc.
    angles.append(float(-A));
    for (float y : {0.0f, h}) {
        QVector<QVector3D> row;
        QVector<QVector3D> rowNormals;
        for (float theta : qAsConst(angles)) {
            row.append(arcPoint(R, theta, y));
            rowNormals.append(arcNormal(theta));
        }
        points.append(row);
        normals.append(rowNormals);
    }
}

// ------------------------------------------------------------ model

CurvedScreenModel::CurvedScreenModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    position = QVector3D(0.0f, 0.0f, globalSettings.defaultCurvedZ);
    mWidth = globalSettings.curvedWidth;
    mHeight = globalSettings.curvedHeight;
    mRadius = globalSettings.curvedRadius;
    mShapeType = ShapeCurved;
    // An opaque screen also gets a back surface, see makeScreenVertices.
    mSeeThrough = false;
    mStickToWall = WallFront;
    updateModelMatrix();
}

CurvedScreenModel::~CurvedScreenModel() = default;

// Call it after a change of width, height or radius. Grid lines are built only while they are
// shown, so switching them on later needs createGridLines.
void CurvedScreenModel::setScreenShape()
{
    createScreen();
    createBorder();
    if (mShowGridLines)
        createGridLines();
}

// centre and extent are read as well as written: with an unusable size they return unchanged and
// the position lists are built from an empty grid.
void CurvedScreenModel::makeScreenVertices(float width, float height, float radius, QVector<QVector3D> &positions,
                                           QVector<QVector3D> &normals, QVector<QVector2D> &texCoords,
                                           QVector3D &centre, double extent[4])
{
    PointGrid points;
    PointGrid pointNormals;
    TexCoordGrid tex;
    makeCurvedSurfaceGrid(width, height, radius, points, pointNormals, tex, centre, extent, !mSeeThrough);
    const int columns = points.isEmpty() ? 0 : points.at(0).size();
    buildGridStrip(points.size(), columns, points, positions, pointNormals, normals, tex, texCoords);
    buildQuad(points);
}

void CurvedScreenModel::createScreen()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    QVector<QVector2D> tex;
    // Starts from the current values, so that a size without a surface leaves mCenter and
    // mArcAngles as they were.
    QVector3D centre = mCenter;
    double extent[4] = {mArcAngles[0], mArcAngles[1], mArcAngles[2], mArcAngles[3]};
    makeScreenVertices(mWidth, mHeight, mRadius, positions, normals, tex, centre, extent);

    if (isUsableCurvedSize(mRadius)) {
        // Width ratio 0.5 is the middle of the arc. mArcCenter lies level with the bottom edge,
        // unlike mCenter at half height; isPointOnSurface relies on these three points.
        const SurfacePoint bottom = calcCurvedScreenPoint(mWidth, mHeight, mRadius, 0.5f, 0.0f);
        mBottomCenter = bottom.point;
        mArcCenter = bottom.point + mRadius * bottom.normal;
        mTopCenter = calcCurvedScreenPoint(mWidth, mHeight, mRadius, 0.5f, 1.0f).point;
    }
    mCenter = centre;
    for (int i = 0; i < 4; ++i)
        mArcAngles[i] = extent[i];

    mVertices.clear();
    mBounds.reset();
    appendColoredVertices(mVertices, positions, normals, tex, mScreenColor, &mBounds);
}

void CurvedScreenModel::makeLineVertices(float width, float height, float radius, QVector<QVector3D> &positions,
                                         QVector<QVector3D> &normals, bool grid) const
{
    positions.clear();
    normals.clear();
    PointGrid points;
    PointGrid pointNormals;
    if (grid) {
        makeCurvedGridLineGrid(width, height, radius, points, pointNormals);
        makeGridLineVertices(points, pointNormals, positions, normals, getMaxLineVertices());
        return;
    }
    TexCoordGrid tex;
    QVector3D centre;
    double extent[4] = {0.0, 0.0, 0.0, 0.0};
    // Single-sided, so the outline follows the front surface alone even where the screen has a
    // back. The texture coordinates, centre and extent are not used further.
    makeCurvedSurfaceGrid(width, height, radius, points, pointNormals, tex, centre, extent, false);
    buildGridBorder(points, pointNormals, positions, normals);
}

// Writes vertices in pairs, one pair per line segment, and returns the point step used along the
// arcs, or 0 when there are no arcs. points holds the bottom and top row of one half.
int CurvedScreenModel::makeGridLineVertices(const PointGrid &points, const PointGrid &normals,
                                            QVector<QVector3D> &positions, QVector<QVector3D> &outNormals,
                                            int capacity)
{
    positions.clear();
    outNormals.clear();
    if (points.size() < 2 || normals.size() < 2 || points.at(0).isEmpty()
        || points.at(0).size() != points.at(1).size() || normals.at(0).size() != points.at(0).size()) {
        return 0;
    }
    const QVector<QVector3D> &bottom = points.at(0);
    const QVector<QVector3D> &top = points.at(1);
    const QVector<QVector3D> &arcNormals = normals.at(0);
    const int last = bottom.size() - 1;
    const float h = top.at(0).y();
    auto segment = [&](const QVector3D &a, const QVector3D &na, const QVector3D &b, const QVector3D &nb) {
        positions.append(a + kCurvedGridLift * na);
        outNormals.append(na);
        positions.append(b + kCurvedGridLift * nb);
        outNormals.append(nb);
    };

    // Vertical lines every 0.5 m of arc from the middle and on the edges;
    // fewer when even they alone would fill half the buffer.
    int every = kCurvedLineEvery;
    QList<int> columns = verticalColumns(last, every);
    // The verticals may take half the capacity at most, leaving the rest to the arcs. Once every
    // exceeds last only the middle and edge columns remain, so widening the spacing further would
    // gain nothing and the loop ends.
    while (verticalVertexCount(columns) > capacity / 2 && every <= last) {
        every += kCurvedLineEvery;
        columns = verticalColumns(last, every);
    }
    for (int c : qAsConst(columns))
        segment(bottom.at(c), arcNormals.at(c), top.at(c), normals.at(1).at(c));
    // The middle column is its own mirror image, and drawing it twice would break the count in
    // verticalVertexCount.
    for (int c : qAsConst(columns)) {
        if (c != 0)
            segment(mirrorCurvedX(bottom.at(c)), mirrorCurvedX(arcNormals.at(c)), mirrorCurvedX(top.at(c)),
                    mirrorCurvedX(normals.at(1).at(c)));
    }
    const int verticalVerts = positions.size();

    // Horizontal arcs: skip points so that the arcs fit what is left.
    const QVector<float> heights = gridLineHeights(h);
    const int rowCount = bottom.size();
    // A first guess at four vertices per point and line, two ends on two halves. A height of 2.5
    // with 41 points and 42 vertical vertices gives 24 * 41 + 42 = 1026, so a capacity of 1000
    // starts at step 2.
    const int estimate = (int(std::floor(2.0f * h)) * 4 + 4) * rowCount + verticalVerts;
    int step = capacity > 0 ? estimate / capacity + 1 : 1;
    auto arcVerts = [&](int s) { return 2 * 2 * heights.size() * std::max(0, arcColumns(last, s).size() - 1); };
    // The estimate can fall short, so the exact count decides, raising the step until the arcs fit
    // or only the coarsest arc is left.
    while (step < last && verticalVerts + arcVerts(step) > capacity)
        ++step;
    const QList<int> arc = arcColumns(last, step);
    for (float y : heights) {
        for (int i = 1; i < arc.size(); ++i) {
            QVector3D a = bottom.at(arc.at(i - 1));
            QVector3D b = bottom.at(arc.at(i));
            // Only the height changes: the arc has the same x, z and normal at every height, so
            // the bottom row serves all lines.
            a.setY(y);
            b.setY(y);
            const QVector3D &na = arcNormals.at(arc.at(i - 1));
            const QVector3D &nb = arcNormals.at(arc.at(i));
            segment(a, na, b, nb);
            segment(mirrorCurvedX(a), mirrorCurvedX(na), mirrorCurvedX(b), mirrorCurvedX(nb));
        }
    }
    // Even the coarsest arcs may exceed the capacity when there are many heights, so the list is
    // finally cut in whole pairs.
    cutLinePairs(positions, outNormals, capacity, "CurvedScreenModel:");
    return arc.isEmpty() ? 0 : step;
}

void CurvedScreenModel::createBorder()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    makeLineVertices(mWidth, mHeight, mRadius, positions, normals, false);
    mBorders.clear();
    appendColoredVertices(mBorders, positions, normals, {}, mBorderColor);
}

void CurvedScreenModel::createGridLines()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    makeLineVertices(mWidth, mHeight, mRadius, positions, normals, true);
    mGridLines.clear();
    appendColoredVertices(mGridLines, positions, normals, {}, mGridLineColor);
}

// Floor and ceiling are handled here once placeOnUprightWall has declined. For any other wall it
// declines, mStickToWall has changed but position and matrix stay.
void CurvedScreenModel::setStickToWall(StickToWall wall)
{
    mStickToWall = wall;
    if (!placeOnUprightWall()) {
        switch (wall) {
        case WallFloor:
            rotation = QVector3D(-90.0f, 90.0f, 0.0f);
            // The origin is on the bottom edge, and lying down the height runs along x, so half
            // the height centres the screen on the room's middle.
            position = QVector3D(mHeight / 2, 0.0f, 0.0f);
            break;
        case WallCeiling:
            rotation = QVector3D(90.0f, -90.0f, 0.0f);
            position = QVector3D(mHeight / 2, globalSettings.roomHeight, 0.0f);
            break;
        default:
            return;
        }
    }
    updateModelMatrix();
}

void CurvedScreenModel::fitToRoom()
{
    // Lying down, the arc runs along the room's depth.
    const float W = globalSettings.roomWidth;
    // The level fit is tried only if the upright one fails; if both fail the screen stays
    // unchanged. Lying down, the room's depth limits the arc and its width limits the height.
    if (!fitToUprightWall()
        && !fitToLevelWall(QVector3D(-90.0f, 90.0f, 0.0f), QVector3D(W / 2, 0.0f, 0.0f), QVector3D(90.0f, -90.0f, 0.0f),
                           QVector3D(W / 2, globalSettings.roomHeight, 0.0f), globalSettings.roomDepth, W))
        return;
    // A radius equal to the arc length opens the screen by 1 radian, about 57 degrees, whatever
    // the room's size.
    mRadius = mWidth;
    updateModelMatrix();
}

// Expects a world point and a current mTransform. Three tests must pass in turn: height between
// the edges, angle within the arc, and distance from the axis close to the radius.
bool CurvedScreenModel::isPointOnSurface(const QVector3D &point) const
{
    // Nothing to hit before the surface is built.
    if (mFace3DQuads.isEmpty())
        return false;
    const float bottom = mTransform.map(mBottomCenter).y();
    const float top = mTransform.map(mTopCenter).y();
    if (!isInRange(bottom, top, point.y()))
        return false;
    const QVector3D centre = mTransform.map(mArcCenter);
    const QVector3D v(point.x() - centre.x(), 0.0f, point.z() - centre.z());
    // Points from the axis to the middle of the arc, the direction from which the opening angle is
    // measured.
    const QVector3D middle = makeRotationMatrix(*this).mapVector(QVector3D(0.0f, 0.0f, -1.0f));
    // Rounding can push the product just past 1, where acos would return NaN and the comparison
    // below would let the point through.
    const float cosAngle = std::clamp(QVector3D::dotProduct(middle, v.normalized()), -1.0f, 1.0f);
    // Start plus size of the horizontal extent: -A + 2A is the half angle A.
    const float halfAngle = float(mArcAngles[0] + mArcAngles[2]);
    if (std::acos(cosAngle) > halfAngle)
        return false;
    // Accepts points up to 3 cm in front of or behind the front surface.
    return std::fabs(v.length() - mRadius) <= 0.03f;
}

void CurvedScreenModel::getSurfacePoint(QVector3D *point, QVector3D *normal, float widthRatio,
                                        float heightRatio) const
{
    mapSurfacePoint(calcCurvedScreenPoint(mWidth, mHeight, mRadius, widthRatio, heightRatio), point, normal);
}

// The order matters: the parting and stacking steps correct positions that the placing step has
// just set. Stacking also moves and re-aims projectors, so it comes last.
void CurvedScreenModel::layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist)
{
    logLayoutRows("layoutCurvedScreen:  ");
    if (!isUsableCurvedSize(mRadius))
        return;
    if (layoutRowCount() >= 1) {
        placeLayoutPrjsOnNormals(refPrj, pjnDist, LayoutPitch::Reference, [this](float wr, float hr) {
            SurfacePoint sp;
            // The result can be ignored, because the radius was checked at the top of the method.
            layoutSurfacePoint(wr, hr, &sp);
            return sp;
        });
        partRowsPastCentre();
    }
    stackColumnBodies();
}

bool CurvedScreenModel::layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const
{
    if (!isUsableCurvedSize(mRadius))
        return false;
    *out = calcCurvedScreenPoint(getWidth(), getHeight(), mRadius, widthRatio, heightRatio);
    return true;
}

void CurvedScreenModel::partRowsPastCentre()
{
    // The normals meet at the arc's centre: a throw near the radius (few
    // projectors, large images) stands a row's bodies there, one in another.
    // A lens that cannot shift has no lock move to part them, so the row
    // steps back along its normals, past the centre, the zoom keeping each
    // image's size and place, until neighbours stand apart. Their light
    // crosses at the centre, clear of the bodies on the ring behind it.
    QMap<int, QList<ProjectorModel *>> rows;
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        // stepBack divides by the distance and by the zoom range, so a projector with a fixed zoom
        // or without a distance is left out.
        if (prj && !lensClearsByLock(*prj) && prj->mThrowRatioMax > prj->mThrowRatioMin && prj->mThrowRatio > 0.0
            && prj->mProjDistance > 0.0f)
            rows[prj->mLayoutRow].append(prj);
    }
    // Two bodies collide only if they are too close both across the floor and in height. Widths of
    // 0.5 with a margin of 0.05 need 0.6 between centres.
    const auto crowded = [this](const QList<ProjectorModel *> &row) {
        for (int i = 0; i < row.size(); ++i) {
            for (int j = i + 1; j < row.size(); ++j) {
                const ProjectorModel *a = row.at(i), *b = row.at(j);
                const QVector3D d = a->position - b->position;
                const float wide = 0.5f * (a->mDimensions.x() + b->mDimensions.x()) + 2.0f * mCollisionMargin.x();
                const float high = 0.5f * (a->mDimensions.y() + b->mDimensions.y()) + 2.0f * mCollisionMargin.y();
                if (std::hypot(d.x(), d.z()) < wide && std::fabs(d.y()) < high)
                    return true;
            }
        }
        return false;
    };
    const QMatrix4x4 rot = makeRotationMatrix(*this);
    const float w = getWidth(), h = getHeight(), R = mRadius;
    constexpr float kStep = 0.05f;
    for (const QList<ProjectorModel *> &row : qAsConst(rows)) {
        if (row.size() < 2 || !crowded(row))
            continue;
        // The starting places serve twice: each try begins from them, so steps do not add up, and
        // a row that cannot be parted returns to them.
        QVector<KeptPlace> kept;
        for (const ProjectorModel *prj : row)
            kept.append(KeptPlace(prj));
        // Places the row `back` further along its normals; false where a
        // zoom does not reach.
        const auto stepBack = [&](float back) {
            for (int i = 0; i < row.size(); ++i) {
                ProjectorModel *prj = row.at(i);
                const KeptPlace &k = kept.at(i);
                const float trMin = float(prj->mThrowRatioMin), trMax = float(prj->mThrowRatioMax);
                const float distance = k.distance + back;
                // Image width is distance over throw ratio, so both must grow alike: 3.0 m at 1.5
                // becomes 3.3 m at 1.65.
                const float throwRatio = float(k.throwRatio) * distance / k.distance;
                // Projectors earlier in the row have already moved by now; the restore after the
                // search loop puts the whole row back.
                if (throwRatio > trMax)
                    return false;
                k.putBack(prj);
                const SurfacePoint sp = calcCurvedScreenPoint(w, h, R, prj->mLayoutWRatio, prj->mLayoutHRatio);
                const QVector3D p = mTransform.map(sp.point);
                prj->position = p + distance * rot.mapVector(sp.normal);
                // The zoom percentage runs against the ratio, 100 at trMin and 0 at trMax: 1.65 in
                // a range of 1.2 to 1.8 gives 25.
                zoomKeepingImage(prj, 100.0f - 100.0f * (throwRatio - trMin) / (trMax - trMin));
                const LayoutRowProperty *prop = layoutRowProperty(prj->mLayoutRow);
                prj->centreImageAt(p, prop ? prop->standHeight : mStandHeight);
            }
            return true;
        };
        bool parted = false;
        // Tries 5 cm more each time, up to 10 m, so the row stops at the first step that parts it.
        for (int n = 1; n <= 200 && !parted; ++n) {
            if (!stepBack(kStep * float(n)))
                break;
            parted = !crowded(row);
        }
        if (!parted) {
            for (int i = 0; i < row.size(); ++i)
                kept.at(i).putBack(row.at(i));
        }
        // Guide lines are rebuilt for a restored row as well, because its projectors were moved
        // during the search.
        for (ProjectorModel *prj : row)
            prj->createGuideLines();
        qCDebug(lcProjection) << "partRowsPastCentre: row" << row.first()->mLayoutRow << (parted ? "parted" : "left")
                              << "at" << row.first()->mProjDistance;
    }
}

void CurvedScreenModel::stackColumnBodies()
{
    // A column's projectors stand on one normal. Rows whose image lies too
    // low for a lens that throws above its axis all stand on the stand (or
    // hang from the ceiling) in one place; a lens that cannot shift leaves
    // no lock move to part them. Each such body stands clear above (below
    // when hanging) the one before and turns to keep its image centre.
    QList<ProjectorModel *> fixed;
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (prj && !lensClearsByLock(*prj))
            fixed.append(prj);
    }
    // Puts the members of a column next to each other, lowest image first, as the grouping loop
    // below only compares neighbours in the list.
    std::stable_sort(fixed.begin(), fixed.end(), [](const ProjectorModel *a, const ProjectorModel *b) {
        if (a->mLayoutWRatio != b->mLayoutWRatio)
            return a->mLayoutWRatio < b->mLayoutWRatio;
        return a->mLayoutHRatio < b->mLayoutHRatio;
    });
    const float w = getWidth(), h = getHeight(), R = mRadius;
    for (int i = 0; i < fixed.size();) {
        int end = i + 1;
        while (end < fixed.size() && std::fabs(fixed.at(end)->mLayoutWRatio - fixed.at(i)->mLayoutWRatio) < 1e-4f)
            ++end;
        // bottom up for standing bodies, top down for hanging ones
        const bool hanging = fixed.at(i)->mInstallation == 1;
        for (int k = 1; k < end - i; ++k) {
            // With three bodies at 0, 1, 2 the standing pairs are (0, 1) and (1, 2), the hanging
            // ones (2, 1) and (1, 0). below is thus the body settled before prj, which for hanging
            // ones is the higher one.
            ProjectorModel *below = fixed.at(hanging ? end - k : i + k - 1);
            ProjectorModel *prj = fixed.at(hanging ? end - 1 - k : i + k);
            const float gap = 0.5f * (below->mDimensions.y() + prj->mDimensions.y()) + 2.0f * mCollisionMargin.y();
            const float dy = prj->position.y() - below->position.y();
            // A body that is already clear stays put. The distance is taken to the neighbour's
            // final height, so one shift can push the following bodies on as well.
            if (hanging ? -dy >= gap : dy >= gap)
                continue;
            prj->position.setY(below->position.y() + (hanging ? -gap : gap));
            const SurfacePoint sp = calcCurvedScreenPoint(w, h, R, prj->mLayoutWRatio, prj->mLayoutHRatio);
            // Moving the body alone would move its image too; turning it afterwards brings the
            // image centre back to its layout point.
            prj->aimImageCentreAt(mTransform.map(sp.point));
            prj->createGuideLines();
        }
        i = end;
    }
}

// ------------------------------------------------------------ GPU buffers

int CurvedScreenModel::getMaxSurfaceVertices() const
{
    return kMaxSurfaceVertices;
}

void CurvedScreenModel::createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    // The buffer has the same size as the budget given to makeGridLineVertices; changing one
    // without the other would cut lines or waste space.
    recreateGLObj(mGridLinesGL, program, glWidget, getMaxLineVertices());
}

void CurvedScreenModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mBorderGL, program, glWidget, getMaxBorderVertices());
}

void CurvedScreenModel::uploadBorderVertices()
{
    // Uses the limit that createBorderGLObj allocated with, so the two calls must keep naming the
    // same one.
    uploadVertexList(mBorderGL, mBorders, getMaxBorderVertices(), "CurvedScreenModel:", "border");
}

void CurvedScreenModel::uploadGridLineVertices()
{
    uploadVertexList(mGridLinesGL, mGridLines, getMaxLineVertices(), "CurvedScreenModel:", "grid lines");
}
