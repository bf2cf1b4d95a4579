/*
 * Builds each dome shape on a real GL context, uploads its meshes and judges the result in two
 * ways: vertices read back from the buffers must match the model's own lists byte for byte, and an
 * offscreen draw must leave lit pixels. The order is fixed: radius, initGL, setScreenShape,
 * updateAllBuffers, then readback or drawing, because both of these see only what the last upload
 * left. One context and shader program, made in initTestCase, serve all the tests.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtTest>
#include <cstring>
#include <memory>

// Both dome shapes on a real context: buffers of the dome capacities, their
// meshes uploaded and drawn into an offscreen framebuffer.
class TestDomeGL : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

    // Draws the four meshes of a dome small enough to sit in clip space;
    // returns the number of pixels that are not the clear colour.
    int drawDome(FulldomeModel &dome)
    {
        QOpenGLFramebufferObject fbo(128, 128, QOpenGLFramebufferObject::Depth);
        // The -1 fails the callers' "> 0" check just as a black image would.
        if (!fbo.bind())
            return -1;
        auto *f = mGL.context->functions();
        f->glViewport(0, 0, 128, 128);
        f->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mGL.program->bind();
        auto draw = [&](OpenGLObj *obj, int primitive, int count) {
            // A mesh with no buffer or no vertices is skipped, so a see-through dome, whose back
            // list is empty, draws its other meshes and not stale back vertices.
            if (!obj || count <= 0)
                return;
            bindVAO(obj);
            f->glDrawArrays(GLenum(primitive), 0, count);
            releaseVAO(obj);
        };
        draw(dome.mSurfaceGL, dome.getSurfacePrimitive(), dome.mVertices.size());
        draw(dome.mBackSurfaceGL, dome.getSurfacePrimitive(), dome.mBackVertices.size());
        draw(dome.mBorderGL, dome.getBorderPrimitive(), dome.getBorderVertexCount());
        draw(dome.mGridLinesGL, dome.getGridLinePrimitive(), dome.getGridLineVertexCount());
        mGL.program->release();
        const QImage image = fbo.toImage();
        fbo.release();
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += (image.pixel(x, y) & 0x00ffffff) != 0 ? 1 : 0;
        return lit;
    }

private slots:
    void initTestCase() { QVERIFY2(mGL.init(), qPrintable(mGL.error)); }

    void buffersHoldTheDomeMeshes_data()
    {
        QTest::addColumn<bool>("half");
        QTest::newRow("full dome") << false;
        QTest::newRow("half dome") << true;
    }

    void buffersHoldTheDomeMeshes()
    {
        QFETCH(bool, half);
        std::unique_ptr<FulldomeModel> dome(half ? new HalfdomeModel(nullptr) : new FulldomeModel(nullptr));
        dome->mRadius = 0.4f;
        dome->initGL(mGL.program.get(), nullptr);
        QVERIFY(dome->mSurfaceGL && dome->mSurfaceGL->isCreated());
        QVERIFY(dome->mBackSurfaceGL && dome->mBackSurfaceGL->isCreated());
        QCOMPARE(dome->mSurfaceGL->vertexCapacity(), 3000);
        QCOMPARE(dome->mBackSurfaceGL->vertexCapacity(), 3000);
        QCOMPARE(dome->mBorderGL->vertexCapacity(), 500);
        QCOMPARE(dome->mGridLinesGL->vertexCapacity(), 3000);

        dome->setScreenShape();
        dome->updateAllBuffers();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        // The readback takes its length from the model's list, so the comparison covers the whole
        // mesh but not the unused rest of the 3000-vertex buffer.
        const QVector<GLVertex> back = mGL.readBack(dome->mBackSurfaceGL, dome->mBackVertices.size());
        QVERIFY(std::memcmp(back.constData(), dome->mBackVertices.constData(),
                            size_t(back.size()) * sizeof(GLVertex)) == 0);
        const QVector<GLVertex> lines = mGL.readBack(dome->mGridLinesGL, dome->getGridLineVertexCount());
        QVERIFY(std::memcmp(lines.constData(), dome->mGridLines.constData(),
                            size_t(lines.size()) * sizeof(GLVertex)) == 0);

        QVERIFY(drawDome(*dome) > 0);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void seeThroughLeavesTheBackBufferAlone()
    {
        FulldomeModel dome(nullptr);
        dome.mRadius = 0.4f;
        dome.initGL(mGL.program.get(), nullptr);
        dome.setScreenShape();
        dome.updateAllBuffers();
        const QVector<GLVertex> before = mGL.readBack(dome.mBackSurfaceGL, 10);
        dome.mSeeThrough = true;
        // The new radius makes a stray upload visible: rewriting the same 0.4 mesh would leave
        // identical bytes and the comparison below would prove nothing.
        dome.mRadius = 0.3f;
        dome.setScreenShape();
        dome.updateAllBuffers();
        QVERIFY(dome.mBackVertices.isEmpty());
        const QVector<GLVertex> after = mGL.readBack(dome.mBackSurfaceGL, 10);
        QVERIFY(std::memcmp(before.constData(), after.constData(), 10 * sizeof(GLVertex)) == 0);
        QVERIFY(drawDome(dome) > 0);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }
};

// The moc include after this is needed because a Q_OBJECT class is defined in a .cpp file.
TRELVO_TEST(TestDomeGL, "DomeGL")
#include "tst_DomeGL_gl.moc"
