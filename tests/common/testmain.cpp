// Shared main of every test executable: "tst_core Units" runs one class,
// no argument runs them all. Further arguments go to QTest.
//
// A connection that fails only warns at run time, so a warning of a failed
// connect or invoke fails the test function that caused it; one outside any
// test function fails the program.
#include "core/SurfaceFormat.h"
#include "testregistry.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>
#include <QVector>
#include <cstdio>
#include <memory>

namespace {
QtMessageHandler gBeneath = nullptr;

void failOnConnectionWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (gBeneath)
        gBeneath(type, context, text);
    testsupport::checkConnectionWarning(type, context, text);
}

// Puts the handler on top of whatever handles messages now (QTest installs
// its own for each run); returns what it replaced.
QtMessageHandler installOnTop()
{
    const QtMessageHandler replaced = qInstallMessageHandler(failOnConnectionWarnings);
    const QtMessageHandler before = gBeneath;
    if (replaced != failOnConnectionWarnings)
        gBeneath = replaced;
    return before;
}

// QTest::qExec split open, so the handler sits above QTest's own.
int runTestClass(QObject *test, const QStringList &arguments)
{
    QVector<QByteArray> bytes;
    for (const QString &a : arguments)
        bytes.append(a.toLocal8Bit());
    QVector<char *> argv;
    for (QByteArray &b : bytes)
        argv.append(b.data());
    QTest::qInit(test, argv.size(), argv.data());
    const QtMessageHandler outside = installOnTop();
    const int failed = QTest::qRun();
    // QTest's handler back in place, so its clean-up restores ours.
    qInstallMessageHandler(gBeneath);
    gBeneath = outside;
    QTest::qCleanup();
    return failed;
}
} // namespace

int main(int argc, char **argv)
{
    setViewSurfaceFormat();
    installOnTop();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvo"));
    QApplication::setOrganizationName(QStringLiteral("Trelvo"));
    testsupport::useBuildTreeHome();
    testsupport::initTestEnvironment();
    testsupport::useTestLogRules();

    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith('-')) {
        only = args.takeAt(1);
    }
    int failed = 0;
    bool ran = false;
    for (const auto &entry : testreg::classes()) {
        if (!only.isEmpty() && entry.first != only)
            continue;
        ran = true;
        std::unique_ptr<QObject> obj(entry.second());
        failed += runTestClass(obj.get(), args);
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failed || testsupport::strayConnectionWarnings() ? 1 : 0;
}
