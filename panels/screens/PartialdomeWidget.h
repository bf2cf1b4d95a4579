#pragma once
// Inspector page of a partial dome: a band of a sphere placed on one of the
// four upright walls or free, turned by its pan angle and opened at the top,
// the bottom and around the ring.

#include "ScreenPanelBase.h"

#include <QList>

#include <memory>

namespace Ui {
class PartialdomeWidget;
}
class PartialdomeModel;

class PartialdomeWidget : public ScreenPanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the panel's own pairs; the layout pairs are the
    // layout section's.
    enum PartialdomeParam { PosX = 0, PosY, PosZ, PanAngle, Radius, TopOpenRate, BottomOpenRate, RingOpening };

    explicit PartialdomeWidget(QWidget *parent = nullptr);
    ~PartialdomeWidget() override;

    Ui::PartialdomeWidget *form() const { return ui.get(); }

signals:
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigSetUndoPartialdomeSize(SceneObject *sceneObj);
    void sigSetUndoImgOffset(SceneObject *sceneObj);
    void sigPrjListLensMoved(QList<ProjectorModel *> prjList);

protected:
    void saveSizeUndo() override;
    void afterSizeEdit(int) override {}
    // Nothing keeps the dome in the room: it may stand partly outside.
    void keepOnWall(QVector3D *, float, float) const override {}
    void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const override;
    // A dome on a wall keeps its coordinates when the room changes.
    void roomSizeChanged() override {}
    void setShapeRanges() override;

private:
    std::unique_ptr<Ui::PartialdomeWidget> ui;
};
