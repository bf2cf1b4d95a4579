/*
 * Drives the main window's project slots and its close event with scripted dialog answers, then
 * compares the window's state and the files on disk with the expected row. One window serves all
 * the tests, so each test first returns it to an unnamed, unmodified project and clears the dialog
 * script. Answers are queued before the slot runs, since the dialogs take them from there while
 * the slot is working. Afterwards the queues must be empty, which shows that the expected
 * questions were really asked.
 */
#include "testregistry.h"
#include "mainwindowfixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QSettings>

// The project commands and closing, each with and without unsaved changes,
// with the answers Yes, No and Cancel and a named or cancelled file dialog:
// file name, title, "*", reload flag, scene reset and the files written.
class TestMainWindowCommands : public QObject, protected MainWindowCase
{
    Q_OBJECT

    static QByteArray readAll(const QString &path) { return testsupport::fileBytes(path); }

    // A failed open marks the running test as failed but leaves only this helper; the calling test
    // goes on.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        // Waits for the splash screen to go, so that the tests begin with the start-up over.
        QTRY_VERIFY_WITH_TIMEOUT(!mWindow->splashScreen()->isVisible(), 5000);
    }

    void cleanupTestCase() { closeWindow(); }

    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");          // to the save question; 0: none expected
        QTest::addColumn<QStringList>("dialogs"); // file dialog answers in the row's folder; "" cancels
        QTest::addColumn<QString>("name");        // file name after, in the row's folder; "" unnamed
        QTest::addColumn<bool>("star");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<bool>("reset");          // the scene was reset or read
        QTest::addColumn<QString>("written");     // file written, in the row's folder
        QTest::addColumn<QString>("message");     // last message shown

        // Plain int copies, because QtTest compares the type of each value with its column, and
        // the answer column is int.
        const int Yes = MsgYes, No = MsgNo, Cancel = MsgCancel;
        const QString finish = "Save project finish.";
        // clang-format off
        QTest::newRow("new, unchanged") << "new" << true << false << 0 << QStringList() << "" << false << false << true << "" << "";
        // Cancel must leave the project as it was: the name, the star and the scene all stay.
        QTest::newRow("new, cancel") << "new" << true << true << Cancel << QStringList() << "start.json" << true << false << false << "" << "";
        QTest::newRow("new, no") << "new" << true << true << No << QStringList() << "" << false << false << true << "" << "";
        QTest::newRow("new, yes, named") << "new" << true << true << Yes << QStringList() << "" << false << false << true << "start.json" << finish;
        // Yes on an unnamed project leads to the file dialog. The answer "first" is saved as
        // first.json, and the new project is then unnamed again.
        QTest::newRow("new, yes, unnamed") << "new" << false << true << Yes << QStringList{"first"} << "" << false << false << true << "first.json" << finish;
        // Cancelling the file dialog after Yes gives up the whole command, so the unsaved scene is
        // kept.
        QTest::newRow("new, yes, dialog cancelled") << "new" << false << true << Yes << QStringList{""} << "" << true << false << false << "" << "";
        QTest::newRow("open, unchanged") << "open" << false << false << 0 << QStringList{"good.json"} << "good.json" << false << true << true << "" << "";
        QTest::newRow("open, yes") << "open" << true << true << Yes << QStringList{"good.json"} << "good.json" << false << true << true << "start.json" << finish;
        QTest::newRow("open, cancel") << "open" << true << true << Cancel << QStringList() << "start.json" << true << false << false << "" << "";
        QTest::newRow("open, dialog cancelled") << "open" << true << false << 0 << QStringList{""} << "start.json" << false << false << false << "" << "";
        // The user gave up the changes with No, but the file cannot be used, so the old project
        // stays open and still counts as modified.
        QTest::newRow("open, array file") << "open" << true << true << No << QStringList{"array.json"} << "start.json" << true << false << false << "" << "Json parse error: \"Scene\" token not found";
        QTest::newRow("open, null scene") << "open" << true << false << 0 << QStringList{"null.json"} << "start.json" << false << false << false << "" << "Json parse error: \"Scene\" token not found";
        QTest::newRow("open, not json") << "open" << true << false << 0 << QStringList{"text.json"} << "start.json" << false << false << false << "" << "Json is null, err = illegal value";
        QTest::newRow("open, missing") << "open" << true << false << 0 << QStringList{"missing.json"} << "start.json" << false << false << false << "" << "Open file fail.";
        // The text after the NUL byte is not valid JSON, yet the file must open: reading stops at
        // the NUL.
        QTest::newRow("open, NUL byte") << "open" << false << false << 0 << QStringList{"nul.json"} << "nul.json" << false << true << true << "" << "";
        QTest::newRow("save, unnamed") << "save" << false << true << 0 << QStringList{"scene"} << "scene.json" << false << false << false << "scene.json" << finish;
        // The suffix test is case-sensitive: scene.JSON does not count as having one and becomes
        // scene.JSON.json, while scene.json in the next row is kept as it is.
        QTest::newRow("save, .JSON") << "save" << false << true << 0 << QStringList{"scene.JSON"} << "scene.JSON.json" << false << false << false << "scene.JSON.json" << finish;
        QTest::newRow("save, .json") << "save" << false << true << 0 << QStringList{"scene.json"} << "scene.json" << false << false << false << "scene.json" << finish;
        QTest::newRow("save, dialog cancelled") << "save" << false << true << 0 << QStringList{""} << "" << true << false << false << "" << "";
        QTest::newRow("save, named") << "save" << true << true << 0 << QStringList() << "start.json" << false << false << false << "start.json" << finish;
        // "plain" is an ordinary file, so nothing can be created below it and the save fails. The
        // project stays unnamed and modified.
        QTest::newRow("save, unwritable") << "save" << false << true << 0 << QStringList{"plain/scene"} << "" << true << false << false << "" << "";
        QTest::newRow("save as") << "saveAs" << true << true << 0 << QStringList{"other"} << "other.json" << false << false << false << "other.json" << finish;
        QTest::newRow("save as, unwritable") << "saveAs" << true << true << 0 << QStringList{"plain/other"} << "start.json" << true << false << false << "" << "";
        // An export is not a save: x.trv is written, but the project keeps its own name and its
        // star.
        QTest::newRow("export") << "export" << true << true << 0 << QStringList{"x"} << "start.json" << true << false << false << "x.trv" << "Export project finish.";
        QTest::newRow("import, .TRV") << "import" << true << false << 0 << QStringList{"x.TRV"} << "start.json" << false << false << false << "" << "Import project file is not a trv type";
        // The imported project takes the name of the JSON file that the import hands back, not
        // that of the package.
        QTest::newRow("import") << "import" << false << false << 0 << QStringList{"pack.trv"} << "good.json" << false << true << true << "" << "";
        QTest::newRow("import, cancelled inside") << "import" << true << false << 0 << QStringList{"empty.trv"} << "start.json" << false << false << false << "" << "";
        // Reset asks nothing even with unsaved changes; it clears the star and keeps the file
        // name.
        QTest::newRow("reset") << "reset" << true << true << 0 << QStringList() << "start.json" << false << false << true << "" << "";
        // clang-format on
    }

    void commands()
    {
        QFETCH(QString, command);
        QFETCH(bool, named);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, name);
        QFETCH(bool, star);
        QFETCH(bool, reload);
        QFETCH(bool, reset);
        QFETCH(QString, written);
        QFETCH(QString, message);

        // Each row gets its own folder, so files from one row cannot satisfy the checks of
        // another. missing.json is deliberately not written here.
        QTemporaryDir dir;
        write(dir.filePath("good.json"), "{\"Scene\": {\"Marker\": -1}}");
        write(dir.filePath("array.json"), "[1, 2]");
        write(dir.filePath("null.json"), "{\"Scene\": null}");
        write(dir.filePath("text.json"), "not a project");
        // The NUL is added as a separate array, because a string literal converted to QByteArray
        // ends at its first NUL and would lose the garbage behind it.
        write(dir.filePath("nul.json"), QByteArray("{\"Scene\": {\"Marker\": -2}}") + QByteArray(1, '\0') + "}garbage");
        write(dir.filePath("plain"), "a file where a folder is expected");
        // Only pack.trv yields a project to open; the other import rows must end without changing
        // the scene.
        mDoc->importResult = command == "import" && dialogs.value(0) == "pack.trv" ? dir.filePath("good.json") : "";

        // From a fresh unnamed scene, then named and edited as the row says.
        mWindow->updateWindowTitle(QString(), false);
        // The title call before this has cleared the modified state, so starting a new project
        // raises no save question.
        mWindow->slotNewProject();
        // Save As is used to give the project its name. The file is removed again, so a start.json
        // found later was written by the command under test.
        if (named) {
            mDialogs.fileAnswers.enqueue(dir.filePath("start.json"));
            mWindow->slotSaveProjectAs();
            QFile::remove(dir.filePath("start.json"));
        }
        if (modified)
            mWindow->slotIncModifyCount();
        // Drops the messages and requests of the preparation, so the checks see only what the
        // command itself causes.
        mDialogs.clear();
        if (answer)
            mDialogs.answers.enqueue(answer);
        // A null name stands for a cancelled dialog; other names are placed in the row's folder.
        for (const QString &file : dialogs)
            mDialogs.fileAnswers.enqueue(file.isEmpty() ? QString() : dir.filePath(file));
        // The scene text carries the row's name, so a written file can be recognised as coming
        // from this row.
        mDoc->sceneText = QTest::currentDataTag();
        const QByteArray autoSaveBefore = readAll(mWindow->autoSaveFilePath());
        const int readsBefore = mDoc->reads;
        // Created after the preparation, whose own new project would otherwise be counted as a
        // reset.
        QSignalSpy resets(mWindow.get(), &MainWindow::sigResetScene);
        // An entry in the undo history enables Undo; emptying the history disables it.
        auto *undo = mWindow->mainPage()->findChild<QAction *>("actionUndo");
        QVERIFY(undo);
        undo->setEnabled(true);

        if (command == "new")
            mWindow->slotNewProject();
        else if (command == "open")
            mWindow->slotOpenProject();
        else if (command == "save")
            mWindow->slotSaveProject();
        else if (command == "saveAs")
            mWindow->slotSaveProjectAs();
        else if (command == "export")
            mWindow->slotExportProject();
        else if (command == "import")
            mWindow->slotImportProject();
        else if (command == "reset")
            mWindow->slotResetScene();

        const QString expectedName = name.isEmpty() ? QString() : dir.filePath(name);
        QCOMPARE(mWindow->projectFileName(), expectedName);
        // For example, the row "new, cancel" expects the full path of start.json followed by "*",
        // and "new, no" expects just "<Project>".
        QCOMPARE(mWindow->windowTitle(), (name.isEmpty() ? QString("<Project>") : expectedName) + (star ? "*" : ""));
        QCOMPARE(mWindow->isModified(), star);
        QCOMPARE(mWindow->isReloadedFromAutoSave(), reload);
        // Only whether a reset happened matters, not how many times the signal came.
        QCOMPARE(resets.count() > 0, reset);
        QCOMPARE(!undo->isEnabled(), reset);
        QVERIFY(mDialogs.answers.isEmpty()); // every scripted question was asked
        QVERIFY(mDialogs.fileAnswers.isEmpty());
        // Rows without a message leave this unchecked, although a message may have been shown.
        if (!message.isEmpty()) {
            QVERIFY(!mDialogs.messages.isEmpty());
            QCOMPARE(mDialogs.messages.last(), message);
        }
        if (!written.isEmpty())
            QVERIFY2(readAll(dir.filePath(written)).contains(QTest::currentDataTag()), qPrintable(written));
        if (command == "save" || command == "saveAs") {
            // The auto-save file holds what was saved, or is untouched by a failure.
            if (!written.isEmpty())
                QCOMPARE(readAll(mWindow->autoSaveFilePath()), readAll(dir.filePath(written)));
            else
                QCOMPARE(readAll(mWindow->autoSaveFilePath()), autoSaveBefore);
        }
        // The exported package must contain this mode entry in readable form, besides the row's
        // scene text.
        if (command == "export")
            QVERIFY(readAll(dir.filePath(written)).contains("\"Mode\": 1"));
        // A failed or cancelled open must not overwrite the auto-save file.
        if (command == "open" && !reset)
            QCOMPARE(readAll(mWindow->autoSaveFilePath()), autoSaveBefore);
        // A successful open reads the document exactly once more than before.
        if (command == "open" && reset)
            QCOMPARE(mDoc->reads, readsBefore + 1);
        // The marker -2 occurs only in nul.json, so it proves that the part before the NUL was the
        // one read.
        if (dialogs.value(0) == "nul.json")
            QCOMPARE(mDoc->lastRead.value("Scene").toObject().value("Marker").toInt(), -2);
        // One edit was made, so the count is 1 while the star remains and 0 once it is gone. A
        // failed open or import is left out.
        if (reset || (command != "open" && command != "import"))
            QCOMPARE(mWindow->modifyCount(), star ? 1 : 0);
    }

    void dialogsStartInTheLastProjectFolder()
    {
        QTemporaryDir dir;
        write(dir.filePath("good.json"), "{\"Scene\": {}}");
        QSettings().setValue("defaultProjectDir", dir.filePath("good.json")); // an older file entry
        mWindow->updateWindowTitle(QString(), false);
        mWindow->slotNewProject();
        mDialogs.clear();
        // An unnamed project makes Save ask for a file. No answer is queued, as only the suggested
        // path matters here.
        mWindow->slotSaveProject();
        QCOMPARE(mDialogs.fileRequests.size(), 1);
        QCOMPARE(mDialogs.fileRequests.first().directory, dir.path() + "/Project.json");

        mDialogs.clear();
        mDialogs.fileAnswers.enqueue(dir.filePath("good.json"));
        mWindow->slotOpenProject();
        // Opening a file stores its folder, which replaces the file path set above.
        QCOMPARE(QSettings().value("defaultProjectDir").toString(), dir.path());
    }

    // The DXF command writes the drawing of a 2-D view through the drawing
    // library, and refuses the free view without asking for a file.
    void dxfCommandWritesTheDrawing_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<bool>("written");
        QTest::newRow("top") << int(ViewTop) << true;
        QTest::newRow("front") << int(ViewFront) << true;
        QTest::newRow("scene") << int(ViewScene) << false;
    }

    void dxfCommandWritesTheDrawing()
    {
        QFETCH(int, viewType);
        QFETCH(bool, written);
        QTemporaryDir dir;
        mWindow->updateWindowTitle(QString(), false);
        mWindow->slotNewProject(); // a new scene has its room
        // The view type is a global. It is put back before the first check, because a failing
        // check returns early and would leave later tests in the wrong view.
        const int previousView = currentViewType;
        currentViewType = viewType;
        mDialogs.clear();
        mDialogs.fileAnswers.enqueue(dir.filePath("room"));
        mWindow->slotOutputDxf();
        currentViewType = previousView;

        const QByteArray bytes = readAll(dir.filePath("room.dxf"));
        QCOMPARE(!bytes.isEmpty(), written);
        // In the free view the queued file name stays unused, since the refusal comes before the
        // dialog.
        QCOMPARE(mDialogs.fileRequests.size(), written ? 1 : 0);
        if (written) {
            // A DXF file is made of pairs of lines, a group code and its value. It opens with code
            // 0 and SECTION and ends with EOF, here with CR LF line ends.
            QVERIFY(bytes.startsWith("0\r\nSECTION\r\n"));
            QVERIFY(bytes.endsWith("EOF\r\n"));
            QVERIFY(bytes.contains("LINE\r\n"));
            QCOMPARE(mDialogs.messages, QStringList{"Save DXF file finish."});
        } else {
            QCOMPARE(mDialogs.messages, QStringList{"Not support for this view mode"});
        }
    }

    void closing_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("written");
        QTest::newRow("unchanged") << false << 0 << "" << true << "";
        QTest::newRow("cancel") << true << int(MsgCancel) << "" << false << "";
        QTest::newRow("no") << true << int(MsgNo) << "" << true << "";
        QTest::newRow("yes, named") << true << int(MsgYes) << "scene" << true << "scene.json";
        // When the save after Yes does not happen, whether cancelled or failed, the window must
        // stay open so that the changes are not lost.
        QTest::newRow("yes, dialog cancelled") << true << int(MsgYes) << "" << false << "";
        QTest::newRow("yes, unwritable") << true << int(MsgYes) << "plain/scene" << false << "";
    }

    void closing()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QString, dialog);
        QFETCH(bool, closes);
        QFETCH(QString, written);
        QTemporaryDir dir;
        write(dir.filePath("plain"), "a file where a folder is expected");
        mWindow->updateWindowTitle(QString(), false);
        mWindow->slotNewProject();
        if (modified)
            mWindow->slotIncModifyCount();
        mDialogs.clear();
        if (answer)
            mDialogs.answers.enqueue(answer);
        // Only Yes leads on to the file dialog. A name queued for another answer would be left
        // over and fail the check on the queue below.
        if (answer == MsgYes)
            mDialogs.fileAnswers.enqueue(dialog.isEmpty() ? QString() : dir.filePath(dialog));

        QCloseEvent event;
        // The event is sent directly, so its handler runs before the call returns. A close event
        // starts out accepted, so a refusal shows as the window having ignored it.
        QCoreApplication::sendEvent(mWindow.get(), &event);
        QCOMPARE(event.isAccepted(), closes);
        // The save question is recorded as a message, so one appears exactly when there were
        // unsaved changes.
        QCOMPARE(mDialogs.messages.isEmpty(), !modified);
        QVERIFY(mDialogs.answers.isEmpty());
        QVERIFY(mDialogs.fileAnswers.isEmpty());
        if (!written.isEmpty())
            QVERIFY(QFile::exists(dir.filePath(written)));
        // After a refused close the project is still unnamed and marked as modified.
        if (!closes)
            QCOMPARE(mWindow->windowTitle(), QString("<Project>*"));
    }
};

TRELVO_TEST(TestMainWindowCommands, "MainWindowCommands")
#include "tst_MainWindowCommands_gl.moc"
