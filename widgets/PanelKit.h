#pragma once
// What every object panel and screen panel shares: slider and spin-box pairs,
// collapsible sections, blocking of the editing widgets, unit labels,
// re-translation and the free-text number rule.
#include <QList>
#include <QObject>
#include <QRegExp>
#include <QString>

#include <functional>

class MyBaseUIWidget;
class QAbstractButton;
class QAbstractSlider;
class QDoubleSpinBox;
class QLineEdit;
class QWidget;

namespace PanelKit {

// Free-text numbers: 1 to 7 digits, optionally a point or comma and 1 to 7
// digits; no sign, exponent or spaces. A QRegExp pattern on purpose.
extern const char *const kNumberPattern;

// True with the value when text matches pattern exactly and converts
// (commas read as points); false leaves value untouched.
bool readFreeNumber(const QRegExp &pattern, const QString &text, float *value);

// A slider stands for a fraction of its spin box's current range.
// Slider position to spin value, in single precision as the panels store it.
float sliderToSpin(const QAbstractSlider *slider, int position, const QDoubleSpinBox *spin);
// Spin value to slider position, truncated toward zero and kept inside int;
// false (position untouched) when the spin range is empty.
bool spinToSlider(const QDoubleSpinBox *spin, double value, const QAbstractSlider *slider,
                  int *position);
bool spinRangeEmpty(const QDoubleSpinBox *spin);
// Writes a widget with its own signals blocked, restoring the previous state.
void setSliderQuietly(QAbstractSlider *slider, int position);
void setSpinQuietly(QDoubleSpinBox *spin, double value);

// Blocks or unblocks every descendant of root whose object name starts with
// "slider", "spinBox", "comboBox", "lineEdit", "label", "checkBox",
// "radioButton", and "pushButton" when withPushButtons. Tool buttons never.
void blockEditSignals(QWidget *root, bool block, bool withPushButtons = false);

// Sliders, spin boxes and combo boxes take wheel steps only while they have
// the keyboard focus (clicked or tabbed into); otherwise the wheel goes on
// to what holds them, so scrolling a panel edits nothing. One filter for the
// whole application, installed at start-up; a second call does nothing.
void installWheelRule();

// A style sheet set on a widget not yet shown does not reach the children a
// form's set-up has already polished: they keep the rules they had, and a
// check box, say, draws the plain style's dark box instead of the theme's.
// Called once the panel's sheets are all set, it gives every such child the
// rules of all its ancestors.
void refreshStyleSheets(QWidget *root);

// A label's minimum width from its form lines a column up; it never lets the
// layout cut the label's text, in any language: every label under root with
// such a minimum is kept at least as wide as its text. Run again after a
// re-translation (retranslate does).
void keepLabelsWhole(QWidget *root);

// Translated short name of a length unit ("m", "cm", "mm", "inch", "ft").
QString unitName(int unit);
// Every descendant of root named "label_UnitLen…" shows unitName(unit).
void updateUnitLabels(QWidget *root, int unit);

// The panels' re-translation: block, keep combo indexes, run the form's
// retranslateUi, rewrite unit labels, give the indexes back, unblock.
void retranslate(MyBaseUIWidget &mixin, QWidget *panel, QWidget *body, int unit,
                 bool withPushButtons, const std::function<void()> &retranslateUi);

// Collapsible sections: an arrow button and a text button, both checkable,
// kept in step; checked shows the section's frames, unchecked hides them.
class Sections : public QObject
{
    Q_OBJECT
public:
    explicit Sections(QObject *parent = nullptr);

    void add(QAbstractButton *arrow, QAbstractButton *text, const QList<QWidget *> &frames);
    // A one-button sub-section.
    void add(QAbstractButton *button, const QList<QWidget *> &frames);
    // Every section collapsed: buttons unchecked (quietly), frames hidden.
    void collapseAll();
    void setExpanded(QAbstractButton *anyButtonOfSection, bool expanded);

signals:
    void sectionToggled(QAbstractButton *arrow, bool expanded);

private:
    struct Section
    {
        QAbstractButton *arrow = nullptr;
        QAbstractButton *text = nullptr;
        QList<QWidget *> frames;
    };
    void apply(const Section &section, bool expanded);
    QList<Section> mSections;
};

} // namespace PanelKit

namespace PanelKit {
// Every spin box under root takes a typed number beyond its range as the
// nearest end of the range (a room typed 400 m wide is 370 m, "20" typed
// into a width of at most 8 m is 8) instead of refusing the key that carried
// it out of range. Each one once, however often it is called.
void clampTypedNumbers(QWidget *root);
} // namespace PanelKit
