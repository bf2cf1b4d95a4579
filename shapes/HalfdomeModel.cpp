#include "HalfdomeModel.h"

#include "core/SceneObject.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>

namespace {
constexpr float kHalfdomeHalfPiF = 3.14159265358979f / 2.0f;
} // namespace

HalfdomeModel::HalfdomeModel(SceneObject *objOwner) : FulldomeModel(objOwner)
{
    mShapeType = ShapeHalfdome;
    position = QVector3D(0.0f, 0.0f, -4.0f);
    mRadius = 4.0f;
    mCapSize = 100.0f;
    mOpenRate = 0.0f;
    mRingOpening = 0.0f;
    mPan = 0.0f;
    mTilt = 0.0f;
    mSeeThrough = false;
    mInRoomCenter = false;
    mShowGridLines = true;
    mLayoutDistance = 7.0f;
    mLayoutInstallation = 0;
    mWidth = 2.0f * mRadius;
    mHeight = mRadius;
    mCenter = QVector3D(0.0f, 0.0f, mRadius);
    mHalfdomeSizeUndo = QVector<float>(5, 0.0f);
    mHalfdomeSizeRedo = QVector<float>(5, 0.0f);
    updateModelMatrix();
}

HalfdomeModel::~HalfdomeModel() = default;

void HalfdomeModel::updateModelMatrix()
{
    // The cap stands upright: its placement only moves it.
    QMatrix4x4 transform;
    transform.translate(position);
    placeBy(transform);
}

bool HalfdomeModel::isPointOnSurface(const QVector3D &point) const
{
    // The sphere of the cap: centred in the rim plane for a hemisphere,
    // below it for a smaller cap.
    return FulldomeModel::isPointOnSurface(point);
}

float HalfdomeModel::shellOpenRate() const
{
    // Before the first rebuild mOpenRate is not derived yet.
    return 200.0f - mCapSize;
}

void HalfdomeModel::deriveOpenRate()
{
    mOpenRate = (100.0f - mCapSize) + 100.0f;
}

void HalfdomeModel::createScreen()
{
    qCDebug(lcProjection) << "HalfdomeModel::createScreen";
    deriveOpenRate();
    FulldomeModel::createScreen();
    qCDebug(lcProjection) << "HalfdomeModel: mVertices size =" << mVertices.size();
}

void HalfdomeModel::createBorder()
{
    qCDebug(lcProjection) << "HalfdomeModel::createBorder";
    deriveOpenRate();
    FulldomeModel::createBorder();
    qCDebug(lcProjection) << "HalfdomeModel: mBorders size =" << mBorders.size();
}

void HalfdomeModel::createGridLines()
{
    qCDebug(lcProjection) << "HalfdomeModel::createGridLines";
    deriveOpenRate();
    FulldomeModel::createGridLines();
    qCDebug(lcProjection) << "HalfdomeModel: mGridLines size =" << mGridLines.size();
}

float HalfdomeModel::capAngle() const
{
    return (1.0f - (100.0f - mCapSize + 100.0f) / 100.0f) * kHalfdomeHalfPiF + kHalfdomeHalfPiF;
}

float HalfdomeModel::calcCapHeight() const
{
    return mRadius * (1.0f - std::cos(capAngle()));
}

float HalfdomeModel::calcCapHalfWidth() const
{
    return mRadius * std::sin(capAngle());
}

void HalfdomeModel::saveSizeUndoState()
{
    mHalfdomeSizeUndo = {mRadius, mCapSize, mRingOpening, mPan, mTilt};
}

void HalfdomeModel::saveSizeRedoState()
{
    mHalfdomeSizeRedo = {mRadius, mCapSize, mRingOpening, mPan, mTilt};
}
