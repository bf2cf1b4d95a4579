/*
 * Ties a model to the scene node that owns it: activity, name and parent position are read through
 * that node, while construction and destruction keep a running count of live models.
 */
#include "SceneObjectModel.h"

#include "SceneObject.h"
#include "Logging.h"

#include <QDebug>

namespace {
int gLiveModels = 0;
}

int SceneObjectModel::liveCount()
{
    return gLiveModels;
}

SceneObjectModel::SceneObjectModel(SceneObject *objOwner) : owner(objOwner)
{
    ++gLiveModels;
    qCDebug(lcCore) << "SceneObjectModel::SceneObjectModel: Name = "
             << (owner ? owner->name : QStringLiteral("NA"));
}

SceneObjectModel::~SceneObjectModel()
{
    --gLiveModels;
}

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
    // Gives the origin when any link of the chain is null.
    if (!owner || !owner->parent || !owner->parent->model)
        return QVector3D();
    return owner->parent->model->position;
}
