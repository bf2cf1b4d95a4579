/*
 * Handles the life of a projector's state: construction from the global defaults, duplication,
 * undo snapshots, simple setters and the release of what it owns. The setters differ in reach:
 * four colour setters rebuild the body mesh at once, while the sizes and the label background
 * colour are just stored until their meshes are built again. The key tables translate between the
 * enums and the project file's texts. A duplicate takes over data and computed results but keeps
 * its own GPU objects, texture, timer and video capture, because the destructor deletes those.
 */
#include "ProjectorModel.h"

#include "GlobalSettings.h"
#include "MeshCache.h"
#include "SceneObject.h"
#include "core/ModelColors.h"

#include <QOpenGLTexture>
#include <QTimer>

#include <opencv2/videoio.hpp>

// The tables come in pairs that must stay exact inverses, so a new enum value needs an entry in
// both. Changing a text breaks the reading of files that already contain it.
const QMap<QString, int> prjInstallationIds = {{QStringLiteral("Desktop"), InstallDesktop},
                                               {QStringLiteral("Ceiling"), InstallCeiling}};
const QMap<int, QString> prjInstallationKeys = {{InstallDesktop, QStringLiteral("Desktop")},
                                                {InstallCeiling, QStringLiteral("Ceiling")}};
const QMap<QString, int> prjAspectRatioIds = {{QStringLiteral("AR_4_3"), PrjAR_4_3},
                                              {QStringLiteral("AR_16_9"), PrjAR_16_9},
                                              {QStringLiteral("AR_16_10"), PrjAR_16_10}};
const QMap<int, QString> prjAspectRatioKeys = {{PrjAR_4_3, QStringLiteral("AR_4_3")},
                                               {PrjAR_16_9, QStringLiteral("AR_16_9")},
                                               {PrjAR_16_10, QStringLiteral("AR_16_10")}};
const QMap<QString, int> guideLineModeIds = {{QStringLiteral("Auto"), GuideLineAuto},
                                             {QStringLiteral("Always"), GuideLineAlways},
                                             {QStringLiteral("Off"), GuideLineOff}};
const QMap<int, QString> guideLineModeKeys = {{GuideLineAuto, QStringLiteral("Auto")},
                                              {GuideLineAlways, QStringLiteral("Always")},
                                              {GuideLineOff, QStringLiteral("Off")}};
const QMap<QString, int> prjLensSourceIds = {{QStringLiteral("Self"), LensSelf},
                                             {QStringLiteral("Official"), LensOfficial},
                                             {QStringLiteral("Custom"), LensCustom}};
const QMap<int, QString> prjLensSourceKeys = {{LensSelf, QStringLiteral("Self")},
                                              {LensOfficial, QStringLiteral("Official")},
                                              {LensCustom, QStringLiteral("Custom")}};

const QColor prjGizmoColorX(211, 40, 40);
const QColor prjGizmoColorY(27, 226, 27);
const QColor prjGizmoColorZ(48, 48, 180);
const QColor prjGizmoColorHover(211, 226, 40);
const QColor prjPanelGray(158, 158, 158);

// The global settings are read once, here: later changes to the default zoom, grid size or
// depth-map size do not reach an existing projector. The capture and the timer belong to this
// object, while the mesh cache is borrowed and not deleted by it.
ProjectorModel::ProjectorModel(SceneObject *objOwner, const QString &modelName,
                               const QString &lensPartName)
    : SceneObjectModel(objOwner),
      mModelName(modelName),
      mLensPartName(lensPartName),
      mZoom(globalSettings.defaultPrjZoom),
      mGridNodesH(globalSettings.prjGridSizeX),
      mGridNodesV(globalSettings.prjGridSizeY),
      mColor(colorDefaultGray),
      mVideoCapture(new cv::VideoCapture()),
      mVideoTimer(new QTimer()),
      mMeshCache(prjMeshCache())
{
    position = QVector3D(0.0f, 1.5f, 0.0f);
    rotation = QVector3D(0.0f, 0.0f, 0.0f);
    // Twice the width plus height of the depth map covers its outline, and one more vertex closes
    // the strip. A 1920 x 1200 map gives 2 * 3120 + 1 = 6241.
    mMaxOutlineVerts = 2 * (globalSettings.depthMapWidth + globalSettings.depthMapHeight) + 1;
}

ProjectorModel::~ProjectorModel()
{
    mProjBorderVertices.clear();
    mShrinkRatioVertices.clear();
    clearScreenOutlines();
    if (mProjTexture) {
        // Freeing the texture's GL storage needs its context, or one sharing with it, to be
        // current, so a projector that holds a texture should be deleted with the view's context
        // active.
        if (mProjTexture->isCreated())
            mProjTexture->destroy();
        delete mProjTexture;
        mProjTexture = nullptr;
    }
    // a slot left pointing at a destroyed projector would never be free again
    releaseTextureSlot();
    // The list holds the addresses of the members, so that the pointers themselves can be reset.
    // Buffers that were not created are null, which delete accepts. A new GL buffer member has to
    // be added here or it leaks.
    for (OpenGLObj **obj : {&mBodyGLObj, &mGizmoGLObj, &mLockRangeGLObj, &mBodyBorderGLObj, &mFrustumGLObj,
                            &mGuideLineGLObj, &mProjBorderGLObj, &mShrinkRatioGLObj, &mProjDataGLObj,
                            &mKeystoneBorderGLObj, &mProjDataTextGLObj, &mNameLabelBgGLObj}) {
        delete *obj;
        *obj = nullptr;
    }
    // The timer is stopped and deleted before the capture, because its ticks read frames from that
    // capture.
    if (mVideoTimer)
        mVideoTimer->stop();
    delete mVideoTimer;
    delete mVideoCapture;
}

// Copies field by field, so a new member is left out of duplicates until it gets a line here. A
// null source or the projector itself changes nothing. Vertex lists are not copied: the duplicate
// needs createMeshes() before it has geometry of its own.
void ProjectorModel::copyFrom(const ProjectorModel *src)
{
    if (!src || src == this)
        return;
    mModelName = src->mModelName;
    mLensPartName = src->mLensPartName;
    position = src->position;
    rotation = src->rotation;
    mFrameMatrix = src->mFrameMatrix;
    mInstallation = src->mInstallation;
    mPanelAspect = src->mPanelAspect;
    mImageAspect = src->mImageAspect;
    mDimensions = src->mDimensions;
    mHdrDimensions = src->mHdrDimensions;
    mLensExt = src->mLensExt;
    mBriRatio = src->mBriRatio;
    mPupilWide = src->mPupilWide;
    mPupilTele = src->mPupilTele;
    mResolutionW = src->mResolutionW;
    mResolutionH = src->mResolutionH;
    mThrowAngleH = src->mThrowAngleH;
    mThrowAngleV = src->mThrowAngleV;
    mThrowRatio = src->mThrowRatio;
    mThrowRatioMin = src->mThrowRatioMin;
    mThrowRatioMax = src->mThrowRatioMax;
    mDistanceMin = src->mDistanceMin;
    mDistanceMax = src->mDistanceMax;
    mDbLensShift = src->mDbLensShift;
    mLensShift = src->mLensShift;
    mZoom = src->mZoom;
    mOffset = src->mOffset;
    mBrightness = src->mBrightness;
    mNit = src->mNit;
    mLux = src->mLux;
    mKeystoneActive = src->mKeystoneActive;
    mAlignToCenter = src->mAlignToCenter;
    mCenterDistance = src->mCenterDistance;
    mSurfaceDistance = src->mSurfaceDistance;
    mCenterAngle = src->mCenterAngle;
    mHomography = src->mHomography;
    mInvHomography = src->mInvHomography;
    mProjFovs = src->mProjFovs;
    // These matrices arrive already computed, but mBodyBorderMatrix and mBodyModelMatrix are not
    // among the copied ones; updateModelMatrix() has to derive them for the duplicate.
    mRotationMatrix = src->mRotationMatrix;
    mBodyModelRotation = src->mBodyModelRotation;
    mProjectorSpaceMatrix = src->mProjectorSpaceMatrix;

    mShowBody = src->mShowBody;
    mShowPjnBorder = src->mShowPjnBorder;
    mShowPjnData = src->mShowPjnData;
    mShowNameLabel = src->mShowNameLabel;
    mShowLightFrustum = src->mShowLightFrustum;
    mShowGridNode = src->mShowGridNode;
    mShowShrinkRatio = src->mShowShrinkRatio;

    mProjDistance = src->mProjDistance;
    mProjDistanceMin = src->mProjDistanceMin;
    mProjDistanceMax = src->mProjDistanceMax;
    mProjCenterPoint = src->mProjCenterPoint;
    mImageCorners = src->mImageCorners;
    mTextureVisible = src->mTextureVisible;
    // The flag, path and picture share are copied, but mProjTexture and mTextureSlot are not. With
    // a shared texture pointer, both destructors would delete the same object.
    mHasTexture = src->mHasTexture;
    mTexturePath = src->mTexturePath;
    mTextureBound = src->mTextureBound;
    mImageSizeMin = src->mImageSizeMin;
    mImageSizeMax = src->mImageSizeMax;
    mGridNodesH = src->mGridNodesH;
    mGridNodesV = src->mGridNodesV;
    mGuideLineMode = src->mGuideLineMode;
    mGuideLineAlign = src->mGuideLineAlign;
    mIsUst = src->mIsUst;
    mIsUstModel = src->mIsUstModel;
    mUstFit = src->mUstFit;
    mKeystoneH = src->mKeystoneH;
    mKeystoneV = src->mKeystoneV;
    mKeystoneRot = src->mKeystoneRot;
    mKeystoneLines = src->mKeystoneLines;
    mSeries = src->mSeries;
    mShowLightTrace = src->mShowLightTrace;

    mBodyBounds.copyExtentsFrom(src->mBodyBounds);
    mBodyMargins = src->mBodyMargins;

    // The colours are assigned directly instead of through the setters, which would rebuild the
    // body mesh for one colour after another.
    mColor = src->mColor;
    mNameLabelColor = src->mNameLabelColor;
    mNameLabelBgColor = src->mNameLabelBgColor;
    mNameLabelBgVisible = src->mNameLabelBgVisible;
    mProjDataColor = src->mProjDataColor;
    mProjBorderColor = src->mProjBorderColor;
    mFrustumType = src->mFrustumType;
    mShrinkRatio = src->mShrinkRatio;
    mShrinkRatioLimit = src->mShrinkRatioLimit;
    mLensSource = src->mLensSource;
    mRearProjection = src->mRearProjection;
    mTestPatternType = src->mTestPatternType;
    mTestPatternColor = src->mTestPatternColor;
    // Both projectors then refer to the same screen. The pointer is not owned, and the destructor
    // leaves the screen alone.
    mProjScreen = src->mProjScreen;
}

// Keeps a single step: another call overwrites the snapshot. The values must follow the member
// order of PrjLensState, since swapped floats would still compile.
void ProjectorModel::saveLensUndoState()
{
    mLensUndo = {mZoom, mLensShift.shiftH, mLensShift.shiftV};
}

void ProjectorModel::saveLensRedoState()
{
    mLensRedo = {mZoom, mLensShift.shiftH, mLensShift.shiftV};
}

// Remembers the file path and the picture share, not the picture itself, so going back to this
// state means loading the file again.
void ProjectorModel::saveTextureUndoState()
{
    mTextureUndo = {mTexturePath, mTextureBound};
}

void ProjectorModel::saveTextureRedoState()
{
    mTextureRedo = {mTexturePath, mTextureBound};
}

namespace {
// The vertex list is current on return either way. Without a buffer the upload is skipped, and the
// list waits for a later one.
void refreshBodyMesh(ProjectorModel *projector)
{
    projector->createBodyMesh();
    if (projector->mBodyGLObj)
        projector->uploadBodyMesh();
}
} // namespace

// The body's faces carry these colours: rebuild it, and upload it once the
// view has made its buffer.
void ProjectorModel::setColor(const QColor &color)
{
    mColor = color;
    refreshBodyMesh(this);
}

void ProjectorModel::setNameLabelColor(const QColor &color)
{
    mNameLabelColor = color;
    refreshBodyMesh(this);
}

void ProjectorModel::setPjnDataColor(const QColor &color)
{
    mProjDataColor = color;
    refreshBodyMesh(this);
}

void ProjectorModel::setPjnBorderColor(const QColor &color)
{
    mProjBorderColor = color;
    refreshBodyMesh(this);
}

// Just stored, with no mesh rebuilt: the colour goes into the vertices when
// createNameLabelBgMesh() runs, so an existing background keeps its old colour until then.
void ProjectorModel::setNameLabelBgColor(const QColor &color)
{
    mNameLabelBgColor = color;
}

// Body box, bounds and lock bars are derived from these sizes but are not refreshed here. After a
// change the caller has to rebuild them, for example with createMeshes().
void ProjectorModel::setDimensions(float width, float height, float depth)
{
    mDimensions = QVector3D(width, height, depth);
}

// The third value is the lens extension, which createLightFrustum() subtracts when it places the
// image, so the frustum needs a rebuild after a change.
void ProjectorModel::setHdrDimensions(float a, float b, float c)
{
    mHdrDimensions = QVector3D(a, b, c);
}

bool ProjectorModel::setHighlighted(bool highlighted)
{
    if (mHighlighted == highlighted)
        return false;
    mHighlighted = highlighted;
    return true;
}

void ProjectorModel::beforeRemove()
{
}

// Both limits count as inside, and the bottom angle is signed: with top 0.3 and bottom -0.1, an
// angle of 0 passes and -0.2 does not. Relies on updateProjectorFovs() having run; with the
// initial zeros only 0 passes.
bool ProjectorModel::isWithinVerticalFov(float angle) const
{
    return mProjFovs[1] <= angle && angle <= mProjFovs[0];
}

// Goes depth first and handles a node before its children, so a parent's matrix is current when
// those of its descendants are computed. An updateModelMatrix() that uses this must pass its child
// nodes, not its own node, or the two would call each other without end.
void ProjectorModel::updateChildren(SceneObject *obj)
{
    if (!obj)
        return;
    if (obj->model)
        obj->model->updateModelMatrix();
    // a node without a model (a group) is not updated, but its children are
    for (SceneObject *child : obj->children)
        updateChildren(child);
}
