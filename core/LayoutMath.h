#pragma once
// Pure helpers that place projector images on screens: surface points of the
// screen shapes, ring and dome angles, row/column centres, range tests and
// collision grouping. All of them work in the screen's own frame.
#include "GeometryRecords.h"

#include <QList>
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
float calcYawByNormal(const QVector3D &direction);
float calcRotYByNormal(const QVector3D &direction);

bool isRangeOverlapped(float min1, float max1, float min2, float max2);
bool isInRange(float min, float max, float value);
int updateMinMax(float value, float &min, float &max);
void appendMissing(QList<int> &list, const QList<int> &values);

QList<float> calcRowPosRatios(int count, float imageSize, float blendPercent, float offset);
QList<float> calcColPosRatios(int count, float imageSize, float blendPercent, float offset);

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
