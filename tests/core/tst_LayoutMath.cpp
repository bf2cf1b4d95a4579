#include "testregistry.h"

#include "GeometryRecords.h"
#include "LayoutMath.h"

#include <QtTest>
#include <cmath>
#include <limits>

namespace {
bool layoutNear(const QVector3D &a, const QVector3D &b, float eps = 1e-5f)
{
    return (a - b).length() < eps;
}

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
    BoundingBox mBodyBounds;
    QMatrix4x4 mFrameMatrix;
    QMatrix4x4 mRotationMatrix;
    QVector3D mBodyMargins{0.05f, 0.05f, 0.05f};

    FakeProjector(const QVector3D &position, float yaw)
    {
        // a body 0.6 wide, 0.2 high, 0.4 deep, lens at the front face
        mBodyBounds.extend(-0.3f, -0.1f, 0);
        mBodyBounds.extend(0.3f, 0.1f, 0.4f);
        mFrameMatrix.translate(position);
        mFrameMatrix.rotate(yaw, 0, 1, 0);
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
        SurfacePoint p = calcFlatScreenPoint(4, 2, 0.5f, 0.5f);
        QCOMPARE(p.point, QVector3D(0, 1, 0));
        QCOMPARE(p.normal, QVector3D(0, 0, 1));
        QCOMPARE(calcFlatScreenPoint(4, 2, 0, 1).point, QVector3D(-2, 2, 0));

        p = calcCurvedScreenPoint(8, 2.5f, 6, 0.5f, 0.4f);
        QVERIFY(layoutNear(p.point, QVector3D(0, 1, 0)));
        QVERIFY(layoutNear(p.normal, QVector3D(0, 0, 1)));

        // off centre the point stays on the arc and the normal aims at its axis
        p = calcCurvedScreenPoint(8, 2.5f, 6, 0.1f, 0);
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
        QTest::newRow("middle") << 0.5f << QVector3D(0, 1.5f, 0) << QVector3D(0, 0, 1);
        QTest::newRow("right end") << 1.0f << QVector3D(2, 1.5f, 3) << QVector3D(-1, 0, 0);
    }
    void horseshoePoints()
    {
        QFETCH(float, u);
        QFETCH(QVector3D, point);
        QFETCH(QVector3D, normal);
        const float length = 2 + kPi * 2;
        const SurfacePoint p = calcHorseshoePoint(2, 3, 1, length, u, 0.5f);
        QVERIFY2(layoutNear(p.point, point, 1e-4f), qPrintable(QString("%1 %2 %3").arg(p.point.x()).arg(p.point.y()).arg(p.point.z())));
        QVERIFY(layoutNear(p.normal, normal));
    }

    void horseshoeLegMeetsArc()
    {
        const float length = 2 + kPi * 2;
        const float h = 1 / length;
        const SurfacePoint leg = calcHorseshoePoint(2, 3, 1, length, h, 0);
        const SurfacePoint arc = calcHorseshoePoint(2, 3, 1, length, h + 1e-6f, 0);
        QVERIFY(layoutNear(leg.point, QVector3D(-2, 0, 2), 1e-4f));
        QVERIFY(layoutNear(arc.point, leg.point, 1e-3f));
        QVERIFY(layoutNear(arc.normal, leg.normal, 1e-3f));
    }

    void roundcavePoints_data()
    {
        QTest::addColumn<float>("u");
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<QVector3D>("normal");
        QTest::newRow("front wall") << 0.25f << QVector3D(1.5f, 1, 0) << QVector3D(0, 0, 1);
        QTest::newRow("right wall") << 0.4f << QVector3D(2, 1, 1.6f) << QVector3D(-1, 0, 0);
        QTest::newRow("corner") << 0.5f << QVector3D(2, 1, 3) << QVector3D(-1, 0, 0);
        QTest::newRow("back wall") << 0.6f << QVector3D(0.6f, 1, 3) << QVector3D(0, 0, -1);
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
        QTest::newRow("+x") << QVector3D(1, 0, 0) << -90.0f;
        QTest::newRow("-x") << QVector3D(-1, 0, 0) << 90.0f;
        QTest::newRow("-z") << QVector3D(0, 0, -1) << 180.0f;
        QTest::newRow("+x-z") << QVector3D(1, 5, -1) << -135.0f;
        QTest::newRow("straight up") << QVector3D(0, 1, 0) << 90.0f;
    }
    void yawByNormal()
    {
        QFETCH(QVector3D, direction);
        QFETCH(float, yaw);
        QCOMPARE(calcYawByNormal(direction), yaw);
        QCOMPARE(calcRotYByNormal(direction), yaw);
    }

    void ringAndDomeAngles()
    {
        QVERIFY(qAbs(calcRingAngle(0, 0, 0) + kPi) < 1e-5f);
        QVERIFY(qAbs(calcRingAngle(0, 0, 1) - kPi) < 1e-5f);
        // half a ring centred on 90 degrees: its middle lies at 90 degrees
        QVERIFY(qAbs(calcRingAngle(50, 90, 0.5f) - kPi / 2) < 1e-5f);
        QVERIFY(qAbs(calcRingAngle(50, 0, 0) + kPi / 2) < 1e-5f);

        QCOMPARE(calcDomePhi(0, 0, 0), 0.0f);
        QVERIFY(qAbs(calcDomePhi(0, 0, 1) - kPi) < 1e-5f);
        QVERIFY(qAbs(calcDomePhi(50, 50, 0) - kPi / 4) < 1e-5f);
        QVERIFY(qAbs(calcDomePhi(50, 50, 1) - 3 * kPi / 4) < 1e-5f);
    }

    void arcLengths()
    {
        const QVector3D c(1, 5, 1);
        QVERIFY(qAbs(calcArcLenBetween(c + QVector3D(2, 0, 0), c + QVector3D(0, 3, 2), c, 2) - kPi) < 1e-5f);
        QVERIFY(qAbs(calcArcLenBetween(c + QVector3D(2, 0, 0), c + QVector3D(-1, 0, 0), c, 2) - 2 * kPi) < 1e-5f);
        // one direction twice: the unit dot product rounds to just above 1
        // here, which must still give a length near 0, not NaN
        const QVector3D d(2.88382578f, 0, -0.318352073f);
        const float same = calcArcLenBetween(c + d, c + d * 6.0f, c, 5);
        QVERIFY(std::isfinite(same));
        QVERIFY(same < 0.01f);

        QVERIFY(qAbs(calcLatitudeArcLen(kPi / 2, 0.5f, 1.5f, 3) - 3) < 1e-5f);
        QVERIFY(qAbs(calcLatitudeArcLen(kPi / 6, 0, 1, 4) - 2) < 1e-5f);
        QCOMPARE(calcArcLen(2, 0.5f, 2), 3.0f);

        const QVector3D n = calcBisectorNormal(QVector3D(3, 0, 0), QVector3D(0, 0, 0.5f));
        QVERIFY(layoutNear(n, QVector3D(1, 0, 1).normalized()));
    }

    void positionRatios()
    {
        const QList<float> cols = calcColPosRatios(4, 0.3f, 20, 0);
        const QList<float> expected{0.14f, 0.38f, 0.62f, 0.86f};
        QCOMPARE(cols.size(), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(qAbs(cols.at(i) - expected.at(i)) < 1e-5f);
        const QList<float> rows = calcRowPosRatios(4, 0.3f, 20, 0);
        QCOMPARE(rows.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rows.at(i), cols.at(3 - i));

        const QList<float> odd = calcColPosRatios(3, 0.4f, 25, 0.1f); // step 0.3
        QCOMPARE(odd.size(), 3);
        QVERIFY(qAbs(odd.at(0) - 0.3f) < 1e-5f);
        QVERIFY(qAbs(odd.at(1) - 0.6f) < 1e-5f);
        QVERIFY(qAbs(odd.at(2) - 0.9f) < 1e-5f);
        QVERIFY(qAbs(calcRowPosRatios(3, 0.4f, 25, 0.1f).first() - 0.9f) < 1e-5f);

        QVERIFY(calcColPosRatios(0, 0.3f, 10, 0).isEmpty());
        QCOMPARE(calcRowPosRatios(1, 0.3f, 10, -0.2f), QList<float>{0.3f});
    }

    void rangeHelpers()
    {
        QVERIFY(isRangeOverlapped(0, 1, 1, 2));
        QVERIFY(isRangeOverlapped(1, 2, 0, 1));
        QVERIFY(!isRangeOverlapped(0, 1, 1.01f, 2));
        QVERIFY(isInRange(0, 1, 0));
        QVERIFY(isInRange(0, 1, 1));
        QVERIFY(!isInRange(0, 1, 1.0001f));
        QVERIFY(isInRange(0, 1, std::numeric_limits<float>::quiet_NaN()));

        float min = 3.4e38f, max = -3.4e38f;
        QCOMPARE(updateMinMax(5, min, max), 1);
        QCOMPARE(min, 5.0f);
        QCOMPARE(max, -3.4e38f);
        QCOMPARE(updateMinMax(7, min, max), 2);
        QCOMPARE(updateMinMax(6, min, max), 0);
        QCOMPARE(max, 7.0f);

        QList<int> list{3, 1};
        appendMissing(list, {1, 4, 3, 2});
        QCOMPARE(list, (QList<int>{3, 1, 4, 2}));
    }

    void collisionGroups()
    {
        QList<QList<int>> groups;
        QCOMPARE(findCollisionGroups(QVector<BoundingBox>(), groups), 0);
        QCOMPARE(findCollisionGroups(QVector<BoundingBox>{unitBoxAt(0)}, groups), 0);
        QVERIFY(groups.isEmpty());

        // 0 touches 1, 1 touches 2, 0 and 2 apart; 3 stands alone
        const QVector<BoundingBox> chain{unitBoxAt(0), unitBoxAt(0.9f), unitBoxAt(1.8f), unitBoxAt(10)};
        QCOMPARE(findCollisionGroups(chain, groups), 2);
        QCOMPARE(groups, (QList<QList<int>>{{0, 1, 2}}));

        // groups given by the caller take part in the merging
        QList<QList<int>> existing{{5, 2}, {7}};
        QCOMPARE(findCollisionGroups(chain, existing), 2);
        QCOMPARE(existing, (QList<QList<int>>{{5, 2, 1}, {7}, {0, 1, 2}}));

        // two separate pairs stay two groups
        const QVector<BoundingBox> pairs{unitBoxAt(0), unitBoxAt(0.5f), unitBoxAt(5), unitBoxAt(5.5f)};
        QList<QList<int>> two;
        QCOMPARE(findCollisionGroups(pairs, two), 2);
        QCOMPARE(two, (QList<QList<int>>{{0, 1}, {2, 3}}));
    }

    void projectorCollisions()
    {
        FakeProjector a({0, 2, 0}, 0), b({0.55f, 2, 0}, 0), c({1.1f, 2, 0}, 0);
        QList<FakeProjector *> list{&a, &b, &c};
        QList<QList<int>> groups;
        QCOMPARE(findCollisionGroups(list, 0, 0, 0, groups), 2);
        QCOMPARE(groups, (QList<QList<int>>{{0, 1, 2}}));

        // margins: 0.05 gap between neighbours at 0.65 spacing
        FakeProjector d({0.65f, 2, 0}, 0);
        list = {&a, &d};
        groups.clear();
        QCOMPARE(findCollisionGroups(list, 0, 0, 0, groups), 0);
        QCOMPARE(findCollisionGroups(list, 0.1f, 0, 0, groups), 1);

        // turned a quarter, the bodies are 0.4 wide along x: 0.45 apart no longer touch
        FakeProjector e({0, 2, 0}, 90), f({0.45f, 2, 0}, 90), g({0.35f, 2, 0}, 90);
        groups.clear();
        QCOMPARE(findCollisionGroups(QList<FakeProjector *>{&e, &f}, 0, 0, 0, groups), 0);
        QCOMPARE(findCollisionGroups(QList<FakeProjector *>{&e, &g}, 0, 0, 0, groups), 1);

        // a missing projector collides with nothing
        groups.clear();
        QCOMPARE(findCollisionGroups(QList<FakeProjector *>{&a, nullptr, &b}, 0, 0, 0, groups), 1);
        QCOMPARE(groups, (QList<QList<int>>{{0, 2}}));
    }

    void projectorOutOfRoom_data()
    {
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<bool>("out");
        // room 8 x 4.5 x 10 centred on x and z; body 0.6 x 0.2 x 0.4 with 0.05 margins
        QTest::newRow("middle") << QVector3D(0, 2, 0) << 0.0f << false;
        QTest::newRow("margin on wall") << QVector3D(3.65f, 2, 0) << 0.0f << false;
        QTest::newRow("margin past wall") << QVector3D(3.7f, 2, 0) << 0.0f << true;
        QTest::newRow("through ceiling") << QVector3D(0, 4.45f, 0) << 0.0f << true;
        QTest::newRow("back wall behind") << QVector3D(0, 2, 4.7f) << 0.0f << true;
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
        QVERIFY(!isPrjOutOfSpace(static_cast<FakeRoom *>(nullptr), &projector));
    }
};

TRELVO_TEST(TestLayoutMath, "LayoutMath")
#include "tst_LayoutMath.moc"
