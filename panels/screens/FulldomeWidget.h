#pragma once
// Inspector page of a full dome: a sphere or ellipsoid shell open at the
// bottom, placed by its floor point, turned by pan and tilt.

#include "DomePanelBase.h"

#include <QList>

#include <memory>

namespace Ui {
class FulldomeWidget;
}
class ProjectorModel;

class FulldomeWidget : public DomePanelBase
{
    Q_OBJECT
public:
    // Parameter codes of the full dome's pairs; 10 is the opacity code, no
    // widget sends it.
    enum FulldomeParam { Radius2 = Radius + 1, Radius3, OpenRate, RingOpening };

    explicit FulldomeWidget(QWidget *parent = nullptr);
    ~FulldomeWidget() override;

    Ui::FulldomeWidget *form() const { return ui.get(); }

    // Radius limits of the spherical dome (metres): up to the room's height
    // at the open rate, half its depth and half its width.
    void calcScreenSizeRange(float range[2]) const;
    // Radius, radius 2 and radius 3 limits of the ellipsoid.
    void calcShapeRange(float r1Range[2], float r2Range[2], float r3Range[2]) const;

signals:
    void sigBrightnessActiveChanged(SceneObject *sceneObj);
    void sigSetUndoFulldomeSize(SceneObject *sceneObj);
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
    QVector3D resetPosition() const override { return QVector3D(); }
    // The full dome keeps its size and place when the room changes.
    void roomSizeChanged() override {}

private:
    void ellipsoidToggled(bool on);
    void enableEllipsoidPairs(bool on);
    // Dome height over the radius that sets it (1 to 2 for open rates 100 to 0).
    float heightRatio() const;
    // Largest radius whose dome is as high as the room.
    float heightLimit() const;

    std::unique_ptr<Ui::FulldomeWidget> ui;
};
