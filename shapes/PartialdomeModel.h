#pragma once
// Partial dome: a band cut out of a sphere that always holds the equator,
// opened at the top, the bottom and around the ring, turned by a pan angle.

#include "ScreenShapeModel.h"

#include "core/LayoutMath.h"

// One sampling of the band: rows from the top edge down, columns from the
// left edge; the surface form appends each row's outer points reversed.
struct PartialDomeGrid {
    PointGrid points;
    PointGrid normals;
    TexCoordGrid tex;
    QVector3D center;     // sphere centre, model coordinates
    double extent[4] = {0.0, 0.0, 0.0, 0.0}; // left, top, width, height (radians)
    int rows = 0;         // nV + 1
    int cols = 0;         // nH + 1
};

PartialDomeGrid makePartialDomeGrid(float radius, float topPercent, float bottomPercent, float ringPercent,
                                    float panDeg);
PartialDomeGrid makePartialDomeSurfaceGrid(float radius, float topPercent, float bottomPercent,
                                           float ringPercent, float panDeg);

class PartialdomeModel : public ScreenShapeModel
{
public:
    explicit PartialdomeModel(SceneObject *owner);
    ~PartialdomeModel() override;

    void setScreenShape() override;
    void setStickToWall(StickToWall wall) override;
    float getWidth() const override;
    float getHeight() const override;
    int getBorderPrimitive() const override;
    void calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios) override;
    void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist) override;
    bool layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const override;
    bool isPointOnSurface(const QVector3D &point) const override;
    float calcAzimuth(const QVector3D &from, const QVector3D &to) const override;
    float calcAzimuthFromCenter(const QVector3D &point) const override;
    float calcElevation(const QVector3D &from, const QVector3D &to) const override;
    float calcElevationFromCenter(const QVector3D &point) const override;
    void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;
    void uploadGridLineVertices() override;
    int getMaxSurfaceVertices() const override;

    void layoutPartialDomeScreen(ProjectorModel *refPrj, float pjnDist);
    // World point of the band at polar angle theta and azimuth phi (radians,
    // pan included) and the unit normal toward the sphere centre.
    SurfacePoint getSurfacePoint(float theta, float phi) const;
    // World position of the sphere centre.
    QVector3D worldCenter() const;
    // The projector's image cast on the sphere from inside, as a frame would
    // measure it: centre, edge centres and depth along the axis. False when
    // the lens stands outside the sphere.
    bool castImageOnSphere(ProjectorModel &prj) const;
    // Whether the images of the projectors, as they stand, light every
    // point of a sample grid over the band.
    bool lightsBand(const QList<ProjectorModel *> &prjs) const;
    void saveSizeUndoState();
    void saveSizeRedoState();
    void createScreen();
    void createBorder();
    void createGridLines();

    // Vertex makers over the grids above; all take (R, top%, bottom%, ring%, pan).
    static void makeScreenVertices(const PartialDomeGrid &surfaceGrid, QVector<QVector3D> &innerPoints,
                                   QVector<QVector3D> &innerNormals, QVector<QVector2D> &innerTex,
                                   QVector<QVector3D> &outerPoints, QVector<QVector3D> &outerNormals);
    static void makeBorderVertices(const PartialDomeGrid &grid, QVector<QVector3D> &points,
                                   QVector<QVector3D> &normals);
    static void makeGridLineVertices(const PartialDomeGrid &grid, QVector<QVector3D> &points,
                                     QVector<QVector3D> &normals);

    static constexpr int kMaxSurfaceVertices = 3000;
    static constexpr int kMaxBorderVertices = 500;
    static constexpr int kMaxGridLineVertices = 3000;

    float mCenterTheta = 0.0f;
    float mTotalArcLenHori = 0.0f;
    float mTotalArcLenVert = 0.0f;
    QVector<float> mSizeUndo;
    QVector<float> mSizeRedo;

private:
    QVector<float> sizeSnapshot() const;
    // The band's point and inward normal at (theta, phi), model coordinates.
    SurfacePoint localSurfacePoint(float theta, float phi) const;
};
