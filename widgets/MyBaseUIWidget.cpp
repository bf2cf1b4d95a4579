#include "MyBaseUIWidget.h"

#include <QAbstractSlider>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <climits>

namespace {
// Lets a double spin box take "," and "." alike as its decimal separator: a
// typed separator that is not the locale's is replaced by the locale's
// (otherwise the spin box reads 12,5 as 125 in point mode and 12.5 as 125 in
// comma mode).
class DecimalKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text != QLatin1String(",") && text != QLatin1String("."))
            return false;
        auto *spin = qobject_cast<QDoubleSpinBox *>(watched);
        if (!spin)
            return false;
        const QChar point = spin->locale().decimalPoint();
        if (text.at(0) == point)
            return false;
        QKeyEvent replaced(event->type(), point == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period,
                           key->modifiers(), QString(point), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(watched, &replaced);
        return true;
    }
};

const char *const editPrefixes[] = {"slider", "spinBox", "comboBox", "lineEdit",
                                    "label", "checkBox", "radioButton"};

bool hasEditPrefix(const QString &name)
{
    for (const char *prefix : editPrefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// Combo boxes found by name, in the order of the object tree.
QList<QComboBox *> namedComboBoxes(QWidget *root)
{
    QList<QComboBox *> result;
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!w->objectName().startsWith(QLatin1String("comboBox")))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(w))
            result.append(combo);
    }
    return result;
}
} // namespace

void MyBaseUIWidget::blockEditSignals(QWidget *root, bool block)
{
    if (!root)
        return;
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (hasEditPrefix(w->objectName()))
            w->blockSignals(block);
    }
}

void MyBaseUIWidget::setLineEditNumber(QLineEdit *lineEdit, float value, int decimals)
{
    if (!lineEdit)
        return;
    const double v = static_cast<double>(value);
    lineEdit->setText(mDecimalComma ? mLocale.toString(v, 'f', decimals)
                                    : QString::number(v, 'f', decimals));
}

void MyBaseUIWidget::saveComboIndexes(QWidget *root)
{
    mComboIndexes.clear();
    if (!root)
        return;
    const auto combos = namedComboBoxes(root);
    for (QComboBox *combo : combos)
        mComboIndexes.append(combo->currentIndex());
}

void MyBaseUIWidget::restoreComboIndexes(QWidget *root)
{
    if (!root)
        return;
    const auto combos = namedComboBoxes(root);
    // Combo boxes beyond the saved list keep whatever they show now.
    const int n = qMin(combos.size(), mComboIndexes.size());
    for (int i = 0; i < n; ++i)
        combos.at(i)->setCurrentIndex(mComboIndexes.at(i));
}

void MyBaseUIWidget::setDecimalPointComma(QWidget *root, bool comma)
{
    mDecimalComma = comma;
    // Italian is used only for its decimal comma.
    mLocale = comma ? QLocale(QLocale::Italian) : QLocale(QLocale::C);
    // No group separators: "8.000" would read back as 8.
    mLocale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (!root)
        return;
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Exactly QDoubleSpinBox: subclasses format their own numbers.
        if (qstrcmp(w->metaObject()->className(), "QDoubleSpinBox") == 0) {
            w->setLocale(mLocale);
            const QString marker = QStringLiteral("decimalKeyFilter");
            if (!w->findChild<QObject *>(marker, Qt::FindDirectChildrenOnly)) {
                auto *filter = new DecimalKeyFilter(w);
                filter->setObjectName(marker);
                w->installEventFilter(filter);
            }
        }
    }
}

void setButtonColor(QWidget *button, const QColor &color)
{
    if (!button)
        return;
    button->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);")
                              .arg(color.red())
                              .arg(color.green())
                              .arg(color.blue()));
}

void setSpinSliderValue(float value, QAbstractSlider *slider, QDoubleSpinBox *spinBox)
{
    if (!spinBox)
        return;
    spinBox->setValue(static_cast<double>(value));
    const double spinMin = spinBox->minimum();
    const double spinMax = spinBox->maximum();
    if (!slider || spinMax == spinMin)
        return;
    const double ratio = (static_cast<double>(value) - spinMin) / (spinMax - spinMin);
    const double position = slider->minimum() + (slider->maximum() - slider->minimum()) * ratio;
    // Truncate toward zero; keep far-out values inside int before the slider clamps them.
    const double held = qBound(static_cast<double>(INT_MIN), std::trunc(position),
                               static_cast<double>(INT_MAX));
    slider->setValue(static_cast<int>(held));
}
