#pragma once
// Keystone correction of one projector: fits into the tilted image a rectangle
// of the panel's aspect that looks undistorted on the screen, maps it back to
// the panel and derives the homography, the corrected image's edges as lens
// angles, and the smallest local scale of the correction (shrink ratio).
// The 3D view owns one and reuses it for every projector.
#include <QList>
#include <QMatrix4x4>
#include <QPointF>
#include <QVector>
#include <QVector3D>

#include <vector>

class ProjectorModel;

class KeystoneWarp
{
public:
    KeystoneWarp();

    // Angles hAngle, vAngle and rotation in degrees (the rotation is only
    // logged); axisPos is the lens axis height in whole percent of the image.
    QMatrix4x4 calcHomoGraphy(ProjectorModel *projector, float hAngle, float vAngle, float rotation,
                              int axisPos, float throwRatio, int width, int height);
    // Valid after calcHomoGraphy.
    float calcShrinkRatio() const;

    QList<QVector3D> mPlaneCorners;
    QList<QPointF> mTiltedCorners;
    QList<QPointF> mFitCorners;
    // top-left, top-right, bottom-left, bottom-right panel pixels
    QList<QPointF> mPrjCorners;
    int mWidth = 1920;
    int mHeight = 1200;
    // sides the fit refers to: 1 left+top, 2 right+top, 3 left+bottom, 4 right+bottom
    int mFitMode = 1;
    double mFitX = 0.0;
    double mFitY = 0.0;
    double mFitW = 0.0;
    double mFitH = 0.0;
    // quadrilateral corner (0..3) plus one from which the rectangle grows
    int mFitAnchor = 1;
    QMatrix4x4 mHomography;
    float mThrowRatio = 0.0f;
    float mAspect = 1.6f;
    int mResW = -1;
    int mResH = -1;
    float mThrowAngleH = 0.0f;
    float mThrowAngleV = 0.0f;
    // (horizontal, vertical) ray angles in radians along each edge
    QVector<QPointF> mBorderTop;
    QVector<QPointF> mBorderLeft;
    QVector<QPointF> mBorderRight;
    QVector<QPointF> mBorderBottom;
    ProjectorModel *mProjector = nullptr;
    float mHalfW = 0.0f;
    float mHalfH = 0.0f;
    int mNodesX = 0;
    int mNodesY = 0;
    int mCellsX = 0;
    int mCellsY = 0;
    int mScanW = 0;
    int mScanH = 0;
    float mOutX = 0.0f;
    float mOutY = 0.0f;
    int mMargin = 64;
    int mGridW = 0;
    int mGridH = 0;

    // Grid of one value per 16-pixel node, [column][row]; sized from the panel.
    int gridColumns() const { return mColumns; }
    int gridRows() const { return mRows; }
    float mapX(int i, int j) const { return mMapX[index(i, j)]; }
    float mapY(int i, int j) const { return mMapY[index(i, j)]; }
    bool nodeMasked(int i, int j) const { return mMask[index(i, j)] != 0; }

private:
    void prepareGrids();
    void doKeystone(float hAngle, float vAngle, float rotation, int axisPos, float throwRatio);
    void doStage0(int axisPos);
    void doStage1(float hAngle, float vAngle);
    void doStage2(float hAngle, float vAngle);
    void doStage3(float hAngle, float vAngle);
    void doStage4();
    void calcInverseMap();
    void composeWarp();
    void buildNodeMask();
    QPointF turnBack(const QPointF &corner, float hAngle, float vAngle) const;
    void rebuildFitCorners();
    int index(int i, int j) const { return i * mRows + j; }

    double mPz = 0.0;
    int mColumns = 0;
    int mRows = 0;
    // inverse map, accumulated warp and its next state
    std::vector<float> mMapX, mMapY;
    std::vector<float> mWarpX, mWarpY;
    std::vector<float> mNextX, mNextY;
    std::vector<unsigned char> mMask;
};

// The 3D view's entry: the keystone homography of a projector with the
// engine's border lists filled.
inline QMatrix4x4 calcHomoGraphy(KeystoneWarp *warp, ProjectorModel *projector, float hAngle, float vAngle,
                                 float rotation, int axisPos, float throwRatio, int width, int height)
{
    return warp->calcHomoGraphy(projector, hAngle, vAngle, rotation, axisPos, throwRatio, width, height);
}
