#pragma once
// Inspector page of a curved screen: a section of an upright cylinder
// edited by radius, angular extent, width along the curve and height.

#include "ScreenPanelBase.h"

#include <memory>

namespace Ui {
class CurvedScreenWidget;
}
class CurvedScreenModel;
class LayoutAssistSection;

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
    void keepScreenInRoom();
    void updateSizeEditors(CurvedScreenModel *model);
    // Degrees the arc spans; 0 without a positive radius.
    static float extentOf(float width, float radius);

    LayoutAssistSection *layoutSection() const { return mLayout; }

public slots:
    void slotPrjCollisionDetected();
    // The inspector's calls of the layout assist.
    void slotFinishLayoutPrjToScreen();
    void slotLayoutChanged();
    void slotLayoutChangedByEdit();
    void slotUpdateLayoutLockPjn();

signals:
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigSetUndoCurvedSize(SceneObject *sceneObj);
    void sigSetUndoImgOffset(SceneObject *sceneObj);
    void sigSetUndoFitToWall(SceneObject *sceneObj);

protected:
    const QVector<ParamRow> &paramTable() const override;
    void retranslateForm() override;
    QString objectTypeText() const override;
    void modelChanged() override;
    void writeSize(int code, float value) override;
    void saveSizeUndo() override;
    void afterSizeEdit(int code) override;
    bool sizeDispatchRefreshes() const override { return false; }
    void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const override;
    void setShapeRanges() override;
    void resetShape() override;
    void refreshShape() override;
    int defaultCollisionDir() const override { return 0; }

private:
    void aspectChanged(int index);
    void showSize(float width, float height, float radius);

    std::unique_ptr<Ui::CurvedScreenWidget> ui;
    CurvedScreenModel *mCurvedScreenModel = nullptr;
    LayoutAssistSection *mLayout = nullptr;
};
