#include "testregistry.h"

#include "../../app/mainwindowfixture.h"
#include "../../mainpage/treefixture.h"

#include "core/GlobalSettings.h"
#include "panels/projector/ProjectorWidget.h"
#include "shapes/FlatScreenModel.h"
#include "ui_ProjectorWidget.h"

#include <QDir>
#include <QDockWidget>
#include <QLayout>
#include <QToolButton>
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

            QWidget *host = window->findChild<QWidget *>(QStringLiteral("widget_Inspector"));
            QVERIFY(host);
            auto *panel = new ProjectorWidget(host);
            if (!host->layout())
                new QVBoxLayout(host);
            host->layout()->addWidget(panel);
            panel->setSceneObject(prj->owner);
            Ui::ProjectorWidget *ui = panel->form();
            for (QToolButton *b : {ui->toolButton_Position, ui->toolButton_Property, ui->toolButton_LensEdit,
                                   ui->toolButton_Projection, ui->toolButton_Keystone})
                b->click();
            panel->show();
            // room for the panel: the inspector takes most of the height
            auto *scene = window->findChild<QDockWidget *>(QStringLiteral("dockWidget_Scene"));
            auto *inspector = window->findChild<QDockWidget *>(QStringLiteral("dockWidget_Inspector"));
            if (scene && inspector)
                window->resizeDocks({scene, inspector}, {120, 700}, Qt::Vertical);
            QTest::qWait(200);
            QVERIFY(saveTestFrame(window->grab().toImage(), QStringLiteral("projector-panel-inspector.png")));
            delete panel;
        }
        window.reset();
        dialogs.uninstall();
    }
};

TRELVO_TEST(TestProjectorWidgetShot, "ProjectorWidgetShot")
#include "tst_ProjectorWidgetShot_gl.moc"
