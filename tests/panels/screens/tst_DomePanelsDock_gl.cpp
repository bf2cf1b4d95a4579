#include "../../app/mainwindowfixture.h"
#include "../../common/glpagefixture.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "textfit.h"

#include "panels/screens/FulldomeWidget.h"
#include "panels/screens/HalfdomeWidget.h"
#include "panels/screens/LayoutAssistSeams.h"
#include "shapes/FulldomeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QComboBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// Both dome panels in the real main window: each dome is added and chosen
// in the scene tree, its panel in the inspector lays projectors out by
// distance through the real arrangement, and the window is written to
// build/bin/test-frames/inspector-fulldome.png and inspector-halfdome.png
// for a person to look at.
class TestDomePanelsDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    MainPage *page() const { return mWindow->mainPage(); }
    SceneWidget *tree() const { return mWindow->sceneWidget(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        registerMainPageTypes();
        QVERIFY(switchOffCentreBlock());
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
    }

    void cleanupTestCase()
    {
        setLayoutProjectorChooser(nullptr);
        closeWindow();
    }

    void domeLaidOutByDistance_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("picture");
        QTest::newRow("full dome") << int(ObjFulldome) << "actionAddFullDome" << "page_ScreenFulldome"
                                   << "inspector-fulldome.png";
        QTest::newRow("half dome") << int(ObjHalfdome) << "actionAddHalfDome" << "page_ScreenHalfdome"
                                   << "inspector-halfdome.png";
    }
    void domeLaidOutByDistance()
    {
        QFETCH(int, kind);
        QFETCH(QString, action);
        QFETCH(QString, pageName);
        QFETCH(QString, picture);
        mDialogs.clear();

        // Added in the tree under the screens group, then chosen there.
        tree()->slotSelectSceneObjByView(screensGroup());
        const int screensBefore = modelRegistry.screens.size();
        tree()->findChild<QAction *>(action)->trigger();
        QCOMPARE(modelRegistry.screens.size(), screensBefore + 1);
        auto *dome = dynamic_cast<FulldomeModel *>(modelRegistry.screens.models.last());
        QVERIFY(dome && dome->owner->type == kind);
        select(screensGroup());
        select(dome->owner);
        QCOMPARE(currentPage(), pageName);
        ScreenPanelBase *panel = inspector()->screenPanel(dome->mShapeType);
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->sceneObject(), dome->owner);
        for (const char *name : {"toolButton_Position", "toolButton_Shape", "toolButton_Layout"})
            panel->findChild<QToolButton *>(QLatin1String(name))->setChecked(true);

        // A radius typed in the panel reaches the page: one size entry, undone.
        const float radius = dome->mRadius;
        const int before = page()->commandCareTaker()->undoCount();
        typeInto(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_Radius")), QStringLiteral("2.5"));
        QCOMPARE(dome->mRadius, 2.5f);
        QCOMPARE(page()->commandCareTaker()->undoCount(), before + 1);
        page()->undo();
        QCOMPARE(dome->mRadius, radius);

        // By distance: the rule, a model from the selection, the arrangement.
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_ByDistance"))->click();
        QCOMPARE(dome->mLayoutRule, 2);
        // 5 m: every projector stands inside the 8 m wide room.
        typeInto(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance")), QStringLiteral("5"));
        QCOMPARE(dome->mLayoutDistance, 5.0f);
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_DistanceSelPrjModel"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QVERIFY(!progressOpen());
        QCOMPARE(dome->mLayoutPrjs.size(), dome->mNeededPrjCount);
        QVERIFY(dome->mLayoutPrjs.size() > 1);
        QCOMPARE(dome->owner->findProjectorGroup()->children.size(), dome->mLayoutPrjs.size());

        // The layout's own analysed frame measures every image on the dome.
        glpage::drawFrames(page(), 2, true, QStringLiteral("dome layout"));
        QStringList offDome;
        for (ProjectorModel *prj : dome->mLayoutPrjs) {
            const QVector3D c = prj->mProjCenterPoint;
            if (!dome->isPointOnSurface(c))
                offDome << QStringLiteral("%1 centre %2 %3 %4, at %5 %6 %7 turned %8 %9")
                               .arg(prj->getName())
                               .arg(c.x()).arg(c.y()).arg(c.z())
                               .arg(prj->position.x()).arg(prj->position.y()).arg(prj->position.z())
                               .arg(prj->rotation.x()).arg(prj->rotation.y());
        }

        // The lock pairs follow the laid-out projectors; Back / Forth in the
        // middle of its range zooms every projector to 50 %.
        QTRY_COMPARE(panel->sceneObject(), dome->owner);
        auto *upDown = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LockPjnY"));
        auto *backForth = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LockPjnZ"));
        QVERIFY(upDown->isEnabled() && backForth->isEnabled());
        QVERIFY(backForth->maximum() > backForth->minimum());
        const int entries = page()->commandCareTaker()->undoCount();
        backForth->setValue((backForth->minimum() + backForth->maximum()) / 2.0);
        for (ProjectorModel *prj : dome->mLayoutPrjs)
            QVERIFY2(qAbs(prj->mZoom - 50.0f) < 0.5f, qPrintable(QString::number(double(prj->mZoom))));
        QCOMPARE(page()->commandCareTaker()->undoCount(), entries + 1);

        // For a person: the panel at its row settings, the projectors around
        // the dome from above.
        panel->findChild<QToolButton *>(QStringLiteral("toolButton_LayoutProperty"))->setChecked(true);
        auto *scroll = panel->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QTest::qWait(100);
        scroll->ensureWidgetVisible(backForth, 10, 120);
        page()->switchToTopView();
        glpage::drawFrames(page(), 2, false, QStringLiteral("top view"));
        // Every text of the panel fits in each language, as the dock shows it
        // with every section open.
        for (const char *name : {"toolButton_Property", "toolButton_Analyze", "toolButton_LayoutRule",
                                 "toolButton_LayoutImage", "toolButton_LayoutCollision"})
            panel->findChild<QToolButton *>(QLatin1String(name))->setChecked(true);
        for (const QString &language : testsupport::interfaceLanguages()) {
            QVERIFY(testsupport::useLanguage(language));
            QTest::qWait(300);
            TRELVO_VERIFY_TEXTS_FIT(panel);
            // The rows the layout made are named in the language chosen.
            auto *rowCombo = panel->findChild<QComboBox *>(QStringLiteral("comboBox_LayoutRow"));
            QVERIFY(rowCombo->count() > 1);
            for (int row = 0; row < rowCombo->count(); ++row)
                QCOMPARE(rowCombo->itemText(row),
                         QCoreApplication::translate("LayoutAssistSection", "Row %1").arg(row + 1));
            scroll->ensureWidgetVisible(backForth, 10, 120);
            QTest::qWait(100);
            const QString name = language == QLatin1String("en_US")
                                     ? picture
                                     : QString(picture).replace(QLatin1String(".png"), "-" + language + ".png");
            QVERIFY(saveTestFrame(screenFrame(mWindow.get()), name));
        }
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        page()->resetView();
        QVERIFY2(offDome.isEmpty(), qPrintable(offDome.join('\n')));
        // The next dome stands where this one did.
        page()->deleteSceneObj(dome->owner);
        page()->resetCommandCareTaker();
        QCOMPARE(modelRegistry.projectors.size(), 0);
    }
};

TRELVO_TEST(TestDomePanelsDock, "DomePanelsDock")
#include "tst_DomePanelsDock_gl.moc"
