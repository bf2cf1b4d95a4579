/*
 * Declares the page on top of RoomObjectPanel, which carries edits between widgets and model while
 * this class supplies ranges, defaults and signals.
 */
#pragma once
// A light's page of the inspector: place, visibility and intensity.
#include "RoomObjectPanel.h"

#include <memory>

class LightingSourceModel;

namespace Ui {
class LightingSourceWidget;
}

class LightingSourceWidget : public RoomObjectPanel
{
    Q_OBJECT
public:
    // The three place codes must stay consecutive from ParamPosX, because addMovePairs numbers its
    // pairs by counting up from it.
    enum LightingSourceParam {
        ParamPosX = 0,
        ParamPosY = 1,
        ParamPosZ = 2,
        ParamIntensity = 3,
    };

    explicit LightingSourceWidget(QWidget *parent = nullptr);
    ~LightingSourceWidget() override;

    // The form stays owned by the panel; callers must not delete it.
    Ui::LightingSourceWidget *form() const { return ui.get(); }
    LightingSourceModel *model() const;

signals:
    void sigLightSourceChanged(SceneObject *sceneObj);
    void sigObjVisibleChanged(SceneObject *sceneObj, bool visible);
    void sigLightSourceTransformChanged(SceneObject *sceneObj);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);

protected:
    void applyRanges() override;
    void showDefaults() override;
    void showOwnWidgets() override;

private:
    std::unique_ptr<Ui::LightingSourceWidget> ui;
};
