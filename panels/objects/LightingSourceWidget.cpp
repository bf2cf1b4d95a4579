/*
 * Binds a light's place and intensity to the LightingSourceModel shown, and its check box to the
 * visible flag. The constructor registers the pairs, their follow-up signals and the move undo
 * request; edits then reach the model through the base class, and refreshFromModel brings the
 * model's values back, ending with showOwnWidgets.
 */
#include "LightingSourceWidget.h"
#include "ui_LightingSourceWidget.h"

#include "widgets/StyleSheets.h"
#include "core/LightingSourceModel.h"
#include "core/SceneObject.h"
#include "project/UndoMememto.h"

namespace {
// A new light hangs 4.4 m up over the floor centre.
const QVector3D kNewLight(0.0f, 4.4f, 0.0f);
} // namespace

LightingSourceWidget::LightingSourceWidget(QWidget *parent)
    : RoomObjectPanel("LightingSourceWidget", parent)
    , ui(new Ui::LightingSourceWidget)
{
    useOwnReference(defaultReference());
    useForm(ui.get());
    styleForm(ui->scrollAreaWidgetContents, {ui->frame_PositionTitle, ui->frame_PropertyTitle}, ui->frame_Body,
              styleSlider + styleSpinBox + styleToolTip + styleCheckBox + styleScrollBar);

    // Three sliders and no more, so the light gets place pairs and no turn pairs.
    addMovePairs(ParamPosX, {ui->slider_LightSourcePosX, ui->slider_LightSourcePosY, ui->slider_LightSourcePosZ},
                 {ui->spinBox_LightSourcePosX, ui->spinBox_LightSourcePosY, ui->spinBox_LightSourcePosZ},
                 [this](int) { emit sigLightSourceTransformChanged(sceneObject()); });
    addPair(ParamIntensity, ui->slider_LightSourceIntensity, ui->spinBox_LightSourceIntensity, Plain, NoUndo,
            [this]() -> float * { return model() ? &model()->intensity : nullptr; });
    addFollowUp(ParamIntensity, [this](int) { emit sigLightSourceChanged(sceneObject()); });
    addUndoKind(UndoMoveSceneObj, nullptr, [this] { emit sigSetUndoMoveSceneObj(sceneObject()); });
    addVisibleSwitch(ui->checkBox_Visible, &LightingSourceWidget::sigLightSourceChanged,
                     &LightingSourceWidget::sigObjVisibleChanged);

    addSection(ui->toolButton_LightPos, ui->toolButton_TextLightPos, {ui->frame_PositionEdit});
    addSection(ui->toolButton_LightProperty, ui->toolButton_TextLightProperty, {ui->frame_PropertyEdit});
    initPanel(ui->frame_Body);
}

// The deletion of the form needs the complete Ui type, which the header only declares.
LightingSourceWidget::~LightingSourceWidget() = default;

LightingSourceModel *LightingSourceWidget::model() const
{
    return modelAs<LightingSourceModel>();
}

void LightingSourceWidget::applyRanges()
{
    setFreeMoveRanges();
    // Decimals come before step and range because QDoubleSpinBox rounds its bounds to the decimals
    // in force.
    ui->spinBox_LightSourceIntensity->setDecimals(1);
    ui->spinBox_LightSourceIntensity->setSingleStep(0.1);
    ui->spinBox_LightSourceIntensity->setRange(0.0, 5.0);
}

// The place is shown against the reference: with the default one of (-4, 0, -5) a new light reads
// 4, 4.4 and 5 m.
void LightingSourceWidget::showDefaults()
{
    showMoveDefaults(kNewLight);
    setSpinSliderValue(1.0f, ui->slider_LightSourceIntensity, ui->spinBox_LightSourceIntensity);
    ui->checkBox_Visible->setChecked(true);
}

// Called by refreshFromModel after its model check and with edit signals blocked, so ticking the
// box here does not announce a visibility change.
void LightingSourceWidget::showOwnWidgets()
{
    ui->checkBox_Visible->setChecked(model()->visible);
}

