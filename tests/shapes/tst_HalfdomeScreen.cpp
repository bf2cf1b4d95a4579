#include "testregistry.h"

#include "projectors/ProjectorModel.h"
#include "shapes/HalfdomeModel.h"

#include <QtTest>
#include <cmath>

namespace {
constexpr float kHalfdomePi = 3.14159265358979f;

bool halfdomeNear(float a, float b, float tol = 1e-4f)
{
    return std::fabs(a - b) <= tol;
}

QVector3D halfdomePos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}
} // namespace

// The half dome: a cap built as a full dome from its cap size, placed R in
// front of its axis.
class TestHalfdomeScreen : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndPlacement()
    {
        HalfdomeModel dome(nullptr);
        QCOMPARE(dome.mShapeType, int(ShapeHalfdome));
        QCOMPARE(dome.mRadius, 4.0f);
        QCOMPARE(dome.mCapSize, 100.0f);
        QCOMPARE(dome.mLayoutDistance, 7.0f);
        QCOMPARE(dome.mLayoutInstallation, 0);
        // the rows' records, which the layout reads, say the same
        QCOMPARE(dome.mAllRowsProp->installation, 0);
        for (const LayoutRowProperty *row : dome.mRowProps)
            QCOMPARE(row->installation, 0);
        QCOMPARE(dome.position, QVector3D(0.0f, 0.0f, -4.0f));
        // No radius offset: the sphere axis stands at z = 0.
        QCOMPARE(dome.mTransform.map(QVector3D()), QVector3D(0.0f, 0.0f, -4.0f));
        QCOMPARE(dome.mTransform.map(dome.mCenter), QVector3D(0.0f, 0.0f, 0.0f));
        QCOMPARE(dome.mHalfdomeSizeUndo.size(), 5);
    }

    void meshCounts_data()
    {
        QTest::addColumn<float>("cap");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("gridLines");
        QTest::addColumn<int>("quads");
        QTest::newRow("hemisphere") << 100.0f << 1176 << 96 << 1272 << 96;
        // A single row step: two grid rows.
        QTest::newRow("cap 1") << 1.0f << 2 * 49 << 96 << 25 * 2 + 2 * 96 << 8;
    }

    void meshCounts()
    {
        QFETCH(float, cap);
        HalfdomeModel dome(nullptr);
        dome.mCapSize = cap;
        dome.setScreenShape();
        QTEST(dome.mVertices.size(), "strip");
        QCOMPARE(dome.mBackVertices.size(), dome.mVertices.size());
        QTEST(dome.getBorderVertexCount(), "border");
        QTEST(dome.getGridLineVertexCount(), "gridLines");
        QTEST(dome.mFace3DQuads.size(), "quads");
    }

    void openRateFollowsTheCap()
    {
        HalfdomeModel dome(nullptr);
        QCOMPARE(dome.mOpenRate, 0.0f);
        dome.mCapSize = 60.0f;
        dome.mOpenRate = 10.0f;
        dome.setScreenShape();
        QCOMPARE(dome.mOpenRate, 140.0f);
        // Only the grid lines rebuilt also rewrite it.
        dome.mOpenRate = 10.0f;
        dome.createGridLines();
        QCOMPARE(dome.mOpenRate, 140.0f);
    }

    void capHeightAndWidth_data()
    {
        QTest::addColumn<float>("cap");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("halfWidth");
        QTest::newRow("hemisphere") << 100.0f << 4.0f << 4.0f;
        QTest::newRow("cap 50") << 50.0f << 4.0f * (1.0f - std::cos(kHalfdomePi / 4)) << 4.0f * std::sin(kHalfdomePi / 4);
    }

    void capHeightAndWidth()
    {
        QFETCH(float, cap);
        QFETCH(float, height);
        QFETCH(float, halfWidth);
        HalfdomeModel dome(nullptr);
        dome.mCapSize = cap;
        QVERIFY(halfdomeNear(dome.calcCapHeight(), height));
        QVERIFY(halfdomeNear(dome.calcCapHalfWidth(), halfWidth));
        dome.setScreenShape();
        QVERIFY(halfdomeNear(dome.calcDomeHeight(), height));
        // The untilted cap rests on its rim: top at the cap height, rim on y = 0.
        float minY = 1e9f, maxY = -1e9f;
        for (const GLVertex &v : qAsConst(dome.mVertices)) {
            minY = qMin(minY, v.position[1]);
            maxY = qMax(maxY, v.position[1]);
        }
        QVERIFY(halfdomeNear(minY, 0.0f, 1e-3f));
        QVERIFY(halfdomeNear(maxY, height, 1e-3f));
    }

    void hitTest()
    {
        HalfdomeModel dome(nullptr);
        dome.position = QVector3D(1.0f, 0.5f, -3.0f);
        dome.updateModelMatrix();
        dome.setScreenShape();
        for (const GLVertex &v : qAsConst(dome.mVertices))
            QVERIFY(dome.isPointOnSurface(dome.mTransform.map(halfdomePos(v))));
        // Sphere centre (1, 0.5, 1), R 4.
        QVERIFY(dome.isPointOnSurface(QVector3D(1.0f, 4.52f, 1.0f)));
        QVERIFY(!dome.isPointOnSurface(QVector3D(1.0f, 4.55f, 1.0f)));
        QVERIFY(!dome.isPointOnSurface(QVector3D(1.0f, 0.5f, 1.0f)));
    }

    void hitTestOnSmallerAndTiltedCaps_data()
    {
        QTest::addColumn<float>("cap");
        QTest::addColumn<float>("tilt");
        QTest::newRow("cap 50") << 50.0f << 0.0f;
        QTest::newRow("cap 30 tilted") << 30.0f << 15.0f;
        QTest::newRow("hemisphere tilted") << 100.0f << 10.0f;
    }

    void hitTestOnSmallerAndTiltedCaps()
    {
        QFETCH(float, cap);
        QFETCH(float, tilt);
        HalfdomeModel dome(nullptr);
        dome.mCapSize = cap;
        dome.mTilt = tilt;
        dome.setScreenShape();
        for (const GLVertex &v : qAsConst(dome.mVertices))
            QVERIFY(dome.isPointOnSurface(dome.mTransform.map(halfdomePos(v))));
        // The rim-plane centre of a hemisphere is not the centre of a smaller cap.
        const QVector3D axisTop = dome.mTransform.map(QVector3D(0.0f, 4.0f, 4.0f));
        QCOMPARE(dome.isPointOnSurface(axisTop), cap == 100.0f && tilt == 0.0f);
    }

    void anglesFromTheAxis()
    {
        HalfdomeModel dome(nullptr);
        dome.setScreenShape();
        QVERIFY(halfdomeNear(dome.calcAzimuthFromCenter(QVector3D(0.0f, 1.0f, -3.0f)), 0.0f));
        QVERIFY(halfdomeNear(dome.calcAzimuthFromCenter(QVector3D(-2.0f, 0.0f, 0.0f)), -kHalfdomePi / 2));
        QVERIFY(halfdomeNear(dome.calcElevationFromCenter(QVector3D(0.0f, 2.0f, -2.0f)), kHalfdomePi / 4));
    }

    // A cap below a hemisphere is laid out on the sphere it is drawn on,
    // centred below its rim: rows start at the rim, the image height shares
    // the arc from there to the zenith.
    void capLayoutStartsAtTheRim_data()
    {
        QTest::addColumn<float>("cap");
        QTest::addColumn<float>("base");
        QTest::addColumn<float>("centreY");
        QTest::newRow("hemisphere") << 100.0f << 0.0f << 0.0f;
        // the rim 54 degrees from the zenith: 36 above the equator; the
        // centre R cos 54 below the rim
        QTest::newRow("cap 60") << 60.0f << 0.2f * kHalfdomePi << -4.0f * std::cos(0.3f * kHalfdomePi);
    }

    void capLayoutStartsAtTheRim()
    {
        QFETCH(float, cap);
        QFETCH(float, base);
        QFETCH(float, centreY);
        HalfdomeModel dome(nullptr);
        dome.mCapSize = cap;
        // before any rebuild: the open rate follows the cap
        QVERIFY(halfdomeNear(dome.layoutBaseElevation(), base));
        QVERIFY(halfdomeNear(dome.layoutCentreWorld().y(), centreY, 1e-4f));
        dome.setScreenShape();
        // The rim lies at the base elevation, on the drawn mesh's last row.
        for (float az : {0.0f, 1.0f, -2.5f}) {
            const QVector3D rim = dome.layoutPoint(base, az).point;
            QVERIFY(halfdomeNear(rim.y(), 0.0f, 1e-4f));
            QVERIFY(dome.isPointOnSurface(rim));
        }
        const QSizeF one = dome.calcPerImageSize(0, 1, 2.0f);
        QVERIFY(halfdomeNear(float(one.height()), 4.0f * (kHalfdomePi / 2 - base), 1e-4f));

        // Layers climb from the base by their image height less the blend.
        HalfdomeModel layered(nullptr);
        layered.mCapSize = cap;
        ProjectorModel a(nullptr, QStringLiteral("Q-A"), QString()), b(nullptr, QStringLiteral("Q-A"), QString());
        layered.mLayoutPrjs = {&a, &b};
        layered.mLayoutRowInfos = {LayoutRowInfo{1, base + 0.2f, 2.0f}, LayoutRowInfo{1, base + 0.6f, 2.0f}};
        layered.calcLayerWratios();
        QVERIFY(halfdomeNear(a.mLayoutHRatio * kHalfdomePi / 2, base + 0.2f));
        QVERIFY(halfdomeNear(b.mLayoutHRatio * kHalfdomePi / 2, base + 0.6f - 0.4f * layered.mBlendV / 100.0f));
    }

    void sizeSnapshots()
    {
        HalfdomeModel dome(nullptr);
        dome.mTilt = 5.0f;
        dome.saveSizeUndoState();
        dome.mCapSize = 70.0f;
        dome.saveSizeRedoState();
        QCOMPARE(dome.mHalfdomeSizeUndo, (QVector<float>{4, 100, 0, 0, 5}));
        QCOMPARE(dome.mHalfdomeSizeRedo, (QVector<float>{4, 70, 0, 0, 5}));
        // The full dome's snapshot is not used.
        QCOMPARE(dome.mSizeUndo, QVector<float>(8, 0.0f));
    }

    void layoutUsesTheAxisAtRimHeight()
    {
        HalfdomeModel dome(nullptr);
        float pitch = 0.0f, yaw = 0.0f;
        // Zenith image: straight up from the axis, the distance below it.
        const QVector3D p = calcDomeProjectorPose(dome, 0.5f, 1.0f, 3.0f, pitch, yaw);
        QVERIFY(halfdomeNear(p.x(), 0.0f) && halfdomeNear(p.y(), 1.0f) && halfdomeNear(p.z(), 0.0f));
        QVERIFY(halfdomeNear(pitch, kHalfdomePi / 2));

        // The same from below the stand height: lifted straight up.
        const QVector3D low = calcDomeProjectorPose(dome, 0.5f, 1.0f, 4.0f, pitch, yaw);
        QVERIFY(halfdomeNear(low.x(), 0.0f, 1e-3f) && halfdomeNear(low.y(), 0.5f) && halfdomeNear(low.z(), 0.0f, 1e-3f));
        QVERIFY(halfdomeNear(pitch, kHalfdomePi / 2, 1e-3f));
    }
};

TRELVO_TEST(TestHalfdomeScreen, "HalfdomeScreen")
#include "tst_HalfdomeScreen.moc"
