#pragma once
#include <QColor>

// The room outline of the drawings: the colour of the view's room lines.
extern const QColor dxfRoomBorderColor;
