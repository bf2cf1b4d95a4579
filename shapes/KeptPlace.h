#pragma once
// Moving a layout body back along its throw while its image stays: the zoom
// follows the throw so the image keeps its size, and the body's place can be
// put back exactly when the move buys nothing.

#include "projectors/ProjectorModel.h"

#include <QVector3D>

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
