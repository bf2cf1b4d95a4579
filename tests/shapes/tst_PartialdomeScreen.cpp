/*
 * Checks the partial dome's geometry and projector layout on plain vertex lists and numbers, with
 * no GL context. A test sets the model's fields directly and then calls setScreenShape(), which
 * rebuilds the meshes and the values derived from them, such as mCenter and mArcAngles; a field
 * changed later has no effect on these until the next call. Layout tests also hand the model raw
 * pointers to projectors that the test itself owns, and read the results back from those
 * projectors. Openings are percentages and pan is in degrees, while mArcAngles and the angles
 * given to getSurfacePoint() are in radians.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorModel.h"
#include "shapes/PartialdomeModel.h"

#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

namespace {
// Degrees per radian: multiply to get degrees, divide to get radians.
constexpr float kDeg = 57.29578f;

// The ratios place the projector on the band: width runs from the left edge (0) to the right (1),
// height from the top edge (0) down (1). The caller owns the result and must keep it alive while a
// model lays it out.
std::unique_ptr<ProjectorModel> partialdomeProjector(int index, float wr, float hr)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->mPrjIndex = index;
    prj->mLayoutWRatio = wr;
    prj->mLayoutHRatio = hr;
    return prj;
}

// The tolerance is an absolute distance and does not grow with the coordinates. A NaN in either
// point makes the comparison false, so it fails the check.
bool partialdomeFuzzy(const QVector3D &a, const QVector3D &b, float eps = 1e-3f)
{
    return (a - b).length() <= eps;
}

// Direction a projector with these angles projects to (it looks along -z
// when not turned; yaw is applied negated).
QVector3D lookDirection(const ProjectorModel &prj)
{
    // Example: rotation.y of -45 becomes a yaw of +45, which carries (0, 0, -1) to about (-0.707,
    // 0, -0.707), to the left. Roll is taken as 0, as it does not change the direction.
    return QQuaternion::fromEulerAngles(prj.rotation.x(), -prj.rotation.y(), 0.0f)
        .rotatedVector(QVector3D(0.0f, 0.0f, -1.0f));
}
} // namespace

// Partial dome: band meshes and their buffer bounds, placement on walls,
// sphere hit test and angles, and the projector layout on the band.
class TestPartialdomeScreen : public QObject
{
    Q_OBJECT
    float mRoomW = 0.0f, mRoomD = 0.0f;

private slots:
    // Runs before each test and each data row. The room size is global, so a test that changes it
    // would otherwise alter the wall positions seen by later ones.
    void init()
    {
        mRoomW = globalSettings.roomWidth;
        mRoomD = globalSettings.roomDepth;
    }
    // Runs after a failed test as well, so the room size is restored in that case too.
    void cleanup()
    {
        globalSettings.roomWidth = mRoomW;
        globalSettings.roomDepth = mRoomD;
    }

    void meshCounts_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("bottom");
        QTest::addColumn<float>("ring");
        QTest::addColumn<bool>("seeThrough");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("grid");
        QTest::newRow("defaults") << 3.0f << 60.0f << 60.0f << 50.0f << false << 500 << 500 << 136 << 788;
        // Only the outer surface goes away; the inner mesh, border and grid keep their default
        // counts.
        QTest::newRow("see-through") << 3.0f << 60.0f << 60.0f << 50.0f << true << 500 << 0 << 136 << 788;
        // 3600 grid-line vertices would pass the 3000 of the buffer.
        QTest::newRow("nothing open") << 3.0f << 0.0f << 0.0f << 0.0f << false << 2352 << 2352 << 288 << 0;
        // The band has no width but still has height, so a degenerate surface of 20 vertices
        // remains, without border or grid lines.
        QTest::newRow("ring fully open") << 3.0f << 60.0f << 60.0f << 100.0f << false << 20 << 20 << 0 << 0;
        QTest::newRow("no height") << 3.0f << 100.0f << 100.0f << 50.0f << false << 0 << 0 << 0 << 0;
        // Out-of-range percentages from a file are taken as 0 and 100.
        QTest::newRow("out of range") << 3.0f << -40.0f << 150.0f << -20.0f << false << 1176 << 1176 << 240 << 1848;
        QTest::newRow("zero radius") << 0.0f << 60.0f << 60.0f << 50.0f << false << 0 << 0 << 0 << 0;
    }

    void meshCounts()
    {
        QFETCH(float, radius);
        QFETCH(float, top);
        QFETCH(float, bottom);
        QFETCH(float, ring);
        QFETCH(bool, seeThrough);
        PartialdomeModel dome(nullptr);
        dome.mRadius = radius;
        dome.mTopOpening = top;
        dome.mBottomOpening = bottom;
        dome.mRingOpening = ring;
        dome.mSeeThrough = seeThrough;
        dome.mShowGridLines = true;
        dome.setScreenShape();
        // QTEST compares with the column of that name in the current data row, which is why these
        // columns are not fetched above.
        QTEST(dome.mVertices.size(), "inner");
        QTEST(dome.mBackVertices.size(), "outer");
        QTEST(dome.getBorderVertexCount(), "border");
        QTEST(dome.getGridLineVertexCount(), "grid");
        QVERIFY(dome.mVertices.size() <= PartialdomeModel::kMaxSurfaceVertices);
        QVERIFY(dome.mBorders.size() <= PartialdomeModel::kMaxBorderVertices);
        // A NaN would not show in the counts. The rows with no width, height or radius are where a
        // division by zero could bring one in; where the mesh is empty the loop has nothing to
        // check.
        for (const GLVertex &v : qAsConst(dome.mVertices))
            QVERIFY(std::isfinite(v.position[0]) && std::isfinite(v.texcoord[0]) && std::isfinite(v.texcoord[1]));
    }

    void defaultBandGeometry()
    {
        PartialdomeModel dome(nullptr);
        QCOMPARE(dome.mShapeType, int(ShapePartialdome));
        QCOMPARE(dome.mStickToWall, int(WallFront));
        QCOMPARE(dome.position, QVector3D(0.0f, 0.0f, -5.0f));
        dome.setScreenShape();
        // A 60 percent opening leaves 40 percent of 90 degrees, so the band reaches 36 degrees
        // above and below the equator. The centre is raised by 3 * sin(36°) = 1.7634, which puts
        // the lower edge at y = 0 and the upper one at 2 * 1.7634 = 3.527. Its z equals the
        // radius.
        QVERIFY(partialdomeFuzzy(dome.mCenter, QVector3D(0.0f, 1.7634f, 3.0f)));
        QVERIFY(qAbs(dome.mBounds.maxY - 3.527f) < 1e-3f);
        QVERIFY(qAbs(dome.mBounds.minY) < 1e-4f);
        // The equator touches the wall plane at the middle of the band.
        QVERIFY(qAbs(dome.mBounds.minZ) < 1e-4f);
        // Theta is measured down from the top of the sphere, so 90 degrees is the equator. The
        // band is centred there because both openings are equal.
        QVERIFY(qAbs(dome.mCenterTheta * kDeg - 90.0f) < 1e-3f);
        // Width and height are arc lengths, not straight distances: 3 * pi for the 180 degrees
        // left by a half-open ring, and 3 * 1.2566 for the band's 72 degrees.
        QVERIFY(qAbs(dome.getWidth() - 9.4248f) < 1e-3f);
        QVERIFY(qAbs(dome.getHeight() - 3.7699f) < 1e-3f);
        // Element 0 is the left edge, half of 180 degrees to the left of the middle. Element 1 is
        // the top edge, 90 - 36 = 54 degrees from the top of the sphere.
        QVERIFY(qAbs(dome.mArcAngles[0] * kDeg + 90.0) < 1e-3);
        QVERIFY(qAbs(dome.mArcAngles[1] * kDeg - 54.0) < 1e-3);
        QVERIFY(!dome.mFace3DQuads.isEmpty());
        // Border and grid lines lie just inside the sphere.
        const float radius = dome.mRadius;
        for (const GLVertex &v : qAsConst(dome.mBorders)) {
            const float d = (QVector3D(v.position[0], v.position[1], v.position[2]) - dome.mCenter).length();
            QVERIFY(d < radius && d > radius - 0.001f);
        }
        QCOMPARE(dome.getBorderPrimitive(), int(GL_LINES));
        QCOMPARE(dome.getGridLinePrimitive(), int(GL_LINES));
    }

    void panTurnsMeshNotExtent()
    {
        PartialdomeModel dome(nullptr);
        dome.setScreenShape();
        const double extent[4] = {dome.mArcAngles[0], dome.mArcAngles[1], dome.mArcAngles[2], dome.mArcAngles[3]};
        const GLVertex first = dome.mVertices.first();
        dome.mPan = 30.0f;
        dome.setScreenShape();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dome.mArcAngles[i], extent[i]);
        // The turn is about the vertical axis through mCenter, so height is left out and z is
        // taken relative to the centre; the centre's x is 0 here.
        const QVector3D before(first.position[0], 0.0f, first.position[2] - dome.mCenter.z());
        const GLVertex moved = dome.mVertices.first();
        const QVector3D after(moved.position[0], 0.0f, moved.position[2] - dome.mCenter.z());
        // A positive pan is a negative turn about +y. The first vertex lies at the left edge,
        // about (-2.427, 0, 0) from the centre, and a pan of 30 moves it to about (-2.102, 0,
        // -1.214).
        const QVector3D turned = QQuaternion::fromAxisAndAngle(0.0f, 1.0f, 0.0f, -30.0f).rotatedVector(before);
        QVERIFY2(partialdomeFuzzy(after, turned), qPrintable(QStringLiteral("%1 %2 %3").arg(after.x()).arg(after.z()).arg(turned.x())));
        // The picture turns with the band, so texture coordinates must not depend on the pan.
        QCOMPARE(moved.texcoord[0], first.texcoord[0]);
    }

    void stickToWall_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("rotation");
        // In a room 10 wide and 12 deep with its origin in the middle, the front and back walls
        // lie at z = -6 and 6 and the side walls at x = -5 and 5.
        QTest::newRow("front") << int(WallFront) << QVector3D(0, 0, -6) << QVector3D(0, 0, 0);
        QTest::newRow("back") << int(WallBack) << QVector3D(0, 0, 6) << QVector3D(0, 180, 0);
        QTest::newRow("left") << int(WallLeft) << QVector3D(-5, 0, 0) << QVector3D(0, 90, 0);
        QTest::newRow("right") << int(WallRight) << QVector3D(5, 0, 0) << QVector3D(0, -90, 0);
        // The wall is still recorded in mStickToWall, but position and rotation stay as they were.
        QTest::newRow("floor keeps the pose") << int(WallFloor) << QVector3D(1, 2, 3) << QVector3D(4, 5, 6);
    }

    void stickToWall()
    {
        QFETCH(int, wall);
        // Must be set before setStickToWall(), which works out the position from the room size.
        globalSettings.roomWidth = 10.0f;
        globalSettings.roomDepth = 12.0f;
        PartialdomeModel dome(nullptr);
        dome.position = QVector3D(1, 2, 3);
        dome.rotation = QVector3D(4, 5, 6);
        dome.setStickToWall(StickToWall(wall));
        QCOMPARE(dome.mStickToWall, wall);
        QTEST(dome.position, "position");
        QTEST(dome.rotation, "rotation");
        // setStickToWall() also brings mTransform up to date by itself: the local origin maps to
        // the new position without a call to setScreenShape().
        if (wall != WallFloor)
            QVERIFY(partialdomeFuzzy(dome.mTransform.map(QVector3D()), dome.position));
    }

    void hitTestAndAngles()
    {
        PartialdomeModel dome(nullptr);
        dome.setStickToWall(WallLeft);
        dome.setScreenShape();
        // The hit test works in world coordinates, so the points start from worldCenter() and not
        // from the local mCenter.
        const QVector3D c = dome.worldCenter();
        // The hit test covers the whole sphere, not just the band: straight up lies in the top
        // opening, as the band ends 36 degrees above the equator, and still counts as a hit. The
        // shell reaches 0.03 to the outside, while 0.031 already misses.
        for (const QVector3D &dir : {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(-1, -1, 2).normalized()}) {
            QVERIFY(dome.isPointOnSurface(c + (dome.mRadius + 0.03f) * dir));
            QVERIFY(dome.isPointOnSurface(c + (dome.mRadius - 0.029f) * dir));
            QVERIFY(!dome.isPointOnSurface(c + (dome.mRadius + 0.031f) * dir));
            QVERIFY(!dome.isPointOnSurface(c + 0.5f * dome.mRadius * dir));
        }
        // Azimuth is 0 towards -z and grows towards +x. It follows the world axes even though this
        // dome has been turned to the left wall.
        QVERIFY(qAbs(dome.calcAzimuthFromCenter(c + QVector3D(0, 0, -2))) < 1e-5f);
        QVERIFY(qAbs(dome.calcAzimuthFromCenter(c + QVector3D(2, 0, 0)) - float(M_PI / 2)) < 1e-5f);
        QVERIFY(qAbs(dome.calcAzimuthFromCenter(c + QVector3D(-2, 0, 0)) + float(M_PI / 2)) < 1e-5f);
        // Elevation is measured from the horizon, up being positive, unlike theta, which counts
        // down from the top. One out and one down gives -45 degrees.
        QVERIFY(qAbs(dome.calcElevationFromCenter(c + QVector3D(0, 3, 0)) - float(M_PI / 2)) < 1e-5f);
        QVERIFY(qAbs(dome.calcElevationFromCenter(c + QVector3D(1, 0, 1))) < 1e-5f);
        QVERIFY(qAbs(dome.calcElevationFromCenter(c + QVector3D(1, -1, 0)) + float(M_PI / 4)) < 1e-5f);
    }

    // On a turned screen the surface point is the band's own mesh point.
    void surfacePointFollowsTheScreen_data()
    {
        QTest::addColumn<int>("wall");
        QTest::newRow("front") << int(WallFront);
        QTest::newRow("back") << int(WallBack);
        QTest::newRow("left") << int(WallLeft);
    }

    void surfacePointFollowsTheScreen()
    {
        QFETCH(int, wall);
        PartialdomeModel dome(nullptr);
        dome.mPan = 20.0f;
        dome.setStickToWall(StickToWall(wall));
        dome.setScreenShape();
        // First inner strip vertex: row 0 (top edge), column 0 (left edge).
        const GLVertex &v = dome.mVertices.first();
        const float theta = float(dome.mArcAngles[1]);
        // mArcAngles leaves the pan out, so it has to be added here: -90 + 20 = -70 degrees for
        // the left edge.
        const float phi = float(dome.mArcAngles[0]) + 20.0f / kDeg;
        const SurfacePoint sp = dome.getSurfacePoint(theta, phi);
        // getSurfacePoint() answers in world coordinates, while mesh vertices are local and need
        // mTransform first.
        QVERIFY(partialdomeFuzzy(sp.point, dome.mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2]))));
        // The normal points inwards, to the sphere centre, which is the side the projectors stand
        // on.
        QVERIFY(partialdomeFuzzy(sp.normal, (dome.worldCenter() - sp.point).normalized()));
    }

    void sizeSnapshots()
    {
        PartialdomeModel dome(nullptr);
        QCOMPARE(dome.mSizeUndo, QVector<float>(5, 0.0f));
        dome.mPan = 15.0f;
        dome.saveSizeUndoState();
        dome.mRadius = 4.0f;
        dome.saveSizeRedoState();
        // A snapshot holds radius, the two openings, ring opening and pan. It copies the values,
        // so the later change of radius to 4 does not reach the undo state. The extra parentheses
        // keep the macro from splitting the list at its commas.
        QCOMPARE(dome.mSizeUndo, (QVector<float>{3.0f, 60.0f, 60.0f, 50.0f, 15.0f}));
        QCOMPARE(dome.mSizeRedo, (QVector<float>{4.0f, 60.0f, 60.0f, 50.0f, 15.0f}));
    }

    void positionRatios()
    {
        PartialdomeModel dome(nullptr);
        dome.setScreenShape();
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 5; ++i) {
            // The ratios start at -1, outside the band's 0 to 1, so a projector that was skipped
            // would stand out below. The model gets a raw pointer, which stays valid when the
            // vector grows because only the unique_ptrs move.
            prjs.push_back(partialdomeProjector(i, -1.0f, -1.0f));
            dome.addLayoutPrj(prjs.back().get());
        }
        dome.mRows = 2;
        dome.mCols = 3;
        // The entry already in the list must be gone afterwards: the call replaces the contents
        // and does not append to them.
        QList<QPair<float, float>> ratios{{9.0f, 9.0f}};
        const double imageW = dome.getWidth() / 3.0, imageH = dome.getHeight() / 2.0;
        dome.calcPrjPosRatio(imageW, imageH, &ratios);
        // A place for each projector: the row a column short has no empty end.
        QCOMPARE(ratios.size(), 5);
        // Height ratios run from the top edge down.
        QVERIFY(ratios.at(0).second < 0.5f && ratios.at(3).second > 0.5f);
        QCOMPARE(ratios.at(4).second, ratios.at(3).second);
        QVERIFY(ratios.at(0).first < ratios.at(1).first && ratios.at(1).first < ratios.at(2).first);
        QVERIFY(qAbs(ratios.at(1).first - 0.5f) < 1e-5f);
        // the short row spread about the band's middle
        QVERIFY(ratios.at(3).first < ratios.at(4).first);
        QVERIFY(qAbs(ratios.at(3).first + ratios.at(4).first - 1.0f) < 1e-5f);
        // The call also writes ratio and row back into each projector. Rows fill in index order
        // with three columns, so projectors 0 to 2 are in row 0 and 3 and 4 in row 1.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(prjs[i]->mLayoutWRatio, ratios.at(i).first);
            QCOMPARE(prjs[i]->mLayoutHRatio, ratios.at(i).second);
            QCOMPARE(prjs[i]->mLayoutRow, i / 3);
        }

        // A band without height has nothing to divide by.
        dome.mTopOpening = dome.mBottomOpening = 100.0f;
        dome.setScreenShape();
        dome.calcPrjPosRatio(imageW, imageH, &ratios);
        QVERIFY(ratios.isEmpty());
        // The output list is optional, and null must be accepted for a band without height too.
        dome.calcPrjPosRatio(imageW, imageH, nullptr);
    }

    void layoutOnDefaultDome()
    {
        PartialdomeModel dome(nullptr);
        dome.setStickToWall(WallFront);
        dome.setScreenShape();
        auto left = partialdomeProjector(0, 0.25f, 0.5f);
        auto right = partialdomeProjector(1, 0.75f, 0.5f);
        // The reference only supplies settings. It is not added to the layout, so it gets no place
        // on the band.
        auto ref = partialdomeProjector(9, 0.0f, 0.0f);
        ref->mZoom = 42.0f;
        ref->mLensShift.mode = 3;
        ref->mLensShift.vMin = -10.0f;
        ref->mLensShift.vMax = 50.0f;
        ref->mLensShift.shiftV = 20.0f;
        dome.addLayoutPrj(left.get());
        dome.addLayoutPrj(right.get());
        dome.mQtyRows = 1;
        const float dist = 1.5f;
        dome.layoutPrjToScreen(ref.get(), dist);

        const QVector3D c = dome.worldCenter();
        // The band spans -90 to 90 degrees, so a width ratio of 0.25 lies at -90 + 0.25 * 180 =
        // -45 and 0.75 at +45. Height ratio 0.5 is the equator, hence no pitch and the same height
        // as the centre.
        QVERIFY(qAbs(left->rotation.y() + 45.0f) < 1e-3f);
        QVERIFY(qAbs(right->rotation.y() - 45.0f) < 1e-3f);
        for (ProjectorModel *p : {left.get(), right.get()}) {
            QVERIFY(qAbs(p->rotation.x()) < 1e-3f);
            QVERIFY(qAbs(p->position.y() - c.y()) < 1e-3f);
            // The projector stands inside the sphere, dist away from its surface point on the line
            // to the centre: 3 - 1.5 = 1.5 from the centre.
            QVERIFY(qAbs((p->position - c).length() - (dome.mRadius - dist)) < 1e-3f);
            QCOMPARE(p->mProjDistance, dist);
            QCOMPARE(p->mZoom, 42.0f);
            QCOMPARE(p->mLensShift.shiftV, 20.0f);
            QCOMPARE(p->mLensShift.vMax, 50.0f);
            QCOMPARE(p->mInstallation, 1);
        }
    }

    // Places behind the sphere centre and off the equator still face their
    // point, on a screen turned to another wall as well.
    void layoutFacesEveryPlace_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<float>("pan");
        QTest::newRow("front") << int(WallFront) << 0.0f;
        QTest::newRow("front, panned") << int(WallFront) << 30.0f;
        QTest::newRow("back") << int(WallBack) << 0.0f;
        QTest::newRow("right") << int(WallRight) << -40.0f;
    }

    void layoutFacesEveryPlace()
    {
        QFETCH(int, wall);
        QFETCH(float, pan);
        PartialdomeModel dome(nullptr);
        // A ring opening of 10 percent leaves 324 degrees. Width ratios 0.02 and 0.98 then lie
        // about 155.5 degrees to either side of the middle, well past the 90 degrees where the
        // band passes behind the centre.
        dome.mRingOpening = 10.0f;
        dome.mPan = pan;
        dome.setStickToWall(StickToWall(wall));
        dome.setScreenShape();
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        const float places[][2] = {{0.02f, 0.1f}, {0.98f, 0.9f}, {0.5f, 0.2f}, {0.3f, 0.7f}};
        for (int i = 0; i < 4; ++i) {
            prjs.push_back(partialdomeProjector(i, places[i][0], places[i][1]));
            dome.addLayoutPrj(prjs.back().get());
        }
        auto ref = partialdomeProjector(9, 0.0f, 0.0f);
        dome.mLayoutRule = 2;
        dome.mRows = 2;
        const float dist = 2.0f;
        dome.layoutPrjToScreen(ref.get(), dist);
        for (const auto &p : prjs) {
            // The expected angles are worked out again from the projector's own ratios.
            // calcRingAngle() takes the pan into account, so it is not added a second time.
            const float theta = calcDomePhi(dome.mTopOpening, dome.mBottomOpening, p->mLayoutHRatio);
            const float phi = calcRingAngle(dome.mRingOpening, dome.mPan, p->mLayoutWRatio);
            const SurfacePoint sp = dome.getSurfacePoint(theta, phi);
            QVERIFY(dome.isPointOnSurface(sp.point));
            QVERIFY(partialdomeFuzzy(p->position, sp.point + dist * sp.normal));
            // Directions are compared and not angles, because different pitch and yaw pairs can
            // describe the same direction. The projector looks outwards, against the inward
            // normal.
            QVERIFY2(partialdomeFuzzy(lookDirection(*p), -sp.normal),
                     qPrintable(QStringLiteral("pitch %1 yaw %2").arg(p->rotation.x()).arg(p->rotation.y())));
        }
    }

    void layoutRowProperties()
    {
        PartialdomeModel dome(nullptr);
        dome.setScreenShape();
        auto inRow = partialdomeProjector(0, 0.3f, 0.5f);
        auto pastRows = partialdomeProjector(1, 0.6f, 0.5f);
        // The rows are set by hand, since calcPrjPosRatio(), which would assign them, is not
        // called in this test.
        inRow->mLayoutRow = 2;
        pastRows->mLayoutRow = 20;
        dome.addLayoutPrj(inRow.get());
        dome.addLayoutPrj(pastRows.get());
        auto ref = partialdomeProjector(9, 0.0f, 0.0f);
        // With this flag off, each projector takes the record of its own row, as long as there is
        // one.
        dome.mSameForAllRows = false;
        dome.mRowProps[2]->installation = 0;
        dome.mAllRowsProp->installation = 1;
        // Each projector starts with the opposite of the value expected for it, so a layout that
        // left the installation alone would fail.
        inRow->setInstallation(1);
        pastRows->setInstallation(0);
        dome.layoutPrjToScreen(ref.get(), 1.0f);
        QCOMPARE(inRow->mInstallation, 0);
        // A row past the sixteen row records takes the all-rows record.
        QCOMPARE(pastRows->mInstallation, 1);

        // No rows: nothing is placed.
        const QVector3D before = inRow->position;
        dome.mLayoutRule = 1;
        dome.mQtyRows = 0;
        // The distance differs from the 1.0 used before, so a layout that did run would move the
        // projector and the comparison would fail.
        dome.layoutPrjToScreen(ref.get(), 3.0f);
        QCOMPARE(inRow->position, before);
    }
};

TRELVO_TEST(TestPartialdomeScreen, "PartialdomeScreen")
#include "tst_PartialdomeScreen.moc"
