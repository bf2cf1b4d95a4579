#pragma once
// Replaceable hooks through which the shell reaches parts that are built
// elsewhere: the project document and the DXF drawing. Each default does the
// least it can and says so; the parts that own these jobs install their own.

#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"

#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector3D>
#include <functional>

class MainWindow;


// The project document: writes the scene into a JSON object and builds the
// scene from one, announcing every object it creates.
class ProjectDocument : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // mode 0: imported models by path; mode 1: embedded for another computer.
    virtual void writeProject(QJsonObject &project, int mode) = 0;
    virtual void readProject(const QJsonObject &project) = 0;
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

// Makes the main window's project document; the default one writes an empty
// scene and reads none, each time with a log line.
using ProjectDocumentFactory = std::function<ProjectDocument *(MainWindow *)>;
void setProjectDocumentFactory(ProjectDocumentFactory factory);
ProjectDocument *createProjectDocument(MainWindow *window);

// One DXF drawing of the room in the top (2), side (3) or front (4) view,
// origin at the room's reference position; false when nothing was written
// (the drawing reports why). The default writes nothing and says so.
struct DxfDrawingRequest {
    QString fileName;
    int viewType = ViewTop;
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    QVector3D refPos;
};
using DxfDrawingWriter = std::function<bool(const DxfDrawingRequest &request)>;
void setDxfDrawingWriter(DxfDrawingWriter writer);
bool writeDxfDrawing(const DxfDrawingRequest &request);
