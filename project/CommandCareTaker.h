#pragma once
// The undo history: an undo list and a redo list of at most 20 entries each,
// oldest first. The care-taker owns every entry in its lists; an entry that
// falls off or is cleared frees what it owns (see UndoMememto).

#include "UndoMememto.h"

#include <QList>
#include <functional>

class CommandCareTaker
{
public:
    static constexpr int kCapacity = 20;

    CommandCareTaker() = default;
    ~CommandCareTaker();
    CommandCareTaker(const CommandCareTaker &) = delete;
    CommandCareTaker &operator=(const CommandCareTaker &) = delete;

    // Freed models may hold GPU buffers: every release runs inside this
    // scope (the view makes its context current around it). Empty: run as is.
    void setReleaseScope(std::function<void(const std::function<void()> &)> scope)
    {
        mReleaseScope = std::move(scope);
    }

    // A null entry is ignored; a full list first drops its oldest entry.
    void pushUndo(UndoMememto *memento);
    void pushRedo(UndoMememto *memento);
    // The newest entry, now the caller's; null when the list is empty.
    UndoMememto *popUndo();
    UndoMememto *popRedo();
    void clearUndoList();
    void clearRedoList();
    void clearRedo() { clearRedoList(); }
    void reset();

    bool isUndoEmpty() const { return mUndoList.isEmpty(); }
    bool isRedoEmpty() const { return mRedoList.isEmpty(); }
    int undoCount() const { return mUndoList.size(); }
    int redoCount() const { return mRedoList.size(); }
    const QList<UndoMememto *> &undoList() const { return mUndoList; }
    const QList<UndoMememto *> &redoList() const { return mRedoList; }

    // Before obj is freed outside the history: both lists drop (release and
    // destroy) every entry naming obj or a node of its subtree, as the
    // object or as its parent. Returns how many entries went.
    int purgeObject(const SceneObject *obj);

    // Releases and destroys one entry that has left the lists.
    void discard(UndoMememto *memento);

private:
    void push(QList<UndoMememto *> &list, UndoMememto *memento);
    void clear(QList<UndoMememto *> &list);

    QList<UndoMememto *> mUndoList;
    QList<UndoMememto *> mRedoList;
    std::function<void(const std::function<void()> &)> mReleaseScope;
};
