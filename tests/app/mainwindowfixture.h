#pragma once
// Building the real main window as the program does, with recording stand-ins
// for the dialogs and for the project document.

#include "app/MainWindow.h"
#include "app/ShellSeams.h"
#include "app/StartUp.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"
#include "shapes/ScreenShapeModel.h"
#include "testsupport.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQueue>
#include <QScreen>
#include <QSignalSpy>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

// Writes a scene that holds the text the test gives; counts writes and records reads.
class RecordingDocument : public ProjectDocument
{
public:
    QString sceneText = QStringLiteral("scene");
    int writes = 0;
    int reads = 0;
    QJsonObject lastRead;
    QString importResult;
    QStringList imports;

    void writeProject(QJsonObject &project, bool mode) override
    {
        ++writes;
        project.insert("Scene", QJsonObject{{"Marker", sceneText}, {"Mode", int(mode)}});
    }
    void readProject(const QJsonObject &project) override
    {
        ++reads;
        lastRead = project;
    }
    QString importProject(const QString &fileName) override
    {
        imports << fileName;
        return importResult;
    }
};

// Scripted answers for messages and file dialogs; every question is recorded.
struct ScriptedDialogs {
    QQueue<int> answers;          // message buttons; empty: the default button
    QQueue<QString> fileAnswers;  // file dialogs; empty: cancelled
    QStringList messages;
    QList<FileDialogRequest> fileRequests;
    QStringList opened;

    void install()
    {
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            messages << text;
            return answers.isEmpty() ? def : answers.dequeue();
        });
        setFileDialogResponder([this](QWidget *, const FileDialogRequest &request) {
            fileRequests << request;
            return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
        });
        setFileOpener([this](const QString &path) {
            opened << path;
            return true;
        });
    }
    void clear()
    {
        answers.clear();
        fileAnswers.clear();
        messages.clear();
        fileRequests.clear();
        opened.clear();
    }
    static void uninstall()
    {
        testsupport::initTestEnvironment();
        setFileDialogResponder({});
        setFileOpener({});
    }
};

// The window as main builds it: settings, translation, window, size, shown.
// The document is recorded through the factory; without a place for it the
// window keeps the program's own project reader and writer.
inline std::unique_ptr<MainWindow> buildMainWindow(RecordingDocument **document,
                                                   const std::function<void(MainWindow *)> &beforeShow = {})
{
    if (!programTranslator)
        programTranslator = new QTranslator;
    loadConfig(QStringLiteral("en_US"));
    loadTranslation(language);
    if (document) {
        setProjectDocumentFactory([document](MainWindow *) {
            auto *doc = new RecordingDocument;
            *document = doc;
            return doc;
        });
    }
    auto window = std::make_unique<MainWindow>();
    setProjectDocumentFactory({});
    placeMainWindow(window.get());
    if (beforeShow)
        beforeShow(window.get());
    window->show();
    return window;
}

// Waits until the 3D view has built its GL state (the splash then shows the limit).
inline bool waitForGraphics(MainWindow *window)
{
    return QTest::qWaitFor(
        [window] { return window->splashText().contains(QStringLiteral("Max projectors available")); }, 60000);
}

using testsupport::saveTestFrame;
using testsupport::screenFrame;

// What every test of the real window starts from: a private home for the
// settings and data, scripted dialogs, the window and the document it made.
// A test class derives from QObject first and from this second.
class MainWindowCase
{
protected:
    QTemporaryDir mHome;
    ScriptedDialogs mDialogs;
    std::unique_ptr<MainWindow> mWindow;
    RecordingDocument *mDoc = nullptr;

    // Settings and data under the private home, the dialogs scripted.
    bool useOwnHome()
    {
        if (!mHome.isValid())
            return false;
        qputenv("XDG_DATA_HOME", mHome.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", mHome.filePath(QStringLiteral("config")).toUtf8());
        mDialogs.install();
        return true;
    }

    // The window as main builds it, once its 3D view has its GL state.
    bool openWindow(const std::function<void(MainWindow *)> &beforeShow = {})
    {
        mWindow = buildMainWindow(&mDoc, beforeShow);
        return waitForGraphics(mWindow.get());
    }

    // The same with the program's own project document: files are really
    // written and read (mDoc stays null).
    bool startWindowWithProjectFiles()
    {
        if (!useOwnHome())
            return false;
        mWindow = buildMainWindow(nullptr);
        return waitForGraphics(mWindow.get());
    }

    // Both of the above: what most tests need before their first row.
    bool startWindow(const std::function<void(MainWindow *)> &beforeShow = {})
    {
        return useOwnHome() && openWindow(beforeShow);
    }

    void closeWindow()
    {
        mWindow.reset();
        ScriptedDialogs::uninstall();
    }

    QDockWidget *findDock(const QString &name) const { return mWindow->findChild<QDockWidget *>(name); }

    // The screen leaves through the page's Delete path; emptying the history
    // then frees every node it kept.
    void dropScreen(ScreenShapeModel *screen)
    {
        if (screen && screen->owner && screen->owner->parent)
            mWindow->mainPage()->deleteSceneObj(screen->owner);
        mWindow->mainPage()->resetCommandCareTaker();
    }
    // Every screen not in before dropped the same way.
    void dropScreensAddedSince(const QList<ScreenShapeModel *> &before)
    {
        const QList<ScreenShapeModel *> screens = modelRegistry.screens.models;
        for (ScreenShapeModel *screen : screens) {
            if (!before.contains(screen))
                mWindow->mainPage()->deleteSceneObj(screen->owner);
        }
        mWindow->mainPage()->resetCommandCareTaker();
    }

    // A flat screen on the front wall, added as the user adds it in the
    // scene tree; null when none came.
    ScreenShapeModel *addFlatScreenInTree()
    {
        SceneWidget *tree = mWindow->sceneWidget();
        const int before = modelRegistry.screens.size();
        tree->slotSelectSceneObjByView(screensGroup());
        tree->findChild<QAction *>(QStringLiteral("actionFlatFront"))->trigger();
        return modelRegistry.screens.size() == before + 1 ? modelRegistry.screens.models.last() : nullptr;
    }

    // obj chosen in the scene tree, as a click on its row chooses it.
    void select(SceneObject *obj) const
    {
        SceneWidget *tree = mWindow->sceneWidget();
        tree->treeWidget()->setCurrentItem(tree->findTreeItem(obj));
    }
    // The inspector page shown.
    QString currentPage() const
    {
        return mWindow->inspectorWidget()
            ->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
            ->currentWidget()
            ->objectName();
    }
    bool progressOpen() const
    {
        QProgressDialog *dialog = mWindow->mainPage()->loadProgressDialog();
        return dialog && dialog->isVisible();
    }

    // The default scene's block stands in the room centre, where the round
    // screens go: switched off, and the view drawn again.
    bool switchOffCentreBlock()
    {
        SceneObject *block = child(QStringLiteral("Block"));
        if (!block)
            return false;
        block->active = false;
        mWindow->mainPage()->slotRequestUpdateScene();
        return true;
    }

    // The scene's screens group.
    static SceneObject *screensGroup()
    {
        for (SceneObject *c : rootObject->children)
            if (c->type == ObjScreenGroup)
                return c;
        return nullptr;
    }

    // A top-level object of the scene by name.
    static SceneObject *child(const QString &name)
    {
        for (SceneObject *c : rootObject->children)
            if (c->name == name)
                return c;
        return nullptr;
    }
};
