/*
 * Pins the rules of the geometry records with worked numbers: box extents, placement and margins,
 * ray entry, quads in 2D and 3D, and the builders that turn sizes into faces and shaded vertices.
 * A box keeps its extents in local coordinates; placement moves them into the room, and
 * rotationMatrix gives the turn that halfSize() measures. Tests of the builders pass in lists with
 * leftover entries, to show that old content is replaced and not added to.
 */
#include "testregistry.h"

#include "GeometryRecords.h"
#include "OpenGLObj.h"

#include <QtTest>
#include <cfloat>

namespace {
// The extents stay symmetric about the local origin and the centre goes into placement alone. A
// later turn() therefore spins the box about its own centre and leaves it where it stands.
BoundingBox boxAt(const QVector3D &centre, const QVector3D &half)
{
    BoundingBox box;
    box.extend(-half.x(), -half.y(), -half.z());
    box.extend(half.x(), half.y(), half.z());
    box.placement.translate(centre);
    return box;
}

// Both matrices need the same turn: placement decides where the box's points lie, rotationMatrix
// decides the size along the room's axes. With one of them left out, position and size would
// disagree.
void turn(BoundingBox &box, float yawDeg)
{
    box.placement.rotate(yawDeg, 0, 1, 0);
    box.rotationMatrix.rotate(yawDeg, 0, 1, 0);
}
} // namespace

class TestGeometryRecords : public QObject
{
    Q_OBJECT
private slots:
    void emptyBoxAndFirstPoint()
    {
        BoundingBox box;
        // An empty box is inside out, with the minimum at the largest float and the maximum at the
        // lowest. Whatever point comes first is then smaller and larger than what is stored and
        // sets both ends.
        QCOMPARE(box.minX, FLT_MAX);
        QCOMPARE(box.maxX, -FLT_MAX);
        QCOMPARE(box.minZ, 3.4028235e38f);

        box.extend(-3, -2, -1);
        QCOMPARE(box.minX, -3.0f);
        QCOMPARE(box.maxX, -3.0f);
        QCOMPARE(box.minY, -2.0f);
        QCOMPARE(box.maxY, -2.0f);
        QCOMPARE(box.minZ, -1.0f);
        QCOMPARE(box.maxZ, -1.0f);
        box.extend(1, 5, -4);
        // A maximum that started at 0 would stay at 0 here, since no z reaches it.
        QCOMPARE(box.maxZ, -1.0f); // all z negative: max z stays negative
        QCOMPARE(box.minZ, -4.0f);
        QCOMPARE(box.toString(), QStringLiteral("x(-3.000, 1.000) y(-2.000, 5.000) z(-4.000, -1.000)"));

        box.placement.translate(1, 2, 3);
        box.marginX = 0.5f;
        // reset() empties the extents only. Margins and placement survive, so a box can be
        // measured again where it stands.
        box.reset();
        QCOMPARE(box.maxY, -FLT_MAX);
        QCOMPARE(box.marginX, 0.5f);
        QCOMPARE(box.placement.map(QVector3D()), QVector3D(1, 2, 3));
    }

    void centreAndCornerArePlaced()
    {
        BoundingBox box;
        box.extend(0, 0, -2);
        box.extend(2, 1, 0);
        box.placement.translate(10, 0, 0);
        // The local centre is (1, 0.5, -1), and the placement adds 10 to x.
        QCOMPARE(box.center(), QVector3D(11, 0.5f, -1));
        // Left is the smallest x, top the largest y, and the corner is taken at the largest z: (0,
        // 1, 0) before placement.
        QCOMPARE(box.topLeftCorner(), QVector3D(10, 1, 0));
    }

    void halfSizeFollowsTurnNotTranslation()
    {
        BoundingBox box = boxAt(QVector3D(), QVector3D(1, 0.5f, 0.25f));
        // A size is a difference between points, so a translation in the matrix must not add to
        // it.
        box.rotationMatrix.translate(5, 5, 5);
        QCOMPARE(box.halfSize(), QVector3D(1, 0.5f, 0.25f));

        box.rotationMatrix.setToIdentity();
        box.rotationMatrix.rotate(90, 0, 1, 0);
        // A quarter turn about y swaps the half sizes along x and z: 1 goes to z and 0.25 to x.
        // The tolerance covers the rounding of the rotation.
        const QVector3D h = box.halfSize();
        QVERIFY(qAbs(h.x() - 0.25f) < 1e-5f);
        QVERIFY(qAbs(h.y() - 0.5f) < 1e-5f);
        QVERIFY(qAbs(h.z() - 1.0f) < 1e-5f);
    }

    void intersects_data()
    {
        QTest::addColumn<QVector3D>("offset");
        QTest::addColumn<float>("margin");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<bool>("expected");
        // two boxes of half size 0.5, the second moved by offset
        QTest::newRow("overlap") << QVector3D(0.9f, 0, 0) << 0.0f << 0.0f << true;
        // Overlap is strict. The half sizes add up to 1.0, so boxes exactly 1.0 apart share a face
        // and still do not collide.
        QTest::newRow("touching faces") << QVector3D(1.0f, 0, 0) << 0.0f << 0.0f << false;
        QTest::newRow("apart on z") << QVector3D(0.5f, 0, 1.5f) << 0.0f << 0.0f << false;
        // The boxes leave a gap of 0.1, which the margin of 0.25 covers.
        QTest::newRow("margins bridge gap") << QVector3D(1.1f, 0, 0) << 0.25f << 0.0f << true;
        // Margins of the two boxes do not add up. With 0.2 on both, they meet below a distance of
        // 1.0 + 0.2 = 1.2, not below 1.4, and exactly 1.2 is apart again.
        QTest::newRow("margins equal gap") << QVector3D(1.2f, 0, 0) << 0.2f << 0.0f << false;
        // A cube of half size 0.5 turned by 45 degrees reaches 0.5 * sqrt 2 = 0.707 along x. Two
        // of them meet below 1.414, so 1.3 overlaps here and 1.5 further down does not.
        QTest::newRow("turned boxes overlap") << QVector3D(1.3f, 0, 0) << 0.0f << 45.0f << true;
        QTest::newRow("turned boxes same spot") << QVector3D(0, 0, 0) << 0.0f << 45.0f << true;
        QTest::newRow("turned boxes apart") << QVector3D(1.5f, 0, 0) << 0.0f << 45.0f << false;
    }
    void intersects()
    {
        QFETCH(QVector3D, offset);
        QFETCH(float, margin);
        QFETCH(float, yaw);
        QFETCH(bool, expected);
        // The pair stands away from the origin, so a check that left out the placement of one box
        // would give wrong answers.
        BoundingBox a = boxAt(QVector3D(2, 1, -3), QVector3D(0.5f, 0.5f, 0.5f));
        BoundingBox b = boxAt(QVector3D(2, 1, -3) + offset, QVector3D(0.5f, 0.5f, 0.5f));
        turn(a, yaw);
        turn(b, yaw);
        a.marginX = b.marginX = margin;
        QCOMPARE(a.intersects(b), expected);
        // The answer must not depend on which box asks.
        QCOMPARE(b.intersects(a), expected);
    }

    void rayEntersBox_data()
    {
        QTest::addColumn<QVector3D>("origin");
        QTest::addColumn<QVector3D>("dir");
        QTest::addColumn<float>("tMax");
        QTest::addColumn<float>("expected");
        // the box spans -1..1 on every axis; below 0 is a miss
        const float far = std::numeric_limits<float>::infinity();
        QTest::newRow("head on") << QVector3D(0, 0, 5) << QVector3D(0, 0, -1) << far << 4.0f;
        // The result counts in lengths of the direction vector, which need not be a unit vector.
        // The ray crosses z = 1 at 1.5 and x = -1 at 2; it is inside once both are passed, so the
        // later value, 2, is the entry.
        QTest::newRow("slanted") << QVector3D(-3, 0, 2.5f) << QVector3D(1, 0, -1) << far << 2.0f;
        // Here the ray leaves the x range at 4 but reaches the z range only at 4.5, so it is never
        // within both at once.
        QTest::newRow("slanted past a corner") << QVector3D(-3, 0, 5.5f) << QVector3D(1, 0, -1) << far << -1.0f;
        // A ray that starts inside the box has entered already, and the answer is 0 instead of the
        // distance to the far side.
        QTest::newRow("from inside") << QVector3D(0.5f, 0, 0) << QVector3D(0, 1, 0) << far << 0.0f;
        QTest::newRow("box behind") << QVector3D(0, 0, 5) << QVector3D(0, 0, 1) << far << -1.0f;
        QTest::newRow("beyond the reach") << QVector3D(0, 0, 5) << QVector3D(0, 0, -1) << 3.9f << -1.0f;
        // The reach has to include the entry at 4, not the exit at 6.
        QTest::newRow("reach ends inside") << QVector3D(0, 0, 5) << QVector3D(0, 0, -1) << 4.5f << 4.0f;
        // With no movement along x and z, those axes can't give an entry value; the origin's own
        // place decides whether the ray may hit. Along y it covers 4 units at 2 per step, hence 2.
        QTest::newRow("along a slab, inside it") << QVector3D(0.5f, 5, 0) << QVector3D(0, -2, 0) << far << 2.0f;
        QTest::newRow("along a slab, beside it") << QVector3D(1.5f, 5, 0) << QVector3D(0, -2, 0) << far << -1.0f;
    }
    void rayEntersBox()
    {
        QFETCH(QVector3D, origin);
        QFETCH(QVector3D, dir);
        QFETCH(float, tMax);
        QFETCH(float, expected);
        // The leading colons are needed: inside this class the plain name means the test method,
        // which hides the function under test.
        const float t = ::rayEntersBox(origin, dir, QVector3D(-1, -1, -1), QVector3D(1, 1, 1), tMax);
        // A miss is any negative number, so the sign is checked and not the exact value.
        if (expected < 0.0f)
            QVERIFY2(t < 0.0f, qPrintable(QString::number(double(t))));
        else
            QCOMPARE(t, expected);
    }

    void contains_data()
    {
        QTest::addColumn<QVector3D>("inner");
        QTest::addColumn<float>("innerMargin");
        QTest::addColumn<QVector3D>("half");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<bool>("expected");
        // room from -4..4, 0..4, -5..5; a 1 m cube placed at inner
        const QVector3D cube(0.5f, 0.5f, 0.5f);
        QTest::newRow("inside") << QVector3D(0, 1, 0) << 0.0f << cube << 0.0f << true;
        // Unlike intersects(), this check includes the limit: 3.5 + 0.5 = 4 is exactly the wall
        // and still inside.
        QTest::newRow("face on wall") << QVector3D(3.5f, 1, 0) << 0.0f << cube << 0.0f << true;
        QTest::newRow("face plus margin on wall") << QVector3D(3.4f, 1, 0) << 0.1f << cube << 0.0f << true;
        // 3.45 + 0.5 + 0.1 = 4.05 passes the wall at 4, although the cube itself ends at 3.95.
        QTest::newRow("margin passes wall") << QVector3D(3.45f, 1, 0) << 0.1f << cube << 0.0f << false;
        QTest::newRow("below floor") << QVector3D(0, 0.4f, 0) << 0.0f << cube << 0.0f << false;
        QTest::newRow("past back wall") << QVector3D(0, 1, 4.6f) << 0.0f << cube << 0.0f << false;
        // Turned bodies are measured along the room's axes.
        const QVector3D longBody(1.5f, 0.25f, 0.25f);
        // Turned by 90 degrees the body reaches only 0.25 along x, so 3.6 + 0.25 = 3.85 fits.
        // Unturned it would end at 5.1.
        QTest::newRow("long body turned along side wall") << QVector3D(3.6f, 1, 0) << 0.0f << longBody << 90.0f << true;
        // The length now lies along z: 4.0 + 1.5 = 5.5 goes past the wall at 5.
        QTest::newRow("long body turned into back wall") << QVector3D(0, 1, 4.0f) << 0.0f << longBody << 90.0f << false;
        // The turned cube reaches 0.707 along x, and 3.3 + 0.707 = 4.007 is just outside. Without
        // the turn it would end at 3.8.
        QTest::newRow("cube turned 45 past side wall") << QVector3D(3.3f, 1, 0) << 0.0f << cube << 45.0f << false;
    }
    void contains()
    {
        QFETCH(QVector3D, inner);
        QFETCH(float, innerMargin);
        QFETCH(QVector3D, half);
        QFETCH(float, yaw);
        QFETCH(bool, expected);
        BoundingBox room;
        room.extend(-4, 0, -5);
        room.extend(4, 4, 5);
        room.marginX = room.marginY = room.marginZ = 10.0f; // only the inner box's margins count
        BoundingBox cube = boxAt(inner, half);
        turn(cube, yaw);
        cube.marginX = cube.marginY = cube.marginZ = innerMargin;
        QCOMPARE(room.contains(cube), expected);
    }

    void quadrangleRectSelection()
    {
        const QPointF pts[4] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}};
        Quadrangle made(pts);
        // Corners passed to the constructor take no part in rectangle selection. Even a rectangle
        // around all four answers false; the same points count once setCornerPoints() has been
        // called.
        QVERIFY(!made.isInsideRect(QRectF(-100, -100, 200, 200)));

        Quadrangle set;
        set.setCornerPoints(pts);
        QVERIFY(set.isInsideRect(QRectF(1, 1, 2, 1))); // edges included
        // The rectangle ends at x = 2.9 while two corners lie at 3: a single corner outside is
        // enough for false.
        QVERIFY(!set.isInsideRect(QRectF(1, 1, 1.9, 1)));
        set.setCorners(QPolygonF({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
        // setCorners() replaces the earlier points. Appending would give eight.
        QCOMPARE(set.cornerPoints.size(), 4);
        QVERIFY(set.isInsideRect(QRectF(0, 0, 1, 1)));
        QCOMPARE(set.toString(), QStringLiteral("P1(0, 0) P2(1, 0) P3(1, 1) P4(0, 1)"));
    }

    void quadranglePointInside_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("expected");
        // At y = 0.7 the trapezoid runs from x = 0.7 to 2.3. Points on an edge or corner count as
        // outside, as the next rows show.
        QTest::newRow("interior") << QPointF(1.5, 0.7) << true;
        QTest::newRow("on edge") << QPointF(1.5, 0) << false;
        QTest::newRow("corner") << QPointF(0, 0) << false;
        QTest::newRow("outside bounds") << QPointF(5, 0.5) << false;
        // At y = 0.9 the slanted left edge is at x = 0.9, so 0.1 is outside the quad though within
        // its bounding rectangle. A test of the rectangle alone would pass it.
        QTest::newRow("inside bounds, outside quad") << QPointF(0.1, 0.9) << false;
    }
    void quadranglePointInside()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, expected);
        // a trapezoid, tried in both windings
        const QPointF ccw[4] = {{0, 0}, {3, 0}, {2, 1}, {1, 1}};
        // The same corners in reverse order. That flips the sign of the edge cross products, so an
        // inside test may ask for equal signs but not for one particular sign.
        const QPointF cw[4] = {{1, 1}, {2, 1}, {3, 0}, {0, 0}};
        QCOMPARE(Quadrangle(ccw).isPointInside(point), expected);
        QCOMPARE(Quadrangle(cw).isPointInside(point), expected);
    }

    void quadrangleDegenerateDoesNotCrash()
    {
        // With no corners set there is no area, and both questions must answer false, even for the
        // origin.
        Quadrangle zero;
        QVERIFY(!zero.isPointInside(QPointF(0, 0)));
        QVERIFY(!zero.isInsideRect(QRectF(0, 0, 1, 1)));
    }

    void pointOnQuad_data()
    {
        QTest::addColumn<bool>("thinAlongZ");
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<bool>("expected");
        // face in local x-y plane: x 0..2, y 0..1 at z = 0
        QTest::newRow("xy inside") << true << QVector3D(1, 0.5f, 0) << true;
        // Across its plane the face has some thickness: 0.02 on either side is a hit and 0.04 is a
        // miss, so the limit lies between the two. Within the plane 0.01 past the edge is already
        // a miss, while the corner itself counts.
        QTest::newRow("xy 0.02 in front") << true << QVector3D(1, 0.5f, 0.02f) << true;
        QTest::newRow("xy 0.02 behind") << true << QVector3D(1, 0.5f, -0.02f) << true;
        QTest::newRow("xy 0.04 in front") << true << QVector3D(1, 0.5f, 0.04f) << false;
        QTest::newRow("xy beyond right") << true << QVector3D(2.01f, 0.5f, 0) << false;
        QTest::newRow("xy above") << true << QVector3D(1, 1.01f, 0) << false;
        QTest::newRow("xy corner") << true << QVector3D(0, 0, 0) << true;
        // face in local y-z plane: z 0..2, y 0..1 at x = 0
        QTest::newRow("yz inside") << false << QVector3D(0.02f, 0.5f, 1) << true;
        // For a face in the y-z plane the slack applies to x, and z takes over as the width.
        // Passing the wrong flag would test the wrong axes.
        QTest::newRow("yz 0.04 off") << false << QVector3D(-0.04f, 0.5f, 1) << false;
        QTest::newRow("yz beyond") << false << QVector3D(0, 0.5f, 2.1f) << false;
    }
    void pointOnQuad()
    {
        QFETCH(bool, thinAlongZ);
        QFETCH(QVector3D, point);
        QFETCH(bool, expected);
        // corners: 0-1 top edge, 2-3 bottom edge, 0 above 2, 1 above 3
        Quad3D quad = thinAlongZ ? Quad3D({0, 1, 0}, {2, 1, 0}, {0, 0, 0}, {2, 0, 0})
                                 : Quad3D({0, 1, 0}, {0, 1, 2}, {0, 0, 0}, {0, 0, 2});
        QCOMPARE(quad.isPointOnQuad(point.x(), point.y(), point.z(), thinAlongZ), expected);

        // the same face placed elsewhere answers for the moved point
        const QVector3D shift(-3, 2, -5);
        // Only the matrix changes; the corners stay as they were. isPointOnQuad() takes the point
        // in the outer coordinates, so it has to allow for the placement before comparing.
        quad.matrix.translate(shift);
        const QVector3D moved = point + shift;
        QCOMPARE(quad.isPointOnQuad(moved.x(), moved.y(), moved.z(), thinAlongZ), expected);
    }

    void quadCornersAndText()
    {
        Quad3D quad({0, 1, 0}, {2, 1, 0}, {0, 0, 0}, {2, 0, 0});
        QCOMPARE(quad.corner(1), QVector3D(2, 1, 0));
        // Indexes outside 0 to 3 give the zero vector and don't read past the four corners.
        QCOMPARE(quad.corner(4), QVector3D(0, 0, 0));
        QCOMPARE(quad.corner(-1), QVector3D(0, 0, 0));
        quad.matrix.translate(0, 0, -1);
        // The text shows placed corners: the shift of -1 along z appears in all four.
        QCOMPARE(quad.toString(), QStringLiteral("P1(0.000, 1.000, -1.000) P2(2.000, 1.000, -1.000) "
                                                 "P3(0.000, 0.000, -1.000) P4(2.000, 0.000, -1.000)"));
    }

    void boxFaceQuadsLieOnTheirFaces()
    {
        BoundingBox box;
        box.extend(-1, 0, -3);
        box.extend(2, 4, 5);
        box.placement.translate(100, 0, 0); // not used by the builder
        // Three leftover quads must be gone afterwards, leaving six and not nine.
        QVector<Quad3D> quads(3);
        buildBoxFaceQuads(box, quads);
        QCOMPARE(quads.size(), 6);
        QCOMPARE(quads.at(0).corner(0), QVector3D(-1, 4, -3));
        QCOMPARE(quads.at(0).corner(3), QVector3D(2, 4, 5));

        // axis and value of each face's plane, in face order
        const int axes[6] = {1, 1, 0, 0, 2, 2};
        const float values[6] = {4, 0, -1, 2, -3, 5};
        for (int f = 0; f < 6; ++f) {
            const Quad3D &q = quads.at(f);
            // The corners are in the box's own coordinates, with neither its placement nor a
            // matrix applied, so whoever uses the quads has to place them.
            QVERIFY(q.matrix.isIdentity());
            for (int c = 0; c < 4; ++c)
                QCOMPARE(q.corner(c)[axes[f]], values[f]);
            // 0 and 3 are the diagonal: 0-1-3-2 goes around the face
            const float diag = (q.corner(0) - q.corner(3)).length();
            QVERIFY(diag > (q.corner(0) - q.corner(1)).length());
            QVERIFY(diag > (q.corner(0) - q.corner(2)).length());
        }
    }

    void faceQuadsFromTopBottom()
    {
        QMatrix4x4 place;
        place.translate(0, 1, 0);
        const Quad3D top({-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, place);
        const Quad3D bottom({-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1});
        QVector<Quad3D> quads;
        // A stale normal that must not survive: it would push the list to seven entries and shift
        // normals against their faces.
        QVector<QVector3D> normals{QVector3D(9, 9, 9)};
        buildFaceQuadsFromTopBottom(top, bottom, quads, normals);
        QCOMPARE(quads.size(), 6);
        QCOMPARE(normals.size(), 6);
        // The top face keeps the matrix of the quad it was made from, while the four side faces
        // get none.
        QCOMPARE(quads.at(0).matrix, place);
        // The footprint is a square from -1 to 1, so each side plane lies 1 away from the origin
        // along its outward normal. A normal pointing inwards would give -1.
        for (int f = 2; f < 6; ++f) {
            QVERIFY(quads.at(f).matrix.isIdentity());
            // every side corner lies on the plane its normal names
            for (int c = 0; c < 4; ++c)
                QCOMPARE(QVector3D::dotProduct(quads.at(f).corner(c), normals.at(f)), 1.0f);
        }
        QCOMPARE(normals.at(0), QVector3D(0, 1, 0));
        QCOMPARE(normals.at(5), QVector3D(0, 0, 1));
    }

    void shadedBoxVertices()
    {
        const float w = 2, h = 3, d = 4;
        QVector<GLVertex> vertices(5);
        // Six faces of two triangles with three vertices each make 36, whatever the list held
        // before.
        buildShadedBoxVertices(w, h, d, QColor(255, 0, 102), vertices);
        QCOMPARE(vertices.size(), 36);

        BoundingBox bounds;
        // A far point is put in first, to show that the builder starts the bounds afresh and
        // doesn't stretch them to 50.
        bounds.extend(50, 50, 50);
        buildShadedBoxVertices(w, h, d, QColor(255, 0, 102), vertices, &bounds);
        QCOMPARE(vertices.size(), 36);
        // The box has one corner at the origin and grows towards +x, +y and -z, so its front face
        // is at z = 0 and the depth counts as negative.
        QCOMPARE(bounds.toString(), QStringLiteral("x(0.000, 2.000) y(0.000, 3.000) z(-4.000, 0.000)"));

        // One brightness factor for each face, in the order the faces are built. With six vertices
        // to a face, i / 6 finds the factor that belongs to a vertex.
        const float factors[6] = {1.0f, 0.846f, 0.769f, 0.846f, 0.769f, 1.0f};
        const QVector3D centre(w / 2, h / 2, -d / 2);
        for (int i = 0; i < 36; ++i) {
            const GLVertex &v = vertices.at(i);
            const QVector3D p(v.position[0], v.position[1], v.position[2]);
            const QVector3D n(v.normal[0], v.normal[1], v.normal[2]);
            // every vertex lies on the outward face its normal names
            const QVector3D half(w / 2, h / 2, d / 2);
            // Seen from the centre, a vertex must lie half a box size out along its normal. On the
            // back face z is -4 and the centre -2, so -2 * -1 = 2 = d / 2; an inward normal would
            // turn the sign.
            QCOMPARE(QVector3D::dotProduct(p - centre, n), qAbs(QVector3D::dotProduct(half, n)));
            // Red is 255, which is 1.0 as a float, so the stored value is the face's factor
            // itself.
            QCOMPARE(v.color[0], 1.0f * factors[i / 6]);
            QCOMPARE(v.color[1], 0.0f);
            QCOMPARE(v.texcoord[0], -1.0f);
            QCOMPARE(v.texcoord[1], -1.0f);
        }
    }

    void shadedPyramidVertices()
    {
        QVector<GLVertex> vertices(2);
        buildShadedPyramidVertices(2, 3, 4, QColor(Qt::white), vertices);
        // Six vertices for the two base triangles plus four sides of three make 18.
        QCOMPARE(vertices.size(), 18);
        // The base comes first, lies at y = 0 and faces down.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(vertices.at(i).position[1], 0.0f);
            QCOMPARE(vertices.at(i).normal[1], -1.0f);
        }
        for (int side = 0; side < 4; ++side) {
            // The apex is the third vertex of its triangle, after the two on the base. It stands
            // over the origin, so the pyramid is centred in x and z, unlike the box, which starts
            // in a corner.
            const GLVertex &apex = vertices.at(6 + side * 3 + 2);
            QCOMPARE(QVector3D(apex.position[0], apex.position[1], apex.position[2]), QVector3D(0, 3, 0));
            const GLVertex &base = vertices.at(6 + side * 3);
            const QVector3D n(base.normal[0], base.normal[1], base.normal[2]);
            // both base vertices of a side lie on the base edge its normal points at
            for (int k = 0; k < 2; ++k) {
                const GLVertex &b = vertices.at(6 + side * 3 + k);
                // The base reaches 1 along x and 2 along z. The normal also leans upwards, so y is
                // set to 0 to leave only the horizontal part: for a side facing x this compares 1
                // * nx with itself.
                QCOMPARE(QVector3D::dotProduct(QVector3D(b.position[0], 0, b.position[2]), n),
                         qAbs(QVector3D::dotProduct(QVector3D(1, 0, 2), n)));
            }
        }
        // White has 1.0 in its channels, so the side's factor can be read straight from the
        // colour.
        QCOMPARE(vertices.at(6).color[0], 0.846f);
        QCOMPARE(vertices.at(9).color[2], 0.769f);
    }
};

TRELVO_TEST(TestGeometryRecords, "GeometryRecords")
#include "tst_GeometryRecords.moc"
