/*
 * Helpers for editing panels: they read typed numbers, convert between slider positions and
 * spin-box values, set widgets without signals, fold sections and hold typed digits within range.
 * retranslate combines several of them in a fixed order around the caller's own translation step.
 * Several helpers find their widgets by object-name prefix, so renaming a widget in a form can
 * change which of them reach it.
 */
#include "PanelKit.h"

#include "MyBaseUIWidget.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <climits>
#include <cmath>

namespace PanelKit {

const char *const kNumberPattern = "^{0,1}([0-9]{1,7})((\\.|\\,)[0-9]{1,7}){0,1}$";

// On failure *value keeps what it held; a null value merely tests the text.
bool readFreeNumber(const QRegExp &pattern, const QString &text, float *value)
{
    if (!pattern.exactMatch(text))
        return false;
    QString plain = text;
    // toFloat reads the C locale whatever the interface language, so 12,5 must become 12.5 first.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float v = plain.toFloat(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

// Linear mapping: position 25 on a 0..100 slider with a spin range of 10..50 gives 0.25 * 40 + 10
// = 20. Both pointers must be non-null.
float sliderToSpin(const QAbstractSlider *slider, int position, const QDoubleSpinBox *spin)
{
    const float vMin = static_cast<float>(spin->minimum());
    const float span = static_cast<float>(spin->maximum() - spin->minimum());
    const int sMin = slider->minimum();
    const int sMax = slider->maximum();
    // A slider without travel would divide by zero below.
    if (sMax == sMin)
        return vMin;
    const float fraction = static_cast<float>(position - sMin) / static_cast<float>(sMax - sMin);
    return fraction * span + vMin;
}

bool spinRangeEmpty(const QDoubleSpinBox *spin)
{
    return !spin || spin->maximum() == spin->minimum();
}

// The reverse of sliderToSpin, cut toward zero: 20.3 in a range of 10..50 on a 0..100 slider gives
// 25.75, hence 25. *position is written only on success.
bool spinToSlider(const QDoubleSpinBox *spin, double value, const QAbstractSlider *slider,
                  int *position)
{
    if (spinRangeEmpty(spin) || !slider)
        return false;
    // The span is rounded to float as in sliderToSpin, so both directions scale by the same
    // number.
    const double span = static_cast<float>(spin->maximum() - spin->minimum());
    const double p = slider->minimum()
        + (slider->maximum() - slider->minimum()) * (value - spin->minimum()) / span;
    // Stops NaN and infinity, which have no int value.
    if (!std::isfinite(p))
        return false;
    // value may lie far outside the spin range, and casting a double beyond int's limits is
    // undefined.
    const double held = qBound(static_cast<double>(INT_MIN), std::trunc(p),
                               static_cast<double>(INT_MAX));
    if (position)
        *position = static_cast<int>(held);
    return true;
}

void setSliderQuietly(QAbstractSlider *slider, int position)
{
    if (!slider)
        return;
    // The previous state is put back afterwards, so a call made while the slider is already
    // blocked does not unblock it early.
    const bool was = slider->blockSignals(true);
    slider->setValue(position);
    slider->blockSignals(was);
}

void setSpinQuietly(QDoubleSpinBox *spin, double value)
{
    if (!spin)
        return;
    const bool was = spin->blockSignals(true);
    // The spin box still rounds and clamps the value; listeners simply hear nothing of it.
    spin->setValue(value);
    spin->blockSignals(was);
}

namespace {
const char *const editPrefixes[] = {"slider",   "spinBox",  "comboBox",   "lineEdit",
                                    "label",    "checkBox", "radioButton"};
}

// Keeps no earlier state, unlike the quiet setters: with nested calls, the first one passing false
// unblocks everything matched. root itself is not touched, only its descendants.
void blockEditSignals(QWidget *root, bool block, bool withPushButtons)
{
    if (!root)
        return;
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const QString name = w->objectName();
        bool hit = withPushButtons && name.startsWith(QLatin1String("pushButton"));
        for (const char *prefix : editPrefixes)
            hit = hit || name.startsWith(QLatin1String(prefix));
        if (hit)
            w->blockSignals(block);
    }
}

// Translated at the moment of the call, so labels need updating again after a language change. An
// unknown unit gives an empty string, which blanks them.
QString unitName(int unit)
{
    switch (unit) {
    case 0:
        return QCoreApplication::translate("MainWindow", "m");
    case 1:
        return QCoreApplication::translate("MainWindow", "cm");
    case 2:
        return QCoreApplication::translate("MainWindow", "mm");
    case 3:
        return QCoreApplication::translate("MainWindow", "inch");
    case 4:
        return QCoreApplication::translate("MainWindow", "ft");
    default:
        return QString();
    }
}

void updateUnitLabels(QWidget *root, int unit)
{
    if (!root)
        return;
    const QString name = unitName(unit);
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->objectName().startsWith(QLatin1String("label_UnitLen")))
            continue;
        // Labels only; a non-label with the prefix has no text to set.
        if (w->metaObject()->indexOfProperty("text") >= 0)
            w->setProperty("text", name);
    }
    // "inch" needs more room than "m".
    keepLabelsWhole(root);
}

void retranslate(MyBaseUIWidget &mixin, QWidget *panel, QWidget *body, int unit,
                 bool withPushButtons, const std::function<void()> &retranslateUi)
{
    // Blocked before any text changes, so that the translation step does not look like user edits
    // to listeners of these widgets.
    blockEditSignals(body, true, withPushButtons);
    // Must precede retranslateUi, which can reset the combo boxes; the indexes go back while the
    // signals are still blocked.
    mixin.saveComboIndexes(panel);
    if (retranslateUi)
        retranslateUi();
    updateUnitLabels(body, unit);
    keepLabelsWhole(panel);
    mixin.restoreComboIndexes(panel);
    blockEditSignals(body, false, withPushButtons);
}

Sections::Sections(QObject *parent)
    : QObject(parent)
{
}

// Setting the buttons with signals blocked keeps one from re-entering through the other's toggled
// signal. It also means that collapseAll and setExpanded do not emit sectionToggled; only a toggle
// that signals does.
void Sections::apply(const Section &section, bool expanded)
{
    for (QAbstractButton *b : {section.arrow, section.text}) {
        if (b && b->isChecked() != expanded) {
            const bool was = b->blockSignals(true);
            b->setChecked(expanded);
            b->blockSignals(was);
        }
    }
    for (QWidget *frame : section.frames) {
        if (frame)
            frame->setVisible(expanded);
    }
}

// Applies no state itself: the frames stay as they are until a button toggles or collapseAll or
// setExpanded runs.
void Sections::add(QAbstractButton *arrow, QAbstractButton *text, const QList<QWidget *> &frames)
{
    Section section{arrow, text, frames};
    mSections.append(section);
    for (QAbstractButton *b : {arrow, text}) {
        if (!b)
            continue;
        b->setCheckable(true);
        // The lambda holds its own copy of the section, so growth of mSections cannot leave it
        // with a dangling reference.
        connect(b, &QAbstractButton::toggled, this, [this, section](bool checked) {
            apply(section, checked);
            // The arrow identifies the section even when the text button was the one toggled.
            emit sectionToggled(section.arrow, checked);
        });
    }
}

void Sections::add(QAbstractButton *button, const QList<QWidget *> &frames)
{
    add(button, nullptr, frames);
}

void Sections::collapseAll()
{
    for (const Section &section : qAsConst(mSections))
        apply(section, false);
}

void Sections::setExpanded(QAbstractButton *anyButtonOfSection, bool expanded)
{
    for (const Section &section : qAsConst(mSections)) {
        if (section.arrow == anyButtonOfSection || section.text == anyButtonOfSection)
            apply(section, expanded);
    }
}

} // namespace PanelKit

namespace PanelKit {

namespace {
// Text without the spin box's prefix and suffix, a comma read as a point.
template <class Spin>
QString bareNumber(const Spin *spin, QString text)
{
    // An empty prefix matches too, but then removes nothing.
    if (text.startsWith(spin->prefix()))
        text.remove(0, spin->prefix().size());
    if (!spin->suffix().isEmpty() && text.endsWith(spin->suffix()))
        text.chop(spin->suffix().size());
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

// The nearest end of the range for a well-formed number outside it; false
// for text that is no number or is inside the range (Qt refused it for
// another reason, too many decimals for one).
template <class Spin>
bool clampOutOfRange(Spin *spin, const QString &text)
{
    bool ok = false;
    const double value = bareNumber(spin, text).toDouble(&ok);
    if (!ok || (value >= spin->minimum() && value <= spin->maximum()))
        return false;
    if (value > spin->maximum())
        spin->setValue(spin->maximum());
    else
        spin->setValue(spin->minimum());
    return true;
}

// Sees a key press before the spin box does. When a digit would push the number out of range, the
// nearest limit is set instead of the key being refused: with a maximum of 100 and 50 shown,
// typing 5 at the end would make 505, so the box goes to 100.
class TypedNumberClamp : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *spin = qobject_cast<QAbstractSpinBox *>(watched);
        auto *edit = spin ? spin->findChild<QLineEdit *>() : nullptr;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!edit || spin->isReadOnly() || typed.size() != 1 || !typed.at(0).isDigit())
            return false;
        // Builds the text the key would produce, with any selection replaced, while the line edit
        // itself stays unchanged.
        QString text = edit->text();
        int at = edit->cursorPosition();
        if (edit->hasSelectedText()) {
            at = edit->selectionStart();
            text.remove(at, edit->selectedText().size());
        }
        text.insert(at, typed);
        int pos = at + 1;
        // Intermediate text passes as well, since further digits may still make it valid.
        if (spin->validate(text, pos) != QValidator::Invalid)
            return false;
        bool clamped = false;
        if (auto *real = qobject_cast<QDoubleSpinBox *>(spin))
            clamped = clampOutOfRange(real, text);
        else if (auto *whole = qobject_cast<QSpinBox *>(spin))
            clamped = clampOutOfRange(whole, text);
        // With the limit selected, the next digit starts a new number instead of being appended.
        if (clamped)
            spin->selectAll();
        // True swallows the key; false leaves it to the spin box's own handling.
        return clamped;
    }
};
} // namespace

void clampTypedNumbers(QWidget *root)
{
    if (!root)
        return;
    const auto spins = root->findChildren<QAbstractSpinBox *>();
    const QString marker = QStringLiteral("typedNumberClamp");
    for (QAbstractSpinBox *spin : spins) {
        // The named child marks a spin box that already has its filter, so repeated calls install
        // no second one.
        if (spin->findChild<QObject *>(marker, Qt::FindDirectChildrenOnly))
            continue;
        // Parented to the spin box, the filter is destroyed with it.
        auto *filter = new TypedNumberClamp(spin);
        filter->setObjectName(marker);
        spin->installEventFilter(filter);
    }
}

} // namespace PanelKit
