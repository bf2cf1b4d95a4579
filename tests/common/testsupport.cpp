#include "testsupport.h"

#include "app/widgets/ConfirmDialog.h"
#include "core/MessageHelpers.h"

#include <QDebug>
#include <QFile>
#include <QImage>

namespace testsupport {
void initTestEnvironment()
{
    // The program's dialog is installed as at start-up (an empty responder
    // restores it), but no test may block on it: messages answer with their
    // default.
    installConfirmDialog();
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
} // namespace testsupport
