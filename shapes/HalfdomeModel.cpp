#include "HalfdomeModel.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "core/Logging.h"
#include "projectors/ProjectorModel.h"

#include <QDebug>
#include <QMap>

#include <cmath>

namespace {
constexpr float kHalfdomeHalfPiF = 3.14159265358979f / 2.0f;

struct HalfdomePose {
    QVector3D position;
    QVector3D rotation;
    float wr = 0.0f;
    float hr = 0.0f;
    float shiftV = 0.0f;
};

QList<HalfdomePose> halfdomePoses(const QList<ProjectorModel *> &prjs)
{
    QList<HalfdomePose> poses;
    for (const ProjectorModel *prj : prjs)
        poses.append(prj ? HalfdomePose{prj->position, prj->rotation, prj->mLayoutWRatio, prj->mLayoutHRatio,
                                        prj->mLensShift.shiftV}
                         : HalfdomePose());
    return poses;
}

void putHalfdomePoses(const QList<ProjectorModel *> &prjs, const QList<HalfdomePose> &poses)
{
    for (int i = 0; i < prjs.size() && i < poses.size(); ++i) {
        if (ProjectorModel *prj = prjs.at(i)) {
            prj->position = poses.at(i).position;
            prj->rotation = poses.at(i).rotation;
            prj->mLayoutWRatio = poses.at(i).wr;
            prj->mLayoutHRatio = poses.at(i).hr;
            prj->mLensShift.shiftV = poses.at(i).shiftV;
            prj->updateProjectorFovs();
            prj->updateModelMatrix();
        }
    }
}

// How a standing of the layers fares: image centres missed, overlapping
// pairs, bodies out of the room, shadows no other image fills.
struct HalfdomeStanding {
    int missed = 0;
    int overlaps = 0;
    int outside = 0;
    int unfilled = 0;
};
} // namespace

HalfdomeModel::HalfdomeModel(SceneObject *objOwner) : FulldomeModel(objOwner)
{
    mShapeType = ShapeHalfdome;
    position = QVector3D(0.0f, 0.0f, -4.0f);
    mRadius = 4.0f;
    mCapSize = 100.0f;
    mOpenRate = 0.0f;
    mRingOpening = 0.0f;
    mPan = 0.0f;
    mTilt = 0.0f;
    mSeeThrough = false;
    mInRoomCenter = false;
    mShowGridLines = true;
    mLayoutDistance = 7.0f;
    startLayoutInstallation(0);
    mWidth = 2.0f * mRadius;
    mHeight = mRadius;
    mCenter = QVector3D(0.0f, 0.0f, mRadius);
    mHalfdomeSizeUndo = QVector<float>(5, 0.0f);
    mHalfdomeSizeRedo = QVector<float>(5, 0.0f);
    updateModelMatrix();
}

HalfdomeModel::~HalfdomeModel() = default;

void HalfdomeModel::updateModelMatrix()
{
    // The cap stands upright: its placement only moves it.
    QMatrix4x4 transform;
    transform.translate(position);
    placeBy(transform);
}

bool HalfdomeModel::isPointOnSurface(const QVector3D &point) const
{
    // The sphere of the cap: centred in the rim plane for a hemisphere,
    // below it for a smaller cap.
    return FulldomeModel::isPointOnSurface(point);
}

float HalfdomeModel::shellOpenRate() const
{
    // Before the first rebuild mOpenRate is not derived yet.
    return 200.0f - mCapSize;
}

void HalfdomeModel::deriveOpenRate()
{
    mOpenRate = (100.0f - mCapSize) + 100.0f;
}

void HalfdomeModel::createScreen()
{
    qCDebug(lcProjection) << "HalfdomeModel::createScreen";
    deriveOpenRate();
    FulldomeModel::createScreen();
    qCDebug(lcProjection) << "HalfdomeModel: mVertices size =" << mVertices.size();
}

void HalfdomeModel::createBorder()
{
    qCDebug(lcProjection) << "HalfdomeModel::createBorder";
    deriveOpenRate();
    FulldomeModel::createBorder();
    qCDebug(lcProjection) << "HalfdomeModel: mBorders size =" << mBorders.size();
}

void HalfdomeModel::createGridLines()
{
    qCDebug(lcProjection) << "HalfdomeModel::createGridLines";
    deriveOpenRate();
    FulldomeModel::createGridLines();
    qCDebug(lcProjection) << "HalfdomeModel: mGridLines size =" << mGridLines.size();
}

float HalfdomeModel::capAngle() const
{
    return (1.0f - (100.0f - mCapSize + 100.0f) / 100.0f) * kHalfdomeHalfPiF + kHalfdomeHalfPiF;
}

float HalfdomeModel::calcCapHeight() const
{
    return mRadius * (1.0f - std::cos(capAngle()));
}

float HalfdomeModel::calcCapHalfWidth() const
{
    return mRadius * std::sin(capAngle());
}

bool HalfdomeModel::liftCrowdingLayers(const QVector3D &margins)
{
    const QList<ProjectorModel *> prjs = mLayoutPrjs;
    const QList<HalfdomePose> before = halfdomePoses(prjs);
    auto standing = [&] {
        HalfdomeStanding s;
        QList<QList<int>> groups;
        s.overlaps = findCollisionGroups(prjs, margins.x(), margins.y(), margins.z(), groups);
        QList<const ProjectorModel *> all;
        for (const ProjectorModel *prj : prjs) {
            if (!prj)
                continue;
            all.append(prj);
            const bool inside =
                !currentSpace || currentSpace->bounds.contains(layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f));
            s.outside += inside ? 0 : 1;
        }
        s.missed = imageCentresMissed(all);
        s.unfilled = unfilledShadows(all, all, margins);
        return s;
    };
    // A tenth fewer at least: a few points are within the samples' noise,
    // and a body stood round also bends its image a little. Nothing else
    // is given for it.
    const auto fewerShadows = [](const HalfdomeStanding &a, const HalfdomeStanding &b) {
        return a.missed <= b.missed && a.overlaps <= b.overlaps && a.outside <= b.outside
               && 10 * a.unfilled <= 9 * b.unfilled;
    };
    // The layers rise by how many bodies stand in light, and again by the
    // shadows they leave unfilled: a layer that stands in fewer beams may
    // stand where no other image fills what it shades. Weighed over all
    // the layers, as a later layer's bodies also shade the ones below.
    auto settle = [&](HalfdomeStanding *settled) {
        const QList<HalfdomePose> start = halfdomePoses(prjs);
        const bool byCount = FulldomeModel::liftCrowdingLayers(margins);
        const HalfdomeStanding counted = standing();
        *settled = counted;
        if (counted.unfilled == 0)
            return byCount;
        const QList<HalfdomePose> countedPoses = halfdomePoses(prjs);
        putHalfdomePoses(prjs, start);
        mLiftByShadows = true;
        const bool byShadows = FulldomeModel::liftCrowdingLayers(margins);
        mLiftByShadows = false;
        const HalfdomeStanding shaded = standing();
        qCDebug(lcProjection) << "half dome layers: centres missed, overlaps, outside, unfilled shadows"
                              << counted.missed << counted.overlaps << counted.outside << counted.unfilled
                              << "risen by count," << shaded.missed << shaded.overlaps << shaded.outside
                              << shaded.unfilled << "by shadows";
        if (fewerShadows(shaded, counted)) {
            *settled = shaded;
            return byShadows;
        }
        putHalfdomePoses(prjs, countedPoses);
        return byCount;
    };
    // A layer risen out of the light casts its images higher up the shell
    // and opens a band of dark above the layer below: its images turn down
    // until their lower edges meet that layer's upper ones, and so the
    // layer above a turned one. Kept where nothing else comes out worse; a
    // tenth more shadows unfilled is within the samples' noise.
    auto meetBelow = [&] {
        QMap<int, QList<ProjectorModel *>> layers;
        QMap<int, bool> rose;
        QList<const ProjectorModel *> all;
        for (int i = 0; i < prjs.size() && i < before.size(); ++i) {
            if (ProjectorModel *prj = prjs.at(i)) {
                layers[prj->mLayoutRow].append(prj);
                rose[prj->mLayoutRow] |= prj->position.y() > before.at(i).position.y() + 1e-3f;
                all.append(prj);
            }
        }
        const QList<HalfdomePose> poses = halfdomePoses(prjs);
        const HalfdomeStanding was = standing();
        const int dark = unlitPoints(all, kHalfdomeHalfPiF);
        bool turned = false, below = false;
        for (auto it = layers.cbegin(); it != layers.cend(); ++it) {
            const bool follows = below;
            below = false;
            if (it == layers.cbegin() || !(rose.value(it.key()) || follows))
                continue;
            for (ProjectorModel *prj : it.value()) {
                below = meetLayerBelow(*prj, std::prev(it).value()) || below;
                prj->updateModelMatrix();
            }
            turned = turned || below;
        }
        if (!turned)
            return false;
        const HalfdomeStanding now = standing();
        const int nowDark = unlitPoints(all, kHalfdomeHalfPiF);
        qCDebug(lcProjection) << "half dome layers met below: centres missed, overlaps, outside, unfilled shadows, dark"
                              << was.missed << was.overlaps << was.outside << was.unfilled << dark << "->"
                              << now.missed << now.overlaps << now.outside << now.unfilled << nowDark;
        if (now.missed <= was.missed && now.overlaps <= was.overlaps && now.outside <= was.outside
            && nowDark <= dark && 10 * now.unfilled <= 11 * was.unfilled)
            return true;
        putHalfdomePoses(prjs, poses);
        return false;
    };
    // Each upper layer then stands its bodies level-er where its lens
    // shifts, kept where that leaves no more shadows unfilled: a body
    // pitched up stands taller in the light from across the dome. So does
    // the lowest layer by distance; a plan by quantity refits its count on
    // trials, and a levelled lowest layer there led to a darker one.
    auto level = [&](bool lifted) {
        lifted = meetBelow() || lifted;
        QMap<int, QList<ProjectorModel *>> layers;
        for (ProjectorModel *prj : prjs) {
            if (prj && (prj->mLayoutRow > 0 || mLayoutRule == 2))
                layers[prj->mLayoutRow].append(prj);
        }
        // measured once, then carried: a layer put back leaves it as it was
        HalfdomeStanding was = standing();
        for (const QList<ProjectorModel *> &layer : qAsConst(layers)) {
            // only a sound standing: the collision step still to come
            // parts bodies with the lens's shift as it finds it
            if (was.missed > 0 || was.overlaps > 0 || was.outside > 0)
                break;
            const QList<HalfdomePose> poses = halfdomePoses(layer);
            bool any = false;
            const int count = mLayoutRowInfos.value(layer.first()->mLayoutRow).prjCount;
            const float halfPitch = calcDomeAzimuthSpan(mRingOpening) / float(2 * std::max(count, 1));
            for (ProjectorModel *prj : layer)
                any = levelByLensShift(*prj, halfPitch) || any;
            if (!any)
                continue;
            const HalfdomeStanding now = standing();
            qCDebug(lcProjection) << "half dome layer" << layer.first()->mLayoutRow
                                  << "levelled: centres missed, overlaps, outside, unfilled shadows" << was.missed
                                  << was.overlaps << was.outside << was.unfilled << "->" << now.missed << now.overlaps
                                  << now.outside << now.unfilled;
            if (now.missed <= was.missed && now.overlaps <= was.overlaps && now.outside <= was.outside
                && now.unfilled <= was.unfilled) {
                lifted = true;
                was = now;
                continue;
            }
            putHalfdomePoses(layer, poses);
        }
        return lifted;
    };
    HalfdomeStanding plain;
    const bool lifted = settle(&plain);
    // An even lowest layer stands each body before the middle of the image
    // across the axis, where only that image lights the wall behind it;
    // half a column aside it stands before a seam of two. Which leaves less
    // dark depends on where the upper layers then stand.
    QList<ProjectorModel *> lowest;
    for (ProjectorModel *prj : prjs) {
        if (prj && prj->mLayoutRow == 0)
            lowest.append(prj);
    }
    // Only by distance: a plan by quantity refits its count on trials, and
    // a re-plan there left image centres behind bodies stood aside.
    const int count = mLayoutRowInfos.isEmpty() ? 0 : mLayoutRowInfos.first().prjCount;
    if (mLayoutRule != 2 || !mLayerRings.valid || count < 2 || count % 2 != 0 || mRingOpening > 0.0f
        || lowest.size() != count)
        return level(lifted);
    const QList<HalfdomePose> plainPoses = halfdomePoses(prjs);
    putHalfdomePoses(prjs, before);
    for (ProjectorModel *prj : lowest) {
        standBesideOpposite(*prj, count);
        reachDownToRim(*prj, kHalfdomePastRim);
        prj->updateModelMatrix();
    }
    HalfdomeStanding aside;
    settle(&aside);
    qCDebug(lcProjection) << "half dome lowest layer: centres missed, overlaps, outside, unfilled shadows"
                          << plain.missed << plain.overlaps << plain.outside << plain.unfilled << "as planned,"
                          << aside.missed << aside.overlaps << aside.outside << aside.unfilled << "aside";
    if (fewerShadows(aside, plain))
        return level(true);
    putHalfdomePoses(prjs, plainPoses);
    return level(lifted);
}

void HalfdomeModel::saveSizeUndoState()
{
    mHalfdomeSizeUndo = {mRadius, mCapSize, mRingOpening, mPan, mTilt};
}

void HalfdomeModel::saveSizeRedoState()
{
    mHalfdomeSizeRedo = {mRadius, mCapSize, mRingOpening, mPan, mTilt};
}
