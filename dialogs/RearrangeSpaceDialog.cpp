/*
 * Shows six margins of a room, each through a slider and a spin box that follow one another. The
 * margins are globals in metres, while the widgets work in the length unit read at construction:
 * loadMargins converts on the way in, the two change handlers on the way out. The ranges come from
 * the room's size and have to be set before loadMargins puts values into the widgets. Since the
 * handlers write the globals directly, OK and Cancel differ only in the result that
 * doRearrangeSpace returns.
 */
#include "RearrangeSpaceDialog.h"
#include "ui_RearrangeSpaceDialog.h"
#include "widgets/PanelKit.h"

#include "widgets/StyleSheets.h"
#include "core/GlobalSettings.h"
#include "core/Units.h"

#include <QCoreApplication>

// These outlast the dialog, so the next one opens with the margins last set unless it is asked to
// reset them.
float spaceMarginLeft = 0.0f;
float spaceMarginRight = 0.0f;
float spaceMarginFront = 0.0f;
float spaceMarginBack = 0.0f;
float spaceMarginTop = 0.0f;
float spaceMarginBottom = 0.0f;

namespace {

// The accessibleName selectors tell OK and Cancel from other buttons, so their colours depend on
// those properties of the form's buttons.
const QString kRearrangeButtons = QStringLiteral(
    "QPushButton{font: Normal 11pt \"OmbraSans\";border-radius: 4px;background: transparent;border: 0px;color: "
    "white;padding: 2px 15px 2px 15px;min-height: 28px;}"
    "QPushButton[accessibleName=pushbutton_setupok]{color: rgb(255, 153, 40);}"
    "QPushButton:hover, QPushButton:checked{border: 0px;background: rgb(76, 70, 61);color: rgb(255, 153, "
    "40);font: Normal 11pt \"OmbraSans\";}"
    "QPushButton[accessibleName=pushbutton_setupcancel]:hover, "
    "QPushButton[accessibleName=pushbutton_setupcancel]:checked{border: 0px;background: rgb(70, 70, 70);color: "
    "white;font: Normal 11pt \"OmbraSans\";}"
    "QPushButton:disabled{color: gray;}");

// The translated short name of a length unit, as the main window shows it.
QString unitName(int unit)
{
    switch (unit) {
    case UnitMetre:
        return QCoreApplication::translate("MainWindow", "m");
    case UnitCentimetre:
        return QCoreApplication::translate("MainWindow", "cm");
    case UnitMillimetre:
        return QCoreApplication::translate("MainWindow", "mm");
    case UnitInch:
        return QCoreApplication::translate("MainWindow", "inch");
    case UnitFoot:
        return QCoreApplication::translate("MainWindow", "ft");
    // A unit outside the five gives an empty text, which blanks the unit labels.
    default:
        return QString();
    }
}

} // namespace

RearrangeSpaceDialog::RearrangeSpaceDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::RearrangeSpaceDialog)
{
    ui->setupUi(this);
    // The unit is copied once, so that ranges, labels and conversions of this dialog agree.
    // setRanges needs both the unit and the decimals, which is why they are set before it.
    mUnitType = lengthUnit;
    mDecimals = lengthUnitDecimals(mUnitType);
    setWindowTitle(tr("Rearrange space"));
    initStyle();
    PanelKit::clampTypedNumbers(this);
    setRanges();
    updateUnitLabels();
}

RearrangeSpaceDialog::~RearrangeSpaceDialog()
{
    delete ui;
}

bool RearrangeSpaceDialog::doRearrangeSpace(bool reset)
{
    RearrangeSpaceDialog dialog(nullptr);
    // The reset has to come before loadMargins, which copies the globals into the widgets.
    if (reset)
        resetMargins();
    dialog.loadMargins();
    return dialog.exec() == QDialog::Accepted;
}

void RearrangeSpaceDialog::resetMargins()
{
    spaceMarginLeft = spaceMarginRight = spaceMarginFront = 0.0f;
    spaceMarginBack = spaceMarginTop = spaceMarginBottom = 0.0f;
}

void RearrangeSpaceDialog::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->frame_Body->setStyleSheet(styleSlider + styleSpinBox);
    ui->frame_Gradient->setStyleSheet(styleGradientFrame);
    ui->pushButton_OK->setStyleSheet(kRearrangeButtons);
    ui->pushButton_Cancel->setStyleSheet(kRearrangeButtons);
    ui->pushButton_Reset->setStyleSheet(styleOutlinePushButton);
}

void RearrangeSpaceDialog::setRanges()
{
    const float step = lengthUnitStep(mUnitType);
    const float height = metreToUnit(globalSettings.roomHeight, mUnitType);
    const float width = metreToUnit(globalSettings.roomWidth, mUnitType);
    const float depth = metreToUnit(globalSettings.roomDepth, mUnitType);
    // Changing decimals or limits can change a spin box's value, and its slot would then overwrite
    // the global margin. The signals stay blocked until the six ranges are set.
    blockEditSignals(ui->frame_Content, true);
    // Each margin alone may reach the room's full length along its axis: a width of 6 m shown in
    // centimetres gives Left and Right the range 0 to 600.
    const QList<QPair<QDoubleSpinBox *, float>> spins{{ui->spinBox_Left, width},  {ui->spinBox_Right, width},
                                                      {ui->spinBox_Front, depth}, {ui->spinBox_Back, depth},
                                                      {ui->spinBox_Top, height},  {ui->spinBox_Bottom, height}};
    for (const auto &spin : spins) {
        // The decimals come first because QDoubleSpinBox rounds its limits to the decimals in
        // force.
        spin.first->setDecimals(mDecimals);
        spin.first->setSingleStep(double(step));
        spin.first->setMinimum(0.0);
        spin.first->setMaximum(double(spin.second));
    }
    blockEditSignals(ui->frame_Content, false);
}

void RearrangeSpaceDialog::loadMargins()
{
    // With live signals, loading would write the displayed values back: a margin of 0.123 m shown
    // with two decimals would become 0.12.
    blockEditSignals(ui->frame_Content, true);
    setSpinSliderValue(metreToUnit(spaceMarginLeft, mUnitType), ui->slider_Left, ui->spinBox_Left);
    setSpinSliderValue(metreToUnit(spaceMarginRight, mUnitType), ui->slider_Right, ui->spinBox_Right);
    setSpinSliderValue(metreToUnit(spaceMarginFront, mUnitType), ui->slider_Front, ui->spinBox_Front);
    setSpinSliderValue(metreToUnit(spaceMarginBack, mUnitType), ui->slider_Back, ui->spinBox_Back);
    setSpinSliderValue(metreToUnit(spaceMarginTop, mUnitType), ui->slider_Top, ui->spinBox_Top);
    setSpinSliderValue(metreToUnit(spaceMarginBottom, mUnitType), ui->slider_Bottom, ui->spinBox_Bottom);
    blockEditSignals(ui->frame_Content, false);
}

void RearrangeSpaceDialog::updateUnitLabels()
{
    // Labels are found by name prefix, so a unit label added to the form is filled in when its
    // name starts the same way.
    for (QLabel *label : ui->frame_Body->findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QLatin1String("label_UnitLen")))
            label->setText(unitName(mUnitType));
    }
}

void RearrangeSpaceDialog::onSliderValueChanged(QAbstractSlider *slider, int value, QDoubleSpinBox *spin,
                                                float *margin)
{
    // Maps the slider's position linearly onto the spin box's range: position 25 of 0 to 100 with
    // a range of 0 to 6 gives 1.5. A slider without a span gives the minimum instead of dividing
    // by zero.
    const int sliderSpan = slider->maximum() - slider->minimum();
    const float spinSpan = float(spin->maximum() - spin->minimum());
    const float v = sliderSpan == 0 ? float(spin->minimum())
                                    : float(value - slider->minimum()) / float(sliderSpan) * spinSpan
                                          + float(spin->minimum());
    *margin = unitToMetre(v, mUnitType);
    // Otherwise the spin box's slot would store its rounded value over the margin and move the
    // slider again. The former block state is put back, not simply cleared.
    const bool was = spin->blockSignals(true);
    spin->setValue(double(v));
    spin->blockSignals(was);
}

void RearrangeSpaceDialog::onSpinValueChanged(QDoubleSpinBox *spin, float value, QAbstractSlider *slider,
                                              float *margin)
{
    *margin = unitToMetre(value, mUnitType);
    const float spinSpan = float(spin->maximum() - spin->minimum());
    // A side of length 0 has an empty range: the slider stays at its start.
    const float p = spinSpan > 0.0f ? (value - float(spin->minimum())) / spinSpan
                                          * float(slider->maximum() - slider->minimum())
                                          + float(slider->minimum())
                                    : float(slider->minimum());
    // The slider holds whole steps: 1.5 of 0 to 6 on a slider of 0 to 99 is 24.75, cut to 24. Its
    // slot would turn 24 back into about 1.45 and spoil the typed margin, hence the block.
    const bool was = slider->blockSignals(true);
    slider->setValue(int(p));
    slider->blockSignals(was);
}

void RearrangeSpaceDialog::on_pushButton_OK_clicked()
{
    accept();
}

void RearrangeSpaceDialog::on_pushButton_Cancel_clicked()
{
    reject();
}

// Defines both slots of one side. The pasted names must match the header's declarations and the
// form's widget names, since setupUi connects such slots by object name.
#define SIDE_SLOTS(Side, margin)                                                         \
    void RearrangeSpaceDialog::on_slider_##Side##_valueChanged(int value)                \
    {                                                                                    \
        onSliderValueChanged(ui->slider_##Side, value, ui->spinBox_##Side, &margin);     \
    }                                                                                    \
    void RearrangeSpaceDialog::on_spinBox_##Side##_valueChanged(double value)            \
    {                                                                                    \
        onSpinValueChanged(ui->spinBox_##Side, float(value), ui->slider_##Side, &margin); \
    }

SIDE_SLOTS(Left, spaceMarginLeft)
SIDE_SLOTS(Right, spaceMarginRight)
SIDE_SLOTS(Front, spaceMarginFront)
SIDE_SLOTS(Back, spaceMarginBack)
SIDE_SLOTS(Top, spaceMarginTop)
SIDE_SLOTS(Bottom, spaceMarginBottom)
#undef SIDE_SLOTS

void RearrangeSpaceDialog::on_pushButton_Reset_clicked()
{
    // loadMargins runs with signals blocked and only reads the globals, so they have to be zeroed
    // first.
    resetMargins();
    loadMargins();
}
