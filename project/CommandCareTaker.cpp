#include "CommandCareTaker.h"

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

void CommandCareTaker::reset()
{
    clearUndoList();
    clearRedoList();
}
