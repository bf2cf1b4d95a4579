/*
 * Computes points, angles and spacings for laying out images on flat, curved, horseshoe,
 * box-shaped and dome screens, and groups colliding objects. The surface functions take ratios u
 * and v and return a position with the normal facing the viewer's side. The dome functions share
 * one convention, with azimuth 0 along -z and elevation rising towards +y, so their results can be
 * passed to one another. Except for the output arguments of a few helpers, nothing is kept between
 * calls.
 */
#include "LayoutMath.h"

#include "GeometryRecords.h"

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.141592653589793;
}

// u runs from left to right around x = 0 and v upwards from y = 0; with width 8, u = 0.25 gives x
// = -2.
SurfacePoint calcFlatScreenPoint(float width, float height, float u, float v)
{
    return {QVector3D(width * u - width / 2, v * height, 0.0f), QVector3D(0, 0, 1)};
}

SurfacePoint calcCurvedScreenPoint(float width, float height, float radius, float u, float v)
{
    // width is measured along the arc, not across the chord. With width 6 and radius 3, u = 1
    // gives 1 radian, so x is about 2.52 and z about 1.38. The normal points at the cylinder axis,
    // which stands at z = radius.
    const float theta = (width * u - width / 2) / radius;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    return {QVector3D(radius * s, v * height, radius - radius * c), QVector3D(-s, 0, c)};
}

SurfacePoint calcHorseshoePoint(float radius, float height, float legLength, float length, float u,
                                float v)
{
    const float y = v * height;
    // Share of the total length taken by one leg. Legs of 2 in a length of 10 give 0.2, leaving u
    // from 0.2 to 0.8 for the half circle.
    const float h = legLength / length;
    if (h < u && u < 1 - h) {
        // Maps the middle part to -90..90 degrees. Its ends lie at x = -radius and x = radius with
        // z = radius, where the legs begin.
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
    // Distance walked along the four walls: z = 0 from left to right, the right wall, z = depth
    // from right to left, and the left wall back to the start. With width 4 and depth 3, u = 0.5
    // gives 7, the far end of the right wall. A corner takes the normal of the wall just finished.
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
    // Normalising first gives both directions equal weight whatever their lengths. Exactly
    // opposite inputs cancel out and give a zero vector.
    return (a.normalized() + b.normalized()).normalized();
}

float calcArcLenBetween(const QVector3D &p1, const QVector3D &p2, const QVector3D &center,
                        float radius)
{
    QVector3D a = p1 - center;
    QVector3D b = p2 - center;
    // Height is dropped, so the arc is measured in the horizontal plane. acos yields the shorter
    // way round, at most half a circle.
    a.setY(0);
    b.setY(0);
    // rounding can push the dot product of unit vectors past 1
    const float dot = std::clamp(QVector3D::dotProduct(a.normalized(), b.normalized()), -1.0f, 1.0f);
    return std::acos(dot) * radius;
}

float calcRingAngle(float openingPercent, float centerAngleDeg, float ratio)
{
    // The opening is cut out of the full circle and the rest is centred on centerAngleDeg. A 25
    // percent opening around 0 leaves 270 degrees, running from -135 at ratio 0 to 135 at ratio 1.
    const float span = float(2 * kPi - (openingPercent / 100.0) * 2 * kPi);
    return float(-span / 2.0 + centerAngleDeg * 0.017453292 + double(span) * ratio);
}

// phi is the angle from one pole. Each percentage trims its own half of the 0..180 degree range:
// lower 50 and upper 0 leave 45..180, so ratio 0.5 gives 112.5 degrees.
float calcDomePhi(float lowerPercent, float upperPercent, float ratio)
{
    const float phi0 = float((lowerPercent / 100.0) * kPi / 2);
    const float phi1 = float((1 - upperPercent / 100.0) * kPi / 2 + kPi / 2);
    return phi0 + (phi1 - phi0) * ratio;
}

float calcLatitudeArcLen(float phi, float theta1, float theta2, float radius)
{
    // The circle of latitude shrinks towards the poles; at phi = 30 degrees and radius 4 its
    // radius is 2.
    const float r = std::sin(phi) * radius;
    return std::fabs(theta1 - theta2) * r;
}

float calcArcLen(float theta1, float theta2, float radius)
{
    return std::fabs(theta1 - theta2) * radius;
}

double yawOfNormal(const QVector3D &n)
{
    // Without this case a normal along -z would come out as -pi because of the leading minus
    // below.
    if (n.x() == 0.0f && n.z() < 0.0f)
        return kPi;
    return -std::atan2(double(n.x()), double(n.z()));
}

float calcYawByNormal(const QVector3D &direction)
{
    // A vertical direction has no yaw of its own, so a fixed 90 is returned. Otherwise (1, 0, 1)
    // gives -45 degrees.
    if (direction.x() == 0.0f && direction.z() == 0.0f)
        return 90.0f;
    return float(yawOfNormal(direction) * 180.0 / kPi);
}

QVector3D calcDomeDirection(float elevation, float azimuth)
{
    const float c = std::cos(elevation);
    return QVector3D(c * std::sin(azimuth), std::sin(elevation), -c * std::cos(azimuth));
}

// Inverse of calcDomeDirection; the direction need not have unit length, and either output may be
// null. Straight up or down, where the azimuth is undefined, it is set to 0.
void calcDomeAngles(const QVector3D &direction, float *elevation, float *azimuth)
{
    const float x = direction.x(), y = direction.y(), z = direction.z();
    if (elevation)
        *elevation = std::atan2(y, std::hypot(x, z));
    if (azimuth)
        *azimuth = (x == 0.0f && z == 0.0f) ? 0.0f : std::atan2(x, -z);
}

QQuaternion calcDomeRotation(float tiltDeg, float panDeg)
{
    // The mesh turns its points in a frame whose z is mirrored against this
    // one; mirrored back, the axis keeps x and y and negates z: (w, -x, -y, z).
    const QQuaternion q = QQuaternion::fromEulerAngles(tiltDeg, -panDeg, 0.0f);
    // A pan of 90 without tilt therefore turns -z to -x, and a tilt of 90 without pan tips +y to
    // -z.
    return QQuaternion(q.scalar(), -q.x(), -q.y(), q.z());
}

float calcDomeAzimuthSpan(float ringOpeningPercent)
{
    // The finite check comes first because clamp would let a NaN through; any non-finite opening
    // is treated as a closed ring.
    const float ring = std::isfinite(ringOpeningPercent) ? std::clamp(ringOpeningPercent, 0.0f, 100.0f) : 0.0f;
    return float(2 * kPi - ring / 100.0 * 2 * kPi);
}

float calcDomeAzimuth(float ringOpeningPercent, float widthRatio)
{
    // The azimuth falls as the ratio grows: with a 25 percent opening, ratio 0 lies at 135
    // degrees, 0.5 at 0 and 1 at -135.
    return (0.5f - widthRatio) * calcDomeAzimuthSpan(ringOpeningPercent);
}

bool isDomeAzimuthCovered(float ringOpeningPercent, float azimuth)
{
    const float half = calcDomeAzimuthSpan(ringOpeningPercent) / 2.0f;
    // Wrapping to -pi..pi makes 350 degrees count as -10. The small tolerance below keeps the
    // ring's own edges covered despite rounding.
    const float a = float(std::remainder(double(azimuth), 2 * kPi));
    return std::fabs(a) <= half + 1e-5f;
}

float calcDomeBaseElevation(float openRatePercent)
{
    // Up to 100 percent the base lies on the horizon; 150 percent raises it to 45 degrees.
    const double rim = (double(openRatePercent) / 100.0 - 1.0) * kPi / 2;
    return std::isfinite(rim) ? float(std::clamp(rim, 0.0, kPi / 2)) : 0.0f;
}

QVector3D calcDomeStandPoint(const QVector3D &target, const QVector3D &normal, float distance, float lowest)
{
    const QVector3D n = normal.normalized();
    const QVector3D ahead = target + distance * n;
    // The point straight along the normal is kept unless it falls below the lowest height.
    if (!(ahead.y() < lowest))
        return ahead;
    QVector3D side(n.x(), 0.0f, n.z());
    const float rise = lowest - target.y();
    // Keeps the distance to the target while standing at the lowest height: a target at 5, a
    // lowest height of 1 and a distance of 5 leave 3 across. If the height difference alone
    // exceeds the distance, the root is held at 0 and the point ends up farther away.
    const float across = std::sqrt(std::max(0.0f, distance * distance - rise * rise));
    // A vertical normal gives no sideways direction, so the point goes directly under or over the
    // target.
    if (side.lengthSquared() < 1e-12f)
        return QVector3D(target.x(), lowest, target.z());
    side.normalize();
    return QVector3D(target.x() + across * side.x(), lowest, target.z() + across * side.z());
}

QList<float> calcDomeLayerWidthRatios(int count, int layer, int layers, bool closedRing)
{
    QList<float> out;
    if (count <= 0)
        return out;
    const float step = 1.0f / float(count);
    // On a closed ring each layer is shifted by a fraction of a step. Four images on layer 1 of 2
    // have step 0.25 and shift 0.125, giving 0, 0.75, 0.5, 0.25, where the first entry has wrapped
    // from 1. An open ring is not shifted, since wrapping would jump across the opening.
    const float stagger = closedRing && layers > 0 ? float(layer) * step / float(layers) : 0.0f;
    for (int k = count - 1; k >= 0; --k) {
        float w = (float(k) + 0.5f) * step + stagger;
        if (w >= 1.0f)
            w -= 1.0f;
        out.append(w);
    }
    return out;
}

// Casts two rays from the lens, turned by below and above in radians from the line to the target,
// and returns where they meet the ellipse. The results are ellipse parameters, not geometric
// angles, so they fit t1 and t2 of calcEllipseArcLen. a and b must not be 0, and lens and target
// must differ.
QPair<float, float> calcDomeMeridianSpan(const QVector2D &lens, const QVector2D &target, float a, float b,
                                         float above, float below)
{
    // On the unit circle the ellipse becomes after scaling its axes.
    const QVector2D scale(1.0f / a, 1.0f / b);
    const QVector2D p = lens * scale;
    const QVector2D toTarget = (target - lens).normalized();
    auto elevationAlong = [&](float turn) {
        const float c = std::cos(turn), s = std::sin(turn);
        const QVector2D d = QVector2D(c * toTarget.x() - s * toTarget.y(), s * toTarget.x() + c * toTarget.y()) * scale;
        // |p + t d| = 1, the root ahead of the lens
        const float qa = QVector2D::dotProduct(d, d);
        const float qb = 2.0f * QVector2D::dotProduct(p, d);
        const float qc = QVector2D::dotProduct(p, p) - 1.0f;
        const float disc = qb * qb - 4.0f * qa * qc;
        // For a lens inside the ellipse one root is negative, and the plus sign picks the positive
        // one. A ray that misses from outside has its negative discriminant raised to 0 and yields
        // its closest approach on the unit circle's scale.
        const float t = (-qb + std::sqrt(std::max(0.0f, disc))) / (2.0f * qa);
        const QVector2D hit = p + t * d;
        return std::atan2(hit.y(), hit.x());
    };
    return qMakePair(elevationAlong(-below), elevationAlong(above));
}

float calcEllipseArcLen(float a, float b, float t1, float t2)
{
    if (a == b)
        return std::fabs(t2 - t1) * std::fabs(a);
    // Simpson's rule; the integrand is smooth, 64 panels are plenty.
    constexpr int n = 64;
    // May be negative when t2 is below t1; the absolute value at the end makes the order
    // irrelevant.
    const double h = (double(t2) - double(t1)) / n;
    auto speed = [&](double t) { return std::hypot(double(a) * std::sin(t), double(b) * std::cos(t)); };
    double sum = speed(t1) + speed(t2);
    // Simpson weights 4 and 2 alternate between the end points, which requires n to be even.
    for (int i = 1; i < n; ++i)
        sum += (i % 2 ? 4.0 : 2.0) * speed(t1 + i * h);
    return float(std::fabs(sum * h / 3.0));
}

bool isRangeOverlapped(float min1, float max1, float min2, float max2)
{
    // Ranges that only touch count as overlapping.
    return !(min2 > max1 || min1 > max2);
}

bool isInRange(float min, float max, float value)
{
    return !(min > value || value > max);
}

// Returns 1 for a new minimum, 2 for a new maximum and 0 otherwise. Only one end changes per call,
// so both must start from a real value and not from inverted extremes.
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
        // Three images of 0.4 with 10 percent blend are 0.36 apart, giving centres 0.14, 0.5 and
        // 0.86; two images give 0.32 and 0.68.
        accumulated += overlap;
        // step t = s - o; distance of centre k is (k + 1) t when odd, (k + 0.5) t when even
        const float dist = (count % 2 == 1) ? (k + 1) * imageSize - accumulated
                                            : (k + 0.5f) * imageSize - accumulated + overlap / 2;
        upper.append(dist);
    }
    // The distances grow outwards, so they are read backwards here to keep the result ascending.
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

float rowSpacingImage(int rows, float imageSize, float blendPercent)
{
    const float kept = 1.0f - blendPercent / 100.0f;
    // Height of the whole stack in image heights, overlaps counted once.
    const float span = float(rows) - float(rows - 1) * (blendPercent / 100.0f);
    // The size changes only when the outer centres would lie more than the full height apart.
    // Three rows of 0.6 with 10 percent blend spread over 1.08 and get 1 / 2.8, about 0.357, which
    // makes the stack fill the height exactly.
    if (rows < 2 || !(span > 0.0f) || !(float(rows - 1) * imageSize * kept > 1.0f))
        return imageSize;
    return 1.0f / span;
}

QList<float> calcColPosRatios(int count, float imageSize, float blendPercent, float offset)
{
    return posRatiosAscending(count, imageSize, blendPercent, offset);
}

QList<int> rowColumnsForCount(int count, int rows, int cols)
{
    QList<int> out;
    rows = std::max(1, rows);
    // Gaps are spread only when the shortfall is less than one image per row. Seven images in 3
    // rows of 3 become 3, 2, 2; five images leave the rows at 3, 3, 3.
    const bool gaps = count >= rows && count < rows * cols && count > rows * (cols - 1);
    for (int r = 0; r < rows; ++r)
        out.append(gaps && r >= count - rows * (cols - 1) ? cols - 1 : cols);
    return out;
}

// collide is asked once per pair with i < j, so it has to be symmetric. The result counts pairs,
// not groups: collisions 0-1 and 1-2 return 2 and give the single group 0, 1, 2. groups is not
// cleared, so earlier contents take part in the merging.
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
        // The search continues after a match, so each group that shares an index takes in the new
        // ones.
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

// The indices in groups are positions in boxes.
int findCollisionGroups(const QVector<BoundingBox> &boxes, QList<QList<int>> &groups)
{
    return layoutmath::collisionGroups(
        boxes.size(), [&boxes](int i, int j) { return boxes.at(i).intersects(boxes.at(j)); }, groups);
}
