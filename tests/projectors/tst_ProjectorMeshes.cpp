/*
 * Builds one ProjectorModel per case, sets its public fields directly, calls a mesh builder and
 * compares the resulting vertex list with figures worked out by hand. Line lists are read in
 * pairs, so an even index starts a segment. The cases share three globals: the room size and the
 * saved body-type table, both handled in initTestCase, and the current projector index, which the
 * edge colour case sets and puts back to -1. The later cases check that a full rebuild repeats
 * itself, that a screen layout refreshes the guide lines, and that the buffer limits cover the
 * list sizes.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/MeshCache.h"
#include "core/ModelRegistry.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {
// The tolerance is absolute and inclusive. A NaN on either side makes the comparison false, so a
// broken coordinate fails the check.
bool meshNear(float a, float b, float eps = 1e-4f)
{
    return std::fabs(a - b) <= eps;
}

QVector3D pos(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

bool sameList(const GLVertexList &a, const GLVertexList &b)
{
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), a.size() * sizeof(GLVertex)) == 0;
}

void meshSetupLens(ProjectorModel &prj)
{
    // Throw ratio is distance over width, so an image 4 m away is 2 m wide. Equal panel and image
    // aspects leave no letter-box, and offset 50 centres the image on the axis.
    prj.mThrowRatio = 2.0;
    prj.mPanelAspect = PrjAR_16_10;
    prj.mImageAspect = PrjAR_16_10;
    prj.mOffset = 50.0f;
}

// The room of every guide-line case: 8 x 4.5 x 10.
void setupRoom()
{
    // The origin is in the middle of the floor, which puts the walls at x = -4 and 4 and z = -5
    // and 5, the floor at y = 0 and the ceiling at y = 4.5.
    globalSettings.roomWidth = 8.0f;
    globalSettings.roomHeight = 4.5f;
    globalSettings.roomDepth = 10.0f;
}
} // namespace

class TestProjectorMeshes : public QObject
{
    Q_OBJECT
    QList<QStringList> mSavedTypes;

private slots:
    void initTestCase()
    {
        // Must be saved before bodyBorder() overwrites the table. Qt Test runs this slot ahead of
        // every test and cleanupTestCase() after the last one.
        mSavedTypes = prjModelsByType[BrandQZ];
        setupRoom();
    }
    void cleanupTestCase() { prjModelsByType[BrandQZ] = mSavedTypes; }

    void frustum_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("trace");
        QTest::addColumn<float>("length");
        QTest::newRow("near") << 0 << false << 0.5f;
        // The test sets mProjDistance to 3, so this row expects half of it and the extreme row
        // twice it. The far-plane row expects 80 and ignores the distance.
        QTest::newRow("half") << 1 << false << 1.5f;
        QTest::newRow("to screen follows the far plane") << 2 << false << 80.0f;
        QTest::newRow("extreme") << 3 << true << 6.0f;
        QTest::newRow("unknown type is near") << 7 << true << 0.5f;
    }
    void frustum()
    {
        QFETCH(int, type);
        QFETCH(bool, trace);
        QFETCH(float, length);
        ProjectorModel prj(nullptr, QString(), QString());
        meshSetupLens(prj);
        prj.mFrustumType = type;
        prj.mProjDistance = 3.0f;
        prj.mShowLightTrace = trace;
        // lens centre 0.1 in front of the head, extension 0.04
        prj.mPupilWide = 0.1f;
        prj.mPupilTele = 0.1f;
        prj.mHdrDimensions.setZ(0.04f);
        prj.createLightFrustum();

        // Four edges from the apex take vertices 0 to 7 and the rectangle's four sides 8 to 15.
        // The light trace adds one more segment, 16 and 17.
        QCOMPARE(prj.mFrustumVertices.size(), trace ? 18 : 16);
        // For the near row q is 0.1 - 0.04 + 0.5 = 0.56, so the corners lie at z = -0.56 and the
        // image is 0.28 wide.
        const float q = 0.1f - 0.04f + length;
        QVERIFY(meshNear(pos(prj.mFrustumVertices.at(0)).z(), 0.06f));
        QVERIFY2(meshNear(pos(prj.mFrustumVertices.at(1)).z(), -q), qPrintable(QString::number(pos(prj.mFrustumVertices.at(1)).z())));
        // throw ratio 2: the image is q / 2 wide, centred with a centred offset
        const QVector3D tl = pos(prj.mFrustumVertices.at(1));
        const QVector3D tr = pos(prj.mFrustumVertices.at(3));
        QVERIFY(meshNear(tr.x() - tl.x(), q / 2.0f, 1e-3f));
        if (trace)
            QVERIFY(pos(prj.mFrustumVertices.at(17)) == QVector3D(0.0f, 0.0f, -q));
    }

    void frustumApexAndEdgeColour()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        meshSetupLens(prj);
        prj.mPupilWide = prj.mPupilTele = 0.1f;
        // The pupil distances are 0.1, yet this flag must put the apex exactly at the body's
        // origin.
        prj.mIsUst = true;
        prj.mPrjIndex = 3;
        modelRegistry.projectors.current = 0;
        prj.createLightFrustum();
        QVERIFY(pos(prj.mFrustumVertices.at(0)) == QVector3D(0.0f, 0.0f, 0.0f));
        // not the current projector: the edges are dimmed, the rectangle stays white
        QVERIFY(meshNear(prj.mFrustumVertices.at(0).color[0], 165.0f / 255.0f, 0.003f));
        QCOMPARE(prj.mFrustumVertices.at(8).color[0], 1.0f);
        prj.mPrjIndex = 0;
        prj.createLightFrustum();
        // One colour step is 1/255, about 0.0039, so a tolerance of 0.003 accepts the level 242
        // but neither neighbour.
        QVERIFY(meshNear(prj.mFrustumVertices.at(0).color[0], 242.0f / 255.0f, 0.003f));
        modelRegistry.projectors.current = -1;
    }

    void guideLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("highlight");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("count");
        QTest::newRow("off") << int(GuideLineOff) << 5 << 0 << 0;
        QTest::newRow("auto, no handle") << int(GuideLineAuto) << 0 << 0 << 0;
        // Each guide line takes two vertices. The arrow gives two wall lines, the plane four and
        // the always mode six, and one line for the move comes on top: 3, 5 and 7 segments, or 6,
        // 10 and 14 vertices.
        QTest::newRow("auto, y arrow") << int(GuideLineAuto) << 5 << 0 << 6;
        QTest::newRow("auto, xy plane") << int(GuideLineAuto) << 1 << 0 << 10;
        QTest::newRow("always") << int(GuideLineAlways) << 0 << 0 << 14;
        QTest::newRow("always, along the projector") << int(GuideLineAlways) << 0 << 1 << 14;
    }
    void guideLines()
    {
        QFETCH(int, mode);
        QFETCH(int, highlight);
        QFETCH(int, align);
        QFETCH(int, count);
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mGuideLineMode = mode;
        prj.mGizmoHighlight = highlight;
        prj.mGuideLineAlign = align;
        // The start differs from the position by 0.5 in x, so a line drawn from the wrong one of
        // the two points is noticed.
        prj.dragStartPosition = QVector3D(1.0f, 2.0f, -1.0f);
        prj.position = QVector3D(1.5f, 2.0f, -1.0f);
        prj.rotation = QVector3D(0.0f, 90.0f, 0.0f);
        // an old list must not survive a rebuild that draws nothing
        prj.mGuideLineVertices.resize(3);
        prj.createGuideLines();
        QCOMPARE(prj.mGuideLineVertices.size(), count);
        if (count == 0)
            return;
        const QVector3D r = prj.dragStartPosition;
        // the last segment runs from the position to where the move began
        QVERIFY(pos(prj.mGuideLineVertices.at(count - 2)) == prj.position);
        QVERIFY(pos(prj.mGuideLineVertices.at(count - 1)) == r);
        // every other segment touches the reference point and ends on a wall
        for (int i = 0; i + 2 < count; i += 2) {
            // The loop stops before the move segment: with 14 vertices i runs from 0 to 10, which
            // covers the six wall lines.
            const QVector3D a = pos(prj.mGuideLineVertices.at(i));
            const QVector3D b = pos(prj.mGuideLineVertices.at(i + 1));
            QVERIFY(a == r || b == r);
            // A wall line may be stored in either direction, so w is whichever end is not the
            // reference point.
            const QVector3D w = a == r ? b : a;
            const bool onWall = meshNear(std::fabs(w.x()), 4.0f) || meshNear(w.y(), 0.0f) || meshNear(w.y(), 4.5f)
                                || meshNear(std::fabs(w.z()), 5.0f);
            QVERIFY2(onWall, qPrintable(QStringLiteral("segment %1 ends off the walls").arg(i / 2)));
        }
        if (highlight == 5) {
            // Only the y arrow row gets here, as the off row has already returned. Both ends keep
            // x = 1.0 from the drag start, not 1.5 from the current position.
            QVERIFY(pos(prj.mGuideLineVertices.at(0)) == QVector3D(1.0f, 4.5f, -1.0f));
            QVERIFY(pos(prj.mGuideLineVertices.at(2)) == QVector3D(1.0f, 0.0f, -1.0f));
        }
    }

    void roomWallHit_data()
    {
        QTest::addColumn<QVector3D>("origin");
        QTest::addColumn<QVector3D>("dir");
        QTest::addColumn<QVector3D>("hit");
        QTest::newRow("centre along +x") << QVector3D(0, 2, 0) << QVector3D(3, 0, 0) << QVector3D(4, 2, 0);
        QTest::newRow("down to the floor") << QVector3D(1, 2, 1) << QVector3D(0, -1, 0) << QVector3D(1, 0, 1);
        QTest::newRow("up to the ceiling") << QVector3D(1, 2, 1) << QVector3D(0, 5, 0) << QVector3D(1, 4.5f, 1);
        // The direction need not have unit length. The side wall is reached at 4 times the
        // direction and the back wall at 5 / 2 = 2.5 times, so the nearer back wall wins at x =
        // 2.5.
        QTest::newRow("slanted to the back") << QVector3D(0, 2, 0) << QVector3D(1, 0, -2)
                                             << QVector3D(2.5f, 2, -5);
        // With no wall ahead there is still a defined answer: the wall at x = -4, with the y and z
        // of the origin. The outside row expects the same fallback.
        QTest::newRow("zero direction") << QVector3D(1, 2, 3) << QVector3D(0, 0, 0) << QVector3D(-4, 2, 3);
        QTest::newRow("outside looking away") << QVector3D(6, 2, 0) << QVector3D(1, 0, 0)
                                              << QVector3D(-4, 2, 0);
    }
    void roomWallHit()
    {
        QFETCH(QVector3D, origin);
        QFETCH(QVector3D, dir);
        QFETCH(QVector3D, hit);
        ProjectorModel prj(nullptr, QString(), QString());
        const QVector3D got = prj.calcRoomWallHit(origin, dir);
        QVERIFY2(meshNear(got.x(), hit.x()) && meshNear(got.y(), hit.y()) && meshNear(got.z(), hit.z()),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(got.x()).arg(got.y()).arg(got.z())));
    }

    void lockRange()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = QVector3D(0.0f, 0.0f, 0.0f);
        prj.createLockPjnRangeMesh();
        QVERIFY(prj.mLockRangeVertices.isEmpty());

        prj.mLockPjn = true;
        prj.mLockOffset = QVector3D(0.1f, 0.0f, 0.0f);
        // The range is measured from the locked base and the body already stands 0.1 along it, so
        // the travel left is -0.5 - 0.1 = -0.6 to 0.5 - 0.1 = 0.4, seen from the body.
        prj.mLockRangeX = {-0.5f, 0.5f};
        prj.createLockPjnRangeMesh();
        QCOMPARE(prj.mLockRangeVertices.size(), 18);
        // the yellow bar spans the free travel plus the body on both sides
        float minX = 1e9f, maxX = -1e9f;
        for (int i = 0; i < 6; ++i) {
            minX = qMin(minX, prj.mLockRangeVertices.at(i).position[0]);
            maxX = qMax(maxX, prj.mLockRangeVertices.at(i).position[0]);
            // The bar floats 0.001 above the top of the body, so the two surfaces never coincide.
            QVERIFY(meshNear(prj.mLockRangeVertices.at(i).position[1], prj.mDimensions.y() / 2 + 0.001f));
        }
        QVERIFY(meshNear(minX, -0.6f - prj.mDimensions.x() / 2));
        QVERIFY(meshNear(maxX, 0.4f + prj.mDimensions.x() / 2));

        // moved and turned with the projector
        prj.position = QVector3D(1.0f, 2.0f, 3.0f);
        prj.rotation = QVector3D(0.0f, 90.0f, 0.0f);
        prj.createLockPjnRangeMesh();
        QCOMPARE(prj.mLockRangeVertices.size(), 18);
        QVERIFY(meshNear(prj.mLockRangeVertices.at(0).position[1], 2.0f + prj.mDimensions.y() / 2 + 0.001f));
        // A yaw of 90 degrees turns the body's x axis into the room's z axis, so the low end of
        // the bar, -0.6 less half the body width, is now found in z, counted from 3.
        QVERIFY(meshNear(prj.mLockRangeVertices.at(0).position[2], 3.0f + (-0.6f - prj.mDimensions.x() / 2)));
    }

    void bodyBorder_data()
    {
        QTest::addColumn<bool>("ustModel");
        QTest::addColumn<bool>("ust");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<float>("zMin");
        QTest::addColumn<float>("zMax");
        QTest::addColumn<float>("yShift");
        const float d = 0.345f;
        // This is 0.0905 - 0.141 = -0.0505. The moved body therefore reaches from y = -0.141 to
        // 0.04, and in z from -0.538 to -0.193.
        const float dy = 0.181f / 2 - 0.141f;
        QTest::newRow("plain") << false << false << 0 << 0.0f << d << 0.0f;
        // The type index is the same as in the next row, yet nothing is moved here: mIsUstModel
        // alone mirrors the box, and the shift needs mIsUst without it.
        QTest::newRow("ust model is mirrored") << true << true << 2 << -d << 0.0f << 0.0f;
        QTest::newRow("ust lens, body 3: mirrored and moved") << false << true << 2 << -d - 0.193f << -0.193f << dy;
        QTest::newRow("ust lens, body 1: mirrored only") << false << true << 0 << -d << 0.0f << 0.0f;
        QTest::newRow("ust lens, body 10: mirrored only") << false << true << 4 << -d << 0.0f << 0.0f;
    }
    void bodyBorder()
    {
        QFETCH(bool, ustModel);
        QFETCH(bool, ust);
        QFETCH(int, typeIndex);
        QFETCH(float, zMin);
        QFETCH(float, zMax);
        QFETCH(float, yShift);
        // A small table in which the name T1 to T4 is found at the index of the same number. The
        // name "none" is in no slot and must be treated like index 0.
        prjModelsByType[BrandQZ] = {{}, {QStringLiteral("T1")}, {QStringLiteral("T2")}, {QStringLiteral("T3")},
                                    {QStringLiteral("T4")}};
        const QString name = typeIndex > 0 ? QStringLiteral("T%1").arg(typeIndex) : QStringLiteral("none");
        ProjectorModel prj(nullptr, name, QString());
        prj.mIsUstModel = ustModel;
        prj.mIsUst = ust;
        // Starting from 40 stale vertices shows that the builder replaces the list. A box has 12
        // edges, hence the 24 vertices expected below.
        prj.mBodyBorderVertices.resize(40);
        prj.createBodyBorderMesh();
        QCOMPARE(prj.mBodyBorderVertices.size(), 24);
        const BoundingBox &b = prj.mBodyBounds;
        QVERIFY2(meshNear(b.minZ, zMin) && meshNear(b.maxZ, zMax), qPrintable(b.toString()));
        QVERIFY(meshNear(b.minX, -0.216f) && meshNear(b.maxX, 0.216f));
        QVERIFY(meshNear(b.minY, -0.0905f + yShift) && meshNear(b.maxY, 0.0905f + yShift));
        // first edge: the front top edge from -x to +x
        QVERIFY(meshNear(prj.mBodyBorderVertices.at(0).position[0], -0.216f));
        QVERIFY(meshNear(prj.mBodyBorderVertices.at(1).position[0], 0.216f));
        QVERIFY(meshNear(prj.mBodyBorderVertices.at(0).color[1], 153.0f / 255.0f));
    }

    void nameLabelBackground_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::newRow("free 3D view") << 0;
        QTest::newRow("top view") << 2;
    }
    void nameLabelBackground()
    {
        QFETCH(int, viewType);
        ProjectorModel prj(nullptr, QString(), QString());
        prj.setNameLabelBgColor(QColor(255, 0, 0));
        BoundingBox text;
        text.reset();
        text.extend(0.0f, 0.0f, 0.0f);
        // The text lies flat, 0.5 wide in x and 0.1 high in z. The free view stands the label up,
        // so this z extent becomes the y extent of the background, while the top view keeps it in
        // z.
        text.extend(0.5f, 0.0f, 0.1f);
        prj.createNameLabelBgMesh(text, viewType);
        QCOMPARE(prj.mNameLabelBgVertices.size(), 4);
        // The margin is about 0.0167 on each side, so the background runs from -0.0167 to 0.5167
        // across and from -0.0167 to 0.1167 upward.
        const float m = 1.0f / 60.0f;
        const QVector3D first = pos(prj.mNameLabelBgVertices.at(0));
        const QVector3D last = pos(prj.mNameLabelBgVertices.at(3));
        const QVector3D lo = viewType == 0 ? QVector3D(-m, -m, -0.01f) : QVector3D(-m, -0.01f, -m);
        const QVector3D hi = viewType == 0 ? QVector3D(0.5f + m, 0.1f + m, -0.01f) : QVector3D(0.5f + m, -0.01f, 0.1f + m);
        QVERIFY(meshNear(first.x(), lo.x()) && meshNear(first.y(), lo.y()) && meshNear(first.z(), lo.z()));
        QVERIFY(meshNear(last.x(), hi.x()) && meshNear(last.y(), hi.y()) && meshNear(last.z(), hi.z()));
        QCOMPARE(prj.mNameLabelBgVertices.at(1).texcoord[1], 1.0f);
        QCOMPARE(prj.mNameLabelBgVertices.at(2).texcoord[0], 1.0f);
        QCOMPARE(prj.mNameLabelBgVertices.at(3).color[0], 1.0f);
    }

    void meshesWithoutBodyModelAndRebuiltAlike()
    {
        // a cache entry without a model stands for a body file that cannot be read
        MeshCache broken;
        broken.mMeshes.insert(QStringLiteral("Models/01_LargeVenue.obj"), nullptr);
        // The slots run in the order they are declared, so bodyBorder() has left its own table
        // behind and the real one has to be put back first.
        prjModelsByType[BrandQZ] = mSavedTypes;
        ProjectorModel prj(nullptr, QStringLiteral("no such model"), QString());
        meshSetupLens(prj);
        prj.mMeshCache = &broken;
        prj.mLockPjn = true;
        prj.createMeshes();
        QVERIFY(!prj.mHasBodyModel);
        // Without a readable file the body list must still be filled, so there is something to
        // draw while mHasBodyModel stays false.
        QVERIFY(!prj.mBodyVertices.isEmpty());
        QVERIFY(!prj.mGizmoVertices.isEmpty());
        QCOMPARE(prj.mLockRangeVertices.size(), 18);
        QCOMPARE(prj.mBodyBorderVertices.size(), 24);
        QCOMPARE(prj.mFrustumVertices.size(), 16);

        const GLVertexList body = prj.mBodyVertices, gizmo = prj.mGizmoVertices,
                           lock = prj.mLockRangeVertices, border = prj.mBodyBorderVertices,
                           frustum = prj.mFrustumVertices;
        // The second run must give the same bytes, which fails if a builder appends to its list or
        // depends on what the first run left.
        prj.createMeshes();
        QVERIFY(sameList(body, prj.mBodyVertices));
        QVERIFY(sameList(gizmo, prj.mGizmoVertices));
        QVERIFY(sameList(lock, prj.mLockRangeVertices));
        QVERIFY(sameList(border, prj.mBodyBorderVertices));
        QVERIFY(sameList(frustum, prj.mFrustumVertices));
    }

    void screenLayoutRebuildsGuideLines()
    {
        FlatScreenModel screen(nullptr);
        ProjectorModel ref(nullptr, QString(), QString());
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mGuideLineMode = GuideLineAlways;
        prj.mLayoutWRatio = 0.5f;
        prj.mLayoutHRatio = 0.5f;
        screen.mLayoutPrjs = {&prj};
        screen.layoutPrjToScreen(&ref, 3.0f);
        // The test never calls createGuideLines() itself, so the 14 vertices can only come from
        // the layout call.
        QCOMPARE(prj.mGuideLineVertices.size(), 14);
        // the last segment starts at the placed position
        QVERIFY(pos(prj.mGuideLineVertices.at(12)) == prj.position);
        // The screen was declared first and is destroyed last, so it must let go of its pointer to
        // prj before prj goes out of scope.
        screen.mLayoutPrjs.clear();
    }

    void bufferCapacitiesHoldTheBuilders()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        QCOMPARE(prj.mMaxOutlineVerts, 2 * (globalSettings.depthMapWidth + globalSettings.depthMapHeight) + 1);
        // the largest lists the builders make
        QVERIFY(prj.mMaxBodyVerts >= 327);
        // A builder that starts to emit more vertices needs a higher limit and a higher number
        // here. The limits may be larger than the lists, never smaller.
        QVERIFY(prj.mMaxGizmoVerts >= 324);
        QVERIFY(prj.mMaxLockRangeVerts >= 18);
        QVERIFY(prj.mMaxBodyBorderVerts >= 24);
        QVERIFY(prj.mMaxFrustumVerts >= 18);
        QVERIFY(prj.mMaxGuideLineVerts >= 14);
        QVERIFY(prj.mMaxNameLabelBgVerts >= 4);
    }
};

// The Q_OBJECT class lives in a .cpp file, so the moc output has to be included after it; without
// that include its meta-object code is missing at link time.
TRELVO_TEST(TestProjectorMeshes, "ProjectorMeshes")
#include "tst_ProjectorMeshes.moc"
