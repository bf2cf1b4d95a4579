#pragma once
// What every screen panel repeats: the shown screen, slider and spin-box
// pairs driven by a per-panel parameter table, both dispatchers, the undo
// protocol, walls and Fit, switches and colours, sections, signal blocking,
// unit labels, re-translation and the environment slots. A panel derives,
// fills its table and the shape hooks, and declares the signals only it has.

#include "app/widgets/MyBaseUIWidget.h"
#include "app/widgets/PanelKit.h"
#include "ScreenAnalyzeSection.h"
#include "core/GlobalSettings.h"
#include "view3d/HeatMapLegend.h"

#include <QHash>
#include <QPair>
#include <QRegExp>
#include <QSettings>
#include <QVector>
#include <QVector3D>
#include <QWidget>

#include <functional>

class ProjectorModel;
struct LayoutRowProperty;
class QAbstractButton;
class QAbstractSlider;
class QDoubleSpinBox;
class SceneObject;
class ScreenShapeModel;

class ScreenPanelBase : public QWidget, public MyBaseUIWidget
{
    Q_OBJECT
public:
    // What a parameter code writes and which signals follow it.
    enum ParamGroup {
        GroupPosition,    // position[axis], display unit relative to the reference
        GroupRotation,    // rotation[axis], degrees
        GroupSize,        // the shape's own value: writeSize hook
        GroupOpacity,     // percent, no widget in these panels
        GroupImageOffset, // offset H (axis 0) or V (axis 1), metres
        GroupEdgeBlend,   // blend H (axis 0) or V (axis 1), percent
        GroupLayoutArrange, // layout distance; spin box, slider release and page steps
        GroupLayoutTrack,   // layout distance while its slider moves
        GroupLockPjnY,
        GroupLockPjnZ,
        GroupRowPitch,
    };
    // What pressing the pair's slider records for its undo entry.
    enum PressRecord { PressNone, PressTransform, PressSize, PressBlend, PressOffset, PressLockPjn };

    struct ParamRow {
        int code;
        const char *pair; // "PosX": slider_PosX and spinBox_PosX
        ParamGroup group;
        int axis;
        PressRecord press;
    };

    explicit ScreenPanelBase(QWidget *parent = nullptr);
    ~ScreenPanelBase() override;

    // The operations the inspector calls.
    void setSceneObject(SceneObject *sceneObj);
    // Forgets the screen when it is the one shown; returns it either way.
    SceneObject *removeSceneObject(SceneObject *sceneObj);
    SceneObject *sceneObject() const { return mSceneObj; }
    ScreenShapeModel *screenModel() const { return mScreenModel; }
    void refreshFromModel();
    void setRanges();
    void resetUI();
    void updateStickToWall();
    void blockEditSignals(bool block);
    using MyBaseUIWidget::blockEditSignals;
    void updateUnitLabels();
    void retranslate();

    // Walls, Fit and the position editors.
    void setStickToWall(StickToWall wall);
    void showStickToWall(int wall);
    void updatePositionEnabled();
    void setWallButtonsEnabled(bool enabled);
    void setPairEnabled(const char *pair, bool enabled);
    void setLockPjnYEnabled(bool enabled) { setPairEnabled("LockPjnY", enabled); }
    void setLockPjnZEnabled(bool enabled) { setPairEnabled("LockPjnZ", enabled); }
    void setBlendHEnabled(bool enabled) { setPairEnabled("ScreenBlendHori", enabled); }
    void setBlendVEnabled(bool enabled) { setPairEnabled("ScreenBlendVert", enabled); }

    // What the layout-assist section does at the panel's steps; empty
    // functions are skipped (the distance hook then arranges by itself).
    struct LayoutHooks {
        std::function<void()> setRanges;  // end of setRanges, signals blocked
        std::function<void()> reset;      // end of resetUI, signals blocked
        std::function<void()> refresh;    // end of refreshFromModel, signals blocked
        std::function<void()> retranslated; // after a language change (refill the row combo)
        std::function<void(bool arrange)> layoutDistanceChanged;
        std::function<void(bool y)> lockPjnChanged;
        std::function<void(float degrees)> rowPitchChanged;
        std::function<void()> layoutChangedByEdit;
        std::function<void()> updateLuminanceValue;
    };
    // The layout-assist section: placed into frame_LayoutHost, its pairs join
    // the table-driven connections and the Layout title shows and hides it.
    void attachLayoutSection(QWidget *section, const LayoutHooks &hooks = {});
    const LayoutHooks &layoutHooks() const { return mLayoutHooks; }
    PanelKit::Sections *sections() const { return mSections; }
    ScreenAnalyzeSection *analyzeSection() const { return mAnalyze; }

    // The layout texture's controls (in the layout section); hidden for now.
    void setLayoutTextureVisible(bool visible);
    // Connects the layout texture's controls found under root.
    void bindLayoutTexture(QWidget *root);

    // Pairs of the table found in the form (or a layout section).
    QAbstractSlider *slider(int code) const;
    QDoubleSpinBox *spin(int code) const;
    bool sliderHeld() const { return mSliderPressed; }

    // Shown position value of a model coordinate and back (display unit,
    // relative to the reference position).
    float shownPosition(float metres, int axis) const;
    float modelPosition(float shown, int axis) const;

    // Row record the LockPjn and row-pitch edits write: the all-rows record,
    // or the current row's when edits go to one row; null when out of range.
    LayoutRowProperty *currentRowProperty() const;

public slots:
    void slotRoomSizeChanged(SceneObject *room);
    void slotLengthUnitChanged(UnitType unitType);
    void slotRefPosChanged(QVector3D refPos);
    void slotCommaDecimalPointChanged();
    void slotLanguageChanged();
    void slotUpdateScreenBrightness();
    void slotUpdateScreenDepth();
    void updateScreenBrightness();
    void updateScreenDepth();

signals:
    // The signals every screen panel has; the panels declare the rest.
    void sigScreenTransformChanged(SceneObject *sceneObject);
    void sigScreenSizeChanged(SceneObject *sceneObject);
    void sigScreenOpacityChanged();
    void sigRequestUpdateScene();
    void sigStartAutoArrange(SceneObject *sceneObj);
    void sigScreenEdgeBlendChanged(SceneObject *sceneObj);
    void sigLoadGroupTexture(SceneObject *sceneObj, QString fileName);
    void sigScreenGainChanged(SceneObject *sceneObj);
    void sigAddProjectors(SceneObject *parentObj, QString modelName, QString lensName, int prjCount);
    void sigDeleteSceneObj(SceneObject *sceneObj);
    void sigPrjPosEditChanged(ProjectorModel *prjModel);
    void sigUpdateEdgeBlendTextureBound(ScreenShapeModel *screenShape);
    void sigAnalyzeGraphTypeChanged(AnalyzeGraphType analyzeGraphType);
    void sigCollisionFreeAuto(SceneObject *sceneObj);
    void sigLayoutPrjToScreen(ScreenShapeModel *shape, ProjectorModel *refPrj, float pjnDist);
    void sigPrjLensEditChanged(ProjectorModel *prjModel);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);
    void sigSetUndoOpacity(SceneObject *sceneObj);
    void sigSetUndoEdgeBlend(SceneObject *sceneObj);
    void sigSetUndoStandH(SceneObject *sceneObj);
    void sigSetUndoLockPjn(SceneObject *sceneObj);
    void sigSetUndoScreenColor(SceneObject *sceneObj);
    void sigPrjCountChanged();
    void sigResetCommandCareTaker();
    void sigIncModifyCount();
    void sigLoadScreenTexture(SceneObject *sceneObj, QString filename);
    void sigDelScreenTexture(SceneObject *sceneObj);
    void sigBeginLoadProgressBar(QString title);
    void sigEndLoadProgressBar();
    void sigUpdateProgressBar(QString text, int value);
    void sigIncProgressBar(int incValue);

protected:
    // What differs between panels as data: the names of the signals only
    // some panels have (null: the panel has none) and the Analyze section's
    // behaviour.
    struct PanelTraits {
        const char *logName;
        const char *sizeUndoSignal;
        const char *pickActiveSignal;
        const char *imgOffsetUndoSignal;
        const char *fitToWallUndoSignal;
        ScreenAnalyzeSection::Options analyze;
    };
    // Builds what the form holds; the panel calls it right after setupUi.
    void initPanel(const PanelTraits &traits);
    void changeEvent(QEvent *event) override;

    // --- per-panel table and hooks
    virtual const QVector<ParamRow> &paramTable() const = 0;
    // The table of a panel whose shape has the given size pairs: position
    // and rotation (codes 0 to 5; rotation pairs named rotatePrefix + axis),
    // then the size pairs, then opacity, offsets, blends and the layout
    // pairs, numbered on from there.
    static QVector<ParamRow> makeParamTable(const char *rotatePrefix, const QVector<ParamRow> &sizePairs);
    virtual void retranslateForm() = 0;
    virtual QString objectTypeText() const = 0;
    // A new model was set (or cleared): the panel keeps its typed pointer.
    virtual void modelChanged() {}
    // Size group: write value (display unit or degrees) into the shape,
    // apply its coupling and show the partner pairs quietly.
    virtual void writeSize(int code, float value) = 0;
    // The shape's size snapshot for its undo entry.
    virtual void saveSizeUndo() = 0;
    // After a size slot dispatched (keep in room, refresh...).
    virtual void afterSizeEdit(int code) = 0;
    // Whether the dispatcher itself re-ranges and refreshes after a size edit.
    virtual bool sizeDispatchRefreshes() const { return true; }
    virtual void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const;
    virtual void setShapeRanges() = 0;
    virtual void resetShape() = 0;
    virtual void refreshShape() = 0;
    // The collision direction a new screen shows (0 left/right, 1 up/down).
    virtual int defaultCollisionDir() const { return 1; }
    // The end of a keep-in-room step: a changed position is recorded, moved
    // to and announced with its undo entry; then ranges and values again.
    void finishKeepInRoom(const QVector3D &position);

    // Signals only some panels have, by the names in the traits.
    void emitSizeUndo() { emitNamed(mTraits.sizeUndoSignal); }
    void emitImgOffsetUndo() { emitNamed(mTraits.imgOffsetUndoSignal); }
    void emitFitToWallUndo() { emitNamed(mTraits.fitToWallUndoSignal); }
    void emitPickActive() { emitNamed(mTraits.pickActiveSignal); }
    void emitNamed(const char *signal);

    // Layout-assist steps, through the section's hooks.
    void layoutDistanceChanged(bool arrange);
    void lockPjnChanged(bool y);
    void rowPitchChanged(float degrees);
    void layoutChangedByEdit();
    void updateLuminanceValue();

    // Dispatchers.
    void onSliderValueChanged(const ParamRow &param, int position);
    void onSpinValueChanged(const ParamRow &param, double value);
    void sliderPressed(const ParamRow &param);
    void sliderReleased(const ParamRow &param);

    // Width over height of an aspect choice that couples the two (0 to 5);
    // 0 for the free choice and for ids out of range.
    static float coupledAspect(int aspectId);
    // The aspect combo's rule: width = ratio x height unless that exceeds
    // the largest room side, which then becomes the width.
    static void applyAspectChoice(float ratio, float *width, float *height);
    // Largest of the room's width, height and depth.
    static float largestRoomSide();

    // Switch texts "On"/"Off" through the translation system.
    QString onOffText(bool on) const;
    void setSwitch(const char *name, bool checked);

    template <class T>
    T *widget(const char *name) const
    {
        return mBody ? mBody->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    void setPairQuietly(int code, float value);

    SceneObject *mSceneObj = nullptr;
    ScreenShapeModel *mScreenModel = nullptr;
    int mLengthUnit = UnitMetre;
    int mLengthDecimals = 2;
    QSettings mSettings;
    QRegExp mNumberRegExp;
    int mQuantityPrjCount = 1;
    int mDistancePrjCount = 1;
    bool mApplyToAllRows = true;
    int mCurLayoutRowInd = 0;
    float mLockPjnY = 0.0f;
    float mLockPjnZ = 0.0f;
    float mRowPitch = 0.0f;
    bool mSliderPressed = false;
    QWidget *mBody = nullptr;
    PanelKit::Sections *mSections = nullptr;
    ScreenAnalyzeSection *mAnalyze = nullptr;

private:
    void bindPairs(QWidget *root);
    void recordBefore(const ParamRow &param);
    void writeField(const ParamRow &param, float value);
    void groupActions(const ParamRow &param, bool fromSlider);
    void applyStyle();
    void bindCommon();
    void wallClicked(StickToWall wall);
    void stickToWallToggled(bool checked);
    void fitClicked();
    void switchToggled(const char *name, bool checked);
    void chooseColor(int which);
    void defaultScreenColor();
    void keepFromLanguageChange();
    void addLayoutTexture();
    void delLayoutTexture();
    void autoSplitToggled(bool checked);
    void blendImageToggled(bool checked);

    QHash<int, QPair<QAbstractSlider *, QDoubleSpinBox *>> mPairs;
    QHash<int, ParamRow> mParams;
    PanelTraits mTraits{};
    LayoutHooks mLayoutHooks;
};
