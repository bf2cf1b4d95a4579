// Views: the free view's presets, the orthogonal views, the 2D/3D switch,
// the camera menu and the focus rule; and what the 3D view calls while
// picking, dragging and deleting.

#include "MainPage.h"
#include "ui_MainPage.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "projectors/LabelModel.h"
#include "core/LightingSourceModel.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"
#include "view3d/ViewCamera.h"

#include <QAction>
#include <QMenu>

namespace {

// The order of the values carries no meaning beyond telling presets apart. showPreset keeps the
// latest one in mLastPreset, and toggle2D3D reads it there to pick the matching orthogonal view.
enum ViewPreset { PresetReset = 0, PresetFront, PresetBack, PresetTop, PresetBottom, PresetLeft, PresetRight };

} // namespace

// --- presets of the free view and the orthogonal views

void MainPage::switchView(int type)
{
    // The page and the scene each hold the view type. They are written together here because
    // showPreset and showOrthogonal test the page's copy to decide whether a switch is needed.
    currentViewType = type;
    mScene->setViewType(type);
}

// Leaves an orthogonal or camera view before the preset is applied, so the preset acts on the free
// view. The preset itself comes in as a pointer to a scene method, which lets the seven wrappers
// below share this order of steps.
void MainPage::showPreset(int preset, void (OrvixScene::*apply)())
{
    if (currentViewType != ViewScene)
        switchView(ViewScene);
    mLastPreset = preset;
    (mScene->*apply)();
}

void MainPage::showPerspectiveReset() { showPreset(PresetReset, &OrvixScene::resetPerspective); }
void MainPage::showPerspectiveFront() { showPreset(PresetFront, &OrvixScene::setPerspectiveFront); }
void MainPage::showPerspectiveBack() { showPreset(PresetBack, &OrvixScene::setPerspectiveBack); }
void MainPage::showPerspectiveLeft() { showPreset(PresetLeft, &OrvixScene::setPerspectiveLeft); }
void MainPage::showPerspectiveRight() { showPreset(PresetRight, &OrvixScene::setPerspectiveRight); }
void MainPage::showPerspectiveTop() { showPreset(PresetTop, &OrvixScene::setPerspectiveTop); }
void MainPage::showPerspectiveBottom() { showPreset(PresetBottom, &OrvixScene::setPerspectiveBottom); }

void MainPage::switchToTopView() { switchView(ViewTop); }
void MainPage::switchToSideView() { switchView(ViewSide); }
void MainPage::switchToFrontView() { switchView(ViewFront); }

// Does nothing when the view is already shown, whereas the switchTo methods above set the view
// type again each time.
void MainPage::showOrthogonal(int type)
{
    if (currentViewType != type)
        switchView(type);
}

void MainPage::showOrthogonalFront() { showOrthogonal(ViewFront); }
void MainPage::showOrthogonalSide() { showOrthogonal(ViewSide); }
void MainPage::showOrthogonalTop() { showOrthogonal(ViewTop); }

void MainPage::toggle2D3D(bool twoD)
{
    // Both branches below end in a view other than the camera's, so the camera button must not
    // stay pressed.
    blockEditSignals(true);
    ui->pushButton_Camera->setChecked(false);
    blockEditSignals(false);
    mTwoD = twoD;
    if (twoD) {
        // Must run before switchView, which overwrites currentViewType: the pose belongs in the
        // record of the view being left. Coming from the free view, that is the same record the
        // other branch reads on the way back. value() gives null for an index outside the list,
        // and then nothing is saved.
        if (ViewCamera *record = mScene->mViews.value(currentViewType)) {
            record->mSavedEye = mScene->mEye;
            record->mSavedRotation = mScene->mViewRotation;
        }
        // In 2D mode, opposite sides share one orthogonal view, so one button of each pair is
        // enough: Front stands for Back, Left for Right and Top for Bottom.
        ui->toolButton_Perspective_Back->setEnabled(false);
        ui->toolButton_Perspective_Right->setEnabled(false);
        ui->toolButton_Perspective_Bottom->setEnabled(false);
        // Carries the direction last looked from over to 2D. After PresetBottom the type is
        // ViewTop, after PresetRight it is ViewSide; Front, Back and Reset keep ViewFront.
        int type = ViewFront;
        if (mLastPreset == PresetTop || mLastPreset == PresetBottom)
            type = ViewTop;
        else if (mLastPreset == PresetLeft || mLastPreset == PresetRight)
            type = ViewSide;
        switchView(type);
    } else {
        ui->toolButton_Perspective_Back->setEnabled(true);
        ui->toolButton_Perspective_Right->setEnabled(true);
        ui->toolButton_Perspective_Bottom->setEnabled(true);
        switchView(ViewScene);
        // The eye is copied back from the free view's record here, while the rotation is left to
        // restoreViewRotation.
        if (ViewCamera *record = mScene->mViews.value(ViewScene))
            mScene->mEye = record->mSavedEye;
        mScene->restoreViewRotation();
    }
}

// Stops named child widgets, at any depth, from taking the keyboard focus by click or Tab, except
// those whose name starts with graphicsView. Unnamed widgets keep their policy. Widgets created
// later are covered by the next call.
void MainPage::keepFocusOnView()
{
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("graphicsView"), Qt::CaseSensitive))
            widget->setFocusPolicy(Qt::NoFocus);
    }
}

void MainPage::applyCurrentView()
{
    mScene->restoreViewRotation();
}

void MainPage::resetView()
{
    mScene->resetPerspective();
}

// --- accessors of the project file

void MainPage::getViewEulerAngles(float *pitch, float *yaw, float *roll) const
{
    // The scene stores a rotation, not angles, so they are worked out anew on each call.
    const QVector3D angles = viewEulerAngles(mScene->mViewRotation);
    // Each pointer may be null when the caller does not need that angle.
    if (pitch)
        *pitch = angles.x();
    if (yaw)
        *yaw = angles.y();
    if (roll)
        *roll = angles.z();
}

int MainPage::getViewType() const
{
    return mScene->mCurrentView;
}

void MainPage::setViewType(int type)
{
    // Sets the scene's field directly: neither the scene's setViewType nor the page's
    // currentViewType is involved, unlike in switchView.
    mScene->mCurrentView = type;
}

QList<ViewCamera *> MainPage::getViewList() const
{
    // The list is a copy, but its pointers lead to the scene's own records, so a change made
    // through them reaches the scene.
    return mScene->mViews;
}

QVector3D MainPage::getViewEye() const
{
    return mScene->mEye;
}

void MainPage::setViewEye(float x, float y, float z)
{
    mScene->mEye = QVector3D(x, y, z);
}

// --- form actions and view buttons

void MainPage::on_actionPerspective_Reset_triggered()
{
    // The perspective menu actions go to the free view without asking mTwoD; the tool buttons
    // further down choose by it.
    showPerspectiveReset();
    keepFocusOnView();
}

void MainPage::on_actionPerspective_Front_triggered()
{
    showPerspectiveFront();
    keepFocusOnView();
}

void MainPage::on_actionPerspective_Back_triggered()
{
    showPerspectiveBack();
    keepFocusOnView();
}

void MainPage::on_actionPerspective_Left_triggered()
{
    showPerspectiveLeft();
    keepFocusOnView();
}

void MainPage::on_actionPerspective_Right_triggered()
{
    showPerspectiveRight();
    keepFocusOnView();
}

void MainPage::on_actionPerspective_Top_triggered()
{
    showPerspectiveTop();
    keepFocusOnView();
}

void MainPage::on_actionPerspective_Bottom_triggered()
{
    showPerspectiveBottom();
    keepFocusOnView();
}

void MainPage::on_actionOrthogonal_Front_triggered() { showOrthogonalFront(); }
void MainPage::on_actionOrthogonal_Side_triggered() { showOrthogonalSide(); }
void MainPage::on_actionOrthogonal_Top_triggered() { showOrthogonalTop(); }

void MainPage::on_toolButton_Perspective_Front_clicked()
{
    // The same button serves both modes: a preset of the free view in 3D, the orthogonal view
    // along that axis in 2D.
    if (!mTwoD)
        showPerspectiveFront();
    else
        showOrthogonalFront();
    keepFocusOnView();
}

void MainPage::on_toolButton_Perspective_Back_clicked()
{
    if (!mTwoD)
        showPerspectiveBack();
    else
        showOrthogonalFront();
    keepFocusOnView();
}

void MainPage::on_toolButton_Perspective_Top_clicked()
{
    if (!mTwoD)
        showPerspectiveTop();
    else
        showOrthogonalTop();
    keepFocusOnView();
}

void MainPage::on_toolButton_Perspective_Bottom_clicked()
{
    if (!mTwoD)
        showPerspectiveBottom();
    else
        showOrthogonalTop();
    keepFocusOnView();
}

void MainPage::on_toolButton_Perspective_Left_clicked()
{
    if (!mTwoD)
        showPerspectiveLeft();
    else
        showOrthogonalSide();
    keepFocusOnView();
}

void MainPage::on_toolButton_Perspective_Right_clicked()
{
    if (!mTwoD)
        showPerspectiveRight();
    else
        showOrthogonalSide();
    keepFocusOnView();
}

void MainPage::on_toolButton_Perspective_Reset_clicked()
{
    toggle2D3D(false);
    // The 3D state is already set, so the button is released silently; its toggled slot would
    // otherwise run toggle2D3D a second time.
    const bool blocked = ui->toolButton_2D3D->blockSignals(true);
    ui->toolButton_2D3D->setChecked(false);
    ui->toolButton_2D3D->blockSignals(blocked);
    // Comes last so that the reset replaces the eye and rotation toggle2D3D has just restored.
    showPerspectiveReset();
    keepFocusOnView();
}

void MainPage::on_toolButton_2D3D_toggled(bool checked)
{
    toggle2D3D(checked);
    keepFocusOnView();
}

void MainPage::on_toolButton_ZoomIn_clicked()
{
    mScene->zoomView(50);
}

void MainPage::on_toolButton_ZoomOut_clicked()
{
    mScene->zoomView(-50);
}

void MainPage::on_toolButton_Center_clicked()
{
    mScene->centerView();
}

// --- camera menu

void MainPage::slotSetCameraAction(CameraModel *cameraModel)
{
    if (!cameraModel || !cameraModel->owner)
        return;
    // The text is the camera's name at this moment. The page is the action's parent and frees it
    // if the menu code has not done so earlier.
    auto *action = new QAction(cameraModel->owner->name, this);
    // slotRemoveCameraAction finds the entry again through this pointer.
    cameraModel->owner->menuAction = action;
    mCameraMenu->addAction(action);
    // The lambda holds a bare pointer. The list test compares addresses without reading through
    // it, so it has to come before showCameraView.
    connect(action, &QAction::triggered, this, [this, cameraModel] {
        // The camera may have gone since its entry was made.
        if (modelRegistry.cameras.models.contains(cameraModel))
            showCameraView(cameraModel);
    });
}

// Needs the model and its owner alive, since the action is reached through them; slotDelCamera
// therefore calls it before delCamera.
void MainPage::slotRemoveCameraAction(CameraModel *cameraModel)
{
    if (!cameraModel || !cameraModel->owner || !cameraModel->owner->menuAction)
        return;
    QAction *action = cameraModel->owner->menuAction;
    mCameraMenu->removeAction(action);
    delete action;
}

void MainPage::clearCameraMenu()
{
    // Works on a copy, because removeAction changes the menu's own list during the loop.
    const QList<QAction *> actions = mCameraMenu->actions();
    for (QAction *action : actions) {
        mCameraMenu->removeAction(action);
        delete action;
    }
}

void MainPage::slotAmountOfCamerasChanged()
{
    ui->pushButton_Camera->setEnabled(!modelRegistry.cameras.isEmpty());
}

void MainPage::showCameraView(CameraModel *camera)
{
    if (!camera)
        return;
    const QString name = camera->getName();
    // The camera is looked up by name and the first match becomes current, so the index is right
    // as long as names are unique. Without a match the current index stays.
    for (int i = 0; i < modelRegistry.cameras.size(); ++i) {
        if (modelRegistry.cameras.models.at(i)->getName() == name) {
            modelRegistry.cameras.current = i;
            break;
        }
    }
    if (currentViewType != ViewThroughCamera) {
        currentViewType = ViewThroughCamera;
        // Signals are blocked so that pressing the button from code does not set off its own
        // handlers.
        const bool blocked = ui->pushButton_Camera->blockSignals(true);
        ui->pushButton_Camera->setChecked(true);
        ui->pushButton_Camera->blockSignals(blocked);
    }
    // Called even if a camera view is already shown: going from camera 0 to camera 2 changes just
    // the current index, not the view type.
    mScene->setViewType(ViewThroughCamera);
    selectSceneObjByView(camera->owner);
    keepFocusOnView();
}

// --- "Arrange projectors": the current projector is the reference

static ProjectorModel *currentPageProjector()
{
    // Null tells the arrange actions below that there is no reference projector, and they then do
    // nothing.
    if (!currentObject || currentObject->type != ObjProjector)
        return nullptr;
    return dynamic_cast<ProjectorModel *>(currentObject->model);
}

void MainPage::on_actionVertical_direction_triggered()
{
    if (ProjectorModel *ref = currentPageProjector())
        mScene->arrangeVerticalDirection(ref, mScene->mSelectedProjectors);
}

void MainPage::on_actionLateral_direction_triggered()
{
    ProjectorModel *ref = currentPageProjector();
    // A lateral arrangement needs at least two selected projectors; with one selected, nothing
    // happens. The other two actions pass on a selection of any size.
    if (ref && mScene->mSelectedProjectors.size() >= 2)
        mScene->arrangeLateralDirection(ref, mScene->mSelectedProjectors);
}

void MainPage::on_actionEqual_spacing_triggered()
{
    if (ProjectorModel *ref = currentPageProjector())
        mScene->arrangeEqualSpacing(ref, mScene->mSelectedProjectors);
}

// --- moves and deletions asked for in the view

void MainPage::emitPrjLockPositionChangedByView(ProjectorModel *projector, QVector3D offsets)
{
    // Just passes the offsets on; unlike setUndoMoveByView, it makes no history entry.
    emit sigPrjLockPositionChangedByView(projector, offsets);
}

