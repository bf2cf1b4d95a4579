#include "../../app/mainwindowfixture.h"
#include "../../common/glpagefixture.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "textfit.h"


#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

// The round-cave and cylinder panels in the real main window: each screen
// is added and chosen in the scene tree, its panel in the inspector lays
// projectors out (the round cave by distance through the real arrangement,
// the cylinder by quantity), and the window is written to
// build/bin/test-frames/inspector-roundcave.png and inspector-cylinder.png
// for a person to look at.
class TestCaveCylinderDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    MainPage *page() const { return mWindow->mainPage(); }
    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }

    template <class T>
    static T *in(QWidget *panel, const char *name)
    {
        return panel->findChild<T *>(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        registerMainPageTypes();
        QVERIFY(switchOffCentreBlock());
        // A lens centred on its axis: the image centre is where the layout
        // aims (a model with a built-in offset casts its image beside it).
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
    }

    void cleanupTestCase()
    {
        setLayoutProjectorChooser(nullptr);
        closeWindow();
    }

    void screenLaidOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("picture");
        QTest::newRow("round cave by distance")
            << int(ObjRoundcave) << "actionAddRoundCave" << "page_Roundcave" << "inspector-roundcave.png";
        QTest::newRow("cylinder by quantity")
            << int(ObjCylinder) << "actionAddCylinder" << "page_Cylinder" << "inspector-cylinder.png";
    }
    void screenLaidOut()
    {
        QFETCH(int, kind);
        QFETCH(QString, action);
        QFETCH(QString, pageName);
        QFETCH(QString, picture);
        mDialogs.clear();

        // Added in the tree under the screens group, then chosen there.
        mWindow->sceneWidget()->slotSelectSceneObjByView(screensGroup());
        const int screensBefore = modelRegistry.screens.size();
        mWindow->sceneWidget()->findChild<QAction *>(action)->trigger();
        QCOMPARE(modelRegistry.screens.size(), screensBefore + 1);
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        QVERIFY(screen && screen->owner->type == kind);
        select(screensGroup());
        select(screen->owner);
        QCOMPARE(currentPage(), pageName);
        ScreenPanelBase *panel = inspector()->screenPanel(screen->mShapeType);
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->sceneObject(), screen->owner);
        for (const char *name : {"toolButton_Position", "toolButton_Shape", "toolButton_Layout"})
            in<QToolButton>(panel, name)->setChecked(true);

        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        if (kind == ObjRoundcave) {
            // Front and back only, so the two rows of projectors stand back to
            // back instead of in each other's light.
            in<QCheckBox>(panel, "checkBox_LeftsideOpen")->click();
            in<QCheckBox>(panel, "checkBox_RightsideOpen")->click();
            QVERIFY(screen->mLeftOpen && screen->mRightOpen && !screen->mFrontOpen);
            // By distance: the rule, a model from the selection, the arrangement.
            in<QPushButton>(panel, "pushButton_ByDistance")->click();
            QCOMPARE(screen->mLayoutRule, 2);
            typeInto(in<QDoubleSpinBox>(panel, "spinBox_LayoutDistance"), QStringLiteral("4"));
            in<QPushButton>(panel, "pushButton_DistanceSelPrjModel")->click();
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
            QCOMPARE(screen->mLayoutPrjs.size(), screen->mNeededPrjCount);
            QVERIFY(screen->mLayoutPrjs.size() > 4);
            QCOMPARE(screen->mFacePrjCounts.at(1), 0);
        } else {
            // By quantity: the model from the selection, then 4 in 1 row.
            in<QPushButton>(panel, "pushButton_ByQuantity")->click();
            in<QPushButton>(panel, "pushButton_QuantitySelPrjModel")->click();
            in<QSpinBox>(panel, "spinBox_QuantityRows")->setValue(1);
            in<QSpinBox>(panel, "spinBox_QuantityProjectorCount")->setValue(4);
            QCOMPARE(screen->mLayoutPrjs.size(), 4);
            QCOMPARE(screen->mRows, 1);
        }
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QVERIFY(!progressOpen());
        QCOMPARE(screen->owner->findProjectorGroup()->children.size(), screen->mLayoutPrjs.size());

        // The analysed frame measures every image centre on the screen.
        glpage::drawFrames(page(), 2, true, QStringLiteral("layout"));
        QStringList offScreen;
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            const QVector3D c = prj->mProjCenterPoint;
            if (!screen->isPointOnSurface(c))
                offScreen << QStringLiteral("%1 centre %2 %3 %4").arg(prj->getName()).arg(c.x()).arg(c.y()).arg(c.z());
        }

        // The lock pairs follow the laid-out projectors.
        QTRY_COMPARE(panel->sceneObject(), screen->owner);
        auto *upDown = in<QDoubleSpinBox>(panel, "spinBox_LockPjnY");
        auto *backForth = in<QDoubleSpinBox>(panel, "spinBox_LockPjnZ");
        QVERIFY(upDown->isEnabled() && backForth->isEnabled());
        QVERIFY(backForth->maximum() > backForth->minimum());

        // Every text fits in each language, row settings open.
        in<QToolButton>(panel, "toolButton_LayoutProperty")->setChecked(true);
        in<QToolButton>(panel, "toolButton_Property")->setChecked(true);
        for (const QString &language : testsupport::interfaceLanguages()) {
            QVERIFY(testsupport::useLanguage(language));
            // The scroll area takes the new texts' sizes on its next turn.
            QTest::qWait(100);
            TRELVO_VERIFY_TEXTS_FIT(panel);
        }
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        // For a person: the panel from its top (position and shape) beside
        // the room from above.
        in<QToolButton>(panel, "toolButton_Property")->setChecked(false);
        mWindow->resizeDocks({findDock(QStringLiteral("dockWidget_Scene")),
                              findDock(QStringLiteral("dockWidget_Inspector"))},
                             {150, 650}, Qt::Vertical);
        QTest::qWait(100);
        in<QScrollArea>(panel, "scrollArea")->verticalScrollBar()->setValue(0);
        page()->switchToTopView();
        glpage::drawFrames(page(), 2, false, QStringLiteral("top view"));
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture));
        page()->resetView();
        QVERIFY2(offScreen.isEmpty(), qPrintable(offScreen.join('\n')));
        // The next screen stands where this one did.
        page()->deleteSceneObj(screen->owner);
        page()->resetCommandCareTaker();
        QCOMPARE(modelRegistry.projectors.size(), 0);
    }
};

TRELVO_TEST(TestCaveCylinderDock, "CaveCylinderDock")
#include "tst_CaveCylinderDock_gl.moc"
