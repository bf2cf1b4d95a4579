/*
 * Exercises exportDxfView from three sides: calls it must refuse, paths it cannot write, and
 * drawings that an outside CAD reader must understand. Each case builds a DxfScene first, because
 * the export takes its room from globals such as globalSettings and currentSpace and not from an
 * argument. The reader test exports six files, hands them to a Python script in one run, and
 * compares the JSON it prints with what readEntities finds in the same files. Results and files
 * are matched by position, so the order of export matters.
 */
#include "testregistry.h"

#include "dxfscene.h"

#include "dxf/DxfExport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <limits>
#include <sys/resource.h>

namespace {

// Returns an empty array both for an empty file and for one that cannot be opened, so a comparison
// with expected content also catches a missing file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The sample scene: a room, a human, a flat screen and two projectors, the
// second keystoned with its light trace on and a name with a line break.
void buildSample(DxfScene &scene)
{
    scene.addBlock(BlockHuman, QVector3D(-2.5f, 0, 1));
    scene.addFlatScreen();
    scene.addProjector(QStringLiteral("Projector"), QVector3D(-1.2f, 1.6f, 2.5f), false, false);
    scene.addProjector(QString::fromUtf8("投影机\n1"), QVector3D(1.8f, 2.4f, 1.5f), true, true);
}

} // namespace

class TestDxfExport : public QObject
{
    Q_OBJECT
private slots:
    // Each row spoils one condition and keeps the others valid, so the message shows which check
    // answered. NaN has its own row because every ordered comparison with it is false: a plain
    // "width <= 0" test would let it through.
    void refusals_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("room");
        QTest::addColumn<QString>("message");
        QTest::newRow("scene view") << int(ViewScene) << 8.0f << true << "Not support for this view mode";
        QTest::newRow("camera view") << int(ViewThroughCamera) << 8.0f << true << "Not support for this view mode";
        QTest::newRow("no room") << int(ViewTop) << 8.0f << false << "There is no room to draw.";
        QTest::newRow("zero width") << int(ViewTop) << 0.0f << true << "cannot be drawn";
        QTest::newRow("nan width") << int(ViewFront) << std::numeric_limits<float>::quiet_NaN() << true
                                   << "cannot be drawn";
        QTest::newRow("infinite width") << int(ViewSide) << std::numeric_limits<float>::infinity() << true
                                        << "cannot be drawn";
    }
    void refusals()
    {
        QFETCH(int, viewType);
        QFETCH(float, width);
        QFETCH(bool, room);
        QFETCH(QString, message);
        DxfScene scene;
        // The globals are changed after the scene is built and before the export, which reads them
        // at call time.
        globalSettings.roomWidth = width;
        if (!room)
            currentSpace = nullptr;
        QTemporaryDir dir;
        const QString path = dir.filePath("a.dxf");
        QString error;
        // Has to be set before the call. QTest also fails the test if no matching warning arrives,
        // so this checks that a refusal is logged as well as reported through error.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DXF export"));
        QVERIFY(!exportDxfView(path, viewType, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        // A refusal must leave nothing behind, not even an empty file.
        QVERIFY(!QFile::exists(path));
    }

    void badPaths()
    {
        DxfScene scene;
        QTemporaryDir dir;
        QString error;
        // a missing folder and a folder: "Open file fail" with the reason
        for (const QString &path : {dir.filePath("missing/a.dxf"), dir.path()}) {
            // One ignoreMessage covers one warning, so it is repeated for each path.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DXF export"));
            QVERIFY(!exportDxfView(path, ViewTop, &error));
            QVERIFY2(error.startsWith("Open file fail\n"), qPrintable(error));
            QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        }
        // a full disk, as a file-size limit: the old file stays, no temporary file is left
        const QString path = dir.filePath("full.dxf");
        writeFile(path, "old drawing");
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Just the soft limit is lowered; with the hard limit untouched, an unprivileged process
        // may raise it again afterwards. The export has to be longer than these 1000 bytes for the
        // write to fail.
        small.rlim_cur = 1000;
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write past
        // the limit returns an error that the export can report.
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DXF export"));
        // The result is stored and checked later: a failing QVERIFY returns from the function at
        // once, which would leave the limit and the ignored signal in force for the rest of the
        // run.
        const bool written = exportDxfView(path, ViewTop, &error);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
        QVERIFY(!written);
        QVERIFY2(error.startsWith("Could not write " + QDir::toNativeSeparators(path) + ": "), qPrintable(error));
        QCOMPARE(readAll(path), QByteArray("old drawing"));
        // QDir::Hidden makes leftover temporary files with a leading dot show up too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"full.dxf"});
        // and it works once there is room again
        QVERIFY(exportDxfView(path, ViewTop, &error));
        QVERIFY(readAll(path).endsWith("0\r\nEOF\r\n"));
    }

    // What a CAD reader makes of the files: every entity, on its layer, in
    // its colour, in metres, and nothing to mend but the undeclared style.
    void readByEzdxf()
    {
        const QString python = QStringLiteral("/usr/bin/python3");
        const QString script = QStringLiteral(DXF_TEST_DATA "/read_dxf.py");
        QVERIFY(QFile::exists(script));
        QTemporaryDir tmp;
        // tools/dxf_shots.sh keeps the sample files for rendering
        const QString dir = qEnvironmentVariableIsSet("TRELVO_DXF_SAMPLE_DIR")
                                ? QString::fromLocal8Bit(qgetenv("TRELVO_DXF_SAMPLE_DIR"))
                                : tmp.path();
        QVERIFY(QDir().mkpath(dir));
        QStringList files;
        // Indexed by the view value, so top, side and front have to be 2, 3 and 4. Renumbering the
        // view types would mislabel the files or read past the array.
        const char *names[] = {"", "", "top", "side", "front"};
        {
            // The braces end this scene before the next one is built, since both work on the same
            // globals. The bare room fills positions 0 to 2 of files, the sample scene positions 3
            // to 5.
            DxfScene scene;
            for (int view : {ViewTop, ViewSide, ViewFront}) {
                files << QDir(dir).filePath(QStringLiteral("room_%1.dxf").arg(names[view]));
                QVERIFY(exportDxfView(files.last(), view));
            }
        }
        {
            DxfScene scene;
            scene.room->wallGridsVisible = true;
            buildSample(scene);
            for (int view : {ViewTop, ViewSide, ViewFront}) {
                files << QDir(dir).filePath(QStringLiteral("sample_%1.dxf").arg(names[view]));
                QVERIFY(exportDxfView(files.last(), view));
            }
        }

        QProcess process;
        process.start(python, QStringList{script} + files);
        // waitForFinished also returns false when the program could not be started, so a missing
        // interpreter ends here too, not just a run longer than two minutes.
        QVERIFY2(process.waitForFinished(120000), "python3 did not finish");
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(QStringLiteral("python3 -c 'import ezdxf' (python3-ezdxf, tools/deps.sh): ")
                            + QString::fromLocal8Bit(err)));
        // Output that is not valid JSON gives an empty array, which the size check below turns
        // into a failure.
        const QJsonArray results = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
        QCOMPARE(results.size(), files.size());

        // These are permitted colours, not required ones. A layer missing from the map yields an
        // empty list, so an entity on an unexpected layer fails whatever its colour.
        const QMap<QString, QList<int>> allowedColors = {{"LINE Layer 1", {8}},
                                                         {"TEXT Layer 1", {2, 4, 6}},
                                                         {"LINE Layer 2", {0}},
                                                         {"LINE Layer 3", {8, 9, 136}}};
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject r = results.at(i).toObject();
            const QString file = QFileInfo(files.at(i)).fileName();
            // AC1009 is the identifier of DXF R12.
            QCOMPARE(r.value("version").toString(), QStringLiteral("AC1009"));
            // the counts per layer are the file's own
            const QList<DxfEntity> own = readEntities(files.at(i));
            QMap<QString, int> counts;
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const DxfEntity &e : own) {
                ++counts[QString::fromLatin1(e.type + ' ' + e.layer())];
                // A LINE has two points, X in groups 10 and 11; a TEXT counts with its insertion
                // point alone. The Y value has the X code plus 10, so 11 pairs with 21.
                for (int c : e.type == "LINE" ? QList<int>{10, 11} : QList<int>{10}) {
                    x0 = std::min(x0, e.real(c));
                    x1 = std::max(x1, e.real(c));
                    y0 = std::min(y0, e.real(c + 10));
                    y1 = std::max(y1, e.real(c + 10));
                }
            }
            const QJsonObject readCounts = r.value("counts").toObject();
            // Both key lists come out sorted, so they can be compared directly; this also catches
            // a type or layer that just one side knows.
            QCOMPARE(readCounts.keys(), QStringList(counts.keys()));
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                QCOMPARE(readCounts.value(it.key()).toInt(), it.value());
            const QJsonObject colors = r.value("colors").toObject();
            for (const QString &key : colors.keys()) {
                for (const QJsonValue &c : colors.value(key).toArray())
                    QVERIFY2(allowedColors.value(key).contains(c.toInt()), qPrintable(file + " " + key));
            }
            const QJsonArray ext = r.value("extents").toArray();
            QCOMPARE(ext.size(), 4);
            // The script's order is min x, min y, max x, max y.
            QVERIFY(qAbs(ext.at(0).toDouble() - x0) < 1e-9 && qAbs(ext.at(3).toDouble() - y1) < 1e-9);
            QVERIFY(qAbs(ext.at(2).toDouble() - x1) < 1e-9 && qAbs(ext.at(1).toDouble() - y0) < 1e-9);
            QVERIFY2(r.value("errors").toArray().isEmpty(), qPrintable(file));
            const QJsonArray fixes = r.value("fixes").toArray();
            // One repair per text and no more: any other repair would make the count differ.
            QCOMPARE(fixes.size(), counts.value("TEXT Layer 1"));
            for (const QJsonValue &f : fixes) {
                QCOMPARE(f.toArray().at(0).toInt(), 102);
                QVERIFY(f.toArray().at(1).toString().startsWith("Removed undefined text style \"Style 1\""));
            }
            if (file.startsWith("sample")) {
                // The projector name was entered with a line break. The reader must see a space
                // there and the Chinese characters restored from their escapes.
                const QJsonArray texts = r.value("texts").toArray();
                QVERIFY2(texts.contains(QString::fromUtf8("投影机 1")), qPrintable(file));
            }
        }
        // the room's extents in metres: the front view spans 0 .. 8.1 by -0.2 .. 4.5
        const QJsonArray front = results.at(2).toObject().value("extents").toArray();
        // Position 2 is the front view of the bare room. QCOMPARE on doubles uses a relative
        // tolerance, which shrinks to nothing at zero, so the left edge has to be exactly 0.
        QCOMPARE(front.at(0).toDouble(), 0.0);
        QCOMPARE(front.at(1).toDouble(), -0.2);
        QCOMPARE(front.at(2).toDouble(), 8.1);
        QCOMPARE(front.at(3).toDouble(), 4.5);
    }
};

TRELVO_TEST(TestDxfExport, "DxfExport")
#include "tst_DxfExport.moc"
