#include "testregistry.h"

#include "core/Optics.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FulldomeModel.h"

#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr float kPi = 3.14159265358979f;

bool near(float a, float b, float tol = 1e-4f)
{
    return std::fabs(a - b) <= tol;
}

bool near(const QVector3D &a, const QVector3D &b, float tol = 1e-4f)
{
    return (a - b).length() <= tol;
}

QVector3D fulldomePos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

// A projector with a throw ratio of 1 at 2 m, so that its lock ranges follow
// from the shift ranges: x range = (-hMax, -hMin) / 50 metres.
std::unique_ptr<ProjectorModel> projector(float x, float hMin, float hMax)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->position = QVector3D(x, 1.0f, 0.0f);
    prj->mThrowRatio = 1.0;
    prj->mProjDistance = 2.0f;
    prj->mLensShift.mode = 3;
    prj->mLensShift.hMin = hMin;
    prj->mLensShift.hMax = hMax;
    prj->mLensShift.vMin = -50.0f;
    prj->mLensShift.vMax = 50.0f;
    return prj;
}
} // namespace

// The full dome's meshes, hit test, angles and its layered projector layout.
class TestFulldomeScreen : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndPlacement()
    {
        FulldomeModel dome(nullptr);
        QCOMPARE(dome.mShapeType, int(ShapeFulldome));
        QCOMPARE(dome.mRadius, 3.0f);
        QCOMPARE(dome.mOpenRate, 70.0f);
        QVERIFY(dome.mShowGridLines);
        QVERIFY(!dome.mSeeThrough);
        QCOMPARE(dome.mLayoutInstallation, 0);
        QCOMPARE(dome.mSizeUndo.size(), 8);
        QVERIFY(dome.getWidth() > 0.0f && dome.getHeight() > 0.0f);
        QCOMPARE(dome.getBorderPrimitive(), int(GL_LINES));

        dome.position = QVector3D(1.0f, 0.5f, 2.0f);
        dome.updateModelMatrix();
        QVERIFY(near(dome.mTransform.map(QVector3D()), QVector3D(1.0f, 0.5f, -1.0f)));
        // Drawn with the same matrix: the sphere centre (local z = R) above the position.
        QCOMPARE(dome.modelMatrix, dome.mTransform);
    }

    void meshCounts_data()
    {
        QTest::addColumn<float>("openRate");
        QTest::addColumn<float>("ring");
        QTest::addColumn<bool>("ellipsoid");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("gridLines");
        QTest::addColumn<int>("quads");
        QTest::newRow("defaults") << 70.0f << 0.0f << false << 1470 << 96 << 1614 << 120;
        QTest::newRow("ellipsoid") << 70.0f << 0.0f << true << 1470 << 96 << 1614 << 120;
        // 24 row steps (not 23), no rim
        QTest::newRow("closed sphere") << 0.0f << 0.0f << false << 24 * 98 << 0 << 25 * 24 * 2 + 13 * 96 << 192;
        QTest::newRow("hemisphere") << 100.0f << 0.0f << false << 12 * 98 << 96 << 1272 << 96;
        // ring 20 %: 39 column steps, the cut edges join the rim
        QTest::newRow("ring opening") << 70.0f << 20.0f << false << 15 * 80 << 2 * 15 * 2 + 78 << 21 * 30 + 9 * 78
                                      << 120;
    }

    void meshCounts()
    {
        QFETCH(float, openRate);
        QFETCH(float, ring);
        QFETCH(bool, ellipsoid);
        FulldomeModel dome(nullptr);
        dome.mOpenRate = openRate;
        dome.mRingOpening = ring;
        dome.mEllipsoid = ellipsoid;
        dome.mRadius2 = 2.0f;
        dome.mRadius3 = 4.0f;
        dome.setScreenShape();
        QTEST(dome.mVertices.size(), "strip");
        QCOMPARE(dome.mBackVertices.size(), dome.mVertices.size());
        QTEST(dome.getBorderVertexCount(), "border");
        QTEST(dome.getGridLineVertexCount(), "gridLines");
        QTEST(dome.mFace3DQuads.size(), "quads");
        QVERIFY(dome.mVertices.size() <= dome.getMaxSurfaceVertices());
    }

    void seeThroughAndGridLinesOff()
    {
        FulldomeModel dome(nullptr);
        dome.mSeeThrough = true;
        dome.setScreenShape();
        QVERIFY(dome.mBackVertices.isEmpty());
        QCOMPARE(dome.mVertices.size(), 1470);
        // Grid lines off keep what they held.
        dome.mShowGridLines = false;
        dome.mOpenRate = 100.0f;
        dome.setScreenShape();
        QCOMPARE(dome.getGridLineVertexCount(), 1614);
        QCOMPARE(dome.mVertices.size(), 1176);
    }

    void outsideValuesStayInsideTheBuffers_data()
    {
        QTest::addColumn<float>("openRate");
        QTest::addColumn<float>("ring");
        QTest::newRow("negative open rate") << -300.0f << 0.0f;
        QTest::newRow("negative ring") << 70.0f << -80.0f;
        QTest::newRow("open rate 200") << 200.0f << 0.0f;
        QTest::newRow("ring 100") << 70.0f << 100.0f;
        QTest::newRow("ring past 100") << 70.0f << 150.0f;
        QTest::newRow("nan") << std::nanf("") << 0.0f;
    }

    void outsideValuesStayInsideTheBuffers()
    {
        QFETCH(float, openRate);
        QFETCH(float, ring);
        FulldomeModel dome(nullptr);
        dome.mOpenRate = openRate;
        dome.mRingOpening = ring;
        dome.setScreenShape();
        QVERIFY(dome.mVertices.size() <= FulldomeModel::kSurfaceCapacity);
        QVERIFY(dome.mBackVertices.size() <= FulldomeModel::kSurfaceCapacity);
        QVERIFY(dome.getBorderVertexCount() <= FulldomeModel::kBorderCapacity);
        QVERIFY(dome.getGridLineVertexCount() <= FulldomeModel::kGridLineCapacity);
        for (const GLVertex &v : qAsConst(dome.mVertices))
            QVERIFY(std::isfinite(v.position[0]) && std::isfinite(v.position[1]) && std::isfinite(v.position[2]));
    }

    void defaultShape()
    {
        FulldomeModel dome(nullptr);
        dome.setScreenShape();
        // Zenith: first vertex of the strip (row 0).
        const QVector3D zenith = fulldomePos(dome.mVertices.first());
        QVERIFY(near(zenith, QVector3D(0.0f, 4.3620f, 3.0f), 1e-3f));
        QVERIFY(near(dome.mTransform.map(zenith), QVector3D(0.0f, 4.3620f, 0.0f), 1e-3f));
        QVERIFY(near(dome.calcDomeHeight(), zenith.y(), 1e-4f));
        // Rim: the last row rests on y = 0, 2.67 m from the axis.
        PointGrid p, n;
        TexCoordGrid t;
        makeDomeSurfaceGrid(3.0f, 70.0f, 0.0f, 0.0f, 0.0f, p, n, t);
        QCOMPARE(p.size(), 16);
        QCOMPARE(p.first().size(), 98);
        for (int j = 0; j < 49; ++j) {
            const QVector3D rim = p.last().at(j);
            QVERIFY(near(rim.y(), 0.0f, 1e-4f));
            QVERIFY(near(QVector2D(rim.x(), rim.z() - 3.0f).length(), 2.6730f, 1e-3f));
            // The outer face lies 2 cm outside.
            QVERIFY(near(p.last().at(97 - j).distanceToPoint(rim), 0.02f, 1e-5f));
        }
        // Fisheye texture: zenith in the centre, rim on the disc edge.
        QVERIFY(near(QVector2D(t.first().at(0)).distanceToPoint(QVector2D(0.5f, 0.5f)), 0.0f));
        QVERIFY(near(t.last().at(10).distanceToPoint(QVector2D(0.5f, 0.5f)), 0.5f));
        // Every vertex lies on the tested sphere.
        for (const GLVertex &v : qAsConst(dome.mVertices))
            QVERIFY(dome.isPointOnSurface(dome.mTransform.map(fulldomePos(v))));
    }

    void tiltAndPan()
    {
        PointGrid p, n;
        TexCoordGrid t;
        // Tilted by 0.9 x open rate the front rim reaches the sphere bottom.
        makeDomeSurfaceGrid(3.0f, 70.0f, 0.0f, 63.0f, 0.0f, p, n, t);
        float minY = 1e9f;
        for (const auto &row : p)
            for (int j = 0; j < 49; ++j)
                minY = qMin(minY, row.at(j).y());
        QVERIFY(near(minY, 0.0f, 1e-3f));

        // Pan 90 turns the column at azimuth 0 to -90 degrees.
        FulldomeModel dome(nullptr);
        p.clear();
        n.clear();
        t.clear();
        makeDomeSurfaceGrid(3.0f, 70.0f, 0.0f, 0.0f, 0.0f, p, n, t);
        QVERIFY(near(dome.calcAzimuth(QVector3D(0, 0, 3), p.at(5).at(24)), 0.0f));
        p.clear();
        n.clear();
        t.clear();
        makeDomeSurfaceGrid(3.0f, 70.0f, 0.0f, 0.0f, 90.0f, p, n, t);
        QVERIFY(near(dome.calcAzimuth(QVector3D(0, 0, 3), p.at(5).at(24)), -kPi / 2.0f));
    }

    void hitTestFollowsTheTilt()
    {
        FulldomeModel dome(nullptr);
        dome.mTilt = 20.0f;
        dome.mPan = 30.0f;
        dome.position = QVector3D(0.5f, 0.2f, -1.0f);
        dome.updateModelMatrix();
        dome.setScreenShape();
        for (const GLVertex &v : qAsConst(dome.mVertices))
            QVERIFY(dome.isPointOnSurface(dome.mTransform.map(fulldomePos(v))));
        QVERIFY(!dome.isPointOnSurface(dome.mTransform.map(fulldomePos(dome.mVertices.first()) * 0.9f)));
    }

    void hitTest_data()
    {
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<bool>("hit");
        // Default dome at the origin: sphere centre (0, 1.362, 0), R 3.
        QTest::newRow("zenith") << QVector3D(0.0f, 4.362f, 0.0f) << true;
        QTest::newRow("side") << QVector3D(3.0f, 1.362f, 0.0f) << true;
        QTest::newRow("inside tolerance") << QVector3D(0.0f, 1.362f, -2.98f) << true;
        QTest::newRow("too far") << QVector3D(3.05f, 1.362f, 0.0f) << false;
        QTest::newRow("centre") << QVector3D(0.0f, 1.362f, 0.0f) << false;
    }

    void hitTest()
    {
        QFETCH(QVector3D, point);
        QFETCH(bool, hit);
        FulldomeModel dome(nullptr);
        dome.setScreenShape();
        QCOMPARE(dome.isPointOnSurface(point), hit);
    }

    void azimuthAndElevation_data()
    {
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<float>("azimuth");
        QTest::addColumn<float>("elevation");
        QTest::newRow("front") << QVector3D(0, 0, -2) << 0.0f << 0.0f;
        QTest::newRow("right") << QVector3D(2, 0, 0) << kPi / 2 << 0.0f;
        QTest::newRow("left up") << QVector3D(-2, 2, 0) << -kPi / 2 << kPi / 4;
        QTest::newRow("back") << QVector3D(0, -2, 2) << kPi << -kPi / 4;
        QTest::newRow("on the axis") << QVector3D(0, 3, 0) << 0.0f << kPi / 2;
    }

    void azimuthAndElevation()
    {
        QFETCH(QVector3D, point);
        QFETCH(float, azimuth);
        QFETCH(float, elevation);
        FulldomeModel dome(nullptr);
        dome.position = QVector3D(1.0f, 0.5f, 1.0f);
        dome.updateModelMatrix();
        const QVector3D centre(1.0f, 0.5f, 1.0f);
        QVERIFY(near(dome.calcAzimuthFromCenter(centre + point), azimuth));
        QVERIFY(near(dome.calcElevationFromCenter(centre + point), elevation));
    }

    void sizeSnapshots()
    {
        FulldomeModel dome(nullptr);
        dome.mEllipsoid = true;
        dome.saveSizeUndoState();
        dome.mRadius = 5.0f;
        dome.mPan = 30.0f;
        dome.saveSizeRedoState();
        QCOMPARE(dome.mSizeUndo, (QVector<float>{3, 3, 3, 70, 0, 0, 0, 1}));
        QCOMPARE(dome.mSizeRedo, (QVector<float>{5, 3, 3, 70, 0, 30, 0, 1}));
    }

    // ---------------------------------------------------------------- layout

    void layerWidthRatios_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<float>>("wr");
        QTest::newRow("four") << QList<int>{4} << QList<float>{0.875f, 0.625f, 0.375f, 0.125f};
        QTest::newRow("three") << QList<int>{3} << QList<float>{5.0f / 6, 0.5f, 1.0f / 6};
        QTest::newRow("two layers of four")
            << QList<int>{4, 4} << QList<float>{0.875f, 0.625f, 0.375f, 0.125f, 0.0f, 0.75f, 0.5f, 0.25f};
        QTest::newRow("two layers of one") << QList<int>{1, 1} << QList<float>{0.5f, 0.0f};
        QTest::newRow("empty layer") << QList<int>{2, 0, 1} << QList<float>{0.75f, 0.25f, 1.0f / 6};
    }

    void layerWidthRatios()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QList<float>, wr);
        FulldomeModel dome(nullptr);
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < wr.size(); ++i) {
            prjs.push_back(projector(0.0f, -20.0f, 50.0f));
            dome.mLayoutPrjs.append(prjs.back().get());
        }
        for (int i = 0; i < counts.size(); ++i)
            dome.mLayoutRowInfos.append(LayoutRowInfo{counts.at(i), 0.3f + 0.4f * i, 2.0f});
        dome.calcLayerWratios();
        for (int k = 0; k < wr.size(); ++k)
            QVERIFY2(near(prjs[k]->mLayoutWRatio, wr.at(k)), qPrintable(QString::number(prjs[k]->mLayoutWRatio)));
        const float step = 2.0f * 0.3f / (kPi / 2);
        QVERIFY(near(prjs[0]->mLayoutHRatio, 0.3f / (kPi / 2)));
        if (counts.size() > 1 && counts.at(1) > 0) {
            QCOMPARE(prjs[counts.at(0)]->mLayoutRow, 1);
            QVERIFY(near(prjs[counts.at(0)]->mLayoutHRatio, 0.7f / (kPi / 2) - step * 0.1f));
        }
    }

    void posRatiosFromLayers()
    {
        FulldomeModel dome(nullptr);
        QList<QPair<float, float>> ratios{{0.1f, 0.1f}};
        dome.calcPrjPosRatio(1.0, 1.0, &ratios);
        QCOMPARE(ratios.size(), 1); // untouched without layers
        dome.calcLayerWratios();

        auto p0 = projector(0, -20, 50), p1 = projector(0, -20, 50);
        p1->mLayoutWRatio = 0.42f;
        dome.mLayoutPrjs = {p0.get(), p1.get()};
        dome.mLayoutRowInfos = {LayoutRowInfo{3, 0.0f, 2.0f}, LayoutRowInfo{1, kPi / 2, 2.0f}};
        dome.mBlendH = 0.0f;
        // Images one third of the horizon wide: centres 5/6, 1/2, 1/6.
        const double w = 2.0 * kPi * 3.0 / 3.0;
        dome.calcPrjPosRatio(w, 1.0, &ratios);
        QCOMPARE(ratios.size(), 4);
        QVERIFY(near(ratios.at(0).first, 5.0f / 6));
        QVERIFY(near(ratios.at(2).first, 1.0f / 6));
        QVERIFY(near(ratios.at(3).second, 1.0f));
        QVERIFY(std::isfinite(ratios.at(3).first));
        QVERIFY(near(p0->mLayoutWRatio, 5.0f / 6));
        QVERIFY(near(p1->mLayoutWRatio, 0.5f));
        dome.calcPrjPosRatio(w, 1.0, nullptr);
    }

    void imageSizeAndBestRows()
    {
        FulldomeModel dome(nullptr);
        QSizeF one = dome.calcPerImageSize(0, 1, 2.0f);
        QVERIFY(near(float(one.height()), kPi * 3.0f / 2.0f));
        QVERIFY(near(float(one.width()), kPi * 3.0f));
        QSizeF two = dome.calcPerImageSize(7, 2, 1.0f);
        QVERIFY(near(float(two.height()), 1.1f * kPi * 3.0f / 4.0f));
        QVERIFY(!dome.calcPerImageSize(1, 0, 1.0f).isValid());
        QVERIFY(!dome.calcPerImageSize(1, -2, 1.0f).isValid());

        // 1 row gives a 4.71 m tall 16:9 image (about 212 inches diagonal).
        QCOMPARE(dome.calcBestQuantityLayout(16.0f / 9, 1000.0f, 0.0f, QString(), QString()).second, 1);
        const float d3 = calcDiagonalInch(float(dome.calcPerImageSize(0, 3, 16.0f / 9).width()),
                                          float(dome.calcPerImageSize(0, 3, 16.0f / 9).height()));
        QCOMPARE(dome.calcBestQuantityLayout(16.0f / 9, d3 + 0.01f, 0.0f, QString(), QString()).second, 3);
        QCOMPARE(dome.calcBestQuantityLayout(16.0f / 9, 1.0f, 0.0f, QString(), QString()).second, 1);
    }

    void firstLayerPose()
    {
        FulldomeModel dome(nullptr);
        float pitch = 0.0f, yaw = 0.0f;
        // Front, 45 degrees up, 2 m from the target along the normal.
        QVector3D p = calcDomeProjectorPose(dome, 0.5f, 0.5f, 2.0f, pitch, yaw);
        const float s = 3.0f * std::sqrt(0.5f) - 2.0f * std::sqrt(0.5f);
        QVERIFY(near(p, QVector3D(0.0f, s, -s)));
        QVERIFY(near(pitch, kPi / 4));
        QVERIFY(near(yaw, 0.0f));
        // Image on the +x side: the projector turns toward it, yaw +90 degrees.
        p = calcDomeProjectorPose(dome, 0.25f, 0.5f, 2.0f, pitch, yaw);
        QVERIFY(p.x() > 0.0f && near(p.z(), 0.0f));
        QVERIFY(near(yaw, kPi / 2));

        // Below the stand height: lifted to it, still aiming at the target.
        dome.mStandHeight = 0.5f;
        const float el = 0.1f * kPi / 2;
        const QVector3D target(0.0f, 3.0f * std::sin(el), -3.0f * std::cos(el));
        p = calcDomeProjectorPose(dome, 0.5f, 0.1f, 3.0f, pitch, yaw);
        QVERIFY(near(p.y(), 0.5f));
        QVERIFY(near(yaw, 0.0f));
        const QVector3D v = target - p;
        QVERIFY(near(pitch, std::atan2(v.y(), std::sqrt(v.x() * v.x() + v.z() * v.z())), 1e-3f));
    }

    void layoutPlacesLayers()
    {
        FulldomeModel dome(nullptr);
        auto ref = projector(0, -20, 50);
        ref->mZoom = 80.0f;
        ref->mLensShift.shiftV = 12.0f;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 5; ++i) {
            prjs.push_back(projector(0, -30, 30));
            dome.mLayoutPrjs.append(prjs.back().get());
        }
        dome.layoutPrjToScreen(ref.get(), 9.0f); // no layers: nothing
        QVERIFY(near(prjs[0]->position, QVector3D(0.0f, 1.0f, 0.0f)));

        dome.mLayoutRowInfos = {LayoutRowInfo{4, 0.3f, 2.5f}, LayoutRowInfo{1, 1.2f, 1.5f}};
        dome.calcLayerWratios();
        ref->mLayoutWRatio = prjs[0]->mLayoutWRatio;
        ref->mLayoutHRatio = prjs[0]->mLayoutHRatio;
        dome.mSameForAllRows = false;
        dome.mRowProps.at(1)->installation = 1;
        dome.mRowProps.at(0)->installation = 0;
        dome.layoutPrjToScreen(ref.get(), 9.0f);

        float pitch = 0.0f, yaw = 0.0f;
        const QVector3D p0 =
            calcDomeProjectorPose(dome, prjs[0]->mLayoutWRatio, prjs[0]->mLayoutHRatio, 2.5f, pitch, yaw);
        QVERIFY(near(prjs[0]->position, p0));
        QVERIFY(near(prjs[0]->rotation.y(), yaw * 180.0f / kPi, 1e-3f));
        QCOMPARE(prjs[0]->mProjDistance, 2.5f);
        QCOMPARE(prjs[0]->mInstallation, 0);
        QCOMPARE(prjs[0]->mZoom, 80.0f);
        QCOMPARE(prjs[0]->mLensShift.shiftV, 12.0f);

        // The top layer stands at the reference height, as far from the axis.
        const QVector3D refPos =
            calcDomeProjectorPose(dome, ref->mLayoutWRatio, ref->mLayoutHRatio, dome.mLayoutDistance, pitch, yaw);
        const ProjectorModel *top = prjs[4].get();
        QCOMPARE(top->mLayoutRow, 1);
        QVERIFY(near(top->position.y(), refPos.y()));
        QVERIFY(near(QVector2D(top->position.x(), top->position.z()).length(),
                     QVector2D(refPos.x(), refPos.z()).length()));
        QCOMPARE(top->mProjDistance, 1.5f);
        QCOMPARE(top->mInstallation, 1);
        // The shift ends equal to the reference's after the installation flip.
        QCOMPARE(top->mLensShift.shiftV, 12.0f);
    }

    void rowIndexPastTheRecordsUsesAllRows()
    {
        FulldomeModel dome(nullptr);
        auto ref = projector(0, -20, 50);
        auto prj = projector(0, -20, 50);
        dome.mLayoutPrjs = {prj.get()};
        dome.mLayoutRowInfos = {LayoutRowInfo{1, 0.3f, 2.0f}};
        dome.mSameForAllRows = false;
        dome.mAllRowsProp->installation = 1;
        for (LayoutRowProperty *prop : qAsConst(dome.mRowProps))
            prop->installation = 0;
        prj->mLayoutRow = 20;
        dome.layoutPrjToScreen(ref.get(), 0.0f);
        QCOMPARE(prj->mInstallation, 1);
    }

    void collisionLeftRight()
    {
        FulldomeModel dome(nullptr);
        dome.mCollisionDir = 0;
        // Left lock range (-0.1, 0.4), right (-1.0, 0.4): the left one
        // cannot take half the gap, the right one takes the rest.
        auto left = projector(0.0f, -20.0f, 5.0f);
        auto right = projector(0.3f, -20.0f, 50.0f);
        auto single = projector(5.0f, -20.0f, 50.0f);
        dome.mLayoutPrjs = {right.get(), left.get(), single.get()};
        const float gap = (left->mDimensions.x() + right->mDimensions.x()) / 2 + 2 * 0.05f - 0.3f;
        QCOMPARE(dome.resolveCollision({{0, 1}, {2}, {7, -1}}), 1);
        QVERIFY(near(left->mLockOffset.x(), -0.1f));
        QVERIFY(near(right->mLockOffset.x(), gap - 0.1f));
        QVERIFY(near(single->position, QVector3D(5.0f, 1.0f, 0.0f)));
    }

    void collisionMovesSkipEmptyRanges()
    {
        FulldomeModel dome(nullptr);
        auto a = projector(0.0f, 0.0f, 0.0f);
        auto b = projector(0.1f, 0.0f, 0.0f);
        a->mLensShift.vMin = a->mLensShift.vMax = 0.0f;
        b->mLensShift.vMin = b->mLensShift.vMax = 0.0f;
        dome.mLayoutPrjs = {a.get(), b.get()};
        for (int dir : {0, 1}) {
            dome.mCollisionDir = dir;
            dome.resolveCollision({{0, 1}});
            for (const ProjectorModel *p : {a.get(), b.get()}) {
                QVERIFY(std::isfinite(p->position.x()) && std::isfinite(p->position.y()));
                QVERIFY(std::isfinite(p->mLensShift.shiftH) && std::isfinite(p->mLensShift.shiftV));
            }
        }
        QVERIFY(near(a->position, QVector3D(0.0f, 1.0f, 0.0f)));
    }

    void collisionUpDown()
    {
        FulldomeModel dome(nullptr);
        dome.mCollisionDir = 1;
        auto a = projector(0.0f, -20.0f, 50.0f);
        auto b = projector(0.1f, -20.0f, 50.0f);
        auto c = projector(0.2f, -20.0f, 50.0f);
        a->mLayoutWRatio = 0.5f;
        b->mLayoutWRatio = 0.2f;
        c->mLayoutWRatio = 0.8f;
        dome.mLayoutPrjs = {a.get(), b.get()};
        dome.resolveCollision({{0, 1}});
        QVERIFY(near(b->mLockOffset.y(), 0.4f));
        QVERIFY(near(a->mLockOffset.y(), 0.0f));

        dome.mLayoutPrjs = {a.get(), b.get(), c.get()};
        dome.resolveCollision({{0, 1, 2}});
        QVERIFY(near(b->mLockOffset.y(), 0.4f) && near(c->mLockOffset.y(), 0.4f));
        QVERIFY(near(b->mLockOffset.x(), -0.2f) && near(c->mLockOffset.x(), 0.2f));
    }
};

TRELVO_TEST(TestFulldomeScreen, "FulldomeScreen")
#include "tst_FulldomeScreen.moc"
