/*
 * Tests the projection arithmetic: aspect ratios, throw angles, image sizes, diagonals, luminance,
 * colour shading and homographies. Most expected values come from small hand calculations, with a
 * tolerance where the result passes through float. The luminance by model tests fill the global
 * projector tables themselves, and cleanup() empties them again after every test function and
 * every data row. Degenerate input, such as a zero ratio or coincident points, has a fixed result
 * that is checked too.
 */
#include "testregistry.h"

#include "Optics.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"

#include <QtTest>
#include <cmath>

namespace {
const double kOpticsPi = 3.141592653589793;

// Empties the tables of both brands and frees their lens models. The pointer is reset because this
// runs again after the next test, where a stale one would be deleted twice; deleting a null
// pointer does nothing.
void clearDatabase()
{
    for (int brand = 0; brand < 2; ++brand) {
        prjModelsByType[brand].clear();
        prjModelBrightness[brand].clear();
        prjModelSeries[brand].clear();
        prjModelAliases[brand].clear();
        delete optionalLensModels[brand];
        optionalLensModels[brand] = nullptr;
    }
}
} // namespace

class TestOptics : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after a failed test as well, so one failure cannot leave table rows for
    // the next test.
    void cleanup() { clearDatabase(); }

    void aspectRatioIds_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("id");
        QTest::newRow("4:3") << 1024 << 768 << 0;
        QTest::newRow("16:9") << 1920 << 1080 << 1;
        QTest::newRow("16:10") << 1920 << 1200 << 2;
        // 4096 / 2160 is about 1.896, which is none of the three ratios. The fallback is 2, the
        // same id as 16:10, so 2 alone does not prove a 16:10 image.
        QTest::newRow("no match") << 4096 << 2160 << 2;
        QTest::newRow("zero height") << 1920 << 0 << 2;
        QTest::newRow("zero both") << 0 << 0 << 2;
    }
    void aspectRatioIds()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, id);
        QCOMPARE(aspectRatioIdByResolution(width, height), id);
    }

    void anglesAndImageSizes()
    {
        float h = 0, v = 0;
        // At throw ratio 1 the half width is 0.5 of the distance, so the horizontal angle is 2 *
        // atan(0.5) = 0.9273 radians. The half height is 0.5 / (16 / 9) = 0.28125, which gives 2 *
        // atan(0.28125) = 0.5483.
        calcFovByThrowRatio(h, v, 1.0, 16.0 / 9.0);
        QVERIFY(qAbs(h - 0.9273f) < 1e-4f);
        QVERIFY(qAbs(v - 0.5483f) < 1e-4f);

        // Width is 3 / 1.5 = 2, and height is 2 / 1.6 = 1.25.
        const QSizeF size = calcImageSizeByDistance(3.0f, 1.5f, 1.6f);
        QCOMPARE(size.width(), 2.0);
        QVERIFY(qAbs(size.height() - 1.25) < 1e-6);
        QCOMPARE(calcImageSizeByDistance(3.0f, 0.0f, 1.6f), QSizeF(0, 0));
        QCOMPARE(calcImageSizeByDistance(3.0f, 1.5f, 0.0f), QSizeF(0, 0));
        // Starting at -1 shows that the call really writes both outputs, also when the result is
        // 0.
        double w = -1, ht = -1;
        calcImageSizeByDistance(w, ht, 3.0f, 1.5, 1.6f);
        QCOMPARE(QSizeF(w, ht), size);
        calcImageSizeByDistance(w, ht, 3.0f, 0.0, 1.6f);
        QCOMPARE(QSizeF(w, ht), QSizeF(0, 0));

        // the distance at which that image's area is reached
        QVERIFY(qAbs(calcThrowDistance(1.5f, 2.5f, 1.6f) - 3.0f) < 1e-5f);
    }

    void diagonals()
    {
        const float diagonal = calcDiagonalInch(2.0f, 1.125f);
        // sqrt(2 * 2 + 1.125 * 1.125) is about 2.2947 m, and dividing by 0.0254 gives 90.34
        // inches.
        QVERIFY(qAbs(diagonal - 90.34f) < 0.01f);
        QCOMPARE(calcDiagonalInchOfSize(QSizeF(2.0, 1.125)), diagonal);
        QCOMPARE(calcDiagonalInchOfSize(2.0, 1.125), diagonal);
        const QSizeF back = calcSizeByDiagonalInch(diagonal, 16.0f / 9.0f);
        QVERIFY(qAbs(back.width() - 2.0) < 1e-5);
        QVERIFY(qAbs(back.height() - 1.125) < 1e-5);
    }

    void luminance()
    {
        // 1000 lumens over 2 square metres is 500 lux, and 500 / pi = 159.15. The last argument is
        // a plain factor, as the 1.5 in the next check shows.
        QVERIFY(qAbs(calcLuminanceBySize(2.0, 1.0, 1000, 1) - 159.15f) < 0.01f);
        QVERIFY(qAbs(calcLuminanceBySize(2.0, 1.0, 1000, 1.5f) - 1.5f * 159.15f) < 0.02f);
        // 2 m wide at TR 1.5 and aspect 2 is the same 2 x 1 m image
        QVERIFY(qAbs(calcLuminanceByDistance(3.0f, 1.5f, 2.0f, 1000, 1) - 159.15f) < 0.01f);

        // degenerate images give no light instead of inf or NaN
        QCOMPARE(calcLuminanceBySize(0.0, 1.0, 1000, 1), 0.0f);
        QCOMPARE(calcLuminanceByDistance(0.0f, 1.5f, 2.0f, 1000, 1), 0.0f);
        QCOMPARE(calcLuminanceByDistance(3.0f, 0.0f, 2.0f, 1000, 1), 0.0f);
        QCOMPARE(calcLuminanceByDistance(3.0f, 1.5f, 0.0f, 1000, 1), 0.0f);
    }

    void luminanceByModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("lens");
        QTest::addColumn<double>("lumens");
        QTest::newRow("unknown model") << "XX-1" << "" << 0.0;
        QTest::newRow("empty model") << "" << "" << 0.0;
        QTest::newRow("no lens") << "QZ-500" << "" << 5000.0;
        // The lens row for this model's series is a percentage, so 5000 becomes 5540 lumens.
        QTest::newRow("lens with row") << "QZ-500" << "LNS-W" << 5000.0 * 110.8 / 100;
        // The lens is listed but has no row for series S5, so the brightness stays as it is.
        QTest::newRow("lens without row") << "QZ-500" << "LNS-T" << 5000.0;
        QTest::newRow("lens not in table") << "QZ-500" << "LNS-X" << 5000.0;
        QTest::newRow("other series") << "QZ-300" << "LNS-W" << 3000.0 * 95 / 100;
        // Aliases are not resolved here: only the main model name finds a brightness, and an alias
        // gives 0.
        QTest::newRow("alias") << "QZ-500A" << "LNS-W" << 0.0;
        // No lens table is set for this brand, so the lens name has no effect.
        QTest::newRow("second brand") << "KL-9" << "LNS-W" << 900.0;
    }
    void luminanceByModel()
    {
        QFETCH(QString, model);
        QFETCH(QString, lens);
        QFETCH(double, lumens);
        // Filled for every data row, because cleanup() has emptied the tables after the previous
        // one.
        prjModelsByType[1] = {{"QZ-300", "QZ-500"}, {"QZ-300", "QZ-500"}};
        prjModelBrightness[1] = {{"QZ-300", 3000}, {"QZ-500", 5000}};
        prjModelSeries[1] = {{"QZ-300", "S3"}, {"QZ-500", "S5"}};
        prjModelAliases[1] = {{"QZ-500", {"QZ-500A"}}};
        prjModelsByType[0] = {{"KL-9"}};
        prjModelBrightness[0] = {{"KL-9", 900}};
        auto *lenses = new OptionalLensModel;
        lenses->mPartNames = QStringList{"LNS-T", "LNS-W"};
        // Runs parallel to mPartNames: the first list belongs to LNS-T and the second to LNS-W.
        // Each entry pairs a series with its percentage.
        lenses->mBriRatios = {BriRatioList{{"S3", 80.0}}, BriRatioList{{"S3", 95.0}, {"S5", 110.8}}};
        // The global array now holds the only lasting pointer, and clearDatabase() deletes the
        // object.
        optionalLensModels[1] = lenses;

        const float nit = calcLuminanceByModel(2.0, 1.0, model, lens, 1.0f);
        // The image is 2 x 1 m, so lumens are divided by its area 2 and by pi; 5540 lumens give
        // about 881.7.
        QVERIFY2(qAbs(nit - float(lumens / 2.0 / kOpticsPi)) < 1e-3f, qPrintable(QString::number(nit)));
        QCOMPARE(calcLuminanceByModel(QSizeF(2.0, 1.0), model, lens, 1.0f), nit);
    }

    void luminanceByModelOfEmptyImage()
    {
        // The model is known and bright, so the 0 below comes from the empty image and not from a
        // failed lookup.
        prjModelsByType[1] = {{"QZ-500"}};
        prjModelBrightness[1] = {{"QZ-500", 5000}};
        QCOMPARE(calcLuminanceByModel(0.0, 0.0, QStringLiteral("QZ-500"), QString(), 1.0f), 0.0f);
    }

    // The part name is the text before the first "%%", which may be empty. A single percent sign
    // is an ordinary character.
    void lensPartNames()
    {
        QCOMPARE(lensPartName(QStringLiteral("ELPLX02")), QStringLiteral("ELPLX02"));
        QCOMPARE(lensPartName(QStringLiteral("ELPLX02%%Official%%x")), QStringLiteral("ELPLX02"));
        QCOMPARE(lensPartName(QStringLiteral("%%Custom")), QString());
        QCOMPARE(lensPartName(QStringLiteral("a%b")), QStringLiteral("a%b"));
    }

    void shading()
    {
        const QColor base(200, 100, 50);
        const QColor bright = shadeColor(base, 2.0f);
        QCOMPARE(bright.hsvHue(), base.hsvHue());
        QCOMPARE(bright.hsvSaturation(), base.hsvSaturation());
        // The value 200 * 2 = 400 is limited to 255, while hue and saturation stay as they were.
        QCOMPARE(bright.value(), 255);

        QCOMPARE(shadeColor(base, 1.0f), base); // RGB colours stay comparable
        QCOMPARE(shadeColor(base, 0.5f).value(), 100);
        // The alpha of 40 is dropped; the result is opaque even at factor 1.
        QCOMPARE(shadeColor(QColor(10, 20, 30, 40), 1.0f).alpha(), 255);
        QCOMPARE(shadeColor(QColor(128, 128, 128), 0.0f), QColor(0, 0, 0));

        const QVector3D v = shadeColorToVector(1.0f, 0.5f, 0.0f, 0.5f);
        // value 255 * 0.5 truncates to 127; the hue keeps green near half of red
        QCOMPARE(v.x(), 127.0f / 255.0f);
        QVERIFY(qAbs(v.y() - v.x() / 2) <= 1.5f / 255.0f);
        QCOMPARE(v.z(), 0.0f);
    }

    void homography()
    {
        const QVector<QVector2D> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const QMatrix4x4 same = calcHomography(square, square);
        // The second point lies outside the square, so the mapping is also checked beyond the
        // fitted corners.
        for (const QPointF &p : {QPointF(0.25, 0.75), QPointF(3, -2)}) {
            const QPointF q = mapPointByHomography(same, p.x(), p.y());
            QVERIFY(qAbs(q.x() - p.x()) < 1e-4 && qAbs(q.y() - p.y()) < 1e-4);
        }
        // The 3 x 3 homography sits in the upper left of the 4 x 4 matrix, so the last row and
        // column keep their identity values.
        QCOMPARE(same(3, 3), 1.0f);
        QCOMPARE(same(0, 3), 0.0f);

        // a perspective warp, fitted by pixel corners
        const QVector<QPointF> src{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        const QVector<QPoint> dst{{10, 10}, {90, 20}, {80, 90}, {20, 80}};
        const QMatrix4x4 warp = calcHomographyByPoints(src, dst);
        // Four point pairs fix a homography completely, so each corner must land on its target up
        // to rounding.
        for (int i = 0; i < 4; ++i) {
            const QPointF q = mapPointByHomography(warp, src[i].x(), src[i].y());
            QVERIFY(qAbs(q.x() - dst[i].x()) < 1e-3 && qAbs(q.y() - dst[i].y()) < 1e-3);
        }
        // These two terms are 0 in an affine map. The target corners form no parallelogram, so at
        // least one term has to differ from 0.
        QVERIFY(qAbs(warp(2, 0)) > 1e-6f || qAbs(warp(2, 1)) > 1e-6f);
    }

    void degenerateHomographyIsIdentity()
    {
        // OpenCV finds no homography for coincident points
        const QVector<QVector2D> point{{2, 2}, {2, 2}, {2, 2}, {2, 2}};
        const QVector<QVector2D> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        QVERIFY(calcHomography(point, square).isIdentity());
        QVERIFY(calcHomography(QVector<QVector2D>(), QVector<QVector2D>()).isIdentity());
        // Three pairs are one short of the four that a homography needs.
        QVERIFY(calcHomography(square.mid(0, 3), square.mid(0, 3)).isIdentity());
        const QPointF p = mapPointByHomography(QMatrix4x4(), 5, 7);
        QCOMPARE(p, QPointF(5, 7));
    }
};

TRELVO_TEST(TestOptics, "Optics")
#include "tst_Optics.moc"
