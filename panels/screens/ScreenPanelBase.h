#pragma once
// What every screen panel repeats: the shown screen, slider and spin-box
// pairs driven by a per-panel parameter table, both dispatchers, the undo
// protocol, walls, Fit and "Locate in Room Center", switches and colours,
// sections, signal blocking, unit labels, re-translation, the environment
// slots and the layout-assist section. A panel derives, fills its table and
// the shape hooks, and declares the signals only it has.

#include "LayoutAssistSignals.h"
#include "widgets/MyBaseUIWidget.h"
#include "widgets/PanelKit.h"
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

#include <algorithm>
#include <cmath>
#include <functional>

class LayoutAssistSection;
class ProjectorModel;
class QAbstractButton;
class QAbstractSlider;
class QDoubleSpinBox;
class SceneObject;
class ScreenShapeModel;

class ScreenPanelBase : public LayoutAssistSignals, public MyBaseUIWidget
{
    Q_OBJECT
public:
    // What a parameter code writes and which signals follow it.
    enum ParamGroup {
        GroupPosition,    // position[axis], display unit relative to the reference
        GroupRotation,    // rotation[axis], degrees
        GroupSize,        // the shape's own value: writeSize hook
        GroupOpacity,     // percent, no widget in these panels
    };
    // What pressing the pair's slider records for its undo entry.
    enum PressRecord { PressNone, PressTransform, PressSize };

    struct ParamRow {
        int code;
        const char *pair; // "PosX": slider_PosX and spinBox_PosX
        ParamGroup group;
        int axis;
        PressRecord press;
        // A size value that also moves the screen (a dome's radius): the
        // dispatcher emits sigScreenTransformChanged before the size signal.
        bool movesScreen = false;
    };

    // Which position and turning pairs may be edited; the turning pairs are
    // the rotations and the traits' turnPairs.
    struct PositionEnabling {
        bool axis[3] = {true, true, true};
        bool turn = true;
    };

    // A signal only some panels declare, called with the shown scene object.
    using PanelSignal = std::function<void(SceneObject *)>;
    template <class Panel>
    static PanelSignal panelSignal(Panel *panel, void (Panel::*signal)(SceneObject *))
    {
        return [panel, signal](SceneObject *obj) { emit(panel->*signal)(obj); };
    }

    // What Fit does: stretch the screen over its wall with a fit-to-wall
    // entry, or set the shape's own fit values as a size edit (size entry,
    // then a move entry when the screen moved).
    enum FitKind { FitToWall, FitAsSize };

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
    // Moves the screen back into the room on its wall (keepOnWall), or to
    // the room centre while "Locate in Room Center" is on; a move entry when
    // it moved (during a size drag the release asks for it); then ranges and
    // values again.
    void keepScreenInRoom();
    // The same after an edit that may itself have moved or turned the
    // screen: the move entry restores `position` and `rotation`.
    void keepScreenInRoom(const QVector3D &position, const QVector3D &rotation);
    // "Locate in Room Center" is on for the shown screen (the form has it).
    bool locatedInRoomCentre() const;

    // The layout-assist section, placed into frame_LayoutHost by initPanel.
    LayoutAssistSection *layoutSection() const { return mLayout; }
    PanelKit::Sections *sections() const { return mSections; }
    ScreenAnalyzeSection *analyzeSection() const { return mAnalyze; }

    // The layout texture's controls (in the layout section); hidden for now.
    void setLayoutTextureVisible(bool visible);
    // Connects the layout texture's controls found under root.
    void bindLayoutTexture(QWidget *root);

    // Pairs of the table found in the form.
    QAbstractSlider *slider(int code) const;
    QDoubleSpinBox *spin(int code) const;
    bool sliderHeld() const { return mSliderPressed; }
    // A size slider is held: pushing back waits for its release.
    bool sizeDragHeld() const { return mSliderPressed && mSizeDrag; }

    // Shown position value of a model coordinate and back (display unit,
    // relative to the reference position).
    float shownPosition(float metres, int axis) const;
    float modelPosition(float shown, int axis) const;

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
    // The inspector's calls of the layout assist.
    void slotFinishLayoutPrjToScreen();
    void slotLayoutChanged();
    void slotLayoutChangedByEdit();
    void slotUpdateLayoutLockPjn();
    void slotLayoutThrowMeasured(const ProjectorModel *prj);

signals:
    // The signals every screen panel has besides the layout assist's; the
    // panels declare the rest.
    void sigScreenTransformChanged(SceneObject *sceneObject);
    void sigScreenSizeChanged(SceneObject *sceneObject);
    void sigScreenOpacityChanged();
    void sigLoadGroupTexture(SceneObject *sceneObj, QString fileName);
    void sigScreenGainChanged(SceneObject *sceneObj);
    void sigAnalyzeGraphTypeChanged(AnalyzeGraphType analyzeGraphType);
    void sigSetUndoMoveSceneObj(SceneObject *sceneObj);
    void sigSetUndoOpacity(SceneObject *sceneObj);
    void sigSetUndoScreenColor(SceneObject *sceneObj);
    void sigLoadScreenTexture(SceneObject *sceneObj, QString filename);
    void sigDelScreenTexture(SceneObject *sceneObj);

protected:
    // A size pair (slider_<pair>, spinBox_<pair>) that stores one model
    // value as it is shown: a length in the display unit (metres in the
    // model) or a plain number (percent, degrees); reset is what a new panel
    // shows (metres for a length). movesScreen as in ParamRow.
    struct SizeField {
        int code;
        const char *pair;
        float ScreenShapeModel::*value;
        bool length;
        float reset;
        bool movesScreen = false;
    };
    // What differs between panels as data: the parameter table's own part,
    // the type label, the signals only some panels have (empty: the panel
    // has none; fill them with panelSignal), the Analyze section's behaviour
    // (its text context is the panel's class), the layout section's traits
    // and what Fit does.
    struct PanelTraits {
        // Rotation pairs are named rotatePrefix + axis; null: the panel has
        // none (codes 3 to 5 then stay unused).
        const char *rotatePrefix = nullptr;
        // The shape's own pairs (GroupSize), coded on from the rotations.
        QVector<ParamRow> sizePairs;
        // Size pairs that each store one model value: their rows join
        // sizePairs; the base writes, resets and shows them (writeSize,
        // resetShape, refreshShape).
        QVector<SizeField> sizeFields;
        // Shown in label_ObjType, translated in the panel's context.
        const char *objectType = "";
        PanelSignal sizeUndoSignal;
        PanelSignal pickActiveSignal;
        PanelSignal fitToWallUndoSignal;
        // The layout section's image-offset undo request, passed on; empty
        // where the panel has no such signal.
        PanelSignal imgOffsetUndoSignal;
        ScreenAnalyzeSection::Options analyze;
        LayoutAssistTraits layout;
        FitKind fit = FitToWall;
        // Size pairs that the lock and "Locate in Room Center" treat as
        // turning pairs (a dome's pan and tilt).
        QVector<int> turnPairs;
        // The wall radios act when one is toggled on (clicking the chosen
        // one does nothing); else on every click.
        bool wallsOnToggle = false;
        // Only the four upright walls tie position pairs: on the floor, the
        // ceiling or no known wall every pair is free.
        bool lyingWallsFree = false;
        // The turning pairs stay free on a wall (only the lock ties them).
        bool turnOnWalls = false;
        // The group texture may be a video too.
        bool groupTextureVideo = true;
    };
    // Builds what the form holds and plugs the layout section into it; the
    // panel calls it right after setupUi. A language change sets the form's
    // texts again through form->retranslateUi.
    template <class Form>
    void initPanel(Form *form, const PanelTraits &traits)
    {
        mRetranslateForm = [this, form] { form->retranslateUi(this); };
        initPanel(traits);
    }
    void changeEvent(QEvent *event) override;

    // --- per-panel hooks
    // The aspect combo (comboBox_AspectRatio) chose index.
    virtual void aspectChanged(int) {}
    // Size group: write value (display unit or degrees) into the shape,
    // apply its coupling and show the partner pairs quietly.
    virtual void writeSize(int code, float value);
    // The shape's size snapshot for its undo entry.
    virtual void saveSizeUndo() = 0;
    // After a size slot dispatched (keep in room, refresh...).
    virtual void afterSizeEdit(int code) = 0;
    // Whether the dispatcher itself re-ranges and refreshes after a size edit.
    virtual bool sizeDispatchRefreshes() const { return true; }
    virtual void getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const;
    // Which position and turning pairs are on: by lock, "Locate in Room
    // Center" and wall. False leaves the widgets as they are.
    virtual bool positionEnabling(PositionEnabling *on) const;
    // Where "Locate in Room Center" puts the screen.
    virtual QVector3D roomCentrePosition() const { return QVector3D(); }
    // Where a panel that shows no screen yet shows the position.
    virtual QVector3D resetPosition() const { return QVector3D(0.0f, 0.0f, -5.0f); }
    // The room was resized (a model is shown): what the shape does before
    // the panel re-ranges and refreshes. Default: back onto its wall.
    virtual void roomSizeChanged();
    // Fit as a size edit: the shape's fit values (they may move or turn it).
    virtual void fitShape() {}
    virtual void setShapeRanges() = 0;
    virtual void resetShape() { showSizeFields(true); }
    virtual void refreshShape() { showSizeFields(false); }
    // The shape's rule for staying in the room on its wall: *position moves
    // for a screen of the given width and height.
    virtual void keepOnWall(QVector3D *position, float width, float height) const = 0;
    // On a side wall: under the ceiling and within the room's depth.
    static void keepOnSideWall(QVector3D *position, float width, float height);
    // centre moved so that centre +- half stays within +-limit (the upper
    // edge wins where both cannot).
    static float keepCentred(float centre, float half, float limit);
    // A length a project file may hold out of bounds, as ranges and pushes
    // use it: not finite or below 0 counts as 0.
    static float usableLength(float metres) { return std::isfinite(metres) ? std::max(0.0f, metres) : 0.0f; }

    // Signals only some panels have, as the traits give them.
    void emitSizeUndo() { emitPanelSignal(mTraits.sizeUndoSignal); }
    void emitFitToWallUndo() { emitPanelSignal(mTraits.fitToWallUndoSignal); }
    void emitPickActive() { emitPanelSignal(mTraits.pickActiveSignal); }
    void emitPanelSignal(const PanelSignal &signal);

    // Dispatchers.
    void onSliderValueChanged(const ParamRow &param, int position);
    void onSpinValueChanged(const ParamRow &param, double value);
    void sliderPressed(const ParamRow &param);
    void sliderReleased(const ParamRow &param);

    // The shown screen as the panel's own model type; null for another.
    template <class Model>
    Model *shapeModel() const
    {
        return dynamic_cast<Model *>(mScreenModel);
    }
    // The aspect combo's step every shape shares: stores the choice and, for
    // a ratio that couples width and height, applies it. False when the size
    // stays as it was.
    template <class Model>
    static bool chooseAspect(Model *model, int index)
    {
        if (!model || index < 0)
            return false;
        model->mAspectRatio = index;
        const float ratio = coupledAspect(index);
        if (ratio <= 0.0f)
            return false;
        applyAspectChoice(ratio, &model->mWidth, &model->mHeight);
        return true;
    }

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
    // Ranges of a size pair's spin box: a length (the display unit's values,
    // decimals and step), or degrees and percent (one decimal, step 1).
    void setLengthRange(int code, float lo, float hi);
    void setDecimalRange(int code, double lo, double hi);
    // The room's box: x and z about the centre, y from the floor (metres).
    static void roomPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z);

    SceneObject *mSceneObj = nullptr;
    ScreenShapeModel *mScreenModel = nullptr;
    int mLengthUnit = UnitMetre;
    int mLengthDecimals = 2;
    QSettings mSettings;
    QRegExp mNumberRegExp;
    bool mSliderPressed = false;
    QWidget *mBody = nullptr;
    PanelKit::Sections *mSections = nullptr;
    ScreenAnalyzeSection *mAnalyze = nullptr;

private:
    void initPanel(const PanelTraits &traits);
    // The traits' size fields show the model's values (reset: their reset
    // values); a value a file left not finite shows as 0.
    void showSizeFields(bool reset);
    // The table: position and rotation (codes 0 to 5), the traits' size
    // pairs, then opacity. The codes after opacity (offsets, blends, layout
    // distance, lens lock, row pitch) are the layout section's: its own
    // dispatcher handles them.
    static QVector<ParamRow> makeParamTable(const char *rotatePrefix, const QVector<ParamRow> &sizePairs);
    QString objectTypeText() const;
    // The position and rotation pairs show a transform (model values).
    void showTransform(const QVector3D &position, const QVector3D &rotation);
    void showPosition(const QVector3D &position);
    void plugLayoutSection(const LayoutAssistTraits &traits);
    // Unit and decimal separator of the panel, handed to the layout section.
    void passEnvironment();
    void bindPairs(QWidget *root);
    void recordBefore(const ParamRow &param);
    void writeField(const ParamRow &param, float value);
    void groupActions(const ParamRow &param, bool fromSlider);
    void applyStyle();
    void bindCommon();
    void wallClicked(StickToWall wall);
    void stickToWallToggled(bool checked);
    void locateToggled(bool checked);
    void fitClicked();
    void fitAsSize();
    void switchToggled(const char *name, bool checked);
    void chooseColor(int which);
    void defaultScreenColor();
    void keepFromLanguageChange();
    void addLayoutTexture();
    void delLayoutTexture();
    void autoSplitToggled(bool checked);
    void blendImageToggled(bool checked);

    QHash<int, QPair<QAbstractSlider *, QDoubleSpinBox *>> mPairs;
    QVector<ParamRow> mTable;
    QHash<int, ParamRow> mParams;
    PanelTraits mTraits{};
    LayoutAssistSection *mLayout = nullptr;
    std::function<void()> mRetranslateForm;
    // Held size slider: where the screen stood when it was pressed.
    bool mSizeDrag = false;
    QVector3D mDragPosition;
    QVector3D mDragRotation;
};
