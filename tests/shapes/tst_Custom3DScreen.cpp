/*
 * Checks what a Custom3DModel works out from a loaded model, without drawing it. Small OBJ texts
 * are written to a temporary folder and loaded with load3DModel; the tests then read bounds, face
 * quads, border vertices and transform straight from the fields. The bounds stay in file units,
 * while updateModelMatrix turns unit, scale and position into a transform in metres, so it has to
 * run after those change and before mTransform is read. Several tests are about refusal: an import
 * that fails must leave the model loaded before it in place.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "core/GlobalSettings.h"
#include "core/MakeGeo3D.h"
#include "core/MessageHelpers.h"
#include "shapes/Custom3DModel.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {
// A box from (0, 0, 0) to (1000, 500, 200) in file units.
const QByteArray kBoxObj = "o Box\n"
                           "v 0 0 0\nv 1000 0 0\nv 1000 500 0\nv 0 500 0\n"
                           "v 0 0 200\nv 1000 0 200\nv 1000 500 200\nv 0 500 200\n"
                           "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 4 3 7 8\nf 1 4 8 5\nf 2 6 7 3\n";

// A cube from (0, 0, 0) to (2, 2, 2) whose last corner is given as `last`.
QByteArray cubeObj(const QByteArray &last = "2 2 2")
{
    // `last` goes into the file as text, as the seventh vertex, so it can be "inf" or "nan" as
    // well as a number. Three of the six faces use that vertex, so a bad value there reaches the
    // surface and is not just a stray point.
    return "o Cube\n"
           "v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\n"
           "v 0 0 2\nv 2 0 2\nv "
           + last
           + "\nv 0 2 2\n"
             "f 1 2 3 4\nf 5 8 7 6\nf 1 5 6 2\nf 4 3 7 8\nf 1 4 8 5\nf 2 6 7 3\n";
}

bool custom3dFinite(const QMatrix4x4 &m)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m.constData()[i]))
            return false;
    return true;
}

// Compares the distance between the points, by default against 0.1 mm when they are in metres. A
// NaN in either makes the answer false.
bool custom3dNear(const QVector3D &a, const QVector3D &b, float eps = 1e-4f)
{
    return (a - b).length() < eps;
}

// qFuzzyCompare is relative and finds nothing but 0 itself equal to 0, so both sides are moved by
// 1 first: a minY of 0 is compared as 1 with 1. At 950 the tolerance is still only about 0.01 file
// units.
bool sameBox(const BoundingBox &b, float minX, float maxX, float minY, float maxY, float minZ, float maxZ)
{
    return qFuzzyCompare(b.minX + 1, minX + 1) && qFuzzyCompare(b.maxX + 1, maxX + 1)
           && qFuzzyCompare(b.minY + 1, minY + 1) && qFuzzyCompare(b.maxY + 1, maxY + 1)
           && qFuzzyCompare(b.minZ + 1, minZ + 1) && qFuzzyCompare(b.maxZ + 1, maxZ + 1);
}
} // namespace

class TestCustom3DScreen : public QObject
{
    Q_OBJECT
    QTemporaryDir mDir;
    QString mBoxFile;

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        mBoxFile = mDir.filePath("box.obj");
        QFile f(mBoxFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is closed, and its bytes written out, when f goes out of scope; the tests that
        // load mBoxFile depend on that.
        f.write(kBoxObj);
    }

    void newScreen()
    {
        Custom3DModel screen(nullptr);
        QCOMPARE(screen.mShapeType, int(ShapeCustom3D));
        QCOMPARE(screen.mWidth, 6.0f);
        QCOMPARE(screen.mHeight, 2.5f);
        QCOMPARE(screen.mDepth, 9.0f);
        // 2 stands for millimetres, 1 for centimetres and 0 for metres, as the rows of
        // unitAndScale_data show.
        QCOMPARE(screen.mLengthUnit, 2);
        QVERIFY(!screen.mSeeThrough);
        QCOMPARE(screen.getMaxSurfaceVertices(), 7000);
        QCOMPARE(screen.getBorderPrimitive(), GL_LINES);
        QVERIFY(!screen.getModelBounds());
        // No model yet: the room alone bounds the moves, nothing undefined.
        QPair<float, float> x, y, z;
        screen.getMoveRange(&x, &y, &z);
        QCOMPARE(x, qMakePair(-globalSettings.roomWidth / 2, globalSettings.roomWidth / 2));
        QCOMPARE(y, qMakePair(0.0f, globalSettings.roomHeight));
    }

    // The shipped car, in millimetres, stands on the floor at a car's size.
    void defaultCar()
    {
        Custom3DModel screen(nullptr);
        QVERIFY(screen.load3DModel(QString(), nullptr, Custom3DDefault));
        QVERIFY(screen.mDefaultLoaded);
        const BoundingBox *b = screen.getModelBounds();
        QVERIFY(b);
        QVERIFY(sameBox(*b, -950, 950, 0, 1450, -2150, 2150));
        QVERIFY(sameBox(screen.mBounds, -950, 950, 0, 1450, -2150, 2150));
        QCOMPARE(screen.mFace3DQuads.size(), 6);
        QCOMPARE(screen.getBorderVertexCount(), 48);

        screen.position = QVector3D(1, 0, 2);
        screen.updateModelMatrix();
        // The corner is given in file units: 950, 1450 and 2150 mm become 0.95, 1.45 and 2.15 m,
        // and the position (1, 0, 2) is added to that.
        QVERIFY(custom3dNear(screen.mTransform.map(QVector3D(950, 1450, 2150)), QVector3D(1.95f, 1.45f, 4.15f)));

        QPair<float, float> x, y, z;
        screen.getMoveRange(&x, &y, &z);
        // The car may move until it is just outside the room: with its centre at half the room's
        // width plus half its own 1.9 m, its near side touches the wall from outside. Downwards it
        // may sink by its full height of 1.45 m, and along z its length of 4.3 m counts. The
        // position set above does not enter the range.
        QVERIFY(qAbs(x.second - (globalSettings.roomWidth + 1.9f) / 2) < 1e-4f);
        QVERIFY(qAbs(y.first + 1.45f) < 1e-4f);
        QVERIFY(qAbs(z.second - (globalSettings.roomDepth + 4.3f) / 2) < 1e-4f);
    }

    void unitAndScale_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QVector3D>("corner");
        // The box is centred on x and z and stands on y = 0.
        QTest::newRow("mm") << 2 << 1.0f << QVector3D(0.5f, 0.5f, 0.1f);
        // The box's centre on x and z is (500, 100), so the corner (1000, 500, 200) becomes (500,
        // 500, 100) before scaling. Centimetres doubled make that 500 * 0.01 * 2 = 10, again 10,
        // and 100 * 0.01 * 2 = 2.
        QTest::newRow("cm, doubled") << 1 << 2.0f << QVector3D(10, 10, 2);
        QTest::newRow("m") << 0 << 1.0f << QVector3D(500, 500, 100);
    }

    void unitAndScale()
    {
        QFETCH(int, unit);
        QFETCH(float, scale);
        QFETCH(QVector3D, corner);
        Custom3DModel screen(nullptr);
        QVERIFY(screen.load3DModel(mBoxFile, nullptr, Custom3DImported));
        screen.mLengthUnit = unit;
        screen.mModelScale[0] = screen.mModelScale[1] = screen.mModelScale[2] = scale;
        screen.updateModelMatrix();
        QVERIFY(custom3dNear(screen.mTransform.map(QVector3D(1000, 500, 200)), corner));
    }

    // Face quads follow the box in their fixed corner order; the border
    // draws each face's four edges as line pairs.
    void faceQuadsAndBorder()
    {
        Custom3DModel screen(nullptr);
        // The arguments come in pairs, low then high, for x, y and z. Six different numbers let
        // each coordinate name its side: x = 2 can only be the right face and z = 6 the front one.
        screen.buildFaceQuads(1, 2, 3, 4, 5, 6);
        QCOMPARE(screen.mFace3DQuads.size(), 6);
        const Quad3D &right = screen.mFace3DQuads.at(3);
        QCOMPARE(right.corner(0), QVector3D(2, 4, 6));
        QCOMPARE(right.corner(3), QVector3D(2, 3, 5));
        const Quad3D &front = screen.mFace3DQuads.at(5);
        QCOMPARE(front.corner(1), QVector3D(2, 4, 6));
        QCOMPARE(front.corner(2), QVector3D(1, 3, 6));

        screen.mBorderColor = QColor(255, 0, 0);
        screen.createBorder();
        QCOMPARE(screen.mBorders.size(), 48);
        // top face: corners 1-2, 2-4, 4-3, 3-1
        const QVector<QVector3D> want{{1, 4, 5}, {2, 4, 5}, {2, 4, 5}, {2, 4, 6},
                                      {2, 4, 6}, {1, 4, 6}, {1, 4, 6}, {1, 4, 5}};
        // Corners are numbered row by row, so 4 lies diagonally across from 1 and the outline has
        // to go 1, 2, 4, 3. With GL_LINES nothing is shared between segments, so the corner ending
        // one edge is repeated to start the next.
        for (int i = 0; i < 8; ++i) {
            const GLVertex &v = screen.mBorders.at(i);
            QCOMPARE(QVector3D(v.position[0], v.position[1], v.position[2]), want.at(i));
        }
        QCOMPARE(screen.mBorders.first().color[0], 1.0f);
        QCOMPARE(screen.mBorders.first().texcoord[0], -1.0f);
    }

    // A failed import leaves the screen with the last good model: type,
    // file, bounds, quads and border; a rebuild reloads that model.
    void failedImportKeepsTheLastModel()
    {
        Custom3DModel screen(nullptr);
        QVERIFY(screen.load3DModel(mBoxFile, nullptr, Custom3DImported));
        QVERIFY(screen.mImportLoaded);
        const QVector<GLVertex> border = screen.mBorders;
        QVERIFY(!screen.load3DModel(mDir.filePath("missing.obj"), nullptr, Custom3DImported));
        QVERIFY(screen.mImportLoaded);
        QCOMPARE(screen.mModelFile, mBoxFile);
        QVERIFY(screen.getModelBounds() && sameBox(*screen.getModelBounds(), 0, 1000, 0, 500, 0, 200));
        QVERIFY(sameBox(screen.mBounds, 0, 1000, 0, 500, 0, 200));
        QCOMPARE(screen.mBorders.size(), border.size());
        QCOMPARE(screen.mFace3DQuads.size(), 6);

        // Over the default model a refused import keeps the default one shown.
        QVERIFY(screen.load3DModel(QString(), nullptr, Custom3DDefault));
        // The box import from before is still held at this point, so the refusal must return to
        // the type shown last, not to the last import that worked.
        QVERIFY(!screen.load3DModel(mDir.filePath("missing.obj"), nullptr, Custom3DImported));
        QCOMPARE(screen.mShape3DType, int(Custom3DDefault));
        QCOMPARE(screen.currentGeo(), screen.mDefaultGeo);
        QVERIFY(sameBox(screen.mBounds, -950, 950, 0, 1450, -2150, 2150));
    }

    // Files with nothing to show or with coordinates no transform can hold
    // are refused with a message and the screen stays as it was; a byte-order
    // mark or a material library line does not keep a good model out.
    void importTable_data()
    {
        QTest::addColumn<QByteArray>("obj");
        QTest::addColumn<QString>("message"); // empty: the cube imports

        const QString noSurface = QStringLiteral("The model has no surfaces: %1");
        const QString badNumbers =
            QStringLiteral("The model has coordinates that are infinite, not a number or beyond 1e15: %1");
        // Bytes no OBJ statement starts with, as in a picture or an archive.
        QByteArray junk(4096, '\0');
        // The fixed seed gives the same bytes in every run, and unsigned overflow simply wraps.
        // The shift by 25 leaves the top 7 bits, 0 to 127, and 0x80 lifts them to 128 to 255, so
        // no byte is an ASCII letter, a space or a line end.
        quint32 seed = 12345;
        for (char &c : junk) {
            seed = seed * 1103515245u + 12345u;
            c = char(0x80u | (seed >> 25));
        }
        QTest::newRow("binary junk") << junk << noSurface;
        QTest::newRow("comments only") << QByteArray("# exported by hand\n# nothing else follows\n") << noSurface;
        QTest::newRow("points only") << QByteArray("v 0 0 0\nv 1 0 0\nv 1 1 0\np 1 2 3\n") << noSurface;
        QTest::newRow("lines only") << QByteArray("v 0 0 0\nv 1 0 0\nv 1 1 0\nl 1 2 3 1\n") << noSurface;
        QTest::newRow("inf vertex") << cubeObj("inf 2 2") << badNumbers;
        QTest::newRow("nan vertex") << cubeObj("2 nan 2") << badNumbers;
        QTest::newRow("1e39 vertex") << cubeObj("2 2 1e39") << badNumbers;
        // -3e38 still fits in a float, unlike 1e39 in the row above, whose limit is about 3.4e38.
        // It is refused for its size alone, and the sign shows that the magnitude is what counts.
        QTest::newRow("beyond 1e15") << cubeObj("2 2 -3e38") << badNumbers;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + cubeObj() << QString();
        // "." is the folder of the copy the importer reads.
        QTest::newRow("mtllib naming a folder") << "mtllib .\nusemtl skin\n" + cubeObj() << QString();
        QTest::newRow("mtllib naming an absolute path")
            << "mtllib " + QFileInfo(mDir.path()).absoluteFilePath().toUtf8() + "\n" + cubeObj() << QString();
    }

    void importTable()
    {
        QFETCH(QByteArray, obj);
        QFETCH(QString, message);
        const QString file = mDir.filePath("import.obj");
        QFile f(file);
        // Each row reuses the same file name; opening for writing empties the file first, and the
        // close below puts the bytes on disk before the import reads them.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(obj) == obj.size());
        f.close();
        QStringList messages;
        // The responder answers with the default button and notes the text. It refers to the local
        // list, so it must not be called once this function has returned.
        setMessageResponder([&messages](const QString &, const QString &text, int, int defaultButton) {
            messages << text;
            return defaultButton;
        });

        Custom3DModel screen(nullptr);
        QVERIFY(screen.load3DModel(mBoxFile, nullptr, Custom3DImported));
        screen.updateModelMatrix();
        const QMatrix4x4 transform = screen.mTransform;
        // Keeps the mesh pointer itself, so that a refused import can be told from one that
        // rebuilt an equal mesh. value(0) gives an empty pointer instead of asserting when there
        // is no mesh.
        const StructMeshPtr mesh = screen.mImportGeo->mMeshes.value(0);
        const QVector<GLVertex> border = screen.mBorders;

        const bool ok = screen.load3DModel(file, nullptr, Custom3DImported);
        screen.updateModelMatrix();
        // Comes before the checks because a failing check leaves the function at once and would
        // skip it.
        testsupport::initTestEnvironment();
        if (message.isEmpty()) {
            QVERIFY2(ok, qPrintable(messages.join(QLatin1Char('\n'))));
            QVERIFY(messages.isEmpty());
            QCOMPARE(screen.mModelFile, file);
            QVERIFY(sameBox(screen.mBounds, 0, 2, 0, 2, 0, 2));
            QCOMPARE(screen.mImportGeo->mMeshes.size(), 1);
            // 6 quads are split into 2 triangles of 3 indices each, which makes 36.
            QCOMPARE(screen.mImportGeo->mMeshes.at(0)->indices.size(), 36);
        } else {
            QVERIFY(!ok);
            QCOMPARE(messages, QStringList(message.arg(file)));
            QVERIFY(screen.mImportLoaded);
            QCOMPARE(screen.mShape3DType, int(Custom3DImported));
            QCOMPARE(screen.mModelFile, mBoxFile);
            QCOMPARE(screen.mImportGeo->mMeshes.value(0), mesh);
            QVERIFY(sameBox(screen.mBounds, 0, 1000, 0, 500, 0, 200));
            // updateModelMatrix has run again since the refusal, so equality here means that the
            // inputs of the transform were kept too.
            QCOMPARE(screen.mTransform, transform);
            QCOMPARE(screen.mBorders.size(), border.size());
            for (int i = 0; i < border.size(); ++i)
                QCOMPARE(QVector3D(screen.mBorders[i].position[0], screen.mBorders[i].position[1],
                                   screen.mBorders[i].position[2]),
                         QVector3D(border[i].position[0], border[i].position[1], border[i].position[2]));
        }
        // Reached by accepted and refused rows alike: in neither case may an infinite or undefined
        // coordinate get through to the transform or the move range.
        QVERIFY(custom3dFinite(screen.mTransform));
        QPair<float, float> x, y, z;
        screen.getMoveRange(&x, &y, &z);
        for (float v : {x.first, x.second, y.first, y.second, z.first, z.second})
            QVERIFY(std::isfinite(v));
    }

    // A model embedded in a project has no path: it loads from its bytes.
    void reloadFromEmbeddedData()
    {
        Custom3DModel screen(nullptr);
        // The type is set by hand and mModelFile stays empty, so the bytes are the only source the
        // reload has.
        screen.mShape3DType = Custom3DImported;
        screen.mModelData = kBoxObj;
        QVERIFY(screen.reload3DModel(nullptr));
        QVERIFY(screen.mImportLoaded);
        QVERIFY(sameBox(screen.mBounds, 0, 1000, 0, 500, 0, 200));
        // Loaded: a reload only rebuilds quads and border.
        screen.mFace3DQuads.clear();
        // The quads were emptied just before, so finding six again shows that this call rebuilt
        // them.
        QVERIFY(screen.reload3DModel(nullptr));
        QCOMPARE(screen.mFace3DQuads.size(), 6);

        // Switching back to the default model keeps the import for later.
        QVERIFY(screen.load3DModel(QString(), nullptr, Custom3DDefault));
        QVERIFY(sameBox(screen.mBounds, -950, 950, 0, 1450, -2150, 2150));
        QVERIFY(screen.mImportGeo && screen.mImportLoaded);
    }

    void copyCarriesTheUnitOnly()
    {
        Custom3DModel src(nullptr);
        QVERIFY(src.load3DModel(mBoxFile, nullptr, Custom3DImported));
        src.mLengthUnit = 1;
        src.mModelScale[1] = 3.0f;
        Custom3DModel copy(nullptr);
        copy.copyFrom(src);
        QCOMPARE(copy.mLengthUnit, 1);
        QCOMPARE(copy.mModelScale[1], 3.0f);
        // The unit and the scale are carried over, but not the file, the type, the geometry or the
        // bounds, so the copy has no model until one is loaded into it.
        QVERIFY(copy.mModelFile.isEmpty());
        QCOMPARE(copy.mShape3DType, int(Custom3DDefault));
        QVERIFY(!copy.mImportGeo && !copy.getModelBounds());
        QCOMPARE(copy.position, QVector3D(0.5f, 0, 0.5f));
    }
};

TRELVO_TEST(TestCustom3DScreen, "Custom3DScreen")
#include "tst_Custom3DScreen.moc"
