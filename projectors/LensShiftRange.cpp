/*
 * Resets stored shifts when their mode or range is set, and turns a value into a fraction of its
 * range.
 */
#include "LensShiftRange.h"

#include <cmath>

void LensShiftRange::setMode(int m)
{
    if (m != mode || m == 0) {
        shiftV = 0.0f;
        shiftH = 0.0f;
    }
    mode = m;
}

void LensShiftRange::setVRange(float min, float max)
{
    vMin = min;
    vMax = max;
    shiftV = 0.0f;
}

void LensShiftRange::setHRange(float min, float max)
{
    hMin = min;
    hMax = max;
    shiftH = 0.0f;
}

bool lensShiftFraction(float value, float min, float max, float &fraction)
{
    // With min -50 and max 50, a value of 25 gives 75 / 100 = 0.75.
    const float width = max - min;
    // a zero-width range would divide by zero
    if (!(width > 0.0f) || !std::isfinite(width) || !std::isfinite(value))
        return false;
    fraction = (value - min) / width;
    return true;
}
