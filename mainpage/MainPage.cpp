// The page itself: form, menus and style, the context menu with its
// "Copy to" entries, language changes, construction and destruction.

#include "MainPage.h"
#include "project/CommandCareTaker.h"
#include "ui_MainPage.h"

#include "DialogSeams.h"
#include "widgets/StyleSheets.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QSurfaceFormat>

namespace {

// The two frames picked by object name win over the general QFrame rule, so they turn grey on a
// black page; renaming them in the form loses that.
const QString kPageStyle = QStringLiteral(
    "QFrame {background-color: rgb(0, 0, 0);color: white;border: 0px;}"
    "QFrame#frame_SelectView,QFrame#frame_Body{background-color: rgb(44, 44, 44);}");

// Equal minimum and maximum sizes fix the buttons at 32 by 32. The wider toggle button is found by
// its accessibleName, so changing that text also changes its size.
const QString kToolButtonStyle = QStringLiteral(
    "QToolButton{background: rgb(44, 44, 44);border: 0px;min-width: 32px;min-height: 32px;max-width: "
    "32px;max-height: 32px;}"
    "QToolButton[accessibleName=toolButton_Toggle2D3D]{min-width: 44px;min-height: 32px;max-width: "
    "44px;max-height: 32px;}"
    "QToolButton:hover{background: rgb(70, 70, 70);border-radius: 6px;}"
    "QToolButton:checked{background: rgb(90, 90, 90);border-radius: 6px;}");

// Among rules of equal weight the later one wins, so a checked button keeps the checked colour
// while it is hovered or pressed.
const QString kPushButtonStyle = QStringLiteral(
    "QPushButton{border-radius: 6px;color: white;font: normal 10pt \"OmbraSans\";background: rgba(69, 131, "
    "94, 100%);border: 1px solid #607E6C;padding: 2px;margin: 3px;width: 70px;height: 32px;}"
    "QPushButton::hover{background-color: #3AAA35;font: bold 10pt \"OmbraSans\";}"
    "QPushButton::pressed{background-color: #607E6C;}"
    "QPushButton::checked{background-color: #3AAA35;font: bold 10pt \"OmbraSans\";}");

// The empty images hide the arrow Qt would draw once buildMenus gives the button a menu.
const QString kCameraButtonStyle = QStringLiteral(
    "QPushButton{background: transparent;width: 32px;border: 0px;}"
    "QPushButton:hover{background: rgb(80, 80, 80);}"
    "QPushButton::menu-arrow {image: none;width: 32px;}"
    "QPushButton[popupMode=\"1\"] {padding-top: 0px;padding-right: 0px;}"
    "QPushButton::menu-button {border: 0px;width: 24px;}"
    "QPushButton::menu-indicator{image: none;}");

// Null unless the current object is a projector and its model really is a ProjectorModel, so
// callers need only this one test.
ProjectorModel *currentProjectorModel()
{
    if (!currentObject || currentObject->type != ObjProjector)
        return nullptr;
    return dynamic_cast<ProjectorModel *>(currentObject->model);
}

// The screen a projector belongs to: its own record, else the screen above
// it in the tree.
bool belongsToScreen(const ProjectorModel *projector, const ScreenShapeModel *screen)
{
    if (!projector || !screen)
        return false;
    // A recorded screen settles the question even if the tree says otherwise; the walk below
    // serves only projectors without a record.
    if (projector->mProjScreen)
        return projector->mProjScreen == screen;
    for (const SceneObject *node = projector->owner ? projector->owner->parent : nullptr; node;
         node = node->parent) {
        // The nearest screen above decides, and the walk ends there whether or not it is the one
        // asked about.
        if (node->isScreen())
            return node == screen->owner;
    }
    return false;
}

} // namespace

MainPage::MainPage(QWidget *mainWindow) : QWidget(nullptr), ui(new Ui::MainPage), mMainWindow(mainWindow)
{
    // Single shot: each start gives one timeout, and starting a waiting timer again begins its
    // interval anew, so a burst of requests can end in one run.
    mDeferUpdateTimer.setSingleShot(true);
    mReadoutTimer.setSingleShot(true);
    mAutoProjectorsTimer.setSingleShot(true);
    mShrinkRatioTimer.setSingleShot(true);
    mDeferUpdateTimer.setInterval(100);
    mReadoutTimer.setInterval(100);
    mAutoProjectorsTimer.setInterval(100);
    mShrinkRatioTimer.setInterval(300);
    connect(&mDeferUpdateTimer, &QTimer::timeout, this, [this] { runQueue(mDeferUpdateQueue); });
    connect(&mReadoutTimer, &QTimer::timeout, this, [this] { runQueue(mReadoutQueue); });
    connect(&mAutoProjectorsTimer, &QTimer::timeout, this, [this] { runQueue(mAutoProjectorsQueue); });

    mCareTaker = new CommandCareTaker;

    syncProjectorDatabase();
    readProjectorTypes(BrandKLV);
    readProjectorTypes(BrandQZ);
    readProjectorModels(BrandKLV);
    readProjectorModels(BrandQZ);

    // Creates the widgets and actions behind ui; the style sheets, the view set-up and buildMenus
    // below all use them.
    ui->setupUi(this);
    applyStyleSheets();

    createOptionalLensModel(BrandKLV);
    createOptionalLensModel(BrandQZ);
    createCustomLensModel();

    mScene = new OrvixScene(this);
    QSurfaceFormat format;
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(4);
    format.setProfile(QSurfaceFormat::CoreProfile);
    mGLWidget = new QOpenGLWidget;
    // The format has to be set before the widget creates its context, as a later change has no
    // effect on it.
    mGLWidget->setFormat(format);
    mScene->setGLWidget(mGLWidget);
    // The view takes ownership of the GL widget here, which is why the destructor never deletes it
    // directly.
    ui->graphicsView_Scene->setViewport(mGLWidget);
    // A GL viewport is redrawn as a whole; partial updates would leave stale areas.
    ui->graphicsView_Scene->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    ui->graphicsView_Scene->setScene(mScene);
    ui->graphicsView_Scene->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->graphicsView_Scene->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scene's rectangle is the view's pixel area; a resize may come
    // without a paint of the page.
    mGLWidget->installEventFilter(this);
    mScene->initSceneRect();
    // Models freed by the history may hold GPU buffers of the view.
    mCareTaker->setReleaseScope([this](const std::function<void()> &release) {
        QOpenGLContext *context = mGLWidget ? mGLWidget->context() : nullptr;
        // Switches only if another context, or none, is current. If the view's context is already
        // current, the caller is still using it, and doneCurrent afterwards would take it away.
        // Before the widget has a context, release simply runs as it is.
        const bool makeCurrent = context && QOpenGLContext::currentContext() != context;
        if (makeCurrent)
            mGLWidget->makeCurrent();
        release();
        if (makeCurrent)
            mGLWidget->doneCurrent();
    });

    buildMenus();

    connect(this, &MainPage::sigAmountOfCamerasChanged, this, &MainPage::slotAmountOfCamerasChanged);
    connect(&mShrinkRatioTimer, &QTimer::timeout, this, [this] {
        // A projector deleted while the readout waited is not shown.
        if (mPendingShrinkPrj && modelRegistry.projectors.models.contains(mPendingShrinkPrj))
            emit sigShowShrinkRatioInfo(mPendingShrinkPrj);
    });
    connect(this, &MainPage::sigProjectionDistanceChanged, this, &MainPage::slotProjectionDistanceChanged);
    connectLoadProgress();
}

MainPage::~MainPage()
{
    // Stopped first, so that no waiting queue or readout runs against models that are about to go.
    mDeferUpdateTimer.stop();
    mReadoutTimer.stop();
    mAutoProjectorsTimer.stop();
    mShrinkRatioTimer.stop();
    // GPU buffers of the models and the scene go while the view's context
    // is current; the widget that owns the context goes last.
    const bool haveContext = mGLWidget && mGLWidget->context();
    // With the context current from here on, the care taker's release scope finds it in place and
    // leaves it current for the deletions that follow.
    if (haveContext)
        mGLWidget->makeCurrent();
    // Entries of the history may own detached objects and their models.
    delete mCareTaker;
    mCareTaker = nullptr;
    // Comes after the history is gone and before doneCurrent, since the models may still have
    // buffers to free.
    modelRegistry.clearAll();
    currentSpace = nullptr;
    // Detaches the scene from the view before it is deleted, so the view is not left working on
    // it.
    ui->graphicsView_Scene->setScene(nullptr);
    delete mScene;
    mScene = nullptr;
    if (haveContext && mGLWidget->context())
        mGLWidget->doneCurrent();
    deleteCustomLensModel();
    deleteOptionalLensModels();
    delete mLoadProgress;
    mLoadProgress = nullptr;
    // The GL widget outlives this body, so it must stop sending its events to a page that is being
    // taken apart.
    mGLWidget->removeEventFilter(this);
    // Frees only the structure of pointers; the widgets are children of the page and go in the
    // QWidget destructor.
    delete ui;
    ui = nullptr;
    // The GL widget goes with the form's widgets, after everything that
    // needed its context.
}

QGraphicsView *MainPage::graphicsView() const
{
    return ui->graphicsView_Scene;
}

void MainPage::applyStyleSheets()
{
    setStyleSheet(kPageStyle + kToolButtonStyle + kPushButtonStyle + styleMenu + styleToolTip);
    // A widget's own sheet goes before those of its ancestors, so the camera button escapes the
    // general push button look.
    ui->pushButton_Camera->setStyleSheet(kCameraButtonStyle);
}

void MainPage::buildMenus()
{
    mContextMenu = new QMenu(this);
    mContextMenu->setStyleSheet(styleMenu);
    // The submenus belong to the page, not to the context menu, and stay in place for its whole
    // life; only the entries and the enabled state change.
    mCopyToMenu = new QMenu(tr("Copy to"), this);
    mCopyToMenu->setStyleSheet(styleMenu);
    mCopyToMenu->setEnabled(false);
    mArrangeMenu = new QMenu(tr("Arrange projectors"), this);
    mArrangeMenu->setStyleSheet(styleMenu);
    mArrangeMenu->addAction(ui->actionLateral_direction);
    mArrangeMenu->addAction(ui->actionVertical_direction);
    mArrangeMenu->addAction(ui->actionEqual_spacing);
    mArrangeMenu->setEnabled(false);

    mContextMenu->addAction(ui->actionUndo);
    mContextMenu->addAction(ui->actionRedo);
    mContextMenu->addSeparator();
    mContextMenu->addAction(ui->actionReplace);
    mContextMenu->addAction(ui->actionDuplicate);
    mContextMenu->addMenu(mCopyToMenu);
    mContextMenu->addMenu(mArrangeMenu);
    mContextMenu->addAction(ui->actionDelete);
    mContextMenu->addSeparator();
    mContextMenu->addAction(ui->actionLock_Projection);
    mContextMenu->addAction(ui->actionUnlock_Projection);

    // No object is selected yet, so the editing actions start disabled. Undo and Redo are worked
    // out again each time the context menu opens.
    ui->actionUndo->setEnabled(canUndo());
    ui->actionRedo->setEnabled(false);
    ui->actionCut->setEnabled(false);
    ui->actionCopy->setEnabled(false);
    ui->actionPaste->setEnabled(false);
    ui->actionDelete->setEnabled(false);
    ui->actionDuplicate->setEnabled(false);
    ui->actionLock_Projection->setEnabled(false);
    ui->actionUnlock_Projection->setEnabled(false);
    ui->actionReplace->setEnabled(false);

    mPerspectiveMenu = new QMenu(this);
    mPerspectiveMenu->setStyleSheet(styleMenu);
    mPerspectiveMenu->addAction(ui->actionPerspective_Reset);
    mPerspectiveMenu->addSeparator();
    mPerspectiveMenu->addAction(ui->actionPerspective_Front);
    mPerspectiveMenu->addAction(ui->actionPerspective_Back);
    mPerspectiveMenu->addAction(ui->actionPerspective_Top);
    mPerspectiveMenu->addAction(ui->actionPerspective_Bottom);
    mPerspectiveMenu->addAction(ui->actionPerspective_Left);
    mPerspectiveMenu->addAction(ui->actionPerspective_Right);
    mOrthogonalMenu = new QMenu(this);
    mOrthogonalMenu->setStyleSheet(styleMenu);
    mOrthogonalMenu->addAction(ui->actionOrthogonal_Front);
    mOrthogonalMenu->addAction(ui->actionOrthogonal_Side);
    mOrthogonalMenu->addAction(ui->actionOrthogonal_Top);

    mCameraMenu = new QMenu(this);
    mCameraMenu->setStyleSheet(styleMenu);
    // The button does not take ownership of the menu; the page does, as its parent. The menu is
    // still empty at this point.
    ui->pushButton_Camera->setMenu(mCameraMenu);
}

bool MainPage::canUndo() const
{
    return mCareTaker && !mCareTaker->isUndoEmpty();
}

bool MainPage::canRedo() const
{
    // A nonzero mRedoHeldGroup withholds Redo even while the history has entries to redo.
    return mCareTaker && !mCareTaker->isRedoEmpty() && mRedoHeldGroup == 0;
}

void MainPage::resetCommandCareTaker()
{
    if (mCareTaker)
        mCareTaker->reset();
    // Cleared along with the history; a group left held would keep blocking Redo for the commands
    // that come next.
    mRedoHeldGroup = 0;
    ui->actionUndo->setEnabled(false);
    ui->actionRedo->setEnabled(false);
}

void MainPage::setUndoActionEnabled(bool enabled)
{
    // Sets the action as told, without asking the history; the next context menu puts it back to
    // what canUndo says.
    ui->actionUndo->setEnabled(enabled);
}

void MainPage::slotResetCommandCareTaker()
{
    resetCommandCareTaker();
}

void MainPage::setSceneRectFromView()
{
    if (!mScene)
        return;
    const QWidget *viewport = ui->graphicsView_Scene->viewport();
    // Origin at 0 and the viewport's size make one scene unit one pixel.
    mScene->setSceneRect(0.0, 0.0, viewport->width(), viewport->height());
}

void MainPage::paintEvent(QPaintEvent *)
{
    // The first paint gives the scene the rectangle its GL set-up waits for.
    setSceneRectFromView();
}

bool MainPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mGLWidget && event->type() == QEvent::Resize && mScene) {
        // The size comes from the event, which carries the new one. mScene is tested because the
        // destructor clears it while the filter is still installed.
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        mScene->setSceneRect(0.0, 0.0, size.width(), size.height());
    }
    // The event is passed on, not consumed, so the GL widget still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void MainPage::changeEvent(QEvent *event)
{
    if (event && event->type() == QEvent::LanguageChange && ui)
        retranslate();
    QWidget::changeEvent(event);
}

void MainPage::slotLanguageChanged()
{
    retranslate();
}

void MainPage::retranslate()
{
    // The order matters: retranslateUi rewrites the combo box texts, which can disturb the chosen
    // entries, so the indexes are saved before and restored after. Signals stay blocked
    // throughout, or the handlers would take these changes for edits by the user.
    blockEditSignals(true);
    saveComboIndexes(this);
    ui->retranslateUi(this);
    restoreComboIndexes(this);
    blockEditSignals(false);
}

// Picks widgets by the start of their object names, and only inside frame_SelectView; a widget
// named otherwise keeps sending. The block is a plain flag and does not count, so in nested use
// the first call with false lifts it for all.
void MainPage::blockEditSignals(bool block)
{
    static const char *const prefixes[] = {"slider",   "spinBox",  "comboBox",    "lineEdit",
                                           "label",    "checkBox", "radioButton", "pushButton"};
    const QList<QWidget *> widgets = ui->frame_SelectView->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString name = widget->objectName();
        for (const char *prefix : prefixes) {
            if (name.startsWith(QLatin1String(prefix), Qt::CaseSensitive)) {
                widget->blockSignals(block);
                break;
            }
        }
    }
}

// Qt connects this slot through its name, made of the object name and the signal; renaming the
// frame or the slot breaks the link without a build error.
void MainPage::on_frame_Body_customContextMenuRequested(const QPoint &pos)
{
    // A press that began a drag in the view opens no menu at its release.
    if (mScene && (qAbs(mScene->mPressPos.x() - mScene->mReleasePos.x()) > 1e-12
                   || qAbs(mScene->mPressPos.y() - mScene->mReleasePos.y()) > 1e-12))
        return;
    ui->actionUndo->setEnabled(canUndo());
    ui->actionRedo->setEnabled(canRedo());

    if (ProjectorModel *projector = currentProjectorModel()) {
        // Just one of the two is enabled, according to the projector's present lock state.
        ui->actionLock_Projection->setEnabled(!projector->mLockPjn);
        ui->actionUnlock_Projection->setEnabled(projector->mLockPjn);

        mCopyToMenu->setEnabled(true);
        // The entries are built anew each time, because screens may have come, gone or been
        // renamed. The loop runs over a copy of the list, as removing actions changes the menu's
        // own.
        const QList<QAction *> old = mCopyToMenu->actions();
        for (QAction *action : old) {
            mCopyToMenu->removeAction(action);
            delete action;
        }
        for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models)) {
            if (screen && screen->isActive())
                addCopyToEntry(screen, projector);
        }

        const int selected = mScene ? mScene->mSelectedProjectors.size() : 0;
        // Two projectors are enough for the menu, but equal spacing needs three: between two there
        // is only one gap and nothing to even out.
        mArrangeMenu->setEnabled(selected >= 2);
        if (selected >= 2)
            ui->actionEqual_spacing->setEnabled(selected > 2);
    } else {
        mCopyToMenu->setEnabled(false);
        mArrangeMenu->setEnabled(false);
    }
    // The position arrives in frame_Body's coordinates, so the same frame has to map it to the
    // screen.
    runMenu(mContextMenu, ui->frame_Body->mapToGlobal(pos));
}

void MainPage::addCopyToEntry(ScreenShapeModel *screen, ProjectorModel *projector)
{
    if (!screen || !screen->owner)
        return;
    SceneObject *screenObj = screen->owner;
    auto *action = new QAction(screenObj->name, this);
    // Lets the screen's object find its entry; the action is replaced the next time the menu is
    // filled.
    screenObj->menuAction = action;
    mCopyToMenu->addAction(action);
    // The projector's own screen stays in the list but cannot be chosen.
    if (belongsToScreen(projector, screen))
        action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this, screenObj] { slotCopyToScreen(screenObj); });
}

void MainPage::slotCopyToScreen(SceneObject *screenObj)
{
    // A current projector is required although the copy takes the whole selection.
    if (!currentProjectorModel() || !mScene)
        return;
    QList<SceneObject *> copied;
    for (ProjectorModel *projector : qAsConst(mScene->mSelectedProjectors)) {
        // Projectors without an owner have no scene object to copy and are left out, so the
        // emitted list can be shorter than the selection, or empty.
        if (projector && projector->owner)
            copied.append(projector->owner);
    }
    emit sigCopyToScreenAction(screenObj, copied);
}
