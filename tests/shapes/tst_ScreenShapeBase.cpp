/*
 * Exercises the base screen model through plain member data, with no GL context and mostly with
 * null scene objects. Qt Test runs the private slots one by one, and a slot with a `_data` partner
 * once per table row. The slots build their own models on the stack; the static name list is
 * shared and is cleared before use. Small numbered grids go to the strip, border and quad
 * builders, where a point's coordinates reveal the row and column it came from.
 */
#include "testregistry.h"

#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>

namespace {
// Accepts a distance strictly below eps, because a rotation leaves tiny residues where zero is
// expected. The tolerance is absolute, so it suits coordinates of a few units.
bool baseNear(const QVector3D &a, const QVector3D &b, float eps = 1e-5f)
{
    return (a - b).length() < eps;
}

// Counts how often the scene tree asks it to update.
class CountingModel : public SceneObjectModel
{
public:
    using SceneObjectModel::SceneObjectModel;
    // Stores the name instead of a number, so a test can check the order of the calls too. The
    // base method is not called, so no matrix is computed.
    void updateModelMatrix() override { order.append(getName()); }
    static QStringList order;
};
QStringList CountingModel::order;

// A shape that only answers its shape code.
class ShapeOfCode : public ScreenShapeModel
{
public:
    ShapeOfCode(int code) : ScreenShapeModel(nullptr) { mShapeType = code; }
};

// A grid of `rows` rows and `cols` columns with point (c, r, 0).
PointGrid makeGrid(int rows, int cols)
{
    PointGrid grid;
    for (int r = 0; r < rows; ++r) {
        QVector<QVector3D> row;
        for (int c = 0; c < cols; ++c)
            row.append(QVector3D(c, r, 0));
        grid.append(row);
    }
    return grid;
}
} // namespace

class TestScreenShapeBase : public QObject
{
    Q_OBJECT
private slots:
    void newScreenDefaults()
    {
        ScreenShapeModel screen(nullptr);
        QCOMPARE(screen.mShapeType, int(ShapeNone));
        QVERIFY(screen.positionLocked);
        QCOMPARE(screen.mRowProps.size(), 16);
        QVERIFY(screen.mAllRowsProp);
        // Appending to this copy leaves the screen's own list at 16, while the loop visits 17
        // property objects.
        QList<LayoutRowProperty *> all = screen.mRowProps;
        all.append(screen.mAllRowsProp);
        for (const LayoutRowProperty *prop : all) {
            QCOMPARE(prop->installation, 1);
            QCOMPARE(prop->standHeight, 0.5f);
            QCOMPARE(prop->color, QColor(180, 180, 180, 255));
        }
        // Eight floats is the length of one fit-to-wall snapshot: three for position, three for
        // rotation, then width and height.
        QVERIFY(screen.mFitWallUndo.capacity() >= 8);
        QVERIFY(screen.mFitWallRedo.capacity() >= 8);
        QCOMPARE(screen.mScreenColor, QColor(80, 80, 80, 255));
        QCOMPARE(screen.mBorderColor, QColor(255, 153, 40, 255));
        QCOMPARE(screen.mBlendH, 10.0f);
        QCOMPARE(screen.mBlendV, 10.0f);
        QVERIFY(screen.mSeeThrough);
        QVERIFY(screen.mSameForAllRows);
        QVERIFY(!screen.mLayoutImageSize.isValid());
        // No image size computed yet: no diagonal either.
        QCOMPARE(screen.getLayoutImageDiagonal(), 0.0f);
        screen.mLayoutImageSize = QSizeF(0.3, 0.4);
        QVERIFY(qAbs(screen.getLayoutImageDiagonal() - 0.5f * 39.37008f) < 1e-3f);
    }

    void capacitiesByShapeCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("surface");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("border");
        QTest::newRow("flat") << 1 << 50 << 2000 << 50;
        QTest::newRow("curved") << 2 << 1000 << 2000 << 2000;
        QTest::newRow("full dome") << 3 << 7000 << 8000 << 8000;
        QTest::newRow("custom 3D") << 9 << 7000 << 8000 << 8000;
    }

    void capacitiesByShapeCode()
    {
        QFETCH(int, code);
        const ShapeOfCode screen(code);
        QTEST(screen.getMaxSurfaceVertices(), "surface");
        QTEST(screen.getMaxLineVertices(), "line");
        QTEST(screen.getMaxBorderVertices(), "border");
    }

    void copyFromStepsOffItsWall_data()
    {
        QTest::addColumn<int>("wall");
        QTest::addColumn<QVector3D>("step");
        // Each step leads half a unit off the wall, so opposite walls have opposite signs. A free
        // screen has no wall to leave and moves along both x and z.
        QTest::newRow("free") << int(WallFree) << QVector3D(0.5f, 0, 0.5f);
        QTest::newRow("front") << int(WallFront) << QVector3D(0, 0, 0.5f);
        QTest::newRow("back") << int(WallBack) << QVector3D(0, 0, -0.5f);
        QTest::newRow("left") << int(WallLeft) << QVector3D(0.5f, 0, 0);
        QTest::newRow("right") << int(WallRight) << QVector3D(-0.5f, 0, 0);
        QTest::newRow("floor") << int(WallFloor) << QVector3D(0, 0.5f, 0);
        QTest::newRow("ceiling") << int(WallCeiling) << QVector3D(0, -0.5f, 0);
        QTest::newRow("unknown wall as free") << 42 << QVector3D(0.5f, 0, 0.5f);
    }

    void copyFromStepsOffItsWall()
    {
        QFETCH(int, wall);
        QFETCH(QVector3D, step);
        ScreenShapeModel src(nullptr);
        src.position = QVector3D(1, 2, -3);
        src.rotation = QVector3D(0, 90, 0);
        src.mStickToWall = wall;
        src.mWidth = 6;
        src.mHeight = 2;
        src.mBlendH = 15;
        src.mScreenColor = QColor(1, 2, 3);
        src.mQtyModel = QStringLiteral("Q-A");
        src.mRows = 3;
        // Differs from the default of 1, so the check below can tell whether the copy took over
        // the source's row properties.
        src.mRowProps.first()->installation = 0;
        ProjectorModel prj(nullptr, QString(), QString());
        src.addLayoutPrj(&prj);

        ScreenShapeModel copy(nullptr);
        copy.copyFrom(src);
        QVERIFY(baseNear(copy.position, src.position + step));
        // The copy stands off the wall, so it is no longer stuck to it, whichever wall the source
        // used.
        QCOMPARE(copy.mStickToWall, int(WallFree));
        QCOMPARE(copy.rotation, src.rotation);
        QCOMPARE(copy.mWidth, 6.0f);
        QCOMPARE(copy.mBlendH, 15.0f);
        QCOMPARE(copy.mScreenColor, QColor(1, 2, 3));
        QCOMPARE(copy.mQtyModel, QStringLiteral("Q-A"));
        // The copy's matrix follows its own, moved position.
        QVERIFY(baseNear(copy.mTransform.map(QVector3D()), copy.position));
        // Rows, row properties and layout projectors stay the copy's own.
        QCOMPARE(copy.mRows, 1);
        QCOMPARE(copy.mRowProps.first()->installation, 1);
        QVERIFY(copy.mLayoutPrjs.isEmpty());
    }

    void fitToWallSnapshots()
    {
        ScreenShapeModel screen(nullptr);
        screen.position = QVector3D(1, 2, 3);
        screen.rotation = QVector3D(4, 5, 6);
        screen.mWidth = 7;
        screen.mHeight = 8;
        screen.saveFitToWallUndoState();
        screen.position = QVector3D(-1, -2, -3);
        screen.saveFitToWallRedoState();
        // The order inside a snapshot is position, rotation, width, height. Only the position
        // changed between the two saves, so the redo values differ in their first three entries.
        QCOMPARE(screen.mFitWallUndo, (QVector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(screen.mFitWallRedo, (QVector<float>{-1, -2, -3, 4, 5, 6, 7, 8}));
        screen.saveFitToWallUndoState();
        QCOMPARE(screen.mFitWallUndo.size(), 8);
    }

    void modelMatrixMovesTheSubtree()
    {
        SceneObject screenObj(QStringLiteral("Screen"), ObjFlat);
        SceneObject group(QStringLiteral("MyProjector"), ObjProjectorGroup);
        SceneObject prjObj(QStringLiteral("P1"), ObjProjector);
        SceneObject labelObj(QStringLiteral("L1"), ObjLabel);
        // P1 sits below MyProjector, and L1 is a direct child of the screen. The group gets no
        // model here, so the update has to pass through it to reach P1.
        screenObj.addChild(&group);
        group.addChild(&prjObj);
        screenObj.addChild(&labelObj);
        CountingModel prj(&prjObj), label(&labelObj);
        prjObj.model = &prj;
        labelObj.model = &label;

        ScreenShapeModel screen(&screenObj);
        screen.position = QVector3D(1, 2, 3);
        screen.rotation = QVector3D(0, 90, 0);
        CountingModel::order.clear();
        screen.updateModelMatrix();

        QCOMPARE(CountingModel::order, (QStringList{"P1", "L1"}));
        // Rotation comes before translation: a yaw of 90 turns (1, 0, 0) into (0, 0, -1), and
        // adding (1, 2, 3) gives (1, 2, 2).
        QVERIFY(baseNear(screen.mTransform.map(QVector3D(1, 0, 0)), QVector3D(1, 2, 2)));
        QVERIFY(baseNear(screen.modelMatrix.map(QVector3D(1, 0, 0)), QVector3D(2, 2, 3)));
        QCOMPARE(screen.mBounds.placement, screen.mTransform);
        QVERIFY(baseNear(screen.mBounds.rotationMatrix.map(QVector3D(1, 0, 0)), QVector3D(0, 0, -1)));
        // Locals are destroyed in reverse order, so the screen model and the child objects go
        // before screenObj. Cutting the links first keeps the parents from holding pointers to
        // objects that no longer exist.
        screenObj.clearChildren();
        group.clearChildren();
        screenObj.model = nullptr;
    }

    void viewFacing_data()
    {
        QTest::addColumn<float>("screenYaw");
        QTest::addColumn<float>("viewYaw");
        QTest::addColumn<uint>("facing");
        // At yaw 0 the screen's right axis lies exactly across the view, with z = 0, and this edge
        // case counts as toward.
        QTest::newRow("front view, screen towards it") << 0.0f << 0.0f << uint(FacingNormalToward | FacingRightToward);
        // At yaw 150 the normal has z = cos 150 = -0.87 and the right axis z = -sin 150 = -0.5, so
        // both point away. Turning the view by 180 in the next row flips both signs.
        QTest::newRow("front view, screen turned") << 150.0f << 0.0f << uint(FacingNormalAway | FacingRightAway);
        QTest::newRow("seen from behind") << 150.0f << 180.0f << uint(FacingNormalToward | FacingRightToward);
        QTest::newRow("screen turned 45 degrees") << 45.0f << 0.0f << uint(FacingNormalToward | FacingRightAway);
    }

    void viewFacing()
    {
        QFETCH(float, screenYaw);
        QFETCH(float, viewYaw);
        ScreenShapeModel screen(nullptr);
        screen.rotation = QVector3D(0, screenYaw, 0);
        screen.updateViewFacing(QQuaternion::fromEulerAngles(0, viewYaw, 0));
        QTEST(uint(screen.mFacing), "facing");
        QVERIFY(baseNear(screen.mViewNormal, makeRotationMatrix(screen).mapVector(QVector3D(0, 0, 1))));
    }

    void depthRangeOfActiveProjectors()
    {
        ScreenShapeModel screen(nullptr);
        QCOMPARE(screen.getPjnDepthRange(), qMakePair(-1.0f, -1.0f));

        SceneObject offObj(QStringLiteral("off"), ObjProjector);
        offObj.active = false;
        ProjectorModel off(&offObj, QString(), QString());
        off.mProjDistanceMin = 0.5f;
        off.mProjDistanceMax = 50.0f;
        screen.addLayoutPrj(&off);
        // With projectors in the list but none active, the minimum is above the maximum. Callers
        // have to expect this pair as well as -1, -1 for an empty list.
        QCOMPARE(screen.getPjnDepthRange(), qMakePair(99999.0f, 0.0f));

        ProjectorModel a(nullptr, QString(), QString()), b(nullptr, QString(), QString());
        // The range joins both projectors: the smaller minimum, 2, and the larger maximum, 6. The
        // inactive one is still in the list, and counting it would give 0.5 and 50.
        a.mProjDistanceMin = 2;
        a.mProjDistanceMax = 4;
        b.mProjDistanceMin = 3;
        b.mProjDistanceMax = 6;
        screen.addLayoutPrj(&a);
        screen.addLayoutPrj(&b);
        QCOMPARE(screen.getPjnDepthRange(), qMakePair(2.0f, 6.0f));
    }

    void moveRangeIsTheRoom()
    {
        ScreenShapeModel screen(nullptr);
        QPair<float, float> x, y, z;
        screen.getMoveRange(&x, &y, &z);
        QCOMPARE(x, qMakePair(-globalSettings.roomWidth / 2, globalSettings.roomWidth / 2));
        QCOMPARE(y, qMakePair(0.0f, globalSettings.roomHeight));
        QCOMPARE(z, qMakePair(-globalSettings.roomDepth / 2, globalSettings.roomDepth / 2));
        screen.getMoveRange(nullptr, nullptr, nullptr);
    }

    void gridStripSerpentine()
    {
        const PointGrid grid = makeGrid(3, 4);
        TexCoordGrid tex;
        for (const auto &row : grid) {
            QVector<QVector2D> t;
            for (const QVector3D &p : row)
                t.append(QVector2D(p.x() / 3, p.y() / 2));
            tex.append(t);
        }
        QVector<QVector3D> points, normals;
        QVector<QVector2D> texOut;
        // Two neighbouring rows give two points per column, so 3 rows and 4 columns make 2 * 4 * 2
        // = 16 points. The first pair runs left to right and the second back again, so (3, 1, 0)
        // appears twice where they meet and the strip does not jump across the grid.
        ScreenShapeModel::buildGridStrip(3, 4, grid, points, grid, normals, tex, texOut);
        const QVector<QVector3D> expected{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0},
                                          {3, 0, 0}, {3, 1, 0}, {3, 1, 0}, {3, 2, 0}, {2, 1, 0}, {2, 2, 0},
                                          {1, 1, 0}, {1, 2, 0}, {0, 1, 0}, {0, 2, 0}};
        QCOMPARE(points, expected);
        QCOMPARE(normals, expected);
        QCOMPARE(texOut.size(), 16);
        QCOMPARE(texOut.at(9), QVector2D(1, 1));

        // Without a texture grid no coordinates; outputs start empty each time.
        ScreenShapeModel::buildGridStrip(2, 4, grid, points, grid, normals, TexCoordGrid(), texOut);
        QCOMPARE(points.size(), 8);
        QVERIFY(texOut.isEmpty());
        // Counts beyond the grid read only what is there.
        ScreenShapeModel::buildGridStrip(9, 9, grid, points, PointGrid(), normals, TexCoordGrid(), texOut);
        // 9 by 9 is limited to the grid's 3 by 4, hence 16 again. The empty normal grid also
        // removes the earlier normals.
        QCOMPARE(points.size(), 16);
        QVERIFY(normals.isEmpty());
    }

    void gridBorderCounts_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << 0 << 0 << 0;
        // A non-empty grid gives 2 * (rows + cols) - 1 points: 2 * 4 - 1 = 7 here, and 2 * 35 - 1
        // = 69 for 2 by 33.
        QTest::newRow("flat 2 x 2") << 2 << 2 << 7;
        QTest::newRow("3 x 4") << 3 << 4 << 13;
        QTest::newRow("curved 2 x 33") << 2 << 33 << 69;
    }

    void gridBorderCounts()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        const PointGrid grid = makeGrid(rows, cols);
        // Both outputs start with a stale point that the builder has to discard, which the empty
        // grid shows by a count of 0.
        QVector<QVector3D> points{{9, 9, 9}}, normals{{9, 9, 9}};
        ScreenShapeModel::buildGridBorder(grid, grid, points, normals);
        QTEST(int(points.size()), "count");
        QCOMPARE(normals, points);
        if (rows > 0) {
            QCOMPARE(points.first(), points.last());
            QCOMPARE(points.at(cols + rows - 2), points.at(cols + rows - 1)); // corner listed twice
        }
    }

    void flatBorderOutline()
    {
        const PointGrid grid{{{-2, 0, 0}, {2, 0, 0}}, {{-2, 1, 0}, {2, 1, 0}}};
        QVector<QVector3D> points, normals;
        ScreenShapeModel::buildGridBorder(grid, PointGrid(), points, normals);
        // Runs along the first row, up the last column, back along the last row and down the first
        // column. The corners on the last row end one side and start the next.
        const QVector<QVector3D> expected{{-2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 1, 0},
                                          {-2, 1, 0}, {-2, 1, 0}, {-2, 0, 0}};
        QCOMPARE(points, expected);
        QVERIFY(normals.isEmpty());
    }

    void faceQuads_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("count");
        // A quad needs two rows and two columns, so the count is (rows - 1) * (cols - 1): 0 here
        // and 2 * 3 = 6 for 3 by 4.
        QTest::newRow("single row") << 1 << 5 << 0;
        QTest::newRow("single column") << 4 << 1 << 0;
        QTest::newRow("2 x 2") << 2 << 2 << 1;
        QTest::newRow("3 x 4") << 3 << 4 << 6;
    }

    void faceQuads()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        ScreenShapeModel screen(nullptr);
        // A leftover quad that must be gone after the build, or the single-row case would count 1
        // instead of 0.
        screen.mFace3DQuads.append(Quad3D());
        screen.buildQuad(makeGrid(rows, cols));
        QTEST(int(screen.mFace3DQuads.size()), "count");
        if (rows == 3 && cols == 4) {
            // Row pairs from the last down, columns from the first.
            const Quad3D &first = screen.mFace3DQuads.first();
            QCOMPARE(first.corner(0), QVector3D(0, 2, 0));
            QCOMPARE(first.corner(1), QVector3D(1, 2, 0));
            QCOMPARE(first.corner(2), QVector3D(0, 1, 0));
            QCOMPARE(first.corner(3), QVector3D(1, 1, 0));
            QCOMPARE(screen.mFace3DQuads.last().corner(3), QVector3D(3, 0, 0));
            QVERIFY(screen.mFace3DQuads.first().matrix.isIdentity());
        }
    }

    void viewQuadsAndBaseAnswers()
    {
        ScreenShapeModel screen(nullptr);
        screen.addViewQuad(PickQuad(QPointF(0, 0), QPointF(4, 0), QPointF(4, 4), QPointF(0, 4)));
        QCOMPARE(screen.mViewQuads.size(), 1);
        QVERIFY(screen.mViewQuads.first().containsPoint(2, 2));
        QVERIFY(screen.isPointOnSurface(QVector3D(100, 100, 100)));
        QCOMPARE(screen.resolveCollision({{0, 1}}), 1);
        QCOMPARE(screen.getSurfacePrimitive(), 5);
        QCOMPARE(screen.getBorderPrimitive(), 3);
        QCOMPARE(screen.getGridLinePrimitive(), 1);
        screen.setStickToWall(WallLeft);
        QCOMPARE(screen.mStickToWall, int(WallLeft));
    }

    void buffersAreOptional()
    {
        // Without GL objects every bind, release and upload does nothing.
        ScreenShapeModel screen(nullptr);
        // Gives both uploads something to send, so they cannot end early just because the arrays
        // are empty.
        screen.mVertices.resize(10);
        screen.mBackVertices.resize(10);
        screen.updateAllBuffers();
        screen.setScreenColor(QColor(10, 20, 30));
        QCOMPARE(screen.mScreenColor, QColor(10, 20, 30));
        // These calls have no result to compare; the test passes if they return without touching a
        // missing object.
        screen.bindSurfaceVAO();
        screen.releaseSurfaceVAO();
        screen.bindBackSurfaceVAO();
        screen.bindBorderVAO();
        screen.bindGridLinesVAO();
        screen.bindSurfaceBuffer();
        screen.releaseSurfaceBuffer();
    }
};

TRELVO_TEST(TestScreenShapeBase, "ScreenShapeBase")
#include "tst_ScreenShapeBase.moc"
