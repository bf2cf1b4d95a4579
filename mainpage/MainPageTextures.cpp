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
    mLoadProgress->setValue(0);
    mLoadProgressValue = 0;
    mLoadProgress->show();
    // Painted before the load keeps the event loop busy.
    QCoreApplication::processEvents();
}

void MainPage::updateLoadProgress(const QString &text, int value)
{
    if (!mLoadProgress || !mLoadProgress->isVisible())
        return;
    mLoadProgressValue = value;
    mLoadProgress->setLabelText(text);
    mLoadProgress->setValue(value);
    QCoreApplication::processEvents();
}

void MainPage::incLoadProgress(int incValue)
{
    if (!mLoadProgress)
        return;
    mLoadProgressValue = qMin(100, mLoadProgressValue + incValue);
    mLoadProgress->setValue(mLoadProgressValue);
}

void MainPage::endLoadProgress()
{
    if (!mLoadProgress)
        return;
    mLoadProgress->setValue(100);
    mLoadProgress->close();
}
