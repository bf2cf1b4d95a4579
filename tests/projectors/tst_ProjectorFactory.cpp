/*
 * Checks that createProjector() turns a model record and a choice of lens into consistent, finite
 * projector values. Before each test init() rebuilds the global tables: records straight from the
 * JSON constants, optional lenses from a lens file written once, and one custom lens. The tests
 * then build a ProjectorModel and compare it with worked numbers, with what readProjectorOptics()
 * gives for the same choice, or with plain finiteness after damaged numbers went through the
 * files. Tests may replace tables freely, since the next init() sets them up again. The last test
 * leaves the constants aside and builds from the shipped databases.
 */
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
// Malformed text gives an empty object, not an error, so a typo in one of the constants shows up
// only later as missing values.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The model with interchangeable lenses. Its stored offset of 140 is expected as 120 in the
// projector, and the 160 of LU-2 as 130: both fit 50 plus half the stored number. Without an
// offset the result is 50.
const char *kModelA = R"({
    "Series": "QZ-N", "Resolution": {"width": 1920, "height": 1200},
    "Dimensions": {"W": 432, "H": 181, "D": 345, "unit": "mm"},
    "Throw Ratio": {"min": 1.5, "max": 3.0}, "Distance": {"min": 2, "max": 8, "unit": "m"},
    "Image Size": {"min": 50, "max": 300}, "Brightness": {"value": 5000, "unit": "lm"},
    "Offset": 140, "Optional Lens": ["LZ-1", "LU-2"],
    "Lens Shift": {"Vertical": {"min": -50, "max": 50}, "Horizontal": {"min": -15, "max": 15}}})";

// A model with a fixed lens: its optional lenses are null and both ends of the throw ratio are
// 1.2. The distance has no unit, the range is too short for the default placement, and only a
// horizontal shift is given.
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

// LZ-1 has brightness ratios for two series, and only the second, QZ-N, is that of kModelA. LU-2
// likewise has one table for another projector and one for QZ-A. In both cases the right entry
// comes second, so taking the first one would be noticed.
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

// value at path (keys joined by '/', array indexes as numbers); unit, when
// given, becomes the "unit" of the object holding the value.
QJsonValue setAt(const QJsonValue &node, QStringList path, const QJsonValue &value, const QString &unit)
{
    // End of the recursion: the value takes the place of whatever node stood here. Qt's JSON types
    // are values, so each level changes its own copy and hands it back, and the caller has to use
    // the returned tree.
    if (path.isEmpty())
        return value;
    const QString key = path.takeFirst();
    // A key that reads as a number is always taken as an array index. That element must already
    // exist, because arrays are not extended here.
    bool isIndex = false;
    const int index = key.toInt(&isIndex);
    if (isIndex) {
        QJsonArray array = node.toArray();
        array[index] = setAt(array.at(index), path, value, unit);
        return array;
    }
    // A key that is missing reads as an empty object, so the path is created on the way. LZ-1 has
    // no lens shift, for example, and "Lens Shift/Vertical/max" gives it one.
    QJsonObject object = node.toObject();
    object[key] = setAt(object.value(key), path, value, unit);
    // The path is used up only in the object that directly holds the value. For "Distance/max"
    // with "ft" that is "Distance", so its min is read in feet from then on as well.
    if (path.isEmpty() && !unit.isEmpty())
        object[QStringLiteral("unit")] = unit;
    return object;
}

// As QVERIFY returns only from this function, a file that cannot be opened marks the test as
// failed without stopping the caller.
void writeJson(const QString &path, const QJsonObject &root)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
}

bool finite(const QMatrix4x4 &m)
{
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(m.constData()[i]))
            return false;
    }
    return true;
}

bool finite(const QVector3D &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Names of the projector's values that are not finite: pose, lens, matrices,
// image corners and luminance.
QStringList nonFiniteValues(ProjectorModel &prj)
{
    // Names are collected instead of stopping at the first bad value, so one failing row reports
    // everything the damaged number reached.
    QStringList bad;
    const auto check = [&bad](bool ok, const char *name) {
        if (!ok)
            bad.append(QLatin1String(name));
    };
    check(finite(prj.position), "position");
    check(finite(prj.getLensPosition()), "lens position");
    check(finite(prj.mDimensions) && finite(prj.mHdrDimensions), "dimensions");
    check(std::isfinite(prj.mThrowRatio) && std::isfinite(prj.mThrowRatioMin) && std::isfinite(prj.mThrowRatioMax),
          "throw ratio");
    check(std::isfinite(prj.mThrowAngleH) && std::isfinite(prj.mThrowAngleV), "throw angles");
    check(std::isfinite(prj.mDistanceMin) && std::isfinite(prj.mDistanceMax), "distance");
    check(std::isfinite(prj.mImageSizeMin) && std::isfinite(prj.mImageSizeMax), "image size");
    check(std::isfinite(prj.mLensExt) && std::isfinite(prj.mPupilWide) && std::isfinite(prj.mPupilTele), "lens");
    check(std::isfinite(prj.mOffset) && std::isfinite(prj.mBriRatio) && std::isfinite(prj.mBrightness), "offset");
    const LensShiftRange &ls = prj.mLensShift;
    check(std::isfinite(ls.vMin) && std::isfinite(ls.vMax) && std::isfinite(ls.hMin) && std::isfinite(ls.hMax),
          "lens shift");
    const UstFit &fit = prj.mUstFit;
    check(std::isfinite(fit.throwRatio) && std::isfinite(fit.meanPd3Gap) && std::isfinite(fit.firstPd3Gap)
              && std::isfinite(fit.hAtZeroHeight) && std::isfinite(fit.offsetPercent),
          "UST fit");

    // The stored values are checked first, then the update functions recompute what is derived
    // from them. They change the projector, which is why it is passed as a non-const reference.
    prj.updateThrowRatio();
    prj.updateModelMatrix();
    prj.updateProjectorFovs();
    prj.updateProjectorSpaceMatrix();
    check(finite(prj.modelMatrix) && finite(prj.mFrameMatrix) && finite(prj.mProjectorSpaceMatrix), "matrices");
    // Two ordinary distances, and then the projector's own maximum, which may itself come from the
    // damaged number.
    for (float d : {0.5f, 3.0f, float(prj.mDistanceMax)}) {
        QRectF rect;
        prj.calcImageRect(rect, d);
        check(std::isfinite(rect.left()) && std::isfinite(rect.right()) && std::isfinite(rect.top())
                  && std::isfinite(rect.bottom()),
              "image corners");
        float lux = 0.0f, nit = 0.0f;
        prj.calcLuminanceAtDistance(d, 1.0f, &lux, &nit);
        check(std::isfinite(lux) && std::isfinite(nit) && std::isfinite(prj.calcIlluminanceAtDistance(d)),
              "luminance");
    }
    return bad;
}

// The tolerance is absolute and meant for numbers around 1. Ratios such as 1.3 lose about 5e-8
// when they pass through a float, well inside it. A NaN on either side makes the comparison false.
bool close(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// Rejects zero, negative numbers, infinities and NaN alike.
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
    // Runs once before the first init(), which opens this lens file for every test.
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        QFile file(mDir.filePath(QStringLiteral("lens.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLenses);
        // Closing flushes the text, so the whole file is on disk before the lens model reads it.
        file.close();
    }

    // Qt Test calls this before each test function and each data row, so even the rows of one test
    // do not see each other's changes.
    void init()
    {
        clearProjectorTables();
        // A brand is found through the type lists, so a model needs an entry here besides its
        // record. The single inner list takes the place of the union at index 0.
        prjModelsByType[BrandQZ] = {{"QZ-A", "QZ-B", "QZ-C3UST"}};
        prjModelRecords[BrandQZ] = {{"QZ-A", parse(kModelA)}, {"QZ-B", parse(kModelB)},
                                    {"QZ-C3UST", parse(kModelUst)}};
        // The lens tables are held by raw pointers, so those of the previous test are deleted
        // before new ones are assigned.
        deleteOptionalLensModels();
        optionalLensModels[BrandQZ] = new OptionalLensModel(mDir.filePath(QStringLiteral("lens.json")),
                                                            QStringLiteral("optionalLens"));
        deleteCustomLensModel();
        customLensModel = new CustomLensModel(mDir.path());
        // This lens is given no offset or lens shift. The expected results are therefore the
        // default offset of 50 and the model's own shift.
        CustomLens custom;
        custom.partName = QStringLiteral("MyLens");
        custom.throwRatioMin = 2.0f;
        custom.throwRatioMax = 2.5f;
        custom.distanceMin = 1.0f;
        custom.distanceMax = 10.0f;
        custom.lensExt = 0.05f;
        custom.briRatio = 90.0f;
        customLensModel->addCustomLens(custom);
        // Half of this, 5 m, is the distance at which a projector is placed if its range allows
        // it.
        globalSettings.roomDepth = 10.0f;
    }

    // The tables are global and outlive this class, so whatever the last init() and test left
    // behind is removed here.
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
        // The source is 0 for the model's own lens, 1 for an optional lens and 2 for a custom one.
        // The shift mode tells which directions have a range: 0 none, 1 vertical, 2 horizontal, 3
        // both.
        QTest::addColumn<QString>("lensName");
        QTest::addColumn<double>("trMin");
        QTest::addColumn<double>("trMax");
        QTest::addColumn<QString>("partName");
        QTest::addColumn<float>("briRatio");
        QTest::addColumn<float>("offset");
        QTest::addColumn<int>("shiftMode");
        QTest::addColumn<float>("lensExt");

        // QZ-B has no optional lenses, so its own values apply: 100 percent brightness, no lens
        // extension, and the offset of 50 for a record without one.
        QTest::newRow("own lens") << "QZ-B" << 0 << "" << 1.2 << 1.2 << "" << 100.0f << 50.0f << 2 << 0.0f;
        QTest::newRow("optional lens") << "QZ-A" << 1 << "LZ-1" << 1.3 << 1.95 << "LZ-1" << 80.0f << 120.0f << 3
                                       << 0.112f;
        // Asking for the model's own lens on a model with optional lenses gives the first of them,
        // LZ-1, while the part name stays empty. Its brightness ratio of 80 is the one listed for
        // series QZ-N, and 112 mm become 0.112 m.
        QTest::newRow("first optional lens") << "QZ-A" << 0 << "" << 1.3 << 1.95 << "" << 80.0f << 120.0f << 3
                                             << 0.112f;
        // This lens brings its own offset and a vertical shift, and both replace the model's. It
        // has no brightness ratio or extension, so 100 and 0 remain.
        QTest::newRow("ultra-short-throw lens") << "QZ-A" << 1 << "LU-2" << 0.3 << 0.3 << "LU-2" << 100.0f << 130.0f
                                                << 1 << 0.0f;
        // The custom lens supplies the throw ratio, brightness ratio and extension, but the shift
        // mode of 3 still comes from the model.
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
        // The projector is built from the model name and lens pair given here, and the test
        // expects mLensPartName to match the name in that pair.
        createProjector(&prj, model, qMakePair(PrjLensSource(source), lensName));
        QVERIFY(close(prj.mThrowRatioMin, trMin));
        QVERIFY(close(prj.mThrowRatioMax, trMax));
        // the throw ratio comes out of single-precision optics
        QVERIFY(close(prj.mThrowRatio, prj.mThrowRatioMin));
        QCOMPARE(prj.mLensPartName, partName);
        QCOMPARE(prj.mBriRatio, briRatio);
        QCOMPARE(prj.mOffset, offset);
        QCOMPARE(prj.mLensShift.mode, shiftMode);
        // The extension went from millimetres to metres in single precision, hence a tolerance
        // instead of an exact match.
        QVERIFY(qAbs(prj.mLensExt - lensExt) < 1e-6f);
        // The depth of the HDR box follows the lens extension, so it has to change whenever
        // another lens is chosen.
        QCOMPARE(prj.mHdrDimensions.z(), prj.mLensExt);
        QVERIFY(positive(prj.mThrowAngleH) && positive(prj.mThrowAngleV));
        QCOMPARE(prj.mLensSource, int(LensSelf)); // the factory never writes it
    }

    // What the optics reader gives is what a built projector of the model
    // and lens has: the lens's own shift beats the model's, a missing lens
    // falls back to the model's ratios.
    void opticsMatchBuiltProjector_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("lensName");
        QTest::addColumn<double>("throwRatio");
        QTest::addColumn<int>("shiftMode");

        QTest::newRow("own lens") << "QZ-B" << 0 << "" << 1.2 << 2;
        QTest::newRow("optional lens") << "QZ-A" << 1 << "LZ-1" << 1.3 << 3;
        // An empty name with the optional source also falls back to the first lens in the model's
        // list. lensChoice reaches the same lens through source 0.
        QTest::newRow("first optional lens") << "QZ-A" << 1 << "" << 1.3 << 3;
        QTest::newRow("optional lens, own shift") << "QZ-A" << 1 << "LU-2" << 0.3 << 1;
        QTest::newRow("custom lens") << "QZ-A" << 2 << "MyLens" << 2.0 << 3;
        QTest::newRow("missing optional lens") << "QZ-A" << 1 << "NOPE" << 1.5 << 3;
        QTest::newRow("missing custom lens") << "QZ-A" << 2 << "Gone" << 1.5 << 3;
        // The record's ratio of 0.25 is expected, not the 0.5 fitted from its table. The fit is
        // kept separately in mUstFit.
        QTest::newRow("ultra-short-throw model") << "QZ-C3UST" << 0 << "" << 0.25 << 0;
    }
    void opticsMatchBuiltProjector()
    {
        QFETCH(QString, model);
        QFETCH(int, source);
        QFETCH(QString, lensName);
        QFETCH(double, throwRatio);
        QFETCH(int, shiftMode);

        const QPair<PrjLensSource, QString> lens = qMakePair(PrjLensSource(source), lensName);
        ProjectorModel prj(nullptr, model, lensName);
        createProjector(&prj, model, lens);
        // The reader needs no ProjectorModel. Comparing it with a built projector keeps the two
        // ways to the same numbers in step, so a rule changed in one of them must change in the
        // other.
        const ProjectorOptics optics = readProjectorOptics(model, lens);
        QVERIFY(close(prj.mThrowRatio, throwRatio));
        QCOMPARE(prj.mLensShift.mode, shiftMode);

        QVERIFY(optics.hasThrowRatio);
        QCOMPARE(optics.throwRatio, prj.mThrowRatio);
        QCOMPARE(optics.throwRatioMax, prj.mThrowRatioMax);
        QCOMPARE(optics.dimensions, prj.mDimensions);
        QCOMPARE(optics.panelAspect, prj.mPanelAspect);
        QCOMPARE(optics.panelAspectValue(), prj.getPanelAspectValue());
        QCOMPARE(optics.resolutionW, prj.mResolutionW);
        QCOMPARE(optics.resolutionH, prj.mResolutionH);
        // Two shifts are compared: the one in effect, which a lens may override, and the one from
        // the model record, which stays as it was.
        for (const auto &[read, built] : {qMakePair(optics.lensShift, prj.mLensShift),
                                          qMakePair(optics.dbLensShift, prj.mDbLensShift)}) {
            QCOMPARE(read.mode, built.mode);
            QCOMPARE(read.vMin, built.vMin);
            QCOMPARE(read.vMax, built.vMax);
            QCOMPARE(read.hMin, built.hMin);
            QCOMPARE(read.hMax, built.hMax);
            QCOMPARE(read.shiftV, built.shiftV);
            QCOMPARE(read.shiftH, built.shiftH);
        }
    }

    // Numbers beyond the float range (or below it) in each numeric key of a
    // model record, an optional lens and a custom lens, read from their
    // files: nothing that is not finite reaches the projector.
    void badNumbersNeverReachAProjector_data()
    {
        QTest::addColumn<QString>("source"); // record, lens, custom
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("unit");

        // These keys are lengths with a unit beside them. They get an additional row in feet,
        // which the plain numbers below do not.
        const QStringList recordLengths{"Distance/min", "Distance/max", "Dimensions/W", "Dimensions/D",
                                        "Dimensions/H"};
        const QStringList recordNumbers{"Throw Ratio/min", "Throw Ratio/max", "Image Size/min", "Image Size/max",
                                        "Brightness/value", "Offset", "Resolution/width", "Resolution/height",
                                        "Lens Shift/Vertical/min", "Lens Shift/Horizontal/max"};
        const QStringList ustRows{"UST Data/0/Distance", "UST Data/1/Distance", "UST Data/0/PD3",
                                  "UST Data/1/Image Width", "UST Data/0/Image Height", "UST Data/1/H",
                                  "UST Data/0/Diagonal"};
        const QStringList lensLengths{"Distance/min", "Distance/max", "Lens Ext/val", "Pupil/wide", "Pupil/tele"};
        // Entry 1 of the brightness ratios is the one for QZ-N. Damaging entry 0 would not affect
        // a QZ-A projector.
        const QStringList lensNumbers{"Throw Ratio/min", "Throw Ratio/max", "Image Size/min", "Bri Ratio/1/val",
                                      "Offset", "Lens Shift/Vertical/max"};
        // Entry 1 of "UST Info2" is the one that names QZ-A, so its rows are the ones that reach
        // this projector.
        const QStringList lensUst{"UST Info2/1/UST Data/0/Distance", "UST Info2/1/UST Data/1/Image Width",
                                  "UST Info2/1/UST Data/0/H"};
        const QStringList customLengths{"Distance/min", "Distance/max", "Lens Ext/val", "Pupil/wide", "Pupil/tele"};
        const QStringList customNumbers{"Throw Ratio/min", "Throw Ratio/max", "Bri Ratio"};

        const auto add = [](const QString &source, const QString &model, const QStringList &paths, bool lengths) {
            const bool texts = source == QLatin1String("custom"); // the custom-lens file holds texts
            for (const QString &path : paths) {
                // A float ends near 3.4e38, so 1e39 becomes infinite when narrowed, with either
                // sign. At the other end 1e-45 becomes the smallest float, about 1.4e-45, and
                // dividing 1 by that overflows.
                const QList<QPair<QString, double>> numbers{{"1e39", 1e39}, {"-1e39", -1e39}, {"1e-45", 1e-45}};
                for (const auto &n : numbers)
                    QTest::addRow("%s %s %s", qPrintable(source), qPrintable(path), qPrintable(n.first))
                        << source << model << path << (texts ? QJsonValue(n.first) : QJsonValue(n.second)) << "";
                // JSON has no number for NaN or infinity, so they are written as text. For the
                // custom lens, whose numbers are all stored as text, these words can parse into
                // real non-finite values. In the other files they are simply of the wrong type.
                for (const char *word : {"nan", "inf"})
                    QTest::addRow("%s %s %s", qPrintable(source), qPrintable(path), word)
                        << source << model << path << QJsonValue(QLatin1String(word)) << "";
                // 1e37 fits a float as it stands, but the same length in millimetres is about 3e39
                // and does not. The row therefore tests the unit conversion, not just the reading
                // of the number.
                if (lengths)
                    QTest::addRow("%s %s 1e37 ft", qPrintable(source), qPrintable(path))
                        << source << model << path << (texts ? QJsonValue("1e37") : QJsonValue(1e37)) << "ft";
            }
        };
        add("record", "QZ-A", recordLengths, true);
        add("record", "QZ-A", recordNumbers, false);
        add("record", "QZ-C3UST", ustRows, false);
        add("lens", "QZ-A", lensLengths, true);
        add("lens", "QZ-A", lensNumbers, false);
        add("lens", "QZ-A", lensUst, false);
        add("custom", "QZ-A", customLengths, true);
        add("custom", "QZ-A", customNumbers, false);
        // a float, but an image so small its light would be beyond the range
        QTest::newRow("record Distance/max 1e-20") << "record" << "QZ-A" << "Distance/max" << QJsonValue(1e-20) << "";
    }
    void badNumbersNeverReachAProjector()
    {
        QFETCH(QString, source);
        QFETCH(QString, model);
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, unit);
        const QStringList keys = path.split(QLatin1Char('/'));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QPair<PrjLensSource, QString> lens(LensSelf, QString());
        // Only one of the record, the optional lens and the custom lens is damaged per row. The
        // other parts stay intact, so a failure points at the key in the row's name.
        QJsonObject record = parse(model == QLatin1String("QZ-A") ? kModelA : kModelUst);
        if (source == QLatin1String("record")) {
            record = setAt(record, keys, value, unit).toObject();
        } else if (source == QLatin1String("lens")) {
            QJsonObject file = parse(kLenses);
            QJsonArray lenses = file.value("optionalLens").toArray();
            // Only LU-2, at index 1, has "UST Info2". All other lens keys are changed in LZ-1, at
            // index 0, and the same index later picks the lens to mount.
            const int index = keys.first() == QLatin1String("UST Info2") ? 1 : 0;
            lenses[index] = setAt(lenses.at(index), keys, value, unit);
            file["optionalLens"] = lenses;
            writeJson(dir.filePath("lens.json"), file);
            // The table from init() is deleted before its pointer is replaced. The new one stays
            // in the global table until the next init() removes it.
            delete optionalLensModels[BrandQZ];
            optionalLensModels[BrandQZ] = new OptionalLensModel(dir.filePath("lens.json"), "optionalLens");
            lens = qMakePair(LensOfficial, index == 0 ? QStringLiteral("LZ-1") : QStringLiteral("LU-2"));
            // the lens table itself holds only finite values
            const OptionalLensModel &m = *optionalLensModels[BrandQZ];
            // Checking the table before any projector is built tells a number let through by the
            // lens reader from one spoiled later, in the factory.
            QList<double> values{m.mThrowRatios[index].first, m.mThrowRatios[index].second,
                                 m.mDistances[index].first,   m.mDistances[index].second,
                                 m.mImageSizes[index].first,  m.mImageSizes[index].second,
                                 m.mLensExts[index].second,   m.mPupils[index].first,
                                 m.mPupils[index].second,     double(m.mOffsets[index]),
                                 double(m.mLensShifts[index].vMin), double(m.mLensShifts[index].vMax)};
            for (const auto &row : m.mBriRatios[index])
                values.append(row.second);
            // All tables of the lens are checked, including those for other projectors, as the
            // reader must not keep a bad value in any of them.
            for (const UstFit &table : m.mUstTables[index]) {
                for (const UstRow &r : table.rows)
                    values << r.distance << r.pd3 << r.imageWidth << r.imageHeight << r.h << r.diagonal;
            }
            for (double v : qAsConst(values))
                QVERIFY(std::isfinite(v));
        } else {
            // A complete lens in the text form of the custom-lens file. One key is then replaced,
            // so the remaining values are known to be good.
            const QJsonObject custom = parse(R"({"Part Name": "Odd", "Throw Ratio": {"min": "1.40", "max": "2.10"},
                "Distance": {"min": "1.000", "max": "9.000", "unit": "m"}, "Lens Ext": {"val": "40.00", "unit": "mm"},
                "Bri Ratio": "90.0", "Pupil": {"wide": "30.00", "tele": "10.00", "unit": "mm"}})");
            writeJson(dir.filePath("customLens.json"),
                      QJsonObject{{"myOptionalLens", QJsonArray{setAt(custom, keys, value, unit)}}});
            deleteCustomLensModel();
            customLensModel = new CustomLensModel(dir.path());
            // A bad number must not cost the user the whole lens: it is still loaded, and only the
            // value itself is dealt with.
            QCOMPARE(customLensModel->mLenses.size(), 1);
            lens = qMakePair(LensCustom, QStringLiteral("Odd"));
        }

        // the record goes through the models file and its reader
        record["ModelName"] = model;
        writeJson(dir.filePath("QZProjectorModels.json"), QJsonObject{{"projectorModels", QJsonArray{record}}});
        // Needed before reading: the first record of a name wins, so the intact one from init()
        // would otherwise hide the damaged one and the row would prove nothing.
        clearProjectorTables();
        setPrjDatabaseFolder(dir.path());
        readProjectorModels(BrandQZ);
        // Put back right after reading, ahead of the checks. A failed check returns at once and
        // would leave the database pointing at a folder that is deleted with dir.
        setPrjDatabaseFolder(QString());
        QVERIFY(prjModelRecords[BrandQZ].contains(model));
        // The reader also keeps the ranges in tables of their own, apart from the record, so these
        // need their own check. A range that was dropped reads as 0 to 0 and passes.
        for (const auto *table : {&prjModelDistanceRanges[BrandQZ], &prjModelImageSizeRanges[BrandQZ],
                                  &prjModelThrowRatioRanges[BrandQZ]}) {
            const QPair<float, float> range = table->value(model);
            QVERIFY(std::isfinite(range.first) && std::isfinite(range.second));
        }
        // Clearing the tables also emptied the type lists, and no types file is written here.
        // Without this entry the model would have no brand.
        prjModelsByType[BrandQZ] = {{model}};

        ProjectorModel prj(nullptr, model, lens.second);
        createProjector(&prj, model, lens);
        const QStringList bad = nonFiniteValues(prj);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(", ")));
        // the throw ratio stays one the optics can divide by
        QVERIFY(positive(prj.mThrowRatio) && positive(prj.mThrowRatioMin) && positive(prj.mThrowRatioMax));
    }

    void optionalLensKeepsTheModelsShiftApart()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-A"), QStringLiteral("LU-2"));
        createProjector(&prj, prj.mModelName, qMakePair(LensOfficial, prj.mLensPartName));
        QVERIFY(prj.mIsUst);
        QCOMPARE(prj.mDbLensShift.mode, 3);
        // The model allows 50 in the vertical and LU-2 only 10. The projector keeps the first as
        // the database value and uses the second.
        QCOMPARE(prj.mDbLensShift.vMax, 50.0f);
        QCOMPARE(prj.mLensShift.vMax, 10.0f);
        QCOMPARE(prj.mUstFit.projectors, QStringList{QStringLiteral("QZ-A")});
        // Fitted from the table that names QZ-A: the distance grows by 1000 while the image width
        // grows by 2000, which gives 0.5. The ratio of 0.3 stated for the lens plays no part in
        // it.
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
        // The name is found at index 0, but every value list is empty. The factory has to check
        // each list's length and fall back to the model's ratio of 1.5 and full brightness.
        optionalLensModels[BrandQZ]->mPartNames = QStringList{QStringLiteral("LZ-1")};
        ProjectorModel prj(nullptr, QStringLiteral("QZ-A"), QStringLiteral("LZ-1"));
        createProjector(&prj, prj.mModelName, qMakePair(LensOfficial, prj.mLensPartName));
        QVERIFY(close(prj.mThrowRatioMin, 1.5));
        QCOMPARE(prj.mBriRatio, 100.0f);

        delete optionalLensModels[BrandQZ];
        // Now the brand has no lens table at all, and further down there is no custom lens table
        // either. Both cases end in the same fallback as an unknown lens name.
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
        // The HDR box is a quarter of the housing's width and a third of its height, here 0.108 m
        // and about 0.060 m.
        QVERIFY(qAbs(prj.mHdrDimensions.x() - 0.432f / 4) < 1e-6f);
        QVERIFY(qAbs(prj.mHdrDimensions.y() - 0.181f / 3) < 1e-6f);
        QCOMPARE(prj.mBrightness, 5000.0f);
        QCOMPARE(prj.mDistanceMax, 8.0);
        QCOMPARE(prj.position.z(), 5.0f); // half the room depth lies in range
        QVERIFY(!prj.mIsUstModel);

        ProjectorModel shortThrow(nullptr, QStringLiteral("QZ-B"), QString());
        createProjector(&shortThrow, shortThrow.mModelName, qMakePair(LensSelf, QString()));
        QCOMPARE(shortThrow.mPanelAspect, int(PrjAR_16_9));
        // Half the room depth, 5 m, lies beyond this model's range of 0.3 to 0.45 m. The projector
        // is expected at 0.5 m instead, which is not the upper limit itself.
        QVERIFY(qAbs(shortThrow.position.z() - 0.5f) < 1e-6f);
        QCOMPARE(shortThrow.mLensShift.hMax, 15.0f);
        // The record has no vertical shift, so that range is zero while the horizontal one is
        // filled.
        QCOMPARE(shortThrow.mLensShift.vMax, 0.0f);
    }

    void ultraShortThrowModel()
    {
        ProjectorModel prj(nullptr, QStringLiteral("QZ-C3UST"), QString());
        // A marker that no placement would produce. Finding it unchanged at the end proves that
        // the factory leaves the position of an ultra-short-throw model alone.
        prj.position.setZ(-1.0f);
        createProjector(&prj, prj.mModelName, qMakePair(LensSelf, QString()));
        QVERIFY(prj.mIsUstModel);
        QCOMPARE(prj.mUstFit.rows.size(), 2);
        // From the two rows: (1000 - 0) / (3000 - 1000) = 0.5.
        QVERIFY(qAbs(prj.mUstFit.throwRatio - 0.5) < 1e-6);
        // An ultra-short-throw model gets no HDR box, so all three sizes are zero.
        QCOMPARE(prj.mHdrDimensions, QVector3D(0, 0, 0));
        QVERIFY(qAbs(prj.mDistanceMin - 0.377) < 1e-6);
        QCOMPARE(prj.position.z(), -1.0f); // not placed
    }

    void unknownModelOrReplacementKeepsValues()
    {
        ProjectorModel prj(nullptr, QStringLiteral("NONE"), QString());
        // Values unlike any in the records, so that an overwrite would show. A model that is not
        // in the database must leave the projector as it was, including the resolution of -1 it
        // started with.
        prj.mThrowRatio = 1.7;
        prj.mSeries = QStringLiteral("old");
        createProjector(&prj, prj.mModelName, qMakePair(LensSelf, QString()));
        QCOMPARE(prj.mThrowRatio, 1.7);
        QCOMPARE(prj.mSeries, QStringLiteral("old"));
        QCOMPARE(prj.mResolutionW, -1);
        // A null projector has to be tolerated. There is nothing to compare, so the check is that
        // the call returns.
        createProjector(nullptr, QStringLiteral("QZ-A"), qMakePair(LensSelf, QString()));

        // a record without series, throw ratio or brightness keeps the previous model's
        prjModelsByType[BrandQZ].first().append(QStringLiteral("QZ-BARE"));
        prjModelRecords[BrandQZ].insert(QStringLiteral("QZ-BARE"), parse(R"({"Resolution": {"width": 1024, "height": 768}})"));
        ProjectorModel replaced(nullptr, QStringLiteral("QZ-B"), QString());
        createProjector(&replaced, replaced.mModelName, qMakePair(LensSelf, QString()));
        // The same object is built a second time under another name, as when a user swaps the
        // model of a projector in place.
        replaced.mModelName = QStringLiteral("QZ-BARE");
        createProjector(&replaced, replaced.mModelName, qMakePair(LensSelf, QString()));
        QCOMPARE(replaced.mSeries, QStringLiteral("QZ-E"));
        QVERIFY(close(replaced.mThrowRatio, 1.2));
        QCOMPARE(replaced.mBrightness, 3000.0f);
        // What the new record does contain is taken over: 1024 by 768 gives 4:3. The lens shift is
        // not among the kept values either, as the mode goes from 2 back to 0.
        QCOMPARE(replaced.mPanelAspect, int(PrjAR_4_3));
        QCOMPARE(replaced.mLensShift.mode, 0);
    }

    // Every model of both shipped databases, with its own lens and each of
    // its optional lenses, gives a usable projector.
    void shippedDatabasesBuildUsableProjectors()
    {
        QTemporaryDir appData;
        QVERIFY(appData.isValid());
        // The tables from init() go first, so that only shipped models are counted and none of the
        // test records takes precedence over a shipped one.
        clearProjectorTables();
        deleteOptionalLensModels();
        deleteCustomLensModel();
        setPrjDatabaseFolder(appData.path());
        // The folder is new and empty. This call has to put the database files there before the
        // readers below look for them.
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
                // The empty name stands for the model's own lens, so each model is built at least
                // once even if it has no optional lenses.
                lenses.prepend(QString());
                for (const QString &lens : lenses) {
                    const QString what = model + QLatin1Char('/') + lens;
                    ProjectorModel prj(nullptr, model, lens);
                    createProjector(&prj, model, qMakePair(lens.isEmpty() ? LensSelf : LensOfficial, lens));
                    QVERIFY2(positive(prj.mThrowRatio), qPrintable(what));
                    QVERIFY2(positive(prj.mBrightness), qPrintable(what));
                    QVERIFY2(positive(prj.mDistanceMin) && prj.mDistanceMax >= prj.mDistanceMin, qPrintable(what));
                    // The middle of the range, a distance the projector must be able to handle
                    // whatever its limits are.
                    const float d = float(prj.mDistanceMin + prj.mDistanceMax) / 2.0f;
                    QRectF rect;
                    prj.calcImageRect(rect, d);
                    // The height is expected to be negative: the image's top has the larger y
                    // value, while QRectF computes height as bottom minus top.
                    QVERIFY2(positive(rect.width()) && positive(-rect.height()), qPrintable(what));
                    float lux = 0, nit = 0;
                    prj.calcLuminanceAtDistance(d, 1.0f, &lux, &nit);
                    QVERIFY2(positive(lux) && positive(nit), qPrintable(what));
                    ++built;
                }
            }
        }
        // Guards against passing on too little data, since models missing from the tables would
        // simply shorten the loops. The count is of model and lens pairs, not of models.
        QVERIFY(built > 40);
    }
};

TRELVO_TEST(TestProjectorFactory, "ProjectorFactory")
#include "tst_ProjectorFactory.moc"
