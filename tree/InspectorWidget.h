/*
 * Declares a mediator between two directions of traffic. Calls and slots come in with a changed
 * object and have to find the panel that shows it, while edits in a panel go out as signals of the
 * inspector. The incoming side depends on lookup tables by kind and by screen shape, the outgoing
 * side on relay functions picked by panel class. mCurSceneObj is the state both share, and the
 * panels must exist before anything can be connected to them.
 */
#pragma once
// The inspector dock's content: the selected object's name and active switch
// above a stack with one object panel per kind. It switches the page with the
// selection, tells the panels when an object goes, hands edits made in the 3D
// view to the panel showing the object, and relays every panel signal as its
// own signal of the same meaning, so the main window connects one object.
#include "widgets/MyBaseUIWidget.h"
#include "core/MeasureObjectModel.h"
#include "core/GlobalSettings.h"
#include "shapes/Custom3DModel.h"
#include "view3d/HeatMapLegend.h"

#include <QList>
#include <QVector>
#include <QString>
#include <QVector3D>
#include <QWidget>

// Names are enough here because the header holds and passes these classes by pointer only. Code
// that calls into a panel, or converts one to QWidget, must include that panel's own header, since
// the compiler doesn't know the base class from a forward declaration.
class BlockWidget;
class CameraModel;
class CameraWidget;
class Custom3DWidget;
class CurvedScreenWidget;
class CylinderScreenWidget;
class FlatScreenWidget;
class FulldomeWidget;
class HalfdomeWidget;
class HorseshoeWidget;
class LabelModel;
class LabelWidget;
class LightingSourceModel;
class LightingSourceWidget;
class MeasureModel;
class PartialdomeWidget;
class ProjectorModel;
class ProjectorWidget;
class RoundcaveWidget;
class SceneObject;
class ScreenPanelBase;
class ScreenShapeModel;
class SpaceModel;
class SpaceWidget;

namespace Ui {
// The class generated from the form has the same name as the widget below; only the namespace
// keeps them apart.
class InspectorWidget;
}

// QWidget has to stay first in the base list: moc expects the QObject base there and fails to
// build the class otherwise.
class InspectorWidget : public QWidget, public MyBaseUIWidget
{
    Q_OBJECT

public:
    explicit InspectorWidget(QWidget *parent = nullptr);
    // Defined out of line because Ui::InspectorWidget is incomplete here, and deleting an
    // incomplete type would skip its destructor.
    ~InspectorWidget() override;

    Ui::InspectorWidget *form() const { return ui; }
    // May be null, as the member starts that way. The pointer doesn't keep the object alive, so
    // don't store it beyond a removal.
    SceneObject *currentSceneObject() const { return mCurSceneObj; }
    // The panel shown for a kind, null for kinds without one.
    QWidget *panelForKind(int kind) const;
    // The screen panel of a shape code (flat to round cave), null for
    // shapes without one.
    ScreenPanelBase *screenPanel(int shape) const;

    // Typed access exists for nine panels. The cylinder, round cave, dome and horseshoe panels
    // have no getter here and are reached by kind or shape code, as a base pointer.
    FlatScreenWidget *flatScreenWidget() const { return mFlat; }
    CurvedScreenWidget *curvedScreenWidget() const { return mCurved; }
    Custom3DWidget *custom3DWidget() const { return mCustom3D; }
    SpaceWidget *spaceWidget() const { return mSpace; }
    LightingSourceWidget *lightingWidget() const { return mLighting; }
    CameraWidget *cameraWidget() const { return mCamera; }
    BlockWidget *blockWidget() const { return mBlock; }
    ProjectorWidget *projectorWidget() const { return mProjector; }
    LabelWidget *labelWidget() const { return mLabel; }

    void setSceneObject(SceneObject *obj);
    // Has to be told of an object that goes while mCurSceneObj may still point to it; a bare
    // pointer isn't cleared when its target is deleted.
    SceneObject *removeSceneObject(SceneObject *obj);
    void updateObjName();
    // Calls come in pairs, true before the fields are filled and false after. Inside this class
    // the name hides any inherited or global blockEditSignals, so a two-argument call such as the
    // one in SceneWidget::retranslate would need a qualified name here.
    void blockEditSignals(bool block);
    void initStyle();
    void retranslate();

public slots:
    // Carries no model, unlike the slots that follow, so the handler has to work from state the
    // inspector already holds.
    void slotCameraModelChangedByView();
    // The argument says which projector changed. It need not be the selected one, so compare it
    // with the current object before touching fields on display.
    void slotPrjPositionChangedByView(ProjectorModel *prjModel);
    void slotPrjAspectRatioChangedByView(ProjectorModel *prjModel);
    void slotPrjInstallationChangedByView(ProjectorModel *prjModel);
    void slotLockPrjPositionChangedByView(ProjectorModel *prjModel, QVector3D pjnLockPos);
    void slotSetLockProjectionByView(ProjectorModel *prjModel, bool checked);
    void slotResetPjnLockByView(ProjectorModel *prjModel);
    void slotLabelPositionChangedByView(LabelModel *labelModel);
    void slotCameraPositionChangedByView(CameraModel *cameraModel);
    void slotBlockPositionChangedByView(SceneObject *sceneObj);
    void slotMeasurePositionChangedByView(MeasureModel *measureModel);
    void slotScreenPositionChangedByView(ScreenShapeModel *screenModel);
    void slotLightingPositionChangedByView(LightingSourceModel *lightingModel);
    void slotUpdateScreenBrightness(ScreenShapeModel *screenModel);
    void slotUpdateScreenDepth(ScreenShapeModel *screenModel);
    void slotPrjCollisionDetected(ScreenShapeModel *screenModel);
    void slotFinishLayoutPrjToScreen(ScreenShapeModel *screenModel);
    void slotLayoutChanged(ScreenShapeModel *screenModel);
    void slotUpdateLayoutLockPjn(ScreenShapeModel *screenModel);
    void slotLayoutRestored(ScreenShapeModel *screenModel, bool refused);
    void slotBlockSizeChangedByView(SceneObject *sceneObj);
    void slotSpaceSizeChangedByView(SpaceModel *spaceModel);
    void slotScreenStickToWall(ScreenShapeModel *screenModel, StickToWall wall);
    void slotShowShrinkRatioInfo(ProjectorModel *prjModel);
    void slotPrjShrinkRatioChanged(ProjectorModel *prjModel);
    void slotPrjDistanceChanged(ProjectorModel *prjModel);
    void slotProjectionValuesChanged(ProjectorModel *prjModel);
    // Incoming counterpart of sigRoomSizeChanged, which runs the other way; keep the two
    // directions apart when connecting them.
    void slotRoomSizeChanged(SceneObject *sceneObj);
    void slotSelectMeasurebyView(int measureInd);

signals:
    // Objects travel as bare pointers. With a direct connection the receiver runs before the emit
    // returns; a queued one could deliver a pointer to an object deleted in the meantime.
    void sigRoomAmbientChanged();
    void sigRoomSizeChanged(SceneObject *sceneObj);
    void sigRefCoordChanged(SceneObject *sceneObj);
    void sigRefPosChanged(QVector3D refPos);
    void sigSpacePropertyChanged(SceneObject *sceneObj);
    void sigLightSourceChanged(SceneObject *sceneObj);
    void sigObjVisibleChanged(SceneObject *sceneObj, bool visible);
    void sigLightSourceTransformChanged(SceneObject *sceneObj);
    void sigCameraChanged(SceneObject *sceneObj);
    void sigCameraTransformChanged(SceneObject *sceneObj);
    void sigBlockTransformChanged(SceneObject *sceneObj);
    void sigMeasureTransformChanged(MeasureModel *measureModel);
    void sigAddMeasure(MeasureModel *measureModel);
    void sigDelMeasure(MeasureModel *measureModel);
    void sigBlockSizeChanged(SceneObject *sceneObj);
    void sigLabelTransformChanged(SceneObject *sceneObj);
    void sigLabelSizeChanged(SceneObject *sceneObj);
    void sigRequestUpdateScene();
    void sigScreenTransformChanged(SceneObject *sceneObject);
    void sigScreenSizeChanged(SceneObject *sceneObject);
    void sigPrjPosEditChanged(ProjectorModel *prjModel);
    void sigPrjLensEditChanged(ProjectorModel *prjModel);
    void sigOptionalLensChanged(ProjectorModel *prjModel);
    void sigInstallationChanged(ProjectorModel *prjModel);
    void sigPrjAspectRatioChanged(ProjectorModel *prjModel);
    void sigPrjGuideLineChanged(SceneObject *sceneObject);
    void sigPrjLightTraceChanged(ProjectorModel *prjModel);
    void sigReloadCustom3D(SceneObject *obj);
    void sigReplaceCustom3D(SceneObject *obj, QString filename, Custom3DShapeType shapeType);
    void sigLoadProjectionTexture(SceneObject *sceneObj, QString filename);
    void sigDelProjectionTexture(SceneObject *sceneObj);
    void sigStartAutoArrange(SceneObject *sceneObj);
    void sigScreenEdgeBlendChanged(SceneObject *sceneObj);
    void sigUpdateEdgeBlendTextureBound(ScreenShapeModel *screen);
    void sigLoadGroupTexture(SceneObject *sceneObj, QString filename);
    void sigLengthUnitChanged(UnitType unitType);
    void sigCommaDecimalPointChanged();
    void sigShowPosition(QVector3D pos);
    void sigShowReady();
    void sigPjnLockChanged(ProjectorModel *prjModel);
    void sigBrightnessActiveChanged(SceneObject *sceneObj);
    void sigDepthAnalysisActiveChanged(SceneObject *sceneObj);
    void sigScreenGainChanged(SceneObject *sceneObj);
    void sigPrjKeystoneChanged(ProjectorModel *prjModel);
    void sigAddProjectors(SceneObject *parentObj, QString modelName, QString lensName, int prjCount);
    void sigDeleteSceneObj(SceneObject *sceneObject);
    void sigAnalyzeGraphTypeChanged(AnalyzeGraphType analyzeGraphType);
    void sigCollisionFreeAuto(SceneObject *sceneObj);
    void sigPrjListLensMoved(QList<ProjectorModel *> prjList);
    void sigLayoutPrjToScreen(ScreenShapeModel *shape, ProjectorModel *refPrj, float pjnDist);
    // The undo signals pass the object, not the old value, so that value must be kept elsewhere.
    // The scene tree's rename shows the order: for "A" renamed to "B" it stores "A" in undoName,
    // sets name to "B", and only then emits its undo signal.
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);
    void sigSetUndoLensMove(SceneObject *sceneObj);
    void sigSetUndoLabelSize(SceneObject *sceneObj);
    void sigSetUndoBlockColor(SceneObject *sceneObj);
    void sigSetUndoBlockSize(SceneObject *sceneObj);
    // The size signals of the screen shapes share one signature. relayShapePanel takes the
    // matching one as a member pointer, so passing the horseshoe's for a cylinder compiles and
    // would report the edit under the wrong shape.
    void sigSetUndoFlatSize(SceneObject *sceneObj);
    void sigSetUndoCurvedSize(SceneObject *sceneObj);
    void sigSetUndoRoundcaveSize(SceneObject *sceneObj);
    void sigSetUndoCylinderSize(SceneObject *sceneObj);
    void sigSetUndoHorseshoeSize(SceneObject *sceneObj);
    void sigSetUndoPartialdomeSize(SceneObject *sceneObj);
    void sigSetUndoFulldomeSize(SceneObject *sceneObj);
    void sigSetUndoHalfdomeSize(SceneObject *sceneObj);
    void sigSetUndoCustom3DSize(SceneObject *sceneObj);
    void sigSetUndoOpacity(SceneObject *sceneObj);
    void sigSetUndoEdgeBlend(SceneObject *sceneObj);
    void sigSetUndoImgOffset(SceneObject *sceneObj);
    void sigSetUndoStandH(SceneObject *sceneObj);
    void sigSetUndoLockPjn(SceneObject *sceneObj);
    void sigSetUndoFitToWall(SceneObject *sceneObj);
    void sigSetUndotexture(SceneObject *sceneObj);
    void sigSetUndoScreenColor(SceneObject *sceneObj);
    void sigSetUndoProjectorColor(SceneObject *sceneObj);
    void sigSetUndoProjectorAspectRatio(SceneObject *sceneObj);
    void sigSetUndoProjectorInstallation(SceneObject *sceneObj);
    void sigSetUndoRoomSize(SceneObject *sceneObj);
    void sigPrjCountChanged();
    void sigObjectActiveChanged(SceneObject *sceneObj);
    void sigResetCommandCareTaker();
    void sigLayoutStep(SceneObject *sceneObj, bool begin);
    void sigLayoutRefused(SceneObject *sceneObj);
    void sigIncModifyCount();
    void sigLoadScreenTexture(SceneObject *sceneObj, QString filename);
    void sigDelScreenTexture(SceneObject *sceneObj);
    void sigCalcShrinkRato(ProjectorModel *prjModel);
    void sigReloadBlock3D(SceneObject *obj);
    void sigBeginLoadProgressBar(QString title);
    void sigEndLoadProgressBar();
    void sigUpdateProgressBar(QString text, int value);
    void sigIncProgressBar(int incValue);
    // Separate from sigDeleteSceneObj despite the same argument: a receiver connected to one
    // doesn't hear the other.
    void sigDeleteSceneObjByInspector(SceneObject *sceneObj);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    // Connected by its name when setupUi runs, so renaming the check box in the form breaks the
    // link without a compile error. toggled also fires when code changes the state: going from an
    // active object to an inactive one calls this with false unless signals are blocked, and that
    // would look like a user's edit.
    void on_checkBox_ObjectActive_toggled(bool checked);

private:
    void relayRefPos(QVector3D refPos);
    void buildPages();
    // Needs the panel pointers set, as connect with a null sender only warns and links nothing.
    // Run it once: a second pass would add duplicate connections, and one edit would then be
    // relayed twice.
    void connectPanels();
    // Connects every signal the panel declares to the inspector signal of
    // the same meaning: one typed list per panel class.
    void relayPanel(QWidget *panel);
    // Takes the base class, so it can reach only signals declared in ScreenPanelBase; those of a
    // concrete screen panel need its own overload below.
    void relayScreenPanel(ScreenPanelBase *panel);
    // The overload is chosen at compile time from the pointer's static type. None accepts a plain
    // QWidget or ScreenPanelBase, so the concrete class must be recovered before the call, and a
    // new panel class needs a new overload.
    void relay(FlatScreenWidget *panel);
    void relay(CurvedScreenWidget *panel);
    void relay(RoundcaveWidget *panel);
    void relay(CylinderScreenWidget *panel);
    // A screen panel with the analysis switch, the image offset, the lens
    // list and its own size entry.
    template <class Panel>
    void relayShapePanel(Panel *panel, void (Panel::*sizeUndo)(SceneObject *),
                         void (InspectorWidget::*relayedSizeUndo)(SceneObject *));
    void relay(FulldomeWidget *panel);
    void relay(HalfdomeWidget *panel);
    void relay(PartialdomeWidget *panel);
    void relay(HorseshoeWidget *panel);
    void relay(Custom3DWidget *panel);
    void relay(SpaceWidget *panel);
    void relay(ProjectorWidget *panel);
    void relay(LightingSourceWidget *panel);
    void relay(CameraWidget *panel);
    void relay(BlockWidget *panel);
    void relay(LabelWidget *panel);
    // The values pair with sigLengthUnitChanged, sigCommaDecimalPointChanged and sigRefPosChanged.
    enum Environment { Unit, Comma, RefPos };
    // One of the three settings the inspector passes to every panel.
    void connectEnvironment(QWidget *panel, Environment what);
    // Works on the concrete panel type, so a class it is used with must offer the members it
    // connects to, or the build fails.
    template <class Panel>
    void connectEnvironmentTo(Panel *panel, Environment what);
    // Starts from a model where screenPanel starts from a shape code. A shape may have no panel,
    // so callers must expect null.
    ScreenPanelBase *screenPanelOf(const ScreenShapeModel *screenModel) const;
    QWidget *panelNamed(const char *name) const;

    // The generated form class isn't a QObject, so Qt's parent ownership doesn't free it; the
    // widgets it points to are children of this widget.
    Ui::InspectorWidget *ui = nullptr;
    SceneObject *mCurSceneObj = nullptr;

    // These pointers and the tables below lead to the same widgets. When a panel is added or
    // replaced, update both, or the getters and the lookups will disagree.
    FlatScreenWidget *mFlat = nullptr;
    CurvedScreenWidget *mCurved = nullptr;
    Custom3DWidget *mCustom3D = nullptr;
    SpaceWidget *mSpace = nullptr;
    LightingSourceWidget *mLighting = nullptr;
    CameraWidget *mCamera = nullptr;
    BlockWidget *mBlock = nullptr;
    ProjectorWidget *mProjector = nullptr;
    LabelWidget *mLabel = nullptr;
    // Page and panel of each object kind (index = kind), null where the kind
    // has none.
    QVector<QWidget *> mPageOfKind;
    // Indexed by kind, not by shape code as the next table is; mixing the two finds the wrong
    // panel or none. QVector::value gives null for an index past the end, for example 7 in a table
    // of 5, while operator[] requires a valid index.
    QVector<QWidget *> mPanelOfKind;
    // Screen panel of each shape code (index = shape), null where none.
    QVector<ScreenPanelBase *> mScreenPanels;
};
