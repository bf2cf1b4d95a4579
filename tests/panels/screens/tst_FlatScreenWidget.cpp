/*
 * Drives the flat panel as a user would, by typing, dragging and clicking, and compares the form,
 * the model behind it and the undo stack. Qt Test calls init and cleanup around each test function
 * and data row, so a test starts from a new panel with a default screen shown. mScreen is the
 * model, mPanel the panel, mFix the page with its undo stack and mLog the names of the changes
 * made. Tests often write mScreen directly, which bypasses the panel, and then have the panel
 * reread it before they use its widgets.
 */
#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/Units.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/ScreenAnalyzeSection.h"
#include "shapes/FlatScreenModel.h"
#include "ui_FlatScreenWidget.h"

#include <QSignalSpy>
#include <QtTest>

// The flat panel on its real form, wired to a real main page: what it
// shows, what edits write and which undo entries they make.
class TestFlatScreenWidget : public QObject, public PanelBench<FlatScreenWidget, FlatScreenModel, ObjFlat>
{
    Q_OBJECT

    // A shown screen with its position editors free.
    void unlock()
    {
        // A new screen comes up locked, so a test that edits the position has to call this first.
        // It goes through the check box so that the panel's own handling enables the editors.
        ui()->checkBox_PositionLock->setChecked(false);
    }

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void init()
    {
        setUpPanel();
        // A failure here makes Qt Test skip the test function, so no test runs without a shown
        // screen.
        QVERIFY(showScreen());
    }

    void cleanup() { tearDownPanel(); }

    void newScreenShowsDefaults()
    {
        QCOMPARE(ui()->spinBox_PosX->value(), 0.0);
        QCOMPARE(ui()->spinBox_PosY->value(), 0.0);
        // The front wall of the 10 m deep room lies at z = -5, and a new screen stands on it.
        QCOMPARE(ui()->spinBox_PosZ->value(), -5.0);
        QCOMPARE(ui()->spinBox_Width->value(), 8.0);
        QCOMPARE(ui()->spinBox_Height->value(), 2.5);
        QVERIFY(ui()->radioButton_WallFront->isChecked());
        QVERIFY(ui()->checkBox_StickToWall->isChecked());
        QVERIFY(ui()->checkBox_PositionLock->isChecked());
        for (QWidget *w : QList<QWidget *>{ui()->slider_PosX, ui()->spinBox_PosX, ui()->slider_PosY,
                                           ui()->spinBox_PosY, ui()->slider_PosZ, ui()->spinBox_PosZ,
                                           ui()->slider_RotX, ui()->spinBox_RotY, ui()->slider_RotZ})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(ui()->label_ObjType->text(), QStringLiteral("Flat screen"));
        // Unlocked on the front wall: x and y move, z and the turns do not.
        unlock();
        QVERIFY(ui()->spinBox_PosX->isEnabled());
        QVERIFY(ui()->slider_PosY->isEnabled());
        QVERIFY(!ui()->spinBox_PosZ->isEnabled());
        QVERIFY(!ui()->slider_RotY->isEnabled());
    }

    void positionRelativeToReferenceInCentimetres()
    {
        // Unit and reference are set before the slot call, which refills the fields from them. The
        // model stays in metres.
        lengthUnit = UnitCentimetre;
        refPosition = QVector3D(-4.0f, 0.0f, 0.0f);
        // The default screen is as wide as the 8 m wall and could not move sideways. At 4 m its
        // centre has 2 m of play either way.
        mScreen->mWidth = 4.0f;
        mPanel->slotLengthUnitChanged(UnitCentimetre);
        unlock();
        // Shown is the distance from the reference in the chosen unit: (0 - -4) m * 100 = 400 cm.
        QCOMPARE(ui()->spinBox_PosX->value(), 400.0);
        QCOMPARE(ui()->label_UnitLen->text(), QStringLiteral("cm"));
        const int before = mFix->undoCount();
        // The way back: 500 cm / 100 + -4 m = 1 m in the model.
        typeInto(ui()->spinBox_PosX, QStringLiteral("500"));
        QCOMPARE(mScreen->position.x(), 1.0f);
        QCOMPARE(mFix->undoCount(), before + 1);
        mFix->page->undo();
        // The panel rereads the model here, so the field is compared with the undone value and not
        // with the text typed before.
        mPanel->refreshFromModel();
        QCOMPARE(mScreen->position.x(), 0.0f);
        QCOMPARE(ui()->spinBox_PosX->value(), 400.0);
    }

    // One entry per typed value, per drag and per arrow step; the first
    // undo gives back the value from before the edit.
    void undoEntriesPerEdit_data()
    {
        // The suffix shared by a slider and its spin box: "PosX" stands for slider_PosX and
        // spinBox_PosX.
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("entries");
        for (const char *pair : {"PosX", "PosY", "Width", "Height"}) {
            QTest::addRow("%s typed", pair) << pair << "typed" << 1;
            QTest::addRow("%s dragged", pair) << pair << "dragged" << 1;
            QTest::addRow("%s three arrow steps", pair) << pair << "arrows" << 3;
        }
    }

    void undoEntriesPerEdit()
    {
        QFETCH(QString, pair);
        QFETCH(QString, how);
        QFETCH(int, entries);
        // A 4 x 2 m screen away from the room's edges, so every pair can move.
        mScreen->mWidth = 4.0f;
        mScreen->mHeight = 2.0f;
        mScreen->position.setY(1.0f);
        // The size and height above went straight into the model, so the panel has to apply the
        // wall again before its editors are used.
        mPanel->updateStickToWall();
        unlock();
        auto *slider = mPanel->findChild<QAbstractSlider *>(QStringLiteral("slider_") + pair);
        auto *spin = mPanel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_") + pair);
        QVERIFY(slider && spin);
        // Reads the model afresh at each call, so the same lambda serves before the edit, after it
        // and after the undos.
        auto value = [&] {
            if (pair == QLatin1String("PosX"))
                return mScreen->position.x();
            if (pair == QLatin1String("PosY"))
                return mScreen->position.y();
            if (pair == QLatin1String("Width"))
                return mScreen->mWidth;
            return mScreen->mHeight;
        };
        const float start = value();
        const int before = mFix->undoCount();
        if (how == QLatin1String("typed")) {
            // A third of the way up the spin box's own range is a valid entry for each pair. A
            // range of -2 to 2 would give -0.667, typed as "-0.7".
            typeInto(spin, QString::number(spin->minimum() + (spin->maximum() - spin->minimum()) / 3, 'f', 1));
        } else if (how == QLatin1String("dragged")) {
            // Four positions in one drag, the last one going back, must still leave a single
            // entry.
            dragSlider(slider, {20, 30, 40, 35});
        } else {
            // Each key press is an edit of its own, unlike the steps of a drag, so three presses
            // make three entries.
            slider->setFocus();
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(slider, Qt::Key_Up);
        }
        // Without this check an edit that did nothing would also pass the comparison with start at
        // the end.
        QVERIFY(value() != start);
        QCOMPARE(mFix->undoCount(), before + entries);
        for (int i = 0; i < entries; ++i)
            mFix->page->undo();
        mPanel->refreshFromModel();
        QCOMPARE(value(), start);
    }

    void aspectChoice_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("aspect");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("newHeight");
        QTest::addColumn<float>("diagonal");
        // 2.5 m * 16 / 9 = 4.444 m wide. The diagonal is 5.099 m, which is 200.8 inches.
        QTest::newRow("16:9 at 2.5 m") << 2.5f << 1 << 4.444f << 2.5f << 200.8f;
        // 6 m * 2.35 = 14.1 m is more than the 10 m allowed, so the width becomes 10 m and the
        // height 10 / 2.35 = 4.255 m.
        QTest::newRow("2.35:1 at 6 m, room's largest side") << 6.0f << 4 << 10.0f << 4.255f << 427.9f;
    }

    void aspectChoice()
    {
        QFETCH(float, height);
        QFETCH(int, aspect);
        QFETCH(float, width);
        QFETCH(float, newHeight);
        QFETCH(float, diagonal);
        mScreen->mHeight = height;
        mPanel->refreshFromModel();
        const int before = mFix->undoCount();
        ui()->comboBox_AspectRatio->setCurrentIndex(aspect);
        QVERIFY(qAbs(mScreen->mWidth - width) < 1e-3f);
        QVERIFY(qAbs(mScreen->mHeight - newHeight) < 1e-3f);
        // The expected diagonals are rounded to one decimal, hence the tolerance of half a step.
        QVERIFY2(qAbs(mPanel->diagonal() - diagonal) < 0.05f, qPrintable(QString::number(mPanel->diagonal())));
        // Choosing a ratio changes the size without an undo entry, unlike a typed width or height.
        QCOMPARE(mFix->undoCount(), before);
        // Custom afterwards keeps the size.
        ui()->comboBox_AspectRatio->setCurrentIndex(AR_CUST);
        QVERIFY(qAbs(mScreen->mWidth - width) < 1e-3f);
    }

    // Only a positive number of the free-text rule is taken.
    void diagonalEntry_data()
    {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100") << false << "100" << true << "100.0";
        QTest::newRow("100,0 in comma mode") << true << "100,0" << true << "100,0";
        QTest::newRow("100.0 in comma mode") << true << "100.0" << true << "100,0";
        // Signs, exponents, a trailing point and a second point are refused, and so is zero. The
        // field then returns to 200.8, the diagonal of a 16:9 screen 2.5 m high.
        for (const char *bad : {"", "abc", "-100", "1e2", "100.", "1.0.0", "0", "0.0"})
            QTest::addRow("refused '%s'", bad) << false << bad << false << "200.8";
    }

    void diagonalEntry()
    {
        QFETCH(bool, comma);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        decimalPointComma = comma;
        mPanel->slotCommaDecimalPointChanged();
        // The ratio has to be set first, since a diagonal alone does not determine width and
        // height.
        ui()->comboBox_AspectRatio->setCurrentIndex(AR_16_9);
        mPanel->refreshFromModel();
        const float width = mScreen->mWidth;
        ui()->lineEdit_D->setText(text);
        // setText does not emit editingFinished, so the test emits it in place of Return or a loss
        // of focus.
        emit ui()->lineEdit_D->editingFinished();
        if (taken) {
            // 100 inches are 2.54 m; at 16:9 the width is 2.54 * 16 / sqrt(16² + 9²) = 2.214 m.
            QVERIFY(qAbs(mScreen->mWidth - 2.214f) < 1e-3f);
            QVERIFY(qAbs(mScreen->mHeight - 1.245f) < 1e-3f);
        } else {
            QCOMPARE(mScreen->mWidth, width);
        }
        // The field is rewritten in both cases: an accepted entry gets one decimal and the current
        // separator, a refused one gives way to the old diagonal.
        QCOMPARE(ui()->lineEdit_D->text(), shown);
    }

    // A diagonal too large for the wall keeps the ratio within the wall.
    void diagonalClampedToWall()
    {
        ui()->comboBox_AspectRatio->setCurrentIndex(AR_16_9);
        // 1000 inches at 16:9 would be about 22.1 x 12.5 m. The 8 x 4.5 m wall has the same ratio,
        // so both limits hold together.
        ui()->lineEdit_D->setText(QStringLiteral("1000"));
        emit ui()->lineEdit_D->editingFinished();
        QVERIFY(mScreen->mWidth <= 8.0f + 1e-4f);
        QVERIFY(mScreen->mHeight <= 4.5f + 1e-4f);
        QVERIFY(qAbs(mScreen->mWidth / mScreen->mHeight - 16.0f / 9.0f) < 1e-3f);
    }

    // Widening a front-wall screen at x = 3 m to 4 m moves it to x = 2 m:
    // the size entry, then the move entry; each undo gives one step back.
    void widenedScreenStaysOnWall()
    {
        unlock();
        mScreen->position.setX(3.0f);
        mScreen->mWidth = 3.0f;
        mPanel->refreshFromModel();
        // Drops names logged while the test was being prepared, so that only the edit below is
        // compared.
        mLog.names.clear();
        const int before = mFix->undoCount();
        typeInto(ui()->spinBox_Width, QStringLiteral("4"));
        QCOMPARE(mScreen->mWidth, 4.0f);
        // The side wall is at x = 4 m and half the new width is 2 m, so the centre can stand at 2
        // m at most.
        QCOMPARE(mScreen->position.x(), 2.0f);
        QCOMPARE(mLog.names, (QStringList{"size", "move"}));
        QCOMPARE(mFix->undoCount(), before + 2);
        // Undo runs backwards: the move is taken back first, while the screen keeps its new width.
        mFix->page->undo();
        QCOMPARE(mScreen->position.x(), 3.0f);
        mFix->page->undo();
        QCOMPARE(mScreen->mWidth, 3.0f);
    }

    void fitCoversWall()
    {
        const int before = mFix->undoCount();
        ui()->pushButton_Fit->click();
        QCOMPARE(mScreen->mWidth, 8.0f);
        QCOMPARE(mScreen->mHeight, 4.5f);
        QCOMPARE(mScreen->position, QVector3D(0.0f, 0.0f, -5.0f));
        QCOMPARE(mScreen->rotation, QVector3D());
        QCOMPARE(ui()->spinBox_Width->value(), 8.0);
        // Fit changes size and place together in one entry, where a typed width that pushes the
        // screen back makes two.
        QCOMPARE(mFix->undoCount(), before + 1);
    }

    // A wall change records where the screen stood, so its undo entry goes back there.
    void wallChangeUndoesToFormerPlace()
    {
        const QVector3D place = mScreen->position;
        const QVector3D turn = mScreen->rotation;
        ui()->radioButton_WallLeft->click();
        QCOMPARE(mScreen->mStickToWall, int(WallLeft));
        QVERIFY(mScreen->position != place);
        mFix->page->undo();
        QCOMPARE(mScreen->position, place);
        QCOMPARE(mScreen->rotation, turn);
        // Off and on again returns to the last wall chosen.
        ui()->checkBox_StickToWall->setChecked(false);
        QCOMPARE(mScreen->mStickToWall, int(WallFree));
        QVERIFY(!ui()->radioButton_WallBack->isEnabled());
        ui()->checkBox_StickToWall->setChecked(true);
        // The undo above returned the screen to its former place but did not change which wall
        // counts as the last one chosen.
        QCOMPARE(mScreen->mStickToWall, int(WallLeft));
    }

    // Values a project may hold show without NaN.
    void projectValuesOutOfRange()
    {
        // None of these values is usable as it stands: no such ratio or wall exists, the blend
        // exceeds 100, and a height of 0 gives no finite ratio.
        mScreen->mAspectRatio = 42;
        mScreen->mStickToWall = 9;
        mScreen->mBlendH = 150.0f;
        mScreen->mHeight = 0.0f;
        // Ranges come before values because a spin box clamps what it is given to the range it has
        // at that moment.
        mPanel->setRanges();
        mPanel->refreshFromModel();
        QCOMPARE(ui()->comboBox_AspectRatio->currentIndex(), int(AR_CUST));
        QVERIFY(!ui()->lineEdit_D->text().contains(QLatin1String("nan"), Qt::CaseInsensitive));
        for (QDoubleSpinBox *s : mPanel->findChildren<QDoubleSpinBox *>())
            QVERIFY2(std::isfinite(s->value()), qPrintable(s->objectName()));
        // Choosing a ratio now has to compute a size starting from the height of 0.
        ui()->comboBox_AspectRatio->setCurrentIndex(AR_4_3);
        QVERIFY(std::isfinite(mScreen->mWidth) && std::isfinite(mScreen->mHeight));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
TRELVO_TEST(TestFlatScreenWidget, "FlatScreenWidget")
#include "tst_FlatScreenWidget.moc"
