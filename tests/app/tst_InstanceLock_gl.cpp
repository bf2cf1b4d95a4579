/*
 * Starts the real program with its temporary, data and config folders redirected to a private
 * directory, waits until that process owns the instance lock, then tries to take the same lock
 * from the test process. The attempt must return 1, show one message and leave the second lock
 * object unlocked.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "app/StartUp.h"
#include "core/MessageHelpers.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The real program on the test's X server holds its lock; a second start is
// refused with the message and 1.
class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceIsRefused()
    {
        QTemporaryDir tmp;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp.path());
        env.insert("XDG_DATA_HOME", tmp.filePath("data"));
        env.insert("XDG_CONFIG_HOME", tmp.filePath("config"));
        program.setProcessEnvironment(env);
        program.setProgram(QCoreApplication::applicationDirPath() + "/trelvo");
        program.start();
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

        // TMPDIR is switched just while the path is computed, so the test looks for the lock in
        // the folder the child was given.
        const QByteArray savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toUtf8());
        const QString path = instanceLockPath();
        qputenv("TMPDIR", savedTmp);
        QLockFile probe(path);
        qint64 pid = 0;
        QString host, app;
        // The pid must be the child's, so a lock file naming another process does not end the
        // wait.
        const bool held = QTest::qWaitFor(
            [&] { return probe.getLockInfo(&pid, &host, &app) && pid == program.processId(); }, 60000);

        QStringList messages;
        setMessageResponder([&](const QString &, const QString &text, int, int def) {
            messages << text;
            return def;
        });
        QLockFile second(path);
        const int result = held ? acquireInstanceLock(second) : -1;
        testsupport::initTestEnvironment();
        // The child is stopped before the checks, because a failing check returns from the
        // function at once.
        program.kill();
        program.waitForFinished(10000);

        QVERIFY2(held, program.readAllStandardError().right(2000).constData());
        QCOMPARE(result, 1);
        QCOMPARE(messages, QStringList{"Another instance of \"Trelvo\" is running!"});
        QVERIFY(!second.isLocked());
    }
};

TRELVO_TEST(TestInstanceLock, "InstanceLock")
#include "tst_InstanceLock_gl.moc"
