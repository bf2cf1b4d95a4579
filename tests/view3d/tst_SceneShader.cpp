/*
 * Exercises the parts of the scene shader set-up that are plain text and arithmetic. One group
 * patches the projector array length into shader source and compares line by line. Another drives
 * runLinkLadder() with lambdas in place of a real link, so each test decides which lengths fail
 * and can record the order of the attempts. The last two cover the numbering of texture units and
 * the packing of a projector's switches into one int.
 */
#include "testregistry.h"

#include "view3d/SceneShader.h"

#include <QSet>
#include <QtTest>

class TestSceneShader : public QObject
{
    Q_OBJECT

private slots:
    void patchReplacesOnlyTheProjectorLine_data()
    {
        QTest::addColumn<QString>("source");
        // Index of the line the patch must rewrite, counted from 0. Besides -1 there is -2, used
        // for the shader resource, where the old text of the line is checked instead of its
        // position.
        QTest::addColumn<int>("changedLine"); // -1: none

        QTest::newRow("unix line ends") << QStringLiteral("#version 330 core\nconst int MAX_PROJECTORS   = 128;\n"
                                                          "uniform int x;\n")
                                        << 1;
        QTest::newRow("windows line ends")
            << QStringLiteral("#version 330 core\r\n// const int MAX_PROJECTORS = 4;\r\nconst int MAX_PROJECTORS=7;\r\n")
            << 2;
        // The two leading spaces are enough to rule the line out: only a declaration at the very
        // start of a line is patched.
        QTest::newRow("no such line") << QStringLiteral("#version 330 core\n  const int MAX_PROJECTORS = 9;\nint a;\n")
                                      << -1;
        QTest::newRow("scene shader") << readShaderSource(QStringLiteral(":/Shaders/Scene.frag")) << -2;
    }

    void patchReplacesOnlyTheProjectorLine()
    {
        QFETCH(QString, source);
        QFETCH(int, changedLine);
        QVERIFY(!source.isEmpty());

        const QString patched = patchMaxProjectors(source, 190);
        QVERIFY(patched.endsWith(QLatin1Char('\n')));
        // The patched text comes back with plain \n ends. Without the same change here, every line
        // of the Windows row would count as changed.
        QString normalised = source;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList before = normalised.split(QLatin1Char('\n'));
        const QStringList after = patched.split(QLatin1Char('\n'));
        QCOMPARE(after.size(), before.size());

        int changed = -1;
        for (int i = 0; i < before.size(); ++i) {
            if (before[i] == after[i])
                continue;
            // Still -1 at the first difference only, so a second changed line fails here.
            QCOMPARE(changed, -1);
            changed = i;
            QVERIFY(before[i].startsWith(QLatin1String("const int MAX_PROJECTORS")));
            QCOMPARE(after[i], QStringLiteral("const int MAX_PROJECTORS = 190;"));
        }
        if (changedLine == -2) // the resource: exactly one line, the one the set-up patches
            QVERIFY(changed >= 0 && before[changed] == QLatin1String("const int MAX_PROJECTORS   = 128;"));
        else
            QCOMPARE(changed, changedLine);
    }

    void ladderSettlesTheProjectorLimit_data()
    {
        QTest::addColumn<QList<int>>("failing"); // lengths whose link fails
        QTest::addColumn<bool>("allFail");
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("attempts");

        // In these rows the limit is the smaller of linked length and unit count, less 2: min(256,
        // 192) - 2 = 190. The program is then linked once more at that length, hence the second
        // attempt.
        QTest::newRow("256 links, 192 units") << QList<int>{} << false << 192 << true << 190 << QList<int>{256, 190};
        // 256 and 240 fail, 224 links, and min(224, 192) - 2 gives 190 again.
        QTest::newRow("224 links, 192 units")
            << QList<int>{256, 240} << false << 192 << true << 190 << QList<int>{256, 240, 224, 190};
        QTest::newRow("256 links, 80 units") << QList<int>{} << false << 80 << true << 78 << QList<int>{256, 78};
        // Here the link is the tighter bound, not the units: min(16, 96) - 2 = 14.
        QTest::newRow("only 16 links") << QList<int>{} << true << 96 << true << 14
                                       << QList<int>{256, 240, 224, 208, 192, 176, 160, 144, 128, 112, 96, 80, 64, 48,
                                                     32, 16, 14};
        // 2 - 2 leaves no projector, so the ladder gives up without a second link.
        QTest::newRow("too few units") << QList<int>{} << false << 2 << false << 0 << QList<int>{256};
        // 256 links, but the closing attempt at 96 - 2 = 94 does not. That counts as failure, with
        // a limit of 0.
        QTest::newRow("final link fails") << QList<int>{94} << false << 96 << false << 0 << QList<int>{256, 94};
    }

    void ladderSettlesTheProjectorLimit()
    {
        QFETCH(QList<int>, failing);
        QFETCH(bool, allFail);
        QFETCH(int, units);
        QFETCH(bool, ok);
        QFETCH(int, limit);
        QFETCH(QList<int>, attempts);

        QList<int> tried;
        const LinkLadderResult r = runLinkLadder(
            [&](int n, QString *log) {
                tried << n;
                // "only 16 links": everything above 16 fails, smaller links
                const bool fails = failing.contains(n) || (allFail && n > 16);
                if (fails)
                    *log = QStringLiteral("too many uniforms at %1").arg(n);
                return !fails;
            },
            units);
        QCOMPARE(tried, attempts);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.projectorLimit, limit);
        QVERIFY(r.projectorLimit >= 0);
        // An error text is present exactly when the ladder failed.
        QCOMPARE(r.error.isEmpty(), ok);
        if (!ok)
            QVERIFY(r.error.startsWith(QLatin1String("OpenGL 3.3 required")));
    }

    void ladderLogsEveryFailedLength()
    {
        // Qt Test fails the function if an announced message never arrives, so these two lines are
        // checks and not mere silencing.
        QTest::ignoreMessage(QtDebugMsg, "Fail scene shader at MaxPrjs = 256");
        QTest::ignoreMessage(QtDebugMsg, "Fail scene shader at MaxPrjs = 240");
        const LinkLadderResult r = runLinkLadder([](int n, QString *) { return n <= 224; }, 192);
        QCOMPARE(r.linkedAt, 224);
        QCOMPARE(r.failedAt, (QList<int>{256, 240}));
        QCOMPARE(r.projectorLimit, 190);
    }

    void nothingLinksEndsWithAClearMessage()
    {
        QList<int> tried;
        const LinkLadderResult r = runLinkLadder(
            [&](int n, QString *log) {
                tried << n;
                *log = QStringLiteral("error: syntax at %1").arg(n);
                return false;
            },
            192);
        QList<int> expected;
        // 17 attempts, 256 down to 0 in steps of 16; length 0 is tried as well before giving up.
        for (int n = 256; n >= 0; n -= 16)
            expected << n;
        QCOMPARE(tried, expected);
        QCOMPARE(r.failedAt, expected);
        QVERIFY(!r.ok);
        QCOMPARE(r.linkedAt, -1);
        QCOMPARE(r.projectorLimit, 0);
        // The driver's last word is kept for the user.
        QCOMPARE(r.error, QStringLiteral("OpenGL 3.3 required\nerror: syntax at 0"));
    }

    void textureUnitsStayBelowTheDriversCount()
    {
        // Depth array, projection array, screens, glyph: every unit distinct
        // and below the count, also with the most screens allowed.
        for (int units : {3, 16, 48, 192}) {
            const int screens = maxTexturedScreens(units);
            // A set folds duplicates, so a final size of screens + 3 shows that no two units
            // coincide.
            QSet<int> used{SHADOW_MAP_UNIT, PROJECTION_TEXTURE_UNIT};
            for (int s = 0; s < screens; ++s)
                used << FIRST_SCREEN_TEXTURE_UNIT + s;
            used << glyphTextureUnit(screens);
            QCOMPARE(used.size(), screens + 3);
            QVERIFY2(glyphTextureUnit(screens) < units, qPrintable(QString::number(units)));
        }
    }

    void projectionTextureSwitches()
    {
        QCOMPARE(projectorSwitches(true, false, true), PrjActive | PrjEdgeBlend);
        // Arguments in order: active, keystone, edge blend, texture layer, BGR. Leaving out the
        // layer, as above, sets no texture bit.
        const int bits = projectorSwitches(true, true, false, 255, true);
        QCOMPARE(bits & 0xff, PrjActive | PrjKeystone | PrjTexture | PrjTextureBGR);
        // The layer sits in eight bits above the flags, so 255 is the highest that fits and 256
        // must be turned away.
        QCOMPARE((bits >> PRJ_TEXTURE_LAYER_SHIFT) & 0xff, 255);
        // A slot the array cannot hold shows no texture rather than another slot's.
        QCOMPARE(projectorSwitches(true, false, false, 256), int(PrjActive));
    }
};

TRELVO_TEST(TestSceneShader, "SceneShader")
#include "tst_SceneShader.moc"
