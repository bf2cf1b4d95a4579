/*
 * Checks a ceiling light's geometry: the small marker cube, the lamp matrix and model matrix, the
 * lamp model loaded on rebuild, the pick faces, and duplication from one light to another. The
 * tests call the build steps on light objects directly and read the public fields back, so no
 * window or GL context is set up here. A new light holds only its defaults. createCubeMesh and
 * updateModelMatrix can run alone, while rebuildMesh also brings in the lamp file. Several cases
 * pass a null scene object because mesh and matrix work must not depend on one.
 */
#include "testregistry.h"

#include "LightingSourceModel.h"
#include "SceneObject.h"
#include "core/MakeGeo3D.h"

#include <QtTest>

namespace {
// Uses an absolute distance, so a component that should be zero but carries rounding from a
// rotation still passes. A relative comparison would reject it.
bool lightFuzzyEqual(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}
} // namespace

class TestLightingSourceModel : public QObject
{
    Q_OBJECT
private slots:
    void newLightHangsUnderCeiling()
    {
        SceneObject obj(QStringLiteral("Lighting (1)"), ObjLighting);
        // The scene object is declared first, so it outlives the light that points to it.
        LightingSourceModel light(&obj);
        QCOMPARE(light.position, QVector3D(0, 4.4f, 0));
        QCOMPARE(light.rotation, QVector3D(0, 0, 0));
        QCOMPARE(light.intensity, 1.0f);
        QVERIFY(light.visible);
        QVERIFY(light.isActive());
        QCOMPARE(light.vertexCapacity, 50);
        // Construction loads no file and builds no pick faces; both wait for rebuildMesh.
        QVERIFY(!light.lampModelLoaded);
        QVERIFY(light.mFace3DQuads.isEmpty());
    }

    // The rows take one vertex from each side of the cube. The cube is 0.16 on an edge, centred on
    // x and z, and stands on y = 0. Opposite sides share a colour: white for top and bottom, 0.85
    // for the x sides, 0.75 for the z sides.
    void markerCube_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("color");
        QTest::addColumn<QVector3D>("normal");
        QTest::newRow("0 top") << 0 << QVector3D(-0.08f, 0.16f, -0.08f) << QVector3D(1, 1, 1) << QVector3D(0, 1, 0);
        QTest::newRow("4 +x") << 4 << QVector3D(0.08f, 0.16f, 0.08f) << QVector3D(0.1f, 0.85f, 0.85f) << QVector3D(1, 0, 0);
        QTest::newRow("10 -z") << 10 << QVector3D(-0.08f, 0, -0.08f) << QVector3D(0.1f, 0.75f, 0.75f) << QVector3D(0, 0, -1);
        QTest::newRow("15 -x") << 15 << QVector3D(-0.08f, 0, 0.08f) << QVector3D(0.1f, 0.85f, 0.85f) << QVector3D(-1, 0, 0);
        QTest::newRow("18 +z") << 18 << QVector3D(0.08f, 0.16f, 0.08f) << QVector3D(0.1f, 0.75f, 0.75f) << QVector3D(0, 0, 1);
        QTest::newRow("24 bottom") << 24 << QVector3D(-0.08f, 0, -0.08f) << QVector3D(1, 1, 1) << QVector3D(0, -1, 0);
    }
    void markerCube()
    {
        QFETCH(int, index);
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, color);
        QFETCH(QVector3D, normal);
        LightingSourceModel light(nullptr);
        light.createCubeMesh();
        light.createCubeMesh(); // rebuilding replaces
        // Appending instead of replacing would give 50 vertices here.
        QCOMPARE(light.vertices.size(), 25);
        const GLVertex &v = light.vertices.at(index);
        QCOMPARE(QVector3D(v.position[0], v.position[1], v.position[2]), position);
        QCOMPARE(QVector3D(v.color[0], v.color[1], v.color[2]), color);
        QCOMPARE(QVector3D(v.normal[0], v.normal[1], v.normal[2]), normal);
        // -1 lies outside the usual 0 to 1 texture range on both axes.
        QCOMPARE(v.texcoord[0], -1.0f);
        QCOMPARE(v.texcoord[1], -1.0f);
        QCOMPARE(QVector3D(light.bounds.minX, light.bounds.minY, light.bounds.minZ), QVector3D(-0.08f, 0, -0.08f));
        QCOMPARE(QVector3D(light.bounds.maxX, light.bounds.maxY, light.bounds.maxZ), QVector3D(0.08f, 0.16f, 0.08f));
    }

    void rotationTurnsLampButNotModelMatrix()
    {
        LightingSourceModel light(nullptr);
        // A quarter turn about y takes (1, 0, 0) to (0, 0, -1). Adding the position gives (1, 3,
        // -3) for the lamp, while the unrotated model matrix gives (2, 3, -2).
        light.position = QVector3D(1, 3, -2);
        light.rotation = QVector3D(0, 90, 0);
        light.updateModelMatrix();
        // Before the lamp file loads: translate · rotate only.
        QVERIFY(lightFuzzyEqual(light.lampMatrix.map(QVector3D(1, 0, 0)), QVector3D(1, 3, -3)));
        QVERIFY(lightFuzzyEqual(light.modelMatrix.map(QVector3D(1, 0, 0)), QVector3D(2, 3, -2)));
    }

    void rebuildLoadsLampAndKeepsCubeBounds()
    {
        LightingSourceModel light(nullptr);
        light.position = QVector3D(0, 4, 0);
        light.rebuildMesh();
        QVERIFY(light.lampModelLoaded);
        QVERIFY(light.lampModel);
        QCOMPARE(light.vertices.size(), 25);
        // bounds ends with the cube, the pick faces keep the lamp's raw extents.
        QCOMPARE(light.bounds.maxY, 0.16f);
        const BoundingBox &raw = light.lampModel->mBounds;
        QCOMPARE(light.mFace3DQuads.size(), 6);
        // The two corners checked here and below cover all six extents between them, so one wrong
        // side of the box shows up.
        QCOMPARE(light.mFace3DQuads.first().corner(0), QVector3D(raw.minX, raw.maxY, raw.minZ));
        QCOMPARE(light.mFace3DQuads.last().corner(3), QVector3D(raw.maxX, raw.minY, raw.maxZ));

        // The lamp body is 0.15 m at its largest and stands on the position.
        const QVector3D lo = light.lampMatrix.map(QVector3D(raw.minX, raw.minY, raw.minZ));
        // With no rotation set, mapping the two extreme corners is enough to measure the placed
        // lamp along the axes.
        const QVector3D hi = light.lampMatrix.map(QVector3D(raw.maxX, raw.maxY, raw.maxZ));
        const QVector3D size = hi - lo;
        QCOMPARE(qMax(size.x(), qMax(size.y(), size.z())), 0.15f);
        QVERIFY(qAbs(lo.y() - 4.0f) < 1e-4f);

        // A second rebuild does not load again.
        MakeGeo3D *lamp = light.lampModel;
        // The same pointer afterwards shows that the loaded lamp was kept and not swapped for a
        // new one.
        light.rebuildMesh();
        QCOMPARE(light.lampModel, lamp);
    }

    void assignFromDuplicatesLight()
    {
        SceneObject srcObj(QStringLiteral("Lighting (1)"), ObjLighting);
        SceneObject copyObj(QStringLiteral("Lighting (2)"), ObjLighting);
        LightingSourceModel src(&srcObj), copy(&copyObj);
        src.position = QVector3D(1, 2, 3);
        src.rotation = QVector3D(10, 20, 30);
        src.intensity = 0.4f;
        src.visible = false;
        // The active state belongs to the scene object, not the light, so assignFrom has to write
        // through to copyObj.
        srcObj.setActive(false);
        src.createCubeMesh();
        src.updateModelMatrix();

        copy.assignFrom(&src);
        QCOMPARE(copy.position, src.position);
        QCOMPARE(copy.rotation, src.rotation);
        QCOMPARE(copy.intensity, 0.4f);
        QVERIFY(!copy.visible);
        QVERIFY(!copyObj.active);
        QCOMPARE(copy.bounds.maxY, 0.16f);
        // An exact match is wanted here, with no rounding allowed between the two matrices.
        QVERIFY(copy.lampMatrix == src.lampMatrix);
        // The copy gets its own lamp model on its first rebuild.
        QVERIFY(!copy.lampModel);
        copy.rebuildMesh();
        QVERIFY(copy.lampModel);
        QVERIFY(copy.lampModel != src.lampModel);
    }

    // Binding, releasing and uploading before any GL setup must return quietly. The last three
    // calls have no result to compare; getting past them is the check.
    void viewQuadsAndBuffersBeforeGL()
    {
        LightingSourceModel light(nullptr);
        const QPointF pts[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        light.addViewQuad(Quadrangle(pts));
        QCOMPARE(light.viewQuads.size(), 1);
        light.bindVAO();
        light.releaseVAO();
        light.uploadVertices();
    }
};
TRELVO_TEST(TestLightingSourceModel, "LightingSourceModel")
#include "tst_LightingSourceModel.moc"
