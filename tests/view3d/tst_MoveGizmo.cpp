/*
 * Checks the vertex arrays, arrow matrices, pick boxes and pick lists that a MoveGizmo computes,
 * with no GL context made here. The tests set mTarget and mMode directly, run prepare(),
 * rebuildHandles() or rebuildLines(), then read the resulting members. They rely on a fixed order
 * of parts in mHandleVertices and of point pairs in mLineVertices. The arrow path and the room
 * size outlive a single gizmo, so init() sets both.
 */
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "projectors/LabelModel.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"

#include <QtTest>

namespace {

QVector3D positionOf(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

// Shading scales a colour, so a vertex is highlighted when its colour points
// the highlight's way.
bool isHighlighted(const GLVertex &v)
{
    // Normalizing drops brightness: the highlight at half strength still gives a dot product of 1,
    // and 0.999 lets the direction stray by about 2.6 degrees. A black vertex normalizes to the
    // zero vector, gives 0 and counts as not highlighted.
    const QVector3D c = QVector3D(v.color[0], v.color[1], v.color[2]).normalized();
    const QVector3D h =
        QVector3D(gizmoHighlight.redF(), gizmoHighlight.greenF(), gizmoHighlight.blueF()).normalized();
    return QVector3D::dotProduct(c, h) > 0.999f;
}

} // namespace

class TestMoveGizmo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. With no arrow model the
    // gizmo builds its arrows itself; the room size fixes the line ends expected below: x at -4
    // and 4, y at 4.5, z at -5 and 5.
    void init()
    {
        MoveGizmo::setArrowModelPath(QStringLiteral("Models/no-such-arrow.obj"));
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
    }

    // The path is static state, so it is put back for gizmos made after this test.
    void cleanup() { MoveGizmo::setArrowModelPath(QStringLiteral("Models/arrow.obj")); }

    void handleCountWithAndWithoutArrowModel()
    {
        MoveGizmo plain;
        plain.prepare();
        QVERIFY(!plain.mArrowLoaded);
        // Three arrows of 72 vertices and three squares of 36: 216 + 108 = 324.
        QCOMPARE(plain.mHandleVertices.size(), 324);
        QVERIFY(plain.mArrowMatrices.isEmpty());

        MoveGizmo::setArrowModelPath(QStringLiteral("Models/arrow.obj"));
        MoveGizmo withArrows;
        withArrows.prepare();
        QVERIFY(withArrows.mArrowLoaded);
        QCOMPARE(withArrows.mHandleVertices.size(), 162);
        QCOMPARE(withArrows.mArrowMatrices.size(), 3);
        // the file points along -x: each matrix turns it onto +x, +y, +z
        const QVector3D tip(-1.0f, 0.0f, 0.0f);
        const QVector3D expected[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int k = 0; k < 3; ++k) {
            const QVector3D d = withArrows.mArrowMatrices.at(k).mapVector(tip).normalized();
            QVERIFY2(QVector3D::dotProduct(d, expected[k]) > 0.999f, qPrintable(QString::number(k)));
        }
        // a second load only recomputes the matrices
        withArrows.loadArrowModel();
        QCOMPARE(withArrows.mArrowMatrices.size(), 3);
    }

    void handleGeometry()
    {
        MoveGizmo g;
        g.prepare();
        QCOMPARE(g.mPickBoxX.minX, -0.58f);
        QCOMPARE(g.mPickBoxX.maxX, 0.58f);
        QCOMPARE(g.mPickBoxX.maxY, 0.04f);
        QCOMPARE(g.mPickBoxZ.minZ, -0.58f);
        QCOMPARE(g.mPlaneCornersXZ.size(), 4);
        QCOMPARE(g.mPlaneCornersXZ.at(0), QVector3D(0.1f, 0.0f, 0.25f));
        QCOMPARE(g.mPlaneCornersYZ.at(2), QVector3D(0.0f, 0.25f, 0.1f));
        // the x tip's apex and the tail's apex lie on the x axis at +-0.58
        float maxX = -1.0f, minX = 1.0f;
        for (int i = 0; i < 72; ++i) {
            maxX = std::max(maxX, g.mHandleVertices.at(i).position[0]);
            minX = std::min(minX, g.mHandleVertices.at(i).position[0]);
        }
        QVERIFY(qAbs(maxX - 0.58f) < 1e-5f);
        QVERIFY(qAbs(minX + 0.58f) < 1e-5f);
        // a rebuild replaces, never appends
        g.rebuildHandles();
        QCOMPARE(g.mHandleVertices.size(), 324);
        QCOMPARE(g.mPlaneCornersXY.size(), 4);
    }

    void highlightByMode_data()
    {
        // which parts are highlighted: x, y, z arrows, XZ, XY, YZ squares
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("parts");
        QTest::newRow("none") << 0 << "000000";
        QTest::newRow("XY") << 1 << "110010";
        QTest::newRow("YZ") << 2 << "011001";
        QTest::newRow("XZ") << 3 << "101100";
        QTest::newRow("X") << 4 << "100000";
        QTest::newRow("Y") << 5 << "010000";
        QTest::newRow("Z") << 6 << "001000";
    }

    void highlightByMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, parts);
        MoveGizmo g;
        // The mode is set before prepare(), because the highlight sits in the vertex colours of
        // the handles built there.
        g.mMode = mode;
        g.prepare();
        // Part p runs from bounds[p] up to, but not including, bounds[p + 1]: the y arrow is 72 to
        // 143, the XZ square 216 to 251.
        const int bounds[7] = {0, 72, 144, 216, 252, 288, 324};
        QString got;
        for (int p = 0; p < 6; ++p) {
            int lit = 0;
            for (int i = bounds[p]; i < bounds[p + 1]; ++i)
                lit += isHighlighted(g.mHandleVertices.at(i)) ? 1 : 0;
            // A part must be lit as a whole or not at all: 35 lit vertices of 36 fail here.
            QVERIFY(lit == 0 || lit == bounds[p + 1] - bounds[p]);
            got += lit ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(got, parts);
    }

    void referenceLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0 << 0;
        // Two vertices make a line. A plane mode has two lines for each of its two axes plus one
        // from the current position to the start: 2 * 4 + 2 = 10. An axis mode has 4 + 2 = 6.
        QTest::newRow("XY") << 1 << 10;
        QTest::newRow("XZ") << 3 << 10;
        QTest::newRow("Y") << 5 << 6;
        QTest::newRow("outside") << 7 << 0;
        QTest::newRow("negative") << -1 << 0;
    }

    void referenceLines()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        BlockModel block(nullptr);
        block.position = QVector3D(1.0f, 0.5f, -2.0f);
        block.dragStartPosition = block.position;
        MoveGizmo g;
        g.mTarget = &block;
        g.mMode = mode;
        g.rebuildLines();
        QCOMPARE(g.mLineVertices.size(), count);
        for (const GLVertex &v : g.mLineVertices) {
            QCOMPARE(QVector3D(v.color[0], v.color[1], v.color[2]), QVector3D(1, 1, 1));
            QCOMPARE(v.texcoord[0], -1.0f);
        }
    }

    void xzLinesRunThroughStartPoint()
    {
        BlockModel block(nullptr);
        block.dragStartPosition = QVector3D(1.0f, 0.5f, -2.0f);
        block.position = QVector3D(2.0f, 0.5f, -2.0f); // moved by a drag
        MoveGizmo g;
        g.mTarget = &block;
        g.mMode = GizmoPlaneXZ;
        g.rebuildLines();
        const QVector3D s = block.dragStartPosition;
        // The pairs run along z through the start, then along x, then from the dragged position
        // back to the start. The axes cross at x = 1, not at the block's new x = 2.
        const QVector3D expected[10] = {{1, 0.5f, -5}, s, s, {1, 0.5f, 5}, {-4, 0.5f, -2}, s, s, {4, 0.5f, -2},
                                        block.position, s};
        QCOMPARE(g.mLineVertices.size(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(positionOf(g.mLineVertices.at(i)), expected[i]);

        // without a target the lines stay
        g.mTarget = nullptr;
        g.mMode = GizmoNone;
        g.rebuildLines();
        QCOMPARE(g.mLineVertices.size(), 10);
    }

    void followingLabelAddsParentPosition()
    {
        SceneObject parentNode(QStringLiteral("Block"), ObjBlock);
        BlockModel parentModel(&parentNode);
        parentNode.model = &parentModel;
        parentModel.position = QVector3D(2.0f, 0.0f, 1.0f);
        SceneObject labelNode(QStringLiteral("Label"), ObjLabel);
        labelNode.parent = &parentNode;
        LabelModel label(&labelNode);
        label.followsParent = true;
        label.position = QVector3D(0.0f, 2.0f, 0.0f);
        label.dragStartPosition = label.position;

        MoveGizmo g;
        g.mTarget = &label;
        g.mMode = GizmoAxisY;
        g.rebuildLines();
        QCOMPARE(g.mLineVertices.size(), 6);
        // The start is parent plus label: (2, 0, 1) + (0, 2, 0) = (2, 2, 1). Index 0 is the line's
        // end at the room height 4.5, index 1 the start, index 4 the current position.
        QCOMPARE(positionOf(g.mLineVertices.at(0)), QVector3D(2.0f, 4.5f, 1.0f));
        QCOMPARE(positionOf(g.mLineVertices.at(1)), QVector3D(2.0f, 2.0f, 1.0f));
        QCOMPARE(positionOf(g.mLineVertices.at(4)), QVector3D(2.0f, 2.0f, 1.0f));
        // parentModel is destroyed before parentNode, so the pointer is cleared while both still
        // exist and the node is not left with a dangling one.
        parentNode.model = nullptr;
    }

    void pickListsTestEveryQuad()
    {
        MoveGizmo g;
        const QPointF a[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        const QPointF b[4] = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
        QVERIFY(!g.isXPicked(QPointF(5, 5)));
        // one winding of each: the quadrangle test accepts only one of them
        g.addXPickQuad(Quadrangle(a));
        // Reversing the corners flips the winding, so one of the two quads passes whichever
        // winding the test accepts.
        const QPointF ar[4] = {a[3], a[2], a[1], a[0]};
        g.addXPickQuad(Quadrangle(ar));
        g.addYPickQuad(Quadrangle(b));
        const QPointF br[4] = {b[3], b[2], b[1], b[0]};
        g.addYPickQuad(Quadrangle(br));
        QVERIFY(g.isXPicked(QPointF(5, 5)));
        QVERIFY(!g.isXPicked(QPointF(25, 5)));
        QVERIFY(g.isYPicked(QPointF(25, 5)));
        QVERIFY(!g.isZPicked(QPointF(25, 5)));
    }
};

TRELVO_TEST(TestMoveGizmo, "MoveGizmo")
#include "tst_MoveGizmo.moc"
