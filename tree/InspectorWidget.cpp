#include "InspectorWidget.h"

#include "ui_InspectorWidget.h"

#include "app/widgets/PanelKit.h"
#include "app/widgets/StyleSheets.h"
#include "core/SceneObject.h"
#include "panels/objects/BlockWidget.h"
#include "panels/objects/CameraWidget.h"
#include "panels/objects/Custom3DWidget.h"
#include "panels/objects/LabelWidget.h"
#include "panels/objects/LightingSourceWidget.h"
#include "panels/objects/SpaceWidget.h"
#include "panels/projector/ProjectorWidget.h"
#include "panels/screens/CurvedScreenWidget.h"
#include "panels/screens/FlatScreenWidget.h"
#include "shapes/ScreenShapeModel.h"

#include <QDebug>
#include <QEvent>
#include <QVBoxLayout>

#include <type_traits>

namespace {
struct PageRow
{
    const char *page;
    const char *panel;
    int kind; // object kind shown on the page
};

// Stack order after page_Empty.
const PageRow pageRows[] = {
    {"page_ScreenFlat", "widget_FlatScreen", ObjFlat},
    {"page_ScreenCurved", "widget_CurvedScreen", ObjCurved},
    {"page_ScreenFulldome", "widget_Fulldome", ObjFulldome},
    {"page_ScreenHalfdome", "widget_Halfdome", ObjHalfdome},
    {"page_ScreenPartialdome", "widget_Partialdome", ObjPartialdome},
    {"page_Horseshoe", "widget_Horseshoe", ObjHorseshoe},
    {"page_Cylinder", "widget_Cylinder", ObjCylinder},
    {"page_Roundcave", "widget_Roundcave", ObjRoundcave},
    {"page_Custom3D", "widget_Custom3D", ObjCustom3D},
    {"page_Room", "widget_Space", ObjSpace},
    {"page_Lighting", "widget_Lighting", ObjLighting},
    {"page_Camera", "widget_Camera", ObjCamera},
    {"page_Block", "widget_Block", ObjBlock},
    {"page_Projector", "widget_Projector", ObjProjector},
    {"page_Label", "widget_Label", ObjLabel},
};

} // namespace

InspectorWidget::InspectorWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::InspectorWidget)
{
    qDebug() << "InspectorWidget: begin";
    ui->setupUi(this);
    buildPages();
    initStyle();
    ui->stackedWidget->setCurrentWidget(ui->page_Empty);
    blockEditSignals(true);
    blockEditSignals(false);
    blockEditSignals(true);
    blockEditSignals(false);
    connectPanels();
    qDebug() << "InspectorWidget: end";
}

InspectorWidget::~InspectorWidget()
{
    delete ui;
}

void InspectorWidget::buildPages()
{
    mPageOfKind = QList<QWidget *>();
    for (int k = 0; k <= ObjCustom3D; ++k)
        mPageOfKind.append(nullptr);
    for (const PageRow &row : pageRows) {
        auto *page = new QWidget(ui->stackedWidget);
        page->setObjectName(QString::fromLatin1(row.page));
        auto *layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget *panel = nullptr;
        switch (row.kind) {
        case ObjFlat:
            panel = mFlat = new FlatScreenWidget(page);
            break;
        case ObjCurved:
            panel = mCurved = new CurvedScreenWidget(page);
            break;
        case ObjCustom3D:
            panel = mCustom3D = new Custom3DWidget(page);
            break;
        case ObjSpace:
            panel = mSpace = new SpaceWidget(page);
            break;
        case ObjLighting:
            panel = mLighting = new LightingSourceWidget(page);
            break;
        case ObjCamera:
            panel = mCamera = new CameraWidget(page);
            break;
        case ObjBlock:
            panel = mBlock = new BlockWidget(page);
            break;
        case ObjProjector:
            panel = mProjector = new ProjectorWidget(page);
            break;
        case ObjLabel:
            panel = mLabel = new LabelWidget(page);
            break;
        default:
            break; // dome, horseshoe, cylinder and round-cave panels come later
        }
        if (panel) {
            panel->setObjectName(QString::fromLatin1(row.panel));
            layout->addWidget(panel);
            mPageOfKind[row.kind] = page;
        }
        ui->stackedWidget->addWidget(page);
    }
}

QWidget *InspectorWidget::panelForKind(int kind) const
{
    switch (kind) {
    case ObjFlat:
        return mFlat;
    case ObjCurved:
        return mCurved;
    case ObjCustom3D:
        return mCustom3D;
    case ObjSpace:
        return mSpace;
    case ObjLighting:
        return mLighting;
    case ObjCamera:
        return mCamera;
    case ObjBlock:
        return mBlock;
    case ObjProjector:
        return mProjector;
    case ObjLabel:
        return mLabel;
    default:
        return nullptr;
    }
}

void InspectorWidget::setSceneObject(SceneObject *obj)
{
    if (!obj)
        return;
    mCurSceneObj = obj;
    ui->lineEdit_ObjName->setText(obj->name);
    {
        const bool was = ui->checkBox_ObjectActive->blockSignals(true);
        ui->checkBox_ObjectActive->setChecked(obj->active);
        ui->checkBox_ObjectActive->blockSignals(was);
    }
    const int kind = obj->type;
    QWidget *page = (kind >= 0 && kind < mPageOfKind.size()) ? mPageOfKind.at(kind) : nullptr;
    ui->stackedWidget->setCurrentWidget(page ? page : ui->page_Empty);
    switch (kind) {
    case ObjFlat:
        mFlat->setSceneObject(obj);
        break;
    case ObjCurved:
        mCurved->setSceneObject(obj);
        break;
    case ObjCustom3D:
        mCustom3D->setSceneObject(obj);
        break;
    case ObjSpace:
        mSpace->setSceneObject(obj);
        break;
    case ObjLighting:
        mLighting->setSceneObject(obj);
        break;
    case ObjCamera:
        mCamera->setSceneObject(obj);
        break;
    case ObjBlock:
        mBlock->setSceneObject(obj);
        break;
    case ObjProjector:
        mProjector->setSceneObject(obj);
        break;
    case ObjLabel:
        mLabel->setSceneObject(obj);
        break;
    default:
        break;
    }
    if (!page || kind == ObjSpace)
        emit sigShowReady();
}

SceneObject *InspectorWidget::removeSceneObject(SceneObject *obj)
{
    if (!obj)
        return obj;
    switch (obj->type) {
    case ObjFlat:
        return mFlat->removeSceneObject(obj);
    case ObjCurved:
        return mCurved->removeSceneObject(obj);
    case ObjCustom3D:
        return mCustom3D->removeSceneObject(obj);
    case ObjSpace:
        return mSpace->removeSceneObject(obj);
    case ObjLighting:
        return mLighting->removeSceneObject(obj);
    case ObjCamera:
        return mCamera->removeSceneObject(obj);
    case ObjBlock:
        return mBlock->removeSceneObject(obj);
    case ObjProjector:
        return mProjector->removeSceneObject(obj);
    case ObjLabel:
        return mLabel->removeSceneObject(obj);
    default:
        return obj;
    }
}

void InspectorWidget::updateObjName()
{
    if (mCurSceneObj)
        ui->lineEdit_ObjName->setText(mCurSceneObj->name);
}

void InspectorWidget::blockEditSignals(bool block)
{
    PanelKit::blockEditSignals(ui->frame_Body, block);
}

void InspectorWidget::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->frame_Body->setStyleSheet(styleSlider + styleCheckBox);
    ui->frame_Empty->setStyleSheet(
        QStringLiteral("QFrame#frame_Empty {background: rgb(20, 20, 20);border: 1px solid black;}"));
    ui->label_Name->setStyleSheet(QStringLiteral("font: normal 11pt \"OmbraSans\";"));
    ui->lineEdit_ObjName->setStyleSheet(styleUnderlineLineEdit11);
}

void InspectorWidget::retranslate()
{
    blockEditSignals(true);
    saveComboIndexes(this);
    setWindowTitle(tr("Form"));
    ui->label_Name->setText(tr("Name:"));
    ui->lineEdit_ObjName->setText(tr("<Empty>"));
    if (mCurSceneObj)
        ui->lineEdit_ObjName->setText(mCurSceneObj->name);
    restoreComboIndexes(this);
    blockEditSignals(false);
}

void InspectorWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void InspectorWidget::on_checkBox_ObjectActive_toggled(bool checked)
{
    if (!mCurSceneObj)
        return;
    mCurSceneObj->setActive(checked);
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
}

// ---- the relay ----
// Typed connections throughout: a signal renamed or retyped on either side
// stops the build instead of leaving a relay that warns once and is gone.

void InspectorWidget::relayScreenPanel(ScreenPanelBase *p)
{
    using P = ScreenPanelBase;
    using I = InspectorWidget;
    // The layout assist's.
    connect(p, &P::sigRequestUpdateScene, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigStartAutoArrange, this, &I::sigStartAutoArrange);
    connect(p, &P::sigScreenEdgeBlendChanged, this, &I::sigScreenEdgeBlendChanged);
    connect(p, &P::sigAddProjectors, this, &I::sigAddProjectors);
    connect(p, &P::sigDeleteSceneObj, this, &I::sigDeleteSceneObj);
    connect(p, &P::sigPrjPosEditChanged, this, &I::sigPrjPosEditChanged);
    connect(p, &P::sigUpdateEdgeBlendTextureBound, this, &I::sigUpdateEdgeBlendTextureBound);
    connect(p, &P::sigCollisionFreeAuto, this, &I::sigCollisionFreeAuto);
    connect(p, &P::sigLayoutPrjToScreen, this, &I::sigLayoutPrjToScreen);
    connect(p, &P::sigPrjLensEditChanged, this, &I::sigPrjLensEditChanged);
    connect(p, &P::sigSetUndoEdgeBlend, this, &I::sigSetUndoEdgeBlend);
    connect(p, &P::sigSetUndoStandH, this, &I::sigSetUndoStandH);
    connect(p, &P::sigSetUndoLockPjn, this, &I::sigSetUndoLockPjn);
    connect(p, &P::sigPrjCountChanged, this, &I::sigPrjCountChanged);
    connect(p, &P::sigResetCommandCareTaker, this, &I::sigResetCommandCareTaker);
    connect(p, &P::sigIncModifyCount, this, &I::sigIncModifyCount);
    connect(p, &P::sigBeginLoadProgressBar, this, &I::sigBeginLoadProgressBar);
    connect(p, &P::sigEndLoadProgressBar, this, &I::sigEndLoadProgressBar);
    connect(p, &P::sigUpdateProgressBar, this, &I::sigUpdateProgressBar);
    connect(p, &P::sigIncProgressBar, this, &I::sigIncProgressBar);
    // Every screen panel's own.
    connect(p, &P::sigScreenTransformChanged, this, &I::sigScreenTransformChanged);
    connect(p, &P::sigScreenSizeChanged, this, &I::sigScreenSizeChanged);
    connect(p, &P::sigScreenOpacityChanged, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigLoadGroupTexture, this, &I::sigLoadGroupTexture);
    connect(p, &P::sigScreenGainChanged, this, &I::sigScreenGainChanged);
    connect(p, &P::sigAnalyzeGraphTypeChanged, this, &I::sigAnalyzeGraphTypeChanged);
    connect(p, &P::sigSetUndoMoveSceneObj, this, &I::sigSetUndoMoveSceneObj);
    connect(p, &P::sigSetUndoOpacity, this, &I::sigSetUndoOpacity);
    connect(p, &P::sigSetUndoScreenColor, this, &I::sigSetUndoScreenColor);
    connect(p, &P::sigLoadScreenTexture, this, &I::sigLoadScreenTexture);
    connect(p, &P::sigDelScreenTexture, this, &I::sigDelScreenTexture);
}

void InspectorWidget::relay(FlatScreenWidget *p)
{
    using P = FlatScreenWidget;
    using I = InspectorWidget;
    relayScreenPanel(p);
    connect(p, &P::sigBrightnessActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, &P::sigDepthAnalysisActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, &P::sigSetUndoFlatSize, this, &I::sigSetUndoFlatSize);
    connect(p, &P::sigSetUndoImgOffset, this, &I::sigSetUndoImgOffset);
    connect(p, &P::sigSetUndoFitToWall, this, &I::sigSetUndoFitToWall);
    connect(p, &P::sigDeleteSceneObjByInspector, this, &I::sigDeleteSceneObjByInspector);
}

void InspectorWidget::relay(CurvedScreenWidget *p)
{
    using P = CurvedScreenWidget;
    using I = InspectorWidget;
    relayScreenPanel(p);
    connect(p, &P::sigAnalyzeActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, &P::sigSetUndoCurvedSize, this, &I::sigSetUndoCurvedSize);
    connect(p, &P::sigSetUndoImgOffset, this, &I::sigSetUndoImgOffset);
    connect(p, &P::sigSetUndoFitToWall, this, &I::sigSetUndoFitToWall);
}

void InspectorWidget::relay(Custom3DWidget *p)
{
    using P = Custom3DWidget;
    using I = InspectorWidget;
    connect(p, &P::sigScreenTransformChanged, this, &I::sigScreenTransformChanged);
    connect(p, &P::sigScreenSizeChanged, this, &I::sigScreenSizeChanged);
    connect(p, &P::sigScreenOpacityChanged, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigRequestUpdateScene, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigReloadCustom3D, this, &I::sigReloadCustom3D);
    connect(p, &P::sigReplaceCustom3D, this, &I::sigReplaceCustom3D);
    connect(p, &P::sigSetUndoOpacity, this, &I::sigSetUndoOpacity);
    connect(p, &P::sigSetUndoMoveSceneObj, this, &I::sigSetUndoMoveSceneObj);
    connect(p, &P::sigSetUndoCustom3DSize, this, &I::sigSetUndoCustom3DSize);
    connect(p, &P::sigAnalyzeActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, &P::sigAnalyzeGraphTypeChanged, this, &I::sigAnalyzeGraphTypeChanged);
    connect(p, &P::sigScreenGainChanged, this, &I::sigScreenGainChanged);
    connect(p, &P::sigSetUndoRoomSize, this, &I::sigSetUndoRoomSize);
    connect(p, &P::sigIncModifyCount, this, &I::sigIncModifyCount);
    connect(p, &P::sigRoomSizeChanged, this, &I::sigRoomSizeChanged);
    connect(p, &P::sigRefCoordChanged, this, &I::sigRefCoordChanged);
    connect(p, &P::sigRefPosChanged, this, &I::relayRefPos);
}

void InspectorWidget::relay(SpaceWidget *p)
{
    using P = SpaceWidget;
    using I = InspectorWidget;
    connect(p, &P::sigRoomAmbientChanged, this, &I::sigRoomAmbientChanged);
    connect(p, &P::sigRoomSizeChanged, this, &I::sigRoomSizeChanged);
    connect(p, &P::sigRequestUpdateScene, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigRefCoordChanged, this, &I::sigRefCoordChanged);
    connect(p, &P::sigRefPosChanged, this, &I::relayRefPos);
    connect(p, &P::sigSpacePropertyChanged, this, &I::sigSpacePropertyChanged);
    connect(p, &P::sigSetUndoRoomSize, this, &I::sigSetUndoRoomSize);
    connect(p, &P::sigIncModifyCount, this, &I::sigIncModifyCount);
    connect(p, &P::sigMeasureTransformChanged, this, &I::sigMeasureTransformChanged);
    connect(p, &P::sigAddMeasure, this, &I::sigAddMeasure);
    connect(p, &P::sigDelMeasure, this, &I::sigDelMeasure);
}

void InspectorWidget::relay(ProjectorWidget *p)
{
    using P = ProjectorWidget;
    using I = InspectorWidget;
    connect(p, &P::sigPrjPosEditChanged, this, &I::sigPrjPosEditChanged);
    connect(p, &P::sigPrjLensEditChanged, this, &I::sigPrjLensEditChanged);
    connect(p, &P::sigOptionalLensChanged, this, &I::sigOptionalLensChanged);
    connect(p, &P::sigInstallationChanged, this, &I::sigInstallationChanged);
    connect(p, &P::sigPrjAspectRatioChanged, this, &I::sigPrjAspectRatioChanged);
    connect(p, &P::sigRequestUpdateScene, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigPrjGuideLineChanged, this, &I::sigPrjGuideLineChanged);
    connect(p, &P::sigPrjLightTraceChanged, this, &I::sigPrjLightTraceChanged);
    connect(p, &P::sigLoadProjectionTexture, this, &I::sigLoadProjectionTexture);
    connect(p, &P::sigDelProjectionTexture, this, &I::sigDelProjectionTexture);
    connect(p, &P::sigShowPosition, this, &I::sigShowPosition);
    connect(p, &P::sigPjnLockChanged, this, &I::sigPjnLockChanged);
    connect(p, &P::sigPrjKeystoneChanged, this, &I::sigPrjKeystoneChanged);
    connect(p, &P::sigSetUndoMoveSceneObj, this, &I::sigSetUndoMoveSceneObj);
    connect(p, &P::sigSetUndoLensMove, this, &I::sigSetUndoLensMove);
    connect(p, &P::sigSetUndotexture, this, &I::sigSetUndotexture);
    connect(p, &P::sigSetUndoProjectorColor, this, &I::sigSetUndoProjectorColor);
    connect(p, &P::sigSetUndoProjectorAspectRatio, this, &I::sigSetUndoProjectorAspectRatio);
    connect(p, &P::sigSetUndoProjectorInstallation, this, &I::sigSetUndoProjectorInstallation);
    connect(p, &P::sigCalcShrinkRato, this, &I::sigCalcShrinkRato);
    connect(p, &P::sigIncModifyCount, this, &I::sigIncModifyCount);
}

void InspectorWidget::relay(LightingSourceWidget *p)
{
    using P = LightingSourceWidget;
    using I = InspectorWidget;
    connect(p, &P::sigLightSourceChanged, this, &I::sigLightSourceChanged);
    connect(p, &P::sigObjVisibleChanged, this, &I::sigObjVisibleChanged);
    connect(p, &P::sigLightSourceTransformChanged, this, &I::sigLightSourceTransformChanged);
    connect(p, &P::sigSetUndoMoveSceneObj, this, &I::sigSetUndoMoveSceneObj);
}

void InspectorWidget::relay(CameraWidget *p)
{
    using P = CameraWidget;
    using I = InspectorWidget;
    connect(p, &P::sigCameraChanged, this, &I::sigCameraChanged);
    connect(p, &P::sigObjVisibleChanged, this, &I::sigObjVisibleChanged);
    connect(p, &P::sigCameraTransformChanged, this, &I::sigCameraTransformChanged);
    connect(p, &P::sigSetUndoMoveSceneObj, this, &I::sigSetUndoMoveSceneObj);
}

void InspectorWidget::relay(BlockWidget *p)
{
    using P = BlockWidget;
    using I = InspectorWidget;
    connect(p, &P::sigBlockTransformChanged, this, &I::sigBlockTransformChanged);
    connect(p, &P::sigBlockSizeChanged, this, &I::sigBlockSizeChanged);
    connect(p, &P::sigSetUndoMoveSceneObj, this, &I::sigSetUndoMoveSceneObj);
    connect(p, &P::sigSetUndoBlockSize, this, &I::sigSetUndoBlockSize);
    connect(p, &P::sigRequestUpdateScene, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigSetUndoBlockColor, this, &I::sigSetUndoBlockColor);
    connect(p, &P::sigReloadBlock3D, this, &I::sigReloadBlock3D);
    connect(p, &P::sigIncModifyCount, this, &I::sigIncModifyCount);
}

void InspectorWidget::relay(LabelWidget *p)
{
    using P = LabelWidget;
    using I = InspectorWidget;
    connect(p, &P::sigLabelTransformChanged, this, &I::sigLabelTransformChanged);
    connect(p, &P::sigLabelSizeChanged, this, &I::sigLabelSizeChanged);
    connect(p, &P::sigRequestUpdateScene, this, &I::sigRequestUpdateScene);
    connect(p, &P::sigSetUndoLabelSize, this, &I::sigSetUndoLabelSize);
    connect(p, &P::sigSetUndoMoveSceneObj, this, &I::sigSetUndoMoveSceneObj);
    connect(p, &P::sigIncModifyCount, this, &I::sigIncModifyCount);
}

void InspectorWidget::relayRefPos(QVector3D refPos)
{
    // Receivers read the global reference position, so it is written first.
    refPosition = refPos;
    emit sigRefPosChanged(refPos);
}

void InspectorWidget::connectPanels()
{
    // Unit and decimal mode, in the order the panels expect them.
    const auto forUnitOrder = [this](const auto &connectOne) {
        connectOne(mSpace);
        connectOne(mProjector);
        connectOne(mCamera);
        connectOne(mLighting);
        connectOne(mCurved);
        connectOne(mCustom3D);
        connectOne(mFlat);
        connectOne(mLabel);
        connectOne(mBlock);
    };
    forUnitOrder([this](auto *panel) {
        using Panel = std::remove_pointer_t<decltype(panel)>;
        connect(this, &InspectorWidget::sigLengthUnitChanged, panel, &Panel::slotLengthUnitChanged);
    });
    forUnitOrder([this](auto *panel) {
        using Panel = std::remove_pointer_t<decltype(panel)>;
        connect(this, &InspectorWidget::sigCommaDecimalPointChanged, panel, &Panel::slotCommaDecimalPointChanged);
    });
    // Panel by panel, its relays and then the new reference position (the
    // room panel's comes last of all).
    const auto relayWithReference = [this](auto *panel) {
        using Panel = std::remove_pointer_t<decltype(panel)>;
        relay(panel);
        if constexpr (!std::is_same_v<Panel, SpaceWidget>)
            connect(this, &InspectorWidget::sigRefPosChanged, panel, &Panel::slotRefPosChanged);
    };
    relayWithReference(mFlat);
    relayWithReference(mCurved);
    relayWithReference(mCustom3D);
    relayWithReference(mSpace);
    relayWithReference(mProjector);
    relayWithReference(mLighting);
    relayWithReference(mCamera);
    relayWithReference(mBlock);
    relayWithReference(mLabel);
    // After the relays, so the main page sees a room-size change first.
    connect(mSpace, &SpaceWidget::sigRoomSizeChanged, this, &InspectorWidget::slotRoomSizeChanged);
    connect(mCustom3D, &Custom3DWidget::sigRoomSizeChanged, this, &InspectorWidget::slotRoomSizeChanged);
    connect(this, &InspectorWidget::sigRefPosChanged, mSpace, &SpaceWidget::slotRefPosChanged);
}

// ---- edits in the 3D view, handed to the panels ----

QWidget *InspectorWidget::screenPanel(const ScreenShapeModel *screenModel, int highestShape) const
{
    if (!screenModel || screenModel->mShapeType < ShapeFlat || screenModel->mShapeType > highestShape)
        return nullptr;
    switch (screenModel->mShapeType) {
    case ShapeFlat:
        return mFlat;
    case ShapeCurved:
        return mCurved;
    case ShapeCustom3D:
        return mCustom3D;
    default:
        return nullptr;
    }
}

void InspectorWidget::slotCameraModelChangedByView()
{
    mCamera->refreshFromModel();
}

void InspectorWidget::slotCameraPositionChangedByView(CameraModel *)
{
    mCamera->refreshFromModel();
}

void InspectorWidget::slotLabelPositionChangedByView(LabelModel *)
{
    mLabel->refreshFromModel();
}

void InspectorWidget::slotLightingPositionChangedByView(LightingSourceModel *)
{
    mLighting->refreshFromModel();
}

void InspectorWidget::slotSpaceSizeChangedByView(SpaceModel *)
{
    mSpace->refreshFromModel();
}

void InspectorWidget::slotMeasurePositionChangedByView(MeasureModel *)
{
    mSpace->refreshFromModel();
}

void InspectorWidget::slotSelectMeasurebyView(int measureInd)
{
    mSpace->slotMeasureChanged(measureInd);
}

void InspectorWidget::slotBlockSizeChangedByView(SceneObject *sceneObj)
{
    if (sceneObj && mBlock->sceneObject() == sceneObj)
        mBlock->refreshFromModel();
}

void InspectorWidget::slotBlockPositionChangedByView(SceneObject *sceneObj)
{
    slotBlockSizeChangedByView(sceneObj);
}

void InspectorWidget::slotPrjPositionChangedByView(ProjectorModel *prjModel)
{
    mProjector->updatePosition(prjModel);
}

void InspectorWidget::slotPrjAspectRatioChangedByView(ProjectorModel *prjModel)
{
    mProjector->updateAspectRatio(prjModel);
}

void InspectorWidget::slotPrjInstallationChangedByView(ProjectorModel *prjModel)
{
    mProjector->updateInstallation(prjModel);
}

void InspectorWidget::slotLockPrjPositionChangedByView(ProjectorModel *prjModel, QVector3D pjnLockPos)
{
    mProjector->updateLockPjnPosition(prjModel, pjnLockPos);
}

void InspectorWidget::slotSetLockProjectionByView(ProjectorModel *prjModel, bool checked)
{
    mProjector->setLockProjectionByView(prjModel, checked);
}

void InspectorWidget::slotResetPjnLockByView(ProjectorModel *prjModel)
{
    mProjector->updatePjnLock(prjModel);
}

void InspectorWidget::slotShowShrinkRatioInfo(ProjectorModel *prjModel)
{
    mProjector->showShrinkRatioInfo(prjModel);
}

void InspectorWidget::slotPrjShrinkRatioChanged(ProjectorModel *prjModel)
{
    mProjector->updateMinVShrinkRatio(prjModel);
}

void InspectorWidget::slotPrjDistanceChanged(ProjectorModel *prjModel)
{
    mProjector->updateThrowDistance(prjModel);
}

void InspectorWidget::slotProjectionValuesChanged(ProjectorModel *prjModel)
{
    mProjector->updateProjectionValues(prjModel);
}

void InspectorWidget::slotScreenPositionChangedByView(ScreenShapeModel *screenModel)
{
    QWidget *panel = screenPanel(screenModel, ShapeCustom3D);
    if (panel == mCustom3D)
        mCustom3D->refreshFromModel();
    else if (auto *screen = qobject_cast<ScreenPanelBase *>(panel))
        screen->refreshFromModel();
}

void InspectorWidget::slotUpdateScreenBrightness(ScreenShapeModel *screenModel)
{
    if (screenPanel(screenModel, ShapeCustom3D) == mFlat)
        mFlat->updateScreenBrightness();
    else if (screenPanel(screenModel, ShapeCustom3D) == mCurved)
        mCurved->updateScreenBrightness();
    else if (screenPanel(screenModel, ShapeCustom3D) == mCustom3D)
        mCustom3D->updateScreenBrightness();
}

void InspectorWidget::slotUpdateScreenDepth(ScreenShapeModel *screenModel)
{
    if (screenPanel(screenModel, ShapeCustom3D) == mFlat)
        mFlat->updateScreenDepth();
    else if (screenPanel(screenModel, ShapeCustom3D) == mCurved)
        mCurved->updateScreenDepth();
    else if (screenPanel(screenModel, ShapeCustom3D) == mCustom3D)
        mCustom3D->updateScreenDepth();
}

void InspectorWidget::slotFinishLayoutPrjToScreen(ScreenShapeModel *screenModel)
{
    if (screenPanel(screenModel, ShapeRoundcave) == mFlat)
        mFlat->slotFinishLayoutPrjToScreen();
    else if (screenPanel(screenModel, ShapeRoundcave) == mCurved)
        mCurved->slotFinishLayoutPrjToScreen();
}

void InspectorWidget::slotLayoutChanged(ScreenShapeModel *screenModel)
{
    if (screenPanel(screenModel, ShapeRoundcave) == mFlat)
        mFlat->slotLayoutChanged();
    else if (screenPanel(screenModel, ShapeRoundcave) == mCurved)
        mCurved->slotLayoutChanged();
}

void InspectorWidget::slotUpdateLayoutLockPjn(ScreenShapeModel *screenModel)
{
    if (screenPanel(screenModel, ShapeRoundcave) == mFlat)
        mFlat->slotUpdateLayoutLockPjn();
    else if (screenPanel(screenModel, ShapeRoundcave) == mCurved)
        mCurved->slotUpdateLayoutLockPjn();
}

void InspectorWidget::slotPrjCollisionDetected(ScreenShapeModel *screenModel)
{
    if (screenModel && screenModel->mShapeType == ShapeCurved)
        mCurved->slotPrjCollisionDetected();
}

void InspectorWidget::slotScreenStickToWall(ScreenShapeModel *screenModel, StickToWall)
{
    if (!screenModel)
        return;
    if (screenModel->mShapeType == ShapeFlat)
        mFlat->updateStickToWall();
    else if (screenModel->mShapeType == ShapeCurved)
        mCurved->updateStickToWall();
}

void InspectorWidget::slotRoomSizeChanged(SceneObject *sceneObj)
{
    mFlat->slotRoomSizeChanged(sceneObj);
    mCurved->slotRoomSizeChanged(sceneObj);
    mCustom3D->slotRoomSizeChanged(sceneObj);
}
