/*
 * Checks how OrvixScene projects boxes, mesh faces and gizmo handles onto the 2D scene, where the
 * resulting quadrangles serve for picking. Each test starts with a fresh scene whose camera
 * matrices are identity, so at() gives the expected point directly. The usual path is to place a
 * model, refresh its matrix with updateModelMatrix(), call the matching update function and look
 * at the quads left in the model. Several tests put a stale quad in the list first, to tell
 * rebuilding from appending.
 */
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/MeasureObjectModel.h"
#include "core/SceneObject.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/MoveGizmo.h"
#include "view3d/OrvixScene.h"

#include <QtTest>

// With identity matrices and a 200 x 200 viewport, a world point (x, y, z)
// lands on the scene point (100 + 100 x, 100 - 100 y).
class TestSceneViewQuads : public QObject
{
    Q_OBJECT

    OrvixScene *mScene = nullptr;

    // For example, (-0.5, 0.25) becomes (50, 75); y is flipped because scene coordinates grow
    // downwards.
    static QPointF at(float x, float y) { return QPointF(100.0 + 100.0 * x, 100.0 - 100.0 * y); }

private slots:
    // Runs before every test function, so no test sees another's scene. The room size is set
    // before the scene is constructed.
    void init()
    {
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        mScene = new OrvixScene(nullptr);
        mScene->setSceneRect(0, 0, 200, 200);
        ViewCamera *view = mScene->currentView();
        QVERIFY(view);
        view->mProjection.setToIdentity();
        view->mView.setToIdentity();
        view->mViewport = QRectF(0, 0, 200, 200);
    }

    void cleanup()
    {
        // Lets go of the gizmo that gizmoQuadsFollowTarget() creates, before the scene itself is
        // deleted.
        if (mScene)
            mScene->releaseMoveGizmo();
        delete mScene;
        mScene = nullptr;
    }

    void boxFacesInOrder()
    {
        BoundingBox box;
        // After reset() the box is empty, and extending it by two opposite corners fixes all six
        // sides.
        box.reset();
        box.extend(-0.5f, -0.25f, -0.1f);
        box.extend(0.5f, 0.25f, 0.1f);
        QList<Quadrangle> out;
        // A leftover entry: the size must come out as 6, not 7.
        out.append(Quadrangle());
        mScene->projectBoxFaces(box, QMatrix4x4(), out);
        QCOMPARE(out.size(), 6);
        // face 1: y = y1 starting at (x0, y1, z1); face 4: x = x1 starting at (x1, y0, z1)
        QCOMPARE(out.at(0).corners.at(0), at(-0.5f, 0.25f));
        QCOMPARE(out.at(0).corners.at(1), at(0.5f, 0.25f));
        QCOMPARE(out.at(3).corners.at(0), at(0.5f, -0.25f));
        QCOMPARE(out.at(3).corners.at(2), at(0.5f, 0.25f));
        // face 6 (z = z1) faces the viewer and covers the box's middle
        QVERIFY(out.at(5).isPointInside(at(0.0f, 0.0f)));
        // 0.1 beyond the side of the box at x = 0.5.
        QVERIFY(!out.at(5).isPointInside(at(0.6f, 0.0f)));
    }

    void screenGivesTwoWindingsPerFace()
    {
        SceneObject node(QStringLiteral("Flat"), ObjFlat);
        FlatScreenModel screen(&node);
        screen.position = QVector3D(0.2f, 0.0f, 0.0f);
        screen.updateModelMatrix();
        screen.mFace3DQuads.clear();
        // 100 strips, each 0.01 wide and 0.5 high, side by side from x = -0.5 to 0.5. Two windings
        // each make the 200 quads expected below.
        for (int i = 0; i < 100; ++i) {
            const float x = -0.5f + 0.01f * i;
            screen.mFace3DQuads.append(Quad3D({x, 0, 0}, {x + 0.01f, 0, 0}, {x, 0.5f, 0}, {x + 0.01f, 0.5f, 0}));
        }
        mScene->updateScreenViewQuads(&screen);
        QCOMPARE(screen.mViewQuads.size(), 200);
        // The second call must replace the first one's quads; appending would give 400.
        mScene->updateScreenViewQuads(&screen);
        QCOMPARE(screen.mViewQuads.size(), 200);
        // first winding (P2, P3, P1, P0), placed by the screen's transform
        const PickQuad &first = screen.mViewQuads.at(0);
        // P2 of the first strip is (-0.5, 0.5); the screen's shift of 0.2 moves it to x = -0.3.
        // Corner 3 is P0, and the second winding starts there.
        QCOMPARE(first.polygon.at(0), at(-0.3f, 0.5f));
        QCOMPARE(first.polygon.at(3), at(-0.3f, 0.0f));
        QCOMPARE(screen.mViewQuads.at(1).polygon.at(0), at(-0.3f, 0.0f));
    }

    void cameraWithoutBodyUsesItsBox()
    {
        CameraModel camera(nullptr);
        // Without a body model the update falls back on the bounds, which gives one quad per box
        // face.
        camera.cameraModelLoaded = false;
        camera.bounds.reset();
        camera.bounds.extend(-0.1f, -0.1f, -0.1f);
        camera.bounds.extend(0.1f, 0.1f, 0.1f);
        camera.position = QVector3D(0.5f, 0.0f, 0.0f);
        camera.updateModelMatrix();
        camera.viewQuads.append(Quadrangle());
        mScene->updateCameraViewQuads(&camera);
        QCOMPARE(camera.viewQuads.size(), 6);
        bool hit = false;
        // Which face covers the middle does not matter here, so one hit among the six is enough.
        for (const Quadrangle &q : camera.viewQuads)
            hit = hit || q.isPointInside(at(0.5f, 0.0f));
        QVERIFY(hit);
    }

    void blockMeshFacesAndBox()
    {
        BlockModel block(nullptr);
        block.position = QVector3D(-0.5f, 0.0f, 0.0f);
        block.updateModelMatrix();
        block.bounds.reset();
        block.bounds.extend(0.0f, 0.0f, -0.3f);
        block.bounds.extend(0.5f, 1.0f, 0.0f);
        mScene->updateBlockViewQuads(&block);
        QCOMPARE(block.viewQuads.size(), 6);

        // With the flag set, the faces in faceQuads are used instead of the box: one face in two
        // windings gives 2 quads.
        block.meshLoaded = true;
        block.faceQuads = {Quad3D({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0.5f, 0.5f, 0})};
        mScene->updateBlockViewQuads(&block);
        QCOMPARE(block.viewQuads.size(), 2);
        // The face spans 0 to 0.5 in x and y; the shift of -0.5 in x puts its middle at (-0.25,
        // 0.25).
        QVERIFY(block.viewQuads.at(0).isPointInside(at(-0.25f, 0.25f)));
        QVERIFY(block.viewQuads.at(1).isPointInside(at(-0.25f, 0.25f)));
        // The flag was set by hand with no mesh behind it, so it is put back before the block is
        // destroyed.
        block.meshLoaded = false;
    }

    void measureWithoutMeshesKeepsItsQuads()
    {
        MeasureModel measure;
        QVERIFY(!measure.isMeshLoaded());
        // A marker quad: its survival shows that the update leaves the list alone while no mesh is
        // loaded.
        measure.endViewQuads[0].append(Quadrangle());
        mScene->updateMeasureViewQuads(&measure);
        QCOMPARE(measure.endViewQuads[0].size(), 1);
    }

    void labelQuadsFromTheTextPlane()
    {
        LabelModel label(nullptr);
        label.position = QVector3D(0.0f, 0.2f, 0.0f);
        label.updateModelMatrix();
        // Set by hand to a plain shift by the label's position, so the corner at x = 0.4 is
        // expected at (0.4, 0.2).
        label.labelMatrix.setToIdentity();
        label.labelMatrix.translate(label.position);
        label.bounds.reset();
        label.bounds.extend(-0.4f, 0.0f, -0.1f);
        label.bounds.extend(0.4f, 0.0f, 0.1f);
        mScene->updateLabelViewQuads(&label);
        QCOMPARE(label.pickQuads[1].corners.at(1), at(0.4f, 0.2f));
        // Corners 0 and 3 are swapped between the two quads, so they run round the text in
        // opposite directions.
        QCOMPARE(label.pickQuads[0].corners.at(0), label.pickQuads[1].corners.at(3));
        QCOMPARE(label.pickQuads[0].corners.at(3), label.pickQuads[1].corners.at(0));
    }

    void projectorPickQuadsAndAxes()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = QVector3D(0.0f, 0.0f, 0.0f);
        prj.updateModelMatrix();
        // Creates the projector's gizmo before its pick quads are updated.
        prj.createPositionGizmo();
        prj.mGuideLineAlign = 0;
        prj.mGizmoPickQuadsX.append(Quadrangle());
        mScene->updateProjectorViewQuads(&prj);
        QCOMPARE(prj.mGizmoPickQuadsX.size(), 6);
        QCOMPARE(prj.mGizmoPickQuadsY.size(), 6);
        QCOMPARE(prj.mGizmoPickQuadsZ.size(), 6);
        QCOMPARE(prj.mGizmoPlaneQuadXY.corners.at(0), at(0.1f, 0.1f));
        bool onX = false;
        // A point on the x axis, 0.4 from the projector, must fall on at least one face of the x
        // handle.
        for (const Quadrangle &q : prj.mGizmoPickQuadsX)
            onX = onX || q.isPointInside(at(0.4f, 0.0f));
        QVERIFY(onX);
        const OrvixScene::ProjectorViewAxes axes = mScene->projectorViewAxes(&prj);
        QCOMPARE(axes.x, QPointF(1.0, 0.0));
        // The world's upward axis points to smaller y on the scene, hence -1.
        QCOMPARE(axes.y, QPointF(0.0, -1.0));
        QCOMPARE(mScene->projectorViewAxes(nullptr).x, QPointF(0.0, 0.0));
    }

    void gizmoQuadsFollowTarget()
    {
        // Handed to the scene, which gives it up through releaseMoveGizmo() in cleanup().
        mScene->mMoveGizmo = new MoveGizmo;
        MoveGizmo *g = mScene->mMoveGizmo;
        g->prepare();
        SceneObject node(QStringLiteral("Block"), ObjBlock);
        BlockModel block(&node);
        block.position = QVector3D(0.3f, 0.2f, 0.0f);
        g->mTarget = &block;
        mScene->updateGizmoViewQuads();
        QCOMPARE(g->mPickQuadsX.size(), 6);
        QCOMPARE(g->mPickQuadsZ.size(), 6);
        // Half a metre along x from the target hits the x handle; the same distance along y must
        // miss it and hit the y handle.
        QVERIFY(g->isXPicked(at(0.3f + 0.5f, 0.2f)));
        QVERIFY(!g->isXPicked(at(0.3f, 0.2f + 0.5f)));
        QVERIFY(g->isYPicked(at(0.3f, 0.2f + 0.5f)));
        // The plane handle's first corner lies 0.1 from the target on both axes: 0.3 + 0.1 and 0.2
        // + 0.1.
        QCOMPARE(g->mPlaneQuadXY.corners.at(0), at(0.4f, 0.3f));

        // a room as target leaves the quads as they were
        SceneObject roomNode(QStringLiteral("Room"), ObjSpace);
        // The object type comes from the node, so a BlockModel can play the room. It stands at x =
        // -0.7, so quads that followed it would no longer cover the old point.
        BlockModel roomStandIn(&roomNode);
        roomStandIn.position = QVector3D(-0.7f, 0.0f, 0.0f);
        g->mTarget = &roomStandIn;
        mScene->updateGizmoViewQuads();
        QVERIFY(g->isXPicked(at(0.3f + 0.5f, 0.2f)));
        // Both targets are locals that end with this function, while the gizmo lives on until
        // cleanup(), so the pointer is cleared here.
        g->mTarget = nullptr;
    }
};

TRELVO_TEST(TestSceneViewQuads, "SceneViewQuads")
#include "tst_SceneViewQuads.moc"
