/*
 * Checks the state SpaceModel keeps without a GL context: default values, reference position,
 * corners and bounds, the list of measurements and their matrices. Most tests start from a new
 * room of 8 by 4.5 by 10, change public fields and then call the update method under test, because
 * writing a field does not refresh the values derived from it. The last two tests run the build
 * methods with no buffers and with a room of size zero.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/MeasureObjectModel.h"
#include "core/SpaceModel.h"

#include <QtTest>
#include <cmath>

namespace {
// A tighter tolerance than a drawing needs, as these values come from halving a size.
bool spaceNear(const QVector3D &a, const QVector3D &b, float eps = 1e-5f)
{
    return (a - b).length() <= eps;
}

// Looks at positions alone, not normals or colours. An empty list passes, so a caller has to check
// the size separately.
bool allFinite(const QVector<GLVertex> &list)
{
    for (const GLVertex &v : list)
        for (float f : v.position)
            if (!std::isfinite(f))
                return false;
    return true;
}
} // namespace

class TestSpaceModel : public QObject
{
    Q_OBJECT
private slots:
    void newRoomHasDefaults();
    void referencePositionFollowsType_data();
    void referencePositionFollowsType();
    void referencePositionFollowsSizeOnlyAfterUpdate();
    void cornersAndBoundsFollowSize();
    void refCoordTypeTablesHoldThreeRows();
    void measuresAreAddedRemovedAndCleared();
    void updateModelMatrixMovesMeasurements();
    void gpuCallsBeforeInitGLDoNothing();
    void zeroSizedRoomBuildsFiniteGeometry();
};

void TestSpaceModel::newRoomHasDefaults()
{
    SpaceModel room(nullptr);
    QCOMPARE(room.width, 8.0f);
    QCOMPARE(room.height, 4.5f);
    QCOMPARE(room.depth, 10.0f);
    QCOMPARE(room.refCoordType, int(RefFrontLeft));
    QVERIFY(spaceNear(room.refPos, QVector3D(-4.0f, 0.0f, -5.0f)));
    // Corners 0 and 6 are diagonally opposite, so together they fix the full extent: half the
    // width and depth to either side, and the height from 0 to 4.5.
    QVERIFY(spaceNear(room.corners[0], QVector3D(-4.0f, 4.5f, -5.0f)));
    QVERIFY(spaceNear(room.corners[6], QVector3D(4.0f, 0.0f, 5.0f)));
    QCOMPARE(room.bounds.minX, -4.0f);
    QCOMPARE(room.bounds.maxX, 4.0f);
    QCOMPARE(room.bounds.minY, 0.0f);
    QCOMPARE(room.bounds.maxY, 4.5f);
    QCOMPARE(room.bounds.minZ, -5.0f);
    QCOMPARE(room.bounds.maxZ, 5.0f);

    // Wall grids start off, every other display option on.
    QVERIFY(!room.wallGridsVisible);
    QVERIFY(room.refAxisVisible && room.floorGridsVisible && room.floorTextVisible
            && room.floorVisible && room.wallBorderVisible);

    QCOMPARE(room.backgroundColor, QColor(44, 44, 44));
    QCOMPARE(room.floorColor, QColor(20, 20, 20));
    QCOMPARE(room.gridColor, QColor(60, 60, 60));
    QCOMPARE(room.textColor, QColor(44, 44, 44));

    QCOMPARE(room.axisVertexCapacity, 80);
    QCOMPARE(room.labelVertexCapacity, 80);
    QCOMPARE(room.lineVertexCapacity, 6000);
    QVERIFY(!room.axisGLObj && !room.lineGLObj && !room.labelGLObj && !room.arrowModel);
    QVERIFY(!room.arrowModelLoaded);
    QVERIFY(room.measures.isEmpty());
    QVERIFY(room.modelMatrix.isIdentity());
}

void TestSpaceModel::referencePositionFollowsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector3D>("size");
    QTest::addColumn<QVector3D>("expected");

    // The position lies on the floor whatever the height. Front is the negative z side, so for 7.3
    // by 9.6 the front left corner is (-3.65, 0, -4.8), and front centre keeps x at 0.
    QTest::newRow("center") << 0 << QVector3D(8.0f, 4.5f, 10.0f) << QVector3D(0, 0, 0);
    QTest::newRow("front left") << 1 << QVector3D(7.3f, 3.2f, 9.6f) << QVector3D(-3.65f, 0, -4.8f);
    QTest::newRow("front center") << 2 << QVector3D(7.3f, 3.2f, 9.6f) << QVector3D(0, 0, -4.8f);
    // An unknown type leaves the position where it was.
    QTest::newRow("unknown keeps") << 3 << QVector3D(7.3f, 3.2f, 9.6f) << QVector3D(-4.0f, 0, -5.0f);
    QTest::newRow("negative keeps") << -1 << QVector3D(7.3f, 3.2f, 9.6f) << QVector3D(-4.0f, 0, -5.0f);
}

void TestSpaceModel::referencePositionFollowsType()
{
    QFETCH(int, type);
    QFETCH(QVector3D, size);
    QFETCH(QVector3D, expected);

    SpaceModel room(nullptr);
    room.width = size.x();
    room.height = size.y();
    room.depth = size.z();
    // Called after the size is set, since the position is worked out from the size at this moment.
    room.setRefCoordType(type);
    // An unknown type is still stored. Just the position stays, at the (-4, 0, -5) of the default
    // room and not at a corner of the new size.
    QCOMPARE(room.refCoordType, type);
    QVERIFY2(spaceNear(room.refPos, expected),
             qPrintable(QStringLiteral("%1 %2 %3").arg(room.refPos.x()).arg(room.refPos.y()).arg(room.refPos.z())));
}

void TestSpaceModel::referencePositionFollowsSizeOnlyAfterUpdate()
{
    SpaceModel room(nullptr);
    room.width = 6.0f;
    room.depth = 12.0f;
    // New sizes alone leave the old position in place; code that resizes a room has to call
    // updateRefPos() as well.
    QVERIFY(spaceNear(room.refPos, QVector3D(-4.0f, 0.0f, -5.0f)));
    room.updateRefPos();
    QVERIFY(spaceNear(room.refPos, QVector3D(-3.0f, 0.0f, -6.0f)));
}

void TestSpaceModel::cornersAndBoundsFollowSize()
{
    SpaceModel room(nullptr);
    room.width = 7.3f;
    room.height = 3.2f;
    room.depth = 9.6f;
    room.calcRoomCorners();
    // Corners 0 to 3 go round the front wall: top left, top right, bottom right, bottom left.
    // Corners 4 to 7 repeat that order at the back, so corner i + 4 lies straight behind corner i.
    const QVector3D expected[8] = {
        {-3.65f, 3.2f, -4.8f}, {3.65f, 3.2f, -4.8f}, {3.65f, 0, -4.8f}, {-3.65f, 0, -4.8f},
        {-3.65f, 3.2f, 4.8f},  {3.65f, 3.2f, 4.8f},  {3.65f, 0, 4.8f},  {-3.65f, 0, 4.8f},
    };
    for (int i = 0; i < 8; ++i)
        QVERIFY2(spaceNear(room.corners[i], expected[i]), qPrintable(QString::number(i)));
    QCOMPARE(room.bounds.minX, -3.65f);
    QCOMPARE(room.bounds.maxY, 3.2f);
    QCOMPARE(room.bounds.maxZ, 4.8f);

    // A smaller room shrinks the bounds rather than keeping the old extent.
    room.width = 2.0f;
    room.calcRoomCorners();
    QCOMPARE(room.bounds.maxX, 1.0f);
}

void TestSpaceModel::refCoordTypeTablesHoldThreeRows()
{
    QCOMPARE(refCoordTypeIds.size(), 3);
    QCOMPARE(refCoordTypeNames.size(), 3);
    const QStringList names{"Center", "FrontLeft", "FrontCenter"};
    for (int i = 0; i < names.size(); ++i) {
        // The default of -1 matters: a missing name would otherwise give 0, which is the id of
        // Center.
        QCOMPARE(refCoordTypeIds.value(names.at(i), -1), i);
        QCOMPARE(refCoordTypeNames.value(i), names.at(i));
    }
    // Names are matched by case, so lower-case text does not find an id.
    QVERIFY(!refCoordTypeIds.contains(QStringLiteral("center")));
}

void TestSpaceModel::measuresAreAddedRemovedAndCleared()
{
    SpaceModel room(nullptr);
    // Clearing an empty list must be harmless.
    room.clearMeasures();
    QVERIFY(room.measures.isEmpty());

    MeasureModel *first = room.addMeasure();
    MeasureModel *second = room.addMeasure();
    QVERIFY(first && second && first != second);
    QCOMPARE(room.measures, (QList<MeasureModel *>{first, second}));

    // With two entries the valid indices are 0 and 1, so -1 and 2 sit just outside on either side
    // and must be ignored.
    room.removeMeasure(-1);
    room.removeMeasure(2);
    QCOMPARE(room.measures.size(), 2);

    room.removeMeasure(0);
    // The remaining entry moves down to index 0, so an index kept from before a removal may point
    // at another measurement.
    QCOMPARE(room.measures, (QList<MeasureModel *>{second}));

    room.addMeasure();
    room.clearMeasures();
    QVERIFY(room.measures.isEmpty());

    // The destructor releases what is still listed.
    room.addMeasure();
}

void TestSpaceModel::updateModelMatrixMovesMeasurements()
{
    SpaceModel room(nullptr);
    MeasureModel *m = room.addMeasure();
    m->endPoints[0]->position = QVector3D(1.0f, 2.0f, 3.0f);
    m->endPoints[1]->position = QVector3D(-1.0f, 0.5f, 2.0f);
    // Turns the end point positions into their matrices; setting a position does not do that by
    // itself.
    room.updateModelMatrix();
    // Mapping the origin gives the translation of the matrix, which must equal the position.
    QVERIFY(spaceNear(m->endPoints[0]->modelMatrix.map(QVector3D()), QVector3D(1.0f, 2.0f, 3.0f)));
    QVERIFY(spaceNear(m->endPoints[1]->modelMatrix.map(QVector3D()), QVector3D(-1.0f, 0.5f, 2.0f)));
    // The room's own matrix stays at identity while the end points move.
    QVERIFY(room.modelMatrix.isIdentity());
}

void TestSpaceModel::gpuCallsBeforeInitGLDoNothing()
{
    SpaceModel room(nullptr);
    // Building fills lists in memory, so it works before initGL(); the bind, release and upload
    // calls that follow must cope with null buffer objects.
    room.buildRoomLines();
    room.buildAxisTips();
    room.bindAxisVAO();
    room.releaseAxisVAO();
    room.bindLineVAO();
    room.releaseLineVAO();
    room.bindLabelVAO();
    room.releaseLabelVAO();
    room.uploadVertices();
    // This call both fills the list and writes the buffer. Without a buffer it must still leave
    // the four vertices in the list.
    room.buildGlyphQuad(0.1, 0.2, 0.3, 0.4, 0, 0.12f, QQuaternion());
    QCOMPARE(room.labelVertices.size(), 4);
    // None of the calls may create a buffer object on its own, as that is left to initGL().
    QVERIFY(!room.axisGLObj && !room.lineGLObj && !room.labelGLObj);
}

void TestSpaceModel::zeroSizedRoomBuildsFiniteGeometry()
{
    const int oldView = currentViewType;
    // A fixed view, because the set of wall lines depends on it.
    currentViewType = ViewScene;
    for (int type = 0; type < 3; ++type) {
        SpaceModel room(nullptr);
        room.width = room.height = room.depth = 0.0f;
        room.wallGridsVisible = true;
        room.setRefCoordType(type);
        room.calcRoomCorners();
        // Half of zero is zero, so the three reference types meet at the origin.
        QVERIFY(spaceNear(room.refPos, QVector3D()));
        QVERIFY(spaceNear(room.corners[0], QVector3D()) && spaceNear(room.corners[6], QVector3D()));

        // Adds the fallback axis lines to the geometry under test; they have a fixed length and do
        // not shrink with the room.
        room.arrowModelLoaded = false;
        room.buildRoomLines();
        room.buildAxisTips();
        QVERIFY(allFinite(room.lineVertices));
        QVERIFY(allFinite(room.axisVertices));
        // Tips have a fixed size too, so a zero room still gets 3 * 18 = 54 vertices.
        QCOMPARE(room.axisVertices.size(), 54);
        // Lines take two vertices each; an odd count would mean a line without an end.
        QCOMPARE(room.lineVertices.size() % 2, 0);
    }
    currentViewType = oldView;
}

TRELVO_TEST(TestSpaceModel, "SpaceModel")
#include "tst_SpaceModel.moc"
