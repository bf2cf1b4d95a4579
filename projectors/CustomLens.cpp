#include "CustomLens.h"

#include "ProjectorDatabase.h"

#include "core/AppPaths.h"
#include "core/GlobalSettings.h"
#include "core/Units.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

const char kListKey[] = "myOptionalLens";

QString fixed(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

// A number written as text with a point; a JSON number is taken as it is.
// Anything else, and a text that is no finite number, gives 0.
float numberOf(const QJsonValue &v)
{
    double value = 0.0;
    if (v.isString()) {
        bool ok = false;
        value = v.toString().toDouble(&ok);
        if (!ok)
            value = 0.0;
    } else if (v.isDouble()) {
        value = v.toDouble();
    }
    return std::isfinite(value) ? float(value) : 0.0f;
}

float lengthOf(const QJsonObject &obj, const char *key)
{
    const int unit = lengthUnitFromKey(obj.value(QLatin1String("unit")).toString());
    return unitToMetre(numberOf(obj.value(QLatin1String(key))), unit);
}

} // namespace

void writeCustomLensJson(const CustomLens &lens, QVariantMap &record)
{
    const int mm = UnitMillimetre;
    record.insert(QStringLiteral("Part Name"), lens.partName);
    record.insert(QStringLiteral("Throw Ratio"),
                  QVariantMap{{QStringLiteral("min"), fixed(lens.throwRatioMin, 2)},
                              {QStringLiteral("max"), fixed(lens.throwRatioMax, 2)}});
    record.insert(QStringLiteral("Distance"),
                  QVariantMap{{QStringLiteral("min"), fixed(lens.distanceMin, 3)},
                              {QStringLiteral("max"), fixed(lens.distanceMax, 3)},
                              {QStringLiteral("unit"), QStringLiteral("m")}});
    record.insert(QStringLiteral("Lens Ext"),
                  QVariantMap{{QStringLiteral("val"), fixed(metreToUnit(lens.lensExt, mm), 2)},
                              {QStringLiteral("unit"), QStringLiteral("mm")}});
    record.insert(QStringLiteral("Bri Ratio"), fixed(lens.briRatio, 1));
    record.insert(QStringLiteral("Pupil"),
                  QVariantMap{{QStringLiteral("wide"), fixed(metreToUnit(lens.pupilWide, mm), 2)},
                              {QStringLiteral("tele"), fixed(metreToUnit(lens.pupilTele, mm), 2)},
                              {QStringLiteral("unit"), QStringLiteral("mm")}});
}

void readCustomLens(CustomLens &lens, const QJsonObject &record)
{
    lens.partName = record.value(QLatin1String("Part Name")).toString();

    // throw ratios divide image sizes: a pair that is not positive or not
    // ordered keeps the values the lens had
    const QJsonObject tr = record.value(QLatin1String("Throw Ratio")).toObject();
    const float trMin = numberOf(tr.value(QLatin1String("min")));
    const float trMax = numberOf(tr.value(QLatin1String("max")));
    if (trMin > 0.0f && trMin <= trMax) {
        lens.throwRatioMin = trMin;
        lens.throwRatioMax = trMax;
    } else {
        qDebug() << "readCustomLens: throw ratio rejected:" << lens.partName << trMin << trMax;
    }

    const QJsonObject distance = record.value(QLatin1String("Distance")).toObject();
    const float dMin = lengthOf(distance, "min");
    const float dMax = lengthOf(distance, "max");
    if (dMin >= 0.0f && dMin <= dMax) {
        lens.distanceMin = dMin;
        lens.distanceMax = dMax;
    } else {
        qDebug() << "readCustomLens: distance rejected:" << lens.partName << dMin << dMax;
    }

    lens.lensExt = lengthOf(record.value(QLatin1String("Lens Ext")).toObject(), "val");
    lens.briRatio = numberOf(record.value(QLatin1String("Bri Ratio")));
    const QJsonObject pupil = record.value(QLatin1String("Pupil")).toObject();
    lens.pupilWide = lengthOf(pupil, "wide");
    lens.pupilTele = lengthOf(pupil, "tele");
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

void CustomLensModel::addCustomLens(const CustomLens &lens)
{
    auto *copy = new CustomLens(lens);
    copy->changed = false;
    mLenses.append(copy);
}

void CustomLensModel::updateCustomLens(const QString &name, const CustomLens &lens)
{
    CustomLens *target = getLens(name);
    if (!target)
        return;
    *target = lens;
    target->changed = true;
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
    qDebug().noquote() << QStringLiteral("saveToAppData: dir = ") + dir;
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        qDebug().noquote() << QStringLiteral("saveToAppData: cannot create ") + dir;
        return false;
    }
    mFilePath = dir + QStringLiteral("/customLens.json");

    QVariantMap map;
    writeLensList(map);
    const QByteArray text = QJsonDocument::fromVariant(map).toJson(QJsonDocument::Indented);
    QString error;
    if (!saveWholeFile(mFilePath, text, &error)) {
        qDebug().noquote() << QStringLiteral("saveToAppData: ") + error + QStringLiteral(": ") + mFilePath;
        return false;
    }
    return true;
}

bool CustomLensModel::loadFromAppData()
{
    const QString dir = folder();
    qDebug().noquote() << QStringLiteral("loadFromAppData: dir = ") + dir;
    if (dir.isEmpty() || !QDir(dir).exists())
        return false;
    mFilePath = dir + QStringLiteral("/customLens.json");
    QFile file(mFilePath);
    if (!file.exists()) {
        qDebug().noquote() << QStringLiteral("file not exist: ") + mFilePath;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("file not opened: ") + mFilePath;
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull()) {
        qDebug().noquote() << QStringLiteral("Json is null, err = ") + error.errorString();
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
