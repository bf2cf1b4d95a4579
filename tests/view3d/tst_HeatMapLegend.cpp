/*
 * Checks the heat map legend without a GL context: the label texts for each mode, the vertices of
 * the colour bar and the quad of a single label glyph. The colour maps are loaded once at the
 * start, and the bar test compares its vertices with those tables. The other tests set up a fresh
 * legend and depend on no earlier one.
 */
#include "testregistry.h"

#include "view3d/ColorMaps.h"
#include "view3d/HeatMapLegend.h"

#include <QVector3D>
#include <QtTest>

namespace {
QVector3D legendPositionOf(const GLVertex &v)
{
    return QVector3D(v.position[0], v.position[1], v.position[2]);
}
} // namespace

class TestHeatMapLegend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // the built-in 16-entry maps
        setColorMapPaths(QStringLiteral("/nonexistent/depth.csv"), QStringLiteral("/nonexistent/bright.csv"));
        // Reads the paths set just before, so the order matters. The 16 entries are what the
        // vertex counts and heights in the bar test rest on.
        loadColorMaps();
        QCOMPARE(DEPTH_COLOR_MAP_ENTRIES, 16);
        // Clears only the paths; no reload follows, so the tables stay as loaded for the tests.
        setColorMapPaths(QString(), QString());
    }

    void labels_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("maximum");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("mid");
        QTest::addColumn<QString>("bottom");

        // The middle label is the mean of the two ends: (7.5 + 2.5) / 2 = 5. Depth shows three
        // decimals, the other modes one.
        QTest::newRow("depth") << int(ANALYZE_PIXEL_DEPTH) << 7.5f << 2.5f << "7.500 m" << "5.000 m" << "2.500 m";
        QTest::newRow("brightness") << int(ANALYZE_BRIGHTNESS) << 360.0f << 120.0f << "360.0 nit" << "240.0 nit"
                                    << "120.0 nit";
        // The mean, 8.67, is rounded only when printed, giving 8.7.
        QTest::newRow("pixel size") << int(ANALYZE_PIXEL_SIZE_H) << 12.34f << 5.0f << "12.3 mm" << "8.7 mm"
                                    << "5.0 mm";
        QTest::newRow("none") << int(ANALYZE_NONE) << 360.0f << 120.0f << "" << "" << "";
        // A mode outside the known ones must give empty texts, just as no analysis does.
        QTest::newRow("unknown mode") << 9 << 1.0f << 0.0f << "" << "" << "";
    }

    void labels()
    {
        QFETCH(int, mode);
        QFETCH(float, maximum);
        QFETCH(float, minimum);
        HeatMapLegend legend;
        legend.mode = mode;
        legend.maximum = maximum;
        legend.minimum = minimum;
        QTEST(legend.getTopText(), "top");
        QTEST(legend.getMidText(), "mid");
        QTEST(legend.getBottomText(), "bottom");
    }

    void bar_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mapId");
        QTest::addColumn<int>("vertices");

        // The map id of -1 is never looked up, because the test returns once it has seen zero
        // vertices.
        QTest::newRow("none") << int(ANALYZE_NONE) << -1 << 0;
        // 16 map entries with four corners each make 64 vertices.
        QTest::newRow("brightness") << int(ANALYZE_BRIGHTNESS) << int(BrightColorMapId) << 64;
        QTest::newRow("pixel depth") << int(ANALYZE_PIXEL_DEPTH) << int(DepthColorMapId) << 64;
        QTest::newRow("vertical pixel size") << int(ANALYZE_PIXEL_SIZE_V) << int(DepthColorMapId) << 64;
        QTest::newRow("unknown mode") << 6 << -1 << 0;
    }

    void bar()
    {
        QFETCH(int, mode);
        QFETCH(int, mapId);
        QFETCH(int, vertices);
        HeatMapLegend legend;
        legend.mode = mode;
        legend.rebuildBar();
        QCOMPARE(legend.barVertices.size(), vertices);
        if (vertices == 0)
            return;

        const ColorMapTable &map = getColorMap(mapId);
        for (int i = 0; i < map.size(); ++i) {
            // Entry i owns the four vertices from 4 * i on: 0 and 1 are its lower edge, 2 and 3
            // its upper one, with 1 and 3 on the right.
            const GLVertex *q = legend.barVertices.constData() + 4 * i;
            // qFuzzyCompare is relative and fails against zero, where entry 0 starts, so both
            // sides are raised by 1.
            QVERIFY(qFuzzyCompare(q[0].position[1] + 1.0f, 0.1125f * float(i) + 1.0f));
            QVERIFY(qFuzzyCompare(q[2].position[1] - q[0].position[1], 0.1125f));
            QCOMPARE(q[1].position[1], q[0].position[1]);
            QCOMPARE(q[3].position[1], q[2].position[1]);
            QCOMPARE(q[0].position[0], 0.0f);
            QCOMPARE(q[1].position[0], 0.06f);
            QCOMPARE(q[3].position[0], 0.06f);
            for (int v = 0; v < 4; ++v) {
                QCOMPARE(q[v].color[0], map.at(i).red);
                QCOMPARE(q[v].color[2], map.at(i).blue);
                QCOMPARE(q[v].normal[2], 1.0f);
                QCOMPARE(q[v].texcoord[0], -1.0f);
            }
        }
        // The last vertex is on the upper edge of entry 15: 16 * 0.1125 = 1.8, the full height of
        // the bar.
        QVERIFY(qFuzzyCompare(legend.barVertices.last().position[1], 1.8f));
    }

    void labelGlyphStandsRightOfBar_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("lineHeight");

        // The top label hangs from the bar's upper end at 1.8. The other two lines sit 0.06 above
        // the bar's foot and its middle: 0 + 0.06 and 0.9 + 0.06.
        QTest::newRow("top") << int(HeatMapLegend::TopLabel) << 1.8f;
        QTest::newRow("bottom") << int(HeatMapLegend::BottomLabel) << 0.06f;
        QTest::newRow("middle") << int(HeatMapLegend::MidLabel) << 0.96f;
        // A kind that is none of the three labels falls back to a line height of 0.
        QTest::newRow("other kind") << 5 << 0.0f;
    }

    void labelGlyphStandsRightOfBar()
    {
        QFETCH(int, kind);
        QFETCH(float, lineHeight);
        HeatMapLegend legend;
        // no GL: the quad is built, the upload is left out
        legend.buildLabelGlyph(0.1, 0.02, 0.03, 0.05, 0.06f, kind);
        // The second, identical call must replace the first quad, not append to it: two triangles
        // give 6 vertices, where appending would give 12.
        legend.buildLabelGlyph(0.1, 0.02, 0.03, 0.05, 0.06f, kind);
        QCOMPARE(legend.labelVertices.size(), 6);

        // (x, y) top left with y downward: upright, top edge 0.02 below the line
        const QVector3D topLeft(0.06f + 0.1f, lineHeight - 0.02f, 0.0f);
        // The far corner adds the glyph's size to its offset: 0.1 + 0.03 across and 0.02 + 0.05
        // down. For the top label the quad reaches from 1.78 down to 1.73.
        const QVector3D bottomRight(0.06f + 0.13f, lineHeight - 0.07f, 0.0f);
        const GLVertex &first = legend.labelVertices.first();
        const GLVertex &last = legend.labelVertices.last();
        QVERIFY((legendPositionOf(first) - topLeft).length() < 1e-5f);
        QVERIFY((legendPositionOf(last) - bottomRight).length() < 1e-5f);
        // Texture row 0 belongs to the upper edge, which keeps a bitmap stored top row first
        // upright.
        QCOMPARE(first.texcoord[1], 0.0f);
        QCOMPARE(last.texcoord[0], 1.0f);
        QCOMPARE(last.texcoord[1], 1.0f);
        for (const GLVertex &v : qAsConst(legend.labelVertices)) {
            QVERIFY(qAbs(v.normal[2] - 1.0f) < 1e-6f);
            QCOMPARE(v.color[0], 43.0f / 255.0f);
            QCOMPARE(v.color[1], 245.0f / 255.0f);
        }
    }

    void bindingBeforeInitDoesNothing()
    {
        HeatMapLegend legend;
        // Nothing has been initialised and no context is current, so these four calls must return
        // without touching GL.
        legend.bindBarVAO();
        legend.releaseBarVAO();
        legend.bindLabelVAO();
        legend.releaseLabelVAO();
        legend.modelMatrix.translate(1, 2, 3);
        legend.resetMatrix();
        QVERIFY(legend.modelMatrix.isIdentity());
    }
};

TRELVO_TEST(TestHeatMapLegend, "HeatMapLegend")
#include "tst_HeatMapLegend.moc"
