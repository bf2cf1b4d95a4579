// What the 3D view shows, written as an image file or as a PDF page.

#include "MainPage.h"
#include "ui_MainPage.h"

#include "DialogSeams.h"
#include "core/MessageHelpers.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QOpenGLWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

// QSaveFile collects the data in a temporary file and replaces the target only when commit()
// succeeds, so after a false result an existing file of that name still has its old content. The
// error text is set on failure only, and error may be null.
bool commitFile(QSaveFile &file, QString *error)
{
    if (file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

// A set mSceneGrabber takes precedence over the GL widget. With neither a grabber nor a valid GL
// widget the image stays null and the result is false. A null out is allowed: the grab still runs
// and only its success is reported.
bool MainPage::grabSceneView(QPixmap *out)
{
    qCDebug(lcView3d) << "Parent geometry: " << (mMainWindow ? mMainWindow->geometry() : QRect());
    qCDebug(lcView3d) << "Main Pgae geometry: " << geometry();
    qCDebug(lcView3d) << "graphicsView_Scene geometry: " << ui->graphicsView_Scene->geometry();
    qCDebug(lcView3d) << "frame_Body geometry: " << ui->frame_Body->geometry();
    // The view's own framebuffer: windows in front of it are not captured.
    QImage image;
    if (mSceneGrabber)
        image = mSceneGrabber();
    else if (mGLWidget && mGLWidget->isValid()) {
        // The scene draws through the graphics view, not through the GL
        // widget's own paint function: draw a frame now and keep the widget
        // from discarding it before it is read back.
        const QOpenGLWidget::UpdateBehavior behaviour = mGLWidget->updateBehavior();
        mGLWidget->setUpdateBehavior(QOpenGLWidget::PartialUpdate);
        // repaint() paints before it returns, while update() would only queue a paint and leave an
        // older frame to be read. The former update behaviour is put back only after the read.
        ui->graphicsView_Scene->viewport()->repaint();
        image = mGLWidget->grabFramebuffer();
        mGLWidget->setUpdateBehavior(behaviour);
    }
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    if (out)
        *out = QPixmap::fromImage(image);
    return true;
}

// Taking the smaller ratio fits the whole picture without distortion. The corner is in picture
// units, for use after scaling: a 1200 x 600 page and a 200 x 200 picture give s = min(6, 3) = 3,
// so the page measures 400 x 200 units and the corner is (100, 0), or 300 page units from the
// left. The picture must not be empty, since its sides are divisors.
void MainPage::pdfPlacement(const QSize &page, const QSize &picture, double *scale, QPoint *topLeft)
{
    const double w = page.width();
    const double h = page.height();
    const double s = std::min(w / picture.width(), h / picture.height());
    if (scale)
        *scale = s;
    if (topLeft)
        *topLeft = QPoint(int((w / s - picture.width()) * 0.5), int((h / s - picture.height()) * 0.5));
}

bool MainPage::writePdfFile(const QPixmap &pixmap, const QString &fileName, QString *error)
{
    if (pixmap.isNull() || pixmap.width() <= 0 || pixmap.height() <= 0) {
        if (error)
            *error = tr("There is no picture to write.");
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // Writer and painter live in an inner block so that both are destroyed, and the PDF is
        // complete, before commitFile() runs.
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            if (error)
                *error = tr("The PDF page could not be started.");
            return false;
        }
        const QRect viewport = painter.viewport();
        double s = 1.0;
        QPoint topLeft;
        pdfPlacement(viewport.size(), pixmap.size(), &s, &topLeft);
        // The scale has to be set before drawing, because topLeft is measured in scaled units.
        painter.scale(s, s);
        painter.drawPixmap(topLeft, pixmap);
        painter.end();
    }
    return commitFile(file, error);
}

// The view is grabbed before the file dialog opens, so the PDF shows the scene as it was when the
// command was given. A failed grab or a cancelled dialog ends the command without a message.
void MainPage::outputPdf()
{
    QPixmap pixmap;
    if (!grabSceneView(&pixmap))
        return;
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.caption = tr("Save to PDF file");
    request.directory = mSettings.value(QStringLiteral("defaultProjectDir")).toString();
    request.nameFilter = tr("PDF files (*.%1)").arg(QStringLiteral("pdf"));
    QString fileName = askFileName(this, request);
    if (fileName.isEmpty())
        return;
    if (!fileName.endsWith(QLatin1String("pdf"), Qt::CaseSensitive))
        fileName += QStringLiteral(".pdf");
    QString error;
    if (!writePdfFile(pixmap, fileName, &error)) {
        showProductMessage(tr("Failed to write %1: %2").arg(QDir::toNativeSeparators(fileName), error));
        return;
    }
    openWithSystemApplication(fileName);
}

void MainPage::outputPng()
{
    QPixmap pixmap;
    if (!grabSceneView(&pixmap))
        return;
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.caption = tr("Save As");
    request.directory = mLastImagePath;
    request.start = FileDialogStart::Pictures;
    for (const QByteArray &type : QImageWriter::supportedMimeTypes())
        request.mimeTypeFilters.append(QString::fromLatin1(type));
    request.selectedFilter = QStringLiteral("image/") + QStringLiteral("png");
    request.defaultSuffix = QStringLiteral("png");
    const QString fileName = askFileName(this, request);
    if (fileName.isEmpty())
        return;
    // Kept before the write is tried, so the next dialog starts from this path even if writing
    // fails.
    mLastImagePath = QFileInfo(fileName).absoluteFilePath();

    QSaveFile file(fileName);
    QString error;
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        // The last suffix picks the format: "plan.v2.jpg" gives "jpg". The array is a named local
        // so that the pointer handed to save() stays valid during the call.
        const QByteArray format = QFileInfo(fileName).suffix().toLatin1();
        ok = pixmap.save(&file, format.isEmpty() ? nullptr : format.constData());
        if (!ok) {
            // Discards whatever the encoder had already written, so the target is not replaced by
            // a partial image.
            file.cancelWriting();
            error = tr("The image format is not supported.");
        } else {
            ok = commitFile(file, &error);
        }
    } else {
        error = file.errorString();
    }
    if (!ok) {
        showProductMessage(tr("Failed to write %1: %2").arg(QDir::toNativeSeparators(fileName), error));
        return;
    }
    openWithSystemApplication(fileName);
}
