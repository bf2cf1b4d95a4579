#pragma once
// One loaded 3D model file: its meshes, their raw bounds, one pair of GPU
// buffers per mesh and the transform that fits the model to a wanted size.
#include "GeometryRecords.h"

#include <QByteArray>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QVector2D>
#include <QVector3D>

class ModelFactory;
class QOpenGLBuffer;
class QProgressDialog;

// Vertex of a mesh read from a model file. The 3D view binds "a_position" at
// byte 0, "a_color" at byte 20 and "a_normal" at byte 32, stride 44.
struct MeshVertex
{
    QVector3D position;
    QVector2D texCoord;
    QVector3D color;
    QVector3D normal;
};
static_assert(sizeof(MeshVertex) == 44, "MeshVertex must stay 44 bytes");

struct StructMesh
{
    int meshId = 0;
    QVector<MeshVertex> vertices;
    // 32-bit, so meshes with more than 65,535 vertices stay intact.
    QVector<quint32> indices;
    int primitive = 4; // GL_TRIANGLES
};
using StructMeshPtr = QSharedPointer<StructMesh>;

class MakeGeo3D
{
public:
    struct structGLBuffer
    {
        QOpenGLBuffer *vertexBuffer = nullptr;
        QOpenGLBuffer *indexBuffer = nullptr;
        int indexCount = 0;
        int primitive = 4; // GL_TRIANGLES
        // Draw with this index type: the indices are 32-bit.
        unsigned int indexType = 0x1405; // GL_UNSIGNED_INT
    };
    using GLBufferPtr = QSharedPointer<structGLBuffer>;

    MakeGeo3D();
    ~MakeGeo3D();
    MakeGeo3D(const MakeGeo3D &) = delete;
    MakeGeo3D &operator=(const MakeGeo3D &) = delete;

    bool load3DModel(const QString &file, QProgressDialog *progress, float targetSize);
    bool load3DModelFromData(const QByteArray &data, QProgressDialog *progress, float targetSize);
    bool load3DModelInQuiet(const QString &file, float targetSize);

    QMatrix4x4 &calcModelMatrix();
    void calcNormalizeTransform(float targetSize);
    // Need a current GL context; without one they make no GL call (a load
    // then leaves the buffers to ensureGlBuffers()).
    void buildGlBuffers();
    void releaseGlBuffers();
    // Builds the buffers of a model loaded while no GL context was current;
    // the 3D view calls it with its context current before drawing.
    bool ensureGlBuffers();
    void clearMeshes();

    QVector<GLBufferPtr> mGlBuffers;
    ModelFactory *mFactory = nullptr;
    BoundingBox mBounds;
    QVector<StructMeshPtr> mMeshes;
    QVector3D mScale;
    QVector3D mOffset;
    QQuaternion mRotation;
    QMatrix4x4 mModelMatrix;
    float mTargetSize = 1.0f;

private:
    enum class Source { File, Data, Quiet };
    // True, with a log line and for a user's model a message, when the read
    // scene has nothing to show or coordinates no transform can hold.
    bool refuseScene(Source source, const QString &name);
    bool finishLoad(float targetSize, QProgressDialog *progress, Source source);
};
