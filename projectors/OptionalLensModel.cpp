#include "OptionalLensModel.h"

OptionalLensModel::OptionalLensModel(QObject *parent)
    : QObject(parent)
{
}

int OptionalLensModel::getLensIndex(const QString &partName) const
{
    return mPartNames.indexOf(partName);
}
