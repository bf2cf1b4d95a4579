#pragma once
// The value encodings every record of a project file uses, in one place:
// decimal text (fixed point, point separator, decimals per key), flag,
// integer, number, colour object and the presence test. Readers never fail:
// a value they cannot take gives the key's default or 0, as each says.

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

namespace pv {

// Decimals of the common quantities.
constexpr int kLengthDecimals = 3;
constexpr int kAngleDecimals = 1;

// Keys several records share.
inline const QString kPosition = QStringLiteral("Position");
inline const QString kProperty = QStringLiteral("Property");
inline const QString kShape = QStringLiteral("Shape");
inline const QString kChildren = QStringLiteral("Children");
inline const QString kImportData = QStringLiteral("ImportData");

// A key is present when the object holds it with a value other than null.
bool isPresent(const QJsonObject &object, const QString &key);
// The group under key; an empty object when it is absent or no object.
QJsonObject group(const QJsonObject &object, const QString &key);
// The array under key; an empty array when it is absent or no array.
QJsonArray array(const QJsonObject &object, const QString &key);

// Fixed-point text with exactly that many decimals, the same in every
// locale; never an exponent, "nan" or "inf" (a non-finite value is written
// as 0 and logged) and never a negative zero.
QString decimalText(double value, int decimals);
// The float of a decimal text; 0 for anything else (a JSON number, a text
// that is no number, a value beyond the float range).
float readDecimal(const QJsonObject &object, const QString &key);

// true only for the literal true; an absent key gives ifMissing.
bool readFlag(const QJsonObject &object, const QString &key, bool ifMissing = false);

// A whole JSON number within the int range; anything else gives ifMissing.
int readInt(const QJsonObject &object, const QString &key, int ifMissing = 0);
// An integer enumeration of count values 0 .. count-1: an absent key gives
// ifMissing, any value outside the table 0.
int readEnum(const QJsonObject &object, const QString &key, int count, int ifMissing = 0);

// A JSON number for a float or double value: a non-finite value becomes 0
// (logged), and values the JSON writer would print with an exponent are
// brought into plain range.
QJsonValue numberValue(double value);
// Absent: ifMissing; present but no number: 0; beyond the float range or
// not finite: ifMissing.
double readNumber(const QJsonObject &object, const QString &key, double ifMissing = 0.0);

// {"Red", "Green", "Blue"} of the colour.
QJsonObject colorObject(const QColor &color);
// Components clamped to 0..255 (a component that is no whole number reads
// 0), alpha 255.
QColor readColor(const QJsonValue &value);

// The string under key; empty when absent or no string.
QString readString(const QJsonObject &object, const QString &key);
// The value of a text enumeration; a text not in the table (or no text)
// gives 0.
int readTextEnum(const QJsonObject &object, const QString &key, const QMap<QString, int> &table);
// The text of a value; a value not in the table gives the empty text.
QString enumText(int value, const QMap<int, QString> &table);

} // namespace pv
