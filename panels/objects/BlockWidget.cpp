/*
 * Lets the user place, turn, size, colour and switch the type of a block. The constructor ties
 * sliders and spin boxes to model fields through the base panel, so a drag writes the field and a
 * follow-up then signals the change. Type and colour have slots of their own, which write the
 * model directly. The shown ranges depend on the room, the display unit and, for a box, on its own
 * size, so they are worked out again when the type changes.
 */
#include "BlockWidget.h"
#include "ui_BlockWidget.h"

#include "PanelLengths.h"

#include "BlockModel.h"
#include "GlobalSettings.h"
#include "SceneObject.h"
#include "StyleSheets.h"
#include "UndoMememto.h"
#include "Units.h"

#include <QListView>

BlockWidget::BlockWidget(QWidget *parent)
    : RoomObjectPanel("BlockWidget", parent)
    , ui(new Ui::BlockWidget)
{
    useForm(ui.get());
    styleForm(ui->scrollAreaWidgetContents, {ui->frame_PositionTitle, ui->frame_ShapeTitle, ui->frame_PropertyTitle},
              ui->frame_Body,
              styleSlider + styleSpinBox + styleToolTip + styleCheckBox + stylePanelPushButton + styleScrollBar);
    // The list view is made a child of the combo box, so it is deleted with it.
    ui->comboBox_BlockType->setView(new QListView(ui->comboBox_BlockType));
    ui->comboBox_BlockType->setStyleSheet(styleComboBox);
    useOwnReference(defaultReference());

    addMovePairs(BlockPosX, {ui->slider_PosX, ui->slider_PosY, ui->slider_PosZ, ui->slider_RotX, ui->slider_RotY, ui->slider_RotZ},
                 {ui->spinBox_PosX, ui->spinBox_PosY, ui->spinBox_PosZ, ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ},
                 [this](int) { emit sigBlockTransformChanged(mSceneObject); });
    // Each size of each type, in the order of the codes.
    const struct
    {
        QSlider *slider;
        QDoubleSpinBox *spin;
        float BlockModel::*field;
    } sizes[] = {
        {ui->slider_Width, ui->spinBox_Width, &BlockModel::boxWidth},
        {ui->slider_Height, ui->spinBox_Height, &BlockModel::boxHeight},
        {ui->slider_Depth, ui->spinBox_Depth, &BlockModel::boxDepth},
        {ui->slider_HumanHeight, ui->spinBox_HumanHeight, &BlockModel::humanHeight},
        {ui->slider_CylinderRadius, ui->spinBox_CylinderRadius, &BlockModel::cylinderRadius},
        {ui->slider_CylinderHeight, ui->spinBox_CylinderHeight, &BlockModel::cylinderHeight},
    };
    // Codes are handed out by counting from BlockWidth (6), so the rows must keep the order of
    // BlockParam: the first row gets 6 and the last, the cylinder's height, gets
    // BlockCylinderHeight (11). A row added or moved here needs the same change in the enum.
    int code = BlockWidth;
    for (const auto &size : sizes) {
        // The member pointer is copied out of the row because the lambda below outlives this local
        // array.
        float BlockModel::*field = size.field;
        // The getter looks the block up at each call instead of keeping an address, so it follows
        // the object shown and gives null when there is none.
        addPair(code, size.slider, size.spin, Length, UndoBlockSize,
                [this, field]() -> float * { return block() ? &(block()->*field) : nullptr; });
        // The code moves on only here, after the pair and its follow-up have both used it.
        addFollowUp(code++, [this](int) { emit sigBlockSizeChanged(mSceneObject); });
    }
    addUndoKind(UndoMoveSceneObj, nullptr, [this] { emit sigSetUndoMoveSceneObj(mSceneObject); });
    // The first callback dereferences block(), so a size undo state may be recorded only while a
    // block is shown.
    addUndoKind(UndoBlockSize, [this] { block()->updateCurSize(); }, [this] { emit sigSetUndoBlockSize(mSceneObject); });

    addSections({"Position", "Shape", "Property"});
    // A box's place keeps its size inside the room.
    setRangesFollowModel(true);
    initPanel(ui->frame_Body);
}

// Defined here because unique_ptr needs the complete Ui::BlockWidget to delete it, and the header
// only declares that class.
BlockWidget::~BlockWidget() = default;

BlockModel *BlockWidget::block() const
{
    return modelAs<BlockModel>();
}

// Works in the display unit throughout: the room comes converted and the box's metres are
// converted to match.
void BlockWidget::applyRanges()
{
    const QVector3D room = roomInUnit();
    const float W = room.x();
    const float H = room.y();
    const float D = room.z();

    // A box stands from its position by its own size: the room less that size.
    float w = 0.0f, h = 0.0f, d = 0.0f;
    // A human figure or cylinder, or no block at all, leaves the three sizes at zero, which opens
    // the whole room to the position.
    if (block() && block()->blockType == BlockBox) {
        w = metreToUnit(block()->boxWidth, mUnit);
        h = metreToUnit(block()->boxHeight, mUnit);
        d = metreToUnit(block()->boxDepth, mUnit);
    }
    // A box reaches from its position towards +x, +y and -z, so its size comes off the upper end
    // of x and y but the lower end of z. In a room 10 wide and 8 deep, a box 2 wide and 1 deep
    // gets x from -5 to 3 and z from -3 to 4.
    setMoveRanges(QVector3D(-W / 2.0f, 0.0f, d - D / 2.0f), QVector3D(W / 2.0f - w, H - h, D / 2.0f));

    const float least = smallestShownLength(mUnit);
    setLengthRange(ui->spinBox_Width, least, W);
    setLengthRange(ui->spinBox_Height, least, H);
    setLengthRange(ui->spinBox_Depth, least, D);
    setLengthRange(ui->spinBox_HumanHeight, least, H);
    // The diameter must fit the shorter floor side: a 10 by 8 room allows a radius of 4.
    setLengthRange(ui->spinBox_CylinderRadius, least, qMin(W, D) / 2.0f);
    setLengthRange(ui->spinBox_CylinderHeight, least, H);
}

// The literals are metres and are converted, so the same physical size appears in whatever unit is
// set.
void BlockWidget::showDefaults()
{
    showMoveDefaults(QVector3D());
    setSpinSliderValue(metreToUnit(0.5f, mUnit), ui->slider_Width, ui->spinBox_Width);
    setSpinSliderValue(metreToUnit(1.77f, mUnit), ui->slider_Height, ui->spinBox_Height);
    setSpinSliderValue(metreToUnit(0.3f, mUnit), ui->slider_Depth, ui->spinBox_Depth);
    setSpinSliderValue(metreToUnit(1.77f, mUnit), ui->slider_HumanHeight, ui->spinBox_HumanHeight);
    setSpinSliderValue(metreToUnit(0.5f, mUnit), ui->slider_CylinderRadius, ui->spinBox_CylinderRadius);
    setSpinSliderValue(metreToUnit(1.77f, mUnit), ui->slider_CylinderHeight, ui->spinBox_CylinderHeight);
    ui->comboBox_BlockType->setCurrentIndex(BlockBox);
    ui->pushButton_BlockColor->setEnabled(ui->comboBox_BlockType->currentIndex() != BlockHuman);
    setButtonColor(ui->pushButton_BlockColor, defaultBlockColor);
    ui->stackedWidget->setCurrentIndex(BlockBox);
}

// Needs a block to be shown, as the model is read without a null test.
void BlockWidget::showOwnWidgets()
{
    const BlockModel *model = block();
    ui->comboBox_BlockType->setCurrentIndex(model->blockType);
    ui->stackedWidget->setCurrentIndex(model->blockType);
    setButtonColor(ui->pushButton_BlockColor, model->color);
    ui->pushButton_BlockColor->setEnabled(ui->comboBox_BlockType->currentIndex() != BlockHuman);
}

void BlockWidget::on_comboBox_BlockType_currentIndexChanged(int index)
{
    BlockModel *model = block();
    if (!model || index < BlockBox || index > BlockCylinder)
        return;
    // The type is stored before the reload signal and before setRanges(), since applyRanges()
    // picks its rule from blockType.
    model->blockType = index;
    emit sigReloadBlock3D(mSceneObject);
    ui->stackedWidget->setCurrentIndex(index);
    // The box rule and the whole-room rule differ: ranges first.
    setRanges();
    refreshFromModel();
    emit sigIncModifyCount();
}

void BlockWidget::on_pushButton_BlockColor_clicked()
{
    BlockModel *model = block();
    QColor chosen;
    if (!model || !askColor(model->color, ui->pushButton_BlockColor, &chosen))
        return;
    // The old colour must be kept before setColor() replaces it. A cancelled dialog has already
    // returned above, leaving both the colour and its undo value as they were.
    model->colorUndo = model->color;
    model->setColor(chosen);
    emit sigRequestUpdateScene();
    emit sigSetUndoBlockColor(mSceneObject);
}
