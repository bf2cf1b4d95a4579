#pragma once
// Upright cylinder screen with an elliptic plan, projected on from inside.
// A ring opening leaves a gap centred opposite the local origin; the pan
// turns the ring about its own axis. The local origin is the bottom edge in
// front of the axis, which runs through (0, y, mRadius1).

#include "core/LayoutMath.h"
#include "shapes/ScreenShapeModel.h"

class CylinderScreenModel : public ScreenShapeModel
{
public:
    explicit CylinderScreenModel(SceneObject *owner);
    ~CylinderScreenModel() override;

    void updateModelMatrix() override;
    void copyFrom(const ScreenShapeModel &src) override;
    void setScreenShape() override;
    float getWidth() const override;
    int getBorderPrimitive() const override;
    void calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios) override;
    void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist) override;
    bool layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const override;
    bool isPointOnSurface(const QVector3D &point) const override;
    bool ringBeamsCross() const override { return true; }
    void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;
    void uploadGridLineVertices() override;
    int getMaxSurfaceVertices() const override;

    void createScreen();
    void createBorder();
    void createGridLines();

    // Local point and inward normal at a width ratio (along the unrolled
    // surface) and a height ratio, turned by the pan like the meshes.
    SurfacePoint getSurfacePoint(float wr, float hr) const;
    // Arc length along the ring between two world points.
    float calcArcDistance(const QVector3D &p1, const QVector3D &p2) const;
    void saveSizeUndoState();
    void saveSizeRedoState();

    static constexpr int kMaxSurfaceVertices = 3000;
    static constexpr int kMaxBorderVertices = 500;
    static constexpr int kMaxGridLineVertices = 4000;

    // mRadius1, mRadius2, mHeight, mRingOpening, mPan
    QVector<float> mSizeUndo;
    QVector<float> mSizeRedo;
};

// Border segments (pairs of points) of the cylinder: bottom and top edges,
// and the two side edges of an open ring.
void createCylinderBorder(float radius1, float radius2, float height, float opening, float pan,
                          QVector<QVector3D> &points, QVector<QVector3D> &normals);
// Grid-line segments: one vertical line per column and a horizontal ring
// every 0.5 m and at the top, 0.01 m inside. Levels are spread wider when
// they would not fit `maxVertices`.
void createCylinderGridLines(float radius1, float radius2, float height, float opening, float pan,
                             QVector<QVector3D> &points, QVector<QVector3D> &normals,
                             int maxVertices = CylinderScreenModel::kMaxGridLineVertices);
