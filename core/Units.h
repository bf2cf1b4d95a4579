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
QString lengthUnitKey(int unit);
// The unit a model file was most likely drawn in, judged by the top of its box.
int guessLengthUnit(const BoundingBox &bounds);
