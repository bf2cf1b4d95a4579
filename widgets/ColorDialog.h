#pragma once
// The program's dark colour picker, opened through getColor by the colour
// buttons of the object panels. Tests answer it through the responder.
#include <QColorDialog>
#include <functional>

class ColorDialog : public QColorDialog
{
public:
    ColorDialog();

    // Runs the picker starting at initial. Accepted: color = the picked colour,
    // true. Cancelled or closed: color untouched, false.
    static bool getColor(const QColor &initial, QColor &color);

    // Answers getColor in place of the real picker; an empty one restores it.
    using Responder = std::function<bool(const QColor &initial, QColor &color)>;
    static void setResponder(Responder responder);
};
