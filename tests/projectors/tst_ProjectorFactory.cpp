#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "projectors/CustomLens.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorFactory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

const char *kModelA = R"({
    "Series": "QZ-N", "Resolution": {"width": 1920, "height": 1200},
    "Dimensions": {"W": 432, "H": 181, "D": 345, "unit": "mm"},
    "Throw Ratio": {"min": 1.5, "max": 3.0}, "Distance": {"min": 2, "max": 8, "unit": "m"},
    "Image Size": {"min": 50, "max": 300}, "Brightness": {"value": 5000, "unit": "lm"},
    "Offset": 140, "Optional Lens": ["LZ-1", "LU-2"],
    "Lens Shift": {"Vertical": {"min": -50, "max": 50}, "Horizontal": {"min": -15, "max": 15}}})";

const char *kModelB = R"({
    "Series": "QZ-E", "Resolution": {"width": 1920, "height": 1080},
    "Dimensions": {"W": 300, "H": 100, "D": 200, "unit": "mm"},
    "Throw Ratio": {"min": 1.2, "max": 1.2}, "Distance": {"min": 0.3, "max": 0.45},
    "Image Size": {"min": 30, "max": 120}, "Brightness": {"value": 3000},
    "Optional Lens": null, "Lens Shift": {"Horizontal": {"min": -15, "max": 15}}})";

// The two-row table whose fitted throw ratio is 0.5.
const char *kModelUst = R"({
    "Series": "QZ-U", "Resolution": {"width": 1920, "height": 1200},
    "Dimensions": {"W": 400, "H": 150, "D": 380, "unit": "mm"},
    "Throw Ratio": {"min": 0.25, "max": 0.25}, "Distance": {"min": 0.377, "max": 0.7, "unit": "m"},
    "Brightness": {"value": 4000}, "Lens Shift": {},
    "UST Data": [{"Diagonal": 80, "Distance": 0, "PD3": 800, "Image Width": 1000, "Image Height": 625, "H": 300},
                 {"Diagonal": 100, "Distance": 1000, "PD3": 1800, "Image Width": 3000, "Image Height": 1875, "H": 800}]})";

const char *kLenses = R"({"optionalLens": [
    {"Part Name": "LZ-1", "Lens Type": "Zoom", "Throw Ratio": {"min": 1.3, "max": 1.95},
     "Distance": {"min": 1400, "max": 25200, "unit": "mm"}, "Image Size": {"min": 50, "max": 600},
     "Lens Ext": {"val": 112, "unit": "mm"},
     "Bri Ratio": [{"Series": "QZ-X", "val": 50}, {"Series": "QZ-N", "val": 80}],
     "Pupil": {"wide": 98, "tele": 64, "unit": "mm"}, "isUST": false, "Offset": 0},
    {"Part Name": "LU-2", "Lens Type": "Ultra Short throw", "Throw Ratio": {"min": 0.3, "max": 0.3},
     "Distance": {"min": 0.5, "max": 1.0, "unit": "m"}, "Image Size": {"min": 80, "max": 150},
     "isUST": true, "Offset": 160, "Lens Shift": {"Vertical": {"min": -10, "max": 10}},
     "UST Info2": [{"Projectors": ["QZ-OTHER"], "UST Data": []},
                   {"Projectors": ["QZ-A"], "UST Data": [
                     {"Diagonal": 80, "Distance": 0, "PD3": 800, "Image Width": 1000, "Image Height": 625, "H": 300},
                     {"Diagonal": 100, "Distance": 1000, "PD3": 1800, "Image Width": 3000, "Image Height": 1875, "H": 800}]}]}
]})";

bool close(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

bool positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}
} // namespace

class TestProjectorFactory : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mDir;

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        QFile file(mDir.filePath(QStringLiteral("lens.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLenses);
        file.close();
    }

    void init()
    {
        clearProjectorTables();
        prjModelsByType[BrandQZ] = {{"QZ-A", "QZ-B", "QZ-C3UST"}};
        prjModelRecords[BrandQZ] = {{"QZ-A", parse(kModelA)}, {"QZ-B", parse(kModelB)},
                                    {"QZ-C3UST", parse(kModelUst)}};
        deleteOptionalLensModels();
        optionalLensModels[BrandQZ] = new OptionalLensModel(mDir.filePath(QStringLiteral("lens.json")),
                                                            QStringLiteral("optionalLens"));
        deleteCustomLensModel();
        customLensModel = new CustomLensModel(mDir.path());
        CustomLens custom;
        custom.partName = QStringLiteral("MyLens");
        custom.throwRatioMin = 2.0f;
        custom.throwRatioMax = 2.5f;
        custom.distanceMin = 1.0f;
        custom.distanceMax = 10.0f;
        custom.lensExt = 0.05f;
        custom.briRatio = 90.0f;
        customLensModel->addCustomLens(custom);
        globalSettings.roomDepth = 10.0f;
    }

    void cleanupTestCase()
    {
        setPrjDatabaseFolder(QString());
        clearProjectorTables();
        deleteOptionalLensModels();
        deleteCustomLensModel();
    }

    void lensChoice_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("lensName");
        QTest::addColumn<double>("trMin");
        QTest::addColumn<double>("trMax");
        QTest::addColumn<QString>("partName");
        QTest::addColumn<float>("briRatio");
        QTest::addColumn<float>("offset");
        QTest::addColumn<int>("shiftMode");
        QTest::addColumn<float>("lensExt");

        QTest::newRow("own lens") << "QZ-B" << 0 << "" << 1.2 << 1.2 << "" << 100.0f << 50.0f << 2 << 0.0f;
        QTest::newRow("optional lens") << "QZ-A" << 1 << "LZ-1" << 1.3 << 1.95 << "LZ-1" << 80.0f << 120.0f << 3
                                       << 0.112f;
        QTest::newRow("first optional lens") << "QZ-A" << 0 << "" << 1.3 << 1.95 << "" << 80.0f << 120.0f << 3
                                             << 0.112f;
        QTest::newRow("ultra-short-throw lens") << "QZ-A" << 1 << "LU-2" << 0.3 << 0.3 << "LU-2" << 100.0f << 130.0f
                                                << 1 << 0.0f;
        QTest::newRow("custom lens") << "QZ-A" << 2 << "MyLens" << 2.0 << 2.5 << "MyLens" << 90.0f << 50.0f << 3
                                     << 0.05f;
        // lenses that cannot be found: the model's own lens, the name kept
        QTest::newRow("missing optional lens") << "QZ-A" << 1 << "NOPE" << 1.5 << 3.0 << "NOPE" << 100.0f << 120.0f
                                               << 3 << 0.0f;
        QTest::newRow("missing custom lens") << "QZ-A" << 2 << "Gone" << 1.5 << 3.0 << "Gone" << 100.0f << 120.0f << 3
                                             << 0.0f;
    }
    void lensChoice()
    {
        QFETCH(QString, model);
        QFETCH(int, source);
        QFETCH(QString, lensName);
        QFETCH(double, trMin);
        QFETCH(double, trMax);
        QFETCH(QString, partName);
        QFETCH(float, briRatio);
        QFETCH(float, offset);
        QFETCH(int, shiftMode);
        QFETCH(float, lensExt);

        ProjectorModel prj(nullptr, model, lensName);
        createProjector(&prj, model, qMakePair(PrjLensSource(source), lensName));
        QVERIFY(close(prj.mThrowRatioMin, trMin));
        QVERIFY(close(prj.mThrowRatioMax, trMax));
        // the throw ratio comes out of single-precision optics
        QVERIFY(close(prj.mThrowRatio, prj.mThrowRatioMin));
        QCOMPARE(prj.mLensPartName, partName);
        QCOMPARE(prj.mBriRatio, briRatio);
        QCOMPARE(prj.mOffset, offset);
        QCOMPARE(prj.mLensShift.mode, shiftMode);
        QVERIFY(qAbs(prj.mLensExt - lensExt) < 1e-6f);
        QCOMPARE(prj.mHdrDimensions.z(), prj.mLensExt);
        QVERIFY(positive(prj.mThrowAngleH) && positive(prj.mThrowAngleV));
        QCOMPARE(prj.mLensSource, int(LensSelf)); // the factory never writes it
    }

    void optionalLensKeepsTheModelsShiftApart()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-A"), QStringLiteral("LU-2"));
        createProjector(&prj, prj.mModelName, qMakePair(LensOfficial, prj.mLensPartName));
        QVERIFY(prj.mIsUst);
        QCOMPARE(prj.mDbLensShift.mode, 3);
        QCOMPARE(prj.mDbLensShift.vMax, 50.0f);
        QCOMPARE(prj.mLensShift.vMax, 10.0f);
        QCOMPARE(prj.mUstFit.projectors, QStringList{QStringLiteral("QZ-A")});
        QVERIFY(qAbs(prj.mUstFit.throwRatio - 0.5) < 1e-6);
        // the record's distance and image size win over the lens's
        QCOMPARE(prj.mDistanceMin, 2.0);
        QCOMPARE(prj.mImageSizeMax, 300.0f);
    }

    void lensTableWithShortListsIsNotReadPastItsEnd()
    {
        // a table whose name list outgrows its value lists
        delete optionalLensModels[BrandQZ];
        optionalLensModels[BrandQZ] = new OptionalLensModel();
        optionalLensModels[BrandQZ]->mPartNames = QStringList{QStringLiteral("LZ-1")};
        ProjectorModel prj(nullptr, QStringLiteral("QZ-A"), QStringLiteral("LZ-1"));
        createProjector(&prj, prj.mModelName, qMakePair(LensOfficial, prj.mLensPartName));
        QVERIFY(close(prj.mThrowRatioMin, 1.5));
        QCOMPARE(prj.mBriRatio, 100.0f);

        delete optionalLensModels[BrandQZ];
        optionalLensModels[BrandQZ] = nullptr;
        createProjector(&prj, prj.mModelName, qMakePair(LensOfficial, prj.mLensPartName));
        QVERIFY(close(prj.mThrowRatioMin, 1.5));
        deleteCustomLensModel();
        createProjector(&prj, prj.mModelName, qMakePair(LensCustom, QStringLiteral("MyLens")));
        QVERIFY(close(prj.mThrowRatioMin, 1.5));
    }

    void recordValues()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-A"), QString());
        createProjector(&prj, prj.mModelName, qMakePair(LensSelf, QString()));
        QCOMPARE(prj.mSeries, QStringLiteral("QZ-N"));
        QCOMPARE(prj.mResolutionW, 1920);
        QCOMPARE(prj.mPanelAspect, int(PrjAR_16_10));
        QCOMPARE(prj.mImageAspect, int(PrjAR_16_10));
        QVERIFY(prj.mDimensions.distanceToPoint(QVector3D(0.432f, 0.181f, 0.345f)) < 1e-6f);
        QVERIFY(qAbs(prj.mHdrDimensions.x() - 0.432f / 4) < 1e-6f);
        QVERIFY(qAbs(prj.mHdrDimensions.y() - 0.181f / 3) < 1e-6f);
        QCOMPARE(prj.mBrightness, 5000.0f);
        QCOMPARE(prj.mDistanceMax, 8.0);
        QCOMPARE(prj.position.z(), 5.0f); // half the room depth lies in range
        QVERIFY(!prj.mIsUstModel);

        ProjectorModel shortThrow(nullptr, QStringLiteral("QZ-B"), QString());
        createProjector(&shortThrow, shortThrow.mModelName, qMakePair(LensSelf, QString()));
        QCOMPARE(shortThrow.mPanelAspect, int(PrjAR_16_9));
        QVERIFY(qAbs(shortThrow.position.z() - 0.5f) < 1e-6f);
        QCOMPARE(shortThrow.mLensShift.hMax, 15.0f);
        QCOMPARE(shortThrow.mLensShift.vMax, 0.0f);
    }

    void ultraShortThrowModel()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-C3UST"), QString());
        prj.position.setZ(-1.0f);
        createProjector(&prj, prj.mModelName, qMakePair(LensSelf, QString()));
        QVERIFY(prj.mIsUstModel);
        QCOMPARE(prj.mUstFit.rows.size(), 2);
        QVERIFY(qAbs(prj.mUstFit.throwRatio - 0.5) < 1e-6);
        QCOMPARE(prj.mHdrDimensions, QVector3D(0, 0, 0));
        QVERIFY(qAbs(prj.mDistanceMin - 0.377) < 1e-6);
        QCOMPARE(prj.position.z(), -1.0f); // not placed
    }

    void unknownModelOrReplacementKeepsValues()
    {
        ProjectorModel prj(nullptr, QStringLiteral("NONE"), QString());
        prj.mThrowRatio = 1.7;
        prj.mSeries = QStringLiteral("old");
        createProjector(&prj, prj.mModelName, qMakePair(LensSelf, QString()));
        QCOMPARE(prj.mThrowRatio, 1.7);
        QCOMPARE(prj.mSeries, QStringLiteral("old"));
        QCOMPARE(prj.mResolutionW, -1);
        createProjector(nullptr, QStringLiteral("QZ-A"), qMakePair(LensSelf, QString()));

        // a record without series, throw ratio or brightness keeps the previous model's
        prjModelsByType[BrandQZ].first().append(QStringLiteral("QZ-BARE"));
        prjModelRecords[BrandQZ].insert(QStringLiteral("QZ-BARE"), parse(R"({"Resolution": {"width": 1024, "height": 768}})"));
        ProjectorModel replaced(nullptr, QStringLiteral("QZ-B"), QString());
        createProjector(&replaced, replaced.mModelName, qMakePair(LensSelf, QString()));
        replaced.mModelName = QStringLiteral("QZ-BARE");
        createProjector(&replaced, replaced.mModelName, qMakePair(LensSelf, QString()));
        QCOMPARE(replaced.mSeries, QStringLiteral("QZ-E"));
        QVERIFY(close(replaced.mThrowRatio, 1.2));
        QCOMPARE(replaced.mBrightness, 3000.0f);
        QCOMPARE(replaced.mPanelAspect, int(PrjAR_4_3));
        QCOMPARE(replaced.mLensShift.mode, 0);
    }

    // Every model of both shipped databases, with its own lens and each of
    // its optional lenses, gives a usable projector.
    void shippedDatabasesBuildUsableProjectors()
    {
        QTemporaryDir appData;
        QVERIFY(appData.isValid());
        clearProjectorTables();
        deleteOptionalLensModels();
        deleteCustomLensModel();
        setPrjDatabaseFolder(appData.path());
        QVERIFY(syncProjectorDatabase());
        int built = 0;
        for (int brand = 0; brand < 2; ++brand) {
            readProjectorTypes(brand);
            readProjectorModels(brand);
            createOptionalLensModel(brand);
            QVERIFY2(!prjModelNames[brand].isEmpty(), "no models read");
            for (const QString &model : prjModelNames[brand]) {
                QStringList lenses;
                getOptionalLensNames(brand, lenses, model);
                lenses.prepend(QString());
                for (const QString &lens : lenses) {
                    const QString what = model + QLatin1Char('/') + lens;
                    ProjectorModel prj(nullptr, model, lens);
                    createProjector(&prj, model, qMakePair(lens.isEmpty() ? LensSelf : LensOfficial, lens));
                    QVERIFY2(positive(prj.mThrowRatio), qPrintable(what));
                    QVERIFY2(positive(prj.mBrightness), qPrintable(what));
                    QVERIFY2(positive(prj.mDistanceMin) && prj.mDistanceMax >= prj.mDistanceMin, qPrintable(what));
                    const float d = float(prj.mDistanceMin + prj.mDistanceMax) / 2.0f;
                    QRectF rect;
                    prj.calcImageRect(rect, d);
                    QVERIFY2(positive(rect.width()) && positive(-rect.height()), qPrintable(what));
                    float lux = 0, nit = 0;
                    prj.calcLuminanceAtDistance(d, 1.0f, &lux, &nit);
                    QVERIFY2(positive(lux) && positive(nit), qPrintable(what));
                    ++built;
                }
            }
        }
        QVERIFY(built > 40);
    }
};

TRELVO_TEST(TestProjectorFactory, "ProjectorFactory")
#include "tst_ProjectorFactory.moc"
