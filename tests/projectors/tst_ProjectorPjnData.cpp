/*
 * Checks the measurements that ProjectorModel shows around a projector: their texts, the dimension
 * lines, and the placement of the glyph quads. Each test builds its own model and fills it through
 * one shared scene, so the expected numbers can be worked out by hand from that scene and a room
 * of 8 by 10. Unit, view type, decimal comma and room size are globals, which is why they are
 * saved before and put back after every test. The table-driven tests change one input per row, and
 * the geometry tests compare single vertices by their index in the vertex lists, so they depend on
 * the order in which the model emits them.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>

namespace {

// An 0.8 x 0.5 image on the front wall, the projector behind the room's centre.
void setupScene(ProjectorModel &prj)
{
    // Corner order is top left, top right, bottom left, bottom right. The top edge is therefore 0
    // to 1, the left edge 0 to 2, the right edge 1 to 3 and the bottom edge 2 to 3. Opposite edges
    // are equal here, so a test that needs a keystoned image has to move a corner itself.
    prj.mImageCorners = {QVector3D(0.0f, 1.0f, -3.0f), QVector3D(0.8f, 1.0f, -3.0f), QVector3D(0.0f, 0.5f, -3.0f),
                         QVector3D(0.8f, 0.5f, -3.0f)};
    prj.position = QVector3D(0.5f, 1.2f, 2.0f);
    // With the position above, the body spans x 0.3 to 0.7 and y 1.1 to 1.3. The expected texts
    // and points further down build on these edges, so changing a number here shifts many of them.
    prj.mDimensions = QVector3D(0.4f, 0.2f, 0.3f);
    prj.mHdrDimensions = QVector3D(0.2f, 0.06f, 0.1f);
    // Set directly rather than derived from the corners: the image plane lies 5 away in z, yet the
    // distance text is expected to read 1.50.
    prj.mProjDistance = 1.5f;
    prj.visible = true;
    prj.mShowPjnData = true;
}

// The tolerance is absolute, on the length of the difference. A relative comparison would be
// useless for the many expected coordinates that are exactly 0.
bool fuzzyPoint(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-5f;
}

// Gives QVERIFY2 the actual point to print, since a plain QVERIFY reports only the failed
// expression.
QString pointText(const QVector3D &p)
{
    return QString("(%1, %2, %3)").arg(p.x()).arg(p.y()).arg(p.z());
}

QVector3D vertexPos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

} // namespace

class TestProjectorPjnData : public QObject
{
    Q_OBJECT
private:
    int savedUnit = UnitMetre;
    int savedView = ViewScene;
    bool savedComma = false;
    float savedRoomWidth = 8.0f;
    float savedRoomDepth = 10.0f;

private slots:
    // QtTest calls this before every test function and again for every data row, so a row never
    // sees the unit or view that an earlier one chose.
    void init()
    {
        savedUnit = lengthUnit;
        savedView = currentViewType;
        savedComma = decimalPointComma;
        savedRoomWidth = globalSettings.roomWidth;
        savedRoomDepth = globalSettings.roomDepth;
        // A room centred on the origin then has its left wall at x = -4 and its back wall at z =
        // 5.
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomDepth = 10.0f;
    }
    // Runs even when a check has failed and left the test function early, so the globals are
    // restored for tests in other classes too.
    void cleanup()
    {
        lengthUnit = savedUnit;
        currentViewType = savedView;
        decimalPointComma = savedComma;
        globalSettings.roomWidth = savedRoomWidth;
        globalSettings.roomDepth = savedRoomDepth;
    }

    void texts_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("expected");
        // The number of decimals depends on the unit: two for metres, feet and inches, one for
        // centimetres, none for millimetres. The width of 0.8 m gives 0.8 / 0.3048 = 2.62 feet and
        // 0.8 / 0.0254 = 31.50 inches.
        QTest::newRow("top width m") << int(UnitMetre) << "top" << "0.80";
        QTest::newRow("top width cm") << int(UnitCentimetre) << "top" << "80.0";
        QTest::newRow("top width mm") << int(UnitMillimetre) << "top" << "800";
        QTest::newRow("top width ft") << int(UnitFoot) << "top" << "2.62";
        QTest::newRow("top width inch") << int(UnitInch) << "top" << "31.50";
        QTest::newRow("left height") << int(UnitMetre) << "left" << "0.50";
        QTest::newRow("projection distance") << int(UnitMetre) << "pd" << "PD=1.50";
        QTest::newRow("projection distance mm") << int(UnitMillimetre) << "pd" << "PD=1500";
        // Measured from the floor to the bottom of the body: 1.2 - 0.2 / 2 = 1.10. The left wall
        // row below uses the centre instead of the body's side: 0.5 + 4 = 4.50.
        QTest::newRow("underside height") << int(UnitMetre) << "under" << "1.10";
        QTest::newRow("left wall") << int(UnitMetre) << "leftWall" << "4.50";
        // back wall 5 - (2 + 0.3)
        QTest::newRow("back wall") << int(UnitMetre) << "backWall" << "2.70";
        // At x = -4.1 the projector is 0.1 beyond the wall at -4. The sign is kept, neither
        // clamped to zero nor made absolute.
        QTest::newRow("outside the left wall") << int(UnitMetre) << "outside" << "-0.10";
    }
    void texts()
    {
        QFETCH(int, unit);
        QFETCH(QString, which);
        QFETCH(QString, expected);
        ProjectorModel prj(nullptr, QString(), QString());
        setupScene(prj);
        lengthUnit = unit;
        decimalPointComma = true; // drawn numbers keep the point regardless
        QString text;
        if (which == "top")
            text = prj.topWidthText();
        else if (which == "left")
            text = prj.leftHeightText();
        else if (which == "pd")
            text = prj.pjnDistanceText();
        else if (which == "under")
            text = prj.bottomHeightText();
        else if (which == "leftWall")
            text = prj.leftWallDistanceText();
        else if (which == "backWall")
            text = prj.backWallDistanceText();
        else if (which == "outside") {
            prj.position.setX(-4.1f);
            text = prj.leftWallDistanceText();
        }
        QCOMPARE(text, expected);
    }

    void imageSizeAndShowTests()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupScene(prj);
        const auto size = prj.getImageSize();
        QVERIFY(qAbs(size.first - 0.8) < 1e-6 && qAbs(size.second - 0.5) < 1e-6);
        QVERIFY(!prj.showBottomWidthText());
        QVERIFY(!prj.showRightHeightText());
        // any difference of the opposite edges shows both labels
        prj.mImageCorners[3].setX(0.8001f);
        QVERIFY(prj.showBottomWidthText());
        // The moved corner lengthens the bottom edge by 0.0001 but the right edge by only about
        // 1e-8, and still the right label has to appear along with the bottom one.
        QVERIFY(prj.showRightHeightText());
    }

    void lineCounts_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("keystoned");
        QTest::addColumn<int>("expected");
        // Every dimension line takes six vertices, so 42 means seven lines, 36 six, 30 five, 24
        // four and 18 three. Equal opposite edges drop the bottom width and right height lines;
        // the top view loses just one line that way, because it shows no heights to begin with.
        QTest::newRow("free 3D") << int(ViewScene) << true << 42;
        QTest::newRow("camera") << int(ViewThroughCamera) << true << 42;
        QTest::newRow("top") << int(ViewTop) << true << 24;
        QTest::newRow("side") << int(ViewSide) << true << 36;
        QTest::newRow("front") << int(ViewFront) << true << 36;
        QTest::newRow("free 3D, equal edges") << int(ViewScene) << false << 30;
        QTest::newRow("top, equal edges") << int(ViewTop) << false << 18;
        QTest::newRow("side, equal edges") << int(ViewSide) << false << 24;
        QTest::newRow("front, equal edges") << int(ViewFront) << false << 24;
    }
    void lineCounts()
    {
        QFETCH(int, view);
        QFETCH(bool, keystoned);
        QFETCH(int, expected);
        ProjectorModel prj(nullptr, QString(), QString());
        setupScene(prj);
        // Raising the top right corner by 0.1 changes both pairs of edges: the right height
        // becomes 0.6 against 0.5 and the top width about 0.806 against 0.8.
        if (keystoned)
            prj.mImageCorners[1].setY(1.1f);
        prj.mProjDataColor = QColor(255, 0, 0);
        currentViewType = view;
        prj.createPjnDataLines();
        QCOMPARE(prj.mProjDataVertices.size(), expected);
        // The list must stay within the model's own vertex limit even in the fullest case, seven
        // lines.
        QVERIFY(prj.mProjDataVertices.size() <= prj.mMaxPjnDataVerts);
        for (const GLVertex &v : qAsConst(prj.mProjDataVertices)) {
            QCOMPARE(v.color[0], 1.0f);
            QCOMPARE(v.color[1], 0.0f);
        }
        // each line runs from next to the measured point out and back
        for (int i = 0; i + 5 < prj.mProjDataVertices.size(); i += 6) {
            const auto &l = prj.mProjDataVertices;
            // The six vertices are three separate segments: out, across and back. Vertices 1 and 2
            // meet at the first bend and 3 and 4 at the second, so a gap there would show as a
            // broken line.
            QVERIFY(fuzzyPoint(vertexPos(l[i + 1]), vertexPos(l[i + 2])));
            QVERIFY(fuzzyPoint(vertexPos(l[i + 3]), vertexPos(l[i + 4])));
        }

        // Hiding the data has to empty the list, not just skip the rebuild, or the lines from the
        // call above would remain. The flag is set again afterwards so that the second check
        // depends on visibility alone.
        prj.mShowPjnData = false;
        prj.createPjnDataLines();
        QVERIFY(prj.mProjDataVertices.isEmpty());
        prj.mShowPjnData = true;
        prj.visible = false;
        prj.createPjnDataLines();
        QVERIFY(prj.mProjDataVertices.isEmpty());
    }

    void freeViewLineGeometry()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupScene(prj);
        currentViewType = ViewScene;
        prj.createPjnDataLines();
        const auto &l = prj.mProjDataVertices;
        // Five lines, starting at indices 0, 6, 12, 18 and 24. Index 2 is a line's first bend, 15
        // the third line's second bend, and 23 and 29 are the final vertices of the last two
        // lines.
        QCOMPARE(l.size(), 30);
        // top width: 0.3 above the higher corner
        QVERIFY(fuzzyPoint(vertexPos(l[0]), QVector3D(0.0f, 1.05f, -3.0f)));
        QVERIFY(fuzzyPoint(vertexPos(l[2]), QVector3D(0.0f, 1.3f, -3.0f)));
        QVERIFY(fuzzyPoint(vertexPos(l[3]), QVector3D(0.8f, 1.3f, -3.0f)));
        // underside height down to just above the floor (third line)
        QVERIFY(fuzzyPoint(vertexPos(l[12]), QVector3D(0.25f, 1.1f, 2.0f)));
        // The line stands left of the body, whose side is at x = 0.3: it starts 0.05 away at 0.25
        // and runs down 0.25 away at 0.05.
        QVERIFY(fuzzyPoint(vertexPos(l[15]), QVector3D(0.05f, 0.002f, 2.0f)));
        // left-wall distance ends on the wall
        QVERIFY(fuzzyPoint(vertexPos(l[23]), QVector3D(-4.0f, 1.35f, 2.0f)));
        // back-wall distance ends on the back wall
        QVERIFY(fuzzyPoint(vertexPos(l[29]), QVector3D(0.75f, 1.1f, 5.0f)));
    }

    void glyphPlacement_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<QVector3D>("stored");
        QTest::addColumn<QColor>("color");
        const QColor data(10, 20, 30), name(200, 100, 50), pd(85, 255, 255);
        // Position selects the label and slot is where its anchor is stored; the two numberings
        // differ, for example position 2 uses slot 0 and position 0 uses slot 8. Anchors sit at
        // the middle of the measured stretch: x = 0.4 for the top width, lifted 0.3 above the edge
        // in the free view but moved 0.2 in -z for the top view.
        QTest::newRow("top width, free") << 2 << int(ViewScene) << 0 << true << QVector3D(0.4f, 1.3f, -3.0f) << data;
        QTest::newRow("top width, top") << 2 << int(ViewTop) << 0 << true << QVector3D(0.4f, 1.0f, -3.2f) << data;
        QTest::newRow("bottom width, front")
            << 4 << int(ViewFront) << 1 << true << QVector3D(0.4f, 0.2f, -3.0f) << data;
        QTest::newRow("left height, side") << 1 << int(ViewSide) << 2 << true << QVector3D(0.0f, 0.75f, -3.2f) << data;
        QTest::newRow("left height, top") << 1 << int(ViewTop) << 2 << false << QVector3D() << data;
        QTest::newRow("right height, camera")
            << 3 << int(ViewThroughCamera) << 3 << true << QVector3D(1.1f, 0.75f, -3.0f) << data;
        QTest::newRow("right height, top") << 3 << int(ViewTop) << 3 << false << QVector3D() << data;
        // Halfway between the wall at -4 and the projector at 0.5 is x = -1.75. The back wall row
        // works alike in z: between 2.3 and 5 lies 3.65.
        QTest::newRow("left wall, top") << 6 << int(ViewTop) << 4 << true << QVector3D(-1.75f, 1.3f, 1.75f) << data;
        QTest::newRow("underside, side") << 5 << int(ViewSide) << 5 << true << QVector3D(0.3f, 0.55f, 1.75f) << data;
        QTest::newRow("underside, top") << 5 << int(ViewTop) << 5 << false << QVector3D() << data;
        QTest::newRow("back wall, side") << 7 << int(ViewSide) << 6 << true << QVector3D(0.7f, 0.85f, 3.65f) << data;
        QTest::newRow("back wall, front") << 7 << int(ViewFront) << 6 << false << QVector3D() << data;
        QTest::newRow("distance, top") << 8 << int(ViewTop) << 7 << true << QVector3D(0.7f, 1.66f, 1.61f) << pd;
        QTest::newRow("distance, front") << 8 << int(ViewFront) << 7 << true << QVector3D(0.7f, 1.84f, 1.85f) << pd;
        QTest::newRow("name label, side") << 0 << int(ViewSide) << 8 << true << QVector3D(0.7f, 1.54f, 2.1f) << name;
    }
    void glyphPlacement()
    {
        QFETCH(int, position);
        QFETCH(int, view);
        QFETCH(int, slot);
        QFETCH(bool, drawn);
        QFETCH(QVector3D, stored);
        QFETCH(QColor, color);
        ProjectorModel prj(nullptr, QString(), QString());
        setupScene(prj);
        prj.mProjDataColor = QColor(10, 20, 30);
        prj.mNameLabelColor = QColor(200, 100, 50);
        const QVector3D old(9.0f, 9.0f, 9.0f);
        // A sentinel no row expects, so an undrawn label can be shown to leave its stored anchor
        // untouched. The three leftover vertices likewise reveal whether the quad replaces the old
        // list or is appended to it.
        prj.mProjDataTextPos[size_t(slot)] = old;
        prj.mProjDataTextVertices.resize(3); // left over from an earlier glyph

        prj.createPjnDataTextQuad(QRectF(0.1, 0.2, 0.05, 0.12), view, 0.12f, position);
        if (!drawn) {
            QVERIFY(prj.mProjDataTextVertices.isEmpty());
            QCOMPARE(prj.mProjDataTextPos[size_t(slot)], old);
            return;
        }
        QCOMPARE(prj.mProjDataTextVertices.size(), 4);
        QVERIFY2(fuzzyPoint(prj.mProjDataTextPos[size_t(slot)], stored),
                 qPrintable(pointText(prj.mProjDataTextPos[size_t(slot)])));
        const GLVertex &v = prj.mProjDataTextVertices[0];
        QCOMPARE(QColor::fromRgbF(v.color[0], v.color[1], v.color[2]), color);
        // Vertex order is top left, bottom left, top right, bottom right in texture space.
        const float tex[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(prj.mProjDataTextVertices[i].texcoord[0], tex[i][0]);
            QCOMPARE(prj.mProjDataTextVertices[i].texcoord[1], tex[i][1]);
        }
    }

    void glyphQuadCorners()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupScene(prj);
        const QRectF glyph(0.1, 0.2, 0.05, 0.12);

        // top width in the free view: stood up by a quarter turn about x, lifted by g
        prj.createPjnDataTextQuad(glyph, ViewScene, 0.12f, 2);
        // The lift is the size argument plus 0.01, so 0.12 gives 0.13. Glyph y counts downwards:
        // the rectangle's 0.2 to 0.32 ends up at -0.2 to -0.32 from the anchor.
        const QVector3D anchor = QVector3D(0.4f, 1.3f, -3.0f) + QVector3D(0.0f, 0.13f, 0.0f);
        // A reference to the model's list, so the checks after the later calls read the new quad
        // without fetching it again.
        const auto &q = prj.mProjDataTextVertices;
        QVERIFY2(fuzzyPoint(vertexPos(q[0]), anchor + QVector3D(0.1f, -0.2f, 0.0f)), qPrintable(pointText(vertexPos(q[0]))));
        QVERIFY(fuzzyPoint(vertexPos(q[3]), anchor + QVector3D(0.15f, -0.32f, 0.0f)));
        QVERIFY(fuzzyPoint(QVector3D(q[0].normal[0], q[0].normal[1], q[0].normal[2]), QVector3D(0, 0, 1)));

        // name label in the free view: upright quad, half turn about x, no translation
        prj.createPjnDataTextQuad(glyph, ViewScene, 0.2f, 0);
        // Here the first vertex is the lower one, the reverse of the quad above, and its texture
        // coordinate is 1 to match; otherwise the glyph would appear upside down.
        QVERIFY(fuzzyPoint(vertexPos(q[0]), QVector3D(0.1f, -0.32f, 0.0f)));
        QVERIFY(fuzzyPoint(vertexPos(q[1]), QVector3D(0.1f, -0.2f, 0.0f)));
        QCOMPARE(q[0].texcoord[1], 1.0f);
        QVERIFY(fuzzyPoint(QVector3D(q[0].normal[0], q[0].normal[1], q[0].normal[2]), QVector3D(0, 1, 0)));

        // a position outside 0..8 leaves everything alone
        prj.createPjnDataTextQuad(glyph, ViewScene, 0.12f, 9);
        // Unlike a label that the view leaves out, which empties the list, an unknown position
        // keeps the previous quad.
        QCOMPARE(q.size(), 4);
        QVERIFY(fuzzyPoint(vertexPos(q[1]), QVector3D(0.1f, -0.2f, 0.0f)));
    }

    void nameLabelMatrices_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QVector3D>("normal");
        QTest::newRow("camera") << int(ViewThroughCamera) << QVector3D(0, 0, 1);
        QTest::newRow("top") << int(ViewTop) << QVector3D(0, 1, 0);
        QTest::newRow("side") << int(ViewSide) << QVector3D(-1, 0, 0);
        QTest::newRow("front") << int(ViewFront) << QVector3D(0, 0, 1);
    }
    void nameLabelMatrices()
    {
        QFETCH(int, view);
        QFETCH(QVector3D, normal);
        ProjectorModel prj(nullptr, QString(), QString());
        setupScene(prj);
        QMatrix4x4 label, normalMatrix;
        prj.calcNameLabelMatrices(label, normalMatrix, view, 0.12f);
        // Mapping the zero vector isolates the translation: x = 0.7 is the body's right side and y
        // = 1.42 its top at 1.3 plus the size 0.12. It is the same for every view; only the normal
        // differs.
        QVERIFY2(fuzzyPoint(label.map(QVector3D()), QVector3D(0.7f, 1.42f, 2.1f)),
                 qPrintable(pointText(label.map(QVector3D()))));
        QVERIFY2(fuzzyPoint(normalMatrix.mapVector(QVector3D(0, 1, 0)), normal),
                 qPrintable(pointText(normalMatrix.mapVector(QVector3D(0, 1, 0)))));
    }
};

// The class has Q_OBJECT but is defined in a .cpp, so its moc output must be included after the
// definition, as the last line does.
TRELVO_TEST(TestProjectorPjnData, "ProjectorPjnData")
#include "tst_ProjectorPjnData.moc"
