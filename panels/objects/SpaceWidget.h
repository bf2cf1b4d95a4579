#pragma once
// The room's page of the inspector: size, reference origin, floor and wall
// drawing, ambient light and the distance measurements.
#include "RoomObjectPanel.h"

#include <QRegExp>
#include <QVector3D>

#include <memory>

class MeasureModel;
class QAbstractButton;
class QLineEdit;
class QModelIndex;
class SpaceModel;

namespace Ui {
class SpaceWidget;
}

class SpaceWidget : public RoomObjectPanel
{
    Q_OBJECT
public:
    enum SpaceParam {
        ParamAmbient = 0,
        ParamRef1X = 1,
        ParamRef1Y = 2,
        ParamRef1Z = 3,
        ParamRef2X = 4,
        ParamRef2Y = 5,
        ParamRef2Z = 6,
        ParamWidth = 7,
        ParamHeight = 8,
        ParamDepth = 9,
    };

    explicit SpaceWidget(QWidget *parent = nullptr);
    ~SpaceWidget() override;

    Ui::SpaceWidget *form() const { return ui.get(); }
    SpaceModel *model() const;
    int currentMeasure() const { return mCurrentMeasure; }

    void setSceneObject(SceneObject *obj) override;
    void refreshFromModel() override;
    void updateMeasureList();

public slots:
    // A measurement picked in the 3D view becomes current; an index outside
    // the shown room's list is ignored.
    void slotMeasureChanged(int measureInd);

signals:
    void sigRoomAmbientChanged();
    void sigRoomSizeChanged(SceneObject *sceneObj);
    void sigRequestUpdateScene();
    void sigRefCoordChanged(SceneObject *sceneObj);
    void sigRefPosChanged(QVector3D refPos);
    void sigSpacePropertyChanged(SceneObject *sceneObj);
    void sigSetUndoRoomSize(SceneObject *sceneObj);
    void sigIncModifyCount();
    void sigMeasureTransformChanged(MeasureModel *measureModel);
    void sigAddMeasure(MeasureModel *measureModel);
    void sigDelMeasure(MeasureModel *measureModel);

protected:
    void retranslateForm() override;
    void applyRanges() override;
    void showDefaults() override;
    void paramChanged(int code, bool bySlider) override;
    void requestUndo(int undoKind) override;

private slots:
    void on_comboBox_AmbientType_currentIndexChanged(int index);
    void on_checkBox_RefCoord_toggled(bool checked);
    void on_toolButton_AddMeasure_clicked();
    void on_toolButton_DelMeasure_clicked();
    void on_listWidget_Measurements_clicked(const QModelIndex &index);
    void on_checkBox_MeasureVisible_toggled(bool checked);

private:
    // A drawing switch: the room flag it sets and whether the colour
    // buttons follow it.
    struct DrawingSwitch
    {
        QAbstractButton *box;
        bool SpaceModel::*flag;
        bool coloursFollow;
    };
    QList<DrawingSwitch> drawingSwitches() const;
    // Names every measurement by its place in the list, in the language
    // shown, on the model and on its row.
    void nameMeasures();
    void connectEdits();
    void initStyle();
    // The common end of every size edit: globals, reference, announcements.
    void applyRoomSize(bool requestUndoEntry);
    // A size typed in a hidden line edit (axis 0 width, 1 height, 2 depth).
    void sizeLineEdited(QLineEdit *edit, int axis);
    void resizeTo(const QVector3D &size);
    void setRefCoord(int type);
    void pickColor(QColor SpaceModel::*colour, QWidget *button);
    void setDefaultColor(QColor SpaceModel::*colour, const QColor &value, QWidget *button);
    void updateColorButtons();
    void enableCustomAmbient(bool enable);
    void showSizes();
    void showCurrentMeasure();
    void showDistance();
    MeasureModel *measure() const;
    float *endField(int end, int axis) const;

    std::unique_ptr<Ui::SpaceWidget> ui;
    QRegExp mNumberPattern;
    int mCurrentMeasure = -1;
    // The current size step has already asked for its undo entry.
    bool mUndoRequested = false;
};
