/*
 * Checks which projector bodies calcCollisionByLightTrace counts as standing in another
 * projector's light. Each case builds Placed fixtures, whose constructor sets the pose, the
 * angular window and the frame matrix and then builds the body mesh. The reference projector is
 * then given a list of projectors and must return the expected count. Light leaves along -z of the
 * frame, so a body is hit or missed by the angle at which it is seen from the origin.
 */
#include "testregistry.h"

#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"

#include <QQuaternion>
#include <QtTest>

#include <memory>

namespace {
// A projector with an owner (for its name), a body and its frame placed.
struct Placed {
    // The mesh is built last, after the position, the installation and the frame matrix have been
    // set.
    Placed(const QString &name, const QVector3D &position, const QVector3D &rotation = QVector3D(),
           int installation = InstallDesktop)
        : owner(name, ObjProjector), prj(&owner, QStringLiteral("QZ-1"), QString())
    {
        prj.position = position;
        prj.rotation = rotation;
        prj.mInstallation = installation;
        // no pupil and no lens extension: the lens point is the position
        // half-angles top, bottom, left, right
        prj.mProjFovs = {{0.3f, -0.1f, -0.25f, 0.25f}};
        prj.mFrameMatrix.setToIdentity();
        prj.mFrameMatrix.translate(position);
        // Yaw and roll change sign on the way into the matrix: a rotation.y of 90 becomes -90
        // degrees about y, which turns the -z light direction to +x.
        prj.mFrameMatrix.rotate(QQuaternion::fromEulerAngles(rotation.x(), -rotation.y(), -rotation.z()));
        prj.createBodyMesh();
    }
    // Declared before prj, because members are constructed in this order and prj receives the
    // owner's address.
    SceneObject owner;
    ProjectorModel prj;
};
} // namespace

class TestLightTrace : public QObject
{
    Q_OBJECT
private slots:
    void countsBodiesInTheLight_data()
    {
        QTest::addColumn<QVector3D>("rotation");
        QTest::addColumn<int>("installation");
        QTest::addColumn<QVector3D>("otherPosition");
        QTest::addColumn<bool>("otherVisible");
        QTest::addColumn<int>("count");

        // At distance 3 a height of 0.2 is seen at about 0.07 rad, between the bottom edge at -0.1
        // and the top edge at 0.3.
        const QVector3D ahead(0, 0.2f, -3), none(0, 0, 0);
        QTest::newRow("in front, in the light") << none << int(InstallDesktop) << ahead << true << 1;
        QTest::newRow("ceiling, same angles") << none << int(InstallCeiling) << ahead << true << 1;
        QTest::newRow("in front, hidden") << none << int(InstallDesktop) << ahead << false << 0;
        QTest::newRow("side by side") << none << int(InstallDesktop) << QVector3D(1.0f, 0, 0) << true << 0;
        QTest::newRow("behind") << none << int(InstallDesktop) << QVector3D(0, 0, 3) << true << 0;
        QTest::newRow("below the bottom edge") << none << int(InstallDesktop) << QVector3D(0, -1.5f, -3) << true
                                               << 0;
        // atan(0.6 / 3) is about 0.197 rad, still under the top angle of 0.3.
        QTest::newRow("above, within the top half-angle") << none << int(InstallDesktop)
                                                          << QVector3D(0, 0.6f, -3) << true << 1;
        // The centre is seen at atan(-1.5 / 3), about -0.46 rad, well past the left edge at -0.25.
        QTest::newRow("left of the window") << none << int(InstallDesktop) << QVector3D(-1.5f, 0, -3) << true << 0;
        QTest::newRow("turned towards +x") << QVector3D(0, 90, 0) << int(InstallDesktop) << QVector3D(3, 0, 0)
                                           << true << 1;
        QTest::newRow("turned away") << QVector3D(0, -90, 0) << int(InstallDesktop) << QVector3D(3, 0, 0) << true
                                     << 0;
        // The target lies atan(2.5 / 3), about 39.8 degrees, below the horizontal, so a pitch of
        // -40 aims almost exactly at it.
        QTest::newRow("pitched down onto it") << QVector3D(-40, 0, 0) << int(InstallDesktop)
                                              << QVector3D(0, -2.5f, -3) << true << 1;
    }
    void countsBodiesInTheLight()
    {
        QFETCH(QVector3D, rotation);
        QFETCH(int, installation);
        QFETCH(QVector3D, otherPosition);
        QFETCH(bool, otherVisible);
        QFETCH(int, count);

        Placed ref(QStringLiteral("Projector1"), QVector3D(0, 0, 0), rotation, installation);
        Placed other(QStringLiteral("Projector2"), otherPosition);
        other.owner.active = otherVisible;
        // The reference is in its own list on purpose and must not add to the count.
        QCOMPARE(ref.prj.calcCollisionByLightTrace({&ref.prj, &other.prj}), count);
    }

    void selfEmptyAndCountedOnce()
    {
        Placed ref(QStringLiteral("Projector1"), QVector3D(0, 0, 0));
        QCOMPARE(ref.prj.calcCollisionByLightTrace({}), 0);
        QCOMPARE(ref.prj.calcCollisionByLightTrace({&ref.prj}), 0);

        // Two bodies in the light count two; each projector once, however many
        // of its corners are lit.
        Placed a(QStringLiteral("Projector2"), QVector3D(0, 0, -3));
        // Further away and slightly aside, at about 0.06 rad; the nearer body must not end the
        // count.
        Placed b(QStringLiteral("Projector3"), QVector3D(0.3f, 0, -5));
        QCOMPARE(ref.prj.calcCollisionByLightTrace({&a.prj, &ref.prj, &b.prj}), 2);
        // The one in front does not see the one behind it.
        QCOMPARE(a.prj.calcCollisionByLightTrace({&a.prj, &ref.prj}), 0);

        // A projector without a built body is passed over.
        Placed bare(QStringLiteral("Projector4"), QVector3D(0, 0, -4));
        for (QVector<QVector3D> &face : bare.prj.mBodyFaces)
            face.clear();
        QCOMPARE(ref.prj.calcCollisionByLightTrace({&bare.prj}), 0);
    }
};

TRELVO_TEST(TestLightTrace, "LightTrace")
#include "tst_LightTrace.moc"
