/*
 * Tests the record that owns a vertex buffer and its vertex array, together with the helper that
 * uploads a vertex list into it. Sizes go into create and write as bytes, while capacities and
 * upload results are counted in vertices of 44 bytes. One context serves all the tests, so those
 * that drop it make it current again before they end.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "core/OpenGLObj.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QtTest>
#include <memory>

class TestOpenGLObj : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

private slots:
    void initTestCase()
    {
        QVERIFY2(mGL.init(), qPrintable(mGL.error));
    }

    void defaultVertex()
    {
        const GLVertex v;
        const float expected[11] = {0, 0, 0, 1, 1, 1, 0, 0, 1, -1, -1};
        // Comparing raw bytes checks the order of the fields and the absence of padding as well as
        // the values: 11 floats of 4 bytes make 44.
        QVERIFY(memcmp(&v, expected, sizeof expected) == 0);
    }

    void createWriteAndReadBack()
    {
        OpenGLObj obj;
        // Room for 4 vertices, 176 bytes; only 3 are written below, and the result reports those
        // 3.
        QVERIFY(obj.create(mGL.program.get(), nullptr, nullptr, 4 * int(sizeof(GLVertex))));
        QVERIFY(obj.isCreated());
        QCOMPARE(obj.vertexCapacity(), 4);
        QVector<GLVertex> vertices(3);
        for (int i = 0; i < 3; ++i)
            vertices[i].setPosition(float(i), float(i * 2), float(i * 3));
        QCOMPARE(uploadVertexList(&obj, vertices, 4, "test", "mesh"), 3);
        const QVector<GLVertex> back = mGL.readBack(&obj, 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back[i].position[1], float(i * 2));
            // Only the position was set, so the default texture coordinate of -1 must come back
            // unchanged.
            QCOMPARE(back[i].texcoord[0], -1.0f);
        }
        bindVAO(&obj);
        releaseVAO(&obj);
    }

    void writeNeverPassesCapacity()
    {
        OpenGLObj obj;
        QVERIFY(obj.create(mGL.program.get(), nullptr, nullptr, 2 * int(sizeof(GLVertex))));
        QVector<GLVertex> vertices(5);
        vertices[1].setPosition(7, 7, 7);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut from 5 to 2 vertices"));
        // a capacity above what the record holds is still cut to the record
        QCOMPARE(uploadVertexList(&obj, vertices, 10, "test", "mesh"), 2);
        QCOMPARE(mGL.readBack(&obj, 2)[1].position[0], 7.0f);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut .* bytes at offset 88"));
        // Offset 2 * 44 = 88 is the end of the record, so not one byte fits and the result is 0.
        QCOMPARE(obj.write(2 * int(sizeof(GLVertex)), vertices.constData(), 44), 0);
        mGL.doneCurrent();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mesh upload skipped"));
        QCOMPARE(uploadVertexList(&obj, vertices, 2, "test", "mesh"), 0);
        QVERIFY(mGL.makeCurrent());
    }

    void recordWithoutGpuObjects()
    {
        // never created: binding and destroying touch nothing
        auto *obj = new OpenGLObj;
        bindVAO(obj);
        releaseVAO(obj);
        QCOMPARE(obj->write(0, "x", 1), 0);
        delete obj;
        bindVAO(nullptr);
    }

    void releaseWithoutContextIsSafe()
    {
        auto *obj = new OpenGLObj;
        // 44 bytes is exactly one vertex.
        QVERIFY(obj->create(mGL.program.get(), nullptr, nullptr, 44));
        mGL.doneCurrent();
        // The destructor runs here with no context current and must cope with that.
        delete obj;
        QVERIFY(mGL.makeCurrent());
    }

    void cleanupTestCase()
    {
        mGL.release();
    }
};

TRELVO_TEST(TestOpenGLObj, "OpenGLObj")
#include "tst_OpenGLObj_gl.moc"
