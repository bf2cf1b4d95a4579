#include "LabelWidget.h"
#include "ui_LabelWidget.h"

#include "PanelLengths.h"

#include "ColorDialog.h"
#include "GlobalSettings.h"
#include "LabelModel.h"
#include "SceneObject.h"
#include "StyleSheets.h"
#include "UndoMememto.h"
#include "Units.h"

#include <QListView>

LabelWidget::LabelWidget(QWidget *parent)
    : ObjectPanelBase("LabelWidget", parent)
    , ui(new Ui::LabelWidget)
{
    ui->setupUi(this);
    initStyle();
    PanelKit::clampTypedNumbers(ui->frame_Body);
    useOwnReference(QVector3D(-4.0f, 0.0f, -5.0f));

    auto position = [this](int axis) {
        return [this, axis]() -> float * { return label() ? &label()->position[axis] : nullptr; };
    };
    auto rotation = [this](int axis) {
        return [this, axis]() -> float * { return label() ? &label()->rotation[axis] : nullptr; };
    };
    addPair(LabelPosX, ui->slider_PosX, ui->spinBox_PosX, PositionX, UndoMoveSceneObj, position(0));
    addPair(LabelPosY, ui->slider_PosY, ui->spinBox_PosY, PositionY, UndoMoveSceneObj, position(1));
    addPair(LabelPosZ, ui->slider_PosZ, ui->spinBox_PosZ, PositionZ, UndoMoveSceneObj, position(2));
    addPair(LabelRotX, ui->slider_RotX, ui->spinBox_RotX, Plain, UndoMoveSceneObj, rotation(0));
    addPair(LabelRotY, ui->slider_RotY, ui->spinBox_RotY, Plain, UndoMoveSceneObj, rotation(1));
    addPair(LabelRotZ, ui->slider_RotZ, ui->spinBox_RotZ, Plain, UndoMoveSceneObj, rotation(2));
    addPair(LabelFontSize, ui->slider_FontSize, ui->spinBox_FontSize, Length, UndoLabelSize,
            [this]() -> float * { return label() ? &label()->fontSize : nullptr; });

    addSection(ui->toolButton_Position, ui->toolButton_TextPosition, {ui->frame_PositionEdit});
    addSection(ui->toolButton_Shape, ui->toolButton_TextShape, {ui->frame_ShapeEdit});
    addSection(ui->toolButton_Property, ui->toolButton_TextProperty, {ui->frame_PropertyEdit});
    initPanel(ui->frame_Body);
}

LabelWidget::~LabelWidget()
{
    delete ui;
}

LabelModel *LabelWidget::label() const
{
    return modelAs<LabelModel>();
}

bool LabelWidget::parentIsRoom() const
{
    return mSceneObject && mSceneObject->parent && mSceneObject->parent->type == ObjSpace;
}

QVector3D LabelWidget::referencePosition() const
{
    const LabelModel *model = label();
    if (model && model->followsParent && !parentIsRoom())
        return QVector3D();
    return ObjectPanelBase::referencePosition();
}

void LabelWidget::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->scrollAreaWidgetContents->setStyleSheet(styleDarkBackground);
    for (QWidget *title : {ui->frame_PositionTitle, ui->frame_ShapeTitle, ui->frame_PropertyTitle})
        title->setStyleSheet(styleGroupFrame + styleItemToolButtons);
    ui->frame_Body->setStyleSheet(styleSlider + styleSpinBox + styleToolTip + styleScrollBar + styleBoxedLineEdit);
    ui->comboBox_TextAlign->setView(new QListView(ui->comboBox_TextAlign));
    ui->comboBox_TextAlign->setStyleSheet(styleComboBox);
}

void LabelWidget::applyRanges()
{
    const float W = metreToUnit(globalSettings.roomWidth, mUnit);
    const float H = metreToUnit(globalSettings.roomHeight, mUnit);
    const float D = metreToUnit(globalSettings.roomDepth, mUnit);
    const LabelModel *model = label();
    if (!model) {
        setLengthRange(ui->spinBox_PosX, -W / 2.0f, W / 2.0f);
        setLengthRange(ui->spinBox_PosY, 0.0f, H);
        setLengthRange(ui->spinBox_PosZ, -D / 2.0f, D / 2.0f);
    } else if (referencePosition().isNull() && model->followsParent) {
        // An offset from the parent may reach half the room every way.
        setLengthRange(ui->spinBox_PosX, -W / 2.0f, W / 2.0f);
        setLengthRange(ui->spinBox_PosY, -H / 2.0f, H / 2.0f);
        setLengthRange(ui->spinBox_PosZ, -D / 2.0f, D / 2.0f);
    } else {
        const QVector3D ref = referencePosition();
        const float rx = metreToUnit(ref.x(), mUnit);
        const float ry = metreToUnit(ref.y(), mUnit);
        const float rz = metreToUnit(ref.z(), mUnit);
        setLengthRange(ui->spinBox_PosX, -W / 2.0f - rx, W / 2.0f - rx);
        setLengthRange(ui->spinBox_PosY, -ry, H - ry);
        setLengthRange(ui->spinBox_PosZ, -D / 2.0f - rz, D / 2.0f - rz);
    }
    for (QDoubleSpinBox *spin : {ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ})
        setAngleRange(spin, -180.0f, 180.0f);
    setLengthRange(ui->spinBox_FontSize, smallestShownLength(mUnit), qMin(W, qMin(H, D)) / 2.0f);
    ui->spinBox_FontSize->setSingleStep(std::pow(10.0, -mDecimals));
}

void LabelWidget::resetUI()
{
    blockEditSignals(true);
    const QVector3D ref = ObjectPanelBase::referencePosition();
    setSpinSliderValue(metreToUnit(-ref.x(), mUnit), ui->slider_PosX, ui->spinBox_PosX);
    setSpinSliderValue(metreToUnit(-ref.y(), mUnit), ui->slider_PosY, ui->spinBox_PosY);
    setSpinSliderValue(metreToUnit(-ref.z(), mUnit), ui->slider_PosZ, ui->spinBox_PosZ);
    setSpinSliderValue(metreToUnit(0.3f, mUnit), ui->slider_FontSize, ui->spinBox_FontSize);
    setSpinSliderValue(0.0f, ui->slider_RotX, ui->spinBox_RotX);
    setSpinSliderValue(0.0f, ui->slider_RotY, ui->spinBox_RotY);
    setSpinSliderValue(0.0f, ui->slider_RotZ, ui->spinBox_RotZ);
    ui->lineEdit_TextString->setText(QStringLiteral("Label"));
    ui->comboBox_TextAlign->setCurrentIndex(LabelAlignLeft);
    setButtonColor(ui->pushButton_LabelColor, QColor(192, 192, 192));
    setButtonColor(ui->pushButton_BGColor, QColor(50, 50, 50));
    ui->checkBox_TextFollowParent->setChecked(false);
    ui->checkBox_PosFollowParent->setChecked(true);
    ui->checkBox_Transparent->setChecked(true);
    ui->pushButton_BGColor->setEnabled(false);
    sections()->collapseAll();
    blockEditSignals(false);
}

void LabelWidget::refreshFromModel()
{
    setRanges();
    LabelModel *model = label();
    if (!model)
        return;
    blockEditSignals(true);
    ui->checkBox_PosFollowParent->setEnabled(!parentIsRoom());
    showAllPairs();
    ui->lineEdit_TextString->setText(model->getDisplayText());
    ui->comboBox_TextAlign->setCurrentIndex(model->alignment);
    setButtonColor(ui->pushButton_LabelColor, model->textColor);
    setButtonColor(ui->pushButton_BGColor, model->backgroundColor);
    ui->checkBox_TextFollowParent->setChecked(model->textFollowParent);
    ui->lineEdit_TextString->setEnabled(!model->textFollowParent);
    ui->checkBox_PosFollowParent->setChecked(model->followsParent);
    ui->checkBox_Transparent->setChecked(model->transparent);
    ui->pushButton_BGColor->setEnabled(!model->transparent);
    blockEditSignals(false);
}

void LabelWidget::retranslateForm()
{
    ui->retranslateUi(this);
}

void LabelWidget::paramChanged(int code, bool)
{
    if (code == LabelFontSize)
        emit sigLabelSizeChanged(mSceneObject);
    else if (code >= LabelPosX && code <= LabelRotZ)
        emit sigLabelTransformChanged(mSceneObject);
}

void LabelWidget::recordUndoState(int undoKind)
{
    if (undoKind == UndoLabelSize) {
        if (label())
            label()->fontSizeUndo = label()->fontSize;
        return;
    }
    ObjectPanelBase::recordUndoState(undoKind);
}

void LabelWidget::requestUndo(int undoKind)
{
    if (undoKind == UndoMoveSceneObj)
        emit sigSetUndoMoveSceneObj(mSceneObject);
    else if (undoKind == UndoLabelSize)
        emit sigSetUndoLabelSize(mSceneObject);
}

void LabelWidget::on_lineEdit_TextString_textChanged(const QString &text)
{
    if (!label())
        return;
    label()->text = text;
    emit sigLabelSizeChanged(mSceneObject);
}

void LabelWidget::on_comboBox_TextAlign_currentIndexChanged(int index)
{
    if (!label() || index < 0)
        return;
    label()->alignment = index;
    emit sigLabelSizeChanged(mSceneObject);
}

bool LabelWidget::pickColor(QColor *color, QWidget *swatch)
{
    QColor chosen;
    if (!ColorDialog::getColor(*color, chosen) || !chosen.isValid())
        return false;
    *color = chosen;
    setButtonColor(swatch, chosen);
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
    return true;
}

void LabelWidget::on_pushButton_LabelColor_clicked()
{
    if (label())
        pickColor(&label()->textColor, ui->pushButton_LabelColor);
}

void LabelWidget::on_pushButton_BGColor_clicked()
{
    if (label())
        pickColor(&label()->backgroundColor, ui->pushButton_BGColor);
}

void LabelWidget::on_checkBox_Transparent_toggled(bool checked)
{
    if (!label())
        return;
    label()->transparent = checked;
    ui->pushButton_BGColor->setEnabled(!checked);
    emit sigLabelTransformChanged(mSceneObject);
}

void LabelWidget::on_checkBox_PosFollowParent_toggled(bool checked)
{
    if (!label())
        return;
    // The stored position stays; only how it is read changes.
    label()->followsParent = checked;
    emit sigLabelTransformChanged(mSceneObject);
    setRanges();
    refreshFromModel();
}

void LabelWidget::on_checkBox_TextFollowParent_toggled(bool checked)
{
    LabelModel *model = label();
    if (!model)
        return;
    model->textFollowParent = checked;
    ui->lineEdit_TextString->setEnabled(!checked);
    blockEditSignals(true);
    ui->lineEdit_TextString->setText(model->getDisplayText());
    blockEditSignals(false);
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
}
