/*
 * Builds dome and horseshoe meshes on the CPU, uploads them to GL buffers, reads them back byte
 * for byte and draws them once into a small offscreen picture. Each render test keeps the same
 * order: set the shape's fields, setScreenShape() to build the vertex lists, scale the front
 * surface, initGL() to create the buffers, updateAllBuffers() to fill them, then compare and draw.
 * The tests share one GL context and shader program in mGL, made before the first test and
 * released after the last.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {
// The size test comes first, so memcmp does not read past the shorter list. Equality is bitwise
// with no tolerance: an upload must not change a single bit.
bool sameDomeVertices(const QVector<GLVertex> &gpu, const QVector<GLVertex> &cpu)
{
    return gpu.size() == cpu.size()
           && std::memcmp(gpu.constData(), cpu.constData(), size_t(cpu.size()) * sizeof(GLVertex)) == 0;
}

// Scales a mesh into clip space so that something lands in the picture.
void scaleIntoView(QVector<GLVertex> &vertices, float scale)
{
    for (GLVertex &v : vertices) {
        for (float &c : v.position)
            c *= scale;
    }
}
} // namespace

// Both shapes' meshes in their buffers on a real context, drawn into an
// offscreen framebuffer without a GL error.
class TestPartialdomeHorseshoeGL : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

    // A failed check in here returns from this helper only and not from the calling test, which is
    // why both tests call it as their last step.
    void drawAll(ScreenShapeModel &screen)
    {
        QOpenGLFramebufferObject fbo(64, 64);
        QVERIFY(fbo.bind());
        auto *f = mGL.context->functions();
        f->glViewport(0, 0, 64, 64);
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        QVERIFY(mGL.program->bind());
        screen.bindSurfaceVAO();
        f->glDrawArrays(GLenum(screen.getSurfacePrimitive()), 0, screen.mVertices.size());
        screen.releaseSurfaceVAO();
        // The back list can be empty, as it is for a see-through dome, and is then not drawn.
        if (!screen.mBackVertices.isEmpty()) {
            screen.bindBackSurfaceVAO();
            f->glDrawArrays(GLenum(screen.getSurfacePrimitive()), 0, screen.mBackVertices.size());
            screen.releaseBackSurfaceVAO();
        }
        screen.bindBorderVAO();
        f->glDrawArrays(GLenum(screen.getBorderPrimitive()), 0, screen.getBorderVertexCount());
        screen.releaseBorderVAO();
        screen.bindGridLinesVAO();
        f->glDrawArrays(GLenum(screen.getGridLinePrimitive()), 0, screen.getGridLineVertexCount());
        screen.releaseGridLinesVAO();
        mGL.program->release();
        f->glFinish();
        // Checked before toImage(), so the result speaks for the draw calls and not for the image
        // readback.
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        const QImage image = fbo.toImage();
        fbo.release();
        bool lit = false;
        for (int y = 0; y < image.height() && !lit; ++y) {
            // The mask drops alpha. The picture is cleared to opaque black, so without the mask
            // every pixel would count as lit.
            for (int x = 0; x < image.width() && !lit; ++x)
                lit = (image.pixel(x, y) & 0xffffff) != 0;
        }
        QVERIFY(lit);
    }

private slots:
    void initTestCase() { QVERIFY2(mGL.init(), qPrintable(mGL.error)); }
    void cleanupTestCase() { mGL.release(); }

    void partialDomeRenders()
    {
        PartialdomeModel dome(nullptr);
        dome.mShowGridLines = true;
        dome.setScreenShape();
        // Must run before updateAllBuffers(), since the readback is compared with the scaled list.
        // At radius 3, x ends up within -0.6 to 0.6.
        scaleIntoView(dome.mVertices, 0.2f);
        dome.initGL(mGL.program.get(), nullptr);
        // Capacities are fixed and do not follow the mesh: the default dome fills only 500 of
        // these 3000 vertices.
        QCOMPARE(dome.mSurfaceGL->vertexCapacity(), 3000);
        QCOMPARE(dome.mBackSurfaceGL->vertexCapacity(), 3000);
        QCOMPARE(dome.mBorderGL->vertexCapacity(), 500);
        QCOMPARE(dome.mGridLinesGL->vertexCapacity(), 3000);
        dome.updateAllBuffers();
        QVERIFY(sameDomeVertices(mGL.readBack(dome.mSurfaceGL, dome.mVertices.size()), dome.mVertices));
        QVERIFY(sameDomeVertices(mGL.readBack(dome.mBackSurfaceGL, dome.mBackVertices.size()), dome.mBackVertices));
        QVERIFY(sameDomeVertices(mGL.readBack(dome.mBorderGL, dome.mBorders.size()), dome.mBorders));
        QVERIFY(sameDomeVertices(mGL.readBack(dome.mGridLinesGL, dome.mGridLines.size()), dome.mGridLines));
        drawAll(dome);
    }

    void horseshoeRenders_data()
    {
        QTest::addColumn<float>("radius");
        QTest::addColumn<float>("flat");
        QTest::newRow("defaults") << 4.0f << 0.0f;
        QTest::newRow("flat front") << 4.0f << 25.0f;
        // Largest meshes: whole lists fit, nothing is cut.
        QTest::newRow("radius 40") << 40.0f << 0.0f;
        QTest::newRow("radius 40, flat") << 40.0f << 25.0f;
    }

    void horseshoeRenders()
    {
        QFETCH(float, radius);
        QFETCH(float, flat);
        HorseshoeModel shoe(nullptr);
        shoe.mRadius = radius;
        shoe.mFlatRatio = flat;
        shoe.mShowGridLines = true;
        shoe.setScreenShape();
        // Dividing by the radius keeps the picture the same size in each row: radius 4 gives
        // 0.025, radius 40 gives 0.0025.
        scaleIntoView(shoe.mVertices, 0.1f / radius);
        shoe.initGL(mGL.program.get(), nullptr);
        QCOMPARE(shoe.mSurfaceGL->vertexCapacity(), 3000);
        QCOMPARE(shoe.mBorderGL->vertexCapacity(), 3000);
        QCOMPARE(shoe.mGridLinesGL->vertexCapacity(), 12000);
        shoe.updateAllBuffers();
        QVERIFY(sameDomeVertices(mGL.readBack(shoe.mSurfaceGL, shoe.mVertices.size()), shoe.mVertices));
        QVERIFY(sameDomeVertices(mGL.readBack(shoe.mBorderGL, shoe.mBorders.size()), shoe.mBorders));
        QVERIFY(sameDomeVertices(mGL.readBack(shoe.mGridLinesGL, shoe.mGridLines.size()), shoe.mGridLines));
        drawAll(shoe);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code is missing.
TRELVO_TEST(TestPartialdomeHorseshoeGL, "PartialdomeHorseshoeGL")
#include "tst_PartialdomeHorseshoeGL_gl.moc"
