#include "testregistry.h"
#include "gltestcontext.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"

#include <QOpenGLBuffer>
#include <QOpenGLExtraFunctions>
#include <QOpenGLVertexArrayObject>
#include <QtTest>

#include <cmath>

// A real depth pass of a projector facing a flat screen, read back and
// analysed: the image corners and centre distance must match the optics.
class TestDepthPass : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

    // Renders the screen's surface with the projector's projector-space
    // matrix into a depth texture of the depth-map size and reads it back.
    bool depthPass(const ProjectorModel &prj, const FlatScreenModel &screen, QVector<float> &depth)
    {
        const int w = globalSettings.depthMapWidth;
        const int h = globalSettings.depthMapHeight;
        auto *f = mGL.context->extraFunctions();

        QOpenGLShaderProgram program;
        program.addShaderFromSourceCode(QOpenGLShader::Vertex,
            "#version 330 core\nuniform mat4 mvp; in vec3 a_position;\n"
            "void main() { gl_Position = mvp * vec4(a_position, 1.0); }\n");
        program.addShaderFromSourceCode(QOpenGLShader::Fragment, "#version 330 core\nvoid main() {}\n");
        if (!program.link())
            return false;

        QVector<QVector3D> positions;
        for (const GLVertex &v : screen.mVertices)
            positions.append(screen.mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2])));
        QOpenGLVertexArrayObject vao;
        vao.create();
        vao.bind();
        QOpenGLBuffer vbo(QOpenGLBuffer::VertexBuffer);
        vbo.create();
        vbo.bind();
        vbo.allocate(positions.constData(), positions.size() * int(sizeof(QVector3D)));
        program.bind();
        program.enableAttributeArray("a_position");
        program.setAttributeBuffer("a_position", GL_FLOAT, 0, 3);
        program.setUniformValue("mvp", prj.mProjectorSpaceMatrix);

        GLuint tex = 0, fbo = 0;
        f->glGenTextures(1, &tex);
        f->glBindTexture(GL_TEXTURE_2D, tex);
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        f->glGenFramebuffers(1, &fbo);
        f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        const GLenum none = GL_NONE;
        f->glDrawBuffers(1, &none);
        f->glReadBuffer(GL_NONE);
        const bool complete = f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            f->glViewport(0, 0, w, h);
            f->glEnable(GL_DEPTH_TEST);
            f->glClearDepthf(1.0f);
            f->glClear(GL_DEPTH_BUFFER_BIT);
            f->glDrawArrays(GLenum(screen.getSurfacePrimitive()), 0, positions.size());
            depth.resize(w * h);
            f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
            f->glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        }
        program.release();
        vao.release();
        f->glBindFramebuffer(GL_FRAMEBUFFER, mGL.context->defaultFramebufferObject());
        f->glDeleteFramebuffers(1, &fbo);
        f->glDeleteTextures(1, &tex);
        return complete && f->glGetError() == GL_NO_ERROR;
    }

private slots:
    void initTestCase() { QVERIFY2(mGL.init(), qPrintable(mGL.error)); }
    void cleanupTestCase() { mGL.release(); }

    void cornersAndCentreMatchOptics_data()
    {
        QTest::addColumn<float>("offset");
        QTest::addColumn<float>("shiftH");
        QTest::newRow("centred") << 50.0f << 0.0f;
        QTest::newRow("offset and shift") << 90.0f << 15.0f;
    }
    void cornersAndCentreMatchOptics()
    {
        QFETCH(float, offset);
        QFETCH(float, shiftH);
        QVERIFY(mGL.makeCurrent());
        // an 8 x 2.5 m screen standing at z = -5, its foot at y = 0
        FlatScreenModel screen(nullptr);
        screen.setScreenShape();
        screen.updateModelMatrix();

        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = QVector3D(0.0f, 1.0f, -1.8f);
        prj.mPupilWide = prj.mPupilTele = 0.05f;
        prj.mHdrDimensions.setZ(0.0f);
        prj.mThrowRatio = 2.0;
        prj.mPanelAspect = PrjAR_16_10;
        prj.mImageAspect = PrjAR_16_10;
        prj.mOffset = offset;
        prj.mLensShift.shiftH = shiftH;
        prj.updateProjectorFovs();
        prj.updateProjectorSpaceMatrix();
        const QVector3D lens = prj.getLensPosition();
        const float Z = lens.z() - screen.position.z();

        QVector<float> depth;
        QVERIFY(depthPass(prj, screen, depth));
        prj.analyzeDepthMap(depth.constData());

        QVERIFY(std::fabs(prj.mProjDistance - Z) < 0.01f);
        QVERIFY(screen.isPointOnSurface(prj.mProjCenterPoint));
        QRectF rect;
        prj.calcImageRect(rect, Z);
        const QPointF expected[4] = {QPointF(rect.left(), rect.top()), QPointF(rect.right(), rect.top()),
                                     QPointF(rect.left(), rect.bottom()), QPointF(rect.right(), rect.bottom())};
        for (int i = 0; i < 4; ++i) {
            const QVector3D c = prj.mImageCorners[i] - lens;
            QVERIFY2(std::fabs(c.x() - expected[i].x()) < 0.01 && std::fabs(c.y() - expected[i].y()) < 0.01
                         && std::fabs(c.z() + Z) < 0.011f,
                     qPrintable(QString("corner %1: %2 %3 %4").arg(i).arg(c.x()).arg(c.y()).arg(c.z())));
        }
        mGL.doneCurrent();
    }
};

TRELVO_TEST(TestDepthPass, "DepthPass")
#include "tst_DepthPass_gl.moc"
