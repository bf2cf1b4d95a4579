#pragma once
// The inspector page of a custom 3D screen: place and turn the model, lock
// it or stand it in the room centre, choose its file, unit and zoom, show
// its bounds, grow the room around it, set opacity and gain, and show the
// brightness and depth of the projectors at a picked point.
#include "RoomObjectPanel.h"

#include "shapes/Custom3DModel.h"
#include "view3d/HeatMapLegend.h"

#include <QRegExp>
#include <QSettings>

#include <functional>
#include <memory>

class QLineEdit;
class ScreenAnalyzeSection;

namespace Ui {
class Custom3DWidget;
}

enum Custom3DParam : int {
    Custom3DPosX = 0,
    Custom3DPosY,
    Custom3DPosZ,
    Custom3DRotX,
    Custom3DRotY,
    Custom3DRotZ,
    Custom3DOpacity = 9,
};

// The six room margins of a rearrangement, metres.
struct RoomMargins {
    float left = 0.0f;
    float right = 0.0f;
    float front = 0.0f;
    float back = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Asks for the margins around the model; true when accepted. resetMargins
// starts the dialog from zeros. The default is the room-margin dialog.
using RearrangeAsker = std::function<bool(bool resetMargins, RoomMargins *margins)>;

class Custom3DWidget : public RoomObjectPanel
{
    Q_OBJECT

public:
    explicit Custom3DWidget(QWidget *parent = nullptr);
    ~Custom3DWidget() override;

    // An empty function restores the real dialog.
    static void setRearrangeAsker(RearrangeAsker asker);

    void setSceneObject(SceneObject *obj) override;
    SceneObject *removeSceneObject(SceneObject *obj) override;
    void updateScreenDepth();
    void updateScreenBrightness();

public slots:
    void slotRoomSizeChanged(SceneObject *room);

signals:
    void sigScreenTransformChanged(SceneObject *sceneObject);
    void sigScreenSizeChanged(SceneObject *sceneObject);
    void sigScreenOpacityChanged();
    void sigRequestUpdateScene();
    void sigReloadCustom3D(SceneObject *obj);
    void sigReplaceCustom3D(SceneObject *obj, QString filename, Custom3DShapeType shapeType);
    void sigSetUndoOpacity(SceneObject *sceneObj);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);
    void sigSetUndoCustom3DSize(SceneObject *sceneObj);
    void sigAnalyzeActiveChanged(SceneObject *sceneObj);
    void sigAnalyzeGraphTypeChanged(AnalyzeGraphType analyzeGraphType);
    void sigScreenGainChanged(SceneObject *sceneObj);
    void sigSetUndoRoomSize(SceneObject *sceneObj);
    void sigIncModifyCount();
    void sigRoomSizeChanged(SceneObject *sceneObj);
    void sigRefCoordChanged(SceneObject *sceneObj);
    void sigRefPosChanged(QVector3D refPos);

protected:
    void applyRanges() override;
    void showDefaults() override;
    void retranslateForm() override;
    void showOwnWidgets() override;
    void unitChanged() override;

private slots:
    void on_checkBox_PositionLock_toggled(bool checked);
    void on_checkBox_LocateInRoomCenter_toggled(bool checked);
    void on_comboBox_Model_currentIndexChanged(int index);
    void on_comboBox_ModelUnit_currentIndexChanged(int index);
    void on_toolButton_ZoomOut_clicked();
    void on_toolButton_ZoomIn_clicked();
    void on_toolButton_ZoomReset_clicked();
    void on_lineEdit_ZoomValue_editingFinished();
    void on_pushButton_RearangeSpace_clicked();

private:
    void initStyle();
    Custom3DModel *custom() const;
    void updateTransformEnabled();
    void fillModelCombo();
    void importModel();
    void showBounds();
    void setZoom(float zoom);
    void resizeRoom(float width, float height, float depth);
    // The free-number edit: true when the field took a new value.
    bool editNumber(QLineEdit *edit, float *field, int decimals);

    std::unique_ptr<Ui::Custom3DWidget> ui;
    QSettings mSettings;
    QRegExp mNumberPattern;
    // Graph, pick point, gain and the two tables, shared with the screen panels.
    ScreenAnalyzeSection *mAnalyze = nullptr;
    bool mResetMargins = true;
};
