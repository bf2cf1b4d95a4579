/*
 * Builds the vertex lists of an upright elliptic cylinder screen, answers point and distance
 * queries on it and spreads projectors over it. createScreen() fills the shared centre, unrolled
 * width, arc step and arc table; getSurfacePoint() and calcArcDistance() read them, so they need a
 * built screen or values taken over by copyFrom(). The pan is turned into the mesh points while
 * the model matrix only translates, so each query applies or undoes the pan itself. For a layout,
 * calcPrjPosRatio() works out width and height ratios, and layoutPrjToScreen() places the
 * projectors along the normals that getSurfacePoint() returns.
 */
#include "CylinderScreenModel.h"

#include "core/SceneObject.h"
#include "shapes/CylinderMesh.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
// Metres by which the lines move along the inward normal, so that they do not share the depth of
// the wall they are drawn on.
constexpr float kGridLineInset = 0.01f;
constexpr float kGridLevelSpacing = 0.5f;
// Length of the undo and redo lists, which start as zeros. Both save methods must store the same
// five values in the same order.
constexpr int kSizeValues = 5;

GLVertex makeCylinderVertex(const QVector3D &p, const QColor &color, const QVector3D &n, const QVector2D &tex)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
    v.setNormal(n.x(), n.y(), n.z());
    v.setTexcoord(tex.x(), tex.y());
    return v;
}

// A point without a matching normal gets +Z. The texture coordinate (-1, -1) lies outside the 0 to
// 1 range of an image.
void toLineVertices(const QVector<QVector3D> &points, const QVector<QVector3D> &normals, const QColor &color,
                    QVector<GLVertex> &out)
{
    out.clear();
    out.reserve(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const QVector3D n = i < normals.size() ? normals.at(i) : QVector3D(0.0f, 0.0f, 1.0f);
        out.append(makeCylinderVertex(points.at(i), color, n, QVector2D(-1.0f, -1.0f)));
    }
}
} // namespace

// ------------------------------------------------------------ free builders

void createCylinderBorder(float radius1, float radius2, float height, float opening, float pan,
                          QVector<QVector3D> &points, QVector<QVector3D> &normals)
{
    // The grid is made without its back side, so each edge is outlined once. Every segment adds
    // two points and two normals, which keeps both lists the same length.
    points.clear();
    normals.clear();
    PointGrid grid, gridNormals;
    TexCoordGrid tex;
    QVector3D centre;
    float length = 0.0f, step = 0.0f;
    QList<float> table;
    makeCylinderSurfaceGrid(radius1, radius2, height, opening, pan, false, grid, gridNormals, tex, centre,
                            length, step, table);
    // Bad dimensions give an empty grid, and the caller then gets two empty lists.
    if (grid.isEmpty())
        return;
    auto segment = [&](int r1, int c1, int r2, int c2) {
        points.append(grid.at(r1).at(c1));
        points.append(grid.at(r2).at(c2));
        normals.append(gridNormals.at(r1).at(c1));
        normals.append(gridNormals.at(r2).at(c2));
    };
    const int rows = grid.size();
    const int cols = grid.first().size();
    for (int c = 1; c < cols; ++c)
        segment(0, c - 1, 0, c);
    for (int c = cols - 1; c > 0; --c)
        segment(rows - 1, c, rows - 1, c - 1);
    // On a closed ring the first and last columns meet, so a vertical there would draw a seam.
    // Only an open ring gets its two sides.
    if (opening != 0.0f) {
        for (int col : {0, cols - 1}) {
            for (int r = 1; r < rows; ++r)
                segment(r - 1, col, r, col);
        }
    }
    qCDebug(lcProjection) << "createCylinderBorder: size =" << points.size();
}

void createCylinderGridLines(float radius1, float radius2, float height, float opening, float pan,
                             QVector<QVector3D> &points, QVector<QVector3D> &normals, int maxVertices)
{
    points.clear();
    normals.clear();
    PointGrid grid, gridNormals;
    makeCylinderLineGrid(radius1, radius2, height, opening, pan, grid, gridNormals);
    if (grid.size() < 2)
        return;
    const QVector<QVector3D> &bottom = grid.first();
    const QVector<QVector3D> &top = grid.last();
    const QVector<QVector3D> &bottomN = gridNormals.first();
    const QVector<QVector3D> &topN = gridNormals.last();
    const int cols = qMin(bottom.size(), top.size());

    // The verticals go in first, two vertices per column, because what they use is taken off the
    // vertex budget before the levels are counted.
    for (int c = 0; c < cols; ++c) {
        points.append(bottom.at(c) + kGridLineInset * bottomN.at(c));
        points.append(top.at(c) + kGridLineInset * topN.at(c));
        normals.append(bottomN.at(c));
        normals.append(topN.at(c));
    }

    // Levels every 0.5 m; a tall cylinder gets them at a multiple of that so
    // that all levels fit the buffer.
    const float bottomY = bottom.first().y();
    const float topY = top.first().y();
    const float span = topY - bottomY;
    const int perLevel = 2 * (cols - 1);
    float spacing = kGridLevelSpacing;
    // With a single column a level has no segments, and the division below would be by zero.
    if (perLevel > 0) {
        const int maxLevels = (maxVertices - points.size()) / perLevel;
        // Counts the bottom level, the steps above it and the top: a span of 2.2 m at 0.5 m gives
        // ceil(4.4) + 1 = 6, at 0, 0.5, 1, 1.5, 2 and 2.2 m.
        auto levelCount = [&](float s) { return double(std::ceil(double(span) / double(s))) + 1.0; };
        if (levelCount(spacing) > maxLevels) {
            const double gaps = qMax(1, maxLevels - 1);
            // For a span of 20 m and room for 11 levels there are 10 gaps, so the factor is
            // ceil(20 / 5) = 4. The spacing becomes 2 m, which gives exactly 11 levels instead of
            // 41.
            double factor = std::ceil(double(span) / (double(kGridLevelSpacing) * gaps));
            // Catches a factor that rounding left too small. The limit is at least 2 because a
            // positive span never has fewer than its bottom and top levels; with a lower limit the
            // loop would not end.
            while (levelCount(float(factor) * kGridLevelSpacing) > qMax(2, maxLevels))
                factor += 1.0;
            spacing = float(factor) * kGridLevelSpacing;
            qCDebug(lcProjection) << "createCylinderGridLines: levels spread to" << spacing << "m to fit" << maxVertices
                     << "vertices";
        }
    }
    for (int k = 0;; ++k) {
        // Multiplying instead of adding up keeps rounding errors from growing with the height. The
        // last level is pulled down to the top edge, so the uppermost gap may be narrower than the
        // rest.
        float y = bottomY + k * spacing;
        const bool last = y >= topY;
        if (last)
            y = topY;
        for (int c = 1; c < cols; ++c) {
            for (int j : {c - 1, c}) {
                const QVector3D p(bottom.at(j).x(), y, bottom.at(j).z());
                points.append(p + kGridLineInset * bottomN.at(j));
                normals.append(bottomN.at(j));
            }
        }
        if (last)
            break;
    }
}

// ------------------------------------------------------------ model

CylinderScreenModel::CylinderScreenModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    mShapeType = ShapeCylinder;
    mRadius1 = 4.0f;
    mRadius2 = 4.0f;
    mHeight = 2.2f;
    mRingOpening = 0.0f;
    mPan = 0.0f;
    // With a radius of 4 m the axis lies 4 m behind the local origin in +Z, so this places it at
    // the centre of the world.
    position = QVector3D(0.0f, 0.0f, -4.0f);
    mSeeThrough = false;
    mInRoomCenter = false;
    mLayoutDistance = 7.0f;
    mSizeUndo = QVector<float>(kSizeValues, 0.0f);
    mSizeRedo = QVector<float>(kSizeValues, 0.0f);
    updateModelMatrix();
}

CylinderScreenModel::~CylinderScreenModel() = default;

void CylinderScreenModel::updateModelMatrix()
{
    // The pan lives in the meshes; the rotation is not applied.
    mTransform.setToIdentity();
    mTransform.translate(position);
    modelMatrix = mTransform;
    // Children hang on this matrix, so their subtrees must follow each change of position.
    if (owner) {
        for (SceneObject *child : owner->children)
            updateSubtreeModelMatrices(child);
    }
}

void CylinderScreenModel::copyFrom(const ScreenShapeModel &src)
{
    ScreenShapeModel::copyFrom(src);
    // The arc table goes with the unrolled width, so that point queries
    // agree before the copy is rebuilt.
    mArcAngleTable = src.mArcAngleTable;
    mArcStep = src.mArcStep;
}

void CylinderScreenModel::setScreenShape()
{
    // The surface comes first because it refreshes the centre and arc table. Hidden grid lines are
    // not rebuilt, and mGridLines keeps its former content until they are shown and built again.
    createScreen();
    createBorder();
    if (mShowGridLines)
        createGridLines();
}

float CylinderScreenModel::getWidth() const
{
    return mUnrolledWidth;
}

// createCylinderBorder() writes separate pairs of points; a strip would join edges that do not
// touch.
int CylinderScreenModel::getBorderPrimitive() const
{
    return GL_LINES;
}

int CylinderScreenModel::getMaxSurfaceVertices() const
{
    return kMaxSurfaceVertices;
}

// The capacity given here must stay the one that uploadGridLineVertices() passes; the border pair
// of methods follows the same rule.
void CylinderScreenModel::createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mGridLinesGL, program, glWidget, kMaxGridLineVertices);
}

void CylinderScreenModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mBorderGL, program, glWidget, kMaxBorderVertices);
}

void CylinderScreenModel::uploadBorderVertices()
{
    uploadVertexList(mBorderGL, mBorders, kMaxBorderVertices, "CylinderScreenModel:", "border");
}

void CylinderScreenModel::uploadGridLineVertices()
{
    uploadVertexList(mGridLinesGL, mGridLines, kMaxGridLineVertices, "CylinderScreenModel:", "grid lines");
}

void CylinderScreenModel::createScreen()
{
    PointGrid grid, normals;
    TexCoordGrid tex;
    // When the sizes give no grid, the centre, width, step and table keep their former values,
    // while the vertex list below still ends up empty.
    makeCylinderSurfaceGrid(mRadius1, mRadius2, mHeight, mRingOpening, mPan, !mSeeThrough, grid, normals, tex,
                            mCenter, mUnrolledWidth, mArcStep, mArcAngleTable);
    QVector<QVector3D> stripPoints, stripNormals;
    QVector<QVector2D> stripTex;
    if (!grid.isEmpty()) {
        buildGridStrip(grid.size(), grid.first().size(), grid, stripPoints, normals, stripNormals, tex,
                       stripTex);
        buildQuad(PointGrid(grid));
    }
    mVertices.clear();
    // Texture coordinates are used only if the strip has one for every point; otherwise all
    // vertices get (-1, -1), so that no part of an image is shifted.
    const bool textured = stripNormals.size() == stripPoints.size() && stripTex.size() == stripPoints.size();
    for (int i = 0; i < stripPoints.size(); ++i) {
        const QVector3D n = i < stripNormals.size() ? stripNormals.at(i) : QVector3D(0.0f, 0.0f, 1.0f);
        const QVector2D t = textured ? stripTex.at(i) : QVector2D(-1.0f, -1.0f);
        mVertices.append(makeCylinderVertex(stripPoints.at(i), mScreenColor, n, t));
    }
}

void CylinderScreenModel::createBorder()
{
    QVector<QVector3D> points, normals;
    createCylinderBorder(mRadius1, mRadius2, mHeight, mRingOpening, mPan, points, normals);
    toLineVertices(points, normals, mBorderColor, mBorders);
}

void CylinderScreenModel::createGridLines()
{
    QVector<QVector3D> points, normals;
    createCylinderGridLines(mRadius1, mRadius2, mHeight, mRingOpening, mPan, points, normals,
                            kMaxGridLineVertices);
    toLineVertices(points, normals, mGridLineColor, mGridLines);
    qCDebug(lcProjection) << "CylinderScreenModel: mGridLines size =" << mGridLines.size();
}

// The mesh helper knows no pan, so its point is turned about the vertical axis through mCenter.
// With both radii 4 and a pan of 90 degrees, (0, y, 0) is (0, y, -4) from the axis, turns to (-4,
// y, 0) and ends at (-4, y, 4); its normal turns from +Z to +X.
SurfacePoint CylinderScreenModel::getSurfacePoint(float wr, float hr) const
{
    SurfacePoint sp = calcCylinderScreenPoint(mRadius1, mRadius2, getHeight(), mArcStep, mUnrolledWidth,
                                              mArcAngleTable, wr, hr);
    const QQuaternion pan = QQuaternion::fromEulerAngles(0.0f, mPan, 0.0f);
    const QVector3D axis(mCenter.x(), 0.0f, mCenter.z());
    sp.point = axis + pan.rotatedVector(sp.point - axis);
    sp.normal = pan.rotatedVector(sp.normal);
    return sp;
}

bool CylinderScreenModel::isPointOnSurface(const QVector3D &point) const
{
    // The negated comparison also turns away NaN radii, and zero would divide by zero below.
    if (!(mRadius1 > 0.0f) || !(mRadius2 > 0.0f))
        return false;
    const QVector3D c = mTransform.map(mCenter);
    const float h = getHeight();
    if (!isInRange(c.y() - h / 2.0f, c.y() + h / 2.0f, point.y()))
        return false;
    // Turning the offset back by the pan lines it up with the ellipse's own axes, where mRadius2
    // belongs to x and mRadius1 to z.
    const QVector3D d = QQuaternion::fromEulerAngles(0.0f, -mPan, 0.0f)
                            .rotatedVector(QVector3D(point.x() - c.x(), 0.0f, point.z() - c.z()));
    // Zero on the ellipse, negative inside and positive outside. The tolerance of 0.03 is on the
    // squared ratio, so at a radius of 4 m it accepts about 0.06 m to either side.
    const float e = d.x() * d.x() / (mRadius2 * mRadius2) + d.z() * d.z() / (mRadius1 * mRadius1) - 1.0f;
    return std::fabs(e) <= 0.03f;
}

float CylinderScreenModel::calcArcDistance(const QVector3D &p1, const QVector3D &p2) const
{
    const QVector3D c = mTransform.map(mCenter);
    const QQuaternion back = QQuaternion::fromEulerAngles(0.0f, -mPan, 0.0f);
    // The helper expects points without pan, so both are turned back about the centre. It takes
    // the x radius before the z radius, the reverse of the order used by the mesh builders.
    return calcCylinderArcDistance(c + back.rotatedVector(p1 - c), c + back.rotatedVector(p2 - c), c, mArcStep,
                                   mArcAngleTable, mRadius2, mRadius1);
}

void CylinderScreenModel::saveSizeUndoState()
{
    mSizeUndo = {mRadius1, mRadius2, mHeight, mRingOpening, mPan};
}

void CylinderScreenModel::saveSizeRedoState()
{
    mSizeRedo = {mRadius1, mRadius2, mHeight, mRingOpening, mPan};
}

// ------------------------------------------------------------ layout

void CylinderScreenModel::calcPrjPosRatio(double, double imageH, QList<QPair<float, float>> *ratios)
{
    qCDebug(lcProjection).noquote() << QStringLiteral("CylinderScreenModel: calcPrjPosRatio: rows = %1, cols = %2")
                              .arg(mRows)
                              .arg(mCols);
    // Cleared before the checks, so a layout that cannot be placed returns an empty list and not
    // the previous one.
    if (ratios)
        ratios->clear();
    const float height = getHeight();
    if (mRows < 1 || mCols < 1 || !(height > 0.0f)) {
        qCDebug(lcProjection) << "calcPrjPosRatio: nothing to place with" << mRows << "x" << mCols << "on height" << height;
        return;
    }
    // The image height becomes a share of the screen: 1.1 m on a height of 2.2 m is 0.5. The
    // vertical offset is divided by the height for the same reason.
    const float rowImage = rowSpacingImage(mRows, float(imageH / double(height)), mBlendV);
    const QList<float> rowList = calcRowPosRatios(mRows, rowImage, mBlendV, mOffsetV / height);
    // A row one column short spreads its images evenly round the ring.
    const QList<int> rowCols = rowColumnsForCount(mLayoutPrjs.size(), rowList.size(), mCols);
    int i = 0;
    for (int r = 0; r < rowList.size(); ++r) {
        const int cols = rowCols.at(r);
        // Each column gets an equal share of the unrolled width, 0.25 for four columns, with no
        // blend or offset. The list is then reversed, so projectors are numbered against the order
        // of the computed ratios.
        QList<float> colList = calcColPosRatios(cols, 1.0f / float(cols), 0.0f, 0.0f);
        std::reverse(colList.begin(), colList.end());
        for (float w : qAsConst(colList)) {
            // The index runs on from row to row, so mLayoutPrjs is filled one complete row after
            // another.
            setLayoutPlace(i, w, rowList.at(r), r, ratios);
            ++i;
        }
    }
}

void CylinderScreenModel::layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist)
{
    const int layers = layoutRowCount();
    qCDebug(lcProjection).noquote() << "CylinderScreenModel::layoutPrjToScreen:  " << "prj Count =" << mLayoutPrjs.size()
                       << ", layers =" << layers;
    if (layers < 1 || !refPrj)
        return;
    placeLayoutPrjsOnNormals(refPrj, pjnDist, LayoutPitch::ByLens,
                             [this](float wr, float hr) { return getSurfacePoint(wr, hr); });
}

// The point is local and already includes the pan. out is written unchecked and must not be null.
bool CylinderScreenModel::layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const
{
    *out = getSurfacePoint(widthRatio, heightRatio);
    return true;
}
