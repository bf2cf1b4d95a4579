#include "testsupport.h"

#include "app/widgets/ConfirmDialog.h"
#include "app/widgets/InterfaceFonts.h"
#include "app/widgets/PanelKit.h"
#include "core/MessageHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

namespace testsupport {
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
                    match = qAbs(qRed(p) - qRed(q)) <= 3 && qAbs(qGreen(p) - qGreen(q)) <= 3
                            && qAbs(qBlue(p) - qBlue(q)) <= 3;
                }
            }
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
    return !image.isNull() && QDir().mkpath(dir) && image.save(dir + QLatin1Char('/') + name);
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
        QWheelEvent event(local, global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        event.ignore();
        QApplication::sendEvent(target, &event);
        if (event.isAccepted())
            return true;
        if (target->isWindow())
            break;
        local += target->pos();
    }
    return false;
}

QImage screenFrameOf(QWidget *widget)
{
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(widget->window()->winId(), origin.x(), origin.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
} // namespace testsupport
