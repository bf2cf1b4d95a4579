#pragma once
// The program's own message box: a title, a centred plain text and up to four
// buttons, one of them drawn as the default. The box grows with its text up to
// most of the screen; a longer text scrolls from its first line.
#include <QDialog>

namespace Ui {
class ConfirmDialog;
}

class ConfirmDialog : public QDialog
{
    Q_OBJECT

public:
    // Same values as the standard message-box buttons; sets are OR-ed.
    enum Button : int {
        Yes = 0x4000,
        No = 0x10000,
        OK = 0x400,
        Cancel = 0x400000,
    };

    explicit ConfirmDialog(QWidget *parent = nullptr);
    ~ConfirmDialog() override;

    // Runs one modal dialog; returns the button pressed, Cancel when closed otherwise.
    static int showMessage(const QString &title, const QString &text, int buttons, int defaultButton);
    // showMessage titled "Confirm".
    static int showConfirm(const QString &text, int buttons, int defaultButton);

    // Fills the dialog for one run without showing it (showMessage's set-up).
    void prepare(const QString &title, const QString &text, int buttons, int defaultButton);
    int clickedButton() const { return mClickedButton; }

private slots:
    void on_pushButton_Yes_clicked();
    void on_pushButton_No_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    void fitToText();

    Ui::ConfirmDialog *ui;
    int mClickedButton = Cancel;
};

// Makes ConfirmDialog the dialog of the message helpers; the program calls it
// at start-up, the test harness before its tests.
void installConfirmDialog();
