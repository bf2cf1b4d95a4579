/*
 * Sets up projectors without a main window: add makes a node and its model and enters the model in
 * the global registry, while construction and destruction both reset the global unit and origin.
 */
#pragma once
// Projectors in the global list, numbered as the scene numbers them, and the
// projector list that shows them.

#include "../../mainpage/mainpagetypes.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "panels/projector/ProjectorListWidget.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QMetaType>
#include <QVector3D>
#include <memory>
#include <vector>


struct ListScene {
    std::vector<std::unique_ptr<SceneObject>> nodes;
    std::unique_ptr<ProjectorListWidget> list{new ProjectorListWidget};

    ListScene()
    {
        qRegisterMetaType<ProjectorModel *>();
        lengthUnit = UnitMetre;
        refPosition = QVector3D();
    }
    ~ListScene()
    {
        // The list goes first, while the projectors it shows still exist; the registry is emptied
        // before the nodes go.
        list.reset();
        modelRegistry.clearAll();
        nodes.clear();
        lengthUnit = UnitMetre;
        refPosition = QVector3D();
    }

    ProjectorModel *add(const QString &name, const QString &model = QStringLiteral("QZ-T1"))
    {
        nodes.emplace_back(new SceneObject(name, ObjProjector));
        auto *prj = new ProjectorModel(nodes.back().get(), model, QString());
        nodes.back()->model = prj;
        modelRegistry.projectors.add(prj);
        // Read after the model is added, so the first projector gets 0 and the third 2.
        prj->mPrjIndex = modelRegistry.projectors.size() - 1;
        return prj;
    }
};
