#pragma once
// The project document: writes the scene tree, the view and the custom
// lenses the projectors use into one JSON object, and rebuilds the scene
// from such an object through the add signals (the main page attaches each
// object's model) and the per-kind readers. Also the portable export's
// import: the embedded models are unpacked into a folder the user picks.

#include "ProjectDocument.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

class MainPage;
class MainWindow;
class ScreenShapeModel;
class SceneObject;

// Shared with the projector record writer and reader.
extern bool customLensInUse;
extern QStringList usedCustomLensNames;
extern QStringList reportedRenamedModels;
extern QStringList reportedMissingModels;

// One plain file name (without extension) from any text, for a file that
// must land directly in a chosen folder.
QString plainFileStem(const QString &name);

class TLXProject : public ProjectDocument
{
    Q_OBJECT

public:
    // page may be null (a document without view: the view object is then
    // written with the defaults and not read).
    TLXProject(MainWindow *window, MainPage *page);

    void writeProject(QJsonObject &project, bool exportModels) override;
    QJsonArray writeSceneObject(SceneObject *node, bool exportModels);
    void readProject(const QJsonObject &project) override;
    bool acceptsProject(const QJsonObject &project, QString *refusal) const override;
    void readSceneObject(SceneObject *parent, const QJsonArray &entries);

    QString importProject(const QString &fileName) override;
    // Writes the models and the project file into folder; the project
    // file's path, empty when nothing usable was written (the files of
    // this call are then removed again; the reason was shown).
    QString unpackProject(const QJsonDocument &document, const QString &folder, const QString &baseName);

    static void writeTextureMap(ScreenShapeModel *screen, QJsonObject &map);
    static void writeLayoutAssistMap(ScreenShapeModel *screen, QJsonObject &map);

    // Whether a parsed document can be read at all: "Scene" an object that
    // holds a "Children" array. The refusal text, for the user, in *message.
    static bool checkProjectDocument(const QJsonObject &project, QString *message = nullptr);

    MainWindow *mMainWindow = nullptr;
    MainPage *mMainPage = nullptr;
    bool mAddedScreenGroup = false;

private:
    void readCustomLenses(const QJsonObject &supplement);
    void readView(const QJsonObject &scene);
    void removeRooms();
    void readEntry(SceneObject *&parent, const QJsonObject &entry);
    void readScreen(SceneObject *&parent, const QJsonObject &entry, int kind);
    void readProjector(SceneObject *&parent, const QJsonObject &entry);
    // The node's model after its add signal: null when the page refused it;
    // the node is then freed and counted for one message per kind.
    bool modelAttached(SceneObject *node, int kind);
    bool limitReached(int kind);
    void reportSkipped();
    QJsonObject writeEntry(SceneObject *child, bool exportModels);

    // Project lens names that were renamed on reading (kept beside the
    // user's own lens of that name), old name to new.
    QHash<QString, QString> mRenamedLenses;
    QStringList mLensesOfThisRead;
    QStringList mExportMissingModels;
    QHash<int, int> mSkipped;
    int mSkippedOutsideScreen = 0;
};
