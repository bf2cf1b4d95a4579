/*
 * Exercises the two shared mesh caches, one for projector models and one for scene objects,
 * through getPrjMesh and getObjMesh. Both caches keep what they load from one test to the next, so
 * the tests use file names of their own or compare sizes before and after instead of expecting an
 * empty cache. Within a test the order of steps matters, because a path has to load successfully
 * once before its file may disappear.
 */
#include "testregistry.h"

#include "core/MakeGeo3D.h"
#include "core/MeshCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One face, 2 units wide and 1 high, so its largest side is 2.
const QByteArray kTriangle("v 0 0 0\nv 2 0 0\nv 0 1 0\nf 1 2 3\n");

// The QFile destructor closes the file on return, so a loader called next finds the whole content
// on disk. A short write counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

class TestMeshCache : public QObject
{
    Q_OBJECT
    QTemporaryDir mDir;

private slots:
    void accessorsReturnOneInstanceEach()
    {
        QVERIFY(prjMeshCache());
        QVERIFY(objMeshCache());
        QCOMPARE(prjMeshCache(), prjMeshCache());
        QCOMPARE(objMeshCache(), objMeshCache());
        QVERIFY(prjMeshCache() != objMeshCache());
    }

    void pathLoadsOnceAndIsShared()
    {
        const QString path = mDir.filePath(QStringLiteral("shared.obj"));
        QVERIFY(writeFile(path, kTriangle));
        MakeGeo3D *first = getObjMesh(path);
        QVERIFY(first);
        QCOMPARE(first->mTargetSize, 1.0f);
        // The longest side is 2 and the target size is 1, which agrees with a scale of 1 / 2 =
        // 0.5.
        QCOMPARE(first->mScale.x(), 0.5f);

        // Once cached the file is never read again, even when it is gone.
        QVERIFY(QFile::remove(path));
        QCOMPARE(getObjMesh(path), first);
        QCOMPARE(objMeshCache()->getObjMesh(path), first);
        QCOMPARE(objMeshCache()->mMeshes.value(path), first);

        // The projector cache keeps its own models.
        QVERIFY(!prjMeshCache()->mMeshes.contains(path));
        // The file is gone by now, so a mesh here could only have come from the other cache.
        QVERIFY(!getPrjMesh(path));
    }

    void failedLoadIsRetried()
    {
        const QString path = mDir.filePath(QStringLiteral("later.obj"));
        const int before = prjMeshCache()->mMeshes.size();
        QVERIFY(!getPrjMesh(path));
        // A failed load must not leave a null entry behind, or the second call below would find
        // that entry instead of reading the new file.
        QCOMPARE(prjMeshCache()->mMeshes.size(), before);

        QVERIFY(writeFile(path, kTriangle));
        MakeGeo3D *loaded = getPrjMesh(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->mMeshes.size(), 1);
        QCOMPARE(getPrjMesh(path), loaded);
    }

    void emptyPath()
    {
        const int objBefore = objMeshCache()->mMeshes.size();
        const int prjBefore = prjMeshCache()->mMeshes.size();
        QVERIFY(!getObjMesh(QString()));
        QVERIFY(!getPrjMesh(QString()));
        QCOMPARE(objMeshCache()->mMeshes.size(), objBefore);
        QCOMPARE(prjMeshCache()->mMeshes.size(), prjBefore);
    }

    void programModelsResolveBesideTheExecutable()
    {
        // Relative "Models/..." names never depend on the working folder.
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(mDir.path()));
        MakeGeo3D *block = getObjMesh(QStringLiteral("Models/block.obj"));
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the process in the temporary folder.
        QDir::setCurrent(saved);
        QVERIFY(block);
        QCOMPARE(block->mBounds.minY, 0.0f);
        QCOMPARE(block->mBounds.maxY, 1.0f);
        QCOMPARE(block->mScale, QVector3D(1, 1, 1));
    }
};

TRELVO_TEST(TestMeshCache, "MeshCache")
#include "tst_MeshCache.moc"
