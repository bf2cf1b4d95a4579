/*
 * Keeps a panel's slider and spin-box pairs in step with the fields of the scene object shown. An
 * edit in either widget enters through the connections made in addPair, is converted to metres and
 * the reference position, written straight into the model, then handed to the panel's hooks and
 * undo request. The way back runs through refreshFromModel and showPair. Unit, reference and
 * object changes re-set the ranges first and the values after. Both directions share the pair
 * table, the unit and the current model, so pairs and flags have to be in place before initPanel.
 */
#include "ObjectPanelBase.h"

#include "GlobalSettings.h"
#include "SceneObject.h"
#include "SceneObjectModel.h"
#include "Units.h"
#include "UndoMememto.h"
#include "core/Logging.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>

// Only the pointer is kept, not a copy, so className has to stay valid until initPanel logs it
// again; a string literal does.
ObjectPanelBase::ObjectPanelBase(const char *className, QWidget *parent)
    : QWidget(parent)
    , mClassName(className)
{
    mSections = new PanelKit::Sections(this);
    qCDebug(lcPrjPanel).noquote() << QString::fromLatin1(mClassName) + QStringLiteral(": begin");
}

ObjectPanelBase::~ObjectPanelBase() = default;

// Calls the pure virtual applyRanges and resetUI through setRanges and directly, so it belongs in
// the derived constructor, where those overrides already exist. Unit and decimals are set before
// setRanges because the range helpers read them.
void ObjectPanelBase::initPanel(QWidget *body)
{
    mBody = body;
    // The panel's sheets are set by now.
    PanelKit::refreshStyleSheets(this);
    PanelKit::keepLabelsWhole(this);
    mUnit = lengthUnit;
    mDecimals = lengthUnitDecimals(mUnit);
    MyBaseUIWidget::setDecimalPointComma(this, decimalPointComma);
    PanelKit::clampTypedNumbers(this);
    setRanges();
    resetUI();
    updateUnitLabels();
    qCDebug(lcPrjPanel).noquote() << QString::fromLatin1(mClassName) + QStringLiteral(": end");
}

QVector3D ObjectPanelBase::referencePosition() const
{
    return mOwnReference ? mReference : refPosition;
}

void ObjectPanelBase::useOwnReference(const QVector3D &initial)
{
    mOwnReference = true;
    mReference = initial;
}

void ObjectPanelBase::setSceneObject(SceneObject *obj)
{
    mSceneObject = obj;
    mModel = obj ? obj->model : nullptr;
    setRanges();
    refreshFromModel();
}

// The widgets keep their last numbers, but with the model null fieldOf returns null and later
// edits are dropped instead of reaching the forgotten object.
SceneObject *ObjectPanelBase::removeSceneObject(SceneObject *obj)
{
    if (obj && obj == mSceneObject) {
        mSceneObject = nullptr;
        mModel = nullptr;
    }
    return obj;
}

void ObjectPanelBase::setRanges()
{
    // A new range or number of decimals can make a spin box adjust its value and emit
    // valueChanged; unblocked, that would write the adjusted number into the model as if the user
    // had typed it.
    blockEditSignals(true);
    applyRanges();
    if (mUnblockAfterRanges)
        blockEditSignals(false);
}

void ObjectPanelBase::updateUnitLabels()
{
    PanelKit::updateUnitLabels(mBody, mUnit);
}

void ObjectPanelBase::blockEditSignals(bool block)
{
    PanelKit::blockEditSignals(mBody, block, mBlockPushButtons);
}

void ObjectPanelBase::addSection(QAbstractButton *arrow, QAbstractButton *text,
                                 const QList<QWidget *> &frames)
{
    mSections->add(arrow, text, frames);
}

// Registering a code again replaces its pair but keeps its place in the order. A pair lacking
// either widget is stored without connections. The handlers look the field up by code on each
// signal, so they follow the object shown and need no reconnecting when it changes.
void ObjectPanelBase::addPair(int code, QAbstractSlider *slider, QDoubleSpinBox *spin,
                              Conversion conversion, int undoKind, std::function<float *()> field)
{
    Pair pair{slider, spin, conversion, undoKind, std::move(field)};
    if (!mPairs.contains(code))
        mPairOrder.append(code);
    mPairs.insert(code, pair);
    if (!slider || !spin)
        return;

    connect(slider, &QAbstractSlider::valueChanged, this, [this, code, slider, spin](int value) {
        float *field = fieldOf(code);
        if (!field)
            return; // nothing shown: the edit goes nowhere
        const int kind = undoKindOf(code);
        const bool ownEntry = kind != NoUndo && sliderStepRequestsUndo(code, slider);
        // The state has to be recorded before the dispatcher overwrites the field, or the undo
        // entry would restore the new value.
        if (ownEntry)
            recordUndoState(kind);
        onSliderValueChanged(slider, value, spin, field, code);
        if (ownEntry)
            requestUndo(kind);
    });
    connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this, code, slider, spin](double value) {
                float *field = fieldOf(code);
                if (!field)
                    return;
                const int kind = undoKindOf(code);
                if (kind != NoUndo)
                    recordUndoState(kind);
                onSpinValueChanged(spin, static_cast<float>(value), slider, field, code);
            });
    if (undoKind == NoUndo)
        return;
    // A drag is one entry: the state is recorded on press, the steps between add nothing by
    // default, and the release requests the undo.
    connect(slider, &QAbstractSlider::sliderPressed, this, [this, code] {
        if (fieldOf(code))
            recordUndoState(undoKindOf(code));
    });
    connect(slider, &QAbstractSlider::sliderReleased, this, [this, code] {
        if (fieldOf(code))
            requestUndo(undoKindOf(code));
    });
}

float *ObjectPanelBase::fieldOf(int code) const
{
    if (!mModel)
        return nullptr;
    const auto it = mPairs.constFind(code);
    if (it == mPairs.constEnd() || !it->field)
        return nullptr;
    return it->field();
}

QAbstractSlider *ObjectPanelBase::pairSlider(int code) const
{
    return mPairs.value(code).slider;
}

QDoubleSpinBox *ObjectPanelBase::pairSpin(int code) const
{
    return mPairs.value(code).spin;
}

// An unregistered code yields a default pair, hence NoUndo here, null widgets in the two getters
// above and Plain in the conversions below.
int ObjectPanelBase::undoKindOf(int code) const
{
    return mPairs.value(code).undoKind;
}

float ObjectPanelBase::toDisplay(int code, float modelValue) const
{
    const QVector3D ref = referencePosition();
    switch (mPairs.value(code).conversion) {
    case Length:
        return metreToUnit(modelValue, mUnit);
    case PositionX:
        return metreToUnit(modelValue - ref.x(), mUnit);
    case PositionY:
        return metreToUnit(modelValue - ref.y(), mUnit);
    case PositionZ:
        return metreToUnit(modelValue - ref.z(), mUnit);
    case Plain:
        break;
    }
    return modelValue;
}

// Inverse of toDisplay. With a reference x of 1 m, a model x of 3.5 m is shown as 2.5 m in the
// display unit, and typing that value adds the 1 m back to store 3.5 m.
float ObjectPanelBase::toModel(int code, float displayValue) const
{
    const QVector3D ref = referencePosition();
    switch (mPairs.value(code).conversion) {
    case Length:
        return unitToMetre(displayValue, mUnit);
    case PositionX:
        return unitToMetre(displayValue, mUnit) + ref.x();
    case PositionY:
        return unitToMetre(displayValue, mUnit) + ref.y();
    case PositionZ:
        return unitToMetre(displayValue, mUnit) + ref.z();
    case Plain:
        break;
    }
    return displayValue;
}

void ObjectPanelBase::showPair(int code)
{
    const float *field = fieldOf(code);
    if (!field)
        return;
    ::setSpinSliderValue(toDisplay(code, *field), pairSlider(code), pairSpin(code));
}

// Goes by registration order, since a QHash has no dependable order of its own.
void ObjectPanelBase::showAllPairs()
{
    for (int code : qAsConst(mPairOrder))
        showPair(code);
}

void ObjectPanelBase::setLengthRange(QDoubleSpinBox *spin, float minimum, float maximum)
{
    if (!spin)
        return;
    // Decimals come before the range because QDoubleSpinBox rounds the limits to the decimals in
    // force when they are set.
    spin->setDecimals(mDecimals);
    spin->setSingleStep(static_cast<double>(lengthUnitStep(mUnit)));
    spin->setRange(static_cast<double>(minimum), static_cast<double>(maximum));
}

void ObjectPanelBase::setAngleRange(QDoubleSpinBox *spin, float minimum, float maximum)
{
    if (!spin)
        return;
    spin->setDecimals(1);
    spin->setSingleStep(1.0);
    spin->setRange(static_cast<double>(minimum), static_cast<double>(maximum));
}

void ObjectPanelBase::onSliderValueChanged(QAbstractSlider *slider, int value, QDoubleSpinBox *spin,
                                           float *field, int code)
{
    if (!slider || !spin || !field)
        return;
    const float v = PanelKit::sliderToSpin(slider, value, spin);
    *field = toModel(code, v);
    // Were the spin box to emit here, its own handler would write the field a second time and
    // request another undo entry.
    PanelKit::setSpinQuietly(spin, static_cast<double>(v));
    // For an unregistered code the value has been stored unconverted, and the hooks are not
    // called.
    if (!mPairs.contains(code))
        return;
    paramChanged(code, true);
    paramDispatched(code, true);
}

void ObjectPanelBase::onSpinValueChanged(QDoubleSpinBox *spin, float value, QAbstractSlider *slider,
                                         float *field, int code)
{
    if (!spin || !field)
        return;
    int position = 0;
    if (slider && PanelKit::spinToSlider(spin, static_cast<double>(value), slider, &position))
        PanelKit::setSliderQuietly(slider, position);
    *field = toModel(code, value);
    if (!mPairs.contains(code))
        return;
    // The follow-up runs before the undo request, so values it derives are already up to date when
    // the entry is made. On the slider path the request comes later still, after paramDispatched.
    paramChanged(code, false);
    const int kind = undoKindOf(code);
    if (kind != NoUndo)
        requestUndo(kind);
    paramDispatched(code, false);
}

void ObjectPanelBase::paramChanged(int, bool) {}

void ObjectPanelBase::paramDispatched(int, bool) {}

void ObjectPanelBase::recordUndoState(int undoKind)
{
    if (undoKind == UndoMoveSceneObj && mModel) {
        mModel->prevPosition = mModel->position;
        mModel->prevRotation = mModel->rotation;
    }
}

void ObjectPanelBase::requestUndo(int) {}

bool ObjectPanelBase::sliderStepRequestsUndo(int, QAbstractSlider *slider) const
{
    return !slider->isSliderDown();
}

void ObjectPanelBase::slotLengthUnitChanged(UnitType unitType)
{
    mUnit = unitType;
    mDecimals = lengthUnitDecimals(unitType);
    setRanges();
    refreshFromModel();
    updateUnitLabels();
    unitChanged();
}

void ObjectPanelBase::slotCommaDecimalPointChanged()
{
    MyBaseUIWidget::setDecimalPointComma(this, decimalPointComma);
    refreshFromModel();
}

// The model stays as it is; only the numbers shown shift. Without an own reference the argument is
// not stored and the global position is read instead.
void ObjectPanelBase::slotRefPosChanged(QVector3D refPos)
{
    if (mOwnReference)
        mReference = refPos;
    setRanges();
    refreshFromModel();
}

void ObjectPanelBase::slotLanguageChanged()
{
    retranslate();
}

void ObjectPanelBase::retranslate()
{
    PanelKit::retranslate(*this, this, mBody, mUnit, mBlockPushButtons,
                          [this] { retranslateForm(); });
    // The form put its own texts back over what the panel wrote (switch
    // captions, ranges, file names): the object shown says them again.
    if (mModel)
        refreshFromModel();
}

void ObjectPanelBase::changeEvent(QEvent *event)
{
    // A language change can arrive before initPanel has set the body, when there is no finished
    // form to translate.
    if (event && event->type() == QEvent::LanguageChange && mBody)
        retranslate();
    QWidget::changeEvent(event);
}
