// Trelvo start-up: one instance per user, its settings and language, the main
// window, and the clean-up after the event loop.
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/InterfaceFonts.h"
#include "widgets/PanelKit.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/Logging.h"
#include "core/SurfaceFormat.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QLockFile>
#include <QOpenGLContext>
#include <QTranslator>

namespace {
bool hasOpenGL()
{
    QOpenGLContext context;
    return context.create() && context.isValid();
}
} // namespace

int main(int argc, char **argv)
{
    setViewSurfaceFormat(4);

    QApplication app(argc, argv);
    // The name places "Config.ini", "autosaved.json" and the settings store.
    QApplication::setApplicationName(QStringLiteral("Trelvo"));
    QApplication::setOrganizationName(QStringLiteral("Trelvo"));

    installConfirmDialog();
    // Before any widget exists: the rule sets the focus policy as widgets are polished.
    PanelKit::installWheelRule();

    if (!hasOpenGL()) {
        qCWarning(lcApp) << "This system has no OpenGL support";
        showProductMessage(QStringLiteral("This system has no OpenGL support!"));
        return 1;
    }
    registerInterfaceFonts();
    qCDebug(lcApp) << "App Path  = " << QCoreApplication::applicationDirPath();

    QLockFile lock(instanceLockPath());
    qCDebug(lcApp) << "TEMP Path = " << QDir::tempPath() + QStringLiteral("/Trelvo");
    if (acquireInstanceLock(lock) != 0) {
        QCoreApplication::exit(0);
        return 1;
    }

    programTranslator = new QTranslator;
    loadConfig(QLocale::system().name());
    loadTranslation(language);

    int result = 0;
    {
        MainWindow window;
        placeMainWindow(&window);
        window.show();
        result = app.exec();
        window.removeAutoSaveFile();
        QCoreApplication::removeTranslator(programTranslator);
        delete programTranslator;
        programTranslator = nullptr;
    }
    return result;
}
