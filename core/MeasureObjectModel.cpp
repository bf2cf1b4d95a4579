/*
 * Derives what a distance measurement shows from the positions of its two end points.
 * updateTransform() turns them into marker and arrow matrices, so it has to run again after a
 * point moves or loadMeshes() changes the meshes. Glyph quads are laid around the current middle,
 * gathered in glyphVertices and handed to the GL record by uploadGlyphQuads(). The meshes are
 * borrowed from the shared cache; the end points and the GL record belong to the measurement.
 */
#include "MeasureObjectModel.h"

#include "GlobalSettings.h"
#include "MakeGeo3D.h"
#include "MeshCache.h"
#include "Units.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QtMath>

namespace {
const QString kMarkerFile = QStringLiteral("Models/block.obj");
const QString kArrowFile = QStringLiteral("Models/arrow.obj");

// Uniform normalising scale of a loaded mesh; 1 without a mesh so the
// matrices stay meaningful (nothing is drawn then anyway).
float meshScale(const MakeGeo3D *mesh)
{
    return mesh ? mesh->mScale.x() : 1.0f;
}

QVector3D meshCentre(const MakeGeo3D *mesh)
{
    if (!mesh)
        return QVector3D();
    const BoundingBox &b = mesh->mBounds;
    return QVector3D((b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f, (b.minZ + b.maxZ) * 0.5f);
}

} // namespace

MeasureObjectModel::MeasureObjectModel() : SceneObjectModel(nullptr)
{
}

MeasureObjectModel::~MeasureObjectModel() = default;

// The end points exist from here to the destructor, so the other methods use them without a null
// test.
MeasureModel::MeasureModel() : meshCache(objMeshCache())
{
    endPoints[0] = new MeasureObjectModel;
    endPoints[1] = new MeasureObjectModel;
}

MeasureModel::~MeasureModel()
{
    delete endPoints[0];
    delete endPoints[1];
    delete glObj;
}

void MeasureModel::loadMeshes()
{
    markerMesh = meshCache ? meshCache->getObjMesh(kMarkerFile) : nullptr;
    // Cleared before the test, so a marker that fails to load leaves no quads of an earlier one.
    faceQuads.clear();
    if (markerMesh)
        buildBoxFaceQuads(markerMesh->mBounds, faceQuads);
    arrowMesh = meshCache ? meshCache->getObjMesh(kArrowFile) : nullptr;
}

bool MeasureModel::isMeshLoaded() const
{
    return markerMesh && arrowMesh;
}

void MeasureModel::updateTransform()
{
    const float markerScale = 0.1f * meshScale(markerMesh);
    const QVector3D centre = meshCentre(markerMesh);
    for (int i = 0; i < 2; ++i) {
        const QVector3D p = endPoints[i]->position;
        QMatrix4x4 m;
        // Each call multiplies on the right, so a vertex meets them in reverse: centred, scaled,
        // then moved. With centre x = 2, scale 0.05 and p.x = 1, a vertex at x = 4 goes to 2, 0.1
        // and then 1.1.
        m.translate(p);
        m.scale(markerScale, markerScale, markerScale);
        m.translate(-centre);
        markerMatrices[i] = m;
        markerRotations[i].setToIdentity();
        QMatrix4x4 t;
        t.translate(p);
        endPoints[i]->modelMatrix = t;
    }

    const QVector3D p0 = endPoints[0]->position;
    const QVector3D d = endPoints[1]->position - p0;
    const float length = d.length();
    // Coincident end points have no direction; the arrow then has no length.
    const QQuaternion q = length > 0.0f
                              ? QQuaternion::rotationTo(QVector3D(-1.0f, 0.0f, 0.0f), d / length)
                              : QQuaternion();
    const float s = meshScale(arrowMesh);
    lineMatrix.setToIdentity();
    lineMatrix.translate(p0);
    lineMatrix.rotate(q);
    // Only x takes the length. The rotation turns -x towards the second point, so a mesh point at
    // x = -1/s lands exactly on it: with length 3 it is at x = -3 before the turn.
    lineMatrix.scale(length * s, s, s);
    lineRotation.setToIdentity();
    lineRotation.rotate(q);
}

float MeasureModel::getDistance() const
{
    return (endPoints[0]->position - endPoints[1]->position).length();
}

QString MeasureModel::getDistanceText() const
{
    return QString::number(double(metreToUnit(getDistance(), lengthUnit)), 'f',
                           lengthUnitDecimals(lengthUnit));
}

void MeasureModel::addViewQuad(int end, const QPointF *points)
{
    if (end < 0 || end > 1 || !points)
        return;
    endViewQuads[end].append(Quadrangle(points));
}

// Only the first call counts. The flag is set before the creation, so a later call neither retries
// nor takes another program; a rebuild goes through createGLObj().
void MeasureModel::initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    if (glInitialised)
        return;
    glInitialised = true;
    program = shaderProgram;
    createGLObj(shaderProgram, glWidget);
}

void MeasureModel::createGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    // A rebuild replaces the record; the old one must not leak.
    recreateGLObj(glObj, shaderProgram, glWidget, vertexCapacity);
}

void MeasureModel::bindVAO()
{
    ::bindVAO(glObj);
}

void MeasureModel::releaseVAO()
{
    ::releaseVAO(glObj);
}

void MeasureModel::buildGlyphQuad(double x, double y, double w, double h, float glyphSize,
                                  const QQuaternion &cameraRotation)
{
    glyphVertices.clear();
    appendGlyphQuad(x, y, w, h, glyphSize, cameraRotation);
    uploadGlyphQuads();
}

void MeasureModel::uploadGlyphQuads()
{
    uploadVertexList(glObj, glyphVertices, vertexCapacity, "MeasureObjectModel:", "distance glyph");
}

// Lays the glyph in the local xz plane, its y becoming z, then tilts it by angles taken from the
// camera and moves it to the anchor. x, y, w and h are used unscaled; glyphSize only lifts the
// anchor.
void MeasureModel::appendGlyphQuad(double x, double y, double w, double h, float glyphSize,
                                   const QQuaternion &cameraRotation)
{

    // End points at y = 1 and y = 3 with glyphSize 0.2 put the anchor at y = 2.3.
    const QVector3D anchor = (endPoints[0]->position + endPoints[1]->position) * 0.5f
                             + QVector3D(0.0f, 1.5f * glyphSize, 0.0f);
    const QVector3D euler = cameraRotation.toEulerAngles();
    const float pitch = euler.x();
    const float yaw = euler.y();
    const float roll = euler.z();
    // The Euler angles are in degrees, while std::cos and std::sin take radians.
    const float yawRad = yaw * 0.017453292f;
    // At yaw 0 only the pitch tilts the text, at yaw 90 only the roll. Pitch 30 at yaw 0 gives 90
    // - 30 - 16 = 44 degrees.
    const QQuaternion textRotation = QQuaternion::fromEulerAngles(
        90.0f - pitch * std::cos(yawRad) - roll * std::sin(yawRad) - 16.0f, -yaw, 0.0f);
    QMatrix4x4 m;
    m.translate(anchor);
    m.rotate(textRotation);
    const QVector3D normal = textRotation.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));

    const float fx = float(x), fy = float(y), fw = float(w), fh = float(h);
    const struct {
        QVector3D pos;
        float s, t;
    } corners[4] = {
        {QVector3D(fx, 0.0f, fy), 0.0f, 0.0f},
        {QVector3D(fx, 0.0f, fy + fh), 0.0f, 1.0f},
        {QVector3D(fx + fw, 0.0f, fy), 1.0f, 0.0f},
        {QVector3D(fx + fw, 0.0f, fy + fh), 1.0f, 1.0f},
    };
    for (const auto &c : corners) {
        const QVector3D p = m.map(c.pos);
        GLVertex v(p.x(), p.y(), p.z());
        v.setColor(43.0f / 255.0f, 245.0f / 255.0f, 1.0f);
        v.setNormal(normal.x(), normal.y(), normal.z());
        v.setTexcoord(c.s, c.t);
        glyphVertices.append(v);
    }
}
