/*
 * Checks a cylindrical screen section against closed-form geometry. The expected values derive
 * from the default screen (8 m along the arc, 2.5 m high, radius 6 m) standing at the front of an
 * 8 x 4.5 x 10 m room, which init() restores through globalSettings. Tests set fields on a fresh
 * model, call setScreenShape to rebuild the meshes, and compare counts, points and normals. Mesh
 * vertices are in local coordinates with the axis at z = 6; mTransform takes them to the world,
 * where the axis is at z = 1. Projectors are owned by the tests and handed to the screen as raw
 * pointers.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CurvedScreenModel.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// The width is measured along the arc, so the half angle is width / (2 x radius) = 8 / 12 rad.
const float kHalf = 2.0f / 3.0f; // half angle of the new 8 m screen of radius 6

bool curvedNear(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    // A NaN component makes the length NaN and the comparison false, so broken coordinates fail
    // the check.
    return (a - b).length() <= eps;
}

QString curvedText(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

QVector3D curvedPos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

QVector3D nrm(const GLVertex &v)
{
    return QVector3D(v.normal[0], v.normal[1], v.normal[2]);
}

// World point of the new screen at arc angle t and height y.
QVector3D onArc(float t, float y)
{
    // The -5 is the screen's z position and 6 the radius. For t = 0 this gives (0, y, -5); for t =
    // kHalf about (3.71, y, -3.72), the right end curving towards the viewer.
    return QVector3D(6 * std::sin(t), y, -5 + 6 - 6 * std::cos(t));
}

std::unique_ptr<ProjectorModel> curvedLayoutProjector(float wr, float hr)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->mLayoutWRatio = wr;
    prj->mLayoutHRatio = hr;
    return prj;
}
} // namespace

// The curved screen's meshes and reference points, placement on the room's
// surfaces, hit test, grid lines within their buffer and projector layout.
class TestCurvedScreen : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test function and each data row. The settings are global, and
    // the models take their default place and their fitted size from them, so they must be set
    // before a model is constructed.
    void init()
    {
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
    }

    void newScreenMeshes()
    {
        CurvedScreenModel screen(nullptr);
        QCOMPARE(screen.mShapeType, int(ShapeCurved));
        // Half the room depth of 10 m in front of the origin.
        QCOMPARE(screen.position, QVector3D(0.0f, 0.0f, -5.0f));
        QCOMPARE(screen.mRadius, 6.0f);
        QCOMPARE(screen.mStickToWall, int(WallFront));
        QVERIFY(!screen.mSeeThrough);
        QCOMPARE(screen.mLayoutDistance, 5.0f);
        QCOMPARE(screen.mCollisionDir, 0);
        QCOMPARE(screen.getMaxSurfaceVertices(), 3000);
        QCOMPARE(screen.getMaxBorderVertices(), 2000);
        QCOMPARE(screen.getMaxLineVertices(), 2000);

        screen.setScreenShape();
        // 8 m in steps of 0.125 m makes 64 segments, hence 65 columns. Four vertices per column
        // give 260, and the border has 2 x 64 + 5 = 133.
        QCOMPARE(screen.mVertices.size(), 260);
        QCOMPARE(screen.getBorderVertexCount(), 133);
        // The centre of curvature is checked twice: local (0, 0, 6), then moved by the position's
        // z of -5 to world z = 1.
        QVERIFY(curvedNear(screen.mArcCenter, QVector3D(0, 0, 6)));
        QVERIFY(curvedNear(screen.mTransform.map(screen.mArcCenter), QVector3D(0, 0, 1)));
        QVERIFY(curvedNear(screen.mTopCenter, QVector3D(0, 2.5f, 0)));
        QVERIFY(curvedNear(screen.mCenter, QVector3D(0, 1.25f, 6)));
        // Half the height (1.25 m) seen from the axis at the radius of 6 m, about 0.205 rad.
        const double a = std::atan(1.25 / 6.0);
        // Entries 0 and 2 are the horizontal start and sweep, -2/3 and 4/3, ending at +2/3.
        // Entries 1 and 3 do the same vertically, from +a by -2a down to -a.
        QVERIFY(qAbs(screen.mArcAngles[0] + 2.0 / 3.0) < 1e-6);
        QVERIFY(qAbs(screen.mArcAngles[1] - a) < 1e-6);
        QVERIFY(qAbs(screen.mArcAngles[2] - 4.0 / 3.0) < 1e-6);
        QVERIFY(qAbs(screen.mArcAngles[3] + 2 * a) < 1e-6);

        // The strip starts at the bottom-left corner and the border closes on itself.
        QVERIFY(curvedNear(screen.mTransform.map(curvedPos(screen.mVertices.first())), onArc(-kHalf, 0)));
        QVERIFY(curvedNear(curvedPos(screen.mBorders.first()), curvedPos(screen.mBorders.last())));

        // See-through halves the surface to two vertices per column, 2 x 65 = 130, while the quads
        // stay at one per segment.
        screen.mSeeThrough = true;
        screen.setScreenShape();
        QCOMPARE(screen.mVertices.size(), 130);
        QCOMPARE(screen.mFace3DQuads.size(), 64);
    }

    void segmentsFollowTheWidth_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("segments");
        // 1 m / 0.125 m would be 8 segments, so this row shows the lower limit of 24.
        QTest::newRow("narrow") << 1.0f << 24;
        QTest::newRow("3.0 m") << 3.0f << 24;
        // 3.2 / 0.125 = 25.6 is cut to 25, not rounded up.
        QTest::newRow("3.2 m") << 3.2f << 25;
        QTest::newRow("default") << 8.0f << 64;
        // 200 m would need 1600 segments. The cap of 749 gives 4 x 750 = 3000 vertices, exactly
        // the surface buffer's capacity.
        QTest::newRow("wider than the buffer holds") << 200.0f << 749;
    }

    void segmentsFollowTheWidth()
    {
        QFETCH(float, width);
        QFETCH(int, segments);
        QCOMPARE(curvedSegmentCount(width), segments);
        CurvedScreenModel screen(nullptr);
        screen.mWidth = width;
        // A radius no smaller than the width keeps the half angle at 0.5 rad or less, so wide rows
        // stay a valid arc.
        screen.mRadius = std::max(6.0f, width);
        screen.setScreenShape();
        QCOMPARE(screen.mVertices.size(), 4 * (segments + 1));
        QCOMPARE(screen.getBorderVertexCount(), 2 * segments + 5);
        QVERIFY(screen.mVertices.size() <= screen.getMaxSurfaceVertices());
    }

    void normalsPointAtTheAxis()
    {
        CurvedScreenModel screen(nullptr);
        // With see-through on, the vertices are plain bottom/top pairs, which the loop's step of
        // two depends on.
        screen.mSeeThrough = true;
        screen.setScreenShape();
        for (int i = 0; i + 1 < screen.mVertices.size(); i += 2) {
            const GLVertex &bottom = screen.mVertices.at(i), &top = screen.mVertices.at(i + 1);
            QCOMPARE(nrm(bottom), nrm(top));
            QVector3D toAxis = QVector3D(0, 0, 6) - curvedPos(bottom);
            // The axis is vertical, so the expected normal is horizontal and the height difference
            // must not tilt it.
            toAxis.setY(0);
            QVERIFY2(curvedNear(nrm(bottom), toAxis.normalized()), qPrintable(curvedText(nrm(bottom))));
        }
    }

    void surfacePoints()
    {
        CurvedScreenModel screen(nullptr);
        QVector3D p, n;
        // The two fractions run along the width and up the height; the resulting point is in world
        // coordinates. No setScreenShape call is needed first.
        screen.getSurfacePoint(&p, &n, 0.5f, 0.5f);
        QVERIFY2(curvedNear(p, QVector3D(0, 1.25f, -5)), qPrintable(curvedText(p)));
        QVERIFY(curvedNear(n, QVector3D(0, 0, 1)));
        // The normal is optional: a null pointer is accepted. Fractions (1, 0) mean the bottom of
        // the right end.
        screen.getSurfacePoint(&p, nullptr, 1.0f, 0.0f);
        QVERIFY2(curvedNear(p, onArc(kHalf, 0)), qPrintable(curvedText(p)));
    }

    void hitTest_data()
    {
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<bool>("onSurface");
        QTest::newRow("middle") << QVector3D(0, 1, -5) << true;
        // The arc ends at 0.667 rad, so 0.6 is still on it, while the -0.75 row further down is
        // past the left end.
        QTest::newRow("near the right end") << onArc(0.6f, 2.0f) << true;
        // Together with the last row this brackets the depth tolerance: 2 cm off the surface is a
        // hit, 10 cm is not.
        QTest::newRow("just in front") << QVector3D(0, 1, -4.98f) << true;
        QTest::newRow("centre of curvature") << QVector3D(0, 1, 1) << false;
        QTest::newRow("above the top") << QVector3D(0, 2.6f, -5) << false;
        QTest::newRow("below the bottom") << QVector3D(0, -0.1f, -5) << false;
        QTest::newRow("beyond the left end") << onArc(-0.75f, 1.0f) << false;
        QTest::newRow("off the arc") << QVector3D(0, 1, -4.9f) << false;
    }

    void hitTest()
    {
        QFETCH(QVector3D, point);
        QFETCH(bool, onSurface);
        CurvedScreenModel screen(nullptr);
        // Before setScreenShape even points of the later surface must miss, including the rows
        // that expect a hit afterwards.
        QVERIFY(!screen.isPointOnSurface(point)); // nothing built yet
        screen.setScreenShape();
        QCOMPARE(screen.isPointOnSurface(point), onSurface);
    }

    void stickToWall_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("rotation");
        // The test starts the screen off-centre at (1.2, 0.3, -5), so sticking to the same wall
        // again has to reset x and y.
        QTest::newRow("front again re-centres") << int(WallFront) << QVector3D(0, 0, -5) << QVector3D(0, 0, 0);
        QTest::newRow("back") << int(WallBack) << QVector3D(0, 0, 5) << QVector3D(0, 180, 0);
        QTest::newRow("left") << int(WallLeft) << QVector3D(-4, 0, 0) << QVector3D(0, 90, 0);
        QTest::newRow("right") << int(WallRight) << QVector3D(4, 0, 0) << QVector3D(0, -90, 0);
        // The position is the middle of the bottom edge. Lying down, the height runs towards -x,
        // so starting at x = 2.5 / 2 = 1.25 centres the screen in the room. The ceiling row works
        // alike at y = 4.5.
        QTest::newRow("floor") << int(WallFloor) << QVector3D(1.25f, 0, 0) << QVector3D(-90, 90, 0);
        QTest::newRow("ceiling") << int(WallCeiling) << QVector3D(1.25f, 4.5f, 0) << QVector3D(90, -90, 0);
        QTest::newRow("free changes nothing") << int(WallFree) << QVector3D(1.2f, 0.3f, -5)
                                              << QVector3D(0, 0, 0);
    }

    void stickToWall()
    {
        QFETCH(int, wall);
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, rotation);
        CurvedScreenModel screen(nullptr);
        screen.position = QVector3D(1.2f, 0.3f, -5.0f);
        screen.setStickToWall(StickToWall(wall));
        QCOMPARE(screen.mStickToWall, wall);
        QVERIFY2(curvedNear(screen.position, position), qPrintable(curvedText(screen.position)));
        QCOMPARE(screen.rotation, rotation);
        // The local origin must land on the new position without a setScreenShape call by the
        // test, so setStickToWall has to refresh mTransform itself.
        if (wall != WallFree)
            QVERIFY(curvedNear(screen.mTransform.map(QVector3D()), screen.position));
    }

    void fitToRoom_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("size"); // width, height, radius
        // The width takes the wall's length, the height the room's height, and the radius follows
        // the new width, here 8 m.
        QTest::newRow("front") << int(WallFront) << QVector3D(0, 0, -5) << QVector3D(8, 4.5f, 8);
        QTest::newRow("left") << int(WallLeft) << QVector3D(-4, 0, 0) << QVector3D(10, 4.5f, 10);
        // On the floor the width runs along the room's depth (10 m) and the height across its
        // width (8 m), so the bottom edge starts at x = 8 / 2 = 4.
        QTest::newRow("floor") << int(WallFloor) << QVector3D(4, 0, 0) << QVector3D(10, 8, 10);
        QTest::newRow("ceiling") << int(WallCeiling) << QVector3D(4, 4.5f, 0) << QVector3D(10, 8, 10);
        QTest::newRow("free") << int(WallFree) << QVector3D(1, 2, 3) << QVector3D(8, 2.5f, 6);
    }

    void fitToRoom()
    {
        QFETCH(int, wall);
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, size);
        CurvedScreenModel screen(nullptr);
        screen.position = QVector3D(1, 2, 3);
        // The field is set directly instead of through setStickToWall, so the position checked
        // below comes from fitToRoom alone.
        screen.mStickToWall = wall;
        screen.fitToRoom();
        QVERIFY2(curvedNear(screen.position, position), qPrintable(curvedText(screen.position)));
        QCOMPARE(QVector3D(screen.mWidth, screen.mHeight, screen.mRadius), size);
    }

    void gridLinesOfTheDefaultScreen()
    {
        CurvedScreenModel screen(nullptr);
        PointGrid grid, normals;
        makeCurvedGridLineGrid(8.0f, 2.5f, 6.0f, grid, normals);
        QCOMPARE(grid.size(), 2);
        // Half the width is 4 m, and 4 / 0.125 = 32 steps have 33 points.
        QCOMPARE(grid.at(0).size(), 33); // every 0.125 m from the middle to the left end
        QVERIFY(curvedNear(grid.at(0).last(), QVector3D(6 * std::sin(-kHalf), 0, 6 - 6 * std::cos(kHalf))));
        QVector<QVector3D> positions, lineNormals;
        // The return value is the thinning step. A step of 1 means the default screen's lines fit
        // into 2000 vertices without dropping any.
        QCOMPARE(CurvedScreenModel::makeGridLineVertices(grid, normals, positions, lineNormals, 2000), 1);

        screen.mShowGridLines = true;
        screen.setScreenShape();
        QCOMPARE(screen.mGridLines.size(), positions.size());
        // Lines are drawn from vertex pairs, so an odd count would leave one end without a
        // partner.
        QVERIFY(screen.getGridLineVertexCount() % 2 == 0);
        for (const GLVertex &v : qAsConst(screen.mGridLines)) {
            // 5 mm in front of the surface, towards the axis.
            QVector3D r = QVector3D(0, 0, 6) - curvedPos(v);
            r.setY(0);
            // 6 m less 5 mm is 5.995 m. The 1 mm tolerance is below that offset, so lines lying on
            // the surface itself would fail.
            QVERIFY2(qAbs(r.length() - 5.995f) < 1e-3f, qPrintable(curvedText(curvedPos(v))));
            QVERIFY(v.position[1] >= 0.0f && v.position[1] <= 2.5f);
        }
    }

    void wideTallGridLinesFitTheirBuffer()
    {
        PointGrid grid, normals;
        makeCurvedGridLineGrid(40.0f, 10.0f, 20.0f, grid, normals);
        QVector<QVector3D> positions, lineNormals;
        const int step = CurvedScreenModel::makeGridLineVertices(grid, normals, positions, lineNormals, 2000);
        // At 40 x 10 m the full grid would overflow the 2000 vertices, so it must be thinned by at
        // least 7, and the result must still consist of whole pairs.
        QVERIFY2(step >= 7, qPrintable(QString::number(step)));
        QVERIFY2(positions.size() <= 2000, qPrintable(QString::number(positions.size())));
        QCOMPARE(positions.size() % 2, 0);

        CurvedScreenModel screen(nullptr);
        screen.mWidth = 40.0f;
        screen.mHeight = 10.0f;
        screen.mRadius = 20.0f;
        screen.mShowGridLines = true;
        screen.setScreenShape();
        QVERIFY(screen.getGridLineVertexCount() <= screen.getMaxLineVertices());
        // The lower bound guards against thinning too hard: more than half of the buffer has to
        // stay in use.
        QVERIFY(screen.getGridLineVertexCount() > 1000);
    }

    void badSizesGiveEmptyMeshes_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("radius");
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("zero radius") << 8.0f << 2.5f << 0.0f;
        QTest::newRow("infinite radius") << 8.0f << 2.5f << inf;
        QTest::newRow("zero width") << 0.0f << 2.5f << 6.0f;
        QTest::newRow("zero height") << 8.0f << 0.0f << 6.0f;
        QTest::newRow("infinite width") << inf << 2.5f << 6.0f;
        // Comparisons with NaN are false, so a plain "height <= 0" test would let this value
        // through.
        QTest::newRow("NaN height") << 8.0f << std::numeric_limits<float>::quiet_NaN() << 6.0f;
    }

    void badSizesGiveEmptyMeshes()
    {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(float, radius);
        CurvedScreenModel screen(nullptr);
        screen.mWidth = width;
        screen.mHeight = height;
        screen.mRadius = radius;
        // Grid lines are switched on so that their generation meets the bad sizes too; with them
        // off, an empty list would prove nothing.
        screen.mShowGridLines = true;
        screen.setScreenShape();
        QVERIFY(screen.mVertices.isEmpty());
        QVERIFY(screen.mBorders.isEmpty());
        QVERIFY(screen.mGridLines.isEmpty());
        // This point hits on the default screen, so the miss here comes from the rejected size.
        QVERIFY(!screen.isPointOnSurface(QVector3D(0, 1, -5)));
    }

    void layoutFansOutFromTheAxis()
    {
        CurvedScreenModel screen(nullptr);
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (float wr : {0.0f, 0.5f, 1.0f}) {
            prjs.push_back(curvedLayoutProjector(wr, 0.5f));
            // The size is read after push_back, so the indexes run from 1 to 3.
            prjs.back()->mPrjIndex = int(prjs.size());
            screen.addLayoutPrj(prjs.back().get());
        }
        // The expected message has to be announced before the call that prints it, and QtTest
        // fails the test if it never arrives.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("layoutCurvedScreen:.*prj Count =  3 .*layers =  1 .*prjCount =  3"));
        // A distance equal to the radius puts each projector on the axis at (0, 1.25, 1), with the
        // height ratio of 0.5 giving 0.5 x 2.5 = 1.25 m. The three then differ in yaw only.
        screen.layoutPrjToScreen(nullptr, 6.0f);
        // Width ratios 0, 0.5 and 1 map to arc angles -2/3, 0 and 2/3 rad; 2/3 rad is 38.197
        // degrees.
        const float yaws[] = {-38.19719f, 0.0f, 38.19719f};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(curvedNear(prjs.at(i)->position, QVector3D(0, 1.25f, 1), 1e-3f), qPrintable(curvedText(prjs.at(i)->position)));
            QVERIFY(qAbs(prjs.at(i)->rotation.y() - yaws[i]) < 1e-3f);
            QCOMPARE(prjs.at(i)->mProjDistance, 6.0f);
        }

        // Halfway between the right end and the axis.
        screen.layoutPrjToScreen(nullptr, 3.0f);
        // The 3 m distance is half the radius, so the projector sits at the midpoint of surface
        // point and axis, about (1.86, 1.25, -1.36).
        const QVector3D end = onArc(kHalf, 1.25f);
        QVERIFY(curvedNear(prjs.at(2)->position, (end + QVector3D(0, 1.25f, 1)) / 2, 1e-3f));
    }

    void layoutWithoutRowsPlacesNothing()
    {
        CurvedScreenModel screen(nullptr);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("layoutCurvedScreen:.*prj Count =  0"));
        // With no projector added the layout must return normally, having logged a count of 0.
        screen.layoutPrjToScreen(nullptr, 6.0f);
        auto prj = curvedLayoutProjector(0.5f, 0.5f);
        prj->position = QVector3D(9, 9, 9);
        screen.addLayoutPrj(prj.get());
        // Zero rows must not move anything. The position (9, 9, 9) is a marker that no layout of
        // this screen would produce.
        screen.mQtyRows = 0;
        screen.layoutPrjToScreen(nullptr, 6.0f);
        QCOMPARE(prj->position, QVector3D(9, 9, 9));
    }
};

TRELVO_TEST(TestCurvedScreen, "CurvedScreen")
#include "tst_CurvedScreen.moc"
