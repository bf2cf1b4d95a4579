#pragma once
// A main page with its scene, the project document wired to the page's add
// slots as the shell wires it, a custom-lens store in a temporary folder,
// recorded messages and scripted answers; helpers to clear the scene, build
// objects and read or write documents the way the shell does.

#include "core/GlobalSettings.h"
#include "core/MeasureObjectModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "mainpage/MainPage.h"
#include "project/TLXProject.h"
#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/SpaceModel.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorDatabase.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "view3d/OrvixScene.h"
#include "projectors/CustomLens.h"
#include "view3d/ViewCamera.h"

#include <QJsonDocument>
#include <QQueue>
#include <QRegExp>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The shell's road: each add signal of the document reaches the page's add
// slot, which makes the model (or refuses it) before the emission returns.
inline void connectPageAddSlots(ProjectDocument *doc, MainPage *page)
{
    using D = ProjectDocument;
    using P = MainPage;
    QObject::connect(doc, &D::sigAddSpace, page, &P::slotAddSpace);
    QObject::connect(doc, &D::sigAddBlock, page, &P::slotAddBlock);
    QObject::connect(doc, &D::sigAddLighting, page, &P::slotAddLighting);
    QObject::connect(doc, &D::sigAddCamera, page, &P::slotAddCamera);
    QObject::connect(doc, &D::sigAddLabel, page, &P::slotAddLabel);
    QObject::connect(doc, &D::sigAddProjector, page, &P::slotAddProjector);
    QObject::connect(doc, &D::sigAddFlatScreen, page, &P::slotAddFlatScreen);
    QObject::connect(doc, &D::sigAddCurvedScreen, page, &P::slotAddCurvedScreen);
    QObject::connect(doc, &D::sigAddFulldome, page, &P::slotAddFulldome);
    QObject::connect(doc, &D::sigAddHalfdome, page, &P::slotAddHalfdome);
    QObject::connect(doc, &D::sigAddPartialdome, page, &P::slotAddPartialdome);
    QObject::connect(doc, &D::sigAddHorseshoe, page, &P::slotAddHorseshoe);
    QObject::connect(doc, &D::sigAddCylinder, page, &P::slotAddCylinder);
    QObject::connect(doc, &D::sigAddRoundcave, page, &P::slotAddRoundcave);
    QObject::connect(doc, &D::sigAddCustom3D, page, &P::slotAddCustom3D);
}

struct ProjectFixture {
    std::unique_ptr<MainPage> page;
    std::unique_ptr<TLXProject> doc;
    SceneObject *root = nullptr;
    QTemporaryDir dir;
    QStringList messages;
    QQueue<int> answers;

    void setUp()
    {
        root = new SceneObject(QStringLiteral("Project"), ObjRoot);
        rootObject = root;
        currentObject = root;
        page.reset(new MainPage);
        doc.reset(new TLXProject(nullptr, page.get()));
        connectPageAddSlots(doc.get(), page.get());
        // The views of a shown page have a size; a written viewport must too.
        for (ViewCamera *view : page->getViewList())
            view->setViewport(0.0f, 0.0f, 1024.0f, 768.0f);
        delete customLensModel;
        customLensModel = new CustomLensModel(dir.path());
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            messages << text;
            return answers.isEmpty() ? def : answers.dequeue();
        });
    }

    void tearDown()
    {
        clearScene();
        doc.reset();
        page.reset();
        rootObject = currentObject = nullptr;
        delete root;
        setMessageResponder(nullptr);
    }

    template <class T>
    static void dropAll(ModelList<T> &list)
    {
        while (!list.models.isEmpty())
            delete list.models.takeLast();
        list.current = -1;
    }

    // What the shell does before it reads a project: no node and no model left.
    void clearScene()
    {
        page->scene()->clearSelectionSlots();
        QList<SceneObject *> nodes;
        QList<SceneObject *> stack = root->children;
        while (!stack.isEmpty()) {
            SceneObject *n = stack.takeLast();
            nodes << n;
            stack << n->children;
        }
        root->clearChildren();
        currentObject = root;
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
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        globalSettings.ambientType = AmbientCustom;
        globalSettings.customAmbientLux = 280.0f;
        globalSettings.ambientLux = 280.0f;
        root->name = QStringLiteral("Project");
        messages.clear();
        answers.clear();
    }

    SceneObject *node(const QString &name, int kind, SceneObject *parent)
    {
        auto *n = new SceneObject(name, kind);
        parent->addChild(n);
        return n;
    }

    // A node of the kind with its model, made through the document's add signal.
    template <class T>
    T *add(const QString &name, int kind, SceneObject *parent)
    {
        SceneObject *n = node(name, kind, parent);
        switch (kind) {
        case ObjSpace: emit doc->sigAddSpace(n); break;
        case ObjBlock: emit doc->sigAddBlock(n); break;
        case ObjLighting: emit doc->sigAddLighting(n); break;
        case ObjCamera: emit doc->sigAddCamera(n); break;
        case ObjLabel: emit doc->sigAddLabel(n); break;
        case ObjFlat: emit doc->sigAddFlatScreen(n); break;
        case ObjCurved: emit doc->sigAddCurvedScreen(n); break;
        case ObjFulldome: emit doc->sigAddFulldome(n); break;
        case ObjHalfdome: emit doc->sigAddHalfdome(n); break;
        case ObjPartialdome: emit doc->sigAddPartialdome(n); break;
        case ObjHorseshoe: emit doc->sigAddHorseshoe(n); break;
        case ObjCylinder: emit doc->sigAddCylinder(n); break;
        case ObjRoundcave: emit doc->sigAddRoundcave(n); break;
        case ObjCustom3D: emit doc->sigAddCustom3D(n, QString(), Custom3DDefault); break;
        default: break;
        }
        return dynamic_cast<T *>(n->model);
    }

    ProjectorModel *addProjector(const QString &name, SceneObject *screen, const QString &model,
                                 PrjLensSource source, const QString &lens)
    {
        SceneObject *group = screen->findProjectorGroup();
        if (!group)
            group = node(QStringLiteral("MyProjector"), ObjProjectorGroup, screen);
        SceneObject *n = node(name, ObjProjector, group);
        emit doc->sigAddProjector(screen, n, model, qMakePair(source, lens));
        return dynamic_cast<ProjectorModel *>(n->model);
    }

    QByteArray write(bool exportModels = false)
    {
        QJsonObject project;
        doc->writeProject(project, exportModels);
        return QJsonDocument(project).toJson(QJsonDocument::Indented);
    }

    // As the shell opens a file: parse up to the first NUL, refuse what the
    // reader cannot take before anything is touched, read, renew.
    bool open(QByteArray bytes, bool renew = true)
    {
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
        if (parsed.isNull()) {
            showProductMessage(QStringLiteral("Json is null, err = %1)").arg(error.errorString()));
            return false;
        }
        QString refusal;
        if (!TLXProject::checkProjectDocument(parsed.object(), &refusal)) {
            showProductMessage(refusal);
            return false;
        }
        const QQueue<int> scripted = answers;
        clearScene();
        answers = scripted;
        doc->readProject(parsed.object());
        if (renew)
            page->scene()->renewAllModels();
        return true;
    }
};

// No number in exponent form, no "nan" or "inf" as a value.
inline bool plainNumbers(const QByteArray &json)
{
    // Only what lies outside the strings: names and embedded data may hold
    // anything.
    QByteArray outside;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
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
            outside += ' ';
            continue;
        }
        outside += c;
    }
    const QString text = QString::fromLatin1(outside);
    return !text.contains(QRegExp(QStringLiteral("[0-9][eE]")))
           && !text.contains(QRegExp(QStringLiteral("nan|inf"), Qt::CaseInsensitive));
}

// The value at a path of keys and array indexes joined by '/'.
inline QJsonValue valueAt(const QByteArray &json, const QString &path)
{
    QJsonValue v = QJsonDocument::fromJson(json).object();
    for (const QString &part : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = part.toInt(&isIndex);
        v = isIndex ? v.toArray().at(index) : v.toObject().value(part);
    }
    return v;
}

// The value at parts[from..] replaced inside container (an object or array).
inline QJsonValue replacedAt(const QJsonValue &container, const QStringList &parts, int from,
                             const QJsonValue &value)
{
    if (from == parts.size())
        return value;
    bool isIndex = false;
    const int index = parts.at(from).toInt(&isIndex);
    if (isIndex) {
        QJsonArray array = container.toArray();
        array.replace(index, replacedAt(array.at(index), parts, from + 1, value));
        return array;
    }
    QJsonObject object = container.toObject();
    object.insert(parts.at(from), replacedAt(object.value(parts.at(from)), parts, from + 1, value));
    return object;
}

// The document with the value at a path (as valueAt) set to value.
inline QByteArray withValueAt(const QByteArray &json, const QString &path, const QJsonValue &value)
{
    const QJsonValue root = replacedAt(QJsonDocument::fromJson(json).object(), path.split(QLatin1Char('/')), 0, value);
    return QJsonDocument(root.toObject()).toJson();
}
