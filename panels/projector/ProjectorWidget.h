/*
 * Declares the panel that binds one ProjectorModel to a generated Qt form. ProjectorParam numbers
 * the editable values, and the overridden hooks and private helpers take those numbers as plain
 * int codes. Combo boxes, check boxes, buttons and the throw width field come in through the on_
 * slots instead. Changes leave through signals that carry a model or scene object pointer, so the
 * panel does not need to know who listens. The public update functions work in the other direction
 * and bring the form up to date with a projector.
 */
#pragma once
// The inspector page of a projector: position and rotation, placement around
// a round screen's centre or by image size, installation and aspect, lens,
// zoom, shift, throw width, projection lock, keystone and display options.
#include "ObjectPanelBase.h"

#include <QRegExp>
#include <QStringList>
#include <QVector3D>

// Forward declarations are enough here, because the header uses these models only through
// pointers; code that reaches into a model needs its full header.
class ProjectorModel;
class ScreenShapeModel;

namespace Ui {
class ProjectorWidget;
}

// An unscoped enum with an int base, so its values pass without a cast to hooks such as
// paramChanged that take an int code. The codes run from 0 to 20 without a gap.
enum ProjectorParam : int {
    PrjPosX = 0,
    PrjPosY = 1,
    PrjPosZ = 2,
    PrjRotX = 3,
    PrjRotY = 4,
    PrjRotZ = 5,
    PrjLensZoom = 6,
    PrjLensShiftH = 7,
    PrjLensShiftV = 8,
    PrjLockPjnX = 9,
    PrjLockPjnY = 10,
    PrjLockPjnZ = 11,
    PrjKeystoneH = 12,
    PrjKeystoneV = 13,
    PrjDistanceToCenter = 14,
    PrjAngleToCenter = 15,
    // Codes 16 to 20 stand in the same order as the five entries of mByProjection: code 18, the
    // height, is the third of the group and matches index 2. Keep both orders in step when adding
    // a value.
    PrjByProjectionDiagonal = 16,
    PrjByProjectionWidth = 17,
    PrjByProjectionHeight = 18,
    PrjTopLeftX = 19,
    PrjTopLeftY = 20,
};

class ProjectorWidget : public ObjectPanelBase
{
    Q_OBJECT
public:
    explicit ProjectorWidget(QWidget *parent = nullptr);
    ~ProjectorWidget() override;

    ProjectorModel *projector() const;

    void setSceneObject(SceneObject *obj) override;
    // The form without arguments forwards a null projector to the overload below. That overload
    // has no default argument, since with one a call without arguments would be ambiguous.
    void refreshFromModel() override { refreshFromModel(nullptr); }
    void refreshFromModel(ProjectorModel *which);

    // Entry points: each acts only for the projector shown.
    void setLockProjectionByView(ProjectorModel *prjModel, bool checked);
    void updateLockPjnPosition(ProjectorModel *prjModel, QVector3D pjnLockPos);
    void updatePosition(ProjectorModel *prjModel);
    void updateInstallation(ProjectorModel *prjModel);
    void updateAspectRatio(ProjectorModel *prjModel);
    void updatePjnLock(ProjectorModel *prjModel);
    void updateProjectionValues(ProjectorModel *prjModel);
    void showShrinkRatioInfo(ProjectorModel *prjModel);
    void updateMinVShrinkRatio(ProjectorModel *prjModel);
    void updateThrowDistance(ProjectorModel *prjModel);
    void updateByProjection(ProjectorModel *prjModel);

    void applyOfficialLens(const QString &partName);
    void applyCustomLens(const QString &partName);
    void setThrowWidth(float width);
    void updateModelInfoTip();
    void updateLensInfoTip();

    bool calcAlignToCenter();
    bool isBeyondScreenCenter() const;
    float shownCenterDistance() const;

    // Hands out the form itself, so outside code can reach the editors directly and depends on
    // their object names.
    Ui::ProjectorWidget *form() const { return ui; }

signals:
    // The signals pass bare pointers. A receiver on a queued connection runs later, so the object
    // must still be alive by then.
    void sigPrjPosEditChanged(ProjectorModel *prjModel);
    void sigPrjLensEditChanged(ProjectorModel *prjModel);
    void sigOptionalLensChanged(ProjectorModel *prjModel);
    void sigInstallationChanged(ProjectorModel *prjModel);
    void sigPrjAspectRatioChanged(ProjectorModel *prjModel);
    void sigRequestUpdateScene();
    void sigPrjGuideLineChanged(SceneObject *sceneObj);
    void sigPrjLightTraceChanged(ProjectorModel *prjModel);
    void sigLoadProjectionTexture(SceneObject *sceneObj, QString filename);
    void sigDelProjectionTexture(SceneObject *sceneObj);
    void sigShowPosition(QVector3D pos);
    void sigPjnLockChanged(ProjectorModel *prjModel);
    void sigPrjKeystoneChanged(ProjectorModel *prjModel);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);
    void sigSetUndoLensMove(SceneObject *sceneObj);
    void sigSetUndotexture(SceneObject *sceneObj);
    void sigSetUndoProjectorColor(SceneObject *sceneObj);
    void sigSetUndoProjectorAspectRatio(SceneObject *sceneObj);
    void sigSetUndoProjectorInstallation(SceneObject *sceneObj);
    void sigCalcShrinkRato(ProjectorModel *prjModel);
    void sigIncModifyCount();

public slots:
    void retranslateUi();

private slots:
    // Slots named on_object_signal are what Qt's connectSlotsByName looks for when setupUi runs.
    // The link is made by name at run time, so renaming a widget in the form without its slot
    // compiles but leaves the control unconnected.
    void on_comboBox_Installation_currentIndexChanged(int index);
    void on_comboBox_AspectRatio_currentIndexChanged(int index);
    void on_comboBox_FrustumExtent_currentIndexChanged(int index);
    void on_comboBox_TestPattern_currentIndexChanged(int index);
    void on_checkBox_TextureVisible_toggled(bool checked);
    void on_toolButton_AddTexture_clicked();
    void on_toolButton_DelTexture_clicked();
    void on_checkBox_KeystoneActive_toggled(bool checked);
    void on_toolButton_LensSetting_clicked();
    void on_lineEdit_ThrowWidth_editingFinished();
    void on_checkBox_LockProjection_toggled(bool checked);
    void on_toolButton_PrjInfo_clicked();
    void on_checkBox_ShrinkRatio_toggled(bool checked);
    void on_checkBox_ByProjection_toggled(bool checked);
    void on_checkBox_AlignToCenter_toggled(bool checked);
    void on_pushButton_InvertAngle_clicked();

protected:
    void applyRanges() override;
    void resetUI() override;
    void retranslateForm() override;
    void paramChanged(int code, bool bySlider) override;
    void paramDispatched(int code, bool bySlider) override;
    void recordUndoState(int undoKind) override;
    void requestUndo(int undoKind) override;
    void unitChanged() override;

private:
    void initStyle();
    ProjectorModel *shown(ProjectorModel *prjModel) const;
    bool showQuietly(ProjectorModel *prjModel, const std::function<void(ProjectorModel *)> &show);
    ScreenShapeModel *screen() const;
    int screenShape() const;
    bool alignableScreen() const;

    void updateLockPjn(ProjectorModel *prj, int code);
    void enableCode(int code, bool on);
    bool lockAllowed(int code) const;
    void enableLocks(bool locked);
    void showLocks(ProjectorModel *prj);
    void followLock(ProjectorModel *prj);
    void enableAlignToCenter(bool on);
    void enableByProjection(bool on);
    void showByProjectionFrame(bool on);
    void showAlignToCenterFrame(bool on);
    void showPositionSubFrames();

    void showLensReadouts();
    void showThrowWidth();
    bool currentImageWidth(float *width) const;
    bool throwWidthRange(const ProjectorModel *prj, float *wMin, float *wMax) const;
    bool hasImageAnalysis() const;
    void showThrowDistance();
    void showThrowDistanceStyle();
    void showMinVShrinkRatio(ProjectorModel *prj);
    void finishLensChange();
    void placeAroundCenter(int code);
    void placeByProjection(int code, bool bySlider);
    void moveByLockOffsets(int code);
    void setSwitchCaption(QAbstractButton *box, bool on);
    void bindDisplayOptions();
    bool pickColor(const QColor &initial, QColor *chosen);
    void sceneSettingChanged();

    // A plain pointer to a class that is only declared above, which keeps the generated form
    // header out of each file that includes this one.
    Ui::ProjectorWidget *ui = nullptr;
    QStringList mLensNames;
    QString mTexturePath;
    QString mReadOnlyEditStyle;
    QString mOutOfRangeEditStyle;
    QRegExp mNumberPattern;
    // The three flags start out false, so no axis counts as allowed until code sets its flag.
    bool mLockZAllowed = false;
    bool mLockXAllowed = false;
    bool mLockYAllowed = false;
    // diagonal (inch), width, height, top-left horizontal and vertical (m)
    float mByProjection[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The array above mixes units, inches in entry 0 and metres in the rest, so one conversion
    // cannot be applied to all five entries.
    bool mMovedByProjection = false;
};
