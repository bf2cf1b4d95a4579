// Every connection the main window makes between tool bar, title bars, main
// page, project document and itself, in one fixed order: a signal with
// several receivers calls them in the order they are connected here. Rows
// whose other end (scene tree, inspector, projector list, the main page's
// edit slots) is not in the program yet are added with it.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "ToolBarWidget.h"
#include "widgets/TitleWidget.h"

#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "panels/projector/ProjectorListWidget.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QDockWidget>

void MainWindow::connectAll()
{
    // Title bars: close hides the dock, the second button floats or docks it.
    const QList<QPair<TitleWidget *, QDockWidget *>> bars = {{mSceneTitleBar, mUi->dockWidget_Scene},
                                                              {mInspectorTitleBar, mUi->dockWidget_Inspector},
                                                              {mProjectorsTitleBar, mUi->dockWidget_ProjectorList}};
    for (const auto &bar : bars) {
        QDockWidget *dock = bar.second;
        connect(bar.first, &TitleWidget::sigClose, this, [dock] { dock->setVisible(false); });
        connect(bar.first, &TitleWidget::sigZoomOut, this, [dock] { dock->setFloating(!dock->isFloating()); });
    }

    connect(this, &MainWindow::sigAutoSavedFile, this, &MainWindow::slotAutoSavedFile);
    connect(mMainPage, &MainPage::sigShowReady, this, &MainWindow::slotShowReady);
    connect(mMainPage, &MainPage::sigLayoutOverlapsLeft, this, &MainWindow::slotShowOverlapsLeft);
    mOverlapRecount.setSingleShot(true);
    connect(&mOverlapRecount, &QTimer::timeout, this, &MainWindow::recountOverlapNote);
    // The note's own layout reports itself; another screen's projectors do not.
    connect(mMainPage, &MainPage::sigProjectorChanged, this, [this](ProjectorModel *prj) {
        const ScreenShapeModel *screen = overlapNoteScreen();
        if (screen && !screen->mLayoutPrjs.contains(prj))
            recountOverlapNoteLater();
    });
    connect(mMainPage, &MainPage::sigIncModifyCount, this, &MainWindow::slotIncModifyCount);
    connect(mMainPage, &MainPage::sigSelectSceneObjbyView, this, &MainWindow::slotSceneObjectSelectedByView);
    connect(mMainPage, &MainPage::sigSelectMeasurebyView, this, &MainWindow::slotSelectMeasurebyView);
    connect(mMainPage, &MainPage::sigFinishInitGraphicsScene, this, &MainWindow::slotFinishInitGraphicsScene);
    connect(mMainPage, &MainPage::sigShowLuminance, this, &MainWindow::slotShowLuminance);
    connect(mMainPage, &MainPage::sigObjNameChangedByView, this, &MainWindow::slotObjNameChangedByView);
    connect(this, &MainWindow::sigInitSceneObjects, mMainPage, &MainPage::slotInitSceneObjects);
    connect(this, &MainWindow::sigRenewAllModels, mMainPage, &MainPage::slotRenewAllModels);
    connect(mMainPage, &MainPage::sigPrjCountChanged, this, &MainWindow::slotPrjCountChanged);
    connect(mMainPage, &MainPage::sigUpdatePrjList, this, &MainWindow::slotUpdatePrjList);
    connect(this, &MainWindow::sigMySceneChanged, this, [] {
        // The tree is rebuilt here too once it is in its dock.
        if (currentSpace)
            refPosition = currentSpace->refPos;
    });
    connectProjectDocument();
    connectSceneTree();
    connectProjectorList();
    connectInspector();
}

// The projector list: a row chosen selects the projector in the tree; any
// change of a projector's values rewrites its row (the page says so for
// every change the scene reacts to); the view's edits also refresh their
// columns, and the panels' edits come through the inspector too
// (connectInspector).
void MainWindow::connectProjectorList()
{
    ProjectorListWidget *list = mProjectorList;
    MainPage *page = mMainPage;
    connect(list, &ProjectorListWidget::sigPrjModelChangedByTable, this, [this](ProjectorModel *prj) {
        if (prj && prj->owner && mSceneWidget)
            mSceneWidget->slotSelectSceneObj(prj->owner);
    });
    connect(page, &MainPage::sigProjectorChanged, list, &ProjectorListWidget::slotProjectorChanged);
    connect(page, &MainPage::sigPrjPositionChangedByView, list, &ProjectorListWidget::slotPrjPositionChanged);
    connect(page, &MainPage::sigPrjAspectRatioChangedByView, list, &ProjectorListWidget::slotPrjAspectRatioChanged);
    connect(page, &MainPage::sigPrjInstallationChangedByView, list, &ProjectorListWidget::slotInstallationChanged);
    connect(page, &MainPage::sigProjectionDistanceChanged, list, &ProjectorListWidget::slotPrjDistanceChanged);
    // After the reference position above is taken from the room.
    connect(this, &MainWindow::sigMySceneChanged, list, [list] { list->slotRefPosChanged(refPosition); });
}

// The scene tree and the receivers that exist so far, in the order of its
// signal table; its add, duplicate, replace and delete requests reach the
// main page's slots of the same names once those are in the program.
void MainWindow::connectSceneTree()
{
    SceneWidget *tree = mSceneWidget;
    MainPage *page = mMainPage;
    tree->setCommandCareTaker(page->commandCareTaker());
    connect(tree, &SceneWidget::sigSceneObjectSelected, this, &MainWindow::slotSceneObjectSelected);
    connect(tree, &SceneWidget::sigRequestUpdateScene, page, &MainPage::slotRequestUpdateScene);
    connect(tree, &SceneWidget::sigIncModifyCount, this, &MainWindow::slotIncModifyCount);
    connect(tree, &SceneWidget::sigScreenStickToWall, this, &MainWindow::slotScreenStickToWall);
    connect(tree, &SceneWidget::sigAmountOfCamerasChanged, page, &MainPage::slotAmountOfCamerasChanged);
    connect(tree, &SceneWidget::sigRemoveCameraAction, page, &MainPage::slotRemoveCameraAction);
    connect(tree, &SceneWidget::sigIncProgressBar, this, [page](int incValue) { emit page->sigIncProgressBar(incValue); });
    connect(tree, &SceneWidget::sigEndLoadProgressBar, this, [page] { emit page->sigEndLoadProgressBar(); });

    connect(page, &MainPage::sigMySceneChanged, tree, &SceneWidget::slotMySceneChanged);
    connect(this, &MainWindow::sigMySceneChanged, tree, &SceneWidget::slotMySceneChanged);
    connect(page, &MainPage::sigAddSceneObjbyView, tree, &SceneWidget::slotAddSceneObj);
    connect(page, &MainPage::sigClearSelectionView, tree, &SceneWidget::slotClearSelection);
    connect(page, &MainPage::sigDeleteSceneObj, tree, &SceneWidget::slotDeleteSceneObj);
    // What the tree took out of the scene (a delete, an undo, a redo) is
    // forgotten by the inspector's panels; a node the tree kept stays shown.
    connect(page, &MainPage::sigDeleteSceneObj, this, [this](SceneObject *obj) {
        if (obj && obj->parent && obj->parent->children.contains(obj))
            return;
        slotSceneObjectRemoved(obj);
    });
    connect(page, &MainPage::sigDuplicateSceneObj, tree, &SceneWidget::slotDuplicateSceneObj);
    connect(page, &MainPage::sigReplaceCurSceneObj, tree, &SceneWidget::slotReplaceCurSceneObj);
    connect(page, &MainPage::sigReplaceSceneObj, tree, &SceneWidget::slotReplaceSceneObj);
    connect(page, &MainPage::sigAutoProjectors, tree, &SceneWidget::slotAutoProjectors);
    connect(page, &MainPage::sigAddProjectors, tree, &SceneWidget::slotAddProjectors);
    connect(page, &MainPage::sigCopyToScreenAction, tree, &SceneWidget::slotCopyToScreenAction);
    connect(this, &MainWindow::sigResetScene, tree, &SceneWidget::slotResetScene);
    connect(this, &MainWindow::sigTLXFileNameChanged, tree, &SceneWidget::slotTLXFileNameChanged);
    // The root takes the file's name: an inspector showing it follows.
    connect(this, &MainWindow::sigTLXFileNameChanged, this, [this] {
        if (mInspectorWidget)
            mInspectorWidget->updateObjName();
    });

    // The tree's commands end in the page: it makes, copies, replaces and frees the models.
    connect(tree, &SceneWidget::sigAddFlatScreen, page, &MainPage::slotAddFlatScreen);
    connect(tree, &SceneWidget::sigAddCurvedScreen, page, &MainPage::slotAddCurvedScreen);
    connect(tree, &SceneWidget::sigAddFulldome, page, &MainPage::slotAddFulldome);
    connect(tree, &SceneWidget::sigAddHalfdome, page, &MainPage::slotAddHalfdome);
    connect(tree, &SceneWidget::sigAddPartialdome, page, &MainPage::slotAddPartialdome);
    connect(tree, &SceneWidget::sigAddHorseshoe, page, &MainPage::slotAddHorseshoe);
    connect(tree, &SceneWidget::sigAddCylinder, page, &MainPage::slotAddCylinder);
    connect(tree, &SceneWidget::sigAddRoundcave, page, &MainPage::slotAddRoundcave);
    connect(tree, &SceneWidget::sigAddCustom3D, page, &MainPage::slotAddCustom3DByScene);
    connect(tree, &SceneWidget::sigAddLighting, page, &MainPage::slotAddLighting);
    connect(tree, &SceneWidget::sigAddCamera, page, &MainPage::slotAddCamera);
    connect(tree, &SceneWidget::sigAddBlock, page, &MainPage::slotAddBlock);
    connect(tree, &SceneWidget::sigAddLabel, page, &MainPage::slotAddLabel);
    connect(tree, &SceneWidget::sigReserveProjectors, page, &MainPage::slotReserveProjectors);
    connect(tree, &SceneWidget::sigAddProjector, page, &MainPage::slotAddProjector);
    connect(tree, &SceneWidget::sigDuplicateScreen, page, &MainPage::slotDuplicateScreen);
    connect(tree, &SceneWidget::sigDuplicateLighting, page, &MainPage::slotDuplicateLighting);
    connect(tree, &SceneWidget::sigDuplicateProjector, page, &MainPage::slotDuplicateProjector);
    connect(tree, &SceneWidget::sigDuplicateCamera, page, &MainPage::slotDuplicateCamera);
    connect(tree, &SceneWidget::sigDuplicateBlock, page, &MainPage::slotDuplicateBlock);
    connect(tree, &SceneWidget::sigDuplicateLabel, page, &MainPage::slotDuplicateLabel);
    connect(tree, &SceneWidget::sigDelLighting, page, &MainPage::slotDelLighting);
    connect(tree, &SceneWidget::sigDelProjector, page, &MainPage::slotDelProjector);
    connect(tree, &SceneWidget::sigDelProjector, this,
            [this](SceneObject *, SceneObject *obj) { slotSceneObjectRemoved(obj); });
    connect(tree, &SceneWidget::sigDelCamera, page, &MainPage::slotDelCamera);
    connect(tree, &SceneWidget::sigDelBlock, page, &MainPage::slotDelBlock);
    connect(tree, &SceneWidget::sigDelSpace, page, &MainPage::slotDelSpace);
    connect(tree, &SceneWidget::sigDelLabel, page, &MainPage::slotDelLabel);
    // The inspector's panel forgets the object once the page has removed it.
    connect(tree, &SceneWidget::sigDelScreen, this, [this](SceneObject *obj) {
        mMainPage->slotDelScreen(obj);
        slotSceneObjectRemoved(obj);
    });
    connect(tree, &SceneWidget::sigDeleteSceneObjByWidget, this, [this](SceneObject *obj) {
        mMainPage->slotDeleteSceneObjByWidget(obj);
        slotSceneObjectRemoved(obj);
    });
    connect(tree, &SceneWidget::sigReplaceProjector, page, &MainPage::slotReplaceProjector);
    connect(tree, &SceneWidget::sigReplaceScreen, page, &MainPage::slotReplaceScreen);
    connect(tree, &SceneWidget::sigStartAutoArrange, page, &MainPage::slotStartAutoArrange);
    connect(tree, &SceneWidget::sigSetUndoRename, page, &MainPage::slotSetUndoRename);
}

void MainWindow::connectProjectDocument()
{
    // Objects the document reads reach the main page by the same road as objects added in the tree.
    ProjectDocument *doc = mProject;
    connect(doc, &ProjectDocument::sigAddSpace, this, &MainWindow::sigAddSpace);
    connect(doc, &ProjectDocument::sigAddLighting, this, &MainWindow::sigAddLighting);
    connect(doc, &ProjectDocument::sigAddCamera, this, &MainWindow::sigAddCamera);
    connect(doc, &ProjectDocument::sigAddBlock, this, &MainWindow::sigAddBlock);
    connect(doc, &ProjectDocument::sigAddLabel, this, &MainWindow::sigAddLabel);
    connect(doc, &ProjectDocument::sigAddProjector, this, &MainWindow::sigAddProjector);
    connect(doc, &ProjectDocument::sigAddFlatScreen, this, &MainWindow::sigAddFlatScreen);
    connect(doc, &ProjectDocument::sigAddCurvedScreen, this, &MainWindow::sigAddCurvedScreen);
    connect(doc, &ProjectDocument::sigAddFulldome, this, &MainWindow::sigAddFulldome);
    connect(doc, &ProjectDocument::sigAddHalfdome, this, &MainWindow::sigAddHalfdome);
    connect(doc, &ProjectDocument::sigAddPartialdome, this, &MainWindow::sigAddPartialdome);
    connect(doc, &ProjectDocument::sigAddHorseshoe, this, &MainWindow::sigAddHorseshoe);
    connect(doc, &ProjectDocument::sigAddCylinder, this, &MainWindow::sigAddCylinder);
    connect(doc, &ProjectDocument::sigAddRoundcave, this, &MainWindow::sigAddRoundcave);
    connect(doc, &ProjectDocument::sigAddCustom3D, this, &MainWindow::sigAddCustom3D);

    // The add relays reach the page's add slots: each slot has run when the emission returns.
    MainPage *page = mMainPage;
    connect(this, &MainWindow::sigAddSpace, page, &MainPage::slotAddSpace);
    connect(this, &MainWindow::sigAddLighting, page, &MainPage::slotAddLighting);
    connect(this, &MainWindow::sigAddCamera, page, &MainPage::slotAddCamera);
    connect(this, &MainWindow::sigAddBlock, page, &MainPage::slotAddBlock);
    connect(this, &MainWindow::sigAddLabel, page, &MainPage::slotAddLabel);
    connect(this, &MainWindow::sigAddProjector, page, &MainPage::slotAddProjector);
    connect(this, &MainWindow::sigAddFlatScreen, page, &MainPage::slotAddFlatScreen);
    connect(this, &MainWindow::sigAddCurvedScreen, page, &MainPage::slotAddCurvedScreen);
    connect(this, &MainWindow::sigAddFulldome, page, &MainPage::slotAddFulldome);
    connect(this, &MainWindow::sigAddHalfdome, page, &MainPage::slotAddHalfdome);
    connect(this, &MainWindow::sigAddPartialdome, page, &MainPage::slotAddPartialdome);
    connect(this, &MainWindow::sigAddHorseshoe, page, &MainPage::slotAddHorseshoe);
    connect(this, &MainWindow::sigAddCylinder, page, &MainPage::slotAddCylinder);
    connect(this, &MainWindow::sigAddRoundcave, page, &MainPage::slotAddRoundcave);
    // The file's custom 3D screens; the tree's own reach slotAddCustom3DByScene.
    connect(this, &MainWindow::sigAddCustom3D, page, &MainPage::slotAddCustom3D);
}
