#pragma once
// Mix-in carried by the editing widgets beside their Qt base: signal blocking
// of editing children, combo-box indexes across re-translation and the
// decimal separator of double spin boxes and number fields.
#include <QList>
#include <QLocale>

class QAbstractSlider;
class QColor;
class QDoubleSpinBox;
class QLineEdit;
class QWidget;

class MyBaseUIWidget
{
public:
    MyBaseUIWidget() = default;

    // Blocks or unblocks every descendant of root whose object name starts with
    // an editing prefix ("slider", "spinBox", "comboBox", "lineEdit", "label",
    // "checkBox", "radioButton").
    virtual void blockEditSignals(QWidget *root, bool block);

    void setLineEditNumber(QLineEdit *lineEdit, float value, int decimals);
    void saveComboIndexes(QWidget *root);
    void restoreComboIndexes(QWidget *root);
    void setDecimalPointComma(QWidget *root, bool comma);

protected:
    // Hosts are destroyed through their Qt base, never through the mix-in.
    ~MyBaseUIWidget() = default;

    QLocale mLocale;
    QList<int> mComboIndexes;
    bool mDecimalComma = false;
};

// Paints a colour-swatch button; replaces the button's whole style sheet.
void setButtonColor(QWidget *button, const QColor &color);

// Sets the spin box to value and moves the slider to the same relative place.
void setSpinSliderValue(float value, QAbstractSlider *slider, QDoubleSpinBox *spinBox);
