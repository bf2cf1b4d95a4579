// Layout steps of the undo history: everything one layout action does to a
// screen's projectors and layout values is one entry, holding the layout
// before it. Undo puts that layout back (the projectors the action dropped
// return as they were, those it added leave and are kept for Redo), Redo
// the layout Undo found.

#include "MainPage.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/ModelOf.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorFactory.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

bool layoutNodeAttached(const SceneObject *obj)
{
    return obj && obj->parent && obj->parent->children.contains(const_cast<SceneObject *>(obj));
}

// The screen node above a projector node (its group's parent, or its parent).
SceneObject *layoutScreenOfProjector(const SceneObject *node)
{
    SceneObject *up = node ? node->parent : nullptr;
    if (up && up->type == ObjProjectorGroup)
        up = up->parent;
    return up && up->isScreen() ? up : nullptr;
}

// Where a screen's projectors hang: its projector group, else the screen.
SceneObject *layoutGroupOf(SceneObject *screenObj)
{
    SceneObject *group = screenObj->findProjectorGroup();
    return group ? group : screenObj;
}

UndoMememto *newLayoutEntry(int kind, SceneObject *screenObj, int group, const ScreenLayoutRecord &layout)
{
    auto *entry = new UndoMememto;
    entry->mKind = kind;
    entry->mSceneObj = screenObj;
    entry->mGroup = group;
    entry->mLayout = layout;
    return entry;
}

// The live layout is the recorded one but for projectors the action put in
// place of equal ones (the same name, state and settings at the same place
// in the layout). *replaced: some were.
bool sameButReplaced(const UndoMememto &entry, ScreenLayoutRecord live, bool *replaced)
{
    *replaced = false;
    // Whether the count was added to is the arrangement's own note, read
    // only while one runs.
    live.autoArranged = entry.mLayout.autoArranged;
    const QList<LayoutPrjRecord> &was = entry.mLayout.projectors;
    if (live.projectors.size() != was.size())
        return false;
    for (int i = 0; i < was.size(); ++i) {
        LayoutPrjRecord &now = live.projectors[i];
        if (now.node != was.at(i).node && entry.mLayoutOwned.contains(was.at(i).node)) {
            now.node = was.at(i).node;
            *replaced = true;
        }
    }
    return sameLayout(entry.mLayout, live);
}

} // namespace

// --- recording

void MainPage::slotLayoutStep(SceneObject *screenObj, bool begin)
{
    if (begin)
        beginLayoutStep(screenObj);
    else
        endLayoutStep();
}

void MainPage::beginLayoutStep(SceneObject *screenObj)
{
    openLayoutStep(screenObj, false);
}

void MainPage::openLayoutStep(SceneObject *screenObj, bool joinNewest)
{
    if (mLayoutDepth++ > 0)
        return;
    beginUndoStep();
    mLayoutScreen = screenObj;
    mLayoutEntry = nullptr;
    mLayoutEntryFresh = false;
    auto *screen = modelOf<ScreenShapeModel>(screenObj);
    if (!mCareTaker || !screen)
        return;
    // What an arrangement adds or drops belongs to the action that started
    // it, while nothing was recorded since.
    if (joinNewest && !mCareTaker->isUndoEmpty()) {
        UndoMememto *newest = mCareTaker->undoList().last();
        if (newest->mKind == UndoLayout && newest->mSceneObj == screenObj) {
            mLayoutEntry = newest;
            return;
        }
    }
    mLayoutEntry = newLayoutEntry(UndoLayout, screenObj, 0, takeLayoutRecord(*screen));
    mLayoutEntryFresh = true;
}

void MainPage::endLayoutStep()
{
    if (mLayoutDepth == 0 || --mLayoutDepth > 0)
        return;
    const QString outsideRing = mPendingRingRefusal;
    mPendingRingRefusal.clear();
    if (!outsideRing.isEmpty() && !mLayoutStepFailed) {
        mLayoutStepFailed = true;
        showProductMessage(outsideRing);
    }
    UndoMememto *entry = mLayoutEntry;
    const bool fresh = mLayoutEntryFresh;
    const bool failed = mLayoutStepFailed;
    const bool clearsRedo = mLayoutStepClearsRedo;
    const bool finished = mPendingLayoutFinish;
    mPendingLayoutFinish = false;
    mLayoutEntry = nullptr;
    mLayoutEntryFresh = false;
    mLayoutStepFailed = false;
    mLayoutStepClearsRedo = false;
    SceneObject *screenObj = mLayoutScreen;
    mLayoutScreen = nullptr;
    auto *screen = layoutNodeAttached(screenObj) ? modelOf<ScreenShapeModel>(screenObj) : nullptr;
    bool pushed = false;
    if (mCareTaker && failed) {
        // A refused action changes nothing: what it recorded goes, newest
        // first (with the arrangement step it went on in), then the layout
        // from before it comes back.
        QList<int> groups{mCareTaker->openGroup()};
        if (entry && !fresh && mCareTaker->undoList().contains(entry))
            groups << entry->mGroup;
        rollBackLayoutSteps(groups);
        if (entry && fresh) {
            if (screen && (entry->ownsObject() || !sameLayout(entry->mLayout, takeLayoutRecord(*screen)))) {
                auto *scratch = new UndoMememto;
                scratch->mKind = RedoLayout;
                scratch->mSceneObj = screenObj;
                putLayoutBack(entry, scratch, true);
                mCareTaker->discard(scratch);
            }
            if (mArrangeEntry == entry)
                mArrangeEntry = nullptr;
            mCareTaker->discard(entry);
        }
    } else if (entry && fresh) {
        // An action that changed nothing leaves no entry.
        if (!screen || (!entry->ownsObject() && sameLayout(entry->mLayout, takeLayoutRecord(*screen)))) {
            discardLayoutEntry(entry);
        } else {
            // An action before it whose arrangement still runs stands now.
            settleHeldRedo(true);
            // Recorded without emptying the redo list: that waits until
            // the layout is known to differ.
            entry->mGroup = mCareTaker->openGroup();
            mCareTaker->pushUndo(entry);
            ui->actionUndo->setEnabled(true);
            pushed = true;
        }
    }
    const int group = mCareTaker ? mCareTaker->openGroup() : 0;
    bool dropped = false;
    if (finished && !failed && screen) {
        emit sigFinishLayoutPrjToScreen(screen);
        // The panel has had its say on the finished layout.
        dropped = dropUnchangedLayoutEntry(entry, screen);
    }
    if (mCareTaker && !failed && (clearsRedo || pushed)) {
        if (pushed && !dropped && mArrangeEntry == entry && arrangementRunning(screen)) {
            holdRedoList(group);
        } else if (!dropped || mCareTaker->undoStepContinues(group)) {
            mCareTaker->clearRedoList();
            mRedoHeldGroup = 0;
            ui->actionRedo->setEnabled(false);
        }
    }
    // An arrangement step may have ended the held action's arrangement,
    // taken its action back or found its layout unchanged.
    settleHeldRedo(false);
    const QString report = failed ? QString() : mPendingRoomReport;
    mPendingRoomReport.clear();
    if (!report.isEmpty())
        QTimer::singleShot(0, this, [report] { showProductMessage(report); });
    endUndoStep();
}

bool MainPage::arrangementRunning(const ScreenShapeModel *screen) const
{
    return screen && arrangedScreenNow() == screen
           && (mPendingArrangeKind != 0 || mArrangeFrameAsked || !mAutoProjectorsQueue.isEmpty());
}

bool MainPage::dropUnchangedLayoutEntry(UndoMememto *entry, ScreenShapeModel *screen)
{
    if (!mCareTaker || !entry || !screen || mCareTaker->isUndoEmpty() || mCareTaker->undoList().last() != entry
        || entry->mKind != UndoLayout || entry->mSceneObj != screen->owner || arrangementRunning(screen))
        return false;
    bool replaced = false;
    if (!sameButReplaced(*entry, takeLayoutRecord(*screen), &replaced))
        return false;
    if (replaced) {
        // The old projectors stay, as other entries may name them; their
        // equal stand-ins go.
        auto *scratch = new UndoMememto;
        scratch->mKind = RedoLayout;
        scratch->mSceneObj = entry->mSceneObj;
        putLayoutBack(entry, scratch);
        mCareTaker->discard(scratch);
    }
    mCareTaker->popUndo();
    discardLayoutEntry(entry);
    ui->actionUndo->setEnabled(canUndo());
    return true;
}

void MainPage::holdRedoList(int group)
{
    mRedoHeldGroup = group;
    ui->actionRedo->setEnabled(false);
}

void MainPage::settleHeldRedo(bool force)
{
    if (mRedoHeldGroup == 0)
        return;
    if (!force && mCareTaker && mArrangeEntry && mArrangeEntry->mGroup == mRedoHeldGroup
        && mCareTaker->undoStepContinues(mRedoHeldGroup) && mCareTaker->undoList().last() == mArrangeEntry
        && arrangementRunning(modelOf<ScreenShapeModel>(mArrangeEntry->mSceneObj)))
        return;
    const int group = mRedoHeldGroup;
    mRedoHeldGroup = 0;
    if (mCareTaker && mCareTaker->undoStepContinues(group))
        mCareTaker->clearRedoList();
    ui->actionRedo->setEnabled(canRedo());
}

void MainPage::discardLayoutEntry(UndoMememto *entry)
{
    if (mArrangeEntry == entry)
        mArrangeEntry = nullptr;
    mCareTaker->discard(entry);
}

void MainPage::slotLayoutRefused(SceneObject *screenObj)
{
    if (mLayoutDepth > 0 && screenObj && screenObj == mLayoutScreen)
        mLayoutStepFailed = true;
}

void MainPage::rollBackLayoutSteps(const QList<int> &groups)
{
    if (!mCareTaker)
        return;
    while (!mCareTaker->isUndoEmpty() && mCareTaker->undoList().last()->mGroup != 0
           && groups.contains(mCareTaker->undoList().last()->mGroup)) {
        UndoMememto *popped = mCareTaker->popUndo();
        if (popped == mArrangeEntry)
            mArrangeEntry = nullptr;
        if (popped->mKind != UndoLayout) {
            if (mScene->restoreFromMememto(popped))
                delete popped;
            else
                mCareTaker->discard(popped);
            continue;
        }
        auto *screen = layoutNodeAttached(popped->mSceneObj) ? modelOf<ScreenShapeModel>(popped->mSceneObj) : nullptr;
        if (screen) {
            // What the action added leaves with the scratch entry.
            auto *scratch = new UndoMememto;
            scratch->mKind = RedoLayout;
            scratch->mSceneObj = popped->mSceneObj;
            putLayoutBack(popped, scratch, true);
            mCareTaker->discard(scratch);
        }
        mCareTaker->discard(popped);
    }
    ui->actionUndo->setEnabled(canUndo());
    ui->actionRedo->setEnabled(canRedo());
    emit sigPrjCountChanged();
}

void MainPage::rollBackArrangement()
{
    UndoMememto *entry = mArrangeEntry;
    mArrangeEntry = nullptr;
    if (!mCareTaker || !entry || mCareTaker->isUndoEmpty() || !mCareTaker->undoList().contains(entry))
        return;
    const int group = entry->mGroup;
    if (group != 0 && mCareTaker->undoList().last()->mGroup == group)
        rollBackLayoutSteps({group});
}

bool MainPage::coveredByLayoutStep(const UndoMememto *memento) const
{
    if (mLayoutDepth == 0 || !mLayoutScreen || !memento)
        return false;
    switch (memento->mKind) {
    case UndoAddSceneObj:
        return memento->mSceneObj && memento->mSceneObj->type == ObjProjector
               && layoutScreenOfProjector(memento->mSceneObj) == mLayoutScreen;
    case UndoStandH:
    case UndoLockPjn:
        return memento->mSceneObj == mLayoutScreen;
    default:
        return false;
    }
}

bool MainPage::keepForLayoutStep(SceneObject *node)
{
    if (mLayoutDepth == 0 || !mLayoutEntry || !node || node->type != ObjProjector)
        return false;
    // A joined entry the history has dropped since keeps nothing.
    if (!mLayoutEntryFresh && !(mCareTaker && mCareTaker->undoList().contains(mLayoutEntry)))
        return false;
    auto *prj = modelOf<ProjectorModel>(node);
    SceneObject *screenObj = layoutScreenOfProjector(node);
    if (!screenObj && !layoutNodeAttached(node)) {
        // The tree took it out already: the screen is the step's if the
        // projector was one of its layout.
        auto *screen = modelOf<ScreenShapeModel>(mLayoutScreen);
        screenObj = screen && prj && prj->mProjScreen == screen ? mLayoutScreen : nullptr;
    }
    if (!prj || screenObj != mLayoutScreen)
        return false;
    if (node == currentObject)
        mScene->clearGizmoTarget();
    stopSubtreeVideos(node);
    SceneObject *group = node->parent;
    if (layoutNodeAttached(node)) {
        // The tree lets go of it and takes its models out of their lists.
        emit sigDeleteSceneObj(node);
        if (layoutNodeAttached(node))
            node->parent->removeChild(node);
    }
    if (auto *screen = modelOf<ScreenShapeModel>(mLayoutScreen))
        screen->removeLayoutPrj(prj);
    modelRegistry.projectors.take(prj);
    mScene->forgetRemovedModel(prj);
    OrvixScene::renumberProjectorIds();
    probeProjectors.removeAll(prj);
    if (currentObject == node)
        currentObject = group ? group : mLayoutScreen;
    mLayoutEntry->mLayoutOwned.append(node);
    return true;
}

void MainPage::forgetInLayoutStep(SceneObject *obj)
{
    if (!mLayoutEntry || !mLayoutEntryFresh)
        return;
    QList<const SceneObject *> nodes;
    const std::function<void(const SceneObject *)> collect = [&](const SceneObject *node) {
        nodes.append(node);
        for (const SceneObject *child : node->children)
            collect(child);
    };
    collect(obj);
    for (const SceneObject *node : qAsConst(nodes)) {
        if (mLayoutEntry->names(node)) {
            mCareTaker->discard(mLayoutEntry, nodes);
            mLayoutEntry = nullptr;
            mLayoutEntryFresh = false;
            return;
        }
    }
}

// --- undo and redo

bool MainPage::confirmLayoutRemoval(const QList<SceneObject *> &leaving)
{
    if (leaving.isEmpty())
        return true;
    const QString title = tr("Delete object");
    const QString text =
        leaving.size() == 1
            ? deleteObjectQuestion(ObjProjector, leaving.first()->name)
            : tr("Do you want to delete %1 projectors?").arg(leaving.size());
    return showQuestionBox(title, text, MsgYes | MsgNo, MsgYes) == MsgYes;
}

bool MainPage::undoLayoutEntry(UndoMememto *popped)
{
    SceneObject *screenObj = popped->mSceneObj;
    auto *screen = layoutNodeAttached(screenObj) ? modelOf<ScreenShapeModel>(screenObj) : nullptr;
    if (!screen) {
        // Nothing to put back on: the entry goes.
        mCareTaker->discard(popped);
        return true;
    }
    const ScreenLayoutRecord live = takeLayoutRecord(*screen);
    const QList<SceneObject *> wanted = layoutNodes(popped->mLayout);
    QList<SceneObject *> leaving;
    for (SceneObject *node : layoutNodes(live)) {
        if (!wanted.contains(node))
            leaving.append(node);
    }
    if (!confirmLayoutRemoval(leaving)) {
        pushUndoMememto(popped, false);
        return false;
    }
    auto *twin = newLayoutEntry(RedoLayout, screenObj, popped->mGroup, live);
    putLayoutBack(popped, twin);
    mCareTaker->pushRedo(twin);
    // Whatever it still held could not come back.
    mCareTaker->discard(popped);
    return true;
}

bool MainPage::redoLayoutEntry(UndoMememto *popped)
{
    SceneObject *screenObj = popped->mSceneObj;
    auto *screen = layoutNodeAttached(screenObj) ? modelOf<ScreenShapeModel>(screenObj) : nullptr;
    if (!screen) {
        mCareTaker->discard(popped);
        return false;
    }
    auto *recorded = newLayoutEntry(UndoLayout, screenObj, popped->mGroup, takeLayoutRecord(*screen));
    putLayoutBack(popped, recorded);
    pushUndoMememto(recorded, false);
    mCareTaker->discard(popped);
    return true;
}

void MainPage::stopArrangementOf(ScreenShapeModel *screen)
{
    if (!screen || arrangedScreenNow() != screen)
        return;
    if (mPendingArrangeKind != 0 || mArrangeFrameAsked)
        endArrangement(QString());
    // A count announcement still queued finds no screen.
    setArrangedScreen(nullptr);
}

void MainPage::putLayoutBack(UndoMememto *from, UndoMememto *to, bool refused)
{
    SceneObject *screenObj = from->mSceneObj;
    auto *screen = modelOf<ScreenShapeModel>(screenObj);
    if (!screen)
        return;
    const ScreenLayoutRecord &target = from->mLayout;
    stopArrangementOf(screen);
    mScene->clearGizmoTarget();
    const QList<SceneObject *> wanted = layoutNodes(target);

    // Out: the projectors the layout to come lacks, kept by `to`.
    const QList<ProjectorModel *> live = screen->mLayoutPrjs;
    for (ProjectorModel *prj : live) {
        SceneObject *node = prj ? prj->owner : nullptr;
        if (!node || wanted.contains(node))
            continue;
        stopSubtreeVideos(node);
        mScene->mSelectedProjectors.removeAll(prj);
        if (layoutNodeAttached(node)) {
            emit sigDeleteSceneObj(node);
            if (layoutNodeAttached(node))
                node->parent->removeChild(node);
        }
        screen->removeLayoutPrj(prj);
        modelRegistry.projectors.take(prj);
        mScene->forgetRemovedModel(prj);
        probeProjectors.removeAll(prj);
        if (currentObject == node)
            currentObject = screenObj;
        to->mLayoutOwned.append(node);
    }

    // In: the projectors that are out, at their old rows and list places.
    // Only those `from` keeps: any other could be gone.
    QList<LayoutPrjRecord> records;
    for (const LayoutPrjRecord &r : target.projectors) {
        if (!r.node || !modelOf<ProjectorModel>(r.node))
            continue;
        if (!layoutNodeAttached(r.node) && !from->mLayoutOwned.contains(r.node))
            continue;
        records.append(r);
    }
    SceneObject *group = layoutGroupOf(screenObj);
    bool broughtBack = false;
    QList<LayoutPrjRecord> byRow = records;
    std::stable_sort(byRow.begin(), byRow.end(),
                     [](const LayoutPrjRecord &a, const LayoutPrjRecord &b) { return a.childIndex < b.childIndex; });
    for (const LayoutPrjRecord &r : qAsConst(byRow)) {
        if (layoutNodeAttached(r.node))
            continue;
        from->mLayoutOwned.removeOne(r.node);
        group->children.insert(qBound(0, r.childIndex, group->children.size()), r.node);
        r.node->parent = group;
        r.node->depth = group->depth + 1;
        broughtBack = true;
    }
    QList<LayoutPrjRecord> byList = records;
    std::stable_sort(byList.begin(), byList.end(),
                     [](const LayoutPrjRecord &a, const LayoutPrjRecord &b) { return a.listIndex < b.listIndex; });
    auto &list = modelRegistry.projectors;
    for (const LayoutPrjRecord &r : qAsConst(byList)) {
        auto *prj = modelOf<ProjectorModel>(r.node);
        if (list.models.contains(prj))
            continue;
        const int at = qBound(0, r.listIndex, list.size());
        list.models.insert(at, prj);
        list.current = at;
    }
    OrvixScene::renumberProjectorIds();

    // The settings, then the screen's list and values.
    QList<ProjectorModel *> prjs;
    for (const LayoutPrjRecord &r : qAsConst(records)) {
        auto *prj = modelOf<ProjectorModel>(r.node);
        // another model or lens builds the projector anew; the record then
        // puts back its settings. The factory looks the lens up among the
        // optional lenses of the projector's model: the recorded one first.
        if (prj->mModelName != r.modelName || prj->mLensPartName != r.lensName || prj->mLensSource != r.lensSource) {
            prj->mModelName = r.modelName;
            prj->mLensPartName = r.lensName;
            prj->mLensSource = r.lensSource;
            createProjector(prj, r.modelName, qMakePair(PrjLensSource(r.lensSource), r.lensName));
        }
        putProjectorRecord(*prj, r);
        prj->mProjScreen = screen;
        r.node->name = r.name;
        r.node->active = r.active;
        prjs.append(prj);
    }
    std::sort(prjs.begin(), prjs.end(),
              [](const ProjectorModel *a, const ProjectorModel *b) { return a->mPrjIndex < b->mPrjIndex; });
    screen->setLayoutPrjs(prjs);
    putLayoutValues(*screen, target);

    // The view, the tree, the lists and the panels follow.
    if (broughtBack && mScene->isGLInitialized())
        mScene->renewAllModels();
    for (ProjectorModel *prj : qAsConst(prjs)) {
        mScene->renewProjector(prj);
        mScene->prjLensEditChanged(prj);
        mScene->prjPosEditChanged(prj, true);
    }
    mScene->screenEdgeBlendChanged(screen);
    mScene->requestUpdateScene(true);
    probeProjectors.clear();
    emit sigMySceneChanged();
    selectSceneObjByView(screenObj);
    emit sigLayoutRestored(screen, refused);
    // The note on overlaps speaks of the layout now shown.
    reportLayoutOverlaps(screen);
    emitSizeChangedByUndo(screenObj);
}
