#pragma once
// One entry of the undo history: what kind of edit it was, which scene
// object it concerns and the plain values that put the object back (odd
// kinds) or forward again (even kinds). Only the members of its kind are
// filled; the rest keep their fresh values.

#include "LayoutRecord.h"
#include "shapes/LockPjnState.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVector3D>
#include <QVector>

class SceneObject;

// Each odd kind undoes an edit; the even kind after it redoes it.
enum UndoKind : int {
    UndoNone = 0,
    UndoAddSceneObj = 1,
    RedoAddSceneObj = 2,
    UndoMoveSceneObj = 3,
    RedoMoveSceneObj = 4,
    UndoDelSceneObj = 5,
    RedoDelSceneObj = 6,
    UndoBlockSize = 7,
    RedoBlockSize = 8,
    UndoBlockColor = 9,
    RedoBlockColor = 10,
    UndoLensMove = 11,
    RedoLensMove = 12,
    UndoLabelSize = 13,
    RedoLabelSize = 14,
    UndoFlatSize = 15,
    RedoFlatSize = 16,
    UndoCurvedSize = 17,
    RedoCurvedSize = 18,
    UndoRoundcaveSize = 19,
    RedoRoundcaveSize = 20,
    UndoCylinderSize = 21,
    RedoCylinderSize = 22,
    UndoHorseshoeSize = 23,
    RedoHorseshoeSize = 24,
    UndoPartialdomeSize = 25,
    RedoPartialdomeSize = 26,
    UndoFulldomeSize = 27,
    RedoFulldomeSize = 28,
    UndoHalfdomeSize = 29,
    RedoHalfdomeSize = 30,
    UndoCustom3DSize = 31,
    RedoCustom3DSize = 32,
    UndoOpacity = 33,
    RedoOpacity = 34,
    UndoEdgeBlend = 35,
    RedoEdgeBlend = 36,
    UndoImgOffset = 37,
    RedoImgOffset = 38,
    UndoStandH = 39,
    RedoStandH = 40,
    UndoLockPjn = 41,
    RedoLockPjn = 42,
    UndoRoomSize = 43,
    RedoRoomSize = 44,
    UndoFitToWall = 45,
    RedoFitToWall = 46,
    UndoTexture = 47,
    RedoTexture = 48,
    UndoScreenColor = 49,
    RedoScreenColor = 50,
    UndoProjectorColor = 51,
    RedoProjectorColor = 52,
    UndoProjectorAspectRatio = 53,
    RedoProjectorAspectRatio = 54,
    UndoProjectorInstallation = 55,
    RedoProjectorInstallation = 56,
    UndoRename = 57,
    RedoRename = 58,
    UndoReplaceProjector = 59,
    RedoReplaceProjector = 60,
    UndoKindCount = 60,
    // A layout of projectors on one screen, restored by the main page.
    UndoLayout = 61,
    RedoLayout = 62,
};

class UndoMememto
{
public:
    UndoMememto() = default;
    UndoMememto(const UndoMememto &) = default;
    UndoMememto &operator=(const UndoMememto &) = default;
    ~UndoMememto() = default;

    // True while the entry keeps its object alive: the object is out of
    // the tree because it was deleted (5) or its addition was undone (2),
    // or a layout entry holds projectors its layout took out.
    bool ownsObject() const;
    // Frees an owned object with its whole subtree and every model in it;
    // an entry that owns nothing is left alone. Nodes in keep are not
    // freed (their holder frees them).
    void releaseOwnedObject(const QList<const SceneObject *> &keep = {});
    bool isLayoutKind() const { return mKind == UndoLayout || mKind == RedoLayout; }
    // The entry names the node: as its object, its parent or, for a layout
    // entry, one of its projectors.
    bool names(const SceneObject *node) const;

    int mKind = UndoNone;
    SceneObject *mSceneObj = nullptr;
    QVector3D mUndoPos;
    QVector3D mUndoRot;
    QVector3D mRedoPos;
    QVector3D mRedoRot;
    SceneObject *mParentObj = nullptr;
    QVector3D mUndoSize;
    QVector3D mRedoSize;
    QVector<float> mUndoShapeValues;
    QVector<float> mRedoShapeValues;
    QVector3D mUndoLens;
    QVector3D mRedoLens;
    float mUndoLabelSize = 0.0f;
    float mRedoLabelSize = 0.0f;
    float mUndoOpacity = 0.0f;
    float mRedoOpacity = 0.0f;
    float mUndoEdgeBlend[2] = {0.0f, 0.0f};
    float mRedoEdgeBlend[2] = {0.0f, 0.0f};
    float mUndoImgOffset[2] = {0.0f, 0.0f};
    float mRedoImgOffset[2] = {0.0f, 0.0f};
    float mUndoStandH = 0.0f;
    float mRedoStandH = 0.0f;
    QList<LockPjnState> mUndoLockPjn;
    QList<LockPjnState> mRedoLockPjn;
    QVector3D mUndoRoomSize;
    QVector3D mRedoRoomSize;
    QVector<float> mUndoFitToWall;
    QVector<float> mRedoFitToWall;
    QString mUndoTexturePath;
    QRectF mUndoTextureRect;
    QString mRedoTexturePath;
    QRectF mRedoTextureRect;
    QColor mUndoScreenColor;
    QColor mRedoScreenColor;
    QColor mUndoProjectorColor;
    QColor mRedoProjectorColor;
    int mUndoAspectRatio = 0;
    int mRedoAspectRatio = 0;
    int mUndoInstallation = 0;
    int mRedoInstallation = 0;
    QColor mUndoBlockColor;
    QColor mRedoBlockColor;
    QString mUndoObjName;
    QString mRedoObjName;
    // A replaced projector's model and lens on each side: the projector's own
    // copies hold only the latest replacement.
    QString mUndoModelName;
    QString mRedoModelName;
    QString mUndoLensName;
    QString mRedoLensName;
    int mUndoLensSource = 0;
    int mRedoLensSource = 0;
    // Where a deleted object stood: its row under the parent and its place
    // in the scene's list of its kind (-1: unknown).
    int mChildIndex = -1;
    int mListIndex = -1;
    // Layout entries: the layout the entry puts back, and the detached
    // projector nodes of that layout it keeps alive until then.
    ScreenLayoutRecord mLayout;
    QList<SceneObject *> mLayoutOwned;
    // Entries of one step share a non-zero number (see CommandCareTaker);
    // 0: the entry is a step of its own.
    int mGroup = 0;
};

// Frees a node that is out of the tree, its descendants and their models,
// children first.
void deleteDetachedSubtree(SceneObject *obj);
