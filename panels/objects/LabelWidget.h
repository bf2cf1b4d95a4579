#pragma once
// The inspector page of a text label: place and turn it on its own or
// relative to its parent, size, write, colour and align its text.
#include "RoomObjectPanel.h"

#include <memory>

class LabelModel;

namespace Ui {
class LabelWidget;
}

enum LabelParam : int {
    LabelPosX = 0,
    LabelPosY,
    LabelPosZ,
    LabelRotX,
    LabelRotY,
    LabelRotZ,
    LabelFontSize = 8,
};

class LabelWidget : public RoomObjectPanel
{
    Q_OBJECT

public:
    explicit LabelWidget(QWidget *parent = nullptr);
    ~LabelWidget() override;

    // A label that follows its parent is edited as its offset from the
    // parent; one under the room, or on its own, relative to the reference.
    QVector3D referencePosition() const override;

signals:
    void sigLabelTransformChanged(SceneObject *SceneObject);
    void sigLabelSizeChanged(SceneObject *SceneObject);
    void sigRequestUpdateScene();
    void sigSetUndoLabelSize(SceneObject *SceneObject);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);
    // Colours and "Follow parent's" are saved with the scene but redraw
    // only: they count as modifications here.
    void sigIncModifyCount();

protected:
    void applyRanges() override;
    void showDefaults() override;
    void showOwnWidgets() override;

private slots:
    void on_lineEdit_TextString_textChanged(const QString &text);
    void on_comboBox_TextAlign_currentIndexChanged(int index);
    void on_pushButton_LabelColor_clicked();
    void on_pushButton_BGColor_clicked();
    void on_checkBox_Transparent_toggled(bool checked);
    void on_checkBox_PosFollowParent_toggled(bool checked);
    void on_checkBox_TextFollowParent_toggled(bool checked);

private:
    LabelModel *label() const;
    bool parentIsRoom() const;
    // Edits the colour through the picker; true when it changed.
    bool pickColor(QColor *color, QWidget *swatch);

    std::unique_ptr<Ui::LabelWidget> ui;
};
