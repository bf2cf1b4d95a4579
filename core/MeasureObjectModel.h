#pragma once
// A distance measurement of the room: two end points joined by an arrow,
// with the distance written above the middle. The end points are plain
// models without a scene object so the view can pick and drag them.

#include "GeometryRecords.h"
#include "OpenGLObj.h"
#include "SceneObjectModel.h"

#include <QList>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector>

class MakeGeo3D;
class MeshCache;
class QOpenGLShaderProgram;
class QOpenGLWidget;

class MeasureObjectModel : public SceneObjectModel
{
public:
    MeasureObjectModel();
    ~MeasureObjectModel() override;
};

class MeasureModel
{
public:
    MeasureModel();
    ~MeasureModel();

    MeasureModel(const MeasureModel &) = delete;
    MeasureModel &operator=(const MeasureModel &) = delete;

    void loadMeshes();
    bool isMeshLoaded() const;
    void updateTransform();
    float getDistance() const;
    // The distance in the current length unit with its decimals, no unit name.
    QString getDistanceText() const;
    void addViewQuad(int end, const QPointF *points);

    void initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void bindVAO();
    void releaseVAO();
    void buildGlyphQuad(double x, double y, double w, double h, float glyphSize,
                        const QQuaternion &cameraRotation);
    // One more glyph's quad, not uploaded: a whole text is laid first and
    // written with one uploadGlyphQuads().
    void appendGlyphQuad(double x, double y, double w, double h, float glyphSize, const QQuaternion &cameraRotation);
    void uploadGlyphQuads();

    int vertexCapacity = 80;
    QString name;
    bool visible = true;
    QMatrix4x4 lineMatrix;
    QMatrix4x4 lineRotation;
    QMatrix4x4 markerMatrices[2];
    QMatrix4x4 markerRotations[2];
    MakeGeo3D *markerMesh = nullptr;
    MakeGeo3D *arrowMesh = nullptr;
    QVector<Quad3D> faceQuads;
    QList<Quadrangle> endViewQuads[2];
    MeshCache *meshCache = nullptr;
    MeasureObjectModel *endPoints[2] = {nullptr, nullptr};
    QVector<GLVertex> glyphVertices;
    QOpenGLShaderProgram *program = nullptr;
    OpenGLObj *glObj = nullptr;
    bool glInitialised = false;
};
