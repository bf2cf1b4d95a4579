#include "testregistry.h"

#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"
#include "project/CommandCareTaker.h"

#include <QtTest>

namespace {
// A model that reports its own destruction.
struct CountedModel : SceneObjectModel {
    explicit CountedModel(SceneObject *owner, QStringList *log) : SceneObjectModel(owner), mLog(log) {}
    ~CountedModel() override { mLog->append(owner ? owner->name : QString()); }
    QStringList *mLog;
};

UndoMememto *entry(int kind, SceneObject *obj = nullptr)
{
    auto *m = new UndoMememto;
    m->mKind = kind;
    m->mSceneObj = obj;
    return m;
}

// A detached node with one child, each with a model that logs its end.
SceneObject *detachedPair(const QString &name, QStringList *log)
{
    auto *obj = new SceneObject(name, ObjFlat);
    obj->model = new CountedModel(obj, log);
    auto *child = new SceneObject(name + QStringLiteral(".child"), ObjProjector);
    child->model = new CountedModel(child, log);
    obj->addChild(child);
    return obj;
}
} // namespace

class TestCommandCareTaker : public QObject
{
    Q_OBJECT
private slots:
    void freshMementoIsEmpty()
    {
        UndoMememto m;
        m.mKind = UndoFlatSize;
        m.mUndoSize = QVector3D(1, 2, 3);
        const UndoMememto copy(m);
        QCOMPARE(copy.mKind, int(UndoFlatSize));
        QCOMPARE(copy.mUndoSize, QVector3D(1, 2, 3));
        QVERIFY(copy.mUndoObjName.isEmpty());
        QVERIFY(!copy.mUndoScreenColor.isValid());
        QVERIFY(!copy.mSceneObj);
    }

    void boundedListsDropTheOldest()
    {
        CommandCareTaker history;
        QList<UndoMememto *> pushed;
        for (int i = 0; i < 25; ++i) {
            pushed.append(entry(UndoMoveSceneObj));
            history.pushUndo(pushed.last());
            history.pushRedo(entry(RedoMoveSceneObj));
        }
        history.pushUndo(nullptr);
        QCOMPARE(history.undoCount(), CommandCareTaker::kCapacity);
        QCOMPARE(history.redoCount(), CommandCareTaker::kCapacity);
        QCOMPARE(history.undoList().first(), pushed.at(5));
        UndoMememto *newest = history.popUndo();
        QCOMPARE(newest, pushed.last());
        delete newest;
        CommandCareTaker empty;
        QVERIFY(!empty.popUndo());
        QVERIFY(!empty.popRedo());
    }

    // Entries recorded inside one group make one step: the capacity counts
    // steps, and a full list drops its oldest step whole.
    void groupsAreWholeSteps()
    {
        QStringList log;
        CommandCareTaker history;
        QCOMPARE(history.openGroup(), 0);
        history.beginGroup();
        history.beginGroup(); // nested: the same group
        const int first = history.openGroup();
        QVERIFY(first != 0);
        history.endGroup();
        QCOMPARE(history.openGroup(), first);
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            UndoMememto *m = entry(UndoDelSceneObj, detachedPair(name, &log));
            m->mGroup = history.openGroup();
            history.pushUndo(m);
        }
        history.endGroup();
        QCOMPARE(history.openGroup(), 0);
        QCOMPARE(history.undoCount(), 3);
        QCOMPARE(history.undoSteps(), 1);
        QVERIFY(history.undoStepContinues(first));
        QVERIFY(!history.undoStepContinues(0));

        // a second group of more entries than the capacity stays whole
        history.beginGroup();
        const int second = history.openGroup();
        QVERIFY(second != first);
        for (int i = 0; i < CommandCareTaker::kCapacity + 5; ++i) {
            UndoMememto *m = entry(UndoMoveSceneObj);
            m->mGroup = second;
            history.pushUndo(m);
        }
        history.endGroup();
        QCOMPARE(history.undoSteps(), 2);
        QCOMPARE(history.undoCount(), 3 + CommandCareTaker::kCapacity + 5);
        for (int i = 0; i < CommandCareTaker::kCapacity - 2; ++i)
            history.pushUndo(entry(UndoMoveSceneObj));
        QCOMPARE(history.undoSteps(), CommandCareTaker::kCapacity);
        QVERIFY(log.isEmpty());
        // one more step: the three deletions go together, freeing what they kept
        history.pushUndo(entry(UndoMoveSceneObj));
        QCOMPARE(history.undoSteps(), CommandCareTaker::kCapacity);
        QCOMPARE(history.undoList().first()->mGroup, second);
        QCOMPARE(log.size(), 6);
        // and the next drops the whole large group
        history.pushUndo(entry(UndoMoveSceneObj));
        QCOMPARE(history.undoCount(), CommandCareTaker::kCapacity);
        QCOMPARE(history.undoList().first()->mGroup, 0);
    }

    // Entries that keep a detached object free it with its subtree when
    // they fall off or are cleared; other entries never touch their object.
    void ownedObjectsAreFreed()
    {
        QStringList log;
        int scopes = 0;
        {
            CommandCareTaker history;
            history.setReleaseScope([&scopes](const std::function<void()> &f) {
                ++scopes;
                f();
            });
            SceneObject kept(QStringLiteral("Kept"), ObjBlock);
            kept.model = new CountedModel(&kept, &log);
            history.pushUndo(entry(UndoDelSceneObj, detachedPair(QStringLiteral("A"), &log)));
            for (int i = 0; i < CommandCareTaker::kCapacity - 1; ++i)
                history.pushUndo(entry(UndoMoveSceneObj, &kept));
            QVERIFY(log.isEmpty());
            history.pushUndo(entry(UndoAddSceneObj, &kept));
            QCOMPARE(log, (QStringList{QStringLiteral("A.child"), QStringLiteral("A")}));
            log.clear();

            history.pushRedo(entry(RedoAddSceneObj, detachedPair(QStringLiteral("B"), &log)));
            history.pushRedo(entry(RedoDelSceneObj, &kept));
            history.reset();
            QCOMPARE(log, (QStringList{QStringLiteral("B.child"), QStringLiteral("B")}));
            QCOMPARE(scopes, 2);
            delete kept.model;
            kept.model = nullptr;
        }
    }

    // Before a screen is freed outside the history, no entry may name it, a
    // node below it or a detached node whose parent it was.
    void purgeDropsEntriesOfTheSubtree()
    {
        QStringList log;
        CommandCareTaker history;
        SceneObject screen(QStringLiteral("Screen"), ObjFlat);
        SceneObject group(QStringLiteral("MyProjector"), ObjProjectorGroup);
        SceneObject prj(QStringLiteral("P1"), ObjProjector);
        SceneObject other(QStringLiteral("Other"), ObjBlock);
        screen.addChild(&group);
        group.addChild(&prj);
        SceneObject *deleted = detachedPair(QStringLiteral("P2"), &log);
        UndoMememto *deletion = entry(UndoDelSceneObj, deleted);
        deletion->mParentObj = &group;

        history.pushUndo(entry(UndoMoveSceneObj, &other));
        history.pushUndo(entry(UndoMoveSceneObj, &screen));
        history.pushUndo(deletion);
        history.pushUndo(entry(UndoLensMove, &prj));
        UndoMememto *kept = entry(UndoRename, &other);
        history.pushUndo(kept);
        history.pushRedo(entry(RedoMoveSceneObj, &prj));
        history.pushRedo(entry(RedoMoveSceneObj, &other));

        QCOMPARE(history.purgeObject(&screen), 4);
        QCOMPARE(history.undoCount(), 2);
        QCOMPARE(history.undoList().last(), kept);
        QCOMPARE(history.redoCount(), 1);
        QCOMPARE(history.redoList().first()->mSceneObj, &other);
        // The deletion entry went with the screen and freed what it owned.
        QCOMPARE(log, (QStringList{QStringLiteral("P2.child"), QStringLiteral("P2")}));
        QCOMPARE(history.purgeObject(nullptr), 0);
        screen.clearChildren();
        group.clearChildren();
    }
};

TRELVO_TEST(TestCommandCareTaker, "CommandCareTaker")
#include "tst_CommandCareTaker.moc"
