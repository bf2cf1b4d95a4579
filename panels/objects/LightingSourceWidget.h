#pragma once
// A light's page of the inspector: place, visibility and intensity.
#include "panels/projector/ObjectPanelBase.h"

class LightingSourceModel;

namespace Ui {
class LightingSourceWidget;
}

class LightingSourceWidget : public ObjectPanelBase
{
    Q_OBJECT
public:
    enum LightingSourceParam {
        ParamPosX = 0,
        ParamPosY = 1,
        ParamPosZ = 2,
        ParamIntensity = 3,
    };

    explicit LightingSourceWidget(QWidget *parent = nullptr);
    ~LightingSourceWidget() override;

    Ui::LightingSourceWidget *form() const { return ui; }
    LightingSourceModel *model() const;

    void refreshFromModel() override;

signals:
    void sigLightSourceChanged(SceneObject *sceneObj);
    void sigObjVisibleChanged(SceneObject *sceneObj, bool visible);
    void sigLightSourceTransformChanged(SceneObject *sceneObj);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);

protected:
    void applyRanges() override;
    void resetUI() override;
    void retranslateForm() override;
    void paramChanged(int code, bool bySlider) override;
    void requestUndo(int undoKind) override;

private slots:
    void on_checkBox_Visible_toggled(bool checked);

private:
    void initStyle();

    Ui::LightingSourceWidget *ui = nullptr;
};
