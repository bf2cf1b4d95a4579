/*
 * Models a projection screen shaped as a band of a sphere, open at the top, at the bottom and over
 * part of its ring. The sizes become a grid of points, inward normals and texture coordinates,
 * from which setScreenShape builds the faces and outlines and caches the sphere's centre and the
 * band's arc lengths. Layout works on those cached values: calcPrjPosRatio gives the projectors
 * their width and height ratios, and layoutPrjToScreen turns the ratios into poses. A size change
 * therefore needs setScreenShape before any layout or surface query.
 */
#include "PartialdomeModel.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QQuaternion>
#include <qopengl.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr float kRowDivisor = 0.13659099f;  // about pi / 23
constexpr float kColDivisor = 0.1308997f;   // about pi / 24
// Both lifts go along the inward normals, so the lines stand slightly in front of the inner face
// instead of competing with it for the same depth.
constexpr float kPartialdomeBorderLift = 0.0001f;
constexpr float kPartialdomeGridLift = 0.005f;
// The outer face lies this far outside the sphere: at radius 3 its points are 3.02 from the
// centre. That is less than kSurfaceTolerance, so isPointOnSurface accepts points of either face.
constexpr float kPartialdomeBackOffset = 0.02f;
constexpr float kSurfaceTolerance = 0.03f;

// Percentages come from project files too: anything outside 0..100 would
// let the sampling outgrow the buffers.
float clampPercent(float value)
{
    // Infinity ends up as 0 here, not as 100. NaN has to be caught first because the comparisons
    // inside qBound do not reliably remove it.
    if (!std::isfinite(value))
        return 0.0f;
    return qBound(0.0f, value, 100.0f);
}

// The size (as a part of the band) the places of `count` images are spread
// by: the image's own, unless that would carry the outer places off the band
// (images far wider than the band leaves each, so a part of them would aim
// past the ring's edges, where there is no screen). Then the places are the
// centres of the band's equal cells: every image still on the band, the
// band covered edge to edge, neighbours overlapping more than the blend.
float placeSpread(int count, float imageRatio, float blendPercent)
{
    // A single image has no neighbour to spread from, and the negated comparison also turns away a
    // NaN ratio.
    if (count < 2 || !(imageRatio > 0.0f) || !std::isfinite(blendPercent))
        return imageRatio;
    // The part of an image's width by which the next place moves on: a blend of 20 percent leaves
    // 0.8.
    const float keep = 1.0f - blendPercent / 100.0f;
    // The outer centres are (count - 1) * imageRatio * keep apart. For 3 images at 20 percent
    // blend, a ratio of 0.5 gives 0.8 and stays as it is, while 0.7 gives 1.12, wider than the
    // band, and goes on to the cell size.
    if (!(float(count - 1) * imageRatio * keep > 1.0f))
        return imageRatio;
    // The size at which `count` overlapping cells fill the band exactly. For 3 images at 20
    // percent blend it is 1 / (3 - 0.4), about 0.385, and 0.385 * (1 + 2 * 0.8) is 1 again.
    const float cell = 1.0f / (float(count) - float(count - 1) * blendPercent / 100.0f);
    return cell > 0.0f && std::isfinite(cell) && cell < imageRatio ? cell : imageRatio;
}

// The common gate for geometry and layout: NaN, infinity, zero and negative radii are refused, and
// callers then return an empty grid, a zero length or false.
bool usableRadius(float radius)
{
    return std::isfinite(radius) && radius > 0.0f;
}

// Turns parallel lists into vertex records and adds them to `out` without clearing it, so callers
// clear first. A point beyond the end of `normals` gets neither normal nor texture coordinate,
// since the texture lookup sits inside the normal check.
void appendRecords(QVector<GLVertex> &out, const QVector<QVector3D> &points, const QVector<QVector3D> &normals,
                   const QVector<QVector2D> *tex, const QColor &color)
{
    for (int i = 0; i < points.size(); ++i) {
        GLVertex v;
        const QVector3D &p = points.at(i);
        v.setPosition(p.x(), p.y(), p.z());
        v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
        if (i < normals.size()) {
            const QVector3D &n = normals.at(i);
            v.setNormal(n.x(), n.y(), n.z());
            if (tex && i < tex->size())
                v.setTexcoord(tex->at(i).x(), tex->at(i).y());
        }
        out.append(v);
    }
}

// Adds the two ends of one line as a pair, which is what the GL_LINES primitive of
// getBorderPrimitive expects. The indices must lie inside the grid, because at() does not tolerate
// others.
void appendPartialdomeSegment(const PartialDomeGrid &grid, int r0, int c0, int r1, int c1, float lift,
                   QVector<QVector3D> &points, QVector<QVector3D> &normals)
{
    for (const auto &rc : {qMakePair(r0, c0), qMakePair(r1, c1)}) {
        const QVector3D &n = grid.normals.at(rc.first).at(rc.second);
        points.append(grid.points.at(rc.first).at(rc.second) + lift * n);
        normals.append(n);
    }
}
// The lines of an outline (border or grid) at `lift` above the band: `draw`
// gets the last row and column and adds the segments between grid places
// (row, column). A band without height or width has no outline worth drawing.
void makePartialdomeOutline(const PartialDomeGrid &grid, float lift, QVector<QVector3D> &points,
                            QVector<QVector3D> &normals,
                            const std::function<void(int, int, const std::function<void(int, int, int, int)> &)> &draw)
{
    // The lists are emptied before the size check, so a flat band yields empty outlines and not
    // those of an earlier shape.
    points.clear();
    normals.clear();
    if (grid.rows < 2 || grid.cols < 2)
        return;
    draw(grid.rows - 1, grid.cols - 1, [&](int r0, int c0, int r1, int c1) {
        appendPartialdomeSegment(grid, r0, c0, r1, c1, lift, points, normals);
    });
}

} // namespace

// ------------------------------------------------------------ grids

PartialDomeGrid makePartialDomeGrid(float radius, float topPercent, float bottomPercent, float ringPercent,
                                    float panDeg)
{
    // Samples the band row by row from the upper rim down, each row running from the left end of
    // the ring to the right. An unusable radius returns the grid as constructed, without points.
    PartialDomeGrid grid;
    if (!usableRadius(radius))
        return grid;
    const float top = clampPercent(topPercent);
    const float bottom = clampPercent(bottomPercent);
    const float ring = clampPercent(ringPercent);
    const float pan = std::isfinite(panDeg) ? panDeg : 0.0f;

    // Theta is measured down from straight up. The top opening cuts into the upper 90 degrees and
    // the bottom opening into the lower 90, so 60 and 60 give a band from 54 to 126 degrees. With
    // both at 100 the two rims meet at 90 and the band has no height.
    const float thetaT = float(top / 100.0 * kPi / 2.0);
    const float thetaB = float((1.0 - bottom / 100.0) * kPi / 2.0 + kPi / 2.0);
    // The ring opening removes its share of the full turn: 50 percent leaves 180 degrees.
    const float span = float(2.0 * kPi - ring / 100.0 * 2.0 * kPi);
    // Lowers the sphere so that the lower rim rests at local height 0. With radius 3 and a bottom
    // opening of 60, yOff is about 1.24 and the centre height 1.76, while the rim at 126 degrees
    // lies 1.76 below the centre.
    const float yOff = float(radius * (1.0 - std::cos(bottom / 100.0 * kPi / 2.0)));

    // Divided in double precision, as the sampling was first tuned.
    const int nV = int(std::ceil(double(thetaB - thetaT) / double(kRowDivisor)));
    // Rounding up keeps the step within the limit. The 72 degrees between 54 and 126 are 1.257
    // radians, which divided by kRowDivisor is 9.2, so 10 steps and 11 rows.
    const int nH = int(std::ceil(double(span) / double(kColDivisor)));
    // A band without height or width samples one row or column.
    const float dTheta = nV > 0 ? (thetaB - thetaT) / float(nV) : 0.0f;
    const float dPhi = nH > 0 ? span / float(nH) : 0.0f;
    // Pan turns the start of the ring but not its width. The factor converts degrees to radians.
    const float phi0 = -span / 2.0f + pan * 0.017453292f;
    const float cy = radius - yOff;

    // The centre is one radius in front of local z = 0, so the point at phi 0 and theta 90 degrees
    // touches that plane, which setStickToWall places on the wall.
    grid.center = QVector3D(0.0f, cy, radius);
    // The extent holds left, top, width and height in radians. Left leaves the pan out, which does
    // not matter for the arc lengths computed from it, as they depend on the width.
    grid.extent[0] = double(-span / 2.0f);
    grid.extent[1] = double(thetaT);
    grid.extent[2] = double(span);
    grid.extent[3] = double(thetaB - thetaT);
    grid.rows = nV + 1;
    grid.cols = nH + 1;

    for (int i = 0; i <= nV; ++i) {
        const float theta = thetaT + float(i) * dTheta;
        const float st = std::sin(theta);
        const float ct = std::cos(theta);
        QVector<QVector3D> pts, nrm;
        QVector<QVector2D> tex;
        float phi = phi0;
        for (int j = 0; j <= nH; ++j) {
            const float sp = std::sin(phi);
            const float cp = std::cos(phi);
            // Phi 0 points to local -z and grows towards +x. The normal on the next line is the
            // unit vector from this point to the centre, so the inside of the band is its front.
            pts.append(QVector3D(radius * st * sp, radius * ct + cy, radius - radius * st * cp));
            nrm.append(QVector3D(-st * sp, -ct, st * cp));
            // The image's u runs from 0 at the left end to 1 at the right, and v from 1 at the
            // upper rim to 0 at the lower. A band with a single row or column avoids the division
            // by zero.
            tex.append(QVector2D(nH > 0 ? float(j) / float(nH) : 0.0f, nV > 0 ? 1.0f - float(i) / float(nV) : 1.0f));
            phi += dPhi;
        }
        grid.points.append(pts);
        grid.normals.append(nrm);
        grid.tex.append(tex);
    }
    return grid;
}

// Extends each row of the plain grid with its outer face, so a row holds twice `cols` entries
// while `cols` keeps the inner count. Code that walks the doubled rows must take their length from
// the lists.
PartialDomeGrid makePartialDomeSurfaceGrid(float radius, float topPercent, float bottomPercent,
                                           float ringPercent, float panDeg)
{
    PartialDomeGrid grid = makePartialDomeGrid(radius, topPercent, bottomPercent, ringPercent, panDeg);
    for (int i = 0; i < grid.points.size(); ++i) {
        QVector<QVector3D> &pts = grid.points[i];
        QVector<QVector3D> &nrm = grid.normals[i];
        QVector<QVector2D> &tex = grid.tex[i];
        const int n = pts.size();
        // The outer half is added from the last column back to the first, so entry n + m lies
        // behind entry n - 1 - m. The loop reads only the first n entries, which the appends leave
        // unchanged.
        for (int j = n - 1; j >= 0; --j) {
            pts.append(pts.at(j) - kPartialdomeBackOffset * nrm.at(j));
            nrm.append(-nrm.at(j));
            tex.append(QVector2D(1.0f - tex.at(j).x(), tex.at(j).y()));
        }
    }
    return grid;
}

// Splits the doubled rows into two lists in triangle strip order, one for each face. Both faces
// get the same number of vertices, which createScreen relies on when it uses the inner texture
// coordinates for the outer face.
void PartialdomeModel::makeScreenVertices(const PartialDomeGrid &surfaceGrid, QVector<QVector3D> &innerPoints,
                                          QVector<QVector3D> &innerNormals, QVector<QVector2D> &innerTex,
                                          QVector<QVector3D> &outerPoints, QVector<QVector3D> &outerNormals)
{
    innerPoints.clear();
    innerNormals.clear();
    innerTex.clear();
    outerPoints.clear();
    outerNormals.clear();
    const PointGrid &pts = surfaceGrid.points;
    const PointGrid &nrm = surfaceGrid.normals;
    const TexCoordGrid &tex = surfaceGrid.tex;
    for (int k = 1; k < pts.size(); ++k) {
        const int entries = pts.at(k).size();
        const int half = entries / 2;
        for (int m = 0; m < half; ++m) {
            // The direction alternates from one pair of rows to the next, so the strip continues
            // where it ended. The first pair ends with (0, last), (1, last) and the second starts
            // with (1, last), (2, last); the repeated vertex only makes triangles without area.
            // Restarting at column 0 would draw triangles right across the screen.
            const int j = (k % 2 == 1) ? m : half - 1 - m;
            for (int row : {k - 1, k}) {
                innerPoints.append(pts.at(row).at(j));
                innerNormals.append(nrm.at(row).at(j));
                innerTex.append(tex.at(row).at(j));
            }
        }
        for (int m = 0; m < entries - half; ++m) {
            const int j = (k % 2 == 1) ? half + m : entries - 1 - m;
            for (int row : {k - 1, k}) {
                outerPoints.append(pts.at(row).at(j));
                outerNormals.append(nrm.at(row).at(j));
            }
        }
    }
}

void PartialdomeModel::makeBorderVertices(const PartialDomeGrid &grid, QVector<QVector3D> &points,
                                          QVector<QVector3D> &normals)
{
    makePartialdomeOutline(grid, kPartialdomeBorderLift, points, normals,
                           [](int lastRow, int lastCol, const auto &segment) {
        // The sides and rims are separate runs of segments, because with line pairs nothing has to
        // join up from one run to the next.
        for (int i = 1; i <= lastRow; ++i)
            segment(i - 1, 0, i, 0);
        for (int i = 1; i <= lastRow; ++i)
            segment(i - 1, lastCol, i, lastCol);
        for (int j = 1; j <= lastCol; ++j)
            segment(0, j - 1, 0, j);
        for (int j = 1; j <= lastCol; ++j)
            segment(lastRow, j - 1, lastRow, j);
    });
}

void PartialdomeModel::makeGridLineVertices(const PartialDomeGrid &grid, QVector<QVector3D> &points,
                                            QVector<QVector3D> &normals)
{
    makePartialdomeOutline(grid, kPartialdomeGridLift, points, normals,
                           [](int lastRow, int lastCol, const auto &segment) {
        QVector<int> meridians;
        // Takes every second column and then the last one, so the right edge gets its line whether
        // the column count is odd or even. The loop stops before lastCol, which keeps that line
        // from being added twice.
        for (int c = 0; c < lastCol; c += 2)
            meridians.append(c);
        meridians.append(lastCol);
        for (int c : meridians) {
            for (int i = 1; i <= lastRow; ++i)
                segment(i - 1, c, i, c);
        }
        // Rows are not thinned out like the columns: each sampled row gets its line.
        for (int i = 0; i <= lastRow; ++i) {
            for (int j = 1; j <= lastCol; ++j)
                segment(i, j - 1, i, j);
        }
    });
}

// ------------------------------------------------------------ model

PartialdomeModel::PartialdomeModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    mShapeType = ShapePartialdome;
    mRadius = 3.0f;
    mTopOpening = 60.0f;
    mBottomOpening = 60.0f;
    mRingOpening = 50.0f;
    mPan = 0.0f;
    position = QVector3D(0.0f, 0.0f, globalSettings.defaultPartialdomeZ);
    rotation = QVector3D(0.0f, 0.0f, 0.0f);
    // Stored only: the panel applies the wall when the user picks one.
    mStickToWall = WallFront;
    mSeeThrough = false;
    // Five zeros, one for each value in sizeSnapshot, so the lists have their full length before
    // the first save.
    mSizeUndo.fill(0.0f, 5);
    mSizeRedo.fill(0.0f, 5);
    updateModelMatrix();
}

PartialdomeModel::~PartialdomeModel() = default;

void PartialdomeModel::createScreen()
{
    // Builds both faces from the doubled grid and caches what the rest of the class reads: mCenter
    // for the surface queries and mArcAngles for setScreenShape. An unusable radius leaves the
    // vertex lists empty.
    const PartialDomeGrid grid = makePartialDomeSurfaceGrid(mRadius, mTopOpening, mBottomOpening, mRingOpening, mPan);
    QVector<QVector3D> innerPts, innerNrm, outerPts, outerNrm;
    QVector<QVector2D> innerTex;
    makeScreenVertices(grid, innerPts, innerNrm, innerTex, outerPts, outerNrm);
    buildQuad(grid.points);
    mCenter = grid.center;
    for (int i = 0; i < 4; ++i)
        mArcAngles[i] = grid.extent[i];

    mVertices.clear();
    mBounds.reset();
    // Only the inner face counts towards the bounds, so the outer face's 0.02 offset is not part
    // of them.
    for (const QVector3D &p : qAsConst(innerPts))
        mBounds.extend(p.x(), p.y(), p.z());
    appendRecords(mVertices, innerPts, innerNrm, &innerTex, mScreenColor);

    // Cleared even for a see-through screen, so that no outer face from before the switch remains.
    mBackVertices.clear();
    if (!mSeeThrough) {
        // The inner face's coordinates at the same strip index mirror the
        // image on the outside.
        appendRecords(mBackVertices, outerPts, outerNrm, &innerTex, mScreenColor);
    }
}

void PartialdomeModel::createBorder()
{
    // Uses the plain grid, whose last column is the band's real right edge and not an entry of the
    // outer face.
    const PartialDomeGrid grid = makePartialDomeGrid(mRadius, mTopOpening, mBottomOpening, mRingOpening, mPan);
    QVector<QVector3D> pts, nrm;
    makeBorderVertices(grid, pts, nrm);
    mBorders.clear();
    appendRecords(mBorders, pts, nrm, nullptr, mBorderColor);
}

void PartialdomeModel::createGridLines()
{
    const PartialDomeGrid grid = makePartialDomeGrid(mRadius, mTopOpening, mBottomOpening, mRingOpening, mPan);
    QVector<QVector3D> pts, nrm;
    makeGridLineVertices(grid, pts, nrm);
    mGridLines.clear();
    // Lines that would not fit the fixed-size buffer of createGridLinesGLObj are left out
    // entirely, not cut short. The list was emptied above, so none of the old lines stay either.
    if (pts.size() > kMaxGridLineVertices) {
        qCDebug(lcProjection) << "PartialdomeModel: grid lines" << pts.size() << "exceed max" << kMaxGridLineVertices;
        return;
    }
    appendRecords(mGridLines, pts, nrm, nullptr, mGridLineColor);
}

void PartialdomeModel::setScreenShape()
{
    // createScreen has to come first, since the arc lengths below are computed from the mArcAngles
    // it fills in.
    createScreen();
    createBorder();
    if (mShowGridLines)
        createGridLines();

    const bool valid = usableRadius(mRadius);
    const float radius = valid ? mRadius : 0.0f;
    // The polar angle halfway down the band. The horizontal length is measured along this
    // latitude, as a ring on a sphere gets shorter towards the top and bottom.
    mCenterTheta = calcDomePhi(clampPercent(mTopOpening), clampPercent(mBottomOpening), 0.5f);
    const float left = float(mArcAngles[0]);
    const float width = float(mArcAngles[2]);
    const float top = float(mArcAngles[1]);
    const float height = float(mArcAngles[3]);
    // An unusable radius sets both lengths to 0, which calcPrjPosRatio takes as nothing to place
    // on, so it never divides by them.
    mTotalArcLenHori = valid ? calcLatitudeArcLen(mCenterTheta, left, left + width, radius) : 0.0f;
    mTotalArcLenVert = valid ? calcArcLen(top, top + height, radius) : 0.0f;

    const double deg = 57.29577951308232;
    qCDebug(lcProjection).noquote() << QStringLiteral("PartialdomeModel::setScreenShape => mCenterTheta = %1")
                              .arg(double(mCenterTheta) * 57.29578);
    qCDebug(lcProjection).noquote() << QStringLiteral("Angle bound: left = %1, right = %2, top = %3, bottom = %4")
                              .arg(double(left) * deg)
                              .arg(double(left + width) * deg)
                              .arg(double(top) * deg)
                              .arg(double(top + height) * deg);
    qCDebug(lcProjection).noquote() << QStringLiteral("mTotalArcLenHori = %1, mTotalArcLenVert = %2")
                              .arg(double(mTotalArcLenHori))
                              .arg(double(mTotalArcLenVert));
}

// Puts the screen's origin at the middle of the chosen wall at height 0 and turns it to face into
// the room, replacing any earlier position and rotation. For a value outside the four walls the
// choice is stored but the placement stays as it was.
void PartialdomeModel::setStickToWall(StickToWall wall)
{
    mStickToWall = wall;
    const float halfW = globalSettings.roomWidth / 2.0f;
    const float halfD = globalSettings.roomDepth / 2.0f;
    switch (wall) {
    case WallFront:
        position = QVector3D(0.0f, 0.0f, -halfD);
        rotation = QVector3D(0.0f, 0.0f, 0.0f);
        break;
    case WallBack:
        position = QVector3D(0.0f, 0.0f, halfD);
        rotation = QVector3D(0.0f, 180.0f, 0.0f);
        break;
    case WallLeft:
        position = QVector3D(-halfW, 0.0f, 0.0f);
        rotation = QVector3D(0.0f, 90.0f, 0.0f);
        break;
    case WallRight:
        position = QVector3D(halfW, 0.0f, 0.0f);
        rotation = QVector3D(0.0f, -90.0f, 0.0f);
        break;
    default:
        return;
    }
    updateModelMatrix();
}

float PartialdomeModel::getWidth() const
{
    return mTotalArcLenHori;
}

float PartialdomeModel::getHeight() const
{
    return mTotalArcLenVert;
}

int PartialdomeModel::getBorderPrimitive() const
{
    return GL_LINES;
}

// Depends on both the cached centre and the model matrix, so it is out of date after a size change
// until createScreen has run, and after a move until updateModelMatrix has.
QVector3D PartialdomeModel::worldCenter() const
{
    return mTransform.map(mCenter);
}

// Repeats the point and normal formulas of makePartialDomeGrid around the cached centre, so any
// angle pair gives a point on the same sphere, sampled or not. Phi must already include the pan. A
// change to the formulas there has to be made here too.
SurfacePoint PartialdomeModel::localSurfacePoint(float theta, float phi) const
{
    const float st = std::sin(theta);
    const float ct = std::cos(theta);
    const float sp = std::sin(phi);
    const float cp = std::cos(phi);
    SurfacePoint out;
    out.point = QVector3D(mRadius * st * sp, mCenter.y() + mRadius * ct, mCenter.z() - mRadius * st * cp);
    out.normal = QVector3D(-st * sp, -ct, st * cp);
    return out;
}

// The point takes the whole transform, whereas the normal is a direction and takes the rotation
// only.
SurfacePoint PartialdomeModel::getSurfacePoint(float theta, float phi) const
{
    // The mesh point at (theta, phi), placed like the mesh, so that a screen
    // turned to another wall gives its own band's point.
    SurfacePoint out = localSurfacePoint(theta, phi);
    out.point = mTransform.map(out.point);
    out.normal = makeRotationMatrix(*this).mapVector(out.normal).normalized();
    return out;
}

// Answers in the screen's own space, unlike getSurfacePoint, and leaves `out` untouched when it
// returns false.
bool PartialdomeModel::layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const
{
    if (!usableRadius(mRadius))
        return false;
    // As the layout turns a place's ratios into the band's angles.
    *out = localSurfacePoint(calcDomePhi(clampPercent(mTopOpening), clampPercent(mBottomOpening), heightRatio),
                             calcRingAngle(clampPercent(mRingOpening), mPan, widthRatio));
    return true;
}

// Follows rays from the lens to the sphere to find where the image's centre and the middles of its
// edges land. It tests the full sphere, so a hit may lie in one of the openings. The projector is
// changed only on success.
bool PartialdomeModel::castImageOnSphere(ProjectorModel &prj) const
{
    if (!usableRadius(mRadius))
        return false;
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
    prj.calcVerticalFovs(&top, &bottom);
    prj.calcHorizontalFovs(&left, &right);
    const QQuaternion q = prj.turn();
    const QVector3D lens = prj.getLensPosition();
    const QVector3D rel = lens - worldCenter();
    // The constant term of the ray and sphere equation, negative exactly when the lens is inside
    // the sphere. The roots then have opposite signs, so the larger one in `hit` is the single
    // crossing ahead of the lens. The negated test also refuses NaN.
    const float c = QVector3D::dotProduct(rel, rel) - mRadius * mRadius;
    if (!(c < 0.0f))
        return false;
    // The frame's middle row and column lie at the mean tangents.
    const float midH = 0.5f * (std::tan(left) + std::tan(right));
    const float midV = 0.5f * (std::tan(top) + std::tan(bottom));
    const auto hit = [&](float x, float y) {
        const QVector3D ray = q.rotatedVector(QVector3D(x, y, -1.0f));
        const float a = QVector3D::dotProduct(ray, ray);
        const float b = 2.0f * QVector3D::dotProduct(rel, ray);
        // With the lens at the centre of a sphere of radius 3 and a ray of length 1, a is 1, b is
        // 0 and c is -9, so t is sqrt(36) / 2 = 3. The max guards the root against a value rounded
        // below zero.
        const float t = (-b + std::sqrt(std::max(0.0f, b * b - 4.0f * a * c))) / (2.0f * a);
        return lens + t * ray;
    };
    prj.mProjCenterPoint = hit(midH, midV);
    // Stored in the order top, left, right, bottom.
    prj.mProjEdgeCenters = {hit(midH, std::tan(top)), hit(std::tan(left), midV), hit(std::tan(right), midV),
                            hit(midH, std::tan(bottom))};
    // The depth along the lens axis, not the slanted distance to the centre point, which is longer
    // when the lens is shifted.
    prj.mProjDistance =
        QVector3D::dotProduct(prj.mProjCenterPoint - lens, q.rotatedVector(QVector3D(0.0f, 0.0f, -1.0f)));
    return true;
}

// Checks the distance to the sphere only, so a point in an opening also counts as on the surface.
bool PartialdomeModel::isPointOnSurface(const QVector3D &point) const
{
    // A hair over the tolerance absorbs float rounding of the distance.
    return std::fabs((point - worldCenter()).length() - mRadius) <= kSurfaceTolerance + 1e-5f;
}

// The signed horizontal angle from world -z, positive towards +x, between -180 and 180 degrees. It
// ignores the screen's own rotation. When one point is straight above the other the direction is a
// zero vector and the result is 90 degrees.
float PartialdomeModel::calcAzimuth(const QVector3D &from, const QVector3D &to) const
{
    const QVector3D d = QVector3D(to.x() - from.x(), 0.0f, to.z() - from.z()).normalized();
    // Rounding can push the dot product slightly past 1, where acos would return NaN.
    const float a = std::acos(qBound(-1.0f, QVector3D::dotProduct(d, QVector3D(0.0f, 0.0f, -1.0f)), 1.0f));
    return d.x() < 0.0f ? -a : a;
}

float PartialdomeModel::calcAzimuthFromCenter(const QVector3D &point) const
{
    return calcAzimuth(worldCenter(), point);
}

// The angle above the horizontal: 90 degrees straight up, 0 level, -90 straight down. Two equal
// points give a zero vector and so 0.
float PartialdomeModel::calcElevation(const QVector3D &from, const QVector3D &to) const
{
    const QVector3D d = (to - from).normalized();
    return float(kPi / 2.0) - std::acos(qBound(-1.0f, QVector3D::dotProduct(d, QVector3D(0.0f, 1.0f, 0.0f)), 1.0f));
}

float PartialdomeModel::calcElevationFromCenter(const QVector3D &point) const
{
    return calcElevation(worldCenter(), point);
}

// ------------------------------------------------------------ GPU buffers

void PartialdomeModel::createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    // The buffer gets its full capacity up front, the same limit that createGridLines and the
    // upload check against, so these must keep using one constant.
    recreateGLObj(mGridLinesGL, program, glWidget, kMaxGridLineVertices);
}

void PartialdomeModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    recreateGLObj(mBorderGL, program, glWidget, kMaxBorderVertices);
}

void PartialdomeModel::createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    ScreenShapeModel::createSurfaceGLObj(program, glWidget);
    // The outer face needs a buffer of its own, with the same capacity because it has as many
    // vertices as the inner one.
    recreateGLObj(mBackSurfaceGL, program, glWidget, getMaxSurfaceVertices());
}

void PartialdomeModel::uploadBorderVertices()
{
    uploadVertexList(mBorderGL, mBorders, kMaxBorderVertices, "PartialdomeModel:", "border");
}

void PartialdomeModel::uploadGridLineVertices()
{
    uploadVertexList(mGridLinesGL, mGridLines, kMaxGridLineVertices, "PartialdomeModel:", "grid lines");
}

int PartialdomeModel::getMaxSurfaceVertices() const
{
    return kMaxSurfaceVertices;
}

// ------------------------------------------------------------ undo

QVector<float> PartialdomeModel::sizeSnapshot() const
{
    // The order is radius, top, bottom, ring, pan. Code that restores a saved size has to read it
    // in this order.
    return {mRadius, mTopOpening, mBottomOpening, mRingOpening, mPan};
}

void PartialdomeModel::saveSizeUndoState()
{
    mSizeUndo = sizeSnapshot();
}

void PartialdomeModel::saveSizeRedoState()
{
    mSizeRedo = sizeSnapshot();
}

// ------------------------------------------------------------ layout

void PartialdomeModel::calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios)
{
    // Cleared before the checks, so a caller gets an empty list and not old places when there is
    // nothing to tile.
    if (ratios)
        ratios->clear();
    // A band without width or height has nothing to tile.
    if (!(mTotalArcLenHori > 0.0f) || !(mTotalArcLenVert > 0.0f) || mRows < 1 || mCols < 1) {
        qCDebug(lcProjection) << "calcPrjPosRatio: nothing to place on" << mTotalArcLenHori << "x" << mTotalArcLenVert
                 << "with" << mRows << "x" << mCols;
        return;
    }
    // Image sizes become fractions of the band's arc lengths: an image 3 wide on an arc of 12 has
    // a ratio of 0.25. The offsets below are scaled the same way.
    const float pjnWR = float(imageW / double(mTotalArcLenHori));
    const float pjnHRatio = float(imageH / double(mTotalArcLenVert));
    qCDebug(lcProjection).noquote() << QStringLiteral("calcPrjPosRatio: rows = %1, cols = %2, pjnWR = %3, pjnHRatio = %4, "
                                         "mCenterTheta = %5, totalArcLen hori = %6, vert = %7")
                              .arg(mRows)
                              .arg(mCols)
                              .arg(double(pjnWR))
                              .arg(double(pjnHRatio))
                              .arg(double(mCenterTheta) * 57.29578)
                              .arg(double(mTotalArcLenHori))
                              .arg(double(mTotalArcLenVert));

    const float rowSpread = placeSpread(mRows, pjnHRatio, mBlendV);
    const float colSpread = placeSpread(mCols, pjnWR, mBlendH);
    if (rowSpread != pjnHRatio || colSpread != pjnWR)
        qCDebug(lcProjection) << "calcPrjPosRatio: places spread over the band's cells:" << colSpread << "x" << rowSpread;
    const QList<float> rowList = calcRowPosRatios(mRows, rowSpread, mBlendV, mOffsetV / mTotalArcLenVert);
    // A count the rows do not divide leaves a row a column short: its images
    // spread over the whole band rather than leave its end dark.
    const QList<int> rowCols = rowColumnsForCount(mLayoutPrjs.size(), rowList.size(), mCols);
    int k = 0;
    for (int r = 0; r < rowList.size(); ++r) {
        const float hr = rowList.at(r);
        const int cols = rowCols.value(r, mCols);
        // A row with fewer columns needs its own spread. At 20 percent blend and a ratio of 0.45,
        // 4 columns give 1.08 and shrink to cells of about 0.294, while 3 columns give 0.72 and
        // keep 0.45.
        const float rowColSpread = cols == mCols ? colSpread : placeSpread(cols, pjnWR, mBlendH);
        const QList<float> colList = calcColPosRatios(cols, rowColSpread, mBlendH, mOffsetH / mTotalArcLenHori);
        for (float wr : colList) {
            qCDebug(lcProjection).noquote() << QStringLiteral("nPrj = %1hr = %2, wr = %3").arg(k).arg(double(hr)).arg(double(wr));
            // The height ratio is stored flipped, so a row ratio of 0.25 becomes 0.75. k keeps
            // counting across the rows and is the projector's index in the layout.
            setLayoutPlace(k, wr, 1.0f - hr, r, ratios);
            ++k;
        }
    }
}

// Samples the band on a raster of 25 by 49 points and returns true only if each of them falls
// inside the frame of at least one projector. It reads the projectors as they stand now, so a
// layout must be applied before the call. Bodies that might block the light are not considered.
bool PartialdomeModel::lightsBand(const QList<ProjectorModel *> &prjs) const
{
    struct Light {
        QVector3D lens, dir, right, up;
        float left, rightEdge, bottom, top;
    };
    QVector<Light> lights;
    for (const ProjectorModel *prj : prjs) {
        if (!prj)
            continue;
        Light l;
        l.lens = prj->getLensPosition();
        prj->getLightFrame(&l.dir, &l.right, &l.up);
        float a = 0.0f, b = 0.0f;
        prj->calcHorizontalFovs(&a, &b);
        // The two angles may come in either order, so the smaller and larger tangents are sorted
        // out here for the range test below.
        l.left = std::min(std::tan(a), std::tan(b));
        l.rightEdge = std::max(std::tan(a), std::tan(b));
        prj->calcVerticalFovs(&a, &b);
        l.bottom = std::min(std::tan(a), std::tan(b));
        l.top = std::max(std::tan(a), std::tan(b));
        lights.append(l);
    }
    if (lights.isEmpty() || !usableRadius(mRadius))
        return false;
    const float top = clampPercent(mTopOpening);
    const float bottom = clampPercent(mBottomOpening);
    const float ring = clampPercent(mRingOpening);
    // a hair inside the rim, where the drawn band ends
    constexpr int kAcross = 48, kDown = 24;
    // The samples run from 0.002 to 0.998 of the band, so rounding right at the rim cannot make a
    // lit band count as dark.
    constexpr float kInset = 0.002f;
    for (int i = 0; i <= kDown; ++i) {
        const float v = kInset + (1.0f - 2.0f * kInset) * float(i) / float(kDown);
        const float theta = calcDomePhi(top, bottom, v);
        for (int j = 0; j <= kAcross; ++j) {
            const float u = kInset + (1.0f - 2.0f * kInset) * float(j) / float(kAcross);
            const QVector3D p = getSurfacePoint(theta, calcRingAngle(ring, mPan, u)).point;
            const bool lit = std::any_of(lights.cbegin(), lights.cend(), [&p](const Light &l) {
                const QVector3D d = p - l.lens;
                const float along = QVector3D::dotProduct(d, l.dir);
                // A point behind the lens could still pass the tangent test, because dividing by a
                // negative depth mirrors it into the frame.
                if (!(along > 0.0f))
                    return false;
                // Dividing by the depth gives tangents, directly comparable with the frame edges
                // without any inverse trigonometry.
                const float h = QVector3D::dotProduct(d, l.right) / along;
                const float w = QVector3D::dotProduct(d, l.up) / along;
                return h >= l.left && h <= l.rightEdge && w >= l.bottom && w <= l.top;
            });
            if (!lit)
                return false;
        }
    }
    return true;
}

namespace {

// Bodies outside the room and body pairs overlapping, as the projectors stand.
int standingFaults(const QList<ProjectorModel *> &prjs, const QVector3D &margin)
{
    int faults = 0;
    for (ProjectorModel *prj : prjs) {
        if (!prj)
            continue;
        // The body box is placed from the model matrix, which has to match the pose the layout has
        // just set.
        prj->updateModelMatrix();
        if (currentSpace && !currentSpace->bounds.contains(layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f)))
            ++faults;
    }
    QList<QList<int>> groups;
    return faults + findCollisionGroups(prjs, margin.x(), margin.y(), margin.z(), groups);
}

} // namespace

// Lays the projectors out at the planned distance and, under rule 1, searches for a longer one if
// parts of the band stay dark. Each trial really moves the projectors, so every way out after a
// trial ends with a layout at the distance finally chosen.
void PartialdomeModel::layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist)
{
    mLayoutThrowScale = 1.0f;
    layoutPartialDomeScreen(refPrj, pjnDist);
    // The plan sizes the images on the band's arcs, but their edges bend on
    // the sphere and their corners fall short: the projectors stand back,
    // the least that lights the whole band (up to half as far again), as
    // long as no body leaves the room or meets another for it.
    if (mLayoutRule != 1 || !refPrj || !(pjnDist > 0.0f) || lightsBand(mLayoutPrjs))
        return;
    // Counted at the planned distance as a baseline: faults already present do not stop the
    // search, only additional ones do.
    const int faults = standingFaults(mLayoutPrjs, mCollisionMargin);
    const auto sound = [this, refPrj, faults](float distance) {
        layoutPartialDomeScreen(refPrj, distance);
        return standingFaults(mLayoutPrjs, mCollisionMargin) <= faults;
    };
    constexpr float kStep = 0.05f;
    float lit = NAN;
    // Tries steps of 5 percent up to 50 percent. The first distance that adds a fault ends the
    // search, even if a later one might have lit the band.
    for (int k = 1; k <= 10; ++k) {
        const float far = pjnDist * (1.0f + kStep * float(k));
        if (!sound(far))
            break;
        if (lightsBand(mLayoutPrjs)) {
            lit = far;
            break;
        }
    }
    // No distance both lit the band and kept the fault count, so the projectors go back to the
    // plan and the scale stays 1.
    if (std::isnan(lit)) {
        layoutPartialDomeScreen(refPrj, pjnDist);
        return;
    }
    float dark = lit - pjnDist * kStep;
    // Halves the gap between the last dark step and the lit one. At a planned distance of 4 the
    // gap starts at 0.2 and falls below 0.002 after 7 halvings. `lit` only takes distances that
    // passed both tests, and sound must be evaluated first because it moves the projectors that
    // lightsBand reads.
    while (lit - dark > 0.002f) {
        const float mid = 0.5f * (lit + dark);
        (sound(mid) && lightsBand(mLayoutPrjs) ? lit : dark) = mid;
    }
    qCDebug(lcProjection) << "layoutPrjToScreen: stood back to light the band:" << pjnDist << "->" << lit;
    // The factor over the plan: standing back from 4 to 4.4 gives 1.1.
    mLayoutThrowScale = lit / pjnDist;
    // The last trial may have been a dark distance, so the layout is applied once more at `lit`.
    layoutPartialDomeScreen(refPrj, lit);
}

// Places each projector at pjnDist from its point on the band, along the inward normal, and turns
// it by that normal. The places come from the stored ratios, so calcPrjPosRatio has to have set
// them. The row and column loops only count through the list.
void PartialdomeModel::layoutPartialDomeScreen(ProjectorModel *refPrj, float pjnDist)
{
    const int count = mLayoutPrjs.size();
    const int rows = mLayoutRule == 1 ? mQtyRows : mRows;
    // Rounded up so the last projectors still get a column: 7 projectors in 2 rows make 4 columns,
    // and the index check ends the loop after the seventh.
    const int cols = rows > 0 ? int(std::ceil(double(count) / double(rows))) : 0;
    qCDebug(lcProjection).noquote() << QStringLiteral("layoutPartialDomeScreen: prj Count = %1, layers = %2, cols = %3, "
                                         "pjnDist = %4, pitch = %5")
                              .arg(count)
                              .arg(rows)
                              .arg(cols)
                              .arg(double(pjnDist))
                              .arg(refPrj ? double(refPrj->rotation.x()) : 0.0);
    if (rows < 1 || cols < 1 || !refPrj)
        return;

    const float top = clampPercent(mTopOpening);
    const float bottom = clampPercent(mBottomOpening);
    const float ring = clampPercent(mRingOpening);
    const QMatrix4x4 rot = makeRotationMatrix(*this);
    constexpr double deg = 57.29577951308232;
    int index = 0;
    for (int row = 0; row < rows && index < count; ++row) {
        for (int n = 0; n < cols && index < count; ++n, ++index) {
            ProjectorModel *prj = mLayoutPrjs.at(index);
            if (!prj)
                continue;
            const float wr = prj->mLayoutWRatio;
            const float hr = prj->mLayoutHRatio;
            const float theta = calcDomePhi(top, bottom, hr);
            const float phi = calcRingAngle(ring, mPan, wr);
            qCDebug(lcProjection).noquote() << QStringLiteral("nPrj = %1: wr = %2, hr = %3, phi = %4, theta = %5")
                                      .arg(n)
                                      .arg(double(wr))
                                      .arg(double(hr))
                                      .arg(double(phi) * 57.29578)
                                      .arg(double(theta) * 57.29578);
            const SurfacePoint sp = getSurfacePoint(theta, phi);
            const QVector3D &p = sp.point;
            const QVector3D &nrm = sp.normal;
            const QVector3D adjPos = p + pjnDist * nrm;
            qCDebug(lcProjection) << "posn.first =" << p << "->" << mTransform.map(p) << ", posn.second =" << nrm << "->"
                     << rot.mapVector(nrm) << ", adjPos =" << adjPos;

            // atan2 keeps a straight-up normal and normals facing +z or -z apart.
            const float horiz = std::sqrt(nrm.x() * nrm.x() + nrm.z() * nrm.z());
            // A point at 54 degrees from the top has a normal with y about -0.588 and a horizontal
            // part of 0.809, which gives a pitch of +36 degrees.
            const float pitch = float(-std::atan2(double(nrm.y()), double(horiz)) * deg);
            const float yaw = float(-std::atan2(double(nrm.x()), double(nrm.z())) * deg);
            prj->rotation.setX(pitch);
            prj->rotation.setY(yaw);
            prj->mProjDistance = pjnDist;
            prj->position = adjPos;

            const LayoutRowProperty *prop = layoutRowProperty(prj->mLayoutRow);
            if (prop)
                prj->setInstallation(prop->installation);
            // Shift and zoom are taken over from the reference projector before the image is
            // centred, as centring works on the projector's final lens and pose.
            prj->mLensShift = refPrj->mLensShift;
            prj->mZoom = refPrj->mZoom;
            // The row's own stand height wins over the screen's general one. The guide lines come
            // last, once the placement is finished.
            prj->centreImageAt(p, prop ? prop->standHeight : mStandHeight);
            prj->createGuideLines();
        }
    }
}
