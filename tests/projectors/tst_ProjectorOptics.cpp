/*
 * Checks the optical arithmetic of ProjectorModel against hand-worked numbers: throw ratio and
 * angles, the image rectangle, lens position, brightness, aiming, and moving the body while the
 * image stays locked. Most figures rest on one setup, a throw ratio of 2 at 4 m, which gives an
 * image 2 m wide on a 16:10 panel 1.25 m high. Unrotated, the light travels toward -z, and a
 * positive yaw turns it toward +x. Several cases take one projector through a series of states, so
 * their steps depend on the order in which they stand.
 */
#include "testregistry.h"

#include "projectors/ProjectorModel.h"

#include <QtTest>

#include <cmath>

namespace {
bool near(double a, double b, double eps = 1e-5)
{
    return std::fabs(a - b) <= eps;
}

// Throw ratio 2 on a 16:10 panel, the lens state of the image-rectangle figures.
void opticsSetupLens(ProjectorModel &prj)
{
    // A 16:9 image uses the full panel width but only part of its height. Offset 100 places the
    // lower edge of a desktop image on the optical axis.
    prj.mThrowRatio = 2.0;
    prj.mPanelAspect = PrjAR_16_10;
    prj.mImageAspect = PrjAR_16_9;
    prj.mOffset = 100.0f;
}
} // namespace

class TestProjectorOptics : public QObject
{
    Q_OBJECT
private slots:
    void throwRatioFromZoom_data()
    {
        QTest::addColumn<double>("trMin");
        QTest::addColumn<double>("trMax");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<double>("expected");
        // Zoom runs backwards: 100 is the wide end with the smallest ratio and 0 the tele end.
        // Between them it is linear, so zoom 50 gives 3.0 - 0.5 * 1.5 = 2.25.
        QTest::newRow("wide end") << 1.5 << 3.0 << 100.0f << 1.5;
        QTest::newRow("tele end") << 1.5 << 3.0 << 0.0f << 3.0;
        QTest::newRow("middle") << 1.5 << 3.0 << 50.0f << 2.25;
        // a fixed lens keeps the throw ratio the database gave
        QTest::newRow("fixed lens") << 2.0 << 2.0 << 30.0f << 1.7;
    }
    void throwRatioFromZoom()
    {
        QFETCH(double, trMin);
        QFETCH(double, trMax);
        QFETCH(float, zoom);
        QFETCH(double, expected);
        ProjectorModel prj(nullptr, QString(), QString());
        // A starting value that no zoom row expects. Only the fixed lens, whose two limits are
        // equal, may keep it, even though its limits say 2.0.
        prj.mThrowRatio = 1.7;
        prj.mThrowRatioMin = trMin;
        prj.mThrowRatioMax = trMax;
        prj.mZoom = zoom;
        prj.updateThrowRatio();
        QVERIFY2(near(prj.mThrowRatio, expected), qPrintable(QString::number(prj.mThrowRatio)));
    }

    void throwAngles()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mThrowRatio = 2.0;
        prj.updateThrowAngles();
        // Half the width over the distance is 1 / (2 * 2) = 0.25. The 16:10 height is 5/8 of the
        // width, which gives 5/32 for the vertical angle.
        QVERIFY(near(prj.mThrowAngleH, 2.0 * std::atan(0.25)));
        QVERIFY(near(prj.mThrowAngleV, 2.0 * std::atan(5.0 / 32.0)));
        QVERIFY(near(prj.mThrowAngleH, 0.490, 5e-4));
        QVERIFY(near(prj.mThrowAngleV, 0.310, 5e-4));

        // a zero throw ratio from a file leaves the angles as they were
        prj.mThrowRatio = 0.0;
        prj.updateThrowAngles();
        QVERIFY(near(prj.mThrowAngleH, 0.490, 5e-4));
        prj.mThrowRatio = 2.0;
        // An unknown aspect must still give a usable angle, and the one expected is that of 16:10.
        prj.mPanelAspect = 7; // no such aspect
        prj.updateThrowAngles();
        QVERIFY(std::isfinite(prj.mThrowAngleV));
        QVERIFY(near(prj.mThrowAngleV, 0.310, 5e-4));
    }

    void imageRectAtDistance_data()
    {
        QTest::addColumn<int>("imageAspect");
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("offset");
        QTest::addColumn<float>("shiftH");
        QTest::addColumn<QRectF>("expected");
        // The y axis points up, so top is the upper edge and the height is negative. Here the
        // image reaches from 1.125 down to 0.
        QTest::newRow("desktop 16:9 above the axis") << int(PrjAR_16_9) << 0 << 100.0f << 0.0f
                                                     << QRectF(-1.0, 1.125, 2.0, -1.125);
        // Ceiling mounting mirrors the image about the axis: the upper edge now lies on it and the
        // picture hangs below.
        QTest::newRow("ceiling 16:9 below the axis") << int(PrjAR_16_9) << 1 << 100.0f << 0.0f
                                                     << QRectF(-1.0, 0.0, 2.0, -1.125);
        // The panel height of 1.25 limits a 4:3 image, so its width is 1.25 * 4 / 3 = 5/3 and its
        // left edge is at -5/6.
        QTest::newRow("4:3 letter-boxed") << int(PrjAR_4_3) << 0 << 100.0f << 0.0f
                                          << QRectF(-5.0 / 6.0, 1.25, 5.0 / 3.0, -1.25);
        QTest::newRow("offset 50 centred") << int(PrjAR_16_9) << 0 << 50.0f << 0.0f
                                           << QRectF(-1.0, 0.5625, 2.0, -1.125);
        // The shift is a percentage of the image width: 10% of 2 m moves the left edge from -1.0
        // to -0.8.
        QTest::newRow("horizontal shift 10%") << int(PrjAR_16_9) << 0 << 100.0f << 10.0f
                                              << QRectF(-0.8, 1.125, 2.0, -1.125);
    }
    void imageRectAtDistance()
    {
        QFETCH(int, imageAspect);
        QFETCH(int, installation);
        QFETCH(float, offset);
        QFETCH(float, shiftH);
        QFETCH(QRectF, expected);
        ProjectorModel prj(nullptr, QString(), QString());
        opticsSetupLens(prj);
        prj.mImageAspect = imageAspect;
        prj.mInstallation = installation;
        prj.mOffset = offset;
        prj.mLensShift.setHRange(-20, 20);
        prj.mLensShift.shiftH = shiftH;
        QRectF rect;
        prj.calcImageRect(rect, 4.0f);
        QVERIFY2(near(rect.left(), expected.left()) && near(rect.top(), expected.top())
                     && near(rect.width(), expected.width()) && near(rect.height(), expected.height()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(rect.left()).arg(rect.top()).arg(rect.width()).arg(rect.height())));
    }

    void imageRectWithoutThrowRatioIsUnchanged()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        opticsSetupLens(prj);
        prj.mThrowRatio = 0.0;
        // Arbitrary values, so that any write to the rectangle is noticed when the throw ratio
        // gives no width.
        QRectF rect(1, 2, 3, 4);
        prj.calcImageRect(rect, 4.0f);
        QCOMPARE(rect, QRectF(1, 2, 3, 4));
    }

    void lensPositionAndOpticalAxis()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = QVector3D(1.0f, 2.0f, 3.0f);
        prj.mPupilWide = 0.1f;
        prj.mPupilTele = 0.05f;
        prj.mHdrDimensions.setZ(0.02f);
        prj.mZoom = 100.0f;
        // At zoom 100 the wide pupil applies: 3 + 0.1 - 0.02 = 3.08. At zoom 0 the tele pupil
        // gives 3 + 0.05 - 0.02 = 3.03.
        QVERIFY(near(prj.getLensPosition().z(), 3.08));
        prj.mZoom = 0.0f;
        QVERIFY(near(prj.getLensPosition().z(), 3.03));
        QCOMPARE(prj.getLensPosition().x(), 1.0f);
        prj.mIsUst = true;
        QCOMPARE(prj.getLensPosition(), QVector3D(1.0f, 2.0f, 3.0f));

        prj.mOffset = 120.0f;
        prj.mLensShift.shiftV = 10.0f;
        prj.mLensShift.shiftH = -5.0f;
        float h = 0, v = 0;
        prj.getOpticalAxisPos(&h, &v);
        // Horizontally the axis starts at 50, so 50 - 5 = 45. Vertically the offset and the shift
        // add up to 120 + 10 = 130.
        QCOMPARE(h, 45.0f);
        QCOMPARE(v, 130.0f);
        prj.mInstallation = InstallCeiling;
        // Either output may be left out, as h is here. The ceiling turns the offset into 100 - 120
        // = -20 and the shift still adds 10. Setting mInstallation directly does not mirror the
        // shift the way setInstallation() does.
        prj.getOpticalAxisPos(nullptr, &v);
        QCOMPARE(v, -10.0f);
    }

    // An off-axis lens's image centre lands on the aim from the lens as it
    // stands after the move, which turns with the body; the lens may stand
    // before the body (lead > 0) or behind it. A move that would take the
    // body below its stand or through the ceiling (the body 0.1 m high,
    // starting at 1.5 m) stops there and turns it instead.
    void imageCentreLandsOnAim_data()
    {
        QTest::addColumn<bool>("turn"); // aimImageCentreAt, else centreImageAt
        QTest::addColumn<QVector3D>("rotation");
        QTest::addColumn<QVector3D>("aim"); // right, up, ahead of the body, before any pitch
        QTest::addColumn<float>("lead");
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("stand");
        QTest::addColumn<float>("ceiling");
        // An infinite limit never binds, and the isfinite checks below skip it.
        const float none = std::numeric_limits<float>::infinity();
        QTest::newRow("turned up") << true << QVector3D(0, 30, 0) << QVector3D(0, 2.5f, 5) << 0.3f
                                   << int(InstallDesktop) << -none << none;
        QTest::newRow("turned down") << true << QVector3D(10, -60, 0) << QVector3D(0, -1.5f, 4) << 0.3f
                                     << int(InstallDesktop) << -none << none;
        QTest::newRow("turned, lens behind") << true << QVector3D(0, 0, 0) << QVector3D(0, 1.0f, 3) << -0.2f
                                             << int(InstallDesktop) << -none << none;
        QTest::newRow("moved, pitched") << false << QVector3D(20, -50, 0) << QVector3D(0.4f, 1.0f, 4) << 0.3f
                                        << int(InstallDesktop) << -none << none;
        QTest::newRow("moved, rolled") << false << QVector3D(-15, 120, 30) << QVector3D(-0.5f, -0.5f, 3) << 0.3f
                                       << int(InstallDesktop) << -none << none;
        // The image centre rises 0.5625 / 4, about 0.14 per metre, so over 3.7 m a level body
        // would have to stand near y = 0.98. The stand holds its centre at 1.2 + 0.05 = 1.25, and
        // a tilt makes up the rest.
        QTest::newRow("moved onto the stand") << false << QVector3D(0, 30, 0) << QVector3D(0, 0.0f, 4) << 0.3f
                                              << int(InstallDesktop) << 1.2f << none;
        QTest::newRow("moved under the ceiling") << false << QVector3D(0, 30, 0) << QVector3D(0, 0.0f, 4) << 0.3f
                                                 << int(InstallCeiling) << -none << 1.8f;
    }
    void imageCentreLandsOnAim()
    {
        QFETCH(bool, turn);
        QFETCH(QVector3D, rotation);
        QFETCH(QVector3D, aim);
        QFETCH(float, lead);
        QFETCH(int, installation);
        QFETCH(float, stand);
        QFETCH(float, ceiling);
        ProjectorModel prj(nullptr, QString(), QString());
        opticsSetupLens(prj);
        prj.mInstallation = installation;
        prj.position = QVector3D(1.0f, 1.5f, 2.0f);
        prj.rotation = rotation;
        prj.setHdrDimensions(0.2f, 0.1f, 0.35f);
        prj.mDimensions = QVector3D(0.3f, 0.1f, 0.25f);
        // The lens sits at the pupil distance less the head depth of 0.35, which leaves it lead
        // metres ahead of the body. Equal pupils take the zoom out of the sum.
        prj.mPupilWide = prj.mPupilTele = 0.35f - lead;
        const float yaw = rotation.y() * float(M_PI) / 180.0f;
        // Level directions from the yaw alone: at yaw 0 right is +x and ahead is -z. Pitch and
        // roll are left out, so the aim stays the same however the body is tilted.
        const QVector3D right(std::cos(yaw), 0, std::sin(yaw)), ahead(std::sin(yaw), 0, -std::cos(yaw));
        const QVector3D target = prj.position + aim.x() * right + QVector3D(0, aim.y(), 0) + aim.z() * ahead;
        if (turn)
            prj.aimImageCentreAt(target);
        else
            prj.centreImageAt(target, stand, ceiling);
        // a limit the row gives is the one the body met
        if (std::isfinite(stand))
            QVERIFY(std::fabs(prj.position.y() - (stand + 0.05f)) < 1e-5f);
        // Half the body height is 0.05, so under a ceiling at 1.8 the body's centre must stop at
        // 1.75.
        if (std::isfinite(ceiling))
            QVERIFY(std::fabs(prj.position.y() - (ceiling - 0.05f)) < 1e-5f);

        QVector3D dir, across, up;
        // Read after the move, because the lens and its axes have turned with the body.
        prj.getLightFrame(&dir, &across, &up);
        const QPointF slope = prj.imageCentreSlope();
        // A zero slope would mean a lens on its axis, and the case would then prove nothing about
        // off-axis aiming.
        QVERIFY(!slope.isNull());
        const QVector3D lens = prj.getLensPosition();
        QVERIFY(std::fabs(QVector3D::dotProduct(lens - prj.position, dir) - lead) < 1e-5f);
        // distanceToLine expects a unit direction, so the ray is normalized before it is used.
        const QVector3D centreRay = (dir + across * float(slope.x()) + up * float(slope.y())).normalized();
        const float missed = target.distanceToLine(lens, centreRay);
        QVERIFY2(missed < 1e-4f, qPrintable(QStringLiteral("missed by %1 m").arg(missed)));
        // The distance above is to an endless line, which a target behind the lens could also
        // meet. This makes sure it lies ahead.
        QVERIFY(QVector3D::dotProduct(target - lens, centreRay) > 0.0f);
    }

    void installationMirrorsShift()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mLensShift.setMode(3);
        prj.mLensShift.setVRange(0, 50);
        prj.mLensShift.setHRange(-10, 20);
        prj.mLensShift.shiftV = 20.0f;
        prj.mLensShift.shiftH = 5.0f;

        prj.setInstallation(InstallCeiling);
        QCOMPARE(prj.mInstallation, int(InstallCeiling));
        // Mirroring negates a range and swaps its ends, so 0 to 50 becomes -50 to 0 and -10 to 20
        // becomes -20 to 10. The shifts only change sign.
        QCOMPARE(prj.mLensShift.vMin, -50.0f);
        QCOMPARE(prj.mLensShift.vMax, 0.0f);
        QCOMPARE(prj.mLensShift.hMin, -20.0f);
        QCOMPARE(prj.mLensShift.hMax, 10.0f);
        QCOMPARE(prj.mLensShift.shiftV, -20.0f);
        QCOMPARE(prj.mLensShift.shiftH, -5.0f);

        // the same value again changes nothing
        prj.setInstallation(InstallCeiling);
        // A second mirroring would have brought this back to 0. Mirroring undoes itself, so the
        // return to desktop below must restore the starting values.
        QCOMPARE(prj.mLensShift.vMin, -50.0f);

        prj.setInstallation(InstallDesktop);
        QCOMPARE(prj.mLensShift.vMin, 0.0f);
        QCOMPARE(prj.mLensShift.vMax, 50.0f);
        QCOMPARE(prj.mLensShift.shiftV, 20.0f);
        QCOMPARE(prj.mLensShift.shiftH, 5.0f);
    }

    void luminance_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<float>("briRatio");
        QTest::addColumn<float>("lux");
        QTest::addColumn<float>("nit");
        // 5000 lm over 2.5 square metres is 2000 lux. Dividing by pi gives 636.62 nit at a gain of
        // 1.
        QTest::newRow("5000 lm on 2 x 1.25 m") << 2.0 << 1.25 << 100.0f << 2000.0f << 636.6198f;
        QTest::newRow("lens at half brightness") << 2.0 << 1.25 << 50.0f << 1000.0f << 318.3099f;
        // an empty image receives no measurable light
        QTest::newRow("empty image") << 0.0 << 1.25 << 100.0f << 0.0f << 0.0f;
    }
    void luminance()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(float, briRatio);
        QFETCH(float, lux);
        QFETCH(float, nit);
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mBrightness = 5000.0f;
        prj.mBriRatio = briRatio;
        // Neither start value is a possible result, so an output that is never written fails.
        float outLux = -1, outNit = -1;
        prj.calcLuminanceByImageSize(width, height, 1.0f, &outLux, &outNit);
        QVERIFY(near(outLux, lux, 1e-2));
        QVERIFY(near(outNit, nit, 1e-2));
        QCOMPARE(prj.mLux, outLux);
        QCOMPARE(prj.mNit, outNit);
    }

    void luminanceAtDistance()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mBrightness = 5000.0f;
        prj.mThrowRatio = 2.0;
        // the full panel counts, not the chosen image aspect
        prj.mImageAspect = PrjAR_4_3;
        float lux = 0, nit = 0;
        prj.calcLuminanceAtDistance(4.0f, 1.0f, &lux, &nit);
        // The panel covers 2 x 1.25 m at this distance. The 4:3 image would cover only 5/3 x 1.25
        // m and give 2400 lux.
        QVERIFY(near(lux, 2000.0, 1e-2));
        QVERIFY(near(prj.calcIlluminanceAtDistance(4.0f), 2000.0, 1e-2));

        prj.mThrowRatio = 0.0;
        prj.calcLuminanceAtDistance(4.0f, 1.0f, &lux, &nit);
        QCOMPARE(lux, 0.0f);
        QVERIFY(std::isfinite(nit));
        QCOMPARE(prj.calcIlluminanceAtDistance(0.0f), 0.0f);
    }

    void lockRanges()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = QVector3D(0.0f, 1.5f, 4.0f);
        prj.mProjDistance = 4.0f;
        prj.mThrowRatioMin = 1.5;
        prj.mThrowRatioMax = 3.0;
        prj.mThrowRatio = 1.5;
        float cur = -1, lo = -1, hi = -1;
        prj.getLockPjnZRange(&cur, &lo, &hi);
        QCOMPARE(cur, 0.0f);
        QCOMPARE(lo, 0.0f);
        // At ratio 1.5 the image is 4 / 1.5 m wide. The tele end needs 8 m for the same width, so
        // the body can move back by 4 m.
        QVERIFY(near(hi, 4.0));
        prj.mThrowRatio = 3.0;
        prj.getLockPjnZRange(&cur, &lo, &hi);
        // At ratio 3 the image is 4/3 m wide, which the wide end gives from 2 m. The body is thus
        // already 2 m behind its base at z = 2, and at the far end of its travel.
        QVERIFY(near(cur, 2.0));
        QVERIFY(near(hi, cur));
        QVERIFY(near(prj.mLockBase.z(), 2.0));
    }

    void lockMoveCompensatesWithShift()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = QVector3D(0.0f, 1.5f, 4.0f);
        prj.mProjDistance = 4.0f;
        prj.mThrowRatio = prj.mThrowRatioMin = prj.mThrowRatioMax = 2.0;
        prj.mLensShift.setMode(3);
        prj.mLensShift.setHRange(-20, 20);
        prj.mLensShift.setVRange(-50, 50);
        // Works out the base and the ranges from the current state, so it has to follow the shift
        // ranges, here and again after the range is changed below.
        prj.resetLockPjn();
        // width 2 m: the horizontal lock spans -0.4 .. 0.4 m
        QVERIFY(near(prj.mLockRangeX.min, -0.4) && near(prj.mLockRangeX.max, 0.4));

        prj.setLockPjnX(prj.mLockRangeX.min);
        // Moving the body by -0.4 m on a 2 m wide image takes 20% of shift the other way to keep
        // the image in place.
        QVERIFY(near(prj.mLensShift.shiftH, 20.0));
        QVERIFY(near(prj.position.x(), -0.4));
        prj.setLockPjnX(prj.mLockRangeX.max);
        QVERIFY(near(prj.mLensShift.shiftH, -20.0));
        QVERIFY(near(prj.position.x(), 0.4));
        prj.setLockPjnY(prj.mLockRangeY.min);
        QVERIFY(near(prj.mLensShift.shiftV, 50.0));

        // an axis without a range leaves shift and body as they are
        prj.mLensShift.setHRange(0, 0);
        prj.resetLockPjn();
        const QVector3D before = prj.position;
        // A value other than zero, so that a shift recalculated from the empty range would be
        // noticed.
        prj.mLensShift.shiftH = 3.0f;
        prj.setLockPjnX(0.1f);
        QCOMPARE(prj.mLensShift.shiftH, 3.0f);
        QCOMPARE(prj.position, before);
    }

    void lockOffsetTurnsWithYawAndPitch()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        QVERIFY(near(prj.calcLockPjnOffsetVector(1, 2, 3).distanceToPoint(QVector3D(1, 2, 3)), 0.0));
        prj.rotation = QVector3D(0.0f, 90.0f, 0.0f);
        // The sine and cosine of 90 degrees are not exact in float, so the result is compared by
        // distance, not for equality.
        QVERIFY(prj.calcLockPjnOffsetVector(1, 0, 0).distanceToPoint(QVector3D(0, 0, 1)) < 1e-5f);
        QVERIFY(prj.calcLockPjnOffsetVector(0, 0, 1).distanceToPoint(QVector3D(-1, 0, 0)) < 1e-5f);
        // Replaces the yaw, so this checks pitch alone: a move backward along the body's z axis
        // becomes a move straight down.
        prj.rotation = QVector3D(90.0f, 0.0f, 0.0f);
        QVERIFY(prj.calcLockPjnOffsetVector(0, 0, 1).distanceToPoint(QVector3D(0, -1, 0)) < 1e-5f);
    }
};

TRELVO_TEST(TestProjectorOptics, "ProjectorOptics")
#include "tst_ProjectorOptics.moc"
