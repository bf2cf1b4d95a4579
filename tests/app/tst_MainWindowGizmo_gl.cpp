#include "testregistry.h"
#include "glpagefixture.h"
#include "mainwindowfixture.h"

#include "app/ToolBarWidget.h"
#include "core/GlobalSettings.h"
#include "core/MeasureObjectModel.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QGraphicsView>

// In the real window only the selected object carries a gizmo: a target
// left from an earlier selection is neither drawn nor grabbed.
class TestMainWindowGizmo : public QObject, protected MainWindowCase
{
    Q_OBJECT

    OrvixScene *scene() const { return mWindow->mainPage()->scene(); }

    // "screen" and "projector" are the ones the test added; other names are
    // top-level objects of the default scene.
    static SceneObject *object(const QString &name)
    {
        if (name == QLatin1String("screen"))
            return modelRegistry.screens.size() ? modelRegistry.screens.models.first()->owner : nullptr;
        if (name == QLatin1String("projector"))
            return modelRegistry.projectors.size() ? modelRegistry.projectors.models.first()->owner : nullptr;
        return child(name);
    }

    // The middle of the gizmo's XZ square in the view.
    QPointF planeHandle() const
    {
        QPointF sum;
        const QPolygonF &corners = scene()->mMoveGizmo->mPlaneQuadXZ.corners;
        for (const QPointF &p : corners)
            sum += p;
        return corners.isEmpty() ? sum : sum / corners.size();
    }

    QList<const SceneObjectModel *> gizmosAfterFrames()
    {
        glpage::drawFrames(mWindow->mainPage(), 2, false);
        return scene()->mGizmosDrawn;
    }

private slots:
    void initTestCase() { QVERIFY(startWindow()); }
    void cleanupTestCase() { closeWindow(); }

    void init()
    {
        if (!modelRegistry.screens.size())
            QVERIFY(addFlatScreenInTree());
        if (modelRegistry.projectors.size())
            return;
        SceneWidget *tree = mWindow->sceneWidget();
        tree->slotSelectSceneObj(object("screen")->findProjectorGroup());
        setProjectorChooser([](ScreenShapeModel *, const QRect &, QString *model, QString *lens) {
            *model = QStringLiteral("QZ-C4300H");
            lens->clear();
            return true;
        });
        tree->findChild<QAction *>(QStringLiteral("actionAddProjector"))->trigger();
        setProjectorChooser({});
        QCOMPARE(modelRegistry.projectors.size(), 1);
    }

    // Each step "choice=carrier": the object chosen in the tree (or "new" for
    // a new project) and the one object that then shows a gizmo (none when
    // empty).
    void onlyTheSelectedObjectShowsAGizmo_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("projector then room") << QStringList{"projector=projector", "Space="};
        QTest::newRow("block then room") << QStringList{"Block=Block", "Space="};
        QTest::newRow("lamp, projector, block") << QStringList{"Lighting=Lighting", "projector=projector", "Block=Block"};
        QTest::newRow("projector then group") << QStringList{"projector=projector", "MyScreen="};
        QTest::newRow("new, room, lamp") << QStringList{"new=", "Space=", "Lighting=Lighting"};
    }
    void onlyTheSelectedObjectShowsAGizmo()
    {
        QFETCH(QStringList, steps);
        int n = 0;
        for (const QString &step : steps) {
            const QString choice = step.section('=', 0, 0);
            const QString carrier = step.section('=', 1);
            if (choice == QLatin1String("new")) {
                mDialogs.answers << MsgNo; // not saved
                emit mWindow->toolBar()->sigNewProject();
            } else {
                SceneObject *obj = object(choice);
                QVERIFY2(obj, qPrintable(choice));
                select(obj);
            }
            QList<const SceneObjectModel *> expected;
            if (!carrier.isEmpty())
                expected << object(carrier)->model;
            QCOMPARE(gizmosAfterFrames(), expected);
            QVERIFY(saveTestFrame(screenFrame(mWindow.get()),
                                  QStringLiteral("gizmo-%1-%2.png").arg(QTest::currentDataTag()).arg(++n)
                                      .replace(QLatin1Char(' '), QLatin1Char('-'))
                                      .replace(QLatin1Char(','), QString())));
        }
    }

    // Names are no identity: a projector named like the selected block
    // shows no gizmo of its own.
    void namesakeProjectorShowsNone()
    {
        SceneObject *block = object("Block");
        const QString name = block->name;
        block->name = object("projector")->name;
        select(block);
        const QList<const SceneObjectModel *> drawn = gizmosAfterFrames();
        block->name = name;
        QCOMPARE(drawn, QList<const SceneObjectModel *>{block->model});
    }

    // A measurement end picked in the view carries the gizmo while the room
    // is the current object; choosing the room again in the tree does not
    // bring back a target another selection took.
    void measurementEndCarriesTheGizmo()
    {
        SceneObject *room = object("Space");
        select(room);
        QWidget *panel = mWindow->inspectorWidget()->panelForKind(ObjSpace);
        panel->findChild<QAbstractButton *>(QStringLiteral("toolButton_AddMeasure"))->click();
        QVERIFY(currentSpace && !currentSpace->measures.isEmpty());
        MeasureModel *measure = currentSpace->measures.last();
        gizmosAfterFrames();
        QVERIFY(!measure->endViewQuads[0].isEmpty());
        QPointF end;
        for (const QPointF &p : measure->endViewQuads[0].first().corners)
            end += p / measure->endViewQuads[0].first().corners.size();
        QGraphicsView *view = mWindow->mainPage()->graphicsView();
        const QPoint at = view->mapFromScene(end);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &e);
        }
        QCOMPARE(currentObject, room);
        QCOMPARE(gizmosAfterFrames(), QList<const SceneObjectModel *>{measure->endPoints[0]});
        select(object("Block"));
        select(room);
        QCOMPARE(gizmosAfterFrames(), QList<const SceneObjectModel *>{});
    }

    // A press on where a stale target's handle would be grabs nothing.
    void staleTargetIsNotPicked()
    {
        SceneObject *block = object("Block");
        select(block);
        gizmosAfterFrames();
        select(object("Space"));
        const QPointF handle = planeHandle();
        QVERIFY(!scene()->pickMoveGizmoHandle(handle));
        select(block);
        QVERIFY(scene()->pickMoveGizmoHandle(handle));
    }

    // A screen deleted while one of its projectors is chosen, or a group
    // chosen after it (the group keeps the projector's move handles), takes
    // the choice and the move handles along: once the history lets its
    // nodes go, a frame and a room resize touch nothing of them.
    void deletedScreenTakesTheChosenProjectorAlong_data()
    {
        QTest::addColumn<bool>("groupChosenAfter");
        QTest::newRow("projector chosen") << false;
        QTest::newRow("screens group chosen after the projector") << true;
    }

    void deletedScreenTakesTheChosenProjectorAlong()
    {
        QFETCH(bool, groupChosenAfter);
        SceneObject *prjNode = object("projector");
        SceneObject *screenNode = object("screen");
        QVERIFY(prjNode && screenNode);
        SceneObject *screens = screenNode->parent;
        select(prjNode);
        QCOMPARE(currentObject, prjNode);
        if (groupChosenAfter) {
            select(screens);
            QCOMPARE(currentObject, screens);
        }
        QCOMPARE(scene()->gizmoTarget(), prjNode->model);
        mWindow->mainPage()->deleteSceneObj(screenNode);
        QVERIFY(currentObject != prjNode);
        QVERIFY(!scene()->gizmoTarget());
        mWindow->mainPage()->resetCommandCareTaker();
        QCOMPARE(modelRegistry.projectors.size(), 0);
        QVERIFY(currentObject == screens || currentObject == rootObject);
        glpage::drawFrames(mWindow->mainPage(), 1, false);
        QVERIFY(!scene()->gizmoTarget());
        // the room's size redraws every handle the view keeps
        select(child(QStringLiteral("Space")));
        auto *width = mWindow->inspectorWidget()->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_Width"));
        QVERIFY(width);
        width->setValue(width->value() + 0.5);
        glpage::drawFrames(mWindow->mainPage(), 1, false);
        width->setValue(width->value() - 0.5);
    }
};

TRELVO_TEST(TestMainWindowGizmo, "MainWindowGizmo")
#include "tst_MainWindowGizmo_gl.moc"
