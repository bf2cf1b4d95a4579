#include "LayoutMath.h"

#include "GeometryRecords.h"

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.141592653589793;
}

SurfacePoint calcFlatScreenPoint(float width, float height, float u, float v)
{
    return {QVector3D(width * u - width / 2, v * height, 0.0f), QVector3D(0, 0, 1)};
}

SurfacePoint calcCurvedScreenPoint(float width, float height, float radius, float u, float v)
{
    const float theta = (width * u - width / 2) / radius;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    return {QVector3D(radius * s, v * height, radius - radius * c), QVector3D(-s, 0, c)};
}

SurfacePoint calcHorseshoePoint(float radius, float height, float legLength, float length, float u,
                                float v)
{
    const float y = v * height;
    const float h = legLength / length;
    if (h < u && u < 1 - h) {
        const float o = float(((u - h) / (1 - 2 * h) - 0.5) * kPi);
        const float s = std::sin(o);
        const float c = std::cos(o);
        return {QVector3D(radius * s, y, radius - radius * c), QVector3D(-s, 0, c)};
    }
    if (u <= h)
        return {QVector3D(-radius, y, radius + legLength - length * u), QVector3D(1, 0, 0)};
    return {QVector3D(radius, y, radius + legLength - length * (1 - u)), QVector3D(-1, 0, 0)};
}

SurfacePoint calcRoundcavePoint(float width, float height, float depth, float u, float v)
{
    const float y = v * height;
    const float d = (2 * width + 2 * depth) * u;
    if (d <= width)
        return {QVector3D(d - width / 2, y, 0), QVector3D(0, 0, 1)};
    if (d <= width + depth)
        return {QVector3D(width / 2, y, d - width), QVector3D(-1, 0, 0)};
    if (d <= 2 * width + depth)
        return {QVector3D(width / 2 - (d - width - depth), y, depth), QVector3D(0, 0, -1)};
    return {QVector3D(-width / 2, y, depth - (d - 2 * width - depth)), QVector3D(1, 0, 0)};
}

QVector3D calcBisectorNormal(const QVector3D &a, const QVector3D &b)
{
    return (a.normalized() + b.normalized()).normalized();
}

float calcArcLenBetween(const QVector3D &p1, const QVector3D &p2, const QVector3D &center,
                        float radius)
{
    QVector3D a = p1 - center;
    QVector3D b = p2 - center;
    a.setY(0);
    b.setY(0);
    // rounding can push the dot product of unit vectors past 1
    const float dot = std::clamp(QVector3D::dotProduct(a.normalized(), b.normalized()), -1.0f, 1.0f);
    return std::acos(dot) * radius;
}

float calcRingAngle(float openingPercent, float centerAngleDeg, float ratio)
{
    const float span = float(2 * kPi - (openingPercent / 100.0) * 2 * kPi);
    return float(-span / 2.0 + centerAngleDeg * 0.017453292 + double(span) * ratio);
}

float calcDomePhi(float lowerPercent, float upperPercent, float ratio)
{
    const float phi0 = float((lowerPercent / 100.0) * kPi / 2);
    const float phi1 = float((1 - upperPercent / 100.0) * kPi / 2 + kPi / 2);
    return phi0 + (phi1 - phi0) * ratio;
}

float calcLatitudeArcLen(float phi, float theta1, float theta2, float radius)
{
    const float r = std::sin(phi) * radius;
    return std::fabs(theta1 - theta2) * r;
}

float calcArcLen(float theta1, float theta2, float radius)
{
    return std::fabs(theta1 - theta2) * radius;
}

float calcYawByNormal(const QVector3D &direction)
{
    const float x = direction.x();
    const float z = direction.z();
    if (x == 0.0f && z == 0.0f)
        return 90.0f;
    if (x == 0.0f && z < 0.0f)
        return 180.0f;
    return float(-std::atan2(double(x), double(z)) * 180.0 / kPi);
}

float calcRotYByNormal(const QVector3D &direction)
{
    return calcYawByNormal(direction);
}

bool isRangeOverlapped(float min1, float max1, float min2, float max2)
{
    return !(min2 > max1 || min1 > max2);
}

bool isInRange(float min, float max, float value)
{
    return !(min > value || value > max);
}

int updateMinMax(float value, float &min, float &max)
{
    if (min > value) {
        min = value;
        return 1;
    }
    if (value > max) {
        max = value;
        return 2;
    }
    return 0;
}

void appendMissing(QList<int> &list, const QList<int> &values)
{
    for (int v : values) {
        if (!list.contains(v))
            list.append(v);
    }
}

namespace {
// Centres of n images spaced by the image size minus the blend overlap,
// ascending.
QList<float> posRatiosAscending(int count, float imageSize, float blendPercent, float offset)
{
    QList<float> out;
    if (count <= 0)
        return out;
    const float overlap = imageSize * blendPercent / 100;
    const float center = 0.5f + offset;
    const int half = count / 2;
    QList<float> upper;
    float accumulated = 0.0f;
    for (int k = 0; k < half; ++k) {
        accumulated += overlap;
        // step t = s - o; distance of centre k is (k + 1) t when odd, (k + 0.5) t when even
        const float dist = (count % 2 == 1) ? (k + 1) * imageSize - accumulated
                                            : (k + 0.5f) * imageSize - accumulated + overlap / 2;
        upper.append(dist);
    }
    for (int k = half - 1; k >= 0; --k)
        out.append(center - upper.at(k));
    if (count % 2 == 1)
        out.append(center);
    for (int k = 0; k < half; ++k)
        out.append(center + upper.at(k));
    return out;
}
} // namespace

QList<float> calcRowPosRatios(int count, float imageSize, float blendPercent, float offset)
{
    QList<float> out = posRatiosAscending(count, imageSize, blendPercent, offset);
    std::reverse(out.begin(), out.end());
    return out;
}

QList<float> calcColPosRatios(int count, float imageSize, float blendPercent, float offset)
{
    return posRatiosAscending(count, imageSize, blendPercent, offset);
}

int layoutmath::collisionGroups(int count, const std::function<bool(int, int)> &collide,
                                QList<QList<int>> &groups)
{
    int collisions = 0;
    for (int i = 0; i + 1 < count; ++i) {
        QList<int> group{i};
        for (int j = i + 1; j < count; ++j) {
            if (collide(i, j)) {
                ++collisions;
                group.append(j);
            }
        }
        if (group.size() < 2)
            continue;
        bool merged = false;
        for (QList<int> &existing : groups) {
            const bool shares = std::any_of(group.cbegin(), group.cend(),
                                            [&existing](int idx) { return existing.contains(idx); });
            if (shares) {
                appendMissing(existing, group);
                merged = true;
            }
        }
        if (!merged)
            groups.append(group);
    }
    return collisions;
}

int findCollisionGroups(const QVector<BoundingBox> &boxes, QList<QList<int>> &groups)
{
    return layoutmath::collisionGroups(
        boxes.size(), [&boxes](int i, int j) { return boxes.at(i).intersects(boxes.at(j)); }, groups);
}
