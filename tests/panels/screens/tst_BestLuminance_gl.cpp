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

// What Best lays out, measured where the projectors stand: the panel's
// image-size and luminance readouts tell of the largest, dimmest image they
// cast, which often is not the plan's. Where a dome's arrangement or a
// round cave's faces move the plan, the images cast still meet the
// luminance limit Best planned for.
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
        QTest::addColumn<bool>("byDistance");
        // true: the images cast meet the limit Best planned for
        QTest::addColumn<bool>("meetsLimit");
        // A partial dome's projectors stand back from the plan to light its
        // band; a dome's layers zoom on their own; on desks an off-axis
        // lens's bodies take heights of their own; on curved walls the
        // image centres land off the plan's.
        for (const char *model : {"QZ-N5200U", "QZ-C4300H"}) {
            for (bool ceiling : {false, true}) {
                QTest::newRow(qPrintable(QStringLiteral("partial dome %1 %2").arg(model, ceiling ? "ceiling" : "desk")))
                    << "actionAddPartialDome" << QString(model) << ceiling << false << false;
            }
        }
        QTest::newRow("full dome QZ-C4300H desk") << "actionAddFullDome" << "QZ-C4300H" << false << false << true;
        QTest::newRow("half dome QZ-N5200U desk") << "actionAddHalfDome" << "QZ-N5200U" << false << false << true;
        QTest::newRow("half dome QZ-C4300H desk") << "actionAddHalfDome" << "QZ-C4300H" << false << false << true;
        QTest::newRow("round cave QZ-C4300H desk") << "actionAddRoundCave" << "QZ-C4300H" << false << false << true;
        QTest::newRow("horseshoe QZ-C4300H desk") << "actionAddHorseshoe" << "QZ-C4300H" << false << false << true;
        QTest::newRow("curved QZ-N5200U desk") << "actionAddCurvedScreen" << "QZ-N5200U" << false << false << true;
        QTest::newRow("cylinder QZ-C4300H desk") << "actionAddCylinder" << "QZ-C4300H" << false << false << false;
        // By distance the luminance shown is that of the images cast, not
        // of one thrown from the distance given.
        QTest::newRow("by distance flat QZ-C4300H desk")
            << "actionAddFlatScreen" << "QZ-C4300H" << false << true << false;
        QTest::newRow("by distance full dome QZ-C4300H desk")
            << "actionAddFullDome" << "QZ-C4300H" << false << true << false;
        QTest::newRow("by distance half dome QZ-C4300H desk")
            << "actionAddHalfDome" << "QZ-C4300H" << false << true << false;
        QTest::newRow("by distance horseshoe QZ-C4300H desk")
            << "actionAddHorseshoe" << "QZ-C4300H" << false << true << false;
        QTest::newRow("by distance round cave QZ-C4300H desk")
            << "actionAddRoundCave" << "QZ-C4300H" << false << true << false;
    }
    void laidOutImages()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(bool, ceiling);
        QFETCH(bool, byDistance);
        QFETCH(bool, meetsLimit);
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(action, &screen);
        QVERIFY(panel);
        QVERIFY(chooseInstallation(panel, screen, ceiling ? 1 : 0));
        const float limit = byDistance ? screen->mDistLumLimit : screen->mQtyLumLimit;
        QVERIFY(limit > 0.0f);
        QString why;
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        QCOMPARE(screen->mLayoutRule, byDistance ? 2 : 1);
        QVERIFY(!screen->mLayoutPrjs.isEmpty());

        // The dimmest image cast and the largest, as the projectors stand.
        double dimmest = INFINITY, brightest = 0.0, largest = 0.0;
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
            brightest = std::max(brightest, nit);
            largest = std::max(largest, double(calcDiagonalInchOfSize(image)));
        }
        const auto shown = [panel](const char *name) {
            return panel->findChild<QLineEdit *>(QLatin1String(name))->text().toDouble();
        };
        const char *lumField = byDistance ? "lineEdit_DistanceCurLuminance" : "lineEdit_QuantityCurLuminance";
        const double shownNit = shown(lumField);
        const double shownSize = byDistance ? largest : shown("lineEdit_QuantityImageSize");
        const QString figures = QStringLiteral("%1 projectors; dimmest %2 (%3 nit, brightest %4), shown %5 nit, "
                                               "limit %6; largest image %7 in, shown %8 in")
                                    .arg(screen->mLayoutPrjs.size())
                                    .arg(dimName)
                                    .arg(dimmest, 0, 'f', 1)
                                    .arg(brightest, 0, 'f', 1)
                                    .arg(shownNit, 0, 'f', 1)
                                    .arg(double(limit), 0, 'f', 1)
                                    .arg(largest, 0, 'f', 1)
                                    .arg(shownSize, 0, 'f', 1);
        qInfo().noquote() << QTest::currentDataTag() << figures;
        // The row's point: the images cast are not the plan's (by distance,
        // not those thrown from the distance given with the first's lens).
        const ProjectorModel &first = *screen->mLayoutPrjs.first();
        const double planned = byDistance
                                   ? nitOfImage(first,
                                                QSizeF(double(screen->mLayoutDistance) / first.mThrowRatio,
                                                       double(screen->mLayoutDistance) / first.mThrowRatio
                                                           / first.getPanelAspectValue()),
                                                screen->mScreenGain)
                                   : double(calcDiagonalInchOfSize(screen->mLayoutImageSize));
        QVERIFY2(std::fabs(planned / (byDistance ? dimmest : largest) - 1.0) > 0.01,
                 qPrintable(QStringLiteral("planned %1; ").arg(planned, 0, 'f', 1) + figures));
        QVERIFY2(std::fabs(shownNit / dimmest - 1.0) < 0.01, qPrintable(figures));
        QVERIFY2(std::fabs(shownSize / largest - 1.0) < 0.01, qPrintable(figures));
        if (meetsLimit)
            QVERIFY2(dimmest >= double(limit), qPrintable(figures));

        // and again when the screen is chosen anew, in other units and
        // another language
        select(screensGroup());
        select(screen->owner);
        QVERIFY(panel->isVisible());
        QCOMPARE(shown(lumField), shownNit);
        if (!byDistance)
            QCOMPARE(shown("lineEdit_QuantityImageSize"), shownSize);
        const int unitBefore = lengthUnit;
        lengthUnit = UnitInch;
        panel->slotLengthUnitChanged(UnitInch);
        panel->slotLanguageChanged();
        lengthUnit = unitBefore;
        panel->slotLengthUnitChanged(UnitType(unitBefore));
        QCOMPARE(shown(lumField), shownNit);
        if (!byDistance)
            QCOMPARE(shown("lineEdit_QuantityImageSize"), shownSize);
    }
};

TRELVO_TEST(TestBestLuminance, "BestLuminance")
#include "tst_BestLuminance_gl.moc"
