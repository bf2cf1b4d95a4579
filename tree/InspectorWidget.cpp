/*
 * Builds the stack of inspector pages from one table, shows the page that fits the chosen scene
 * object, and carries signals and calls between the panels and the rest of the program. The table
 * fills lookup vectors indexed by object kind and by screen shape, and the later steps find their
 * panel through these or through its object name. Panel edits leave as signals of the inspector
 * itself, so outside code connects to one object instead of to each panel. Changes made in the 3D
 * view come in through slots that pick the panel and refresh it. Pages must exist before the
 * connections are made, and the order of those connections matters because Qt runs directly
 * connected slots in the order they were connected.
 */
#include "InspectorWidget.h"

#include "ui_InspectorWidget.h"

#include "widgets/PanelKit.h"
#include "widgets/StyleSheets.h"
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
#include "panels/screens/CylinderScreenWidget.h"
#include "panels/screens/FlatScreenWidget.h"
#include "panels/screens/RoundcaveWidget.h"
#include "panels/screens/FulldomeWidget.h"
#include "panels/screens/HalfdomeWidget.h"
#include "panels/screens/HorseshoeWidget.h"
#include "panels/screens/LayoutAssistSection.h"
#include "panels/screens/PartialdomeWidget.h"
#include "panels/screens/ScreenPanelBase.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QEvent>
#include <QVBoxLayout>

namespace {
// Gives every panel class the same function signature, so the page table can hold a plain function
// pointer per row. The page becomes the panel's parent and so owns it.
template <class Panel>
QWidget *makePanel(QWidget *page)
{
    return new Panel(page);
}

// One row drives both the building of a page and the later shape lookups, so page, panel, kind and
// shape cannot drift apart in separate lists.
struct PageRow
{
    // Becomes the object name of the page widget.
    const char *page;
    // Becomes the object name of the panel, and panelNamed searches for exactly this text. The
    // name also has to stand in unitOrder and relayOrder: a panel left out of the first gets no
    // unit or decimal mode changes, and one left out of the second has none of its signals
    // relayed.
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
    {"page_ScreenPartialdome", "widget_Partialdome", ObjPartialdome, ShapePartialdome, true, makePanel<PartialdomeWidget>},
    {"page_Horseshoe", "widget_Horseshoe", ObjHorseshoe, ShapeHorseshoe, true, makePanel<HorseshoeWidget>},
    {"page_Cylinder", "widget_Cylinder", ObjCylinder, ShapeCylinder, false, makePanel<CylinderScreenWidget>},
    {"page_Roundcave", "widget_Roundcave", ObjRoundcave, ShapeRoundcave, false, makePanel<RoundcaveWidget>},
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

} // namespace

// Builds the pages before connecting them, since connectPanels finds panels by name and uses
// mSpace and mCustom3D, which buildPages sets.
InspectorWidget::InspectorWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::InspectorWidget)
{
    qCDebug(lcTree) << "InspectorWidget: begin";
    ui->setupUi(this);
    buildPages();
    initStyle();
    // No object is chosen yet, so the empty page shows until setSceneObject finds a page for one.
    ui->stackedWidget->setCurrentWidget(ui->page_Empty);
    blockEditSignals(true);
    blockEditSignals(false);
    blockEditSignals(true);
    blockEditSignals(false);
    // Connected last, so whatever the panels emit while they are built and styled is not yet
    // relayed.
    connectPanels();
    qCDebug(lcTree) << "InspectorWidget: end";
}

InspectorWidget::~InspectorWidget()
{
    // Frees only the generated struct of pointers. The widgets it points to are children of this
    // widget, and Qt deletes them with it.
    delete ui;
}

// Turns each table row into a stacked page and fills the three lookup vectors. The stack owns the
// pages and the pages own their panels, so the vectors and the typed members are plain pointers
// that are not deleted here.
void InspectorWidget::buildPages()
{
    // Sized by the highest kind the table may use. Rows are stored with operator[], which does not
    // grow the vector, so a kind above ObjCustom3D needs a larger size here first.
    mPageOfKind = QVector<QWidget *>(ObjCustom3D + 1, nullptr);
    mPanelOfKind = QVector<QWidget *>(ObjCustom3D + 1, nullptr);
    // Indexed by shape code, not by object kind. The ShapeCustom3D slot stays null because the
    // custom-model row carries ShapeNone, and the slots further down rely on that null to send
    // such models to mCustom3D.
    mScreenPanels = QVector<ScreenPanelBase *>(ShapeCustom3D + 1, nullptr);
    for (const PageRow &row : pageRows) {
        auto *page = new QWidget(ui->stackedWidget);
        page->setObjectName(QString::fromLatin1(row.page));
        auto *layout = new QVBoxLayout(page);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        // A row without a make function still adds its page to the stack, but its kind stays null
        // in both vectors. Choosing an object of that kind then shows page_Empty, not the row's
        // own blank page.
        if (QWidget *panel = row.make ? row.make(page) : nullptr) {
            panel->setObjectName(QString::fromLatin1(row.panel));
            layout->addWidget(panel);
            mPageOfKind[row.kind] = page;
            mPanelOfKind[row.kind] = panel;
            // ShapeNone marks a panel that is not found by shape, so it must not be used as an
            // index. For a real shape code the cast stores null if the panel does not derive from
            // ScreenPanelBase.
            if (row.shape != ShapeNone)
                mScreenPanels[row.shape] = qobject_cast<ScreenPanelBase *>(panel);
        }
        // Appends, so the stack follows the table order behind the pages that setupUi made.
        ui->stackedWidget->addWidget(page);
    }
    // The typed pointers are null when a row has no panel or a panel of another class.
    // connectPanels and most of the view slots call through them without a test, so those rows
    // have to keep their make functions and classes.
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

// Returns null for a kind outside the vector as well as for one without a panel, because value()
// checks the range where operator[] would not.
QWidget *InspectorWidget::panelForKind(int kind) const
{
    return mPanelOfKind.value(kind, nullptr);
}

// Null for a shape code out of range, or for one that has no screen panel, such as ShapeCustom3D.
ScreenPanelBase *InspectorWidget::screenPanel(int shape) const
{
    return mScreenPanels.value(shape, nullptr);
}

// Null covers three cases alike: no model, an unknown shape, and a custom 3D model. Callers that
// must serve custom models test for ShapeCustom3D themselves.
ScreenPanelBase *InspectorWidget::screenPanelOf(const ScreenShapeModel *screenModel) const
{
    return screenModel ? screenPanel(screenModel->mShapeType) : nullptr;
}

// Searches the panels by the object name given in buildPages, so renaming a panel at run time
// would hide it from connectPanels. Returns null when nothing matches.
QWidget *InspectorWidget::panelNamed(const char *name) const
{
    for (QWidget *panel : mPanelOfKind) {
        if (panel && panel->objectName() == QLatin1String(name))
            return panel;
    }
    return nullptr;
}

// Makes obj the current object, shows its name and active state, switches the page and hands the
// object to the panel of its kind. A null obj changes nothing: the former object stays current and
// its page stays up.
void InspectorWidget::setSceneObject(SceneObject *obj)
{
    if (!obj)
        return;
    mCurSceneObj = obj;
    ui->lineEdit_ObjName->setText(obj->name);
    {
        // Filling in the check box must not count as a user edit. Without the block, going from an
        // active to an inactive object would run the toggled slot, which asks for a redraw and
        // raises the modify count. The former block state is put back rather than simply cleared,
        // in case signals were already blocked.
        const bool was = ui->checkBox_ObjectActive->blockSignals(true);
        ui->checkBox_ObjectActive->setChecked(obj->active);
        ui->checkBox_ObjectActive->blockSignals(was);
    }
    const int kind = obj->type;
    QWidget *page = mPageOfKind.value(kind, nullptr);
    // The page is switched before the panel receives the object, and a kind without a page falls
    // back to page_Empty.
    ui->stackedWidget->setCurrentWidget(page ? page : ui->page_Empty);
    QWidget *panel = panelForKind(kind);
    // The two panel bases are tried in turn, since each declares its own setSceneObject. With no
    // panel both casts give null and the step does nothing.
    if (auto *screen = qobject_cast<ScreenPanelBase *>(panel))
        screen->setSceneObject(obj);
    else if (auto *other = qobject_cast<ObjectPanelBase *>(panel))
        other->setSceneObject(obj);
    // Only objects without a page and space objects are reported ready from here; for other kinds
    // this method sends no such signal.
    if (!page || kind == ObjSpace)
        emit sigShowReady();
}

// Lets the panel of the object's kind handle the removal and passes on whatever pointer it
// returns, so callers should go on with the result and not with their own copy. Without a panel,
// obj comes back unchanged, and null gives null.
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

// Rereads the name of the current object after a rename elsewhere. With no current object the
// field keeps its text.
void InspectorWidget::updateObjName()
{
    if (mCurSceneObj)
        ui->lineEdit_ObjName->setText(mCurSceneObj->name);
}

// Reaches only the widgets under frame_Body.
void InspectorWidget::blockEditSignals(bool block)
{
    PanelKit::blockEditSignals(ui->frame_Body, block);
}

void InspectorWidget::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->frame_Body->setStyleSheet(styleSlider + styleCheckBox);
    // The selector names the frame by its object name, so the border and background do not spread
    // to frames nested inside it.
    ui->frame_Empty->setStyleSheet(
        QStringLiteral("QFrame#frame_Empty {background: rgb(20, 20, 20);border: 1px solid black;}"));
    ui->label_Name->setStyleSheet(QStringLiteral("font: normal 11pt \"OmbraSans\";"));
    ui->lineEdit_ObjName->setStyleSheet(styleUnderlineLineEdit11);
}

// Renews the texts of the inspector itself in the current language. Edit signals stay blocked from
// before the first text until the combo boxes have their indexes back, so a change of language
// does not look like edits to the scene.
void InspectorWidget::retranslate()
{
    blockEditSignals(true);
    saveComboIndexes(this);
    setWindowTitle(tr("Form"));
    ui->label_Name->setText(tr("Name:"));
    // The placeholder is set first and at once replaced by the object's name if there is one, so a
    // language change does not lose the name on display.
    ui->lineEdit_ObjName->setText(tr("<Empty>"));
    if (mCurSceneObj)
        ui->lineEdit_ObjName->setText(mCurSceneObj->name);
    restoreComboIndexes(this);
    blockEditSignals(false);
}

// Qt sends LanguageChange to widgets when a translator is installed or removed. The event goes on
// to the base class in every case.
void InspectorWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// The name follows Qt's pattern of on, object name and signal name, by which the generated setupUi
// connects slots, so the check box and this method have to be renamed together. The object is
// changed before the signals go out, so receivers already see the new state.
void InspectorWidget::on_checkBox_ObjectActive_toggled(bool checked)
{
    if (!mCurSceneObj)
        return;
    mCurSceneObj->setActive(checked);
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
    emit sigObjectActiveChanged(mCurSceneObj);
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
    // These link signal to signal with no slot between, so the arguments pass through unchanged
    // and the inspector keeps no state about them.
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
    connect(p, &P::sigLayoutStep, this, &I::sigLayoutStep);
    connect(p, &P::sigLayoutRefused, this, &I::sigLayoutRefused);
    // Every screen panel's own.
    connect(p, &P::sigScreenTransformChanged, this, &I::sigScreenTransformChanged);
    connect(p, &P::sigScreenSizeChanged, this, &I::sigScreenSizeChanged);
    // Opacity leaves as a plain redraw request, so outside listeners cannot tell it from other
    // redraws. The undo step travels apart, through sigSetUndoOpacity.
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

// Adds to the common screen relays what the flat panel has of its own, among them the undo steps
// for size, image offset and fitting to a wall.
void InspectorWidget::relay(FlatScreenWidget *p)
{
    using P = FlatScreenWidget;
    using I = InspectorWidget;
    relayScreenPanel(p);
    connect(p, &P::sigBrightnessActiveChanged, this, &I::sigBrightnessActiveChanged);
    // Brightness and depth analysis share one outgoing signal, so a listener learns that an
    // analysis was switched but not which of the two.
    connect(p, &P::sigDepthAnalysisActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, &P::sigSetUndoFlatSize, this, &I::sigSetUndoFlatSize);
    connect(p, &P::sigSetUndoImgOffset, this, &I::sigSetUndoImgOffset);
    connect(p, &P::sigSetUndoFitToWall, this, &I::sigSetUndoFitToWall);
    // The flat panel is the only one whose relay list carries this signal; it is separate from the
    // sigDeleteSceneObj that all screen panels share.
    connect(p, &P::sigDeleteSceneObjByInspector, this, &I::sigDeleteSceneObjByInspector);
}

// Written out instead of using relayShapePanel, because the curved panel's list has the
// fit-to-wall undo but no sigPrjListLensMoved.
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

// Shared by the panels whose lists differ only in the size undo signal, which is therefore passed
// as a pair of member pointers: the panel's signal and the inspector's counterpart. Both must take
// a SceneObject pointer, and the panel class must declare the other three signals named here, or
// the template does not compile.
template <class Panel>
void InspectorWidget::relayShapePanel(Panel *p, void (Panel::*sizeUndo)(SceneObject *),
                                      void (InspectorWidget::*relayedSizeUndo)(SceneObject *))
{
    using I = InspectorWidget;
    relayScreenPanel(p);
    connect(p, &Panel::sigAnalyzeActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, sizeUndo, this, relayedSizeUndo);
    connect(p, &Panel::sigSetUndoImgOffset, this, &I::sigSetUndoImgOffset);
    connect(p, &Panel::sigPrjListLensMoved, this, &I::sigPrjListLensMoved);
}

void InspectorWidget::relay(RoundcaveWidget *p)
{
    relayShapePanel(p, &RoundcaveWidget::sigSetUndoRoundcaveSize, &InspectorWidget::sigSetUndoRoundcaveSize);
}

void InspectorWidget::relay(CylinderScreenWidget *p)
{
    relayShapePanel(p, &CylinderScreenWidget::sigSetUndoCylinderSize, &InspectorWidget::sigSetUndoCylinderSize);
}

// Does not fit relayShapePanel: the analysis signal has another name here, and no image offset
// undo is relayed.
void InspectorWidget::relay(FulldomeWidget *p)
{
    using P = FulldomeWidget;
    using I = InspectorWidget;
    relayScreenPanel(p);
    connect(p, &P::sigBrightnessActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, &P::sigSetUndoFulldomeSize, this, &I::sigSetUndoFulldomeSize);
    connect(p, &P::sigPrjListLensMoved, this, &I::sigPrjListLensMoved);
}

// Like the shape panels but without the image offset undo, and with the fit-to-wall undo added.
void InspectorWidget::relay(HalfdomeWidget *p)
{
    using P = HalfdomeWidget;
    using I = InspectorWidget;
    relayScreenPanel(p);
    connect(p, &P::sigAnalyzeActiveChanged, this, &I::sigBrightnessActiveChanged);
    connect(p, &P::sigSetUndoHalfdomeSize, this, &I::sigSetUndoHalfdomeSize);
    connect(p, &P::sigSetUndoFitToWall, this, &I::sigSetUndoFitToWall);
    connect(p, &P::sigPrjListLensMoved, this, &I::sigPrjListLensMoved);
}

void InspectorWidget::relay(PartialdomeWidget *p)
{
    relayShapePanel(p, &PartialdomeWidget::sigSetUndoPartialdomeSize, &InspectorWidget::sigSetUndoPartialdomeSize);
}

// The shape relays plus the fit-to-wall undo, which the other users of relayShapePanel do not
// relay.
void InspectorWidget::relay(HorseshoeWidget *p)
{
    relayShapePanel(p, &HorseshoeWidget::sigSetUndoHorseshoeSize, &InspectorWidget::sigSetUndoHorseshoeSize);
    connect(p, &HorseshoeWidget::sigSetUndoFitToWall, this, &InspectorWidget::sigSetUndoFitToWall);
}

// This panel does not go through relayScreenPanel, so the screen signals it shares are listed
// again here. A signal newly added to the common screen list needs its own line here if custom
// models are to send it too. The panel also relays room size and reference position, as the space
// panel does.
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
    // Goes through relayRefPos rather than straight to sigRefPosChanged, because the global
    // position has to be stored before anyone is told.
    connect(p, &P::sigRefPosChanged, this, &I::relayRefPos);
}

// Relays the edits of room, reference point and measures. The room size signal gets a second
// receiver, slotRoomSizeChanged, later in connectPanels.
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

// Position and lens edits leave through the same inspector signals that the screen panels' layout
// assist uses, so listeners handle both sources alike.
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

// Visibility and move undo use the same outgoing signals as the camera panel, so receivers must
// tell the objects apart by the arguments and not by the signal.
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

// One panel's relays by its class; a screen panel without its own list
// relays what every screen panel has.
void InspectorWidget::relayPanel(QWidget *panel)
{
    // The tests run from the concrete screen classes to ScreenPanelBase. The base cast succeeds
    // for every screen panel, so moving it up would cut those panels down to the common relays and
    // silently drop their size undo and other signals. A null panel or an unknown class matches
    // nothing and is left unconnected.
    if (auto *p = qobject_cast<FlatScreenWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<CurvedScreenWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<RoundcaveWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<CylinderScreenWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<FulldomeWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<HalfdomeWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<PartialdomeWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<HorseshoeWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<ScreenPanelBase *>(panel))
        relayScreenPanel(p);
    else if (auto *p = qobject_cast<Custom3DWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<SpaceWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<ProjectorWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<LightingSourceWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<CameraWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<BlockWidget *>(panel))
        relay(p);
    else if (auto *p = qobject_cast<LabelWidget *>(panel))
        relay(p);
}

// Takes the reference position from the space or the custom-model panel. The signal then reaches
// the panels through their RefPos connections, including the panel that sent the change.
void InspectorWidget::relayRefPos(QVector3D refPos)
{
    // Receivers read the global reference position, so it is written first.
    refPosition = refPos;
    emit sigRefPosChanged(refPos);
}

// A template because the typed connect needs the slot's class at compile time, and the two panel
// bases each declare these slots on their own.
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

// Finds which of the two panel bases applies. A null panel, as panelNamed returns for an unknown
// name, passes both casts as null and connects nothing.
void InspectorWidget::connectEnvironment(QWidget *panel, Environment what)
{
    if (auto *screen = qobject_cast<ScreenPanelBase *>(panel))
        connectEnvironmentTo(screen, what);
    else if (auto *other = qobject_cast<ObjectPanelBase *>(panel))
        connectEnvironmentTo(other, what);
}

// Makes all the connections in a fixed order, which is also the order of the calls when a signal
// fires. Every panel has its unit connection before the first decimal mode connection is made. It
// must run only once, since a repeated connect would deliver each signal twice.
void InspectorWidget::connectPanels()
{
    // Unit and decimal mode, in the order the panels expect them.
    for (const char *name : unitOrder)
        connectEnvironment(panelNamed(name), Unit);
    for (const char *name : unitOrder)
        connectEnvironment(panelNamed(name), Comma);
    // Each panel's outgoing relays are made just before its incoming reference position. A name
    // without a panel is passed over.
    for (const char *name : relayOrder) {
        QWidget *panel = panelNamed(name);
        if (!panel)
            continue;
        relayPanel(panel);
        // The space panel is held back here and connected at the end, so it hears of a new
        // reference position after all the other panels.
        if (panel != mSpace)
            connectEnvironment(panel, RefPos);
    }
    // After the relays, so the main page sees a room-size change first.
    connect(mSpace, &SpaceWidget::sigRoomSizeChanged, this, &InspectorWidget::slotRoomSizeChanged);
    // A room size can be edited in either panel, and both edits take the same path: first the
    // relayed signal to the outside, then slotRoomSizeChanged to the screen panels and the
    // custom-model panel.
    connect(mCustom3D, &Custom3DWidget::sigRoomSizeChanged, this, &InspectorWidget::slotRoomSizeChanged);
    connectEnvironment(mSpace, RefPos);
}

// ---- edits in the 3D view, handed to the panels ----

void InspectorWidget::slotCameraModelChangedByView()
{
    mCamera->refreshFromModel();
}

// The model passed in is not looked at, so the camera panel refreshes whichever camera was moved.
// The label, lighting, space and measure slots below work the same way.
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

// Measures are shown in the space panel, so moving one refreshes that whole panel just as a change
// of room size does.
void InspectorWidget::slotMeasurePositionChangedByView(MeasureModel *)
{
    mSpace->refreshFromModel();
}

void InspectorWidget::slotSelectMeasurebyView(int measureInd)
{
    mSpace->slotMeasureChanged(measureInd);
}

// Refreshes only if the changed block is the one the panel holds. The null test comes first
// because a panel without an object would otherwise match a null argument.
void InspectorWidget::slotBlockSizeChangedByView(SceneObject *sceneObj)
{
    if (sceneObj && mBlock->sceneObject() == sceneObj)
        mBlock->refreshFromModel();
}

// Takes the same guarded refresh as a size change, since the panel rereads its model as a whole.
void InspectorWidget::slotBlockPositionChangedByView(SceneObject *sceneObj)
{
    slotBlockSizeChangedByView(sceneObj);
}

// Unlike the block slots, the projector slots do not compare the model with the one on display;
// they hand it over, and the choice is left to the panel.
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

// The projector panel is updated first, then all the screen panels, not just the visible one,
// because a projector may belong to the layout of a screen that is not selected.
void InspectorWidget::slotPrjDistanceChanged(ProjectorModel *prjModel)
{
    mProjector->updateThrowDistance(prjModel);
    // The layout readouts tell of the images its projectors cast.
    for (ScreenPanelBase *panel : qAsConst(mScreenPanels)) {
        if (panel)
            panel->slotLayoutThrowMeasured(prjModel);
    }
}

void InspectorWidget::slotProjectionValuesChanged(ProjectorModel *prjModel)
{
    mProjector->updateProjectionValues(prjModel);
}

// The panel is chosen by the shape of the changed model, not by the current selection. For a flat
// screen, screenPanelOf returns the panel at ShapeFlat; for a custom model it returns null and the
// second test sends the call to mCustom3D. The brightness and depth slots choose in the same way.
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

// The layout slots from here on have no branch for custom models: screenPanelOf returns null for
// them and the call ends without effect.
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

// The result goes straight to the panel's layout section, so a screen panel has to have one by the
// time this slot can be called.
void InspectorWidget::slotLayoutRestored(ScreenShapeModel *screenModel, bool refused)
{
    if (ScreenPanelBase *panel = screenPanelOf(screenModel))
        panel->layoutSection()->layoutRestored(screenModel, refused);
}

// Only the curved panel takes part, so the shape is tested directly and models of other shapes are
// ignored.
void InspectorWidget::slotPrjCollisionDetected(ScreenShapeModel *screenModel)
{
    if (screenModel && screenModel->mShapeType == ShapeCurved && mCurved)
        mCurved->slotPrjCollisionDetected();
}

// The wall itself is not used; the panel is only told to update. A non-null panel also proves that
// screenModel is not null, which the loop depends on.
void InspectorWidget::slotScreenStickToWall(ScreenShapeModel *screenModel, StickToWall)
{
    ScreenPanelBase *panel = screenPanelOf(screenModel);
    if (!panel)
        return;
    for (const PageRow &row : pageRows) {
        // The table decides which shapes react. A ShapeFlat model matches its row with followsWall
        // true and is updated; a ShapeCylinder model matches a row with false, so nothing happens.
        if (row.shape == screenModel->mShapeType && row.followsWall)
            panel->updateStickToWall();
    }
}

void InspectorWidget::slotRoomSizeChanged(SceneObject *sceneObj)
{
    // The screen panels in shape order, then the custom-model panel.
    for (ScreenPanelBase *panel : qAsConst(mScreenPanels)) {
        // Shape codes without a panel leave null entries, ShapeCustom3D among them, which is why
        // the custom-model panel is called separately after the loop.
        if (panel)
            panel->slotRoomSizeChanged(sceneObj);
    }
    mCustom3D->slotRoomSizeChanged(sceneObj);
}
