/*
 * Runs the flat and the curved screen through their GL life: buffers created at fixed capacities,
 * meshes built on the CPU, uploaded, read back and compared, then drawn offscreen. Each test
 * follows the order initGL, setScreenShape, updateAllBuffers, readback, render, on a screen of its
 * own but on one shared context. GL errors are checked after drawing, so a failed upload or bind
 * can show there too.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "shapes/CurvedScreenModel.h"
#include "shapes/FlatScreenModel.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {
// The sizes are compared first, so memcmp cannot run past the shorter list and a short readback
// counts as a difference.
bool sameVertices(const QVector<GLVertex> &gpu, const QVector<GLVertex> &cpu)
{
    return gpu.size() == cpu.size()
           && std::memcmp(gpu.constData(), cpu.constData(), size_t(cpu.size()) * sizeof(GLVertex)) == 0;
}

// qGray weighs the channels as (11r + 16g + 5b) / 32 in whole numbers, so a very dark pixel can
// count as unlit: pure blue of 6 gives 30 / 32 = 0.
int litPixels(const QImage &image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return lit;
}
} // namespace

// Both screens' buffers on a real context: capacities, uploads that land
// whole, and every mesh drawn into an offscreen framebuffer without error.
class TestFlatCurvedGL : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

    // Draws the surface, border and grid lines with the screen's primitives.
    QImage render(ScreenShapeModel &screen)
    {
        QOpenGLFramebufferObject fbo(128, 128);
        // A null image has no rows, so litPixels gives 0 for it and the coverage checks fail.
        if (!fbo.bind())
            return QImage();
        auto *f = mGL.context->functions();
        f->glViewport(0, 0, 128, 128);
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        mGL.program->bind();
        screen.bindSurfaceVAO();
        f->glDrawArrays(GLenum(screen.getSurfacePrimitive()), 0, screen.mVertices.size());
        screen.releaseSurfaceVAO();
        screen.bindBorderVAO();
        f->glDrawArrays(GLenum(screen.getBorderPrimitive()), 0, screen.getBorderVertexCount());
        screen.releaseBorderVAO();
        screen.bindGridLinesVAO();
        f->glDrawArrays(GLenum(screen.getGridLinePrimitive()), 0, screen.getGridLineVertexCount());
        screen.releaseGridLinesVAO();
        mGL.program->release();
        const QImage image = fbo.toImage();
        fbo.release();
        return image;
    }

private slots:
    void initTestCase() { QVERIFY2(mGL.init(), qPrintable(mGL.error)); }
    // The screens are locals of the tests, so none is left alive when the context is released
    // here.
    void cleanupTestCase() { mGL.release(); }

    void flatScreenBuffersAndDraw()
    {
        FlatScreenModel screen(nullptr);
        // Set before setScreenShape, which builds grid lines only while they are shown; otherwise
        // the grid comparison would match two empty lists.
        screen.mShowGridLines = true;
        screen.initGL(mGL.program.get(), nullptr);
        QCOMPARE(screen.mSurfaceGL->vertexCapacity(), 50);
        QCOMPARE(screen.mBorderGL->vertexCapacity(), 50);
        QCOMPARE(screen.mGridLinesGL->vertexCapacity(), 3000);
        QVERIFY(screen.mSizeLabelGLObj && screen.mSizeLabelGLObj->isCreated());
        QCOMPARE(screen.mSizeLabelGLObj->vertexCapacity(), 80);

        screen.setScreenShape();
        screen.updateAllBuffers();
        QVERIFY(sameVertices(mGL.readBack(screen.mSurfaceGL, screen.mVertices.size()), screen.mVertices));
        QVERIFY(sameVertices(mGL.readBack(screen.mBorderGL, screen.mBorders.size()), screen.mBorders));
        QVERIFY(sameVertices(mGL.readBack(screen.mGridLinesGL, screen.mGridLines.size()), screen.mGridLines));

        // Placing a glyph also writes the label's buffer, so the four vertices are read back
        // without another updateAllBuffers.
        screen.updateSizeLabelGlyph(0.0, 0.0, 0.1, 0.2, 0.12f, 0);
        QVERIFY(sameVertices(mGL.readBack(screen.mSizeLabelGLObj, 4), screen.mSizeLabelVertices));
        screen.bindSizeLabelVAO();
        screen.releaseSizeLabelVAO();

        // The screen spans the upper half of clip space in its own frame.
        const QImage image = render(screen);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        QVERIFY(!image.isNull());
        // The upper half is 8192 of 16384 pixels; a threshold of 5461 leaves room for darker or
        // uncovered parts.
        QVERIFY(litPixels(image) > 128 * 128 / 3);
    }

    void curvedScreenBuffersAndDraw()
    {
        CurvedScreenModel screen(nullptr);
        screen.mShowGridLines = true;
        screen.initGL(mGL.program.get(), nullptr);
        QCOMPARE(screen.mSurfaceGL->vertexCapacity(), 3000);
        QCOMPARE(screen.mBorderGL->vertexCapacity(), 2000);
        QCOMPARE(screen.mGridLinesGL->vertexCapacity(), 2000);

        screen.setScreenShape();
        screen.updateAllBuffers();
        // The literal counts pin the mesh sizes as well, since sameVertices fails when the list is
        // longer or shorter.
        QVERIFY(sameVertices(mGL.readBack(screen.mSurfaceGL, 260), screen.mVertices));
        QVERIFY(sameVertices(mGL.readBack(screen.mBorderGL, 133), screen.mBorders));
        const QImage image = render(screen);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        QVERIFY(litPixels(image) > 128 * 128 / 3);
    }

    void largestMeshesUploadWhole()
    {
        // A 40 x 10 m screen of radius 20 and one wider than the buffer
        // holds at 0.125 m segments: every list fits, nothing is cut.
        for (float width : {40.0f, 200.0f}) {
            CurvedScreenModel screen(nullptr);
            screen.mWidth = width;
            screen.mHeight = 10.0f;
            screen.mRadius = width / 2;
            screen.mShowGridLines = true;
            screen.initGL(mGL.program.get(), nullptr);
            screen.setScreenShape();
            // Checked before the upload, so an oversized list is reported as such and not as a
            // failed readback.
            QVERIFY(screen.mVertices.size() <= screen.mSurfaceGL->vertexCapacity());
            QVERIFY(screen.mBorders.size() <= screen.mBorderGL->vertexCapacity());
            QVERIFY(screen.mGridLines.size() <= screen.mGridLinesGL->vertexCapacity());
            screen.updateAllBuffers();
            QVERIFY(sameVertices(mGL.readBack(screen.mGridLinesGL, screen.mGridLines.size()), screen.mGridLines));
            QVERIFY(sameVertices(mGL.readBack(screen.mSurfaceGL, screen.mVertices.size()), screen.mVertices));
            // The image is dropped: at these sizes only the absence of GL errors is of interest.
            render(screen);
            QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        }
    }
};

TRELVO_TEST(TestFlatCurvedGL, "FlatCurvedGL")
#include "tst_FlatCurvedGL_gl.moc"
