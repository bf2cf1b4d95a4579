/*
 * Checks how a camera turns its position, rotation and loaded body mesh into matrices, face quads
 * and bounds. The tests write the public fields directly, then call the update method that derives
 * the rest, since setting a field recalculates nothing by itself. Tests that don't depend on a
 * scene object pass null to the constructor; the start-value and duplicate tests use real ones,
 * because name, type and active state live there.
 */
#include "testregistry.h"

#include "CameraModel.h"
#include "SceneObject.h"
#include "core/MakeGeo3D.h"

#include <QtTest>

namespace {
// The tolerance is absolute and applies to the length of the difference, so the tiny remainders a
// rotation leaves in components that should be 0 still pass. A NaN makes the comparison false and
// fails the check.
bool cameraFuzzyEqual(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}
} // namespace

class TestCameraModel : public QObject
{
    Q_OBJECT
private slots:
    void newCameraIsHiddenBehindRoomCentre()
    {
        SceneObject obj(QStringLiteral("Camera (1)"), ObjCamera);
        CameraModel cam(&obj);
        QCOMPARE(cam.position, QVector3D(0, 1.5f, 6.667f));
        QCOMPARE(cam.rotation, QVector3D(0, 0, 0));
        QCOMPARE(cam.fov, 75.0f);
        QVERIFY(!cam.visible);
        QVERIFY(cam.navFlag);
        QVERIFY(cam.orientation.isIdentity());
        QCOMPARE(cam.getPosition(), cam.position);
    }

    // The expected body turn is 180 minus the yaw, so 30 gives 150 and -90 gives 270. The half
    // turn is there because the mesh looks along +z while a camera with yaw 0 looks along -z.
    void bodyFacesAwayFromYaw_data()
    {
        QTest::addColumn<float>("yaw");
        QTest::addColumn<float>("bodyYaw");
        QTest::newRow("yaw 0") << 0.0f << 180.0f;
        QTest::newRow("yaw 30") << 30.0f << 150.0f;
        QTest::newRow("yaw -90") << -90.0f << 270.0f;
    }
    void bodyFacesAwayFromYaw()
    {
        QFETCH(float, yaw);
        QFETCH(float, bodyYaw);
        CameraModel cam(nullptr);
        cam.position = QVector3D(1, 2, 3);
        cam.rotation = QVector3D(0, yaw, 0);
        cam.updateModelMatrix();
        QMatrix4x4 turn;
        turn.rotate(bodyYaw, 0, 1, 0);
        const QVector3D lens(0, 0, 1); // the body file looks along +z
        // The rotation matrix must hold the turn alone. Any translation in it would shift the
        // mapped lens by (1, 2, 3) and show up here.
        QVERIFY(cameraFuzzyEqual(cam.rotationMatrix.map(lens), turn.map(lens)));
        QVERIFY(cameraFuzzyEqual(cam.bodyMatrix.map(lens), QVector3D(1, 2, 3) + turn.map(lens)));
        // The model matrix carries the position without the yaw: (0, 0, 1) lands on (1, 2, 4) in
        // each of the data rows.
        QVERIFY(cameraFuzzyEqual(cam.modelMatrix.map(lens), QVector3D(1, 2, 4)));
    }

    void orientationTakesScaledAngles()
    {
        CameraModel cam(nullptr);
        cam.rotation = QVector3D(90, 0, 0);
        // Non-zero navigation values go in so that the reset to zero, checked at the end, can be
        // seen.
        cam.navAxis = QVector3D(1, 1, 1);
        cam.navAngle = 12.0;
        cam.updateOrientation();
        float angle = 0;
        QVector3D axis;
        cam.orientation.getAxisAndAngle(&axis, &angle);
        // getAxisAndAngle answers in degrees: the radians went in as degrees.
        QVERIFY2(qAbs(angle - 1.5707964f) < 1e-3f, qPrintable(QString::number(angle, 'g', 9)));
        QVERIFY(cameraFuzzyEqual(axis, QVector3D(1, 0, 0)));
        // The stored angle is 90 * pi / 180 = 1.5708, read by the quaternion as degrees.
        // Multiplying by 180 / pi brings back the 90 that was set.
        QCOMPARE(cam.orientation.toEulerAngles().x() * 57.29578f, 90.0f);
        QCOMPARE(cam.navAxis, QVector3D(0, 0, 0));
        QCOMPARE(cam.navAngle, 0.0);
    }

    void faceQuadsFollowBoxOrder()
    {
        CameraModel cam(nullptr);
        BoundingBox box;
        // Six different numbers, so that a swapped axis or a minimum taken for a maximum changes
        // the expected corners.
        box.extend(-1, -3, -5);
        box.extend(2, 4, 6);
        cam.buildFaceQuads(box);
        cam.buildFaceQuads(box); // rebuilding replaces
        QCOMPARE(cam.mFace3DQuads.size(), 6);
        // The first quad is the top face at y = 4. Its corners run in rows, x first and then z,
        // and not around the edge.
        const Quad3D &top = cam.mFace3DQuads.first();
        QCOMPARE(top.corner(0), QVector3D(-1, 4, -5));
        QCOMPARE(top.corner(1), QVector3D(2, 4, -5));
        QCOMPARE(top.corner(2), QVector3D(-1, 4, 6));
        QCOMPARE(top.corner(3), QVector3D(2, 4, 6));
        const Quad3D &front = cam.mFace3DQuads.last();
        QCOMPARE(front.corner(0), QVector3D(-1, 4, 6));
        QCOMPARE(front.corner(1), QVector3D(2, 4, 6));
        QCOMPARE(front.corner(2), QVector3D(-1, -3, 6));
        QCOMPARE(front.corner(3), QVector3D(2, -3, 6));
    }

    void rebuildLoadsBodyOnce()
    {
        CameraModel cam(nullptr);
        cam.rebuildMesh();
        QVERIFY(cam.cameraModelLoaded);
        QCOMPARE(cam.mFace3DQuads.size(), 6);
        const BoundingBox &raw = cam.cameraModel->mBounds;
        QCOMPARE(cam.bounds.minX, raw.minX);
        QCOMPARE(cam.bounds.maxZ, raw.maxZ);
        // The body is 0.3 m at its largest and stands on the position.
        const QVector3D lo = cam.bodyMatrix.map(QVector3D(raw.minX, raw.minY, raw.minZ));
        const QVector3D hi = cam.bodyMatrix.map(QVector3D(raw.maxX, raw.maxY, raw.maxZ));
        // The absolute values are needed because the body is turned by 180 degrees at yaw 0, which
        // maps the minimum corner to the greater x and z.
        const QVector3D size(qAbs(hi.x() - lo.x()), qAbs(hi.y() - lo.y()), qAbs(hi.z() - lo.z()));
        QCOMPARE(qMax(size.x(), qMax(size.y(), size.z())), 0.3f);
        // The start position has y = 1.5, and the lowest point of the body must rest there instead
        // of its centre.
        QVERIFY(qAbs(lo.y() - 1.5f) < 1e-4f);
        MakeGeo3D *body = cam.cameraModel;
        // A second rebuild must keep the same mesh object, so pointers taken earlier remain valid.
        cam.rebuildMesh();
        QCOMPARE(cam.cameraModel, body);
    }

    void duplicateKeepsViewAndNavigation()
    {
        SceneObject srcObj(QStringLiteral("Camera (1)"), ObjCamera);
        SceneObject copyObj(QStringLiteral("Camera (2)"), ObjCamera);
        CameraModel src(&srcObj), copy(&copyObj);
        src.position = QVector3D(1, 2, 3);
        src.rotation = QVector3D(10, 20, 30);
        src.fov = 50.0f;
        src.visible = true;
        src.navFlag = false;
        src.navAxis = QVector3D(0, 1, 0);
        src.navAngle = 0.5;
        // Both updates run before the copy, so that the source holds derived matrices for
        // assignFrom() to carry over. The copy is compared without any update call of its own.
        src.updateOrientation();
        src.updateModelMatrix();
        src.bounds.extend(1, 1, 1);
        // The active flag belongs to the scene object and not to the camera model, yet
        // assignFrom() has to hand it on to the copy's scene object.
        srcObj.setActive(false);

        copy.assignFrom(&src);
        QCOMPARE(copy.position, src.position);
        QCOMPARE(copy.rotation, src.rotation);
        QCOMPARE(copy.fov, 50.0f);
        QVERIFY(copy.visible);
        QVERIFY(!copy.navFlag);
        QCOMPARE(copy.navAxis, src.navAxis);
        QCOMPARE(copy.navAngle, src.navAngle);
        QCOMPARE(copy.orientation, src.orientation);
        QVERIFY(copy.bodyMatrix == src.bodyMatrix);
        QVERIFY(copy.rotationMatrix == src.rotationMatrix);
        QCOMPARE(copy.bounds.maxX, 1.0f);
        QVERIFY(!copyObj.active);
    }

    void viewQuadsAndBuffersBeforeGL()
    {
        CameraModel cam(nullptr);
        const QPointF pts[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        cam.addViewQuad(pts);
        QCOMPARE(cam.viewQuads.size(), 1);
        QCOMPARE(cam.viewQuads.first().corners.at(2), QPointF(1, 1));
        // No GL setup comes before these calls in this test. There is no result to compare: they
        // pass by returning.
        cam.bindVAO();
        cam.releaseVAO();
        cam.uploadVertices();
    }
};
TRELVO_TEST(TestCameraModel, "CameraModel")
#include "tst_CameraModel.moc"
