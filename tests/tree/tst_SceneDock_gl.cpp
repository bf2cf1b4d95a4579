/*
 * Checks the scene tree inside the running main window, so that each step passes through the
 * connections of the window and its page. One window serves the whole class, and the test
 * functions share it along with the globals rootObject, currentObject and modelRegistry. Qt Test
 * runs them in the order they are declared, and each leaves its changes behind: the default names
 * are compared first, the rename and the added projector follow, and the light is deleted last.
 */
#include "testregistry.h"

#include "project/CommandCareTaker.h"
#include "../app/mainwindowfixture.h"

#include "core/ModelRegistry.h"
#include "project/UndoMememto.h"
#include "tree/SceneWidget.h"
#include "textfit.h"

#include <QDockWidget>
#include <QOpenGLWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// The tree in the real main window's scene dock, connected to what the
// window and the page offer.
class TestSceneDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    SceneWidget *tree() const { return mWindow->sceneWidget(); }

    // Returns the index of the item itself, in column 0. The recursion climbs to the top-level
    // item, whose null parent gives the invalid index that stands for the model's root, and builds
    // the indexes on the way back down. In the default scene, Camera becomes row 2 under row 0 of
    // the root.
    static QModelIndex parentIndex(const QTreeWidget *rows, const QTreeWidgetItem *item)
    {
        if (!item)
            return QModelIndex();
        const QTreeWidgetItem *parent = item->parent();
        const int row = parent ? parent->indexOfChild(const_cast<QTreeWidgetItem *>(item)) : rows->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item));
        return rows->model()->index(row, 0, parentIndex(rows, parent));
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so they can rely on mWindow.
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

    // Goes both ways: a chosen row has to reach the global currentObject, and signals of the page
    // and the window have to reach the tree. The signals are emitted by hand, so the connections
    // are tested without the user actions behind them.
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

    // Every row shows its whole name in every language: the translated
    // group names, the projector group three levels down included, and the
    // names the objects were given.
    void rowsShowTheirWholeName_data() { testsupport::addLanguageRows(); }
    void rowsShowTheirWholeName()
    {
        QFETCH(QString, language);
        // The data rows share one window, so only the first language adds the projector.
        if (modelRegistry.projectors.isEmpty()) {
            ScreenShapeModel *screen = addFlatScreenInTree();
            QVERIFY(screen);
            tree()->slotAddProjectors(screen->owner, QStringLiteral("QZ-N5200U"), QString(), 1);
            QCOMPARE(modelRegistry.projectors.size(), 1);
        }
        QVERIFY(testsupport::useLanguage(language));
        QTreeWidget *rows = tree()->treeWidget();
        // A row under a collapsed parent has an empty rectangle and would measure as 0 wide.
        rows->expandAll();
        QCoreApplication::processEvents();
        // The item delegate elides a text wider than its cell less these margins.
        const int margins = 2 * (rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1);
        const QFontMetrics metrics(rows->font());
        QStringList cut;
        int checked = 0;
        for (QTreeWidgetItemIterator it(rows); *it; ++it) {
            const QTreeWidgetItem *item = *it;
            const QTreeWidgetItem *parent = item->parent();
            const int row = parent ? parent->indexOfChild(const_cast<QTreeWidgetItem *>(item)) : rows->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item));
            const QModelIndex index = rows->model()->index(row, 0, parentIndex(rows, parent));
            // Proves that the computed index belongs to this item before its rectangle is used.
            QCOMPARE(index.data().toString(), item->text(0));
            ++checked;
            const int need = metrics.horizontalAdvance(item->text(0)) + margins;
            const int has = rows->visualRect(index).width();
            // Cut names are collected instead of failing at once, so one run reports each of them.
            if (need > has)
                cut << QStringLiteral("%1: needs %2, has %3").arg(item->text(0)).arg(need).arg(has);
        }
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("scene-dock-names-%1.png").arg(language)));
        // English comes back before the two checks below, because a failed check returns at once
        // and would leave the shared window in the tested language.
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        // The nine are the root, its five default children, the added screen, its projector group
        // and the projector.
        QVERIFY(checked >= 9);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }

    void deletionInTheViewDetachesTheNode()
    {
        SceneObject *light = child(QStringLiteral("Lighting"));
        QVERIFY(light && light->model);
        // Taken before the deletion, since the registry is expected to shrink by exactly one.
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
