#pragma once
// Colours shared by the models, the 3D view and the panels: the models' own
// colours and those of the interface. They are constant initialised, so code
// running before main() may read them safely.
#include "core/ModelColors.h"

#include <QColor>

extern const QColor colorAccent; // the orange accent of the theme
