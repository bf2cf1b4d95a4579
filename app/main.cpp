// Trelvo start-up. The main window and its pages are built up issue by
// issue; for now the program opens its empty main window.
#include "app/InterfaceFonts.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"

#include <QApplication>
#include <QMainWindow>
#include <QSurfaceFormat>
#include <QTranslator>

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setSamples(4);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvo"));
    QApplication::setOrganizationName(QStringLiteral("Trelvo"));

    registerInterfaceFonts();
    programTranslator = new QTranslator(&app);
    loadTranslation(language);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Trelvo"));
    window.resize(1200, 650);
    window.show();
    return app.exec();
}
