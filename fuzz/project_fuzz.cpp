// libFuzzer targets of the project document.
//  read:   the document check, readProject and both writes of what was read;
//          a write must always give JSON that parses, with plain numbers.
//  unpack: unpackProject into a temporary folder; anything that appears
//          outside that folder, or below it, aborts.
// The models come from a registry-only adder: no 3D view is needed.

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "project/TLXProject.h"
#include "projectors/LabelModel.h"
#include "projectors/CustomLens.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorFactory.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QRegExp>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
// Kept until the process ends: libFuzzer exits without tearing Qt down.
QCoreApplication *app = nullptr;
// One document serves all inputs, so what a read leaves in the scene has to be removed by
// clearScene() before the next read.
TLXProject *doc = nullptr;
QTemporaryDir *work = nullptr;

// T is the model class to create; M is deduced from the list and may be a base of T, as with the
// screen shapes that share one list.
template <class T, class M>
void attach(SceneObject *obj, ModelList<M> &list)
{
    auto *model = new T(obj);
    // A list can refuse a model. It is then deleted at once and obj->model is left alone, so the
    // object never points to a freed model.
    if (!list.add(model)) {
        delete model;
        return;
    }
    obj->model = model;
}

// The document announces a new object by signal and leaves it to the receiver to make the model.
// The lambdas have no context object and so run directly within the emit: the model is in place
// when the reader goes on. Call this once per document, or each object would get its model twice.
void connectRegistryAdder(TLXProject *d)
{
    QObject::connect(d, &ProjectDocument::sigAddSpace, [](SceneObject *o) {
        attach<SpaceModel>(o, modelRegistry.spaces);
        // Taken from the registry and not from o, because attach() may have refused the new space.
        currentSpace = modelRegistry.spaces.currentModel();
    });
    QObject::connect(d, &ProjectDocument::sigAddBlock, [](SceneObject *o) { attach<BlockModel>(o, modelRegistry.blocks); });
    QObject::connect(d, &ProjectDocument::sigAddLighting,
                     [](SceneObject *o) { attach<LightingSourceModel>(o, modelRegistry.lightings); });
    QObject::connect(d, &ProjectDocument::sigAddCamera, [](SceneObject *o) { attach<CameraModel>(o, modelRegistry.cameras); });
    QObject::connect(d, &ProjectDocument::sigAddLabel, [](SceneObject *o) { attach<LabelModel>(o, modelRegistry.labels); });
    QObject::connect(d, &ProjectDocument::sigAddFlatScreen,
                     [](SceneObject *o) { attach<FlatScreenModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddCurvedScreen,
                     [](SceneObject *o) { attach<CurvedScreenModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddFulldome, [](SceneObject *o) { attach<FulldomeModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddHalfdome, [](SceneObject *o) { attach<HalfdomeModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddPartialdome,
                     [](SceneObject *o) { attach<PartialdomeModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddHorseshoe, [](SceneObject *o) { attach<HorseshoeModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddCylinder,
                     [](SceneObject *o) { attach<CylinderScreenModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddRoundcave, [](SceneObject *o) { attach<RoundcaveModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddCustom3D,
                     [](SceneObject *o, const QString &, Custom3DShapeType) { attach<Custom3DModel>(o, modelRegistry.screens); });
    QObject::connect(d, &ProjectDocument::sigAddProjector,
                     [](SceneObject *parent, SceneObject *o, const QString &name, const QPair<PrjLensSource, QString> &lens) {
                         auto *screen = parent ? dynamic_cast<ScreenShapeModel *>(parent->model) : nullptr;
                         // An input may hang a projector under any object and give it any model
                         // name. Without a screen above it or a known brand it stays an object
                         // without a model.
                         if (!screen || getBrandOfModel(name) < 0)
                             return;
                         auto *prj = new ProjectorModel(o, name, lens.second);
                         createProjector(prj, name, lens);
                         // The screen learns of the projector only after the registry has taken
                         // it; linked earlier, a refused one would leave the screen with a pointer
                         // to freed memory.
                         if (!modelRegistry.projectors.add(prj)) {
                             delete prj;
                             return;
                         }
                         o->model = prj;
                         screen->addLayoutPrj(prj);
                         prj->mProjScreen = screen;
                     });
}

// Works from the leaves up, so a node has lost its children before it is deleted. The root itself
// survives with an empty list, since the next input is read into it.
void freeTree(SceneObject *node)
{
    for (SceneObject *child : node->children)
        freeTree(child);
    node->children.clear();
    if (node != rootObject)
        delete node;
}

void clearScene()
{
    freeTree(rootObject);
    modelRegistry.clearAll();
    // The last input may have left these two pointing to a space or an object that has just gone.
    currentSpace = nullptr;
    currentObject = rootObject;
}

// Tells whether the JSON text has no exponent and no nan or inf outside its strings. {"a": 1e+20}
// fails on "1e". {"1e5": 2} passes, because the name is cut out and only "{ : 2}" is searched.
bool plainNumbers(const QByteArray &json)
{
    // Only what lies outside the strings: names and embedded data may hold
    // anything.
    QByteArray outside;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            // The character after a backslash is passed over whatever it is. In "a\\" the second
            // backslash is used up this way, so the quote after it closes the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            // The space stands for the whole string and keeps the text on both sides from running
            // together.
            outside += ' ';
            continue;
        }
        outside += c;
    }
    const QString text = QString::fromLatin1(outside);
    // A digit is required before the e, so the words true and false do not match.
    return !text.contains(QRegExp(QStringLiteral("[0-9][eE]")))
           && !text.contains(QRegExp(QStringLiteral("nan|inf"), Qt::CaseInsensitive));
}

// The abort makes libFuzzer report a crash and keep the input. The text goes straight to stderr
// because the installed message handler drops all but fatal messages.
[[noreturn]] void fault(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "project_fuzz: %s %s\n", what, qPrintable(detail));
    std::abort();
}

#if FUZZ_UNPACK
// Everything under root, relative, with a mark for folders.
QStringList listing(const QString &root)
{
    QStringList all;
    // Hidden and system entries are asked for too, the latter including broken links, so that
    // these also show up in the comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all << QDir(root).relativeFilePath(path) + (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? "/" : "");
    }
    all.sort();
    return all;
}
#endif
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The readers log every object; a fault shows as a crash, not a line.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        }
    });
    // QCoreApplication keeps a reference to argc, so it is given libFuzzer's own variable, which
    // outlives this function.
    app = new QCoreApplication(*argc, *argv);
    // Set before the database calls, so that a standard path they may ask for is a test location
    // and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    syncProjectorDatabase();
    readProjectorModels(BrandKLV);
    readProjectorModels(BrandQZ);
    work = new QTemporaryDir;
    customLensModel = new CustomLensModel(work->path());
    // Nobody is there to click, so a question is answered at once with its default.
    setMessageResponder([](const QString &, const QString &, int, int def) { return def; });
    rootObject = new SceneObject(QStringLiteral("Project"), ObjRoot);
    currentObject = rootObject;
    doc = new TLXProject(nullptr, nullptr);
    connectRegistryAdder(doc);
    QDir(work->path()).mkpath(QStringLiteral("in"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // Only the part before the first NUL is parsed. An input that starts with one becomes empty
    // and ends at the null check below.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
    if (parsed.isNull())
        return 0;
#if FUZZ_UNPACK
    const QString root = work->path();
    const QString folder = root + QStringLiteral("/in");
    // Taken before unpacking, so that only entries this input has added are judged.
    const QStringList before = listing(root);
    const QString project = doc->unpackProject(parsed, folder, QStringLiteral("fuzz"));
    for (const QString &entry : listing(root)) {
        if (before.contains(entry))
            continue;
        // "in/a.bin" leaves "a.bin" and passes. A folder is listed as "in/sub/" and leaves "sub/",
        // whose slash gives it away, as does a file further down.
        if (!entry.startsWith(QStringLiteral("in/")) || entry.mid(3).contains(QLatin1Char('/')))
            fault("a file outside the folder:", entry);
    }
    // An empty result is accepted as a refusal; a name that is returned must belong to an existing
    // file.
    if (!project.isEmpty() && !QFileInfo(project).isFile())
        fault("the project file named is not there:", project);
    // Emptied after each input, so that the same file names count as new again next time.
    QDir in(folder);
    for (const QString &name : in.entryList(QDir::Files | QDir::Hidden | QDir::System))
        in.remove(name);
#else
    if (!TLXProject::checkProjectDocument(parsed.object()))
        return 0;
    // Cleaning up before the read gives each input an empty scene, so a crash can be repeated from
    // its input alone.
    clearScene();
    doc->readProject(parsed.object());
    // Both writes use the same scene, so the second also shows whether the first left it fit to be
    // written.
    for (bool exportModels : {false, true}) {
        QJsonObject out;
        doc->writeProject(out, exportModels);
        const QByteArray text = QJsonDocument(out).toJson(QJsonDocument::Indented);
        if (QJsonDocument::fromJson(text).isNull())
            fault("a written document does not parse");
        // toJson() gives a double such as 1e+20 an exponent, which ends here.
        if (!plainNumbers(text))
            fault("a written number is not plain");
    }
#endif
    return 0;
}
