/*
 * Assembles the program's window and takes the scene apart again when it goes. The constructor
 * builds the page, the scene root, the form, the bars and the docks in an order where each step
 * finds what it needs, and makes the connections between them last. The destructor frees the undo
 * history before the nodes and the nodes before the root. In between, the window title and the
 * question asked on closing share the modified flag and the project file name.
 */
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include "StyleSheets.h"
#include "ToolBarWidget.h"
#include "widgets/TitleWidget.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/SceneObject.h"
#include "dialogs/ExportToFileDialog.h"
#include "dialogs/SelectProjectorDialog.h"
#include "mainpage/MainPage.h"
#include "panels/projector/ProjectorListWidget.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"
#include "update/OTA.h"
#include "core/Logging.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDockWidget>
#include <QSplashScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

// Set early in the constructor, so code reached from there can already see the window while its
// tool bar, docks and inspector are still null.
MainWindow *gMainWindow = nullptr;
QWidget *gCentralPage = nullptr;
int gSelectDialogBrand = BrandQZ;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    mUi = new Ui::MainWindow;
    mMainPage = new MainPage(this);
    qCDebug(lcApp) << "MainWindow: begin: DEF Prj Brand = " << globalSettings.defaultPrjBrand;
    gMainWindow = this;
    gSelectDialogBrand = globalSettings.defaultPrjBrand;
    SelectProjectorDialog::sPrjBrand = globalSettings.defaultPrjBrand;
    // Looks for the copy an earlier run left before this run writes one. The answer is kept for
    // slotCloseSplash(), which offers to reload the scene.
    initAutoSave();
    createRootSceneObject();
    mUi->setupUi(this);
    initStyle();
    // Connects to the main page, so that page must exist, and processes pending events while the
    // bars and docks are still to be built.
    loadSplashScreen();
    updateWindowTitle(tr("<Project>"), false);
    initToolBar();
    initStatusBar();
    initTitleBars();
    // The form's placeholder goes now, not later: a deferred delete could run
    // inside the splash's repaint while the window shows its children.
    delete takeCentralWidget();
    setCentralWidget(mMainPage);
    gCentralPage = centralWidget();
    // The scene dock shows the tree of the root built above.
    auto *sceneLayout = new QVBoxLayout(mUi->widget_Scene);
    sceneLayout->setContentsMargins(0, 0, 0, 0);
    mSceneWidget = new SceneWidget(mUi->widget_Scene);
    sceneLayout->addWidget(mSceneWidget);
    // The bottom dock shows the projector list.
    auto *listLayout = new QVBoxLayout(mUi->widget_ProjectorList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    mProjectorList = new ProjectorListWidget(mUi->widget_ProjectorList);
    listLayout->addWidget(mProjectorList);
    createInspector();
    mUi->dockWidget_ProjectorList->setVisible(false);
    mProject = createProjectDocument(this);
    connectAll();
    qCDebug(lcApp) << "MainWindow: end";
}

// The child widgets outlive this body: Qt deletes them in the base class, so the main page is
// still there for clearing the history and for freeing the scene with its GL context. Stopping the
// timer first keeps an auto-save from starting while the nodes go.
MainWindow::~MainWindow()
{
    mAutoSaveTimer.stop();
    // Frees the form's pointers, not the widgets. mUi is null from here on, so nothing called
    // below may use it.
    delete mUi;
    mUi = nullptr;
    // Entries of the history name nodes of the tree: they go first.
    if (mMainPage)
        mMainPage->resetCommandCareTaker();
    freeScene();
    if (rootObject) {
        // Cleared before the root goes, as it may name the root itself; createRootSceneObject()
        // starts it that way.
        currentObject = nullptr;
        delete rootObject;
        rootObject = nullptr;
    }
    delete mProject;
    // The splash was created without a parent, so Qt would not delete it with the window.
    delete mSplashScreen;
    if (gMainWindow == this)
        gMainWindow = nullptr;
    gCentralPage = nullptr;
}

void MainWindow::createRootSceneObject()
{
    rootObject = new SceneObject(QStringLiteral("Project"), ObjRoot);
    currentObject = rootObject;
}

void MainWindow::initStyle()
{
    // The separators between the docks and the view keep the platform's
    // width: a hand misses a 1 px line. Hovered, they show where to grab.
    const int separator = QApplication::style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    setStyleSheet(QStringLiteral("QMainWindow{background: rgb(0, 0, 0);border: 0px;}"
                                 "QMainWindow::separator{background: rgb(0, 0, 0);width: %1px;}"
                                 "QMainWindow::separator:hover{background: rgb(74, 74, 74);}")
                      .arg(separator));
    mUi->mainToolBar->setStyleSheet(QStringLiteral("QToolBar{border: 0px;background-color: #000000;padding: 0px;}"));
    const QString dockSheet = QStringLiteral(
        "QDockWidget{font: bold;color: white;background: transparent;border: 0px;border-top-left-radius:8px;"
        "border-top-right-radius:8px;border-bottom: 0px;}"
        "QDockWidget::title{background: rgb(105, 105, 105);padding-top: 6px;padding-left: 10px;padding-right: 5px;"
        "margin-left: 5px;margin-top: 5px;border: 0px;border-top-left-radius:8px;border-top-right-radius:8px;"
        "border-bottom: 0px;}"
        "QDockWidget::close-button, QDockWidget::normal-button{border: 1px;background: transparent;min-width:  22px;"
        "min-height: 22px;max-width:  22px;max-height: 22px;}"
        "QDockWidget::float-button:hover, QDockWidget::close-button:hover{background: rgb(120, 120, 120);}"
        "QDockWidget::float-button:pressed,QDockWidget::close-button:pressed{background: rgb(34, 34, 34);}");
    for (QDockWidget *dock : {mUi->dockWidget_Scene, mUi->dockWidget_Inspector, mUi->dockWidget_ProjectorList})
        dock->setStyleSheet(dockSheet);
    // The id selector limits the rule to this one frame; without it the border rule would also
    // reach the widgets inside.
    mUi->frame_Scene->setStyleSheet(QStringLiteral("QFrame#frame_Scene{border: 0px;}"));
    mUi->frame_Inspector->setStyleSheet(QStringLiteral("QFrame#frame_Inspector{border: 0px;}"));
    mUi->frame_ProjectorList->setStyleSheet(QStringLiteral("QFrame#frame_ProjectorList{border: 0px;}"));
    // Among rules of equal weight the later one wins, so :checked stands after :hover and
    // :pressed. The 10 px left margin goes just to a button whose accessible name is firstItem,
    // which makes that name part of the styling.
    mUi->statusBar->setStyleSheet(QStringLiteral(
        "QStatusBar {background: rgb(20, 20, 20); color: white;border: 0px;font: normal 10pt \"OmbraSans\";"
        "margin: 0px;min-height: 32px;}"
        "QStatusBar::item {border: 0px;}"
        "QLabel {background: transparent; color: white;font: normal 10pt \"OmbraSans\";padding-left: 0px;"
        "padding-top: 0px;padding-right: 5px;padding-bottom: 2px;}"
        "QPushButton{background: rgb(20, 20, 20); color: white;border: 0px;min-height: 32px;"
        "font: normal 10pt \"OmbraSans\";padding-left: 0px;padding-top: -3px;padding-right: 5px;"
        "padding-bottom: 6px;}"
        "QPushButton[accessibleName=firstItem]{margin-left: 10px;}"
        "QPushButton:hover{background-color: rgb(36, 36, 36); color: rgb(255, 255, 255);}"
        "QPushButton:pressed{background-color: rgb(52,52,52);color: rgb(255, 255, 255);}"
        "QPushButton:checked{background-color: rgb(20, 20, 20);color: rgb(255, 153, 40);"
        "text-decoration: underline;padding-left: 0px;padding-top: -3px;padding-right: 5px;padding-bottom: 6px;}"
        "QPushButton::checked:hover{background-color: rgb(36, 36, 36);color: rgb(255, 153, 40);"
        "text-decoration: underline;}"
        "QPushButton:checked:pressed{background-color: rgb(52,52,52);color: rgb(255, 153, 40);"
        "text-decoration: underline}"));
    mUi->statusBar->setSizeGripEnabled(false);
}

namespace {
// The tool bar's update button runs the update check.
class OtaUpdateChecker : public UpdateChecker
{
public:
    void startCheckUpdate() override { mOta.startCheckUpdate(); }

private:
    // No Qt parent: the tool bar owns this checker and with it the check.
    OTA mOta{nullptr};
};
} // namespace

// The tool bar starts without a parent and gets one from addWidget(). This runs before the
// inspector is created, so the handlers look up mInspectorWidget when a signal arrives instead of
// capturing it.
void MainWindow::initToolBar()
{
    mToolBar = new ToolBarWidget(nullptr);
    mUi->mainToolBar->addWidget(mToolBar);
    mToolBar->setExportFormatChooser([](int &format) { return ExportToFileDialog::chooseFormat(format); });
    mToolBar->setUpdateCheckerFactory([](QObject *) { return new OtaUpdateChecker; });
    // A new unit is saved, then sent on as the inspector's own signal. connectInspector() ties
    // that signal to the projector list, so the list hears of the change as well.
    connect(mToolBar, &ToolBarWidget::sigLengthUnitChanged, this, [this](UnitType unit) {
        saveLengthUnitSetting();
        if (mInspectorWidget)
            emit mInspectorWidget->sigLengthUnitChanged(unit);
    });
    connect(mToolBar, &ToolBarWidget::sigCommaDecimalPointChanged, this, [this] {
        saveDecimalPointSetting();
        if (mInspectorWidget)
            emit mInspectorWidget->sigCommaDecimalPointChanged();
    });
    connect(mToolBar, &ToolBarWidget::sigDefPrjBrandChanged, this, [this](ProjectorBrand) {
        saveDefPrjBrandSetting();
    });
    connect(mToolBar, &ToolBarWidget::sigLangEnglish, this, &MainWindow::slotLangEnglish);
    connect(mToolBar, &ToolBarWidget::sigLangSimpleChinese, this, &MainWindow::slotLangSimpleChinese);
    connect(mToolBar, &ToolBarWidget::sigLangJapanese, this, &MainWindow::slotLangJapanese);
    connect(mToolBar, &ToolBarWidget::sigNewProject, this, &MainWindow::slotNewProject);
    connect(mToolBar, &ToolBarWidget::sigOpenProject, this, &MainWindow::slotOpenProject);
    connect(mToolBar, &ToolBarWidget::sigSaveProject, this, &MainWindow::slotSaveProject);
    connect(mToolBar, &ToolBarWidget::sigSaveProjectAs, this, &MainWindow::slotSaveProjectAs);
    connect(mToolBar, &ToolBarWidget::sigExportProject, this, &MainWindow::slotExportProject);
    connect(mToolBar, &ToolBarWidget::sigImportProject, this, &MainWindow::slotImportProject);
    connect(mToolBar, &ToolBarWidget::sigResetScene, this, &MainWindow::slotResetScene);
    connect(mToolBar, &ToolBarWidget::sigOutputDxf, this, &MainWindow::slotOutputDxf);
    connect(mToolBar, &ToolBarWidget::sigOutputPng, this, &MainWindow::slotOutputPng);
    connect(mToolBar, &ToolBarWidget::sigOutputPdf, this, &MainWindow::slotOutputPdf);
}

// A dock with its own title bar widget shows no native decoration, even when floating. The titles
// are translated at the moment of this call; the pointers are kept, so they can be set again.
void MainWindow::initTitleBars()
{
    mSceneTitleBar = new TitleWidget(this);
    mSceneTitleBar->setTitle(tr("Scene"));
    mUi->dockWidget_Scene->setTitleBarWidget(mSceneTitleBar);
    mInspectorTitleBar = new TitleWidget(this);
    mInspectorTitleBar->setTitle(tr("Inspector"));
    mUi->dockWidget_Inspector->setTitleBarWidget(mInspectorTitleBar);
    mProjectorsTitleBar = new TitleWidget(this);
    mProjectorsTitleBar->setTitle(tr("Projectors"));
    mUi->dockWidget_ProjectorList->setTitleBarWidget(mProjectorsTitleBar);
}

// The title counts just while the project has a file name, so set mProjectFileName before calling.
// With the name and title room.json and modified true, the window shows "room.json*"; without a
// name it shows the placeholder and a star, whatever title was passed. The flag stored here is the
// one closeEvent() tests.
void MainWindow::updateWindowTitle(const QString &title, bool modified)
{
    mModified = modified;
    QString shown = mProjectFileName.isEmpty() ? tr("<Project>") : title;
    if (modified)
        shown += QLatin1Char('*');
    setWindowTitle(shown);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A scene reloaded from the auto-save copy raises the question even when nothing was edited
    // since, as it may have no project file of its own yet.
    if (mModified || mReloadedFromAutoSave) {
        const int answer =
            showConfirmQuestion(tr("Do you want to save this scene before quit application?"),
                                MsgYes | MsgNo | MsgCancel, MsgCancel);
        // Any other result, such as Cancel, keeps the window open, so No is the single answer that
        // closes without saving.
        if (answer != MsgYes && answer != MsgNo) {
            event->ignore();
            return;
        }
        if (answer == MsgYes) {
            // A project with a name is saved there without asking. An unnamed one asks, and an
            // empty name means the user backed out.
            QString name = mProjectFileName;
            if (name.isEmpty())
                name = askProjectSaveName(startPath());
            if (name.isEmpty()) {
                event->ignore();
                return;
            }
            // A failed save keeps the window: closing would lose the scene.
            // The auto-save copy gets the same document, as on any save.
            if (!saveNamedProject(name)) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
}
