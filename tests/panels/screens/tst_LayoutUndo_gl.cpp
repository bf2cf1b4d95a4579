#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "app/MainWindow.h"
#include "panels/projector/ProjectorListWidget.h"
#include "widgets/MyTableWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Layouts made in the real main window's screen panels and taken back with
// Undo: each layout action is one step that brings the layout before it back
// whole (its projectors with their names, lenses and places, the tree rows,
// the projector list), asks at most once, keeps everything on "No", and
// Redo brings the layout Undo took away.
class TestLayoutUndo : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    SceneWidget *tree() const { return mWindow->sceneWidget(); }
    CommandCareTaker *history() const { return page()->commandCareTaker(); }

    template <class T>
    static T *in(QWidget *panel, const char *name)
    {
        return panel->findChild<T *>(QLatin1String(name));
    }

    // The Start button the user sees (the section's own hides under the panel's title).
    static QPushButton *startButton(QWidget *panel)
    {
        for (QPushButton *b : panel->findChildren<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"))) {
            if (b->isVisible())
                return b;
        }
        return nullptr;
    }

    // A screen of the kind added and chosen in the scene tree, its panel
    // shown with the shape and layout sections open.
    ScreenPanelBase *addScreen(const char *action, ScreenShapeModel **screen)
    {
        ScreenPanelBase *panel = LayoutWindowCase::addScreen(QLatin1String(action), screen);
        if (panel)
            in<QToolButton>(panel, "toolButton_Shape")->setChecked(true);
        return panel;
    }

    // What a user sees of the screen's layout: each projector (its node,
    // name, model, lens, place and turn, in the screen's order), the tree's
    // rows under the projector group, the rows of the projector list and
    // the projectors of the scene.
    QStringList layoutSeen(ScreenShapeModel *screen) const
    {
        const auto v = [](const QVector3D &p) {
            return QStringLiteral("%1 %2 %3").arg(double(p.x()), 0, 'g', 9).arg(double(p.y()), 0, 'g', 9).arg(
                double(p.z()), 0, 'g', 9);
        };
        QStringList out;
        for (const ProjectorModel *prj : screen->mLayoutPrjs)
            out << QStringLiteral("%1 %2 %3 [%4] at %5 turned %6")
                       .arg(prj->getName(), prj->mModelName, prj->mLensPartName)
                       .arg(quintptr(prj->owner), 0, 16)
                       .arg(v(prj->position), v(prj->rotation));
        QStringList rows;
        if (QTreeWidgetItem *group = tree()->findTreeItem(screen->owner->findProjectorGroup())) {
            for (int i = 0; i < group->childCount(); ++i)
                rows << group->child(i)->text(SceneWidget::ColName);
        }
        out << QStringLiteral("tree: ") + rows.join(QLatin1Char(','));
        out << QStringLiteral("listed %1, list rows %2")
                   .arg(modelRegistry.projectors.size())
                   .arg(mWindow->projectorList()->table()->rowCount());
        return out;
    }

    // The questions asked (the layout's own reports aside).
    QStringList questions() const
    {
        return mDialogs.messages.filter(QStringLiteral("Do you want to delete"));
    }

    // The arrangement started by a layout has ended, and the frames after it
    // have measured the projectors.
    bool arranged(QSignalSpy &finished, int count)
    {
        if (!QTest::qWaitFor([&] { return finished.count() >= count; }, 60000))
            return false;
        glpage::drawFrames(page(), 2, true, QStringLiteral("layout"));
        return page()->pendingArrangeKind() == 0 && !progressOpen();
    }

    // Undo or Redo, then the frames that measure the layout put back; no
    // arrangement may start from it.
    void step(bool undo)
    {
        undo ? page()->undo() : page()->redo();
        glpage::drawFrames(page(), 2, true, QStringLiteral("undone layout"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow(QStringLiteral("QZ-C4300H")));
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    void init() { mDialogs.clear(); }

    void cleanup()
    {
        // The next screen stands where this one did.
        for (ScreenShapeModel *screen : modelRegistry.screens.models) {
            if (screen->mShapeType == ShapeFulldome || screen->mShapeType == ShapeHalfdome
                || screen->mShapeType == ShapePartialdome) {
                page()->deleteSceneObj(screen->owner);
                break;
            }
        }
        page()->resetCommandCareTaker();
    }

    // Best on a full dome replaces its layout: one Undo asks once (No keeps
    // every projector), brings the layout from before back and Redo the new one.
    void fullDomeBestIsOneStep()
    {
        ScreenShapeModel *dome = nullptr;
        ScreenPanelBase *panel = addScreen("actionAddFullDome", &dome);
        QVERIFY(panel);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        in<QPushButton>(panel, "pushButton_ByQuantity")->click();
        const int stepsBefore = history()->undoSteps();
        in<QPushButton>(panel, "pushButton_QuantitySelPrjModel")->click();
        QVERIFY(arranged(finished, 1));
        QVERIFY(questions().isEmpty());
        QVERIFY(dome->mLayoutPrjs.size() > 1);
        QCOMPARE(history()->undoSteps(), stepsBefore + 1);
        const QStringList first = layoutSeen(dome);

        // Best with nothing changed: the same layout, its projectors kept, no step.
        in<QPushButton>(panel, "pushButton_QuantityLayoutBest")->click();
        QVERIFY(arranged(finished, 2));
        QCOMPARE(layoutSeen(dome), first);
        QCOMPARE(history()->undoSteps(), stepsBefore + 1);

        // Two fewer typed, then Best plans the count again.
        in<QSpinBox>(panel, "spinBox_QuantityProjectorCount")->setValue(dome->mLayoutPrjs.size() - 2);
        QVERIFY(arranged(finished, 3));
        QCOMPARE(history()->undoSteps(), stepsBefore + 2);
        const QStringList chosen = layoutSeen(dome);
        QVERIFY(chosen != first);
        in<QPushButton>(panel, "pushButton_QuantityLayoutBest")->click();
        QVERIFY(arranged(finished, 4));
        QCOMPARE(history()->undoSteps(), stepsBefore + 3);
        const QStringList best = layoutSeen(dome);
        QVERIFY(best != chosen);
        const int added = dome->mLayoutPrjs.size();

        // "No": the whole new layout stays, and so does its entry.
        mDialogs.answers.enqueue(MsgNo);
        step(true);
        QCOMPARE(questions(), QStringList{QStringLiteral("Do you want to delete %1 projectors?").arg(added)});
        QCOMPARE(layoutSeen(dome), best);
        QCOMPARE(history()->undoSteps(), stepsBefore + 3);
        QVERIFY(history()->isRedoEmpty());

        mDialogs.messages.clear();
        step(true);
        QCOMPARE(questions().size(), 1);
        QCOMPARE(layoutSeen(dome), chosen);
        QCOMPARE(page()->pendingArrangeKind(), 0);
        // For a person: the layout put back, in the tree and, from above, the view.
        page()->switchToTopView();
        glpage::drawFrames(page(), 2, false, QStringLiteral("top view"));
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("layout-undone-fulldome.png")));
        page()->resetView();
        step(false);
        QCOMPARE(questions().size(), 1);
        QCOMPARE(layoutSeen(dome), best);
        step(true);
        QCOMPARE(layoutSeen(dome), chosen);
        // the typed count replaced the projectors: its Undo asks too
        step(true);
        QCOMPARE(layoutSeen(dome), first);
        QCOMPARE(questions().size(), 3);
        // The first layout goes as one step too, back to no projector.
        step(true);
        QCOMPARE(questions().size(), 4);
        QVERIFY(dome->mLayoutPrjs.isEmpty());
        QCOMPARE(history()->undoSteps(), stepsBefore);
        // No layout, no note of overlaps left in it.
        QVERIFY(!mWindow->overlapLabel()->isVisible());
        step(false);
        QCOMPARE(layoutSeen(dome), first);
    }

    // By distance, by quantity, another count: each Undo brings the layout
    // before back, each Redo the one after, with their projectors' names,
    // lenses and places.
    void partialDomeLayoutsComeBackOneUndoEach()
    {
        ScreenShapeModel *dome = nullptr;
        ScreenPanelBase *panel = addScreen("actionAddPartialDome", &dome);
        QVERIFY(panel);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        const int stepsBefore = history()->undoSteps();
        QList<QStringList> layouts{layoutSeen(dome)};
        in<QPushButton>(panel, "pushButton_ByDistance")->click();
        typeInto(in<QDoubleSpinBox>(panel, "spinBox_LayoutDistance"), QStringLiteral("5"));
        in<QPushButton>(panel, "pushButton_DistanceSelPrjModel")->click();
        QVERIFY(arranged(finished, 1));
        QVERIFY(dome->mLayoutPrjs.size() > 1);
        layouts << layoutSeen(dome);

        in<QPushButton>(panel, "pushButton_ByQuantity")->click();
        in<QPushButton>(panel, "pushButton_QuantitySelPrjModel")->click();
        layouts << layoutSeen(dome);
        for (int count : {6, 4}) {
            auto *spin = in<QSpinBox>(panel, "spinBox_QuantityProjectorCount");
            if (spin->value() == count)
                continue;
            spin->setValue(count);
            QCOMPARE(dome->mLayoutPrjs.size(), count);
            glpage::drawFrames(page(), 2, true, QStringLiteral("count"));
            layouts << layoutSeen(dome);
        }
        QVERIFY(questions().isEmpty());
        QCOMPARE(history()->undoSteps(), stepsBefore + layouts.size() - 1);

        for (int i = layouts.size() - 2; i >= 0; --i) {
            mDialogs.messages.clear();
            step(true);
            QVERIFY(questions().size() <= 1);
            QCOMPARE(layoutSeen(dome), layouts.at(i));
        }
        for (int i = 1; i < layouts.size(); ++i) {
            step(false);
            QCOMPARE(layoutSeen(dome), layouts.at(i));
        }
        // The panel's count follows the layout put back.
        step(true);
        QCOMPARE(in<QSpinBox>(panel, "spinBox_QuantityProjectorCount")->value(), dome->mLayoutPrjs.size());
    }

    // A cap edit, then Start re-arranges for the new cap: Undo takes back
    // the arrangement only (the old projectors where they stood, the cap
    // as edited), Redo the arrangement again.
    void halfDomeStartUndoneKeepsTheCapEdit()
    {
        ScreenShapeModel *dome = nullptr;
        ScreenPanelBase *panel = addScreen("actionAddHalfDome", &dome);
        QVERIFY(panel);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        in<QPushButton>(panel, "pushButton_ByDistance")->click();
        typeInto(in<QDoubleSpinBox>(panel, "spinBox_LayoutDistance"), QStringLiteral("5"));
        in<QPushButton>(panel, "pushButton_DistanceSelPrjModel")->click();
        QVERIFY(arranged(finished, 1));
        const QStringList laidOut = layoutSeen(dome);
        const float cap = dome->mCapSize;

        // A cap that leaves room for fewer projectors.
        typeInto(in<QDoubleSpinBox>(panel, "spinBox_CapSize"), QStringLiteral("60"));
        QCOMPARE(dome->mCapSize, 60.0f);
        QVERIFY(cap != 60.0f);
        QCOMPARE(layoutSeen(dome), laidOut);
        QPushButton *start = startButton(panel);
        QVERIFY(start);
        start->click();
        QVERIFY(arranged(finished, 2));
        const QStringList started = layoutSeen(dome);
        QVERIFY(dome->mLayoutPrjs.size() < laidOut.size() - 2);
        QVERIFY(questions().isEmpty());

        step(true);
        QVERIFY(questions().size() <= 1);
        QCOMPARE(dome->mCapSize, 60.0f);
        QCOMPARE(layoutSeen(dome), laidOut);
        step(false);
        QCOMPARE(layoutSeen(dome), started);
        step(true);
        step(true);
        QCOMPARE(dome->mCapSize, cap);
        QCOMPARE(layoutSeen(dome), laidOut);
    }

    // A layout number changed and undone, then Start (or Best): with nothing
    // changed since, Undo and Redo stay as they were and Redo brings the
    // changed layout back. Where a projector was moved by hand before, Start
    // puts it back in its place: a new step, which empties the redo list.
    void startAfterUndo_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<bool>("best");
        QTest::addColumn<bool>("moved");
        const QString flat = QStringLiteral("actionAddFlatScreen");
        QTest::newRow("flat distance 7 to 5") << flat << true << false << false;
        QTest::newRow("flat quantity two more") << flat << false << false << false;
        QTest::newRow("flat quantity two more, best") << flat << false << true << false;
        QTest::newRow("half dome distance 7 to 5") << QStringLiteral("actionAddHalfDome") << true << false << false;
        QTest::newRow("flat distance 7 to 5, one moved") << flat << true << false << true;
    }
    void startAfterUndo()
    {
        QFETCH(QString, action);
        QFETCH(bool, byDistance);
        QFETCH(bool, best);
        QFETCH(bool, moved);
        const QList<ScreenShapeModel *> before = modelRegistry.screens.models;
        const auto dropAdded = qScopeGuard([&] { dropScreensAddedSince(before); });
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(qPrintable(action), &screen);
        QVERIFY(panel);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        auto *distance = in<QDoubleSpinBox>(panel, "spinBox_LayoutDistance");
        in<QPushButton>(panel, byDistance ? "pushButton_ByDistance" : "pushButton_ByQuantity")->click();
        if (byDistance)
            typeInto(distance, QStringLiteral("7"));
        in<QPushButton>(panel, byDistance ? "pushButton_DistanceSelPrjModel" : "pushButton_QuantitySelPrjModel")
            ->click();
        QVERIFY(arranged(finished, 1));
        QVERIFY(screen->mLayoutPrjs.size() > 1);
        if (moved) {
            ProjectorModel *prj = screen->mLayoutPrjs.first();
            prj->prevPosition = prj->position;
            prj->prevRotation = prj->rotation;
            prj->position += QVector3D(0.3f, 0.0f, 0.0f);
            page()->setUndoMoveByView(prj);
        }
        const QStringList laidOut = layoutSeen(screen);

        if (byDistance) {
            typeInto(distance, QStringLiteral("5"));
            QCOMPARE(screen->mLayoutDistance, 5.0f);
        } else {
            in<QSpinBox>(panel, "spinBox_QuantityProjectorCount")->setValue(screen->mLayoutPrjs.size() + 2);
        }
        QVERIFY(arranged(finished, 2));
        const QStringList changed = layoutSeen(screen);
        QVERIFY(changed != laidOut);
        const int steps = history()->undoSteps();
        step(true);
        QCOMPARE(layoutSeen(screen), laidOut);
        QCOMPARE(history()->undoSteps(), steps - 1);
        QCOMPARE(history()->redoSteps(), 1);

        QPushButton *start = best ? in<QPushButton>(panel, "pushButton_QuantityLayoutBest") : startButton(panel);
        QVERIFY(start);
        start->click();
        QVERIFY(arranged(finished, 3));
        QAction *redo = page()->findChild<QAction *>(QStringLiteral("actionRedo"));
        QVERIFY(redo);
        if (!moved) {
            QCOMPARE(layoutSeen(screen), laidOut);
            QCOMPARE(history()->undoSteps(), steps - 1);
            QCOMPARE(history()->redoSteps(), 1);
            QVERIFY(redo->isEnabled());
            step(false);
            QCOMPARE(layoutSeen(screen), changed);
            QCOMPARE(history()->undoSteps(), steps);
            return;
        }
        QVERIFY(layoutSeen(screen) != laidOut);
        QCOMPARE(history()->undoSteps(), steps);
        QVERIFY(history()->isRedoEmpty());
        QVERIFY(!redo->isEnabled());
        step(true);
        QCOMPARE(layoutSeen(screen), laidOut);
    }

    // One projector of a layout deleted in the tree, Start, then both taken
    // back with Undo: the layout is whole again and its panel counts every
    // projector of it, so Start with nothing changed keeps it.
    void deletedProjectorUndoneKeepsTheCount()
    {
        const QList<ScreenShapeModel *> before = modelRegistry.screens.models;
        const auto dropAdded = qScopeGuard([&] { dropScreensAddedSince(before); });
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen("actionAddFlatScreen", &screen);
        QVERIFY(panel);
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        in<QPushButton>(panel, "pushButton_ByQuantity")->click();
        in<QPushButton>(panel, "pushButton_QuantitySelPrjModel")->click();
        QVERIFY(arranged(finished, 1));
        auto *count = in<QSpinBox>(panel, "spinBox_QuantityProjectorCount");
        const int laidOutCount = screen->mLayoutPrjs.size();
        QVERIFY(laidOutCount > 2);
        QCOMPARE(count->value(), laidOutCount);
        const QStringList laidOut = layoutSeen(screen);

        select(screen->mLayoutPrjs.at(1)->owner);
        tree()->findChild<QAction *>(QStringLiteral("actionDelete"))->trigger();
        QCOMPARE(screen->mLayoutPrjs.size(), laidOutCount - 1);
        select(screen->owner);
        QVERIFY(panel->isVisible());
        QCOMPARE(count->value(), laidOutCount);
        startButton(panel)->click();
        QVERIFY(arranged(finished, 2));
        QCOMPARE(screen->mLayoutPrjs.size(), laidOutCount);

        step(true);
        QCOMPARE(screen->mLayoutPrjs.size(), laidOutCount - 1);
        step(true);
        QCOMPARE(layoutSeen(screen), laidOut);
        select(screen->owner);
        QVERIFY(panel->isVisible());
        QCOMPARE(count->value(), laidOutCount);
        startButton(panel)->click();
        QVERIFY(arranged(finished, 3));
        QCOMPARE(layoutSeen(screen), laidOut);
    }

    // Screens of one shape share a panel: choosing a screen shows its own
    // laid-out count, and Start on it with nothing changed keeps its layout.
    void countShownIsTheChosenScreens()
    {
        const QList<ScreenShapeModel *> before = modelRegistry.screens.models;
        const auto dropAdded = qScopeGuard([&] { dropScreensAddedSince(before); });
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        ScreenShapeModel *first = nullptr;
        ScreenPanelBase *panel = addScreen("actionAddFlatScreen", &first);
        QVERIFY(panel);
        in<QPushButton>(panel, "pushButton_ByQuantity")->click();
        in<QPushButton>(panel, "pushButton_QuantitySelPrjModel")->click();
        QVERIFY(arranged(finished, 1));
        const int firstCount = first->mLayoutPrjs.size();
        QVERIFY(firstCount > 3);

        ScreenShapeModel *second = nullptr;
        QCOMPARE(addScreen("actionAddFlatScreen", &second), panel);
        QVERIFY(second && second != first);
        in<QPushButton>(panel, "pushButton_ByQuantity")->click();
        in<QPushButton>(panel, "pushButton_QuantitySelPrjModel")->click();
        QVERIFY(arranged(finished, 2));
        auto *count = in<QSpinBox>(panel, "spinBox_QuantityProjectorCount");
        count->setValue(firstCount - 2);
        QVERIFY(arranged(finished, 3));
        QCOMPARE(second->mLayoutPrjs.size(), firstCount - 2);
        QCOMPARE(count->value(), firstCount - 2);
        QCOMPARE(first->mLayoutPrjs.size(), firstCount);
        const QStringList firstLaidOut = layoutSeen(first);

        select(first->owner);
        QVERIFY(panel->isVisible());
        QCOMPARE(count->value(), firstCount);
        startButton(panel)->click();
        QTest::qWait(200);
        glpage::drawFrames(page(), 2, true, QStringLiteral("layout"));
        QCOMPARE(layoutSeen(first), firstLaidOut);
        select(second->owner);
        QCOMPARE(count->value(), firstCount - 2);
    }
};

TRELVO_TEST(TestLayoutUndo, "LayoutUndo")
#include "tst_LayoutUndo_gl.moc"
