/*
 * Loads a picture or video file, turns it into a QImage and shows it on a screen as an OpenGL
 * texture. Both kinds of file end in setTextureImage, which keeps the image beside the texture.
 * With no context current at that moment, ensureScreenTexture can build the texture from that
 * image later. A video shows its first frame on opening, and each nextVideoFrame call replaces it
 * with the next one. The texture pointer, the kept image, the capture, the timer and the path
 * change together when a file is opened or removed.
 */
#include "ScreenTexture.h"

#include "ScreenShapeModel.h"
#include "core/MessageHelpers.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QOpenGLContext>
#include <QOpenGLTexture>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {
bool tooLarge(const QSize &size)
{
    // Widened before multiplying: 50000 x 50000 is 2.5 billion, more than a 32-bit int holds.
    return qint64(size.width()) * qint64(size.height()) > kMaxPicturePixels;
}

QString tooLargeText(const QString &path, const QSize &size)
{
    return QStringLiteral("The picture is too large: %1 (%2 x %3 pixels; at most %4 megapixels can be shown)")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(kMaxPicturePixels / 1000000);
}
} // namespace

// A null image means failure. `error` may be null and is written only on failure.
QImage readTexturePicture(const QString &path, QString *error)
{
    auto fail = [&](const QString &reason) {
        qCDebug(lcProjection).noquote() << "readTexturePicture:" << reason;
        if (error)
            *error = reason;
        return QImage();
    };
    QImageReader reader(path);
    // Only the header is read here.
    const QSize size = reader.size();
    if (size.isValid()) {
        // Refused before decoding, so the memory for an oversized picture is never asked for.
        if (tooLarge(size))
            return fail(tooLargeText(path, size));
        if ((size.width() > kMaxPictureEdge || size.height() > kMaxPictureEdge)
            && reader.supportsOption(QImageIOHandler::ScaledSize)) {
            const QSize fitted = size.scaled(kMaxPictureEdge, kMaxPictureEdge, Qt::KeepAspectRatio);
            // A very long, thin picture can round to 0 on its short side, so each side is kept at
            // 1 or more.
            reader.setScaledSize(fitted.expandedTo(QSize(1, 1)));
        }
    }
    QImage picture = reader.read();
    if (picture.isNull())
        return fail(QStringLiteral("Cannot read the picture: %1 (%2)").arg(path, reader.errorString()));
    // A format that gives no size before decoding is held to the same limits.
    if (!size.isValid() && tooLarge(picture.size()))
        return fail(tooLargeText(path, picture.size()));
    // Catches pictures whose format can't scale while decoding or gave no size beforehand.
    if (picture.width() > kMaxPictureEdge || picture.height() > kMaxPictureEdge)
        picture = picture.scaled(kMaxPictureEdge, kMaxPictureEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (picture.size() != size)
        qCDebug(lcProjection).noquote() << "readTexturePicture:" << path << size << "read as" << picture.size();
    return picture;
}

QImage videoFrameToImage(const cv::Mat &frame)
{
    // Only two-dimensional frames with 8 bits per channel are converted; others give a null image,
    // which callers must check.
    if (frame.empty() || frame.depth() != CV_8U || frame.dims != 2)
        return QImage();
    cv::Mat rgb;
    switch (frame.channels()) {
    case 1: cv::cvtColor(frame, rgb, cv::COLOR_GRAY2RGB); break;
    case 3: cv::cvtColor(frame, rgb, cv::COLOR_BGR2RGB); break;
    case 4: cv::cvtColor(frame, rgb, cv::COLOR_BGRA2RGB); break;
    default: return QImage();
    }
    // The wrapper only borrows rgb's bytes: copy before rgb goes.
    const QImage view(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888);
    return view.copy();
}

QOpenGLTexture *createScreenTexture(const QImage &image)
{
    // Null is a normal result when no context is current. Otherwise the caller owns the texture.
    if (image.isNull() || !QOpenGLContext::currentContext())
        return nullptr;
    // QImage stores the top row first while OpenGL's texture origin is at the bottom, hence the
    // vertical flip. No mipmaps are made, so the minification filter below must be one that needs
    // none.
    auto *texture = new QOpenGLTexture(image.mirrored(false, true), QOpenGLTexture::DontGenerateMipMaps);
    if (!texture->isCreated()) {
        qCDebug(lcProjection) << "createScreenTexture: texture could not be created";
        delete texture;
        return nullptr;
    }
    texture->setMinificationFilter(QOpenGLTexture::Nearest);
    texture->setMagnificationFilter(QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::Repeat);
    return texture;
}

bool isVideoTexturePath(const QString &path)
{
    // Judged by the last suffix alone: "clip.MP4" is a video, while "clip.mp4.png" is read as a
    // picture.
    return QFileInfo(path).suffix().compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0;
}

// ------------------------------------------------------------ screen side

void ScreenShapeModel::releaseTexture()
{
    if (!mTexture)
        return;
    // A texture can only be destroyed in a current context; without one the
    // object goes and its name with the context.
    if (mTexture->isCreated() && QOpenGLContext::currentContext())
        mTexture->destroy();
    delete mTexture;
    // Null tells ensureScreenTexture to build a new texture and makes a second release harmless.
    mTexture = nullptr;
}

void ScreenShapeModel::setTextureImage(const QImage &image)
{
    releaseTexture();
    mTextureImage = image;
    mTexture = createScreenTexture(mTextureImage);
}

bool ScreenShapeModel::ensureScreenTexture()
{
    // Meant for when a context is current; without one creation fails, the image stays, and a
    // later call can try again.
    if (!mTexture && mTextureLoaded && !mTextureImage.isNull())
        mTexture = createScreenTexture(mTextureImage);
    return mTexture != nullptr;
}

bool ScreenShapeModel::openScreenTexture(const QString &file, QString *error)
{
    auto fail = [&](const QString &reason) {
        qCDebug(lcProjection).noquote() << "openScreenTexture:" << reason;
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo info(file);
    if (!info.exists())
        return fail(QStringLiteral("File does not exist: %1").arg(file));
    if (!info.isFile())
        return fail(QStringLiteral("Not a file: %1").arg(file));

    // Everything is read first: a file that fails leaves the texture in place.
    const bool isVideo = isVideoTexturePath(file);
    QImage picture;
    cv::VideoCapture video;
    int frameInterval = 0;
    if (isVideo) {
        const QByteArray name = file.toUtf8();
        if (!video.open(name.toStdString(), cv::CAP_FFMPEG) || !video.isOpened())
            return fail(QStringLiteral("Cannot open video: %1").arg(file));
        const double fps = video.get(cv::CAP_PROP_FPS);
        qCDebug(lcProjection) << "CAP_PROP_FPS = " << fps;
        // The rate divides 1000 below, so zero or NaN can't be used. 25 fps gives 40 ms and 29.97
        // gives 33, the fraction being cut off.
        if (!std::isfinite(fps) || fps <= 0.0)
            return fail(QStringLiteral("Video has no frame rate: %1").arg(file));
        // A rate above 1000 fps would give a zero interval: a busy timer.
        frameInterval = qMax(1, int(1000.0 / fps));
        // Decoding one frame proves the video is readable and supplies the first picture; playback
        // goes on from the second.
        cv::Mat frame;
        if (!video.read(frame))
            return fail(QStringLiteral("Cannot decode video: %1").arg(file));
        picture = videoFrameToImage(frame);
        if (picture.isNull())
            return fail(QStringLiteral("Unsupported video frame format: %1").arg(file));
    } else {
        QString reason;
        picture = readTexturePicture(file, &reason);
        if (picture.isNull()) {
            // A picture the user cannot have on the screen: say why.
            showProductMessage(reason);
            return fail(reason);
        }
    }

    // No failure is returned past this point, so the old texture and video can now be given up.
    mTexturePath = file;
    releaseTexture();
    if (mVideo.isOpened())
        mVideo.release();
    mTextureIsVideo = isVideo;
    if (isVideo) {
        // Copies of a cv::VideoCapture share one underlying capture, so the video stays open after
        // the local object goes.
        mVideo = video;
        mFrameIntervalMs = frameInterval;
        // Only a running timer is adjusted; opening a video doesn't start a stopped one.
        if (mFrameTimer.isActive())
            mFrameTimer.setInterval(mFrameIntervalMs);
    } else {
        mFrameTimer.stop();
    }
    setTextureImage(picture);
    mTextureLoaded = true;
    if (error)
        error->clear();
    return true;
}

void ScreenShapeModel::nextVideoFrame()
{
    // A hidden or inactive screen reads no frames, so its video pauses and resumes where it
    // stopped.
    if (!isActive() || !visible || !mVideo.isOpened())
        return;
    cv::Mat frame;
    if (!mVideo.read(frame)) {
        // End of the file: start again on the next tick.
        mVideo.set(cv::CAP_PROP_POS_FRAMES, 0);
        return;
    }
    const QImage picture = videoFrameToImage(frame);
    // The previous picture stays on the screen, and the next tick reads the following frame.
    if (picture.isNull()) {
        qCDebug(lcProjection) << "nextVideoFrame: unsupported frame, type" << frame.type();
        return;
    }
    setTextureImage(picture);
}

void ScreenShapeModel::delScreenTexture()
{
    if (mTextureLoaded) {
        releaseTexture();
        mTextureLoaded = false;
    }
    // Emptied so that ensureScreenTexture has nothing to rebuild from.
    mTextureImage = QImage();
    // A video with nothing to show must not keep decoding.
    mFrameTimer.stop();
    if (mVideo.isOpened())
        mVideo.release();
    mTextureIsVideo = false;
    // With the path gone, reloadScreenTexture returns false until another file is opened.
    mTexturePath.clear();
}

bool ScreenShapeModel::reloadScreenTexture()
{
    if (mTexturePath.isEmpty())
        return false;
    // The path is passed by reference to the member itself, which works because openScreenTexture
    // doesn't clear it. If reading fails, the present texture stays.
    return openScreenTexture(mTexturePath);
}
