#pragma once
// Per-brand projector tables (index = ProjectorBrand) and their lookups.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class OptionalLensModel;

// Element 0: every model of the brand; element i: the models of type i.
extern QList<QStringList> prjModelsByType[2];
extern QMap<QString, int> prjModelBrightness[2];
extern QMap<QString, QString> prjModelSeries[2];
// (model name, its former names) in file order
extern QList<QPair<QString, QStringList>> prjModelAliases[2];

extern OptionalLensModel *optionalLensModels[2];

int getModelBrightness(int brand, const QString &modelName);
bool isModelAlias(int brand, const QString &name);
int getBrandOfModel(const QString &modelName);
