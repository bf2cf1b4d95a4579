#pragma once
// Colours the models draw with: the room, the projector bodies and the
// default colour of projectors and screens. They are constant initialised, so
// code running before main() may read them safely.
#include <QColor>

extern const QColor colorLightBlue;       // room mesh, room bounds of drawings
extern const QColor colorRoomBackground;  // default room background
extern const QColor colorProjectorShadeA; // projector bodies in default colour
extern const QColor colorProjectorShadeB;
extern const QColor colorDefaultGray;     // default projector and screen colour

// Names the scene model uses for the room's lines and the dark background.
extern const QColor &roomLineColor;
extern const QColor &darkColor;
