#include "testregistry.h"
#include "mainwindowfixture.h"

#include "core/ModelRegistry.h"
#include "panels/projector/ProjectorListWidget.h"
#include "projectors/ProjectorModel.h"
#include "widgets/MyTableWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidgetItemIterator>

// The docks of the real window share its room: none draws over another, a
// dock too short for its content scrolls, and the scene tree keeps its names
// at the left.
class TestMainWindowDocks : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QSize mStartMinimum;
    QSize mStartSize;
    // Widths of the tree's name and type columns in the default scene.
    QPair<int, int> mStartColumns;

    QDockWidget *dock(const char *name) const { return findDock(QLatin1String(name)); }
    QTreeWidget *rows() const { return mWindow->sceneWidget()->treeWidget(); }

    // Docked docks that intersect; empty when none does.
    QStringList overlaps() const
    {
        const QList<QDockWidget *> docks{dock("dockWidget_Scene"), dock("dockWidget_Inspector"),
                                         dock("dockWidget_ProjectorList")};
        QStringList out;
        for (int i = 0; i < docks.size(); ++i) {
            for (int j = i + 1; j < docks.size(); ++j) {
                const QDockWidget *a = docks.at(i);
                const QDockWidget *b = docks.at(j);
                if (a->isVisible() && b->isVisible() && !a->isFloating() && !b->isFloating()
                    && a->geometry().intersects(b->geometry()))
                    out << a->objectName() + " over " + b->objectName();
            }
        }
        return out;
    }

    // Share of the list header's first four columns (Name, Model, Resolution,
    // Brightness) that the grab shows in the header's own orange.
    double headerShown(const QImage &grab) const
    {
        QHeaderView *header = mWindow->projectorList()->table()->horizontalHeader();
        const QPoint origin = header->mapTo(mWindow.get(), QPoint(0, 0));
        int width = 0;
        for (int c = 0; c < 4; ++c)
            width += header->sectionSize(c);
        int orange = 0;
        const int y = origin.y() + 3;
        for (int x = origin.x(); x < origin.x() + width; ++x) {
            const QColor c = grab.pixelColor(x, y);
            orange += qAbs(c.red() - 255) < 30 && qAbs(c.green() - 153) < 30 && qAbs(c.blue() - 40) < 30;
        }
        return width > 0 ? double(orange) / width : 0.0;
    }

    // Rows whose Type column icon (the groups' add buttons) lies out of the
    // tree's sight, as "name: where".
    QStringList typeIconsCut() const
    {
        QTreeWidget *tree = rows();
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
        const int left = tree->header()->sectionViewportPosition(SceneWidget::ColType);
        QStringList cut;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect iconRect(left, 0, margin + icon, 1);
            if (iconRect.left() < 0 || iconRect.right() >= tree->viewport()->width())
                cut << QStringLiteral("%1: icon at %2 of %3").arg((*it)->text(0)).arg(left).arg(tree->viewport()->width());
        }
        return cut;
    }

    // Pixels of the accent orange in rect of the grab (the add buttons' colour).
    static int orangePixels(const QImage &grab, const QRect &rect)
    {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = grab.pixelColor(x, y);
                count += c.red() > 200 && c.green() > 110 && c.green() < 190 && c.blue() < 90;
            }
        }
        return count;
    }

    QPair<int, int> columnWidths() const
    {
        return {rows()->columnWidth(SceneWidget::ColName), rows()->columnWidth(SceneWidget::ColType)};
    }

    // Presses at `at` (window coordinates), moves by delta and lets go, as the mouse does.
    void dragWindowAt(const QPoint &at, const QPoint &delta)
    {
        QWidget *target = mWindow->childAt(at);
        if (!target)
            target = mWindow.get();
        const QPoint from = target->mapFrom(mWindow.get(), at);
        auto send = [target](QEvent::Type type, const QPoint &p, Qt::MouseButtons buttons) {
            QMouseEvent e(type, p, target->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, from + delta, Qt::LeftButton);
        // The window moves the separator on its next timer turn.
        QTest::qWait(50);
        send(QEvent::MouseButtonRelease, from + delta, Qt::NoButton);
        QTest::qWait(100);
    }

    // Drags the separator below the scene dock by dy pixels as the mouse does.
    void dragSceneSeparator(int dy)
    {
        QDockWidget *scene = dock("dockWidget_Scene");
        dragWindowAt(QPoint(scene->geometry().center().x(), scene->geometry().bottom() + 1), QPoint(0, dy));
    }

    void addProjectorTo(ScreenShapeModel *screen)
    {
        SceneWidget *tree = mWindow->sceneWidget();
        tree->slotSelectSceneObj(screen->owner->findProjectorGroup());
        setProjectorChooser([](ScreenShapeModel *, const QRect &, QString *model, QString *lens) {
            *model = QStringLiteral("QZ-C4300H");
            lens->clear();
            return true;
        });
        tree->findChild<QAction *>(QStringLiteral("actionAddProjector"))->trigger();
        setProjectorChooser({});
    }

    static SceneObject *object(const QString &name)
    {
        if (name == QLatin1String("screen"))
            return modelRegistry.screens.size() ? modelRegistry.screens.models.first()->owner : nullptr;
        if (name == QLatin1String("projector"))
            return modelRegistry.projectors.size() ? modelRegistry.projectors.models.first()->owner : nullptr;
        return child(name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        mStartColumns = columnWidths();
        ScreenShapeModel *screen = addFlatScreenInTree();
        QVERIFY(screen);
        addProjectorTo(screen);
        QCOMPARE(modelRegistry.projectors.size(), 1);
        // What the window needs with the list open and every section shut.
        mWindow->projectorsDockButton()->setChecked(true);
        QTRY_VERIFY(dock("dockWidget_ProjectorList")->isVisible());
        mStartMinimum = mWindow->minimumSizeHint();
        mStartSize = mWindow->size();
    }
    void cleanupTestCase() { closeWindow(); }

    // With the list open from the status bar, every section of the
    // inspector opened: the inspector stays above the list, whose title and
    // header show; the window asks for no more room than at start.
    void openSectionsLeaveTheListClear_data()
    {
        QTest::addColumn<QString>("object");
        for (const char *name : {"Space", "Block", "Camera", "Lighting", "screen", "projector"})
            QTest::newRow(name) << name;
    }
    void openSectionsLeaveTheListClear()
    {
        QFETCH(QString, object);
        mWindow->projectorsDockButton()->setChecked(true);
        QTRY_VERIFY(dock("dockWidget_ProjectorList")->isVisible());
        SceneObject *obj = TestMainWindowDocks::object(object);
        QVERIFY(obj);
        select(obj);
        QWidget *panel = mWindow->inspectorWidget()->panelForKind(obj->type);
        QVERIFY(panel);
        const QString frameName = QStringLiteral("docks-%1").arg(object);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), frameName + QStringLiteral("-closed.png")));
        // Sub-sections show once their section is open: three rounds.
        int opened = 0;
        for (int round = 0; round < 3; ++round) {
            for (QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
                if (b->isVisible() && b->isCheckable() && !b->isChecked()
                    && b->objectName().startsWith(QLatin1String("toolButton_"))) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    ++opened;
                }
            }
            QTest::qWait(50);
        }
        QVERIFY(opened > 0);
        QTest::qWait(200);
        const QImage grab = screenFrame(mWindow.get());
        QVERIFY(saveTestFrame(grab, frameName + QStringLiteral("-open.png")));

        QVERIFY2(overlaps().isEmpty(), qPrintable(overlaps().join(", ")));
        QDockWidget *list = dock("dockWidget_ProjectorList");
        QHeaderView *header = mWindow->projectorList()->table()->horizontalHeader();
        QVERIFY(header->isVisible());
        const QRect headerRect(header->mapTo(mWindow.get(), QPoint(0, 0)), header->size());
        QVERIFY(list->geometry().contains(headerRect));
        QVERIFY2(headerShown(grab) > 0.6, qPrintable(QString::number(headerShown(grab))));
        // The docks fit the smallest window the program opens: a taller
        // minimum would push a maximised window's docks over each other.
        QVERIFY(mWindow->minimumSizeHint().height() <= mStartMinimum.height());
        QVERIFY(mWindow->minimumSizeHint().height() <= initialWindowSize(0).height());
        QCOMPARE(mWindow->size(), mStartSize);
    }

    // With six screens the tree is longer than its dock: after the separator
    // to the inspector is dragged either way the tree still scrolls, its
    // last row can be reached and nothing of it lies under the inspector.
    void shortTreeScrolls_data()
    {
        QTest::addColumn<int>("drag");
        QTest::newRow("scene shorter") << -150;
        QTest::newRow("scene taller") << 150;
        QTest::newRow("scene at its smallest") << -600;
    }
    void shortTreeScrolls()
    {
        QFETCH(int, drag);
        mWindow->projectorsDockButton()->setChecked(true);
        while (modelRegistry.screens.size() < 6)
            QVERIFY(addFlatScreenInTree());
        QDockWidget *scene = dock("dockWidget_Scene");
        const int before = scene->height();
        dragSceneSeparator(drag);
        QVERIFY(drag < 0 ? scene->height() < before : scene->height() > before);
        QVERIFY2(overlaps().isEmpty(), qPrintable(overlaps().join(", ")));

        QTreeWidget *tree = rows();
        const QRect treeRect(tree->mapTo(scene, QPoint(0, 0)), tree->size());
        QVERIFY(scene->rect().contains(treeRect));
        int rowsHeight = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            rowsHeight += tree->visualItemRect(*it).height();
        if (rowsHeight > tree->viewport()->height())
            QVERIFY(tree->verticalScrollBar()->isVisible());
        QTreeWidgetItem *last = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            last = *it;
        tree->scrollToItem(last);
        QVERIFY(tree->viewport()->rect().contains(tree->visualItemRect(last)));
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()),
                              QStringLiteral("docks-tree-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))
                                  .replace(QLatin1Char(' '), QLatin1Char('-'))));
        tree->scrollToTop();
    }

    // A click beside a row's icon, then a screen added: the names keep their
    // place at the left (the tree once scrolled them to "pace", "lock").
    void namesStayAtTheLeft_data()
    {
        QTest::addColumn<int>("screens");
        QTest::newRow("short tree") << 1;
        QTest::newRow("tree with a scroll bar") << 6;
    }
    void namesStayAtTheLeft()
    {
        QFETCH(int, screens);
        mWindow->projectorsDockButton()->setChecked(false);
        while (modelRegistry.screens.size() > screens) {
            select(modelRegistry.screens.models.last()->owner);
            mWindow->mainPage()->deleteSceneObj(modelRegistry.screens.models.last()->owner);
        }
        while (modelRegistry.screens.size() < screens)
            QVERIFY(addFlatScreenInTree());
        QTreeWidget *tree = rows();
        QTreeWidgetItem *space = mWindow->sceneWidget()->findTreeItem(child(QStringLiteral("Space")));
        const int nameAt = tree->visualItemRect(space).left();
        QVERIFY(nameAt > 0);
        QTreeWidgetItem *group = mWindow->sceneWidget()->findTreeItem(screensGroup());
        const QRect groupRow = tree->visualItemRect(group);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(tree->viewport()->width() - 4, groupRow.center().y()));
        // The view scrolls to a clicked cell once no double click can follow;
        // the columns fit the dock, so there is nothing to scroll sideways to.
        QTest::qWait(QApplication::doubleClickInterval() + 300);
        // the columns fit the viewport (the tree holds its sideways bar at 0, so
        // the bar itself would tell nothing)
        QVERIFY2(tree->header()->length() <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 wide in %2").arg(tree->header()->length()).arg(tree->viewport()->width())));
        QCOMPARE(tree->header()->offset(), 0);
        QCOMPARE(tree->visualItemRect(space).left(), nameAt);
        QVERIFY(addFlatScreenInTree());
        QTest::qWait(100);
        // the columns fit the viewport (the tree holds its sideways bar at 0, so
        // the bar itself would tell nothing)
        QVERIFY2(tree->header()->length() <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 wide in %2").arg(tree->header()->length()).arg(tree->viewport()->width())));
        QCOMPARE(tree->header()->offset(), 0);
        QVERIFY2(typeIconsCut().isEmpty(), qPrintable(typeIconsCut().join('\n')));
        space = mWindow->sceneWidget()->findTreeItem(child(QStringLiteral("Space")));
        QCOMPARE(tree->visualItemRect(space).left(), nameAt);
        // The added screen's row is in sight.
        QTreeWidgetItem *added = mWindow->sceneWidget()->findTreeItem(modelRegistry.screens.models.last()->owner);
        QVERIFY(added);
        const QRect addedRow = tree->visualItemRect(added);
        QVERIFY2(tree->viewport()->rect().contains(addedRow.center()),
                 qPrintable(QStringLiteral("row at %1 of %2").arg(addedRow.center().y()).arg(tree->viewport()->height())));
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()),
                              QStringLiteral("docks-names-%1.png").arg(screens)));
    }

    // A name longer than the dock is wide is cut in its middle: the Type
    // column's icons and the groups' add buttons stay in sight, and the name
    // column gives its width back when Undo, Reset scene or New takes the
    // name away.
    void longNameLeavesTheTypeColumnInSight_data()
    {
        QTest::addColumn<QString>("restore");
        QTest::newRow("undo") << "undo";
        QTest::newRow("reset scene") << "reset";
        QTest::newRow("new project") << "new";
    }
    void longNameLeavesTheTypeColumnInSight()
    {
        QFETCH(QString, restore);
        if (modelRegistry.screens.size() == 0)
            QVERIFY(addFlatScreenInTree());
        SceneObject *screen = modelRegistry.screens.models.first()->owner;
        QTreeWidget *tree = rows();
        tree->expandAll();
        QCoreApplication::processEvents();
        const QPair<int, int> before = columnWidths();
        const QString oldName = screen->name;

        // Renamed in the tree, as the user does.
        const QString longName = QStringLiteral("Main projection screen in the large hall, north wall (upper)");
        QCOMPARE(longName.size(), 60);
        tree->editItem(mWindow->sceneWidget()->findTreeItem(screen), SceneWidget::ColName);
        auto *editor = tree->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(longName);
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit is committed on the next turn of the event loop.
        QTRY_COMPARE(screen->name, longName);
        QVERIFY(QFontMetrics(tree->font()).horizontalAdvance(longName) > tree->viewport()->width());

        QVERIFY2(typeIconsCut().isEmpty(), qPrintable(typeIconsCut().join('\n')));
        // the columns fit the viewport (the tree holds its sideways bar at 0, so
        // the bar itself would tell nothing)
        QVERIFY2(tree->header()->length() <= tree->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 wide in %2").arg(tree->header()->length()).arg(tree->viewport()->width())));
        QCOMPARE(tree->header()->offset(), 0);
        // The screens group's add button is drawn where the user sees it.
        QTreeWidgetItem *group = mWindow->sceneWidget()->findTreeItem(screensGroup());
        tree->scrollToItem(group, QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        const QImage grab = screenFrame(mWindow.get());
        QVERIFY(saveTestFrame(grab, QStringLiteral("docks-long-name-%1.png").arg(restore)));
        const QRect groupRow = tree->visualItemRect(group);
        const QRect typeCell(tree->header()->sectionViewportPosition(SceneWidget::ColType), groupRow.top(),
                             tree->columnWidth(SceneWidget::ColType), groupRow.height());
        const QRect shown = typeCell.intersected(tree->viewport()->rect());
        QVERIFY(orangePixels(grab, QRect(tree->viewport()->mapTo(mWindow.get(), shown.topLeft()), shown.size())) > 20);

        if (restore == QLatin1String("undo")) {
            mWindow->mainPage()->undo();
            QCOMPARE(screen->name, oldName);
            QCOMPARE(columnWidths(), before);
        } else {
            if (restore == QLatin1String("new")) {
                mDialogs.answers.enqueue(MsgNo);
                mWindow->slotNewProject();
            } else {
                mWindow->slotResetScene();
            }
            QCOMPARE(modelRegistry.screens.size(), 0);
            QCOMPARE(columnWidths(), mStartColumns);
        }
        QVERIFY2(typeIconsCut().isEmpty(), qPrintable(typeIconsCut().join('\n')));
    }

    // The separators between the docks and the view are several pixels
    // wide, and a press anywhere across one drags it.
    void separatorsCanBeGrabbed_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("docks | view") << "docks | view";
        QTest::newRow("scene / inspector") << "scene / inspector";
    }
    void separatorsCanBeGrabbed()
    {
        QFETCH(QString, separator);
        mWindow->projectorsDockButton()->setChecked(false);
        QDockWidget *scene = dock("dockWidget_Scene");
        QDockWidget *inspector = dock("dockWidget_Inspector");
        QTRY_VERIFY(scene->isVisible() && inspector->isVisible());
        const bool sideways = separator == QLatin1String("docks | view");
        // The band between the two neighbours, in window coordinates.
        QRect band;
        if (sideways) {
            const QRect view(mWindow->centralWidget()->mapTo(mWindow.get(), QPoint(0, 0)),
                             mWindow->centralWidget()->size());
            band = QRect(QPoint(scene->geometry().right() + 1, scene->geometry().center().y()),
                         QPoint(view.left() - 1, scene->geometry().center().y()));
        } else {
            band = QRect(QPoint(scene->geometry().center().x(), scene->geometry().bottom() + 1),
                         QPoint(scene->geometry().center().x(), inspector->geometry().top() - 1));
        }
        const int width = sideways ? band.width() : band.height();
        QVERIFY2(width >= 4, qPrintable(QString::number(width)));
        const auto size = [&] { return sideways ? scene->width() : scene->height(); };
        // Its first, middle and last pixel row each take the drag.
        for (int offset : {0, width / 2, width - 1}) {
            const QPoint at = band.topLeft() + (sideways ? QPoint(offset, 0) : QPoint(0, offset));
            const QWidget *hit = mWindow->childAt(at);
            QVERIFY2(!hit, qPrintable(hit ? hit->objectName() : QString()));
            const int start = size();
            dragWindowAt(at, sideways ? QPoint(30, 0) : QPoint(0, 30));
            QCOMPARE(size(), start + 30);
            dragWindowAt(at + (sideways ? QPoint(30, 0) : QPoint(0, 30)), sideways ? QPoint(-30, 0) : QPoint(0, -30));
            QCOMPARE(size(), start);
        }
    }
};

TRELVO_TEST(TestMainWindowDocks, "MainWindowDocks")
#include "tst_MainWindowDocks_gl.moc"
