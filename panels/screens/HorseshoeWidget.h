#pragma once
// Inspector page of a horseshoe screen: a half circle (or two corners round
// a flat middle) with two straight legs, standing on one of the four upright
// walls or free, turned about the vertical axis; on a wall it is kept in the
// room after every size edit and fits the room on request.

#include "ScreenPanelBase.h"

#include <QList>

#include <memory>

namespace Ui {
class HorseshoeWidget;
}
class HorseshoeModel;

class HorseshoeWidget : public ScreenPanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the panel's own pairs (the yaw is the base's
    // rotation pair RotY); the layout pairs are the layout section's.
    enum HorseshoeParam { PosX = 0, PosY, PosZ, RotY = 4, Radius = 6, FlatRatio, Height, LegLength };

    explicit HorseshoeWidget(QWidget *parent = nullptr);
    ~HorseshoeWidget() override;

    Ui::HorseshoeWidget *form() const { return ui.get(); }
    // Limits of radius, height and leg length in metres on the shown wall.
    void calcShapeRange(QPair<float, float> *radius, QPair<float, float> *height, QPair<float, float> *leg) const;

signals:
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigSetUndoHorseshoeSize(SceneObject *sceneObj);
    void sigSetUndoImgOffset(SceneObject *sceneObj);
    void sigSetUndoFitToWall(SceneObject *sceneObj);
    void sigPrjListLensMoved(QList<ProjectorModel *> prjList);

protected:
    void saveSizeUndo() override;
    void afterSizeEdit(int code) override;
    void keepOnWall(QVector3D *position, float width, float height) const override;
    void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const override;
    void setShapeRanges() override;

private:
    std::unique_ptr<Ui::HorseshoeWidget> ui;
};
