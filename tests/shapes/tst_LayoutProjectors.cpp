/*
 * Checks how a screen keeps its list of projectors, sizes and counts the images that tile it, and
 * turns that grid into places and poses. Data runs in one direction: an image size is computed
 * from the count and rows, calcPrjPosRatio combines it with mRows and mCols to write a centre
 * ratio into the listed projectors, and placeLayoutPrjsOnNormals reads those ratios to set
 * position and rotation. The list order decides which projector gets which place, so the sorting
 * tests underpin the placement ones. The projector limit and the model tables are global, so tests
 * that change them must put them back.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QtTest>
#include <memory>
#include <vector>

namespace {
constexpr float kAspect16x9 = 16.0f / 9.0f;

// An 8 x 2.5 m screen with the default blends of 10 percent.
std::unique_ptr<ScreenShapeModel> wideScreen()
{
    auto screen = std::make_unique<ScreenShapeModel>(nullptr);
    screen->mWidth = 8.0f;
    screen->mHeight = 2.5f;
    return screen;
}

// The projector stays owned by the test through the returned pointer; the screen's list holds raw
// pointers only. The index is the sort key of that list, so tests choose it to control the order
// of places.
std::unique_ptr<ProjectorModel> projectorAt(int index)
{
    auto prj = std::make_unique<ProjectorModel>(nullptr, QStringLiteral("Q-A"), QString());
    prj->mPrjIndex = index;
    return prj;
}

QList<int> indexes(const ScreenShapeModel &screen)
{
    QList<int> out;
    for (const ProjectorModel *p : screen.mLayoutPrjs)
        out.append(p->mPrjIndex);
    return out;
}

// Centre of image k of n of relative size a overlapping by b percent.
float centreRatio(int k, int n, float a, float b, float offset)
{
    // Measured from the middle of the row, so a row of any length stays centred. With n = 3, a =
    // 0.357 and b = 10 the step is 0.321, and image 0 has its centre at 0.179, which puts its left
    // edge at 0. For n = 1 the step drops out and only the offset moves the image.
    return 0.5f + offset + (k - (n - 1) / 2.0f) * a * (1.0f - b / 100.0f);
}
} // namespace

// QtTest runs the private slots as tests, and a slot named with the suffix _data fills the table
// for the slot without it. The type and name in each QFETCH must match a column exactly, which is
// why the float columns are fed float literals.
class TestLayoutProjectors : public QObject
{
    Q_OBJECT
    int mSavedLimit = 0;

private slots:
    // QtTest calls init and cleanup around each data row, and cleanup also runs after a failed
    // check. A test may therefore set the global projector limit without affecting later ones.
    void init() { mSavedLimit = globalSettings.projectorLimit; }
    void cleanup() { globalSettings.projectorLimit = mSavedLimit; }

    void listStaysSortedByIndex()
    {
        ScreenShapeModel screen(nullptr);
        auto p5 = projectorAt(5), p2 = projectorAt(2), p9 = projectorAt(9), other5 = projectorAt(5);
        screen.addLayoutPrj(p5.get());
        screen.addLayoutPrj(p2.get());
        screen.addLayoutPrj(p9.get());
        // Adding the same pointer twice and adding null must both leave the list alone. A
        // projector is recognised by its pointer and not by its index, since other5 is accepted
        // further down with the same index 5.
        screen.addLayoutPrj(p5.get());
        screen.addLayoutPrj(nullptr);
        QCOMPARE(indexes(screen), (QList<int>{2, 5, 9}));
        // Equal indexes keep the order in which they came.
        screen.addLayoutPrj(other5.get());
        QCOMPARE(screen.mLayoutPrjs.at(1), p5.get());
        QCOMPARE(screen.mLayoutPrjs.at(2), other5.get());

        // The argument is the screen's own list, so the setter must not empty the member before it
        // has finished reading the argument. The size of 4 would otherwise drop to 0.
        screen.setLayoutPrjs(screen.mLayoutPrjs);
        QCOMPARE(screen.mLayoutPrjs.size(), 4);
        screen.setLayoutPrjs({p9.get()});
        QCOMPARE(indexes(screen), QList<int>{9});
        screen.clearLayoutPrjs();
        QVERIFY(screen.mLayoutPrjs.isEmpty());
    }

    void removeTakesTheProjectorGiven()
    {
        ScreenShapeModel screen(nullptr);
        // Three projectors share index 3, so removal by index would take the wrong one. Only a
        // comparison of pointers passes the checks below.
        auto first = projectorAt(3), second = projectorAt(3), stranger = projectorAt(3);
        screen.addLayoutPrj(first.get());
        screen.addLayoutPrj(second.get());

        // A projector not in the list changes nothing, even with a shared index.
        screen.removeLayoutPrj(stranger.get());
        screen.removeLayoutPrj(nullptr);
        QCOMPARE(screen.mLayoutPrjs.size(), 2);

        screen.removeLayoutPrj(second.get());
        QCOMPARE(screen.mLayoutPrjs, QList<ProjectorModel *>{first.get()});
    }

    void perImageSize_data()
    {
        // The images must cover the screen, so the larger of the two demands wins. For 2 x 2 on 8
        // x 2.5 m with 10 percent blend, a cell is 8 / 1.9 = 4.21 m wide and 1.32 m high. At 16:9
        // that width needs 2.37 m of height, which exceeds 1.32, so the width decides and the
        // images run over the top and bottom.
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<float>("blend");
        QTest::addColumn<float>("aspect");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("2 x 2 with blend, cell wider than the image")
            << 8.0f << 2.5f << 4 << 2 << 10.0f << kAspect16x9 << QSizeF(80.0 / 19, 45.0 / 19);
        QTest::newRow("3 in 2 rows rounds up to 2 columns")
            << 8.0f << 2.5f << 3 << 2 << 10.0f << kAspect16x9 << QSizeF(80.0 / 19, 45.0 / 19);
        QTest::newRow("one image on a wide screen") << 8.0f << 2.5f << 1 << 1 << 10.0f << kAspect16x9
                                                    << QSizeF(8.0, 4.5);
        // Here the height decides: 4 m of height at 16:9 makes the image 7.11 m wide on a screen
        // of 2 m.
        QTest::newRow("one image on a tall screen") << 2.0f << 4.0f << 1 << 1 << 10.0f << kAspect16x9
                                                    << QSizeF(64.0 / 9, 4.0);
        // Two cells of 4 x 2.5 m have exactly the aspect 1.6, so neither side runs over.
        QTest::newRow("no blend") << 8.0f << 2.5f << 2 << 1 << 0.0f << 1.6f << QSizeF(4.0, 2.5);
    }

    void perImageSize()
    {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(float, blend);
        QFETCH(float, aspect);
        QFETCH(QSizeF, size);
        ScreenShapeModel screen(nullptr);
        screen.mWidth = width;
        screen.mHeight = height;
        screen.mBlendH = screen.mBlendV = blend;
        const QSizeF got = screen.calcPerImageSize(count, rows, aspect);
        // The expected sizes are doubles while the inputs are floats, so an exact comparison would
        // fail on rounding alone.
        QVERIFY2(qAbs(got.width() - size.width()) < 1e-5 && qAbs(got.height() - size.height()) < 1e-5,
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    }

    void perImageSizeRefusesZeroDivisors_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<float>("blend");
        QTest::addColumn<float>("aspect");
        QTest::newRow("no rows") << 8.0f << 2.5f << 4 << 0 << 10.0f << kAspect16x9;
        QTest::newRow("negative rows") << 8.0f << 2.5f << 4 << -2 << 10.0f << kAspect16x9;
        QTest::newRow("no images") << 8.0f << 2.5f << 0 << 1 << 10.0f << kAspect16x9;
        QTest::newRow("no aspect") << 8.0f << 2.5f << 4 << 2 << 10.0f << 0.0f;
        QTest::newRow("screen without width") << 0.0f << 2.5f << 4 << 2 << 10.0f << kAspect16x9;
        QTest::newRow("screen without height") << 8.0f << 0.0f << 4 << 2 << 10.0f << kAspect16x9;
        // The width is divided by columns - (columns - 1) * blend / 100. With 2 columns and 200
        // percent that is 2 - 1 * 2 = 0.
        QTest::newRow("blend swallowing the span") << 8.0f << 2.5f << 4 << 2 << 200.0f << kAspect16x9;
    }

    void perImageSizeRefusesZeroDivisors()
    {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(float, blend);
        QFETCH(float, aspect);
        ScreenShapeModel screen(nullptr);
        screen.mWidth = width;
        screen.mHeight = height;
        screen.mBlendH = screen.mBlendV = blend;
        // QSizeF counts 0 x 0 as valid, and only a negative side makes it invalid. A refusal must
        // therefore return something like the default QSizeF, not a zero size, for callers to
        // notice it.
        QVERIFY(!screen.calcPerImageSize(count, rows, aspect).isValid());
    }

    void bestQuantity_data()
    {
        QTest::addColumn<float>("sizeLimit");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        // The size limit is compared with the image diagonal in inches. One image of 8 x 4.5 m has
        // a diagonal of 9.18 m, about 361 inches, which is under 400 but over the 300 of the next
        // row.
        QTest::newRow("one image fits") << 400.0f << QString() << 256 << 1 << 1;
        // Two side by side must still fill the 2.5 m of height, so each is 4.44 m wide with a
        // diagonal of about 201 inches.
        QTest::newRow("two columns") << 300.0f << QString() << 256 << 2 << 1;
        // Row 1 stalls at the height-bound diagonal; 5 images round up to 2 x 3.
        QTest::newRow("full rows") << 150.0f << QString() << 256 << 6 << 2;
        // Four columns need only 2.16 m of width each, but two rows need 2.5 / 1.9 = 1.32 m of
        // height. The height decides, giving 2.34 m of width and about 106 inches.
        QTest::newRow("smaller still") << 110.0f << QString() << 256 << 8 << 2;
        // Two rows cannot go below the 106 inches set by their height, so a third row is needed.
        // Four columns then give 2.16 x 1.22 m, about 98 inches, while three columns would still
        // be at 129.
        QTest::newRow("three rows") << 100.0f << QString() << 256 << 12 << 3;
        // When no layout meets the limits the answer is one image in one row. This equals the
        // result for a single image that does fit, so a caller cannot tell the two apart from the
        // pair alone.
        QTest::newRow("nothing small enough") << 1.0f << QString() << 256 << 1 << 1;
        QTest::newRow("no projectors allowed") << 400.0f << QString() << 0 << 1 << 1;
        // A model the databases do not know gives no light: never bright enough.
        QTest::newRow("unknown model too dark") << 150.0f << QStringLiteral("NO-SUCH-MODEL") << 256 << 1 << 1;
    }

    void bestQuantity()
    {
        QFETCH(float, sizeLimit);
        QFETCH(QString, model);
        QFETCH(int, limit);
        // The limit is read from the global settings and not passed in, so it has to be set before
        // the call.
        globalSettings.projectorLimit = limit;
        auto screen = wideScreen();
        const QPair<int, int> best = screen->calcBestQuantityLayout(kAspect16x9, sizeLimit, 200.0f, model, QString());
        QTEST(best.first, "count");
        QTEST(best.second, "rows");
    }

    void bestQuantityByLuminance_data()
    {
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("lumLimit");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        // 6000 lm: the first single image (8 x 4.5 m) gives about 53 nit.
        QTest::newRow("first image bright enough") << 1.0f << 50.0f << 1 << 1;
        // Luminance is lumens / (area * pi) * gain. Two images of 4.44 x 2.5 m give about 172 nit
        // and a 2 x 2 grid about 191, both short of 200. Three columns in two rows shrink the
        // image to 2.86 x 1.61 m and reach about 416.
        QTest::newRow("smaller images for 200 nit") << 1.0f << 200.0f << 6 << 2;
        // A gain of 2 doubles the 172 nit of two images to about 344, while the single image
        // reaches only about 106. The search stops at two.
        QTest::newRow("screen gain counts") << 2.0f << 200.0f << 2 << 1;
        QTest::newRow("never bright enough") << 1.0f << 100000.0f << 1 << 1;
    }

    void bestQuantityByLuminance()
    {
        QFETCH(float, gain);
        QFETCH(float, lumLimit);
        const QString model = QStringLiteral("TEST-6000");
        // The global tables are filled by hand, so the brightness used does not depend on any
        // database being loaded.
        prjModelsByType[BrandQZ] = {QStringList{model}};
        prjModelBrightness[BrandQZ].insert(model, 6000);
        auto screen = wideScreen();
        screen->mScreenGain = gain;
        // The limit of 400 inches already admits the single image of 361, so only the luminance
        // drives the count up.
        const QPair<int, int> best = screen->calcBestQuantityLayout(kAspect16x9, 400.0f, lumLimit, model, QString());
        // Must come before the checks: a failing QTEST returns from the function at once and would
        // leave the test model in the global tables for later tests.
        clearProjectorTables();
        QTEST(best.first, "count");
        QTEST(best.second, "rows");
    }

    void bestQuantityWithoutAspect()
    {
        auto screen = wideScreen();
        // A zero aspect gives no valid image size for any grid, so the search has to end with the
        // fallback of one image in one row.
        QCOMPARE(screen->calcBestQuantityLayout(0.0f, 150.0f, 200.0f, QString(), QString()), qMakePair(1, 1));
    }

    void positionRatios_data()
    {
        QTest::addColumn<float>("offsetH");
        QTest::addColumn<float>("offsetV");
        QTest::newRow("centred") << 0.0f << 0.0f;
        QTest::newRow("offset") << 0.8f << -0.25f;
    }

    void positionRatios()
    {
        QFETCH(float, offsetH);
        QFETCH(float, offsetV);
        auto screen = wideScreen();
        screen->mRows = 2;
        screen->mCols = 3;
        screen->mOffsetH = offsetH;
        screen->mOffsetV = offsetV;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < 5; ++i) {
            prjs.push_back(projectorAt(i));
            // The values of -7 are marks that no layout produces here, so an unwritten field shows
            // up in the comparisons.
            prjs.back()->mLayoutWRatio = -7.0f;
            prjs.back()->mLayoutHRatio = -7.0f;
            prjs.back()->mLayoutRow = -7;
            if (i < 4)
                screen->addLayoutPrj(prjs.back().get());
        }
        // Sized for the full grid of six although only four projectors are listed. The image size
        // follows from the grid, and the number of listed projectors only decides how many places
        // are filled.
        const QSizeF image = screen->calcPerImageSize(6, 2, kAspect16x9);
        // The entry already in the list must be gone afterwards, since the size is expected to be
        // 4 and not 5.
        QList<QPair<float, float>> ratios{{9.0f, 9.0f}};
        screen->calcPrjPosRatio(image.width(), image.height(), &ratios);

        // Top row left to right, then the short second row's one image in
        // the middle.
        QCOMPARE(ratios.size(), 4);
        const float a = float(image.width()) / 8.0f, b = float(image.height()) / 2.5f;
        // Columns are counted within the row. The fourth image is column 0 of a row of one, which
        // is why the loop passes 1 instead of 3 as its row length.
        const int cols[] = {0, 1, 2, 0};
        const int rows[] = {0, 0, 0, 1};
        for (int i = 0; i < 4; ++i) {
            const float wr = centreRatio(cols[i], i < 3 ? 3 : 1, a, 10.0f, offsetH / 8.0f);
            // Height ratios grow upwards while layout rows are counted from the top, so the row is
            // flipped with 1 - row. Without an offset the top row lies at about 0.79 and the lower
            // one at 0.21.
            const float hr = centreRatio(1 - rows[i], 2, b, 10.0f, offsetV / 2.5f);
            QVERIFY(qAbs(ratios.at(i).first - wr) < 1e-5f);
            QVERIFY(qAbs(ratios.at(i).second - hr) < 1e-5f);
            QCOMPARE(prjs[i]->mLayoutWRatio, ratios.at(i).first);
            QCOMPARE(prjs[i]->mLayoutHRatio, ratios.at(i).second);
            QCOMPARE(prjs[i]->mLayoutRow, rows[i]);
        }
        QVERIFY(ratios.at(0).second > ratios.at(3).second);
        // Not on the screen: untouched.
        QCOMPARE(prjs[4]->mLayoutWRatio, -7.0f);
    }

    // A ring's count its rows do not divide, its short rows spread round
    // the width: the rows stand unless their images outgrow the screen.
    void spreadRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rows");
        // a ring of 4 m radius, 2.2 m high: 7 and 6 in two rows would size
        // the images for six, taller than the screen; one row of 13 is smaller
        QTest::newRow("13 after 2 rows") << 13 << 2 << 1;
        // 8 and 7 stay on the screen, though a hair larger than one row of 15
        QTest::newRow("15 after 2 rows") << 15 << 2 << 2;
        // Rows of 10 and 9 give images sized for the nine, about 3.1 m wide and 1.7 m high. That
        // is below the 2.2 m of the screen, so the two rows stand.
        QTest::newRow("19 after 2 rows") << 19 << 2 << 2;
        QTest::newRow("11 after 1 row") << 11 << 1 << 1;
    }
    void spreadRows()
    {
        QFETCH(int, count);
        QFETCH(int, rowsBefore);
        QFETCH(int, rows);
        auto ring = wideScreen();
        // The width is the circumference of the 4 m ring, about 25.13 m. The model itself is a
        // plain screen, and only its dimensions stand for the ring.
        ring->mWidth = float(2.0 * M_PI * 4.0);
        ring->mHeight = 2.2f;
        QCOMPARE(ring->spreadRowsForCount(count, rowsBefore, kAspect16x9), rows);
    }

    // A count its rows do not divide: the rows that make the smallest
    // images, the last row short, its images spread over the width and the
    // full rows no wider than the screen.
    void unevenGrid_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("last");
        // 8 x 4.5 m: nine 16:9 images fill three rows of three exactly
        QTest::newRow("9 after 2 rows") << 9 << 2 << 3 << 3;
        // Two rows must fill 4.5 m of height, so the images are 4.5 / 1.9 = 2.37 m high and 4.21 m
        // wide. Three rows would leave a last row of one, which needs an image the full 8 m wide.
        QTest::newRow("7 after 2 rows") << 7 << 2 << 2 << 3;
        // Rows of 4, 4 and 3 give images of 2.86 x 1.61 m. Four rows would end in a row of two,
        // whose images would have to be 4.21 m wide.
        QTest::newRow("11 after 3 rows") << 11 << 3 << 3 << 3;
    }
    void unevenGrid()
    {
        QFETCH(int, count);
        QFETCH(int, rowsBefore);
        QFETCH(int, rows);
        QFETCH(int, last);
        auto screen = wideScreen();
        screen->mHeight = 4.5f;
        const int picked = screen->rowsForCount(count, rowsBefore, kAspect16x9);
        QCOMPARE(picked, rows);
        QCOMPARE(ScreenShapeModel::lastRowCount(count, rows), last);
        // The size must suit the short row, which has the fewest images to cover the same width.
        // The fuller rows then overlap by more than the blend.
        const QSizeF image = screen->unevenGridImageSize(count, rows, kAspect16x9);
        QVERIFY(image.isValid());
        // the short row's images still cover the width with the blend
        QVERIFY(image.width() * (last - (last - 1) * 0.1) >= 8.0 - 1e-4);
        screen->mRows = rows;
        // Rounded up, so that the full rows take the larger share: 7 images in 2 rows give (7 + 1)
        // / 2 = 4 columns and a last row of 3.
        screen->mCols = (count + rows - 1) / rows;
        std::vector<std::unique_ptr<ProjectorModel>> prjs;
        for (int i = 0; i < count; ++i) {
            prjs.push_back(projectorAt(i));
            screen->addLayoutPrj(prjs.back().get());
        }
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(image.width(), image.height(), &ratios);
        QCOMPARE(ratios.size(), count);
        // Two images on the same spot would collapse into one entry, so the size of the set proves
        // that the places differ.
        QSet<QPair<float, float>> places;
        for (const auto &place : qAsConst(ratios)) {
            places.insert(place);
            QVERIFY2(place.first > 0.0f && place.first < 1.0f, qPrintable(QString::number(place.first)));
        }
        QCOMPARE(places.size(), count);
        // every row symmetric about the middle, its images reaching both sides
        const float halfW = float(image.width()) / 8.0f / 2.0f;
        const int cols = screen->mCols;
        // Places are stored row by row, so each step of cols is one row. For 7 images the second
        // slice starts at 4 and mid() returns just the 3 that are left.
        for (int start = 0; start < count; start += cols) {
            const QList<QPair<float, float>> row = ratios.mid(start, cols);
            QCOMPARE(row.size(), start + cols <= count ? cols : last);
            // With no offset the outer centres mirror each other about 0.5 and add up to 1.
            // Checking that the left image reaches the edge therefore covers the right side too.
            QVERIFY(qAbs(row.first().first + row.last().first - 1.0f) < 1e-5f);
            QVERIFY(row.first().first - halfW <= 1e-4f);
            for (const auto &place : row)
                QCOMPARE(place.second, row.first().second);
        }
    }

    void moreProjectorsThanPlaces()
    {
        auto screen = wideScreen();
        screen->mRows = 1;
        screen->mCols = 2;
        auto a = projectorAt(0), b = projectorAt(1), c = projectorAt(2);
        // One row of two columns offers two places, and c has the highest index, so it comes last
        // and gets none. Its 0.25 must survive.
        c->mLayoutWRatio = 0.25f;
        screen->addLayoutPrj(a.get());
        screen->addLayoutPrj(b.get());
        screen->addLayoutPrj(c.get());
        QList<QPair<float, float>> ratios;
        screen->calcPrjPosRatio(4.0, 2.25, &ratios);
        QCOMPARE(ratios.size(), 2);
        QCOMPARE(c->mLayoutWRatio, 0.25f);
        // The list is optional.
        screen->calcPrjPosRatio(4.0, 2.25, nullptr);
        QVERIFY(a->mLayoutWRatio < b->mLayoutWRatio);
    }

    void positionRatiosNeedASizeAndRows_data()
    {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("no width") << 0.0f << 2.5f << 1 << 1;
        QTest::newRow("no height") << 8.0f << 0.0f << 1 << 1;
        QTest::newRow("no rows") << 8.0f << 2.5f << 0 << 2;
        QTest::newRow("no columns") << 8.0f << 2.5f << 2 << 0;
    }

    void positionRatiosNeedASizeAndRows()
    {
        QFETCH(float, width);
        QFETCH(float, height);
        ScreenShapeModel screen(nullptr);
        screen.mWidth = width;
        screen.mHeight = height;
        QFETCH(int, rows);
        QFETCH(int, cols);
        screen.mRows = rows;
        screen.mCols = cols;
        auto prj = projectorAt(0);
        // These values must outlast the call: without a width, height, rows or columns it has to
        // return before writing to the projector.
        prj->mLayoutWRatio = 0.3f;
        prj->mLayoutRow = 4;
        screen.addLayoutPrj(prj.get());
        QList<QPair<float, float>> ratios{{0.3f, 0.6f}};
        screen.calcPrjPosRatio(2.0, 1.0, &ratios);
        QCOMPARE(ratios.size(), 1);
        QCOMPARE(prj->mLayoutWRatio, 0.3f);
        QCOMPARE(prj->mLayoutRow, 4);
    }

    // The pitch each projector set on the normals takes: the reference's
    // (read before any is placed, the reference being one of them), or for
    // an off-axis lens with ByLens the screen's own.
    void placementOnNormalsPitch_data()
    {
        QTest::addColumn<bool>("byLens");
        QTest::addColumn<bool>("refOffAxis");
        QTest::addColumn<float>("offAxisPitch");
        // The -7 is the pitch given to the reference, while 0 is that of the screen, which is not
        // rotated.
        QTest::newRow("reference") << false << false << -7.0f;
        QTest::newRow("reference, reference off axis") << false << true << -7.0f;
        QTest::newRow("by lens") << true << false << 0.0f;
        QTest::newRow("by lens, reference off axis") << true << true << 0.0f;
    }

    void placementOnNormalsPitch()
    {
        QFETCH(bool, byLens);
        QFETCH(bool, refOffAxis);
        QFETCH(float, offAxisPitch);
        ScreenShapeModel screen(nullptr);
        screen.position = QVector3D(0, 3, -5);
        // The surface points are given in the screen's own space, so the matrix has to be rebuilt
        // after the position changes or the projectors would be placed around the old one.
        screen.updateModelMatrix();
        auto ref = projectorAt(0), centred = projectorAt(1), offAxis = projectorAt(2);
        ref->rotation = QVector3D(-7, 0, 0);
        ref->mOffset = refOffAxis ? 80.0f : 50.0f;
        centred->mOffset = 50.0f;
        offAxis->mOffset = 80.0f;
        for (ProjectorModel *prj : {ref.get(), centred.get(), offAxis.get()}) {
            // The other two start at a pitch of 30, which neither mode should leave in place. The
            // reference keeps its -7 because that is the value to be copied.
            if (prj != ref.get())
                prj->rotation = QVector3D(30, 0, 0);
            prj->mThrowRatio = 2.0;
            prj->mPanelAspect = PrjAR_16_10;
            prj->mImageAspect = PrjAR_16_9;
            prj->mLayoutWRatio = 0.25f * float(prj->mPrjIndex + 1);
            prj->mLayoutHRatio = 0.5f;
            screen.addLayoutPrj(prj);
        }
        // An offset of 50 leaves the image centre on the lens axis and 80 moves it off, which is
        // what the ByLens mode goes by.
        QCOMPARE(ref->imageCentreSlope().isNull(), !refOffAxis);
        QVERIFY(!offAxis->imageCentreSlope().isNull());

        screen.placeLayoutPrjsOnNormals(ref.get(), 4.0f,
                                        byLens ? ScreenShapeModel::LayoutPitch::ByLens
                                               : ScreenShapeModel::LayoutPitch::Reference,
                                        [](float wr, float hr) {
                                            return SurfacePoint{QVector3D(4 * wr - 2, 2 * hr, 0), QVector3D(0, 0, 1)};
                                        });
        QCOMPARE(centred->rotation.x(), -7.0f);
        QCOMPARE(offAxis->rotation.x(), offAxisPitch);
        // The width ratio of 0.5 maps to the local point (0, 1, 0), which is (0, 4, -5) in the
        // world. Going 4 along the normal +z gives (0, 4, -1).
        QCOMPARE(centred->position, QVector3D(0, 4, -1));
        QCOMPARE(centred->rotation.y(), 0.0f);
    }

    void lockSnapshots()
    {
        ScreenShapeModel screen(nullptr);
        auto a = projectorAt(1), b = projectorAt(2);
        a->mZoom = 80;
        a->mLensShift.shiftH = 5;
        a->mLensShift.shiftV = -10;
        a->position = QVector3D(1, 2, 3);
        b->position = QVector3D(4, 5, 6);
        // Added in reverse on purpose: snapshots follow the sorted list, so a with index 1 is the
        // first entry and b the second.
        screen.addLayoutPrj(b.get());
        screen.addLayoutPrj(a.get());
        // The undo state must be saved before the edit and the redo state after it, since each one
        // copies the values of the moment.
        screen.saveLockPjnUndoState();
        a->mZoom = 60;
        a->position = QVector3D(7, 8, 9);
        screen.saveLockPjnRedoState();

        QCOMPARE(screen.mLockPjnUndo.size(), 2);
        const LockPjnState &undo = screen.mLockPjnUndo.first();
        QCOMPARE(undo.zoom, 80.0f);
        QCOMPARE(undo.shiftH, 5.0f);
        QCOMPARE(undo.shiftV, -10.0f);
        QCOMPARE(QVector3D(undo.x, undo.y, undo.z), QVector3D(1, 2, 3));
        // The undo save also stores the lens values in the projector itself, and the later redo
        // save must not overwrite them with 60.
        QCOMPARE(a->mLensUndo.zoom, 80.0f);
        QCOMPARE(screen.mLockPjnRedo.first().zoom, 60.0f);
        QCOMPARE(screen.mLockPjnRedo.first().x, 7.0f);
        QCOMPARE(screen.mLockPjnRedo.at(1).z, 6.0f);

        // Rebuilt whole on each save.
        screen.removeLayoutPrj(b.get());
        screen.saveLockPjnUndoState();
        QCOMPARE(screen.mLockPjnUndo.size(), 1);
    }
};

// The .moc file must be included after the class, because a Q_OBJECT class declared in a .cpp file
// gets its meta-object code from there.
TRELVO_TEST(TestLayoutProjectors, "LayoutProjectors")
#include "tst_LayoutProjectors.moc"
