// Picking: every object keeps view quads (its faces projected through the
// current view); a mouse position is tested against them kind by kind.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "GeometryRecords.h"
#include "GlobalSettings.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "MeasureObjectModel.h"
#include "ModelRegistry.h"
#include "MoveGizmo.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"

#include <QLineF>
#include <QRectF>

namespace {

// An empty list is a miss. The corner count is tested before isPointInside, so a quad with fewer
// than four corners, such as one not yet projected, is skipped without being asked.
bool anyQuadHit(const QList<Quadrangle> &quads, const QPointF &point)
{
    for (const Quadrangle &q : quads) {
        if (q.corners.size() >= 4 && q.isPointInside(point))
            return true;
    }
    return false;
}

// Same corner guard as anyQuadHit, for objects that keep single quads or fixed arrays instead of a
// list.
bool quadHit(const Quadrangle &q, const QPointF &point)
{
    return q.corners.size() >= 4 && q.isPointInside(point);
}

// The kind's current index follows the clicked model, found by name; a name
// the list does not know leaves the index alone.
template <class T>
void setCurrentByName(ModelList<T> &list, const SceneObjectModel *model)
{
    const QString name = model->getName();
    // The first model with a matching name wins, so names must be unique within a kind for the
    // index to land on the clicked one.
    for (int i = 0; i < list.models.size(); ++i) {
        if (list.models.at(i)->getName() == name) {
            list.current = i;
            return;
        }
    }
}

} // namespace

// Both points are taken as room coordinates: the identity matrix means no model transform is
// applied before projection. The result is a length in screen units and carries no direction.
float OrvixScene::screenDistance(const QVector3D &a, const QVector3D &b) const
{
    QPointF pa, pb;
    const QMatrix4x4 identity;
    worldToScreen(a, identity, pa);
    worldToScreen(b, identity, pb);
    return float(QLineF(pa, pb).length());
}

// Works out how much room distance one pixel covers along each axis at the model's position. A
// line spanning the whole room is laid through that position, and its real length is divided by
// its projected length: a 10 unit wide room drawn across 500 pixels gives 0.02. The result is an
// average over that span and depends on the current view, so it goes stale when the view or the
// model moves. A null model leaves the old ratios in place.
void OrvixScene::updateMetresPerPixel(SceneObjectModel *model)
{
    if (!model)
        return;
    const float w = globalSettings.roomWidth;
    const float h = globalSettings.roomHeight;
    const float d = globalSettings.roomDepth;
    const QVector3D p = model->position;
    auto ratio = [this](const QVector3D &a, const QVector3D &b) {
        const float pixels = screenDistance(a, b);
        // An axis seen end-on projects to almost no pixels; returning 0 avoids dividing by zero or
        // producing an enormous factor.
        return pixels < 0.00001f ? 0.0 : double(a.distanceToPoint(b)) / double(pixels);
    };
    // X and Z run from minus half to plus half the room size because the room is centred on the
    // origin in those axes, whereas Y below runs between 0 and the full height.
    mMetresPerPixelX = ratio(QVector3D(-w / 2.0f, p.y(), p.z()), QVector3D(w / 2.0f, p.y(), p.z()));
    mMetresPerPixelZ = ratio(QVector3D(p.x(), p.y(), -d / 2.0f), QVector3D(p.x(), p.y(), d / 2.0f));
    mMetresPerPixelY = ratio(QVector3D(p.x(), h, p.z()), QVector3D(p.x(), 0.0f, p.z()));
}

// The first active label in registry order wins, with no depth comparison between overlapping
// ones. A miss leaves mSelectedLabel as it was, so callers must go by the return value; the block,
// camera, lighting and screen picks follow the same pattern.
bool OrvixScene::pickLabel(const QPointF &point)
{
    for (LabelModel *label : qAsConst(modelRegistry.labels.models)) {
        if (!label->isActive())
            continue;
        if (quadHit(label->pickQuads[0], point) || quadHit(label->pickQuads[1], point)) {
            mSelectedLabel = label;
            return true;
        }
    }
    return false;
}

bool OrvixScene::pickBlock(const QPointF &point)
{
    for (BlockModel *block : qAsConst(modelRegistry.blocks.models)) {
        if (block->isActive() && anyQuadHit(block->viewQuads, point)) {
            mSelectedBlock = block;
            return true;
        }
    }
    return false;
}

// Cameras must be visible as well as active, a condition that labels and blocks do not have.
bool OrvixScene::pickCamera(const QPointF &point)
{
    for (CameraModel *camera : qAsConst(modelRegistry.cameras.models)) {
        if (camera->visible && camera->isActive() && anyQuadHit(camera->viewQuads, point)) {
            mSelectedCamera = camera;
            return true;
        }
    }
    return false;
}

bool OrvixScene::pickLighting(const QPointF &point)
{
    for (LightingSourceModel *light : qAsConst(modelRegistry.lightings.models)) {
        if (light->visible && light->isActive() && anyQuadHit(light->viewQuads, point)) {
            mSelectedLighting = light;
            return true;
        }
    }
    return false;
}

bool OrvixScene::pickScreen(const QPointF &point)
{
    for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models)) {
        if (!screen->isActive())
            continue;
        for (const PickQuad &quad : qAsConst(screen->mViewQuads)) {
            if (quad.containsPoint(point.x(), point.y())) {
                mSelectedScreen = screen;
                return true;
            }
        }
    }
    return false;
}

// A hit records the measure, its index and which end was struck, and selectMeasurePointByClick
// later relies on that end. The index counts hidden and null entries too, so it is a true position
// in currentSpace->measures. Where both ends overlap, end 0 wins.
bool OrvixScene::pickMeasurePoint(const QPointF &point)
{
    if (!currentSpace)
        return false;
    const QList<MeasureModel *> &measures = currentSpace->measures;
    for (int i = 0; i < measures.size(); ++i) {
        MeasureModel *measure = measures.at(i);
        if (!measure || !measure->visible)
            continue;
        for (int end = 0; end < 2; ++end) {
            if (anyQuadHit(measure->endViewQuads[end], point)) {
                mSelectedMeasure = measure;
                mSelectedMeasureIndex = i;
                mSelectedMeasureEnd = end;
                return true;
            }
        }
    }
    return false;
}

// Returns 1 to 6 for the last face hit on this projector, or 0 when none has been recorded.
int OrvixScene::pickedBodyFace(const ProjectorModel *prj) const
{
    for (const auto &entry : mPickedBodyFaces) {
        if (entry.first == prj)
            return entry.second;
    }
    return 0;
}

// Faces are tried in index order and the first hit is stored as face + 1, so array index 2 is
// stored as 3 and 0 stays free to mean no face. A miss keeps the earlier record.
bool OrvixScene::pickProjectorBodyFace(ProjectorModel *prj, const QPointF &point)
{
    if (!prj)
        return false;
    for (int face = 0; face < 6; ++face) {
        if (!quadHit(prj->mBodyFaceQuads[size_t(face)], point))
            continue;
        // Updating the existing entry keeps one per projector; pickedBodyFace returns the first
        // match, so an appended duplicate would never be read.
        for (auto &entry : mPickedBodyFaces) {
            if (entry.first == prj) {
                entry.second = face + 1;
                return true;
            }
        }
        mPickedBodyFaces.append(qMakePair(static_cast<const ProjectorModel *>(prj), face + 1));
        return true;
    }
    return false;
}

// Not a pure query: a hit also updates the recorded face through pickProjectorBodyFace.
ProjectorModel *OrvixScene::projectorAtPoint(const QPointF &point)
{
    for (ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        if (pickProjectorBodyFace(prj, point))
            return prj;
    }
    return nullptr;
}

// Without keep the list is emptied before testing, so a miss also deselects everything. With keep,
// a repeated pick moves to the end: picking A when the list holds A, B gives B, A.
bool OrvixScene::pickProjector(const QPointF &point, QList<ProjectorModel *> &list, bool keep)
{
    if (!keep)
        list.clear();
    for (ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        if (!pickProjectorBodyFace(prj, point))
            continue;
        // The last element is always the most recent pick.
        list.removeAll(prj);
        list.append(prj);
        return true;
    }
    // A miss reports a miss, even when an earlier selection is kept.
    return false;
}

bool OrvixScene::isProjectorInsideRect(const ProjectorModel *prj, const QRectF &rect)
{
    if (!prj)
        return false;
    // One face failing the test is enough to reject the projector.
    for (const Quadrangle &face : prj->mBodyFaceQuads) {
        if (!face.isInsideRect(rect))
            return false;
    }
    return true;
}

bool OrvixScene::selectProjectorsInRect(double x, double y, double width, double height,
                                        QList<ProjectorModel *> &list)
{
    list.clear();
    // A band dragged up or left has a negative extent: normalise it.
    const QRectF rect = QRectF(x, y, width, height).normalized();
    for (ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        if (prj->isActive() && isProjectorInsideRect(prj, rect))
            list.append(prj);
    }
    return !list.isEmpty();
}

// Sets mMode to 1, 2 or 3 for the XY, YZ or XZ plane and 4, 5 or 6 for the X, Y or Z axis. Planes
// are tested before axes, so a plane wins where they overlap. The mode is reset first, so a locked
// or unselected target ends with 0 and no handle from an earlier pick lingers.
bool OrvixScene::pickMoveGizmoHandle(const QPointF &point)
{
    if (!mMoveGizmo)
        return false;
    MoveGizmo *g = mMoveGizmo;
    g->mMode = 0;
    if (!g->mTarget || g->mTarget->positionLocked || !isGizmoTargetSelected())
        return false;
    if (quadHit(g->mPlaneQuadXZ, point))
        g->mMode = 3;
    else if (quadHit(g->mPlaneQuadXY, point))
        g->mMode = 1;
    else if (quadHit(g->mPlaneQuadYZ, point))
        g->mMode = 2;
    else if (g->isXPicked(point))
        g->mMode = 4;
    else if (g->isYPicked(point))
        g->mMode = 5;
    else if (g->isZPicked(point))
        g->mMode = 6;
    return g->mMode != 0;
}

// Uses the same codes and test order as pickMoveGizmoHandle, but keeps the result on the
// projector. A miss writes 0, which clears the previous highlight.
bool OrvixScene::pickProjectorGizmoHandle(const QPointF &point, ProjectorModel *prj)
{
    if (!prj)
        return false;
    int code = 0;
    if (quadHit(prj->mGizmoPlaneQuadXZ, point))
        code = 3;
    else if (quadHit(prj->mGizmoPlaneQuadXY, point))
        code = 1;
    else if (quadHit(prj->mGizmoPlaneQuadYZ, point))
        code = 2;
    else if (prj->isGizmoXPicked(point))
        code = 4;
    else if (prj->isGizmoYPicked(point))
        code = 5;
    else if (prj->isGizmoZPicked(point))
        code = 6;
    prj->mGizmoHighlight = code;
    return code != 0;
}

bool OrvixScene::updateProjectorHover(const QPointF &point, bool &changed)
{
    changed = false;
    bool any = false;
    // There is no early exit, because projectors the pointer has left must have their highlight
    // removed too.
    for (ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        // The current object's projector stays highlighted wherever the pointer is, so the
        // function can return true with nothing under the pointer.
        const bool isCurrent = currentObject && prj->owner && prj->owner->name == currentObject->name;
        const bool highlighted = isCurrent || quadHit(prj->mBodyBoundingQuad, point);
        if (prj->setHighlighted(highlighted))
            changed = true;
        any = any || highlighted;
    }
    return any;
}

// This also drops the current object's highlight, which the next updateProjectorHover call puts
// back.
void OrvixScene::clearProjectorHighlights()
{
    for (ProjectorModel *prj : qAsConst(modelRegistry.projectors.models))
        prj->setHighlighted(false);
}

void OrvixScene::selectProjectorByView(ProjectorModel *prj)
{
    if (!prj)
        return;
    prj->setHighlighted(true);
    if (mMainPage)
        mMainPage->selectSceneObjByView(prj->owner);
    // Each mesh is created before it is uploaded, and the rebuild is requested once both are
    // ready.
    prj->createGuideLines();
    prj->uploadGuideLineMesh();
    prj->createPositionGizmo();
    prj->uploadGizmoMesh();
    requestRebuild();
}

namespace {

// Shared click handling for the registry kinds. The gizmo target is set before rebuildLines so
// that the lines are rebuilt for the new model.
template <class T>
void selectByClick(OrvixScene *scene, ModelList<T> &list, T *model)
{
    if (!model)
        return;
    scene->setGizmoTarget(model);
    if (scene->mMoveGizmo)
        scene->mMoveGizmo->rebuildLines();
    setCurrentByName(list, model);
    if (scene->mMainPage)
        scene->mMainPage->selectSceneObjByView(model->owner);
    scene->requestRebuild();
}

} // namespace

void OrvixScene::selectLabelByClick(LabelModel *model)
{
    selectByClick(this, modelRegistry.labels, model);
}

void OrvixScene::selectBlockByClick(BlockModel *model)
{
    selectByClick(this, modelRegistry.blocks, model);
}

void OrvixScene::selectLightingByClick(LightingSourceModel *model)
{
    selectByClick(this, modelRegistry.lightings, model);
}

void OrvixScene::selectCameraByClick(CameraModel *model)
{
    selectByClick(this, modelRegistry.cameras, model);
}

void OrvixScene::selectScreenByClick(ScreenShapeModel *model)
{
    selectByClick(this, modelRegistry.screens, model);
}

// Call after a successful pickMeasurePoint, since the end to move comes from mSelectedMeasureEnd.
// The range check guards the two-element endPoints access. The gizmo attaches to that end point,
// not to the whole measure.
void OrvixScene::selectMeasurePointByClick(MeasureModel *measure, int index)
{
    if (!measure || mSelectedMeasureEnd < 0 || mSelectedMeasureEnd > 1)
        return;
    setGizmoTarget(measure->endPoints[mSelectedMeasureEnd]);
    if (mMoveGizmo)
        mMoveGizmo->rebuildLines();
    if (mMainPage)
        mMainPage->emitSelectMeasureByView(index);
    requestRebuild();
}

// A selected screen is only a precondition; the flag may be set on any registered screen, not
// necessarily the selected one.
bool OrvixScene::isPointAnalysisOn() const
{
    if (!mSelectedScreen)
        return false;
    for (const ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models)) {
        if (screen->mPickPointOn)
            return true;
    }
    return false;
}

void OrvixScene::setSelectedProjectors(const QList<ProjectorModel *> &list)
{
    mSelectedProjectors = list;
}
