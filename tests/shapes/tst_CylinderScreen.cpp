/*
 * Checks the cylinder screen from its arithmetic up to the placing of projectors around it. The
 * free functions come first: an arc table divides the ellipse into steps of equal length and
 * stores the angles, and grids, surface points and arc distances are looked up from it.
 * CylinderScreenModel keeps such a table together with its meshes, and setScreenShape rebuilds
 * them after a size changes. The later tests hand projectors to the model as plain pointers, lay
 * them out by ratios of width and height, and check that bodies standing in each other's light are
 * moved while the images stay put.
 */
#include "testregistry.h"

#include "projectors/ProjectorModel.h"
#include "shapes/CylinderMesh.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/ScreenSurface.h"

#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

namespace {
constexpr float kPiF = 3.14159265f;

// Compares the length of the difference, not axis by axis; a NaN in either vector makes the answer
// false.
bool fuzzyVec(const QVector3D &a, const QVector3D &b, float eps = 1e-3f)
{
    return (a - b).length() <= eps;
}

// The caller owns the projector. addLayoutPrj is given the bare pointer, so the unique_ptr has to
// be kept for as long as the cylinder works with it.
std::unique_ptr<ProjectorModel> cylinderProjectorAt(int index)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->mPrjIndex = index;
    return prj;
}

// A lens that cannot shift on a body of a real size.
void fixedLensBody(ProjectorModel *p)
{
    // The box repeats mDimensions as two corners: 0.432 wide and centred on x, 0.181 up from y =
    // 0, and 0.345 deep, ending at z = 0. The reset comes first so that these corners alone make
    // the box.
    p->mImageAspect = PrjAR_16_10;
    p->mLensShift = {};
    p->mDimensions = QVector3D(0.432f, 0.181f, 0.345f);
    p->mBodyBounds.reset();
    p->mBodyBounds.extend(-0.216f, 0.0f, -0.345f);
    p->mBodyBounds.extend(0.216f, 0.181f, 0.0f);
}

// Two projectors with fixed lenses facing each other across a one-row
// ring, 5 m from their images at the height ratio.
void layOutAcross(CylinderScreenModel &cylinder, ProjectorModel *ref, ProjectorModel *front, ProjectorModel *back,
                  float heightRatio)
{
    // The width ratios 0.5 and 0 are half a ring apart. On the default ring, with its walls at z =
    // -4 and z = 4, a distance of 5 m puts front near z = 1 and back near z = -1, each looking
    // past the ring's middle towards the other. The ratios and the row are written by hand here,
    // in place of a call to calcPrjPosRatio.
    fixedLensBody(ref);
    float wr = 0.5f;
    for (ProjectorModel *p : {front, back}) {
        fixedLensBody(p);
        p->mLayoutWRatio = wr;
        p->mLayoutHRatio = heightRatio;
        p->mLayoutRow = 0;
        cylinder.addLayoutPrj(p);
        wr = 0.0f;
    }
    cylinder.layoutPrjToScreen(ref, 5.0f);
}

// Equal neighbours are allowed, because the table of a fully open ring repeats one angle. An empty
// table passes as well.
bool ascending(const QList<float> &table)
{
    for (int i = 1; i < table.size(); ++i) {
        if (table.at(i) < table.at(i - 1))
            return false;
    }
    return true;
}

// Distinct heights of the horizontal grid-line segments.
QList<float> gridLevels(const QVector<GLVertex> &lines)
{
    // The lines come as pairs of vertices, and a pair with equal heights is horizontal. The bound
    // i + 1 keeps an odd last vertex from being read as a pair. Heights are matched exactly, so
    // two levels that differ by rounding would be listed as two.
    QList<float> levels;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const float y0 = lines.at(i).position[1], y1 = lines.at(i + 1).position[1];
        if (y0 == y1 && !levels.contains(y0))
            levels.append(y0);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}
} // namespace

class TestCylinderScreen : public QObject
{
    Q_OBJECT

private slots:
    void arcTables_data()
    {
        // The ring opens at -pi/2, and both ends draw back from there by the opening times pi: at
        // 20 % that is 0.2 pi at each end, a fifth of the full turn together. At 100 % the ends
        // meet at pi/2, and larger openings are held there.
        QTest::addColumn<float>("opening");
        QTest::addColumn<int>("entries");
        QTest::addColumn<float>("first");
        QTest::addColumn<float>("last");
        // 64 steps need 65 entries. At 20 % each half keeps 0.8 * 32 = 25.6 steps, rounded up to
        // 26, so there are 52 steps and 53 entries.
        QTest::newRow("closed ring") << 0.0f << 65 << -kPiF / 2 << 3 * kPiF / 2;
        QTest::newRow("20 % open") << 20.0f << 53 << -kPiF / 2 + 0.2f * kPiF << 3 * kPiF / 2 - 0.2f * kPiF;
        QTest::newRow("fully open") << 100.0f << 3 << kPiF / 2 << kPiF / 2;
        QTest::newRow("past fully open") << 250.0f << 3 << kPiF / 2 << kPiF / 2;
    }

    void arcTables()
    {
        QFETCH(float, opening);
        QFETCH(int, entries);
        QFETCH(float, first);
        QFETCH(float, last);
        QList<float> table;
        float step = 0.0f;
        const float length = makeCylinderArcTable(4.0f, 4.0f, opening, table, step);
        // The step is the whole perimeter over 64, 2 * pi * 4 / 64 = 0.3927, and does not depend
        // on the opening.
        QVERIFY(qAbs(step - 0.39270f) < 2e-4f);
        QCOMPARE(table.size(), entries);
        QVERIFY(qAbs(table.first() - first) < 1e-5f);
        QVERIFY(qAbs(table.last() - last) < 1e-5f);
        QVERIFY(ascending(table));
        // The length returned counts whole steps. For the 20 % opening it is 52 * 0.3927 = 20.42,
        // a little more than the true arc of 20.11, because the last step of each half is cut
        // short.
        QVERIFY(qAbs(length - (entries - 1) * step) < 1e-3f);

        // The line table repeats the junction angle and answers the perimeter.
        QList<float> lineTable;
        float lineStep = 0.0f;
        const float perimeter = makeCylinderLineArcTable(4.0f, 4.0f, opening, lineTable, lineStep);
        QVERIFY(qAbs(perimeter - 25.133f) < 0.01f);
        QCOMPARE(lineTable.size(), entries + 1);
        // The junction is the angle pi/2 where the two halves meet, and it is looked for as that
        // exact float. The fully open ring, known here by its 3 entries, is excused from this.
        QCOMPARE(lineTable.count(float(kPiF / 2)) >= 2 || entries == 3, true);
    }

    void degenerateTablesEnd()
    {
        // Table and step start with values in them, so the checks below show that degenerate radii
        // clear both and do not merely leave them alone.
        QList<float> table{1.0f};
        float step = 1.0f;
        QCOMPARE(makeCylinderArcTable(0.0f, 0.0f, 0.0f, table, step), 0.0f);
        QCOMPARE(makeCylinderArcTable(std::nanf(""), 4.0f, 0.0f, table, step), 0.0f);
        QVERIFY(table.isEmpty());
        QCOMPARE(step, 0.0f);
        // A flat ellipse still walks to its ends.
        makeCylinderArcTable(4.0f, 0.0f, 0.0f, table, step);
        QCOMPARE(table.size(), 65);
    }

    void surfaceGrid()
    {
        PointGrid points, normals;
        TexCoordGrid tex;
        QVector3D centre;
        float length = 0.0f, step = 0.0f;
        QList<float> table;
        // Grids are indexed by row and then column, with the bottom edge in row 0 and the top edge
        // in row 1. The flag before the outputs asks for a second, outer skin.
        makeCylinderSurfaceGrid(4.0f, 4.0f, 2.2f, 0.0f, 0.0f, false, points, normals, tex, centre, length, step,
                                table);
        QCOMPARE(points.size(), 2);
        QCOMPARE(points.at(0).size(), 65);
        // Half of the height 2.2 is 1.1, and the centre lies one radius along z, which puts the
        // back of the ring on z = 0.
        QCOMPARE(centre, QVector3D(0.0f, 1.1f, 4.0f));
        QVERIFY(ascending(table));
        // Columns run from the high-angle end; u from 0 to 1.
        QVERIFY(fuzzyVec(points.at(1).at(32), QVector3D(0.0f, 2.2f, 0.0f)));
        // Column 32 of 65 is the middle one, at the back of the ring. Its normal points along +z,
        // so normals face into the ring.
        QVERIFY(fuzzyVec(normals.at(1).at(32), QVector3D(0.0f, 0.0f, 1.0f)));
        QCOMPARE(tex.at(0).first().x(), 0.0f);
        QVERIFY(qAbs(tex.at(1).last().x() - 1.0f) < 1e-5f);
        QCOMPARE(tex.at(1).last().y(), 1.0f);

        makeCylinderSurfaceGrid(4.0f, 4.0f, 2.2f, 0.0f, 0.0f, true, points, normals, tex, centre, length, step,
                                table);
        // With the outer skin the columns double to 2 * 65 = 130. Column 65 starts the second skin
        // where column 64 ended the first: 0.02 m away against the normal, thus outside the ring,
        // and facing the other way.
        QCOMPARE(points.at(0).size(), 130);
        QVERIFY(fuzzyVec(points.at(0).at(65), points.at(0).at(64) - 0.02f * normals.at(0).at(64)));
        QCOMPARE(normals.at(0).at(65), -normals.at(0).at(64));

        // A zero height leaves the outputs empty and the table as it was.
        const QList<float> before = table;
        makeCylinderSurfaceGrid(4.0f, 4.0f, 0.0f, 0.0f, 0.0f, true, points, normals, tex, centre, length, step,
                                table);
        QVERIFY(points.isEmpty() && normals.isEmpty() && tex.isEmpty());
        QCOMPARE(table, before);
        makeCylinderLineGrid(4.0f, 4.0f, -1.0f, 0.0f, 0.0f, points, normals);
        QVERIFY(points.isEmpty());
        makeCylinderLineGrid(4.0f, 4.0f, 2.0f, 0.0f, 0.0f, points, normals);
        QCOMPARE(points.size(), 2);
        // One more column than the surface has, because the line table holds the junction angle
        // twice.
        QCOMPARE(points.at(0).size(), 66);
    }

    void panTurnsTheGrids()
    {
        PointGrid points, normals, turned, turnedNormals;
        TexCoordGrid tex;
        QVector3D centre;
        float length = 0.0f, step = 0.0f;
        QList<float> table;
        // The two radii differ so that a turn of the ring can be told from a shift along it. The
        // depth along z comes first, here 4, and the width along x second, here 6.
        makeCylinderSurfaceGrid(4.0f, 6.0f, 2.0f, 10.0f, 0.0f, false, points, normals, tex, centre, length, step,
                                table);
        makeCylinderSurfaceGrid(4.0f, 6.0f, 2.0f, 10.0f, 90.0f, false, turned, turnedNormals, tex, centre, length,
                                step, table);
        const QQuaternion quarter = QQuaternion::fromEulerAngles(0.0f, 90.0f, 0.0f);
        // The turn is about the vertical line through the ring's centre, one depth radius along z.
        // Its height does not matter, since a turn about y leaves heights alone.
        const QVector3D axis(0.0f, 0.0f, 4.0f);
        // Every seventh column is compared in the bottom row. The second call has overwritten tex,
        // centre, length, step and table, so just the two pairs of grids can be set against each
        // other.
        for (int k = 0; k < points.at(0).size(); k += 7) {
            QVERIFY(fuzzyVec(turned.at(0).at(k), axis + quarter.rotatedVector(points.at(0).at(k) - axis)));
            QVERIFY(fuzzyVec(turnedNormals.at(0).at(k), quarter.rotatedVector(normals.at(0).at(k))));
        }
    }

    void screenPoints()
    {
        QList<float> table;
        float step = 0.0f;
        const float length = makeCylinderArcTable(4.0f, 4.0f, 20.0f, table, step);
        SurfacePoint p = calcCylinderScreenPoint(4.0f, 4.0f, 2.0f, step, length, table, 0.0f, 0.0f);
        // A surface point is (r cos a, height, r - r sin a). Width ratio 0 takes the table's
        // first, lowest angle and ratio 1 the last, the reverse of the grid columns, which begin
        // at the high end.
        QVERIFY(fuzzyVec(p.point, QVector3D(4.0f * std::cos(table.first()), 0.0f, 4.0f - 4.0f * std::sin(table.first()))));
        p = calcCylinderScreenPoint(4.0f, 4.0f, 2.0f, step, length, table, 1.0f, 1.0f);
        QVERIFY(fuzzyVec(p.point, QVector3D(4.0f * std::cos(table.last()), 2.0f, 4.0f - 4.0f * std::sin(table.last()))));
        p = calcCylinderScreenPoint(4.0f, 4.0f, 2.0f, step, length, table, 0.5f, 0.5f);
        // The middle of the arc is the angle pi/2, where 4 - 4 * sin(pi/2) gives z = 0; half of
        // the height 2 gives y = 1.
        QVERIFY(fuzzyVec(p.point, QVector3D(0.0f, 1.0f, 0.0f)));
        QVERIFY(fuzzyVec(p.normal, QVector3D(0.0f, 0.0f, 1.0f)));

        // Wide ellipse: the +x side's normal points along -x.
        const float wideLength = makeCylinderArcTable(6.0f, 3.0f, 0.0f, table, step);
        // The radii change places between the two calls: the arc table takes the one along x
        // first, calcCylinderScreenPoint the one along z. The 6 by 3 ellipse is therefore (6, 3)
        // above and (3, 6) here. Ratio 0.25 is a quarter turn on from -pi/2, at angle 0 on the +x
        // side.
        p = calcCylinderScreenPoint(3.0f, 6.0f, 2.0f, step, wideLength, table, 0.25f, 0.0f);
        QVERIFY(fuzzyVec(p.normal, QVector3D(-1.0f, 0.0f, 0.0f), 0.02f));
        // Deep ellipse: foci on the z axis, the back's normal points into the room.
        const float deepLength = makeCylinderArcTable(3.0f, 6.0f, 0.0f, table, step);
        p = calcCylinderScreenPoint(6.0f, 3.0f, 2.0f, step, deepLength, table, 0.5f, 0.0f);
        QVERIFY(fuzzyVec(p.normal, QVector3D(0.0f, 0.0f, 1.0f)));

        // Nothing built yet, or a zero step: an answer, not a search without end.
        p = calcCylinderScreenPoint(4.0f, 4.0f, 2.0f, 0.0f, 0.0f, QList<float>(), 0.5f, 0.5f);
        QVERIFY(std::isfinite(p.point.x()));
        // With a length of 10 and a step of 0, a division or a walk by steps would have no end.
        // Just a finite answer is asked for, not a particular point.
        p = calcCylinderScreenPoint(4.0f, 4.0f, 2.0f, 0.0f, 10.0f, QList<float>{0.0f, 1.0f}, 0.5f, 0.5f);
        QVERIFY(std::isfinite(p.point.x()));
    }

    void arcLengthsAndDistances()
    {
        QList<float> table;
        float step = 0.0f;
        makeCylinderArcTable(4.0f, 4.0f, 0.0f, table, step);
        QCOMPARE(calcCylinderArcLength(table.first(), step, table), 0.0f);
        QVERIFY(qAbs(calcCylinderArcLength(table.last(), step, table) - 64 * step) < 1e-4f);
        // The closed table ends at 3 pi / 2, about 4.71, so the angle 10 lies past it and is
        // answered with the full 64 steps.
        QVERIFY(qAbs(calcCylinderArcLength(10.0f, step, table) - 64 * step) < 1e-4f);
        // An empty table has no length to measure, so the answer is 0.
        QCOMPARE(calcCylinderArcLength(1.0f, step, QList<float>()), 0.0f);

        // A quarter of a round ring of radius 4 is 2 pi m; the table's walk
        // lands each entry a little past its step, within a hundredth.
        const QVector3D centre(0.0f, 1.0f, 4.0f);
        // These points lie at the angles -pi/2, 0 and pi/2 around the centre, so each neighbouring
        // pair is a quarter of the ring apart, about 6.28 m.
        const QVector3D front(0.0f, 1.0f, 8.0f), side(4.0f, 1.0f, 4.0f), back(0.0f, 1.0f, 0.0f);
        QVERIFY(qAbs(calcCylinderArcDistance(front, side, centre, step, table) - 2 * kPiF) < 0.06f);
        QVERIFY(qAbs(calcCylinderArcDistance(side, back, centre, step, table) - 2 * kPiF) < 0.06f);

        // An elliptic ring is measured along the ellipse, not by the angle.
        const float wideLength = makeCylinderArcTable(6.0f, 3.0f, 0.0f, table, step);
        const QVector3D wideCentre(0.0f, 0.0f, 3.0f);
        // From the back at angle pi/2 to the -x side at pi. By symmetry this is a quarter of the
        // perimeter, although equal angles elsewhere on the ellipse cover unequal lengths. The
        // radii are passed at the end, along x first.
        const float quarter = calcCylinderArcDistance(QVector3D(0, 0, 0), QVector3D(-6, 0, 3), wideCentre, step,
                                                      table, 6.0f, 3.0f);
        QVERIFY(qAbs(quarter - wideLength / 4.0f) < 0.05f);
    }

    void defaultCylinderMeshes()
    {
        CylinderScreenModel cylinder(nullptr);
        QCOMPARE(cylinder.mShapeType, int(ShapeCylinder));
        QCOMPARE(cylinder.position, QVector3D(0.0f, 0.0f, -4.0f));
        QCOMPARE(cylinder.mLayoutDistance, 7.0f);
        QCOMPARE(cylinder.mSizeUndo.size(), 5);
        cylinder.mShowGridLines = true;
        cylinder.setScreenShape();
        QCOMPARE(cylinder.mCenter, QVector3D(0.0f, 1.1f, 4.0f));
        // The width of a cylinder screen is the length along its wall, here 2 * pi * 4 = 25.13 m,
        // not its diameter.
        QVERIFY(qAbs(cylinder.getWidth() - 25.13f) < 0.02f);
        QCOMPARE(cylinder.mArcAngleTable.size(), 65);
        // 2 rows of 130 columns: this screen is not see-through, so it has both skins.
        QCOMPARE(cylinder.mVertices.size(), 260);
        // Closed ring: bottom and top edges only.
        QCOMPARE(cylinder.getBorderVertexCount(), 256);
        // Lines stand 0.5 m apart from the floor, and the top edge gets one of its own where the
        // height is no multiple of that, as 2.2 is here.
        QCOMPARE(gridLevels(cylinder.mGridLines), (QList<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.2f}));

        cylinder.mSeeThrough = true;
        cylinder.mRingOpening = 20.0f;
        cylinder.mHeight = 2.0f;
        cylinder.setScreenShape();
        // A see-through screen has the inner skin alone: 2 rows of 53 columns.
        QCOMPARE(cylinder.mVertices.size(), 106);
        // The 52 steps along the bottom and the top edge take 2 vertices each, and the open ring
        // adds 4 more for the upright edges at its two ends, 212 together.
        QCOMPARE(cylinder.getBorderVertexCount(), 2 * 52 * 2 + 4);
        QCOMPARE(gridLevels(cylinder.mGridLines), (QList<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f}));

        // A copy answers the same points before it is rebuilt.
        CylinderScreenModel copy(nullptr);
        copy.copyFrom(cylinder);
        // setScreenShape is not called on the copy, so copyFrom has to bring along what
        // getSurfacePoint looks up as well as the sizes.
        QVERIFY(fuzzyVec(copy.getSurfacePoint(0.3f, 0.5f).point, cylinder.getSurfacePoint(0.3f, 0.5f).point));

        // The width follows the shape only through a rebuild.
        const float width = cylinder.getWidth();
        cylinder.mRadius1 = cylinder.mRadius2 = 5.0f;
        // The radii are already 5 here, yet the width is still that of the last build. Code that
        // changes a radius has to call setScreenShape before it relies on getWidth.
        QCOMPARE(cylinder.getWidth(), width);
        cylinder.mHeight = 0.0f;
        cylinder.setScreenShape();
        QVERIFY(cylinder.mVertices.isEmpty() && cylinder.mBorders.isEmpty() && cylinder.mGridLines.isEmpty());
        // A rebuild at height 0 empties the meshes but does not measure the ring again, so the old
        // width remains even with the new radii.
        QCOMPARE(cylinder.getWidth(), width);
    }

    void tallCylinderGridLinesFitTheirBuffer_data()
    {
        QTest::addColumn<float>("height");
        QTest::newRow("14.5 m") << 14.5f;
        QTest::newRow("20 m") << 20.0f;
        QTest::newRow("300 m") << 300.0f;
    }

    void tallCylinderGridLinesFitTheirBuffer()
    {
        QFETCH(float, height);
        CylinderScreenModel cylinder(nullptr);
        cylinder.mHeight = height;
        cylinder.mShowGridLines = true;
        cylinder.setScreenShape();
        // The vertex counts have to stay within fixed maxima whatever the height. How far apart
        // the lines then stand is left open: the checks ask for one on the floor, one at the top
        // edge and at least one between.
        QVERIFY(cylinder.mGridLines.size() <= CylinderScreenModel::kMaxGridLineVertices);
        QVERIFY(cylinder.mVertices.size() <= CylinderScreenModel::kMaxSurfaceVertices);
        QVERIFY(cylinder.mBorders.size() <= CylinderScreenModel::kMaxBorderVertices);
        const QList<float> levels = gridLevels(cylinder.mGridLines);
        QCOMPARE(levels.first(), 0.0f);
        QCOMPARE(levels.last(), height);
        QVERIFY(levels.size() >= 3);
    }

    void pointsOnTheRing_data()
    {
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<bool>("on");
        // The default position of -4 along z brings the ring's centre to the world origin, so the
        // distance from the y axis is compared with the radius 4. A gap of 0.05 m is accepted and
        // 0.1 m refused; the exact limit in between is not fixed by these rows.
        QTest::newRow("0.1 m inside") << QVector3D(3.9f, 1.0f, 0.0f) << false;
        QTest::newRow("0.05 m inside") << QVector3D(3.95f, 1.0f, 0.0f) << true;
        QTest::newRow("0.05 m outside") << QVector3D(0.0f, 1.0f, -4.05f) << true;
        QTest::newRow("top edge") << QVector3D(-4.0f, 2.2f, 0.0f) << true;
        QTest::newRow("above the top") << QVector3D(-4.0f, 2.3f, 0.0f) << false;
    }

    void pointsOnTheRing()
    {
        QFETCH(QVector3D, point);
        QFETCH(bool, on);
        CylinderScreenModel cylinder(nullptr);
        cylinder.setScreenShape();
        QCOMPARE(cylinder.isPointOnSurface(point), on);
        // No rebuild follows, so the radius itself must be consulted; with a radius of 0 no point
        // is on the surface.
        cylinder.mRadius1 = 0.0f;
        QVERIFY(!cylinder.isPointOnSurface(point));
    }

    void surfacePointFollowsThePan()
    {
        CylinderScreenModel cylinder(nullptr);
        cylinder.mRingOpening = 30.0f;
        cylinder.mPan = 90.0f;
        cylinder.mSeeThrough = true;
        cylinder.setScreenShape();
        PointGrid points, normals;
        TexCoordGrid tex;
        QVector3D centre;
        float length = 0.0f, step = 0.0f;
        QList<float> table;
        // Builds the expected points apart from the model, from the same sizes, opening and pan
        // and with one skin, as for a see-through screen.
        makeCylinderSurfaceGrid(4.0f, 4.0f, 2.2f, 30.0f, 90.0f, false, points, normals, tex, centre, length, step,
                                table);
        // The grid's columns and the width ratio run in opposite directions and agree in the
        // middle, so that is where they are compared.
        const int middle = points.at(0).size() / 2;
        const SurfacePoint p = cylinder.getSurfacePoint(0.5f, 0.0f);
        QVERIFY(fuzzyVec(p.point, points.at(0).at(middle)));
        QVERIFY(fuzzyVec(p.normal, normals.at(0).at(middle)));
        // getSurfacePoint answers in the screen's own space, while isPointOnSurface expects a
        // world position, hence the mapping through mTransform.
        QVERIFY(cylinder.isPointOnSurface(cylinder.mTransform.map(cylinder.getSurfacePoint(0.3f, 0.5f).point)));

        // Arc distances turn with the ring.
        const QVector3D a = cylinder.mTransform.map(cylinder.getSurfacePoint(0.25f, 0.5f).point);
        const QVector3D b = cylinder.mTransform.map(cylinder.getSurfacePoint(0.5f, 0.5f).point);
        // The points are a quarter of the width ratio apart, so their distance is a quarter of the
        // wall's length after the opening is taken off.
        QVERIFY(qAbs(cylinder.calcArcDistance(a, b) - 0.25f * cylinder.getWidth()) < 0.02f);
    }

    void layoutRatios()
    {
        CylinderScreenModel cylinder(nullptr);
        cylinder.setScreenShape();
        cylinder.mRows = 1;
        cylinder.mCols = 4;
        cylinder.mOffsetV = 0.0f;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 4; ++i) {
            prjs.push_back(cylinderProjectorAt(i));
            cylinder.addLayoutPrj(prjs.back().get());
        }
        QList<QPair<float, float>> ratios;
        cylinder.calcPrjPosRatio(1.0, cylinder.mHeight, &ratios);
        // Four columns share the ring and each image takes the middle of its own, counted down
        // from the high end: 1 - 0.5 / 4 = 0.875, then 0.25 less each time. With no vertical
        // offset the single row sits at half the height.
        const QList<QPair<float, float>> expected{{0.875f, 0.5f}, {0.625f, 0.5f}, {0.375f, 0.5f}, {0.125f, 0.5f}};
        QCOMPARE(ratios, expected);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(prjs[size_t(i)]->mLayoutWRatio, expected.at(i).first);
            QCOMPARE(prjs[size_t(i)]->mLayoutRow, 0);
        }

        // Two rows of two for three projectors: no place stands empty, the
        // short row's one image goes round on its own.
        cylinder.mRows = 2;
        cylinder.mCols = 2;
        cylinder.removeLayoutPrj(prjs[3].get());
        // The row is marked with -1 by hand after the removal; finding the mark again below shows
        // that the layout no longer writes to this projector.
        prjs[3]->mLayoutRow = -1;
        cylinder.calcPrjPosRatio(1.0, 1.0, &ratios);
        // The first two projectors fill row 0. The third is alone in row 1 and gets the ratio 0.5,
        // the middle of the whole ring instead of the middle of one of two columns.
        QCOMPARE(ratios.size(), 3);
        QCOMPARE(ratios.at(2).first, 0.5f);
        QCOMPARE(prjs[2]->mLayoutRow, 1);
        QCOMPARE(prjs[3]->mLayoutRow, -1);

        // Bad row or column counts place nothing.
        cylinder.mRows = 0;
        cylinder.calcPrjPosRatio(1.0, 1.0, &ratios);
        // The list still held three ratios from the call before, so the bad count must empty it.
        QVERIFY(ratios.isEmpty());
        cylinder.mRows = 1;
        cylinder.mCols = 0;
        // The list is optional; without it the call still has to cope with a column count of 0.
        cylinder.calcPrjPosRatio(1.0, 1.0, nullptr);
    }

    // Two lenses that cannot shift, each body in the other's beam across the
    // ring: the clearance steps the bodies back along their axes, the zoom
    // keeping each image (its size per throw, its centre on the wall).
    void bodiesStepAlongTheirAxes()
    {
        CylinderScreenModel cylinder(nullptr);
        cylinder.setScreenShape();
        cylinder.mLayoutRule = 2;
        cylinder.mRows = 1;
        auto ref = cylinderProjectorAt(0);
        auto front = cylinderProjectorAt(1), back = cylinderProjectorAt(2);
        for (ProjectorModel *p : {ref.get(), front.get(), back.get()}) {
            // The zoom range leaves room to step back: an image of 5 m / 1.0 can be kept up to a
            // throw ratio of 1.5, which is 7.5 m. At 6 m, for example, the ratio would be 1.2.
            p->mThrowRatio = 1.0;
            p->mThrowRatioMin = 1.0;
            p->mThrowRatioMax = 1.5;
            p->mZoom = 100.0f;
        }
        layOutAcross(cylinder, ref.get(), front.get(), back.get(), 0.5f);
        struct Before {
            QVector3D position;
            float imageScale;
            QVector3D centreHit;
        };
        // The clearance changes the projectors in place, so position, distance per throw ratio and
        // the point met by the axis 5 m ahead are noted beforehand.
        QList<Before> before;
        for (ProjectorModel *p : {front.get(), back.get()}) {
            p->updateModelMatrix();
            QVector3D dir;
            p->getLightFrame(&dir, nullptr, nullptr);
            before.append({p->position, p->mProjDistance / float(p->mThrowRatio), p->getLensPosition() + 5.0f * dir});
        }
        // The layout has to start out blocked both ways, or the call below would have nothing to
        // clear.
        QVERIFY(front->lightMeetsBody(*back) && back->lightMeetsBody(*front));

        QVERIFY(cylinder.clearBodiesFromLight());
        int i = 0;
        for (ProjectorModel *p : {front.get(), back.get()}) {
            const Before &was = before.at(i++);
            QVERIFY(p->mZoom < 100.0f);
            QVERIFY(p->position.distanceToPoint(was.position) > 0.5f);
            // The image's width is the distance over the throw ratio, so the ratio has to grow in
            // step with the distance for the picture to keep its size.
            QVERIFY(qAbs(p->mProjDistance / float(p->mThrowRatio) - was.imageScale) < 1e-4f);
            QVector3D dir;
            p->getLightFrame(&dir, nullptr, nullptr);
            // still facing its image, which its axis meets where it did
            QVERIFY(fuzzyVec(p->getLensPosition() + p->mProjDistance * dir, was.centreHit, 0.01f));
        }
    }

    // Two desk lenses that cannot shift, throwing up from off their axes,
    // each body in the other's beam across the ring. The row turns alike,
    // down and raised or up and lowered, until each light passes the body
    // across: a row below the screen's middle, and one above it. Every image
    // centre is kept, and every place on the floor.
    void rowsThrownPastBodiesAcross_data()
    {
        QTest::addColumn<float>("heightRatio");
        QTest::newRow("below the middle") << 0.2f;
        QTest::newRow("above the middle") << 0.8f;
    }
    void rowsThrownPastBodiesAcross()
    {
        QFETCH(float, heightRatio);
        CylinderScreenModel cylinder(nullptr);
        cylinder.setScreenShape();
        cylinder.mLayoutRule = 2;
        cylinder.mRows = 1;
        // Installation is set on the all-rows record before the layout, because layoutPrjToScreen
        // gives it to the projectors it places.
        cylinder.mAllRowsProp->installation = InstallDesktop;
        auto ref = cylinderProjectorAt(0);
        auto front = cylinderProjectorAt(1), back = cylinderProjectorAt(2);
        for (ProjectorModel *p : {ref.get(), front.get(), back.get()}) {
            p->mThrowRatio = 1.5;
            // With this offset the image centre no longer lies on the lens axis, so the light is
            // thrown upwards even from a level body.
            p->mOffset = 90.0f;
        }
        layOutAcross(cylinder, ref.get(), front.get(), back.get(), heightRatio);
        // Finds where the middle of the image lands. The ray is the light's direction plus the
        // centre's rise per unit forward, and it is not normalised: nearest answers how many times
        // the ray reaches the surface, so the point is the lens plus that many rays.
        // updateModelMatrix comes first so that the frame belongs to the projector's present place
        // and tilt.
        const auto centreOnWall = [&cylinder](ProjectorModel *p) {
            p->updateModelMatrix();
            QVector3D dir, right, up;
            p->getLightFrame(&dir, &right, &up);
            const QVector3D ray = dir + up * float(p->imageCentreSlope().y());
            const QVector3D lens = p->getLensPosition();
            return lens + ray * SurfaceTree(screenTriangles(&cylinder)).nearest(lens, ray);
        };
        QList<QVector3D> places, centres;
        for (ProjectorModel *p : {front.get(), back.get()}) {
            places.append(p->position);
            centres.append(centreOnWall(p));
        }
        // the light up to the screen
        const SurfaceTree surface(screenTriangles(&cylinder));
        // Both lights must meet the other body at the start. The surface is passed along so that a
        // body beyond the wall would not count.
        QVERIFY(front->lightMeetsBody(*back, &surface) && back->lightMeetsBody(*front, &surface));
        // the row's centres lie on the side of the middle the row names
        QCOMPARE(centres.first().y() < 0.5f * cylinder.mHeight, heightRatio < 0.5f);

        QVERIFY(cylinder.staggerRingHeights());
        int i = 0;
        for (ProjectorModel *p : {front.get(), back.get()}) {
            // Read before the next check, which steps i on while fetching the centre.
            const QVector3D was = places.at(i);
            QVERIFY(fuzzyVec(centreOnWall(p), centres.at(i++), 0.01f));
            QVERIFY(fuzzyVec(QVector3D(p->position.x(), 0.0f, p->position.z()), QVector3D(was.x(), 0.0f, was.z()), 1e-3f));
            // Height and tilt are the means here: the body moves by more than half a metre and
            // turns, while its place on the floor and its image centre stay.
            QVERIFY(qAbs(p->position.y() - was.y()) > 0.5f);
            QVERIFY(p->rotation.x() != 0.0f);
        }
        // The tilt belongs to the row, so both projectors must have exactly the same one.
        QCOMPARE(front->rotation.x(), back->rotation.x());
        QVERIFY(!front->lightMeetsBody(*back, &surface) && !back->lightMeetsBody(*front, &surface));
    }

    // Segments from a fixed point tested through the table made for it
    // cross the surface exactly where the single tests say they do: from
    // inside the ring out through the wall, along it, from its vertices
    // and past its ends.
    void segmentsFromFixedPointAgreeWithSingleTests()
    {
        CylinderScreenModel cylinder(nullptr);
        cylinder.setScreenShape();
        const std::vector<SurfaceTriangle> triangles = screenTriangles(&cylinder);
        QVERIFY(triangles.size() > 100);
        const QVector3D corner = triangles.front().v[0].position;
        // The box grows from a real vertex, not from zero, so it fits the surface wherever the
        // ring stands.
        QVector3D lo = corner, hi = corner;
        for (const SurfaceTriangle &t : triangles) {
            for (const SurfaceVertex &v : t.v) {
                for (int axis = 0; axis < 3; ++axis) {
                    lo[axis] = std::min(lo[axis], v.position[axis]);
                    hi[axis] = std::max(hi[axis], v.position[axis]);
                }
            }
        }
        const QVector3D middle = 0.5f * (lo + hi), size = hi - lo;
        // The starts are the middle of the ring, two vertices of the surface itself, and a point
        // 0.45 of the depth from the middle, close to the wall at 0.5.
        const QList<QVector3D> froms{middle, corner, triangles.at(triangles.size() / 2).v[1].position,
                                     middle + QVector3D(0.0f, 0.0f, 0.45f * size.z())};
        int crossed = 0, clear = 0;
        for (const QVector3D &from : froms) {
            // Made once for each start and then asked about many ends.
            const SegmentsFrom paths(from, triangles);
            for (int i = 0; i <= 12; ++i) {
                // The ends run from half a size below the box to half a size above it; steps 3 and
                // 9 of 12 fall exactly on its sides. Taking z from (i + j) % 13 varies all three
                // axes with 169 ends instead of 13 * 13 * 13.
                for (int j = 0; j <= 12; ++j) {
                    // ends inside, on and well past the surface's box
                    const QVector3D to = lo - 0.5f * size + QVector3D(2.0f * size.x() * float(i) / 12.0f,
                                                                      2.0f * size.y() * float(j) / 12.0f,
                                                                      2.0f * size.z() * float((i + j) % 13) / 12.0f);
                    bool single = false;
                    for (const SurfaceTriangle &t : triangles)
                        single = single || segmentCrossesTriangle(from, to, t);
                    // The answers must agree even for segments that start on a vertex or just
                    // touch an edge, so there is no tolerance.
                    QCOMPARE(paths.anyCrossed(to), single);
                    (single ? crossed : clear) += 1;
                }
                // to another vertex: along the surface
                const QVector3D vertex = triangles.at(size_t(i) * triangles.size() / 13).v[2].position;
                bool single = false;
                for (const SurfaceTriangle &t : triangles)
                    single = single || segmentCrossesTriangle(from, vertex, t);
                QCOMPARE(paths.anyCrossed(vertex), single);
            }
        }
        // both answers were asked for
        QVERIFY2(crossed > 50 && clear > 50, qPrintable(QStringLiteral("%1 crossed, %2 clear").arg(crossed).arg(clear)));
        // Without triangles there is nothing to cross, however long the segment is.
        QVERIFY(!SegmentsFrom(middle, {}).anyCrossed(hi + size));
    }

    void projectorsFaceTheRing()
    {
        CylinderScreenModel cylinder(nullptr);
        cylinder.setScreenShape();
        cylinder.mLayoutRule = 2;
        cylinder.mRows = 2;
        // With the rows told apart, front and side take the installation of their own row's
        // record. The two records differ, so a mix-up would show.
        cylinder.mSameForAllRows = false;
        cylinder.mRowProps[0]->installation = 1;
        cylinder.mRowProps[1]->installation = 0;
        cylinder.mAllRowsProp->installation = 1;
        auto ref = cylinderProjectorAt(0);
        // Tilt, zoom and lens shift on the reference are unusual values, so the checks on front
        // show that they were copied from it.
        ref->rotation.setX(-3.0f);
        ref->mZoom = 90.0f;
        ref->mLensShift.shiftH = 7.0f;
        auto front = cylinderProjectorAt(1), side = cylinderProjectorAt(2), far = cylinderProjectorAt(3);
        front->mLayoutWRatio = 0.5f;
        front->mLayoutHRatio = 0.5f;
        front->mLayoutRow = 0;
        side->mLayoutWRatio = 0.75f;
        side->mLayoutHRatio = 0.5f;
        side->mLayoutRow = 1;
        far->mLayoutWRatio = 0.0f;
        far->mLayoutRow = 99; // no record of its own: the all-rows record holds
        for (ProjectorModel *p : {front.get(), side.get(), far.get()})
            cylinder.addLayoutPrj(p);
        cylinder.layoutPrjToScreen(ref.get(), 7.0f);

        // The image is at the back wall, z = -4, and 7 m in front of that is z = 3. Half of the
        // height 2.2 gives 1.1.
        QVERIFY(fuzzyVec(front->position, QVector3D(0.0f, 1.1f, 3.0f)));
        QVERIFY(qAbs(front->rotation.y()) < 1e-3f);
        QCOMPARE(front->rotation.x(), -3.0f);
        QCOMPARE(front->mProjDistance, 7.0f);
        QCOMPARE(front->mInstallation, 1);
        QCOMPARE(front->mZoom, 90.0f);
        QCOMPARE(front->mLensShift.shiftH, 7.0f);
        // Ratio 0.75 is the angle pi, the wall at x = -4, so the projector stands 7 m from it at x
        // = 3. The tolerance is wider because the place is found between table entries.
        QVERIFY(fuzzyVec(side->position, QVector3D(3.0f, 1.1f, 0.0f), 0.05f));
        QVERIFY(qAbs(side->rotation.y() + 90.0f) < 1.0f);
        QCOMPARE(side->mInstallation, 0);
        QCOMPARE(far->mInstallation, 1);

        // No layers: nothing moves.
        cylinder.mRows = 0;
        // The origin serves as a marker: a layout that still ran would put the projector back at z
        // = 3.
        front->position = QVector3D();
        cylinder.layoutPrjToScreen(ref.get(), 7.0f);
        QCOMPARE(front->position, QVector3D());
    }
};

TRELVO_TEST(TestCylinderScreen, "CylinderScreen")
#include "tst_CylinderScreen.moc"
