/*
 * Builds the real scene and depth programs on a GL context and checks them against the C++ side:
 * uniform names, block sizes and member offsets. It then draws small 8 x 8 images and compares
 * pixels with colours worked out by hand. initTestCase() has to succeed first, since the tests
 * share its context, its linked scene program and the projector limit. The drawing tests fill a
 * BlockData and pass it to render(), which uploads it, draws one triangle and hands back the
 * picture with the GL error state.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "view3d/SceneShader.h"

#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

class TestSceneShaderLink : public QObject
{
    Q_OBJECT
    GLTestContext mGL;
    // Linked once and shared by the tests. Its GL program can only be deleted with the context
    // current, see cleanupTestCase().
    std::unique_ptr<QOpenGLShaderProgram> mScene;
    int mUnits = 0;
    // Array length the linked shader was built with; render() sizes its uniform buffers by it.
    int mLimit = 0;

    QOpenGLExtraFunctions *gl() { return mGL.context->extraFunctions(); }

private slots:
    void initTestCase()
    {
        // When a check in initTestCase() fails, Qt Test runs none of the test functions, so they
        // may rely on the context and on mScene.
        QVERIFY2(mGL.init(), qPrintable(mGL.error));
        gl()->glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &mUnits);
        const SceneProgramResult built = buildSceneProgram(mUnits);
        // Takes ownership before the check below, so the program is freed even when the build
        // reports an error.
        mScene.reset(built.program);
        QVERIFY2(built.ok, qPrintable(built.error));
        mLimit = built.projectorLimit;
    }

    void cleanupTestCase()
    {
        // The program goes first, while its context is current; mGL.release() comes last.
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
        // Reads the struct as a run of ints, which holds only as long as SceneUniforms contains
        // nothing but int locations. The number in the failure message is the member's position in
        // the struct.
        const int *loc = reinterpret_cast<const int *>(&u);
        for (size_t i = 0; i < sizeof(SceneUniforms) / sizeof(int); ++i)
            QVERIFY2(loc[i] >= 0, qPrintable(QStringLiteral("uniform #%1").arg(i)));
    }

    void uniformBlocksAtTheirBindings()
    {
        const GLuint id = mScene->programId();
        GLuint binding = 0;
        for (int block = 0; block < SceneUniformBlockCount; ++block) {
            // The index the driver gives a block need not equal our block number, so it is looked
            // up by name; an unknown name yields GL_INVALID_INDEX.
            const GLuint index = gl()->glGetUniformBlockIndex(id, uniformBlockName(block));
            QVERIFY2(index != GL_INVALID_INDEX, uniformBlockName(block));
            // Binding points are handed out in block order, so the value read back must equal the
            // block number.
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

    // Each row pairs a shader member with the byte offset of its C++ counterpart. The records are
    // copied into the buffers as raw bytes, so any difference in layout would make the shader read
    // the wrong field.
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
        // The first member of element 1 lies one whole record further on, so this row checks the
        // array stride and with it the padding at the end of the record.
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
        // glGetUniformIndices() takes an array of names, here with a single entry. The QByteArray
        // must outlive the call, as only its pointer is passed.
        const char *names[] = {name.constData()};
        GLuint index = GL_INVALID_INDEX;
        gl()->glGetUniformIndices(mScene->programId(), 1, names, &index);
        QVERIFY(index != GL_INVALID_INDEX);
        GLint actual = -1;
        // The offset is counted in bytes from the start of the uniform block, which is what
        // offsetof gives for element 0.
        gl()->glGetActiveUniformsiv(mScene->programId(), 1, &index, GL_UNIFORM_OFFSET, &actual);
        QCOMPARE(actual, offset);
    }

    void depthProgramLinks()
    {
        // Owned locally, so the depth program is deleted on return, while the context is still
        // there.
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
        // The floor colour (0.8, 0.4, 0.2) times render()'s ambientP of 0.5.
        QTest::newRow("scene view") << int(VIEWT_SceneView) << 1 << QColor::fromRgbF(0.4, 0.2, 0.1);
        QTest::newRow("top view") << int(VIEWT_TopView) << 1 << QColor::fromRgbF(0.8, 0.4, 0.2);
        // A hidden floor leaves the blue that render() clears the target with.
        QTest::newRow("hidden") << int(VIEWT_SceneView) << 0 << QColor(0, 0, 255);
    }

    void floorIsDrawn()
    {
        QFETCH(int, viewType);
        QFETCH(int, visible);
        QFETCH(QColor, expected);
        GLenum error = GL_NO_ERROR;
        const QImage image = render(QMatrix4x4(), {1.0f}, BlockData(), error, [&](const SceneUniforms &u) {
            mScene->setUniformValue(u.objectType, int(OBJT_FLOOR));
            mScene->setUniformValue(u.isVisible, visible);
            mScene->setUniformValue(u.sceneViewType, viewType);
            // No projectors, so neither the zeroed blocks nor the single depth layer adds light to
            // the expected colour.
            mScene->setUniformValue(u.currentPrjCount, 0);
            mScene->setUniformValue(u.floorColor, QVector3D(0.8f, 0.4f, 0.2f));
        });
        QCOMPARE(error, GLenum(GL_NO_ERROR));
        QVERIFY2(near(image.pixelColor(1, 1), expected), qPrintable(image.pixelColor(1, 1).name()));
    }

    // A grey wall at z = 0 under projector 1 standing at z = 5 and looking
    // down -z (projector 0 is switched off; its layer holds a near obstacle
    // that must not be read for projector 1).
    void projectorLightsTheWall_data()
    {
        QTest::addColumn<float>("mapDistance"); // what projector 1's map sees, metres
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("litCentre");
        // The wall is 5 m from the projector, so a map distance of 5 means that the wall itself is
        // the nearest thing seen. The 2 m of the next row lies in front of it and puts it in
        // shadow.
        QTest::newRow("lit") << 5.0f << true << true;
        QTest::newRow("obstacle in front") << 2.0f << true << false;
        QTest::newRow("switched off") << 5.0f << false << false;
    }

    // Places two projectors at the same spot and varies only the depth layer and the switch of the
    // second. The pixel near the axis then shows whether the light arrives, and a pixel outside
    // the picture must stay at ambient in each row.
    void projectorLightsTheWall()
    {
        QFETCH(float, mapDistance);
        QFETCH(bool, active);
        QFETCH(bool, litCentre);
        const float zNear = 0.1f;
        const float zFar = 80.0f;
        // Window depth a perspective projection gives a point at this distance: first the range -1
        // to 1, then 0 to 1. The near plane maps to 0 and the far plane to 1. With these planes 2
        // m gives about 0.951 and 5 m about 0.981, so the values lie close together.
        auto windowDepth = [&](float distance) {
            const float u = (zFar + zNear - 2.0f * zNear * zFar / distance) / (zFar - zNear);
            return (u + 1.0f) / 2.0f;
        };

        const QVector3D prjPos(0.0f, 0.0f, 5.0f);
        QMatrix4x4 prjSpace;
        // QMatrix4x4 wants the vertical angle in degrees and an aspect ratio. 0.8 rad is the full
        // height; the ratio of the half-angle tangents makes the width 1.0 rad, the same as
        // viewFovV and viewFovH below.
        prjSpace.perspective(qRadiansToDegrees(0.8f), std::tan(0.5f) / std::tan(0.4f), zNear, zFar);
        prjSpace.lookAt(prjPos, QVector3D(0.0f, 0.0f, 0.0f), QVector3D(0.0f, 1.0f, 0.0f));

        BlockData data;
        for (int i = 0; i < 2; ++i) {
            const float pos[4] = {prjPos.x(), prjPos.y(), prjPos.z(), 0.0f};
            // A position takes 16 bytes per projector, hence four floats with the last one unused.
            data.put(BlockProjectorPosition, i * 16, pos, sizeof pos);
            data.put(BlockProjectorSpaceMatrices, i * MATRIX_STRIDE, prjSpace.constData(), 64);
            // An identity homography maps each point to itself, so the picture is not warped.
            data.put(BlockProjectorInvHomography, i * MATRIX_STRIDE, QMatrix4x4().constData(), 64);
            StructProjectorFov fov;
            // The picture reaches 0.4 rad sideways and 0.3 rad up and down, while the map covers
            // 0.5 and 0.4. The margin between them is where the second pixel is taken.
            fov.upFov = 0.3f;
            fov.lowFov = -0.3f;
            fov.leftFov = -0.4f;
            fov.rightFov = 0.4f;
            fov.viewFovH = 1.0f;
            fov.viewFovV = 0.8f;
            data.put(BlockProjectorFovs, i * int(sizeof fov), &fov, sizeof fov);
            StructProjectorLightDir dir;
            data.put(BlockProjectorLightDir, i * int(sizeof dir), &dir, sizeof dir);
            StructProjectorProperty property;
            property.resolution[0] = 1920.0f;
            property.resolution[1] = 1200.0f;
            property.brightnessR = 100.0f;
            // Projector 0 stays off in every row; projector 1 follows the row's flag. Keystone and
            // edge blend are off for both.
            property.prjSwitches = projectorSwitches(i == 1 && active, false, false);
            data.put(BlockProjectorProperty, i * int(sizeof property), &property, sizeof property);
        }

        QMatrix4x4 ortho; // the wall's square [-4, 4]^2 fills the target
        // Eight pixels span 8 m, so column c has its centre at x = c - 3.5: column 4 at 0.5,
        // column 6 at 2.5.
        ortho.ortho(-4.0f, 4.0f, -4.0f, 4.0f, -10.0f, 10.0f);
        GLenum error = GL_NO_ERROR;
        // Layer order is projector order: the first depth belongs to projector 0, the second to
        // projector 1.
        const QImage image = render(ortho, {windowDepth(2.0f), windowDepth(mapDistance)}, data, error,
                                    [&](const SceneUniforms &u) {
                                        mScene->setUniformValue(u.objectType, int(OBJT_WALL));
                                        mScene->setUniformValue(u.isVisible, 1);
                                        mScene->setUniformValue(u.sceneViewType, int(VIEWT_SceneView));
                                        mScene->setUniformValue(u.currentPrjCount, 2);
                                        mScene->setUniformValue(u.isDefineColor, 1);
                                        // Grey 0.3 times the ambientP of 0.5 gives the 0.15
                                        // expected where no projector light falls.
                                        mScene->setUniformValue(u.definedColor, QVector3D(0.3f, 0.3f, 0.3f));
                                    });
        QCOMPARE(error, GLenum(GL_NO_ERROR));
        // Column 4 is x = 0.5 (inside the image), column 6 is x = 2.5: 0.46 rad
        // off the axis, past the right edge of the image but inside the map.
        const QColor ambient = QColor::fromRgbF(0.15, 0.15, 0.15);
        const QColor centre = image.pixelColor(4, 4);
        QVERIFY2(near(image.pixelColor(6, 4), ambient), qPrintable(image.pixelColor(6, 4).name()));
        // The threshold is 86.5, above the wall's full grey of 76.5 and far above the ambient 38,
        // so ambient light alone cannot pass for a lit wall.
        if (litCentre)
            QVERIFY2(centre.red() > 0.3 * 255 + 10, qPrintable(centre.name()));
        else
            QVERIFY2(near(centre, ambient), qPrintable(centre.name()));
    }

private:
    // Contents of the nine uniform buffers, zero where not written.
    struct BlockData {
        // One byte string per uniform block, indexed by block number and only as long as the last
        // byte written.
        std::vector<char> bytes[SceneUniformBlockCount];
        // Copies size bytes to a byte offset within a block. The buffer grows as needed and gaps
        // are filled with zeros, so writes may come in any order; src must be plain data.
        void put(int block, int offset, const void *src, size_t size)
        {
            std::vector<char> &b = bytes[block];
            if (b.size() < size_t(offset) + size)
                b.resize(size_t(offset) + size, 0);
            std::memcpy(b.data() + offset, src, size);
        }
    };

    // Allows 2 of 255 steps per channel for rounding on the way through the 8-bit target. Alpha is
    // not compared.
    static bool near(const QColor &a, const QColor &b)
    {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
    }

    // Draws one triangle over an 8 x 8 target with the scene program: the
    // depth-map array holds one 2 x 2 layer per value of `layerDepths`.
    QImage render(const QMatrix4x4 &mvp, const std::vector<float> &layerDepths, const BlockData &data,
                  GLenum &error, const std::function<void(const SceneUniforms &)> &setUniforms)
    {
        QOpenGLExtraFunctions *f = gl();
        // Empties the error queue first, so that the value read after the draw belongs to the
        // calls made here.
        while (f->glGetError() != GL_NO_ERROR) {
        }

        GLuint buffers[SceneUniformBlockCount];
        f->glGenBuffers(SceneUniformBlockCount, buffers);
        for (int block = 0; block < SceneUniformBlockCount; ++block) {
            // Full size for mLimit projectors even if the test wrote fewer: the rest stays zero,
            // and bytes beyond the block are cut off by std::min below.
            const int size = uniformBlockSize(block, mLimit);
            std::vector<char> bytes(size_t(size), 0);
            // An empty block's data() may be null, which memcpy must never get.
            if (!data.bytes[block].empty())
                std::memcpy(bytes.data(), data.bytes[block].data(),
                            std::min(bytes.size(), data.bytes[block].size()));
            f->glBindBuffer(GL_UNIFORM_BUFFER, buffers[block]);
            f->glBufferData(GL_UNIFORM_BUFFER, size, bytes.data(), GL_STREAM_DRAW);
            // The bindings are set again for each picture, so drawing does not depend on
            // uniformBlocksAtTheirBindings() having run before.
            const GLuint index = f->glGetUniformBlockIndex(mScene->programId(), uniformBlockName(block));
            f->glUniformBlockBinding(mScene->programId(), index, GLuint(block));
            f->glBindBufferRange(GL_UNIFORM_BUFFER, GLuint(block), buffers[block], 0, size);
        }
        // Clears only the general binding; the numbered binding points set by glBindBufferRange()
        // stay.
        f->glBindBuffer(GL_UNIFORM_BUFFER, 0);

        std::vector<float> texels;
        // Four equal texels fill one 2 x 2 layer, so it makes no difference which texel of the
        // layer is sampled.
        for (float depth : layerDepths)
            texels.insert(texels.end(), 4, depth);
        GLuint depthArray = 0;
        f->glGenTextures(1, &depthArray);
        f->glActiveTexture(GL_TEXTURE0 + SHADOW_MAP_UNIT);
        f->glBindTexture(GL_TEXTURE_2D_ARRAY, depthArray);
        f->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT32F, 2, 2, GLsizei(layerDepths.size()), 0,
                        GL_DEPTH_COMPONENT, GL_FLOAT, texels.data());
        // The default minifying filter wants mipmaps. With level 0 alone the texture would be
        // incomplete and could not be sampled properly.
        f->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // One triangle that covers the whole target, normal towards +z.
        GLVertex tri[3];
        // The long edge runs along x + y = 8 and only touches the corner (4, 4), so the square
        // from -4 to 4 is fully covered.
        tri[0].setPosition(-4.0f, -4.0f, 0.0f);
        tri[1].setPosition(12.0f, -4.0f, 0.0f);
        tri[2].setPosition(-4.0f, 12.0f, 0.0f);
        GLuint vao = 0;
        GLuint vbo = 0;
        f->glGenVertexArrays(1, &vao);
        f->glBindVertexArray(vao);
        f->glGenBuffers(1, &vbo);
        f->glBindBuffer(GL_ARRAY_BUFFER, vbo);
        f->glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
        // Floats per attribute. Each of the first three takes 12 bytes, so attribute a starts at a
        // * 12: 0, 12, 24 and 36.
        const int sizes[4] = {3, 3, 3, 2};
        for (int a = 0; a < 4; ++a) {
            f->glEnableVertexAttribArray(GLuint(a));
            f->glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, sizeof(GLVertex),
                                     reinterpret_cast<const void *>(uintptr_t(a * 12)));
        }

        QOpenGLFramebufferObject target(8, 8);
        target.bind();
        f->glViewport(0, 0, 8, 8);
        // The target is created without a depth attachment, and the single triangle needs no
        // sorting.
        f->glDisable(GL_DEPTH_TEST);
        f->glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        f->glClear(GL_COLOR_BUFFER_BIT);

        QMatrix4x4 clip = mvp;
        // An identity matrix asks for the default view: 0.25 brings the corners at 4 m to the clip
        // edge at 1, and the one at 12 m to 3. A caller with its own projection, such as the wall
        // test, is left alone.
        if (mvp.isIdentity())
            clip.scale(0.25f); // the triangle's corners are in metres
        const SceneUniforms u = lookUpSceneUniforms(mScene.get());
        // setUniformValue() acts on the bound program, so this has to come before the uniforms.
        mScene->bind();
        mScene->setUniformValue(u.mvpMatrix, clip);
        mScene->setUniformValue(u.modelMatrix, QMatrix4x4());
        mScene->setUniformValue(u.modelMatrix2, QMatrix4x4());
        mScene->setUniformValue(u.viewRotation, QMatrix3x3());
        mScene->setUniformValue(u.alpha, 1.0f);
        mScene->setUniformValue(u.ambientP, 0.5f);
        mScene->setUniformValue(u.eyePosition, QVector3D(0.0f, 0.0f, 10.0f));
        mScene->setUniformValue(u.zNear, 0.1f);
        mScene->setUniformValue(u.zFar, 80.0f);
        mScene->setUniformValue(u.shadowWidth, 1920);
        mScene->setUniformValue(u.shadowHeight, 1200);
        mScene->setUniformValue(u.isDefineColor, 0);
        mScene->setUniformValue(u.isRearProjection, 0);
        mScene->setUniformValue(u.analyzeGraphType, int(ANALYZE_NONE));
        // Runs after the defaults, so a test can override them; the wall test turns isDefineColor
        // from 0 to 1 this way.
        setUniforms(u);
        f->glDrawArrays(GL_TRIANGLES, 0, 3);
        // Read straight after the draw, so the clean-up calls below cannot add to it.
        error = f->glGetError();
        mScene->release();
        // Copied into a QImage before target and its texture are destroyed on return.
        const QImage image = target.toImage();
        target.release();

        // Plain GL names have no owner and are deleted by hand, after the vertex array is unbound;
        // otherwise each data row would leave a set behind.
        f->glBindVertexArray(0);
        f->glDeleteVertexArrays(1, &vao);
        f->glDeleteBuffers(1, &vbo);
        f->glDeleteTextures(1, &depthArray);
        f->glDeleteBuffers(SceneUniformBlockCount, buffers);
        return image;
    }
};

TRELVO_TEST(TestSceneShaderLink, "SceneShaderLink")
#include "tst_SceneShaderLink_gl.moc"
