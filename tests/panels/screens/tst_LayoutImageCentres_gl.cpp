#include "../../app/mainwindowfixture.h"
#include "../../common/glpagefixture.h"
#include "panelfixture.h"
#include "testregistry.h"

#include "core/LayoutMath.h"
#include "core/ModelRegistry.h"
#include "panels/screens/ScreenPanelBase.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>

// Every shape laid out from its panel in the real window, by quantity and by
// distance, with a model whose lens casts its image off its axis (from a desk
// and from a ceiling) and with one whose lens centres it: each image centre,
// as the analysed frame measures it, must land on the point the layout
// planned for it.
class TestLayoutImageCentres : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QList<ScreenShapeModel *> mScreensBefore;

    MainPage *page() const { return mWindow->mainPage(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }

    // The world point the layout plans for a projector's image centre.
    static QVector3D plannedCentre(const ScreenShapeModel &screen, const ProjectorModel &prj)
    {
        const float wr = prj.mLayoutWRatio, hr = prj.mLayoutHRatio;
        const float pi = float(M_PI);
        switch (screen.mShapeType) {
        case ShapeFlat:
            return screen.mTransform.map(calcFlatScreenPoint(screen.getWidth(), screen.getHeight(), wr, hr).point);
        case ShapeCurved:
            return screen.mTransform.map(
                calcCurvedScreenPoint(screen.getWidth(), screen.getHeight(), screen.mRadius, wr, hr).point);
        case ShapeFulldome:
        case ShapeHalfdome:
            return screen.mTransform.map(
                static_cast<const FulldomeModel &>(screen).getSurfacePoint(hr * pi * 0.5f, wr * 2.0f * pi + pi).point);
        case ShapePartialdome: {
            const auto &dome = static_cast<const PartialdomeModel &>(screen);
            return dome
                .getSurfacePoint(calcDomePhi(dome.mTopOpening, dome.mBottomOpening, hr),
                                 calcRingAngle(dome.mRingOpening, dome.mPan, wr))
                .point;
        }
        case ShapeHorseshoe:
            return screen.mTransform.map(calcHorseshoePoint(screen.mRadius, screen.mHeight,
                                                            std::max(0.0f, screen.mLegLength),
                                                            screen.mUnrolledWidth, wr, hr)
                                             .point);
        case ShapeCylinder:
            return screen.mTransform.map(static_cast<const CylinderScreenModel &>(screen).getSurfacePoint(wr, hr).point);
        case ShapeRoundcave:
            return screen.mTransform.map(
                calcRoundcavePoint(screen.getWidth(), screen.getHeight(), screen.mDepth, wr, hr).point);
        default:
            return QVector3D();
        }
    }

    // How far (m) the measured image centre lies from the planned point. The
    // full dome plans its points on a sphere round its base, not on the one it
    // is drawn on: there the layout aims the lens through the planned point,
    // and the centre must land where that line meets the dome.
    static double missedBy(const ScreenShapeModel &screen, const ProjectorModel &prj, const QVector3D &planned,
                           const QVector3D &measured)
    {
        if (screen.mShapeType != ShapeFulldome)
            return double(measured.distanceToPoint(planned));
        const QVector3D lens = prj.getLensPosition();
        return double(measured.distanceToLine(lens, (planned - lens).normalized()));
    }

    // The round cave's face (front, right, back, left) whose wall lies
    // nearest to a world point.
    static int caveFaceOf(const ScreenShapeModel &cave, const QVector3D &world)
    {
        const QVector3D p = cave.mTransform.inverted().map(world);
        const float w = cave.getWidth() / 2.0f;
        const float off[4] = {std::fabs(p.z()), std::fabs(p.x() - w), std::fabs(p.z() - cave.mDepth),
                              std::fabs(p.x() + w)};
        return int(std::min_element(off, off + 4) - off);
    }
    static bool caveFaceOpen(const ScreenShapeModel &cave, int face)
    {
        const bool open[4] = {cave.mFrontOpen, cave.mRightOpen, cave.mBackOpen, cave.mLeftOpen};
        return open[face];
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        registerMainPageTypes();
        QVERIFY(switchOffCentreBlock());
        mScreensBefore = modelRegistry.screens.models;
        QCOMPARE(modelRegistry.projectors.size(), 0);
    }

    // A failed row leaves no screen to the next.
    void cleanup()
    {
        page()->resetView();
        const QList<ScreenShapeModel *> screens = modelRegistry.screens.models;
        for (ScreenShapeModel *screen : screens) {
            if (!mScreensBefore.contains(screen))
                page()->deleteSceneObj(screen->owner);
        }
        page()->resetCommandCareTaker();
        QCOMPARE(modelRegistry.projectors.size(), 0);
    }

    void cleanupTestCase()
    {
        setLayoutProjectorChooser(nullptr);
        closeWindow();
    }

    void imageCentresOnPlannedPoints_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ceiling");
        QTest::addColumn<bool>("byDistance");
        const QStringList shapes = {"actionAddFlatScreen", "actionAddCurvedScreen", "actionAddFullDome",
                                    "actionAddHalfDome",   "actionAddPartialDome",  "actionAddHorseshoe",
                                    "actionAddCylinder",   "actionAddRoundCave"};
        // The off-axis lens throws up from a desk and down from a ceiling.
        const struct {
            const char *model;
            bool ceiling;
        } setups[] = {{"QZ-C4300H", true}, {"QZ-C4300H", false}, {"QZ-N5200U", true}};
        for (const QString &action : shapes) {
            for (const auto &setup : setups) {
                for (bool byDistance : {false, true}) {
                    const QString name = QStringLiteral("%1 %2 %3 %4")
                                             .arg(action.mid(9), setup.model, setup.ceiling ? "ceiling" : "desktop",
                                                  byDistance ? "distance" : "quantity");
                    QTest::newRow(qPrintable(name)) << action << QString(setup.model) << setup.ceiling << byDistance;
                }
            }
        }
        // Round caves with a side left open ("action:side"): images on the
        // faces that are there only, and every one of them lit.
        for (const char *open : {"back", "right"}) {
            for (const auto &setup : setups) {
                for (bool byDistance : {false, true}) {
                    const QString name = QStringLiteral("RoundCave %1-open %2 %3 %4")
                                             .arg(open, setup.model, setup.ceiling ? "ceiling" : "desktop",
                                                  byDistance ? "distance" : "quantity");
                    QTest::newRow(qPrintable(name)) << QStringLiteral("actionAddRoundCave:%1").arg(open)
                                                    << QString(setup.model) << setup.ceiling << byDistance;
                }
            }
        }
    }
    void imageCentresOnPlannedPoints()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(bool, ceiling);
        QFETCH(bool, byDistance);
        mDialogs.clear();
        answerLayoutProjector(model);
        const QString openSide = action.section(QLatin1Char(':'), 1);
        action = action.section(QLatin1Char(':'), 0, 0);

        mWindow->sceneWidget()->slotSelectSceneObjByView(screensGroup());
        mWindow->sceneWidget()->findChild<QAction *>(action)->trigger();
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        QVERIFY(screen);
        select(screensGroup());
        select(screen->owner);
        ScreenPanelBase *panel = inspector()->screenPanel(screen->mShapeType);
        QVERIFY(panel && panel->isVisible());
        panel->findChild<QToolButton *>(QStringLiteral("toolButton_Layout"))->setChecked(true);
        if (!openSide.isEmpty()) {
            const QString box = QStringLiteral("checkBox_%1sideOpen").arg(openSide == QLatin1String("back") ? "Back" : "Right");
            panel->findChild<QCheckBox *>(box)->click();
            QVERIFY(openSide == QLatin1String("back") ? screen->mBackOpen : screen->mRightOpen);
            // Dim images allowed: Best takes a few large ones, whose throw
            // would carry their projectors out of the cave.
            auto *lum = panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityExpectedLum"));
            lum->setText(QStringLiteral("20"));
            emit lum->editingFinished();
            QCOMPARE(screen->mQtyLumLimit, 20.0f);
        }
        auto *installation = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutInstallation"));
        QVERIFY(installation);
        installation->setCurrentIndex(ceiling ? 1 : 0);
        QCOMPARE(screen->mLayoutInstallation, ceiling ? 1 : 0);
        // The placement alone: moves that clear bodies shift images on purpose.
        auto *collisionFree = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_CollisionFree"));
        QVERIFY(collisionFree);
        collisionFree->setChecked(false);
        QVERIFY(!screen->mCollisionFree);

        const int steps = page()->commandCareTaker()->undoSteps();
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        const QString rule = byDistance ? QStringLiteral("Distance") : QStringLiteral("Quantity");
        panel->findChild<QPushButton *>("pushButton_By" + rule)->click();
        panel->findChild<QPushButton *>("pushButton_" + rule + "SelPrjModel")->click();
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1 || !mDialogs.messages.isEmpty(), 60000);
        QTest::qWait(200);
        // Bodies a finished layout stands outside the room are reported to
        // the user; the layout itself was not refused.
        QStringList refusals;
        for (const QString &message : qAsConst(mDialogs.messages)) {
            if (!message.startsWith(QLatin1String("These projectors of")))
                refusals << message;
        }
        const QString refused = refusals.join(' ');
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        // The chosen model's projector and all the arrangement adds for its
        // estimate are one undo step.
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps + 1);

        page()->scene()->mArrangementFrame = true;
        glpage::drawFrames(page(), 1, true, QStringLiteral("measure"));
        QString report = QStringLiteral("%1 rows %2 cols %3\n")
                             .arg(QTest::currentDataTag())
                             .arg(screen->mRows)
                             .arg(screen->mCols);
        QVERIFY(!screen->mLayoutPrjs.isEmpty());
        double worst = 0.0, worstCm = 0.0;
        QSet<int> litFaces;
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            const QVector3D planned = plannedCentre(*screen, *prj);
            const QVector3D measured = prj->mProjCenterPoint;
            QRectF rect;
            prj->calcImageRect(rect, prj->getLensPosition().distanceToPoint(planned));
            const double h = std::fabs(rect.height());
            QVERIFY(h > 0.0);
            const double cm = 100.0 * missedBy(*screen, *prj, planned, measured);
            worst = std::max(worst, cm / (100.0 * h));
            worstCm = std::max(worstCm, cm);
            report += QStringLiteral("  %1 row %2 pos (%3 %4 %5) pitch %6 planned (%7 %8 %9) measured (%10 %11 %12) "
                                     "off %13 cm\n")
                          .arg(prj->getName())
                          .arg(prj->mLayoutRow)
                          .arg(double(prj->position.x()), 0, 'f', 2)
                          .arg(double(prj->position.y()), 0, 'f', 2)
                          .arg(double(prj->position.z()), 0, 'f', 2)
                          .arg(double(prj->rotation.x()), 0, 'f', 1)
                          .arg(double(planned.x()), 0, 'f', 2)
                          .arg(double(planned.y()), 0, 'f', 2)
                          .arg(double(planned.z()), 0, 'f', 2)
                          .arg(double(measured.x()), 0, 'f', 2)
                          .arg(double(measured.y()), 0, 'f', 2)
                          .arg(double(measured.z()), 0, 'f', 2)
                          .arg(cm, 0, 'f', 1);
            if (screen->mShapeType == ShapeFulldome)
                QVERIFY2(screen->isPointOnSurface(measured), qPrintable(report));
            if (screen->mShapeType == ShapeRoundcave) {
                const int face = caveFaceOf(*screen, measured);
                QVERIFY2(!caveFaceOpen(*screen, face), qPrintable(report));
                litFaces.insert(face);
            }
        }
        if (screen->mShapeType == ShapeRoundcave) {
            for (int face = 0; face < 4; ++face)
                QVERIFY2(caveFaceOpen(*screen, face) || litFaces.contains(face), qPrintable(report));
        }
        qInfo().noquote() << QStringLiteral("%1: %2 projectors, worst %3 cm (%4 of an image height)")
                                 .arg(QTest::currentDataTag())
                                 .arg(screen->mLayoutPrjs.size())
                                 .arg(worstCm, 0, 'f', 1)
                                 .arg(worst, 0, 'f', 3);
        page()->switchToFrontView();
        glpage::drawFrames(page(), 2, false, QStringLiteral("front view"));
        QString picture = QStringLiteral("layout-centres-%1.png").arg(QTest::currentDataTag());
        picture.replace(' ', '-');
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture));
        // A few pixels of the analysed frame; an off-axis lens left as it was
        // misses by half an image height.
        QVERIFY2(worst < 0.05, qPrintable(report));

    }
};

TRELVO_TEST(TestLayoutImageCentres, "LayoutImageCentres")
#include "tst_LayoutImageCentres_gl.moc"
