#pragma once
// The scene dock's tree: one row per scene object under the root, the
// current object the commands act on, in-place rename, and the commands that
// add, replace, duplicate, copy, delete and automatically add or remove
// objects. The tree creates and removes the nodes; the receivers of its
// signals (the main page) create, copy and free the models. Rows hold no
// pointers: a row names its object by id, and the rows are rebuilt from the
// object tree after every structural change.
//
// Sources: SceneWidget.cpp (rows, selection, rename, language, style),
// SceneWidgetCommands.cpp (add, replace, duplicate, copy, paste, delete,
// automatic projectors), SceneWidgetMenus.cpp (context, add-screen and
// "Copy to" menus).

#include "widgets/MyBaseUIWidget.h"
#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWidget>

class CameraModel;
class CommandCareTaker;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class SceneObject;
class ScreenShapeModel;

namespace Ui {
class SceneWidget;
}

class SceneWidget : public QWidget, public MyBaseUIWidget
{
    Q_OBJECT

public:
    // Tree columns: name, kind icon, blank, id (hidden), type name (hidden).
    enum Column { ColName = 0, ColType = 1, ColBlank = 2, ColId = 3, ColTypeName = 4 };
    // Widths the name and type columns take when the dock has the room.
    static constexpr int NameColumnWidth = 200;
    static constexpr int TypeColumnWidth = 120;

    explicit SceneWidget(QWidget *parent = nullptr);
    ~SceneWidget() override;

    Ui::SceneWidget *form() const { return ui; }
    QTreeWidget *treeWidget() const;
    SceneObject *currentSceneObject() const { return mCurSceneObj; }
    SceneObject *copiedObject() const { return mCopiedObj; }
    QMenu *copyToMenu() const { return mCopyToMenu; }
    QString default3DModelDir() const { return mSettings.value(QStringLiteral("default3DModelDir")).toString(); }
    // Entries naming a node the tree frees itself are taken out of this
    // history; null: no history to keep clean.
    void setCommandCareTaker(CommandCareTaker *careTaker) { mCareTaker = careTaker; }

    void buildSceneTree();
    void addTreeItem(QTreeWidgetItem *parentItem, SceneObject *obj);
    QTreeWidgetItem *findTreeItem(SceneObject *obj) const;
    void selectTreeItem(SceneObject *obj);
    SceneObject *sceneObjectOfItem(QTreeWidgetItem *item) const;

    // Menus are filled apart from running them, so they can be checked
    // without a modal loop; runMenu (DialogSeams.h) runs them.
    void fillContextMenu(QMenu *menu, SceneObject *pointed);
    void fillAddScreenMenu(QMenu *menu);
    void refillCopyToMenu();
    void addCopyToAction(ScreenShapeModel *screenModel, ProjectorModel *prjModel);
    void onCopyToTriggered(SceneObject *screenObj);
    void openAddScreenMenu();
    void slotContextMenuRequested(QPoint pos);

public slots:
    void slotMySceneChanged();
    void slotSelectSceneObj(SceneObject *sceneObj);
    void slotSelectSceneObjByView(SceneObject *sceneObj);
    void slotAddSceneObj(SceneObject *sceneObj);
    void slotAutoProjectors(ScreenShapeModel *screenShape);
    void slotClearSelection();
    void slotDeleteSceneObj(SceneObject *curObj);
    void slotResetScene();
    void slotAddProjectors(SceneObject *parentObj, QString modelName, QString lensName, int prjCount);
    void slotReplaceProjector(SceneObject *curObj, QString modelName, QString lensName);
    void slotDuplicateCurSceneObj();
    void slotDuplicateSceneObj(SceneObject *sceneObj);
    void slotReplaceCurSceneObj();
    void slotReplaceSceneObj(SceneObject *sceneObj, QString modelName, QString lensName);
    void slotTLXFileNameChanged(QString filename);
    void slotCopyToScreenAction(SceneObject *screenObj, QList<SceneObject *> copiedObjs);

signals:
    void sigSceneObjectSelected(SceneObject *sceneObj);
    void sigAddFlatScreen(SceneObject *obj);
    void sigAddCurvedScreen(SceneObject *obj);
    void sigAddFulldome(SceneObject *obj);
    void sigAddHalfdome(SceneObject *obj);
    void sigAddPartialdome(SceneObject *obj);
    void sigAddHorseshoe(SceneObject *obj);
    void sigAddCylinder(SceneObject *obj);
    void sigAddRoundcave(SceneObject *obj);
    void sigAddCustom3D(SceneObject *obj, QString filename, Custom3DShapeType shapeType);
    void sigDelScreen(SceneObject *obj);
    void sigDuplicateScreen(SceneObject *sceneObj, SceneObject *srcObj);
    void sigAddLighting(SceneObject *obj);
    void sigDelLighting(SceneObject *obj);
    void sigDuplicateLighting(SceneObject *sceneObj, SceneObject *srcObj);
    void sigAddProjector(SceneObject *parent, SceneObject *obj, QString modelName,
                         QPair<PrjLensSource, QString> lensNameInfo);
    void sigDelProjector(SceneObject *parent, SceneObject *obj);
    void sigDuplicateProjector(SceneObject *parent, SceneObject *obj, SceneObject *srcObj);
    void sigReplaceProjector(SceneObject *curObj, QString modelName, QPair<PrjLensSource, QString> lensNameInfo);
    void sigAddCamera(SceneObject *obj);
    void sigDelCamera(SceneObject *obj);
    void sigDuplicateCamera(SceneObject *obj, SceneObject *srcObj);
    void sigAddBlock(SceneObject *obj);
    void sigDelBlock(SceneObject *obj);
    void sigDuplicateBlock(SceneObject *sceneObj, SceneObject *srcObj);
    void sigDelSpace(SceneObject *obj);
    void sigAddLabel(SceneObject *obj);
    void sigDelLabel(SceneObject *obj);
    void sigDuplicateLabel(SceneObject *sceneObj, SceneObject *srcObj);
    void sigStartAutoArrange(SceneObject *sceneObj);
    void sigRequestUpdateScene();
    void sigReplaceScreen(SceneObject *from, SceneObject *to);
    void sigDeleteSceneObjByWidget(SceneObject *sceneObj);
    void sigIncModifyCount();
    void sigScreenStickToWall(SceneObject *sceneObj, StickToWall wall);
    void sigSetUndoRename(SceneObject *sceneObj);
    void sigAmountOfCamerasChanged();
    void sigRemoveCameraAction(CameraModel *cameraModel);
    void sigIncProgressBar(int incValue);
    // Emitted before a batch of projectors is added: the scene will hold
    // `total` projectors once they are in.
    void sigReserveProjectors(int total);
    // The arrangement's progress display closes when the tree refuses the
    // projector count it asked for.
    void sigEndLoadProgressBar();

private slots:
    void slotItemChanged(QTreeWidgetItem *item, int column);
    void slotItemDoubleClicked(QTreeWidgetItem *item, int column);
    void slotItemClicked(QTreeWidgetItem *item, int column);
    void slotItemSelectionChanged();
    void on_treeWidget_customContextMenuRequested(const QPoint &pos);

    void on_actionRename_triggered();
    void on_actionCut_triggered();
    void on_actionCopy_triggered();
    void on_actionPaste_triggered();
    void on_actionDuplicate_triggered();
    void on_actionDuplicateX1_triggered();
    void on_actionDuplicateX2_triggered();
    void on_actionDuplicateX5_triggered();
    void on_actionDuplicateCustom_triggered();
    void on_actionDelete_triggered();
    void on_actionRemoveChildren_triggered();

    void on_actionAddProjector_triggered();
    void on_actionAddFlatScreen_triggered();
    void on_actionAddCurvedScreen_triggered();
    void on_actionAddFullDome_triggered();
    void on_actionAddHalfDome_triggered();
    void on_actionAddPartialDome_triggered();
    void on_actionAddHorseshoe_triggered();
    void on_actionAddCylinder_triggered();
    void on_actionAddRoundCave_triggered();
    void on_actionAdd3DModel_triggered();
    void on_actionAddPerspectiveCamera_triggered();
    void on_actionAddOrthoCamera_triggered();
    void on_actionAddCamera_triggered();
    void on_actionAddLighting_triggered();
    void on_actionAddBlock_triggered();
    void on_actionAddLabel_triggered();
    void on_actionFlatFront_triggered();
    void on_actionFlatLeft_triggered();
    void on_actionFlatRight_triggered();
    void on_actionFlatBack_triggered();
    void on_actionFlatCeiling_triggered();
    void on_actionFlatFloor_triggered();
    void on_actionCurvedFront_triggered();
    void on_actionCurvedLeft_triggered();
    void on_actionCurvedRight_triggered();
    void on_actionCurvedBack_triggered();
    void on_actionCurvedCeiling_triggered();
    void on_actionCurvedFloor_triggered();
    void on_actionDefault3DModel_triggered();
    void on_actionCustom3DModel_triggered();

    void on_actionReplaceToFlatScreen_triggered();
    void on_actionReplaceToCurvedScreen_triggered();
    void on_actionReplaceToFullDome_triggered();
    void on_actionReplaceToHalfDome_triggered();
    void on_actionReplaceToPartialDome_triggered();
    void on_actionReplaceToHorseshoe_triggered();
    void on_actionReplaceToCylinder_triggered();
    void on_actionReplaceToRoundCave_triggered();
    void on_actionReplaceTo3DModel_triggered();
    void on_actionReplaceProjector_triggered();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initStyle();
    void initTree();
    void retranslate();
    void expandToDepthOf(const SceneObject *obj);
    void fitColumns();

    // Adding: the node, linked under the current object and announced; null
    // when the receiver refused it (no model), the node then being gone.
    SceneObject *addObject(SceneObjectType type, const QString &fileName = QString(),
                           Custom3DShapeType shapeType = Custom3DDefault);
    void addScreen(SceneObjectType type, const QString &fileName = QString(),
                   Custom3DShapeType shapeType = Custom3DDefault);
    void addFlatScreenAtWall(StickToWall wall);
    void addCurvedScreenAtWall(StickToWall wall);
    void addProjectorGroup();
    void addLighting();
    void addCamera();
    void announceAdd(SceneObject *node, const QString &fileName, Custom3DShapeType shapeType);
    void replaceScreen(int shapeCode);
    // The model file of a custom 3D screen; empty when cancelled.
    QString askModelFile();
    bool projectorsFit(int more);

    // Duplicating: false after a refusal (its message shown).
    bool duplicateSceneObj(SceneObject *src);
    void duplicateRepeated(int times);
    SceneObject *copyProjectorTo(SceneObject *group, SceneObject *screenObj, SceneObject *src);

    void removeDescendants(SceneObject *obj);
    void detachSceneObject(SceneObject *obj);
    void removeFromModelLists(SceneObject *obj);
    // Frees a node the tree took away itself, first taking every history
    // entry that names it out of the history.
    void freeOwnNode(SceneObject *obj);
    void forgetCopied(SceneObject *detached);
    // Drops a node whose announcement the receiver refused (it has no model).
    bool dropIfRefused(SceneObject *node);

    Ui::SceneWidget *ui = nullptr;
    SceneObject *mCurSceneObj = nullptr;
    SceneObject *mCopiedObj = nullptr;
    QMap<QString, QVariant> mSettings;
    QMenu *mCopyToMenu = nullptr;
    CommandCareTaker *mCareTaker = nullptr;
};

// A name as a menu entry's text: "&" stays a character, not a shortcut mark.
QString menuEntryText(const QString &name);
