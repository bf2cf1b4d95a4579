/*
 * Builds the meshes of a flat rectangular screen, sets it against the room's walls, floor or
 * ceiling, and lays out projectors in front of it. The free builders work in local coordinates,
 * with the origin in the middle of the bottom edge, y up and the front facing +Z. Their positions
 * and normals pass through appendColoredVertices() into the vertex lists, which the upload methods
 * send to buffers of matching capacity. A layout first places the projectors along the surface
 * normals and then adjusts the rows planned to reach the top or foot. The size label differs from
 * the other lists: its vertices already contain the model transform and must be made again when
 * the screen moves or changes size.
 */
#include "FlatScreenModel.h"
#include "KeptPlace.h"
#include "ScreenSurface.h"

#include "core/LayoutMath.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QMap>
#include <QQuaternion>

#include <cmath>

namespace {
// Thickness of a double-sided screen and the lift of the grid lines.
constexpr float kBackOffset = 0.02f;
// Greater than kBackOffset, and applied along the front normal, so the lines stand clear of the
// surface they cover.
constexpr float kGridLift = 0.03f;
constexpr float kGridStep = 0.125f;      // metres between grid points
constexpr int kLineEvery = 4;            // grid points between drawn lines (0.5 m)
constexpr float kRowStep = 0.5f;         // metres between horizontal lines
// Absurd sizes coarsen the grid instead of building millions of points.
constexpr int kMaxHalfGridPoints = 4096;
// Takes effect above 512 m, where 1024 steps of 0.5 m no longer reach the top.
constexpr int kMaxGridRows = 1024;

// Screens out NaN, infinity, zero and negative sizes before a builder divides by a size or steps
// along it.
bool isUsableSize(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// Each end is lifted along its own normal. Adding both ends together keeps the lists in whole
// pairs, which cutLinePairs() relies on.
void appendSegment(QVector<QVector3D> &positions, QVector<QVector3D> &normals, const QVector3D &a,
                   const QVector3D &na, const QVector3D &b, const QVector3D &nb, float lift)
{
    positions.append(a + lift * na);
    normals.append(na);
    positions.append(b + lift * nb);
    normals.append(nb);
}

QVector3D mirrorX(const QVector3D &v)
{
    return QVector3D(-v.x(), v.y(), v.z());
}

} // namespace

// A height of 1.2 gives 0, 0.5, 1 and 1.2. The strict comparison leaves the top out of the loop,
// so a height of 1 gives 0, 0.5 and 1 without a second line at the top. At 2048 m the step grows
// to 2 m.
QVector<float> gridLineHeights(float height)
{
    QVector<float> heights;
    const float step = std::max(kRowStep, height / float(kMaxGridRows));
    for (int i = 0;; ++i) {
        const float y = float(i) * step;
        if (!(y < height))
            break;
        heights.append(y);
    }
    heights.append(height);
    return heights;
}

// Drops segments from the end of the list, so whatever the builder appended last is lost first.
void cutLinePairs(QVector<QVector3D> &positions, QVector<QVector3D> &normals, int capacity, const char *what)
{
    // Rounded down to an even number so that no segment keeps just one end: a capacity of 4001
    // keeps 4000 vertices, and a negative one keeps none.
    const int keep = (qMax(0, capacity) / 2) * 2;
    if (positions.size() <= keep)
        return;
    qCDebug(lcProjection) << what << "grid lines cut from" << positions.size() << "to" << keep;
    positions.resize(keep);
    // The smaller of the two sizes is taken so that a short list of normals is not padded with
    // zero vectors.
    normals.resize(qMin(normals.size(), keep));
}

// The table is indexed directly by the id, so it needs an entry for every value up to AR_CUST;
// extend both together. An id outside that range gives 0, which callers must not divide by.
float aspectRatioValue(int id)
{
    static const float ratios[] = {4.0f / 3.0f, 16.0f / 9.0f, 1.6f, 17.0f / 9.0f, 2.35f, 1.0f, 1.0f};
    if (id < 0 || id > AR_CUST)
        return 0.0f;
    return ratios[id];
}

// Adds to the list without clearing it, so callers that rebuild must clear it first. The bounds,
// when given, only grow and likewise need a reset beforehand.
void appendColoredVertices(QVector<GLVertex> &out, const QVector<QVector3D> &positions,
                           const QVector<QVector3D> &normals, const QVector<QVector2D> &texCoords,
                           const QColor &color, BoundingBox *bounds)
{
    const bool hasNormals = !normals.isEmpty();
    // Texture coordinates count only together with normals; a vertex without one keeps what the
    // GLVertex constructor set.
    const bool hasTex = hasNormals && !texCoords.isEmpty();
    for (int i = 0; i < positions.size(); ++i) {
        const QVector3D &p = positions.at(i);
        if (bounds)
            bounds->extend(p.x(), p.y(), p.z());
        GLVertex v(p.x(), p.y(), p.z());
        v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
        // A list of normals that is empty or too short is filled up with +Z, the front of an
        // unrotated flat screen.
        const QVector3D n = hasNormals && i < normals.size() ? normals.at(i) : QVector3D(0.0f, 0.0f, 1.0f);
        v.setNormal(n.x(), n.y(), n.z());
        if (hasTex && i < texCoords.size())
            v.setTexcoord(texCoords.at(i).x(), texCoords.at(i).y());
        out.append(v);
    }
}

// ------------------------------------------------------------ grids

void makeFlatSurfaceGrid(float w, float h, PointGrid &points, PointGrid &normals, TexCoordGrid &texCoords,
                         bool doubleSided)
{
    points.clear();
    normals.clear();
    texCoords.clear();
    // The outputs are already cleared here, so an unusable size leaves three empty grids for
    // callers to test.
    if (!isUsableSize(w) || !isUsableSize(h))
        return;
    const QVector3D front(0.0f, 0.0f, 1.0f);
    // Row 0 is the bottom edge with v = 0 and row 1 the top edge with v = 1. A double-sided screen
    // 4 m wide has x = -2, 2, 2, -2 in each row, the last two lying 0.02 m behind the front.
    for (int i = 0; i < 2; ++i) {
        const float y = i == 0 ? 0.0f : h;
        const float v = float(i);
        QVector<QVector3D> rowPoints{QVector3D(-w / 2, y, 0.0f), QVector3D(w / 2, y, 0.0f)};
        QVector<QVector3D> rowNormals{front, front};
        QVector<QVector2D> rowTex{QVector2D(0.0f, v), QVector2D(1.0f, v)};
        if (doubleSided) {
            // The back runs the other way so that its texture reads from behind.
            rowPoints << QVector3D(w / 2, y, -kBackOffset) << QVector3D(-w / 2, y, -kBackOffset);
            rowNormals << -front << -front;
            rowTex << QVector2D(0.0f, v) << QVector2D(1.0f, v);
        }
        points.append(rowPoints);
        normals.append(rowNormals);
        texCoords.append(rowTex);
    }
}

// Shares the surface's points so that the outline cannot drift away from it; only the texture
// coordinates are dropped.
void makeFlatBorderGrid(float w, float h, PointGrid &points, PointGrid &normals, bool doubleSided)
{
    PointGrid allPoints;
    PointGrid allNormals;
    TexCoordGrid tex;
    makeFlatSurfaceGrid(w, h, allPoints, allNormals, tex, doubleSided);
    points = allPoints;
    normals = allNormals;
}

// Makes only the left half, from the centre out to the edge; makeFlatGridLines() mirrors it. Row 0
// is the bottom edge and row 1 the top, with matching columns.
void makeFlatGridLineGrid(float w, float h, PointGrid &points, PointGrid &normals)
{
    points.clear();
    normals.clear();
    if (!isUsableSize(w) || !isUsableSize(h))
        return;
    const float half = w / 2;
    // The wider step applies only when half the width exceeds 512 m, which is 4096 steps of 0.125
    // m.
    const float step = std::max(kGridStep, half / float(kMaxHalfGridPoints));
    QVector<float> xs;
    for (int k = 0;; ++k) {
        const float x = -float(k) * step;
        // Strict, so that the edge is appended exactly once after the loop. A width of 1.2 gives
        // 0, -0.125, -0.25, -0.375, -0.5 and then -0.6; the last gap may be narrower than the
        // step.
        if (!(x > -half))
            break;
        xs.append(x);
    }
    xs.append(-half);
    for (float y : {0.0f, h}) {
        QVector<QVector3D> row;
        for (float x : qAsConst(xs))
            row.append(QVector3D(x, y, 0.0f));
        points.append(row);
        normals.append(QVector<QVector3D>(row.size(), QVector3D(0.0f, 0.0f, 1.0f)));
    }
}

void makeFlatGridLines(float w, float h, QVector<QVector3D> &positions, QVector<QVector3D> &normals)
{
    positions.clear();
    normals.clear();
    PointGrid grid;
    PointGrid gridNormals;
    makeFlatGridLineGrid(w, h, grid, gridNormals);
    if (grid.size() < 2)
        return;
    const QVector<QVector3D> &bottom = grid.at(0);
    const QVector<QVector3D> &top = grid.at(1);
    // A usable size yields at least the centre and the edge, so this is 1 or more and the column
    // list below is never empty.
    const int last = bottom.size() - 1;
    const QVector3D n(0.0f, 0.0f, 1.0f);

    // Vertical lines every 0.5 m from the centre and on the edge; the right
    // half mirrors the left one without drawing the centre line again.
    QList<int> columns;
    // Every fourth point gets a line, and the edge is added if the count missed it. For a width of
    // 1.2 the last index is 5 and the columns are 0, 4 and 5, at x = 0, -0.5 and -0.6; mirroring
    // makes that five lines.
    for (int c = 0; c <= last; c += kLineEvery)
        columns.append(c);
    if (columns.last() != last)
        columns.append(last);
    for (int c : qAsConst(columns))
        appendSegment(positions, normals, bottom.at(c), n, top.at(c), n, kGridLift);
    for (int c : qAsConst(columns)) {
        // The centre x is computed as negative zero, which compares equal to 0, so the centre
        // column is skipped here.
        if (bottom.at(c).x() != 0.0f)
            appendSegment(positions, normals, mirrorX(bottom.at(c)), n, mirrorX(top.at(c)), n, kGridLift);
    }

    // Horizontal lines from the centre to each edge.
    for (float y : gridLineHeights(h)) {
        const QVector3D a(0.0f, y, 0.0f);
        const QVector3D b(bottom.at(last).x(), y, 0.0f);
        // The horizontals come after all verticals, from bottom to top, so when the list is cut to
        // its capacity the uppermost levels go first.
        appendSegment(positions, normals, a, n, b, n, kGridLift);
        appendSegment(positions, normals, mirrorX(a), n, mirrorX(b), n, kGridLift);
    }
}

// ------------------------------------------------------------ model

FlatScreenModel::FlatScreenModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    // A new screen takes its size from the global settings; the matrix is updated last because it
    // depends on the position set below.
    mWidth = globalSettings.flatWidth;
    mHeight = globalSettings.flatHeight;
    position = QVector3D(0.0f, 0.0f, -5.0f);
    mShapeType = ShapeFlat;
    mLayoutDistance = 7.0f;
    mStandHeight = 0.5f;
    mCollisionDir = 1;
    mSeeThrough = false;
    mStickToWall = WallFront;
    updateModelMatrix();
}

FlatScreenModel::~FlatScreenModel()
{
    delete mSizeLabelGLObj;
}

void FlatScreenModel::setScreenShape()
{
    // Hidden grid lines are not rebuilt, so mGridLines keeps its former content until
    // setScreenShape() runs with them shown.
    createScreen();
    createBorder();
    if (mShowGridLines)
        createGridLines();
}

void FlatScreenModel::makeScreenVertices(float width, float height, QVector<QVector3D> &positions,
                                         QVector<QVector3D> &normals, QVector<QVector2D> &texCoords)
{
    PointGrid points;
    PointGrid pointNormals;
    TexCoordGrid tex;
    // The back is made only when the screen cannot be seen through.
    makeFlatSurfaceGrid(width, height, points, pointNormals, tex, !mSeeThrough);
    // An unusable size leaves no first row to ask, so the strip is then built from zero rows and
    // columns.
    const int columns = points.isEmpty() ? 0 : points.at(0).size();
    buildGridStrip(points.size(), columns, points, positions, pointNormals, normals, tex, texCoords);
    buildQuad(points);
}

void FlatScreenModel::createScreen()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    QVector<QVector2D> tex;
    makeScreenVertices(mWidth, mHeight, positions, normals, tex);
    mVertices.clear();
    // Reset before the vertices are added, since extending alone could never shrink the bounds
    // after the screen was made smaller.
    mBounds.reset();
    appendColoredVertices(mVertices, positions, normals, tex, mScreenColor, &mBounds);
}

void FlatScreenModel::makeBorderVertices(float width, float height, QVector<QVector3D> &positions,
                                         QVector<QVector3D> &normals) const
{
    PointGrid points;
    PointGrid pointNormals;
    // The outline follows the front alone, even if the surface also has a back.
    makeFlatBorderGrid(width, height, points, pointNormals, false);
    buildGridBorder(points, pointNormals, positions, normals);
}

void FlatScreenModel::createBorder()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    makeBorderVertices(mWidth, mHeight, positions, normals);
    mBorders.clear();
    appendColoredVertices(mBorders, positions, normals, {}, mBorderColor);
}

void FlatScreenModel::createGridLines()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    makeFlatGridLines(mWidth, mHeight, positions, normals);
    // Cut to the capacity that createGridLinesGLObj() and uploadGridLineVertices() use, so the
    // list never holds more than the buffer is made for.
    cutLinePairs(positions, normals, getMaxLineVertices(), "FlatScreenModel:");
    mGridLines.clear();
    appendColoredVertices(mGridLines, positions, normals, {}, mGridLineColor);
}

void FlatScreenModel::setStickToWall(StickToWall wall)
{
    // Compared before the member is overwritten. On the same wall the screen keeps its place along
    // the wall and only its distance is set again; on a new wall it is centred, at floor height if
    // the wall is upright.
    const bool sameWall = mStickToWall == wall;
    mStickToWall = wall;
    const float W = globalSettings.roomWidth;
    const float H = globalSettings.roomHeight;
    const float D = globalSettings.roomDepth;
    switch (wall) {
    case WallFront:
        // The front looks along +Z, so each rotation turns that direction into the room, whose
        // centre is at x = 0 and z = 0. On the left wall, 90 degrees about y turns +Z into +X.
        rotation = QVector3D(0.0f, 0.0f, 0.0f);
        if (!sameWall)
            position = QVector3D(0.0f, 0.0f, position.z());
        position.setZ(-D / 2);
        break;
    case WallBack:
        rotation = QVector3D(0.0f, 180.0f, 0.0f);
        if (!sameWall)
            position = QVector3D(0.0f, 0.0f, position.z());
        position.setZ(D / 2);
        break;
    case WallLeft:
        rotation = QVector3D(0.0f, 90.0f, 0.0f);
        if (!sameWall)
            position = QVector3D(position.x(), 0.0f, 0.0f);
        position.setX(-W / 2);
        break;
    case WallRight:
        rotation = QVector3D(0.0f, -90.0f, 0.0f);
        if (!sameWall)
            position = QVector3D(position.x(), 0.0f, 0.0f);
        position.setX(W / 2);
        break;
    case WallFloor:
        rotation = QVector3D(-90.0f, 0.0f, 0.0f);
        // Lying down, the screen extends from its bottom edge towards -Z. Starting at half its
        // height centres it: 3 m runs from z = 1.5 to -1.5. On the ceiling it extends towards +Z,
        // hence the opposite sign there.
        position = sameWall ? QVector3D(position.x(), 0.0f, position.z()) : QVector3D(0.0f, 0.0f, mHeight / 2);
        break;
    case WallCeiling:
        rotation = QVector3D(90.0f, 0.0f, 0.0f);
        position = sameWall ? QVector3D(position.x(), H, position.z()) : QVector3D(0.0f, H, -mHeight / 2);
        break;
    default:
        // The new value is already stored, but rotation, position and matrix stay as they were.
        return;
    }
    updateModelMatrix();
}

void FlatScreenModel::fitToRoom()
{
    // Lying down, the room's depth is the height.
    const float D = globalSettings.roomDepth;
    // The level fit is tried only if the upright one reports false, and the matrix is updated only
    // if one of them succeeds. The two origins put the bottom edge at opposite ends of the room,
    // because the floor screen extends towards -Z and the ceiling screen towards +Z.
    if (fitToUprightWall()
        || fitToLevelWall(QVector3D(-90.0f, 0.0f, 0.0f), QVector3D(0.0f, 0.0f, D / 2), QVector3D(90.0f, 0.0f, 0.0f),
                          QVector3D(0.0f, globalSettings.roomHeight, -D / 2), globalSettings.roomWidth, D))
        updateModelMatrix();
}

bool FlatScreenModel::isPointOnSurface(const QVector3D &point) const
{
    if (mFace3DQuads.isEmpty())
        return false;
    // Works on a copy that is given the current transform, so the test follows a moved screen
    // without changing the stored quad.
    Quad3D front = mFace3DQuads.first();
    front.matrix = mTransform;
    return front.isPointOnQuad(point.x(), point.y(), point.z(), true);
}

void FlatScreenModel::getSurfacePoint(QVector3D *point, QVector3D *normal, float widthRatio,
                                      float heightRatio) const
{
    mapSurfacePoint(calcFlatScreenPoint(mWidth, mHeight, widthRatio, heightRatio), point, normal);
}

float FlatScreenModel::getAspectRatio() const
{
    return aspectRatioValue(mAspectRatio);
}

void FlatScreenModel::layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist)
{
    logLayoutRows("layoutFlatScreen:  ");
    // Without rows there is nothing to place, and the widening step is skipped as well.
    if (layoutRowCount() < 1)
        return;
    placeLayoutPrjsOnNormals(refPrj, pjnDist, LayoutPitch::Reference, [this](float wr, float hr) {
        SurfacePoint sp;
        layoutSurfacePoint(wr, hr, &sp);
        return sp;
    });
    // Must follow the placement, because it starts from where the projectors now stand.
    widenToScreenEdges();
}

// A lens that casts above (or below) its axis is pitched to its row's
// image, and casts from ahead of its body: a row planned exactly to the
// screen's top or foot falls short of it there.
void FlatScreenModel::widenToScreenEdges()
{
    const float h = getHeight();
    // Lying on the floor or the ceiling, it is lit from above or below:
    // standing back level buys nothing there.
    if (!(h > 0.0f) || mStickToWall == WallFloor || mStickToWall == WallCeiling)
        return;
    // how near the edge a planned image counts as reaching it, and how
    // near its light must come
    const float planned = 0.01f * h, reached = 0.001f * h;
    // Grouped by layout row because widenRowToEdges() works on a whole row at once; the map hands
    // the rows over in ascending order. For a height of 3 m the two tolerances above are 0.03 m
    // and 0.003 m.
    QMap<int, QVector<EdgeBody>> rows;
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (!prj || !prj->isActive() || lensClearsByLock(*prj))
            continue;
        bool toTop = false, toFoot = false;
        plannedToEdges(prj, h, planned, &toTop, &toFoot);
        // Projectors whose image is planned for neither edge are left where they were placed.
        if (!toTop && !toFoot)
            continue;
        SurfacePoint sp;
        layoutSurfacePoint(prj->mLayoutWRatio, prj->mLayoutHRatio, &sp);
        // The target is mapped from local to world coordinates. The out-of-space state and the
        // kept place are recorded for all rows before the first row is widened, so they describe
        // the original placement.
        rows[prj->mLayoutRow].append(
            {prj, mTransform.map(sp.point), toTop, toFoot, isPrjOutOfSpace(currentSpace, prj), KeptPlace(prj)});
    }
    // Leaves before the triangle tree is built, which is then made once and shared by all rows.
    if (rows.isEmpty())
        return;
    const SurfaceTree surface(screenTriangles(this));
    // Takes world points back to the screen's own frame, where the foot is y = 0 and the top is y
    // = h whatever wall it stands on.
    const QMatrix4x4 local = mTransform.inverted();
    // the corners as well as the middle: a turned body's edge need not lie level
    for (const QVector<EdgeBody> &row : qAsConst(rows))
        widenRowToEdges(row, surface, local, h, reached, {0.02f, 0.5f, 0.98f}, 0.05f, h,
                        [](const ProjectorModel &) { return true; });
}

// The result is in local coordinates; widenToScreenEdges() maps it to the world itself. out must
// not be null.
bool FlatScreenModel::layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const
{
    *out = calcFlatScreenPoint(getWidth(), getHeight(), widthRatio, heightRatio);
    return true;
}

// ------------------------------------------------------------ GPU buffers

int FlatScreenModel::getMaxLineVertices() const
{
    return mMaxLineVertices;
}

// The capacity must agree with uploadGridLineVertices(), and through getMaxLineVertices() with the
// cut in createGridLines().
void FlatScreenModel::createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mGridLinesGL, program, glWidget, getMaxLineVertices());
}

void FlatScreenModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mBorderGL, program, glWidget, getMaxBorderVertices());
}

void FlatScreenModel::createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    // The label buffer is made along with the surface, so callers need no separate call for it.
    ScreenShapeModel::createSurfaceGLObj(program, glWidget);
    createSizeLabelGLObj(program, glWidget);
}

void FlatScreenModel::createSizeLabelGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mSizeLabelGLObj, program, glWidget, mSizeLabelCapacity);
}

void FlatScreenModel::uploadBorderVertices()
{
    uploadVertexList(mBorderGL, mBorders, getMaxBorderVertices(), "FlatScreenModel:", "border");
}

void FlatScreenModel::uploadGridLineVertices()
{
    uploadVertexList(mGridLinesGL, mGridLines, getMaxLineVertices(), "FlatScreenModel:", "grid lines");
}

void FlatScreenModel::bindSizeLabelVAO()
{
    bindVAO(mSizeLabelGLObj);
}

void FlatScreenModel::releaseSizeLabelVAO()
{
    releaseVAO(mSizeLabelGLObj);
}

// ------------------------------------------------------------ size label

QString FlatScreenModel::getWidthText() const
{
    // The stored size is in metres; the text uses the current length unit with the number of
    // decimals chosen for that unit.
    return QString::number(double(metreToUnit(mWidth, lengthUnit)), 'f', lengthUnitDecimals(lengthUnit));
}

QString FlatScreenModel::getHeightText() const
{
    return QString::number(double(metreToUnit(mHeight, lengthUnit)), 'f', lengthUnitDecimals(lengthUnit));
}

// Replaces the whole label with one glyph and uploads it. For several glyphs, clear the list once,
// call appendSizeLabelGlyph() for each and upload at the end.
void FlatScreenModel::updateSizeLabelGlyph(double x, double y, double w, double h, float glyphScale, int kind)
{
    mSizeLabelVertices.clear();
    appendSizeLabelGlyph(x, y, w, h, glyphScale, kind);
    uploadSizeLabelGlyphs();
}

void FlatScreenModel::uploadSizeLabelGlyphs()
{
    uploadVertexList(mSizeLabelGLObj, mSizeLabelVertices, mSizeLabelCapacity, "FlatScreenModel:", "size label");
}

// Adds four vertices for one glyph without clearing or uploading. The rectangle is laid out in the
// plane y = 0, with the given y running along z, and is then turned and moved into place. The
// corner order is that of a two-triangle strip.
void FlatScreenModel::appendSizeLabelGlyph(double x, double y, double w, double h, float glyphScale, int kind)
{
    const float x0 = float(x);
    const float y0 = float(y);
    const float x1 = float(x + w);
    const float y1 = float(y + h);
    const struct {
        QVector3D p;
        QVector2D t;
    } corners[4] = {{{x0, 0.0f, y0}, {0.0f, 0.0f}},
                    {{x0, 0.0f, y1}, {0.0f, 1.0f}},
                    {{x1, 0.0f, y0}, {1.0f, 0.0f}},
                    {{x1, 0.0f, y1}, {1.0f, 1.0f}}};

    QVector3D offset;
    QQuaternion labelRotation;
    const float G = glyphScale;
    if (kind == 0) {
        // Above the top edge, starting near the left corner: a 4 by 2 m screen with a scale of 0.1
        // gives (-1.7, 2.15, 0). The quarter turn about x stands the glyph upright, facing the
        // front, with its y running downwards.
        offset = QVector3D(3 * G - mWidth / 2, mHeight + 1.5f * G, 0.0f);
        labelRotation = QQuaternion::fromEulerAngles(90.0f, 0.0f, 0.0f);
    } else if (kind == 1) {
        // Left of the screen at half height, (-2.2, 1, 0) for the same sizes. The two turns make
        // the text read upwards while it still faces the front. Any other kind stays unturned at
        // the local origin.
        offset = QVector3D(-(mWidth / 2 + 2 * G), mHeight / 2, 0.0f);
        labelRotation = QQuaternion::fromEulerAngles(0.0f, 90.0f, 90.0f);
    }
    // The offset is applied before the label's turn, so it is measured along the screen's own axes
    // and not the glyph's.
    QMatrix4x4 place = mTransform;
    place.translate(offset);
    place.rotate(labelRotation);
    const QVector3D normal = labelRotation.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));

    for (const auto &c : corners) {
        const QVector3D p = place.map(c.p);
        GLVertex v(p.x(), p.y(), p.z());
        v.setColor(43.0f / 255.0f, 245.0f / 255.0f, 1.0f);
        v.setNormal(normal.x(), normal.y(), normal.z());
        v.setTexcoord(c.t.x(), c.t.y());
        mSizeLabelVertices.append(v);
    }
}
