#pragma once
// The one road by which every subsystem shows a notice or asks a question:
// the program's own message dialog, titled with the product name, "Confirm"
// or the caller's title. The models know no widgets: the program installs
// its dialog at start-up (setMessageDialog). Tests replace the responder so
// nothing blocks.

#include <QString>
#include <functional>

class QTranslator;

// Button values as in QMessageBox::StandardButton.
enum MessageButton : int {
    MsgOk = 0x400,
    MsgYes = 0x4000,
    MsgNo = 0x10000,
    MsgCancel = 0x400000,
};

// Shows a dialog and returns the button pressed (Cancel when closed otherwise).
using MessageResponder =
    std::function<int(const QString &title, const QString &text, int buttons, int defaultButton)>;

// The real dialog, installed once at start-up by the program (and by the
// test harness). Without one, a message is logged and answered with Cancel.
void setMessageDialog(MessageResponder dialog);
// Replaces the responder; an empty one restores the real dialog.
void setMessageResponder(MessageResponder responder);

int showProductMessage(const QString &text);
int showConfirmQuestion(const QString &text, int buttons, int defaultButton);
int showMessageBox(const QString &title, const QString &text, int buttons, int defaultButton);
int showQuestionBox(const QString &title, const QString &text, int buttons, int defaultButton);
int showInformationBox(const QString &title, const QString &text, int buttons, int defaultButton);

// The program's translator, created at start-up and kept until exit.
extern QTranslator *programTranslator;
// Switches the interface language ("en_US", "zh_CN", "ja_JP"); on failure
// the translation in use stays installed.
bool loadTranslation(const QString &code);

// 1 when a is newer than b, -1 when older, 0 when equal.
int compareVersion(const QString &a, const QString &b);
