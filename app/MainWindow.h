#pragma once
// The program's only top-level window: the main page with the 3D view in the
// middle, the Scene, Inspector and Projectors docks, the tool bar, the status
// bar, the splash, the auto-save and the project commands. It is where the
// subsystems meet: its constructor makes every connection between them.

#include "MyBaseUIWidget.h"
#include "ShellSeams.h"

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QVector3D>

class InspectorWidget;
class MainPage;
class ProjectorListWidget;
class SceneWidget;
class QLabel;
class QPushButton;
class QSplashScreen;
class TitleWidget;
class ToolBarWidget;
class SceneObjectModel;
class ScreenShapeModel;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public MyBaseUIWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    MainPage *mainPage() const { return mMainPage; }
    SceneWidget *sceneWidget() const { return mSceneWidget; }
    ProjectorListWidget *projectorList() const { return mProjectorList; }
    InspectorWidget *inspectorWidget() const { return mInspectorWidget; }
    ToolBarWidget *toolBar() const { return mToolBar; }
    ProjectDocument *projectDocument() const { return mProject; }
    QSplashScreen *splashScreen() const { return mSplashScreen; }
    QString splashText() const { return mSplashText; }
    QString projectFileName() const { return mProjectFileName; }
    QString autoSaveFilePath() const { return mAutoSaveFilePath; }
    QLabel *statusLabel() const { return mStatusLabel; }
    QString readyText() const { return mReadyText; }
    // The note of projector bodies a layout left overlapping (hidden when none).
    QLabel *overlapLabel() const { return mOverlapLabel; }
    bool isModified() const { return mModified; }
    bool isReloadedFromAutoSave() const { return mReloadedFromAutoSave; }
    int modifyCount() const { return mModifyCount; }
    bool autoSaveFileFound() const { return mAutoSaveFileFound; }
    QTimer *autoSaveTimer() { return &mAutoSaveTimer; }
    QPushButton *sceneDockButton() const { return mSceneDockButton; }
    QPushButton *inspectorDockButton() const { return mInspectorDockButton; }
    QPushButton *projectorsDockButton() const { return mProjectorsDockButton; }
    TitleWidget *projectorsTitleBar() const { return mProjectorsTitleBar; }

    void updateWindowTitle(const QString &title, bool modified);

    // Files: true when written (failures are reported to the user or logged).
    bool saveProjectFile(const QString &fileName);
    bool exportProjectFile(const QString &fileName);
    bool parseProjectFile(const QString &fileName);
    bool openProjectFile(const QString &fileName);
    void resetSceneToDefault();
    void deleteAllModels();
    void restartAutoSaveTimer();
    void removeAutoSaveFile();
    bool exportDxfView(const QString &fileName, int viewType);

    bool saveLanguageSetting();
    bool saveLengthUnitSetting();
    bool saveDecimalPointSetting();
    bool saveDefPrjBrandSetting();

signals:
    void sigResetScene();
    void sigInitSceneObjects();
    void sigMySceneChanged();
    void sigRenewAllModels();
    void sigAddSpace(SceneObject *obj);
    void sigAddLighting(SceneObject *obj);
    void sigAddCamera(SceneObject *obj);
    void sigAddBlock(SceneObject *obj);
    void sigAddLabel(SceneObject *obj);
    void sigAddProjector(SceneObject *parent, SceneObject *obj, QString modelName,
                         QPair<PrjLensSource, QString> lensNameInfo);
    void sigAddFlatScreen(SceneObject *obj);
    void sigAddCurvedScreen(SceneObject *obj);
    void sigAddFulldome(SceneObject *obj);
    void sigAddHalfdome(SceneObject *obj);
    void sigAddPartialdome(SceneObject *obj);
    void sigAddHorseshoe(SceneObject *obj);
    void sigAddCylinder(SceneObject *obj);
    void sigAddRoundcave(SceneObject *obj);
    void sigAddCustom3D(SceneObject *obj, QString filename, Custom3DShapeType shapeType);
    void sigAutoSavedFile();
    void sigTLXFileNameChanged(QString filename);

public slots:
    void slotShowPosition(QVector3D pos);
    void slotShowLuminance(float lumSum, QVector3D pos);
    void slotShowReady();
    void slotShowOverlapsLeft(SceneObject *screenObj, int count, int shaded, int outside);
    void slotPrjCountChanged();
    void slotSceneObjectSelected(SceneObject *sceneObj);
    void slotSceneObjectSelectedByView(SceneObject *sceneObj);
    void slotSelectMeasurebyView(int measureInd);
    void slotSceneObjectRemoved(SceneObject *sceneObj);
    void slotUpdatePrjList();
    void slotScreenStickToWall(SceneObject *sceneObj, StickToWall wall);
    void slotObjNameChangedByView(SceneObject *sceneObject);
    void on_dockWidget_Scene_visibilityChanged(bool visible);
    void on_dockWidget_Inspector_visibilityChanged(bool visible);
    void on_dockWidget_ProjectorList_visibilityChanged(bool visible);

    void slotNewProject();
    void slotOpenProject();
    void slotSaveProject();
    void slotSaveProjectAs();
    void slotExportProject();
    void slotImportProject();
    void slotResetScene();

    void slotOutputDxf();
    void slotOutputPng();
    void slotOutputPdf();

    void slotSplashMessage(QString msg);
    void slotFinishInitGraphicsScene();
    void slotCloseSplash();
    void slotAutoSavedFile();
    void slotIncModifyCount();

    void slotLangEnglish();
    void slotLangSimpleChinese();
    void slotLangJapanese();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createRootSceneObject();
    void initAutoSave();
    void initStyle();
    void loadSplashScreen();
    void initToolBar();
    void initStatusBar();
    void initTitleBars();
    void connectAll();
    void connectSceneTree();
    void connectProjectorList();
    void selectInProjectorList(SceneObject *sceneObj);
    void createInspector();
    // The inspector's outward connections and the page's view edits inward.
    void connectInspector();
    void connectProjectDocument();
    void syncCurrentModelIndex();
    void retranslateMainWindow();
    void setLanguage(const QString &code);
    // True, with a log line, while a project is being read.
    bool refuseWhileLoading(const char *command) const;
    // "Save first" of new, open and import: false when the user cancelled.
    bool askSaveFirst(const QString &question);
    // The file name the user gives for a project, with ".json" when missing; empty when cancelled.
    QString askProjectSaveName(const QString &startPath);
    // Saves the project under name and then the auto-save copy; on success the
    // name becomes the project's, with title, auto-save state and the finish
    // message; on failure the user is told and nothing changes.
    bool saveNamedProject(const QString &name);
    // Names the project after the file and writes it there (the document
    // written into *written); on failure the project keeps its name.
    bool writeNamedProject(const QString &name, QJsonObject *written = nullptr);
    void reportWriteFailure(const QString &fileName);
    // The scene as a project document, plain or with the models embedded.
    QJsonObject projectDocument(bool exportModels);
    // Writes the document; on failure logs it and keeps the reason for reportWriteFailure().
    bool writeDocument(const QString &fileName, const QJsonObject &project, const char *operation);
    bool writeJsonFile(const QString &fileName, const QJsonObject &object, QString *error);
    // Detaches every node under the root and frees them and all models, with
    // the 3D view's GL context current.
    void freeScene();
    QString projectorsTitle() const;
    QString startPath() const;
    // Shows the overlaps the last report named, or hides the note.
    void showOverlapNote();
    // The screen the note speaks of, if it still exists.
    ScreenShapeModel *overlapNoteScreen() const;
    // The note's screen counted again once the scene settles: other
    // screens' projectors removed, moved or switched off change its count.
    void recountOverlapNoteLater();
    void recountOverlapNote();

    Ui::MainWindow *mUi = nullptr;
    MainPage *mMainPage = nullptr;
    SceneWidget *mSceneWidget = nullptr;
    ProjectorListWidget *mProjectorList = nullptr;
    ToolBarWidget *mToolBar = nullptr;
    QPushButton *mSceneDockButton = nullptr;
    QPushButton *mInspectorDockButton = nullptr;
    QPushButton *mProjectorsDockButton = nullptr;
    QLabel *mStatusLabel = nullptr;
    QLabel *mOverlapSeparator = nullptr;
    QLabel *mOverlapLabel = nullptr;
    int mOverlapScreenId = -1;
    QString mOverlapScreenName;
    int mOverlapCount = 0;
    int mShadedCount = 0;
    int mOutsideCount = 0;
    QTimer mOverlapRecount;
    QSettings mSettings;
    QString mProjectFileName;
    QString mExportFileName;
    QSplashScreen *mSplashScreen = nullptr;
    QString mSplashText;
    QString mAutoSaveFilePath;
    int mModifyCount = 0;
    QTimer mAutoSaveTimer;
    bool mAutoSaveFileFound = false;
    bool mModified = false;
    bool mReloadedFromAutoSave = false;
    QString mReadyText;
    TitleWidget *mProjectorsTitleBar = nullptr;
    TitleWidget *mSceneTitleBar = nullptr;
    TitleWidget *mInspectorTitleBar = nullptr;
    InspectorWidget *mInspectorWidget = nullptr;
    ProjectDocument *mProject = nullptr;
    QString mLastWriteError;
};

extern MainWindow *gMainWindow;
extern QWidget *gCentralPage;
extern int gSelectDialogBrand;

// Translated short names of the length units and display names of the object kinds.
QString getUnitName(UnitType unit);
QString getObjTypeDisplayName(int type);
