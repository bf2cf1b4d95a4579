// The inspector's connections: its relayed panel signals to the main page,
// the scene tree and the main window, and the main page's view edits and
// analysis results to the inspector's panels.
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/LightingSourceModel.h"
#include "core/SpaceModel.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"
#include "mainpage/MainPage.h"
#include "tree/InspectorWidget.h"
#include "panels/projector/ProjectorListWidget.h"
#include "tree/SceneWidget.h"

#include <QDebug>
#include <QDockWidget>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Null for a null model and for a model that no node owns, so callers test one result instead of
// two.
SceneObject *ownerOf(const SceneObjectModel *model)
{
    return model ? model->owner : nullptr;
}

// A panel whose open sections need more width than its scroll area shows
// widens the dock, so its unit column is never cut off or scrolled away.
class InspectorDockWidener : public QObject
{
public:
    // Watches the contents of the scroll areas that exist now, so it must be built after the
    // panels; an area added later is not watched. As a child of the dock it is deleted with it,
    // and no one else has to keep it.
    InspectorDockWidener(QMainWindow *window, QDockWidget *dock)
        : QObject(dock)
        , mWindow(window)
        , mDock(dock)
    {
        for (QScrollArea *area : dock->findChildren<QScrollArea *>()) {
            if (area->widget())
                area->widget()->installEventFilter(this);
        }
    }

    // Listens without consuming: the event still goes on to the content. A layout request tells
    // that the content's needs may have changed, for example by an opened section. Show matters
    // because widen() skips hidden areas and has to measure them once they appear.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The sizes are not settled while the event is still on its way, so measuring waits for
        // the event loop. Several events can queue several calls; each measures afresh, and one
        // that finds nothing missing does nothing. With this as context, a call still queued is
        // dropped when the filter is deleted.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { widen(); });
        return QObject::eventFilter(watched, event);
    }

private:
    // Takes the largest shortfall among the visible areas and adds it to the dock's present width.
    // Content that needs 420 px in a viewport of 380 lacks 40, so a dock of 400 px is asked to
    // become 440. An area with room to spare gives a negative number, which loses against the
    // start value 0, so the dock is not narrowed here.
    void widen()
    {
        // A floating dock is a window of its own, outside the main window's layout that
        // resizeDocks() works on.
        if (!mWindow || !mDock || mDock->isFloating())
            return;
        int missing = 0;
        for (QScrollArea *area : mDock->findChildren<QScrollArea *>()) {
            QWidget *content = area->widget();
            if (content && area->isVisible())
                missing = std::max(missing, content->minimumSizeHint().width() - area->viewport()->width());
        }
        if (missing > 0)
            mWindow->resizeDocks({mDock}, {mDock->width() + missing}, Qt::Horizontal);
    }

    // Guarded pointers: they turn null when the window or the dock is destroyed, which widen()
    // tests because it runs later than the event.
    QPointer<QMainWindow> mWindow;
    QPointer<QDockWidget> mDock;
};
} // namespace

// The widener comes last, when the inspector has built the scroll areas it looks for. Its pointer
// is not kept because the dock owns it.
void MainWindow::createInspector()
{
    auto *layout = new QVBoxLayout(mUi->widget_Inspector);
    layout->setContentsMargins(0, 0, 0, 0);
    mInspectorWidget = new InspectorWidget(mUi->widget_Inspector);
    layout->addWidget(mInspectorWidget);
    new InspectorDockWidener(this, mUi->dockWidget_Inspector);
}

// Call it once, when the page, tree, projector list and inspector exist. A second call would add
// the connections again, and each slot would run twice per signal. Where a signal has several
// receivers in this thread, they run in the order they were connected, so the order of the lines
// is part of the behaviour.
void MainWindow::connectInspector()
{
    InspectorWidget *insp = mInspectorWidget;
    MainPage *page = mMainPage;
    using I = InspectorWidget;
    using P = MainPage;

    // Every other inspector signal ends in the main page's slot of the same
    // name with "slot" for "sig".
    connect(insp, &I::sigRoomAmbientChanged, page, &P::slotRoomAmbientChanged);
    connect(insp, &I::sigRoomSizeChanged, page, &P::slotRoomSizeChanged);
    connect(insp, &I::sigRefCoordChanged, page, &P::slotRefCoordChanged);
    connect(insp, &I::sigSpacePropertyChanged, page, &P::slotSpacePropertyChanged);
    connect(insp, &I::sigLightSourceChanged, page, &P::slotLightSourceChanged);
    connect(insp, &I::sigObjVisibleChanged, page, &P::slotObjVisibleChanged);
    connect(insp, &I::sigLightSourceTransformChanged, page, &P::slotLightSourceTransformChanged);
    connect(insp, &I::sigCameraChanged, page, &P::slotCameraChanged);
    connect(insp, &I::sigCameraTransformChanged, page, &P::slotCameraTransformChanged);
    connect(insp, &I::sigBlockTransformChanged, page, &P::slotBlockTransformChanged);
    connect(insp, &I::sigMeasureTransformChanged, page, &P::slotMeasureTransformChanged);
    connect(insp, &I::sigAddMeasure, page, &P::slotAddMeasure);
    connect(insp, &I::sigDelMeasure, page, &P::slotDelMeasure);
    connect(insp, &I::sigBlockSizeChanged, page, &P::slotBlockSizeChanged);
    connect(insp, &I::sigLabelTransformChanged, page, &P::slotLabelTransformChanged);
    connect(insp, &I::sigLabelSizeChanged, page, &P::slotLabelSizeChanged);
    connect(insp, &I::sigRequestUpdateScene, page, &P::slotRequestUpdateScene);
    connect(insp, &I::sigScreenTransformChanged, page, &P::slotScreenTransformChanged);
    connect(insp, &I::sigScreenSizeChanged, page, &P::slotScreenSizeChanged);
    // Also connected to the projector list further down. The page is connected first, so it has
    // handled the edit by the time the list is told. The same holds for the lens, installation,
    // aspect ratio and keystone signals.
    connect(insp, &I::sigPrjPosEditChanged, page, &P::slotPrjPosEditChanged);
    connect(insp, &I::sigPrjLensEditChanged, page, &P::slotPrjLensEditChanged);
    connect(insp, &I::sigOptionalLensChanged, page, &P::slotOptionalLensChanged);
    connect(insp, &I::sigInstallationChanged, page, &P::slotInstallationChanged);
    connect(insp, &I::sigPrjAspectRatioChanged, page, &P::slotPrjAspectRatioChanged);
    connect(insp, &I::sigPrjGuideLineChanged, page, &P::slotPrjGuideLineChanged);
    connect(insp, &I::sigPrjLightTraceChanged, page, &P::slotPrjLightTraceChanged);
    connect(insp, &I::sigReloadCustom3D, page, &P::slotReloadCustom3D);
    connect(insp, &I::sigReplaceCustom3D, page, &P::slotReplaceCustom3D);
    connect(insp, &I::sigLoadProjectionTexture, page, &P::slotLoadProjectionTexture);
    connect(insp, &I::sigDelProjectionTexture, page, &P::slotDelProjectionTexture);
    connect(insp, &I::sigStartAutoArrange, page, &P::slotStartAutoArrange);
    connect(insp, &I::sigScreenEdgeBlendChanged, page, &P::slotScreenEdgeBlendChanged);
    connect(insp, &I::sigUpdateEdgeBlendTextureBound, page, &P::slotUpdateEdgeBlendTextureBound);
    connect(insp, &I::sigLoadGroupTexture, page, &P::slotLoadGroupTexture);
    connect(insp, &I::sigPjnLockChanged, page, &P::slotPjnLockChanged);
    connect(insp, &I::sigBrightnessActiveChanged, page, &P::slotBrightnessActiveChanged);
    connect(insp, &I::sigDepthAnalysisActiveChanged, page, &P::slotDepthAnalysisActiveChanged);
    connect(insp, &I::sigScreenGainChanged, page, &P::slotScreenGainChanged);
    // Departs from the naming rule: the page's slot lacks the Prj of the signal. The texture undo
    // signal below differs from its slot in the case of one letter.
    connect(insp, &I::sigPrjKeystoneChanged, page, &P::slotKeystoneChanged);
    connect(insp, &I::sigDeleteSceneObj, page, &P::slotDeleteSceneObj);
    connect(insp, &I::sigAnalyzeGraphTypeChanged, page, &P::slotAnalyzeGraphTypeChanged);
    connect(insp, &I::sigCollisionFreeAuto, page, &P::slotCollisionFreeAuto);
    connect(insp, &I::sigPrjListLensMoved, page, &P::slotPrjListLensMoved);
    connect(insp, &I::sigLayoutPrjToScreen, page, &P::slotLayoutPrjToScreen);
    // Undo requests travel on signals of their own, apart from the edits above. A new kind of edit
    // therefore needs a line in both groups, or its undo slot is not reached.
    connect(insp, &I::sigSetUndoMoveSceneObj, page, &P::slotSetUndoMoveSceneObj);
    connect(insp, &I::sigSetUndoLensMove, page, &P::slotSetUndoLensMove);
    connect(insp, &I::sigSetUndoLabelSize, page, &P::slotSetUndoLabelSize);
    connect(insp, &I::sigSetUndoBlockColor, page, &P::slotSetUndoBlockColor);
    connect(insp, &I::sigSetUndoBlockSize, page, &P::slotSetUndoBlockSize);
    connect(insp, &I::sigSetUndoFlatSize, page, &P::slotSetUndoFlatSize);
    connect(insp, &I::sigSetUndoCurvedSize, page, &P::slotSetUndoCurvedSize);
    connect(insp, &I::sigSetUndoRoundcaveSize, page, &P::slotSetUndoRoundcaveSize);
    connect(insp, &I::sigSetUndoCylinderSize, page, &P::slotSetUndoCylinderSize);
    connect(insp, &I::sigSetUndoHorseshoeSize, page, &P::slotSetUndoHorseshoeSize);
    connect(insp, &I::sigSetUndoPartialdomeSize, page, &P::slotSetUndoPartialdomeSize);
    connect(insp, &I::sigSetUndoFulldomeSize, page, &P::slotSetUndoFulldomeSize);
    connect(insp, &I::sigSetUndoHalfdomeSize, page, &P::slotSetUndoHalfdomeSize);
    connect(insp, &I::sigSetUndoCustom3DSize, page, &P::slotSetUndoCustom3DSize);
    connect(insp, &I::sigSetUndoOpacity, page, &P::slotSetUndoOpacity);
    connect(insp, &I::sigSetUndoEdgeBlend, page, &P::slotSetUndoEdgeBlend);
    connect(insp, &I::sigSetUndoImgOffset, page, &P::slotSetUndoImgOffset);
    connect(insp, &I::sigSetUndoStandH, page, &P::slotSetUndoStandH);
    connect(insp, &I::sigSetUndoLockPjn, page, &P::slotSetUndoLockPjn);
    connect(insp, &I::sigSetUndoFitToWall, page, &P::slotSetUndoFitToWall);
    connect(insp, &I::sigSetUndotexture, page, &P::slotSetUndoTexture);
    connect(insp, &I::sigSetUndoScreenColor, page, &P::slotSetUndoScreenColor);
    connect(insp, &I::sigSetUndoProjectorColor, page, &P::slotSetUndoProjectorColor);
    connect(insp, &I::sigSetUndoProjectorAspectRatio, page, &P::slotSetUndoProjectorAspectRatio);
    connect(insp, &I::sigSetUndoProjectorInstallation, page, &P::slotSetUndoProjectorInstallation);
    connect(insp, &I::sigSetUndoRoomSize, page, &P::slotSetUndoRoomSize);
    connect(insp, &I::sigResetCommandCareTaker, page, &P::slotResetCommandCareTaker);
    connect(insp, &I::sigLayoutStep, page, &P::slotLayoutStep);
    connect(insp, &I::sigLayoutRefused, page, &P::slotLayoutRefused);
    connect(insp, &I::sigLoadScreenTexture, page, &P::slotLoadScreenTexture);
    connect(insp, &I::sigDelScreenTexture, page, &P::slotDelScreenTexture);
    connect(insp, &I::sigCalcShrinkRato, page, &P::slotCalcShrinkRato);
    connect(insp, &I::sigReloadBlock3D, page, &P::slotReloadBlock3D);

    // Each emission counts as one change and marks the title. The tenth since the last auto-save
    // writes the copy at once, unless a project is loading; fewer wait for the timer.
    connect(insp, &I::sigIncModifyCount, this, &MainWindow::slotIncModifyCount);
    connect(insp, &I::sigShowPosition, this, &MainWindow::slotShowPosition);
    connect(insp, &I::sigShowReady, this, &MainWindow::slotShowReady);
    connect(insp, &I::sigPrjCountChanged, this, &MainWindow::slotPrjCountChanged);
    // The overlap note counts projector bodies, so switching an object on or off can make its
    // number stale.
    connect(insp, &I::sigObjectActiveChanged, this, &MainWindow::recountOverlapNoteLater);
    // The four progress signals are passed on as the page's own, so whoever listens to the page's
    // progress also sees work started in the inspector.
    connect(insp, &I::sigBeginLoadProgressBar, this, [page](QString title) { emit page->sigBeginLoadProgressBar(title); });
    connect(insp, &I::sigUpdateProgressBar, this,
            [page](QString text, int value) { emit page->sigUpdateProgressBar(text, value); });
    connect(insp, &I::sigIncProgressBar, this, [page](int incValue) { emit page->sigIncProgressBar(incValue); });
    connect(insp, &I::sigEndLoadProgressBar, this, [page] { emit page->sigEndLoadProgressBar(); });
    connect(insp, &I::sigDeleteSceneObjByInspector, this, [this](SceneObject *obj) {
        mMainPage->slotDeleteSceneObjByWidget(obj);
        mInspectorWidget->removeSceneObject(obj);
    });
    connect(insp, &I::sigAddProjectors, mSceneWidget, &SceneWidget::slotAddProjectors);
    // A panel's dropped layout projectors go through the page's freeing path
    // (it tells the tree); detached by the tree alone they would never be freed.

    ProjectorListWidget *list = mProjectorList;
    connect(insp, &InspectorWidget::sigPrjPosEditChanged, list, &ProjectorListWidget::slotPrjPositionChanged);
    // Has no connection to the page above. A reference point moved in the view arrives by way of
    // the sigRefPosChangedByView handler below, which emits this signal.
    connect(insp, &InspectorWidget::sigRefPosChanged, list, &ProjectorListWidget::slotRefPosChanged);
    connect(insp, &InspectorWidget::sigPrjAspectRatioChanged, list, &ProjectorListWidget::slotPrjAspectRatioChanged);
    connect(insp, &InspectorWidget::sigInstallationChanged, list, &ProjectorListWidget::slotInstallationChanged);
    connect(insp, &InspectorWidget::sigOptionalLensChanged, list, &ProjectorListWidget::slotOptionalLensChanged);
    connect(insp, &InspectorWidget::sigPrjLensEditChanged, list, &ProjectorListWidget::slotOptionalLensChanged);
    connect(insp, &InspectorWidget::sigPrjKeystoneChanged, list, &ProjectorListWidget::slotKeystoneChanged);
    // The tool bar's handler emits this signal after saving the unit, so the way from the tool bar
    // to the list leads through the inspector.
    connect(insp, &InspectorWidget::sigLengthUnitChanged, list, &ProjectorListWidget::slotLengthUnitChanged);

    // The main page's view edits and analysis results, in the order of its
    // signal table: an object moved in the view is shown first, then its
    // panel is told.
    auto show = [insp](SceneObjectModel *m) {
        // A null model, or one without a node, leaves the panel as it is. insp is captured by
        // value, so the copies held by the connections stay usable after this function returns.
        if (SceneObject *obj = ownerOf(m))
            insp->setSceneObject(obj);
    };
    // Six signals are connected twice: here to show() and further down to the panel slot. Moving
    // these lines below the others would tell the panel before its object is set. Passing a
    // ProjectorModel on as a SceneObjectModel needs the full class definition, hence the model
    // headers at the top.
    connect(page, &MainPage::sigPrjPositionChangedByView, this, [show](ProjectorModel *m) { show(m); });
    connect(page, &MainPage::sigLabelPositionChangedByView, this, [show](LabelModel *m) { show(m); });
    connect(page, &MainPage::sigSpaceSizeChangedByView, this, [show](SpaceModel *m) { show(m); });
    // Moved blocks and measures skip show(): their signals go straight to the inspector, as does
    // the block size further down.
    connect(page, &MainPage::sigBlockPositionChangedByView, insp, &InspectorWidget::slotBlockPositionChangedByView);
    connect(page, &MainPage::sigMeasurePositionChangedByView, insp, &InspectorWidget::slotMeasurePositionChangedByView);
    connect(page, &MainPage::sigLightingPositionChangedByView, this, [show](LightingSourceModel *m) { show(m); });
    connect(page, &MainPage::sigCameraPositionChangedByView, this, [show](CameraModel *m) { show(m); });
    connect(page, &MainPage::sigScreenPositionChangedByView, this, [show](ScreenShapeModel *m) { show(m); });
    // These inward signals are kept apart from the outward ones above. A panel slot that answered
    // by emitting its edit signal would send the change straight back to the page.
    connect(page, &MainPage::sigPrjPositionChangedByView, insp, &InspectorWidget::slotPrjPositionChangedByView);
    connect(page, &MainPage::sigPrjAspectRatioChangedByView, insp, &InspectorWidget::slotPrjAspectRatioChangedByView);
    connect(page, &MainPage::sigPrjInstallationChangedByView, insp, &InspectorWidget::slotPrjInstallationChangedByView);
    // The words Lock and Prj swap places between signal and slot, so a search for one name misses
    // the other.
    connect(page, &MainPage::sigPrjLockPositionChangedByView, insp, &InspectorWidget::slotLockPrjPositionChangedByView);
    connect(page, &MainPage::sigSetLockProjectionByView, insp, &InspectorWidget::slotSetLockProjectionByView);
    connect(page, &MainPage::sigCameraPositionChangedByView, insp, &InspectorWidget::slotCameraPositionChangedByView);
    connect(page, &MainPage::sigLightingPositionChangedByView, insp, &InspectorWidget::slotLightingPositionChangedByView);
    connect(page, &MainPage::sigBlockSizeChangedByView, insp, &InspectorWidget::slotBlockSizeChangedByView);
    connect(page, &MainPage::sigLabelPositionChangedByView, insp, &InspectorWidget::slotLabelPositionChangedByView);
    connect(page, &MainPage::sigSpaceSizeChangedByView, insp, &InspectorWidget::slotSpaceSizeChangedByView);
    connect(page, &MainPage::sigScreenPositionChangedByView, insp, &InspectorWidget::slotScreenPositionChangedByView);
    connect(page, &MainPage::sigResetPjnLockByView, insp, &InspectorWidget::slotResetPjnLockByView);
    // Analysis results reach the inspector without show(), so their arrival does not switch it to
    // another object by this route.
    connect(page, &MainPage::sigScreenBrightness, insp, &InspectorWidget::slotUpdateScreenBrightness);
    connect(page, &MainPage::sigScreenDepth, insp, &InspectorWidget::slotUpdateScreenDepth);
    // Ignores whatever the page's signal carries and sends the global refPosition as it stands at
    // that moment, so the page must have updated it before emitting.
    connect(page, &MainPage::sigRefPosChangedByView, this, [insp] { emit insp->sigRefPosChanged(refPosition); });
    connect(page, &MainPage::sigPrjShrinkRatioChanged, insp, &InspectorWidget::slotPrjShrinkRatioChanged);
    connect(page, &MainPage::sigCameraModelChangedByView, insp, &InspectorWidget::slotCameraModelChangedByView);
    connect(page, &MainPage::sigPrjCollisionDetected, insp, &InspectorWidget::slotPrjCollisionDetected);
    connect(page, &MainPage::sigFinishLayoutPrjToScreen, insp, &InspectorWidget::slotFinishLayoutPrjToScreen);
    connect(page, &MainPage::sigLayoutChanged, insp, &InspectorWidget::slotLayoutChanged);
    connect(page, &MainPage::sigUpdateLayoutLockPjn, insp, &InspectorWidget::slotUpdateLayoutLockPjn);
    connect(page, &MainPage::sigLayoutRestored, insp, &InspectorWidget::slotLayoutRestored);
    connect(page, &MainPage::sigShowShrinkRatioInfo, insp, &InspectorWidget::slotShowShrinkRatioInfo);
    connect(page, &MainPage::sigProjectionDistanceChanged, insp, &InspectorWidget::slotPrjDistanceChanged);
    connect(page, &MainPage::sigProjectionValuesChanged, insp, &InspectorWidget::slotProjectionValuesChanged);
}
