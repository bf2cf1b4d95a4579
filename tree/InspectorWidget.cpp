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
#include <QMetaMethod>
#include <QVBoxLayout>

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
        if (signal.name() == "sigRefPosChanged") {
            connect(panel, signal, this, metaObject()->method(metaObject()->indexOfSlot("relayRefPos(QVector3D)")));
            ++relayed;
            continue;
        }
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

void InspectorWidget::connectPanels()
{
    // Unit and decimal mode, in the order the panels expect them.
    const QList<QWidget *> unitOrder = {mSpace,  mProjector, mCamera, mLighting, mCurved,
                                        mCustom3D, mFlat,    mLabel,  mBlock};
    for (QWidget *panel : unitOrder) {
        if (panel)
            connect(this, SIGNAL(sigLengthUnitChanged(UnitType)), panel, SLOT(slotLengthUnitChanged(UnitType)));
    }
    for (QWidget *panel : unitOrder) {
        if (panel)
            connect(this, SIGNAL(sigCommaDecimalPointChanged()), panel, SLOT(slotCommaDecimalPointChanged()));
    }
    const QList<QWidget *> relayOrder = {mFlat,     mCurved,    mCustom3D, mSpace, mProjector,
                                         mLighting, mCamera,    mBlock,    mLabel};
    for (QWidget *panel : relayOrder) {
        if (!panel)
            continue;
        relayPanel(panel);
        if (panel != mSpace)
            connect(this, SIGNAL(sigRefPosChanged(QVector3D)), panel, SLOT(slotRefPosChanged(QVector3D)));
    }
    // After the relays, so the main page sees a room-size change first.
    connect(mSpace, SIGNAL(sigRoomSizeChanged(SceneObject *)), this, SLOT(slotRoomSizeChanged(SceneObject *)));
    connect(mCustom3D, SIGNAL(sigRoomSizeChanged(SceneObject *)), this, SLOT(slotRoomSizeChanged(SceneObject *)));
    connect(this, SIGNAL(sigRefPosChanged(QVector3D)), mSpace, SLOT(slotRefPosChanged(QVector3D)));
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
    if (QWidget *panel = screenPanel(screenModel, ShapeCustom3D))
        QMetaObject::invokeMethod(panel, "refreshFromModel");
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
