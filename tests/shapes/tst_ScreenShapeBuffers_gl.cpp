/*
 * Runs the screen's buffer code on a real GL context held by one fixture for the whole class. Each
 * test sets the shape type, calls initGL to create the surface buffer, and then checks its
 * capacity or reads the uploaded vertices back. The context has to be current for creation, upload
 * and read-back.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "shapes/ScreenShapeModel.h"

#include <QtTest>
#include <cstring>

namespace {
// Gives vertex i the coordinates (i, 2i, 0), so each differs and a shifted or shortened upload
// shows in the read-back.
QVector<GLVertex> numberedVertices(int count)
{
    QVector<GLVertex> out;
    for (int i = 0; i < count; ++i)
        out.append(GLVertex(float(i), float(2 * i), 0.0f));
    return out;
}

// The size checks come first because memcmp would read past a shorter array.
bool sameBufferVertices(const QVector<GLVertex> &a, const QVector<GLVertex> &b, int count)
{
    return a.size() >= count && b.size() >= count
           && std::memcmp(a.constData(), b.constData(), count * sizeof(GLVertex)) == 0;
}
} // namespace

// The screen base's buffers on a real context: capacity by shape, uploads
// cut at the buffer's end, and none without a current context.
class TestScreenShapeBuffers : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

private slots:
    void initTestCase() { QVERIFY2(mGL.init(), qPrintable(mGL.error)); }

    void surfaceBufferFollowsTheShape()
    {
        ScreenShapeModel screen(nullptr);
        screen.mShapeType = ShapeFlat;
        screen.initGL(mGL.program.get(), nullptr);
        QCOMPARE(screen.mProgram, mGL.program.get());
        QVERIFY(screen.mSurfaceGL && screen.mSurfaceGL->isCreated());
        QCOMPARE(screen.mSurfaceGL->vertexCapacity(), 50);
        QVERIFY(!screen.mBorderGL && !screen.mGridLinesGL && !screen.mBackSurfaceGL);

        // A rebuild of all models creates the buffer anew.
        screen.mShapeType = ShapeCurved;
        // The shape type has to be set before the call, since the capacity is chosen in it: 50 for
        // flat, then 1000 for curved.
        screen.initGL(mGL.program.get(), nullptr);
        QCOMPARE(screen.mSurfaceGL->vertexCapacity(), 1000);

        screen.bindSurfaceVAO();
        screen.releaseSurfaceVAO();
        screen.bindSurfaceBuffer();
        screen.releaseSurfaceBuffer();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void uploadsStopAtTheBufferEnd()
    {
        ScreenShapeModel screen(nullptr);
        screen.mShapeType = ShapeFlat;
        screen.initGL(mGL.program.get(), nullptr);
        screen.mVertices = numberedVertices(60);
        screen.mBackSurfaceGL = new OpenGLObj;
        // The size is given in bytes, so this buffer holds 10 vertices and the 20 below exceed it.
        screen.mBackSurfaceGL->create(mGL.program.get(), nullptr, nullptr, 10 * int(sizeof(GLVertex)));
        screen.mBackVertices = numberedVertices(20);

        // Expected messages are announced before the upload; Qt Test fails the test if one does
        // not arrive.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("surface cut from 60 to 50"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("back surface cut from 20 to 10"));
        screen.updateAllBuffers();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
        QVERIFY(sameBufferVertices(mGL.readBack(screen.mSurfaceGL, 50), screen.mVertices, 50));
        QVERIFY(sameBufferVertices(mGL.readBack(screen.mBackSurfaceGL, 10), screen.mBackVertices, 10));
    }

    void uploadWithoutContextIsSkipped()
    {
        ScreenShapeModel screen(nullptr);
        screen.mShapeType = ShapeFlat;
        screen.initGL(mGL.program.get(), nullptr);
        screen.mVertices = numberedVertices(4);
        screen.uploadSurfaceVertices();
        const QVector<GLVertex> uploaded = screen.mVertices;

        // A colour set by a panel while the view's context is not current.
        mGL.doneCurrent();
        screen.mVertices = QVector<GLVertex>(8, GLVertex(9.0f, 9.0f, 9.0f));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("surface upload skipped: no current GL context"));
        screen.setScreenColor(QColor(1, 2, 3));
        // Reading back needs the context again. The first 4 vertices must still be the earlier
        // upload, not the nines.
        QVERIFY(mGL.makeCurrent());
        QVERIFY(sameBufferVertices(mGL.readBack(screen.mSurfaceGL, 4), uploaded, 4));
    }

    void cleanupTestCase() { mGL.release(); }
};

TRELVO_TEST(TestScreenShapeBuffers, "ScreenShapeBuffers")
#include "tst_ScreenShapeBuffers_gl.moc"
