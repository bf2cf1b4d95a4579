/*
 * Runs one scene operation per test row in the real window and then checks that what the window
 * shows agrees with modelRegistry and the scene tree. Each row starts from a new project with a
 * flat screen and four projectors, the second one selected. The operation is looked up by name in
 * a map, with undo and redo rows built on the same entries. stale() gathers every disagreement
 * into one string, and clicks on the list's rows finally test the way back from list to scene. The
 * deferred readouts must have settled before stale() is read.
 */
#include "testregistry.h"
#include "mainwindowfixture.h"

#include "widgets/MyTableWidget.h"
#include "widgets/TitleWidget.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "panels/projector/ObjectPanelBase.h"
#include "panels/projector/ProjectorListWidget.h"
#include "panels/screens/ScreenPanelBase.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

// The projector list, the projector count on the dock's button and title,
// the ready readout and the inspector follow every change of the scene in
// the real window: project commands, adds, deletes, undo and redo.
class TestMainWindowSceneFollow : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QTemporaryDir mFiles;

    // These ask the window anew at each call, so they hold only between initTestCase and
    // cleanupTestCase.
    MainPage *page() const { return mWindow->mainPage(); }
    SceneWidget *tree() const { return mWindow->sceneWidget(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }
    MyTableWidget *table() const { return mWindow->projectorList()->table(); }

    // Adds node itself and then everything beneath it.
    static void collect(SceneObject *node, QSet<const void *> &out)
    {
        out.insert(node);
        for (SceneObject *c : node->children)
            collect(c, out);
    }

    // The nodes of the scene: a pointer is tested against them without
    // being followed, so a freed one is found without touching it.
    static QSet<const void *> sceneNodes()
    {
        QSet<const void *> nodes;
        collect(rootObject, nodes);
        return nodes;
    }

    // The set is built again on each call, so the answer fits the scene as it is now. A null
    // object is not in it.
    static bool inScene(const SceneObject *obj) { return sceneNodes().contains(obj); }

    // What shows a scene other than the one there is; empty when all follow it.
    QString stale() const
    {
        // Faults are collected instead of stopping at the first, so one failure message shows
        // everything that lagged behind.
        QStringList faults;
        const int n = modelRegistry.projectors.size();
        if (table()->rowCount() != n)
            faults << QStringLiteral("list rows %1, projectors %2").arg(table()->rowCount()).arg(n);
        // Bounded by the smaller count, so a list with too many or too few rows is reported above
        // without reading past either end.
        for (int r = 0; r < qMin(n, table()->rowCount()); ++r) {
            const QString shown = table()->item(r, ProjectorListWidget::ColName)->text();
            if (shown != modelRegistry.projectors.models.at(r)->getName())
                faults << QStringLiteral("row %1 shows %2").arg(r).arg(shown);
        }
        // The button, the dock title and the title bar must all carry this same text, for example
        // "Projectors (4)".
        const QString count = QStringLiteral("Projectors (%1)").arg(n);
        if (mWindow->projectorsDockButton()->text() != count)
            faults << QStringLiteral("button %1").arg(mWindow->projectorsDockButton()->text());
        if (findDock(QStringLiteral("dockWidget_ProjectorList"))->windowTitle() != count)
            faults << QStringLiteral("dock title %1").arg(findDock(QStringLiteral("dockWidget_ProjectorList"))->windowTitle());
        auto *title = mWindow->projectorsTitleBar()->findChild<QLabel *>(QStringLiteral("label_Title"));
        if (title->text() != count)
            faults << QStringLiteral("title bar %1").arg(title->text());
        // The label shows the last readout; a ready readout counts right.
        const QString ready = QStringLiteral("Ready (%1/%2)").arg(n).arg(globalSettings.projectorLimit);
        // Other messages may stand in the label and are left alone. Only a text that begins with
        // "Ready" has to match in full.
        if (mWindow->statusLabel()->text().startsWith(QLatin1String("Ready")) && mWindow->statusLabel()->text() != ready)
            faults << QStringLiteral("status %1").arg(mWindow->statusLabel()->text());
        const QSet<const void *> nodes = sceneNodes();
        // findChildren also reaches the panels that are not shown, so an object left behind in a
        // hidden page is found too. The two panel bases are searched separately, each with its own
        // loop.
        for (ObjectPanelBase *panel : inspector()->findChildren<ObjectPanelBase *>())
            if (panel->sceneObject() && !nodes.contains(panel->sceneObject()))
                faults << QStringLiteral("%1 holds an object out of the scene").arg(panel->objectName());
        for (ScreenPanelBase *panel : inspector()->findChildren<ScreenPanelBase *>())
            if (panel->sceneObject() && !nodes.contains(panel->sceneObject()))
                faults << QStringLiteral("%1 holds an object out of the scene").arg(panel->objectName());
        // The name is read only once the pointer is known to be in the scene. Reading it first
        // would follow a pointer that may already be freed.
        SceneObject *shown = inspector()->currentSceneObject();
        if (shown && !nodes.contains(shown))
            faults << QStringLiteral("inspector shows an object out of the scene");
        else if (shown && inspector()->findChild<QLineEdit *>(QStringLiteral("lineEdit_ObjName"))->text() != shown->name)
            faults << QStringLiteral("inspector name %1, object %2")
                          .arg(inspector()->findChild<QLineEdit *>(QStringLiteral("lineEdit_ObjName"))->text(),
                               shown->name);
        return faults.join(QStringLiteral("; "));
    }

    // A click on every row selects that row's projector, which is in the scene.
    bool rowsReachTheirProjectors()
    {
        for (int r = 0; r < table()->rowCount(); ++r) {
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the table.
            const QRect rect = table()->visualRect(table()->model()->index(r, 1));
            QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
            // The order matters: the row is checked against the registry before at(r) is called,
            // and currentObject is looked up among the live nodes. A row without a projector
            // fails, while an empty list passes.
            if (r >= modelRegistry.projectors.size() || !inScene(currentObject)
                || currentObject != modelRegistry.projectors.models.at(r)->owner)
                return false;
        }
        return true;
    }

    ScreenShapeModel *addFlatScreen()
    {
        // The screens group is selected first because the action adds to the current node. The
        // result is the registry's last screen, or null when there is none.
        tree()->slotSelectSceneObj(screensGroup());
        tree()->findChild<QAction *>(QStringLiteral("actionFlatFront"))->trigger();
        return modelRegistry.screens.isEmpty() ? nullptr : modelRegistry.screens.models.last();
    }

    // A projector chosen in the tree's dialog for the screen.
    void addProjectorFromTree(ScreenShapeModel *screen)
    {
        tree()->slotSelectSceneObj(screen->owner->findProjectorGroup());
        // Stands in for the dialog, which would otherwise wait for a user. It is taken out again
        // after the trigger so that later adds don't get this answer.
        setProjectorChooser([](ScreenShapeModel *, const QRect &, QString *model, QString *lens) {
            *model = QStringLiteral("QZ-C4300H");
            lens->clear();
            return true;
        });
        tree()->findChild<QAction *>(QStringLiteral("actionAddProjector"))->trigger();
        setProjectorChooser({});
    }

    void triggerOn(SceneObject *obj, const char *action)
    {
        tree()->slotSelectSceneObj(obj);
        tree()->findChild<QAction *>(QLatin1String(action))->trigger();
    }

    // Waits out the page's deferred readouts.
    static void settle() { QTest::qWait(250); }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindowWithProjectFiles());
        // The list has to be on screen, since the rows are later reached with mouse clicks at
        // their visible positions.
        mWindow->projectorsDockButton()->setChecked(true);
        QTRY_VERIFY(table()->isVisible());
    }
    void cleanupTestCase() { closeWindow(); }

    void listCountsAndInspectorFollowTheScene_data()
    {
        QTest::addColumn<QString>("operation");
        // Each name is also a key of the operations map, after an "undo " or "redo " in front is
        // removed. A name missing there would yield an empty function, and calling that throws.
        for (const char *op : {"new", "open", "import", "reset", "add screen", "add projector", "duplicate projector",
                               "replace projector", "delete projector", "delete screen", "undo add projector",
                               "undo delete projector", "undo delete screen", "redo delete screen",
                               "undo duplicate projector", "redo add projector", "undo replace projector",
                               "rename projector", "undo rename projector", "redo rename projector"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }

    // From a screen with four projectors, one of them in the inspector.
    void listCountsAndInspectorFollowTheScene()
    {
        QFETCH(QString, operation);
        // An answer is queued only when the question will come. One left over would answer some
        // later question instead.
        if (mWindow->isModified())
            mDialogs.answers.enqueue(MsgNo);
        mWindow->slotNewProject();
        ScreenShapeModel *screen = addFlatScreen();
        QVERIFY(screen);
        tree()->slotAddProjectors(screen->owner, QStringLiteral("QZ-N5200U"), QString(), 4);
        QCOMPARE(modelRegistry.projectors.size(), 4);
        // This one is shown in the inspector, so deleting or replacing it also tests that the
        // inspector lets go of it.
        SceneObject *second = modelRegistry.projectors.models.at(1)->owner;
        tree()->slotSelectSceneObj(second);
        settle();
        // The starting state must agree already, or a fault found later could not be put down to
        // the operation.
        QCOMPARE(stale(), QString());
        const QString file = mFiles.filePath(QStringLiteral("two.json"));
        const QString pack = mFiles.filePath(QStringLiteral("two.trv"));
        mDialogs.clear();

        // Index 3 is deleted before index 2 because a deletion shortens the list: four become
        // three, then two. Both files are written at two projectors, and two undos bring back the
        // four. The open or import then has to replace a scene that differs from the file.
        auto saveTwoProjectorProject = [&] {
            // A project of its own: a screen with two projectors.
            triggerOn(modelRegistry.projectors.models.at(3)->owner, "actionDelete");
            triggerOn(modelRegistry.projectors.models.at(2)->owner, "actionDelete");
            QVERIFY(mWindow->saveProjectFile(file));
            QVERIFY(mWindow->exportProjectFile(pack));
            page()->undo();
            page()->undo();
            // The object is taken from the registry again instead of using second, so the
            // selection rests on what is there after the undos. The queued answer is for the
            // question about unsaved changes.
            tree()->slotSelectSceneObj(modelRegistry.projectors.models.at(1)->owner);
            mDialogs.answers.enqueue(MsgNo);
        };
        // The functions capture by reference and run later in this same call, so the locals are
        // still alive. A QVERIFY or QCOMPARE inside one returns only from that function; the
        // failure is recorded, but the test body goes on.
        const QMap<QString, std::function<void()>> operations = {
            {"new", [&] { mDialogs.answers.enqueue(MsgNo); mWindow->slotNewProject(); }},
            {"open",
             [&] {
                 saveTwoProjectorProject();
                 mDialogs.fileAnswers.enqueue(file);
                 mWindow->slotOpenProject();
                 QCOMPARE(modelRegistry.projectors.size(), 2);
             }},
            {"import",
             [&] {
                 saveTwoProjectorProject();
                 QTemporaryDir into;
                 // Answers are taken in queue order: first the package to read, then the folder to
                 // unpack into. That folder is removed when into goes out of scope, after the
                 // import has been checked.
                 mDialogs.fileAnswers.enqueue(pack);
                 mDialogs.fileAnswers.enqueue(into.path());
                 mWindow->slotImportProject();
                 QCOMPARE(modelRegistry.projectors.size(), 2);
             }},
            {"reset", [&] { mWindow->slotResetScene(); }},
            {"add screen", [&] { QVERIFY(addFlatScreen()); }},
            {"add projector", [&] { addProjectorFromTree(screen); }},
            {"duplicate projector", [&] { triggerOn(second, "actionDuplicateX1"); }},
            {"replace projector",
             [&] {
                 setProjectorChooser([](ScreenShapeModel *, const QRect &, QString *model, QString *lens) {
                     *model = QStringLiteral("QZ-C4300H");
                     lens->clear();
                     return true;
                 });
                 triggerOn(second, "actionReplaceProjector");
                 setProjectorChooser({});
             }},
            {"delete projector", [&] { triggerOn(second, "actionDelete"); }},
            {"rename projector",
             [&] {
                 // As the user's edit of the tree row commits.
                 auto *view = tree()->findChild<QTreeWidget *>();
                 // Takes the first row whose first column holds the name, and stops there. Without
                 // the break the walk would go on with second->name already changed.
                 for (QTreeWidgetItemIterator it(view); *it; ++it) {
                     if ((*it)->text(0) == second->name) {
                         (*it)->setText(0, QStringLiteral("Renamed"));
                         break;
                     }
                 }
                 // Only the row's text was set, so the object has the new name only if the tree
                 // passed the edit on.
                 QCOMPARE(second->name, QStringLiteral("Renamed"));
             }},
            {"delete screen", [&] { triggerOn(screen->owner, "actionDelete"); }},
        };
        if (operation.startsWith(QLatin1String("undo ")) || operation.startsWith(QLatin1String("redo "))) {
            // Both prefixes are five characters long, so "redo delete screen" runs "delete
            // screen". Redo rows go through the undo as well, with a wait after each step so that
            // every deferred readout runs against the scene of its own step.
            operations.value(operation.mid(5))();
            settle();
            page()->undo();
            if (operation.startsWith(QLatin1String("redo "))) {
                settle();
                page()->redo();
            }
        } else {
            operations.value(operation)();
        }
        settle();
        QVERIFY2(stale().isEmpty(), qPrintable(stale()));
        // A projector chosen afterwards shows in the readouts too.
        if (!modelRegistry.projectors.isEmpty()) {
            // A new selection could bring back a readout from the earlier scene, so everything is
            // compared once more. Operations that leave no projectors skip this.
            tree()->slotSelectSceneObj(modelRegistry.projectors.models.last()->owner);
            settle();
            QVERIFY2(stale().isEmpty(), qPrintable(stale()));
        }
        // Comes last because the clicks change the selection that the checks above depend on.
        QVERIFY(rowsReachTheirProjectors());
    }
};

// The class carries Q_OBJECT and has no header, so its moc output is included after it.
TRELVO_TEST(TestMainWindowSceneFollow, "MainWindowSceneFollow")
#include "tst_MainWindowSceneFollow_gl.moc"
