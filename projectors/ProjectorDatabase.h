#pragma once
// The projector, projector-type and optional-lens databases of both brands:
// file names and versions, the start-up sync of the application-data copies,
// the per-brand tables (index = ProjectorBrand) with their lookups, and the
// owners of the lens databases.
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class CustomLensModel;
class QSizeF;
class OptionalLensModel;
class ProjectorModel;

// Roles of the three files of a brand.
enum PrjDatabaseRole : int { PrjTypesFile = 0, PrjModelsFile = 1, PrjLensFile = 2 };

// File name -> brand code its "verInfo" must carry ("KLV" or "QZ").
extern const QMap<QString, QString> prjDatabaseFileBrands;
// File name -> version of the copy in use; "1.0.0" until the sync has seen the file.
extern QMap<QString, QString> prjDatabaseFileVersions;

// Element 0: every model of the brand (sorted); element i: the models of type i.
extern QList<QStringList> prjModelsByType[2];
// The "Type" of each entry of the types file, in file order (element i is type i + 1).
extern QStringList prjTypeNames[2];
extern QStringList prjModelNames[2];                 // models file order, each once
extern QMap<QString, QJsonObject> prjModelRecords[2];
extern QMap<QString, int> prjModelBrightness[2];     // lumens
extern QMap<QString, QPair<int, int>> prjModelResolutions[2];
extern QMap<QString, QString> prjModelResolutionDescs[2];
extern QMap<QString, QString> prjModelUrls[2];
extern QMap<QString, QString> prjModelSeries[2];
extern QMap<QString, QPair<float, float>> prjModelDistanceRanges[2]; // metres
extern QMap<QString, QPair<float, float>> prjModelImageSizeRanges[2];
extern QMap<QString, QPair<float, float>> prjModelThrowRatioRanges[2];
// (model name, its former names) in file order
extern QList<QPair<QString, QStringList>> prjModelAliases[2];

extern OptionalLensModel *optionalLensModels[2];
extern CustomLensModel *customLensModel;

// "klvProjectorTypes.json" ... "QZOptionalLens.json"; empty for a bad role or brand.
QString prjDatabaseFileName(int role, int brand);
// ":res/<folder>/<file>" of a database file name; empty for an unknown name.
QString prjDatabaseResourcePath(const QString &fileName);
// The folder the databases and custom lenses are kept in: the application-data
// folder unless set (an empty folder sets it back).
QString prjDatabaseFolder();
void setPrjDatabaseFolder(const QString &folder);
QString prjDatabaseAppDataPath(const QString &fileName);

// Replaces the file at path by bytes through a temporary file; the old file
// stays untouched unless every byte was written and committed. On failure the
// reason goes to error when given.
bool saveWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Whether a database body of the named file holds one record its reader can
// use; the sync replaces a copy without one by the built-in file.
bool prjDatabaseHasUsableRecord(const QString &fileName, const QJsonObject &root);

// Copies the built-in files over missing, unusable or older application-data
// copies, both brands; fills prjDatabaseFileVersions. False when a built-in
// copy could not be read or a copy could not be written.
bool syncProjectorDatabase();
void readProjectorTypes(int brand);
void readProjectorModels(int brand);
void createOptionalLensModel(int brand);
void createCustomLensModel();
void deleteOptionalLensModels();
void deleteCustomLensModel();
// Empties every per-brand table (a new start for the readers).
void clearProjectorTables();

QStringList getBrandNames();
// Models of a type (0: all of the brand); an empty list for a brand without
// types or an index out of range.
const QStringList &getModelsOfType(int brand, int typeIndex);
bool containsModelName(int brand, const QString &modelName);
// The translated labels of a brand's types: "All", then each type of its
// types file; empty for a brand outside 0..1.
QStringList prjTypeLabels(int brand);
int getModelBrightness(int brand, const QString &modelName);
void getOptionalLensNames(int brand, QStringList &names, const QString &modelName);
void getProjectorOptionalLensNames(int brand, QStringList &names, const ProjectorModel *prj);
bool isModelAlias(int brand, const QString &name);
QString getModelNameByAlias(int brand, const QString &alias);
// Brand index, or -1 for an empty name or one that no brand lists.
int getBrandOfModel(const QString &modelName);
// Type number of a first-brand model (aliases resolved), 0 when in none.
int getModelTypeIndex(const QString &modelName);

// Luminance in nit of an image of the given size (metres) lit by a model of
// either brand through one of its lenses (the lens changes the brightness by
// its ratio for the model's series); 0 for a model no brand lists.
float calcLuminanceByModel(double width, double height, const QString &modelName,
                           const QString &lensPartName, float gain);
float calcLuminanceByModel(const QSizeF &imageSize, const QString &modelName,
                           const QString &lensPartName, float gain);
