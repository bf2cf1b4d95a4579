#include "BlockWidget.h"
#include "ui_BlockWidget.h"

#include "PanelLengths.h"

#include "BlockModel.h"
#include "ColorDialog.h"
#include "GlobalSettings.h"
#include "SceneObject.h"
#include "StyleSheets.h"
#include "UndoMememto.h"
#include "Units.h"

#include <QListView>

BlockWidget::BlockWidget(QWidget *parent)
    : ObjectPanelBase("BlockWidget", parent)
    , ui(new Ui::BlockWidget)
{
    ui->setupUi(this);
    initStyle();
    PanelKit::clampTypedNumbers(ui->frame_Body);
    useOwnReference(QVector3D(-4.0f, 0.0f, -5.0f));

    auto field = [this](float BlockModel::*member) {
        return [this, member]() -> float * { return block() ? &(block()->*member) : nullptr; };
    };
    auto position = [this](int axis) {
        return [this, axis]() -> float * { return block() ? &block()->position[axis] : nullptr; };
    };
    auto rotation = [this](int axis) {
        return [this, axis]() -> float * { return block() ? &block()->rotation[axis] : nullptr; };
    };
    addPair(BlockPosX, ui->slider_PosX, ui->spinBox_PosX, PositionX, UndoMoveSceneObj, position(0));
    addPair(BlockPosY, ui->slider_PosY, ui->spinBox_PosY, PositionY, UndoMoveSceneObj, position(1));
    addPair(BlockPosZ, ui->slider_PosZ, ui->spinBox_PosZ, PositionZ, UndoMoveSceneObj, position(2));
    addPair(BlockRotX, ui->slider_RotX, ui->spinBox_RotX, Plain, UndoMoveSceneObj, rotation(0));
    addPair(BlockRotY, ui->slider_RotY, ui->spinBox_RotY, Plain, UndoMoveSceneObj, rotation(1));
    addPair(BlockRotZ, ui->slider_RotZ, ui->spinBox_RotZ, Plain, UndoMoveSceneObj, rotation(2));
    addPair(BlockWidth, ui->slider_Width, ui->spinBox_Width, Length, UndoBlockSize, field(&BlockModel::boxWidth));
    addPair(BlockHeight, ui->slider_Height, ui->spinBox_Height, Length, UndoBlockSize,
            field(&BlockModel::boxHeight));
    addPair(BlockDepth, ui->slider_Depth, ui->spinBox_Depth, Length, UndoBlockSize, field(&BlockModel::boxDepth));
    addPair(BlockHumanHeight, ui->slider_HumanHeight, ui->spinBox_HumanHeight, Length, UndoBlockSize,
            field(&BlockModel::humanHeight));
    addPair(BlockCylinderRadius, ui->slider_CylinderRadius, ui->spinBox_CylinderRadius, Length, UndoBlockSize,
            field(&BlockModel::cylinderRadius));
    addPair(BlockCylinderHeight, ui->slider_CylinderHeight, ui->spinBox_CylinderHeight, Length, UndoBlockSize,
            field(&BlockModel::cylinderHeight));

    addSection(ui->toolButton_Position, ui->toolButton_TextPosition, {ui->frame_PositionEdit});
    addSection(ui->toolButton_Shape, ui->toolButton_TextShape, {ui->frame_ShapeEdit});
    addSection(ui->toolButton_Property, ui->toolButton_TextProperty, {ui->frame_PropertyEdit});
    initPanel(ui->frame_Body);
}

BlockWidget::~BlockWidget()
{
    delete ui;
}

BlockModel *BlockWidget::block() const
{
    return modelAs<BlockModel>();
}

void BlockWidget::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->scrollAreaWidgetContents->setStyleSheet(styleDarkBackground);
    for (QWidget *title : {ui->frame_PositionTitle, ui->frame_ShapeTitle, ui->frame_PropertyTitle})
        title->setStyleSheet(styleGroupFrame + styleItemToolButtons);
    ui->frame_Body->setStyleSheet(styleSlider + styleSpinBox + styleToolTip + styleCheckBox + stylePanelPushButton
                                  + styleScrollBar);
    ui->comboBox_BlockType->setView(new QListView(ui->comboBox_BlockType));
    ui->comboBox_BlockType->setStyleSheet(styleComboBox);
}

void BlockWidget::applyRanges()
{
    const float W = metreToUnit(globalSettings.roomWidth, mUnit);
    const float H = metreToUnit(globalSettings.roomHeight, mUnit);
    const float D = metreToUnit(globalSettings.roomDepth, mUnit);
    const QVector3D ref = referencePosition();
    const float rx = metreToUnit(ref.x(), mUnit);
    const float ry = metreToUnit(ref.y(), mUnit);
    const float rz = metreToUnit(ref.z(), mUnit);

    // A box stands from its position by its own size: the room less that size.
    float w = 0.0f, h = 0.0f, d = 0.0f;
    if (block() && block()->blockType == BlockBox) {
        w = metreToUnit(block()->boxWidth, mUnit);
        h = metreToUnit(block()->boxHeight, mUnit);
        d = metreToUnit(block()->boxDepth, mUnit);
    }
    setLengthRange(ui->spinBox_PosX, -W / 2.0f - rx, W / 2.0f - w - rx);
    setLengthRange(ui->spinBox_PosY, -ry, H - h - ry);
    setLengthRange(ui->spinBox_PosZ, d - D / 2.0f - rz, D / 2.0f - rz);
    for (QDoubleSpinBox *spin : {ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ})
        setAngleRange(spin, -180.0f, 180.0f);

    const float least = smallestShownLength(mUnit);
    setLengthRange(ui->spinBox_Width, least, W);
    setLengthRange(ui->spinBox_Height, least, H);
    setLengthRange(ui->spinBox_Depth, least, D);
    setLengthRange(ui->spinBox_HumanHeight, least, H);
    setLengthRange(ui->spinBox_CylinderRadius, least, qMin(W, D) / 2.0f);
    setLengthRange(ui->spinBox_CylinderHeight, least, H);
}

void BlockWidget::resetUI()
{
    blockEditSignals(true);
    const QVector3D ref = referencePosition();
    setSpinSliderValue(metreToUnit(-ref.x(), mUnit), ui->slider_PosX, ui->spinBox_PosX);
    setSpinSliderValue(metreToUnit(-ref.y(), mUnit), ui->slider_PosY, ui->spinBox_PosY);
    setSpinSliderValue(metreToUnit(-ref.z(), mUnit), ui->slider_PosZ, ui->spinBox_PosZ);
    setSpinSliderValue(0.0f, ui->slider_RotX, ui->spinBox_RotX);
    setSpinSliderValue(0.0f, ui->slider_RotY, ui->spinBox_RotY);
    setSpinSliderValue(0.0f, ui->slider_RotZ, ui->spinBox_RotZ);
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
    sections()->collapseAll();
    blockEditSignals(false);
}

void BlockWidget::refreshFromModel()
{
    setRanges();
    BlockModel *model = block();
    if (!model)
        return;
    blockEditSignals(true);
    showAllPairs();
    ui->comboBox_BlockType->setCurrentIndex(model->blockType);
    ui->stackedWidget->setCurrentIndex(model->blockType);
    setButtonColor(ui->pushButton_BlockColor, model->color);
    ui->pushButton_BlockColor->setEnabled(ui->comboBox_BlockType->currentIndex() != BlockHuman);
    blockEditSignals(false);
}

void BlockWidget::retranslateForm()
{
    ui->retranslateUi(this);
}

void BlockWidget::paramChanged(int code, bool)
{
    if (code <= BlockRotZ)
        emit sigBlockTransformChanged(mSceneObject);
    else
        emit sigBlockSizeChanged(mSceneObject);
}

void BlockWidget::recordUndoState(int undoKind)
{
    if (undoKind == UndoBlockSize) {
        if (block())
            block()->updateCurSize();
        return;
    }
    ObjectPanelBase::recordUndoState(undoKind);
}

void BlockWidget::requestUndo(int undoKind)
{
    if (undoKind == UndoMoveSceneObj)
        emit sigSetUndoMoveSceneObj(mSceneObject);
    else if (undoKind == UndoBlockSize)
        emit sigSetUndoBlockSize(mSceneObject);
}

void BlockWidget::on_comboBox_BlockType_currentIndexChanged(int index)
{
    BlockModel *model = block();
    if (!model || index < BlockBox || index > BlockCylinder)
        return;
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
    if (!model)
        return;
    QColor chosen;
    if (!ColorDialog::getColor(model->color, chosen) || !chosen.isValid())
        return;
    model->colorUndo = model->color;
    model->setColor(chosen);
    setButtonColor(ui->pushButton_BlockColor, chosen);
    emit sigRequestUpdateScene();
    emit sigSetUndoBlockColor(mSceneObject);
}
