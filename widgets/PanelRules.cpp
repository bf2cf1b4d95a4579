#include "PanelKit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace PanelKit {

namespace {

// The editing widgets the rule holds back; scroll bars always scroll.
bool editsOnWheel(const QObject *object)
{
    if (qobject_cast<const QAbstractSpinBox *>(object) || qobject_cast<const QComboBox *>(object))
        return true;
    return qobject_cast<const QAbstractSlider *>(object) && !qobject_cast<const QScrollBar *>(object);
}

// The editing widget a wheel event over watched is meant for: the widget
// itself, or the spin box or combo box whose line edit it is.
QWidget *wheelEditor(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    if (editsOnWheel(widget))
        return widget;
    if (qobject_cast<QLineEdit *>(widget) && widget->parentWidget() && editsOnWheel(widget->parentWidget()))
        return widget->parentWidget();
    return nullptr;
}

class WheelRule : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            // A wheel turned over a WheelFocus widget would hand it the focus first.
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && editsOnWheel(widget) && widget->focusPolicy() == Qt::WheelFocus)
                widget->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        QWidget *editor = wheelEditor(watched);
        if (!editor || editor->hasFocus())
            return false;
        passOn(editor, static_cast<QWheelEvent *>(event));
        return true;
    }

private:
    // Offers the event to the editor's ancestors in turn, as Qt does with a
    // wheel event nobody took, until one takes it or the window is reached.
    static void passOn(QWidget *editor, QWheelEvent *event)
    {
        QPointF pos = editor->mapFromGlobal(event->globalPosition().toPoint());
        QWidget *child = editor;
        for (QWidget *parent = editor->parentWidget(); parent && !child->isWindow();
             child = parent, parent = parent->parentWidget()) {
            pos += child->pos();
            QWheelEvent copy(pos, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                             event->modifiers(), event->phase(), event->inverted(), event->source());
            copy.ignore();
            QCoreApplication::sendEvent(parent, &copy);
            if (copy.isAccepted())
                break;
        }
        // Handled here: Qt must not offer it to the ancestors a second time.
        event->accept();
    }
};

} // namespace

void refreshStyleSheets(QWidget *root)
{
    if (!root)
        return;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->testAttribute(Qt::WA_WState_Polished))
            continue;
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}

void keepLabelsWhole(QWidget *root)
{
    if (!root)
        return;
    const char *const formWidth = "formMinimumWidth";
    for (QLabel *label : root->findChildren<QLabel *>()) {
        QVariant floor = label->property(formWidth);
        if (!floor.isValid()) {
            if (label->minimumWidth() <= 0)
                continue;
            floor = label->minimumWidth();
            label->setProperty(formWidth, floor);
        }
        label->setMinimumWidth(qMax(floor.toInt(), label->minimumSizeHint().width()));
    }
}

void installWheelRule()
{
    static QPointer<WheelRule> rule;
    if (rule || !qApp)
        return;
    rule = new WheelRule(qApp);
    qApp->installEventFilter(rule);
}

} // namespace PanelKit
