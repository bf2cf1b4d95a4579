/*
 * Checks a measurement between two end points: its length and unit text, the matrices that place a
 * marker on each end and an arrow between them, the quad for one text glyph, and the screen quads
 * kept per end. Tests set the end positions directly, call loadMeshes and then updateTransform
 * where matrices are needed, and read the results from the model's fields. The display unit is the
 * global lengthUnit, so it is reset around every test.
 */
#include "testregistry.h"

#include "GlobalSettings.h"
#include "MeasureObjectModel.h"
#include "core/MakeGeo3D.h"

#include <QOpenGLShaderProgram>
#include <QtTest>

namespace {
// The tolerance is an absolute distance, fit for coordinates of a few units. A NaN makes the
// comparison false, so it never passes as equal.
bool fuzzyEqual(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}

// Catches both NaN and infinity, which dividing by a zero length would leave in a matrix.
bool isFinite(const QMatrix4x4 &m)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m.constData()[i]))
            return false;
    return true;
}
} // namespace

class TestMeasureObjectModel : public QObject
{
    Q_OBJECT
private slots:
    void init() { lengthUnit = UnitMetre; }
    // Runs after a failed test too, so a unit set by distanceText cannot leak into the next one.
    void cleanup() { lengthUnit = UnitMetre; }

    void newMeasurementHasCoincidentEndsAndZeroLength()
    {
        MeasureModel m;
        QVERIFY(m.name.isEmpty());
        QVERIFY(m.visible);
        QCOMPARE(m.vertexCapacity, 80);
        for (MeasureObjectModel *end : m.endPoints) {
            QVERIFY(end);
            QVERIFY(!end->owner);
            QVERIFY(end->isActive());
            QCOMPARE(end->position, QVector3D(0, 0, 0));
        }
        QCOMPARE(m.getDistance(), 0.0f);

        m.loadMeshes();
        m.updateTransform();
        // No direction: the arrow collapses onto its start without NaNs.
        QVERIFY(isFinite(m.lineMatrix));
        QVERIFY(isFinite(m.lineRotation));
        // The arrow runs along its -x axis, so with zero length the point one unit down that axis
        // must land on the start as well.
        QVERIFY(fuzzyEqual(m.lineMatrix.map(QVector3D(-1, 0, 0)), QVector3D(0, 0, 0)));
    }

    // All rows describe the same 5 m: 5 / 0.0254 is 196.85 inches and 5 / 0.3048 is 16.40 feet.
    // The number of decimals depends on the unit: two for metres, inches and feet, one for
    // centimetres, none for millimetres.
    void distanceText_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("m") << int(UnitMetre) << "5.00";
        QTest::newRow("cm") << int(UnitCentimetre) << "500.0";
        QTest::newRow("mm") << int(UnitMillimetre) << "5000";
        QTest::newRow("inch") << int(UnitInch) << "196.85";
        QTest::newRow("ft") << int(UnitFoot) << "16.40";
    }
    void distanceText()
    {
        QFETCH(int, unit);
        QFETCH(QString, text);
        MeasureModel m;
        m.endPoints[0]->position = QVector3D(0, 0, 0);
        // A 3-4-5 triangle, so the length is exactly 5 with no rounding to allow for.
        m.endPoints[1]->position = QVector3D(3, 0, 4);
        QCOMPARE(m.getDistance(), 5.0f);
        // Set after the distance check, which therefore runs in metres; the text must follow the
        // unit in force when it is asked for.
        lengthUnit = unit;
        QCOMPARE(m.getDistanceText(), text);
    }

    void transformsPlaceMarkersAndArrowBetweenEnds()
    {
        MeasureModel m;
        m.loadMeshes();
        QVERIFY(m.isMeshLoaded());
        QCOMPARE(m.faceQuads.size(), 6);
        // The meshes are shared through the object cache.
        MeasureModel other;
        other.loadMeshes();
        QCOMPARE(other.markerMesh, m.markerMesh);
        QCOMPARE(other.arrowMesh, m.arrowMesh);

        const QVector3D p0(1, 2, -3), p1(-2, 0.5f, 1);
        m.endPoints[0]->position = p0;
        m.endPoints[1]->position = p1;
        m.updateTransform();

        // Markers: the marker model fitted into a 0.1 m cube centred on each end.
        const BoundingBox &b = m.markerMesh->mBounds;
        // Opposite corners of the marker's bounds. Their midpoint, not the model's origin, has to
        // land on the end point.
        const QVector3D lo(b.minX, b.minY, b.minZ), hi(b.maxX, b.maxY, b.maxZ);
        const QVector3D ends[2] = {p0, p1};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(fuzzyEqual(m.markerMatrices[i].map((lo + hi) / 2), ends[i]));
            // Subtracting two mapped points cancels the translation and leaves the scaled size.
            // Only the longest side has to be 0.1.
            const QVector3D size = m.markerMatrices[i].map(hi) - m.markerMatrices[i].map(lo);
            QCOMPARE(qMax(size.x(), qMax(size.y(), size.z())), 0.1f);
            QVERIFY(m.markerRotations[i].isIdentity());
            QVERIFY(fuzzyEqual(m.endPoints[i]->modelMatrix.map(QVector3D(0, 0, 0)), ends[i]));
        }

        // Arrow: its origin on p0, its -x axis stretched onto p1.
        const float s = m.arrowMesh->mScale.x();
        QVERIFY(fuzzyEqual(m.lineMatrix.map(QVector3D(0, 0, 0)), p0));
        // lineMatrix already contains the mesh's own scale s, so the tip sits at -1/s in model
        // space; with s = 0.5 that would be x = -2.
        QVERIFY(fuzzyEqual(m.lineMatrix.map(QVector3D(-1.0f / s, 0, 0)), p1));
        const QVector3D dir = (p1 - p0).normalized();
        // lineRotation carries direction without length, so a unit vector goes in and the
        // normalised direction comes out.
        QVERIFY(fuzzyEqual(m.lineRotation.map(QVector3D(-1, 0, 0)), dir));
    }

    // With no mesh there are no bounds to fit, yet the marker matrix must stay finite and still
    // carry the model origin to the end point.
    void missingMeshesLeaveNothingToPick()
    {
        MeasureModel m;
        m.meshCache = nullptr; // as when the cache returned no model
        m.loadMeshes();
        QVERIFY(!m.isMeshLoaded());
        QVERIFY(m.faceQuads.isEmpty());
        m.endPoints[1]->position = QVector3D(0, 0, 2);
        m.updateTransform();
        QVERIFY(isFinite(m.markerMatrices[1]));
        QVERIFY(fuzzyEqual(m.markerMatrices[1].map(QVector3D(0, 0, 0)), QVector3D(0, 0, 2)));
    }

    // The text tilts by 74 degrees less the camera's tilt, and its yaw is the negated camera yaw.
    // Which camera angle counts as tilt depends on the yaw: at yaw 0 a pitch of 30 gives 44, while
    // at yaw 90 a pitch of 20 changes nothing and a roll of 10 gives 64.
    void glyphQuadFacesCamera_data()
    {
        QTest::addColumn<QVector3D>("camera"); // pitch, yaw, roll of the view
        QTest::addColumn<QVector3D>("text");   // expected Euler angles of the text
        QTest::newRow("level") << QVector3D(0, 0, 0) << QVector3D(74, 0, 0);
        QTest::newRow("pitched") << QVector3D(30, 0, 0) << QVector3D(44, 0, 0);
        QTest::newRow("yawed") << QVector3D(0, 90, 0) << QVector3D(74, -90, 0);
        QTest::newRow("yawed and pitched") << QVector3D(20, 90, 0) << QVector3D(74, -90, 0);
        QTest::newRow("yawed and rolled") << QVector3D(0, 90, 10) << QVector3D(64, -90, 0);
    }
    void glyphQuadFacesCamera()
    {
        QFETCH(QVector3D, camera);
        QFETCH(QVector3D, text);
        MeasureModel m;
        m.endPoints[0]->position = QVector3D(0, 1, 0);
        m.endPoints[1]->position = QVector3D(2, 1, 0);
        const float glyph = 0.03f;
        m.buildGlyphQuad(0.1, 0.2, 0.05, 0.04, glyph,
                         QQuaternion::fromEulerAngles(camera.x(), camera.y(), camera.z()));
        QCOMPARE(m.glyphVertices.size(), 4);

        QMatrix4x4 expected;
        // The anchor is the midpoint of the ends, (1, 1, 0), raised by one and a half glyph
        // heights: 1.5 * 0.03 = 0.045, so y is 1.045.
        expected.translate(QVector3D(1, 1 + 1.5f * glyph, 0));
        const QQuaternion r = QQuaternion::fromEulerAngles(text.x(), text.y(), text.z());
        expected.rotate(r);
        // The quad lies flat in x and z before rotation: x runs from 0.1 to 0.1 + 0.05 and z from
        // 0.2 to 0.2 + 0.04. Corners go in z first, then x, and the texture coordinates below
        // follow the same order.
        const QVector3D local[4] = {{0.1f, 0, 0.2f}, {0.1f, 0, 0.24f}, {0.15f, 0, 0.2f}, {0.15f, 0, 0.24f}};
        const float tex[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        // The flat quad faces +y, so its normal is that axis turned by the rotation alone, without
        // the translation.
        const QVector3D normal = r.rotatedVector(QVector3D(0, 1, 0));
        for (int i = 0; i < 4; ++i) {
            const GLVertex &v = m.glyphVertices.at(i);
            QVERIFY2(fuzzyEqual(QVector3D(v.position[0], v.position[1], v.position[2]), expected.map(local[i])),
                     qPrintable(QString::number(i)));
            QVERIFY(fuzzyEqual(QVector3D(v.normal[0], v.normal[1], v.normal[2]), normal));
            QCOMPARE(v.texcoord[0], tex[i][0]);
            QCOMPARE(v.texcoord[1], tex[i][1]);
            QCOMPARE(v.color[0], 43.0f / 255.0f);
            QCOMPARE(v.color[1], 245.0f / 255.0f);
            QCOMPARE(v.color[2], 1.0f);
        }
        // A second glyph replaces the first.
        m.buildGlyphQuad(0, 0, 1, 1, glyph, QQuaternion());
        QCOMPARE(m.glyphVertices.size(), 4);
    }

    // A second initGL with another program must change nothing, otherwise the first record would
    // be replaced while still in use.
    void initGLRunsOnce()
    {
        // Without a current context the buffer is not created, but the
        // record and the program of the first call must stay.
        QOpenGLShaderProgram first, second;
        MeasureModel m;
        m.bindVAO(); // before any set-up: nothing happens
        m.releaseVAO();
        m.initGL(&first, nullptr);
        QVERIFY(m.glInitialised);
        OpenGLObj *record = m.glObj;
        QVERIFY(record);
        m.initGL(&second, nullptr);
        QCOMPARE(m.program, &first);
        QCOMPARE(m.glObj, record);
    }

    void viewQuadsGoToTheirEnd()
    {
        MeasureModel m;
        // Corners in order around the unit square, so that its centre tests as inside.
        const QPointF pts[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m.addViewQuad(1, pts);
        // Only ends 0 and 1 exist, so 2 and -1 must be dropped without touching either list.
        m.addViewQuad(2, pts);
        m.addViewQuad(-1, pts);
        QCOMPARE(m.endViewQuads[0].size(), 0);
        QCOMPARE(m.endViewQuads[1].size(), 1);
        QVERIFY(m.endViewQuads[1].first().isPointInside(QPointF(0.5, 0.5)));
    }
};
TRELVO_TEST(TestMeasureObjectModel, "MeasureObjectModel")
#include "tst_MeasureObjectModel.moc"
