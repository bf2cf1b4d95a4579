/*
 * Covers the path from a lens file on disk to the values fitted from its short-throw tables.
 * UstFit is tested first on hand-made rows, then LensShiftRange on its own, and last
 * OptionalLensModel, which reads a JSON file written to a temporary directory and fits the tables
 * as it reads. The model keeps parallel lists indexed by lens position, so most checks there
 * compare one index across several lists. Lengths are millimetres in the tables and metres in the
 * results.
 */
#include "testregistry.h"

#include "projectors/LensShiftRange.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/UstFit.h"

#include <QtTest>
#include <cmath>

namespace {

// (distance, pd3, width, height, h) in millimetres, as the lens files hold them
UstFit tableOf(const QList<QList<double>> &mm)
{
    // Rows keep the order given, and calcUstFit is left to the caller so that a test can preset
    // fitted values first.
    UstFit fit;
    for (const auto &r : mm) {
        UstRow row;
        // Set for each row and never on the fit itself, so a true fit.hasPd3 afterwards comes from
        // calcUstFit having looked at the rows.
        row.hasPd3 = true;
        row.distance = r[0] / 1000.0;
        row.pd3 = r[1] / 1000.0;
        row.imageWidth = r[2] / 1000.0;
        row.imageHeight = r[3] / 1000.0;
        row.h = r[4] / 1000.0;
        fit.rows.append(row);
    }
    return fit;
}

// The tolerance is absolute, so callers pass a wider or tighter eps to suit the size of the value.
// A NaN on either side compares false and fails the check.
bool lensNear(double a, double b, double eps = 1e-6)
{
    return std::abs(a - b) <= eps;
}

// Lenses of one file, each showing one reading rule; index = position.
const char kLensFile[] = R"({
  "verInfo": {"version": "1.0.0", "brand": "QZ", "description": "x"},
  "optionalLens": [
    {"Part Name": "MM", "Part Number": "P-1", "Lens Type": "Zoom", "Picture": "Lens/a.png",
     "Throw Ratio": {"min": 1.3, "max": 1.95},
     "Distance": {"min": 1450, "max": 24850, "unit": "mm"},
     "Image Size": {"min": 50, "max": 600},
     "Lens Ext": {"val": 10.7, "unit": "mm"},
     "Pupil": {"wide": 54, "tele": null, "unit": "mm"},
     "Bri Ratio": [{"Series": "S1", "val": 95}, {"Series": "S2", "val": 88.5}],
     "Lens Shift": {"Horizontal": {"min": -15, "max": 15}},
     "isUST": true, "Offset": 140},
    {"Part Name": "INCH", "Distance": {"min": 100, "max": 200, "unit": "inch"},
     "Throw Ratio": {"min": "1.2", "max": "1.5"}, "isUST": "true", "Lens Shift": {}},
    {"Part Name": "ODD UNIT", "Distance": {"min": 2, "max": 3, "unit": "furlong"},
     "Lens Shift": {"Vertical": {"min": -50, "max": 60}, "Horizontal": {"min": -20, "max": 20}}},
    "not an object",
    {"Part Name": "abc", "Lens Type": "Ultra Short throw",
     "UST Info2": [{"Projectors": ["P-A", "P-B"],
                    "UST Data": [{"Diagonal": 80, "Distance": 0, "PD3": 800, "Image Width": 1000,
                                  "Image Height": 625, "H": 300},
                                 {"Diagonal": 120, "Distance": 1000, "PD3": 1800, "Image Width": 3000,
                                  "Image Height": 1875, "H": 800}]},
                   {"Projectors": ["P-C"], "UST Data": []}],
     "UST Data": [{"Diagonal": 80, "Distance": 500, "PD3": 600, "Image Width": 1000,
                   "Image Height": 625, "H": 100}]},
    {"Part Name": "abc"}
  ]
})";

} // namespace

class TestOptionalLens : public QObject
{
    Q_OBJECT
private slots:
    void ustFitOfTwoRows()
    {
        // Over 1 m of distance h grows from 0.3 to 0.8, the height from 0.625 to 1.875 and the
        // width from 1 to 3, all in metres. Those differences are the slopes, and the values at
        // distance 0 are the intercepts.
        UstFit fit = tableOf({{0, 800, 1000, 625, 300}, {1000, 1800, 3000, 1875, 800}});
        fit.calcUstFit();
        QVERIFY(lensNear(fit.hSlope, 0.5) && lensNear(fit.hIntercept, 0.3));
        QVERIFY(lensNear(fit.heightSlope, 1.25) && lensNear(fit.heightIntercept, 0.625));
        QVERIFY(lensNear(fit.widthSlope, 2.0) && lensNear(fit.widthIntercept, 1.0));
        // The inverse of the width slope: 1 / 2.0.
        QVERIFY(lensNear(fit.throwRatio, 0.5));
        // The height line reaches zero at distance -0.625 / 1.25 = -0.5, where h is 0.3 - 0.5 *
        // 0.5 = 0.05.
        QVERIFY(lensNear(fit.hAtZeroHeight, 0.05));
        // Equals the mean of 100 * (1 + h / height) over the rows: 148 for 300 / 625 and 142.67
        // for 800 / 1875.
        QVERIFY(lensNear(fit.offsetPercent, 436.0 / 3.0, 1e-4));
        QVERIFY(lensNear(fit.aspect, 1.6));
        // How far behind distance 0 the image shrinks to nothing: 1.0 / 2.0 by width, and likewise
        // 0.625 / 1.25 by height.
        QVERIFY(lensNear(fit.distanceOffset, 0.5));
        QVERIFY(fit.hasPd3);
        // The gap is pd3 minus distance: 0.8 - 0 in the first row and 1.8 - 1.0 in the second.
        QVERIFY(lensNear(fit.firstPd3Gap, 0.8, 1e-6) && lensNear(fit.meanPd3Gap, 0.8, 1e-6));

        // the first and last rows are taken in file order
        UstFit reversed = tableOf({{1000, 1900, 3000, 1875, 800}, {0, 800, 1000, 625, 300}});
        // Swapping the rows flips the sign of both differences, so the slopes stay. The first gap
        // does follow the order and is now 1.9 - 1.0 = 0.9.
        reversed.calcUstFit();
        QVERIFY(lensNear(reversed.hSlope, fit.hSlope) && lensNear(reversed.widthIntercept, fit.widthIntercept));
        QVERIFY(lensNear(reversed.throwRatio, 0.5) && lensNear(reversed.hAtZeroHeight, 0.05));
        QVERIFY(lensNear(reversed.distanceOffset, 0.5));
        QVERIFY(lensNear(reversed.aspect, 1.6) && lensNear(reversed.firstPd3Gap, 0.9));

        // copies carry every fitted value and both lists
        fit.projectors = QStringList{"P"};
        const UstFit copy = fit;
        QCOMPARE(copy.projectors, fit.projectors);
        QCOMPARE(copy.rows.size(), 2);
        QCOMPARE(copy.throwRatio, fit.throwRatio);
        fit.clear();
        QVERIFY(fit.rows.isEmpty() && fit.projectors.isEmpty());
        QVERIFY(lensNear(fit.throwRatio, 0.5)); // fitted values stay
    }

    void ustFitOfDegenerateTables_data()
    {
        QTest::addColumn<QList<QList<double>>>("rows");
        QTest::newRow("no rows") << QList<QList<double>>{};
        QTest::newRow("one row") << QList<QList<double>>{{500, 600, 1000, 625, 100}};
        // Two rows at the same distance leave a distance difference of zero, so no slope can be
        // formed.
        QTest::newRow("one distance") << QList<QList<double>>{{500, 600, 1000, 625, 100}, {500, 600, 1200, 750, 90}};
        // The distances differ, so the width slope exists, but every ratio over the height would
        // divide by zero.
        QTest::newRow("zero height") << QList<QList<double>>{{0, 800, 1000, 0, 300}, {1000, 1800, 3000, 0, 800}};
    }
    void ustFitOfDegenerateTables()
    {
        QFETCH(QList<QList<double>>, rows);
        UstFit fit = tableOf(rows);
        // Preset to values the fit would not produce by itself, so an untouched field can be told
        // from a recomputed one.
        fit.throwRatio = 0.3;
        fit.offsetPercent = 130.0;
        fit.distanceOffset = 0.01;
        fit.hAtZeroHeight = 0.2;
        fit.calcUstFit();
        // nothing divides by zero: every value stays finite, divisor-less ones unchanged
        for (double v : {fit.hSlope, fit.hIntercept, fit.heightSlope, fit.heightIntercept, fit.widthSlope,
                         fit.widthIntercept, fit.throwRatio, fit.hAtZeroHeight, fit.offsetPercent,
                         fit.distanceOffset, fit.aspect, fit.meanPd3Gap, fit.firstPd3Gap})
            QVERIFY(std::isfinite(v));
        // The other tables have no two distances and so no slope, which leaves the presets alone.
        // With zero height the width slope is still 2, so only the values divided by the height
        // are kept.
        if (QByteArray(QTest::currentDataTag()) != "zero height") {
            QCOMPARE(fit.throwRatio, 0.3);
            QCOMPARE(fit.distanceOffset, 0.01);
            QCOMPARE(fit.hAtZeroHeight, 0.2);
        } else {
            QCOMPARE(fit.offsetPercent, 130.0);
            QCOMPARE(fit.aspect, 1.6);
        }
        // With no rows there is nothing to average, so the mean gap stays 0 and aspect keeps its
        // default of 1.6.
        if (rows.isEmpty()) {
            QVERIFY(!fit.hasPd3);
            QCOMPARE(fit.aspect, 1.6);
            QCOMPARE(fit.meanPd3Gap, 0.0);
        }
    }

    // The mode works as two bits, 1 for vertical and 2 for horizontal shift, so 3 allows both and
    // 0 neither. readLensFile sees the same values derived from the axes present in the file.
    void lensShiftRange()
    {
        LensShiftRange r;
        QCOMPARE(r.mode, 0);
        r.setMode(3);
        r.setVRange(-50, 60);
        r.setHRange(-20, 20);
        // The shifts are set after the ranges, because changing a range resets the shift of that
        // axis.
        r.shiftV = 10;
        r.shiftH = 5;
        r.setMode(3); // same mode keeps the shifts
        QCOMPARE(r.shiftV, 10.0f);
        // The shift of 10 would still fit into -40 to 40, yet it returns to 0 instead of being
        // kept or clamped. The other axis is not touched.
        r.setVRange(-40, 40);
        QCOMPARE(r.shiftV, 0.0f);
        QCOMPARE(r.shiftH, 5.0f);
        // Going from 3 to 1 clears the horizontal shift of 5, and going from 1 to 0 below clears
        // the vertical shift of 7.
        r.setMode(1);
        QCOMPARE(r.shiftH, 0.0f);
        r.shiftV = 7;
        r.setMode(0);
        QCOMPARE(r.shiftV, 0.0f);

        float fraction = -1.0f;
        // (20 - -20) / (60 - -20) = 40 / 80 = 0.5.
        QVERIFY(lensShiftFraction(20.0f, -20.0f, 60.0f, fraction));
        QCOMPARE(fraction, 0.5f);
        // Put back to -1 to show that a refused range leaves the output argument unwritten.
        fraction = -1.0f;
        QVERIFY(!lensShiftFraction(5.0f, 0.0f, 0.0f, fraction)); // empty range
        QVERIFY(!lensShiftFraction(5.0f, 10.0f, 0.0f, fraction)); // reversed range
        QCOMPARE(fraction, -1.0f);
    }

    void readLensFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("QZOptionalLens.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kLensFile);
        // Closing flushes the buffered text; without it the model could read an incomplete file.
        f.close();

        const OptionalLensModel m(path, QStringLiteral("optionalLens"));
        // every list has one entry per element, the non-object one included
        QCOMPARE(m.lensCount(), 6);
        // Callers use one index for all these lists, so an element skipped in a single list would
        // shift every later lens against the others.
        for (int size : {m.mLensTypes.size(), m.mPictures.size(), m.mPartNumbers.size(), m.mThrowRatios.size(),
                         m.mDistances.size(), m.mImageSizes.size(), m.mLensExts.size(), m.mBriRatios.size(),
                         m.mPupils.size(), m.mLensUstFits.size(), m.mUstTables.size(), m.mHasLensShift.size(),
                         m.mLensShifts.size(), m.mUstFlags.size(), m.mOffsets.size()})
            QCOMPARE(size, 6);

        // Two lenses carry this name, at 4 and 5, and the first one wins. The comparison is
        // case-sensitive.
        QCOMPARE(m.getLensIndex(QStringLiteral("abc")), 4);
        QCOMPARE(m.getLensIndex(QStringLiteral("ABC")), -1);

        // 0: millimetres, pupils with a null tele, one axis of lens shift
        QCOMPARE(m.mPartNumbers[0], QStringLiteral("P-1"));
        QCOMPARE(m.mPictures[0], QStringLiteral(":/Lens/a.png"));
        QVERIFY(lensNear(m.mThrowRatios[0].first, 1.3) && lensNear(m.mThrowRatios[0].second, 1.95));
        QVERIFY(lensNear(m.mDistances[0].first, 1.45, 1e-6) && lensNear(m.mDistances[0].second, 24.85, 1e-5));
        QVERIFY(lensNear(m.mImageSizes[0].second, 600));
        // The first member tells whether the file gave an extension at all, the second holds it in
        // metres.
        QVERIFY(m.mLensExts[0].first && lensNear(m.mLensExts[0].second, 0.0107, 1e-7));
        QVERIFY(lensNear(m.mPupils[0].first, 0.054, 1e-7) && m.mPupils[0].second == 0.0);
        QCOMPARE(m.mBriRatios[0].size(), 2);
        QCOMPARE(m.mBriRatios[0][1].first, QStringLiteral("S2"));
        QCOMPARE(m.mBriRatios[0][1].second, 88.5);
        QVERIFY(m.mHasLensShift[0]);
        // Only a horizontal range is given, hence mode 2 and a vertical range left at 0.
        QCOMPARE(m.mLensShifts[0].mode, 2);
        QCOMPARE(m.mLensShifts[0].hMin, -15.0f);
        QCOMPARE(m.mLensShifts[0].vMax, 0.0f);
        QVERIFY(m.mUstFlags[0]);
        QCOMPARE(m.mOffsets[0], 140.0f);

        // 1: inches; numbers written as strings and a "true" string read as nothing
        QVERIFY(lensNear(m.mDistances[1].first, 2.54, 1e-6));
        QCOMPARE(m.mThrowRatios[1], DoubleRange(0.0, 0.0));
        QVERIFY(!m.mUstFlags[1]);
        // An empty "Lens Shift" object still counts as present, but with no axis in it the mode is
        // 0.
        QVERIFY(m.mHasLensShift[1]);
        QCOMPARE(m.mLensShifts[1].mode, 0);
        QVERIFY(!m.mLensExts[1].first);
        // The resource prefix is added even when the lens has no picture, so an absent picture is
        // not an empty string.
        QCOMPARE(m.mPictures[1], QStringLiteral(":/"));

        // 2: an unknown unit means metres; both shift axes
        QVERIFY(lensNear(m.mDistances[2].first, 2.0) && lensNear(m.mDistances[2].second, 3.0));
        QCOMPARE(m.mLensShifts[2].mode, 3);
        QCOMPARE(m.mLensShifts[2].vMax, 60.0f);

        // 3: not an object: defaults everywhere
        QCOMPARE(m.mPartNames[3], QString());
        QVERIFY(!m.mHasLensShift[3]);
        QCOMPARE(m.mLensShifts[3].mode, 0);
        QVERIFY(m.mUstTables[3].isEmpty());

        // 4: UST tables fitted at reading; an empty table keeps its defaults
        QCOMPARE(m.mUstTables[4].size(), 2);
        // These are the rows of ustFitOfTwoRows, so the same 0.5 and 0.05 must come out without
        // calling calcUstFit here.
        const UstFit &t = m.mUstTables[4][0];
        QCOMPARE(t.projectors, (QStringList{"P-A", "P-B"}));
        QVERIFY(lensNear(t.throwRatio, 0.5) && lensNear(t.hAtZeroHeight, 0.05));
        const UstFit &empty = m.mUstTables[4][1];
        QVERIFY(!empty.hasPd3 && empty.aspect == 1.6 && empty.meanPd3Gap == 0.0);
        // The lens-level "UST Data" goes into its own fit, apart from the per-projector tables of
        // "UST Info2".
        QCOMPARE(m.mLensUstFits[4].rows.size(), 1);
        QVERIFY(m.mLensUstFits[0].rows.isEmpty());
    }

    void unreadableLensFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Empty content stands for no file at all: the test then skips the writing step.
        QTest::newRow("missing file") << QByteArray();
        QTest::newRow("invalid json") << QByteArray("{\"optionalLens\": [");
        QTest::newRow("no root key") << QByteArray("{\"lenses\": [{\"Part Name\": \"A\"}]}");
        QTest::newRow("root not array") << QByteArray("{\"optionalLens\": {\"Part Name\": \"A\"}}");
        QTest::newRow("top-level array") << QByteArray("[{\"Part Name\": \"A\"}]");
    }
    void unreadableLensFiles()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lens.json"));
        // The file object lives only in this block, so it is closed and flushed before the model
        // opens the path.
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const OptionalLensModel m(path, QStringLiteral("optionalLens"));
        // Each failure must end in an empty but usable model, where a lookup answers -1.
        QCOMPARE(m.lensCount(), 0);
        QCOMPARE(m.mUstTables.size(), 0);
        QCOMPARE(m.getLensIndex(QStringLiteral("A")), -1);
    }
};

TRELVO_TEST(TestOptionalLens, "OptionalLens")
#include "tst_OptionalLens.moc"
