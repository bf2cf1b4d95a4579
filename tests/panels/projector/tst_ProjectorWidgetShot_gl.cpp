#include "testregistry.h"

#include "../../app/mainwindowfixture.h"
#include "../../mainpage/treefixture.h"

#include "core/GlobalSettings.h"
#include "panels/projector/ProjectorWidget.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"
#include "shapes/FlatScreenModel.h"
#include "ui_ProjectorWidget.h"

#include <QDir>
#include <QDockWidget>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

// The projector panel in the real main window's inspector dock, its
// sections open: a picture in build/bin/test-frames for a person to look at.
class TestProjectorWidgetShot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initTestEnvironment(); }

    void panelInInspector()
    {
        ScriptedDialogs dialogs;
        dialogs.install();
        RecordingDocument *doc = nullptr;
        std::unique_ptr<MainWindow> window = buildMainWindow(&doc);
        QVERIFY(waitForGraphics(window.get()));
        {
            TreeFixture tree(window->mainPage());
            ScreenShapeModel *screen = tree.screen<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat);
            ProjectorModel *prj = tree.projector(QStringLiteral("Projector 1"), screen);
            prj->mThrowRatioMin = prj->mThrowRatio = 1.5;
            prj->mThrowRatioMax = 2.0;
            prj->mDistanceMin = 1.0;
            prj->mDistanceMax = 12.0;
            prj->mProjDistance = 4.0f;
            prj->position = QVector3D(0.5f, 1.2f, 3.0f);

            // Chosen in the scene tree as the user does: the inspector shows its panel.
            SceneWidget *treeDock = window->sceneWidget();
            treeDock->buildSceneTree();
            treeDock->treeWidget()->setCurrentItem(treeDock->findTreeItem(prj->owner));
            auto *panel = window->inspectorWidget()->findChild<ProjectorWidget *>();
            QVERIFY(panel && panel->isVisible());
            Ui::ProjectorWidget *ui = panel->form();
            for (QToolButton *b : {ui->toolButton_Position, ui->toolButton_Property, ui->toolButton_LensEdit,
                                   ui->toolButton_Projection, ui->toolButton_Keystone})
                b->click();
            // With every section open the dock widens until no unit column is cut off.
            auto *area = panel->findChild<QScrollArea *>();
            QVERIFY(area);
            QTRY_VERIFY_WITH_TIMEOUT(area->widget()->minimumSizeHint().width() <= area->viewport()->width(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!area->horizontalScrollBar()->isVisible(), 5000);
            // room for the panel: the inspector takes most of the height
            auto *scene = window->findChild<QDockWidget *>(QStringLiteral("dockWidget_Scene"));
            auto *inspector = window->findChild<QDockWidget *>(QStringLiteral("dockWidget_Inspector"));
            if (scene && inspector)
                window->resizeDocks({scene, inspector}, {160, 700}, Qt::Vertical);
            QTest::qWait(300);
            QVERIFY(saveTestFrame(screenFrame(window.get()), QStringLiteral("projector-panel-inspector.png")));
            // the tree forgets the nodes the fixture frees
            treeDock->treeWidget()->setCurrentItem(treeDock->findTreeItem(rootObject));
        }
        window->sceneWidget()->buildSceneTree();
        window.reset();
        dialogs.uninstall();
    }
};

TRELVO_TEST(TestProjectorWidgetShot, "ProjectorWidgetShot")
#include "tst_ProjectorWidgetShot_gl.moc"
