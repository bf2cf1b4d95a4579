#pragma once
// Inspector page of a cylinder screen: an upright ring with an elliptic plan,
// edited by its two radii, height, ring opening and pan; it stays inside the
// room, or in the room centre.

#include "ScreenPanelBase.h"

#include <QList>

#include <memory>

namespace Ui {
class CylinderScreenWidget;
}

class CylinderScreenWidget : public ScreenPanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the cylinder's pairs; it has no rotation pairs.
    enum CylinderScreenParam { PosX = 0, PosY, PosZ, PanAngle, Radius1, Radius2, Height, Opening, Opacity };

    explicit CylinderScreenWidget(QWidget *parent = nullptr);
    ~CylinderScreenWidget() override;

    Ui::CylinderScreenWidget *form() const { return ui.get(); }

signals:
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigSetUndoCylinderSize(SceneObject *sceneObj);
    void sigSetUndoImgOffset(SceneObject *sceneObj);
    void sigPrjListLensMoved(QList<ProjectorModel *> prjList);

protected:
    void saveSizeUndo() override;
    void afterSizeEdit(int code) override;
    bool sizeDispatchRefreshes() const override { return false; }
    void keepOnWall(QVector3D *position, float width, float height) const override;
    void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const override;
    QVector3D roomCentrePosition() const override;
    void roomSizeChanged() override {}
    void fitShape() override;
    void setShapeRanges() override;
    QVector3D resetPosition() const override;

private:
    std::unique_ptr<Ui::CylinderScreenWidget> ui;
};
