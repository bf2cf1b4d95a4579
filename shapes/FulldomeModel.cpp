#include "FulldomeModel.h"
#include "KeptPlace.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/Optics.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "projectors/LensShiftRange.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QMap>
#include <QOpenGLContext>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>

namespace {
constexpr double kPiD = 3.14159265358979323846;
constexpr float kPiF = 3.14159265358979f;
constexpr float kHalfPiF = kPiF / 2.0f;
// Row and column steps of the dome grid (pi/23 and pi/24 as floats).
constexpr float kFulldomeRowStep = 0.13659099f;
constexpr float kColStep = 0.1308997f;
// Outer shell distance and line lift towards the viewer, metres.
constexpr float kShellGap = 0.02f;
constexpr float kLineLift = 0.005f;
constexpr float kHitTolerance = 0.03f;
// How far inside the shell a projector stands at least, metres.
constexpr float kShellMargin = 0.3f;
// How many half body heights a crowding layer may rise at most.
constexpr int kMaxLayerLifts = 12;
// Turns of a layer tried per column step.
constexpr int kLayerTurns = 8;

float degrees(float radians)
{
    return radians * 180.0f / kPiF;
}

float clampedAcos(float v)
{
    return std::acos(qBound(-1.0f, v, 1.0f));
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

// From the world's axes into a dome's frame.
QQuaternion layoutRotationInverse(const FulldomeModel &dome)
{
    return calcDomeRotation(dome.mTilt, dome.mPan).conjugated();
}

// Angles of the image's centre, upper and lower edge off the lens axis
// (radians; the lower one below it), the lens's own offset and shift counted.
void imageEdgeAngles(const ProjectorModel &prj, float *centre, float *above, float *below)
{
    float top = 0.0f, bottom = 0.0f;
    prj.calcVerticalFovs(&top, &bottom);
    const float c = std::atan(0.5f * (std::tan(top) + std::tan(bottom)));
    *centre = c;
    *above = top - c;
    *below = c - bottom;
}

// Turns the projector so that its image centre lands on the target with the
// image's up along `up` (the dome's axis): on a tilted dome the images turn
// with it, and rows tile as on a level one.
void aimDomeProjector(ProjectorModel &prj, const QVector3D &target, const QVector3D &up)
{
    float centre = 0.0f, above = 0.0f, below = 0.0f;
    imageEdgeAngles(prj, &centre, &above, &below);
    // The lens moves as the projector turns: a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const QVector3D c = (target - prj.getLensPosition()).normalized();
        if (c.isNull())
            return;
        QVector3D u = up - QVector3D::dotProduct(up, c) * c;
        if (u.lengthSquared() < 1e-8f) {
            // Along the axis: the image keeps the up it has.
            const QQuaternion q = prj.turn();
            u = q.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));
            u -= QVector3D::dotProduct(u, c) * c;
            if (u.lengthSquared() < 1e-8f)
                return;
        }
        u.normalize();
        const QVector3D forward = std::cos(centre) * c - std::sin(centre) * u;
        const QVector3D frameUp = std::sin(centre) * c + std::cos(centre) * u;
        const QQuaternion q =
            QQuaternion::fromAxes(QVector3D::crossProduct(frameUp, -forward), frameUp, -forward);
        float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
        q.getEulerAngles(&pitch, &yaw, &roll);
        prj.rotation = QVector3D(pitch, -yaw, -roll);
    }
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

namespace {

// A body of a colliding group: where it stands at no lock offset, its own
// turn (a tilted dome's roll included), and the lock offsets chosen.
struct DomeBody {
    ProjectorModel *prj = nullptr;
    QVector3D base;
    QQuaternion turn;
    QVector<QPointF> candidates;
    QVector<BoundingBox> boxes;
};

bool domeRangeX(const ProjectorModel &prj)
{
    return prj.mLensShift.hMax > prj.mLensShift.hMin && prj.mLockRangeX.max > prj.mLockRangeX.min;
}

bool domeRangeY(const ProjectorModel &prj)
{
    return prj.mLensShift.vMax > prj.mLensShift.vMin && prj.mLockRangeY.max > prj.mLockRangeY.min;
}

// Offsets inside the lock ranges; an axis whose lens cannot shift stays.
QPointF clampDomeLock(const ProjectorModel &prj, const QPointF &offset)
{
    const float x = domeRangeX(prj) ? qBound(prj.mLockRangeX.min, float(offset.x()), prj.mLockRangeX.max) : 0.0f;
    const float y = domeRangeY(prj) ? qBound(prj.mLockRangeY.min, float(offset.y()), prj.mLockRangeY.max) : 0.0f;
    return QPointF(double(x), double(y));
}

QVector3D domeBodyAt(const DomeBody &body, const QPointF &offset)
{
    return body.base + body.prj->calcLockPjnOffsetVector(float(offset.x()), float(offset.y()), 0.0f);
}

// A move may not take a body below the floor, unless the layout left it lower.
bool domeAboveFloor(const DomeBody &body, const QPointF &offset)
{
    const float lowest = std::min(body.base.y(), 0.5f * body.prj->mDimensions.y());
    return domeBodyAt(body, offset).y() >= lowest - 1e-4f;
}

BoundingBox domeBodyBox(const DomeBody &body, const QPointF &offset, const QVector3D &margins)
{
    BoundingBox box;
    box.copyExtentsFrom(body.prj->mBodyBounds);
    box.placement.translate(domeBodyAt(body, offset));
    box.placement.rotate(body.turn);
    box.rotationMatrix.rotate(body.turn);
    box.marginX = margins.x();
    box.marginY = margins.y();
    box.marginZ = margins.z();
    return box;
}

// Moves the body along its own right and up, the lens shifting against it
// so that the image stays: the lock moves of the projector.
void applyDomeLock(DomeBody &body, const QPointF &wanted)
{
    ProjectorModel &prj = *body.prj;
    const QPointF offset = clampDomeLock(prj, wanted);
    float fraction = 0.0f;
    if (domeRangeX(prj) && lensShiftFraction(float(offset.x()), prj.mLockRangeX.min, prj.mLockRangeX.max, fraction))
        prj.mLensShift.shiftH = prj.mLensShift.hMax - fraction * (prj.mLensShift.hMax - prj.mLensShift.hMin);
    if (domeRangeY(prj) && lensShiftFraction(float(offset.y()), prj.mLockRangeY.min, prj.mLockRangeY.max, fraction))
        prj.mLensShift.shiftV = prj.mLensShift.vMax - fraction * (prj.mLensShift.vMax - prj.mLensShift.vMin);
    prj.mLockOffset.setX(float(offset.x()));
    prj.mLockOffset.setY(float(offset.y()));
    prj.position = domeBodyAt(body, offset);
    prj.updateModelMatrix();
}

// Overlapping pairs when body i takes candidate pick[i].
int domeOverlaps(const QVector<DomeBody> &bodies, const QVector<int> &pick)
{
    int pairs = 0;
    for (int i = 0; i < bodies.size(); ++i) {
        for (int j = i + 1; j < bodies.size(); ++j) {
            if (bodies[i].boxes[pick[i]].intersects(bodies[j].boxes[pick[j]]))
                ++pairs;
        }
    }
    return pairs;
}

// Lock offsets for the bodies that leave no overlap, found on a grid over
// the lock ranges: along the chosen direction first, then along both, the
// smallest moves winning; a body never goes below the floor.
bool searchDomeLocks(QVector<DomeBody> &bodies, bool vertical, const QVector3D &margins, QVector<QPointF> *found)
{
    for (int both = 0; both < 2; ++both) {
        const int steps = both ? 4 : 8;
        for (DomeBody &body : bodies) {
            const ProjectorModel &prj = *body.prj;
            QVector<float> xs{0.0f}, ys{0.0f};
            for (int k = 0; k <= steps; ++k) {
                const float t = float(k) / float(steps);
                if (domeRangeX(prj) && (both || !vertical))
                    xs.append(prj.mLockRangeX.min + t * (prj.mLockRangeX.max - prj.mLockRangeX.min));
                if (domeRangeY(prj) && (both || vertical))
                    ys.append(prj.mLockRangeY.min + t * (prj.mLockRangeY.max - prj.mLockRangeY.min));
            }
            body.candidates.clear();
            body.boxes.clear();
            for (float x : qAsConst(xs)) {
                for (float y : qAsConst(ys)) {
                    const QPointF offset{double(x), double(y)};
                    if (!domeAboveFloor(body, offset))
                        continue;
                    body.candidates.append(offset);
                    body.boxes.append(domeBodyBox(body, offset, margins));
                }
            }
        }
        QVector<int> pick(bodies.size(), 0), best;
        float bestCost = std::numeric_limits<float>::max();
        for (;;) {
            if (domeOverlaps(bodies, pick) == 0) {
                float cost = 0.0f;
                for (int i = 0; i < bodies.size(); ++i) {
                    const QPointF &c = bodies[i].candidates[pick[i]];
                    // moves across the chosen direction count double
                    cost += float(vertical ? 2.0 * std::fabs(c.x()) + std::fabs(c.y())
                                           : std::fabs(c.x()) + 2.0 * std::fabs(c.y()));
                }
                if (cost < bestCost) {
                    bestCost = cost;
                    best = pick;
                }
            }
            int i = 0;
            while (i < pick.size() && ++pick[i] == bodies[i].candidates.size())
                pick[i++] = 0;
            if (i == pick.size())
                break;
        }
        if (!best.isEmpty()) {
            found->clear();
            for (int i = 0; i < bodies.size(); ++i)
                found->append(bodies[i].candidates[best[i]]);
            return true;
        }
    }
    return false;
}

// The share of a separation that one side cannot take goes to the other.
void shareDomeMove(float need, float firstMin, float secondMax, float *first, float *second)
{
    *first = -need / 2.0f;
    *second = need / 2.0f;
    if (*first < firstMin) {
        *second += firstMin - *first;
        *first = firstMin;
    } else if (*second > secondMax) {
        *first -= *second - secondMax;
        *second = secondMax;
    }
}

// The moves of the shapes' rule. Left and right along the first
// projector's right: a pair moves apart by what their widths and
// clearances still lack, shared; the outer two of three as far as both
// ranges allow, the middle one lifted. Up and down: the bodies stack by
// their heights and clearances, desk projectors upward from the lowest
// row's, ceiling ones downward from the highest row's.
QVector<QPointF> ruleDomeLocks(const QVector<DomeBody> &bodies, bool vertical, const QVector3D &margins)
{
    QVector<QPointF> moves(bodies.size());
    QVector<int> order(bodies.size());
    std::iota(order.begin(), order.end(), 0);
    auto prjOf = [&](int k) { return bodies[order[k]].prj; };
    if (!vertical) {
        const QVector3D side = bodies.first().turn.rotatedVector(QVector3D(1.0f, 0.0f, 0.0f));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return QVector3D::dotProduct(bodies[a].base, side) < QVector3D::dotProduct(bodies[b].base, side);
        });
        const ProjectorModel *left = prjOf(0);
        const ProjectorModel *right = prjOf(order.size() - 1);
        if (order.size() == 2) {
            const float apart = QVector3D::dotProduct(bodies[order[1]].base - bodies[order[0]].base, side);
            const float widths = (left->mDimensions.x() + right->mDimensions.x()) / 2.0f;
            float m1 = 0.0f, m2 = 0.0f;
            shareDomeMove(widths + 2.0f * margins.x() - apart, left->mLockRangeX.min, right->mLockRangeX.max, &m1, &m2);
            moves[order[0]] = QPointF(double(m1), 0.0);
            moves[order[1]] = QPointF(double(m2), 0.0);
        } else {
            const float m = std::min(std::fabs(left->mLockRangeX.min), std::fabs(right->mLockRangeX.max));
            const ProjectorModel *middle = prjOf(1);
            const float dpy = middle->mDimensions.y() + 2.0f * margins.y();
            moves[order[0]] = QPointF(double(-m), 0.0);
            moves[order[2]] = QPointF(double(m), 0.0);
            moves[order[1]] = QPointF(0.0, double(middle->mInstallation == 1 ? -dpy : dpy));
        }
        qCDebug(lcProjection) << "left/right moves =" << moves;
        return moves;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (bodies[a].prj->mLayoutHRatio != bodies[b].prj->mLayoutHRatio)
            return bodies[a].prj->mLayoutHRatio < bodies[b].prj->mLayoutHRatio;
        return bodies[a].base.y() < bodies[b].base.y();
    });
    const int top = order.size() - 1;
    const QVector3D up = bodies[order[0]].turn.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));
    const ProjectorModel *low = prjOf(0);
    const ProjectorModel *high = prjOf(top);
    const bool ceiling = high->mInstallation == 1;
    const float c = 2.0f * margins.y() + (low->mDimensions.y() + high->mDimensions.y()) / 2.0f;
    for (int k = 0; k <= top; ++k) {
        // desk bodies rise from the lowest; ceiling ones drop from the highest
        const int from = ceiling ? top : 0;
        const float apart = QVector3D::dotProduct(bodies[order[k]].base - bodies[order[from]].base, up);
        const float want = float(k - from) * c - apart;
        moves[order[k]] = QPointF(0.0, double(want));
    }
    qCDebug(lcProjection) << "up/down moves =" << moves;
    return moves;
}

// A projector's light up to its image centre's depth: whether a body stands
// in it (a corner or its middle inside).
// Whether the segment a-b (in the box's own frame) passes through the box.
bool segmentMeetsBox(const QVector3D &a, const QVector3D &b, const BoundingBox &box)
{
    float from = 0.0f, to = 1.0f;
    const float lo[3] = {box.minX, box.minY, box.minZ}, hi[3] = {box.maxX, box.maxY, box.maxZ};
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::fabs(d) < 1e-9f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d, t1 = (hi[axis] - a[axis]) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from > to)
            return false;
    }
    return true;
}

struct DomeBeam {
    DomeBeam(const ProjectorModel &p, const QVector3D &target) : prj(&p)
    {
        float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
        p.calcVerticalFovs(&top, &bottom);
        p.calcHorizontalFovs(&left, &right);
        tans[0] = std::tan(top);
        tans[1] = std::tan(bottom);
        tans[2] = std::tan(left);
        tans[3] = std::tan(right);
        lens = p.getLensPosition();
        toLight = p.turn().conjugated();
        reach = -toLight.rotatedVector(target - lens).z();
        axis = p.turn().rotatedVector(QVector3D(0.0f, 0.0f, -1.0f)).normalized();
        const float maxX = std::max(std::fabs(tans[2]), std::fabs(tans[3]));
        const float maxY = std::max(std::fabs(tans[0]), std::fabs(tans[1]));
        // Outside the cone when |v|^2 > s (d + m|v|)^2, d the depth along the
        // axis, s widened and m a slack for the depth's rounding, both well
        // beyond any float error, so that the cone only drops points the
        // window test would drop too. (d + m|v|)^2 <= (1+m) d^2 + m(1+m) |v|^2
        // keeps the root out.
        const float s = (1.0f + maxX * maxX + maxY * maxY) * 1.01f;
        constexpr float m = 1e-4f;
        coneLength = 1.0f - s * m * (1.0f + m);
        coneDepth = s * (1.0f + m);
    }
    // Surely outside the cone around the window: most points of a dome full
    // of projectors are, and the turn below is the dearest part of a test.
    bool surelyOutside(const QVector3D &point) const
    {
        const float x = point.x() - lens.x(), y = point.y() - lens.y(), z = point.z() - lens.z();
        const float depth = std::max(x * axis.x() + y * axis.y() + z * axis.z(), 0.0f);
        return (x * x + y * y + z * z) * coneLength > coneDepth * depth * depth;
    }
    bool holds(const QVector3D &point) const
    {
        if (surelyOutside(point))
            return false;
        const QVector3D d = toLight.rotatedVector(point - lens);
        const float depth = -d.z();
        if (!(depth > 0.0f) || depth > reach)
            return false;
        const float x = d.x() / depth, y = d.y() / depth;
        return y <= tans[0] && y >= tans[1] && x >= tans[2] && x <= tans[3];
    }
    // Inside the light's window at any depth ahead of the lens.
    bool sees(const QVector3D &point) const
    {
        if (surelyOutside(point))
            return false;
        const QVector3D d = toLight.rotatedVector(point - lens);
        const float depth = -d.z();
        if (!(depth > 0.0f))
            return false;
        const float x = d.x() / depth, y = d.y() / depth;
        return y <= tans[0] && y >= tans[1] && x >= tans[2] && x <= tans[3];
    }
    bool reaches(const BoundingBox &box) const
    {
        if (holds(box.center()))
            return true;
        for (int i = 0; i < 8; ++i) {
            const QVector3D corner(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY,
                                   i & 4 ? box.maxZ : box.minZ);
            if (holds(box.placement.map(corner)))
                return true;
        }
        return false;
    }
    const ProjectorModel *prj;
    QVector3D lens;
    QQuaternion toLight;
    QVector3D axis; // the light's direction, a unit vector
    float tans[4];
    float reach = 0.0f;
    float coneLength = -1.0f; // the cone's test, see the constructor (never true unset)
    float coneDepth = 1.0f;
};

} // namespace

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
    startLayoutInstallation(0);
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
    return layoutRowProperty(row);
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

FulldomeModel::Grid FulldomeModel::currentGrid() const
{
    Grid grid;
    buildGrid(grid.points, grid.normals, grid.texCoords);
    if (!grid.points.isEmpty()) {
        grid.rows = grid.points.size();
        grid.n = grid.points.at(0).size() / 2;
    }
    return grid;
}

void FulldomeModel::makeScreenVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals,
                                       QVector<QVector2D> &texCoords, QVector<QVector3D> &backPositions,
                                       QVector<QVector3D> &backNormals, bool withBack)
{
    mCenter = QVector3D(0.0f, 0.0f, mRadius);
    const Grid grid = currentGrid();
    if (grid.rows == 0)
        return;
    const int rows = grid.rows, n = grid.n;
    qCDebug(lcProjection).noquote() << QStringLiteral("Full dome shape: rows = %1, cols = %2").arg(rows).arg(2 * n);

    buildGridStrip(rows, n, grid.points, positions, grid.normals, normals, grid.texCoords, texCoords);

    backPositions.clear();
    backNormals.clear();
    if (withBack && rows >= 2) {
        QVector<QVector2D> unusedTex;
        buildGridStrip(rows, n, sliceColumns(grid.points, n, n), backPositions, sliceColumns(grid.normals, n, n),
                       backNormals, TexCoordGrid(), unusedTex);
    }

    mFace3DQuads.clear();
    if (rows < 2)
        return;
    const int step = qMax(1, 2 * n / 16);
    for (int i = 0; i + 1 < rows; ++i) {
        auto addQuad = [&](int left, int right) {
            mFace3DQuads.append(Quad3D(grid.points.at(i).at(left), grid.points.at(i).at(right),
                                       grid.points.at(i + 1).at(left), grid.points.at(i + 1).at(right)));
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

void FulldomeModel::makeOutline(const char *what, QVector<QVector3D> &positions, QVector<QVector3D> &normals,
                                const std::function<void(int, int, const OutlineSegment &)> &draw) const
{
    positions.clear();
    normals.clear();
    const Grid grid = currentGrid();
    if (grid.rows == 0)
        return;
    draw(grid.rows, grid.n, [&](int r0, int c0, int r1, int c1) {
        appendFulldomeSegment(grid.points, grid.normals, r0, c0, r1, c1, positions, normals);
    });
    qCDebug(lcProjection).noquote() << QStringLiteral("Full dome %1 Rows = %2, cols = %3, vertices size = %4")
                              .arg(QLatin1String(what))
                              .arg(grid.rows)
                              .arg(2 * grid.n)
                              .arg(positions.size());
}

void FulldomeModel::makeBorderVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals) const
{
    makeOutline("Border", positions, normals, [this](int rows, int n, const OutlineSegment &segment) {
        if (mRingOpening != 0.0f) {
            for (int c : {0, n - 1}) {
                for (int r = 1; r < rows; ++r)
                    segment(r - 1, c, r, c);
            }
        }
        if (mOpenRate != 0.0f) {
            for (int k = 1; k < n; ++k)
                segment(rows - 1, k - 1, rows - 1, k);
        }
    });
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
    makeOutline("grid lines", positions, normals, [](int rows, int n, const OutlineSegment &segment) {
        // Every second meridian and parallel, and always the last ones.
        const auto everySecond = [](int count) {
            QList<int> out;
            for (int i = 0; i < count - 1; i += 2)
                out.append(i);
            out.append(count - 1);
            return out;
        };
        for (int c : everySecond(n)) {
            for (int r = 1; r < rows; ++r)
                segment(r - 1, c, r, c);
        }
        for (int r : everySecond(rows)) {
            for (int k = 1; k < n; ++k)
                segment(r, k - 1, r, k);
        }
    });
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
    // Along the ray from the centre: for a sphere |q| - R, for an ellipsoid
    // the distance to where the ray meets it.
    const QVector3D q = layoutRotationInverse(*this).rotatedVector(point - layoutCentreWorld());
    const float scaled = (q / layoutRadii()).length();
    if (!(scaled > 0.0f))
        return false;
    const float distance = q.length();
    return std::fabs(distance - distance / scaled) <= kHitTolerance;
}

QVector3D FulldomeModel::sphereCentre(float openRate) const
{
    // The centre the mesh is built around, tilt included.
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
    float azimuth = 0.0f;
    calcDomeAngles(layoutDirectionOf(point), nullptr, &azimuth);
    return azimuth;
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
    float elevation = 0.0f;
    calcDomeAngles(layoutDirectionOf(point), &elevation, nullptr);
    return elevation;
}

// ------------------------------------------------------------ layout

float FulldomeModel::shellOpenRate() const
{
    return mOpenRate;
}

QVector3D FulldomeModel::layoutRadii() const
{
    if (mEllipsoid && mShapeType != ShapeHalfdome)
        return QVector3D(mRadius3, mRadius2, mRadius);
    return QVector3D(mRadius, mRadius, mRadius);
}

QMatrix4x4 FulldomeModel::layoutFrame() const
{
    QMatrix4x4 frame;
    frame.translate(sphereCentre(shellOpenRate()));
    frame.rotate(calcDomeRotation(mTilt, mPan));
    return frame;
}

QVector3D FulldomeModel::layoutCentreWorld() const
{
    return mTransform.map(sphereCentre(shellOpenRate()));
}

QVector3D FulldomeModel::layoutDirectionOf(const QVector3D &worldPoint) const
{
    return layoutRotationInverse(*this).rotatedVector(worldPoint - layoutCentreWorld()) / layoutRadii();
}

float FulldomeModel::layoutBaseElevation() const
{
    return calcDomeBaseElevation(shellOpenRate());
}

SurfacePoint FulldomeModel::layoutPoint(float el, float az) const
{
    const QVector3D q = layoutRadii() * calcDomeDirection(el, az);
    SurfacePoint s;
    s.point = mTransform.map(layoutFrame().map(q));
    // The mesh's normal: toward the centre, also on an ellipsoid.
    s.normal = -calcDomeRotation(mTilt, mPan).rotatedVector(q).normalized();
    return s;
}

float FulldomeModel::layoutMeridianArcLen(float el1, float el2) const
{
    // the front meridian: the ellipse of the frame's z and y radii
    const QVector3D radii = layoutRadii();
    return calcEllipseArcLen(radii.z(), radii.y(), el1, el2);
}

double FulldomeModel::layoutParallelArcLen(double el, double from, double sweep) const
{
    // A parallel is the equator's ellipse (z and x radii) scaled by cos(el).
    const QVector3D radii = layoutRadii();
    const double across = std::cos(el) * double(radii.z());
    if (radii.x() == radii.z())
        return across * std::fabs(sweep);
    const double scale = std::cos(el);
    return scale * double(calcEllipseArcLen(radii.z(), radii.x(), float(from), float(from + sweep)));
}

double FulldomeModel::layoutRingArcLen(double el) const
{
    const double span = std::min(double(calcDomeAzimuthSpan(mRingOpening)), 2.0 * kPiD);
    return layoutParallelArcLen(el, -0.5 * span, span);
}

SurfacePoint FulldomeModel::layoutPointAt(float wr, float hr) const
{
    return layoutPoint(hr * kHalfPiF, calcDomeAzimuth(mRingOpening, wr));
}

QVector3D FulldomeModel::keepInsideShell(const QVector3D &position) const
{
    const QVector3D radii = layoutRadii();
    const float smallest = std::min({radii.x(), radii.y(), radii.z()});
    if (!(smallest > kShellMargin))
        return position;
    const float limit = 1.0f - kShellMargin / smallest;
    auto reach = [this](const QVector3D &p) { return layoutDirectionOf(p).length(); };
    if (!(reach(position) > limit))
        return position;
    const QVector3D centre = layoutCentreWorld();
    const QVector3D axis(centre.x(), position.y(), centre.z());
    if (reach(axis) > limit)
        return axis;
    float inside = 1.0f, outside = 0.0f;
    for (int i = 0; i < 32; ++i) {
        const float t = 0.5f * (inside + outside);
        (reach(position + t * (axis - position)) > limit ? outside : inside) = t;
    }
    return position + inside * (axis - position);
}

QVector3D calcDomeProjectorPose(const FulldomeModel &dome, float wr, float hr, float distance, float &pitch,
                                float &yaw, float bodyHeight)
{
    const SurfacePoint s = dome.layoutPointAt(wr, hr);
    const QVector3D target = s.point;
    const QVector3D normal = s.normal;
    pitch = pitchOfNormal(normal);
    yaw = float(yawOfNormal(normal));
    // Below the stand the body rests on it, as far from the target as the
    // throw: the image keeps the size the rows were counted for.
    const float lowest = dome.mStandHeight + 0.5f * std::max(0.0f, bodyHeight);
    QVector3D pos = calcDomeStandPoint(target, normal, distance, lowest);
    if (pos != target + distance * normal.normalized()) {
        const QVector3D v = target - pos;
        pitch = std::atan2(v.y(), std::hypot(v.x(), v.z()));
        qCDebug(lcProjection) << "Adj: Pitch =" << degrees(pitch) << ", pjnPos =" << target << ", adjPos =" << pos;
    }
    const QVector3D inside = dome.keepInsideShell(pos);
    if (inside != pos) {
        pos = inside;
        pitch = pitchOfNormal(pos - target);
        qCDebug(lcProjection) << "Inside the shell: pitch =" << degrees(pitch) << ", adjPos =" << pos;
    }
    return pos;
}

QSizeF FulldomeModel::calcPerImageSize(int, int rows, float aspect) const
{
    if (rows < 1 || !std::isfinite(aspect) || !(aspect > 0.0f)) {
        qCDebug(lcProjection) << "calcPerImageSize: no size for rows =" << rows << ", aspect =" << aspect;
        return QSizeF();
    }
    // The front meridian from where the lowest layer starts to the zenith.
    const float totalArcLenVert = layoutMeridianArcLen(layoutBaseElevation(), kHalfPiF);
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
    const float theta0 = mLayoutRowInfos.at(0).theta;
    qCDebug(lcProjection) << "HalfdomeModel: calcPrjPosRatio: theta =" << degrees(theta0)
             << ", cols =" << mLayoutRowInfos.at(0).prjCount << ", mLayoutRowInfos size =" << mLayoutRowInfos.size();
    // Each layer spans the azimuths its ring covers.
    const float totalArcLenHori = float(layoutRingArcLen(theta0));
    const float totalArcLenVert = layoutMeridianArcLen(layoutBaseElevation(), kHalfPiF);
    qCDebug(lcProjection) << "TotalArcLenHori =" << totalArcLenHori << ", totalArcLenVert =" << totalArcLenVert;

    if (ratios)
        ratios->clear();
    // A layer at the zenith has no circle to divide.
    const float offsetRatio = totalArcLenHori > 0.0f ? mOffsetH / totalArcLenHori : 0.0f;
    int k = 0;
    for (int i = 0; i < mLayoutRowInfos.size(); ++i) {
        const LayoutRowInfo &info = mLayoutRowInfos.at(i);
        const float hr = info.theta / kHalfPiF;
        const float circle = float(layoutRingArcLen(info.theta));
        const float widthRatio = circle > 0.0f ? float(imageW) / circle : 1.0f;
        qCDebug(lcProjection) << "hr =" << hr << ", index =" << i << ", layerTotalPrj =" << info.prjCount
                 << ", theta =" << info.theta;
        QList<float> ws = calcColPosRatios(info.prjCount, widthRatio, mBlendH, offsetRatio);
        std::reverse(ws.begin(), ws.end());
        for (float w : qAsConst(ws)) {
            qCDebug(lcProjection) << "nPrj =" << k << ", wr =" << w;
            setLayoutPlace(k, w, hr, i, ratios);
            ++k;
        }
    }
}

void FulldomeModel::calcLayerWratios()
{
    if (mLayoutRowInfos.isEmpty() || mLayoutPrjs.isEmpty())
        return;
    const int layers = mLayoutRowInfos.size();
    // The lowest layer's images start at the base: its centre lies half an
    // image height above it, and each layer above climbs by an image height
    // less the vertical blend.
    const float base = layoutBaseElevation();
    const float layerStep = 2.0f * (mLayoutRowInfos.at(0).theta - base) / kHalfPiF;
    QList<float> hratios;
    for (int i = 0; i < layers; ++i) {
        const float ratio = mLayoutRowInfos.at(i).theta / kHalfPiF;
        hratios.append(i == 0 ? ratio : ratio - float(i) * layerStep * mBlendV / 100.0f);
    }
    qCDebug(lcProjection) << "hratios =" << hratios;

    const bool closedRing = !(mRingOpening > 0.0f);
    int k = 0;
    for (int i = 0; i < layers; ++i) {
        const int n = mLayoutRowInfos.at(i).prjCount;
        qCDebug(lcProjection) << "row =" << i << ": layerTotalPrj =" << n << ", hr =" << hratios.at(i);
        if (n <= 0)
            continue;
        const QList<float> ws = calcDomeLayerWidthRatios(n, i, layers, closedRing);
        QStringList text;
        for (auto it = ws.crbegin(); it != ws.crend(); ++it)
            text.append(QString::number(double(*it)));
        qCDebug(lcProjection).noquote() << (n % 2 == 0 ? "wratios(EVEN) = (" : "wratios(ODD) = (") + text.join(", ") + ")";
        for (float w : ws) {
            qCDebug(lcProjection) << "nPrj =" << k << "hr =" << hratios.at(i) << ", wr =" << w;
            setLayoutPlace(k, w, hratios.at(i), i, nullptr);
            ++k;
        }
    }
}

namespace {

// Rays from a projector's lens through the tangents (x, y) of its image, in
// the dome's frame scaled onto the unit sphere, and where they meet the
// shell (its whole ellipsoid) ahead of the lens.
class ShellRays
{
public:
    ShellRays(const FulldomeModel &dome, const ProjectorModel &prj)
        : mTurn(prj.turn()), mToFrame(layoutRotationInverse(dome)), mRadii(dome.layoutRadii()),
          mLensWorld(prj.getLensPosition()),
          mLens(mToFrame.rotatedVector(mLensWorld - dome.layoutCentreWorld()) / mRadii),
          mC(QVector3D::dotProduct(mLens, mLens) - 1.0f)
    {
    }
    // Only from inside does every ray meet the shell ahead.
    bool lensInside() const { return mC < 0.0f; }
    QVector3D worldHit(float x, float y) const
    {
        const QVector3D ray = mTurn.rotatedVector(QVector3D(x, y, -1.0f));
        return mLensWorld + ahead(mToFrame.rotatedVector(ray) / mRadii) * ray;
    }
    QVector3D unitHit(float x, float y) const
    {
        const QVector3D d = mToFrame.rotatedVector(mTurn.rotatedVector(QVector3D(x, y, -1.0f))) / mRadii;
        return mLens + ahead(d) * d;
    }

private:
    // |lens + t d| = 1, the root ahead of the lens
    float ahead(const QVector3D &d) const
    {
        const float a = QVector3D::dotProduct(d, d);
        const float b = 2.0f * QVector3D::dotProduct(mLens, d);
        return (-b + std::sqrt(std::max(0.0f, b * b - 4.0f * a * mC))) / (2.0f * a);
    }

    QQuaternion mTurn;
    QQuaternion mToFrame;
    QVector3D mRadii;
    QVector3D mLensWorld;
    QVector3D mLens;
    float mC;
};

enum class LongEdge { Lower, Upper };

// Where one of the image's two long edges reaches on the whole sphere
// (elevation of the frame): the lower edge at its highest point, the upper
// at its lowest. Across a dome an edge bows, its corners above its middle.
float longEdgeReach(const FulldomeModel &dome, const ProjectorModel &prj, LongEdge edge)
{
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
    prj.calcVerticalFovs(&top, &bottom);
    prj.calcHorizontalFovs(&left, &right);
    const ShellRays rays(dome, prj);
    if (!rays.lensInside())
        return -kHalfPiF;
    constexpr int kSamples = 8;
    float highest[2] = {-kHalfPiF, -kHalfPiF}, lowest[2] = {kHalfPiF, kHalfPiF}, sum[2] = {0.0f, 0.0f};
    const float ys[2] = {std::tan(top), std::tan(bottom)};
    for (int e = 0; e < 2; ++e) {
        for (int i = 0; i <= kSamples; ++i) {
            const float x = std::tan(left) + (std::tan(right) - std::tan(left)) * float(i) / float(kSamples);
            const float el = dome.calcElevationFromCenter(rays.worldHit(x, ys[e]));
            highest[e] = std::max(highest[e], el);
            lowest[e] = std::min(lowest[e], el);
            sum[e] += el;
        }
    }
    if (edge == LongEdge::Lower)
        return sum[0] < sum[1] ? highest[0] : highest[1];
    return sum[0] > sum[1] ? lowest[0] : lowest[1];
}

} // namespace

void FulldomeModel::standBesideOpposite(ProjectorModel &prj, int count) const
{
    if (count < 2 || count % 2 != 0 || mRingOpening > 0.0f)
        return;
    const QVector3D target = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point;
    const float throwLength = (prj.position - target).length();
    const QVector3D centre = layoutCentreWorld();
    const QQuaternion round = QQuaternion::fromAxisAndAngle(layoutAxis(), 180.0f / float(count));
    const QVector3D turned = centre + round.rotatedVector(prj.position - centre);
    // Turned round, the body stands nearer its target: along the line to it
    // the throw would take it lower, below the stand.
    const float lowest = mStandHeight + 0.5f * std::max(0.0f, prj.mDimensions.y());
    prj.position = keepInsideShell(calcDomeStandPoint(target, turned - target, throwLength, lowest));
    aimDomeProjector(prj, target, layoutAxis());
}

void FulldomeModel::standBackToWall(ProjectorModel &prj) const
{
    // Every body of the layer stands in the lower part of the image thrown
    // from across the axis, and darkens the wall behind it: the nearer the
    // wall, the less it darkens (its shadow is little larger than itself).
    const double trMin = prj.mThrowRatioMin, trMax = prj.mThrowRatioMax;
    if (!(trMax > trMin) || !(prj.mThrowRatio > 0.0) || !(prj.mProjDistance > 0.0f))
        return;
    const QVector3D target = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point;
    const QVector3D axis = layoutAxis();
    QVector3D back = prj.position - target;
    back -= QVector3D::dotProduct(back, axis) * axis;
    const QVector3D centre = layoutCentreWorld();
    QVector3D fromAxis = prj.position - centre;
    fromAxis -= QVector3D::dotProduct(fromAxis, axis) * axis;
    // only a body across the axis from its image
    if (back.lengthSquared() < 1e-8f || QVector3D::dotProduct(back, fromAxis) <= 0.0f)
        return;
    back.normalize();
    const KeptPlace kept(&prj);
    const float hr = prj.mLayoutHRatio;
    const float throw0 = (target - prj.getLensPosition()).length();
    if (!(throw0 > 0.0f))
        return;
    // The image as the rows were planned: how low its upper edge sags and
    // how far it reaches round. Thrown from nearer the wall across, the
    // shell curves toward the lens: the same image covers less of it.
    const float upper0 = longEdgeReach(*this, prj, LongEdge::Upper);
    const float reach0 = imageAzimuthReach(prj, target);
    // The farthest step the lens's longest throw allows, the body inside
    // the shell and the room.
    const auto stepBack = [&](float s) {
        kept.putBack(&prj);
        prj.position = kept.position + s * back;
        if (keepInsideShell(prj.position) != prj.position)
            return false;
        aimDomeProjector(prj, target, axis);
        prj.updateModelMatrix();
        if (currentSpace && !currentSpace->bounds.contains(layoutmath::placedBodyBox(prj, 0.0f, 0.0f, 0.0f)))
            return false;
        return kept.throwRatio * double((target - prj.getLensPosition()).length() / throw0) <= trMax;
    };
    constexpr float kStep = 0.05f;
    int steps = 0;
    while (steps < 200 && stepBack(kStep * float(steps + 1)))
        ++steps;
    // At a step, the longest throw ratio (up to the one that keeps the
    // image's size) whose image, turned down to the rim, still covers what
    // the planned one did.
    const auto zoomAt = [&](float s, double ratio) {
        kept.putBack(&prj);
        prj.mLayoutHRatio = hr;
        prj.position = kept.position + s * back;
        prj.mZoom = float(100.0 - 100.0 * (ratio - trMin) / (trMax - trMin));
        prj.updateThrowRatio();
        prj.updateThrowAngles();
        aimDomeProjector(prj, target, axis);
        reachDownToRim(prj, kHalfdomePastRim);
        prj.updateModelMatrix();
        const QVector3D aim = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point;
        return longEdgeReach(*this, prj, LongEdge::Upper) >= upper0 - 1e-3f
            && imageAzimuthReach(prj, aim) >= reach0 - 1e-3f;
    };
    constexpr int kRatios = 12;
    for (; steps > 0; steps = std::max(0, steps - 5)) {
        const float s = kStep * float(steps);
        stepBack(s);
        const double most = std::min(trMax, kept.throwRatio * double((target - prj.getLensPosition()).length() / throw0));
        for (int i = 0; i <= kRatios; ++i) {
            const double ratio = most - (most - trMin) * double(i) / double(kRatios);
            if (!zoomAt(s, ratio))
                continue;
            const QVector3D aim = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point;
            prj.mProjDistance = QVector3D::dotProduct(aim - prj.getLensPosition(),
                                                      prj.turn().rotatedVector(QVector3D(0.0f, 0.0f, -1.0f)));
            qCDebug(lcProjection).noquote() << prj.getName() << "stood back by" << s << "to the wall, throw ratio"
                                            << kept.throwRatio << "->" << prj.mThrowRatio;
            return;
        }
    }
    kept.putBack(&prj);
    prj.mLayoutHRatio = hr;
}

bool FulldomeModel::levelByLensShift(ProjectorModel &prj, float halfPitch) const
{
    LensShiftRange &shift = prj.mLensShift;
    if (!(shift.vMax > shift.shiftV + 1e-3f))
        return false;
    const QVector3D target = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point;
    const QVector3D rotation = prj.rotation;
    const float shiftV = shift.shiftV;
    const float upper0 = longEdgeReach(*this, prj, LongEdge::Upper);
    const float lower0 = longEdgeReach(*this, prj, LongEdge::Lower);
    const float reach0 = imageAzimuthReach(prj, target);
    const float hr = prj.mLayoutHRatio;
    // The lowest layer's images keep reaching past the rim: that edge may
    // rise by a tenth of the margin at most. Shifted, they turn back up as
    // far as their upper edge sagged, should the lower one still reach.
    const bool lowest = prj.mLayoutRow == 0;
    const float az = calcDomeAzimuth(mRingOpening, prj.mLayoutWRatio);
    // The whole shift first, then for the lowest layer less of it: a part
    // may keep the edges where the whole moves them.
    constexpr int kParts = 8;
    for (int part = kParts; part > (lowest ? 0 : kParts - 1); --part) {
        shift.shiftV = shiftV + (shift.vMax - shiftV) * float(part) / float(kParts);
        prj.updateProjectorFovs();
        prj.mLayoutHRatio = hr;
        aimDomeProjector(prj, target, layoutAxis());
        prj.updateModelMatrix();
        float el = hr * kHalfPiF;
        for (int round = 0; lowest && round < 3; ++round) {
            const float sag = upper0 - longEdgeReach(*this, prj, LongEdge::Upper);
            if (!(sag > 1e-4f))
                break;
            el += sag;
            aimDomeProjector(prj, layoutPoint(el, az).point, layoutAxis());
            prj.mLayoutHRatio = el / kHalfPiF;
            prj.updateModelMatrix();
        }
        // the layers above and below still meet it where they did
        if (longEdgeReach(*this, prj, LongEdge::Upper) >= upper0 - 1e-3f
            && longEdgeReach(*this, prj, LongEdge::Lower) <= lower0 + (lowest ? 0.1f * kHalfdomePastRim : 0.005f)
            && (reach0 < 0.0f
                || imageAzimuthReach(prj, target) >= reach0 - std::max(0.0f, 0.5f * (reach0 - halfPitch))))
            return true;
    }
    prj.mLayoutHRatio = hr;
    shift.shiftV = shiftV;
    prj.rotation = rotation;
    prj.updateProjectorFovs();
    prj.updateModelMatrix();
    return false;
}

void FulldomeModel::reachDownToRim(ProjectorModel &prj, float pastRim) const
{
    // The lowest layer's images reach the rim, corners included.
    reachDownTo(prj, layoutBaseElevation() - pastRim);
}

bool FulldomeModel::reachDownTo(ProjectorModel &prj, float elevation) const
{
    const float az = calcDomeAzimuth(mRingOpening, prj.mLayoutWRatio);
    float el = prj.mLayoutHRatio * kHalfPiF;
    bool turned = false;
    for (int round = 0; round < 4; ++round) {
        const float over = longEdgeReach(*this, prj, LongEdge::Lower) - elevation;
        if (!(over > 1e-4f))
            break;
        el -= over;
        aimDomeProjector(prj, layoutPoint(el, az).point, layoutAxis());
        // the image centre planned where it now lands
        prj.mLayoutHRatio = el / kHalfPiF;
        turned = true;
    }
    return turned;
}

bool FulldomeModel::meetLayerBelow(ProjectorModel &prj, const QList<ProjectorModel *> &below) const
{
    float meet = kHalfPiF;
    QVector<DomeBeam> beams;
    for (const ProjectorModel *other : below) {
        meet = std::min(meet, longEdgeReach(*this, *other, LongEdge::Upper));
        beams.append(DomeBeam(*other, layoutPointAt(other->mLayoutWRatio, other->mLayoutHRatio).point));
    }
    // Every point of the lower edge inside an image of the layer below.
    const auto meets = [&] {
        float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
        prj.calcVerticalFovs(&top, &bottom);
        prj.calcHorizontalFovs(&left, &right);
        const ShellRays rays(*this, prj);
        constexpr int kSamples = 16;
        QVector<QVector3D> edges[2];
        float sum[2] = {0.0f, 0.0f};
        const float ys[2] = {std::tan(top), std::tan(bottom)};
        for (int e = 0; e < 2; ++e) {
            for (int i = 0; i <= kSamples; ++i) {
                const float x = std::tan(left) + (std::tan(right) - std::tan(left)) * float(i) / float(kSamples);
                edges[e].append(rays.worldHit(x, ys[e]));
                sum[e] += calcElevationFromCenter(edges[e].last());
            }
        }
        for (const QVector3D &point : edges[sum[0] < sum[1] ? 0 : 1]) {
            if (std::none_of(beams.cbegin(), beams.cend(), [&point](const DomeBeam &b) { return b.sees(point); }))
                return false;
        }
        return true;
    };
    if (beams.isEmpty() || meets())
        return false;
    // Down to where its edge lies wholly below the layer's upper one, then
    // back up as far as the edge still meets the images there: the edge
    // bows, and so does the layer's.
    const float hr = prj.mLayoutHRatio;
    if (!reachDownTo(prj, meet))
        return false;
    const float az = calcDomeAzimuth(mRingOpening, prj.mLayoutWRatio);
    const auto aimAt = [&](float ratio) {
        aimDomeProjector(prj, layoutPoint(ratio * kHalfPiF, az).point, layoutAxis());
        prj.mLayoutHRatio = ratio;
    };
    float lo = prj.mLayoutHRatio, hi = hr;
    if (!meets())
        return true;
    for (int i = 0; i < 8; ++i) {
        const float mid = 0.5f * (lo + hi);
        aimAt(mid);
        (meets() ? lo : hi) = mid;
    }
    aimAt(lo);
    return true;
}

void FulldomeModel::layoutPrjToScreen(ProjectorModel *refPrj, float)
{
    if (mLayoutRowInfos.isEmpty() || !refPrj)
        return;
    // Upper layers stand on rings about the dome's own axis.
    const QMatrix4x4 frame = mTransform * layoutFrame();
    const QMatrix4x4 toFrame = frame.inverted();
    const QVector3D centre = frame.map(QVector3D());
    float refPitch = 0.0f;
    float refYaw = 0.0f;
    const QVector3D refPos = calcDomeProjectorPose(*this, refPrj->mLayoutWRatio, refPrj->mLayoutHRatio,
                                                   mLayoutDistance, refPitch, refYaw, refPrj->mDimensions.y());
    qCDebug(lcProjection) << "RefPrj => wr =" << refPrj->mLayoutWRatio << ", hr =" << refPrj->mLayoutHRatio
             << ", adjPos =" << refPos << ", pitch =" << degrees(refPitch) << ", yaw =" << degrees(refYaw);
    qCDebug(lcProjection) << "centerPos =" << centre << ", adjToCenter =" << (centre - refPos).length();
    qCDebug(lcProjection) << "HalfdomeModel::layoutPrjToScreen:  prj Count =" << mLayoutPrjs.size()
             << ", layers =" << mLayoutRowInfos.size();
    const QVector3D ref = toFrame.map(refPos);
    float refCentre = 0.0f, refAbove = 0.0f, refBelow = 0.0f;
    imageEdgeAngles(*refPrj, &refCentre, &refAbove, &refBelow);
    // A ring at the reference projector's height, as far from the axis as
    // makes an image as tall as the reference's: rows then tile as planned.
    mLayerRings.valid = true;
    mLayerRings.height = ref.y();
    mLayerRings.imageHeight = imageHeightFrom(ref, toFrame.map(layoutPointAt(refPrj->mLayoutWRatio,
                                                                             refPrj->mLayoutHRatio).point),
                                              refAbove, refBelow);
    mLayerRings.fallback = QVector3D(ref.x(), 0.0f, ref.z()).length();

    // The reference's zoom as the layout began: a half dome's lowest layer
    // zooms each of its own as it stands back, the reference among them.
    const float refZoom = refPrj->mZoom;
    auto place = [&](ProjectorModel *prj, int j, int k) {
        const LayoutRowInfo &info = mLayoutRowInfos.at(j);
        prj->setInstallation(rowProperty(prj->mLayoutRow)->installation);
        // After the installation change, so that they end equal to the reference's.
        prj->mLensShift = refPrj->mLensShift;
        prj->mZoom = refZoom;
        prj->updateThrowRatio();
        prj->mProjDistance = info.pjnDistance;
        if (j == 0) {
            standForLowestLayer(*prj, prj->mLayoutWRatio, prj->mLayoutHRatio, info.pjnDistance);
            // A half dome's rim stands on the floor: its images reach past it.
            // A full dome's turn only where an image stops short of the
            // equator, and no farther: the layer above meets its upper edge.
            reachDownToRim(*prj, mShapeType == ShapeHalfdome ? kHalfdomePastRim : 0.0f);
            // By quantity the throw follows the planned image: the body may
            // take a longer one. By distance it is the one the user gave.
            if (standsLowestBack())
                standBackToWall(*prj);
        } else
            standOnRing(*prj, 0.0f);
        qCDebug(lcProjection) << "nPrj =" << k << ", row =" << j << ", wr =" << prj->mLayoutWRatio
                              << ", hr =" << prj->mLayoutHRatio << ", adjPos =" << prj->position;
        prj->createGuideLines();
    };

    const float span = calcDomeAzimuthSpan(mRingOpening);
    int k = 0;
    for (int j = 0; j < mLayoutRowInfos.size() && k < mLayoutPrjs.size(); ++j) {
        QList<ProjectorModel *> row;
        for (int c = 0; c < mLayoutRowInfos.at(j).prjCount && k < mLayoutPrjs.size(); ++c, ++k) {
            if (ProjectorModel *prj = mLayoutPrjs.at(k)) {
                place(prj, j, k);
                row.append(prj);
            }
        }
        if (!(mRingOpening > 0.0f) || row.isEmpty())
            continue;
        // Between the cut edges the row's outer images reach to the edges
        // and no farther, the rest spaced evenly between them.
        std::sort(row.begin(), row.end(),
                  [](const ProjectorModel *a, const ProjectorModel *b) { return a->mLayoutWRatio > b->mLayoutWRatio; });
        const float first = imageAzimuthReach(*row.first(), layoutPointAt(row.first()->mLayoutWRatio,
                                                                          row.first()->mLayoutHRatio).point);
        const float last = imageAzimuthReach(*row.last(), layoutPointAt(row.last()->mLayoutWRatio,
                                                                        row.last()->mLayoutHRatio).point);
        // a degree to spare against rounding at the cut
        const float spare = 0.0175f;
        const float from = -span / 2.0f + first + spare, to = span / 2.0f - last - spare;
        qCDebug(lcProjection) << "row" << j << "between the cut edges: reach" << degrees(first) << degrees(last);
        if (first < 0.0f || last < 0.0f || !(to >= from))
            continue;
        for (int i = 0; i < row.size(); ++i) {
            const float az = row.size() == 1 ? qBound(from, 0.0f, to)
                                             : from + (to - from) * float(i) / float(row.size() - 1);
            row.at(i)->mLayoutWRatio = 0.5f - az / span;
            place(row.at(i), j, mLayoutPrjs.indexOf(row.at(i)));
        }
    }
    // A half dome's lowest layer, stood back, lights the dome across at its
    // bodies' height: the upper layers rise out of that light also where no
    // bodies overlap (where some do, the collision step lifts them).
    if (standsLowestBack() && mCollisionFree) {
        for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
            if (prj)
                prj->updateModelMatrix();
        }
        QList<QList<int>> groups;
        const QVector3D m = mCollisionMargin;
        if (findCollisionGroups(mLayoutPrjs, m.x(), m.y(), m.z(), groups) == 0)
            liftCrowdingLayers(m);
    }
}

void FulldomeModel::standForLowestLayer(ProjectorModel &prj, float wr, float hr, float distance) const
{
    float pitch = 0.0f;
    float yaw = 0.0f;
    prj.position = calcDomeProjectorPose(*this, wr, hr, distance, pitch, yaw, prj.mDimensions.y());
    prj.rotation = QVector3D(degrees(pitch), degrees(yaw), 0.0f);
    // Turned rather than moved: a ring of bodies stays inside the dome.
    aimDomeProjector(prj, layoutPointAt(wr, hr).point, layoutAxis());
}

bool FulldomeModel::standOnRing(ProjectorModel &prj, float lift) const
{
    if (!mLayerRings.valid)
        return false;
    const QMatrix4x4 frame = mTransform * layoutFrame();
    const QVector3D target = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point;
    // Across the axis from the target.
    const QVector3D t = frame.inverted().map(target);
    const QVector3D dir = QVector3D(-t.x(), 0.0f, -t.z()).normalized();
    float above = 0.0f, below = 0.0f, unused = 0.0f;
    imageEdgeAngles(prj, &unused, &above, &below);
    const float height = mLayerRings.height + lift;
    float r = ringRadiusFor(t, height, mLayerRings.imageHeight, above, below, mLayerRings.fallback);
    // A ring that the image height would draw in to the axis still holds
    // the layer's bodies side by side, their images a little taller.
    // The bodies face the axis: their inner corners, a half depth in, stay
    // a width and the margins apart.
    const int count = mLayoutRowInfos.value(prj.mLayoutRow).prjCount;
    if (count > 1) {
        const float gap = 2.0f * std::max(mCollisionMargin.x(), prj.mBodyMargins.x());
        r = std::max(r, (prj.mDimensions.x() + gap) / (2.0f * std::sin(kPiF / float(count)))
                            + 0.5f * prj.mDimensions.z());
    }
    QVector3D pos = frame.map(QVector3D(r * dir.x(), height, r * dir.z()));
    // A lift that would take the body out of the shell is not made.
    if (keepInsideShell(pos) != pos) {
        if (lift != 0.0f)
            return false;
        pos = keepInsideShell(pos);
    }
    prj.position = pos;
    prj.rotation = QVector3D();
    aimDomeProjector(prj, target, layoutAxis());
    return true;
}

QVector3D FulldomeModel::layoutAxis() const
{
    return calcDomeRotation(mTilt, mPan).rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));
}

float FulldomeModel::imageHeightFrom(const QVector3D &lens, const QVector3D &target, float above,
                                     float below) const
{
    QVector3D h(target.x(), 0.0f, target.z());
    if (h.lengthSquared() < 1e-12f)
        h = QVector3D(-lens.x(), 0.0f, -lens.z());
    if (h.lengthSquared() < 1e-12f)
        h = QVector3D(0.0f, 0.0f, -1.0f);
    h.normalize();
    const QVector3D radii = layoutRadii();
    const float across = 1.0f / std::sqrt(h.x() * h.x() / (radii.x() * radii.x())
                                          + h.z() * h.z() / (radii.z() * radii.z()));
    const QPair<float, float> span =
        calcDomeMeridianSpan(QVector2D(QVector3D::dotProduct(lens, h), lens.y()),
                             QVector2D(QVector3D::dotProduct(target, h), target.y()), across, radii.y(), above, below);
    return span.second - span.first;
}

float FulldomeModel::ringRadiusFor(const QVector3D &target, float height, float imageHeight, float above,
                                   float below, float fallback) const
{
    const QVector3D radii = layoutRadii();
    const float smallest = std::min({radii.x(), radii.y(), radii.z()});
    QVector3D h(target.x(), 0.0f, target.z());
    if (h.lengthSquared() < 1e-12f || !(smallest > kShellMargin) || !std::isfinite(imageHeight))
        return fallback;
    h.normalize();
    const float across = 1.0f / std::sqrt(h.x() * h.x() / (radii.x() * radii.x())
                                          + h.z() * h.z() / (radii.z() * radii.z()));
    // Within the shell, a body's length inside it.
    const float limit = 1.0f - kShellMargin / smallest;
    const float room = limit * limit - (height / radii.y()) * (height / radii.y());
    if (!(room > 0.0f))
        return fallback;
    const float farthest = across * std::sqrt(room);
    auto heightAt = [&](float r) { return imageHeightFrom(QVector3D(-r * h.x(), height, -r * h.z()), target, above, below); };
    // The farther across the axis, the longer the throw and the taller the image.
    if (!(heightAt(farthest) > imageHeight))
        return farthest;
    if (!(heightAt(0.0f) < imageHeight))
        return 0.0f;
    float lo = 0.0f, hi = farthest;
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        (heightAt(mid) < imageHeight ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

float FulldomeModel::imageAzimuthReach(const ProjectorModel &prj, const QVector3D &target) const
{
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
    prj.calcVerticalFovs(&top, &bottom);
    prj.calcHorizontalFovs(&left, &right);
    const ShellRays rays(*this, prj);
    float centreAz = 0.0f;
    calcDomeAngles(layoutDirectionOf(target), nullptr, &centreAz);
    const float middle = 0.5f * (std::tan(top) + std::tan(bottom));
    float reach = 0.0f;
    // The side edges' midpoints: at the image's latitude. Upper corners
    // reach farther in azimuth, but only by as much as the blend overlaps.
    for (float x : {std::tan(left), std::tan(right)}) {
        for (float y : {middle}) {
            float el = 0.0f, az = 0.0f;
            calcDomeAngles(rays.unitHit(x, y), &el, &az);
            // Near the zenith azimuths lose their meaning.
            if (el > kHalfPiF - 0.1f)
                return -1.0f;
            reach = std::max(reach, std::fabs(std::remainder(az - centreAz, 2.0f * kPiF)));
        }
    }
    return reach;
}

int FulldomeModel::unfilledShadows(const QList<const ProjectorModel *> &prjs,
                                   const QList<const ProjectorModel *> &movers, const QVector3D &margins) const
{
    QVector<BoundingBox> boxes;
    QVector<DomeBeam> beams;
    for (const ProjectorModel *prj : prjs) {
        boxes.append(layoutmath::placedBodyBox(*prj, margins.x(), margins.y(), margins.z()));
        beams.append(DomeBeam(*prj, layoutPointAt(prj->mLayoutWRatio, prj->mLayoutHRatio).point));
    }
    int unfilled = 0;
    for (const DomeBeam &beam : qAsConst(beams)) {
        const ShellRays rays(*this, *beam.prj);
        if (!rays.lensInside())
            continue;
        for (int b = 0; b < boxes.size(); ++b) {
            const BoundingBox &box = boxes.at(b);
            // what the movers do not move stays as it is
            const bool moves = movers.contains(beam.prj) || movers.contains(prjs.at(b));
            if (!moves || prjs.at(b) == beam.prj || !beam.reaches(box))
                continue;
            const QMatrix4x4 toBox = box.placement.inverted();
            for (int i = 0; i <= 8; ++i) {
                const QVector3D point =
                    i == 8 ? box.center()
                           : box.placement.map(QVector3D(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY,
                                                         i & 4 ? box.maxZ : box.minZ));
                if (!beam.holds(point))
                    continue;
                const QVector3D d = beam.toLight.rotatedVector(point - beam.lens);
                const QVector3D shadow = rays.worldHit(-d.x() / d.z(), -d.y() / d.z());
                bool filled = false;
                for (int o = 0; o < beams.size() && !filled; ++o) {
                    const DomeBeam &other = beams.at(o);
                    if (other.prj == beam.prj || other.prj == prjs.at(b) || !other.sees(shadow))
                        continue;
                    filled = !segmentMeetsBox(toBox.map(other.lens), toBox.map(shadow), box);
                }
                unfilled += filled ? 0 : 1;
            }
        }
    }
    return unfilled;
}

int FulldomeModel::unlitPoints(const QList<const ProjectorModel *> &prjs, float below) const
{
    QVector<DomeBeam> beams;
    for (const ProjectorModel *prj : prjs) {
        if (prj)
            beams.append(DomeBeam(*prj, layoutPointAt(prj->mLayoutWRatio, prj->mLayoutHRatio).point));
    }
    // about as many points per area at every elevation
    constexpr float kStep = 2.0f * kPiF / 180.0f;
    const float span = std::min(calcDomeAzimuthSpan(mRingOpening), 2.0f * kPiF);
    const float base = std::max(layoutBaseElevation(), 0.0f);
    int unlit = 0;
    for (float el = base + 0.5f * kStep; el < std::min(below, kHalfPiF); el += kStep) {
        const int n = std::max(1, int(std::lround(span * std::cos(el) / kStep)));
        for (int i = 0; i < n; ++i) {
            const float az = -0.5f * span + span * (float(i) + 0.5f) / float(n);
            const QVector3D point = layoutPoint(el, az).point;
            bool lit = false;
            for (int b = 0; b < beams.size() && !lit; ++b)
                lit = beams.at(b).sees(point);
            unlit += lit ? 0 : 1;
        }
    }
    return unlit;
}

bool FulldomeModel::walkLitSurface(int across, int up,
                                   const std::function<void(const QVector3D &, const QVector3D &)> &visit) const
{
    const float span = std::min(calcDomeAzimuthSpan(mRingOpening), 2.0f * kPiF);
    const float base = std::max(layoutBaseElevation(), 0.0f);
    if (!(span > 0.0f) || !(base < kHalfPiF) || across < 1 || up < 1)
        return false;
    const QVector3D centre = layoutCentreWorld();
    // rings as far apart as their surface, each with points as its length
    const float low = std::sin(base);
    for (int j = 0; j < up; ++j) {
        const float el = std::asin(low + (1.0f - low) * (float(j) + 0.5f) / float(up));
        const int n = std::max(1, int(std::lround(float(across) * std::cos(el) * span / (2.0f * kPiF))));
        for (int i = 0; i < n; ++i) {
            const float az = -0.5f * span + span * (float(i) + 0.5f) / float(n);
            const QVector3D p = layoutPoint(el, az).point;
            visit(p, (centre - p).normalized());
        }
    }
    return true;
}

int FulldomeModel::imageCentresMissed(const QList<const ProjectorModel *> &prjs) const
{
    int missed = 0;
    for (const ProjectorModel *prj : prjs) {
        QVector3D centre;
        bool seen = castImage(*prj, &centre, nullptr, nullptr) && isPointOnSurface(centre);
        const QVector3D lens = prj->getLensPosition();
        for (const ProjectorModel *other : prjs) {
            if (!seen || other == prj)
                continue;
            const BoundingBox box = layoutmath::placedBodyBox(*other, 0.0f, 0.0f, 0.0f);
            const QMatrix4x4 toBox = box.placement.inverted();
            seen = !segmentMeetsBox(toBox.map(lens), toBox.map(centre), box);
        }
        missed += seen ? 0 : 1;
    }
    return missed;
}

bool FulldomeModel::liftCrowdingLayers(const QVector3D &margins)
{
    if (!mLayerRings.valid)
        return false;
    QMap<int, QList<ProjectorModel *>> layers;
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (prj)
            layers[prj->mLayoutRow].append(prj);
    }
    auto boxOf = [&margins](const ProjectorModel *prj) {
        return layoutmath::placedBodyBox(*prj, margins.x(), margins.y(), margins.z());
    };
    auto beamOf = [this](const ProjectorModel *prj) {
        return DomeBeam(*prj, layoutPointAt(prj->mLayoutWRatio, prj->mLayoutHRatio).point);
    };
    QList<const ProjectorModel *> settled;
    QVector<BoundingBox> settledBoxes;
    QVector<DomeBeam> settledBeams;
    float tallest = 0.0f;
    bool lifted = false;
    for (auto it = layers.cbegin(); it != layers.cend(); ++it) {
        const QList<ProjectorModel *> &layer = it.value();
        for (const ProjectorModel *prj : layer)
            tallest = std::max(tallest, prj->mDimensions.y());
        // Bodies of the layer in a lower layer's way, then bodies in
        // another's light (the layer's own light among them). `below`: the
        // count is only compared with it, and ends once it cannot end below
        // it (the counts only grow).
        auto crowding = [&](const QPair<int, int> &below = qMakePair(INT_MAX, INT_MAX)) {
            const auto cannotEndBelow = [&below](const QPair<int, int> &c) {
                return c.first > below.first || (c.first >= below.first && c.second >= below.second);
            };
            QPair<int, int> count(0, 0);
            QVector<DomeBeam> beams = settledBeams;
            for (const ProjectorModel *prj : layer)
                beams.append(beamOf(prj));
            for (const ProjectorModel *prj : layer) {
                const BoundingBox box = boxOf(prj);
                for (const BoundingBox &other : qAsConst(settledBoxes))
                    count.first += box.intersects(other) ? 1 : 0;
                for (const DomeBeam &beam : qAsConst(beams)) {
                    count.second += beam.prj != prj && beam.reaches(box) ? 1 : 0;
                    if (cannotEndBelow(count))
                        return count;
                }
            }
            for (int i = 0; i < settled.size(); ++i) {
                for (int j = settledBeams.size(); j < beams.size(); ++j) {
                    count.second += beams.at(j).reaches(settledBoxes.at(i)) ? 1 : 0;
                    if (cannotEndBelow(count))
                        return count;
                }
            }
            return count;
        };
        // The layer stands on its ring at the best step found, or each body
        // goes back to where it stood when no step was taken or it cannot.
        auto settle = [this, &layer](const QList<QPair<QVector3D, QVector3D>> &poses, bool taken, float lift) {
            for (int i = 0; i < layer.size(); ++i) {
                ProjectorModel *prj = layer.at(i);
                if (!taken || !standOnRing(*prj, lift)) {
                    prj->position = poses.at(i).first;
                    prj->rotation = poses.at(i).second;
                }
                prj->updateModelMatrix();
            }
        };
        QPair<int, int> least = it == layers.cbegin() ? qMakePair(0, 0) : crowding();
        float layerLift = 0.0f;
        auto unfilledShadows = [&](const QList<ProjectorModel *> &movers) {
            QList<const ProjectorModel *> prjs = settled, moving;
            for (const ProjectorModel *prj : movers)
                moving.append(prj);
            return this->unfilledShadows(prjs + moving, moving, margins);
        };
        // On a full dome's closed ring a layer turned by part of a column
        // keeps its images tiling the ring: a turn that stands all its bodies
        // clear of the bodies and the light of the layers below is taken.
        // (A half dome's layers stand by the wall, where every beam reaches.)
        const int count = mLayoutRowInfos.value(it.key()).prjCount;
        if (mShapeType == ShapeFulldome && it != layers.cbegin() && (least.first > 0 || least.second > 0)
            && !(mRingOpening > 0.0f) && count > 0 && layer.size() == count) {
            QList<float> ratios;
            QList<QPair<QVector3D, QVector3D>> poses;
            for (const ProjectorModel *prj : layer) {
                ratios.append(prj->mLayoutWRatio);
                poses.append(qMakePair(prj->position, prj->rotation));
            }
            float bestTurn = 0.0f;
            auto clearsAt = [&](float turn) {
                bool stood = true;
                for (int i = 0; i < layer.size(); ++i) {
                    ProjectorModel *prj = layer.at(i);
                    prj->mLayoutWRatio = ratios.at(i) + turn - std::floor(ratios.at(i) + turn);
                    stood = standOnRing(*prj, 0.0f) && stood;
                    prj->updateModelMatrix();
                }
                return stood && crowding(qMakePair(0, 1)) == qMakePair(0, 0);
            };
            // The coarse turns first; only where none of them clears, the
            // turns between them (a narrow gap between two lower beams).
            constexpr int kFiner = 4;
            for (int k = 1; k < kLayerTurns && bestTurn == 0.0f; ++k) {
                const float turn = float(k) / float(kLayerTurns * count);
                if (clearsAt(turn))
                    bestTurn = turn;
            }
            for (int k = 1; k < kFiner * kLayerTurns && bestTurn == 0.0f; ++k) {
                const float turn = float(k) / float(kFiner * kLayerTurns * count);
                if (k % kFiner != 0 && clearsAt(turn))
                    bestTurn = turn;
            }
            if (bestTurn != 0.0f)
                least = qMakePair(0, 0);
            for (int i = 0; i < layer.size(); ++i)
                layer.at(i)->mLayoutWRatio = ratios.at(i) + bestTurn - std::floor(ratios.at(i) + bestTurn);
            settle(poses, bestTurn != 0.0f, 0.0f);
            lifted = lifted || bestTurn != 0.0f;
            qCDebug(lcProjection) << "layer" << it.key() << "turned by" << bestTurn << ", bodies in the way, in the light ="
                                  << least;
        }
        // On a half dome every body on the stand stands in the lowest
        // layer's light: a layer rises out of it as well.
        if (least.first > 0 || (mShapeType == ShapeHalfdome && least.second > 0)) {
            QList<QPair<QVector3D, QVector3D>> poses;
            QList<float> ratios;
            for (const ProjectorModel *prj : layer) {
                poses.append(qMakePair(prj->position, prj->rotation));
                ratios.append(prj->mLayoutWRatio);
            }
            // A full dome's closed ring may turn as it rises: at some heights
            // only a turned ring stands out of the light below.
            const bool turns =
                mShapeType == ShapeFulldome && !(mRingOpening > 0.0f) && count > 0 && layer.size() == count;
            auto turnBy = [&layer, &ratios](float turn) {
                for (int i = 0; i < layer.size(); ++i)
                    layer.at(i)->mLayoutWRatio = ratios.at(i) + turn - std::floor(ratios.at(i) + turn);
            };
            // Risen toward a half dome's cap, a ring is drawn in by the shell
            // and its images come out shorter, leaving a seam of dark below
            // them; on the first try no layer rises so far.
            const QMatrix4x4 toFrame = (mTransform * layoutFrame()).inverted();
            auto imageHeightOf = [&](const ProjectorModel &prj) {
                float centre = 0.0f, above = 0.0f, below = 0.0f;
                imageEdgeAngles(prj, &centre, &above, &below);
                return imageHeightFrom(toFrame.map(prj.position),
                                       toFrame.map(layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point), above,
                                       below);
            };
            QList<float> heights;
            for (const ProjectorModel *prj : layer)
                heights.append(mKeepImageHeights ? imageHeightOf(*prj) : 0.0f);
            // half a body's height at a time: a layer that stands aside of
            // the one below needs less than a whole one
            const float step = 0.5f * (tallest + 2.0f * margins.y());
            float best = 0.0f;
            float bestTurn = 0.0f;
            // The nearest height that parts the bodies and keeps the light
            // clear; up first, then down as far, never below the stand.
            // Or, asked so, the height whose shadows the fewest other images
            // fill, the bodies parted as well as at any.
            int fewestUnfilled = mLiftByShadows ? unfilledShadows(layer) : 0;
            // The top layer's bodies raised toward the cap cast shorter
            // images: a lift only for the shadows' sake may open seams of dark
            // no larger than the shadows it fills (a sample of either stands
            // for about as much dark).
            const int unlifted = fewestUnfilled;
            const bool weighsSeams = mLiftByShadows && std::next(it) == layers.cend();
            auto seamsOf = [&] {
                QList<const ProjectorModel *> prjs = settled;
                for (const ProjectorModel *prj : layer)
                    prjs.append(prj);
                return unlitPoints(prjs, kHalfPiF);
            };
            const int seams = weighsSeams ? seamsOf() : 0;
            const auto keepsOn = [&] {
                return least.first > 0 || (mLiftByShadows ? fewestUnfilled > 0 : least.second > 0);
            };
            for (int k = 1; k <= kMaxLayerLifts && keepsOn(); ++k) {
                for (const float way : {1.0f, -1.0f})
                for (int t = 0; t < (turns ? kLayerTurns : 1); ++t) {
                    const float lift = way * float(k) * step;
                    const float turn = float(t) / float(kLayerTurns * std::max(count, 1));
                    turnBy(turn);
                    bool stood = true;
                    for (int i = 0; i < layer.size(); ++i) {
                        ProjectorModel *prj = layer.at(i);
                        stood = stood && standOnRing(*prj, lift)
                                && prj->position.y() >= mStandHeight + 0.5f * prj->mDimensions.y() - 1e-4f
                                && (!mKeepImageHeights || imageHeightOf(*prj) >= 0.99f * heights.at(i));
                        prj->updateModelMatrix();
                        // a half dome's layer, and a turned ring, stay below the room's ceiling
                        stood = stood
                                && ((mShapeType != ShapeHalfdome && t == 0) || !currentSpace
                                    || currentSpace->bounds.contains(layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f)));
                    }
                    if (!stood)
                        continue;
                    if (mLiftByShadows) {
                        const QPair<int, int> crowd = crowding();
                        const int unfilled = unfilledShadows(layer);
                        if (crowd.first < least.first
                            || (crowd.first == least.first && unfilled < fewestUnfilled
                                && (!weighsSeams || seamsOf() - seams <= unlifted - unfilled))) {
                            least = crowd;
                            fewestUnfilled = unfilled;
                            best = lift;
                            bestTurn = turn;
                        }
                        continue;
                    }
                    const QPair<int, int> crowd = crowding(least);
                    if (crowd < least) {
                        least = crowd;
                        best = lift;
                        bestTurn = turn;
                    }
                }
            }
            turnBy(best != 0.0f ? bestTurn : 0.0f);
            settle(poses, best != 0.0f, best);
            layerLift = best;
            lifted = lifted || best != 0.0f;
            qCDebug(lcProjection) << "layer" << it.key() << "lifted by" << best << "turned by" << bestTurn
                                  << ", bodies in the way, in the light =" << least;
        }
        // A full dome's body still in the way or in the light steps up or
        // down from its ring on its own, a quarter of a body's height at a
        // time, to the nearest height where the layer crowds less.
        if (mShapeType == ShapeFulldome && it != layers.cbegin() && (least.first > 0 || least.second > 0)) {
            const float step = 0.25f * (tallest + 2.0f * margins.y());
            for (ProjectorModel *prj : layer) {
                const QVector3D position = prj->position, rotation = prj->rotation;
                float bodyLift = layerLift;
                for (int k = 1; k <= 2 * kMaxLayerLifts && (least.first > 0 || least.second > 0); ++k) {
                    for (const float way : {1.0f, -1.0f}) {
                        const float lift = layerLift + way * float(k) * step;
                        const bool stood = standOnRing(*prj, lift)
                                           && prj->position.y() >= mStandHeight + 0.5f * prj->mDimensions.y() - 1e-4f;
                        prj->updateModelMatrix();
                        if (!stood
                            || (currentSpace
                                && !currentSpace->bounds.contains(layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f))))
                            continue;
                        const QPair<int, int> crowd = crowding(least);
                        if (crowd < least) {
                            least = crowd;
                            bodyLift = lift;
                        }
                    }
                    if (bodyLift != layerLift)
                        break;
                }
                if (bodyLift == layerLift || !standOnRing(*prj, bodyLift)) {
                    prj->position = position;
                    prj->rotation = rotation;
                }
                prj->updateModelMatrix();
                lifted = lifted || bodyLift != layerLift;
                qCDebug(lcProjection).noquote() << prj->getName() << "lifted by" << bodyLift
                                                << ", bodies in the way, in the light =" << least.first << least.second;
            }
        }
        // A half dome's layers stand by the wall where the lowest layer
        // lights it from across the dome, so some body always stands in
        // light; turned by part of a column (at the height it rose to), a
        // layer may stand its bodies where their shadows fall on the light
        // of another image.
        if (mShapeType == ShapeHalfdome && it != layers.cbegin() && !(mRingOpening > 0.0f) && count > 0
            && layer.size() == count) {
            QList<float> ratios;
            QList<QPair<QVector3D, QVector3D>> poses;
            for (const ProjectorModel *prj : layer) {
                ratios.append(prj->mLayoutWRatio);
                poses.append(qMakePair(prj->position, prj->rotation));
            }
            int fewest = unfilledShadows(layer);
            const int unturned = fewest;
            float bestTurn = 0.0f;
            for (int k = 1; k < kLayerTurns && fewest > 0; ++k) {
                const float turn = float(k) / float(kLayerTurns * count);
                bool stood = true;
                for (int i = 0; i < layer.size(); ++i) {
                    ProjectorModel *prj = layer.at(i);
                    prj->mLayoutWRatio = ratios.at(i) + turn - std::floor(ratios.at(i) + turn);
                    stood = standOnRing(*prj, layerLift) && stood;
                    prj->updateModelMatrix();
                }
                const int unfilled = stood ? unfilledShadows(layer) : INT_MAX;
                // a clear gain only: a point or two is within the samples' noise
                if (4 * unfilled <= 3 * unturned && unfilled < fewest && !(least < crowding())) {
                    fewest = unfilled;
                    bestTurn = turn;
                }
            }
            for (int i = 0; i < layer.size(); ++i)
                layer.at(i)->mLayoutWRatio = ratios.at(i) + bestTurn - std::floor(ratios.at(i) + bestTurn);
            settle(poses, bestTurn != 0.0f, layerLift);
            if (bestTurn != 0.0f) {
                least = crowding();
                lifted = true;
            }
            qCDebug(lcProjection) << "half dome layer" << it.key() << "turned by" << bestTurn << ", shadows unfilled ="
                                  << unturned << "->" << fewest;
        }
        for (const ProjectorModel *prj : layer) {
            settled.append(prj);
            settledBoxes.append(boxOf(prj));
            settledBeams.append(beamOf(prj));
        }
    }
    return lifted;
}

namespace {
// What the collision step changes of a body, to be put back.
struct HeldBody {
    explicit HeldBody(ProjectorModel *p)
        : prj(p), position(p->position), rotation(p->rotation), lockOffset(p->mLockOffset), lockBase(p->mLockBase),
          rangeX(p->mLockRangeX), rangeY(p->mLockRangeY), rangeZ(p->mLockRangeZ), shift(p->mLensShift),
          distance(p->mProjDistance)
    {
    }
    void putBack() const
    {
        prj->position = position;
        prj->rotation = rotation;
        prj->mLockOffset = lockOffset;
        prj->mLockBase = lockBase;
        prj->mLockRangeX = rangeX;
        prj->mLockRangeY = rangeY;
        prj->mLockRangeZ = rangeZ;
        prj->mLensShift = shift;
        prj->mProjDistance = distance;
        prj->updateModelMatrix();
    }
    ProjectorModel *prj;
    QVector3D position, rotation, lockOffset, lockBase;
    LockRange rangeX, rangeY, rangeZ;
    LensShiftRange shift;
    float distance;
};
} // namespace

int FulldomeModel::resolveCollision(const QList<QList<int>> &pairGroups)
{
    qCDebug(lcProjection) << "FulldomeModel::resolveCollision";
    // A half dome tries first with its layers no higher than keeps their
    // images as tall as planned; kept where the lock moves then part every
    // body.
    if (mShapeType == ShapeHalfdome && !mKeepImageHeights) {
        QVector<HeldBody> held;
        for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
            if (prj)
                held.append(HeldBody(prj));
        }
        mKeepImageHeights = true;
        resolveCollision(pairGroups);
        mKeepImageHeights = false;
        QList<QList<int>> left;
        const QVector3D m = mCollisionMargin;
        if (findCollisionGroups(mLayoutPrjs, m.x(), m.y(), m.z(), left) == 0) {
            qCDebug(lcProjection) << "half dome: parted with its images kept as tall";
            return 1;
        }
        for (const HeldBody &body : qAsConst(held))
            body.putBack();
    }
    // Upper layers in a lower one's way rise first; the lock moves then
    // part what is left.
    QList<QList<int>> groups = pairGroups;
    if (liftCrowdingLayers(mCollisionMargin)) {
        groups.clear();
        const QVector3D m = mCollisionMargin;
        findCollisionGroups(mLayoutPrjs, m.x(), m.y(), m.z(), groups);
    }
    qCDebug(lcProjection) << "**** resolveCollision: grp cnt =" << groups.size();
    const bool vertical = mCollisionDir == 1;
    for (int g = 0; g < groups.size(); ++g) {
        qCDebug(lcProjection) << "grpInd =" << g << " ===>>> size =" << groups.at(g).size();
        QVector<DomeBody> bodies;
        for (int index : groups.at(g)) {
            ProjectorModel *prj = mLayoutPrjs.value(index, nullptr);
            if (!prj || std::any_of(bodies.cbegin(), bodies.cend(), [prj](const DomeBody &b) { return b.prj == prj; }))
                continue;
            DomeBody body;
            body.prj = prj;
            bodies.append(body);
        }
        // Only pairs and threes are moved; a larger crowd is left to the user.
        if (bodies.size() < 2 || bodies.size() > 3 || (mCollisionDir != 0 && mCollisionDir != 1))
            continue;
        QVector3D margins = mCollisionMargin;
        for (DomeBody &body : bodies) {
            ProjectorModel &prj = *body.prj;
            for (int axis = 0; axis < 3; ++axis)
                margins[axis] = std::max(margins[axis], prj.mBodyMargins[axis]);
            body.turn = prj.turn();
            // The lock ranges follow the image's size: at the throw to the
            // planned centre along the lens axis (which a lock move keeps),
            // not at what a frame measured past a body in the way.
            const QVector3D toCentre = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point - prj.getLensPosition();
            const float throwDistance =
                QVector3D::dotProduct(toCentre, body.turn.rotatedVector(QVector3D(0.0f, 0.0f, -1.0f)));
            if (std::isfinite(throwDistance) && throwDistance > 0.0f)
                prj.mProjDistance = throwDistance;
            prj.resetLockPjn();
            // Where the layout put it: a second run starts from there too.
            body.base = prj.position - prj.calcLockPjnOffsetVector(prj.mLockOffset.x(), prj.mLockOffset.y(), 0.0f);
        }
        // Not the other shapes' fixed steps: the bodies of a ring face
        // different ways and their lock ranges differ with their throws, so
        // fixed steps can leave them overlapping or move one below the
        // floor. They stack by their own sizes, and where that is not
        // enough the lock ranges (moves that keep every image where it was
        // planned) are searched for moves that part them.
        QVector<QPointF> moves = ruleDomeLocks(bodies, vertical, margins);
        for (int i = 0; i < bodies.size(); ++i) {
            moves[i] = clampDomeLock(*bodies[i].prj, moves[i]);
            bodies[i].candidates = {moves[i]};
            bodies[i].boxes = {domeBodyBox(bodies[i], moves[i], margins)};
        }
        const bool ruleAbove = std::all_of(bodies.cbegin(), bodies.cend(),
                                           [](const DomeBody &b) { return domeAboveFloor(b, b.candidates.first()); });
        QVector<int> first(bodies.size(), 0);
        if (domeOverlaps(bodies, first) > 0 || !ruleAbove) {
            QVector<QPointF> found;
            if (searchDomeLocks(bodies, vertical, margins, &found))
                moves = found;
        }
        for (int i = 0; i < bodies.size(); ++i)
            applyDomeLock(bodies[i], moves[i]);
        QList<ProjectorModel *> prjs;
        for (const DomeBody &body : qAsConst(bodies))
            prjs.append(body.prj);
        QList<QList<int>> remaining;
        qCDebug(lcProjection) << "cnt after adjust ="
                              << findCollisionGroups(prjs, margins.x(), margins.y(), margins.z(), remaining);
    }
    return 1;
}

float FulldomeModel::plannedThrow(const ProjectorModel &prj) const
{
    // a half dome's lock ranges stand as measured
    if (mShapeType != ShapeFulldome || !mLayoutPrjs.contains(const_cast<ProjectorModel *>(&prj)))
        return NAN;
    const QVector3D toCentre = layoutPointAt(prj.mLayoutWRatio, prj.mLayoutHRatio).point - prj.getLensPosition();
    return QVector3D::dotProduct(toCentre, prj.turn().rotatedVector(QVector3D(0.0f, 0.0f, -1.0f)));
}

bool FulldomeModel::castImage(const ProjectorModel &prj, QVector3D *centre, std::array<QVector3D, 4> *edges,
                              float *depth) const
{
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
    prj.calcVerticalFovs(&top, &bottom);
    prj.calcHorizontalFovs(&left, &right);
    const ShellRays rays(*this, prj);
    if (!rays.lensInside())
        return false;
    // The frame's middle row and column lie at the mean tangents.
    const float midH = 0.5f * (std::tan(left) + std::tan(right));
    const float midV = 0.5f * (std::tan(top) + std::tan(bottom));
    auto hit = [&rays](float x, float y) { return rays.worldHit(x, y); };
    const QVector3D middle = hit(midH, midV);
    if (centre)
        *centre = middle;
    if (edges)
        *edges = {hit(midH, std::tan(top)), hit(std::tan(left), midV), hit(std::tan(right), midV),
                  hit(midH, std::tan(bottom))};
    if (depth) {
        const QVector3D lensWorld = prj.getLensPosition();
        *depth = QVector3D::dotProduct(middle - lensWorld, prj.turn().rotatedVector(QVector3D(0.0f, 0.0f, -1.0f)));
    }
    return true;
}

bool FulldomeModel::castImageOnShell(ProjectorModel &prj) const
{
    return castImage(prj, &prj.mProjCenterPoint, &prj.mProjEdgeCenters, &prj.mProjDistance);
}

int FulldomeModel::trialOverlaps(const QList<ProjectorModel *> &standIns, const QList<LayoutRowInfo> &rows,
                                 float distance, int *shaded, bool asLaidOut)
{
    if (standIns.isEmpty() || !standIns.first() || rows.isEmpty())
        return 0;
    const QList<ProjectorModel *> prjs = mLayoutPrjs;
    const QList<LayoutRowInfo> infos = mLayoutRowInfos;
    const float layoutDistance = mLayoutDistance;
    const LayerRings rings = mLayerRings;
    mLayoutPrjs = standIns;
    mLayoutRowInfos = rows;
    mLayoutDistance = distance;
    calcLayerWratios();
    // The trials plan the count and the distance as the layers stand on
    // their rings: the lowest layer stands back only in the layout itself.
    mTrialLayout = !asLaidOut;
    layoutPrjToScreen(standIns.first(), distance);
    mTrialLayout = false;
    for (ProjectorModel *prj : standIns)
        prj->updateModelMatrix();
    const QVector3D m = mCollisionMargin;
    QList<QList<int>> groups;
    int pairs = findCollisionGroups(standIns, m.x(), m.y(), m.z(), groups);
    if (pairs > 0) {
        resolveCollision(groups);
        for (ProjectorModel *prj : standIns)
            prj->updateModelMatrix();
        groups.clear();
        pairs = findCollisionGroups(standIns, m.x(), m.y(), m.z(), groups);
    }
    if (shaded) {
        *shaded = 0;
        if (pairs == 0) {
            if (ringBeamsCross())
                staggerRingHeights();
            clearBodiesFromLight();
            *shaded = shadedImageCount();
        }
    }
    mLayoutPrjs = prjs;
    mLayoutRowInfos = infos;
    mLayoutDistance = layoutDistance;
    mLayerRings = rings;
    return pairs;
}
