#include "testregistry.h"

#include "project/LayoutRecord.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>

// Every projector setting the layout record lists is taken, compared and put
// back: a setting in the list cannot be missed by one of the three.
class TestLayoutRecord : public QObject
{
    Q_OBJECT

    // Each setting of the projector away from its default.
    static void varySettings(ProjectorModel &prj)
    {
        prj.mModelName = QStringLiteral("QZ-N5200U");
        prj.mLensPartName = QStringLiteral("QZ-LZ13");
        prj.mLensSource = 1;
        prj.position = QVector3D(1.0f, 2.0f, 3.0f);
        prj.rotation = QVector3D(-10.0f, 20.0f, 5.0f);
        prj.mInstallation = 1;
        prj.mImageAspect = PrjAR_16_9;
        prj.mZoom = 0.7f;
        prj.mThrowRatio = 1.7;
        prj.mLensShift.mode = 3;
        prj.mLensShift.shiftV = 12.0f;
        prj.mKeystoneActive = true;
        prj.mKeystoneH = 3.0f;
        prj.mKeystoneV = -4.0f;
        prj.mKeystoneRot = 1.5f;
        prj.mLockPjn = true;
        prj.mLockOffset = QVector3D(0.1f, 0.2f, 0.3f);
        prj.mLockBase = QVector3D(4.0f, 5.0f, 6.0f);
        prj.mLockRangeX = {-0.3f, 0.4f};
        prj.mLockRangeY = {-0.5f, 0.6f};
        prj.mLockRangeZ = {-0.7f, 0.8f};
        prj.mAlignToCenter = true;
        prj.mCenterDistance = 2.5f;
        prj.mSurfaceDistance = 3.5f;
        prj.mCenterAngle = 33.0f;
        prj.mLayoutWRatio = 0.25f;
        prj.mLayoutHRatio = 0.75f;
        prj.mLayoutRow = 2;
        prj.mEdgeBlendBounds = {1, 2, 3, 4};
        prj.mBlendEdgePercents = {0.1f, 0.2f, 0.3f, 0.4f};
        prj.mColor = QColor(10, 20, 30);
        prj.mTextureBound = QRectF(0.1, 0.2, 0.3, 0.4);
    }

private slots:
    void everySettingIsTakenComparedAndPutBack()
    {
        ProjectorModel plain(nullptr, QStringLiteral("QZ-H22K"), QString());
        ProjectorModel varied(nullptr, QStringLiteral("QZ-H22K"), QString());
        varySettings(varied);
        const LayoutPrjRecord before = takeProjectorRecord(plain);
        const LayoutPrjRecord other = takeProjectorRecord(varied);
        int walked = 0;
        walkProjectorSettings([&](auto setting, auto) {
            const QByteArray which = QByteArray("setting ") + QByteArray::number(walked++);
            // that one setting changed: the comparison sees it
            LayoutPrjRecord changed = before;
            changed.*setting = other.*setting;
            QVERIFY2(!sameProjectorRecord(before, changed), which.constData());
            // and the projector takes it back, the others left as they were
            putProjectorRecord(plain, changed);
            QVERIFY2(sameProjectorRecord(takeProjectorRecord(plain), changed), which.constData());
            putProjectorRecord(plain, before);
            QVERIFY2(sameProjectorRecord(takeProjectorRecord(plain), before), which.constData());
        });
        QCOMPARE(walked, 31);
    }
};

TRELVO_TEST(TestLayoutRecord, "LayoutRecord")
#include "tst_LayoutRecord.moc"
