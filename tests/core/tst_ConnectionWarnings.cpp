/*
 * Starts the test program again as a child process to prove that a failed connect or invoke
 * becomes a test failure. The parent chooses a probe function and a mode, hands the mode over in
 * an environment variable, and judges the child by its exit code and output. In an ordinary run
 * the variable is unset, so the probe functions are skipped and raise no warnings.
 */
#include "testregistry.h"
#include "testsupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>
#include <memory>

namespace {
const char *const kProbeVariable = "TRELVO_CONNECTION_PROBE";

bool probing()
{
    // An unset variable and an empty one both mean that this is not a probe run.
    return !qEnvironmentVariableIsEmpty(kProbeVariable);
}
} // namespace

// Runs only inside the check below: each function makes the warning a failed
// connection gives (the string forms on purpose), which the shared test main
// must turn into a failure.
class ConnectionWarningProbe : public QObject
{
    Q_OBJECT
public:
    ~ConnectionWarningProbe() override
    {
        // A destructor runs after the last test function has ended, so in this mode the warning
        // belongs to no function and has to fail the program as a whole.
        if (qgetenv(kProbeVariable) == "stray")
            QObject::connect(this, SIGNAL(destroyed()), this, SLOT(noSuchSlot()));
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function, and a skip here keeps that function from
        // running.
        if (!probing())
            QSKIP("only run by the connection-warning check");
    }
    void connectToMissingSlot() { QObject::connect(this, SIGNAL(destroyed()), this, SLOT(noSuchSlot())); }
    void connectMissingSignal() { QObject::connect(this, SIGNAL(noSuchSignal()), this, SLOT(deleteLater())); }
    void invokeMissingMethod() { QMetaObject::invokeMethod(this, "noSuchMethod"); }
    void connectNullSender()
    {
        QObject *none = nullptr;
        // The pointer form is checked by the compiler, which leaves the null sender as the one
        // thing that can fail at run time.
        QObject::connect(none, &QObject::destroyed, this, &QObject::deleteLater);
    }
    void insideLogs()
    {
        // Two logs are nested around the bad connect: capturing messages must not hide the warning
        // from the shared main.
        testsupport::MessageLog outer;
        testsupport::MessageLog quiet(testsupport::MessageLog::Quiet);
        QObject::connect(this, SIGNAL(destroyed()), this, SLOT(noSuchSlot()));
    }
    void otherWarning() { qWarning("an ordinary warning"); }
};

// The shared test main fails a test function that causes a connect or
// invoke warning, and the program when one comes outside any function.
class TestConnectionWarnings : public QObject
{
    Q_OBJECT

    static QProcess *runProbe(const QString &function, const QByteArray &mode)
    {
        // The caller owns the returned process; warningsFailTheRun() puts it into a unique_ptr at
        // once.
        auto *probe = new QProcess;
        // Starting from the current environment keeps what the child may need to start, such as
        // library paths.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kProbeVariable), QString::fromLatin1(mode));
        probe->setProcessEnvironment(env);
        probe->setProcessChannelMode(QProcess::MergedChannels);
        probe->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("ConnectionWarningProbe"), function});
        return probe;
    }

private slots:
    void warningsFailTheRun_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("fails");
        QTest::newRow("missing slot") << "connectToMissingSlot" << QByteArray("1") << true;
        QTest::newRow("missing signal") << "connectMissingSignal" << QByteArray("1") << true;
        QTest::newRow("missing method") << "invokeMissingMethod" << QByteArray("1") << true;
        QTest::newRow("null sender") << "connectNullSender" << QByteArray("1") << true;
        QTest::newRow("inside logs") << "insideLogs" << QByteArray("1") << true;
        // The counter-example: a plain qWarning() must leave the run successful, otherwise the
        // other rows would prove nothing about connections.
        QTest::newRow("other warning") << "otherWarning" << QByteArray("1") << false;
        // The function itself is the harmless one, so a failure here can come only from the
        // destructor.
        QTest::newRow("outside a function") << "otherWarning" << QByteArray("stray") << true;
    }
    void warningsFailTheRun()
    {
        QFETCH(QString, function);
        QFETCH(QByteArray, mode);
        QFETCH(bool, fails);
        std::unique_ptr<QProcess> probe(runProbe(function, mode));
        QVERIFY(probe->waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(probe->readAll());
        // A crash could also give a non-zero code, so a normal exit is required before the code is
        // judged.
        QCOMPARE(probe->exitStatus(), QProcess::NormalExit);
        QVERIFY2((probe->exitCode() != 0) == fails, qPrintable(output));
        QCOMPARE(output.contains(QLatin1String("failed connection")), fails);
        // In stray mode no test function is to blame, so the output has no FAIL line to look for.
        if (mode == "1")
            QCOMPARE(output.contains(QLatin1String("FAIL!  : ConnectionWarningProbe::") + function), fails);
    }
};

TRELVO_TEST(ConnectionWarningProbe, "ConnectionWarningProbe")
TRELVO_TEST(TestConnectionWarnings, "ConnectionWarnings")
#include "tst_ConnectionWarnings.moc"
