// Automatic arrangement: the reference projector of a screen is placed and
// measured in one analysed frame; from its image the screen's rows and
// columns follow, and then either the scene tree is asked for another
// projector count or every projector is laid out, aligned and kept clear
// of its neighbours. Also the collision-free request and the edge-blend
// bounds of the screen panels, and lens moves of the projector list.

#include "MainPage.h"

#include "LayoutEstimates.h"
#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "view3d/OrvixScene.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr double kArrangePi = 3.14159265358979323846;
constexpr float kRadToDeg = 57.29578f;

bool isFinite(const QVector3D &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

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

// Stands the projector the layout distance from P along the horizontal
// normal; with `keepHeight` its y stays, else it takes P's height. Call it
// turned: an off-axis lens is then moved to centre its image on P.
void standBefore(ProjectorModel *prj, const ScreenShapeModel &screen, const QVector3D &P, const QVector3D &n,
                 bool keepHeight)
{
    const float distance = screen.mLayoutDistance;
    const float y = keepHeight ? prj->position.y() : P.y();
    prj->position = QVector3D(P.x() + distance * n.x(), y, P.z() + distance * n.z());
    prj->centreImageAt(P, screen.mStandHeight);
}

// Turns the reference to face the screen and stands it the layout distance
// in front of the surface point, at the point's height.
void standBeforeSurfacePoint(ProjectorModel *ref, const ScreenShapeModel &screen, const SurfacePoint &sp)
{
    const QVector3D P = screen.mTransform.map(sp.point);
    qCDebug(lcView3d) << "posn.first = " << sp.point << ", faceCenter = " << P;
    qCDebug(lcView3d) << "pjnDist.1 = " << screen.mLayoutDistance;
    ref->rotation.setY(-screen.rotation.y());
    standBefore(ref, screen, P, horizontalNormal(screen, screen.mTransform.mapVector(sp.normal)), false);
    qCDebug(lcView3d) << "refPrj pos = " << ref->position;
}

QString deletedText()
{
    return MainPage::tr("The screen or its projectors were deleted; the arrangement was stopped.");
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
    mScene->requestUpdateScene(true);
}

void MainPage::arrangeForFlatScreen()
{
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    qCDebug(lcView3d).noquote() << QStringLiteral("arrangeForFlatScreen: refPrj Id = %1, name = %2, total prjs = %3")
                              .arg(ref->mPrjIndex)
                              .arg(ref->getName())
                              .arg(screen->mLayoutPrjs.size());
    qCDebug(lcView3d) << "refPrj.a: pos = " << ref->position << ", getPrjDistance = " << ref->mProjDistance;
    const SurfacePoint sp = calcFlatScreenPoint(screen->getWidth(), screen->getHeight(), 0.5f, 0.5f);
    const QVector3D P = screen->mTransform.map(sp.point);
    const QVector3D n = horizontalNormal(*screen, screen->mTransform.mapVector(sp.normal));
    ref->rotation.setY(-screen->rotation.y());
    // Its height stays, unless an off-axis lens would hang the image beside
    // the screen: then it aims at the middle, as on a curved screen.
    standBefore(ref, *screen, P, n, ref->imageCentreSlope().isNull());
    requestArrangeFrame(ref, 3);
}

void MainPage::arrangeForCurvedScreen()
{
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    qCDebug(lcView3d).noquote() << QStringLiteral("arrangeForCurvedScreen: refPrj Id = %1, name = %2, total prjs = %3")
                              .arg(ref->mPrjIndex)
                              .arg(ref->getName())
                              .arg(screen->mLayoutPrjs.size());
    qCDebug(lcView3d) << "refPrj.a: pos = " << ref->position << ", getPrjDistance = " << ref->mProjDistance;
    // Half the height above the screen's origin: the middle of its arc.
    const SurfacePoint sp = calcFlatScreenPoint(screen->getWidth(), screen->getHeight(), 0.5f, 0.5f);
    const QVector3D P = screen->mTransform.map(sp.point);
    const QVector3D n = horizontalNormal(*screen, screen->mTransform.mapVector(QVector3D(0.0f, 0.0f, 1.0f)));
    qCDebug(lcView3d) << "faceCenter = " << P << ", lensShift V = " << ref->mLensShift.shiftV;
    qCDebug(lcView3d) << "pjnDist.1 = " << screen->mLayoutDistance;
    ref->rotation.setY(-screen->rotation.y());
    standBefore(ref, *screen, P, n, false);
    qCDebug(lcView3d) << "refPrj pos = " << ref->position;
    requestArrangeFrame(ref, 4);
}

void MainPage::arrangeForHalfdome()
{
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    auto *dome = dynamic_cast<FulldomeModel *>(screen);
    if (!dome) {
        endArrangement(QString());
        return;
    }
    qCDebug(lcView3d).noquote() << "arrangeForHalfdome: " + screen->getName();
    // A project may leave a dome flat (open rate 200 %, cap size 0) or with
    // blends that overlap its images wholly: nothing to arrange rows on.
    auto *half = dynamic_cast<HalfdomeModel *>(screen);
    const float height = half ? half->calcCapHeight() : dome->calcDomeHeight();
    if (!layoutestimate::isPositive(height)) {
        endArrangement(layoutRefusalText(LayoutRefusal::BadScreenSize, globalSettings.projectorLimit));
        return;
    }
    if (!layoutestimate::isUsableBlend(screen->mBlendH) || !layoutestimate::isUsableBlend(screen->mBlendV)) {
        endArrangement(layoutRefusalText(LayoutRefusal::BadBlend, globalSettings.projectorLimit));
        return;
    }
    const float D = screen->mLayoutDistance;
    const double R = screen->mRadius;
    double theta = 0.0;
    const LayoutRefusal why = domeImageHalfAngle(R, D, ref->mThrowRatio, ref->getImageAspectValue(), &theta);
    if (why != LayoutRefusal::None) {
        endArrangement(layoutRefusalText(why, globalSettings.projectorLimit));
        return;
    }
    qCDebug(lcView3d) << "arc LenVert = " << R * kArrangePi / 2.0 << ", R = " << R << ", pjnDist = " << D
             << ", theta = " << theta * 180.0 / kArrangePi;
    const SurfacePoint sp = dome->getSurfacePoint(float(theta), 0.0f);
    const QVector3D Pw = screen->mTransform.map(sp.point);
    const QVector3D Nw = makeRotationMatrix(*screen).mapVector(sp.normal);
    float bodyH = 0.0f;
    ref->getDimensions(nullptr, &bodyH, nullptr);
    const DomePlacement place = placeDomeReference(Pw, Nw, D, bodyH, screen->mStandHeight);
    if (!place.ok()) {
        endArrangement(layoutRefusalText(place.refusal, globalSettings.projectorLimit));
        return;
    }
    qCDebug(lcView3d) << "Org: pjnNormal = " << Nw << ", pjnPos = " << Pw << ", adjPos = " << place.position
             << ", pitch = " << place.pitchDeg;
    ref->rotation = QVector3D(place.pitchDeg, 0.0f, 0.0f);
    ref->position = place.position;
    ref->aimImageCentreAt(Pw);
    requestArrangeFrame(ref, 6);
}

void MainPage::arrangeForPartialDome()
{
    ScreenShapeModel *arranged = arrangedScreenNow();
    qCDebug(lcView3d).noquote() << "arrangeForPartialDome: " + (arranged ? arranged->getName() : QString());
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    auto *dome = dynamic_cast<PartialdomeModel *>(screen);
    if (!dome) {
        endArrangement(QString());
        return;
    }
    const float phi = calcRingAngle(dome->mRingOpening, dome->mPan, 0.5f);
    const float theta = calcDomePhi(dome->mTopOpening, dome->mBottomOpening, 0.5f);
    qCDebug(lcView3d) << "phi = " << phi * kRadToDeg << ", theta = " << theta * kRadToDeg;
    const SurfacePoint sp = dome->getSurfacePoint(theta, phi);
    const QVector3D P = sp.point;
    qCDebug(lcView3d) << "faceCenter = " << P;
    const float D = screen->mLayoutDistance;
    qCDebug(lcView3d) << "pjnDist.1 = " << D;
    const double dy = double(P.y()) + double(screen->mOffsetV) - double(ref->position.y());
    const PartialDomeAim aim =
        aimPartialDome(dy, D, ref->mThrowRatio, ref->getImageAspectValue(), double(ref->mLensShift.vMin));
    if (!aim.ok() || !isFinite(P)) {
        endArrangement(layoutRefusalText(aim.ok() ? LayoutRefusal::BadPlacement : aim.refusal,
                                         globalSettings.projectorLimit));
        return;
    }
    ref->rotation.setX(float(aim.pitchDeg));
    ref->rotation.setY(-screen->rotation.y());
    qCDebug(lcView3d) << "Ref pitch = " << aim.pitchDeg << ", yaw = " << ref->rotation.y();
    standBefore(ref, *screen, P, horizontalNormal(*screen, sp.normal), false);
    qCDebug(lcView3d) << "refPrj pos = " << ref->position;
    requestArrangeFrame(ref, 5);
}

void MainPage::arrangeForHorseshoe()
{
    ScreenShapeModel *arranged = arrangedScreenNow();
    qCDebug(lcView3d).noquote() << "arrangeForHorseshoe: " + (arranged ? arranged->getName() : QString());
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    const SurfacePoint sp = calcHorseshoePoint(screen->mRadius, screen->mHeight, std::max(0.0f, screen->mLegLength),
                                               screen->getWidth(), 0.5f, 0.5f);
    standBeforeSurfacePoint(ref, *screen, sp);
    requestArrangeFrame(ref, 7);
}

void MainPage::arrangeForCylnder()
{
    ScreenShapeModel *arranged = arrangedScreenNow();
    qCDebug(lcView3d).noquote() << "arrangeForCylnder: " + (arranged ? arranged->getName() : QString());
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    auto *cylinder = dynamic_cast<CylinderScreenModel *>(screen);
    if (!cylinder) {
        endArrangement(QString());
        return;
    }
    const SurfacePoint sp = cylinder->getSurfacePoint(0.5f, 0.5f);
    standBeforeSurfacePoint(ref, *screen, sp);
    requestArrangeFrame(ref, 2);
}

void MainPage::arrangeForRoundCave()
{
    ScreenShapeModel *arranged = arrangedScreenNow();
    qCDebug(lcView3d).noquote() << "arrangeForRoundCave: " + (arranged ? arranged->getName() : QString());
    ScreenShapeModel *screen = nullptr;
    ProjectorModel *ref = nullptr;
    if (!beginPlacement(&screen, &ref))
        return;
    const float W = screen->getWidth(), H = screen->getHeight(), D = screen->mDepth;
    const float perimeter = 2.0f * D + 2.0f * W;
    const SurfacePoint sp = calcRoundcavePoint(W, H, D, perimeter > 0.0f ? W * 0.5f / perimeter : 0.0f, 0.5f);
    standBeforeSurfacePoint(ref, *screen, sp);
    requestArrangeFrame(ref, 1);
}

// --- ending

void MainPage::removeArrangeHandler()
{
    disconnect(this, &MainPage::sigProjectionDistanceChanged, this, &MainPage::onArrangeMeasured);
}

void MainPage::endArrangement(const QString &reason)
{
    mPendingArrangeKind = 0;
    mArrangeFrameAsked = false;
    removeArrangeHandler();
    emit sigEndLoadProgressBar();
    if (!reason.isEmpty()) {
        qCDebug(lcView3d).noquote() << "arrangement ended: " + reason;
        showProductMessage(reason);
    }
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
    if (kind < 1 || kind > 7) {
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
    if (kind != 6)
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
    const QVector3D left = ref->mProjEdgeCenters[1];
    const QVector3D right = ref->mProjEdgeCenters[2];
    const QVector3D top = ref->mProjEdgeCenters[0];
    const QVector3D bottom = ref->mProjEdgeCenters[3];
    const double aspect = ref->getImageAspectValue();
    const float bH = screen->mBlendH, bV = screen->mBlendV;
    // An image that misses the screen measures some other surface. The
    // round cave's open front leaves its wall's plane to the room's wall.
    const bool openCaveFront = kind == 1 && screen->mFrontOpen;
    const bool measured = isFinite(left) && isFinite(right) && isFinite(top) && isFinite(bottom)
                          && isFinite(ref->mProjCenterPoint) && layoutestimate::isPositive(ref->mProjDistance)
                          && (openCaveFront || screen->isPointOnSurface(ref->mProjCenterPoint));
    if (!measured) {
        endArrangement(layoutRefusalText(LayoutRefusal::BadImageExtent, limit));
        return;
    }
    const float w = left.distanceToPoint(right);
    float distance = ref->mProjDistance;
    double imageW = 0.0, imageH = 0.0;
    int needed = 0;
    LayoutRefusal refusal = LayoutRefusal::None;

    switch (kind) {
    case 3: {
        const GridEstimate e = estimateFlatGrid(screen->getWidth(), screen->getHeight(), w, aspect, bH, bV, limit);
        refusal = e.refusal;
        if (e.ok()) {
            screen->mCols = e.cols;
            screen->mRows = e.rows;
            needed = e.needed;
            imageW = e.imageW;
            imageH = e.imageH;
            qCDebug(lcView3d) << "estimateRows = " << e.rows << ", estimateCols = " << e.cols;
        }
        break;
    }
    case 4: {
        auto *curved = dynamic_cast<CurvedScreenModel *>(screen);
        const QVector3D ctr = screen->mTransform.map(curved ? curved->mArcCenter : screen->mCenter);
        const double s = calcArcLenBetween(left, right, ctr, screen->mRadius);
        const GridEstimate e =
            estimateCurvedGrid(screen->getWidth(), screen->getHeight(), w, s, aspect, bH, bV, limit);
        refusal = e.refusal;
        qCDebug(lcView3d) << "pjnW = " << w << ", arcLen = " << s << ", pjnH2 = " << top.distanceToPoint(bottom)
                 << ", pjnAsp = " << aspect;
        if (e.ok()) {
            screen->mCols = e.cols;
            screen->mRows = e.rows;
            needed = e.needed;
            imageW = e.imageW;
            imageH = e.imageH;
            qCDebug(lcView3d) << "estimateRows = " << e.rows << ", estimateCols = " << e.cols;
        }
        break;
    }
    case 5: {
        const float phi1 = screen->calcAzimuthFromCenter(left);
        const float phi2 = screen->calcAzimuthFromCenter(right);
        const float p = calcDomePhi(screen->mTopOpening, screen->mBottomOpening, 0.5f);
        const double arcH = calcLatitudeArcLen(p, phi1, phi2, screen->mRadius);
        const double arcV = calcArcLen(screen->calcElevationFromCenter(top), screen->calcElevationFromCenter(bottom),
                                       screen->mRadius);
        qCDebug(lcView3d) << "arcLenHori = " << arcH << ", totalArcLenHori = " << screen->getWidth()
                 << ", Phi 1 = " << phi1 * kRadToDeg << ", Phi 2 = " << phi2 * kRadToDeg;
        qCDebug(lcView3d) << "arcLenVert = " << arcV << ", totalArcLenVert = " << screen->getHeight();
        const GridEstimate e =
            estimatePartialDomeGrid(screen->getWidth(), screen->getHeight(), arcH, arcV, bH, bV, limit);
        refusal = e.refusal;
        if (e.ok()) {
            screen->mCols = e.cols;
            screen->mRows = e.rows;
            needed = e.needed;
            imageW = e.imageW;
            imageH = e.imageH;
            qCDebug(lcView3d) << "Estimated rows = " << e.rows << ", cols = " << e.cols;
        }
        break;
    }
    case 6: {
        auto *dome = dynamic_cast<FulldomeModel *>(screen);
        const QVector3D ctr = screen->mTransform.map(screen->mCenter);
        const QVector3D pc = ref->mProjCenterPoint;
        const double theta = std::atan2(std::fabs(double(pc.y() - ctr.y())), std::fabs(double(pc.z() - ctr.z())));
        const float phi1 = screen->calcAzimuth(ctr, left);
        const float phi2 = screen->calcAzimuth(ctr, right);
        const double a = std::cos(theta) * double(screen->mRadius) * std::fabs(double(phi1) - double(phi2));
        qCDebug(lcView3d) << "PrjCenterPos = " << pc << ", scrCenter = " << ctr << ", theta = " << theta * 180.0 / kArrangePi
                 << ", phi1 = " << phi1 * kRadToDeg << ", phi2 = " << phi2 * kRadToDeg;
        distance = screen->mLayoutDistance;
        const DomeRowsEstimate e = estimateDomeRows(screen->mRadius, theta, a, bH, distance, limit);
        refusal = dome ? e.refusal : LayoutRefusal::BadScreenSize;
        if (dome && e.ok()) {
            dome->mLayoutRowInfos = e.rows;
            screen->mRows = e.rows.size();
            needed = e.needed;
            for (const LayoutRowInfo &row : e.rows)
                qCDebug(lcView3d) << "rowTheta " << row.theta * kRadToDeg << ", estimateCols = " << row.prjCount;
        }
        break;
    }
    case 7: {
        const QVector3D ctr = screen->mTransform.map(screen->mCenter);
        const double s = calcArcLenBetween(left, right, ctr, screen->mRadius);
        const GridEstimate e =
            estimateHorseshoeGrid(screen->getWidth(), screen->mHeight, s, w, aspect, bH, bV, limit);
        refusal = e.refusal;
        qCDebug(lcView3d) << "arcLen = " << s << ", total arc len = " << screen->getWidth() << ", pjnH = " << e.imageH;
        if (e.ok()) {
            screen->mCols = e.cols;
            screen->mRows = e.rows;
            needed = e.needed;
            imageW = e.imageW;
            imageH = e.imageH;
            qCDebug(lcView3d) << "Estimated rows = " << e.rows << ", cols = " << e.cols;
        }
        break;
    }
    case 2: {
        auto *cylinder = dynamic_cast<CylinderScreenModel *>(screen);
        const double s = cylinder ? cylinder->calcArcDistance(left, right) : 0.0;
        const double h = top.distanceToPoint(bottom);
        qCDebug(lcView3d) << "pjnW (arc len) = " << s << ", total arc len = " << screen->getWidth() << ", pjnH = " << h;
        const GridEstimate e = estimateCylinderGrid(screen->getWidth(), screen->mHeight, s, h, bH, bV, limit);
        refusal = e.refusal;
        if (e.ok()) {
            screen->mCols = e.cols;
            screen->mRows = e.rows;
            needed = e.needed;
            imageW = e.imageW;
            imageH = e.imageH;
            qCDebug(lcView3d) << "Estimated rows = " << e.rows << ", cols = " << e.cols;
        }
        break;
    }
    case 1: {
        const bool open[4] = {screen->mFrontOpen, screen->mRightOpen, screen->mBackOpen, screen->mLeftOpen};
        const RoundcaveEstimate e = estimateRoundcave(screen->getWidth(), screen->getHeight(), screen->mDepth, w,
                                                      aspect, bH, bV, open, limit);
        refusal = e.refusal;
        qCDebug(lcView3d) << "Right M = " << right << ", Left M = " << left << ", pjnW = " << w;
        if (e.ok()) {
            screen->mRows = e.rows;
            screen->mFacePrjCounts = e.faceCols;
            needed = e.needed;
            imageW = e.imageW;
            imageH = e.imageH;
            qCDebug(lcView3d) << " estimateRows = " << e.rows << ", facePrjs = " << e.faceCols;
        }
        break;
    }
    default:
        break;
    }

    if (refusal != LayoutRefusal::None) {
        endArrangement(layoutRefusalText(refusal, limit));
        return;
    }
    removeArrangeHandler();
    if (!layoutCountAccepted(screen, needed))
        return;
    if (kind == 6) {
        if (auto *dome = dynamic_cast<FulldomeModel *>(screen))
            dome->calcLayerWratios();
    } else {
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(imageW, imageH, &ratios);
    }
    slotLayoutPrjToScreen(screen, ref, distance);
}

// --- layout, alignment, collisions

void MainPage::slotLayoutPrjToScreen(ScreenShapeModel *shape, ProjectorModel *refPrj, float pjnDist)
{
    if (!shape || !refPrj)
        return;
    shape->layoutPrjToScreen(refPrj, pjnDist);
    if (shape->mSameForAllRows && shape->mStickToWall != WallFloor && shape->mStickToWall != WallCeiling)
        alignPrjPosForScreen(shape);
    const QList<ProjectorModel *> prjs = shape->mLayoutPrjs;
    mScene->refreshProjectors(prjs);

    QList<QList<int>> groups;
    const QVector3D m = shape->mCollisionMargin;
    const int count = findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups);
    qCDebug(lcView3d) << "collisionCnt = " << count;
    if (count > 0 && shape->mCollisionFree) {
        shape->resolveCollision(groups);
        for (ProjectorModel *prj : prjs) {
            mScene->prjLensEditChanged(prj);
            emit sigIncModifyCount();
            mScene->prjPosEditChanged(prj, true);
            emit sigIncModifyCount();
        }
    }
    emit sigFinishLayoutPrjToScreen(shape);
    deferUpdateScene();
    emit sigUpdatePrjList();
    emit sigSelectSceneObjbyView(shape->owner);
}

void MainPage::alignPrjPosForScreen(ScreenShapeModel *shape)
{
    if (!shape || shape->mLayoutPrjs.isEmpty())
        return;
    qCDebug(lcView3d) << "alignPrjPosForScreen:";
    if (shape->mShapeType != ShapeFlat && shape->mShapeType != ShapeCurved && shape->mShapeType != ShapeCylinder)
        return;
    for (ProjectorModel *prj : qAsConst(shape->mLayoutPrjs)) {
        if (!prj)
            continue;
        qCDebug(lcView3d).noquote() << "prj = " + prj->getName();
        prj->resetLockPjn();
        if (shape->mLayoutInstallation == 1) {
            prj->setLockPjnY(prj->mLockRangeY.max);
            continue;
        }
        float v = prj->mLockRangeY.min;
        float bodyH = 0.0f;
        prj->getDimensions(nullptr, &bodyH, nullptr);
        const float lowest = bodyH * 0.5f + shape->mStandHeight;
        if (prj->position.y() + v < lowest)
            v = lowest - prj->position.y();
        prj->setLockPjnY(v);
    }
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
    if (bodyCount > 0) {
        screen->resolveCollision(groups);
        for (ProjectorModel *prj : prjs) {
            mScene->prjLensEditChanged(prj);
            emit sigIncModifyCount();
            mScene->prjPosEditChanged(prj, true);
            emit sigIncModifyCount();
        }
        emit sigUpdatePrjList();
        QList<QList<int>> after;
        bodyCount = findCollisionGroups(prjs, m.x(), m.y(), m.z(), after);
    }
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
