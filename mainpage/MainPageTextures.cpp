// Pictures and MP4 videos on screens and through projectors, and the
// progress dialog long loads report to.

#include "MainPage.h"

#include "widgets/StyleSheets.h"
#include "core/MessageHelpers.h"
#include "core/ModelOf.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "shapes/ScreenTexture.h"
#include "view3d/OrvixScene.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>

namespace {

// The models tell the user themselves why a picture file cannot be read;
// every other refusal (no file, a folder, a video that does not play) is
// told here, with the model's reason.
void tellTextureRefused(const QString &file, const QString &reason)
{
    if (!isVideoTexturePath(file) && QFileInfo(file).isFile())
        return;
    showProductMessage(reason.isEmpty() ? file : reason);
}

} // namespace

// --- screen textures

void MainPage::slotLoadScreenTexture(SceneObject *sceneObj, QString filename)
{
    auto *screen = modelOf<ScreenShapeModel>(sceneObj);
    if (!screen || filename.isEmpty())
        return;
    QString error;
    if (!screen->openScreenTexture(filename, &error)) {
        tellTextureRefused(filename, error);
        return;
    }
    mScene->requestUpdateScene(true);
    // A still picture over a video leaves no timer behind.
    if (screen->mTextureLoaded && screen->mTextureIsVideo)
        startScreenVideoTimer(screen);
    else
        stopScreenVideoTimer(screen);
}

void MainPage::slotDelScreenTexture(SceneObject *sceneObj)
{
    auto *screen = modelOf<ScreenShapeModel>(sceneObj);
    if (!screen)
        return;
    screen->delScreenTexture();
    mScene->requestUpdateScene(true);
    stopScreenVideoTimer(screen);
}

// --- projection textures

void MainPage::slotLoadProjectionTexture(SceneObject *sceneObj, QString filename)
{
    auto *projector = modelOf<ProjectorModel>(sceneObj);
    if (!projector)
        return;
    QString error;
    if (!projector->loadProjectionTextureFile(filename, &error)) {
        tellTextureRefused(filename, error);
        return;
    }
    emit sigIncModifyCount();
    mScene->requestUpdateScene(true);
    if (projector->mHasTexture && projector->mIsVideoTexture)
        startProjectionVideoTimer(projector);
    else
        stopProjectionVideoTimer(projector);
}

void MainPage::slotDelProjectionTexture(SceneObject *sceneObj)
{
    auto *projector = modelOf<ProjectorModel>(sceneObj);
    if (!projector)
        return;
    emit sigIncModifyCount();
    projector->removeProjectionTexture();
    mScene->requestUpdateScene(true);
    stopProjectionVideoTimer(projector);
}

void MainPage::slotLoadGroupTexture(SceneObject *sceneObj, QString filename)
{
    auto *screen = modelOf<ScreenShapeModel>(sceneObj);
    if (!screen)
        return;
    const QList<ProjectorModel *> projectors = screen->mLayoutPrjs;
    QList<ProjectorModel *> loaded;
    QString error;
    for (ProjectorModel *projector : projectors) {
        if (!projector)
            continue;
        const QRectF share = projector->mTextureBound;
        const bool ok = screen->mTextureAutoSplit
                            ? projector->loadProjectionTexture(filename, share.left(), share.top(), share.width(),
                                                               share.height(), &error)
                            : projector->loadProjectionTextureFile(filename, &error);
        // A file one projector cannot show, the next cannot either: one message.
        if (!ok)
            break;
        loaded.append(projector);
    }
    if (!loaded.isEmpty())
        emit sigIncModifyCount();
    for (ProjectorModel *projector : qAsConst(loaded)) {
        if (projector->mHasTexture && projector->mIsVideoTexture)
            startProjectionVideoTimer(projector);
        else
            stopProjectionVideoTimer(projector);
    }
    if (!error.isEmpty())
        tellTextureRefused(filename, error);
}

void MainPage::slotScreenEdgeBlendChanged(SceneObject *sceneObj)
{
    auto *screen = modelOf<ScreenShapeModel>(sceneObj);
    if (!screen)
        return;
    emit sigIncModifyCount();
    mScene->screenEdgeBlendChanged(screen);
}

// --- the load progress dialog
//
// The work a step reports runs inside the emitting call and changes the
// scene as it goes: no step runs the event loop, or timers, queued calls and
// frames of the 3D view would run in the middle of it (a frame per projector
// added, each rendering and analysing every depth map). The dialog is
// painted alone instead; QProgressDialog::setValue() is never called, as it
// runs the event loop once the dialog decided by timing to show itself.

namespace {

QProgressBar *loadProgressBarOf(QProgressDialog *dialog)
{
    return dialog->findChild<QProgressBar *>();
}

// Paints of the 3D view held back while the event loop runs for the dialog
// alone; one held paint asks for the frame again, to come when the work is
// done.
class HeldViewPaint : public QObject
{
public:
    explicit HeldViewPaint(QWidget *view) : mView(view)
    {
        if (mView)
            mView->installEventFilter(this);
    }
    ~HeldViewPaint() override
    {
        if (!mView)
            return;
        mView->removeEventFilter(this);
        if (mHeld)
            mView->update();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        mHeld = true;
        return true;
    }

private:
    QPointer<QWidget> mView;
    bool mHeld = false;
};

void paintLoadProgress(QProgressDialog *dialog)
{
    if (dialog->isVisible())
        dialog->repaint();
}

} // namespace

void MainPage::connectLoadProgress()
{
    connect(this, &MainPage::sigBeginLoadProgressBar, this, &MainPage::beginLoadProgress);
    connect(this, &MainPage::sigUpdateProgressBar, this, &MainPage::updateLoadProgress);
    connect(this, &MainPage::sigIncProgressBar, this, &MainPage::incLoadProgress);
    connect(this, &MainPage::sigEndLoadProgressBar, this, &MainPage::endLoadProgress);
}

void MainPage::beginLoadProgress(const QString &title)
{
    if (!mLoadProgress)
        mLoadProgress = new QProgressDialog(QStringLiteral("Loading 3D model ..."), QStringLiteral("Cancel"), 0, 0);
    mLoadProgress->setStyleSheet(styleProgressDialog + styleProgressBar);
    mLoadProgress->setWindowTitle(title);
    mLoadProgress->setWindowModality(Qt::WindowModal);
    mLoadProgress->setMinimumWidth(300);
    mLoadProgress->setRange(0, 100);
    mLoadProgress->setLabelText(QStringLiteral("Loading"));
    loadProgressBarOf(mLoadProgress)->setValue(0);
    mLoadProgressValue = 0;
    mLoadProgress->show();
    // A window the system has not shown yet takes no paint: the window
    // events are let in once, before the work blocks the event loop, with
    // no input, no timers and no frame of the 3D view.
    if (!mLoadProgress->testAttribute(Qt::WA_Mapped)) {
        const HeldViewPaint held(mGLWidget);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                        | QEventLoop::X11ExcludeTimers);
    }
    paintLoadProgress(mLoadProgress);
}

void MainPage::updateLoadProgress(const QString &text, int value)
{
    if (!mLoadProgress || !mLoadProgress->isVisible())
        return;
    mLoadProgressValue = value;
    mLoadProgress->setLabelText(text);
    loadProgressBarOf(mLoadProgress)->setValue(value);
    paintLoadProgress(mLoadProgress);
}

void MainPage::incLoadProgress(int incValue)
{
    if (!mLoadProgress)
        return;
    mLoadProgressValue = qMin(100, mLoadProgressValue + incValue);
    loadProgressBarOf(mLoadProgress)->setValue(mLoadProgressValue);
    paintLoadProgress(mLoadProgress);
}

void MainPage::endLoadProgress()
{
    if (!mLoadProgress)
        return;
    loadProgressBarOf(mLoadProgress)->setValue(100);
    mLoadProgress->close();
}
