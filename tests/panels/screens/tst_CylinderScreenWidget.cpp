#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "panels/screens/CylinderScreenWidget.h"
#include "shapes/CylinderScreenModel.h"
#include "ui_CylinderScreenWidget.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// The cylinder panel on its real form against a real main page: ranges,
// the ring kept in the room at every radius or height step, Fit, the room
// centre, the pan as a shape value and values a project may carry.
class TestCylinderScreenWidget : public QObject,
                                 public PanelBench<CylinderScreenWidget, CylinderScreenModel, ObjCylinder>
{
    Q_OBJECT

    // Unlocked, not located, at position with the given radius 2.
    void placeFree(const QVector3D &position, float radius2)
    {
        mScreen->mRadius2 = radius2;
        showFreeAt(position);
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void init()
    {
        setUpPanel();
        QVERIFY(showScreen());
    }

    void cleanup() { tearDownPanel(); }

    // Radius 2 of 4 m in the 8 m room: X -8.00 to 8.00; radius 1 up to half
    // the depth, the opening 0 to 99 % with one decimal.
    void rangesFollowTheRing()
    {
        QCOMPARE(mScreen->mRadius2, 4.0f);
        QCOMPARE(ui()->spinBox_PosX->minimum(), -8.0);
        QCOMPARE(ui()->spinBox_PosX->maximum(), 8.0);
        QCOMPARE(ui()->spinBox_PosZ->minimum(), -13.0);
        QCOMPARE(ui()->spinBox_Radius1->maximum(), 5.0);
        QCOMPARE(ui()->spinBox_Radius2->maximum(), 4.0);
        QCOMPARE(ui()->spinBox_Opening->maximum(), 99.0);
        QCOMPARE(ui()->spinBox_Opening->decimals(), 1);
        QCOMPARE(ui()->spinBox_PanAngle->maximum(), 180.0);
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Cylinder"));
        QVERIFY(!mPanel->findChild<QWidget *>(QStringLiteral("frame_LayoutPropertyRowPitch"))->isHidden());
    }

    // Radius 2 of 3 m typed at x = 2 m: the ring is moved to x = 1 m with a
    // move entry after the size entry that gives x = 2 m back; at x = 1 m it
    // touches the wall and stays.
    void radiusKeepsTheRingInTheRoom_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("pushed back") << 2.0f << QStringList{"size", "move"};
        QTest::newRow("touching the wall") << 1.0f << QStringList{"size"};
    }
    void radiusKeepsTheRingInTheRoom()
    {
        QFETCH(float, x);
        QFETCH(QStringList, entries);
        placeFree(QVector3D(x, 0.0f, -4.0f), 2.5f);
        QSignalSpy transform(mPanel.get(), &ScreenPanelBase::sigScreenTransformChanged);
        typeInto(ui()->spinBox_Radius2, QStringLiteral("3"));
        QCOMPARE(mScreen->mRadius2, 3.0f);
        QCOMPARE(mScreen->position.x(), 1.0f);
        QCOMPARE(ui()->spinBox_PosX->value(), 1.0);
        QCOMPARE(mLog.names, entries);
        QVERIFY(transform.count() >= 1);
        mFix->page->undo();
        QCOMPARE(mScreen->position.x(), x);
    }

    // A radius drag that pushes the ring back: one size entry and one move
    // entry at the release, which give radius and place back.
    void pushingRadiusDragIsOneEntryPair()
    {
        placeFree(QVector3D(2.0f, 0.0f, -4.0f), 2.0f);
        dragSlider(ui()->slider_Radius2, {ui()->slider_Radius2->value() + 20, ui()->slider_Radius2->value() + 40});
        QVERIFY(mScreen->mRadius2 > 2.0f);
        QVERIFY(mScreen->position.x() < 2.0f);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        mFix->page->undo();
        QCOMPARE(mScreen->position.x(), 2.0f);
        mFix->page->undo();
        QCOMPARE(mScreen->mRadius2, 2.0f);
    }

    // Fit: radius 1 half the depth, radius 2 half the width, the room's
    // height, at (0, 0, -5); the pan stays.
    void fitFillsTheRoom()
    {
        placeFree(QVector3D(1.0f, 0.3f, -4.0f), 3.0f);
        mScreen->mPan = 20.0f;
        ui()->pushButton_Fit->click();
        QCOMPARE(QVector3D(mScreen->mRadius1, mScreen->mRadius2, mScreen->mHeight), QVector3D(5.0f, 4.0f, 4.5f));
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
        QCOMPARE(mScreen->mPan, 20.0f);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        mFix->page->undo();
        mFix->page->undo();
        QCOMPARE(QVector3D(mScreen->mRadius1, mScreen->mRadius2, mScreen->mHeight), QVector3D(4.0f, 3.0f, 2.2f));
        QCOMPARE(mScreen->position, QVector3D(1.0f, 0.3f, -4.0f));
    }

    // "Locate in Room Center" with radius 1 of 4 m: (0, 0, -4) and one move
    // entry; the position pairs off, the pan on; off again emits nothing.
    void locateInRoomCentre()
    {
        placeFree(QVector3D(1.0f, 0.0f, -3.0f), 3.0f);
        QVERIFY(!ui()->checkBox_LocateInRoomCenter->isChecked());
        ui()->checkBox_LocateInRoomCenter->setChecked(true);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -4.0f));
        QCOMPARE(mLog.names, QStringList{"move"});
        QVERIFY(!ui()->spinBox_PosX->isEnabled());
        QVERIFY(ui()->spinBox_PanAngle->isEnabled());
        // A radius edit keeps it in the centre of the room.
        typeInto(ui()->spinBox_Radius1, QStringLiteral("3"));
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -3.0f));
        mLog.names.clear();
        ui()->checkBox_LocateInRoomCenter->setChecked(false);
        QVERIFY(mLog.names.isEmpty());
        QVERIFY(ui()->spinBox_PosX->isEnabled());
    }

    // The pan is a shape value: a size entry, and the lock turns it off.
    void panIsAShapeValue()
    {
        placeFree(QVector3D(0.0f, 0.0f, -4.0f), 4.0f);
        typeInto(ui()->spinBox_PanAngle, QStringLiteral("30"));
        QCOMPARE(mScreen->mPan, 30.0f);
        QCOMPARE(mLog.names, QStringList{"size"});
        mFix->page->undo();
        QCOMPARE(mScreen->mPan, 0.0f);
        ui()->checkBox_PositionLock->setChecked(true);
        QVERIFY(!ui()->spinBox_PanAngle->isEnabled());
        QVERIFY(!ui()->slider_PanAngle->isEnabled());
    }

    // Values a project file may carry show within finite ranges and leave
    // the model as it is.
    void projectValuesOutOfRange_data()
    {
        QTest::addColumn<float>("radius1");
        QTest::addColumn<float>("radius2");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("opening");
        QTest::newRow("radius 1 of 0") << 0.0f << 4.0f << 2.2f << 0.0f;
        QTest::newRow("radius 2 below 0") << 4.0f << -1.0f << 2.2f << 0.0f;
        QTest::newRow("height 0") << 4.0f << 4.0f << 0.0f << 0.0f;
        QTest::newRow("opening 150") << 4.0f << 4.0f << 2.2f << 150.0f;
        QTest::newRow("opening below 0") << 4.0f << 4.0f << 2.2f << -20.0f;
    }
    void projectValuesOutOfRange()
    {
        QFETCH(float, radius1);
        QFETCH(float, radius2);
        QFETCH(float, height);
        QFETCH(float, opening);
        mScreen->mRadius1 = radius1;
        mScreen->mRadius2 = radius2;
        mScreen->mHeight = height;
        mScreen->mRingOpening = opening;
        mPanel->setSceneObject(mScreen->owner);
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>())
            QVERIFY2(std::isfinite(s->value()) && std::isfinite(s->minimum()) && std::isfinite(s->maximum()),
                     qPrintable(s->objectName()));
        QCOMPARE(mScreen->mRadius1, radius1);
        QCOMPARE(mScreen->mRadius2, radius2);
        QCOMPARE(mScreen->mHeight, height);
        QCOMPARE(mScreen->mRingOpening, opening);
    }
};

TRELVO_TEST(TestCylinderScreenWidget, "CylinderScreenWidget")
#include "tst_CylinderScreenWidget.moc"
