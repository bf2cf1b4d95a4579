#pragma once
// Horseshoe screen: two straight parallel legs joined at the front by a half
// circle, or by two quarter-circle corners around a flat middle piece.

#include "ScreenShapeModel.h"

enum HorseshoeSection : int {
    SectionFlatFront = 0,
    SectionHalfCircle = 1,
    SectionLeftCorner = 2,
    SectionRightCorner = 3,
    SectionLeftLeg = 4,
    SectionRightLeg = 5,
};

// Two rows of samples (y = 0 and y = h) of the plan, with unit inward normals
// and texture coordinates along the unrolled width.
struct HorseshoeGrid {
    PointGrid points;
    PointGrid normals;
    TexCoordGrid tex;
    float unrolledWidth = 0.0f;
    QVector3D center;
    QVector3D leftCornerCenter;
    QVector3D rightCornerCenter;
    int flatStartIndex = -1; // -1 without a flat front
};

// Corner and half-circle samples per arc are capped so that a double-sided
// strip and the border fit their buffers whatever the radius.
HorseshoeGrid makeHorseshoeSurfaceGrid(float radius, float flatRatio, float height, float legLength,
                                       bool doubleSided);
// Samples every 0.125 m along the left half of the plan, from the front
// centre to the left leg's free end; empty for shapes that would not fit the
// grid-line buffer.
void makeHorseshoeGridLineGrid(float radius, float flatRatio, float height, float legLength, PointGrid &points,
                               PointGrid &normals);

class HorseshoeModel : public ScreenShapeModel
{
public:
    explicit HorseshoeModel(SceneObject *owner);
    ~HorseshoeModel() override;

    void setScreenShape() override;
    void setStickToWall(StickToWall wall) override;
    void saveFitToWallUndoState() override;
    void saveFitToWallRedoState() override;
    float getWidth() const override;
    int getBorderPrimitive() const override;
    void calcPrjPosRatio(double imageW, double imageH, QList<QPair<float, float>> *ratios) override;
    void layoutPrjToScreen(ProjectorModel *refPrj, float pjnDist) override;
    bool layoutSurfacePoint(float widthRatio, float heightRatio, SurfacePoint *out) const override;
    void fitToRoom() override;
    bool isPointOnSurface(const QVector3D &point) const override;
    bool ringBeamsCross() const override { return true; }
    void createGridLinesGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;
    void uploadGridLineVertices() override;
    int getMaxSurfaceVertices() const override;
    void buildQuad(const PointGrid &grid) override;

    void layoutHorseShoeNFScreen(ProjectorModel *refPrj, float distance);
    // Images planned exactly to the screen's top or foot zoom out and, once
    // widest, stand back along their throw, aimed as before, until the
    // corners of their light reach it too, or as far as the room and the
    // other bodies let them.
    void widenToRingEdges(float standHeight);
    int calcPointSectionIndex(float x, float y, float z) const;
    void saveSizeUndoState();
    void saveSizeRedoState();
    void createScreen();
    void createBorder();
    void createGridLines();
    // Valid shapes only: a height above 0, a radius above 0, flat ratio and
    // leg length bounded (values from project files may be anything).
    bool hasValidShape() const;

    static constexpr int kMaxSurfaceVertices = 3000;
    static constexpr int kMaxBorderVertices = 3000;
    static constexpr int kMaxGridLineVertices = 12000;

    QVector<float> mSizeUndo;
    QVector<float> mSizeRedo;
    QVector3D mSectionDirs[6];
    int mFlatStartIndex = 0;
    QVector3D mLeftCornerCenter;
    QVector3D mRightCornerCenter;

private:
    void makeScreenVertices(const HorseshoeGrid &grid);
    void makeBorderVertices(const HorseshoeGrid &grid, QVector<QVector3D> &points, QVector<QVector3D> &normals) const;
    void makeGridLineVertices(const PointGrid &points, const PointGrid &normals, QVector<QVector3D> &outPoints,
                              QVector<QVector3D> &outNormals) const;
    void saveFitToWall(QVector<float> &snapshot) const;
    QVector<float> sizeSnapshot() const;
    float flatRatio() const;
    float legLength() const;
};
