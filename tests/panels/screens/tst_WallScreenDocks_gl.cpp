#include "../../app/mainwindowfixture.h"
#include "../../common/glpagefixture.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "textfit.h"

#include "core/ModelRegistry.h"
#include "panels/screens/ScreenPanelBase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

// The partial-dome and horseshoe panels in the real window: each screen is
// added in the scene tree on the front wall, selected there, and laid out
// with four projectors in one row from its panel; the inspector with the
// view is written to build/bin/test-frames/ for a person to look at, after
// the panel's texts are checked in the three languages.
class TestWallScreenDocks : public QObject, protected MainWindowCase
{
    Q_OBJECT

    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }
    static SceneObject *lastOfKind(SceneObject *from, int kind)
    {
        SceneObject *hit = from->type == kind ? from : nullptr;
        for (SceneObject *c : from->children) {
            if (SceneObject *below = lastOfKind(c, kind))
                hit = below;
        }
        return hit;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!mWindow->splashScreen()->isVisible(), 10000);
        // A 16:10 model whose lens centres the image on its axis.
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
    }

    void cleanupTestCase()
    {
        setLayoutProjectorChooser(nullptr);
        closeWindow();
    }

    void laidOutFromThePanel_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("edits");
        // Shapes on which four images in a row are lit from inside the room
        // without one projector in another's light: a band 36 degrees high,
        // a low horseshoe of radius 3 m with short legs.
        QTest::newRow("partial dome") << "actionAddPartialDome" << int(ObjPartialdome) << "page_ScreenPartialdome"
                                      << "inspector-partialdome"
                                      << QStringList{"spinBox_TopOpenRate=80", "spinBox_BottomOpenRate=80"};
        QTest::newRow("horseshoe") << "actionAddHorseshoe" << int(ObjHorseshoe) << "page_Horseshoe"
                                   << "inspector-horseshoe"
                                   << QStringList{"spinBox_Radius=3", "spinBox_LegLength=0.5", "spinBox_Height=1.8"};
    }
    void laidOutFromThePanel()
    {
        QFETCH(QString, action);
        QFETCH(int, kind);
        QFETCH(QString, page);
        QFETCH(QString, picture);
        QFETCH(QStringList, edits);
        SceneWidget *tree = mWindow->sceneWidget();
        // The view shows this row's screen alone.
        for (SceneObject *earlier : child(QStringLiteral("MyScreen"))->children)
            earlier->setActive(false);
        select(child(QStringLiteral("MyScreen")));
        tree->findChild<QAction *>(action)->trigger();
        SceneObject *obj = lastOfKind(rootObject, kind);
        QVERIFY(obj && obj->model);
        auto *screen = static_cast<ScreenShapeModel *>(obj->model);
        QCOMPARE(screen->mStickToWall, int(WallFront));
        select(rootObject->children.first());
        select(obj);
        QCOMPARE(currentPage(), page);
        ScreenPanelBase *panel = inspector()->screenPanel(screen->mShapeType);
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->screenModel(), screen);
        for (const char *name : {"toolButton_Position", "toolButton_Shape", "toolButton_Layout"})
            panel->findChild<QToolButton *>(QLatin1String(name))->setChecked(true);
        // All four layout sub-sections can be reached.
        for (const char *frame : {"frame_RuleSelection", "frame_LayoutProperty", "frame_LayoutImage",
                                  "frame_LayoutCollision"})
            QVERIFY2(panel->findChild<QWidget *>(QLatin1String(frame))->isVisible(), frame);
        mWindow->resizeDocks({findDock(QStringLiteral("dockWidget_Scene")),
                              findDock(QStringLiteral("dockWidget_Inspector"))},
                             {150, 650}, Qt::Vertical);

        for (const QString &edit : edits) {
            auto *spin = panel->findChild<QDoubleSpinBox *>(edit.section('=', 0, 0));
            QVERIFY(spin && spin->isEnabled());
            spin->setValue(edit.section('=', 1).toDouble());
        }
        // Select the model (Best plans a count), then four in one row.
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("pushButton_QuantitySelPrjModel")),
                          Qt::LeftButton);
        QCOMPARE(screen->mQtyModel, QStringLiteral("QZ-N5200U"));
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityRows"))->setValue(1);
        panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"))->setValue(4);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(screen->mLayoutPrjs.size(), 4);
        QCOMPARE(screen->mRows, 1);
        QCOMPARE(screen->mCols, 4);
        QVERIFY(!progressOpen());
        QVERIFY(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LockPjnY"))->isEnabled());
        QVERIFY(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LockPjnZ"))->isEnabled());

        // Each image's centre, as the analysed frame measures it, is on the screen.
        glpage::drawFrames(mWindow->mainPage(), 2, true, QStringLiteral("layout"));
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            const QVector3D c = prj->mProjCenterPoint;
            QVERIFY2(screen->isPointOnSurface(c),
                     qPrintable(QStringLiteral("%1 centre %2 %3 %4").arg(prj->getName()).arg(c.x()).arg(c.y()).arg(c.z())));
        }

        // Every section and sub-section open for the text check.
        for (const char *name : {"toolButton_Property", "toolButton_Analyze", "toolButton_LayoutRule",
                                 "toolButton_LayoutProperty", "toolButton_LayoutImage", "toolButton_LayoutCollision"})
            panel->findChild<QToolButton *>(QLatin1String(name))->setChecked(true);
        for (const QString &language : testsupport::interfaceLanguages()) {
            QVERIFY(testsupport::useLanguage(language));
            QTest::qWait(100);
            TRELVO_VERIFY_TEXTS_FIT(panel);
            if (language == QLatin1String("en_US")) {
                glpage::drawFrames(mWindow->mainPage(), 1, false);
                QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture + QStringLiteral(".png")));
            } else {
                // The whole panel, scrolled parts included.
                QWidget *contents = panel->findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"));
                QVERIFY(saveTestFrame(contents->grab().toImage(), picture + QLatin1Char('-') + language + ".png"));
            }
        }
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
    }
};

TRELVO_TEST(TestWallScreenDocks, "WallScreenDocks")
#include "tst_WallScreenDocks_gl.moc"
