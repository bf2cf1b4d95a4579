// The first open of a large project in the real main window with its GL
// view: a room, one flat screen and 64, 128 or as many projectors as the
// GPU's projector limit allows (QZ-N7000U, 1 cm apart), each count in a
// process of its own, so that the open is the first one of the session.
// Prints, in milliseconds, the open (MainWindow::openProjectFile: read and
// renewal) and the frame after it (every depth map rendered and analysed),
// for the first open and for the same file opened again in the same
// session, and how many depth arrays the view made in each. See README.md.

#include "../tests/app/projectorcopies.h"

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SurfaceFormat.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"
#include "widgets/ConfirmDialog.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// Depth arrays made so far; -1 for a build that does not count them.
template <class S>
auto arraysMade(const S *scene, int) -> decltype(scene->depthArrayAllocations())
{
    return scene->depthArrayAllocations();
}
template <class S>
int arraysMade(const S *, long)
{
    return -1;
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One frame of the view, waited for.
bool drawFrame(MainPage *page)
{
    OrvixScene *scene = page->scene();
    const int before = scene->mFramesDrawn;
    page->graphicsView()->viewport()->update();
    return waitFor([&] { return scene->mFramesDrawn > before; }, 20 * 60 * 1000);
}

struct OpenTimes {
    double open = 0.0;
    double frame = 0.0;
    int arrays = 0;
};

bool timeOpen(MainWindow &window, const QString &file, OpenTimes &times)
{
    OrvixScene *scene = window.mainPage()->scene();
    const int arrays = arraysMade(scene, 0);
    QElapsedTimer timer;
    timer.start();
    if (!window.openProjectFile(file))
        return false;
    times.open = timer.nsecsElapsed() / 1e6;
    timer.restart();
    if (!drawFrame(window.mainPage()))
        return false;
    times.frame = timer.nsecsElapsed() / 1e6;
    times.arrays = arrays < 0 ? -1 : arraysMade(scene, 0) - arrays;
    return true;
}

// The measuring process: `count` projectors, 0 for the projector limit.
int measure(int count)
{
    QTextStream out(stdout);
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    installConfirmDialog();
    setMessageResponder([](const QString &, const QString &, int, int def) { return def; });
    setFileDialogResponder([](QWidget *, const FileDialogRequest &) { return QString(); });
    programTranslator = new QTranslator;
    loadConfig(QStringLiteral("en_US"));
    loadTranslation(language);

    auto window = std::make_unique<MainWindow>();
    placeMainWindow(window.get());
    window->show();
    if (!waitFor([&] { return window->mainPage()->scene()->isGLInitialized(); }, 120000) ||
        !drawFrame(window->mainPage())) {
        out << "the view did not start\n";
        return 1;
    }
    if (count <= 0)
        count = globalSettings.projectorLimit;

    // One screen with one projector, saved, its projector copied `count` times.
    SceneWidget *tree = window->sceneWidget();
    SceneObject *screens = nullptr;
    for (SceneObject *c : rootObject->children)
        if (c->type == ObjScreenGroup)
            screens = c;
    tree->slotSelectSceneObjByView(screens);
    tree->findChild<QAction *>(QStringLiteral("actionFlatFront"))->trigger();
    if (modelRegistry.screens.isEmpty()) {
        out << "no screen added\n";
        return 1;
    }
    tree->slotAddProjectors(modelRegistry.screens.models.last()->owner, QStringLiteral("QZ-N7000U"),
                            QStringLiteral("QZ-LZ13"), 1);
    const QString small = home.filePath(QStringLiteral("one.json"));
    const QString large = home.filePath(QStringLiteral("many.json"));
    QFile smallFile(small);
    if (!window->saveProjectFile(small) || !smallFile.open(QIODevice::ReadOnly)) {
        out << "the project was not saved\n";
        return 1;
    }
    QJsonObject project = QJsonDocument::fromJson(smallFile.readAll()).object();
    QSaveFile largeFile(large);
    if (!projectorcopies::withProjectors(project, count) || !largeFile.open(QIODevice::WriteOnly) ||
        largeFile.write(QJsonDocument(project).toJson(QJsonDocument::Indented)) < 0 || !largeFile.commit()) {
        out << "the large project was not written\n";
        return 1;
    }
    drawFrame(window->mainPage());

    OpenTimes first;
    OpenTimes again;
    if (!timeOpen(*window, large, first) || modelRegistry.projectors.size() != count ||
        !timeOpen(*window, large, again)) {
        out << "the project did not open with " << count << " projectors\n";
        return 1;
    }
    auto arrays = [](int n) { return n < 0 ? QStringLiteral("-") : QString::number(n); };
    out << count << " | " << QFileInfo(large).size() / 1024 << " | " << QString::number(first.open, 'f', 1)
        << " | " << QString::number(first.frame, 'f', 1) << " | " << arrays(first.arrays) << " | "
        << QString::number(again.open, 'f', 1) << " | " << QString::number(again.frame, 'f', 1) << " | "
        << arrays(again.arrays) << "\n";
    out.flush();
    window.reset();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    setViewSurfaceFormat();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvo"));
    QApplication::setOrganizationName(QStringLiteral("Trelvo"));
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));

    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--count"));
    if (at >= 0 && at + 1 < args.size())
        return measure(args.at(at + 1).toInt());

    // Every count in a fresh process: its open is the session's first.
    QTextStream out(stdout);
    out << "projectors | file KiB | first open ms | frame ms | arrays | open again ms | frame ms | arrays\n";
    out.flush();
    for (const int count : {64, 128, 0}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--count"), QString::number(count)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            out << "the run of " << count << " failed: " << child.readAllStandardOutput();
            return 1;
        }
        out << child.readAllStandardOutput();
        out.flush();
    }
    return 0;
}
