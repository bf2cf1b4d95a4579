/*
 * Checks the functions that turn a screen size, an image size and a blend into rows and columns of
 * projectors, using small tables worked out by hand. A slot ending in _data fills a table, and the
 * slot of the same name runs once for each row of it. Every estimate carries a refusal beside its
 * counts, so tests look at ok() before they read numbers. Further tests refit a finished estimate
 * to a given number of projectors, and aim or place single projectors on domes. Lengths are in
 * metres, blends in percent, and the elevations of dome rows in radians.
 */
#include "testregistry.h"

#include "mainpage/LayoutEstimates.h"

#include <QtTest>

#include <cmath>
#include <limits>

// The counts the arrangement derives from one measured image, and the
// values from files it must refuse rather than turn into a count.
class TestLayoutEstimates : public QObject
{
    Q_OBJECT

    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    // Highest number of projectors an estimate may ask for in most tests here. The largest count
    // expected from good input is 54, so the limit plays a part only in rows meant to exceed it.
    static constexpr int kLimit = 256;

private slots:
    void gridCounts_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("extentW");
        QTest::addColumn<double>("extentH");
        QTest::addColumn<double>("imageA"); // width, chord or horizontal arc
        QTest::addColumn<double>("imageB"); // arc, measured height or vertical arc
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<double>("passedW");

        // Aspect ratio, the same value gridCounts() passes on. The horseshoe rows use it to write
        // an image height as a width: 3.0 * a stands for an image 3 m high.
        const double a = 16.0 / 9.0;
        // With a 10 % blend, n images of width w span w * (n - (n - 1) * 0.1). Four images of 2 m
        // reach 7.4 m and five reach 9.2 m, so 8 m takes 5 columns. The image is 2 / a = 1.125 m
        // high: two rows reach 2.14 m, three reach 3.15 m, so 2.5 m takes 3 rows.
        QTest::newRow("flat 8 x 2.5, image 2 m") << "flat" << 8.0 << 2.5 << 2.0 << 0.0 << 3 << 5 << 2.0;
        // wider than W / bH: the rule gives 0 columns, raised to 1
        QTest::newRow("flat, image wider than W / bH") << "flat" << 8.0 << 2.5 << 81.0 << 0.0 << 1 << 1 << 81.0;
        QTest::newRow("curved: columns from the arc, ratios from the chord")
            << "curved" << 8.0 << 2.5 << 2.0 << 2.1 << 3 << 5 << 2.0;
        // A cylinder closes on itself, so the last image overlaps the first and each one adds only
        // 3 * 0.9 = 2.7 m. Nine cover 24.3 m, just short of 24.5, which makes it 10. On a flat
        // width nine would do, because they span 3 * (9 - 0.8) = 24.6 m.
        QTest::newRow("cylinder 24.5 m, arc 3 m") << "cylinder" << 24.5 << 2.2 << 3.0 << 1.5 << 2 << 10 << 3.0;
        QTest::newRow("cylinder, image ten times the height")
            << "cylinder" << 24.5 << 2.2 << 3.0 << 22.0 << 1 << 10 << 3.0;
        // Here 12 m of arc takes 5 columns, as four images of 3 m span only 11.1 m. The single row
        // fits exactly, with the image as high as the screen. In the next row the image is 30 m
        // high, where the rule falls to 0 rows and 1 is the least.
        QTest::newRow("horseshoe 12 m, arc 3 m") << "horseshoe" << 12.0 << 3.0 << 3.0 << 3.0 * a << 1 << 5 << 3.0;
        QTest::newRow("horseshoe, image ten times the height")
            << "horseshoe" << 12.0 << 3.0 << 3.0 << 30.0 * a << 1 << 5 << 3.0;
        // Three images of 3 m span 8.4 m of the 9 m, so 4 columns; two of 2 m span 3.8 m of the 4
        // m, so 3 rows.
        QTest::newRow("partial dome") << "partial" << 9.0 << 4.0 << 3.0 << 2.0 << 3 << 4 << 3.0;
    }

    void gridCounts()
    {
        QFETCH(QString, shape);
        QFETCH(double, extentW);
        QFETCH(double, extentH);
        QFETCH(double, imageA);
        QFETCH(double, imageB);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(double, passedW);
        const double a = 16.0 / 9.0;
        GridEstimate e;
        // The names must match those in the table, because any other name ends up in the partial
        // dome branch. The flat and cylinder calls differ in what they take: flat gets no second
        // image size, the cylinder and the partial dome get no aspect.
        if (shape == "flat")
            e = estimateFlatGrid(extentW, extentH, imageA, a, 10.0, 10.0, kLimit);
        else if (shape == "curved")
            e = estimateCurvedGrid(extentW, extentH, imageA, imageB, a, 10.0, 10.0, kLimit);
        else if (shape == "cylinder")
            e = estimateCylinderGrid(extentW, extentH, imageA, imageB, 10.0, 10.0, kLimit);
        else if (shape == "horseshoe")
            e = estimateHorseshoeGrid(extentW, extentH, imageA, imageB, a, 10.0, 10.0, kLimit);
        else
            e = estimatePartialDomeGrid(extentW, extentH, imageA, imageB, 10.0, 10.0, kLimit);
        QVERIFY(e.ok());
        QCOMPARE(e.rows, rows);
        QCOMPARE(e.cols, cols);
        QCOMPARE(e.needed, rows * cols);
        // The width comes back unchanged even where the columns were counted from another length:
        // the curved row passes a chord of 2.0 and an arc of 2.1, and expects 2.0.
        QCOMPARE(e.imageW, passedW);
        QVERIFY(e.imageH > 0.0);
    }

    // The flat estimate is given no image height and works it out from the width and the aspect: 2
    // / (16 / 9) = 1.125 m, in 3 rows of 5.
    void flatPassesTheDerivedImageHeight()
    {
        const GridEstimate e = estimateFlatGrid(8.0, 2.5, 2.0, 16.0 / 9.0, 10.0, 10.0, kLimit);
        QCOMPARE(e.needed, 15);
        QVERIFY(qFuzzyCompare(e.imageH, 1.125));
    }

    void roundcaveWalls_data()
    {
        QTest::addColumn<bool>("frontOpen");
        QTest::addColumn<QList<int>>("walls");
        QTest::addColumn<int>("needed");
        // Faces come in the order front, right, back, left; front and back are 6 m, the sides 9 m.
        // Images of 2 m need 4 columns on 6 m (three span 5.6 m) and 5 on 9 m (four span 7.4 m).
        // The 18 columns in 3 rows make 54. An open front keeps its place in the list with 0
        // columns, which leaves 14 * 3 = 42.
        QTest::newRow("closed") << false << QList<int>{4, 5, 4, 5} << 54;
        QTest::newRow("front open") << true << QList<int>{0, 5, 4, 5} << 42;
    }

    void roundcaveWalls()
    {
        QFETCH(bool, frontOpen);
        QFETCH(QList<int>, walls);
        QFETCH(int, needed);
        const bool open[4] = {frontOpen, false, false, false};
        const RoundcaveEstimate e = estimateRoundcave(6.0, 2.5, 9.0, 2.0, 16.0 / 9.0, 10.0, 10.0, open, kLimit);
        QVERIFY(e.ok());
        QCOMPARE(e.rows, 3);
        QCOMPARE(e.faceCols, walls);
        QCOMPARE(e.needed, needed);
    }

    // More projectors laid out than the estimate's places: every one gets a
    // place. A grid takes the columns the count needs, spread over the width
    // the estimate covered; a round cave's layer hands the missing columns to
    // the closed faces with most room per image.
    void gridFollowsTheCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<double>("blend");
        QTest::addColumn<int>("fitCols");
        QTest::addColumn<double>("fitImageW"); // on an 8 m screen, 3 m images
        QTest::newRow("held") << 5 << 2 << 3 << 10.0 << 3 << 3.0;
        // Eight images in 2 rows need 4 columns. The rows stay and the width shrinks, so that four
        // images with three overlaps of 10 % cover the 8 m again: 8 / 3.7 = 2.16 m.
        QTest::newRow("two more than 2 x 3") << 8 << 2 << 3 << 10.0 << 4 << 8.0 / (4.0 - 3 * 0.1);
        QTest::newRow("one row, no blend") << 4 << 1 << 3 << 0.0 << 4 << 2.0;
        // An estimate of 0 columns must not end in a division by zero or an empty grid; the count
        // alone then decides the columns.
        QTest::newRow("no columns estimated") << 3 << 1 << 0 << 10.0 << 3 << 8.0 / (3.0 - 2 * 0.1);
    }
    void gridFollowsTheCount()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(double, blend);
        QFETCH(int, fitCols);
        QFETCH(double, fitImageW);
        const GridFit fit = fitGridToCount(count, rows, cols, 8.0, 3.0, blend);
        QCOMPARE(fit.cols, fitCols);
        QCOMPARE(fit.imageW, fitImageW);
        // Spare places are allowed, missing ones are not: 5 projectors in 2 rows keep 3 columns
        // and leave one place free.
        QVERIFY(fit.cols * rows >= count);
    }

    void facesFollowTheCount_data()
    {
        QTest::addColumn<bool>("backOpen");
        QTest::addColumn<int>("perLayer");
        QTest::addColumn<QList<int>>("faces");
        QTest::newRow("held") << false << 10 << QList<int>{2, 3, 2, 3};
        // 9 m / 4 beats 6 m / 3; then the left side's 9 m / 4 beats the rest
        QTest::newRow("one more") << false << 11 << QList<int>{2, 4, 2, 3};
        QTest::newRow("two more") << false << 12 << QList<int>{2, 4, 2, 4};
        // The plan holds 2 + 3 + 0 + 3 = 8, so two columns are missing. An empty back wall of 6 m
        // would offer the most room per image, and only its open flag keeps it from getting one.
        QTest::newRow("back open: none there") << true << 10 << QList<int>{2, 4, 0, 4};
    }
    void facesFollowTheCount()
    {
        QFETCH(bool, backOpen);
        QFETCH(int, perLayer);
        QFETCH(QList<int>, faces);
        const bool open[4] = {false, false, backOpen, false};
        const double lengths[4] = {6.0, 9.0, 6.0, 9.0};
        const QList<int> planned{2, 3, backOpen ? 0 : 2, 3};
        // The planned list has to agree with the open flags, which is why the back starts with 0
        // when it is open. Right and left tie at 9 m / 4, and the table expects the right one,
        // earlier in the list, to be served first.
        QCOMPARE(fitFacesToCount(perLayer, planned, lengths, open), faces);
    }

    void domeRowsFollowTheCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("cols");
        // rows at 10, 30 and 60 degrees with 10, 9 and 5 images; one more
        // leaves cos 10 / 11 = 0.090 per image at the bottom, cos 30 / 10 =
        // 0.087 in the middle, cos 60 / 6 = 0.083 at the top
        QTest::newRow("held") << 24 << QList<int>{10, 9, 5};
        QTest::newRow("one more") << 25 << QList<int>{11, 9, 5};
        QTest::newRow("two more") << 26 << QList<int>{11, 10, 5};
        // one fewer leaves the middle row, whose images have the least circle
        // (cos 30 / 9 = 0.096 against 0.098 and 0.100); the rows stay even
        QTest::newRow("one fewer") << 23 << QList<int>{10, 8, 5};
        QTest::newRow("ten fewer") << 14 << QList<int>{6, 5, 3};
        // Taking images away goes on by the same measure. At one image a row the shares are cos
        // 10, cos 30 and cos 60, so the top row has the least circle and empties first, then the
        // middle one. That is why a single projector ends up in the bottom row.
        QTest::newRow("one a row") << 3 << QList<int>{1, 1, 1};
        // the rows left empty at the top go
        QTest::newRow("one") << 1 << QList<int>{1};
    }
    void domeRowsFollowTheCount()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, cols);
        const double deg = M_PI / 180.0;
        const QList<LayoutRowInfo> rows{{10, float(10 * deg), 4.0f}, {9, float(30 * deg), 4.0f},
                                        {5, float(60 * deg), 4.0f}};
        const QList<LayoutRowInfo> fitted = fitDomeRowsToCount(count, rows);
        QCOMPARE(fitted.size(), cols.size());
        QList<int> got;
        // Only the counts may change, each row keeps its elevation. Comparing by index works
        // because rows are dropped from the top, so those that remain are still the first ones.
        for (int i = 0; i < fitted.size(); ++i) {
            got.append(fitted.at(i).prjCount);
            QCOMPARE(fitted.at(i).theta, rows.at(i).theta);
        }
        QCOMPARE(got, cols);
    }

    // With no wall left there is nothing to light, and the estimate has to refuse instead of
    // reporting a valid count of 0.
    void roundcaveAllOpenIsRefused()
    {
        const bool open[4] = {true, true, true, true};
        QVERIFY(!estimateRoundcave(6.0, 2.5, 9.0, 2.0, 16.0 / 9.0, 10.0, 10.0, open, kLimit).ok());
    }

    void domeRowsClimbToTheZenith()
    {
        const DomeRowsEstimate e = estimateDomeRows(4.0, 0.2, 3.0, 10.0, 7.0f, kLimit);
        QVERIFY(e.ok());
        const QList<int> cols{10, 9, 7, 4, 2};
        // Each image reaches 0.2 above and below its centre, so rows climb in steps of 0.4. After
        // 1.4 the next step would be 1.8, past the zenith at 1.57, and the last row is set half an
        // image half-angle above the edge already reached: 1.6 + 0.1 = 1.7. The counts agree with
        // the lower edge of a row: the second starts at 0.4, where the circle is 23.1 m and takes
        // 9 images, while 8 would do at its centre.
        const QList<double> elevations{0.2, 0.6, 1.0, 1.4, 1.7};
        QCOMPARE(e.rows.size(), cols.size());
        for (int i = 0; i < cols.size(); ++i) {
            QCOMPARE(e.rows.at(i).prjCount, cols.at(i));
            QVERIFY(std::fabs(e.rows.at(i).theta - elevations.at(i)) < 1e-5);
            QCOMPARE(e.rows.at(i).pjnDistance, 7.0f);
        }
        QCOMPARE(e.needed, 32);
    }

    // Rows start at the base (a cap's rim) and count columns over the part
    // of the ring that is there; with an opening the top row stays below
    // the zenith, where an image would shine through the opening.
    void domeRowsFromTheBaseOverTheRing_data()
    {
        QTest::addColumn<double>("theta");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("span");
        QTest::addColumn<QList<int>>("cols");
        QTest::addColumn<QList<double>>("elevations");
        const double full = 2.0 * M_PI, open = 1.5 * M_PI;
        QTest::newRow("closed") << 0.25 << 0.0 << full << QList<int>{10, 9, 5, 2}
                                << QList<double>{0.25, 0.75, 1.25, 1.625};
        // Three rows end at 1.5, still short of the zenith at 1.571, so a fourth is needed. Its
        // centre goes to pi / 2 - 0.25, which puts its upper edge right on the zenith. Three
        // quarters of the ring are 18.8 m at the base, hence 7 images instead of 10.
        QTest::newRow("open, top row held below the zenith")
            << 0.25 << 0.0 << open << QList<int>{7, 7, 4, 4} << QList<double>{0.25, 0.75, 1.25, M_PI / 2 - 0.25};
        // The first centre lies one half-angle above the rim, at 0.5 + 0.2 = 0.7.
        QTest::newRow("from a rim, closed") << 0.2 << 0.5 << full << QList<int>{9, 6, 3, 2}
                                            << QList<double>{0.7, 1.1, 1.5, 1.8};
        // the row at 1.5 reaches the zenith already
        QTest::newRow("from a rim, open") << 0.2 << 0.5 << open << QList<int>{7, 5, 2}
                                          << QList<double>{0.7, 1.1, 1.5};
    }
    void domeRowsFromTheBaseOverTheRing()
    {
        QFETCH(double, theta);
        QFETCH(double, base);
        QFETCH(double, span);
        QFETCH(QList<int>, cols);
        QFETCH(QList<double>, elevations);
        const DomeRowsEstimate e = estimateDomeRows(4.0, theta, 3.0, 10.0, 7.0f, kLimit, base, span);
        QVERIFY(e.ok());
        QCOMPARE(e.rows.size(), cols.size());
        int needed = 0;
        for (int i = 0; i < cols.size(); ++i) {
            QCOMPARE(e.rows.at(i).prjCount, cols.at(i));
            QVERIFY(std::fabs(e.rows.at(i).theta - elevations.at(i)) < 1e-5);
            needed += cols.at(i);
        }
        QCOMPARE(e.needed, needed);
    }

    // A half-angle of 1.7 is more than the quarter circle up to the zenith, so even the first row
    // would be centred beyond it. The row is kept and its centre halved to 0.85.
    void domeTallImageIsOneAdjustedRow()
    {
        const DomeRowsEstimate e = estimateDomeRows(4.0, 1.7, 3.0, 10.0, 7.0f, kLimit);
        QVERIFY(e.ok());
        QCOMPARE(e.rows.size(), 1);
        QVERIFY(std::fabs(e.rows.first().theta - 0.85) < 1e-5);
    }

    void domeRowsStopAtTheirCap()
    {
        // just above the lowest elevation: more rows than the cap would climb
        const DomeRowsEstimate e = estimateDomeRows(40.0, 0.0088, 0.3, 0.0, 7.0f, 100000);
        QVERIFY(e.ok());
        QCOMPARE(e.rows.size(), layoutestimate::kMaxDomeRows);
    }

    void partialDomeAim_data()
    {
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("need");
        QTest::addColumn<double>("shift");
        QTest::addColumn<double>("pitch");
        // distance 4, throw ratio 1, aspect 2: image height 2 m
        QTest::newRow("face 1 m above") << 1.0 << 50.0 << 50.0 << 0.0;
        // A drop of 2 m is 100 % of the image height, but the shift stops at the -50 passed in and
        // covers 1 m. The pitch takes the other metre over the distance of 4 m: atan(-1 / 4),
        // about -14 degrees.
        QTest::newRow("face 2 m below") << -2.0 << -100.0 << -50.0 << std::atan(-1.0 / 4.0) * 180.0 / M_PI;
    }

    void partialDomeAim()
    {
        QFETCH(double, dy);
        QFETCH(double, need);
        QFETCH(double, shift);
        QFETCH(double, pitch);
        const PartialDomeAim aim = aimPartialDome(dy, 4.0, 1.0, 2.0, -50.0);
        QVERIFY(aim.ok());
        QVERIFY(qFuzzyCompare(aim.need, need));
        QVERIFY(qFuzzyCompare(aim.shift, shift));
        // The pitch is 0 in one row, where qFuzzyCompare is of no use, so this compares by
        // difference.
        QVERIFY(std::fabs(aim.pitchDeg - pitch) < 1e-9);
    }

    void domePlacementLiftsALowProjector()
    {
        // image centre at elevation 0.1 on a dome of radius 4 whose centre is at y 0.
        const double t = 0.1;
        const QVector3D pw(0.0f, float(4.0 * std::sin(t)), float(-4.0 * std::cos(t)));
        const QVector3D nw = (-pw).normalized();
        const DomePlacement plain = placeDomeReference(pw, nw, 2.0f, 0.2f, 0.0f);
        QVERIFY(plain.ok());
        QVERIFY(std::fabs(plain.pitchDeg - float(t * 180.0 / M_PI)) < 1e-3f);
        // Same image point, but the last argument now asks for a higher stand. From higher up the
        // projector looks upwards less steeply at that point, so the pitch must drop below the
        // plain one.
        const DomePlacement lifted = placeDomeReference(pw, nw, 2.0f, 0.2f, 0.5f);
        QVERIFY(lifted.ok());
        QCOMPARE(lifted.position.y(), 0.6f);
        QVERIFY(lifted.pitchDeg < plain.pitchDeg);
        // A panned dome's front faces another way: the projector turns to it.
        const QVector3D turned(-pw.z(), pw.y(), pw.x());
        const DomePlacement aside = placeDomeReference(turned, (-turned).normalized(), 2.0f, 0.2f, 0.5f);
        QVERIFY(aside.ok());
        QVERIFY(std::fabs(aside.yawDeg - 90.0f) < 1e-3f);
        QVERIFY(std::fabs(aside.pitchDeg - lifted.pitchDeg) < 1e-3f);
        QVERIFY(std::fabs(aside.position.y() - 0.6f) < 1e-6f);
        QVERIFY(std::fabs(aside.position.x() + lifted.position.z()) < 1e-4f);
        // a sideways normal and a normal pointing straight up give no NaN
        QVERIFY(!std::isnan(placeDomeReference(pw, QVector3D(1, 0, 0), 2.0f, 0.2f, 0.5f).pitchDeg));
        QVERIFY(!placeDomeReference(pw, QVector3D(0, 1, 0), 2.0f, 0.2f, 5.0f).ok());
    }

    // Values from files: every one refuses instead of counting.
    void badInputIsRefused_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("refusal");
        const int size = int(LayoutRefusal::BadScreenSize), image = int(LayoutRefusal::BadImageExtent),
                  blend = int(LayoutRefusal::BadBlend), aspect = int(LayoutRefusal::BadAspect),
                  many = int(LayoutRefusal::TooManyProjectors);
        // The first number picks the input to spoil: 0 image width, 1 blend, 2 aspect, 3 screen
        // width. The others stay good, so the expected refusal can come from that one alone.
        QTest::newRow("zero image width") << 0 << 0.0 << image;
        QTest::newRow("NaN image width") << 0 << kNaN << image;
        QTest::newRow("infinite image width") << 0 << kInf << image;
        QTest::newRow("negative image width") << 0 << -2.0 << image;
        QTest::newRow("1 mm image: thousands of columns") << 0 << 0.001 << many;
        QTest::newRow("blend 100") << 1 << 100.0 << blend;
        QTest::newRow("blend -10") << 1 << -10.0 << blend;
        QTest::newRow("blend NaN") << 1 << kNaN << blend;
        QTest::newRow("aspect 0") << 2 << 0.0 << aspect;
        QTest::newRow("aspect NaN") << 2 << kNaN << aspect;
        QTest::newRow("screen width 0") << 3 << 0.0 << size;
        QTest::newRow("screen width NaN") << 3 << kNaN << size;
    }

    void badInputIsRefused()
    {
        QFETCH(int, which);
        QFETCH(double, value);
        QFETCH(int, refusal);
        // Good values for everything; the line below overwrites just the one that the row names.
        double w = 2.0, blend = 10.0, aspect = 16.0 / 9.0, screenW = 8.0;
        (which == 0 ? w : which == 1 ? blend : which == 2 ? aspect : screenW) = value;
        const bool open[4] = {false, false, false, false};
        const GridEstimate flat = estimateFlatGrid(screenW, 2.5, w, aspect, blend, 10.0, kLimit);
        const GridEstimate curved = estimateCurvedGrid(screenW, 2.5, w, w, aspect, blend, 10.0, kLimit);
        const GridEstimate horseshoe = estimateHorseshoeGrid(screenW, 2.5, w, w, aspect, blend, 10.0, kLimit);
        const RoundcaveEstimate cave = estimateRoundcave(screenW, 2.5, 9.0, w, aspect, blend, 10.0, open, kLimit);
        for (LayoutRefusal got : {flat.refusal, curved.refusal, horseshoe.refusal, cave.refusal})
            QCOMPARE(int(got), refusal);
        QCOMPARE(flat.needed, 0);
        // The cylinder and partial dome estimates take no aspect, so a bad one cannot reach them.
        // Their image height is a good 1.0, which leaves the row's value as the only bad one.
        if (which != 2) {
            const GridEstimate cylinder = estimateCylinderGrid(screenW, 2.5, w, 1.0, blend, 10.0, kLimit);
            const GridEstimate partial = estimatePartialDomeGrid(screenW, 2.5, w, 1.0, blend, 10.0, kLimit);
            QCOMPARE(int(cylinder.refusal), refusal);
            QCOMPARE(int(partial.refusal), refusal);
        }
        QVERIFY(!layoutRefusalText(LayoutRefusal(refusal), kLimit).isEmpty());
    }

    void domeBadInputIsRefused()
    {
        QCOMPARE(estimateDomeRows(0.0, 0.2, 3.0, 10.0, 7.0f, kLimit).refusal, LayoutRefusal::BadScreenSize);
        QCOMPARE(estimateDomeRows(kNaN, 0.2, 3.0, 10.0, 7.0f, kLimit).refusal, LayoutRefusal::BadScreenSize);
        QCOMPARE(estimateDomeRows(4.0, 0.0, 3.0, 10.0, 7.0f, kLimit).refusal, LayoutRefusal::LowElevation);
        QCOMPARE(estimateDomeRows(4.0, kNaN, 3.0, 10.0, 7.0f, kLimit).refusal, LayoutRefusal::LowElevation);
        QCOMPARE(estimateDomeRows(4.0, 0.2, 0.0, 10.0, 7.0f, kLimit).refusal, LayoutRefusal::BadImageExtent);
        QCOMPARE(estimateDomeRows(4.0, 0.2, 3.0, 100.0, 7.0f, kLimit).refusal, LayoutRefusal::BadBlend);
        QCOMPARE(estimateDomeRows(4.0, 0.2, 0.001, 10.0, 7.0f, kLimit).refusal, LayoutRefusal::TooManyProjectors);
        double theta = 0.0;
        QCOMPARE(domeImageHalfAngle(0.0, 7.0, 1.2, 1.6, &theta), LayoutRefusal::BadScreenSize);
        QCOMPARE(domeImageHalfAngle(4.0, 7.0, 0.0, 1.6, &theta), LayoutRefusal::BadAspect);
        QCOMPARE(domeImageHalfAngle(4.0, 8.0, 1.0, 2.0, &theta), LayoutRefusal::None);
        // The image is 8 / (1 * 2) = 4 m high; half of it, 2 m, along a radius of 4 m gives 0.5
        // radians.
        QCOMPARE(theta, 0.5);
        QCOMPARE(aimPartialDome(1.0, 4.0, 0.0, 2.0, -50.0).refusal, LayoutRefusal::BadAspect);
        QCOMPARE(aimPartialDome(kNaN, 4.0, 1.0, 2.0, -50.0).refusal, LayoutRefusal::BadPlacement);
    }

    void countsStayWithinTheLimit()
    {
        // exactly the limit passes, one more is refused
        QVERIFY(estimateFlatGrid(16.0, 1.0, 1.0, 1.0, 0.0, 0.0, 16).ok());
        QCOMPARE(estimateFlatGrid(17.0, 1.0, 1.0, 1.0, 0.0, 0.0, 16).refusal, LayoutRefusal::TooManyProjectors);
        // The limit holds for the product: 4 rows of 4 are each well below 15, but together they
        // need 16.
        QCOMPARE(estimateFlatGrid(4.0, 4.0, 1.0, 1.0, 0.0, 0.0, 15).refusal, LayoutRefusal::TooManyProjectors);
    }
};

TRELVO_TEST(TestLayoutEstimates, "LayoutEstimates")
#include "tst_LayoutEstimates.moc"
