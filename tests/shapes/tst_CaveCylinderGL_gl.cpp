/*
 * Exercises two screen shapes from their size fields to rendered pixels. One GLTestContext is
 * shared by the test functions: its program goes into initGL and is bound again for drawing. Each
 * data row builds its own model, creates the GL buffers, generates the CPU meshes and uploads them
 * with updateAllBuffers. It then reads buffers back for a byte comparison and counts the pixels
 * that a draw leaves non-black.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "shapes/CylinderScreenModel.h"
#include "shapes/RoundcaveModel.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtTest>
#include <cstring>
#include <memory>

// Round cave and cylinder on a real context: buffers of their capacities,
// meshes uploaded whole and drawn into an offscreen framebuffer.
class TestCaveCylinderGL : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

    // Draws the three meshes; returns the number of lit pixels.
    int draw(ScreenShapeModel &screen, int surfaceCount)
    {
        QOpenGLFramebufferObject fbo(128, 128, QOpenGLFramebufferObject::Depth);
        // The -1 fails the callers' "> 0" check, so an unusable framebuffer cannot pass as a drawn
        // one.
        if (!fbo.bind())
            return -1;
        auto *f = mGL.context->functions();
        f->glViewport(0, 0, 128, 128);
        // The pixel count at the end relies on this black background: a pixel counts as lit once
        // its colour differs from it.
        f->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        mGL.program->bind();
        auto drawMesh = [&](OpenGLObj *obj, int primitive, int count) {
            if (!obj || count <= 0)
                return;
            bindVAO(obj);
            // The cap keeps the draw inside the buffer: a mesh longer than its capacity would be
            // cut short instead of read past the end.
            f->glDrawArrays(GLenum(primitive), 0, qMin(count, obj->vertexCapacity()));
            releaseVAO(obj);
        };
        drawMesh(screen.mSurfaceGL, screen.getSurfacePrimitive(), surfaceCount);
        drawMesh(screen.mBorderGL, screen.getBorderPrimitive(), screen.getBorderVertexCount());
        drawMesh(screen.mGridLinesGL, screen.getGridLinePrimitive(), screen.getGridLineVertexCount());
        mGL.program->release();
        const QImage image = fbo.toImage();
        fbo.release();
        int lit = 0;
        // The mask drops alpha. The clear colour has alpha 1, so without it all 128 x 128 = 16384
        // pixels would count as lit.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += (image.pixel(x, y) & 0x00ffffff) != 0 ? 1 : 0;
        return lit;
    }

    static bool sameList(const QVector<GLVertex> &gpu, const QVector<GLVertex> &cpu)
    {
        // The size check comes first because memcmp reads cpu.size() vertices from both lists. The
        // comparison is bytewise with no tolerance, so the upload must keep each bit.
        return gpu.size() == cpu.size()
               && std::memcmp(gpu.constData(), cpu.constData(), size_t(cpu.size()) * sizeof(GLVertex)) == 0;
    }

private slots:
    // When this fails, QtTest skips the test functions, so none of them runs without a context.
    void initTestCase() { QVERIFY2(mGL.init(), qPrintable(mGL.error)); }

    void roundCaveDraws_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("depth");
        QTest::addColumn<float>("height");
        // Small enough to reach into clip space; and the largest cave.
        QTest::newRow("small cave") << 1.2f << 1.6f << 0.8f;
        QTest::newRow("20 x 20 x 10 m") << 20.0f << 20.0f << 10.0f;
    }

    void roundCaveDraws()
    {
        QFETCH(float, width);
        QFETCH(float, depth);
        QFETCH(float, height);
        RoundcaveModel cave(nullptr);
        cave.mWidth = width;
        cave.mDepth = depth;
        cave.mHeight = height;
        cave.mShowGridLines = true;
        cave.setScreenShape();
        cave.initGL(mGL.program.get(), nullptr);
        // Both rows expect the same three capacities: they do not depend on the cave's size, so
        // the largest cave has to fit as well.
        QCOMPARE(cave.mSurfaceGL->vertexCapacity(), 50);
        QCOMPARE(cave.mBorderGL->vertexCapacity(), 100);
        QCOMPARE(cave.mGridLinesGL->vertexCapacity(), 5000);
        cave.updateAllBuffers();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        // Reading back the full CPU length also shows that no vertex was lost in the upload.
        QVERIFY(sameList(mGL.readBack(cave.mSurfaceGL, cave.mVertices.size()), cave.mVertices));
        QVERIFY(sameList(mGL.readBack(cave.mGridLinesGL, cave.mGridLines.size()), cave.mGridLines));
        QVERIFY(draw(cave, cave.mVertices.size()) > 0);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void cylinderDraws_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("opening");
        QTest::newRow("small closed ring") << 0.45f << 0.8f << 0.0f;
        QTest::newRow("small open ring") << 0.45f << 0.8f << 25.0f;
        QTest::newRow("20 m tall") << 4.0f << 20.0f << 0.0f;
    }

    void cylinderDraws()
    {
        QFETCH(float, radius);
        QFETCH(float, height);
        QFETCH(float, opening);
        CylinderScreenModel cylinder(nullptr);
        cylinder.mRadius1 = cylinder.mRadius2 = radius;
        cylinder.mHeight = height;
        cylinder.mRingOpening = opening;
        cylinder.mShowGridLines = true;
        cylinder.initGL(mGL.program.get(), nullptr);
        QCOMPARE(cylinder.mSurfaceGL->vertexCapacity(), 3000);
        QCOMPARE(cylinder.mBorderGL->vertexCapacity(), 500);
        QCOMPARE(cylinder.mGridLinesGL->vertexCapacity(), 4000);
        // The meshes are built after initGL here and before it in the cave test. Either order
        // works as long as both precede updateAllBuffers.
        cylinder.setScreenShape();
        cylinder.updateAllBuffers();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        QVERIFY(sameList(mGL.readBack(cylinder.mBorderGL, cylinder.mBorders.size()), cylinder.mBorders));
        QVERIFY(sameList(mGL.readBack(cylinder.mGridLinesGL, cylinder.mGridLines.size()), cylinder.mGridLines));
        // Drawn in local coordinates: the ring from z = 0 to 2 r.
        QVERIFY(draw(cylinder, cylinder.mVertices.size()) > 0);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }
};

TRELVO_TEST(TestCaveCylinderGL, "CaveCylinderGL")
#include "tst_CaveCylinderGL_gl.moc"
