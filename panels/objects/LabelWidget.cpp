/*
 * Edits one text label: changes in the widgets are written to the LabelModel being shown and then
 * announced with a signal. Place, turn and font size run as pairs registered in the constructor,
 * while text, alignment, colours and check boxes have on_ slots that setupUi connects by name. In
 * the other direction refreshFromModel sets the ranges, fills the pairs and then calls
 * showOwnWidgets. The model's followsParent flag decides the reference position, and through it
 * both the ranges and the numbers shown.
 */
#include "LabelWidget.h"
#include "ui_LabelWidget.h"

#include "PanelLengths.h"

#include "GlobalSettings.h"
#include "LabelModel.h"
#include "SceneObject.h"
#include "StyleSheets.h"
#include "UndoMememto.h"
#include "Units.h"

#include <QListView>

// The form is set up first because the ui pointers used for styling and pairs are unset until
// then. initPanel comes last, once pairs, undo kinds and sections are registered.
LabelWidget::LabelWidget(QWidget *parent)
    : RoomObjectPanel("LabelWidget", parent)
    , ui(new Ui::LabelWidget)
{
    useForm(ui.get());
    styleForm(ui->scrollAreaWidgetContents, {ui->frame_PositionTitle, ui->frame_ShapeTitle, ui->frame_PropertyTitle},
              ui->frame_Body, styleSlider + styleSpinBox + styleToolTip + styleScrollBar + styleBoxedLineEdit);
    ui->comboBox_TextAlign->setView(new QListView(ui->comboBox_TextAlign));
    ui->comboBox_TextAlign->setStyleSheet(styleComboBox);
    useOwnReference(defaultReference());

    addMovePairs(LabelPosX, {ui->slider_PosX, ui->slider_PosY, ui->slider_PosZ, ui->slider_RotX, ui->slider_RotY, ui->slider_RotZ},
                 {ui->spinBox_PosX, ui->spinBox_PosY, ui->spinBox_PosZ, ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ},
                 [this](int) { emit sigLabelTransformChanged(mSceneObject); });
    addPair(LabelFontSize, ui->slider_FontSize, ui->spinBox_FontSize, Length, UndoLabelSize,
            [this]() -> float * { return label() ? &label()->fontSize : nullptr; });
    addFollowUp(LabelFontSize, [this](int) { emit sigLabelSizeChanged(mSceneObject); });
    addUndoKind(UndoMoveSceneObj, nullptr, [this] { emit sigSetUndoMoveSceneObj(mSceneObject); });
    // recordUndoState runs this recorder only while a model is shown, so label() is used without a
    // check.
    addUndoKind(UndoLabelSize, [this] { label()->fontSizeUndo = label()->fontSize; },
                [this] { emit sigSetUndoLabelSize(mSceneObject); });

    addSections({"Position", "Shape", "Property"});
    // Whether the label follows its parent sets its place's ranges.
    setRangesFollowModel(true);
    initPanel(ui->frame_Body);
}

// Defined here, where Ui::LabelWidget is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
LabelWidget::~LabelWidget() = default;

LabelModel *LabelWidget::label() const
{
    return modelAs<LabelModel>();
}

// A missing object or a missing parent counts as not being under the room.
bool LabelWidget::parentIsRoom() const
{
    return mSceneObject && mSceneObject->parent && mSceneObject->parent->type == ObjSpace;
}

// A zero reference makes the spin boxes show the stored position itself: a stored x of 1 m reads 1
// for a label that follows an object, but 5 against a reference of -4.
QVector3D LabelWidget::referencePosition() const
{
    const LabelModel *model = label();
    if (model && model->followsParent && !parentIsRoom())
        return QVector3D();
    return ObjectPanelBase::referencePosition();
}

void LabelWidget::applyRanges()
{
    const QVector3D room = roomInUnit();
    const float W = room.x();
    const float H = room.y();
    const float D = room.z();
    const LabelModel *model = label();
    // In a room of 8 x 4.5 x 10 m the offsets run from -4 to 4, -2.25 to 2.25 and -5 to 5.
    if (model && referencePosition().isNull() && model->followsParent) {
        // An offset from the parent may reach half the room every way.
        setMoveRanges(-room / 2.0f, room / 2.0f);
    } else {
        // The room from its centre line and floor; before any label is
        // shown, without the reference.
        setMoveRanges(QVector3D(-W / 2.0f, 0.0f, -D / 2.0f), QVector3D(W / 2.0f, H, D / 2.0f), model != nullptr);
    }
    // The largest font size is half the room's shortest side, so 2.25 m in a room of 8 x 4.5 x 10
    // m.
    setLengthRange(ui->spinBox_FontSize, smallestShownLength(mUnit), qMin(W, qMin(H, D)) / 2.0f);
    ui->spinBox_FontSize->setSingleStep(std::pow(10.0, -mDecimals));
}

void LabelWidget::showDefaults()
{
    showMoveDefaults(QVector3D());
    setSpinSliderValue(metreToUnit(0.3f, mUnit), ui->slider_FontSize, ui->spinBox_FontSize);
    ui->lineEdit_TextString->setText(QStringLiteral("Label"));
    ui->comboBox_TextAlign->setCurrentIndex(LabelAlignLeft);
    setButtonColor(ui->pushButton_LabelColor, QColor(192, 192, 192));
    setButtonColor(ui->pushButton_BGColor, QColor(50, 50, 50));
    ui->checkBox_TextFollowParent->setChecked(false);
    ui->checkBox_PosFollowParent->setChecked(true);
    ui->checkBox_Transparent->setChecked(true);
    ui->pushButton_BGColor->setEnabled(false);
}

// Uses the model unchecked: refreshFromModel returns before this call when no model is shown, and
// blocks the edit signals so that filling the widgets does not count as editing.
void LabelWidget::showOwnWidgets()
{
    const LabelModel *model = label();
    ui->checkBox_PosFollowParent->setEnabled(!parentIsRoom());
    ui->lineEdit_TextString->setText(model->getDisplayText());
    ui->comboBox_TextAlign->setCurrentIndex(model->alignment);
    setButtonColor(ui->pushButton_LabelColor, model->textColor);
    setButtonColor(ui->pushButton_BGColor, model->backgroundColor);
    ui->checkBox_TextFollowParent->setChecked(model->textFollowParent);
    ui->lineEdit_TextString->setEnabled(!model->textFollowParent);
    ui->checkBox_PosFollowParent->setChecked(model->followsParent);
    ui->checkBox_Transparent->setChecked(model->transparent);
    ui->pushButton_BGColor->setEnabled(!model->transparent);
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
    // Qt gives index -1 when the box has no current item; that must not be stored as an alignment.
    if (!label() || index < 0)
        return;
    label()->alignment = index;
    emit sigLabelSizeChanged(mSceneObject);
}

// The same colour is starting value and target. When the picker is cancelled askColor leaves it
// untouched, and no signal is sent.
bool LabelWidget::pickColor(QColor *color, QWidget *swatch)
{
    if (!askColor(*color, swatch, color))
        return false;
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

// The flag is stored before anything else because referencePosition, and with it the ranges and
// the refreshed numbers, depends on it.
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
    // Without the block, setText would run the textChanged slot and overwrite the label's own text
    // with the text displayed.
    blockEditSignals(true);
    ui->lineEdit_TextString->setText(model->getDisplayText());
    blockEditSignals(false);
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
}
