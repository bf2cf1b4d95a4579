/*
 * Keeps the room's derived state in step with its size and reference origin, and owns its GL
 * records, arrow model and measurements. A size change has to pass through updateRefPos and
 * calcRoomCorners before rebuildMesh, since the lines, tips and arrows are placed from refPos.
 * rebuildMesh fills only the lists in memory; uploadVertices then copies them into the records
 * initGL created. Labels take a separate path, being built and uploaded one glyph at a time.
 */
#include "SpaceModel.h"

#include "GlobalSettings.h"
#include "MakeGeo3D.h"
#include "MeasureObjectModel.h"
#include "ModelColors.h"

#include <QDebug>

// This map and the next are inverses written out by hand, so a new origin type needs an entry in
// both, a case in updateRefPos and one in buildRoomLines.
const QMap<QString, int> refCoordTypeIds = {
    {QStringLiteral("Center"), 0},
    {QStringLiteral("FrontLeft"), 1},
    {QStringLiteral("FrontCenter"), 2},
};

const QMap<int, QString> refCoordTypeNames = {
    {0, QStringLiteral("Center")},
    {1, QStringLiteral("FrontLeft")},
    {2, QStringLiteral("FrontCenter")},
};

const QColor axisColorX(255, 0, 0);
const QColor axisColorY(0, 255, 0);
const QColor axisColorZ(0, 255, 255);
const QColor defaultFloorColor(20, 20, 20);
const QColor defaultFloorGridColor(60, 60, 60);
const QColor defaultFloorTextColor(44, 44, 44);
const QColor wallGridColor(96, 96, 96);

SpaceModel::SpaceModel(SceneObject *owner)
    : SceneObjectModel(owner)
    , backgroundColor(darkColor)
    , floorColor(defaultFloorColor)
    , gridColor(defaultFloorGridColor)
    , textColor(defaultFloorTextColor)
{
    calcRoomCorners();
}

SpaceModel::~SpaceModel()
{
    delete axisGLObj;
    delete lineGLObj;
    delete labelGLObj;
    delete arrowModel;
    clearMeasures();
}

void SpaceModel::updateModelMatrix()
{
    // The room itself is built in scene coordinates; only its measurements move.
    for (MeasureModel *measure : qAsConst(measures))
        measure->updateTransform();
}

void SpaceModel::setRefCoordType(int type)
{
    // The type is stored unchecked; an unknown one leaves refPos where it was. Lines and arrow
    // matrices keep the old origin until they are rebuilt.
    refCoordType = type;
    updateRefPos();
}

// The origin depends on the size as well as the type: an 8 by 10 room with type 1 gives (-4, 0,
// -5).
void SpaceModel::updateRefPos()
{
    switch (refCoordType) {
    case 0:
        refPos = QVector3D(0.0f, 0.0f, 0.0f);
        break;
    case 1:
        refPos = QVector3D(-width / 2.0f, 0.0f, -depth / 2.0f);
        break;
    case 2:
        refPos = QVector3D(0.0f, 0.0f, -depth / 2.0f);
        break;
    default:
        break;
    }
}

// Corners 0 to 3 lie at -depth / 2 and 4 to 7 repeat the same order at +depth / 2, so i and i + 4
// face each other.
void SpaceModel::calcRoomCorners()
{
    const float w = width / 2.0f;
    const float d = depth / 2.0f;
    const float h = height;
    corners[0] = QVector3D(-w, h, -d);
    corners[1] = QVector3D(w, h, -d);
    corners[2] = QVector3D(w, 0.0f, -d);
    corners[3] = QVector3D(-w, 0.0f, -d);
    corners[4] = QVector3D(-w, h, d);
    corners[5] = QVector3D(w, h, d);
    corners[6] = QVector3D(w, 0.0f, d);
    corners[7] = QVector3D(-w, 0.0f, d);

    // Without the reset a room made smaller would keep its old, larger box.
    bounds.reset();
    for (const QVector3D &c : corners)
        bounds.extend(c.x(), c.y(), c.z());
}

void SpaceModel::initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget)
{
    program = shaderProgram;
    createAxisGLObj(shaderProgram, widget);
    createLineGLObj(shaderProgram, widget);
    createLabelGLObj(shaderProgram, widget);
}

void SpaceModel::createAxisGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget)
{
    recreateGLObj(axisGLObj, shaderProgram, widget, axisVertexCapacity);
}

void SpaceModel::createLineGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget)
{
    recreateGLObj(lineGLObj, shaderProgram, widget, lineVertexCapacity);
}

void SpaceModel::createLabelGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget)
{
    recreateGLObj(labelGLObj, shaderProgram, widget, labelVertexCapacity);
}

void SpaceModel::bindAxisVAO()
{
    ::bindVAO(axisGLObj);
}

void SpaceModel::releaseAxisVAO()
{
    ::releaseVAO(axisGLObj);
}

void SpaceModel::bindLineVAO()
{
    ::bindVAO(lineGLObj);
}

void SpaceModel::releaseLineVAO()
{
    ::releaseVAO(lineGLObj);
}

void SpaceModel::bindLabelVAO()
{
    ::bindVAO(labelGLObj);
}

void SpaceModel::releaseLabelVAO()
{
    ::releaseVAO(labelGLObj);
}

void SpaceModel::writeVertices(OpenGLObj *obj, const QVector<GLVertex> &vertices, int capacity,
                               const char *what)
{
    uploadVertexList(obj, vertices, capacity, "SpaceModel::uploadVertices:", what);
}

void SpaceModel::uploadVertices()
{
    writeVertices(axisGLObj, axisVertices, axisVertexCapacity, "axis");
    writeVertices(lineGLObj, lineVertices, lineVertexCapacity, "line");
}

// The arrow model must be tried before the lines are built, because buildRoomLines leaves out the
// plain axes once it has loaded.
void SpaceModel::rebuildMesh()
{
    buildAxisTips();
    loadArrowModel();
    buildRoomLines();
}

// The room keeps ownership; the returned pointer dies with removeMeasure, clearMeasures or the
// room.
MeasureModel *SpaceModel::addMeasure()
{
    auto *measure = new MeasureModel;
    measure->loadMeshes();
    measure->updateTransform();
    measures.append(measure);
    return measure;
}

// An index out of range is ignored. Later measurements move down by one, so stored indexes go
// stale.
void SpaceModel::removeMeasure(int index)
{
    if (index < 0 || index >= measures.size())
        return;
    delete measures.takeAt(index);
}

void SpaceModel::clearMeasures()
{
    while (!measures.isEmpty())
        delete measures.takeLast();
}

void SpaceModel::reloadMeasureMeshes()
{
    for (MeasureModel *measure : qAsConst(measures))
        measure->loadMeshes();
}
