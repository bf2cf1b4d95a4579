#pragma once
// Inspector page of a round cave: four upright walls round a box, edited by
// width, height and depth, which sides carry screen, and its yaw; it may
// stay in the room centre.

#include "ScreenPanelBase.h"

#include <QList>

#include <memory>

namespace Ui {
class RoundcaveWidget;
}

class RoundcaveWidget : public ScreenPanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the round cave's pairs; the yaw is the base's
    // rotation pair about y.
    enum RoundcaveParam { PosX = 0, PosY, PosZ, RotY = 4, Width = 6, Height, Depth, Opacity };

    explicit RoundcaveWidget(QWidget *parent = nullptr);
    ~RoundcaveWidget() override;

    Ui::RoundcaveWidget *form() const { return ui.get(); }

signals:
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigSetUndoRoundcaveSize(SceneObject *sceneObj);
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
    void resetShape() override;
    void refreshShape() override;

private:
    void sideToggled(bool ScreenShapeModel::*open, bool checked);
    void showSides(bool carried[4]);

    std::unique_ptr<Ui::RoundcaveWidget> ui;
};
