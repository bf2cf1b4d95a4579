/*
 * Uploads a gizmo's handle and line vertices to GL buffers and reads them back to compare them
 * byte for byte with the arrays they came from. The order matters: context, initGL(), prepare(),
 * target and mode, both rebuilds, uploadVertices(), then the read-back.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "core/BlockModel.h"
#include "view3d/MoveGizmo.h"

#include <QtTest>
#include <cstring>

class TestMoveGizmoGL : public QObject
{
    Q_OBJECT

private slots:
    void buffersHoldHandlesAndLines()
    {
        GLTestContext gl;
        QVERIFY2(gl.init(), qPrintable(gl.error));
        {
            // Without the arrow model the handles have 324 vertices. The enclosing scope destroys
            // the gizmo before gl.release().
            MoveGizmo::setArrowModelPath(QStringLiteral("Models/no-such-arrow.obj"));
            MoveGizmo g;
            g.initGL(gl.program.get(), nullptr);
            QVERIFY(g.mHandleObj && g.mHandleObj->isCreated());
            QCOMPARE(g.mHandleObj->capacity(), 15400);
            QCOMPARE(g.mLineObj->capacity(), 1320);
            g.prepare();
            BlockModel block(nullptr);
            block.position = QVector3D(1, 1, 1);
            block.dragStartPosition = block.position;
            g.mTarget = &block;
            g.mMode = GizmoPlaneXY;
            // prepare() ran before the target and mode were set, so both arrays are rebuilt for
            // XY; the lines then have ten vertices.
            g.rebuildHandles();
            g.rebuildLines();
            g.uploadVertices();
            QCOMPARE(gl.glError(), GLenum(GL_NO_ERROR));
            const QVector<GLVertex> handles = gl.readBack(g.mHandleObj, g.mHandleVertices.size());
            QCOMPARE(handles.size(), 324);
            QCOMPARE(std::memcmp(handles.constData(), g.mHandleVertices.constData(), 324 * sizeof(GLVertex)), 0);
            const QVector<GLVertex> lines = gl.readBack(g.mLineObj, 10);
            QCOMPARE(std::memcmp(lines.constData(), g.mLineVertices.constData(), 10 * sizeof(GLVertex)), 0);
            MoveGizmo::setArrowModelPath(QStringLiteral("Models/arrow.obj"));
        }
        gl.release();
    }
};

TRELVO_TEST(TestMoveGizmoGL, "MoveGizmoGL")
#include "tst_MoveGizmoGL_gl.moc"
