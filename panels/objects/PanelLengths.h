#pragma once
// Lengths the object panels share.
#include "Units.h"

#include <QtGlobal>
#include <cmath>

// The smallest length a spin box of the unit shows above zero, and never
// less than a millimetre: a size or font size typed or dragged to its
// minimum stays a real, visible length after the unit's rounding.
inline float smallestShownLength(int unit)
{
    const float step = std::pow(10.0f, -float(lengthUnitDecimals(unit)));
    return qMax(step, metreToUnit(0.001f, unit));
}
