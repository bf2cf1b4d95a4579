// Shared main of every test executable: "tst_core Units" runs one class,
// no argument runs them all. Further arguments go to QTest.
#include "testregistry.h"
#include "testsupport.h"

#include <QApplication>
#include <QSurfaceFormat>
#include <QTest>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    fmt.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(fmt);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvo"));
    QApplication::setOrganizationName(QStringLiteral("Trelvo"));
    testsupport::initTestEnvironment();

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
        failed += QTest::qExec(obj.get(), args);
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failed ? 1 : 0;
}
