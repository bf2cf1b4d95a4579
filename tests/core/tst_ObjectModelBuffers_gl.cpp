/*
 * Runs the light, camera, block, label and measure models against a real OpenGL context and
 * compares what the GPU buffers hold with the vertex lists kept in memory. The usual path is
 * initGL to create the buffers, a build call to fill the list, an upload, and then a read-back
 * through the shared test context. That context is set up once and used by all the tests, so a
 * test that makes it not current has to make it current again. Further tests cover lists longer
 * than their buffer and uploads attempted without a current context.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/MeasureObjectModel.h"
#include "projectors/LabelModel.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QtTest>
#include <cstring>
#include <memory>

// The object models' buffers on a real context: capacities, uploads at
// offset 0 and lists longer than their buffer.
class TestObjectModelBuffers : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

    // Compares the raw bytes of the first count vertices. The size checks come first so that
    // memcmp cannot run past the end of a shorter list, and a short read-back counts as a
    // difference.
    static bool sameVertices(const QVector<GLVertex> &a, const QVector<GLVertex> &b, int count)
    {
        return a.size() >= count && b.size() >= count
               && std::memcmp(a.constData(), b.constData(), count * sizeof(GLVertex)) == 0;
    }

    // Asks OpenGL for the size in bytes instead of trusting the record's own capacity. The buffer
    // must be bound for the query, so a current context is required.
    static int gpuSize(OpenGLObj *obj)
    {
        obj->vertexBuffer.bind();
        const int size = obj->vertexBuffer.size();
        obj->vertexBuffer.release();
        return size;
    }

    // Reading the error also clears it, so each check covers the calls made since the previous
    // one.
    GLenum glError() { return mGL.context->functions()->glGetError(); }

private slots:
    // If this fails, Qt Test runs none of the test functions, so they may assume a working
    // context.
    void initTestCase()
    {
        QVERIFY2(mGL.init(), qPrintable(mGL.error));
    }

    void buffersHoldTheirCapacities()
    {
        LightingSourceModel light(nullptr);
        light.initGL(mGL.program.get(), nullptr);
        QCOMPARE(light.program, mGL.program.get());
        QVERIFY(light.glObj && light.glObj->isCreated());
        QCOMPARE(light.glObj->vertexCapacity(), 50);

        CameraModel camera(nullptr);
        camera.initGL(mGL.program.get(), nullptr);
        QCOMPARE(camera.glObj->vertexCapacity(), 50);
        camera.uploadVertices(); // nothing fills it: an empty write
        QCOMPARE(glError(), GLenum(GL_NO_ERROR));

        BlockModel block(nullptr);
        block.initGL(mGL.program.get(), nullptr);
        QCOMPARE(block.facesGLObj->vertexCapacity(), 50);
        QCOMPARE(block.outlineGLObj->vertexCapacity(), 50);

        LabelModel label(nullptr);
        label.initGL(mGL.program.get(), nullptr);
        QCOMPARE(label.textGLObj->vertexCapacity(), 20);
        QCOMPARE(label.borderGLObj->vertexCapacity(), 20);
        QCOMPARE(label.backgroundGLObj->vertexCapacity(), 20);

        MeasureModel measure;
        measure.initGL(mGL.program.get(), nullptr);
        QCOMPARE(measure.glObj->vertexCapacity(), 80);
        // A second initGL must keep the existing record; the pointer is remembered here to prove
        // that it was not replaced.
        OpenGLObj *first = measure.glObj;
        measure.initGL(mGL.program.get(), nullptr);
        QCOMPARE(measure.glObj, first);

        light.bindVAO();
        light.releaseVAO();
        label.bindBorderVAO();
        label.releaseBorderVAO();
        QCOMPARE(glError(), GLenum(GL_NO_ERROR));
    }

    void uploadsLandAtOffsetZero()
    {
        LightingSourceModel light(nullptr);
        light.initGL(mGL.program.get(), nullptr);
        light.createCubeMesh();
        light.uploadVertices();
        QVERIFY(sameVertices(mGL.readBack(light.glObj, 25), light.vertices, 25));

        BlockModel block(nullptr);
        block.initGL(mGL.program.get(), nullptr);
        block.rebuildMesh();
        block.uploadVertices();
        // A box drawn as triangles takes 6 faces * 2 triangles * 3 corners = 36 vertices, and its
        // 12 edges drawn as separate lines take 24.
        QVERIFY(sameVertices(mGL.readBack(block.facesGLObj, 36), block.faceVertices, 36));
        QVERIFY(sameVertices(mGL.readBack(block.outlineGLObj, 24), block.outlineVertices, 24));
        block.setColor(QColor(10, 200, 30)); // rebuilds and rewrites the faces
        QVERIFY(sameVertices(mGL.readBack(block.facesGLObj, 36), block.faceVertices, 36));

        LabelModel label(nullptr);
        label.initGL(mGL.program.get(), nullptr);
        BoundingBox extent;
        extent.extend(0, 0, 0);
        // The extent becomes 1 wide in x and 0.3 high in z, with no depth in y; the background and
        // the border are both built from it.
        extent.extend(1, 0, 0.3f);
        label.buildGlyphQuad(QVector3D(0, 0, 0), QVector3D(1, 0, 0), QVector3D(1, 0, 1), QVector3D(0, 0, 1));
        label.buildBackgroundQuad(extent);
        label.buildBorderLines(extent);
        label.uploadVertices();
        QVERIFY(sameVertices(mGL.readBack(label.textGLObj, 4), label.glyphVertices, 4));
        QVERIFY(sameVertices(mGL.readBack(label.backgroundGLObj, 4), label.backgroundVertices, 4));
        QVERIFY(sameVertices(mGL.readBack(label.borderGLObj, 5), label.borderVertices, 5));

        MeasureModel measure;
        measure.initGL(mGL.program.get(), nullptr);
        measure.endPoints[1]->position = QVector3D(1, 0, 0);
        measure.buildGlyphQuad(0, 0, 0.02, 0.03, 0.03f, QQuaternion());
        // No upload call comes before this read-back: the measure model writes its vertices to the
        // buffer while it builds the quad.
        QVERIFY(sameVertices(mGL.readBack(measure.glObj, 4), measure.glyphVertices, 4));
        QCOMPARE(glError(), GLenum(GL_NO_ERROR));
    }

    void overlongListIsCutAtUpload()
    {
        BlockModel block(nullptr);
        // Must be set before initGL, which creates the buffer with this capacity.
        block.faceCapacity = 30; // the box needs 36
        block.initGL(mGL.program.get(), nullptr);
        block.rebuildMesh();
        // The expected message has to be announced before the call that prints it. Qt Test also
        // fails the test if the message never arrives, so this line checks that the cut is
        // reported.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut from 36 to 30"));
        block.uploadFaces();
        QCOMPARE(glError(), GLenum(GL_NO_ERROR));
        // The buffer keeps its 30 vertices of 44 bytes, 1320 bytes in all; the longer list neither
        // enlarges it nor writes past its end.
        QCOMPARE(gpuSize(block.facesGLObj), 30 * int(sizeof(GLVertex)));
        QVERIFY(sameVertices(mGL.readBack(block.facesGLObj, 30), block.faceVertices, 30));

        LabelModel label(nullptr);
        label.glyphCapacity = 2;
        label.initGL(mGL.program.get(), nullptr);
        label.buildGlyphQuad(QVector3D(0, 0, 0), QVector3D(1, 0, 0), QVector3D(1, 0, 1), QVector3D(0, 0, 1));
        // The same rule for the label: a quad has 4 corners, and only the first 2 fit.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut from 4 to 2"));
        label.uploadVertices();
        QCOMPARE(glError(), GLenum(GL_NO_ERROR));
        QCOMPARE(gpuSize(label.textGLObj), 2 * int(sizeof(GLVertex)));
        QVERIFY(sameVertices(mGL.readBack(label.textGLObj, 2), label.glyphVertices, 2));
    }

    void uploadWithoutContextIsSkipped()
    {
        BlockModel block(nullptr);
        block.initGL(mGL.program.get(), nullptr);
        block.rebuildMesh();
        block.uploadVertices();
        // QVector shares its data until one copy is changed, so this keeps the old vertices when
        // setColor rewrites the block's list.
        const QVector<GLVertex> before = block.faceVertices;

        // A panel edit that arrives while the view's context is not current.
        mGL.doneCurrent();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("faces upload skipped: no current GL context"));
        block.setColor(QColor(255, 0, 0));
        QVERIFY(mGL.makeCurrent());
        // The list in memory has already taken the new colour, red 255 becoming 1.0, although the
        // upload was skipped.
        QCOMPARE(block.faceVertices.first().color[0], 1.0f);
        // The buffer still holds the vertices from before the edit.
        QVERIFY(sameVertices(mGL.readBack(block.facesGLObj, 36), before, 36));
        // The next upload with the context current brings the buffer up to date.
        block.uploadFaces();
        QVERIFY(sameVertices(mGL.readBack(block.facesGLObj, 36), block.faceVertices, 36));
    }

    // Runs after all tests, when the models local to them have already been destroyed, so the
    // context goes last.
    void cleanupTestCase()
    {
        mGL.release();
    }
};
TRELVO_TEST(TestObjectModelBuffers, "ObjectModelBuffers")
#include "tst_ObjectModelBuffers_gl.moc"
