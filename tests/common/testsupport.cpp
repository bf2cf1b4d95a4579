/*
 * Turns Qt's failed-connection warnings into test failures, records log messages, prepares the
 * process for tests, and offers helpers that compare, save and grab pictures or send wheel events.
 * Message logs form a stack: each one remembers the handler and the log it replaced, and the
 * shared pointer to the current log tells the static handler where to write. Logs must therefore
 * end in reverse order of their creation. The home set-up reads the application's directory, so it
 * needs the application object first.
 */
#include "testsupport.h"

#include "widgets/ConfirmDialog.h"
#include "widgets/InterfaceFonts.h"
#include "widgets/PanelKit.h"
#include "core/MessageHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include <cstdio>

namespace testsupport {
namespace {
int gStrayConnectionWarnings = 0;
MessageLog *gCurrentLog = nullptr;

bool isConnectionWarning(const QString &text)
{
    return text.startsWith(QLatin1String("QObject::connect")) || text.contains(QLatin1String("No such method"))
        || text.contains(QLatin1String("No such signal")) || text.contains(QLatin1String("No such slot"));
}
} // namespace

void checkConnectionWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Other messages leave here, so handlers can pass everything through unfiltered.
    if (type != QtWarningMsg || !isConnectionWarning(text))
        return;
    // QTest can only fail a function that is running; outside one the counter keeps the failure
    // until the program's exit code is chosen.
    if (QTest::currentTestFunction()) {
        const QByteArray what = "failed connection: " + text.toLocal8Bit();
        // Qt leaves the context's file null when message contexts are compiled out.
        QTest::qFail(what.constData(), context.file ? context.file : "unknown", context.line);
    } else {
        ++gStrayConnectionWarnings;
        std::fprintf(stderr, "FAIL!  : failed connection outside a test function: %s\n", qPrintable(text));
    }
}

int strayConnectionWarnings()
{
    return gStrayConnectionWarnings;
}

MessageLog::MessageLog(Mode mode)
    : mMode(mode)
    , mOuter(gCurrentLog)
{
    gCurrentLog = this;
    mReplaced = qInstallMessageHandler(&MessageLog::handle);
}

// Puts back both the handler and the log; ending an outer log before an inner one would leave the
// pointer on a destroyed log.
MessageLog::~MessageLog()
{
    qInstallMessageHandler(mReplaced);
    gCurrentLog = mOuter;
}

// Qt takes a plain function pointer without user data, so the log is found through gCurrentLog.
void MessageLog::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    MessageLog *log = gCurrentLog;
    if (!log)
        return;
    log->mEntries.append({type, text});
    // With two PassOn logs nested, the inner one's replaced handler is this same function.
    // Stepping gCurrentLog out makes that call append to the outer log; otherwise it would find
    // the inner log again and recurse without end.
    if (log->mMode == PassOn && log->mReplaced) {
        // The replaced handler may be an outer log's: it reads the current one.
        gCurrentLog = log->mOuter;
        log->mReplaced(type, context, text);
        gCurrentLog = log;
    } else {
        // Nothing further down sees the message on this path, outer logs included, so the
        // connection check happens here.
        checkConnectionWarning(type, context, text);
    }
}

QStringList MessageLog::texts() const
{
    QStringList out;
    for (const auto &entry : mEntries)
        out << entry.second;
    return out;
}

QStringList MessageLog::warnings() const
{
    QStringList out;
    for (const auto &entry : mEntries) {
        if (entry.first == QtWarningMsg || entry.first == QtCriticalMsg || entry.first == QtFatalMsg)
            out << entry.second;
    }
    return out;
}

void useBuildTreeHome()
{
    // CTest sets the variables (and TRELVO_TEST) itself.
    if (qEnvironmentVariableIsEmpty("TRELVO_TEST")) {
        const QString build = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
        qputenv("HOME", (build + QStringLiteral("/testhome")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (build + QStringLiteral("/testhome/data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (build + QStringLiteral("/testhome/config")).toLocal8Bit());
        qputenv("TMPDIR", (build + QStringLiteral("/testtmp")).toLocal8Bit());
    }
    // Runs after TMPDIR is set, because tempPath reads it, and also when CTest supplied the
    // variables.
    QDir().mkpath(QDir::tempPath());
}

void initTestEnvironment()
{
    // The program's dialog is installed as at start-up (an empty responder
    // restores it), but no test may block on it: messages answer with their
    // default.
    installConfirmDialog();
    // Texts are measured and drawn in the program's own fonts.
    registerInterfaceFonts();
    PanelKit::installWheelRule();
    setMessageResponder([](const QString &title, const QString &text, int, int defaultButton) {
        qDebug().noquote() << "message:" << title << "-" << text;
        return defaultButton;
    });
}

void useTestLogRules()
{
    QLoggingCategory::setFilterRules(QStringLiteral("trelvo.*.debug=true"));
}

// Tries each offset where the picture fits whole: a 4 pixel wide picture in a 10 pixel wide image
// gets offsets 0 to 6. A picture larger than the image is never found.
bool containsPicture(const QImage &image, const QImage &picture)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    const QImage pic = picture.convertToFormat(QImage::Format_ARGB32);
    for (int oy = 0; oy + pic.height() <= img.height(); ++oy) {
        for (int ox = 0; ox + pic.width() <= img.width(); ++ox) {
            bool match = true;
            int opaque = 0;
            for (int y = 0; y < pic.height() && match; ++y) {
                for (int x = 0; x < pic.width() && match; ++x) {
                    const QRgb p = pic.pixel(x, y);
                    if (qAlpha(p) != 255)
                        continue;
                    ++opaque;
                    const QRgb q = img.pixel(ox + x, oy + y);
                    // Allows a difference of 3 per channel, so 100 matches 97 to 103.
                    match = qAbs(qRed(p) - qRed(q)) <= 3 && qAbs(qGreen(p) - qGreen(q)) <= 3
                            && qAbs(qBlue(p) - qBlue(q)) <= 3;
                }
            }
            // Without the count, a picture with no opaque pixel would match at the first offset.
            if (match && opaque > 0)
                return true;
        }
    }
    return false;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool saveTestFrame(const QImage &image, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/test-frames");
    if (image.isNull() || !QDir().mkpath(dir))
        return false;
    QSaveFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, QFileInfo(name).suffix().toLower().toLatin1());
    // zlib's fastest level: the same pixels at less than half the cost of
    // its default, and the tables save a whole window per row.
    if (writer.format() == "png")
        writer.setQuality(85);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier picture
    // intact.
    return writer.write(image) && file.commit();
}

QImage screenFrame(QWidget *window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
}

bool turnWheel(QWidget *widget, const QPoint &pos, int notches)
{
    QWidget *target = widget->childAt(pos) ? widget->childAt(pos) : widget;
    QPointF local = target->mapFrom(widget, pos);
    const QPointF global = widget->mapToGlobal(pos);
    for (; target; target = target->parentWidget()) {
        // One notch is 120 units of angle delta, so -2 notches send -240.
        QWheelEvent event(local, global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Events start out accepted; clearing that first lets an untouched event travel on to the
        // parent.
        event.ignore();
        QApplication::sendEvent(target, &event);
        if (event.isAccepted())
            return true;
        if (target->isWindow())
            break;
        // Moves the position into the parent's coordinates: (5, 5) in a child at (20, 10) becomes
        // (25, 15). The loop ends at a window first, since a window's own position is not relative
        // to a parent's area.
        local += target->pos();
    }
    return false;
}

QImage screenFrameOf(QWidget *widget)
{
    // grabWindow counts its offset from the window's corner, so nested positions add up: (10, 20)
    // inside a panel at (100, 50) gives (110, 70).
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(widget->window()->winId(), origin.x(), origin.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace testsupport
