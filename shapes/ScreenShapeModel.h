#pragma once
// Common base of the nine screen shapes: transform, the parameters of every
// shape in one block, display options, edge blend and layout-assist
// settings, the projectors laid out on the screen, vertex lists, GPU buffers,
// face quads for hit tests, the screen texture and the undo snapshots.

#include "shapes/LockPjnState.h"
#include "core/GeometryRecords.h"
#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/OpenGLObj.h"
#include "core/SceneObjectModel.h"
#include "projectors/PickQuad.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMatrix4x4>
#include <QPair>
#include <QQuaternion>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QVector2D>
#include <QVector3D>

#include <opencv2/videoio.hpp>
#include <functional>
#include <limits>

class ProjectorModel;
struct LensShiftRange;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QOpenGLWidget;
class SceneObject;
class SurfaceTree;

enum ScreenShapeType : int {
    ShapeNone = 0,
    ShapeFlat = 1,
    ShapeCurved = 2,
    ShapeFulldome = 3,
    ShapeHalfdome = 4,
    ShapePartialdome = 5,
    ShapeHorseshoe = 6,
    ShapeCylinder = 7,
    ShapeRoundcave = 8,
    ShapeCustom3D = 9,
};

// Bits of ScreenShapeModel::mFacing, as seen from the current view.
enum ScreenFacing : unsigned int {
    FacingNormalAway = 1,
    FacingNormalToward = 2,
    FacingRightAway = 4,
    FacingRightToward = 8,
};

// Layout settings of one row of projectors on a screen.
struct LayoutRowProperty {
    int installation = 0; // 0 Desktop, 1 Ceiling
    float standHeight = 0.5f;
    QColor color;
    float lockPjnY = 0.0f;
    float lockPjnZ = 0.0f;
    float rowPitch = 0.0f;
};


using PointGrid = QVector<QVector<QVector3D>>;
using TexCoordGrid = QVector<QVector<QVector2D>>;

class ScreenShapeModel : public SceneObjectModel
{
public:
    explicit ScreenShapeModel(SceneObject *owner);
    ~ScreenShapeModel() override;

    // Virtual operations; the shapes override them in this order, so new
    // ones go at the end. The layout operations take one signature for all
    // shapes:
    //  - calcPerImageSize(count, rows, aspect): shapes that size by rows
    //    alone (the domes) ignore count.
    //  - calcBestQuantityLayout(...) answers (projector count, rows); shapes
    //    that only choose rows answer their rows in `second`.
    //  - calcPrjPosRatio(imageW, imageH, ratios): callers holding a QSizeF
    //    pass its width and height; ratios may be null.
    //  - layoutPrjToScreen(refPrj, pjnDist): shapes that take their distances
    //    elsewhere ignore pjnDist.
    //  - resolveCollision(groups) returns 1 whatever happened.
    //  - isPointOnSurface(world point) const.
    void updateModelMatrix() override;
    // Takes `transform` as the screen's placement (a shape that does not
    // turn gives one without its rotation) and follows it with the model
    // matrix, the children and the bounds.
    void placeBy(const QMatrix4x4 &transform);
    virtual void copyFrom(const ScreenShapeModel &src);
    virtual void updateAllBuffers();
    virtual void setScreenShape();
    virtual void setStickToWall(StickToWall wall);
    virtual void saveFitToWallUndoState();
    virtual void saveFitToWallRedoState();
    virtual int getBorderVertexCount() const;
    virtual int getGridLineVertexCount() const;
    virtual QVector<GLVertex> &getBorderVertices();
    virtual float getWidth() const;
    virtual float getHeight() const;
    virtual int getSurfacePrimitive() const;
    virtual int getBorderPrimitive() const;
    virtual int getGridLinePrimitive() const;
    virtual QPair<int, int> calcBestQuantityLayout(float aspect, float sizeLimit, float lumLimit,
                                                   const QString &model, const QString &lens) const;
    virtual QSizeF calcPerImageSize(int count, int rows, float aspect) const;
    virtual void calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios);
    virtual void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist);
    // The pitch a layout projector starts from before its image is centred:
    // the reference's for a centred lens; level with the screen for a lens
    // that throws its image off its axis, which then takes only the pitch
    // its stand asks for, so that a row standing high enough throws over
    // the bodies of the others.
    float layoutStartPitch(const ProjectorModel &prj, float refPitch) const;
    // Where a placed projector's pitch comes from: the reference's as it
    // is, or layoutStartPitch's.
    enum class LayoutPitch { Reference, ByLens };
    // The placement shared by the shapes whose projectors stand on the
    // surface's normals: each layout projector goes onto the world normal
    // through its image centre at the given distance, turned towards the
    // screen, with its row's installation and the reference projector's
    // pitch, lens shift and zoom, its body moved so that an off-axis lens
    // still centres its image there (not below its stand, nor through the
    // ceiling unless `ceilingBounds` is false: it is turned there instead).
    // `localPoint` answers the local point and normal of a projector's
    // ratios. Without a reference the pitch, shift and zoom stay as they are.
    void placeLayoutPrjsOnNormals(ProjectorModel *refPrj, float pjnDist, LayoutPitch pitch,
                                  const std::function<SurfacePoint(float widthRatio, float heightRatio)> &localPoint,
                                  bool ceilingBounds = true);
    // Layout rows of the current rule: mQtyRows by quantity, mRows by distance.
    int layoutRowCount() const;
    // The row record a projector of `row` uses: the all-rows record when one
    // applies to all rows or the row has no record of its own.
    LayoutRowProperty *layoutRowProperty(int row) const;
    // The installation a new screen's layout starts with. The panel shows
    // mLayoutInstallation while the layout reads the row records, so both
    // take it.
    void startLayoutInstallation(int installation);
    // The place (width and height ratio, row) of the index-th layout
    // projector where there is one; the ratios appended to ratios when given.
    void setLayoutPlace(int index, float widthRatio, float heightRatio, int row, QList<QPair<float, float>> *ratios);
    // Logs a layout by rows: projectors, rows and projectors a row.
    void logLayoutRows(const char *caller) const;
    // World point and normal of a local surface point; a null output is skipped.
    void mapSurfacePoint(const SurfacePoint &local, QVector3D *point, QVector3D *normal) const;
    // Whether lock moves can carry the projector's body out of another's
    // light: its lens shifts up and down.
    static bool lensClearsByLock(const ProjectorModel &prj);
    static bool lensClearsByLock(const LensShiftRange &shift);
    virtual int resolveCollision(const QList<QList<int>> &groups);
    // Bodies that stand in another layout projector's light (between its
    // lens and its image) are moved within their lock ranges, the images
    // kept where they are, to where they shade and overlap the fewest;
    // true when any moved.
    bool clearBodiesFromLight();
    // Whether that step may never leave two bodies overlapping to clear a
    // light (else an overlap weighs as much as a body in a light).
    virtual bool lightClearanceKeepsBodiesApart() const { return false; }
    // The throw (along the lens axis) to the projector's planned image
    // centre; NaN where the shape does not plan one (its distance stands).
    virtual float plannedThrow(const ProjectorModel &) const { return std::numeric_limits<float>::quiet_NaN(); }
    // Where beams cross a ring (the bodies stand across it from their
    // images), the light clearance first gives each row's columns heights
    // of their own: runs of neighbouring columns on levels spread over the
    // lock range, the pattern with the fewest bodies in others' light and
    // overlaps kept; true when any moved.
    virtual bool ringBeamsCross() const { return false; }
    bool staggerRingHeights();
    bool throwLowRowsFromAbove();
    // Bodies whose shadows leave screen dark step back along their throw,
    // their images kept, to where the shadows leave the least; true when
    // any moved. With `fixedLensesOnly` only bodies whose lens cannot shift
    // step back: the others stand where the lock search found least dark.
    bool standBackFromLight(bool fixedLensesOnly = false);
    // The share of the screen no layout projector's light reaches unshaded
    // by another's body (sampled through layoutSurfacePoint, where the
    // layout means to light; 1 where the shape gives no surface point).
    float unlitShare() const;
    // Each projector whose light or body takes part in the dark that
    // shadows leave moves within its lock ranges, its image kept, to where
    // the least of the screen stays dark (sampled finely, bodies kept
    // apart, in the room and on their stands); true when any moved.
    bool settleShadows();
    // Visits the surface the layout means to light at the centres of an
    // across x up grid of layout places (world point, inward normal); false
    // where the shape gives no surface point.
    virtual bool walkLitSurface(int across, int up,
                                const std::function<void(const QVector3D &, const QVector3D &)> &visit) const;
    // Whether the layout means to light the surface at a layout place's
    // width and height ratios (not an open side's).
    virtual bool layoutLights(float widthRatio, float heightRatio) const;
    // Whether the light clearance weighs a body's places by the screen its
    // shadows leave dark (shadow on another image's light costs nothing)
    // rather than by the bodies left in light: where beams cross, no place
    // clears every light.
    virtual bool clearanceWeighsDark() const { return ringBeamsCross(); }
    // What one projector takes part in: bodies in its light, its body in
    // others' light, overlapping bodies (each overlap weighing `overlapCost`).
    static int lightConflictsOf(const ProjectorModel *prj, const QList<ProjectorModel *> &prjs,
                                const QVector3D &margins, const SurfaceTree &surface, int overlapCost);
    // The same weighed by how much of each image a body darkens (a whole
    // image 1), each overlap weighing `overlapCost` images.
    static float lightShadeOf(const ProjectorModel *prj, const QList<ProjectorModel *> &prjs,
                              const QVector3D &margins, const SurfaceTree &surface, float overlapCost);
    // The layout projectors whose light meets another's body.
    int shadedImageCount() const;
    virtual void updateStickToWall();
    virtual void fitToRoom();
    bool placeOnUprightWall();
    bool fitToUprightWall();
    // On the floor or the ceiling a shape takes the turn and place it gives
    // for each and the size given; false on any other wall.
    bool fitToLevelWall(const QVector3D &floorRotation, const QVector3D &floorPosition,
                        const QVector3D &ceilingRotation, const QVector3D &ceilingPosition, float width,
                        float height);
    virtual void setScreenColor(const QColor &color);
    virtual void setGridLineColor(const QColor &color);
    virtual void setBorderColor(const QColor &color);
    virtual bool isPointOnSurface(const QVector3D &point) const;
    virtual void getMoveRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const;
    virtual float calcAzimuth(const QVector3D &centre, const QVector3D &point) const;
    virtual float calcAzimuthFromCenter(const QVector3D &point) const;
    virtual float calcElevation(const QVector3D &centre, const QVector3D &point) const;
    virtual float calcElevationFromCenter(const QVector3D &point) const;
    virtual void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget);
    virtual void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget);
    virtual void createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget);
    virtual void uploadSurfaceVertices();
    virtual void uploadBorderVertices();
    virtual void uploadGridLineVertices();
    virtual int getMaxSurfaceVertices() const;
    virtual int getMaxLineVertices() const;
    virtual void buildQuad(const PointGrid &grid);
    // The local point and normal of a layout place's width and height
    // ratios, where the shape stands its projectors on the normals there;
    // false where it places them otherwise.
    virtual bool layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const;

    // GL set-up: keeps the program and creates the surface, border and
    // grid-line buffers, in this order.
    void initGL(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget);
    void bindSurfaceVAO();
    void releaseSurfaceVAO();
    void bindBackSurfaceVAO();
    void releaseBackSurfaceVAO();
    void bindBorderVAO();
    void releaseBorderVAO();
    void bindGridLinesVAO();
    void releaseGridLinesVAO();
    void bindSurfaceBuffer();
    void releaseSurfaceBuffer();

    // Diagonal in inches of mLayoutImageSize; 0 while no size was computed.
    float getLayoutImageDiagonal() const;
    int getMaxBorderVertices() const;
    void getRotationAxisAngle(QVector3D &axis, float &angle) const;
    // What the scene pass turns the surface normals by: the rotation about
    // getRotationAxisAngle's axis (identity for no rotation).
    QMatrix4x4 getNormalRotation() const;
    void updateViewFacing(const QQuaternion &viewRotation);
    // (nearest, farthest) hit distance of the active layout projectors;
    // (-1, -1) without layout projectors, (99999, 0) with none active.
    QPair<float, float> getPjnDepthRange() const;
    // The active layout projector casting the largest image where it
    // stands (its whole panel over its throw), with that image; null when
    // none casts one.
    ProjectorModel *largestCastImage(QSizeF *image) const;
    void addViewQuad(const PickQuad &quad);

    // Projectors laid out on the screen, sorted by their list index.
    void clearLayoutPrjs();
    void setLayoutPrjs(const QList<ProjectorModel *> &prjs);
    void addLayoutPrj(ProjectorModel *prj);
    void removeLayoutPrj(ProjectorModel *prj);
    void saveLockPjnUndoState();
    void saveLockPjnRedoState();

    // Cuts the group texture into one part per layout projector (row-major,
    // from the top left) and sets each projector's blend edges. prjIndexes
    // are the projectors' indexes in the global list, in mLayoutPrjs order.
    // True when the screen blends in either direction.
    bool calcEdgeBlendTexBound(const QList<int> &prjIndexes);

    // Screen texture: an image, or an MP4 video that loops. False, with the
    // reason in *error, when the file is missing or cannot be read; the
    // texture in place then stays.
    bool openScreenTexture(const QString &file, QString *error = nullptr);
    void delScreenTexture();
    void nextVideoFrame();
    bool reloadScreenTexture();
    // Creates the GL texture of the current picture when it was loaded
    // while no context was current; needs the view's context current.
    bool ensureScreenTexture();

    // One serpentine triangle strip over a point grid (rows alternate
    // direction so that no extra triangles join the bands).
    static void buildGridStrip(int rows, int columns, const PointGrid &points, QVector<QVector3D> &outPoints,
                               const PointGrid &normals, QVector<QVector3D> &outNormals,
                               const TexCoordGrid &tex, QVector<QVector2D> &outTex);
    // The smallest image of the aspect whose grid of cols x rows, overlapping
    // by the blends (percent), covers width x height; invalid when none does.
    static QSizeF coveringImageSize(float width, float height, int cols, int rows, float blendH, float blendV,
                                    float aspect);
    // A count that does not fill rows x ceil(count / rows) leaves the last
    // row short: how many images it holds (0 when a row stays empty).
    // Another plan than the rings' rowColumnsForCount: 7 in 3 rows is 3 3 1 here, 3 2 2 there.
    static int lastRowCount(int count, int rows);
    // The grid's image for a count its rows do not divide: the short last
    // row's images still span the width. A full grid: calcPerImageSize.
    QSizeF unevenGridImageSize(int count, int rows, float aspect) const;
    // The rows (1..kMaxLayoutRows) whose grid for the count makes the
    // smallest images; `rows` wins a tie, then fewer rows.
    int rowsForCount(int count, int rows, float aspect) const;
    // For rings whose short rows spread their images round the width
    // (rowColumnsForCount), the images covering the rows with fewest: `rows`
    // while its outer rows' centres stay on the screen, else as rowsForCount.
    int spreadRowsForCount(int count, int rows, float aspect) const;
    // Closed outline of a point grid as a line strip; corners appear twice.
    static void buildGridBorder(const PointGrid &points, const PointGrid &normals,
                                QVector<QVector3D> &outPoints, QVector<QVector3D> &outNormals);

    // Vertex capacities of the GPU buffers.
    int mMaxSurfaceVertsFlat = 50;
    int mMaxBorderVertsFlat = 50;
    int mMaxSurfaceVertsCurved = 1000;
    int mMaxLineVertsSmall = 2000;
    int mMaxSurfaceVerts = 7000;
    int mMaxLineVerts = 8000;

    // translate(position) x rotate(rotation): carries the meshes into the
    // room (drawn, shadowed, picked, sampled, exported). The base modelMatrix
    // keeps the position alone.
    QMatrix4x4 mTransform;
    bool mShowGridLines = false;
    bool mShowBorder = true;
    bool mShowSizeLabel = false;
    QVector3D mCenter{0.0f, 0.0f, 0.0f};
    double mArcAngles[4] = {0.0, 0.0, 0.0, 0.0};
    float mOpacity = 100.0f;

    // Shape parameters; each shape sets those it uses.
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    float mRadius = 0.0f;
    float mPan = 0.0f;
    float mTilt = 0.0f;
    float mOpenRate = 0.0f;
    float mRingOpening = 0.0f;
    float mCapSize = 0.0f;
    float mTopOpening = 0.0f;
    float mBottomOpening = 0.0f;
    float mFlatRatio = 0.0f;
    float mLegLength = 0.0f;
    float mShapeExtra[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float mUnrolledWidth = 0.0f;
    float mDepth = 0.0f;
    bool mFrontOpen = false;
    bool mBackOpen = false;
    bool mLeftOpen = false;
    bool mRightOpen = false;
    bool mSeeThrough = true;
    float mRadius1 = 0.0f;
    float mRadius2 = 0.0f;
    float mRadius3 = 0.0f;
    QList<float> mArcAngleTable;
    float mArcStep = 0.0f;
    float mModelScale[3] = {1.0f, 1.0f, 1.0f};

    // Edge blend, percent of an image's width (H) or height (V).
    float mBlendH = 10.0f;
    float mBlendV = 10.0f;
    bool mBlendImage = false;
    bool mTextureAutoSplit = true;
    QString mGroupTexturePath;
    int mLayoutInstallation = 1;
    // Metres by which the whole layout moves on the screen.
    float mOffsetH = 0.0f;
    float mOffsetV = 0.0f;
    bool mEllipsoid = false;
    // placement = mTransform, rotationMatrix = rotation only
    BoundingBox mBounds;
    float mScreenGain = 1.0f;
    float mLayoutDistance = 5.0f;
    int mLayoutRule = 1; // 1 by quantity, 2 by distance
    int mRows = 1;
    int mCols = 1;
    QList<int> mFacePrjCounts;
    float mStandHeight = 0.5f;
    int mStickToWall = WallFree;
    bool mInRoomCenter = false;
    QColor mScreenColor = defaultScreenColor;
    QColor mGridLineColor = defaultGridLineColor;
    QColor mBorderColor = defaultBorderColor;
    QString mQtyModel;
    QString mQtyLens;
    QString mDistModel;
    QString mDistLens;
    int mBlendTypeH = 0;
    int mBlendTypeV = 0;
    QList<PickQuad> mViewQuads;

    // Luminance (nit) and illuminance (lx) totals of the screen's latest
    // brightness readout, written by the screen panels.
    float mTotalNit = 0.0f;
    float mTotalLux = 0.0f;

    QSizeF mLayoutImageSize; // invalid until a panel computes it
    int mQtyRows = 1;
    float mDistLumLimit = 200.0f;
    float mQtyLumLimit = 200.0f;
    float mQtyImageSizeLimit = 300.0f;
    int mAnalyzeGraph = 0;
    bool mGraphOn = false;
    bool mPickPointOn = false;
    bool mCollisionFree = true;
    QVector3D mCollisionMargin{0.05f, 0.05f, 0.05f};

    float mOpacityUndo = 0.0f;
    float mOpacityRedo = 0.0f;
    float mBlendUndo[2] = {0.0f, 0.0f};
    float mBlendRedo[2] = {0.0f, 0.0f};
    float mOffsetUndo[2] = {0.0f, 0.0f};
    float mOffsetRedo[2] = {0.0f, 0.0f};
    float mStandHeightUndo = 0.0f;
    float mStandHeightRedo = 0.0f;
    QList<LockPjnState> mLockPjnUndo;
    QList<LockPjnState> mLockPjnRedo;
    QColor mScreenColorUndo;
    QColor mScreenColorRedo;

    QVector3D mViewNormal{0.0f, 0.0f, 0.0f};
    QVector3D mViewRight{0.0f, 0.0f, 0.0f};
    // world point of the last probe on this screen, written by the 3D view
    QVector3D mProbePoint{0.0f, 0.0f, 0.0f};
    bool mTextureLoaded = false;
    bool mTextureVisible = false;
    bool mTextureBlended = true;
    bool mTextureIsVideo = false;
    int mShapeType = ShapeNone;

    QVector<GLVertex> mVertices;
    QVector<GLVertex> mBackVertices;
    QVector<GLVertex> mBorders;
    QVector<GLVertex> mGridLines;
    QOpenGLShaderProgram *mProgram = nullptr;
    OpenGLObj *mSurfaceGL = nullptr;
    OpenGLObj *mBackSurfaceGL = nullptr;
    OpenGLObj *mBorderGL = nullptr;
    OpenGLObj *mGridLinesGL = nullptr;

    // Not owned; sorted by the projectors' mPrjIndex.
    QList<ProjectorModel *> mLayoutPrjs;
    bool mLayoutAssisted = false;
    bool mAutoArranged = false;
    // A dome's layers as the user typed them (0: as its arrangement finds).
    int mTypedLayers = 0;
    // The quantity count is the one its best plan gave, not typed: planned
    // anew, it keeps the plan's bound on the projectors' reach. Rows typed
    // since that plan are typed again on a new one.
    bool mCountPlanned = false;
    bool mPlanRowsTyped = false;
    int mNeededPrjCount = 0;
    // The distance the layout stood its projectors at over the one it was
    // given: above 1 where they stood back to light the screen (a partial
    // dome's band). Their images are that much larger.
    float mLayoutThrowScale = 1.0f;
    Quad3DList mFace3DQuads;
    int mCollisionDir = 0; // 0 left/right, 1 up/down
    QList<LayoutRowProperty *> mRowProps;
    LayoutRowProperty *mAllRowsProp = nullptr;
    bool mSameForAllRows = true;
    QVector<float> mFitWallUndo;
    QVector<float> mFitWallRedo;
    unsigned int mFacing = 0;

    QOpenGLTexture *mTexture = nullptr;
    // The picture mTexture shows (upright, as read), kept for a texture
    // that waits for a GL context.
    QImage mTextureImage;
    QString mTexturePath;
    cv::VideoCapture mVideo;
    int mFrameIntervalMs = 0;
    QTimer mFrameTimer;
    bool mRearProjection = false;

    // Number of layout rows a screen can hold.
    static constexpr int kMaxLayoutRows = 16;

private:
    // The rows (1..kMaxLayoutRows) of the smallest valid imageOf(rows);
    // `rows` wins a tie, then fewer rows.
    static int smallestImageRows(int count, int rows, const std::function<QSizeF(int)> &imageOf);
    void saveFitToWall(QVector<float> &snapshot) const;
    void saveLockPjn(QList<LockPjnState> &snapshot, bool undo);
    void setTextureImage(const QImage &image);
    void releaseTexture();
};

// Rotation-only matrix of a model's Euler angles (pitch, yaw, roll).
QMatrix4x4 makeRotationMatrix(const SceneObjectModel &model);
// Updates the node's model matrix, then its children's, depth first.
void updateSubtreeModelMatrices(SceneObject *node);
