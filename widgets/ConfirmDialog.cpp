#include "ConfirmDialog.h"
#include "ui_ConfirmDialog.h"

#include "StyleSheets.h"
#include "core/MessageHelpers.h"

#include <QPushButton>

ConfirmDialog::ConfirmDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConfirmDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Confirm"));

    setStyleSheet(styleWidgetBase);
    ui->frame_Gradient->setStyleSheet(styleGradientFrame);
    ui->textEdit->setStyleSheet(QStringLiteral("QTextEdit{border: 0px;}"));
    const auto buttons = ui->frame_Buttons->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setStyleSheet(styleDialogPushButton);
}

ConfirmDialog::~ConfirmDialog()
{
    delete ui;
}

void ConfirmDialog::prepare(const QString &title, const QString &text, int buttons, int defaultButton)
{
    ui->textEdit->clear();
    ui->textEdit->setAlignment(Qt::AlignHCenter);
    ui->textEdit->insertPlainText(text);
    setWindowTitle(title);

    const struct {
        QPushButton *button;
        int value;
    } table[] = {
        {ui->pushButton_Yes, Yes},
        {ui->pushButton_No, No},
        {ui->pushButton_OK, OK},
        {ui->pushButton_Cancel, Cancel},
    };
    for (const auto &entry : table)
        entry.button->setVisible((buttons & entry.value) != 0);

    const auto pushButtons = ui->frame_Buttons->findChildren<QPushButton *>();
    for (QPushButton *button : pushButtons) {
        if (button->objectName().startsWith(QLatin1String("pushButton")))
            button->setAccessibleName(QString());
    }
    for (const auto &entry : table) {
        if (defaultButton == entry.value)
            entry.button->setAccessibleName(QStringLiteral("pushbutton_default"));
    }
    // Setting the sheet again makes the new accessible names take effect.
    for (QPushButton *button : pushButtons) {
        if (button->objectName().startsWith(QLatin1String("pushButton")))
            button->setStyleSheet(styleDialogPushButton);
    }
    mClickedButton = Cancel;
}

int ConfirmDialog::showMessage(const QString &title, const QString &text, int buttons, int defaultButton)
{
    ConfirmDialog dialog;
    dialog.prepare(title, text, buttons, defaultButton);
    dialog.exec();
    return dialog.mClickedButton;
}

int ConfirmDialog::showConfirm(const QString &text, int buttons, int defaultButton)
{
    return showMessage(tr("Confirm"), text, buttons, defaultButton);
}

void ConfirmDialog::on_pushButton_Yes_clicked()
{
    mClickedButton = Yes;
    accept();
}

void ConfirmDialog::on_pushButton_No_clicked()
{
    mClickedButton = No;
    reject();
}

void ConfirmDialog::on_pushButton_OK_clicked()
{
    mClickedButton = OK;
    accept();
}

void ConfirmDialog::on_pushButton_Cancel_clicked()
{
    mClickedButton = Cancel;
    reject();
}

void installConfirmDialog()
{
    setMessageDialog(&ConfirmDialog::showMessage);
}
