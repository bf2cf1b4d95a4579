/*
 * Loads the built-in model into a Custom3DModel, draws its meshes and then its border lines into a
 * 128 by 128 offscreen framebuffer, and judges the result by reading the border buffer back and
 * counting lit pixels. A second test follows a picture from its file to a texture, with and
 * without a current context. Both share one GL context; the drawing uses a small colour-only
 * shader program built in initTestCase. That context has to be current whenever a GL object is
 * made, used or deleted, so init makes it current before each test function and cleanupTestCase
 * does so again before the program goes.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "core/MakeGeo3D.h"
#include "shapes/Custom3DModel.h"

#include <QImage>
#include <QOpenGLBuffer>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The custom 3D screen on a real context: its model meshes and its border
// drawn into an offscreen framebuffer, and its picture made a texture.
class TestCustom3DGL : public QObject
{
    Q_OBJECT
    GLTestContext mGL;
    // Held by pointer so that cleanupTestCase can delete it while the context is still there,
    // instead of leaving it to this object's destructor.
    std::unique_ptr<QOpenGLShaderProgram> mProgram;
    QTemporaryDir mDir;

    // Counts pixels that are not the clear colour.
    static int drawnPixels(const QImage &image)
    {
        // Blue is not looked at: against the black clear colour a pixel counts once its red or
        // green is above 0, and a purely blue one does not.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) > 0 || qGreen(image.pixel(x, y)) > 0)
                    ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(mGL.init(), qPrintable(mGL.error));
        mProgram.reset(new QOpenGLShaderProgram);
        // The term times 0.0 names a_normal and a_texcoord without changing the colour, so the
        // vertex colour goes straight to the fragment.
        mProgram->addShaderFromSourceCode(QOpenGLShader::Vertex,
            "#version 330 core\n"
            "in vec3 a_position; in vec3 a_color; in vec3 a_normal; in vec2 a_texcoord;\n"
            "uniform mat4 mvp; out vec3 c;\n"
            "void main() { c = a_color + 0.0 * (a_normal + vec3(a_texcoord, 0.0));"
            " gl_Position = mvp * vec4(a_position, 1.0); }\n");
        mProgram->addShaderFromSourceCode(QOpenGLShader::Fragment,
            "#version 330 core\nin vec3 c; out vec4 o; void main() { o = vec4(c, 1.0); }\n");
        QVERIFY2(mProgram->link(), qPrintable(mProgram->log()));
    }

    void init() { QVERIFY(mGL.makeCurrent()); }

    void rendersModelAndBorder()
    {
        Custom3DModel screen(nullptr);
        QVERIFY(screen.load3DModel(QString(), nullptr, Custom3DDefault));
        screen.updateModelMatrix();
        screen.initGL(mProgram.get(), nullptr);
        QVERIFY(screen.mBorderGL && screen.mBorderGL->isCreated());
        QCOMPARE(screen.mBorderGL->vertexCapacity(), 100);
        screen.updateAllBuffers();
        QVector<GLVertex> gpu = mGL.readBack(screen.mBorderGL, screen.getBorderVertexCount());
        // 6 faces with 4 edges of 2 vertices give 48, well inside the capacity of 100. The last
        // one is compared next because an upload cut short would show there.
        QCOMPARE(gpu.size(), 48);
        QCOMPARE(gpu.at(47).position[2], screen.mBorders.at(47).position[2]);

        MakeGeo3D *geo = screen.currentGeo();
        QVERIFY(geo && geo->ensureGlBuffers());
        QCOMPARE(geo->mGlBuffers.size(), geo->mMeshes.size());

        QOpenGLFramebufferObject fbo(128, 128, QOpenGLFramebufferObject::Depth);
        QVERIFY(fbo.bind());
        auto *f = mGL.context->functions();
        f->glViewport(0, 0, 128, 128);
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        f->glEnable(GL_DEPTH_TEST);

        // Side view of the 4.3 m car: z across, y up.
        QMatrix4x4 proj;
        // The view is 5 m by 5 m, so a pixel is about 0.04 m and the car's length spans about 110
        // of the 128 pixels.
        proj.ortho(-2.5f, 2.5f, -1.0f, 4.0f, -10.0f, 10.0f);
        QMatrix4x4 view;
        // Turning by 90 degrees about y sends the model's z axis to the screen's x axis.
        view.rotate(90.0f, 0, 1, 0);
        QVERIFY(mProgram->bind());
        mProgram->setUniformValue("mvp", proj * view * screen.mTransform);

        QOpenGLVertexArrayObject vao;
        QVERIFY(vao.create());
        vao.bind();
        for (const auto &rec : geo->mGlBuffers) {
            rec->vertexBuffer->bind();
            const int pos = mProgram->attributeLocation("a_position");
            const int col = mProgram->attributeLocation("a_color");
            mProgram->enableAttributeArray(pos);
            mProgram->setAttributeBuffer(pos, GL_FLOAT, 0, 3, int(sizeof(MeshVertex)));
            mProgram->enableAttributeArray(col);
            // The colour starts 20 bytes into a MeshVertex. The call records whichever vertex
            // buffer is bound, so the bind above has to come first.
            mProgram->setAttributeBuffer(col, GL_FLOAT, 20, 3, int(sizeof(MeshVertex)));
            rec->indexBuffer->bind();
            f->glDrawElements(GLenum(rec->primitive), rec->indexCount, rec->indexType, nullptr);
            rec->indexBuffer->release();
            rec->vertexBuffer->release();
        }
        vao.release();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        const int modelPixels = drawnPixels(fbo.toImage());
        QVERIFY2(modelPixels > 128 * 128 / 10, qPrintable(QString::number(modelPixels)));

        // The border lines of the model's box on top.
        f->glDisable(GL_DEPTH_TEST);
        // The depth buffer still holds the model, so with the depth test off clearing the colour
        // is enough. The program stays bound with the same mvp.
        f->glClear(GL_COLOR_BUFFER_BIT);
        screen.bindBorderVAO();
        f->glDrawArrays(GLenum(screen.getBorderPrimitive()), 0, screen.getBorderVertexCount());
        screen.releaseBorderVAO();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        const QImage lines = fbo.toImage();
        QVERIFY(drawnPixels(lines) > 100);
        mProgram->release();
        fbo.release();
    }

    // With the context current the picture becomes a texture at once; a
    // picture loaded without one waits for ensureScreenTexture.
    void screenTextureInTheContext()
    {
        const QString file = mDir.filePath("pic.png");
        // Width and height differ, so swapped sizes would be noticed.
        QImage pic(8, 4, QImage::Format_RGB32);
        pic.fill(Qt::green);
        QVERIFY(pic.save(file));

        Custom3DModel screen(nullptr);
        QVERIFY(screen.openScreenTexture(file));
        QVERIFY(screen.mTexture && screen.mTexture->isCreated());
        QCOMPARE(screen.mTexture->width(), 8);
        QCOMPARE(screen.mTexture->height(), 4);
        QCOMPARE(screen.mTexture->minificationFilter(), QOpenGLTexture::Nearest);

        mGL.doneCurrent();
        Custom3DModel later(nullptr);
        QVERIFY(later.openScreenTexture(file));
        QVERIFY(!later.mTexture && !later.ensureScreenTexture());
        QVERIFY(mGL.makeCurrent());
        QVERIFY(later.ensureScreenTexture());
        QCOMPARE(later.mTexture->width(), 8);

        // Deleting a GL texture needs the context, which is current again by now.
        screen.delScreenTexture();
        QVERIFY(!screen.mTexture);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void cleanupTestCase()
    {
        if (mGL.makeCurrent())
            mProgram.reset();
        mGL.release();
    }
};

TRELVO_TEST(TestCustom3DGL, "Custom3DGL")
#include "tst_Custom3DGL_gl.moc"
