#include "FulldomeModel.h"

#include "core/Optics.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QOpenGLContext>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPiF = 3.14159265358979f;
constexpr float kHalfPiF = kPiF / 2.0f;
// Row and column steps of the dome grid (pi/23 and pi/24 as floats).
constexpr float kFulldomeRowStep = 0.13659099f;
constexpr float kColStep = 0.1308997f;
// Outer shell distance and line lift towards the viewer, metres.
constexpr float kShellGap = 0.02f;
constexpr float kLineLift = 0.005f;
constexpr float kHitTolerance = 0.03f;

float degrees(float radians)
{
    return radians * 180.0f / kPiF;
}

float clampedAcos(float v)
{
    return std::acos(qBound(-1.0f, v, 1.0f));
}

// Yaw that turns a projector to throw along -n (radians, within (-pi, pi]).
float yawOfNormal(const QVector3D &n)
{
    if (n.x() == 0.0f && n.z() < 0.0f)
        return kPiF;
    return -std::atan2(n.x(), n.z());
}

float pitchOfNormal(const QVector3D &n)
{
    const float horizontal = std::sqrt(n.x() * n.x() + n.z() * n.z());
    return -std::atan2(n.y(), horizontal);
}

void appendVertices(QVector<GLVertex> &out, const QVector<QVector3D> &positions, const QVector<QVector3D> &normals,
                    const QVector<QVector2D> &tex, const QColor &color)
{
    for (int i = 0; i < positions.size(); ++i) {
        const QVector3D &p = positions.at(i);
        GLVertex v(p.x(), p.y(), p.z());
        v.setColor(color.redF(), color.greenF(), color.blueF());
        if (i < normals.size()) {
            const QVector3D &n = normals.at(i);
            v.setNormal(n.x(), n.y(), n.z());
            if (i < tex.size())
                v.setTexcoord(tex.at(i).x(), tex.at(i).y());
        }
        out.append(v);
    }
}

// One segment between two grid samples, lifted along their normals.
void appendFulldomeSegment(const PointGrid &points, const PointGrid &normals, int r0, int c0, int r1, int c1,
                   QVector<QVector3D> &outPoints, QVector<QVector3D> &outNormals)
{
    const QVector3D &n0 = normals.at(r0).at(c0);
    const QVector3D &n1 = normals.at(r1).at(c1);
    outPoints.append(points.at(r0).at(c0) + kLineLift * n0);
    outNormals.append(n0);
    outPoints.append(points.at(r1).at(c1) + kLineLift * n1);
    outNormals.append(n1);
}

// How far the shell is lowered so that its lowest point rests on y = 0.
float domeDrop(float openRate, float tilt, float radiusY)
{
    const float dropAngle = openRate / 100.0f * 180.0f * 0.5f;
    return tilt < dropAngle ? (1.0f - std::cos((dropAngle - tilt) * kPiF / 180.0f)) * radiusY : 0.0f;
}

// radii: along z (radius), y (radiusY) and x (radiusX).
void makeGrid(float radius, float radiusY, float radiusX, float openRate, float ringOpening, float tilt, float pan,
              PointGrid &positions, PointGrid &normals, TexCoordGrid &texCoords)
{
    if (!std::isfinite(radius) || !std::isfinite(radiusY) || !std::isfinite(radiusX) || !std::isfinite(openRate)
        || !std::isfinite(ringOpening) || !std::isfinite(tilt) || !std::isfinite(pan)) {
        qCDebug(lcProjection) << "makeDomeSurfaceGrid: invalid parameters";
        return;
    }
    // Values from a file may leave the ranges the panel keeps: clamp them so
    // that every list fits its buffer and no step becomes zero.
    openRate = qBound(0.0f, openRate, 200.0f);
    ringOpening = qBound(0.0f, ringOpening, 100.0f);

    const float thetaMax = (1.0f - openRate / 100.0f) * kHalfPiF + kHalfPiF;
    if (!(thetaMax > 0.0f))
        return;
    // The quotient of the two floats in double: a closed sphere lies just
    // above 23 steps and gets 24.
    const int nRows = int(std::ceil(double(thetaMax) / double(kFulldomeRowStep)));
    const float rowStep = (1.0f - (openRate / 100.0f * 180.0f) / 360.0f) * (kPiF / float(nRows));

    const float span = 2.0f * kPiF - ringOpening / 100.0f * 2.0f * kPiF;
    if (!(span > 0.0f)) {
        qCDebug(lcProjection) << "makeDomeSurfaceGrid: nothing left of the ring, opening =" << ringOpening;
        return;
    }
    const int nCols = int(std::ceil(double(span) / double(kColStep)));
    const float colStep = span / float(nCols);

    const float drop = domeDrop(openRate, tilt, radiusY);

    QMatrix4x4 rot;
    rot.rotate(QQuaternion::fromEulerAngles(tilt, -pan, 0.0f));

    for (int i = 0; i <= nRows; ++i) {
        const float theta = float(i) * rowStep;
        const float t = theta / thetaMax * 0.5f;
        QVector<QVector3D> rowPoints;
        QVector<QVector3D> rowNormals;
        QVector<QVector2D> rowTex;
        rowPoints.reserve(2 * (nCols + 1));
        rowNormals.reserve(2 * (nCols + 1));
        rowTex.reserve(2 * (nCols + 1));
        for (int j = 0; j <= nCols; ++j) {
            const float phi = -span / 2.0f + float(j) * colStep;
            const float sinT = std::sin(theta);
            const QVector3D p(radiusX * std::sin(phi) * sinT, radiusY * std::cos(theta),
                              radius * std::cos(phi) * sinT);
            const QVector3D n = -p.normalized();
            const QVector3D pr = rot.map(p);
            const QVector3D nr = rot.mapVector(n);
            rowPoints.append(QVector3D(pr.x(), pr.y() + radiusY - drop, radius - pr.z()));
            rowNormals.append(QVector3D(nr.x(), nr.y(), -nr.z()));
            rowTex.append(QVector2D(t * std::sin(phi) + 0.5f, 1.0f - (t * std::cos(phi) + 0.5f)));
        }
        // The outer face, in reverse.
        for (int j = nCols; j >= 0; --j) {
            const QVector3D n = rowNormals.at(j);
            rowPoints.append(rowPoints.at(j) - kShellGap * n);
            rowNormals.append(-n);
            rowTex.append(QVector2D(1.0f - rowTex.at(j).x(), rowTex.at(j).y()));
        }
        positions.append(rowPoints);
        normals.append(rowNormals);
        texCoords.append(rowTex);
    }
}

// Columns [first, first + count) of every row.
PointGrid sliceColumns(const PointGrid &grid, int first, int count)
{
    PointGrid out;
    out.reserve(grid.size());
    for (const auto &row : grid)
        out.append(row.mid(first, count));
    return out;
}

// Lock moves that skip an axis whose shift range is empty and stay inside
// the lock range.
void fulldomeMoveLockX(ProjectorModel *prj, float x)
{
    if (!(prj->mLensShift.hMax > prj->mLensShift.hMin) || !(prj->mLockRangeX.max > prj->mLockRangeX.min)) {
        qCDebug(lcProjection) << "resolveCollision: no horizontal shift range for" << prj->getName();
        return;
    }
    prj->setLockPjnX(qBound(prj->mLockRangeX.min, x, prj->mLockRangeX.max));
}

void fulldomeMoveLockY(ProjectorModel *prj, float y)
{
    if (!(prj->mLensShift.vMax > prj->mLensShift.vMin) || !(prj->mLockRangeY.max > prj->mLockRangeY.min)) {
        qCDebug(lcProjection) << "resolveCollision: no vertical shift range for" << prj->getName();
        return;
    }
    prj->setLockPjnY(qBound(prj->mLockRangeY.min, y, prj->mLockRangeY.max));
}
} // namespace

void makeDomeSurfaceGrid(float radius, float openRate, float ringOpening, float tilt, float pan,
                         PointGrid &positions, PointGrid &normals, TexCoordGrid &texCoords)
{
    makeGrid(radius, radius, radius, openRate, ringOpening, tilt, pan, positions, normals, texCoords);
}

void makeEllipsoidDomeSurfaceGrid(float radius, float radius2, float radius3, float openRate, float ringOpening,
                                  float tilt, float pan, PointGrid &positions, PointGrid &normals,
                                  TexCoordGrid &texCoords)
{
    makeGrid(radius, radius2, radius3, openRate, ringOpening, tilt, pan, positions, normals, texCoords);
}

// ------------------------------------------------------------ model

FulldomeModel::FulldomeModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    mShapeType = ShapeFulldome;
    position = QVector3D(0.0f, 0.0f, 0.0f);
    mRadius = 3.0f;
    mRadius2 = 3.0f;
    mRadius3 = 3.0f;
    mOpenRate = 70.0f;
    mRingOpening = 0.0f;
    mPan = 0.0f;
    mTilt = 0.0f;
    mShowGridLines = true;
    mSeeThrough = false;
    mInRoomCenter = false;
    mLayoutInstallation = 0;
    mLayoutDistance = 5.0f;
    // The full dome has no flat extent of its own: width and height hold
    // the rim diameter and dome height of the defaults, so they are defined.
    mWidth = 2.0f * mRadius;
    mHeight = calcDomeHeight();
    mCapSize = 100.0f;
    // The azimuth and layout centre is valid before the first rebuild.
    mCenter = QVector3D(0.0f, 0.0f, mRadius);
    mSizeUndo = QVector<float>(8, 0.0f);
    mSizeRedo = QVector<float>(8, 0.0f);
    updateModelMatrix();
}

FulldomeModel::~FulldomeModel() = default;

void FulldomeModel::updateModelMatrix()
{
    // Pan and tilt are built into the vertices: translation only.
    mTransform.setToIdentity();
    mTransform.translate(position.x(), position.y(), position.z() - mRadius);
    // The meshes are drawn where the layout, the hit test and the panel put
    // the dome: its sphere centre above the position, not a radius behind it.
    modelMatrix = mTransform;
    if (owner) {
        for (SceneObject *child : owner->children)
            updateSubtreeModelMatrices(child);
    }
    mBounds.placement = mTransform;
    mBounds.rotationMatrix = makeRotationMatrix(*this);
}

void FulldomeModel::setScreenShape()
{
    createScreen();
    createBorder();
    if (mShowGridLines)
        createGridLines();
}

int FulldomeModel::getBorderPrimitive() const
{
    return GL_LINES;
}

int FulldomeModel::getMaxSurfaceVertices() const
{
    return kSurfaceCapacity;
}

float FulldomeModel::calcDomeHeight() const
{
    const float r = mEllipsoid && mShapeType != ShapeHalfdome ? mRadius2 : mRadius;
    return r + r * std::sin((1.0f - mOpenRate / 100.0f) * kHalfPiF);
}

void FulldomeModel::saveSizeUndoState()
{
    mSizeUndo = {mRadius, mRadius2, mRadius3, mOpenRate, mRingOpening, mPan, mTilt, mEllipsoid ? 1.0f : 0.0f};
}

void FulldomeModel::saveSizeRedoState()
{
    mSizeRedo = {mRadius, mRadius2, mRadius3, mOpenRate, mRingOpening, mPan, mTilt, mEllipsoid ? 1.0f : 0.0f};
}

LayoutRowProperty *FulldomeModel::rowProperty(int row) const
{
    if (mSameForAllRows || row < 0 || row >= mRowProps.size() || !mRowProps.at(row))
        return mAllRowsProp;
    return mRowProps.at(row);
}

// ------------------------------------------------------------ meshes

void FulldomeModel::buildGrid(PointGrid &positions, PointGrid &normals, TexCoordGrid &texCoords) const
{
    // A half dome is always a sphere.
    if (mEllipsoid && mShapeType != ShapeHalfdome)
        makeEllipsoidDomeSurfaceGrid(mRadius, mRadius2, mRadius3, mOpenRate, mRingOpening, mTilt, mPan, positions,
                                     normals, texCoords);
    else
        makeDomeSurfaceGrid(mRadius, mOpenRate, mRingOpening, mTilt, mPan, positions, normals, texCoords);
}

void FulldomeModel::makeScreenVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals,
                                       QVector<QVector2D> &texCoords, QVector<QVector3D> &backPositions,
                                       QVector<QVector3D> &backNormals, bool withBack)
{
    mCenter = QVector3D(0.0f, 0.0f, mRadius);
    PointGrid gridPoints;
    PointGrid gridNormals;
    TexCoordGrid gridTex;
    buildGrid(gridPoints, gridNormals, gridTex);
    if (gridPoints.isEmpty())
        return;

    const int rows = gridPoints.size();
    const int n = gridPoints.at(0).size() / 2;
    qCDebug(lcProjection).noquote() << QStringLiteral("Full dome shape: rows = %1, cols = %2").arg(rows).arg(2 * n);

    buildGridStrip(rows, n, gridPoints, positions, gridNormals, normals, gridTex, texCoords);

    backPositions.clear();
    backNormals.clear();
    if (withBack && rows >= 2) {
        QVector<QVector2D> unusedTex;
        buildGridStrip(rows, n, sliceColumns(gridPoints, n, n), backPositions, sliceColumns(gridNormals, n, n),
                       backNormals, TexCoordGrid(), unusedTex);
    }

    mFace3DQuads.clear();
    if (rows < 2)
        return;
    const int step = qMax(1, 2 * n / 16);
    for (int i = 0; i + 1 < rows; ++i) {
        auto addQuad = [&](int left, int right) {
            mFace3DQuads.append(Quad3D(gridPoints.at(i).at(left), gridPoints.at(i).at(right),
                                       gridPoints.at(i + 1).at(left), gridPoints.at(i + 1).at(right)));
        };
        int lastRight = 0;
        if (n - step >= 1) {
            for (int e = step;; e += step) {
                addQuad(e - step, e);
                lastRight = e;
                if (e >= n - step)
                    break;
            }
        }
        if (lastRight < n - 1)
            addQuad(lastRight, n - 1);
    }
}

void FulldomeModel::createScreen()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    QVector<QVector2D> tex;
    QVector<QVector3D> backPositions;
    QVector<QVector3D> backNormals;
    makeScreenVertices(positions, normals, tex, backPositions, backNormals, !mSeeThrough);

    mVertices.clear();
    appendVertices(mVertices, positions, normals, tex, mScreenColor);
    mBackVertices.clear();
    if (!mSeeThrough) {
        // The outer face shows the front's texture coordinates.
        appendVertices(mBackVertices, backPositions, backNormals, tex, mScreenColor);
    }
    qCDebug(lcProjection) << "FulldomeModel: mVertices size =" << mVertices.size();
}

void FulldomeModel::makeBorderVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals) const
{
    positions.clear();
    normals.clear();
    PointGrid gridPoints;
    PointGrid gridNormals;
    TexCoordGrid gridTex;
    buildGrid(gridPoints, gridNormals, gridTex);
    if (gridPoints.isEmpty())
        return;
    const int rows = gridPoints.size();
    const int n = gridPoints.at(0).size() / 2;
    if (mRingOpening != 0.0f) {
        for (int c : {0, n - 1}) {
            for (int r = 1; r < rows; ++r)
                appendFulldomeSegment(gridPoints, gridNormals, r - 1, c, r, c, positions, normals);
        }
    }
    if (mOpenRate != 0.0f) {
        for (int k = 1; k < n; ++k)
            appendFulldomeSegment(gridPoints, gridNormals, rows - 1, k - 1, rows - 1, k, positions, normals);
    }
    qCDebug(lcProjection).noquote() << QStringLiteral("Full dome Border Rows = %1, cols = %2, vertices size = %3")
                              .arg(rows)
                              .arg(2 * n)
                              .arg(positions.size());
}

void FulldomeModel::createBorder()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    makeBorderVertices(positions, normals);
    mBorders.clear();
    appendVertices(mBorders, positions, normals, QVector<QVector2D>(), mBorderColor);
    qCDebug(lcProjection) << "FulldomeModel: mBorders size =" << mBorders.size();
}

void FulldomeModel::makeGridLineVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals) const
{
    positions.clear();
    normals.clear();
    PointGrid gridPoints;
    PointGrid gridNormals;
    TexCoordGrid gridTex;
    buildGrid(gridPoints, gridNormals, gridTex);
    if (gridPoints.isEmpty())
        return;
    const int rows = gridPoints.size();
    const int n = gridPoints.at(0).size() / 2;

    // Every second meridian and parallel, and always the last ones.
    QList<int> columns;
    for (int c = 0; c < n - 1; c += 2)
        columns.append(c);
    columns.append(n - 1);
    for (int c : qAsConst(columns)) {
        for (int r = 1; r < rows; ++r)
            appendFulldomeSegment(gridPoints, gridNormals, r - 1, c, r, c, positions, normals);
    }
    QList<int> rowList;
    for (int r = 0; r < rows - 1; r += 2)
        rowList.append(r);
    rowList.append(rows - 1);
    for (int r : qAsConst(rowList)) {
        for (int k = 1; k < n; ++k)
            appendFulldomeSegment(gridPoints, gridNormals, r, k - 1, r, k, positions, normals);
    }
    qCDebug(lcProjection).noquote() << QStringLiteral("Full dome grid lines Rows = %1, cols = %2, vertices size = %3")
                              .arg(rows)
                              .arg(2 * n)
                              .arg(positions.size());
}

void FulldomeModel::createGridLines()
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    makeGridLineVertices(positions, normals);
    mGridLines.clear();
    appendVertices(mGridLines, positions, normals, QVector<QVector2D>(), mGridLineColor);
    qCDebug(lcProjection) << "FulldomeModel: mGridLines size =" << mGridLines.size();
}

// ------------------------------------------------------------ GPU buffers

void FulldomeModel::createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mGridLinesGL, program, glWidget, kGridLineCapacity);
}

void FulldomeModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mBorderGL, program, glWidget, kBorderCapacity);
}

void FulldomeModel::createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mSurfaceGL, program, glWidget, getMaxSurfaceVertices());
    recreateGLObj(mBackSurfaceGL, program, glWidget, getMaxSurfaceVertices());
}

void FulldomeModel::uploadBorderVertices()
{
    uploadVertexList(mBorderGL, mBorders, kBorderCapacity, "FulldomeModel:", "border");
}

void FulldomeModel::uploadGridLineVertices()
{
    uploadVertexList(mGridLinesGL, mGridLines, kGridLineCapacity, "FulldomeModel:", "grid lines");
}

// ------------------------------------------------------------ hit test and angles

bool FulldomeModel::isPointOnSurface(const QVector3D &point) const
{
    return std::fabs(point.distanceToPoint(mTransform.map(sphereCentre(mOpenRate))) - mRadius) <= kHitTolerance;
}

QVector3D FulldomeModel::sphereCentre(float openRate) const
{
    // The centre the mesh is built around, tilt included; an ellipsoid is
    // tested as the sphere of radius mRadius around it.
    const float radiusY = mEllipsoid && mShapeType != ShapeHalfdome ? mRadius2 : mRadius;
    const float rate = std::isfinite(openRate) ? qBound(0.0f, openRate, 200.0f) : 0.0f;
    return QVector3D(0.0f, radiusY - domeDrop(rate, mTilt, radiusY), mRadius);
}

float FulldomeModel::calcAzimuth(const QVector3D &centre, const QVector3D &point) const
{
    const QVector3D d = QVector3D(point.x() - centre.x(), 0.0f, point.z() - centre.z()).normalized();
    if (d.isNull())
        return 0.0f;
    const float angle = clampedAcos(QVector3D::dotProduct(d, QVector3D(0.0f, 0.0f, -1.0f)));
    return d.x() < 0.0f ? -angle : angle;
}

float FulldomeModel::calcAzimuthFromCenter(const QVector3D &point) const
{
    return calcAzimuth(mTransform.map(mCenter), point);
}

float FulldomeModel::calcElevation(const QVector3D &centre, const QVector3D &point) const
{
    const QVector3D d = (point - centre).normalized();
    if (d.isNull())
        return 0.0f;
    return kHalfPiF - clampedAcos(QVector3D::dotProduct(d, QVector3D(0.0f, 1.0f, 0.0f)));
}

float FulldomeModel::calcElevationFromCenter(const QVector3D &point) const
{
    return calcElevation(mTransform.map(mCenter), point);
}

// ------------------------------------------------------------ layout

SurfacePoint FulldomeModel::getSurfacePoint(float el, float az) const
{
    const float b = az + kPiF;
    const float p = kHalfPiF - el;
    SurfacePoint s;
    s.point = mCenter
              + QVector3D(mRadius * std::sin(p) * std::sin(b), mRadius * std::cos(p),
                          mRadius * std::sin(p) * std::cos(b));
    s.normal = (mCenter - s.point).normalized();
    return s;
}

QVector3D calcDomeProjectorPose(const FulldomeModel &dome, float wr, float hr, float distance, float &pitch,
                                float &yaw)
{
    const SurfacePoint s = dome.getSurfacePoint(hr * kPiF * 0.5f, wr * 2.0f * kPiF + kPiF);
    const QVector3D target = dome.mTransform.map(s.point);
    const QVector3D normal = makeRotationMatrix(dome).mapVector(s.normal);
    pitch = pitchOfNormal(s.normal);
    QVector3D pos = target + distance * normal;
    yaw = yawOfNormal(s.normal);

    const float h = dome.mStandHeight;
    if (pos.y() < h) {
        // Lift to the stand and step back along the normal so that the line
        // of sight still meets the target.
        const float dH = pos.y() >= 0.0f ? h : h - pos.y();
        // Straight up (or down) there is nothing to step back along.
        const float extend = std::fabs(std::cos(pitch)) < 1e-4f ? 0.0f : std::tan(pitch) * dH;
        const float dx = std::sin(yaw + kPiF) * extend;
        const float dz = -std::cos(yaw + kPiF) * extend;
        qCDebug(lcProjection).noquote() << QStringLiteral("dH = %1, pitch.1 = %2, yaw = %3")
                                  .arg(double(dH))
                                  .arg(double(degrees(pitch)))
                                  .arg(double(degrees(yaw)));
        qCDebug(lcProjection).noquote()
            << QStringLiteral("extend = %1, dx = %2, dz = %3").arg(double(extend)).arg(double(dx)).arg(double(dz));
        pos.setX(pos.x() + dx);
        pos.setZ(pos.z() + dz);
        pos.setY(h);
        const QVector3D v = (target - pos).normalized();
        pitch -= clampedAcos(QVector3D::dotProduct(-normal, v));
        qCDebug(lcProjection) << "Adj: Pitch =" << degrees(pitch) << ", pjnPos =" << target << ", adjPos =" << pos;
    }
    return pos;
}

QSizeF FulldomeModel::calcPerImageSize(int, int rows, float aspect) const
{
    if (rows < 1 || !std::isfinite(aspect) || !(aspect > 0.0f)) {
        qCDebug(lcProjection) << "calcPerImageSize: no size for rows =" << rows << ", aspect =" << aspect;
        return QSizeF();
    }
    const float totalArcLenVert = calcArcLen(0.0f, kHalfPiF, mRadius);
    const float imgH = totalArcLenVert * ((float(rows) - 1.0f) * mBlendV / 100.0f + 1.0f) / float(rows);
    const float imgW = imgH * aspect;
    qCDebug(lcProjection).noquote() << QStringLiteral("calcPerImageSize: rows = %1, imgW = %2, imgH = %3, totalArcLenVert = "
                                         "%4, diagonal = %5")
                              .arg(rows)
                              .arg(double(imgW))
                              .arg(double(imgH))
                              .arg(double(totalArcLenVert))
                              .arg(double(calcDiagonalInch(imgW, imgH)));
    return QSizeF(double(imgW), double(imgH));
}

QPair<int, int> FulldomeModel::calcBestQuantityLayout(float aspect, float sizeLimit, float lumLimit,
                                                      const QString &model, const QString &lens) const
{
    qCDebug(lcProjection).noquote() << "calcBestQuantityLayout: model =" << model << ", limitSize =" << sizeLimit
                       << ", lens =" << lens << ", minLuminance =" << lumLimit;
    for (int rows = 1; rows <= kMaxLayoutRows; ++rows) {
        const QSizeF size = calcPerImageSize(0, rows, aspect);
        if (!size.isValid())
            break;
        const float diagonal = calcDiagonalInch(float(size.width()), float(size.height()));
        qCDebug(lcProjection) << "Rows =" << rows << ", imgSize =" << size << ", diagonal =" << diagonal;
        bool hit = true;
        if (!model.isEmpty()) {
            const float luminance = calcLuminanceByModel(size.width(), size.height(), model, lens, mScreenGain);
            hit = lumLimit <= luminance;
            qCDebug(lcProjection) << "luminance =" << luminance << ", minLuminance =" << lumLimit << ", hit =" << hit;
        }
        if (sizeLimit >= diagonal && hit)
            return qMakePair(rows, rows);
    }
    return qMakePair(1, 1);
}

void FulldomeModel::calcPrjPosRatio(double imageW, double, QList<QPair<float, float>> *ratios)
{
    if (mLayoutRowInfos.isEmpty())
        return;
    const float r = mRadius;
    const float theta0 = mLayoutRowInfos.at(0).theta;
    qCDebug(lcProjection) << "HalfdomeModel: calcPrjPosRatio: theta =" << degrees(theta0)
             << ", cols =" << mLayoutRowInfos.at(0).prjCount << ", mLayoutRowInfos size =" << mLayoutRowInfos.size();
    const float totalArcLenHori = calcLatitudeArcLen(kHalfPiF - theta0, 0.0f, 2.0f * kPiF, r);
    const float totalArcLenVert = calcArcLen(0.0f, kHalfPiF, r);
    qCDebug(lcProjection) << "TotalArcLenHori =" << totalArcLenHori << ", totalArcLenVert =" << totalArcLenVert;

    if (ratios)
        ratios->clear();
    // A layer at the zenith has no circle to divide.
    const float offsetRatio = totalArcLenHori > 0.0f ? mOffsetH / totalArcLenHori : 0.0f;
    int k = 0;
    for (int i = 0; i < mLayoutRowInfos.size(); ++i) {
        const LayoutRowInfo &info = mLayoutRowInfos.at(i);
        const float hr = info.theta / kHalfPiF;
        const float circle = calcLatitudeArcLen(kHalfPiF - info.theta, 0.0f, 2.0f * kPiF, r);
        const float widthRatio = circle > 0.0f ? float(imageW) / circle : 1.0f;
        qCDebug(lcProjection) << "hr =" << hr << ", index =" << i << ", layerTotalPrj =" << info.prjCount
                 << ", theta =" << info.theta;
        QList<float> ws = calcColPosRatios(info.prjCount, widthRatio, mBlendH, offsetRatio);
        std::reverse(ws.begin(), ws.end());
        for (float w : qAsConst(ws)) {
            qCDebug(lcProjection) << "nPrj =" << k << ", wr =" << w;
            if (k < mLayoutPrjs.size() && mLayoutPrjs.at(k)) {
                ProjectorModel *prj = mLayoutPrjs.at(k);
                prj->mLayoutWRatio = w;
                prj->mLayoutHRatio = hr;
                prj->mLayoutRow = i;
            }
            if (ratios)
                ratios->append(qMakePair(w, hr));
            ++k;
        }
    }
}

void FulldomeModel::calcLayerWratios()
{
    if (mLayoutRowInfos.isEmpty() || mLayoutPrjs.isEmpty())
        return;
    const int layers = mLayoutRowInfos.size();
    const float layerStep = 2.0f * mLayoutRowInfos.at(0).theta / kHalfPiF;
    QList<float> hratios;
    for (int i = 0; i < layers; ++i) {
        const float base = mLayoutRowInfos.at(i).theta / kHalfPiF;
        hratios.append(i == 0 ? base : base - float(i) * layerStep * mBlendV / 100.0f);
    }
    qCDebug(lcProjection) << "hratios =" << hratios;

    int k = 0;
    for (int i = 0; i < layers; ++i) {
        const int n = mLayoutRowInfos.at(i).prjCount;
        qCDebug(lcProjection) << "row =" << i << ": layerTotalPrj =" << n << ", hr =" << hratios.at(i);
        if (n <= 0)
            continue;
        const float step = 1.0f / float(n);
        const float stagger = float(i) * step / float(layers);
        QList<float> ws;
        if (n % 2 == 0) {
            for (int j = n / 2 - 1; j >= 0; --j)
                ws.append(0.5f - step / 2.0f - float(j) * step);
            for (int j = 0; j < n / 2; ++j)
                ws.append(0.5f + step / 2.0f + float(j) * step);
        } else {
            for (int j = n / 2 - 1; j >= 0; --j)
                ws.append(0.5f - step - float(j) * step);
            ws.append(0.5f);
            for (int j = 0; j <= n - 2 - n / 2; ++j)
                ws.append(0.5f + step + float(j) * step);
        }
        QStringList text;
        for (float &w : ws) {
            w += stagger;
            if (w >= 1.0f)
                w -= 1.0f;
            text.append(QString::number(double(w)));
        }
        qCDebug(lcProjection).noquote() << (n % 2 == 0 ? "wratios(EVEN) = (" : "wratios(ODD) = (") + text.join(", ") + ")";
        std::reverse(ws.begin(), ws.end());
        for (float w : qAsConst(ws)) {
            qCDebug(lcProjection) << "nPrj =" << k << "hr =" << hratios.at(i) << ", wr =" << w;
            if (k < mLayoutPrjs.size() && mLayoutPrjs.at(k)) {
                ProjectorModel *prj = mLayoutPrjs.at(k);
                prj->mLayoutWRatio = w;
                prj->mLayoutHRatio = hratios.at(i);
                prj->mLayoutRow = i;
            }
            ++k;
        }
    }
}

void FulldomeModel::layoutPrjToScreen(ProjectorModel *refPrj, float)
{
    if (mLayoutRowInfos.isEmpty() || !refPrj)
        return;
    const QVector3D centre = mTransform.map(mCenter);
    float refPitch = 0.0f;
    float refYaw = 0.0f;
    const QVector3D refPos = calcDomeProjectorPose(*this, refPrj->mLayoutWRatio, refPrj->mLayoutHRatio,
                                                   mLayoutDistance, refPitch, refYaw);
    qCDebug(lcProjection) << "RefPrj => wr =" << refPrj->mLayoutWRatio << ", hr =" << refPrj->mLayoutHRatio
             << ", adjPos =" << refPos << ", pitch =" << degrees(refPitch) << ", yaw =" << degrees(refYaw);
    qCDebug(lcProjection) << "centerPos =" << centre << ", adjToCenter =" << (centre - refPos).length();
    qCDebug(lcProjection) << "HalfdomeModel::layoutPrjToScreen:  prj Count =" << mLayoutPrjs.size()
             << ", layers =" << mLayoutRowInfos.size();

    int k = 0;
    for (int j = 0; j < mLayoutRowInfos.size() && k < mLayoutPrjs.size(); ++j) {
        const LayoutRowInfo &info = mLayoutRowInfos.at(j);
        for (int c = 0; c < info.prjCount && k < mLayoutPrjs.size(); ++c, ++k) {
            ProjectorModel *prj = mLayoutPrjs.at(k);
            if (!prj)
                continue;
            const float wr = prj->mLayoutWRatio;
            const float hr = prj->mLayoutHRatio;
            float pitch = 0.0f;
            float yaw = 0.0f;
            QVector3D pos;
            const SurfacePoint s = getSurfacePoint(hr * kPiF * 0.5f, wr * 2.0f * kPiF + kPiF);
            const QVector3D target = mTransform.map(s.point);
            if (j == 0) {
                pos = calcDomeProjectorPose(*this, wr, hr, info.pjnDistance, pitch, yaw);
                qCDebug(lcProjection) << "nPrj =" << k << ", wr =" << wr << ", hr =" << hr << ", adjPos =" << pos
                         << ", pitch =" << degrees(pitch) << ", yaw =" << degrees(yaw);
            } else {
                // A ring at the reference projector's height and distance
                // from the axis, across the axis from the target.
                const QVector3D dir = QVector3D(centre.x() - target.x(), 0.0f, centre.z() - target.z()).normalized();
                const float r = QVector3D(centre.x() - refPos.x(), 0.0f, centre.z() - refPos.z()).length();
                pos = QVector3D(centre.x() + r * dir.x(), refPos.y(), centre.z() + r * dir.z());
                const QVector3D n = (pos - target).normalized();
                pitch = pitchOfNormal(n);
                yaw = yawOfNormal(n);
                qCDebug(lcProjection) << "nPrj.N =" << k << ", pjnPos =" << target << ", cp2 =" << dir;
                qCDebug(lcProjection) << "d=" << r << ", adjPos =" << pos << "pjnToAdjNormal =" << n;
            }
            prj->rotation.setX(degrees(pitch));
            prj->rotation.setY(degrees(yaw));
            prj->mProjDistance = info.pjnDistance;
            prj->position = pos;
            prj->setInstallation(rowProperty(prj->mLayoutRow)->installation);
            // After the installation change, so that they end equal to the reference's.
            prj->mLensShift = refPrj->mLensShift;
            prj->mZoom = refPrj->mZoom;
            // Turned rather than moved: a ring of bodies stays inside the dome.
            prj->aimImageCentreAt(target);
            prj->createGuideLines();
        }
    }
}

int FulldomeModel::resolveCollision(const QList<QList<int>> &groups)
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

        ProjectorModel *minPrj = nullptr;
        ProjectorModel *maxPrj = nullptr;
        float minRatio = 1.0f;
        float maxRatio = 0.0f;
        for (ProjectorModel *prj : qAsConst(prjs)) {
            prj->resetLockPjn();
            if (prj->mLayoutWRatio < minRatio) {
                minRatio = prj->mLayoutWRatio;
                minPrj = prj;
            }
            if (prj->mLayoutWRatio > maxRatio) {
                maxRatio = prj->mLayoutWRatio;
                maxPrj = prj;
            }
        }
        if (!minPrj)
            minPrj = prjs.last();
        if (!maxPrj)
            maxPrj = prjs.first();

        ProjectorModel *marginPrj = minPrj;
        if (mCollisionDir == 1) {
            fulldomeMoveLockY(minPrj, 0.4f);
            if (prjs.size() > 2) {
                if (maxPrj != minPrj)
                    fulldomeMoveLockY(maxPrj, 0.4f);
                fulldomeMoveLockX(minPrj, -0.2f);
                if (maxPrj != minPrj)
                    fulldomeMoveLockX(maxPrj, 0.2f);
            }
        } else if (mCollisionDir == 0) {
            const float a = prjs.first()->rotation.y() * kPiF / 180.0f + kHalfPiF;
            const QVector3D side(std::sin(a), 0.0f, -std::cos(a));
            ProjectorModel *left = prjs.first();
            ProjectorModel *right = prjs.first();
            for (int i = 1; i < prjs.size(); ++i) {
                ProjectorModel *prj = prjs.at(i);
                if (QVector3D::dotProduct(prj->position - left->position, side) < 0.0f)
                    left = prj;
                if (QVector3D::dotProduct(prj->position - right->position, side) > 0.0f)
                    right = prj;
            }
            // Projectors at one place along the side: keep them two.
            if (left == right)
                right = prjs.at(left == prjs.first() ? 1 : 0);
            qCDebug(lcProjection) << "prjLeft.1 =" << left->getName() << ", prjRight.1 =" << right->getName();
            marginPrj = left;
            if (prjs.size() == 2) {
                const QVector3D d = right->position - left->position;
                qCDebug(lcProjection) << "dx =" << d.x() << ", dy =" << d.y() << ", dz =" << d.z()
                         << ", clearance =" << left->mBodyMargins;
                const float clrx = qMax(left->mBodyMargins.x(), right->mBodyMargins.x());
                const float prjW = left->mDimensions.x() / 2.0f + right->mDimensions.x() / 2.0f;
                const float gap = prjW + 2.0f * clrx - d.x();
                qCDebug(lcProjection) << "gap =" << gap << ", clrx =" << clrx << ", prjW =" << prjW;
                float m1 = -gap / 2.0f;
                float m2 = gap / 2.0f;
                if (m1 < left->mLockRangeX.min) {
                    m2 += left->mLockRangeX.min - m1;
                    m1 = left->mLockRangeX.min;
                } else if (m2 > right->mLockRangeX.max) {
                    m1 -= m2 - right->mLockRangeX.max;
                    m2 = right->mLockRangeX.max;
                }
                qCDebug(lcProjection) << "m1 =" << m1 << ", m2 =" << m2;
                fulldomeMoveLockX(left, m1);
                fulldomeMoveLockX(right, m2);
            } else if (prjs.size() == 3) {
                ProjectorModel *middle = left;
                for (ProjectorModel *prj : qAsConst(prjs)) {
                    if (prj != left && prj != right) {
                        middle = prj;
                        break;
                    }
                }
                const float clrx = qMax(qMax(left->mBodyMargins.x(), right->mBodyMargins.x()),
                                        middle->mBodyMargins.x());
                const float prjW =
                    left->mDimensions.x() / 2.0f + right->mDimensions.x() / 2.0f + middle->mDimensions.x();
                qCDebug(lcProjection) << "gap =" << prjW + 4.0f * clrx - (right->position.x() - left->position.x());
                const float m = qMin(std::fabs(left->mLockRangeX.min), std::fabs(right->mLockRangeX.max));
                qCDebug(lcProjection) << "x range =" << qMakePair(left->mLockRangeX.min, left->mLockRangeX.max);
                qCDebug(lcProjection) << "moves =" << -m << m << 0.0f;
                fulldomeMoveLockX(left, -m);
                fulldomeMoveLockX(right, m);
                if (middle != left && middle != right)
                    fulldomeMoveLockX(middle, 0.0f);
            }
        } else {
            continue;
        }

        QList<QList<int>> remaining;
        const QVector3D &margins = marginPrj->mBodyMargins;
        const int count = findCollisionGroups(prjs, margins.x(), margins.y(), margins.z(), remaining);
        qCDebug(lcProjection) << "cnt after adjust =" << count;
    }
    return 1;
}
