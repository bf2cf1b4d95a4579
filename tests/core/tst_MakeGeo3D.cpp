/*
 * Checks the loading of 3D models: how a file or a block of bytes is copied, cleaned of material
 * lines, imported into meshes, measured, and given a scale and offset. Most tests build small OBJ
 * texts with the helpers below, write them to a temporary folder, load them and compare the
 * resulting meshes, bounds and matrix with numbers worked out by hand. Other tests cover failure:
 * a refused load must leave the earlier model in place and report it only when not quiet. Message
 * boxes are replaced by a responder that records the text, so tests can count messages and nothing
 * waits for a click.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "core/AppPaths.h"
#include "core/MakeGeo3D.h"
#include "core/MessageHelpers.h"
#include "core/ModelFactory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <limits>

namespace {

// Axis-aligned box from (x0, y0, z0) to (x1, y1, z1) as OBJ text, one object.
QByteArray boxObj(const char *name, float x0, float y0, float z0, float x1, float y1, float z1)
{
    // The bits of i choose the corner: bit 0 picks x, bit 1 picks y, bit 2 picks z. Corner 5 is
    // binary 101, so it lies at (x1, y0, z1). The face table in boxFaces relies on this numbering.
    QByteArray out = QByteArray("o ") + name + "\n";
    for (int i = 0; i < 8; ++i) {
        out += QByteArray("v ") + QByteArray::number((i & 1) ? x1 : x0) + ' '
               + QByteArray::number((i & 2) ? y1 : y0) + ' ' + QByteArray::number((i & 4) ? z1 : z0) + '\n';
    }
    return out;
}

// Faces of the box written last by boxObj, when `base` vertices came before it.
QByteArray boxFaces(int base)
{
    // Sides in the order -z, +z, -y, +y, -x, +x. Corners run counter-clockwise seen from outside,
    // so the normals computed from them point outwards.
    static const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    QByteArray out;
    for (const auto &q : quads) {
        out += "f";
        // OBJ counts vertices from 1 and across the whole file, not per object. With base 8,
        // corner 0 of the second box is written as 9.
        for (int k : q)
            out += ' ' + QByteArray::number(base + k + 1);
        out += '\n';
    }
    return out;
}

// A device whose every write fails, as on a full disk.
class RefusingDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

QByteArray singleBox(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return boxObj("Box", x0, y0, z0, x1, y1, z1) + boxFaces(0);
}

// Flat quad in the plane y = y0 from (x0, z0) to (x1, z1).
QByteArray flatQuad(float x0, float z0, float x1, float z1, float y0 = 0.0f)
{
    // All four corners share y0, so the model has zero height, which is the case the scaling must
    // not divide by.
    auto v = [y0](float x, float z) {
        return "v " + QByteArray::number(x) + ' ' + QByteArray::number(y0) + ' ' + QByteArray::number(z) + '\n';
    };
    return "o Plane\n" + v(x0, z0) + v(x1, z0) + v(x1, z1) + v(x0, z1) + "f 1 2 3 4\n";
}

int vertexTotal(const MakeGeo3D &geo)
{
    int n = 0;
    for (const StructMeshPtr &m : geo.mMeshes)
        n += m->vertices.size();
    return n;
}

} // namespace

class TestMakeGeo3D : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and removes its files with it. Tests reuse file names
    // across data rows, which works because writeFile truncates.
    QTemporaryDir mDir;
    // Texts shown to the user since init, in order. An empty list means the load stayed silent.
    QStringList mMessages;

    // Gives an empty path when the file can't be opened or is written short, so the load that
    // follows fails its check. The file is closed on return, before the importer reads it.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = mDir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return QString();
        return path;
    }

private slots:
    void init()
    {
        mMessages.clear();
        // Runs before each data row too, so messages from one row don't count in the next.
        // Answering with the default button keeps a message from blocking the run.
        setMessageResponder([this](const QString &, const QString &text, int, int defaultButton) {
            mMessages << text;
            return defaultButton;
        });
    }
    void cleanup() { testsupport::initTestEnvironment(); }

    void newModelIsEmpty()
    {
        MakeGeo3D geo;
        QVERIFY(geo.mMeshes.isEmpty());
        QVERIFY(geo.mGlBuffers.isEmpty());
        QCOMPARE(geo.mFactory, ModelFactory::instance());
        QCOMPARE(geo.mScale, QVector3D(0, 0, 0));
        QCOMPARE(geo.mTargetSize, 1.0f);
        // A box with nothing in it has its minimum above its maximum, which no real geometry can
        // produce.
        QVERIFY(geo.mBounds.minX > geo.mBounds.maxX);
    }

    void normalisesToTargetSize_data()
    {
        QTest::addColumn<QByteArray>("obj");
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QVector3D>("offset");

        // The extents are 2, 2 and 4, so size 1 gives a scale of 1/4. The offset moves the centre
        // x = 1 and z = -2 to zero and the base y = 1 down to zero, hence (-1, -1, 2).
        const QByteArray box = singleBox(0, 1, -4, 2, 3, 0);
        QTest::newRow("largest extent becomes the size") << box << 1.0f << 0.25f << QVector3D(-1, -1, 2);
        QTest::newRow("size 0 keeps units, still centred") << box << 0.0f << 1.0f << QVector3D(-1, -1, 2);
        QTest::newRow("flat axis does not divide") << flatQuad(0, 0, 2, 4) << 1.0f << 0.25f
                                                   << QVector3D(-1, 0, -2);
        // A flat axis sets no limit, so a small plane still grows to the size.
        QTest::newRow("small flat plane grows") << flatQuad(0, 0, 0.1f, 0.2f, 0.5f) << 1.0f << 5.0f
                                                << QVector3D(-0.05f, -0.5f, -0.1f);
    }
    void normalisesToTargetSize()
    {
        QFETCH(QByteArray, obj);
        QFETCH(float, size);
        QFETCH(float, scale);
        QFETCH(QVector3D, offset);

        const QString path = writeFile(QStringLiteral("norm.obj"), obj);
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(path, size));
        QCOMPARE(geo.mTargetSize, size);
        QVERIFY(qFuzzyCompare(geo.mScale.x(), scale));
        QCOMPARE(geo.mScale.x(), geo.mScale.y());
        QCOMPARE(geo.mScale.x(), geo.mScale.z());
        QVERIFY2(qFuzzyCompare(geo.mOffset + QVector3D(1, 1, 1), offset + QVector3D(1, 1, 1)),
                 qPrintable(QStringLiteral("offset %1 %2 %3")
                                .arg(geo.mOffset.x())
                                .arg(geo.mOffset.y())
                                .arg(geo.mOffset.z())));

        // The matrix stands the model on y = 0, centred on x and z.
        const QMatrix4x4 &m = geo.calcModelMatrix();
        const BoundingBox &b = geo.mBounds;
        // In the first row the low corner (0, 1, -4) moves to (-1, 0, -2) and scales to (-0.25, 0,
        // -0.5). The high corner ends at (0.25, 0.5, 0.5), so x and z cancel when added.
        const QVector3D low = m.map(QVector3D(b.minX, b.minY, b.minZ));
        const QVector3D high = m.map(QVector3D(b.maxX, b.maxY, b.maxZ));
        QVERIFY(qAbs(low.y()) < 1e-5f);
        QVERIFY(qAbs(low.x() + high.x()) < 1e-5f);
        QVERIFY(qAbs(low.z() + high.z()) < 1e-5f);
        // The placed width must equal the raw width times the scale, which shows that the bounds
        // themselves stay unscaled.
        QVERIFY(qAbs((high - low).x() - (b.maxX - b.minX) * scale) < 1e-5f);
        QVERIFY(mMessages.isEmpty());
    }

    void rotationIsAppliedFirst()
    {
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("rot.obj"), singleBox(0, 0, 0, 4, 2, 2)), 1.0f));
        geo.mRotation = QQuaternion::fromAxisAndAngle(0, 1, 0, 90);
        // (1, 0, 0) turns to (0, 0, -1), then moves by the offset (-2, 0, -1)
        // and is scaled by 0.25.
        const QVector3D p = geo.calcModelMatrix().map(QVector3D(1, 0, 0));
        // Moving before turning would give (-0.25, 0, 0.25) instead. One is added to all
        // components because qFuzzyCompare is relative and leaves no tolerance at an expected 0.
        QVERIFY(qFuzzyCompare(p + QVector3D(1, 1, 1), QVector3D(-0.5f, 0.0f, -0.5f) + QVector3D(1, 1, 1)));
    }

    void readsAnyFileNameAndBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("obj") << QStringLiteral("a.obj");
        QTest::newRow("other extension") << QStringLiteral("model.txt");
        QTest::newRow("no extension") << QStringLiteral("model");
        // A name containing %1 would be altered if it were put into a message and then passed
        // through another arg() call.
        QTest::newRow("placeholders in name") << QStringLiteral("%1 %2.obj");
        // The empty name selects the in-memory load in the test body.
        QTest::newRow("embedded bytes") << QString();
    }
    void readsAnyFileNameAndBytes()
    {
        QFETCH(QString, name);
        const QByteArray obj = singleBox(-1, 0, -1, 1, 2, 1);
        MakeGeo3D geo;
        bool ok;
        if (name.isEmpty()) {
            ok = geo.load3DModelFromData(obj, nullptr, 0.0f);
        } else {
            QProgressDialog progress;
            ok = geo.load3DModel(writeFile(name, obj), &progress, 0.0f);
            // Meshes are counted from 0 in the label, so a file with one mesh ends at 0.
            QCOMPARE(progress.labelText(), QStringLiteral("Loading mesh 0"));
        }
        QVERIFY(ok);
        QVERIFY(mMessages.isEmpty());
        QCOMPARE(geo.mMeshes.size(), 1);
        // Six sides of two triangles with three indices each.
        QCOMPARE(geo.mMeshes.at(0)->indices.size(), 36);
        QCOMPARE(geo.mBounds.minY, 0.0f);
        QCOMPARE(geo.mBounds.maxY, 2.0f);
        const MeshVertex &v = geo.mMeshes.at(0)->vertices.at(0);
        // The OBJ text has no materials, texture coordinates or normals. The loader must fill in
        // grey and zero coordinates, and unit normals have to be generated.
        QCOMPARE(v.color, QVector3D(0.6f, 0.6f, 0.6f));
        QCOMPARE(v.texCoord, QVector2D(0, 0));
        QVERIFY(qFuzzyCompare(v.normal.length(), 1.0f));

        // The copy the importer read is gone; its folder is private.
        const QString temp = ModelFactory::instance()->tempModelPath();
        // The factory keeps the path after the load even though the file itself is deleted, which
        // lets the test look at the folder.
        QVERIFY(!temp.isEmpty());
        QVERIFY(!QFile::exists(temp));
        QVERIFY(QFileInfo(temp).fileName() == QStringLiteral("$tmp3dfile.obj"));
        const QFileInfo folder(QFileInfo(temp).absolutePath());
        QVERIFY(folder.isDir());
        // absolutePath() of the folder is its parent, so the folder sits directly in the system's
        // temporary directory.
        QVERIFY(folder.absolutePath() == QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(folder.fileName() != QStringLiteral("Trelvo"));
        // Masks out the group and other bits that must be clear; the owner's rights are not
        // compared.
        QCOMPARE(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther
                                         | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
                 QFileDevice::Permissions());
    }

    void failedReadKeepsPreviousModel_data()
    {
        // Chooses the load call in the switch of the test body. An empty message means that
        // nothing may be reported.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The placeholder is filled in by the test, because the path of the temporary folder is
        // known only at run time.
        QTest::newRow("missing file") << 0 << QStringLiteral("Read file error: file = %1 , Err = ");
        QTest::newRow("missing file, quiet") << 1 << QString();
        QTest::newRow("bytes that are no model") << 2 << QStringLiteral("Read file from byte array erro, Err = ");
        QTest::newRow("empty bytes") << 3 << QStringLiteral("Read file from byte array erro, Err = ");
    }
    void failedReadKeepsPreviousModel()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        MakeGeo3D geo;
        // Loaded with size 1 while the failing calls below ask for 0, so a target size taken over
        // too early would show.
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("keep.obj"), singleBox(0, 0, 0, 1, 3, 1)), 1.0f));
        const StructMeshPtr first = geo.mMeshes.at(0);
        const int vertexCount = first->vertices.size();
        const QVector3D scale = geo.mScale;

        const QString missing = mDir.filePath(QStringLiteral("does-not-exist.obj"));
        // Starts as true so that a row whose kind has no case fails the check after the switch.
        bool ok = true;
        switch (kind) {
        case 0: ok = geo.load3DModel(missing, nullptr, 0.0f); break;
        case 1: ok = geo.load3DModelInQuiet(missing, 0.0f); break;
        case 2: ok = geo.load3DModelFromData(QByteArray::fromHex("0102ff00fe"), nullptr, 0.0f); break;
        case 3: ok = geo.load3DModelFromData(QByteArray(), nullptr, 0.0f); break;
        }
        QVERIFY(!ok);
        if (message.isEmpty()) {
            QVERIFY(mMessages.isEmpty());
        } else {
            const QString expected = kind == 0 ? message.arg(missing) : message;
            QCOMPARE(mMessages.size(), 1);
            QVERIFY2(mMessages.at(0).startsWith(expected), qPrintable(mMessages.at(0)));
            // The user learns why, not only that it failed.
            QVERIFY(mMessages.at(0).size() > expected.size());
        }
        QCOMPARE(geo.mMeshes.size(), 1);
        QCOMPARE(geo.mMeshes.at(0), first);
        QVERIFY(vertexCount > 0);
        // A successful reload empties the old mesh's vertices while its pointer stays valid, so
        // comparing pointers alone would not prove that the data survived.
        QCOMPARE(first->vertices.size(), vertexCount);
        QCOMPARE(geo.mBounds.maxY, 3.0f);
        QCOMPARE(geo.mScale, scale);
        QCOMPARE(geo.mTargetSize, 1.0f);
    }

    // Embedded bytes go through the same copy and checks as files; a quiet
    // load refuses the same models, without a message.
    void embeddedAndQuietLoadsAreCheckedToo()
    {
        MakeGeo3D geo;
        // The text starts with a byte-order mark and a material line that names a directory. Both
        // must be gone before the import for the box to load.
        QVERIFY(geo.load3DModelFromData("\xEF\xBB\xBFmtllib .\n" + singleBox(0, 0, 0, 1, 3, 1), nullptr, 0.0f));
        const StructMeshPtr first = geo.mMeshes.value(0);
        // Two points and a line make a readable OBJ without a single face, which counts as a
        // refusal.
        QVERIFY(!geo.load3DModelFromData("v 0 0 0\nv 1 0 0\nl 1 2\n", nullptr, 0.0f));
        QCOMPARE(mMessages, QStringList(QStringLiteral("The model has no surfaces: the model kept in the project")));
        // Infinity in y1 reaches half of the corners. Bounds built from it could give no usable
        // scale.
        const QString infinite = writeFile(QStringLiteral("infinite.obj"),
                                           singleBox(0, 0, 0, 1, std::numeric_limits<float>::infinity(), 1));
        QVERIFY(!geo.load3DModelInQuiet(infinite, 1.0f));
        // Still the one message from the embedded load; the quiet refusal added none.
        QCOMPARE(mMessages.size(), 1);
        QCOMPARE(geo.mMeshes.value(0), first);
        QCOMPARE(geo.mBounds.maxY, 3.0f);
        // The refused quiet load asked for size 1, but the 0 of the first load stays.
        QCOMPARE(geo.mTargetSize, 0.0f);
    }

    void secondLoadReplacesFirst()
    {
        const QByteArray two = boxObj("A", 0, 0, 0, 1, 1, 1) + boxFaces(0) + boxObj("B", 5, 0, 0, 6, 1, 1) + boxFaces(8);
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("two.obj"), two), 1.0f));
        QCOMPARE(geo.mMeshes.size(), 2);
        // Sharing the pointer keeps the mesh object alive through the next load, so its emptied
        // vertex list can be checked.
        const StructMeshPtr old = geo.mMeshes.at(0);

        QVERIFY(geo.load3DModelFromData(singleBox(-2, 1, -2, 2, 5, 2), nullptr, 0.0f));
        QCOMPARE(geo.mMeshes.size(), 1);
        // Flat normals: four corners per side.
        QCOMPARE(vertexTotal(geo), 24);
        QVERIFY(old->vertices.isEmpty());
        QCOMPARE(geo.mBounds.minX, -2.0f);
        QCOMPARE(geo.mBounds.maxX, 2.0f);
        QCOMPARE(geo.mBounds.minY, 1.0f);
        QCOMPARE(geo.mTargetSize, 0.0f);
        // Target size 0 keeps the model's own units, which means a scale of 1.
        QCOMPARE(geo.mScale, QVector3D(1, 1, 1));
    }

    // A load with a progress dialog runs no event loop: nothing queued, no
    // timer and no click can free what the walk fills. The dialog still
    // shows where the walk is.
    void loadRunsNoEventLoop_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("plain dialog") << false;
        // QProgressDialog::setValue processes events when the dialog is window-modal, so this row
        // is the one where a load could slip into the event loop.
        QTest::newRow("window-modal dialog, shown") << true;
    }
    void loadRunsNoEventLoop()
    {
        QFETCH(bool, modal);
        QByteArray obj;
        for (int i = 0; i < 3; ++i)
            obj += boxObj(QByteArray("Box").append(char('A' + i)).constData(), i, 0, 0, i + 1, 1, 1) + boxFaces(8 * i);
        const QString first = writeFile(QStringLiteral("three.obj"), obj);
        const QString second = writeFile(QStringLiteral("second.obj"), singleBox(0, 0, 0, 2, 2, 2));
        // The dialog is a child of owner and also a local. Declared second, it is destroyed first
        // and leaves its parent; the other way round, owner would delete an object on the stack.
        QWidget owner;
        QProgressDialog progress(&owner);
        progress.setRange(0, 100);
        if (modal) {
            owner.show();
            progress.setWindowModality(Qt::WindowModal);
            progress.show();
            // Waiting runs the event loop, so it has to come before the timer and the queued call
            // are set up. Later, it would fire them early.
            QVERIFY(QTest::qWaitForWindowExposed(&progress));
        }
        MakeGeo3D geo, other;
        bool timerRan = false, queuedRan = false;
        // A zero timer fires on the first pass of the event loop. Its load would run inside the
        // outer one if the loop were entered there.
        QTimer::singleShot(0, this, [&] {
            timerRan = true;
            QVERIFY(other.load3DModelInQuiet(second, 1.0f));
        });
        QMetaObject::invokeMethod(this, [&] { queuedRan = true; }, Qt::QueuedConnection);
        QVERIFY(geo.load3DModel(first, &progress, 0.0f));
        QVERIFY(!timerRan);
        QVERIFY(!queuedRan);
        QCOMPARE(geo.mMeshes.size(), 3);
        QCOMPARE(progress.labelText(), QStringLiteral("Loading mesh 2"));
        QVERIFY(progress.value() > 0);
        // Once the loop does run, both must arrive. This shows that they were really pending
        // during the load, not lost.
        QTRY_VERIFY(timerRan && queuedRan);
        QCOMPARE(other.mBounds.maxX, 2.0f);
    }

    // The copy the importer reads: byte-order mark off, "mtllib" lines
    // emptied, every other byte as it was, line numbers kept.
    void importCopyEmptiesOnlyMaterialLines_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("expected");
        const int piece = 1 << 20;
        // Exactly one piece long: the v and piece - 1 spaces. Text added after it starts at offset
        // 1048576, a piece boundary that is not a line start.
        const QByteArray longV = "v" + QByteArray(piece - 1, ' ');
        QByteArray manyLines;
        for (int i = 0; i < 20000; ++i)
            manyLines += i == 12345 ? "mtllib far.mtl\n" : "v 1.000000 2.000000 3.000000\n";
        QByteArray manyKept = manyLines;
        // The newline stays when the line is emptied, so later lines keep their numbers.
        manyKept.replace("mtllib far.mtl\n", "\n");

        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("plain lines") << QByteArray("v 1 2 3\nf 1 2 3") << QByteArray("v 1 2 3\nf 1 2 3");
        // Only a mark at the very start is dropped; the same three bytes on the second line are
        // ordinary content.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFv 1\n\xEF\xBB\xBF\n")
                                         << QByteArray("v 1\n\xEF\xBB\xBF\n");
        QTest::newRow("mark, then mtllib") << QByteArray("\xEF\xBB\xBFmtllib a.mtl\nv 1\n") << QByteArray("\nv 1\n");
        // Leading blanks don't hide the keyword. The carriage return goes with the emptied line,
        // while other lines keep theirs.
        QTest::newRow("indented, CRLF") << QByteArray(" \tmtllib a.mtl\r\nv 1\r\n") << QByteArray("\nv 1\r\n");
        QTest::newRow("last line, no newline") << QByteArray("v 1\nmtllib") << QByteArray("v 1\n");
        // The keyword must be a whole word and come first on its line.
        QTest::newRow("other words") << QByteArray("mtllibs x\n# mtllib x\nusemtl x\n")
                                     << QByteArray("mtllibs x\n# mtllib x\nusemtl x\n");
        // The end of this line lies beyond the first piece, so the copy has to remember that it is
        // still dropping a line.
        QTest::newRow("mtllib line longer than a piece")
            << "mtllib " + QByteArray(piece + 100, 'a') + "\nv 1\n" << QByteArray("\nv 1\n");
        // Here the keyword opens a piece in the middle of a line. It must be kept, because only a
        // line start counts.
        QTest::newRow("mtllib where a long line's second piece starts")
            << longV + "mtllib x\nv 1\n" << longV + "mtllib x\nv 1\n";
        QTest::newRow("many lines") << manyLines << manyKept;
    }
    void importCopyEmptiesOnlyMaterialLines()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, expected);
        QBuffer source(&in);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray copy;
        QBuffer target(&copy);
        QVERIFY(target.open(QIODevice::WriteOnly));
        QVERIFY(writeImportCopy(source, target));
        QCOMPARE(copy.size(), expected.size());
        QVERIFY(copy == expected);

        // a target that takes nothing fails the copy
        QVERIFY(source.seek(0));
        RefusingDevice full;
        QVERIFY(full.open(QIODevice::WriteOnly));
        // Empty input still succeeds, because nothing is written and so nothing can be refused.
        QCOMPARE(writeImportCopy(source, full), in.isEmpty());
    }

    void meshesComeInDepthFirstNodeOrder()
    {
        QByteArray obj;
        const char *names[] = {"First", "Second", "Third"};
        // Box k covers x from 10k to 10k + 1 and is 1 + k high, so any vertex reveals its box. The
        // last box sets the bounds of 21 in x and 3 in y.
        for (int k = 0; k < 3; ++k)
            obj += boxObj(names[k], 10 * k, 0, 0, 10 * k + 1, 1 + k, 1) + boxFaces(8 * k);
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("order.obj"), obj), 0.0f));
        QCOMPARE(geo.mMeshes.size(), 3);
        for (int k = 0; k < 3; ++k) {
            const StructMeshPtr &m = geo.mMeshes.at(k);
            for (const MeshVertex &v : m->vertices)
                QVERIFY2(v.position.x() >= 10 * k && v.position.x() <= 10 * k + 1,
                         qPrintable(QStringLiteral("mesh %1 holds x = %2").arg(k).arg(v.position.x())));
        }
        QVERIFY(geo.mMeshes.at(0)->meshId != geo.mMeshes.at(1)->meshId);
        QCOMPARE(geo.mBounds.maxX, 21.0f);
        QCOMPARE(geo.mBounds.maxY, 3.0f);
    }

    void largeMeshKeepsEveryVertex()
    {
        // A flat grid of n x n vertices, more than 16-bit indices can address.
        const int n = 260;
        QByteArray obj;
        obj.reserve(6 * 1024 * 1024);
        obj += "o Grid\n";
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                obj += "v " + QByteArray::number(c) + " 0 " + QByteArray::number(r) + '\n';
        for (int r = 0; r + 1 < n; ++r) {
            for (int c = 0; c + 1 < n; ++c) {
                // Vertex numbers run along a row from 1. For r = 1 and c = 0, a is 261 and the
                // face reads 261 521 522 262.
                const int a = r * n + c + 1;
                obj += "f " + QByteArray::number(a) + ' ' + QByteArray::number(a + n) + ' ' + QByteArray::number(a + n + 1)
                       + ' ' + QByteArray::number(a + 1) + '\n';
            }
        }
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(writeFile(QStringLiteral("grid.obj"), obj), 0.0f));
        QCOMPARE(geo.mMeshes.size(), 1);
        const StructMesh &mesh = *geo.mMeshes.at(0);
        QVERIFY(mesh.vertices.size() > 65535);
        // 259 x 259 cells of two triangles make 402486 indices, all in one mesh that was not
        // split.
        QCOMPARE(mesh.indices.size(), (n - 1) * (n - 1) * 6);

        quint32 highest = 0;
        for (int i = 0; i < mesh.indices.size(); i += 3) {
            const quint32 ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
            QVERIFY(int(qMax(ia, qMax(ib, ic))) < mesh.vertices.size());
            highest = qMax(highest, qMax(ia, qMax(ib, ic)));
            // Every triangle stays inside one grid cell.
            const QVector3D a = mesh.vertices[int(ia)].position;
            const QVector3D b = mesh.vertices[int(ib)].position;
            const QVector3D c = mesh.vertices[int(ic)].position;
            // A cell's diagonal is about 1.41, while a step over two cells is 2. An index cut to
            // 16 bits would join distant vertices and exceed 1.5.
            if ((a - b).length() > 1.5f || (b - c).length() > 1.5f || (a - c).length() > 1.5f)
                QFAIL(qPrintable(QStringLiteral("triangle %1 spans more than one cell").arg(i / 3)));
        }
        // Without an index beyond 16 bits, the checks in the loop would prove nothing about wide
        // indices.
        QVERIFY(highest > 65535);
        QCOMPARE(geo.mBounds.maxX, float(n - 1));
        QCOMPARE(geo.mBounds.maxZ, float(n - 1));
    }

    void degenerateInputDoesNotCrash_data()
    {
        QTest::addColumn<QByteArray>("obj");
        QTest::newRow("comments only") << QByteArray("# nothing here\n");
        QTest::newRow("lines only") << QByteArray("v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2 3\n");
        QTest::newRow("single point") << QByteArray("v 1 2 3\np 1\n");
        // The face asks for vertex 9 although only two exist.
        QTest::newRow("face with bad index") << QByteArray("v 0 0 0\nv 1 0 0\nf 1 2 9\n");
    }
    void degenerateInputDoesNotCrash()
    {
        QFETCH(QByteArray, obj);
        MakeGeo3D geo;
        // Refusing the model and loading it are both accepted. What does load must give a finite
        // matrix, whole triangles and indices within the vertex list.
        if (geo.load3DModelInQuiet(writeFile(QStringLiteral("odd.obj"), obj), 1.0f)) {
            const QMatrix4x4 &m = geo.calcModelMatrix();
            for (int i = 0; i < 16; ++i)
                QVERIFY(std::isfinite(m.constData()[i]));
            for (const StructMeshPtr &mesh : geo.mMeshes) {
                QCOMPARE(mesh->indices.size() % 3, 0);
                for (quint32 index : mesh->indices)
                    QVERIFY(int(index) < mesh->vertices.size());
            }
        }
        QVERIFY(mMessages.isEmpty());
    }

    void shippedModelsFitTheirUse_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("block") << QStringLiteral("Models/block.obj");
        QTest::newRow("human") << QStringLiteral("Models/Human.obj");
        QTest::newRow("cylinder") << QStringLiteral("Models/cylinder.obj");
        QTest::newRow("arrow") << QStringLiteral("Models/arrow.obj");
        QTest::newRow("lamp") << QStringLiteral("Models/11_Lamp.obj");
        QTest::newRow("camera") << QStringLiteral("Models/12_camera.obj");
    }
    void shippedModelsFitTheirUse()
    {
        QFETCH(QString, file);
        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(appFilePath(file), 1.0f));
        // Raw extents in the file's own units; the size of 1 passed to the load changes the scale,
        // not these.
        const BoundingBox &b = geo.mBounds;
        const float w = b.maxX - b.minX, h = b.maxY - b.minY, d = b.maxZ - b.minZ;
        for (const StructMeshPtr &mesh : geo.mMeshes)
            QVERIFY(!mesh->indices.isEmpty());
        const QString name = QFileInfo(file).baseName();
        if (name == QLatin1String("block")) {
            QVERIFY(qFuzzyCompare(w, 1.0f) && qFuzzyCompare(h, 1.0f) && qFuzzyCompare(d, 1.0f));
        } else if (name == QLatin1String("cylinder")) {
            // Scaled by (2r, height, 2r): diameter and height must both fit to 1.
            QVERIFY(qFuzzyCompare(w, h) && qFuzzyCompare(d, h));
        } else if (name == QLatin1String("Human")) {
            QVERIFY(h > w && h > d);
            // Height is the largest extent, so it alone sets the scale and the placed figure is 1
            // high.
            QCOMPARE(geo.mScale.y() * h, 1.0f);
        } else if (name == QLatin1String("arrow")) {
            // Drawn without the normalising offset: the tail sits on the origin.
            QCOMPARE(b.maxX, 0.0f);
            QCOMPARE(b.minX, -1.0f);
            QVERIFY(w > h && w > d);
            // The arrow must lie evenly around the x axis, so each minimum is the negated maximum.
            // The added 1 keeps the relative comparison usable near zero.
            QVERIFY(qFuzzyCompare(b.minY + 1.0f, -b.maxY + 1.0f) && qFuzzyCompare(b.minZ + 1.0f, -b.maxZ + 1.0f));
        } else if (name == QLatin1String("11_Lamp")) {
            QCOMPARE(geo.mMeshes.size(), 4);
        } else if (name == QLatin1String("12_camera")) {
            // The lens reaches further towards +z than the body towards -z.
            QVERIFY(b.maxZ > -b.minZ);
        }
    }
};

TRELVO_TEST(TestMakeGeo3D, "MakeGeo3D")
#include "tst_MakeGeo3D.moc"
