/*
 * Keeps the undo and redo lists within their capacity and frees what leaves them. Both lists share
 * the same helpers: push trims whole steps from the front before appending, the pops hand over the
 * entry at the back, and trimming, clearing and purging all end in discard. The group number
 * stored in each entry decides where one step ends and the next begins.
 */
#include "CommandCareTaker.h"

#include "core/SceneObject.h"

#include <QSet>

CommandCareTaker::~CommandCareTaker()
{
    reset();
}

void CommandCareTaker::discard(UndoMememto *memento, const QList<const SceneObject *> &keep)
{
    if (!memento)
        return;
    // The release must finish before the delete below, because the closure uses memento and refers
    // to keep; a scope function therefore has to run it before returning, not store it.
    if (memento->ownsObject()) {
        const auto release = [memento, &keep] { memento->releaseOwnedObject(keep); };
        if (mReleaseScope)
            mReleaseScope(release);
        else
            release();
    }
    delete memento;
}

// Counts runs of neighbours that share a non-zero group, while entries of group 0 count singly:
// groups 0, 0, 3, 3, 5 make 4 steps.
int CommandCareTaker::steps(const QList<UndoMememto *> &list)
{
    int count = 0;
    for (int i = 0; i < list.size(); ++i) {
        const int group = list.at(i)->mGroup;
        if (group == 0 || i == 0 || list.at(i - 1)->mGroup != group)
            ++count;
    }
    return count;
}

void CommandCareTaker::push(QList<UndoMememto *> &list, UndoMememto *memento)
{
    if (!memento)
        return;
    // An entry that joins the newest step adds no step.
    if (!continues(list, memento->mGroup)) {
        while (!list.isEmpty() && steps(list) >= kCapacity) {
            // Read before the entry is destroyed, since the loop compares later entries with it;
            // group 0 ends the loop after one entry.
            const int oldest = list.first()->mGroup;
            do {
                discard(list.takeFirst());
            } while (oldest != 0 && !list.isEmpty() && list.first()->mGroup == oldest);
        }
    }
    list.append(memento);
}

void CommandCareTaker::beginGroup()
{
    // The first group gets number 1, so 0 stays free to mean that no group is open.
    if (mGroupDepth++ == 0)
        mOpenGroup = ++mLastGroup;
}

void CommandCareTaker::endGroup()
{
    if (mGroupDepth > 0 && --mGroupDepth == 0)
        mOpenGroup = 0;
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
    const auto namesAny = [&nodes](const UndoMememto *entry) {
        for (const SceneObject *node : nodes) {
            if (entry->names(node))
                return true;
        }
        return false;
    };
    // The caller frees obj itself: an entry holding part of it lets go.
    const QList<const SceneObject *> keep = nodes.values();
    int dropped = 0;
    for (QList<UndoMememto *> *list : {&mUndoList, &mRedoList}) {
        // Walking backwards means removeAt shifts only entries already checked.
        for (int i = list->size() - 1; i >= 0; --i) {
            UndoMememto *entry = list->at(i);
            if (!namesAny(entry))
                continue;
            list->removeAt(i);
            discard(entry, keep);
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
