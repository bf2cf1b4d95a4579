/*
 * Compares the layout mathematics for screens, domes and projector grids with values worked out by
 * hand, then tests the collision and room checks built on bounding boxes. Surface functions take
 * ratios from 0 to 1 and return a point with its normal. Units differ between functions: ring
 * openings are percentages, tilt and pan are degrees, and dome angles come out in radians. The
 * projector and room checks are templates, so small structs with the same member names serve as
 * their input.
 */
#include "testregistry.h"

#include "GeometryRecords.h"
#include "LayoutMath.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {
// The comparison is false for NaN, so a result that is not a number fails the check instead of
// slipping through.
bool layoutNear(const QVector3D &a, const QVector3D &b, float eps = 1e-5f)
{
    return (a - b).length() < eps;
}

// A cube of side 1, so two of them overlap when their x values differ by less than 1. The
// collision tests below rely on that.
BoundingBox unitBoxAt(float x)
{
    BoundingBox box;
    box.extend(-0.5f, -0.5f, -0.5f);
    box.extend(0.5f, 0.5f, 0.5f);
    box.placement.translate(x, 0, 0);
    return box;
}

const float kPi = 3.14159265f;

// The members of a projector and a room that the collision helpers read.
struct FakeProjector {
    // The helpers find these members by name when the template is compiled, so renaming one here
    // breaks the build.
    BoundingBox mBodyBounds;
    QMatrix4x4 mFrameMatrix;
    QMatrix4x4 mRotationMatrix;
    QVector3D mBodyMargins{0.05f, 0.05f, 0.05f};

    FakeProjector(const QVector3D &position, float yaw)
    {
        // a body 0.6 wide, 0.2 high, 0.4 deep, lens at the front face
        mBodyBounds.extend(-0.3f, -0.1f, 0);
        // The depth runs from 0 to 0.4, so the position marks the lens at the front and the body
        // lies behind it towards +z. The wall tests have to count the full depth on that side.
        mBodyBounds.extend(0.3f, 0.1f, 0.4f);
        // Translating before rotating makes the body turn about its lens and then move into place.
        // In the other order the yaw would swing the position around the room's origin.
        mFrameMatrix.translate(position);
        mFrameMatrix.rotate(yaw, 0, 1, 0);
        // The turn is kept without the position, because sizes along the room's axes must not pick
        // up a translation.
        mRotationMatrix.rotate(yaw, 0, 1, 0);
    }
};

struct FakeRoom {
    BoundingBox bounds;
};
} // namespace

class TestLayoutMath : public QObject
{
    Q_OBJECT
private slots:
    void flatAndCurvedPoints()
    {
        // The screen is centred on x = 0 and stands on y = 0: the middle of a 4 x 2 screen is (0,
        // 1, 0), and u = 0 with v = 1 is the upper left corner (-2, 2, 0).
        SurfacePoint p = calcFlatScreenPoint(4, 2, 0.5f, 0.5f);
        QCOMPARE(p.point, QVector3D(0, 1, 0));
        QCOMPARE(p.normal, QVector3D(0, 0, 1));
        QCOMPARE(calcFlatScreenPoint(4, 2, 0, 1).point, QVector3D(-2, 2, 0));

        // The middle of the arc touches the origin, and the height is 0.4 * 2.5 = 1.
        p = calcCurvedScreenPoint(8, 2.5f, 6, 0.5f, 0.4f);
        QVERIFY(layoutNear(p.point, QVector3D(0, 1, 0)));
        QVERIFY(layoutNear(p.normal, QVector3D(0, 0, 1)));

        // off centre the point stays on the arc and the normal aims at its axis
        p = calcCurvedScreenPoint(8, 2.5f, 6, 0.1f, 0);
        // With a radius of 6 the arc's axis stands at z = 6, on the side the screen faces. The
        // ratio v is 0 here, so point and axis have the same height and the distance is purely
        // horizontal.
        const QVector3D axis(0, 0, 6);
        QVERIFY(qAbs((p.point - axis).length() - 6) < 1e-4f);
        QVERIFY(layoutNear(p.normal, (axis - p.point).normalized()));
        QVERIFY(p.point.x() < 0);
    }

    void horseshoePoints_data()
    {
        QTest::addColumn<float>("u");
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<QVector3D>("normal");
        // R = 2, L = 1: legs reach to z = 3; P = 2 + 2 pi
        QTest::newRow("left end") << 0.0f << QVector3D(-2, 1.5f, 3) << QVector3D(1, 0, 0);
        // Half of the length lies halfway round the arc, at its deepest point z = 0, while both
        // legs end at z = 3.
        QTest::newRow("middle") << 0.5f << QVector3D(0, 1.5f, 0) << QVector3D(0, 0, 1);
        QTest::newRow("right end") << 1.0f << QVector3D(2, 1.5f, 3) << QVector3D(-1, 0, 0);
    }
    void horseshoePoints()
    {
        QFETCH(float, u);
        QFETCH(QVector3D, point);
        QFETCH(QVector3D, normal);
        // Two legs of length 1 and a half circle of radius 2, which is pi * 2 long.
        const float length = 2 + kPi * 2;
        const SurfacePoint p = calcHorseshoePoint(2, 3, 1, length, u, 0.5f);
        QVERIFY2(layoutNear(p.point, point, 1e-4f), qPrintable(QString("%1 %2 %3").arg(p.point.x()).arg(p.point.y()).arg(p.point.z())));
        QVERIFY(layoutNear(p.normal, normal));
    }

    void horseshoeLegMeetsArc()
    {
        const float length = 2 + kPi * 2;
        // The ratio at which the left leg ends: 1 of about 8.283, or 0.1207. One step further the
        // other branch of the calculation takes over.
        const float h = 1 / length;
        const SurfacePoint leg = calcHorseshoePoint(2, 3, 1, length, h, 0);
        const SurfacePoint arc = calcHorseshoePoint(2, 3, 1, length, h + 1e-6f, 0);
        QVERIFY(layoutNear(leg.point, QVector3D(-2, 0, 2), 1e-4f));
        // Points and normals must run on without a jump, or the surface would show a crack or a
        // crease at the seam.
        QVERIFY(layoutNear(arc.point, leg.point, 1e-3f));
        QVERIFY(layoutNear(arc.normal, leg.normal, 1e-3f));
    }

    void roundcavePoints_data()
    {
        QTest::addColumn<float>("u");
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<QVector3D>("normal");
        // The walls are measured clockwise from the front left corner, on a perimeter of 2 * (4 +
        // 3) = 14. A ratio of 0.25 is 3.5 along the front wall, so x = -2 + 3.5 = 1.5.
        QTest::newRow("front wall") << 0.25f << QVector3D(1.5f, 1, 0) << QVector3D(0, 0, 1);
        // 0.4 * 14 = 5.6, which is 1.6 past the front wall's 4, so z = 1.6 on the right wall.
        QTest::newRow("right wall") << 0.4f << QVector3D(2, 1, 1.6f) << QVector3D(-1, 0, 0);
        // 7 is exactly the end of the right wall. The corner still belongs to that wall and takes
        // its normal, not the one of the back wall.
        QTest::newRow("corner") << 0.5f << QVector3D(2, 1, 3) << QVector3D(-1, 0, 0);
        // 8.4 - 7 = 1.4 along the back wall, which runs back towards -x: 2 - 1.4 = 0.6.
        QTest::newRow("back wall") << 0.6f << QVector3D(0.6f, 1, 3) << QVector3D(0, 0, -1);
        // 12.6 - 11 = 1.6 along the left wall, coming forward from z = 3 to 1.4.
        QTest::newRow("left wall") << 0.9f << QVector3D(-2, 1, 1.4f) << QVector3D(1, 0, 0);
    }
    void roundcavePoints()
    {
        QFETCH(float, u);
        QFETCH(QVector3D, point);
        QFETCH(QVector3D, normal);
        const SurfacePoint p = calcRoundcavePoint(4, 2, 3, u, 0.5f);
        QVERIFY(layoutNear(p.point, point, 1e-5f));
        QCOMPARE(p.normal, normal);
    }

    void yawByNormal_data()
    {
        QTest::addColumn<QVector3D>("direction");
        QTest::addColumn<float>("yaw");
        QTest::newRow("+z") << QVector3D(0, 0, 1) << 0.0f;
        // The yaw is in degrees and grows from +z towards -x, hence the minus sign for +x.
        QTest::newRow("+x") << QVector3D(1, 0, 0) << -90.0f;
        QTest::newRow("-x") << QVector3D(-1, 0, 0) << 90.0f;
        QTest::newRow("-z") << QVector3D(0, 0, -1) << 180.0f;
        // The height is ignored: only x = 1 and z = -1 count, which lie 135 degrees from +z.
        QTest::newRow("+x-z") << QVector3D(1, 5, -1) << -135.0f;
        // A vertical direction has no horizontal part to measure, and the function settles on 90.
        QTest::newRow("straight up") << QVector3D(0, 1, 0) << 90.0f;
    }
    void yawByNormal()
    {
        QFETCH(QVector3D, direction);
        QFETCH(float, yaw);
        QCOMPARE(calcYawByNormal(direction), yaw);
    }

    void ringAndDomeAngles()
    {
        // The ratio spreads over the part of the ring that is left: a closed ring runs from -pi to
        // pi about its centre direction.
        QVERIFY(qAbs(calcRingAngle(0, 0, 0) + kPi) < 1e-5f);
        QVERIFY(qAbs(calcRingAngle(0, 0, 1) - kPi) < 1e-5f);
        // half a ring centred on 90 degrees: its middle lies at 90 degrees
        QVERIFY(qAbs(calcRingAngle(50, 90, 0.5f) - kPi / 2) < 1e-5f);
        // At 50 percent open the span is pi, so ratio 0 lies half of that, pi / 2, before the
        // centre.
        QVERIFY(qAbs(calcRingAngle(50, 0, 0) + kPi / 2) < 1e-5f);

        QCOMPARE(calcDomePhi(0, 0, 0), 0.0f);
        QVERIFY(qAbs(calcDomePhi(0, 0, 1) - kPi) < 1e-5f);
        // The full range is 0 to pi. With both values at 50 it loses pi / 4 at either end and runs
        // from pi / 4 to 3 pi / 4.
        QVERIFY(qAbs(calcDomePhi(50, 50, 0) - kPi / 4) < 1e-5f);
        QVERIFY(qAbs(calcDomePhi(50, 50, 1) - 3 * kPi / 4) < 1e-5f);
    }

    void domeDirectionsAndAngles_data()
    {
        QTest::addColumn<float>("elevation");
        QTest::addColumn<float>("azimuth");
        QTest::addColumn<QVector3D>("direction");
        // Azimuth 0 looks along -z and grows towards +x, while elevation counts up from the
        // horizontal. calcDomeAngles() must use the same convention to reverse it.
        QTest::newRow("front") << 0.0f << 0.0f << QVector3D(0, 0, -1);
        QTest::newRow("+x side") << 0.0f << kPi / 2 << QVector3D(1, 0, 0);
        QTest::newRow("-x side up 45") << kPi / 4 << -kPi / 2 << QVector3D(-1, 1, 0).normalized();
        QTest::newRow("back, below") << -kPi / 6 << kPi << QVector3D(0, -0.5f, std::sqrt(0.75f));
    }
    void domeDirectionsAndAngles()
    {
        QFETCH(float, elevation);
        QFETCH(float, azimuth);
        QFETCH(QVector3D, direction);
        QVERIFY(layoutNear(calcDomeDirection(elevation, azimuth), direction));
        float el = 0, az = 0;
        // The direction is made three times as long, because the angles must not depend on its
        // length.
        calcDomeAngles(3.0f * direction, &el, &az);
        QVERIFY(qAbs(el - elevation) < 1e-5f);
        // remainder() folds the difference into -pi to pi, so that pi and -pi count as the same
        // azimuth. The row that looks back needs this.
        QVERIFY(qAbs(std::remainder(az - azimuth, 2 * kPi)) < 1e-5f);
        // straight up: no azimuth to speak of, and no NaN
        calcDomeAngles(QVector3D(0, 2, 0), &el, &az);
        QCOMPARE(az, 0.0f);
        QVERIFY(qAbs(el - kPi / 2) < 1e-6f);
    }

    void domeRotation_data()
    {
        QTest::addColumn<float>("tilt");
        QTest::addColumn<float>("pan");
        QTest::addColumn<QVector3D>("axis");
        QTest::addColumn<QVector3D>("front");
        // Sine and cosine of 30 degrees, the tilt used in the rows below.
        const float s = 0.5f, c = std::sqrt(0.75f);
        QTest::newRow("level") << 0.0f << 0.0f << QVector3D(0, 1, 0) << QVector3D(0, 0, -1);
        // the tilt leans the axis toward the front and lowers the front
        QTest::newRow("tilt 30") << 30.0f << 0.0f << QVector3D(0, c, -s) << QVector3D(0, -s, -c);
        // the pan turns the front toward -x
        QTest::newRow("pan 90") << 0.0f << 90.0f << QVector3D(0, 1, 0) << QVector3D(-1, 0, 0);
        // Tilt comes first and pan second: the leaning axis (0, c, -s) is then carried round to
        // (-s, c, 0). In the other order the front, already at -x, would lie on the tilt's own
        // axis and would not be lowered.
        QTest::newRow("tilt 30 pan 90") << 30.0f << 90.0f << QVector3D(-s, c, 0) << QVector3D(-c, -s, 0);
    }
    void domeRotation()
    {
        QFETCH(float, tilt);
        QFETCH(float, pan);
        QFETCH(QVector3D, axis);
        QFETCH(QVector3D, front);
        const QQuaternion q = calcDomeRotation(tilt, pan);
        QVERIFY(layoutNear(q.rotatedVector(QVector3D(0, 1, 0)), axis));
        QVERIFY(layoutNear(q.rotatedVector(QVector3D(0, 0, -1)), front));
        // The product of the two turns must remain a unit quaternion, otherwise it would also
        // scale what it rotates.
        QVERIFY(qAbs(q.length() - 1.0f) < 1e-6f);
    }

    void domeRingSpans_data()
    {
        QTest::addColumn<float>("ring");
        QTest::addColumn<float>("span");
        QTest::newRow("closed") << 0.0f << 2 * kPi;
        // An opening of 25 percent leaves 75 percent of the full circle, 1.5 pi.
        QTest::newRow("quarter open") << 25.0f << 1.5f * kPi;
        QTest::newRow("half open") << 50.0f << kPi;
        // values from a file beyond the panel's range
        QTest::newRow("negative") << -10.0f << 2 * kPi;
        // NaN and negative openings are treated as a closed ring, so a bad value cannot give an
        // empty or an oversized span.
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 2 * kPi;
    }
    void domeRingSpans()
    {
        QFETCH(float, ring);
        QFETCH(float, span);
        QVERIFY(qAbs(calcDomeAzimuthSpan(ring) - span) < 1e-5f);
        // 0.5 straight ahead, the ends of the ratios on the cut edges
        QCOMPARE(calcDomeAzimuth(ring, 0.5f), 0.0f);
        // The ratio runs against the azimuth: 0 is the edge at +span / 2 and 1 the edge at -span /
        // 2.
        QVERIFY(qAbs(calcDomeAzimuth(ring, 0.0f) - span / 2) < 1e-5f);
        QVERIFY(qAbs(calcDomeAzimuth(ring, 1.0f) + span / 2) < 1e-5f);
        QVERIFY(calcDomeAzimuth(ring, 0.25f) > 0.0f);
        QVERIFY(isDomeAzimuthCovered(ring, 0.0f));
        QVERIFY(isDomeAzimuthCovered(ring, span / 2));
        // The same cut edge given a full turn later. The check has to wrap the azimuth before
        // comparing it.
        QVERIFY(isDomeAzimuthCovered(ring, -span / 2 + 2 * kPi));
        // the back lies in the gap unless the ring is closed
        QCOMPARE(isDomeAzimuthCovered(ring, kPi), span > 2 * kPi - 1e-4f);
        // Just 0.01 past the edge is already in the gap, unless the ring is closed and there is no
        // gap. The small allowance keeps rounding of 2 pi from deciding which case applies.
        QCOMPARE(isDomeAzimuthCovered(ring, span / 2 + 0.01f), span > 2 * kPi - 1e-4f);
    }

    void domeBaseElevation_data()
    {
        QTest::addColumn<float>("openRate");
        QTest::addColumn<float>("base");
        QTest::newRow("rim below the equator") << 70.0f << 0.0f;
        // Up to an open rate of 100 the base stays at the equator; a negative elevation is not
        // returned.
        QTest::newRow("hemisphere") << 100.0f << 0.0f;
        // a cap of 60 % (open rate 140): its rim 36 degrees above the equator
        QTest::newRow("cap 60") << 140.0f << 0.2f * kPi;
        // Above 100 the base rises in proportion to the excess: 140 gives 0.4 * pi / 2 = 0.2 pi,
        // and 200 reaches the zenith, where no dome is left.
        QTest::newRow("flat") << 200.0f << kPi / 2;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0.0f;
    }
    void domeBaseElevation()
    {
        QFETCH(float, openRate);
        QFETCH(float, base);
        QVERIFY(qAbs(calcDomeBaseElevation(openRate) - base) < 1e-5f);
    }

    void domeLayerWidthRatios_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("layer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QList<float>>("ratios");
        // These are the centres of equal shares, in falling order: the first of four is 1 - 0.5 /
        // 4 = 0.875.
        QTest::newRow("four") << 4 << 0 << true << QList<float>{0.875f, 0.625f, 0.375f, 0.125f};
        QTest::newRow("three") << 3 << 0 << true << QList<float>{5.0f / 6, 0.5f, 1.0f / 6};
        // the second of two layers turns by half a share; 1.0 wraps to 0
        QTest::newRow("four, turned") << 4 << 1 << true << QList<float>{0.0f, 0.75f, 0.5f, 0.25f};
        // an open ring keeps its shares between the cut edges
        QTest::newRow("four, open ring") << 4 << 1 << false << QList<float>{0.875f, 0.625f, 0.375f, 0.125f};
        // A single place stays in the middle of an open ring, even in the second layer.
        QTest::newRow("one, open ring") << 1 << 1 << false << QList<float>{0.5f};
        QTest::newRow("none") << 0 << 0 << true << QList<float>{};
    }
    void domeLayerWidthRatios()
    {
        QFETCH(int, count);
        QFETCH(int, layer);
        QFETCH(bool, closed);
        QFETCH(QList<float>, ratios);
        // The layout has two layers in all the rows, so the second one turns by half a share,
        // 0.125 with four places.
        const QList<float> got = calcDomeLayerWidthRatios(count, layer, 2, closed);
        QCOMPARE(got.size(), ratios.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(qAbs(got.at(i) - ratios.at(i)) < 1e-5f, qPrintable(QString::number(double(got.at(i)))));
    }

    void domeMeridianSpans()
    {
        // from the centre of a circle: the rays' own angles
        QPair<float, float> span = calcDomeMeridianSpan(QVector2D(0, 0), QVector2D(3, 0), 3, 3, 0.2f, 0.1f);
        // The first value is the lower end and the second the upper one, so the angle below the
        // axis comes back negative.
        QVERIFY(qAbs(span.first + 0.1f) < 1e-5f && qAbs(span.second - 0.2f) < 1e-5f);
        // from behind the centre an image grows: c / R more
        span = calcDomeMeridianSpan(QVector2D(-1.5f, 0), QVector2D(3, 0), 3, 3, 0.01f, 0.01f);
        // The distance to the wall is 1.5 + 3 = 4.5, where 0.01 radians cover 0.045. Seen from the
        // centre at radius 3 that is 0.015. The wider tolerance allows for the small-angle
        // estimate.
        QVERIFY(qAbs(span.second - 0.015f) < 2e-4f && qAbs(span.first + 0.015f) < 2e-4f);
        // on an ellipse the elevation is the parametric one: the ray (2, 1)
        // from the centre of 2 x 1 meets it at (sqrt 2, sqrt 0.5), 45 degrees
        span = calcDomeMeridianSpan(QVector2D(0, 0), QVector2D(2, 0), 2, 1, std::atan(0.5f), 0.0f);
        // sqrt 2 / 2 and sqrt 0.5 / 1 are the cosine and sine of 45 degrees. The true angle of the
        // ray is about 26.6 degrees, so the two must not be mixed up.
        QVERIFY(qAbs(span.second - kPi / 4) < 1e-5f && qAbs(span.first) < 1e-6f);
        // past the zenith the elevation runs on
        span = calcDomeMeridianSpan(QVector2D(0, -1), QVector2D(0, 3), 3, 3, 0.3f, 0.3f);
        // The view goes straight up, so one edge ends beyond the zenith. If the elevation folded
        // back there, both ends would fall below pi / 2 and the covered span would shrink.
        QVERIFY(span.second > kPi / 2 && span.first < kPi / 2);
    }

    void ellipseArcs()
    {
        QVERIFY(qAbs(calcEllipseArcLen(3, 3, 0, kPi / 2) - 1.5f * kPi) < 1e-5f);
        // The limits are in falling order and the length must still be positive: 0.3 pi * 3 = 0.9
        // pi.
        QVERIFY(qAbs(calcEllipseArcLen(3, 3, kPi / 2, 0.2f * kPi) - 0.9f * kPi) < 1e-5f);
        // a quarter of the ellipse 3 x 2 (perimeter 15.8654)
        QVERIFY(qAbs(calcEllipseArcLen(3, 2, 0, kPi / 2) - 3.96636f) < 1e-4f);
        // A quarter from axis to axis is equally long with the two half axes swapped.
        QVERIFY(qAbs(calcEllipseArcLen(2, 3, 0, kPi / 2) - 3.96636f) < 1e-4f);
        // near the end of the long axis the arc is steeper
        QVERIFY(calcEllipseArcLen(3, 2, 0, 0.1f) < calcEllipseArcLen(3, 2, kPi / 2 - 0.1f, kPi / 2));
    }

    void arcLengths()
    {
        const QVector3D c(1, 5, 1);
        // Height is ignored: seen from above the points are 90 degrees apart, which on radius 2
        // gives pi.
        QVERIFY(qAbs(calcArcLenBetween(c + QVector3D(2, 0, 0), c + QVector3D(0, 3, 2), c, 2) - kPi) < 1e-5f);
        // The second point is only 1 from the centre, but the length uses the radius passed in, so
        // half a turn gives 2 pi.
        QVERIFY(qAbs(calcArcLenBetween(c + QVector3D(2, 0, 0), c + QVector3D(-1, 0, 0), c, 2) - 2 * kPi) < 1e-5f);
        // one direction twice: the unit dot product rounds to just above 1
        // here, which must still give a length near 0, not NaN
        const QVector3D d(2.88382578f, 0, -0.318352073f);
        const float same = calcArcLenBetween(c + d, c + d * 6.0f, c, 5);
        QVERIFY(std::isfinite(same));
        QVERIFY(same < 0.01f);

        QVERIFY(qAbs(calcLatitudeArcLen(kPi / 2, 0.5f, 1.5f, 3) - 3) < 1e-5f);
        // The angle is measured from the pole: a circle at pi / 6 has the radius 4 * sin(pi / 6) =
        // 2, and 1 radian of it is 2 long. At pi / 2, the equator, the full radius counts.
        QVERIFY(qAbs(calcLatitudeArcLen(kPi / 6, 0, 1, 4) - 2) < 1e-5f);
        QCOMPARE(calcArcLen(2, 0.5f, 2), 3.0f);

        // The inputs have different lengths on purpose. They must be made equal before adding, or
        // the longer one would pull the bisector towards itself.
        const QVector3D n = calcBisectorNormal(QVector3D(3, 0, 0), QVector3D(0, 0, 0.5f));
        QVERIFY(layoutNear(n, QVector3D(1, 0, 1).normalized()));
    }

    void positionRatios()
    {
        // An overlap of 20 percent makes the step 0.3 * 0.8 = 0.24. Four places centred on 0.5
        // start at 0.5 - 1.5 * 0.24 = 0.14.
        const QList<float> cols = calcColPosRatios(4, 0.3f, 20, 0);
        const QList<float> expected{0.14f, 0.38f, 0.62f, 0.86f};
        QCOMPARE(cols.size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(qAbs(cols.at(i) - expected.at(i)) < 1e-5f);
        const QList<float> rows = calcRowPosRatios(4, 0.3f, 20, 0);
        QCOMPARE(rows.size(), 4);
        // Rows use the same positions in reverse, so the first row is the highest ratio.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rows.at(i), cols.at(3 - i));

        const QList<float> odd = calcColPosRatios(3, 0.4f, 25, 0.1f); // step 0.3
        QCOMPARE(odd.size(), 3);
        // The offset moves the centre to 0.5 + 0.1 = 0.6, and the neighbours lie one step of 0.3
        // to either side.
        QVERIFY(qAbs(odd.at(0) - 0.3f) < 1e-5f);
        QVERIFY(qAbs(odd.at(1) - 0.6f) < 1e-5f);
        QVERIFY(qAbs(odd.at(2) - 0.9f) < 1e-5f);
        QVERIFY(qAbs(calcRowPosRatios(3, 0.4f, 25, 0.1f).first() - 0.9f) < 1e-5f);

        QVERIFY(calcColPosRatios(0, 0.3f, 10, 0).isEmpty());
        // With one row there is no step to apply, and only the offset counts: 0.5 - 0.2 = 0.3.
        QCOMPARE(calcRowPosRatios(1, 0.3f, 10, -0.2f), QList<float>{0.3f});
    }

    // Every projector a place: a grid one column short in some rows fills
    // the first rows, the others one column fewer.
    void rowColumnsForCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("full grid") << 16 << 2 << 8 << QList<int>{8, 8};
        QTest::newRow("one short") << 19 << 2 << 10 << QList<int>{10, 9};
        // 15 places for 13 projectors are two too many, so two rows give up one place each, and
        // these are the last ones.
        QTest::newRow("two of three short") << 13 << 3 << 5 << QList<int>{5, 4, 4};
        QTest::newRow("one row") << 7 << 1 << 7 << QList<int>{7};
        // A row does not shrink to zero columns, even if that leaves more places than projectors.
        QTest::newRow("fewer than rows") << 1 << 2 << 1 << QList<int>{1, 1};
        // Six places too many cannot be saved by dropping one in each of two rows, so the count
        // does not fit this grid and the full rows are returned.
        QTest::newRow("not a ceiling grid") << 10 << 2 << 8 << QList<int>{8, 8};
    }
    void rowColumnsForCount()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(QList<int>, expected);
        QCOMPARE(::rowColumnsForCount(count, rows, cols), expected);
    }

    void rangeHelpers()
    {
        // Ranges that share just an end point count as overlapped, unlike boxes that share a face.
        QVERIFY(isRangeOverlapped(0, 1, 1, 2));
        QVERIFY(isRangeOverlapped(1, 2, 0, 1));
        QVERIFY(!isRangeOverlapped(0, 1, 1.01f, 2));
        QVERIFY(isInRange(0, 1, 0));
        QVERIFY(isInRange(0, 1, 1));
        QVERIFY(!isInRange(0, 1, 1.0001f));
        // NaN is reported as in range, so this check cannot be used to keep out values that are
        // not numbers.
        QVERIFY(isInRange(0, 1, std::numeric_limits<float>::quiet_NaN()));

        float min = 3.4e38f, max = -3.4e38f;
        // The result tells which end moved: 1 for the minimum, 2 for the maximum, 0 for neither. A
        // first value sets only the minimum, so after a single value the maximum still holds its
        // start value.
        QCOMPARE(updateMinMax(5, min, max), 1);
        QCOMPARE(min, 5.0f);
        QCOMPARE(max, -3.4e38f);
        QCOMPARE(updateMinMax(7, min, max), 2);
        QCOMPARE(updateMinMax(6, min, max), 0);
        QCOMPARE(max, 7.0f);

        QList<int> list{3, 1};
        // Existing entries keep their places, and the new ones follow in the order given: 1 and 3
        // are dropped as duplicates, 4 and 2 are added.
        appendMissing(list, {1, 4, 3, 2});
        QCOMPARE(list, (QList<int>{3, 1, 4, 2}));
    }

    void collisionGroups()
    {
        QList<QList<int>> groups;
        // A collision takes two boxes, so an empty list or a single box gives 0 and leaves the
        // groups untouched.
        QCOMPARE(findCollisionGroups(QVector<BoundingBox>(), groups), 0);
        QCOMPARE(findCollisionGroups(QVector<BoundingBox>{unitBoxAt(0)}, groups), 0);
        QVERIFY(groups.isEmpty());

        // 0 touches 1, 1 touches 2, 0 and 2 apart; 3 stands alone
        const QVector<BoundingBox> chain{unitBoxAt(0), unitBoxAt(0.9f), unitBoxAt(1.8f), unitBoxAt(10)};
        // The return value counts colliding pairs, not groups: 0 with 1 and 1 with 2 are two pairs
        // in one group.
        QCOMPARE(findCollisionGroups(chain, groups), 2);
        QCOMPARE(groups, (QList<QList<int>>{{0, 1, 2}}));

        // groups given by the caller take part in the merging
        QList<QList<int>> existing{{5, 2}, {7}};
        QCOMPARE(findCollisionGroups(chain, existing), 2);
        // The pair 0 and 1 finds no group and opens {0, 1}. The pair 1 and 2 then extends each
        // group that holds one of them: {5, 2} gains 1 and {0, 1} gains 2. Groups that come to
        // share members are not joined.
        QCOMPARE(existing, (QList<QList<int>>{{5, 2, 1}, {7}, {0, 1, 2}}));

        // two separate pairs stay two groups
        const QVector<BoundingBox> pairs{unitBoxAt(0), unitBoxAt(0.5f), unitBoxAt(5), unitBoxAt(5.5f)};
        QList<QList<int>> two;
        QCOMPARE(findCollisionGroups(pairs, two), 2);
        QCOMPARE(two, (QList<QList<int>>{{0, 1}, {2, 3}}));
    }

    void projectorCollisions()
    {
        // The bodies are 0.6 wide and 0.55 apart, so neighbours overlap, while the outer two at
        // 1.1 do not touch directly.
        FakeProjector a({0, 2, 0}, 0), b({0.55f, 2, 0}, 0), c({1.1f, 2, 0}, 0);
        QList<FakeProjector *> list{&a, &b, &c};
        QList<QList<int>> groups;
        QCOMPARE(findCollisionGroups(list, 0, 0, 0, groups), 2);
        QCOMPARE(groups, (QList<QList<int>>{{0, 1, 2}}));

        // margins: 0.05 gap between neighbours at 0.65 spacing
        FakeProjector d({0.65f, 2, 0}, 0);
        list = {&a, &d};
        // The helper adds to the groups it is given, so old results have to be cleared between
        // separate checks.
        groups.clear();
        QCOMPARE(findCollisionGroups(list, 0, 0, 0, groups), 0);
        // The extra margin of 0.1 along x covers the gap of 0.05 between the bodies.
        QCOMPARE(findCollisionGroups(list, 0.1f, 0, 0, groups), 1);

        // turned a quarter, the bodies are 0.4 wide along x: 0.45 apart no longer touch
        FakeProjector e({0, 2, 0}, 90), f({0.45f, 2, 0}, 90), g({0.35f, 2, 0}, 90);
        groups.clear();
        QCOMPARE(findCollisionGroups(QList<FakeProjector *>{&e, &f}, 0, 0, 0, groups), 0);
        // At 0.35 the distance is below the turned width of 0.4, so these two do collide.
        QCOMPARE(findCollisionGroups(QList<FakeProjector *>{&e, &g}, 0, 0, 0, groups), 1);

        // a missing projector collides with nothing
        groups.clear();
        QCOMPARE(findCollisionGroups(QList<FakeProjector *>{&a, nullptr, &b}, 0, 0, 0, groups), 1);
        // Groups hold positions in the list. The null entry keeps its place, so the third entry is
        // still number 2.
        QCOMPARE(groups, (QList<QList<int>>{{0, 2}}));
    }

    void projectorOutOfRoom_data()
    {
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<bool>("out");
        // room 8 x 4.5 x 10 centred on x and z; body 0.6 x 0.2 x 0.4 with 0.05 margins
        QTest::newRow("middle") << QVector3D(0, 2, 0) << 0.0f << false;
        // 3.65 + 0.3 + 0.05 = 4.0 lies exactly on the wall and still counts as inside; the next
        // row reaches 4.05.
        QTest::newRow("margin on wall") << QVector3D(3.65f, 2, 0) << 0.0f << false;
        QTest::newRow("margin past wall") << QVector3D(3.7f, 2, 0) << 0.0f << true;
        // The body's top with its margin is at 4.45 + 0.1 + 0.05 = 4.6, above the ceiling at 4.5.
        QTest::newRow("through ceiling") << QVector3D(0, 4.45f, 0) << 0.0f << true;
        // The lens is still inside at 4.7, but the body reaches 0.4 behind it to 5.1, past the
        // wall at 5.
        QTest::newRow("back wall behind") << QVector3D(0, 2, 4.7f) << 0.0f << true;
        // The underside just touches the floor at 0.1 - 0.1 = 0, and the margin of 0.05 takes it
        // below.
        QTest::newRow("under floor") << QVector3D(0, 0.1f, 0) << 0.0f << true;
    }
    void projectorOutOfRoom()
    {
        QFETCH(QVector3D, position);
        QFETCH(float, yaw);
        QFETCH(bool, out);
        FakeRoom room;
        room.bounds.extend(-4, 0, -5);
        room.bounds.extend(4, 4.5f, 5);
        const FakeProjector projector(position, yaw);
        QCOMPARE(isPrjOutOfSpace(&room, &projector), out);
        // Without a room nothing can be outside it, so the answer is false. The cast is needed
        // because a bare nullptr would not tell the template which room type is meant.
        QVERIFY(!isPrjOutOfSpace(static_cast<FakeRoom *>(nullptr), &projector));
    }
};

TRELVO_TEST(TestLayoutMath, "LayoutMath")
#include "tst_LayoutMath.moc"
