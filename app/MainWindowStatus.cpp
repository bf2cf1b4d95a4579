// The status bar with its dock buttons and readouts, and the relays that keep
// docks, tree, inspector, projector list and 3D view in step.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "widgets/TitleWidget.h"

#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "projectors/LabelModel.h"
#include "core/LightingSourceModel.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "mainpage/MainPage.h"
#include "panels/projector/ProjectorListWidget.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {
const char *const kContactUrl = "https://trelvo.example.org/contact";

QLabel *makeSeparator()
{
    auto *label = new QLabel(QStringLiteral("|"));
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton *makeDockButton(const QString &text, bool checked)
{
    auto *button = new QPushButton(text);
    button->setCheckable(true);
    button->setChecked(checked);
    return button;
}

// Makes the model owned by the given object the current one of its list. The first match wins;
// when none matches, the list keeps its old index.
template <class T>
void syncIndex(ModelList<T> &list, const SceneObject *owner)
{
    for (int i = 0; i < list.models.size(); ++i) {
        if (list.models.at(i)->owner == owner) {
            list.current = i;
            return;
        }
    }
}

// Metres shown in the current length unit.
QString lengthText(float metres, int decimals)
{
    // Fixed notation keeps the digits after the point constant: a converted value of 2.5 with two
    // decimals reads 2.50.
    return QString::number(double(metreToUnit(metres, lengthUnit)), 'f', decimals);
}
} // namespace

// Builds the bar from left to right, then connects the dock buttons, and ends with the ready text.
// The buttons get their first checked state before the connections exist, so building the bar
// shows or hides no dock.
void MainWindow::initStatusBar()
{
    QStatusBar *bar = mUi->statusBar;
    mSceneDockButton = makeDockButton(tr("Scene"), true);
    mSceneDockButton->setAccessibleName(QStringLiteral("firstItem"));
    bar->addWidget(mSceneDockButton, 0);
    bar->addWidget(makeSeparator(), 0);
    mInspectorDockButton = makeDockButton(tr("Inspector"), true);
    bar->addWidget(mInspectorDockButton, 0);
    bar->addWidget(makeSeparator(), 0);
    mProjectorsDockButton = makeDockButton(projectorsTitle(), false);
    bar->addWidget(mProjectorsDockButton, 0);
    bar->addWidget(makeSeparator(), 0);
    mStatusLabel = new QLabel(tr("Ready"));
    mStatusLabel->setAlignment(Qt::AlignCenter);
    mReadyText = mStatusLabel->text();
    bar->addWidget(mStatusLabel, 0);
    // Apart from the readout label, which every readout overwrites: the
    // note stays until a layout of its screen clears it.
    mOverlapSeparator = makeSeparator();
    bar->addWidget(mOverlapSeparator, 0);
    mOverlapLabel = new QLabel;
    mOverlapLabel->setObjectName(QStringLiteral("label_OverlapsLeft"));
    mOverlapLabel->setStyleSheet(QStringLiteral("color: rgb(255, 153, 40);"));
    bar->addWidget(mOverlapLabel, 0);
    // Comes after both the separator and the label are made: the function tests only the label but
    // uses both.
    showOverlapNote();
    // Only the counts are zeroed here; showOverlapNote sees that nothing is left to report,
    // forgets the screen's id and hides label and separator.
    connect(this, &MainWindow::sigResetScene, this, [this] {
        mOverlapCount = 0;
        mShadedCount = 0;
        mOutsideCount = 0;
        showOverlapNote();
    });

    // The toggled signal fires for a click and for setChecked alike, which is why followDock
    // blocks it when the dock itself moved first.
    connect(mSceneDockButton, &QPushButton::toggled, this,
            [this](bool checked) { mUi->dockWidget_Scene->setVisible(checked); });
    connect(mInspectorDockButton, &QPushButton::toggled, this,
            [this](bool checked) { mUi->dockWidget_Inspector->setVisible(checked); });
    connect(mProjectorsDockButton, &QPushButton::toggled, this,
            [this](bool checked) { mUi->dockWidget_ProjectorList->setVisible(checked); });

    auto *version = new QLabel(QStringLiteral("%1 %2  %3").arg(QStringLiteral("Trelvo"), QStringLiteral("V1.2.3.9046"),
                                                              QStringLiteral("(c) 2026 The Trelvo developers")),
                               this);
    auto *contact = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color: white;\">Contact Us</a>")
                                   .arg(QLatin1String(kContactUrl)),
                               this);
    contact->setMinimumWidth(100);
    contact->setToolTip(QLatin1String(kContactUrl));
    // The link flags are needed beside the text selection, because setting the interaction flags
    // replaces the label's defaults.
    contact->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                     Qt::LinksAccessibleByKeyboard);
    contact->setOpenExternalLinks(true);
    // Permanent widgets sit at the right end and are not covered by temporary status messages.
    bar->addPermanentWidget(version, 0);
    bar->addPermanentWidget(contact, 0);
    slotShowReady();
}

QString MainWindow::projectorsTitle() const
{
    // Built from the registry at each call, for example "Projectors (3)". Button, dock and title
    // bar hold copies of the text, so slotPrjCountChanged has to hand it out again.
    return tr("Projectors") + QStringLiteral(" (%1)").arg(modelRegistry.projectors.size());
}

// Brings a button in line with its dock without sending the change back. A dock also reports
// itself invisible when another tab covers it; if toggled ran then, it would hide the dock
// altogether. The earlier blocking state is put back, so a block set by a caller survives.
static void followDock(QPushButton *button, bool visible)
{
    if (!button)
        return;
    const bool blocked = button->blockSignals(true);
    button->setChecked(visible);
    button->blockSignals(blocked);
}

// This slot and the two below are found by Qt through the pattern on_object_signal when the form
// is set up. Renaming the slot or the dock breaks the link without a compile error.
void MainWindow::on_dockWidget_Scene_visibilityChanged(bool visible)
{
    followDock(mSceneDockButton, visible);
}

void MainWindow::on_dockWidget_Inspector_visibilityChanged(bool visible)
{
    followDock(mInspectorDockButton, visible);
}

void MainWindow::on_dockWidget_ProjectorList_visibilityChanged(bool visible)
{
    followDock(mProjectorsDockButton, visible);
}

void MainWindow::slotShowReady()
{
    if (!mStatusLabel)
        return;
    // Projectors in use against the limit: 3 of 50 reads "Ready (3/50)". The text replaces any
    // position or luminance shown before.
    mReadyText = tr("Ready") + QStringLiteral(" (%1/%2)")
                                   .arg(modelRegistry.projectors.size())
                                   .arg(globalSettings.projectorLimit);
    mStatusLabel->setText(mReadyText);
}

// Takes a layout's result for one screen. The bar holds one note, so a report with any positive
// count moves the note to its screen, while a report without one clears the note only if it
// concerns the same screen. With a note on screen 5, a clear result for screen 7 changes nothing.
void MainWindow::slotShowOverlapsLeft(SceneObject *screenObj, int count, int shaded, int outside)
{
    if (!screenObj)
        return;
    if (count > 0 || shaded > 0 || outside > 0) {
        // Id and name are kept instead of the pointer, so the note can outlive its screen. The
        // name stays as it was at the report until the next one with something left.
        mOverlapScreenId = screenObj->id;
        mOverlapScreenName = screenObj->name;
        // Negative counts become zero: -1, 2 and 0 are stored as 0, 2 and 0.
        mOverlapCount = std::max(0, count);
        mShadedCount = std::max(0, shaded);
        mOutsideCount = std::max(0, outside);
    } else if (screenObj->id == mOverlapScreenId) {
        mOverlapCount = 0;
        mShadedCount = 0;
        mOutsideCount = 0;
    }
    showOverlapNote();
}

void MainWindow::showOverlapNote()
{
    if (!mOverlapLabel)
        return;
    // A screen deleted since its report takes the note along.
    bool present = false;
    for (const ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models))
        present = present || (screen && screen->owner && screen->owner->id == mOverlapScreenId);
    // With nothing left to report, or the screen gone, the whole state is dropped. The id of -1
    // makes overlapNoteScreen return null, so no further recount starts, and a screen that comes
    // back does not revive its old note.
    if ((mOverlapCount <= 0 && mShadedCount <= 0 && mOutsideCount <= 0) || !present) {
        mOverlapCount = 0;
        mShadedCount = 0;
        mOutsideCount = 0;
        mOverlapScreenId = -1;
        mOverlapLabel->clear();
        mOverlapLabel->hide();
        mOverlapSeparator->hide();
        return;
    }
    // Images a body shades count with the overlaps a layout could not clear.
    QString note = mShadedCount > 0 ? tr("Projector overlaps left on %1: %2, images shaded by a projector: %3")
                                          .arg(mOverlapScreenName)
                                          .arg(mOverlapCount)
                                          .arg(mShadedCount)
                                    : tr("Projector overlaps left on %1: %2").arg(mOverlapScreenName).arg(mOverlapCount);
    // The message box of a layout goes; the count of bodies outside stays.
    if (mOutsideCount > 0)
        note += tr(", projectors outside the room: %1").arg(mOutsideCount);
    // With 2 overlaps, 1 shaded image and none outside on a screen called Wall, the note reads
    // "Projector overlaps left on Wall: 2, images shaded by a projector: 1". With only 3
    // projectors outside, it shows 0 overlaps followed by the outside count.
    mOverlapLabel->setText(note);
    mOverlapSeparator->show();
    mOverlapLabel->show();
}

// Carries a changed projector count to every place that shows it. The title is built once, so
// dock, button and title bar agree.
void MainWindow::slotPrjCountChanged()
{
    const QString title = projectorsTitle();
    mUi->dockWidget_ProjectorList->setWindowTitle(title);
    mProjectorsDockButton->setText(title);
    if (mProjectorsTitleBar)
        mProjectorsTitleBar->setTitle(title);
    slotUpdatePrjList();
    slotShowReady();
    // Goes before the recount: a note whose screen has vanished is dropped here, and
    // recountOverlapNoteLater then finds no screen to count.
    showOverlapNote();
    recountOverlapNoteLater();
}

// Looks the note's screen up afresh by id, null when there is no note or the screen has left the
// registry. Callers use the result at once and do not store it, since the screen may be deleted
// later.
ScreenShapeModel *MainWindow::overlapNoteScreen() const
{
    if (mOverlapScreenId < 0)
        return nullptr;
    for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models)) {
        if (screen && screen->owner && screen->owner->id == mOverlapScreenId)
            return screen;
    }
    return nullptr;
}

// Only a note showing is counted again, once a burst of changes (a drag
// of another screen's projector) pauses: the count tests every image.
void MainWindow::recountOverlapNoteLater()
{
    // Starting a running timer begins its wait again, so changes at 0, 100 and 200 ms lead to one
    // count at 350 ms.
    if (overlapNoteScreen())
        mOverlapRecount.start(150);
}

void MainWindow::recountOverlapNote()
{
    // Looked up again, because the screen may have been deleted while the timer ran.
    ScreenShapeModel *screen = overlapNoteScreen();
    if (!screen)
        return;
    // An arrangement under way reports its own layout when it ends.
    if (mMainPage->pendingArrangeKind() != 0) {
        // The timer is single-shot, so it has to be started again to ask once more in 100 ms; this
        // repeats until no arrangement is pending.
        mOverlapRecount.start(100);
        return;
    }
    mMainPage->reportLayoutOverlaps(screen);
}

void MainWindow::slotShowPosition(QVector3D pos)
{
    const int decimals = lengthUnitDecimals(lengthUnit);
    // The position also becomes the stored ready text, which the luminance readout leaves alone.
    mReadyText = tr("pos") + QStringLiteral(" (%1, %2, %3)")
                                 .arg(lengthText(pos.x(), decimals), lengthText(pos.y(), decimals),
                                      lengthText(pos.z(), decimals));
    mStatusLabel->setText(mReadyText);
}

void MainWindow::slotShowLuminance(float lumSum, QVector3D pos)
{
    // A sum of exactly zero counts as no reading and shows NA; a small one such as 0.04 still
    // shows as 0.0.
    const QString value = lumSum == 0.0f ? QStringLiteral("NA") : QString::number(double(lumSum), 'f', 1);
    mStatusLabel->setText(tr("Luminance") + QStringLiteral(" (%1 nit) at Pos (%2, %3, %4)")
                                                .arg(value, lengthText(pos.x(), 1), lengthText(pos.y(), 1),
                                                     lengthText(pos.z(), 1)));
}

// Points the matching registry list at currentObject, which must therefore be set before the call.
// The other lists keep their index.
void MainWindow::syncCurrentModelIndex()
{
    const SceneObject *obj = currentObject;
    if (!obj)
        return;
    switch (obj->type) {
    case ObjProjector:
        syncIndex(modelRegistry.projectors, obj);
        break;
    case ObjLighting:
        syncIndex(modelRegistry.lightings, obj);
        break;
    case ObjCamera:
        syncIndex(modelRegistry.cameras, obj);
        break;
    case ObjLabel:
        syncIndex(modelRegistry.labels, obj);
        break;
    default:
        // Screens come in several object types, so they are recognised by isScreen instead of by a
        // case each. An object that is neither a screen nor listed above changes no list.
        if (obj->isScreen())
            syncIndex(modelRegistry.screens, obj);
        break;
    }
}

// The move gizmo follows an active, visible object other than the room.
static bool takesGizmo(const SceneObject *obj)
{
    return obj && obj->model && obj->active && obj->model->visible && obj->type != ObjSpace;
}

// A projector chosen in the tree or the view: its row follows.
void MainWindow::selectInProjectorList(SceneObject *sceneObj)
{
    // The callers have already ruled out a null object.
    if (mProjectorList && sceneObj->type == ObjProjector)
        mProjectorList->selectProjector(dynamic_cast<ProjectorModel *>(sceneObj->model));
}

// Handles a selection made in the tree: inspector, page, gizmo and projector list follow. The tree
// is not told, as it sent the signal.
void MainWindow::slotSceneObjectSelected(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    currentObject = sceneObj;
    syncCurrentModelIndex();
    if (mInspectorWidget)
        mInspectorWidget->setSceneObject(sceneObj);
    mMainPage->selectSceneObj(sceneObj);
    mMainPage->slotRequestUpdateScene();
    if (takesGizmo(sceneObj))
        mMainPage->updateGizmo(sceneObj->model);
    selectInProjectorList(sceneObj);
}

// The counterpart for a selection made in the 3D view. Here the tree is told, and the page, where
// the selection came from, is only asked to move the gizmo.
void MainWindow::slotSceneObjectSelectedByView(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    if (mSceneWidget)
        mSceneWidget->slotSelectSceneObjByView(sceneObj);
    currentObject = sceneObj;
    syncCurrentModelIndex();
    if (mInspectorWidget)
        mInspectorWidget->setSceneObject(sceneObj);
    if (takesGizmo(sceneObj))
        mMainPage->updateGizmo(sceneObj->model);
    selectInProjectorList(sceneObj);
}

// Measures are shown under the room, so picking one selects the room's object first. The inspector
// must show the room before it receives the measure's index. Without a room nothing happens.
void MainWindow::slotSelectMeasurebyView(int measureInd)
{
    if (currentSpace && currentSpace->owner) {
        currentObject = currentSpace->owner;
        if (mSceneWidget)
            mSceneWidget->slotSelectSceneObjByView(currentSpace->owner);
        if (mInspectorWidget) {
            mInspectorWidget->setSceneObject(currentSpace->owner);
            mInspectorWidget->slotSelectMeasurebyView(measureInd);
        }
    }
}

// Every node of a subtree, the subtree's own node last.
static void collectSubtree(SceneObject *node, QList<SceneObject *> &out)
{
    for (SceneObject *child : node->children)
        collectSubtree(child, out);
    out.append(node);
}

// Expects an object that is still alive, with its children and parent link intact, since both are
// read here.
void MainWindow::slotSceneObjectRemoved(SceneObject *sceneObj)
{
    if (!mInspectorWidget || !sceneObj)
        return;
    // The panels forget the object and all below it: the history may free
    // them later, and a panel must never reach a freed model.
    QList<SceneObject *> nodes;
    collectSubtree(sceneObj, nodes);
    for (SceneObject *node : qAsConst(nodes))
        mInspectorWidget->removeSceneObject(node);
    // The shown object may lie anywhere below the removed one, so the whole subtree is searched.
    // The inspector then moves to the removed object's parent, not the shown one's, because that
    // parent could be gone as well; without a parent it shows the root.
    if (nodes.contains(mInspectorWidget->currentSceneObject()))
        mInspectorWidget->setSceneObject(sceneObj->parent ? sceneObj->parent : rootObject);
}

void MainWindow::slotUpdatePrjList()
{
    if (mProjectorList)
        mProjectorList->updatePrjList();
}

void MainWindow::slotScreenStickToWall(SceneObject *sceneObj, StickToWall wall)
{
    auto *screen = sceneObj ? dynamic_cast<ScreenShapeModel *>(sceneObj->model) : nullptr;
    if (!screen)
        return;
    // The model takes the wall first, so the page and the inspector are called with the new
    // setting in place.
    screen->setStickToWall(wall);
    mMainPage->slotScreenTransformChanged(sceneObj);
    if (mInspectorWidget)
        mInspectorWidget->slotScreenStickToWall(screen, wall);
}

// Tree, inspector and projector list show the new name.
void MainWindow::slotObjNameChangedByView(SceneObject *sceneObject)
{
    if (mSceneWidget) {
        mSceneWidget->buildSceneTree();
        // Selected after the rebuild, so that the selection falls on an item of the new tree.
        mSceneWidget->selectTreeItem(sceneObject);
    }
    if (mInspectorWidget)
        mInspectorWidget->updateObjName();
    slotUpdatePrjList();
}
