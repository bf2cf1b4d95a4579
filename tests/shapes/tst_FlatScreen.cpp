/*
 * Checks the flat screen's geometry without a GL context: the meshes it builds, where it sits on
 * each surface of the room, which points hit it, its size label and how it places projectors. The
 * mesh lists are in the screen's own frame, with the origin at the middle of the bottom edge,
 * while surface points, hit tests, label glyphs and projectors are in room coordinates. Size and
 * flag fields written directly take effect in the meshes at the next setScreenShape. Room size and
 * length unit are globals, so init sets the room before each test and cleanup puts the unit back.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/KeptPlace.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

namespace {
// Compares by distance, not by component; lengths are in metres, so the default allows 0.1 mm.
bool flatNear(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}

QString text(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

QVector3D pos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

// The ratios are shares of the screen's width and height: on an 8 x 2.5 m screen, 0.5 and 0.5 mean
// its centre, 1.25 m up. The caller keeps ownership; addLayoutPrj is given only the raw pointer,
// so the projector must live through the layout.
std::unique_ptr<ProjectorModel> flatLayoutProjector(float wr, float hr, int row = 0)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->mLayoutWRatio = wr;
    prj->mLayoutHRatio = hr;
    prj->mLayoutRow = row;
    return prj;
}

// Milli-metre keys of a float, for sets of grid coordinates.
int mm(float v)
{
    // Rounding, not truncating, puts 0.49999 and 0.5 under the same key, 500.
    return int(std::lround(v * 1000.0f));
}
} // namespace

// The flat screen's meshes, placement on the room's surfaces, hit test,
// size label and projector layout.
class TestFlatScreen : public QObject
{
    Q_OBJECT
    int mSavedUnit = 0;

private slots:
    // Qt Test calls this before each test function and data row. The room puts the walls at x = -4
    // and 4 and z = -5 and 5, with the ceiling at 4.5; it is set anew each time because one test
    // raises the ceiling.
    void init()
    {
        mSavedUnit = lengthUnit;
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
    }
    // Runs after a failed test as well, so a unit chosen by one test does not leak into the next.
    void cleanup() { lengthUnit = mSavedUnit; }

    void newScreenMeshes()
    {
        FlatScreenModel screen(nullptr);
        QCOMPARE(screen.mShapeType, int(ShapeFlat));
        QCOMPARE(screen.position, QVector3D(0.0f, 0.0f, -5.0f));
        QCOMPARE(screen.rotation, QVector3D(0.0f, 0.0f, 0.0f));
        QCOMPARE(screen.mStickToWall, int(WallFront));
        QVERIFY(!screen.mSeeThrough);
        QCOMPARE(screen.mLayoutDistance, 7.0f);
        QCOMPARE(screen.mCollisionDir, 1);
        QCOMPARE(screen.getMaxSurfaceVertices(), 50);
        QCOMPARE(screen.getMaxBorderVertices(), 50);
        QCOMPARE(screen.getMaxLineVertices(), 3000);

        screen.setScreenShape();
        // Four vertices for the front and four for the back.
        QCOMPARE(screen.mVertices.size(), 8);
        QCOMPARE(screen.getBorderVertexCount(), 7);
        QCOMPARE(screen.mFace3DQuads.size(), 3);
        const Quad3D &front = screen.mFace3DQuads.first();
        // Corner 2 is the lower left and corner 1 the upper right, in the screen's frame: the 8 m
        // width runs from -4 to 4 and the height starts at 0.
        QVERIFY(flatNear(front.corners[2], QVector3D(-4.0f, 0.0f, 0.0f)));
        QVERIFY(flatNear(front.corners[1], QVector3D(4.0f, 2.5f, 0.0f)));
        QCOMPARE(screen.mBounds.minX, -4.0f);
        QCOMPARE(screen.mBounds.maxY, 2.5f);
        // The back face lies 2 cm behind the front.
        QCOMPARE(screen.mBounds.minZ, -0.02f);

        // The back face runs mirrored, facing -z.
        const GLVertex &back = screen.mVertices.at(6);
        QVERIFY(flatNear(pos(back), QVector3D(-4.0f, 0.0f, -0.02f)));
        QCOMPARE(back.normal[2], -1.0f);
        // From behind, x = -4 is the right-hand edge, hence u = 1 there.
        QCOMPARE(back.texcoord[0], 1.0f);

        // Both top corners stand twice, so the loop checks the order and the repeats as well as
        // the positions.
        const QVector<QVector3D> outline{{-4, 0, 0},   {4, 0, 0},    {4, 2.5f, 0}, {4, 2.5f, 0},
                                         {-4, 2.5f, 0}, {-4, 2.5f, 0}, {-4, 0, 0}};
        for (int i = 0; i < outline.size(); ++i)
            QVERIFY2(flatNear(pos(screen.mBorders.at(i)), outline.at(i)), qPrintable(QString::number(i)));
        QCOMPARE(screen.mBorders.first().texcoord[0], -1.0f);

        // See-through drops the back face and all quads but the front one, once the shape is
        // rebuilt.
        screen.mSeeThrough = true;
        screen.setScreenShape();
        QCOMPARE(screen.mVertices.size(), 4);
        QCOMPARE(screen.mFace3DQuads.size(), 1);
        // Colours follow the setters.
        screen.setScreenColor(QColor(255, 0, 0));
        QCOMPARE(screen.mVertices.first().color[0], 1.0f);
        QCOMPARE(screen.mVertices.first().color[1], 0.0f);
    }

    void surfacePoints()
    {
        FlatScreenModel screen(nullptr);
        QVector3D p, n;
        // The first number runs across the width and the second up the height, both from 0 to 1,
        // so (1, 1) is x = 8 - 4 = 4 and y = 2.5. Either output pointer may be null. No mesh has
        // been built here: the point does not depend on setScreenShape having been called.
        screen.getSurfacePoint(&p, &n, 0.5f, 0.0f);
        QVERIFY2(flatNear(p, QVector3D(0, 0, -5)), qPrintable(text(p)));
        QVERIFY(flatNear(n, QVector3D(0, 0, 1)));
        screen.getSurfacePoint(&p, nullptr, 1.0f, 1.0f);
        QVERIFY2(flatNear(p, QVector3D(4, 2.5f, -5)), qPrintable(text(p)));
        screen.setStickToWall(WallLeft);
        // The left wall turns the screen by 90 degrees about y, which swings its normal from +z to
        // +x, into the room.
        screen.getSurfacePoint(nullptr, &n, 0.5f, 0.5f);
        QVERIFY2(flatNear(n, QVector3D(1, 0, 0)), qPrintable(text(n)));
    }

    void gridLinesOnHalfMetres()
    {
        FlatScreenModel screen(nullptr);
        screen.setScreenShape();
        QVERIFY(screen.mGridLines.isEmpty()); // only built while shown
        screen.mShowGridLines = true;
        screen.setScreenShape();
        // Two vertices make one line, so an odd count would pair the ends of different lines from
        // there on.
        QCOMPARE(screen.getGridLineVertexCount() % 2, 0);

        std::set<int> xs, ys;
        for (int i = 0; i < screen.mGridLines.size(); i += 2) {
            const QVector3D a = pos(screen.mGridLines.at(i)), b = pos(screen.mGridLines.at(i + 1));
            // The lines float 3 cm in front of the surface.
            QCOMPARE(a.z(), 0.03f);
            QCOMPARE(b.z(), 0.03f);
            // Exact equality is right here: both ends of a straight line must carry the very same
            // coordinate, and a slanted line falls through to the failure.
            if (a.x() == b.x())
                xs.insert(mm(a.x()));
            else if (a.y() == b.y())
                ys.insert(mm(a.y()));
            else
                QFAIL("grid line neither vertical nor horizontal");
        }
        // For 8 m the verticals run from -4000 to 4000 mm, 17 of them; for 2.5 m the horizontals
        // run from 0 to 2500, six of them. The edges are included.
        std::set<int> wantX, wantY;
        for (int k = -8; k <= 8; ++k)
            wantX.insert(k * 500);
        for (int k = 0; k <= 5; ++k)
            wantY.insert(k * 500);
        QCOMPARE(xs, wantX);
        QCOMPARE(ys, wantY);

        // At 0.3 m wide no half-metre step fits on either side of the middle, so only the centre
        // line and the two edges remain.
        screen.mWidth = 0.3f;
        screen.setScreenShape();
        xs.clear();
        for (int i = 0; i < screen.mGridLines.size(); i += 2) {
            if (screen.mGridLines.at(i).position[0] == screen.mGridLines.at(i + 1).position[0])
                xs.insert(mm(screen.mGridLines.at(i).position[0]));
        }
        QCOMPARE(xs, (std::set<int>{-150, 0, 150}));
    }

    void badSizesGiveEmptyMeshes_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("zero width") << 0.0f << 2.5f;
        QTest::newRow("zero height") << 8.0f << 0.0f;
        QTest::newRow("negative width") << -3.0f << 2.5f;
        QTest::newRow("infinite width") << inf << 2.5f;
        QTest::newRow("infinite height") << 8.0f << inf;
        // Comparisons with NaN are false, so a plain "width <= 0" test would let it through; it
        // needs a row of its own.
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 2.5f;
    }

    void badSizesGiveEmptyMeshes()
    {
        QFETCH(float, width);
        QFETCH(float, height);
        FlatScreenModel screen(nullptr);
        screen.mWidth = width;
        screen.mHeight = height;
        screen.mShowGridLines = true;
        screen.setScreenShape();
        QVERIFY(screen.mVertices.isEmpty());
        QVERIFY(screen.mBorders.isEmpty());
        QVERIFY(screen.mGridLines.isEmpty());
        // This point lies on a screen of the default size, so the miss comes from the bad size and
        // not from the place.
        QVERIFY(!screen.isPointOnSurface(QVector3D(0, 1, -5)));
    }

    void hugeGridLinesFitTheirBuffer()
    {
        // At half-metre steps, 800 m takes 1601 verticals and 300 m takes 601 horizontals: 2202
        // lines or 4404 vertices, against a limit of 3000. The list is cut to exactly the limit,
        // an even number, so no line loses its other end.
        FlatScreenModel screen(nullptr);
        screen.mWidth = 800.0f;
        screen.mHeight = 300.0f;
        screen.mShowGridLines = true;
        // Registered before the call that logs it; Qt Test also fails the test if the message
        // never comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("grid lines cut from"));
        screen.setScreenShape();
        QCOMPARE(screen.getGridLineVertexCount(), screen.getMaxLineVertices());
    }

    void stickToWall_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("rotation");
        // The screen starts at (1.2, 0.3, -5) on the front wall.
        QTest::newRow("front again keeps its place") << int(WallFront) << QVector3D(1.2f, 0.3f, -5)
                                                     << QVector3D(0, 0, 0);
        // A move to another surface drops the old offset and centres the screen: x returns to 0
        // and the foot to the floor.
        QTest::newRow("back") << int(WallBack) << QVector3D(0, 0, 5) << QVector3D(0, 180, 0);
        QTest::newRow("left") << int(WallLeft) << QVector3D(-4, 0, 0) << QVector3D(0, 90, 0);
        QTest::newRow("right") << int(WallRight) << QVector3D(4, 0, 0) << QVector3D(0, -90, 0);
        // Pitched by -90 the screen faces up and its height runs towards -z, so a foot at z = 1.25
        // centres the 2.5 m height on the room: 1.25 to -1.25.
        QTest::newRow("floor") << int(WallFloor) << QVector3D(0, 0, 1.25f) << QVector3D(-90, 0, 0);
        // The pitch is the opposite one, facing down, and the height runs towards +z, so the foot
        // starts at -1.25.
        QTest::newRow("ceiling") << int(WallCeiling) << QVector3D(0, 4.5f, -1.25f) << QVector3D(90, 0, 0);
        QTest::newRow("free changes nothing") << int(WallFree) << QVector3D(1.2f, 0.3f, -5)
                                              << QVector3D(0, 0, 0);
    }

    void stickToWall()
    {
        QFETCH(int, wall);
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, rotation);
        FlatScreenModel screen(nullptr);
        screen.position = QVector3D(1.2f, 0.3f, -5.0f);
        screen.setStickToWall(StickToWall(wall));
        QCOMPARE(screen.mStickToWall, wall);
        QVERIFY2(flatNear(screen.position, position), qPrintable(text(screen.position)));
        QCOMPARE(screen.rotation, rotation);
        // The screen's origin maps to its position only if the transform was refreshed with the
        // move. The free case is left out because the position was written directly and nothing is
        // moved after it.
        if (wall != WallFree)
            QVERIFY(flatNear(screen.mTransform.map(QVector3D()), screen.position));
    }

    // Reapplying a surface corrects only the distance to it and keeps the place along it: x = 2
    // survives while the height follows the ceiling from 4.5 to 6. Choosing a different surface
    // centres the screen again, which is why x is back at 0 on the floor while the z set
    // afterwards stays.
    void reapplyingAWallAfterARoomResize()
    {
        FlatScreenModel screen(nullptr);
        screen.setStickToWall(WallCeiling);
        screen.position.setX(2.0f);
        globalSettings.roomHeight = 6.0f;
        screen.updateStickToWall();
        QVERIFY(flatNear(screen.position, QVector3D(2.0f, 6.0f, -1.25f)));
        screen.setStickToWall(WallFloor);
        screen.position.setZ(3.0f);
        screen.updateStickToWall();
        QVERIFY(flatNear(screen.position, QVector3D(0.0f, 0.0f, 3.0f)));
    }

    void fitToRoom_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("rotation");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("front") << int(WallFront) << QVector3D(0, 0, -5) << QVector3D(0, 0, 0) << QSizeF(8, 4.5);
        QTest::newRow("back") << int(WallBack) << QVector3D(0, 0, 5) << QVector3D(0, 180, 0) << QSizeF(8, 4.5);
        // On a side wall the width spans the room's depth, 10 m.
        QTest::newRow("left") << int(WallLeft) << QVector3D(-4, 0, 0) << QVector3D(0, 90, 0) << QSizeF(10, 4.5);
        QTest::newRow("right") << int(WallRight) << QVector3D(4, 0, 0) << QVector3D(0, -90, 0) << QSizeF(10, 4.5);
        // On the floor the height spans the depth: a foot at z = 5 with a height of 10 reaches -5.
        // The ceiling runs the other way and starts at -5.
        QTest::newRow("floor") << int(WallFloor) << QVector3D(0, 0, 5) << QVector3D(-90, 0, 0) << QSizeF(8, 10);
        QTest::newRow("ceiling") << int(WallCeiling) << QVector3D(0, 4.5f, -5) << QVector3D(90, 0, 0)
                                 << QSizeF(8, 10);
        // A free screen keeps its place, its turn and its default size.
        QTest::newRow("free") << int(WallFree) << QVector3D(1, 2, 3) << QVector3D(0, 10, 0) << QSizeF(8, 2.5);
    }

    void fitToRoom()
    {
        QFETCH(int, wall);
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, rotation);
        QFETCH(QSizeF, size);
        FlatScreenModel screen(nullptr);
        screen.position = QVector3D(1, 2, 3);
        screen.rotation = QVector3D(0, 10, 0);
        // Written directly, not through setStickToWall, so the placement checked below is the work
        // of fitToRoom alone.
        screen.mStickToWall = wall;
        screen.fitToRoom();
        QVERIFY2(flatNear(screen.position, position), qPrintable(text(screen.position)));
        QCOMPARE(screen.rotation, rotation);
        QCOMPARE(QSizeF(screen.mWidth, screen.mHeight), size);
    }

    void hitTest()
    {
        FlatScreenModel screen(nullptr);
        QVERIFY(!screen.isPointOnSurface(QVector3D(0, 1, -5))); // no face yet
        screen.setScreenShape();
        QVERIFY(screen.isPointOnSurface(QVector3D(0, 1, -5)));
        // A point 2 cm in front still counts as on the surface; the next one, 10 cm in front, does
        // not.
        QVERIFY(screen.isPointOnSurface(QVector3D(3.9f, 2.4f, -4.98f)));
        QVERIFY(!screen.isPointOnSurface(QVector3D(0, 1, -4.9f)));
        QVERIFY(!screen.isPointOnSurface(QVector3D(4.2f, 1, -5)));
        QVERIFY(!screen.isPointOnSurface(QVector3D(0, 2.6f, -5)));

        screen.setStickToWall(WallLeft);
        // The hit test follows the move without another setScreenShape. Turned by 90 degrees, room
        // z = 3 is x = -3 on the screen, inside its -4 to 4.
        QVERIFY(screen.isPointOnSurface(QVector3D(-4, 1, 3)));
        QVERIFY(!screen.isPointOnSurface(QVector3D(0, 1, -5)));
    }

    void aspectRatios_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<float>("ratio");
        QTest::newRow("4:3") << int(AR_4_3) << 4.0f / 3.0f;
        QTest::newRow("16:9") << int(AR_16_9) << 16.0f / 9.0f;
        QTest::newRow("2.35:1") << int(AR_2p35_1) << 2.35f;
        QTest::newRow("custom") << int(AR_CUST) << 1.0f;
        // An id outside the table, on either side, gives 0, so a caller that divides by the ratio
        // has to check for it.
        QTest::newRow("past the table") << 7 << 0.0f;
        QTest::newRow("negative") << -1 << 0.0f;
    }

    void aspectRatios()
    {
        QFETCH(int, id);
        QFETCH(float, ratio);
        FlatScreenModel screen(nullptr);
        screen.mAspectRatio = id;
        QCOMPARE(screen.getAspectRatio(), ratio);
    }

    void sizeLabel()
    {
        FlatScreenModel screen(nullptr);
        // The unit is read at each call, and the decimals go with it: one for centimetres, none
        // for millimetres, two for metres.
        lengthUnit = UnitCentimetre;
        QCOMPARE(screen.getWidthText(), QStringLiteral("800.0"));
        lengthUnit = UnitMillimetre;
        QCOMPARE(screen.getWidthText(), QStringLiteral("8000"));
        lengthUnit = UnitMetre;
        QCOMPARE(screen.getHeightText(), QStringLiteral("2.50"));

        const float G = 0.12f;
        // Without a buffer the glyph is placed but not uploaded.
        screen.updateSizeLabelGlyph(0.0, 0.0, 0.1, 0.2, G, 0);
        QCOMPARE(screen.mSizeLabelVertices.size(), 4);
        // The last argument 0 puts the glyph above the top edge, counted from the left corner: x =
        // 0.36 - 4 = -3.64 and y = 2.5 + 0.18 = 2.68.
        QVERIFY(flatNear(pos(screen.mSizeLabelVertices.at(0)), QVector3D(3 * G - 4, 2.5f + 1.5f * G, -5)));
        // The label lies flat against the screen: its depth runs up the screen.
        QVERIFY(flatNear(pos(screen.mSizeLabelVertices.at(1)), QVector3D(3 * G - 4, 2.5f + 1.5f * G - 0.2f, -5)));
        QCOMPARE(screen.mSizeLabelVertices.at(3).texcoord[0], 1.0f);
        QCOMPARE(screen.mSizeLabelVertices.at(0).color[0], 43.0f / 255.0f);

        screen.updateSizeLabelGlyph(0.0, 0.0, 0.1, 0.2, G, 1);
        // With 1 it stands left of the screen at half its height: x = -(4 + 0.24) = -4.24. The
        // count below stays at four because each call replaces the previous glyph.
        QVERIFY(flatNear(pos(screen.mSizeLabelVertices.at(0)), QVector3D(-(4 + 2 * G), 1.25f, -5)));
        QCOMPARE(screen.mSizeLabelVertices.size(), 4);
    }

    void layoutPlacesOnTheNormal_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<float>("distance");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<float>("yaw");
        // The distance is measured along the normal from the point the ratios choose: z = -5 + 7 =
        // 2.
        QTest::newRow("front wall, 7 m") << int(WallFront) << 7.0f << QVector3D(0, 1.25f, 2) << 0.0f;
        // Here the normal is +x, so x = -4 + 3 = -1. The projector's yaw is the negative of the
        // screen's own 90 degrees.
        QTest::newRow("left wall, 3 m") << int(WallLeft) << 3.0f << QVector3D(-1, 1.25f, 0) << -90.0f;
        QTest::newRow("on the surface") << int(WallFront) << 0.0f << QVector3D(0, 1.25f, -5) << 0.0f;
    }

    void layoutPlacesOnTheNormal()
    {
        QFETCH(int, wall);
        QFETCH(float, distance);
        QFETCH(QVector3D, position);
        QFETCH(float, yaw);
        FlatScreenModel screen(nullptr);
        screen.setStickToWall(StickToWall(wall));
        auto prj = flatLayoutProjector(0.5f, 0.5f);
        screen.addLayoutPrj(prj.get());
        // The reference may be null; the projectors are placed all the same.
        screen.layoutPrjToScreen(nullptr, distance);
        QVERIFY2(flatNear(prj->position, position), qPrintable(text(prj->position)));
        QCOMPARE(prj->rotation.y(), yaw);
        QCOMPARE(prj->mProjDistance, distance);
    }

    void layoutTakesRowAndReferenceSettings()
    {
        FlatScreenModel screen(nullptr);
        ProjectorModel ref(nullptr, QStringLiteral("Q-A"), QString());
        // The pitch of -7 is taken over, the yaw of 33 is not: it comes from the screen, 0 on the
        // front wall.
        ref.rotation = QVector3D(-7.0f, 33.0f, 0.0f);
        ref.mZoom = 42.0f;
        ref.mLensShift.mode = 3;
        ref.mLensShift.vMin = -10.0f;
        ref.mLensShift.vMax = 60.0f;
        ref.mLensShift.hMin = -20.0f;
        ref.mLensShift.hMax = 25.0f;
        ref.mLensShift.shiftV = 12.0f;
        ref.mLensShift.shiftH = -4.0f;

        // Five in two rows: three visited in the first pass, two in the second.
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        const float wrs[] = {0.1f, 0.5f, 0.9f, 0.3f, 0.7f};
        for (int i = 0; i < 5; ++i) {
            prjs.push_back(flatLayoutProjector(wrs[i], i < 3 ? 0.75f : 0.25f, i < 3 ? 0 : 1));
            prjs.back()->mPrjIndex = i;
            screen.addLayoutPrj(prjs.back().get());
        }
        screen.mLayoutRule = 2;
        screen.mRows = 2;
        // The last number is the size of the fuller row, 3, not the total of 5.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("layoutFlatScreen:.*prj Count =  5 .*layers =  2 .*prjCount =  3"));
        screen.layoutPrjToScreen(&ref, 4.0f);
        for (int i = 0; i < 5; ++i) {
            const ProjectorModel &p = *prjs.at(i);
            // For the first projector: x = 8 * 0.1 - 4 = -3.2, y = 0.75 * 2.5 = 1.875 and z = -5 +
            // 4 = -1.
            QVERIFY(flatNear(p.position, QVector3D(8 * wrs[i] - 4, i < 3 ? 1.875f : 0.625f, -1)));
            QCOMPARE(p.rotation.x(), -7.0f);
            QCOMPARE(p.rotation.y(), 0.0f);
            // Ceiling for all rows by default; the lens state still equals the reference's.
            QCOMPARE(p.mInstallation, 1);
            QCOMPARE(p.mZoom, 42.0f);
            QCOMPARE(p.mLensShift.vMin, -10.0f);
            QCOMPARE(p.mLensShift.shiftV, 12.0f);
            QCOMPARE(p.mLensShift.hMax, 25.0f);
        }

        // Per-row records; a row without a record of its own takes the all-rows one.
        screen.mSameForAllRows = false;
        // The first layout left 1 on every projector, so a 0 below proves that the second run
        // wrote the all-rows value.
        screen.mAllRowsProp->installation = 0;
        screen.mRowProps[1]->installation = 1;
        prjs.at(0)->mLayoutRow = 1;
        // Row numbers past the records, 20 above and -1 below, both fall back to the all-rows
        // record.
        prjs.at(1)->mLayoutRow = 20;
        prjs.at(2)->mLayoutRow = -1;
        screen.layoutPrjToScreen(&ref, 4.0f);
        QCOMPARE(prjs.at(0)->mInstallation, 1);
        QCOMPARE(prjs.at(1)->mInstallation, 0);
        QCOMPARE(prjs.at(2)->mInstallation, 0);
    }

    // A lens that casts above its axis, lifted onto its stand, is pitched
    // down to its image, and casts from ahead of its body: a row of images
    // planned exactly to the screen's height leaves its top and foot dark.
    // The row stands back until its light reaches both, the images' centres
    // kept; a row planned clear of the edges stays where it is placed.
    void layoutReachesTopAndFoot_data()
    {
        QTest::addColumn<float>("imageShare"); // of the screen's height
        QTest::addColumn<bool>("toEdges");
        QTest::newRow("the screen's height") << 1.0f << true;
        QTest::newRow("clear of the edges") << 0.6f << false;
    }
    void layoutReachesTopAndFoot()
    {
        QFETCH(float, imageShare);
        QFETCH(bool, toEdges);
        FlatScreenModel screen(nullptr); // 8 x 2.5 m on the front wall
        screen.setScreenShape();
        screen.mAllRowsProp->installation = InstallDesktop;
        screen.mAllRowsProp->standHeight = 0.5f;
        const float h = screen.getHeight();
        auto lensAbove = [](float wr) {
            auto prj = flatLayoutProjector(wr, 0.5f);
            prj->mOffset = 112.0f;
            prj->mPanelAspect = PrjAR_16_9;
            prj->mImageAspect = PrjAR_16_9;
            prj->mThrowRatioMin = 1.36;
            prj->mThrowRatioMax = 2.18;
            prj->mHdrDimensions.setZ(0.1f);
            // The fields above were written directly, so the derived throw ratio and then the
            // throw angles are brought up to date by hand.
            prj->updateThrowRatio();
            prj->updateThrowAngles();
            return prj;
        };
        auto ref = lensAbove(0.5f);
        std::vector<std::unique_ptr<ProjectorModel>> row;
        for (float wr : {0.3f, 0.7f}) {
            row.push_back(lensAbove(wr));
            screen.addLayoutPrj(row.back().get());
        }
        QRectF perMetre;
        ref->calcImageRect(perMetre, 1.0f);
        // The image grows in proportion to the distance, so its height at 1 m gives the distance
        // for the height wanted: 0.4 m per metre would mean 2.5 / 0.4 = 6.25 m. The absolute value
        // is there because the rectangle's height may be signed.
        const float distance = imageShare * h / float(std::fabs(perMetre.height()));
        QVERIFY(distance > 3.0f && distance < 8.0f);
        screen.layoutPrjToScreen(ref.get(), distance);
        const QMatrix4x4 local = screen.mTransform.inverted();
        // the height on the screen a ray from the lens meets it
        auto heightOn = [&](const ProjectorModel &prj, const QVector3D &ray) {
            // In the screen's frame the surface is z = 0, so the ray o + t * d meets it at t =
            // -o.z / d.z. From o = (0, 0.5, 6) along d = (0, 0.1, -1) the height is 0.5 + 6 * 0.1
            // = 1.1. The ray must not run parallel to the screen, or d.z is 0.
            const QVector3D o = local.map(prj.getLensPosition()), d = local.mapVector(ray);
            return o.y() - o.z() / d.z() * d.y();
        };
        for (const auto &prj : row) {
            // lifted from below its image and pitched down to it: keystoned
            QVERIFY(prj->rotation.x() < -1.0f);
            // Keystone makes the edges uneven, so the worst of three samples counts: the lowest
            // point of the top edge and the highest of the foot. The infinities let the first
            // sample win.
            float top = INFINITY, foot = -INFINITY;
            for (float across : {0.0f, 0.5f, 1.0f}) {
                top = std::min(top, heightOn(*prj, lightEdgeRay(prj.get(), true, across)));
                foot = std::max(foot, heightOn(*prj, lightEdgeRay(prj.get(), false, across)));
            }
            const QString edges = QStringLiteral("foot %1, top %2").arg(double(foot)).arg(double(top));
            QCOMPARE(prj->position.x(), 8.0f * prj->mLayoutWRatio - 4.0f);
            if (!toEdges) {
                // Planned at 0.6 of the height, the image nominally covers 0.2 to 0.8 of it; the
                // wider bounds leave room for the keystone. The exact z below shows that the row
                // was not moved.
                QVERIFY2(foot > 0.1f * h && top < 0.9f * h, qPrintable(edges));
                QCOMPARE(prj->position.z(), -5.0f + distance);
                continue;
            }
            // The tolerance is 0.003 * 2.5 m = 7.5 mm at either edge.
            QVERIFY2(foot <= 0.003f * h && top >= 0.997f * h, qPrintable(edges));
            QVERIFY(prj->position.z() > -5.0f + distance + 0.05f);
            // its image's centre stays on the row's middle
            float up = 0.0f, down = 0.0f;
            prj->calcVerticalFovs(&up, &down);
            QVector3D dir, right, upAxis;
            prj->getLightFrame(&dir, &right, &upAxis);
            // The image's middle lies halfway between its edges on a flat plane, so the tangents
            // are averaged and not the angles. The lower one is signed: tangents of 0.5 and -0.1
            // give 0.2 above the axis.
            const QVector3D middle = dir + upAxis * (0.5f * (std::tan(up) + std::tan(down)));
            QVERIFY(std::fabs(heightOn(*prj, middle) - 0.5f * h) < 0.005f);
        }
    }

    void layoutWithoutRowsPlacesNothing()
    {
        FlatScreenModel screen(nullptr);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("prj Count =  0"));
        screen.layoutPrjToScreen(nullptr, 5.0f); // no projectors

        auto prj = flatLayoutProjector(0.5f, 0.5f);
        // A place the layout would not choose, so any write to the position shows.
        prj->position = QVector3D(9, 9, 9);
        screen.addLayoutPrj(prj.get());
        screen.mLayoutRule = 1;
        // With rule 1 a count of zero rows leaves even an added projector untouched.
        screen.mQtyRows = 0;
        screen.layoutPrjToScreen(nullptr, 5.0f);
        QCOMPARE(prj->position, QVector3D(9, 9, 9));
    }
};

TRELVO_TEST(TestFlatScreen, "FlatScreen")
#include "tst_FlatScreen.moc"
