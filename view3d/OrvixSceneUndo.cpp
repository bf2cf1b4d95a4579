// The scene as the originator of the undo history: entries built from the
// models' before- and after-copies, and applied back.

#include "OrvixScene.h"

#include "MainPage.h"
#include "SceneObject.h"
#include "SceneObjectModel.h"
#include "project/UndoMememto.h"

UndoMememto *OrvixScene::createUndoMememto(int kind, SceneObject *sceneObj)
{
    if (!sceneObj || kind < UndoAddSceneObj || kind > UndoKindCount)
        return nullptr;
    // An even kind records the live state under the odd kind below it.
    const int undoKind = kind % 2 == 0 ? kind - 1 : kind;
    auto *memento = new UndoMememto;
    memento->mKind = undoKind;
    memento->mSceneObj = sceneObj;
    SceneObjectModel *model = sceneObj->model;
    switch (undoKind) {
    case UndoAddSceneObj:
    case UndoDelSceneObj:
        memento->mParentObj = sceneObj->parent;
        break;
    case UndoMoveSceneObj:
        if (model) {
            if (kind == RedoMoveSceneObj) {
                model->prevPosition = model->position;
                model->prevRotation = model->rotation;
            }
            memento->mUndoPos = model->prevPosition;
            memento->mUndoRot = model->prevRotation;
        }
        break;
    default:
        break;
    }
    if (mMainPage)
        mMainPage->setUndoActionEnabled(true);
    return memento;
}
