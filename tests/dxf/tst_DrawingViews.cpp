/*
 * Exports rooms with known contents and checks the DXF that comes out, byte for byte against
 * golden files and entity by entity against worked figures. A typical test builds a scene, adjusts
 * its models, exports one view to a temporary file and reads it back. Entities are then told apart
 * by layer and colour: grid and labels on Layer 1, the room outline on Layer 2, and blocks,
 * screens and projectors on Layer 3. File order matters as well, since grid labels come before the
 * other texts and are skipped by count.
 */
#include "testregistry.h"

#include "dxfscene.h"

#include "dxf/DrawingViews.h"
#include "dxf/DxfExport.h"
#include "dxf/QDxf.h"

#include "shapes/FulldomeModel.h"
#include "core/MakeGeo3D.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A file that can't be opened reads as empty, which the golden test reports as a failure of its
// own.
QByteArray readViewFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The macro has to be a string literal, as it is joined to the suffix at compile time.
QString goldenDir()
{
    return QStringLiteral(DXF_TEST_DATA "/golden");
}

QStringList textsOf(const QList<DxfEntity> &entities)
{
    QStringList out;
    for (const DxfEntity &e : entities)
        out << QString::fromLatin1(e.text());
    return out;
}

// Extent of the drawing's lines on a layer: (min x, min y, max x, max y).
QRectF lineExtent(const QList<DxfEntity> &lines)
{
    // The limits start inside out so that the first line replaces them all.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const DxfEntity &e : lines) {
        // Codes 10 and 11 are the x of a line's start and end; adding 10 gives the matching y
        // codes, 20 and 21. Drawing y grows upwards, so the rectangle's top() is the lowest y.
        for (int c : {10, 11}) {
            x0 = std::min(x0, e.real(c));
            x1 = std::max(x1, e.real(c));
            y0 = std::min(y0, e.real(c + 10));
            y1 = std::max(y1, e.real(c + 10));
        }
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for its
// namesake, which then runs once for each row with a fresh scene.
class TestDrawingViews : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests and deleted with this object.
    QTemporaryDir mDir;

    // Overwrites the same file by default. Earlier results stay usable because the entities are
    // already in memory. A failed export gives a warning and an empty list.
    QList<DxfEntity> exportView(int viewType, const QString &name = QStringLiteral("view.dxf"))
    {
        const QString path = mDir.filePath(name);
        QString error;
        if (!exportDxfView(path, viewType, &error)) {
            qWarning() << error;
            return {};
        }
        return readEntities(path);
    }

private slots:
    void goldenFiles_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("golden");
        // -1 stands for no view: an empty document is written directly, without the exporter.
        QTest::newRow("empty") << -1 << "empty.dxf";
        QTest::newRow("front") << int(ViewFront) << "room_front.dxf";
        QTest::newRow("top") << int(ViewTop) << "room_top.dxf";
        QTest::newRow("side") << int(ViewSide) << "room_side.dxf";
    }
    void goldenFiles()
    {
        QFETCH(int, viewType);
        QFETCH(QString, golden);
        DxfScene scene; // a new scene's room
        const QString path = mDir.filePath(golden);
        if (viewType < 0) {
            QDxfStream stream;
            QVERIFY(stream.open(path));
            QDxfDocument(&stream).write();
            QVERIFY(stream.commit());
        } else {
            QString error;
            QVERIFY2(exportDxfView(path, viewType, &error), qPrintable(error));
        }
        const QByteArray bytes = readViewFile(path);
        // With the variable set, the golden file is replaced by this run's bytes, and the
        // comparison below then reads those same bytes back. The inner scope closes the file
        // before it is read.
        if (qEnvironmentVariableIsSet("TRELVO_UPDATE_GOLDEN")) {
            QFile out(goldenDir() + QLatin1Char('/') + golden);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        const QByteArray expected = readViewFile(goldenDir() + QLatin1Char('/') + golden);
        // A missing or empty golden file fails here with its path instead of as a difference in
        // bytes.
        QVERIFY2(!expected.isEmpty(), qPrintable(goldenDir() + QLatin1Char('/') + golden));
        QCOMPARE(bytes, expected);
    }

    // The figures the golden files hold, read back entity by entity.
    void newRoom_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<int>("gridLines");
        QTest::addColumn<QStringList>("hLabels");
        QTest::addColumn<QPointF>("firstH");   // drawing point of the first horizontal label
        QTest::addColumn<QPointF>("lastV");    // drawing point of the last vertical label
        QTest::addColumn<int>("vJustify");
        QTest::addColumn<QRectF>("outline");
        // Labels stand one metre apart from 0, so a width of 8 gives nine of them, and a height of
        // 4.5 gives 0 to 4.
        const QStringList to8 = QString("0 1 2 3 4 5 6 7 8").split(' ');
        QTest::newRow("front") << int(ViewFront) << 0 << to8 << QPointF(0, -0.2) << QPointF(8.1, 4) << 0
                               << QRectF(QPointF(0, 0), QPointF(8, 4.5));
        // Seen from above, depth runs down the drawing: the room spans y -10 to 0. The 20 grid
        // lines are 9 for the width and 11 for the depth. Vertical labels stand left of the room
        // and are right-aligned (2), so they end at x -0.1.
        QTest::newRow("top") << int(ViewTop) << 20 << to8 << QPointF(0, -10.2) << QPointF(-0.1, -10) << 2
                             << QRectF(QPointF(0, -10), QPointF(8, 0));
        QTest::newRow("side") << int(ViewSide) << 0 << QString("0 1 2 3 4 5 6 7 8 9 10").split(' ')
                              << QPointF(0, -0.2) << QPointF(10.1, 4) << 0 << QRectF(QPointF(0, 0), QPointF(10, 4.5));
    }
    void newRoom()
    {
        QFETCH(int, viewType);
        QFETCH(int, gridLines);
        QFETCH(QStringList, hLabels);
        QFETCH(QPointF, firstH);
        QFETCH(QPointF, lastV);
        QFETCH(int, vJustify);
        QFETCH(QRectF, outline);
        DxfScene scene;
        const QList<DxfEntity> all = exportView(viewType);
        const QList<DxfEntity> grid = entitiesOf(all, "LINE", "Layer 1");
        QCOMPARE(grid.size(), gridLines);
        if (viewType == ViewTop) {
            // 9 lines across the depth, then 11 across the width
            QCOMPARE(grid.at(0).real(10), 0.0);
            // Code 21 is the y of the line's end: the first line runs the full depth, from 0 to
            // -10.
            QCOMPARE(grid.at(0).real(21), -10.0);
            QCOMPARE(grid.at(8).real(10), 8.0);
            QCOMPARE(grid.at(9).real(20), 0.0);
            QCOMPARE(grid.at(19).real(20), -10.0);
            QCOMPARE(grid.at(19).real(11), 8.0);
        }
        const QList<DxfEntity> texts = entitiesOf(all, "TEXT", "Layer 1");
        // The horizontal labels are written first, so their count splits the list.
        const QList<DxfEntity> hTexts = texts.mid(0, hLabels.size());
        const QList<DxfEntity> vTexts = texts.mid(hLabels.size());
        QCOMPARE(textsOf(hTexts), hLabels);
        QCOMPARE(textsOf(vTexts), QString(viewType == ViewTop ? "0 1 2 3 4 5 6 7 8 9 10" : "0 1 2 3 4").split(' '));
        QCOMPARE(QPointF(hTexts.first().real(10), hTexts.first().real(20)), firstH);
        // DXF places justified text by its second point, codes 11 and 21, so both points have to
        // hold the same place.
        QCOMPARE(QPointF(hTexts.first().real(11), hTexts.first().real(21)), firstH);
        // One metre between labels: 0 + 9 - 1 = 8 for the front view.
        QCOMPARE(hTexts.last().real(10), firstH.x() + hLabels.size() - 1);
        QCOMPARE(QPointF(vTexts.last().real(10), vTexts.last().real(20)), lastV);
        // Code 62 is the colour, which tells horizontal labels from vertical ones.
        QCOMPARE(hTexts.first().integer(62), 2);
        QCOMPARE(vTexts.first().integer(62), 6);
        QCOMPARE(vTexts.first().integer(72), vJustify);
        // Code 73 is the vertical alignment; 2 centres the text on its point.
        QCOMPARE(vTexts.first().integer(73), 2);
        QCOMPARE(hTexts.first().real(40), 0.2);

        const QList<DxfEntity> room = entitiesOf(all, "LINE", "Layer 2");
        QCOMPARE(room.size(), 4);
        QCOMPARE(lineExtent(room), outline);
        // a closed loop, starting at the top-left corner
        for (int i = 0; i < 4; ++i) {
            // Each line ends where the next one starts; the modulo joins the fourth to the first.
            QCOMPARE(room.at(i).real(11), room.at((i + 1) % 4).real(10));
            QCOMPARE(room.at(i).real(21), room.at((i + 1) % 4).real(20));
        }
        QCOMPARE(room.first().real(10), 0.0);
        // The top-left corner is at y 0 from above, where depth is negative, and at the room's
        // height in the other views.
        QCOMPARE(room.first().real(20), viewType == ViewTop ? 0.0 : 4.5);
        QCOMPARE(room.first().integer(62), 0);
    }

    void gridPositions_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<float>("size");
        QTest::addColumn<QString>("expected");
        // Centred positions go outwards from 0, the positive ones first. Half of 8.5 is 4.25, so 4
        // is still the last whole metre on each side.
        QTest::newRow("centred 8") << int(BaseView::GridCentred) << 8.0f << "0 1 2 3 4 -1 -2 -3 -4";
        QTest::newRow("centred 8.5") << int(BaseView::GridCentred) << 8.5f << "0 1 2 3 4 -1 -2 -3 -4";
        // From the low edge, positions start at minus half the size and step by 1. For 8.5 that is
        // -4.25 up to 3.75, as 4.75 would pass the far edge at 4.25.
        QTest::newRow("low edge 8") << int(BaseView::GridFromLowEdge) << 8.0f << "-4 -3 -2 -1 0 1 2 3 4";
        QTest::newRow("low edge 8.5") << int(BaseView::GridFromLowEdge) << 8.5f
                                      << "-4.25 -3.25 -2.25 -1.25 -0.25 0.75 1.75 2.75 3.75";
        QTest::newRow("height under 1 m") << int(BaseView::GridFromZero) << 0.8f << "0";
        // Half of this size is 2.0e7, where neighbouring floats are 2 apart and a step of one
        // metre can't be represented. The expected result is an empty list.
        QTest::newRow("past 2^24 m") << int(BaseView::GridFromLowEdge) << 4.0e7f << "";
        // Both ends count: 0 to 9999 is 10000 positions, just within the limit. One metre more
        // passes it and gives none at all, not a shortened list.
        QTest::newRow("10 000 positions") << int(BaseView::GridFromZero) << 9999.0f << "count 10000";
        QTest::newRow("10 001 positions") << int(BaseView::GridFromZero) << 10000.0f << "";
    }
    void gridPositions()
    {
        QFETCH(int, rule);
        QFETCH(float, size);
        QFETCH(QString, expected);
        // Qt Test fails the row if the announced warning doesn't come, so this also checks that
        // the limit was reported.
        if (size >= 10000.0f)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("more than 10000 grid positions"));
        const QVector<float> positions = BaseView::gridPositions(BaseView::GridRule(rule), size);
        // The long row gives only a count, which follows the six characters of the prefix.
        if (expected.startsWith("count ")) {
            QCOMPARE(positions.size(), expected.mid(6).toInt());
            return;
        }
        QStringList got;
        for (float p : positions)
            got << QString::number(double(p));
        QCOMPARE(got.join(' '), expected);
    }

    void gridByReferenceAndFlags_data()
    {
        QTest::addColumn<int>("refType");
        QTest::addColumn<bool>("wallGrids");
        QTest::addColumn<bool>("floorGrids");
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<int>("lines");
        // "-" means that there must be no texts; an empty string means that the texts are not
        // compared.
        QTest::addColumn<QString>("labels");
        QTest::newRow("Center front width labels") << int(RefCenter) << false << true << 4.5f << int(ViewFront) << 0
                                                   << "0 1 2 3 4 -1 -2 -3 -4 0 1 2 3 4";
        QTest::newRow("FrontCenter top") << int(RefFrontCenter) << false << true << 4.5f << int(ViewTop) << 20
                                         << "0 1 2 3 4 -1 -2 -3 -4 0 1 2 3 4 5 6 7 8 9 10";
        // 14 lines are 9 across the width plus 5 for the heights 0 to 4. The side view has 11 for
        // the depth plus the same 5, so 16.
        QTest::newRow("wall grids front") << int(RefFrontLeft) << true << false << 4.5f << int(ViewFront) << 14
                                          << "0 1 2 3 4 5 6 7 8 0 1 2 3 4";
        // From above, either flag alone brings the 20 lines; with both off there are none.
        QTest::newRow("wall grids top") << int(RefFrontLeft) << true << false << 4.5f << int(ViewTop) << 20 << "";
        QTest::newRow("wall grids side") << int(RefFrontLeft) << true << false << 4.5f << int(ViewSide) << 16 << "";
        QTest::newRow("no grids top") << int(RefFrontLeft) << false << false << 4.5f << int(ViewTop) << 0 << "";
        QTest::newRow("low room keeps 0") << int(RefFrontLeft) << true << false << 0.8f << int(ViewFront) << 10
                                          << "0 1 2 3 4 5 6 7 8 0";
        // An unknown reference gives no width or depth positions. The top view is left without a
        // grid, while the side view keeps its five heights.
        QTest::newRow("unknown reference top") << 7 << true << true << 4.5f << int(ViewTop) << 0 << "-";
        QTest::newRow("unknown reference side") << 7 << true << true << 4.5f << int(ViewSide) << 5 << "0 1 2 3 4";
    }
    void gridByReferenceAndFlags()
    {
        QFETCH(int, refType);
        QFETCH(bool, wallGrids);
        QFETCH(bool, floorGrids);
        QFETCH(float, height);
        QFETCH(int, viewType);
        QFETCH(int, lines);
        QFETCH(QString, labels);
        DxfScene scene(8.0f, height, 10.0f, RefCenter);
        scene.room->setRefCoordType(refType);
        scene.room->wallGridsVisible = wallGrids;
        scene.room->floorGridsVisible = floorGrids;
        const QList<DxfEntity> all = exportView(viewType);
        QCOMPARE(entitiesOf(all, "LINE", "Layer 1").size(), lines);
        // Texts are taken from any layer. The scene has no objects, so the grid labels are the
        // only ones expected.
        const QStringList texts = textsOf(entitiesOf(all, "TEXT", ""));
        if (labels == "-")
            QVERIFY(texts.isEmpty());
        else if (!labels.isEmpty())
            QCOMPARE(texts.join(' '), labels);
        // With RefCenter the drawing's origin is the room's middle, so the label -4 stands at x
        // -4. Nine width labels come first; the height labels after them are left out.
        if (refType == RefCenter && viewType == ViewFront) {
            // each width label at the drawing x of its value
            for (const DxfEntity &e : entitiesOf(all, "TEXT", "").mid(0, 9))
                QCOMPARE(e.real(10), e.text().toDouble());
        }
    }

    // Without a current room both grid steps have to return without adding anything. They are
    // called directly on a view whose size is set by hand, and the document is checked in memory,
    // so the stream is never committed.
    void stepsWithoutRoom()
    {
        DxfScene scene;
        // The scene's destructor puts the earlier room back, so the null doesn't reach the next
        // test.
        currentSpace = nullptr;
        QTemporaryDir dir;
        QDxfStream stream;
        QVERIFY(stream.open(dir.filePath("a.dxf")));
        QDxfDocument doc(&stream);
        TopView view;
        view.setSize(8, 4.5f, 10);
        view.outputGridLines(&doc);
        view.outputGridLabels(&doc);
        QVERIFY(doc.lines().isEmpty());
        QVERIFY(doc.texts().isEmpty());
    }

    void blockHeights_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPointF>("at");
        // the box stands at (1, 0, -2); FrontLeft puts the origin at (-4, 0, -5)
        QTest::newRow("m front") << int(UnitMetre) << int(ViewFront) << "1.77" << 90.0 << QPointF(4.7, 0.885);
        // The text follows the unit while its place stays in metres. From the side the box's
        // centre is at -2 + 5 = 3 and the text 0.3 beyond it; from the front the centre is at 1 +
        // 4 = 5 and the text 0.3 before it. Its y is half of 1.77.
        QTest::newRow("cm side") << int(UnitCentimetre) << int(ViewSide) << "177.0" << -90.0 << QPointF(3.3, 0.885);
        QTest::newRow("mm front") << int(UnitMillimetre) << int(ViewFront) << "1770" << 90.0 << QPointF(4.7, 0.885);
        QTest::newRow("top: none") << int(UnitMetre) << int(ViewTop) << "" << 0.0 << QPointF();
    }
    void blockHeights()
    {
        QFETCH(int, unit);
        QFETCH(int, viewType);
        QFETCH(QString, text);
        QFETCH(double, rotation);
        QFETCH(QPointF, at);
        DxfScene scene;
        lengthUnit = unit;
        BlockModel *hidden = scene.addBlock(BlockBox, QVector3D(1, 0, -2));
        hidden->visible = false; // drawn all the same
        const QList<DxfEntity> all = exportView(viewType);
        // A box has 12 edges, each drawn as one line.
        QCOMPARE(entitiesOf(all, "LINE", "Layer 3").size(), 12);
        // Skips the grid labels: 9 + 11 from above, 11 + 5 from the side, 9 + 5 from the front. If
        // nothing follows them, the list is empty.
        const QList<DxfEntity> heights = entitiesOf(all, "TEXT", "").mid(viewType == ViewTop ? 20 : viewType == ViewSide ? 16 : 14);
        if (text.isEmpty()) {
            QVERIFY(heights.isEmpty());
            return;
        }
        QCOMPARE(heights.size(), 1);
        const DxfEntity &h = heights.first();
        QCOMPARE(QString::fromLatin1(h.text()), text);
        QCOMPARE(h.real(50), rotation);
        QCOMPARE(h.integer(62), 4);
        // Centred horizontally (72 = 1) with its bottom on the point (73 = 1).
        QCOMPARE(h.integer(72), 1);
        QCOMPARE(h.integer(73), 1);
        QCOMPARE(h.real(40), 0.1);
        // The coordinates come from floats, so they are compared with a tolerance.
        QVERIFY(qAbs(h.real(10) - at.x()) < 1e-5 && qAbs(h.real(20) - at.y()) < 1e-5);
        QCOMPARE(h.real(11), h.real(10));
        QCOMPARE(h.real(21), h.real(20));
    }

    // The outline is the box the view draws: the mesh's extent within 1 mm.
    void blockOutlines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector3D>("rotation");
        QTest::addColumn<int>("viewType");
        QTest::newRow("turned box, top") << int(BlockBox) << QVector3D(0, 30, 0) << int(ViewTop);
        QTest::newRow("tilted box, side") << int(BlockBox) << QVector3D(20, 0, 10) << int(ViewSide);
        QTest::newRow("human, front") << int(BlockHuman) << QVector3D() << int(ViewFront);
        QTest::newRow("human, side") << int(BlockHuman) << QVector3D() << int(ViewSide);
        QTest::newRow("cylinder, top") << int(BlockCylinder) << QVector3D() << int(ViewTop);
        QTest::newRow("cylinder, front") << int(BlockCylinder) << QVector3D() << int(ViewFront);
    }
    void blockOutlines()
    {
        QFETCH(int, type);
        QFETCH(QVector3D, rotation);
        QFETCH(int, viewType);
        // With RefCenter the drawing has no offset, so mapped vertices compare directly with drawn
        // lines.
        DxfScene scene(8, 4.5f, 10, RefCenter);
        scene.room->floorGridsVisible = false;
        BlockModel *block = scene.addBlock(type, QVector3D(1, 0.5f, -2), rotation);
        block->cylinderRadius = 0.4f;
        // The radius was changed after addBlock had built the matrix.
        block->updateModelMatrix();
        // Without a mesh the limits below would keep their starting values.
        QVERIFY(block->mesh);
        // the drawn mesh's extent in the view's plane
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const auto &mesh : block->mesh->mMeshes) {
            for (const MeshVertex &v : mesh->vertices) {
                const QVector3D p = block->meshMatrix.map(v.position);
                // From above, y is minus z, so the block at z -2 is drawn around y 2. From the
                // side, z becomes the drawing's x.
                const QPointF d = viewType == ViewTop    ? QPointF(p.x(), -p.z())
                                  : viewType == ViewSide ? QPointF(p.z(), p.y())
                                                         : QPointF(p.x(), p.y());
                x0 = std::min(x0, d.x());
                x1 = std::max(x1, d.x());
                y0 = std::min(y0, d.y());
                y1 = std::max(y1, d.y());
            }
        }
        const QRectF drawn = lineExtent(entitiesOf(exportView(viewType), "LINE", "Layer 3"));
        const QString msg = QString("outline %1 %2 %3 %4, mesh %5 %6 %7 %8")
                                .arg(drawn.left()).arg(drawn.top()).arg(drawn.right()).arg(drawn.bottom())
                                .arg(x0).arg(y0).arg(x1).arg(y1);
        QVERIFY2(qAbs(drawn.left() - x0) < 1e-3 && qAbs(drawn.right() - x1) < 1e-3 && qAbs(drawn.top() - y0) < 1e-3
                     && qAbs(drawn.bottom() - y1) < 1e-3,
                 qPrintable(msg));
        // The width is twice the radius of 0.4.
        if (type == BlockCylinder && viewType == ViewFront)
            QVERIFY2(qAbs(drawn.width() - 0.8) < 1e-3 && qAbs(drawn.height() - 1.77) < 1e-3, qPrintable(msg));

        // without its mesh: the size box standing on the position, centred in x and z
        BlockModel bare(nullptr);
        bare.position = QVector3D(1, 0, -2);
        bare.boxWidth = 2;
        bare.updateModelMatrix();
        const QVector<QVector3D> edges = bare.drawnOutlineEdges();
        // The edges are pairs of points: 12 edges, 24 points.
        QCOMPARE(edges.size(), 24);
        // A width of 2 around x 1 starts at 0, and the near side in z is at -2 - 0.15.
        QVERIFY((edges.first() - QVector3D(0, 0, -2.15f)).length() < 1e-6f);
    }

    void screenBorders_data()
    {
        QTest::addColumn<bool>("dome");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("x"); // where the second line starts
        QTest::addColumn<double>("y");
        // A strip joins neighbours, so five points make four lines. The second starts at (1, 0,
        // 0), raised by the position to y 1 and moved to x 1 + 4 = 5.
        QTest::newRow("flat, strip of 5") << false << 0.0f << 4 << 5.0 << 1.0;
        // the border's (1, 0, 0) turned to (0, 0, -1)
        QTest::newRow("flat turned onto the left wall") << false << 90.0f << 4 << 4.0 << 1.0;
        // Here points are taken two by two and the fifth has no partner, so there are two lines.
        // The second starts at the third point, (1, 1, 0), drawn at (5, 2).
        QTest::newRow("dome, pairs of 5") << true << 0.0f << 2 << 5.0 << 2.0;
    }
    void screenBorders()
    {
        QFETCH(bool, dome);
        QFETCH(float, yaw);
        QFETCH(int, lines);
        QFETCH(double, x);
        QFETCH(double, y);
        DxfScene scene;
        scene.room->floorGridsVisible = false;
        // The casts give both branches the common base type that the conditional needs.
        ScreenShapeModel *screen = dome ? static_cast<ScreenShapeModel *>(new FulldomeModel(nullptr))
                                        : static_cast<ScreenShapeModel *>(new FlatScreenModel(nullptr));
        // A border set by hand, so the expected lines don't depend on either screen's real shape.
        screen->mBorders = {GLVertex(0, 0, 0), GLVertex(1, 0, 0), GLVertex(1, 1, 0), GLVertex(0, 1, 0),
                            GLVertex(0, 0, 0)};
        screen->position = QVector3D(0, 1, 0);
        screen->rotation = QVector3D(0, yaw, 0);
        screen->updateModelMatrix();
        // Hidden screens are expected in the drawing, just as hidden blocks are.
        screen->visible = false;
        modelRegistry.screens.add(screen);
        const QList<DxfEntity> drawn = entitiesOf(exportView(ViewFront), "LINE", "Layer 3");
        QCOMPARE(drawn.size(), lines);
        // from the left wall at -4
        QCOMPARE(drawn.at(1).real(10), x);
        QCOMPARE(drawn.at(1).real(20), y);
        QCOMPARE(drawn.first().integer(62), 9);
    }

    void projectors_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<bool>("keystoned");
        QTest::addColumn<QString>("labels"); // label texts after the grid labels
        // The image measures 3.20 by 2.00, and a rectangular one has each size given once in this
        // view. PD is the projector's distance of 8 to the front wall.
        QTest::newRow("front") << int(ViewFront) << false << "3.20 2.00 4.00 1.51 PD=8.00 P1";
        QTest::newRow("top") << int(ViewTop) << false << "3.20 3.20 4.00 1.65 PD=8.00 P1";
        QTest::newRow("side") << int(ViewSide) << false << "2.00 1.51 1.65 PD=8.00 P1";
        // Keystoned, all four edges are labelled: top 4.00, bottom 3.20, and each slanted side the
        // root of 0.4² + 2², about 2.04.
        QTest::newRow("front keystoned") << int(ViewFront) << true << "4.00 3.20 2.04 2.04 4.00 1.51 PD=8.00 P1";
        QTest::newRow("top keystoned") << int(ViewTop) << true << "4.00 3.20 4.00 1.65 PD=8.00 P1";
        QTest::newRow("side keystoned") << int(ViewSide) << true << "2.04 2.04 1.51 1.65 PD=8.00 P1";
    }
    void projectors()
    {
        QFETCH(int, viewType);
        QFETCH(bool, keystoned);
        QFETCH(QString, labels);
        DxfScene scene;
        scene.room->floorGridsVisible = false;
        ProjectorModel *prj = scene.addProjector(QStringLiteral("P1"), QVector3D(0, 1.6f, 3), keystoned, true);
        prj->mShowPjnData = false; // labels still beside the projector, no dimension lines
        currentViewType = ViewScene; // the view last drew another view type
        // Clears the label positions, so an export that used stored ones instead of working them
        // out for its own view would put labels at the origin, which is checked below.
        prj->mProjDataTextPos.fill(QVector3D());
        const QList<DxfEntity> all = exportView(viewType);
        const int gridTexts = viewType == ViewTop ? 20 : viewType == ViewSide ? 16 : 14;
        const QList<DxfEntity> texts = entitiesOf(all, "TEXT", "Layer 1").mid(gridTexts);
        QCOMPARE(textsOf(texts).join(' '), labels);
        for (const DxfEntity &t : texts) {
            QCOMPARE(t.integer(62), 4);
            // The name starts at its point, while the measurements are centred on theirs.
            QCOMPARE(t.integer(72), t.text() == "P1" ? 0 : 1);
            QCOMPARE(t.real(11), t.real(10));
            QCOMPARE(t.real(21), t.real(20));
            // beside the projector or its image, never at the drawing origin
            QVERIFY2(!(t.real(10) == 0.0 && t.real(20) == 0.0), t.text().constData());
        }
        // the name: right of the body's top (desktop projector at x 0 => drawing x 4 + w/2)
        const DxfEntity &name = texts.last();
        // In the side view the start is the projector's z from the front wall, 3 + 5 = 8.
        QVERIFY(qAbs(name.real(10) - (viewType == ViewSide ? 8.0 + prj->mHdrDimensions.z() : 4.0 + prj->mDimensions.x() / 2))
                < 1e-5);

        // light trace: four rays, no frustum lines; no dimension lines while the data are hidden
        const QList<DxfEntity> lines = entitiesOf(all, "LINE", "Layer 3");
        // Lines are sorted by colour: 8 for rays, 136 for dimension lines, 9 for outlines.
        int rays = 0, dims = 0, outline = 0;
        for (const DxfEntity &l : lines) {
            rays += l.integer(62) == 8;
            dims += l.integer(62) == 136;
            outline += l.integer(62) == 9;
        }
        QCOMPARE(rays, 4);
        QCOMPARE(dims, 0);
        // body border, lens head and marks, the image border's 4: the frustum is left out
        QVERIFY(!prj->mFrustumVertices.isEmpty());
        // The lists hold two points for each line, hence the halving; the 24 points are the lens
        // head's 12 lines. As the frustum is known to have vertices, an exact match shows that
        // they were not drawn.
        QCOMPARE(outline, (prj->mBodyBorderVertices.size() + 24 + prj->mBodyMarkPoints.size()) / 2 + 4);

        // shown projection data add dimension lines after everything else
        prj->mShowPjnData = true;
        const QList<DxfEntity> again = entitiesOf(exportView(viewType), "LINE", "Layer 3");
        int firstDim = -1, lastOther = -1;
        for (int i = 0; i < again.size(); ++i) {
            if (again.at(i).integer(62) == 136 && firstDim < 0)
                firstDim = i;
            if (again.at(i).integer(62) != 136)
                lastOther = i;
        }
        // Requires at least one dimension line, with other lines before it.
        QVERIFY(firstDim > 0);
        QVERIFY(lastOther < firstDim);
    }

    // A turned projector's light-trace rays leave from the apex of its light
    // frustum, which is drawn with its body: the lens.
    void raysLeaveFrustumApex_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::newRow("front") << int(ViewFront);
        QTest::newRow("top") << int(ViewTop);
        QTest::newRow("side") << int(ViewSide);
    }
    void raysLeaveFrustumApex()
    {
        QFETCH(int, viewType);
        DxfScene scene;
        scene.room->floorGridsVisible = false;
        ProjectorModel *prj = scene.addProjector(QStringLiteral("P1"), QVector3D(0, 1.6f, 3), false, true);
        prj->rotation = QVector3D(15, 50, 10);
        prj->setHdrDimensions(0.2f, 0.1f, 0.4f);
        prj->mThrowRatio = 2.0;
        // The fields changed after addProjector had built everything, so matrix, body, border and
        // frustum are made again in the same order.
        prj->updateModelMatrix();
        prj->createBodyMesh();
        prj->createBodyBorderMesh();
        prj->mShowLightTrace = false; // the frustum without its axis line
        prj->createLightFrustum();
        const QList<DxfEntity> framed = entitiesOf(exportView(viewType), "LINE", "Layer 3");
        // Only the flag changes between the exports. The frustum isn't rebuilt, so the lines
        // common to both match exactly in place.
        prj->mShowLightTrace = true;
        const QList<DxfEntity> traced = entitiesOf(exportView(viewType), "LINE", "Layer 3");

        auto ends = [](const DxfEntity &l) {
            return std::make_pair(QPointF(l.real(10), l.real(20)), QPointF(l.real(11), l.real(21)));
        };
        // Points within 1 mm count as the same.
        auto same = [](const QPointF &a, const QPointF &b) { return QLineF(a, b).length() < 1e-3; };
        QList<QPointF> starts;
        for (const DxfEntity &l : traced) {
            if (l.integer(62) == 8)
                starts << ends(l).first;
        }
        QCOMPARE(starts.size(), 4);
        // The four rays have to share one start, which is then taken as the apex.
        for (const QPointF &p : starts)
            QVERIFY(same(p, starts.first()));
        // the frustum's lines are those the trace left out; four meet at the apex
        int atApex = 0;
        // A line found in the first export but not in the second belongs to the frustum. Either of
        // its ends may lie at the apex, so both are tried.
        for (const DxfEntity &l : framed) {
            const auto e = ends(l);
            const bool alsoTraced = std::any_of(traced.cbegin(), traced.cend(), [&](const DxfEntity &t) {
                return same(ends(t).first, e.first) && same(ends(t).second, e.second);
            });
            if (!alsoTraced && (same(e.first, starts.first()) || same(e.second, starts.first())))
                ++atApex;
        }
        QVERIFY2(atApex == 4, qPrintable(QStringLiteral("%1 frustum lines leave the rays' start (%2, %3)")
                                             .arg(atApex)
                                             .arg(starts.first().x())
                                             .arg(starts.first().y())));
    }

    // Two projectors show that each pass covers all of them before the next begins. Drawn one
    // projector at a time, the result would be OTODOTODR.
    void passOrder()
    {
        DxfScene scene;
        scene.room->floorGridsVisible = false;
        scene.addProjector(QStringLiteral("A"), QVector3D(-2, 1.6f, 3), false, true);
        scene.addProjector(QStringLiteral("B"), QVector3D(2, 1.6f, 3), true, true);
        scene.addBlock(BlockBox, QVector3D(0, 0, 0));
        const QList<DxfEntity> lines = entitiesOf(exportView(ViewFront), "LINE", "");
        // blocks, outlines of A and B, rays of A and B, borders, dimensions, room
        QByteArray order;
        for (const DxfEntity &l : lines) {
            // R is the room, T a ray, D a dimension line and O anything else. Block, body and
            // image border lines share O, so borders show up only because rays come between.
            const char c = l.layer() == "Layer 2" ? 'R' : l.integer(62) == 8 ? 'T' : l.integer(62) == 136 ? 'D' : 'O';
            // Runs of the same letter are kept as one, so the number of lines in a pass doesn't
            // matter.
            if (order.isEmpty() || order.back() != c)
                order += c;
        }
        QCOMPARE(order, QByteArray("OTODR"));
    }
};

// The class is defined in a source file, so its moc output has to be included after it.
TRELVO_TEST(TestDrawingViews, "DrawingViews")
#include "tst_DrawingViews.moc"
