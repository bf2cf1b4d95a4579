#pragma once
// The main page: hosts the 3D view (a graphics view whose viewport is an
// OpenGL widget) and relays what the view reports to the rest of the program.

#include <QPointer>
#include <QVector3D>
#include <QWidget>

class CameraModel;
class LabelModel;
class LightingSourceModel;
class MeasureModel;
class SceneObject;
class OrvixScene;
class ProjectorModel;
class QGraphicsView;
class QMenu;
class QOpenGLWidget;
class QTimer;
class ScreenShapeModel;

class MainPage : public QWidget
{
    Q_OBJECT

public:
    explicit MainPage(QWidget *parent = nullptr);
    ~MainPage() override;

    OrvixScene *scene() const { return mScene; }
    QGraphicsView *graphicsView() const { return mGraphicsView; }
    QOpenGLWidget *glWidget() const { return mGLWidget; }

    // While a project file is read the view draws no blocks and no screens.
    bool mProjectLoading = false;

    void deferShowLuminance(float lumSum, const QVector3D &pos);
    void deferShowReady();
    void onScenePainted();
    void slotSetCameraAction(CameraModel *camera);
    void playScreenVideo(ScreenShapeModel *screen);
    void playProjectionVideo(ProjectorModel *projector);

    // --- what the view's picking, dragging, lifecycle and reactions call (MainPageView.cpp)
    // Deleting asked for in the view: the tree removes the nodes (sigDeleteSceneObj).
    void deleteSceneObj(SceneObject *sceneObj);
    void deleteSelectedProjectors(const QList<ProjectorModel *> &projectors);
    // The view presets: to the scene view first, then the preset (noted for the 2-D toggle).
    void showPerspectiveReset();
    void showPerspectiveFront();
    void showPerspectiveBack();
    void showPerspectiveLeft();
    void showPerspectiveRight();
    void showPerspectiveTop();
    void showPerspectiveBottom();
    void showOrthogonalFront();
    void showOrthogonalSide();
    void showOrthogonalTop();
    void toggle2D3D(bool to2D);
    void applyCurrentView();
    void resetView();
    void undo();
    void redo();
    // The page's copy of the view type and the last preset (0 reset, 1 front,
    // 2 back, 3 top, 4 bottom, 5 left, 6 right).
    int mViewType = 0;
    int mLastPreset = 0;
    // "Arrange projectors": the current projector is the reference.
    void on_actionVertical_direction_triggered();
    void on_actionLateral_direction_triggered();
    void on_actionEqual_spacing_triggered();
    // A click in the view selected the object: the tree follows without re-emitting.
    void selectSceneObjByView(SceneObject *sceneObj);
    void clearSelectionByView();
    // The kind's PositionChangedByView signal, a move undo entry, one more edit.
    void setUndoMoveByView(class SceneObjectModel *model);
    void emitSelectMeasureByView(int index);
    // Replace, Duplicate and Delete as the view's selection allows them.
    bool mReplaceEnabled = false;
    bool mDuplicateEnabled = false;
    bool mDeleteEnabled = false;
    // A lock drag reports new lock offsets instead of moving the projector.
    void emitPrjLockPositionChangedByView(ProjectorModel *projector, QVector3D offsets);

signals:
    void sigShowReady();
    void sigShowLuminance(float lumSum, QVector3D pos);
    void sigSplashMessage(QString msg);
    void sigFinishInitGraphicsScene();
    void sigMySceneChanged();
    void sigScreenBrightness(ScreenShapeModel *screenModel);
    void sigScreenDepth(ScreenShapeModel *screenModel);
    void sigProjectionDistanceChanged(ProjectorModel *prjModel);
    void sigProjectionValuesChanged(ProjectorModel *prjModel);
    void sigPrjShrinkRatioChanged(ProjectorModel *prjModel);
    // --- signals the view's picking, dragging, lifecycle and reactions emit
    void sigDeleteSceneObj(SceneObject *sceneObject);
    void sigPrjCountChanged();
    void sigAmountOfCamerasChanged();
    void sigSelectSceneObjbyView(SceneObject *sceneObject);
    void sigClearSelectionView();
    void sigSelectMeasurebyView(int measureInd);
    void sigIncModifyCount();
    void sigCameraModelChangedByView();
    void sigLightingPositionChangedByView(LightingSourceModel *model);
    void sigCameraPositionChangedByView(CameraModel *model);
    void sigMeasurePositionChangedByView(MeasureModel *model);
    void sigBlockPositionChangedByView(SceneObject *sceneObj);
    void sigLabelPositionChangedByView(LabelModel *model);
    void sigScreenPositionChangedByView(ScreenShapeModel *model);
    void sigPrjPositionChangedByView(ProjectorModel *model);
    void sigPrjLockPositionChangedByView(ProjectorModel *projector, QVector3D offsets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void emitDeferred();

    QGraphicsView *mGraphicsView = nullptr;
    QOpenGLWidget *mGLWidget = nullptr;
    OrvixScene *mScene = nullptr;
    QMenu *mCameraMenu = nullptr;
    // One single-shot timer for the status-bar readouts: the last request wins.
    QTimer *mReadoutTimer = nullptr;
    bool mReadoutIsLuminance = false;
    float mReadoutLuminance = 0.0f;
    QVector3D mReadoutPos;
};
