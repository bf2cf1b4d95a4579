#pragma once
// Where the lens is drawn: the centre of the lens head of a projector's
// simple body in the world. The head is the part of the body mesh in front
// of the box (z <= 0 in body space) and narrower than it; the view draws
// the body with the frame matrix. Meshes and frame must be up to date.

#include "projectors/ProjectorModel.h"

#include <QVector>
#include <QVector3D>

#include <algorithm>
#include <cmath>

namespace drawnlens {

// The head's eight corners, or fewer when the body has no such head.
inline QVector<QVector3D> headCorners(const ProjectorModel &prj)
{
    const float halfW = prj.mDimensions.x() / 2.0f;
    QVector<QVector3D> corners;
    for (const GLVertex &v : prj.mBodyVertices) {
        const QVector3D p(v.position[0], v.position[1], v.position[2]);
        if (p.z() > 1e-6f || std::fabs(p.x()) > halfW - 1e-3f)
            continue;
        if (std::none_of(corners.cbegin(), corners.cend(),
                         [&](const QVector3D &c) { return (c - p).lengthSquared() < 1e-12f; }))
            corners.append(p);
    }
    return corners;
}

inline QVector3D headCentre(const ProjectorModel &prj)
{
    const QVector<QVector3D> corners = headCorners(prj);
    QVector3D centre;
    for (const QVector3D &c : corners)
        centre += c / float(std::max(1, corners.size()));
    return prj.mFrameMatrix.map(centre);
}

} // namespace drawnlens
