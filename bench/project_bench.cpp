// The project document on large scenes: a room, 16 flat screens and 100 or
// 1,000 projectors spread over them, then a room with one flat screen and 64,
// 128 and 256 projectors on it, all made and read through the main page's own
// add slots as the shell reads a file. Prints the median, in milliseconds, of writing
// the document (tree to indented JSON text), reading it (parse and
// readProject into a cleared scene, models made as the main page makes
// them) and renewing every model afterwards (OrvixScene::renewAllModels),
// with the file size. See README.md.

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "core/MessageHelpers.h"
#include "mainpage/MainPage.h"
#include "project/TLXProject.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "view3d/OrvixScene.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

template <class T>
void dropAll(ModelList<T> &list)
{
    while (!list.models.isEmpty())
        delete list.models.takeLast();
    list.current = -1;
}

void clearScene(MainPage &page)
{
    page.scene()->clearSelectionSlots();
    QList<SceneObject *> nodes;
    QList<SceneObject *> stack = rootObject->children;
    while (!stack.isEmpty()) {
        SceneObject *n = stack.takeLast();
        nodes << n;
        stack << n->children;
    }
    rootObject->clearChildren();
    currentObject = rootObject;
    currentSpace = nullptr;
    dropAll(modelRegistry.spaces);
    dropAll(modelRegistry.blocks);
    dropAll(modelRegistry.labels);
    dropAll(modelRegistry.cameras);
    dropAll(modelRegistry.lightings);
    dropAll(modelRegistry.projectors);
    dropAll(modelRegistry.screens);
    for (SceneObject *n : qAsConst(nodes)) {
        n->children.clear();
        delete n;
    }
}

// `screens` flat screens with the projectors spread over them in turn.
void buildScene(TLXProject &doc, int screenCount, int projectors)
{
    auto node = [](const QString &name, int kind, SceneObject *parent) {
        auto *n = new SceneObject(name, kind);
        parent->addChild(n);
        return n;
    };
    emit doc.sigAddSpace(node(QStringLiteral("Room"), ObjSpace, rootObject));
    SceneObject *screens = node(QStringLiteral("MyScreen"), ObjScreenGroup, rootObject);
    QList<SceneObject *> groups;
    for (int s = 0; s < screenCount; ++s) {
        SceneObject *screen = node(QStringLiteral("Screen %1").arg(s + 1), ObjFlat, screens);
        emit doc.sigAddFlatScreen(screen);
        groups << node(QStringLiteral("MyProjector"), ObjProjectorGroup, screen);
    }
    for (int p = 0; p < projectors; ++p) {
        SceneObject *group = groups.at(p % screenCount);
        SceneObject *prj = node(QStringLiteral("Projector %1").arg(p + 1), ObjProjector, group);
        emit doc.sigAddProjector(group->parent, prj, QStringLiteral("QZ-N7000U"),
                                 qMakePair(LensOfficial, QStringLiteral("QZ-LZ13")));
        if (auto *model = dynamic_cast<ProjectorModel *>(prj->model))
            model->position = QVector3D(0.01f * p, 2.0f, 3.0f);
    }
}

// What the shell connects: the document's adds reach the page's add slots.
void connectPageSlots(TLXProject *doc, MainPage *page)
{
    QObject::connect(doc, &ProjectDocument::sigAddSpace, page, &MainPage::slotAddSpace);
    QObject::connect(doc, &ProjectDocument::sigAddFlatScreen, page, &MainPage::slotAddFlatScreen);
    QObject::connect(doc, &ProjectDocument::sigAddProjector, page, &MainPage::slotAddProjector);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeIt(int repeats, const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));
    setMessageResponder([](const QString &, const QString &, int, int def) { return def; });
    rootObject = new SceneObject(QStringLiteral("Project"), ObjRoot);
    currentObject = rootObject;
    MainPage page;
    TLXProject doc(nullptr, &page);
    connectPageSlots(&doc, &page);
    modelRegistry.projectors.limit = 0;
    // The spread scenes measure the document past the projector limit: it
    // is raised to the count of each scene.
    const int limit = globalSettings.projectorLimit;

    QTextStream out(stdout);
    struct Scene {
        int screens;
        int projectors;
    };
    out << "screens | projectors | file KiB | write ms | read ms | renew ms\n";
    for (const Scene &scene : {Scene{16, 100}, Scene{16, 1000}, Scene{1, 64}, Scene{1, 128}, Scene{1, 256}}) {
        const int count = scene.projectors;
        globalSettings.projectorLimit = std::max(limit, count);
        clearScene(page);
        buildScene(doc, scene.screens, count);
        QByteArray text;
        const double write = timeIt(
            5, [] {},
            [&] {
                QJsonObject project;
                doc.writeProject(project, false);
                text = QJsonDocument(project).toJson(QJsonDocument::Indented);
            });
        const QJsonObject parsedOnce = QJsonDocument::fromJson(text).object();
        const double read = timeIt(
            5,
            [&] {
                clearScene(page);
                page.resetCommandCareTaker();
            },
            [&] { doc.readProject(QJsonDocument::fromJson(text).object()); });
        if (modelRegistry.projectors.size() != count || parsedOnce.isEmpty()) {
            out << "the read scene holds " << modelRegistry.projectors.size() << " projectors, not " << count << "\n";
            return 1;
        }
        const double renew = timeIt(3, [] {}, [&] { page.scene()->renewAllModels(); });
        out << scene.screens << " | " << count << " | " << text.size() / 1024 << " | "
            << QString::number(write, 'f', 1) << " | " << QString::number(read, 'f', 1) << " | "
            << QString::number(renew, 'f', 1) << "\n";
        out.flush();
    }
    page.resetCommandCareTaker();
    clearScene(page);
    return 0;
}
