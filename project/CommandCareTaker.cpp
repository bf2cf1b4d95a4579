#include "CommandCareTaker.h"

#include "core/SceneObject.h"

#include <QSet>

CommandCareTaker::~CommandCareTaker()
{
    reset();
}

void CommandCareTaker::discard(UndoMememto *memento)
{
    if (!memento)
        return;
    if (memento->ownsObject()) {
        const auto release = [memento] { memento->releaseOwnedObject(); };
        if (mReleaseScope)
            mReleaseScope(release);
        else
            release();
    }
    delete memento;
}

void CommandCareTaker::push(QList<UndoMememto *> &list, UndoMememto *memento)
{
    if (!memento)
        return;
    while (list.size() >= kCapacity)
        discard(list.takeFirst());
    list.append(memento);
}

void CommandCareTaker::clear(QList<UndoMememto *> &list)
{
    while (!list.isEmpty())
        discard(list.takeLast());
}

void CommandCareTaker::pushUndo(UndoMememto *memento)
{
    push(mUndoList, memento);
}

void CommandCareTaker::pushRedo(UndoMememto *memento)
{
    push(mRedoList, memento);
}

UndoMememto *CommandCareTaker::popUndo()
{
    return mUndoList.isEmpty() ? nullptr : mUndoList.takeLast();
}

UndoMememto *CommandCareTaker::popRedo()
{
    return mRedoList.isEmpty() ? nullptr : mRedoList.takeLast();
}

void CommandCareTaker::clearUndoList()
{
    clear(mUndoList);
}

void CommandCareTaker::clearRedoList()
{
    clear(mRedoList);
}

namespace {

void collectSubtree(const SceneObject *obj, QSet<const SceneObject *> &nodes)
{
    if (!obj || nodes.contains(obj))
        return;
    nodes.insert(obj);
    for (const SceneObject *child : obj->children)
        collectSubtree(child, nodes);
}

} // namespace

int CommandCareTaker::purgeObject(const SceneObject *obj)
{
    if (!obj)
        return 0;
    QSet<const SceneObject *> nodes;
    collectSubtree(obj, nodes);
    int dropped = 0;
    for (QList<UndoMememto *> *list : {&mUndoList, &mRedoList}) {
        for (int i = list->size() - 1; i >= 0; --i) {
            UndoMememto *entry = list->at(i);
            if (!nodes.contains(entry->mSceneObj) && !nodes.contains(entry->mParentObj))
                continue;
            list->removeAt(i);
            // The caller frees obj itself: an entry holding it lets go.
            if (entry->ownsObject() && nodes.contains(entry->mSceneObj))
                delete entry;
            else
                discard(entry);
            ++dropped;
        }
    }
    return dropped;
}

void CommandCareTaker::reset()
{
    clearUndoList();
    clearRedoList();
}
