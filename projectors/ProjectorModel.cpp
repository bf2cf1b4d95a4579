#include "ProjectorModel.h"

ProjectorModel::ProjectorModel(SceneObject *objOwner, const QString &modelName,
                               const QString &lensPartName)
    : SceneObjectModel(objOwner), mModelName(modelName), mLensPartName(lensPartName)
{
    position = QVector3D(0.0f, 1.5f, 0.0f);
    rotation = QVector3D(0.0f, 0.0f, 0.0f);
}

ProjectorModel::~ProjectorModel() = default;
