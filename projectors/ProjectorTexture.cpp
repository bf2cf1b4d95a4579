/*
 * Turns picture and video files into the texture a projector throws. A load has two steps:
 * readTextureSource checks, decodes and cuts the source while the projector still shows its old
 * texture, then applyTextureSource swaps everything over, so a failed load leaves the projector as
 * it was. updateVideoFrame later replaces the texture frame by frame, and ensureProjectionTexture
 * makes up for a picture loaded without a graphics context. The slot a projector holds is recorded
 * both in textureProjectionSlots and in its mTextureSlot, and the two must change together.
 */
#include "ProjectorModel.h"

#include "TextureSlots.h"
#include "core/MessageHelpers.h"
#include "shapes/ScreenTexture.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QOpenGLTexture>
#include <QTimer>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

namespace {

// A texture file read in full before the projector gives up what it shows.
struct TextureSource {
    bool isVideo = false;
    QImage picture; // the share, upright
    cv::VideoCapture video;
    // Milliseconds; stays 0 for a picture.
    int frameInterval = 0;
};

// A picture the user asked for and cannot have is also told in a message.
// The reason, naming the file, goes to *error when asked for.
bool readTextureSource(const char *op, const QString &path, const QRectF &share, TextureSource *source,
                       bool tellUser = true, QString *error = nullptr)
{
    // Returns false itself, so that each check below can log, report and leave in one statement.
    auto fail = [&](const QString &reason) {
        qCDebug(lcProjection).noquote() << op << ":" << reason;
        if (error)
            *error = reason;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("File does not exist: %1").arg(path));
    if (!info.isFile())
        return fail(QStringLiteral("Not a file: %1").arg(path));

    source->isVideo = isVideoTexturePath(path);
    QImage upright;
    if (source->isVideo) {
        if (!source->video.open(path.toUtf8().toStdString(), cv::CAP_FFMPEG) || !source->video.isOpened())
            return fail(QStringLiteral("Cannot open video: %1").arg(path));
        const double fps = source->video.get(cv::CAP_PROP_FPS);
        qCDebug(lcProjection) << "CAP_PROP_FPS = " << fps;
        // A video without a usable rate is refused here, because its timer would have no interval
        // to run at.
        source->frameInterval = videoFrameInterval(fps);
        if (source->frameInterval <= 0)
            return fail(QStringLiteral("Video has no frame rate: %1").arg(path));
        // Reading one frame proves that the file decodes and supplies the first picture to show.
        // The capture then stands at the second frame, where updateVideoFrame goes on.
        cv::Mat frame;
        if (!source->video.read(frame))
            return fail(QStringLiteral("Cannot decode video: %1").arg(path));
        upright = videoFrameToImage(frame);
        if (upright.isNull())
            return fail(QStringLiteral("Unsupported video frame format: %1").arg(path));
    } else {
        QString reason;
        upright = readTexturePicture(path, &reason);
        if (upright.isNull()) {
            if (tellUser)
                showProductMessage(reason);
            return fail(reason);
        }
    }
    // A share of zero width or height yields the whole picture; null means that the share misses
    // it.
    source->picture = textureSharePicture(upright, share);
    if (source->picture.isNull())
        return fail(QStringLiteral("The share lies outside the picture: %1").arg(path));
    return true;
}

// Takes the pointer by reference and nulls it, so the projector is not left with a deleted texture
// and a second call does nothing.
void releaseTextureObject(QOpenGLTexture *&texture)
{
    if (!texture)
        return;
    // Without a current context the name goes with the context.
    if (texture->isCreated() && QOpenGLContext::currentContext())
        texture->destroy();
    delete texture;
    texture = nullptr;
}

// A projector that already holds a slot keeps it, so loading again does not use up another. When
// all slots are taken mTextureSlot becomes -1, while the texture itself stays loaded.
void takeTextureSlot(ProjectorModel *projector)
{
    int slot = findTextureSlot(projector);
    if (slot < 0)
        slot = firstFreeTextureSlot();
    if (slot >= 0)
        textureProjectionSlots[slot] = projector;
    else
        qCDebug(lcProjection) << "takeTextureSlot: no free slot for" << projector->getName();
    projector->mTextureSlot = slot;
}

quint64 nextTextureVersion()
{
    // One counter serves all projectors, so a number stands for one texture only. The first number
    // given out is 1.
    static quint64 version = 0;
    return ++version;
}

// Call it only with a source that readTextureSource has filled, since the old texture and video
// are dropped at once. mVideoCapture must exist; the timer may be null.
void applyTextureSource(ProjectorModel *projector, const QString &path, const QRectF &share,
                        TextureSource &source)
{
    releaseTextureObject(projector->mProjTexture);
    if (projector->mVideoCapture->isOpened())
        projector->mVideoCapture->release();
    projector->mIsVideoTexture = source.isVideo;
    // The copied capture shares the open decoder with source, so the video stays open after source
    // goes out of scope.
    if (source.isVideo) {
        *projector->mVideoCapture = source.video;
        projector->mFrameInterval = source.frameInterval;
        // A running timer takes the new rate at once. An idle one is not started here; the
        // interval waits in mFrameInterval.
        if (projector->mVideoTimer && projector->mVideoTimer->isActive())
            projector->mVideoTimer->setInterval(projector->mFrameInterval);
    } else if (projector->mVideoTimer) {
        projector->mVideoTimer->stop();
    }
    // Nearest minification never samples mipmaps, so the shared builder
    // makes none: no mipmap pass on every video frame. Null without a
    // context: ensureProjectionTexture makes it later.
    projector->mProjTexture = createScreenTexture(source.picture);
    projector->mTextureVersion = nextTextureVersion();
    projector->mHasTexture = true;
    projector->mTextureBound = share;
    projector->mTexturePath = path;
    takeTextureSlot(projector);
}

} // namespace

// Clearing the path makes reloadProjectionTexture return false from now on. mTextureBound keeps
// its value, and loadProjectionTextureFile still takes its left and top from there.
void ProjectorModel::removeProjectionTexture()
{
    if (mHasTexture) {
        releaseTextureObject(mProjTexture);
        mHasTexture = false;
        if (mVideoCapture->isOpened())
            mVideoCapture->release();
    }
    if (mVideoTimer)
        mVideoTimer->stop();
    mTexturePath.clear();
    releaseTextureSlot();
}

// Sets the entry to null instead of erasing it, because firstFreeTextureSlot only finds slots that
// are present in the map.
void ProjectorModel::releaseTextureSlot()
{
    // By holder, not by mTextureSlot: after a reset that number may belong
    // to another projector.
    for (auto it = textureProjectionSlots.begin(); it != textureProjectionSlots.end(); ++it)
        if (it.value() == this)
            it.value() = nullptr;
    mTextureSlot = -1;
}

// An empty path removes the texture and counts as success. On failure the previous texture, path
// and share all stay.
bool ProjectorModel::loadProjectionTexture(const QString &path, double left, double top, double width,
                                           double height, QString *error)
{
    if (path.isEmpty()) {
        qCDebug(lcProjection) << "loadProjectionTexture: remove";
        // A projector without a texture must not keep a slot or a video.
        removeProjectionTexture();
        return true;
    }
    const QRectF share(left, top, width, height);
    TextureSource source;
    if (!readTextureSource("loadProjectionTexture", path, share, &source, true, error))
        return false;
    applyTextureSource(this, path, share, source);
    return true;
}

bool ProjectorModel::loadProjectionTextureFile(const QString &path, QString *error)
{
    if (path.isEmpty()) {
        removeProjectionTexture();
        return true;
    }
    // Zero width and height select the whole picture, and reloadProjectionTexture later recognises
    // this kind of load by them.
    const QRectF whole(mTextureBound.left(), mTextureBound.top(), 0.0, 0.0);
    TextureSource source;
    if (!readTextureSource("loadProjectionTextureFile", path, whole, &source, true, error))
        return false;
    applyTextureSource(this, path, whole, source);
    return true;
}

bool ProjectorModel::reloadProjectionTexture()
{
    if (mTexturePath.isEmpty())
        return false;
    const QRectF share = mTextureBound;
    if (share.width() != 0.0 && share.height() != 0.0)
        return loadProjectionTexture(mTexturePath, share.left(), share.top(), share.width(), share.height());
    return loadProjectionTextureFile(mTexturePath);
}

void ProjectorModel::updateVideoFrame()
{
    if (!isActive() || !visible || !mVideoCapture || !mVideoCapture->isOpened())
        return;
    cv::Mat frame;
    // The last picture stays up during the tick that rewinds, since the texture is only replaced
    // further down.
    if (!mVideoCapture->read(frame)) {
        // End of the file: start again on the next tick.
        mVideoCapture->set(cv::CAP_PROP_POS_FRAMES, 0);
        return;
    }
    const QImage picture = textureSharePicture(videoFrameToImage(frame), mTextureBound);
    if (picture.isNull()) {
        qCDebug(lcProjection) << "updateVideoFrame: unusable frame, type" << frame.type();
        return;
    }
    // The old texture goes only once the new picture is known to be usable, so a bad frame leaves
    // the previous one showing. Path, share and slot do not change with a frame.
    releaseTextureObject(mProjTexture);
    mProjTexture = createScreenTexture(picture);
    mTextureVersion = nextTextureVersion();
}

// Returns true when there is a texture to draw with. The picture is read from its file again, as
// no copy of it is kept after loading.
bool ProjectorModel::ensureProjectionTexture()
{
    if (mProjTexture)
        return true;
    // A video's next frame makes its texture.
    if (!mHasTexture || mIsVideoTexture || !QOpenGLContext::currentContext())
        return false;
    TextureSource source;
    // Passes false for tellUser, so a file that has gone missing since the load is logged without
    // a message to the user.
    if (!readTextureSource("ensureProjectionTexture", mTexturePath, mTextureBound, &source, false))
        return false;
    mProjTexture = createScreenTexture(source.picture);
    mTextureVersion = nextTextureVersion();
    return mProjTexture != nullptr;
}
