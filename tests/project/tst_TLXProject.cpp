/*
 * Builds scenes through the shared fixture f, has them written as JSON bytes, alters those bytes
 * or supplies raw JSON, reads them and compares models, messages and bytes. The fixture lives for
 * the whole run: initTestCase sets it up and keeps a small reference file in mGood, and init
 * clears the scene before each test and data row. Round trips write, read and write again, because
 * equal bytes cover far more fields than the single compares. Tests of bad input count what
 * reached modelRegistry. Tests that change the locale, the projector limit or the model alias
 * table put them back, since these are global and outlive a test.
 */
#include "projectfixture.h"
#include "testregistry.h"

#include "view3d/OrvixScene.h"

#include <QImage>
#include <QRegExp>

#include <cmath>
#include <limits>
#include <QLocale>

// Writing and reading whole projects: a scene of every kind survives a
// write and a read, the written figures, the refusals and repairs of bad
// input, and the custom lenses a project brings.
class TestTLXProject : public QObject
{
    Q_OBJECT

    ProjectFixture f;
    // The reference file, written once in initTestCase and not changed afterwards. Tests of bad
    // input open it last and expect the next write to give the same bytes, which shows that
    // nothing of the file before it stayed behind.
    QByteArray mGood;

    // Writes the mesh for the custom screen: the eight corners of a cube with edges of 1000 units
    // and four of its six sides, z = 0, z = 1000, y = 0 and y = 1000. The two sides across x stay
    // open. The returned path goes to load3DModel.
    QString writeObj()
    {
        const QString path = f.dir.filePath(QStringLiteral("cube.obj"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("v 0 0 0\nv 1000 0 0\nv 1000 1000 0\nv 0 1000 0\nv 0 0 1000\nv 1000 0 1000\n"
                       "v 1000 1000 1000\nv 0 1000 1000\nf 1 2 3 4\nf 5 6 7 8\nf 1 2 6 5\nf 4 3 7 8\n");
        return path;
    }

    // Saves a one-coloured image of 16 by 8 pixels and returns its path. The picture has to be on
    // disk because loadProjectionTextureFile must succeed with it, and mHasTexture is checked
    // again after the project was read.
    QString writePng()
    {
        const QString path = f.dir.filePath(QStringLiteral("pattern.png"));
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }

    // Every kind, each with values other than its defaults.
    void buildEveryKind()
    {
        SceneObject *root = f.root;
        root->name = QStringLiteral("Hall");
        auto *room = f.add<SpaceModel>(QStringLiteral("Room"), ObjSpace, root);
        // The room size is held twice, in globalSettings and in the space model, so both are set
        // in one go and agree when the scene is written. The round trip later finds the width of
        // 12.5 in globalSettings.
        globalSettings.roomWidth = room->width = 12.5f;
        globalSettings.roomHeight = room->height = 5.25f;
        globalSettings.roomDepth = room->depth = 14.0f;
        // With the reference at the front centre and a depth of 14, the reference point lies half
        // the depth from the middle, at z = -7. The round trip expects exactly that in refPos.
        room->setRefCoordType(RefFrontCenter);
        room->refAxisVisible = false;
        room->floorGridsVisible = false;
        room->wallGridsVisible = true;
        room->floorTextVisible = false;
        room->floorVisible = false;
        room->backgroundColor = QColor(1, 2, 3);
        room->floorColor = QColor(4, 5, 6);
        room->gridColor = QColor(7, 8, 9);
        room->textColor = QColor(10, 11, 12);
        // The first measure is visible and runs from (0, 1, -2) to (3, 0, 4), the second is hidden
        // and runs from (0.5, 1, -2) to (3, 0.25, 4). As they differ, entries that change places
        // on reading change the second write.
        for (int i = 0; i < 2; ++i) {
            MeasureModel *m = room->addMeasure();
            m->name = QStringLiteral("Measure %1").arg(i + 1);
            m->visible = i == 0;
            m->endPoints[0]->position = QVector3D(0.5f * i, 1.0f, -2.0f);
            m->endPoints[1]->position = QVector3D(3.0f, 0.25f * i, 4.0f);
        }
        // A preset room type stands beside a custom figure of 150. After the read ambientLux is
        // 20, so the preset decides the light level while the custom figure is only kept.
        globalSettings.ambientType = AmbientTheatreRoom;
        globalSettings.customAmbientLux = 150.0f;

        auto *light = f.add<LightingSourceModel>(QStringLiteral("Lamp"), ObjLighting, root);
        light->position = QVector3D(1.5f, 3.0f, -2.25f);
        light->intensity = 0.7f;
        light->visible = false;
        auto *camera = f.add<CameraModel>(QStringLiteral("Cam"), ObjCamera, root);
        camera->position = QVector3D(0.0f, 1.7f, 5.0f);
        camera->rotation = QVector3D(-10.0f, 7.3f, 0.0f);
        camera->fov = 60.0f;
        camera->visible = true;
        // The three block types carry the same full set of box, human and cylinder sizes, so sizes
        // that belong to another shape are present too. Place, turn and colour follow the type:
        // type 2 stands at x = 2, turned by 30 degrees, with a green of 20.
        for (int type = 0; type < 3; ++type) {
            auto *block = f.add<BlockModel>(QStringLiteral("Block %1").arg(type), ObjBlock, root);
            block->blockType = type;
            block->position = QVector3D(type, 0.0f, -1.0f);
            block->rotation = QVector3D(0.0f, 15.0f * type, 0.0f);
            block->boxWidth = 0.6f;
            block->boxHeight = 1.8f;
            block->boxDepth = 0.4f;
            block->humanHeight = 1.65f;
            block->cylinderRadius = 0.35f;
            block->cylinderHeight = 2.1f;
            block->color = QColor(200, 10 * type, 30);
        }

        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, root);
        // This order fixes the indices used below and in the round trip, where all[i] and
        // modelRegistry.screens.models.at(i) are the same kind. Moving an entry breaks the static
        // casts of entries 0, 1 and 8 and the check that entry 3 is a half dome.
        const int kinds[] = {ObjFlat, ObjCurved, ObjFulldome, ObjHalfdome, ObjPartialdome,
                             ObjHorseshoe, ObjCylinder, ObjRoundcave, ObjCustom3D};
        QList<ScreenShapeModel *> all;
        for (int kind : kinds) {
            auto *s = f.add<ScreenShapeModel>(objectTypeNames.value(kind) + QStringLiteral(" 1"), kind, screens);
            QVERIFY(s);
            all << s;
            // The kind goes into the depth and into one channel of each colour, so no two screens
            // are written alike and a screen read in another's place is noticed.
            s->position = QVector3D(0.25f, 0.5f, -3.0f - kind);
            s->mOpacity = 80.0f;
            s->mScreenGain = 1.25f;
            s->mSeeThrough = true;
            // Border and grid lines take opposite values from the parity of the kind. On each
            // screen one is on and the other off, so reading one into the other changes the second
            // write.
            s->mShowBorder = kind % 2;
            s->mShowGridLines = !(kind % 2);
            s->mScreenColor = QColor(kind, 100, 200);
            s->mGridLineColor = QColor(9, kind, 9);
            s->mBorderColor = QColor(250, 250, kind);
            // Only the cylinder projects from the rear, which puts both values of the flag into
            // one file.
            s->mRearProjection = kind == ObjCylinder;
            s->mLayoutRule = 2;
            s->mDistModel = QStringLiteral("QZ-N7000U");
            s->mDistLens = QStringLiteral("QZ-LZ13");
            s->mQtyModel = QStringLiteral("QZ-N5200U");
            s->mLayoutDistance = 6.5f;
            s->mDistLumLimit = 150.0f;
            s->mQtyLumLimit = 250.0f;
            s->mQtyImageSizeLimit = 120.0f;
            s->mOffsetH = 0.25f;
            s->mOffsetV = -0.5f;
            // The horizontal and vertical blends differ in amount and in type, 12.5 with type 1
            // against 20 with type 2, so crossing the two directions shows.
            s->mBlendH = 12.5f;
            s->mBlendTypeH = 1;
            s->mBlendV = 20.0f;
            s->mBlendTypeV = 2;
            s->mTexturePath = f.dir.filePath(QStringLiteral("screen.png"));
            s->mTextureVisible = true;
            s->mTextureBlended = false;
            // Two separate row counts with different values. The first is the one stored under "By
            // quantity", and the round trip checks that 2 and 3 return to their own fields.
            s->mQtyRows = 2;
            s->mRows = 3;
            f.node(QStringLiteral("MyProjector"), ObjProjectorGroup, s->owner);
        }
        auto *flat = static_cast<FlatScreenModel *>(all[0]);
        flat->mWidth = 6.0f;
        flat->mHeight = 3.375f;
        flat->mAspectRatio = AR_16_9;
        flat->rotation = QVector3D(0.0f, 5.0f, 0.0f);
        auto *curved = static_cast<CurvedScreenModel *>(all[1]);
        curved->mRadius = 7.0f;
        curved->mWidth = 7.5f;
        curved->mStickToWall = WallBack;
        // Three different radii go with the ellipsoid flag, so a radius that is read into the
        // wrong field changes the second write.
        all[2]->mRadius = 4.0f;
        all[2]->mRadius2 = 4.5f;
        all[2]->mRadius3 = 3.5f;
        all[2]->mEllipsoid = true;
        all[2]->mOpenRate = 80.0f;
        all[2]->mPan = 30.0f;
        all[2]->mTilt = 10.0f;
        all[3]->mCapSize = 60.0f;
        all[3]->mRadius = 3.0f;
        all[3]->mInRoomCenter = true;
        all[4]->mRadius = 3.142f;
        all[4]->mTopOpening = 50.0f;
        all[4]->mBottomOpening = 40.0f;
        all[4]->mRingOpening = 25.0f;
        all[4]->mPan = 12.3f;
        all[5]->mHeight = 3.0f;
        all[5]->mLegLength = 4.0f;
        all[5]->mFlatRatio = 0.5f;
        all[5]->rotation.setY(30.0f);
        all[6]->mRadius1 = 3.0f;
        all[6]->mRadius2 = 3.5f;
        all[6]->mRingOpening = 40.0f;
        all[7]->mDepth = 7.0f;
        all[7]->mFrontOpen = true;
        all[7]->mRightOpen = true;
        auto *custom = static_cast<Custom3DModel *>(all[8]);
        // The mesh is loaded from a real file before scale and unit are changed. After the round
        // trip mImportLoaded must be true again, so opening a project has to bring back the mesh
        // and not only its settings.
        QVERIFY(custom->load3DModel(writeObj(), nullptr, Custom3DImported));
        custom->mModelScale[0] = 1.5f;
        custom->mLengthUnit = UnitCentimetre;
        custom->rotation = QVector3D(0.0f, 45.1f, 0.0f);

        ProjectorModel *own = f.addProjector(QStringLiteral("P own"), flat->owner, QStringLiteral("QZ-N5200U"),
                                             LensSelf, QString());
        QVERIFY(own);
        // The figures here have no more decimals than the file holds: three for a position, one
        // for an angle or the zoom, two for the lens shift. They therefore survive the text form,
        // whereas 1.23456 would come back as 1.235.
        own->position = QVector3D(1.235f, 2.0f, 3.0f);
        own->rotation = QVector3D(-5.0f, 12.3f, 0.0f);
        own->mZoom = 55.5f;
        own->mLensShift.shiftH = 3.46f;
        own->mKeystoneActive = true;
        own->mKeystoneH = 4.0f;
        own->mKeystoneV = -2.5f;
        QVERIFY(own->loadProjectionTextureFile(writePng()));
        own->mTextureVisible = true;
        own->mGuideLineMode = GuideLineOff;
        own->mFrustumType = 2;
        own->mTestPatternType = 2;
        own->mNameLabelBgVisible = true;
        // Blend widths in pixels and blend percents are independent fields in the same order of
        // edges, index 1 being the right one. The right edge has 192 pixels, a tenth of an image
        // 1920 wide, but 12.5 percent, so a reader that derived one from the other would be
        // caught.
        own->mEdgeBlendBounds = {{0, 192, 0, 120}};
        own->mBlendEdgePercents = {{0.0f, 12.5f, 0.0f, 20.0f}};

        ProjectorModel *ceiling = f.addProjector(QStringLiteral("P ceiling"), flat->owner,
                                                 QStringLiteral("QZ-N7000U"), LensOfficial, QStringLiteral("QZ-LZ13"));
        QVERIFY(ceiling);
        // Covers a projector that hangs from the ceiling, has an official lens and a negative
        // vertical shift. The round trip expects the shift back as -10, with its sign and
        // independent of the installation.
        ceiling->setInstallation(InstallCeiling);
        ceiling->mLensShift.shiftV = -10.0f;

        // The lens is put into the lens library first and the projector then names it by its part
        // name. The project carries the lens in its Supplement part, where the round trip looks up
        // "MyLens".
        CustomLens lens;
        lens.partName = QStringLiteral("MyLens");
        lens.throwRatioMin = 1.2f;
        lens.throwRatioMax = 1.8f;
        QVERIFY(customLensModel->addCustomLens(lens));
        QVERIFY(f.addProjector(QStringLiteral("P custom"), all[2]->owner, QStringLiteral("QZ-N7000U"), LensCustom,
                               QStringLiteral("MyLens")));

        // The label hangs on the flat screen's own node and not on the root, so the round trip can
        // check that the parent is "Flat 1" and a label does not drift to another level.
        auto *label = f.add<LabelModel>(QStringLiteral("Tag"), ObjLabel, flat->owner);
        label->text = QStringLiteral("Front screen");
        label->alignment = LabelAlignRight;
        label->fontSize = 0.45f;
        label->transparent = false;
        label->textColor = QColor(1, 200, 3);
    }

private slots:
    // Runs once, before the test functions and also before their data functions. The order matters
    // for malformed_data, which cuts mGood in half for one of its rows. The scene is cleared after
    // the write, as mGood alone is needed later.
    void initTestCase()
    {
        f.setUp();
        // A small scene of the good file that follows each malformed one.
        f.add<SpaceModel>(QStringLiteral("Room"), ObjSpace, f.root);
        // The reference scene is small but has a room, a screen, a projector and a light, so
        // remains of a damaged file among these would alter its bytes.
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, f.root);
        auto *flat = f.add<FlatScreenModel>(QStringLiteral("Wall"), ObjFlat, screens);
        flat->mWidth = 5.0f;
        f.addProjector(QStringLiteral("P1"), flat->owner, QStringLiteral("QZ-N5200U"), LensSelf, QString());
        f.add<LightingSourceModel>(QStringLiteral("Lamp"), ObjLighting, f.root);
        mGood = f.write();
        f.clearScene();
    }

    void cleanupTestCase() { f.tearDown(); }

    // QtTest calls this before each test function and again before each data row. The tests rely
    // on it for paths such as Scene/Children/0, which count only the nodes the test itself adds.
    void init() { f.clearScene(); }

    // Writes the full scene, reads the bytes and writes again. The two texts must be identical,
    // which covers fields that no single compare names. The compares that follow look into the
    // models, because a field that is missing from both texts would not make them differ.
    void everyKindSurvivesAWriteAndARead()
    {
        buildEveryKind();
        const QByteArray first = f.write();
        QVERIFY(f.open(first));
        // A file the program wrote itself must open without a single message. On failure the
        // messages are joined and shown, since the bare count would not tell what the reader
        // objected to.
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(QLatin1Char('|'))));
        const QByteArray second = f.write();
        QCOMPARE(second, first);

        QCOMPARE(modelRegistry.screens.size(), 9);
        QCOMPARE(modelRegistry.projectors.size(), 3);
        QCOMPARE(modelRegistry.blocks.size(), 3);
        QCOMPARE(f.root->name, QStringLiteral("Hall"));
        QCOMPARE(globalSettings.roomWidth, 12.5f);
        QCOMPARE(globalSettings.ambientType, int(AmbientTheatreRoom));
        QCOMPARE(globalSettings.ambientLux, 20.0f);
        QCOMPARE(currentSpace->measures.size(), 2);
        QCOMPARE(currentSpace->refPos, QVector3D(0.0f, 0.0f, -7.0f));
        // The dynamic cast checks two things in one step: the fourth entry was created as a half
        // dome class, and the screens were read in the order in which they were written.
        auto *half = dynamic_cast<HalfdomeModel *>(modelRegistry.screens.models.at(3));
        QVERIFY(half);
        QCOMPARE(half->mCapSize, 60.0f);
        // Projectors are registered in the order of the file: the one with its own lens, the
        // ceiling one, then the one with the custom lens. The indices 0, 1 and 2 below depend on
        // it.
        ProjectorModel *ceiling = modelRegistry.projectors.models.at(1);
        QCOMPARE(ceiling->mInstallation, int(InstallCeiling));
        QCOMPARE(ceiling->mLensShift.shiftV, -10.0f);
        QCOMPARE(ceiling->mLensPartName, QStringLiteral("QZ-LZ13"));
        ProjectorModel *own = modelRegistry.projectors.models.at(0);
        QVERIFY(own->mHasTexture);
        QVERIFY(own->mKeystoneActive);
        QCOMPARE(own->mEdgeBlendBounds, (std::array<int, 4>{{0, 192, 0, 120}}));
        QCOMPARE(own->mBlendEdgePercents[3], 20.0f);
        QCOMPARE(modelRegistry.screens.models.first()->mQtyRows, 2);
        QCOMPARE(modelRegistry.screens.models.first()->mRows, 3);
        QCOMPARE(modelRegistry.projectors.models.at(2)->mLensSource, int(LensCustom));
        auto *custom = dynamic_cast<Custom3DModel *>(modelRegistry.screens.models.at(8));
        QVERIFY(custom && custom->mImportLoaded);
        LabelModel *label = modelRegistry.labels.models.at(0);
        QCOMPARE(label->alignment, int(LabelAlignRight));
        // The label's owner is its own node, and the parent of that node is the screen. The name
        // comes from the kind's name with " 1" added in buildEveryKind.
        QCOMPARE(label->owner->parent->name, QStringLiteral("Flat 1"));
        QCOMPARE(valueAt(first, QStringLiteral("Supplement/myOptionalLens/0/Part Name")).toString(),
                 QStringLiteral("MyLens"));
    }

    // The same figures are expected from both rows, so a locale with a decimal comma must not
    // reach the file.
    void writtenFigures_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << QStringLiteral("C");
        QTest::newRow("German, decimal comma") << QStringLiteral("de_DE");
    }

    // Sets values with more decimals than the file keeps, writes once and compares the text of
    // each figure. The comparison is by string, because the number of decimals and the kept
    // trailing zeros are part of the format: 8 has to read "8.000".
    void writtenFigures()
    {
        QFETCH(QString, locale);
        // A default-constructed QLocale is a copy of the current default, so it can be put back
        // after the write.
        const QLocale saved;
        const bool savedComma = decimalPointComma;
        QLocale::setDefault(QLocale(locale));
        // The program has its own switch for the decimal comma beside Qt's default locale. Both
        // are set together, so that either of them would be noticed if it influenced the written
        // numbers.
        decimalPointComma = locale != QStringLiteral("C");

        SceneObject *root = f.root;
        f.add<SpaceModel>(QStringLiteral("Room"), ObjSpace, root);
        f.add<LightingSourceModel>(QStringLiteral("Lamp"), ObjLighting, root)->position = QVector3D(1.5f, 3.0f, -2.25f);
        f.add<CameraModel>(QStringLiteral("Cam"), ObjCamera, root);
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, root);
        auto *flat = f.add<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat, screens);
        flat->mOpacity = 37.6f;
        f.add<PartialdomeModel>(QStringLiteral("Part"), ObjPartialdome, screens)->mRadius = 3.14159f;
        f.add<HorseshoeModel>(QStringLiteral("Shoe"), ObjHorseshoe, screens)->mHeight = 2.9996f;
        f.add<HalfdomeModel>(QStringLiteral("Half"), ObjHalfdome, screens)->mCapSize = 60.0f;
        ProjectorModel *prj = f.addProjector(QStringLiteral("P"), flat->owner, QStringLiteral("QZ-N5200U"), LensSelf,
                                             QString());
        prj->position.setX(1.23456f);
        prj->rotation.setY(12.34f);
        prj->mZoom = 55.55f;
        prj->mLensShift.shiftH = 3.456f;
        prj->mKeystoneH = 4.0f;
        const QByteArray text = f.write();
        // The globals are put back before the first compare. A failing QCOMPARE returns from the
        // function at once, and a later restore would then leave the German locale to the tests
        // that follow.
        QLocale::setDefault(saved);
        decimalPointComma = savedComma;

        // Paths count children from zero in the order they were added: 0 is the room, 1 the lamp,
        // 2 the camera and 3 the screen group with its four screens. The decimals depend on the
        // field: opacity has none, so 37.6 becomes "38", while 2.9996 rounds up to "3.000". The
        // half dome's cap size of 60 is stored as an open rate of "140.0", not as the same number.
        const QList<QPair<QString, QString>> figures = {
            {QStringLiteral("Scene/Children/0/Dimensions/Width"), QStringLiteral("8.000")},
            {QStringLiteral("Scene/Children/0/Dimensions/Height"), QStringLiteral("4.500")},
            {QStringLiteral("Scene/Children/0/Dimensions/Depth"), QStringLiteral("10.000")},
            {QStringLiteral("Scene/Children/0/Ambient/CustBrightness"), QStringLiteral("280.0")},
            {QStringLiteral("Scene/Children/1/Position/Z"), QStringLiteral("-2.250")},
            {QStringLiteral("Scene/Children/1/Property/Intensity"), QStringLiteral("1.0")},
            {QStringLiteral("Scene/Children/2/Property/FOV"), QStringLiteral("75.0")},
            {QStringLiteral("Scene/Children/3/Children/0/Property/Opacity"), QStringLiteral("38")},
            {QStringLiteral("Scene/Children/3/Children/1/Shape/Radius"), QStringLiteral("3.142")},
            {QStringLiteral("Scene/Children/3/Children/2/Shape/Height"), QStringLiteral("3.000")},
            {QStringLiteral("Scene/Children/3/Children/3/Shape/Open rate"), QStringLiteral("140.0")},
        };
        for (const auto &figure : figures)
            QCOMPARE(valueAt(text, figure.first).toString(), figure.second);
        // The path leads through the screen group and the flat screen to its projector group and
        // then to the projector, which explains the last two zeros.
        const QString prjPath = QStringLiteral("Scene/Children/3/Children/0/Children/0/Children/0/");
        QCOMPARE(valueAt(text, prjPath + QStringLiteral("Position/X")).toString(), QStringLiteral("1.235"));
        QCOMPARE(valueAt(text, prjPath + QStringLiteral("Position/Rotate Y")).toString(), QStringLiteral("12.3"));
        // 55.55 has no exact float. The nearest one is about 55.549999, just below the half, so
        // one decimal gives "55.5" and not "55.6".
        QCOMPARE(valueAt(text, prjPath + QStringLiteral("Lens/Zoom")).toString(), QStringLiteral("55.5"));
        QCOMPARE(valueAt(text, prjPath + QStringLiteral("Lens/Shift H")).toString(), QStringLiteral("3.46"));
        QCOMPARE(valueAt(text, prjPath + QStringLiteral("Keystone/Horizontal")).toString(), QStringLiteral("4.0"));
        // No exponent, no "nan", no "inf", no decimal comma anywhere.
        QVERIFY(plainNumbers(text));
        // Looks for a quoted number with a comma between its digits. Commas that separate JSON
        // entries stand outside the quotes and do not match.
        QVERIFY(!QString::fromUtf8(text).contains(QRegExp(QStringLiteral("\"-?[0-9]+,[0-9]+\""))));
    }

    // JSON has no notation for NaN or infinity, so such values are written as zero and the file
    // stays readable. Small and huge finite values are tested along with them, as they tempt a
    // formatter into an exponent.
    void nonFiniteValuesAreWrittenAsZero()
    {
        auto *light = f.add<LightingSourceModel>(QStringLiteral("Lamp"), ObjLighting, f.root);
        // The third value is finite but vanishes at three decimals. It must be written as "0.000",
        // without the minus sign that plain rounding of -0.0001 would leave.
        light->position = QVector3D(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                    -0.0001f);
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, f.root);
        auto *flat = f.add<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat, screens);
        flat->mLayoutDistance = std::numeric_limits<float>::infinity();
        // 1e-7 and 3e20 are valid floats whose shortest form uses an exponent. plainNumbers checks
        // the whole text for such forms, so no path is needed for them.
        flat->mOffsetH = 1e-7f;
        flat->mQtyImageSizeLimit = 3e20f;
        const QByteArray text = f.write();
        QCOMPARE(valueAt(text, QStringLiteral("Scene/Children/0/Position/X")).toString(), QStringLiteral("0.000"));
        QCOMPARE(valueAt(text, QStringLiteral("Scene/Children/0/Position/Y")).toString(), QStringLiteral("0.000"));
        QCOMPARE(valueAt(text, QStringLiteral("Scene/Children/0/Position/Z")).toString(), QStringLiteral("0.000"));
        QVERIFY(plainNumbers(text));
        // The layout distance is a JSON number and not a text like the positions, so it is
        // compared as a double.
        QCOMPARE(valueAt(text, QStringLiteral("Scene/Children/1/Children/0/Layout assist/By distance/Distance")).toDouble(),
                 0.0);
    }

    // A projector's blend zones and a layout's rows from a file stay within
    // the image and what the layout assist offers.
    void blendZonesAndLayoutRowsAreReadWithinRange_data()
    {
        QTest::addColumn<QJsonValue>("width");
        QTest::addColumn<QJsonValue>("percent");
        QTest::addColumn<QJsonValue>("rows");
        QTest::addColumn<int>("readWidth");
        QTest::addColumn<float>("readPercent");
        QTest::addColumn<int>("readRows");
        QTest::newRow("as written") << QJsonValue(192) << QJsonValue(10.0) << QJsonValue(2) << 192 << 10.0f << 2;
        // The image is 1920 pixels wide, so a blend of 5000 is cut to 1920, 150 percent to 100,
        // and 99 rows to 16. In the row before, 192 pixels are the 10 percent of that width and
        // pass unchanged.
        QTest::newRow("beyond the image") << QJsonValue(5000) << QJsonValue(150.0) << QJsonValue(99) << 1920 << 100.0f
                                          << 16;
        // The lower ends differ: a blend may be absent and stops at 0, while a layout has at least
        // one row, so -2 becomes 1.
        QTest::newRow("negative") << QJsonValue(-5) << QJsonValue(-3.0) << QJsonValue(-2) << 0 << 0.0f << 1;
        // These fields are numbers in the file. A text is not converted even if it holds digits,
        // so "192" reads as 0 and "2" rows as 1.
        QTest::newRow("texts") << QJsonValue("192") << QJsonValue("10") << QJsonValue("2") << 0 << 0.0f << 1;
        // Without a width there is no blend, and the percent of 10 that comes with it is dropped
        // to 0 as well.
        QTest::newRow("no blend, a percent") << QJsonValue(0) << QJsonValue(10.0) << QJsonValue(0) << 0 << 0.0f << 1;
    }
    void blendZonesAndLayoutRowsAreReadWithinRange()
    {
        QFETCH(QJsonValue, width);
        QFETCH(QJsonValue, percent);
        QFETCH(QJsonValue, rows);
        QFETCH(int, readWidth);
        QFETCH(float, readPercent);
        QFETCH(int, readRows);
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, f.root);
        auto *flat = f.add<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat, screens);
        QVERIFY(f.addProjector(QStringLiteral("P"), flat->owner, QStringLiteral("QZ-N5200U"), LensSelf, QString()));
        const QString screenPath = QStringLiteral("Scene/Children/0/Children/0/");
        const QString blendPath = screenPath + QStringLiteral("Children/0/Children/0/Property/Edge blend/Right");
        // Checks that the path leads to a real entry of a written file before it is replaced.
        // Otherwise a renamed key would let the edit land where the reader does not look, and the
        // test would no longer cover the range check.
        QVERIFY(valueAt(f.write(), blendPath).isObject());
        QByteArray file = withValueAt(f.write(), blendPath, QJsonObject{{"Width", width}, {"Percent", percent}});
        file = withValueAt(file, screenPath + QStringLiteral("Layout assist/By quantity/Rows"), rows);

        f.clearScene();
        QVERIFY(f.open(file));
        QCOMPARE(modelRegistry.projectors.size(), 1);
        const ProjectorModel *read = modelRegistry.projectors.models.first();
        QCOMPARE(read->mResolutionW, 1920);
        QCOMPARE(read->mEdgeBlendBounds[1], readWidth);
        QCOMPARE(read->mBlendEdgePercents[1], readPercent);
        // The left edge was not edited and must stay 0, which shows that the value went to the
        // right edge alone.
        QCOMPARE(read->mEdgeBlendBounds[0], 0);
        QCOMPARE(modelRegistry.screens.models.first()->mQtyRows, readRows);
    }

    // The installation and stand height a layout was made with, the panel's
    // and its rows' record, come back as written; a file without them
    // leaves the screen's created ones, and wrong values read as the
    // group's other numbers do.
    void layoutInstallationAndStandHeight_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QJsonValue>("installation");
        QTest::addColumn<QJsonValue>("stand");
        QTest::addColumn<int>("readInstallation");
        QTest::addColumn<float>("readStand");
        QTest::addColumn<int>("readRowsInstallation");
        QTest::addColumn<float>("readRowsStand");
        // An undefined QJsonValue stands for a missing key, as Qt removes a key from an object
        // when such a value is inserted. It differs from QJsonValue(), which is null and stays in
        // the file.
        const QJsonValue absent(QJsonValue::Undefined);
        // A flat screen is created for the ceiling, 0.5 m stands.
        QTest::newRow("as written") << false << QJsonValue() << QJsonValue() << 0 << 1.25f << 1 << 0.75f;
        // Missing and null behave alike: both leave the created values, installation 1 and a stand
        // of 0.5.
        QTest::newRow("absent") << true << absent << absent << 1 << 0.5f << 1 << 0.5f;
        QTest::newRow("null") << true << QJsonValue() << QJsonValue() << 1 << 0.5f << 1 << 0.5f;
        // A text is present but is no number, so it reads as 0 and does not keep the created
        // value. "1.25" giving 0 shows that the digits are not parsed.
        QTest::newRow("texts") << true << QJsonValue("0") << QJsonValue("1.25") << 0 << 0.0f << 0 << 0.0f;
        // The two fields treat excess differently. Installation 7 falls back to 0, whereas 1e39
        // exceeds the largest float, about 3.4e38, and leaves the created stand of 0.5.
        QTest::newRow("out of range") << true << QJsonValue(7) << QJsonValue(1e39) << 0 << 0.5f << 0 << 0.5f;
        // An installation of 0.5 reads as 0. The stand of -2 is finite and is taken as it is, with
        // no lower bound here, unlike the stands of single rows in rowSettings_data.
        QTest::newRow("not whole") << true << QJsonValue(0.5) << QJsonValue(-2.0) << 0 << -2.0f << 0 << -2.0f;
    }
    void layoutInstallationAndStandHeight()
    {
        QFETCH(bool, edited);
        QFETCH(QJsonValue, installation);
        QFETCH(QJsonValue, stand);
        QFETCH(int, readInstallation);
        QFETCH(float, readStand);
        QFETCH(int, readRowsInstallation);
        QFETCH(float, readRowsStand);
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, f.root);
        auto *flat = f.add<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat, screens);
        QCOMPARE(flat->mLayoutInstallation, 1);
        // The panel and the record for all rows get opposite installations and different heights,
        // so the row "as written" shows if one is read into the other. 1.25 and 0.75 are exact in
        // binary, which allows the direct compare with JSON numbers below.
        flat->mLayoutInstallation = 0;
        flat->mStandHeight = 1.25f;
        flat->mAllRowsProp->installation = 1;
        flat->mAllRowsProp->standHeight = 0.75f;
        QByteArray file = f.write();
        const QString layout = QStringLiteral("Scene/Children/0/Children/0/Layout assist/");
        QCOMPARE(valueAt(file, layout + QStringLiteral("Installation")), QJsonValue(0));
        QCOMPARE(valueAt(file, layout + QStringLiteral("Stand height")), QJsonValue(1.25));
        QCOMPARE(valueAt(file, layout + QStringLiteral("All rows/Installation")), QJsonValue(1));
        QCOMPARE(valueAt(file, layout + QStringLiteral("All rows/Stand height")), QJsonValue(0.75));
        if (edited) {
            // The empty group name addresses the panel's own keys and "All rows/" the shared
            // record. Both receive the same input, so each data row tests both places.
            for (const QString &group : {QString(), QStringLiteral("All rows/")}) {
                file = withValueAt(file, layout + group + QStringLiteral("Installation"), installation);
                file = withValueAt(file, layout + group + QStringLiteral("Stand height"), stand);
            }
        }

        f.clearScene();
        QVERIFY(f.open(file));
        const ScreenShapeModel *read = modelRegistry.screens.models.first();
        QCOMPARE(read->mLayoutInstallation, readInstallation);
        QCOMPARE(read->mStandHeight, readStand);
        QCOMPARE(read->mAllRowsProp->installation, readRowsInstallation);
        QCOMPARE(read->mAllRowsProp->standHeight, readRowsStand);
    }

    // Rows set one by one: whether all rows share one record and each
    // row's own installation and stand height come back as written. A file
    // without them reads all rows as one, each row as created; a bad entry
    // is passed over alone, the other rows read.
    void rowSettings_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QJsonValue>("applied");
        QTest::addColumn<QJsonValue>("rows");
        QTest::addColumn<bool>("readApplied");
        // rows 1 to 3 read
        QTest::addColumn<QList<int>>("installations");
        QTest::addColumn<QList<float>>("stands");
        const QJsonValue absent(QJsonValue::Undefined);
        // Turns a JSON text into the array for one data row. The raw texts keep wrong types and
        // missing keys visible where the case is defined.
        const auto entries = [](const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).array(); };
        // A flat screen is created for the ceiling, 0.5 m stands.
        const QList<int> created{1, 1, 1};
        const QList<float> createdStands{0.5f, 0.5f, 0.5f};
        QTest::newRow("as written") << false << absent << absent << false << QList<int>{0, 1, 0}
                                    << QList<float>{0.9f, 0.6f, 1.2f};
        QTest::newRow("absent") << true << absent << absent << true << created << createdStands;
        QTest::newRow("null") << true << QJsonValue() << QJsonValue() << true << created << createdStands;
        // The two keys are judged apart: the valid false is taken, while an object in place of the
        // list leaves the rows as created.
        QTest::newRow("not a list") << true << QJsonValue(false) << QJsonValue(QJsonObject{{"Installation", 0}})
                                    << false << created << createdStands;
        // An entry is taken or left as a whole. The second one has a valid installation of 0, but
        // its stand is a text, so the row keeps 1 and 0.5. The third is sound and is read although
        // two bad ones stand before it.
        QTest::newRow("wrong types")
            << true << QJsonValue("no")
            << QJsonValue(entries(R"(["row", {"Installation": 0, "Stand height": "0.7"},
                                     {"Installation": 0, "Stand height": 1.2}])"))
            << true << QList<int>{1, 1, 0} << QList<float>{0.5f, 0.5f, 1.2f};
        // For a single row, 2 and 0.5 are both refused and the row stays as created. The number is
        // not turned into 0 as it is for the panel's installation.
        QTest::newRow("installation out of range")
            << true << absent
            << QJsonValue(entries(R"([{"Installation": 2, "Stand height": 0.7}, {"Installation": 0.5},
                                     {"Installation": 0}])"))
            << true << QList<int>{1, 1, 0} << createdStands;
        // A negative stand is refused together with the valid installation beside it, and so is
        // 1e39, which no float can hold. 100 is accepted, so a stand this high is still within the
        // range.
        QTest::newRow("stand out of range")
            << true << absent
            << QJsonValue(entries(R"([{"Installation": 0, "Stand height": -0.1}, {"Stand height": 1e39},
                                     {"Installation": 0, "Stand height": 100}])"))
            << true << QList<int>{1, 1, 0} << QList<float>{0.5f, 0.5f, 100.0f};
        // A missing key is no error. The value that is present is taken and the other one stays as
        // created, so {"Stand height": 0.8} gives installation 1 with 0.8.
        QTest::newRow("keys left out")
            << true << absent << QJsonValue(entries(R"([{"Installation": 0}, {"Stand height": 0.8}, {}])"))
            << true << QList<int>{0, 1, 1} << QList<float>{0.5f, 0.8f, 0.5f};
        // The list is four entries longer than there are row records. The first ones must still be
        // read, with stands of 0.25, 1.25 and 2.25, and the surplus must do no harm.
        QJsonArray more;
        for (int i = 0; i < ScreenShapeModel::kMaxLayoutRows + 4; ++i)
            more.append(QJsonObject{{"Installation", 0}, {"Stand height", 0.25 + i}});
        QTest::newRow("more than the rows") << true << absent << QJsonValue(more) << true << QList<int>{0, 0, 0}
                                            << QList<float>{0.25f, 1.25f, 2.25f};
    }
    void rowSettings()
    {
        QFETCH(bool, edited);
        QFETCH(QJsonValue, applied);
        QFETCH(QJsonValue, rows);
        QFETCH(bool, readApplied);
        QFETCH(QList<int>, installations);
        QFETCH(QList<float>, stands);
        SceneObject *screens = f.node(QStringLiteral("MyScreen"), ObjScreenGroup, f.root);
        auto *flat = f.add<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat, screens);
        QVERIFY(flat->mSameForAllRows);
        // The row records exist from the start in their full number, whatever the layout uses.
        // That is why the loop below may index them without adding any.
        QCOMPARE(flat->mRowProps.size(), int(ScreenShapeModel::kMaxLayoutRows));
        flat->mSameForAllRows = false;
        const int written[3] = {0, 1, 0};
        const float writtenStands[3] = {0.9f, 0.6f, 1.2f};
        for (int row = 0; row < 3; ++row) {
            flat->mRowProps.at(row)->installation = written[row];
            flat->mRowProps.at(row)->standHeight = writtenStands[row];
        }
        QByteArray file = f.write();
        const QString layout = QStringLiteral("Scene/Children/0/Children/0/Layout assist/");
        QCOMPARE(valueAt(file, layout + QStringLiteral("Apply to all rows")), QJsonValue(false));
        const QJsonArray entries = valueAt(file, layout + QStringLiteral("Row settings")).toArray();
        QCOMPARE(entries.size(), int(ScreenShapeModel::kMaxLayoutRows));
        QCOMPARE(entries.at(1).toObject().value(QStringLiteral("Installation")), QJsonValue(1));
        // 0.6 is not exact in binary, and the float is widened to a double when it is written. The
        // expected value takes the same way through float, as the plain double 0.6 would differ.
        QCOMPARE(entries.at(1).toObject().value(QStringLiteral("Stand height")).toDouble(), double(0.6f));
        // The last row was not touched. It is written all the same, with its created installation,
        // so the list in the file is complete.
        QCOMPARE(entries.last().toObject().value(QStringLiteral("Installation")), QJsonValue(1));
        if (edited) {
            file = withValueAt(file, layout + QStringLiteral("Apply to all rows"), applied);
            file = withValueAt(file, layout + QStringLiteral("Row settings"), rows);
        }

        f.clearScene();
        QVERIFY(f.open(file));
        const ScreenShapeModel *read = modelRegistry.screens.models.first();
        QCOMPARE(read->mSameForAllRows, readApplied);
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(read->mRowProps.at(row)->installation, installations.at(row));
            QCOMPARE(read->mRowProps.at(row)->standHeight, stands.at(row));
        }
        // The shared record is its own, whatever the rows read.
        QCOMPARE(read->mAllRowsProp->installation, 1);
        QCOMPARE(read->mAllRowsProp->standHeight, 0.5f);
    }

    // Each row gives a file and the number of screens, lights and messages expected after opening
    // it. The counts show how much of a damaged file is still read: some files are refused whole,
    // others lose only the bad entries.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("screens");
        QTest::addColumn<int>("lights");
        QTest::addColumn<int>("messages");

        // Builds a file whose scene holds n copies of an entry, separated by commas. groupOpen and
        // groupClose can wrap the copies in a parent node. They must balance, since the helper
        // closes only the brackets it opened itself.
        auto big = [](const QByteArray &entry, int n, const QByteArray &groupOpen = QByteArray(),
                      const QByteArray &groupClose = QByteArray()) {
            QByteArray list;
            for (int i = 0; i < n; ++i)
                list += (i ? "," : "") + entry;
            return "{\"Scene\":{\"Children\":[" + groupOpen + list + groupClose + "]}}";
        };
        const QByteArray flat = R"({"ObjType":"Flat","ObjName":"S","Shape":{"Width":"2.000","Height":"1.000"}})";
        const QByteArray screensOpen = R"({"ObjType":"MyScreen","Children":[)";

        // Half of a valid file ends in the middle of the JSON, so it does not parse and nothing of
        // it may reach the scene.
        QTest::newRow("truncated") << mGood.left(mGood.size() / 2) << 0 << 0 << 1;
        QTest::newRow("empty") << QByteArray() << 0 << 0 << 1;
        // The length is given because the literal begins with a NUL, at which the constructor
        // without a length would stop and yield an empty array.
        QTest::newRow("NUL first") << QByteArray("\0{}", 3) << 0 << 0 << 1;
        QTest::newRow("top-level array") << QByteArray("[1,2,3]") << 0 << 0 << 1;
        QTest::newRow("Scene null") << QByteArray(R"({"Scene":null})") << 0 << 0 << 1;
        QTest::newRow("no Children") << QByteArray(R"({"Scene":{"Name":"X","View":{}}})") << 0 << 0 << 1;
        QTest::newRow("Children not an array") << QByteArray(R"({"Scene":{"Children":{}}})") << 0 << 0 << 1;
        // Almost every value has a type other than the expected one. The lighting entry and the
        // flat screen are still created, because the nodes themselves are objects with a known
        // kind, and their bad properties do not cost them their place.
        QTest::newRow("wrong types")
            << QByteArray(R"({"Scene":{"Name":3,"View":[],"Children":[5,"x",null,[],
                {"ObjType":7},{"ObjType":"Space","Dimensions":"x","Property":[1],"Ambient":5,"Measures":{}},
                {"ObjType":"Lighting","Position":{"X":1.5},"Property":{"Visible":"true"},"Children":3},
                {"ObjType":"MyScreen","Children":[{"ObjType":"Flat","Position":[],"Shape":{"Width":true},
                  "Property":{"Screen Color":"red"},"Layout assist":{"Rule":"1","By distance":{"Distance":"5"}},
                  "Analyze":{"Texture":7},"Children":[{"ObjType":"MyProjector","Children":[
                    {"ObjType":"Projector","Property":{"Model":["QZ-N5200U"]}},
                    {"ObjType":"Projector","Property":{"Model":"QZ-N5200U","Texture":{"Bound":{"Left":"0"}}},
                     "Lens":{"Zoom":55,"Lens source":1},"Keystone":[]}]}]}]}]},
                "Supplement":{"myOptionalLens":[1,{"Part Name":5},{"Throw Ratio":{}}]}})")
            << 1 << 1 << 1;
        // The numbers come as text and as JSON numbers, and both ways lead to values a float
        // cannot hold. The screen is kept and no message appears. That the file written afterwards
        // has plain numbers is checked in malformed.
        QTest::newRow("nan and 1e39")
            << big(R"({"ObjType":"Flat","Shape":{"Width":"nan","Height":"1e39"},"Property":{"Opacity":"inf"},
                      "Layout assist":{"By distance":{"Distance":1e39}}})", 1, screensOpen, "]}")
            << 1 << 0 << 0;
        QTest::newRow("huge numbers")
            << big(R"({"ObjType":"Flat","Shape":{"Width":"1e308","Height":"-99999999999999999999999999999999999999999"},
                      "Layout assist":{"Rule":1e300,"Image setting":{"Blend H":{"Type":4e9,"Value":-1e300}}},
                      "Property":{"Screen Color":{"Red":1e300,"Green":-5,"Blue":2.5}}})", 1, screensOpen, "]}")
            << 1 << 0 << 0;
        QTest::newRow("zero and negative sizes")
            << big(R"({"ObjType":"Roundcave","Shape":{"Width":"0.000","Height":"-2.000","Depth":"-0.5"}})", 1,
                   screensOpen, "]}")
            << 1 << 0 << 0;
        // Kinds are compared with their case, so "flat" is not "Flat". An unknown node is skipped
        // together with its children, which is why the lighting below "Teapot" does not count, and
        // no message is given.
        QTest::newRow("unknown kinds")
            << QByteArray(R"({"Scene":{"Children":[{"ObjType":"Teapot","Children":[{"ObjType":"Lighting"}]},
                {"ObjType":"flat"},{"ObjType":"     "},{"ObjName":"x"}]}})")
            << 0 << 0 << 0;
        QTest::newRow("duplicated names") << big(flat, 2, screensOpen, "]}") << 2 << 0 << 0;
        // At most 16 screens are read. The seventeenth is left out with one message, and the
        // lights in the next row follow the same limit.
        QTest::newRow("17 screens") << big(flat, 17, screensOpen, "]}") << 16 << 0 << 1;
        QTest::newRow("17 lights") << big(R"({"ObjType":"Lighting","ObjName":"L"})", 17) << 0 << 16 << 1;
        // A projector needs a screen above it. Neither a projector directly in the scene nor one
        // in a group without a screen is read, and the two together produce one message.
        QTest::newRow("projector outside a screen")
            << QByteArray(R"({"Scene":{"Children":[{"ObjType":"Projector","Property":{"Model":"QZ-N5200U"}},
                {"ObjType":"MyProjector","Children":[{"ObjType":"Projector","Property":{"Model":"QZ-N5200U"}}]}]}})")
            << 0 << 0 << 1;
        // Ten thousand empty projector groups outside a screen must be passed over without a
        // message for them.
        QTest::newRow("10 000 entries") << big(R"({"ObjType":"MyProjector","ObjName":"G"})", 10000) << 0 << 0 << 0;
        // The nesting is far deeper than Qt's JSON parser accepts, so the file fails in parsing
        // with one message, before the reader could descend into it.
        QTest::newRow("100 000 nested arrays")
            << "{\"Scene\":{\"Children\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}}" << 0 << 0 << 1;
        // The inner "type" is there, so the outer view type is considered, but 7 is outside the
        // known views. malformed expects the scene view in this case.
        QTest::newRow("view type 7")
            << QByteArray(R"({"Scene":{"View type":7,"View":{"type":1,"Pitch":1e39,"View port":{"W":0,"H":-3}},
                "Children":[]}})")
            << 0 << 0 << 0;
    }

    // Every malformed file leaves a usable program: the good file that
    // follows reads exactly.
    void malformed()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, screens);
        QFETCH(int, lights);
        QFETCH(int, messages);
        f.clearScene();
        // The result of the open is not checked, because the rows hold both files that are refused
        // and files that are read in part. The counts that follow tell them apart.
        f.open(file);
        QCOMPARE(modelRegistry.screens.size(), screens);
        QCOMPARE(modelRegistry.lightings.size(), lights);
        QVERIFY2(f.messages.size() == messages, qPrintable(f.messages.join(QLatin1Char('|'))));
        if (QByteArray(QTest::currentDataTag()) == "view type 7")
            QCOMPARE(f.page->getViewType(), int(ViewScene));
        // What was read is written back without a fault.
        const QByteArray again = f.write();
        QVERIFY(plainNumbers(again));

        // Opens the reference file over the remains of the bad one, without clearing the scene in
        // between. Equal bytes then show that the open itself replaces the old state.
        QVERIFY(f.open(mGood));
        QCOMPARE(f.write(), mGood);
    }

    // The fuzz targets' seed corpus: every file reads without harm, what
    // was read is written back stable, and the good file after it reads exactly.
    void corpus_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(QStringLiteral(PROJECT_TEST_DATA));
        const QStringList files = dir.entryList(QDir::Files, QDir::Name);
        // A wrong or empty folder would otherwise yield a test without rows that checks nothing,
        // so a minimum number of files is required.
        QVERIFY(files.size() >= 20);
        for (const QString &name : files)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }

    void corpus()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The prefix of the file name carries the expectation: files that begin with "good-" have
        // to open, while the others may be refused.
        const bool good = QFileInfo(path).fileName().startsWith(QStringLiteral("good-"));
        f.clearScene();
        const bool opened = f.open(file.readAll());
        QVERIFY(opened || !good);
        const QByteArray first = f.write();
        QVERIFY(plainNumbers(first));
        // The first write may differ from the source file, as the reader repairs and rounds. From
        // then on the text has to be stable, so reading it and writing again must give the same
        // bytes. This also holds after a refused file, where the scene written is what the refusal
        // left.
        QVERIFY(f.open(first));
        QCOMPARE(f.write(), first);
        QVERIFY(f.open(mGood));
        QCOMPARE(f.write(), mGood);
    }

    // Sizes of zero and below are neither raised to a minimum nor made positive on reading, and
    // they are written back as they came. A limit added to the reader would change files that are
    // merely opened and saved.
    void sizesAreStoredAsReadAndWrittenBack()
    {
        const QByteArray file = R"({"Scene":{"Children":[{"ObjType":"MyScreen","Children":[
            {"ObjType":"Flat","ObjName":"Z","Shape":{"Width":"0.000","Height":"-2.500"}}]}]}})";
        QVERIFY(f.open(file));
        QCOMPARE(modelRegistry.screens.models.at(0)->mWidth, 0.0f);
        QCOMPARE(modelRegistry.screens.models.at(0)->mHeight, -2.5f);
        QCOMPARE(valueAt(f.write(), QStringLiteral("Scene/Children/0/Children/0/Shape/Height")).toString(),
                 QStringLiteral("-2.500"));
    }

    void deepLabelChainIsWrittenBackIntact()
    {
        QByteArray chain = R"({"ObjType":"Label","ObjName":"L","Shape":{"Font size":"0.200"},"Children":[)";
        QByteArray file = R"({"Scene":{"Children":[)";
        // The opening part is repeated 200 times, each label inside the children of the one
        // before, and the same number of "]}" closes them. The last "]}}" ends the scene's list,
        // the scene and the document. That makes about 400 levels of JSON, which the parser still
        // accepts.
        for (int i = 0; i < 200; ++i)
            file += chain;
        file += QByteArray("]}").repeated(200) + "]}}";
        QVERIFY(f.open(file));
        QCOMPARE(modelRegistry.labels.size(), 200);
        const QByteArray written = f.write();
        // The path starts at the outermost label, so 199 further steps reach the innermost one.
        // Its font size and empty child list show that the chain was neither cut nor flattened.
        QString path = QStringLiteral("Scene/Children/0");
        for (int i = 1; i < 200; ++i)
            path += QStringLiteral("/Children/0");
        QCOMPARE(valueAt(written, path + QStringLiteral("/Shape/Font size")).toString(), QStringLiteral("0.200"));
        QVERIFY(valueAt(written, path + QStringLiteral("/Children")).toArray().isEmpty());
    }

    // Calls readProject directly on a document without the child list. It has to be refused before
    // anything is applied: the name in the file, the lens in its Supplement part and the lamp
    // already in the scene are each checked for that.
    void documentWithoutChildrenLeavesTheSceneAlone()
    {
        f.add<LightingSourceModel>(QStringLiteral("Lamp"), ObjLighting, f.root);
        // Starts from an empty lens library, so that the last check can only fail through the lens
        // "X" of the file.
        customLensModel->clearLenses();
        f.doc->readProject(QJsonDocument::fromJson(
            R"({"Scene":{"Name":"Other","View":{}},"Supplement":{"myOptionalLens":[{"Part Name":"X"}]}})").object());
        QCOMPARE(f.messages, QStringList{QStringLiteral("Json parse error: \"Children\" token not found at \"Scene\"")});
        QCOMPARE(f.root->name, QStringLiteral("Project"));
        QCOMPARE(modelRegistry.lightings.size(), 1);
        QVERIFY(customLensModel->mLenses.isEmpty());
    }

    // The outer "View type" of 2 selects the top view, and the angles, eye and viewport go into
    // the record of that view. The inner "type" of 0 does not choose the view, it only has to be
    // there.
    void viewIsRestoredIntoItsRecord()
    {
        const QByteArray file = R"({"Scene":{"View type":2,"Children":[],"View":{"type":0,"Pitch":-30,"Yaw":45,
            "View eye":{"X":1,"Y":2,"Z":3},"View port":{"X":0,"Y":0,"W":800,"H":600}}}})";
        QVERIFY(f.open(file, false));
        QCOMPARE(f.page->getViewType(), int(ViewTop));
        QCOMPARE(f.page->getViewEye(), QVector3D(1, 2, 3));
        ViewCamera *top = f.page->getViewList().at(ViewTop);
        QCOMPARE(top->mViewport, QRectF(0, 0, 800, 600));
        // The file has no roll, which counts as zero. Qt's fromEulerAngles takes pitch, yaw and
        // roll in this order, in degrees. The compare is fuzzy because the rotation is computed in
        // floats.
        QVERIFY(qFuzzyCompare(top->mSavedRotation, QQuaternion::fromEulerAngles(-30, 45, 0)));
        // Without "type" in the view the saved type is not taken.
        QVERIFY(f.open(R"({"Scene":{"View type":2,"Children":[],"View":{"Type":3}}})", false));
        QCOMPARE(f.page->getViewType(), int(ViewScene));
    }

    // The view as saved comes back turned by no more than 0.01 degrees, also
    // from a Top or Bottom preset orbited sideways, where the angles of a
    // view straight up or down are not unique.
    void viewOrientationSurvivesSaveAndOpen_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QPointF>("drag"); // orbit direction in the view
        QTest::addColumn<float>("degrees");
        const char *presets[] = {"Front", "Back", "Left", "Right", "Top", "Bottom"};
        // Six presets with three angles give 18 rows of sideways orbits, and two slanted ones are
        // added. The drag is only a direction, and its length is divided out before use, so (-2,
        // 1) needs no scaling here.
        for (const char *preset : presets) {
            for (float degrees : {10.0f, 30.0f, 75.0f})
                QTest::addRow("%s, %g deg sideways", preset, double(degrees)) << preset << QPointF(1, 0) << degrees;
        }
        QTest::newRow("Top, 30 deg slanted") << "Top" << QPointF(1, 1) << 30.0f;
        QTest::newRow("Bottom, 75 deg slanted") << "Bottom" << QPointF(-2, 1) << 75.0f;
    }
    void viewOrientationSurvivesSaveAndOpen()
    {
        QFETCH(QString, preset);
        QFETCH(QPointF, drag);
        QFETCH(float, degrees);
        // Maps the name in the data row to the slot that shows the preset. A new preset name needs
        // an entry here too, since value() gives a null member pointer for an unknown key and
        // calling through it is undefined.
        const QHash<QString, void (MainPage::*)()> show{
            {"Front", &MainPage::showPerspectiveFront}, {"Back", &MainPage::showPerspectiveBack},
            {"Left", &MainPage::showPerspectiveLeft},   {"Right", &MainPage::showPerspectiveRight},
            {"Top", &MainPage::showPerspectiveTop},     {"Bottom", &MainPage::showPerspectiveBottom}};
        OrvixScene *scene = f.page->scene();
        (f.page.get()->*show.value(preset))();
        scene->mOrbitSpeed = 0.0;
        // One orbit step turns by 0.125 degrees per pixel of the drag.
        const QPointF step = drag / std::hypot(drag.x(), drag.y()) * (degrees / 0.125);
        scene->orbitView(float(step.x()), float(step.y()));
        const QQuaternion shown = scene->mViewRotation;

        const QByteArray file = f.write();
        // The keys of a QJsonObject come sorted, so the list can be compared as a whole. The roll
        // belongs in it, as pitch and yaw alone cannot describe a slanted orbit from the top view.
        QCOMPARE(valueAt(file, QStringLiteral("Scene/View")).toObject().keys(),
                 (QStringList{"Pitch", "Roll", "Type", "View eye", "View port", "Yaw"}));
        // Turns to another view before opening. The rotation found afterwards therefore has to
        // come from the file and cannot be the one left from the orbit.
        f.page->showPerspectiveFront();
        QVERIFY(f.open(file));
        f.page->applyCurrentView();
        const QQuaternion back = scene->mViewRotation;
        // The angle of the turn from the shown view to the one read back.
        const QQuaternion d = shown.conjugated() * back;
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation. The arc tangent stays exact for tiny angles, unlike the arc cosine of the
        // scalar: one float step below 1 would already read as about 0.04 degrees, above the limit
        // of 0.01.
        const double off = 2.0 * std::atan2(double(d.vector().length()), std::abs(double(d.scalar()))) * 180.0 / M_PI;
        QVERIFY2(off < 0.01, qPrintable(QStringLiteral("%1 degrees off").arg(off)));
    }

    void repairedTrees()
    {
        // Screens outside a group gain one; a screen that brings its own
        // projectors group gets no second one; the projectors group is
        // found by kind, not by name.
        const QByteArray file = R"({"Scene":{"Children":[
            {"ObjType":"Flat Screen","ObjName":"A","Children":[{"ObjType":"MyProjector","ObjName":"Group A",
              "Children":[{"ObjType":"Projector","ObjName":"P","Property":{"Model":"QZ-N5200U"}}]}]},
            {"ObjType":"Flat","ObjName":"B","Children":[{"ObjType":"Label","ObjName":"MyProjector"},
              {"ObjType":"Projector","ObjName":"Q","Property":{"Model":"QZ-N5200U"}}]},
            {"ObjType":"Camera","ObjName":"C"}]}})";
        QVERIFY(f.open(file));
        QCOMPARE(f.root->children.size(), 1);
        // The root has a single child and that child holds three nodes, so the camera after the
        // screens ends up in the new group as well. Code that expects cameras directly below the
        // root would miss it.
        SceneObject *group = f.root->children.at(0);
        QCOMPARE(group->type, int(ObjScreenGroup));
        QCOMPARE(group->children.size(), 3);
        SceneObject *a = group->children.at(0);
        SceneObject *b = group->children.at(1);
        QCOMPARE(a->children.size(), 1);
        QCOMPARE(a->children.at(0)->children.size(), 1);
        // Screen B brought a label and a loose projector. The projector moves into a new projector
        // group that stands before the label, and the label named "MyProjector" is not mistaken
        // for that group.
        QCOMPARE(b->children.size(), 2);
        QCOMPARE(b->children.at(0)->type, int(ObjProjectorGroup));
        QCOMPARE(b->children.at(0)->children.at(0)->name, QStringLiteral("Q"));
        QCOMPARE(b->children.at(1)->type, int(ObjLabel));
        QCOMPARE(modelRegistry.projectors.size(), 2);
        // "Flat Screen" is accepted as another name of the kind when reading, but the file is
        // written with "Flat".
        QCOMPARE(valueAt(f.write(), QStringLiteral("Scene/Children/0/Children/0/ObjType")).toString(),
                 QStringLiteral("Flat"));
    }

    void renamedAndUnknownModelsAreReportedOnce()
    {
        // Adds an old name for a known model to the global alias table. The name holds "%1" on
        // purpose of the check: if a message were built by chained arg() calls, a later argument
        // would be put into the name.
        prjModelAliases[BrandQZ].append(qMakePair(QStringLiteral("QZ-N5200U"), QStringList{QStringLiteral("OLD-%1")}));
        const QByteArray projector = R"({"ObjType":"Projector","Property":{"Model":"OLD-%1"}})";
        const QByteArray unknown = R"({"ObjType":"Projector","Property":{"Model":"NOPE"}})";
        const QByteArray file = R"({"Scene":{"Children":[{"ObjType":"MyScreen","Children":[{"ObjType":"Flat",
            "Children":[{"ObjType":"MyProjector","Children":[)" + projector + "," + projector + "," + unknown + ","
                                + unknown + "]}]}]}]}}";
        QVERIFY(f.open(file));
        // The table is shared by the whole program, so the entry is removed before the compares,
        // which return from the function when they fail.
        prjModelAliases[BrandQZ].removeLast();
        // Each name occurs twice in the file but is reported once, in the order of first
        // appearance. The two renamed projectors are kept with the current name, and the two
        // unknown ones are left out.
        QCOMPARE(f.messages, (QStringList{QStringLiteral("Projector model name \"OLD-%1\" is changed to \"QZ-N5200U\" in "
                                                         "current database!"),
                                          QStringLiteral("Projector model \"NOPE\" not exist in database!")}));
        QCOMPARE(modelRegistry.projectors.size(), 2);
        QCOMPARE(modelRegistry.projectors.models.at(0)->mModelName, QStringLiteral("QZ-N5200U"));
    }

    // A file saved where the limit was higher: the projectors past the
    // limit are left out with the reader's message, none stands in the tree
    // without a model.
    void projectorsPastTheLimitAreLeftOut_data()
    {
        QTest::addColumn<QList<int>>("perScreen");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("three on one screen, limit 2") << QList<int>{3} << 2 << QList<int>{2};
        // The limit counts over the whole project in the order of the file. With two projectors on
        // each of two screens and a limit of 3, the first screen keeps 2 and the second 1.
        QTest::newRow("two screens, limit 3") << QList<int>{2, 2} << 3 << QList<int>{2, 1};
    }
    void projectorsPastTheLimitAreLeftOut()
    {
        QFETCH(QList<int>, perScreen);
        QFETCH(int, limit);
        QFETCH(QList<int>, kept);
        QByteArray screens;
        int total = 0;
        for (const int count : perScreen) {
            QByteArray projectors;
            // The inner counter starts anew for each screen, which places the commas, while total
            // runs on over the screens and gives the number left out in the end.
            for (int i = 0; i < count; ++i, ++total)
                projectors += (i ? "," : "") + QByteArray(R"({"ObjType":"Projector","Property":{"Model":"QZ-N5200U"}})");
            screens += (screens.isEmpty() ? "" : ",")
                       + QByteArray(R"({"ObjType":"Flat","Children":[{"ObjType":"MyProjector","Children":[)")
                       + projectors + "]}]}";
        }
        const int saved = globalSettings.projectorLimit;
        globalSettings.projectorLimit = limit;
        // The result is stored and checked only after the limit was put back. A QVERIFY around the
        // call would return early on failure and leave the low limit for later tests.
        const bool opened = f.open(R"({"Scene":{"Children":[{"ObjType":"MyScreen","Children":[)" + screens + "]}]}}");
        globalSettings.projectorLimit = saved;
        QVERIFY(opened);
        QCOMPARE(modelRegistry.projectors.size(), limit);
        // One message covers the whole file and names the number of entries left out, 4 - 3 = 1 in
        // the case of two screens.
        QCOMPARE(f.messages, QStringList{QStringLiteral("Exceed maximum projectors\nEntries of the file left out: %1")
                                             .arg(total - limit)});
        QCOMPARE(modelRegistry.screens.size(), perScreen.size());
        for (int s = 0; s < kept.size(); ++s) {
            const SceneObject *group = modelRegistry.screens.models.at(s)->owner->findProjectorGroup();
            QVERIFY(group);
            QCOMPARE(group->children.size(), kept.at(s));
            // A projector node without its model would still count as a child, so each node that
            // was kept is checked for a projector model behind it.
            for (const SceneObject *projector : group->children)
                QVERIFY(dynamic_cast<ProjectorModel *>(projector->model));
        }
    }

    // Opens three projects in a row, and the lens library keeps its content between them. The
    // steps depend on their order: the second needs "Wide" from the start of the test, and the
    // third needs it still unchanged after the No.
    void customLenses()
    {
        customLensModel->clearLenses();
        CustomLens mine;
        mine.partName = QStringLiteral("Wide");
        mine.throwRatioMin = 0.8f;
        mine.throwRatioMax = 1.0f;
        QVERIFY(customLensModel->addCustomLens(mine));
        CustomLens same = mine;
        // The records are made by the program's own writer, so the comparison with the library
        // sees them in the form a saved project has. They differ only in the upper throw ratio,
        // 1.0 against 1.5.
        QVariantMap record;
        writeCustomLensJson(same, record);
        CustomLens other = mine;
        other.throwRatioMax = 1.5f;
        QVariantMap otherRecord;
        writeCustomLensJson(other, otherRecord);
        // Builds a project with one projector that uses the custom lens "Wide" and puts the given
        // list into its Supplement part. The list may also hold entries that are no lens.
        auto file = [](const QVariantList &lenses) {
            QJsonObject project = QJsonDocument::fromJson(R"({"Scene":{"Children":[{"ObjType":"MyScreen",
                "Children":[{"ObjType":"Flat","Children":[{"ObjType":"MyProjector","Children":[
                {"ObjType":"Projector","Property":{"Model":"QZ-N7000U"},
                 "Lens":{"Part name":"Wide","Lens source":"Custom"}}]}]}]}]}})").object();
            project.insert(QStringLiteral("Supplement"),
                           QJsonObject{{QStringLiteral("myOptionalLens"), QJsonArray::fromVariantList(lenses)}});
            return QJsonDocument(project).toJson();
        };

        // The same lens again: nothing asked, nothing changed.
        QVERIFY(f.open(file({record, 7, QVariantMap{{QStringLiteral("Bri Ratio"), QStringLiteral("50")}}})));
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(customLensModel->mLenses.size(), 1);

        // Another lens of that name, kept: the project's lens gets a free
        // name and its projectors use it.
        f.answers << MsgNo;
        QVERIFY(f.open(file({otherRecord})));
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(customLensModel->mLenses.size(), 2);
        QCOMPARE(customLensModel->getLens(QStringLiteral("Wide"))->throwRatioMax, 1.0f);
        QVERIFY(customLensModel->getLens(QStringLiteral("Wide (2)")));
        // The projector in the file names "Wide". It must follow the renamed lens, otherwise it
        // would silently use the library's lens with the other throw ratio.
        QCOMPARE(modelRegistry.projectors.models.at(0)->mLensPartName, QStringLiteral("Wide (2)"));

        // Replaced after a Yes.
        f.answers << MsgYes;
        // After a Yes the lens in the library takes the project's ratio of 1.5 and keeps its name,
        // so the projector needs no new one.
        QVERIFY(f.open(file({otherRecord})));
        QCOMPARE(customLensModel->getLens(QStringLiteral("Wide"))->throwRatioMax, 1.5f);
        QCOMPARE(modelRegistry.projectors.models.at(0)->mLensPartName, QStringLiteral("Wide"));
        // The library is also stored on disk in the fixture's folder, not only changed in memory.
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("customLens.json"))));
    }
};

// Registers the class under its test name. The moc file is included after it because a class with
// Q_OBJECT defined in a source file needs its generated code in the same unit.
TRELVO_TEST(TestTLXProject, "TLXProject")
#include "tst_TLXProject.moc"
