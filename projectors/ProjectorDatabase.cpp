#include "ProjectorDatabase.h"

QList<QStringList> prjModelsByType[2];
QMap<QString, int> prjModelBrightness[2];
QMap<QString, QString> prjModelSeries[2];
QList<QPair<QString, QStringList>> prjModelAliases[2];

OptionalLensModel *optionalLensModels[2] = {nullptr, nullptr};

namespace {
bool isBrand(int brand)
{
    return brand == 0 || brand == 1;
}
} // namespace

int getModelBrightness(int brand, const QString &modelName)
{
    if (!isBrand(brand))
        return 0;
    return prjModelBrightness[brand].value(modelName, 0);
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
