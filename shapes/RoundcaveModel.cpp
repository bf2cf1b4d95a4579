#include "RoundcaveModel.h"
#include "KeptPlace.h"
#include "ScreenSurface.h"

#include "core/SceneObject.h"
#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kBackLayer = 0.02f;
constexpr float kRoundcaveBorderLift = 0.0001f;
constexpr float kCornerLift = 0.0021f;
constexpr float kRoundcaveGridLift = 0.001f;
constexpr float kGridSpacing = 0.5f;
constexpr double kRoundcavePi = 3.14159265358979323846;

const QVector3D kLeftNormal(1.0f, 0.0f, 0.0f);
const QVector3D kFrontNormal(0.0f, 0.0f, 1.0f);
const QVector3D kRightNormal(-1.0f, 0.0f, 0.0f);
const QVector3D kBackNormal(0.0f, 0.0f, -1.0f);

bool isUsableRoundcaveSize(float width, float height, float depth)
{
    return std::isfinite(width) && std::isfinite(height) && std::isfinite(depth) && width != 0.0f
           && depth != 0.0f && height > 0.0f;
}

GLVertex makeRoundcaveVertex(const QVector3D &p, const QColor &color, const QVector3D &n, const QVector2D &tex)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
    v.setNormal(n.x(), n.y(), n.z());
    v.setTexcoord(tex.x(), tex.y());
    return v;
}

void roundcaveLineVertices(const QVector<QVector3D> &points, const QVector<QVector3D> &normals, const QColor &color,
                    QVector<GLVertex> &out)
{
    out.clear();
    out.reserve(points.size());
    for (int i = 0; i < points.size(); ++i) {
        const QVector3D n = i < normals.size() ? normals.at(i) : QVector3D(0.0f, 0.0f, 1.0f);
        out.append(makeRoundcaveVertex(points.at(i), color, n, QVector2D(-1.0f, -1.0f)));
    }
}

// Yaw in degrees that turns +z onto the horizontal direction v.
float yawOf(const QVector3D &v)
{
    return float(std::atan2(-double(v.x()), double(v.z())) * 180.0 / kRoundcavePi);
}

QVector3D mirrored(const QVector3D &v)
{
    return QVector3D(-v.x(), v.y(), v.z());
}

float clampToRange(float value, const LockRange &range)
{
    if (!(range.min <= range.max))
        return value;
    return qBound(range.min, value, range.max);
}

// Heights tried for a body that takes its own height, this far apart.
constexpr float kStaggerStep = 0.05f;
constexpr int kStaggerPasses = 4;

// Overlapping bodies weigh more than a body in a light: a lens inside
// another body lights nothing.
constexpr int kStaggerOverlapCost = 4;

// A body stepped through the wall behind it would throw through the screen.
// `local` maps the world into the cave's frame.
bool bodyInsideWalls(const ProjectorModel &prj, const QMatrix4x4 &local, float width, float depth)
{
    const BoundingBox box = layoutmath::placedBodyBox(prj, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 8; ++i) {
        const QVector3D c = local.map(box.placement.map(
            QVector3D(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY, i & 4 ? box.maxZ : box.minZ)));
        if (std::fabs(c.x()) > 0.5f * width || c.z() < 0.0f || c.z() > depth)
            return false;
    }
    return true;
}

// Whether the body (with its margins) keeps between the room's floor and
// ceiling: a body that took a height of its own is never the one the room
// report asks to come nearer its screen.
bool withinRoomHeight(const ProjectorModel *prj)
{
    if (!currentSpace)
        return true;
    const QVector3D &m = prj->mBodyMargins;
    const BoundingBox box = layoutmath::placedBodyBox(*prj, m.x(), m.y(), m.z());
    for (int i = 0; i < 8; ++i) {
        const float y = box.placement
                            .map(QVector3D(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY,
                                           i & 4 ? box.maxZ : box.minZ))
                            .y();
        if (y < currentSpace->bounds.minY || y > currentSpace->bounds.maxY)
            return false;
    }
    return true;
}

// A row's bodies' places before a search moved them.
class KeptRow
{
public:
    KeptRow(const QList<ProjectorModel *> &movable, const QList<int> &row) : mMovable(movable), mRow(row)
    {
        for (int k : row)
            mPlaces.append(KeptPlace(movable.at(k)));
    }
    const KeptPlace &at(int j) const { return mPlaces.at(j); }
    void restore() const
    {
        for (int j = 0; j < mRow.size(); ++j)
            mPlaces.at(j).putBack(mMovable.at(mRow.at(j)));
    }

private:
    const QList<ProjectorModel *> &mMovable;
    const QList<int> &mRow;
    QVector<KeptPlace> mPlaces;
};
} // namespace

int RoundcaveModel::faceSideOf(const ProjectorModel &prj) const
{
    const float w = getWidth(), d = mDepth;
    const float t = prj.mLayoutWRatio * (2.0f * w + 2.0f * d);
    return (t >= w && t < w + d) || t >= 2.0f * w + d ? 1 : 0;
}

// ------------------------------------------------------------ free builders

void makeRoundcaveSurfaceGrid(float width, float height, float depth, PointGrid &grid, PointGrid &normals,
                              TexCoordGrid &texcoords, bool doubleSided)
{
    grid.clear();
    normals.clear();
    texcoords.clear();
    if (!isUsableRoundcaveSize(width, height, depth))
        return;
    const float w2 = width / 2.0f;
    const float perimeter = 2.0f * width + 2.0f * depth;
    const float u[8] = {0.0f,
                        depth / perimeter,
                        depth / perimeter,
                        (depth + width) / perimeter,
                        (depth + width) / perimeter,
                        (2.0f * depth + width) / perimeter,
                        (2.0f * depth + width) / perimeter,
                        1.0f};
    for (float y : {0.0f, height}) {
        QVector<QVector3D> p = {QVector3D(-w2, y, depth), QVector3D(-w2, y, 0.0f), QVector3D(-w2, y, 0.0f),
                                QVector3D(w2, y, 0.0f),   QVector3D(w2, y, 0.0f),  QVector3D(w2, y, depth),
                                QVector3D(w2, y, depth),  QVector3D(-w2, y, depth)};
        QVector<QVector3D> n = {kLeftNormal,  kLeftNormal,  kFrontNormal, kFrontNormal,
                                kRightNormal, kRightNormal, kBackNormal,  kBackNormal};
        QVector<QVector2D> t;
        for (float uu : u)
            t.append(QVector2D(uu, y / height));
        if (doubleSided) {
            for (int k = 7; k >= 0; --k) {
                p.append(p.at(k) - kBackLayer * n.at(k));
                n.append(-n.at(k));
                t.append(QVector2D(1.0f - t.at(k).x(), t.at(k).y()));
            }
        }
        grid.append(p);
        normals.append(n);
        texcoords.append(t);
    }
}

void makeRoundcaveGridLineGrid(float width, float height, float depth, PointGrid &grid, PointGrid &normals,
                               bool backOpen)
{
    grid.clear();
    normals.clear();
    // A zero height would give two rows in one place and no lines.
    if (!(std::isfinite(width) && std::isfinite(depth) && std::isfinite(height) && height > 0.0f))
        return;
    const float x0 = -width / 2.0f;
    for (float y : {0.0f, height}) {
        QVector<QVector3D> p, n;
        auto add = [&](const QVector3D &point, const QVector3D &normal) {
            p.append(point);
            n.append(normal);
        };
        if (x0 < 0.0f) {
            for (int k = 0; k == 0 || -k * kGridSpacing > x0; ++k)
                add(QVector3D(-k * kGridSpacing, y, 0.0f), kFrontNormal);
        }
        if (depth > 0.0f) {
            add(QVector3D(x0, y, 0.0f), kFrontNormal);
            add(QVector3D(x0, y, 0.0f), kLeftNormal);
            for (int k = 1; k * kGridSpacing < depth; ++k)
                add(QVector3D(x0, y, k * kGridSpacing), kLeftNormal);
        }
        add(QVector3D(x0, y, depth), kLeftNormal);
        add(QVector3D(x0, y, depth), kBackNormal);
        if (!backOpen && x0 < 0.0f) {
            for (int k = 0; k == 0 || -k * kGridSpacing > x0; ++k)
                add(QVector3D(-k * kGridSpacing, y, depth), kBackNormal);
        }
        grid.append(p);
        normals.append(n);
    }
}

// ------------------------------------------------------------ model

RoundcaveModel::RoundcaveModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    mShapeType = ShapeRoundcave;
    mWidth = 6.0f;
    mHeight = 2.5f;
    mDepth = 9.0f;
    mFrontOpen = mBackOpen = mLeftOpen = mRightOpen = false;
    mSeeThrough = false;
    mInRoomCenter = true;
    position = QVector3D(0.0f, 0.0f, -4.5f);
    updateModelMatrix();
}

RoundcaveModel::~RoundcaveModel() = default;

void RoundcaveModel::copyFrom(const ScreenShapeModel &src)
{
    ScreenShapeModel::copyFrom(src);
    if (const auto *cave = dynamic_cast<const RoundcaveModel *>(&src))
        mPerimeter = cave->mPerimeter;
}

void RoundcaveModel::setScreenShape()
{
    createScreen();
    createBorder();
    if (mShowGridLines)
        createGridLines();
}

int RoundcaveModel::getSurfacePrimitive() const
{
    return GL_TRIANGLES;
}

int RoundcaveModel::getBorderPrimitive() const
{
    return GL_LINES;
}

int RoundcaveModel::getMaxSurfaceVertices() const
{
    return kMaxSurfaceVertices;
}

void RoundcaveModel::createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mGridLinesGL, program, glWidget, kMaxGridLineVertices);
}

void RoundcaveModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mBorderGL, program, glWidget, kMaxBorderVertices);
}

void RoundcaveModel::uploadBorderVertices()
{
    uploadVertexList(mBorderGL, mBorders, kMaxBorderVertices, "RoundcaveModel:", "border");
}

void RoundcaveModel::uploadGridLineVertices()
{
    uploadVertexList(mGridLinesGL, mGridLines, kMaxGridLineVertices, "RoundcaveModel:", "grid lines");
}

void RoundcaveModel::meshToTriangles(int rows, int cols, const PointGrid &grid, QVector<QVector3D> &positions,
                                     const PointGrid &normalGrid, QVector<QVector3D> &normals,
                                     const TexCoordGrid &texGrid, QVector<QVector2D> &texcoords) const
{
    positions.clear();
    normals.clear();
    texcoords.clear();
    qCDebug(lcProjection) << "meshToTriangles: ";
    rows = qMin(rows, grid.size());
    auto skipped = [&](int c) {
        if ((c == 0 && mLeftOpen) || (c == 2 && mFrontOpen) || (c == 4 && mRightOpen) || (c == 6 && mBackOpen))
            return true;
        if (mSeeThrough)
            return false;
        const int h = cols / 2;
        return (c == h + 6 && mLeftOpen) || (c == h + 4 && mFrontOpen) || (c == h + 2 && mRightOpen)
               || (c == h && mBackOpen);
    };
    for (int r = 1; r < rows; ++r) {
        const int n = qMin(cols, qMin(grid.at(r - 1).size(), grid.at(r).size()));
        for (int c = 0; c + 1 < n; c += 2) {
            if (skipped(c))
                continue;
            const int cells[6][2] = {{r - 1, c}, {r, c}, {r - 1, c + 1}, {r, c}, {r - 1, c + 1}, {r, c + 1}};
            for (const auto &cell : cells) {
                positions.append(grid.at(cell[0]).at(cell[1]));
                if (cell[0] < normalGrid.size() && cell[1] < normalGrid.at(cell[0]).size())
                    normals.append(normalGrid.at(cell[0]).at(cell[1]));
                if (!texGrid.isEmpty() && cell[0] < texGrid.size() && cell[1] < texGrid.at(cell[0]).size())
                    texcoords.append(texGrid.at(cell[0]).at(cell[1]));
            }
        }
    }
    qCDebug(lcProjection) << "vertices size =" << positions.size();
}

void RoundcaveModel::createScreen()
{
    PointGrid grid, normalGrid;
    TexCoordGrid texGrid;
    makeRoundcaveSurfaceGrid(mWidth, mHeight, mDepth, grid, normalGrid, texGrid, !mSeeThrough);
    QVector<QVector3D> positions, normals;
    QVector<QVector2D> texcoords;
    if (!grid.isEmpty()) {
        mPerimeter = 2.0f * mWidth + 2.0f * mDepth;
        meshToTriangles(grid.size(), grid.first().size(), grid, positions, normalGrid, normals, texGrid,
                        texcoords);
        qCDebug(lcProjection) << "Round cave shape vertices size =" << positions.size() << ", rows =" << grid.size()
                 << ", cols =" << grid.first().size();
        buildQuad(grid);
    }
    mVertices.clear();
    const bool hasNormals = normals.size() == positions.size();
    const bool textured = hasNormals && texcoords.size() == positions.size();
    for (int i = 0; i < positions.size(); ++i) {
        mVertices.append(makeRoundcaveVertex(positions.at(i), mScreenColor,
                                    hasNormals ? normals.at(i) : QVector3D(0.0f, 0.0f, 1.0f),
                                    textured ? texcoords.at(i) : QVector2D(-1.0f, -1.0f)));
    }
    mCenter = QVector3D(0.0f, 0.0f, mDepth / 2.0f);
    const float w2 = getWidth() / 2.0f;
    const float d2 = mDepth / 2.0f;
    mFloorCorners[0] = QVector3D(-w2, 0.0f, -d2);
    mFloorCorners[1] = QVector3D(w2, 0.0f, -d2);
    mFloorCorners[2] = QVector3D(w2, 0.0f, d2);
    mFloorCorners[3] = QVector3D(-w2, 0.0f, d2);
}

void RoundcaveModel::createBorder()
{
    PointGrid grid, normalGrid;
    TexCoordGrid texGrid;
    makeRoundcaveSurfaceGrid(mWidth, mHeight, mDepth, grid, normalGrid, texGrid, false);
    QVector<QVector3D> points, normals;
    if (grid.size() == 2 && grid.at(0).size() == 8 && grid.at(1).size() == 8) {
        const bool open[4] = {mLeftOpen, mFrontOpen, mRightOpen, mBackOpen};
        const QVector3D sideNormals[4] = {kLeftNormal, kFrontNormal, kRightNormal, kBackNormal};
        auto segment = [&](const QVector3D &a, const QVector3D &b, const QVector3D &n) {
            points.append(a);
            points.append(b);
            normals.append(n);
            normals.append(n);
        };
        for (int side = 0; side < 4; ++side) {
            if (open[side])
                continue;
            const QVector3D &n = sideNormals[side];
            const QVector3D lift = kRoundcaveBorderLift * n;
            const QVector3D s0 = grid[0][2 * side] + lift, s1 = grid[1][2 * side] + lift;
            const QVector3D e0 = grid[0][2 * side + 1] + lift, e1 = grid[1][2 * side + 1] + lift;
            segment(e0, e1, n);
            segment(s0, s1, n);
            segment(s0, e0, n);
            segment(s1, e1, n);
            const QVector3D b = (n + sideNormals[(side + 1) % 4]).normalized();
            segment(grid[0][2 * side + 1] + kCornerLift * b, grid[1][2 * side + 1] + kCornerLift * b, b);
        }
    }
    roundcaveLineVertices(points, normals, mBorderColor, mBorders);
}

bool RoundcaveModel::isOpenSideNormal(const QVector3D &n) const
{
    return (n == kLeftNormal && mLeftOpen) || (n == kRightNormal && mRightOpen)
           || (n == kFrontNormal && mFrontOpen) || (n == kBackNormal && mBackOpen);
}

void RoundcaveModel::createGridLines()
{
    PointGrid grid, normalGrid;
    makeRoundcaveGridLineGrid(mWidth, mHeight, mDepth, grid, normalGrid, mBackOpen);
    QVector<QVector3D> points, normals;
    auto segment = [&](const QVector3D &a, const QVector3D &na, const QVector3D &b, const QVector3D &nb) {
        points.append(a + kRoundcaveGridLift * na);
        points.append(b + kRoundcaveGridLift * nb);
        normals.append(na);
        normals.append(nb);
    };
    const int rows = grid.size();
    const int n = rows > 0 ? grid.first().size() : 0;
    if (rows >= 2 && n > 0) {
        for (bool mirror : {false, true}) {
            for (int j = 0; j < n; ++j) {
                for (int i = 1; i < rows; ++i) {
                    QVector3D a = grid[i - 1][j], b = grid[i][j];
                    QVector3D na = normalGrid[i - 1][j], nb = normalGrid[i][j];
                    if (mirror) {
                        a = mirrored(a), b = mirrored(b), na = mirrored(na), nb = mirrored(nb);
                    }
                    if (!isOpenSideNormal(nb))
                        segment(a, na, b, nb);
                }
            }
        }

        const float bottomY = grid.first().first().y();
        const float topY = grid.last().first().y();
        const QVector<QVector3D> &row = grid.first();
        const QVector<QVector3D> &rowN = normalGrid.first();
        int levels = 0;
        while (bottomY + levels * kGridSpacing <= topY)
            ++levels;
        // Columns a horizontal line passes through at a given thinning step:
        // every step-th one, the ends and both points of every corner, so the
        // merged segments stay on their walls.
        auto columnsAt = [&](int step) {
            QList<int> cols;
            for (int j = 0; j < n; ++j) {
                const bool corner = (j > 0 && rowN[j] != rowN[j - 1]) || (j + 1 < n && rowN[j] != rowN[j + 1]);
                if (j == 0 || j == n - 1 || j % step == 0 || corner)
                    cols.append(j);
            }
            return cols;
        };
        int step = 1;
        QList<int> cols = columnsAt(step);
        const int room = kMaxGridLineVertices - points.size();
        while (step < n && levels * 4 * (cols.size() - 1) > room) {
            cols = columnsAt(++step);
        }
        if (step > 1)
            qCDebug(lcProjection) << "RoundcaveModel: grid lines thinned to every" << step << "points to fit"
                     << kMaxGridLineVertices << "vertices";
        for (int level = 0; level < levels; ++level) {
            const float y = bottomY + level * kGridSpacing;
            for (bool mirror : {false, true}) {
                for (int k = 1; k < cols.size(); ++k) {
                    QVector3D a(row[cols[k - 1]].x(), y, row[cols[k - 1]].z());
                    QVector3D b(row[cols[k]].x(), y, row[cols[k]].z());
                    QVector3D na = rowN[cols[k - 1]], nb = rowN[cols[k]];
                    if (mirror) {
                        a = mirrored(a), b = mirrored(b), na = mirrored(na), nb = mirrored(nb);
                    }
                    if (!isOpenSideNormal(nb))
                        segment(a, na, b, nb);
                }
            }
        }
    }
    roundcaveLineVertices(points, normals, mGridLineColor, mGridLines);
    qCDebug(lcProjection) << "RoundcaveModel: mGridLines size =" << mGridLines.size();
}

void RoundcaveModel::buildQuad(const PointGrid &)
{
    mFace3DQuads.clear();
    const float w2 = mWidth / 2.0f, h = mHeight, d = mDepth;
    mFace3DQuads.append(Quad3D(QVector3D(-w2, h, d), QVector3D(-w2, h, 0), QVector3D(-w2, 0, d), QVector3D(-w2, 0, 0)));
    mFace3DQuads.append(Quad3D(QVector3D(-w2, h, 0), QVector3D(w2, h, 0), QVector3D(-w2, 0, 0), QVector3D(w2, 0, 0)));
    mFace3DQuads.append(Quad3D(QVector3D(w2, h, 0), QVector3D(w2, h, d), QVector3D(w2, 0, 0), QVector3D(w2, 0, d)));
    mFace3DQuads.append(Quad3D(QVector3D(w2, h, d), QVector3D(-w2, h, d), QVector3D(w2, 0, d), QVector3D(-w2, 0, d)));
}

bool RoundcaveModel::isPointOnSurface(const QVector3D &point) const
{
    for (int i = 0; i < mFace3DQuads.size(); ++i) {
        Quad3D quad = mFace3DQuads.at(i);
        quad.matrix = mTransform;
        if (quad.isPointOnQuad(point.x(), point.y(), point.z(), i == 1 || i == 3))
            return true;
    }
    return false;
}

int RoundcaveModel::calcPointFaceIndex(float x, float, float z) const
{
    const QVector3D c = mTransform.map(mCenter);
    const QQuaternion turn = QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), rotation.z());
    QVector3D d = turn.inverted().rotatedVector(QVector3D(x - c.x(), 0.0f, z - c.z()));
    d.setY(0.0f);
    const float b = yawOf(d);
    float g[4];
    for (int i = 0; i < 4; ++i)
        g[i] = yawOf(mFloorCorners[i]);
    if (b >= 0.0f) {
        if (isInRange(0.0f, g[3], b))
            return RoundcaveBack;
        if (isInRange(g[3], g[0], b))
            return RoundcaveLeft;
        return RoundcaveFront;
    }
    if (isInRange(g[2], 0.0f, b))
        return RoundcaveBack;
    if (isInRange(g[1], g[2], b))
        return RoundcaveRight;
    return RoundcaveFront;
}

// ------------------------------------------------------------ layout

void RoundcaveModel::calcWratios(int count, float pjnRatio, float blendHori, float wrOffset, QList<float> &out)
{
    out.clear();
    qCDebug(lcProjection) << "calcWratios: layerTotalPrj =" << count << ", pjnRatio =" << pjnRatio << ", blendHori ="
             << blendHori << ", blendHori =" << blendHori << ", wrOffset =" << wrOffset;
    if (count <= 0)
        return;
    const float s = pjnRatio - pjnRatio * blendHori / 100.0f;
    const int h = count / 2;
    if (count % 2 == 1) {
        for (int j = 1; j <= h; ++j)
            out.append(wrOffset + 0.5f - j * s);
        out.append(wrOffset + 0.5f);
        for (int j = 1; j <= count - h - 1; ++j)
            out.append(wrOffset + 0.5f + j * s);
    } else {
        for (int j = 0; j < h; ++j)
            out.append(wrOffset + 0.5f - (j + 0.5f) * s);
        for (int j = 0; j < count - h; ++j)
            out.append(wrOffset + 0.5f + (j + 0.5f) * s);
    }
}

QList<int> RoundcaveModel::shortRowFaces(const QList<int> &faces, float width, float depth, int missing)
{
    QList<int> out = faces;
    const float lengths[4] = {width, depth, width, depth};
    for (int k = 0; k < missing; ++k) {
        int pick = -1;
        for (int face = 0; face < 4 && face < out.size(); ++face) {
            if (out.at(face) < 2 || !(lengths[face] > 0.0f))
                continue;
            if (pick < 0 || float(out.at(face) - 1) / lengths[face] > float(out.at(pick) - 1) / lengths[pick])
                pick = face;
        }
        if (pick < 0)
            break;
        --out[pick];
    }
    return out;
}

void RoundcaveModel::calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios)
{
    qCDebug(lcProjection) << "RoundcaveModel::calcPrjPosRatio => imgSize =" << imageW << imageH;
    if (ratios)
        ratios->clear();
    const float height = getHeight();
    const float width = getWidth();
    const float perimeter = mPerimeter > 0.0f ? mPerimeter : 2.0f * width + 2.0f * mDepth;
    if (mRows < 1 || !(height > 0.0f) || !(perimeter > 0.0f)) {
        qCDebug(lcProjection) << "calcPrjPosRatio: nothing to place with" << mRows << "rows on" << width << "x" << height
                 << "x" << mDepth;
        return;
    }
    const QList<float> hratios = calcRowPosRatios(mRows, float(imageH / double(height)), mBlendV, mOffsetV / height);
    qCDebug(lcProjection) << "hratios =" << hratios;
    // Front, right, back, left; missing or negative counts hold no images.
    QList<int> cols = mFacePrjCounts;
    while (cols.size() < 4)
        cols.append(0);
    int total = 0;
    for (int k = 0; k < 4; ++k) {
        cols[k] = qMax(0, cols.at(k));
        total += cols.at(k);
    }
    qCDebug(lcProjection) << "colsList =" << cols << "layerTotalPrj =" << total;

    const float w = width, d = mDepth, p = perimeter;
    const float bounds[5] = {0.0f, w / p, (w + d) / p, (2.0f * w + d) / p, 1.0f};
    const float faceLength[4] = {w, d, w, d};
    const char *names[4] = {"FrontFace", "RightFace", "BackFace", "LeftFace"};
    const int m = mLayoutPrjs.size();
    int i = 0;
    for (int layer = 0; layer < hratios.size(); ++layer) {
        const float hr = hratios.at(layer);
        // The last row of a count the rows do not divide: its images spread
        // over every face rather than leave a place at a face's end dark.
        const bool lastRow =
            layer > 0 && layer + 1 == hratios.size() && m > i && m - i < total && total - (m - i) < hratios.size();
        const QList<int> rowCols = lastRow ? shortRowFaces(cols, w, d, total - (m - i)) : cols;
        for (int face = 0; face < 4; ++face) {
            const int c = rowCols.at(face);
            const float t0 = bounds[face], t1 = bounds[face + 1];
            qCDebug(lcProjection).noquote() << names[face] << ": cols =" << c << ", range =" << t0 << t1;
            if (c <= 0 || !(faceLength[face] > 0.0f))
                continue;
            float r = float(imageW / double(faceLength[face]));
            // More columns than images of this width need for the face (the
            // count laid out exceeded the estimate's) are drawn closer, so
            // that the outermost centres stay as far inside the face as an
            // estimate's own would: half a blend from its ends.
            const float b = mBlendH / 100.0f;
            if (c > 1 && b < 1.0f && float(c - 1) * r * (1.0f - b) > 1.0f - b * r)
                r = (1.0f - b * r) / (float(c - 1) * (1.0f - b));
            QList<float> list;
            if (lastRow && c > 1 && c != cols.at(face) && r < 1.0f && float(c) * r - float(c - 1) * r * b < 1.0f)
                calcWratios(c, (1.0f - r) / float(c - 1), 0.0f, mOffsetH / faceLength[face], list);
            else
                calcWratios(c, r, mBlendH, mOffsetH / faceLength[face], list);
            qCDebug(lcProjection) << "wratios =" << list << ", pjnRatio =" << r;
            for (float wr : qAsConst(list)) {
                const float t = t0 + (t1 - t0) * wr;
                setLayoutPlace(i, t, hr, layer, ratios);
                ++i;
            }
        }
    }
}

void RoundcaveModel::layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist)
{
    qCDebug(lcProjection) << "RoundcaveModel::layoutPrjToScreen => pjnDist =" << pjnDist;
    if (mRows < 1 || !refPrj)
        return;
    // Turned under the ceiling, a cave's bodies crowd there and shade each
    // other's images: they stay where their images put them, and the layout
    // reports them outside the room.
    placeLayoutPrjsOnNormals(
        refPrj, pjnDist, LayoutPitch::ByLens,
        [this](float wr, float hr) {
            SurfacePoint sp;
            layoutSurfacePoint(wr, hr, &sp);
            return sp;
        },
        false);
    staggerHeights();
    widenToFaceEdges();
}

bool RoundcaveModel::layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const
{
    *out = calcRoundcavePoint(getWidth(), getHeight(), mDepth, widthRatio, heightRatio);
    return true;
}

bool RoundcaveModel::layoutLights(float widthRatio, float heightRatio) const
{
    const float w = getWidth(), d = mDepth;
    const QVector3D p = calcRoundcavePoint(w, getHeight(), d, widthRatio, heightRatio).point;
    const float nearFront = std::fabs(p.z()), nearBack = std::fabs(p.z() - d);
    const float nearLeft = std::fabs(p.x() + 0.5f * w), nearRight = std::fabs(p.x() - 0.5f * w);
    const float nearest = std::min({nearFront, nearBack, nearLeft, nearRight});
    const bool open = nearest == nearFront  ? mFrontOpen
                      : nearest == nearBack ? mBackOpen
                      : nearest == nearLeft ? mLeftOpen
                                            : mRightOpen;
    return !open;
}

// Thrown from past the cave's middle, a body stands in the light of the
// wall behind it and no lock height clears both lights across: its place
// is chosen by the screen its shadows leave dark.
bool RoundcaveModel::clearanceWeighsDark() const
{
    const float w = getWidth(), h = getHeight(), d = mDepth;
    const QMatrix4x4 local = mTransform.inverted();
    for (const ProjectorModel *prj : mLayoutPrjs) {
        if (!prj || !prj->isActive())
            continue;
        const SurfacePoint sp = calcRoundcavePoint(w, h, d, prj->mLayoutWRatio, prj->mLayoutHRatio);
        const QVector3D n = sp.normal.normalized();
        const float across = std::fabs(n.z()) > 0.5f ? d : w;
        if (QVector3D::dotProduct(local.map(prj->position) - sp.point, n) > 0.5f * across)
            return true;
    }
    return false;
}

void RoundcaveModel::bodyHeights(const ProjectorModel *prj, float *lowest, float *highest) const
{
    const float ceiling = currentSpace ? currentSpace->bounds.maxY : globalSettings.roomHeight;
    const float top = mTransform.map(QVector3D(0.0f, getHeight(), 0.0f)).y();
    const LayoutRowProperty *prop = layoutRowProperty(prj->mLayoutRow);
    const float half = 0.5f * prj->mDimensions.y();
    *lowest = (prop ? prop->standHeight : mStandHeight) + half;
    // under the ceiling, and no higher than the walls
    *highest = std::min(ceiling - half - prj->mBodyMargins.y(), top - half);
}

// Once the throw passes the middle of the cave a projector stands in the
// light of the one across from it, and at the corners beside the bodies of
// the next side's. A lens that shifts is lifted out of that light by the
// collision steps; a body on a desk whose lens cannot shift takes a height
// of its own instead, re-aimed at its image's centre. Tried so, bodies whose
// lens shifts only slide apart along their faces.
void RoundcaveModel::staggerHeights()
{
    QList<ProjectorModel *> prjs, movable;
    QVector<QVector3D> aims;
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (!prj || !prj->isActive())
            continue;
        prjs.append(prj);
        const bool shifting = lensClearsByLock(*prj);
        if ((prj->mInstallation == InstallDesktop && !shifting) || (mTrial.slideShifting && shifting)) {
            movable.append(prj);
            const SurfacePoint sp =
                calcRoundcavePoint(getWidth(), getHeight(), mDepth, prj->mLayoutWRatio, prj->mLayoutHRatio);
            aims.append(mTransform.map(sp.point));
        }
    }
    if (movable.isEmpty())
        return;
    for (ProjectorModel *prj : qAsConst(prjs))
        prj->updateModelMatrix();
    QVector<bool> outside;
    for (ProjectorModel *prj : qAsConst(movable))
        outside.append(isPrjOutOfSpace(currentSpace, prj));
    const SurfaceTree surface(screenTriangles(this));
    auto aimFrom = [&](ProjectorModel *prj, int k, float y, float pitch) {
        prj->position.setY(y);
        prj->rotation.setX(pitch);
        prj->aimImageCentreAt(aims.at(k));
        prj->updateModelMatrix();
    };
    // Across the cave the lights pass each other's bodies about midway: the
    // images above the middle are thrown from low, the rest from high, so
    // each light rises or falls past the bodies across.
    int total = 0;
    for (ProjectorModel *prj : qAsConst(prjs))
        total += lightConflictsOf(prj, prjs, mCollisionMargin, surface, kStaggerOverlapCost);
    if (total == 0)
        return;
    const float middle = mTransform.map(QVector3D(0.0f, 0.5f * getHeight(), 0.0f)).y();
    QSet<int> onDesk;
    // a lens that shifts keeps its height: the collision steps lift it
    const bool shifts = mTrial.slideShifting && lensClearsByLock(*movable.first());
    for (int k = 0; k < movable.size() && !shifts; ++k) {
        ProjectorModel *prj = movable.at(k);
        float lowest = 0.0f, highest = 0.0f;
        bodyHeights(prj, &lowest, &highest);
        if (!(highest > lowest))
            continue;
        const float pitch = prj->rotation.x();
        const bool low = aims.at(k).y() > middle;
        if (low)
            onDesk.insert(prj->mLayoutRow);
        for (float y = low ? lowest : highest; y >= lowest && y <= highest; y += low ? kStaggerStep : -kStaggerStep) {
            aimFrom(prj, k, y, pitch);
            if (withinRoomHeight(prj) && (outside.at(k) || !isPrjOutOfSpace(currentSpace, prj)))
                break;
        }
    }
    // A row moves as one: its projectors stand alike, tilted alike.
    QMap<int, QList<int>> rows;
    for (int k = 0; k < movable.size(); ++k)
        rows[movable.at(k)->mLayoutRow].append(k);
    auto rowConflicts = [&](const QList<int> &row) {
        int conflicts = 0;
        for (int k : row)
            conflicts += lightConflictsOf(movable.at(k), prjs, mCollisionMargin, surface, kStaggerOverlapCost);
        return conflicts;
    };
    for (int pass = 0; pass < kStaggerPasses && !shifts; ++pass) {
        bool improved = false;
        for (const QList<int> &row : qAsConst(rows)) {
            // the rows thrown from low keep standing on the desk
            if (onDesk.contains(movable.at(row.first())->mLayoutRow))
                continue;
            const int before = rowConflicts(row);
            if (before == 0)
                continue;
            ProjectorModel *first = movable.at(row.first());
            const float startY = first->position.y();
            QVector<float> startPitch;
            for (int k : row)
                startPitch.append(movable.at(k)->rotation.x());
            float lowest = 0.0f, highest = 0.0f;
            bodyHeights(first, &lowest, &highest);
            float bestY = startY;
            int best = before;
            for (float y = lowest; y <= highest; y += kStaggerStep) {
                bool inside = true;
                for (int j = 0; j < row.size(); ++j) {
                    const int k = row.at(j);
                    aimFrom(movable.at(k), k, y, startPitch.at(j));
                    // a body inside the room is not lifted out of it
                    inside = inside && withinRoomHeight(movable.at(k))
                             && (outside.at(k) || !isPrjOutOfSpace(currentSpace, movable.at(k)));
                }
                if (!inside)
                    continue;
                const int conflicts = rowConflicts(row);
                if (conflicts < best
                    || (conflicts == best && conflicts < before && std::fabs(y - startY) < std::fabs(bestY - startY))) {
                    best = conflicts;
                    bestY = y;
                }
            }
            for (int j = 0; j < row.size(); ++j)
                aimFrom(movable.at(row.at(j)), row.at(j), bestY, startPitch.at(j));
            if (best < before) {
                improved = true;
                qCDebug(lcProjection) << "staggerHeights: row" << first->mLayoutRow << startY << "->" << bestY
                                      << "conflicts" << before << "->" << best;
            }
        }
        if (!improved)
            break;
    }
    slideFacesApart(prjs, movable, aims, surface);
    for (int pass = 0; pass < 2 && !shifts; ++pass)
        stepFacesBack(prjs, movable, aims, surface);
    for (ProjectorModel *prj : qAsConst(movable))
        prj->createGuideLines();
}

bool RoundcaveModel::hasShiftingBodies() const
{
    return std::any_of(mLayoutPrjs.cbegin(), mLayoutPrjs.cend(), [](const ProjectorModel *prj) {
        return prj && prj->isActive() && lensClearsByLock(*prj);
    });
}

float RoundcaveModel::rowShadeOf(const QList<ProjectorModel *> &prjs, const QList<ProjectorModel *> &movable,
                                 const QList<int> &row, int side, const SurfaceTree &surface) const
{
    float shade = 0.0f;
    for (int k : row) {
        if (side < 0 || faceSideOf(*movable.at(k)) == side)
            shade += lightShadeOf(movable.at(k), prjs, mCollisionMargin, surface, float(kStaggerOverlapCost));
    }
    return shade;
}

// Where the throw passes the middle of a small cave, the bodies of two
// neighbouring faces meet at the corners of the square they stand on. Slid
// sideways towards their faces' middles, turned onto their images, they
// stand apart at the heights the rows took, and where several rows share
// a wall their bodies stay before the opposite wall where the lights across
// pass above or below them; stepped back, they would stand in those lights.
void RoundcaveModel::slideFacesApart(const QList<ProjectorModel *> &prjs, const QList<ProjectorModel *> &movable,
                                     const QVector<QVector3D> &aims, const SurfaceTree &surface)
{
    const float w = getWidth(), d = mDepth;
    if (!(w > 0.0f && d > 0.0f))
        return;
    const QMatrix4x4 local = mTransform.inverted();
    const QVector3D &m = mCollisionMargin;
    QMap<int, QList<int>> rows;
    for (int k = 0; k < movable.size(); ++k)
        rows[movable.at(k)->mLayoutRow].append(k);
    // a single row's image spans the wall: its light across passes no body
    // above or below, and its bodies step back instead
    if (rows.size() < 2)
        return;
    for (const QList<int> &row : qAsConst(rows)) {
        bool meet = false;
        for (int k : row) {
            const BoundingBox own = layoutmath::placedBodyBox(*movable.at(k), m.x(), m.y(), m.z());
            for (int j : row) {
                meet = meet
                       || (j != k && faceSideOf(*movable.at(j)) != faceSideOf(*movable.at(k))
                           && own.intersects(layoutmath::placedBodyBox(*movable.at(j), m.x(), m.y(), m.z())));
            }
        }
        if (!meet)
            continue;
        const KeptRow start(movable, row);
        // Every body of the row `by` further towards its face's middle; a
        // face's middle image stays. False where one leaves the room or the
        // walls.
        auto slide = [&](float by) {
            start.restore();
            for (int j = 0; j < row.size(); ++j) {
                ProjectorModel *prj = movable.at(row.at(j));
                const QVector3D aim = local.map(aims.at(row.at(j)));
                const bool across = faceSideOf(*prj) == 0;
                const float along = across ? aim.x() : aim.z() - 0.5f * d;
                if (std::fabs(along) < 1e-3f)
                    continue;
                const float sign = along > 0.0f ? -1.0f : 1.0f;
                const QVector3D shift = across ? QVector3D(sign * by, 0.0f, 0.0f) : QVector3D(0.0f, 0.0f, sign * by);
                prj->position = start.at(j).position + mTransform.mapVector(shift);
                QVector3D toAim = aims.at(row.at(j)) - prj->position;
                toAim.setY(0.0f);
                // the body's front looks down -z
                prj->rotation.setY(yawOf(-toAim));
                prj->aimImageCentreAt(aims.at(row.at(j)));
                prj->updateModelMatrix();
                if (!withinRoomHeight(prj) || isPrjOutOfSpace(currentSpace, prj) || !bodyInsideWalls(*prj, local, w, d))
                    return false;
            }
            return true;
        };
        const float before = rowShadeOf(prjs, movable, row, -1, surface);
        float least = before, best = 0.0f;
        // no further than a quarter of the shorter face, where the bodies of
        // two columns would meet instead
        for (float by = kStaggerStep; by < 0.25f * std::min(w, d) && least > 0.0f; by += kStaggerStep) {
            if (!slide(by))
                break;
            const float shade = rowShadeOf(prjs, movable, row, -1, surface);
            if (shade < least) {
                least = shade;
                best = by;
            }
        }
        if (best > 0.0f && slide(best))
            qCDebug(lcProjection) << "slideFacesApart: row" << movable.at(row.first())->mLayoutRow << "by" << best
                                  << "shade" << before << "->" << least;
        else
            start.restore();
    }
}

// Where the throw passes the middle of a small cave, the bodies of two
// neighbouring faces meet at the corners of the square they stand on. The
// bodies of one pair of opposite faces step back, zoomed in to keep their
// images, and take a height and tilt of their own clear of the lights
// around them; the others keep their places. A single row's bodies, each in
// the light across whatever their height, step back the same way.
void RoundcaveModel::stepFacesBack(const QList<ProjectorModel *> &prjs, const QList<ProjectorModel *> &movable,
                                   const QVector<QVector3D> &aims, const SurfaceTree &surface)
{
    const float w = getWidth(), d = mDepth, p = 2.0f * w + 2.0f * d;
    if (!(p > 0.0f))
        return;
    const QMatrix4x4 local = mTransform.inverted();
    auto insideWalls = [&](const ProjectorModel *prj) { return bodyInsideWalls(*prj, local, w, d); };
    QMap<int, QList<int>> rows;
    for (int k = 0; k < movable.size(); ++k)
        rows[movable.at(k)->mLayoutRow].append(k);
    for (const QList<int> &row : qAsConst(rows)) {
        // What one side's bodies of the row take part in (the rest stays
        // alike as they move).
        auto conflictsOf = [&](int side) { return rowShadeOf(prjs, movable, row, side, surface); };
        const KeptRow start(movable, row);
        auto restore = [&]() { start.restore(); };
        // Only where bodies meet: a light alone is left to the heights. A
        // single row has no other rows' heights to pass: its bodies stand in
        // the light across at any height, and step back wherever they shade.
        const QVector3D &m = mCollisionMargin;
        bool meet = false;
        for (int k : row) {
            const BoundingBox own = layoutmath::placedBodyBox(*movable.at(k), m.x(), m.y(), m.z());
            for (const ProjectorModel *other : prjs) {
                meet = meet
                       || (other != movable.at(k)
                           && own.intersects(layoutmath::placedBodyBox(*other, m.x(), m.y(), m.z())));
            }
        }
        if (!meet && rows.size() > 1)
            continue;
        float gain = 0.0f;
        int bestSide = -1;
        float bestStep = 0.0f, bestY = 0.0f;
        // Puts one side's bodies of the row `step` further back with their
        // centres at the height y, each turned onto its image; false where
        // a zoom, the room or the walls do not allow it.
        auto stepBack = [&](int side, float step, float y) {
            restore();
            bool placed = false;
            for (int j = 0; j < row.size(); ++j) {
                ProjectorModel *prj = movable.at(row.at(j));
                if (faceSideOf(*prj) != side)
                    continue;
                const KeptPlace &kept = start.at(j);
                const float trMin = float(prj->mThrowRatioMin), trMax = float(prj->mThrowRatioMax);
                const float throwRatio = float(kept.throwRatio) * (kept.distance + step) / kept.distance;
                if (!(trMax > trMin) || throwRatio > trMax || !(kept.distance > 0.0f))
                    return false;
                // back, away from its face
                QVector3D out, right, up;
                prj->getLightFrame(&out, &right, &up);
                out.setY(0.0f);
                if (out.lengthSquared() < 1e-6f)
                    return false;
                prj->position = kept.position - step * out.normalized();
                prj->position.setY(y);
                zoomKeepingImage(prj, 100.0f - 100.0f * (throwRatio - trMin) / (trMax - trMin));
                prj->aimImageCentreAt(aims.at(row.at(j)));
                prj->updateModelMatrix();
                if (!withinRoomHeight(prj) || isPrjOutOfSpace(currentSpace, prj) || !insideWalls(prj))
                    return false;
                placed = true;
            }
            return placed;
        };
        for (int side : {0, 1}) {
            // the side's bodies stand alike, from the row's stand to its top
            float lowest = 0.0f, highest = 0.0f, startY = NAN;
            for (int j = 0; j < row.size() && std::isnan(startY); ++j) {
                if (faceSideOf(*movable.at(row.at(j))) == side) {
                    bodyHeights(movable.at(row.at(j)), &lowest, &highest);
                    startY = start.at(j).position.y();
                }
            }
            if (std::isnan(startY))
                continue;
            restore();
            const float before = conflictsOf(side);
            float least = INFINITY;
            float step = 0.0f, y = startY;
            // Weighs the side stepped back that far to that height; false
            // where it cannot stand there.
            auto tryAt = [&](float atStep, float atY) {
                if (!stepBack(side, atStep, atY))
                    return false;
                const float conflicts = conflictsOf(side);
                if (conflicts < least
                    || (conflicts == least && std::fabs(atY - startY) < std::fabs(y - startY))) {
                    least = conflicts;
                    step = atStep;
                    y = atY;
                }
                return true;
            };
            // How far back and how high, one after the other: how far on the
            // row's height, then how high there, then how far there.
            const float furthest = 0.5f * std::min(w, d);
            for (float v = kStaggerStep; v < furthest && least > 0; v += kStaggerStep) {
                if (!tryAt(v, startY))
                    break;
            }
            if (std::isinf(least))
                continue;
            const float atStart = least;
            for (float v = lowest; v <= highest && least > 0; v += kStaggerStep)
                tryAt(step, v);
            if (least < atStart) {
                const float height = y;
                for (float v = kStaggerStep; v < furthest && least > 0; v += kStaggerStep) {
                    if (!tryAt(v, height))
                        break;
                }
            }
            if (before - least > gain) {
                gain = before - least;
                bestSide = side;
                bestStep = step;
                bestY = y;
            }
        }
        if (bestSide < 0 || !stepBack(bestSide, bestStep, bestY))
            restore();
        else
            qCDebug(lcProjection) << "stepFacesBack: row" << movable.at(row.first())->mLayoutRow << "side" << bestSide
                                  << "back" << bestStep << "at" << bestY << "shade less by" << gain;
    }
}

// A tilted light narrows towards the lens: from below the top of the wall
// (or above its foot) an image planned exactly to the face's edge falls
// short of it, however the body is aimed. A row's bodies on the front and
// back (or on the sides) keep one pitch, so they zoom out and stand back
// alike.
void RoundcaveModel::widenToFaceEdges()
{
    const float w = getWidth(), h = getHeight(), d = mDepth;
    if (!(h > 0.0f))
        return;
    // how near the edge a planned image counts as reaching it, and how
    // near its light must come
    const float planned = 0.01f * h, reached = 0.001f * h;
    QMap<int, QVector<EdgeBody>> groups;
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (!prj || !prj->isActive() || prj->mInstallation != InstallDesktop || lensClearsByLock(*prj))
            continue;
        bool toTop = false, toFoot = false;
        plannedToEdges(prj, h, planned, &toTop, &toFoot);
        if (!toTop && !toFoot)
            continue;
        const SurfacePoint sp = calcRoundcavePoint(w, h, d, prj->mLayoutWRatio, prj->mLayoutHRatio);
        groups[2 * prj->mLayoutRow + faceSideOf(*prj)].append(
            {prj, mTransform.map(sp.point), toTop, toFoot, isPrjOutOfSpace(currentSpace, prj), KeptPlace(prj)});
    }
    if (groups.isEmpty())
        return;
    const SurfaceTree surface(screenTriangles(this));
    const QMatrix4x4 local = mTransform.inverted();
    // a body stays between the floor and the ceiling, and inside the walls
    auto standsWell = [&](const ProjectorModel &prj) {
        return withinRoomHeight(&prj) && bodyInsideWalls(prj, local, w, d);
    };
    for (const QVector<EdgeBody> &group : qAsConst(groups))
        widenRowToEdges(group, surface, local, h, reached, {0.5f}, kStaggerStep, 0.5f * std::min(w, d),
                        standsWell);
}

int RoundcaveModel::resolveCollision(const QList<QList<int>> &groups)
{
    qCDebug(lcProjection) << "FulldomeModel::resolveCollision";
    qCDebug(lcProjection) << "**** resolveCollision: grp cnt =" << groups.size();
    for (int g = 0; g < groups.size(); ++g) {
        qCDebug(lcProjection) << "grpInd =" << g << " ===>>> size =" << groups.at(g).size();
        QList<ProjectorModel *> prjs;
        for (int index : groups.at(g)) {
            if (index >= 0 && index < mLayoutPrjs.size() && mLayoutPrjs.at(index))
                prjs.append(mLayoutPrjs.at(index));
        }
        if (prjs.size() < 2)
            continue;

        ProjectorModel *prjMin = prjs.last();
        float minRatio = 1.0f;
        for (ProjectorModel *p : qAsConst(prjs)) {
            p->resetLockPjn();
            if (p->mLayoutWRatio < minRatio) {
                minRatio = p->mLayoutWRatio;
                prjMin = p;
            }
        }

        ProjectorModel *reference = prjMin;
        if (mCollisionDir == 0) {
            const double a = prjs.first()->rotation.y() * 0.017453292 + kRoundcavePi / 2.0;
            const QVector3D dir(float(std::sin(a)), 0.0f, float(-std::cos(a)));
            ProjectorModel *prjLeft = prjs.first();
            ProjectorModel *prjRight = prjs.first();
            for (int k = 1; k < prjs.size(); ++k) {
                ProjectorModel *q = prjs.at(k);
                if (QVector3D::dotProduct(q->position - prjLeft->position, dir) < 0.0f)
                    prjLeft = q;
                if (QVector3D::dotProduct(q->position - prjRight->position, dir) > 0.0f)
                    prjRight = q;
            }
            qCDebug(lcProjection) << "prjLeft.1 =" << prjLeft->getName() << ", prjRight.1 =" << prjRight->getName();
            if (prjs.size() == 2) {
                const QVector3D delta = prjRight->position - prjLeft->position;
                // The gap along the projectors' own side direction, which is
                // x only for the front and back walls.
                const float gap = QVector3D::dotProduct(delta, dir);
                qCDebug(lcProjection) << "dx =" << delta.x() << ", dy =" << delta.y() << ", dz =" << delta.z()
                         << ", clearance =" << prjLeft->mBodyMargins;
                const float clrx = qMax(prjLeft->mBodyMargins.x(), prjRight->mBodyMargins.x());
                const float prjW = (prjLeft->mDimensions.x() + prjRight->mDimensions.x()) / 2.0f;
                // Projectors already apart sideways are never pulled together.
                const float need = qMax(0.0f, prjW + 2.0f * clrx - gap);
                qCDebug(lcProjection) << "dpx =" << need << ", clrx =" << clrx << ", prjW =" << prjW;
                float moveL = -need / 2.0f;
                float moveR = need / 2.0f;
                if (prjLeft->mLockRangeX.min > moveL) {
                    moveR += prjLeft->mLockRangeX.min - moveL;
                    moveL = prjLeft->mLockRangeX.min;
                } else if (prjRight->mLockRangeX.max < moveR) {
                    moveL -= moveR - prjRight->mLockRangeX.max;
                    moveR = prjRight->mLockRangeX.max;
                }
                moveL = clampToRange(moveL, prjLeft->mLockRangeX);
                moveR = clampToRange(moveR, prjRight->mLockRangeX);
                qCDebug(lcProjection) << "dpx1 =" << moveL << ", dpx2 =" << moveR;
                prjLeft->setLockPjnX(moveL);
                prjRight->setLockPjnX(moveR);
            } else if (prjs.size() == 3) {
                ProjectorModel *middle = prjs.first();
                for (ProjectorModel *p : qAsConst(prjs)) {
                    if (p != prjLeft && p != prjRight) {
                        middle = p;
                        break;
                    }
                }
                float clrx = 0.0f;
                for (ProjectorModel *p : qAsConst(prjs))
                    clrx = qMax(clrx, p->mBodyMargins.x());
                const float prjW =
                    prjLeft->mDimensions.x() / 2.0f + prjRight->mDimensions.x() / 2.0f + middle->mDimensions.x();
                qCDebug(lcProjection) << "dpx =" << prjW + 4.0f * clrx - (prjRight->position.x() - prjLeft->position.x())
                         << ", clrx =" << clrx << ", prjW =" << prjW;
                qCDebug(lcProjection) << "x range =" << prjLeft->mLockRangeX.min << prjLeft->mLockRangeX.max;
                const float d = qMin(std::fabs(prjRight->mLockRangeX.max), std::fabs(prjLeft->mLockRangeX.min));
                qCDebug(lcProjection) << "dpx1 =" << -d << ", dpx2 =" << d << ", dpx3 =" << 0;
                prjLeft->setLockPjnX(clampToRange(-d, prjLeft->mLockRangeX));
                prjRight->setLockPjnX(clampToRange(d, prjRight->mLockRangeX));
                middle->setLockPjnX(clampToRange(0.0f, middle->mLockRangeX));
            }
            reference = prjLeft;
        } else if (mCollisionDir == 1) {
            // Stacked by body height and clearance, upward or downward by
            // installation, as on the other screens: fixed lifts of 0.4 m
            // upward left a third body, or hanging ones, overlapping.
            ScreenShapeModel::resolveCollision({groups.at(g)});
            continue;
        }

        QList<QList<int>> scratch;
        const QVector3D &m = reference->mBodyMargins;
        const int count = findCollisionGroups(prjs, m.x(), m.y(), m.z(), scratch);
        qCDebug(lcProjection) << "cnt after adjust =" << count;
    }
    return 1;
}
