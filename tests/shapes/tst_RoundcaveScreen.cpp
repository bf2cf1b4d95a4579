/*
 * Checks the four-walled cave screen from its mesh up to projector placement, on a default cave 6
 * m wide, 2.5 m high and 9 m deep. The mesh tests call setScreenShape after the sizes and open
 * sides are set, then read back the vertex lists, the perimeter and the hit-test quads it fills.
 * The layout tests go on from there: calcPrjPosRatio turns projector counts per face into ratios
 * along the perimeter, layoutPrjToScreen turns such ratios into positions and angles, and
 * resolveCollision moves bodies apart. The cave holds plain pointers to the projectors, which the
 * tests own.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "projectors/ProjectorModel.h"
#include "shapes/RoundcaveModel.h"
#include "shapes/ScreenSurface.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
// A projector with a usable lens: throw ratio 1 at 3 m, +-20 % horizontal
// and +-50 % vertical shift.
std::unique_ptr<ProjectorModel> layoutProjector(int index)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->mPrjIndex = index;
    // Minimum and maximum are equal, so this lens has a fixed image size for a given distance: 3 m
    // / 1.0 gives an image 3 m wide.
    prj->mThrowRatio = prj->mThrowRatioMin = prj->mThrowRatioMax = 1.0;
    prj->mProjDistance = 3.0f;
    prj->mLensShift.mode = 3;
    prj->mLensShift.hMin = -20.0f;
    prj->mLensShift.hMax = 20.0f;
    prj->mLensShift.vMin = -50.0f;
    prj->mLensShift.vMax = 50.0f;
    return prj;
}

// Compares by the length of the difference, so eps is an absolute distance in metres (the default
// is 0.1 mm) and works the same for coordinates near zero, where a relative comparison would be
// too strict.
bool roundcaveFuzzyVec(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() <= eps;
}

QVector3D roundcavePos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}
} // namespace

// Each test builds its own cave and projectors, so no state passes from one test or data row to
// the next.
class TestRoundcaveScreen : public QObject
{
    Q_OBJECT

private slots:
    void defaultCaveMeshes()
    {
        RoundcaveModel cave(nullptr);
        QCOMPARE(cave.mShapeType, int(ShapeRoundcave));
        QVERIFY(!cave.mSeeThrough);
        QVERIFY(cave.mInRoomCenter);
        QCOMPARE(cave.position, QVector3D(0.0f, 0.0f, -4.5f));
        cave.mShowGridLines = true;
        cave.setScreenShape();

        // Four walls, each drawn in an inner and an outer layer of two triangles: 4 x 2 x 6 = 48
        // vertices. The border takes 10 vertices per wall, and the perimeter is 2 x (6 + 9) = 30
        // m.
        QCOMPARE(cave.mVertices.size(), 48);
        QCOMPARE(cave.getBorderVertexCount(), 40);
        QCOMPARE(cave.getGridLineVertexCount(), 900);
        QCOMPARE(cave.mPerimeter, 30.0f);
        // The mesh lives in the cave's own frame, with the front wall at z = 0 and the back wall
        // at z = 9. The centre is therefore at z = 4.5 here, and the position of -4.5 brings it to
        // the room's origin.
        QCOMPARE(cave.mCenter, QVector3D(0.0f, 0.0f, 4.5f));
        QCOMPARE(cave.mFloorCorners[2], QVector3D(3.0f, 0.0f, 4.5f));
        QCOMPARE(cave.mFace3DQuads.size(), 4);
        QCOMPARE(cave.getSurfacePrimitive(), int(GL_TRIANGLES));

        PointGrid grid, normals;
        TexCoordGrid tex;
        makeRoundcaveSurfaceGrid(6.0f, 2.5f, 9.0f, grid, normals, tex, true);
        // Two rows, bottom and top. Each row has 2 points for each of 4 walls, 8 for the inner
        // layer and then 8 for the outer one, so index 8 is the first outer point. Index 3 ends
        // the second wall, after one short and one long side: 15 m of 30 m gives u = 0.5.
        QCOMPARE(grid.size(), 2);
        QCOMPARE(grid.at(0).size(), 16);
        // Texture u runs along the perimeter from the back-left corner.
        QCOMPARE(tex.at(1).at(3), QVector2D(0.5f, 1.0f));
        // The outer layer lies 0.02 m outside its wall and faces out.
        QVERIFY(roundcaveFuzzyVec(grid.at(0).at(8), QVector3D(-3.0f, 0.0f, 9.02f)));
        QCOMPARE(normals.at(0).at(8), QVector3D(0.0f, 0.0f, 1.0f));

        // A copy carries the shape, the perimeter and the open sides.
        RoundcaveModel copy(nullptr);
        cave.mBackOpen = true;
        copy.copyFrom(cave);
        QCOMPARE(copy.mPerimeter, 30.0f);
        QVERIFY(copy.mBackOpen && !copy.mSeeThrough);
        // copyFrom does not put the copy on top of its source: it stands 0.5 m further along x and
        // z, so z goes from -4.5 to -4.0.
        QCOMPARE(copy.position, QVector3D(0.5f, 0.0f, -4.0f));
        cave.mBackOpen = false;

        // Every grid line sits just inside a wall, never across the cave.
        for (const GLVertex &v : cave.mGridLines) {
            const QVector3D p = roundcavePos(v);
            const bool onWall = std::fabs(std::fabs(p.x()) - 3.0f) < 0.01f || std::fabs(p.z()) < 0.01f
                                || std::fabs(p.z() - 9.0f) < 0.01f;
            QVERIFY2(onWall, qPrintable(QStringLiteral("%1 %2 %3").arg(p.x()).arg(p.y()).arg(p.z())));
        }
    }

    void openSidesAndSeeThrough_data()
    {
        // Each closed wall adds 12 surface vertices, or 6 when see-through, as the outer layer is
        // then dropped. With the front open, 3 walls give 36 or 18. The border counts 10 per
        // closed wall in both modes, so back and left open leave 2 x 10 = 20.
        QTest::addColumn<bool>("seeThrough");
        QTest::addColumn<int>("openMask"); // 1 front, 2 back, 4 left, 8 right
        QTest::addColumn<int>("surface");
        QTest::addColumn<int>("border");
        QTest::newRow("see-through") << true << 0 << 24 << 40;
        QTest::newRow("see-through, front open") << true << 1 << 18 << 30;
        QTest::newRow("front open") << false << 1 << 36 << 30;
        QTest::newRow("back and left open") << false << 6 << 24 << 20;
        QTest::newRow("all open") << false << 15 << 0 << 0;
    }

    void openSidesAndSeeThrough()
    {
        QFETCH(bool, seeThrough);
        QFETCH(int, openMask);
        QFETCH(int, surface);
        QFETCH(int, border);
        RoundcaveModel cave(nullptr);
        cave.mSeeThrough = seeThrough;
        cave.mFrontOpen = openMask & 1;
        cave.mBackOpen = openMask & 2;
        cave.mLeftOpen = openMask & 4;
        cave.mRightOpen = openMask & 8;
        cave.setScreenShape();
        QCOMPARE(cave.mVertices.size(), surface);
        QCOMPARE(cave.mBorders.size(), border);
        // Open sides still answer hit tests.
        QCOMPARE(cave.mFace3DQuads.size(), 4);
        // A point on the front wall in room coordinates. It must hit in every row, including those
        // where the front has no triangles, because the test uses the quads and not the drawn
        // mesh.
        QVERIFY(cave.isPointOnSurface(QVector3D(0.0f, 1.0f, -4.5f)));
        // The normal tells the walls apart: the side walls also have vertices at z = 0, but their
        // normals lie along x. A front vertex left behind would sit at z near 0 with a normal
        // along z and fail.
        if (cave.mFrontOpen) {
            // Nothing left on the front side but the left and right walls' edges.
            for (const GLVertex &v : cave.mVertices)
                QVERIFY(v.position[2] > 0.01f || v.normal[2] == 0.0f);
        }
    }

    void degenerateSizesStayEmpty_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("depth");
        QTest::newRow("width 0") << 0.0f << 2.5f << 9.0f;
        QTest::newRow("depth 0") << 6.0f << 2.5f << 0.0f;
        QTest::newRow("height 0") << 6.0f << 0.0f << 9.0f;
        QTest::newRow("negative height") << 6.0f << -1.0f << 9.0f;
        QTest::newRow("height not a number") << 6.0f << std::nanf("") << 9.0f;
        QTest::newRow("infinite height") << 6.0f << float(INFINITY) << 9.0f;
    }

    void degenerateSizesStayEmpty()
    {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(float, depth);
        RoundcaveModel cave(nullptr);
        // A valid build comes first, so the lists hold vertices and the perimeter is 30. The
        // second build must then clear the old mesh instead of leaving it, while the perimeter
        // keeps its last valid value.
        cave.setScreenShape();
        QCOMPARE(cave.mPerimeter, 30.0f);
        cave.mWidth = width;
        cave.mHeight = height;
        cave.mDepth = depth;
        cave.mShowGridLines = true;
        cave.setScreenShape(); // must end
        QVERIFY(cave.mVertices.isEmpty());
        QVERIFY(cave.mBorders.isEmpty());
        QCOMPARE(cave.mPerimeter, 30.0f);
        // Written as a negated comparison so that NaN counts as a bad height too; infinity passes
        // that part and is caught by isfinite. For a zero width or depth the grid lines are left
        // unchecked.
        if (!(height > 0.0f) || !std::isfinite(height))
            QVERIFY(cave.mGridLines.isEmpty());
    }

    void gridLineRows()
    {
        PointGrid grid, normals;
        makeRoundcaveGridLineGrid(6.0f, 2.5f, 9.0f, grid, normals, false);
        QCOMPARE(grid.size(), 2);
        QCOMPARE(grid.at(0).size(), 33);
        // Row 1 is the top edge. Grid-line rows start in the middle of the front wall, unlike the
        // surface grid, which starts at the back-left corner.
        QCOMPARE(grid.at(1).first(), QVector3D(0.0f, 2.5f, 0.0f));

        // An open back ends each row at the back-left corner.
        makeRoundcaveGridLineGrid(6.0f, 2.5f, 9.0f, grid, normals, true);
        // The same lists are passed again, so the call must replace their contents and not append.
        // Without the back wall 6 of the 33 points go, leaving 27.
        QCOMPARE(grid.at(0).size(), 27);
        QCOMPARE(grid.at(0).last(), QVector3D(-3.0f, 0.0f, 9.0f));
        QCOMPARE(normals.at(0).last(), QVector3D(0.0f, 0.0f, -1.0f));

        // No horizontal line at the top of a 2.75 m cave: the border draws it.
        RoundcaveModel cave(nullptr);
        cave.mHeight = 2.75f;
        cave.mShowGridLines = true;
        cave.setScreenShape();
        QCOMPARE(cave.mGridLines.size(), 900);
        float highestLevel = 0.0f;
        // The upright lines come first and reach the full 2.75 m, so the search starts after their
        // 132 vertices. The other 768 make 6 levels of 128 vertices, at 0 to 2.5 m in steps of 0.5
        // m, the same total as for a 2.5 m cave.
        for (int i = 132; i < cave.mGridLines.size(); ++i)
            highestLevel = qMax(highestLevel, cave.mGridLines.at(i).position[1]);
        QCOMPARE(highestLevel, 2.5f);
    }

    void largeCaveGridLinesFitTheirBuffer()
    {
        RoundcaveModel cave(nullptr);
        cave.mWidth = 20.0f;
        cave.mDepth = 20.0f;
        cave.mHeight = 10.0f;
        cave.mShowGridLines = true;
        // Has to be set before the build that logs the message. Qt Test fails the test if the
        // expected message does not arrive, so this also proves that the thinning took place.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("grid lines thinned"));
        cave.setScreenShape();
        QVERIFY(cave.mGridLines.size() <= RoundcaveModel::kMaxGridLineVertices);
        // The lower bound keeps thinning from passing by dropping nearly everything, since an
        // almost empty list would also fit the buffer.
        QVERIFY(cave.mGridLines.size() > 2000);
        QVERIFY(cave.mVertices.size() <= RoundcaveModel::kMaxSurfaceVertices);
        QVERIFY(cave.mBorders.size() <= RoundcaveModel::kMaxBorderVertices);

        // Thinned lines still stay on their walls, and every level is there.
        QSet<int> levels;
        for (int i = 0; i + 1 < cave.mGridLines.size(); i += 2) {
            const QVector3D a = roundcavePos(cave.mGridLines.at(i)), b = roundcavePos(cave.mGridLines.at(i + 1));
            // Vertices come in pairs, one per line. Two ends on one wall share x or z; a line
            // cutting across a corner would differ in both.
            const bool sameWall = std::fabs(a.x() - b.x()) < 0.01f || std::fabs(a.z() - b.z()) < 0.01f;
            QVERIFY(sameWall);
            if (std::fabs(a.y() - b.y()) < 1e-4f)
                levels.insert(qRound(a.y() * 2.0f));
        }
        // Levels are 0.5 m apart, so doubling the height gives a whole number per level and
        // rounding absorbs float noise. Heights 0 to 10 m give the keys 0 to 20, which is 21
        // levels.
        QCOMPARE(levels.size(), 21);
    }

    void pointsOnTheWalls_data()
    {
        // Points are in room coordinates: the default cave has its side walls at x = -3 and 3 and
        // its front and back at z = -4.5 and 4.5. The row at x = 3.02 shows that a point 2 cm off
        // a wall still counts as on it.
        QTest::addColumn<QVector3D>("point");
        QTest::addColumn<bool>("on");
        QTest::newRow("front wall") << QVector3D(0.0f, 1.0f, -4.5f) << true;
        QTest::newRow("left wall") << QVector3D(-3.0f, 1.0f, 0.0f) << true;
        QTest::newRow("right wall, just off") << QVector3D(3.02f, 2.0f, 2.0f) << true;
        QTest::newRow("back wall") << QVector3D(1.0f, 2.0f, 4.5f) << true;
        QTest::newRow("centre") << QVector3D(0.0f, 1.0f, 0.0f) << false;
        QTest::newRow("above the front") << QVector3D(0.0f, 3.0f, -4.5f) << false;
        QTest::newRow("beside the front") << QVector3D(4.0f, 1.0f, -4.5f) << false;
    }

    void pointsOnTheWalls()
    {
        QFETCH(QVector3D, point);
        QFETCH(bool, on);
        RoundcaveModel cave(nullptr);
        QVERIFY(!cave.isPointOnSurface(point)); // no quads yet
        cave.setScreenShape();
        QCOMPARE(cave.isPointOnSurface(point), on);
    }

    // The layout means to light the closed faces only: an open side's
    // share of the walk round the walls is left out, and only its points.
    void layoutLightsClosedFaces_data()
    {
        QTest::addColumn<int>("open"); // a face, or -1
        // Each share is the face's length over the 30 m perimeter: 6 / 30 = 0.2 for front and
        // back, 9 / 30 = 0.3 for the sides.
        QTest::addColumn<double>("share"); // of the walk left out
        QTest::newRow("all closed") << -1 << 0.0;
        QTest::newRow("front open") << int(RoundcaveFront) << 0.2;
        QTest::newRow("back open") << int(RoundcaveBack) << 0.2;
        QTest::newRow("left open") << int(RoundcaveLeft) << 0.3;
        QTest::newRow("right open") << int(RoundcaveRight) << 0.3;
    }

    void layoutLightsClosedFaces()
    {
        QFETCH(int, open);
        QFETCH(double, share);
        RoundcaveModel cave(nullptr); // 6 m wide, 9 m deep
        cave.mFrontOpen = open == RoundcaveFront;
        cave.mBackOpen = open == RoundcaveBack;
        cave.mLeftOpen = open == RoundcaveLeft;
        cave.mRightOpen = open == RoundcaveRight;
        cave.setScreenShape();
        const float w = cave.getWidth(), d = cave.mDepth;
        QCOMPARE(w, 6.0f);
        QCOMPARE(d, 9.0f);
        constexpr int kSteps = 600;
        int left = 0;
        for (int i = 0; i < kSteps; ++i) {
            // Samples the middle of each step, so none falls exactly on a corner, where two faces
            // meet: the front ends at 0.2, between samples 119 and 120.
            const float wr = (float(i) + 0.5f) / float(kSteps);
            if (cave.layoutLights(wr, 0.5f))
                continue;
            ++left;
            const QVector3D p = calcRoundcavePoint(w, cave.getHeight(), d, wr, 0.5f).point;
            // The distances are indexed by the face constants, so their order is front, back,
            // left, right. That differs from mFacePrjCounts, which runs front, right, back, left;
            // mixing the two up would test the wrong wall.
            const float off[4] = {std::fabs(p.z()), std::fabs(p.z() - d), std::fabs(p.x() + 0.5f * w),
                                  std::fabs(p.x() - 0.5f * w)};
            // The check on open comes first because it is -1 when all faces are closed: any unlit
            // sample then fails there, before the array is indexed.
            QVERIFY2(open >= 0 && off[open] < 1e-3f, qPrintable(QStringLiteral("wr %1").arg(double(wr))));
        }
        // An open front should leave out 120 of 600 samples. Two samples of tolerance allow for
        // rounding at the two ends of the open face.
        QVERIFY(std::fabs(double(left) / kSteps - share) <= 2.0 / kSteps);
    }

    void faceOfAFloorPoint_data()
    {
        QTest::addColumn<float>("yaw");
        QTest::addColumn<QVector3D>("offset"); // from the centre, cave frame
        QTest::addColumn<int>("face");
        QTest::newRow("behind") << 0.0f << QVector3D(0, 0, 3) << int(RoundcaveBack);
        QTest::newRow("in front") << 0.0f << QVector3D(0, 0, -3) << int(RoundcaveFront);
        QTest::newRow("left") << 0.0f << QVector3D(-2, 0, 0) << int(RoundcaveLeft);
        QTest::newRow("right") << 0.0f << QVector3D(2, 0, 0) << int(RoundcaveRight);
        // The diagonal rows aim exactly at a corner, where two faces tie. The rule they fix is
        // that both back corners belong to the back wall, and the front corners to the left and
        // right walls.
        QTest::newRow("back-right diagonal") << 0.0f << QVector3D(3, 0, 4.5f) << int(RoundcaveBack);
        QTest::newRow("back-left diagonal") << 0.0f << QVector3D(-3, 0, 4.5f) << int(RoundcaveBack);
        QTest::newRow("front-left diagonal") << 0.0f << QVector3D(-3, 0, -4.5f) << int(RoundcaveLeft);
        QTest::newRow("front-right diagonal") << 0.0f << QVector3D(3, 0, -4.5f) << int(RoundcaveRight);
        QTest::newRow("turned cave, behind") << 90.0f << QVector3D(0, 0, 3) << int(RoundcaveBack);
        QTest::newRow("turned cave, left") << 90.0f << QVector3D(-2, 0, 0) << int(RoundcaveLeft);
    }

    void faceOfAFloorPoint()
    {
        QFETCH(float, yaw);
        QFETCH(QVector3D, offset);
        QFETCH(int, face);
        RoundcaveModel cave(nullptr);
        cave.rotation.setY(yaw);
        cave.updateModelMatrix();
        cave.setScreenShape();
        // The centre and the offset are both in the cave's frame, so they are added before mapping
        // to the room. A turned cave must therefore give the same face as an unturned one.
        const QVector3D world = cave.mTransform.map(cave.mCenter + offset);
        // The height of 7 m is far above the 2.5 m walls and must not matter: the face depends on
        // the place on the floor.
        QCOMPARE(cave.calcPointFaceIndex(world.x(), 7.0f, world.z()), face);
    }

    void imageCentresAlongAFace_data()
    {
        QTest::addColumn<int>("count");
        // The order is part of the contract: images left of the middle come first, counted
        // outwards, then the middle one if the count is odd, then those to the right.
        QTest::addColumn<QList<float>>("expected"); // in units of s around 0.5 + offset
        QTest::newRow("one") << 1 << QList<float>{0.0f};
        QTest::newRow("two") << 2 << QList<float>{-0.5f, 0.5f};
        QTest::newRow("four") << 4 << QList<float>{-0.5f, -1.5f, 0.5f, 1.5f};
        QTest::newRow("five") << 5 << QList<float>{-1.0f, -2.0f, 0.0f, 1.0f, 2.0f};
        QTest::newRow("none") << 0 << QList<float>{};
    }

    void imageCentresAlongAFace()
    {
        QFETCH(int, count);
        QFETCH(QList<float>, expected);
        const float r = 0.3f, blend = 10.0f, offset = 0.05f;
        // The step between neighbouring centres is the image width less the blend: 0.3 - 0.03 =
        // 0.27 of the face. Two images around 0.5 + 0.05 then sit at 0.415 and 0.685.
        const float s = r - r * blend / 100.0f;
        // Starts with a stale value to prove that calcWratios clears the list, which matters most
        // for a count of 0, where the result must be empty.
        QList<float> out{42.0f};
        RoundcaveModel::calcWratios(count, r, blend, offset, out);
        QCOMPARE(out.size(), expected.size());
        for (int i = 0; i < out.size(); ++i)
            QVERIFY(qFuzzyCompare(out.at(i), offset + 0.5f + expected.at(i) * s));
    }

    void perimeterRatiosByFace()
    {
        RoundcaveModel cave(nullptr);
        cave.setScreenShape();
        cave.mFacePrjCounts = {2, 3, 2, 3};
        cave.mRows = 1;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 4; ++i) {
            prjs.push_back(layoutProjector(i));
            cave.addLayoutPrj(prjs.back().get());
        }
        const double imageW = 2.0, imageH = 2.5;
        QList<QPair<float, float>> ratios;
        cave.calcPrjPosRatio(imageW, imageH, &ratios);
        // One row of 2 + 3 + 2 + 3 images gives ten places for four projectors. The list reports
        // them all, while only the first four are handed out.
        QCOMPARE(ratios.size(), 10);

        // Faces in the order of mFacePrjCounts: front, right, back, left. A ratio within a face is
        // scaled by its share of the perimeter and added to its start. On the front, 2 m images
        // are 1/3 of the face and step by 0.3, so two centres at 0.35 and 0.65 become 0.07 and
        // 0.13.
        const float start[4] = {0.0f, 0.2f, 0.5f, 0.7f};
        const float span[4] = {0.2f, 0.3f, 0.2f, 0.3f};
        const float length[4] = {6.0f, 9.0f, 6.0f, 9.0f};
        int i = 0;
        for (int face = 0; face < 4; ++face) {
            QList<float> w;
            RoundcaveModel::calcWratios(cave.mFacePrjCounts.at(face), float(imageW) / length[face], cave.mBlendH,
                                        0.0f, w);
            for (float wr : w) {
                QVERIFY(qAbs(ratios.at(i).first - (start[face] + span[face] * wr)) < 1e-5f);
                QCOMPARE(ratios.at(i).second, 0.5f);
                ++i;
            }
        }
        // The first four positions went to the four projectors.
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(prjs[size_t(k)]->mLayoutWRatio, ratios.at(k).first);
            QCOMPARE(prjs[size_t(k)]->mLayoutRow, 0);
        }

        // Missing face counts and no rows place nothing, without a crash.
        cave.mFacePrjCounts = {1};
        cave.calcPrjPosRatio(imageW, imageH, &ratios);
        QCOMPARE(ratios.size(), 1);
        // With no rows the list from the previous call must be emptied too, not just left as it
        // was.
        cave.mRows = 0;
        cave.calcPrjPosRatio(imageW, imageH, &ratios);
        QVERIFY(ratios.isEmpty());
    }

    // A face given more columns than images of the width need (more
    // projectors laid out than estimated) draws them closer: its outermost
    // centres stay half a blend inside its ends, as a planned count's do,
    // rather than crossing onto the next wall. A planned count is untouched.
    void crowdedFaceKeepsItsImages_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<bool>("crowded");
        // 9 m at 2 m images and 10 % blend need 5
        QTest::newRow("as needed") << 5 << false;
        QTest::newRow("two more") << 7 << true;
    }
    void crowdedFaceKeepsItsImages()
    {
        QFETCH(int, cols);
        QFETCH(bool, crowded);
        RoundcaveModel cave(nullptr);
        cave.setScreenShape();
        cave.mFacePrjCounts = {0, cols, 0, 0};
        cave.mRows = 1;
        const double imageW = 2.0;
        QList<QPair<float, float>> ratios;
        cave.calcPrjPosRatio(imageW, 2.5, &ratios);
        QCOMPARE(ratios.size(), cols);
        // the right face: perimeter ratios 0.2 to 0.5 over its 9 m
        QList<float> metres;
        // Turns a perimeter ratio back into metres from the start of the right face. The sort
        // after it is needed because the centres are listed outwards from the middle, not from end
        // to end.
        for (const auto &ratio : qAsConst(ratios))
            metres.append((ratio.first - 0.2f) / 0.3f * 9.0f);
        std::sort(metres.begin(), metres.end());
        // Half of the 10 % blend of a 2 m image is 0.1 m. Five images step by 1.8 m from 0.9 to
        // 8.1 m and stay inside; seven at that step would run from -0.9 to 9.9 m, past both ends
        // of the wall.
        const float halfBlend = 0.5f * 0.1f * float(imageW);
        if (!crowded) {
            QList<float> planned;
            RoundcaveModel::calcWratios(cols, float(imageW) / 9.0f, cave.mBlendH, 0.0f, planned);
            std::sort(planned.begin(), planned.end());
            for (int i = 0; i < cols; ++i)
                QVERIFY(qAbs(metres.at(i) - planned.at(i) * 9.0f) < 1e-4f);
            QVERIFY(metres.first() > halfBlend);
            return;
        }
        // Crowded centres are spread evenly between 0.1 and 8.9 m, so seven of them step by 8.8 /
        // 6, about 1.47 m, in place of 1.8 m.
        QVERIFY2(qAbs(metres.first() - halfBlend) < 1e-4f, qPrintable(QString::number(double(metres.first()))));
        QVERIFY(qAbs(metres.last() - (9.0f - halfBlend)) < 1e-4f);
        for (int i = 1; i + 1 < cols; ++i)
            QVERIFY(qAbs((metres.at(i + 1) - metres.at(i)) - (metres.at(1) - metres.at(0))) < 1e-4f);
    }

    void projectorsFaceTheirWall()
    {
        RoundcaveModel cave(nullptr);
        cave.setScreenShape();
        cave.mSameForAllRows = false;
        // The two records get different values, so the result shows which one was used: row 0 has
        // its own record and gives 0, row 20 has none and gives 1.
        cave.mRowProps[0]->installation = 0;
        cave.mAllRowsProp->installation = 1;
        auto ref = layoutProjector(0);
        ref->rotation.setX(5.0f);
        ref->mZoom = 120.0f;
        ref->mLensShift.shiftV = 12.0f;
        auto front = layoutProjector(1), right = layoutProjector(2);
        front->mLayoutWRatio = 0.1f;
        front->mLayoutHRatio = 0.5f;
        front->mLayoutRow = 0;
        right->mLayoutWRatio = 0.35f;
        right->mLayoutHRatio = 0.5f;
        right->mLayoutRow = 20; // past the row records: the all-rows record holds
        cave.addLayoutPrj(front.get());
        cave.addLayoutPrj(right.get());
        cave.layoutPrjToScreen(ref.get(), 2.0f);

        // Ratio 0.1 is the middle of the front wall, at room z = -4.5. A throw of 2 m puts the
        // projector at z = -2.5, and half of the 2.5 m height at y = 1.25. The distance passed in
        // counts, not the reference's own 3 m.
        QVERIFY(roundcaveFuzzyVec(front->position, QVector3D(0.0f, 1.25f, -2.5f)));
        // Adding 0.0f turns a negative zero into a plain zero.
        QCOMPARE(front->rotation.y() + 0.0f, 0.0f);
        QCOMPARE(front->rotation.x(), 5.0f);
        QCOMPARE(front->mProjDistance, 2.0f);
        QCOMPARE(front->mInstallation, 0);
        QCOMPARE(front->mZoom, 120.0f);
        QCOMPARE(front->mLensShift.shiftV, 12.0f);

        // Ratio 0.35 is the middle of the right wall, at x = 3, so the projector stands at x = 1
        // and is turned by 90 degrees.
        QVERIFY(roundcaveFuzzyVec(right->position, QVector3D(1.0f, 1.25f, 0.0f)));
        QCOMPARE(right->rotation.y(), 90.0f);
        QCOMPARE(right->mInstallation, 1);

        // No rows: nothing moves.
        cave.mRows = 0;
        front->position = QVector3D();
        cave.layoutPrjToScreen(ref.get(), 2.0f);
        QCOMPARE(front->position, QVector3D());
    }

    void collisionMoves()
    {
        RoundcaveModel cave(nullptr);
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 4; ++i) {
            prjs.push_back(layoutProjector(i));
            prjs.back()->position = QVector3D(0.3f * i, 0.0f, 0.0f);
            prjs.back()->mLayoutWRatio = 0.1f + 0.01f * i;
            cave.addLayoutPrj(prjs.back().get());
        }

        // A group of one and a group of four move nothing.
        QCOMPARE(cave.resolveCollision({{0}, {0, 1, 2, 3}}), 1);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(prjs[size_t(i)]->position, QVector3D(0.3f * i, 0.0f, 0.0f));

        // Two side by side move apart by what they overlap, within the lens.
        QCOMPARE(cave.resolveCollision({{0, 1}}), 1);
        // A body width of 0.432 m plus 0.05 m clearance on both sides needs 0.532 m between
        // centres. They stand 0.3 m apart, so 0.232 m is missing and each moves outwards by half,
        // 0.116 m.
        const float need = 0.432f + 2 * 0.05f - 0.3f;
        QVERIFY(qAbs(prjs[0]->position.x() - (-need / 2)) < 1e-4f);
        QVERIFY(qAbs(prjs[1]->position.x() - (0.3f + need / 2)) < 1e-4f);

        // Up/down: stacked as on every screen, the upper one lifted by a
        // body height and both clearances; the lower one stays.
        cave.mCollisionDir = 1;
        prjs[2]->position = QVector3D(0.6f, 0.0f, 0.0f);
        prjs[3]->position = QVector3D(0.9f, 0.0f, 0.0f);
        cave.resolveCollision({{3, 2}});
        const float lift = prjs[2]->mDimensions.y() + 2 * prjs[2]->mBodyMargins.y();
        // The lift is kept in mLockOffset. The bound of 0.1 m makes sure the body has a real
        // height; with zero dimensions the second comparison would hold without any lift.
        QVERIFY2(lift > 0.1f && qAbs(prjs[2]->mLockOffset.y() - lift) < 1e-4f,
                 qPrintable(QString::number(prjs[2]->mLockOffset.y())));
        QCOMPARE(prjs[3]->position, QVector3D(0.9f, 0.0f, 0.0f));
    }

    // A small cave thrown across its middle from a desk by a lens that
    // cannot shift: a front and a side body meet at the corner of the square
    // they stand on. One steps back, zoomed in to keep its image, at a height
    // and tilt of its own; the other keeps its place. No body stands below
    // the stand height and the row's lowest stands on it.
    void neighbouringFacesStepApart()
    {
        RoundcaveModel cave(nullptr);
        cave.mWidth = cave.mDepth = 4.0f;
        cave.mHeight = 3.0f;
        cave.position = QVector3D(0.0f, 0.0f, -2.0f);
        cave.updateModelMatrix();
        cave.setScreenShape();
        cave.mRows = 1;
        cave.mAllRowsProp->installation = 0;
        auto ref = layoutProjector(0), front = layoutProjector(1), right = layoutProjector(2);
        for (ProjectorModel *p : {ref.get(), front.get(), right.get()}) {
            // This lens can zoom, unlike the one layoutProjector sets up. The image is 2.863 /
            // 1.36 = 2.105 m wide and can be kept from 2.863 m up to 2.105 x 2.18, about 4.59 m,
            // which is the room a body has for stepping back.
            p->mThrowRatio = p->mThrowRatioMin = 1.36;
            p->mThrowRatioMax = 2.18;
            p->mZoom = 100.0f;
            p->mImageAspect = PrjAR_16_9;
            p->mOffset = 112.0f;
            p->mLensShift = {};
            p->mDimensions = QVector3D(0.336f, 0.104f, 0.262f);
            p->mBodyBounds.reset();
            // The two corners span 0.336 x 0.104 x 0.262 m, the same size as mDimensions, so both
            // descriptions of the body agree.
            p->mBodyBounds.extend(-0.168f, 0.0f, -0.262f);
            p->mBodyBounds.extend(0.168f, 0.104f, 0.0f);
        }
        // Each wall is a quarter of the perimeter, so these ratios lie about 0.95 m left of the
        // front's middle and 0.95 m behind the right wall's middle. From 2.863 m away the two
        // would stand near (-0.95, 0.86) and (-0.86, 0.95) in x and z, about 0.12 m apart and thus
        // overlapping.
        front->mLayoutWRatio = 0.0657895f;
        right->mLayoutWRatio = 0.434211f;
        for (ProjectorModel *p : {front.get(), right.get()}) {
            p->mLayoutHRatio = 0.855263f;
            p->mLayoutRow = 0;
            cave.addLayoutPrj(p);
        }
        const float imageScale = 2.863f / 1.36f;
        cave.layoutPrjToScreen(ref.get(), 2.863f);
        const QVector3D &m = cave.mCollisionMargin;
        for (ProjectorModel *p : {front.get(), right.get()})
            p->updateModelMatrix();
        QVERIFY(!layoutmath::placedBodyBox(*front, m.x(), m.y(), m.z())
                     .intersects(layoutmath::placedBodyBox(*right, m.x(), m.y(), m.z())));
        QVERIFY(front->mZoom < 100.0f);
        QCOMPARE(right->mZoom, 100.0f);
        // Distance over throw ratio is the image width. It has to stay at 2.105 m although the
        // front projector has moved back and its zoom has dropped.
        QVERIFY(qAbs(front->mProjDistance / float(front->mThrowRatio) - imageScale) < 1e-3f);
        // bottoms on or above the stand, the lowest on it
        float lowest = INFINITY;
        for (ProjectorModel *p : {front.get(), right.get()}) {
            // 0.052 is half the body height of 0.104 m, taking the position as the middle of the
            // body.
            const float bottom = p->position.y() - 0.052f;
            QVERIFY2(bottom > cave.mStandHeight - 1e-3f, qPrintable(QString::number(double(bottom))));
            lowest = std::min(lowest, bottom);
        }
        QVERIFY(qAbs(lowest - cave.mStandHeight) < 1e-3f);
        // and neither stands in the other's light
        const SurfaceTree surface(screenTriangles(&cave));
        // Checked both ways, because one projector can stand clear of the other's light while its
        // own light is blocked.
        QVERIFY(!front->lightMeetsBody(*right, &surface));
        QVERIFY(!right->lightMeetsBody(*front, &surface));
        // each still faces its image
        for (ProjectorModel *p : {front.get(), right.get()}) {
            const SurfacePoint sp = calcRoundcavePoint(4.0f, 3.0f, 4.0f, p->mLayoutWRatio, p->mLayoutHRatio);
            const QVector3D aim = cave.mTransform.map(sp.point);
            QVector3D dir, side, up;
            p->getLightFrame(&dir, &side, &up);
            const QVector3D toAim = aim - p->getLensPosition();
            const float depth = QVector3D::dotProduct(toAim, dir);
            // Limits the sideways miss to 1 % of the distance, about 3 cm at 2.9 m. A projector
            // facing away would have a negative depth and fail as well. The miss along up is not
            // limited.
            QVERIFY(qAbs(QVector3D::dotProduct(toAim, side)) < 0.01f * depth);
        }
    }

    void collisionWithoutLensShiftStaysFinite()
    {
        RoundcaveModel cave(nullptr);
        auto a = layoutProjector(0), b = layoutProjector(1), c = layoutProjector(2);
        for (ProjectorModel *p : {a.get(), b.get(), c.get()}) {
            // With an empty shift range there is nothing to make up for a moved body, and dividing
            // by the range would give infinity or NaN. Bodies 0.2 m apart overlap, so the
            // collision code does have work to do.
            p->mLensShift.hMin = p->mLensShift.hMax = 0.0f;
            p->mLensShift.vMin = p->mLensShift.vMax = 0.0f;
            cave.addLayoutPrj(p);
        }
        a->position = QVector3D(0.0f, 1.0f, 0.0f);
        b->position = QVector3D(0.2f, 1.0f, 0.0f);
        c->position = QVector3D(0.4f, 1.0f, 0.0f);
        // The second direction runs on whatever the first left behind; positions are not reset in
        // between. The comparisons after the loop therefore cover both.
        for (int dir : {0, 1}) {
            cave.mCollisionDir = dir;
            cave.resolveCollision({{0, 1}, {0, 1, 2}});
            for (ProjectorModel *p : {a.get(), b.get(), c.get()}) {
                QVERIFY(std::isfinite(p->position.x()) && std::isfinite(p->position.y()));
                QVERIFY(std::isfinite(p->mLensShift.shiftH) && std::isfinite(p->mLensShift.shiftV));
            }
        }
        QCOMPARE(a->position, QVector3D(0.0f, 1.0f, 0.0f));
        QCOMPARE(c->position, QVector3D(0.4f, 1.0f, 0.0f));
    }
};

// Registers the class with the test runner. The moc include has to follow the class, since a
// Q_OBJECT class defined in a source file needs its generated code compiled after its definition.
TRELVO_TEST(TestRoundcaveScreen, "RoundcaveScreen")
#include "tst_RoundcaveScreen.moc"
