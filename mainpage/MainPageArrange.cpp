// Automatic arrangement: the reference projector of a screen is placed and
// measured in one analysed frame; from its image the screen's rows and
// columns follow, and then either the scene tree is asked for another
// projector count or every projector is laid out, aligned and kept clear
// of its neighbours. Also the collision-free request and the edge-blend
// bounds of the screen panels, and lens moves of the projector list. The
// shapes differ only in where the reference projector stands (phase 1) and
// in how its image counts rows and columns (phase 2): one function each.

#include "MainPage.h"

#include "LayoutEstimates.h"
#include "LayoutReport.h"
#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/Logging.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "project/LayoutRecord.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "shapes/RoundcavePlan.h"
#include "shapes/ScreenSurface.h"
#include "view3d/OrvixScene.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr double kArrangePi = 3.14159265358979323846;
constexpr float kRadToDeg = 57.29578f;
// A layout leaving more of its screen dark than this is tried other ways.
constexpr float kTrialDark = 0.005f;

// A projector's settings as a layout leaves them, to be put back whole.
struct HeldSettings {
    LayoutPrjRecord record;
    float distance = 0.0f;
};

QList<HeldSettings> holdSettings(const QList<ProjectorModel *> &prjs)
{
    QList<HeldSettings> held;
    for (const ProjectorModel *prj : prjs)
        held.append(prj ? HeldSettings{takeProjectorRecord(*prj), prj->mProjDistance} : HeldSettings());
    return held;
}

void putSettings(const QList<ProjectorModel *> &prjs, const QList<HeldSettings> &held)
{
    for (int i = 0; i < prjs.size() && i < held.size(); ++i) {
        ProjectorModel *prj = prjs.at(i);
        if (!prj)
            continue;
        putProjectorRecord(*prj, held.at(i).record);
        prj->mProjDistance = held.at(i).distance;
        prj->updateThrowAngles();
        prj->updateProjectorFovs();
        prj->updateModelMatrix();
        prj->createGuideLines();
    }
}

using layoutestimate::isFinite;

// The finish section the measured frame runs.
enum ArrangeKind : int {
    ArrangeRoundcave = 1,
    ArrangeCylinder = 2,
    ArrangeFlat = 3,
    ArrangeCurved = 4,
    ArrangePartialdome = 5,
    ArrangeDome = 6, // full and half domes
    ArrangeHorseshoe = 7,
};

// The debug line that heads phase 1: the reference projector (flat and
// curved screens), or the screen's name before the common checks, or after
// them (domes).
enum class ArrangeHead { RefPrj, ScreenName, CheckedScreenName };

constexpr ArrangeHead arrangeHeadOf(int kind)
{
    return kind == ArrangeFlat || kind == ArrangeCurved ? ArrangeHead::RefPrj
           : kind == ArrangeDome                        ? ArrangeHead::CheckedScreenName
                                                        : ArrangeHead::ScreenName;
}

// The measured midpoints of the reference image's edges.
enum ImageEdge : int { EdgeTop = 0, EdgeLeft = 1, EdgeRight = 2, EdgeBottom = 3 };

// The first layout projector, if it is still a projector of the scene.
ProjectorModel *referenceProjector(const ScreenShapeModel *screen)
{
    if (!screen || screen->mLayoutPrjs.isEmpty())
        return nullptr;
    ProjectorModel *ref = screen->mLayoutPrjs.first();
    return ref && modelRegistry.projectors.models.contains(ref) ? ref : nullptr;
}

// The screen's normal at a world point, without its vertical part: the
// reference projector steps back from the screen along it.
QVector3D horizontalNormal(const ScreenShapeModel &screen, const QVector3D &normal)
{
    QVector3D n(normal.x(), 0.0f, normal.z());
    if (n.lengthSquared() < 1e-12f || !isFinite(n)) {
        n = makeRotationMatrix(screen).mapVector(QVector3D(0.0f, 0.0f, 1.0f));
        n.setY(0.0f);
    }
    return n.normalized();
}

// Stands the turned projector the layout distance from P along the
// horizontal normal, at P's height; an off-axis lens is then moved to
// centre its image on P. A height left from an earlier layout (a ceiling
// row lifted by its lock) would aim the image past the screen.
void standBefore(ProjectorModel &prj, const ScreenShapeModel &screen, const QVector3D &P, const QVector3D &n)
{
    const float distance = screen.mLayoutDistance;
    prj.position = QVector3D(P.x() + distance * n.x(), P.y(), P.z() + distance * n.z());
    prj.centreImageAt(P, screen.mStandHeight);
}

// Turns the reference to face the screen and stands it the layout distance
// in front of the surface point (screen coordinates); the point in the world.
QVector3D standBeforeSurfacePoint(ProjectorModel &ref, const ScreenShapeModel &screen, const SurfacePoint &sp)
{
    const QVector3D P = screen.mTransform.map(sp.point);
    ref.rotation.setY(-screen.rotation.y());
    standBefore(ref, screen, P, horizontalNormal(screen, screen.mTransform.mapVector(sp.normal)));
    return P;
}

// Horseshoe, cylinder and round cave: the reference at the point's height.
LayoutRefusal standBeforeWall(ProjectorModel &ref, const ScreenShapeModel &screen, const SurfacePoint &sp)
{
    const QVector3D P = standBeforeSurfacePoint(ref, screen, sp);
    qCDebug(lcView3d) << "posn.first = " << sp.point << ", faceCenter = " << P;
    qCDebug(lcView3d) << "pjnDist.1 = " << screen.mLayoutDistance;
    qCDebug(lcView3d) << "refPrj pos = " << ref.position;
    return LayoutRefusal::None;
}

QString deletedText()
{
    return MainPage::tr("The screen or its projectors were deleted; the arrangement was stopped.");
}

// --- phase 1 per shape: where the reference projector stands

SurfacePoint screenMiddle(const ScreenShapeModel &screen)
{
    return calcFlatScreenPoint(screen.getWidth(), screen.getHeight(), 0.5f, 0.5f);
}

LayoutRefusal placeOnFlat(ScreenShapeModel &screen, ProjectorModel &ref)
{
    standBeforeSurfacePoint(ref, screen, screenMiddle(screen));
    return LayoutRefusal::None;
}

// Half the height above the screen's origin: the middle of its arc.
LayoutRefusal placeOnCurved(ScreenShapeModel &screen, ProjectorModel &ref)
{
    const QVector3D P = standBeforeSurfacePoint(ref, screen, screenMiddle(screen));
    qCDebug(lcView3d) << "faceCenter = " << P << ", lensShift V = " << ref.mLensShift.shiftV;
    qCDebug(lcView3d) << "pjnDist.1 = " << screen.mLayoutDistance;
    qCDebug(lcView3d) << "refPrj pos = " << ref.position;
    return LayoutRefusal::None;
}

LayoutRefusal placeOnHorseshoe(ScreenShapeModel &screen, ProjectorModel &ref)
{
    return standBeforeWall(ref, screen,
                           calcHorseshoePoint(screen.mRadius, screen.mHeight, std::max(0.0f, screen.mLegLength),
                                              screen.getWidth(), 0.5f, 0.5f));
}

LayoutRefusal placeOnCylinder(ScreenShapeModel &screen, ProjectorModel &ref)
{
    auto *cylinder = dynamic_cast<CylinderScreenModel *>(&screen);
    return cylinder ? standBeforeWall(ref, screen, cylinder->getSurfacePoint(0.5f, 0.5f)) : LayoutRefusal::NotThisShape;
}

// The middle of the first side that is there (front, right, back, left):
// an open side leaves the image to whatever lies behind it.
LayoutRefusal placeOnRoundcave(ScreenShapeModel &screen, ProjectorModel &ref)
{
    const float W = screen.getWidth(), H = screen.getHeight(), D = screen.mDepth;
    const float perimeter = 2.0f * D + 2.0f * W;
    if (!layoutestimate::isPositive(perimeter))
        return LayoutRefusal::BadScreenSize;
    const float middles[4] = {W * 0.5f, W + D * 0.5f, W * 1.5f + D, W * 2.0f + D * 1.5f};
    const int face = roundcaveFaces(screen).firstClosed();
    if (face == 4)
        return LayoutRefusal::BadScreenSize;
    const SurfacePoint sp = calcRoundcavePoint(W, H, D, middles[face] / perimeter, 0.5f);
    const QVector3D P = screen.mTransform.map(sp.point);
    const QVector3D n = horizontalNormal(screen, makeRotationMatrix(screen).mapVector(sp.normal));
    // Turned to its side before the lens centres the image on it.
    ref.rotation.setY(calcYawByNormal(n));
    standBefore(ref, screen, P, n);
    qCDebug(lcView3d) << "face = " << face << ", faceCenter = " << P << ", refPrj pos = " << ref.position;
    return LayoutRefusal::None;
}

LayoutRefusal placeOnDome(ScreenShapeModel &screen, ProjectorModel &ref)
{
    auto *dome = dynamic_cast<FulldomeModel *>(&screen);
    if (!dome)
        return LayoutRefusal::NotThisShape;
    // A project may leave a dome flat (open rate 200 %, cap size 0) or with
    // blends that overlap its images wholly: nothing to arrange rows on.
    auto *half = dynamic_cast<HalfdomeModel *>(&screen);
    const float height = half ? half->calcCapHeight() : dome->calcDomeHeight();
    if (!layoutestimate::isPositive(height))
        return LayoutRefusal::BadScreenSize;
    if (!layoutestimate::isUsableBlend(screen.mBlendH) || !layoutestimate::isUsableBlend(screen.mBlendV))
        return LayoutRefusal::BadBlend;
    const float D = screen.mLayoutDistance;
    const double R = screen.mRadius;
    double theta = 0.0;
    const LayoutRefusal why = domeImageHalfAngle(R, D, ref.mThrowRatio, ref.getImageAspectValue(), &theta);
    if (why != LayoutRefusal::None)
        return why;
    qCDebug(lcView3d) << "arc LenVert = " << R * kArrangePi / 2.0 << ", R = " << R << ", pjnDist = " << D
             << ", theta = " << theta * 180.0 / kArrangePi;
    // The image's lower edge on the base of the lowest layer (the equator,
    // or a cap's rim), straight ahead in the dome's own frame.
    const double elevation = std::min(double(dome->layoutBaseElevation()) + theta, kArrangePi / 2.0);
    const SurfacePoint sp = dome->layoutPoint(float(elevation), 0.0f);
    const QVector3D Pw = sp.point;
    const QVector3D Nw = sp.normal;
    float bodyH = 0.0f;
    ref.getDimensions(nullptr, &bodyH, nullptr);
    const DomePlacement place = placeDomeReference(Pw, Nw, D, bodyH, screen.mStandHeight);
    if (!place.ok())
        return place.refusal;
    qCDebug(lcView3d) << "Org: pjnNormal = " << Nw << ", pjnPos = " << Pw << ", adjPos = " << place.position
             << ", pitch = " << place.pitchDeg << ", yaw = " << place.yawDeg;
    ref.rotation = QVector3D(place.pitchDeg, place.yawDeg, 0.0f);
    ref.position = dome->keepInsideShell(place.position);
    if (ref.position != place.position) {
        const QVector3D d = Pw - ref.position;
        ref.rotation.setX(float(std::atan2(double(d.y()), std::hypot(double(d.x()), double(d.z()))) * 180.0 / kArrangePi));
        qCDebug(lcView3d) << "inside the shell: pos = " << ref.position << ", pitch = " << ref.rotation.x();
    }
    // Turned rather than moved, as the dome's layout does.
    ref.aimImageCentreAt(Pw);
    return LayoutRefusal::None;
}

// The height ProjectorModel stands a new projector at.
constexpr float kNewProjectorHeight = 1.5f;

LayoutRefusal placeOnPartialdome(ScreenShapeModel &screen, ProjectorModel &ref)
{
    auto *dome = dynamic_cast<PartialdomeModel *>(&screen);
    if (!dome)
        return LayoutRefusal::NotThisShape;
    const float phi = calcRingAngle(dome->mRingOpening, dome->mPan, 0.5f);
    const float theta = calcDomePhi(dome->mTopOpening, dome->mBottomOpening, 0.5f);
    qCDebug(lcView3d) << "phi = " << phi * kRadToDeg << ", theta = " << theta * kRadToDeg;
    const SurfacePoint sp = dome->getSurfacePoint(theta, phi);
    const QVector3D P = sp.point;
    qCDebug(lcView3d) << "faceCenter = " << P;
    const float D = screen.mLayoutDistance;
    qCDebug(lcView3d) << "pjnDist.1 = " << D;
    // Aimed from the height a projector is made at, wherever an earlier
    // layout left it: a layout done again measures as a fresh one does.
    ref.position.setY(kNewProjectorHeight);
    const double dy = double(P.y()) + double(screen.mOffsetV) - double(ref.position.y());
    const PartialDomeAim aim =
        aimPartialDome(dy, D, ref.mThrowRatio, ref.getImageAspectValue(), double(ref.mLensShift.vMin));
    if (!aim.ok())
        return aim.refusal;
    if (!isFinite(P))
        return LayoutRefusal::BadPlacement;
    ref.rotation.setX(float(aim.pitchDeg));
    ref.rotation.setY(-screen.rotation.y());
    qCDebug(lcView3d) << "Ref pitch = " << aim.pitchDeg << ", yaw = " << ref.rotation.y();
    standBefore(ref, screen, P, horizontalNormal(screen, sp.normal));
    qCDebug(lcView3d) << "refPrj pos = " << ref.position;
    return LayoutRefusal::None;
}

// --- phase 2 per shape: rows and columns from the measured image, stored
// in the screen

struct ShapeEstimate {
    LayoutRefusal refusal = LayoutRefusal::None;
    int needed = 0;
    // the image size the position ratios are computed from
    double imageW = 0.0;
    double imageH = 0.0;
};

QVector3D edge(const ProjectorModel &ref, ImageEdge which)
{
    return ref.mProjEdgeCenters[which];
}

// The measured image width (for a curved surface its chord).
float measuredWidth(const ProjectorModel &ref)
{
    return edge(ref, EdgeLeft).distanceToPoint(edge(ref, EdgeRight));
}

// The debug line's words for rows and columns differ by shape.
struct GridWords {
    const char *rows;
    const char *cols;
};
constexpr GridWords kEstimateWords{"estimateRows = ", ", estimateCols = "};
constexpr GridWords kEstimatedWords{"Estimated rows = ", ", cols = "};

ShapeEstimate takeGrid(ScreenShapeModel &screen, const GridEstimate &e, const GridWords &words)
{
    if (e.ok()) {
        screen.mCols = e.cols;
        screen.mRows = e.rows;
        qCDebug(lcView3d) << words.rows << e.rows << words.cols << e.cols;
    }
    return {e.refusal, e.needed, e.imageW, e.imageH};
}

ShapeEstimate estimateOnFlat(ScreenShapeModel &screen, const ProjectorModel &ref, int limit)
{
    return takeGrid(screen, estimateFlatGrid(screen.getWidth(), screen.getHeight(), measuredWidth(ref),
                                             ref.getImageAspectValue(), screen.mBlendH, screen.mBlendV, limit),
                    kEstimateWords);
}

ShapeEstimate estimateOnCurved(ScreenShapeModel &screen, const ProjectorModel &ref, int limit)
{
    auto *curved = dynamic_cast<CurvedScreenModel *>(&screen);
    const QVector3D ctr = screen.mTransform.map(curved ? curved->mArcCenter : screen.mCenter);
    const float w = measuredWidth(ref);
    const double s = calcArcLenBetween(edge(ref, EdgeLeft), edge(ref, EdgeRight), ctr, screen.mRadius);
    const double aspect = ref.getImageAspectValue();
    qCDebug(lcView3d) << "pjnW = " << w << ", arcLen = " << s
             << ", pjnH2 = " << edge(ref, EdgeTop).distanceToPoint(edge(ref, EdgeBottom)) << ", pjnAsp = " << aspect;
    return takeGrid(screen,
                    estimateCurvedGrid(screen.getWidth(), screen.getHeight(), w, s, aspect, screen.mBlendH,
                                       screen.mBlendV, limit),
                    kEstimateWords);
}

ShapeEstimate estimateOnPartialdome(ScreenShapeModel &screen, const ProjectorModel &ref, int limit)
{
    const float phi1 = screen.calcAzimuthFromCenter(edge(ref, EdgeLeft));
    const float phi2 = screen.calcAzimuthFromCenter(edge(ref, EdgeRight));
    const float p = calcDomePhi(screen.mTopOpening, screen.mBottomOpening, 0.5f);
    const double arcH = calcLatitudeArcLen(p, phi1, phi2, screen.mRadius);
    const double arcV = calcArcLen(screen.calcElevationFromCenter(edge(ref, EdgeTop)),
                                   screen.calcElevationFromCenter(edge(ref, EdgeBottom)), screen.mRadius);
    qCDebug(lcView3d) << "arcLenHori = " << arcH << ", totalArcLenHori = " << screen.getWidth()
             << ", Phi 1 = " << phi1 * kRadToDeg << ", Phi 2 = " << phi2 * kRadToDeg;
    qCDebug(lcView3d) << "arcLenVert = " << arcV << ", totalArcLenVert = " << screen.getHeight();
    return takeGrid(screen, estimatePartialDomeGrid(screen.getWidth(), screen.getHeight(), arcH, arcV,
                                                    screen.mBlendH, screen.mBlendV, limit),
                    kEstimatedWords);
}

ShapeEstimate estimateOnHorseshoe(ScreenShapeModel &screen, const ProjectorModel &ref, int limit)
{
    const QVector3D ctr = screen.mTransform.map(screen.mCenter);
    const double s = calcArcLenBetween(edge(ref, EdgeLeft), edge(ref, EdgeRight), ctr, screen.mRadius);
    const GridEstimate e = estimateHorseshoeGrid(screen.getWidth(), screen.mHeight, s, measuredWidth(ref),
                                                 ref.getImageAspectValue(), screen.mBlendH, screen.mBlendV, limit);
    qCDebug(lcView3d) << "arcLen = " << s << ", total arc len = " << screen.getWidth() << ", pjnH = " << e.imageH;
    return takeGrid(screen, e, kEstimatedWords);
}

ShapeEstimate estimateOnCylinder(ScreenShapeModel &screen, const ProjectorModel &ref, int limit)
{
    auto *cylinder = dynamic_cast<CylinderScreenModel *>(&screen);
    const double s = cylinder ? cylinder->calcArcDistance(edge(ref, EdgeLeft), edge(ref, EdgeRight)) : 0.0;
    const double h = edge(ref, EdgeTop).distanceToPoint(edge(ref, EdgeBottom));
    qCDebug(lcView3d) << "pjnW (arc len) = " << s << ", total arc len = " << screen.getWidth() << ", pjnH = " << h;
    return takeGrid(screen,
                    estimateCylinderGrid(screen.getWidth(), screen.mHeight, s, h, screen.mBlendH, screen.mBlendV,
                                         limit),
                    kEstimatedWords);
}

ShapeEstimate estimateOnRoundcave(ScreenShapeModel &screen, const ProjectorModel &ref, int limit)
{
    const float w = measuredWidth(ref);
    const RoundcaveEstimate e = estimateRoundcave(screen.getWidth(), screen.getHeight(), screen.mDepth, w,
                                                  ref.getImageAspectValue(), screen.mBlendH, screen.mBlendV,
                                                  roundcaveFaces(screen).open, limit);
    qCDebug(lcView3d) << "Right M = " << edge(ref, EdgeRight) << ", Left M = " << edge(ref, EdgeLeft) << ", pjnW = " << w;
    if (e.ok()) {
        screen.mRows = e.rows;
        screen.mFacePrjCounts = e.faceCols;
        qCDebug(lcView3d) << " estimateRows = " << e.rows << ", facePrjs = " << e.faceCols;
    }
    return {e.refusal, e.needed, e.imageW, e.imageH};
}

// Rows of their own, each with its columns; the image size plays no part.
// Angles are the dome's own, seen from the centre it is drawn around.
ShapeEstimate estimateOnDome(ScreenShapeModel &screen, const ProjectorModel &ref, int limit)
{
    auto *dome = dynamic_cast<FulldomeModel *>(&screen);
    if (!dome)
        return {LayoutRefusal::BadScreenSize};
    // An edge the shell does not take (below a cap's rim, in a ring's gap)
    // measured the floor or a wall: the image is counted as the shell would
    // take it, as the rows are laid out on the shell's continuation.
    std::array<QVector3D, 4> cast;
    const bool castOk = dome->castImage(ref, nullptr, &cast, nullptr);
    const auto edge = [&](ImageEdge which) {
        const QVector3D &measured = ref.mProjEdgeCenters[which];
        return castOk && !dome->isPointOnSurface(measured) ? cast[which] : measured;
    };
    const QVector3D ctr = dome->layoutCentreWorld();
    const QVector3D pc = ref.mProjCenterPoint;
    const double base = dome->layoutBaseElevation();
    const double elevation = dome->calcElevationFromCenter(pc);
    // Half the image's height as measured: a throw shortened to keep the
    // projector inside the shell or on its stand casts a smaller image than
    // phase 1 sized. An edge past the zenith counts on beyond it.
    const float centreAz = dome->calcAzimuthFromCenter(pc);
    double edgeEl[2];
    const ImageEdge rims[2] = {EdgeTop, EdgeBottom};
    for (int i = 0; i < 2; ++i) {
        edgeEl[i] = dome->calcElevationFromCenter(edge(rims[i]));
        const double off = std::remainder(double(dome->calcAzimuthFromCenter(edge(rims[i]))) - double(centreAz),
                                          2.0 * kArrangePi);
        if (std::fabs(off) > kArrangePi / 2.0)
            edgeEl[i] = kArrangePi - edgeEl[i];
    }
    const double theta = std::fabs(edgeEl[0] - edgeEl[1]) / 2.0;
    const float phi1 = dome->calcAzimuthFromCenter(edge(EdgeLeft));
    const float phi2 = dome->calcAzimuthFromCenter(edge(EdgeRight));
    double dphi = std::fabs(double(phi1) - double(phi2));
    if (dphi > kArrangePi)
        dphi = 2.0 * kArrangePi - dphi;
    // the arc of the drawn surface at the latitude the sides were measured
    // on (the image's middle row), from the left side the short way round
    const double sides = 0.5 * (double(dome->calcElevationFromCenter(edge(EdgeLeft)))
                                + double(dome->calcElevationFromCenter(edge(EdgeRight))));
    const double turn = std::remainder(double(phi2) - double(phi1), 2.0 * kArrangePi) < 0.0 ? -dphi : dphi;
    const double a = dome->layoutParallelArcLen(sides, phi1, turn);
    qCDebug(lcView3d) << "PrjCenterPos = " << pc << ", scrCenter = " << ctr << ", theta = " << theta * 180.0 / kArrangePi
             << ", elevation = " << elevation * 180.0 / kArrangePi << ", base = " << base * 180.0 / kArrangePi
             << ", phi1 = " << phi1 * kRadToDeg << ", phi2 = " << phi2 * kRadToDeg;
    const DomeRowsEstimate e = estimateDomeRows(screen.mRadius, theta, a, screen.mBlendH, screen.mLayoutDistance,
                                                limit, base, calcDomeAzimuthSpan(screen.mRingOpening),
                                                dome->layoutRingArcLen(0.0));
    if (e.ok()) {
        dome->mLayoutRowInfos = e.rows;
        screen.mRows = e.rows.size();
        for (const LayoutRowInfo &row : e.rows)
            qCDebug(lcView3d) << "rowTheta " << row.theta * kRadToDeg << ", estimateCols = " << row.prjCount;
    }
    return {e.refusal, e.needed};
}

using EstimateFn = ShapeEstimate (*)(ScreenShapeModel &, const ProjectorModel &, int);

// By finish kind, from 1.
constexpr EstimateFn kShapeEstimates[] = {estimateOnRoundcave,   estimateOnCylinder, estimateOnFlat,
                                          estimateOnCurved,      estimateOnPartialdome, estimateOnDome,
                                          estimateOnHorseshoe};

// Projectors beyond the estimate's places each get one all the same: a
// grid's columns follow the count laid out, spread over the width the
// estimate covered; a round cave's and a dome's go to the faces or rows with
// most room for them.
void fitPlacesToCount(ScreenShapeModel &screen, int kind, ShapeEstimate *e)
{
    const int count = screen.mLayoutPrjs.size();
    int rows = std::max(1, screen.mRows);
    if (kind == ArrangeDome) {
        auto *dome = dynamic_cast<FulldomeModel *>(&screen);
        if (!dome)
            return;
        const QList<LayoutRowInfo> fitted = fitDomeRowsToCount(count, dome->mLayoutRowInfos);
        for (int i = 0; i < fitted.size(); ++i) {
            if (fitted.at(i).prjCount != dome->mLayoutRowInfos.at(i).prjCount)
                qCDebug(lcView3d) << "prjCount = " << count << ", row " << i << " cols fitted = " << fitted.at(i).prjCount;
        }
        dome->mLayoutRowInfos = fitted;
        screen.mRows = fitted.size();
        return;
    }
    if (kind == ArrangeRoundcave) {
        const RoundcaveFaces sides = roundcaveFaces(screen);
        const QList<int> faces =
            fitFacesToCount((count + rows - 1) / rows, screen.mFacePrjCounts, sides.lengths, sides.open);
        if (faces != screen.mFacePrjCounts) {
            qCDebug(lcView3d) << "prjCount = " << count << ", facePrjs fitted = " << faces;
            screen.mFacePrjCounts = faces;
        }
        return;
    }
    // Fewer projectors than the estimate's rows would leave rows empty and
    // the images bunched at the top: each takes a row of its own instead.
    if (const int fewer = rowsForFewer(count, rows); fewer != rows) {
        qCDebug(lcView3d) << "prjCount = " << count << ", rows fitted = " << fewer;
        screen.mRows = fewer;
        rows = fewer;
    }
    if ((kind == ArrangeFlat || kind == ArrangeCurved) && count > rows * std::max(1, screen.mCols)
        && count % rows != 0 && e->imageH > 0.0) {
        // The images keep their size: the projectors the rows do not divide
        // go to more rows rather than more columns (bodies side by side in
        // a row would draw together), as long as every row, the short last
        // one too, keeps the estimate's columns that cover the width.
        int picked = rows;
        for (int r = rows + 1; r <= std::min(count, int(ScreenShapeModel::kMaxLayoutRows)); ++r) {
            if (ScreenShapeModel::lastRowCount(count, r) >= screen.mCols)
                picked = r;
        }
        if (picked != rows) {
            qCDebug(lcView3d) << "prjCount = " << count << ", rows fitted = " << picked;
            const double b = layoutestimate::isUsableBlend(screen.mBlendV) ? screen.mBlendV / 100.0 : 0.0;
            const double spanning = screen.getHeight() / (double(picked) - double(picked - 1) * b);
            if (std::isfinite(spanning) && spanning > 0.0)
                e->imageH = std::min(e->imageH, spanning);
            screen.mRows = picked;
            rows = picked;
        }
    }
    const GridFit fit = fitGridToCount(count, rows, screen.mCols, screen.getWidth(), e->imageW, screen.mBlendH);
    if (fit.cols != screen.mCols) {
        qCDebug(lcView3d) << "prjCount = " << count << ", cols fitted = " << fit.cols << ", imgW = " << fit.imageW;
        screen.mCols = fit.cols;
        e->imageW = fit.imageW;
    }
}

// --- domes: the layout tried at other distances

// Stand-ins for a dome's projectors in trials of its layout: copies of them
// (of the reference for any more), outside the scene, kept for the next
// trial.
class DomeStandIns
{
public:
    QList<ProjectorModel *> take(const ScreenShapeModel &screen, const ProjectorModel &ref, int count)
    {
        QList<ProjectorModel *> out;
        for (int i = 0; i < count; ++i) {
            if (i == int(mPrjs.size()))
                mPrjs.push_back(std::make_unique<ProjectorModel>(nullptr, ref.mModelName, ref.mLensPartName));
            ProjectorModel *prj = mPrjs.at(size_t(i)).get();
            const ProjectorModel *source = i == 0 ? &ref : screen.mLayoutPrjs.value(i, nullptr);
            prj->copyFrom(source && modelRegistry.projectors.models.contains(const_cast<ProjectorModel *>(source))
                              ? source
                              : &ref);
            prj->mLockPjn = false;
            prj->mLockOffset = QVector3D();
            // as the arrangement resets it: a half dome's last layout may
            // have zoomed the reference as it stood it back
            prj->mZoom = globalSettings.defaultPrjZoom;
            prj->updateThrowRatio();
            out.append(prj);
        }
        return out;
    }

private:
    std::vector<std::unique_ptr<ProjectorModel>> mPrjs;
};

// The projectors the dome may have: the limit less those of the other screens.
int domeProjectorRoom(const ScreenShapeModel &screen)
{
    int own = 0;
    for (ProjectorModel *prj : screen.mLayoutPrjs)
        own += modelRegistry.projectors.models.contains(prj) ? 1 : 0;
    return globalSettings.projectorLimit - (modelRegistry.projectors.size() - own);
}

// A trial at another distance changes the dome's layout numbers (its
// distance, rows and columns, a full dome's layers); they are put back when
// the trial ends, or earlier by restore().
class DomeNumbersKept
{
public:
    explicit DomeNumbersKept(ScreenShapeModel &dome)
        : mDome(dome), mFull(dynamic_cast<FulldomeModel *>(&dome)), mDistance(dome.mLayoutDistance),
          mRows(dome.mRows), mCols(dome.mCols)
    {
        if (mFull)
            mLayers = mFull->mLayoutRowInfos;
    }
    DomeNumbersKept(const DomeNumbersKept &) = delete;
    DomeNumbersKept &operator=(const DomeNumbersKept &) = delete;
    ~DomeNumbersKept() { restore(); }

    void restore()
    {
        mDome.mLayoutDistance = mDistance;
        mDome.mRows = mRows;
        mDome.mCols = mCols;
        if (mFull)
            mFull->mLayoutRowInfos = mLayers;
    }

private:
    ScreenShapeModel &mDome;
    FulldomeModel *mFull;
    float mDistance;
    int mRows;
    int mCols;
    QList<LayoutRowInfo> mLayers;
};

struct DomeTrial {
    bool laidOut = false;
    int overlaps = 0;
    bool inRoom = false;
    // the layers the estimate gives there, and the count laid out
    int layers = 0;
    int needed = 0;
    // images a body shades once the bodies are cleared from the light (-1:
    // not tried)
    int shaded = -1;
    bool standsApart() const { return laidOut && overlaps == 0; }
};

// The dome's arrangement at another distance as it would run: the reference
// placed (phase 1), its image cast on the shell as the frame measures it,
// the rows estimated and fitted to the count (0: the count the estimate
// needs), every stand-in laid out and the collision step run. The dome is
// left as it was. `layers`: only where the estimate gives that many are the
// stand-ins laid out.
DomeTrial tryDomeAt(FulldomeModel &dome, const ProjectorModel &ref, float distance, int count, DomeStandIns &standIns,
                    int layers = 0, bool clearOfLight = false, bool asLaidOut = false)
{
    DomeTrial trial;
    DomeNumbersKept kept(dome);
    dome.mLayoutDistance = distance;
    ProjectorModel *probe = standIns.take(dome, ref, 1).first();
    const int limit = domeProjectorRoom(dome);
    ShapeEstimate e;
    if (placeOnDome(dome, *probe) == LayoutRefusal::None && dome.castImageOnShell(*probe)
        && dome.isPointOnSurface(probe->mProjCenterPoint))
        e = estimateOnDome(dome, *probe, limit);
    else
        e.refusal = LayoutRefusal::BadImageExtent;
    const int needed = count > 0 ? count : e.needed;
    const QList<LayoutRowInfo> rows = fitDomeRowsToCount(needed, dome.mLayoutRowInfos);
    kept.restore();
    trial.layers = e.refusal == LayoutRefusal::None ? rows.size() : 0;
    if (e.refusal != LayoutRefusal::None || needed < 1 || needed > limit || rows.isEmpty()
        || (layers > 0 && trial.layers != layers))
        return trial;
    const QList<ProjectorModel *> prjs = standIns.take(dome, ref, needed);
    trial.laidOut = true;
    trial.needed = needed;
    trial.overlaps = dome.trialOverlaps(prjs, rows, distance, clearOfLight ? &trial.shaded : nullptr, asLaidOut);
    trial.inRoom = layoutreport::projectorsOutsideRoom(currentSpace, prjs, false).isEmpty();
    return trial;
}

// The trials of one refusal, each run once: its search comes back to
// distances and counts already tried (the stand-ins are laid out afresh on
// each, so a trial repeated gives what it gave).
class DomeTrials
{
public:
    DomeTrials(FulldomeModel &dome, const ProjectorModel &ref, DomeStandIns &standIns)
        : mDome(dome), mRef(ref), mStandIns(standIns)
    {
    }

    DomeTrial at(float distance, int count, int layers = 0, bool clearOfLight = false)
    {
        const Key key{distance, count, layers, clearOfLight};
        auto known = mTried.find(key);
        if (known == mTried.end())
            known =
                mTried.emplace(key, tryDomeAt(mDome, mRef, distance, count, mStandIns, layers, clearOfLight)).first;
        return known->second;
    }

private:
    using Key = std::tuple<float, int, int, bool>;
    FulldomeModel &mDome;
    const ProjectorModel &mRef;
    DomeStandIns &mStandIns;
    std::map<Key, DomeTrial> mTried;
};

// The distances the panel takes: on the grid of the current unit's places.
float domeUnitQuantum()
{
    return unitToMetre(float(std::pow(10.0, -lengthUnitDecimals(lengthUnit))), lengthUnit);
}

float onDomeUnitGrid(float metres)
{
    const double q = double(domeUnitQuantum());
    return q > 0.0 ? float(std::round(double(metres) / q) * q) : metres;
}

// The nearest distance to `from` (on the unit's grid, between lowest and
// highest) at which a trial meets `fits`: shorter ones first at the same
// remove, only shorter ones for a negative `way`, only longer ones for a
// positive one. NaN when none does. `margin`: how far past the edge found
// (in tenths of a metre) it goes, where that still fits.
float nearestDomeDistance(float from, float lowest, float highest, int way, const std::function<bool(float)> &fits,
                          float margin = 0.3f)
{
    const float quantum = domeUnitQuantum();
    const float coarse = std::max(quantum, onDomeUnitGrid(0.1f));
    from = onDomeUnitGrid(from);
    for (int k = 1;; ++k) {
        const float shorter = onDomeUnitGrid(from - float(k) * coarse);
        const float longer = onDomeUnitGrid(from + float(k) * coarse);
        const bool shorterIn = way <= 0 && shorter >= lowest;
        const bool longerIn = way >= 0 && longer <= highest;
        if (!shorterIn && !longerIn)
            return NAN;
        for (const float at : {shorter, longer}) {
            if (!(at == shorter ? shorterIn : longerIn) || !fits(at))
                continue;
            // Nearer within the last step, on the unit's grid ...
            const float away = at < from ? -1.0f : 1.0f;
            float found = at, miss = onDomeUnitGrid(at - away * coarse);
            while (std::fabs(miss - found) > 1.5f * quantum) {
                const float middle = onDomeUnitGrid(0.5f * (miss + found));
                if (middle == found || middle == miss)
                    break;
                (fits(middle) ? found : miss) = middle;
            }
            // ... and a little past the edge, where the few pixels by which
            // the measured image differs from the cast one do not tip it.
            const float safer = onDomeUnitGrid(found + away * margin * coarse);
            if (found != at && (safer - at) * away < 0.0f && fits(safer))
                return safer;
            return at;
        }
    }
}

// A distance as the panel shows it.
QString domeLengthText(float metres)
{
    const int decimals = lengthUnitDecimals(lengthUnit);
    return QString::number(double(metreToUnit(metres, lengthUnit)), 'f', decimals) + QLatin1Char(' ')
           + lengthUnitKey(lengthUnit);
}

// The distances the panel offers.
float domeLowestDistance()
{
    return std::max(unitToMetre(0.1f, lengthUnit), domeUnitQuantum());
}

float domeHighestDistance()
{
    return globalSettings.roomDepth;
}

QString crowdingHead(const ScreenShapeModel &dome, float from)
{
    return MainPage::tr("At a distance of %1 the projectors of %2 cannot stand apart: their bodies "
                        "would crowd together.")
        .arg(domeLengthText(from), dome.getName());
}

// Bodies crowded at the distance `from`; they stand apart at `apart` (NaN:
// at none). `shaded`: wherever they stand apart, bodies stand in others'
// light.
QString crowdingText(const ScreenShapeModel &dome, float from, float apart, bool shaded = false)
{
    const QString head = crowdingHead(dome, from);
    if (std::isnan(apart)) {
        const int shape = dome.mShapeType;
        if (shape != ShapeFulldome && shape != ShapeHalfdome && shape != ShapePartialdome)
            return head + QLatin1Char('\n')
                   + MainPage::tr("No distance parts them: choose fewer projectors, a smaller model or a larger "
                                  "screen.");
        return head + QLatin1Char('\n')
               + MainPage::tr("No distance parts them: choose fewer projectors, a smaller model or a larger dome.");
    }
    if (shaded)
        return head + QLatin1Char('\n')
               + MainPage::tr("They stand apart at %1, but at no distance do their bodies keep out of each "
                              "other's light.")
                     .arg(domeLengthText(apart));
    return head + QLatin1Char('\n') + MainPage::tr("They stand apart at %1.").arg(domeLengthText(apart));
}

// The body pairs that the dome's own collision step leaves overlapping with
// `count` projectors on its estimated rows at its distance.
int domeOverlapsLeft(FulldomeModel &dome, const ProjectorModel &ref, int count, DomeStandIns &standIns)
{
    const QList<ProjectorModel *> prjs = standIns.take(dome, ref, count);
    const int overlaps =
        dome.trialOverlaps(prjs, fitDomeRowsToCount(count, dome.mLayoutRowInfos), dome.mLayoutDistance);
    qCDebug(lcView3d) << "dome trial: overlaps after the collision step = " << overlaps;
    return overlaps;
}

// By quantity the distance follows the planned image and the user cannot
// type it (by distance none parts the planned count): the advice is a
// count, `fewer` projectors standing apart where the plan puts them, laid
// out at `at` (0: no fewer do). `own`: the plan's own count, named since no
// larger one keeps the bodies out of the light; `shaded`: no count does. By
// quantity the distance tried first is only where the search began: the
// head names none.
QString crowdedCountText(const ScreenShapeModel &dome, float from, int fewer, float at, bool own, bool shaded)
{
    const QString head =
        dome.mLayoutRule == 1
            ? MainPage::tr("The projectors of %1 cannot stand apart at any distance the layout moves out to: their "
                           "bodies would crowd together.")
                  .arg(dome.getName())
            : crowdingHead(dome, from);
    if (fewer < 1 && dome.mLayoutRule != 1)
        return head + QLatin1Char('\n')
               + MainPage::tr("Fewer projectors do not stand apart either: choose another model or lens, or a "
                              "larger dome.");
    if (fewer < 1)
        return head + QLatin1Char('\n')
               + MainPage::tr("Fewer projectors do not stand apart either: choose another model or lens, a larger "
                              "dome, or lay them out by distance.");
    if (own)
        return head + QLatin1Char('\n')
               + MainPage::tr("They stand apart with a count of %1, the plan's own, laid out at %2: type it as "
                              "the projector count. No larger count keeps their bodies out of each other's light.")
                     .arg(fewer)
                     .arg(domeLengthText(at));
    if (shaded)
        return head + QLatin1Char('\n')
               + MainPage::tr("They stand apart with a count of %1, laid out at %2: type it as the projector "
                              "count. No count keeps their bodies out of each other's light.")
                     .arg(fewer)
                     .arg(domeLengthText(at));
    return head + QLatin1Char('\n')
           + MainPage::tr("They stand apart with a count of %1, laid out at %2: type it as the projector count.")
                 .arg(fewer)
                 .arg(domeLengthText(at));
}

// Defined with the stand's other advice below.
QString crowdedStandText(FulldomeModel &dome, const ProjectorModel &ref);

// Why `count` projectors on the dome's estimated rows cannot be laid out at
// its distance (empty: they can): bodies that its own collision step leaves
// overlapping, with the nearest distance at which they stand apart.
// `longer`: the nearest longer one (NaN when none).
QString domeCrowdingReason(FulldomeModel &dome, const ProjectorModel &ref, int count, float *longer)
{
    *longer = NAN;
    DomeStandIns standIns;
    if (domeOverlapsLeft(dome, ref, count, standIns) == 0)
        return QString();
    DomeTrials trials(dome, ref, standIns);
    // elsewhere the count is planned anew, unless the user gave it
    const int given = dome.mLayoutAssisted ? 0 : count;
    const auto apartAt = [&](float at) { return trials.at(at, given).standsApart(); };
    const float from = dome.mLayoutDistance;
    // Where `n` projectors typed lay out: here, or by quantity at the
    // nearest longer distance (none past `farthest`) at which they stand
    // apart, as the arrangement moves out; NaN where they crowd or leave
    // the room.
    const auto laidOutAt = [&](int n, float farthest) {
        const auto apartWith = [&](float at) { return trials.at(at, n).standsApart(); };
        float at = from;
        if (!apartWith(from))
            at = dome.mLayoutRule == 1 ? nearestDomeDistance(from, domeLowestDistance(), farthest, 1, apartWith) : NAN;
        return std::isfinite(at) && trials.at(at, n).inRoom ? at : NAN;
    };
    // The count advised, with the distance it lays out at: the largest
    // found whose bodies stand apart and in the room, and of those at or
    // below it the largest whose bodies keep out of each other's light too,
    // as the layout clears them and the status bar counts them.
    // Counts do not part in order (the rows take them unevenly): the plan's
    // own count, where it lays out, is the floor, and the edge is halved
    // toward above it, each count tried no farther out than the plan's.
    // Where no count above the floor keeps the light clear, the floor is
    // named by quantity (what the plan lays out itself), else the largest.
    struct CountAdvice {
        int count = 0;
        float at = NAN;
        bool own = false;
        bool shaded = false;
    };
    const auto apartCount = [&] {
        int fewer = 0, crowded = count;
        float farthest = from;
        const int planned = trials.at(from, 0).needed;
        // What the plan lays out by quantity: its count where it moves out to.
        CountAdvice own;
        if (planned >= 1 && planned < count) {
            const float at = laidOutAt(planned, domeHighestDistance());
            if (std::isfinite(at)) {
                fewer = planned;
                // the step of the search that found it
                const float step = std::max(domeUnitQuantum(), onDomeUnitGrid(0.1f));
                farthest = std::min(domeHighestDistance(), at + 1.5f * step);
            }
        }
        if (dome.mLayoutRule == 1) {
            const auto planApart = [&](float at) { return trials.at(at, 0).standsApart(); };
            const float at = planApart(from) ? from
                                             : nearestDomeDistance(from, domeLowestDistance(),
                                                                   domeHighestDistance(), 1, planApart);
            own.count = std::isfinite(at) ? trials.at(at, 0).needed : 0;
            own.at = own.count >= 1 && own.count < count ? laidOutAt(own.count, domeHighestDistance()) : NAN;
            if (!std::isfinite(own.at))
                own.count = 0;
            own.own = true;
        }
        while (crowded - fewer > 1) {
            const int middle = (fewer + crowded) / 2;
            (std::isfinite(laidOutAt(middle, farthest)) ? fewer : crowded) = middle;
        }
        CountAdvice largest;
        for (int n = fewer; n > own.count; --n) {
            const float at = laidOutAt(n, farthest);
            if (!std::isfinite(at))
                continue;
            if (largest.count == 0)
                largest = {n, at, false, true};
            const DomeTrial lit = trials.at(at, n, 0, true);
            qCDebug(lcView3d) << "dome count " << n << " at " << at << ": images shaded = " << lit.shaded;
            if (lit.standsApart() && lit.shaded == 0)
                return CountAdvice{n, at};
        }
        return own.count > 0 ? own : largest;
    };
    if (dome.mLayoutRule == 1) {
        // The arrangement moves the plan's distance out, never in: a
        // shorter distance is no advice. Where none farther parts them, a
        // count that lays out here is (each trial lays out all).
        *longer = nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 1, apartAt);
        qCDebug(lcView3d) << "dome bodies stand apart by quantity at " << *longer;
        if (std::isfinite(*longer))
            return crowdingText(dome, from, *longer);
        const QString stand = given == 0 ? crowdedStandText(dome, ref) : QString();
        if (!stand.isEmpty())
            return stand;
        const CountAdvice fewer = apartCount();
        qCDebug(lcView3d) << "dome bodies stand apart by quantity with " << fewer.count << " projectors at "
                          << fewer.at;
        return crowdedCountText(dome, from, fewer.count, fewer.at, fewer.own, fewer.shaded);
    }
    // The distance named is laid out in one step: where the bodies also
    // keep out of each other's light if any does so, and well inside the
    // edge, since the count there is planned from the image measured in the
    // view, a few pixels off the cast one.
    const float nudge = onDomeUnitGrid(0.1f);
    const auto clearAt = [&](float at) {
        const DomeTrial trial = trials.at(at, given, 0, true);
        return trial.standsApart() && trial.shaded == 0;
    };
    const auto wellInside = [nudge](const std::function<bool(float)> &fits) {
        return [fits, nudge](float at) { return fits(at) && fits(at - nudge) && fits(at + nudge); };
    };
    float apart = nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 0, wellInside(clearAt));
    const bool shaded = std::isnan(apart);
    if (shaded)
        apart = nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 0, wellInside(apartAt));
    *longer = apart > from ? apart : nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 1, apartAt);
    qCDebug(lcView3d) << "dome bodies stand apart at " << apart << ", longer at " << *longer;
    if (std::isnan(apart) && given == 0) {
        const QString stand = crowdedStandText(dome, ref);
        if (!stand.isEmpty())
            return stand;
        // The count is planned: a smaller one typed may stand apart here.
        const CountAdvice fewer = apartCount();
        qCDebug(lcView3d) << "dome bodies stand apart by distance with " << fewer.count << " projectors";
        return crowdedCountText(dome, from, fewer.count, fewer.at, fewer.own, fewer.shaded);
    }
    return crowdingText(dome, from, apart, shaded);
}

// A stand height as the panel shows it: a height to type (on the unit's
// grid) as the panel takes it, a limit to stay under rounded down.
QString standText(float metres, bool limit = false)
{
    const int decimals = lengthUnitDecimals(lengthUnit);
    const double scale = std::pow(10.0, decimals);
    const double inUnit = double(metreToUnit(metres, lengthUnit)) * scale;
    const double shown = (limit ? std::floor(inUnit + 1e-6) : std::round(inUnit)) / scale;
    return QString::number(shown, 'f', decimals) + QLatin1Char(' ') + lengthUnitKey(lengthUnit);
}

// The dome's arrangement with the stand at other heights, each height tried
// once: at its distance, or by quantity, where the bodies crowd there, at
// the nearest longer one that parts them, as the arrangement moves out.
class DomeStands
{
public:
    DomeStands(FulldomeModel &dome, const ProjectorModel &ref) : mDome(dome), mRef(ref) {}

    DomeTrial at(float stand)
    {
        auto known = mTried.find(stand);
        if (known != mTried.end())
            return known->second;
        const float kept = mDome.mStandHeight;
        mDome.mStandHeight = stand;
        const int given = mDome.mLayoutAssisted ? 0 : mDome.mLayoutPrjs.size();
        DomeTrials trials(mDome, mRef, mStandIns);
        const float from = mDome.mLayoutDistance;
        float at = from;
        DomeTrial trial = trials.at(from, given);
        if (mDome.mLayoutRule == 1 && trial.laidOut && !trial.standsApart()) {
            at = nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 1,
                                     [&](float d) { return trials.at(d, given).standsApart(); });
            trial = std::isfinite(at) ? trials.at(at, given) : trial;
        }
        // There laid out as the layout itself places the layers: a half
        // dome's lowest, stood back by quantity, may meet the others.
        if (mDome.mLayoutRule == 1 && trial.standsApart())
            trial.overlaps = tryDomeAt(mDome, mRef, at, given, mStandIns, 0, false, true).overlaps;
        mDome.mStandHeight = kept;
        return mTried[stand] = trial;
    }

    // The highest stand from `from` down, a tenth of a metre at a time, at
    // which the trial `fits`, and so do the stands a step lower and, below
    // `from`, a step higher (the image measured in the view differs from
    // the cast one by a few pixels: the edge itself is not named); NaN
    // where none does.
    float highest(float from, bool (*fits)(const DomeTrial &))
    {
        const float step = std::max(domeUnitQuantum(), onDomeUnitGrid(0.1f));
        from = onDomeUnitGrid(from);
        for (float stand = from; stand >= 0.0f; stand = onDomeUnitGrid(stand - step)) {
            const float above = onDomeUnitGrid(stand + step);
            if (fits(at(stand)) && (stand < step || fits(at(onDomeUnitGrid(stand - step))))
                && (above > from || fits(at(above))))
                return stand;
        }
        return NAN;
    }

    // Where the count is within the limit and the bodies stand apart in the
    // room if any such stand is, else where the count is within the limit.
    float withinLimit(float from)
    {
        const float apart = highest(from, standsApartInRoom);
        return std::isfinite(apart) ? apart : highest(from, [](const DomeTrial &t) { return t.laidOut; });
    }

    static bool standsApartInRoom(const DomeTrial &t) { return t.standsApart() && t.inRoom; }

private:
    FulldomeModel &mDome;
    const ProjectorModel &mRef;
    DomeStandIns mStandIns;
    std::map<float, DomeTrial> mTried;
};

// Whether the reference rests on the dome's stand.
bool restsOnStand(const FulldomeModel &dome, const ProjectorModel &ref, float bodyH)
{
    return ref.position.y() - 0.5f * bodyH < dome.mStandHeight + 1e-3f;
}

// Crowded at every distance with the count planned, the reference resting
// on the stand: where a lower stand parts the bodies, the stand is what to
// change (empty where none does).
QString crowdedStandText(FulldomeModel &dome, const ProjectorModel &ref)
{
    float bodyH = 0.0f;
    ref.getDimensions(nullptr, &bodyH, nullptr);
    if (!restsOnStand(dome, ref, std::max(0.0f, bodyH)))
        return QString();
    const float step = std::max(domeUnitQuantum(), onDomeUnitGrid(0.1f));
    const float lower = DomeStands(dome, ref).highest(dome.mStandHeight - step, DomeStands::standsApartInRoom);
    qCDebug(lcView3d) << "dome bodies stand apart with the stand at " << lower;
    if (!std::isfinite(lower))
        return QString();
    return MainPage::tr("At this stand height the bodies of the projectors of %1 crowd together at any distance: "
                        "lower the stand height to %2.")
        .arg(dome.getName(), standText(lower));
}

// A full or half dome stands every body on the stand at least. A stand that
// leaves the model's body no room under the ceiling lays none out at any
// distance or count; a count past the limit, where the reference rests on
// the stand, is the stand's where a lower one brings it within. Either names
// the stand to lower it to, where the count is within the limit too if any
// is; empty where the stand is not what stops them.
QString domeStandReason(FulldomeModel &dome, const ProjectorModel &ref, LayoutRefusal refused)
{
    if (!currentSpace)
        return QString();
    float bodyH = 0.0f;
    ref.getDimensions(nullptr, &bodyH, nullptr);
    bodyH = std::max(0.0f, bodyH);
    const float highest = currentSpace->bounds.maxY - bodyH;
    if (!(highest >= 0.0f))
        return QString();
    DomeStands stands(dome, ref);
    if (dome.mStandHeight > highest + 1e-3f) {
        const float lower = stands.withinLimit(highest);
        return MainPage::tr("At this stand height the bodies of the projectors of %1 would reach through the "
                            "ceiling at any distance: lower the stand height to %2 or less.")
            .arg(dome.getName(), std::isfinite(lower) ? standText(lower) : standText(highest, true));
    }
    if (refused != LayoutRefusal::TooManyProjectors || !restsOnStand(dome, ref, bodyH))
        return QString();
    const float step = std::max(domeUnitQuantum(), onDomeUnitGrid(0.1f));
    const float lower = stands.withinLimit(dome.mStandHeight - step);
    if (!std::isfinite(lower))
        return QString();
    return MainPage::tr("At this stand height the arrangement of %1 needs more projectors than the limit (%2): "
                        "lower the stand height to %3.")
        .arg(dome.getName())
        .arg(globalSettings.projectorLimit)
        .arg(standText(lower));
}

// The layers the user typed on a dome by quantity (0: none typed).
int typedDomeLayers(const ScreenShapeModel &screen)
{
    return screen.mLayoutRule == 1 && screen.mLayoutAssisted ? std::max(0, screen.mTypedLayers) : 0;
}

// Whether the measured estimate lays the typed layers out at the dome's
// distance, the bodies standing apart.
bool domeLayersStand(FulldomeModel &dome, const ProjectorModel &ref, int layers, int count)
{
    if (dome.mLayoutRowInfos.size() != layers)
        return false;
    DomeStandIns standIns;
    return domeOverlapsLeft(dome, ref, count, standIns) == 0;
}

// The nearest distance to the dome's at which its arrangement gives the
// typed layers with every body apart (NaN: none in the room's depth). A
// little past the edge found: the image measured in the view differs from
// the cast one by a few pixels, which must not tip it into other layers.
// `crowded`: some distance gives the layers, but not with the bodies apart.
float domeDistanceForLayers(FulldomeModel &dome, const ProjectorModel &ref, int layers, bool *crowded)
{
    DomeStandIns standIns;
    *crowded = false;
    const auto fits = [&](float at) {
        const DomeTrial trial = tryDomeAt(dome, ref, at, 0, standIns, layers);
        *crowded = *crowded || trial.layers == layers;
        return trial.standsApart() && trial.layers == layers;
    };
    return nearestDomeDistance(dome.mLayoutDistance, domeLowestDistance(), domeHighestDistance(), 0, fits, 0.7f);
}

// Why the typed layers are not laid out. `measured`: the layers the images
// measured on the dome gave once other distances were tried, or where the
// images cast at this one give the typed layers (0: none measured then).
QString domeLayersText(const ScreenShapeModel &dome, int layers, bool crowded, int measured)
{
    if (measured > 0 && measured != layers)
        return MainPage::tr("%1 cannot be laid out in %2 layers with this projector: the images measured on the "
                            "dome give %3 layers at every distance tried. Type other rows, or choose another "
                            "projector or lens.")
            .arg(dome.getName())
            .arg(layers)
            .arg(measured);
    // the measured layers are the typed ones: their bodies crowd
    if (crowded || measured == layers)
        return MainPage::tr("%1 cannot be laid out in %2 layers with this projector: wherever its images come out "
                            "the size for them, the projectors' bodies would crowd together. Type fewer rows, or "
                            "choose a smaller projector.")
            .arg(dome.getName())
            .arg(layers);
    return MainPage::tr("%1 cannot be laid out in %2 layers with this projector: from no place inside the dome and "
                        "the room does its lens cast images the size for them. Type other rows, or choose another "
                        "projector or lens.")
        .arg(dome.getName())
        .arg(layers);
}

// --- partial dome: its bodies at the distance

// Runs `fn` with stand-ins laid out on a partial dome's grid of rows x
// cols (the columns fitted to their count) with images of the size, at the
// distance; the dome is left as it was.
template <class Fn>
auto onPartialDomeStandIns(PartialdomeModel &dome, const QList<ProjectorModel *> &standIns, int rows, int cols,
                           double imageW, double imageH, float distance, Fn fn)
{
    const QList<ProjectorModel *> prjs = dome.mLayoutPrjs;
    const int rowsBefore = dome.mRows, colsBefore = dome.mCols;
    const float throwScaleBefore = dome.mLayoutThrowScale;
    dome.mLayoutPrjs = standIns;
    dome.mRows = rows;
    dome.mCols = cols;
    ShapeEstimate e;
    e.imageW = imageW;
    e.imageH = imageH;
    fitPlacesToCount(dome, ArrangePartialdome, &e);
    dome.calcPrjPosRatio(e.imageW, e.imageH, nullptr);
    dome.layoutPrjToScreen(standIns.first(), distance);
    for (ProjectorModel *prj : standIns)
        prj->updateModelMatrix();
    const auto result = fn();
    dome.mLayoutPrjs = prjs;
    dome.mRows = rowsBefore;
    dome.mCols = colsBefore;
    dome.mLayoutThrowScale = throwScaleBefore;
    return result;
}

// Stand-ins laid out on the partial dome's grid and the collision step run:
// the body pairs left overlapping. `clearOfLight`: the light clearance run
// too, and an image it leaves shaded counted as a pair.
int partialDomeOverlaps(PartialdomeModel &dome, const QList<ProjectorModel *> &standIns, double imageW,
                        double imageH, float distance, bool clearOfLight = false)
{
    if (standIns.isEmpty())
        return 0;
    return onPartialDomeStandIns(dome, standIns, dome.mRows, dome.mCols, imageW, imageH, distance, [&] {
        const QVector3D m = dome.mCollisionMargin;
        QList<QList<int>> groups;
        int pairs = findCollisionGroups(standIns, m.x(), m.y(), m.z(), groups);
        if (pairs > 0) {
            dome.resolveCollision(groups);
            for (ProjectorModel *prj : standIns)
                prj->updateModelMatrix();
            groups.clear();
            pairs = findCollisionGroups(standIns, m.x(), m.y(), m.z(), groups);
        }
        if (pairs == 0 && clearOfLight) {
            dome.clearBodiesFromLight();
            pairs = dome.shadedImageCount();
        }
        return pairs;
    });
}

// The partial dome's grid is estimated from the image measured at the
// band's middle; images stood elsewhere bend on the sphere and their
// corners fall short. The grid that lights the whole band at the measured
// depth: the images taken as smaller, across or up (or both), down to a
// fifth less, the fewest projectors first; the estimate when none does.
// The count follows the grid, unless the user gave it.
ShapeEstimate partialDomeLitEstimate(PartialdomeModel &dome, const ProjectorModel &ref, const ShapeEstimate &e,
                                     int count, int limit)
{
    if (e.refusal != LayoutRefusal::None || !(e.imageW > 0.0) || !(e.imageH > 0.0))
        return e;
    DomeStandIns standIns;
    const float depth = ref.mProjDistance;
    const auto lights = [&](const GridEstimate &g) {
        const int n = count > 0 ? count : g.needed;
        if (n < 1 || n > limit)
            return false;
        const QList<ProjectorModel *> prjs = standIns.take(dome, ref, n);
        return onPartialDomeStandIns(dome, prjs, g.rows, g.cols, g.imageW, g.imageH, depth,
                                     [&dome, &prjs] { return dome.lightsBand(prjs); });
    };
    const GridEstimate measured{e.refusal, dome.mRows, dome.mCols, e.needed, e.imageW, e.imageH};
    if (lights(measured))
        return e;
    constexpr int kSteps = 7;
    constexpr double kStep = 0.03;
    QList<GridEstimate> grids;
    for (int across = 0; across < kSteps; ++across) {
        for (int up = 0; up < kSteps; ++up) {
            if (across == 0 && up == 0)
                continue;
            const GridEstimate g = estimatePartialDomeGrid(dome.getWidth(), dome.getHeight(),
                                                           e.imageW * (1.0 - kStep * across),
                                                           e.imageH * (1.0 - kStep * up), dome.mBlendH,
                                                           dome.mBlendV, limit);
            if (g.ok())
                grids.append(g);
        }
    }
    // fewest projectors, then the images least shrunk
    std::stable_sort(grids.begin(), grids.end(), [](const GridEstimate &a, const GridEstimate &b) {
        if (a.needed != b.needed)
            return a.needed < b.needed;
        return a.imageW + a.imageH > b.imageW + b.imageH;
    });
    for (const GridEstimate &g : qAsConst(grids)) {
        if (!lights(g))
            continue;
        qCDebug(lcView3d) << "partial dome grid lit as " << g.rows << "x" << g.cols << ", image " << g.imageW << "x"
                          << g.imageH;
        return takeGrid(dome, g, kEstimatedWords);
    }
    qCDebug(lcView3d) << "no partial dome grid within reach lights the whole band";
    return e;
}

// The partial dome's arrangement at another distance as it would run: the
// reference placed, its image cast on the sphere, the grid estimated for
// `count` projectors (0: those the estimate needs) and grown until it lights
// the band, laid out and the collision step run. True when the bodies stand apart.
bool partialDomeApartAt(PartialdomeModel &dome, const ProjectorModel &ref, float distance, int count,
                        DomeStandIns &standIns, bool clearOfLight = false)
{
    const DomeNumbersKept kept(dome);
    dome.mLayoutDistance = distance;
    ProjectorModel *probe = standIns.take(dome, ref, 1).first();
    const int limit = domeProjectorRoom(dome);
    ShapeEstimate e;
    if (placeOnPartialdome(dome, *probe) == LayoutRefusal::None && dome.castImageOnSphere(*probe)
        && dome.isPointOnSurface(probe->mProjCenterPoint))
        e = estimateOnPartialdome(dome, *probe, limit);
    else
        e.refusal = LayoutRefusal::BadImageExtent;
    // the grid the layout there takes, else the distance found crowds it
    e = partialDomeLitEstimate(dome, *probe, e, count, limit);
    const float depth = probe->mProjDistance;
    const int needed = count > 0 ? count : e.needed;
    bool apart = false;
    if (e.refusal == LayoutRefusal::None && needed >= 1 && needed <= limit)
        apart = partialDomeOverlaps(dome, standIns.take(dome, ref, needed), e.imageW, e.imageH, depth,
                                    clearOfLight) == 0;
    return apart;
}

// Why `count` projectors on the partial dome's estimated grid cannot be laid
// out at the measured depth (empty: they can): bodies its collision step
// leaves overlapping, with the nearest distance at which they stand apart.
QString partialDomeCrowdingReason(PartialdomeModel &dome, const ProjectorModel &ref, int count,
                                  const ShapeEstimate &e)
{
    DomeStandIns standIns;
    const int overlaps = partialDomeOverlaps(dome, standIns.take(dome, ref, count), e.imageW, e.imageH,
                                             ref.mProjDistance);
    qCDebug(lcView3d) << "partial dome trial: overlaps after the collision step = " << overlaps;
    if (overlaps == 0)
        return QString();
    // elsewhere the count is planned anew, unless the user gave it
    const int given = dome.mLayoutAssisted ? 0 : count;
    const float from = dome.mLayoutDistance;
    // Its grid grows by a column for a few pixels less of measured image,
    // so the distance named keeps further from the edge. The search comes
    // back to distances it tried: each is tried once.
    std::map<float, bool> tried;
    const auto apartAt = [&](float at) {
        const auto known = tried.find(at);
        if (known != tried.end())
            return known->second;
        return tried[at] = partialDomeApartAt(dome, ref, at, given, standIns, true);
    };
    const float apart =
        nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 0, apartAt, 0.7f);
    qCDebug(lcView3d) << "partial dome bodies stand apart at " << apart;
    return crowdingText(dome, from, apart);
}

// Each of the projectors (of a flat, curved or cylinder screen) as high as
// its lens lock reaches from a ceiling, under the ceiling, or as low from a
// desk, on its stand.
void alignToInstallation(const ScreenShapeModel &shape, const QList<ProjectorModel *> &prjs)
{
    if (shape.mShapeType != ShapeFlat && shape.mShapeType != ShapeCurved && shape.mShapeType != ShapeCylinder)
        return;
    for (ProjectorModel *prj : prjs) {
        if (!prj)
            continue;
        qCDebug(lcView3d).noquote() << "prj = " + prj->getName();
        prj->resetLockPjn();
        float bodyH = 0.0f;
        prj->getDimensions(nullptr, &bodyH, nullptr);
        if (shape.mLayoutInstallation == 1) {
            // Up to the ceiling, not through it: a low room's ceiling may
            // lie below the lock's reach.
            float v = prj->mLockRangeY.max;
            const float highest = globalSettings.roomHeight - bodyH * 0.5f;
            if (prj->position.y() + v > highest)
                v = std::max(prj->mLockRangeY.min, highest - prj->position.y());
            prj->setLockPjnY(v);
            continue;
        }
        float v = prj->mLockRangeY.min;
        const float lowest = bodyH * 0.5f + shape.mStandHeight;
        if (prj->position.y() + v < lowest)
            v = lowest - prj->position.y();
        prj->setLockPjnY(v);
    }
}

// --- cylinder and horseshoe: their bodies at the distance

// The ring's grid for images `scale` times as large as the reference's
// measured one (its throw grows with the distance), as its estimate counts.
GridEstimate ringGridScaled(const ScreenShapeModel &screen, const ProjectorModel &ref, int kind, double scale)
{
    const int limit = domeProjectorRoom(screen);
    const double across = measuredWidth(ref) * scale;
    if (kind == ArrangeCylinder) {
        auto *cylinder = dynamic_cast<const CylinderScreenModel *>(&screen);
        const double s = cylinder ? cylinder->calcArcDistance(edge(ref, EdgeLeft), edge(ref, EdgeRight)) : 0.0;
        const double h = edge(ref, EdgeTop).distanceToPoint(edge(ref, EdgeBottom));
        return estimateCylinderGrid(screen.getWidth(), screen.mHeight, s * scale, h * scale, screen.mBlendH,
                                    screen.mBlendV, limit);
    }
    const QVector3D ctr = screen.mTransform.map(screen.mCenter);
    const double s = calcArcLenBetween(edge(ref, EdgeLeft), edge(ref, EdgeRight), ctr, screen.mRadius);
    return estimateHorseshoeGrid(screen.getWidth(), screen.mHeight, s * scale, across, ref.getImageAspectValue(),
                                 screen.mBlendH, screen.mBlendV, limit);
}

// Whether the ray through the middle of the projector's image window meets
// the screen: where it misses, the image centre lies off the screen.
bool imageCentreMeets(const ProjectorModel &prj, const SurfaceTree &surface)
{
    float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
    prj.calcVerticalFovs(&top, &bottom);
    prj.calcHorizontalFovs(&left, &right);
    QVector3D dir, rightAxis, upAxis;
    prj.getLightFrame(&dir, &rightAxis, &upAxis);
    // the window spans tan(bottom) to tan(top) up, tan(left) to tan(right) across
    const QVector3D middle = dir + upAxis * (0.5f * (std::tan(top) + std::tan(bottom)))
                             + rightAxis * (0.5f * (std::tan(right) + std::tan(left)));
    return surface.nearest(prj.getLensPosition(), middle.normalized()) >= 0.0f;
}

// What a ring's layout at a distance leaves: overlapping body pairs,
// images shaded by a body, image centres off the screen, bodies outside
// the room.
struct RingTrial {
    int overlaps = -1;
    int shaded = 0;
    int centresOff = 0;
    int outside = 0;
    bool standsApart() const { return overlaps == 0; }
    bool placesEvery() const { return standsApart() && centresOff == 0 && outside == 0; }
};

// The body pairs that `count` stand-ins (0: those the grid needs) laid out
// on the ring's grid at the distance leave overlapping after the collision
// steps; -1 when the grid has no layout. The ring is left as it was.
// `trial`: what else that layout leaves, where the bodies stand apart.
int ringOverlapsAt(ScreenShapeModel &screen, const ProjectorModel &ref, int kind, const GridEstimate &grid,
                   int count, float distance, DomeStandIns &standIns, RingTrial *trial = nullptr)
{
    const int needed = count > 0 ? count : grid.needed;
    if (!grid.ok() || needed < 1 || needed > domeProjectorRoom(screen))
        return -1;
    const QList<ProjectorModel *> prjs = standIns.take(screen, ref, needed);
    const DomeNumbersKept kept(screen);
    const QList<ProjectorModel *> before = screen.mLayoutPrjs;
    screen.mLayoutPrjs = prjs;
    screen.mRows = grid.rows;
    screen.mCols = grid.cols;
    screen.mLayoutDistance = distance;
    ShapeEstimate e;
    e.imageW = grid.imageW;
    e.imageH = grid.imageH;
    fitPlacesToCount(screen, kind, &e);
    screen.calcPrjPosRatio(e.imageW, e.imageH, nullptr);
    screen.layoutPrjToScreen(prjs.first(), distance);
    if (screen.mSameForAllRows && screen.mStickToWall != WallFloor && screen.mStickToWall != WallCeiling)
        alignToInstallation(screen, prjs);
    const auto pairsLeft = [&](QList<QList<int>> *groups) {
        for (ProjectorModel *prj : prjs)
            prj->updateModelMatrix();
        const QVector3D m = screen.mCollisionMargin;
        return findCollisionGroups(prjs, m.x(), m.y(), m.z(), *groups);
    };
    // the collision steps of the layout itself
    QList<QList<int>> groups;
    int pairs = pairsLeft(&groups);
    if (screen.mCollisionFree) {
        if (pairs > 0)
            screen.resolveCollision(groups);
        if (screen.ringBeamsCross())
            screen.staggerRingHeights();
        screen.clearBodiesFromLight();
        groups.clear();
        pairs = pairsLeft(&groups);
    }
    if (trial) {
        trial->overlaps = pairs;
        if (pairs == 0) {
            trial->shaded = screen.shadedImageCount();
            const SurfaceTree surface(screenTriangles(&screen));
            trial->centresOff = int(std::count_if(prjs.cbegin(), prjs.cend(), [&surface](const ProjectorModel *prj) {
                return !imageCentreMeets(*prj, surface);
            }));
            trial->outside = layoutreport::projectorsOutsideRoom(currentSpace, prjs, false).size();
        }
    }
    screen.mLayoutPrjs = before;
    return pairs;
}

// Why `count` projectors on the ring's estimated grid cannot be laid out at
// the measured distance (empty: they can): where its normals meet, the
// bodies of a column pile up, and the collision step leaves them
// overlapping. Names the nearest distance at which they stand apart.
QString ringCrowdingReason(ScreenShapeModel &screen, const ProjectorModel &ref, int kind, int count,
                           const ShapeEstimate &e)
{
    DomeStandIns standIns;
    const float depth = ref.mProjDistance;
    GridEstimate measured;
    measured.rows = screen.mRows;
    measured.cols = screen.mCols;
    measured.needed = e.needed;
    measured.imageW = e.imageW;
    measured.imageH = e.imageH;
    const int overlaps = ringOverlapsAt(screen, ref, kind, measured, count, depth, standIns);
    qCDebug(lcView3d) << "ring trial: overlaps after the collision step = " << overlaps;
    if (overlaps <= 0 || !layoutestimate::isPositive(depth))
        return QString();
    // elsewhere the count is planned anew, unless the user gave it
    const int given = screen.mLayoutAssisted ? 0 : count;
    const float from = screen.mLayoutDistance;
    // The distance named is laid out in one step: every image centre on
    // the screen, every body in the room, and where any distance does so,
    // no body in another's light.
    std::map<float, RingTrial> tried;
    const auto trialAt = [&](float at) {
        const auto known = tried.find(at);
        if (known != tried.end())
            return known->second;
        RingTrial &trial = tried[at];
        // the reference stands `at` from the screen as it stood `from`
        const float throwAt = depth + (at - from);
        if (!(throwAt > 0.0f))
            return trial;
        const GridEstimate grid = ringGridScaled(screen, ref, kind, double(throwAt) / double(depth));
        ringOverlapsAt(screen, ref, kind, grid, given, throwAt, standIns, &trial);
        return trial;
    };
    float apart = nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 0, [&](float at) {
        const RingTrial trial = trialAt(at);
        return trial.placesEvery() && trial.shaded == 0;
    });
    const bool shaded = std::isnan(apart);
    if (shaded)
        apart = nearestDomeDistance(from, domeLowestDistance(), domeHighestDistance(), 0,
                                    [&](float at) { return trialAt(at).placesEvery(); });
    qCDebug(lcView3d) << "ring bodies stand apart at " << apart << (shaded ? "with images shaded" : "");
    const bool onlyOutside = std::any_of(tried.cbegin(), tried.cend(), [](const std::pair<const float, RingTrial> &t) {
        return t.second.standsApart() && t.second.centresOff == 0 && t.second.outside > 0;
    });
    if (std::isnan(apart) && onlyOutside)
        return crowdingHead(screen, from) + QLatin1Char('\n')
               + MainPage::tr("They stand apart only where bodies leave the room: choose fewer projectors, a "
                              "smaller model, or a larger room.");
    return crowdingText(screen, from, apart, shaded);
}

// Whether the projector lights the ring's back: the ray from its lens
// through its image's middle (off the axis for an off-axis lens or a lens
// shift) meets a face of the ring first from the side opposite the one
// meant to be lit. Only the face the light lands on counts: light that
// merely passes the ring elsewhere, or through a gap or an open side,
// meets nothing or the lit face.
bool lightsRingBack(const ScreenShapeModel &screen, const ProjectorModel &prj,
                    const std::vector<SurfaceTriangle> &triangles)
{
    QVector3D dir, right, up;
    prj.getLightFrame(&dir, &right, &up);
    QRectF image;
    prj.calcImageRect(image, 1.0f);
    const QVector3D ray = dir + right * float(image.center().x()) + up * float(image.center().y());
    const QVector3D lens = prj.getLensPosition();
    const QVector3D centre = screen.mTransform.map(screen.mCenter);
    float nearest = -1.0f;
    QVector3D litSide;
    for (const SurfaceTriangle &t : triangles) {
        const QVector3D n = t.v[0].normal + t.v[1].normal + t.v[2].normal;
        // A strip joining the face and the back along an edge (its corners'
        // normals turn away from each other), or one turned up or down, is
        // neither.
        if (QVector3D(n.x(), 0.0f, n.z()).length() < 2.5f)
            continue;
        const float at = rayMeetsTriangle(lens, ray, t);
        if (at < 0.0f || (nearest >= 0.0f && at >= nearest))
            continue;
        // The lit face is the one turned to the ring's axis; a back layer's
        // normals point away from it.
        const QVector3D p = (t.v[0].position + t.v[1].position + t.v[2].position) / 3.0f;
        const QVector3D towardAxis(centre.x() - p.x(), 0.0f, centre.z() - p.z());
        nearest = at;
        litSide = QVector3D::dotProduct(n, towardAxis) >= 0.0f ? n : -n;
    }
    const bool back = nearest >= 0.0f && QVector3D::dotProduct(litSide, ray) > 0.0f;
    if (back)
        qCDebug(lcView3d) << "ring trial: light lands on the back at" << nearest << "from" << lens;
    return back;
}

// Why the ring's projectors, laid out at the distance on the places they
// were given, cannot light it (empty: they can): some would stand outside
// it. Tried on stand-ins; the ring is left as it was.
QString ringOutsideReason(ScreenShapeModel &screen, const ProjectorModel &ref, float distance)
{
    const int shape = screen.mShapeType;
    const int count = screen.mLayoutPrjs.size();
    if ((shape != ShapeCylinder && shape != ShapeHorseshoe && shape != ShapeRoundcave) || count < 1)
        return QString();
    // A cylinder flattened to a sheet has no inside to stand in: it is lit
    // as a flat screen.
    if (shape == ShapeCylinder && (screen.mRadius1 <= 0.0f || screen.mRadius2 <= 0.0f))
        return QString();
    DomeStandIns standIns;
    const QList<ProjectorModel *> prjs = standIns.take(screen, ref, count);
    for (int i = 0; i < count; ++i) {
        if (const ProjectorModel *source = screen.mLayoutPrjs.at(i)) {
            prjs.at(i)->mLayoutWRatio = source->mLayoutWRatio;
            prjs.at(i)->mLayoutHRatio = source->mLayoutHRatio;
            prjs.at(i)->mLayoutRow = source->mLayoutRow;
        }
    }
    const DomeNumbersKept kept(screen);
    const QList<ProjectorModel *> before = screen.mLayoutPrjs;
    screen.mLayoutPrjs = prjs;
    screen.layoutPrjToScreen(prjs.first(), distance);
    if (screen.mSameForAllRows && screen.mStickToWall != WallFloor && screen.mStickToWall != WallCeiling)
        alignToInstallation(screen, prjs);
    const std::vector<SurfaceTriangle> triangles = screenTriangles(&screen);
    int outside = 0;
    for (ProjectorModel *prj : prjs) {
        prj->updateModelMatrix();
        if (lightsRingBack(screen, *prj, triangles))
            ++outside;
    }
    screen.mLayoutPrjs = before;
    qCDebug(lcView3d) << "ring trial: projectors outside the ring = " << outside << "of" << count;
    if (outside == 0)
        return QString();
    return screen.mLayoutRule == 1
               ? MainPage::tr("%1 is too small for this projector: at the throw its images need, the projectors "
                              "would stand outside it and light its back. Make the screen larger, choose a model "
                              "or lens with a shorter throw, or lower the image size limit.")
                     .arg(screen.getName())
               : MainPage::tr("%1 is too small for this projector at this distance: the projectors would stand "
                              "outside it and light its back. Shorten the distance, make the screen larger, or "
                              "choose a model or lens with a shorter throw.")
                     .arg(screen.getName());
}

// The room report of a dome: shortening the distance plans the count anew,
// so the advice is the least shortening after which that new layout stands
// apart and inside the room, tried; or what else to change.
QString domeOutsideRoomText(FulldomeModel &dome, const QList<layoutreport::OutsideProjector> &outside)
{
    QStringList lines;
    lines << MainPage::tr("These projectors of %1 stand outside the room:").arg(dome.getName());
    for (const layoutreport::OutsideProjector &o : outside)
        lines << o.name;
    ProjectorModel *ref = referenceProjector(&dome);
    const int count = dome.mLayoutAssisted ? 0 : dome.mLayoutPrjs.size();
    DomeStandIns standIns;
    const float from = onDomeUnitGrid(dome.mLayoutDistance);
    const float inside = !ref ? NAN
                              : nearestDomeDistance(from, domeLowestDistance(), from, -1, [&](float at) {
                                    const DomeTrial trial = tryDomeAt(dome, *ref, at, count, standIns);
                                    return trial.standsApart() && trial.inRoom;
                                });
    if (std::isnan(inside))
        lines << MainPage::tr("No shorter distance lays them all out inside the room: move the screen, make the room "
                              "larger or choose another projector.");
    else
        lines << MainPage::tr("Shorten the distance by at least %1 to bring them all inside.")
                     .arg(domeLengthText(from - inside));
    return lines.join(QLatin1Char('\n'));
}

// An image that misses the screen measures some other surface.
bool imageMeasured(const ScreenShapeModel &screen, const ProjectorModel &ref)
{
    for (const QVector3D &p : ref.mProjEdgeCenters) {
        if (!isFinite(p))
            return false;
    }
    return isFinite(ref.mProjCenterPoint) && layoutestimate::isPositive(ref.mProjDistance)
           && screen.isPointOnSurface(ref.mProjCenterPoint);
}

// The reference's light stopped on a wall of the room, and the screen goes
// on behind that wall where the light would have landed: the screen pokes
// through the room there.
bool screenBehindWallAt(const ScreenShapeModel &screen, const ProjectorModel &ref)
{
    if (!currentSpace || !isFinite(ref.mProjCenterPoint))
        return false;
    const BoundingBox &room = currentSpace->bounds;
    const QVector3D &centre = ref.mProjCenterPoint;
    constexpr float kNear = 0.05f;
    const bool onWall = std::fabs(centre.x() - room.minX) < kNear || std::fabs(centre.x() - room.maxX) < kNear
                        || std::fabs(centre.y() - room.minY) < kNear || std::fabs(centre.y() - room.maxY) < kNear
                        || std::fabs(centre.z() - room.minZ) < kNear || std::fabs(centre.z() - room.maxZ) < kNear;
    const QVector3D ray = centre - ref.getLensPosition();
    if (!onWall || !isFinite(ray) || ray.lengthSquared() < 1e-8f)
        return false;
    const QVector3D dir = ray.normalized();
    const auto outside = [&room](const QVector3D &p) {
        return p.x() < room.minX || p.x() > room.maxX || p.y() < room.minY || p.y() > room.maxY
               || p.z() < room.minZ || p.z() > room.maxZ;
    };
    // Steps finer than the surfaces' hit tolerance, as far again as the room
    // is across.
    constexpr float kStep = 0.01f;
    const QVector3D span(room.maxX - room.minX, room.maxY - room.minY, room.maxZ - room.minZ);
    const int steps = std::min(5000, int(span.length() / kStep));
    for (int i = 1; i <= steps; ++i) {
        const QVector3D p = centre + dir * (kStep * float(i));
        if (outside(p) && screen.isPointOnSurface(p))
            return true;
    }
    return false;
}

// Why the reference image could not be measured, as far as the frame
// tells: the reference stands outside the room (a wall takes its light),
// another screen takes the image, or the screen reaches outside the room
// where the image would land.
QString unmeasuredReason(const ScreenShapeModel &screen, ProjectorModel &ref)
{
    const bool level = screen.mStickToWall != WallFloor && screen.mStickToWall != WallCeiling;
    const QList<layoutreport::OutsideProjector> outside =
        layoutreport::projectorsOutsideRoom(currentSpace, {&ref}, level);
    if (!outside.isEmpty()) {
        // No shorter distance helps a body that the stand height holds
        // through the ceiling or the floor.
        if (outside.first().shrink < 0.0f) {
            const BoundingBox body = layoutmath::placedBodyBox(ref, 0.0f, 0.0f, 0.0f);
            const float centre = body.center().y(), half = body.halfSize().y();
            if (centre + half > currentSpace->bounds.maxY)
                return MainPage::tr("At this stand height the reference projector's body would reach through the "
                                    "ceiling, and no shorter distance brings it inside: lower the stand height.");
            if (centre - half < currentSpace->bounds.minY)
                return MainPage::tr("At this stand height the reference projector's body would reach through the "
                                    "floor, and no shorter distance brings it inside: raise the stand height.");
        }
        return MainPage::tr("At this distance the reference projector would stand outside the room, where a wall "
                            "takes its light: shorten the distance.");
    }
    if (isFinite(ref.mProjCenterPoint)) {
        for (const ScreenShapeModel *other : qAsConst(modelRegistry.screens.models)) {
            if (other != &screen && other->isActive() && other->isPointOnSurface(ref.mProjCenterPoint))
                return MainPage::tr("%1 stands in the light of the reference projector and takes the image meant "
                                    "for %2: move it, or change the distance.")
                    .arg(other->getName(), screen.getName());
        }
    }
    if (screenBehindWallAt(screen, ref))
        return layoutreport::screenOutsideText(screen);
    return layoutRefusalText(LayoutRefusal::BadImageExtent, globalSettings.projectorLimit);
}

} // namespace

// --- the arranged screen

void MainPage::setArrangedScreen(ScreenShapeModel *screen)
{
    mArrangedScreen = screen;
    mArrangedScreenId = screen && screen->owner ? screen->owner->id : -1;
}

ScreenShapeModel *MainPage::arrangedScreenNow() const
{
    if (!mArrangedScreen)
        return nullptr;
    for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models)) {
        if (screen != mArrangedScreen)
            continue;
        // the same address may hold a screen made after the arranged one was deleted
        const int id = screen->owner ? screen->owner->id : -1;
        return id == mArrangedScreenId ? screen : nullptr;
    }
    return nullptr;
}

// --- request and dispatch

void MainPage::slotStartAutoArrange(SceneObject *sceneObj)
{
    emit sigIncModifyCount();
    auto *screen = sceneObj ? dynamic_cast<ScreenShapeModel *>(sceneObj->model) : nullptr;
    if (!screen) {
        qCDebug(lcView3d) << "slotStartAutoArrange: no screen model";
        return;
    }
    // The action whose step a stopped arrangement puts back.
    mArrangeEntry = mLayoutDepth > 0 && mLayoutScreen == sceneObj ? mLayoutEntry : nullptr;
    mLayerTries = 0;
    doAutoArrangeForScreen(screen);
}

void MainPage::doAutoArrangeForScreen(ScreenShapeModel *screen)
{
    if (!screen)
        return;
    qCDebug(lcView3d).noquote() << "doAutoArrangeForScreen: screen name = " + screen->getName();
    setArrangedScreen(screen);
    resetLayoutPrjs(screen);

    switch (screen->mShapeType) {
    case ShapeFlat:
        arrangeForFlatScreen();
        break;
    case ShapeCurved:
        arrangeForCurvedScreen();
        break;
    case ShapeFulldome:
    case ShapeHalfdome:
        arrangeForHalfdome();
        break;
    case ShapePartialdome:
        arrangeForPartialDome();
        break;
    case ShapeHorseshoe:
        arrangeForHorseshoe();
        break;
    case ShapeCylinder:
        arrangeForCylnder();
        break;
    case ShapeRoundcave:
        arrangeForRoundCave();
        break;
    default:
        // custom 3D screens: the reset only
        return;
    }
    // A placement that ended the arrangement closed the progress already.
    if (mPendingArrangeKind != 0)
        emit sigIncProgressBar(30);
    slotUpdateEdgeBlendTextureBound(screen);
}

void MainPage::resetLayoutPrjs(ScreenShapeModel *screen)
{
    if (!screen)
        return;
    const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
    for (ProjectorModel *prj : prjs) {
        if (!prj)
            continue;
        // Facing the screen as when it was added: the layout copies the
        // reference's pitch, and a pitch an earlier layout aimed with would
        // make a second layout differ from a first one. (A custom screen is
        // not laid out: its projectors keep their turn.)
        if (screen->mShapeType != ShapeCustom3D) {
            prj->rotation.setX(screen->rotation.x());
            prj->rotation.setZ(-screen->rotation.z());
        }
        prj->mLockPjn = false;
        prj->mLockOffset = QVector3D(0.0f, 0.0f, 0.0f);
        prj->mLensShift.shiftH = 0.0f;
        prj->mLensShift.shiftV = 0.0f;
        prj->mZoom = globalSettings.defaultPrjZoom;
        prj->updateThrowRatio();
        mScene->refreshProjector(prj);
        emit sigResetPjnLockByView(prj);
    }
}

void MainPage::applyLayoutInstallation(ScreenShapeModel *screen, ProjectorModel *refPrj)
{
    if (!screen || !refPrj)
        return;
    const int installation = screen->mLayoutInstallation;
    if ((installation == 0 || installation == 1) && installation != refPrj->mInstallation)
        refPrj->setInstallation(installation);
}

// --- phase 1: the reference projector and the measured frame

bool MainPage::beginPlacement(ScreenShapeModel **screenOut, ProjectorModel **refOut)
{
    ScreenShapeModel *screen = arrangedScreenNow();
    if (!screen) {
        endArrangement(deletedText());
        return false;
    }
    if (!screen->isActive()) {
        endArrangement(tr("The screen is switched off; nothing was arranged."));
        return false;
    }
    ProjectorModel *ref = referenceProjector(screen);
    if (!ref) {
        endArrangement(tr("Please add projectors to screen before Start."));
        return false;
    }
    applyLayoutInstallation(screen, ref);
    *screenOut = screen;
    *refOut = ref;
    return true;
}

void MainPage::placeReference(const char *name, int kind, LayoutRefusal (*place)(ScreenShapeModel &, ProjectorModel &))
{
    const QString head = QLatin1String(name) + QLatin1String(": ");
    const ArrangeHead headLine = arrangeHeadOf(kind);
    if (headLine == ArrangeHead::ScreenName) {
        ScreenShapeModel *arranged = arrangedScreenNow();
        qCDebug(lcView3d).noquote() << head + (arranged ? arranged->getName() : QString());
    }
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    if (headLine == ArrangeHead::CheckedScreenName)
        qCDebug(lcView3d).noquote() << head + screen->getName();
    if (headLine == ArrangeHead::RefPrj) {
        qCDebug(lcView3d).noquote() << head
                                           + QStringLiteral("refPrj Id = %1, name = %2, total prjs = %3")
                                                 .arg(ref->mPrjIndex)
                                                 .arg(ref->getName())
                                                 .arg(screen->mLayoutPrjs.size());
        qCDebug(lcView3d) << "refPrj.a: pos = " << ref->position << ", getPrjDistance = " << ref->mProjDistance;
    }
    const LayoutRefusal why = place(*screen, *ref);
    if (why != LayoutRefusal::None) {
        endArrangement(layoutRefusalText(why, globalSettings.projectorLimit));
        return;
    }
    requestArrangeFrame(ref, kind);
}

void MainPage::requestArrangeFrame(ProjectorModel *refPrj, int kind)
{
    if (!isFinite(refPrj->position) || !isFinite(refPrj->rotation)) {
        endArrangement(layoutRefusalText(LayoutRefusal::BadPlacement, globalSettings.projectorLimit));
        return;
    }
    mScene->refreshProjector(refPrj);
    mPendingArrangeKind = kind;
    // One handler however many requests wait; it reads the kind when called.
    connect(this, &MainPage::sigProjectionDistanceChanged, this, &MainPage::onArrangeMeasured,
            Qt::UniqueConnection);
    mArrangeFrameAsked = true;
    mScene->mArrangementFrame = true;
    mScene->mArrangementReference = refPrj;
    mScene->requestUpdateScene(true);
}

void MainPage::arrangeForFlatScreen()
{
    placeReference(__func__, ArrangeFlat, placeOnFlat);
}

void MainPage::arrangeForCurvedScreen()
{
    placeReference(__func__, ArrangeCurved, placeOnCurved);
}

void MainPage::arrangeForHalfdome()
{
    placeReference(__func__, ArrangeDome, placeOnDome);
}

void MainPage::arrangeForPartialDome()
{
    placeReference(__func__, ArrangePartialdome, placeOnPartialdome);
}

void MainPage::arrangeForHorseshoe()
{
    placeReference(__func__, ArrangeHorseshoe, placeOnHorseshoe);
}

void MainPage::arrangeForCylnder()
{
    placeReference(__func__, ArrangeCylinder, placeOnCylinder);
}

void MainPage::arrangeForRoundCave()
{
    placeReference(__func__, ArrangeRoundcave, placeOnRoundcave);
}

// --- ending

void MainPage::removeArrangeHandler()
{
    disconnect(this, &MainPage::sigProjectionDistanceChanged, this, &MainPage::onArrangeMeasured);
}

void MainPage::arrangeAgainAt(ScreenShapeModel *screen, float distance)
{
    screen->mLayoutDistance = distance;
    screen->mAutoArranged = false;
    enqueue(mAutoProjectorsTimer, mAutoProjectorsQueue, [this] {
        mAutoProjectorsTimer.stop();
        if (ScreenShapeModel *again = arrangedScreenNow())
            doAutoArrangeForScreen(again);
        else
            endArrangement(deletedText());
    });
}

void MainPage::endArrangement(const QString &reason)
{
    mPendingArrangeKind = 0;
    mArrangeFrameAsked = false;
    removeArrangeHandler();
    emit sigEndLoadProgressBar();
    if (reason.isEmpty())
        return;
    qCDebug(lcView3d).noquote() << "arrangement ended: " + reason;
    // A layout that cannot go on leaves nothing half done: the action that
    // started it is put back whole, what it added leaves with it.
    if (mLayoutDepth > 0) {
        mLayoutStepFailed = true;
        showProductMessage(reason);
        return;
    }
    if (!mArrangeEntry) {
        showProductMessage(reason);
        return;
    }
    // The frame that measured may still be drawing.
    QTimer::singleShot(0, this, [this, reason] {
        rollBackArrangement();
        settleHeldRedo(false);
        showProductMessage(reason);
    });
}

void MainPage::arrangeFramePainted()
{
    // The analysed frame is drawn and the reference projector was not among
    // the projectors it measured (switched off, or beyond the limit).
    if (!mArrangeFrameAsked)
        return;
    mArrangeFrameAsked = false;
    if (mPendingArrangeKind != 0)
        endArrangement(layoutRefusalText(LayoutRefusal::BadImageExtent, globalSettings.projectorLimit));
}

void MainPage::onArrangeMeasured(ProjectorModel *prj)
{
    finishScreenLayoutArrange(prj, mPendingArrangeKind);
}

bool MainPage::layoutCountAccepted(ScreenShapeModel *screen, int needed)
{
    if (!screen->mLayoutAssisted)
        return true;
    screen->mNeededPrjCount = needed;
    qCDebug(lcView3d) << "needPrjCnt = " << needed;
    if (needed != screen->mLayoutPrjs.size() && !screen->mAutoArranged) {
        deferAutoProjectors();
        return false;
    }
    return true;
}

// --- phase 2: the estimate from the measured image

void MainPage::finishScreenLayoutArrange(ProjectorModel *prj, int kind)
{
    if (kind < ArrangeRoundcave || kind > ArrangeHorseshoe) {
        mPendingArrangeKind = 0;
        mArrangeFrameAsked = false;
        removeArrangeHandler();
        return;
    }
    ScreenShapeModel *screen = arrangedScreenNow();
    ProjectorModel *ref = referenceProjector(screen);
    if (!screen || !ref) {
        endArrangement(deletedText());
        return;
    }
    const bool dome = kind == ArrangeDome;
    // A round cave's reference faces the side it was placed before.
    if (!dome && kind != ArrangeRoundcave)
        ref->rotation.setY(-screen->rotation.y());
    qCDebug(lcView3d).noquote() << QStringLiteral("finishScreenLayoutArrange: kind = %1, prjId = %2, shape name = %3")
                              .arg(kind)
                              .arg(prj ? prj->mPrjIndex : -1)
                              .arg(screen->getName());
    if (prj != ref)
        return;

    mPendingArrangeKind = 0;
    mArrangeFrameAsked = false;
    qCDebug(lcView3d) << "Ref prjId = " << ref->mPrjIndex << ", pjnDist = " << ref->mProjDistance << ", pos = "
             << ref->position;

    const int limit = globalSettings.projectorLimit;
    auto *fulldome = dome ? dynamic_cast<FulldomeModel *>(screen) : nullptr;
    // Before the image: a body held through the ceiling may still measure
    // one, and the count it gives says nothing of the stand.
    if (fulldome) {
        const QString stand = domeStandReason(*fulldome, *ref, LayoutRefusal::None);
        if (!stand.isEmpty()) {
            endArrangement(stand);
            return;
        }
    }
    if (!imageMeasured(*screen, *ref)) {
        endArrangement(unmeasuredReason(*screen, *ref));
        return;
    }
    ShapeEstimate e = kShapeEstimates[kind - 1](*screen, *ref, limit);
    if (e.refusal != LayoutRefusal::None) {
        const QString stand = fulldome ? domeStandReason(*fulldome, *ref, e.refusal) : QString();
        endArrangement(stand.isEmpty() ? layoutRefusalText(e.refusal, limit) : stand);
        return;
    }
    removeArrangeHandler();
    if (dome && !fulldome) {
        endArrangement(QString());
        return;
    }
    if (fulldome) {
        // Every projector has a body of its own: bodies that the dome's
        // collision step would leave together are not laid out. Tried at
        // the count the layout will have, before the tree adds any.
        const int count = screen->mLayoutAssisted && !screen->mAutoArranged ? e.needed : screen->mLayoutPrjs.size();
        // Typed layers: images sized for them may measure into one layer
        // more or less, or crowd their bodies; the arrangement runs again at
        // the nearest distance that gives them, and without one is refused.
        const int layers = typedDomeLayers(*screen);
        if (layers > 0 && !domeLayersStand(*fulldome, *ref, layers, count)) {
            bool crowded = false;
            const float at = mLayerTries < 3 ? domeDistanceForLayers(*fulldome, *ref, layers, &crowded) : NAN;
            qCDebug(lcView3d) << "typed layers = " << layers << ", estimated = " << fulldome->mLayoutRowInfos.size()
                              << ", tried at " << at;
            if (!std::isfinite(at) || at == screen->mLayoutDistance) {
                const bool measuredOnly = mLayerTries >= 3 || std::isfinite(at);
                endArrangement(domeLayersText(*screen, layers, crowded,
                                              measuredOnly ? fulldome->mLayoutRowInfos.size() : 0));
                return;
            }
            ++mLayerTries;
            arrangeAgainAt(screen, at);
            return;
        }
        float longer = NAN;
        const QString crowded = layers > 0 ? QString() : domeCrowdingReason(*fulldome, *ref, count, &longer);
        if (!crowded.isEmpty()) {
            // By quantity the distance is the plan's: it moves out to where
            // the bodies stand apart (never back in, so this ends), and the
            // arrangement runs again there.
            if (screen->mLayoutRule == 1 && std::isfinite(longer) && longer > screen->mLayoutDistance) {
                qCDebug(lcView3d) << "quantity plan moved out to " << longer;
                arrangeAgainAt(screen, longer);
                return;
            }
            endArrangement(crowded);
            return;
        }
    }
    if (auto *partial = kind == ArrangePartialdome ? dynamic_cast<PartialdomeModel *>(screen) : nullptr) {
        const bool planned = screen->mLayoutAssisted && !screen->mAutoArranged;
        // a count the user gave, or the plan's added already
        const int given = screen->mLayoutAssisted ? 0 : screen->mLayoutPrjs.size();
        e = partialDomeLitEstimate(*partial, *ref, e, given, limit);
        // Nearer the sphere's centre the images' places draw together: a
        // distance that piles the bodies up is not laid out.
        const int count = planned ? e.needed : screen->mLayoutPrjs.size();
        const QString crowded = partialDomeCrowdingReason(*partial, *ref, count, e);
        if (!crowded.isEmpty()) {
            endArrangement(crowded);
            return;
        }
    }
    if ((kind == ArrangeCylinder || kind == ArrangeHorseshoe) && screen->mLayoutRule == 2) {
        // At a distance near the ring's radius every column's normal meets
        // the others' at its centre: bodies piled up there are not laid out.
        const int count = screen->mLayoutAssisted && !screen->mAutoArranged ? e.needed : screen->mLayoutPrjs.size();
        const QString crowded = ringCrowdingReason(*screen, *ref, kind, count, e);
        if (!crowded.isEmpty()) {
            endArrangement(crowded);
            return;
        }
    }
    if (!layoutCountAccepted(screen, e.needed))
        return;
    fitPlacesToCount(*screen, kind, &e);
    if (fulldome) {
        fulldome->calcLayerWratios();
    } else {
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(e.imageW, e.imageH, &ratios);
    }
    // Domes are laid out at their layout distance, the rest at the measured one.
    slotLayoutPrjToScreen(screen, ref, dome ? screen->mLayoutDistance : ref->mProjDistance);
    // Ended after its action: an arrangement that came back to the layout
    // the action began with leaves nothing to undo. The frame that measured
    // may still be drawing the projectors this lets go.
    if (mLayoutDepth == 0 && mArrangeEntry) {
        QTimer::singleShot(0, this, [this] {
            if (ScreenShapeModel *arranged = arrangedScreenNow())
                dropUnchangedLayoutEntry(mArrangeEntry, arranged);
            settleHeldRedo(false);
        });
    }
}

// --- layout, alignment, collisions

void MainPage::slotLayoutPrjToScreen(ScreenShapeModel *shape, ProjectorModel *refPrj, float pjnDist)
{
    if (!shape || !refPrj)
        return;
    // A ring too small for the throw is refused. Inside an action the plan
    // it ends with decides (a later, smaller one may fit), and the refused
    // step is put back whole; else before anything moves.
    const QString outside = ringOutsideReason(*shape, *refPrj, pjnDist);
    if (mLayoutDepth > 0 && shape->owner == mLayoutScreen) {
        mPendingRingRefusal = outside;
    } else if (!outside.isEmpty()) {
        endArrangement(outside);
        return;
    }
    const auto layOut = [&] {
        shape->layoutPrjToScreen(refPrj, pjnDist);
        if (shape->mSameForAllRows && shape->mStickToWall != WallFloor && shape->mStickToWall != WallCeiling)
            alignPrjPosForScreen(shape);
        const QList<ProjectorModel *> prjs = shape->mLayoutPrjs;
        mScene->refreshProjectors(prjs);

        QList<QList<int>> groups;
        const QVector3D m = shape->mCollisionMargin;
        const int count = findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups);
        qCDebug(lcView3d) << "collisionCnt = " << count;
        if (shape->mCollisionFree)
            resolveLayoutCollisions(shape, groups);
    };
    // In a cave too small for its throw the bodies crowd each other's
    // light. Bodies whose lens shifts slid apart along their faces before
    // the collision steps lift them, or stepped back along their throw
    // after, may leave less of the cave in their shadows, or more: a layout
    // that leaves it dark is tried those ways, each from the same start,
    // and the least dark one stands.
    auto *cave = dynamic_cast<RoundcaveModel *>(shape);
    const QList<ProjectorModel *> laid = shape->mLayoutPrjs;
    QList<ProjectorModel *> held = laid;
    if (!held.contains(refPrj))
        held.append(refPrj);
    const bool tries = cave && shape->mCollisionFree && cave->hasShiftingBodies();
    const QList<HeldSettings> start = tries ? holdSettings(held) : QList<HeldSettings>();
    layOut();
    float least = tries && shape->mLayoutPrjs == laid ? shape->unlitShare() : 0.0f;
    if (least > kTrialDark) {
        QList<HeldSettings> best = holdSettings(held);
        qCDebug(lcView3d) << "round cave: dark" << least << "as planned";
        for (const RoundcaveModel::LayoutTrial trial : {RoundcaveModel::LayoutTrial{true, false},
                                                        RoundcaveModel::LayoutTrial{false, true},
                                                        RoundcaveModel::LayoutTrial{true, true}}) {
            putSettings(held, start);
            cave->mTrial = trial;
            layOut();
            cave->mTrial = RoundcaveModel::LayoutTrial();
            const float dark = shape->unlitShare();
            qCDebug(lcView3d) << "round cave: dark" << dark << "slid" << trial.slideShifting << "stepped back"
                              << trial.stepShiftingBack;
            // a clear gain: the estimate samples the shadows coarsely
            if (dark < 0.9f * least) {
                least = dark;
                best = holdSettings(held);
            }
        }
        putSettings(held, best);
        // and its bodies settle where, weighed finely, they leave the least dark
        shape->settleShadows();
        mScene->refreshProjectors(shape->mLayoutPrjs);
    }
    // An action may lay out several plans before it keeps one: the panels
    // hear of the one it ends with.
    if (mLayoutDepth > 0 && shape->owner == mLayoutScreen)
        mPendingLayoutFinish = true;
    else
        emit sigFinishLayoutPrjToScreen(shape);
    deferUpdateScene();
    emit sigUpdatePrjList();
    emit sigSelectSceneObjbyView(shape->owner);
    reportSettledLayout(shape);
}

void MainPage::reportLayoutOverlaps(ScreenShapeModel *screen)
{
    if (!screen->mCollisionFree) {
        emit sigLayoutOverlapsLeft(screen->owner, 0, 0, layoutreport::layoutOutsideRoom(currentSpace, *screen).size());
        return;
    }
    QList<QList<int>> groups;
    const QVector3D m = screen->mCollisionMargin;
    const int left = findCollisionGroups(screen->mLayoutPrjs, m.x(), m.y(), m.z(), groups);
    qCDebug(lcView3d) << "collisionCnt after resolve = " << left;
    emitLayoutConflicts(screen, left, m);
}

// The note counts what other screens' projectors add: bodies of theirs
// overlapping or shading this layout, and their images this layout shades.
void MainPage::emitLayoutConflicts(ScreenShapeModel *screen, int overlaps, const QVector3D &margins)
{
    const QList<ProjectorModel *> &all = modelRegistry.projectors.models;
    overlaps += layoutreport::overlapsWithOthers(*screen, all, margins);
    const int shaded = layoutreport::shadedImages(*screen, modelRegistry.screens.models, all);
    qCDebug(lcView3d) << "overlaps in the scene = " << overlaps << ", shaded images = " << shaded;
    emit sigLayoutOverlapsLeft(screen->owner, overlaps, shaded,
                               layoutreport::layoutOutsideRoom(currentSpace, *screen).size());
}

void MainPage::reportSettledLayout(ScreenShapeModel *screen)
{
    reportLayoutOverlaps(screen);

    // Nothing is moved into the room: the layout stands as computed, and
    // the user learns how much nearer each body outside would have to be.
    const QList<layoutreport::OutsideProjector> outside = layoutreport::layoutOutsideRoom(currentSpace, *screen);
    // A dome plans its count anew at a shorter distance: its advice is tried.
    const int shape = screen->mShapeType;
    auto *rings = shape == ShapeFulldome || shape == ShapeHalfdome ? dynamic_cast<FulldomeModel *>(screen) : nullptr;
    const QString text =
        outside.isEmpty() ? QString()
        : rings           ? domeOutsideRoomText(*rings, outside)
                          : layoutreport::outsideRoomText(screen->getName(), outside, screen->mLayoutRule == 1);
    if (!text.isEmpty())
        qCDebug(lcView3d).noquote() << "projectors outside the room: " + text;
    // Inside a layout action the report speaks of the layout it ends with.
    if (mLayoutDepth > 0) {
        mPendingRoomReport = text;
        return;
    }
    // The layout may have run inside the frame that measured it: the
    // message waits until that frame is done.
    if (!text.isEmpty())
        QTimer::singleShot(0, this, [text] { showProductMessage(text); });
}

// Moves the bodies of each overlapping group apart; every projector's lens
// and place are refreshed, each change counted.
void MainPage::resolveLayoutCollisions(ScreenShapeModel *screen, const QList<QList<int>> &groups)
{
    const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
    if (!groups.isEmpty())
        screen->resolveCollision(groups);
    if (auto *horseshoe = dynamic_cast<HorseshoeModel *>(screen))
        horseshoe->widenToRingEdges(screen->mStandHeight);
    // Then no body in another's light, where the locks allow.
    const bool staggered = screen->ringBeamsCross() && screen->staggerRingHeights();
    bool cleared = screen->clearBodiesFromLight() || staggered;
    // across a ring the bodies stand before the screen behind them
    if (screen->ringBeamsCross())
        cleared = screen->standBackFromLight(!dynamic_cast<HorseshoeModel *>(screen)) || cleared;
    // and across the cave those whose lens cannot shift: the lock moves
    // have placed the others, which stepping back would mostly shade anew
    // (a crowded cave's layout is tried with them stepped back as well)
    else if (auto *cave = dynamic_cast<RoundcaveModel *>(screen))
        cleared = screen->standBackFromLight(!cave->mTrial.stepShiftingBack) || cleared;
    // A half dome's lowest layer lights it from across, where every body
    // stands in some light: they settle where, weighed finely, their
    // shadows leave the least dark.
    if (screen->mShapeType == ShapeHalfdome)
        cleared = screen->settleShadows() || cleared;
    if (groups.isEmpty() && !cleared)
        return;
    for (ProjectorModel *prj : prjs) {
        mScene->prjLensEditChanged(prj);
        emit sigIncModifyCount();
        mScene->prjPosEditChanged(prj, true);
        emit sigIncModifyCount();
    }
}

void MainPage::alignPrjPosForScreen(ScreenShapeModel *shape)
{
    if (!shape || shape->mLayoutPrjs.isEmpty())
        return;
    qCDebug(lcView3d) << "alignPrjPosForScreen:";
    alignToInstallation(*shape, shape->mLayoutPrjs);
}

void MainPage::slotCollisionFreeAuto(SceneObject *sceneObj)
{
    auto *screen = sceneObj ? dynamic_cast<ScreenShapeModel *>(sceneObj->model) : nullptr;
    if (!screen || screen->mLayoutPrjs.isEmpty())
        return;
    const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
    int lightCount = 0;
    for (ProjectorModel *prj : prjs) {
        if (prj && prj->isActive())
            lightCount += prj->calcCollisionByLightTrace(prjs);
    }
    ProjectorModel *ref = prjs.first();
    const QVector3D m = ref ? ref->mBodyMargins : QVector3D(0.05f, 0.05f, 0.05f);
    QList<QList<int>> groups;
    int bodyCount = findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups);
    qCDebug(lcView3d) << "slotCollisionFreeAuto: collisionCnt = " << bodyCount << ", lightCollisionCnt = " << lightCount;
    resolveLayoutCollisions(screen, groups);
    emit sigUpdatePrjList();
    QList<QList<int>> after;
    bodyCount = findCollisionGroups(prjs, m.x(), m.y(), m.z(), after);
    emitLayoutConflicts(screen, bodyCount, m);
    const QString text = tr("Light trace collision") + QStringLiteral(" = %1").arg(lightCount)
                         + tr("\nCube collision") + QStringLiteral(" = %2").arg(bodyCount);
    showInformationBox(QStringLiteral("Trelvo"), text, MsgOk, MsgOk);
}

void MainPage::slotUpdateEdgeBlendTextureBound(ScreenShapeModel *screenShape)
{
    if (!screenShape)
        return;
    QList<int> indexes;
    for (ProjectorModel *prj : qAsConst(screenShape->mLayoutPrjs))
        indexes.append(modelRegistry.projectors.models.indexOf(prj));
    if (screenShape->calcEdgeBlendTexBound(indexes))
        mScene->screenEdgeBlendChanged(screenShape);
}

void MainPage::slotPrjListLensMoved(QList<ProjectorModel *> prjList)
{
    mScene->refreshProjectors(prjList);
}
