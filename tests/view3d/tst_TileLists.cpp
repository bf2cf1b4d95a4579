/*
 * Checks the lists that say which projectors can light each screen tile, and the boxes that stand
 * for the lit surfaces when those lists are narrowed. The helpers build a view and its cones,
 * buildTileLists runs on them, and the result is judged from two sides. Counting tiles shows that
 * the lists are not too long, and random points inside the cones show that no projector is
 * missing. Both sides have to use the same view matrix and tile size.
 */
#include "testregistry.h"

#include "view3d/TileLists.h"

#include <QRandomGenerator>
#include <QVector4D>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

// QtTest stores row values as metatypes, so custom types used in addColumn and QFETCH need
// declaring. TriangleOrder is not declared here and travels as an int.
Q_DECLARE_METATYPE(std::vector<ProjectorCone>)
Q_DECLARE_METATYPE(std::vector<LightReceiver>)
Q_DECLARE_METATYPE(ProjectorCone)
Q_DECLARE_METATYPE(std::vector<QVector3D>)

namespace {

// A view as the scene sets it up: 50 degrees, 2.5 m high eye looking at -z.
QMatrix4x4 viewProjection(int width, int height)
{
    QMatrix4x4 p;
    p.perspective(50.0f, float(width) / float(height), 0.1f, 100.0f);
    QMatrix4x4 v;
    v.lookAt(QVector3D(0.0f, 2.5f, 5.0f), QVector3D(0.0f, 2.0f, 0.0f), QVector3D(0.0f, 1.0f, 0.0f));
    return p * v;
}

// Makes the vertical range lopsided, so that a mix-up of up and down shows: a halfTan of 0.3 gives
// -0.3 to 0.3 across but -0.18 to 0.24 in height. The slot goes in unchanged; -1 stands for a
// projector that is switched off.
ProjectorCone cone(int slot, const QVector3D &apex, const QVector3D &dir, float halfTan)
{
    ProjectorCone c;
    c.slot = slot;
    c.apex = apex;
    c.dir = dir.normalized();
    // any right-handed frame around the axis
    const QVector3D helper = std::abs(c.dir.y()) < 0.9f ? QVector3D(0.0f, 1.0f, 0.0f) : QVector3D(1.0f, 0.0f, 0.0f);
    // The helper must not run along the axis, or this cross product would be zero; hence x takes
    // over from y once the axis is steep. For the axis (0, 0, -1) right becomes (1, 0, 0) and up
    // (0, 1, 0).
    c.right = QVector3D::crossProduct(c.dir, helper).normalized();
    c.up = QVector3D::crossProduct(c.right, c.dir).normalized();
    c.tanLeft = -halfTan;
    c.tanRight = halfTan;
    c.tanLow = -0.6f * halfTan;
    c.tanUp = 0.8f * halfTan;
    return c;
}

// The tile a world point falls in; false when it is not in view.
bool tileOf(const QMatrix4x4 &pv, const QVector3D &p, int width, int height, int tileSize, QPoint *tile)
{
    const QVector4D clip = pv * QVector4D(p, 1.0f);
    // A w of zero or less is not in front of the eye; testing it first keeps it out of the
    // divisions below. The tile stays untouched when the answer is false.
    if (clip.w() <= 0.0f || std::abs(clip.x()) > clip.w() || std::abs(clip.y()) > clip.w()
        || std::abs(clip.z()) > clip.w())
        return false;
    // A point exactly on the right edge gives px = width, one past the last pixel; at 1280 it is
    // held at 1279, which is tile 79. Row 0 is at the bottom, where clip y is -w.
    const int px = std::min(width - 1, int((clip.x() / clip.w() + 1.0f) * 0.5f * float(width)));
    const int py = std::min(height - 1, int((clip.y() / clip.w() + 1.0f) * 0.5f * float(height)));
    *tile = QPoint(px / tileSize, py / tileSize);
    return true;
}

// An axis-aligned box receiver.
LightReceiver box(const QVector3D &lo, const QVector3D &hi)
{
    return boxReceiver(lo, hi, QMatrix4x4());
}

} // namespace

class TestTileLists : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldEveryProjectorThatReachesATile_data()
    {
        QTest::addColumn<std::vector<ProjectorCone>>("cones");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("slotCount");
        // Tiles with a non-empty list: -1 all, 0 none, 1 some but not all.
        QTest::addColumn<int>("covered");
        QTest::addColumn<int>("longestList");

        const QVector3D front(0.0f, 0.0f, -1.0f);
        QTest::newRow("one cone in the middle")
            << std::vector<ProjectorCone>{cone(0, QVector3D(0.0f, 2.0f, 0.0f), front, 0.3f)} << 1280 << 800 << 1
            << 1 << 1;
        // 1000 x 700: the last column and row of tiles are cut short.
        QTest::newRow("cone at the view's right and top edges")
            << std::vector<ProjectorCone>{cone(0, QVector3D(2.0f, 3.2f, 0.0f), QVector3D(1.0f, 0.8f, -1.0f), 0.4f)}
            << 1000 << 700 << 1 << 1 << 1;
        QTest::newRow("cone covering the whole view")
            << std::vector<ProjectorCone>{cone(0, QVector3D(0.0f, 2.5f, 5.5f), QVector3D(0.0f, -0.1f, -1.0f), 3.0f)}
            << 1280 << 800 << 1 << -1 << 1;
        // The apex at z = 7 lies behind the eye at z = 5, yet the beam runs into view, so the
        // tiles cannot be found by projecting the apex to the screen.
        QTest::newRow("projector behind the eye, shining past it")
            << std::vector<ProjectorCone>{cone(0, QVector3D(1.5f, 2.5f, 7.0f), front, 0.1f)} << 1280 << 800 << 1
            << 1 << 1;
        QTest::newRow("projector behind the eye, shining away")
            << std::vector<ProjectorCone>{cone(0, QVector3D(0.0f, 2.5f, 8.0f), -front, 0.5f)} << 1280 << 800 << 1
            << 0 << 0;
        ProjectorCone off = cone(-1, QVector3D(0.0f, 2.0f, 0.0f), front, 0.3f);
        QTest::newRow("projector switched off") << std::vector<ProjectorCone>{off} << 1280 << 800 << 1 << 0 << 0;
        ProjectorCone warped = cone(0, QVector3D(0.0f, 2.0f, 0.0f), front, 0.1f);
        // The flag overrides the cone's shape: with a halfTan of 0.1 it would cover only part of
        // the view.
        warped.everywhere = true;
        QTest::newRow("warped cone everywhere") << std::vector<ProjectorCone>{warped} << 640 << 400 << 1 << -1 << 1;
        // Given out of order, slots 3 and 1 overlapping, and slot 4 beyond
        // the limit of 4 slots: lists in slot order, without slot 4.
        QTest::newRow("projector limit reached")
            << std::vector<ProjectorCone>{cone(3, QVector3D(0.0f, 2.5f, 5.5f), front, 3.0f),
                                          cone(4, QVector3D(0.0f, 2.5f, 5.5f), front, 3.0f),
                                          cone(1, QVector3D(0.0f, 2.0f, 0.0f), front, 0.3f),
                                          cone(0, QVector3D(-2.0f, 2.0f, 0.0f), front, 0.1f)}
            << 1280 << 800 << 4 << -1 << 3;
    }

    void listsHoldEveryProjectorThatReachesATile()
    {
        QFETCH(std::vector<ProjectorCone>, cones);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, slotCount);
        QFETCH(int, covered);
        QFETCH(int, longestList);

        const int tileSize = 16;
        const QMatrix4x4 pv = viewProjection(width, height);
        const TileLists lists = buildTileLists(cones, pv, width, height, tileSize, slotCount, 30.0f);
        // Rounded up, so that a partly filled last column or row counts: 1000 x 700 gives 63 x 44
        // tiles of 16 pixels.
        QCOMPARE(lists.tilesX, (width + tileSize - 1) / tileSize);
        QCOMPARE(lists.tilesY, (height + tileSize - 1) / tileSize);
        QCOMPARE(lists.layers, 1 + longestList);

        int nonEmpty = 0;
        for (int y = 0; y < lists.tilesY; ++y) {
            for (int x = 0; x < lists.tilesX; ++x) {
                const int n = lists.count(x, y);
                nonEmpty += n > 0;
                // Strictly rising slots prove both the order and that no projector is listed
                // twice.
                for (int k = 1; k < n; ++k)
                    QVERIFY(lists.slot(x, y, k - 1) < lists.slot(x, y, k));
                for (int k = 0; k < n; ++k)
                    QVERIFY(lists.slot(x, y, k) < slotCount);
            }
        }
        const int tiles = lists.tilesX * lists.tilesY;
        if (covered == -1)
            QCOMPARE(nonEmpty, tiles);
        else if (covered == 0)
            QCOMPARE(nonEmpty, 0);
        else
            QVERIFY2(nonEmpty > 0 && nonEmpty < tiles, qPrintable(QString::number(nonEmpty)));

        // Conservative: every visible point inside a shaded cone lies in a
        // tile whose list holds the cone's slot.
        QRandomGenerator random(26);
        // Counts the samples that were really tested, so that a row cannot pass because every
        // point fell outside the view.
        int seen = 0;
        for (const ProjectorCone &c : cones) {
            if (c.slot < 0 || c.slot >= slotCount)
                continue;
            for (int sample = 0; sample < 20000; ++sample) {
                // The largest s is just under 29.05, short of the 30 given to buildTileLists, so
                // no sample lies beyond that value.
                const float s = 0.05f + 29.0f * float(random.generateDouble());
                const float th = c.tanLeft + (c.tanRight - c.tanLeft) * float(random.generateDouble());
                const float tv = c.tanLow + (c.tanUp - c.tanLow) * float(random.generateDouble());
                // The frame's axes are unit vectors at right angles, so th and tv are the tangents
                // seen from the apex: at s = 10 a th of 0.3 lands 3 m to the right.
                const QVector3D p = c.apex + s * (c.dir + th * c.right + tv * c.up);
                QPoint tile;
                if (!tileOf(pv, p, width, height, tileSize, &tile))
                    continue;
                const int tx = tile.x();
                const int ty = tile.y();
                bool listed = false;
                for (int k = 0; k < lists.count(tx, ty); ++k)
                    listed = listed || lists.slot(tx, ty, k) == c.slot;
                QVERIFY2(listed, qPrintable(QString("slot %1 missing from tile %2, %3").arg(c.slot).arg(tx).arg(ty)));
                ++seen;
            }
        }
        if (covered != 0)
            QVERIFY(seen > 0);
    }

    // With the surfaces that take light given, a projector is listed where
    // its light can land on one of them, and nowhere else.
    void receiversBoundTheLists_data()
    {
        QTest::addColumn<ProjectorCone>("cone");
        QTest::addColumn<std::vector<LightReceiver>>("receivers");
        // Tiles with the slot: 0 none, 1 fewer than the cone alone gives, -1 all.
        QTest::addColumn<int>("covered");

        const QVector3D front(0.0f, 0.0f, -1.0f);
        // Floor and wall are boxes without thickness, one flat in y and one in z, so the bounding
        // has to work with an empty side.
        const LightReceiver floor = box(QVector3D(-4.0f, 0.0f, -5.0f), QVector3D(4.0f, 0.0f, 5.0f));
        const LightReceiver wall = box(QVector3D(-4.0f, 0.0f, -5.0f), QVector3D(4.0f, 4.5f, -5.0f));
        QTest::newRow("light on the floor only")
            << cone(0, QVector3D(0.0f, 3.0f, 0.0f), QVector3D(0.0f, -1.0f, -0.6f), 0.4f)
            << std::vector<LightReceiver>{floor} << 1;
        // The cone's lower edge falls 0.18 m per metre, so at the wall 5 m away it is still 1.1 m
        // above the floor and only the wall takes light.
        QTest::newRow("light on the front wall, over the floor")
            << cone(0, QVector3D(0.0f, 2.0f, 0.0f), front, 0.3f) << std::vector<LightReceiver>{floor, wall} << 1;
        QTest::newRow("light missing every surface")
            << cone(0, QVector3D(0.0f, 2.0f, 0.0f), -front, 0.3f) << std::vector<LightReceiver>{wall} << 0;
        // a projector body around its own lens
        QTest::newRow("lens inside a receiver")
            << cone(0, QVector3D(0.0f, 2.0f, 0.0f), QVector3D(1.0f, 0.0f, 0.0f), 0.3f)
            << std::vector<LightReceiver>{box(QVector3D(-0.2f, 1.9f, -0.1f), QVector3D(0.6f, 2.1f, 0.1f))} << 1;
        // the eye inside it: what lies behind the near plane is cut away
        QTest::newRow("receiver around the eye")
            << cone(0, QVector3D(0.0f, 2.5f, 6.0f), front, 0.6f)
            << std::vector<LightReceiver>{box(QVector3D(-1.0f, 2.0f, 4.0f), QVector3D(1.0f, 3.0f, 6.5f))} << -1;
        // turned and scaled: a receiver is a box through a matrix
        QMatrix4x4 turned;
        // QMatrix4x4 applies the last call first: the box is scaled, then turned, then moved to
        // (1, 1, -2).
        turned.translate(1.0f, 1.0f, -2.0f);
        turned.rotate(30.0f, QVector3D(0.3f, 1.0f, 0.2f).normalized());
        turned.scale(0.5f, 0.8f, 0.3f);
        QTest::newRow("turned box")
            << cone(0, QVector3D(0.0f, 2.0f, 0.0f), QVector3D(0.5f, -0.5f, -1.0f), 0.3f)
            << std::vector<LightReceiver>{boxReceiver(QVector3D(-1.0f, -1.0f, -1.0f), QVector3D(1.0f, 1.0f, 1.0f),
                                                      turned)}
            << 1;
    }

    void receiversBoundTheLists()
    {
        QFETCH(ProjectorCone, cone);
        QFETCH(std::vector<LightReceiver>, receivers);
        QFETCH(int, covered);
        const int width = 1280;
        const int height = 800;
        const int tileSize = 16;
        const QMatrix4x4 pv = viewProjection(width, height);
        // With a single cone and a single slot each count is 0 or 1, so the sums below are numbers
        // of tiles.
        const std::vector<ProjectorCone> cones{cone};
        const TileLists bounded = buildTileLists(cones, pv, width, height, tileSize, 1, 30.0f, &receivers);
        const TileLists open = buildTileLists(cones, pv, width, height, tileSize, 1, 30.0f);

        int listed = 0;
        int listedOpen = 0;
        for (int y = 0; y < bounded.tilesY; ++y) {
            for (int x = 0; x < bounded.tilesX; ++x) {
                listed += bounded.count(x, y);
                listedOpen += open.count(x, y);
                // never where the cone alone could not reach
                QVERIFY(bounded.count(x, y) <= open.count(x, y) || covered == -1);
            }
        }
        const int tiles = bounded.tilesX * bounded.tilesY;
        if (covered == 0)
            QCOMPARE(listed, 0);
        else if (covered == -1)
            QCOMPARE(listed, tiles);
        else
            QVERIFY2(listed > 0 && listed < listedOpen, qPrintable(QString("%1 of %2").arg(listed).arg(listedOpen)));

        // Conservative: any point of a receiver's box inside the cone lies
        // in a tile that lists the cone.
        QRandomGenerator random(27);
        const float hs[2] = {cone.tanLeft, cone.tanRight};
        const float vs[2] = {cone.tanLow, cone.tanUp};
        for (const LightReceiver &r : receivers) {
            for (int sample = 0; sample < 20000; ++sample) {
                const float a = float(random.generateDouble());
                const float b = float(random.generateDouble());
                const float c = float(random.generateDouble());
                const QVector3D o = r.corners[0];
                // Corners 1, 2 and 4 are taken as the neighbours of corner 0 along the box's three
                // edges, so this fills a turned box just as it does a straight one. Another corner
                // order in LightReceiver would send samples outside the box.
                const QVector3D p = o + a * (r.corners[1] - o) + b * (r.corners[2] - o) + c * (r.corners[4] - o);
                const QVector3D v = p - cone.apex;
                const float along = QVector3D::dotProduct(v, cone.dir);
                // Behind the apex the divisions below would flip the signs: 0.4 to the right at -2
                // along gives -0.2, which would pass as a point within a halfTan of 0.3.
                if (along <= 0.0f)
                    continue;
                const float th = QVector3D::dotProduct(v, cone.right) / along;
                const float tv = QVector3D::dotProduct(v, cone.up) / along;
                if (th < hs[0] || th > hs[1] || tv < vs[0] || tv > vs[1])
                    continue;
                QPoint tile;
                if (!tileOf(pv, p, width, height, tileSize, &tile))
                    continue;
                QVERIFY2(bounded.count(tile.x(), tile.y()) == 1,
                         qPrintable(QString("tile %1, %2 misses the cone").arg(tile.x()).arg(tile.y())));
            }
        }
    }
    // A surface's boxes hold each of its triangles whole, and follow its
    // parts: a curved screen's light lands in the tiles of what it lights.
    void surfaceBoxesFollowTheSurface_data()
    {
        QTest::addColumn<std::vector<QVector3D>>("vertices");
        QTest::addColumn<int>("order");
        // True for a strip whose rows are tied by repeated vertices; it adds the stricter width
        // check at the end of the test.
        QTest::addColumn<bool>("joinedRows");

        // a half sphere of 2 m as one strip, row by row, rows joined by
        // repeated vertices (the join spans the whole width)
        std::vector<QVector3D> dome;
        const int rows = 12, columns = 24;
        // Row 0 is the rim at height 0 and row 12 the top at 2 m; along the rim the columns take x
        // from 2 to -2. The lambda needs no capture only because rows and columns are compile-time
        // constants.
        auto domePoint = [](int row, int column) {
            const float up = float(M_PI) / 2.0f * float(row) / float(rows);
            const float round = float(M_PI) * float(column) / float(columns);
            return 2.0f * QVector3D(std::cos(up) * std::cos(round), std::sin(up), -std::cos(up) * std::sin(round));
        };
        // Each row gives 50 vertices. Its last one is repeated at the end and the next row's first
        // one at that row's start, so the triangles across the join have two equal corners and no
        // area. That makes 12 * 50 + 12 + 11 = 623 vertices.
        for (int row = 0; row < rows; ++row) {
            if (row > 0)
                dome.push_back(domePoint(row, 0));
            for (int column = 0; column <= columns; ++column) {
                dome.push_back(domePoint(row, column));
                dome.push_back(domePoint(row + 1, column));
            }
            dome.push_back(domePoint(row + 1, columns));
        }
        QTest::newRow("half sphere strip") << dome << int(TriangleOrder::Strip) << true;
        // four faces of a cave as a list
        std::vector<QVector3D> cave;
        for (int face = 0; face < 4; ++face) {
            const float a = float(face) * float(M_PI) / 2.0f, b = a + float(M_PI) / 2.0f;
            const QVector3D p(3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a)), q(3.0f * std::cos(b), 0.0f,
                                                                                  3.0f * std::sin(b));
            const QVector3D h(0.0f, 3.0f, 0.0f);
            // Two triangles per face share the diagonal from p to q + h, which makes 8 triangles
            // from 24 vertices.
            for (const QVector3D &v : {p, q, q + h, p, q + h, p + h})
                cave.push_back(v);
        }
        QTest::newRow("cave faces list") << cave << int(TriangleOrder::List) << false;
        // The centre comes first because a fan turns about vertex 0; the 33 rim points close the
        // ring and give 32 triangles.
        std::vector<QVector3D> disc{QVector3D()};
        for (int k = 0; k <= 32; ++k)
            disc.emplace_back(std::cos(float(k) * float(M_PI) / 16.0f), 0.0f, std::sin(float(k) * float(M_PI) / 16.0f));
        QTest::newRow("disc fan") << disc << int(TriangleOrder::Fan) << false;
    }

    void surfaceBoxesFollowTheSurface()
    {
        QFETCH(std::vector<QVector3D>, vertices);
        QFETCH(int, order);
        QFETCH(bool, joinedRows);
        const auto how = TriangleOrder(order);
        const auto boxes = surfaceBoxes(vertices, how, 4);
        QVERIFY(boxes.size() > 1 && boxes.size() <= 64);
        auto inside = [](const QVector3D &p, const std::pair<QVector3D, QVector3D> &b) {
            return p.x() >= b.first.x() && p.x() <= b.second.x() && p.y() >= b.first.y() && p.y() <= b.second.y()
                   && p.z() >= b.first.z() && p.z() <= b.second.z();
        };
        int triangles = 0;
        const int n = int(vertices.size());
        for (int k = 0; k + 2 < n; k += how == TriangleOrder::List ? 3 : 1) {
            const QVector3D a = vertices[size_t(how == TriangleOrder::Fan ? 0 : k)];
            const QVector3D b = vertices[size_t(how == TriangleOrder::Fan ? k + 1 : k + 1)];
            const QVector3D c = vertices[size_t(how == TriangleOrder::Fan ? k + 2 : k + 2)];
            // The triangles that join strip rows cover nothing, and a box holding one would have
            // to span the surface, so they are left out.
            if (a == b || b == c || a == c)
                continue;
            ++triangles;
            // All three corners have to be in the same box; corners spread over neighbouring boxes
            // could leave the triangle's middle uncovered.
            const bool held = std::any_of(boxes.cbegin(), boxes.cend(), [&](const auto &box) {
                return inside(a, box) && inside(b, box) && inside(c, box);
            });
            QVERIFY2(held, qPrintable(QString("triangle %1 in no box").arg(k)));
        }
        QVERIFY(triangles > 0);
        // Every box far smaller than the surface's own; a join across a
        // strip's width would make one as wide as the whole.
        QVector3D lo = vertices.front(), hi = lo;
        for (const QVector3D &v : vertices) {
            lo = QVector3D(std::min(lo.x(), v.x()), std::min(lo.y(), v.y()), std::min(lo.z(), v.z()));
            hi = QVector3D(std::max(hi.x(), v.x()), std::max(hi.y(), v.y()), std::max(hi.z(), v.z()));
        }
        const QVector3D whole = hi - lo;
        for (const auto &box : boxes) {
            const QVector3D size = box.second - box.first;
            // One narrow direction is enough, as a box may hold two neighbouring cave faces:
            // together they measure 6 m by 3 m within a 6 m square, and 3 is under the limit of
            // 3.6.
            QVERIFY2(size.x() < 0.6f * whole.x() || size.z() < 0.6f * whole.z(),
                     qPrintable(QString("box %1 x %2 x %3").arg(size.x()).arg(size.y()).arg(size.z())));
            // The dome is 4 m wide, so its boxes must stay under 2.4 m in x; the first join alone
            // would span almost 4 m.
            if (joinedRows)
                QVERIFY(size.x() < 0.6f * whole.x());
        }
    }
};

TRELVO_TEST(TestTileLists, "TileLists")
#include "tst_TileLists.moc"
