/*
 * Checks that what SpaceModel builds in memory reaches its vertex buffers, by reading those
 * buffers back and comparing them with the lists. initTestCase() makes one shared context in mGL,
 * and the tests that follow each build their own room on it with initGL(). The rooms are locals,
 * so they are destroyed before cleanupTestCase() releases the context.
 */
#include "testregistry.h"
#include "gltestcontext.h"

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
    GLTestContext mGL;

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
    // A failure here makes QtTest skip the test functions, so none of them runs without a context.
    QVERIFY2(mGL.init(), qPrintable(mGL.error));
}

void TestSpaceBuffers::buffersHoldTheirCapacities()
{
    SpaceModel room(nullptr);
    room.initGL(mGL.program.get(), nullptr);
    QCOMPARE(room.program, mGL.program.get());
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
    room.initGL(mGL.program.get(), nullptr);
    // With the arrow model marked as loaded, the line list holds no fallback axis lines.
    room.arrowModelLoaded = true;
    room.buildRoomLines();
    room.buildAxisTips();
    room.uploadVertices();

    const QVector<GLVertex> lines = mGL.readBack(room.lineGLObj, room.lineVertices.size());
    QCOMPARE(pos(lines.first()), pos(room.lineVertices.first()));
    QCOMPARE(pos(lines.last()), pos(room.lineVertices.last()));
    const QVector<GLVertex> tips = mGL.readBack(room.axisGLObj, room.axisVertices.size());
    // Index 53 is the last of the 54 tip vertices (3 tips of 18), so a short upload would show
    // here.
    QCOMPARE(pos(tips[53]), pos(room.axisVertices[53]));
    QCOMPARE(tips[53].color[2], room.axisVertices[53].color[2]);
}

void TestSpaceBuffers::labelQuadIsWrittenAtOnce()
{
    const int savedView = currentViewType;
    currentViewType = ViewTop;
    SpaceModel room(nullptr);
    room.initGL(mGL.program.get(), nullptr);
    room.buildGlyphQuad(0.1, 0.2, 0.3, 0.4, 0, 0.12f, QQuaternion());
    // Restored before the first comparison, because a failing QCOMPARE returns from the function
    // at once.
    currentViewType = savedView;

    // uploadVertices() is not called: buildGlyphQuad() itself has to write the four vertices.
    const QVector<GLVertex> quad = mGL.readBack(room.labelGLObj, 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pos(quad[i]), pos(room.labelVertices[i]));
        QCOMPARE(quad[i].texcoord[1], room.labelVertices[i].texcoord[1]);
    }
}

void TestSpaceBuffers::overlongListIsCutAtUpload()
{
    SpaceModel room(nullptr);
    room.initGL(mGL.program.get(), nullptr);
    // A list grown past the buffer by hand is written only as far as it fits.
    room.lineVertices.resize(room.lineVertexCapacity + 10);
    // Index 5999 is the last vertex that fits, so its marked position proves the cut drops the ten
    // extra vertices and not one more.
    room.lineVertices[room.lineVertexCapacity - 1].setPosition(3, 4, 5);
    // Must come before the upload; the test also fails if the message never appears.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut from 6010 to 6000 vertices"));
    room.uploadVertices();
    QCOMPARE(mGL.context->functions()->glGetError(), GLenum(GL_NO_ERROR));
    const QVector<GLVertex> back = mGL.readBack(room.lineGLObj, room.lineVertexCapacity);
    QCOMPARE(pos(back.last()), QVector3D(3, 4, 5));
}

void TestSpaceBuffers::cleanupTestCase()
{
    mGL.release();
}

TRELVO_TEST(TestSpaceBuffers, "SpaceBuffers")
#include "tst_SpaceBuffers_gl.moc"
