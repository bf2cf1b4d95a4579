/*
 * Lays out short strings with a handful of glyphs whose sizes are set by hand, so that every
 * position can be worked out in pixels and scaled. initTestCase() fills the glyph table of one
 * OrvixScene, which the layout tests then share and only read. The ruler test needs no scene: it
 * calls the static rulerMarks() with room sizes and sorts the marks by axis.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "view3d/OrvixScene.h"

#include <QtTest>

// Text layout of the 3D view against made-up glyph metrics (no GL needed),
// and the whole-metre numbers of the room rulers.
class TestSceneText : public QObject
{
    Q_OBJECT

    OrvixScene *mScene = nullptr;

    // The advance is kept in 64ths of a pixel, so 30 px is stored as 1920.
    static GlyphInfo glyph(float w, float h, float bearingX, float bearingY, int advancePx)
    {
        GlyphInfo g;
        g.size = QVector2D(w, h);
        g.bearing = QVector2D(bearingX, bearingY);
        g.advance = advancePx * 64;
        return g;
    }

private slots:
    void initTestCase()
    {
        mScene = new OrvixScene(nullptr);
        // "T": 30 px tall on the baseline; "y": 10 px above, 12 below
        mScene->mGlyphs.insert('T', glyph(28, 30, 1, 30, 30));
        mScene->mGlyphs.insert('y', glyph(22, 22, 2, 10, 24));
        // Entry 0 stands in for characters the table cannot index.
        mScene->mGlyphs.insert(char(0), glyph(10, 10, 0, 10, 12));
    }

    void cleanupTestCase() { delete mScene; }

    void descenderSharesTheBaseline()
    {
        GlyphPlacements out;
        mScene->layoutText("Ty", 1.0f, 2.0f, 0.43f, out, 1);
        QCOMPARE(out.size(), 2);
        // top of "T" (30 above) to the bottom of "y" (12 below): 43 px -> 0.43
        const double s = 0.43 / 43.0;
        QVERIFY(qAbs(out[0].y - 2.0) < 1e-6);
        // 30 px above and 12 below the baseline make 42, so "y" ends one scaled pixel short of the
        // 43 that the height is divided into.
        QVERIFY(qAbs(out[1].y + out[1].h - (2.0 + 0.43 - s)) < 1e-6);
        // y grows downwards: "T" rises 30 px and "y" 10, so "y" starts 20 px lower.
        QVERIFY(qAbs(out[1].y - (2.0 + s * 20.0)) < 1e-6);
        QVERIFY(qAbs(out[0].x - (1.0 + s * 1.0)) < 1e-6);
        // The advance of "T" (30) plus the left bearing of "y" (2).
        QVERIFY(qAbs(out[1].x - (1.0 + s * 32.0)) < 1e-6);
        QVERIFY(qAbs(out[0].h - s * 30.0) < 1e-6);
    }

    void alignmentShiftsByTheWidth_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<double>("shift");
        // The text is as wide as its advances, 30 + 24 = 54 px: centring moves it left by half,
        // right alignment by all of it.
        QTest::newRow("centre") << 0 << -27.0;
        QTest::newRow("left") << 1 << 0.0;
        QTest::newRow("right") << 2 << -54.0;
    }

    void alignmentShiftsByTheWidth()
    {
        QFETCH(int, alignment);
        QFETCH(double, shift);
        GlyphPlacements out;
        // A height of 43 makes the scale 1, so results are in pixels.
        mScene->layoutText("Ty", 0.0f, 0.0f, 43.0f, out, alignment);
        QVERIFY(qAbs(out[0].x - (1.0 + shift)) < 1e-4);
    }

    void emptyAndUnknownCharacters()
    {
        GlyphPlacements out;
        mScene->layoutText(QString(), 0.0f, 0.0f, 1.0f, out, 0);
        QVERIFY(out.isEmpty());
        // beyond 255: glyph 0, which has a size
        mScene->layoutText(QString(QChar(0x4e2d)), 0.0f, 0.0f, 1.0f, out, 1);
        QCOMPARE(out.size(), 1);
        QVERIFY(out[0].w > 0.0);
        // missing from the atlas: an empty entry, no room, no texture
        mScene->layoutText("TQ", 0.0f, 0.0f, 1.0f, out, 1);
        // The missing "Q" still gets an entry, so placements keep matching the characters by
        // index.
        QCOMPARE(out.size(), 2);
        QCOMPARE(out[1].w, 0.0);
        QVERIFY(!out[1].texture);
    }

    void rulerNumbers_data()
    {
        QTest::addColumn<int>("refType");
        QTest::addColumn<bool>("heights");
        QTest::addColumn<QList<int>>("zNumbers");
        QTest::addColumn<QList<int>>("xNumbers");
        QTest::addColumn<int>("yCount");
        const QList<int> zFromFront{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // Counted from the centre, half the 10 m depth lies on either side: zero and the positive
        // numbers first, then the negative ones.
        const QList<int> zCentre{0, 1, 2, 3, 4, 5, -1, -2, -3, -4, -5};
        const QList<int> xFromLeft{0, 1, 2, 3, 4, 5, 6, 7, 8};
        const QList<int> xCentre{0, 1, 2, 3, 4, -1, -2, -3, -4};
        QTest::newRow("front left") << int(RefFrontLeft) << false << zFromFront << xFromLeft << 0;
        QTest::newRow("centre") << int(RefCenter) << false << zCentre << xCentre << 0;
        // Depth counts from the front and width from the middle. The whole metres 0 to 4 in a
        // height of 4.5 m are five.
        QTest::newRow("front centre, heights") << int(RefFrontCenter) << true << zFromFront << xCentre << 5;
    }

    void rulerNumbers()
    {
        QFETCH(int, refType);
        QFETCH(bool, heights);
        QFETCH(QList<int>, zNumbers);
        QFETCH(QList<int>, xNumbers);
        QFETCH(int, yCount);
        QList<int> z, x;
        int y = 0;
        for (const RulerMark &m : OrvixScene::rulerMarks(refType, 8.0f, 4.5f, 10.0f, heights)) {
            if (m.axis == 2)
                z << m.n;
            else if (m.axis == 0)
                x << m.n;
            else
                ++y;
        }
        // Lists compare element by element, so the order of the marks is checked too.
        QCOMPARE(z, zNumbers);
        QCOMPARE(x, xNumbers);
        QCOMPARE(y, yCount);
    }
};

TRELVO_TEST(TestSceneText, "SceneText")
#include "tst_SceneText.moc"
