#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QtTest>
#include <memory>

// The room's buffers on a real context: sizes, uploads and the label quad.
class TestSpaceBuffers : public QObject
{
    Q_OBJECT
    std::unique_ptr<QOpenGLContext> mContext;
    std::unique_ptr<QOffscreenSurface> mSurface;
    std::unique_ptr<QOpenGLShaderProgram> mProgram;

    QVector<GLVertex> readBack(OpenGLObj *obj, int count)
    {
        QVector<GLVertex> out(count);
        auto *f = mContext->extraFunctions();
        obj->vertexBuffer.bind();
        void *p = f->glMapBufferRange(GL_ARRAY_BUFFER, 0, count * int(sizeof(GLVertex)), GL_MAP_READ_BIT);
        if (p)
            memcpy(out.data(), p, count * sizeof(GLVertex));
        f->glUnmapBuffer(GL_ARRAY_BUFFER);
        obj->vertexBuffer.release();
        return out;
    }

    static QVector3D pos(const GLVertex &v) { return QVector3D(v.position[0], v.position[1], v.position[2]); }

private slots:
    void initTestCase();
    void buffersHoldTheirCapacities();
    void uploadWritesLinesAndTips();
    void labelQuadIsWrittenAtOnce();
    void overlongListIsCutAtUpload();
    void cleanupTestCase();
};

void TestSpaceBuffers::initTestCase()
{
    mContext.reset(new QOpenGLContext);
    QVERIFY(mContext->create());
    mSurface.reset(new QOffscreenSurface);
    mSurface->setFormat(mContext->format());
    mSurface->create();
    QVERIFY(mContext->makeCurrent(mSurface.get()));
    mProgram.reset(new QOpenGLShaderProgram);
    mProgram->addShaderFromSourceCode(QOpenGLShader::Vertex,
        "#version 330 core\n"
        "in vec3 a_position; in vec3 a_color; in vec3 a_normal; in vec2 a_texcoord;\n"
        "out vec3 c;\n"
        "void main() { c = a_color + a_normal + vec3(a_texcoord, 0.0); gl_Position = vec4(a_position, 1.0); }\n");
    mProgram->addShaderFromSourceCode(QOpenGLShader::Fragment,
        "#version 330 core\nin vec3 c; out vec4 o; void main() { o = vec4(c, 1.0); }\n");
    QVERIFY2(mProgram->link(), qPrintable(mProgram->log()));
}

void TestSpaceBuffers::buffersHoldTheirCapacities()
{
    SpaceModel room(nullptr);
    room.initGL(mProgram.get(), nullptr);
    QCOMPARE(room.program, mProgram.get());
    QVERIFY(room.axisGLObj && room.lineGLObj && room.labelGLObj);
    QCOMPARE(room.axisGLObj->vertexCapacity(), 80);
    QCOMPARE(room.lineGLObj->vertexCapacity(), 6000);
    QCOMPARE(room.labelGLObj->vertexCapacity(), 80);
    room.bindLineVAO();
    room.releaseLineVAO();
}

void TestSpaceBuffers::uploadWritesLinesAndTips()
{
    SpaceModel room(nullptr);
    room.initGL(mProgram.get(), nullptr);
    room.arrowModelLoaded = true;
    room.buildRoomLines();
    room.buildAxisTips();
    room.uploadVertices();

    const QVector<GLVertex> lines = readBack(room.lineGLObj, room.lineVertices.size());
    QCOMPARE(pos(lines.first()), pos(room.lineVertices.first()));
    QCOMPARE(pos(lines.last()), pos(room.lineVertices.last()));
    const QVector<GLVertex> tips = readBack(room.axisGLObj, room.axisVertices.size());
    QCOMPARE(pos(tips[53]), pos(room.axisVertices[53]));
    QCOMPARE(tips[53].color[2], room.axisVertices[53].color[2]);
}

void TestSpaceBuffers::labelQuadIsWrittenAtOnce()
{
    const int savedView = currentViewType;
    currentViewType = ViewTop;
    SpaceModel room(nullptr);
    room.initGL(mProgram.get(), nullptr);
    room.buildGlyphQuad(0.1, 0.2, 0.3, 0.4, 0, 0.12f, QQuaternion());
    currentViewType = savedView;

    const QVector<GLVertex> quad = readBack(room.labelGLObj, 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pos(quad[i]), pos(room.labelVertices[i]));
        QCOMPARE(quad[i].texcoord[1], room.labelVertices[i].texcoord[1]);
    }
}

void TestSpaceBuffers::overlongListIsCutAtUpload()
{
    SpaceModel room(nullptr);
    room.initGL(mProgram.get(), nullptr);
    // A list grown past the buffer by hand is written only as far as it fits.
    room.lineVertices.resize(room.lineVertexCapacity + 10);
    room.lineVertices[room.lineVertexCapacity - 1].setPosition(3, 4, 5);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut from 6010 to 6000 vertices"));
    room.uploadVertices();
    QCOMPARE(mContext->functions()->glGetError(), GLenum(GL_NO_ERROR));
    const QVector<GLVertex> back = readBack(room.lineGLObj, room.lineVertexCapacity);
    QCOMPARE(pos(back.last()), QVector3D(3, 4, 5));
}

void TestSpaceBuffers::cleanupTestCase()
{
    mProgram.reset();
    mContext->doneCurrent();
}

TRELVO_TEST(TestSpaceBuffers, "SpaceBuffers")
#include "tst_SpaceBuffers_gl.moc"
