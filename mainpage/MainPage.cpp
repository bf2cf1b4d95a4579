#include "MainPage.h"

#include "CameraModel.h"
#include "OrvixScene.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"

#include <QAction>
#include <QGraphicsView>
#include <QMenu>
#include <QOpenGLWidget>
#include <QTimer>
#include <QResizeEvent>
#include <QVBoxLayout>

MainPage::MainPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mGraphicsView = new QGraphicsView(this);
    mGraphicsView->setObjectName("graphicsView");
    mGLWidget = new QOpenGLWidget;
    // The scene draws everything in drawBackground: repaint the whole view.
    mGraphicsView->setViewport(mGLWidget);
    mGraphicsView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    mGraphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mGraphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mGraphicsView->setFrameShape(QFrame::NoFrame);
    layout->addWidget(mGraphicsView);

    mCameraMenu = new QMenu(this);
    mReadoutTimer = new QTimer(this);
    mReadoutTimer->setSingleShot(true);
    mReadoutTimer->setInterval(100);
    connect(mReadoutTimer, &QTimer::timeout, this, &MainPage::emitDeferred);

    mScene = new OrvixScene(this);
    mGraphicsView->setScene(mScene);
    // The scene's rectangle is the view's pixel area: the 3D view sizes its
    // viewports from it.
    mGLWidget->installEventFilter(this);
    mScene->setGLWidget(mGLWidget);
    mScene->initSceneRect();
}

MainPage::~MainPage()
{
    mGraphicsView->setScene(nullptr);
    delete mScene;
    mScene = nullptr;
}

bool MainPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mGLWidget && event->type() == QEvent::Resize && mScene) {
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        mScene->setSceneRect(0.0, 0.0, size.width(), size.height());
    }
    return QWidget::eventFilter(watched, event);
}

void MainPage::deferShowLuminance(float lumSum, const QVector3D &pos)
{
    mReadoutIsLuminance = true;
    mReadoutLuminance = lumSum;
    mReadoutPos = pos;
    mReadoutTimer->start();
}

void MainPage::deferShowReady()
{
    mReadoutIsLuminance = false;
    mReadoutTimer->start();
}

void MainPage::emitDeferred()
{
    if (mReadoutIsLuminance)
        emit sigShowLuminance(mReadoutLuminance, mReadoutPos);
    else
        emit sigShowReady();
}

void MainPage::onScenePainted()
{
}

void MainPage::slotSetCameraAction(CameraModel *camera)
{
    if (!camera || !camera->owner)
        return;
    QAction *action = mCameraMenu->addAction(camera->getName());
    action->setCheckable(true);
    camera->owner->menuAction = action;
}

void MainPage::playScreenVideo(ScreenShapeModel *screen)
{
    if (screen && screen->mTextureIsVideo && screen->mFrameIntervalMs > 0 && screen->mVideo.isOpened())
        screen->mFrameTimer.start(screen->mFrameIntervalMs);
}

void MainPage::playProjectionVideo(ProjectorModel *projector)
{
    if (projector && projector->mIsVideoTexture && projector->mVideoTimer && projector->mFrameInterval > 0)
        projector->mVideoTimer->start(projector->mFrameInterval);
}
