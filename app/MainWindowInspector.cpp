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
#include <QMetaMethod>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Inspector signals that do not go to the main page's slot of the same name.
bool goesElsewhere(const QByteArray &name)
{
    static const QList<QByteArray> names = {
        "sigRefPosChanged",        "sigLengthUnitChanged",  "sigCommaDecimalPointChanged",
        "sigShowPosition",         "sigShowReady",          "sigIncModifyCount",
        "sigPrjCountChanged",      "sigAddProjectors",
        "sigBeginLoadProgressBar", "sigEndLoadProgressBar", "sigUpdateProgressBar",
        "sigIncProgressBar",       "sigDeleteSceneObjByInspector"};
    return names.contains(name);
}

SceneObject *ownerOf(const SceneObjectModel *model)
{
    return model ? model->owner : nullptr;
}

// A panel whose open sections need more width than its scroll area shows
// widens the dock, so its unit column is never cut off or scrolled away.
class InspectorDockWidener : public QObject
{
public:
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

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { widen(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void widen()
    {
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

    QPointer<QMainWindow> mWindow;
    QPointer<QDockWidget> mDock;
};
} // namespace

void MainWindow::createInspector()
{
    auto *layout = new QVBoxLayout(mUi->widget_Inspector);
    layout->setContentsMargins(0, 0, 0, 0);
    mInspectorWidget = new InspectorWidget(mUi->widget_Inspector);
    layout->addWidget(mInspectorWidget);
    new InspectorDockWidener(this, mUi->dockWidget_Inspector);
}

int MainWindow::connectInspector()
{
    InspectorWidget *insp = mInspectorWidget;
    MainPage *page = mMainPage;
    int made = 0;

    // Every other inspector signal ends in the main page's slot of the same
    // name with "slot" for "sig".
    const QMetaObject *from = insp->metaObject();
    const QMetaObject *to = page->metaObject();
    for (int i = from->methodOffset(); i < from->methodCount(); ++i) {
        const QMetaMethod signal = from->method(i);
        if (signal.methodType() != QMetaMethod::Signal || goesElsewhere(signal.name()))
            continue;
        QByteArray slot = signal.methodSignature();
        slot.replace(0, 3, "slot");
        if (slot.startsWith("slotSetUndotexture"))
            slot = "slotSetUndoTexture(SceneObject*)";
        else if (slot.startsWith("slotPrjKeystoneChanged"))
            slot = "slotKeystoneChanged(ProjectorModel*)";
        const int target = to->indexOfSlot(slot.constData());
        if (target < 0) {
            qWarning() << "MainWindow: the main page has no" << slot;
            continue;
        }
        made += connect(insp, signal, page, to->method(target)) ? 1 : 0;
    }

    made += bool(connect(insp, &InspectorWidget::sigIncModifyCount, this, &MainWindow::slotIncModifyCount));
    made += bool(connect(insp, &InspectorWidget::sigShowPosition, this, &MainWindow::slotShowPosition));
    made += bool(connect(insp, &InspectorWidget::sigShowReady, this, &MainWindow::slotShowReady));
    made += bool(connect(insp, &InspectorWidget::sigPrjCountChanged, this, &MainWindow::slotPrjCountChanged));
    made += bool(connect(insp, &InspectorWidget::sigBeginLoadProgressBar, this,
                         [page](QString title) { emit page->sigBeginLoadProgressBar(title); }));
    made += bool(connect(insp, &InspectorWidget::sigUpdateProgressBar, this,
                         [page](QString text, int value) { emit page->sigUpdateProgressBar(text, value); }));
    made += bool(connect(insp, &InspectorWidget::sigIncProgressBar, this,
                         [page](int incValue) { emit page->sigIncProgressBar(incValue); }));
    made += bool(connect(insp, &InspectorWidget::sigEndLoadProgressBar, this,
                         [page] { emit page->sigEndLoadProgressBar(); }));
    made += bool(connect(insp, &InspectorWidget::sigDeleteSceneObjByInspector, this, [this](SceneObject *obj) {
        mMainPage->slotDeleteSceneObjByWidget(obj);
        mInspectorWidget->removeSceneObject(obj);
    }));
    made += bool(connect(insp, &InspectorWidget::sigAddProjectors, mSceneWidget, &SceneWidget::slotAddProjectors));
    // A panel's dropped layout projectors go through the page's freeing path
    // (it tells the tree); detached by the tree alone they would never be freed.

    ProjectorListWidget *list = mProjectorList;
    connect(insp, &InspectorWidget::sigPrjPosEditChanged, list, &ProjectorListWidget::slotPrjPositionChanged);
    connect(insp, &InspectorWidget::sigRefPosChanged, list, &ProjectorListWidget::slotRefPosChanged);
    connect(insp, &InspectorWidget::sigPrjAspectRatioChanged, list, &ProjectorListWidget::slotPrjAspectRatioChanged);
    connect(insp, &InspectorWidget::sigInstallationChanged, list, &ProjectorListWidget::slotInstallationChanged);
    connect(insp, &InspectorWidget::sigOptionalLensChanged, list, &ProjectorListWidget::slotOptionalLensChanged);
    connect(insp, &InspectorWidget::sigPrjLensEditChanged, list, &ProjectorListWidget::slotOptionalLensChanged);
    connect(insp, &InspectorWidget::sigPrjKeystoneChanged, list, &ProjectorListWidget::slotKeystoneChanged);
    connect(insp, &InspectorWidget::sigLengthUnitChanged, list, &ProjectorListWidget::slotLengthUnitChanged);

    // The main page's view edits and analysis results, in the order of its
    // signal table: an object moved in the view is shown first, then its
    // panel is told.
    auto show = [insp](SceneObjectModel *m) {
        if (SceneObject *obj = ownerOf(m))
            insp->setSceneObject(obj);
    };
    connect(page, &MainPage::sigPrjPositionChangedByView, this, [show](ProjectorModel *m) { show(m); });
    connect(page, &MainPage::sigLabelPositionChangedByView, this, [show](LabelModel *m) { show(m); });
    connect(page, &MainPage::sigSpaceSizeChangedByView, this, [show](SpaceModel *m) { show(m); });
    connect(page, &MainPage::sigBlockPositionChangedByView, insp, &InspectorWidget::slotBlockPositionChangedByView);
    connect(page, &MainPage::sigMeasurePositionChangedByView, insp, &InspectorWidget::slotMeasurePositionChangedByView);
    connect(page, &MainPage::sigLightingPositionChangedByView, this, [show](LightingSourceModel *m) { show(m); });
    connect(page, &MainPage::sigCameraPositionChangedByView, this, [show](CameraModel *m) { show(m); });
    connect(page, &MainPage::sigScreenPositionChangedByView, this, [show](ScreenShapeModel *m) { show(m); });
    connect(page, &MainPage::sigPrjPositionChangedByView, insp, &InspectorWidget::slotPrjPositionChangedByView);
    connect(page, &MainPage::sigPrjAspectRatioChangedByView, insp, &InspectorWidget::slotPrjAspectRatioChangedByView);
    connect(page, &MainPage::sigPrjInstallationChangedByView, insp, &InspectorWidget::slotPrjInstallationChangedByView);
    connect(page, &MainPage::sigPrjLockPositionChangedByView, insp, &InspectorWidget::slotLockPrjPositionChangedByView);
    connect(page, &MainPage::sigSetLockProjectionByView, insp, &InspectorWidget::slotSetLockProjectionByView);
    connect(page, &MainPage::sigCameraPositionChangedByView, insp, &InspectorWidget::slotCameraPositionChangedByView);
    connect(page, &MainPage::sigLightingPositionChangedByView, insp, &InspectorWidget::slotLightingPositionChangedByView);
    connect(page, &MainPage::sigBlockSizeChangedByView, insp, &InspectorWidget::slotBlockSizeChangedByView);
    connect(page, &MainPage::sigLabelPositionChangedByView, insp, &InspectorWidget::slotLabelPositionChangedByView);
    connect(page, &MainPage::sigSpaceSizeChangedByView, insp, &InspectorWidget::slotSpaceSizeChangedByView);
    connect(page, &MainPage::sigScreenPositionChangedByView, insp, &InspectorWidget::slotScreenPositionChangedByView);
    connect(page, &MainPage::sigResetPjnLockByView, insp, &InspectorWidget::slotResetPjnLockByView);
    connect(page, &MainPage::sigScreenBrightness, insp, &InspectorWidget::slotUpdateScreenBrightness);
    connect(page, &MainPage::sigScreenDepth, insp, &InspectorWidget::slotUpdateScreenDepth);
    connect(page, &MainPage::sigRefPosChangedByView, this, [insp] { emit insp->sigRefPosChanged(refPosition); });
    connect(page, &MainPage::sigPrjShrinkRatioChanged, insp, &InspectorWidget::slotPrjShrinkRatioChanged);
    connect(page, &MainPage::sigCameraModelChangedByView, insp, &InspectorWidget::slotCameraModelChangedByView);
    connect(page, &MainPage::sigPrjCollisionDetected, insp, &InspectorWidget::slotPrjCollisionDetected);
    connect(page, &MainPage::sigFinishLayoutPrjToScreen, insp, &InspectorWidget::slotFinishLayoutPrjToScreen);
    connect(page, &MainPage::sigLayoutChanged, insp, &InspectorWidget::slotLayoutChanged);
    connect(page, &MainPage::sigUpdateLayoutLockPjn, insp, &InspectorWidget::slotUpdateLayoutLockPjn);
    connect(page, &MainPage::sigShowShrinkRatioInfo, insp, &InspectorWidget::slotShowShrinkRatioInfo);
    connect(page, &MainPage::sigProjectionDistanceChanged, insp, &InspectorWidget::slotPrjDistanceChanged);
    connect(page, &MainPage::sigProjectionValuesChanged, insp, &InspectorWidget::slotProjectionValuesChanged);
    return made;
}
