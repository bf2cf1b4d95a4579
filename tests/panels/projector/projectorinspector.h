#pragma once
// The real main window with a flat screen and one projector on it, chosen in
// the scene tree as the user does, so that the inspector shows the
// projector panel.
#include "../../app/mainwindowfixture.h"
#include "../../mainpage/treefixture.h"

#include "panels/projector/ProjectorWidget.h"
#include "shapes/FlatScreenModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"
#include "ui_ProjectorWidget.h"

#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

class ProjectorInInspector
{
public:
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<TreeFixture> tree;
    ProjectorModel *projector = nullptr;
    ProjectorWidget *panel = nullptr;

    // False when the window has no GL state or the inspector shows no panel.
    bool open()
    {
        dialogs.install();
        window = buildMainWindow(nullptr);
        if (!waitForGraphics(window.get()))
            return false;
        tree = std::make_unique<TreeFixture>(window->mainPage());
        ScreenShapeModel *screen = tree->screen<FlatScreenModel>(QStringLiteral("Flat"), ObjFlat);
        projector = tree->projector(QStringLiteral("Projector 1"), screen);
        projector->mThrowRatioMin = projector->mThrowRatio = 1.5;
        projector->mThrowRatioMax = 2.0;
        projector->mDistanceMin = 1.0;
        projector->mDistanceMax = 12.0;
        projector->mProjDistance = 4.0f;
        projector->position = QVector3D(0.5f, 1.2f, 3.0f);
        SceneWidget *treeDock = window->sceneWidget();
        treeDock->buildSceneTree();
        treeDock->treeWidget()->setCurrentItem(treeDock->findTreeItem(projector->owner));
        panel = window->inspectorWidget()->findChild<ProjectorWidget *>();
        return panel && panel->isVisible();
    }

    // Every section open, the inspector given most of the window's height.
    void openSections()
    {
        Ui::ProjectorWidget *ui = panel->form();
        for (QToolButton *b : {ui->toolButton_Position, ui->toolButton_Property, ui->toolButton_LensEdit,
                               ui->toolButton_Projection, ui->toolButton_Keystone}) {
            if (!b->isChecked())
                b->click();
        }
        auto *scene = window->findChild<QDockWidget *>(QStringLiteral("dockWidget_Scene"));
        auto *inspector = window->findChild<QDockWidget *>(QStringLiteral("dockWidget_Inspector"));
        if (scene && inspector)
            window->resizeDocks({scene, inspector}, {160, 700}, Qt::Vertical);
    }

    QScrollArea *scrollArea() const { return panel->findChild<QScrollArea *>(); }

    void close()
    {
        if (window && tree) {
            // the tree forgets the nodes the fixture frees
            SceneWidget *treeDock = window->sceneWidget();
            treeDock->treeWidget()->setCurrentItem(treeDock->findTreeItem(rootObject));
        }
        tree.reset();
        // The tree still points at the freed root: it lets go, as on New.
        if (window)
            window->sceneWidget()->slotResetScene();
        window.reset();
        ScriptedDialogs::uninstall();
    }
};
