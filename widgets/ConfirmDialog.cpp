#include "ConfirmDialog.h"
#include "ui_ConfirmDialog.h"

#include "StyleSheets.h"
#include "core/MessageHelpers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>
#include <memory>

ConfirmDialog::ConfirmDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConfirmDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Confirm"));

    setStyleSheet(styleWidgetBase);
    ui->frame_Gradient->setStyleSheet(styleGradientFrame);
    ui->textEdit->setStyleSheet(QStringLiteral("QTextEdit{border: 0px;}") + styleScrollBar);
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
    // A long text is read from its first line.
    ui->textEdit->moveCursor(QTextCursor::Start);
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
    fitToText();
    mClickedButton = Cancel;
}

// The dialog takes the size its text needs: as wide as the longest line and
// as tall as the wrapped lines, never smaller than the form and never more
// than most of the screen; a text taller than that scrolls.
void ConfirmDialog::fitToText()
{
    QTextEdit *edit = ui->textEdit;
    ensurePolished();
    edit->ensurePolished();
    // What lies around the text box; the box alone takes the extra room.
    const QMargins outer = layout()->contentsMargins();
    const QMargins inner = ui->frame->layout()->contentsMargins();
    const QSize chrome(outer.left() + outer.right() + inner.left() + inner.right(),
                       sizeHint().height() - edit->sizeHint().height());
    const QSize least = size() - chrome;
    const int frame = 2 * edit->frameWidth();
    const int bar = edit->verticalScrollBar()->sizeHint().width();

    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int maxViewWidth = qMax(room.width() * 2 / 3 - chrome.width() - frame - bar, least.width() - frame);
    const int maxEditHeight = qMax(room.height() * 4 / 5 - chrome.height(), least.height());

    // The document as the text box lays it out, measured apart from the box.
    const std::unique_ptr<QTextDocument> probe(edit->document()->clone());
    probe->setDefaultFont(edit->font());
    probe->setTextWidth(-1);
    const int lineWidth = qCeil(probe->idealWidth()) + 1;
    const int viewWidth = qBound(least.width() - frame, lineWidth, maxViewWidth);
    probe->setTextWidth(viewWidth);
    const int textHeight = qCeil(probe->size().height()) + frame;

    // Room for the scroll bar also when none is needed: a bar shown for a
    // moment while the box opens would wrap the lines, and the wrapped text
    // would keep the bar.
    const QSize editSize(viewWidth + frame + bar, qBound(least.height(), textHeight, maxEditHeight));
    resize((chrome + editSize).expandedTo(minimumSizeHint()));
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
