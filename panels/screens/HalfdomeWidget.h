#pragma once
// Inspector page of a half dome: a spherical cap from a shallow one up to
// a hemisphere, placed by the point one radius in front of its axis.

#include "DomePanelBase.h"

#include <QList>

#include <memory>

namespace Ui {
class HalfdomeWidget;
}
class ProjectorModel;

class HalfdomeWidget : public DomePanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the half dome's pairs; 8 is the opacity code, no
    // widget sends it.
    enum HalfdomeParam { CapSize = Radius + 1, RingOpening };

    explicit HalfdomeWidget(QWidget *parent = nullptr);
    ~HalfdomeWidget() override;

    Ui::HalfdomeWidget *form() const { return ui.get(); }

    // Radius limits (metres): the cap within the room's height, width and
    // depth at its cap size.
    void calcShapeRange(float range[2]) const;

signals:
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigSetUndoHalfdomeSize(SceneObject *sceneObj);
    void sigSetUndoFitToWall(SceneObject *sceneObj);
    void sigPrjListLensMoved(QList<ProjectorModel *> prjList);

protected:
    void writeShapeValue(int code, float value) override;
    void setRadiusRanges() override;
    void showShapeValues() override;
    bool cutRadiiToRoom() override;
    void resetShape() override;
    void fitShape() override;
    void keepOnWall(QVector3D *position, float width, float height) const override;
    void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const override;
    QVector3D roomCentrePosition() const override;
    // A smaller room cuts the radius (a size entry) and keeps the dome in it.
    void roomSizeChanged() override;

private:
    std::unique_ptr<Ui::HalfdomeWidget> ui;
};
