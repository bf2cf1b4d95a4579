#pragma once
// The 3D view: a graphics scene without items that draws the whole picture
// with OpenGL in drawBackground. A frame renders again the depth maps of the
// active projectors a change reached (their own light, or geometry their
// light meets), then one scene pass lights every surface with the projectors
// that can reach each tile.
// It has no signals: it reports through the main page.
//
// Sources: OrvixScene.cpp (object, set-up, frame, default scene),
// OrvixSceneRoom.cpp (room meshes, probe marker), OrvixSceneDepth.cpp (depth
// maps, analysis, probe), OrvixScenePass.cpp (scene pass), OrvixSceneText.cpp
// (text, labels, model meshes), OrvixSceneViews.cpp (view switch, presets, zoom),
// OrvixSceneObjects.cpp (objects entering the scene, change reactions).

#include "GlyphInfo.h"
#include "OpenGLObj.h"
#include "TileLists.h"
#include "ViewCamera.h"
#include "projectors/HeatMapRanges.h"

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVertexArrayObject>
#include <QPointF>
#include <QQuaternion>
#include <QSet>
#include <QVector>
#include <QVector3D>

#include <functional>
#include <vector>

class BlockModel;
class CameraModel;
class Custom3DModel;
class HeatMapLegend;
class KeystoneWarp;
class LabelModel;
class LightingSourceModel;
class MainPage;
class MakeGeo3D;
class MeasureModel;
struct SharedUniform;
class MoveGizmo;
class ProjectorModel;
class QOpenGLBuffer;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QOpenGLWidget;
class QProgressDialog;
class SceneObject;
class SceneObjectModel;
class ScreenShapeModel;
class SpaceModel;
class UndoMememto;
struct SceneUniforms;

// Colours of the move gizmo's axes and highlight, and of the projector arrows.
extern const QColor gizmoRed;
extern const QColor gizmoGreen;
extern const QColor gizmoCyan;
extern const QColor gizmoHighlight;

// One character of a laid-out text: top-left corner, size (caller's units,
// y grows downwards in text terms) and its glyph texture.
struct GlyphPlacement {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    QOpenGLTexture *texture = nullptr;
};
using GlyphPlacements = QVector<GlyphPlacement>;

// One whole-metre number of the room rulers: axis 0 x (back edge), 1 y (back
// right corner), 2 z (left edge), its position along the axis and its number.
struct RulerMark {
    int axis = 0;
    float t = 0.0f;
    int n = 0;
};

class OrvixScene : public QGraphicsScene, protected QOpenGLFunctions
{
public:
    explicit OrvixScene(MainPage *page);
    ~OrvixScene() override;

    // --- object, set-up and frame
    void setGLWidget(QOpenGLWidget *widget);
    QOpenGLWidget *glWidget() const { return mGLWidget; }
    void initSceneRect();
    void initGraphicsScene();
    void initSceneObjects();
    void renewAllModels();
    void requestRebuild();
    void requestRebuildAndAnalysis();
    // The same for the depth maps marked so far (the one above marks them all).
    void requestRebuildAndAnalysisOfMarked();
    void requestRepaint();
    // Writes every model's buffers when everything is dirty (renewal, room,
    // new buffers, undo, open), otherwise only the marked models' and the
    // scene's own small ones.
    void uploadDirtyBuffers();
    // A reaction rebuilt this model's vertex lists: the next frame writes its
    // buffers. Everything else keeps what it last wrote.
    void markModelBuffersDirty(const SceneObjectModel *model) { mDirtyModels.insert(model); }
    // The next upload writes every model's buffers; the second also asks for it.
    void markUploadAll() { mUploadAll = true; }
    void markAllBuffersDirty() { mBuffersDirty = mUploadAll = true; }
    // What the last upload wrote: every model, or only these.
    bool lastUploadWasFull() const { return mLastUploadFull; }
    const QSet<const SceneObjectModel *> &lastUploadedModels() const { return mLastUploadedModels; }
    static QString readShaderSource(const QString &path);
    static QString patchMaxProjectors(const QString &source, int maxProjectors);
    void createUniformBuffer(GLuint *buffer, int bytes);
    bool checkFramebufferStatus();
    void bindVertexAttributes(QOpenGLShaderProgram *program, QOpenGLBuffer *buffer);
    static int dragModeForObject(const SceneObject *obj);
    static bool isPointInRoom(float x, float y, float z);
    // Makes the view's context current and the depth array hold `count`
    // layers (within the projector limit); the frame calls it for the
    // projectors listed.
    void ensureDepthLayers(int count);
    int depthLayers() const { return mDepthLayers; }
    // The most layers, up to `wanted`, the driver takes in one depth array
    // (asked with the view's context current, nothing allocated).
    int depthLayersThatFit(int wanted);
    // Depth arrays made so far (each one a cleared allocation of every layer).
    int depthArrayAllocations() const { return mDepthArrayAllocations; }
    bool isGLInitialized() const { return mGLInitialized; }
    // Why the set-up failed ("" when it did not): shown to the user once.
    QString setupError() const { return mSetupError; }

    // --- depth maps, analysis and probe
    void initShadowMaps();
    void renderDepthMaps(QOpenGLShaderProgram *depthProgram);
    // Gives every active projector (within the limit and the depth layers) its
    // shader slot for this frame: depth layer and uniform-array index. Only
    // active projectors take slots, so the fragment loop never visits another.
    void assignProjectorSlots();
    int projectorSlot(int index) const { return mProjectorSlots.value(index, -1); }
    // The depth maps show the geometry and the projectors, not the view. A
    // map is rendered again when its projector's light or layer changed, or
    // when an object its light meets (where it stood or stands) moved,
    // changed or went; every map when the room, the map size or a change not
    // traced to one object moved the scene revision. Keys of what each map
    // and each object showed catch a move no reaction marked.
    void markSceneChanged() { ++mSceneRevision; }
    quint64 sceneRevision() const { return mSceneRevision; }
    // The projector's own map (its pose, lens or keystone changed, or any
    // setting its analysis reads) and its body as the others see it.
    void markProjectorChanged(const ProjectorModel *prj);
    // Tells the page that the projector is up to date after a change
    // (MainPage::sigProjectorChanged).
    void reportProjectorChanged(ProjectorModel *prj);
    // An object drawn into the maps (block, screen, projector body) changed
    // in place: the maps its bounds meet before or after the change.
    void markGeometryChanged(const SceneObjectModel *object);
    // Depth passes rendered so far (one per frame that rendered any map).
    int depthPassesRendered() const { return mDepthPassesRendered; }
    // Maps rendered so far, and the list indexes of the projectors whose
    // maps the last depth pass rendered.
    int depthMapsRendered() const { return mDepthMapsRendered; }
    const QVector<int> &lastRenderedMaps() const { return mLastRenderedMaps; }
    // The light of a projector as the tile lists bound it: its image's
    // pyramid from the lens (everywhere under a keystone warp).
    static ProjectorCone lightCone(const ProjectorModel *prj);
    // Active screens whose heat map is on and shows (no screen picture over it).
    QList<ScreenShapeModel *> analysedScreens() const;
    // The range of an analysis mode over every analysed screen, from the
    // light sampled on them when the depth maps last changed: what the
    // legend shows and the shader colours by.
    HeatMapRange heatMapRange(int mode) const;
    // Samplings of the ranges so far, and the CPU time of the last one (ms).
    int heatMapRangeRuns() const { return mHeatMapRangeRuns; }
    double heatMapRangeMs() const { return mHeatMapRangeMs; }
    // Per-tile projector lists of the scene pass; off, every fragment visits
    // every projector (the same picture, slower).
    void setTileListsEnabled(bool on) { mTileListsEnabled = on; }
    bool tileListsEnabled() const { return mTileListsEnabled; }
    // A frame that uses no heat map, screen or projection texture, test
    // pattern or keystone is drawn by a program built without them; off, every
    // frame uses the full program (the same picture, slower).
    void setShaderVariantsEnabled(bool on) { mShaderVariantsEnabled = on; }
    bool frameNeedsFullShader() const;
    // A screen with a heat map or a picture: drawn by the full program.
    static bool screenNeedsFullShader(const ScreenShapeModel *screen);
    // The scene pass with the program the frame needs: the lean one unless
    // a projector uses what only the full one has; then screens that need
    // it are drawn by the full one.
    void drawScenePass();
    int probeLightSides(ProjectorModel *prj, ScreenShapeModel *screen) const;
    float probeLuminanceSum() const;
    void updateProbeLuminance(ScreenShapeModel *screen);
    void screenGainChanged(SceneObject *screenNode);
    // The point test of a probe: does projector prjIndex light the scene
    // position pos on the screen? Appends a probe entry when it does.
    bool containsPoint(int prjIndex, ScreenShapeModel *screen, const QPointF &pos);
    // A world point through the current view into scene coordinates (top left
    // origin); w receives the clip-space w when given.
    void worldToScreen(const QVector3D &p, const QMatrix4x4 &model, QPointF &out, float *w = nullptr) const;

    // --- glyph atlas
    void initGlyphTexture();

    // --- room meshes and probe marker
    void buildRoomMeshes();
    void roomAmbientChanged();
    void buildProbeMarker(const QVector3D &point, ScreenShapeModel *screen);
    void updateProbeMarker(const QVector3D &point, ScreenShapeModel *screen);

    // --- scene pass
    void renderScene(QOpenGLShaderProgram *program);
    bool isFloorVisible() const;
    static int projectorSwitches(const ProjectorModel *prj);
    bool isCurrentObject(const SceneObject *obj) const;

    // --- text, labels and model meshes
    void layoutText(const QString &text, float x0, float y0, float height, GlyphPlacements &out,
                    int alignment);
    void drawLegendGlyphs(QOpenGLShaderProgram *program, HeatMapLegend *legend, const GlyphPlacements &glyphs,
                          float height, int glyphUnit, int valueIndex);
    void drawMeasureGlyphs(QOpenGLShaderProgram *program, MeasureModel *measure, const GlyphPlacements &glyphs,
                           float height, int glyphUnit);
    void drawProjectorGlyphs(QOpenGLShaderProgram *program, ProjectorModel *prj, const GlyphPlacements &glyphs,
                             float height, int glyphUnit, int labelPos);
    void drawFlatScreenGlyphs(QOpenGLShaderProgram *program, ScreenShapeModel *screen,
                              const GlyphPlacements &glyphs, float height, int glyphUnit, int labelIndex);
    // One text with one buffer write (more only when it is longer than the
    // buffer): `append` lays one glyph's quad into `vertices`, `upload` writes
    // the list, and each glyph is drawn from its own range with its texture.
    struct GlyphRun {
        GLVertexList *vertices = nullptr;
        OpenGLObj *obj = nullptr;
        int capacity = 0; // vertices the model's buffer takes
        GLenum mode = GL_TRIANGLE_STRIP;
        std::function<void(const GlyphPlacement &)> append;
        std::function<void()> upload;
    };
    void drawGlyphRun(const GlyphPlacements &glyphs, const GlyphRun &run, int glyphUnit);
    static void extendBoundsByGlyphs(class BoundingBox &box, const GlyphPlacements &glyphs);
    static bool anyRoomWallBorder();
    static QVector<RulerMark> rulerMarks(int refType, float w, float h, float d, bool heights);
    // Draws every mesh of a loaded model (nothing for none) through the
    // scene's own vertex array, building the model's buffers first if needed.
    void drawMeshList(MakeGeo3D *model, QOpenGLShaderProgram *program);
    void bindMeshAttributes(QOpenGLBuffer *vertexBuffer, QOpenGLShaderProgram *program);

    // --- views
    void updateProjection();
    void updateViewMatrix();
    void updateViewport();
    void updateScaleMatrix();
    // Viewport, projection and view matrix of every view record.
    void updateAllViews();
    ViewCamera *currentView() const { return mViews.value(mCurrentView); }

    // --- objects entering the scene, change reactions
    // The adds into a list with a limit answer false when the list is full:
    // the model is then neither attached nor listed, and the caller frees it.
    void addSpace(SceneObject *obj, SpaceModel *model);
    bool addScreen(SceneObject *obj, ScreenShapeModel *model);
    bool addLighting(SceneObject *obj, LightingSourceModel *model);
    bool addCamera(SceneObject *obj, CameraModel *model);
    void addBlock(SceneObject *obj, BlockModel *model);
    void addProjector(SceneObject *obj, ProjectorModel *model);
    void renewProjector(ProjectorModel *prj);
    void applyKeystoneWarp(ProjectorModel *prj);
    void prepareNewProjector(ProjectorModel *model);
    void roomSizeChanged(SpaceModel *room);
    void refreshScreenShapes();
    void requestUpdateScene(bool analysis);
    // Every map read back and analysed again, rendered again only where
    // what it shows changed: for updates after edits that moved projectors
    // alone, whose maps the frame that drew the edit rendered already.
    void requestAnalysisOfAllMaps();

    // --- views, presets and zoom (OrvixSceneViews.cpp)
    void setViewType(int type);
    void setPerspectiveFront();
    void setPerspectiveBack();
    void setPerspectiveLeft();
    void setPerspectiveRight();
    void setPerspectiveTop();
    void setPerspectiveBottom();
    void resetPerspective();
    void centerView();
    void restoreViewRotation();
    void zoomView(int step);
    void applyZoom(int step);
    bool isRoomInDepthRange() const;
    void refreshView();

    // --- keyboard commands (OrvixSceneKeys.cpp)
    // The arrow-key commands on the selected projectors; returns false when a
    // move would leave the room (the command stops there).
    bool arrowMoveProjectors(int key, Qt::KeyboardModifiers modifiers, float factor);
    // The delete question's text for the current object.
    QString deleteQuestionText() const;

    // --- undo snapshots (OrvixSceneUndo.cpp)
    // A new heap entry of the state to go back to (an even kind is recorded
    // from the live state under the odd kind below it).
    UndoMememto *createUndoMememto(int kind, SceneObject *sceneObj);
    // The twin of a popped entry: the live state under the kind after it.
    UndoMememto *createRedoMememto(UndoMememto *popped);
    // Applies the entry; false only when the user keeps an added object.
    bool restoreFromMememto(UndoMememto *memento);
    // Puts the models of obj and its subtree back into their lists (a
    // projector also into its screen's layout list); parent is obj's parent.
    void reRegisterModels(SceneObject *obj, SceneObject *parent);
    // Projector ids are their list positions.
    static void renumberProjectorIds();

    // --- mouse interaction (OrvixSceneMouse.cpp)
    // The press algorithm (only once the GL state exists).
    void handleMousePress(QGraphicsSceneMouseEvent *event);
    // One orbit or pan step of the current view by a pointer motion in pixels.
    void orbitView(float dx, float dy);
    void panView(float dx, float dy);
    // Rewrites the rubber band's four overlay vertices (size may be negative).
    void updateRubberBand(double anchorX, double anchorY, double width, double height);
    // Saves the model's pose as the before-state of a move undo entry.
    static void saveBeforeState(SceneObjectModel *model);
    // Records a move undo entry only when the pose differs from the before-state.
    void recordMoveIfChanged(SceneObjectModel *model);
    // Scene position of the last mouse event; a move is measured from it.
    QPointF mLastMousePos{0.0, 0.0};

    // --- picking and hit tests (OrvixScenePick.cpp)
    float screenDistance(const QVector3D &a, const QVector3D &b) const;
    void updateMetresPerPixel(SceneObjectModel *model);
    // Hit tests over the kinds' lists: the first hit fills the kind's slot.
    bool pickLabel(const QPointF &point);
    bool pickBlock(const QPointF &point);
    bool pickCamera(const QPointF &point);
    bool pickLighting(const QPointF &point);
    bool pickScreen(const QPointF &point);
    bool pickMeasurePoint(const QPointF &point);
    ProjectorModel *projectorAtPoint(const QPointF &point);
    bool pickProjectorBodyFace(ProjectorModel *prj, const QPointF &point);
    // True when a projector was hit; the hit one ends the list.
    bool pickProjector(const QPointF &point, QList<ProjectorModel *> &list, bool keep);
    bool selectProjectorsInRect(double x, double y, double width, double height,
                                QList<ProjectorModel *> &list);
    static bool isProjectorInsideRect(const ProjectorModel *prj, const QRectF &rect);
    bool pickMoveGizmoHandle(const QPointF &point);
    bool pickProjectorGizmoHandle(const QPointF &point, ProjectorModel *prj);
    bool updateProjectorHover(const QPointF &point, bool &changed);
    void clearProjectorHighlights();
    void selectProjectorByView(ProjectorModel *prj);
    void selectLabelByClick(LabelModel *model);
    void selectBlockByClick(BlockModel *model);
    void selectLightingByClick(LightingSourceModel *model);
    void selectCameraByClick(CameraModel *model);
    void selectScreenByClick(ScreenShapeModel *model);
    void selectMeasurePointByClick(MeasureModel *measure, int index);
    bool isPointAnalysisOn() const;
    void setSelectedProjectors(const QList<ProjectorModel *> &list);
    // List index of the selected measurement in the current room (-1 none).
    int mSelectedMeasureIndex = -1;
    // Body face (1 to 6, 0 never picked) a click last hit on the projector;
    // the arrow keys read it.
    int pickedBodyFace(const ProjectorModel *prj) const;
    QList<QPair<const ProjectorModel *, int>> mPickedBodyFaces;

    // --- move gizmo and view quads (OrvixSceneQuads.cpp; MoveGizmo.h)
    // View quads of one object through the current view: run after every
    // add, duplicate, move, resize or mesh load of the object.
    void updateScreenViewQuads(ScreenShapeModel *screen);
    void updateCameraViewQuads(CameraModel *camera);
    void updateLightingViewQuads(LightingSourceModel *lighting);
    void updateBlockViewQuads(BlockModel *block);
    void updateMeasureViewQuads(MeasureModel *measure);
    void updateLabelViewQuads(LabelModel *label);
    // Gizmo pick quads, body quads and screen axis directions of a projector.
    ProjectorModel *updateProjectorViewQuads(ProjectorModel *prj);
    // The move gizmo's axis pick quads and plane quadrangles at its target.
    void updateGizmoViewQuads();
    // The six faces of box through model, into out (emptied first).
    void projectBoxFaces(const class BoundingBox &box, const QMatrix4x4 &model,
                         QList<class Quadrangle> &out) const;
    void updateAllScreenViewQuads();
    void updateAllCameraViewQuads();
    void updateAllLightingViewQuads();
    void updateAllBlockViewQuads();
    void updateAllLabelViewQuads();
    void updateAllProjectorViewQuads();
    void updateAllMeasureViewQuads();
    // Every kind's quads and the gizmo's: after any change of the view.
    void updateAllViewQuads();
    // Set-up of the gizmo (context current, scene program linked): construct,
    // GL buffers, handles, first upload.
    void initMoveGizmo();
    // Writes the gizmo's vertices (a frame with dirty buffers).
    void uploadMoveGizmo();
    // Draws the gizmo when the drawing conditions hold (the scene pass's last
    // 3-D step); projView is projection x view of the current view record.
    void drawMoveGizmo(QOpenGLShaderProgram *program, const QMatrix4x4 &projView);
    // After the target moved: its pick quads, then its reference lines.
    void refreshMoveGizmo();
    // Deletes the gizmo and its GPU buffers (the view's context current).
    void releaseMoveGizmo();
    // Normalised view directions of a projector's room axes through the
    // current view (x, y, and z towards the front wall), written by
    // updateProjectorViewQuads; zero for a projector never built.
    struct ProjectorViewAxes {
        QPointF x{0.0, 0.0};
        QPointF y{0.0, 0.0};
        QPointF z{0.0, 0.0};
    };
    ProjectorViewAxes projectorViewAxes(const ProjectorModel *prj) const;
    QList<QPair<const ProjectorModel *, ProjectorViewAxes>> mProjectorViewAxes;

    // --- dragging objects, projector drag and nudge (OrvixSceneDrag.cpp)
    // Drag handlers: (dx, dy) is the pointer motion since the last mouse event
    // in scene units (y down); the gizmo mode comes from the move gizmo.
    void dragLighting(LightingSourceModel *model, double dx, double dy);
    void dragCamera(CameraModel *model, double dx, double dy);
    void dragMeasure(MeasureModel *measure, double dx, double dy);
    void dragBlock(BlockModel *model, double dx, double dy);
    void dragLabel(LabelModel *model, double dx, double dy);
    void dragScreen(ScreenShapeModel *model, double dx, double dy);
    // The pointer motion mapped onto the model's stored position for a gizmo
    // mode (GizmoMode values); the mode defaults to the move gizmo's.
    QVector3D calcDragPosition(SceneObjectModel *model, double dx, double dy);
    QVector3D calcDragPosition(SceneObjectModel *model, double dx, double dy, int gizmoMode);
    void limitPointToRoom(QVector3D &point) const;
    void limitBlockPosition(BlockModel *block, QVector3D &point) const;
    void limitScreenPosition(ScreenShapeModel *screen, QVector3D &point) const;
    // Moves every listed projector by the same pointer motion (gizmoMode: the
    // current projector's picked handle).
    void dragProjectors(const QList<ProjectorModel *> &projectors, double dx, double dy, int gizmoMode);
    // Moves the first listed projector one key step k = (kx, ky) in scene units.
    void nudgeProjector(const QList<ProjectorModel *> &projectors, double kx, double ky);
    void limitProjectorPosition(ProjectorModel *prj, QVector3D &point) const;
    // Step factor of an arrow key for the number of auto-repeats so far
    // (1, 3 above 3, 5 above 10, 10 above 30, 20 from 50).
    static float keyRepeatFactor(int repeatCount);

    // --- projector alignment (OrvixSceneAlign.cpp)
    void arrangeVerticalDirection(ProjectorModel *ref, QList<ProjectorModel *> list);
    void arrangeLateralDirection(ProjectorModel *ref, QList<ProjectorModel *> list);
    void arrangeEqualSpacing(ProjectorModel *ref, QList<ProjectorModel *> list);
    // The last step of every alignment: limit, store, refresh, one undo entry.
    void moveArrangedProjector(ProjectorModel *prj, const QVector3D &pos);

    // --- lifecycle: duplicates, deletes, selection, gizmo target (OrvixSceneLifecycle.cpp)
    // False (nothing attached or listed) when the screen list is full.
    bool add3DScreen(SceneObject *obj, ScreenShapeModel *model, const QString &fileName,
                     QProgressDialog *progress, int shapeType);
    void addLabel(SceneObject *obj, LabelModel *model);
    void addMeasure(MeasureModel *model);
    void duplicateLabel(SceneObject *obj, SceneObject *src, LabelModel *model);
    bool duplicateScreen(SceneObject *obj, SceneObject *src, ScreenShapeModel *model);
    bool duplicateCamera(SceneObject *obj, SceneObject *src, CameraModel *model);
    bool duplicateLighting(SceneObject *obj, SceneObject *src, LightingSourceModel *model);
    void duplicateBlock(SceneObject *obj, SceneObject *src, BlockModel *model);
    void duplicateProjector(SceneObject *obj, SceneObject *src, ProjectorModel *model);
    void delProjector(SceneObject *obj);
    void delScreen(SceneObject *obj);
    void delBlock(SceneObject *obj);
    void delCamera(SceneObject *obj);
    void delLighting(SceneObject *obj);
    void delLabel(SceneObject *obj);
    void delSpace(SceneObject *obj);
    void delMeasure(MeasureModel *model);
    void reloadCustom3D(Custom3DModel *model, QProgressDialog *progress);
    bool replaceCustom3D(Custom3DModel *model, const QString &fileName, QProgressDialog *progress, int shapeType);
    void reloadBlock3D(BlockModel *model);
    void setSelectedObject(SceneObject *obj);
    void setGizmoTarget(SceneObjectModel *model);
    void clearGizmoTarget();
    // The object the move handles are on; null without one.
    SceneObjectModel *gizmoTarget() const;
    // The gizmo's target belongs to the current object (for a room: an end
    // point of its selected measurement); a target left from an earlier
    // selection is neither drawn nor picked.
    bool isGizmoTargetSelected() const;
    // A scene reset: every selection slot, the gizmo target and the current room.
    void clearSelectionSlots();
    // Before a model is destroyed: no slot, gizmo target or probe entry keeps it.
    void forgetRemovedModel(SceneObjectModel *model);

    // --- change reactions (OrvixSceneReactions.cpp)
    // What a reaction brings up to date on a projector; the steps run in
    // the order of this list.
    enum ProjectorStep : unsigned {
        PrjThrowRatio = 1u << 0,
        PrjThrowAngles = 1u << 1,
        PrjFovs = 1u << 2, // the image's and the edge blends' fields of view
        PrjKeystoneWarp = 1u << 3,
        PrjLightFrustum = 1u << 4,
        PrjMeshes = 1u << 5,
        PrjMatrices = 1u << 6, // model and projector-space matrices
        PrjViewQuads = 1u << 7,
        PrjGuideLines = 1u << 8,
        PrjLockRange = 1u << 9,
        PrjUpload = 1u << 10,
    };
    // The frame a reaction ends with; each but the repaint only once the GL
    // state exists, the analysis for the depth maps marked so far. A rebuild
    // writes the buffers of the models the reaction marked (all when none).
    enum class SceneRequest { None, Repaint, Rebuild, RebuildAndAnalysis };
    void requestFrame(SceneRequest request);
    void refreshProjectorState(ProjectorModel *prj, unsigned steps);
    // Marks the projector, runs the steps and requests the frame; nothing
    // without a projector.
    void reactToProjector(ProjectorModel *prj, unsigned steps, SceneRequest request);
    void prjLightTraceChanged(ProjectorModel *prj);
    void pjnLockChanged(ProjectorModel *prj);
    void prjAspectRatioChanged(ProjectorModel *prj);
    void prjInstallationChanged(ProjectorModel *prj);
    void prjLensEditChanged(ProjectorModel *prj);
    // Rebuilds the projector; requests a frame with analysis only when asked.
    void prjPosEditChanged(ProjectorModel *prj, bool update);
    void prjMovedByView(ProjectorModel *prj);
    void prjGuideLineChanged(SceneObject *obj);
    void prjKeystoneChanged(ProjectorModel *prj);
    void refreshProjectors(const QList<ProjectorModel *> &projectors);
    void refreshProjector(ProjectorModel *prj);
    void screenSizeChanged(SceneObject *obj);
    void screenTransformChanged(SceneObject *obj);
    void screenEdgeBlendChanged(ScreenShapeModel *screen);
    void blockSizeChanged(SceneObject *obj);
    void blockTransformChanged(SceneObject *obj);
    void lightSourceTransformChanged(SceneObject *obj);
    void cameraTransformChanged(SceneObject *obj);
    void measureTransformChanged(MeasureModel *measure);
    void labelTransformChanged(SceneObject *obj);
    void labelSizeChanged(SceneObject *obj);
    void spacePropertyChanged(SceneObject *obj);
    // analyzeGraphType is an AnalyzeGraphType (projectors/HeatMapRanges.h).
    void analyzeGraphTypeChanged(int analyzeGraphType);
    void brightnessActiveChanged(bool active);
    void depthAnalysisActiveChanged(bool active);
    // The gizmo's view quads, then its reference lines when there is a gizmo.
    void updateGizmoSteps();
    // A projector's meshes into its buffers, with the view's context current.
    void uploadProjectorMeshes(ProjectorModel *prj);

    // Main page this scene reports to.
    MainPage *mMainPage = nullptr;
    int mInteractionMode = 0;
    QList<ProjectorModel *> mSelectedProjectors;
    LabelModel *mSelectedLabel = nullptr;
    BlockModel *mSelectedBlock = nullptr;
    LightingSourceModel *mSelectedLighting = nullptr;
    CameraModel *mSelectedCamera = nullptr;
    ScreenShapeModel *mSelectedScreen = nullptr;
    MeasureModel *mSelectedMeasure = nullptr;
    int mSelectedMeasureEnd = -1;

    QOpenGLWidget *mGLWidget = nullptr;
    bool mGLInitialized = false;
    bool mInitializing = false;
    // An upload is due; of every model's buffers or only the marked ones'.
    bool mBuffersDirty = false;
    bool mUploadAll = false;
    // Only looked up while walking the registries, so a model deleted since
    // its mark is never touched.
    QSet<const SceneObjectModel *> mDirtyModels;
    bool mLastUploadFull = false;
    QSet<const SceneObjectModel *> mLastUploadedModels;
    bool mAnalysisRequested = false;
    bool mArrangementFrame = false;
    // The arrangement frame's reference: the one map that frame measures.
    // Only compared, never followed (cleared at the end of that frame).
    const ProjectorModel *mArrangementReference = nullptr;
    // Set by a projector duplication: the next frame's distance reports
    // finish the duplicate's placement (cleared at the end of that frame).
    bool mPlacementFrame = false;
    bool mProbeRequested = false;
    bool mSceneRectValid = false;
    QOpenGLFunctions_3_3_Core *mGL33 = nullptr;
    QOpenGLExtraFunctions *mExtra = nullptr;

    QMatrix4x4 mBaseView;
    QList<ViewCamera *> mViews;
    double mMetresPerPixelX = 1.0;
    double mMetresPerPixelY = 1.0;
    double mMetresPerPixelZ = 1.0;
    QVector3D mOrbitAxis{0.0f, 0.0f, 0.0f};
    QQuaternion mViewRotation;
    double mOrbitSpeed = 0.0;
    float mFieldOfView = 50.0f;
    float mAspect = 1.6f;
    QVector3D mEye{0.0f, 8.0f, 10.5f};
    QVector3D mEulerAngles{-16.0f, 0.0f, 0.0f};
    int mCurrentView = 0;

    QOpenGLShaderProgram *mSceneProgram = nullptr;
    QOpenGLShaderProgram *mDepthProgram = nullptr;
    // Uniform locations of the scene program, looked up once after linking.
    SceneUniforms *mUniforms = nullptr;
    int mDepthModelLoc = -1;
    int mDepthSpaceLoc = -1;

    // Room surfaces, selection rectangle and probe marker (CPU lists)
    QVector<GLVertex> mFloorVertices;
    QVector<GLVertex> mCeilingVertices;
    QVector<GLVertex> mBackWallVertices;
    QVector<GLVertex> mLeftWallVertices;
    QVector<GLVertex> mRightWallVertices;
    QVector<GLVertex> mFrontWallVertices;
    QVector<GLVertex> mSelectRectVertices;
    QVector<GLVertex> mProbeMarkerVertices;
    // and their GPU meshes
    OpenGLObj mFloorGL;
    OpenGLObj mCeilingGL;
    OpenGLObj mFrontWallGL;
    OpenGLObj mBackWallGL;
    OpenGLObj mLeftWallGL;
    OpenGLObj mRightWallGL;
    OpenGLObj mTextQuadGL;
    GLVertexList mTextQuadVertices;
    OpenGLObj mProbeMarkerGL;
    OpenGLObj mSelectRectGL;

    // Uniform buffers in set-up order
    enum UniformBlock {
        UboProjectorPosition,
        UboProjectorSpaceMatrices,
        UboProjectorFovs,
        UboEdgeBlendFovs,
        UboProjectorLightDir,
        UboProjectorProperty,
        UboProjectorInvHomography,
        UboLightingProperty,
        UboColorMap,
        UboCount
    };
    GLuint mUniformBuffers[UboCount] = {};
    GLuint mShadowFramebuffer = 0;
    // Depth maps: one layer per projector slot of a 2D array texture, grown
    // by a frame that lists more projectors (the array is sampled through one unit).
    GLuint mDepthTextureArray = 0;
    int mDepthLayers = 0;
    int mDepthArrayAllocations = 0;
    int mUploadedColorMaps = -1; // colour-map generation in the uniform buffer
    QVector<quint64> mLayerTextureVersions; // per projection-texture layer: the texture copied in
    QVector<int> mProjectorSlots; // per projector of the list, -1: no slot
    int mShadedProjectors = 0;    // slots in use
    int mTextQuadCapacity = 100;
    int mSelectRectCapacity = 4;
    int mMatrixStride = 64;
    GlyphAtlas mGlyphs;
    KeystoneWarp *mKeystoneWarp = nullptr;
    HeatMapLegend *mLegend = nullptr;
    QPointF mPressPos{0.0, 0.0};
    QPointF mReleasePos{0.0, 0.0};
    bool mProbeHit = false;
    std::vector<float> mDepthReadBack;
    QMatrix4x4 mLabelOverlayProjection;
    QMatrix4x4 mLabelOverlayView;
    QMatrix4x4 mLegendOverlayProjection;
    QMatrix4x4 mLegendOverlayView;
    bool mAltDown = false;
    bool mCtrlDown = false;
    bool mShiftDown = false;
    MoveGizmo *mMoveGizmo = nullptr;
    QPointF mBandAnchor{0.0, 0.0};
    QPointF mBandSize{0.0, 0.0};
    bool mBandVisible = false;
    bool mBandArmed = false;
    QString mSetupError;
    int mCombinedTextureUnits = 0;
    bool mUpdatingAllViews = false;
    // Frames drawn so far (tests and the benchmark wait on it).
    int mFramesDrawn = 0;
    quint64 mSceneRevision = 1;
    quint64 mDepthRevision = 0;  // scene revision the depth maps show
    quint64 mDepthGlobalKey = 0; // what every map shows (room, size, layers) when rendered
    // Per projector with a layer: what its map was rendered from, and
    // whether its analysis has not seen it yet.
    struct DepthMapState {
        quint64 key = 0;
        bool analysisPending = true;
    };
    QHash<const ProjectorModel *, DepthMapState> mDepthMaps;
    // Per object drawn into the maps: its key and its bounds when they were
    // rendered (a move is marked where it stood too).
    struct DepthObjectState {
        quint64 key = 0;
        bool bounded = true;
        LightReceiver box;
    };
    QHash<const SceneObjectModel *, DepthObjectState> mDepthObjects;
    QSet<const SceneObjectModel *> mTouchedObjects;
    QSet<const ProjectorModel *> mTouchedProjectors;
    std::vector<DepthObjectState> mRemovedDepthObjects; // destroyed before a pass saw them go
    QVector<int> mLastRenderedMaps;
    bool mRereadAllMaps = false;
    int mDepthPassesRendered = 0;
    int mDepthMapsRendered = 0;
    // Light on the analysed screens, sampled from the read-back depth maps:
    // a projector's light again when its map was rendered or its light
    // changed (mHeatLightKeys), every light when the analysed screens
    // changed (mHeatPointsKey, 0: nothing sampled).
    HeatMapSampler mHeatMapSampler;
    QVector<ScreenHeatStats> mHeatMapStats;
    quint64 mHeatPointsKey = 0;
    QHash<const ProjectorModel *, quint64> mHeatLightKeys;
    quint64 mHeatOrderKey = 0;
    int mHeatMapRangeRuns = 0;
    double mHeatMapRangeMs = 0.0;
    bool mTileListsEnabled = true;
    bool mShaderVariantsEnabled = true;
    QOpenGLShaderProgram *mLeanProgram = nullptr;
    SceneUniforms *mLeanUniforms = nullptr;
    std::vector<SharedUniform> mVariantUniforms; // lean program first, full second
    bool mDrawingLean = false;                   // a pass with the lean program is running
    int mFullScreenDraws = 0;                    // screens the full program drew in lean passes
    QList<const SceneObjectModel *> mGizmosDrawn; // models the last scene pass drew a gizmo at
    int mLeanFrames = 0; // frames drawn by the lean program (tests)
    GLuint mTileListTexture = 0;
    int mTileListShape[3] = {0, 0, 0}; // tiles across, tiles up, layers of the texture
    std::vector<quint16> mTileListData;
    // Projection textures: one layer per texture slot, filled from each
    // projector's own texture by a scaled copy every frame it is shown.
    GLuint mProjectionTextureArray = 0;
    int mProjectionTextureLayers = 0;
    GLuint mCopyFramebuffers[2] = {0, 0};
    static constexpr int kProjectionLayerWidth = 1920;
    static constexpr int kProjectionLayerHeight = 1200;
    // The vertex array loaded model meshes are drawn through.
    QOpenGLVertexArrayObject *mMeshVao = nullptr;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    // --- event overrides (mouse: OrvixSceneMouse.cpp, keys: OrvixSceneKeys.cpp)
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void onSceneRectChanged(const QRectF &rect);
    void handleSceneRect(const QRectF &rect);
    void releaseGL();
    void updateProjectionTextureLayers();
    // Which maps of the projector list this pass renders, whether that is
    // all of them, and the objects drawn into them that changed; brings the
    // records of maps and objects up to date.
    struct DepthPlan {
        QVector<bool> render;
        // left out of this frame: neither rendered nor analysed
        QVector<bool> skip;
        bool all = false;
        // every map analysed and sampled again, rendered or not
        bool reread = false;
        QSet<const SceneObjectModel *> changed;
    };
    DepthPlan planDepthMaps();
    quint64 depthGlobalKey() const;
    quint64 depthMapKey(const ProjectorModel *prj, int slot) const;
    // Every object the depth pass draws besides the room: kind, identity
    // and a key of what it draws.
    struct DepthObject {
        int kind = 0;
        const SceneObjectModel *id = nullptr;
        quint64 key = 0;
    };
    std::vector<DepthObject> depthObjects() const;
    // Its box where it stands now; false when it has no bounds.
    bool depthObjectBox(const DepthObject &object, LightReceiver &box) const;
    // Boxes of a mesh list and of a vertex list through a matrix (none for
    // an empty one); false for a mesh list without bounds.
    static bool meshReceiver(const MakeGeo3D *mesh, const QMatrix4x4 &matrix, std::vector<LightReceiver> &out);
    static void vertexReceiver(const QVector<GLVertex> &vertices, const QMatrix4x4 &matrix,
                               std::vector<LightReceiver> &out);
    // A screen's surface as boxes round its parts (see surfaceBoxes).
    static void surfaceReceivers(const QVector<GLVertex> &vertices, int primitive, const QMatrix4x4 &matrix,
                                 std::vector<LightReceiver> &out);
    // What the heat-map sample points depend on, and what one projector's
    // light on them depends on besides its map.
    static quint64 heatPointsKey(const QList<ScreenShapeModel *> &analysed, bool sizes);
    static quint64 heatLightKey(const ProjectorModel *prj);
    // Builds the tile lists of the current view and binds them for the pass.
    void updateTileLists(QOpenGLShaderProgram *program);
    // Boxes around every surface the scene pass lights; false when one of
    // them has no bounds (the lists then reach as far as the view).
    bool lightReceivers(std::vector<LightReceiver> &receivers) const;
    // The text steps of the scene pass
    void drawFloorGlyphs(QOpenGLShaderProgram *program, const GlyphPlacements &glyphs, const QMatrix4x4 &model,
                         const QColor &color, int glyphUnit);
    void drawFloorWords(QOpenGLShaderProgram *program, int glyphUnit);
    void drawRulers(QOpenGLShaderProgram *program, SpaceModel *room, int glyphUnit);
    void drawAxisLetters(QOpenGLShaderProgram *program, SpaceModel *room, int glyphUnit);
    void drawLabels(QOpenGLShaderProgram *program, int glyphUnit);
    void drawProjectorNameLabels(QOpenGLShaderProgram *program, int glyphUnit);
    void drawProjectionDataTexts(QOpenGLShaderProgram *program, int glyphUnit);
    void drawMeasureDistances(QOpenGLShaderProgram *program, int glyphUnit);
    void drawFlatScreenSizeLabels(QOpenGLShaderProgram *program, int glyphUnit);
    void drawLegend(QOpenGLShaderProgram *program, int glyphUnit);
    void bindGlyph(QOpenGLTexture *texture, int glyphUnit);
};
