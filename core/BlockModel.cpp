/*
 * Keeps two shapes for a block: a shaded box with its outline, built here as vertex lists, and a
 * mesh taken from the shared cache. Edits to size, type and position only change fields.
 * loadMesh() then picks the mesh for the type, updateModelMatrix() derives the matrices, and the
 * rebuild and upload methods refresh the vertex lists and the GL objects. Whether meshMatrix
 * includes the size depends on a mesh being present, so loadMesh() has to run before
 * updateModelMatrix(), and drawnOutlineEdges() relies on the two being in step.
 */
#include "BlockModel.h"

#include "GlobalSettings.h"
#include "MakeGeo3D.h"
#include "MeshCache.h"
#include "SceneObject.h"
#include "Units.h"

#include <QDebug>
#include <QOpenGLContext>

const QColor defaultBlockColor(166, 166, 166);

BlockModel::BlockModel(SceneObject *objOwner) : SceneObjectModel(objOwner), meshCache(objMeshCache())
{
    position = QVector3D(0.0f, 0.0f, 0.0f);
    rotation = QVector3D(0.0f, 0.0f, 0.0f);
    modelMatrix.setToIdentity();
}

BlockModel::~BlockModel()
{
    // Only the two GL objects belong to the block; the mesh comes from the cache and can serve
    // other blocks too, so it is not deleted here.
    delete facesGLObj;
    delete outlineGLObj;
}

bool BlockModel::isActive() const
{
    return SceneObjectModel::isActive();
}

QString BlockModel::getModelFile() const
{
    switch (blockType) {
    case BlockBox:
        return QStringLiteral("Models/block.obj");
    case BlockHuman:
        return QStringLiteral("Models/Human.obj");
    case BlockCylinder:
        return QStringLiteral("Models/cylinder.obj");
    default:
        return QString();
    }
}

void BlockModel::loadMesh()
{
    // The mesh is chosen by blockType, so this has to run again after the type changes. A null
    // cache gives no mesh.
    mesh = meshCache ? meshCache->getObjMesh(getModelFile()) : nullptr;
    // Without a mesh there are no bounds to pick by.
    faceQuads.clear();
    if (mesh)
        buildBoxFaceQuads(mesh->mBounds, faceQuads);
    meshLoaded = mesh != nullptr;
}

void BlockModel::rebuildMesh()
{
    rebuildFaces();
    rebuildOutline();
}

void BlockModel::rebuildFaces()
{
    buildShadedBoxVertices(boxWidth, boxHeight, boxDepth, color, faceVertices, &bounds);
}

void BlockModel::rebuildOutline()
{
    const float w = boxWidth, h = boxHeight, d = boxDepth;
    // The box has one corner on the origin and reaches towards +x, +y and -z. Each edge lists both
    // its end points, so twelve edges give 24 vertices with corners repeated.
    const QVector3D segments[12][2] = {
        {{0, h, -d}, {w, h, -d}}, {{w, h, -d}, {w, 0, -d}}, {{w, 0, -d}, {0, 0, -d}},
        {{0, 0, -d}, {0, h, -d}}, {{0, h, -d}, {0, h, 0}},  {{0, h, 0}, {w, h, 0}},
        {{w, h, 0}, {w, h, -d}},  {{w, h, 0}, {w, 0, 0}},   {{w, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, h, 0}},   {{0, 0, -d}, {0, 0, 0}},  {{w, 0, -d}, {w, 0, 0}},
    };
    outlineVertices.clear();
    for (const auto &segment : segments) {
        for (const QVector3D &p : segment) {
            GLVertex v(p.x(), p.y(), p.z());
            v.setColor(0.27f, 0.93f, 0.3f);
            outlineVertices.append(v);
        }
    }
}

void BlockModel::updateChildModelMatrices(SceneObject *object)
{
    if (!object)
        return;
    // A child without a model is still descended into, because models can sit deeper in the tree.
    // A cycle in the tree would never end.
    for (SceneObject *child : qAsConst(object->children)) {
        if (child->model)
            child->model->updateModelMatrix();
        updateChildModelMatrices(child);
    }
}

void BlockModel::updateModelMatrix()
{
    meshMatrix.setToIdentity();
    meshMatrix.translate(position);
    modelMatrix.setToIdentity();
    modelMatrix.translate(position);

    const QQuaternion q = QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), rotation.z());
    meshMatrix.rotate(q);
    rotationMatrix.setToIdentity();
    rotationMatrix.rotate(q);

    // Runs once modelMatrix is set but before the mesh test, so children are updated even when the
    // block has no mesh.
    updateChildModelMatrices(owner);

    // Without a mesh, meshMatrix stays a plain move and turn. The substitute box in
    // drawnOutlineEdges() needs that, since it already has its full size.
    if (!mesh)
        return;
    switch (blockType) {
    case BlockHuman:
        meshMatrix.scale(humanHeight, humanHeight, humanHeight);
        break;
    case BlockCylinder:
        // The x and z factors are diameters: radius 0.5 and height 1.77 scale by 1.0, 1.77 and
        // 1.0.
        meshMatrix.scale(2.0f * cylinderRadius, cylinderHeight, 2.0f * cylinderRadius);
        break;
    default:
        meshMatrix.scale(boxWidth, boxHeight, boxDepth);
        break;
    }
    // A vertex meets these factors from right to left: the mesh's own matrix, then the scale, the
    // rotation and the position.
    meshMatrix = meshMatrix * mesh->calcModelMatrix();
}

void BlockModel::setColor(const QColor &newColor)
{
    color = newColor;
    // The colour is built into the face vertices, so they have to be made and uploaded again. The
    // outline has a fixed colour and needs no change.
    rebuildFaces();
    uploadFaces();
}

int BlockModel::updateCurSize()
{
    // The cur fields are copies; they do not follow later size or type edits until this runs
    // again.
    switch (blockType) {
    case BlockHuman:
        curWidth = boxWidth;
        curHeight = humanHeight;
        curDepth = boxDepth;
        break;
    case BlockCylinder:
        curWidth = cylinderRadius;
        curHeight = cylinderHeight;
        curDepth = cylinderRadius;
        break;
    default:
        curWidth = boxWidth;
        curHeight = boxHeight;
        curDepth = boxDepth;
        break;
    }
    return blockType;
}

float BlockModel::typeHeight() const
{
    if (blockType == BlockHuman)
        return humanHeight;
    if (blockType == BlockCylinder)
        return cylinderHeight;
    return boxHeight;
}

QString BlockModel::getHeightText() const
{
    return QString::number(double(metreToUnit(typeHeight(), lengthUnit)), 'f', lengthUnitDecimals(lengthUnit));
}

QVector<QVector3D> BlockModel::drawnOutlineEdges() const
{
    QVector3D lo, hi;
    if (mesh) {
        const BoundingBox &b = mesh->mBounds;
        // Written as a negated test so that NaN bounds are rejected along with inverted ones.
        if (!(b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ))
            return {}; // a mesh without vertices draws nothing
        lo = QVector3D(b.minX, b.minY, b.minZ);
        hi = QVector3D(b.maxX, b.maxY, b.maxZ);
    } else {
        QVector3D size(boxWidth, boxHeight, boxDepth);
        if (blockType == BlockHuman)
            size = QVector3D(boxWidth, humanHeight, boxDepth);
        else if (blockType == BlockCylinder)
            size = QVector3D(2.0f * cylinderRadius, cylinderHeight, 2.0f * cylinderRadius);
        // The default box of 0.5 by 1.77 by 0.3 runs from (-0.25, 0, -0.15) to (0.25, 1.77, 0.15)
        // before meshMatrix places it.
        lo = QVector3D(-size.x() / 2.0f, 0.0f, -size.z() / 2.0f);
        hi = QVector3D(size.x() / 2.0f, size.y(), size.z() / 2.0f);
    }
    // Corner k has bit 0 for x, bit 1 for y, bit 2 for z at the high side.
    QVector3D corners[8];
    for (int k = 0; k < 8; ++k) {
        // For k = 5, binary 101, x and z take the high side and y the low one.
        const QVector3D p((k & 1) ? hi.x() : lo.x(), (k & 2) ? hi.y() : lo.y(), (k & 4) ? hi.z() : lo.z());
        corners[k] = meshMatrix.map(p);
    }
    // The two corners of a pair differ in exactly one bit, so each edge follows one axis of the
    // box: 1 and 3 differ only in y.
    static const int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                     {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    QVector<QVector3D> points;
    points.reserve(24);
    for (const auto &e : edges)
        points << corners[e[0]] << corners[e[1]];
    return points;
}

bool BlockModel::heightLabelAnchor(int viewType, QVector3D *anchor) const
{
    if (viewType == ViewTop)
        return false;
    // Halfway up the block: height 1.77 at y = 0 gives 0.885. The rotation plays no part.
    const float midHeight = position.y() + typeHeight() / 2.0f;
    const QVector3D at = viewType == ViewSide ? QVector3D(position.x(), midHeight, position.z() + 0.3f)
                                              : QVector3D(position.x() - 0.3f, midHeight, position.z());
    // A null anchor is allowed when the caller only wants to know whether the view has a label.
    if (anchor)
        *anchor = at;
    return true;
}

void BlockModel::updateOutlinePoints()
{
    // Reads outlineVertices, so rebuildOutline() has to run first after a size change.
    outlinePoints.clear();
    outlinePoints.reserve(outlineVertices.size());
    for (const GLVertex &v : qAsConst(outlineVertices))
        outlinePoints.append(QVector3D(v.position[0], v.position[1], v.position[2]));
}

void BlockModel::assignFrom(const BlockModel *other)
{
    if (!other || other == this)
        return;
    // The mesh, face quads, vertex lists and GL objects stay this block's own, so a changed type
    // or size still calls for loadMesh() and rebuildMesh().
    position = other->position;
    rotation = other->rotation;
    boxWidth = other->boxWidth;
    boxHeight = other->boxHeight;
    boxDepth = other->boxDepth;
    humanHeight = other->humanHeight;
    cylinderRadius = other->cylinderRadius;
    cylinderHeight = other->cylinderHeight;
    bounds.copyExtentsFrom(other->bounds);
    meshMatrix = other->meshMatrix;
    modelMatrix = other->modelMatrix;
    rotationMatrix = other->rotationMatrix;
    color = other->color;
    blockType = other->blockType;
}

void BlockModel::addViewQuad(const QPointF *points)
{
    if (points)
        viewQuads.append(Quadrangle(points));
}

void BlockModel::appendViewQuad(const Quadrangle &quad)
{
    viewQuads.append(quad);
}

void BlockModel::initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    // No vertices are handed over here; they go to the GL objects through uploadVertices().
    program = shaderProgram;
    createFacesGLObj(shaderProgram, glWidget);
    createOutlineGLObj(shaderProgram, glWidget);
}

void BlockModel::createFacesGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    recreateGLObj(facesGLObj, shaderProgram, glWidget, faceCapacity);
}

void BlockModel::createOutlineGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    recreateGLObj(outlineGLObj, shaderProgram, glWidget, outlineCapacity);
}

void BlockModel::uploadVertices()
{
    uploadFaces();
    uploadOutline();
}

void BlockModel::uploadFaces()
{
    uploadVertexList(facesGLObj, faceVertices, faceCapacity, "BlockModel:", "faces");
}

void BlockModel::uploadOutline()
{
    uploadVertexList(outlineGLObj, outlineVertices, outlineCapacity, "BlockModel:", "outline");
}

void BlockModel::bindFacesVAO()
{
    ::bindVAO(facesGLObj);
}

void BlockModel::releaseFacesVAO()
{
    ::releaseVAO(facesGLObj);
}

void BlockModel::bindOutlineVAO()
{
    ::bindVAO(outlineGLObj);
}

void BlockModel::releaseOutlineVAO()
{
    ::releaseVAO(outlineGLObj);
}
