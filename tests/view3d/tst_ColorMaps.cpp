/*
 * Checks the loading of the two colour tables, depth and brightness, from resources, from given
 * files and from the built-in fallbacks. The paths and tables live outside the test object, so a
 * test loads the resource tables first, then may point both paths at a file of its own and load
 * again. Tables are compared through four-component vectors, with interpolation where their row
 * counts differ.
 */
#include "testregistry.h"

#include "view3d/ColorMaps.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVector4D>
#include <QtTest>

namespace {
QVector4D asVector(const ColorMapEntry &e)
{
    // The scalar takes the first component, so a comparison of two vectors checks a row's position
    // as well as its colour.
    return QVector4D(e.scalar, e.red, e.green, e.blue);
}

// The table's colour at scalar s, interpolated linearly between its rows.
QVector4D sample(const ColorMapTable &table, float s)
{
    const float x = s * float(table.size() - 1);
    // The cap keeps row i + 1 inside the table when s is 1, and needs at least two rows. With 1024
    // rows, s = 8/15 gives x = 545.6, a blend of rows 545 and 546; s = 1 gives i = 1022 and f = 1,
    // the last row.
    const int i = qMin(int(x), table.size() - 2);
    const float f = x - float(i);
    return asVector(table.at(i)) * (1.0f - f) + asVector(table.at(i + 1)) * f;
}

bool near(const QVector4D &a, const QVector4D &b, float tolerance)
{
    for (int c = 0; c < 4; ++c)
        if (qAbs(a[c] - b[c]) > tolerance)
            return false;
    return true;
}
} // namespace

class TestColorMaps : public QObject
{
    Q_OBJECT
    QTemporaryDir mDir;

    void loadResources()
    {
        setColorMapPaths(QString(), QString());
        loadColorMaps();
    }

private slots:
    // Qt Test runs this after each data row too, so no path set by one row reaches the next.
    void cleanup()
    {
        setColorMapPaths(QString(), QString());
    }

    void resourcesLoadAndMatchFallbacks()
    {
        // The expected messages must be registered before the load that prints them; one that
        // never arrives fails the test.
        QTest::ignoreMessage(QtDebugMsg, "DEPTH_COLOR_MAP_ENTRIES = 1024");
        QTest::ignoreMessage(QtDebugMsg, "BRIGHT_COLOR_MAP_ENTRIES = 1024");
        loadResources();
        QCOMPARE(DEPTH_COLOR_MAP_ENTRIES, 1024);
        QCOMPARE(BRIGHT_COLOR_MAP_ENTRIES, 1024);
        QCOMPARE(getColorMap(DepthColorMapId).size(), 1024);
        QCOMPARE(getColorMap(BrightColorMapId).size(), 1024);
        // Compares addresses, not colours: the pointer must lead to the table's own storage.
        QCOMPARE(getColorMapData(DepthColorMapId), getColorMap(1).constData());
        // every id but 1 is the brightness map
        QCOMPARE(getColorMapData(7), getColorMap(BrightColorMapId).constData());

        // the built-in tables are the files sampled at k/15
        for (int k = 0; k < FALLBACK_COLOR_MAP_ENTRIES; ++k) {
            const float s = float(k) / 15.0f;
            QVERIFY2(near(sample(getColorMap(DepthColorMapId), s), asVector(depthFallbackColorMap[k]), 1e-4f),
                     qPrintable(QString("depth entry %1").arg(k)));
            QVERIFY2(near(sample(getColorMap(BrightColorMapId), s), asVector(brightFallbackColorMap[k]), 1e-4f),
                     qPrintable(QString("brightness entry %1").arg(k)));
        }
        QVERIFY(near(asVector(depthFallbackColorMap[8]), QVector4D(8.0f / 15.0f, 0.9395f, 0.8997f, 0.8771f), 0.002f));
        QVERIFY(near(asVector(getColorMap(DepthColorMapId).first()), QVector4D(0, 0.230f, 0.299f, 0.754f), 1e-4f));
        QVERIFY(near(asVector(getColorMap(BrightColorMapId).last()), QVector4D(1, 1, 1, 1), 1e-6f));
    }

    void unusableOrOddFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector4D>("last");

        const QByteArray header = "scalar,RGB_r,RGB_g,RGB_b\n";
        const QVector4D depthEnd = asVector(depthFallbackColorMap[15]);
        QTest::newRow("missing file") << QByteArray() << false << 16 << depthEnd;
        QTest::newRow("header only") << header << false << 16 << depthEnd;
        // Two complete rows follow, yet the load must fail because the first line is empty.
        QTest::newRow("empty first line") << QByteArray("\n0,0,0,0\n1,1,1,1\n") << false << 16 << depthEnd;
        QTest::newRow("only short lines") << header + "0,1\n\n0.5\n" << false << 16 << depthEnd;
        QTest::newRow("short lines skipped")
            << header + "0,0.1,0.2,0.3\n0.5,1,1\n\n1,0.4,0.5,0.6\n" << true << 2 << QVector4D(1, 0.4f, 0.5f, 0.6f);
        QTest::newRow("extra fields ignored, CRLF")
            << header + "0,0.1,0.2,0.3,x\r\n1,0.7,0.8,0.9,y\r\n" << true << 2 << QVector4D(1, 0.7f, 0.8f, 0.9f);

        // Scalars run from 0 to 1029; keeping the first 1024 rows makes 1023 the last scalar,
        // stored as written and not scaled to 1.
        QByteArray tooMany = header;
        for (int i = 0; i < 1030; ++i)
            tooMany += QByteArray::number(i) + ",0.5,0.5,0.5\n";
        QTest::newRow("more than 1024 cut") << tooMany << true << 1024 << QVector4D(1023, 0.5f, 0.5f, 0.5f);
    }

    void unusableOrOddFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, loads);
        QFETCH(int, count);
        QFETCH(QVector4D, last);

        const QString path = mDir.filePath(QString("map-%1.csv").arg(QTest::currentDataTag()));
        // For empty content no file is created, which makes the missing file case.
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }

        loadResources();
        setColorMapPaths(path, path);
        // a failed load leaves the map as it was
        QCOMPARE(loadDepthColorMap(), loads);
        if (!loads) {
            QCOMPARE(DEPTH_COLOR_MAP_ENTRIES, 1024);
            QCOMPARE(getColorMap(DepthColorMapId).size(), 1024);
        }

        // Unlike the single load above, this one replaces the tables with the 16 built-in entries
        // when the file is unusable.
        loadColorMaps();
        QCOMPARE(DEPTH_COLOR_MAP_ENTRIES, count);
        QCOMPARE(BRIGHT_COLOR_MAP_ENTRIES, count);
        QCOMPARE(getColorMap(DepthColorMapId).size(), count);
        QCOMPARE(getColorMap(BrightColorMapId).size(), count);
        QVERIFY(near(asVector(getColorMap(DepthColorMapId).last()), last, 1e-6f));
        if (!loads)
            QVERIFY(near(asVector(getColorMap(BrightColorMapId).at(8)), asVector(brightFallbackColorMap[8]), 0));
    }
};

TRELVO_TEST(TestColorMaps, "ColorMaps")
#include "tst_ColorMaps.moc"
