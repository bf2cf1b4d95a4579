/*
 * Checks the geometry a projector builds for its position gizmo, its picking and its outline,
 * working on the vertex and point lists without a GL context. Most tests set the projector's
 * fields directly, call one build method, then look at fixed index ranges in the result. Those
 * ranges depend on the order in which the parts are appended, so a change to that order or to a
 * part's vertex count means changing the numbers here too. The arrow model test also reads a model
 * file from disk.
 */
#include "testregistry.h"

#include "core/MakeGeo3D.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>

#include <algorithm>

namespace {

// Alpha is not passed on and becomes opaque, so the colours compared with this must be opaque too.
QColor gizmoVertexColor(const GLVertex &v)
{
    return QColor::fromRgbF(v.color[0], v.color[1], v.color[2]);
}

// The tolerance is absolute, which suits gizmo coordinates below 1 in size.
bool fuzzy(float a, float b)
{
    return qAbs(a - b) < 1e-5f;
}

// Extent of vertices [from, to) along one axis.
QPair<float, float> span(const GLVertexList &list, int from, int to, int axis)
{
    // Starting values lie far outside the gizmo, so the first vertex replaces both. An empty range
    // would return them unchanged, with the low end above the high one.
    float lo = 1e9f, hi = -1e9f;
    for (int i = from; i < to; ++i) {
        lo = std::min(lo, list[i].position[axis]);
        hi = std::max(hi, list[i].position[axis]);
    }
    return qMakePair(lo, hi);
}

// Corners run (x0,y0), (x1,y0), (x1,y1), (x0,y1); pickQuads builds one quad by hand in the
// opposite direction.
Quadrangle square(double x0, double y0, double x1, double y1)
{
    Quadrangle q;
    q.setCorners(QPolygonF({QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)}));
    return q;
}

} // namespace

class TestProjectorGizmo : public QObject
{
    Q_OBJECT
private slots:
    void vertexCounts_data()
    {
        QTest::addColumn<bool>("arrowModel");
        QTest::addColumn<int>("expected");
        // Each axis has a 36-vertex shaft and two 18-vertex cones, 72 in all, and each of the
        // three plane handles has 36: 3 * 72 + 3 * 36 = 324. With the arrow model only the
        // backward cone is left for each axis: 3 * 18 + 108 = 162.
        QTest::newRow("procedural arrows") << false << 324;
        QTest::newRow("arrow model") << true << 162;
    }
    void vertexCounts()
    {
        QFETCH(bool, arrowModel);
        QFETCH(int, expected);
        ProjectorModel prj(nullptr, QString(), QString());
        // Set by hand so the count can be tested without loading a model; it must come before
        // createPositionGizmo, which reads it.
        prj.mHasArrowModel = arrowModel;
        prj.createPositionGizmo();
        QCOMPARE(prj.mGizmoVertices.size(), expected);
        QVERIFY(expected <= prj.mMaxGizmoVerts);
        // pick boxes span both directions whether or not the model draws the arrows
        QVERIFY(fuzzy(prj.mGizmoPickBoxX.minX, -0.58f) && fuzzy(prj.mGizmoPickBoxX.maxX, 0.58f));
        QVERIFY(fuzzy(prj.mGizmoPickBoxX.minZ, -0.12f) && fuzzy(prj.mGizmoPickBoxX.maxZ, -0.04f));
        QVERIFY(fuzzy(prj.mGizmoPickBoxY.minY, -0.58f) && fuzzy(prj.mGizmoPickBoxY.maxY, 0.58f));
        QVERIFY(fuzzy(prj.mGizmoPickBoxY.minZ, -0.12f) && fuzzy(prj.mGizmoPickBoxY.maxX, 0.04f));
        QVERIFY(fuzzy(prj.mGizmoPickBoxZ.minZ, -0.58f) && fuzzy(prj.mGizmoPickBoxZ.maxZ, 0.58f));
        QVERIFY(fuzzy(prj.mGizmoPickBoxZ.minX, -0.04f) && fuzzy(prj.mGizmoPickBoxZ.maxX, 0.0f));
        QVERIFY(fuzzy(prj.mGizmoPickBoxZ.maxY, 0.0f));
        // backward cones always drawn: apexes at -0.58 on each axis
        const int cone = arrowModel ? 0 : 54;
        // Vertices from one axis to the next. The procedural backward cone follows the shaft and
        // forward cone, so it starts at 36 + 18 = 54 within its axis, and the y one at 72 + 54 =
        // 126. With the model the cones stand alone at 0, 18 and 36.
        const int step = arrowModel ? 18 : 72;
        QVERIFY(fuzzy(span(prj.mGizmoVertices, cone, cone + 18, 0).first, -0.58f));
        QVERIFY(fuzzy(span(prj.mGizmoVertices, step + cone, step + cone + 18, 1).first, -0.58f));
        QVERIFY(fuzzy(span(prj.mGizmoVertices, 2 * step + cone, 2 * step + cone + 18, 2).first, -0.58f));
    }

    void proceduralArrowPlacement()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.createPositionGizmo();
        const GLVertexList &g = prj.mGizmoVertices;
        // x shaft sits behind the axis, the z shaft to its right, the y shaft centred
        QVERIFY(fuzzy(span(g, 0, 36, 2).first, -0.015f) && fuzzy(span(g, 0, 36, 2).second, -0.005f));
        QVERIFY(fuzzy(span(g, 144, 180, 0).first, 0.005f) && fuzzy(span(g, 144, 180, 0).second, 0.015f));
        QVERIFY(fuzzy(span(g, 72, 108, 0).first, -0.005f) && fuzzy(span(g, 72, 108, 2).second, 0.005f));
        // forward cone apexes
        QVERIFY(fuzzy(span(g, 36, 54, 0).second, 0.58f));
        QVERIFY(fuzzy(span(g, 108, 126, 1).second, 0.58f));
        QVERIFY(fuzzy(span(g, 180, 198, 2).second, 0.58f));
        // plane handle corners
        QCOMPARE(prj.mGizmoPlaneXZ.size(), 4);
        QCOMPARE(prj.mGizmoPlaneXZ[1], QVector3D(0.25f, 0.0f, 0.25f));
        QCOMPARE(prj.mGizmoPlaneXY[2], QVector3D(0.25f, 0.25f, 0.0f));
        // The YZ handle reports 0.1 at the corner where the XZ handle reports 0.25, so the three
        // handles are not interchangeable.
        QCOMPARE(prj.mGizmoPlaneYZ[1], QVector3D(0.0f, 0.1f, 0.1f));
        // XZ handle box lies on the corners it reports
        QVERIFY(fuzzy(span(g, 216, 252, 0).first, 0.1f) && fuzzy(span(g, 216, 252, 2).second, 0.25f));
    }

    void highlightColours_data()
    {
        // which of x arrow, y arrow, z arrow, XZ, XY, YZ handle is highlighted
        QTest::addColumn<int>("highlight");
        // One digit for each part in the order given above. A plane lights its two arrows and its
        // own handle, so XY gives 110010; an arrow lights only itself.
        QTest::addColumn<QString>("lit");
        QTest::newRow("none") << 0 << "000000";
        QTest::newRow("XY plane") << 1 << "110010";
        QTest::newRow("YZ plane") << 2 << "011001";
        QTest::newRow("XZ plane") << 3 << "101100";
        QTest::newRow("x arrow") << 4 << "100000";
        QTest::newRow("y arrow") << 5 << "010000";
        QTest::newRow("z arrow") << 6 << "001000";
    }
    void highlightColours()
    {
        QFETCH(int, highlight);
        QFETCH(QString, lit);
        ProjectorModel prj(nullptr, QString(), QString());
        // The highlight is baked into the vertex colours, so it has to be set before the gizmo is
        // built.
        prj.mGizmoHighlight = highlight;
        prj.createPositionGizmo();
        // First vertex of each part in the procedural layout: three axes 72 apart, then three
        // handles 36 apart from 216.
        const int starts[6] = {0, 72, 144, 216, 252, 288};
        // An unlit handle takes the colour of the axis at right angles to its plane: XZ uses y, XY
        // uses z and YZ uses x.
        const QColor normal[6] = {prjGizmoColorX, prjGizmoColorY, prjGizmoColorZ,
                                  prjGizmoColorY, prjGizmoColorZ, prjGizmoColorX};
        for (int part = 0; part < 6; ++part) {
            const QColor expected = lit[part] == '1' ? prjGizmoColorHover : normal[part];
            // the first face of every part is unshaded
            QCOMPARE(gizmoVertexColor(prj.mGizmoVertices[starts[part]]), expected);
        }
    }

    void pickQuads()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        const QPointF point(15, 15);
        // With no quads added yet, nothing is picked.
        QVERIFY(!prj.isGizmoXPicked(point));
        // later quads are tried after a miss; the view's faces come in either winding
        Quadrangle reversed;
        // Same area as square(10, 10, 20, 20) but wound the other way, so a hit test that relied
        // on winding would miss one of the two.
        reversed.setCorners(QPolygonF({QPointF(10, 10), QPointF(10, 20), QPointF(20, 20), QPointF(20, 10)}));
        prj.addGizmoPickQuadX(square(0, 0, 5, 5));
        QVERIFY(!prj.isGizmoXPicked(point));
        prj.addGizmoPickQuadX(reversed);
        QVERIFY(prj.isGizmoXPicked(point));
        prj.addGizmoPickQuadX(square(10, 10, 20, 20));
        QVERIFY(prj.isGizmoXPicked(QPointF(12, 18)));
        QVERIFY(!prj.isGizmoXPicked(QPointF(30, 30)));
        // each axis answers from its own list only
        QVERIFY(!prj.isGizmoYPicked(point));
        QVERIFY(!prj.isGizmoZPicked(point));
        prj.addGizmoPickQuadZ(square(10, 10, 20, 20));
        QVERIFY(prj.isGizmoZPicked(point));
        QVERIFY(!prj.isGizmoYPicked(point));
        // Quads covering the same area are kept as separate entries: the miss, the reversed one
        // and its twin make three.
        QCOMPARE(prj.mGizmoPickQuadsX.size(), 3);
        QCOMPARE(prj.mGizmoPickQuadsZ.size(), 1);
    }

    void arrowModel()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.loadArrowModel();
        QVERIFY2(prj.mHasArrowModel, "Models/arrow.obj beside the test program");
        QVERIFY(prj.mArrowModel);
        QCOMPARE(prj.mArrowMatrices.size(), 3);
        // The expected values follow the model's own scale, so they do not depend on the file's
        // size. The matrices stretch length by 1.2 and width by 2, and x = 1 in the model ends up
        // on the negative side of each axis.
        const QVector3D s = prj.mArrowModel->mScale;
        // x: half turn about z after the scale, y: quarter turn back about z, z: quarter turn about y
        const QVector3D x = prj.mArrowMatrices[0].map(QVector3D(1, 0, 0));
        QVERIFY(fuzzy(x.x(), -1.2f * s.x()) && fuzzy(x.y(), 0.0f));
        const QVector3D y = prj.mArrowMatrices[1].map(QVector3D(1, 0, 0));
        QVERIFY(fuzzy(y.y(), -1.2f * s.x()) && fuzzy(y.x(), 0.0f));
        const QVector3D z = prj.mArrowMatrices[2].map(QVector3D(1, 0, 0));
        QVERIFY(fuzzy(z.z(), -1.2f * s.x()) && fuzzy(z.x(), 0.0f));
        QVERIFY(fuzzy(prj.mArrowMatrices[2].map(QVector3D(0, 1, 0)).y(), 2.0f * s.y()));

        // a second load keeps the shared model and renews the matrices
        MakeGeo3D *model = prj.mArrowModel;
        // Emptied first, so a count of three afterwards proves that the second load filled the
        // list again.
        prj.mArrowMatrices.clear();
        prj.loadArrowModel();
        QCOMPARE(prj.mArrowModel, model);
        QCOMPARE(prj.mArrowMatrices.size(), 3);
        // The flag now comes from the real load, and gives the same count as setting it by hand.
        prj.createPositionGizmo();
        QCOMPARE(prj.mGizmoVertices.size(), 162);
    }

    void outlinePoints_data()
    {
        QTest::addColumn<bool>("frustum");
        QTest::addColumn<bool>("trace");
        QTest::addColumn<int>("expected");
        // Sum of body border points, frustum points, 24 lens-head points (12 edges of two points)
        // and body marks. The frustum's four count only when it is shown and the light trace is
        // off.
        QTest::newRow("frustum") << true << false << 2 + 4 + 24 + 2;
        QTest::newRow("frustum under the light trace") << true << true << 2 + 24 + 2;
        QTest::newRow("no frustum") << false << false << 2 + 24 + 2;
    }
    void outlinePoints()
    {
        QFETCH(bool, frustum);
        QFETCH(bool, trace);
        QFETCH(int, expected);
        ProjectorModel prj(nullptr, QString(), QString());
        prj.mBodyBorderVertices = {GLVertex(1, 0, 0), GLVertex(2, 0, 0)};
        prj.mFrustumVertices = {GLVertex(0, 0, 1), GLVertex(0, 0, 2), GLVertex(0, 0, 3), GLVertex(0, 0, 4)};
        for (int i = 0; i < 4; ++i) {
            // The x value names the corner: 10 to 13 for T0 to T3 on top, 20 to 23 for the bottom
            // ring, so a wrong edge shows up as a wrong number.
            prj.mLensHeadTop[size_t(i)] = QVector3D(10 + i, 1, 0);
            prj.mLensHeadBottom[size_t(i)] = QVector3D(20 + i, -1, 0);
        }
        prj.mBodyMarkPoints = {QVector3D(5, 5, 5), QVector3D(6, 6, 6)};
        prj.mShowLightFrustum = frustum;
        prj.mShowLightTrace = trace;
        prj.updateOutlinePoints();
        const auto &p = prj.mOutlinePoints;
        QCOMPARE(p.size(), expected);
        QCOMPARE(p[1], QVector3D(2, 0, 0));
        // Index of the first lens-head point, counted from the end as 24 head points plus 2 marks:
        // 6 with the frustum, 2 without.
        const int head = expected - 26;
        // Only the row with the frustum drawn has 32 points; its four frustum points then sit at 2
        // to 5, and the last is checked.
        if (expected == 32)
            QCOMPARE(p[5], QVector3D(0, 0, 4));
        // lens-head edges: top ring T0-T1, T1-T3, T3-T2, T2-T0, bottom ring, then the uprights
        QCOMPARE(p[head + 2], QVector3D(11, 1, 0));
        QCOMPARE(p[head + 3], QVector3D(13, 1, 0));
        QCOMPARE(p[head + 9], QVector3D(21, -1, 0));
        QCOMPARE(p[head + 10], QVector3D(21, -1, 0));
        QCOMPARE(p[head + 11], QVector3D(23, -1, 0));
        // The uprights start at head + 16, one pair for each corner, so the fourth is at 22 and 23
        // and joins T3 to the corner below it.
        QCOMPARE(p[head + 22], QVector3D(13, 1, 0));
        QCOMPARE(p[head + 23], QVector3D(23, -1, 0));
        QCOMPARE(p.last(), QVector3D(6, 6, 6));
        // rebuilt from scratch
        prj.updateOutlinePoints();
        // p refers to the member itself, so this sees the second build; appending without clearing
        // would double the count.
        QCOMPARE(p.size(), expected);
    }

    void pjnBorderPoints()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        // A leftover point that must be gone afterwards: three vertices give three points, in the
        // same order.
        prj.mProjBorderPoints = {QVector3D(7, 7, 7)};
        prj.mProjBorderVertices = {GLVertex(1, 2, 3), GLVertex(4, 5, 6), GLVertex(7, 8, 9)};
        prj.updatePjnBorderPoints();
        QCOMPARE(prj.mProjBorderPoints,
                 QVector<QVector3D>({QVector3D(1, 2, 3), QVector3D(4, 5, 6), QVector3D(7, 8, 9)}));
    }
};

TRELVO_TEST(TestProjectorGizmo, "ProjectorGizmo")
#include "tst_ProjectorGizmo.moc"
