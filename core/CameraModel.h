#pragma once
// An extra viewpoint of the scene: position, rotation and field of view,
// optionally shown as a small camera body.

#include "GeometryRecords.h"
#include "OpenGLObj.h"
#include "SceneObjectModel.h"

#include <QList>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>
#include <QVector>

class MakeGeo3D;
struct ViewCamera;
class QOpenGLShaderProgram;
class QOpenGLWidget;

class CameraModel : public SceneObjectModel
{
public:
    explicit CameraModel(SceneObject *owner);
    ~CameraModel() override;

    void updateModelMatrix() override;

    void loadCameraModel();
    void rebuildMesh();
    void buildFaceQuads(const BoundingBox &box);
    void updateOrientation();
    void assignFrom(const CameraModel *other);
    QVector3D getPosition() const;

    void initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void bindVAO();
    void releaseVAO();
    void uploadVertices();
    void addViewQuad(const QPointF *points);

    int vertexCapacity = 50;
    float fov = 75.0f;
    QMatrix4x4 bodyMatrix;
    QMatrix4x4 rotationMatrix;
    bool navFlag = true;
    QVector3D navAxis{0.0f, 0.0f, 0.0f};
    QQuaternion orientation;
    double navAngle = 0.0;
    BoundingBox bounds;
    QList<Quadrangle> viewQuads;
    QVector<GLVertex> vertices;
    QOpenGLShaderProgram *program = nullptr;
    OpenGLObj *glObj = nullptr;
    MakeGeo3D *cameraModel = nullptr;
    // the 3D view's record of the camera view while this camera is current (not owned)
    ViewCamera *viewRecord = nullptr;
    bool cameraModelLoaded = false;
    QVector<Quad3D> mFace3DQuads;
};
