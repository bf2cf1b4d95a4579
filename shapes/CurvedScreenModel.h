#pragma once
// Curved screen: a section of an upright cylinder of radius R whose arc
// length is the width. Local origin at the middle of the bottom edge; a
// point at arc angle t is (R sin t, y, R - R cos t), the concave front
// faces +z and the centre of curvature is (0, y, R).

#include "ScreenShapeModel.h"

#include <QVector>
#include <QVector2D>
#include <QVector3D>

class CurvedScreenModel : public ScreenShapeModel
{
public:
    explicit CurvedScreenModel(SceneObject *owner);
    ~CurvedScreenModel() override;

    void setScreenShape() override;
    void setStickToWall(StickToWall wall) override;
    void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist) override;
    bool layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const override;
    void fitToRoom() override;
    bool isPointOnSurface(const QVector3D &point) const override;
    void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;
    void uploadGridLineVertices() override;
    int getMaxSurfaceVertices() const override;

    // Rebuild one vertex list each; the caller uploads.
    void createScreen();
    void createBorder();
    void createGridLines();
    void makeScreenVertices(float width, float height, float radius, QVector<QVector3D> &positions,
                            QVector<QVector3D> &normals, QVector<QVector2D> &texCoords, QVector3D &centre,
                            double extent[4]);
    // Border outline (grid false) or grid-line pairs (grid true).
    void makeLineVertices(float width, float height, float radius, QVector<QVector3D> &positions,
                          QVector<QVector3D> &normals, bool grid) const;
    // Grid-line pairs from the left-half line grid, mirrored to the right,
    // thinned so that they fit `capacity` vertices. Returns the column step
    // of the horizontal arcs (0 when there are none).
    static int makeGridLineVertices(const PointGrid &points, const PointGrid &normals,
                                    QVector<QVector3D> &positions, QVector<QVector3D> &outNormals,
                                    int capacity);

    // World point and inward normal at fractions of the arc (0 left) and of
    // the height (0 bottom); a null output is skipped.
    void getSurfacePoint(QVector3D *point, QVector3D *normal, float widthRatio, float heightRatio) const;
    // Bodies of a column standing in one place are stacked apart.
    void stackColumnBodies();
    // A row's bodies crowded where the normals meet step back past it.
    void partRowsPastCentre();

    static constexpr int kMaxSurfaceVertices = 3000;

    int mAspectRatio = AR_CUST;
    // width, height, radius
    float mSizeUndo[3] = {0.0f, 0.0f, 0.0f};
    float mSizeRedo[3] = {0.0f, 0.0f, 0.0f};
    // Local reference points, set with the surface.
    QVector3D mArcCenter{0.0f, 0.0f, 0.0f};
    QVector3D mTopCenter{0.0f, 0.0f, 0.0f};
    QVector3D mBottomCenter{0.0f, 0.0f, 0.0f};
};

// Segments of the arc: one per 0.125 m, at least 24, and never more than a
// double-sided surface fits into the surface buffer.
int curvedSegmentCount(float width);

// Point grids of the curved screen; the builders clear their outputs first
// and give empty grids for sizes that are not finite and positive.
// `extent` gets left, top, width, height angles (radians) seen from `centre`.
void makeCurvedSurfaceGrid(float w, float h, float R, PointGrid &points, PointGrid &normals,
                           TexCoordGrid &texCoords, QVector3D &centre, double extent[4], bool doubleSided);
// Two rows (bottom, top) of the left half, from the middle to the left edge.
void makeCurvedGridLineGrid(float w, float h, float R, PointGrid &points, PointGrid &normals);
