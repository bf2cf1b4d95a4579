#pragma once
// Moving a layout body back along its throw while its image stays: the zoom
// follows the throw so the image keeps its size, and the body's place can be
// put back exactly when the move buys nothing.

#include "projectors/ProjectorModel.h"

#include <QRectF>
#include <QVector3D>

#include <cmath>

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
