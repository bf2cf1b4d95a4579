#pragma once
// Walk-in cave of four vertical flat walls on the rectangle of a box, seen
// from inside; any side may be left open. Local frame: x from -width/2
// (left) to width/2 (right), y from the floor up, z from 0 (front side) to
// depth (back side).

#include "core/LayoutMath.h"
#include "shapes/ScreenShapeModel.h"

enum RoundcaveFace : int {
    RoundcaveFront = 0,
    RoundcaveBack = 1,
    RoundcaveLeft = 2,
    RoundcaveRight = 3,
};

// Two rows (floor and top) of eight points walking the walls from the
// back-left corner (left, front, right, back side, two points each), with
// eight outward points 0.02 m behind when doubleSided. Empty for a zero
// width or depth or a height that is not positive.
void makeRoundcaveSurfaceGrid(float width, float height, float depth, PointGrid &grid, PointGrid &normals,
                              TexCoordGrid &texcoords, bool doubleSided);
// Rows of grid-line points of the left half (x <= 0) every 0.5 m along the
// front, left and (when closed) back side; empty for a height that is not
// positive.
void makeRoundcaveGridLineGrid(float width, float height, float depth, PointGrid &grid, PointGrid &normals,
                               bool backOpen);

class RoundcaveModel : public ScreenShapeModel
{
public:
    explicit RoundcaveModel(SceneObject *owner);
    ~RoundcaveModel() override;

    void copyFrom(const ScreenShapeModel &src) override;
    void setScreenShape() override;
    int getSurfacePrimitive() const override;
    int getBorderPrimitive() const override;
    void calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios) override;
    void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist) override;
    bool layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const override;
    bool layoutLights(float widthRatio, float heightRatio) const override;
    int resolveCollision(const QList<QList<int>> &groups) override;
    bool clearanceWeighsDark() const override;
    bool isPointOnSurface(const QVector3D &point) const override;
    void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;
    void uploadGridLineVertices() override;
    int getMaxSurfaceVertices() const override;
    void buildQuad(const PointGrid &grid) override;

    void staggerHeights();
    // The ways a crowded cave's layout is tried besides the plain one:
    // bodies whose lens shifts slid apart along their faces as well (see
    // staggerHeights), and such bodies stepped back along their throw by
    // the collision steps as well as those whose lens cannot shift.
    struct LayoutTrial {
        bool slideShifting = false;
        bool stepShiftingBack = false;
    };
    LayoutTrial mTrial;
    // Whether a body with a shifting lens stands on the layout.
    bool hasShiftingBodies() const;
    // Body centre heights a layout body may take: on its row's stand, and
    // under the ceiling no higher than the walls.
    void bodyHeights(const ProjectorModel *prj, float *lowest, float *highest) const;
    // The shade the row's bodies (of one side, 0 or 1; of both for -1)
    // take part in, each body in a light weighing as much as it darkens.
    float rowShadeOf(const QList<ProjectorModel *> &prjs, const QList<ProjectorModel *> &movable,
                     const QList<int> &row, int side, const SurfaceTree &surface) const;
    // Bodies of neighbouring faces that meet at a corner of the square they
    // stand on (of two rows or more): the row's bodies slide along their
    // faces towards the faces' middles, each turned onto its image, as far
    // as leaves the row the least shade.
    void slideFacesApart(const QList<ProjectorModel *> &prjs, const QList<ProjectorModel *> &movable,
                         const QVector<QVector3D> &aims, const SurfaceTree &surface);
    // Bodies of neighbouring faces that meet (in a single row, bodies that
    // shade): one pair of opposite faces' bodies of the row steps back,
    // zoomed in, at a height and tilt of their own; the row's other bodies
    // stay.
    void stepFacesBack(const QList<ProjectorModel *> &prjs, const QList<ProjectorModel *> &movable,
                       const QVector<QVector3D> &aims, const SurfaceTree &surface);
    // Desk bodies whose lens cannot shift, tilted onto an image that
    // reaches the top or the bottom of its face, zoom out as far as their
    // light needs to reach that edge.
    void widenToFaceEdges();
    // 0 for the front or the back, 1 for a side: the face of the
    // projector's layout place.
    int faceSideOf(const ProjectorModel &prj) const;
    void createScreen();
    void createBorder();
    void createGridLines();
    void meshToTriangles(int rows, int cols, const PointGrid &grid, QVector<QVector3D> &positions,
                         const PointGrid &normalGrid, QVector<QVector3D> &normals, const TexCoordGrid &texGrid,
                         QVector<QVector2D> &texcoords) const;
    bool isOpenSideNormal(const QVector3D &normal) const;
    // The wall a world point faces from the cave's centre (y is ignored).
    int calcPointFaceIndex(float x, float y, float z) const;

    // Centre ratios of `count` images along one face, in the order the
    // projectors take them (centre outwards, left side first).
    static void calcWratios(int count, float pjnRatio, float blendHori, float wrOffset, QList<float> &out);

    // The faces' columns of a row short of `missing` images: each taken
    // from a face whose other columns cover the most of it (the most
    // columns for its length); a face keeps at least one.
    static QList<int> shortRowFaces(const QList<int> &faces, float width, float depth, int missing);

    static constexpr int kMaxSurfaceVertices = 50;
    static constexpr int kMaxBorderVertices = 100;
    static constexpr int kMaxGridLineVertices = 5000;

    float mPerimeter = 0.0f;
    // Relative to the centre: front-left, front-right, back-right, back-left.
    QVector3D mFloorCorners[4];
    // Width, height and depth before the current size edit.
    float mSizeUndo[3] = {0.0f, 0.0f, 0.0f};
    float mSizeRedo[3] = {0.0f, 0.0f, 0.0f};
};
