#pragma once
// The inspector page of a block: place and turn it, switch between box,
// human figure and cylinder, size each type and colour it.
#include "RoomObjectPanel.h"

#include <memory>

class BlockModel;

namespace Ui {
class BlockWidget;
}

enum BlockParam : int {
    BlockPosX = 0,
    BlockPosY,
    BlockPosZ,
    BlockRotX,
    BlockRotY,
    BlockRotZ,
    BlockWidth,
    BlockHeight,
    BlockDepth,
    BlockHumanHeight,
    BlockCylinderRadius,
    BlockCylinderHeight,
};

class BlockWidget : public RoomObjectPanel
{
    Q_OBJECT

public:
    explicit BlockWidget(QWidget *parent = nullptr);
    ~BlockWidget() override;


signals:
    void sigBlockTransformChanged(SceneObject *SceneObject);
    void sigBlockSizeChanged(SceneObject *SceneObject);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);
    void sigSetUndoBlockSize(SceneObject *sceneObj);
    void sigRequestUpdateScene();
    void sigSetUndoBlockColor(SceneObject *sceneObj);
    void sigReloadBlock3D(SceneObject *obj);
    // The type is saved with the scene: switching it is a modification.
    void sigIncModifyCount();

protected:
    void applyRanges() override;
    void showDefaults() override;
    void showOwnWidgets() override;

private slots:
    void on_comboBox_BlockType_currentIndexChanged(int index);
    void on_pushButton_BlockColor_clicked();

private:
    BlockModel *block() const;

    std::unique_ptr<Ui::BlockWidget> ui;
};
