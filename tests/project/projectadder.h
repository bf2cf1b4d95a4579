/*
 * Connects the add signals of a ProjectDocument to lambdas that build the matching model and pass
 * it to the page's OrvixScene. One call to connectProjectAdder sets up everything and must come
 * before the document emits, while a second call would build two models per signal. With document
 * and page in one thread the lambdas run inside the emission, so the emitter can look at the
 * node's model as soon as it returns. Room for screens, lights and cameras is read from the shared
 * modelRegistry.
 */
#pragma once
// Stands in for the main page's add slots until they are built: each add
// signal of the project document creates the object's model with the node
// as owner and hands it to the scene's add operation, as the page does. A
// refusal (screen or light/camera limit, unknown projector model) leaves
// the node without model. At the merge this connects the document to the
// page's slots instead.

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "project/ProjectDocument.h"
#include "projectors/LabelModel.h"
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
#include "view3d/OrvixScene.h"

#include <QCoreApplication>

// The page is the context object of each connection, so they end with the page or the document.
// The scene pointer is fetched once and captured, so the page has to keep that same scene.
inline void connectProjectAdder(ProjectDocument *doc, MainPage *page)
{
    OrvixScene *scene = page->scene();
    // Shared by the parametric screens. The caller has already built the model when the limit is
    // tested, so this lambda takes ownership and deletes a refused one; the generic parameter
    // keeps the concrete type for the delete and for addScreen.
    auto screen = [scene](auto *model) {
        if (modelRegistry.screens.isFull()) {
            showProductMessage(QCoreApplication::translate("MainPage", "Exceed maximum screen shapes"));
            delete model;
            return;
        }
        scene->addScreen(model->owner, model);
    };
    // Spaces and blocks are added without a limit test here.
    QObject::connect(doc, &ProjectDocument::sigAddSpace, page,
                     [scene](SceneObject *obj) { scene->addSpace(obj, new SpaceModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddBlock, page,
                     [scene](SceneObject *obj) { scene->addBlock(obj, new BlockModel(obj)); });
    // The limit is tested before the model is built, so a full list allocates nothing, and unlike
    // for screens no message is shown. Cameras work the same way.
    QObject::connect(doc, &ProjectDocument::sigAddLighting, page, [scene](SceneObject *obj) {
        if (!modelRegistry.lightings.isFull())
            scene->addLighting(obj, new LightingSourceModel(obj));
    });
    QObject::connect(doc, &ProjectDocument::sigAddCamera, page, [scene](SceneObject *obj) {
        if (!modelRegistry.cameras.isFull())
            scene->addCamera(obj, new CameraModel(obj));
    });
    QObject::connect(doc, &ProjectDocument::sigAddLabel, page,
                     [scene](SceneObject *obj) { scene->addLabel(obj, new LabelModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddFlatScreen, page,
                     [screen](SceneObject *obj) { screen(new FlatScreenModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddCurvedScreen, page,
                     [screen](SceneObject *obj) { screen(new CurvedScreenModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddFulldome, page,
                     [screen](SceneObject *obj) { screen(new FulldomeModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddHalfdome, page,
                     [screen](SceneObject *obj) { screen(new HalfdomeModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddPartialdome, page,
                     [screen](SceneObject *obj) { screen(new PartialdomeModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddHorseshoe, page,
                     [screen](SceneObject *obj) { screen(new HorseshoeModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddCylinder, page,
                     [screen](SceneObject *obj) { screen(new CylinderScreenModel(obj)); });
    QObject::connect(doc, &ProjectDocument::sigAddRoundcave, page,
                     [screen](SceneObject *obj) { screen(new RoundcaveModel(obj)); });
    // Does not go through the screen lambda, because add3DScreen also needs the file and the shape
    // type. It therefore tests the limit itself, before the model exists, and has nothing to
    // delete on refusal.
    QObject::connect(doc, &ProjectDocument::sigAddCustom3D, page,
                     [scene](SceneObject *obj, const QString &file, Custom3DShapeType type) {
                         if (modelRegistry.screens.isFull()) {
                             showProductMessage(
                                 QCoreApplication::translate("MainPage", "Exceed maximum screen shapes"));
                             return;
                         }
                         scene->add3DScreen(obj, new Custom3DModel(obj), file, nullptr, type);
                     });
    QObject::connect(doc, &ProjectDocument::sigAddProjector, page,
                     [scene](SceneObject *parent, SceneObject *obj, const QString &modelName,
                             const QPair<PrjLensSource, QString> &lens) {
                         // parent is the screen's node and obj the projector's own. A null parent,
                         // a parent whose model is no screen, or a model name with a negative
                         // brand index ends here, before anything is allocated.
                         auto *screenModel = parent ? dynamic_cast<ScreenShapeModel *>(parent->model) : nullptr;
                         if (!screenModel || getBrandOfModel(modelName) < 0)
                             return;
                         auto *prj = new ProjectorModel(obj, modelName, lens.second);
                         createProjector(prj, modelName, lens);
                         // Set after createProjector, so the document's lens source is the one in
                         // place when the scene receives the projector.
                         prj->mLensSource = lens.first;
                         scene->addProjector(obj, prj);
                         // addProjector's outcome is read from the registry: a projector missing
                         // from the list was refused. The node's pointer is cleared before the
                         // delete so that it does not point to a freed model.
                         if (!modelRegistry.projectors.models.contains(prj)) {
                             obj->model = nullptr;
                             delete prj;
                             return;
                         }
                         // Links both ways, the screen's layout list and the projector's pointer
                         // back, and only once the projector is accepted, so a refused one never
                         // enters the list.
                         screenModel->addLayoutPrj(prj);
                         prj->mProjScreen = screenModel;
                     });
}
