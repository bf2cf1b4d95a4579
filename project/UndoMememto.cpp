/*
 * Tells whether an undo entry holds scene nodes outside the tree, and frees those nodes with their
 * subtrees. A release also empties the entry's owning members, so repeating it does nothing.
 */
#include "UndoMememto.h"

#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"

bool UndoMememto::ownsObject() const
{
    if (isLayoutKind())
        return !mLayoutOwned.isEmpty();
    return mSceneObj && (mKind == UndoDelSceneObj || mKind == RedoAddSceneObj);
}

void UndoMememto::releaseOwnedObject(const QList<const SceneObject *> &keep)
{
    if (!ownsObject())
        return;
    if (isLayoutKind()) {
        const QList<SceneObject *> owned = mLayoutOwned;
        mLayoutOwned.clear();
        for (SceneObject *node : owned) {
            // A kept node is skipped here but has already left this entry's list, so only its
            // other holder can free it.
            if (!keep.contains(node))
                deleteDetachedSubtree(node);
        }
        return;
    }
    if (!keep.contains(mSceneObj))
        deleteDetachedSubtree(mSceneObj);
    // mParentObj stays set, so names() still matches the parent after a release.
    mSceneObj = nullptr;
}

bool UndoMememto::names(const SceneObject *node) const
{
    if (!node)
        return false;
    if (mSceneObj == node || mParentObj == node)
        return true;
    if (!isLayoutKind())
        return false;
    for (const LayoutPrjRecord &prj : mLayout.projectors) {
        if (prj.node == node)
            return true;
    }
    // The cast only fits the list's element type; the node is not changed.
    return mLayoutOwned.contains(const_cast<SceneObject *>(node));
}

void deleteDetachedSubtree(SceneObject *obj)
{
    if (!obj)
        return;
    // Copied first, so the recursion does not depend on obj->children after clearChildren().
    const QList<SceneObject *> children = obj->children;
    obj->clearChildren();
    for (SceneObject *child : children)
        deleteDetachedSubtree(child);
    delete obj->model;
    obj->model = nullptr;
    delete obj;
}
