/*
 * Checks a horseshoe screen from its sampled mesh through hit test, sections, wall placement and
 * room fit to the projectors laid out in front of it. Small helpers build a finished screen from
 * radius, flat percentage, height and leg length, and bare projectors from an index and two place
 * ratios. Order matters along that path: setScreenShape derives the mesh from the fields,
 * mTransform carries local points into the room, layoutPrjToScreen turns ratios into poses, and
 * the widening and shadow steps then correct those poses. Most expected values are worked out by
 * hand from the plan, two straight legs joined by a half circle or by two corners and a flat
 * front. Room size lives in the shared globalSettings, so it is saved and restored around the
 * tests.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "projectors/ProjectorModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/KeptPlace.h"

#include <QElapsedTimer>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

namespace {
const float kHorseshoePi = float(M_PI);

// The ratios are the place along the unrolled width and up the height, each 0 to 1; 0.5, 0.5 is
// the middle of the screen. The caller owns the result, while a screen is handed the raw pointer.
std::unique_ptr<ProjectorModel> horseshoeProjector(int index, float wr = 0.0f, float hr = 0.0f)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->mPrjIndex = index;
    prj->mLayoutWRatio = wr;
    prj->mLayoutHRatio = hr;
    return prj;
}

// Compares by the length of the difference, so eps bounds the error over x, y and z together: by
// default 1 mm in metres, not 1 mm per axis.
bool fuzzy(const QVector3D &a, const QVector3D &b, float eps = 1e-3f)
{
    return (a - b).length() <= eps;
}

QVector3D horseshoePos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

// The fields must be set before setScreenShape, which derives the mesh from them. Grid lines are
// switched on so that their list is filled and its limits can be checked. `f` is a percentage from
// 0 to 100, not a fraction.
std::unique_ptr<HorseshoeModel> horseshoe(float r, float f, float h, float legs, bool seeThrough = false)
{
    auto shoe = std::make_unique<HorseshoeModel>(nullptr);
    shoe->mRadius = r;
    shoe->mFlatRatio = f;
    shoe->mHeight = h;
    shoe->mLegLength = legs;
    shoe->mSeeThrough = seeThrough;
    shoe->mShowGridLines = true;
    shoe->setScreenShape();
    return shoe;
}
} // namespace

// Horseshoe: sampled meshes within their buffers, walls and fit, hit test,
// sections and the projector layout along the unrolled width.
class TestHorseshoeScreen : public QObject
{
    Q_OBJECT
    float mRoomW = 0.0f, mRoomD = 0.0f, mRoomH = 0.0f;

private slots:
    // Qt Test runs this before each test function and each data row, so the values kept are those
    // from before that row changed the room.
    void init()
    {
        mRoomW = globalSettings.roomWidth;
        mRoomD = globalSettings.roomDepth;
        mRoomH = globalSettings.roomHeight;
    }
    // Runs after a failed check too, so a test that stops half way through does not leave its room
    // size to the next one.
    void cleanup()
    {
        globalSettings.roomWidth = mRoomW;
        globalSettings.roomDepth = mRoomD;
        globalSettings.roomHeight = mRoomH;
    }

    // The expected width is both legs, the flat front and the two quarter arcs added up. With
    // radius r, flat share f and legs of 5 m: 10 + 2rf + r(1 - f) * pi.
    void meshCounts_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("flat");
        QTest::addColumn<bool>("seeThrough");
        QTest::addColumn<int>("surface");
        QTest::addColumn<int>("border");
        QTest::addColumn<float>("width");
        // 412 is two faces of 103 columns with a bottom and a top vertex each: 2 * 103 * 2. The
        // width is 10 + 4 pi, about 22.57 m.
        QTest::newRow("defaults") << 4.0f << 0.0f << false << 412 << 412 << 10.0f + 4.0f * kHorseshoePi;
        // A see-through screen has one face, so the surface halves to 206 while the border keeps
        // its count and the width is the same.
        QTest::newRow("see-through") << 4.0f << 0.0f << true << 206 << 412 << 10.0f + 4.0f * kHorseshoePi;
        QTest::newRow("small radius") << 0.9f << 0.0f << false << 108 << 108 << 10.0f + 0.9f * kHorseshoePi;
        // A quarter of radius 4 is flat on either side of the middle: 2 m of front, and corners of
        // radius 3 that together make 3 pi.
        QTest::newRow("flat 25") << 4.0f << 25.0f << false << 320 << 320 << 2.0f + 10.0f + 3.0f * kHorseshoePi;
        // With the corner radius down to 0 the plan is a box open at the back: 8 m of front and 10
        // m of legs.
        QTest::newRow("flat 100") << 4.0f << 100.0f << false << 216 << 216 << 18.0f;
        // Past about 29.7 m the sampling thins so that both lists fit.
        QTest::newRow("radius 40") << 40.0f << 0.0f << false << 3000 << 3000 << 10.0f + 40.0f * kHorseshoePi;
        QTest::newRow("radius 40, flat 25") << 40.0f << 25.0f << false << 3000 << 3000 << 20.0f + 10.0f + 30.0f * kHorseshoePi;
        QTest::newRow("radius 500") << 500.0f << 0.0f << false << 3000 << 3000 << 10.0f + 500.0f * kHorseshoePi;
    }

    void meshCounts()
    {
        QFETCH(float, radius);
        QFETCH(float, flat);
        QFETCH(bool, seeThrough);
        QFETCH(float, width);
        auto shoe = horseshoe(radius, flat, 3.0f, 5.0f, seeThrough);
        QTEST(shoe->mVertices.size(), "surface");
        QTEST(shoe->getBorderVertexCount(), "border");
        // The tolerance grows with the width because the rows run from about 12.8 m to about 1580
        // m, where a fixed millimetre would be too fine for float sums.
        QVERIFY(qAbs(shoe->getWidth() - width) < 1e-3f * width);
        QVERIFY(shoe->mVertices.size() <= HorseshoeModel::kMaxSurfaceVertices);
        QVERIFY(shoe->mBorders.size() <= HorseshoeModel::kMaxBorderVertices);
        QVERIFY(shoe->mGridLines.size() <= HorseshoeModel::kMaxGridLineVertices);
        // Grid line vertices come two to a segment, so an odd count would mean half a line.
        QCOMPARE(shoe->mGridLines.size() % 2, 0);
        // Every surface point lies on the plan, within the height.
        for (const GLVertex &v : qAsConst(shoe->mVertices))
            QVERIFY(v.position[1] >= 0.0f && v.position[1] <= 3.0f && std::isfinite(v.position[0]));
    }

    void defaultShape()
    {
        HorseshoeModel shoe(nullptr);
        QCOMPARE(shoe.mShapeType, int(ShapeHorseshoe));
        QCOMPARE(shoe.position, QVector3D(0, 0, -5));
        QCOMPARE(shoe.mStickToWall, int(WallFront));
        QVERIFY(!shoe.mSeeThrough);
        shoe.mShowGridLines = true;
        shoe.setScreenShape();
        // The centre stands at half the height, 3 / 2, and one radius behind the apex, which is
        // the local origin.
        QCOMPARE(shoe.mCenter, QVector3D(0.0f, 1.5f, 4.0f));
        // Without a flat front both corners turn about the same axis, so the left corner's centre
        // falls on the screen's own.
        QCOMPARE(shoe.mLeftCornerCenter, shoe.mCenter);
        QVERIFY(shoe.getGridLineVertexCount() > 0);
        QCOMPARE(shoe.getHeight(), 3.0f);
        // The first column is the open end of the left leg: x = -radius, and z = radius + legs = 4
        // + 5 = 9.
        QCOMPARE(shoe.getBorderPrimitive(), int(GL_LINES));
        // Strip: bottom then top sample per column; texture u runs 0..1.
        QCOMPARE(horseshoePos(shoe.mVertices.at(0)), QVector3D(-4, 0, 9));
        QCOMPARE(horseshoePos(shoe.mVertices.at(1)), QVector3D(-4, 3, 9));
        QCOMPARE(shoe.mVertices.at(0).texcoord[0], 0.0f);
        // Vertex 205 is the last of the front face's 206, and so the far end of the texture.
        QCOMPARE(shoe.mVertices.at(205).texcoord[0], 1.0f);
        // Vertex 102 is the bottom of column 51, the middle one of 0 to 102, so an even walk along
        // the width puts it on the apex.
        QVERIFY(fuzzy(horseshoePos(shoe.mVertices.at(102)), QVector3D(0, 0, 0)));
        // The back face lies 2 cm outside.
        QVERIFY(fuzzy(horseshoePos(shoe.mVertices.at(206)), QVector3D(4.02f, 0, 9)));
        // Grid lines stand 5 mm inside the surface.
        for (const GLVertex &v : qAsConst(shoe.mGridLines)) {
            // Points with z below 4 belong to the half circle, whose axis is at z = 4. Their
            // distance from it in plan must be 4 - 0.005 = 3.995. Lines on the legs are left out,
            // as they have no common axis.
            const QVector3D p = horseshoePos(v);
            if (p.z() < 4.0f)
                QVERIFY(qAbs(QVector3D(p.x(), 0, p.z() - 4.0f).length() - 3.995f) < 1e-3f);
        }
    }

    void flatFrontQuadsAndSections()
    {
        auto shoe = horseshoe(4.0f, 25.0f, 3.0f, 5.0f);
        QCOMPARE(shoe->mFlatStartIndex, 39);
        // A flat share of 0.25 moves the corner centre 4 * 0.25 = 1 m left of the middle and
        // leaves a corner radius of 3, which is also its z.
        QCOMPARE(shoe->mLeftCornerCenter, QVector3D(-1.0f, 1.5f, 3.0f));
        // The flat front's quad comes last, after those of the legs and corners; its lower edge
        // runs from x = -1 to x = 1 at z = 0.
        const Quad3D &front = shoe->mFace3DQuads.last();
        QVERIFY(fuzzy(front.corners[2], QVector3D(-1, 0, 0)));
        QVERIFY(fuzzy(front.corners[3], QVector3D(1, 0, 0)));
        // The legs have the first two quads, left then right. They start where the corners end, at
        // z = 3, and so finish at z = 3 + 5 = 8.
        QVERIFY(fuzzy(shoe->mFace3DQuads.at(0).corners[2], QVector3D(-4, 0, 8)));
        QVERIFY(fuzzy(shoe->mFace3DQuads.at(1).corners[3], QVector3D(4, 0, 8)));
        // These are the directions from the centre (0, 4) in plan to the seams. On the left, the
        // leg's start (-4, 3) gives -atan2(-4, -1) = 104.04 degrees, its end (-4, 8) gives 45, and
        // the flat front's end (-1, 0) gives 165.96. The right side has the same angles with the
        // sign turned.
        const float expected[6] = {104.04f, 45.0f, -104.04f, -45.0f, 165.96f, -165.96f};
        for (int i = 0; i < 6; ++i) {
            const QVector3D &d = shoe->mSectionDirs[i];
            QVERIFY(qAbs(float(-std::atan2(d.x(), d.z()) * 180.0 / M_PI) - expected[i]) < 0.01f);
        }
    }

    // Sections are told apart by direction from the centre, so these points need not lie on the
    // surface.
    void sections_data()
    {
        QTest::addColumn<float>("flat");
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("local");
        QTest::addColumn<int>("section");
        // Local points; c = (0, 1.5, 4).
        QTest::newRow("f0 front") << 0.0f << int(WallFront) << QVector3D(0, 1, 0) << int(SectionHalfCircle);
        QTest::newRow("f0 left leg") << 0.0f << int(WallFront) << QVector3D(-4, 1, 6) << int(SectionLeftLeg);
        QTest::newRow("f0 right leg") << 0.0f << int(WallFront) << QVector3D(4, 1, 6) << int(SectionRightLeg);
        // Past the open ends no leg lies in that direction. Such points get the left corner on
        // either side of the middle, as this row and the next one hold.
        QTest::newRow("f0 past legs") << 0.0f << int(WallFront) << QVector3D(-1, 1, 12) << int(SectionLeftCorner);
        QTest::newRow("f0 past legs right") << 0.0f << int(WallFront) << QVector3D(1, 1, 12) << int(SectionLeftCorner);
        QTest::newRow("f25 flat") << 25.0f << int(WallFront) << QVector3D(0.5f, 1, 0) << int(SectionFlatFront);
        QTest::newRow("f25 left corner") << 25.0f << int(WallFront) << QVector3D(-3.5f, 1, 1) << int(SectionLeftCorner);
        QTest::newRow("f25 right corner") << 25.0f << int(WallFront) << QVector3D(3.5f, 1, 1) << int(SectionRightCorner);
        QTest::newRow("f25 right leg") << 25.0f << int(WallFront) << QVector3D(4, 1, 5) << int(SectionRightLeg);
        // The last two rows repeat a local point on other walls: the section belongs to the screen
        // and must not change when the screen turns.
        QTest::newRow("left wall, left leg") << 0.0f << int(WallLeft) << QVector3D(-4, 1, 6) << int(SectionLeftLeg);
        QTest::newRow("back wall, right corner") << 25.0f << int(WallBack) << QVector3D(3.5f, 1, 1) << int(SectionRightCorner);
    }

    void sections()
    {
        QFETCH(float, flat);
        QFETCH(int, wall);
        QFETCH(QVector3D, local);
        auto shoe = horseshoe(4.0f, flat, 3.0f, 5.0f);
        shoe->setStickToWall(StickToWall(wall));
        // Mapped after the screen is put on its wall, so the world point follows the turned screen
        // and the expected section can stay in local terms.
        const QVector3D p = shoe->mTransform.map(local);
        QTEST(shoe->calcPointSectionIndex(p.x(), p.y(), p.z()), "section");
    }

    // The rows bracket the tolerance across the surface: 2 cm still counts and 3 cm does not.
    // Upwards there is less room, as 1 cm above the top already misses.
    void hitTest_data()
    {
        QTest::addColumn<float>("flat");
        QTest::addColumn<QVector3D>("local");
        QTest::addColumn<bool>("onSurface");
        QTest::newRow("apex") << 0.0f << QVector3D(0, 1.5f, 0) << true;
        QTest::newRow("1.5 cm off the radius") << 0.0f << QVector3D(0, 1.5f, -0.015f) << true;
        QTest::newRow("3 cm off the radius") << 0.0f << QVector3D(0, 1.5f, 0.03f) << false;
        QTest::newRow("1 cm above the top") << 0.0f << QVector3D(0, 3.01f, 0) << false;
        // One radian round from the apex: x = -4 sin 1 and z = 4 - 4 cos 1, a point exactly on the
        // circle.
        QTest::newRow("on the arc side") << 0.0f << QVector3D(-4.0f * std::sin(1.0f), 2, 4 - 4 * std::cos(1.0f)) << true;
        QTest::newRow("left leg") << 0.0f << QVector3D(-4, 1, 7) << true;
        QTest::newRow("right leg") << 0.0f << QVector3D(4.02f, 1, 5) << true;
        QTest::newRow("past the leg") << 0.0f << QVector3D(-4, 1, 9.5f) << false;
        // This point is 4 m from the axis like the arc, but on the open half of the circle, so a
        // test of the radius alone would wrongly accept it.
        QTest::newRow("circle beyond the legs") << 0.0f << QVector3D(0, 1, 8) << false;
        QTest::newRow("flat front") << 25.0f << QVector3D(0.5f, 1, 0.01f) << true;
        QTest::newRow("corner") << 25.0f << QVector3D(-1.0f - 3.0f * std::sin(0.5f), 1, 3 - 3 * std::cos(0.5f)) << true;
        // The same direction as the row before at 2.9 m instead of 3 from the corner's centre, 10
        // cm inside the surface.
        QTest::newRow("off the corner") << 25.0f << QVector3D(-1.0f - 2.9f * std::sin(0.5f), 1, 3 - 2.9f * std::cos(0.5f)) << false;
    }

    void hitTest()
    {
        QFETCH(float, flat);
        QFETCH(QVector3D, local);
        auto shoe = horseshoe(4.0f, flat, 3.0f, 5.0f);
        // The right wall turns the screen by -90 degrees, so the hit test has to bring the world
        // point back into local terms before it measures.
        shoe->setStickToWall(WallRight);
        const QVector3D p = shoe->mTransform.map(local);
        QTEST(shoe->isPointOnSurface(p), "onSurface");
    }

    void noMeshWithoutQuads()
    {
        // setScreenShape is not called here. The point is the apex of a default screen, which
        // stands at z = -5, and would hit once the mesh was built.
        HorseshoeModel shoe(nullptr);
        QVERIFY(!shoe.isPointOnSurface(QVector3D(0, 1.5f, -5)));
    }

    // Values from a project file that the samplers cannot walk: no mesh,
    // no endless loop.
    void badParameters_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("flat");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("legs");
        QTest::addColumn<bool>("mesh");
        // Without a positive height and radius there is nothing to sample, so the lists must stay
        // empty. A flat share out of range or negative legs still give a mesh.
        QTest::newRow("zero height") << 4.0f << 0.0f << 0.0f << 5.0f << false;
        QTest::newRow("negative height") << 4.0f << 25.0f << -1.0f << 5.0f << false;
        QTest::newRow("zero radius") << 0.0f << 0.0f << 3.0f << 5.0f << false;
        QTest::newRow("nan radius") << float(NAN) << 0.0f << 3.0f << 5.0f << false;
        QTest::newRow("flat above 100") << 4.0f << 250.0f << 3.0f << 5.0f << true;
        QTest::newRow("negative flat") << 4.0f << -20.0f << 3.0f << 5.0f << true;
        QTest::newRow("negative legs") << 4.0f << 0.0f << 3.0f << -5.0f << true;
        // Sampled at a fixed spacing this size would need far more vertices than the lists may
        // hold, so the row shows that the count is capped, not merely the shape accepted.
        QTest::newRow("huge") << 1e7f << 0.0f << 1e7f << 1e7f << true;
    }

    void badParameters()
    {
        QFETCH(float, radius);
        QFETCH(float, flat);
        QFETCH(float, height);
        QFETCH(float, legs);
        QFETCH(bool, mesh);
        QElapsedTimer timer;
        timer.start();
        // The mesh is built inside this helper, so the timer spans the whole sampling.
        auto shoe = horseshoe(radius, flat, height, legs);
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(!shoe->mVertices.isEmpty(), mesh);
        QVERIFY(shoe->mVertices.size() <= HorseshoeModel::kMaxSurfaceVertices);
        QVERIFY(shoe->mBorders.size() <= HorseshoeModel::kMaxBorderVertices);
        QVERIFY(shoe->mGridLines.size() <= HorseshoeModel::kMaxGridLineVertices);
        // Coordinates must stay finite even for the huge row; for rows without a mesh the loop has
        // nothing to visit.
        for (const GLVertex &v : qAsConst(shoe->mVertices))
            QVERIFY(std::isfinite(v.position[0]) && std::isfinite(v.position[2]) && std::isfinite(v.texcoord[0]));
    }

    // Walls lie at half the room size from its middle: with 8 by 10 m, x = -4 and 4 for the sides,
    // z = -5 and 5 for front and back.
    void stickToWall()
    {
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomDepth = 10.0f;
        HorseshoeModel shoe(nullptr);
        shoe.position = QVector3D(1, 2, 3);
        shoe.rotation = QVector3D(0, 30, 0);
        // Already on the front wall: x and y stay.
        shoe.setStickToWall(WallFront);
        QCOMPARE(shoe.position, QVector3D(1, 2, -5));
        // The yaw of 30 is put back to the wall's own even though the wall did not change.
        QCOMPARE(shoe.rotation, QVector3D(0, 0, 0));
        shoe.setStickToWall(WallLeft);
        // A change of wall drops the old place and centres the screen on the new wall at floor
        // height.
        QCOMPARE(shoe.position, QVector3D(-4, 0, 0));
        QCOMPARE(shoe.rotation, QVector3D(0, 90, 0));
        // Along a side wall z is the free direction. Sticking to the same wall again must keep
        // that shift and reset x to the wall.
        shoe.position.setZ(1.0f);
        shoe.setStickToWall(WallLeft);
        QCOMPARE(shoe.position, QVector3D(-4, 0, 1));
        shoe.setStickToWall(WallBack);
        QCOMPARE(shoe.position, QVector3D(0, 0, 5));
        QCOMPARE(shoe.rotation, QVector3D(0, 180, 0));
        shoe.setStickToWall(WallRight);
        QCOMPARE(shoe.rotation, QVector3D(0, -90, 0));
        QCOMPARE(shoe.position, QVector3D(4, 0, 0));
        // The floor is recorded as the choice, but it gives no place or yaw for this shape, so the
        // pose stays as the right wall left it.
        shoe.setStickToWall(WallFloor);
        QCOMPARE(shoe.mStickToWall, int(WallFloor));
        QCOMPARE(shoe.position, QVector3D(4, 0, 0));
        QCOMPARE(shoe.rotation, QVector3D(0, -90, 0));
    }

    // The radius is half the wall's length, at most the room's reach away from that wall; the legs
    // take what is left of the reach. On the left wall of the 8 by 10 m room that is 10 / 2 = 5
    // for the radius and 8 - 5 = 3 for the legs.
    void fitToRoom_data()
    {
        QTest::addColumn<QVector3D>("room"); // width, height, depth
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("legs");
        QTest::newRow("front") << QVector3D(8, 4.5f, 10) << int(WallFront) << QVector3D(0, 0, -5) << 0.0f << 4.0f << 6.0f;
        QTest::newRow("back") << QVector3D(8, 4.5f, 10) << int(WallBack) << QVector3D(0, 0, 5) << 180.0f << 4.0f << 6.0f;
        QTest::newRow("left") << QVector3D(8, 4.5f, 10) << int(WallLeft) << QVector3D(-4, 0, 0) << 90.0f << 5.0f << 3.0f;
        QTest::newRow("right") << QVector3D(8, 4.5f, 10) << int(WallRight) << QVector3D(4, 0, 0) << -90.0f << 5.0f << 3.0f;
        // Shallow rooms: the half circle shrinks to the depth, legs stay at 0.
        QTest::newRow("shallow front") << QVector3D(20, 3, 4) << int(WallFront) << QVector3D(0, 0, -2) << 0.0f << 4.0f << 0.0f;
        // Half the wall would be 6 m, but the room is 3 m wide: the radius becomes 3, and nothing
        // is left for the legs.
        QTest::newRow("narrow left") << QVector3D(3, 3, 12) << int(WallLeft) << QVector3D(-1.5f, 0, 0) << 90.0f << 3.0f << 0.0f;
    }

    void fitToRoom()
    {
        QFETCH(QVector3D, room);
        QFETCH(int, wall);
        globalSettings.roomWidth = room.x();
        globalSettings.roomHeight = room.y();
        globalSettings.roomDepth = room.z();
        HorseshoeModel shoe(nullptr);
        shoe.mFlatRatio = 25.0f;
        // Set directly and not through setStickToWall, so the position and yaw checked below come
        // from fitToRoom itself.
        shoe.mStickToWall = wall;
        shoe.fitToRoom();
        QTEST(shoe.position, "position");
        QTEST(shoe.rotation.y(), "yaw");
        QTEST(shoe.mRadius, "radius");
        QTEST(shoe.mLegLength, "legs");
        QCOMPARE(shoe.mHeight, room.y());
        QCOMPARE(shoe.mFlatRatio, 25.0f);
        // The transform must be current when fitToRoom returns: the local origin has to land on
        // the new position with no further call.
        QVERIFY(fuzzy(shoe.mTransform.map(QVector3D()), shoe.position));
    }

    void fitToRoomOffWallsChangesNothing()
    {
        HorseshoeModel shoe(nullptr);
        // A horseshoe fits a room from one of its four walls; for another choice the defaults of
        // size and place must survive.
        shoe.mStickToWall = WallCeiling;
        shoe.fitToRoom();
        QCOMPARE(shoe.mRadius, 4.0f);
        QCOMPARE(shoe.mLegLength, 5.0f);
        QCOMPARE(shoe.position, QVector3D(0, 0, -5));
    }

    void snapshots()
    {
        HorseshoeModel shoe(nullptr);
        shoe.saveFitToWallUndoState();
        // The order is x, y, z, yaw, radius, flat percentage, height, legs. Undo and redo share
        // it, so a changed order would restore values into the wrong fields.
        QCOMPARE(shoe.mFitWallUndo, (QVector<float>{0, 0, -5, 0, 4, 0, 3, 5}));
        shoe.rotation.setY(90.0f);
        shoe.mRadius = 2.0f;
        shoe.saveFitToWallRedoState();
        QCOMPARE(shoe.mFitWallRedo, (QVector<float>{0, 0, -5, 90, 2, 0, 3, 5}));
        // Fitting to a wall and changing the size keep separate snapshots; the size one still has
        // its four zeros after both fit snapshots were taken.
        QCOMPARE(shoe.mSizeUndo, QVector<float>(4, 0.0f));
        shoe.saveSizeUndoState();
        shoe.mFlatRatio = 10.0f;
        shoe.saveSizeRedoState();
        // The size snapshot holds the last four of those values: radius, flat percentage, height,
        // legs.
        QCOMPARE(shoe.mSizeUndo, (QVector<float>{2, 0, 3, 5}));
        QCOMPARE(shoe.mSizeRedo, (QVector<float>{2, 10, 3, 5}));
    }

    void positionRatios()
    {
        auto shoe = horseshoe(4.0f, 0.0f, 3.0f, 5.0f);
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 3; ++i) {
            // Both ratios start at -1, outside the valid range, so the comparisons below can pass
            // just when the call has written them.
            prjs.push_back(horseshoeProjector(i, -1.0f, -1.0f));
            shoe->addLayoutPrj(prjs.back().get());
        }
        shoe->mRows = 2;
        shoe->mCols = 2;
        const double s = 0.3;
        QList<QPair<float, float>> ratios;
        shoe->calcPrjPosRatio(s * shoe->getWidth(), 0.6 * 3.0, &ratios);
        // Three on two rows of two: no place stands empty, the short row's
        // image spread over the width.
        QCOMPARE(ratios.size(), 3);
        // The centres of neighbours stand 0.9 of an image width apart, so a tenth overlaps. With s
        // = 0.3 they are at 0.5 - 0.135 = 0.365 and 0.635.
        QVERIFY(qAbs(ratios.at(0).first - float(0.5 - 0.45 * s)) < 1e-5f);
        QVERIFY(qAbs(ratios.at(1).first - float(0.5 + 0.45 * s)) < 1e-5f);
        QCOMPARE(ratios.at(2).first, 0.5f);
        // Height ratios go up the screen: the top row first.
        QVERIFY(ratios.at(0).second > 0.5f && ratios.at(2).second < 0.5f);
        // Rows fill in list order, two to a row, which leaves the third projector alone in row 1.
        const int rows[3] = {0, 0, 1};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(prjs[i]->mLayoutWRatio, ratios.at(i).first);
            QCOMPARE(prjs[i]->mLayoutHRatio, ratios.at(i).second);
            QCOMPARE(prjs[i]->mLayoutRow, rows[i]);
        }
        // A screen without height gives no places.
        shoe->mHeight = 0.0f;
        // The list still holds the three places of the first call, so finding it empty shows that
        // it is cleared and not just left alone.
        shoe->calcPrjPosRatio(1.0, 1.0, &ratios);
        QVERIFY(ratios.isEmpty());
    }

    void layoutOnApexAndLeg()
    {
        auto shoe = horseshoe(4.0f, 0.0f, 3.0f, 5.0f);
        shoe->updateModelMatrix();
        auto apex = horseshoeProjector(0, 0.5f, 0.5f);
        const float w = shoe->getWidth();
        // The unrolled width starts with the left leg, so half a leg, 2.5 m of about 22.57, is the
        // middle of that leg. A height ratio of 0.25 puts it at 0.75 m.
        auto leg = horseshoeProjector(1, 0.5f * 5.0f / w, 0.25f);
        auto ref = horseshoeProjector(9);
        // The reference projector gives the settings the row shares. Pitch, zoom and lens shift
        // must arrive on the laid out projectors, while place and yaw come from the screen.
        ref->rotation.setX(-7.0f);
        ref->mZoom = 60.0f;
        ref->mLensShift.shiftH = 12.0f;
        shoe->addLayoutPrj(apex.get());
        shoe->addLayoutPrj(leg.get());
        const float d = 2.5f;
        shoe->layoutPrjToScreen(ref.get(), d);
        // The apex is at z = -5 in the room, and the projector stands d = 2.5 m in front of it, at
        // z = -2.5.
        QVERIFY(fuzzy(apex->position, QVector3D(0, 1.5f, -5 + d)));
        QVERIFY(qAbs(apex->rotation.y()) < 1e-4f);
        QCOMPARE(apex->rotation.x(), -7.0f);
        QCOMPARE(apex->mProjDistance, d);
        QCOMPARE(apex->mZoom, 60.0f);
        QCOMPARE(apex->mLensShift.shiftH, 12.0f);
        QCOMPARE(apex->mInstallation, 1);
        // On the left leg the distance is taken along x, the leg's normal: -4 + 2.5 = -1.5. The
        // yaw of -90 turns the projector to face that leg.
        QVERIFY(qAbs(leg->position.x() - (-4 + d)) < 1e-4f);
        QVERIFY(qAbs(leg->position.y() - 0.75f) < 1e-4f);
        QVERIFY(qAbs(leg->rotation.y() + 90.0f) < 1e-3f);
    }

    void layoutOnTurnedScreen()
    {
        auto shoe = horseshoe(4.0f, 0.0f, 3.0f, 5.0f);
        shoe->setStickToWall(WallLeft);
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        // With legs of 5 m in about 22.57, the first and last places lie on the legs and the
        // middle three on the half circle, so both kinds of normal are tried.
        const float places[] = {0.05f, 0.3f, 0.5f, 0.7f, 0.95f};
        for (int i = 0; i < 5; ++i) {
            prjs.push_back(horseshoeProjector(i, places[i], 0.5f));
            shoe->addLayoutPrj(prjs.back().get());
        }
        auto ref = horseshoeProjector(9);
        shoe->mLayoutRule = 2;
        shoe->mRows = 2;
        shoe->layoutPrjToScreen(ref.get(), 1.0f);
        for (const auto &p : prjs) {
            // Finds the surface point again from the ratio alone, with radius 4, height 3 and legs
            // 5, independently of the pose the layout chose.
            const SurfacePoint sp = calcHorseshoePoint(4, 3, 5, shoe->getWidth(), p->mLayoutWRatio, 0.5f);
            const QVector3D point = shoe->mTransform.map(sp.point);
            QVERIFY(shoe->isPointOnSurface(point));
            // Looking from the horseshoeProjector (yaw applied negated) reaches the point.
            const QVector3D look = QQuaternion::fromEulerAngles(0.0f, -p->rotation.y(), 0.0f)
                                       .rotatedVector(QVector3D(0, 0, -1));
            // The layout distance is 1 m, so a look vector of length 1 from the projector must end
            // on the surface point.
            QVERIFY(fuzzy(p->position + look, point));
        }
    }

    void flatFrontIsNotLaidOut()
    {
        auto shoe = horseshoe(4.0f, 25.0f, 3.0f, 5.0f);
        auto prj = horseshoeProjector(0, 0.5f, 0.5f);
        prj->position = QVector3D(1, 2, 3);
        shoe->addLayoutPrj(prj.get());
        auto ref = horseshoeProjector(9);
        shoe->layoutPrjToScreen(ref.get(), 2.0f);
        QCOMPARE(prj->position, QVector3D(1, 2, 3));
        // The distance asked for was 2, so a distance still at 1 shows that the projector was left
        // out altogether and not just kept in place.
        QCOMPARE(prj->mProjDistance, 1.0f);

        // No rows by quantity: nothing is placed either.
        shoe->mFlatRatio = 0.0f;
        // The mesh has to follow the flat share before the next call, so that the missing rows are
        // the sole reason for placing nothing.
        shoe->setScreenShape();
        shoe->mQtyRows = 0;
        shoe->layoutPrjToScreen(ref.get(), 2.0f);
        QCOMPARE(prj->position, QVector3D(1, 2, 3));
    }

    // On the curve an image's sides land nearer the lens than its middle:
    // planned exactly to the foot, its corners stop above it. It widens (once
    // widest, stands back) until they reach it, its centre kept; an image
    // planned clear of the foot stays.
    void widenToRingEdges_data()
    {
        QTest::addColumn<float>("distance");
        QTest::addColumn<bool>("toFoot");
        QTest::newRow("to the foot") << 6.0f << true;
        QTest::newRow("clear of the foot") << 6.0f << false;
    }
    void widenToRingEdges()
    {
        QFETCH(float, distance);
        QFETCH(bool, toFoot);
        const float r = 4.0f, h = 3.0f;
        auto shoe = horseshoe(r, 0.0f, h, 5.0f);
        shoe->updateModelMatrix();
        auto prj = horseshoeProjector(0, 0.5f, 0.5f);
        prj->mThrowRatioMin = 1.3;
        prj->mThrowRatioMax = 2.1;
        prj->mImageAspect = PrjAR_16_10;
        prj->mDimensions = QVector3D(0.44f, 0.14f, 0.35f);
        prj->mZoom = 40.0f;
        prj->updateThrowRatio();
        prj->updateThrowAngles();
        auto ref = horseshoeProjector(9);
        ref->mZoom = 40.0f;
        shoe->addLayoutPrj(prj.get());
        // This first layout serves to measure: the image height is known once the projector has
        // its distance and zoom, and the planned centre depends on it.
        shoe->layoutPrjToScreen(ref.get(), distance);
        QRectF rect;
        prj->calcImageRect(rect, prj->mProjDistance);
        const float imageH = float(std::fabs(rect.height()));
        // The image must leave at least 10 cm of the 3 m free. Centred, its foot is then 5 cm or
        // more above the screen's, which makes the second row truly clear.
        QVERIFY(imageH > 0.2f && imageH < h - 0.1f);
        // Half an image above the foot puts the lower edge exactly at 0; the other row centres the
        // image on the screen.
        const float centre = toFoot ? 0.5f * imageH : 0.5f * h;
        prj->mLayoutHRatio = centre / h;
        shoe->layoutPrjToScreen(ref.get(), distance);
        QCOMPARE(prj->mZoom, 40.0f);

        // How high the light's foot meets the half circle at a share across
        // the image.
        auto foot = [&](float across) {
            const QVector3D ray = lightEdgeRay(prj.get(), false, across);
            // Taken relative to the half circle's axis at the foot of the screen, so x and z are
            // measured from the axis and y is the height above the foot.
            const QVector3D o = prj->getLensPosition() - shoe->mTransform.map(QVector3D(0.0f, 0.0f, r));
            const float a = ray.x() * ray.x() + ray.z() * ray.z();
            const float b = o.x() * ray.x() + o.z() * ray.z();
            const float c = o.x() * o.x() + o.z() * o.z() - r * r;
            // Solves a t^2 + 2 b t + c = 0, the ray meeting the circle in plan. About 6 m from the
            // apex the lens is still inside the 4 m circle, so c is negative and the roots have
            // opposite signs; the one with the plus is the hit ahead.
            const float t = (-b + std::sqrt(b * b - a * c)) / a;
            return o.y() + t * ray.y();
        };
        const float middle = foot(0.5f);
        // In the middle the foot lands where planned, while 2% in from the side it lands over 1 cm
        // higher. Without that gap there would be nothing for the widening to close.
        QVERIFY(std::fabs(middle - (centre - 0.5f * imageH)) < 0.01f);
        QVERIFY(foot(0.02f) > middle + 0.01f);
        const QVector3D before = prj->position;

        shoe->widenToRingEdges(0.0f);
        // A larger zoom value widens the image. The clear image must come through with its zoom
        // and position untouched.
        QCOMPARE(prj->mZoom > 40.0f, toFoot);
        if (!toFoot) {
            QCOMPARE(prj->position, before);
            return;
        }
        // Both sides are checked, because turning or shifting the image could bring down one at
        // the cost of the other.
        QVERIFY2(foot(0.02f) < 0.01f && foot(0.98f) < 0.01f, qPrintable(QString::number(double(foot(0.02f)))));
        // the image's centre stays on the screen's middle, at its height
        QVERIFY(std::fabs(prj->position.x()) < 1e-4f);
        QVERIFY(std::fabs(prj->position.y() - before.y()) < 1e-4f);
    }

    // Where the projector's image centre lands on the leg across from it.
    static QVector3D centreOnFarLeg(const ProjectorModel &prj, float r)
    {
        // the middle of its light, lens shift and offset included
        const LightWindow w(&prj);
        // The middle of the window is the mean of opposite tangents, not of angles. The ray need
        // not have length 1, as the step below is solved along x.
        const QVector3D ray = w.dir + w.rightAxis * (0.5f * (w.tanLeft + w.tanRight))
                              + w.upAxis * (0.5f * (w.tanTop + w.tanBottom));
        const QVector3D lens = w.lens;
        // The screen stands unturned at x = 0, so its legs lie in the planes x = -r and x = r. A
        // lens on the right has the left leg across from it. The ray must have a part along x,
        // which holds for projectors thrown across the ring.
        const float legX = lens.x() > 0.0f ? -r : r;
        return lens + ray * ((legX - lens.x()) / ray.x());
    }

    // A horseshoe of radius r whose legs face each other, with a projector
    // before the middle of each leg's, thrown at the other (`facing`), or
    // one alone; `shifts`: their lenses shift up and down.
    static std::unique_ptr<HorseshoeModel> facingLegs(float r, bool facing, bool shifts,
                                                       std::vector<std::unique_ptr<ProjectorModel>> *prjs)
    {
        const float h = 3.0f, legs = 2.0f;
        auto shoe = horseshoe(r, 0.0f, h, legs);
        shoe->updateModelMatrix();
        // The middle of a leg as a share of the unrolled width: 1 m of 4 + 2 pi, about 0.097. Its
        // mirror, 1 minus that, is the middle of the right leg.
        const float legMiddle = 0.5f * legs / shoe->getWidth();
        for (const float wr : {legMiddle, 1.0f - legMiddle}) {
            auto prj = horseshoeProjector(int(prjs->size()), wr, 0.5f);
            prj->mThrowRatioMin = 1.32;
            prj->mThrowRatioMax = 2.12;
            prj->mImageAspect = PrjAR_16_10;
            prj->mDimensions = QVector3D(0.44f, 0.14f, 0.35f);
            prj->mBodyBounds.reset();
            // The body box matches the dimensions above: 0.44 wide, 0.14 high and 0.35 deep. The
            // body and shadow checks need an extent, since a point would block no light.
            prj->mBodyBounds.extend(-0.22f, 0.0f, -0.35f);
            prj->mBodyBounds.extend(0.22f, 0.14f, 0.0f);
            prj->mZoom = 100.0f;
            prj->updateThrowRatio();
            prj->updateThrowAngles();
            shoe->addLayoutPrj(prj.get());
            prjs->push_back(std::move(prj));
            if (!facing)
                break;
        }
        auto ref = horseshoeProjector(9);
        ref->mZoom = 100.0f;
        // Set on the reference projector, as the layout hands its lens settings on to the
        // projectors it places.
        if (shifts) {
            ref->mLensShift.setMode(1);
            ref->mLensShift.setVRange(-40.0f, 55.0f);
        }
        // The legs are 4 m apart, so a throw of 3.2 m puts each projector 0.8 m before the leg
        // behind it, at x = 1.2 or -1.2, inside the light from across.
        shoe->layoutPrjToScreen(ref.get(), 3.2f);
        // The layout has moved the projectors, so their matrices and fields of view are brought up
        // to date before light and shadow are measured.
        for (const auto &prj : *prjs) {
            prj->updateModelMatrix();
            prj->updateProjectorFovs();
        }
        return shoe;
    }

    // Across the ring a body stands in the light thrown at the leg behind
    // it; nearer that leg its shadow shrinks. It steps back along its throw,
    // zoomed in so that its image keeps its size and place, short of the
    // screen; a body in no light stays, and so, where only fixed lenses step
    // back, does one whose lens shifts.
    void standBackFromLight_data()
    {
        QTest::addColumn<bool>("facing");
        QTest::addColumn<bool>("shifts");
        QTest::addColumn<bool>("fixedOnly");
        QTest::newRow("facing across") << true << false << false;
        QTest::newRow("alone") << false << false << false;
        QTest::newRow("facing across, fixed lenses only") << true << false << true;
        QTest::newRow("facing across, lens shifts, fixed lenses only") << true << true << true;
    }
    void standBackFromLight()
    {
        QFETCH(bool, facing);
        QFETCH(bool, shifts);
        QFETCH(bool, fixedOnly);
        const float r = 2.0f;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        auto shoe = facingLegs(r, facing, shifts, &prjs);
        // The last projector is the one followed: thrown at the right leg when two face each
        // other, or the single one when alone.
        ProjectorModel *across = prjs.back().get();
        QCOMPARE(ScreenShapeModel::lensClearsByLock(*across), shifts);
        // it throws at the far leg from near its own
        QVERIFY(std::fabs(across->position.x()) > 0.5f && std::fabs(across->position.x()) < r - 0.3f);
        // When alone, first and last are the same projector, so this also holds that a projector's
        // own body does not count as standing in its light.
        QCOMPARE(facing, prjs.front()->lightMeetsBody(*across));
        const QVector3D before = across->position;
        const float zoom = across->mZoom;
        QRectF rect;
        across->calcImageRect(rect, across->mProjDistance);
        const float imageH = float(std::fabs(rect.height()));
        auto centre = [&]() { return centreOnFarLeg(*across, r); };
        const QVector3D aimed = centre();
        // two images light a share of the screen, less the shadow
        const float unlit = shoe->unlitShare();
        QVERIFY2(unlit > 0.5f && unlit < 0.95f, qPrintable(QString::number(double(unlit))));

        // With fixedOnly a lens that can clear the light by shifting is passed over. Facing with
        // fixed lenses gives true && !(false && true), a step; with shifting lenses it gives
        // false.
        const bool steps = facing && !(shifts && fixedOnly);
        QCOMPARE(shoe->standBackFromLight(fixedOnly), steps);
        if (!steps) {
            QCOMPARE(across->position, before);
            QCOMPARE(shoe->unlitShare(), unlit);
            return;
        }
        // nearer its own leg, the body's shadow there shrinks
        QVERIFY2(shoe->unlitShare() < unlit - 0.001f,
                 qPrintable(QStringLiteral("%1 -> %2").arg(double(unlit)).arg(double(shoe->unlitShare()))));
        // A longer throw at the same zoom would enlarge the image, so the zoom has to fall as the
        // projector steps back.
        QVERIFY(across->mZoom < zoom);
        // back towards its own leg, along its throw, short of the screen
        QVERIFY(std::fabs(across->position.x()) > std::fabs(before.x()) + 0.05f);
        const BoundingBox box = layoutmath::placedBodyBox(*across, 0.0f, 0.0f, 0.0f);
        // The bits of i choose the smaller or larger bound on x, y and z, which gives the eight
        // corners; i = 5 takes the larger x, the smaller y and the larger z.
        for (int i = 0; i < 8; ++i) {
            const QVector3D corner = box.placement.map(
                QVector3D(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY, i & 4 ? box.maxZ : box.minZ));
            // The legs are the planes x = -r and x = r, so a corner beyond them would put the body
            // through the screen.
            QVERIFY(std::fabs(corner.x()) <= r);
        }
        QVERIFY(std::fabs(across->position.y() - before.y()) < 0.01f);
        across->calcImageRect(rect, across->mProjDistance);
        // Longer throw and smaller zoom must cancel: the height may differ by 1%, and the image
        // centre below by 4% of that height.
        QVERIFY(std::fabs(float(std::fabs(rect.height())) - imageH) < 0.01f * imageH);
        QVERIFY2((centre() - aimed).length() < 0.04f * imageH,
                 qPrintable(QStringLiteral("%1 m off").arg(double((centre() - aimed).length()))));
    }

    // Bodies whose light or shadow leaves the screen dark move within their
    // lock ranges, images kept, to where the least stays dark: a body whose
    // lens shifts moves out of the light across; alone, or with lenses that
    // cannot shift, nothing moves.
    void settleShadows_data()
    {
        QTest::addColumn<bool>("facing");
        QTest::addColumn<bool>("shifts");
        QTest::newRow("facing across, lenses shift") << true << true;
        QTest::newRow("facing across, fixed lenses") << true << false;
        QTest::newRow("alone, lens shifts") << false << true;
    }
    void settleShadows()
    {
        QFETCH(bool, facing);
        QFETCH(bool, shifts);
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        auto shoe = facingLegs(2.0f, facing, shifts, &prjs);
        QCOMPARE(facing, prjs.front()->lightMeetsBody(*prjs.back()));
        QCOMPARE(ScreenShapeModel::lensClearsByLock(*prjs.back()), shifts);
        const float r = 2.0f;
        // Kept in the order of prjs, so that each projector can be compared with its own place and
        // aim after the move.
        QVector<QVector3D> before, aimed;
        for (const auto &prj : prjs) {
            before.append(prj->position);
            aimed.append(centreOnFarLeg(*prj, r));
        }
        const float unlit = shoe->unlitShare();
        // A move needs both a body in the light across and a lens that can shift, since the shift
        // is what keeps the image in place when the body moves.
        const bool moves = facing && shifts;
        // The return value has to agree with what happened: false comes with positions that are
        // exactly the same, true with less of the screen dark.
        QCOMPARE(shoe->settleShadows(), moves);
        if (!moves) {
            for (size_t i = 0; i < prjs.size(); ++i)
                QCOMPARE(prjs.at(i)->position, before.at(int(i)));
            return;
        }
        QVERIFY2(shoe->unlitShare() < unlit - 0.001f,
                 qPrintable(QStringLiteral("%1 -> %2").arg(double(unlit)).arg(double(shoe->unlitShare()))));
        // each image where it was: the lens moved, its shift following
        bool moved = false;
        for (size_t i = 0; i < prjs.size(); ++i) {
            const ProjectorModel &prj = *prjs.at(i);
            // One projector moving may be enough to clear the light, so the test asks for a move
            // by at least one of them, but for a kept image from both.
            moved = moved || prj.position != before.at(int(i));
            QRectF rect;
            prj.calcImageRect(rect, prj.mProjDistance);
            const float off = (centreOnFarLeg(prj, r) - aimed.at(int(i))).length();
            QVERIFY2(off < 0.05f * float(std::fabs(rect.height())), qPrintable(QStringLiteral("%1 m off").arg(double(off))));
        }
        QVERIFY(moved);
        QList<QList<int>> groups;
        // Moving out of the light must not push one body into another, so no collision group may
        // be left.
        QCOMPARE(findCollisionGroups(shoe->mLayoutPrjs, 0.0f, 0.0f, 0.0f, groups), 0);
    }

    void layoutRowProperties()
    {
        auto shoe = horseshoe(4.0f, 0.0f, 3.0f, 5.0f);
        auto inRow = horseshoeProjector(0, 0.4f, 0.5f);
        auto pastRows = horseshoeProjector(1, 0.6f, 0.5f);
        inRow->mLayoutRow = 3;
        // The row records are numbered 0 to 15, so 16 is the first row without one of its own.
        pastRows->mLayoutRow = 16;
        shoe->addLayoutPrj(inRow.get());
        shoe->addLayoutPrj(pastRows.get());
        shoe->mSameForAllRows = false;
        shoe->mRowProps[3]->installation = 0;
        // Each projector starts with the opposite of what its record says, so the values found
        // after the layout must have come from the records.
        inRow->setInstallation(1);
        pastRows->setInstallation(0);
        auto ref = horseshoeProjector(9);
        shoe->layoutPrjToScreen(ref.get(), 1.0f);
        QCOMPARE(inRow->mInstallation, 0);
        // Past the sixteen row records the all-rows record holds.
        QCOMPARE(pastRows->mInstallation, shoe->mAllRowsProp->installation);
        QCOMPARE(pastRows->mInstallation, 1);
    }
};

// Registers the class under the name given. The moc output is included after it because a Q_OBJECT
// class declared in a source file needs its meta-object code compiled in the same place.
TRELVO_TEST(TestHorseshoeScreen, "HorseshoeScreen")
#include "tst_HorseshoeScreen.moc"
