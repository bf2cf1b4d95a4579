/*
 * Holds what the screen shapes have in common: placement in the room, copying and undo snapshots,
 * vertex buffers, and the planning of projector grids over the screen. Planning goes from a
 * projector count to rows and columns, from there through coveringImageSize to an image size, and
 * calcPrjPosRatio turns that size into places for the layout projectors. The list mLayoutPrjs is
 * shared by placement, collision steps and undo snapshots. After a change of position or rotation
 * updateModelMatrix has to run before mTransform or mBounds is used, and after a change of the
 * vertex lists updateAllBuffers.
 */
#include "ScreenShapeModel.h"

#include "core/Optics.h"
#include "core/LayoutMath.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kFitWallValues = 8;

LayoutRowProperty *newRowProperty()
{
    auto *prop = new LayoutRowProperty;
    prop->installation = 1;
    prop->standHeight = 0.5f;
    prop->color = defaultRowColor;
    return prop;
}

// One test turns away zero, negative, infinite and NaN values, so the sizing code can return an
// empty size instead of dividing by them.
bool isUsableDivisor(double value)
{
    return std::isfinite(value) && value > 0.0;
}
} // namespace

// Takes pitch, yaw and roll in degrees from x, y and z. The matrix holds no translation, so it
// suits directions; points go through mTransform.
QMatrix4x4 makeRotationMatrix(const SceneObjectModel &model)
{
    QMatrix4x4 m;
    m.rotate(QQuaternion::fromEulerAngles(model.rotation.x(), model.rotation.y(), model.rotation.z()));
    return m;
}

void updateSubtreeModelMatrices(SceneObject *node)
{
    if (!node)
        return;
    if (node->model)
        node->model->updateModelMatrix();
    for (SceneObject *child : node->children)
        updateSubtreeModelMatrices(child);
}

ScreenShapeModel::ScreenShapeModel(SceneObject *objOwner) : SceneObjectModel(objOwner)
{
    qCDebug(lcProjection).noquote() << "ScreenShapeModel::ScreenShapeModel -> set sceneObj ="
                       << (objOwner ? objOwner->name : QStringLiteral("NA"));
    // New screens start without a move gizmo.
    positionLocked = true;
    mAllRowsProp = newRowProperty();
    mFitWallUndo.reserve(kFitWallValues);
    mFitWallRedo.reserve(kFitWallValues);
    for (int i = 0; i < kMaxLayoutRows; ++i)
        mRowProps.append(newRowProperty());
}

// Sets the same installation for the common property and for each row, so values chosen per row
// before are lost.
void ScreenShapeModel::startLayoutInstallation(int installation)
{
    mLayoutInstallation = installation;
    mAllRowsProp->installation = installation;
    for (LayoutRowProperty *row : qAsConst(mRowProps))
        row->installation = installation;
}

ScreenShapeModel::~ScreenShapeModel()
{
    delete mSurfaceGL;
    delete mBackSurfaceGL;
    delete mBorderGL;
    delete mGridLinesGL;
    delete mAllRowsProp;
    while (!mRowProps.isEmpty())
        delete mRowProps.takeLast();
    // destroy() needs a current OpenGL context, so it is called only while there is one. The
    // projectors of mLayoutPrjs are not deleted here.
    if (mTexture) {
        if (mTexture->isCreated() && QOpenGLContext::currentContext())
            mTexture->destroy();
        delete mTexture;
    }
    mFrameTimer.stop();
    if (mVideo.isOpened())
        mVideo.release();
}

// ------------------------------------------------------------ transform

void ScreenShapeModel::updateModelMatrix()
{
    // Translate first, then rotate: a point is turned about the screen's own origin and then moved
    // to the position. In the other order the rotation would swing the position round the room's
    // origin.
    QMatrix4x4 transform;
    transform.translate(position);
    transform.rotate(QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), rotation.z()));
    placeBy(transform);
}

// mTransform takes the whole placement, while modelMatrix gets the position without the rotation.
// The position comes from the member, so it must already agree with the transform handed in.
void ScreenShapeModel::placeBy(const QMatrix4x4 &transform)
{
    mTransform = transform;
    modelMatrix.setToIdentity();
    modelMatrix.translate(position);
    if (owner) {
        // The walk starts below the owner, since this model is being updated already. mBounds
        // follows after it, so a child's update that reads the bounds still sees the old
        // placement.
        for (SceneObject *child : owner->children)
            updateSubtreeModelMatrices(child);
    }
    mBounds.placement = mTransform;
    mBounds.rotationMatrix = makeRotationMatrix(*this);
}

void ScreenShapeModel::getRotationAxisAngle(QVector3D &axis, float &angle) const
{
    QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), rotation.z()).getAxisAndAngle(&axis, &angle);
}

// The local rotation hides the member of that name, which getRotationAxisAngle reads. A zero angle
// has no meaningful axis, so the matrix then stays the identity.
QMatrix4x4 ScreenShapeModel::getNormalRotation() const
{
    QMatrix4x4 rotation;
    QVector3D axis;
    float angle = 0.0f;
    getRotationAxisAngle(axis, angle);
    if (!qFuzzyIsNull(angle))
        rotation.rotate(angle, axis);
    return rotation;
}

// Turns the screen's normal and its right axis into view space and compares both with the
// direction to the viewer, +z. mFacing ends up with one flag for each of the two. With no rotation
// at all the normal gives a product of 1 and the flag FacingNormalToward.
void ScreenShapeModel::updateViewFacing(const QQuaternion &viewRotation)
{
    const QVector3D toViewer(0.0f, 0.0f, 1.0f);
    const QMatrix4x4 rot = makeRotationMatrix(*this);
    mFacing = 0;

    const QVector3D n = rot.mapVector(QVector3D(0.0f, 0.0f, 1.0f)).normalized();
    const QVector3D m = viewRotation.rotatedVector(n).normalized();
    mFacing |= QVector3D::dotProduct(toViewer, m) > 0.0f ? FacingNormalToward : FacingNormalAway;
    mViewNormal = n;

    const QVector3D r = rot.mapVector(QVector3D(1.0f, 0.0f, 0.0f)).normalized();
    const QVector3D s = viewRotation.rotatedVector(r).normalized();
    // Exactly edge-on counts as toward here, but as away for the normal above.
    mFacing |= QVector3D::dotProduct(toViewer, s) < 0.0f ? FacingRightAway : FacingRightToward;
    mViewRight = r;
}

// ------------------------------------------------------------ copy and undo

void ScreenShapeModel::copyFrom(const ScreenShapeModel &src)
{
    // Position, rotation, sizes and settings are taken over, and then the copy steps aside. The
    // layout projectors, row properties, undo snapshots, vertex lists and GPU buffers of the
    // source are not shared.
    position = src.position;
    rotation = src.rotation;
    mTransform = src.mTransform;

    mCenter = src.mCenter;
    for (int i = 0; i < 4; ++i)
        mArcAngles[i] = src.mArcAngles[i];
    mOpacity = src.mOpacity;
    mWidth = src.mWidth;
    mHeight = src.mHeight;
    mRadius = src.mRadius;
    mPan = src.mPan;
    mTilt = src.mTilt;
    mOpenRate = src.mOpenRate;
    mRingOpening = src.mRingOpening;
    mCapSize = src.mCapSize;
    mTopOpening = src.mTopOpening;
    mBottomOpening = src.mBottomOpening;
    mFlatRatio = src.mFlatRatio;
    mLegLength = src.mLegLength;
    for (int i = 0; i < 6; ++i)
        mShapeExtra[i] = src.mShapeExtra[i];
    mUnrolledWidth = src.mUnrolledWidth;
    mDepth = src.mDepth;
    mFrontOpen = src.mFrontOpen;
    mBackOpen = src.mBackOpen;
    mLeftOpen = src.mLeftOpen;
    mRightOpen = src.mRightOpen;
    mSeeThrough = src.mSeeThrough;
    mRadius1 = src.mRadius1;
    mRadius2 = src.mRadius2;
    mRadius3 = src.mRadius3;
    for (int i = 0; i < 3; ++i)
        mModelScale[i] = src.mModelScale[i];
    mBlendH = src.mBlendH;
    mBlendV = src.mBlendV;
    mBlendImage = src.mBlendImage;
    mTextureAutoSplit = src.mTextureAutoSplit;
    mGroupTexturePath = src.mGroupTexturePath;
    mOffsetH = src.mOffsetH;
    mOffsetV = src.mOffsetV;
    mEllipsoid = src.mEllipsoid;
    mBounds.copyExtentsFrom(src.mBounds);
    mScreenGain = src.mScreenGain;
    mLayoutDistance = src.mLayoutDistance;
    mLayoutRule = src.mLayoutRule;
    mStickToWall = src.mStickToWall;
    mInRoomCenter = src.mInRoomCenter;
    mScreenColor = src.mScreenColor;
    mGridLineColor = src.mGridLineColor;
    mBorderColor = src.mBorderColor;
    positionLocked = src.positionLocked;

    // Step away from the source, off the wall it stands on.
    constexpr float step = 0.5f;
    // Reads the wall copied from the source, so it has to come before the reset to WallFree below.
    // The steps lead into the room: the front wall of a room 8 deep is at z = -4, and the copy
    // lands at z = -3.5.
    switch (mStickToWall) {
    case WallFront: position.setZ(position.z() + step); break;
    case WallBack: position.setZ(position.z() - step); break;
    case WallLeft: position.setX(position.x() + step); break;
    case WallRight: position.setX(position.x() - step); break;
    case WallFloor: position.setY(position.y() + step); break;
    case WallCeiling: position.setY(position.y() - step); break;
    default:
        position.setX(position.x() + step);
        position.setZ(position.z() + step);
        break;
    }
    // If the copy kept its wall, placeOnUprightWall could put it right back onto the source.
    mStickToWall = WallFree;

    mShowGridLines = src.mShowGridLines;
    mShowBorder = src.mShowBorder;
    mShowSizeLabel = src.mShowSizeLabel;
    mQtyModel = src.mQtyModel;
    mQtyLens = src.mQtyLens;
    mDistModel = src.mDistModel;
    mDistLens = src.mDistLens;
    mBlendTypeH = src.mBlendTypeH;
    mBlendTypeV = src.mBlendTypeV;

    updateModelMatrix();
}

void ScreenShapeModel::saveFitToWall(QVector<float> &snapshot) const
{
    // The list is only reserved at construction: give it its eight places
    // before writing them.
    if (snapshot.size() < kFitWallValues)
        snapshot.resize(kFitWallValues);
    // This order is the format of the snapshot: places 0 to 2 are the position, 3 to 5 the
    // rotation, 6 the width and 7 the height. Reading code must keep to it.
    const float values[kFitWallValues] = {position.x(), position.y(), position.z(), rotation.x(),
                                          rotation.y(), rotation.z(), mWidth,       mHeight};
    for (int i = 0; i < kFitWallValues; ++i)
        snapshot[i] = values[i];
}

void ScreenShapeModel::saveFitToWallUndoState()
{
    saveFitToWall(mFitWallUndo);
}

void ScreenShapeModel::saveFitToWallRedoState()
{
    saveFitToWall(mFitWallRedo);
}

// ------------------------------------------------------------ shape defaults

void ScreenShapeModel::setScreenShape()
{
}

void ScreenShapeModel::setStickToWall(StickToWall wall)
{
    mStickToWall = wall;
}

void ScreenShapeModel::updateStickToWall()
{
    setStickToWall(StickToWall(mStickToWall));
}

void ScreenShapeModel::fitToRoom()
{
}

// Every shape stands on the four upright walls the same way; the floor and
// ceiling differ per shape, so those return false for the caller.
bool ScreenShapeModel::placeOnUprightWall()
{
    // The room is centred on the origin in x and z. The yaw turns the screen's +z normal into the
    // room: on the left wall, at x = -W / 2, 90 degrees turn it to +x. For other walls position
    // and rotation stay as they are.
    const float W = globalSettings.roomWidth;
    const float D = globalSettings.roomDepth;
    switch (mStickToWall) {
    case WallFront:
        rotation = QVector3D(0.0f, 0.0f, 0.0f);
        position = QVector3D(0.0f, 0.0f, -D / 2);
        break;
    case WallBack:
        rotation = QVector3D(0.0f, 180.0f, 0.0f);
        position = QVector3D(0.0f, 0.0f, D / 2);
        break;
    case WallLeft:
        rotation = QVector3D(0.0f, 90.0f, 0.0f);
        position = QVector3D(-W / 2, 0.0f, 0.0f);
        break;
    case WallRight:
        rotation = QVector3D(0.0f, -90.0f, 0.0f);
        position = QVector3D(W / 2, 0.0f, 0.0f);
        break;
    default:
        return false;
    }
    return true;
}

// A flat-backed screen then fills the whole wall it stands on.
bool ScreenShapeModel::fitToUprightWall()
{
    if (!placeOnUprightWall())
        return false;
    // A side wall runs along the room's depth: in a room 10 wide, 6 deep and 3 high a screen on
    // the left wall becomes 6 by 3. Matrix and vertices are not renewed here.
    const bool side = mStickToWall == WallLeft || mStickToWall == WallRight;
    mWidth = side ? globalSettings.roomDepth : globalSettings.roomWidth;
    mHeight = globalSettings.roomHeight;
    return true;
}

// The caller hands in both placements, and the one for the current wall is used; the size is the
// same for both. On another wall nothing changes and the result is false.
bool ScreenShapeModel::fitToLevelWall(const QVector3D &floorRotation, const QVector3D &floorPosition,
                                      const QVector3D &ceilingRotation, const QVector3D &ceilingPosition,
                                      float width, float height)
{
    if (mStickToWall != WallFloor && mStickToWall != WallCeiling)
        return false;
    const bool floor = mStickToWall == WallFloor;
    rotation = floor ? floorRotation : ceilingRotation;
    position = floor ? floorPosition : ceilingPosition;
    mWidth = width;
    mHeight = height;
    return true;
}

// Every shape draws exactly the border list it built.
int ScreenShapeModel::getBorderVertexCount() const
{
    return mBorders.size();
}

int ScreenShapeModel::getGridLineVertexCount() const
{
    return mGridLines.size();
}

QVector<GLVertex> &ScreenShapeModel::getBorderVertices()
{
    return mBorders;
}

float ScreenShapeModel::getWidth() const
{
    return mWidth;
}

float ScreenShapeModel::getHeight() const
{
    return mHeight;
}

int ScreenShapeModel::getSurfacePrimitive() const
{
    return GL_TRIANGLE_STRIP;
}

int ScreenShapeModel::getBorderPrimitive() const
{
    return GL_LINE_STRIP;
}

int ScreenShapeModel::getGridLinePrimitive() const
{
    return GL_LINES;
}

// updateAllBuffers sends the vertex lists as they stand, so setScreenShape must rebuild them
// first. The other two colour setters keep the same order.
void ScreenShapeModel::setScreenColor(const QColor &color)
{
    mScreenColor = color;
    setScreenShape();
    updateAllBuffers();
}

void ScreenShapeModel::setGridLineColor(const QColor &color)
{
    mGridLineColor = color;
    setScreenShape();
    updateAllBuffers();
}

void ScreenShapeModel::setBorderColor(const QColor &color)
{
    mBorderColor = color;
    setScreenShape();
    updateAllBuffers();
}

// Without an override each point counts as on the surface; a shape with gaps, such as open sides,
// has to answer for itself.
bool ScreenShapeModel::isPointOnSurface(const QVector3D &) const
{
    return true;
}

// A null pointer leaves that axis out. The range is the whole room and takes no account of the
// screen's size.
void ScreenShapeModel::getMoveRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const
{
    if (x)
        *x = qMakePair(-globalSettings.roomWidth / 2.0f, globalSettings.roomWidth / 2.0f);
    if (y)
        *y = qMakePair(0.0f, globalSettings.roomHeight);
    if (z)
        *z = qMakePair(-globalSettings.roomDepth / 2.0f, globalSettings.roomDepth / 2.0f);
}

float ScreenShapeModel::calcAzimuth(const QVector3D &, const QVector3D &) const
{
    return 0.0f;
}

float ScreenShapeModel::calcAzimuthFromCenter(const QVector3D &) const
{
    return 0.0f;
}

float ScreenShapeModel::calcElevation(const QVector3D &, const QVector3D &) const
{
    return 0.0f;
}

float ScreenShapeModel::calcElevationFromCenter(const QVector3D &) const
{
    return 0.0f;
}

void ScreenShapeModel::layoutPrjToScreen(ProjectorModel *, float)
{
}

// Gives the smallest minimum and the largest maximum distance of the active layout projectors. An
// empty list gives (-1, -1). A list without an active projector gives the start values (99999, 0),
// whose nearest lies above its farthest.
QPair<float, float> ScreenShapeModel::getPjnDepthRange() const
{
    if (mLayoutPrjs.isEmpty())
        return qMakePair(-1.0f, -1.0f);
    float nearest = 99999.0f;
    float farthest = 0.0f;
    for (const ProjectorModel *prj : mLayoutPrjs) {
        if (!prj || !prj->isActive())
            continue;
        nearest = qMin(nearest, prj->mProjDistanceMin);
        farthest = qMax(farthest, prj->mProjDistanceMax);
    }
    return qMakePair(nearest, farthest);
}

// image is written only when a projector is found; with a null result it keeps its old value. Of
// equal areas the first in the list wins.
ProjectorModel *ScreenShapeModel::largestCastImage(QSizeF *image) const
{
    ProjectorModel *largest = nullptr;
    double most = 0.0;
    for (ProjectorModel *prj : mLayoutPrjs) {
        if (!prj || !prj->isActive() || !std::isfinite(prj->mProjDistance) || !(prj->mProjDistance > 0.0f))
            continue;
        double width = 0.0, height = 0.0;
        calcImageSizeByDistance(width, height, prj->mProjDistance, prj->mThrowRatio,
                                float(prj->getPanelAspectValue()));
        const double area = width * height;
        // Two negative sides would also give a positive area, hence the test of the width.
        if (width > 0.0 && std::isfinite(area) && area > most) {
            most = area;
            largest = prj;
            *image = QSizeF(width, height);
        }
    }
    return largest;
}

void ScreenShapeModel::addViewQuad(const PickQuad &quad)
{
    mViewQuads.append(quad);
}

float ScreenShapeModel::getLayoutImageDiagonal() const
{
    if (!mLayoutImageSize.isValid())
        return 0.0f;
    return calcDiagonalInch(float(mLayoutImageSize.width()), float(mLayoutImageSize.height()));
}

// ------------------------------------------------------------ GPU buffers

int ScreenShapeModel::getMaxSurfaceVertices() const
{
    // This number goes to recreateGLObj when the buffer is made and to uploadVertexList at each
    // upload. Both calls must see the same shape type, or the limit no longer matches the buffer.
    switch (mShapeType) {
    case ShapeFlat: return mMaxSurfaceVertsFlat;
    case ShapeCurved: return mMaxSurfaceVertsCurved;
    default: return mMaxSurfaceVerts;
    }
}

int ScreenShapeModel::getMaxLineVertices() const
{
    return mShapeType == ShapeFlat || mShapeType == ShapeCurved ? mMaxLineVertsSmall : mMaxLineVerts;
}

int ScreenShapeModel::getMaxBorderVertices() const
{
    switch (mShapeType) {
    case ShapeFlat: return mMaxBorderVertsFlat;
    case ShapeCurved: return mMaxLineVertsSmall;
    default: return mMaxLineVerts;
    }
}

// For border and grid lines the base functions do nothing, and a shape with lines overrides them.
// mBackSurfaceGL is not made here and may stay null.
void ScreenShapeModel::initGL(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    mProgram = program;
    createSurfaceGLObj(program, glWidget);
    createBorderGLObj(program, glWidget);
    createGridLinesGLObj(program, glWidget);
}

void ScreenShapeModel::createGridLinesGLObj(QOpenGLShaderProgram *, QOpenGLWidget *)
{
}

void ScreenShapeModel::createBorderGLObj(QOpenGLShaderProgram *, QOpenGLWidget *)
{
}

void ScreenShapeModel::createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    // A rebuild of all models runs this again: the old buffer goes first.
    recreateGLObj(mSurfaceGL, program, glWidget, getMaxSurfaceVertices());
}

void ScreenShapeModel::updateAllBuffers()
{
    uploadSurfaceVertices();
    uploadBorderVertices();
    uploadGridLineVertices();
}

void ScreenShapeModel::uploadSurfaceVertices()
{
    uploadVertexList(mSurfaceGL, mVertices, getMaxSurfaceVertices(), "ScreenShapeModel:", "surface");
    // With no back vertices the upload is left out, and the back buffer keeps what it last held.
    if (mBackSurfaceGL && !mBackVertices.isEmpty())
        uploadVertexList(mBackSurfaceGL, mBackVertices, getMaxSurfaceVertices(), "ScreenShapeModel:",
                         "back surface");
}

void ScreenShapeModel::uploadBorderVertices()
{
}

void ScreenShapeModel::uploadGridLineVertices()
{
}

void ScreenShapeModel::bindSurfaceVAO()
{
    bindVAO(mSurfaceGL);
}

void ScreenShapeModel::releaseSurfaceVAO()
{
    releaseVAO(mSurfaceGL);
}

void ScreenShapeModel::bindBackSurfaceVAO()
{
    bindVAO(mBackSurfaceGL);
}

void ScreenShapeModel::releaseBackSurfaceVAO()
{
    releaseVAO(mBackSurfaceGL);
}

void ScreenShapeModel::bindBorderVAO()
{
    bindVAO(mBorderGL);
}

void ScreenShapeModel::releaseBorderVAO()
{
    releaseVAO(mBorderGL);
}

void ScreenShapeModel::bindGridLinesVAO()
{
    bindVAO(mGridLinesGL);
}

void ScreenShapeModel::releaseGridLinesVAO()
{
    releaseVAO(mGridLinesGL);
}

// Binds the vertex buffer itself, not the VAO. Before the GL object is created both this and the
// release do nothing.
void ScreenShapeModel::bindSurfaceBuffer()
{
    if (mSurfaceGL && mSurfaceGL->isCreated())
        mSurfaceGL->vertexBuffer.bind();
}

void ScreenShapeModel::releaseSurfaceBuffer()
{
    if (mSurfaceGL && mSurfaceGL->isCreated())
        mSurfaceGL->vertexBuffer.release();
}

// ------------------------------------------------------------ layout projectors

void ScreenShapeModel::clearLayoutPrjs()
{
    mLayoutPrjs.clear();
}

// Takes the list in the order given, without the sorting and the check for duplicates of
// addLayoutPrj. That order decides which grid place a projector gets in calcPrjPosRatio.
void ScreenShapeModel::setLayoutPrjs(const QList<ProjectorModel *> &prjs)
{
    if (&prjs == &mLayoutPrjs)
        return;
    mLayoutPrjs = prjs;
}

// Inserts before the first projector with a higher mPrjIndex, so a list in ascending order stays
// so. Adding index 3 to 1, 3, 5 gives 1, 3, 3, 5 with the new one after its equal. Null and
// projectors already listed are ignored; entries in the list must not be null.
void ScreenShapeModel::addLayoutPrj(ProjectorModel *prj)
{
    if (!prj || mLayoutPrjs.contains(prj))
        return;
    for (int i = 0; i < mLayoutPrjs.size(); ++i) {
        if (mLayoutPrjs.at(i)->mPrjIndex > prj->mPrjIndex) {
            mLayoutPrjs.insert(i, prj);
            return;
        }
    }
    mLayoutPrjs.append(prj);
}

void ScreenShapeModel::removeLayoutPrj(ProjectorModel *prj)
{
    // The projector itself, never another one that shares its index.
    mLayoutPrjs.removeOne(prj);
}

// undo picks the lens state that is saved and then read, so both steps use the same side. Null
// entries are left out, so an index into the snapshot need not match one into mLayoutPrjs.
void ScreenShapeModel::saveLockPjn(QList<LockPjnState> &snapshot, bool undo)
{
    snapshot.clear();
    for (ProjectorModel *prj : qAsConst(mLayoutPrjs)) {
        if (!prj)
            continue;
        if (undo)
            prj->saveLensUndoState();
        else
            prj->saveLensRedoState();
        const PrjLensState &lens = undo ? prj->mLensUndo : prj->mLensRedo;
        LockPjnState state;
        state.zoom = lens.zoom;
        state.shiftH = lens.shiftH;
        state.shiftV = lens.shiftV;
        state.x = prj->position.x();
        state.y = prj->position.y();
        state.z = prj->position.z();
        snapshot.append(state);
    }
}

void ScreenShapeModel::saveLockPjnUndoState()
{
    saveLockPjn(mLockPjnUndo, true);
}

void ScreenShapeModel::saveLockPjnRedoState()
{
    saveLockPjn(mLockPjnRedo, false);
}

float ScreenShapeModel::layoutStartPitch(const ProjectorModel &prj, float refPitch) const
{
    return prj.imageCentreSlope().isNull() ? refPitch : rotation.x();
}

bool ScreenShapeModel::lensClearsByLock(const ProjectorModel &prj)
{
    return lensClearsByLock(prj.mLensShift);
}

// A vertical shift whose ends are equal leaves the lens nothing to move by, so it does not count.
bool ScreenShapeModel::lensClearsByLock(const LensShiftRange &shift)
{
    return shift.hasVertical() && shift.vMax > shift.vMin;
}

// Sizes for a full grid: the columns are rounded up, so 7 projectors in 3 rows are planned as 3 by
// 3. An invalid QSizeF means that there is no size.
QSizeF ScreenShapeModel::calcPerImageSize(int count, int rows, float aspect) const
{
    if (count <= 0 || rows <= 0) {
        qCDebug(lcProjection) << "calcPerImageSize: no size for count =" << count << ", rows =" << rows;
        return QSizeF();
    }
    const int cols = int(std::ceil(double(count) / double(rows)));
    return coveringImageSize(getWidth(), getHeight(), cols, rows, mBlendH, mBlendV, aspect);
}

// Finds the smallest image of the given aspect with which cols by rows overlapping images cover
// the screen. Blends are percentages. A screen of 10 by 3 with 3 columns, 1 row, a blend of 20 and
// aspect 16:9 has spanW 2.6 and a cell of 3.85 by 3; the aspect is wider than the cell, so the
// height decides and the image is 5.33 by 3.
QSizeF ScreenShapeModel::coveringImageSize(float width, float height, int cols, int rows, float blendH, float blendV,
                                           float aspect)
{
    if (cols <= 0 || rows <= 0 || !isUsableDivisor(aspect)) {
        qCDebug(lcProjection) << "calcPerImageSize: no size for cols =" << cols << ", rows =" << rows << ", aspect =" << aspect;
        return QSizeF();
    }
    const float spanW = float(cols) - float(cols - 1) * blendH / 100.0f;
    const float spanH = float(rows) - float(rows - 1) * blendV / 100.0f;
    // A blend above 100 can shrink a span to nothing: 2 columns at 200 give 2 - 2 = 0, which must
    // not become a divisor.
    if (!isUsableDivisor(spanW) || !isUsableDivisor(spanH) || !isUsableDivisor(width) || !isUsableDivisor(height)) {
        qCDebug(lcProjection) << "calcPerImageSize: no size for screen" << width << "x" << height << ", blends" << blendH
                 << blendV;
        return QSizeF();
    }
    const float cellW = width / spanW;
    const float cellH = height / spanH;
    // The smallest image of the given aspect that covers the whole cell.
    if (aspect > cellW / cellH)
        return QSizeF(double(cellH * aspect), double(cellH));
    return QSizeF(double(cellW), double(cellW / aspect));
}

// How many images are left for the last row once the others are full. 7 in 3 rows make 3 columns
// and leave 1. 5 in 4 rows make 2 columns, and three rows could already take 6, so the result is
// 0: that row count does not work.
int ScreenShapeModel::lastRowCount(int count, int rows)
{
    if (count <= 0 || rows <= 0)
        return 0;
    const int cols = (count + rows - 1) / rows;
    return std::max(0, count - (rows - 1) * cols);
}

// Sizes the image by the columns of the short last row, so that this row alone still covers the
// width. 7 in 3 rows leave 1 image there, which must be as wide as the screen.
QSizeF ScreenShapeModel::unevenGridImageSize(int count, int rows, float aspect) const
{
    const int last = lastRowCount(count, rows);
    if (last <= 0)
        return QSizeF();
    return coveringImageSize(getWidth(), getHeight(), last, rows, mBlendH, mBlendV, aspect);
}

int ScreenShapeModel::rowsForCount(int count, int rows, float aspect) const
{
    return smallestImageRows(count, rows, [&](int r) { return unevenGridImageSize(count, r, aspect); });
}

int ScreenShapeModel::spreadRowsForCount(int count, int rows, float aspect) const
{
    const auto imageOf = [&](int r) {
        const QList<int> rowCols = rowColumnsForCount(count, r, (count + r - 1) / r);
        // Handing over r times the columns of the shortest row makes calcPerImageSize divide back
        // to just these columns, so the image is large enough for the shortest row to cover the
        // width.
        return calcPerImageSize(r * *std::min_element(rowCols.cbegin(), rowCols.cend()), r, aspect);
    };
    // The rows stand while their outer centres stay on the screen.
    const QSizeF kept = rows >= 1 && rows <= count ? imageOf(rows) : QSizeF();
    // The left side is the distance between the centres of the first and last row. 3 rows of
    // images 1.5 high at a blend of 20 give 2 * 1.5 * 0.8 = 2.4, so on a screen 3 high they stay.
    if (kept.isValid()
        && double(rows - 1) * kept.height() * (1.0 - double(mBlendV) / 100.0) <= double(getHeight()) * (1.0 + 1e-6))
        return rows;
    return smallestImageRows(count, rows, imageOf);
}

// Tries the row counts from 1 up to the number of projectors or kMaxLayoutRows and compares image
// diagonals. Among sizes equal within 1e-6 the smaller row count stands, unless the wanted count
// rows is one of them, which then takes over.
int ScreenShapeModel::smallestImageRows(int count, int rows, const std::function<QSizeF(int)> &imageOf)
{
    int best = 0;
    double bestDiag = 0.0;
    for (int r = 1; r <= std::min(count, int(kMaxLayoutRows)); ++r) {
        const QSizeF size = imageOf(r);
        if (!size.isValid())
            continue;
        const double diag = std::hypot(size.width(), size.height());
        const bool smaller = best == 0 || diag < bestDiag * (1.0 - 1e-6);
        const bool tie = best != 0 && !smaller && diag <= bestDiag * (1.0 + 1e-6);
        if (smaller || (tie && r == rows && best != rows)) {
            best = r;
            bestDiag = diag;
        }
    }
    // With no valid size at all the wanted count is kept, but at least 1.
    return best > 0 ? best : std::max(1, rows);
}

// Searches row by row and returns the first grid that meets both limits as (projectors, rows).
// Fewer rows therefore win even if more rows would need fewer projectors. (1, 1) is also the
// answer when nothing fits, so it does not prove that one projector is enough.
QPair<int, int> ScreenShapeModel::calcBestQuantityLayout(float aspect, float sizeLimit, float lumLimit,
                                                         const QString &model, const QString &lens) const
{
    const int maxCount = globalSettings.projectorLimit;
    for (int rows = 1; rows <= kMaxLayoutRows; ++rows) {
        float prevDiag = 0.0f;
        int prevCols = 0;
        int repeats = 0;
        for (int count = 1; count <= maxCount; ++count) {
            const QSizeF size = calcPerImageSize(count, rows, aspect);
            if (!size.isValid())
                return qMakePair(1, 1);
            const float diag = calcDiagonalInch(float(size.width()), float(size.height()));
            // With 3 rows the counts 4, 5 and 6 all make 2 columns and one size. The test below
            // therefore counts an equal diagonal only where the columns have changed.
            const int cols = int(std::ceil(double(count) / double(rows)));
            // More columns no longer shrink the image: give this row count up.
            if (diag == prevDiag && cols != prevCols && ++repeats >= rows)
                break;
            const bool lumOK = model.isEmpty()
                               || lumLimit <= calcLuminanceByModel(size.width(), size.height(), model, lens,
                                                                   mScreenGain);
            // The full grid is returned, not the count that was reached: a fit at 4 in 3 rows
            // gives 6.
            if (diag <= sizeLimit && lumOK)
                return qMakePair(rows * cols, rows);
            prevDiag = diag;
            prevCols = cols;
        }
    }
    return qMakePair(1, 1);
}

// Gives the layout projectors their places on a grid of mRows by mCols, row by row in list order.
// Places are fractions of the screen's width and height, so imageW and imageH are turned into such
// fractions first. With nothing to place on, ratios is left as it was.
void ScreenShapeModel::calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios)
{
    qCDebug(lcProjection).noquote() << QStringLiteral("calcPrjPosRatio: rows = %1, cols = %2").arg(mRows).arg(mCols);
    const float width = getWidth();
    const float height = getHeight();
    if (!isUsableDivisor(width) || !isUsableDivisor(height) || mRows < 1 || mCols < 1) {
        qCDebug(lcProjection) << "calcPrjPosRatio: nothing to place on" << width << "x" << height << "with" << mRows
                 << "x" << mCols;
        return;
    }
    const float wr0 = float(imageW / double(width));
    const float hr0 = float(imageH / double(height));
    if (ratios)
        ratios->clear();
    // Rows or columns typed past what the images fill would, overlapping by
    // the blend alone, stand outer centres off the screen: they spread over it.
    const QList<float> rowList =
        calcRowPosRatios(mRows, rowSpacingImage(mRows, hr0, mBlendV), mBlendV, mOffsetV / height);
    const float colOffset = mOffsetH / width;
    // A count short of the grid leaves its last row short: that row's
    // images spread over the width rather than leave a corner dark.
    const int placed = mLayoutPrjs.size();
    // 7 projectors on 3 by 3 leave 7 - 6 = 1 for the last row, which is then short. A result of 0
    // or less, or of a whole row, is treated as an even grid.
    const int last = placed - (mRows - 1) * mCols;
    const bool shortLast = last > 0 && last < mCols;
    int i = 0;
    for (int r = 0; r < rowList.size(); ++r) {
        const float hr = rowList.at(r);
        const int n = shortLast && r == rowList.size() - 1 ? last : mCols;
        // Of an uneven grid every row spans the width: the short row's
        // images side by side, the full rows' no wider apart than that.
        float wr = wr0;
        // With 3 columns, a last row of 2 and a blend of 20, the short row's images are 1 / 1.8 =
        // 0.56 of the width and the full rows' at most 1 / 2.6 = 0.38.
        const float span = float(n) - float(n - 1) * mBlendH / 100.0f;
        if (shortLast && isUsableDivisor(span))
            wr = n == mCols ? std::min(wr0, 1.0f / span) : 1.0f / span;
        const QList<float> colList = calcColPosRatios(n, rowSpacingImage(n, wr, mBlendH), mBlendH, colOffset);
        for (float w : colList) {
            qCDebug(lcProjection).noquote() << QStringLiteral("hr = %1, wr = %2").arg(double(hr)).arg(double(w));
            if (i >= mLayoutPrjs.size())
                return;
            setLayoutPlace(i, w, hr, r, ratios);
            ++i;
        }
    }
}

// ------------------------------------------------------------ grids

void ScreenShapeModel::buildGridStrip(int rows, int columns, const PointGrid &points,
                                      QVector<QVector3D> &outPoints, const PointGrid &normals,
                                      QVector<QVector3D> &outNormals, const TexCoordGrid &tex,
                                      QVector<QVector2D> &outTex)
{
    // Joins the grid into one triangle strip that snakes through the rows, two vertices per
    // column. A grid of fewer than two rows gives empty lists.
    outPoints.clear();
    outNormals.clear();
    outTex.clear();
    rows = qMin(rows, points.size());
    for (int i = 1; i < rows; ++i) {
        // A short row must not be read past its end.
        const int cols = qMin(columns, qMin(points.at(i - 1).size(), points.at(i).size()));
        for (int k = 0; k < cols; ++k) {
            // Odd row pairs run forwards and even ones backwards, so a pair starts in the column
            // where the last one ended. With 2 columns the first pair ends at (1, 1) and the
            // second starts there again, which yields triangles without area instead of one across
            // the surface.
            const int j = (i % 2 == 1) ? k : cols - 1 - k;
            for (int row : {i - 1, i}) {
                outPoints.append(points.at(row).at(j));
                // A missing normal or texture coordinate gets no filler. The lists match the
                // points index by index only if these grids are at least as large as the point
                // grid.
                if (row < normals.size() && j < normals.at(row).size())
                    outNormals.append(normals.at(row).at(j));
                if (row < tex.size() && j < tex.at(row).size())
                    outTex.append(tex.at(row).at(j));
            }
        }
    }
}

void ScreenShapeModel::buildGridBorder(const PointGrid &points, const PointGrid &normals,
                                       QVector<QVector3D> &outPoints, QVector<QVector3D> &outNormals)
{
    // Walks round the grid as one line strip: first row forwards, right edge, last row backwards,
    // left edge back to the first point, which closes the line. The two corners of the last row
    // are added twice, so a 2 by 2 grid gives 7 points.
    outPoints.clear();
    outNormals.clear();
    const int rowCount = points.size();
    if (rowCount == 0)
        return;
    int n = points.at(0).size();
    for (const auto &row : points)
        n = qMin(n, row.size());
    if (n == 0)
        return;
    auto append = [&](int r, int c) {
        outPoints.append(points.at(r).at(c));
        if (r < normals.size() && c < normals.at(r).size())
            outNormals.append(normals.at(r).at(c));
    };
    for (int c = 0; c < n; ++c)
        append(0, c);
    for (int r = 1; r < rowCount; ++r)
        append(r, n - 1);
    for (int c = n - 1; c >= 0; --c)
        append(rowCount - 1, c);
    for (int r = rowCount - 1; r >= 0; --r)
        append(r, 0);
}

void ScreenShapeModel::buildQuad(const PointGrid &grid)
{
    // Cleared before the size checks, so a grid too small for a quad leaves no old quads behind.
    mFace3DQuads.clear();
    const int rowCount = grid.size();
    if (rowCount < 2)
        return;
    int n = grid.at(0).size();
    for (const auto &row : grid)
        n = qMin(n, row.size());
    if (n < 2)
        return;
    // From the last pair of rows to the first. The points of a quad go in as two of row r + 1,
    // then two of row r; 2 rows of 8 points give 7 quads.
    for (int r = rowCount - 2; r >= 0; --r) {
        for (int j = 0; j + 1 < n; ++j)
            mFace3DQuads.append(Quad3D(grid.at(r + 1).at(j), grid.at(r + 1).at(j + 1), grid.at(r).at(j),
                                       grid.at(r).at(j + 1)));
    }
}

// ------------------------------------------------------------ collision resolution

namespace {
// A lock axis can only move a projector when its bounds differ; an empty
// range would divide by zero in the lens-shift compensation.
bool hasLockRange(const LockRange &range)
{
    return std::isfinite(range.min) && std::isfinite(range.max) && range.max > range.min;
}

QString lockRangeText(const LockRange &range)
{
    return QStringLiteral("QPair(%1,%2)").arg(double(range.min)).arg(double(range.max));
}

// Fresh lock ranges, offsets and base from the lens state.
void resetLock(ProjectorModel *prj)
{
    prj->resetLockPjn();
    qCDebug(lcProjection).noquote() << prj->getName() + ": base pos =" << prj->mLockBase;
}

void moveLockX(ProjectorModel *prj, float x)
{
    if (!hasLockRange(prj->mLockRangeX)) {
        qCDebug(lcProjection).noquote() << "resolveCollision:" << prj->getName() << "has no horizontal lock range, not moved";
        return;
    }
    // x is the offset itself, not a step from the current one. The matrix is renewed at once so
    // that later steps work with the moved projector.
    prj->setLockPjnX(qBound(prj->mLockRangeX.min, x, prj->mLockRangeX.max));
    prj->updateModelMatrix();
}

void moveLockY(ProjectorModel *prj, float y)
{
    if (!hasLockRange(prj->mLockRangeY)) {
        qCDebug(lcProjection).noquote() << "resolveCollision:" << prj->getName() << "has no vertical lock range, not moved";
        return;
    }
    prj->setLockPjnY(qBound(prj->mLockRangeY.min, y, prj->mLockRangeY.max));
    prj->updateModelMatrix();
}

// How far the outer projectors of a row spread symmetrically: as far as
// both lock ranges allow, or as far as the one that can move allows.
float spreadLimit(const ProjectorModel *left, const ProjectorModel *right)
{
    // A left range down to -0.4 and a right one up to 0.3 give 0.3, so both ends can go equally
    // far. With neither able to move the spread is 0.
    const bool leftMoves = hasLockRange(left->mLockRangeX);
    const bool rightMoves = hasLockRange(right->mLockRangeX);
    if (leftMoves && rightMoves)
        return qMin(std::fabs(right->mLockRangeX.max), std::fabs(left->mLockRangeX.min));
    if (rightMoves)
        return std::fabs(right->mLockRangeX.max);
    if (leftMoves)
        return std::fabs(left->mLockRangeX.min);
    return 0.0f;
}

// The last projector of the list other than `not`; `not` itself when alone.
ProjectorModel *lastOther(const QList<ProjectorModel *> &prjs, const ProjectorModel *other)
{
    for (int i = prjs.size() - 1; i >= 0; --i) {
        if (prjs.at(i) != other)
            return prjs.at(i);
    }
    return const_cast<ProjectorModel *>(other);
}

ProjectorModel *firstOther(const QList<ProjectorModel *> &prjs, const ProjectorModel *a, ProjectorModel *b,
                           ProjectorModel *fallback)
{
    for (ProjectorModel *prj : prjs) {
        if (prj != a && prj != b)
            return prj;
    }
    return fallback;
}

// Finds the two outermost bodies along the row's right direction and pushes them apart by equal
// offsets as far as spreadLimit allows. Of three, the middle one goes to offset 0 and changes its
// height if they still collide. Groups of more than three get their locks reset but are not moved.
void resolveLeftRight(const QList<ProjectorModel *> &prjs)
{
    for (ProjectorModel *prj : prjs)
        resetLock(prj);
    ProjectorModel *first = prjs.first();
    // The first projector's yaw stands for the whole group. A yaw of 0 gives an angle of 90
    // degrees and the direction +x.
    const float a = float(qDegreesToRadians(double(first->rotation.y())) + M_PI / 2.0);
    const QVector3D right(std::sin(a), 0.0f, -std::cos(a));
    ProjectorModel *left = first;
    ProjectorModel *rightPrj = first;
    for (int i = 1; i < prjs.size(); ++i) {
        ProjectorModel *q = prjs.at(i);
        if (QVector3D::dotProduct(q->position - left->position, right) < 0.0f)
            left = q;
        if (QVector3D::dotProduct(q->position - rightPrj->position, right) > 0.0f)
            rightPrj = q;
    }
    // Side by side along nothing (same place on that line): still two ends.
    if (left == rightPrj)
        rightPrj = lastOther(prjs, left);

    const QVector3D d = rightPrj->position - left->position;
    if (prjs.size() == 2) {
        qCDebug(lcProjection) << "dx =" << d.x() << ", dy =" << d.y() << ", dz =" << d.z() << ", clearance =" << left->mBodyMargins;
        // clrx and prjW feed the log alone; the move below does not stop at the distance they ask
        // for.
        const float clrx = qMax(left->mBodyMargins.x(), rightPrj->mBodyMargins.x());
        const float prjW = (left->mDimensions.x() + rightPrj->mDimensions.x()) / 2.0f;
        qCDebug(lcProjection) << "dpx =" << prjW + 2.0f * clrx - d.x() << ", clrx =" << clrx << ", prjW =" << prjW;
        const float m = spreadLimit(left, rightPrj);
        qCDebug(lcProjection) << "dpx1 =" << -m << ", dpx2 =" << m;
        moveLockX(left, -m);
        moveLockX(rightPrj, m);
    } else if (prjs.size() == 3) {
        ProjectorModel *middle = firstOther(prjs, left, rightPrj, left);
        const float clrx = qMax(qMax(left->mBodyMargins.x(), rightPrj->mBodyMargins.x()), middle->mBodyMargins.x());
        const float prjW = left->mDimensions.x() / 2.0f + rightPrj->mDimensions.x() / 2.0f + middle->mDimensions.x();
        qCDebug(lcProjection) << "dpx =" << prjW + 4.0f * clrx - d.x() << ", clrx =" << clrx << ", prjW =" << prjW;
        qCDebug(lcProjection).noquote() << "x range =" << lockRangeText(left->mLockRangeX);
        const float m = spreadLimit(left, rightPrj);
        qCDebug(lcProjection) << "dpx1 =" << -m << ", dpx2 =" << m << ", dpx3 =" << 0;
        moveLockX(left, -m);
        moveLockX(rightPrj, m);
        moveLockX(middle, 0.0f);

        QList<QList<int>> still;
        const QVector3D &mg = left->mBodyMargins;
        const int cnt = findCollisionGroups(prjs, mg.x(), mg.y(), mg.z(), still);
        if (cnt > 0) {
            qCDebug(lcProjection) << "Strategy 2: lift prjCenter Up: cnt =" << cnt;
            const QVector3D dm = middle->position - left->position;
            // The lift still lacking after the height difference already there: a body 0.3 high
            // with a margin of 0.05 that stands 0.1 above the left one needs 0.3 + 0.1 - 0.1 =
            // 0.3.
            float dpy = middle->mDimensions.y() + 2.0f * middle->mBodyMargins.y() - dm.y();
            qCDebug(lcProjection) << "d =" << dm << ", dpy =" << dpy << ", clry =" << middle->mBodyMargins.y()
                     << ", prjH =" << middle->mDimensions.y() << ", cur lockPjnY =" << middle->mLockOffset.y();
            if (middle->mInstallation == InstallCeiling)
                dpy = -dpy;
            // dpy was measured from the current height, so the present offset is added to get the
            // absolute one.
            moveLockY(middle, dpy + middle->mLockOffset.y());
        }
    }
    QList<QList<int>> after;
    const QVector3D &mg = left->mBodyMargins;
    qCDebug(lcProjection) << "cnt after adjust =" << findCollisionGroups(prjs, mg.x(), mg.y(), mg.z(), after);
}

// Where the projector stands with a vertical lock offset of 0: heights are
// measured from there, so that running again after a move gives the same
// offsets instead of undoing them.
QVector3D zeroLiftPosition(const ProjectorModel *prj)
{
    return prj->position - prj->calcLockPjnOffsetVector(0.0f, prj->mLockOffset.y(), 0.0f);
}

// Separates bodies by height, with the highest and the lowest height ratio as the two ends. On the
// desktop the upper body is raised, otherwise the lower one is lowered. As in resolveLeftRight,
// groups of more than three just get their locks reset.
void resolveUpDown(const QList<ProjectorModel *> &prjs)
{
    for (ProjectorModel *prj : prjs)
        resetLock(prj);
    ProjectorModel *up = nullptr;
    ProjectorModel *low = nullptr;
    for (ProjectorModel *prj : prjs) {
        // A ratio of 0 cannot be the upper one and a ratio of 1 cannot be the lower one; the
        // fallbacks after the loop fill a role that stays open.
        if (prj->mLayoutHRatio > 0.0f && (!up || prj->mLayoutHRatio > up->mLayoutHRatio))
            up = prj;
        if (prj->mLayoutHRatio < 1.0f && (!low || prj->mLayoutHRatio < low->mLayoutHRatio))
            low = prj;
    }
    if (!up)
        up = prjs.last();
    if (!low)
        low = prjs.first();
    // Projectors of one row share their height ratio: one of them still
    // has to go up (or down) for the other.
    if (up == low)
        up = lastOther(prjs, low);
    qCDebug(lcProjection).noquote() << "prjUp =" << up->getName() << ", prjLow =" << low->getName();

    const bool desktop = up->mInstallation == InstallDesktop;
    const QVector3D upAt = zeroLiftPosition(up);
    const QVector3D lowAt = zeroLiftPosition(low);
    if (prjs.size() == 2) {
        const QVector3D d = upAt - lowAt;
        qCDebug(lcProjection) << "dx =" << d.x() << ", dy =" << d.y() << ", dz =" << d.z() << ", clearance =" << up->mBodyMargins;
        const float clry = qMax(low->mBodyMargins.y(), up->mBodyMargins.y());
        const float prjH = (up->mDimensions.y() + low->mDimensions.y()) / 2.0f;
        const float dpy = prjH + 2.0f * clry - d.y();
        qCDebug(lcProjection) << "dpy =" << dpy << ", clry =" << clry << ", prjH =" << prjH;
        float dpy1 = desktop ? 0.0f : -dpy;
        float dpy2 = desktop ? dpy : 0.0f;
        // What one body's range cannot give the other takes on. If 0.3 is needed and the upper one
        // can rise by 0.2, the lower one is sent down by 0.1 and the sum stays 0.3; moveLockY
        // bounds both again.
        if (dpy1 < low->mLockRangeY.min) {
            dpy2 += low->mLockRangeY.min - dpy1;
            dpy1 = low->mLockRangeY.min;
        } else if (dpy2 > up->mLockRangeY.max) {
            dpy1 -= dpy2 - up->mLockRangeY.max;
            dpy2 = up->mLockRangeY.max;
        }
        qCDebug(lcProjection) << "dpy1 =" << dpy1 << ", dpy2 =" << dpy2;
        moveLockY(low, dpy1);
        moveLockY(up, dpy2);
    } else if (prjs.size() == 3) {
        ProjectorModel *middle = firstOther(prjs, up, low, up);
        // c is the distance from one body to the next in the stack, taken from the upper body's
        // size. From equal heights and c = 0.4 the desktop offsets are 0, 0.4 and 0.8 from low to
        // up; otherwise the upper stays at 0, the middle gets -0.4 and the lower -0.8.
        const float c = 2.0f * up->mBodyMargins.y() + up->mDimensions.y();
        float dpy2 = 2.0f * c - (upAt.y() - lowAt.y());
        float dpy3 = c - (zeroLiftPosition(middle).y() - lowAt.y());
        float dpy1 = 0.0f;
        if (!desktop) {
            dpy1 = -dpy2;
            dpy3 = -dpy3;
            dpy2 = 0.0f;
        }
        qCDebug(lcProjection) << "dpy1 (low) =" << dpy1 << ", dpy2 (up) =" << dpy2 << ", dpy3 (center) =" << dpy3;
        moveLockY(low, dpy1);
        moveLockY(up, dpy2);
        moveLockY(middle, dpy3);
    }
    QList<QList<int>> after;
    const QVector3D &mg = up->mBodyMargins;
    qCDebug(lcProjection) << "cnt after adjust =" << findCollisionGroups(prjs, mg.x(), mg.y(), mg.z(), after);
}
} // namespace

// The groups hold indexes into mLayoutPrjs. Unknown indexes and repeats are dropped, and a group
// needs two different projectors left to be worked on. mCollisionDir 0 spreads sideways, 1 by
// height, and other values move nothing. The result is 1 in each case, so a caller has to look for
// collisions again to learn the outcome.
int ScreenShapeModel::resolveCollision(const QList<QList<int>> &groups)
{
    qCDebug(lcProjection) << "**** resolveCollision: grp cnt =" << groups.size();
    for (int g = 0; g < groups.size(); ++g) {
        const QList<int> &group = groups.at(g);
        qCDebug(lcProjection) << "grpInd =" << g << " ===>>> size =" << group.size();
        if (group.size() < 2)
            continue;
        QList<ProjectorModel *> prjs;
        for (int index : group) {
            ProjectorModel *prj = mLayoutPrjs.value(index, nullptr);
            if (prj && !prjs.contains(prj))
                prjs.append(prj);
            else if (!prj)
                qCDebug(lcProjection) << "resolveCollision: no layout projector at index" << index;
        }
        if (prjs.size() < 2)
            continue;
        if (mCollisionDir == 0)
            resolveLeftRight(prjs);
        else if (mCollisionDir == 1)
            resolveUpDown(prjs);
    }
    return 1;
}

// ------------------------------------------------------------ edge-blend bounds

bool ScreenShapeModel::calcEdgeBlendTexBound(const QList<int> &prjIndexes)
{
    // Divides the texture, 0 to 1 in both directions, among the projectors of the grid and gives
    // them the blend widths of their edges. prjIndexes points into the list of projectors in
    // modelRegistry, not into mLayoutPrjs, and is read row by row. The first layout projector's
    // resolution stands for all. The result tells whether a blend is set; it is false when no
    // bounds could be worked out.
    const int n = prjIndexes.size();
    qCDebug(lcProjection) << "calcEdgeBlendTexBound: totalPrjs =" << n;
    if (mLayoutPrjs.isEmpty() || !mLayoutPrjs.first())
        return false;
    const int rows = mLayoutRule == 1 ? mQtyRows : mRows;
    const float resW = float(mLayoutPrjs.first()->mResolutionW);
    const float resH = float(mLayoutPrjs.first()->mResolutionH);
    if (rows < 1 || !(resW > 0.0f) || !(resH > 0.0f)) {
        qCDebug(lcProjection) << "calcEdgeBlendTexBound: no bounds for rows =" << rows << ", resolution =" << resW << "x" << resH;
        return false;
    }
    const bool blends = mBlendH != 0.0f || mBlendV != 0.0f;
    const int cols = (n + rows - 1) / rows;
    if (cols < 1)
        return blends;

    // In pixels: 2 columns of 1000 at a blend of 20 overlap by 200 and make 1800. The first then
    // covers 0 to 0.556 of the texture, the second 0.444 to 1.
    const float overlapW = resW * mBlendH / 100.0f;
    const float overlapH = resH * mBlendV / 100.0f;
    const float totalW = float(cols) * resW - float(cols - 1) * overlapW;
    const float totalH = float(rows) * resH - float(rows - 1) * overlapH;
    if (!(totalW > 0.0f) || !(totalH > 0.0f)) {
        qCDebug(lcProjection) << "calcEdgeBlendTexBound: blends" << mBlendH << mBlendV << "leave no picture";
        return false;
    }
    const float colFrac = resW / totalW;
    const float rowFrac = resH / totalH;
    const int blendW = int(resW * mBlendH / 100.0f);
    const int blendH = int(resH * mBlendV / 100.0f);
    const QList<ProjectorModel *> &all = modelRegistry.projectors.models;

    int k = 0;
    float rowStart = 0.0f;
    for (int j = 0; j < rows; ++j) {
        if (j > 0)
            rowStart += rowFrac - overlapH / totalH;
        const float rowEnd = rowStart + rowFrac;
        float colStart = 0.0f;
        for (int i = 0; i < cols && k < n; ++i, ++k) {
            if (i > 0)
                colStart += colFrac - overlapW / totalW;
            const float colEnd = colStart + colFrac;
            ProjectorModel *prj = all.value(prjIndexes.at(k), nullptr);
            // The cell of an unknown index stays reserved: the loop still moves on, so the
            // projectors after it keep their places.
            if (!prj) {
                qCDebug(lcProjection) << "calcEdgeBlendTexBound: no projector with index" << prjIndexes.at(k);
                continue;
            }
            // y is turned over: the first of two rows without a blend runs from 0 to 0.5 and gets
            // y from 0.5 to 1.
            prj->mTextureBound = QRectF(double(colStart), double(1.0f - rowEnd), double(colEnd - colStart),
                                        double(rowEnd - rowStart));
            // Outer edges by position in the grid: the sums above drift in
            // single precision and would miss an exact 0 or 1.
            const bool edges[4] = {i > 0, i < cols - 1, j > 0, j < rows - 1};
            // The four places are the edges towards the previous and next column, then towards the
            // previous and next row. The bounds are whole pixels, while the percentages keep the
            // set value.
            const int bounds[4] = {blendW, blendW, blendH, blendH};
            const float percents[4] = {mBlendH, mBlendH, mBlendV, mBlendV};
            for (int e = 0; e < 4; ++e) {
                prj->mEdgeBlendBounds[size_t(e)] = edges[e] ? bounds[e] : 0;
                prj->mBlendEdgePercents[size_t(e)] = edges[e] ? percents[e] : 0.0f;
            }
        }
    }
    return blends;
}
