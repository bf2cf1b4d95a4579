/*
 * Edits a camera's place, turn, field of view and visibility, and can log where projector grid
 * nodes land in its view. Slider edits reach the model through pairs registered with the base
 * panel, and one shared follow-up re-aims the camera where needed before signalling the change.
 * The logging path is separate: it takes the view record kept by the model and projects each node
 * through calcScenePos().
 */
#include "CameraWidget.h"
#include "ui_CameraWidget.h"

#include "widgets/StyleSheets.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "project/UndoMememto.h"
#include "projectors/ProjectorModel.h"
#include "view3d/ViewCamera.h"
#include "core/Logging.h"

#include <QDebug>

namespace {
// Where a new camera stands: 1.5 m up, behind the default room's back wall.
const QVector3D kNewCamera(0.0f, 1.5f, 6.667f);
} // namespace

CameraWidget::CameraWidget(QWidget *parent)
    : RoomObjectPanel("CameraWidget", parent)
    , ui(new Ui::CameraWidget)
{
    useOwnReference(defaultReference());
    useForm(ui.get());
    styleForm(ui->scrollAreaWidgetContents, {ui->frame_PositionTitle, ui->frame_PropertyTitle, ui->frame_AnalyzeTitle},
              ui->frame_Body, styleSlider + styleSpinBox + styleToolTip + styleScrollBar);

    // A turn or a new field of view re-aims the camera.
    const FollowUp moved = [this](int code) {
        // The test leans on the numbering of CameraParam: positions are 0 to 2, turns 3 to 5 and
        // the field of view 6, so one comparison picks out the last four. The orientation is
        // updated before the signal so that receivers see the new aim.
        if (code >= ParamRotX)
            model()->updateOrientation();
        emit sigCameraTransformChanged(sceneObject());
    };
    addMovePairs(ParamPosX, {ui->slider_PosX, ui->slider_PosY, ui->slider_PosZ, ui->slider_RotX, ui->slider_RotY, ui->slider_RotZ},
                 {ui->spinBox_PosX, ui->spinBox_PosY, ui->spinBox_PosZ, ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ},
                 moved);
    // The field of view is registered with NoUndo, so unlike a move it has no undo kind here.
    addPair(ParamFov, ui->slider_FOV, ui->spinBox_FOV, Plain, NoUndo,
            [this]() -> float * { return model() ? &model()->fov : nullptr; });
    // addMovePairs() covers only the six place and turn codes, so the field of view needs its
    // follow-up attached separately.
    addFollowUp(ParamFov, moved);
    addUndoKind(UndoMoveSceneObj, nullptr, [this] { emit sigSetUndoMoveSceneObj(sceneObject()); });
    addVisibleSwitch(ui->checkBox_Visible, &CameraWidget::sigCameraChanged, &CameraWidget::sigObjVisibleChanged);

    addSections({"Position", "Property", "Analyze"});
    initPanel(ui->frame_Body);
    ui->frame_AnalyzeTitle->hide();
    ui->frame_AnalyzeEdit->hide();
}

CameraWidget::~CameraWidget() = default;

CameraModel *CameraWidget::model() const
{
    return modelAs<CameraModel>();
}

void CameraWidget::applyRanges()
{
    setFreeMoveRanges();
    setAngleRange(ui->spinBox_FOV, kMinFov, kMaxFov);
}

void CameraWidget::showDefaults()
{
    showMoveDefaults(kNewCamera);
    // The default, in degrees, has to stay between kMinFov and kMaxFov.
    setSpinSliderValue(75.0f, ui->slider_FOV, ui->spinBox_FOV);
    ui->checkBox_Visible->setChecked(false);
}

void CameraWidget::showOwnWidgets()
{
    ui->checkBox_Visible->setChecked(model()->visible);
}

// Goes from world to clip space, divides by w to get -1 to 1, then scales to the viewport. With an
// 800 by 600 viewport at the origin and sceneHeight 600, a point at (0.5, 0.5) after the divide
// lands at x = 400 * 1.5 = 600 and y = 600 - 300 * 1.5 = 150.
bool CameraWidget::calcScenePos(const ViewCamera &view, const QVector3D &p, int sceneHeight,
                                QPointF *scenePos, float *depth)
{
    const QVector4D c = view.mProjection * view.mView * QVector4D(p, 1.0f);
    // Written as a negation so that a NaN w is turned away too, which a plain w <= 0 test would
    // let through.
    if (!(c.w() > 0.0f))
        return false;
    const float nx = c.x() / c.w();
    const float ny = c.y() / c.w();
    const QRectF &vp = view.mViewport;
    const double x = vp.x() + vp.width() / 2.0 * double(nx + 1.0f);
    // The viewport counts y upwards while the window counts it downwards, hence the subtraction
    // from the full height.
    const double y = sceneHeight - (vp.y() + vp.height() / 2.0 * double(ny + 1.0f));
    if (scenePos)
        *scenePos = QPointF(x, y);
    // This is the clip-space w, not a 0 to 1 depth-buffer value. Either output pointer may be
    // null.
    if (depth)
        *depth = c.w();
    return true;
}

void CameraWidget::on_pushButton_CalcBorder_clicked()
{
    qCDebug(lcObjPanels).noquote() << "CalcBorder_clicked: ";
    const CameraModel *camera = model();
    // A camera never looked through has no view record yet: model lines only.
    const ViewCamera *view = camera ? camera->viewRecord : nullptr;
    for (const ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        if (!prj || !prj->isActive())
            continue;
        qCDebug(lcObjPanels).noquote() << "Model = " + prj->mModelName;
        if (!view)
            continue;
        for (int i = 0; i < prj->mGridNodePoints.size(); ++i) {
            const QVector3D &p = prj->mGridNodePoints.at(i);
            QPointF s;
            float d = 0.0f;
            // Only points at or behind the eye are skipped; a node beyond the window's edges is
            // still logged, with coordinates outside the viewport.
            if (!calcScenePos(*view, p, globalSettings.viewHeight, &s, &d))
                continue; // behind the eye: no place in the window
            qCDebug(lcObjPanels) << "gridInd = " << i << ", world pos = " << p << "scene Pos = " << s << ", depth = " << d;
        }
    }
}
