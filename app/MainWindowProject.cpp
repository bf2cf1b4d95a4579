// Project commands: new, open, save, save as, the portable export and its
// import, the scene reset, and the file operations they share with closing
// and auto-save.
#include "MainWindow.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "projectors/LabelModel.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "projectors/TextureSlots.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSaveFile>

namespace {
// Creates, opens, saves, exports, imports and resets the project, and frees the scene that these
// steps replace. For a save, mProject fills a JSON object and writeDocument puts it on disk,
// keeping the error text in mLastWriteError for reportWriteFailure. For an open, openProjectFile
// holds mProjectLoading while parseProjectFile checks the document, frees the old scene and reads
// the new one. The open and save commands take over a new mProjectFileName only after the read or
// write succeeded. Selection, command history and panels are emptied before models and nodes are
// deleted.
QString askFile(QWidget *parent, FileDialogMode mode, const QString &caption, const QString &start,
                const QString &filter)
{
    FileDialogRequest request;
    request.mode = mode;
    request.caption = caption;
    request.directory = start;
    request.nameFilter = filter;
    return askFileName(parent, request);
}

// A typed name without the extension gets it; the test is case-sensitive.
QString withExtension(const QString &name, const QString &ext)
{
    // An empty name means that no file was chosen and stays empty, so callers can still test for
    // it. With ext "json", "room" becomes "room.json" and "room.JSON" becomes "room.JSON.json".
    if (name.isEmpty() || name.endsWith(ext))
        return name;
    return name + QLatin1Char('.') + ext;
}

// Appends the whole subtree below node, children before their parent, and leaves out node itself.
// For a root with child A that holds B, out becomes B, A.
void collectNodes(SceneObject *node, QList<SceneObject *> &out)
{
    for (SceneObject *child : node->children) {
        collectNodes(child, out);
        out.append(child);
    }
}

// Takes each model off the list before deleting it, so the list holds no pointer to a freed model,
// even while a destructor runs.
template <class T>
void deleteModels(ModelList<T> &list)
{
    while (!list.models.isEmpty())
        delete list.models.takeLast();
    list.current = -1;
}
} // namespace

QString MainWindow::startPath() const
{
    const QString path = mSettings.value(QStringLiteral("defaultProjectDir"), QString()).toString();
    // Older settings may hold a file: its folder is meant.
    const QFileInfo info(path);
    // isFile needs the file to exist, so a stored "/a/b.json" gives "/a" only while that file is
    // there.
    if (!path.isEmpty() && info.isFile())
        return info.absolutePath();
    return path;
}

QString MainWindow::askProjectSaveName(const QString &start)
{
    const QString name = askFile(this, FileDialogMode::Save, tr("Save TLX project file"), start,
                                         tr("Project files (*.%1)").arg(QStringLiteral("json")));
    return withExtension(name, QStringLiteral("json"));
}

// Writes through QSaveFile, so a file already under that name keeps its content until commit
// succeeds. The error pointer may be null and is filled only when false is returned.
bool MainWindow::writeJsonFile(const QString &fileName, const QJsonObject &object, QString *error)
{
    if (fileName.isEmpty()) {
        if (error)
            *error = tr("No file name.");
        return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // A short write skips commit through the ||, so an incomplete document does not replace the
    // old file. The error text is taken before cancelWriting.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

QJsonObject MainWindow::projectDocument(bool exportModels)
{
    QJsonObject project;
    mProject->writeProject(project, exportModels);
    return project;
}

// The error text stays in mLastWriteError until the next failed write, so a caller that reports it
// must do so before writing anything else. The operation name only marks the log line.
bool MainWindow::writeDocument(const QString &fileName, const QJsonObject &project, const char *operation)
{
    QString error;
    if (writeJsonFile(fileName, project, &error))
        return true;
    qCWarning(lcApp) << operation << ": cannot write" << fileName << error;
    mLastWriteError = error;
    return false;
}

// Leaves the project name, title and modify count alone, so openProjectFile can use it for the
// auto-save copy as well.
bool MainWindow::saveProjectFile(const QString &fileName)
{
    return writeDocument(fileName, projectDocument(false), "saveProjectFile");
}

bool MainWindow::exportProjectFile(const QString &fileName)
{
    return writeDocument(fileName, projectDocument(true), "exportProjectFile");
}

void MainWindow::reportWriteFailure(const QString &fileName)
{
    showProductMessage(tr("Cannot write the file %1.\n%2").arg(QDir::toNativeSeparators(fileName), mLastWriteError));
}

// Returns true when the caller may drop the scene: nothing was modified, the user chose No, or Yes
// led to a finished write. Cancel, an empty file name and a failed write return false.
bool MainWindow::askSaveFirst(const QString &question)
{
    if (!mModified)
        return true;
    const int answer = showConfirmQuestion(question, MsgYes | MsgNo | MsgCancel, MsgYes);
    if (answer == MsgNo)
        return true;
    if (answer != MsgYes)
        return false;
    QString name = mProjectFileName;
    if (name.isEmpty())
        name = askProjectSaveName(startPath());
    // Asked to save but no file given: the scene is not dropped.
    if (name.isEmpty())
        return false;
    if (!saveProjectFile(name)) {
        reportWriteFailure(name);
        return false;
    }
    mProjectFileName = name;
    showMessageBox(tr("Trelvo"), tr("Save project finish."), MsgOk, MsgOk);
    return true;
}

bool MainWindow::refuseWhileLoading(const char *command) const
{
    // A message shown while a project is read runs an event loop; a command
    // from there must not replace the scene the reader is filling.
    if (!mMainPage || !mMainPage->mProjectLoading)
        return false;
    qCDebug(lcApp) << command << ": refused, a project is still loading";
    return true;
}

void MainWindow::slotNewProject()
{
    if (refuseWhileLoading("slotNewProject"))
        return;
    if (!askSaveFirst(tr("Do you want to save this scene before starting a new project?")))
        return;
    // With the name cleared, the next slotSaveProject asks for a file instead of overwriting the
    // previous project.
    mProjectFileName.clear();
    resetSceneToDefault();
    mModifyCount = 0;
    restartAutoSaveTimer();
    updateWindowTitle(tr("<Project>"), false);
    emit sigTLXFileNameChanged(mProjectFileName);
    mReloadedFromAutoSave = false;
}

void MainWindow::slotOpenProject()
{
    if (refuseWhileLoading("slotOpenProject"))
        return;
    if (!askSaveFirst(tr("Do you want to save this scene before opening a project?")))
        return;
    const QString name = askFile(this, FileDialogMode::Open, tr("Open TLX project file"), startPath(),
                                         tr("Project files (*.%1)").arg(QStringLiteral("json")));
    if (name.isEmpty())
        return;
    // The folder is remembered before the file is read, so the next dialog starts there even when
    // opening fails.
    mSettings.setValue(QStringLiteral("defaultProjectDir"), QFileInfo(name).absolutePath());
    // A file that could not be read leaves the project as it was.
    if (!openProjectFile(name))
        return;
    mProjectFileName = name;
    mMainPage->resetCommandCareTaker();
    updateWindowTitle(mProjectFileName, false);
    emit sigTLXFileNameChanged(mProjectFileName);
    mReloadedFromAutoSave = true;
}

// Hands the document back through written, so that saveNamedProject can write the same one to the
// auto-save file without building it again.
bool MainWindow::writeNamedProject(const QString &name, QJsonObject *written)
{
    // The root is named after the file before the document is made, so the
    // file holds the name the user gave; a failed write takes it back.
    const QString previousRootName = rootObject ? rootObject->name : QString();
    emit sigTLXFileNameChanged(name);
    const QJsonObject project = projectDocument(false);
    if (!writeDocument(name, project, "writeNamedProject")) {
        // mProjectFileName has not changed yet at this point, so only the root's name and the tree
        // that shows it need putting back.
        if (rootObject)
            rootObject->name = previousRootName;
        if (mSceneWidget)
            mSceneWidget->buildSceneTree();
        return false;
    }
    mProjectFileName = name;
    if (written)
        *written = project;
    return true;
}

// The title, modify count and timer change only after the project file is written, so a failed
// save leaves them as they were. A failed auto-save copy is logged and the save still counts as
// done.
bool MainWindow::saveNamedProject(const QString &name)
{
    QJsonObject project;
    if (!writeNamedProject(name, &project)) {
        reportWriteFailure(name);
        return false;
    }
    updateWindowTitle(mProjectFileName, false);
    // The same document: the copy holds what the user saved.
    if (!mAutoSaveFilePath.isEmpty() && !writeDocument(mAutoSaveFilePath, project, "saveNamedProject"))
        qCWarning(lcApp) << "saveNamedProject: the auto-save copy was not written";
    mModifyCount = 0;
    restartAutoSaveTimer();
    showMessageBox(tr("Trelvo"), tr("Save project finish."), MsgOk, MsgOk);
    mReloadedFromAutoSave = false;
    return true;
}

void MainWindow::slotSaveProject()
{
    QString name = mProjectFileName;
    if (name.isEmpty()) {
        // A bare name when no folder is remembered: the dialog puts it in Documents.
        const QString start = startPath();
        const QString file = QStringLiteral("Project.json");
        name = askProjectSaveName(start.isEmpty() ? file : start + QLatin1Char('/') + file);
    }
    if (name.isEmpty())
        return;
    saveNamedProject(name);
}

void MainWindow::slotSaveProjectAs()
{
    const QString name = askProjectSaveName(startPath());
    if (name.isEmpty())
        return;
    saveNamedProject(name);
}

// Builds the document with exportModels set and writes it to a separate file. mProjectFileName,
// the title and the modify count stay as they are, so a later save still goes to the project file.
void MainWindow::slotExportProject()
{
    const QString answer = askFile(this, FileDialogMode::Save, tr("Export TRV project file"), startPath(),
                                           tr("TRV file (*.%1)").arg(QStringLiteral("trv")));
    if (answer.isEmpty())
        return;
    const QString name = withExtension(answer, QStringLiteral("trv"));
    if (!exportProjectFile(name)) {
        reportWriteFailure(name);
        return;
    }
    mExportFileName = name;
    showMessageBox(tr("Trelvo"), tr("Export project finish."), MsgOk, MsgOk);
}

void MainWindow::slotImportProject()
{
    if (refuseWhileLoading("slotImportProject"))
        return;
    if (!askSaveFirst(tr("Do you want to save this scene before opening a project?")))
        return;
    const QString name = askFile(this, FileDialogMode::Open, tr("Open TRV project file"), startPath(),
                                         tr("TRV file (*.%1)").arg(QStringLiteral("trv")));
    qCDebug(lcApp) << "slotImportProject: fileName = " << name;
    if (name.isEmpty())
        return;
    mSettings.setValue(QStringLiteral("defaultProjectDir"), QFileInfo(name).absolutePath());
    if (!name.endsWith(QLatin1String(".trv"))) {
        showProductMessage(QStringLiteral("Import project file is not a trv type"));
        return;
    }
    // importProject gives the path of the file that openProjectFile then parses as JSON. An empty
    // path ends the command before that.
    const QString path = mProject->importProject(name);
    if (path.isEmpty())
        return;
    if (!openProjectFile(path))
        return;
    // Later saves go to the path importProject returned.
    mProjectFileName = path;
    qCDebug(lcApp) << "5555-1: mTLXFileName = " << mProjectFileName;
    mMainPage->resetCommandCareTaker();
    updateWindowTitle(mProjectFileName, false);
    emit sigTLXFileNameChanged(mProjectFileName);
    mReloadedFromAutoSave = true;
}

// Keeps mProjectFileName, so if the project has a file, the next save writes the default scene
// over it.
void MainWindow::slotResetScene()
{
    if (refuseWhileLoading("slotResetScene"))
        return;
    resetSceneToDefault();
    mModifyCount = 0;
    restartAutoSaveTimer();
    updateWindowTitle(mProjectFileName, false);
}

// The checks come before sigResetScene: a file that cannot be opened, is not JSON, has no "Scene"
// or is refused by acceptsProject returns false with the old scene in place. From that signal on
// the old scene is given up, so a new check belongs above it.
bool MainWindow::parseProjectFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showMessageBox(QStringLiteral("Open TLX file"), QStringLiteral("Open file fail."), MsgOk, MsgOk);
        return false;
    }
    QByteArray bytes = file.readAll();
    file.close();
    // Everything from the first NUL byte on is dropped, since the JSON parser refuses trailing
    // bytes: {} followed by a NUL is read as {}.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (doc.isNull()) {
        showProductMessage(tr("Json is null, err = %1)").arg(error.errorString()));
        return false;
    }
    // For a document whose top level is an array, object() is empty, so the test for "Scene"
    // catches it.
    const QJsonObject project = doc.object();
    const QJsonValue scene = project.value(QStringLiteral("Scene"));
    if (scene.isUndefined() || scene.isNull()) {
        showProductMessage(tr("Json parse error: \"Scene\" token not found"));
        return false;
    }
    // A document the reader would refuse leaves the open project as it is.
    QString refusal;
    if (!mProject->acceptsProject(project, &refusal)) {
        showProductMessage(refusal);
        return false;
    }
    emit sigResetScene();
    mMainPage->resetCommandCareTaker();
    freeScene();
    mProject->readProject(project);
    emit sigMySceneChanged();
    slotUpdatePrjList();
    return true;
}

// mProjectLoading covers both the read and the auto-save copy, and is cleared on failure too; left
// set, it would make refuseWhileLoading turn down every later open. The view and the projector
// count are refreshed after it is cleared.
bool MainWindow::openProjectFile(const QString &fileName)
{
    if (refuseWhileLoading("openProjectFile"))
        return false;
    mMainPage->mProjectLoading = true;
    const bool ok = parseProjectFile(fileName);
    if (ok) {
        emit sigRenewAllModels();
        if (!mAutoSaveFilePath.isEmpty() && !saveProjectFile(mAutoSaveFilePath))
            qCWarning(lcApp) << "openProjectFile: the auto-save copy was not written";
        mModifyCount = 0;
        restartAutoSaveTimer();
    }
    mMainPage->mProjectLoading = false;
    if (ok) {
        mMainPage->applyCurrentView();
        slotPrjCountChanged();
    }
    return ok;
}

// The defaults are in place before sigInitSceneObjects is emitted. freeScene must also come before
// that signal, or it would delete the objects just created.
void MainWindow::resetSceneToDefault()
{
    globalSettings.roomWidth = 8.0f;
    globalSettings.roomHeight = 4.5f;
    globalSettings.roomDepth = 10.0f;
    globalSettings.ambientLux = 280.0f;
    globalSettings.customAmbientLux = 280.0f;
    globalSettings.ambientType = AmbientCustom;
    probeProjectors.clear();
    lengthUnit = UnitMetre;
    resetTextureProjections();
    emit sigResetScene();
    // The history may point at the old nodes: empty it before they go.
    mMainPage->resetCommandCareTaker();
    freeScene();
    emit sigInitSceneObjects();
    mMainPage->resetView();
    // freeScene set currentSpace to null, so a value here means that a new room was made since
    // then.
    if (currentSpace && currentSpace->owner)
        mMainPage->slotRoomSizeChanged(currentSpace->owner);
    // The projector list, its counts and the readout show the new scene.
    slotPrjCountChanged();
}

// currentSpace points into the list of spaces, so it is cleared along with them; exportDxfView and
// others test it for null.
void MainWindow::deleteAllModels()
{
    deleteModels(modelRegistry.spaces);
    currentSpace = nullptr;
    deleteModels(modelRegistry.blocks);
    deleteModels(modelRegistry.labels);
    deleteModels(modelRegistry.cameras);
    deleteModels(modelRegistry.lightings);
    deleteModels(modelRegistry.projectors);
    deleteModels(modelRegistry.screens);
}

// Removes everything below rootObject, while the root itself survives and becomes the current
// object.
void MainWindow::freeScene()
{
    OrvixScene *scene = mMainPage ? mMainPage->scene() : nullptr;
    if (scene)
        scene->clearSelectionSlots();
    probeProjectors.clear();
    QOpenGLWidget *gl = mMainPage ? mMainPage->glWidget() : nullptr;
    // OpenGL objects can be released only while their context is current, so the view's context is
    // held across the deletions. Without a valid context the scene is freed all the same.
    const bool current = gl && gl->context() && gl->context()->isValid();
    if (current)
        gl->makeCurrent();
    QList<SceneObject *> nodes;
    if (rootObject) {
        // The inspector and its panels let go of everything first.
        for (SceneObject *child : rootObject->children)
            slotSceneObjectRemoved(child);
        if (mInspectorWidget)
            mInspectorWidget->setSceneObject(rootObject);
        // The nodes are gathered before clearChildren, because afterwards they can no longer be
        // reached from the root.
        collectNodes(rootObject, nodes);
        rootObject->clearChildren();
    }
    currentObject = rootObject;
    deleteAllModels();
    // The nodes last: every model has left its list and been freed.
    for (SceneObject *node : qAsConst(nodes)) {
        // A node's children stand earlier in the list and are already freed, so these pointers are
        // dropped before the node's destructor runs.
        node->children.clear();
        delete node;
    }
    clearSceneObjectIds();
    if (current)
        gl->doneCurrent();
}
