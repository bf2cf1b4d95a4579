/*
 * Drives the scene tree through its own actions and selection, with no main window, and records
 * what it emits. A triggered action makes the tree emit a signal; FakePage answers it by putting a
 * model on the node and into modelRegistry, while TreeScene answers dialogs from queues that a
 * case fills beforehand. The scene lives in globals (rootObject, currentObject, modelRegistry and
 * the installed responders), so two TreeScene objects must not be alive at once. Teardown goes
 * from the listeners to the tree, then the nodes, then the models.
 */
#pragma once
// The scene tree with a stand-in for the main page: the stand-in answers the
// tree's announcements as the page does (creates, copies, moves and frees
// models; calls back for deletions and keeps the detached nodes as the
// history would), and one recorder logs every signal of the tree in order.

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/DialogSeams.h"
#include "project/UndoMememto.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "tree/SceneWidget.h"
#include "tree/TreeSeams.h"

#include <QAction>
#include <QMenu>
#include <QMetaMethod>
#include <QQueue>
#include <QTreeWidget>

#include <memory>

// Every signal of one object, in the order emitted, as "name(arg, ...)":
// objects by name, numbers as numbers, lens pairs by their lens.
class SignalLog : public QObject
{
public:
    // Connects to signals found at run time: each one gets a made-up slot number, its position in
    // mSignals, and one qt_metacall serves them all. The sender must be fully constructed, because
    // metaObject() is virtual and would name a base class before that.
    explicit SignalLog(QObject *sender)
    {
        const QMetaObject *mo = sender->metaObject();
        // Starting at methodOffset() takes the signals declared by the sender's own class;
        // inherited ones such as destroyed are not logged.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            // Read before the append, so the first signal gets 0 and mSignals.at(slot) finds it
            // again on delivery.
            const int slot = mSignals.size();
            mSignals.append(m);
            // Without Q_OBJECT this class has QObject's metaobject, so the ids just past QObject's
            // last method are free for the slot numbers. The direct connection runs inside the
            // emit, while the argument pointers are still valid.
            QMetaObject::connect(sender, i, this, QObject::staticMetaObject.methodCount() + slot,
                                 Qt::DirectConnection);
        }
    }

    // QObject handles its own ids first and subtracts their count from the others, so what comes
    // back is the slot number given out in the constructor. A negative result means that QObject
    // has already dealt with the call.
    int qt_metacall(QMetaObject::Call call, int id, void **a) override
    {
        id = QObject::qt_metacall(call, id, a);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < mSignals.size())
            record(mSignals.at(id), a);
        // A negative id tells the caller that the call has been handled.
        return -1;
    }

    QStringList entries;
    QStringList names() const
    {
        // Cutting at the first parenthesis also works when an object's name contains one:
        // "sigDelScreen(Space (1))" gives "sigDelScreen".
        QStringList out;
        for (const QString &e : entries)
            out << e.left(e.indexOf(QLatin1Char('(')));
        return out;
    }
    // Matches the whole signal name without its arguments, so overloads of one signal are counted
    // together.
    int count(const QString &name) const { return names().count(name); }
    void clear() { entries.clear(); }

private:
    // Picks the conversion by the type name the metaobject reports, which follows the spelling in
    // the signal's declaration. A type that no branch knows is logged as its type name instead of
    // its value.
    void record(const QMetaMethod &m, void **a)
    {
        QStringList args;
        for (int k = 0; k < m.parameterCount(); ++k) {
            const QByteArray type = m.parameterTypes().at(k);
            // a[0] is the place for a return value, so parameter k is found at a[k + 1].
            void *p = a[k + 1];
            if (type == "SceneObject*") {
                // The argument slot holds the address of the pointer, hence the double
                // indirection. The name is copied now, so the entry keeps its text if the node is
                // renamed or deleted later.
                SceneObject *obj = *static_cast<SceneObject **>(p);
                args << (obj ? obj->name : QStringLiteral("null"));
            } else if (type == "int" || type == "StickToWall" || type == "Custom3DShapeType") {
                // The two enums are read through an int pointer, which requires them to be as wide
                // as int.
                args << QString::number(*static_cast<int *>(p));
            } else if (type == "QString") {
                args << *static_cast<QString *>(p);
            } else if (type.startsWith("QPair")) {
                // Any pair is taken to be this one, so a signal carrying another pair type needs
                // its own branch ahead of this.
                args << static_cast<QPair<PrjLensSource, QString> *>(p)->second;
            } else {
                args << QString::fromLatin1(type);
            }
        }
        entries << QStringLiteral("%1(%2)").arg(QString::fromLatin1(m.name()), args.join(QLatin1Char(',')));
    }

    // The position in this list is the slot number of the connection, so entries must not be
    // removed or reordered after construction.
    QList<QMetaMethod> mSignals;
};

// Answers the tree as the main page does.
class FakePage : public QObject
{
public:
    // Detached nodes, owned here as the deletion entries of the history own them.
    QList<SceneObject *> detached;
    // While true, addProjector returns before it creates anything, and the new node's model
    // pointer stays as it was.
    bool refuseProjectors = false;

    // Sender and receiver share a thread, so each answer runs inside the tree's emit and the model
    // is in place when the emit returns. Passing this as context ends the connections together
    // with the page.
    explicit FakePage(SceneWidget *tree) : mTree(tree)
    {
        connect(tree, &SceneWidget::sigAddFlatScreen, this, [this](SceneObject *o) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddCurvedScreen, this, [this](SceneObject *o) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddFulldome, this, [this](SceneObject *o) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddHalfdome, this, [this](SceneObject *o) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddPartialdome, this, [this](SceneObject *o) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddHorseshoe, this, [this](SceneObject *o) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddCylinder, this, [this](SceneObject *o) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddRoundcave, this, [this](SceneObject *o) { addScreen(o); });
        // The string and the shape type are dropped here; addScreen goes by the node's type alone.
        connect(tree, &SceneWidget::sigAddCustom3D, this,
                [this](SceneObject *o, QString, Custom3DShapeType) { addScreen(o); });
        // A duplicate gets a new model chosen by its own type; the source node is not consulted.
        connect(tree, &SceneWidget::sigDuplicateScreen, this, [this](SceneObject *o, SceneObject *) { addScreen(o); });
        connect(tree, &SceneWidget::sigAddLighting, this, [](SceneObject *o) { attach(o, modelRegistry.lightings); });
        connect(tree, &SceneWidget::sigDuplicateLighting, this,
                [](SceneObject *o, SceneObject *) { attach(o, modelRegistry.lightings); });
        connect(tree, &SceneWidget::sigAddCamera, this, [](SceneObject *o) { attach(o, modelRegistry.cameras); });
        connect(tree, &SceneWidget::sigDuplicateCamera, this,
                [](SceneObject *o, SceneObject *) { attach(o, modelRegistry.cameras); });
        connect(tree, &SceneWidget::sigAddBlock, this, [](SceneObject *o) { attach(o, modelRegistry.blocks); });
        connect(tree, &SceneWidget::sigDuplicateBlock, this,
                [](SceneObject *o, SceneObject *) { attach(o, modelRegistry.blocks); });
        connect(tree, &SceneWidget::sigAddLabel, this, [](SceneObject *o) { attach(o, modelRegistry.labels); });
        connect(tree, &SceneWidget::sigDuplicateLabel, this,
                [](SceneObject *o, SceneObject *) { attach(o, modelRegistry.labels); });
        connect(tree, &SceneWidget::sigAddProjector, this,
                [this](SceneObject *screen, SceneObject *o, QString model, QPair<PrjLensSource, QString>) {
                    addProjector(screen, o, model);
                });
        connect(tree, &SceneWidget::sigDuplicateProjector, this,
                [this](SceneObject *screen, SceneObject *o, SceneObject *src) {
                    // The source may be null or carry no projector model; the new projector then
                    // gets an empty model name.
                    auto *srcModel = src ? dynamic_cast<ProjectorModel *>(src->model) : nullptr;
                    addProjector(screen, o, srcModel ? srcModel->mModelName : QString());
                });
        connect(tree, &SceneWidget::sigScreenStickToWall, this, [](SceneObject *o, StickToWall wall) {
            if (auto *screen = dynamic_cast<ScreenShapeModel *>(o->model))
                screen->setStickToWall(wall);
        });
        connect(tree, &SceneWidget::sigReplaceScreen, this, [](SceneObject *from, SceneObject *to) {
            // The list is copied first because clearChildren() changes the one in the node, and
            // the loop below still needs its entries.
            const QList<SceneObject *> children = from->children;
            from->clearChildren();
            for (SceneObject *child : children)
                to->addChild(child);
            auto *oldModel = dynamic_cast<ScreenShapeModel *>(from->model);
            auto *newModel = dynamic_cast<ScreenShapeModel *>(to->model);
            if (oldModel && newModel) {
                // The projectors are handed over before the old list is cleared, otherwise nothing
                // would be left to copy. Each back pointer is then turned to the new model, so
                // with two projectors both end up in the new list and both name the new screen.
                newModel->setLayoutPrjs(oldModel->mLayoutPrjs);
                for (ProjectorModel *prj : newModel->mLayoutPrjs)
                    prj->mProjScreen = newModel;
                oldModel->clearLayoutPrjs();
            }
        });
        connect(tree, &SceneWidget::sigDelScreen, this, [](SceneObject *o) {
            if (auto *screen = dynamic_cast<ScreenShapeModel *>(o->model))
                modelRegistry.screens.remove(screen);
            // Cleared whether or not the cast succeeded, so the node does not point at a model
            // that has left the registry.
            o->model = nullptr;
        });
        connect(tree, &SceneWidget::sigDelProjector, this, [](SceneObject *, SceneObject *o) {
            if (auto *prj = dynamic_cast<ProjectorModel *>(o->model))
                modelRegistry.projectors.remove(prj);
            o->model = nullptr;
        });
        connect(tree, &SceneWidget::sigDeleteSceneObjByWidget, this, [this](SceneObject *o) {
            // The parent is read before the deletion, which may unlink the node.
            SceneObject *parent = o->parent;
            mTree->slotDeleteSceneObj(o);
            // A node still listed under its parent was not removed and stays the scene's. Taking
            // it over here would lead to a second delete, since ~TreeScene frees whatever hangs
            // below the root.
            if (parent && !parent->children.contains(o))
                detached << o;
        });
    }

    ~FakePage() override
    {
        // These nodes can no longer be reached from rootObject, so the walk in ~TreeScene would
        // miss them.
        for (SceneObject *o : qAsConst(detached))
            deleteDetachedSubtree(o);
    }

    template <class T>
    static void attach(SceneObject *o, ModelList<T> &list)
    {
        // The node receives the pointer only after the list has accepted the model. A refused
        // model is deleted at once and the node keeps its previous pointer, so no node refers to a
        // freed model.
        auto *model = new T(o);
        if (!list.add(model)) {
            delete model;
            return;
        }
        o->model = model;
    }

    void addScreen(SceneObject *o)
    {
        // Checked before anything is created: with kMaxScreens screens registered, the next node
        // stays without a model and a message is shown instead.
        if (modelRegistry.screens.size() >= kMaxScreens) {
            showProductMessage(QStringLiteral("Exceed maximum screen shapes"));
            return;
        }
        ScreenShapeModel *model = nullptr;
        switch (o->type) {
        case ObjFlat: model = new FlatScreenModel(o); break;
        case ObjCurved: model = new CurvedScreenModel(o); break;
        case ObjFulldome: model = new FulldomeModel(o); break;
        case ObjHalfdome: model = new HalfdomeModel(o); break;
        case ObjPartialdome: model = new PartialdomeModel(o); break;
        case ObjHorseshoe: model = new HorseshoeModel(o); break;
        case ObjCylinder: model = new CylinderScreenModel(o); break;
        case ObjRoundcave: model = new RoundcaveModel(o); break;
        // Every type not listed above ends here, so a new screen kind needs its own case or it
        // becomes a custom shape.
        default: model = new Custom3DModel(o); break;
        }
        o->model = model;
        modelRegistry.screens.add(model);
    }

    void addProjector(SceneObject *screenObj, SceneObject *o, const QString &modelName)
    {
        if (refuseProjectors)
            return;
        auto *prj = new ProjectorModel(o, modelName, QString());
        prj->mModelName = modelName;
        o->model = prj;
        modelRegistry.projectors.add(prj);
        // Screen and projector are linked both ways, which sigReplaceScreen relies on. Without a
        // screen model the projector is still registered but belongs to no layout.
        if (auto *screen = screenObj ? dynamic_cast<ScreenShapeModel *>(screenObj->model) : nullptr) {
            prj->mProjScreen = screen;
            screen->addLayoutPrj(prj);
        }
    }

private:
    // Not owned; TreeScene destroys the page before the tree.
    SceneWidget *mTree;
};

// A fresh scene (root, room, screens group), the tree on it, the stand-in
// page, the recorder, and scripted answers for every dialog.
struct TreeScene {
    // Both nodes hang below rootObject and are freed with it; these are plain pointers for the
    // cases to use.
    SceneObject *room = nullptr;
    SceneObject *screens = nullptr;
    std::unique_ptr<SceneWidget> tree;
    std::unique_ptr<FakePage> page;
    std::unique_ptr<SignalLog> log;
    QStringList messages;
    // One path for each dialog, in the order asked; an empty queue answers with an empty string.
    QQueue<QString> fileAnswers;
    // Recorded even when no answer is waiting, so a case can also check a cancelled dialog.
    QList<FileDialogRequest> fileRequests;
    QQueue<int> intAnswers; // empty: cancelled
    QList<IntRequest> intRequests;
    QQueue<QPair<QString, QString>> projectorAnswers; // empty: cancelled
    QList<QMenu *> shownMenus;
    // Copied while the menu is being shown, so the texts stay readable whatever becomes of the
    // menu.
    QList<QStringList> shownMenuTexts;
    QList<QPoint> shownMenuPositions;

    TreeScene()
    {
        rootObject = new SceneObject(QStringLiteral("Project"), ObjRoot);
        currentObject = rootObject;
        room = new SceneObject(QStringLiteral("Space (1)"), ObjSpace);
        rootObject->addChild(room);
        screens = new SceneObject(QStringLiteral("MyScreen"), ObjScreenGroup);
        rootObject->addChild(screens);
        // Keeps the text and returns the default answer at once, so no message box waits for a
        // user.
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            messages << text;
            return def;
        });
        setFileDialogResponder([this](QWidget *, const FileDialogRequest &request) {
            fileRequests << request;
            return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
        });
        // On cancel the result is left untouched and false returned, so only a queued number
        // reaches the caller.
        setIntAsker([this](QWidget *, const IntRequest &request, int *result) {
            intRequests << request;
            if (intAnswers.isEmpty())
                return false;
            *result = intAnswers.dequeue();
            return true;
        });
        setProjectorChooser([this](ScreenShapeModel *, const QRect &, QString *model, QString *lens) {
            if (projectorAnswers.isEmpty())
                return false;
            const auto answer = projectorAnswers.dequeue();
            *model = answer.first;
            *lens = answer.second;
            return true;
        });
        setMenuRunner([this](QMenu *menu, const QPoint &pos) {
            shownMenus << menu;
            shownMenuPositions << pos;
            shownMenuTexts << texts(menu);
            // A null action is what QMenu::exec() returns when a menu is closed without a choice.
            return static_cast<QAction *>(nullptr);
        });
        tree.reset(new SceneWidget);
        // The recorder first: a signal is logged before the page's answer emits more.
        log.reset(new SignalLog(tree.get()));
        page.reset(new FakePage(tree.get()));
    }

    ~TreeScene()
    {
        // The listeners go while the tree still exists, so neither hears anything from its
        // destruction.
        log.reset();
        page.reset();
        tree.reset();
        // Messages keep answering with their default, as the harness set them up.
        setMessageResponder([](const QString &, const QString &, int, int def) { return def; });
        // The installed lambdas capture this; left in place, the next dialog would write into a
        // destroyed object.
        setFileDialogResponder(FileDialogResponder());
        setIntAsker(IntAsker());
        setProjectorChooser(ProjectorChooser());
        setMenuRunner(MenuRunner());
        // Nodes first (they do not own models), then every model.
        QList<SceneObject *> stack{rootObject};
        while (!stack.isEmpty()) {
            SceneObject *n = stack.takeLast();
            // The children are put on the stack before their parent is deleted, because the list
            // dies with it. This relies on a node's destructor leaving its children alone.
            stack << n->children;
            delete n;
        }
        rootObject = nullptr;
        currentObject = nullptr;
        modelRegistry.clearAll();
        // The settings outlive this object, so a limit changed by one case would otherwise reach
        // the next.
        globalSettings.projectorLimit = 256;
    }

    // Separators become "|", so a menu can be compared as one list, such as "Add", "|", "Delete".
    static QStringList texts(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return out;
    }

    QAction *action(const char *name) const { return tree->findChild<QAction *>(QLatin1String(name)); }
    // The name must exist, as the lookup is not checked for null. A disabled action does nothing
    // when triggered.
    void trigger(const char *name) const { action(name)->trigger(); }
    SceneObject *current() const { return tree->currentSceneObject(); }
    void select(SceneObject *obj) { tree->slotSelectSceneObjByView(obj); }

    // A screen of a kind with its projectors group, added as the user does.
    SceneObject *addScreen(const char *actionName = "actionFlatFront")
    {
        select(screens);
        trigger(actionName);
        // After a successful add the new screen's projector group is current, so its parent is the
        // screen. Anything else being current counts as a failed add and gives null.
        return current() && current()->type == ObjProjectorGroup ? current()->parent : nullptr;
    }
    QList<SceneObject *> addProjectors(SceneObject *screen, int count, const QString &model = QStringLiteral("M"))
    {
        // The old size marks where the new nodes begin: with 2 present and 3 added, mid(2) returns
        // those 3. If the tree adds fewer, the list is shorter.
        const int before = screen->findProjectorGroup()->children.size();
        tree->slotAddProjectors(screen, model, QStringLiteral("L1"), count);
        return screen->findProjectorGroup()->children.mid(before);
    }
    SceneObject *addAtRoot(const char *actionName)
    {
        select(rootObject);
        trigger(actionName);
        // With the root still current the action added nothing, which is reported as null.
        return current() != rootObject ? current() : nullptr;
    }
    QTreeWidgetItem *row(SceneObject *obj) const { return tree->findTreeItem(obj); }
};
