#pragma once
// Full-dome screen: a sphere or ellipsoid shell open at the bottom, with an
// optional vertical gap (ring opening), turned by pan and tilt. Projectors
// are laid out on it in layers around its vertical axis.

#include "ScreenShapeModel.h"

#include "core/LayoutMath.h"

#include <QList>
#include <QVector>

#include <array>

// One layer of projectors around a dome.
struct LayoutRowInfo {
    int prjCount = 0;
    // elevation of the layer's image centres above the base plane, radians
    float theta = 0.0f;
    // metres from the image centres (first layer); every projector of the
    // layer records it as its distance to the screen
    float pjnDistance = 0.0f;
};

// Dome grids: rows from the zenith down to the rim; each row holds the inner
// face (N samples) and then the outer face in reverse (N samples).
void makeDomeSurfaceGrid(float radius, float openRate, float ringOpening, float tilt, float pan,
                         PointGrid &positions, PointGrid &normals, TexCoordGrid &texCoords);
void makeEllipsoidDomeSurfaceGrid(float radius, float radius2, float radius3, float openRate,
                                  float ringOpening, float tilt, float pan, PointGrid &positions,
                                  PointGrid &normals, TexCoordGrid &texCoords);

class FulldomeModel : public ScreenShapeModel
{
public:
    explicit FulldomeModel(SceneObject *owner);
    ~FulldomeModel() override;

    void updateModelMatrix() override;
    void setScreenShape() override;
    int getBorderPrimitive() const override;
    // Domes choose rows only: the answer is (rows, rows).
    QPair<int, int> calcBestQuantityLayout(float aspect, float sizeLimit, float lumLimit, const QString &model,
                                           const QString &lens) const override;
    // count is ignored: the projectors per layer follow from the layers.
    QSizeF calcPerImageSize(int count, int rows, float aspect) const override;
    void calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios) override;
    // pjnDist is ignored: the distances come from mLayoutDistance and the layers.
    void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist) override;
    int resolveCollision(const QList<QList<int>> &groups) override;
    // A full dome's rings hold every body apart; a half dome's trades as others do.
    bool lightClearanceKeepsBodiesApart() const override { return mShapeType == ShapeFulldome; }
    float plannedThrow(const ProjectorModel &prj) const override;
    bool isPointOnSurface(const QVector3D &point) const override;
    float calcAzimuth(const QVector3D &centre, const QVector3D &point) const override;
    float calcAzimuthFromCenter(const QVector3D &point) const override;
    float calcElevation(const QVector3D &centre, const QVector3D &point) const override;
    float calcElevationFromCenter(const QVector3D &point) const override;
    void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;
    void uploadGridLineVertices() override;
    int getMaxSurfaceVertices() const override;

    virtual void createScreen();
    virtual void createBorder();
    virtual void createGridLines();
    virtual void saveSizeUndoState();
    virtual void saveSizeRedoState();

    void makeScreenVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals,
                            QVector<QVector2D> &texCoords, QVector<QVector3D> &backPositions,
                            QVector<QVector3D> &backNormals, bool withBack);
    void makeBorderVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals) const;
    void makeGridLineVertices(QVector<QVector3D> &positions, QVector<QVector3D> &normals) const;
    // Height from the lowest point to the top of the untilted dome.
    float calcDomeHeight() const;
    QList<LayoutRowInfo> &getLayoutRowInfos() { return mLayoutRowInfos; }

    // The layout works on the surface as it is drawn, in the dome's own
    // frame (core/LayoutMath): origin in the centre of the drawn sphere or
    // ellipsoid, turned by tilt and pan as the mesh is. Screen-local matrix
    // of that frame; the world's is mTransform * layoutFrame().
    QMatrix4x4 layoutFrame() const;
    QVector3D layoutCentreWorld() const;
    // Radii along the frame's x, y and z (equal for a sphere).
    QVector3D layoutRadii() const;
    // A world point in the frame, scaled onto the unit sphere: its
    // direction gives the angles the mesh's grid is spanned by.
    QVector3D layoutDirectionOf(const QVector3D &worldPoint) const;
    // Elevation where the lowest layer starts: the equator, or the rim of a
    // cap that ends above it.
    float layoutBaseElevation() const;
    // The open rate the shell is built with (a half dome's follows its cap).
    virtual float shellOpenRate() const;
    // World point and inward normal at an elevation and azimuth of the frame.
    SurfacePoint layoutPoint(float el, float az) const;
    // Arcs of the drawn surface (the sphere's, or the ellipsoid's), by which
    // images and layers are measured: along the front meridian between two
    // elevations, and along the parallel at elevation `el` from azimuth
    // `from` turning by `sweep` (radians).
    float layoutMeridianArcLen(float el1, float el2) const;
    double layoutParallelArcLen(double el, double from, double sweep) const;
    // The parallel's arc over the azimuths the ring covers.
    double layoutRingArcLen(double el) const;
    // The same at width and height ratios: elevation hr * 90 degrees, the
    // azimuths of the covered ring spread over wr (calcDomeAzimuth).
    SurfacePoint layoutPointAt(float wr, float hr) const;
    // A projector position outside the shell (a stand lift can push it
    // past a shallow cap's rim, where it would light the dome's back) moved
    // toward the axis at its height until a body's length inside.
    QVector3D keepInsideShell(const QVector3D &position) const;

    // The dome's axis in the world (its frame's y).
    QVector3D layoutAxis() const;
    // Stands a projector of the lowest layer for the image centre at (wr,
    // hr) from the distance and turns it to it, as the layout does (the
    // arrangement measures its reference where that layer stands).
    void standForLowestLayer(ProjectorModel &prj, float wr, float hr, float distance) const;
    // Where the projector's image centre and the middles of its edges land
    // on the shell (its whole ellipsoid), as the analysed frame measures
    // them: mProjCenterPoint, mProjEdgeCenters and mProjDistance. False, and
    // nothing written, when the lens stands outside the shell.
    bool castImageOnShell(ProjectorModel &prj) const;
    // The same into the given places (any may be null): the centre, the
    // edges top, left, right, bottom, the depth along the lens axis.
    bool castImage(const ProjectorModel &prj, QVector3D *centre, std::array<QVector3D, 4> *edges,
                   float *depth) const;
    // The layout tried on stand-ins for the dome's projectors: laid out on
    // the rows at the distance as the dome's own would be, the reference
    // the first, then the dome's collision step; the overlapping pairs left
    // (the screen's margins). The dome's layout is as it was afterwards.
    // `shaded`: where no pair is left, the bodies are cleared from the light
    // as the layout does and the images a body still shades counted there.
    // `asLaidOut`: the layers placed as the layout itself places them (a
    // half dome's lowest stood back), not on their rings.
    int trialOverlaps(const QList<ProjectorModel *> &standIns, const QList<LayoutRowInfo> &rows, float distance,
                      int *shaded = nullptr, bool asLaidOut = false);

    // Width and height ratios and layer of every layout projector from the layers.
    void calcLayerWratios();

    QList<LayoutRowInfo> mLayoutRowInfos;
    // radius, radius 2, radius 3, open rate, ring opening, pan, tilt, ellipsoid
    QVector<float> mSizeUndo;
    QVector<float> mSizeRedo;

    static constexpr int kSurfaceCapacity = 3000;
    static constexpr int kBorderCapacity = 500;
    static constexpr int kGridLineCapacity = 3000;

protected:
    // Where the layout stood the upper layers' rings (the layout frame): the
    // reference's height, the image height they keep and the distance from
    // the axis they fall back to. Not saved: a collision step that finds
    // none lifts no layer.
    struct LayerRings {
        bool valid = false;
        float height = 0.0f;
        float imageHeight = 0.0f;
        float fallback = 0.0f;
    };
    LayerRings mLayerRings;
    // An upper-layer projector on its ring `lift` metres above (below 0:
    // below) the reference's height, along the axis, turned to its image
    // centre; false, and nothing moved, when no ring was laid out or the
    // lift would take it out of the shell.
    bool standOnRing(ProjectorModel &prj, float lift) const;
    // A lowest-layer projector turned down (the body stays) until its image
    // reaches `pastRim` radians past the rim; an image that reaches already
    // is left as it is.
    void reachDownToRim(ProjectorModel &prj, float pastRim) const;
    // The projector turned down (the body stays) until its image's bowed
    // lower edge reaches no higher than `elevation` (radians, layout frame),
    // its planned image centre following; true when it turned.
    bool reachDownTo(ProjectorModel &prj, float elevation) const;
    // An upper-layer projector whose image leaves dark between its lower
    // edge and the images of the layer below, turned down (the body stays)
    // as little as closes it; true when it turned.
    bool meetLayerBelow(ProjectorModel &prj, const QList<ProjectorModel *> &below) const;
    // How far past its rim a half dome's lowest images reach: the rim stands
    // on the floor.
    static constexpr float kHalfdomePastRim = 0.01f;
    // A lowest-layer projector of a half dome, one of an even count, moved
    // half a column round the axis, its image kept: it stands before a seam
    // of the images across the axis rather than an image's middle.
    void standBesideOpposite(ProjectorModel &prj, int count) const;
    // A lowest-layer projector of a half dome that throws across the axis,
    // stepped back from it at its height toward the wall behind, as far as
    // the shell and the room leave room and a longer throw of its zoom
    // still covers what its planned image did; turned down to the rim.
    void standBackToWall(ProjectorModel &prj) const;
    // An upper-layer projector of a half dome whose lens shifts, turned down
    // (the body stays) with its image raised by the lens's highest shift,
    // its image centre kept: a body pitched up shows the lights across its
    // length as well as its height. False, and put back, where the raised
    // image would reach less high, or give up more than half of what it
    // reaches round past `halfPitch` (half its layer's column, radians).
    bool levelByLensShift(ProjectorModel &prj, float halfPitch) const;
    // Whether the layout stands the lowest layer back: a half dome's by
    // quantity, not in a trial.
    bool standsLowestBack() const { return mShapeType == ShapeHalfdome && mLayoutRule == 1 && !mTrialLayout; }
    bool mTrialLayout = false;
    // Set while the collision step tries lifts that keep the images' height.
    bool mKeepImageHeights = false;
    // Set while a half dome's layers rise by the shadows their bodies leave
    // unfilled rather than by how many bodies stand in light.
    bool mLiftByShadows = false;
    // Upper layers whose bodies stand in the way of a lower layer's rise or
    // sink (not below the stand), each as a whole, half a body's height at a
    // time, as far as leaves the fewest in the way; true when any moved.
    virtual bool liftCrowdingLayers(const QVector3D &margins);
    // The dome from its equator (or its rim) up, as much surface to every
    // point; `across` points round the equator, `up` rings.
    bool walkLitSurface(int across, int up,
                        const std::function<void(const QVector3D &, const QVector3D &)> &visit) const override;
    // Shadows that no other image fills, of the given projectors' bodies in
    // their lights, counted where a mover casts or takes them: behind the
    // middle and the corners of each body in a light, the points no other
    // light reaches past the body.
    int unfilledShadows(const QList<const ProjectorModel *> &prjs, const QList<const ProjectorModel *> &movers,
                        const QVector3D &margins) const;
    // Of the given projectors, those whose image centre misses the shell's
    // surface or is hidden from the lens by another's body.
    int imageCentresMissed(const QList<const ProjectorModel *> &prjs) const;
    // Points of the surface below an elevation (radians), a few degrees
    // apart, that none of the given projectors' images reaches (bodies
    // aside): seams left between layers.
    int unlitPoints(const QList<const ProjectorModel *> &prjs, float below) const;
    // How tall (elevation, radians) an image is whose edges leave the ray to
    // its centre by above and below, cast from the lens to the target (both
    // in the layout frame).
    float imageHeightFrom(const QVector3D &lens, const QVector3D &target, float above, float below) const;
    // The distance from the axis, at a height of the frame, from which an
    // image cast across the axis at the target is imageHeight tall.
    float ringRadiusFor(const QVector3D &target, float height, float imageHeight, float above, float below,
                        float fallback) const;
    // How far (azimuth, radians) the projector's image reaches to either side
    // of the target; below 0 when it reaches the zenith.
    float imageAzimuthReach(const ProjectorModel &prj, const QVector3D &target) const;
    // The grid of the current values (ellipsoid or sphere).
    void buildGrid(PointGrid &positions, PointGrid &normals, TexCoordGrid &texCoords) const;
    // The same with its rows and its columns per face (rows 0 for none).
    struct Grid {
        PointGrid points;
        PointGrid normals;
        TexCoordGrid texCoords;
        int rows = 0;
        int n = 0;
    };
    Grid currentGrid() const;
    // Lines along that grid (`what` names them in the log): `draw` gets its
    // rows and its columns per face and adds the segments between grid
    // places (row, column) with `segment`.
    using OutlineSegment = std::function<void(int r0, int c0, int r1, int c1)>;
    void makeOutline(const char *what, QVector<QVector3D> &positions, QVector<QVector3D> &normals,
                     const std::function<void(int rows, int n, const OutlineSegment &segment)> &draw) const;
    LayoutRowProperty *rowProperty(int row) const;
    // Local centre of the dome's sphere for the given open rate.
    QVector3D sphereCentre(float openRate) const;
};

// Where a first-layer projector stands to hit (wr, hr) from distance d:
// the world position; pitch and yaw in radians. One that would stand lower
// than its body's half height above the stand height is lifted onto the
// stand, keeping its throw (calcDomeStandPoint).
QVector3D calcDomeProjectorPose(const FulldomeModel &dome, float wr, float hr, float distance, float &pitch,
                                float &yaw, float bodyHeight = 0.0f);
