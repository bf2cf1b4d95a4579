#pragma once
// Model of the room: its size, the reference origin from which positions are
// shown, display options, colours, corners, measurements and the vertex
// lists of the room lines, axis tips and axis labels.

#include "GeometryRecords.h"
#include "OpenGLObj.h"
#include "SceneObjectModel.h"

#include <QColor>
#include <QMap>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector>
#include <QVector3D>

class MakeGeo3D;
class MeasureModel;
class QOpenGLShaderProgram;
class QOpenGLWidget;
class SceneObject;

// Reference-origin names of the project file, both directions.
extern const QMap<QString, int> refCoordTypeIds;
extern const QMap<int, QString> refCoordTypeNames;

// Colours of the reference axes and the room's default colours.
extern const QColor axisColorX;
extern const QColor axisColorY;
extern const QColor axisColorZ;
extern const QColor defaultFloorColor;
extern const QColor defaultFloorGridColor;
extern const QColor defaultFloorTextColor;
extern const QColor wallGridColor;

// Four-sided pyramid on the x-z plane pointing along +y: six triangles as
// 18 consecutive points, and one outward normal per triangle.
void buildPyramidTriangles(float width, float depth, float height, QVector<QVector3D> &triangles,
                           QVector<QVector3D> &normals);

class SpaceModel : public SceneObjectModel
{
public:
    explicit SpaceModel(SceneObject *owner);
    ~SpaceModel() override;

    SpaceModel(const SpaceModel &) = delete;
    SpaceModel &operator=(const SpaceModel &) = delete;

    void updateModelMatrix() override;

    void setRefCoordType(int type);
    void updateRefPos();
    void calcRoomCorners();

    void initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget);
    void createAxisGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget);
    void createLineGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget);
    void createLabelGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *widget);
    void bindAxisVAO();
    void releaseAxisVAO();
    void bindLineVAO();
    void releaseLineVAO();
    void bindLabelVAO();
    void releaseLabelVAO();
    void uploadVertices();

    void rebuildMesh();
    void buildRoomLines();
    void buildAxisTips();
    void loadArrowModel();
    void buildArrowMatrices();
    void buildGlyphQuad(double x, double y, double w, double h, int axisIndex, float size,
                        const QQuaternion &viewRotation);

    MeasureModel *addMeasure();
    void removeMeasure(int index);
    void clearMeasures();
    void reloadMeasureMeshes();

    int axisVertexCapacity = 80;
    int labelVertexCapacity = 80;
    int lineVertexCapacity = 6000;
    QVector<GLVertex> axisVertices;
    QVector<GLVertex> labelVertices;
    QVector<GLVertex> lineVertices;
    QOpenGLShaderProgram *program = nullptr;
    OpenGLObj *axisGLObj = nullptr;
    OpenGLObj *lineGLObj = nullptr;
    OpenGLObj *labelGLObj = nullptr;
    bool refAxisVisible = true;
    int refCoordType = 1;
    QVector3D refPos{-4.0f, 0.0f, -5.0f};
    bool floorGridsVisible = true;
    bool floorTextVisible = true;
    bool floorVisible = true;
    bool wallBorderVisible = true;
    bool wallGridsVisible = false;
    float width = 8.0f;
    float height = 4.5f;
    float depth = 10.0f;
    QVector3D previousSize{0.0f, 0.0f, 0.0f};
    // Width, height and depth after the last size edit (undo history).
    QVector3D nextSize{0.0f, 0.0f, 0.0f};
    QVector3D corners[8];
    QVector<QMatrix4x4> arrowMatrices;
    BoundingBox bounds;
    QColor backgroundColor;
    QColor floorColor;
    QColor gridColor;
    QColor textColor;
    MakeGeo3D *arrowModel = nullptr;
    bool arrowModelLoaded = false;
    QList<MeasureModel *> measures;

private:
    // Never writes past the record's capacity; a longer list is cut and logged.
    static void writeVertices(OpenGLObj *obj, const QVector<GLVertex> &vertices, int capacity,
                              const char *what);
};
