/*
 * Turns an elliptical ring, open at the front by a percentage, into rows of points, normals and
 * texture coordinates, and converts between arc length and surface position. The work rests on a
 * table of ellipse angles about one arc step apart, rising from the front (-pi/2) over the back
 * (pi/2) to the front again (3pi/2). The surface builder hands out table, step and length, and the
 * lookups need values from the same build. Angles belong to a frame centred on the ring with z
 * towards the back; results are mirrored into model space.
 */
#include "CylinderMesh.h"

#include <QQuaternion>

#include <algorithm>

#include <cmath>

namespace {
constexpr double kCylinderPi = 3.14159265358979323846;
constexpr double kHalfPi = kCylinderPi / 2.0;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kDegToRad = 0.017453292;
// One walk step along the ellipse: 1/32 of a degree.
constexpr double kWalkStep = 0.000545415391248228;
// A walk never needs more than a full turn; the cap ends it on odd input.
constexpr int kMaxWalkSteps = 2 * 360 * 32;
constexpr int kWalksPerHalf = 31;

bool isFinite(float v)
{
    return std::isfinite(v);
}

// The angle is the ellipse parameter, not the polar angle: with radii 2 and 1, 45 degrees gives
// (1.41, 0.71), seen from the centre at about 27 degrees.
QVector2D ellipsePoint(float rX, float rZ, double a)
{
    return QVector2D(float(rX * std::cos(a)), float(rZ * std::sin(a)));
}

float clampOpening(float opening)
{
    // Infinity also counts as closed here, not as 100.
    if (!isFinite(opening) || opening < 0.0f)
        return 0.0f;
    return opening > 100.0f ? 100.0f : opening;
}

float ellipsePerimeter(float rX, float rZ)
{
    float perimeter = 0.0f;
    QVector2D prev(rX, 0.0f);
    for (int i = 0; i <= 1440; ++i) {
        const double t = i * 0.25 * kDegToRad;
        const QVector2D p(float(rX * std::cos(t)), float(rZ * std::sin(t)));
        perimeter += (p - prev).length();
        prev = p;
    }
    return perimeter;
}

// Walks from u along the ellipse (direction -1 or +1) until one step of
// chord length is covered; u ends one walk step past the last point taken.
void walkOneStep(float rX, float rZ, float step, int direction, double &u, QVector2D &prev)
{
    if (!(step > 0.0f))
        return;
    float covered = 0.0f;
    for (int n = 0; n < kMaxWalkSteps && covered < step; ++n) {
        const QVector2D p = ellipsePoint(rX, rZ, u);
        covered += (p - prev).length();
        prev = p;
        // u is already one walk step past prev; since prev carries over, the next walk counts that
        // piece and no arc is lost between walks.
        u += direction * kWalkStep;
    }
}

// Fills the table; with `lineTable` the junction angle stands twice. Returns
// the tabulated length (entries - 1 steps).
float buildArcTable(float rX, float rZ, float opening, QList<float> &table, float &step, bool lineTable,
                    float *perimeterOut)
{
    table.clear();
    step = 0.0f;
    if (perimeterOut)
        *perimeterOut = 0.0f;
    if (!isFinite(rX) || !isFinite(rZ))
        return 0.0f;
    const float perimeter = ellipsePerimeter(rX, rZ);
    if (perimeterOut)
        *perimeterOut = perimeter;
    // One 64th of the perimeter, 32 steps to a half: in a closed ring 31 are walked and the last
    // angle is set exactly. That makes 65 angles, or 66 with the doubled junction.
    step = perimeter * 0.5f * 0.03125f;
    // The opening is a share of the full turn, cut half from each end: 25 makes open pi/4, so the
    // angles run from -pi/4 to 5pi/4.
    const double open = double(float(clampOpening(opening) / 100.0f * float(kCylinderPi)));
    // A ring open all round collapses onto the junction angle from both sides.
    const double firstEnd = qMin(open - kHalfPi, kHalfPi);
    const double secondEnd = qMax(kThreeHalfPi - open, kHalfPi);
    float total = 0.0f;

    // First half, clockwise from the back towards the front.
    table.append(float(kHalfPi));
    double u = kHalfPi;
    QVector2D prev = ellipsePoint(rX, rZ, kHalfPi);
    bool ended = false;
    for (int k = 0; k < kWalksPerHalf; ++k) {
        walkOneStep(rX, rZ, step, -1, u, prev);
        // An end interval cut short by the opening still counts as a whole step, because the
        // lookups take every interval as one step long.
        total += step;
        if (u < firstEnd) {
            table.append(float(firstEnd));
            ended = true;
            break;
        }
        table.append(float(u));
    }
    if (!ended) {
        table.append(float(-kHalfPi));
        total += step;
    }
    std::reverse(table.begin(), table.end());

    // Second half, counter-clockwise from the back.
    if (lineTable)
        table.append(float(kHalfPi));
    u = kHalfPi;
    prev = ellipsePoint(rX, rZ, kHalfPi);
    for (int k = 0; k < kWalksPerHalf; ++k) {
        walkOneStep(rX, rZ, step, 1, u, prev);
        total += step;
        if (u > secondEnd) {
            table.append(float(secondEnd));
            return total;
        }
        table.append(float(u));
    }
    table.append(float(kThreeHalfPi));
    total += step;
    return total;
}

// Inward unit normal at an ellipse point, centred frame (x, z in x, y of the
// result's x and z).
QVector3D ellipseNormal(float rX, float rZ, const QVector2D &p)
{
    // The normal of an ellipse halves the angle between the lines to its foci, which lie on the
    // longer axis: radii 5 and 3 give c = 4. For a circle c is 0 and both lines run to the centre.
    const float c = std::sqrt(std::fabs(rX * rX - rZ * rZ));
    QVector3D f1, f2;
    if (rX > rZ) {
        f1 = QVector3D(c, 0.0f, 0.0f);
        f2 = QVector3D(-c, 0.0f, 0.0f);
    } else {
        f1 = QVector3D(0.0f, 0.0f, c);
        f2 = QVector3D(0.0f, 0.0f, -c);
    }
    const QVector3D q(p.x(), 0.0f, p.y());
    QVector3D n = calcBisectorNormal(f1 - q, f2 - q);
    n.setY(0.0f);
    return n;
}

bool usableSize(float rZ, float rX, float height)
{
    return isFinite(rZ) && isFinite(rX) && isFinite(height) && rZ > 0.0f && rX > 0.0f && height > 0.0f;
}

// One row of points and normals at the given angles, height y, turned by M.
void makeRow(float rZ, float rX, float y, const QList<float> &angles, const QMatrix4x4 &m,
             QVector<QVector3D> &points, QVector<QVector3D> &normals)
{
    for (float a : angles) {
        const QVector2D c = ellipsePoint(rX, rZ, a);
        // The turn comes before the mirror and shift, so the ring pans about its own axis. Without
        // pan the back then lies at z = 0 and the front at 2 rZ; normals are mirrored but not
        // shifted.
        const QVector3D p = m.map(QVector3D(c.x(), y, c.y()));
        const QVector3D n = m.mapVector(ellipseNormal(rX, rZ, c));
        points.append(QVector3D(p.x(), p.y(), rZ - p.z()));
        normals.append(QVector3D(n.x(), n.y(), -n.z()));
    }
}

QMatrix4x4 panMatrix(float pan)
{
    QMatrix4x4 m;
    // Mirroring z in makeRow reverses a turn about y, so -pan here becomes +pan in model space.
    m.rotate(QQuaternion::fromEulerAngles(0.0f, -pan, 0.0f));
    return m;
}
} // namespace

float makeCylinderArcTable(float rX, float rZ, float opening, QList<float> &table, float &step)
{
    return buildArcTable(rX, rZ, opening, table, step, false, nullptr);
}

float makeCylinderLineArcTable(float rX, float rZ, float opening, QList<float> &table, float &step)
{
    float perimeter = 0.0f;
    buildArcTable(rX, rZ, opening, table, step, true, &perimeter);
    return perimeter;
}

void makeCylinderSurfaceGrid(float rZ, float rX, float height, float opening, float pan, bool withBack,
                             PointGrid &points, PointGrid &normals, TexCoordGrid &texcoords,
                             QVector3D &centre, float &length, float &step, QList<float> &table)
{
    points.clear();
    normals.clear();
    texcoords.clear();
    if (!usableSize(rZ, rX, height) || !isFinite(pan))
        return;
    // Built aside, so that a refused size leaves centre, length, step and table as they were,
    // still matching each other, although the grids are empty.
    QList<float> newTable;
    float newStep = 0.0f;
    const float newLength = makeCylinderArcTable(rX, rZ, opening, newTable, newStep);
    if (!(newLength > 0.0f))
        return;
    table = newTable;
    step = newStep;

    // Falling angles run left to right for a viewer inside who faces the back, and u grows with
    // them: in a closed ring, k = 32 of 64 gives u = 0.5 at the back.
    QList<float> descending = newTable;
    std::reverse(descending.begin(), descending.end());
    const QMatrix4x4 m = panMatrix(pan);
    for (float y : {0.0f, height}) {
        QVector<QVector3D> rowPoints, rowNormals;
        QVector<QVector2D> rowTex;
        makeRow(rZ, rX, y, descending, m, rowPoints, rowNormals);
        for (int k = 0; k < rowPoints.size(); ++k)
            rowTex.append(QVector2D(k * newStep / newLength, y / height));
        if (withBack) {
            const int n = rowPoints.size();
            // The outer side follows in reverse order, 0.02 further out with flipped normals. Its
            // u starts again at 0, so the picture also reads left to right from outside.
            for (int k = n - 1; k >= 0; --k) {
                rowPoints.append(rowPoints.at(k) - 0.02f * rowNormals.at(k));
                rowNormals.append(-rowNormals.at(k));
                rowTex.append(QVector2D(1.0f - rowTex.at(k).x(), rowTex.at(k).y()));
            }
        }
        points.append(rowPoints);
        normals.append(rowNormals);
        texcoords.append(rowTex);
    }
    centre = QVector3D(0.0f, height * 0.5f, rZ);
    length = newLength;
}

void makeCylinderLineGrid(float rZ, float rX, float height, float opening, float pan, PointGrid &points,
                          PointGrid &normals)
{
    points.clear();
    normals.clear();
    if (!usableSize(rZ, rX, height) || !isFinite(pan))
        return;
    QList<float> table;
    float step = 0.0f;
    if (!(makeCylinderLineArcTable(rX, rZ, opening, table, step) > 0.0f))
        return;
    // The table is not reversed here, so these rows run opposite to the surface rows, and each
    // half has its own point at the junction.
    const QMatrix4x4 m = panMatrix(pan);
    for (float y : {0.0f, height}) {
        QVector<QVector3D> rowPoints, rowNormals;
        makeRow(rZ, rX, y, table, m, rowPoints, rowNormals);
        points.append(rowPoints);
        normals.append(rowNormals);
    }
}

SurfacePoint calcCylinderScreenPoint(float rZ, float rX, float height, float step, float length,
                                     const QList<float> &table, float wr, float hr)
{
    // wr counts from the table's first angle, the end where a surface row has u = 1. Values
    // outside 0 to 1 stop at the ends, while hr is not limited; the pan is not applied.
    const float s = qMax(0.0f, wr * length);
    const float y = hr * height;
    float a = 0.0f;
    // An empty table (nothing built yet) and a zero step give an end angle
    // rather than a search that never ends.
    if (table.size() >= 2 && step > 0.0f && isFinite(s)) {
        const int last = table.size() - 1;
        const double steps = double(s) / double(step);
        // The second test keeps i + 1 inside the table even when length, a rounded sum, is
        // slightly off. Below that, 2.5 steps lands midway between entries 2 and 3.
        if (s >= length || steps >= double(last)) {
            a = table.at(last);
        } else {
            const int i = int(std::floor(steps));
            a = table.at(i) + (table.at(i + 1) - table.at(i)) * float(steps - i);
        }
    } else if (!table.isEmpty() && s >= length) {
        a = table.last();
    }
    const QVector2D p = ellipsePoint(rX, rZ, a);
    const QVector3D n = ellipseNormal(rX, rZ, p);
    return {QVector3D(p.x(), y, rZ - p.y()), QVector3D(n.x(), 0.0f, -n.z())};
}

float calcCylinderArcLength(float angle, float step, const QList<float> &table)
{
    if (table.isEmpty() || table.first() >= angle)
        return 0.0f;
    // The entry before the one found is below the angle, so the divisor is positive even with a
    // doubled angle. With step 0.1, halfway between entries 3 and 4 gives 0.05 + 0.3 = 0.35.
    for (int i = 1; i < table.size(); ++i) {
        if (angle <= table.at(i))
            return step * (angle - table.at(i - 1)) / (table.at(i) - table.at(i - 1)) + step * (i - 1);
    }
    return step * (table.size() - 1);
}

float calcCylinderArcDistance(const QVector3D &p1, const QVector3D &p2, const QVector3D &centre, float step,
                              const QList<float> &table, float rX, float rZ)
{
    if (!(rX > 0.0f) || !(rZ > 0.0f)) {
        rX = 1.0f;
        rZ = 1.0f;
    }
    auto angleOf = [&](const QVector3D &p) {
        const QVector3D d = p - centre;
        // Model z grows towards the front while the ellipse's sine grows
        // towards the back; the table starts at -pi/2.
        double a = std::atan2(double(-d.z() / rZ), double(d.x() / rX));
        // atan2 stops at pi but the table may reach 3pi/2, so the left front quarter moves up a
        // turn: -3pi/4 becomes 5pi/4.
        if (a < -kHalfPi)
            a += 2.0 * kCylinderPi;
        return float(a);
    };
    // Height does not count, and the path follows the table, never across the front: in a closed
    // ring, points just either side of it are nearly a whole perimeter apart.
    return std::fabs(calcCylinderArcLength(angleOf(p1), step, table)
                     - calcCylinderArcLength(angleOf(p2), step, table));
}
