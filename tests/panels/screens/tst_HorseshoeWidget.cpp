#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "panels/screens/HorseshoeWidget.h"
#include "shapes/HorseshoeModel.h"
#include "ui_HorseshoeWidget.h"

#include <QRadioButton>
#include <QtTest>

#include <cmath>

// The horseshoe panel on its real form against a real main page, room
// 8 x 4.5 x 10 m: keeping a wall-attached horseshoe in the room after a
// size edit, the radios that act when toggled on, the side wall's ranges,
// Fit, a room resize and values a project may hold.
class TestHorseshoeWidget : public QObject, public PanelBench<HorseshoeWidget, HorseshoeModel, ObjHorseshoe>
{
    Q_OBJECT

    static bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

    // The screen on a wall with the given shape, shown again.
    void place(StickToWall wall, const QVector3D &position, float radius, float leg, float height = 3.0f)
    {
        mScreen->setStickToWall(wall);
        mScreen->position = position;
        mScreen->mRadius = radius;
        mScreen->mLegLength = leg;
        mScreen->mHeight = height;
        mScreen->setScreenShape();
        mPanel->setRanges();
        mPanel->refreshFromModel();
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
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Horseshoe"));
        QCOMPARE(ui()->spinBox_Radius->value(), 4.0);
        QCOMPARE(ui()->spinBox_LegLength->value(), 5.0);
        QCOMPARE(ui()->label_15->text(), QStringLiteral("Stiack to Wall"));
        QVERIFY(ui()->pushButton_Fit->isEnabled());
        QCOMPARE(mPanel->width(), 363);
        QCOMPARE(mPanel->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityImageSize"))->text(),
                 QStringLiteral("-"));
    }

    // A size edit that lets the screen reach out of the room moves it back:
    // the size entry first, then one move entry; Undo takes both back.
    void keptInRoomAfterSizeEdit_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("from");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector3D>("to");
        QTest::addColumn<QStringList>("log");
        const QStringList radiusLog{"transform", "resized", "size", "transform", "move"};
        QTest::newRow("front wall, radius 4") << int(WallFront) << QVector3D(0, 0, -5) << "spinBox_Radius" << "4"
                                              << QVector3D(0, 0, -6) << radiusLog;
        QTest::newRow("back wall, radius 4") << int(WallBack) << QVector3D(0, 0, 5) << "spinBox_Radius" << "4"
                                             << QVector3D(0, 0, 6) << radiusLog;
        QTest::newRow("height of the room") << int(WallFront) << QVector3D(0, 1, -5) << "spinBox_Height" << "4.5"
                                            << QVector3D(0, 0, -5)
                                            << QStringList{"resized", "size", "transform", "move"};
        QTest::newRow("free: not kept") << int(WallFree) << QVector3D(0, 1, -5) << "spinBox_Height" << "4.5"
                                        << QVector3D(0, 1, -5) << QStringList{"resized", "size"};
    }
    void keptInRoomAfterSizeEdit()
    {
        QFETCH(int, wall);
        QFETCH(QVector3D, from);
        QFETCH(QString, spin);
        QFETCH(QString, text);
        QFETCH(QVector3D, to);
        QFETCH(QStringList, log);
        place(StickToWall(wall), from, 3.0f, 7.0f);
        logChanges();
        typeInto(mPanel->findChild<QDoubleSpinBox *>(spin), text);
        QCOMPARE(mLog.names, log);
        QCOMPARE(mScreen->position, to);
        mFix->page->undo();
        mFix->page->undo();
        if (log.contains(QLatin1String("move")))
            QCOMPARE(mScreen->position, from);
        QCOMPARE(mScreen->mRadius, 3.0f);
        QCOMPARE(mScreen->mHeight, 3.0f);
    }

    // A leg drag pushes the screen back at its steps (it stood 2 m off its
    // wall) and leaves one size and one move entry.
    void legDragOneEntryPair()
    {
        place(WallFront, QVector3D(0, 0, -3), 3.0f, 5.0f);
        mLog.names.clear();
        const int before = mFix->undoCount();
        dragSlider(ui()->slider_LegLength, {80, 90, 100});
        QCOMPARE(mScreen->position, QVector3D(0, 0, -5));
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        QCOMPARE(mFix->undoCount(), before + 2);
        mFix->page->undo();
        QCOMPARE(mScreen->position, QVector3D(0, 0, -3));
        mFix->page->undo();
        QCOMPARE(mScreen->mLegLength, 5.0f);
    }

    // The radios act when one is toggled on: the chosen one clicked does
    // nothing. Off frees the screen and Fit; on again puts it in the middle
    // of the chosen wall. The collision radios set the direction.
    void wallRadios()
    {
        place(WallFront, QVector3D(1, 0, -5), 3.0f, 5.0f);
        const int before = mFix->undoCount();
        ui()->radioButton_WallFront->click();
        QCOMPARE(mScreen->position, QVector3D(1, 0, -5));
        QCOMPARE(mFix->undoCount(), before);
        ui()->checkBox_StickToWall->setChecked(false);
        QCOMPARE(mScreen->mStickToWall, int(WallFree));
        QCOMPARE(mScreen->position, QVector3D(1, 0, -5));
        QVERIFY(!ui()->pushButton_Fit->isEnabled());
        QVERIFY(!ui()->radioButton_WallBack->isEnabled());
        ui()->checkBox_StickToWall->setChecked(true);
        QCOMPARE(mScreen->position, QVector3D(0, 0, -5));
        QVERIFY(ui()->pushButton_Fit->isEnabled());
        mPanel->findChild<QRadioButton *>(QStringLiteral("radioButton_CollisionFreeUpDown"))->click();
        QCOMPARE(mScreen->mCollisionDir, 1);
    }

    // On the left wall X and the yaw are tied and X spans the whole room
    // either way; Fit there fills the room with one fit-to-wall entry.
    void leftWallAndFit()
    {
        ui()->radioButton_WallLeft->click();
        QCOMPARE(mScreen->position, QVector3D(-4, 0, 0));
        QVERIFY(!ui()->spinBox_PosX->isEnabled() && !ui()->slider_RotY->isEnabled());
        QVERIFY(ui()->spinBox_PosY->isEnabled() && ui()->spinBox_PosZ->isEnabled());
        QCOMPARE(ui()->spinBox_PosX->minimum(), -8.0);
        QCOMPARE(ui()->spinBox_PosX->maximum(), 8.0);
        QCOMPARE(ui()->spinBox_PosX->text(), QStringLiteral("-4.00"));
        mLog.names.clear();
        ui()->pushButton_Fit->click();
        QVERIFY(near(mScreen->mRadius, 5.0f) && near(mScreen->mHeight, 4.5f) && near(mScreen->mLegLength, 3.0f));
        QCOMPARE(mScreen->position, QVector3D(-4, 0, 0));
        QCOMPARE(mScreen->rotation.y(), 90.0f);
        QCOMPARE(mLog.names, QStringList{QStringLiteral("fit")});
        mFix->page->undo();
        QCOMPARE(mScreen->mRadius, 4.0f);
    }

    // The wall is applied again: a screen on the back wall follows it, its
    // shape kept, with no entry.
    void backWallFollowsRoomDepth()
    {
        ui()->radioButton_WallBack->click();
        QCOMPARE(mScreen->position.z(), 5.0f);
        const int before = mFix->undoCount();
        globalSettings.roomDepth = 12.0f;
        mPanel->slotRoomSizeChanged(nullptr);
        QCOMPARE(mScreen->position.z(), 6.0f);
        QCOMPARE(mScreen->mRadius, 4.0f);
        QCOMPARE(mScreen->mLegLength, 5.0f);
        QCOMPARE(mFix->undoCount(), before);
        QCOMPARE(ui()->spinBox_PosZ->value(), 6.0);
    }

    // What a project may hold: ranges stay finite and ordered (a radius
    // beyond a side wall leaves the legs the range 0 to 0), the model keeps
    // its values, a size edit still keeps the screen where it can.
    void projectValuesOutOfRange_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("leg");
        QTest::addColumn<float>("flat");
        QTest::newRow("radius beyond the side wall") << int(WallLeft) << 10.0f << 3.0f << 2.0f << 0.0f;
        QTest::newRow("nothing positive") << int(WallFront) << -1.0f << 0.0f << -3.0f << 150.0f;
        QTest::newRow("not finite") << int(WallBack) << std::nanf("") << std::nanf("") << 2.0f << -5.0f;
        QTest::newRow("unknown wall") << 9 << 3.0f << 3.0f << 2.0f << 10.0f;
    }
    void projectValuesOutOfRange()
    {
        QFETCH(int, wall);
        QFETCH(float, radius);
        QFETCH(float, height);
        QFETCH(float, leg);
        QFETCH(float, flat);
        mScreen->mStickToWall = wall;
        mScreen->mRadius = radius;
        mScreen->mHeight = height;
        mScreen->mLegLength = leg;
        mScreen->mFlatRatio = flat;
        mPanel->setRanges();
        mPanel->refreshFromModel();
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>())
            QVERIFY2(std::isfinite(s->value()) && s->minimum() <= s->maximum(), qPrintable(s->objectName()));
        QCOMPARE(mScreen->mFlatRatio, flat);
        QCOMPARE(mScreen->mLegLength, leg);
        typeInto(ui()->spinBox_Height, QStringLiteral("2"));
        QVERIFY(std::isfinite(mScreen->position.x()) && std::isfinite(mScreen->position.z()));
    }
};

TRELVO_TEST(TestHorseshoeWidget, "HorseshoeWidget")
#include "tst_HorseshoeWidget.moc"
