/*
 * Keeps a light's placement and builds what stands for it in the scene: a lamp mesh read from a
 * model file and a marker cube made from a fixed vertex table. rebuildMesh() tries the lamp,
 * remakes the cube and then sets the matrices, so that lampMatrix can include the lamp's fit to
 * size. The GL object is made separately by initGL(), and uploadVertices() sends the vertices
 * createCubeMesh() left in the list.
 */
#include "LightingSourceModel.h"

#include "AppPaths.h"
#include "MakeGeo3D.h"
#include "SceneObject.h"

#include <QDebug>
#include <QOpenGLContext>

namespace {
// Corners repeat in the table because colour and normal belong to a face: (0.08, 0.16, 0.08) comes
// with an up, a +x and a +z normal.
struct CubeVertex {
    float x, y, z;
    float r, g, b;
    float nx, ny, nz;
};

// Marker cube of 0.16 m resting on the light's position, one triangle strip.
const CubeVertex kCube[25] = {
    {-0.08f, 0.16f, -0.08f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {-0.08f, 0.16f, 0.08f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {0.08f, 0.16f, -0.08f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {0.08f, 0.16f, 0.08f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {0.08f, 0.16f, 0.08f, 0.1f, 0.85f, 0.85f, 1.0f, 0.0f, 0.0f},
    {0.08f, 0.16f, -0.08f, 0.1f, 0.85f, 0.85f, 1.0f, 0.0f, 0.0f},
    {0.08f, 0.0f, 0.08f, 0.1f, 0.85f, 0.85f, 1.0f, 0.0f, 0.0f},
    {0.08f, 0.0f, -0.08f, 0.1f, 0.85f, 0.85f, 1.0f, 0.0f, 0.0f},
    {0.08f, 0.0f, -0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, -1.0f},
    {0.08f, 0.16f, -0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, -1.0f},
    {-0.08f, 0.0f, -0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, -1.0f},
    {-0.08f, 0.16f, -0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, -1.0f},
    {-0.08f, 0.16f, -0.08f, 0.1f, 0.85f, 0.85f, -1.0f, 0.0f, 0.0f},
    {-0.08f, 0.0f, -0.08f, 0.1f, 0.85f, 0.85f, -1.0f, 0.0f, 0.0f},
    {-0.08f, 0.16f, 0.08f, 0.1f, 0.85f, 0.85f, -1.0f, 0.0f, 0.0f},
    {-0.08f, 0.0f, 0.08f, 0.1f, 0.85f, 0.85f, -1.0f, 0.0f, 0.0f},
    {-0.08f, 0.0f, 0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, 1.0f},
    {-0.08f, 0.16f, 0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, 1.0f},
    {0.08f, 0.16f, 0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, 1.0f},
    {-0.08f, 0.0f, 0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, 1.0f},
    {0.08f, 0.0f, 0.08f, 0.1f, 0.75f, 0.75f, 0.0f, 0.0f, 1.0f},
    {0.08f, 0.0f, 0.08f, 1.0f, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f},
    {-0.08f, 0.0f, 0.08f, 1.0f, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f},
    {0.08f, 0.0f, -0.08f, 1.0f, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f},
    {-0.08f, 0.0f, -0.08f, 1.0f, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f},
};

} // namespace

LightingSourceModel::LightingSourceModel(SceneObject *objOwner) : SceneObjectModel(objOwner)
{
    position = QVector3D(0.0f, 4.4f, 0.0f);
    rotation = QVector3D(0.0f, 0.0f, 0.0f);
}

LightingSourceModel::~LightingSourceModel()
{
    delete glObj;
    delete lampModel;
}

void LightingSourceModel::initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    program = shaderProgram;
    createGLObj(shaderProgram, glWidget);
}

void LightingSourceModel::createGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    recreateGLObj(glObj, shaderProgram, glWidget, vertexCapacity);
}

// The leading :: picks the free function, which this method's name hides inside the class.
void LightingSourceModel::bindVAO()
{
    ::bindVAO(glObj);
}

void LightingSourceModel::releaseVAO()
{
    ::releaseVAO(glObj);
}

void LightingSourceModel::uploadVertices()
{
    uploadVertexList(glObj, vertices, vertexCapacity, "LightingSourceModel:", "marker cube");
}

// Works until one load succeeds: a failed read leaves lampModelLoaded false, so the next call
// tries again with the same MakeGeo3D object.
void LightingSourceModel::loadLampModel()
{
    if (lampModelLoaded)
        return;
    if (!lampModel)
        lampModel = new MakeGeo3D;
    if (!lampModel->load3DModelInQuiet(appFilePath(QStringLiteral("Models/11_Lamp.obj")), 0.15f))
        return;
    lampModelLoaded = true;
    // These are the file's own extents; the scale to 0.15 sits in the lamp's model matrix, not in
    // mBounds.
    const BoundingBox &raw = lampModel->mBounds;
    bounds.minX = raw.minX;
    bounds.maxX = raw.maxX;
    bounds.minY = raw.minY;
    bounds.maxY = raw.maxY;
    bounds.minZ = raw.minZ;
    bounds.maxZ = raw.maxZ;
    buildFaceQuads(bounds);
}

void LightingSourceModel::createCubeMesh()
{
    vertices.clear();
    bounds.reset();
    for (const CubeVertex &c : kCube) {
        GLVertex v(c.x, c.y, c.z);
        v.setColor(c.r, c.g, c.b);
        v.setNormal(c.nx, c.ny, c.nz);
        vertices.append(v);
        bounds.extend(c.x, c.y, c.z);
    }
}

void LightingSourceModel::buildFaceQuads(const BoundingBox &box)
{
    buildBoxFaceQuads(box, mFace3DQuads);
}

void LightingSourceModel::rebuildMesh()
{
    loadLampModel();
    // Loading the lamp and making the cube both write bounds, and the later step wins: x and z
    // from -0.08 to 0.08, y from 0 to 0.16.
    createCubeMesh();
    updateModelMatrix();
}

void LightingSourceModel::updateModelMatrix()
{
    lampMatrix.setToIdentity();
    lampMatrix.translate(position);
    modelMatrix.setToIdentity();
    // Translation only: turning the light changes lampMatrix but not modelMatrix.
    modelMatrix.translate(position);
    lampMatrix.rotate(QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), rotation.z()));
    // Multiplied on the right, the lamp's fit acts on a vertex first, then the rotation, then the
    // move to position.
    if (lampModelLoaded && lampModel)
        lampMatrix = lampMatrix * lampModel->calcModelMatrix();
}

// Copies settings, not meshes or GL objects: each light's destructor deletes its glObj and
// lampModel, so copied pointers would be freed twice.
void LightingSourceModel::assignFrom(const LightingSourceModel *other)
{
    if (!other || other == this)
        return;
    position = other->position;
    rotation = other->rotation;
    if (owner)
        owner->setActive(other->isActive());
    visible = other->visible;
    intensity = other->intensity;
    bounds.copyExtentsFrom(other->bounds);
    lampMatrix = other->lampMatrix;
}

void LightingSourceModel::addViewQuad(const Quadrangle &quad)
{
    viewQuads.append(quad);
}
