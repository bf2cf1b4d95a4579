#include "testregistry.h"
#include "textfit.h"

#include "../../app/mainwindowfixture.h"

#include "app/ToolBarWidget.h"
#include "widgets/MyTableWidget.h"
#include "core/ModelRegistry.h"
#include "panels/projector/ProjectorListWidget.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QPushButton>

// The projector list in the real main window's bottom dock, following the
// tree and the view, selecting in the tree, and exporting from its menu.
class TestProjectorListDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    ProjectorListWidget *list() const { return mWindow->projectorList(); }
    MyTableWidget *table() const { return list()->table(); }
    int selectedRow() const
    {
        const QModelIndexList rows = table()->selectionModel()->selectedRows(0);
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    QDockWidget *dock() const { return findDock(QStringLiteral("dockWidget_ProjectorList")); }

    // The dock shown, with a flat screen on the front wall and three
    // projectors on it; made by the first function that needs them.
    void showThreeProjectors()
    {
        mWindow->projectorsDockButton()->setChecked(true);
        QTRY_VERIFY(list()->isVisible());
        if (!modelRegistry.projectors.isEmpty())
            return;
        SceneWidget *tree = mWindow->sceneWidget();
        SceneObject *screens = nullptr;
        for (SceneObject *c : rootObject->children)
            if (c->type == ObjScreenGroup)
                screens = c;
        QVERIFY(screens);
        tree->slotSelectSceneObj(screens);
        tree->findChild<QAction *>(QStringLiteral("actionFlatFront"))->trigger();
        QVERIFY(!modelRegistry.screens.isEmpty());
        SceneObject *screen = modelRegistry.screens.models.last()->owner;
        tree->slotAddProjectors(screen, QStringLiteral("QZ-N5200U"), QString(), 3);
    }

private slots:
    void initTestCase() { QVERIFY(startWindow()); }

    void cleanupTestCase()
    {
        setMenuRunner({});
        closeWindow();
    }

    void listFollowsTheSceneInTheBottomDock()
    {
        QVERIFY(dock()->isAncestorOf(list()));
        showThreeProjectors();
        QCOMPARE(mWindow->dockWidgetArea(dock()), Qt::BottomDockWidgetArea);
        QCOMPARE(modelRegistry.projectors.size(), 3);
        SceneWidget *tree = mWindow->sceneWidget();
        QTRY_COMPARE(table()->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(table()->item(r, 0)->text(), modelRegistry.projectors.models.at(r)->getName());

        // The user's click selects the projector in the tree.
        const QRect rect = table()->visualRect(table()->model()->index(0, 2));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
        ProjectorModel *first = modelRegistry.projectors.models.first();
        QCOMPARE(currentObject, first->owner);
        QCOMPARE(tree->currentSceneObject(), first->owner);
        QCOMPARE(selectedRow(), 0);

        // A projector chosen in the tree selects its row.
        ProjectorModel *third = modelRegistry.projectors.models.at(2);
        tree->slotSelectSceneObj(third->owner);
        QCOMPARE(selectedRow(), 2);

        // A move in the view and a new unit rewrite the cells.
        third->position = QVector3D(1.5f, 2.0f, -3.25f) + refPosition;
        emit mWindow->mainPage()->sigPrjPositionChangedByView(third);
        QCOMPARE(table()->item(2, ProjectorListWidget::ColZ)->text(), QStringLiteral("-3.25 m"));
        lengthUnit = UnitMillimetre;
        emit mWindow->toolBar()->sigLengthUnitChanged(UnitMillimetre);
        QCOMPARE(table()->item(2, ProjectorListWidget::ColX)->text(), QStringLiteral("1500 mm"));
        lengthUnit = UnitMetre;
        emit mWindow->toolBar()->sigLengthUnitChanged(UnitMetre);
    }

    void exportFromTheTablesMenu()
    {
        showThreeProjectors();
        QTRY_VERIFY(table()->rowCount() > 1);
        QStringList shown;
        setMenuRunner([&shown](QMenu *menu, const QPoint &) {
            for (QAction *action : menu->actions())
                shown << action->text();
            menu->actions().first()->trigger();
            return menu->actions().first();
        });
        const QString target = mHome.filePath(QStringLiteral("projectors"));
        mDialogs.fileAnswers.enqueue(target);
        const QPoint pos = table()->visualRect(table()->model()->index(1, 1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table()->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(table()->viewport(), &event);
        setMenuRunner({});
        QCOMPARE(shown, QStringList{QStringLiteral("Export to csv file")});
        QFile file(target + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), list()->csvBytes());
        QVERIFY(mDialogs.messages.isEmpty());
    }

    void grabTheDock()
    {
        showThreeProjectors();
        mWindow->resize(1400, 860);
        QTest::qWait(200);
        QVERIFY(saveTestFrame(mWindow->grab().toImage(), QStringLiteral("projector_list_window.png")));
        QVERIFY(saveTestFrame(dock()->grab().toImage(), QStringLiteral("projector_list_dock.png")));
    }

    // No header or other text of the dock is cut, in any language.
    void textsFitTheDock_data()
    {
        testsupport::addLanguageRows();
    }
    void textsFitTheDock()
    {
        QFETCH(QString, language);
        QVERIFY(testsupport::useLanguage(language));
        QTest::qWait(100);
        QVERIFY(saveTestFrame(dock()->grab().toImage(), QStringLiteral("projector_list_dock-%1.png").arg(language)));
        const QStringList cut = testsupport::cutTexts(dock());
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
};

TRELVO_TEST(TestProjectorListDock, "ProjectorListDock")
#include "tst_ProjectorListDock_gl.moc"
