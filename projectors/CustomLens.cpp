#include "CustomLens.h"

#include "ProjectorDatabase.h"

#include "core/AppPaths.h"
#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

const char kListKey[] = "myOptionalLens";

// decimals each value is written with
const int kRatioDecimals = 2;
const int kMetreDecimals = 3;      // distances, in metres
const int kMillimetreDecimals = 2; // lens extension and pupils, in millimetres
const int kPercentDecimals = 1;

QString fixed(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

// The value after one write and read: the text written for value read back.
// Lengths in millimetres are written in millimetres and read back in metres.
float rewritten(float value, int decimals, bool millimetres)
{
    if (!millimetres)
        return float(fixed(value, decimals).toDouble());
    const float mm = metreToUnit(value, UnitMillimetre);
    return unitToMetre(float(fixed(mm, decimals).toDouble()), UnitMillimetre);
}

// value as the file keeps it; false when it cannot keep it: a value that is
// not finite or is written as such, or one that a second write and read
// would still change.
bool keptValue(float value, int decimals, bool millimetres, float &kept)
{
    if (!std::isfinite(value) || (millimetres && !std::isfinite(metreToUnit(value, UnitMillimetre))))
        return false;
    const float once = rewritten(value, decimals, millimetres);
    if (!std::isfinite(once) || rewritten(once, decimals, millimetres) != once)
        return false;
    kept = once;
    return true;
}

void logRefused(const QString &name, const char *key, float a, float b)
{
    qCDebug(lcProjection).noquote() << QStringLiteral("custom lens %1: \"%2\" cannot be kept: %3, %4")
                              .arg(name, QLatin1String(key))
                              .arg(double(a))
                              .arg(double(b));
}

// The lens with every value as "customLens.json" keeps it, so that what is
// read or added comes back unchanged after a save and a load. A throw-ratio
// pair that is not positive once written or not ordered, and a distance pair
// that is negative or not ordered, take the pair of fallback; any other value
// the file cannot keep becomes 0. False when a value was replaced; each
// replacement logs a line.
bool keepLens(const CustomLens &lens, const CustomLens &fallback, CustomLens &out)
{
    bool all = true;
    out = lens;
    float trMin = 0.0f, trMax = 0.0f;
    if (keptValue(lens.throwRatioMin, kRatioDecimals, false, trMin)
        && keptValue(lens.throwRatioMax, kRatioDecimals, false, trMax) && trMin > 0.0f && trMin <= trMax) {
        out.throwRatioMin = trMin;
        out.throwRatioMax = trMax;
    } else {
        logRefused(lens.partName, "Throw Ratio", lens.throwRatioMin, lens.throwRatioMax);
        out.throwRatioMin = fallback.throwRatioMin;
        out.throwRatioMax = fallback.throwRatioMax;
        all = false;
    }
    float dMin = 0.0f, dMax = 0.0f;
    if (keptValue(lens.distanceMin, kMetreDecimals, false, dMin)
        && keptValue(lens.distanceMax, kMetreDecimals, false, dMax) && dMin >= 0.0f && dMin <= dMax) {
        out.distanceMin = dMin;
        out.distanceMax = dMax;
    } else {
        logRefused(lens.partName, "Distance", lens.distanceMin, lens.distanceMax);
        out.distanceMin = fallback.distanceMin;
        out.distanceMax = fallback.distanceMax;
        all = false;
    }
    const auto single = [&](float CustomLens::*field, const char *key, int decimals, bool millimetres) {
        if (!keptValue(lens.*field, decimals, millimetres, out.*field)) {
            logRefused(lens.partName, key, lens.*field, 0.0f);
            out.*field = 0.0f;
            all = false;
        }
    };
    single(&CustomLens::lensExt, "Lens Ext", kMillimetreDecimals, true);
    single(&CustomLens::briRatio, "Bri Ratio", kPercentDecimals, false);
    single(&CustomLens::pupilWide, "Pupil", kMillimetreDecimals, true);
    single(&CustomLens::pupilTele, "Pupil", kMillimetreDecimals, true);
    return all;
}

// A number written as text with a point; a JSON number is taken as it is.
// Anything else gives 0.
double customNumberOf(const QJsonValue &v)
{
    if (v.isString()) {
        bool ok = false;
        const double value = v.toString().toDouble(&ok);
        return ok ? value : 0.0;
    }
    return v.isDouble() ? v.toDouble() : 0.0;
}

QString customWhatOf(const QString &name, const char *key)
{
    return QStringLiteral("readCustomLens: ") + name + QStringLiteral(" \"") + QLatin1String(key)
           + QLatin1Char('"');
}

// A refused number of a pair is not a number, so that the whole pair is
// refused; any other refused number reads 0.
const float kRefusedInPair = std::numeric_limits<float>::quiet_NaN();

float customLengthOf(const QJsonObject &obj, const char *key, const QString &name, float invalid = 0.0f)
{
    const int unit = lengthUnitFromKey(obj.value(QLatin1String("unit")).toString());
    return outsideLength(customNumberOf(obj.value(QLatin1String(key))), unit, customWhatOf(name, key), invalid);
}

} // namespace

void writeCustomLensJson(const CustomLens &given, QVariantMap &record)
{
    // a lens set from elsewhere than the model's entry points is written as
    // the file can keep it: never "inf" or "nan"
    CustomLens lens;
    keepLens(given, CustomLens(), lens);
    const int mm = UnitMillimetre;
    record.insert(QStringLiteral("Part Name"), lens.partName);
    record.insert(QStringLiteral("Throw Ratio"),
                  QVariantMap{{QStringLiteral("min"), fixed(lens.throwRatioMin, kRatioDecimals)},
                              {QStringLiteral("max"), fixed(lens.throwRatioMax, kRatioDecimals)}});
    record.insert(QStringLiteral("Distance"),
                  QVariantMap{{QStringLiteral("min"), fixed(lens.distanceMin, kMetreDecimals)},
                              {QStringLiteral("max"), fixed(lens.distanceMax, kMetreDecimals)},
                              {QStringLiteral("unit"), QStringLiteral("m")}});
    record.insert(QStringLiteral("Lens Ext"),
                  QVariantMap{{QStringLiteral("val"), fixed(metreToUnit(lens.lensExt, mm), kMillimetreDecimals)},
                              {QStringLiteral("unit"), QStringLiteral("mm")}});
    record.insert(QStringLiteral("Bri Ratio"), fixed(lens.briRatio, kPercentDecimals));
    record.insert(QStringLiteral("Pupil"),
                  QVariantMap{{QStringLiteral("wide"), fixed(metreToUnit(lens.pupilWide, mm), kMillimetreDecimals)},
                              {QStringLiteral("tele"), fixed(metreToUnit(lens.pupilTele, mm), kMillimetreDecimals)},
                              {QStringLiteral("unit"), QStringLiteral("mm")}});
}

void readCustomLens(CustomLens &lens, const QJsonObject &record)
{
    CustomLens read = lens;
    read.partName = record.value(QLatin1String("Part Name")).toString();
    const QString &name = read.partName;

    const QJsonObject tr = record.value(QLatin1String("Throw Ratio")).toObject();
    read.throwRatioMin =
        outsideNumber(customNumberOf(tr.value(QLatin1String("min"))), customWhatOf(name, "Throw Ratio"), kRefusedInPair);
    read.throwRatioMax =
        outsideNumber(customNumberOf(tr.value(QLatin1String("max"))), customWhatOf(name, "Throw Ratio"), kRefusedInPair);
    const QJsonObject distance = record.value(QLatin1String("Distance")).toObject();
    read.distanceMin = customLengthOf(distance, "min", name, kRefusedInPair);
    read.distanceMax = customLengthOf(distance, "max", name, kRefusedInPair);
    read.lensExt = customLengthOf(record.value(QLatin1String("Lens Ext")).toObject(), "val", name);
    read.briRatio = outsideNumber(customNumberOf(record.value(QLatin1String("Bri Ratio"))), customWhatOf(name, "Bri Ratio"));
    const QJsonObject pupil = record.value(QLatin1String("Pupil")).toObject();
    read.pupilWide = customLengthOf(pupil, "wide", name);
    read.pupilTele = customLengthOf(pupil, "tele", name);

    // throw ratios divide image sizes: a pair that is not positive or not
    // ordered keeps the values the lens had; the rest is rounded as written
    CustomLens kept;
    keepLens(read, lens, kept);
    kept.changed = lens.changed;
    lens = kept;
}

void readCustomLens(CustomLens *lens, const QJsonObject &record)
{
    if (lens)
        readCustomLens(*lens, record);
}

CustomLensModel::CustomLensModel(const QString &folder)
    : mFolder(folder)
{
    loadFromAppData();
}

CustomLensModel::~CustomLensModel()
{
    clearLenses();
}

bool CustomLensModel::addCustomLens(const CustomLens &lens)
{
    CustomLens kept;
    if (!keepLens(lens, lens, kept)) {
        qCDebug(lcProjection).noquote() << QStringLiteral("addCustomLens: refused: ") + lens.partName;
        return false;
    }
    kept.changed = false;
    mLenses.append(new CustomLens(kept));
    return true;
}

bool CustomLensModel::updateCustomLens(const QString &name, const CustomLens &lens)
{
    CustomLens *target = getLens(name);
    if (!target)
        return false;
    CustomLens kept;
    if (!keepLens(lens, lens, kept)) {
        qCDebug(lcProjection).noquote() << QStringLiteral("updateCustomLens: refused: ") + lens.partName;
        return false;
    }
    *target = kept;
    target->changed = true;
    return true;
}

void CustomLensModel::removeLens(int index)
{
    if (index < 0 || index >= mLenses.size())
        return;
    delete mLenses.takeAt(index);
}

void CustomLensModel::clearLenses()
{
    qDeleteAll(mLenses);
    mLenses.clear();
}

bool CustomLensModel::containsLens(const QString &name) const
{
    return getLensIndex(name) >= 0;
}

int CustomLensModel::getLensIndex(const QString &name) const
{
    for (int i = 0; i < mLenses.size(); ++i) {
        if (mLenses.at(i)->partName == name)
            return i;
    }
    return -1;
}

CustomLens *CustomLensModel::getLens(const QString &name) const
{
    const int index = getLensIndex(name);
    return index < 0 ? nullptr : mLenses.at(index);
}

void CustomLensModel::clearChangedFlags()
{
    for (CustomLens *lens : qAsConst(mLenses))
        lens->changed = false;
}

bool CustomLensModel::isLensChanged(const QString &name) const
{
    const CustomLens *lens = getLens(name);
    return lens && lens->changed;
}

QString CustomLensModel::folder() const
{
    return mFolder.isEmpty() ? appDataLocation() : mFolder;
}

bool CustomLensModel::saveToAppData()
{
    const QString dir = folder();
    qCDebug(lcProjection).noquote() << QStringLiteral("saveToAppData: dir = ") + dir;
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        qCDebug(lcProjection).noquote() << QStringLiteral("saveToAppData: cannot create ") + dir;
        return false;
    }
    mFilePath = dir + QStringLiteral("/customLens.json");

    QVariantMap map;
    writeLensList(map);
    const QByteArray text = QJsonDocument::fromVariant(map).toJson(QJsonDocument::Indented);
    QString error;
    if (!saveWholeFile(mFilePath, text, &error)) {
        qCDebug(lcProjection).noquote() << QStringLiteral("saveToAppData: ") + error + QStringLiteral(": ") + mFilePath;
        return false;
    }
    return true;
}

bool CustomLensModel::loadFromAppData()
{
    const QString dir = folder();
    qCDebug(lcProjection).noquote() << QStringLiteral("loadFromAppData: dir = ") + dir;
    if (dir.isEmpty() || !QDir(dir).exists())
        return false;
    mFilePath = dir + QStringLiteral("/customLens.json");
    QFile file(mFilePath);
    if (!file.exists()) {
        qCDebug(lcProjection).noquote() << QStringLiteral("file not exist: ") + mFilePath;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcProjection).noquote() << QStringLiteral("file not opened: ") + mFilePath;
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull()) {
        qCDebug(lcProjection).noquote() << QStringLiteral("Json is null, err = ") + error.errorString();
        return false;
    }
    clearLenses();
    for (const QJsonValue &v : doc.object().value(QLatin1String(kListKey)).toArray()) {
        CustomLens lens;
        readCustomLens(lens, v.toObject());
        mLenses.append(new CustomLens(lens));
    }
    return true;
}

void CustomLensModel::writeLensList(QVariantMap &map) const
{
    QVariantList list;
    for (const CustomLens *lens : mLenses) {
        QVariantMap record;
        writeCustomLensJson(*lens, record);
        list.append(record);
    }
    map.insert(QLatin1String(kListKey), list);
}
