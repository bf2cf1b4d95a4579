/*
 * Shows a small modal dialog with one radio button per file kind and returns the picked kind as a
 * number. chooseFormat builds the dialog, runs it and reads mFileFormat, which the radio slots
 * overwrite on each click. setupUi connects the on_... slots by object name, so renaming a widget
 * or a slot silently cuts the link.
 */
#include "ExportToFileDialog.h"
#include "ui_ExportToFileDialog.h"

#include "widgets/StyleSheets.h"

namespace {
// Both buttons get this same sheet; the accessibleName selectors give each one its own colours.
const QString kExportButtons = QStringLiteral(
    "QPushButton{font: Normal 11pt \"OmbraSans\";border-radius: 4px;background: transparent;border: 0px;color: "
    "white;padding: 2px 15px 2px 15px;min-height: 28px;}"
    "QPushButton[accessibleName=pushbutton_export]{color: rgb(255, 153, 40);}"
    "QPushButton:hover, QPushButton:checked{border: 0px;background: rgb(76, 70, 61);color: rgb(255, 153, "
    "40);font: Normal 11pt \"OmbraSans\";}"
    "QPushButton[accessibleName=pushbutton_cancel]:hover, "
    "QPushButton[accessibleName=pushbutton_cancel]:checked{border: 0px;background: rgb(70, 70, 70);color: "
    "white;font: Normal 11pt \"OmbraSans\";}"
    "QPushButton:disabled{color: gray;}");
}

ExportToFileDialog::ExportToFileDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ExportToFileDialog)
{
    ui->setupUi(this);
    initStyle();
    setWindowTitle(tr("Export to file"));
    // Stands when Export is pressed without a click on a radio button.
    mFileFormat = 1;
}

ExportToFileDialog::~ExportToFileDialog()
{
    delete ui;
}

bool ExportToFileDialog::chooseFormat(int &format)
{
    ExportToFileDialog dialog(nullptr);
    // On Cancel or a closed window the caller's format stays untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    format = dialog.mFileFormat;
    return true;
}

void ExportToFileDialog::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->frame_Body->setStyleSheet(styleRadioButton);
    ui->frame_Gradient->setStyleSheet(styleGradientFrame);
    ui->pushButton_Export->setStyleSheet(kExportButtons);
    ui->pushButton_Cancel->setStyleSheet(kExportButtons);
}

void ExportToFileDialog::on_pushButton_Cancel_clicked()
{
    reject();
}

void ExportToFileDialog::on_pushButton_Export_clicked()
{
    accept();
}

void ExportToFileDialog::on_radioButton_PNG_clicked()
{
    mFileFormat = 1;
}

void ExportToFileDialog::on_radioButton_DXF_clicked()
{
    mFileFormat = 0;
}

void ExportToFileDialog::on_radioButton_PDF_clicked()
{
    mFileFormat = 2;
}
