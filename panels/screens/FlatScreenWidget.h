#pragma once
// Inspector page of a flat screen: position and wall, size with aspect
// ratio and diagonal, switches and colours, texture and analysis, and the
// layout-assist section placed into its form.

#include "ScreenPanelBase.h"

#include <memory>

namespace Ui {
class FlatScreenWidget;
}
class FlatScreenModel;

class FlatScreenWidget : public ScreenPanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the flat panel's pairs.
    enum FlatScreenParam {
        PosX = 0, PosY, PosZ, RotX, RotY, RotZ, Width, Height, Opacity, PjnAreaHOffset, PjnAreaVOffset,
        ScreenBlendHori, ScreenBlendVert, LayoutDistance, LayoutDistanceTracking, LockPjnY, LockPjnZ, RowPitch,
    };

    explicit FlatScreenWidget(QWidget *parent = nullptr);
    ~FlatScreenWidget() override;

    Ui::FlatScreenWidget *form() const { return ui.get(); }
    float diagonal() const { return mDiagonal; }
    void getSizeRange(QPair<float, float> *width, QPair<float, float> *height) const;
    void updateSizeEditors(FlatScreenModel *model);

public slots:
    void slotScreenSizeChanged();

signals:
    void sigBrightnessActiveChanged(SceneObject *sceneObj);
    void sigDepthAnalysisActiveChanged(SceneObject *sceneObj);
    void sigSetUndoFlatSize(SceneObject *sceneObj);
    void sigSetUndoImgOffset(SceneObject *sceneObj);
    void sigSetUndoFitToWall(SceneObject *sceneObj);
    void sigDeleteSceneObjByInspector(SceneObject *sceneObj);

protected:
    void mousePressEvent(QMouseEvent *event) override;

    void aspectChanged(int index) override;
    void writeSize(int code, float value) override;
    void saveSizeUndo() override;
    void afterSizeEdit(int code) override;
    void keepOnWall(QVector3D *position, float width, float height) const override;
    void setShapeRanges() override;
    void resetShape() override;
    void refreshShape() override;

private:
    void diagonalEditingFinished();
    void showDiagonal();

    std::unique_ptr<Ui::FlatScreenWidget> ui;
    float mDiagonal = 0.0f;
};
