/*
 * Exercises a dome model by building a fresh one per test case, setting its fields, running its
 * methods and comparing the results with numbers worked out from the geometry. Mesh tests call
 * setScreenShape() or the grid builders and check counts, points and normals; hit-test and angle
 * tests map points through mTransform. Layout tests fill mLayoutPrjs and mLayoutRowInfos, let
 * calcLayerWratios() write ratios into the projectors, then have layoutPrjToScreen() place them.
 * Collision tests hand index groups to resolveCollision(). The tests own the projectors through
 * smart pointers; the dome's list holds raw pointers.
 */
#include "testregistry.h"

#include "core/LayoutMath.h"
#include "core/Optics.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FulldomeModel.h"

#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr float kPi = 3.14159265358979f;

// A difference equal to tol still passes. A NaN on either side makes the comparison false, so
// QVERIFY(near(...)) fails on it instead of letting it through.
bool near(float a, float b, float tol = 1e-4f)
{
    return std::fabs(a - b) <= tol;
}

// The tolerance bounds the length of the difference vector, not the single components, so small
// errors on several axes add up.
bool near(const QVector3D &a, const QVector3D &b, float tol = 1e-4f)
{
    return (a - b).length() <= tol;
}

// Gives the mesh's own local coordinates. Map the result through the dome's mTransform before
// comparing it with world positions.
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
    // Throw ratio 1 at 2 m makes the image 2 m wide, so 1 % of shift is 2 cm. With hMin -20 and
    // hMax 50 the x range runs from -1.0 to 0.4 m; the sign turns over because the body moves
    // against the shift.
    prj->mThrowRatio = 1.0;
    prj->mProjDistance = 2.0f;
    prj->mLensShift.mode = 3;
    prj->mLensShift.hMin = hMin;
    prj->mLensShift.hMax = hMax;
    // The vertical range is the same for every projector built here. A test that needs another
    // one, such as an empty range, overwrites it afterwards.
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
        // the rows' records, which the layout reads, say the same
        QCOMPARE(dome.mAllRowsProp->installation, 0);
        for (const LayoutRowProperty *row : dome.mRowProps)
            QCOMPARE(row->installation, 0);
        // One entry for each number that sizeSnapshots() compares below.
        QCOMPARE(dome.mSizeUndo.size(), 8);
        QVERIFY(dome.getWidth() > 0.0f && dome.getHeight() > 0.0f);
        QCOMPARE(dome.getBorderPrimitive(), int(GL_LINES));

        dome.position = QVector3D(1.0f, 0.5f, 2.0f);
        dome.updateModelMatrix();
        // The local origin lies one radius in front of the dome's centre: with R = 3, z becomes 2
        // - 3 = -1, and a local z of 3 lands back on the position's z of 2.
        QVERIFY(near(dome.mTransform.map(QVector3D()), QVector3D(1.0f, 0.5f, -1.0f)));
        // Drawn with the same matrix: the sphere centre (local z = R) above the position.
        QCOMPARE(dome.modelMatrix, dome.mTransform);
    }

    // Qt Test calls the slot with the _data suffix first and then runs the slot of the same name
    // once per row, so the two names have to stay paired.
    void meshCounts_data()
    {
        QTest::addColumn<float>("openRate");
        QTest::addColumn<float>("ring");
        QTest::addColumn<bool>("ellipsoid");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("gridLines");
        QTest::addColumn<int>("quads");
        // Open rate 70 gives 15 row steps of 49 columns with two vertices per column: 15 * 98 =
        // 1470. The rim has 48 segments, so 96 line vertices. Grid lines are 25 meridians of 15
        // segments and 9 parallels of 48: 25 * 30 + 9 * 96 = 1614. Quads come to 8 per row step.
        QTest::newRow("defaults") << 70.0f << 0.0f << false << 1470 << 96 << 1614 << 120;
        QTest::newRow("ellipsoid") << 70.0f << 0.0f << true << 1470 << 96 << 1614 << 120;
        // 24 row steps (not 23), no rim
        QTest::newRow("closed sphere") << 0.0f << 0.0f << false << 24 * 98 << 0 << 25 * 24 * 2 + 13 * 96 << 192;
        // Twelve row steps: 25 meridians * 24 plus 7 parallels * 96 make 1272 grid vertices, and
        // 12 * 8 = 96 quads.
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
        // The radii are unequal in every row, yet the sphere and ellipsoid rows expect the same
        // counts: the tessellation depends on the open rate and ring opening, not on the radii.
        dome.mRadius2 = 2.0f;
        dome.mRadius3 = 4.0f;
        dome.setScreenShape();
        // QTEST compares with the named column of the current data row, which is why these
        // expected values are not fetched above.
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
        // With see-through on, the back strip is left empty while the front strip keeps its full
        // 1470 vertices.
        dome.mSeeThrough = true;
        dome.setScreenShape();
        QVERIFY(dome.mBackVertices.isEmpty());
        QCOMPARE(dome.mVertices.size(), 1470);
        // Grid lines off keep what they held.
        dome.mShowGridLines = false;
        // The changed open rate makes a stale count visible: a rebuild would give the hemisphere's
        // 1272 grid vertices, but 1614 must remain, while the surface does rebuild to 12 * 98 =
        // 1176.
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
        // Comparisons with NaN are false, so a range check can let it slip past both limits. This
        // row needs the finite check on the positions as well as the capacity checks.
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
        // The vertex counts grow with the open rate and ring opening, so values outside their
        // normal range must still not exceed the fixed capacities.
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
        // The rim lies at 90 + 0.3 * 90 = 117 degrees from the zenith, which puts the centre 3 *
        // 0.45399 = 1.362 m above it. Adding R gives 4.362; z is 3 because the local centre lies
        // at z = R.
        QVERIFY(near(zenith, QVector3D(0.0f, 4.3620f, 3.0f), 1e-3f));
        QVERIFY(near(dome.mTransform.map(zenith), QVector3D(0.0f, 4.3620f, 0.0f), 1e-3f));
        QVERIFY(near(dome.calcDomeHeight(), zenith.y(), 1e-4f));
        // Rim: the last row rests on y = 0, 2.67 m from the axis.
        PointGrid p, n;
        TexCoordGrid t;
        makeDomeSurfaceGrid(3.0f, 70.0f, 0.0f, 0.0f, 0.0f, p, n, t);
        // 15 row steps need 16 rows of points. Each row holds 49 inner points followed by 49 outer
        // ones.
        QCOMPARE(p.size(), 16);
        QCOMPARE(p.first().size(), 98);
        for (int j = 0; j < 49; ++j) {
            const QVector3D rim = p.last().at(j);
            QVERIFY(near(rim.y(), 0.0f, 1e-4f));
            // The rim's radius is 3 * sin(117 degrees) = 2.673. Subtracting 3 from z measures it
            // from the dome's axis, not from the local origin.
            QVERIFY(near(QVector2D(rim.x(), rim.z() - 3.0f).length(), 2.6730f, 1e-3f));
            // The outer face lies 2 cm outside.
            QVERIFY(near(p.last().at(97 - j).distanceToPoint(rim), 0.02f, 1e-5f));
        }
        // Fisheye texture: zenith in the centre, rim on the disc edge.
        QVERIFY(near(QVector2D(t.first().at(0)).distanceToPoint(QVector2D(0.5f, 0.5f)), 0.0f));
        // The texture radius grows from 0 at the zenith to 0.5 at the last row, so the dome fills
        // the disc inscribed in the unit square.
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
        // Column 24 is the middle of the 49, at azimuth 0. The centre is given in local
        // coordinates, hence z = 3.
        QVERIFY(near(dome.calcAzimuth(QVector3D(0, 0, 3), p.at(5).at(24)), 0.0f));
        p.clear();
        n.clear();
        t.clear();
        makeDomeSurfaceGrid(3.0f, 70.0f, 0.0f, 0.0f, 90.0f, p, n, t);
        // A positive pan lowers the azimuth: the same column goes from 0 to -90 degrees.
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
        // Scaling pulls the zenith vertex towards the local origin, which is not the sphere's
        // centre. It ends well inside the shell, so the test must reject it.
        QVERIFY(!dome.isPointOnSurface(dome.mTransform.map(fulldomePos(dome.mVertices.first()) * 0.9f)));
    }

    // The layout plans on the surface the view draws: the mesh's vertex at
    // polar angle theta and column angle phi is the layout's point at
    // elevation 90 - theta and azimuth phi, normal and angles included.
    void layoutPointsLieOnTheMesh_data()
    {
        QTest::addColumn<float>("openRate");
        QTest::addColumn<float>("ring");
        QTest::addColumn<float>("tilt");
        QTest::addColumn<float>("pan");
        QTest::addColumn<bool>("ellipsoid");
        QTest::addColumn<float>("centreY");
        // position (1, 0.5, 2); the sphere centre R - drop above its lowest point
        QTest::newRow("level") << 70.0f << 0.0f << 0.0f << 0.0f << false << 0.5f + 1.36197f;
        // The tilt adds to the rim's polar angle: 117 + 30 = 147 degrees, and -3 * cos(147
        // degrees) = 2.51601.
        QTest::newRow("tilted 30") << 70.0f << 0.0f << 30.0f << 0.0f << false << 0.5f + 2.51601f;
        QTest::newRow("panned 40") << 70.0f << 0.0f << 0.0f << 40.0f << false << 0.5f + 1.36197f;
        QTest::newRow("ring 25") << 70.0f << 25.0f << 0.0f << 0.0f << false << 0.5f + 1.36197f;
        // radii 3 (z), 2.5 (y), 3.5 (x)
        QTest::newRow("ellipsoid") << 70.0f << 0.0f << 0.0f << 0.0f << true << 0.5f + 1.13498f;
        // 90 + 20 = 110 degrees, and -3 * cos(110 degrees) = 1.02606. The pan and the 10 % ring do
        // not enter into it.
        QTest::newRow("hemisphere tilted and panned") << 100.0f << 10.0f << 20.0f << -60.0f << false
                                                      << 0.5f + 1.02606f;
    }

    void layoutPointsLieOnTheMesh()
    {
        QFETCH(float, openRate);
        QFETCH(float, ring);
        QFETCH(float, tilt);
        QFETCH(float, pan);
        QFETCH(bool, ellipsoid);
        QFETCH(float, centreY);
        FulldomeModel dome(nullptr);
        dome.position = QVector3D(1.0f, 0.5f, 2.0f);
        dome.mOpenRate = openRate;
        dome.mRingOpening = ring;
        dome.mTilt = tilt;
        dome.mPan = pan;
        dome.mEllipsoid = ellipsoid;
        dome.mRadius2 = 2.5f;
        dome.mRadius3 = 3.5f;
        dome.updateModelMatrix();
        QVERIFY(near(dome.layoutCentreWorld(), QVector3D(1.0f, centreY, 2.0f), 1e-4f));

        PointGrid p, n;
        TexCoordGrid t;
        if (ellipsoid)
            makeEllipsoidDomeSurfaceGrid(3.0f, 2.5f, 3.5f, openRate, ring, tilt, pan, p, n, t);
        else
            makeDomeSurfaceGrid(3.0f, openRate, ring, tilt, pan, p, n, t);
        // Half the row length, because the second half belongs to the outer face and would not lie
        // on the layout surface.
        const int rows = p.size(), cols = p.first().size() / 2;
        // At open rate 70 this is 117 degrees, so the elevations below run from 90 at row 0 to -27
        // at the rim. At ring 25 the span is 270 degrees and the azimuths run from -135 to 135.
        const float thetaMax = (1.0f - openRate / 100.0f) * kPi / 2 + kPi / 2;
        const float span = 2 * kPi - ring / 100.0f * 2 * kPi;
        for (int i = 0; i < rows; i += 2) {
            for (int j = 0; j < cols; j += 3) {
                const float el = kPi / 2 - thetaMax * float(i) / float(rows - 1);
                const float az = -span / 2 + span * float(j) / float(cols - 1);
                const SurfacePoint sp = dome.layoutPoint(el, az);
                const QVector3D drawn = dome.mTransform.map(p.at(i).at(j));
                QVERIFY2(near(sp.point, drawn, 2e-3f), qPrintable(QStringLiteral("row %1 col %2").arg(i).arg(j)));
                // The mesh normal is compared without mapping it: tilt and pan are already built
                // into the grid, and mTransform adds no turn of its own.
                QVERIFY(near(sp.normal, n.at(i).at(j), 1e-3f));
                QVERIFY(dome.isPointOnSurface(drawn));
                // 5 cm along the normal is more than the hit test's tolerance, so a point that far
                // off the shell must miss.
                QVERIFY(!dome.isPointOnSurface(drawn + 0.05f * sp.normal));
                QVERIFY(near(dome.calcElevationFromCenter(drawn), el, 1e-3f));
                // At row 0 the columns meet in the zenith, where azimuth has no meaning. The
                // remainder folds full turns away, so that -pi and pi at the closed seam count as
                // equal.
                if (i > 0)
                    QVERIFY(near(std::remainder(dome.calcAzimuthFromCenter(drawn) - az, 2 * kPi), 0.0f, 1e-3f));
            }
        }
    }

    void hitTest_data()
    {
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<bool>("hit");
        // Default dome at the origin: sphere centre (0, 1.362, 0), R 3.
        QTest::newRow("zenith") << QVector3D(0.0f, 4.362f, 0.0f) << true;
        QTest::newRow("side") << QVector3D(3.0f, 1.362f, 0.0f) << true;
        // 2 cm short of the radius still counts as a hit, whereas the next row, 5 cm beyond it,
        // does not.
        QTest::newRow("inside tolerance") << QVector3D(0.0f, 1.362f, -2.98f) << true;
        QTest::newRow("too far") << QVector3D(3.05f, 1.362f, 0.0f) << false;
        // The shell is tested, not the volume inside it.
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
        // The comparison does not fold full turns, so the direction straight back has to come out
        // as +pi and not -pi.
        QTest::newRow("back") << QVector3D(0, -2, 2) << kPi << -kPi / 4;
        // Straight up has no azimuth of its own; 0 is the expected answer there.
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
        // From the centre of the sphere the dome is drawn on, 1.362 m above
        // its lowest point: not from the lowest point.
        const QVector3D centre(1.0f, 0.5f + 1.36197f, 1.0f);
        QVERIFY(near(dome.layoutCentreWorld(), centre));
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
        // The first number is the radius, the fourth the open rate, the sixth the pan and the last
        // the ellipsoid flag as 1 or 0. Only the radius and the pan differ between the two lists,
        // because the flag was set before the first save.
        QCOMPARE(dome.mSizeUndo, (QVector<float>{3, 3, 3, 70, 0, 0, 0, 1}));
        QCOMPARE(dome.mSizeRedo, (QVector<float>{5, 3, 3, 70, 0, 30, 0, 1}));
    }

    // ---------------------------------------------------------------- layout

    void layerWidthRatios_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<float>>("wr");
        // With n images in a layer, i counted from 0, the expected ratio is (n - 0.5 - i + row /
        // rows) / n, wrapped into 0 to 1. For four images in one layer the first is 3.5 / 4 =
        // 0.875.
        QTest::newRow("four") << QList<int>{4} << QList<float>{0.875f, 0.625f, 0.375f, 0.125f};
        QTest::newRow("three") << QList<int>{3} << QList<float>{5.0f / 6, 0.5f, 1.0f / 6};
        // The second layer is turned by half an image against the first: 0.875 + 0.125 = 1 wraps
        // to 0, then 0.75, 0.5 and 0.25 follow.
        QTest::newRow("two layers of four")
            << QList<int>{4, 4} << QList<float>{0.875f, 0.625f, 0.375f, 0.125f, 0.0f, 0.75f, 0.5f, 0.25f};
        QTest::newRow("two layers of one") << QList<int>{1, 1} << QList<float>{0.5f, 0.0f};
        // An empty layer takes no projectors but still counts as a row. The last layer is row 2 of
        // 3, so 0.5 + 2 / 3 = 1.1667 wraps to 1 / 6.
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
        // Height ratios run from 0 at the horizon to 1 at the zenith (pi / 2). The first layer's
        // centre at 0.3 makes the layer step twice that, about 0.382, and the second layer is
        // expected a tenth of a step lower: 0.4456 - 0.0382 = 0.4074.
        const float step = 2.0f * 0.3f / (kPi / 2);
        QVERIFY(near(prjs[0]->mLayoutHRatio, 0.3f / (kPi / 2)));
        // When the second layer is empty, the projector after the first layer belongs to a later
        // row, and these expectations would not fit it.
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
        // A stale value, so that the check for 1/2 below proves the call has overwritten it.
        p1->mLayoutWRatio = 0.42f;
        dome.mLayoutPrjs = {p0.get(), p1.get()};
        // The second layer sits exactly at the zenith, where the circle of its elevation shrinks
        // to nothing. Its width ratio must still come out finite.
        dome.mLayoutRowInfos = {LayoutRowInfo{3, 0.0f, 2.0f}, LayoutRowInfo{1, kPi / 2, 2.0f}};
        dome.mBlendH = 0.0f;
        // Images one third of the horizon wide: centres 5/6, 1/2, 1/6.
        const double w = 2.0 * kPi * 3.0 / 3.0;
        dome.calcPrjPosRatio(w, 1.0, &ratios);
        // The entry from before is replaced, not added to: 3 + 1 places. There are four places but
        // only two projectors, so the first two places go to p0 and p1 and the others appear in
        // the list alone.
        QCOMPARE(ratios.size(), 4);
        QVERIFY(near(ratios.at(0).first, 5.0f / 6));
        QVERIFY(near(ratios.at(2).first, 1.0f / 6));
        QVERIFY(near(ratios.at(3).second, 1.0f));
        QVERIFY(std::isfinite(ratios.at(3).first));
        QVERIFY(near(p0->mLayoutWRatio, 5.0f / 6));
        QVERIFY(near(p1->mLayoutWRatio, 0.5f));
        // The list is optional; a null pointer must be accepted.
        dome.calcPrjPosRatio(w, 1.0, nullptr);
    }

    void imageSizeAndBestRows()
    {
        FulldomeModel dome(nullptr);
        QSizeF one = dome.calcPerImageSize(0, 1, 2.0f);
        // One row covers the quarter circle from horizon to zenith: pi * 3 / 2 = 4.71 m high, and
        // twice as wide at aspect 2.
        QVERIFY(near(float(one.height()), kPi * 3.0f / 2.0f));
        QVERIFY(near(float(one.width()), kPi * 3.0f));
        QSizeF two = dome.calcPerImageSize(7, 2, 1.0f);
        // Two rows halve the height and add 10 %: 1.1 * 2.356 = 2.59 m.
        QVERIFY(near(float(two.height()), 1.1f * kPi * 3.0f / 4.0f));
        QVERIFY(!dome.calcPerImageSize(1, 0, 1.0f).isValid());
        QVERIFY(!dome.calcPerImageSize(1, -2, 1.0f).isValid());

        // 1 row gives a 4.71 m tall 16:9 image (about 212 inches diagonal).
        QCOMPARE(dome.calcBestQuantityLayout(16.0f / 9, 1000.0f, 0.0f, QString(), QString()).second, 1);
        const float d3 = calcDiagonalInch(float(dome.calcPerImageSize(0, 3, 16.0f / 9).width()),
                                          float(dome.calcPerImageSize(0, 3, 16.0f / 9).height()));
        // The limit lies just above the diagonal of a three-row image, so one and two rows are
        // still too large and three is the first count that fits.
        QCOMPARE(dome.calcBestQuantityLayout(16.0f / 9, d3 + 0.01f, 0.0f, QString(), QString()).second, 3);
        // No row count gives images this small, and the answer falls back to one row.
        QCOMPARE(dome.calcBestQuantityLayout(16.0f / 9, 1.0f, 0.0f, QString(), QString()).second, 1);
    }

    void firstLayerPose()
    {
        FulldomeModel dome(nullptr);
        const QVector3D c(0.0f, 1.36197f, 0.0f);
        float pitch = 0.0f, yaw = 0.0f;
        // Front, 45 degrees up, 2 m from the target along the normal.
        QVector3D p = calcDomeProjectorPose(dome, 0.5f, 0.5f, 2.0f, pitch, yaw);
        // The target lies 3 m from the centre and the projector 2 m back towards it, so 1 m
        // remains along the 45 degree line: 0.707 up and 0.707 towards -z.
        const float s = 3.0f * std::sqrt(0.5f) - 2.0f * std::sqrt(0.5f);
        QVERIFY(near(p, c + QVector3D(0.0f, s, -s)));
        QVERIFY(near(pitch, kPi / 4));
        QVERIFY(near(yaw, 0.0f));
        // Image on the +x side: the projector turns toward it, yaw +90 degrees.
        p = calcDomeProjectorPose(dome, 0.25f, 0.5f, 2.0f, pitch, yaw);
        QVERIFY(p.x() > 0.0f && near(p.z(), 0.0f));
        QVERIFY(near(yaw, kPi / 2));

        // Below the stand height: lifted to it, still aiming at the target.
        dome.mStandHeight = 2.0f;
        const float el = 0.1f * kPi / 2;
        const QVector3D target = c + QVector3D(0.0f, 3.0f * std::sin(el), -3.0f * std::cos(el));
        // The target is 9 degrees up, and 3 m back along the normal ends at the centre's height of
        // 1.362 m, under the stand height of 2. After the lift the pitch has to be worked out
        // again from the new place.
        p = calcDomeProjectorPose(dome, 0.5f, 0.1f, 3.0f, pitch, yaw);
        QVERIFY(near(p.y(), 2.0f));
        QVERIFY(near(yaw, 0.0f));
        const QVector3D v = target - p;
        QVERIFY(near(pitch, std::atan2(v.y(), std::sqrt(v.x() * v.x() + v.z() * v.z())), 1e-3f));

        // A throw longer than the dome is wide would stand the projector
        // outside the shell, lighting the dome's back: it stays inside.
        dome.mStandHeight = 0.0f;
        // Unlimited, 7 m from a target at radius 3 would end 4 m from the centre on the far side.
        // The expected limit is 0.3 m inside the shell.
        p = calcDomeProjectorPose(dome, 0.5f, 0.5f, 7.0f, pitch, yaw);
        QVERIFY(p.distanceToPoint(c) <= 3.0f - 0.3f + 1e-3f);
        const QVector3D aim = dome.layoutPointAt(0.5f, 0.5f).point - p;
        QVERIFY(near(pitch, std::atan2(aim.y(), std::sqrt(aim.x() * aim.x() + aim.z() * aim.z())), 1e-3f));
    }

    void layoutPlacesLayers_data()
    {
        QTest::addColumn<float>("tilt");
        QTest::addColumn<float>("pan");
        QTest::newRow("level") << 0.0f << 0.0f;
        QTest::newRow("tilted and panned") << 30.0f << 40.0f;
    }

    void layoutPlacesLayers()
    {
        QFETCH(float, tilt);
        QFETCH(float, pan);
        FulldomeModel dome(nullptr);
        dome.mTilt = tilt;
        dome.mPan = pan;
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
        // Has to come before the layout, which reads the row index and the ratios this call writes
        // into the projectors.
        dome.calcLayerWratios();
        ref->mLayoutWRatio = prjs[0]->mLayoutWRatio;
        ref->mLayoutHRatio = prjs[0]->mLayoutHRatio;
        // With this flag off, the layout takes each projector's installation from the record of
        // its own row, so the two layers can differ.
        dome.mSameForAllRows = false;
        dome.mRowProps.at(1)->installation = 1;
        dome.mRowProps.at(0)->installation = 0;
        // Kept now because the layout lowers the ratio in the projector itself, and the planned
        // pose is worked out from the old value.
        const float plannedHr = prjs[0]->mLayoutHRatio;
        dome.layoutPrjToScreen(ref.get(), 9.0f);

        // The lowest layer's bodies stand where their planned places put
        // them; an image that stopped short of the equator is turned down
        // until its lower edge reaches it, no farther.
        float pitch = 0.0f, yaw = 0.0f;
        const QVector3D p0 = calcDomeProjectorPose(dome, prjs[0]->mLayoutWRatio, plannedHr, 2.5f, pitch, yaw);
        QVERIFY(near(prjs[0]->position, p0));
        QVERIFY(prjs[0]->mLayoutHRatio < plannedHr);
        for (int i = 0; i < 4; ++i) {
            std::array<QVector3D, 4> edges;
            QVERIFY(dome.castImage(*prjs[i], nullptr, &edges, nullptr));
            // The elevation is measured in the dome's own frame, so the same narrow band of 0.02
            // rad under the equator holds for the tilted case too.
            const float lowerEdge = dome.calcElevationFromCenter(edges[3]);
            QVERIFY2(lowerEdge < 1e-3f && lowerEdge > -0.02f, qPrintable(QString::number(double(lowerEdge))));
        }
        // The distance comes from the layer's record, 2.5 here and 1.5 for the top layer, not from
        // the 9.0 passed to the call.
        QCOMPARE(prjs[0]->mProjDistance, 2.5f);
        QCOMPARE(prjs[0]->mInstallation, 0);
        QCOMPARE(prjs[0]->mZoom, 80.0f);
        QCOMPARE(prjs[0]->mLensShift.shiftV, 12.0f);

        // The top layer stands at the reference height of the dome's own
        // frame, across its axis from the target.
        const QVector3D refPos =
            calcDomeProjectorPose(dome, ref->mLayoutWRatio, ref->mLayoutHRatio, dome.mLayoutDistance, pitch, yaw);
        // Takes world points into the frame tilted and panned with the dome, where y runs along
        // its axis. Comparing heights in world space would fail for the tilted row.
        const QMatrix4x4 toFrame = (dome.mTransform * dome.layoutFrame()).inverted();
        const ProjectorModel *top = prjs[4].get();
        QCOMPARE(top->mLayoutRow, 1);
        QVERIFY(near(toFrame.map(top->position).y(), toFrame.map(refPos).y(), 1e-3f));
        const QVector3D topTarget = toFrame.map(dome.layoutPointAt(top->mLayoutWRatio, top->mLayoutHRatio).point);
        // With the heights set to 0, a negative product means that the projector and its target
        // lie on opposite sides of the axis.
        QVERIFY(QVector3D::dotProduct(QVector3D(topTarget.x(), 0, topTarget.z()),
                                      QVector3D(toFrame.map(top->position).x(), 0, toFrame.map(top->position).z()))
                < 0.0f);
        QCOMPARE(top->mProjDistance, 1.5f);
        QCOMPARE(top->mInstallation, 1);
        // The shift ends equal to the reference's after the installation flip.
        QCOMPARE(top->mLensShift.shiftV, 12.0f);

        // Every image centre aimed at its target, the image upright along
        // the dome's meridian there (turned with a tilted dome).
        const QVector3D axis = calcDomeRotation(tilt, pan).rotatedVector(QVector3D(0, 1, 0));
        for (const auto &prj : prjs) {
            const QVector3D target = dome.layoutPointAt(prj->mLayoutWRatio, prj->mLayoutHRatio).point;
            float fovTop = 0.0f, fovBottom = 0.0f;
            // Lens shift makes the upper and lower angles unequal. The image centre is the mean of
            // their tangents, not of the angles, because the image is flat.
            prj->calcVerticalFovs(&fovTop, &fovBottom);
            const QQuaternion q =
                prj->turn();
            const QVector3D centreRay =
                q.rotatedVector(QVector3D(0.0f, 0.5f * (std::tan(fovTop) + std::tan(fovBottom)), -1.0f)).normalized();
            // distanceToLine() expects a unit direction, which is why the ray is normalized above.
            const QVector3D lens = prj->getLensPosition();
            QVERIFY2(target.distanceToLine(lens, centreRay) < 1e-3f, qPrintable(prj->getName()));
            const QVector3D up = q.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));
            // The cross product is the normal of the plane holding the axis and the ray. An up
            // vector with no part along it lies in that plane, so the image is not rolled against
            // the meridian.
            QVERIFY(std::fabs(QVector3D::dotProduct(up, QVector3D::crossProduct(axis, centreRay).normalized())) < 1e-3f);
        }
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
        // Set by hand, without calcLayerWratios(), which would write the row index anew. Row 20
        // has no record, so the shared one applies even though mSameForAllRows is off.
        prj->mLayoutRow = 20;
        dome.layoutPrjToScreen(ref.get(), 0.0f);
        QCOMPARE(prj->mInstallation, 1);
    }

    // With a ring opening each layer spreads over the azimuths the ring
    // covers, none in the gap, in equal shares between the cut edges.
    void ringLayersStayBetweenTheCutEdges()
    {
        FulldomeModel dome(nullptr);
        dome.mRingOpening = 25.0f;
        // A 25 % opening leaves 270 degrees, 135 to each side of the front.
        const float half = 0.75f * kPi;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 10; ++i) {
            prjs.push_back(projector(0.0f, -20.0f, 50.0f));
            dome.mLayoutPrjs.append(prjs.back().get());
        }
        const QList<int> counts{5, 3, 2};
        for (int i = 0; i < counts.size(); ++i)
            dome.mLayoutRowInfos.append(LayoutRowInfo{counts.at(i), 0.3f + 0.5f * i, 2.0f});
        dome.calcLayerWratios();
        int k = 0;
        for (int row = 0; row < counts.size(); ++row) {
            // For the layer of five the share is 54 degrees, so its outermost centres are expected
            // at -108 and 108.
            const float share = 2 * half / float(counts.at(row));
            float lowest = 10.0f, highest = -10.0f;
            // k keeps counting from layer to layer, because the projectors stand in the list layer
            // by layer.
            for (int c = 0; c < counts.at(row); ++c, ++k) {
                const float az = calcDomeAzimuth(dome.mRingOpening, prjs[size_t(k)]->mLayoutWRatio);
                lowest = std::min(lowest, az);
                highest = std::max(highest, az);
                const QVector3D planned =
                    dome.layoutPointAt(prjs[size_t(k)]->mLayoutWRatio, prjs[size_t(k)]->mLayoutHRatio).point;
                QVERIFY(isDomeAzimuthCovered(dome.mRingOpening, dome.calcAzimuthFromCenter(planned)));
            }
            // no turn against the row below: that would push one into the gap
            QVERIFY(near(lowest, -half + share / 2, 1e-4f));
            QVERIFY(near(highest, half - share / 2, 1e-4f));
        }
        // Laid out, the outer images are drawn to the cut edges; the centres
        // stay inside.
        auto ref = projector(0.0f, -20.0f, 50.0f);
        ref->mLayoutWRatio = prjs[0]->mLayoutWRatio;
        ref->mLayoutHRatio = prjs[0]->mLayoutHRatio;
        dome.layoutPrjToScreen(ref.get(), 0.0f);
        for (const auto &prj : prjs) {
            const float az = calcDomeAzimuth(dome.mRingOpening, prj->mLayoutWRatio);
            QVERIFY(std::fabs(az) < half);
        }
        // The planned centre was at -135 + 27 = -108 degrees; after the layout it has to lie
        // strictly closer to the cut edge.
        QVERIFY(calcDomeAzimuth(dome.mRingOpening, prjs[0]->mLayoutWRatio) < -half + 0.75f * kPi / 5);
    }

    // Pairs and threes of bodies that overlap are pulled apart by the lens's
    // lock: left and right or up and down, within the lock ranges, each
    // image staying where it was, the dome where it stood; the tilted
    // dome's turned (rolled) projectors move along their own axes.
    void collisionGroupsPulledApart_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("roll");
        for (int direction : {0, 1}) {
            for (int count : {2, 3}) {
                for (int installation : {0, 1}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3")
                                                 .arg(direction ? "up-down" : "left-right")
                                                 .arg(count)
                                                 .arg(installation ? "ceiling" : "desk")))
                        << direction << count << installation << 0.0f;
                }
            }
            QTest::newRow(qPrintable(QStringLiteral("%1 3 rolled").arg(direction ? "up-down" : "left-right")))
                << direction << 3 << 0 << 25.0f;
        }
    }

    void collisionGroupsPulledApart()
    {
        QFETCH(int, direction);
        QFETCH(int, count);
        QFETCH(int, installation);
        QFETCH(float, roll);
        FulldomeModel dome(nullptr);
        dome.mCollisionDir = direction;
        const QVector3D stored = dome.position;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        QList<QPair<QVector3D, QVector3D>> images;
        for (int i = 0; i < count; ++i) {
            auto prj = projector(0.1f * float(i), -30.0f, 30.0f);
            prj->mInstallation = installation;
            // Neighbours are only 12 cm apart sideways and 3 cm in height, so the bodies overlap
            // and form one group. This replaces the position given to projector().
            prj->position = QVector3D(0.12f * float(i), 1.0f + 0.03f * float(i), 1.5f);
            prj->rotation = QVector3D(20.0f, 0.0f, roll);
            prj->mLayoutWRatio = 0.5f;
            prj->mLayoutHRatio = 0.2f * float(i + 1);
            // The body mesh and the matrix are brought up to date before the collision search,
            // since rotation and position were set directly.
            prj->createBodyBorderMesh();
            prj->updateModelMatrix();
            dome.mLayoutPrjs.append(prj.get());
            prjs.push_back(std::move(prj));
        }
        const QVector3D m = dome.mCollisionMargin;
        QList<QList<int>> groups;
        QVERIFY(findCollisionGroups(dome.mLayoutPrjs, m.x(), m.y(), m.z(), groups) > 0);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().size(), count);

        // Where each image's centre meets the plane across the lens axis
        // through the planned point: the lock ranges size it there.
        struct Plane {
            QVector3D point, normal;
        };
        auto centreRay = [](const ProjectorModel &prj) {
            float top = 0, bottom = 0, left = 0, right = 0;
            prj.calcVerticalFovs(&top, &bottom);
            prj.calcHorizontalFovs(&left, &right);
            const QQuaternion q = prj.turn();
            return q.rotatedVector(QVector3D(0.5f * (std::tan(left) + std::tan(right)),
                                             0.5f * (std::tan(top) + std::tan(bottom)), -1.0f));
        };
        // Cuts the centre ray with the plane. The ray's length does not matter, because the
        // division by its part along the normal scales it.
        auto imageCentre = [&centreRay](const ProjectorModel &prj, const Plane &plane) {
            const QVector3D ray = centreRay(prj);
            const QVector3D lens = prj.getLensPosition();
            return lens + ray * (QVector3D::dotProduct(plane.point - lens, plane.normal)
                                 / QVector3D::dotProduct(ray, plane.normal));
        };
        QList<Plane> planes;
        QList<QVector3D> before;
        for (const auto &prj : prjs) {
            const QVector3D axis = prj->turn()
                                       .rotatedVector(QVector3D(0, 0, -1));
            // Distance along the lens axis, not straight to the planned point, so the plane stays
            // square to the axis even when the point lies off it.
            const float d = QVector3D::dotProduct(
                dome.layoutPointAt(prj->mLayoutWRatio, prj->mLayoutHRatio).point - prj->getLensPosition(), axis);
            planes.append(Plane{prj->getLensPosition() + d * axis, axis});
            before.append(imageCentre(*prj, planes.last()));
        }
        QCOMPARE(dome.resolveCollision(groups), 1);
        QList<QList<int>> left;
        // The matrices are refreshed from the new positions before the second search.
        for (const auto &prj : prjs)
            prj->updateModelMatrix();
        QCOMPARE(findCollisionGroups(dome.mLayoutPrjs, m.x(), m.y(), m.z(), left), 0);
        QCOMPARE(dome.position, stored);
        for (size_t i = 0; i < prjs.size(); ++i) {
            const ProjectorModel &prj = *prjs[i];
            QVERIFY(prj.mLockOffset.x() >= prj.mLockRangeX.min - 1e-5f && prj.mLockOffset.x() <= prj.mLockRangeX.max + 1e-5f);
            QVERIFY(prj.mLockOffset.y() >= prj.mLockRangeY.min - 1e-5f && prj.mLockOffset.y() <= prj.mLockRangeY.max + 1e-5f);
            // The body has moved, so the centre can only stay in place if the lens shift makes up
            // for the move.
            QVERIFY2(near(imageCentre(prj, planes.at(int(i))), before.at(int(i)), 2e-3f), qPrintable(QString::number(i)));
            // moved along the chosen direction first
            QVERIFY(direction == 0 || std::fabs(prj.mLockOffset.x()) < 1e-5f || count == 3);
            // never below the floor
            QVERIFY(prj.position.y() >= 0.5f * prj.mDimensions.y() - 1e-4f);
        }
        // A second run from there gives the same.
        const QVector3D once = prjs.back()->position;
        dome.resolveCollision(groups);
        QVERIFY(near(prjs.back()->position, once, 1e-4f));
    }

    void largerGroupsAreLeftAlone()
    {
        FulldomeModel dome(nullptr);
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 4; ++i) {
            prjs.push_back(projector(0.05f * float(i), -30.0f, 30.0f));
            prjs.back()->createBodyBorderMesh();
            dome.mLayoutPrjs.append(prjs.back().get());
        }
        for (int direction : {0, 1}) {
            dome.mCollisionDir = direction;
            // A group of four is too large to be pulled apart, and 7 and -1 are not valid indices
            // into the list. The call returns 1 here although no body moves, so the result does
            // not tell whether anything was moved.
            QCOMPARE(dome.resolveCollision({{0, 1, 2, 3}, {7, -1}}), 1);
            for (size_t i = 0; i < prjs.size(); ++i)
                QVERIFY(near(prjs[i]->position, QVector3D(0.05f * float(i), 1.0f, 0.0f)));
        }
    }

    void collisionMovesSkipEmptyRanges()
    {
        FulldomeModel dome(nullptr);
        auto a = projector(0.0f, 0.0f, 0.0f);
        auto b = projector(0.1f, 0.0f, 0.0f);
        // With the horizontal range empty too, the lock has no travel in either direction.
        // Dividing by the width of such a range would give infinity or NaN, hence the finite
        // checks.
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

};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included here, after
// the class, for the meta-object code to be built.
TRELVO_TEST(TestFulldomeScreen, "FulldomeScreen")
#include "tst_FulldomeScreen.moc"
