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
#include "panels/projector/ObjectPanelBase.h"
#include "panels/projector/ProjectorWidget.h"
#include "panels/screens/CurvedScreenWidget.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/FulldomeWidget.h"
#include "panels/screens/HalfdomeWidget.h"
#include "panels/screens/ScreenPanelBase.h"
#include "shapes/ScreenShapeModel.h"

#include <QDebug>
#include <QEvent>
#include <QMetaMethod>
#include <QVBoxLayout>

namespace {
template <class Panel>
QWidget *makePanel(QWidget *page)
{
    return new Panel(page);
}

struct PageRow
{
    const char *page;
    const char *panel;
    int kind;  // object kind shown on the page
    int shape; // screen shape code of a screen panel, ShapeNone otherwise
    // The screen panel follows a wall chosen in the tree (updateStickToWall).
    bool followsWall;
    // Null: the page stays empty for now.
    QWidget *(*make)(QWidget *page);
};

// Stack order after page_Empty. A screen panel is one row here: the page,
// its panel, kind and shape code; every call for that shape reaches it.
const PageRow pageRows[] = {
    {"page_ScreenFlat", "widget_FlatScreen", ObjFlat, ShapeFlat, true, makePanel<FlatScreenWidget>},
    {"page_ScreenCurved", "widget_CurvedScreen", ObjCurved, ShapeCurved, true, makePanel<CurvedScreenWidget>},
    {"page_ScreenFulldome", "widget_Fulldome", ObjFulldome, ShapeFulldome, false, makePanel<FulldomeWidget>},
    {"page_ScreenHalfdome", "widget_Halfdome", ObjHalfdome, ShapeHalfdome, false, makePanel<HalfdomeWidget>},
    {"page_ScreenPartialdome", "widget_Partialdome", ObjPartialdome, ShapePartialdome, true, nullptr},
    {"page_Horseshoe", "widget_Horseshoe", ObjHorseshoe, ShapeHorseshoe, true, nullptr},
    {"page_Cylinder", "widget_Cylinder", ObjCylinder, ShapeCylinder, false, nullptr},
    {"page_Roundcave", "widget_Roundcave", ObjRoundcave, ShapeRoundcave, false, nullptr},
    {"page_Custom3D", "widget_Custom3D", ObjCustom3D, ShapeNone, false, makePanel<Custom3DWidget>},
    {"page_Room", "widget_Space", ObjSpace, ShapeNone, false, makePanel<SpaceWidget>},
    {"page_Lighting", "widget_Lighting", ObjLighting, ShapeNone, false, makePanel<LightingSourceWidget>},
    {"page_Camera", "widget_Camera", ObjCamera, ShapeNone, false, makePanel<CameraWidget>},
    {"page_Block", "widget_Block", ObjBlock, ShapeNone, false, makePanel<BlockWidget>},
    {"page_Projector", "widget_Projector", ObjProjector, ShapeNone, false, makePanel<ProjectorWidget>},
    {"page_Label", "widget_Label", ObjLabel, ShapeNone, false, makePanel<LabelWidget>},
};

// The order in which the panels get a new length unit and decimal mode.
const char *const unitOrder[] = {
    "widget_Space",    "widget_Projector", "widget_Camera",   "widget_Lighting",    "widget_CurvedScreen",
    "widget_Custom3D", "widget_Cylinder",  "widget_FlatScreen", "widget_Fulldome",  "widget_Halfdome",
    "widget_Horseshoe", "widget_Partialdome", "widget_Roundcave", "widget_Label",     "widget_Block",
};

// The order in which the panels are relayed and get the reference position.
const char *const relayOrder[] = {
    "widget_FlatScreen", "widget_CurvedScreen", "widget_Fulldome", "widget_Halfdome", "widget_Partialdome",
    "widget_Horseshoe",  "widget_Cylinder",     "widget_Roundcave", "widget_Custom3D", "widget_Space",
    "widget_Projector",  "widget_Lighting",     "widget_Camera",    "widget_Block",    "widget_Label",
};

// Panel signals that feed an inspector signal of another name.
QByteArray relayTarget(const QMetaMethod &signal)
{
    const QByteArray name = signal.name();
    if (name == "sigScreenOpacityChanged")
        return QByteArrayLiteral("sigRequestUpdateScene()");
    if (name == "sigAnalyzeActiveChanged" || name == "sigDepthAnalysisActiveChanged")
        return QByteArrayLiteral("sigBrightnessActiveChanged(SceneObject*)");
    return signal.methodSignature();
}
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
    mPageOfKind = QVector<QWidget *>(ObjCustom3D + 1, nullptr);
    mPanelOfKind = QVector<QWidget *>(ObjCustom3D + 1, nullptr);
    mScreenPanels = QVector<ScreenPanelBase *>(ShapeCustom3D + 1, nullptr);
    for (const PageRow &row : pageRows) {
        auto *page = new QWidget(ui->stackedWidget);
        page->setObjectName(QString::fromLatin1(row.page));
        auto *layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        if (QWidget *panel = row.make ? row.make(page) : nullptr) {
            panel->setObjectName(QString::fromLatin1(row.panel));
            layout->addWidget(panel);
            mPageOfKind[row.kind] = page;
            mPanelOfKind[row.kind] = panel;
            if (row.shape != ShapeNone)
                mScreenPanels[row.shape] = qobject_cast<ScreenPanelBase *>(panel);
        }
        ui->stackedWidget->addWidget(page);
    }
    mFlat = qobject_cast<FlatScreenWidget *>(mPanelOfKind.at(ObjFlat));
    mCurved = qobject_cast<CurvedScreenWidget *>(mPanelOfKind.at(ObjCurved));
    mCustom3D = qobject_cast<Custom3DWidget *>(mPanelOfKind.at(ObjCustom3D));
    mSpace = qobject_cast<SpaceWidget *>(mPanelOfKind.at(ObjSpace));
    mLighting = qobject_cast<LightingSourceWidget *>(mPanelOfKind.at(ObjLighting));
    mCamera = qobject_cast<CameraWidget *>(mPanelOfKind.at(ObjCamera));
    mBlock = qobject_cast<BlockWidget *>(mPanelOfKind.at(ObjBlock));
    mProjector = qobject_cast<ProjectorWidget *>(mPanelOfKind.at(ObjProjector));
    mLabel = qobject_cast<LabelWidget *>(mPanelOfKind.at(ObjLabel));
}

QWidget *InspectorWidget::panelForKind(int kind) const
{
    return mPanelOfKind.value(kind, nullptr);
}

ScreenPanelBase *InspectorWidget::screenPanel(int shape) const
{
    return mScreenPanels.value(shape, nullptr);
}

ScreenPanelBase *InspectorWidget::screenPanelOf(const ScreenShapeModel *screenModel) const
{
    return screenModel ? screenPanel(screenModel->mShapeType) : nullptr;
}

QWidget *InspectorWidget::panelNamed(const char *name) const
{
    for (QWidget *panel : mPanelOfKind) {
        if (panel && panel->objectName() == QLatin1String(name))
            return panel;
    }
    return nullptr;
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
    QWidget *page = mPageOfKind.value(kind, nullptr);
    ui->stackedWidget->setCurrentWidget(page ? page : ui->page_Empty);
    QWidget *panel = panelForKind(kind);
    if (auto *screen = qobject_cast<ScreenPanelBase *>(panel))
        screen->setSceneObject(obj);
    else if (auto *other = qobject_cast<ObjectPanelBase *>(panel))
        other->setSceneObject(obj);
    if (!page || kind == ObjSpace)
        emit sigShowReady();
}

SceneObject *InspectorWidget::removeSceneObject(SceneObject *obj)
{
    if (!obj)
        return obj;
    QWidget *panel = panelForKind(obj->type);
    if (auto *screen = qobject_cast<ScreenPanelBase *>(panel))
        return screen->removeSceneObject(obj);
    if (auto *other = qobject_cast<ObjectPanelBase *>(panel))
        return other->removeSceneObject(obj);
    return obj;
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

int InspectorWidget::relayPanel(QWidget *panel)
{
    if (!panel)
        return 0;
    const QMetaObject *from = panel->metaObject();
    const QMetaObject *to = metaObject();
    int relayed = 0;
    // Only the signals our own panel classes declare, each once (a signal with
    // a default argument also has a cloned entry).
    for (int i = QWidget::staticMetaObject.methodCount(); i < from->methodCount(); ++i) {
        const QMetaMethod signal = from->method(i);
        if (signal.methodType() != QMetaMethod::Signal || (signal.attributes() & QMetaMethod::Cloned))
            continue;
        // The reference position is written before it goes on (connectPanels).
        if (signal.name() == "sigRefPosChanged")
            continue;
        const int target = to->indexOfSignal(relayTarget(signal).constData());
        if (target < 0) {
            qWarning() << "InspectorWidget: no relay for" << from->className() << signal.methodSignature();
            continue;
        }
        if (connect(panel, signal, this, to->method(target)))
            ++relayed;
    }
    return relayed;
}

void InspectorWidget::relayRefPos(QVector3D refPos)
{
    // Receivers read the global reference position, so it is written first.
    refPosition = refPos;
    emit sigRefPosChanged(refPos);
}

template <class Panel>
void InspectorWidget::connectEnvironmentTo(Panel *panel, Environment what)
{
    switch (what) {
    case Unit:
        connect(this, &InspectorWidget::sigLengthUnitChanged, panel, &Panel::slotLengthUnitChanged);
        break;
    case Comma:
        connect(this, &InspectorWidget::sigCommaDecimalPointChanged, panel, &Panel::slotCommaDecimalPointChanged);
        break;
    case RefPos:
        connect(this, &InspectorWidget::sigRefPosChanged, panel, &Panel::slotRefPosChanged);
        break;
    }
}

void InspectorWidget::connectEnvironment(QWidget *panel, Environment what)
{
    if (auto *screen = qobject_cast<ScreenPanelBase *>(panel))
        connectEnvironmentTo(screen, what);
    else if (auto *other = qobject_cast<ObjectPanelBase *>(panel))
        connectEnvironmentTo(other, what);
}

void InspectorWidget::connectPanels()
{
    // Unit and decimal mode, in the order the panels expect them.
    for (const char *name : unitOrder)
        connectEnvironment(panelNamed(name), Unit);
    for (const char *name : unitOrder)
        connectEnvironment(panelNamed(name), Comma);
    for (const char *name : relayOrder) {
        QWidget *panel = panelNamed(name);
        if (!panel)
            continue;
        relayPanel(panel);
        if (panel == mSpace)
            connect(mSpace, &SpaceWidget::sigRefPosChanged, this, &InspectorWidget::relayRefPos);
        else if (panel == mCustom3D)
            connect(mCustom3D, &Custom3DWidget::sigRefPosChanged, this, &InspectorWidget::relayRefPos);
        if (panel != mSpace)
            connectEnvironment(panel, RefPos);
    }
    // After the relays, so the main page sees a room-size change first.
    connect(mSpace, &SpaceWidget::sigRoomSizeChanged, this, &InspectorWidget::slotRoomSizeChanged);
    connect(mCustom3D, &Custom3DWidget::sigRoomSizeChanged, this, &InspectorWidget::slotRoomSizeChanged);
    connectEnvironment(mSpace, RefPos);
}

// ---- edits in the 3D view, handed to the panels ----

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
    if (ScreenPanelBase *panel = screenPanelOf(screenModel))
        panel->refreshFromModel();
    else if (screenModel && screenModel->mShapeType == ShapeCustom3D)
        mCustom3D->refreshFromModel();
}

void InspectorWidget::slotUpdateScreenBrightness(ScreenShapeModel *screenModel)
{
    if (ScreenPanelBase *panel = screenPanelOf(screenModel))
        panel->updateScreenBrightness();
    else if (screenModel && screenModel->mShapeType == ShapeCustom3D)
        mCustom3D->updateScreenBrightness();
}

void InspectorWidget::slotUpdateScreenDepth(ScreenShapeModel *screenModel)
{
    if (ScreenPanelBase *panel = screenPanelOf(screenModel))
        panel->updateScreenDepth();
    else if (screenModel && screenModel->mShapeType == ShapeCustom3D)
        mCustom3D->updateScreenDepth();
}

void InspectorWidget::slotFinishLayoutPrjToScreen(ScreenShapeModel *screenModel)
{
    if (ScreenPanelBase *panel = screenPanelOf(screenModel))
        panel->slotFinishLayoutPrjToScreen();
}

void InspectorWidget::slotLayoutChanged(ScreenShapeModel *screenModel)
{
    if (ScreenPanelBase *panel = screenPanelOf(screenModel))
        panel->slotLayoutChanged();
}

void InspectorWidget::slotUpdateLayoutLockPjn(ScreenShapeModel *screenModel)
{
    if (ScreenPanelBase *panel = screenPanelOf(screenModel))
        panel->slotUpdateLayoutLockPjn();
}

void InspectorWidget::slotPrjCollisionDetected(ScreenShapeModel *screenModel)
{
    if (screenModel && screenModel->mShapeType == ShapeCurved && mCurved)
        mCurved->slotPrjCollisionDetected();
}

void InspectorWidget::slotScreenStickToWall(ScreenShapeModel *screenModel, StickToWall)
{
    ScreenPanelBase *panel = screenPanelOf(screenModel);
    if (!panel)
        return;
    for (const PageRow &row : pageRows) {
        if (row.shape == screenModel->mShapeType && row.followsWall)
            panel->updateStickToWall();
    }
}

void InspectorWidget::slotRoomSizeChanged(SceneObject *sceneObj)
{
    // The screen panels in shape order, then the custom-model panel.
    for (ScreenPanelBase *panel : qAsConst(mScreenPanels)) {
        if (panel)
            panel->slotRoomSizeChanged(sceneObj);
    }
    mCustom3D->slotRoomSizeChanged(sceneObj);
}
