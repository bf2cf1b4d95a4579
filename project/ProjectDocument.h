#pragma once
// The project document as the shell sees it: writes the scene into a JSON
// object and builds the scene from one, announcing every object it creates
// with the add signal of its kind. The shell relays the signals to the main
// page, whose add slots attach the object's model before the emit returns.

#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"

#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QString>

class ProjectDocument : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // exportModels false: imported models by path; true: embedded for
    // another computer.
    virtual void writeProject(QJsonObject &project, bool exportModels) = 0;
    virtual void readProject(const QJsonObject &project) = 0;
    // Whether readProject can take the parsed document at all; the shell
    // asks before it drops the open scene. The refusal text in *refusal.
    virtual bool acceptsProject(const QJsonObject &project, QString *refusal) const
    {
        Q_UNUSED(project)
        Q_UNUSED(refusal)
        return true;
    }
    // Unpacks a portable export into a folder the user picks; the written
    // project file's path, empty when it failed or was cancelled.
    virtual QString importProject(const QString &fileName) = 0;

signals:
    void sigAddSpace(SceneObject *obj);
    void sigAddLighting(SceneObject *obj);
    void sigAddCamera(SceneObject *obj);
    void sigAddBlock(SceneObject *obj);
    void sigAddLabel(SceneObject *obj);
    void sigAddProjector(SceneObject *parent, SceneObject *obj, QString modelName,
                         QPair<PrjLensSource, QString> lensNameInfo);
    void sigAddFlatScreen(SceneObject *obj);
    void sigAddCurvedScreen(SceneObject *obj);
    void sigAddFulldome(SceneObject *obj);
    void sigAddHalfdome(SceneObject *obj);
    void sigAddPartialdome(SceneObject *obj);
    void sigAddHorseshoe(SceneObject *obj);
    void sigAddCylinder(SceneObject *obj);
    void sigAddRoundcave(SceneObject *obj);
    void sigAddCustom3D(SceneObject *obj, QString filename, Custom3DShapeType shapeType);
};
