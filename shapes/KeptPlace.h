#pragma once
// Moving a layout body back along its throw while its image stays: the zoom
// follows the throw so the image keeps its size, and the body's place can be
// put back exactly when the move buys nothing.

#include "projectors/ProjectorModel.h"

#include <QRectF>
#include <QVector3D>
#include <QVector>

#include <cmath>
#include <functional>

class BoundingBox;
class QMatrix4x4;
class SurfaceTree;

// A light's image window (tangents of its edges off the axis) and frame.
struct LightWindow {
    explicit LightWindow(const ProjectorModel *light)
    {
        float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
        light->calcVerticalFovs(&top, &bottom);
        light->calcHorizontalFovs(&left, &right);
        tanTop = std::tan(top);
        tanBottom = std::tan(bottom);
        tanLeft = std::tan(left);
        tanRight = std::tan(right);
        light->getLightFrame(&dir, &rightAxis, &upAxis);
        lens = light->getLensPosition();
    }
    // Whether the point lies within the light's pyramid, before the lens.
    bool holds(const QVector3D &p) const
    {
        const QVector3D v = p - lens;
        const float depth = QVector3D::dotProduct(v, dir);
        if (!(depth > 0.0f))
            return false;
        const float x = QVector3D::dotProduct(v, rightAxis) / depth;
        const float y = QVector3D::dotProduct(v, upAxis) / depth;
        return x >= tanLeft && x <= tanRight && y >= tanBottom && y <= tanTop;
    }
    float tanTop, tanBottom, tanLeft, tanRight;
    QVector3D dir, rightAxis, upAxis, lens;
};

// Whether a placed body box (`toBox` the inverse of its placement) stands
// between `from` and `to`, short of `to`.
bool boxBetween(const BoundingBox &box, const QMatrix4x4 &toBox, const QVector3D &from, const QVector3D &to);

// Zooms to `zoom` and lengthens or shortens the throw by as much as the
// throw ratio changes, so that the image keeps its size.
inline void zoomKeepingImage(ProjectorModel *prj, float zoom)
{
    // the image's size per metre of throw times the throw stays
    const float imageScale = prj->mProjDistance / float(prj->mThrowRatio);
    prj->mZoom = zoom;
    prj->updateThrowRatio();
    prj->mProjDistance = imageScale * float(prj->mThrowRatio);
    prj->updateThrowAngles();
}

// Whether the image planned for the projector's layout place reaches the top
// and the foot of a screen `height` high, to within `near` of them.
inline void plannedToEdges(const ProjectorModel *prj, float height, float near, bool *toTop, bool *toFoot)
{
    QRectF rect;
    prj->calcImageRect(rect, prj->mProjDistance);
    const float imageH = float(std::fabs(rect.height()));
    const float centre = prj->mLayoutHRatio * height;
    *toTop = centre + 0.5f * imageH >= height - near;
    *toFoot = centre - 0.5f * imageH <= near;
}

// The ray (unit) along the top or the foot of the projector's light, at a
// share `across` of its width from its left edge.
inline QVector3D lightEdgeRay(const ProjectorModel *prj, bool top, float across)
{
    float up = 0.0f, down = 0.0f, left = 0.0f, right = 0.0f;
    prj->calcVerticalFovs(&up, &down);
    prj->calcHorizontalFovs(&left, &right);
    QVector3D dir, rightAxis, upAxis;
    prj->getLightFrame(&dir, &rightAxis, &upAxis);
    const float tanH = (1.0f - across) * std::tan(left) + across * std::tan(right);
    return (dir + upAxis * std::tan(top ? up : down) + rightAxis * tanH).normalized();
}

// A body's place, turn, axis lock and the zoom that goes with them.
struct KeptPlace {
    explicit KeptPlace(const ProjectorModel *prj)
        : position(prj->position), rotation(prj->rotation), lockZ(prj->mLockOffset.z()), zoom(prj->mZoom),
          throwRatio(prj->mThrowRatio), distance(prj->mProjDistance)
    {
    }
    void putBack(ProjectorModel *prj) const
    {
        prj->position = position;
        prj->rotation = rotation;
        prj->mLockOffset.setZ(lockZ);
        prj->mZoom = zoom;
        prj->mThrowRatio = throwRatio;
        prj->mProjDistance = distance;
        prj->updateThrowAngles();
        prj->updateModelMatrix();
    }
    QVector3D position;
    QVector3D rotation;
    float lockZ;
    float zoom;
    double throwRatio;
    float distance;
};

// A layout body whose image was planned to reach the screen's top or foot.
struct EdgeBody {
    ProjectorModel *prj;
    QVector3D aim;   // its image centre on the screen
    bool toTop, toFoot;
    bool outside;    // outside the room before it moved
    KeptPlace kept;
};

// The lowest height (top) or the highest (foot), in the screen's frame
// `local`, that the edge of the projector's light reaches on `surface` at
// the shares `across` of its width; a ray past the screen counts as reaching.
float lightEdgeHeight(const ProjectorModel *prj, const SurfaceTree &surface, const QMatrix4x4 &local, bool top,
                      const QVector<float> &across);

// A tilted light narrows towards the lens: an image planned exactly to the
// edge of a screen `height` high falls short of it, however its body is
// aimed. The row's bodies keep one pitch, so they zoom out alike, a step at
// a time, until each light comes within `reached` of its edge; widest, they
// stand back `step` at a time short of `farthest`, each aimed at its image
// centre again. A moved body stays inside the room (unless it stood outside
// already) and where `standsWell` lets it. Where nothing reaches, every body
// is put back.
void widenRowToEdges(const QVector<EdgeBody> &row, const SurfaceTree &surface, const QMatrix4x4 &local, float height,
                     float reached, const QVector<float> &across, float step, float farthest,
                     const std::function<bool(const ProjectorModel &)> &standsWell);
