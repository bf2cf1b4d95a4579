#include "UndoMememto.h"

#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"

bool UndoMememto::ownsObject() const
{
    return mSceneObj && (mKind == UndoDelSceneObj || mKind == RedoAddSceneObj);
}

void UndoMememto::releaseOwnedObject()
{
    if (!ownsObject())
        return;
    deleteDetachedSubtree(mSceneObj);
    mSceneObj = nullptr;
}

void deleteDetachedSubtree(SceneObject *obj)
{
    if (!obj)
        return;
    const QList<SceneObject *> children = obj->children;
    obj->clearChildren();
    for (SceneObject *child : children)
        deleteDetachedSubtree(child);
    delete obj->model;
    obj->model = nullptr;
    delete obj;
}
