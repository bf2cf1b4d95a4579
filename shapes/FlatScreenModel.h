#pragma once
// Flat screen: a plane rectangle in its local z = 0 plane, x from -w/2 to
// w/2 and y from 0 to h, front facing +z. Builds its surface, border and
// grid-line meshes, sticks to room surfaces, lays out projectors and draws
// a size label beside itself.

#include "ScreenShapeModel.h"

#include "core/LayoutMath.h"

#include <QString>
#include <QVector>
#include <QVector2D>
#include <QVector3D>

class FlatScreenModel : public ScreenShapeModel
{
public:
    explicit FlatScreenModel(SceneObject *owner);
    ~FlatScreenModel() override;

    void setScreenShape() override;
    void setStickToWall(StickToWall wall) override;
    void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist) override;
    // A row planned to the screen's top or foot zooms out (or stands back)
    // until its light reaches it.
    void widenToScreenEdges();
    bool layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const override;
    void fitToRoom() override;
    bool isPointOnSurface(const QVector3D &point) const override;
    void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createSurfaceGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;
    void uploadGridLineVertices() override;
    int getMaxLineVertices() const override;

    // Rebuild one vertex list each; the caller uploads.
    void createScreen();
    void createBorder();
    void createGridLines();
    void makeScreenVertices(float width, float height, QVector<QVector3D> &positions,
                            QVector<QVector3D> &normals, QVector<QVector2D> &texCoords);
    void makeBorderVertices(float width, float height, QVector<QVector3D> &positions,
                            QVector<QVector3D> &normals) const;

    // World point and normal at fractions of width (0 left) and height
    // (0 bottom); a null output is skipped.
    void getSurfacePoint(QVector3D *point, QVector3D *normal, float widthRatio, float heightRatio) const;
    // Width over height of mAspectRatio; 0 for an unknown id.
    float getAspectRatio() const;

    // Size label drawn by the 3D view beside the screen.
    void createSizeLabelGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget);
    void bindSizeLabelVAO();
    void releaseSizeLabelVAO();
    QString getWidthText() const;
    QString getHeightText() const;
    // Places one glyph rectangle of the label: kind 0 width text along the
    // top edge, kind 1 height text up the left edge.
    void updateSizeLabelGlyph(double x, double y, double w, double h, float glyphScale, int kind);
    // One more glyph of a size label, not uploaded: a whole text is laid
    // first and written with one uploadSizeLabelGlyphs().
    void appendSizeLabelGlyph(double x, double y, double w, double h, float glyphScale, int kind);
    void uploadSizeLabelGlyphs();

    int mSizeLabelCapacity = 80;
    int mMaxLineVertices = 3000;
    int mAspectRatio = AR_CUST;
    // width, height, 0
    float mSizeUndo[3] = {0.0f, 0.0f, 0.0f};
    float mSizeRedo[3] = {0.0f, 0.0f, 0.0f};
    OpenGLObj *mSizeLabelGLObj = nullptr;
    QVector<GLVertex> mSizeLabelVertices;
};

// Width over height of an aspect-ratio id; 0 for an unknown id.
float aspectRatioValue(int id);

// Point grids of the flat screen; every builder clears its outputs first.
// Sizes that are not finite and positive give empty grids.
void makeFlatSurfaceGrid(float w, float h, PointGrid &points, PointGrid &normals, TexCoordGrid &texCoords,
                         bool doubleSided);
void makeFlatBorderGrid(float w, float h, PointGrid &points, PointGrid &normals, bool doubleSided);
void makeFlatGridLineGrid(float w, float h, PointGrid &points, PointGrid &normals);
// Line pairs of a square 0.5 m grid from the left-half grid above, mirrored
// to the right half, 0.03 m in front of the surface.
void makeFlatGridLines(float w, float h, QVector<QVector3D> &positions, QVector<QVector3D> &normals);

// Heights of horizontal grid lines: every 0.5 m below the top, then the
// top (coarser for absurd heights).
QVector<float> gridLineHeights(float height);
// Cuts a line-pair list to a buffer's capacity, keeping whole pairs, and logs it.
void cutLinePairs(QVector<QVector3D> &positions, QVector<QVector3D> &normals, int capacity, const char *what);

// Vertex list in one colour from positions and optional normals and
// texture coordinates (texture only with normals, as the surfaces have).
void appendColoredVertices(QVector<GLVertex> &out, const QVector<QVector3D> &positions,
                           const QVector<QVector3D> &normals, const QVector<QVector2D> &texCoords,
                           const QColor &color, BoundingBox *bounds = nullptr);
