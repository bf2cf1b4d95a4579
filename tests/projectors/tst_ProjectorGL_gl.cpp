/*
 * Checks on a live GL context that a projector's vertex lists reach their buffers, by uploading
 * marked vertices and reading the bytes back. The test object owns one context, made before the
 * first test and released after the last, while each test builds its own projector. The table of
 * meshes pairs each list with its buffer, so the same loops can fill, upload and compare them.
 * Buffers exist only after createGLObjects, and some tests call the setters and uploads before it
 * on purpose.
 */
#include "testregistry.h"
#include "gltestcontext.h"

#include "projectors/ProjectorModel.h"

#include <QtTest>
#include <cstring>

namespace {
// The tag goes in x and the running index in y, so a read-back shows both which round of uploads
// wrote the buffer and whether the order was kept.
GLVertexList numbered(int count, float tag)
{
    GLVertexList out;
    for (int i = 0; i < count; ++i)
        out.append(GLVertex(tag, float(i), 0.0f));
    return out;
}

// Compares whole vertices byte for byte, but only the first list.size() of them; anything further
// on in the buffer goes unchecked. An empty list compares zero bytes and passes.
bool holds(GLTestContext &gl, OpenGLObj *obj, const GLVertexList &list)
{
    const GLVertexList back = gl.readBack(obj, list.size());
    return std::memcmp(back.constData(), list.constData(), list.size() * sizeof(GLVertex)) == 0;
}

struct Mesh {
    const char *name;
    // Pointers to members, so one static table serves whichever projector a test creates.
    GLVertexList ProjectorModel::*list;
    OpenGLObj *ProjectorModel::*obj;
    // True where uploadMeshes writes the buffer as well as the mesh's own upload call.
    bool byUploadMeshes;
};

// Eleven of the twelve buffers; the projection data text buffer has no upload call here and is
// left out. The name is printed when a check on that mesh fails.
const Mesh kUploaded[] = {
    {"body", &ProjectorModel::mBodyVertices, &ProjectorModel::mBodyGLObj, true},
    {"gizmo", &ProjectorModel::mGizmoVertices, &ProjectorModel::mGizmoGLObj, true},
    {"lock range", &ProjectorModel::mLockRangeVertices, &ProjectorModel::mLockRangeGLObj, true},
    {"body border", &ProjectorModel::mBodyBorderVertices, &ProjectorModel::mBodyBorderGLObj, true},
    {"frustum", &ProjectorModel::mFrustumVertices, &ProjectorModel::mFrustumGLObj, true},
    {"guide lines", &ProjectorModel::mGuideLineVertices, &ProjectorModel::mGuideLineGLObj, true},
    {"projection border", &ProjectorModel::mProjBorderVertices, &ProjectorModel::mProjBorderGLObj, false},
    {"shrink ratio", &ProjectorModel::mShrinkRatioVertices, &ProjectorModel::mShrinkRatioGLObj, false},
    {"projection data", &ProjectorModel::mProjDataVertices, &ProjectorModel::mProjDataGLObj, false},
    {"keystone border", &ProjectorModel::mKeystoneBorderVertices, &ProjectorModel::mKeystoneBorderGLObj, false},
    {"name label", &ProjectorModel::mNameLabelBgVertices, &ProjectorModel::mNameLabelBgGLObj, false},
};

// Needs one call for each row of kUploaded, or the first round of uploadMeshesWritesOnlyItsSix
// leaves a buffer without its expected vertices.
void uploadEachAlone(ProjectorModel &prj)
{
    prj.uploadBodyMesh();
    prj.uploadGizmoMesh();
    prj.uploadLockPjnRangeMesh();
    prj.uploadBodyBorderMesh();
    prj.uploadFrustumMesh();
    prj.uploadGuideLineMesh();
    prj.uploadPjnBorderMesh();
    prj.uploadShrinkRatioMesh();
    prj.uploadPjnDataMesh();
    prj.uploadKeystoneBorderMesh();
    prj.uploadNameLabelBgMesh();
}
} // namespace

// A projector's twelve buffers on a real context: capacities, the bind and
// release pairs before set-up, and which buffers each upload writes.
class TestProjectorGL : public QObject
{
    Q_OBJECT
    GLTestContext mGL;

private slots:
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // context.
    void initTestCase() { QVERIFY2(mGL.init(), qPrintable(mGL.error)); }
    void cleanupTestCase() { mGL.release(); }

    void capacities()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.createGLObjects(mGL.program.get(), nullptr);
        const struct {
            OpenGLObj *obj;
            int vertices;
        } expected[] = {
            {prj.mBodyGLObj, 327},       {prj.mGizmoGLObj, 350},        {prj.mLockRangeGLObj, 40},
            {prj.mBodyBorderGLObj, 30},  {prj.mFrustumGLObj, 50},       {prj.mGuideLineGLObj, 30},
            {prj.mProjBorderGLObj, 6241}, {prj.mShrinkRatioGLObj, 4 * 6241}, {prj.mProjDataGLObj, 50},
            {prj.mKeystoneBorderGLObj, 6241}, {prj.mProjDataTextGLObj, 80}, {prj.mNameLabelBgGLObj, 8},
        };
        for (const auto &e : expected) {
            QVERIFY(e.obj && e.obj->isCreated());
            QCOMPARE(e.obj->vertexCapacity(), e.vertices);
        }
        // capacity() counts bytes where vertexCapacity() counts vertices. At 44 bytes a vertex,
        // four vertices for each of the 6241 points take 176 bytes a point.
        QCOMPARE(prj.mShrinkRatioGLObj->capacity(), 6241 * 176);
        QCOMPARE(prj.mKeystoneBorderGLObj->capacity(), 6241 * 44);

        // a second set-up replaces the buffers
        prj.createGLObjects(mGL.program.get(), nullptr);
        // Read through the member again, since the pointers in the table above were taken before
        // the second set-up.
        QCOMPARE(prj.mBodyGLObj->vertexCapacity(), 327);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void harmlessBeforeSetUp()
    {
        // createGLObjects is left out on purpose: every call below has to cope without buffers and
        // raise no GL error.
        ProjectorModel prj(nullptr, QString(), QString());
        prj.bindBodyVao();
        prj.releaseBodyVao();
        prj.bindGizmoVao();
        prj.releaseGizmoVao();
        prj.bindLockPjnRangeVao();
        prj.releaseLockPjnRangeVao();
        prj.bindBodyBorderVao();
        prj.releaseBodyBorderVao();
        prj.bindFrustumVao();
        prj.releaseFrustumVao();
        prj.bindGuideLineVao();
        prj.releaseGuideLineVao();
        prj.bindPjnBorderVao();
        prj.releasePjnBorderVao();
        prj.bindShrinkRatioVao();
        prj.releaseShrinkRatioVao();
        prj.bindPjnDataVao();
        prj.releasePjnDataVao();
        prj.bindKeystoneBorderVao();
        prj.releaseKeystoneBorderVao();
        prj.bindPjnDataTextVao();
        prj.releasePjnDataTextVao();
        prj.bindNameLabelBgVao();
        prj.releaseNameLabelBgVao();
        uploadEachAlone(prj);
        prj.uploadMeshes();
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void uploadMeshesWritesOnlyItsSix()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.createGLObjects(mGL.program.get(), nullptr);
        for (const Mesh &m : kUploaded)
            prj.*m.list = numbered(4, 1.0f);
        // Round one puts tag 1 in all eleven buffers. Round two changes every list to tag 2 but
        // calls only uploadMeshes, so a buffer still holding 1 was not touched by it.
        uploadEachAlone(prj);

        for (const Mesh &m : kUploaded)
            prj.*m.list = numbered(4, 2.0f);
        prj.uploadMeshes();
        for (const Mesh &m : kUploaded)
            QVERIFY2(holds(mGL, prj.*m.obj, numbered(4, m.byUploadMeshes ? 2.0f : 1.0f)), m.name);

        // an emptied list leaves the buffer as it was
        for (const Mesh &m : kUploaded)
            (prj.*m.list).clear();
        // With the lists empty, each buffer must still hold its four vertices from before: tag 2
        // for the first six, tag 1 for the other five.
        uploadEachAlone(prj);
        for (const Mesh &m : kUploaded)
            QVERIFY2(holds(mGL, prj.*m.obj, numbered(4, m.byUploadMeshes ? 2.0f : 1.0f)), m.name);
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void uploadsStayWithinCapacity()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        prj.createGLObjects(mGL.program.get(), nullptr);
        // the largest simple body fits whole
        prj.mBodyVertices = numbered(327, 3.0f);
        prj.uploadBodyMesh();
        QVERIFY(holds(mGL, prj.mBodyGLObj, prj.mBodyVertices));

        prj.mGuideLineVertices = numbered(40, 3.0f);
        // The expected message has to be announced before the upload that logs it; Qt Test also
        // fails the test if it never comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("guide lines.*cut from 40 to 30"));
        prj.uploadGuideLineMesh();
        // The first 30 of 40 numbered vertices equal numbered(30), so this shows the tail is
        // dropped and the start kept.
        QVERIFY(holds(mGL, prj.mGuideLineGLObj, numbered(30, 3.0f)));
        QCOMPARE(mGL.glError(), GLenum(GL_NO_ERROR));
    }

    void colourSetterUploadsTheBody()
    {
        ProjectorModel prj(nullptr, QString(), QString());
        // without buffers the body is only rebuilt
        prj.setColor(QColor(10, 20, 30));
        QVERIFY(!prj.mBodyVertices.isEmpty());

        prj.createGLObjects(mGL.program.get(), nullptr);
        prj.setColor(QColor(200, 40, 40));
        QVERIFY(holds(mGL, prj.mBodyGLObj, prj.mBodyVertices));
        // A copy by value, so it keeps the old colours while the setter rebuilds the list. The
        // comparison below runs over this copy's length and so relies on the recoloured body being
        // no shorter.
        const GLVertexList before = prj.mBodyVertices;
        prj.setColor(QColor(40, 200, 40));
        QVERIFY(std::memcmp(before.constData(), prj.mBodyVertices.constData(), before.size() * sizeof(GLVertex)) != 0);
        QVERIFY(holds(mGL, prj.mBodyGLObj, prj.mBodyVertices));
    }
};

TRELVO_TEST(TestProjectorGL, "ProjectorGL")
#include "tst_ProjectorGL_gl.moc"
