#pragma once
// The main page: the central widget of the main window. It shows the view
// buttons above the 3D view (a graphics view whose viewport is an OpenGL
// widget), owns the view's context menu and is the hub through which the
// scene tree, the inspector, the tool bar, the project reader and the 3D
// scene reach the object models.
//
// Sources: MainPage.cpp (form, menus, context menu, language, destruction),
// MainPageRelay.cpp (relays, deferred requests, readouts, selection),
// MainPageView.cpp (view presets, 2D/3D, cameras, and what the 3D view calls
// while picking, dragging and deleting), MainPageOutput.cpp (PNG and PDF).

#include "widgets/MyBaseUIWidget.h"
#include "view3d/HeatMapLegend.h"

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QVector3D>
#include <QWidget>

#include <functional>

class BlockModel;
class CameraModel;
class CommandCareTaker;
class LabelModel;
class LightingSourceModel;
class MeasureModel;
class OrvixScene;
class ProjectorModel;
class QAction;
class QGraphicsView;
class QMenu;
class QOpenGLWidget;
class QProgressDialog;
class SceneObject;
class SceneObjectModel;
class ScreenShapeModel;
class SpaceModel;
class UndoMememto;
struct ViewCamera;

enum PrjLensSource : int;
enum Custom3DShapeType : int;
enum class LayoutRefusal;

namespace Ui {
class MainPage;
}

class MainPage : public QWidget, public MyBaseUIWidget
{
    Q_OBJECT

public:
    // The page is built without a parent; the main window adopts it as its
    // central widget and is kept for its geometry.
    explicit MainPage(QWidget *mainWindow = nullptr);
    ~MainPage() override;

    OrvixScene *scene() const { return mScene; }
    QGraphicsView *graphicsView() const;
    QOpenGLWidget *glWidget() const { return mGLWidget; }
    Ui::MainPage *form() const { return ui; }
    QMenu *contextMenu() const { return mContextMenu; }
    QMenu *copyToMenu() const { return mCopyToMenu; }
    QMenu *arrangeMenu() const { return mArrangeMenu; }
    QMenu *cameraMenu() const { return mCameraMenu; }
    QMenu *perspectiveMenu() const { return mPerspectiveMenu; }
    QMenu *orthogonalMenu() const { return mOrthogonalMenu; }
    QTimer *deferredUpdateTimer() { return &mDeferUpdateTimer; }
    QTimer *readoutTimer() { return &mReadoutTimer; }
    QTimer *autoProjectorsTimer() { return &mAutoProjectorsTimer; }
    QTimer *shrinkRatioTimer() { return &mShrinkRatioTimer; }
    bool isTwoD() const { return mTwoD; }
    QString lastImagePath() const { return mLastImagePath; }

    // While a project file is read the view draws no blocks and no screens.
    bool mProjectLoading = false;
    // Set by the project reader while it adds a projector whose record holds
    // its position: that position follows at once, so no free place is sought.
    bool mAddingPlacedProjector = false;
    // The preset last chosen for the free view: 0 default, 1 front, 2 back,
    // 3 top, 4 bottom, 5 left, 6 right.
    int mLastPreset = 0;

    // --- form and language (MainPage.cpp)
    void retranslate();
    // Blocks the editing widgets of the view-button row only.
    void blockEditSignals(bool block);
    void addCopyToEntry(ScreenShapeModel *screen, ProjectorModel *projector);

    // --- readouts, deferred requests, selection (MainPageRelay.cpp)
    void deferUpdateScene();
    void deferAutoProjectors();
    void deferShowLuminance(float lumSum, const QVector3D &pos);
    void deferShowReady();
    // The screen whose needed projector count the next announcement carries.
    void setArrangedScreen(ScreenShapeModel *screen);
    ScreenShapeModel *arrangedScreen() const { return mArrangedScreen; }
    void selectSceneObjByView(SceneObject *sceneObj);
    void clearSelectionByView();
    void emitSelectMeasureByView(int index);
    void selectSceneObj(SceneObject *sceneObj);
    void updateGizmo(SceneObjectModel *model);
    // One tick of a playing video texture: the next frame, then a repaint.
    void screenVideoTick(ScreenShapeModel *screen);
    void projectionVideoTick(ProjectorModel *projector);
    // The world point the late placement of a duplicate aligns: the top-left
    // corner of the image the last analysis found.
    static QVector3D imageReferencePoint(const ProjectorModel *projector);
    void onScenePainted();
    void playScreenVideo(ScreenShapeModel *screen);
    void playProjectionVideo(ProjectorModel *projector);
    // One frame step per tick: a start first stops and disconnects.
    void startScreenVideoTimer(ScreenShapeModel *screen);
    void stopScreenVideoTimer(ScreenShapeModel *screen);
    void startProjectionVideoTimer(ProjectorModel *projector);
    void stopProjectionVideoTimer(ProjectorModel *projector);

    // --- views, presets and cameras (MainPageView.cpp)
    void showPerspectiveReset();
    void showPerspectiveFront();
    void showPerspectiveBack();
    void showPerspectiveLeft();
    void showPerspectiveRight();
    void showPerspectiveTop();
    void showPerspectiveBottom();
    void switchToTopView();
    void switchToSideView();
    void switchToFrontView();
    void showOrthogonalFront();
    void showOrthogonalSide();
    void showOrthogonalTop();
    void toggle2D3D(bool twoD);
    void keepFocusOnView();
    void showCameraView(CameraModel *camera);
    void applyCurrentView();
    void resetView();
    // The view as the project file keeps it.
    void getViewEulerAngles(float *pitch, float *yaw, float *roll) const;
    int getViewType() const;
    // The scene's view index only: neither the global view type nor a frame.
    void setViewType(int type);
    QList<ViewCamera *> getViewList() const;
    QVector3D getViewEye() const;
    void setViewEye(float x, float y, float z);

    // --- what the 3D view calls while picking, dragging and deleting
    void undo();
    void redo();
    void resetCommandCareTaker();
    // Records one entry of the history (a null one is ignored) and enables Undo.
    // A fresh recording (an edit, add, delete, view move) also empties the
    // redo list; redo's own entry and a failed undo's push-back do not.
    void pushUndoMememto(UndoMememto *memento, bool freshRecording = true);
    // What is recorded between these makes one Undo and Redo step (nested
    // pairs make one step).
    void beginUndoStep();
    void endUndoStep();
    // A layout action on the screen (its projectors dropped, added,
    // re-planned or arranged, its layout values set) between these is one
    // undo entry holding the layout before it; the entry goes when nothing
    // changed. Nested pairs make one. While the pair is open the projectors
    // the action drops are kept for the entry, not freed.
    void beginLayoutStep(SceneObject *screenObj);
    void endLayoutStep();
    // The screen whose layout step is open; null when none is.
    SceneObject *layoutStepScreen() const { return mLayoutDepth > 0 ? mLayoutScreen : nullptr; }
    // Offered, bound to no command: the add-projector dialog for the screen,
    // then the chosen count of projectors added through the scene tree as
    // one undo step. Returns how many were added.
    int addProjectorsByDialog(ScreenShapeModel *screen);
    void setUndoActionEnabled(bool enabled);
    CommandCareTaker *commandCareTaker() const { return mCareTaker; }
    // The kind's PositionChangedByView signal, a move undo entry, one more edit.
    void setUndoMoveByView(SceneObjectModel *model);
    // Deleting asked for in the view: the tree removes the nodes (sigDeleteSceneObj).
    void deleteSceneObj(SceneObject *sceneObj);
    void deleteSelectedProjectors(const QList<ProjectorModel *> &projectors);
    void deleteProjectorModels(const QList<ProjectorModel *> &projectors);
    // The panels show what an undo or redo restored.
    void emitPositionChangedByUndo(SceneObject *obj);
    void emitSizeChangedByUndo(SceneObject *obj);
    // Before obj leaves the scene: its subtree's video timers stop.
    void stopSubtreeVideos(SceneObject *obj);
    // Before obj leaves the tree: the move handles let go of it and of
    // anything under it, chosen or not.
    void releaseGizmoUnder(const SceneObject *obj);
    // Before obj and its subtree are freed outside the history: no entry
    // may name them any more.
    void forgetInHistory(SceneObject *obj);
    // A lock drag reports new lock offsets instead of moving the projector.
    void emitPrjLockPositionChangedByView(ProjectorModel *projector, QVector3D offsets);

    // --- PNG and PDF (MainPageOutput.cpp)
    // What the 3D view shows, from its own framebuffer; false (out left as
    // it was) when there is no picture.
    bool grabSceneView(QPixmap *out);
    void outputPng();
    void outputPdf();
    // Writes the picture as a one-page landscape A4 PDF, fitted and centred.
    static bool writePdfFile(const QPixmap &pixmap, const QString &fileName, QString *error = nullptr);
    // Where the picture lands on a page of the given size: scale and the
    // top-left corner in scaled units, as the PDF page draws it.
    static void pdfPlacement(const QSize &page, const QSize &picture, double *scale, QPoint *topLeft);
    // Lets tests stand in for the framebuffer grab; empty: the real one.
    void setSceneGrabber(std::function<QImage()> grabber) { mSceneGrabber = std::move(grabber); }

    // --- adding, duplicating, replacing (MainPageObjects.cpp)
    // A projector of the model with the lens, filled from the databases;
    // null for a model of no brand.
    ProjectorModel *makeProjectorModel(SceneObject *sceneObj, QString modelName,
                                       QPair<PrjLensSource, QString> lensNameInfo);
    // Moves `added` outward along the reference's own horizontal axis, one
    // body step at a time, until it overlaps none of the screen's other
    // projectors.
    void placeBesideProjector(QList<ProjectorModel *> screenProjectors, ProjectorModel *reference,
                              ProjectorModel *added);
    // Where the projector's image starts on the screen: its reference point
    // from the screen's top-left corner, along the screen's own x and y.
    static QPointF imageOffsetOnScreen(ProjectorModel *projector, ScreenShapeModel *screen);

    // --- textures and the load progress dialog (MainPageTextures.cpp)
    // Null until the first load began.
    QProgressDialog *loadProgressDialog() const { return mLoadProgress; }
    int loadProgressValue() const { return mLoadProgressValue; }

public slots:
    void slotLanguageChanged();

    // --- relays to the 3D scene
    void slotRefCoordChanged(SceneObject *sceneObject);
    void slotSpacePropertyChanged(SceneObject *sceneObject);
    void slotRoomSizeChanged(SceneObject *sceneObj);
    void slotRoomAmbientChanged();
    void slotBrightnessActiveChanged(SceneObject *sceneObject);
    void slotDepthAnalysisActiveChanged(SceneObject *sceneObject);
    void slotScreenGainChanged(SceneObject *sceneObject);
    void slotScreenSizeChanged(SceneObject *sceneObject);
    void slotScreenTransformChanged(SceneObject *sceneObject);
    void slotPrjPosEditChanged(ProjectorModel *prjModel);
    void slotInstallationChanged(ProjectorModel *prjModel);
    void slotPrjAspectRatioChanged(ProjectorModel *prjModel);
    void slotPrjLightTraceChanged(ProjectorModel *prjModel);
    void slotPrjGuideLineChanged(SceneObject *sceneObject);
    void slotPrjLensEditChanged(ProjectorModel *prjModel);
    void slotOptionalLensChanged(ProjectorModel *prjModel);
    void slotPjnLockChanged(ProjectorModel *prjModel);
    void slotKeystoneChanged(ProjectorModel *prjModel);
    void slotLightSourceTransformChanged(SceneObject *sceneObject);
    void slotLightSourceChanged(SceneObject *sceneObject);
    void slotBlockSizeChanged(SceneObject *sceneObject);
    void slotBlockTransformChanged(SceneObject *sceneObject);
    void slotReloadBlock3D(SceneObject *sceneObj);
    void slotMeasureTransformChanged(MeasureModel *measureModel);
    void slotCameraTransformChanged(SceneObject *sceneObject);
    void slotCameraChanged(SceneObject *sceneObject);
    void slotLabelTransformChanged(SceneObject *sceneObject);
    void slotLabelSizeChanged(SceneObject *sceneObject);
    void slotAnalyzeGraphTypeChanged(AnalyzeGraphType analyzeGraphType);
    void slotInitSceneObjects();
    void slotRenewAllModels();
    void slotRequestUpdateScene();
    void slotDeferUpdateScene();
    void slotProjectionDistanceChanged(ProjectorModel *udpPrj);
    void slotCalcShrinkRato(ProjectorModel *prjModel);
    void slotSceneObjectSelected(SceneObject *sceneObj);
    void slotObjVisibleChanged(SceneObject *sceneObj, bool visible);
    void slotResetCommandCareTaker();
    // A screen panel's layout action begins (true) or ends (false).
    void slotLayoutStep(SceneObject *screenObj, bool begin);
    // The open layout action of the screen was refused: when it ends, what
    // it changed is put back and it leaves no entry.
    void slotLayoutRefused(SceneObject *screenObj);

    // --- undo entries requested by the panels (the model holds the before-values)
    void slotSetUndoMoveSceneObj(SceneObject *sceneObj);
    void slotSetUndoLensMove(SceneObject *sceneObj);
    void slotSetUndoHalfdomeSize(SceneObject *sceneObj);
    void slotSetUndoFulldomeSize(SceneObject *sceneObj);
    void slotSetUndoPartialdomeSize(SceneObject *sceneObj);
    void slotSetUndoCurvedSize(SceneObject *sceneObj);
    void slotSetUndoCylinderSize(SceneObject *sceneObj);
    void slotSetUndoHorseshoeSize(SceneObject *sceneObj);
    void slotSetUndoCustom3DSize(SceneObject *sceneObj);
    void slotSetUndoRoundcaveSize(SceneObject *sceneObj);
    void slotSetUndoRoomSize(SceneObject *sceneObj);
    void slotSetUndoScreenColor(SceneObject *sceneObj);
    void slotSetUndoFitToWall(SceneObject *sceneObj);
    void slotSetUndoLockPjn(SceneObject *sceneObj);
    void slotSetUndoStandH(SceneObject *sceneObj);
    void slotSetUndoImgOffset(SceneObject *sceneObj);
    void slotSetUndoEdgeBlend(SceneObject *sceneObj);
    void slotSetUndoOpacity(SceneObject *sceneObj);
    void slotSetUndoFlatSize(SceneObject *sceneObj);
    void slotSetUndoBlockColor(SceneObject *sceneObj);
    void slotSetUndoBlockSize(SceneObject *sceneObj);
    void slotSetUndoRename(SceneObject *sceneObj);
    void slotSetUndoProjectorInstallation(SceneObject *sceneObj);
    void slotSetUndoProjectorAspectRatio(SceneObject *sceneObj);
    void slotSetUndoProjectorColor(SceneObject *sceneObj);
    void slotSetUndoTexture(SceneObject *sceneObject);
    void slotSetUndoLabelSize(SceneObject *sceneObject);

    // --- deleting
    void slotDeleteSceneObjByWidget(SceneObject *sceneObj);
    // One model out of the scene and freed: no question, no undo entry.
    void slotDelScreen(SceneObject *sceneObj);
    void slotDelProjector(SceneObject *parentObj, SceneObject *sceneObj);
    // A layout projector a screen panel drops: freed at once, outside the
    // history (no entry names it afterwards), after the tree let go of it.
    void slotDeleteSceneObj(SceneObject *sceneObj);
    void slotDelMeasure(MeasureModel *measureModel);
    void slotDelBlock(SceneObject *sceneObj);
    void slotDelSpace(SceneObject *sceneObj);
    void slotDelLabel(SceneObject *sceneObj);
    void slotDelLighting(SceneObject *sceneObj);
    void slotDelCamera(SceneObject *sceneObj);

    // --- camera menu
    void slotAmountOfCamerasChanged();
    void slotSetCameraAction(CameraModel *cameraModel);
    void slotRemoveCameraAction(CameraModel *cameraModel);

    // --- copy-to entries of the context menu
    void slotCopyToScreen(SceneObject *screenObj);

    // --- adding objects: the model of a node the tree or the project reader made
    void slotAddSpace(SceneObject *sceneObj);
    void slotAddBlock(SceneObject *sceneObj);
    void slotAddLighting(SceneObject *sceneObj);
    void slotAddCamera(SceneObject *sceneObj);
    void slotAddLabel(SceneObject *sceneObj);
    void slotAddFlatScreen(SceneObject *sceneObj);
    void slotAddCurvedScreen(SceneObject *sceneObj);
    void slotAddFulldome(SceneObject *sceneObj);
    void slotAddHalfdome(SceneObject *sceneObj);
    void slotAddPartialdome(SceneObject *sceneObj);
    void slotAddHorseshoe(SceneObject *sceneObj);
    void slotAddCylinder(SceneObject *sceneObj);
    void slotAddRoundcave(SceneObject *sceneObj);
    void slotAddCustom3DByScene(SceneObject *sceneObj, QString filename, Custom3DShapeType shapeType);
    void slotAddCustom3D(SceneObject *sceneObj, QString filename, Custom3DShapeType shapeType);
    void slotAddProjector(SceneObject *parentObj, SceneObject *sceneObj, QString modelName,
                          QPair<PrjLensSource, QString> lensNameInfo);
    // The depth array sized once for `total` projectors, before a batch of
    // them is added.
    void slotReserveProjectors(int total);
    void slotAddMeasure(MeasureModel *measureModel);
    void slotReloadCustom3D(SceneObject *sceneObj);

    // --- duplicating and replacing
    void slotDuplicateBlock(SceneObject *sceneObj, SceneObject *srcObj);
    void slotDuplicateLabel(SceneObject *sceneObj, SceneObject *srcObj);
    void slotDuplicateLighting(SceneObject *sceneObj, SceneObject *srcObj);
    void slotDuplicateCamera(SceneObject *sceneObj, SceneObject *srcObj);
    void slotDuplicateScreen(SceneObject *sceneObj, SceneObject *srcObj);
    void slotDuplicateProjector(SceneObject *parentObj, SceneObject *sceneObj, SceneObject *srcObj);
    void slotReplaceProjector(SceneObject *sceneObj, QString modelName, QPair<PrjLensSource, QString> lensNameInfo);
    void slotReplaceScreen(SceneObject *sceneObj, SceneObject *to);
    void slotReplaceCustom3D(SceneObject *sceneObj, QString filename, Custom3DShapeType shapeType);
    void on_actionDuplicate_triggered();
    void on_actionReplace_triggered();
    void on_actionCut_triggered();
    void on_actionCopy_triggered();
    void on_actionPaste_triggered();

    // --- screen, projection and group textures
    void slotLoadScreenTexture(SceneObject *sceneObj, QString filename);
    void slotDelScreenTexture(SceneObject *sceneObj);
    void slotLoadProjectionTexture(SceneObject *sceneObj, QString filename);
    void slotDelProjectionTexture(SceneObject *sceneObj);
    void slotLoadGroupTexture(SceneObject *sceneObj, QString filename);
    void slotScreenEdgeBlendChanged(SceneObject *sceneObj);

    // --- form actions and buttons (connected by name)
    void on_frame_Body_customContextMenuRequested(const QPoint &pos);
    void on_actionLock_Projection_triggered();
    void on_actionUnlock_Projection_triggered();
    void on_actionPerspective_Reset_triggered();
    void on_actionPerspective_Front_triggered();
    void on_actionPerspective_Back_triggered();
    void on_actionPerspective_Left_triggered();
    void on_actionPerspective_Right_triggered();
    void on_actionPerspective_Top_triggered();
    void on_actionPerspective_Bottom_triggered();
    void on_actionOrthogonal_Front_triggered();
    void on_actionOrthogonal_Side_triggered();
    void on_actionOrthogonal_Top_triggered();
    void on_toolButton_Perspective_Reset_clicked();
    void on_toolButton_Perspective_Front_clicked();
    void on_toolButton_Perspective_Back_clicked();
    void on_toolButton_Perspective_Top_clicked();
    void on_toolButton_Perspective_Bottom_clicked();
    void on_toolButton_Perspective_Left_clicked();
    void on_toolButton_Perspective_Right_clicked();
    void on_toolButton_2D3D_toggled(bool checked);
    void on_toolButton_ZoomIn_clicked();
    void on_toolButton_ZoomOut_clicked();
    void on_toolButton_Center_clicked();
    // "Arrange projectors": the current projector is the reference.
    void on_actionLateral_direction_triggered();
    void on_actionVertical_direction_triggered();
    void on_actionEqual_spacing_triggered();
    void on_actionUndo_triggered();
    void on_toolButton_Undo_clicked();
    void on_actionRedo_triggered();
    void on_toolButton_Redo_clicked();
    void on_actionDelete_triggered();
    void on_toolButton_Delete_clicked();

    // --- automatic arrangement (MainPageArrange.cpp)
public:
    // The arranged screen if it still exists, looked up again on each use.
    ScreenShapeModel *arrangedScreenNow() const;
    // The finish kind the next measurement of the reference projector runs
    // (0 none, 1 round cave, 2 cylinder, 3 flat, 4 curved, 5 partial dome,
    // 6 full or half dome, 7 horseshoe).
    int pendingArrangeKind() const { return mPendingArrangeKind; }
    void doAutoArrangeForScreen(ScreenShapeModel *screen);
    void resetLayoutPrjs(ScreenShapeModel *screen);
    void applyLayoutInstallation(ScreenShapeModel *screen, ProjectorModel *refPrj);
    void arrangeForFlatScreen();
    void arrangeForCurvedScreen();
    void arrangeForHalfdome();
    void arrangeForPartialDome();
    void arrangeForHorseshoe();
    void arrangeForCylnder();
    void arrangeForRoundCave();
    void finishScreenLayoutArrange(ProjectorModel *prj, int kind);
    void alignPrjPosForScreen(ScreenShapeModel *shape);
    // The status bar's count of overlapping bodies, and of bodies outside
    // the room, for the screen's layout as it stands.
    void reportLayoutOverlaps(ScreenShapeModel *screen);

public slots:
    void slotStartAutoArrange(SceneObject *sceneObj);
    void slotLayoutPrjToScreen(ScreenShapeModel *shape, ProjectorModel *refPrj, float pjnDist);
    void slotCollisionFreeAuto(SceneObject *sceneObj);
    void slotUpdateEdgeBlendTextureBound(ScreenShapeModel *screenShape);
    void slotPrjListLensMoved(QList<ProjectorModel *> prjList);

private:
    void onArrangeMeasured(ProjectorModel *prj);
    void arrangeFramePainted();
    // Active screen with projectors and the layout installation applied;
    // otherwise the arrangement ends with the reason.
    bool beginPlacement(ScreenShapeModel **screen, ProjectorModel **refPrj);
    // Phase 1 of one shape: `place` stands the reference projector before
    // the screen, or refuses; `name` heads the debug line.
    void placeReference(const char *name, int kind, LayoutRefusal (*place)(ScreenShapeModel &, ProjectorModel &));
    // Phase 1's end: the measured frame without obstacles.
    void requestArrangeFrame(ProjectorModel *refPrj, int kind);
    // Ends an arrangement without a layout: handler gone, progress closed,
    // and the user told why (nothing shown for an empty reason).
    void endArrangement(const QString &reason);
    // Runs the screen's arrangement again at `distance`, once the frame
    // that measured is done (as the tree's count change starts the next round).
    void arrangeAgainAt(ScreenShapeModel *screen, float distance);
    void removeArrangeHandler();
    // The count check: false when the tree is asked for another count.
    bool layoutCountAccepted(ScreenShapeModel *screen, int needed);
    void resolveLayoutCollisions(ScreenShapeModel *screen, const QList<QList<int>> &groups);
    // What the settled layout tells the user: overlaps left and bodies
    // outside the room.
    void reportSettledLayout(ScreenShapeModel *screen);
    // The same from the layout's own overlapping pairs, with what the
    // scene's other projectors add.
    void emitLayoutConflicts(ScreenShapeModel *screen, int overlaps, const QVector3D &margins);
    int mPendingArrangeKind = 0;
    int mArrangedScreenId = -1;
    bool mArrangeFrameAsked = false;
    // Distances a dome's typed layers were tried at since the panel asked.
    int mLayerTries = 0;

signals:
    void sigMySceneChanged();
    void sigCameraModelChangedByView();
    void sigClearSelectionView();
    void sigPrjPositionChangedByView(ProjectorModel *prjModel);
    void sigPrjAspectRatioChangedByView(ProjectorModel *prjModel);
    void sigPrjInstallationChangedByView(ProjectorModel *prjModel);
    void sigProjectionDistanceChanged(ProjectorModel *prjModel);
    void sigProjectionValuesChanged(ProjectorModel *prjModel);
    void sigAutoProjectors(ScreenShapeModel *shape);
    // The tree adds prjCount projectors of the model and lens to the screen.
    void sigAddProjectors(SceneObject *parentObj, QString modelName, QString lensName, int prjCount);
    void sigResetPjnLockByView(ProjectorModel *prjModel);
    void sigDeleteSceneObj(SceneObject *sceneObject);
    void sigLabelPositionChangedByView(LabelModel *labelModel);
    void sigSpaceSizeChangedByView(SpaceModel *spaceModel);
    void sigBlockPositionChangedByView(SceneObject *sceneObject);
    void sigMeasurePositionChangedByView(MeasureModel *measureModel);
    void sigLightingPositionChangedByView(LightingSourceModel *blockModel);
    void sigCameraPositionChangedByView(CameraModel *cameraModel);
    void sigScreenPositionChangedByView(ScreenShapeModel *screenModel);
    void sigScreenBrightness(ScreenShapeModel *screenModel);
    void sigScreenDepth(ScreenShapeModel *screenModel);
    void sigPrjCountChanged();
    void sigBeginLoadProgressBar(QString title);
    void sigUpdateProgressBar(QString text, int value);
    void sigIncProgressBar(int incValue);
    void sigEndLoadProgressBar();
    void sigPrjCollisionDetected(ScreenShapeModel *screenModel);
    // After a layout or the collision-free request: how many pairs of the
    // screen's projector bodies still overlap (0 when none, or when the
    // layout was not asked to keep them apart).
    // Overlapping body pairs and images shaded by a body that a layout
    // left, and its projectors standing outside the room.
    void sigLayoutOverlapsLeft(SceneObject *screenObj, int count, int shaded, int outside);
    void sigUpdatePrjList();
    void sigFinishLayoutPrjToScreen(ScreenShapeModel *screenModel);
    void sigLayoutChanged(ScreenShapeModel *screenModel);
    void sigUpdateLayoutLockPjn(ScreenShapeModel *screenModel);
    // Undo or Redo put a layout of the screen back, or a refused layout
    // action did (refused).
    void sigLayoutRestored(ScreenShapeModel *screenModel, bool refused);
    void sigSelectMeasurebyView(int measureInd);
    void sigSelectSceneObjbyView(SceneObject *sceneObject);
    void sigAddSceneObjbyView(SceneObject *sceneObject);
    void sigSceneObjPositionChangedByView(SceneObject *sceneObject);
    void sigBlockSizeChangedByView(SceneObject *sceneObject);
    void sigSplashMessage(QString msg);
    void sigFinishInitGraphicsScene();
    void sigDuplicateSceneObj(SceneObject *sceneObj);
    void sigReplaceCurSceneObj();
    void sigReplaceSceneObj(SceneObject *sceneObj, QString modelName, QString lensName);
    void sigIncModifyCount();
    void sigShowLuminance(float lumSum, QVector3D pos);
    void sigShowReady();
    void sigRefPosChangedByView();
    void sigObjNameChangedByView(SceneObject *sceneObject);
    void sigAmountOfCamerasChanged();
    void sigShowShrinkRatioInfo(ProjectorModel *prjModel);
    void sigPrjShrinkRatioChanged(ProjectorModel *prjModel);
    void sigPrjLockPositionChangedByView(ProjectorModel *prjModel, QVector3D pjnLockPos);
    void sigSetLockProjectionByView(ProjectorModel *prjModel, bool checked);
    void sigCopyToScreenAction(SceneObject *screenObj, QList<SceneObject *> copiedObjs);
    // The projector's values may have changed, whatever changed them (a
    // panel, the view, an arrangement, Replace, Undo, the analysis): the
    // scene raises it once it has brought the projector up to date, so a
    // view of those values needs to hear nothing else.
    void sigProjectorChanged(ProjectorModel *prjModel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void applyStyleSheets();
    void clearCameraMenu();
    void setSceneRectFromView();
    // Requests made within one interval all run, in order, at the next firing.
    void enqueue(QTimer &timer, QList<std::function<void()>> &queue, std::function<void()> request);
    static void runQueue(QList<std::function<void()>> &queue);
    void showPreset(int preset, void (OrvixScene::*apply)());
    void showOrthogonal(int type);
    void switchView(int type);
    bool canUndo() const;
    bool canRedo() const;
    // One entry each; false when it could not be restored.
    bool undoEntry();
    bool redoEntry();
    // Layout steps (MainPageLayoutUndo.cpp). Opens the step; with
    // joinNewest an arrangement goes on in its screen's newest entry.
    void openLayoutStep(SceneObject *screenObj, bool joinNewest);
    // An entry a layout step covers (its screen's projectors added, its
    // stand height or lens lock) is not recorded on its own.
    bool coveredByLayoutStep(const UndoMememto *memento) const;
    // A projector the open step drops: out of the tree and the lists, kept
    // by the step's entry. False when no step of its screen is open.
    bool keepForLayoutStep(SceneObject *node);
    // Before obj's subtree is freed outside the history: an open step's
    // entry that names a node of it goes.
    void forgetInLayoutStep(SceneObject *obj);
    // The layout of from's record back on its screen; the projectors that
    // leave go to `to`, those that come back leave `from`. refused: a
    // refused action is taken back (not Undo or Redo).
    void putLayoutBack(UndoMememto *from, UndoMememto *to, bool refused = false);
    bool undoLayoutEntry(UndoMememto *popped);
    bool redoLayoutEntry(UndoMememto *popped);
    // Asked before an undone layout drops projectors: false keeps it all.
    bool confirmLayoutRemoval(const QList<SceneObject *> &leaving);
    // An arrangement of the screen still waiting for its frame stops.
    void stopArrangementOf(ScreenShapeModel *screen);
    // The newest undo steps made of the groups' entries are put back as
    // Undo would, without a question and without a redo entry.
    void rollBackLayoutSteps(const QList<int> &groups);
    // An arrangement that stopped after its action ended: the action's
    // step is put back when it is still the newest.
    void rollBackArrangement();
    // A fresh layout entry that is not kept.
    void discardLayoutEntry(UndoMememto *entry);
    // The screen's arrangement waits for a frame or a count.
    bool arrangementRunning(const ScreenShapeModel *screen) const;
    // The newest entry goes when its action's layout ended as it began;
    // true when it went.
    bool dropUnchangedLayoutEntry(UndoMememto *entry, ScreenShapeModel *screen);
    // Whether the redo list survives an action whose arrangement goes on
    // after it is known when the arrangement ends: the list waits, Redo off.
    void holdRedoList(int group);
    // The held redo list is emptied when the held step stands in the
    // history, kept when it left none. Unforced, it waits while the step's
    // arrangement runs.
    void settleHeldRedo(bool force);
    // Adding and duplicating (MainPageObjects.cpp)
    bool screenLimitReached() const;
    void addScreenShape(SceneObject *sceneObj, int shapeCode);
    void placeDuplicateOnGrid(ProjectorModel *source, ProjectorModel *copy, ScreenShapeModel *screen);
    void placeCopyOnScreen(ProjectorModel *source, ProjectorModel *copy, ScreenShapeModel *screen);
    void loadScreenGroupTexture(ScreenShapeModel *screen, ProjectorModel *projector, bool *loaded, QString *error);
    // The load progress dialog (MainPageTextures.cpp)
    void connectLoadProgress();
    void beginLoadProgress(const QString &title);
    void updateLoadProgress(const QString &text, int value);
    void incLoadProgress(int incValue);
    void endLoadProgress();

    Ui::MainPage *ui = nullptr;
    QWidget *mMainWindow = nullptr;
    OrvixScene *mScene = nullptr;
    CommandCareTaker *mCareTaker = nullptr;
    // The open layout step: its screen, depth and entry (not yet in the
    // history when fresh).
    SceneObject *mLayoutScreen = nullptr;
    int mLayoutDepth = 0;
    UndoMememto *mLayoutEntry = nullptr;
    bool mLayoutEntryFresh = false;
    // The open step was refused; it recorded an edit that empties the redo list.
    bool mLayoutStepFailed = false;
    bool mLayoutStepClearsRedo = false;
    // The layout entry of the action the running arrangement belongs to.
    UndoMememto *mArrangeEntry = nullptr;
    // The group of the step the redo list waits for; 0 when it waits for none.
    int mRedoHeldGroup = 0;
    // The room report of the open layout step's latest layout.
    QString mPendingRoomReport;
    // Why the open layout step's latest layout stands outside its ring
    // (empty: it does not); the step is refused with it as it ends.
    QString mPendingRingRefusal;
    // A layout of the open step's screen finished: told once, as the step ends.
    bool mPendingLayoutFinish = false;
    QOpenGLWidget *mGLWidget = nullptr;
    QProgressDialog *mLoadProgress = nullptr;
    int mLoadProgressValue = 0;
    QTimer mDeferUpdateTimer;
    QTimer mReadoutTimer;
    QTimer mAutoProjectorsTimer;
    QTimer mShrinkRatioTimer;
    QList<std::function<void()>> mDeferUpdateQueue;
    QList<std::function<void()>> mReadoutQueue;
    QList<std::function<void()>> mAutoProjectorsQueue;
    ScreenShapeModel *mArrangedScreen = nullptr;
    QMenu *mContextMenu = nullptr;
    QMenu *mCopyToMenu = nullptr;
    QMenu *mArrangeMenu = nullptr;
    QMenu *mCameraMenu = nullptr;
    QMenu *mPerspectiveMenu = nullptr;
    QMenu *mOrthogonalMenu = nullptr;
    bool mTwoD = false;
    ProjectorModel *mPendingShrinkPrj = nullptr;
    QString mLastImagePath;
    QSettings mSettings;
    std::function<QImage()> mSceneGrabber;
};
