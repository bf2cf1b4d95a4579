/*
 * Checks BlockModel without OpenGL buffers: default values, size and height text per shape, vertex
 * lists, matrices, updates passed on to children, and copying. Most tests build a block without a
 * scene object, set its public fields, call the rebuild or update method that derives data from
 * them, and compare the result. That call matters, since the tests set fields directly and nothing
 * derived is read before it. The length unit is the one global the tests change, and it is put
 * back around each of them.
 */
#include "testregistry.h"

#include "BlockModel.h"
#include "GlobalSettings.h"
#include "SceneObject.h"
#include "core/MakeGeo3D.h"

#include <QtTest>

namespace {
// Compares by the distance between the two points, so small rounding from matrix products does not
// fail a test.
bool blockFuzzyEqual(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}

QVector3D blockPos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

// Records the matrix updates a child model receives from its block.
class ChildModel : public SceneObjectModel
{
public:
    using SceneObjectModel::SceneObjectModel;
    void updateModelMatrix() override
    {
        ++updates;
        // Starts afresh each time, or repeated updates would add up their translations. The
        // parent's position ends up in the matrix, which lets a test see whether the block had
        // already moved.
        modelMatrix.setToIdentity();
        modelMatrix.translate(getParentPosition());
    }
    int updates = 0;
};
} // namespace

class TestBlockModel : public QObject
{
    Q_OBJECT
private slots:
    // heightText changes the global unit, and a failing comparison leaves the test function early.
    // Resetting both before and after keeps that from reaching other tests.
    void init() { lengthUnit = UnitMetre; }
    void cleanup() { lengthUnit = UnitMetre; }

    void newBlockIsGreyBox()
    {
        SceneObject obj(QStringLiteral("Block (1)"), ObjBlock);
        BlockModel b(&obj);
        QCOMPARE(b.color, QColor(166, 166, 166));
        QCOMPARE(b.blockType, int(BlockBox));
        QCOMPARE(b.boxWidth, 0.5f);
        QCOMPARE(b.boxHeight, 1.77f);
        QCOMPARE(b.boxDepth, 0.3f);
        QCOMPARE(b.position, QVector3D(0, 0, 0));
        QCOMPARE(b.getModelFile(), QStringLiteral("Models/block.obj"));
        QVERIFY(b.isActive());
        // The model has to follow its scene object's active flag after construction, not just copy
        // it at the start.
        obj.setActive(false);
        QVERIFY(!b.isActive());
    }

    void currentSizeFollowsShape_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector3D>("size");
        QTest::addColumn<QString>("file");
        QTest::newRow("box") << int(BlockBox) << QVector3D(0.5f, 1.77f, 0.3f) << "Models/block.obj";
        QTest::newRow("human") << int(BlockHuman) << QVector3D(0.5f, 1.8f, 0.3f) << "Models/Human.obj";
        QTest::newRow("cylinder") << int(BlockCylinder) << QVector3D(0.5f, 2.2f, 0.5f) << "Models/cylinder.obj";
        // A type with no shape of its own falls back to the box size but has no model file.
        QTest::newRow("unknown") << 7 << QVector3D(0.5f, 1.77f, 0.3f) << "";
    }
    void currentSizeFollowsShape()
    {
        QFETCH(int, type);
        QFETCH(QVector3D, size);
        QFETCH(QString, file);
        BlockModel b(nullptr);
        b.humanHeight = 1.8f;
        b.cylinderHeight = 2.2f;
        b.blockType = type;
        // Besides returning the type, updateCurSize refreshes curWidth, curHeight and curDepth, so
        // it comes before they are read.
        QCOMPARE(b.updateCurSize(), type);
        QCOMPARE(QVector3D(b.curWidth, b.curHeight, b.curDepth), size);
        QCOMPARE(b.getModelFile(), file);
    }

    void heightText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        // The decimals depend on the unit: 1.77 m is shown as 1.77, 177.0 or 1770. The box rows
        // rely on the default height, as heightText sets just the human and cylinder heights.
        QTest::newRow("box m") << int(BlockBox) << int(UnitMetre) << "1.77";
        QTest::newRow("box cm") << int(BlockBox) << int(UnitCentimetre) << "177.0";
        QTest::newRow("box mm") << int(BlockBox) << int(UnitMillimetre) << "1770";
        QTest::newRow("human cm") << int(BlockHuman) << int(UnitCentimetre) << "180.0";
        QTest::newRow("cylinder ft") << int(BlockCylinder) << int(UnitFoot) << "3.28";
    }
    void heightText()
    {
        QFETCH(int, type);
        QFETCH(int, unit);
        QFETCH(QString, text);
        BlockModel b(nullptr);
        b.blockType = type;
        b.humanHeight = 1.8f;
        b.cylinderHeight = 1.0f;
        lengthUnit = unit;
        QCOMPARE(b.getHeightText(), text);
    }

    void facesAndOutlineSpanTheBox()
    {
        BlockModel b(nullptr);
        b.boxWidth = 2.0f;
        b.boxHeight = 3.0f;
        b.boxDepth = 4.0f;
        b.rebuildMesh();
        // Six faces of two triangles with three vertices each make 36. The box starts at the
        // origin and its depth runs towards negative z, so a depth of 4 gives minZ -4 and maxZ 0.
        QCOMPARE(b.faceVertices.size(), 36);
        QCOMPARE(QVector3D(b.bounds.minX, b.bounds.minY, b.bounds.minZ), QVector3D(0, 0, -4));
        QCOMPARE(QVector3D(b.bounds.maxX, b.bounds.maxY, b.bounds.maxZ), QVector3D(2, 3, 0));
        // Colour of the top face is the block colour itself.
        QCOMPARE(b.faceVertices.first().color[0], float(QColor(166, 166, 166).redF()));

        QCOMPARE(b.outlineVertices.size(), 24);
        // Twelve edges with two ends each, one edge per pair: the four around z = -4 first, then
        // the rest. The order is part of the check.
        const QVector3D expected[24] = {
            {0, 3, -4}, {2, 3, -4}, {2, 3, -4}, {2, 0, -4}, {2, 0, -4}, {0, 0, -4}, {0, 0, -4}, {0, 3, -4},
            {0, 3, -4}, {0, 3, 0},  {0, 3, 0},  {2, 3, 0},  {2, 3, 0},  {2, 3, -4}, {2, 3, 0},  {2, 0, 0},
            {2, 0, 0},  {0, 0, 0},  {0, 0, 0},  {0, 3, 0},  {0, 0, -4}, {0, 0, 0},  {2, 0, -4}, {2, 0, 0},
        };
        for (int i = 0; i < 24; ++i) {
            const GLVertex &v = b.outlineVertices.at(i);
            QCOMPARE(blockPos(v), expected[i]);
            QCOMPARE(v.color[0], 0.27f);
            QCOMPARE(v.color[1], 0.93f);
            QCOMPARE(v.color[2], 0.3f);
            QCOMPARE(v.texcoord[0], -1.0f);
        }
        b.updateOutlinePoints();
        QCOMPARE(b.outlinePoints.size(), 24);
        // Entry 7 is the end of the fourth edge, the same corner as expected[7].
        QCOMPARE(b.outlinePoints.at(7), QVector3D(0, 3, -4));

        // Rebuilding replaces, never appends.
        b.rebuildMesh();
        QCOMPARE(b.faceVertices.size(), 36);
        QCOMPARE(b.outlineVertices.size(), 24);
        b.setColor(QColor(255, 0, 0)); // no GL buffers yet: only the faces change
        QCOMPARE(b.faceVertices.first().color[0], 1.0f);
    }

    void meshMatrixScalesSharedMeshToShape_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector3D>("extent"); // size of the drawn body
        QTest::newRow("box") << int(BlockBox) << QVector3D(0.5f, 1.77f, 0.3f);
        // The cylinder's current size is 0.5 across, yet the drawn body is 1.0 wide: the radius
        // counts on both sides of the axis.
        QTest::newRow("cylinder") << int(BlockCylinder) << QVector3D(1.0f, 1.77f, 1.0f);
    }
    void meshMatrixScalesSharedMeshToShape()
    {
        QFETCH(int, type);
        QFETCH(QVector3D, extent);
        BlockModel b(nullptr);
        b.blockType = type;
        b.position = QVector3D(1, 0, -2);
        // The mesh comes first, because the size scale in meshMatrix depends on the mesh's bounds.
        b.loadMesh();
        QVERIFY(b.meshLoaded);
        QCOMPARE(b.faceQuads.size(), 6);
        b.updateModelMatrix();

        const BoundingBox &mb = b.mesh->mBounds;
        // Two opposite corners are enough to find the drawn size, since this block is not rotated
        // and low stays low.
        const QVector3D lo = b.meshMatrix.map(QVector3D(mb.minX, mb.minY, mb.minZ));
        const QVector3D hi = b.meshMatrix.map(QVector3D(mb.maxX, mb.maxY, mb.maxZ));
        // Base centred on the position, standing on it, sized to the shape.
        QVERIFY(blockFuzzyEqual(hi - lo, extent));
        // Multiplying by (1, 0, 1) drops the height from the centre, leaving x and z to compare
        // with the position.
        QVERIFY(blockFuzzyEqual((lo + hi) / 2 * QVector3D(1, 0, 1), QVector3D(1, 0, -2)));
        QVERIFY(qAbs(lo.y()) < 1e-4f);
        // The values are given row by row, so the fourth of each row is the translation (1, 0,
        // -2). The size scale must not show up here.
        QVERIFY(b.modelMatrix == QMatrix4x4(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, -2, 0, 0, 0, 1));
    }

    void humanIsScaledUniformlyByItsHeight()
    {
        BlockModel b(nullptr);
        b.blockType = BlockHuman;
        b.loadMesh();
        QVERIFY(b.meshLoaded);
        b.updateModelMatrix();
        const BoundingBox &mb = b.mesh->mBounds;
        const QVector3D lo = b.meshMatrix.map(QVector3D(mb.minX, mb.minY, mb.minZ));
        const QVector3D hi = b.meshMatrix.map(QVector3D(mb.maxX, mb.maxY, mb.maxZ));
        // The figure's largest extent is its height.
        QCOMPARE(hi.y() - lo.y(), 1.77f);
    }

    void rotationTurnsMeshButNotModelMatrix()
    {
        BlockModel b(nullptr);
        b.loadMesh();
        b.rotation = QVector3D(0, 90, 0);
        b.position = QVector3D(0, 1, 0);
        b.updateModelMatrix();
        // A quarter turn about y takes +x to -z. The model matrix merely adds the position, so (1,
        // 0, 0) lands on (1, 1, 0) with no turn.
        QVERIFY(blockFuzzyEqual(b.rotationMatrix.map(QVector3D(1, 0, 0)), QVector3D(0, 0, -1)));
        QVERIFY(blockFuzzyEqual(b.modelMatrix.map(QVector3D(1, 0, 0)), QVector3D(1, 1, 0)));
    }

    void boxesShareOneMesh()
    {
        BlockModel a(nullptr), b(nullptr);
        a.loadMesh();
        b.loadMesh();
        // Two null meshes would also compare equal, so the first is checked on its own.
        QVERIFY(a.mesh);
        QCOMPARE(a.mesh, b.mesh);
    }

    void blockWithoutMeshKeepsWorking()
    {
        SceneObject obj(QStringLiteral("Block"), ObjBlock);
        BlockModel b(&obj);
        b.blockType = 9;
        b.loadMesh();
        QVERIFY(!b.meshLoaded);
        QVERIFY(!b.mesh);
        QVERIFY(b.faceQuads.isEmpty());
        b.position = QVector3D(1, 2, 3);
        b.rotation = QVector3D(0, 90, 0);
        // The rotation takes (1, 0, 0) to (0, 0, -1), and adding the position (1, 2, 3) gives (1,
        // 2, 2).
        b.updateModelMatrix();
        // Translation and rotation only: no size scale.
        QVERIFY(blockFuzzyEqual(b.meshMatrix.map(QVector3D(1, 0, 0)), QVector3D(1, 2, 2)));
        // The face vertices come from the box sizes and not from the mesh, so an unknown type
        // still gets them.
        b.rebuildMesh();
        QCOMPARE(b.faceVertices.size(), 36);
    }

    void childrenFollowTheBlock()
    {
        SceneObject blockObj(QStringLiteral("Block"), ObjBlock);
        SceneObject labelObj(QStringLiteral("Label"), ObjLabel);
        SceneObject grandChild(QStringLiteral("Deep"), ObjLabel);
        SceneObject bare(QStringLiteral("No model"), ObjLabel);
        blockObj.addChild(&labelObj);
        // This child has no model, so the block's walk over its children has to pass over it.
        blockObj.addChild(&bare);
        labelObj.addChild(&grandChild);
        BlockModel b(&blockObj);
        ChildModel child(&labelObj), deep(&grandChild);
        // The models know their objects from construction, but the objects must be given their
        // models by hand before the block can reach them.
        blockObj.model = &b;
        labelObj.model = &child;
        grandChild.model = &deep;

        b.position = QVector3D(2, 0, 1);
        b.updateModelMatrix();
        QCOMPARE(child.updates, 1);
        // ChildModel passes nothing on, so the grandchild's update must come from the block.
        // Exactly one also rules out repeated visits.
        QCOMPARE(deep.updates, 1);
        QVERIFY(blockFuzzyEqual(child.modelMatrix.map(QVector3D()), QVector3D(2, 0, 1)));
        // The objects live on the stack, so their links are undone before they go out of scope.
        blockObj.clearChildren();
        labelObj.clearChildren();
    }

    void assignFromCopiesShapeAndTransform()
    {
        BlockModel src(nullptr);
        // Each field gets a value of its own, so a copy that mixes two of them up is noticed.
        src.position = QVector3D(1, 2, 3);
        src.rotation = QVector3D(4, 5, 6);
        src.boxWidth = 1.1f;
        src.boxHeight = 1.2f;
        src.boxDepth = 1.3f;
        src.humanHeight = 1.4f;
        src.cylinderRadius = 1.5f;
        src.cylinderHeight = 1.6f;
        src.color = QColor(1, 2, 3);
        src.blockType = BlockCylinder;
        // Bounds and matrices are derived first, so that they differ from a new block's. The copy
        // is never rebuilt, so assignFrom itself must carry them over.
        src.rebuildMesh();
        src.updateModelMatrix();

        BlockModel copy(nullptr);
        copy.assignFrom(&src);
        QCOMPARE(copy.position, src.position);
        QCOMPARE(copy.rotation, src.rotation);
        QCOMPARE(copy.boxWidth, 1.1f);
        QCOMPARE(copy.boxHeight, 1.2f);
        QCOMPARE(copy.boxDepth, 1.3f);
        QCOMPARE(copy.humanHeight, 1.4f);
        QCOMPARE(copy.cylinderRadius, 1.5f);
        QCOMPARE(copy.cylinderHeight, 1.6f);
        QCOMPARE(copy.color, QColor(1, 2, 3));
        QCOMPARE(copy.blockType, int(BlockCylinder));
        QCOMPARE(copy.bounds.maxX, src.bounds.maxX);
        QCOMPARE(copy.bounds.minZ, src.bounds.minZ);
        QVERIFY(copy.meshMatrix == src.meshMatrix);
        QVERIFY(copy.rotationMatrix == src.rotationMatrix);
        QVERIFY(copy.modelMatrix == src.modelMatrix);
    }

    void viewQuads()
    {
        BlockModel b(nullptr);
        const QPointF pts[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
        // The same square is added once as raw points and once as a finished Quadrangle; both must
        // end up in viewQuads.
        b.addViewQuad(pts);
        b.appendViewQuad(Quadrangle(pts));
        QCOMPARE(b.viewQuads.size(), 2);
        QVERIFY(b.viewQuads.first().isPointInside(QPointF(1, 1)));
        // Buffers are not there yet: binding and uploading do nothing.
        b.bindFacesVAO();
        b.releaseOutlineVAO();
        b.uploadVertices();
    }
};
TRELVO_TEST(TestBlockModel, "BlockModel")
#include "tst_BlockModel.moc"
