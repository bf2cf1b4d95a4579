#pragma once
// One design for the inspector pages that edit a single scene object in place
// (projector, room, camera, light, block, label, custom 3D screen): the object
// and model shown, display unit, slider and spin-box pairs driven by a table
// of parameter codes, the undo protocol, sections, blocking of the editing
// widgets, unit labels and re-translation. A panel adds its form, its codes
// and its follow-ups; where a panel departs from the common way it says so
// through a flag or by overriding a hook.
//
// A panel's constructor: ObjectPanelBase("ClassName", parent), its form's
// setupUi(this) and styles, addPair for every pair, addSection for every
// section, the departure flags, then initPanel(form->frame_Body). It
// implements refreshFromModel (block, showAllPairs and the rest, unblock),
// applyRanges, resetUI and retranslateForm, and overrides paramChanged,
// recordUndoState and requestUndo for its codes, kinds and signals.
#include "MyBaseUIWidget.h"
#include "PanelKit.h"
#include "core/GlobalSettings.h"

#include <QHash>
#include <QVector3D>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QDoubleSpinBox;
class SceneObject;
class SceneObjectModel;

class ObjectPanelBase : public QWidget, public MyBaseUIWidget
{
    Q_OBJECT
public:
    // How a pair's spin value reaches its model field.
    enum Conversion {
        Plain,     // angles, per cent, factors: stored as shown
        Length,    // display unit to metres
        PositionX, // display unit to metres, plus the reference coordinate
        PositionY,
        PositionZ,
    };
    static constexpr int NoUndo = 0;

    ~ObjectPanelBase() override;

    SceneObject *sceneObject() const { return mSceneObject; }
    SceneObjectModel *sceneModel() const { return mModel; }
    int unit() const { return mUnit; }
    int decimals() const { return mDecimals; }
    // The reference position that positions are shown relative to: the
    // global one, or the panel's own copy for panels that keep one.
    virtual QVector3D referencePosition() const;

    // Shows obj: object and model set, then ranges and values.
    virtual void setSceneObject(SceneObject *obj);
    // Forgets obj when it is the one shown; returns obj in every case.
    virtual SceneObject *removeSceneObject(SceneObject *obj);
    // Copies the model into the widgets; nothing while no model is shown.
    virtual void refreshFromModel() = 0;
    // Decimals, steps and ranges of the spin boxes (the panel's
    // applyRanges); leaves the editing widgets blocked unless the panel
    // unblocks after ranges.
    void setRanges();
    void updateUnitLabels();
    // Blocks the editing widgets under frame_Body by name prefix; tool
    // buttons never, push buttons only for panels that ask.
    void blockEditSignals(bool block);

    // Value of a pair in display units for a model value in metres.
    float toDisplay(int code, float modelValue) const;
    // Model value for a pair's display value.
    float toModel(int code, float displayValue) const;

public slots:
    void slotLengthUnitChanged(UnitType unitType);
    void slotCommaDecimalPointChanged();
    void slotRefPosChanged(QVector3D refPos);
    void slotLanguageChanged();

protected:
    // className names the panel in the construction log lines.
    ObjectPanelBase(const char *className, QWidget *parent = nullptr);

    // Finishes construction once the form is set up and the pairs are
    // registered: unit, decimal separator, ranges, defaults, unit labels.
    void initPanel(QWidget *body);
    QWidget *body() const { return mBody; }

    template <class M> M *modelAs() const { return static_cast<M *>(mModel); }

    // The panel's ranges, with the editing widgets blocked.
    virtual void applyRanges() = 0;
    // Default values and collapsed sections; constructor only.
    virtual void resetUI() = 0;
    // The form's own retranslateUi (texts and combo items).
    virtual void retranslateForm() = 0;

    // Registers a slider and spin-box pair under its code: the conversion,
    // the undo kind its edits request (NoUndo for none) and where its model
    // field is (null while no model is shown). Connects both widgets.
    void addPair(int code, QAbstractSlider *slider, QDoubleSpinBox *spin, Conversion conversion,
                 int undoKind, std::function<float *()> field);
    QAbstractSlider *pairSlider(int code) const;
    QDoubleSpinBox *pairSpin(int code) const;
    int undoKindOf(int code) const;
    // Writes a pair from its model field (signals as they are).
    void showPair(int code);
    // Every registered pair from its model field.
    void showAllPairs();

    // Length spin box: the unit's decimals and step, range in display units.
    void setLengthRange(QDoubleSpinBox *spin, float minimum, float maximum);
    // Angle spin box: one decimal, step 1.
    static void setAngleRange(QDoubleSpinBox *spin, float minimum, float maximum);

    // The two dispatchers: write the field, the partner widget, then the
    // code's follow-up; the spin dispatcher then requests the code's undo.
    void onSliderValueChanged(QAbstractSlider *slider, int value, QDoubleSpinBox *spin, float *field,
                              int code);
    void onSpinValueChanged(QDoubleSpinBox *spin, float value, QAbstractSlider *slider, float *field,
                            int code);

    // Hooks. The code's follow-up and change signals after a pair edit.
    virtual void paramChanged(int code, bool bySlider);
    // Called last by both dispatchers (after the spin box's undo request):
    // read-outs and signals that follow the entry.
    virtual void paramDispatched(int code, bool bySlider);
    // Stores in the model the state an undo entry of kind will restore; the
    // default keeps position and rotation for a move.
    virtual void recordUndoState(int undoKind);
    // Emits the undo request of kind for the object shown.
    virtual void requestUndo(int undoKind);
    // Whether a slider step outside a drag makes its own undo entry: by
    // default a step without a press (keys, wheel, groove) does, so every
    // edit can be undone; a drag makes one entry on release.
    virtual bool sliderStepRequestsUndo(int code, QAbstractSlider *slider) const;
    // After a unit change has re-set ranges and values.
    virtual void unitChanged() {}

    // Sections: arrow and text button with the frames they show.
    void addSection(QAbstractButton *arrow, QAbstractButton *text, const QList<QWidget *> &frames);
    PanelKit::Sections *sections() const { return mSections; }

    // Departures.
    void setBlocksPushButtons(bool on) { mBlockPushButtons = on; }
    void setUnblocksAfterRanges(bool on) { mUnblockAfterRanges = on; }
    bool unblocksAfterRanges() const { return mUnblockAfterRanges; }
    // The panel keeps its own reference copy, starting at initial.
    void useOwnReference(const QVector3D &initial);

    void changeEvent(QEvent *event) override;
    // The form's texts in the current language, then, while an object is
    // shown, everything refreshFromModel writes.
    void retranslate();

    SceneObject *mSceneObject = nullptr;
    SceneObjectModel *mModel = nullptr;
    int mUnit = 0;
    int mDecimals = 2;

private:
    struct Pair
    {
        QAbstractSlider *slider = nullptr;
        QDoubleSpinBox *spin = nullptr;
        Conversion conversion = Plain;
        int undoKind = NoUndo;
        std::function<float *()> field;
    };
    float *fieldOf(int code) const;

    const char *mClassName;
    QWidget *mBody = nullptr;
    QHash<int, Pair> mPairs;
    QList<int> mPairOrder;
    PanelKit::Sections *mSections = nullptr;
    bool mBlockPushButtons = false;
    bool mUnblockAfterRanges = false;
    bool mOwnReference = false;
    QVector3D mReference;
};
