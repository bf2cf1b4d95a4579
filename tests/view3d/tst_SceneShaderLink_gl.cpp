#include "testregistry.h"
#include "gltestcontext.h"

#include "view3d/SceneShader.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QtTest>
#include <memory>
#include <vector>

class TestSceneShaderLink : public QObject
{
    Q_OBJECT
    GLTestContext mGL;
    std::unique_ptr<QOpenGLShaderProgram> mScene;
    int mUnits = 0;
    int mLimit = 0;

    QOpenGLExtraFunctions *gl() { return mGL.context->extraFunctions(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(mGL.init(), qPrintable(mGL.error));
        gl()->glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &mUnits);
        const SceneProgramResult built = buildSceneProgram(mUnits);
        mScene.reset(built.program);
        QVERIFY2(built.ok, qPrintable(built.error));
        mLimit = built.projectorLimit;
    }

    void cleanupTestCase()
    {
        if (mGL.makeCurrent())
            mScene.reset();
        mGL.release();
    }

    void sceneProgramLinksWithTheLadder()
    {
        QVERIFY(mScene->isLinked());
        QVERIFY(mLimit >= 1);
        QVERIFY(mLimit <= mUnits - RESERVED_TEXTURE_UNITS);
        // Every uniform of the contract is active: a misspelt name shows as -1.
        const SceneUniforms u = lookUpSceneUniforms(mScene.get());
        const int *loc = reinterpret_cast<const int *>(&u);
        for (size_t i = 0; i < sizeof(SceneUniforms) / sizeof(int); ++i)
            QVERIFY2(loc[i] >= 0, qPrintable(QStringLiteral("uniform #%1").arg(i)));
    }

    void uniformBlocksAtTheirBindings()
    {
        const GLuint id = mScene->programId();
        GLuint binding = 0;
        for (int block = 0; block < SceneUniformBlockCount; ++block) {
            const GLuint index = gl()->glGetUniformBlockIndex(id, uniformBlockName(block));
            QVERIFY2(index != GL_INVALID_INDEX, uniformBlockName(block));
            gl()->glUniformBlockBinding(id, index, binding++);
            GLint bound = -1;
            GLint size = -1;
            gl()->glGetActiveUniformBlockiv(id, index, GL_UNIFORM_BLOCK_BINDING, &bound);
            gl()->glGetActiveUniformBlockiv(id, index, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            QCOMPARE(bound, block);
            // The shader was patched with the limit: its blocks hold exactly that many elements.
            QCOMPARE(size, uniformBlockSize(block, mLimit));
        }
    }

    void memberOffsetsMatchTheRecords_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("offset");
        QTest::newRow("fov") << QByteArray("mPrjFov[0].viewFovV") << int(offsetof(StructProjectorFov, viewFovV));
        QTest::newRow("blend") << QByteArray("mEdgeBlendFov[0].rightFov") << int(offsetof(StructEdgeBlendFov, rightFov));
        QTest::newRow("light dir")
            << QByteArray("mPrjLightDir[0].prjRefLightDirV") << int(offsetof(StructProjectorLightDir, prjRefLightDirV));
        QTest::newRow("switches")
            << QByteArray("mPrjProperty[0].prjSwitches") << int(offsetof(StructProjectorProperty, prjSwitches));
        QTest::newRow("pattern")
            << QByteArray("mPrjProperty[0].testPattern") << int(offsetof(StructProjectorProperty, testPattern));
        QTest::newRow("solid colour")
            << QByteArray("mPrjProperty[0].solidColor") << int(offsetof(StructProjectorProperty, solidColor));
        QTest::newRow("second property")
            << QByteArray("mPrjProperty[1].resolution") << int(sizeof(StructProjectorProperty));
        QTest::newRow("lamp position")
            << QByteArray("mLightingProperty[0].lightingPos") << int(offsetof(StructLightingProperty, lightingPos));
        QTest::newRow("second lamp")
            << QByteArray("mLightingProperty[1].isLightingOn") << int(sizeof(StructLightingProperty));
        QTest::newRow("bright map") << QByteArray("mBrightColorMap[0].blue") << int(offsetof(ColorMapEntry, blue));
        QTest::newRow("depth map") << QByteArray("mDepthColorMap[0].scalar") << DEPTH_COLOR_MAP_OFFSET;
    }

    void memberOffsetsMatchTheRecords()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, offset);
        const char *names[] = {name.constData()};
        GLuint index = GL_INVALID_INDEX;
        gl()->glGetUniformIndices(mScene->programId(), 1, names, &index);
        QVERIFY(index != GL_INVALID_INDEX);
        GLint actual = -1;
        gl()->glGetActiveUniformsiv(mScene->programId(), 1, &index, GL_UNIFORM_OFFSET, &actual);
        QCOMPARE(actual, offset);
    }

    void depthProgramLinks()
    {
        std::unique_ptr<QOpenGLShaderProgram> depth(buildDepthProgram());
        QVERIFY2(depth->isLinked(), qPrintable(depth->log()));
        const DepthUniforms u = lookUpDepthUniforms(depth.get());
        QVERIFY(u.modelMatrix >= 0);
        QVERIFY(u.projectorSpaceMatrix >= 0);
    }

    // A floor drawn with the default sampler units: no GL error (samplers of
    // different types never share a unit), dimmed by the ambient light in the
    // free view, its own colour in the top view, nothing when hidden.
    void floorIsDrawn_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<int>("visible");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("scene view") << int(VIEWT_SceneView) << 1 << QColor::fromRgbF(0.4, 0.2, 0.1);
        QTest::newRow("top view") << int(VIEWT_TopView) << 1 << QColor::fromRgbF(0.8, 0.4, 0.2);
        QTest::newRow("hidden") << int(VIEWT_SceneView) << 0 << QColor(0, 0, 255);
    }

    void floorIsDrawn()
    {
        QFETCH(int, viewType);
        QFETCH(int, visible);
        QFETCH(QColor, expected);
        QOpenGLExtraFunctions *f = gl();
        while (f->glGetError() != GL_NO_ERROR) {
        }

        GLuint buffers[SceneUniformBlockCount];
        f->glGenBuffers(SceneUniformBlockCount, buffers);
        for (int block = 0; block < SceneUniformBlockCount; ++block) {
            const int size = uniformBlockSize(block, mLimit);
            const std::vector<char> zeros(size_t(size), 0);
            f->glBindBuffer(GL_UNIFORM_BUFFER, buffers[block]);
            f->glBufferData(GL_UNIFORM_BUFFER, size, zeros.data(), GL_STREAM_DRAW);
            const GLuint index = f->glGetUniformBlockIndex(mScene->programId(), uniformBlockName(block));
            f->glUniformBlockBinding(mScene->programId(), index, GLuint(block));
            f->glBindBufferRange(GL_UNIFORM_BUFFER, GLuint(block), buffers[block], 0, size);
        }
        f->glBindBuffer(GL_UNIFORM_BUFFER, 0);

        GLuint depthArray = 0;
        f->glGenTextures(1, &depthArray);
        f->glActiveTexture(GL_TEXTURE0 + SHADOW_MAP_UNIT);
        f->glBindTexture(GL_TEXTURE_2D_ARRAY, depthArray);
        const float far[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        f->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT32F, 2, 2, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, far);
        f->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // One triangle that covers the whole target.
        GLVertex tri[3];
        tri[0].setPosition(-1.0f, -1.0f, 0.0f);
        tri[1].setPosition(3.0f, -1.0f, 0.0f);
        tri[2].setPosition(-1.0f, 3.0f, 0.0f);
        GLuint vao = 0;
        GLuint vbo = 0;
        f->glGenVertexArrays(1, &vao);
        f->glBindVertexArray(vao);
        f->glGenBuffers(1, &vbo);
        f->glBindBuffer(GL_ARRAY_BUFFER, vbo);
        f->glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
        const int sizes[4] = {3, 3, 3, 2};
        for (int a = 0; a < 4; ++a) {
            f->glEnableVertexAttribArray(GLuint(a));
            f->glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, sizeof(GLVertex),
                                     reinterpret_cast<const void *>(uintptr_t(a * 12)));
        }

        QOpenGLFramebufferObject target(4, 4);
        QVERIFY(target.bind());
        f->glViewport(0, 0, 4, 4);
        f->glDisable(GL_DEPTH_TEST);
        f->glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        f->glClear(GL_COLOR_BUFFER_BIT);

        const SceneUniforms u = lookUpSceneUniforms(mScene.get());
        mScene->bind();
        mScene->setUniformValue(u.mvpMatrix, QMatrix4x4());
        mScene->setUniformValue(u.modelMatrix, QMatrix4x4());
        mScene->setUniformValue(u.modelMatrix2, QMatrix4x4());
        mScene->setUniformValue(u.viewRotation, QMatrix3x3());
        mScene->setUniformValue(u.alpha, 1.0f);
        mScene->setUniformValue(u.objectType, int(OBJT_FLOOR));
        mScene->setUniformValue(u.isVisible, visible);
        mScene->setUniformValue(u.sceneViewType, viewType);
        mScene->setUniformValue(u.currentPrjCount, 0);
        mScene->setUniformValue(u.ambientP, 0.5f);
        mScene->setUniformValue(u.floorColor, QVector3D(0.8f, 0.4f, 0.2f));
        mScene->setUniformValue(u.eyePosition, QVector3D(0.0f, 0.0f, 10.0f));
        mScene->setUniformValue(u.zNear, 0.1f);
        mScene->setUniformValue(u.zFar, 80.0f);
        f->glDrawArrays(GL_TRIANGLES, 0, 3);
        const GLenum error = f->glGetError();
        mScene->release();
        const QImage image = target.toImage();
        target.release();

        f->glBindVertexArray(0);
        f->glDeleteVertexArrays(1, &vao);
        f->glDeleteBuffers(1, &vbo);
        f->glDeleteTextures(1, &depthArray);
        f->glDeleteBuffers(SceneUniformBlockCount, buffers);

        QCOMPARE(error, GLenum(GL_NO_ERROR));
        const QColor got = image.pixelColor(1, 1);
        QVERIFY2(qAbs(got.red() - expected.red()) <= 2 && qAbs(got.green() - expected.green()) <= 2
                     && qAbs(got.blue() - expected.blue()) <= 2,
                 qPrintable(QStringLiteral("got %1").arg(got.name())));
    }
};

TRELVO_TEST(TestSceneShaderLink, "SceneShaderLink")
#include "tst_SceneShaderLink_gl.moc"
