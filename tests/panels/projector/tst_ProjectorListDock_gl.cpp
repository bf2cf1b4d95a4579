/*
 * Drives the projector list inside a running main window and checks that it stays in step with the
 * tree, the view and the inspector panel. The window is started once and shared, so scene,
 * selection and language carry over between the test functions, and showThreeProjectors() builds
 * the scene when it still has no projectors. Responders answer menus and dialogs in place of the
 * user. The row test takes a step to prepare and a step to change, then compares the row as it
 * stands with the same row after a full rebuild.
 */
#include "testregistry.h"
#include "textfit.h"

#include "../../app/mainwindowfixture.h"

#include "app/ToolBarWidget.h"
#include "widgets/MyTableWidget.h"
#include "core/ModelRegistry.h"
#include "mainpage/DialogSeams.h"
#include "panels/projector/ProjectorListWidget.h"
#include "panels/projector/ProjectorWidget.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>

// One step a user takes on the projector the list shows.
struct ListStep {
    std::function<void(ProjectorModel *)> run;
    void operator()(ProjectorModel *prj) const { run(prj); }
};
// Registering the type lets addColumn and QFETCH carry a step through the test data table.
Q_DECLARE_METATYPE(ListStep)

// The projector list in the real main window's bottom dock, following the
// tree and the view, selecting in the tree, and exporting from its menu.
class TestProjectorListDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    const QString kZoomModel = QStringLiteral("QZ-N7000U");
    // Made by the first row of rowFollowsEveryChange() and used again by the later ones. The
    // registry lists the model; this is a plain pointer that does not own it.
    ProjectorModel *mZoomPrj = nullptr;

    ProjectorListWidget *list() const { return mWindow->projectorList(); }
    MyTableWidget *table() const { return list()->table(); }
    int selectedRow() const
    {
        // selectedRows() counts a row only when it is selected as a whole; -1 stands for no such
        // row.
        const QModelIndexList rows = table()->selectionModel()->selectedRows(0);
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    QDockWidget *dock() const { return findDock(QStringLiteral("dockWidget_ProjectorList")); }

    // The dock shown, with a flat screen on the front wall and three
    // projectors on it; made by the first function that needs them.
    void showThreeProjectors()
    {
        // Checking a button that is already checked changes nothing, so this can be repeated by
        // each test that needs the dock.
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
        // The action above has just added the flat screen, so it is the last one in the registry;
        // its scene object is the parent for the projectors.
        SceneObject *screen = modelRegistry.screens.models.last()->owner;
        tree->slotAddProjectors(screen, QStringLiteral("QZ-N5200U"), QString(), 3);
    }

    QStringList rowTexts(int row) const
    {
        QStringList texts;
        // A missing item adds an empty string, so the result has one entry for each column and can
        // be indexed with the column constants.
        for (int c = 0; c < table()->columnCount(); ++c)
            texts << (table()->item(row, c) ? table()->item(row, c)->text() : QString());
        return texts;
    }

    // Replace Projector as the tree's menu offers it, the dialog answering
    // with the model and lens.
    void replaceInTree(ProjectorModel *prj, const QString &model, const QString &lens)
    {
        // The replace action carries no argument, so the projector has to be the selected object
        // before the trigger.
        select(prj->owner);
        // Returning true accepts the dialog; the model and lens go back through the two string
        // pointers.
        setProjectorChooser([model, lens](ScreenShapeModel *, const QRect &, QString *m, QString *l) {
            *m = model;
            *l = lens;
            return true;
        });
        mWindow->sceneWidget()->findChild<QAction *>(QStringLiteral("actionReplaceProjector"))->trigger();
        // The chooser is cleared at once, so that these answers do not serve a later replacement.
        setProjectorChooser({});
    }

    ProjectorWidget *projectorPanel() const { return mWindow->inspectorWidget()->findChild<ProjectorWidget *>(); }

private slots:
    void initTestCase() { QVERIFY(startWindow()); }

    void cleanupTestCase()
    {
        setMenuRunner({});
        setProjectorChooser({});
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
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the table itself.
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
        // The model was changed directly, so the signal is emitted by hand in place of the view.
        // The cells show positions relative to refPosition; since that was added above, z reads
        // -3.25 m again.
        emit mWindow->mainPage()->sigPrjPositionChangedByView(third);
        QCOMPARE(table()->item(2, ProjectorListWidget::ColZ)->text(), QStringLiteral("-3.25 m"));
        // The global unit is set before the signal, so that a slot which reads either one sees
        // millimetres; x = 1.5 m then reads 1500 mm.
        lengthUnit = UnitMillimetre;
        emit mWindow->toolBar()->sigLengthUnitChanged(UnitMillimetre);
        QCOMPARE(table()->item(2, ProjectorListWidget::ColX)->text(), QStringLiteral("1500 mm"));
        // Metres come back because the window and the unit outlive this function.
        lengthUnit = UnitMetre;
        emit mWindow->toolBar()->sigLengthUnitChanged(UnitMetre);
    }

    // Whatever changes a projector, its row says at once what a rebuilt
    // list would say, without another selection.
    void rowFollowsEveryChange_data()
    {
        // An empty lens column means that the lens text is not compared; the row must still change
        // and match a rebuild.
        QTest::addColumn<ListStep>("prepare");
        QTest::addColumn<ListStep>("change");
        QTest::addColumn<QString>("lens");
        const ListStep none{[](ProjectorModel *) {}};
        QTest::newRow("Replace Projector in the tree, another lens")
            << none
            << ListStep{[this](ProjectorModel *p) { replaceInTree(p, kZoomModel, QStringLiteral("QZ-LZ09")); }}
            << "QZ-LZ09";
        QTest::newRow("Replace from the view's menu, another model")
            << ListStep{[this](ProjectorModel *p) { select(p->owner); }}
            << ListStep{[this](ProjectorModel *p) {
                   // Confirms that the selection made in the prepare step has reached the view's
                   // own list before its menu action is triggered.
                   QVERIFY(mWindow->mainPage()->scene()->mSelectedProjectors.contains(p));
                   setProjectorChooser([](ScreenShapeModel *, const QRect &, QString *m, QString *l) {
                       *m = QStringLiteral("QZ-N8200U");
                       *l = QString();
                       return true;
                   });
                   mWindow->mainPage()->findChild<QAction *>(QStringLiteral("actionReplace"))->trigger();
                   setProjectorChooser({});
               }}
            << "";
        // The row starts with QZ-LZ13, prepare swaps in QZ-LZ19, and one undo has to bring QZ-LZ13
        // back into the cell.
        QTest::newRow("Undo of a replacement")
            << ListStep{[this](ProjectorModel *p) { replaceInTree(p, kZoomModel, QStringLiteral("QZ-LZ19")); }}
            << ListStep{[this](ProjectorModel *) { mWindow->mainPage()->undo(); }} << "QZ-LZ13";
        QTest::newRow("ceiling installation in the panel")
            << ListStep{[this](ProjectorModel *p) { select(p->owner); }}
            << ListStep{[this](ProjectorModel *) {
                   // A combo box signals only when its index really changes, so this step counts
                   // on another entry being shown at first.
                   const QString name = QStringLiteral("comboBox_Installation");
                   projectorPanel()->findChild<QComboBox *>(name)->setCurrentIndex(1);
               }}
            << "";
    }

    void rowFollowsEveryChange()
    {
        QFETCH(ListStep, prepare);
        QFETCH(ListStep, change);
        QFETCH(QString, lens);
        showThreeProjectors();
        // A projector with a zoom lens and lens shift, on the first screen;
        // every row starts from it as it was made.
        if (!mZoomPrj) {
            mWindow->sceneWidget()->slotAddProjectors(modelRegistry.screens.models.first()->owner, kZoomModel,
                                                      QStringLiteral("QZ-LZ13"), 1);
            mZoomPrj = modelRegistry.projectors.models.last();
        }
        ProjectorModel *prj = mZoomPrj;
        // The projector is shared by the data rows, so model and lens are set back here; otherwise
        // the replacement of one row would be the starting point of the next.
        mWindow->mainPage()->slotReplaceProjector(prj->owner, kZoomModel,
                                                  qMakePair(LensOfficial, QStringLiteral("QZ-LZ13")));
        prj->mLensShift.shiftV = -55.0f;
        mWindow->mainPage()->slotPrjLensEditChanged(prj);
        // Selecting the screen takes the selection off the projector, so a step that needs it
        // selected has to do that itself.
        select(modelRegistry.screens.models.first()->owner);
        list()->updatePrjList();
        // mPrjIndex serves as the row number; the shift of -55.00 checked next shows that it leads
        // to the right row.
        const int row = prj->mPrjIndex;
        QCOMPARE(table()->item(row, ProjectorListWidget::ColShiftV)->text(), QStringLiteral("-55.00"));
        prepare(prj);
        // Taken after prepare, so that only the effect of the change step is measured.
        const QStringList before = rowTexts(row);

        change(prj);
        // Read without waiting for events, since the row has to be right as soon as the change
        // returns.
        const QStringList after = rowTexts(row);
        // Makes a file name from the row's tag: each run of other characters becomes one dash, so
        // "Undo of a replacement" gives "Undo-of-a-replacement".
        const QString tag = QString::fromLatin1(QTest::currentDataTag())
                                .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
        QVERIFY(saveTestFrame(mWindow->grab().toImage(), QStringLiteral("list-row-%1.png").arg(tag)));
        QVERIFY2(after != before, "the change shows nowhere in the row");
        if (!lens.isEmpty())
            QCOMPARE(after.at(ProjectorListWidget::ColLens), lens);
        // The rebuild reads the model afresh, so a column that the change failed to update shows
        // up as a difference here.
        list()->updatePrjList();
        QCOMPARE(after, rowTexts(row));
    }

    void exportFromTheTablesMenu()
    {
        showThreeProjectors();
        // The menu is opened on row 1 below, so at least two rows are needed.
        QTRY_VERIFY(table()->rowCount() > 1);
        QStringList shown;
        // Takes the place of running the menu: it notes the texts offered, triggers the first
        // action and returns it as the user's choice.
        setMenuRunner([&shown](QMenu *menu, const QPoint &) {
            for (QAction *action : menu->actions())
                shown << action->text();
            menu->actions().first()->trigger();
            return menu->actions().first();
        });
        // The answer has no extension, while the file opened below ends in .csv, so the export has
        // to add it.
        const QString target = mHome.filePath(QStringLiteral("projectors"));
        mDialogs.fileAnswers.enqueue(target);
        const QPoint pos = table()->visualRect(table()->model()->index(1, 1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table()->viewport()->mapToGlobal(pos));
        // sendEvent() returns after the event has been handled, so the menu runner can be cleared
        // right after it.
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
        // Gives the resized window time to lay itself out and repaint before it is grabbed.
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
        // English is restored before the verdict, so that a cut text does not leave the shared
        // window in another language.
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
};

TRELVO_TEST(TestProjectorListDock, "ProjectorListDock")
#include "tst_ProjectorListDock_gl.moc"
