// Trelvo start-up. The main window and its pages are built up issue by
// issue; for now the main window shows the main page with the 3D view.
#include "app/widgets/ConfirmDialog.h"
#include "app/widgets/InterfaceFonts.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"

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
    installConfirmDialog();
    programTranslator = new QTranslator(&app);
    loadTranslation(language);

    rootObject = new SceneObject(QStringLiteral("Project"), ObjRoot);
    currentObject = rootObject;
    int result = 0;
    {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Trelvo"));
        window.setCentralWidget(new MainPage(&window));
        window.resize(1200, 650);
        window.show();
        result = app.exec();
    }
    currentObject = nullptr;
    delete rootObject;
    rootObject = nullptr;
    return result;
}
