/*
 * Fills the per-lens lists from a JSON file, one appendLens call for each element of the array
 * under the root key. The helpers above the class code read single numbers, lengths, ranges, shift
 * ranges and table rows, and pass each number through the outsideNumber or outsideLength check
 * with a text naming the lens and key. A lens adds one entry to every list, with a default where a
 * section is absent, because callers use one index across all of them.
 */
#include "OptionalLensModel.h"

#include "core/Units.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool isOptionalPresent(const QJsonValue &v)
{
    // A missing key reads as undefined and an explicit null as null; both count as absent, while
    // an empty object counts as present.
    return !v.isUndefined() && !v.isNull();
}

// Names a refused value in the log: the lens and the key.
QString optionalWhatOf(const QString &lens, const char *key)
{
    return QStringLiteral("readOptionalLens: ") + lens + QStringLiteral(" \"") + QLatin1String(key)
           + QLatin1Char('"');
}

float numberOf(const QJsonObject &obj, const char *key, const QString &lens)
{
    return outsideNumber(obj.value(QLatin1String(key)).toDouble(), optionalWhatOf(lens, key));
}

// A number kept in double precision, under the same rule; 0 when refused.
double doubleOf(const QJsonObject &obj, const char *key, const QString &lens)
{
    bool ok = false;
    const double value = obj.value(QLatin1String(key)).toDouble();
    // Only the ok flag of the check is used, so an accepted value keeps the double precision it
    // was read with.
    outsideNumber(value, optionalWhatOf(lens, key), 0.0f, &ok);
    return ok ? value : 0.0;
}

// A length of obj in metres, taken in single precision as the unit table does.
double optionalLengthOf(const QJsonObject &obj, const char *key, const QString &lens)
{
    const int unit = lengthUnitFromKey(obj.value(QLatin1String("unit")).toString());
    return double(outsideLength(obj.value(QLatin1String(key)).toDouble(), unit, optionalWhatOf(lens, key)));
}

DoubleRange rangeOf(const QJsonObject &obj, const QString &lens)
{
    return {doubleOf(obj, "min", lens), doubleOf(obj, "max", lens)};
}

QList<UstRow> ustRows(const QJsonArray &array, const QString &lens)
{
    QList<UstRow> rows;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        UstRow row;
        row.hasPd3 = true;
        row.diagonal = doubleOf(o, "Diagonal", lens);
        // Lengths of a row are divided by 1000, so 1500 is kept as 1.5; the diagonal above stays
        // as stored.
        row.distance = doubleOf(o, "Distance", lens) / 1000.0;
        row.pd3 = doubleOf(o, "PD3", lens) / 1000.0;
        row.imageWidth = doubleOf(o, "Image Width", lens) / 1000.0;
        row.imageHeight = doubleOf(o, "Image Height", lens) / 1000.0;
        row.h = doubleOf(o, "H", lens) / 1000.0;
        rows.append(row);
    }
    return rows;
}

LensShiftRange lensShiftOf(const QJsonObject &shift, const QString &lens)
{
    LensShiftRange range;
    const QJsonValue v = shift.value(QLatin1String("Vertical"));
    const QJsonValue h = shift.value(QLatin1String("Horizontal"));
    const auto setV = [&] {
        const QJsonObject o = v.toObject();
        range.setVRange(numberOf(o, "min", lens), numberOf(o, "max", lens));
    };
    const auto setH = [&] {
        const QJsonObject o = h.toObject();
        range.setHRange(numberOf(o, "min", lens), numberOf(o, "max", lens));
    };
    // The mode follows from which axes are present. With only "Horizontal" from -10 to 10 the
    // result is mode 2, hMin -10 and hMax 10, and the vertical range stays 0 to 0.
    if (isOptionalPresent(v) && isOptionalPresent(h)) {
        range.setMode(3);
        setV();
        setH();
    } else if (isOptionalPresent(v)) {
        range.setMode(1);
        setV();
    } else if (isOptionalPresent(h)) {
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
    // A file that can't be opened leaves all lists empty, with nothing logged here.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error;
    // the text ends at the first zero byte
    const QJsonDocument doc = QJsonDocument::fromJson(QString::fromUtf8(bytes.constData()).toUtf8(), &error);
    if (doc.isNull()) {
        qCDebug(lcProjection).noquote() << QStringLiteral("Json is null, err = ") + error.errorString();
        return;
    }
    // A missing root key or a value that is no array gives an empty array, hence no lenses. An
    // element that is no object is read as an empty one and still takes an index.
    const QJsonArray lenses = doc.object().value(rootKey).toArray();
    for (const QJsonValue &lens : lenses)
        appendLens(lens.toObject());
}

// Every path through here must append exactly once to each list; a skipped append would shift the
// later lenses of that list against the others.
void OptionalLensModel::appendLens(const QJsonObject &lens)
{
    const auto text = [&lens](const char *key) { return lens.value(QLatin1String(key)).toString(); };
    const auto object = [&lens](const char *key) { return lens.value(QLatin1String(key)).toObject(); };
    const auto present = [&lens](const char *key) { return isOptionalPresent(lens.value(QLatin1String(key))); };

    const QString name = text("Part Name");
    mPartNumbers.append(text("Part Number"));
    mPartNames.append(name);
    mLensTypes.append(text("Lens Type"));
    // The ":/" prefix makes this a Qt resource path: "lens/a.png" becomes ":/lens/a.png".
    mPictures.append(QStringLiteral(":/") + text("Picture"));
    mThrowRatios.append(rangeOf(object("Throw Ratio"), name));

    const QJsonObject distance = object("Distance");
    mDistances.append({optionalLengthOf(distance, "min", name), optionalLengthOf(distance, "max", name)});
    mImageSizes.append(rangeOf(object("Image Size"), name));

    if (present("Lens Ext"))
        mLensExts.append({true, optionalLengthOf(object("Lens Ext"), "val", name)});
    else
        mLensExts.append({false, 0.0});

    BriRatioList bri;
    for (const QJsonValue &v : lens.value(QLatin1String("Bri Ratio")).toArray()) {
        const QJsonObject row = v.toObject();
        bri.append({row.value(QLatin1String("Series")).toString(), double(numberOf(row, "val", name))});
    }
    mBriRatios.append(bri);

    const QJsonObject pupil = object("Pupil");
    mPupils.append({optionalLengthOf(pupil, "wide", name), optionalLengthOf(pupil, "tele", name)});

    // Stored apart from the range, since an absent section and an empty one both give a
    // LensShiftRange of mode 0.
    mHasLensShift.append(present("Lens Shift"));
    mLensShifts.append(present("Lens Shift") ? lensShiftOf(object("Lens Shift"), name) : LensShiftRange());
    // Only the JSON value true sets the flag; a missing key, the number 1 or the string "true"
    // gives false.
    mUstFlags.append(lens.value(QLatin1String("isUST")) == QJsonValue(true));
    mOffsets.append(numberOf(lens, "Offset", name));

    QList<UstFit> tables;
    for (const QJsonValue &v : lens.value(QLatin1String("UST Info2")).toArray()) {
        const QJsonObject entry = v.toObject();
        UstFit table;
        // This name hides the lens name inside the loop only; the ustRows call after it uses the
        // lens name again for the log.
        for (const QJsonValue &name : entry.value(QLatin1String("Projectors")).toArray())
            table.projectors.append(name.toString());
        table.rows = ustRows(entry.value(QLatin1String("UST Data")).toArray(), name);
        // Runs once the rows are in place, and before the append, which stores a copy.
        table.calcUstFit();
        tables.append(table);
    }
    mUstTables.append(tables);

    // Without "UST Data" a default UstFit is still appended, so the index stays aligned.
    UstFit own;
    if (present("UST Data")) {
        qCDebug(lcProjection) << "OptionalLensModel::readOptionalLens ->";
        own.rows = ustRows(lens.value(QLatin1String("UST Data")).toArray(), name);
        own.calcUstFit();
    }
    mLensUstFits.append(own);
}
