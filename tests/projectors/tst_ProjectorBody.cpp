/*
 * Tests how a projector gets its body, both as a generated mesh and as a model file.
 * createBodyMesh fills the vertices, the six face polygons and the mark points from the lens
 * flags, installation, colour and current view. load3DModelInQuiet works out a body code from the
 * model name and lens, turns it into a file name and asks the MeshCache for it. Model tables and
 * view type are globals, so they are set again before each test.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/MeshCache.h"
#include "core/Optics.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>

namespace {
QVector3D vertexColor(const GLVertex &v)
{
    return QVector3D(v.color[0], v.color[1], v.color[2]);
}

QVector3D vertexPosition(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}

// Components run from 0 to 1, the same scale as the vertex colours.
QVector3D rgb(const QColor &c)
{
    return QVector3D(float(c.redF()), float(c.greenF()), float(c.blueF()));
}

// Compares the distance between two points or colours, which leaves room for float rounding in the
// rotations and shifts.
bool bodyNear(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-5f;
}

// Main-box vertices: six per face in the order top, right, front, left, back, bottom.
enum BoxFace { BoxTop = 0, BoxRight = 6, BoxFront = 12, BoxLeft = 18, BoxBack = 24, BoxBottom = 30 };
} // namespace

class TestProjectorBody : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before every test function and data row, so a view type set by one case
    // cannot colour the next.
    void init()
    {
        clearProjectorTables();
        // The position in the outer list is the projector type, so the empty first entry must stay
        // or all the others move down by one.
        prjModelsByType[BrandQZ] = {
            {},
            {QStringLiteral("QZ-C3000X")},
            {QStringLiteral("QZ-N5200U"), QStringLiteral("QZ-N5800U"), QStringLiteral("QZ-N7000U")},
            {QStringLiteral("QZ-M9000"), QStringLiteral("QZ-M9000K"), QStringLiteral("QZ-V12000U")},
            {QStringLiteral("QZ-H22K")}};
        currentViewType = 0;
    }

    // Leaves the globals empty for whatever runs next in the same process.
    void cleanupTestCase()
    {
        clearProjectorTables();
        currentViewType = 0;
    }

    void bodyModelCodeAndFile_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ust");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("file");

        // A name found in no table falls back to the large-venue body, code 0, or 1 with a
        // short-throw lens.
        QTest::newRow("unknown") << "KLV-X1" << false << 0 << "Models/01_LargeVenue.obj";
        QTest::newRow("unknown UST") << "KLV-X1" << true << 1 << "Models/02_LargeVenue_UST.obj";
        // Listed in the tables, yet it gets the same body as an unknown name.
        QTest::newRow("compact type") << "QZ-C3000X" << false << 0 << "Models/01_LargeVenue.obj";
        QTest::newRow("installation") << "QZ-N7000U" << false << 2 << "Models/03_LargeVenue2.obj";
        QTest::newRow("installation UST") << "QZ-N7000U" << true << 3 << "Models/04_LargeVenue2_UST.obj";
        // This body is shared by both lens kinds, so code 4 does not depend on the UST flag.
        QTest::newRow("conference") << "QZ-N5200U" << false << 4 << "Models/05_Conference.obj";
        QTest::newRow("conference UST") << "QZ-N5800U" << true << 4 << "Models/05_Conference.obj";
        QTest::newRow("medium venue") << "QZ-M9000K" << false << 9 << "Models/10_MediumVenue.obj";
        // With a UST lens this model leaves its own body, code 9, for the general short-throw one.
        QTest::newRow("medium venue UST") << "QZ-M9000" << true << 1 << "Models/02_LargeVenue_UST.obj";
        QTest::newRow("large venue") << "QZ-V12000U" << false << 0 << "Models/01_LargeVenue.obj";
        QTest::newRow("head") << "QZ-H22K" << false << 8 << "Models/09_PJ_Head.obj";
        // Here the number in the file name is not the code plus one, as it is in the other rows,
        // so the name cannot be computed from the code.
        QTest::newRow("head UST") << "QZ-H22K" << true << 10 << "Models/016_PJ_Head_UST.obj";
        QTest::newRow("names are case-sensitive") << "qz-h22k" << false << 0 << "Models/01_LargeVenue.obj";
    }
    void bodyModelCodeAndFile()
    {
        QFETCH(QString, model);
        QFETCH(bool, ust);
        QFETCH(int, code);
        QFETCH(QString, file);

        ProjectorModel prj(nullptr, model, QString());
        prj.mIsUst = ust;
        QCOMPARE(prj.getBodyModelCode(model), code);
        // The file name depends on the stored code, not on the model name, so the code is put in
        // place first.
        prj.mBodyModelCode = code;
        QCOMPARE(prj.getBodyModelFile(), file);
    }

    void codesWithoutFile()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-1"), QString());
        // Values below, between and beyond the codes that have a file: 5 to 7 are a gap, and 11
        // follows the last one, 10.
        for (int code : {-1, 5, 6, 7, 11}) {
            prj.mBodyModelCode = code;
            QVERIFY(prj.getBodyModelFile().isEmpty());
        }
    }

    // Box 36 + lens head 36 + marks 39; the folded head is 5 x 36; the short-throw
    // model body 3 x 36. The largest, 327, must fit the body buffer.
    void vertexCounts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ust");
        QTest::addColumn<bool>("ustModel");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("headWritten");

        // 36 for the box, 36 for the lens head and 39 for the marks.
        QTest::newRow("standard") << "QZ-N7000U" << false << false << 111 << true;
        // The folded head replaces the plain one: 36 + 180 + 39.
        QTest::newRow("UST lens, folded head") << "QZ-N7000U" << true << false << 255 << false;
        QTest::newRow("UST lens on its own body") << "QZ-H22K" << true << false << 111 << true;
        // The short-throw body takes the place of both the box and the plain head: 108 + 39.
        QTest::newRow("UST model") << "QZ-N7000U" << false << true << 147 << false;
        // Both short-throw parts together: 108 + 180 + 39, the largest mesh possible here.
        QTest::newRow("UST model, folded head") << "QZ-N7000U" << true << true << 327 << false;
    }
    void vertexCounts()
    {
        QFETCH(QString, model);
        QFETCH(bool, ust);
        QFETCH(bool, ustModel);
        QFETCH(int, count);
        QFETCH(bool, headWritten);

        ProjectorModel prj(nullptr, model, QString());
        prj.mIsUst = ust;
        prj.mIsUstModel = ustModel;
        prj.mHdrDimensions = QVector3D(0.2f, 0.06f, 0.1f);
        const QVector3D marker(9, 9, 9);
        // A value the mesh would not produce, so the test can see whether the build wrote the head
        // points. Only the plain lens head does.
        prj.mLensHeadTop.fill(marker);
        prj.createBodyMesh();
        // If the lists were not emptied first, the standard case would hold 222 vertices instead
        // of 111.
        prj.createBodyMesh(); // a rebuild starts from scratch
        QCOMPARE(prj.mBodyVertices.size(), count);
        // A new body part that raises this maximum needs a larger body buffer too.
        QVERIFY(count <= 327);
        QCOMPARE(prj.mLensHeadTop[0] != marker, headWritten);
        for (const GLVertex &v : prj.mBodyVertices)
            QVERIFY(v.texcoord[0] == -1.0f && v.texcoord[1] == -1.0f);
        for (const QVector<QVector3D> &face : prj.mBodyFaces)
            QCOMPARE(face.size(), 4);
        QCOMPARE(prj.mBodyMarkPoints.size(), 22);
    }

    void faceColours_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QVector3D>("side");
        QTest::addColumn<QVector3D>("front");
        QTest::addColumn<QVector3D>("top");

        const QColor def(180, 180, 180), grey(120, 120, 120), red(200, 40, 40);
        const QVector3D green1 = rgb(QColor(72, 125, 81)), green2 = rgb(QColor(66, 123, 73));
        // In the default colour the sides and the front are drawn green, except for the faces
        // looked at straight on: view 3 keeps the sides plain and view 4 the front. The top never
        // changes.
        QTest::newRow("default, top view") << def << 2 << green1 << green2 << rgb(def);
        QTest::newRow("default, side view") << def << 3 << rgb(def) << green2 << rgb(def);
        QTest::newRow("default, front view") << def << 4 << green1 << rgb(def) << rgb(def);
        // Any other colour is shaded instead of replaced, by 0.9 on the sides and 0.8 on the
        // front.
        QTest::newRow("grey") << grey << 0 << rgb(shadeColor(grey, 0.9f)) << rgb(shadeColor(grey, 0.8f))
                              << rgb(grey);
        // The side view leaves the sides unshaded for chosen colours as well.
        QTest::newRow("red, side view") << red << 3 << rgb(red) << rgb(shadeColor(red, 0.8f)) << rgb(red);
    }
    void faceColours()
    {
        QFETCH(QColor, color);
        QFETCH(int, viewType);
        QFETCH(QVector3D, side);
        QFETCH(QVector3D, front);
        QFETCH(QVector3D, top);

        // Must be set before the build, because the colours are written into the vertices at that
        // moment.
        currentViewType = viewType;
        ProjectorModel prj(nullptr, QStringLiteral("QZ-N7000U"), QString());
        prj.mColor = color;
        prj.createBodyMesh();
        const GLVertexList &v = prj.mBodyVertices;
        // Looks at the first of the six vertices of each face; the BoxFace values are offsets into
        // the vertex list.
        QVERIFY(bodyNear(vertexColor(v.at(BoxTop)), top));
        QVERIFY(bodyNear(vertexColor(v.at(BoxBottom)), top));
        QVERIFY(bodyNear(vertexColor(v.at(BoxRight)), side));
        QVERIFY(bodyNear(vertexColor(v.at(BoxLeft)), side));
        QVERIFY(bodyNear(vertexColor(v.at(BoxFront)), front));
        QVERIFY(bodyNear(vertexColor(v.at(BoxBack)), front));
    }

    void colourSetterRebuildsWithoutReload()
    {
        MeshCache cache;
        ProjectorModel prj(nullptr, QStringLiteral("QZ-H22K"), QString());
        prj.mMeshCache = &cache;
        prj.createBodyMesh();
        prj.load3DModelInQuiet();
        QVERIFY(prj.mHasBodyModel);
        QCOMPARE(cache.mMeshes.size(), 1);

        // No createBodyMesh call follows, so the new colour can only come from a rebuild inside
        // the setter.
        prj.setColor(QColor(10, 200, 30));
        QVERIFY(bodyNear(vertexColor(prj.mBodyVertices.at(BoxTop)), rgb(QColor(10, 200, 30))));
        // The colour plays no part in the body code, so the loaded model stays and the cache gets
        // no second entry.
        prj.load3DModelInQuiet();
        QCOMPARE(cache.mMeshes.size(), 1);
        QVERIFY(prj.mHasBodyModel);
    }

    void facePolygons_data()
    {
        QTest::addColumn<bool>("ust");
        QTest::addColumn<bool>("ustModel");
        QTest::addColumn<int>("installation");
        QTest::addColumn<QVector3D>("shift"); // where the placement moves the box
        QTest::addColumn<float>("zSign");

        const QVector3D none(0, 0, 0);
        // H = 0.181: F moves by (0, H/2 - 0.141, -0.193) and mirrors z
        const QVector3D folded(0, 0.0905f - 0.141f, -0.193f);
        QTest::newRow("standard") << false << false << int(InstallDesktop) << none << 1.0f;
        QTest::newRow("ceiling: faces are not turned") << false << false << int(InstallCeiling) << none << 1.0f;
        // The vertical shift is 0.0905 - 0.141 = -0.0505, and the mirrored z puts the back of the
        // box in front of the origin.
        QTest::newRow("folded UST lens") << true << false << int(InstallDesktop) << folded << -1.0f;
        // The short-throw model mirrors z as well, but stays in place.
        QTest::newRow("UST model") << false << true << int(InstallDesktop) << none << -1.0f;
    }
    void facePolygons()
    {
        QFETCH(bool, ust);
        QFETCH(bool, ustModel);
        QFETCH(int, installation);
        QFETCH(QVector3D, shift);
        QFETCH(float, zSign);

        ProjectorModel prj(nullptr, QStringLiteral("QZ-N7000U"), QString());
        prj.mIsUst = ust;
        prj.mIsUstModel = ustModel;
        prj.mInstallation = installation;
        prj.createBodyMesh();

        // No dimensions are set on the projector, so these have to match the ones it has without
        // any.
        const float W = 0.432f, H = 0.181f, D = 0.345f;
        // Mirrors first and shifts afterwards: in the folded case the back corner goes from 0.345
        // to -0.345 and then to -0.538.
        auto corner = [&](float x, float y, float z) { return shift + QVector3D(x, y, zSign * z); };
        // Points 0 to 3 lie on the front at z = 0, points 4 to 7 on the back at depth D.
        const QVector3D p0 = corner(-W / 2, H / 2, 0), p1 = corner(W / 2, H / 2, 0);
        const QVector3D p2 = corner(-W / 2, -H / 2, 0), p3 = corner(W / 2, -H / 2, 0);
        const QVector3D p4 = corner(-W / 2, H / 2, D), p5 = corner(W / 2, H / 2, D);
        const QVector3D p6 = corner(-W / 2, -H / 2, D), p7 = corner(W / 2, -H / 2, D);
        // Faces come as top, bottom, left, right, front, back, which differs from the vertex order
        // in BoxFace. Corners run counter-clockwise seen from outside.
        QVector<QVector<QVector3D>> expected{{p4, p5, p1, p0}, {p6, p2, p3, p7}, {p2, p6, p4, p0},
                                            {p7, p3, p1, p5}, {p3, p2, p0, p1}, {p6, p7, p5, p4}};
        for (int f = 0; f < 6; ++f) {
            // Mirroring one axis turns the winding round, so the corner order is reversed to keep
            // the faces looking outwards: p4, p5, p1, p0 becomes p0, p1, p5, p4.
            if (zSign < 0)
                std::reverse(expected[f].begin(), expected[f].end());
            for (int i = 0; i < 4; ++i)
                QVERIFY2(bodyNear(prj.mBodyFaces[f].at(i), expected[f].at(i)), qPrintable(QString::number(f)));
        }
    }

    void ceilingTurnsBodyAndDropsArrowEdges()
    {
        ProjectorModel desk(nullptr, QStringLiteral("QZ-N7000U"), QString());
        ProjectorModel ceil(nullptr, QStringLiteral("QZ-N7000U"), QString());
        ceil.mInstallation = InstallCeiling;
        desk.createBodyMesh();
        ceil.createBodyMesh();
        QCOMPARE(ceil.mBodyVertices.size(), desk.mBodyVertices.size());
        // Both meshes are built in the same order, so equal indices are the same corner. Ceiling
        // mounting is a half turn about z, which negates x and y.
        for (int i = 0; i < desk.mBodyVertices.size(); ++i) {
            const QVector3D d = vertexPosition(desk.mBodyVertices.at(i));
            QVERIFY(bodyNear(vertexPosition(ceil.mBodyVertices.at(i)), QVector3D(-d.x(), -d.y(), d.z())));
        }
        // The arrow triangle stays, its three edges leave the drawing outline.
        QCOMPARE(desk.mBodyMarkPoints.size(), 22);
        // Three edges of two points each are gone: 22 - 6 = 16.
        QCOMPARE(ceil.mBodyMarkPoints.size(), 16);
        // The dropped edges were the first six points, so desk point 6 is now ceiling point 0.
        const QVector3D d = desk.mBodyMarkPoints.at(6);
        QVERIFY(bodyNear(ceil.mBodyMarkPoints.at(0), QVector3D(-d.x(), -d.y(), d.z())));
    }

    void boundingQuadOfFaces()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-1"), QString());
        for (int f = 0; f < 6; ++f) {
            QPolygonF poly;
            // Each face sticks out a little more than the one before. Face 5 sets the extremes, y
            // = 20 - 5 = 15 and y = 40 + 10 = 50, while x runs from 10 to 30.
            poly << QPointF(10 + f, 20) << QPointF(30, 20 - f) << QPointF(30, 40 + 2 * f) << QPointF(10, 40);
            prj.mBodyFaceQuads[f].setCorners(poly);
        }
        prj.calcFacesBoundingQuad();
        QPolygonF expected;
        expected << QPointF(10, 15) << QPointF(30, 15) << QPointF(30, 50) << QPointF(10, 50);
        QCOMPARE(prj.mBodyBoundingQuad.corners, expected);
        // Outside all six faces, since the lower edge of face 5 is at y = 45 for x = 20, but
        // inside the box around them.
        QVERIFY(prj.mBodyBoundingQuad.isPointInside(QPointF(20, 48)));
    }

    void loadReloadsOnlyWhenCodeChanges()
    {
        MeshCache cache;
        ProjectorModel prj(nullptr, QStringLiteral("QZ-N7000U"), QString());
        prj.mMeshCache = &cache;
        // Has to come before the call. QtTest also fails the test if the announced message never
        // appears, so this checks the success path too.
        QTest::ignoreMessage(QtDebugMsg, "load3DModelInQuiet: PASS");
        prj.load3DModelInQuiet();
        QCOMPARE(prj.mBodyModelCode, 2);
        QVERIFY(prj.mHasBodyModel);
        MakeGeo3D *first = prj.mBodyModel;
        QCOMPARE(cache.mMeshes.value(QStringLiteral("Models/03_LargeVenue2.obj")), first);

        // Same code: nothing is asked of the cache, even though it lost the model.
        cache.mMeshes.remove(QStringLiteral("Models/03_LargeVenue2.obj"));
        // Had the cache been asked, it would hold an entry again; instead it stays empty and the
        // old pointer is kept.
        prj.load3DModelInQuiet();
        QVERIFY(cache.mMeshes.isEmpty());
        QCOMPARE(prj.mBodyModel, first);
        cache.mMeshes.insert(QStringLiteral("Models/03_LargeVenue2.obj"), first);

        // A short-throw lens changes the body.
        prj.mIsUst = true;
        // The code goes from 2 to 3, and that difference is what triggers the new load.
        prj.load3DModelInQuiet();
        QCOMPARE(prj.mBodyModelCode, 3);
        QVERIFY(prj.mHasBodyModel);
        QVERIFY(prj.mBodyModel != first);
        QVERIFY(cache.mMeshes.contains(QStringLiteral("Models/04_LargeVenue2_UST.obj")));
    }

    void modelThatCannotLoad()
    {
        MeshCache cache;
        ProjectorModel prj(nullptr, QStringLiteral("QZ-H22K"), QString());
        prj.mMeshCache = &cache;
        prj.load3DModelInQuiet();
        QVERIFY(prj.mHasBodyModel);

        // The cache answers null for a file it cannot load.
        cache.mMeshes.insert(QStringLiteral("Models/016_PJ_Head_UST.obj"), nullptr);
        prj.mIsUst = true;
        QTest::ignoreMessage(QtDebugMsg, "load3DModelInQuiet: NG");
        prj.load3DModelInQuiet();
        // The new code is stored even though loading failed, so the code alone does not tell
        // whether a model is there.
        QCOMPARE(prj.mBodyModelCode, 10);
        QVERIFY(!prj.mHasBodyModel);
        QVERIFY(!prj.mBodyModel);
        // Takes the null entry away so that the next request can load the real file.
        cache.mMeshes.remove(QStringLiteral("Models/016_PJ_Head_UST.obj"));

        // Without a loaded model the same code is tried again.
        prj.load3DModelInQuiet();
        // The code is still 10, so the retry depends on the missing model and not on a changed
        // code.
        QVERIFY(prj.mHasBodyModel);
        QVERIFY(prj.mBodyModel);
    }
};

TRELVO_TEST(TestProjectorBody, "ProjectorBody")
#include "tst_ProjectorBody.moc"
