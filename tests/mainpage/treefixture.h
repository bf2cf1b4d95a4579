#pragma once
// Plays the scene tree's two halves of deleting and bringing back: on the
// page's sigDeleteSceneObj the node leaves its parent and the models of its
// subtree leave their lists (a projector also its screen's layout list); on
// sigAddSceneObjbyView the node becomes a child of the current node. Also
// builds small scenes whose nodes the fixture's root owns.

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QObject>

class TreeFixture : public QObject
{
public:
    explicit TreeFixture(MainPage *page) : mPage(page)
    {
        root = new SceneObject(QStringLiteral("Project"), ObjRoot);
        rootObject = root;
        currentObject = root;
        connect(page, &MainPage::sigDeleteSceneObj, this, &TreeFixture::remove);
        connect(page, &MainPage::sigAddSceneObjbyView, this, [](SceneObject *obj) {
            if (currentObject && obj) {
                currentObject->addChild(obj);
                currentObject = obj;
            }
        });
        connect(page, &MainPage::sigSelectSceneObjbyView, this, [](SceneObject *obj) { currentObject = obj; });
    }

    // The history first (its entries name the nodes), then the nodes with
    // their models (deleted through the base, whose destructor is virtual:
    // the registry's own clear cannot see the model classes).
    ~TreeFixture() override
    {
        mPage->resetCommandCareTaker();
        freeNodes(root);
        forgetLists(modelRegistry.projectors);
        forgetLists(modelRegistry.screens);
        forgetLists(modelRegistry.cameras);
        forgetLists(modelRegistry.labels);
        forgetLists(modelRegistry.blocks);
        forgetLists(modelRegistry.spaces);
        forgetLists(modelRegistry.lightings);
        rootObject = nullptr;
        currentObject = nullptr;
        currentSpace = nullptr;
    }

    SceneObject *node(const QString &name, int type, SceneObject *parent)
    {
        auto *obj = new SceneObject(name, type);
        (parent ? parent : root)->addChild(obj);
        return obj;
    }

    // A screen under the root with its projectors group.
    template <class Shape>
    Shape *screen(const QString &name, int type)
    {
        SceneObject *obj = node(name, type, root);
        auto *model = new Shape(obj);
        obj->model = model;
        // Its values as the add path leaves them.
        model->setScreenShape();
        modelRegistry.screens.add(model);
        node(QStringLiteral("MyProjector"), ObjProjectorGroup, obj);
        return model;
    }

    ProjectorModel *projector(const QString &name, ScreenShapeModel *onScreen)
    {
        SceneObject *group = onScreen->owner->findProjectorGroup();
        SceneObject *obj = node(name, ObjProjector, group ? group : onScreen->owner);
        auto *prj = new ProjectorModel(obj, QString(), QString());
        obj->model = prj;
        prj->mProjScreen = onScreen;
        modelRegistry.projectors.add(prj);
        prj->mPrjIndex = modelRegistry.projectors.size() - 1;
        onScreen->addLayoutPrj(prj);
        return prj;
    }

    template <class Model, class List>
    Model *simple(const QString &name, int type, List &list)
    {
        SceneObject *obj = node(name, type, root);
        auto *model = new Model(obj);
        obj->model = model;
        list.add(model);
        return model;
    }

    static void takeModels(SceneObject *obj)
    {
        if (!obj)
            return;
        SceneObjectModel *m = obj->model;
        switch (obj->type) {
        case ObjBlock:
            modelRegistry.blocks.take(dynamic_cast<BlockModel *>(m));
            break;
        case ObjProjector:
            modelRegistry.projectors.take(dynamic_cast<ProjectorModel *>(m));
            break;
        case ObjLighting:
            modelRegistry.lightings.take(dynamic_cast<LightingSourceModel *>(m));
            break;
        case ObjCamera:
            modelRegistry.cameras.take(dynamic_cast<CameraModel *>(m));
            break;
        case ObjLabel:
            modelRegistry.labels.take(dynamic_cast<LabelModel *>(m));
            break;
        case ObjSpace:
            modelRegistry.spaces.take(dynamic_cast<SpaceModel *>(m));
            break;
        default:
            if (obj->isScreen())
                modelRegistry.screens.take(dynamic_cast<ScreenShapeModel *>(m));
            break;
        }
        for (SceneObject *child : qAsConst(obj->children))
            takeModels(child);
    }

    SceneObject *root = nullptr;
    // Answers the page's deletion request (the tree's half).
    bool answerDeletes = true;

private:
    void remove(SceneObject *obj)
    {
        if (!answerDeletes || !obj || obj->type == ObjRoot || obj->type == ObjProjectorGroup || !obj->parent)
            return;
        SceneObject *parent = obj->parent;
        parent->removeChild(obj);
        if (obj->type == ObjProjector && parent->type == ObjProjectorGroup && parent->parent) {
            if (auto *screen = dynamic_cast<ScreenShapeModel *>(parent->parent->model))
                screen->removeLayoutPrj(dynamic_cast<ProjectorModel *>(obj->model));
        }
        if (obj->type == ObjCamera)
            mPage->slotRemoveCameraAction(dynamic_cast<CameraModel *>(obj->model));
        takeModels(obj);
        currentObject = parent;
    }

public:
    // Deletes a node with its children and their models.
    static void freeNodes(SceneObject *obj)
    {
        const QList<SceneObject *> children = obj->children;
        obj->clearChildren();
        for (SceneObject *child : children)
            freeNodes(child);
        delete obj->model;
        obj->model = nullptr;
        delete obj;
    }

private:

    template <class List>
    static void forgetLists(List &list)
    {
        list.models.clear();
        list.current = -1;
    }

    MainPage *mPage;
};
