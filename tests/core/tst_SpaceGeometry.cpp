/*
 * Checks the vertex lists SpaceModel builds in memory: room lines, axis tips, arrow matrices and
 * the label quad. A test sets the size, reference type and display flags, calls one build method,
 * and compares the result with coordinates worked out by hand. Lines are compared by index, so the
 * order in which the builder emits them is part of what is tested. Some results also depend on the
 * global currentViewType, which those tests set through ViewTypeGuard. No test here calls
 * initGL(), so the buffers stay out of play.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/MakeGeo3D.h"
#include "core/ModelColors.h"
#include "core/SpaceModel.h"

#include <QtTest>
#include <cmath>

namespace {
struct Line {
    QVector3D a, b;
    QColor color;
};

QVector3D pos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

QVector3D normalOf(const GLVertex &v)
{
    return QVector3D(v.normal[0], v.normal[1], v.normal[2]);
}

QVector3D colorOf(const GLVertex &v)
{
    return QVector3D(v.color[0], v.color[1], v.color[2]);
}

QVector3D rgb(const QColor &c)
{
    return QVector3D(float(c.redF()), float(c.greenF()), float(c.blueF()));
}

// Compares the distance between the two points, not each component, so eps bounds the total error.
bool near(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}

QString str(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

// Reads the list as vertex pairs, two per line. The colour comes from the first vertex of the
// pair, and a leftover single vertex is dropped, which is why tests check the list size as well.
QVector<Line> linesOf(const QVector<GLVertex> &list)
{
    QVector<Line> out;
    for (int i = 0; i + 1 < list.size(); i += 2) {
        const QVector3D c = colorOf(list[i]);
        out.append({pos(list[i]), pos(list[i + 1]), QColor::fromRgbF(c.x(), c.y(), c.z())});
    }
    return out;
}

// start, start + 1, ... (count values)
QVector<float> run(float start, int count)
{
    QVector<float> out;
    for (int i = 0; i < count; ++i)
        out.append(start + float(i));
    return out;
}

// 0 first when asked, then -v, +v for every v
QVector<float> pairs(const QVector<float> &values, bool withZero = false)
{
    QVector<float> out;
    if (withZero)
        out.append(0.0f);
    // The order matters because lines are compared by index: pairs({0.5, 1.5}, true) gives 0,
    // -0.5, 0.5, -1.5, 1.5.
    for (float v : values)
        out << -v << v;
    return out;
}

// A room whose line list holds only what a test switches on.
struct Room : SpaceModel {
    // The size is set before setRefCoordType(), which works out the reference position from the
    // current width and depth.
    Room(float w, float h, float d, int type) : SpaceModel(nullptr)
    {
        width = w;
        height = h;
        depth = d;
        calcRoomCorners();
        setRefCoordType(type);
        // Keeps the three fallback axis lines out of the list; they would come first and shift the
        // later indices by three.
        arrowModelLoaded = true;
        floorGridsVisible = false;
        wallBorderVisible = false;
        wallGridsVisible = false;
    }
};

// Sets the global view type for one scope. The destructor restores it even when a failing QVERIFY
// or QCOMPARE leaves the test early, so later tests do not inherit the view.
struct ViewTypeGuard {
    // Initialised before the constructor body runs, so it holds the old view and not the new one.
    int saved = currentViewType;
    explicit ViewTypeGuard(int view) { currentViewType = view; }
    ~ViewTypeGuard() { currentViewType = saved; }
};

// Four floor edges as vertex pairs for a room 8 wide and 10 deep: x is -4 or 4, z is -5 or 5, and
// each edge starts where the last one ended.
const QVector3D kFloorOutline[8] = {
    {-4, 0, -5}, {-4, 0, 5}, {-4, 0, 5}, {4, 0, 5}, {4, 0, 5}, {4, 0, -5}, {4, 0, -5}, {-4, 0, -5},
};
} // namespace

// QtTest data columns need a type known to the meta-type system. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(QVector<float>)

class TestSpaceGeometry : public QObject
{
    Q_OBJECT
private slots:
    void defaultRoomLines();
    void floorGridFollowsReferenceType_data();
    void floorGridFollowsReferenceType();
    void wallGridsOnEverySurface();
    void wallBordersFollowViewType_data();
    void wallBordersFollowViewType();
    void fallbackAxisLinesComeFirst();
    void unknownTypeKeepsOnlyHorizontalWallLines();
    void hugeRoomStaysWithinLineBuffer_data();
    void hugeRoomStaysWithinLineBuffer();
    void pyramidTriangles();
    void axisTipsAtReferencePosition();
    void arrowMatricesTurnModelOntoAxes();
    void arrowModelLoadsFromProgramFolder();
    void glyphQuadPerView_data();
    void glyphQuadPerView();
    void glyphQuadTexturesAndColours();
};

void TestSpaceGeometry::defaultRoomLines()
{
    ViewTypeGuard view(ViewScene);
    SpaceModel room(nullptr);
    room.arrowModelLoaded = true;
    room.buildRoomLines();
    // 58 lines of two vertices: 4 floor edges, 19 grid lines along x, 15 along z, and 5 outlines
    // of 4 lines.
    QCOMPARE(room.lineVertices.size(), 116);

    const QVector<Line> lines = linesOf(room.lineVertices);
    for (int i = 0; i < 8; ++i)
        QVERIFY2(near(pos(room.lineVertices[i]), kFloorOutline[i]), qPrintable(QString::number(i)));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(lines[i].color, roomLineColor);

    // The default reference is the front left corner at z = -5. The half steps start 0.5 from it
    // at -4.5 and the whole steps 1 from it at -4; the half set is emitted first. The lines lie at
    // y = 0.001, just above the floor.
    const QVector<float> zs = run(-4.5f, 10) + run(-4.0f, 9);
    for (int i = 0; i < zs.size(); ++i) {
        const Line &l = lines[4 + i];
        QVERIFY2(near(l.a, {-4, 0.001f, zs[i]}) && near(l.b, {4, 0.001f, zs[i]}), qPrintable(str(l.a)));
        QCOMPARE(l.color, room.gridColor);
    }
    // The same rule from x = -4: eight half steps from -3.5 to 3.5, then seven whole steps from -3
    // to 3. They follow the 4 + 19 = 23 lines before them.
    const QVector<float> xs = run(-3.5f, 8) + run(-3.0f, 7);
    for (int i = 0; i < xs.size(); ++i) {
        const Line &l = lines[23 + i];
        QVERIFY2(near(l.a, {xs[i], 0.001f, -5}) && near(l.b, {xs[i], 0.001f, 5}), qPrintable(str(l.a)));
    }

    // Five outlines: left, right, front, back walls and the ceiling.
    const Line &leftFirst = lines[38];
    QVERIFY(near(leftFirst.a, {-4, 4.5f, -5}) && near(leftFirst.b, {-4, 0, -5}));
    const Line &frontFirst = lines[46];
    QVERIFY(near(frontFirst.a, {-4, 4.5f, -5}) && near(frontFirst.b, {-4, 0, -5}));
    const Line &ceilingLast = lines[57];
    QVERIFY(near(ceilingLast.a, {4, 4.5f, -5}) && near(ceilingLast.b, {-4, 4.5f, -5}));
    for (int i = 38; i < 58; ++i)
        QCOMPARE(lines[i].color, roomLineColor);
}

// Each row lists the expected z values of the lines running along x, then the x values of the
// lines running along z, in the order they are emitted.
void TestSpaceGeometry::floorGridFollowsReferenceType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("w");
    QTest::addColumn<float>("d");
    QTest::addColumn<QVector<float>>("zs");
    QTest::addColumn<QVector<float>>("xs");

    const QVector<float> halves8 = {0.5f, 1.5f, 2.5f, 3.5f};
    // With the reference in the middle the grid grows outwards in mirrored pairs. The zero line
    // belongs to the half set and is not repeated in the whole set.
    QTest::newRow("center 8x10")
        << 0 << 8.0f << 10.0f << pairs({0.5f, 1.5f, 2.5f, 3.5f, 4.5f}, true) + pairs({1, 2, 3, 4})
        << pairs(halves8, true) + pairs({1, 2, 3});
    // The half set stops at 3.5 (4.5 + 0.5 > 4.8) while the whole set reaches 4.
    QTest::newRow("center 7.3x9.6")
        << 0 << 7.3f << 9.6f << pairs(halves8, true) + pairs({1, 2, 3, 4})
        << pairs({0.5f, 1.5f, 2.5f}, true) + pairs({1, 2, 3});
    // Steps start at the walls: z at -4.8 + 0.5 = -4.3 and -4.8 + 1 = -3.8, x at -3.65 + 0.5 =
    // -3.15 and -3.65 + 1 = -2.65. Seven x lines fit in each set, since the next ones, 3.85 and
    // 4.35, lie beyond 3.65.
    QTest::newRow("front left 7.3x9.6")
        << 1 << 7.3f << 9.6f << run(-4.3f, 10) + run(-3.8f, 9) << run(-3.15f, 7) + run(-2.65f, 7);
    // A mix of both rules: z steps from the front wall, x is mirrored about the middle.
    QTest::newRow("front center 8x10")
        << 2 << 8.0f << 10.0f << run(-4.5f, 10) + run(-4.0f, 9) << pairs(halves8, true) + pairs({1, 2, 3});
    // A type without a rule gives no grid, so the list holds just the four floor edges.
    QTest::newRow("unknown type") << 5 << 8.0f << 10.0f << QVector<float>() << QVector<float>();
}

void TestSpaceGeometry::floorGridFollowsReferenceType()
{
    QFETCH(int, type);
    QFETCH(float, w);
    QFETCH(float, d);
    QFETCH(QVector<float>, zs);
    QFETCH(QVector<float>, xs);

    ViewTypeGuard view(ViewScene);
    Room room(w, 4.5f, d, type);
    room.floorGridsVisible = true;
    room.buildRoomLines();
    const QVector<Line> lines = linesOf(room.lineVertices);
    // Checked before indexing: an extra line fails here, and a missing one cannot lead to a read
    // past the end.
    QCOMPARE(lines.size(), 4 + zs.size() + xs.size());
    for (int i = 0; i < zs.size(); ++i) {
        const Line &l = lines[4 + i];
        QVERIFY2(near(l.a, {-w / 2, 0.001f, zs[i]}) && near(l.b, {w / 2, 0.001f, zs[i]}),
                 qPrintable(QString::number(i) + str(l.a)));
    }
    for (int i = 0; i < xs.size(); ++i) {
        const Line &l = lines[4 + zs.size() + i];
        QVERIFY2(near(l.a, {xs[i], 0.001f, -d / 2}) && near(l.b, {xs[i], 0.001f, d / 2}),
                 qPrintable(QString::number(i) + str(l.a)));
    }
}

void TestSpaceGeometry::wallGridsOnEverySurface()
{
    ViewTypeGuard view(ViewScene);
    Room room(7.3f, 3.2f, 9.6f, 1);
    room.wallGridsVisible = true;
    room.buildRoomLines();
    const QVector<Line> lines = linesOf(room.lineVertices);

    // W and D are half the width and depth, because the room is centred on x and z. H is the full
    // height, because the floor is at y = 0.
    const float W = 3.65f, H = 3.2f, D = 4.8f;
    // Side walls have no line at y = 0 while the front and back walls do. With a height of 3.2 the
    // last whole step is 3.
    const QVector<float> sideYs = {1, 2, 3}, frontYs = {0, 1, 2, 3};
    // Wall grids use whole steps only, counted from the front left corner: z runs from -3.8 to 4.2
    // and x from -2.65 to 3.35.
    const QVector<float> zs = run(-3.8f, 9), xs = run(-2.65f, 7);
    // Filled in the builder's order: left and right walls, front and back walls, ceiling. That is
    // 2 * (3 + 9) + 2 * (4 + 7) + 9 + 7 = 62 lines. The colour field stays empty, as the loop at
    // the end compares with wallGridColor.
    QVector<Line> expected;
    for (float x : {-W, W}) {
        for (float y : sideYs)
            expected.append({{x, y, -D}, {x, y, D}, {}});
        for (float z : zs)
            expected.append({{x, 0, z}, {x, H, z}, {}});
    }
    for (float z : {-D, D}) {
        for (float y : frontYs)
            expected.append({{-W, y, z}, {W, y, z}, {}});
        for (float x : xs)
            expected.append({{x, 0, z}, {x, H, z}, {}});
    }
    // The ceiling grid at y = H reuses the wall steps, so its lines meet those of the walls.
    for (float z : zs)
        expected.append({{-W, H, z}, {W, H, z}, {}});
    for (float x : xs)
        expected.append({{x, H, -D}, {x, H, D}, {}});

    QCOMPARE(lines.size(), 4 + expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const Line &l = lines[4 + i];
        QVERIFY2(near(l.a, expected[i].a) && near(l.b, expected[i].b),
                 qPrintable(QString::number(i) + str(l.a) + str(l.b)));
        QCOMPARE(l.color, wallGridColor);
    }
}

void TestSpaceGeometry::wallBordersFollowViewType_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<bool>("borderOption");
    QTest::addColumn<int>("vertices");

    // 8 vertices are the floor outline alone; 48 add five outlines of 8 vertices. The top, side
    // and front views draw the wall borders even with the option off, while the scene view needs
    // it on and the camera row shows them absent when off.
    QTest::newRow("scene, off") << int(ViewScene) << false << 8;
    QTest::newRow("camera, off") << int(ViewThroughCamera) << false << 8;
    QTest::newRow("top, off") << int(ViewTop) << false << 48;
    QTest::newRow("side, off") << int(ViewSide) << false << 48;
    QTest::newRow("front, off") << int(ViewFront) << false << 48;
    QTest::newRow("scene, on") << int(ViewScene) << true << 48;
}

void TestSpaceGeometry::wallBordersFollowViewType()
{
    QFETCH(int, viewType);
    QFETCH(bool, borderOption);
    QFETCH(int, vertices);

    ViewTypeGuard view(viewType);
    Room room(8.0f, 4.5f, 10.0f, 1);
    room.wallBorderVisible = borderOption;
    room.buildRoomLines();
    QCOMPARE(room.lineVertices.size(), vertices);
    // The floor outline leads the list whether or not the borders follow.
    for (int i = 0; i < 8; ++i)
        QVERIFY(near(pos(room.lineVertices[i]), kFloorOutline[i]));
}

void TestSpaceGeometry::fallbackAxisLinesComeFirst()
{
    ViewTypeGuard view(ViewScene);
    Room room(8.0f, 4.5f, 10.0f, 1);
    // Undoes the setting made by Room, so the builder adds plain lines in place of the arrows.
    room.arrowModelLoaded = false;
    room.buildRoomLines();
    QCOMPARE(room.lineVertices.size(), 6 + 8);
    const QVector<Line> lines = linesOf(room.lineVertices);
    // The reference corner (-4, 0, -5) raised by 0.005 above the floor. The x and z lines keep
    // that height and are 0.5 long; the y line ends at a height of 0.5, not 0.505.
    const QVector3D o(-4.0f, 0.005f, -5.0f);
    QVERIFY(near(lines[0].a, o) && near(lines[0].b, {-3.5f, 0.005f, -5}));
    QVERIFY(near(lines[1].a, o) && near(lines[1].b, {-4, 0.5f, -5}));
    QVERIFY(near(lines[2].a, o) && near(lines[2].b, {-4, 0.005f, -4.5f}));
    QCOMPARE(lines[0].color, axisColorX);
    QCOMPARE(lines[1].color, axisColorY);
    QCOMPARE(lines[2].color, axisColorZ);

    // Hidden axes leave no axis lines.
    room.refAxisVisible = false;
    // Building again replaces the list: without the six axis vertices it falls from 14 to 8 and
    // nothing of the first build remains.
    room.buildRoomLines();
    QCOMPARE(room.lineVertices.size(), 8);
}

void TestSpaceGeometry::unknownTypeKeepsOnlyHorizontalWallLines()
{
    ViewTypeGuard view(ViewScene);
    Room room(8.0f, 4.5f, 10.0f, 1);
    // Written straight to the field, so refPos keeps the front left position and just the step
    // rules of the builder see the unknown type.
    room.refCoordType = 7;
    room.floorGridsVisible = true;
    room.wallGridsVisible = true;
    room.buildRoomLines();
    const QVector<Line> lines = linesOf(room.lineVertices);
    // Side walls: y = 1..4; front and back: y = 0..4.
    QCOMPARE(lines.size(), 4 + 2 * 4 + 2 * 5);
    // Vertical wall lines and the ceiling grid need x or z steps, which an unknown type does not
    // have. Equal heights at both ends rule out vertical lines, and staying below 4.5 rules out
    // ceiling lines.
    for (int i = 4; i < lines.size(); ++i) {
        QCOMPARE(lines[i].a.y(), lines[i].b.y());
        QVERIFY(lines[i].a.y() < 4.5f);
    }
}

// Both sizes ask for more lines than the buffer holds. At 1000 the floor grid alone has about 2000
// lines in each direction, some 8000 vertices against a capacity of 6000. At 1e30 adding 1 to a
// float changes nothing, so a loop that relies on stepping alone would not end.
void TestSpaceGeometry::hugeRoomStaysWithinLineBuffer_data()
{
    QTest::addColumn<float>("size");
    QTest::newRow("1 km") << 1000.0f;
    QTest::newRow("1e30 m") << 1e30f;
}

void TestSpaceGeometry::hugeRoomStaysWithinLineBuffer()
{
    QFETCH(float, size);
    ViewTypeGuard view(ViewScene);
    for (int type = 0; type < 3; ++type) {
        SpaceModel room(nullptr);
        room.width = room.height = room.depth = size;
        room.setRefCoordType(type);
        room.arrowModelLoaded = true;
        room.floorGridsVisible = room.wallGridsVisible = true;
        room.buildRoomLines();
        // The list must be filled exactly to the capacity. The position check after it scales its
        // tolerance with the size, because a fixed 1e-4 is far finer than float spacing at 1e30.
        QCOMPARE(room.lineVertices.size(), room.lineVertexCapacity);
        // The floor outline comes first and survives the cut.
        QVERIFY(near(pos(room.lineVertices[0]), {-size / 2, 0, -size / 2}, size * 1e-6f));
    }
}

void TestSpaceGeometry::pyramidTriangles()
{
    // The lists start with a stray entry, so the size checks show that the function replaces the
    // contents rather than appending to them.
    QVector<QVector3D> points{QVector3D(9, 9, 9)}, normals{QVector3D(9, 9, 9)};
    buildPyramidTriangles(0.05f, 0.05f, 0.2f, points, normals);
    // Four side triangles and two for the base, three points each, but one normal per triangle.
    QCOMPARE(points.size(), 18);
    QCOMPARE(normals.size(), 6);
    // The side rises 0.2 over half a base of 0.025, so its normal is (-0.2, 0.025) divided by
    // 0.2016, which is (-0.9923, 0.1240).
    QVERIFY2(near(normals[0], {-0.9923f, 0.1240f, 0}), qPrintable(str(normals[0])));
    QVERIFY(near(points[0], {0, 0.2f, 0}));
    QVERIFY(near(points[1], {-0.025f, 0, -0.025f}) && near(points[2], {-0.025f, 0, 0.025f}));

    // Side faces point away from the axis, the base points down.
    for (int t = 0; t < 4; ++t) {
        const QVector3D centroid = (points[t * 3] + points[t * 3 + 1] + points[t * 3 + 2]) / 3.0f;
        // The height is dropped, so the dot product tests the horizontal direction alone; a
        // reversed winding would make it negative.
        const QVector3D outward(centroid.x(), 0, centroid.z());
        QVERIFY(QVector3D::dotProduct(normals[t], outward) > 0.0f);
        QVERIFY(qFuzzyCompare(normals[t].length(), 1.0f));
    }
    QCOMPARE(normals[4], QVector3D(0, -1, 0));
    QCOMPARE(normals[5], QVector3D(0, -1, 0));
    QVERIFY(near(points[12], {-0.025f, 0, -0.025f}) && near(points[17], {0.025f, 0, 0.025f}));
}

void TestSpaceGeometry::axisTipsAtReferencePosition()
{
    SpaceModel room(nullptr);
    room.buildAxisTips();
    // Three tips of 18 vertices, in the order x, y, z, so they start at 0, 18 and 36.
    QCOMPARE(room.axisVertices.size(), 54);

    // x tip: triangles 0..5 = vertices 0..17; the base is triangles 4 and 5.
    const auto &v = room.axisVertices;
    // The apex lies 0.7 from the reference at x = -4, which gives -3.3. The base lies at 0.5,
    // where the fallback axis line ends, and the tip is 0.2 long.
    QVERIFY2(near(pos(v[0]), {-3.3f, 0, -5}), qPrintable(str(pos(v[0]))));
    // The two base triangles share an edge; vertices 12, 13, 14 and 17 are its four different
    // corners, so their mean is the centre of the base.
    const QVector3D base = (pos(v[12]) + pos(v[13]) + pos(v[14]) + pos(v[17])) / 4.0f;
    QVERIFY2(near(base, {-3.5f, 0, -5}), qPrintable(str(base)));
    QVERIFY(near(pos(v[18]), {-4, 0.7f, -5}));
    QVERIFY(near(pos(v[36]), {-4, 0, -4.3f}));

    // The colour darkens with each triangle to set the faces apart: triangle t of the x tip has
    // 0.85 to the power t. Vertex 3 opens triangle 1 with 0.85, and vertex 15 opens triangle 5
    // with about 0.444.
    QVERIFY(near(colorOf(v[0]), {1, 0, 0}, 1e-6f));
    QVERIFY(near(colorOf(v[3]), {0.85f, 0, 0}, 1e-6f));
    QVERIFY(near(colorOf(v[15]), {std::pow(0.85f, 5.0f), 0, 0}, 1e-5f));
    // The z tip darkens more slowly, by 0.9 per triangle, down to about 0.590 at triangle 5.
    const float z5 = std::pow(0.9f, 5.0f);
    QVERIFY(near(colorOf(v[51]), {0, z5, z5}, 1e-5f));
    QVERIFY(near(colorOf(v[53]), {0, z5, z5}, 1e-5f));

    // Normals are turned with the tip: the x tip's base faces -x.
    QVERIFY(near(normalOf(v[12]), {-1, 0, 0}, 1e-5f));
    // The pyramid is built pointing up and turned by -90 degrees about z, which takes (x, y) to
    // (y, -x). The side normal (-0.9923, 0.1240, 0) therefore becomes (0.1240, 0.9923, 0).
    QVERIFY(near(normalOf(v[0]), {0.1240f, 0.9923f, 0}));
    QCOMPARE(v[0].texcoord[0], -1.0f);

    // A new reference type moves every tip.
    room.setRefCoordType(0);
    room.buildAxisTips();
    // The centre reference is the origin, so the x apex is now at 0.7.
    QVERIFY(near(pos(room.axisVertices[0]), {0.7f, 0, 0}));

    // Hidden axes must clear the list from the earlier build, not merely skip the new one.
    room.refAxisVisible = false;
    room.buildAxisTips();
    QVERIFY(room.axisVertices.isEmpty());
}

void TestSpaceGeometry::arrowMatricesTurnModelOntoAxes()
{
    SpaceModel room(nullptr);
    room.arrowModel = new MakeGeo3D;
    // A scale other than 1 shows that the matrices take the model's own scale into account.
    room.arrowModel->mScale = QVector3D(0.25f, 0.25f, 0.25f);
    room.buildArrowMatrices();
    // The second call must replace the three matrices, not add three more.
    room.buildArrowMatrices();
    QCOMPARE(room.arrowMatrices.size(), 3);

    const QVector3D ref(-4, 0, -5);
    const QVector3D axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const QMatrix4x4 &m = room.arrowMatrices[i];
        // The model's origin maps to the reference position, so the arrows share one starting
        // point.
        QVERIFY(near(m.map(QVector3D()), ref));
        // The model points along its own -x, stretched by 1.2 times its scale.
        const QVector3D tip = m.map(QVector3D(-1, 0, 0)) - ref;
        // 1.2 * 0.25 = 0.3 along the axis, in the order x, y, z.
        QVERIFY2(near(tip, axes[i] * 0.3f), qPrintable(QString::number(i) + str(tip)));
        // Its cross-section is doubled.
        QVERIFY(qFuzzyCompare(m.mapVector(QVector3D(0, 1, 0)).length(), 0.5f));
        // mapVector() leaves out the translation, so the length is the scale alone: 2 * 0.25 =
        // 0.5.
        QVERIFY(qFuzzyCompare(m.mapVector(QVector3D(0, 0, 1)).length(), 0.5f));
    }
}

void TestSpaceGeometry::arrowModelLoadsFromProgramFolder()
{
    // The working folder is not the program folder: the model is still found.
    QTemporaryDir elsewhere;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());

    SpaceModel room(nullptr);
    room.loadArrowModel();
    // Restored before the first check, since a failing one returns at once and would leave later
    // tests in a temporary folder that has been removed.
    QDir::setCurrent(oldDir);

    QVERIFY(room.arrowModelLoaded);
    QVERIFY(room.arrowModel);
    QCOMPARE(room.arrowMatrices.size(), 3);

    // Once loaded, the mesh rebuild only places the arrows anew.
    MakeGeo3D *model = room.arrowModel;
    // Moves the reference to the origin, so matrices left over from the first load would be
    // noticed below.
    room.setRefCoordType(0);
    room.rebuildMesh();
    // The same pointer means the rebuild did not load the model a second time.
    QCOMPARE(room.arrowModel, model);
    QVERIFY(near(room.arrowMatrices[0].map(QVector3D()), QVector3D()));
    // With the arrows loaded, no fallback line is built.
    QCOMPARE(pos(room.lineVertices[0]), QVector3D(-4, 0, -5));
}

void TestSpaceGeometry::glyphQuadPerView_data()
{
    QTest::addColumn<int>("viewType");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QQuaternion>("viewRotation");
    QTest::addColumn<QVector3D>("v0");
    QTest::addColumn<QVector3D>("v1");
    QTest::addColumn<QVector3D>("v2");
    QTest::addColumn<QVector3D>("v3");
    QTest::addColumn<QVector3D>("normal");

    const QQuaternion none;
    // The quad's local x runs from 0.1 to 0.4 and its local z from 0.2 to 0.6: the first two
    // arguments are the offset, the next two the size. For the x axis the local origin sits at
    // (-3.1, 0.169, -4.975), and the top view adds the offsets unturned, so v0 is (-3.0, 0.169,
    // -4.775).
    QTest::newRow("top, x") << int(ViewTop) << 0 << none << QVector3D(-3.0f, 0.169f, -4.775f)
                            << QVector3D(-3.0f, 0.169f, -4.375f) << QVector3D(-2.7f, 0.169f, -4.775f)
                            << QVector3D(-2.7f, 0.169f, -4.375f) << QVector3D(0, 1, 0);
    // The letter is pitched by 90 degrees to face the front, so local z runs downwards. From a
    // local origin at height 0.944, v0 is at 0.944 - 0.2 = 0.744 and v1 at 0.944 - 0.6 = 0.344.
    QTest::newRow("front, y") << int(ViewFront) << 1 << none << QVector3D(-3.95f, 0.744f, -5.0f)
                              << QVector3D(-3.95f, 0.344f, -5.0f) << QVector3D(-3.65f, 0.744f, -5.0f)
                              << QVector3D(-3.65f, 0.344f, -5.0f) << QVector3D(0, 0, 1);
    // Seen through the camera the letter lies flat, as in the top view, with its normal pointing
    // up.
    QTest::newRow("camera, z") << int(ViewThroughCamera) << 2 << none << QVector3D(-3.95f, 0.144f, -4.0f)
                               << QVector3D(-3.95f, 0.144f, -3.6f) << QVector3D(-3.65f, 0.144f, -4.0f)
                               << QVector3D(-3.65f, 0.144f, -3.6f) << QVector3D(0, 1, 0);
    // Pitch 90 then yaw -90: local (x, 0, z) goes to (0, -z, x).
    QTest::newRow("side, x") << int(ViewSide) << 0 << none << QVector3D(-3.1f, -0.031f, -4.875f)
                             << QVector3D(-3.1f, -0.431f, -4.875f) << QVector3D(-3.1f, -0.031f, -4.575f)
                             << QVector3D(-3.1f, -0.431f, -4.575f) << QVector3D(-1, 0, 0);
    // Free view without rotation: the letter is tilted by 74 degrees about x.
    const float s74 = std::sin(74.0f * float(M_PI) / 180.0f), c74 = std::cos(74.0f * float(M_PI) / 180.0f);
    // The pitch splits local z into a drop of z * s74 and a depth of z * c74, and turns the upward
    // normal to (0, c74, s74).
    QTest::newRow("scene, x, level")
        << int(ViewScene) << 0 << none << QVector3D(-3.0f, 0.169f - 0.2f * s74, -4.975f + 0.2f * c74)
        << QVector3D(-3.0f, 0.169f - 0.6f * s74, -4.975f + 0.6f * c74)
        << QVector3D(-2.7f, 0.169f - 0.2f * s74, -4.975f + 0.2f * c74)
        << QVector3D(-2.7f, 0.169f - 0.6f * s74, -4.975f + 0.6f * c74) << QVector3D(0, c74, s74);
    // A view pitched by 20 degrees tilts the letter to 54 degrees.
    const float s54 = std::sin(54.0f * float(M_PI) / 180.0f), c54 = std::cos(54.0f * float(M_PI) / 180.0f);
    // The view's pitch is taken off the tilt, 74 - 20 = 54, which offsets the pitch of the view.
    QTest::newRow("scene, x, pitched")
        << int(ViewScene) << 0 << QQuaternion::fromEulerAngles(20, 0, 0)
        << QVector3D(-3.0f, 0.169f - 0.2f * s54, -4.975f + 0.2f * c54)
        << QVector3D(-3.0f, 0.169f - 0.6f * s54, -4.975f + 0.6f * c54)
        << QVector3D(-2.7f, 0.169f - 0.2f * s54, -4.975f + 0.2f * c54)
        << QVector3D(-2.7f, 0.169f - 0.6f * s54, -4.975f + 0.6f * c54) << QVector3D(0, c54, s54);
    // A view turned by 90 degrees of yaw turns the letter back by -90.
    QTest::newRow("scene, x, yawed")
        << int(ViewScene) << 0 << QQuaternion::fromEulerAngles(0, 90, 0)
        << QVector3D(-3.1f - 0.2f * c74, 0.169f - 0.2f * s74, -4.875f)
        << QVector3D(-3.1f - 0.6f * c74, 0.169f - 0.6f * s74, -4.875f)
        << QVector3D(-3.1f - 0.2f * c74, 0.169f - 0.2f * s74, -4.575f)
        << QVector3D(-3.1f - 0.6f * c74, 0.169f - 0.6f * s74, -4.575f) << QVector3D(-s74, c74, 0);
}

void TestSpaceGeometry::glyphQuadPerView()
{
    QFETCH(int, viewType);
    QFETCH(int, axis);
    QFETCH(QQuaternion, viewRotation);
    QFETCH(QVector3D, v0);
    QFETCH(QVector3D, v1);
    QFETCH(QVector3D, v2);
    QFETCH(QVector3D, v3);
    QFETCH(QVector3D, normal);

    ViewTypeGuard view(viewType);
    SpaceModel room(nullptr);
    // The offsets and sizes must match those the expected corners were worked out from.
    room.buildGlyphQuad(0.1, 0.2, 0.3, 0.4, axis, 0.12f, viewRotation);
    QCOMPARE(room.labelVertices.size(), 4);
    const QVector3D expected[4] = {v0, v1, v2, v3};
    for (int i = 0; i < 4; ++i) {
        const QVector3D p = pos(room.labelVertices[i]);
        QVERIFY2(near(p, expected[i]), qPrintable(QString::number(i) + str(p) + " vs " + str(expected[i])));
        // The quad is flat, so its four vertices share one normal.
        QVERIFY2(near(normalOf(room.labelVertices[i]), normal),
                 qPrintable(str(normalOf(room.labelVertices[i]))));
    }
}

void TestSpaceGeometry::glyphQuadTexturesAndColours()
{
    ViewTypeGuard view(ViewTop);
    SpaceModel room(nullptr);
    // Corner order: the second coordinate changes from v0 to v1, along the 0.4 side, and the first
    // from v0 to v2, along the 0.3 side. A different order would mirror or turn the letter.
    const float tex[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const QColor colours[3] = {axisColorX, axisColorY, axisColorZ};
    for (int axis = 0; axis < 3; ++axis) {
        room.buildGlyphQuad(0.1, 0.2, 0.3, 0.4, axis, 0.12f, QQuaternion());
        // Still four after the second and third axis: each call replaces the previous quad.
        QCOMPARE(room.labelVertices.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(room.labelVertices[i].texcoord[0], tex[i][0]);
            QCOMPARE(room.labelVertices[i].texcoord[1], tex[i][1]);
            QVERIFY(near(colorOf(room.labelVertices[i]), rgb(colours[axis]), 1e-6f));
        }
    }
    // No such axis: nothing to draw, and the old quad is gone.
    room.buildGlyphQuad(0.1, 0.2, 0.3, 0.4, 3, 0.12f, QQuaternion());
    QVERIFY(room.labelVertices.isEmpty());
}

TRELVO_TEST(TestSpaceGeometry, "SpaceGeometry")
#include "tst_SpaceGeometry.moc"
