/*
 * Renders a flat screen into a depth texture from the projector's point of view, reads the values
 * back and lets analyzeDepthMap measure the image from them. One test compares the measured
 * distance and corners with the rectangle the optics predict; the other traces the corner rays
 * back and compares their meeting point with the lens in the body mesh. Both need the shared GL
 * context current before depthPass, and the projector's angles and matrix updated after its last
 * change, since the pass draws with that stored matrix.
 */
#include "testregistry.h"
#include "gltestcontext.h"
#include "drawnlens.h"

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
        // The size has to equal the global depth-map size, because analyzeDepthMap receives a bare
        // pointer without dimensions.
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
        // Vertices are moved into world space here, so the shader needs just the projector-space
        // matrix. The draw call uses no index buffer and relies on mVertices being in drawing
        // order.
        for (const GLVertex &v : screen.mVertices)
            positions.append(screen.mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2])));
        // A core profile has no default vertex array object, so one must be bound before the
        // attribute calls below can take effect.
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
        // A 32-bit float depth format avoids rounding to fixed-point steps before the values are
        // converted back to distances.
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        f->glGenFramebuffers(1, &fbo);
        f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading of colour are switched off;
        // otherwise some drivers would report the framebuffer as incomplete.
        f->glDrawBuffers(1, &none);
        f->glReadBuffer(GL_NONE);
        const bool complete = f->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            f->glViewport(0, 0, w, h);
            // With the depth test disabled OpenGL writes no depth either, and the texture would
            // keep its cleared value.
            f->glEnable(GL_DEPTH_TEST);
            // Pixels the screen doesn't cover stay at 1.0, the value that stands for the far
            // plane.
            f->glClearDepthf(1.0f);
            f->glClear(GL_DEPTH_BUFFER_BIT);
            f->glDrawArrays(GLenum(screen.getSurfacePrimitive()), 0, positions.size());
            depth.resize(w * h);
            f->glPixelStorei(GL_PACK_ALIGNMENT, 4);
            // OpenGL returns the bottom row first, which is the row order the projector's depth
            // lookups expect.
            f->glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
        }
        program.release();
        vao.release();
        // Qt's default framebuffer need not be number 0, so it is asked for. From here on the
        // clean-up also runs when the framebuffer was incomplete, in which case depth has been
        // left as it came in.
        f->glBindFramebuffer(GL_FRAMEBUFFER, mGL.context->defaultFramebufferObject());
        f->glDeleteFramebuffers(1, &fbo);
        f->glDeleteTextures(1, &tex);
        return complete && f->glGetError() == GL_NO_ERROR;
    }

private slots:
    // A failure here makes Qt Test skip the test slots, so they can rely on a working context.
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
        // The lens sits 0.05 behind the body, at z = -1.75, so Z is 3.25. With a throw ratio of 2
        // the image is about 1.63 m wide and 1.02 m high, which leaves plenty of screen around it.
        const float Z = lens.z() - screen.position.z();

        QVector<float> depth;
        QVERIFY(depthPass(prj, screen, depth));
        prj.analyzeDepthMap(depth.constData());

        QVERIFY(std::fabs(prj.mProjDistance - Z) < 0.01f);
        QVERIFY(screen.isPointOnSurface(prj.mProjCenterPoint));
        QRectF rect;
        prj.calcImageRect(rect, Z);
        // The corners come in the order top-left, top-right, bottom-left, bottom-right, matching
        // mImageCorners. The projector isn't rotated, so offsets from the lens can be compared
        // axis by axis.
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

    // A turned projector's light, as its real depth pass renders it, leaves
    // from the lens drawn on its body: the four corner rays of the measured
    // image meet there.
    void turnedLightLeavesDrawnLens_data()
    {
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<QVector3D>("rotation"); // pitch, yaw, roll
        // Carried as an int so that the enum needs no metatype declaration for the data table.
        QTest::addColumn<int>("installation");
        QTest::addColumn<float>("offset");
        QTest::newRow("level") << QVector3D(0.0f, 1.25f, -2.0f) << QVector3D(0, 0, 0) << int(InstallDesktop) << 50.0f;
        // Over the 3 m to the screen a yaw of 40 degrees moves the axis 3 x tan 40 = 2.5 m to the
        // right, so starting at x = -2.5 brings it back near the middle of the screen.
        QTest::newRow("yaw 40") << QVector3D(-2.5f, 1.25f, -2.0f) << QVector3D(0, 40, 0) << int(InstallDesktop)
                                << 50.0f;
        QTest::newRow("pitch 10, off-axis lens") << QVector3D(0.0f, 0.4f, -2.0f) << QVector3D(10, 0, 0)
                                                 << int(InstallDesktop) << 80.0f;
        QTest::newRow("ceiling, yawed and rolled") << QVector3D(1.0f, 1.6f, -2.0f) << QVector3D(-10, -30, 15)
                                                   << int(InstallCeiling) << 50.0f;
    }
    void turnedLightLeavesDrawnLens()
    {
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, rotation);
        QFETCH(int, installation);
        QFETCH(float, offset);
        QVERIFY(mGL.makeCurrent());
        FlatScreenModel screen(nullptr);
        screen.setScreenShape();
        screen.updateModelMatrix();

        ProjectorModel prj(nullptr, QString(), QString());
        prj.position = position;
        prj.rotation = rotation;
        prj.mInstallation = installation;
        prj.setDimensions(0.5f, 0.2f, 0.4f);
        prj.setHdrDimensions(0.2f, 0.1f, 0.5f);
        prj.mPupilWide = prj.mPupilTele = 0.25f; // half-way along the head: 0.25 m before the body
        prj.mThrowRatio = 1.5;
        prj.mPanelAspect = PrjAR_16_10;
        prj.mImageAspect = PrjAR_16_10;
        prj.mOffset = offset;
        prj.createBodyMesh();
        prj.updateModelMatrix();
        prj.updateProjectorFovs();
        prj.updateProjectorSpaceMatrix();
        // The centre is meaningful as the lens position only if the head was found as a box with
        // eight corners, so this comes first.
        QCOMPARE(drawnlens::headCorners(prj).size(), 8);
        const QVector3D drawnLens = drawnlens::headCentre(prj);

        QVector<float> depth;
        QVERIFY(depthPass(prj, screen, depth));
        prj.analyzeDepthMap(depth.constData());

        // Rays of the corners in the frame the body is drawn in; the point
        // nearest to all four lines (least squares) is the light's apex.
        const float tanTop = std::tan(prj.mProjFovs[0]), tanBottom = std::tan(prj.mProjFovs[1]);
        const float tanLeft = std::tan(prj.mProjFovs[2]), tanRight = std::tan(prj.mProjFovs[3]);
        // Directions through a plane one unit ahead, in the same corner order as mImageCorners.
        // They come from the angles and the points from the depth map, so the drawn lens has no
        // part in the apex it is compared with.
        const QVector3D local[4] = {{tanLeft, tanTop, -1}, {tanRight, tanTop, -1}, {tanLeft, tanBottom, -1},
                                    {tanRight, tanBottom, -1}};
        double m[3][3] = {}, b[3] = {};
        for (int i = 0; i < 4; ++i) {
            const QVector3D c = prj.mImageCorners[i];
            QVERIFY2(screen.isPointOnSurface(c), qPrintable(QString("corner %1 missed the screen").arg(i)));
            // mapVector applies the rotation without translation. The length must be 1, or the
            // matrix built from d below would not be a projection.
            const QVector3D d = prj.mRotationMatrix.mapVector(local[i]).normalized();
            for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < 3; ++k) {
                    // I - d * dT removes the part along the ray and keeps the distance from it. A
                    // ray along -z gives diag(1, 1, 0): it fixes x and y but not z, so rays in
                    // other directions are needed. Summing over the rays gives the normal
                    // equations m * apex = b.
                    const double p = (r == k ? 1.0 : 0.0) - double(d[r]) * double(d[k]);
                    m[r][k] += p;
                    b[r] += p * double(c[k]);
                }
            }
        }
        auto det = [](const double (&a)[3][3]) {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                 + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        const double whole = det(m);
        // Parallel rays would make m singular and leave no single meeting point, so this must hold
        // before the division.
        QVERIFY(std::fabs(whole) > 1e-9);
        QVector3D apex;
        for (int k = 0; k < 3; ++k) {
            double mk[3][3];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    mk[r][c] = c == k ? b[r] : m[r][c];
            apex[k] = float(det(mk) / whole);
        }
        // The 2 cm allowance is far below the 25 cm between the body's position and the lens, so
        // light leaving from the body instead would fail.
        QVERIFY2((apex - drawnLens).length() < 0.02f,
                 qPrintable(QString("apex (%1, %2, %3), drawn lens (%4, %5, %6)")
                                .arg(apex.x()).arg(apex.y()).arg(apex.z())
                                .arg(drawnLens.x()).arg(drawnLens.y()).arg(drawnLens.z())));
        mGL.doneCurrent();
    }
};

TRELVO_TEST(TestDepthPass, "DepthPass")
#include "tst_DepthPass_gl.moc"
