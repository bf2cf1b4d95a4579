#pragma once
// Pure helpers that place projector images on screens: surface points of the
// screen shapes, ring and dome angles, row/column centres, range tests and
// collision grouping. All of them work in the screen's own frame.
#include <QList>
#include <QVector>
#include <QVector3D>

class BoundingBox;
class ProjectorModel;
class SpaceModel;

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
