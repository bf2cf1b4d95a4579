/*
 * Checks which folder a file dialog opens in, without showing a dialog. One test feeds
 * fileDialogDirectory() remembered paths from a data table. The other installs a responder that
 * records the folder of each request askFileName() passes on and answers with an empty name. The
 * responder is shared program state, so it is reset after each test.
 */
#include "testregistry.h"

#include "core/AppPaths.h"
#include "mainpage/DialogSeams.h"

#include <QDir>
#include <QtTest>

// Where the program's file dialogs start.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    // The responder installed below holds a reference to a local list, so it must not outlive its
    // test.
    void cleanup() { setFileDialogResponder({}); }

    // A remembered folder or file is kept; nothing remembered, or a bare
    // name, starts in the default folder rather than the working folder.
    void startFolder_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing remembered") << "" << "/home/u/Documents";
        QTest::newRow("a bare file name") << "Project.json" << "/home/u/Documents/Project.json";
        QTest::newRow("a remembered folder") << "/data/projects" << "/data/projects";
        QTest::newRow("a remembered file") << "/data/projects/hall.json" << "/data/projects/hall.json";
        // The folder part alone keeps this path as it is, although it is relative.
        QTest::newRow("a path below the working folder") << "out/view.png" << "out/view.png";
    }
    void startFolder()
    {
        QFETCH(QString, directory);
        QFETCH(QString, shown);
        QCOMPARE(fileDialogDirectory(directory, QStringLiteral("/home/u/Documents")), shown);
    }

    void imagesStartInPicturesTheRestInDocuments()
    {
        QStringList seen;
        setFileDialogResponder([&seen](QWidget *, const FileDialogRequest &request) {
            seen << request.directory;
            return QString();
        });
        FileDialogRequest request;
        askFileName(nullptr, request);
        request.start = FileDialogStart::Pictures;
        askFileName(nullptr, request);
        // The first request leaves start untouched, so this also pins Documents as the default.
        QCOMPARE(seen, (QStringList{documentsLocation(), picturesLocation()}));
        for (const QString &folder : seen)
            QVERIFY2(QDir(folder).exists(), qPrintable(folder));
    }
};

TRELVO_TEST(TestFileDialogs, "FileDialogs")
#include "tst_FileDialogs.moc"
