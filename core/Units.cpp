/*
 * Converts lengths through tables indexed by unit and guards the numbers that come from outside.
 * The tables share one order, so a new unit needs an entry in each. An unknown unit converts by a
 * factor of one rather than failing.
 */
#include "Units.h"

#include "GeometryRecords.h"
#include "GlobalSettings.h"
#include "Logging.h"

#include <QDebug>

#include <cfloat>
#include <cmath>

namespace {
const int kUnitCount = 5;
const int kDecimals[kUnitCount] = {2, 1, 0, 2, 2};
const float kSteps[kUnitCount] = {0.1f, 1.0f, 10.0f, 0.1f, 0.1f};
const float kMetreToUnit[kUnitCount] = {1.0f, 100.0f, 1000.0f, 39.37008f, 3.28084f};
const float kUnitToMetre[kUnitCount] = {1.0f, 0.01f, 0.001f, 0.0254f, 0.3048f};
// Same keys and order as lengthUnitKeyList; kept here so that the functions
// also work during static initialisation.
const char *const kKeys[kUnitCount] = {"m", "cm", "mm", "inch", "ft"};

bool isKnownUnit(int unit)
{
    return unit >= 0 && unit < kUnitCount;
}

// Zero, or a value a float holds as a normal finite number. Tested before
// the narrowing: a double beyond the float range has no float value.
bool isFloatNumber(double value)
{
    const double size = std::fabs(value);
    return value == 0.0 || (size >= double(FLT_MIN) && size <= double(FLT_MAX));
}

// The shared way out for a refused number: logs it, clears ok if given and hands back the caller's
// substitute.
float refused(double value, const QString &what, float invalid, bool *ok)
{
    qCDebug(lcCore).noquote() << what + QStringLiteral(": number out of range: ") + QString::number(value, 'g', 17)
                              + QStringLiteral(", read as ") + QString::number(double(invalid));
    if (ok)
        *ok = false;
    return invalid;
}
} // namespace

int lengthUnitDecimals(int unit)
{
    return isKnownUnit(unit) ? kDecimals[unit] : 0;
}

float lengthUnitStep(int unit)
{
    return isKnownUnit(unit) ? kSteps[unit] : 0.0f;
}

float metreToUnit(float length, int unit)
{
    return isKnownUnit(unit) ? length * kMetreToUnit[unit] : length;
}

float unitToMetre(float length, int unit)
{
    return isKnownUnit(unit) ? length * kUnitToMetre[unit] : length;
}

int lengthUnitFromKey(const QString &key)
{
    for (int unit = 0; unit < kUnitCount; ++unit) {
        if (key == QLatin1String(kKeys[unit]))
            return unit;
    }
    // An unknown key counts as metres, so callers cannot tell it from a real "m".
    return UnitMetre;
}

float outsideNumber(double value, const QString &what, float invalid, bool *ok)
{
    if (!isFloatNumber(value))
        return refused(value, what, invalid, ok);
    if (ok)
        *ok = true;
    return float(value);
}

float outsideLength(double value, int unit, const QString &what, float invalid, bool *ok)
{
    if (!isFloatNumber(value))
        return refused(value, what, invalid, ok);
    const float metres = unitToMetre(float(value), unit);
    // The conversion can leave the float range in either direction: 1e-36 mm would be 1e-39 m, too
    // small for a normal float, and 1e37 m overflows in millimetres.
    if (!isFloatNumber(double(metres)) || !std::isfinite(metreToUnit(metres, UnitMillimetre)))
        return refused(value, what, invalid, ok);
    if (ok)
        *ok = true;
    return metres;
}

QString lengthUnitKey(int unit)
{
    return isKnownUnit(unit) ? QString::fromLatin1(kKeys[unit]) : QString();
}

int guessLengthUnit(const BoundingBox &bounds)
{
    // A top of 2.5 reads as metres, 30 as feet, 250 as centimetres and 2500 as millimetres.
    // Negative and NaN tops fail the comparisons and also give millimetres; inches are not
    // guessed.
    const float top = bounds.maxY;
    if (top >= 0.0f && top < 10.0f)
        return UnitMetre;
    if (top >= 10.0f && top < 100.0f)
        return UnitFoot;
    if (top >= 100.0f && top < 1000.0f)
        return UnitCentimetre;
    return UnitMillimetre;
}
