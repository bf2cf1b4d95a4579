/*
 * Looks up a model and a lens choice in the JSON records of two brands and writes the result into
 * a projector. readOptics does the lookup that readProjectorOptics and createProjector share: the
 * record comes first, then a fitted lens may override its throw ratios and lens shift, and the
 * choice of lens is handed back. createProjector copies that into the projector, applies the lens
 * through one of the fit functions, and then lets the record's own distance, image size and
 * brightness have the last word. The order matters, because later steps overwrite or read what
 * earlier ones set. The record and lens tables are shared globals that are read here and not
 * changed.
 */
#include "ProjectorFactory.h"

#include "CustomLens.h"
#include "GlobalSettings.h"
#include "OptionalLensModel.h"
#include "Optics.h"
#include "ProjectorDatabase.h"
#include "Units.h"
#include "core/Logging.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace {
// A key counts only with a non-null value.
bool has(const QJsonObject &obj, const char *key)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    return !v.isNull() && !v.isUndefined();
}

// names a refused value in the log
QString whatOf(const char *key)
{
    return QStringLiteral("createProjector: \"") + QLatin1String(key) + QLatin1Char('"');
}

float toFloat(const QJsonObject &obj, const char *key)
{
    return outsideNumber(obj.value(QLatin1String(key)).toDouble(0.0), whatOf(key));
}

// A length of an object with a "unit" key, in metres.
float lengthOf(const QJsonObject &obj, const char *key)
{
    const int unit = lengthUnitFromKey(obj.value(QLatin1String("unit")).toString());
    return outsideLength(obj.value(QLatin1String(key)).toDouble(0.0), unit, whatOf(key));
}

// A number kept in double precision, under the same rule; 0 when refused.
double toDouble(const QJsonObject &obj, const char *key)
{
    // The float that outsideNumber returns is dropped: it is called for its check and the ok flag,
    // and the double goes back unrounded.
    bool ok = false;
    const double value = obj.value(QLatin1String(key)).toDouble();
    outsideNumber(value, whatOf(key), 0.0f, &ok);
    return ok ? value : 0.0;
}

// Throw ratios divide distances: a pair that is not positive (a bad number
// reads as 0) leaves the ratios as they were.
bool useThrowRatios(ProjectorOptics *optics, float min, float max, const char *source, const QString &modelName)
{
    // The comparisons are negated so that a NaN is refused too, as it fails every comparison. A
    // pair such as 1.2 and 0 is refused as a whole; one good ratio is not enough.
    if (!(min > 0.0f) || !(max > 0.0f)) {
        qCDebug(lcProjection) << "createProjector: unusable throw ratio from" << source << min << max << "for" << modelName;
        return false;
    }
    optics->hasThrowRatio = true;
    optics->throwRatio = double(min);
    optics->throwRatioMax = double(max);
    return true;
}

// Halves the distance of the recorded offset from 100: 100 stays 100, 120 becomes 110 and 0
// becomes 50. A record without an offset therefore gives the same 50 as a recorded 0.
float offsetFromRecord(const QJsonObject &record)
{
    if (!has(record, "Offset"))
        return 50.0f;
    return (toFloat(record, "Offset") - 100.0f) * 0.5f + 100.0f;
}

// Rejects the -1 that readOptics uses for a lens it could not look up, as well as an index past
// the end.
template <class List>
bool hasIndex(const List &list, int index)
{
    return index >= 0 && index < list.size();
}

// A lens that cannot be found: the projector works with the model's own lens
// (the record's ranges already set); the lens name stays so nothing is lost.
void useOwnLens(ProjectorModel *prj, const QJsonObject &record)
{
    // Width and height of the HDR box are passed back unchanged and only its depth goes to 0, so
    // createProjector must have set that box from the body before it comes here.
    prj->mLensExt = 0.0f;
    prj->setHdrDimensions(prj->mHdrDimensions.x(), prj->mHdrDimensions.y(), 0.0f);
    prj->mBriRatio = 100.0f;
    prj->mPupilWide = 0.0f;
    prj->mPupilTele = 0.0f;
    prj->mIsUst = false;
    prj->mOffset = offsetFromRecord(record);
}

// The mode tells which axes can shift: 0 none, 1 vertical, 2 horizontal, 3 both. In modes 0 to 2
// an axis without data keeps the limits LensShiftRange starts with, so read the mode before the
// limits.
LensShiftRange lensShiftFromRecord(const QJsonObject &record)
{
    LensShiftRange range;
    range.setMode(0);
    if (!has(record, "Lens Shift")) {
        qCDebug(lcProjection) << "Lens shift JSON not exist!";
        return range;
    }
    const QJsonObject shift = record.value(QLatin1String("Lens Shift")).toObject();
    const bool hasV = has(shift, "Vertical");
    const bool hasH = has(shift, "Horizontal");
    const QJsonObject v = shift.value(QLatin1String("Vertical")).toObject();
    const QJsonObject h = shift.value(QLatin1String("Horizontal")).toObject();
    if (hasV && hasH) {
        range.setMode(3);
        range.setVRange(toFloat(v, "min"), toFloat(v, "max"));
        range.setHRange(toFloat(h, "min"), toFloat(h, "max"));
    } else if (hasV) {
        range.setMode(1);
        range.setVRange(toFloat(v, "min"), toFloat(v, "max"));
    } else if (hasH) {
        range.setMode(2);
        range.setHRange(toFloat(h, "min"), toFloat(h, "max"));
    }
    return range;
}

// Appends to fit.rows without clearing them, so the caller must clear the fit first or old rows
// would mix with the new. Lengths are divided by 1000 (2500 becomes 2.5) while Diagonal stays as
// recorded. hasPd3 keeps a missing PD3 apart from one recorded as 0.
void readUstRows(const QJsonArray &data, UstFit &fit)
{
    for (const QJsonValue &value : data) {
        const QJsonObject e = value.toObject();
        UstRow row;
        row.diagonal = toDouble(e, "Diagonal");
        row.distance = toDouble(e, "Distance") / 1000.0;
        row.imageWidth = toDouble(e, "Image Width") / 1000.0;
        row.imageHeight = toDouble(e, "Image Height") / 1000.0;
        row.h = toDouble(e, "H") / 1000.0;
        row.hasPd3 = has(e, "PD3");
        row.pd3 = row.hasPd3 ? toDouble(e, "PD3") / 1000.0 : 0.0;
        fit.rows.append(row);
    }
}

// The lens a projector is fitted with. None: the model lists no optional
// lens; Own: the lens named cannot be found, the model's own lens stands in.
struct LensChoice {
    // The kind decides what index points into: customLensModel's list for Custom, the parallel
    // lists of lenses for Official. For None and Own it stays -1 and must not be used.
    enum Kind { None, Own, Official, Custom } kind = None;
    const OptionalLensModel *lenses = nullptr;
    int index = -1;
    // the model lists optional lenses
    bool listed = false;
};

// lensesOf names the model whose optional lenses are looked in.
ProjectorOptics readOptics(int brand, const QString &modelName, const QString &lensesOf,
                           const QPair<PrjLensSource, QString> &lens, LensChoice *choice)
{
    // brand indexes the per-brand tables with no check here, so both callers turn away anything
    // but 0 and 1 first.
    const QJsonObject record = prjModelRecords[brand].value(modelName);
    ProjectorOptics optics;
    const QJsonObject resolution = record.value(QLatin1String("Resolution")).toObject();
    // A record without a resolution gives 0 by 0, which differs from the -1 of a ProjectorOptics
    // that was not filled at all.
    optics.resolutionW = resolution.value(QLatin1String("width")).toInt(0);
    optics.resolutionH = resolution.value(QLatin1String("height")).toInt(0);
    optics.panelAspect = aspectRatioIdByResolution(optics.resolutionW, optics.resolutionH);

    const QJsonObject dims = record.value(QLatin1String("Dimensions")).toObject();
    const float bodyW = lengthOf(dims, "W");
    const float bodyD = lengthOf(dims, "D");
    const float bodyH = lengthOf(dims, "H");
    // The vector is ordered width, height, depth, although the record's keys are read as W, D, H;
    // swapping the last two would lay the body on its back.
    optics.dimensions = QVector3D(bodyW, bodyH, bodyD);

    if (has(record, "Throw Ratio")) {
        const QJsonObject tr = record.value(QLatin1String("Throw Ratio")).toObject();
        // The record's ratios go in first so that they remain when the lens brings no usable pair
        // of its own.
        useThrowRatios(&optics, toFloat(tr, "min"), toFloat(tr, "max"), "the record", modelName);
    }

    LensChoice fitted;
    QStringList names;
    getOptionalLensNames(brand, names, lensesOf);
    LensShiftRange lensShift;
    bool lensHasShift = false;
    if (lens.first == LensCustom) {
        // The lens model may be absent, the name unknown or the list entry null; each of these
        // ends in Own instead of a dereference.
        const int index = customLensModel ? customLensModel->getLensIndex(lens.second) : -1;
        if (customLensModel && hasIndex(customLensModel->mLenses, index) && customLensModel->mLenses.at(index)) {
            const CustomLens &custom = *customLensModel->mLenses.at(index);
            fitted = {LensChoice::Custom, nullptr, index, false};
            optics.hasThrowRatio = true;
            optics.throwRatio = double(custom.throwRatioMin);
            optics.throwRatioMax = double(custom.throwRatioMax);
        } else {
            qCDebug(lcProjection) << "createProjector: custom lens" << lens.second << "not found, lensIndex = " << -1;
            fitted.kind = LensChoice::Own;
        }
    } else if (!names.isEmpty()) {
        // With no lens named, a model that lists optional lenses is fitted with the first of them.
        const QString key = lens.second.isEmpty() ? names.first() : lens.second;
        const OptionalLensModel *lenses = optionalLensModels[brand];
        const int li = lenses ? lenses->getLensIndex(key) : -1;
        // One check covers the parallel lists, which is why the at() calls below and in
        // fitOfficialLens need none of their own.
        if (isLensIndexValid(lenses, li)) {
            fitted = {LensChoice::Official, lenses, li, false};
            const DoubleRange &tr = lenses->mThrowRatios.at(li);
            useThrowRatios(&optics, float(tr.first), float(tr.second), "the optional lens", modelName);
            lensHasShift = lenses->mHasLensShift.at(li);
            if (lensHasShift)
                lensShift = lenses->mLensShifts.at(li);
        } else {
            qCDebug(lcProjection) << "lensIndex = " << -1;
            fitted.kind = LensChoice::Own;
        }
    }
    // Set after the branches because the assignments to fitted above write false here. It is true
    // for a custom lens too when the model lists optional ones.
    fitted.listed = !names.isEmpty();
    if (choice)
        *choice = fitted;

    optics.dbLensShift = lensShiftFromRecord(record);
    // The lens's shift ranges replace the model's where the lens has its own, while dbLensShift
    // keeps the model's. The shifts are zeroed afterwards so that neither source can bring in a
    // starting shift.
    optics.lensShift = lensHasShift ? lensShift : optics.dbLensShift;
    optics.lensShift.shiftV = 0.0f;
    optics.lensShift.shiftH = 0.0f;
    return optics;
}
} // namespace

// Every list the fit reads holds the lens.
bool isLensIndexValid(const OptionalLensModel *lenses, int li)
{
    // The lists run in parallel, one entry per lens, so if a single list is one short, the last
    // lens counts as invalid. The null test comes first and guards the rest.
    return lenses && hasIndex(lenses->mLensTypes, li) && hasIndex(lenses->mThrowRatios, li)
           && hasIndex(lenses->mDistances, li) && hasIndex(lenses->mImageSizes, li)
           && hasIndex(lenses->mLensExts, li) && hasIndex(lenses->mBriRatios, li) && hasIndex(lenses->mPupils, li)
           && hasIndex(lenses->mUstTables, li) && hasIndex(lenses->mHasLensShift, li)
           && hasIndex(lenses->mLensShifts, li) && hasIndex(lenses->mUstFlags, li) && hasIndex(lenses->mOffsets, li);
}

void fitOfficialLens(ProjectorModel *prj, const OptionalLensModel &lenses, int li, const QString &modelName)
{
    const LensExt &ext = lenses.mLensExts.at(li);
    // The first member says whether the lens has an extension; without one the second is ignored
    // and 0 is used.
    prj->mLensExt = ext.first ? float(ext.second) : 0.0f;
    prj->setHdrDimensions(prj->mHdrDimensions.x(), prj->mHdrDimensions.y(), prj->mLensExt);
    // 100 stands when no row names the projector's series, and the first matching row wins.
    // mSeries must therefore be set before the call, as createProjector does.
    prj->mBriRatio = 100.0f;
    for (const auto &row : lenses.mBriRatios.at(li)) {
        if (row.first == prj->mSeries) {
            prj->mBriRatio = float(row.second);
            break;
        }
    }
    prj->mPupilWide = float(lenses.mPupils.at(li).first);
    prj->mPupilTele = float(lenses.mPupils.at(li).second);
    // The first table that lists this model is taken, and calcUstFit runs after the table is in
    // place because it works on that data.
    if (lenses.mLensTypes.at(li) == QLatin1String("Ultra Short throw")) {
        for (const UstFit &table : lenses.mUstTables.at(li)) {
            if (table.projectors.contains(modelName)) {
                qCDebug(lcProjection) << "UST Find model: " + modelName;
                prj->setUstInfo(table);
                prj->mUstFit.calcUstFit();
                break;
            }
        }
    }
    // Comes from the lens's own flag and not from the type text tested above; createProjector
    // reads it right after this call to pick the source of the offset.
    prj->mIsUst = lenses.mUstFlags.at(li);
    prj->mDistanceMin = lenses.mDistances.at(li).first;
    prj->mDistanceMax = lenses.mDistances.at(li).second;
    prj->mImageSizeMin = float(lenses.mImageSizes.at(li).first);
    prj->mImageSizeMax = float(lenses.mImageSizes.at(li).second);
}

void fitCustomLens(ProjectorModel *prj, const CustomLens &lens)
{
    // Zoom starts at the widest end, so the current ratio equals the minimum.
    prj->mThrowRatio = prj->mThrowRatioMin = double(lens.throwRatioMin);
    prj->mThrowRatioMax = double(lens.throwRatioMax);
    prj->mDistanceMin = double(lens.distanceMin);
    prj->mDistanceMax = double(lens.distanceMax);
    prj->mLensExt = lens.lensExt;
    prj->setHdrDimensions(prj->mHdrDimensions.x(), prj->mHdrDimensions.y(), lens.lensExt);
    prj->mBriRatio = lens.briRatio;
    prj->mPupilWide = lens.pupilWide;
    prj->mPupilTele = lens.pupilTele;
    prj->mIsUst = false;
}

double ProjectorOptics::panelAspectValue() const
{
    // An id that is not in the table gives 0, so check the result before dividing by it.
    return prjAspectRatios.value(panelAspect, 0.0);
}

ProjectorOptics readProjectorOptics(const QString &modelName, const QPair<PrjLensSource, QString> &lens)
{
    const int brand = getBrandOfModel(modelName);
    if (brand != 0 && brand != 1)
        return ProjectorOptics();
    return readOptics(brand, modelName, modelName, lens, nullptr);
}

void createProjector(ProjectorModel *prj, const QString &modelName, const QPair<PrjLensSource, QString> &lens)
{
    if (!prj)
        return;
    const int brand = getBrandOfModel(modelName);
    if (brand != 0 && brand != 1) {
        qCDebug(lcProjection) << "Unknow brand for " << modelName;
        return;
    }
    const QJsonObject record = prjModelRecords[brand].value(modelName);

    // Read before any lens is fitted, since fitOfficialLens matches its brightness rows against
    // the series.
    if (has(record, "Series"))
        prj->mSeries = record.value(QLatin1String("Series")).toString();

    LensChoice choice;
    // The record is found by modelName but the optional lenses by prj->mModelName, which is not
    // set here.
    const ProjectorOptics optics = readOptics(brand, modelName, prj->mModelName, lens, &choice);
    prj->mPanelAspect = prj->mImageAspect = optics.panelAspect;
    prj->mResolutionW = optics.resolutionW;
    prj->mResolutionH = optics.resolutionH;

    // "HdrDimensions" carries no size of its own in any database: the body size stands for it
    const QVector3D &body = optics.dimensions;
    prj->setDimensions(body.x(), body.y(), body.z());
    // Without the key the box is a quarter of the body's width and a third of its height: a body
    // of 0.4 by 0.15 gives 0.1 by 0.05. This must come before the lens is fitted, as the fit keeps
    // width and height and replaces the depth.
    if (has(record, "HdrDimensions"))
        prj->setHdrDimensions(body.x(), body.y(), body.z());
    else
        prj->setHdrDimensions(body.x() / 4.0f, body.y() / 3.0f, 0.0f);

    if (optics.hasThrowRatio) {
        prj->mThrowRatio = prj->mThrowRatioMin = optics.throwRatio;
        prj->mThrowRatioMax = optics.throwRatioMax;
    }
    switch (choice.kind) {
    case LensChoice::Custom:
        prj->mLensPartName = lens.second;
        fitCustomLens(prj, *customLensModel->mLenses.at(choice.index));
        break;
    case LensChoice::Official:
        prj->mLensPartName = lens.second;
        fitOfficialLens(prj, *choice.lenses, choice.index, modelName);
        // The lens table's offset goes through the same halving as offsetFromRecord. mIsUst is
        // current only because fitOfficialLens has just run.
        if (prj->mIsUst)
            prj->mOffset = (choice.lenses->mOffsets.at(choice.index) - 100.0f) * 0.5f + 100.0f;
        else
            prj->mOffset = offsetFromRecord(record);
        break;
    case LensChoice::Own:
        useOwnLens(prj, record);
        break;
    case LensChoice::None:
        prj->mLensPartName.clear();
        prj->mOffset = offsetFromRecord(record);
        break;
    }
    // Placed after the switch because a custom lens writes the ratios there once more.
    if (optics.hasThrowRatio || choice.kind == LensChoice::Official)
        prj->updateThrowAngles();

    prj->mDbLensShift = optics.dbLensShift;
    prj->mLensShift = optics.lensShift;

    // Judged by the model's name and separate from mIsUst, which follows the lens: a standard
    // model with an ultra-short-throw lens has mIsUst true and this false.
    prj->mIsUstModel = modelName.contains(QLatin1String("UST"));
    const bool hasDistance = has(record, "Distance");
    const QJsonObject distance = record.value(QLatin1String("Distance")).toObject();
    if (!prj->mIsUstModel) {
        if (hasDistance) {
            const float dMin = lengthOf(distance, "min");
            const float dMax = lengthOf(distance, "max");
            prj->mDistanceMin = dMin;
            prj->mDistanceMax = dMax;
            const float z0 = globalSettings.roomDepth / 2.0f;
            // Starts in the middle of the room if the range reaches it, else at two thirds of the
            // sum of both limits. With a room depth of 6, a range of 1 to 5 gives 3, and a range
            // of 4 to 8 gives 8.
            prj->position.setZ(dMin <= z0 && z0 <= dMax ? z0 : (dMin + dMax) * 2.0f / 3.0f);
        } else if (!choice.listed) {
            // Logged only for models without optional lenses, since a listed lens can bring its
            // own distances.
            qCDebug(lcProjection) << "No Projection Distance at JSON";
        }
    } else {
        qCDebug(lcProjection) << "createProjector: isPrjUST";
        // Drops old rows, and also any table fitOfficialLens has just set, before the record's
        // rows are appended.
        prj->mUstFit.clear();
        if (has(record, "UST Data")) {
            readUstRows(record.value(QLatin1String("UST Data")).toArray(), prj->mUstFit);
            prj->mUstFit.calcUstFit();
            prj->setHdrDimensions(0.0f, 0.0f, 0.0f);
        } else {
            qCDebug(lcProjection) << "No UST data found in JSON file";
        }
        if (hasDistance) {
            prj->mDistanceMin = lengthOf(distance, "min");
            prj->mDistanceMax = lengthOf(distance, "max");
        }
    }

    // The record's sizes replace those a lens set above; without them the lens's sizes stay.
    if (has(record, "Image Size")) {
        const QJsonObject size = record.value(QLatin1String("Image Size")).toObject();
        prj->mImageSizeMin = toFloat(size, "min");
        prj->mImageSizeMax = toFloat(size, "max");
        qCDebug(lcProjection) << "Projection image size : min = " << prj->mImageSizeMin << ", max = " << prj->mImageSizeMax;
    } else if (!choice.listed) {
        qCDebug(lcProjection) << "No Image Size at JSON";
    }

    if (has(record, "Brightness"))
        prj->mBrightness = toFloat(record.value(QLatin1String("Brightness")).toObject(), "value");
}
