/*
 * Dresses Qt's own colour picker in a dark style sheet and runs it modally. getColor first looks
 * at one process-wide responder: when it is set, it gives the answer and no dialog is built.
 * Otherwise a new dialog lives for just that call, so nothing carries over in the dialog object
 * from one pick to the next.
 */
#include "ColorDialog.h"

namespace {
ColorDialog::Responder &responder()
{
    // Built on first use, so setResponder works even when called during static initialisation.
    static ColorDialog::Responder r;
    return r;
}
} // namespace

ColorDialog::ColorDialog()
    : QColorDialog(nullptr)
{
    // A platform picker would ignore the style sheet below.
    setOption(QColorDialog::DontUseNativeDialog);
    // Class names such as QColorLuminancePicker belong to Qt's internal widgets; a selector that
    // matches no class is ignored without an error.
    setStyleSheet(QStringLiteral(
        "QColorDialog{background-color: rgb(20, 20, 20);}"
        "QColorDialog QSpinBox {background-color: rgb(20, 20, 20); color: white;border-bottom: 1px solid rgb(200, 200, 200);border-radius:3px;font: normal 11pt \"OmbraSans\";width: 50px}"
        "QColorDialog QSpinBox::up-button, QColorDialog QSpinBox::up-arrow{image: url(:res/Icons/Left_icon_button_up_1.png);}"
        "QColorDialog QSpinBox::down-button, QColorDialog QSpinBox::down-arrow{image: url(:res/Icons/Left_icon_button_down_1.png);}"
        "QColorDialog QLabel, QColorDialog QLineEdit{background : transparent;color: rgb(255, 255, 255);font: Normal 11pt \"OmbraSans\";}"
        "QColorDialog QPushButton{font: Normal 11pt \"OmbraSans\";border-radius: 4px;border : 0px;background : transparent;color: white;padding: 2px 15px 2px 15px;min-height: 28px;min-width: 42px;}"
        "QColorDialog QPushButton[default=\"true\"]{background : transparent;color: rgb(255, 153, 40);}"
        "QColorDialog QPushButton[default=\"true\"]:hover{background: rgb(76, 70, 61);color: rgb(255, 153, 40);}"
        "QColorDialog QPushButton:hover{background: rgb(70, 70, 70);color: white;}"
        "QColorDialog QColorLuminancePicker{background: transparent;color: rgb(255, 255, 255);}"
        "QColorDialog QColorShowLabel{border: 0px;}"));
}

bool ColorDialog::getColor(const QColor &initial, QColor &color)
{
    // An empty std::function tests false, which lets the real picker run.
    if (responder())
        return responder()(initial, color);
    ColorDialog dialog;
    dialog.setCurrentColor(initial);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = dialog.currentColor();
    return true;
}

void ColorDialog::setResponder(Responder r)
{
    responder() = std::move(r);
}
