#include "ScreenShapeModel.h"

#include "core/Logging.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"

#include <QDebug>

#include <cmath>
#include <limits>

int ScreenShapeModel::layoutRowCount() const
{
    return mLayoutRule == 1 ? mQtyRows : mRows;
}

LayoutRowProperty *ScreenShapeModel::layoutRowProperty(int row) const
{
    if (mSameForAllRows || row < 0 || row >= mRowProps.size() || !mRowProps.at(row))
        return mAllRowsProp;
    return mRowProps.at(row);
}

void ScreenShapeModel::setLayoutPlace(int index, float widthRatio, float heightRatio, int row,
                                      QList<QPair<float, float>> *ratios)
{
    if (index >= 0 && index < mLayoutPrjs.size() && mLayoutPrjs.at(index)) {
        ProjectorModel *prj = mLayoutPrjs.at(index);
        prj->mLayoutWRatio = widthRatio;
        prj->mLayoutHRatio = heightRatio;
        prj->mLayoutRow = row;
    }
    if (ratios)
        ratios->append(qMakePair(widthRatio, heightRatio));
}

void ScreenShapeModel::logLayoutRows(const char *caller) const
{
    const int rows = layoutRowCount();
    const int count = mLayoutPrjs.size();
    const int perRow = rows > 0 ? int(std::ceil(double(count) / double(rows))) : 0;
    qCDebug(lcProjection) << caller << "prj Count = " << count << ", layers = " << rows << ", prjCount = " << perRow;
}

bool ScreenShapeModel::layoutSurfacePoint(float, float, SurfacePoint *) const
{
    return false;
}

void ScreenShapeModel::mapSurfacePoint(const SurfacePoint &local, QVector3D *point, QVector3D *normal) const
{
    if (point)
        *point = mTransform.map(local.point);
    if (normal)
        *normal = makeRotationMatrix(*this).mapVector(local.normal);
}

void ScreenShapeModel::placeLayoutPrjsOnNormals(ProjectorModel *refPrj, float pjnDist, LayoutPitch pitch,
                                                const std::function<SurfacePoint(float, float)> &localPoint,
                                                bool ceilingBounds)
{
    const QMatrix4x4 rot = makeRotationMatrix(*this);
    // Read before the loop: the reference is one of the projectors placed.
    const float refPitch = refPrj ? refPrj->rotation.x() : 0.0f;
    // Without a room nothing bounds the bodies from above.
    const float ceiling = ceilingBounds && currentSpace ? currentSpace->bounds.maxY
                                                        : std::numeric_limits<float>::infinity();
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (!prj)
            continue;
        const SurfacePoint sp = localPoint(prj->mLayoutWRatio, prj->mLayoutHRatio);
        const QVector3D p = mTransform.map(sp.point);
        const QVector3D n = rot.mapVector(sp.normal);
        prj->position = p + pjnDist * n;
        prj->mProjDistance = pjnDist;
        prj->rotation.setY(calcYawByNormal(n));
        if (refPrj)
            prj->rotation.setX(pitch == LayoutPitch::ByLens ? layoutStartPitch(*prj, refPitch) : refPitch);
        qCDebug(lcProjection) << "placeLayoutPrjsOnNormals: wr =" << prj->mLayoutWRatio << ", hr ="
                              << prj->mLayoutHRatio << ", image centre =" << p << ", normal =" << n;
        const LayoutRowProperty *prop = layoutRowProperty(prj->mLayoutRow);
        if (prop)
            prj->setInstallation(prop->installation);
        // After the installation: its flip must not change the copied lens state.
        if (refPrj) {
            prj->mLensShift = refPrj->mLensShift;
            prj->mZoom = refPrj->mZoom;
        }
        prj->centreImageAt(p, prop ? prop->standHeight : mStandHeight, ceiling);
        prj->createGuideLines();
    }
}
