#include "testregistry.h"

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
    std::unique_ptr<QOpenGLContext> mContext;
    std::unique_ptr<QOffscreenSurface> mSurface;
    std::unique_ptr<QOpenGLShaderProgram> mProgram;

    QVector<GLVertex> readBack(OpenGLObj &obj, int count)
    {
        QVector<GLVertex> out(count);
        auto *f = mContext->extraFunctions();
        obj.vertexBuffer.bind();
        void *p = f->glMapBufferRange(GL_ARRAY_BUFFER, 0, count * int(sizeof(GLVertex)), GL_MAP_READ_BIT);
        if (p)
            memcpy(out.data(), p, count * sizeof(GLVertex));
        f->glUnmapBuffer(GL_ARRAY_BUFFER);
        obj.vertexBuffer.release();
        return out;
    }

private slots:
    void initTestCase()
    {
        mContext.reset(new QOpenGLContext);
        QVERIFY(mContext->create());
        mSurface.reset(new QOffscreenSurface);
        mSurface->setFormat(mContext->format());
        mSurface->create();
        QVERIFY(mContext->makeCurrent(mSurface.get()));
        QVERIFY(mContext->format().majorVersion() >= 3);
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

    void defaultVertex()
    {
        const GLVertex v;
        const float expected[11] = {0, 0, 0, 1, 1, 1, 0, 0, 1, -1, -1};
        QVERIFY(memcmp(&v, expected, sizeof expected) == 0);
    }

    void createWriteAndReadBack()
    {
        OpenGLObj obj;
        QVERIFY(obj.create(mProgram.get(), nullptr, nullptr, 4 * int(sizeof(GLVertex))));
        QVERIFY(obj.isCreated());
        QCOMPARE(obj.vertexCapacity(), 4);
        QVector<GLVertex> vertices(3);
        for (int i = 0; i < 3; ++i)
            vertices[i].setPosition(float(i), float(i * 2), float(i * 3));
        QCOMPARE(uploadVertexList(&obj, vertices, 4, "test", "mesh"), 3);
        const QVector<GLVertex> back = readBack(obj, 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(back[i].position[1], float(i * 2));
            QCOMPARE(back[i].texcoord[0], -1.0f);
        }
        bindVAO(&obj);
        releaseVAO(&obj);
    }

    void writeNeverPassesCapacity()
    {
        OpenGLObj obj;
        QVERIFY(obj.create(mProgram.get(), nullptr, nullptr, 2 * int(sizeof(GLVertex))));
        QVector<GLVertex> vertices(5);
        vertices[1].setPosition(7, 7, 7);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut from 5 to 2 vertices"));
        // a capacity above what the record holds is still cut to the record
        QCOMPARE(uploadVertexList(&obj, vertices, 10, "test", "mesh"), 2);
        QCOMPARE(readBack(obj, 2)[1].position[0], 7.0f);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cut .* bytes at offset 88"));
        QCOMPARE(obj.write(2 * int(sizeof(GLVertex)), vertices.constData(), 44), 0);
        mContext->doneCurrent();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("mesh upload skipped"));
        QCOMPARE(uploadVertexList(&obj, vertices, 2, "test", "mesh"), 0);
        QVERIFY(mContext->makeCurrent(mSurface.get()));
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
        QVERIFY(obj->create(mProgram.get(), nullptr, nullptr, 44));
        mContext->doneCurrent();
        delete obj;
        QVERIFY(mContext->makeCurrent(mSurface.get()));
    }

    void cleanupTestCase()
    {
        mProgram.reset();
        mContext->doneCurrent();
    }
};

TRELVO_TEST(TestOpenGLObj, "OpenGLObj")
#include "tst_OpenGLObj_gl.moc"
