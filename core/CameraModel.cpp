/*
 * Places a viewpoint in the scene and, once its body file is loaded, the camera body that stands
 * for it. rebuildMesh() drives the main path: it loads the body once, takes bounds and face quads
 * from it, and then derives the matrices from position and rotation. updateOrientation()
 * separately turns the rotation into the quaternion used by the navigation, so it has to be called
 * again when the angles change.
 */
#include "CameraModel.h"

#include "AppPaths.h"
#include "MakeGeo3D.h"
#include "SceneObject.h"
#include "Logging.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QtMath>

namespace {
} // namespace

CameraModel::CameraModel(SceneObject *objOwner) : SceneObjectModel(objOwner)
{
    position = QVector3D(0.0f, 1.5f, 6.667f);
    rotation = QVector3D(0.0f, 0.0f, 0.0f);
    visible = false;
}

CameraModel::~CameraModel()
{
    // The body mesh is created by this camera and belongs to it, while viewRecord is not owned and
    // is left alone.
    delete glObj;
    delete cameraModel;
}

void CameraModel::updateModelMatrix()
{
    // The body file looks along +z; yaw 0 must face the front wall (-z).
    const QQuaternion q = QQuaternion::fromEulerAngles(rotation.x(), 180.0f - rotation.y(), rotation.z());
    modelMatrix.setToIdentity();
    // modelMatrix carries the position only; the turn goes into bodyMatrix and rotationMatrix.
    modelMatrix.translate(position);
    bodyMatrix.setToIdentity();
    bodyMatrix.translate(position);
    bodyMatrix.rotate(q);
    rotationMatrix.setToIdentity();
    rotationMatrix.rotate(q);
    if (cameraModelLoaded && cameraModel)
        bodyMatrix = bodyMatrix * cameraModel->calcModelMatrix();
}

void CameraModel::loadCameraModel()
{
    if (cameraModelLoaded)
        return;
    if (!cameraModel)
        cameraModel = new MakeGeo3D;
    // A failed load leaves the flag false and keeps the object, so the next call tries again with
    // it. Bounds and face quads are then unchanged.
    if (!cameraModel->load3DModelInQuiet(appFilePath(QStringLiteral("Models/12_camera.obj")), 0.3f))
        return;
    cameraModelLoaded = true;
    const BoundingBox &raw = cameraModel->mBounds;
    bounds.minX = raw.minX;
    bounds.maxX = raw.maxX;
    bounds.minY = raw.minY;
    bounds.maxY = raw.maxY;
    bounds.minZ = raw.minZ;
    bounds.maxZ = raw.maxZ;
    buildFaceQuads(bounds);
}

void CameraModel::rebuildMesh()
{
    // Loading comes first because bodyMatrix takes in the body's own matrix only once it is
    // loaded.
    loadCameraModel();
    updateModelMatrix();
}

void CameraModel::buildFaceQuads(const BoundingBox &box)
{
    buildBoxFaceQuads(box, mFace3DQuads);
    qCDebug(lcCore) << "mFace3DQuads size = " << mFace3DQuads.size();
}

void CameraModel::updateOrientation()
{
    // The navigation turns the Euler angles of this quaternion back into
    // rotation angles with 180/pi, so the angles go in scaled by pi/180.
    const float k = float(M_PI) / 180.0f;
    // A yaw of 90 goes in as about 1.571 and is read back as 1.571, which 180/pi turns into 90
    // again. The quaternion is therefore not the camera's real turn; rotationMatrix is built from
    // the full angles.
    orientation = QQuaternion::fromEulerAngles(rotation.x() * k, rotation.y() * k, rotation.z() * k);
    navAxis = QVector3D(0.0f, 0.0f, 0.0f);
    navAngle = 0.0;
}

void CameraModel::assignFrom(const CameraModel *other)
{
    if (!other || other == this)
        return;
    // The body mesh is not copied: both destructors would delete a shared pointer.
    position = other->position;
    rotation = other->rotation;
    fov = other->fov;
    visible = other->visible;
    navFlag = other->navFlag;
    bodyMatrix = other->bodyMatrix;
    rotationMatrix = other->rotationMatrix;
    navAxis = other->navAxis;
    orientation = other->orientation;
    navAngle = other->navAngle;
    bounds.copyExtentsFrom(other->bounds);
    if (owner)
        owner->setActive(other->isActive());
}

QVector3D CameraModel::getPosition() const
{
    return position;
}

void CameraModel::initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    program = shaderProgram;
    createGLObj(shaderProgram, glWidget);
}

void CameraModel::createGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    recreateGLObj(glObj, shaderProgram, glWidget, vertexCapacity);
}

// Inside the class the plain name would find this method, so the :: is needed to reach the free
// function.
void CameraModel::bindVAO()
{
    ::bindVAO(glObj);
}

void CameraModel::releaseVAO()
{
    ::releaseVAO(glObj);
}

void CameraModel::uploadVertices()
{
    uploadVertexList(glObj, vertices, vertexCapacity, "CameraModel:", "body");
}

void CameraModel::addViewQuad(const QPointF *points)
{
    if (points)
        viewQuads.append(Quadrangle(points));
}
