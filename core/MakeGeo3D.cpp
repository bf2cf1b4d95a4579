/*
 * Loads a model through the shared factory, turns it into meshes with GPU buffers and computes the
 * transform that fits it to a wanted size. The three load methods differ in where they read from
 * and whether they tell the user of a failure; all go on through refuseScene() and finishLoad().
 * The factory holds the read scene between these steps, so another read must not come between
 * them. Meshes stay in memory after upload, which lets ensureGlBuffers() build the buffers later
 * when a load ran without a GL context.
 */
#include "MakeGeo3D.h"

#include "MessageHelpers.h"
#include "ModelFactory.h"
#include "Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QOpenGLBuffer>
#include <QOpenGLContext>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

// The header checks only the total of 44 bytes, which swapped members would still meet: color and
// normal are 12 bytes each. These four checks also fix the order.
static_assert(offsetof(MeshVertex, position) == 0, "a_position at byte 0");
static_assert(offsetof(MeshVertex, texCoord) == 12, "texture coordinate at byte 12");
static_assert(offsetof(MeshVertex, color) == 20, "a_color at byte 20");
static_assert(offsetof(MeshVertex, normal) == 32, "a_normal at byte 32");

namespace {

bool glContextCurrent()
{
    // After the application object is gone (static destruction at exit) no
    // context can be current and Qt's GL bookkeeping must not be touched.
    return QCoreApplication::instance() && QOpenGLContext::currentContext();
}

} // namespace

// The scale stays 0 until calcNormalizeTransform() runs, from a finished load or from
// calcModelMatrix(). The factory is shared and not deleted here.
MakeGeo3D::MakeGeo3D()
    : mFactory(ModelFactory::instance()), mScale(0.0f, 0.0f, 0.0f), mOffset(0.0f, 0.0f, 0.0f)
{
}

MakeGeo3D::~MakeGeo3D()
{
    if (!mMeshes.isEmpty())
        clearMeshes();
    releaseGlBuffers();
    mGlBuffers.clear();
    mMeshes.clear();
}

bool MakeGeo3D::load3DModel(const QString &file, QProgressDialog *progress, float targetSize)
{
    qCDebug(lcCore).noquote() << "MakeGeo3D::load3DModel: " + file;
    if (!mFactory->readModelFile(file)) {
        const QString err = mFactory->errorString();
        qCDebug(lcCore).noquote() << "Read file error: file = " + file + ", Err = " + err;
        showProductMessage(QStringLiteral("Read file error: file = %1 , Err = %2").arg(file, err));
        return false;
    }
    if (refuseScene(Source::File, file))
        return false;
    return finishLoad(targetSize, progress, Source::File);
}

bool MakeGeo3D::load3DModelFromData(const QByteArray &data, QProgressDialog *progress, float targetSize)
{
    if (!mFactory->readModelData(data)) {
        const QString err = mFactory->errorString();
        qCDebug(lcCore).noquote() << "Read file from byte array error: " + err;
        showProductMessage(QStringLiteral("Read file from byte array erro, Err = %2").arg(err));
        return false;
    }
    if (refuseScene(Source::Data, QStringLiteral("the model kept in the project")))
        return false;
    return finishLoad(targetSize, progress, Source::Data);
}

bool MakeGeo3D::load3DModelInQuiet(const QString &file, float targetSize)
{
    if (!mFactory->readModelFile(file)) {
        qCDebug(lcCore).noquote() << "load3DModelInQuiet: read file error: " + file;
        return false;
    }
    if (refuseScene(Source::Quiet, file))
        return false;
    return finishLoad(targetSize, nullptr, Source::Quiet);
}

// Returns true when the load must stop. Only a quiet load skips the message; the log line is
// written either way.
bool MakeGeo3D::refuseScene(Source source, const QString &name)
{
    // Checked before anything is replaced: a refused file leaves the model
    // in place.
    QString text;
    switch (mFactory->sceneProblem()) {
    case ModelFactory::SceneProblem::None: return false;
    case ModelFactory::SceneProblem::NoSurface: text = QStringLiteral("The model has no surfaces: %1"); break;
    case ModelFactory::SceneProblem::BadCoordinates:
        text = QStringLiteral("The model has coordinates that are infinite, not a number or beyond 1e15: %1");
        break;
    }
    text = text.arg(name);
    qCDebug(lcCore).noquote() << "MakeGeo3D: refused:" << text;
    if (source != Source::Quiet)
        showProductMessage(text);
    return true;
}

bool MakeGeo3D::finishLoad(float targetSize, QProgressDialog *progress, Source source)
{
    mTargetSize = targetSize;
    // From here the previous model is gone, and a failure in loadModel() does not bring it back.
    // The buffers must go too: ensureGlBuffers() builds only into an empty list, so old ones would
    // keep being drawn.
    if (!mMeshes.isEmpty())
        clearMeshes();
    releaseGlBuffers();
    mBounds.reset();

    if (!mFactory->loadModel(&mMeshes, &mBounds, progress)) {
        if (source == Source::Quiet) {
            qCDebug(lcCore) << "load3DModelInQuiet: loadModel error";
        } else {
            const QString err = mFactory->errorString();
            qCDebug(lcCore).noquote() << "Load model error: Err = " + err;
            showProductMessage(QStringLiteral("Load model error: Err = %1").arg(err));
        }
        return false;
    }
    qCDebug(lcCore) << "(MakeGeo3D) Total Meshed = " << mMeshes.size();
    calcNormalizeTransform(mTargetSize);
    buildGlBuffers();
    return true;
}

void MakeGeo3D::calcNormalizeTransform(float targetSize)
{
    // Written as a negated test so that NaN bounds count as empty too, as do bounds whose minimum
    // exceeds the maximum.
    const bool empty = !(mBounds.minX <= mBounds.maxX && mBounds.minY <= mBounds.maxY
                         && mBounds.minZ <= mBounds.maxZ);
    if (empty) {
        // Nothing loaded: leave the model where it is.
        mOffset = QVector3D(0.0f, 0.0f, 0.0f);
        mScale = QVector3D(1.0f, 1.0f, 1.0f);
        return;
    }
    // Centres the model in x and z and puts its lowest point at y 0. With x 2 to 6, y 1 to 3, z -1
    // to 1 and a target of 0.5, the offset is (-4, -1, 0) and the scale 0.5 / 4 = 0.125, giving x
    // -0.25 to 0.25 and y 0 to 0.25.
    mOffset = QVector3D(-(mBounds.minX + mBounds.maxX) * 0.5f, -mBounds.minY,
                        -(mBounds.minZ + mBounds.maxZ) * 0.5f);
    if (!(targetSize > 0.0f)) {
        mScale = QVector3D(1.0f, 1.0f, 1.0f);
        return;
    }
    // The largest extent becomes the target size; a flat axis (extent 0)
    // sets no limit, and a model without any extent keeps its units.
    float s = std::numeric_limits<float>::infinity();
    const float extents[3] = {mBounds.maxX - mBounds.minX, mBounds.maxY - mBounds.minY,
                              mBounds.maxZ - mBounds.minZ};
    for (float extent : extents) {
        if (extent > 0.0f)
            s = std::min(s, targetSize / extent);
    }
    // Infinity means no axis had an extent; 0 means the division underflowed, which would collapse
    // the model.
    if (!std::isfinite(s) || s <= 0.0f)
        s = 1.0f;
    mScale = QVector3D(s, s, s);
}

// A vertex is rotated first, about the file's origin, then shifted and scaled, while the offset
// comes from the unrotated bounds. The returned reference is to a member that the next call
// overwrites, so copy it to keep it.
QMatrix4x4 &MakeGeo3D::calcModelMatrix()
{
    calcNormalizeTransform(mTargetSize);
    mModelMatrix.setToIdentity();
    mModelMatrix.scale(mScale);
    mModelMatrix.translate(mOffset);
    mModelMatrix.rotate(mRotation);
    return mModelMatrix;
}

void MakeGeo3D::buildGlBuffers()
{
    qCDebug(lcCore) << "MakeGeo3D: buildGlBuffers, total meshes = " << mMeshes.size();
    if (!glContextCurrent()) {
        qCDebug(lcCore) << "MakeGeo3D: buildGlBuffers: no current GL context, buffers wait for ensureGlBuffers";
        return;
    }
    releaseGlBuffers();
    for (const StructMeshPtr &mesh : qAsConst(mMeshes)) {
        // allocate() takes an int, so sizes are computed in 64 bits first: a mesh of more than
        // 48,806,446 vertices at 44 bytes is skipped. Skipped meshes leave mGlBuffers shorter than
        // mMeshes, so the same index need not mean the same mesh.
        const qint64 vertexBytes = qint64(mesh->vertices.size()) * qint64(sizeof(MeshVertex));
        const qint64 indexBytes = qint64(mesh->indices.size()) * qint64(sizeof(quint32));
        if (vertexBytes > std::numeric_limits<int>::max() || indexBytes > std::numeric_limits<int>::max()) {
            qCDebug(lcCore) << "MakeGeo3D: buildGlBuffers: mesh" << mesh->meshId << "too large, left out";
            continue;
        }
        GLBufferPtr record(new structGLBuffer);
        record->vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        record->indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
        record->primitive = mesh->primitive;
        if (!record->vertexBuffer->create() || !record->indexBuffer->create()) {
            qCDebug(lcCore) << "MakeGeo3D: buildGlBuffers: buffer create failed for mesh" << mesh->meshId;
            record->vertexBuffer->destroy();
            record->indexBuffer->destroy();
            // The record has no destructor that frees its buffers, so they are deleted by hand
            // before it is dropped.
            delete record->vertexBuffer;
            delete record->indexBuffer;
            continue;
        }
        record->vertexBuffer->bind();
        record->vertexBuffer->allocate(mesh->vertices.constData(), int(vertexBytes));
        record->vertexBuffer->release();
        record->indexCount = mesh->indices.size();
        // Binding an index buffer changes the bound vertex array, so none is
        // left bound here.
        record->indexBuffer->bind();
        record->indexBuffer->allocate(mesh->indices.constData(), int(indexBytes));
        record->indexBuffer->release();
        mGlBuffers.append(record);
    }
}

// False means there is nothing to draw. While the list stays empty, each call with meshes and a
// current context tries the build again.
bool MakeGeo3D::ensureGlBuffers()
{
    if (mGlBuffers.isEmpty() && !mMeshes.isEmpty() && glContextCurrent())
        buildGlBuffers();
    return !mGlBuffers.isEmpty();
}

void MakeGeo3D::releaseGlBuffers()
{
    if (mGlBuffers.isEmpty())
        return;
    if (!QCoreApplication::instance()) {
        // Shutting down: the contexts are gone with their buffers.
        return;
    }
    const bool current = QOpenGLContext::currentContext() != nullptr;
    for (const GLBufferPtr &record : qAsConst(mGlBuffers)) {
        if (current) {
            record->vertexBuffer->release();
            record->indexBuffer->release();
            record->vertexBuffer->destroy();
            record->indexBuffer->destroy();
        }
        // Without a current context no GL call is made: deleting the buffer
        // hands its name to the context group, which frees it the next time
        // one of its contexts is made current.
        delete record->vertexBuffer;
        delete record->indexBuffer;
        // Records are shared pointers: a holder outside the list sees null buffers and a count of
        // 0, not dangling pointers.
        record->vertexBuffer = nullptr;
        record->indexBuffer = nullptr;
        record->indexCount = 0;
    }
    mGlBuffers.clear();
}

// Empties each mesh before dropping it, so the vertex data is let go even if another StructMeshPtr
// still holds the mesh. GL buffers and bounds are left as they are.
void MakeGeo3D::clearMeshes()
{
    for (const StructMeshPtr &mesh : qAsConst(mMeshes)) {
        mesh->vertices.clear();
        mesh->indices.clear();
    }
    mMeshes.clear();
}
