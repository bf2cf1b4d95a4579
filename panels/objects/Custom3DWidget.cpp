/*
 * Edits a custom 3D screen: its transform, opacity, mesh file, length unit and zoom, and the room
 * built around it. Transform and opacity go through pairs registered with the base panel, while
 * file, unit, zoom and room have slots that write the model, signal the change and refresh the
 * widgets. Loading is left to whoever handles the reload and replace signals, and the code reads
 * the model straight after emitting them, so those handlers must run synchronously. Analysis is
 * delegated to a ScreenAnalyzeSection, which has to be given the same screen as the panel.
 */
#include "Custom3DWidget.h"
#include "ui_Custom3DWidget.h"

#include "RoomLimits.h"

#include "GlobalSettings.h"
#include "MessageHelpers.h"
#include "ModelRegistry.h"
#include "SceneObject.h"
#include "SpaceModel.h"
#include "StyleSheets.h"
#include "UndoMememto.h"
#include "Units.h"
#include "dialogs/RearrangeSpaceDialog.h"
#include "mainpage/DialogSeams.h"
#include "panels/screens/ScreenAnalyzeSection.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QListView>

#include <algorithm>
#include <cmath>

namespace {

// Zoom is a scale: zero or a negative one would fold the model away.
constexpr float kLeastZoom = 0.01f;

// The dialog leaves its result in the global space margins, which are copied out whether or not it
// was accepted, so the caller must look at the return value first.
bool realRearrangeAsker(bool resetMargins, RoomMargins *margins)
{
    const bool accepted = RearrangeSpaceDialog::doRearrangeSpace(resetMargins);
    // The values are matched by position, so their order must stay that of the RoomMargins fields:
    // left, right, front, back, top, bottom.
    if (margins)
        *margins = {spaceMarginLeft, spaceMarginRight, spaceMarginFront,
                    spaceMarginBack, spaceMarginTop,   spaceMarginBottom};
    return accepted;
}

// One asker shared by all panels, created empty on first use. Empty means that the real dialog is
// asked.
RearrangeAsker &rearrangeAsker()
{
    static RearrangeAsker asker;
    return asker;
}

} // namespace

void Custom3DWidget::setRearrangeAsker(RearrangeAsker asker)
{
    rearrangeAsker() = std::move(asker);
}

Custom3DWidget::Custom3DWidget(QWidget *parent)
    : RoomObjectPanel("Custom3DWidget", parent)
    , ui(new Ui::Custom3DWidget)
    , mNumberPattern(QString::fromLatin1(PanelKit::kNumberPattern))
{
    useForm(ui.get());
    initStyle();
    // Push buttons are editing widgets here; the ranges unblock at once.
    setBlocksPushButtons(true);
    setUnblocksAfterRanges(true);

    // Every pair makes one undo entry per drag, on release.
    addMovePairs(Custom3DPosX, {ui->slider_PosX, ui->slider_PosY, ui->slider_PosZ, ui->slider_RotX, ui->slider_RotY, ui->slider_RotZ},
                 {ui->spinBox_PosX, ui->spinBox_PosY, ui->spinBox_PosZ, ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ},
                 [this](int) { emit sigScreenTransformChanged(mSceneObject); });
    addPair(Custom3DOpacity, ui->slider_Opacity, ui->spinBox_Opacity, Plain, UndoOpacity,
            [this]() -> float * { return custom() ? &custom()->mOpacity : nullptr; });
    addFollowUp(Custom3DOpacity, [this](int) { emit sigScreenOpacityChanged(); });
    addUndoKind(UndoMoveSceneObj, nullptr, [this] { emit sigSetUndoMoveSceneObj(mSceneObject); });
    // The first callback copies the current opacity to its undo field, so it has to run before an
    // edit changes mOpacity, and only while a screen is shown.
    addUndoKind(UndoOpacity, [this] { custom()->mOpacityUndo = custom()->mOpacity; },
                [this] { emit sigSetUndoOpacity(mSceneObject); });

    addSections({"Position"});
    // The shape section also holds the bounds' title, which opens its own.
    addSection(ui->toolButton_Shape, ui->toolButton_TextShape, {ui->frame_ShapeEdit, ui->frame_ShapeBound});
    addSection(ui->toolButton_ShapeBound, nullptr, {ui->frame_ShapeBoundEdit});
    addSections({"Property", "Analyze"});

    ScreenAnalyzeSection::Options options;
    options.pickRequestsUpdate = false;
    options.comboFollowsGraphOnRefresh = false;
    options.context = "Custom3DWidget";
    // Must exist before setSceneObject(), unitChanged(), showDefaults() or showOwnWidgets() runs,
    // as they use mAnalyze without a null test.
    mAnalyze = new ScreenAnalyzeSection(ui->frame_Body, this, &mSettings, options, this);
    // Lets the section block this panel's edit signals while it fills its own widgets.
    mAnalyze->blockEdits = [this](bool block) { blockEditSignals(block); };
    connect(mAnalyze, &ScreenAnalyzeSection::requestUpdateScene, this, &Custom3DWidget::sigRequestUpdateScene);
    connect(mAnalyze, &ScreenAnalyzeSection::analyzeGraphTypeChanged, this,
            &Custom3DWidget::sigAnalyzeGraphTypeChanged);
    connect(mAnalyze, &ScreenAnalyzeSection::pickActiveChanged, this, &Custom3DWidget::sigAnalyzeActiveChanged);
    connect(mAnalyze, &ScreenAnalyzeSection::screenGainChanged, this, &Custom3DWidget::sigScreenGainChanged);
    mAnalyze->setLengthUnit(lengthUnit);
    initPanel(ui->frame_Body);
}

Custom3DWidget::~Custom3DWidget() = default;

Custom3DModel *Custom3DWidget::custom() const
{
    return modelAs<Custom3DModel>();
}

// The section gets its screen before the base class takes the object, so a refresh through
// showOwnWidgets() already finds the new one. A null object, or one whose model is of another
// type, gives the section a null model.
void Custom3DWidget::setSceneObject(SceneObject *obj)
{
    mAnalyze->setScreen(obj, obj ? dynamic_cast<Custom3DModel *>(obj->model) : nullptr);
    RoomObjectPanel::setSceneObject(obj);
}

SceneObject *Custom3DWidget::removeSceneObject(SceneObject *obj)
{
    RoomObjectPanel::removeSceneObject(obj);
    // The base class decides whether the removed object was the one shown; the section is emptied
    // only if the panel is now empty.
    if (!mSceneObject)
        mAnalyze->setScreen(nullptr, nullptr);
    return obj;
}

void Custom3DWidget::unitChanged()
{
    mAnalyze->setLengthUnit(mUnit);
}

void Custom3DWidget::initStyle()
{
    styleForm(ui->scrollAreaWidgetContents,
              {ui->frame_PropertyTitle, ui->frame_PositionTitle, ui->frame_ShapeTitle, ui->frame_AnalyzeTitle},
              ui->frame_Body,
              styleSlider + styleSpinBox + styleToolTip + stylePanelPushButton + styleRadioButton + styleCheckBox
                  + styleBoxedLineEdit + styleScrollBar + styleItemToolButtons,
              stylePanelPushButton);
    // A widget's own style sheet wins over its ancestors' in Qt, so the tool buttons in this frame
    // keep their 24 pixel size whatever the form sets.
    ui->frame_ShapeEdit->setStyleSheet(
        QStringLiteral("QToolButton{background: rgb(20, 20, 20);border: 0px;min-width: 24;min-height: 24px;"
                       "max-width: 24px;max-height: 24px;}"
                       "QToolButton:hover{background: rgb(70, 70, 70);border-radius: 6px;}")
        + stylePanelPushButton);
    ui->tableWidget_Brightness->setStyleSheet(styleTableView);
    ui->tableWidget_DepthAnalyze->setStyleSheet(styleTableView);
    ui->checkBox_PositionLock->setStyleSheet(styleCheckBox);
    ui->pushButton_RearangeSpace->setStyleSheet(styleOutlinePushButton);
    for (QComboBox *combo : {ui->comboBox_AnalyzeGraph, ui->comboBox_Model, ui->comboBox_ModelUnit}) {
        combo->setView(new QListView(combo));
        combo->setStyleSheet(styleComboBox);
    }
}

// Limits are collected in metres, from the model if there is one and otherwise from the room
// settings, and converted to the display unit only when handed to setMoveRanges().
void Custom3DWidget::applyRanges()
{
    QPair<float, float> x, y, z;
    if (Custom3DModel *model = custom()) {
        model->getMoveRange(&x, &y, &z);
    } else {
        x = qMakePair(-globalSettings.roomWidth, globalSettings.roomWidth);
        y = qMakePair(0.0f, globalSettings.roomHeight);
        z = qMakePair(-globalSettings.roomDepth / 2.0f, globalSettings.roomDepth / 2.0f);
    }
    setMoveRanges(QVector3D(metreToUnit(x.first, mUnit), metreToUnit(y.first, mUnit), metreToUnit(z.first, mUnit)),
                  QVector3D(metreToUnit(x.second, mUnit), metreToUnit(y.second, mUnit), metreToUnit(z.second, mUnit)));
    ui->spinBox_Opacity->setDecimals(0);
    ui->spinBox_Opacity->setSingleStep(1.0);
    ui->spinBox_Opacity->setRange(0.0, 100.0);
}

void Custom3DWidget::showDefaults()
{
    showMoveDefaults(QVector3D(), false);
    ui->checkBox_LocateInRoomCenter->setChecked(false);
    // Index 2 is also the length unit that choosing the default model sets, so the two must change
    // together.
    ui->comboBox_ModelUnit->setCurrentIndex(2);
    ui->checkBox_PositionLock->setChecked(true);
    fillModelCombo();
    ui->label_ObjType->setText(tr("3D Model"));
    setSpinSliderValue(100.0f, ui->slider_Opacity, ui->spinBox_Opacity);
    mAnalyze->reset();
}

void Custom3DWidget::showOwnWidgets()
{
    const Custom3DModel *model = custom();
    ui->checkBox_PositionLock->setChecked(model->positionLocked);
    ui->checkBox_LocateInRoomCenter->setChecked(model->mInRoomCenter);
    // Reads the lock and room-centre flags from the model, not from the check boxes.
    updateTransformEnabled();
    ui->comboBox_ModelUnit->setCurrentIndex(model->mLengthUnit);
    showBounds();
    // One number stands for three axes: the x scale is shown, and setZoom() writes the same value
    // to each axis.
    setLineEditNumber(ui->lineEdit_ZoomValue, model->mModelScale[0], 3);
    fillModelCombo();
    mAnalyze->refresh();
}

void Custom3DWidget::retranslateForm()
{
    RoomObjectPanel::retranslateForm();
    // The form's texts replaced what the panel wrote: write it again, the
    // model list from the model shown.
    ui->label_ObjType->setText(tr("3D Model"));
    mAnalyze->refresh();
    fillModelCombo();
}

void Custom3DWidget::slotRoomSizeChanged(SceneObject *)
{
    if (!custom())
        return;
    // Ranges come first, because the values shown next have to fit the limits of the new room.
    setRanges();
    refreshFromModel();
}

// The lock disables turning and moving, while standing in the room centre disables moving only. An
// unlocked, centred model can therefore still be turned.
void Custom3DWidget::updateTransformEnabled()
{
    const Custom3DModel *model = custom();
    if (!model)
        return;
    const bool locked = model->positionLocked;
    // The casts give the braced list a single element type, since sliders and spin boxes are
    // different classes.
    for (QWidget *w : {static_cast<QWidget *>(ui->slider_RotX), static_cast<QWidget *>(ui->spinBox_RotX),
                       static_cast<QWidget *>(ui->slider_RotY), static_cast<QWidget *>(ui->spinBox_RotY),
                       static_cast<QWidget *>(ui->slider_RotZ), static_cast<QWidget *>(ui->spinBox_RotZ)})
        w->setEnabled(!locked);
    const bool movable = !locked && !model->mInRoomCenter;
    for (QWidget *w : {static_cast<QWidget *>(ui->slider_PosX), static_cast<QWidget *>(ui->spinBox_PosX),
                       static_cast<QWidget *>(ui->slider_PosY), static_cast<QWidget *>(ui->spinBox_PosY),
                       static_cast<QWidget *>(ui->slider_PosZ), static_cast<QWidget *>(ui->spinBox_PosZ)})
        w->setEnabled(movable);
}

void Custom3DWidget::on_checkBox_PositionLock_toggled(bool checked)
{
    if (!custom())
        return;
    custom()->positionLocked = checked;
    updateTransformEnabled();
}

void Custom3DWidget::on_checkBox_LocateInRoomCenter_toggled(bool checked)
{
    Custom3DModel *model = custom();
    if (!model)
        return;
    model->mInRoomCenter = checked;
    updateTransformEnabled();
    // Unticking only frees the position widgets; the model stays where it is.
    if (!checked)
        return;
    // The undo state has to be taken before the position is overwritten, and the undo signal
    // follows once the move is done.
    recordUndoState(UndoMoveSceneObj);
    model->position = QVector3D(0.0f, 0.0f, 0.0f);
    emit sigScreenTransformChanged(mSceneObject);
    emit sigSetUndoMoveSceneObj(mSceneObject);
    setRanges();
    refreshFromModel();
}

// The field and its text always end up in step: the text is rewritten from the value even when
// nothing changed. With 1.5 in the field and "abc" typed, the edit shows 1.500 again and the
// result is false.
bool Custom3DWidget::editNumber(QLineEdit *edit, float *field, int decimals)
{
    const float old = *field;
    float v = old;
    if (!PanelKit::readFreeNumber(mNumberPattern, edit->text(), &v))
        v = old;
    const bool changed = v != old;
    *field = v;
    setLineEditNumber(edit, v, decimals);
    return changed;
}

void Custom3DWidget::updateScreenBrightness()
{
    mAnalyze->updateScreenBrightness();
}

void Custom3DWidget::updateScreenDepth()
{
    mAnalyze->updateScreenDepth();
}

// --- model file, unit, zoom and room

void Custom3DWidget::fillModelCombo()
{
    // The order of items is a contract with on_comboBox_Model_currentIndexChanged(): the default
    // first, the import item last, and a loaded file between them. The file stays listed while the
    // default shape is shown, so it can be chosen again without a new import.
    QComboBox *combo = ui->comboBox_Model;
    // Clearing and filling would otherwise fire currentIndexChanged, whose slot reloads the model
    // or opens the file dialog. The earlier blocking state is put back at the end, so a caller
    // that had already blocked the combo box keeps it blocked.
    const bool was = combo->blockSignals(true);
    combo->clear();
    combo->addItem(tr("Default"));
    combo->setCurrentIndex(0);
    const Custom3DModel *model = custom();
    if (model && model->mImportLoaded && !model->mModelFile.isEmpty()) {
        combo->addItem(QFileInfo(model->mModelFile).fileName());
        if (model->mShape3DType == Custom3DImported)
            combo->setCurrentIndex(1);
    }
    combo->addItem(tr("<Import from file>"));
    combo->blockSignals(was);
}

void Custom3DWidget::showBounds()
{
    Custom3DModel *model = custom();
    const BoundingBox *bounds = model ? model->getModelBounds() : nullptr;
    // With no bounds the fields keep their earlier text. The numbers shown are the mesh's own,
    // before the length unit and zoom are applied.
    if (!bounds)
        return;
    auto text = [](float v) { return QString::number(double(v), 'f', 3); };
    ui->lineEdit_BoundMinX->setText(text(bounds->minX));
    ui->lineEdit_BoundMaxX->setText(text(bounds->maxX));
    ui->lineEdit_BoundMinY->setText(text(bounds->minY));
    ui->lineEdit_BoundMaxY->setText(text(bounds->maxY));
    ui->lineEdit_BoundMinZ->setText(text(bounds->minZ));
    ui->lineEdit_BoundMaxZ->setText(text(bounds->maxZ));
}

void Custom3DWidget::on_comboBox_Model_currentIndexChanged(int index)
{
    Custom3DModel *model = custom();
    if (!model || index < 0)
        return;
    // Another choice of model makes the next rearrangement start from zero margins.
    mResetMargins = true;
    if (index == 0) {
        model->mShape3DType = Custom3DDefault;
        model->mLengthUnit = 2;
        emit sigReloadCustom3D(mSceneObject);
        refreshFromModel();
    } else if (index == ui->comboBox_Model->count() - 1) {
        importModel();
    } else {
        model->mShape3DType = Custom3DImported;
        emit sigReloadCustom3D(mSceneObject);
        // The guess needs the bounds of the mesh just reloaded, so it must come after the reload
        // signal. It replaces the unit set before.
        model->mLengthUnit = guessLengthUnit(model->mBounds);
        emit sigScreenTransformChanged(mSceneObject);
        refreshFromModel();
    }
}

// Called only with a model present. The replace signal does the loading, and its success is judged
// afterwards from the state of the model.
void Custom3DWidget::importModel()
{
    Custom3DModel *model = custom();
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.caption = tr("Select 3D Model file");
    request.directory = mSettings.value(QStringLiteral("defaultProjectDir")).toString();
    request.start = FileDialogStart::Pictures;
    request.nameFilter = tr("3D Model files (*.%1);;All Files (*.*)").arg(QStringLiteral("obj"));
    const QString path = askFileName(this, request);
    if (path.isEmpty()) {
        // Nothing chosen: the list shows the model again, so the import
        // item can be chosen anew.
        fillModelCombo();
        return;
    }
    mSettings.setValue(QStringLiteral("defaultProjectDir"), QFileInfo(path).absoluteFilePath());

    // Kept before the signal, because the handler may overwrite both and a failed load has to put
    // them back.
    const int previousType = model->mShape3DType;
    const QString previousFile = model->mModelFile;
    emit sigReplaceCustom3D(mSceneObject, path, Custom3DImported);
    // Looked up again since handling the signal may have given the object another model, or none.
    model = custom();
    if (!model)
        return;
    // The file name is compared too, because an earlier import that is still loaded would pass the
    // first two tests although the new file failed.
    const bool loaded = model->mShape3DType == Custom3DImported && model->mImportLoaded
        && model->mModelFile == path;
    if (!loaded) {
        // The loader has told the user why; the screen keeps what it showed.
        model->mShape3DType = previousType;
        model->mModelFile = previousFile;
        // Type and file are already restored here, so the handler reloads the earlier import. That
        // is needed only if its mesh was lost; a default shape or a mesh still loaded needs no
        // reload.
        if (previousType == Custom3DImported && !model->mImportLoaded)
            emit sigReloadCustom3D(mSceneObject);
        fillModelCombo();
        refreshFromModel();
        return;
    }
    model->mLengthUnit = guessLengthUnit(model->mBounds);
    emit sigScreenTransformChanged(mSceneObject);
    fillModelCombo();
    refreshFromModel();
}

void Custom3DWidget::on_comboBox_ModelUnit_currentIndexChanged(int index)
{
    if (!custom() || index < 0)
        return;
    // The combo index is itself the unit code that unitToMetre() later receives, so the items must
    // keep the order of those codes.
    custom()->mLengthUnit = index;
    emit sigScreenTransformChanged(mSceneObject);
}

void Custom3DWidget::setZoom(float zoom)
{
    Custom3DModel *model = custom();
    if (!model)
        return;
    zoom = qMax(zoom, kLeastZoom);
    // All three axes are compared, so a model scaled unevenly is still evened out when only its x
    // scale matches.
    if (zoom == model->mModelScale[0] && zoom == model->mModelScale[1] && zoom == model->mModelScale[2])
        return; // nothing changes: no entry in the history
    // The old scale is saved before the fill, as the undo signal below depends on it.
    std::copy(model->mModelScale, model->mModelScale + 3, model->mScaleUndo);
    std::fill(model->mModelScale, model->mModelScale + 3, zoom);
    emit sigScreenSizeChanged(mSceneObject);
    emit sigSetUndoCustom3DSize(mSceneObject);
    refreshFromModel();
}

void Custom3DWidget::on_toolButton_ZoomOut_clicked()
{
    if (!custom())
        return;
    const float z = custom()->mModelScale[0];
    // Steps shrink near zero: 1 goes to 0.75, 0.5 and 0.25, then to 0.2, 0.15 and so on. From 0.05
    // the next step would reach about 0, and setZoom() raises that to 0.01.
    setZoom(z > 0.25f ? z - 0.25f : z - 0.05f);
}

void Custom3DWidget::on_toolButton_ZoomIn_clicked()
{
    if (custom())
        setZoom(custom()->mModelScale[0] + 0.25f);
}

void Custom3DWidget::on_toolButton_ZoomReset_clicked()
{
    setZoom(1.0f);
}

void Custom3DWidget::on_lineEdit_ZoomValue_editingFinished()
{
    Custom3DModel *model = custom();
    if (!model)
        return;
    // The edit works on a copy, so the lower limit is applied before anything reaches the model. A
    // typed 0 becomes 0.01 and the field shows 0.010.
    float zoom = model->mModelScale[0];
    editNumber(ui->lineEdit_ZoomValue, &zoom, 3);
    zoom = qMax(zoom, kLeastZoom);
    setLineEditNumber(ui->lineEdit_ZoomValue, zoom, 3);
    // Qt also sends editingFinished when the field merely loses focus, and this keeps such a visit
    // from signalling a change.
    if (zoom == model->mModelScale[0])
        return;
    std::fill(model->mModelScale, model->mModelScale + 3, zoom);
    emit sigScreenTransformChanged(mSceneObject);
}

// Measures the model as turned and scaled, sizes the room to it plus the margins, then moves the
// model so that the margins come out on the right sides. A refused dialog leaves the room, the
// position and mResetMargins alone.
void Custom3DWidget::on_pushButton_RearangeSpace_clicked()
{
    Custom3DModel *model = custom();
    if (!model)
        return;
    const BoundingBox *bounds = model->getModelBounds();
    if (!bounds) {
        showProductMessage(tr("The screen shows no model: there is nothing to fit the room around."));
        return;
    }
    RoomMargins m;
    const RearrangeAsker &ask = rearrangeAsker();
    const bool accepted = ask ? ask(mResetMargins, &m) : realRearrangeAsker(mResetMargins, &m);
    if (!accepted)
        return;

    // The mesh as it stands in the room: unit, zoom and rotation, without
    // the translation.
    const float unit = unitToMetre(1.0f, model->mLengthUnit);
    QMatrix4x4 shape;
    shape.rotate(QQuaternion::fromEulerAngles(model->rotation.x(), model->rotation.y(), model->rotation.z()));
    // QMatrix4x4 multiplies on the right, so although rotate() is called first, points are scaled
    // first and turned afterwards. Swapping the calls would skew an unevenly scaled model.
    shape.scale(model->mModelScale[0] * unit, model->mModelScale[1] * unit, model->mModelScale[2] * unit);
    // The extremes start inside out so that the first corner replaces both.
    QVector3D lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: 1 for x, 2 for y, 4 for z, so i = 5 takes maxX, minY
        // and maxZ. All eight are needed because a turn can make any of them the outermost.
        const QVector3D corner(i & 1 ? bounds->maxX : bounds->minX, i & 2 ? bounds->maxY : bounds->minY,
                               i & 4 ? bounds->maxZ : bounds->minZ);
        const QVector3D p = shape.map(corner);
        for (int a = 0; a < 3; ++a) {
            lo[a] = qMin(lo[a], p[a]);
            hi[a] = qMax(hi[a], p[a]);
        }
    }
    // With the model from -1 to 2 on x and margins of 0.5 left and 1 right, the width is 3 -
    // (-1.5) = 4.5.
    const float width = (hi.x() + m.right) - (lo.x() - m.left);
    const float height = (hi.y() + m.top) - (lo.y() - m.bottom);
    const float depth = (hi.z() + m.back) - (lo.z() - m.front);
    resizeRoom(width, height, depth);

    // The room is centred on x and z with its floor at 0 and its front wall
    // at -depth / 2: the model keeps its margins to each side.
    const float roomW = globalSettings.roomWidth;
    const float roomD = globalSettings.roomDepth;
    // In the example above with a room 4.5 wide, x = -2.25 + 0.5 + 1 = -0.75. The model then spans
    // -1.75 to 1.25, which leaves 0.5 to the left wall and 1 to the right.
    model->position = QVector3D(-roomW / 2.0f + m.left - lo.x(), m.bottom - lo.y(), -roomD / 2.0f + m.front - lo.z());
    emit sigScreenTransformChanged(mSceneObject);
    refreshFromModel();
    // The next rearrangement of the same model starts from the margins just used.
    mResetMargins = false;
}

void Custom3DWidget::resizeRoom(float width, float height, float depth)
{
    SpaceModel *room = currentSpace;
    // Without a current space the room keeps its size, and the caller goes on to place the model
    // by the existing settings.
    if (!room)
        return;
    // The new size is set on the space before it is published and announced, so whoever is told
    // finds it in place.
    RoomLimits::resize(room, QVector3D(width, height, depth));
    RoomLimits::publish(room);
    RoomLimits::announce(this, room->owner, room->refPos, true);
}
