// View quads: every pickable face of an object projected into the current
// view, rebuilt whenever the object or the view changes; the move gizmo's
// pick geometry and its set-up, upload and drawing steps.
#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "GeometryRecords.h"
#include "GlobalSettings.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MeasureObjectModel.h"
#include "ModelRegistry.h"
#include "MoveGizmo.h"
#include "PickQuad.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "SceneShader.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"

#include <QDebug>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

#include <cmath>

namespace {

// The translation that places a gizmo target (a label that follows its
// parent sits relative to the parent's position).
QMatrix4x4 targetTranslation(const SceneObjectModel *target)
{
    // Only a translation is built, so the target's own rotation and scale never turn or stretch
    // the gizmo. A following label at (1, 0, 0) whose parent stands at (2, 3, 0) puts the gizmo at
    // (3, 3, 0).
    QVector3D at = target->position;
    if (target->followsParent)
        at += target->getParentPosition();
    QMatrix4x4 m;
    m.translate(at);
    return m;
}

// True for the room, the root and the two group kinds. The kind is read from the owning scene
// object, not from the model itself.
bool carriesNoGizmo(const SceneObjectModel *target)
{
    // A model without an owner has no kind to test, so it counts as able to carry the gizmo.
    if (!target->owner)
        return false;
    const int kind = target->owner->type;
    return kind == ObjRoot || kind == ObjSpace || kind == ObjScreenGroup || kind == ObjProjectorGroup;
}

// Scales a screen vector to length 1: (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector
// comes back as zero, which avoids dividing by zero when two points project to the same spot.
QPointF normalised(const QPointF &d)
{
    const double len = std::hypot(d.x(), d.y());
    return len > 0.0 ? d / len : QPointF(0.0, 0.0);
}

// Gives the red, green and blue channels as floats from 0 to 1, the form the shader's colour
// uniform takes; alpha is dropped.
QVector3D colorOf(const QColor &c)
{
    return QVector3D(float(c.redF()), float(c.greenF()), float(c.blueF()));
}

} // namespace

// A face seen from either side: the point-in-quad test needs one winding
// per side, so each face gives (P2, P3, P1, P0) and then (P0, P1, P3, P2).
#define FACE_WINDINGS(quad, matrix, append)                                                                    \
    do {                                                                                                       \
        QPointF p[4];                                                                                          \
        for (int k = 0; k < 4; ++k)                                                                            \
            worldToScreen((quad).corners[k], (matrix), p[k]);                                                  \
        const QPointF first[4] = {p[2], p[3], p[1], p[0]};                                                     \
        const QPointF second[4] = {p[0], p[1], p[3], p[2]};                                                    \
        append(first);                                                                                         \
        append(second);                                                                                        \
    } while (0)

// Replaces the contents of out with six quads, one per side of the box, in the order top, bottom,
// low x, high x, low z, high z. Unlike FACE_WINDINGS it gives each face a single winding.
void OrvixScene::projectBoxFaces(const BoundingBox &box, const QMatrix4x4 &model, QList<Quadrangle> &out) const
{
    // Clearing here lets a caller pass the same list for several boxes in turn, as the gizmo code
    // does for its X, Y and Z handles.
    out.clear();
    const float x0 = box.minX, x1 = box.maxX;
    const float y0 = box.minY, y1 = box.maxY;
    const float z0 = box.minZ, z1 = box.maxZ;
    // The corners of each face run round its edge. Swapping two neighbours would make the
    // projected quad cross itself and spoil the pick area.
    const QVector3D faces[6][4] = {
        {{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}},
        {{x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}},
        {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}},
        {{x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}},
        {{x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}},
        {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},
    };
    for (const auto &face : faces) {
        QPointF p[4];
        for (int k = 0; k < 4; ++k)
            worldToScreen(face[k], model, p[k]);
        out.append(Quadrangle(p));
    }
}

void OrvixScene::updateScreenViewQuads(ScreenShapeModel *screen)
{
    if (!screen)
        return;
    // The append below only adds, so without this clear the quads of earlier views would pile up
    // and stay pickable.
    screen->mViewQuads.clear();
    auto append = [screen](const QPointF *p) { screen->addViewQuad(PickQuad(p[0], p[1], p[2], p[3])); };
    // The macro walks the corners as 0, 1, 3, 2, so a face must store them row by row: 0 and 1 on
    // one edge, 2 and 3 on the opposite edge in the same direction. Ten faces give twenty quads.
    for (const Quad3D &quad : qAsConst(screen->mFace3DQuads))
        FACE_WINDINGS(quad, screen->mTransform, append);
}

void OrvixScene::updateCameraViewQuads(CameraModel *camera)
{
    if (!camera)
        return;
    camera->viewQuads.clear();
    // With a loaded model the camera is picked by its real faces; otherwise its bounding box
    // stands in. Both are placed by bodyMatrix, so the choice changes the outline but not the
    // position.
    if (camera->cameraModelLoaded) {
        auto append = [camera](const QPointF *p) { camera->addViewQuad(p); };
        for (const Quad3D &quad : qAsConst(camera->mFace3DQuads))
            FACE_WINDINGS(quad, camera->bodyMatrix, append);
        // Leaving here keeps the coarser box out of the list, where it would make the empty space
        // around the model pickable.
        return;
    }
    QList<Quadrangle> box;
    projectBoxFaces(camera->bounds, camera->bodyMatrix, box);
    camera->viewQuads.append(box);
}

void OrvixScene::updateLightingViewQuads(LightingSourceModel *lighting)
{
    if (!lighting)
        return;
    lighting->viewQuads.clear();
    // Same choice as for cameras: two quads per model face once the lamp model is loaded, else six
    // quads from the bounds, both under lampMatrix.
    if (lighting->lampModelLoaded) {
        auto append = [lighting](const QPointF *p) { lighting->addViewQuad(Quadrangle(p)); };
        for (const Quad3D &quad : qAsConst(lighting->mFace3DQuads))
            FACE_WINDINGS(quad, lighting->lampMatrix, append);
        return;
    }
    QList<Quadrangle> box;
    projectBoxFaces(lighting->bounds, lighting->lampMatrix, box);
    lighting->viewQuads.append(box);
}

void OrvixScene::updateBlockViewQuads(BlockModel *block)
{
    if (!block)
        return;
    block->viewQuads.clear();
    // A block without a mesh is still pickable through its bounds, with six quads of one winding
    // each instead of two per face.
    if (block->meshLoaded) {
        auto append = [block](const QPointF *p) { block->addViewQuad(p); };
        for (const Quad3D &quad : qAsConst(block->faceQuads))
            FACE_WINDINGS(quad, block->meshMatrix, append);
        return;
    }
    QList<Quadrangle> box;
    projectBoxFaces(block->bounds, block->meshMatrix, box);
    block->viewQuads.append(box);
}

void OrvixScene::updateMeasureViewQuads(MeasureModel *measure)
{
    // Without its meshes a measurement keeps the quads it had.
    if (!measure || !measure->isMeshLoaded())
        return;
    // Both ends share the faces in faceQuads and differ only in their marker matrix. Each end
    // keeps its own list, so a pick can tell which end was hit.
    for (int end = 0; end < 2; ++end) {
        measure->endViewQuads[end].clear();
        auto append = [measure, end](const QPointF *p) { measure->addViewQuad(end, p); };
        for (const Quad3D &quad : qAsConst(measure->faceQuads))
            FACE_WINDINGS(quad, measure->markerMatrices[end], append);
    }
}

void OrvixScene::updateLabelViewQuads(LabelModel *label)
{
    if (!label)
        return;
    // The label is picked as a flat rectangle: all four corners use minY, and maxY plays no part.
    const BoundingBox &b = label->bounds;
    const QVector3D corners[4] = {
        {b.minX, b.minY, b.minZ}, {b.maxX, b.minY, b.minZ}, {b.maxX, b.minY, b.maxZ}, {b.minX, b.minY, b.maxZ}};
    QPointF p[4];
    for (int k = 0; k < 4; ++k)
        worldToScreen(corners[k], label->labelMatrix, p[k]);
    // The same outline in both directions makes the label pickable from either side. The two fixed
    // slots are overwritten on each call, so there is no list to clear.
    const QPointF reversed[4] = {p[3], p[2], p[1], p[0]};
    label->pickQuads[0] = Quadrangle(reversed);
    label->pickQuads[1] = Quadrangle(p);
}

// Rebuilds the projector's gizmo handles, gizmo planes and body faces, then stores the screen
// directions of its axes for projectorViewAxes(). It returns its argument, null included.
ProjectorModel *OrvixScene::updateProjectorViewQuads(ProjectorModel *prj)
{
    if (!prj)
        return prj;
    QMatrix4x4 gizmoMatrix;
    // With alignment 1 the handles follow the projector's frame matrix. With any other value they
    // are only moved to its position and stay parallel to the world axes.
    if (prj->mGuideLineAlign == 1)
        gizmoMatrix = prj->mFrameMatrix;
    else
        gizmoMatrix.translate(prj->position);

    // One scratch list serves all three axes; projectBoxFaces empties it each time, so no X quad
    // leaks into the Y or Z handles.
    QList<Quadrangle> quads;
    projectBoxFaces(prj->mGizmoPickBoxX, gizmoMatrix, quads);
    prj->mGizmoPickQuadsX.clear();
    for (const Quadrangle &q : qAsConst(quads))
        prj->addGizmoPickQuadX(q);
    projectBoxFaces(prj->mGizmoPickBoxY, gizmoMatrix, quads);
    prj->mGizmoPickQuadsY.clear();
    for (const Quadrangle &q : qAsConst(quads))
        prj->addGizmoPickQuadY(q);
    projectBoxFaces(prj->mGizmoPickBoxZ, gizmoMatrix, quads);
    prj->mGizmoPickQuadsZ.clear();
    for (const Quadrangle &q : qAsConst(quads))
        prj->addGizmoPickQuadZ(q);

    auto project = [this](const QVector<QVector3D> &corners, const QMatrix4x4 &m, Quadrangle &out) {
        // A plane or face with fewer than four corners is skipped and its output quad keeps its
        // previous value.
        if (corners.size() < 4)
            return;
        QPointF p[4];
        for (int k = 0; k < 4; ++k)
            worldToScreen(corners.at(k), m, p[k]);
        out = Quadrangle(p);
    };
    project(prj->mGizmoPlaneXY, gizmoMatrix, prj->mGizmoPlaneQuadXY);
    project(prj->mGizmoPlaneYZ, gizmoMatrix, prj->mGizmoPlaneQuadYZ);
    project(prj->mGizmoPlaneXZ, gizmoMatrix, prj->mGizmoPlaneQuadXZ);

    const QMatrix4x4 bodyMatrix = prj->mHasBodyModel ? prj->mBodyModelMatrix : prj->mFrameMatrix;
    // The quads are written by the index of the face, so mBodyFaceQuads must already hold at least
    // as many entries as mBodyFaces.
    for (size_t i = 0; i < prj->mBodyFaces.size(); ++i)
        project(prj->mBodyFaces[i], bodyMatrix, prj->mBodyFaceQuads[i]);
    prj->calcFacesBoundingQuad();

    const float w = globalSettings.roomWidth;
    const float h = globalSettings.roomHeight;
    const float d = globalSettings.roomDepth;
    const QVector3D &p = prj->position;
    // Projects two points and returns the unit direction between them on screen. From (100, 200)
    // to (400, 600) the difference is (300, 400), which gives (0.6, 0.8). An axis seen end-on
    // gives (0, 0).
    auto direction = [this, prj](const QVector3D &a, const QVector3D &b) {
        QPointF pa, pb;
        worldToScreen(a, prj->mRotationMatrix, pa);
        worldToScreen(b, prj->mRotationMatrix, pb);
        return normalised(pb - pa);
    };
    // The room's size only spreads the end points; normalising removes the length. What matters is
    // the order of the points: x and y run towards larger values, while z runs from +d/2 to -d/2
    // and so points towards negative z.
    ProjectorViewAxes axes;
    axes.x = direction(QVector3D(-w, p.y(), p.z()), QVector3D(w, p.y(), p.z()));
    axes.z = direction(QVector3D(p.x(), p.y(), d / 2.0f), QVector3D(p.x(), p.y(), -d / 2.0f));
    axes.y = direction(QVector3D(p.x(), 0.0f, p.z()), QVector3D(p.x(), h, p.z()));
    // Each projector has one entry, found by its address. An existing entry is overwritten, so
    // repeated updates don't lengthen the list.
    for (auto &entry : mProjectorViewAxes) {
        if (entry.first == prj) {
            entry.second = axes;
            return prj;
        }
    }
    mProjectorViewAxes.append(qMakePair(static_cast<const ProjectorModel *>(prj), axes));
    return prj;
}

OrvixScene::ProjectorViewAxes OrvixScene::projectorViewAxes(const ProjectorModel *prj) const
{
    for (const auto &entry : mProjectorViewAxes) {
        if (entry.first == prj)
            return entry.second;
    }
    // A projector whose quads have not yet been built has no entry and gets default-constructed
    // axes.
    return ProjectorViewAxes();
}

void OrvixScene::updateGizmoViewQuads()
{
    // The room, the root and the groups keep whatever quads the gizmo had.
    if (!mMoveGizmo || !mMoveGizmo->mTarget || carriesNoGizmo(mMoveGizmo->mTarget))
        return;
    MoveGizmo *g = mMoveGizmo;
    // The handles, the planes and drawMoveGizmo() all use this translation, so the pick areas lie
    // where the gizmo is drawn. It must be computed anew after the target or its parent moves.
    const QMatrix4x4 m = targetTranslation(g->mTarget);
    QList<Quadrangle> quads;
    projectBoxFaces(g->mPickBoxX, m, quads);
    g->mPickQuadsX.clear();
    for (const Quadrangle &q : qAsConst(quads))
        g->addXPickQuad(q);
    projectBoxFaces(g->mPickBoxY, m, quads);
    g->mPickQuadsY.clear();
    for (const Quadrangle &q : qAsConst(quads))
        g->addYPickQuad(q);
    projectBoxFaces(g->mPickBoxZ, m, quads);
    g->mPickQuadsZ.clear();
    for (const Quadrangle &q : qAsConst(quads))
        g->addZPickQuad(q);

    // As for projectors, a plane with fewer than four corners leaves its old quad in place.
    auto project = [this, &m](const QVector<QVector3D> &corners, Quadrangle &out) {
        if (corners.size() < 4)
            return;
        QPointF p[4];
        for (int k = 0; k < 4; ++k)
            worldToScreen(corners.at(k), m, p[k]);
        out = Quadrangle(p);
    };
    project(g->mPlaneCornersXZ, g->mPlaneQuadXZ);
    project(g->mPlaneCornersXY, g->mPlaneQuadXY);
    project(g->mPlaneCornersYZ, g->mPlaneQuadYZ);
}

void OrvixScene::updateAllScreenViewQuads()
{
    for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models))
        updateScreenViewQuads(screen);
}

void OrvixScene::updateAllCameraViewQuads()
{
    for (CameraModel *camera : qAsConst(modelRegistry.cameras.models))
        updateCameraViewQuads(camera);
}

void OrvixScene::updateAllLightingViewQuads()
{
    for (LightingSourceModel *lighting : qAsConst(modelRegistry.lightings.models))
        updateLightingViewQuads(lighting);
}

void OrvixScene::updateAllBlockViewQuads()
{
    for (BlockModel *block : qAsConst(modelRegistry.blocks.models))
        updateBlockViewQuads(block);
}

void OrvixScene::updateAllLabelViewQuads()
{
    for (LabelModel *label : qAsConst(modelRegistry.labels.models))
        updateLabelViewQuads(label);
}

void OrvixScene::updateAllProjectorViewQuads()
{
    for (ProjectorModel *prj : qAsConst(modelRegistry.projectors.models))
        updateProjectorViewQuads(prj);
}

void OrvixScene::updateAllMeasureViewQuads()
{
    // Measurements have no registry list of their own but belong to their room, so they are
    // reached through each space.
    for (SpaceModel *room : qAsConst(modelRegistry.spaces.models)) {
        for (MeasureModel *measure : qAsConst(room->measures))
            updateMeasureViewQuads(measure);
    }
}

// The quads are screen positions, so a change of the view makes those of every object stale, even
// if nothing in the scene moved.
void OrvixScene::updateAllViewQuads()
{
    updateAllScreenViewQuads();
    updateAllCameraViewQuads();
    updateAllLightingViewQuads();
    updateAllBlockViewQuads();
    updateAllLabelViewQuads();
    updateAllProjectorViewQuads();
    updateAllMeasureViewQuads();
    updateGizmoViewQuads();
}

void OrvixScene::initMoveGizmo()
{
    // A repeated call keeps the existing gizmo object and runs the set-up on it again. initGL
    // comes before the upload because it hands over the program and the widget.
    if (!mMoveGizmo)
        mMoveGizmo = new MoveGizmo;
    mMoveGizmo->initGL(mSceneProgram, mGLWidget);
    mMoveGizmo->prepare();
    mMoveGizmo->uploadVertices();
}

void OrvixScene::uploadMoveGizmo()
{
    if (mMoveGizmo)
        mMoveGizmo->uploadVertices();
}

void OrvixScene::refreshMoveGizmo()
{
    // Before initMoveGizmo() or after releaseMoveGizmo() there is nothing to refresh.
    if (!mMoveGizmo)
        return;
    updateGizmoViewQuads();
    mMoveGizmo->rebuildLines();
}

// Draws reference lines, then handles, then arrow models. The program must be bound by the caller,
// since setting a uniform acts on the program in use.
void OrvixScene::drawMoveGizmo(QOpenGLShaderProgram *program, const QMatrix4x4 &projView)
{
    if (!program || !mUniforms || !mMoveGizmo || mCurrentView == ViewThroughCamera)
        return;
    // Projectors are left out here; they have gizmo pick geometry of their own, built in
    // updateProjectorViewQuads().
    if (!currentObject || currentObject == rootObject || currentObject->type == ObjProjector)
        return;
    MoveGizmo *g = mMoveGizmo;
    if (!g->mTarget || !g->mTarget->isActive() || g->mTarget->positionLocked || !isGizmoTargetSelected())
        return;
    // Recorded only after every check has passed, so a target whose gizmo was held back does not
    // enter the list.
    mGizmosDrawn.append(g->mTarget);
    const SceneUniforms &u = *mUniforms;
    auto setModel = [&](const QMatrix4x4 &m) {
        program->setUniformValue(u.mvpMatrix, projView * m);
        program->setUniformValue(u.modelMatrix, m);
    };

    // reference lines in world coordinates, with the preceding draw's type
    setModel(QMatrix4x4());
    if (g->mLineObj && g->mLineObj->isCreated() && !g->mLineVertices.isEmpty()) {
        g->bindLineVao();
        // The count is capped by the buffer's capacity, as the vertex list can be longer than what
        // the buffer holds. With 120 vertices and room for 96, 96 are drawn.
        glDrawArrays(GL_LINES, 0, std::min(int(g->mLineVertices.size()), g->mLineObj->vertexCapacity()));
        g->releaseLineVao();
    }

    const QMatrix4x4 t = targetTranslation(g->mTarget);
    program->setUniformValue(u.objectType, int(OBJT_BLOCK_SHAPE));
    setModel(t);
    // Without the depth test the handles stay visible even inside or behind the object they move.
    glDisable(GL_DEPTH_TEST);
    if (g->mHandleObj && g->mHandleObj->isCreated() && !g->mHandleVertices.isEmpty()) {
        g->bindHandleVao();
        glDrawArrays(GL_TRIANGLES, 0, std::min(int(g->mHandleVertices.size()), g->mHandleObj->vertexCapacity()));
        g->releaseHandleVao();
    }
    // Restored outside the condition, so the early return below cannot leave the depth test off
    // for later draws.
    glEnable(GL_DEPTH_TEST);

    if (!g->mArrowLoaded || !g->mArrowModel)
        return;
    program->setUniformValue(u.objectType, int(OBJT_REF_COORD));
    glDisable(GL_DEPTH_TEST);
    const QColor colors[3] = {gizmoRed, gizmoGreen, gizmoCyan};
    for (int k = 0; k < g->mArrowMatrices.size(); ++k) {
        // The first three matrices take red, green and cyan in that order; any further part is
        // drawn with the defined colour switched off.
        if (k < 3) {
            program->setUniformValue(u.isDefineColor, 1);
            program->setUniformValue(u.definedColor, colorOf(colors[k]));
        } else {
            program->setUniformValue(u.isDefineColor, 0);
        }
        program->setUniformValue(u.mvpMatrix, projView * t * g->mArrowMatrices.at(k));
        program->setUniformValue(u.modelMatrix, g->mArrowMatrices.at(k));
        drawMeshList(g->mArrowModel, program);
    }
    // Switches the override off again, or later draws with this program would take on the last
    // arrow's colour.
    program->setUniformValue(u.isDefineColor, 0);
    glEnable(GL_DEPTH_TEST);
}

void OrvixScene::releaseMoveGizmo()
{
    delete mMoveGizmo;
    // The null pointer makes the other gizmo functions skip their work and lets initMoveGizmo()
    // create a new gizmo. A second release is harmless, since deleting null does nothing.
    mMoveGizmo = nullptr;
}
