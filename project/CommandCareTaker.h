#pragma once
// The undo history: an undo list and a redo list of at most 20 steps each,
// oldest first. A step is one entry, or the entries pushed between
// beginGroup and endGroup (they share UndoMememto::mGroup): Undo and Redo
// take a whole step, and a full list drops its oldest step whole. The
// care-taker owns every entry in its lists; an entry that falls off or is
// cleared frees what it owns (see UndoMememto).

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

    // A null entry is ignored; a full list first drops its oldest step.
    void pushUndo(UndoMememto *memento);
    void pushRedo(UndoMememto *memento);
    // The newest entry, now the caller's; null when the list is empty.
    UndoMememto *popUndo();
    UndoMememto *popRedo();
    void clearUndoList();
    void clearRedoList();
    void clearRedo() { clearRedoList(); }
    void reset();

    // Nested pairs make one group, closed by the outermost endGroup. The
    // recorder tags fresh entries with openGroup() (0 when none is open).
    void beginGroup();
    void endGroup();
    int openGroup() const { return mOpenGroup; }
    // True when the newest entry of the list belongs to the step of group
    // (a non-zero group number).
    bool undoStepContinues(int group) const { return continues(mUndoList, group); }
    bool redoStepContinues(int group) const { return continues(mRedoList, group); }
    int undoSteps() const { return steps(mUndoList); }
    int redoSteps() const { return steps(mRedoList); }

    bool isUndoEmpty() const { return mUndoList.isEmpty(); }
    bool isRedoEmpty() const { return mRedoList.isEmpty(); }
    int undoCount() const { return mUndoList.size(); }
    int redoCount() const { return mRedoList.size(); }
    const QList<UndoMememto *> &undoList() const { return mUndoList; }
    const QList<UndoMememto *> &redoList() const { return mRedoList; }

    // Before obj is freed outside the history: both lists drop (release and
    // destroy) every entry naming obj or a node of its subtree, as the
    // object, as its parent or as a projector of a layout. Returns how many
    // entries went.
    int purgeObject(const SceneObject *obj);

    // Releases and destroys one entry that has left the lists; nodes in
    // keep are left to their holder.
    void discard(UndoMememto *memento, const QList<const SceneObject *> &keep = {});

private:
    void push(QList<UndoMememto *> &list, UndoMememto *memento);
    void clear(QList<UndoMememto *> &list);
    static int steps(const QList<UndoMememto *> &list);
    static bool continues(const QList<UndoMememto *> &list, int group)
    {
        return group != 0 && !list.isEmpty() && list.last()->mGroup == group;
    }

    QList<UndoMememto *> mUndoList;
    QList<UndoMememto *> mRedoList;
    std::function<void(const std::function<void()> &)> mReleaseScope;
    int mGroupDepth = 0;
    int mOpenGroup = 0;
    int mLastGroup = 0;
};
