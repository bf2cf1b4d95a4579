#include "LayoutEstimates.h"

#include "core/LayoutMath.h"
#include "core/Optics.h"
#include "projectors/ProjectorFactory.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/CylinderScreenModel.h"

#include <QQuaternion>
#include <QtMath>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double kPi = 3.14159265358979323846;

bool allPositive(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), layoutestimate::isPositive);
}

// The checks of every estimate, in this order: the screen's extents, the
// blends, the aspect (where the image height is derived from it), the
// measured image extents.
LayoutRefusal checkInputs(std::initializer_list<double> screen, double blendH, double blendV,
                          std::initializer_list<double> aspect, std::initializer_list<double> image)
{
    using namespace layoutestimate;
    if (!allPositive(screen))
        return LayoutRefusal::BadScreenSize;
    if (!isUsableBlend(blendH) || !isUsableBlend(blendV))
        return LayoutRefusal::BadBlend;
    if (!allPositive(aspect))
        return LayoutRefusal::BadAspect;
    if (!allPositive(image))
        return LayoutRefusal::BadImageExtent;
    return LayoutRefusal::None;
}

// rows x cols as the needed count, refused above the limit.
void finishGrid(GridEstimate &e, int limit)
{
    const double needed = double(e.rows) * double(e.cols);
    if (needed > double(std::max(0, limit))) {
        e.refusal = LayoutRefusal::TooManyProjectors;
        return;
    }
    e.needed = int(needed);
}

// Unless the inputs were refused: columns from the horizontal rule, rows
// from the vertical one, both at least 1.
GridEstimate grid(LayoutRefusal inputs, double colCount, double rowCount, double imageW, double imageH, int limit)
{
    using namespace layoutestimate;
    GridEstimate e;
    if ((e.refusal = inputs) != LayoutRefusal::None)
        return e;
    e.refusal = toCount(colCount, limit, true, &e.cols);
    if (e.ok())
        e.refusal = toCount(rowCount, limit, true, &e.rows);
    if (!e.ok())
        return e;
    e.imageW = imageW;
    e.imageH = imageH;
    finishGrid(e, limit);
    return e;
}

// Flat, curved and horseshoe screens: the image height follows from the
// chord and the aspect; `span` is what one image covers across the screen,
// `stepW` the width the position ratios use.
GridEstimate chordGrid(double screenW, double screenH, double chord, double span, double stepW, double aspect,
                       double blendH, double blendV, int limit)
{
    const double imageH = chord / aspect;
    return grid(checkInputs({screenW, screenH}, blendH, blendV, {aspect}, {chord, span, imageH}),
                layoutestimate::coverCount(screenW, span, blendH), layoutestimate::coverCount(screenH, imageH, blendV),
                stepW, imageH, limit);
}

} // namespace

QString layoutRefusalText(LayoutRefusal refusal, int projectorLimit)
{
    switch (refusal) {
    case LayoutRefusal::None:
        return QString();
    case LayoutRefusal::BadScreenSize:
        return QCoreApplication::translate("MainPage", "The screen's size is not valid for an arrangement.");
    case LayoutRefusal::BadImageExtent:
        return QCoreApplication::translate("MainPage",
                                           "The reference projector's image could not be measured on the screen.");
    case LayoutRefusal::BadBlend:
        return QCoreApplication::translate("MainPage", "The edge blend must be at least 0 % and below 100 %.");
    case LayoutRefusal::BadAspect:
        return QCoreApplication::translate("MainPage", "The projector's image aspect or throw ratio is not valid.");
    case LayoutRefusal::LowElevation:
        return QCoreApplication::translate("MainPage",
                                           "The projector's image is too near the dome's rim to estimate its rows.");
    case LayoutRefusal::TooManyProjectors:
        return QCoreApplication::translate("MainPage", "The arrangement needs more projectors than the limit (%1).")
            .arg(projectorLimit);
    case LayoutRefusal::BadPlacement:
        return QCoreApplication::translate("MainPage", "The reference projector cannot be placed for this screen.");
    case LayoutRefusal::NotThisShape:
        return QString();
    }
    return QString();
}

namespace layoutestimate {

bool isPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

bool isFinite(const QVector3D &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool isUsableBlend(double percent)
{
    return std::isfinite(percent) && percent >= 0.0 && percent < 100.0;
}

double coverCount(double extent, double image, double blendPercent)
{
    const double b = blendPercent / 100.0;
    return std::ceil((extent / image - b) / (1.0 - b));
}

double coverCountNoLead(double extent, double image, double blendPercent)
{
    const double b = blendPercent / 100.0;
    return std::ceil(extent / ((1.0 - b) * image));
}

LayoutRefusal toCount(double value, int limit, bool atLeastOne, int *out)
{
    if (!std::isfinite(value))
        return LayoutRefusal::BadImageExtent;
    const double floor = atLeastOne ? 1.0 : 0.0;
    value = std::max(value, floor);
    if (value > double(std::max(0, limit)))
        return LayoutRefusal::TooManyProjectors;
    *out = int(value);
    return LayoutRefusal::None;
}

double throwForImage(double throwRatio, const QSizeF &image, double panelAspect)
{
    return throwRatio * std::sqrt(image.width() * image.height() * panelAspect);
}

bool aboveSizeLimit(const QSizeF &image, float sizeLimit)
{
    return calcDiagonalInch(float(image.width()), float(image.height())) > sizeLimit * 1.001f;
}

float sizeLimitWithinReach(float sizeLimit, const QSizeF &image, double reach, double distance)
{
    const double diag = calcDiagonalInch(float(image.width()), float(image.height()));
    return float(reach > 0.0 ? std::min(double(sizeLimit) * 0.9, diag * reach / distance * 0.98)
                             : std::min(double(sizeLimit), diag) * 0.9);
}

float sizeLimitForNearerThrow(const QSizeF &image, float throwDistance, float nearer)
{
    const double diagonal = calcDiagonalInch(float(image.width()), float(image.height()));
    return float(diagonal * double(throwDistance - nearer) / double(throwDistance) * 0.98);
}

float sizeLimitBelow(const QSizeF &image)
{
    return calcDiagonalInch(float(image.width()), float(image.height())) * 0.999f;
}

bool curvedLayoutArc(const ScreenShapeModel *screen, float widthRatio, float heightRatio, LayoutArc *arc)
{
    auto *curved = dynamic_cast<const CurvedScreenModel *>(screen);
    if (!curved || !(curved->mRadius > 0.0f))
        return false;
    curved->getSurfacePoint(&arc->point, &arc->normal, widthRatio, heightRatio);
    arc->centre = curved->mTransform.map(curved->mArcCenter);
    arc->radius = curved->mRadius;
    const bool lying = curved->mStickToWall == WallFloor || curved->mStickToWall == WallCeiling;
    arc->axis = lying ? QVector3D(0, 0, 1) : QVector3D(0, 1, 0);
    // The arc through the point: the reference stands back from the
    // image's chord at the image's height, not at the screen's foot.
    arc->centre += arc->axis * QVector3D::dotProduct(arc->point - arc->centre, arc->axis);
    return true;
}

// The arc of radius 1 about the cylinder's axis, through the surface point
// of the reference image.
bool cylinderLayoutArc(const ScreenShapeModel *screen, float widthRatio, float heightRatio, LayoutArc *arc)
{
    auto *cylinder = dynamic_cast<const CylinderScreenModel *>(screen);
    if (!cylinder || !(cylinder->mRadius1 > 0.0f) || !(cylinder->mRadius2 > 0.0f) || !(cylinder->getHeight() > 0.0f))
        return false;
    const SurfacePoint sp = cylinder->getSurfacePoint(widthRatio, heightRatio);
    arc->point = cylinder->mTransform.map(sp.point);
    arc->normal = makeRotationMatrix(*cylinder).mapVector(sp.normal);
    arc->centre = cylinder->mTransform.map(QVector3D(0.0f, cylinder->getHeight() / 2.0f, cylinder->mRadius1));
    arc->radius = cylinder->mRadius1;
    return true;
}

float arcReferenceDistance(const LayoutArc &arc, double imageW, double throwRatio, float aspect)
{
    const QVector3D F = arc.point, N = arc.normal;
    const QVector3D M = arc.centre;
    const float R = arc.radius;
    const float deg = qRadiansToDegrees(float(imageW / 2.0) / R);
    // the image's ends on the arc, and the middle of its chord
    const QVector3D N1 = QQuaternion::fromAxisAndAngle(arc.axis, deg).rotatedVector(-N);
    const QVector3D N2 = QQuaternion::fromAxisAndAngle(arc.axis, -deg).rotatedVector(-N);
    const QVector3D P1 = M + R * N1, P2 = M + R * N2, Pnb = (P1 + P2) / 2.0f;
    const float w = (P1 - P2).length();
    const float h = w / aspect;
    const float d1 = calcThrowDistance(float(throwRatio), w * h, aspect);
    const QVector3D prjPos = Pnb + d1 * N;
    return prjPos.distanceToPoint(F);
}

// Projectors facing a curved wall from inside it stand on a ring nearer
// its axis, side by side, each throwing away from the others. Past the axis
// their light would cross the room through the bodies across it; a lens
// that shifts lifts its body out of that light, one that does not keeps
// its throw short enough that neighbours on the ring, turned towards one
// another at their backs, still stand apart by the collision margins. The
// reach is that of the plan's distance (throw ratio times image width):
// the projector stands back from its image's chord, the chord's rise more
// from the wall.
double ringReach(double radius, double step, double margin, const ProjectorOptics &optics, const QSizeF &image)
{
    const double w = image.width();
    if (ScreenShapeModel::lensClearsByLock(optics.lensShift) || !(radius > 0.0) || !(w > 0.0)
        || !(optics.throwRatio > 0.0))
        return INFINITY;
    const float bodyW = optics.dimensions.x(), bodyD = optics.dimensions.z();
    // half the turn between neighbours, their images a step apart
    const double half = step / radius / 2.0;
    if (!(half > 0.0) || !(half < M_PI / 2.0))
        return INFINITY;
    const double ring = double(bodyD) + (double(bodyW) / 2.0 + margin) / std::tan(half);
    const double arc = w / radius / 2.0;
    const double standing = optics.throwRatio * 2.0 * radius * std::sin(arc) + radius * (1.0 - std::cos(arc));
    return (radius - ring) * optics.throwRatio * w / standing;
}

// Projectors inside a cylinder stand on a ring about its axis, each at its
// image's throw from the wall: a throw near the radius piles them up at the
// axis. Larger images (fewer columns' worth, overlapping more) stand them
// further out beyond it, until the ring holds a row's bodies apart.
QSizeF cylinderRingImage(const ScreenShapeModel *screen, const ProjectorOptics &optics, const QSizeF &fitting,
                         int cols, int rows, float aspect)
{
    auto *cylinder = dynamic_cast<const CylinderScreenModel *>(screen);
    const double R = cylinder ? double(cylinder->mRadius1) : 0.0;
    if (!(R > 0.0) || cols < 2 || !(optics.throwRatio > 0.0) || !(aspect > 0.0f))
        return fitting;
    // One row spans the whole height. A lens with no shift range is pitched
    // to reach it, and on the curve its images fall short of the top rim
    // between them: they overlap the rims by the blend rows overlap by.
    const QSizeF covering = rows == 1 && !ScreenShapeModel::lensClearsByLock(optics.lensShift)
                                ? fitting * (1.0 + double(screen->mBlendV) / 100.0)
                                : fitting;
    const float bodyW = optics.dimensions.x(), bodyD = optics.dimensions.z();
    // the ring's radius, from the axis to the bodies' middles
    const auto ringOf = [&](const QSizeF &image) -> double {
        const double theta = image.width() / 2.0 / R;
        if (!(theta < M_PI / 2.0))
            return INFINITY;
        const double chord = 2.0 * R * std::sin(theta);
        const double throwDistance =
            double(calcThrowDistance(float(optics.throwRatio), float(chord * chord / double(aspect)), aspect));
        return std::fabs(throwDistance + R * (1.0 - std::cos(theta)) - R);
    };
    // Only bodies whose inner ends stand closer to the axis than a body's
    // width pile up; a wider ring the collision step sorts out.
    if (!(ringOf(covering) - double(bodyD) < double(bodyW)))
        return covering;
    // Out to where neighbours' inner ends stand apart by the margins.
    const double need = double(bodyW) + 2.0 * double(screen->mCollisionMargin.x());
    const auto apart = [&](const QSizeF &image) {
        return 2.0 * (ringOf(image) - double(bodyD)) * std::sin(M_PI / double(cols)) >= need;
    };
    for (int fewer = cols - 1; fewer >= 1; --fewer) {
        const QSizeF image = screen->calcPerImageSize(fewer * rows, rows, aspect);
        if (!image.isValid())
            break;
        if (image.width() >= covering.width() && apart(image))
            return image;
    }
    return covering;
}

} // namespace layoutestimate

GridEstimate estimateFlatGrid(double screenW, double screenH, double imageW, double aspect, double blendH,
                              double blendV, int projectorLimit)
{
    return chordGrid(screenW, screenH, imageW, imageW, imageW, aspect, blendH, blendV, projectorLimit);
}

GridEstimate estimateCurvedGrid(double screenW, double screenH, double chord, double arc, double aspect,
                                double blendH, double blendV, int projectorLimit)
{
    return chordGrid(screenW, screenH, chord, arc, chord, aspect, blendH, blendV, projectorLimit);
}

GridEstimate estimateHorseshoeGrid(double length, double screenH, double arc, double chord, double aspect,
                                   double blendH, double blendV, int projectorLimit)
{
    return chordGrid(length, screenH, chord, arc, arc, aspect, blendH, blendV, projectorLimit);
}

GridEstimate estimateCylinderGrid(double length, double screenH, double arc, double imageH, double blendH,
                                  double blendV, int projectorLimit)
{
    using namespace layoutestimate;
    return grid(checkInputs({length, screenH}, blendH, blendV, {}, {arc, imageH}),
                coverCountNoLead(length, arc, blendH), coverCount(screenH, imageH, blendV), arc, imageH,
                projectorLimit);
}

GridEstimate estimatePartialDomeGrid(double totalH, double totalV, double arcH, double arcV, double blendH,
                                     double blendV, int projectorLimit)
{
    using namespace layoutestimate;
    return grid(checkInputs({totalH, totalV}, blendH, blendV, {}, {arcH, arcV}),
                coverCount(totalH, arcH, blendH), coverCount(totalV, arcV, blendV), arcH, arcV, projectorLimit);
}

RoundcaveEstimate estimateRoundcave(double caveW, double caveH, double caveD, double imageW, double aspect,
                                    double blendH, double blendV, const bool open[4], int projectorLimit)
{
    using namespace layoutestimate;
    RoundcaveEstimate e;
    const double imageH = imageW / aspect;
    if ((e.refusal = checkInputs({caveW, caveH, caveD}, blendH, blendV, {aspect}, {imageW, imageH}))
        != LayoutRefusal::None)
        return e;
    if ((e.refusal = toCount(coverCount(caveH, imageH, blendV), projectorLimit, true, &e.rows))
        != LayoutRefusal::None)
        return e;
    const double extents[4] = {caveW, caveD, caveW, caveD};
    double needed = 0.0;
    for (int i = 0; i < 4; ++i) {
        int cols = 0;
        // an open side has no surface to light
        if (!open[i]) {
            if ((e.refusal = toCount(coverCount(extents[i], imageW, blendH), projectorLimit, false, &cols))
                != LayoutRefusal::None) {
                e.faceCols.clear();
                return e;
            }
        }
        e.faceCols.append(cols);
        needed += double(cols) * double(e.rows);
    }
    if (needed > double(std::max(0, projectorLimit))) {
        e.refusal = LayoutRefusal::TooManyProjectors;
        return e;
    }
    // Nothing to light: every side open.
    if (needed < 1.0) {
        e.refusal = LayoutRefusal::BadScreenSize;
        return e;
    }
    e.needed = int(needed);
    e.imageW = imageW;
    e.imageH = imageH;
    return e;
}

DomeRowsEstimate estimateDomeRows(double radius, double theta, double arc, double blendH, float layoutDistance,
                                  int projectorLimit, double base, double span, double ringArc)
{
    using namespace layoutestimate;
    DomeRowsEstimate e;
    // rows only: no vertical blend
    if ((e.refusal = checkInputs({radius}, blendH, 0.0, {}, {arc})) != LayoutRefusal::None)
        return e;
    // With the centre at the equator the rows would never climb.
    if (!std::isfinite(theta) || theta < kMinDomeElevation) {
        e.refusal = LayoutRefusal::LowElevation;
        return e;
    }
    if (!std::isfinite(base) || !(span > 0.0) || !std::isfinite(span)) {
        e.refusal = LayoutRefusal::BadScreenSize;
        return e;
    }
    const double fullCircle = ringArc > 0.0 ? ringArc : std::min(span, 2.0 * kPi) * radius;
    // An image over the zenith of a ring with an opening would shine
    // through the opening: there the top row ends at the zenith.
    const bool openRing = span < 2.0 * kPi - 1e-6;
    double elevation = base + theta;
    double needed = 0.0;
    while (e.rows.size() < kMaxDomeRows) {
        bool last = false;
        double circle;
        if (elevation >= kPi / 2.0 && openRing) {
            elevation = std::min(elevation - theta / 2.0, kPi / 2.0 - theta);
            // the row below already reaches the zenith
            if (!e.rows.isEmpty() && elevation <= double(e.rows.last().theta) + 1e-9)
                break;
            circle = std::sin(kPi / 2.0 - (elevation - theta)) * fullCircle;
            last = true;
        } else if (elevation >= kPi / 2.0) {
            elevation -= theta / 2.0;
            circle = std::sin(kPi / 2.0 - elevation) * fullCircle;
            last = true;
        } else {
            circle = std::sin(kPi / 2.0 - (elevation - theta)) * fullCircle;
        }
        int cols = 0;
        if (arc > circle) {
            cols = 2;
            if (cols > projectorLimit) {
                e.refusal = LayoutRefusal::TooManyProjectors;
                return e;
            }
        } else if ((e.refusal = toCount(coverCount(circle, arc, blendH), projectorLimit, false, &cols))
                   != LayoutRefusal::None) {
            return e;
        }
        if (cols > 0) {
            e.rows.append(LayoutRowInfo{cols, float(elevation), layoutDistance});
            needed += cols;
            if (needed > double(std::max(0, projectorLimit))) {
                e.refusal = LayoutRefusal::TooManyProjectors;
                return e;
            }
        }
        if (elevation + theta >= kPi || last)
            break;
        elevation += 2.0 * theta;
    }
    e.needed = int(needed);
    return e;
}

LayoutRefusal domeImageHalfAngle(double radius, double distance, double throwRatio, double aspect, double *theta)
{
    using namespace layoutestimate;
    if (!isPositive(radius))
        return LayoutRefusal::BadScreenSize;
    if (!isPositive(throwRatio) || !isPositive(aspect))
        return LayoutRefusal::BadAspect;
    if (!isPositive(distance))
        return LayoutRefusal::BadPlacement;
    const double imageH = distance / throwRatio / aspect;
    *theta = imageH / (2.0 * radius);
    return std::isfinite(*theta) ? LayoutRefusal::None : LayoutRefusal::BadPlacement;
}

DomePlacement placeDomeReference(const QVector3D &Pw, const QVector3D &Nw, float distance, float bodyHeight,
                                 float standHeight)
{
    using namespace layoutestimate;
    DomePlacement out;
    if (!isFinite(Pw) || !isFinite(Nw) || Nw.isNull() || !isPositive(distance)) {
        out.refusal = LayoutRefusal::BadPlacement;
        return out;
    }
    QVector3D q = Pw + distance * Nw;
    const QVector3D n = Nw.normalized();
    const double horizontal = std::hypot(double(n.x()), double(n.z()));
    // The projector throws along -n: up when the normal points down.
    double pitch = -std::atan2(double(n.y()), horizontal);
    const double yaw = yawOfNormal(n);
    const float lowest = 0.5f * bodyHeight + standHeight;
    if (q.y() < lowest) {
        if (std::fabs(std::cos(pitch)) < 1e-6 || horizontal < 1e-6) {
            out.refusal = LayoutRefusal::BadPlacement;
            return out;
        }
        // Lifted, keeping its throw: the dome's layout stands its lowest
        // layer so, and the measured image is the one that layer casts.
        q = calcDomeStandPoint(Pw, n, distance, lowest);
        const QVector3D d = Pw - q;
        pitch = std::atan2(double(d.y()), std::hypot(double(d.x()), double(d.z())));
    }
    const double pitchDeg = pitch * 180.0 / kPi;
    if (!isFinite(q) || !std::isfinite(pitchDeg)) {
        out.refusal = LayoutRefusal::BadPlacement;
        return out;
    }
    out.position = q;
    out.pitchDeg = float(pitchDeg);
    out.yawDeg = float(yaw * 180.0 / kPi);
    return out;
}

PartialDomeAim aimPartialDome(double dy, double distance, double throwRatio, double aspect, double shiftMin)
{
    using namespace layoutestimate;
    PartialDomeAim out;
    if (!isPositive(throwRatio) || !isPositive(aspect)) {
        out.refusal = LayoutRefusal::BadAspect;
        return out;
    }
    if (!isPositive(distance) || !std::isfinite(dy) || !std::isfinite(shiftMin)) {
        out.refusal = LayoutRefusal::BadPlacement;
        return out;
    }
    const double h = distance / throwRatio / aspect;
    out.need = dy / h * 100.0;
    out.shift = std::max(out.need, shiftMin);
    out.pitchDeg = std::atan((dy - out.shift / 100.0 * h) / distance) * 57.29577951308232;
    if (!std::isfinite(out.need) || !std::isfinite(out.pitchDeg))
        out.refusal = LayoutRefusal::BadPlacement;
    return out;
}

GridFit fitGridToCount(int count, int rows, int cols, double extent, double imageW, double blendH)
{
    GridFit fit{cols, imageW};
    rows = std::max(1, rows);
    if (count <= rows * std::max(0, cols))
        return fit;
    fit.cols = (count + rows - 1) / rows;
    const double b = layoutestimate::isUsableBlend(blendH) ? blendH / 100.0 : 0.0;
    // c images of width w overlapping by b span w (c - (c - 1) b).
    const double spanning = extent / (double(fit.cols) - double(fit.cols - 1) * b);
    if (std::isfinite(spanning) && spanning > 0.0)
        fit.imageW = std::min(imageW, spanning);
    return fit;
}

QList<int> fitFacesToCount(int perLayer, QList<int> faces, const double lengths[4], const bool open[4])
{
    while (faces.size() < 4)
        faces.append(0);
    int places = 0;
    for (int face = 0; face < 4; ++face) {
        faces[face] = open[face] ? 0 : std::max(0, faces.at(face));
        places += faces.at(face);
    }
    for (; places < perLayer; ++places) {
        int best = -1;
        for (int face = 0; face < 4; ++face) {
            if (open[face] || !(lengths[face] > 0.0))
                continue;
            if (best < 0 || lengths[face] / (faces.at(face) + 1) > lengths[best] / (faces.at(best) + 1))
                best = face;
        }
        if (best < 0)
            break;
        ++faces[best];
    }
    return faces;
}

QList<int> facesForCount(int perLayer, const QList<int> &plan, const double lengths[4], const bool open[4])
{
    int places = 0;
    for (int face = 0; face < 4 && face < plan.size(); ++face)
        places += open[face] ? 0 : std::max(0, plan.at(face));
    if (perLayer == places)
        return plan;
    return fitFacesToCount(perLayer, perLayer > places ? plan : QList<int>(), lengths, open);
}

int rowsForFewer(int count, int rows)
{
    return count > 0 && count < rows ? count : rows;
}

QList<LayoutRowInfo> fitDomeRowsToCount(int count, QList<LayoutRowInfo> rows)
{
    // a row's circle is as long as the cosine of its elevation
    auto room = [&rows](int i, int more) {
        return std::max(0.0, std::cos(double(rows.at(i).theta))) / (std::max(0, rows.at(i).prjCount) + more);
    };
    int places = 0;
    for (LayoutRowInfo &row : rows) {
        row.prjCount = std::max(0, row.prjCount);
        places += row.prjCount;
    }
    for (; places < count && !rows.isEmpty(); ++places) {
        int best = 0;
        for (int i = 1; i < rows.size(); ++i) {
            if (room(i, 1) > room(best, 1))
                best = i;
        }
        ++rows[best].prjCount;
    }
    // Fewer projectors: a column at a time leaves the row whose images have
    // the least circle each (the higher on a tie), so that the rest spread
    // over the dome as evenly as the rows allow.
    for (; places > std::max(0, count); --places) {
        int worst = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).prjCount > 0 && (worst < 0 || room(i, 0) <= room(worst, 0)))
                worst = i;
        }
        --rows[worst].prjCount;
    }
    while (!rows.isEmpty() && rows.last().prjCount == 0)
        rows.removeLast();
    return rows;
}
