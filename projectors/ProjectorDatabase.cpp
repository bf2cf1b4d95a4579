/*
 * Keeps the projector and lens data as JSON files in the database folder, loads them into tables
 * per brand and answers look-ups from those. syncProjectorDatabase comes first: it replaces a copy
 * that is unusable or older than the built-in one. The read functions then parse the copies into
 * the global tables, and the create functions build the lens models. Look-ups read only what has
 * been loaded, so before that they find nothing. A folder of its own has to be set before the
 * sync, as the paths are built from it.
 */
#include "ProjectorDatabase.h"

#include "CustomLens.h"
#include "OptionalLensModel.h"
#include "ProjectorModel.h"

#include "core/AppPaths.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/Optics.h"
#include "core/Units.h"
#include "core/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QSizeF>

#include <climits>

namespace {

// Indexed by brand. The prefix starts the file name, so brand 0 and role 1 give
// klvProjectorModels.json; the code is what the file's own "brand" entry must equal, and there the
// case counts.
const char *const kPrefixes[2] = {"klv", "QZ"};
const char *const kBrandCodes[2] = {"KLV", "QZ"};
// file-name stem and resource folder of each role
const char *const kStems[3] = {"ProjectorTypes.json", "ProjectorModels.json", "OptionalLens.json"};
// Indexed by role like kStems, so both arrays have to keep the order types, models, lenses.
const char *const kFolders[3] = {"ProjectorTypes", "Projectors", "Lens"};
const char kInitialVersion[] = "1.0.0";
// recorded when no readable copy of a file is in use
const char kNoVersion[] = "0.0.0";

// Empty means the standard application-data location.
QString gDatabaseFolder;

bool isBrand(int brand)
{
    return brand == 0 || brand == 1;
}

void logLine(const QString &text)
{
    qCDebug(lcProjection).noquote() << text;
}

// Keyed by file name for both brands and all three roles. It runs while the globals are being
// initialised, so it must not depend on anything that is set up later.
QMap<QString, QString> makeFileTable(bool versions)
{
    QMap<QString, QString> table;
    for (int brand = 0; brand < 2; ++brand) {
        for (int role = 0; role < 3; ++role)
            table.insert(prjDatabaseFileName(role, brand),
                         versions ? QString::fromLatin1(kInitialVersion) : QString::fromLatin1(kBrandCodes[brand]));
    }
    return table;
}

// The whole file parsed as a JSON object; invalid JSON logs and gives an
// empty object. False when the file cannot be opened.
bool readJsonObject(const QString &path, QJsonObject &object)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull())
        logLine(QStringLiteral("Json is null, err = ") + error.errorString());
    // object() is also empty when the root is an array, so callers then simply find no keys.
    object = doc.object();
    return true;
}

// An explicit null in the file counts as absent, like a missing key.
bool isPresent(const QJsonValue &v)
{
    return !v.isUndefined() && !v.isNull();
}

// "min" and "max" of obj; a length in metres when unit is given (>= 0).
QPair<float, float> floatRange(const QJsonObject &obj, const QString &what, int unit = -1)
{
    const auto read = [&](const char *key) {
        // A missing or non-numeric bound enters the check as 0. The path in where, such as
        // ".../min", names the value for the check.
        const double value = obj.value(QLatin1String(key)).toDouble();
        const QString where = what + QLatin1Char('/') + QLatin1String(key);
        return unit < 0 ? outsideNumber(value, where) : outsideLength(value, unit, where);
    };
    return {read("min"), read("max")};
}

// JSON integer, 0 when absent or not a whole number
int wholeNumber(const QJsonValue &v, const QString &what = QString())
{
    const double d = v.toDouble();
    // The test comes before the cast because converting a double outside the int range is
    // undefined. Being negated, it catches NaN as well.
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX))) {
        if (!what.isEmpty())
            logLine(what + QStringLiteral(": number out of range: ") + QString::number(d, 'g', 17)
                    + QStringLiteral(", read as 0"));
        return 0;
    }
    const int i = int(d);
    // 1920.0 passes as 1920, while 1920.5 is cut to 1920, no longer equals d and gives 0.
    return double(i) == d ? i : 0;
}

// Goes by the end of the name, so the brand prefix does not matter: klvOptionalLens.json gives 2.
// An unknown name gives -1, which hasUsableRecord answers with false.
int roleOf(const QString &fileName)
{
    for (int role = 0; role < 3; ++role) {
        if (fileName.endsWith(QLatin1String(kStems[role])))
            return role;
    }
    return -1;
}

QString resourceFolderOf(const QString &fileName)
{
    const int role = roleOf(fileName);
    return role < 0 ? QString() : QString::fromLatin1(kFolders[role]);
}

// Whether a database body holds one record its reader can use: a type that
// lists a model, a model with a name and a resolution, a lens with a name.
// A copy without one would empty the brand's tables until the next update.
bool hasUsableRecord(const QJsonObject &root, int role)
{
    const auto named = [](const QJsonValue &v, const char *key) {
        return !v.toObject().value(QLatin1String(key)).toString().isEmpty();
    };
    switch (role) {
    case PrjTypesFile:
        for (const QJsonValue &type : root.value(QLatin1String("projectorTypes")).toArray()) {
            for (const QJsonValue &name : type.toObject().value(QLatin1String("Models")).toArray()) {
                if (!name.toString().isEmpty())
                    return true;
            }
        }
        return false;
    case PrjModelsFile:
        for (const QJsonValue &model : root.value(QLatin1String("projectorModels")).toArray()) {
            // If there is no resolution object, width and height read as 0 and the model does not
            // count. No text is passed to wholeNumber, so nothing is logged at this stage.
            const QJsonObject resolution = model.toObject().value(QLatin1String("Resolution")).toObject();
            if (named(model, "ModelName") && wholeNumber(resolution.value(QLatin1String("width"))) > 0
                && wholeNumber(resolution.value(QLatin1String("height"))) > 0)
                return true;
        }
        return false;
    case PrjLensFile:
        for (const QJsonValue &lens : root.value(QLatin1String("optionalLens")).toArray()) {
            if (named(lens, "Part Name"))
                return true;
        }
        return false;
    default:
        return false;
    }
}

// One file of the sync: true when the application-data copy is usable or
// was replaced; false when the built-in copy cannot be read (ends the sync)
// or the copy could not be written (writeFailed is set).
bool syncFile(const QString &fileName, bool &writeFailed)
{
    const QString appPath = prjDatabaseAppDataPath(fileName);
    const QString resPath = prjDatabaseResourcePath(fileName);

    logLine(QStringLiteral("file => ") + appPath);
    // Becomes true only after the copy has opened, carries a verInfo object with the right brand
    // and holds a usable record. Each earlier exit leaves it false, and the built-in file then
    // replaces the copy whatever its version.
    bool usable = false;
    QString appVersion;
    QFile appFile(appPath);
    if (!appFile.exists()) {
        logLine(QStringLiteral("File not exist!"));
    } else if (!appFile.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("fileFromAppData not opened"));
    } else {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(appFile.readAll(), &error);
        appFile.close();
        if (doc.isNull())
            logLine(QStringLiteral("Json is null, err = ") + error.errorString());
        const QJsonValue verInfo = doc.object().value(QLatin1String("verInfo"));
        if (!verInfo.isObject()) {
            logLine(QStringLiteral("No 'verInfo'"));
        } else if (verInfo.toObject().value(QLatin1String("brand")).toString()
                   != prjDatabaseFileBrands.value(fileName)) {
            logLine(QStringLiteral("Brand name mis-match"));
        } else {
            appVersion = verInfo.toObject().value(QLatin1String("version")).toString();
            logLine(QStringLiteral("version (AppData) = ") + appVersion);
            usable = hasUsableRecord(doc.object(), roleOf(fileName));
            if (!usable)
                logLine(QStringLiteral("No usable record in the copy: ") + appPath);
        }
    }

    logLine(QStringLiteral("file => ") + resPath);
    QFile resFile(resPath);
    if (!resFile.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("file not opened"));
        return false;
    }
    // The raw bytes are kept because they are what gets written to the copy; the parsed document
    // serves only to find the version.
    const QByteArray resBytes = resFile.readAll();
    resFile.close();
    QJsonParseError error;
    const QJsonDocument resDoc = QJsonDocument::fromJson(resBytes, &error);
    if (resDoc.isNull())
        logLine(QStringLiteral("Json is null, err = ") + error.errorString());
    QString resVersion;
    const QJsonValue resInfo = resDoc.object().value(QLatin1String("verInfo"));
    if (resInfo.isObject()) {
        resVersion = resInfo.toObject().value(QLatin1String("version")).toString();
        logLine(QStringLiteral("version (Res) = ") + resVersion);
    }

    // Equal versions keep the copy: 1.2.0 against a built-in 1.2.0 stays, 1.1.0 is replaced.
    const bool useAppData = usable && compareVersion(appVersion, resVersion) >= 0;
    logLine(QStringLiteral("useAppData = ") + (useAppData ? QStringLiteral("true") : QStringLiteral("false")));
    if (useAppData) {
        prjDatabaseFileVersions.insert(fileName, appVersion);
        return true;
    }

    QString failure;
    const bool written = saveWholeFile(appPath, resBytes, &failure);
    if (!written)
        logLine(failure);
    if (written) {
        prjDatabaseFileVersions.insert(fileName, resVersion);
    } else {
        // the old copy stays in use: record its version, not the built-in one
        prjDatabaseFileVersions.insert(fileName, usable ? appVersion : QString::fromLatin1(kNoVersion));
        writeFailed = true;
    }
    // A failed write also ends here with true, so the sync goes on to the next file; only
    // writeFailed carries the failure to the caller.
    return true;
}

// A single lasting list, so that getModelsOfType can return a reference even for an index out of
// range.
const QStringList &emptyList()
{
    static const QStringList empty;
    return empty;
}

} // namespace

const QMap<QString, QString> prjDatabaseFileBrands = makeFileTable(false);
// Holds the initial version for each file until syncFile records the version really in use.
QMap<QString, QString> prjDatabaseFileVersions = makeFileTable(true);

// Entry 0 is the sorted union of all types, and entry i holds the models of prjTypeNames entry i -
// 1. The tables from here on are indexed by brand first.
QList<QStringList> prjModelsByType[2];
QStringList prjTypeNames[2];
QStringList prjModelNames[2];
// The whole JSON record of a model, kept so that getOptionalLensNames can read its lens list
// later.
QMap<QString, QJsonObject> prjModelRecords[2];
QMap<QString, int> prjModelBrightness[2];
QMap<QString, QPair<int, int>> prjModelResolutions[2];
QMap<QString, QString> prjModelResolutionDescs[2];
QMap<QString, QString> prjModelUrls[2];
QMap<QString, QString> prjModelSeries[2];
QMap<QString, QPair<float, float>> prjModelDistanceRanges[2];
QMap<QString, QPair<float, float>> prjModelImageSizeRanges[2];
QMap<QString, QPair<float, float>> prjModelThrowRatioRanges[2];
// Pairs of a model name and its aliases in file order; when an alias occurs twice, the first pair
// wins.
QList<QPair<QString, QStringList>> prjModelAliases[2];

// Owned here: the create functions delete the old object before making a new one, and the delete
// functions free it. Either is null while no model exists.
OptionalLensModel *optionalLensModels[2] = {nullptr, nullptr};
CustomLensModel *customLensModel = nullptr;

QString prjDatabaseFileName(int role, int brand)
{
    if (!isBrand(brand) || role < 0 || role > 2)
        return QString();
    return QString::fromLatin1(kPrefixes[brand]) + QString::fromLatin1(kStems[role]);
}

// QZProjectorTypes.json gives ":res/ProjectorTypes/QZProjectorTypes.json"; a name with no known
// role gives an empty path.
QString prjDatabaseResourcePath(const QString &fileName)
{
    const QString folder = resourceFolderOf(fileName);
    if (folder.isEmpty())
        return QString();
    return QStringLiteral(":res/") + folder + QLatin1Char('/') + fileName;
}

QString prjDatabaseFolder()
{
    return gDatabaseFolder.isEmpty() ? appDataLocation() : gDatabaseFolder;
}

// Affects only paths built afterwards; tables already filled keep their data until they are read
// again.
void setPrjDatabaseFolder(const QString &folder)
{
    gDatabaseFolder = folder;
}

QString prjDatabaseAppDataPath(const QString &fileName)
{
    return prjDatabaseFolder() + QLatin1Char('/') + fileName;
}

bool saveWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure on the way
    // leaves the old file whole. The chain stops at the first step that fails, and error may be
    // null.
    QSaveFile out(path);
    QString failure;
    if (!out.open(QIODevice::WriteOnly))
        failure = QStringLiteral("file.open fail");
    // flush before commit: a failed flush of the last buffered bytes would
    // otherwise go unnoticed and commit a truncated file
    else if (out.write(bytes) != bytes.size() || !out.flush())
        failure = QStringLiteral("file.write fail: ") + out.errorString();
    else if (!out.commit())
        failure = QStringLiteral("file.commit fail: ") + out.errorString();
    if (failure.isEmpty())
        return true;
    out.cancelWriting();
    if (error)
        *error = failure;
    return false;
}

bool prjDatabaseHasUsableRecord(const QString &fileName, const QJsonObject &root)
{
    return hasUsableRecord(root, roleOf(fileName));
}

// A built-in file that cannot be read ends the sync at once and leaves the later files unchecked.
// A failed write lets the rest go on and only turns the final result false.
bool syncProjectorDatabase()
{
    bool writeFailed = false;
    // first brand first, then the second brand, each types, models, lenses
    for (int brand : {1, 0}) {
        for (int role = 0; role < 3; ++role) {
            if (!syncFile(prjDatabaseFileName(role, brand), writeFailed))
                return false;
        }
    }
    return !writeFailed;
}

// The tables are cleared before the file is opened, so a failed open leaves the brand with no
// lists at all, not even the union at index 0. Look-ups therefore test for an empty table before
// they take its first entry.
void readProjectorTypes(int brand)
{
    if (!isBrand(brand))
        return;
    prjModelsByType[brand].clear();
    prjTypeNames[brand].clear();
    logLine(brand == 0 ? QStringLiteral("Read KLV Projector Types:") : QStringLiteral("Read QZ Projector Types:"));

    QJsonObject root;
    if (!readJsonObject(prjDatabaseAppDataPath(prjDatabaseFileName(PrjTypesFile, brand)), root)) {
        logLine(QStringLiteral("fileFromAppData not opened"));
        return;
    }
    const QJsonValue verInfo = root.value(QLatin1String("verInfo"));
    if (isPresent(verInfo))
        logLine(QStringLiteral("version (Use) = ") + verInfo.toObject().value(QLatin1String("version")).toString());

    // the union in order of first appearance; the set keeps the test of a
    // name quick however many names the file holds
    QStringList all;
    QSet<QString> seen;
    for (const QJsonValue &type : root.value(QLatin1String("projectorTypes")).toArray()) {
        prjTypeNames[brand].append(type.toObject().value(QLatin1String("Type")).toString());
        QStringList models;
        for (const QJsonValue &name : type.toObject().value(QLatin1String("Models")).toArray()) {
            // a nameless entry could never be chosen
            if (!name.toString().isEmpty())
                models.append(name.toString());
        }
        models.sort(Qt::CaseSensitive);
        for (const QString &name : qAsConst(models)) {
            if (!seen.contains(name)) {
                seen.insert(name);
                all.append(name);
            }
        }
        prjModelsByType[brand].append(models);
    }
    all.sort(Qt::CaseSensitive);
    // Done last, because it moves each type up by one. Types {m2, m1} and {m3, m1} end as {m1, m2,
    // m3}, {m1, m2}, {m1, m3}, so index 0 can stand for "All".
    prjModelsByType[brand].prepend(all);
}

// Names, aliases, URLs and series start empty here, while the other tables are overwritten name by
// name; clearProjectorTables empties them all. Needs the models file in the database folder, so
// the sync has to come first.
void readProjectorModels(int brand)
{
    if (!isBrand(brand))
        return;
    prjModelNames[brand].clear();
    prjModelAliases[brand].clear();
    prjModelUrls[brand].clear();
    prjModelSeries[brand].clear();

    QJsonObject root;
    if (!readJsonObject(prjDatabaseAppDataPath(prjDatabaseFileName(PrjModelsFile, brand)), root)) {
        logLine(QStringLiteral("file not opened"));
        return;
    }
    QSet<QString> seen; // names listed so far, for a quick test
    for (const QJsonValue &value : root.value(QLatin1String("projectorModels")).toArray()) {
        const QJsonObject record = value.toObject();
        const QString name = record.value(QLatin1String("ModelName")).toString();
        // a record without a name cannot be looked up, and its aliases would
        // resolve to an empty model name
        if (name.isEmpty()) {
            logLine(QStringLiteral("readProjectorModels: record without \"ModelName\" skipped"));
            continue;
        }

        QStringList aliases;
        for (const QJsonValue &alias : record.value(QLatin1String("Aliases")).toArray()) {
            if (alias.isString())
                aliases.append(alias.toString());
        }
        if (!aliases.isEmpty())
            prjModelAliases[brand].append({name, aliases});

        const QString what = QStringLiteral("readProjectorModels: ") + name + QLatin1Char(' ');
        const QJsonValue distance = record.value(QLatin1String("Distance"));
        // Without the key the table gets no entry, which a look-up can tell apart from a range of
        // 0 to 0.
        if (isPresent(distance)) {
            const QJsonObject d = distance.toObject();
            const int unit = lengthUnitFromKey(d.value(QLatin1String("unit")).toString());
            prjModelDistanceRanges[brand].insert(name, floatRange(d, what + QStringLiteral("\"Distance\""), unit));
        }
        const QJsonValue imageSize = record.value(QLatin1String("Image Size"));
        if (isPresent(imageSize))
            prjModelImageSizeRanges[brand].insert(name,
                                                  floatRange(imageSize.toObject(), what + QStringLiteral("\"Image Size\"")));
        const QJsonValue throwRatio = record.value(QLatin1String("Throw Ratio"));
        if (isPresent(throwRatio))
            prjModelThrowRatioRanges[brand].insert(
                name, floatRange(throwRatio.toObject(), what + QStringLiteral("\"Throw Ratio\"")));
        const QJsonValue series = record.value(QLatin1String("Series"));
        if (isPresent(series))
            prjModelSeries[brand].insert(name, series.toString());

        // A repeated name stops here, so resolution, brightness, URL and record come from its
        // first appearance. The aliases, ranges and series above are taken from each appearance:
        // with two records of 5000 and 6000 lumens the brightness stays 5000, but a distance in
        // the second replaces the first.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        const QJsonObject resolution = record.value(QLatin1String("Resolution")).toObject();
        prjModelResolutionDescs[brand].insert(name, resolution.value(QLatin1String("Desc")).toString());
        prjModelResolutions[brand].insert(
            name, {wholeNumber(resolution.value(QLatin1String("width")), what + QStringLiteral("\"Resolution\"/width")),
                   wholeNumber(resolution.value(QLatin1String("height")), what + QStringLiteral("\"Resolution\"/height"))});
        prjModelBrightness[brand].insert(
            name, wholeNumber(record.value(QLatin1String("Brightness")).toObject().value(QLatin1String("value")),
                              what + QStringLiteral("\"Brightness\"/value")));
        prjModelUrls[brand].insert(name, record.value(QLatin1String("URL")).toString());
        prjModelRecords[brand].insert(name, record);
        prjModelNames[brand].append(name);
    }
}

void createOptionalLensModel(int brand)
{
    if (!isBrand(brand))
        return;
    // Pointers to the old lens model taken elsewhere dangle from here on and have to be fetched
    // again.
    delete optionalLensModels[brand];
    optionalLensModels[brand] = new OptionalLensModel(
        prjDatabaseAppDataPath(prjDatabaseFileName(PrjLensFile, brand)), QStringLiteral("optionalLens"), nullptr);
}

void createCustomLensModel()
{
    delete customLensModel;
    // Receives the folder as it was set, possibly empty, not the resolved path that the other
    // files use.
    customLensModel = new CustomLensModel(gDatabaseFolder);
}

void deleteOptionalLensModels()
{
    for (OptionalLensModel *&model : optionalLensModels) {
        delete model;
        // The null lets calcLuminanceByModel skip the lens step and makes a second call harmless,
        // since deleting null does nothing.
        model = nullptr;
    }
}

void deleteCustomLensModel()
{
    delete customLensModel;
    customLensModel = nullptr;
}

// Lens models and recorded file versions are not touched; the models have their own delete
// functions.
void clearProjectorTables()
{
    for (int brand = 0; brand < 2; ++brand) {
        prjModelsByType[brand].clear();
        prjTypeNames[brand].clear();
        prjModelNames[brand].clear();
        prjModelRecords[brand].clear();
        prjModelBrightness[brand].clear();
        prjModelResolutions[brand].clear();
        prjModelResolutionDescs[brand].clear();
        prjModelUrls[brand].clear();
        prjModelSeries[brand].clear();
        prjModelDistanceRanges[brand].clear();
        prjModelImageSizeRanges[brand].clear();
        prjModelThrowRatioRanges[brand].clear();
        prjModelAliases[brand].clear();
    }
}

// The position in the list is the brand index used by the tables.
QStringList getBrandNames()
{
    return {QStringLiteral("Kelvane"), QStringLiteral("Vornal Imaging")};
}

// Index 0 gives the models of all types. The reference points into the table, so it must not be
// kept across a reload or a clear.
const QStringList &getModelsOfType(int brand, int typeIndex)
{
    if (!isBrand(brand) || typeIndex < 0 || typeIndex >= prjModelsByType[brand].size())
        return emptyList();
    return prjModelsByType[brand].at(typeIndex);
}

QStringList prjTypeLabels(int brand)
{
    if (brand != 0 && brand != 1)
        return QStringList();
    // "All" goes first so that a label's position equals the type index expected by
    // getModelsOfType. A name without a translation comes back unchanged.
    QStringList labels{QCoreApplication::translate("ProjectorTypes", "All")};
    for (const QString &name : prjTypeNames[brand])
        labels.append(QCoreApplication::translate("ProjectorTypes", name.toUtf8().constData()));
    return labels;
}

bool containsModelName(int brand, const QString &modelName)
{
    return isBrand(brand) && prjModelNames[brand].contains(modelName);
}

// An unknown model and one without a brightness both give 0.
int getModelBrightness(int brand, const QString &modelName)
{
    if (!isBrand(brand))
        return 0;
    return prjModelBrightness[brand].value(modelName, 0);
}

// The list is emptied first, so each early return leaves it empty. The name has to be the model's
// own: aliases are not resolved here.
void getOptionalLensNames(int brand, QStringList &names, const QString &modelName)
{
    names.clear();
    if (!isBrand(brand))
        return;
    const auto it = prjModelRecords[brand].constFind(modelName);
    if (it == prjModelRecords[brand].constEnd())
        return;
    for (const QJsonValue &part : it->value(QLatin1String("Optional Lens")).toArray())
        names.append(part.toString());
}

void getProjectorOptionalLensNames(int brand, QStringList &names, const ProjectorModel *prj)
{
    if (!prj) {
        names.clear();
        return;
    }
    getOptionalLensNames(brand, names, prj->mModelName);
}

bool isModelAlias(int brand, const QString &name)
{
    if (!isBrand(brand))
        return false;
    for (const auto &entry : prjModelAliases[brand]) {
        if (entry.second.contains(name))
            return true;
    }
    return false;
}

QString getModelNameByAlias(int brand, const QString &alias)
{
    if (!isBrand(brand))
        return QString();
    for (const auto &entry : prjModelAliases[brand]) {
        if (entry.second.contains(alias))
            return entry.first;
    }
    return QString();
}

// Looks in the union from the types file, not in the models file, so a model listed under no type
// is found only through an alias. A brand without type lists is passed over, aliases included, and
// brand 0 wins if both know the name.
int getBrandOfModel(const QString &modelName)
{
    if (modelName.isEmpty())
        return -1;
    for (int brand = 0; brand < 2; ++brand) {
        if (prjModelsByType[brand].isEmpty())
            continue;
        if (prjModelsByType[brand].first().contains(modelName) || isModelAlias(brand, modelName))
            return brand;
    }
    return -1;
}

int getModelTypeIndex(const QString &modelName)
{
    const int brand = BrandQZ;
    const QString name = isModelAlias(brand, modelName) ? getModelNameByAlias(brand, modelName) : modelName;
    // Starts at 1 because the union at 0 would match each listed model. Only the lists of BrandQZ
    // are searched, so names it does not list give 0; a model under two types gets the lower
    // index. ProjectorModel::getBodyModelCode picks the body by this number.
    for (int i = 1; i < prjModelsByType[brand].size(); ++i) {
        if (prjModelsByType[brand].at(i).contains(name))
            return i;
    }
    return 0;
}

float calcLuminanceByModel(double width, double height, const QString &modelName,
                           const QString &lensPartName, float gain)
{
    const int brand = getBrandOfModel(modelName);
    if (brand < 0)
        return 0.0f;
    float lumens = float(getModelBrightness(brand, modelName));
    const OptionalLensModel *lenses = optionalLensModels[brand];
    if (!lensPartName.isEmpty() && lenses) {
        const int index = lenses->getLensIndex(lensPartName);
        // A part name that the lens model does not know, or a series without a row, leaves the
        // lumens as they are.
        if (index >= 0 && index < lenses->mBriRatios.size()) {
            const QString series = prjModelSeries[brand].value(modelName);
            // The second value of a row is a percentage for one series: 80 turns 10000 lumens into
            // 8000.
            for (const auto &row : lenses->mBriRatios.at(index)) {
                if (row.first == series)
                    lumens = float(row.second / 100.0 * double(lumens));
            }
        }
    }
    return calcLuminanceBySize(width, height, lumens, gain);
}

float calcLuminanceByModel(const QSizeF &imageSize, const QString &modelName,
                           const QString &lensPartName, float gain)
{
    return calcLuminanceByModel(imageSize.width(), imageSize.height(), modelName, lensPartName, gain);
}
