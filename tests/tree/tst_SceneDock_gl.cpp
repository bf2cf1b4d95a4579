#include "testregistry.h"

#include "project/CommandCareTaker.h"
#include "../app/mainwindowfixture.h"

#include "core/ModelRegistry.h"
#include "project/UndoMememto.h"
#include "tree/SceneWidget.h"

#include <QDockWidget>
#include <QOpenGLWidget>
#include <QTreeWidget>

// The tree in the real main window's scene dock, connected to what the
// window and the page offer.
class TestSceneDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    SceneWidget *tree() const { return mWindow->sceneWidget(); }
private slots:
    void initTestCase() { QVERIFY(startWindow()); }
    void cleanupTestCase() { closeWindow(); }

    void dockShowsTheDefaultScene()
    {
        auto *dock = findDock(QStringLiteral("dockWidget_Scene"));
        QVERIFY(dock->isAncestorOf(tree()));
        QVERIFY(tree()->isVisible());
        QTreeWidget *rows = tree()->treeWidget();
        QCOMPARE(rows->topLevelItemCount(), 1);
        QStringList names;
        for (int i = 0; i < rows->topLevelItem(0)->childCount(); ++i)
            names << rows->topLevelItem(0)->child(i)->text(0);
        QCOMPARE(names, (QStringList{"Space", "Block", "Camera", "Lighting", "MyScreen"}));
    }

    void selectionAndNamesReachTheWindow()
    {
        SceneObject *block = child(QStringLiteral("Block"));
        QVERIFY(block);
        tree()->treeWidget()->setCurrentItem(tree()->findTreeItem(block));
        QCOMPARE(currentObject, block);
        emit mWindow->mainPage()->sigClearSelectionView();
        QCOMPARE(tree()->currentSceneObject(), rootObject);
        QCOMPARE(currentObject, rootObject);
        emit mWindow->sigTLXFileNameChanged(QStringLiteral("/projects/Hall A.json"));
        QCOMPARE(tree()->treeWidget()->topLevelItem(0)->text(0), QStringLiteral("Hall A"));
        // A rename through the view rebuilds the rows.
        block->name = QStringLiteral("Crate");
        emit mWindow->mainPage()->sigObjNameChangedByView(block);
        QCOMPARE(tree()->findTreeItem(block)->text(0), QStringLiteral("Crate"));
    }

    void deletionInTheViewDetachesTheNode()
    {
        SceneObject *light = child(QStringLiteral("Lighting"));
        QVERIFY(light && light->model);
        const int lights = modelRegistry.lightings.size();
        mWindow->mainPage()->deleteSceneObj(light);
        QVERIFY(!rootObject->children.contains(light));
        QVERIFY(!tree()->findTreeItem(light));
        QCOMPARE(modelRegistry.lightings.size(), lights - 1);
        QCOMPARE(tree()->currentSceneObject(), rootObject);
        // Detached, not freed: the deletion's undo entry keeps it.
        const CommandCareTaker *history = mWindow->mainPage()->commandCareTaker();
        QVERIFY(!history->isUndoEmpty());
        QCOMPARE(history->undoList().last()->mKind, int(UndoDelSceneObj));
        QCOMPARE(history->undoList().last()->mSceneObj, light);
    }
};

TRELVO_TEST(TestSceneDock, "SceneDock")
#include "tst_SceneDock_gl.moc"
