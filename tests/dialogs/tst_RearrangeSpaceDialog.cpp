/*
 * Drives the real dialog through its child widgets, found by object name, and compares what it
 * shows with the global margins it edits. A slider position is a percentage of a room side, a spin
 * box shows the same margin in the current length unit, and the spaceMargin globals hold it in
 * metres. The margins outlive any one dialog, so each test starts from a fixed room and zero
 * margins. Each directly built dialog calls loadMargins() before its widgets are read.
 */
#include "testregistry.h"
#include "../app/ModalDriver.h"

#include "core/GlobalSettings.h"
#include "dialogs/RearrangeSpaceDialog.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {
// Returns null when no descendant has this name and type, and the callers use the result at once,
// so the names here must follow the dialog's object names.
template <class T>
T *rearrangeDialogChild(QObject *dialog, const QString &name)
{
    return dialog->findChild<T *>(name);
}
// The order matters: marginRanges() uses the position in this list to pick both the expected
// maximum and the number of the unit label.
const QStringList kSides{"Left", "Right", "Front", "Back", "Top", "Bottom"};
} // namespace

class TestRearrangeSpaceDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        lengthUnit = UnitMetre;
        // Margins are global state, so edits made by one test would otherwise show up in the next
        // one's dialog.
        RearrangeSpaceDialog::resetMargins();
    }

    void cleanup()
    {
        lengthUnit = UnitMetre;
        RearrangeSpaceDialog::resetMargins();
    }

    void marginRanges_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<double>>("maxima");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("unitName");
        // Maxima follow kSides: width 8 for Left and Right, depth 10 for Front and Back, height
        // 4.5 for Top and Bottom.
        QTest::newRow("metres") << int(UnitMetre) << QList<double>{8, 8, 10, 10, 4.5, 4.5} << 2 << 0.1 << "m";
        QTest::newRow("millimetres") << int(UnitMillimetre) << QList<double>{8000, 8000, 10000, 10000, 4500, 4500}
                                     << 0 << 10.0 << "mm";
    }
    void marginRanges()
    {
        QFETCH(int, unit);
        QFETCH(QList<double>, maxima);
        QFETCH(int, decimals);
        QFETCH(double, step);
        QFETCH(QString, unitName);
        lengthUnit = unit;
        RearrangeSpaceDialog dialog;
        dialog.loadMargins();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Rearrange space"));
        for (int i = 0; i < kSides.size(); ++i) {
            auto *spin = rearrangeDialogChild<QDoubleSpinBox>(&dialog, "spinBox_" + kSides.at(i));
            QCOMPARE(spin->minimum(), 0.0);
            QCOMPARE(spin->maximum(), maxima.at(i));
            QCOMPARE(spin->decimals(), decimals);
            // Compared as floats, so a step that has passed through float precision still equals
            // 0.1.
            QCOMPARE(float(spin->singleStep()), float(step));
            QCOMPARE(spin->value(), 0.0);
            QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_" + kSides.at(i))->value(), 0);
            // Unit labels are numbered from 4 in side order, so Left has label 4 and Bottom has
            // label 9.
            QCOMPARE(rearrangeDialogChild<QLabel>(&dialog, QStringLiteral("label_UnitLen_%1").arg(i + 4))->text(), unitName);
        }
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Right")->pageStep(), 0);
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Left")->pageStep(), 10);
    }

    void slidersAndSpinBoxes()
    {
        RearrangeSpaceDialog dialog;
        dialog.loadMargins();
        // 25 percent of the 8 m width is 2 m, shown with the two decimals used for metres.
        rearrangeDialogChild<QSlider>(&dialog, "slider_Left")->setValue(25);
        QCOMPARE(rearrangeDialogChild<QDoubleSpinBox>(&dialog, "spinBox_Left")->text(), QStringLiteral("2.00"));
        QCOMPARE(spaceMarginLeft, 2.0f);
        rearrangeDialogChild<QDoubleSpinBox>(&dialog, "spinBox_Left")->setValue(3.33);
        // 3.33 / 8 is 41.625 percent, and the slider drops the fraction. The margin must stay 3.33
        // rather than being recomputed from the slider as 3.28.
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Left")->value(), 41);
        QCOMPARE(spaceMarginLeft, 3.33f);
        rearrangeDialogChild<QDoubleSpinBox>(&dialog, "spinBox_Top")->setValue(4.5);
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Top")->value(), 100);
        QCOMPARE(spaceMarginTop, 4.5f);

        rearrangeDialogChild<QPushButton>(&dialog, "pushButton_Reset")->click();
        QCOMPARE(spaceMarginLeft, 0.0f);
        QCOMPARE(spaceMarginTop, 0.0f);
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Left")->value(), 0);
        QCOMPARE(rearrangeDialogChild<QDoubleSpinBox>(&dialog, "spinBox_Top")->value(), 0.0);

        lengthUnit = UnitMillimetre;
        RearrangeSpaceDialog mm;
        mm.loadMargins();
        // 33 percent of 8000 mm is 2640 mm, yet the global still receives metres: 2.64.
        rearrangeDialogChild<QSlider>(&mm, "slider_Left")->setValue(33);
        QCOMPARE(rearrangeDialogChild<QDoubleSpinBox>(&mm, "spinBox_Left")->value(), 2640.0);
        QCOMPARE(spaceMarginLeft, 2.64f);
    }

    void storedMarginsShowAndOutliveTheDialog()
    {
        spaceMarginFront = 12.0f; // the room was made smaller elsewhere
        spaceMarginBack = 2.5f;
        RearrangeSpaceDialog dialog;
        dialog.loadMargins();
        // The spin box clamps 12 to the 10 m depth. Loading must not write that clamped value
        // back, which the last check of this test confirms.
        QCOMPARE(rearrangeDialogChild<QDoubleSpinBox>(&dialog, "spinBox_Front")->value(), 10.0);
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Front")->value(), 100);
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Back")->value(), 25);
        QCOMPARE(spaceMarginFront, 12.0f);
    }

    void emptyRoomSide()
    {
        // a room side of 0 leaves an empty range: the slider stays at 0
        globalSettings.roomHeight = 0.0f;
        RearrangeSpaceDialog dialog;
        dialog.loadMargins();
        rearrangeDialogChild<QDoubleSpinBox>(&dialog, "spinBox_Top")->setValue(1.0);
        QCOMPARE(rearrangeDialogChild<QSlider>(&dialog, "slider_Top")->value(), 0);
        // Half of a zero range is still zero, so moving the slider cannot create a margin.
        rearrangeDialogChild<QSlider>(&dialog, "slider_Top")->setValue(50);
        QCOMPARE(spaceMarginTop, 0.0f);
    }

    void rearrangeEntryPoint_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel keeps the edits") << false;
    }
    void rearrangeEntryPoint()
    {
        QFETCH(bool, ok);
        spaceMarginLeft = 1.0f;
        bool ran = false;
        double shown = -1.0;
        // The handler is set up before the entry point is called, because it has to act while that
        // call is still waiting for the dialog.
        whenModal<RearrangeSpaceDialog>(
            [&](RearrangeSpaceDialog *dialog) {
                shown = rearrangeDialogChild<QDoubleSpinBox>(dialog, "spinBox_Left")->value();
                rearrangeDialogChild<QSlider>(dialog, "slider_Right")->setValue(50);
                rearrangeDialogChild<QPushButton>(dialog, ok ? "pushButton_OK" : "pushButton_Cancel")->click();
            },
            &ran);
        // The flag serves twice: it picks the button to click and is also passed as the argument
        // that requests a reset. The OK row therefore opens at 0, the Cancel row at the stored 1.
        QCOMPARE(RearrangeSpaceDialog::doRearrangeSpace(ok), ok);
        QVERIFY(ran);
        QCOMPARE(shown, ok ? 0.0 : 1.0); // a reset shows zero margins
        // 50 percent of 8 m is 4 m in both rows, since edits reach the global at once and Cancel
        // does not undo them.
        QCOMPARE(spaceMarginRight, 4.0f);
    }

};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from there.
TRELVO_TEST(TestRearrangeSpaceDialog, "RearrangeSpaceDialog")
#include "tst_RearrangeSpaceDialog.moc"
