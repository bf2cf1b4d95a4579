#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "core/Optics.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QLineEdit>
#include <QLoggingCategory>

#include <cmath>

namespace {

// The image a projector casts where it stands: its whole panel over its
// throw, with its lens as set.
QSizeF castImage(const ProjectorModel &prj)
{
    const double aspect = prj.getPanelAspectValue();
    if (!(prj.mThrowRatio > 0.0) || !(aspect > 0.0))
        return {};
    const double width = double(prj.mProjDistance) / prj.mThrowRatio;
    return QSizeF(width, width / aspect);
}

double nitOfImage(const ProjectorModel &prj, const QSizeF &image, float gain)
{
    const double area = image.width() * image.height();
    return area > 0.0 ? double(prj.mBrightness) * double(prj.mBriRatio) / 100.0 / area * double(gain) / M_PI : 0.0;
}

} // namespace

// What Best lays out, measured where the projectors stand. A partial dome's
// stand back from the plan to light its band: the panel's image-size and
// luminance readouts tell of the larger, dimmer images they cast. Where a
// dome's arrangement or a round cave's faces move the plan, the images cast
// still meet the luminance limit Best planned for.
class TestBestLuminance : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow());
        // the rows' figures, not the program's debug lines
        QLoggingCategory::setFilterRules(QStringLiteral("trelvo.*.debug=false"));
    }

    void cleanup()
    {
        page()->resetView();
        chooseAddedScreens();
        QCOMPARE(dropAddedScreens(), 0);
    }

    void cleanupTestCase()
    {
        testsupport::useTestLogRules();
        closeLayoutWindow();
    }

    void laidOutImages_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ceiling");
        // true: the projectors stand back from the plan, and the readouts
        // show the images they cast; false: the images cast meet the limit
        QTest::addColumn<bool>("standBack");
        for (const char *model : {"QZ-N5200U", "QZ-C4300H"}) {
            for (bool ceiling : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("partial dome %1 %2").arg(model, ceiling ? "ceiling" : "desk")))
                    << "actionAddPartialDome" << QString(model) << ceiling << true;
            }
        }
        QTest::newRow("full dome QZ-C4300H desk") << "actionAddFullDome" << "QZ-C4300H" << false << false;
        QTest::newRow("half dome QZ-N5200U desk") << "actionAddHalfDome" << "QZ-N5200U" << false << false;
        QTest::newRow("round cave QZ-C4300H desk") << "actionAddRoundCave" << "QZ-C4300H" << false << false;
    }
    void laidOutImages()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(bool, ceiling);
        QFETCH(bool, standBack);
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        QVERIFY(chooseInstallation(panel, screen, ceiling ? 1 : 0));
        const float limit = screen->mQtyLumLimit;
        QVERIFY(limit > 0.0f);
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        QCOMPARE(screen->mLayoutRule, 1);
        QVERIFY(!screen->mLayoutPrjs.isEmpty());
        if (standBack)
            QVERIFY2(screen->mLayoutThrowScale > 1.0f, qPrintable(QString::number(double(screen->mLayoutThrowScale))));

        // The dimmest image cast and the largest, as the projectors stand.
        double dimmest = INFINITY, largest = 0.0;
        QString dimName;
        for (const ProjectorModel *prj : qAsConst(screen->mLayoutPrjs)) {
            QCOMPARE(prj->mModelName, model);
            const QSizeF image = castImage(*prj);
            QVERIFY(!image.isEmpty());
            const double nit = nitOfImage(*prj, image, screen->mScreenGain);
            if (nit < dimmest) {
                dimmest = nit;
                dimName = prj->getName();
            }
            largest = std::max(largest, double(calcDiagonalInchOfSize(image)));
        }
        const double shownNit =
            panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityCurLuminance"))->text().toDouble();
        const double shownSize =
            panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityImageSize"))->text().toDouble();
        const QString figures = QStringLiteral("%1 projectors; dimmest %2 (%3 nit), shown %4 nit, limit %5; largest "
                                               "image %6 in, shown %7 in")
                                    .arg(screen->mLayoutPrjs.size())
                                    .arg(dimName)
                                    .arg(dimmest, 0, 'f', 1)
                                    .arg(shownNit, 0, 'f', 1)
                                    .arg(double(limit), 0, 'f', 1)
                                    .arg(largest, 0, 'f', 1)
                                    .arg(shownSize, 0, 'f', 1);
        qInfo().noquote() << QTest::currentDataTag() << figures;
        if (standBack) {
            QVERIFY2(std::fabs(shownNit / dimmest - 1.0) < 0.01, qPrintable(figures));
            QVERIFY2(std::fabs(shownSize / largest - 1.0) < 0.01, qPrintable(figures));
            // and again when the screen is chosen anew
            select(screensGroup());
            select(screen->owner);
            QVERIFY(panel->isVisible());
            QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityImageSize"))->text().toDouble(),
                     shownSize);
            QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityCurLuminance"))->text().toDouble(),
                     shownNit);
        } else {
            QVERIFY2(dimmest >= double(limit), qPrintable(figures));
            QVERIFY2(shownNit >= double(limit), qPrintable(figures));
        }
    }
};

TRELVO_TEST(TestBestLuminance, "BestLuminance")
#include "tst_BestLuminance_gl.moc"
