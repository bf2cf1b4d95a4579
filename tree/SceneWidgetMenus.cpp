// The scene tree's context menu, add-screen menu and "Copy to" submenu. Each
// is filled by its own function and run through runMenu, so the entries and
// their states can be checked without a modal loop.
#include "SceneWidget.h"
#include "ui_SceneWidget.h"

#include "widgets/StyleSheets.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/DialogSeams.h"
#include "shapes/ScreenShapeModel.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace {
// On and Off are final answers. PasteIfProjector leaves the decision to fillContextMenu, which
// knows what was copied; statesFor sees a type and nothing else.
enum Cell { Off = 0, On = 1, PasteIfProjector = 2 };

// Enabled states by the pointed object's kind, in the order Cut, Copy, Paste,
// Rename, Duplicate, Delete, Add Object, Screen, Projectors, Camera,
// Lighting, Block, Label. Cells the menu once left as they were are off.
struct MenuStates {
    // The position is the contract with fillContextMenu, which reads cells by number: on(4) is
    // Duplicate, on(12) is Label. A new column must go into each row at the same place. A row that
    // is one cell short still compiles, and its last cell becomes 0, which is Off.
    Cell cells[13];
};

MenuStates statesFor(int type)
{
    switch (type) {
    case ObjRoot:
        return {{Off, Off, Off, On, Off, Off, On, Off, Off, On, On, On, Off}};
    case ObjScreenGroup:
        return {{Off, Off, Off, Off, Off, Off, On, On, Off, Off, Off, Off, Off}};
    case ObjProjectorGroup:
        return {{Off, Off, PasteIfProjector, Off, Off, Off, On, Off, On, Off, Off, Off, Off}};
    case ObjSpace:
        return {{Off, Off, Off, On, Off, Off, On, Off, Off, Off, Off, Off, On}};
    case ObjBlock:
        return {{Off, Off, Off, On, On, On, On, Off, Off, Off, Off, Off, On}};
    case ObjProjector:
        return {{Off, On, Off, On, On, On, On, Off, Off, Off, Off, Off, On}};
    case ObjLighting:
    case ObjCamera:
    case ObjLabel:
        return {{Off, Off, Off, On, On, On, Off, Off, Off, Off, Off, Off, Off}};
    // Each type without a case of its own lands here, so a new kind of object that is not a screen
    // needs its own row to avoid getting the screen states.
    default: // screens
        return {{Off, Off, Off, On, On, On, On, Off, Off, Off, Off, Off, On}};
    }
}

QMenu *subMenu(QMenu *parent, const QString &title)
{
    // The parent owns the submenu, so one built under a menu on the stack goes away with it and
    // needs no delete.
    auto *menu = new QMenu(title, parent);
    menu->setStyleSheet(styleMenu);
    parent->addMenu(menu);
    return menu;
}
} // namespace

void SceneWidget::on_treeWidget_customContextMenuRequested(const QPoint &pos)
{
    slotContextMenuRequested(pos);
}

void SceneWidget::slotContextMenuRequested(QPoint pos)
{
    // The target is the tree's current item, not the item under pos; pos merely places the menu.
    // With no current item the root object stands in, and without a root no menu opens.
    SceneObject *pointed = sceneObjectOfItem(ui->treeWidget->currentItem());
    if (!pointed)
        pointed = rootObject;
    if (!pointed)
        return;
    QMenu menu(this);
    menu.setStyleSheet(styleMenu);
    fillContextMenu(&menu, pointed);
    runMenu(&menu, ui->treeWidget->viewport()->mapToGlobal(pos));
}

void SceneWidget::fillContextMenu(QMenu *menu, SceneObject *pointed)
{
    if (!menu || !pointed)
        return;
    // Two objects shape the menu. The pointed one picks the row of states and the Replace Screen
    // entries, while cur decides whether the projector entries appear. They are the same when
    // nothing is current.
    const SceneObject *cur = mCurSceneObj ? mCurSceneObj : pointed;
    const bool curIsProjector = cur->type == ObjProjector;

    menu->addAction(ui->actionCut);
    menu->addAction(ui->actionCopy);
    menu->addAction(ui->actionPaste);

    const bool pointedIsScreen = pointed->isScreen();
    if (pointedIsScreen) {
        menu->addSeparator();
        QMenu *replace = subMenu(menu, tr("Replace Screen"));
        // A custom 3D object is offered just the 3D model replacement, and the other screens just
        // the eight shapes, so the two lists do not mix.
        if (pointed->type == ObjCustom3D) {
            replace->addAction(ui->actionReplaceTo3DModel);
        } else {
            replace->addActions({ui->actionReplaceToFlatScreen, ui->actionReplaceToCurvedScreen,
                                 ui->actionReplaceToFullDome, ui->actionReplaceToHalfDome,
                                 ui->actionReplaceToPartialDome, ui->actionReplaceToHorseshoe,
                                 ui->actionReplaceToCylinder, ui->actionReplaceToRoundCave});
        }
    }
    // The actions belong to the ui and outlive this menu, so a state set for one object would
    // carry over to the next. They are therefore set on each call, even when the submenu was not
    // built.
    for (QAction *a : {ui->actionReplaceToFlatScreen, ui->actionReplaceToCurvedScreen, ui->actionReplaceToFullDome,
                       ui->actionReplaceToHalfDome, ui->actionReplaceToPartialDome, ui->actionReplaceToHorseshoe,
                       ui->actionReplaceToCylinder, ui->actionReplaceToRoundCave, ui->actionReplaceTo3DModel})
        a->setEnabled(pointedIsScreen);

    if (curIsProjector) {
        menu->addSeparator();
        menu->addAction(ui->actionReplaceProjector);
    }
    ui->actionReplaceProjector->setEnabled(curIsProjector);

    menu->addSeparator();
    menu->addAction(ui->actionRename);

    if (curIsProjector) {
        QMenu *duplicate = subMenu(menu, tr("Duplicate"));
        duplicate->addActions({ui->actionDuplicateX1, ui->actionDuplicateX5, ui->actionDuplicateCustom});
        // mCopyToMenu is a member reused from call to call, so its entries are rebuilt for the
        // present screens before it is added.
        refillCopyToMenu();
        menu->addMenu(mCopyToMenu);
    } else {
        menu->addAction(ui->actionDuplicate);
    }
    menu->addAction(ui->actionDelete);
    menu->addSeparator();

    QMenu *addObject = subMenu(menu, tr("Add Object"));
    addObject->addAction(ui->actionAddProjector);
    QMenu *screen = subMenu(addObject, tr("Screen"));
    screen->addActions({ui->actionAddFlatScreen, ui->actionAddCurvedScreen, ui->actionAddFullDome,
                        ui->actionAddHalfDome, ui->actionAddPartialDome, ui->actionAddHorseshoe,
                        ui->actionAddCylinder, ui->actionAddRoundCave, ui->actionAdd3DModel});
    addObject->addActions({ui->actionAddCamera, ui->actionAddLighting, ui->actionAddBlock, ui->actionAddLabel});

    const MenuStates s = statesFor(pointed->type);
    // PasteIfProjector counts as not on here, which is why Paste tests for it before falling back
    // to on(2).
    const auto on = [&s](int i) { return s.cells[i] == On; };
    ui->actionCut->setEnabled(on(0));
    ui->actionCopy->setEnabled(on(1));
    // On a projector group, Paste is enabled after a projector was copied and disabled after
    // anything else or nothing. For the other kinds the table alone decides, and each of their
    // rows has it off.
    ui->actionPaste->setEnabled(s.cells[2] == PasteIfProjector ? mCopiedObj && mCopiedObj->type == ObjProjector
                                                                : on(2));
    ui->actionRename->setEnabled(on(3));
    for (QAction *a : {ui->actionDuplicate, ui->actionDuplicateX1, ui->actionDuplicateX5, ui->actionDuplicateCustom})
        a->setEnabled(on(4));
    // Set even when the submenu was not added, because the member menu keeps its state until the
    // next call.
    mCopyToMenu->setEnabled(on(4));
    ui->actionDelete->setEnabled(on(5));
    addObject->setEnabled(on(6));
    screen->setEnabled(on(7));
    // The entries are set along with their submenu because the same actions can appear in other
    // places. Pointing at the screen group turns them on; pointing at a block turns them off while
    // Add Object itself stays on.
    for (QAction *a : screen->actions())
        a->setEnabled(on(7));
    ui->actionAddProjector->setEnabled(on(8));
    for (QAction *a : {ui->actionAddCamera, ui->actionAddPerspectiveCamera, ui->actionAddOrthoCamera})
        a->setEnabled(on(9));
    ui->actionAddLighting->setEnabled(on(10));
    ui->actionAddBlock->setEnabled(on(11));
    ui->actionAddLabel->setEnabled(on(12));

    menu->addSeparator();
    menu->addAction(ui->actionRemoveChildren);
    // The root is excluded by the pointed object, but the children are counted on cur, so an
    // object with nothing below it gets a disabled entry.
    ui->actionRemoveChildren->setEnabled(pointed->type != ObjRoot && cur->countObjects() > 0);
}

void SceneWidget::fillAddScreenMenu(QMenu *menu)
{
    if (!menu)
        return;
    QMenu *flat = subMenu(menu, tr("Flat"));
    flat->addActions({ui->actionFlatFront, ui->actionFlatLeft, ui->actionFlatRight, ui->actionFlatBack,
                      ui->actionFlatCeiling, ui->actionFlatFloor});
    QMenu *curved = subMenu(menu, tr("Curved"));
    curved->addActions({ui->actionCurvedFront, ui->actionCurvedLeft, ui->actionCurvedRight, ui->actionCurvedBack,
                        ui->actionCurvedCeiling, ui->actionCurvedFloor});
    menu->addActions({ui->actionAddFullDome, ui->actionAddHalfDome, ui->actionAddPartialDome,
                      ui->actionAddHorseshoe, ui->actionAddCylinder, ui->actionAddRoundCave});
    QMenu *model = subMenu(menu, tr("3D Model"));
    model->addActions({ui->actionDefault3DModel, ui->actionCustom3DModel});
    // The context menu may have left these off; here they all apply.
    for (QMenu *m : {menu, flat, curved, model}) {
        // For the outer menu the list also holds the entries that open the three submenus, so
        // those are enabled too.
        for (QAction *a : m->actions())
            a->setEnabled(true);
    }
}

void SceneWidget::openAddScreenMenu()
{
    QMenu menu(this);
    menu.setStyleSheet(styleMenu);
    fillAddScreenMenu(&menu);
    runMenu(&menu, ui->treeWidget->mapToGlobal(QPoint(300, 48)));
}

void SceneWidget::refillCopyToMenu()
{
    mCopyToMenu->setTitle(tr("Copy to"));
    // The loop walks a copy of the list because removeAction changes the menu's own. The entries
    // were created with the widget as parent, so taking them out does not free them; without the
    // delete they would pile up at each refill.
    const QList<QAction *> old = mCopyToMenu->actions();
    for (QAction *a : old) {
        mCopyToMenu->removeAction(a);
        delete a;
    }
    // Stays null unless the current object is a projector whose model has the expected class.
    // addCopyToAction accepts null and then judges by the tree or marks no screen as the
    // projector's own.
    ProjectorModel *prj = nullptr;
    if (mCurSceneObj && mCurSceneObj->type == ObjProjector)
        prj = dynamic_cast<ProjectorModel *>(mCurSceneObj->model);
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        if (screen && screen->owner && screen->isActive())
            addCopyToAction(screen, prj);
    }
}

void SceneWidget::addCopyToAction(ScreenShapeModel *screenModel, ProjectorModel *prjModel)
{
    SceneObject *screenObj = screenModel ? screenModel->owner : nullptr;
    if (!screenObj)
        return;
    auto *action = new QAction(menuEntryText(screenObj->name), this);
    screenObj->menuAction = action;
    mCopyToMenu->addAction(action);
    // The projector's own screen: by the tree (the projector's group's
    // screen), or by the model when the node is not linked.
    bool own = false;
    // Example: for a projector in a projector group under screen A, the parent is the group and
    // the parent's parent is A, so A's entry is disabled. If the projector hangs directly under A,
    // the parent itself is compared.
    const SceneObject *prjObj = mCurSceneObj && mCurSceneObj->type == ObjProjector ? mCurSceneObj : nullptr;
    if (prjObj && prjObj->parent) {
        const SceneObject *screenOfPrj =
            prjObj->parent->type == ObjProjectorGroup ? prjObj->parent->parent : prjObj->parent;
        own = screenOfPrj == screenObj;
    } else if (prjModel) {
        own = prjModel->mProjScreen == screenModel;
    }
    // The projector's own screen stays listed but cannot be chosen, so the menu still shows each
    // active screen that has an owner.
    action->setEnabled(!own);
    // The entry names its screen by id: the screen may be gone when it fires.
    const int id = screenObj->id;
    // Only the id is captured, and the screens are searched again when the entry fires. If none
    // has that id any more, nothing happens.
    connect(action, &QAction::triggered, this, [this, id] {
        for (ScreenShapeModel *screen : modelRegistry.screens.models) {
            if (screen && screen->owner && screen->owner->id == id) {
                onCopyToTriggered(screen->owner);
                return;
            }
        }
    });
}

void SceneWidget::onCopyToTriggered(SceneObject *screenObj)
{
    // The object to copy is read when the entry fires, not when the menu was filled, so it has to
    // be checked again here.
    if (!screenObj || !mCurSceneObj)
        return;
    slotCopyToScreenAction(screenObj, QList<SceneObject *>{mCurSceneObj});
}
