#include "OptionalLensModel.h"

#include "core/Units.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool isPresent(const QJsonValue &v)
{
    return !v.isUndefined() && !v.isNull();
}

// A length of obj in metres, taken in single precision as the unit table does.
double lengthOf(const QJsonObject &obj, const QString &key)
{
    const int unit = lengthUnitFromKey(obj.value(QLatin1String("unit")).toString());
    return double(unitToMetre(float(obj.value(key).toDouble()), unit));
}

DoubleRange rangeOf(const QJsonObject &obj)
{
    return {obj.value(QLatin1String("min")).toDouble(), obj.value(QLatin1String("max")).toDouble()};
}

QList<UstRow> ustRows(const QJsonArray &array)
{
    QList<UstRow> rows;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        UstRow row;
        row.hasPd3 = true;
        row.diagonal = o.value(QLatin1String("Diagonal")).toDouble();
        row.distance = o.value(QLatin1String("Distance")).toDouble() / 1000.0;
        row.pd3 = o.value(QLatin1String("PD3")).toDouble() / 1000.0;
        row.imageWidth = o.value(QLatin1String("Image Width")).toDouble() / 1000.0;
        row.imageHeight = o.value(QLatin1String("Image Height")).toDouble() / 1000.0;
        row.h = o.value(QLatin1String("H")).toDouble() / 1000.0;
        rows.append(row);
    }
    return rows;
}

LensShiftRange lensShiftOf(const QJsonObject &shift)
{
    LensShiftRange range;
    const QJsonValue v = shift.value(QLatin1String("Vertical"));
    const QJsonValue h = shift.value(QLatin1String("Horizontal"));
    const auto setV = [&] {
        const QJsonObject o = v.toObject();
        range.setVRange(float(o.value(QLatin1String("min")).toDouble()),
                        float(o.value(QLatin1String("max")).toDouble()));
    };
    const auto setH = [&] {
        const QJsonObject o = h.toObject();
        range.setHRange(float(o.value(QLatin1String("min")).toDouble()),
                        float(o.value(QLatin1String("max")).toDouble()));
    };
    if (isPresent(v) && isPresent(h)) {
        range.setMode(3);
        setV();
        setH();
    } else if (isPresent(v)) {
        range.setMode(1);
        setV();
    } else if (isPresent(h)) {
        range.setMode(2);
        setH();
    }
    return range;
}

} // namespace

OptionalLensModel::OptionalLensModel(QObject *parent)
    : QObject(parent)
{
}

OptionalLensModel::OptionalLensModel(const QString &filePath, const QString &rootKey, QObject *parent)
    : QObject(parent)
{
    readOptionalLens(filePath, rootKey);
}

int OptionalLensModel::getLensIndex(const QString &partName) const
{
    return mPartNames.indexOf(partName);
}

void OptionalLensModel::readOptionalLens(const QString &filePath, const QString &rootKey)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error;
    // the text ends at the first zero byte
    const QJsonDocument doc = QJsonDocument::fromJson(QString::fromUtf8(bytes.constData()).toUtf8(), &error);
    if (doc.isNull()) {
        qDebug().noquote() << QStringLiteral("Json is null, err = ") + error.errorString();
        return;
    }
    const QJsonArray lenses = doc.object().value(rootKey).toArray();
    for (const QJsonValue &lens : lenses)
        appendLens(lens.toObject());
}

void OptionalLensModel::appendLens(const QJsonObject &lens)
{
    const auto text = [&lens](const char *key) { return lens.value(QLatin1String(key)).toString(); };
    const auto object = [&lens](const char *key) { return lens.value(QLatin1String(key)).toObject(); };
    const auto present = [&lens](const char *key) { return isPresent(lens.value(QLatin1String(key))); };

    mPartNumbers.append(text("Part Number"));
    mPartNames.append(text("Part Name"));
    mLensTypes.append(text("Lens Type"));
    mPictures.append(QStringLiteral(":/") + text("Picture"));
    mThrowRatios.append(rangeOf(object("Throw Ratio")));

    const QJsonObject distance = object("Distance");
    mDistances.append({lengthOf(distance, QStringLiteral("min")), lengthOf(distance, QStringLiteral("max"))});
    mImageSizes.append(rangeOf(object("Image Size")));

    if (present("Lens Ext"))
        mLensExts.append({true, lengthOf(object("Lens Ext"), QStringLiteral("val"))});
    else
        mLensExts.append({false, 0.0});

    BriRatioList bri;
    for (const QJsonValue &v : lens.value(QLatin1String("Bri Ratio")).toArray()) {
        const QJsonObject row = v.toObject();
        bri.append({row.value(QLatin1String("Series")).toString(),
                    double(float(row.value(QLatin1String("val")).toDouble()))});
    }
    mBriRatios.append(bri);

    const QJsonObject pupil = object("Pupil");
    mPupils.append({lengthOf(pupil, QStringLiteral("wide")), lengthOf(pupil, QStringLiteral("tele"))});

    mHasLensShift.append(present("Lens Shift"));
    mLensShifts.append(present("Lens Shift") ? lensShiftOf(object("Lens Shift")) : LensShiftRange());
    mUstFlags.append(lens.value(QLatin1String("isUST")) == QJsonValue(true));
    mOffsets.append(float(lens.value(QLatin1String("Offset")).toDouble()));

    QList<UstFit> tables;
    for (const QJsonValue &v : lens.value(QLatin1String("UST Info2")).toArray()) {
        const QJsonObject entry = v.toObject();
        UstFit table;
        for (const QJsonValue &name : entry.value(QLatin1String("Projectors")).toArray())
            table.projectors.append(name.toString());
        table.rows = ustRows(entry.value(QLatin1String("UST Data")).toArray());
        table.calcUstFit();
        tables.append(table);
    }
    mUstTables.append(tables);

    UstFit own;
    if (present("UST Data")) {
        qDebug() << "OptionalLensModel::readOptionalLens ->";
        own.rows = ustRows(lens.value(QLatin1String("UST Data")).toArray());
        own.calcUstFit();
    }
    mLensUstFits.append(own);
}
