#pragma once
// A light source of the scene: position, rotation and intensity, drawn as a
// small lamp body (or a marker cube until the lamp file has loaded).

#include "GeometryRecords.h"
#include "OpenGLObj.h"
#include "SceneObjectModel.h"

#include <QList>
#include <QMatrix4x4>
#include <QVector>

class MakeGeo3D;
class QOpenGLShaderProgram;
class QOpenGLWidget;

class LightingSourceModel : public SceneObjectModel
{
public:
    explicit LightingSourceModel(SceneObject *owner);
    ~LightingSourceModel() override;

    void updateModelMatrix() override;

    void initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void bindVAO();
    void releaseVAO();
    void uploadVertices();
    void loadLampModel();
    void createCubeMesh();
    void buildFaceQuads(const BoundingBox &box);
    void rebuildMesh();
    void assignFrom(const LightingSourceModel *other);
    void addViewQuad(const Quadrangle &quad);

    int vertexCapacity = 50;
    int secondCapacity = 50; // not used by the light
    float intensity = 1.0f;
    QMatrix4x4 lampMatrix;
    BoundingBox bounds;
    QList<Quadrangle> viewQuads;
    QVector<GLVertex> vertices;
    QOpenGLShaderProgram *program = nullptr;
    OpenGLObj *glObj = nullptr;
    MakeGeo3D *lampModel = nullptr;
    bool lampModelLoaded = false;
    QVector<Quad3D> mFace3DQuads;
};
