// The scene tree's commands: add, replace, duplicate, copy, paste, delete,
// reset and the automatic projector count. Each changes the nodes and then
// announces the change; the receivers (the main page) have run when an emit
// returns, so a node without a model after its announcement was refused.
#include "SceneWidget.h"
#include "ui_SceneWidget.h"

#include "TreeSeams.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/DialogSeams.h"
#include "project/CommandCareTaker.h"
#include "projectors/LabelModel.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFileInfo>
#include <QMainWindow>
#include <QTreeWidget>

namespace {
// Takes the node's model out of its list (not freed); false when it is not there.
template <class T>
bool takeModel(ModelList<T> &list, SceneObjectModel *model)
{
    // dynamic_cast gives null both for a null model and for a model of another class, so in either
    // case the list is left untouched and the result is false.
    T *typed = dynamic_cast<T *>(model);
    return typed && list.take(typed);
}

// Depth-first search that compares addresses. The root counts as part of its own subtree, and a
// null root holds nothing. forgetCopied uses it to learn whether the copied node leaves together
// with a detached one.
bool inSubtree(const SceneObject *root, const SceneObject *node)
{
    if (!root)
        return false;
    if (root == node)
        return true;
    for (const SceneObject *child : root->children) {
        if (inSubtree(child, node))
            return true;
    }
    return false;
}


// The projector selection dialog is centred on the main page, the main
// window's central widget.
QRect dialogArea(QWidget *widget)
{
    // Both results are in the coordinates of the top-level window, not of the screen. When the
    // tree sits in a floating dock, window() is that dock rather than the main window, and its own
    // rect is used.
    QWidget *top = widget->window();
    if (auto *mw = qobject_cast<QMainWindow *>(top)) {
        if (mw->centralWidget())
            return mw->centralWidget()->geometry();
    }
    return top->rect();
}

// Null for a null node, for a node without a model and for a node whose model is not a screen, so
// callers need one check for all three.
ScreenShapeModel *screenModelOf(const SceneObject *obj)
{
    return obj ? dynamic_cast<ScreenShapeModel *>(obj->model) : nullptr;
}

// The screen node that holds a projector node.
SceneObject *screenOfProjector(const SceneObject *prj)
{
    // A projector hangs either in a projector group, with the screen as its grandparent, or
    // directly under the screen. The second form arises when slotAddProjectors finds no group and
    // uses the parent itself.
    if (!prj || !prj->parent)
        return nullptr;
    return prj->parent->type == ObjProjectorGroup ? prj->parent->parent : prj->parent;
}
} // namespace

// Callers pass the size of the whole batch before they create the first node, so a refusal leaves
// no half-added projectors behind.
bool SceneWidget::projectorsFit(int more)
{
    return projectorLimitAllows(more);
}

// Turns the node's type into the matching add signal. The callers look at node->model as soon as
// this returns, so the receivers must run synchronously: over a queued connection each new node
// would look refused. fileName and shapeType reach the receiver for custom 3D screens and are
// ignored for the other types.
void SceneWidget::announceAdd(SceneObject *node, const QString &fileName, Custom3DShapeType shapeType)
{
    switch (node->type) {
    case ObjFlat:
        emit sigAddFlatScreen(node);
        break;
    case ObjCurved:
        emit sigAddCurvedScreen(node);
        break;
    case ObjFulldome:
        emit sigAddFulldome(node);
        break;
    case ObjHalfdome:
        emit sigAddHalfdome(node);
        break;
    case ObjPartialdome:
        emit sigAddPartialdome(node);
        break;
    case ObjHorseshoe:
        emit sigAddHorseshoe(node);
        break;
    case ObjCylinder:
        emit sigAddCylinder(node);
        break;
    case ObjRoundcave:
        emit sigAddRoundcave(node);
        break;
    case ObjCustom3D:
        emit sigAddCustom3D(node, fileName, shapeType);
        break;
    case ObjLighting:
        emit sigAddLighting(node);
        break;
    case ObjCamera:
        emit sigAddCamera(node);
        break;
    case ObjBlock:
        emit sigAddBlock(node);
        break;
    case ObjLabel:
        emit sigAddLabel(node);
        break;
    // Other types send nothing, so a node of such a type would stay without a model and count as
    // refused. Projectors and projector groups are created elsewhere and do not pass through here.
    default:
        break;
    }
}

// True means the node has been unlinked and deleted, so the caller must not touch its pointer
// again. A null node gives false, as does a node that received its model.
bool SceneWidget::dropIfRefused(SceneObject *node)
{
    if (!node || node->model)
        return false;
    if (node->parent)
        node->parent->removeChild(node);
    // The current object must not be left pointing at the node about to be freed. This is a
    // fallback: addObject, duplicateSceneObj and copyProjectorTo set their own choice after a
    // refusal.
    if (mCurSceneObj == node)
        mCurSceneObj = node->parent ? node->parent : rootObject;
    delete node;
    return true;
}

SceneObject *SceneWidget::addObject(SceneObjectType type, const QString &fileName, Custom3DShapeType shapeType)
{
    // The parent is remembered because mCurSceneObj moves to the new node before the outcome is
    // known, and a refusal has to restore it.
    SceneObject *parent = mCurSceneObj;
    if (!parent || !rootObject)
        return nullptr;
    auto *node = new SceneObject(makeUniqueObjectName(rootObject, type, QString()), type);
    parent->addChild(node);
    // The node is linked, current and present in the rebuilt tree before it is announced, so a
    // receiver that consults the tree or the current object finds it there.
    mCurSceneObj = node;
    buildSceneTree();
    expandToDepthOf(parent);
    announceAdd(node, fileName, shapeType);
    // Undoing a refused add means rebuilding the rows, because the tree built above still shows
    // the deleted node. Neither the selection signal nor the modify signal is sent from here in
    // this case.
    if (dropIfRefused(node)) {
        mCurSceneObj = parent;
        buildSceneTree();
        selectTreeItem(parent);
        return nullptr;
    }
    selectTreeItem(node);
    emit sigSceneObjectSelected(node);
    emit sigIncModifyCount();
    return node;
}

// Gives a new screen the group its projectors go into. The group has no model and is not
// announced, so the refusal check must not be applied to it.
void SceneWidget::addProjectorGroup()
{
    if (!mCurSceneObj)
        return;
    auto *group = new SceneObject(QStringLiteral("MyProjector"), ObjProjectorGroup);
    mCurSceneObj->addChild(group);
    // The group becomes current so that the Add Projector command, which demands a projector
    // group, can follow at once. No selection signal is sent from this method; duplicateSceneObj
    // sends one afterwards, while the add commands leave the one addObject sent for the screen.
    mCurSceneObj = group;
    buildSceneTree();
    expandToDepthOf(group->parent);
    // No row is chosen, but the new screen's row is brought into sight: the
    // rebuilt tree would otherwise keep an old scroll place below a long list.
    if (QTreeWidgetItem *row = findTreeItem(group->parent))
        ui->treeWidget->scrollToItem(row);
}

void SceneWidget::addScreen(SceneObjectType type, const QString &fileName, Custom3DShapeType shapeType)
{
    if (!mCurSceneObj || mCurSceneObj->type != ObjScreenGroup)
        return;
    // The limit is tested before the file dialog opens, so the user is not asked for a model that
    // could not be added anyway.
    if (modelRegistry.screens.size() >= kMaxScreens) {
        showProductMessage(tr("Exceed maximum screen shapes"));
        return;
    }
    QString file = fileName;
    // Just the imported variant needs a file from the user. The built-in model is announced with
    // whatever file name came in, which is empty for the menu actions.
    if (type == ObjCustom3D && shapeType == Custom3DImported) {
        file = askModelFile();
        if (file.isEmpty())
            return;
    }
    // After a refusal the current object is the screen group again, and a projector group added
    // then would hang there without a screen. Hence the test of the result.
    if (addObject(type, file, shapeType))
        addProjectorGroup();
}

void SceneWidget::addFlatScreenAtWall(StickToWall wall)
{
    if (!mCurSceneObj || mCurSceneObj->type != ObjScreenGroup)
        return;
    if (modelRegistry.screens.size() >= kMaxScreens) {
        showProductMessage(tr("Exceed maximum screen shapes"));
        return;
    }
    // The wall is sent after addObject has succeeded, when the node has its model, and before
    // addProjectorGroup moves the current object from the screen to its group.
    if (SceneObject *node = addObject(ObjFlat)) {
        emit sigScreenStickToWall(node, wall);
        addProjectorGroup();
    }
}

void SceneWidget::addCurvedScreenAtWall(StickToWall wall)
{
    if (!mCurSceneObj || mCurSceneObj->type != ObjScreenGroup)
        return;
    if (modelRegistry.screens.size() >= kMaxScreens) {
        showProductMessage(tr("Exceed maximum screen shapes"));
        return;
    }
    // The same order as for a flat screen: model first, then the wall, then the projector group.
    if (SceneObject *node = addObject(ObjCurved)) {
        emit sigScreenStickToWall(node, wall);
        addProjectorGroup();
    }
}

void SceneWidget::addLighting()
{
    // Lightings hang directly under the root. The separate root test matters when there is no
    // scene: both pointers are then null and the comparison alone would let the call through.
    if (mCurSceneObj != rootObject || !rootObject)
        return;
    if (modelRegistry.lightings.size() >= kMaxLightings) {
        showProductMessage(tr("Exceed maximum lightings"));
        return;
    }
    addObject(ObjLighting);
}

void SceneWidget::addCamera()
{
    if (mCurSceneObj != rootObject || !rootObject)
        return;
    if (modelRegistry.cameras.size() >= kMaxCameras) {
        showProductMessage(tr("Exceed maximum cameras"));
        return;
    }
    addObject(ObjCamera);
}

QString SceneWidget::askModelFile()
{
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.caption = tr("Select 3D Model file");
    request.directory = mSettings.value(QStringLiteral("default3DModelDir")).toString();
    request.start = FileDialogStart::Pictures;
    // The extension is filled in afterwards to keep it out of the translatable text. The finished
    // filter begins "3D Model files (*.obj)".
    request.nameFilter = tr("3D Model files (*.%1);;All Files (*.*)").arg(QStringLiteral("obj"));
    const QString file = askFileName(this, request);
    // A cancelled dialog leaves the remembered place as it was. The same entry is read back as the
    // starting directory of the next dialog.
    if (!file.isEmpty())
        mSettings.insert(QStringLiteral("default3DModelDir"), QFileInfo(file).absoluteFilePath());
    return file;
}

void SceneWidget::on_actionFlatFront_triggered() { addFlatScreenAtWall(WallFront); }
// Without a wall in the command's name the front wall is taken; the plain curved screen command
// does the same.
void SceneWidget::on_actionAddFlatScreen_triggered() { addFlatScreenAtWall(WallFront); }
void SceneWidget::on_actionFlatBack_triggered() { addFlatScreenAtWall(WallBack); }
void SceneWidget::on_actionFlatLeft_triggered() { addFlatScreenAtWall(WallLeft); }
void SceneWidget::on_actionFlatRight_triggered() { addFlatScreenAtWall(WallRight); }
void SceneWidget::on_actionFlatFloor_triggered() { addFlatScreenAtWall(WallFloor); }
void SceneWidget::on_actionFlatCeiling_triggered() { addFlatScreenAtWall(WallCeiling); }
void SceneWidget::on_actionCurvedFront_triggered() { addCurvedScreenAtWall(WallFront); }
void SceneWidget::on_actionAddCurvedScreen_triggered() { addCurvedScreenAtWall(WallFront); }
void SceneWidget::on_actionCurvedBack_triggered() { addCurvedScreenAtWall(WallBack); }
void SceneWidget::on_actionCurvedLeft_triggered() { addCurvedScreenAtWall(WallLeft); }
void SceneWidget::on_actionCurvedRight_triggered() { addCurvedScreenAtWall(WallRight); }
void SceneWidget::on_actionCurvedFloor_triggered() { addCurvedScreenAtWall(WallFloor); }
void SceneWidget::on_actionCurvedCeiling_triggered() { addCurvedScreenAtWall(WallCeiling); }
void SceneWidget::on_actionAddFullDome_triggered() { addScreen(ObjFulldome); }
void SceneWidget::on_actionAddHalfDome_triggered() { addScreen(ObjHalfdome); }
void SceneWidget::on_actionAddPartialDome_triggered() { addScreen(ObjPartialdome); }
void SceneWidget::on_actionAddHorseshoe_triggered() { addScreen(ObjHorseshoe); }
void SceneWidget::on_actionAddCylinder_triggered() { addScreen(ObjCylinder); }
void SceneWidget::on_actionAddRoundCave_triggered() { addScreen(ObjRoundcave); }
void SceneWidget::on_actionDefault3DModel_triggered() { addScreen(ObjCustom3D, QString(), Custom3DDefault); }
void SceneWidget::on_actionCustom3DModel_triggered() { addScreen(ObjCustom3D, QString(), Custom3DImported); }
// "3D Model" under "Add Object" adds the built-in model, as "Default" does.
void SceneWidget::on_actionAdd3DModel_triggered() { addScreen(ObjCustom3D, QString(), Custom3DDefault); }
void SceneWidget::on_actionAddLighting_triggered() { addLighting(); }
void SceneWidget::on_actionAddCamera_triggered() { addCamera(); }
void SceneWidget::on_actionAddPerspectiveCamera_triggered() { addCamera(); }
void SceneWidget::on_actionAddOrthoCamera_triggered() { addCamera(); }

void SceneWidget::on_actionAddBlock_triggered()
{
    // Blocks hang under the root like lightings and cameras, but no maximum is checked for them.
    // The root test again covers the case that both pointers are null.
    if (mCurSceneObj == rootObject && rootObject)
        addObject(ObjBlock);
}

void SceneWidget::on_actionAddLabel_triggered()
{
    // A label may hang under whatever is current, including a projector or a projector group. Code
    // that walks a group's children therefore has to check each child's type.
    if (mCurSceneObj)
        addObject(ObjLabel);
}

// --- projectors

void SceneWidget::slotAddProjectors(SceneObject *parentObj, QString modelName, QString lensName, int prjCount)
{
    if (!parentObj || !rootObject)
        return;
    // parentObj is normally the screen. The nodes go into its projector group when it has one,
    // while the signals below still name parentObj.
    SceneObject *target = parentObj->findProjectorGroup();
    if (!target)
        target = parentObj;
    if (prjCount > 0 && !projectorsFit(prjCount)) {
        showProductMessage(tr("Exceed maximum projectors"));
        return;
    }
    // Shares 30 progress units among the projectors with integer division: 4 projectors advance 7
    // each, 28 together, and more than 30 projectors give a step of 0. The condition also avoids a
    // division by zero.
    const int step = prjCount > 0 ? 30 / prjCount : 0;
    // Sends the total after the batch, not the batch size: with 12 projectors present and 3 to
    // add, the receiver is told 15.
    if (prjCount > 0)
        emit sigReserveProjectors(modelRegistry.projectors.size() + prjCount);
    for (int i = 0; i < prjCount; ++i) {
        auto *node = new SceneObject(makeUniqueObjectName(rootObject, ObjProjector, modelName), ObjProjector);
        target->addChild(node);
        emit sigAddProjector(parentObj, node, modelName, qMakePair(LensOfficial, lensName));
        // The first refusal ends the batch. The projectors accepted before it stay, and the code
        // below still rebuilds the tree and selects the group.
        if (dropIfRefused(node))
            break;
        emit sigIncProgressBar(step);
    }
    // Reached with a count of zero as well: nothing is added then, but the group is still selected
    // and an update requested.
    mCurSceneObj = target;
    buildSceneTree();
    expandToDepthOf(target);
    selectTreeItem(target);
    emit sigSceneObjectSelected(target);
    emit sigRequestUpdateScene();
}

void SceneWidget::on_actionAddProjector_triggered()
{
    SceneObject *group = mCurSceneObj;
    if (!group || group->type != ObjProjectorGroup)
        return;
    if (!projectorsFit(1)) {
        showProductMessage(tr("Exceed maximum projectors"));
        return;
    }
    // slotAddProjectors is given the screen, not the group, because its signals name the screen;
    // it finds the group again by itself.
    SceneObject *screenObj = group->parent;
    QString modelName;
    QString lensName;
    if (chooseProjector(screenModelOf(screenObj), dialogArea(this), &modelName, &lensName)) {
        if (modelName.isEmpty())
            return;
        slotAddProjectors(screenObj, modelName, lensName, 1);
    }
    emit sigIncModifyCount();
}

void SceneWidget::slotReplaceProjector(SceneObject *curObj, QString modelName, QString lensName)
{
    if (!curObj || curObj->type != ObjProjector || !rootObject)
        return;
    // The old name must be saved before the next line overwrites it. The node itself stays, so its
    // place in the tree and its children are kept while the receiver exchanges the model.
    curObj->undoName = curObj->name;
    curObj->name = makeUniqueObjectName(rootObject, ObjProjector, modelName);
    emit sigReplaceProjector(curObj, modelName, qMakePair(LensOfficial, lensName));
    buildSceneTree();
    expandToDepthOf(mCurSceneObj);
    // The selection goes back to the current object, which need not be the replaced projector when
    // the slot is called from elsewhere.
    selectTreeItem(mCurSceneObj);
    emit sigSceneObjectSelected(mCurSceneObj);
    emit sigRequestUpdateScene();
}

void SceneWidget::on_actionReplaceProjector_triggered()
{
    SceneObject *cur = mCurSceneObj;
    if (!cur || cur->type != ObjProjector)
        return;
    QString modelName;
    QString lensName;
    // A cancelled dialog and an empty model name both leave here, before the node's name or model
    // has been touched.
    if (!chooseProjector(screenModelOf(screenOfProjector(cur)), dialogArea(this), &modelName, &lensName)
        || modelName.isEmpty())
        return;
    slotReplaceProjector(cur, modelName, lensName);
    emit sigIncModifyCount();
}

void SceneWidget::slotReplaceSceneObj(SceneObject *sceneObj, QString modelName, QString lensName)
{
    if (mCurSceneObj && mCurSceneObj->type == ObjProjector)
        slotReplaceProjector(sceneObj, modelName, lensName);
}

void SceneWidget::slotReplaceCurSceneObj()
{
    if (mCurSceneObj && mCurSceneObj->type == ObjProjector)
        on_actionReplaceProjector_triggered();
}

// --- replacing a screen

void SceneWidget::replaceScreen(int shapeCode)
{
    SceneObject *old = mCurSceneObj;
    if (!old || !old->isScreen() || !old->parent || !rootObject)
        return;
    // Shape codes count from 1 in the order of the type values that start at ObjFlat, so a flat
    // screen is code 1 and a curved one code 2. Replacing a screen by its own shape is turned away
    // below.
    const int oldShape = old->type - ObjFlat + 1;
    // Code 9 is the exception to the same-shape rule: it is accepted for a custom 3D screen alone
    // and gives it another model file.
    if (shapeCode == 9) {
        if (old->type != ObjCustom3D)
            return;
    } else if (shapeCode < 1 || shapeCode > 8 || shapeCode == oldShape) {
        return;
    }
    // The new screen needs its model while the old one still counts.
    if (modelRegistry.screens.size() >= kMaxScreens) {
        showProductMessage(tr("Exceed maximum screen shapes"));
        return;
    }
    SceneObject *parent = old->parent;
    // The reverse of the calculation above: code 4 gives ObjFlat + 3. The type values and the
    // codes passed by the Replace actions must therefore stay in the same order.
    const int kind = ObjFlat + shapeCode - 1;
    QString file;
    if (shapeCode == 9) {
        file = askModelFile();
        if (file.isEmpty())
            return;
    }
    auto *node = new SceneObject(makeUniqueObjectName(rootObject, kind, QString()), kind);
    // The new node is announced before it is linked into the tree. A refusal can then simply
    // delete it, with the old screen still in place and nothing to roll back.
    announceAdd(node, file, Custom3DImported);
    if (!node->model) {
        delete node;
        return;
    }
    // The wall is carried over between flat and curved screens, the two shapes that have wall
    // commands in this widget. Other combinations keep what the receiver set up.
    const bool flatCurved = (old->type == ObjFlat && kind == ObjCurved) || (old->type == ObjCurved && kind == ObjFlat);
    if (flatCurved) {
        ScreenShapeModel *oldModel = screenModelOf(old);
        ScreenShapeModel *newModel = screenModelOf(node);
        if (oldModel && newModel)
            newModel->setStickToWall(StickToWall(oldModel->mStickToWall));
    }
    parent->addChild(node);
    mCurSceneObj = node;
    // Both nodes are linked and alive when the receivers run. The replacement is announced before
    // the deletion, so what belongs to the old screen can be moved while its node still has its
    // children.
    emit sigReplaceScreen(old, node);
    emit sigDelScreen(old);
    // Whatever the receiver left under the old screen goes to the new one.
    const QList<SceneObject *> left = old->children;
    // The children are held in a copy first, because this empties the old node's list. The old
    // node must no longer list them when it is freed further down.
    old->clearChildren();
    for (SceneObject *child : left)
        node->addChild(child);
    parent->removeChild(old);
    // The children have moved by now, so a copied projector that lay under the old screen is no
    // longer in its subtree and stays available for pasting. The copy is forgotten when it was the
    // old screen itself.
    forgetCopied(old);
    freeOwnNode(old);
    buildSceneTree();
    expandToDepthOf(parent);
    selectTreeItem(node);
    emit sigSceneObjectSelected(node);
    emit sigIncModifyCount();
}

void SceneWidget::on_actionReplaceToFlatScreen_triggered() { replaceScreen(1); }
void SceneWidget::on_actionReplaceToCurvedScreen_triggered() { replaceScreen(2); }
void SceneWidget::on_actionReplaceToFullDome_triggered() { replaceScreen(3); }
void SceneWidget::on_actionReplaceToHalfDome_triggered() { replaceScreen(4); }
void SceneWidget::on_actionReplaceToPartialDome_triggered() { replaceScreen(5); }
void SceneWidget::on_actionReplaceToHorseshoe_triggered() { replaceScreen(6); }
void SceneWidget::on_actionReplaceToCylinder_triggered() { replaceScreen(7); }
void SceneWidget::on_actionReplaceToRoundCave_triggered() { replaceScreen(8); }
void SceneWidget::on_actionReplaceTo3DModel_triggered() { replaceScreen(9); }

// --- duplicating, copying, pasting

bool SceneWidget::duplicateSceneObj(SceneObject *src)
{
    // A node without a parent, such as the root, has no place to put a sibling and cannot be
    // duplicated.
    if (!src || !src->parent || !rootObject)
        return false;
    if (src->isScreen() && modelRegistry.screens.size() >= kMaxScreens) {
        showProductMessage(tr("Exceed maximum screen shapes"));
        return false;
    }
    switch (src->type) {
    case ObjProjector:
        if (!projectorsFit(1)) {
            showProductMessage(tr("Exceed maximum projectors"));
            return false;
        }
        break;
    case ObjLighting:
        if (modelRegistry.lightings.size() >= kMaxLightings) {
            showProductMessage(tr("Exceed maximum lightings"));
            return false;
        }
        break;
    case ObjCamera:
        if (modelRegistry.cameras.size() >= kMaxCameras) {
            showProductMessage(tr("Exceed maximum cameras"));
            return false;
        }
        break;
    case ObjBlock:
    case ObjLabel:
        break;
    default:
        // Whatever is neither listed above nor a screen, a projector group for example, is refused
        // here without a message. This is also why the default case of the second switch can treat
        // its node as a screen.
        if (!src->isScreen())
            return false;
        break;
    }
    SceneObject *parent = src->parent;
    auto *node = new SceneObject(makeDuplicateObjectName(rootObject, src->type, src->name), src->type);
    parent->addChild(node);
    mCurSceneObj = node;
    switch (src->type) {
    case ObjBlock:
        emit sigDuplicateBlock(node, src);
        break;
    case ObjProjector:
        // The receiver expects the screen as parent, so for a projector in a group the group is
        // stepped over.
        emit sigDuplicateProjector(parent->type == ObjProjectorGroup ? parent->parent : parent, node, src);
        break;
    case ObjLighting:
        emit sigDuplicateLighting(node, src);
        break;
    case ObjCamera:
        emit sigDuplicateCamera(node, src);
        break;
    case ObjLabel:
        emit sigDuplicateLabel(node, src);
        break;
    default:
        emit sigDuplicateScreen(node, src);
        break;
    }
    if (dropIfRefused(node)) {
        mCurSceneObj = src;
        buildSceneTree();
        selectTreeItem(src);
        return false;
    }
    // The copied screen gets a projector group of its own. addProjectorGroup makes that group
    // current, so for a screen the lines below select the group rather than the screen.
    if (node->isScreen())
        addProjectorGroup();
    buildSceneTree();
    expandToDepthOf(mCurSceneObj->parent);
    selectTreeItem(mCurSceneObj);
    emit sigSceneObjectSelected(mCurSceneObj);
    return true;
}

void SceneWidget::slotDuplicateSceneObj(SceneObject *sceneObj)
{
    duplicateSceneObj(sceneObj);
}

void SceneWidget::slotDuplicateCurSceneObj()
{
}

// Each call copies the previous copy; the first refusal ends the series
// with its one message.
void SceneWidget::duplicateRepeated(int times)
{
    for (int i = 0; i < times; ++i) {
        if (!duplicateSceneObj(mCurSceneObj))
            break;
    }
    // Sent once after the series, not once for each copy.
    emit sigIncModifyCount();
}

void SceneWidget::on_actionDuplicate_triggered() { duplicateRepeated(1); }
void SceneWidget::on_actionDuplicateX1_triggered() { duplicateRepeated(1); }
void SceneWidget::on_actionDuplicateX2_triggered() { duplicateRepeated(2); }
void SceneWidget::on_actionDuplicateX5_triggered() { duplicateRepeated(5); }

void SceneWidget::on_actionDuplicateCustom_triggered()
{
    // The range offered ends at the number of projectors still free: with a limit of 20 and 17 in
    // the scene the dialog shows 1 ~ 3.
    const int remaining = globalSettings.projectorLimit - modelRegistry.projectors.size();
    if (remaining < 1) {
        showProductMessage(tr("Exceed maximum projectors"));
        emit sigIncModifyCount();
        return;
    }
    IntRequest request;
    request.title = tr("Input number of duplications");
    request.label = tr("Input number: ") + QStringLiteral("%1 ~ %2").arg(1).arg(remaining);
    request.value = 1;
    request.minimum = 1;
    request.maximum = remaining;
    request.step = 1;
    int count = 0;
    // The answer is clamped to the offered range once more, so the length of the series does not
    // depend on the dialog keeping to its limits.
    if (askInt(this, request, &count))
        duplicateRepeated(qBound(1, count, remaining));
    else
        emit sigIncModifyCount();
}

void SceneWidget::on_actionCut_triggered()
{
}

void SceneWidget::on_actionCopy_triggered()
{
    // Just the pointer is stored. Pasting duplicates the node as it is at that moment, and
    // forgetCopied has to clear the pointer when the node leaves the scene. An object of another
    // kind may be stored too, but pasting accepts projectors alone.
    mCopiedObj = mCurSceneObj;
}

// Shared by pasting and "Copy to". The node is linked under the group while the signal names the
// screen. The caller must have checked the projector limit and the root, and must rebuild the tree
// afterwards. On refusal the group becomes current and the result is null.
SceneObject *SceneWidget::copyProjectorTo(SceneObject *group, SceneObject *screenObj, SceneObject *src)
{
    auto *node = new SceneObject(makeCopyObjectName(rootObject, ObjProjector, src->name), ObjProjector);
    group->addChild(node);
    mCurSceneObj = node;
    emit sigDuplicateProjector(screenObj, node, src);
    if (dropIfRefused(node)) {
        mCurSceneObj = group;
        return nullptr;
    }
    return node;
}

void SceneWidget::on_actionPaste_triggered()
{
    SceneObject *group = mCurSceneObj;
    if (!mCopiedObj || mCopiedObj->type != ObjProjector || !group || group->type != ObjProjectorGroup
        || !rootObject)
        return;
    if (!projectorsFit(1)) {
        showProductMessage(tr("Exceed maximum projectors"));
        return;
    }
    SceneObject *node = copyProjectorTo(group, group->parent, mCopiedObj);
    // The tree is rebuilt after a refusal too. The current object is then the group, otherwise the
    // new projector; both have a parent to expand to.
    buildSceneTree();
    expandToDepthOf(mCurSceneObj->parent);
    selectTreeItem(mCurSceneObj);
    if (node)
        emit sigSceneObjectSelected(node);
}

void SceneWidget::slotCopyToScreenAction(SceneObject *screenObj, QList<SceneObject *> copiedObjs)
{
    SceneObject *target = screenObj ? screenObj->findProjectorGroup() : nullptr;
    if (copiedObjs.isEmpty() || !target || !rootObject)
        return;
    // Every entry of the list is counted, including those the loop skips, so the loop cannot
    // create more projectors than were checked.
    if (!projectorsFit(copiedObjs.size())) {
        showProductMessage(tr("Exceed maximum projectors"));
        return;
    }
    for (SceneObject *copied : copiedObjs) {
        if (!copied || copied->type != ObjProjector)
            continue;
        // A refused copy does not end the loop, unlike in slotAddProjectors. Afterwards the
        // current object is the last copy made, or the group when the last one was refused.
        copyProjectorTo(target, screenObj, copied);
    }
    buildSceneTree();
    expandToDepthOf(mCurSceneObj);
    selectTreeItem(mCurSceneObj);
    emit sigSceneObjectSelected(mCurSceneObj);
    emit sigRequestUpdateScene();
}

// --- deleting and detaching

void SceneWidget::on_actionDelete_triggered()
{
    if (!mCurSceneObj || mCurSceneObj == rootObject)
        return;
    // Nothing is detached here: the deletion is requested by signal, and slotDeleteSceneObj is the
    // slot that takes a node out of the tree.
    emit sigDeleteSceneObjByWidget(mCurSceneObj);
    emit sigIncModifyCount();
}

void SceneWidget::on_actionRemoveChildren_triggered()
{
    if (!mCurSceneObj || mCurSceneObj == rootObject)
        return;
    removeDescendants(mCurSceneObj);
    emit sigIncModifyCount();
}

// Deepest first: every child's descendants are requested before the child.
void SceneWidget::removeDescendants(SceneObject *obj)
{
    // Works on a copy of the list, because a receiver may take the child out of obj->children
    // while the loop runs. For a screen whose group holds two projectors the requests name both
    // projectors and then the group; slotDeleteSceneObj ignores the group, so it stays.
    const QList<SceneObject *> children = obj->children;
    for (SceneObject *child : children) {
        removeDescendants(child);
        emit sigDeleteSceneObjByWidget(child);
    }
}

void SceneWidget::slotDeleteSceneObj(SceneObject *curObj)
{
    if (!curObj || curObj == rootObject || curObj->type == ObjRoot || curObj->type == ObjProjectorGroup)
        return;
    // A node that its parent no longer lists has already been detached, so a second request for it
    // does nothing.
    if (!curObj->parent || !curObj->parent->children.contains(curObj))
        return;
    detachSceneObject(curObj);
}

// Takes a node with its whole subtree out of the scene without freeing nodes or models, so an undo
// entry can still hold them. The parent is read first because all later steps need it.
void SceneWidget::detachSceneObject(SceneObject *obj)
{
    SceneObject *parent = obj->parent;
    if (!parent)
        return;
    parent->removeChild(obj);
    // The screen keeps its own list of projectors besides the tree. Without this step the detached
    // one would still count in mLayoutPrjs, from which slotAutoProjectors works out how many to
    // add or remove.
    if (parent->type == ObjProjectorGroup && obj->type == ObjProjector) {
        ScreenShapeModel *screen = screenModelOf(parent->parent);
        auto *prj = dynamic_cast<ProjectorModel *>(obj->model);
        if (screen && prj)
            screen->removeLayoutPrj(prj);
    }
    removeFromModelLists(obj);
    forgetCopied(obj);
    // The parent becomes current whatever was current before, since that object may lie in the
    // detached subtree.
    mCurSceneObj = parent;
    buildSceneTree();
    expandToDepthOf(parent);
    emit sigSceneObjectSelected(parent);
}

// Covers the node and everything below it. The models stay attached to their nodes and leave just
// the registry lists, whose sizes the limit checks use, so a detached object makes room for a new
// one.
void SceneWidget::removeFromModelLists(SceneObject *obj)
{
    if (!obj)
        return;
    SceneObjectModel *model = obj->model;
    if (model) {
        switch (obj->type) {
        case ObjBlock:
            takeModel(modelRegistry.blocks, model);
            break;
        case ObjProjector:
            takeModel(modelRegistry.projectors, model);
            break;
        case ObjLighting:
            takeModel(modelRegistry.lightings, model);
            break;
        case ObjCamera:
            if (auto *camera = dynamic_cast<CameraModel *>(model)) {
                // The camera's action is removed while the camera is still registered, and the
                // change in number is announced after it has been taken out, so a receiver that
                // reads the list sees the new count.
                emit sigRemoveCameraAction(camera);
                modelRegistry.cameras.take(camera);
                emit sigAmountOfCamerasChanged();
            }
            break;
        case ObjLabel:
            takeModel(modelRegistry.labels, model);
            break;
        default:
            if (obj->isScreen())
                takeModel(modelRegistry.screens, model);
            break;
        }
    }
    for (SceneObject *child : obj->children)
        removeFromModelLists(child);
}

// Must run while the detached node still has its children and has not been freed, because the
// search walks through them. Otherwise a later paste could use a node that has left the scene.
void SceneWidget::forgetCopied(SceneObject *detached)
{
    if (mCopiedObj && inSubtree(detached, mCopiedObj))
        mCopiedObj = nullptr;
}

void SceneWidget::freeOwnNode(SceneObject *obj)
{
    if (!obj)
        return;
    // Empties both stacks and refills them without the entries that name the node. Popping yields
    // the newest entry first and prepend reverses that, so pushing front to back restores the
    // order: with A, B, C and C on top, dropping B leaves A below C.
    if (mCareTaker) {
        QList<UndoMememto *> undo;
        QList<UndoMememto *> redo;
        while (UndoMememto *m = mCareTaker->popUndo())
            undo.prepend(m);
        while (UndoMememto *m = mCareTaker->popRedo())
            redo.prepend(m);
        // The node itself is freed below, whoever held it.
        const QList<const SceneObject *> keep{obj};
        for (UndoMememto *m : undo) {
            if (m->names(obj))
                mCareTaker->discard(m, keep);
            else
                mCareTaker->pushUndo(m);
        }
        for (UndoMememto *m : redo) {
            if (m->names(obj))
                mCareTaker->discard(m, keep);
            else
                mCareTaker->pushRedo(m);
        }
    }
    // Keeps the current object from pointing at freed memory when the caller has not already moved
    // it.
    if (mCurSceneObj == obj)
        mCurSceneObj = rootObject;
    delete obj;
}

// The main window frees the whole scene right after this: the tree only lets
// go of it. Detaching the nodes here would take their models out of the lists
// through which the main window frees them.
void SceneWidget::slotResetScene()
{
    clearSceneObjectIds();
    mCopiedObj = nullptr;
    mCurSceneObj = rootObject;
    // Blocks the tree's signals while it is cleared, so the vanishing rows do not run the
    // selection handlers for a scene that is being let go.
    const QSignalBlocker blocker(ui->treeWidget);
    ui->treeWidget->clear();
    fitColumns();
}

// --- automatic projector count

void SceneWidget::slotAutoProjectors(ScreenShapeModel *screenShape)
{
    if (!screenShape || !screenShape->owner || !rootObject)
        return;
    const int current = screenShape->mLayoutPrjs.size();
    const int needed = screenShape->mNeededPrjCount;
    // Runs once for each screen until mAutoArranged is reset. A screen without projectors is left
    // alone, as there is no projector to serve as the pattern for new ones.
    if (screenShape->mAutoArranged || needed == current || current == 0)
        return;
    // Set before any signal goes out, so a nested call for the same screen returns at the check
    // above.
    screenShape->mAutoArranged = true;
    SceneObject *screenObj = screenShape->owner;
    SceneObject *target = screenObj->findProjectorGroup();
    if (!target)
        target = screenObj;
    const int difference = needed - current;
    if (difference <= 0) {
        qCDebug(lcTree) << "Delete: curPrjs = " << current << needed << difference;
        // With 2 needed and 5 present the difference is -3 and three projectors go.
        int toRemove = -difference;
        // Only projectors go, from the group's end; a label may hang there.
        for (int i = target->children.size() - 1; i >= 0 && toRemove > 0; --i) {
            // Counting down from the end means that a removal does not shift the children still to
            // be visited.
            SceneObject *child = target->children.at(i);
            if (child->type != ObjProjector)
                continue;
            // What hangs under the projector leaves by the Delete road.
            removeDescendants(child);
            target->removeChild(child);
            if (auto *prj = dynamic_cast<ProjectorModel *>(child->model))
                screenShape->removeLayoutPrj(prj);
            // The projector has left the tree and the screen's layout list before the receiver
            // hears of it. What the receiver does with the model decides below whether the node is
            // freed here.
            emit sigDelProjector(screenObj, child);
            forgetCopied(child);
            // A node that kept its model is held by the layout's undo entry.
            if (!child->model)
                freeOwnNode(child);
            --toRemove;
        }
        mCurSceneObj = screenObj;
        buildSceneTree();
        expandToDepthOf(screenObj);
        emit sigSceneObjectSelected(screenObj);
    } else {
        qCDebug(lcTree) << "Add: curPrjs = " << current << needed << difference;
        // Checked for the whole batch before a node is made. This return and the next one close
        // the progress display, because the arrangement that would follow is not started.
        if (!projectorsFit(difference)) {
            showProductMessage(QStringLiteral("%1 (%2)").arg(tr("Exceed maximum projectors"),
                                                            QString::number(globalSettings.projectorLimit)));
            emit sigEndLoadProgressBar();
            return;
        }
        // The first projector of the layout is the pattern: its model name is used for the new
        // names and its node as the source of each duplicate. It therefore needs both a model name
        // and an owner.
        ProjectorModel *ref = screenShape->mLayoutPrjs.first();
        qCDebug(lcTree) << "refPrj pos = " << (ref ? ref->position : QVector3D());
        if (!ref || ref->mModelName.isEmpty() || !ref->owner) {
            emit sigEndLoadProgressBar();
            return;
        }
        SceneObject *refObj = ref->owner;
        const QString modelName = ref->mModelName;
        // The same 30 units as in slotAddProjectors; the difference is at least 1 on this path, so
        // the division is defined. Six new projectors advance 5 each.
        const int step = 30 / difference;
        emit sigReserveProjectors(modelRegistry.projectors.size() + difference);
        for (int i = 0; i < difference; ++i) {
            auto *node = new SceneObject(makeUniqueObjectName(rootObject, ObjProjector, modelName), ObjProjector);
            target->addChild(node);
            // Rebuilt in every pass so that the new node has its row before the receiver is told
            // of it.
            buildSceneTree();
            emit sigDuplicateProjector(screenObj, node, refObj);
            // A refusal ends the batch but keeps the projectors already added, and the arrangement
            // below still starts with those.
            if (dropIfRefused(node))
                break;
            emit sigIncProgressBar(step);
        }
        mCurSceneObj = screenObj;
        buildSceneTree();
        expandToDepthOf(screenObj->parent);
        selectTreeItem(screenObj);
        emit sigSceneObjectSelected(screenObj);
    }
    // Sent after adding and after removing alike, once the tree shows the final set of projectors.
    emit sigStartAutoArrange(screenObj);
}
