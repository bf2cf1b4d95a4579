#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "panels/screens/PartialdomeWidget.h"
#include "shapes/PartialdomeModel.h"
#include "ui_PartialdomeWidget.h"

#include <QtTest>

#include <cmath>

// The partial-dome panel on its real form against a real main page: the
// shape pairs and their signals, which position pairs a wall or the lock
// leaves free, the four walls, a room resize and values a project may hold.
class TestPartialdomeWidget : public QObject,
                              public PanelBench<PartialdomeWidget, PartialdomeModel, ObjPartialdome>
{
    Q_OBJECT

    QList<QWidget *> positionWidgets() const
    {
        return {ui()->slider_PosX, ui()->spinBox_PosX, ui()->slider_PosY, ui()->spinBox_PosY,
                ui()->slider_PosZ, ui()->spinBox_PosZ, ui()->slider_PanAngle, ui()->spinBox_PanAngle};
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void init()
    {
        setUpPanel();
        QVERIFY(showUnlockedScreen());
    }

    void cleanup() { tearDownPanel(); }

    void newScreenShown()
    {
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Partial Dome"));
        QCOMPARE(ui()->spinBox_Radius->value(), 3.0);
        QCOMPARE(ui()->spinBox_TopOpenRate->value(), 60.0);
        QCOMPARE(ui()->spinBox_RingOpening->value(), 50.0);
        QCOMPARE(ui()->spinBox_PosZ->value(), -5.0);
        QVERIFY(ui()->checkBox_StickToWall->isChecked());
        QVERIFY(ui()->radioButton_WallFront->isChecked());
        QVERIFY(!mPanel->findChild<QWidget *>(QStringLiteral("pushButton_Fit")));
        QCOMPARE(ui()->checkBox_FitTextureOn->text(), QStringLiteral("VIsible"));
        // A new partial dome's layout hangs from the ceiling.
        QCOMPARE(mPanel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"))->currentIndex(), 1);
    }

    // Only the radius moves the dome (its centre follows); every shape edit
    // asks for one size entry that Undo takes back.
    void shapeEdits_data()
    {
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<float>("value");
        QTest::addColumn<QStringList>("log");
        const QStringList moving{"transform", "resized", "size"};
        const QStringList sizing{"resized", "size"};
        QTest::newRow("radius") << "spinBox_Radius" << "4" << 0 << 4.0f << moving;
        QTest::newRow("pan") << "spinBox_PanAngle" << "30" << 1 << 30.0f << sizing;
        QTest::newRow("top opening") << "spinBox_TopOpenRate" << "20" << 2 << 20.0f << sizing;
        QTest::newRow("ring opening to 100 %") << "spinBox_RingOpening" << "100" << 3 << 100.0f << sizing;
    }
    void shapeEdits()
    {
        QFETCH(QString, spin);
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(float, value);
        QFETCH(QStringList, log);
        float ScreenShapeModel::*const fields[] = {&ScreenShapeModel::mRadius, &ScreenShapeModel::mPan,
                                                    &ScreenShapeModel::mTopOpening, &ScreenShapeModel::mRingOpening};
        QVector<float> before;
        for (auto f : fields)
            before << mScreen->*f;
        logChanges();
        typeInto(mPanel->findChild<QDoubleSpinBox *>(spin), text);
        QCOMPARE(mLog.names, log);
        QCOMPARE(mScreen->*fields[field], value);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
        mFix->page->undo();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(mScreen->*fields[i], before.at(i));
    }

    // A radius drag moves the dome at every step and asks for one entry.
    void radiusDragOneEntry()
    {
        logChanges();
        const int before = mFix->undoCount();
        dragSlider(ui()->slider_Radius, {20, 30, 40});
        QCOMPARE(mLog.names.count(QStringLiteral("transform")), 3);
        QCOMPARE(mLog.names.count(QStringLiteral("size")), 1);
        QCOMPARE(mFix->undoCount(), before + 1);
    }

    // Which of the eight position widgets are on: the lock holds all, a
    // wall its own axis, the floor, the ceiling or no wall none; the wall
    // radios stay on under the lock.
    void positionEnabling_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("wall");
        QTest::addColumn<QList<bool>>("on"); // x, y, z, pan
        QTest::newRow("front") << false << int(WallFront) << QList<bool>{true, true, false, true};
        QTest::newRow("right") << false << int(WallRight) << QList<bool>{false, true, true, true};
        QTest::newRow("locked") << true << int(WallFront) << QList<bool>{false, false, false, false};
        QTest::newRow("free") << false << int(WallFree) << QList<bool>{true, true, true, true};
        QTest::newRow("ceiling from outside") << false << int(WallCeiling) << QList<bool>{true, true, true, true};
        QTest::newRow("floor, locked") << true << int(WallFloor) << QList<bool>{false, false, false, false};
    }
    void positionEnabling()
    {
        QFETCH(bool, locked);
        QFETCH(int, wall);
        QFETCH(QList<bool>, on);
        mScreen->positionLocked = locked;
        mScreen->mStickToWall = wall;
        mPanel->refreshFromModel();
        const QList<QWidget *> widgets = positionWidgets();
        for (int i = 0; i < widgets.size(); ++i)
            QVERIFY2(widgets.at(i)->isEnabled() == on.at(i / 2), qPrintable(widgets.at(i)->objectName()));
        QCOMPARE(ui()->checkBox_StickToWall->isChecked(), wall != WallFree);
        QCOMPARE(ui()->radioButton_WallFront->isEnabled(), wall != WallFree);
        // The floor and the ceiling have no radio: none is shown chosen.
        const bool radioShown = ui()->radioButton_WallFront->isChecked() || ui()->radioButton_WallRight->isChecked();
        QCOMPARE(radioShown, wall != WallFloor && wall != WallCeiling);
    }

    // The box off frees the dome where it stands; on again puts it on the
    // chosen wall, and Undo brings it back. A click on the chosen radio puts
    // the dome back in the middle of its wall, also under the lock.
    void stickToWall()
    {
        ui()->checkBox_StickToWall->setChecked(false);
        QCOMPARE(mScreen->mStickToWall, int(WallFree));
        QVERIFY(!ui()->radioButton_WallFront->isEnabled());
        mScreen->position = QVector3D(1.0f, 0.0f, -2.0f);
        mPanel->refreshFromModel();
        const int before = mFix->undoCount();
        ui()->checkBox_StickToWall->setChecked(true);
        QCOMPARE(mScreen->mStickToWall, int(WallFront));
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
        QCOMPARE(mFix->undoCount(), before + 1);
        mFix->page->undo();
        QCOMPARE(mScreen->position, QVector3D(1.0f, 0.0f, -2.0f));

        mPanel->refreshFromModel();
        typeInto(ui()->spinBox_PosX, QStringLiteral("2"));
        QCOMPARE(mScreen->position.x(), 2.0f);
        ui()->radioButton_WallFront->click();
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
        ui()->checkBox_PositionLock->setChecked(true);
        ui()->radioButton_WallLeft->click();
        QCOMPARE(mScreen->position, QVector3D(-4.0f, 0.0f, 0.0f));
        QCOMPARE(mScreen->rotation.y(), 90.0f);
    }

    // The dome keeps its coordinates; only the ranges follow the room.
    void roomResizeKeepsCoordinates()
    {
        globalSettings.roomDepth = 12.0f;
        const int before = mFix->undoCount();
        mPanel->slotRoomSizeChanged(nullptr);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
        QCOMPARE(ui()->spinBox_PosZ->minimum(), -9.0);
        QCOMPARE(mFix->undoCount(), before);
    }

    // The length unit rewrites the radius' unit with X, Y and Z, not "deg"
    // or "%"; the radius starts at 0.1 of the shown unit, or at the
    // smallest step the unit shows (1 mm), never at 0.
    void lengthUnit()
    {
        mPanel->slotLengthUnitChanged(UnitMillimetre);
        QCOMPARE(ui()->label_UnitLen_4->text(), QStringLiteral("mm"));
        QCOMPARE(ui()->label_UnitLen->text(), QStringLiteral("mm"));
        QCOMPARE(ui()->label_24->text(), QStringLiteral("deg"));
        QCOMPARE(ui()->label_27->text(), QStringLiteral("%"));
        QCOMPARE(ui()->spinBox_Radius->minimum(), 1.0);
        QCOMPARE(ui()->spinBox_Radius->value(), 3000.0);
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        QCOMPARE(ui()->spinBox_Radius->minimum(), 0.1);
    }

    // What a project may hold shows without NaN and is left in the model.
    void projectValuesOutOfRange()
    {
        mScreen->mRadius = -2.0f;
        mScreen->mTopOpening = 150.0f;
        mScreen->mBottomOpening = -20.0f;
        mScreen->mPan = std::nanf("");
        mScreen->mStickToWall = 9;
        mPanel->setRanges();
        mPanel->refreshFromModel();
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>()) {
            QVERIFY2(std::isfinite(s->value()) && s->minimum() <= s->maximum(), qPrintable(s->objectName()));
        }
        QCOMPARE(ui()->spinBox_TopOpenRate->value(), 100.0);
        QCOMPARE(mScreen->mRadius, -2.0f);
        QCOMPARE(mScreen->mTopOpening, 150.0f);
        QVERIFY(ui()->checkBox_StickToWall->isChecked());
        QVERIFY(ui()->spinBox_PosZ->isEnabled());
    }
};

TRELVO_TEST(TestPartialdomeWidget, "PartialdomeWidget")
#include "tst_PartialdomeWidget.moc"
