/*
 * Turns the scene tree, the view and the custom lenses in use into a project document, and
 * rebuilds them from one. Writing walks the tree recursively and then adds the lenses the
 * projectors were found to use. Reading checks the document, takes in the lenses, sets the view,
 * removes the present rooms and then adds the entries one by one. For each object a node is put in
 * the tree and a signal asks for its model; the slot must attach it before the emit returns,
 * because the record is read into it straight away. Entries that cannot be added are counted and
 * reported at the end.
 */
#include "TLXProject.h"

#include "ObjectRecords.h"
#include "ProjectValues.h"
#include "ProjectorRecord.h"
#include "ScreenRecord.h"
#include "SpaceRecord.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "projectors/CustomLens.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"
#include "view3d/ViewCamera.h"
#include "core/Logging.h"

#include <QDebug>
#include <QCoreApplication>
#include <QQuaternion>
#include <QVariantMap>

// Shared state of one pass. The two lens variables describe the tree being written and are emptied
// before it is walked; the two lists remember which projector models were already reported in the
// current read, so a model used many times gives one message.
bool customLensInUse = false;
QStringList usedCustomLensNames;
QStringList reportedRenamedModels;
QStringList reportedMissingModels;

namespace {
using pv::kChildren;
const QString kScreenGroupName = QStringLiteral("MyScreen");
const QString kProjectorGroupName = QStringLiteral("MyProjector");

// Compares two lenses by the form in which they are saved. A difference that would not reach the
// file does not count, so the user is not asked about it.
bool sameLens(const CustomLens &a, const CustomLens &b)
{
    QVariantMap ma;
    QVariantMap mb;
    writeCustomLensJson(a, ma);
    writeCustomLensJson(b, mb);
    return ma == mb;
}

// "Name (2)", "Name (3)", ...: the first name no lens of the store has.
QString freeLensName(const QString &name)
{
    // Counting starts at 2 because the plain name is taken. With "Zoom" and "Zoom (2)" in the
    // store the result is "Zoom (3)". Without a store the first candidate is returned.
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!customLensModel || !customLensModel->containsLens(candidate))
            return candidate;
    }
}

// Whether an entry's "Children" bring a projectors group of their own.
bool bringsProjectorGroup(const QJsonObject &entry)
{
    // Looks at the direct children only. A value that is not an object or has an unknown type maps
    // to -1 and is passed over.
    const QJsonArray children = pv::array(entry, kChildren);
    for (const QJsonValue &value : children) {
        const QString type = value.toObject().value(QStringLiteral("ObjType")).toString();
        if (objectTypeIds.value(type, -1) == ObjProjectorGroup)
            return true;
    }
    return false;
}

// Detaches the model from the node and deletes it if the list held it. A model of another class or
// one not in the list is left undeleted, and the node still loses its pointer.
template <class T>
void dropModel(SceneObject *node, ModelList<T> &list)
{
    auto *model = dynamic_cast<T *>(node->model);
    if (model && list.take(model))
        delete model;
    node->model = nullptr;
}
} // namespace

TLXProject::TLXProject(MainWindow *window, MainPage *page) : mMainWindow(window), mMainPage(page) {}

// --- writing

void TLXProject::writeProject(QJsonObject &project, bool exportModels)
{
    // These must be emptied before the tree is walked, because the lens list written further down
    // reflects what that walk found. Names left from an earlier save would otherwise be stored
    // again.
    customLensInUse = false;
    usedCustomLensNames.clear();
    mExportMissingModels.clear();

    QJsonObject scene;
    scene.insert(QStringLiteral("Name"), rootObject ? rootObject->name : QString());
    scene.insert(kChildren, rootObject ? writeSceneObject(rootObject, exportModels) : QJsonArray());

    // View values used when there is no page or scene. readView falls back to the same pitch, eye
    // point and viewport size.
    float pitch = -16.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    int type = ViewScene;
    QRectF viewport(0.0, 0.0, 1024.0, 768.0);
    QVector3D eye(0.0f, 8.0f, 10.5f);
    if (mMainPage && mMainPage->scene()) {
        mMainPage->getViewEulerAngles(&pitch, &yaw, &roll);
        type = mMainPage->getViewType();
        const QList<ViewCamera *> views = mMainPage->getViewList();
        // The view type serves as an index into the view list, so it is checked against the list
        // and for a null entry; otherwise the default viewport is written.
        if (type >= 0 && type < views.size() && views.at(type))
            viewport = views.at(type)->mViewport;
        eye = mMainPage->getViewEye();
    }
    QJsonObject view;
    view.insert(QStringLiteral("Pitch"), pv::numberValue(pitch));
    view.insert(QStringLiteral("Yaw"), pv::numberValue(yaw));
    view.insert(QStringLiteral("Roll"), pv::numberValue(roll));
    view.insert(QStringLiteral("Type"), type);
    QJsonObject port;
    port.insert(QStringLiteral("X"), pv::numberValue(viewport.x()));
    port.insert(QStringLiteral("Y"), pv::numberValue(viewport.y()));
    port.insert(QStringLiteral("W"), pv::numberValue(viewport.width()));
    port.insert(QStringLiteral("H"), pv::numberValue(viewport.height()));
    view.insert(QStringLiteral("View port"), port);
    QJsonObject eyeObject;
    eyeObject.insert(QStringLiteral("X"), pv::numberValue(eye.x()));
    eyeObject.insert(QStringLiteral("Y"), pv::numberValue(eye.y()));
    eyeObject.insert(QStringLiteral("Z"), pv::numberValue(eye.z()));
    view.insert(QStringLiteral("View eye"), eyeObject);
    scene.insert(QStringLiteral("View"), view);

    QJsonObject supplement;
    // The tree has to be written by now. A used name that the store no longer knows is left out,
    // and without custom lenses the supplement is stored as an empty object.
    if (customLensInUse) {
        QJsonArray lenses;
        for (const QString &name : qAsConst(usedCustomLensNames)) {
            const CustomLens *lens = customLensModel ? customLensModel->getLens(name) : nullptr;
            if (!lens)
                continue;
            QVariantMap record;
            writeCustomLensJson(*lens, record);
            lenses.append(QJsonObject::fromVariantMap(record));
        }
        supplement.insert(QStringLiteral("myOptionalLens"), lenses);
    }
    project.insert(QStringLiteral("Scene"), scene);
    project.insert(QStringLiteral("Supplement"), supplement);

    // Shown after the document is complete: a screen whose model file could not be embedded does
    // not stop the export.
    if (exportModels && !mExportMissingModels.isEmpty())
        showProductMessage(tr("These screens were exported without their 3D model, whose file could not be read:\n%1")
                               .arg(mExportMissingModels.join(QLatin1Char('\n'))));
}

// Writes the children of a node, not the node itself. Together with writeEntry it descends through
// the tree; a null node gives an empty array.
QJsonArray TLXProject::writeSceneObject(SceneObject *node, bool exportModels)
{
    QJsonArray entries;
    if (!node)
        return entries;
    for (SceneObject *child : qAsConst(node->children)) {
        // Relies on the order of the object types: those above the root and up to the projectors
        // group are stored. Any other child is left out together with all that stands under it.
        if (!child || child->type <= ObjRoot || child->type > ObjProjectorGroup)
            continue;
        entries.append(writeEntry(child, exportModels));
    }
    return entries;
}

QJsonObject TLXProject::writeEntry(SceneObject *child, bool exportModels)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("ObjName"), child->name);
    const int kind = child->type;
    // Groups have no model, so their active state comes from the node, and their type is written
    // with the fixed group names.
    if (kind == ObjScreenGroup || kind == ObjProjectorGroup) {
        entry.insert(QStringLiteral("ObjType"), kind == ObjScreenGroup ? kScreenGroupName : kProjectorGroupName);
        entry.insert(QStringLiteral("Active"), child->active);
    } else {
        entry.insert(QStringLiteral("ObjType"), objectTypeNames.value(kind));
        // For other objects the model's state counts, with the node's as a fallback when no model
        // is attached. The room gets no "Active" key.
        if (kind != ObjSpace)
            entry.insert(QStringLiteral("Active"), child->model ? child->model->isActive() : child->active);
    }
    SceneObjectModel *model = child->model;
    // If the model's class does not fit the kind, the entry keeps just its name, type, active
    // state and children.
    switch (kind) {
    case ObjSpace:
        if (auto *room = dynamic_cast<SpaceModel *>(model))
            writeSpaceRecord(room, entry);
        break;
    case ObjBlock:
        if (auto *block = dynamic_cast<BlockModel *>(model))
            writeBlockRecord(block, entry);
        break;
    case ObjProjector:
        if (auto *prj = dynamic_cast<ProjectorModel *>(model))
            writeProjectorRecord(prj, entry);
        break;
    case ObjLighting:
        if (auto *light = dynamic_cast<LightingSourceModel *>(model))
            writeLightingRecord(light, entry);
        break;
    case ObjCamera:
        if (auto *camera = dynamic_cast<CameraModel *>(model))
            writeCameraRecord(camera, entry);
        break;
    case ObjLabel:
        if (auto *label = dynamic_cast<LabelModel *>(model))
            writeLabelRecord(label, entry);
        break;
    case ObjScreenGroup:
    case ObjProjectorGroup:
        break;
    // The remaining kinds are the screens. The list passed along gathers the names of screens
    // whose model file could not be embedded, for the message at the end of writeProject.
    default:
        if (auto *screen = dynamic_cast<ScreenShapeModel *>(model))
            writeScreenRecord(kind, screen, entry, exportModels, &mExportMissingModels);
        break;
    }
    // The export form reaches the children of the root and of screens groups.
    const bool passOn = kind == ObjScreenGroup && exportModels;
    entry.insert(kChildren, writeSceneObject(child, passOn));
    return entry;
}

// --- reading

bool TLXProject::checkProjectDocument(const QJsonObject &project, QString *message)
{
    // A "Scene" that is present but not an object passes this first test and fails the second,
    // since toObject then gives an empty object without "Children". An empty "Children" array is
    // accepted: it is a project without objects.
    const QJsonValue scene = project.value(QStringLiteral("Scene"));
    if (scene.isNull() || scene.isUndefined()) {
        if (message)
            *message = tr("Json parse error: \"Scene\" token not found");
        return false;
    }
    if (!scene.toObject().value(kChildren).isArray()) {
        if (message)
            *message = tr("Json parse error: \"Children\" token not found at \"Scene\"");
        return false;
    }
    return true;
}

// Applies the test readProject starts with and changes nothing, so a caller can ask before it
// gives up the present scene.
bool TLXProject::acceptsProject(const QJsonObject &project, QString *refusal) const
{
    return checkProjectDocument(project, refusal);
}

void TLXProject::readProject(const QJsonObject &project)
{
    QString refusal;
    if (!checkProjectDocument(project, &refusal)) {
        // Nothing of the scene is touched by a document that cannot be read.
        showProductMessage(refusal);
        return;
    }
    // Counters and name maps belong to one read. Left over from an earlier project, they would
    // report old entries or swap lens names that were not renamed this time.
    mAddedScreenGroup = false;
    mSkipped.clear();
    mSkippedOutsideScreen = 0;
    mRenamedLenses.clear();
    mLensesOfThisRead.clear();

    // Lenses come before the scene because projectors refer to them by name, and readProjector
    // needs to know which of them were stored under a new name.
    readCustomLenses(pv::group(project, QStringLiteral("Supplement")));

    const QJsonObject scene = pv::group(project, QStringLiteral("Scene"));
    const QJsonValue name = scene.value(QStringLiteral("Name"));
    if (rootObject && name.isString()) {
        rootObject->name = name.toString();
        qCDebug(lcView3d) << "scene name = " << rootObject->name;
    }
    if (pv::isPresent(scene, QStringLiteral("View")))
        readView(scene);
    // Only the rooms are removed here, before the file's own room is added. They go after the
    // document check, so a refused project leaves the present room standing.
    removeRooms();

    const QJsonArray children = pv::array(scene, kChildren);
    qCDebug(lcView3d) << "children size = " << children.size();
    reportedRenamedModels.clear();
    reportedMissingModels.clear();
    // Without a root there is nothing to attach nodes to, so the entries are not read, though the
    // lenses and the view have been.
    if (rootObject)
        readSceneObject(rootObject, children);
    reportSkipped();
}

// Merges the project's lenses into the user's store. An unknown lens is added and an equal one is
// ignored. A differing one replaces the user's lens only with consent; otherwise it is added under
// a free name and the change is noted for the projectors. The store is saved once at the end, and
// only if something changed.
void TLXProject::readCustomLenses(const QJsonObject &supplement)
{
    if (!pv::isPresent(supplement, QStringLiteral("myOptionalLens")))
        return;
    if (!customLensModel) {
        qCWarning(lcView3d) << "readProject: no custom lens store; the project's custom lenses are not read";
        return;
    }
    bool changed = false;
    const QJsonArray lenses = pv::array(supplement, QStringLiteral("myOptionalLens"));
    for (const QJsonValue &value : lenses) {
        if (!value.isObject())
            continue;
        const QJsonObject record = value.toObject();
        // A lens is found by its part name, so a record without one could never be referred to and
        // is passed over.
        if (pv::readString(record, QStringLiteral("Part Name")).isEmpty())
            continue;
        CustomLens lens;
        readCustomLens(lens, record);
        const QString name = lens.partName;
        if (name.isEmpty())
            continue;
        const CustomLens *own = customLensModel->getLens(name);
        if (!own) {
            if (customLensModel->addCustomLens(lens)) {
                // Remembering the name marks the lens as brought by this project, so a later
                // record of the same name can update it without a question.
                changed = true;
                mLensesOfThisRead.append(name);
            }
            continue;
        }
        if (sameLens(*own, lens))
            continue;
        // A lens this project brought a moment ago is its own to replace.
        if (mLensesOfThisRead.contains(name)) {
            // The update stands first in the expression on purpose: with changed in front, the
            // short circuit would skip the update once an earlier lens had been stored.
            changed = customLensModel->updateCustomLens(name, lens) || changed;
            continue;
        }
        // The default answer is No, so dismissing the question keeps the user's own lens.
        const int answer = showQuestionBox(
            tr("Confirm"),
            tr("The project's custom lens \"%1\" differs from your own lens of that name.\n"
               "Do you want to replace your lens with the project's?")
                .arg(name),
            MsgYes | MsgNo, MsgNo);
        if (answer == MsgYes) {
            changed = customLensModel->updateCustomLens(name, lens) || changed;
            mLensesOfThisRead.append(name);
            continue;
        }
        // The project's lens is kept beside the user's. If "Wide" becomes "Wide (2)", the map
        // holds Wide -> Wide (2), and readProjector gives that name to projectors with a custom
        // lens called "Wide".
        lens.partName = freeLensName(name);
        if (customLensModel->addCustomLens(lens)) {
            changed = true;
            mRenamedLenses.insert(name, lens.partName);
            mLensesOfThisRead.append(lens.partName);
        }
    }
    if (changed && !customLensModel->saveToAppData())
        showProductMessage(tr("The custom lenses could not be saved to the file %1.").arg(customLensModel->mFilePath));
}

// Takes the saved camera into the page. Missing values fall back one by one, so a partly filled
// view still gives a usable camera.
void TLXProject::readView(const QJsonObject &scene)
{
    const QJsonObject view = pv::group(scene, QStringLiteral("View"));
    const float pitch = float(pv::readNumber(view, QStringLiteral("Pitch"), -16.0));
    const float yaw = float(pv::readNumber(view, QStringLiteral("Yaw"), 0.0));
    const float roll = float(pv::readNumber(view, QStringLiteral("Roll"), 0.0));
    QVector3D eye(0.0f, 8.0f, 10.5f);
    // Each coordinate has its own default: an eye with only X set to 2 becomes (2, 8, 10.5).
    if (pv::isPresent(view, QStringLiteral("View eye"))) {
        const QJsonObject e = pv::group(view, QStringLiteral("View eye"));
        eye = QVector3D(float(pv::readNumber(e, QStringLiteral("X"), 0.0)),
                        float(pv::readNumber(e, QStringLiteral("Y"), 8.0)),
                        float(pv::readNumber(e, QStringLiteral("Z"), 10.5)));
    }
    int type = ViewScene;
    if (pv::isPresent(view, QStringLiteral("type"))) {
        type = pv::readInt(scene, QStringLiteral("View type"), 0);
        if (type < ViewScene || type > ViewFront)
            type = ViewScene;
    }
    QRectF port(0.0, 0.0, 1024.0, 768.0);
    if (pv::isPresent(view, QStringLiteral("View port"))) {
        const QJsonObject p = pv::group(view, QStringLiteral("View port"));
        const QRectF read(pv::readNumber(p, QStringLiteral("X"), 0.0), pv::readNumber(p, QStringLiteral("Y"), 0.0),
                          pv::readNumber(p, QStringLiteral("W"), 1024.0), pv::readNumber(p, QStringLiteral("H"), 768.0));
        // A viewport without area would divide by zero in the projection.
        if (read.width() > 0.0 && read.height() > 0.0)
            port = read;
    }
    // The values can be applied only to a page with a scene. Without one the saved view is dropped
    // and the rest of the project is still read.
    if (!mMainPage || !mMainPage->scene())
        return;
    const QList<ViewCamera *> views = mMainPage->getViewList();
    if (type < views.size() && views.at(type)) {
        // The view's own record is filled before the page is told to show that view, so the stored
        // viewport, rotation and eye are in place by then.
        ViewCamera *record = views.at(type);
        record->setViewport(float(port.x()), float(port.y()), float(port.width()), float(port.height()));
        record->mSavedRotation = QQuaternion::fromEulerAngles(pitch, yaw, roll);
        record->mSavedEye = eye;
    }
    mMainPage->setViewType(type);
    mMainPage->setViewEye(eye.x(), eye.y(), eye.z());
}

// Removes every registered room with its node and the nodes beneath it. It works with or without a
// scene, and moves the current space and the current object away from whatever is about to be
// deleted.
void TLXProject::removeRooms()
{
    OrvixScene *scene = mMainPage ? mMainPage->scene() : nullptr;
    // Runs from the end because each pass takes a room out of the list; going forwards would skip
    // the one that moves into the freed place.
    for (int i = modelRegistry.spaces.size() - 1; i >= 0; --i) {
        SpaceModel *room = modelRegistry.spaces.models.at(i);
        SceneObject *node = room->owner;
        if (currentSpace == room)
            currentSpace = nullptr;
        // The scene deletes the room only if the node still points to it. Otherwise the room is
        // taken from the registry and deleted here, and the node's pointer is cleared so that it
        // does not dangle.
        if (scene && node && node->model == room) {
            scene->delSpace(node);
        } else {
            modelRegistry.spaces.take(room);
            if (node && node->model == room)
                node->model = nullptr;
            delete room;
        }
        // The room's node leaves the tree with everything under it.
        if (node && node->parent && node->model == nullptr) {
            node->parent->removeChild(node);
            QList<SceneObject *> stack{node};
            QList<SceneObject *> all;
            // Collects the subtree with each node ahead of its descendants. For a room R with
            // children A and B, and C under A, the list is R, B, A, C.
            while (!stack.isEmpty()) {
                SceneObject *n = stack.takeLast();
                all.append(n);
                stack.append(n->children);
            }
            // Deleting from the end frees descendants before their ancestors: C, A, B in that
            // example. Index 0 is the room's node, which is deleted after the loop.
            for (int k = all.size() - 1; k > 0; --k) {
                SceneObject *n = all.at(k);
                // The selection moves to the root before the node is freed, so currentObject never
                // points to a deleted node.
                if (currentObject == n)
                    currentObject = rootObject;
                // Labels have a model of their own, which goes through the scene if there is one
                // and through the label registry otherwise.
                if (scene && n->type == ObjLabel)
                    scene->delLabel(n);
                else if (n->type == ObjLabel)
                    dropModel(n, modelRegistry.labels);
                delete n;
            }
            if (currentObject == node)
                currentObject = rootObject;
            delete node;
        }
    }
    modelRegistry.spaces.current = -1;
}

// Tells whether the kind has no room left and, if so, counts the entry as left out. Because of
// that count it must be called once per entry. Kinds without a test here, such as blocks and
// labels, are never refused.
bool TLXProject::limitReached(int kind)
{
    bool full = false;
    if (kind >= ObjFlat && kind <= ObjCustom3D)
        full = modelRegistry.screens.isFull();
    else if (kind == ObjLighting)
        full = modelRegistry.lightings.isFull();
    else if (kind == ObjCamera)
        full = modelRegistry.cameras.isFull();
    else if (kind == ObjProjector)
        full = !projectorLimitAllows();
    // All screen kinds share one limit and so one counter, kept under ObjFlat: two domes and a
    // curved screen refused give a single message with the number 3.
    if (full)
        ++mSkipped[kind >= ObjFlat && kind <= ObjCustom3D ? int(ObjFlat) : kind];
    return full;
}

// Checks that the slot of the add signal has given the node its model. If not, the entry is
// counted as left out and the node is taken from the tree and deleted, so the caller must not use
// it after a false result.
bool TLXProject::modelAttached(SceneObject *node, int kind)
{
    if (node->model)
        return true;
    ++mSkipped[kind >= ObjFlat && kind <= ObjCustom3D ? int(ObjFlat) : kind];
    if (node->parent)
        node->parent->removeChild(node);
    if (currentObject == node)
        currentObject = rootObject;
    delete node;
    return false;
}

void TLXProject::reportSkipped()
{
    // One message per kind, so a file with many surplus entries does not bring a box for each.
    for (auto it = mSkipped.constBegin(); it != mSkipped.constEnd(); ++it) {
        QString text;
        switch (it.key()) {
        case ObjFlat:
            // The context names belong to the lookup: they make this text share the translation
            // used elsewhere. Context and text must both match exactly or the English text
            // appears.
            text = QCoreApplication::translate("MainPage", "Exceed maximum screen shapes");
            break;
        case ObjLighting:
            text = QCoreApplication::translate("SceneWidget", "Exceed maximum lightings");
            break;
        case ObjCamera:
            text = QCoreApplication::translate("SceneWidget", "Exceed maximum cameras");
            break;
        case ObjProjector:
            text = QCoreApplication::translate("SceneWidget", "Exceed maximum projectors");
            break;
        default:
            text = tr("Objects of the kind \"%1\" could not be added.").arg(objectTypeNames.value(it.key()));
            break;
        }
        showProductMessage(text + QLatin1Char('\n') + tr("Entries of the file left out: %1").arg(it.value()));
    }
    if (mSkippedOutsideScreen > 0)
        showProductMessage(tr("Projectors that are not under a screen were left out: %1").arg(mSkippedOutsideScreen));
}

// The parent is a copy local to this list, and readEntry takes it by reference. When an entry
// creates a group, the parent moves to that group for the rest of the list, while the caller's own
// parent stays unchanged.
void TLXProject::readSceneObject(SceneObject *parent, const QJsonArray &entries)
{
    for (const QJsonValue &value : entries) {
        if (!value.isObject() || !parent)
            continue;
        readEntry(parent, value.toObject());
    }
}

void TLXProject::readEntry(SceneObject *&parent, const QJsonObject &entry)
{
    const QJsonValue typeValue = entry.value(QStringLiteral("ObjType"));
    if (!typeValue.isString())
        return;
    // An unknown type name maps to -1 and is dropped here with its children, as is the root type.
    const int kind = objectTypeIds.value(typeValue.toString(), -1);
    if (kind <= ObjRoot || kind > ObjProjectorGroup)
        return;
    const QString name = pv::readString(entry, QStringLiteral("ObjName"));

    if (kind >= ObjFlat && kind <= ObjCustom3D) {
        readScreen(parent, entry, kind);
        return;
    }
    if (kind == ObjProjector) {
        readProjector(parent, entry);
        return;
    }
    if (kind == ObjScreenGroup || kind == ObjProjectorGroup) {
        // A group gets its fixed name whatever the entry says. It needs no model, so no signal is
        // sent and its children can be read at once.
        auto *group = new SceneObject(kind == ObjScreenGroup ? kScreenGroupName : kProjectorGroupName, kind);
        parent->addChild(group);
        if (pv::isPresent(entry, kChildren))
            readSceneObject(group, pv::array(entry, kChildren));
        return;
    }
    // Tested before the node exists, so a refused entry leaves nothing to undo.
    if (limitReached(kind))
        return;
    auto *node = new SceneObject(name, kind);
    parent->addChild(node);
    // The slots have to run directly. With a queued connection the model would still be missing at
    // the next check, and the node would be deleted.
    switch (kind) {
    case ObjSpace: emit sigAddSpace(node); break;
    case ObjBlock: emit sigAddBlock(node); break;
    case ObjLighting: emit sigAddLighting(node); break;
    case ObjCamera: emit sigAddCamera(node); break;
    case ObjLabel: emit sigAddLabel(node); break;
    default: break;
    }
    if (!modelAttached(node, kind))
        return;
    switch (kind) {
    case ObjSpace:
        // Each parser is a temporary that lives for its chain of steps. It is created after the
        // model check because it picks up the model in its constructor.
        SpaceParser(entry, node).ParseDimensions().ParseAmbient().ParseProperty().ParseMeasures();
        break;
    case ObjBlock:
        BlockParser(entry, node).ParsePosition().ParseShape();
        break;
    case ObjLighting:
        LightingSourceParser(entry, node).ParsePosition().ParseProperty();
        break;
    case ObjCamera:
        CameraParser(entry, node).ParsePosition().ParseProperty();
        break;
    case ObjLabel:
        LabelParser(entry, node).ParsePosition().ParseShape().ParseProperty();
        break;
    default:
        break;
    }
    // Children come last, when their parent is fully set up.
    if (pv::isPresent(entry, kChildren))
        readSceneObject(node, pv::array(entry, kChildren));
}

// Adds one screen and makes sure it stands in a screens group. The parent is a reference so that a
// group created here also serves the following entries.
void TLXProject::readScreen(SceneObject *&parent, const QJsonObject &entry, int kind)
{
    if (limitReached(kind))
        return;
    auto *node = new SceneObject(pv::readString(entry, QStringLiteral("ObjName")), kind);
    // For a file that lists two screens directly under the root, the first creates "MyScreen" and
    // moves the parent to it; the second finds a group as its parent and joins it.
    if (parent->type != ObjScreenGroup) {
        auto *group = new SceneObject(kScreenGroupName, ObjScreenGroup);
        parent->addChild(group);
        mAddedScreenGroup = true;
        parent = group;
    }
    parent->addChild(node);
    switch (kind) {
    case ObjFlat: emit sigAddFlatScreen(node); break;
    case ObjCurved: emit sigAddCurvedScreen(node); break;
    case ObjFulldome: emit sigAddFulldome(node); break;
    case ObjHalfdome: emit sigAddHalfdome(node); break;
    case ObjPartialdome: emit sigAddPartialdome(node); break;
    case ObjHorseshoe: emit sigAddHorseshoe(node); break;
    case ObjCylinder: emit sigAddCylinder(node); break;
    case ObjRoundcave: emit sigAddRoundcave(node); break;
    case ObjCustom3D: emit sigAddCustom3D(node, QString(), Custom3DDefault); break;
    default: break;
    }
    if (!modelAttached(node, kind))
        return;
    // Needs the attached model, so it cannot move above the check.
    readScreenRecord(kind, entry, node);
    // Once a screens group had to be added, the file is taken to lack projectors groups as well,
    // for this and the later screens of the read. The group is created before the children are
    // read so that projectors listed directly under the screen find it; a screen that brings its
    // own does not get a second.
    if (mAddedScreenGroup && !bringsProjectorGroup(entry))
        node->addChild(new SceneObject(kProjectorGroupName, ObjProjectorGroup));
    if (pv::isPresent(entry, kChildren))
        readSceneObject(node, pv::array(entry, kChildren));
}

// Adds one projector under its screen. All refusals come before the node enters the tree, so until
// then it can simply be deleted, and no empty group is left behind. The parent moves to the
// projectors group for the entries that follow.
void TLXProject::readProjector(SceneObject *&parent, const QJsonObject &entry)
{
    auto *node = new SceneObject(pv::readString(entry, QStringLiteral("ObjName")), ObjProjector);
    ProjectorParser parser(entry, node);
    QString modelName = parser.ParseModelName();

    // An old name is exchanged for the current one first. The database test below would otherwise
    // refuse a projector that is merely listed under another name.
    if (isModelAlias(BrandQZ, modelName)) {
        const QString current = getModelNameByAlias(BrandQZ, modelName);
        parser.SetReplacementModel(1, current);
        if (!reportedRenamedModels.contains(modelName)) {
            // Both names in one call: a "%1" inside a name stays text.
            showProductMessage(QStringLiteral("Projector model name \"%1\" is changed to \"%2\" in current database!")
                                   .arg(modelName, current));
            reportedRenamedModels.append(modelName);
        }
        modelName = current;
    }
    // A model the database does not know has no data to build from. The projector and its children
    // are left out, with one message per model name.
    if (getBrandOfModel(modelName) < 0) {
        if (!reportedMissingModels.contains(modelName)) {
            showProductMessage(QStringLiteral("Projector model \"%1\" not exist in database!").arg(modelName));
            reportedMissingModels.append(modelName);
        }
        delete node;
        return;
    }

    // The projectors group and the screen that owns it; a projector that
    // would not stand under a screen is left out with its children.
    SceneObject *group = parent->type == ObjProjectorGroup ? parent : parent->findProjectorGroup();
    SceneObject *owner = parent->type == ObjProjectorGroup ? parent->parent : parent;
    if (!owner || !owner->isScreen() || !dynamic_cast<ScreenShapeModel *>(owner->model)) {
        ++mSkippedOutsideScreen;
        delete node;
        return;
    }
    // Tested after the owner check, so an entry is counted either as misplaced or as over the
    // limit, not as both.
    if (limitReached(ObjProjector)) {
        delete node;
        return;
    }
    // Created only now that the projector is certain to be placed; a screen whose projectors are
    // all refused does not gain an empty group from them.
    if (!group) {
        group = new SceneObject(kProjectorGroupName, ObjProjectorGroup);
        parent->addChild(group);
    }
    group->addChild(node);
    parent = group;

    QString lensName = parser.ParseLensName();
    const PrjLensSource source = parser.ParseLensSource();
    // Only custom lenses are exchanged. A lens from another source that happens to have the same
    // name keeps it. The parser is told as well, because it reads the lens settings later on.
    if (source == LensCustom && mRenamedLenses.contains(lensName)) {
        lensName = mRenamedLenses.value(lensName);
        parser.SetReplacementLens(lensName);
    }
    // A record with its position needs no free place: the position follows.
    if (mMainPage)
        mMainPage->mAddingPlacedProjector = pv::isPresent(entry, pv::kPosition);
    emit sigAddProjector(owner, node, modelName, qMakePair(source, lensName));
    // The flag applies to this one signal. Left on, it would also affect projectors the user adds
    // afterwards.
    if (mMainPage)
        mMainPage->mAddingPlacedProjector = false;
    if (!modelAttached(node, ObjProjector))
        return;
    // The parser was built before the node had a model, so it is connected to the model here,
    // ahead of the steps that fill it.
    parser.SetupModel();
    parser.ParsePosition().ParseProperty().ParseLens().ParseKeystone();
    if (pv::isPresent(entry, kChildren))
        readSceneObject(node, pv::array(entry, kChildren));
}
