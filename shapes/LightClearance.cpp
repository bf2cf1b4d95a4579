// The layout's last step: no projector body in another projector's light.
// A body in the way is moved by its lens lock (the lens shift follows, so its
// image stays), sideways and up or down within the lock's ranges, to the
// place where it shades, is shaded and overlaps the fewest; the nearest such
// place wins. Across a ring a body may also step along its axis, the zoom
// keeping its image. What no lock move clears is left for the user to see
// counted.

#include "KeptPlace.h"
#include "ScreenShapeModel.h"
#include "ScreenSurface.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QElapsedTimer>
#include <QDebug>
#include <QHash>
#include <QMap>
#include <QRectF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Lock positions tried along each axis, ends included.
constexpr int kLockSteps = 9;
constexpr int kLightPasses = 3;
// How a low row's pitch is searched when it is thrown from above (degrees).
constexpr float kRowPitchStep = 1.0f;
constexpr float kSteepestRowPitch = 75.0f;
// A row thrown from below turns up no further than this.
constexpr float kSteepestRisePitch = 30.0f;
// Dark (in images' worth) below which two candidates count as alike.
constexpr float kDarkTie = 1e-4f;

QList<ProjectorModel *> activeLayoutProjectors(const QList<ProjectorModel *> &prjs)
{
    QList<ProjectorModel *> out;
    for (ProjectorModel *prj : prjs) {
        if (prj && prj->isActive())
            out.append(prj);
    }
    return out;
}

bool usableLockRange(const LockRange &range)
{
    return std::isfinite(range.min) && std::isfinite(range.max) && range.max > range.min;
}


// Whether a sphere (centre, radius) comes near a light's pyramid (read as
// `w`, throwing `reach`), from its lens to twice its throw: the cheap test
// that picks the projectors a lock move could bring into another's light or
// take out of it.
bool windowNearSphere(const LightWindow &w, float reach, const QVector3D &centre, float radius)
{
    if (!std::isfinite(reach) || !(reach > 0.0f))
        return false;
    const QVector3D toCentre = centre - w.lens;
    const float along = QVector3D::dotProduct(toCentre, w.dir);
    if (along < -radius || along > 2.0f * reach + radius)
        return false;
    const QVector3D sides[4] = {w.upAxis - w.dir * w.tanTop, w.dir * w.tanBottom - w.upAxis,
                                w.rightAxis - w.dir * w.tanRight, w.dir * w.tanLeft - w.rightAxis};
    for (const QVector3D &outward : sides) {
        const float length = outward.length();
        if (length > 0.0f && QVector3D::dotProduct(toCentre, outward) / length > radius)
            return false;
    }
    return true;
}

bool sphereNearLight(const ProjectorModel *light, const QVector3D &centre, float radius)
{
    const float reach = light->mProjDistance;
    return std::isfinite(reach) && reach > 0.0f && windowNearSphere(LightWindow(light), reach, centre, radius);
}

// The projectors a lock move of prj within its ranges could make or clear
// a conflict with: bodies near enough to overlap, bodies near its light,
// lights near its body.
QList<ProjectorModel *> neighboursOf(const ProjectorModel *prj, const QList<ProjectorModel *> &prjs,
                                     const QVector3D &margins, float alongAxis = 0.0f)
{
    const float slack = std::hypot(prj->mLockRangeX.max - prj->mLockRangeX.min,
                                   prj->mLockRangeY.max - prj->mLockRangeY.min, alongAxis)
                        + margins.length();
    const BoundingBox own = layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f);
    const QVector3D centre = own.center();
    const float radius = prj->getDimensionsVector().length() / 2.0f;
    QList<ProjectorModel *> near;
    for (ProjectorModel *other : prjs) {
        if (other == prj)
            continue;
        const QVector3D otherCentre = layoutmath::placedBodyBox(*other, 0.0f, 0.0f, 0.0f).center();
        const float otherRadius = other->getDimensionsVector().length() / 2.0f;
        if (centre.distanceToPoint(otherCentre) <= radius + otherRadius + slack
            || sphereNearLight(prj, otherCentre, otherRadius + slack)
            || sphereNearLight(other, centre, radius + slack))
            near.append(other);
    }
    return near;
}

void putLock(ProjectorModel *prj, float x, float y)
{
    if (usableLockRange(prj->mLockRangeX))
        prj->setLockPjnX(x);
    if (usableLockRange(prj->mLockRangeY))
        prj->setLockPjnY(y);
    prj->updateModelMatrix();
}

// Whether the body may move along its lens axis, the zoom following so that
// the image keeps its size and place.
bool usableZoomLock(const ProjectorModel *prj)
{
    return usableLockRange(prj->mLockRangeZ) && prj->mThrowRatioMax > prj->mThrowRatioMin
           && prj->mThrowRatio > 0.0 && std::isfinite(prj->mProjDistance) && prj->mProjDistance > 0.0f;
}

void putLockZ(ProjectorModel *prj, float z)
{
    const LockRange &range = prj->mLockRangeZ;
    const float t = std::clamp((z - range.min) / (range.max - range.min), 0.0f, 1.0f);
    zoomKeepingImage(prj, 100.0f - 100.0f * t);
    prj->mLockOffset.setZ(z);
    prj->position = prj->mLockBase + prj->calcLockPjnOffsetVector(prj->mLockOffset.x(), prj->mLockOffset.y(), z);
    prj->updateModelMatrix();
}

// How much of a light's image a body standing in it darkens, roughly: the
// body's size seen from the lens against the image window's.
float shadeOf(const ProjectorModel *light, const ProjectorModel *body, const SurfaceTree &surface)
{
    if (!light->lightMeetsBody(*body, &surface))
        return 0.0f;
    const LightWindow w(light);
    const BoundingBox box = layoutmath::placedBodyBox(*body, 0.0f, 0.0f, 0.0f);
    // the body's outline seen from the lens, as a rectangle in the window
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        const QVector3D corner = box.placement.map(QVector3D(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY,
                                                             i & 4 ? box.maxZ : box.minZ));
        const QVector3D v = corner - w.lens;
        const float depth = QVector3D::dotProduct(v, w.dir);
        if (!(depth > 1e-3f))
            return 1.0f;
        x0 = std::min(x0, QVector3D::dotProduct(v, w.rightAxis) / depth);
        x1 = std::max(x1, QVector3D::dotProduct(v, w.rightAxis) / depth);
        y0 = std::min(y0, QVector3D::dotProduct(v, w.upAxis) / depth);
        y1 = std::max(y1, QVector3D::dotProduct(v, w.upAxis) / depth);
    }
    const float window = (w.tanRight - w.tanLeft) * (w.tanTop - w.tanBottom);
    if (!(window > 0.0f))
        return 1.0f;
    const float across = std::min(x1, w.tanRight) - std::max(x0, w.tanLeft);
    const float up = std::min(y1, w.tanTop) - std::max(y0, w.tanBottom);
    return across > 0.0f && up > 0.0f ? across * up / window : 0.0f;
}

// Which of the lights meet the body, and the bodies its light meets: bit k
// for prjs[k] (the first 32).
quint64 shadeMask(const ProjectorModel *prj, const QList<ProjectorModel *> &prjs, const SurfaceTree &surface)
{
    quint64 mask = 0;
    for (int k = 0; k < prjs.size() && k < 32; ++k) {
        const ProjectorModel *other = prjs.at(k);
        if (other == prj)
            continue;
        if (other->lightMeetsBody(*prj, &surface))
            mask |= quint64(1) << k;
        if (prj->lightMeetsBody(*other, &surface))
            mask |= quint64(1) << (k + 32);
    }
    return mask;
}

// The shade a projector takes part in: its light on others' bodies, its
// body in others' light.
float shadeAround(const ProjectorModel *prj, const QList<ProjectorModel *> &prjs, const SurfaceTree &surface)
{
    float shade = 0.0f;
    for (const ProjectorModel *other : prjs) {
        if (other != prj)
            shade += shadeOf(prj, other, surface) + shadeOf(other, prj, surface);
    }
    return shade;
}

// Where a light's image darkens under a body: the body's outline seen from
// the lens, clipped to the image window (tangents); false where it stays out.
bool shadowWindow(const LightWindow &w, const BoundingBox &box, QRectF *shadow)
{
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    bool behind = false;
    for (int i = 0; i < 8; ++i) {
        const QVector3D corner = box.placement.map(QVector3D(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY,
                                                             i & 4 ? box.maxZ : box.minZ));
        const QVector3D v = corner - w.lens;
        const float depth = QVector3D::dotProduct(v, w.dir);
        if (!(depth > 1e-3f)) {
            behind = true;
            break;
        }
        x0 = std::min(x0, QVector3D::dotProduct(v, w.rightAxis) / depth);
        x1 = std::max(x1, QVector3D::dotProduct(v, w.rightAxis) / depth);
        y0 = std::min(y0, QVector3D::dotProduct(v, w.upAxis) / depth);
        y1 = std::max(y1, QVector3D::dotProduct(v, w.upAxis) / depth);
    }
    if (behind) {
        x0 = w.tanLeft;
        x1 = w.tanRight;
        y0 = w.tanBottom;
        y1 = w.tanTop;
    }
    x0 = std::max(x0, w.tanLeft);
    x1 = std::min(x1, w.tanRight);
    y0 = std::max(y0, w.tanBottom);
    y1 = std::min(y1, w.tanTop);
    if (!(x1 > x0 && y1 > y0))
        return false;
    *shadow = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return true;
}

// Where each light's image lands on the screen, over a grid across its
// image window, cast when first asked for. A lock move shifts the lens with
// the body and keeps the image in place, so one grid serves every place a
// search tries, and a point under a shadow costs a look-up, not a ray cast.
// Cells at the screen's edge, partly off it, cast their rays.
class ImageFootprints
{
public:
    explicit ImageFootprints(const SurfaceTree &surface) : mSurface(surface) {}

    // The screen point under (tanH, tanV) of the light's window; false off
    // the screen.
    bool landing(const ProjectorModel *light, const LightWindow &w, float tanH, float tanV, QVector3D *point)
    {
        auto it = mGrids.find(light);
        if (it == mGrids.end())
            it = mGrids.insert(light, gridOf(w));
        const Grid &grid = *it;
        const float gx = std::clamp((tanH - w.tanLeft) / (w.tanRight - w.tanLeft), 0.0f, 1.0f) * float(kAcross);
        const float gy = std::clamp((tanV - w.tanBottom) / (w.tanTop - w.tanBottom), 0.0f, 1.0f) * float(kUp);
        const int i = std::min(int(gx), kAcross - 1), j = std::min(int(gy), kUp - 1);
        const int k = j * (kAcross + 1) + i;
        const int cell[4] = {k, k + 1, k + kAcross + 1, k + kAcross + 2};
        if (std::all_of(std::begin(cell), std::end(cell), [&grid](int n) { return grid.met.at(n); })) {
            const float fx = gx - float(i), fy = gy - float(j);
            *point = (grid.points.at(cell[0]) * (1.0f - fx) + grid.points.at(cell[1]) * fx) * (1.0f - fy)
                     + (grid.points.at(cell[2]) * (1.0f - fx) + grid.points.at(cell[3]) * fx) * fy;
            return true;
        }
        const QVector3D ray = w.dir + w.rightAxis * tanH + w.upAxis * tanV;
        const float t = mSurface.nearest(w.lens, ray);
        if (!(t > 0.0f))
            return false;
        *point = w.lens + ray * t;
        return true;
    }

private:
    // cells across and up: a ring's image bends little over one
    static constexpr int kAcross = 8;
    static constexpr int kUp = 6;

    struct Grid {
        QVector<QVector3D> points;
        QVector<bool> met;
    };

    Grid gridOf(const LightWindow &w) const
    {
        Grid grid;
        for (int j = 0; j <= kUp; ++j) {
            for (int i = 0; i <= kAcross; ++i) {
                const float tanH = w.tanLeft + (w.tanRight - w.tanLeft) * float(i) / float(kAcross);
                const float tanV = w.tanBottom + (w.tanTop - w.tanBottom) * float(j) / float(kUp);
                const QVector3D ray = w.dir + w.rightAxis * tanH + w.upAxis * tanV;
                const float t = mSurface.nearest(w.lens, ray);
                grid.met.append(t > 0.0f);
                grid.points.append(t > 0.0f ? w.lens + ray * t : QVector3D());
            }
        }
        return grid;
    }

    const SurfaceTree &mSurface;
    QHash<const ProjectorModel *, Grid> mGrids;
};

// The screen the shadows that some projectors take part in leave dark, in
// images' worth: rays over each body's outline seen from a lens, those that
// meet the body before the screen counting where they land on screen no
// other image lights. Shadow that falls off the screen or on another
// image's light costs nothing; with `shadedBlends`, only on light no body
// shades, and a spot shaded in every image there counts once. Each
// projector's light and body are kept until refreshed, so that a search
// moving a few re-reads only those.
class ShadowDark
{
public:
    ShadowDark(const QList<ProjectorModel *> &prjs, ImageFootprints *footprints, bool shadedBlends = false)
        : mPrjs(prjs), mFootprints(footprints), mShadedBlends(shadedBlends)
    {
        mPlaces.reserve(size_t(prjs.size()));
        for (const ProjectorModel *prj : prjs)
            mPlaces.push_back(placeOf(prj));
    }

    void refresh(const ProjectorModel *prj)
    {
        const int k = mPrjs.indexOf(const_cast<ProjectorModel *>(prj));
        if (k >= 0)
            mPlaces[size_t(k)] = placeOf(prj);
    }

    float of(const QList<ProjectorModel *> &movers) const { return of(movers, mPrjs); }

    // The same, of the pairs whose other projector is one of `near` (those
    // a move could bring into a shadow or out of it).
    float of(const QList<ProjectorModel *> &movers, const QList<ProjectorModel *> &near) const
    {
        QVector<bool> moves(mPrjs.size(), false), counted(mPrjs.size(), false);
        for (const ProjectorModel *prj : near) {
            const int k = mPrjs.indexOf(const_cast<ProjectorModel *>(prj));
            if (k >= 0)
                counted[k] = true;
        }
        for (const ProjectorModel *prj : movers) {
            const int k = mPrjs.indexOf(const_cast<ProjectorModel *>(prj));
            if (k >= 0)
                moves[k] = counted[k] = true;
        }
        float dark = 0.0f;
        for (int l = 0; l < mPrjs.size(); ++l) {
            const Place &light = mPlaces.at(size_t(l));
            if (!light.lights || !counted.at(l))
                continue;
            for (int b = 0; b < mPrjs.size(); ++b) {
                if (b != l && counted.at(b) && (moves.at(l) || moves.at(b)) && mPlaces.at(size_t(b)).solid)
                    dark += shadowOf(l, b);
            }
        }
        return dark;
    }

private:
    static constexpr int kSamples = 2;

    struct Place {
        explicit Place(const ProjectorModel *prj) : window(prj) {}
        LightWindow window;
        BoundingBox box;
        QMatrix4x4 toBox;
        bool lights = false;
        bool solid = false;
    };

    static Place placeOf(const ProjectorModel *prj)
    {
        Place place(prj);
        const LightWindow &w = place.window;
        place.lights = prj->mProjDistance > 0.0f && (w.tanRight - w.tanLeft) * (w.tanTop - w.tanBottom) > 0.0f;
        place.box = layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f);
        place.toBox = place.box.placement.inverted(&place.solid);
        return place;
    }

    float shadowOf(int l, int b) const
    {
        const LightWindow &w = mPlaces.at(size_t(l)).window;
        const Place &body = mPlaces.at(size_t(b));
        QRectF shadow;
        if (!shadowWindow(w, body.box, &shadow))
            return 0.0f;
        const float window = (w.tanRight - w.tanLeft) * (w.tanTop - w.tanBottom);
        const float share = float(shadow.width() * shadow.height()) / window / float(kSamples * kSamples);
        float dark = 0.0f;
        for (int i = 0; i < kSamples; ++i) {
            for (int j = 0; j < kSamples; ++j) {
                const float tx = float(shadow.left() + shadow.width() * (i + 0.5) / kSamples);
                const float ty = float(shadow.top() + shadow.height() * (j + 0.5) / kSamples);
                const QVector3D ray = w.dir + w.rightAxis * tx + w.upAxis * ty;
                const BoundingBox &box = body.box;
                const float enters = rayEntersBox(body.toBox.map(w.lens), body.toBox.mapVector(ray),
                                                  QVector3D(box.minX, box.minY, box.minZ),
                                                  QVector3D(box.maxX, box.maxY, box.maxZ));
                QVector3D onScreen;
                if (!(enters > 0.0f) || !mFootprints->landing(mPrjs.at(l), w, tx, ty, &onScreen))
                    continue;
                // the screen point lies on the ray: how far along it
                const float t = QVector3D::dotProduct(onScreen - w.lens, ray) / ray.lengthSquared();
                if (t > enters)
                    dark += share * unlitShare(onScreen, l);
            }
        }
        return dark;
    }

    // How much of the dark at the screen point p, shaded in the l-th light,
    // is that light's to count: none where another light falls on it
    // unshaded, else an equal part with the other lights shaded there too
    // (each of them counts its part).
    float unlitShare(const QVector3D &p, int l) const
    {
        int shaded = 1;
        for (int k = 0; k < int(mPlaces.size()); ++k) {
            if (k == l || !mPlaces.at(size_t(k)).lights)
                continue;
            const LightWindow &w = mPlaces.at(size_t(k)).window;
            const QVector3D v = p - w.lens;
            const float depth = QVector3D::dotProduct(v, w.dir);
            if (!(depth > 0.0f))
                continue;
            const float x = QVector3D::dotProduct(v, w.rightAxis) / depth;
            const float y = QVector3D::dotProduct(v, w.upAxis) / depth;
            if (!(x >= w.tanLeft && x <= w.tanRight && y >= w.tanBottom && y <= w.tanTop))
                continue;
            if (!mShadedBlends || !blocked(k, p))
                return 0.0f;
            ++shaded;
        }
        return 1.0f / float(shaded);
    }

    // Whether a body other than the k-th stands between its lens and the
    // screen point p: a body across a ring often shades both images where
    // they blend.
    bool blocked(int k, const QVector3D &p) const
    {
        const QVector3D lens = mPlaces.at(size_t(k)).window.lens;
        for (int b = 0; b < int(mPlaces.size()); ++b) {
            const Place &body = mPlaces.at(size_t(b));
            if (b != k && body.solid && boxBetween(body.box, body.toBox, lens, p))
                return true;
        }
        return false;
    }

    QList<ProjectorModel *> mPrjs;
    ImageFootprints *mFootprints;
    bool mShadedBlends;
    std::vector<Place> mPlaces;
};

// Overlapping pairs the projectors of `movers` take part in.
int ringOverlaps(const QList<ProjectorModel *> &movers, const QList<ProjectorModel *> &prjs, const QVector3D &margins)
{
    int overlaps = 0;
    for (const ProjectorModel *prj : movers) {
        const BoundingBox own = layoutmath::placedBodyBox(*prj, margins.x(), margins.y(), margins.z());
        for (const ProjectorModel *other : prjs) {
            if (other != prj && own.intersects(layoutmath::placedBodyBox(*other, margins.x(), margins.y(), margins.z())))
                ++overlaps;
        }
    }
    return overlaps;
}

QList<float> lockStops(const LockRange &range, float current)
{
    QList<float> stops{current};
    if (!usableLockRange(range))
        return stops;
    for (int i = 0; i < kLockSteps; ++i)
        stops.append(range.min + (range.max - range.min) * float(i) / float(kLockSteps - 1));
    return stops;
}

// A body's place, turn, zoom and lens shift: a whole search put back.
struct ShiftedPlace {
    explicit ShiftedPlace(const ProjectorModel *prj) : kept(prj), shift(prj->mLensShift) {}
    void putBack(ProjectorModel *prj) const
    {
        prj->mLensShift = shift;
        kept.putBack(prj);
        prj->resetLockPjn();
        prj->updateProjectorFovs();
    }
    KeptPlace kept;
    LensShiftRange shift;
};

// Where a projector stood when the step began, and the parts of the screen
// a lock move could carry it through: a body may not pass through the
// screen (out of a cave, a dome or a cylinder), or its light would have to
// pass the screen to reach its own image.
struct StartPlace {
    QVector3D lens;
    QVector3D centre;
    // segments from the lens and from the body's centre through the parts
    // of the screen near
    SegmentsFrom lensPath;
    SegmentsFrom centrePath;
    QVector<QVector3D> landing;
    QVector<bool> met;
    float tolerance = 0.0f;
    // the sides of the room it stood within, which no move takes it past
    int roomSides = 0;
    // how low its centre may go: a body on a stand stays on it
    float lowest = -INFINITY;
};

StartPlace startPlaceOf(const ProjectorModel *prj, const std::vector<SurfaceTriangle> &surface, float alongAxis)
{
    StartPlace place;
    place.lens = prj->getLensPosition();
    place.centre = layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f).center();
    const float across = std::hypot(prj->mLockRangeX.max - prj->mLockRangeX.min, prj->mLockRangeY.max - prj->mLockRangeY.min);
    const float reach = (alongAxis > 0.0f ? std::hypot(across, alongAxis) : across) + prj->getDimensionsVector().length();
    std::vector<SurfaceTriangle> near;
    for (const SurfaceTriangle &t : surface) {
        QVector3D lo = t.v[0].position, hi = lo;
        for (const SurfaceVertex &v : t.v) {
            lo = QVector3D(std::min(lo.x(), v.position.x()), std::min(lo.y(), v.position.y()), std::min(lo.z(), v.position.z()));
            hi = QVector3D(std::max(hi.x(), v.position.x()), std::max(hi.y(), v.position.y()), std::max(hi.z(), v.position.z()));
        }
        bool close = true;
        for (int axis = 0; axis < 3; ++axis)
            close = close && place.centre[axis] >= lo[axis] - reach && place.centre[axis] <= hi[axis] + reach;
        if (close)
            near.push_back(t);
    }
    place.lensPath = SegmentsFrom(place.lens, near);
    place.centrePath = SegmentsFrom(place.centre, near);
    return place;
}

// Where rays over the image window (its corners, edge middles and centre)
// meet the screen: a lock move keeps them where they were, or a lens moved
// beside a cave's corner would throw the part of its image beyond the face
// elsewhere. Null points: rays that meet nothing.
QVector<QVector3D> imageLanding(const ProjectorModel *prj, const SurfaceTree &surface, QVector<bool> *met)
{
    const LightWindow w(prj);
    QVector<QVector3D> points;
    met->clear();
    for (float fy : {0.02f, 0.5f, 0.98f}) {
        for (float fx : {0.02f, 0.5f, 0.98f}) {
            const float tanH = w.tanLeft + (w.tanRight - w.tanLeft) * fx;
            const float tanV = w.tanBottom + (w.tanTop - w.tanBottom) * fy;
            const QVector3D ray = w.dir + w.rightAxis * tanH + w.upAxis * tanV;
            const float nearest = surface.nearest(w.lens, ray);
            // Light a surface takes well before the image's distance (past a
            // cave's corner, on the next wall) is not the image the lock keeps.
            const bool onImage = nearest > 0.9f * prj->mProjDistance;
            met->append(onImage);
            points.append(onImage ? w.lens + ray * nearest : QVector3D());
        }
    }
    return points;
}

bool imageKept(const ProjectorModel *prj, const StartPlace &from, const SurfaceTree &surface)
{
    QVector<bool> met;
    const QVector<QVector3D> landing = imageLanding(prj, surface, &met);
    for (int i = 0; i < landing.size(); ++i) {
        if (from.met.value(i) && (!met.at(i) || landing.at(i).distanceToPoint(from.landing.at(i)) > from.tolerance))
            return false;
    }
    return true;
}

void placedExtents(const BoundingBox &box, QVector3D *lo, QVector3D *hi)
{
    *lo = QVector3D(INFINITY, INFINITY, INFINITY);
    *hi = -*lo;
    for (int i = 0; i < 8; ++i) {
        const QVector3D c = box.placement.map(
            QVector3D(i & 1 ? box.maxX : box.minX, i & 2 ? box.maxY : box.minY, i & 4 ? box.maxZ : box.minZ));
        for (int axis = 0; axis < 3; ++axis) {
            (*lo)[axis] = std::min((*lo)[axis], c[axis]);
            (*hi)[axis] = std::max((*hi)[axis], c[axis]);
        }
    }
}

// The sides of the room (walls, floor, ceiling; a bit each) the body stands
// within.
int roomSidesWithin(const ProjectorModel *prj)
{
    constexpr int all = 0x3f;
    if (!currentSpace)
        return all;
    QVector3D lo, hi, roomLo, roomHi;
    placedExtents(layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f), &lo, &hi);
    placedExtents(currentSpace->bounds, &roomLo, &roomHi);
    int sides = 0;
    for (int axis = 0; axis < 3; ++axis) {
        sides |= lo[axis] >= roomLo[axis] ? 1 << (2 * axis) : 0;
        sides |= hi[axis] <= roomHi[axis] ? 2 << (2 * axis) : 0;
    }
    return sides;
}

// A move keeps the body within every side of the room it stood within: one
// already past a wall is not moved through the floor as well.
bool keepsRoomSides(const ProjectorModel *prj, int sides)
{
    return (roomSidesWithin(prj) & sides) == sides;
}

// Where the projector starts a move that must keep its image, within a few
// percent of the image's height (less than a layout lets an image centre
// stray from its place), and the sides of the room it stands within.
StartPlace keptImageStart(const ProjectorModel *prj, const SurfaceTree &surface, float alongAxis)
{
    StartPlace start = startPlaceOf(prj, surface.triangles(), alongAxis);
    start.roomSides = roomSidesWithin(prj);
    start.landing = imageLanding(prj, surface, &start.met);
    QRectF rect;
    prj->calcImageRect(rect, prj->mProjDistance);
    start.tolerance = 0.04f * float(std::fabs(rect.height()));
    return start;
}

// How low a lock move may take the body's centre: a body on a stand stays
// on its row's stand; one the layout stood lower than that may stay there.
float lowestOnStand(const ScreenShapeModel &screen, const ProjectorModel *prj)
{
    if (prj->mInstallation != InstallDesktop)
        return -INFINITY;
    const LayoutRowProperty *prop = screen.layoutRowProperty(prj->mLayoutRow);
    const float standHeight = prop ? prop->standHeight : screen.mStandHeight;
    float bodyH = 0.0f;
    prj->getDimensions(nullptr, &bodyH, nullptr);
    return std::min(prj->position.y(), standHeight + 0.5f * bodyH);
}

bool crossesScreen(const ProjectorModel *prj, const StartPlace &from)
{
    const QVector3D lens = prj->getLensPosition();
    const QVector3D centre = layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f).center();
    return from.lensPath.anyCrossed(lens) || from.centrePath.anyCrossed(centre);
}

} // namespace

// What one projector takes part in: bodies in its light, its body in
// others' light, overlapping bodies (each overlap weighing `overlapCost`).
bool boxBetween(const BoundingBox &box, const QMatrix4x4 &toBox, const QVector3D &from, const QVector3D &to)
{
    const float enters = rayEntersBox(toBox.map(from), toBox.mapVector(to - from), QVector3D(box.minX, box.minY, box.minZ),
                                      QVector3D(box.maxX, box.maxY, box.maxZ), 1.0f);
    return enters > 0.0f && enters < 0.999f;
}

int ScreenShapeModel::lightConflictsOf(const ProjectorModel *prj, const QList<ProjectorModel *> &prjs,
                                        const QVector3D &margins, const SurfaceTree &surface, int overlapCost)
{
    int conflicts = 0;
    const BoundingBox own = layoutmath::placedBodyBox(*prj, margins.x(), margins.y(), margins.z());
    for (const ProjectorModel *other : prjs) {
        if (other == prj)
            continue;
        conflicts += prj->lightMeetsBody(*other, &surface) ? 1 : 0;
        conflicts += other->lightMeetsBody(*prj, &surface) ? 1 : 0;
        conflicts +=
            own.intersects(layoutmath::placedBodyBox(*other, margins.x(), margins.y(), margins.z())) ? overlapCost : 0;
    }
    return conflicts;
}

float ScreenShapeModel::lightShadeOf(const ProjectorModel *prj, const QList<ProjectorModel *> &prjs,
                                     const QVector3D &margins, const SurfaceTree &surface, float overlapCost)
{
    float shade = shadeAround(prj, prjs, surface);
    const BoundingBox own = layoutmath::placedBodyBox(*prj, margins.x(), margins.y(), margins.z());
    for (const ProjectorModel *other : prjs) {
        if (other != prj && own.intersects(layoutmath::placedBodyBox(*other, margins.x(), margins.y(), margins.z())))
            shade += overlapCost;
    }
    return shade;
}

bool ScreenShapeModel::clearBodiesFromLight()
{
    const QList<ProjectorModel *> prjs = activeLayoutProjectors(mLayoutPrjs);
    // Across a ring a body whose lens cannot shift steps along its axis.
    const auto stepsAlongAxis = [this](const ProjectorModel *prj) {
        return ringBeamsCross() && !lensClearsByLock(*prj) && usableZoomLock(prj);
    };
    // A pile of bodies (many times more overlapping pairs than projectors)
    // is no layout a single body's lock move mends; the overlaps are reported.
    QList<QList<int>> groups;
    if (findCollisionGroups(prjs, mCollisionMargin.x(), mCollisionMargin.y(), mCollisionMargin.z(), groups)
        > 4 * prjs.size())
        return false;
    const SurfaceTree surface(screenTriangles(this));
    // Where bodies must stay apart, no move buys light with an overlap.
    const int overlapCost = lightClearanceKeepsBodiesApart() ? 2 * int(prjs.size()) + 1 : 1;
    QHash<const ProjectorModel *, StartPlace> starts;
    for (ProjectorModel *prj : prjs) {
        prj->updateModelMatrix();
        // The lock ranges follow the image's size at its planned throw,
        // where the shape knows it.
        const float planned = plannedThrow(*prj);
        if (std::isfinite(planned) && planned > 0.0f)
            prj->mProjDistance = planned;
        prj->resetLockPjn();
        const float axial = stepsAlongAxis(prj) ? prj->mLockRangeZ.max - prj->mLockRangeZ.min : 0.0f;
        StartPlace start = keptImageStart(prj, surface, axial);
        start.lowest = lowestOnStand(*this, prj);
        starts.insert(prj, start);
    }
    ImageFootprints footprints(surface);
    // Where the fewest bodies in light still leave screen dark, the least
    // dark wins; overlaps first.
    const bool byDark = clearanceWeighsDark();
    // Passes moving one body at a time, each to where it helps most.
    const auto search = [&](bool shadedBlends) {
        bool moved = false;
        for (int pass = 0; pass < kLightPasses; ++pass) {
            bool improved = false;
            for (ProjectorModel *prj : prjs) {
                prj->resetLockPjn();
                const QList<ProjectorModel *> near = neighboursOf(prj, prjs, mCollisionMargin);
                const int before = lightConflictsOf(prj, near, mCollisionMargin, surface, overlapCost);
                if (before == 0)
                    continue;
                const float x0 = prj->mLockOffset.x(), y0 = prj->mLockOffset.y();
                float bestX = x0, bestY = y0;
                int best = before;
                float bestMove = 0.0f;
                const QList<ProjectorModel *> self{prj};
                ShadowDark shadows(byDark ? prjs : QList<ProjectorModel *>(), &footprints, shadedBlends);
                int bestApart = byDark ? ringOverlaps(self, near, mCollisionMargin) : 0;
                float bestDark = byDark ? shadows.of(self, near) : 0.0f;
                for (float x : lockStops(prj->mLockRangeX, x0)) {
                    for (float y : lockStops(prj->mLockRangeY, y0)) {
                        putLock(prj, x, y);
                        const StartPlace &start = starts[prj];
                        if (prj->position.y() < start.lowest - 1e-3f || crossesScreen(prj, start)
                            || !keepsRoomSides(prj, start.roomSides))
                            continue;
                        const int conflicts = lightConflictsOf(prj, near, mCollisionMargin, surface, overlapCost);
                        const float move = std::hypot(x - x0, y - y0);
                        bool better = conflicts < best || (conflicts == best && conflicts < before && move < bestMove);
                        int apart = 0;
                        float dark = 0.0f;
                        if (byDark) {
                            apart = ringOverlaps(self, near, mCollisionMargin);
                            shadows.refresh(prj);
                            dark = apart <= bestApart ? shadows.of(self, near) : bestDark;
                            const bool alike = apart == bestApart && std::fabs(dark - bestDark) <= kDarkTie;
                            better = apart < bestApart || (apart == bestApart && dark < bestDark - kDarkTie)
                                     || (alike && (conflicts < best || (conflicts == best && move < bestMove)));
                        }
                        if (better && imageKept(prj, start, surface)) {
                            bestApart = apart;
                            bestDark = dark;
                            best = conflicts;
                            bestX = x;
                            bestY = y;
                            bestMove = move;
                        }
                    }
                }
                putLock(prj, bestX, bestY);
                // It steps to where the shade it takes part in is least, no
                // conflict added.
                const float z0 = prj->mLockOffset.z();
                float bestZ = z0;
                if (best > 0 && stepsAlongAxis(prj)) {
                    const KeptPlace kept(prj);
                    const QList<ProjectorModel *> near =
                        neighboursOf(prj, prjs, mCollisionMargin, prj->mLockRangeZ.max - prj->mLockRangeZ.min);
                    float least = shadeAround(prj, near, surface);
                    // it steps into no light it stood out of, nor its light onto a new body
                    const quint64 shadedBefore = shadeMask(prj, near, surface);
                    // no overlap bought with less shade
                    const int apartCost = 2 * int(prjs.size()) + 1;
                    int fewest = lightConflictsOf(prj, near, mCollisionMargin, surface, apartCost);
                    for (float z : lockStops(prj->mLockRangeZ, z0)) {
                        putLockZ(prj, z);
                        const StartPlace &start = starts[prj];
                        // a body on a stand goes no lower than the layout stood it
                        const bool sinks = prj->mInstallation == InstallDesktop && prj->position.y() < kept.position.y() - 1e-3f;
                        if (sinks || crossesScreen(prj, start) || !keepsRoomSides(prj, start.roomSides))
                            continue;
                        const int conflicts = lightConflictsOf(prj, near, mCollisionMargin, surface, apartCost);
                        if (conflicts > fewest || (shadeMask(prj, near, surface) & ~shadedBefore) != 0)
                            continue;
                        const float shade = shadeAround(prj, near, surface);
                        if (shade < 0.5f * least && imageKept(prj, start, surface)) {
                            fewest = conflicts;
                            bestZ = z;
                            least = shade;
                        }
                    }
                    if (bestZ != z0) {
                        putLockZ(prj, bestZ);
                        best = std::min(best, lightConflictsOf(prj, near, mCollisionMargin, surface, overlapCost));
                    } else {
                        kept.putBack(prj);
                    }
                }
                prj->updateProjectorFovs();
                if (best < before || bestZ != z0 || bestX != x0 || bestY != y0) {
                    qCDebug(lcProjection).noquote() << "clearBodiesFromLight:" << prj->getName() << "lock" << x0 << y0 << z0
                                                    << "->" << bestX << bestY << bestZ << "conflicts" << before << "->"
                                                    << best;
                    improved = true;
                    moved = true;
                }
            }
            if (!improved)
                break;
        }
        return moved;
    };
    if (!byDark || !ringBeamsCross())
        return search(false);
    // Across a ring such a search ends where its weighing of the dark leads
    // it: it runs both with a shadow on blended light costing nothing and
    // with it costing where every image there is shaded, and the end whose
    // screen stays less dark, every shadow counted, is kept.
    QList<ShiftedPlace> from;
    for (const ProjectorModel *prj : prjs)
        from.append(ShiftedPlace(prj));
    const auto darkOf = [&]() { return ShadowDark(prjs, &footprints, true).of(prjs); };
    const bool movedFirst = search(false);
    const float firstDark = darkOf();
    QList<ShiftedPlace> first;
    for (const ProjectorModel *prj : prjs)
        first.append(ShiftedPlace(prj));
    for (int k = 0; k < prjs.size(); ++k)
        from.at(k).putBack(prjs.at(k));
    const bool movedSecond = search(true);
    if (darkOf() < firstDark - kDarkTie)
        return movedSecond;
    for (int k = 0; k < prjs.size(); ++k)
        first.at(k).putBack(prjs.at(k));
    return movedFirst;
}

int ScreenShapeModel::shadedImageCount() const
{
    const QList<ProjectorModel *> prjs = activeLayoutProjectors(mLayoutPrjs);
    const SurfaceTree surface(screenTriangles(this));
    int shaded = 0;
    for (const ProjectorModel *light : prjs) {
        for (const ProjectorModel *other : prjs) {
            if (other != light && light->lightMeetsBody(*other, &surface)) {
                ++shaded;
                break;
            }
        }
    }
    return shaded;
}

namespace {

// The lock heights a ring body may take: its lock range, kept on its stand
// (or under the ceiling it hangs from).
LockRange ringLockReach(const ProjectorModel *prj, float standHeight)
{
    LockRange reach = prj->mLockRangeY;
    float bodyH = 0.0f;
    prj->getDimensions(nullptr, &bodyH, nullptr);
    const float y0 = prj->position.y() - prj->mLockOffset.y();
    reach.max = std::min(reach.max, globalSettings.roomHeight - 0.5f * bodyH - y0);
    const float floor = prj->mInstallation == InstallCeiling ? 0.0f : standHeight;
    // a body the layout stood lower than that may stay
    reach.min = std::max(reach.min, std::min(prj->mLockOffset.y(), floor + 0.5f * bodyH - y0));
    return reach;
}

// Bodies in others' light and (weighing `overlapCost`) overlapping pairs
// that the projectors of `movers` take part in.
// Counting stops at `enough`.
int ringConflicts(const QList<ProjectorModel *> &movers, const QList<ProjectorModel *> &prjs,
                  const QVector3D &margins, const SurfaceTree &surface, int overlapCost, int enough)
{
    int conflicts = 0;
    for (const ProjectorModel *prj : movers) {
        conflicts += ScreenShapeModel::lightConflictsOf(prj, prjs, margins, surface, overlapCost);
        if (conflicts >= enough)
            break;
    }
    return conflicts;
}

// The shade the projectors of `row` take part in.
float rowShade(const QList<ProjectorModel *> &row, const QList<ProjectorModel *> &prjs, const SurfaceTree &surface)
{
    float shade = 0.0f;
    for (const ProjectorModel *prj : row)
        shade += shadeAround(prj, prjs, surface);
    return shade;
}

// The ray from the lens through the image's centre (not normalised).
QVector3D imageCentreRay(const ProjectorModel *prj)
{
    QVector3D dir, right, up;
    prj->getLightFrame(&dir, &right, &up);
    const QPointF slope = prj->imageCentreSlope();
    return dir + right * float(slope.x()) + up * float(slope.y());
}

// Where the centre ray of a projector's image meets the screen.
bool imageCentreOnScreen(const ProjectorModel *prj, const SurfaceTree &surface, QVector3D *centre)
{
    const QVector3D ray = imageCentreRay(prj);
    const QVector3D lens = prj->getLensPosition();
    const float t = surface.nearest(lens, ray);
    if (!(t > 0.0f))
        return false;
    *centre = lens + ray * t;
    return true;
}

// Turns the body to the pitch and raises or lowers it, its place on the
// floor kept, until its image centre lands on `aim` again.
void pitchKeepingImage(ProjectorModel *prj, float pitch, const QVector3D &aim)
{
    prj->rotation.setX(pitch);
    prj->updateModelMatrix();
    const QVector3D ray = imageCentreRay(prj);
    const QVector3D flat(ray.x(), 0.0f, ray.z());
    const QVector3D toAim = aim - prj->getLensPosition();
    const float along = QVector3D::dotProduct(QVector3D(toAim.x(), 0.0f, toAim.z()), flat) / flat.lengthSquared();
    if (!(along > 0.0f) || !std::isfinite(along))
        return;
    prj->position.setY(prj->position.y() + toAim.y() - along * ray.y());
    prj->updateModelMatrix();
}

} // namespace

// A desk body whose lens cannot shift keeps the height the layout gave it,
// and across a ring the lights of a row thrown from low pass through the
// bodies of the same row standing across. Each such row is turned alike
// instead: down and raised, so that its light falls past the bodies across,
// or up and lowered (no lower than its stand), so that it rises past them.
bool ScreenShapeModel::throwLowRowsFromAbove()
{
    const QList<ProjectorModel *> prjs = activeLayoutProjectors(mLayoutPrjs);
    const SurfaceTree surface(screenTriangles(this));
    if (surface.isEmpty())
        return false;
    QMap<int, QList<ProjectorModel *>> rows;
    QHash<const ProjectorModel *, QVector3D> aims;
    for (ProjectorModel *prj : prjs) {
        prj->updateModelMatrix();
        QVector3D aim;
        if (prj->mInstallation == InstallDesktop && !lensClearsByLock(*prj) && imageCentreOnScreen(prj, surface, &aim)) {
            rows[prj->mLayoutRow].append(prj);
            aims.insert(prj, aim);
        }
    }
    const int overlapCost = 2 * int(prjs.size()) + 1;
    bool moved = false;
    for (const QList<ProjectorModel *> &row : qAsConst(rows)) {
        const int before = ringConflicts(row, prjs, mCollisionMargin, surface, overlapCost, INT_MAX);
        if (before == 0)
            continue;
        const LayoutRowProperty *prop = layoutRowProperty(row.first()->mLayoutRow);
        const float standHeight = prop ? prop->standHeight : mStandHeight;
        QList<QVector3D> startPlace, startTurn;
        QList<float> lowest;
        QList<int> wasInRoom;
        QList<StartPlace> starts;
        for (const ProjectorModel *prj : row) {
            startPlace.append(prj->position);
            startTurn.append(prj->rotation);
            float bodyH = 0.0f;
            prj->getDimensions(nullptr, &bodyH, nullptr);
            lowest.append(std::min(prj->position.y(), standHeight + 0.5f * bodyH));
            wasInRoom.append(roomSidesWithin(prj));
            starts.append(startPlaceOf(prj, surface.triangles(), 0.0f));
        }
        // A body turned down goes up only, one turned up goes down, no lower
        // than its stand; each stays in the room and on its side of the
        // screen.
        const auto turnRow = [&](float pitch, bool down) {
            for (int c = 0; c < row.size(); ++c) {
                ProjectorModel *prj = row.at(c);
                pitchKeepingImage(prj, pitch, aims.value(prj));
                const float y = prj->position.y(), y0 = startPlace.at(c).y();
                if ((down ? y < y0 - 1e-3f : (y > y0 + 1e-3f || y < lowest.at(c) - 1e-3f))
                    || !keepsRoomSides(prj, wasInRoom.at(c)) || crossesScreen(prj, starts.at(c)))
                    return false;
            }
            return true;
        };
        // Turned down and up, the least steep pitch whose light meets no
        // body, or else the one whose shadows are least, less than before.
        // Turning a row moves all its bodies a long way: it turns for no
        // less than half of its conflicts, else stays where it stood.
        const float startPitch = row.first()->rotation.x();
        float clearPitch = startPitch;
        int least = before;
        float leastShade = rowShade(row, prjs, surface);
        for (const bool down : {true, false}) {
            const float step = down ? -kRowPitchStep : kRowPitchStep;
            for (float pitch = startPitch + step; std::fabs(pitch) <= (down ? kSteepestRowPitch : kSteepestRisePitch);
                 pitch += step) {
                // a clear pitch turned down is not given up for a steeper one up
                if (least == 0 && std::fabs(pitch - startPitch) >= std::fabs(clearPitch - startPitch))
                    break;
                if (!turnRow(pitch, down))
                    continue;
                const int conflicts = ringConflicts(row, prjs, mCollisionMargin, surface, overlapCost, before / 2 + 1);
                if (2 * conflicts > before)
                    continue;
                const float shade = conflicts > 0 ? rowShade(row, prjs, surface) : 0.0f;
                if (conflicts == 0 || (least > 0 && shade < leastShade)) {
                    least = conflicts;
                    leastShade = shade;
                    clearPitch = pitch;
                }
            }
        }
        for (int c = 0; c < row.size(); ++c) {
            ProjectorModel *prj = row.at(c);
            if (clearPitch == startPitch) {
                prj->position = startPlace.at(c);
                prj->rotation = startTurn.at(c);
                prj->updateModelMatrix();
            } else {
                pitchKeepingImage(prj, clearPitch, aims.value(prj));
            }
            prj->updateProjectorFovs();
        }
        if (clearPitch != startPitch) {
            qCDebug(lcProjection) << "throwLowRowsFromAbove: row" << row.first()->mLayoutRow << "pitch" << startPitch
                                  << "->" << clearPitch << "conflicts" << before << "->" << least;
            moved = true;
        }
    }
    return moved;
}

bool ScreenShapeModel::staggerRingHeights()
{
    const bool thrownFromAbove = throwLowRowsFromAbove();
    const QList<ProjectorModel *> prjs = activeLayoutProjectors(mLayoutPrjs);
    QMap<int, QList<ProjectorModel *>> rows;
    for (ProjectorModel *prj : prjs) {
        prj->updateModelMatrix();
        prj->resetLockPjn();
        if (usableLockRange(prj->mLockRangeY))
            rows[prj->mLayoutRow].append(prj);
    }
    if (rows.isEmpty())
        return thrownFromAbove;
    const SurfaceTree surface(screenTriangles(this));
    const int overlapCost = 2 * int(prjs.size()) + 1;
    bool moved = thrownFromAbove;
    ImageFootprints footprints(surface);
    // A second round: each row again against where the others now stand.
    for (int round = 0; round < 2; ++round)
    for (QList<ProjectorModel *> row : qAsConst(rows)) {
        const int cols = row.size();
        if (cols < 3)
            continue;
        // round the ring in order
        std::sort(row.begin(), row.end(), [](const ProjectorModel *a, const ProjectorModel *b) {
            return a->mLayoutWRatio < b->mLayoutWRatio;
        });
        const int index = row.first()->mLayoutRow;
        const LayoutRowProperty *prop = layoutRowProperty(index);
        const float standHeight = prop ? prop->standHeight : mStandHeight;
        QList<LockRange> reach;
        QList<float> start;
        QList<int> wasInRoom;
        for (const ProjectorModel *prj : qAsConst(row)) {
            reach.append(ringLockReach(prj, standHeight));
            start.append(prj->mLockOffset.y());
            wasInRoom.append(roomSidesWithin(prj));
        }
        if (std::any_of(reach.begin(), reach.end(), [](const LockRange &r) { return !(r.max >= r.min); }))
            continue;
        const auto place = [&](const QList<float> &locks) {
            for (int c = 0; c < cols; ++c) {
                row[c]->setLockPjnY(locks.at(c));
                row[c]->updateModelMatrix();
            }
        };
        QList<float> best = start;
        int least = ringConflicts(row, prjs, mCollisionMargin, surface, overlapCost, INT_MAX);
        // Fewest overlaps first, then the least screen the shadows leave
        // dark (a body across may stand in light another image makes up
        // for); of as dark, the fewest conflicts, then the smallest shadows.
        int leastApart = ringOverlaps(row, prjs, mCollisionMargin);
        ShadowDark shadows(prjs, &footprints);
        float leastDark = least > 0 ? shadows.of(row) : 0.0f;
        float leastShade = least > 0 ? rowShade(row, prjs, surface) : 0.0f;
        // Runs of neighbouring columns, each run on a level of its own.
        for (int runs = 2; runs <= 4 && least > 0 && runs <= cols; ++runs) {
            QVector<int> levels(runs);
            std::iota(levels.begin(), levels.end(), 0);
            do {
                for (int shift = 0; shift < cols && least > 0; ++shift) {
                    QList<float> locks;
                    for (int c = 0; c < cols; ++c) {
                        const LockRange &r = reach.at(c);
                        const int run = ((c + shift) % cols) * runs / cols;
                        locks.append(r.min + (r.max - r.min) * float(levels.at(run)) / float(runs - 1));
                    }
                    place(locks);
                    bool inRoom = true;
                    for (int c = 0; c < cols && inRoom; ++c)
                        inRoom = keepsRoomSides(row.at(c), wasInRoom.at(c));
                    if (!inRoom)
                        continue;
                    const int apart = ringOverlaps(row, prjs, mCollisionMargin);
                    if (apart > leastApart)
                        continue;
                    // Conflicts are counted no further than the choice needs:
                    // whether there are any, then past the fewest only where
                    // the dark ties, in full only for a new best.
                    const bool conflicted = ringConflicts(row, prjs, mCollisionMargin, surface, overlapCost, 1) > 0;
                    for (const ProjectorModel *prj : qAsConst(row))
                        shadows.refresh(prj);
                    const float dark = conflicted ? shadows.of(row) : 0.0f;
                    if (apart == leastApart && dark > leastDark + kDarkTie)
                        continue;
                    const bool alike = apart == leastApart && dark >= leastDark - kDarkTie;
                    const int conflicts =
                        ringConflicts(row, prjs, mCollisionMargin, surface, overlapCost, alike ? least + 1 : INT_MAX);
                    if (alike && conflicts > least)
                        continue;
                    const float shade = conflicts > 0 ? rowShade(row, prjs, surface) : 0.0f;
                    if (!alike || conflicts < least || shade < leastShade) {
                        least = conflicts;
                        leastApart = apart;
                        leastDark = dark;
                        leastShade = shade;
                        best = locks;
                    }
                }
            } while (least > 0 && std::next_permutation(levels.begin(), levels.end()));
        }
        place(best);
        for (ProjectorModel *prj : qAsConst(row))
            prj->updateProjectorFovs();
        if (best != start) {
            qCDebug(lcProjection) << "staggerRingHeights: row" << index << "locks" << start << "->" << best;
            moved = true;
        }
    }
    return moved;
}

// Across a ring a body stands in the light thrown at the screen behind it,
// and its shadow there shrinks towards its own outline the nearer that
// screen it stands. Each body whose shadows leave screen dark steps back
// along its throw, zoomed in so that its image keeps its size and place, to
// where they leave the least dark, in the room, clear of the screen and
// overlapping no more bodies than before.
bool ScreenShapeModel::standBackFromLight(bool fixedLensesOnly)
{
    const QList<ProjectorModel *> prjs = activeLayoutProjectors(mLayoutPrjs);
    const SurfaceTree surface(screenTriangles(this));
    if (surface.isEmpty())
        return false;
    ImageFootprints footprints(surface);
    ShadowDark shadows(prjs, &footprints);
    constexpr float kStep = 0.05f;
    bool moved = false;
    for (ProjectorModel *prj : prjs) {
        prj->updateModelMatrix();
        prj->resetLockPjn();
        if (!usableZoomLock(prj) || (fixedLensesOnly && lensClearsByLock(*prj)))
            continue;
        const float axial = prj->mLockRangeZ.max - prj->mLockRangeZ.min;
        const QList<ProjectorModel *> near = neighboursOf(prj, prjs, mCollisionMargin, axial);
        const QList<ProjectorModel *> self{prj};
        float least = shadows.of(self, near);
        if (!(least > kDarkTie))
            continue;
        const float before = least;
        const KeptPlace kept(prj);
        const StartPlace start = keptImageStart(prj, surface, axial);
        const int apart = ringOverlaps(self, near, mCollisionMargin);
        const float z0 = prj->mLockOffset.z();
        float bestZ = z0;
        for (float z = z0 + kStep; z <= prj->mLockRangeZ.max; z += kStep) {
            putLockZ(prj, z);
            // further back only leaves the room or passes the screen more
            if (crossesScreen(prj, start) || !keepsRoomSides(prj, start.roomSides))
                break;
            if (prj->mInstallation == InstallDesktop && prj->position.y() < kept.position.y() - 1e-3f)
                break;
            if (ringOverlaps(self, near, mCollisionMargin) > apart)
                continue;
            shadows.refresh(prj);
            const float dark = shadows.of(self, near);
            if (dark < least - kDarkTie && imageKept(prj, start, surface)) {
                least = dark;
                bestZ = z;
            }
        }
        kept.putBack(prj);
        // the estimate samples each shadow coarsely: a step buying less
        // than a tenth of it may leave more dark, not less
        if (bestZ != z0 && least < 0.9f * before) {
            putLockZ(prj, bestZ);
            moved = true;
            qCDebug(lcProjection) << "standBackFromLight:" << prj->getName() << "lock z" << z0 << "->" << bestZ
                                  << "zoom" << kept.zoom << "->" << prj->mZoom << "dark" << before << "->" << least;
        }
        shadows.refresh(prj);
        prj->updateProjectorFovs();
    }
    return moved;
}

namespace {

// The screen a layout means to light, sampled at layout places: each point
// with the lights whose image holds it from the front, and the light that
// reaches it past every body (-1: none). A lock move of one projector
// changes only the points its new body comes between, those its own light
// lit and those no light lit; the others are looked up, so a search can
// weigh many places of one body on a fine grid.
class SampledDark
{
public:
    explicit SampledDark(const QList<ProjectorModel *> &prjs) : mPrjs(prjs)
    {
        for (const ProjectorModel *prj : prjs) {
            mLights.push_back(LightWindow(prj));
            mReach.push_back(prj->mProjDistance);
            mBodies.push_back(bodyOf(prj));
        }
    }

    void addPoint(const QVector3D &p, const QVector3D &inward)
    {
        Point point;
        point.p = p;
        point.inward = inward;
        for (int k = 0; k < int(mLights.size()); ++k) {
            if (facing(mLights[size_t(k)], point) && mLights[size_t(k)].holds(p))
                point.holders.append(k);
        }
        point.witness = witnessOf(point, -1, nullptr, nullptr);
        mPoints.push_back(point);
    }

    int count() const { return int(mPoints.size()); }

    int unlit() const
    {
        return int(std::count_if(mPoints.cbegin(), mPoints.cend(), [](const Point &p) { return p.witness < 0; }));
    }

    // The unlit points with the m-th projector where it stands now, the
    // others where they stood when last read.
    int unlitWith(int m) const
    {
        const LightWindow light(mPrjs.at(m));
        const Body body = bodyOf(mPrjs.at(m));
        int unlit = 0;
        // points another light lit stay lit unless the moved body now
        // stands in its way; only lights it comes near are looked at
        for (int w = 0; w < int(mLights.size()); ++w) {
            if (w == m || !body.solid || !windowNearSphere(mLights[size_t(w)], mReach[size_t(w)], body.centre, body.radius))
                continue;
            for (int i : mByWitness[size_t(w)]) {
                const Point &point = mPoints[size_t(i)];
                if (shades(body, mLights[size_t(w)].lens, point.p))
                    unlit += witnessOf(point, m, &light, &body) < 0 ? 1 : 0;
            }
        }
        // its own light's points, past the bodies near it
        std::vector<int> near;
        const float reach = mPrjs.at(m)->mProjDistance;
        for (int b = 0; b < int(mBodies.size()); ++b) {
            if (b != m && windowNearSphere(light, reach, mBodies[size_t(b)].centre, mBodies[size_t(b)].radius))
                near.push_back(b);
        }
        for (int i : mByWitness[size_t(m)]) {
            const Point &point = mPoints[size_t(i)];
            bool lit = facing(light, point) && light.holds(point.p);
            for (size_t n = 0; n < near.size() && lit; ++n)
                lit = !shades(mBodies[size_t(near[n])], light.lens, point.p);
            if (!lit)
                unlit += witnessOf(point, m, &light, &body) < 0 ? 1 : 0;
        }
        for (int i : mUnlit)
            unlit += witnessOf(mPoints[size_t(i)], m, &light, &body) < 0 ? 1 : 0;
        return unlit;
    }

    // The m-th projector read again where it stands.
    void commit(int m)
    {
        mLights[size_t(m)] = LightWindow(mPrjs.at(m));
        mReach[size_t(m)] = mPrjs.at(m)->mProjDistance;
        mBodies[size_t(m)] = bodyOf(mPrjs.at(m));
        for (Point &point : mPoints)
            point.witness = witnessOf(point, -1, nullptr, nullptr);
        index();
    }

    // Points grouped by the light that lights them, once all are added.
    void index()
    {
        mByWitness.assign(mLights.size(), std::vector<int>());
        mUnlit.clear();
        for (int i = 0; i < int(mPoints.size()); ++i) {
            const int w = mPoints[size_t(i)].witness;
            (w >= 0 ? mByWitness[size_t(w)] : mUnlit).push_back(i);
        }
    }

    // The projectors whose light or body takes part in an unlit point: the
    // lights holding it and the bodies shading them.
    QVector<bool> takingPart() const
    {
        QVector<bool> part(mPrjs.size(), false);
        for (const Point &point : mPoints) {
            if (point.witness >= 0)
                continue;
            for (int k : point.holders) {
                for (int b = 0; b < int(mBodies.size()); ++b) {
                    if (b != k && shades(mBodies[size_t(b)], mLights[size_t(k)].lens, point.p))
                        part[k] = part[b] = true;
                }
            }
        }
        return part;
    }

private:
    struct Body {
        BoundingBox box;
        QMatrix4x4 toBox;
        QVector3D centre;
        float radius = 0.0f;
        bool solid = false;
        // whether the segment from a to b passes within the body's sphere
        bool near(const QVector3D &a, const QVector3D &b) const
        {
            // (plain floats: called for every point a search weighs)
            const float abx = b.x() - a.x(), aby = b.y() - a.y(), abz = b.z() - a.z();
            const float acx = centre.x() - a.x(), acy = centre.y() - a.y(), acz = centre.z() - a.z();
            const float len2 = abx * abx + aby * aby + abz * abz;
            const float t = len2 > 0.0f ? std::clamp((acx * abx + acy * aby + acz * abz) / len2, 0.0f, 1.0f) : 0.0f;
            const float dx = abx * t - acx, dy = aby * t - acy, dz = abz * t - acz;
            return dx * dx + dy * dy + dz * dz <= radius * radius;
        }
    };
    struct Point {
        QVector3D p, inward;
        QVector<int> holders;
        int witness = -1;
    };

    static Body bodyOf(const ProjectorModel *prj)
    {
        Body body;
        body.box = layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f);
        body.toBox = body.box.placement.inverted(&body.solid);
        body.centre = body.box.center();
        body.radius = 0.5f * QVector3D(body.box.maxX - body.box.minX, body.box.maxY - body.box.minY,
                                       body.box.maxZ - body.box.minZ).length();
        return body;
    }

    // a light reaching the screen from behind lights nothing
    static bool facing(const LightWindow &light, const Point &point)
    {
        return QVector3D::dotProduct(point.inward, point.p - light.lens) < 0.0f;
    }

    static bool shades(const Body &body, const QVector3D &lens, const QVector3D &p)
    {
        return body.solid && body.near(lens, p) && boxBetween(body.box, body.toBox, lens, p);
    }

    // The first light holding the point that no body shades there; the
    // m-th light and body, where given, as they would stand.
    int witnessOf(const Point &point, int m, const LightWindow *light, const Body *body) const
    {
        for (int k : point.holders) {
            const LightWindow &w = k == m ? *light : mLights[size_t(k)];
            if (k == m && !(facing(w, point) && w.holds(point.p)))
                continue;
            bool clear = true;
            for (int b = 0; b < int(mBodies.size()) && clear; ++b)
                clear = b == k || !shades(b == m ? *body : mBodies[size_t(b)], w.lens, point.p);
            if (clear)
                return k;
        }
        return -1;
    }

    QList<ProjectorModel *> mPrjs;
    std::vector<LightWindow> mLights;
    std::vector<float> mReach;
    std::vector<Body> mBodies;
    std::vector<Point> mPoints;
    std::vector<std::vector<int>> mByWitness;
    std::vector<int> mUnlit;
};

bool sampleDark(const ScreenShapeModel &screen, SampledDark *dark, int across, int up)
{
    return screen.walkLitSurface(across, up,
                                 [dark](const QVector3D &p, const QVector3D &inward) { dark->addPoint(p, inward); });
}

} // namespace

bool ScreenShapeModel::walkLitSurface(int across, int up,
                                      const std::function<void(const QVector3D &, const QVector3D &)> &visit) const
{
    for (int j = 0; j < up; ++j) {
        for (int i = 0; i < across; ++i) {
            const float wr = (float(i) + 0.5f) / float(across), hr = (float(j) + 0.5f) / float(up);
            SurfacePoint local;
            if (!layoutSurfacePoint(wr, hr, &local))
                return false;
            if (!layoutLights(wr, hr))
                continue;
            QVector3D p, inward;
            mapSurfacePoint(local, &p, &inward);
            visit(p, inward);
        }
    }
    return true;
}

float ScreenShapeModel::unlitShare() const
{
    const QList<ProjectorModel *> prjs = activeLayoutProjectors(mLayoutPrjs);
    SampledDark dark(prjs);
    // cell centres, a hand or so apart on a small room's screen
    if (prjs.isEmpty() || !sampleDark(*this, &dark, 96, 32))
        return 1.0f;
    return dark.count() > 0 ? float(dark.unlit()) / float(dark.count()) : 0.0f;
}

bool ScreenShapeModel::settleShadows()
{
    const QList<ProjectorModel *> prjs = activeLayoutProjectors(mLayoutPrjs);
    const SurfaceTree surface(screenTriangles(this));
    QElapsedTimer clock;
    clock.start();
    SampledDark dark(prjs);
    // Fine enough that a shadow cannot slip between the points: a few
    // centimetres on a small room's screen.
    if (prjs.isEmpty() || surface.isEmpty() || !sampleDark(*this, &dark, 384, 128) || dark.count() == 0)
        return false;
    dark.index();
    const int before = dark.unlit();
    int least = before;
    // a gain of a point or two is a shadow's edge crossing the grid
    constexpr int kGain = 3;
    bool moved = false;
    for (int pass = 0; pass < 2; ++pass) {
        bool improved = false;
        const QVector<bool> part = dark.takingPart();
        for (int m = 0; m < prjs.size(); ++m) {
            ProjectorModel *prj = prjs.at(m);
            if (!part.at(m))
                continue;
            prj->updateModelMatrix();
            prj->resetLockPjn();
            StartPlace start = keptImageStart(prj, surface, 0.0f);
            start.lowest = lowestOnStand(*this, prj);
            const QList<ProjectorModel *> self{prj};
            const int apart = ringOverlaps(self, prjs, mCollisionMargin);
            const float x0 = prj->mLockOffset.x(), y0 = prj->mLockOffset.y();
            float bestX = x0, bestY = y0;
            int fewest = least;
            const auto tryStop = [&](float x, float y, int gain) {
                putLock(prj, x, y);
                if (prj->position.y() < start.lowest - 1e-3f || crossesScreen(prj, start)
                    || !keepsRoomSides(prj, start.roomSides) || ringOverlaps(self, prjs, mCollisionMargin) > apart
                    || !imageKept(prj, start, surface))
                    return;
                const int unlit = dark.unlitWith(m);
                if (unlit <= fewest - gain) {
                    fewest = unlit;
                    bestX = x;
                    bestY = y;
                }
            };
            for (float x : lockStops(prj->mLockRangeX, x0)) {
                for (float y : lockStops(prj->mLockRangeY, y0))
                    tryStop(x, y, kGain);
            }
            // Then halfway and a quarter of the way to the neighbouring
            // stops around the best: a shadow's edge often lies between
            // them. Such a small step must gain more, or it only fits the
            // grid's points.
            constexpr int kFineGain = 10;
            const auto nearStop = [](const LockRange &range, float centre, float step) {
                return usableLockRange(range) ? std::clamp(centre + step * (range.max - range.min) / float(kLockSteps - 1),
                                                           range.min, range.max)
                                              : centre;
            };
            for (float f : {0.5f, 0.25f}) {
                const float cx = bestX, cy = bestY;
                for (int i = -1; i <= 1; ++i) {
                    for (int j = -1; j <= 1; ++j) {
                        const float x = nearStop(prj->mLockRangeX, cx, float(i) * f);
                        const float y = nearStop(prj->mLockRangeY, cy, float(j) * f);
                        if (x != cx || y != cy)
                            tryStop(x, y, kFineGain);
                    }
                }
            }
            putLock(prj, bestX, bestY);
            prj->updateProjectorFovs();
            if (bestX != x0 || bestY != y0) {
                dark.commit(m);
                least = dark.unlit();
                improved = moved = true;
            }
        }
        if (!improved)
            break;
    }
    qCDebug(lcProjection) << "settleShadows: unlit points" << before << "->" << least << "of" << dark.count() << "in" << clock.elapsed() << "ms";
    return moved;
}

bool ScreenShapeModel::layoutLights(float, float) const
{
    return true;
}
