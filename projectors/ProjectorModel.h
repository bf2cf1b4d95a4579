#pragma once
// One projector of the scene: the data copied from its database record and
// lens, installation and image aspect, lens state, the results the optics and
// the depth-map analysis compute, display options, meshes and GPU buffers.
// Not a Qt object: whoever changes it refreshes the view and the panels.

#include "GeometryRecords.h"
#include "LensShiftRange.h"
#include "OpenGLObj.h"
#include "SceneObjectModel.h"
#include "UstFit.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QMatrix4x4>
#include <QPoint>
#include <QPointF>
#include <QQuaternion>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QVector3D>

#include <array>
#include <vector>
#include <limits>

class MakeGeo3D;
class MeshCache;
class QOpenGLTexture;
class QTimer;
class SceneObject;
class ScreenShapeModel;
class SurfaceTree;
namespace cv {
class VideoCapture;
}

// Height of the projection-data texts and of the name label in the flat views.
constexpr float kPjnDataTextHeight = 0.12f;

enum PrjInstallation : int { InstallDesktop = 0, InstallCeiling = 1 };
enum PrjAspectRatio : int { PrjAR_4_3 = 0, PrjAR_16_9 = 1, PrjAR_16_10 = 2 };
enum GuideLineMode : int { GuideLineAuto = 0, GuideLineAlways = 1, GuideLineOff = 2 };
// Where a projector's lens comes from; travels with the lens part name.
enum PrjLensSource : int { LensSelf = 0, LensOfficial = 1, LensCustom = 2 };

// Text keys of the project file, both ways.
extern const QMap<QString, int> prjInstallationIds;
extern const QMap<int, QString> prjInstallationKeys;
extern const QMap<QString, int> prjAspectRatioIds;
extern const QMap<int, QString> prjAspectRatioKeys;
extern const QMap<QString, int> guideLineModeIds;
extern const QMap<int, QString> guideLineModeKeys;
extern const QMap<QString, int> prjLensSourceIds;
extern const QMap<int, QString> prjLensSourceKeys;

// Gizmo handle colours: x, y, z axis and the hovered handle.
extern const QColor prjGizmoColorX;
extern const QColor prjGizmoColorY;
extern const QColor prjGizmoColorZ;
extern const QColor prjGizmoColorHover;
// A grey the projector panel offers among its default colours.
extern const QColor prjPanelGray;

// Lens snapshot of the undo history, in the order it stores them.
struct PrjLensState {
    float zoom = 0.0f;
    float shiftH = 0.0f;
    float shiftV = 0.0f;
};

struct PrjTextureState {
    QString path;
    QRectF bound;
};

// Minimum and maximum of one projection-lock axis, metres.
struct LockRange {
    float min = 0.0f;
    float max = 0.0f;
};

class ProjectorModel : public SceneObjectModel
{
public:
    ProjectorModel(SceneObject *owner, const QString &modelName, const QString &lensPartName);
    ~ProjectorModel() override;

    // Makes this projector a duplicate of source: data, lens state, display
    // options and results, but not its index, lock, highlight or GPU objects.
    void copyFrom(const ProjectorModel *source);

    void saveLensUndoState();
    void saveLensRedoState();
    void saveTextureUndoState();
    void saveTextureRedoState();

    void setColor(const QColor &color);
    void setNameLabelColor(const QColor &color);
    void setPjnDataColor(const QColor &color);
    void setPjnBorderColor(const QColor &color);
    void setNameLabelBgColor(const QColor &color);
    void setDimensions(float width, float height, float depth);
    void setHdrDimensions(float a, float b, float c);
    // True when the value changed.
    bool setHighlighted(bool highlighted);
    void beforeRemove();
    bool isWithinVerticalFov(float angle) const;
    // Updates the model matrix of obj's model, then of every descendant.
    void updateChildren(SceneObject *obj);

    // Optics (ProjectorOptics.cpp). Lengths metres, angles radians, shift,
    // zoom and offset percent.
    void updateThrowRatio();
    void updateThrowAngles();
    double getPanelAspectValue() const;
    double getImageAspectValue() const;
    // How far the lens lies behind the body position along the light's axis
    // (negative: in front of it); 0 for an ultra-short-throw lens.
    float lensAxisOffset() const;
    // The lens in the world: the point the light leaves from.
    QVector3D getLensPosition() const;
    // The turn from the projector's frame (light along -z, y up) to the
    // world: pitch, then yaw and roll negated.
    QQuaternion turn() const;
    // Turned to face a screen turned by `screenRotation`: its pitch, minus
    // its yaw and roll.
    void faceScreen(const QVector3D &screenRotation);
    void getOpticalAxisPos(float *h, float *v) const;
    // The image at distance d in the image plane, lens axis at (0, 0), y up;
    // the height is negative (top edge is the larger y).
    void calcImageRect(QRectF &rect, float d) const;
    void setInstallation(int installation);
    // A lock offset (x right, y up, z back along the lens axis) in the
    // world, turned as the body is: pitch, yaw and roll.
    QVector3D calcLockPjnOffsetVector(float x, float y, float z) const;
    // The lock's base from the body's place and the lock offset it has.
    void takeLockBase();
    void getLockPjnXRange(float *current, float *min, float *max);
    void getLockPjnYRange(float *current, float *min, float *max);
    void getLockPjnZRange(float *current, float *min, float *max);
    void resetLockPjn();
    void setLockPjnX(float x);
    void setLockPjnY(float y);
    // Where the lens's built-in offset puts the image centre off its axis
    // per metre of throw (x right, y up in the image plane): (0, 0) for a
    // lens that centres its image. A lens shift is not counted.
    QPointF imageCentreSlope() const;
    // Both land an off-axis lens's image centre on `aim`, the point a
    // layout aimed its axis at; a centred lens is left alone, else the
    // throw ratio follows the zoom.
    // centreImageAt moves the body across the axis, so that the image keeps
    // the centred lens's shape; a body that the move would take below its
    // stand (its bottom under `standHeight`) stands on it instead, or stays
    // if it was lower, and is turned as by aimImageCentreAt; one that it
    // would take through `ceiling` hangs under it the same way.
    // aimImageCentreAt keeps the body where it is and turns it about its
    // horizontal axis (`aim` lies in its vertical plane).
    void centreImageAt(const QVector3D &aim, float standHeight = -std::numeric_limits<float>::infinity(),
                       float ceiling = std::numeric_limits<float>::infinity());
    void aimImageCentreAt(const QVector3D &aim);
    void calcLuminanceByImageSize(double width, double height, float gain, float *lux = nullptr,
                                  float *nit = nullptr);
    void calcLuminanceAtDistance(float d, float gain, float *lux = nullptr, float *nit = nullptr);
    float calcIlluminanceAtDistance(float d) const;
    // Luminance (nit) of a screen of the gain under the illuminance (lx).
    static float luminanceOf(float lux, float gain);
    void setUstInfo(const UstFit &fit);

    // Pose, matrices and keystone homography (ProjectorPose.cpp)
    // Frame, rotation, body-model and body-border matrices, then the children.
    void updateModelMatrix() override;
    // Call after updateProjectorFovs.
    void updateProjectorSpaceMatrix();
    void updateProjectorFovs();
    // Half-angles of the image in radians; any pointer may be null.
    void calcVerticalFovs(float *top, float *bottom) const;
    void calcHorizontalFovs(float *left, float *right) const;
    void updateEdgeBlendFovs();
    // Stores the keystone homography and its inverse.
    void setHomography(const QMatrix4x4 &matrix);
    // Image right and up directions in the projector's frame; any pointer may be null.
    void getImageAxes(QVector3D *right, QVector3D *up) const;
    // The light direction and the image's right and up axes in the world,
    // unit length: the frame the scene shader measures a point's angles in.
    void getLightFrame(QVector3D *dir, QVector3D *right, QVector3D *up) const;

    // GPU buffers: creators, bind/release pairs, uploads (ProjectorGL.cpp)
    void createGLObjects(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createBodyGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createGizmoGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createLockRangeGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createBodyBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createFrustumGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createGuideLineGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createPjnBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createShrinkRatioGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createPjnDataGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createKeystoneBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createPjnDataTextGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void createNameLabelBgGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *widget);
    void bindBodyVao();
    void releaseBodyVao();
    void bindGizmoVao();
    void releaseGizmoVao();
    void bindLockPjnRangeVao();
    void releaseLockPjnRangeVao();
    void bindBodyBorderVao();
    void releaseBodyBorderVao();
    void bindFrustumVao();
    void releaseFrustumVao();
    void bindGuideLineVao();
    void releaseGuideLineVao();
    void bindPjnBorderVao();
    void releasePjnBorderVao();
    void bindShrinkRatioVao();
    void releaseShrinkRatioVao();
    void bindPjnDataVao();
    void releasePjnDataVao();
    void bindKeystoneBorderVao();
    void releaseKeystoneBorderVao();
    void bindPjnDataTextVao();
    void releasePjnDataTextVao();
    void bindNameLabelBgVao();
    void releaseNameLabelBgVao();
    // Each writes its whole list at offset 0; an empty list writes nothing.
    void uploadBodyMesh();
    void uploadGizmoMesh();
    void uploadLockPjnRangeMesh();
    void uploadBodyBorderMesh();
    void uploadFrustumMesh();
    void uploadGuideLineMesh();
    void uploadPjnBorderMesh();
    void uploadShrinkRatioMesh();
    void uploadPjnDataMesh();
    void uploadKeystoneBorderMesh();
    void uploadNameLabelBgMesh();
    // body, gizmo, lock range, body border, frustum and guide lines
    void uploadMeshes();

    // Frustum, guide lines, lock range, body border, name label, mesh rebuild (ProjectorMeshes.cpp)
    void createLightFrustum();
    void createGuideLines();
    // Where the ray from origin along dir leaves the room box.
    QVector3D calcRoomWallHit(const QVector3D &origin, const QVector3D &dir) const;
    void createLockPjnRangeMesh();
    void createBodyBorderMesh();
    // textBounds: the name text's extent in its plane, glyph x along x, glyph y along z
    void createNameLabelBgMesh(const BoundingBox &textBounds, int viewType);
    // Rebuilds body, body model, gizmo, lock range, body border and frustum.
    void createMeshes();

    // Projection data texts and lines (ProjectorPjnData.cpp)
    // (width, height) of the projected image: its top and left edge lengths
    QPair<double, double> getImageSize() const;
    QString topWidthText() const;
    QString bottomWidthText() const;
    QString leftHeightText() const;
    QString rightHeightText() const;
    QString bottomHeightText() const;
    QString leftWallDistanceText() const;
    QString backWallDistanceText() const;
    QString pjnDistanceText() const;
    bool showBottomWidthText() const;
    bool showRightHeightText() const;
    QVector3D getDimensionsVector() const;
    void getDimensions(float *width = nullptr, float *height = nullptr, float *depth = nullptr) const;
    void getHdrDimensions(float *a = nullptr, float *b = nullptr, float *c = nullptr) const;
    void calcNameLabelMatrices(QMatrix4x4 &label, QMatrix4x4 &normal, int viewType, float h) const;
    // One glyph rectangle of the label at position 0..8, written into the text buffer.
    void createPjnDataTextQuad(const QRectF &glyph, int viewType, float textHeight, int position);
    // The quad of one more glyph at `position`, not uploaded: a whole text is
    // laid first and written with one uploadPjnDataTextMesh().
    void appendPjnDataTextQuad(const QRectF &glyph, int viewType, float textHeight, int position);
    void uploadPjnDataTextMesh();
    void createNameLabelTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createLeftHeightTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createTopWidthTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createRightHeightTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createBottomWidthTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createBottomHeightTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createLeftWallDistanceTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createBackWallDistanceTextQuad(const QRectF &glyph, int viewType, float textHeight);
    void createPjnDistanceTextQuad(const QRectF &glyph, int viewType, float textHeight);
    // Rebuilds the dimension lines for the current view type; empty while
    // the projector or its projection data are hidden.
    void createPjnDataLines();
    // The dimension lines of a view type, appended to list.
    void buildPjnDataLines(int viewType, GLVertexList &list) const;
    // Room point the label at labelPos (0 name .. 8 projection distance)
    // stands on in a view type, for text of height textHeight; false where
    // that view shows no such label. The glyph builders and the drawings
    // place labels by it.
    bool pjnDataTextAnchor(int labelPos, int viewType, float textHeight, QVector3D *anchor) const;

    // Position gizmo, pick quads, drawing outlines (ProjectorGizmo.cpp)
    void createPositionGizmo();
    void loadArrowModel();
    void updateArrowMatrices();
    void addGizmoPickQuadX(const Quadrangle &quad);
    void addGizmoPickQuadY(const Quadrangle &quad);
    void addGizmoPickQuadZ(const Quadrangle &quad);
    bool isGizmoXPicked(const QPointF &point) const;
    bool isGizmoYPicked(const QPointF &point) const;
    bool isGizmoZPicked(const QPointF &point) const;
    void updateOutlinePoints();
    void updatePjnBorderPoints();
    BoundingBox mGizmoPickBoxX;
    BoundingBox mGizmoPickBoxY;
    BoundingBox mGizmoPickBoxZ;
    QVector<QVector3D> mGizmoPlaneXY;
    QVector<QVector3D> mGizmoPlaneXZ;
    QVector<QVector3D> mGizmoPlaneYZ;
    Quadrangle mGizmoPlaneQuadXY;
    Quadrangle mGizmoPlaneQuadXZ;
    Quadrangle mGizmoPlaneQuadYZ;
    QList<Quadrangle> mGizmoPickQuadsX;
    QList<Quadrangle> mGizmoPickQuadsY;
    QList<Quadrangle> mGizmoPickQuadsZ;
    MakeGeo3D *mArrowModel = nullptr; // shared through the mesh cache
    bool mHasArrowModel = false;
    QList<QMatrix4x4> mArrowMatrices; // x, y, z

    // Body and body model, light trace (ProjectorBody.cpp)
    // Body model code of a model name with the current mIsUst: 0..4, 8, 9, 10.
    int getBodyModelCode(const QString &modelName) const;
    // "Models/..." file of mBodyModelCode, empty when the code has none.
    QString getBodyModelFile() const;
    // Loads the shipped body model when the code changed or none is loaded.
    void load3DModelInQuiet();
    // Rebuilds the simple body, its faces, lens head and marks. Makes at most
    // 327 vertices (UST model body with a folded UST head: 108 + 180 + 39).
    void createBodyMesh();
    void calcFacesBoundingQuad();
    // Other projectors of the list with a body point inside this one's light.
    int calcCollisionByLightTrace(const QList<ProjectorModel *> &projectors) const;
    // Whether the light between this lens and its image meets the other
    // projector's body: rays through a grid over the image window, the
    // body's turned box. The image lies where each ray meets the surface
    // (rays that miss it carry no image), or without one at the throw
    // distance along the axis.
    bool lightMeetsBody(const ProjectorModel &other, const SurfaceTree *surface = nullptr) const;

    // top, bottom, left, right, front, back: box corners in body space
    std::array<QVector<QVector3D>, 6> mBodyFaces;
    // the same faces in window coordinates, written by the 3D view
    std::array<Quadrangle, 6> mBodyFaceQuads;
    Quadrangle mBodyBoundingQuad;
    // left-near, right-near, left-far, right-far
    std::array<QVector3D, 4> mLensHeadTop;
    std::array<QVector3D, 4> mLensHeadBottom;
    // segment pairs of the marks, for the drawing outline
    QVector<QVector3D> mBodyMarkPoints;

    // Depth-map geometry and analysis (ProjectorDepthMap.cpp, ProjectorAnalysis.cpp)
    // Depth maps: width x height floats of the depth pass, rows bottom-up,
    // 1.0 where nothing was hit. Angles in radians, h right, v up.
    static float linearDepth(float d);
    // Linear depth of pixel (x, y), y counted from the image's top row.
    static float linearDepthAt(const float *depthMap, int x, int y);
    static void depthPixelToAngles(int x, int y, float fovH, float fovV, float *h, float *v);
    static void anglesToDepthPixel(float fovH, float fovV, float h, float v, int *x, int *y);
    // World point at linear depth L on the ray (h, v) from the body position.
    QVector3D anglesToWorld(float L, float h, float v) const;
    // World point at linear depth L on the pixel's ray from the lens position.
    QVector3D depthPixelToWorld(int x, int y, float L) const;
    QVector3D pixelSurfacePoint(const float *depthMap, int x, int y, float offset) const;
    QVector3D pixelSurfacePoint(int x, int y, const float *depthMap, float offset) const;
    QVector3D probePixelToWorld(const float *depthMap, float offset) const;
    void scanPjnBorderPixels(QPoint *leftTop, QPoint *rightBottom) const;
    // Size of one image pixel on the surface hit, millimetres.
    float calcPixelSize(int x, int y, const float *depthMap) const;
    bool isPixelOnScreen(int x, int y, const float *depthMap, const ScreenShapeModel *screen,
                         QVector3D *point = nullptr) const;
    // pixels: at least three; the first and third span the grid tested after them.
    bool anyPixelOnScreen(const float *depthMap, const ScreenShapeModel *screen, const QList<QPoint> &pixels) const;
    bool isPixelInPjnBorder(int x, int y) const;
    void analyzeDepthMap(const float *depthMap);
    void calcMinMaxPjnDistance(const float *depthMap);
    // False when this projector does not light the probed point.
    bool calcProbeLuminance(const float *depthMap, QVector3D *point);
    void clearScreenOutlines();
    // middles of the top, left, right and bottom border
    std::array<QVector3D, 4> mProjEdgeCenters;
    QVector3D mProjTopCenter{0.0f, 0.0f, 0.0f};
    QVector3D mProjBottomCenter{0.0f, 0.0f, 0.0f};
    QVector3D mProjDistanceMinPoint{0.0f, 0.0f, 0.0f};
    QVector3D mProjDistanceMaxPoint{0.0f, 0.0f, 0.0f};
    float mPixelSizeAtMin = 0.0f;
    float mPixelSizeAtMax = 0.0f;
    // linear depth at the probe point, written by calcProbeLuminance
    float mProbeDistance = 0.0f;
    QVector<QVector3D> mGridNodePoints;
    // (h, v) ray angles of the grid nodes
    QVector<QPointF> mGridNodeAngles;
    // dome coverage: shares of the image width and height, longitudes and latitudes in radians
    float mShrinkRatioH = 1.0f;
    float mShrinkRatioV = 1.0f;
    float mLongitudeL = 0.0f;
    float mLongitudeR = 0.0f;
    float mLatitudeT = 0.0f;
    float mLatitudeB = 0.0f;
    QVector<QPoint> mShrinkRatioPixels;

    // Projection outline on screens, keystone border (ProjectorOutline.cpp)
    // The region of the depth map that lands on screen, as pixel chains with their world points.
    void setPjnScreenOutline(const float *depthMap, ScreenShapeModel *screen);
    void setPjnFlatScreenOutline(const float *depthMap, ScreenShapeModel *screen);
    void setPjnNonFlatScreenOutline(const float *depthMap, ScreenShapeModel *screen);
    // The keystone-corrected image's outline on whatever it falls, one closed
    // line strip of at most mMaxOutlineVerts vertices.
    void createKeystoneBorder(const float *depthMap);

    // Projection textures and slots (ProjectorTexture.cpp)
    // Texture, video and slot given up.
    void removeProjectionTexture();
    // The share (fractions of the picture, top counted in the flipped picture)
    // of an image or "mp4" video; false and nothing changed when the file
    // cannot be read, with the reason naming the file in *error.
    bool loadProjectionTexture(const QString &path, double left, double top, double width, double height,
                               QString *error = nullptr);
    bool loadProjectionTextureFile(const QString &path, QString *error = nullptr);
    bool reloadProjectionTexture();
    // One tick of mVideoTimer: the next frame, or a rewind at the end.
    void updateVideoFrame();
    // Makes the texture of a loaded picture whose load had no GL context; needs the view's context.
    bool ensureProjectionTexture();
    // Frees the slot map entries that refer to this projector; the destructor calls it.
    void releaseTextureSlot();

    // Buffer capacities in vertices
    // the largest simple body the builder makes: UST sections, folded head and marks
    int mMaxBodyVerts = 327;
    int mMaxGizmoVerts = 350;
    int mMaxLockRangeVerts = 40;
    int mMaxBodyBorderVerts = 30;
    int mMaxFrustumVerts = 50;
    int mMaxGuideLineVerts = 30;
    int mMaxOutlineVerts = 6241;
    int mMaxPjnDataTextVerts = 80;
    int mMaxNameLabelBgVerts = 8;
    int mMaxPjnDataVerts = 50;

    QMatrix4x4 mFrameMatrix;
    QMatrix4x4 mBodyBorderMatrix;
    QMatrix4x4 mBodyModelMatrix;
    QMatrix4x4 mRotationMatrix;
    QMatrix4x4 mBodyModelRotation;
    QMatrix4x4 mProjectorSpaceMatrix;
    QMatrix4x4 mHomography;
    QMatrix4x4 mInvHomography;

    // Identity and database data
    QString mModelName;
    QString mLensPartName;
    int mLensSource = LensSelf;
    QString mSeries;
    int mResolutionW = -1;
    int mResolutionH = -1;
    int mPanelAspect = PrjAR_16_10;
    // body width, height, depth
    QVector3D mDimensions{0.432f, 0.181f, 0.345f};
    // the third value is the lens extension
    QVector3D mHdrDimensions{0.216f, 0.181f / 3.0f, 0.0f};
    float mLensExt = 0.0f;
    float mBriRatio = 100.0f;
    float mPupilWide = 0.0f;
    float mPupilTele = 0.0f;
    float mBrightness = 0.0f;
    double mThrowRatioMin = 0.0;
    double mThrowRatioMax = 0.0;
    double mDistanceMin = 0.0;
    double mDistanceMax = 0.0;
    float mImageSizeMin = 0.0f;
    float mImageSizeMax = 0.0f;
    LensShiftRange mDbLensShift;
    bool mIsUst = false;
    bool mIsUstModel = false;
    UstFit mUstFit;

    // Installation, aspect and lens state
    int mInstallation = InstallDesktop;
    int mImageAspect = PrjAR_16_10;
    double mThrowRatio = 0.0;
    float mZoom = 100.0f;
    float mOffset = 50.0f;
    LensShiftRange mLensShift;
    bool mKeystoneActive = false;
    float mKeystoneH = 0.0f;
    float mKeystoneV = 0.0f;
    float mKeystoneRot = 0.0f;
    // top, left, right, bottom edge of the corrected image, (h, v) ray angles
    std::array<QVector<QPointF>, 4> mKeystoneLines;
    float mShrinkRatio = 1.0f;
    float mShrinkRatioLimit = 0.6f;

    // Projection lock: body position = mLockBase + turned mLockOffset
    bool mLockPjn = false;
    QVector3D mLockOffset{0.0f, 0.0f, 0.0f}; // horizontal, vertical, axial
    QVector3D mLockBase{0.0f, 0.0f, 0.0f};
    LockRange mLockRangeX{-1.0f, 1.0f};
    LockRange mLockRangeY{-1.0f, 1.0f};
    LockRange mLockRangeZ{0.0f, 1.0f};
    // Placement around a round screen's centre: distance from the centre (or
    // from the curvature centre), distance from the surface (curved and
    // partial-dome screens), angle around the centre in degrees.
    bool mAlignToCenter = false;
    float mCenterDistance = 0.0f;
    float mSurfaceDistance = 0.0f;
    float mCenterAngle = 0.0f;

    // Computed results
    float mThrowAngleH = 0.0f;
    float mThrowAngleV = 0.0f;
    // half-angles: top, bottom, left, right
    std::array<float, 4> mProjFovs{{0.0f, 0.0f, 0.0f, 0.0f}};
    float mProjFovH = 0.0f;
    float mProjFovV = 0.0f;
    // blend zone widths in pixels and their inner-edge angles: left, right, top, bottom
    std::array<int, 4> mEdgeBlendBounds{{0, 0, 0, 0}};
    std::array<float, 4> mEdgeBlendFovs{{0.0f, 0.0f, 0.0f, 0.0f}};
    float mNit = 706.0f;
    float mLux = 2217.0f;
    float mProjDistance = 1.0f;
    float mProjDistanceMin = 0.0f;
    float mProjDistanceMax = 0.0f;
    QVector3D mProjCenterPoint{0.0f, 0.0f, 0.0f};
    // top-left, top-right, bottom-left, bottom-right
    std::array<QVector3D, 4> mImageCorners;
    QVector<QPoint> mProjBorderPixels;
    QVector<QPoint> mProjTopPixels;
    QVector<QPoint> mProjRightPixels;
    QVector<QPoint> mProjBottomPixels;
    QVector<QPoint> mProjLeftPixels;
    QPoint mProbePixel{0, 0};
    QVector3D mProbePoint{0.0f, 0.0f, 0.0f};
    QList<QVector<GLVertex>> mScreenOutlineSegments;
    QList<QVector<QPoint>> mScreenOutlinePixelSegments;
    int mScreenOutlineCount = 0;
    std::array<QVector3D, 9> mProjDataTextPos;
    ScreenShapeModel *mProjScreen = nullptr;
    // A duplicate placed roughly: the frame after its duplication moves it
    // so that its image's top-left corner lies at this offset (metres, along
    // the screen's own x and y) from the screen's top-left corner.
    bool mPendingPlacement = false;
    QPointF mPlacementOffset{0.0, 0.0};
    int mPrjIndex = -1;

    // Layout results on the projector's screen
    float mLayoutWRatio = 0.0f;
    float mLayoutHRatio = 0.0f;
    int mLayoutRow = 0;
    // left, right, top, bottom
    std::array<float, 4> mBlendEdgePercents{{0.0f, 0.0f, 0.0f, 0.0f}};

    // Display options and colours
    bool mShowBody = true;
    bool mShowPjnBorder = true;
    bool mShowPjnData = false;
    bool mShowNameLabel = false;
    bool mShowLightFrustum = true;
    bool mShowLightTrace = false;
    bool mShowGridNode = false;
    bool mShowShrinkRatio = false;
    int mFrustumType = 0;
    int mGuideLineMode = GuideLineAuto;
    int mGuideLineAlign = 0;
    bool mRearProjection = false;
    int mTestPatternType = 0;
    QColor mTestPatternColor{255, 0, 0};
    int mGridNodesH = 11;
    int mGridNodesV = 11;
    QColor mColor;
    QColor mNameLabelColor{255, 255, 255};
    QColor mNameLabelBgColor{128, 128, 128};
    bool mNameLabelBgVisible = false;
    QColor mProjDataColor{49, 224, 224};
    QColor mProjBorderColor{255, 255, 255};
    bool mHighlighted = false;
    int mGizmoHighlight = 0;

    // Projection texture and video
    bool mTextureVisible = false;
    bool mHasTexture = false;
    QString mTexturePath;
    // x from the left, y from the bottom, width, height: fractions of the picture
    QRectF mTextureBound{0.0, 0.0, 0.0, 0.0};
    int mTextureSlot = -1;
    QOpenGLTexture *mProjTexture = nullptr;
    // A number no other texture of the program had: set whenever
    // mProjTexture is replaced, so the view copies a picture only when new.
    quint64 mTextureVersion = 0;
    bool mIsVideoTexture = false;
    int mFrameInterval = 0;
    cv::VideoCapture *mVideoCapture = nullptr;
    QTimer *mVideoTimer = nullptr;

    // Undo snapshots
    PrjLensState mLensUndo;
    PrjLensState mLensRedo;
    PrjTextureState mTextureUndo;
    PrjTextureState mTextureRedo;
    QColor mColorUndo;
    QColor mColorRedo;
    int mImageAspectUndo = PrjAR_16_10;
    int mImageAspectRedo = PrjAR_16_10;
    int mInstallationUndo = InstallDesktop;
    int mInstallationRedo = InstallDesktop;
    // Model and lens before and after the last replacement.
    QString mPrevModelName;
    QString mNextModelName;
    QString mPrevLensName;
    QString mNextLensName;

    // Meshes: CPU vertex lists, each mirrored by one GPU buffer
    GLVertexList mBodyVertices;
    GLVertexList mGizmoVertices;
    GLVertexList mLockRangeVertices;
    GLVertexList mBodyBorderVertices;
    GLVertexList mFrustumVertices;
    GLVertexList mGuideLineVertices;
    GLVertexList mProjBorderVertices;
    GLVertexList mShrinkRatioVertices;
    GLVertexList mProjDataVertices;
    GLVertexList mKeystoneBorderVertices;
    GLVertexList mProjDataTextVertices;
    GLVertexList mNameLabelBgVertices;
    // drawing views: outline segments in body space, border polyline in world space
    QVector<QVector3D> mOutlinePoints;
    QVector<QVector3D> mProjBorderPoints;

    OpenGLObj *mBodyGLObj = nullptr;
    OpenGLObj *mGizmoGLObj = nullptr;
    OpenGLObj *mLockRangeGLObj = nullptr;
    OpenGLObj *mBodyBorderGLObj = nullptr;
    OpenGLObj *mFrustumGLObj = nullptr;
    OpenGLObj *mGuideLineGLObj = nullptr;
    OpenGLObj *mProjBorderGLObj = nullptr;
    OpenGLObj *mShrinkRatioGLObj = nullptr;
    OpenGLObj *mProjDataGLObj = nullptr;
    OpenGLObj *mKeystoneBorderGLObj = nullptr;
    OpenGLObj *mProjDataTextGLObj = nullptr;
    OpenGLObj *mNameLabelBgGLObj = nullptr;

    // Body model and bounds
    MakeGeo3D *mBodyModel = nullptr;
    bool mHasBodyModel = false;
    int mBodyModelCode = -1;
    MeshCache *mMeshCache = nullptr;
    BoundingBox mBodyBounds;
    // clearance around the body for the collision and inside-the-room tests
    QVector3D mBodyMargins{0.05f, 0.05f, 0.05f};
    float mLensOffsetDepth = 0.193f;
    float mLensOffsetHeight = 0.141f;
};
