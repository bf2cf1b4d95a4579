/*
 * Tells where a laid-out screen's projector bodies and images stand against the room and the other
 * screens, and words the answer for the user. layoutOutsideRoom picks the line of travel from the
 * screen's shape, projectorsOutsideRoom turns each projector into a box and a direction, and
 * travelInside does the arithmetic; the resulting list feeds outsideRoomText. In the same way
 * imageCentreBehindWall supplies the projector that screenOutsideText names. The two counting
 * functions stand apart from both paths. Nothing is kept between calls, but the texts depend on
 * the global length unit.
 */
#include "LayoutReport.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "shapes/ScreenSurface.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A body that touches a wall stands inside.
constexpr float kWallTolerance = 0.001f;

// Comparisons with NaN are false, so a NaN would slip through range checks such as low > high;
// travelInside therefore tests its input here first.
bool finiteVector(const QVector3D &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// A length in the current unit, rounded up: the figure is a least shrink.
QString shrinkText(float metres)
{
    const int decimals = lengthUnitDecimals(lengthUnit);
    const double scale = std::pow(10.0, decimals);
    // With 2 decimals 1.234 scales to 123.4, goes up to 124 and reads 1.24. The 1e-6 lets a
    // product that overshoots a whole step by less than that stay on the step, so 0.5 reads 0.50
    // and not 0.51.
    const double value = std::ceil(double(metreToUnit(metres, lengthUnit)) * scale - 1e-6) / scale;
    return QString::number(value, 'f', decimals) + QLatin1Char(' ') + lengthUnitKey(lengthUnit);
}

QString reportText(const char *text)
{
    // Looks texts up under the context "MainPage", so translations filed under another context are
    // not found; the source text then comes back.
    return QCoreApplication::translate("MainPage", text);
}

} // namespace

namespace layoutreport {

// Shrinks the room by the box's half extents, so that only the centre has to be followed, and
// intersects the ranges of t the three axes allow. A room from 0 to 10 in x, half extent 0.5,
// centre at 11 and direction -1 give low 0.499 and high 9.501, so t runs from 1.499 to 10.501 and
// the answer is 1.499 if the other axes and the limit admit it.
float travelInside(const QVector3D &lo, const QVector3D &hi, const QVector3D &centre, const QVector3D &half,
                   const QVector3D &dir, float limit)
{
    // The limit is tested for NaN only: infinity is a valid limit and means that the room alone
    // bounds the travel.
    if (!finiteVector(lo) || !finiteVector(hi) || !finiteVector(centre) || !finiteVector(half)
        || !finiteVector(dir) || std::isnan(limit))
        return -1.0f;
    // the travels t at which the box is inside on every axis: [from, to]
    float from = 0.0f;
    float to = limit;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = lo[axis] + half[axis] - kWallTolerance;
        const float high = hi[axis] - half[axis] + kWallTolerance;
        // True when the box is longer on this axis than the room plus both tolerances; no position
        // could hold it.
        if (low > high)
            return -1.0f;
        const float c = centre[axis];
        const float u = dir[axis];
        // Travel hardly changes this coordinate, so the axis sets no bound on t, and dividing by u
        // would give huge values or NaN. The centre has to be in range already.
        if (std::fabs(u) < 1e-6f) {
            if (c < low || c > high)
                return -1.0f;
            continue;
        }
        float t1 = (low - c) / u;
        float t2 = (high - c) / u;
        // With a negative u the high wall's crossing comes first; the swap keeps t1 as the entry
        // and t2 as the exit.
        if (t1 > t2)
            std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
    }
    // As from starts at 0 and only rises for a positive entry, a box already inside returns
    // exactly 0, which projectorsOutsideRoom relies on.
    return from <= to ? from : -1.0f;
}

QList<OutsideProjector> projectorsOutsideRoom(const SpaceModel *room, const QList<ProjectorModel *> &prjs,
                                              bool level)
{
    QList<OutsideProjector> outside;
    if (!room)
        return outside;
    const BoundingBox &r = room->bounds;
    const QVector3D lo(r.minX, r.minY, r.minZ);
    const QVector3D hi(r.maxX, r.maxY, r.maxZ);
    for (const ProjectorModel *prj : prjs) {
        if (!prj)
            continue;
        // Zero margins: the bare body is held against the room, unlike in overlapsWithOthers.
        const BoundingBox body = layoutmath::placedBodyBox(*prj, 0.0f, 0.0f, 0.0f);
        const QVector3D centre = body.center();
        const QVector3D half = body.halfSize();
        // Nearer to the screen, and never past the image.
        QVector3D dir;
        prj->getLightFrame(&dir, nullptr, nullptr);
        const QVector3D ahead(dir.x(), 0.0f, dir.z());
        // Drops the vertical part of the light: (0.6, -0.8, 0) becomes (1, 0, 0). Light that
        // points almost straight up or down has no level part worth normalizing and keeps its own
        // direction.
        if (level && ahead.lengthSquared() > 1e-6f)
            dir = ahead.normalized();
        const float throwDistance = prj->mProjDistance;
        const float limit = std::isfinite(throwDistance) && throwDistance > 0.0f
                                ? throwDistance
                                : std::numeric_limits<float>::infinity();
        const float travel = travelInside(lo, hi, centre, half, dir, limit);
        // An exact comparison is right here, since 0 is the untouched starting value of
        // travelInside. Its -1 goes on into the list as the mark for a body that no shorter throw
        // brings inside.
        if (travel == 0.0f)
            continue;
        // A body that no values place is not reported as standing anywhere.
        if (!finiteVector(centre) || !finiteVector(half))
            continue;
        outside.append({prj->getName(), travel});
    }
    return outside;
}

QList<OutsideProjector> layoutOutsideRoom(const SpaceModel *room, const ScreenShapeModel &screen)
{
    // Domes and screens on the floor or the ceiling take their distance
    // along the light; the others level, straight from the screen.
    const int shape = screen.mShapeType;
    const bool dome = shape == ShapeFulldome || shape == ShapeHalfdome || shape == ShapePartialdome;
    const bool level = !dome && screen.mStickToWall != WallFloor && screen.mStickToWall != WallCeiling;
    return projectorsOutsideRoom(room, screen.mLayoutPrjs, level);
}

namespace {

// The layout's projectors whose light a body of `bodies` meets before the
// screen's surface.
int imagesShadedBy(const ScreenShapeModel &screen, const QList<ProjectorModel *> &bodies)
{
    // Built once per screen and shared by all its light and body tests.
    const SurfaceTree surface(screenTriangles(&screen));
    int shaded = 0;
    for (const ProjectorModel *light : screen.mLayoutPrjs) {
        if (!light || !light->isActive())
            continue;
        // Only null bodies are left out here; what counts as a meeting is left to lightMeetsBody
        // for each pair.
        const bool met = std::any_of(bodies.cbegin(), bodies.cend(), [&](const ProjectorModel *body) {
            return body && light->lightMeetsBody(*body, &surface);
        });
        shaded += met ? 1 : 0;
    }
    return shaded;
}

} // namespace

int shadedImages(const ScreenShapeModel &screen, const QList<ScreenShapeModel *> &screens,
                 const QList<ProjectorModel *> &prjs)
{
    int shaded = imagesShadedBy(screen, prjs);
    for (const ScreenShapeModel *other : screens) {
        // The screen itself is skipped because its images were counted above. The others are
        // tested against this layout's bodies only, so shade they cast among themselves does not
        // add to the count.
        if (other && other != &screen && other->isActive())
            shaded += imagesShadedBy(*other, screen.mLayoutPrjs);
    }
    return shaded;
}

int overlapsWithOthers(const ScreenShapeModel &screen, const QList<ProjectorModel *> &prjs, const QVector3D &margins)
{
    int overlaps = 0;
    for (const ProjectorModel *own : screen.mLayoutPrjs) {
        if (!own)
            continue;
        const BoundingBox box = layoutmath::placedBodyBox(*own, margins.x(), margins.y(), margins.z());
        for (const ProjectorModel *other : prjs) {
            // The const_cast only matches the list's element type for the lookup; nothing is
            // changed through it. Each pair counts, so one outside body that meets two of the
            // layout's bodies adds 2.
            if (other && other->isActive() && !screen.mLayoutPrjs.contains(const_cast<ProjectorModel *>(other))
                && box.intersects(layoutmath::placedBodyBox(*other, margins.x(), margins.y(), margins.z())))
                ++overlaps;
        }
    }
    return overlaps;
}

QString outsideRoomText(const QString &screenName, const QList<OutsideProjector> &outside, bool byQuantity)
{
    // The rule by quantity has no distance: a smaller image (more rows or
    // projectors, or a smaller image size limit) shortens the throw.
    QStringList lines;
    lines << reportText("These projectors of %1 stand outside the room:").arg(screenName);
    float most = 0.0f;
    bool allReachable = true;
    for (const OutsideProjector &o : outside) {
        if (o.shrink < 0.0f) {
            allReachable = false;
            lines << (byQuantity ? reportText("%1: no shorter throw brings it inside")
                                 : reportText("%1: no shorter distance brings it inside"))
                         .arg(o.name);
            continue;
        }
        // Keeps the largest shrink for the closing advice: 0.3 and 0.8 give 0.8. It is quoted only
        // if every listed projector can be brought inside.
        most = std::max(most, o.shrink);
        // The two-argument arg() fills both places in one pass, so a projector name that contains
        // "%2" is not taken for a placeholder.
        lines << (byQuantity ? reportText("%1: its throw would have to shrink by %2")
                             : reportText("%1: the distance would have to shrink by %2"))
                     .arg(o.name, shrinkText(o.shrink));
    }
    // Without this return an empty list would go on to advise a shortening by 0.
    if (outside.isEmpty())
        return lines.join(QLatin1Char('\n'));
    if (!allReachable)
        lines << (byQuantity ? reportText("No shorter throw brings them all inside: move the screen, or change the "
                                          "installation or the stand height.")
                             : reportText("No shorter distance brings them all inside: move the screen, or change the "
                                          "installation or the stand height."));
    else if (byQuantity)
        lines << reportText("Shorten their throw by at least %1 to bring them all inside: lay the screen out with more "
                            "rows or projectors, or with a smaller image size limit.")
                     .arg(shrinkText(most));
    else
        lines << reportText("Shorten the distance by at least %1 to bring them all inside.").arg(shrinkText(most));
    return lines.join(QLatin1Char('\n'));
}

const ProjectorModel *imageCentreBehindWall(const SpaceModel *room, const ScreenShapeModel &screen)
{
    if (!room)
        return nullptr;
    // As near a wall as the arrangement's measured centres count as on it.
    constexpr float kNear = 0.05f;
    const BoundingBox &r = room->bounds;
    // List order matters: screenOutsideText takes the first entry for the reference, so a
    // reference behind a wall is reported ahead of the others.
    for (const ProjectorModel *prj : screen.mLayoutPrjs) {
        SurfacePoint sp;
        if (!prj || !screen.layoutSurfacePoint(prj->mLayoutWRatio, prj->mLayoutHRatio, &sp))
            continue;
        // The layout's point is in the screen's own coordinates and has to be mapped before it is
        // held against the room's bounds. With maxX at 4, a point at 4.03 still counts as on the
        // wall and one at 4.06 lies past it.
        const QVector3D p = screen.mTransform.map(sp.point);
        if (p.x() < r.minX - kNear || p.x() > r.maxX + kNear || p.y() < r.minY - kNear || p.y() > r.maxY + kNear
            || p.z() < r.minZ - kNear || p.z() > r.maxZ + kNear)
            return prj;
    }
    return nullptr;
}

QString screenOutsideText(const ScreenShapeModel &screen, const ProjectorModel *behindWall)
{
    // Fit is offered on a wall, and always where the panel has no walls;
    // the partial dome's panel has none.
    const int shape = screen.mShapeType;
    const bool fitOffered = shape != ShapePartialdome
                            && (screen.mStickToWall != WallFree || shape == ShapeCylinder || shape == ShapeFulldome
                                || shape == ShapeHalfdome || shape == ShapeRoundcave);
    // A plan's other image past the wall is named by its row, as the panel
    // numbers them: its projector may not stay.
    if (behindWall && !screen.mLayoutPrjs.isEmpty() && behindWall != screen.mLayoutPrjs.first()) {
        // Rows are stored from 0 and shown from 1.
        const int row = behindWall->mLayoutRow + 1;
        if (fitOffered)
            return reportText("%1 reaches outside the room, where a wall takes an image planned for Row %2: press "
                              "Fit in its panel to fit it to the room, or make it smaller.")
                .arg(screen.getName())
                .arg(row);
        return reportText("%1 reaches outside the room, where a wall takes an image planned for Row %2: move it "
                          "into the room.")
            .arg(screen.getName())
            .arg(row);
    }
    // Also reached with a null behindWall, so the reference's image is the one named by default.
    if (fitOffered)
        return reportText("%1 reaches outside the room, where a wall takes the reference projector's image: press "
                          "Fit in its panel to fit it to the room, or make it smaller.")
            .arg(screen.getName());
    return reportText("%1 reaches outside the room, where a wall takes the reference projector's image: move it "
                      "into the room.")
        .arg(screen.getName());
}

} // namespace layoutreport
