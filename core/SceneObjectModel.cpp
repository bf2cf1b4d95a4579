#include "SceneObjectModel.h"

#include "SceneObject.h"

#include <QDebug>

SceneObjectModel::SceneObjectModel(SceneObject *objOwner) : owner(objOwner)
{
    qDebug() << "SceneObjectModel::SceneObjectModel: Name = "
             << (owner ? owner->name : QStringLiteral("NA"));
}

SceneObjectModel::~SceneObjectModel() = default;

void SceneObjectModel::updateModelMatrix()
{
}

bool SceneObjectModel::isActive() const
{
    return owner ? owner->active : true;
}

QString SceneObjectModel::getName() const
{
    return owner ? owner->name : QString();
}

QVector3D SceneObjectModel::getParentPosition() const
{
    if (!owner || !owner->parent || !owner->parent->model)
        return QVector3D();
    return owner->parent->model->position;
}
