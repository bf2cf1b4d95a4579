/*
 * Defines the shared model colours; the two references alias entries above, so a changed colour
 * reaches both names.
 */
#include "ModelColors.h"

const QColor colorLightBlue(174, 208, 238);
const QColor colorRoomBackground(44, 44, 44);
const QColor colorProjectorShadeA(72, 125, 81);
const QColor colorProjectorShadeB(66, 123, 73);
const QColor colorDefaultGray(180, 180, 180);

const QColor &roomLineColor = colorLightBlue;
const QColor &darkColor = colorRoomBackground;
