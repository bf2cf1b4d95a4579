/*
 * Asks for the length unit and the decimal point in a modal dialog and stores them in the global
 * settings. doSetup runs the whole course: it builds the dialog, presets the boxes, waits, and
 * writes the settings only after OK. Meanwhile the index slots gather the choices in members and
 * note in static flags which ones differ from the settings.
 */
#include "SetupDialog.h"
#include "ui_SetupDialog.h"

#include "widgets/StyleSheets.h"
#include "core/GlobalSettings.h"

#include <QListView>
#include <QSignalBlocker>

// Static, because the dialog is gone when doSetup returns. They mean something only after it
// returned true: cancelling does not reset them.
bool SetupDialog::lengthUnitChanged = false;
bool SetupDialog::defPrjBrandChanged = false;
bool SetupDialog::decimalPointChanged = false;

SetupDialog::SetupDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SetupDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Setup"));
    // The brand box is hidden but still preset and written back on OK, so a valid brand setting
    // passes through unchanged.
    ui->label_DefaultBrand->hide();
    ui->comboBox_DefaultBrand->hide();

    setStyleSheet(styleWidgetBase);
    ui->frame_Gradient->setStyleSheet(styleGradientFrame);
    ui->frame_Body->setStyleSheet(stylePanelPushButton + styleCheckBox);
    ui->frame_Confirm->setStyleSheet(stylePanelPushButton);
    const QString buttonSheet = QStringLiteral(
        "QPushButton{font: Normal 11pt \"OmbraSans\";border-radius: 4px;background: transparent;border: 0px;color: white;padding: 2px 15px 2px 15px;min-height: 28px;}"
        "QPushButton[accessibleName=pushbutton_setupok]{color: rgb(255, 153, 40);}"
        "QPushButton:hover, QPushButton:checked{border: 0px;background: rgb(76, 70, 61);color: rgb(255, 153, 40);font: Normal 11pt \"OmbraSans\";}"
        "QPushButton[accessibleName=pushbutton_setupcancel]:hover,QPushButton[accessibleName=pushbutton_setupcancel]:checked{border: 0px;background: rgb(70, 70, 70);color: white;font: Normal 11pt \"OmbraSans\";}"
        "QPushButton:disabled{color: gray}");
    ui->pushButton_OK->setStyleSheet(buttonSheet);
    ui->pushButton_Cancel->setStyleSheet(buttonSheet);
    for (QComboBox *combo : {ui->comboBox_LengthUnit, ui->comboBox_DecimalPoint, ui->comboBox_DefaultBrand}) {
        // The combo box takes ownership of the view.
        combo->setView(new QListView);
        combo->setStyleSheet(styleComboBox);
    }
}

SetupDialog::~SetupDialog()
{
    delete ui;
}

void SetupDialog::presetFromSettings()
{
    // An out-of-range setting shows as the first entry; confirming keeps what is shown.
    auto preset = [](QComboBox *combo, int index) {
        // Without the blocker, presetting would run the index slots and could raise the changed
        // flags before the user touched anything.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
    };
    preset(ui->comboBox_LengthUnit, lengthUnit);
    preset(ui->comboBox_DefaultBrand, globalSettings.defaultPrjBrand);
    preset(ui->comboBox_DecimalPoint, decimalPointComma ? 1 : 0);
    // Since the slots stay silent, the members are filled by hand, from the boxes so that they
    // match what is shown.
    mLengthUnit = ui->comboBox_LengthUnit->currentIndex();
    mPrjBrand = ui->comboBox_DefaultBrand->currentIndex();
    mCommaDecimalPoint = ui->comboBox_DecimalPoint->currentIndex() == 1;
}

bool SetupDialog::doSetup()
{
    SetupDialog dialog;
    // Cleared once the dialog is built, so nothing set during its construction counts as a change.
    lengthUnitChanged = false;
    defPrjBrandChanged = false;
    decimalPointChanged = false;
    dialog.presetFromSettings();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    lengthUnit = dialog.mLengthUnit;
    globalSettings.defaultPrjBrand = dialog.mPrjBrand;
    decimalPointComma = dialog.mCommaDecimalPoint;
    return true;
}

void SetupDialog::on_comboBox_LengthUnit_currentIndexChanged(int index)
{
    mLengthUnit = index;
    // Compared with the setting, which stays as it was while the dialog is open: going from 0 to 2
    // raises the flag, going back to 0 lowers it.
    lengthUnitChanged = index != lengthUnit;
}

void SetupDialog::on_comboBox_DefaultBrand_currentIndexChanged(int index)
{
    mPrjBrand = index;
    defPrjBrandChanged = index != globalSettings.defaultPrjBrand;
}

void SetupDialog::on_comboBox_DecimalPoint_currentIndexChanged(int index)
{
    // Entry 1 is the comma; any other index means the point.
    mCommaDecimalPoint = index == 1;
    decimalPointChanged = mCommaDecimalPoint != decimalPointComma;
}

void SetupDialog::on_pushButton_OK_clicked()
{
    accept();
}

void SetupDialog::on_pushButton_Cancel_clicked()
{
    // Ends exec without acceptance, so doSetup returns false before it writes a setting.
    reject();
}
