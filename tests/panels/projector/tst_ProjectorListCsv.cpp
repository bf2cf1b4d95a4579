/*
 * Runs one export of the projector list end to end: it fills a scene with ceiling-mounted
 * projectors, switches the global translator and locale codec, triggers the export action with a
 * scripted file dialog, and puts the global state back before it looks at the bytes. The checks
 * here cover the header's start and the final line ending.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "listfixture.h"

#include "widgets/MyTableWidget.h"
#include "core/MessageHelpers.h"
#include "mainpage/DialogSeams.h"

#include <QAction>
#include <QFile>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

// Writes the list of awkward names with the Chinese interface under a Latin-1
// locale to the file that read_projector_csv.py reads back with Python's csv
// module (the CTest test panels/projector.ProjectorListCsvRead).
class TestProjectorListCsv : public QObject
{
    Q_OBJECT

private slots:
    void writeForTheReader()
    {
        const QString path = QStringLiteral(PRJLIST_CSV_FILE);
        // Removing the old file first keeps a failed export from passing on the output of an
        // earlier run.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));

        ListScene s;
        const QStringList names = {QStringLiteral("Hall \"A\", left"), QStringLiteral("two\nlines"),
                                   QStringLiteral("=1+1"), QStringLiteral("+A"), QStringLiteral("-B"),
                                   QStringLiteral("@C"), QString::fromUtf8("投影机 1")};
        for (const QString &name : names)
            s.add(name)->mInstallation = InstallCeiling;
        s.list->updatePrjList();

        if (!programTranslator)
            programTranslator = new QTranslator(qApp);
        QVERIFY(loadTranslation(QStringLiteral("zh_CN")));
        // The language change reaches the list through the event queue.
        QTRY_COMPARE(s.list->table()->horizontalHeaderItem(0)->text(), QString::fromUtf8("名称"));
        // Latin-1 has no Chinese characters, so an export that went through the locale codec would
        // lose the header text that is compared as UTF-8 below.
        QTextCodec *const codec = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));

        setFileDialogResponder([path](QWidget *, const FileDialogRequest &) { return path; });
        s.list->findChild<QAction *>(QStringLiteral("actionExportToCsvFile"))->trigger();
        setFileDialogResponder({});
        // The codec goes back before the next check, because a failing QVERIFY returns at once and
        // would leave Latin-1 to later code.
        QTextCodec::setCodecForLocale(codec);
        QVERIFY(loadTranslation(QStringLiteral("en_US")));
        QTRY_COMPARE(s.list->table()->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(QString::fromUtf8("名称,型号,").toUtf8()));
        QVERIFY(bytes.endsWith("\r\n"));
    }
};

TRELVO_TEST(TestProjectorListCsv, "ProjectorListCsv")
#include "tst_ProjectorListCsv.moc"
