#include "CameraWidget.h"
#include "ui_CameraWidget.h"

#include "app/widgets/StyleSheets.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "project/UndoMememto.h"
#include "projectors/ProjectorModel.h"
#include "view3d/ViewCamera.h"

#include <QDebug>

namespace {
// Where a new camera stands: 1.5 m up, behind the default room's back wall.
const QVector3D kNewCamera(0.0f, 1.5f, 6.667f);
const QVector3D kDefaultReference(-4.0f, 0.0f, -5.0f);
} // namespace

CameraWidget::CameraWidget(QWidget *parent)
    : ObjectPanelBase("CameraWidget", parent)
    , ui(new Ui::CameraWidget)
{
    useOwnReference(kDefaultReference);
    ui->setupUi(this);
    initStyle();
    PanelKit::clampTypedNumbers(ui->frame_Body);

    auto position = [this](int axis) {
        return [this, axis]() -> float * { return model() ? &model()->position[axis] : nullptr; };
    };
    auto rotation = [this](int axis) {
        return [this, axis]() -> float * { return model() ? &model()->rotation[axis] : nullptr; };
    };
    addPair(ParamPosX, ui->slider_PosX, ui->spinBox_PosX, PositionX, UndoMoveSceneObj, position(0));
    addPair(ParamPosY, ui->slider_PosY, ui->spinBox_PosY, PositionY, UndoMoveSceneObj, position(1));
    addPair(ParamPosZ, ui->slider_PosZ, ui->spinBox_PosZ, PositionZ, UndoMoveSceneObj, position(2));
    addPair(ParamRotX, ui->slider_RotX, ui->spinBox_RotX, Plain, UndoMoveSceneObj, rotation(0));
    addPair(ParamRotY, ui->slider_RotY, ui->spinBox_RotY, Plain, UndoMoveSceneObj, rotation(1));
    addPair(ParamRotZ, ui->slider_RotZ, ui->spinBox_RotZ, Plain, UndoMoveSceneObj, rotation(2));
    addPair(ParamFov, ui->slider_FOV, ui->spinBox_FOV, Plain, NoUndo,
            [this]() -> float * { return model() ? &model()->fov : nullptr; });

    addSection(ui->toolButton_Position, ui->toolButton_TextPosition, {ui->frame_PositionEdit});
    addSection(ui->toolButton_Property, ui->toolButton_TextProperty, {ui->frame_PropertyEdit});
    addSection(ui->toolButton_Analyze, ui->toolButton_TextAnalyze, {ui->frame_AnalyzeEdit});
    initPanel(ui->frame_Body);
    ui->frame_AnalyzeTitle->hide();
    ui->frame_AnalyzeEdit->hide();
}

CameraWidget::~CameraWidget()
{
    delete ui;
}

CameraModel *CameraWidget::model() const
{
    return modelAs<CameraModel>();
}

void CameraWidget::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->scrollAreaWidgetContents->setStyleSheet(styleDarkBackground);
    for (QWidget *title : {ui->frame_PositionTitle, ui->frame_PropertyTitle, ui->frame_AnalyzeTitle})
        title->setStyleSheet(styleGroupFrame + styleItemToolButtons);
    ui->frame_Body->setStyleSheet(styleSlider + styleSpinBox + styleToolTip + styleScrollBar);
}

void CameraWidget::applyRanges()
{
    // One room width either side of the centre line, twice the height, and
    // from the front wall to twice the depth.
    const float w = metreToUnit(globalSettings.roomWidth, unit());
    const float h = metreToUnit(globalSettings.roomHeight, unit());
    const float d = metreToUnit(globalSettings.roomDepth, unit());
    const QVector3D r = referencePosition();
    const float rx = metreToUnit(r.x(), unit());
    const float ry = metreToUnit(r.y(), unit());
    const float rz = metreToUnit(r.z(), unit());
    setLengthRange(ui->spinBox_PosX, -w - rx, w - rx);
    setLengthRange(ui->spinBox_PosY, -ry, 2 * h - ry);
    setLengthRange(ui->spinBox_PosZ, -d / 2 - rz, 2 * d - rz);
    for (QDoubleSpinBox *spin : {ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ})
        setAngleRange(spin, -180.0f, 180.0f);
    setAngleRange(ui->spinBox_FOV, kMinFov, kMaxFov);
}

void CameraWidget::resetUI()
{
    blockEditSignals(true);
    const QVector3D r = referencePosition();
    QSlider *sliders[3] = {ui->slider_PosX, ui->slider_PosY, ui->slider_PosZ};
    QDoubleSpinBox *spins[3] = {ui->spinBox_PosX, ui->spinBox_PosY, ui->spinBox_PosZ};
    for (int i = 0; i < 3; ++i)
        setSpinSliderValue(metreToUnit(kNewCamera[i] - r[i], unit()), sliders[i], spins[i]);
    setSpinSliderValue(0.0f, ui->slider_RotX, ui->spinBox_RotX);
    setSpinSliderValue(0.0f, ui->slider_RotY, ui->spinBox_RotY);
    setSpinSliderValue(0.0f, ui->slider_RotZ, ui->spinBox_RotZ);
    setSpinSliderValue(75.0f, ui->slider_FOV, ui->spinBox_FOV);
    ui->checkBox_Visible->setChecked(false);
    sections()->collapseAll();
    blockEditSignals(false);
}

void CameraWidget::retranslateForm()
{
    ui->retranslateUi(this);
}

void CameraWidget::refreshFromModel()
{
    const CameraModel *camera = model();
    if (!camera)
        return;
    blockEditSignals(true);
    showAllPairs();
    ui->checkBox_Visible->setChecked(camera->visible);
    blockEditSignals(false);
}

void CameraWidget::paramChanged(int code, bool)
{
    if (code < ParamPosX || code > ParamFov)
        return;
    if (code >= ParamRotX)
        model()->updateOrientation();
    emit sigCameraTransformChanged(sceneObject());
}

void CameraWidget::requestUndo(int undoKind)
{
    if (undoKind == UndoMoveSceneObj && sceneObject())
        emit sigSetUndoMoveSceneObj(sceneObject());
}

void CameraWidget::on_checkBox_Visible_toggled(bool checked)
{
    if (!model())
        return;
    model()->visible = checked;
    emit sigCameraChanged(sceneObject());
    emit sigObjVisibleChanged(sceneObject(), checked);
}

bool CameraWidget::calcScenePos(const ViewCamera &view, const QVector3D &p, int sceneHeight,
                                QPointF *scenePos, float *depth)
{
    const QVector4D c = view.mProjection * view.mView * QVector4D(p, 1.0f);
    if (!(c.w() > 0.0f))
        return false;
    const float nx = c.x() / c.w();
    const float ny = c.y() / c.w();
    const QRectF &vp = view.mViewport;
    const double x = vp.x() + vp.width() / 2.0 * double(nx + 1.0f);
    const double y = sceneHeight - (vp.y() + vp.height() / 2.0 * double(ny + 1.0f));
    if (scenePos)
        *scenePos = QPointF(x, y);
    if (depth)
        *depth = c.w();
    return true;
}

void CameraWidget::on_pushButton_CalcBorder_clicked()
{
    qDebug().noquote() << "CalcBorder_clicked: ";
    const CameraModel *camera = model();
    // A camera never looked through has no view record yet: model lines only.
    const ViewCamera *view = camera ? camera->viewRecord : nullptr;
    for (const ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        if (!prj || !prj->isActive())
            continue;
        qDebug().noquote() << "Model = " + prj->mModelName;
        if (!view)
            continue;
        for (int i = 0; i < prj->mGridNodePoints.size(); ++i) {
            const QVector3D &p = prj->mGridNodePoints.at(i);
            QPointF s;
            float d = 0.0f;
            if (!calcScenePos(*view, p, globalSettings.viewHeight, &s, &d))
                continue; // behind the eye: no place in the window
            qDebug() << "gridInd = " << i << ", world pos = " << p << "scene Pos = " << s << ", depth = " << d;
        }
    }
}
