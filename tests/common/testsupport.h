#pragma once
// Set-up shared by the test executables: resources, fonts, and the message
// responder that keeps modal dialogs out of tests.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QByteArray;
class QImage;
class QPoint;
class QWidget;

namespace testsupport {
// Fails the running test function when text is Qt's warning of a failed
// connection (connect, invoke); outside any function it is counted.
void checkConnectionWarning(QtMsgType type, const QMessageLogContext &context, const QString &text);
int strayConnectionWarnings();

// Keeps what is logged while it lives, for a test to read. Each message is
// passed on to the handler it replaced, or, Quiet, only checked for failed
// connections (for a test whose output must not grow).
class MessageLog
{
public:
    enum Mode { PassOn, Quiet };
    explicit MessageLog(Mode mode = PassOn);
    ~MessageLog();
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList texts() const;
    // Warnings, criticals and fatals.
    QStringList warnings() const;
    void clear() { mEntries.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);
    Mode mMode;
    QtMessageHandler mReplaced = nullptr;
    MessageLog *mOuter = nullptr;
    QList<QPair<QtMsgType, QString>> mEntries;
};

// Settings, data and temporary files in the build tree, as CTest gives
// them, also for a test program run by hand.
void useBuildTreeHome();
void initTestEnvironment();
// The program's debug lines on ("trelvo.*.debug=true"): some tests read
// them. The program's own default (off) is what the logging tests check.
void useTestLogRules();
// Whether the opaque pixels of picture appear unchanged somewhere in image.
bool containsPicture(const QImage &image, const QImage &picture);
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Pictures for a person to look at go to build/bin/test-frames/; false when
// there is no picture or it cannot be written.
bool saveTestFrame(const QImage &image, const QString &name);
// What the screen shows of a window, its GL view included.
QImage screenFrame(QWidget *window);
// Turns the mouse wheel by notches (positive: away from the user) at pos in
// widget, delivered as Qt delivers a wheel event from the window system: to
// the widget under the pointer, then to its parents until one takes it.
// True when one took it.
bool turnWheel(QWidget *widget, const QPoint &pos, int notches);
// What the screen shows of one widget of a shown window, as RGB32.
QImage screenFrameOf(QWidget *widget);
}
