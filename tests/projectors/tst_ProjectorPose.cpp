/*
 * Checks the geometry a projector derives from its settings: where the lens sits and looks, the
 * half-angles of its image, the wider view used for the depth map, the blend angles, and the
 * placement of the body model with its border. Each test builds a ProjectorModel on the stack,
 * assigns its fields directly, calls the update methods itself and reads the results back.
 * Assigning a field recalculates nothing, so the half-angles are updated first and whatever is
 * derived from them afterwards. The optics tests share setupLens, which ties their expected angles
 * to one throw ratio and one panel shape.
 */
#include "testregistry.h"
#include "drawnlens.h"

#include "core/MakeGeo3D.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>

#include <cmath>

namespace {
// The limit is absolute, in the unit of the values compared, mostly radians here. A NaN on either
// side makes the comparison false, so it fails the check instead of slipping through.
bool poseNear(double a, double b, double eps = 1e-4)
{
    return std::fabs(a - b) <= eps;
}

// Compares the distance between the two points, not each component, so small errors on several
// axes add up against the one limit.
bool nearVec(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}

QString vecText(const QVector3D &v)
{
    return QString("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

// Throw ratio 2 on a 16:10 panel showing a 16:10 image.
void setupLens(ProjectorModel &prj, float offset)
{
    // Half the image width over the throw distance is 0.5 / 2 = 0.25, and half the height is 0.25
    // / 1.6 = 5/32. The expected angles below are arctangents of these two numbers.
    prj.mThrowRatio = 2.0;
    prj.mPanelAspect = PrjAR_16_10;
    prj.mImageAspect = PrjAR_16_10;
    // An offset of 50 centres the image on the lens axis; 100 puts its lower edge on the axis, as
    // the halfAngles rows show.
    prj.mOffset = offset;
    prj.mLensShift.shiftH = 0.0f;
    prj.mLensShift.shiftV = 0.0f;
}

// Counts the matrix updates its parent asks for.
class PoseCountingModel : public SceneObjectModel
{
public:
    using SceneObjectModel::SceneObjectModel;
    // Does not call the base method: the child's own matrix is of no interest, only that the
    // parent passed the update on, and how often.
    void updateModelMatrix() override { ++updates; }
    int updates = 0;
};
} // namespace

// A slot whose name ends in _data fills the rows for the slot without that ending, which Qt Test
// then runs once per row.
class TestProjectorPose : public QObject
{
    Q_OBJECT
private slots:
    void frameMatrix_data()
    {
        QTest::addColumn<int>("installation");
        // The enum is cast because QFETCH must ask for exactly the type the column was declared
        // with.
        QTest::newRow("desktop") << int(InstallDesktop);
        QTest::newRow("ceiling") << int(InstallCeiling);
    }
    void frameMatrix()
    {
        QFETCH(int, installation);
        SceneObject node("P", SceneObjectType(3));
        SceneObject childNode("child", SceneObjectType(6));
        PoseCountingModel child(&childNode);
        // The link is needed in both directions: the model is built on its node, and the node must
        // point back to it for the parent's update to reach it.
        childNode.model = &child;
        node.addChild(&childNode);

        ProjectorModel prj(&node, QString(), QString());
        prj.mInstallation = installation;
        prj.position = QVector3D(1, 2, 3);
        // A placement that no calculation here would produce, so any write to the two body
        // matrices shows up in the comparison.
        QMatrix4x4 untouched;
        untouched.translate(9, 9, 9);
        prj.mBodyModelMatrix = untouched;
        prj.mBodyModelRotation = untouched;
        prj.updateModelMatrix();

        QMatrix4x4 expected;
        expected.translate(1, 2, 3);
        // Both installations expect the same plain translation: hanging the projector from the
        // ceiling turns neither the frame nor the rotation matrix.
        QCOMPARE(prj.mFrameMatrix, expected);
        QCOMPARE(prj.modelMatrix, expected);
        QCOMPARE(prj.mRotationMatrix, QMatrix4x4());
        QCOMPARE(prj.mBodyBorderMatrix, prj.mFrameMatrix);
        // no body model loaded: its placement stays as it was
        QCOMPARE(prj.mBodyModelMatrix, untouched);
        QCOMPARE(prj.mBodyModelRotation, untouched);
        // Exactly one update is wanted: zero would leave children behind when the projector moves,
        // two would be repeated work.
        QCOMPARE(child.updates, 1);
        // Locals are destroyed in reverse order, so childNode goes before node. Without this line
        // node would be destroyed while its list still points at a dead child.
        node.children.clear();
    }

    void projectorSpaceLooksAlongLens_data()
    {
        QTest::addColumn<QVector3D>("rotation");
        QTest::newRow("level") << QVector3D(0, 0, 0);
        // Turns about several axes at once show whether the rotation order in the view matrix
        // agrees with the one in mRotationMatrix; a level projector could not tell.
        QTest::newRow("turned") << QVector3D(15, 30, 5);
        QTest::newRow("steep") << QVector3D(-60, -120, 10);
    }
    void projectorSpaceLooksAlongLens()
    {
        QFETCH(QVector3D, rotation);
        ProjectorModel prj(nullptr, QString(), QString());
        setupLens(prj, 50.0f);
        prj.position = QVector3D(1, 2, 3);
        prj.rotation = rotation;
        // With equal ends the pupil does not depend on the zoom, which this test leaves at its
        // default.
        prj.mPupilWide = prj.mPupilTele = 0.1f;
        // The view matrix takes its opening from the half-angles and its place from the pose, so
        // it is built last.
        prj.updateProjectorFovs();
        prj.updateModelMatrix();
        prj.updateProjectorSpaceMatrix();

        const QVector3D lens = prj.getLensPosition();
        // If the lens coincided with the projector's position, the checks below could not tell
        // which of the two the view starts from.
        QVERIFY(!nearVec(lens, prj.position));
        // the lens is the view's origin
        const QVector4D atLens = prj.mProjectorSpaceMatrix * QVector4D(lens, 1.0f);
        // In a perspective matrix w is the distance along the view direction, so x, y and w are
        // all zero at the eye point itself. No division by w is possible here.
        QVERIFY2(poseNear(atLens.x(), 0) && poseNear(atLens.y(), 0) && poseNear(atLens.w(), 0),
                 qPrintable(vecText(atLens.toVector3D())));
        // the frame's forward axis (-z) is the view's centre line
        const QVector3D forward = prj.mRotationMatrix.mapVector(QVector3D(0, 0, -1));
        const QVector4D ahead = prj.mProjectorSpaceMatrix * QVector4D(lens + 5.0f * forward, 1.0f);
        // The point lies 5 units in front of the lens, so w has to come out as 5. This also fixes
        // the sign: a view looking backwards would give -5.
        QVERIFY2(poseNear(ahead.w(), 5.0, 1e-3), qPrintable(QString::number(ahead.w())));
        QVERIFY2(poseNear(ahead.x() / ahead.w(), 0) && poseNear(ahead.y() / ahead.w(), 0),
                 qPrintable(vecText(ahead.toVector3D())));
        // the frame's right axis is the view's +x
        const QVector3D right = prj.mRotationMatrix.mapVector(QVector3D(1, 0, 0));
        const QVector4D aside = prj.mProjectorSpaceMatrix * QVector4D(lens + 5.0f * forward + right, 1.0f);
        // Only the sign and a clear distance from zero matter here, so the bound is loose; it
        // catches a mirrored view without depending on the opening angle.
        QVERIFY(aside.x() / aside.w() > 0.1f);
        QVERIFY(poseNear(aside.y() / aside.w(), 0));
    }

    void halfAngles_data()
    {
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("offset");
        QTest::addColumn<float>("shiftH");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        // The names carry the rounded value in radians: atan(5/32) is 0.155, atan(0.25) is 0.245
        // and atan(5/16) is 0.303.
        const double a155 = std::atan(5.0 / 32.0);
        const double a245 = std::atan(0.25);
        const double a303 = std::atan(5.0 / 16.0);
        // Angles are signed from the lens axis: top and right are positive, bottom and left
        // negative.
        QTest::newRow("centred") << int(InstallDesktop) << 50.0f << 0.0f << a155 << -a155 << -a245 << a245;
        // Moving the image up by half its height adds 5/32 to both vertical tangents: the top goes
        // from 5/32 to 5/16, the bottom from -5/32 to 0.
        QTest::newRow("offset 100") << int(InstallDesktop) << 100.0f << 0.0f << a303 << 0.0 << -a245 << a245;
        // hung from the ceiling the offset turns over
        QTest::newRow("ceiling offset 100") << int(InstallCeiling) << 100.0f << 0.0f << 0.0 << -a303 << -a245
                                            << a245;
        // A shift of 50 moves the image by half its width, 0.25 in tangent: the left edge goes
        // from -0.25 to 0 and the right edge from 0.25 to 0.5. The shift adds to tangents, not to
        // angles, hence atan(0.5) and not twice atan(0.25).
        QTest::newRow("shifted right") << int(InstallDesktop) << 50.0f << 50.0f << a155 << -a155 << 0.0
                                       << std::atan(0.5);
    }
    void halfAngles()
    {
        QFETCH(int, installation);
        QFETCH(float, offset);
        QFETCH(float, shiftH);
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(double, left);
        QFETCH(double, right);
        ProjectorModel prj(nullptr, QString(), QString());
        setupLens(prj, offset);
        prj.mInstallation = installation;
        prj.mLensShift.shiftH = shiftH;
        prj.updateProjectorFovs();
        // The order in mProjFovs is top, bottom, left, right; it differs from the left, right,
        // top, bottom order of the blend bounds.
        QVERIFY2(poseNear(prj.mProjFovs[0], top) && poseNear(prj.mProjFovs[1], bottom), qPrintable(QString("%1 %2")
                                                                                            .arg(prj.mProjFovs[0])
                                                                                            .arg(prj.mProjFovs[1])));
        QVERIFY2(poseNear(prj.mProjFovs[2], left) && poseNear(prj.mProjFovs[3], right), qPrintable(QString("%1 %2")
                                                                                            .arg(prj.mProjFovs[2])
                                                                                            .arg(prj.mProjFovs[3])));
    }

    void halfAnglesOfLetterBoxedImage()
    {
        // a 4:3 image on a 16:10 panel fills the panel's height
        ProjectorModel prj(nullptr, QString(), QString());
        setupLens(prj, 50.0f);
        prj.mImageAspect = PrjAR_4_3;
        prj.updateProjectorFovs();
        // The height is that of the full panel, so the top angle is the same as for a 16:10 image.
        QVERIFY(poseNear(prj.mProjFovs[0], std::atan(5.0 / 32.0)));
        // The narrower image acts like a longer throw: 1.6 / (4/3) = 1.2, times 2 gives 2.4, and
        // half the width becomes 0.5 / 2.4 = 0.208. Dividing that by 4/3 gives 5/32 again, which
        // matches the top angle.
        QVERIFY(poseNear(prj.mProjFovs[3], std::atan(0.5 / (1.6 / (4.0 / 3.0) * 2.0))));
    }

    void depthMapAngles()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        setupLens(prj, 50.0f);
        prj.updateProjectorFovs();
        prj.updateProjectorSpaceMatrix();
        // The depth map looks 1.3 times wider than the image: 1.3 * 2 * atan(0.25) = 0.637.
        QVERIFY2(poseNear(prj.mProjFovH, 0.637, 1e-3), qPrintable(QString::number(prj.mProjFovH)));
        // The vertical angle follows from the horizontal one through the panel's shape, 2 *
        // atan(tan(0.637 / 2) / 1.6) = 0.406. Widening the vertical half-angle itself would give
        // 0.403, which this limit tells apart.
        QVERIFY2(poseNear(prj.mProjFovV, 0.406, 1e-3), qPrintable(QString::number(prj.mProjFovV)));

        // a tall image: the vertical half-angle decides
        prj.mOffset = 100.0f;
        // Offset and shift together push the top edge far from the axis, while the horizontal
        // half-angles stay as they were.
        prj.mLensShift.shiftV = 50.0f;
        prj.updateProjectorFovs();
        prj.updateProjectorSpaceMatrix();
        // The view is symmetrical about the axis, so it has to open by twice the larger vertical
        // half-angle, here the top one, for the image to fit in.
        const float v = 1.3f * 2.0f * std::fabs(prj.mProjFovs[0]);
        QVERIFY(poseNear(prj.mProjFovV, v, 1e-5));
        // Now the dependence runs the other way: the horizontal angle is computed from the
        // vertical one, multiplying the tangent by 1.6.
        QVERIFY(poseNear(prj.mProjFovH, 2.0 * std::atan(std::tan(v / 2.0) * 1.6), 1e-4));
    }

    void edgeBlendAngles_data()
    {
        QTest::addColumn<QVector<int>>("bounds");
        QTest::addColumn<QVector<int>>("expectedFov");
        // bounds: left, right, top, bottom; fov index: top 0, bottom 1, left 2, right 3
        QTest::newRow("no blend") << QVector<int>{0, 0, 0, 0} << QVector<int>{2, 3, 0, 1};
        // A bound is a pixel column or row counted from its own edge, so 1919 of 1920 columns from
        // the left arrives at the right edge. Each blend angle then equals that of the opposite
        // edge.
        QTest::newRow("blend across the whole panel") << QVector<int>{1919, 1919, 1199, 1199}
                                                      << QVector<int>{3, 2, 1, 0};
    }
    void edgeBlendAngles()
    {
        QFETCH(QVector<int>, bounds);
        QFETCH(QVector<int>, expectedFov);
        ProjectorModel prj(nullptr, QString(), QString());
        // An off-centre image gives the four edges different angles, so an exchanged pair of edges
        // cannot pass unnoticed.
        setupLens(prj, 70.0f);
        prj.mLensShift.shiftH = 10.0f;
        prj.mResolutionW = 1920;
        prj.mResolutionH = 1200;
        for (int k = 0; k < 4; ++k)
            prj.mEdgeBlendBounds[k] = bounds[k];
        prj.updateProjectorFovs();
        // Reads the half-angles just computed, so it must come after updateProjectorFovs.
        prj.updateEdgeBlendFovs();
        for (int k = 0; k < 4; ++k)
            QVERIFY2(poseNear(prj.mEdgeBlendFovs[k], prj.mProjFovs[expectedFov[k]], 1e-5),
                     qPrintable(QString("%1: %2").arg(k).arg(prj.mEdgeBlendFovs[k])));
    }

    void imageAxes_data()
    {
        QTest::addColumn<int>("installation");
        QTest::addColumn<QVector3D>("right");
        QTest::addColumn<QVector3D>("up");
        QTest::newRow("desktop") << int(InstallDesktop) << QVector3D(1, 0, 0) << QVector3D(0, 1, 0);
        // Hanging upside down is a half turn about the view direction, so both axes change sign.
        // Flipping only one would mirror the picture.
        QTest::newRow("ceiling") << int(InstallCeiling) << QVector3D(-1, 0, 0) << QVector3D(0, -1, 0);
    }
    void imageAxes()
    {
        QFETCH(int, installation);
        QFETCH(QVector3D, right);
        QFETCH(QVector3D, up);
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mInstallation = installation;
        QVector3D r, u;
        prj.getImageAxes(&r, &u);
        QCOMPARE(r, right);
        QCOMPARE(u, up);
    }

    void homographyKeepsItsInverse()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        // QMatrix4x4 takes its values row by row. The 3 x 3 homography fills the upper left, with
        // the offsets 12 and 30 in the third column, and the fourth row and column stay those of
        // the identity.
        const QMatrix4x4 h(1.1f, 0.05f, 12.0f, 0.0f, -0.02f, 0.95f, 30.0f, 0.0f, 1e-5f, 2e-5f, 1.0f, 0.0f, 0.0f, 0.0f,
                           0.0f, 1.0f);
        prj.setHomography(h);
        QCOMPARE(prj.mHomography, h);
        // A default QMatrix4x4 is the identity, so what is left over is the error of the inverse.
        const QMatrix4x4 d = prj.mHomography * prj.mInvHomography - QMatrix4x4();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                QVERIFY(std::fabs(d(r, c)) < 1e-5f);
    }

    // The light leaves from the lens head drawn on the body, however the
    // body is turned or mounted: with the pupil half-way along the head, the
    // lens is the head's centre, and the drawn frustum starts there too.
    void lensAtDrawnLensHead_data()
    {
        QTest::addColumn<QVector3D>("rotation"); // pitch, yaw, roll
        QTest::addColumn<int>("installation");
        QTest::newRow("unturned") << QVector3D(0, 0, 0) << int(InstallDesktop);
        QTest::newRow("unturned ceiling") << QVector3D(0, 0, 0) << int(InstallCeiling);
        QTest::newRow("yaw 90") << QVector3D(0, 90, 0) << int(InstallDesktop);
        QTest::newRow("yaw 180") << QVector3D(0, 180, 0) << int(InstallDesktop);
        // At a pitch of 90 degrees either way, yaw and roll turn about the same line, a classic
        // weak spot of angle-based rotations.
        QTest::newRow("pitch 90") << QVector3D(90, 0, 0) << int(InstallDesktop);
        QTest::newRow("pitch -90") << QVector3D(-90, 0, 0) << int(InstallDesktop);
        QTest::newRow("roll 90") << QVector3D(0, 0, 90) << int(InstallDesktop);
        QTest::newRow("ceiling turned") << QVector3D(-25, 60, 10) << int(InstallCeiling);
        QTest::newRow("every way") << QVector3D(35, -140, -70) << int(InstallDesktop);
    }
    void lensAtDrawnLensHead()
    {
        QFETCH(QVector3D, rotation);
        QFETCH(int, installation);
        ProjectorModel prj(nullptr, QString(), QString());
        setupLens(prj, 50.0f);
        prj.position = QVector3D(1.5f, 2.25f, -0.75f);
        prj.rotation = rotation;
        prj.mInstallation = installation;
        // Length of the lens head. The pupil is measured against it, and the expected lens
        // position below is the pupil minus this length along z.
        const float E = 0.3f;
        prj.setDimensions(0.5f, 0.2f, 0.4f);
        prj.setHdrDimensions(0.2f, 0.1f, E);
        prj.mPupilWide = 0.05f;
        prj.mPupilTele = 0.25f;
        // The pupil runs from tele at zoom 0 to wide at zoom 100: 0.25 + (0.05 - 0.25) * 0.5 =
        // 0.15, half of the 0.3 long head.
        prj.mZoom = 50.0f; // pupil 0.15: half-way along the head
        prj.createBodyMesh();
        prj.createLightFrustum();
        prj.updateModelMatrix();

        // A box has eight corners; with fewer found, the centre compared below would mean nothing.
        QCOMPARE(drawnlens::headCorners(prj).size(), 8);
        const QVector3D drawnLens = drawnlens::headCentre(prj);

        const QVector3D lens = prj.getLensPosition();
        QVERIFY2(nearVec(lens, drawnLens), qPrintable(vecText(lens) + " drawn " + vecText(drawnLens)));
        // Frustum vertices are kept in the projector's own frame, and the first is the tip at the
        // lens. The frame matrix takes it to world space, where the drawn head was measured.
        const QVector3D apex = prj.mFrameMatrix.map(
            QVector3D(prj.mFrustumVertices.first().position[0], prj.mFrustumVertices.first().position[1],
                      prj.mFrustumVertices.first().position[2]));
        QVERIFY2(nearVec(apex, drawnLens), qPrintable(vecText(apex)));
        // an unturned body keeps the lens where it always was, to the bit
        const float pupil = prj.mPupilTele + (prj.mPupilWide - prj.mPupilTele) * prj.mZoom / 100.0f;
        if (rotation.isNull())
            QCOMPARE(lens, prj.position + QVector3D(0.0f, 0.0f, pupil - E));
    }

    void bodyModelPlacement_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("installation");
        QTest::addColumn<QVector3D>("origin");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QVector3D>("borderOrigin");
        QTest::addColumn<float>("borderScale");
        QTest::addColumn<QVector3D>("up");
        // projector at (1, 2, 3), level; body 0.181 high, 0.345 deep; file scale 0.5, 2 units high
        const QVector3D up(0, 1, 0), down(0, -1, 0);
        // The model's scale is the file scale times a length: 0.5 * 0.654 = 0.327 for this code,
        // and 0.5 * 0.345 = 0.1725 where the body's depth is used. The border is stretched by the
        // same length over the depth.
        QTest::newRow("code 1") << 1 << 0 << QVector3D(0.8f, 2, 3.18f) << 0.327f << QVector3D(1.09f, 2, 3.18f)
                                << 0.654f / 0.345f << up;
        // The half turn about z reverses the offsets in x and y but not in z: -0.2 becomes +0.2
        // for the model and +0.09 becomes -0.09 for the border, while both stay at 3.18.
        QTest::newRow("code 1 ceiling") << 1 << 1 << QVector3D(1.2f, 2, 3.18f) << 0.327f
                                        << QVector3D(0.91f, 2, 3.18f) << 0.654f / 0.345f << down;
        QTest::newRow("code 3") << 3 << 0 << QVector3D(1, 1.9495f, 2.807f) << 0.3692f << QVector3D(1, 2, 3.3934f)
                                << 0.7384f / 0.345f << up;
        QTest::newRow("code 4") << 4 << 0 << QVector3D(1.08f, 1.98f, 3) << 0.1725f << QVector3D(1.08f, 1.98f, 3)
                                << 1.0f << up;
        QTest::newRow("code 4 ceiling") << 4 << 1 << QVector3D(0.92f, 2.02f, 3) << 0.1725f
                                        << QVector3D(0.92f, 2.02f, 3) << 1.0f << down;
        // The drawn model is 2 * 0.1725 = 0.345 high, and the origin drops by half of that, from 2
        // to 1.8275.
        QTest::newRow("code 8") << 8 << 0 << QVector3D(1, 1.8275f, 3.1725f) << 0.1725f << QVector3D(1, 2, 3) << 1.0f
                                << up;
        QTest::newRow("code 9") << 9 << 0 << QVector3D(1.22f, 2, 4.35f) << 0.1725f << QVector3D(1, 2, 3) << 1.0f
                                << up;
        QTest::newRow("code 10") << 10 << 0 << QVector3D(0.7475f, 2, 3.12f) << 0.1725f << QVector3D(1, 2, 3.14f)
                                 << 1.0f << up;
        // A code without a placement of its own leaves the model at the projector's position,
        // scaled by the depth.
        QTest::newRow("other code") << 0 << 0 << QVector3D(1, 2, 3) << 0.1725f << QVector3D(1, 2, 3) << 1.0f << up;
    }
    void bodyModelPlacement()
    {
        QFETCH(int, code);
        QFETCH(int, installation);
        QFETCH(QVector3D, origin);
        QFETCH(float, scale);
        QFETCH(QVector3D, borderOrigin);
        QFETCH(float, borderScale);
        QFETCH(QVector3D, up);
        MakeGeo3D body;
        body.mScale = QVector3D(0.5f, 0.5f, 0.5f);
        body.mBounds.minY = 0.0f;
        body.mBounds.maxY = 2.0f;
        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = QVector3D(1, 2, 3);
        prj.mInstallation = installation;
        prj.setDimensions(0.432f, 0.181f, 0.345f);
        prj.mBodyModel = &body;
        prj.mHasBodyModel = true;
        prj.mBodyModelCode = code;
        prj.updateModelMatrix();
        // The body is a local of this test, so the projector has to let go of it before its own
        // destructor runs.
        prj.mBodyModel = nullptr;
        prj.mHasBodyModel = false;

        const QVector3D o = prj.mBodyModelMatrix.map(QVector3D());
        QVERIFY2(nearVec(o, origin), qPrintable(vecText(o)));
        // The length of a mapped unit vector is the scale along that axis, whatever the rotation.
        // mapVector leaves out the translation.
        const float s = prj.mBodyModelMatrix.mapVector(QVector3D(1, 0, 0)).length();
        QVERIFY2(poseNear(s, scale), qPrintable(QString::number(s)));
        const QVector3D bo = prj.mBodyBorderMatrix.map(QVector3D());
        QVERIFY2(nearVec(bo, borderOrigin), qPrintable(vecText(bo)));
        const float bs = prj.mBodyBorderMatrix.mapVector(QVector3D(0, 0, 1)).length();
        QVERIFY2(poseNear(bs, borderScale), qPrintable(QString::number(bs)));
        QVERIFY(nearVec(prj.mBodyModelRotation.mapVector(QVector3D(0, 1, 0)), up));
    }
};

TRELVO_TEST(TestProjectorPose, "ProjectorPose")
#include "tst_ProjectorPose.moc"
