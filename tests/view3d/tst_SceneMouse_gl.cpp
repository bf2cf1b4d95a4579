/*
 * Sends mouse and wheel events to the viewport of a shown MainPage and undo keys to its scene, so
 * picking, dragging and undo run through the real event handlers. Points on objects are not fixed
 * pixels: a test has the scene recompute its screen quads, then takes the centre of one with
 * insidePoint. Page and scene are shared by the tests and not reset between them, so projectors
 * added in one are still there in the next. The selection signals are connected to currentObject
 * in initTestCase.
 */
#include "glpagefixture.h"
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

// Synthetic mouse input on the real view: selecting by click, Control-click
// on projectors, a gizmo drag of a block with its one undo entry, a click on
// empty space and wheel zoom.
class TestSceneMouse : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;

    OrvixScene *scene() const { return mPage->scene(); }
    // A QGraphicsView receives its mouse and wheel input through this widget, so the events are
    // sent here.
    QWidget *viewport() const { return mPage->graphicsView()->viewport(); }

    // The single button is the one that changed, the button set is what is held afterwards. A drag
    // move therefore has no button but a set with the left one, and a release has the left button
    // and an empty set.
    void send(QEvent::Type type, const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent event(type, pos, viewport()->mapToGlobal(pos.toPoint()), button, buttons, mods);
        QApplication::sendEvent(viewport(), &event);
    }

    // No move is sent between press and release, so the pair does not count as a drag.
    void click(const QPointF &pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, mods);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, mods);
    }

    // A point that the quad's own hit test accepts (its centroid), or (-1, -1).
    static QPointF insidePoint(const QList<Quadrangle> &quads)
    {
        // The centre is the mean of the corners: (0,0), (4,0), (4,2), (0,2) give (2,1). It can
        // miss a bent or collapsed quad, so the hit test has the last word and the next quad is
        // tried. Callers take a negative x as not found.
        for (const Quadrangle &q : quads) {
            QPointF c(0.0, 0.0);
            for (const QPointF &p : q.corners)
                c += p / 4.0;
            if (q.isPointInside(c))
                return c;
        }
        return QPointF(-1.0, -1.0);
    }

    // Unlike a bare model, this projector goes into the object tree and through the scene's own
    // addProjector, so it can be picked. It stays there after the test.
    ProjectorModel *addProjector(const QString &name, float x)
    {
        auto *node = new SceneObject(name, ObjProjector);
        rootObject->addChild(node);
        auto *prj = new ProjectorModel(node, QString(), QString());
        prj->position = QVector3D(x, 1.5f, 2.0f);
        prj->mShowLightFrustum = false;
        scene()->addProjector(node, prj);
        return prj;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<SceneObject *>("SceneObject*");
        glpage::newRoot();
        mPage = new MainPage;
        // The main window makes a clicked object current.
        connect(mPage, &MainPage::sigSelectSceneObjbyView, this, [](SceneObject *obj) { currentObject = obj; });
        // An emptied selection makes the root current, so currentObject does not become null.
        connect(mPage, &MainPage::sigClearSelectionView, this, [] { currentObject = rootObject; });
        QVERIFY(glpage::show(mPage, QSize(1280, 800)));
        // The drag test needs a block that is already in the scene; without one the run stops
        // here.
        QVERIFY(!modelRegistry.blocks.isEmpty());
        if (!scene()->mMoveGizmo) {
            // Setting up the gizmo needs a current GL context, which is borrowed from the page's
            // widget and given back afterwards. This is skipped when the page has already made a
            // gizmo.
            mPage->glWidget()->makeCurrent();
            scene()->initMoveGizmo();
            mPage->glWidget()->doneCurrent();
        }
    }

    void cleanupTestCase()
    {
        glpage::closePage(mPage);
    }

    void gizmoDragMovesTheBlockWithOneUndoEntry()
    {
        BlockModel *block = modelRegistry.blocks.models.first();
        // The quads hold screen positions for the present camera and have to be recomputed before
        // a point is taken from them.
        scene()->updateAllViewQuads();
        const QPointF onBlock = insidePoint(block->viewQuads);
        QVERIFY(onBlock.x() >= 0.0);

        QSignalSpy selected(mPage, &MainPage::sigSelectSceneObjbyView);
        QSignalSpy edits(mPage, &MainPage::sigIncModifyCount);
        click(onBlock);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(scene()->mSelectedBlock, block);
        QCOMPARE(currentObject, block->owner);
        QCOMPARE(edits.count(), 0); // a click is no edit

        MoveGizmo *gizmo = scene()->mMoveGizmo;
        QVERIFY(gizmo);
        QCOMPARE(gizmo->mTarget, static_cast<SceneObjectModel *>(block));
        // The click has just attached the gizmo to the block, so its pick quads are recomputed for
        // the new place.
        scene()->updateGizmoViewQuads();
        // The X arrow, away from the plane squares that win over it.
        QPointF handle(-1.0, -1.0);
        for (const Quadrangle &q : qAsConst(gizmo->mPickQuadsX)) {
            const QPointF c = insidePoint({q});
            if (c.x() >= 0.0 && !gizmo->mPlaneQuadXZ.isPointInside(c) && !gizmo->mPlaneQuadXY.isPointInside(c)
                && !gizmo->mPlaneQuadYZ.isPointInside(c)) {
                handle = c;
                break;
            }
        }
        QVERIFY(handle.x() >= 0.0);

        // Out and back to the press point: nothing to undo.
        const QVector3D start = block->position;
        send(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
        // Mode 6 is active while the X arrow is held; the release has to bring it back to 0.
        QCOMPARE(scene()->mInteractionMode, 6);
        send(QEvent::MouseMove, handle + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, handle, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, handle, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(edits.count(), 0);
        QCOMPARE(scene()->mInteractionMode, 0);

        scene()->updateGizmoViewQuads();
        send(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
        // The press stores the position that a later undo returns to.
        QCOMPARE(block->prevPosition, block->position);
        // Four moves of 10 pixels each, with the release at the last point, so the single edit
        // counted below covers the whole drag.
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, handle + QPointF(10 * i, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, handle + QPointF(40, 0), Qt::LeftButton, Qt::NoButton);
        // How far and to which side the block moves depends on the camera, so only a change in x
        // is required. y and z have to stay exactly the same, as the X arrow allows no other
        // direction.
        QVERIFY2(!qFuzzyCompare(block->position.x(), start.x()), "the block did not move");
        QCOMPARE(block->position.y(), start.y());
        QCOMPARE(block->position.z(), start.z());
        QCOMPARE(edits.count(), 1);
        // After the release prevPosition has caught up, so the next edit starts from the new
        // place.
        QCOMPARE(block->prevPosition, block->position);

        // One move entry, and Ctrl+Z in the view puts the block back.
        CommandCareTaker *history = mPage->commandCareTaker();
        QCOMPARE(history->undoCount(), 1);
        QCOMPARE(history->undoList().last()->mKind, int(UndoMoveSceneObj));
        QCOMPARE(history->undoList().last()->mSceneObj, block->owner);
        // Kept for the redo below, which has to restore exactly this position after the undo went
        // back to the start.
        const QVector3D moved = block->position;
        QKeyEvent ctrlZ(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::sendEvent(scene(), &ctrlZ);
        QCOMPARE(block->position, start);
        QVERIFY(history->isUndoEmpty());
        QKeyEvent ctrlY(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::sendEvent(scene(), &ctrlY);
        QCOMPARE(block->position, moved);
        // The redo left an entry for the block in the history. The page is shared, so the history
        // is emptied for the tests that follow.
        mPage->resetCommandCareTaker();
    }

    void controlClickAddsProjectors()
    {
        ProjectorModel *a = addProjector("P1", -2.0f);
        ProjectorModel *b = addProjector("P2", 2.0f);
        scene()->updateAllViewQuads();
        // insidePoint takes a QList, so the face quads are copied into one.
        const QList<Quadrangle> facesA(a->mBodyFaceQuads.begin(), a->mBodyFaceQuads.end());
        const QList<Quadrangle> facesB(b->mBodyFaceQuads.begin(), b->mBodyFaceQuads.end());
        const QPointF onA = insidePoint(facesA);
        const QPointF onB = insidePoint(facesB);
        QVERIFY(onA.x() >= 0.0 && onB.x() >= 0.0);

        QSignalSpy edits(mPage, &MainPage::sigIncModifyCount);
        click(onA);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(scene()->mSelectedProjectors, (QList<ProjectorModel *>{a}));
        click(onB, Qt::ControlModifier);
        // The list keeps the order of the clicks, and the last one clicked is also the current
        // object.
        QCOMPARE(scene()->mSelectedProjectors, (QList<ProjectorModel *>{a, b}));
        QCOMPARE(currentObject, b->owner);
        QVERIFY(mPage->findChild<QAction *>("actionReplace")->isEnabled());
        click(onA, Qt::ControlModifier);
        // Control-click on a projector that is already selected does not remove it. It moves to
        // the end, so {a, b} becomes {b, a}, and becomes current again.
        QCOMPARE(scene()->mSelectedProjectors, (QList<ProjectorModel *>{b, a}));
        QCOMPARE(currentObject, a->owner);
        // A plain click selects only the one clicked.
        click(onB);
        QCOMPARE(scene()->mSelectedProjectors, (QList<ProjectorModel *>{b}));
        // None of the four clicks may count as an edit.
        QCOMPARE(edits.count(), 0);
    }

    void clickOnEmptySpaceClearsTheSelection()
    {
        QSignalSpy cleared(mPage, &MainPage::sigClearSelectionView);
        const QPointF empty(3.0, 3.0);
        // Checks first that nothing can be picked near the corner, so a changed layout fails here
        // and not in the checks after the click.
        QVERIFY(!scene()->pickBlock(empty) && !scene()->pickScreen(empty) && !scene()->projectorAtPoint(empty));
        click(empty);
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!mPage->findChild<QAction *>("actionDelete")->isEnabled());
        // Either there is no gizmo or it has let go of its target.
        QVERIFY(!scene()->mMoveGizmo || !scene()->mMoveGizmo->mTarget);
        QCOMPARE(scene()->mInteractionMode, 0);
    }

    void wheelZooms()
    {
        // Two points half a room width to each side of the origin. Their distance on the screen
        // changes with the zoom, so it serves as the measure.
        const QVector3D left(-globalSettings.roomWidth / 2, 0, 0), right(globalSettings.roomWidth / 2, 0, 0);
        const float before = scene()->screenDistance(left, right);
        const QPointF centre(640, 400);
        // An angle delta of 120 is one notch of a common mouse wheel. The position is the middle
        // of the 1280 by 800 size requested in initTestCase.
        QWheelEvent wheel(centre, viewport()->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &wheel);
        const float after = scene()->screenDistance(left, right);
        // Only a change of more than one pixel is asked for, not its direction; on failure the
        // message shows both distances.
        QVERIFY2(qAbs(after - before) > 1.0f, qPrintable(QString("%1 -> %2").arg(before).arg(after)));
    }
};

TRELVO_TEST(TestSceneMouse, "SceneMouse")
#include "tst_SceneMouse_gl.moc"
