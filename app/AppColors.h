#pragma once
// Colours shared by the models, the 3D view and the panels. They are constant
// initialised, so code running before main() may read them safely.
#include <QColor>

extern const QColor colorLightBlue;       // room mesh, room bounds of drawings
extern const QColor colorRoomBackground;  // default room background
extern const QColor colorProjectorShadeA; // projector bodies in default colour
extern const QColor colorProjectorShadeB;
extern const QColor colorDefaultGray;     // default projector and screen colour
extern const QColor colorAccent;          // the orange accent of the theme

// Names the scene model uses for the room's lines and the dark background.
extern const QColor &roomLineColor;
extern const QColor &darkColor;
