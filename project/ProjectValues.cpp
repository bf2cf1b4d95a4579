/*
 * Reads and writes the single values of a project's JSON, turning unusable input into a defined
 * value instead of reporting an error. Lengths and similar decimals travel as text through
 * decimalText and readDecimal, other numbers as JSON numbers through numberValue and readNumber.
 * Readers with an ifMissing argument return it for an absent key, but differ in what they do with
 * a value of the wrong type. The functions share no state and can be called in any order.
 */
#include "ProjectValues.h"
#include "core/Logging.h"

#include <QDebug>

#include <cfloat>
#include <climits>
#include <cmath>

namespace pv {

// An explicit null counts as absent, the same as a missing key.
bool isPresent(const QJsonObject &object, const QString &key)
{
    const auto it = object.constFind(key);
    return it != object.constEnd() && !it.value().isNull() && !it.value().isUndefined();
}

// A missing key or a value that is no object gives an empty group, in which every key then reads
// as absent.
QJsonObject group(const QJsonObject &object, const QString &key)
{
    return object.value(key).toObject();
}

QJsonArray array(const QJsonObject &object, const QString &key)
{
    return object.value(key).toArray();
}

QString decimalText(double value, int decimals)
{
    if (!std::isfinite(value)) {
        qCWarning(lcView3d) << "project file: a value that is not finite is written as 0";
        value = 0.0;
    }
    QString text = QString::number(value, 'f', decimals);
    // Small negatives round to a signed zero; the sign is dropped when no other digit is left:
    // -0.004 with two decimals gives "0.00", while -0.006 stays "-0.01".
    if (text.startsWith(QLatin1Char('-'))) {
        bool zero = true;
        for (int i = 1; i < text.size() && zero; ++i)
            zero = text.at(i) == QLatin1Char('0') || text.at(i) == QLatin1Char('.');
        if (zero)
            text.remove(0, 1);
    }
    return text;
}

float readDecimal(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // A JSON number is refused as well: "2.5" reads as 2.5 but a bare 2.5 as 0.
    if (!value.isString())
        return 0.0f;
    bool ok = false;
    // QString::toDouble reads the C locale: the point is the separator
    // whatever the user's locale.
    const double number = value.toString().toDouble(&ok);
    // The range is tested before the cast, since converting a double beyond float's range is
    // undefined.
    if (!ok || !std::isfinite(number) || std::fabs(number) > double(FLT_MAX))
        return 0.0f;
    return float(number);
}

bool readFlag(const QJsonObject &object, const QString &key, bool ifMissing)
{
    if (!isPresent(object, key))
        return ifMissing;
    const QJsonValue value = object.value(key);
    // A present value that is not a boolean, such as 1 or "true", is false and not ifMissing.
    return value.isBool() && value.toBool();
}

int readInt(const QJsonObject &object, const QString &key, int ifMissing)
{
    if (!isPresent(object, key))
        return ifMissing;
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return ifMissing;
    const double number = value.toDouble();
    // Only whole numbers within int are cast; 3.5 or 1e12 gives ifMissing.
    if (!std::isfinite(number) || number != std::floor(number) || number < double(INT_MIN)
        || number > double(INT_MAX))
        return ifMissing;
    return int(number);
}

int readEnum(const QJsonObject &object, const QString &key, int count, int ifMissing)
{
    if (!isPresent(object, key))
        return ifMissing;
    // The 0 is deliberate: ifMissing serves an absent key, while a present but unusable value
    // falls to the first choice.
    const int value = readInt(object, key, 0);
    return value >= 0 && value < count ? value : 0;
}

QJsonValue numberValue(double value)
{
    if (!std::isfinite(value)) {
        qCWarning(lcView3d) << "project file: a number that is not finite is written as 0";
        return QJsonValue(0.0);
    }
    // The JSON writer prints the shortest form, with an exponent outside
    // these bounds; no value of a project needs more.
    constexpr double kLargest = 1e15;
    constexpr double kSmallest = 1e-4;
    // Values are clamped at both ends: -2e15 becomes -1e15, and 0.00005 becomes 0.
    if (std::fabs(value) >= kLargest) {
        qCWarning(lcView3d) << "project file: a number beyond" << kLargest << "is written at that bound";
        value = value < 0 ? -kLargest : kLargest;
    } else if (value != 0.0 && std::fabs(value) < kSmallest) {
        value = 0.0;
    }
    return QJsonValue(value);
}

double readNumber(const QJsonObject &object, const QString &key, double ifMissing)
{
    if (!isPresent(object, key))
        return ifMissing;
    const QJsonValue value = object.value(key);
    // A wrong type gives 0, whereas an absent key or a number beyond float's range gives
    // ifMissing.
    if (!value.isDouble())
        return 0.0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::fabs(number) > double(FLT_MAX))
        return ifMissing;
    return number;
}

QJsonObject colorObject(const QColor &color)
{
    QJsonObject object;
    object.insert(QStringLiteral("Red"), color.red());
    object.insert(QStringLiteral("Green"), color.green());
    object.insert(QStringLiteral("Blue"), color.blue());
    return object;
}

namespace {
// One colour channel, limited to 0 to 255: 300 gives 255 and -5 gives 0, but a fraction such as
// 12.5 gives 0.
int component(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number))
        return 0;
    return int(qBound(0.0, number, 255.0));
}
} // namespace

QColor readColor(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return QColor(component(object, "Red"), component(object, "Green"), component(object, "Blue"), 255);
}

QString readString(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

int readTextEnum(const QJsonObject &object, const QString &key, const QMap<QString, int> &table)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return 0;
    // An unknown text gives 0, the same as a missing key, so callers that must tell them apart
    // test isPresent first.
    return table.value(value.toString(), 0);
}

QString enumText(int value, const QMap<int, QString> &table)
{
    // An id without a name gives an empty text.
    return table.value(value);
}

} // namespace pv
