#pragma once
// Pure helpers that place projector images on screens: surface points of the
// screen shapes, ring and dome angles, row/column centres, range tests and
// collision grouping. All of them work in the screen's own frame.
#include "GeometryRecords.h"

#include <QList>
#include <QPair>
#include <QQuaternion>
#include <QVector2D>
#include <QVector>
#include <QVector3D>

#include <functional>

// A point on a screen and its unit normal (towards the concave side).
struct SurfacePoint {
    QVector3D point;
    QVector3D normal;
};

SurfacePoint calcFlatScreenPoint(float width, float height, float u, float v);
SurfacePoint calcCurvedScreenPoint(float width, float height, float radius, float u, float v);
SurfacePoint calcHorseshoePoint(float radius, float height, float legLength, float length, float u,
                                float v);
SurfacePoint calcRoundcavePoint(float width, float height, float depth, float u, float v);

QVector3D calcBisectorNormal(const QVector3D &a, const QVector3D &b);
float calcArcLenBetween(const QVector3D &p1, const QVector3D &p2, const QVector3D &center,
                        float radius);
float calcRingAngle(float openingPercent, float centerAngleDeg, float ratio);
float calcDomePhi(float lowerPercent, float upperPercent, float ratio);
float calcLatitudeArcLen(float phi, float theta1, float theta2, float radius);
float calcArcLen(float theta1, float theta2, float radius);
// Yaw (radians, within (-pi, pi]) that turns a projector to throw along -n.
double yawOfNormal(const QVector3D &n);
// The same in degrees; 90 for an upright direction.
float calcYawByNormal(const QVector3D &direction);

// Domes. A dome's own frame has its origin in the centre of the sphere it is
// drawn on and y along its axis; azimuth 0 looks toward -z (its front),
// positive azimuths toward +x; elevation is the angle above its equator.
// Radians unless a name says degrees.
QVector3D calcDomeDirection(float elevation, float azimuth);
// Elevation and azimuth of a direction in the dome's frame (any length).
void calcDomeAngles(const QVector3D &direction, float *elevation, float *azimuth);
// The turn of the dome's frame: the tilt leans the axis toward the front,
// the pan then turns the front toward -x, as the mesh is built.
QQuaternion calcDomeRotation(float tiltDeg, float panDeg);
// Azimuths a ring opening (percent of the turn, centred on the back) leaves.
float calcDomeAzimuthSpan(float ringOpeningPercent);
// Width ratio 0.5 is the front, 0 and 1 the ends of the span (the cut
// edges, or the back of a closed ring); larger ratios lie toward -x.
float calcDomeAzimuth(float ringOpeningPercent, float widthRatio);
bool isDomeAzimuthCovered(float ringOpeningPercent, float azimuth);
// Where the lowest layer's images start: the equator, or the rim of a shell
// that ends above it (open rate in percent, 100 a hemisphere).
float calcDomeBaseElevation(float openRatePercent);
// Where a projector stands to throw `distance` onto a dome's target point
// along the inward normal there: target + distance * normal, or, when that
// lies below `lowest`, the point at height `lowest` as far from the target
// in the normal's vertical plane (straight above or below it when the
// normal is vertical): a lifted projector keeps its throw, and so the size
// of its image. World coordinates, y up.
QVector3D calcDomeStandPoint(const QVector3D &target, const QVector3D &normal, float distance, float lowest);
// Width ratios of one layer's images, descending: equal shares of the span,
// each layer turned by a share / layers against the one below while the
// ring is closed (an open ring keeps its images between the cut edges).
QList<float> calcDomeLayerWidthRatios(int count, int layer, int layers, bool closedRing);
// In a dome's meridian plane (x from the axis toward the target, y along
// the axis, origin in the centre, the shell the ellipse of half axes a and
// b): the elevations where the rays from the lens turned `above` and
// `below` (radians) off the ray to the target meet the shell; lower first.
// Elevations past the zenith run on beyond 90 degrees. The lens must lie
// inside the shell.
QPair<float, float> calcDomeMeridianSpan(const QVector2D &lens, const QVector2D &target, float a, float b,
                                         float above, float below);
// Length of the arc of the ellipse (a cos t, b sin t) from t1 to t2.
float calcEllipseArcLen(float a, float b, float t1, float t2);

bool isRangeOverlapped(float min1, float max1, float min2, float max2);
bool isInRange(float min, float max, float value);
int updateMinMax(float value, float &min, float &max);
void appendMissing(QList<int> &list, const QList<int> &values);

QList<float> calcRowPosRatios(int count, float imageSize, float blendPercent, float offset);
// The image height (a share of the screen's) that rows are spaced by: rows
// whose images, overlapping by the blend alone, would stand an outer row's
// centre off the screen are spread over its height, overlapping more. The
// same holds for a row's columns with the image width.
float rowSpacingImage(int rows, float imageSize, float blendPercent);
QList<float> calcColPosRatios(int count, float imageSize, float blendPercent, float offset);
// Columns of each of `rows` rows when `count` projectors fill a grid of
// `cols` columns short: the first rows full, the others one column fewer,
// so that no place stands empty. A full grid (or a count too small to give
// every row a column) keeps `cols` in every row.
// Another plan than ScreenShapeModel::lastRowCount's: 7 in 3 rows is 3 2 2 here, 3 3 1 there.
QList<int> rowColumnsForCount(int count, int rows, int cols);

// Groups of indexes of boxes that overlap; returns the number of colliding pairs.
int findCollisionGroups(const QVector<BoundingBox> &boxes, QList<QList<int>> &groups);

namespace layoutmath {
// Pairs (i, j), i < j, for which collide(i, j) holds, grouped and merged
// into groups; returns the number of such pairs.
int collisionGroups(int count, const std::function<bool(int, int)> &collide, QList<QList<int>> &groups);

// A projector's body box placed by its frame, turned by its rotation, with margins.
template <class Projector>
BoundingBox placedBodyBox(const Projector &projector, float marginX, float marginY, float marginZ)
{
    BoundingBox box = projector.mBodyBounds;
    box.placement = projector.mFrameMatrix;
    box.rotationMatrix = projector.mRotationMatrix;
    box.marginX = marginX;
    box.marginY = marginY;
    box.marginZ = marginZ;
    return box;
}
} // namespace layoutmath

// Projector lists: templates so that the layout code uses them with the
// projector model's body bounds (mBodyBounds, mFrameMatrix, mRotationMatrix,
// mBodyMargins). A null entry collides with nothing.
template <class Projector>
int findCollisionGroups(const QList<Projector *> &projectors, float marginX, float marginY, float marginZ,
                        QList<QList<int>> &groups)
{
    QVector<BoundingBox> boxes;
    for (const Projector *p : projectors)
        boxes.append(p ? layoutmath::placedBodyBox(*p, marginX, marginY, marginZ) : BoundingBox());
    return layoutmath::collisionGroups(
        boxes.size(),
        [&](int i, int j) { return projectors.at(i) && projectors.at(j) && boxes.at(i).intersects(boxes.at(j)); },
        groups);
}

// True when the projector's body (with its own margins) leaves the room's box.
template <class Room, class Projector>
bool isPrjOutOfSpace(const Room *room, const Projector *projector)
{
    if (!room || !projector)
        return false;
    const auto &m = projector->mBodyMargins;
    return !room->bounds.contains(layoutmath::placedBodyBox(*projector, m[0], m[1], m[2]));
}
