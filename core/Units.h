#pragma once
// Display length units: every length is kept in metres and converted only
// where it is shown or typed.
#include <QString>

class BoundingBox;

int lengthUnitDecimals(int unit);
float lengthUnitStep(int unit);
float metreToUnit(float length, int unit);
float unitToMetre(float length, int unit);
int lengthUnitFromKey(const QString &key);

// Every number read from a file the program did not write (databases, lens
// files) passes through one of these two. A float keeps a value only when it
// holds it as a normal finite number: 1e39, inf, nan and 1e-45 do not. A length
// must also stay finite in metres and in millimetres, the unit it is shown and
// saved in. A value that fails logs one line naming what was read and gives
// invalid, the reader's result for a bad value; ok tells which happened.
float outsideNumber(double value, const QString &what, float invalid = 0.0f, bool *ok = nullptr);
float outsideLength(double value, int unit, const QString &what, float invalid = 0.0f, bool *ok = nullptr);
QString lengthUnitKey(int unit);
// The unit a model file was most likely drawn in, judged by the top of its box.
int guessLengthUnit(const BoundingBox &bounds);
