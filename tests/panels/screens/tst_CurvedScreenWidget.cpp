/*
 * Drives a curved screen's panel through its form controls and compares the results with the
 * screen model, the other controls and the undo stack. Qt Test builds a new bench before each test
 * function or data row and tears it down after. Most tests show a screen, write model fields
 * directly, call updateStickToWall() so the panel takes them up, then type, click or move a
 * slider. The expected numbers rest on the width being an arc length, tied to radius and extent,
 * and on a room 8 m wide.
 */
#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "panels/screens/CurvedScreenWidget.h"
#include "shapes/CurvedScreenModel.h"
#include "ui_CurvedScreenWidget.h"

#include <QtTest>

#include <cmath>

// The curved panel on its real form against a real main page: radius,
// extent, width and height, the walls, Fit and the undo entries.
class TestCurvedScreenWidget : public QObject, public PanelBench<CurvedScreenWidget, CurvedScreenModel, ObjCurved>
{
    Q_OBJECT

    static bool near(float a, float b, float eps = 0.01f) { return std::fabs(a - b) < eps; }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void init() { setUpPanel(); }

    void cleanup() { tearDownPanel(); }

    // Runs without showScreen(), so these are the values the panel has before a test shows its
    // screen.
    void newPanelShowsDefaults()
    {
        QCOMPARE(ui()->spinBox_Width->value(), 8.0);
        QCOMPARE(ui()->spinBox_Height->value(), 2.5);
        QCOMPARE(ui()->spinBox_Radius->value(), 6.0);
        // Follows from the two values above: 8 / (2 * pi * 6) * 360 = 76.39 degrees, shown with
        // one decimal.
        QCOMPARE(ui()->spinBox_Extent->value(), 76.4);
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Curved screen"));
        QCOMPARE(ui()->slider_Extent->maximum(), 99);
        QCOMPARE(ui()->slider_PosX->maximum(), 100);
    }

    // Extent 90 at radius 6 m, 16:9: 9.42 x 5.30 m, typed or from the slider.
    void extentSetsWidth_data()
    {
        QTest::addColumn<bool>("slider");
        QTest::newRow("spin box") << false;
        QTest::newRow("slider") << true;
    }

    void extentSetsWidth()
    {
        QFETCH(bool, slider);
        showScreen();
        mScreen->mRadius = 6.0f;
        mScreen->mStickToWall = WallFree;
        mPanel->updateStickToWall();
        ui()->comboBox_AspectRatio->setCurrentIndex(AR_16_9);
        float extent = 90.0f;
        if (slider) {
            ui()->slider_Extent->setValue(30);
            // The slider's 0 to 99 spans 5 to 360 degrees linearly, so step 30 is 5 + 107.58 =
            // 112.58 degrees, an arc of about 11.79 m.
            extent = 5.0f + 30.0f / 99.0f * 355.0f;
        } else {
            typeInto(ui()->spinBox_Extent, QStringLiteral("90"));
        }
        // Arc length is the circumference times the share of the full circle. For 90 degrees that
        // is 37.70 / 4 = 9.42 m.
        const float width = 6.2831853f * 6.0f * extent / 360.0f;
        QVERIFY2(near(mScreen->mWidth, width), qPrintable(QString::number(mScreen->mWidth)));
        QVERIFY(near(mScreen->mHeight, width * 9.0f / 16.0f));
        if (!slider) {
            QVERIFY(near(mScreen->mWidth, 9.42f));
            QVERIFY(near(mScreen->mHeight, 5.30f));
        }
        QVERIFY(near(float(ui()->spinBox_Width->value()), mScreen->mWidth));
    }

    void fitOnFrontWall()
    {
        showScreen();
        ui()->pushButton_Fit->click();
        QVERIFY(near(mScreen->mWidth, 8.0f));
        QVERIFY(near(mScreen->mRadius, 8.0f));
        QVERIFY(near(mScreen->mHeight, 4.5f));
        // An arc as long as its radius spans one radian, which is 57.3 degrees.
        QCOMPARE(ui()->spinBox_Extent->value(), 57.3);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
    }

    // Left wall, custom ratio, z = 2 m: typing a width of 8 m moves it to
    // z = 1 m, the size entry first, then the move entry.
    void widenedOnLeftWallMoves()
    {
        showScreen();
        ui()->radioButton_WallLeft->click();
        ui()->checkBox_PositionLock->setChecked(false);
        ui()->comboBox_AspectRatio->setCurrentIndex(AR_CUST);
        mScreen->position.setZ(2.0f);
        mScreen->mWidth = 4.0f;
        mPanel->updateStickToWall();
        // Choosing the wall and the ratio may log entries of its own, so the log and the undo
        // count start from here.
        mLog.names.clear();
        const int before = mFix->undoCount();
        typeInto(ui()->spinBox_Width, QStringLiteral("8"));
        // Half of the 8 m width is 4 m. Around z = 2 the screen would reach z = 6, while around z
        // = 1 it ends at 5, half the room's depth.
        QVERIFY(near(mScreen->position.z(), 1.0f, 1e-4f));
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        QCOMPARE(mFix->undoCount(), before + 2);
        // Undo runs backwards: the first takes back the move while the width is still 8 m, the
        // second the size.
        mFix->page->undo();
        QVERIFY(near(mScreen->position.z(), 2.0f, 1e-4f));
        mFix->page->undo();
        QVERIFY(near(mScreen->mWidth, 4.0f, 1e-4f));
    }

    // A drag is one entry, an arrow step one each, also for the extent.
    void sizeUndoEntries_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<int>("entries");
        // The name picks the slider by its object name "slider_" + pair, so it must match the form
        // exactly.
        for (const char *pair : {"Width", "Radius", "Extent"}) {
            QTest::addRow("%s dragged", pair) << pair << true << 1;
            QTest::addRow("%s three arrow steps", pair) << pair << false << 3;
        }
    }

    void sizeUndoEntries()
    {
        QFETCH(QString, pair);
        QFETCH(bool, drag);
        QFETCH(int, entries);
        showScreen();
        mScreen->mWidth = 3.0f;
        mScreen->mStickToWall = WallFree;
        mPanel->updateStickToWall();
        // Taken after updateStickToWall(), so that anything the panel adjusts there is already
        // part of the size the undo must return to.
        const QVector3D size(mScreen->mWidth, mScreen->mHeight, mScreen->mRadius);
        auto *slider = mPanel->findChild<QAbstractSlider *>(QStringLiteral("slider_") + pair);
        const int before = mFix->undoCount();
        if (drag) {
            dragSlider(slider, {slider->value() + 3, slider->value() + 6, slider->value() + 9});
        } else {
            slider->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(slider, Qt::Key_Up);
        }
        // Without this check a slider that changed nothing could still pass the final comparison.
        QVERIFY(QVector3D(mScreen->mWidth, mScreen->mHeight, mScreen->mRadius) != size);
        QCOMPARE(mFix->undoCount(), before + entries);
        for (int i = 0; i < entries; ++i)
            mFix->page->undo();
        QCOMPARE(QVector3D(mScreen->mWidth, mScreen->mHeight, mScreen->mRadius), size);
    }

    void rangesInCentimetres()
    {
        showScreen();
        lengthUnit = UnitCentimetre;
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        // The limits are lengths scaled by 100: 50 m for the radius, 0.1 m for width and height.
        QCOMPARE(ui()->spinBox_Radius->maximum(), 5000.0);
        QCOMPARE(ui()->spinBox_Width->minimum(), 10.0);
        QCOMPARE(ui()->spinBox_Height->minimum(), 10.0);
        // The extent is an angle, so its minimum stays 5 whatever the length unit.
        QCOMPARE(ui()->spinBox_Extent->minimum(), 5.0);
        QCOMPARE(ui()->spinBox_Extent->decimals(), 1);
        QCOMPARE(ui()->label_UnitLen_4->text(), QStringLiteral("cm"));
        QCOMPARE(ui()->label_deg->text(), QStringLiteral("deg"));
    }

    void floorRange()
    {
        showScreen();
        mScreen->mHeight = 2.5f;
        ui()->radioButton_WallFloor->click();
        QCOMPARE(mScreen->mStickToWall, int(WallFloor));
        // On the floor the height lies along X and is taken off one end only: -4 + 2.5 = -1.5,
        // while the other end stays at half the room's width, 4.
        QVERIFY(near(float(ui()->spinBox_PosX->minimum()), -1.5f));
        QVERIFY(near(float(ui()->spinBox_PosX->maximum()), 4.0f));
    }

    // A project's radius of 0 shows an extent of 0 and no NaN anywhere.
    void radiusNotPositive()
    {
        showScreen();
        // Written straight to the model, past the spin box's range. Working out the extent from
        // the width would divide by this zero.
        mScreen->mRadius = 0.0f;
        mPanel->updateStickToWall();
        // QDoubleSpinBox clamps to its range, so 0 can only show if the minimum is not the usual 5
        // degrees here.
        QCOMPARE(ui()->spinBox_Extent->value(), 0.0);
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>())
            QVERIFY2(std::isfinite(s->value()), qPrintable(s->objectName()));
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after the class
// definition for the test to link.
TRELVO_TEST(TestCurvedScreenWidget, "CurvedScreenWidget")
#include "tst_CurvedScreenWidget.moc"
