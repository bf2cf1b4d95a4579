#pragma once
// Inspector page of a curved screen: a section of an upright cylinder
// edited by radius, angular extent, width along the curve and height.

#include "ScreenPanelBase.h"

#include <memory>

namespace Ui {
class CurvedScreenWidget;
}
class CurvedScreenModel;

class CurvedScreenWidget : public ScreenPanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the curved panel's pairs.
    enum CurvedScreenParam {
        PosX = 0, PosY, PosZ, RotateX, RotateY, RotateZ, Width, Height, Radius, Extent, Opacity, PjnAreaHOffset,
        PjnAreaVOffset, ScreenBlendHori, ScreenBlendVert, LayoutDistance, LayoutDistanceTracking, LockPjnY,
        LockPjnZ, RowPitch,
    };

    explicit CurvedScreenWidget(QWidget *parent = nullptr);
    ~CurvedScreenWidget() override;

    Ui::CurvedScreenWidget *form() const { return ui.get(); }
    void updateSizeEditors(CurvedScreenModel *model);
    // Degrees the arc spans; 0 without a positive radius.
    static float extentOf(float width, float radius);

public slots:
    void slotPrjCollisionDetected();

signals:
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigSetUndoCurvedSize(SceneObject *sceneObj);
    void sigSetUndoImgOffset(SceneObject *sceneObj);
    void sigSetUndoFitToWall(SceneObject *sceneObj);

protected:
    void aspectChanged(int index) override;
    void writeSize(int code, float value) override;
    void saveSizeUndo() override;
    void afterSizeEdit(int code) override;
    void keepOnWall(QVector3D *position, float width, float height) const override;
    bool sizeDispatchRefreshes() const override { return false; }
    void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const override;
    void setShapeRanges() override;
    void resetShape() override;
    void refreshShape() override;

private:
    void showSize(float width, float height, float radius);

    std::unique_ptr<Ui::CurvedScreenWidget> ui;
};
