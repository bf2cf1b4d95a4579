/*
 * Turns the layout ratios stored on each projector into a place, turn and lens state in the world,
 * and can then zoom or move a row until its light reaches the surface's edges. setLayoutPlace
 * stores the ratios and row that placeLayoutPrjsOnNormals reads, so it has to run first.
 * widenRowToEdges works on bodies already placed: it measures them through lightEdgeHeight and
 * restores their kept state when nothing it tries is enough.
 */
#include "ScreenShapeModel.h"
#include "KeptPlace.h"
#include "ScreenSurface.h"

#include "core/LayoutMath.h"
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
    // A row out of range or without an entry of its own falls back to the shared property, which
    // may be null too, so callers test the result.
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
    // Appended even when the index matched no projector, so the list gains one pair per call.
    if (ratios)
        ratios->append(qMakePair(widthRatio, heightRatio));
}

void ScreenShapeModel::logLayoutRows(const char *caller) const
{
    const int rows = layoutRowCount();
    const int count = mLayoutPrjs.size();
    // Rounded up, so 7 projectors on 3 rows give 3; no rows give 0 instead of a division by zero.
    const int perRow = rows > 0 ? int(std::ceil(double(count) / double(rows))) : 0;
    qCDebug(lcProjection) << caller << "prj Count = " << count << ", layers = " << rows << ", prjCount = " << perRow;
}

bool ScreenShapeModel::layoutSurfacePoint(float, float, SurfacePoint *) const
{
    // On false walkLitSurface stops, unlitShare returns 1 and settleShadows moves nothing.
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
        // The normal must have unit length for the body to stand pjnDist from the image centre,
        // the distance stored next.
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
        // Place, turn, installation and lens state must be set by now: the call passes only the
        // target, stand height and ceiling.
        prj->centreImageAt(p, prop ? prop->standHeight : mStandHeight, ceiling);
        prj->createGuideLines();
    }
}

// Returns where the edge falls shortest: the lowest landing for the top, the highest for the foot.
// Top landings at 2.9 and 3.1 give 2.9. If no ray lands, the infinity left over counts as reaching
// the edge in widenRowToEdges.
float lightEdgeHeight(const ProjectorModel *prj, const SurfaceTree &surface, const QMatrix4x4 &local, bool top,
                      const QVector<float> &across)
{
    const QVector3D lens = prj->getLensPosition();
    float worst = top ? INFINITY : -INFINITY;
    for (const float share : across) {
        const QVector3D ray = lightEdgeRay(prj, top, share);
        const float at = surface.nearest(lens, ray);
        // Negated so that NaN is skipped as well as a negative distance.
        if (!(at >= 0.0f))
            continue;
        const float y = local.map(lens + at * ray).y();
        worst = top ? std::min(worst, y) : std::max(worst, y);
    }
    return worst;
}

void widenRowToEdges(const QVector<EdgeBody> &row, const SurfaceTree &surface, const QMatrix4x4 &local, float height,
                     float reached, const QVector<float> &across, float step, float farthest,
                     const std::function<bool(const ProjectorModel &)> &standsWell)
{
    // With height 3 and reached 0.05, top light must land at 2.95 or above and foot light at 0.05
    // or below.
    auto falls = [&]() {
        for (const EdgeBody &b : row) {
            if ((b.toTop && lightEdgeHeight(b.prj, surface, local, true, across) < height - reached)
                || (b.toFoot && lightEdgeHeight(b.prj, surface, local, false, across) > reached))
                return true;
        }
        return false;
    };
    if (!falls())
        return;
    // Zoomed out `wider` and stood back `back` along its throw; false where
    // one may not stand there.
    auto place = [&](float wider, float back) {
        bool placed = true;
        for (const EdgeBody &b : row) {
            ProjectorModel *prj = b.prj;
            QVector3D out, rightAxis, upAxis;
            // Each try starts from the kept state, so steps do not add up.
            b.kept.putBack(prj);
            prj->getLightFrame(&out, &rightAxis, &upAxis);
            // Flattened so that standing back does not change the body's height; a nearly vertical
            // throw leaves no direction to step in.
            out.setY(0.0f);
            if (out.lengthSquared() > 1e-6f)
                prj->position = b.kept.position - back * out.normalized();
            prj->mZoom = std::min(100.0f, b.kept.zoom + wider);
            prj->updateThrowRatio();
            prj->updateThrowAngles();
            prj->mProjDistance = b.kept.distance + back;
            prj->aimImageCentreAt(b.aim);
            prj->updateModelMatrix();
            // After one failure the remaining bodies are still moved but no longer checked.
            placed = placed && (b.outside || !isPrjOutOfSpace(currentSpace, prj)) && standsWell(*prj);
        }
        return placed;
    };
    bool reaches = false;
    float widest = 0.0f;
    // The body with the most zoom left sets the range: kept zooms of 70 and 90 give 30 steps, the
    // second staying at 100 after its tenth.
    for (const EdgeBody &b : row)
        widest = std::max(widest, 100.0f - b.kept.zoom);
    for (float wider = 1.0f; wider < widest + 1.0f && !reaches; wider += 1.0f)
        reaches = place(wider, 0.0f) && !falls();
    // widest already: its image grows as it stands back
    for (float back = step; back < farthest && !reaches; back += step) {
        // Unlike a refused zoom step, a refused stand-back ends the search.
        if (!place(100.0f, back))
            break;
        reaches = !falls();
    }
    if (!reaches) {
        for (const EdgeBody &b : row)
            b.kept.putBack(b.prj);
        return;
    }
    for (const EdgeBody &b : row) {
        b.prj->createGuideLines();
        qCDebug(lcProjection) << "widenRowToEdges:" << b.prj->getName() << "zoom" << b.kept.zoom << "->"
                              << b.prj->mZoom << "back" << b.prj->mProjDistance - b.kept.distance;
    }
}
