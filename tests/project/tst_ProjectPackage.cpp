/*
 * Drives a project through export, import and reopening, and checks both the resulting scene and
 * the files on disk. Scenes are built through the shared fixture f, or a portable document is made
 * directly in JSON, and the result is then opened or unpacked into a temporary folder. Answers to
 * questions are queued in f.answers before the call that may ask them, and f.messages is checked
 * afterwards for what was shown. Each generated model carries its own number in its bytes, so a
 * file's content tells which screen it came from.
 */
#include "projectfixture.h"
#include "testregistry.h"

#include "mainpage/DialogSeams.h"

#include <QDirIterator>

// The portable export: models travel inside the file, unpack into a folder
// the user picks, one plain file per screen, nothing outside the folder and
// nothing of the user's replaced without a Yes.
class TestProjectPackage : public QObject
{
    Q_OBJECT

    ProjectFixture f;

    // The geometry is the same square for each variant; only the number in the leading OBJ comment
    // differs. objBytes(4) starts with "# model 4", so a byte comparison finds models that were
    // swapped between screens.
    static QByteArray objBytes(int variant)
    {
        return QByteArray("# model ") + QByteArray::number(variant)
               + "\nv 0 0 0\nv 100 0 0\nv 100 100 0\nv 0 100 0\nf 1 2 3 4\n";
    }

    // The parent folder must already exist, because QFile does not create it. An empty return
    // means the file could not be opened.
    QString writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(bytes);
        return path;
    }

    // A missing file and an empty one both give an empty array, so tests that need a file to be
    // absent ask QFile::exists instead.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file under folder with its bytes.
    static QMap<QString, QByteArray> tree(const QString &folder)
    {
        QMap<QString, QByteArray> files;
        // Hidden and System bring in dot files and, on Unix, broken links, which a plain listing
        // would leave out. Without them a stray file could escape the before and after comparison.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keys are relative to the folder, so a file below it appears as "in/Twin.obj".
            // Folders get a marker value, which makes even a new empty folder show up as an extra
            // key.
            files.insert(QDir(folder).relativeFilePath(path), it.fileInfo().isFile() ? readFile(path) : QByteArray("<dir>"));
        }
        return files;
    }

    // A portable document whose screens group holds one custom 3D entry per name.
    static QJsonDocument portable(const QStringList &names)
    {
        QJsonArray screens;
        for (int i = 0; i < names.size(); ++i) {
            // The position in names picks the model bytes: names.at(6) carries objBytes(6).
            // hostileNames relies on this to match an unpacked file to its entry.
            QJsonObject shape{{QStringLiteral("Type"), 1},
                              {QStringLiteral("ImportData"), QString::fromLatin1(objBytes(i).toBase64())}};
            screens.append(QJsonObject{{QStringLiteral("ObjType"), QStringLiteral("Custom 3D")},
                                       {QStringLiteral("ObjName"), names.at(i)},
                                       {QStringLiteral("Shape"), shape},
                                       {QStringLiteral("Children"), QJsonArray()}});
        }
        // The nesting puts entry i at Scene/Children/0/Children/i, the path by which the tests
        // look it up again.
        QJsonObject group{{QStringLiteral("ObjType"), QStringLiteral("MyScreen")},
                          {QStringLiteral("ObjName"), QStringLiteral("MyScreen")},
                          {QStringLiteral("Children"), screens}};
        QJsonObject scene{{QStringLiteral("Name"), QStringLiteral("P")},
                          {QStringLiteral("Children"), QJsonArray{group}}};
        return QJsonDocument(QJsonObject{{QStringLiteral("Scene"), scene}});
    }

private slots:
    void initTestCase() { f.setUp(); }
    void cleanupTestCase() { f.tearDown(); }
    // Qt Test calls this before each data row as well as before each plain test, so a scene opened
    // in one row of hostileNames is gone in the next.
    void init() { f.clearScene(); }

    void exportImportAndOpen()
    {
        const QString source = writeFile(f.dir.filePath(QStringLiteral("model.obj")), objBytes(7));
        // No file is created under this path. Only the path text has to survive, and the export
        // must not complain about it.
        const QString texture = f.dir.filePath(QStringLiteral("screen.png"));
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, f.root);
        auto *custom = f.add<Custom3DModel>(QStringLiteral("Hall model"), ObjCustom3D, screens);
        QVERIFY(custom->load3DModel(source, nullptr, Custom3DImported));
        auto *flat = f.add<FlatScreenModel>(QStringLiteral("Wall"), ObjFlat, screens);
        flat->mTexturePath = texture;
        // A custom 3D screen that never held a file travels without one.
        f.add<Custom3DModel>(QStringLiteral("Default"), ObjCustom3D, screens);
        ProjectorModel *prj =
            f.addProjector(QStringLiteral("P"), flat->owner, QStringLiteral("QZ-N5200U"), LensSelf, QString());
        prj->mTexturePath = texture;

        const QByteArray exported = f.write(true);
        const QString shape = QStringLiteral("Scene/Children/0/Children/0/Shape/");
        // The first 0 is the MyScreen group and the second the "Hall model" screen, in the order
        // they were added.
        QCOMPARE(QByteArray::fromBase64(valueAt(exported, shape + QStringLiteral("ImportData")).toString().toLatin1()),
                 objBytes(7));
        // The embedded bytes take the place of the file path, so the path on the exporting machine
        // does not travel along.
        QVERIFY(valueAt(exported, shape + QStringLiteral("Import")).isUndefined());
        QVERIFY(valueAt(exported, QStringLiteral("Scene/Children/0/Children/2/Shape/ImportData")).isUndefined());
        QVERIFY(f.messages.isEmpty());
        const QString trv = writeFile(f.dir.filePath(QStringLiteral("hall.final.trv")), exported);

        QTemporaryDir target;
        // Only a request for a folder gets an answer; a dialog of another mode would receive an
        // empty path. The lambda holds target by reference, so the responder has to be removed
        // before target goes out of scope.
        setFileDialogResponder([&target](QWidget *, const FileDialogRequest &request) {
            return request.mode == FileDialogMode::Directory ? target.path() : QString();
        });
        const QString project = f.doc->importProject(trv);
        setFileDialogResponder(nullptr);
        // The project is named after the part before the first dot: "hall.final.trv" becomes
        // "hall.json".
        QCOMPARE(project, target.path() + QStringLiteral("/hall.json"));
        // The model file takes the name of its screen, "Hall model", and not that of the source
        // file, model.obj.
        const QString model = target.path() + QStringLiteral("/Hall model.obj");
        QCOMPARE(readFile(model), objBytes(7));

        QVERIFY(f.open(readFile(project)));
        auto *read = dynamic_cast<Custom3DModel *>(modelRegistry.screens.models.at(0));
        QVERIFY(read && read->mImportLoaded);
        QCOMPARE(read->mModelFile, model);
        QCOMPARE(modelRegistry.screens.models.at(1)->mTexturePath, texture);

        // Opened directly, saved and opened again: the model comes along.
        QVERIFY(f.open(exported));
        // Opening rebuilds the scene, so the pointer is fetched anew each time. mModelFile is
        // empty here because the model came from the document and no file on disk stands behind
        // it.
        read = dynamic_cast<Custom3DModel *>(modelRegistry.screens.models.at(0));
        QVERIFY(read && read->mImportLoaded && read->mModelFile.isEmpty());
        // Written without the export flag. With no file to refer to, an ordinary save has to carry
        // the model bytes itself, or the next open would lose the model.
        const QByteArray saved = f.write();
        QVERIFY(f.open(saved));
        read = dynamic_cast<Custom3DModel *>(modelRegistry.screens.models.at(0));
        QVERIFY(read && read->mImportLoaded);
        QCOMPARE(read->mModelData, objBytes(7));
    }

    void exportNamesTheScreensWithoutTheirModel()
    {
        const QString source = writeFile(f.dir.filePath(QStringLiteral("gone.obj")), objBytes(1));
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, f.root);
        auto *custom = f.add<Custom3DModel>(QStringLiteral("Lost"), ObjCustom3D, screens);
        QVERIFY(custom->load3DModel(source, nullptr, Custom3DImported));
        // The screen has its model loaded by now, but the path it holds leads nowhere. The export
        // is expected to report this and not to embed anything in the file's place.
        QFile::remove(source);
        // A path that names something other than the file the screen loaded is never embedded.
        auto *device = f.add<Custom3DModel>(QStringLiteral("Device"), ObjCustom3D, screens);
        // The fields are set directly, without load3DModel, so the screen names a path it never
        // loaded. Reading /dev/zero to its end would never finish on Unix.
        device->mShape3DType = Custom3DImported;
        device->mModelFile = QStringLiteral("/dev/zero");
        const QByteArray exported = f.write(true);
        QVERIFY(!exported.contains("ImportData"));
        // One message covers both screens; the user is not shown one for each.
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.first().contains(QStringLiteral("Lost")));
        QVERIFY(f.messages.first().contains(QStringLiteral("Device")));
    }

    void specialFilesAreNeverLoaded()
    {
        // The path exists and can be opened on Unix, yet has no end, so an attempt to read it
        // whole would hang the test. The document must still open, with the screen present but
        // without path or model.
        const QByteArray file = R"({"Scene":{"Children":[{"ObjType":"MyScreen","Children":[
            {"ObjType":"Custom 3D","Shape":{"Type":1,"Import":"/dev/zero"}}]}]}})";
        QVERIFY(f.open(file));
        auto *read = dynamic_cast<Custom3DModel *>(modelRegistry.screens.models.at(0));
        QVERIFY(read && read->mModelFile.isEmpty() && !read->mImportLoaded);
    }

    void hostileNames_data()
    {
        // The expected names depend on the order of the list in hostileNames. ".." comes before
        // the empty name, and both fall back to "Model", so the first gets "Model.obj" and the
        // second "Model (2).obj".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // Only the separator is replaced. The two dots may stay, since ".._escape.obj" is an
        // ordinary file name and no longer a step to the parent folder.
        QTest::newRow("parent") << QStringLiteral("../escape") << QStringLiteral(".._escape.obj");
        QTest::newRow("absolute") << QStringLiteral("/abs/path") << QStringLiteral("_abs_path.obj");
        QTest::newRow("folder") << QStringLiteral("a/b") << QStringLiteral("a_b.obj");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("Model.obj");
        QTest::newRow("empty") << QString() << QStringLiteral("Model (2).obj");
        QTest::newRow("hidden") << QStringLiteral(".hidden") << QStringLiteral(".hidden.obj");
        QTest::newRow("twin") << QStringLiteral("Twin") << QStringLiteral("Twin.obj");
        QTest::newRow("twin again") << QStringLiteral("Twin") << QStringLiteral("Twin (2).obj");
        QTest::newRow("windows parent") << QStringLiteral("..\\escape-win") << QStringLiteral(".._escape-win.obj");
        // Colon and backslash each become one underscore, hence two in a row after the C. This
        // holds on every platform, so an unpacked folder can be carried to Windows.
        QTest::newRow("drive") << QStringLiteral("C:\\Windows\\x") << QStringLiteral("C__Windows_x.obj");
        // CON is a reserved device name on Windows even with an extension after it, so replacing
        // characters is not enough and the name gets a prefix.
        QTest::newRow("device") << QStringLiteral("CON") << QStringLiteral("_CON.obj");
        QTest::newRow("stream") << QStringLiteral("name:stream") << QStringLiteral("name_stream.obj");
        QTest::newRow("trailing dot") << QStringLiteral("dot.") << QStringLiteral("dot.obj");
        // 300 characters are cut to 200, which leaves room for the extension and for a suffix such
        // as " (2)" within the 255 that common file systems allow for a name.
        QTest::newRow("long") << QString(300, QLatin1Char('x')) << QString(200, QLatin1Char('x')) + QStringLiteral(".obj");
        QTest::newRow("reserved characters") << QStringLiteral("bad*?<>|\"") << QStringLiteral("bad______.obj");
        // Here a No means "keep my file" and the model goes under the next free name. For the
        // project file the same answer ends the import, see existingProjectFileNeedsAYes.
        QTest::newRow("existing, kept") << QStringLiteral("Existing") << QStringLiteral("Existing (2).obj");
    }

    // All rows go into one portable file, unpacked into a folder inside a
    // sentinel tree; each row then checks its own file.
    void hostileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        // Qt Test calls the function once for each row. The statics keep the folder and the result
        // of the single import, which the first row makes and the later rows only read.
        static QTemporaryDir sentinel;
        static QString folder;
        static QString project;
        static QMap<QString, QByteArray> before;
        static QStringList names;
        if (names.isEmpty()) {
            const QStringList all = {QStringLiteral("../escape"), QStringLiteral("/abs/path"), QStringLiteral("a/b"),
                                     QStringLiteral(".."), QString(), QStringLiteral(".hidden"),
                                     QStringLiteral("Twin"), QStringLiteral("Twin"), QStringLiteral("..\\escape-win"),
                                     QStringLiteral("C:\\Windows\\x"), QStringLiteral("CON"),
                                     QStringLiteral("name:stream"), QStringLiteral("dot."),
                                     QString(300, QLatin1Char('x')), QStringLiteral("bad*?<>|\""),
                                     QStringLiteral("Existing")};
            names = all;
            QDir(sentinel.path()).mkpath(QStringLiteral("abs/path"));
            QDir(sentinel.path()).mkpath(QStringLiteral("in/a"));
            // The sentinels lie where unchanged names would land: "../escape" taken from "in"
            // reaches this file, and "a/b" reaches in/a/b.obj. A name used as it stands would
            // overwrite one of them.
            writeFile(sentinel.path() + QStringLiteral("/escape.obj"), "sentinel 1");
            writeFile(sentinel.path() + QStringLiteral("/in/Existing.obj"), "sentinel 2");
            writeFile(sentinel.path() + QStringLiteral("/in/a/b.obj"), "sentinel 3");
            folder = sentinel.path() + QStringLiteral("/in");
            // Taken after the sentinels are written and before unpacking, so each difference found
            // later comes from the import.
            before = tree(sentinel.path());
            f.answers << MsgNo; // "Existing.obj" is not replaced
            project = f.doc->unpackProject(portable(names), folder, QStringLiteral("hostile"));
            QVERIFY(!project.isEmpty());
            const QMap<QString, QByteArray> after = tree(sentinel.path());
            for (auto it = before.constBegin(); it != before.constEnd(); ++it)
                QCOMPARE(after.value(it.key()), it.value());
            // A new path must be a direct child of the chosen folder. For "in/Twin.obj", mid(3)
            // leaves "Twin.obj" and passes; "in/a/c.obj" leaves "a/c.obj" and fails, as does
            // anything outside "in/".
            for (const QString &path : after.keys())
                QVERIFY2(before.contains(path) || (path.startsWith(QStringLiteral("in/")) && !path.mid(3).contains('/')),
                         qPrintable(path));
            QVERIFY(f.open(readFile(project)));
            QCOMPARE(modelRegistry.screens.size(), 16);
            // The static_cast holds because portable() writes only Custom 3D entries.
            for (ScreenShapeModel *s : modelRegistry.screens.models)
                QVERIFY2(static_cast<Custom3DModel *>(s)->mImportLoaded, qPrintable(s->getName()));
        }
        // "Twin" stands at positions 6 and 7. The search starts at 7 for the row that expects
        // "Twin (2).obj"; from 0 it would find the first twin and compare the wrong bytes.
        const int row = names.indexOf(name, name == QStringLiteral("Twin") && file.contains(QStringLiteral("(2)")) ? 7 : 0);
        QVERIFY(row >= 0);
        const QString path = folder + QLatin1Char('/') + file;
        QCOMPARE(readFile(path), objBytes(row));
        // The screen keeps its name and points at its own file.
        QJsonArray screens = valueAt(readFile(project), QStringLiteral("Scene/Children/0/Children")).toArray();
        // Only the file name is altered. The screen keeps the name from the document, even an
        // empty one or one with separators.
        QCOMPARE(screens.at(row).toObject().value(QStringLiteral("ObjName")).toString(), name);
        QCOMPARE(screens.at(row).toObject().value(QStringLiteral("Shape")).toObject().value(QStringLiteral("Import")).toString(),
                 path);
    }

    void unwritableFolderLeavesNothing()
    {
        // Two failures are covered: first the target folder does not exist, so the model has
        // nowhere to go; then the model can be written but the project file cannot.
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/missing");
        QCOMPARE(f.doc->unpackProject(portable({QStringLiteral("A")}), folder, QStringLiteral("p")), QString());
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.first().contains(folder));
        // A failing project file takes this import's models with it.
        QDir(dir.path()).mkpath(QStringLiteral("p.json/x"));
        // p.json is now a folder with something in it, so no file can be written under that name.
        // The messages are cleared to drop the one from the first failure.
        f.messages.clear();
        // With a Yes waiting, a question about replacing p.json would not be what stops the
        // import; the failed write has to be.
        f.answers << MsgYes;
        QCOMPARE(f.doc->unpackProject(portable({QStringLiteral("A")}), dir.path(), QStringLiteral("p")), QString());
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/A.obj")));
    }

    void existingProjectFileNeedsAYes()
    {
        QTemporaryDir dir;
        writeFile(dir.path() + QStringLiteral("/p.json"), "mine");
        // A No to replacing the project file cancels the import as a whole: the result is empty,
        // the old file keeps its bytes and no model is left behind.
        f.answers << MsgNo;
        QCOMPARE(f.doc->unpackProject(portable({QStringLiteral("A")}), dir.path(), QStringLiteral("p")), QString());
        QCOMPARE(readFile(dir.path() + QStringLiteral("/p.json")), QByteArray("mine"));
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/A.obj")));
    }

    // A link under the project file's name pointing outside the folder:
    // whatever the answers, the link's target stays as it was and the
    // project goes under the next free name inside the folder.
    void projectFileNeverGoesThroughALink_data()
    {
        // "dangling" leaves the link without a target, and "fileUnderNextName" puts a plain file
        // at "import (2).json", the name the project would move on to. "written" is whether the
        // project is expected to end up there.
        QTest::addColumn<bool>("dangling");
        QTest::addColumn<bool>("fileUnderNextName");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("link, Yes to everything") << false << false << int(MsgYes) << true;
        QTest::newRow("dangling link") << true << false << int(MsgYes) << true;
        QTest::newRow("file under the next name, Yes") << false << true << int(MsgYes) << true;
        QTest::newRow("file under the next name, No") << false << true << int(MsgNo) << false;
    }
    void projectFileNeverGoesThroughALink()
    {
        QFETCH(bool, dangling);
        QFETCH(bool, fileUnderNextName);
        QFETCH(int, answer);
        QFETCH(bool, written);
        QTemporaryDir root;
        const QString folder = root.path() + QStringLiteral("/in");
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("in")));
        const QString outside = root.path() + QStringLiteral("/outside.json");
        // A link can be made without its target. In the dangling case the target must still be
        // missing at the end, since writing through the link would create it.
        if (!dangling)
            writeFile(outside, "outside");
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/import.json")));
        const QString next = folder + QStringLiteral("/import (2).json");
        if (fileUnderNextName)
            writeFile(next, "mine");
        // More answers are queued than the single question a row may lead to. A needless question
        // about the link would thus get the row's answer too, and the message count below would
        // show it.
        for (int i = 0; i < 4; ++i)
            f.answers << answer;

        const QString project = f.doc->unpackProject(portable({QStringLiteral("A")}), folder, QStringLiteral("import"));
        QCOMPARE(project, written ? next : QString());
        QCOMPARE(QFileInfo::exists(outside), !dangling);
        if (!dangling)
            QCOMPARE(readFile(outside), QByteArray("outside"));
        // The link itself must survive as well: neither removed nor replaced by a plain file of
        // the same name.
        QCOMPARE(QFileInfo(folder + QStringLiteral("/import.json")).symLinkTarget(), outside);
        // the only question is the one for the plain file under the next name
        QCOMPARE(f.messages.size(), fileUnderNextName ? 1 : 0);
        if (fileUnderNextName)
            QVERIFY2(f.messages.first().contains(next), qPrintable(f.messages.first()));
        if (written)
            QCOMPARE(valueAt(readFile(next), QStringLiteral("Scene/Children/0/Children/0/Shape/Import")).toString(),
                     folder + QStringLiteral("/A.obj"));
        else
            QCOMPARE(readFile(next), QByteArray("mine"));
        // The root holds only "in", plus outside.json when the link has a target, so an extra
        // entry means that something was written beside the folder.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                 dangling ? 1 : 2);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output is included here, after the full
// class definition it depends on.
TRELVO_TEST(TestProjectPackage, "ProjectPackage")
#include "tst_ProjectPackage.moc"
