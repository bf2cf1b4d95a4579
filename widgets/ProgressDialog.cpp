/*
 * Builds the dialog from its form and passes text, range and value on to the form's widgets. The
 * constructor sets the window up, the setters record each number and repeat it on the bar, and the
 * Cancel slot, which setupUi connects by its name, closes the dialog and reports it.
 */
#include "ProgressDialog.h"
#include "ui_ProgressDialog.h"

#include "widgets/StyleSheets.h"

ProgressDialog::ProgressDialog(const QString &title, const QString &text, int minimum, int maximum,
                               QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ProgressDialog)
    , mMinimum(minimum)
    , mMaximum(maximum)
{
    ui->setupUi(this);
    // The bar keeps the form's range until a setter or the caller changes it.
    ui->label_Text->setText(text);
    setWindowTitle(title);

    setStyleSheet(styleWidgetBase);
    ui->frame_Gradient->setStyleSheet(styleGradientFrame);
    ui->pushButton_Cancel->setStyleSheet(styleDialogPushButton);
    ui->progressBar->setStyleSheet(QStringLiteral(
        "QProgressBar{background: rgb(73, 73, 73);color: white;border-radius: 4px;text-align: center;}"
        "QProgressBar::chunk{background: rgb(255, 153, 40);border-radius: 4px;}"));
}

ProgressDialog::~ProgressDialog()
{
    delete ui;
}

void ProgressDialog::setText(const QString &text)
{
    ui->label_Text->setText(text);
}

// Changes made directly on this bar bypass mMinimum, mMaximum and mValue, so the getters keep
// their earlier numbers.
QProgressBar *ProgressDialog::progressBar() const
{
    return ui->progressBar;
}

void ProgressDialog::setMinimum(int minimum)
{
    mMinimum = minimum;
    ui->progressBar->setMinimum(minimum);
}

void ProgressDialog::setMaximum(int maximum)
{
    mMaximum = maximum;
    ui->progressBar->setMaximum(maximum);
}

void ProgressDialog::setValue(int value)
{
    mValue = value;
    ui->progressBar->setValue(value);
}

void ProgressDialog::on_pushButton_Cancel_clicked()
{
    // Closes before signalling: slots of canceled() find the dialog hidden, with rejected()
    // already emitted.
    reject();
    emit canceled();
}
