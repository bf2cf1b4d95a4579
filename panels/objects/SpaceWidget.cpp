/*
 * Edits the room: its size, ambient light, drawing options, colours, coordinate origin and
 * distance measurements. Room values live in the SpaceModel, while the ambient light and the
 * published room size live in globalSettings. Size edits from spin box, slider or text field meet
 * in applyRoomSize, which publishes the size and sends the announcements; mUndoRequested keeps
 * requestUndo from asking for a second undo entry. The measurement widgets work on the one that
 * mCurrentMeasure indexes, so changing the list means setting that index again before
 * refreshFromModel.
 */
#include "SpaceWidget.h"
#include "ui_SpaceWidget.h"

#include "RoomLimits.h"

#include "widgets/StyleSheets.h"
#include "core/GlobalSettings.h"
#include "core/MeasureObjectModel.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "project/UndoMememto.h"

#include <QListView>
#include <QListWidget>

#include <cmath>

namespace {
const QColor kDefaultBackground(44, 44, 44);
const QColor kDefaultFloor(20, 20, 20);
// Characters of the distance readout.
const int kDistanceWidth = 6;

// In metres, as last published, which is not necessarily the size of the room being edited.
QVector3D globalRoomSize()
{
    return QVector3D(globalSettings.roomWidth, globalSettings.roomHeight, globalSettings.roomDepth);
}
} // namespace

// The form comes first, since styling, pairs and connections all use its widgets. Pairs are given
// functions that look up their field when called, so they keep working when another room or
// measurement is shown.
SpaceWidget::SpaceWidget(QWidget *parent)
    : RoomObjectPanel("SpaceWidget", parent)
    , ui(new Ui::SpaceWidget)
{
    useForm(ui.get());
    initStyle();
    mNumberPattern = QRegExp(QString::fromLatin1(PanelKit::kNumberPattern));
    // Sizes are announced on every edit; the panel then runs with live widgets.
    setUnblocksAfterRanges(true);

    // This pair edits the custom level in the global settings, not the level in force;
    // paramChanged copies it over.
    addPair(ParamAmbient, ui->slider_RoomAmbient, ui->spinBox_RoomAmbient, Plain, NoUndo,
            [] { return &globalSettings.customAmbientLux; });
    const Conversion axes[3] = {PositionX, PositionY, PositionZ};
    QAbstractSlider *sliders[6] = {ui->slider_Ref1_PosX, ui->slider_Ref1_PosY, ui->slider_Ref1_PosZ,
                                   ui->slider_Ref2_PosX, ui->slider_Ref2_PosY, ui->slider_Ref2_PosZ};
    QDoubleSpinBox *spins[6] = {ui->spinBox_Ref1_PosX, ui->spinBox_Ref1_PosY, ui->spinBox_Ref1_PosZ,
                                ui->spinBox_Ref2_PosX, ui->spinBox_Ref2_PosY, ui->spinBox_Ref2_PosZ};
    // The six end-point codes must be consecutive: index 4 gives end 1 and axis 1, the y of the
    // second point.
    for (int i = 0; i < 6; ++i) {
        const int end = i / 3;
        const int axis = i % 3;
        addPair(ParamRef1X + i, sliders[i], spins[i], axes[axis], NoUndo,
                [this, end, axis] { return endField(end, axis); });
    }
    addPair(ParamWidth, ui->slider_Width, ui->spinBox_Width, Length, UndoRoomSize,
            [this] { return model() ? &model()->width : nullptr; });
    addPair(ParamHeight, ui->slider_Height, ui->spinBox_Height, Length, UndoRoomSize,
            [this] { return model() ? &model()->height : nullptr; });
    addPair(ParamDepth, ui->slider_Depth, ui->spinBox_Depth, Length, UndoRoomSize,
            [this] { return model() ? &model()->depth : nullptr; });
    // Keeps the size from before the edit. The request is null because this class's requestUndo
    // handles room sizes itself.
    addUndoKind(
        UndoRoomSize, [this] { model()->previousSize = QVector3D(model()->width, model()->height, model()->depth); },
        nullptr);
    connectEdits();

    addSections({"Dimension", "Property", "Ambient", "Measure"});
    connect(sections(), &PanelKit::Sections::sectionToggled, this,
            [this](QAbstractButton *arrow, bool expanded) {
                // Opening the measurement section fills it from the model again.
                if (expanded && arrow == ui->toolButton_Measure)
                    refreshFromModel();
            });

    for (QWidget *w : {static_cast<QWidget *>(ui->label_WidthLE), static_cast<QWidget *>(ui->label_HeightLE),
                       static_cast<QWidget *>(ui->label_DepthLE), static_cast<QWidget *>(ui->frame_WidthLE),
                       static_cast<QWidget *>(ui->frame_HeightLE), static_cast<QWidget *>(ui->frame_DepthLE)})
        w->hide();
    // Hidden until showCurrentMeasure finds a measurement to show.
    ui->frame_MeasureRef->hide();
    initPanel(ui->frame_Body);
}

// Placed where the Ui type is complete, as unique_ptr requires for deleting it.
SpaceWidget::~SpaceWidget() = default;

SpaceModel *SpaceWidget::model() const
{
    return modelAs<SpaceModel>();
}

void SpaceWidget::initStyle()
{
    styleForm(ui->scrollAreaWidgetContents,
              {ui->frame_DimensionTitle, ui->frame_PropertyTitle, ui->frame_AmbientTitle, ui->frame_MeasureTitle},
              ui->frame_Body,
              styleSlider + styleSpinBox + styleToolTip + styleRadioButton + styleCheckBox + styleBoxedLineEdit
                  + stylePanelPushButton + styleScrollBar + styleItemToolButtons);
    ui->checkBox_MeasureActive->hide();
    ui->listWidget_Measurements->setStyleSheet(QStringLiteral(
        "QListWidget{background: rgb(50, 50, 50);border-radius: 5px;selection-background-color: rgb(255, 153, 40);}"
        "QListWidget::item:hover:!selected{background: rgb(50, 50, 50);color: rgb(255, 153, 40);}"
        "QListWidget::item:selected{background: rgb(255, 153, 40);}"));
    // The combo box takes ownership of the view, so no parent is given.
    ui->comboBox_AmbientType->setView(new QListView);
    ui->comboBox_AmbientType->setStyleSheet(styleComboBox);
}

// --- ranges, defaults, showing the room

void SpaceWidget::applyRanges()
{
    // Sizes step by the last shown decimal, whatever the unit's usual step.
    const double step = std::pow(10.0, -decimals());
    // Sizes are absolute lengths, so unlike the end points below no reference is subtracted from
    // their limits. Bounds are converted from metres to the display unit, and decimals are set
    // first because the spin box rounds its range to them.
    const float maxima[3] = {RoomLimits::kMaxWidth, RoomLimits::kMaxHeight, RoomLimits::kMaxDepth};
    QDoubleSpinBox *sizes[3] = {ui->spinBox_Width, ui->spinBox_Height, ui->spinBox_Depth};
    for (int i = 0; i < 3; ++i) {
        sizes[i]->setDecimals(decimals());
        sizes[i]->setSingleStep(step);
        sizes[i]->setRange(double(metreToUnit(RoomLimits::kMinSize, unit())),
                           double(metreToUnit(maxima[i], unit())));
    }

    ui->spinBox_RoomAmbient->setDecimals(1);
    ui->spinBox_RoomAmbient->setSingleStep(0.1);
    ui->spinBox_RoomAmbient->setRange(0.0, 300.0);

    // End points stay inside the room, seen from the reference position.
    const float w = metreToUnit(globalSettings.roomWidth, unit());
    const float h = metreToUnit(globalSettings.roomHeight, unit());
    const float d = metreToUnit(globalSettings.roomDepth, unit());
    // With a room width of 8 m and a reference x of -4 m, x runs from 0 to 8; with a reference
    // height of 0 and a room 4.5 m high, y runs from 0 to 4.5.
    const QVector3D r = referencePosition();
    const float rx = metreToUnit(r.x(), unit());
    const float ry = metreToUnit(r.y(), unit());
    const float rz = metreToUnit(r.z(), unit());
    for (int end = 0; end < 2; ++end) {
        // The second point's codes lie three above the first's, so the same formula reaches both.
        setLengthRange(pairSpin(ParamRef1X + 3 * end), -w / 2 - rx, w / 2 - rx);
        setLengthRange(pairSpin(ParamRef1Y + 3 * end), -ry, h - ry);
        setLengthRange(pairSpin(ParamRef1Z + 3 * end), -d / 2 - rz, d / 2 - rz);
    }
}

void SpaceWidget::showDefaults()
{
    ui->checkBox_SpaceBorder->setChecked(true);
    ui->checkBox_WallGrid->setChecked(false);
    ui->checkBox_FloorGrid->setChecked(true);
    ui->checkBox_FloorText->setChecked(true);
    ui->checkBox_FloorColor->setChecked(true);
    updateColorButtons();
    ui->checkBox_RefCoord->setChecked(true);
    // Metres, converted to the display unit for each widget below.
    const QVector3D defaults(8.0f, 4.5f, 10.0f);
    QDoubleSpinBox *sizes[3] = {ui->spinBox_Width, ui->spinBox_Height, ui->spinBox_Depth};
    QSlider *sliders[3] = {ui->slider_Width, ui->slider_Height, ui->slider_Depth};
    QLineEdit *edits[3] = {ui->lineEdit_Width, ui->lineEdit_Height, ui->lineEdit_Depth};
    for (int i = 0; i < 3; ++i) {
        const float v = metreToUnit(defaults[i], unit());
        setSpinSliderValue(v, sliders[i], sizes[i]);
        setLineEditNumber(edits[i], v, decimals());
    }
    ui->radioButton_CoordCenter->setChecked(false);
    ui->radioButton_CoordFrontCenter->setChecked(false);
    // Checking this one is what clears the others: Qt refuses to uncheck the checked button of an
    // exclusive group directly.
    ui->radioButton_CoordFrontLeft->setChecked(true);
}

// The base must take the object first, since model() then answers for the new room. The list is
// rebuilt next because mCurrentMeasure still indexes the measurements of the room shown before.
void SpaceWidget::setSceneObject(SceneObject *obj)
{
    ObjectPanelBase::setSceneObject(obj);
    updateMeasureList();
    // Show the measurement the rebuilt list made current.
    refreshFromModel();
}

// Spin boxes and sliders show the published global size, the text fields the room's own; once
// RoomLimits::publish has run the two agree. A room must be shown, which refreshFromModel checks
// before calling.
void SpaceWidget::showSizes()
{
    const QVector3D size = globalRoomSize();
    QDoubleSpinBox *sizes[3] = {ui->spinBox_Width, ui->spinBox_Height, ui->spinBox_Depth};
    QSlider *sliders[3] = {ui->slider_Width, ui->slider_Height, ui->slider_Depth};
    QLineEdit *edits[3] = {ui->lineEdit_Width, ui->lineEdit_Height, ui->lineEdit_Depth};
    const QVector3D own(model()->width, model()->height, model()->depth);
    for (int i = 0; i < 3; ++i) {
        setSpinSliderValue(metreToUnit(size[i], unit()), sliders[i], sizes[i]);
        setLineEditNumber(edits[i], metreToUnit(own[i], unit()), decimals());
    }
}

// Replaces the base version rather than extending it, because several values here come from the
// global settings and not from a pair's field. Edit signals stay blocked throughout, otherwise
// filling the boxes would run their slots and write back to the room.
void SpaceWidget::refreshFromModel()
{
    SpaceModel *room = model();
    if (!room)
        return;
    blockEditSignals(true);
    showSizes();

    ui->comboBox_AmbientType->setCurrentIndex(globalSettings.ambientType);
    // Shows the level in force, which for a preset differs from the custom level that this pair
    // edits.
    setSpinSliderValue(globalSettings.ambientLux, ui->slider_RoomAmbient, ui->spinBox_RoomAmbient);
    enableCustomAmbient(globalSettings.ambientType == AmbientCustom);

    for (const DrawingSwitch &s : drawingSwitches())
        s.box->setChecked(room->*s.flag);
    updateColorButtons();
    ui->checkBox_RefCoord->setChecked(room->refAxisVisible);

    setButtonColor(ui->pushButton_BackgroundColor, room->backgroundColor);
    setButtonColor(ui->pushButton_FloorColor, room->floorColor);
    setButtonColor(ui->pushButton_GridColor, room->gridColor);
    setButtonColor(ui->pushButton_TextColor, room->textColor);

    // A radio group with one checked button: none checked needs exclusivity off.
    QRadioButton *radios[3] = {ui->radioButton_CoordCenter, ui->radioButton_CoordFrontLeft,
                               ui->radioButton_CoordFrontCenter};
    for (int i = 0; i < 3; ++i) {
        radios[i]->setAutoExclusive(false);
        // The position in the array is compared with the stored type, so the order of the buttons
        // must follow the numeric values of the types.
        radios[i]->setChecked(room->refCoordType == i);
    }
    // Exclusivity returns only after all three are set; switching it on earlier could stop a
    // checked button from being cleared.
    for (QRadioButton *radio : radios)
        radio->setAutoExclusive(true);

    showCurrentMeasure();
    blockEditSignals(false);
}

// A colour can be chosen only while the thing it paints is drawn. With no room shown everything
// counts as drawn and the buttons are enabled.
void SpaceWidget::updateColorButtons()
{
    const SpaceModel *room = model();
    const bool floor = !room || room->floorVisible;
    ui->pushButton_FloorColor->setEnabled(floor);
    ui->toolButton_DefaultFloorColor->setEnabled(floor);
    ui->pushButton_GridColor->setEnabled(!room || room->floorGridsVisible);
    ui->pushButton_TextColor->setEnabled(!room || room->floorTextVisible);
}

// For a preset the level is still displayed, but cannot be changed.
void SpaceWidget::enableCustomAmbient(bool enable)
{
    ui->slider_RoomAmbient->setEnabled(enable);
    ui->spinBox_RoomAmbient->setEnabled(enable);
}

// --- pair edits

void SpaceWidget::paramChanged(int code, bool bySlider)
{
    // The distance depends on both end points, so an edit of either one on any axis recomputes it.
    switch (code) {
    case ParamAmbient:
        emit sigRoomAmbientChanged();
        globalSettings.ambientLux = globalSettings.customAmbientLux;
        emit sigIncModifyCount();
        break;
    case ParamRef1X:
    case ParamRef1Y:
    case ParamRef1Z:
    case ParamRef2X:
    case ParamRef2Y:
    case ParamRef2Z:
        showDistance();
        emit sigMeasureTransformChanged(measure());
        break;
    case ParamWidth:
    case ParamHeight:
    case ParamDepth: {
        // The pair writes a single field of the room, so the corners have to be computed again
        // before the new size is announced.
        model()->calcRoomCorners();
        // A drag asks for its one entry on release; every other step now.
        const bool entryNow = !bySlider || !pairSlider(code)->isSliderDown();
        applyRoomSize(entryNow);
        // Tells the requestUndo that follows whether this step has already asked. A size typed in
        // the spin box sets it to true; a step with the slider held down sets it to false, leaving
        // the request to the release.
        mUndoRequested = entryNow;
        break;
    }
    default:
        break;
    }
}

// Typing 9 over a width of 8 asks within applyRoomSize, so the call here just clears the flag.
// Dragging from 8 to 12 leaves the flag false, and the call here finds the previous 8 unlike the
// present 12 and asks once.
void SpaceWidget::requestUndo(int undoKind)
{
    if (undoKind != UndoRoomSize || !sceneObject())
        return;
    if (mUndoRequested) {
        // applyRoomSize already asked, in its place among the announcements.
        mUndoRequested = false;
        return;
    }
    const SpaceModel *room = model();
    // A press and release that moved nothing leaves the history alone.
    if (room && room->previousSize != QVector3D(room->width, room->height, room->depth))
        emit sigSetUndoRoomSize(sceneObject());
}

// The common end of size edits. The size is published before it is announced, so receivers of the
// signals find the global size and the reference already updated.
void SpaceWidget::applyRoomSize(bool requestUndoEntry)
{
    SpaceModel *room = model();
    if (!room)
        return;
    setRanges();
    RoomLimits::publish(room);
    RoomLimits::announce(this, sceneObject(), room->refPos, requestUndoEntry);
}

// Sets all three sizes at once, outside the pair edits. The caller must have checked that a room
// is shown.
void SpaceWidget::resizeTo(const QVector3D &size)
{
    RoomLimits::resize(model(), size);
    // No requestUndo follows on this path, so a flag left set would swallow the request of a later
    // edit.
    mUndoRequested = false;
    applyRoomSize(true);
}

// Reads a size typed in display units. A changed size goes through resizeTo; text that is no
// number, or a size that comes to the same after clamping, is replaced by the current size.
void SpaceWidget::sizeLineEdited(QLineEdit *edit, int axis)
{
    SpaceModel *room = model();
    if (!room)
        return;
    const QVector3D current(room->width, room->height, room->depth);
    float typed = 0.0f;
    if (PanelKit::readFreeNumber(mNumberPattern, edit->text(), &typed)) {
        QVector3D wanted = current;
        wanted[axis] = unitToMetre(typed, unit());
        // Clamping comes before the comparison: 500 typed at a width of 370 becomes 370, counts as
        // no change and leaves no undo entry.
        wanted = RoomLimits::clampSize(wanted);
        if (wanted[axis] != current[axis]) {
            resizeTo(wanted);
            return;
        }
    }
    // The earlier blocking state is put back afterwards, so a field already blocked by a caller
    // stays blocked.
    const bool was = edit->blockSignals(true);
    setLineEditNumber(edit, metreToUnit(current[axis], unit()), decimals());
    edit->blockSignals(was);
}

// --- ambient

void SpaceWidget::on_comboBox_AmbientType_currentIndexChanged(int index)
{
    // Qt sends -1 for an empty selection, and an index past the table of levels would read outside
    // it; both leave the ambient light alone.
    if (index < 0 || index >= ambientLuxValues.size())
        return;
    blockEditSignals(true);
    globalSettings.ambientType = index;
    enableCustomAmbient(index == AmbientCustom);
    // The custom level is kept apart from the presets, so going to a preset and back to custom
    // restores it.
    const float level = index == AmbientCustom ? globalSettings.customAmbientLux : ambientLuxValues.at(index);
    globalSettings.ambientLux = level;
    // Must happen while edits are blocked: the pair writes to the custom level, so showing a
    // preset would otherwise overwrite the user's own value.
    setSpinSliderValue(level, ui->slider_RoomAmbient, ui->spinBox_RoomAmbient);
    blockEditSignals(false);
    emit sigRoomAmbientChanged();
    emit sigIncModifyCount();
}

// --- drawing options and colours

QList<SpaceWidget::DrawingSwitch> SpaceWidget::drawingSwitches() const
{
    // One table for both directions: refreshFromModel reads the flags into the boxes and
    // connectEdits writes the boxes to the flags. The last value marks the switches on which
    // updateColorButtons depends.
    return {
        {ui->checkBox_SpaceBorder, &SpaceModel::wallBorderVisible, false},
        {ui->checkBox_WallGrid, &SpaceModel::wallGridsVisible, false},
        {ui->checkBox_FloorGrid, &SpaceModel::floorGridsVisible, true},
        {ui->checkBox_FloorText, &SpaceModel::floorTextVisible, true},
        {ui->checkBox_FloorColor, &SpaceModel::floorVisible, true},
    };
}

// Connects widgets whose handlers need an extra argument, such as an axis, a type or a field. The
// lambdas copy what they capture, because the arrays and table entries are gone when this function
// returns.
void SpaceWidget::connectEdits()
{
    QLineEdit *edits[3] = {ui->lineEdit_Width, ui->lineEdit_Height, ui->lineEdit_Depth};
    for (int axis = 0; axis < 3; ++axis) {
        QLineEdit *edit = edits[axis];
        // editingFinished comes on Return or loss of focus, so half-typed sizes do not resize the
        // room.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, axis] { sizeLineEdited(edit, axis); });
    }
    for (const DrawingSwitch &s : drawingSwitches()) {
        connect(s.box, &QAbstractButton::toggled, this, [this, s](bool checked) {
            if (!model())
                return;
            model()->*s.flag = checked;
            emit sigSpacePropertyChanged(sceneObject());
            // Runs after the flag is stored, since updateColorButtons reads the model and not the
            // check boxes.
            if (s.coloursFollow)
                updateColorButtons();
        });
    }
    const QPair<QAbstractButton *, int> origins[] = {{ui->radioButton_CoordCenter, RefCenter},
                                                     {ui->radioButton_CoordFrontLeft, RefFrontLeft},
                                                     {ui->radioButton_CoordFrontCenter, RefFrontCenter}};
    for (const auto &origin : origins) {
        const int type = origin.second;
        // clicked is not sent by setChecked, so showing a room's origin in the radio buttons does
        // not set it again.
        connect(origin.first, &QAbstractButton::clicked, this, [this, type] { setRefCoord(type); });
    }
    const QPair<QAbstractButton *, QColor SpaceModel::*> colours[] = {
        {ui->pushButton_BackgroundColor, &SpaceModel::backgroundColor},
        {ui->pushButton_FloorColor, &SpaceModel::floorColor},
        {ui->pushButton_TextColor, &SpaceModel::textColor},
        {ui->pushButton_GridColor, &SpaceModel::gridColor}};
    for (const auto &colour : colours) {
        QAbstractButton *button = colour.first;
        // A pointer to member names the colour without tying it to a room; pickColor applies it to
        // the room shown at the time of the click.
        QColor SpaceModel::*field = colour.second;
        connect(button, &QAbstractButton::clicked, this, [this, button, field] { pickColor(field, button); });
    }
    connect(ui->toolButton_DefaultBGColor, &QAbstractButton::clicked, this, [this] {
        setDefaultColor(&SpaceModel::backgroundColor, kDefaultBackground, ui->pushButton_BackgroundColor);
    });
    connect(ui->toolButton_DefaultFloorColor, &QAbstractButton::clicked, this,
            [this] { setDefaultColor(&SpaceModel::floorColor, kDefaultFloor, ui->pushButton_FloorColor); });
}

void SpaceWidget::on_checkBox_RefCoord_toggled(bool checked)
{
    if (!model())
        return;
    model()->refAxisVisible = checked;
    emit sigRefCoordChanged(sceneObject());
    emit sigIncModifyCount();
}

// The type is set first and refPos read from the room afterwards, so the signal carries the
// position that belongs to the new origin.
void SpaceWidget::setRefCoord(int type)
{
    SpaceModel *room = model();
    if (!room)
        return;
    room->setRefCoordType(type);
    emit sigRefPosChanged(room->refPos);
    emit sigRefCoordChanged(sceneObject());
    emit sigIncModifyCount();
}

void SpaceWidget::pickColor(QColor SpaceModel::*colour, QWidget *button)
{
    SpaceModel *room = model();
    // askColor writes straight into the room's field and recolours the button; on cancel neither
    // changes and nothing is announced.
    if (!room || !askColor(room->*colour, button, &(room->*colour)))
        return;
    if (colour == &SpaceModel::gridColor) {
        // Grid lines belong to the room's line geometry.
        emit sigSpacePropertyChanged(sceneObject());
        return;
    }
    emit sigRequestUpdateScene();
    // The colours are saved with the project.
    emit sigIncModifyCount();
}

// Unlike pickColor this asks nothing, so it has to recolour the button itself.
void SpaceWidget::setDefaultColor(QColor SpaceModel::*colour, const QColor &value, QWidget *button)
{
    if (!model())
        return;
    model()->*colour = value;
    setButtonColor(button, value);
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
}

// --- measurements

MeasureModel *SpaceWidget::measure() const
{
    const SpaceModel *room = model();
    // An index left over from a longer list gives null rather than a read past the end.
    if (!room || mCurrentMeasure < 0 || mCurrentMeasure >= room->measures.size())
        return nullptr;
    return room->measures.at(mCurrentMeasure);
}

// Returns a pointer into the end point's position, where the pair reads and writes. Null stands
// for no current measurement or a missing end point; end is 0 or 1, axis 0 to 2.
float *SpaceWidget::endField(int end, int axis) const
{
    MeasureModel *m = measure();
    if (!m || !m->endPoints[end])
        return nullptr;
    return &m->endPoints[end]->position[axis];
}

// Names follow the position in the list: after the first of three is deleted, the former second
// becomes number 1. The name is stored in the measurement as well as shown in the row.
void SpaceWidget::nameMeasures()
{
    const SpaceModel *room = model();
    QListWidget *list = ui->listWidget_Measurements;
    for (int i = 0; room && i < room->measures.size(); ++i) {
        const QString name = tr("Measure %1").arg(i + 1);
        room->measures.at(i)->name = name;
        // There may be fewer rows than measurements, in which case the name is still stored.
        if (QListWidgetItem *item = list->item(i))
            item->setText(name);
    }
}

// The rows and the measurement shown keep their place; the base then shows
// the room again.
void SpaceWidget::retranslateForm()
{
    RoomObjectPanel::retranslateForm();
    // Run again on a language change because the names are built with tr and not held in the form.
    nameMeasures();
}

// Rebuilds the rows and makes the first one current, or -1 when there are none. Callers that want
// another row must set it afterwards. The list is blocked so that clearing and filling it sends no
// selection signals.
void SpaceWidget::updateMeasureList()
{
    QListWidget *list = ui->listWidget_Measurements;
    const bool was = list->blockSignals(true);
    list->clear();
    const SpaceModel *room = model();
    const int count = room ? room->measures.size() : 0;
    // Rows start empty, as nameMeasures is the one place that makes the names.
    for (int i = 0; i < count; ++i)
        list->addItem(QString());
    nameMeasures();
    mCurrentMeasure = count > 0 ? 0 : -1;
    list->setCurrentRow(mCurrentMeasure);
    list->blockSignals(was);
}

void SpaceWidget::on_toolButton_AddMeasure_clicked()
{
    SpaceModel *room = model();
    if (!room)
        return;
    MeasureModel *added = room->addMeasure();
    emit sigAddMeasure(added);
    updateMeasureList();
    // The rebuild has just made row 0 current, so the new measurement is chosen here: with two
    // present before, its index is 2. This has to precede the refresh, which shows whatever the
    // index points to.
    mCurrentMeasure = room->measures.size() - 1;
    refreshFromModel();
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
    QListWidget *list = ui->listWidget_Measurements;
    const bool was = list->blockSignals(true);
    list->setCurrentRow(mCurrentMeasure);
    list->blockSignals(was);
}

void SpaceWidget::on_toolButton_DelMeasure_clicked()
{
    SpaceModel *room = model();
    if (!room)
        return;
    // The row is read before the list is rebuilt, since rebuilding resets the selection.
    const int row = ui->listWidget_Measurements->currentRow();
    const bool deleting = row >= 0 && row < room->measures.size();
    if (deleting) {
        // Announced while the measurement is still in the room's list, so receivers get the
        // pointer before removeMeasure is called.
        emit sigDelMeasure(room->measures.at(row));
        room->removeMeasure(row);
    }
    updateMeasureList();
    // After the rebuild this is the first remaining measurement, or -1 when none is left, which
    // makes the refresh hide the editor.
    mCurrentMeasure = ui->listWidget_Measurements->currentRow();
    refreshFromModel();
    emit sigRequestUpdateScene();
    // With no valid row selected nothing was removed, so the project does not count as modified.
    if (deleting)
        emit sigIncModifyCount();
}

void SpaceWidget::on_listWidget_Measurements_clicked(const QModelIndex &index)
{
    if (!model())
        return;
    // Choosing a measurement changes what is shown and not the project, so a redraw is requested
    // but no modification counted.
    mCurrentMeasure = index.row();
    refreshFromModel();
    emit sigRequestUpdateScene();
}

// Selects a measurement chosen outside this list. An index out of range is ignored, and the list
// is blocked while its row is set so that the selection is not reported back.
void SpaceWidget::slotMeasureChanged(int measureInd)
{
    const SpaceModel *room = model();
    if (!room || measureInd < 0 || measureInd >= room->measures.size())
        return;
    mCurrentMeasure = measureInd;
    QListWidget *list = ui->listWidget_Measurements;
    const bool was = list->blockSignals(true);
    // Switches on the section's button, so that the chosen measurement can be seen.
    ui->toolButton_Measure->setChecked(true);
    list->setCurrentRow(measureInd);
    list->blockSignals(was);
    refreshFromModel();
}

void SpaceWidget::on_checkBox_MeasureVisible_toggled(bool checked)
{
    // Null when the room has no measurements, and then the box has nothing to act on.
    MeasureModel *m = measure();
    if (!m)
        return;
    m->visible = checked;
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
}

void SpaceWidget::showDistance()
{
    const MeasureModel *m = measure();
    if (!m)
        return;
    // Rounded to what the six-character field holds, never cut.
    const double distance = double(metreToUnit(m->getDistance(), unit()));
    // With two decimals 12345.67 takes eight characters and with one still seven, so the field
    // shows 12346.
    const QString text = RoomLimits::fitNumber(distance, decimals(), kDistanceWidth);
    // A whole number too long for the field widens it rather than lose digits.
    ui->lineEdit_MeasureDistance->setMaxLength(qMax(kDistanceWidth, text.size()));
    ui->lineEdit_MeasureDistance->setText(text);
}

// Expects edit signals to be blocked by the caller, as refreshFromModel does; otherwise setting
// the check box would count as a modification.
void SpaceWidget::showCurrentMeasure()
{
    const MeasureModel *m = measure();
    if (!m) {
        ui->frame_MeasureRef->hide();
        return;
    }
    ui->frame_MeasureRef->show();
    ui->label_MeasureName->setText(m->name);
    ui->checkBox_MeasureVisible->setChecked(m->visible);
    // Walks the six end-point codes in a row, which relies on them being consecutive, as the
    // constructor's loop does.
    for (int code = ParamRef1X; code <= ParamRef2Z; ++code)
        showPair(code);
    showDistance();
}
