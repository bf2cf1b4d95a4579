#include "LightingSourceWidget.h"
#include "ui_LightingSourceWidget.h"

#include "app/widgets/StyleSheets.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "project/UndoMememto.h"

namespace {
// A new light hangs 4.4 m up over the floor centre.
const QVector3D kNewLight(0.0f, 4.4f, 0.0f);
const QVector3D kLightDefaultReference(-4.0f, 0.0f, -5.0f);
} // namespace

LightingSourceWidget::LightingSourceWidget(QWidget *parent)
    : ObjectPanelBase("LightingSourceWidget", parent)
    , ui(new Ui::LightingSourceWidget)
{
    useOwnReference(kLightDefaultReference);
    ui->setupUi(this);
    initStyle();
    PanelKit::clampTypedNumbers(ui->frame_Body);

    auto position = [this](int axis) {
        return [this, axis]() -> float * { return model() ? &model()->position[axis] : nullptr; };
    };
    addPair(ParamPosX, ui->slider_LightSourcePosX, ui->spinBox_LightSourcePosX, PositionX, UndoMoveSceneObj,
            position(0));
    addPair(ParamPosY, ui->slider_LightSourcePosY, ui->spinBox_LightSourcePosY, PositionY, UndoMoveSceneObj,
            position(1));
    addPair(ParamPosZ, ui->slider_LightSourcePosZ, ui->spinBox_LightSourcePosZ, PositionZ, UndoMoveSceneObj,
            position(2));
    addPair(ParamIntensity, ui->slider_LightSourceIntensity, ui->spinBox_LightSourceIntensity, Plain, NoUndo,
            [this]() -> float * { return model() ? &model()->intensity : nullptr; });

    addSection(ui->toolButton_LightPos, ui->toolButton_TextLightPos, {ui->frame_PositionEdit});
    addSection(ui->toolButton_LightProperty, ui->toolButton_TextLightProperty, {ui->frame_PropertyEdit});
    initPanel(ui->frame_Body);
}

LightingSourceWidget::~LightingSourceWidget()
{
    delete ui;
}

LightingSourceModel *LightingSourceWidget::model() const
{
    return modelAs<LightingSourceModel>();
}

void LightingSourceWidget::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->scrollAreaWidgetContents->setStyleSheet(styleDarkBackground);
    for (QWidget *title : {ui->frame_PositionTitle, ui->frame_PropertyTitle})
        title->setStyleSheet(styleGroupFrame + styleItemToolButtons);
    ui->frame_Body->setStyleSheet(styleSlider + styleSpinBox + styleToolTip + styleCheckBox + styleScrollBar);
}

void LightingSourceWidget::applyRanges()
{
    const float w = metreToUnit(globalSettings.roomWidth, unit());
    const float h = metreToUnit(globalSettings.roomHeight, unit());
    const float d = metreToUnit(globalSettings.roomDepth, unit());
    const QVector3D r = referencePosition();
    const float rx = metreToUnit(r.x(), unit());
    const float ry = metreToUnit(r.y(), unit());
    const float rz = metreToUnit(r.z(), unit());
    setLengthRange(ui->spinBox_LightSourcePosX, -w - rx, w - rx);
    setLengthRange(ui->spinBox_LightSourcePosY, -ry, 2 * h - ry);
    setLengthRange(ui->spinBox_LightSourcePosZ, -d / 2 - rz, 2 * d - rz);
    ui->spinBox_LightSourceIntensity->setDecimals(1);
    ui->spinBox_LightSourceIntensity->setSingleStep(0.1);
    ui->spinBox_LightSourceIntensity->setRange(0.0, 5.0);
}

void LightingSourceWidget::resetUI()
{
    blockEditSignals(true);
    const QVector3D r = referencePosition();
    QSlider *sliders[3] = {ui->slider_LightSourcePosX, ui->slider_LightSourcePosY, ui->slider_LightSourcePosZ};
    QDoubleSpinBox *spins[3] = {ui->spinBox_LightSourcePosX, ui->spinBox_LightSourcePosY,
                                ui->spinBox_LightSourcePosZ};
    for (int i = 0; i < 3; ++i)
        setSpinSliderValue(metreToUnit(kNewLight[i] - r[i], unit()), sliders[i], spins[i]);
    setSpinSliderValue(1.0f, ui->slider_LightSourceIntensity, ui->spinBox_LightSourceIntensity);
    ui->checkBox_Visible->setChecked(true);
    sections()->collapseAll();
    blockEditSignals(false);
}

void LightingSourceWidget::retranslateForm()
{
    ui->retranslateUi(this);
}

void LightingSourceWidget::refreshFromModel()
{
    const LightingSourceModel *light = model();
    if (!light)
        return;
    blockEditSignals(true);
    showAllPairs();
    ui->checkBox_Visible->setChecked(light->visible);
    blockEditSignals(false);
}

void LightingSourceWidget::paramChanged(int code, bool)
{
    if (code >= ParamPosX && code <= ParamPosZ)
        emit sigLightSourceTransformChanged(sceneObject());
    else if (code == ParamIntensity)
        emit sigLightSourceChanged(sceneObject());
}

void LightingSourceWidget::requestUndo(int undoKind)
{
    if (undoKind == UndoMoveSceneObj && sceneObject())
        emit sigSetUndoMoveSceneObj(sceneObject());
}

void LightingSourceWidget::on_checkBox_Visible_toggled(bool checked)
{
    if (!model())
        return;
    model()->visible = checked;
    emit sigLightSourceChanged(sceneObject());
    emit sigObjVisibleChanged(sceneObject(), checked);
}
