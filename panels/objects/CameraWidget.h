#pragma once
// A camera's page of the inspector: place, turn, field of view and whether
// its body is drawn.
#include "RoomObjectPanel.h"

#include <QPointF>
#include <QVector3D>

#include <memory>

class CameraModel;
struct ViewCamera;

namespace Ui {
class CameraWidget;
}

class CameraWidget : public RoomObjectPanel
{
    Q_OBJECT
public:
    enum CameraParam {
        ParamPosX = 0,
        ParamPosY = 1,
        ParamPosZ = 2,
        ParamRotX = 3,
        ParamRotY = 4,
        ParamRotZ = 5,
        ParamFov = 6,
    };
    // Field of view, degrees: wider than 170 degenerates the perspective.
    static constexpr float kMinFov = 50.0f;
    static constexpr float kMaxFov = 170.0f;

    explicit CameraWidget(QWidget *parent = nullptr);
    ~CameraWidget() override;

    Ui::CameraWidget *form() const { return ui.get(); }
    CameraModel *model() const;

    // Where the world point p lands in the 3D view's window (y downwards)
    // through view, and its depth. False, nothing written, for a point at
    // or behind the eye (w <= 0).
    static bool calcScenePos(const ViewCamera &view, const QVector3D &p, int sceneHeight, QPointF *scenePos,
                             float *depth);

signals:
    void sigCameraChanged(SceneObject *sceneObj);
    void sigObjVisibleChanged(SceneObject *sceneObj, bool visible);
    void sigCameraTransformChanged(SceneObject *sceneObj);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);

protected:
    void applyRanges() override;
    void showDefaults() override;
    void showOwnWidgets() override;

private slots:
    // Writes where the active projectors' grid nodes fall in the camera's view to the log.
    void on_pushButton_CalcBorder_clicked();

private:
    std::unique_ptr<Ui::CameraWidget> ui;
};
