/*
 * Exercises how a MakeGeo3D turns its meshes into OpenGL vertex and index buffers, and how those
 * buffers disappear again on reload, release and deletion. The tests generate small OBJ texts,
 * load them, and where content matters map the buffers back and compare them byte for byte with
 * the meshes. One context, created in initTestCase, is shared by the whole class; init makes it
 * current before each test, because some tests drop it on purpose and a failed one may leave it
 * dropped.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "core/MakeGeo3D.h"
#include "core/MeshCache.h"

#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

// OBJ indices start at 1 and run on across objects, so square k owns vertices 4k+1 to 4k+4. Square
// 1 spans x 2 to 3 and its face line is "f 5 6 7 8"; the unit gap between neighbours means no two
// squares share a corner.
QByteArray quadsObj(int count)
{
    // `count` separate unit squares along x, one object each.
    QByteArray out;
    for (int k = 0; k < count; ++k) {
        out += "o Part" + QByteArray::number(k) + '\n';
        out += "v " + QByteArray::number(2 * k) + " 0 0\n";
        out += "v " + QByteArray::number(2 * k + 1) + " 0 0\n";
        out += "v " + QByteArray::number(2 * k + 1) + " 1 0\n";
        out += "v " + QByteArray::number(2 * k) + " 1 0\n";
        const int b = 4 * k;
        out += "f " + QByteArray::number(b + 1) + ' ' + QByteArray::number(b + 2) + ' ' + QByteArray::number(b + 3)
               + ' ' + QByteArray::number(b + 4) + '\n';
    }
    return out;
}

// An n by n grid of points in the plane y = 0 with one triangle, not two, per cell. That leaves a
// single point, the last one of row 0, outside every face, so n = 260 gives 67600 points of which
// 67599 are used.
QByteArray gridObj(int n)
{
    QByteArray obj = "o Grid\n";
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            obj += "v " + QByteArray::number(c) + " 0 " + QByteArray::number(r) + '\n';
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            // The 1-based number of the cell's corner at row r, column c. With n = 3, r = 1, c = 0
            // it is 4, and the face is 4 7 8.
            const int a = r * n + c + 1;
            obj += "f " + QByteArray::number(a) + ' ' + QByteArray::number(a + n) + ' '
                   + QByteArray::number(a + n + 1) + '\n';
        }
    return obj;
}

} // namespace

class TestMakeGeo3DGL : public QObject
{
    Q_OBJECT
    GLTestContext mGL;
    QTemporaryDir mDir;

    // Returns an empty path if the file cannot be opened or is written short. The QFile closes as
    // it goes out of scope, so the content is flushed before the caller hands the path to a
    // loader.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = mDir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return QString();
        return path;
    }

    // QOpenGLBuffer::size() asks about the bound buffer, hence the bind around it; a context must
    // be current.
    static int bufferSize(QOpenGLBuffer *buffer)
    {
        buffer->bind();
        const int size = buffer->size();
        buffer->release();
        return size;
    }

    QByteArray readBack(QOpenGLBuffer *buffer)
    {
        const int size = bufferSize(buffer);
        // Mapping a zero-length range is a GL error, and a negative size means the query failed,
        // so both end here as an empty array.
        if (size <= 0)
            return QByteArray();
        QByteArray out(size, '\0');
        auto *f = mGL.context->extraFunctions();
        const GLenum target = buffer->type() == QOpenGLBuffer::IndexBuffer ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
        buffer->bind();
        // If the mapping fails, the result keeps its full length but stays zeroed, so comparing it
        // with real mesh data still fails.
        if (void *p = f->glMapBufferRange(target, 0, size, GL_MAP_READ_BIT)) {
            std::memcpy(out.data(), p, size_t(out.size()));
            f->glUnmapBuffer(target);
        }
        buffer->release();
        return out;
    }

    // Compares every record's GPU buffers with the mesh it was built from.
    void checkBuffersMatchMeshes(const MakeGeo3D &geo)
    {
        // Equal counts come first because the loop uses one index for both lists. A failing check
        // returns from this helper only; the calling test is marked failed but runs on.
        QCOMPARE(geo.mGlBuffers.size(), geo.mMeshes.size());
        for (int i = 0; i < geo.mMeshes.size(); ++i) {
            const StructMesh &mesh = *geo.mMeshes.at(i);
            const MakeGeo3D::structGLBuffer &rec = *geo.mGlBuffers.at(i);
            QVERIFY(rec.vertexBuffer && rec.vertexBuffer->isCreated());
            QVERIFY(rec.indexBuffer && rec.indexBuffer->isCreated());
            QCOMPARE(rec.indexCount, mesh.indices.size());
            QCOMPARE(rec.primitive, GL_TRIANGLES);
            QCOMPARE(rec.indexType, GLenum(GL_UNSIGNED_INT));
            const QByteArray vertices(reinterpret_cast<const char *>(mesh.vertices.constData()),
                                      mesh.vertices.size() * int(sizeof(MeshVertex)));
            const QByteArray indices(reinterpret_cast<const char *>(mesh.indices.constData()),
                                     mesh.indices.size() * int(sizeof(quint32)));
            QCOMPARE(bufferSize(rec.vertexBuffer), vertices.size());
            QCOMPARE(bufferSize(rec.indexBuffer), indices.size());
            QVERIFY(readBack(rec.vertexBuffer) == vertices);
            QVERIFY(readBack(rec.indexBuffer) == indices);
        }
    }

    // Two names per record, vertex buffer then index buffer. The records must still exist, so
    // tests collect the names before they reload or release.
    QVector<GLuint> bufferIds(const MakeGeo3D &geo)
    {
        QVector<GLuint> ids;
        for (const auto &rec : geo.mGlBuffers)
            ids << rec->vertexBuffer->bufferId() << rec->indexBuffer->bufferId();
        return ids;
    }

    bool anyBufferAlive(const QVector<GLuint> &ids)
    {
        for (GLuint id : ids)
            if (mGL.context->functions()->glIsBuffer(id))
                return true;
        return false;
    }

private slots:
    // When this fails, QtTest runs none of the test functions, so they can rely on a working
    // context.
    void initTestCase()
    {
        QVERIFY2(mGL.init(), qPrintable(mGL.error));
    }
    void init() { QVERIFY(mGL.makeCurrent()); }

    void buffersMirrorTheMeshes()
    {
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("two.obj"), quadsObj(2)), 1.0f));
        QCOMPARE(geo.mMeshes.size(), 2);
        checkBuffersMatchMeshes(geo);
        QCOMPARE(mGL.context->functions()->glGetError(), GLenum(GL_NO_ERROR));
    }

    // 65535 is the highest value a 16-bit index can hold; a narrower index type would wrap 65536
    // to 0 and tie triangles to the wrong vertices.
    void largeMeshIndicesReachTheGpu()
    {
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("grid.obj"), gridObj(260)), 0.0f));
        // Guards the premise: if loading merged or dropped too many vertices, the test would pass
        // without reaching large indices.
        QVERIFY(geo.mMeshes.at(0)->vertices.size() > 65535);
        checkBuffersMatchMeshes(geo);
        const QByteArray gpu = readBack(geo.mGlBuffers.at(0)->indexBuffer);
        const auto *idx = reinterpret_cast<const quint32 *>(gpu.constData());
        quint32 highest = 0;
        // Four bytes per quint32. An empty read-back leaves highest at 0 and fails the check
        // below.
        for (int i = 0; i < gpu.size() / 4; ++i)
            highest = qMax(highest, idx[i]);
        QVERIFY(highest > 65535);
    }

    void reloadFreesTheOldBuffers()
    {
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("three.obj"), quadsObj(3)), 1.0f));
        // Three squares give three records and so six names; the one-square reload needs only two,
        // so at least four of the old names must be dead.
        const QVector<GLuint> old = bufferIds(geo);
        QCOMPARE(old.size(), 6);
        QVERIFY(geo.load3DModelFromData(quadsObj(1), nullptr, 1.0f));
        QCOMPARE(geo.mGlBuffers.size(), 1);
        checkBuffersMatchMeshes(geo);
        // The driver may hand freed names out again; the others must be gone.
        QVector<GLuint> gone = old;
        for (GLuint id : bufferIds(geo))
            gone.removeAll(id);
        QVERIFY(!anyBufferAlive(gone));
    }

    void releaseWithoutContextMakesNoGlCall()
    {
        auto *geo = new MakeGeo3D;
        QVERIFY(geo->load3DModelInQuiet(writeFile(QStringLiteral("rel.obj"), quadsObj(2)), 1.0f));
        const QVector<GLuint> ids = bufferIds(*geo);
        QVERIFY(!ids.isEmpty());

        mGL.doneCurrent();
        QVERIFY(!QOpenGLContext::currentContext());
        // Drops the buffer records but keeps both meshes, so buffers could be built from them
        // again. The delete that follows also runs with no context current.
        geo->releaseGlBuffers();
        QVERIFY(geo->mGlBuffers.isEmpty());
        QCOMPARE(geo->mMeshes.size(), 2);
        delete geo;

        // The names are freed once the context is current again: no leak.
        QVERIFY(mGL.makeCurrent());
        QVERIFY(!anyBufferAlive(ids));
        QCOMPARE(mGL.context->functions()->glGetError(), GLenum(GL_NO_ERROR));
    }

    void loadWithoutContextBuildsLater()
    {
        mGL.doneCurrent();
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("late.obj"), quadsObj(2)), 1.0f));
        QVERIFY(geo.mGlBuffers.isEmpty());
        // Loading succeeds with meshes only, and ensureGlBuffers reports false until a context is
        // current.
        QVERIFY(!geo.ensureGlBuffers());

        QVERIFY(mGL.makeCurrent());
        QVERIFY(geo.ensureGlBuffers());
        // The repeated call must succeed without adding records; a second set would make four
        // against two meshes and fail the count check.
        QVERIFY(geo.ensureGlBuffers());
        checkBuffersMatchMeshes(geo);
    }

    void cachedModelOutlivesTheContext()
    {
        // Stays in the cache until the process ends, after the context and
        // the application are gone: the exit must not touch GL.
        MakeGeo3D *cached = getPrjMesh(writeFile(QStringLiteral("cached.obj"), quadsObj(1)));
        // The pointer is not deleted here, since the cache keeps the model.
        QVERIFY(cached);
        QCOMPARE(cached->mGlBuffers.size(), 1);
    }

    void cleanupTestCase()
    {
        // Leaves no context current when the process goes on to its exit.
        mGL.doneCurrent();
    }
};

TRELVO_TEST(TestMakeGeo3DGL, "MakeGeo3DGL")
#include "tst_MakeGeo3DGL_gl.moc"
