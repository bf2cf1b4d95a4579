// Optics of one projector: throw ratio from the zoom, throw angles, lens
// position, image rectangle, installation, projection lock and luminance.
// Throw ratios and aspects enter every formula in single precision.
#include "ProjectorModel.h"

#include "GlobalSettings.h"
#include "Optics.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {
const float kOpticsPi = 3.14159265358979f;

float toRadians(float degrees)
{
    return degrees * kOpticsPi / 180.0f;
}

// Throw ratios and aspects from files are used as divisors.
bool isUsableOpticsDivisor(float value)
{
    return value > 0.0f && std::isfinite(value);
}

// The slope of an off-axis lens at the zoom a layout has just copied, which
// decides the image's size; false for a centred lens, left wholly alone.
bool offAxisSlope(ProjectorModel &prj, QPointF *slope)
{
    if (prj.imageCentreSlope().isNull())
        return false;
    prj.updateThrowRatio();
    *slope = prj.imageCentreSlope();
    return !slope->isNull();
}
} // namespace

void ProjectorModel::updateThrowRatio()
{
    const float trMin = float(mThrowRatioMin);
    const float trMax = float(mThrowRatioMax);
    if (trMin == trMax)
        return;
    mThrowRatio = trMin + (trMax - trMin) * (100.0f - mZoom) / 100.0f;
}

void ProjectorModel::updateThrowAngles()
{
    const float tr = float(mThrowRatio);
    const float pa = float(getPanelAspectValue());
    if (!isUsableOpticsDivisor(tr) || !isUsableOpticsDivisor(pa)) {
        qCDebug(lcProjection) << "updateThrowAngles: unusable throw ratio" << tr << "or aspect" << pa << "for" << mModelName;
        return;
    }
    calcFovByThrowRatio(mThrowAngleH, mThrowAngleV, double(tr), double(pa));
}

double ProjectorModel::getPanelAspectValue() const
{
    return prjAspectRatios.value(mPanelAspect, 0.0);
}

double ProjectorModel::getImageAspectValue() const
{
    return prjAspectRatios.value(mImageAspect, 0.0);
}

float ProjectorModel::lensAxisOffset() const
{
    if (mIsUst)
        return 0.0f;
    const float pupil = mPupilTele + (mPupilWide - mPupilTele) * mZoom / 100.0f;
    return pupil - mHdrDimensions.z();
}

QVector3D ProjectorModel::getLensPosition() const
{
    const float offset = lensAxisOffset();
    if (offset == 0.0f)
        return position;
    // The lens head is drawn on the body's axis, so the lens turns with the
    // body: pitch, yaw, roll and a ceiling mount alike.
    QVector3D dir;
    getLightFrame(&dir, nullptr, nullptr);
    return position - offset * dir;
}

void ProjectorModel::getOpticalAxisPos(float *h, float *v) const
{
    if (h)
        *h = mLensShift.shiftH + 50.0f;
    if (v)
        *v = mLensShift.shiftV + (mInstallation == InstallCeiling ? 100.0f - mOffset : mOffset);
}

void ProjectorModel::calcImageRect(QRectF &rect, float d) const
{
    const float tr = float(mThrowRatio);
    const float pa = float(getPanelAspectValue());
    const float ia = float(getImageAspectValue());
    if (!isUsableOpticsDivisor(tr) || !isUsableOpticsDivisor(pa) || !isUsableOpticsDivisor(ia)) {
        qCDebug(lcProjection) << "calcImageRect: unusable throw ratio" << tr << "or aspect" << pa << ia << "for" << mModelName;
        return;
    }
    const float fullWidth = d / tr;
    float w, h;
    if (pa < ia) {
        w = fullWidth;
        h = fullWidth / ia;
    } else {
        // letter-boxed into the panel
        h = fullWidth / pa;
        w = ia * h;
    }
    const float centreX = float(w * ((mLensShift.shiftH + 50.0f) / 100.0f - 1.0f) + w / 2.0f);
    float axisV = 0.0f;
    getOpticalAxisPos(nullptr, &axisV);
    const float centreY = float(h * (axisV / 100.0f - 1.0f) + h / 2.0f);
    rect = QRectF(centreX - w / 2.0f, centreY + h / 2.0f, w, -h);
}

void ProjectorModel::setInstallation(int installation)
{
    if (installation == mInstallation)
        return;
    // a ceiling projector is upside down: its shift ranges and shifts mirror
    const float shiftV = mLensShift.shiftV;
    const float shiftH = mLensShift.shiftH;
    mLensShift.setVRange(-mLensShift.vMax, -mLensShift.vMin);
    mLensShift.setHRange(-mLensShift.hMax, -mLensShift.hMin);
    mLensShift.shiftV = -shiftV;
    mLensShift.shiftH = -shiftH;
    mInstallation = installation;
}

QVector3D ProjectorModel::calcLockPjnOffsetVector(float x, float y, float z) const
{
    const float yaw = toRadians(rotation.y());
    const float pitch = toRadians(rotation.x());
    const float roll = toRadians(rotation.z());
    const float sy = std::sin(yaw), cy = std::cos(yaw);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sr = std::sin(roll), cr = std::cos(roll);
    // The roll turns the offset about the lens axis first, as it turns the
    // body; without roll x and y pass unchanged.
    const float rx = x * cr + y * sr;
    const float ry = y * cr - x * sr;
    return QVector3D(rx * cy - z * sy * cp - ry * sy * sp, ry * cp - z * sp, rx * sy + z * cp * cy + ry * sp * cy);
}

// The body stands at the base plus the turned offset: the base is taken
// back along the same turn, or the first lock move of a turned projector
// with an offset would jump by the difference.
void ProjectorModel::takeLockBase()
{
    mLockBase = position - calcLockPjnOffsetVector(mLockOffset.x(), mLockOffset.y(), mLockOffset.z());
}

void ProjectorModel::getLockPjnXRange(float *current, float *min, float *max)
{
    const float tr = float(mThrowRatio);
    if (isUsableOpticsDivisor(tr) && isUsableOpticsDivisor(float(getPanelAspectValue()))
        && isUsableOpticsDivisor(float(getImageAspectValue()))) {
        // The shift moves the image by its own width, letter-boxed or not:
        // the body moves as far the other way.
        const float pa = float(getPanelAspectValue()), ia = float(getImageAspectValue());
        const float width = pa > ia ? mProjDistance * ia / (tr * pa) : mProjDistance / tr;
        const float offset = -mLensShift.shiftH * width / 100.0f;
        mLockOffset.setX(offset);
        takeLockBase();
        mLockRangeX = {-mLensShift.hMax * width / 100.0f, -mLensShift.hMin * width / 100.0f};
    } else {
        qCDebug(lcProjection) << "getLockPjnXRange: unusable throw ratio" << tr << "for" << mModelName;
    }
    if (current)
        *current = mLockOffset.x();
    if (min)
        *min = mLockRangeX.min;
    if (max)
        *max = mLockRangeX.max;
}

void ProjectorModel::getLockPjnYRange(float *current, float *min, float *max)
{
    const float tr = float(mThrowRatio);
    const float ia = float(getImageAspectValue());
    if (isUsableOpticsDivisor(tr) && isUsableOpticsDivisor(ia) && isUsableOpticsDivisor(float(getPanelAspectValue()))) {
        // letter-boxed into the panel's height, as the lens shift moves it
        const float pa = float(getPanelAspectValue());
        const float height = pa > ia ? mProjDistance / (pa * tr) : mProjDistance / (ia * tr);
        const float offset = -mLensShift.shiftV * height / 100.0f;
        mLockOffset.setY(offset);
        takeLockBase();
        mLockRangeY = {-mLensShift.vMax * height / 100.0f, -mLensShift.vMin * height / 100.0f};
    } else {
        qCDebug(lcProjection) << "getLockPjnYRange: unusable throw ratio" << tr << "or aspect" << ia << "for" << mModelName;
    }
    if (current)
        *current = mLockOffset.y();
    if (min)
        *min = mLockRangeY.min;
    if (max)
        *max = mLockRangeY.max;
}

void ProjectorModel::getLockPjnZRange(float *current, float *min, float *max)
{
    const float tr = float(mThrowRatio);
    if (isUsableOpticsDivisor(tr)) {
        const float d = mProjDistance;
        // how far the body stands behind the wide-end position of the same image
        const float offset = d * (1.0f - float(mThrowRatioMin) / tr);
        mLockOffset.setZ(offset);
        takeLockBase();
        mLockRangeZ = {0.0f, offset + d * (float(mThrowRatioMax) / tr - 1.0f)};
    } else {
        qCDebug(lcProjection) << "getLockPjnZRange: unusable throw ratio" << tr << "for" << mModelName;
    }
    if (current)
        *current = mLockOffset.z();
    if (min)
        *min = mLockRangeZ.min;
    if (max)
        *max = mLockRangeZ.max;
}

void ProjectorModel::resetLockPjn()
{
    getLockPjnXRange(nullptr, nullptr, nullptr);
    getLockPjnYRange(nullptr, nullptr, nullptr);
    getLockPjnZRange(nullptr, nullptr, nullptr);
}

void ProjectorModel::setLockPjnX(float x)
{
    float fraction = 0.0f;
    if (!lensShiftFraction(x, mLockRangeX.min, mLockRangeX.max, fraction)) {
        qCDebug(lcProjection) << "setLockPjnX: empty lock range" << mLockRangeX.min << mLockRangeX.max << "for" << mModelName;
        return;
    }
    mLockOffset.setX(x);
    mLensShift.shiftH = mLensShift.hMax - fraction * (mLensShift.hMax - mLensShift.hMin);
    position = mLockBase + calcLockPjnOffsetVector(x, mLockOffset.y(), mLockOffset.z());
}

void ProjectorModel::setLockPjnY(float y)
{
    float fraction = 0.0f;
    if (!lensShiftFraction(y, mLockRangeY.min, mLockRangeY.max, fraction)) {
        qCDebug(lcProjection) << "setLockPjnY: empty lock range" << mLockRangeY.min << mLockRangeY.max << "for" << mModelName;
        return;
    }
    mLockOffset.setY(y);
    mLensShift.shiftV = mLensShift.vMax - fraction * (mLensShift.vMax - mLensShift.vMin);
    position = mLockBase + calcLockPjnOffsetVector(mLockOffset.x(), y, mLockOffset.z());
}

QPointF ProjectorModel::imageCentreSlope() const
{
    // Only the lens's own offset: a lens shift is the user's (or an
    // alignment's) and moves the image on purpose.
    const float own = mInstallation == InstallCeiling ? 100.0f - mOffset : mOffset;
    if (own == 50.0f)
        return QPointF();
    QRectF rect;
    calcImageRect(rect, 1.0f);
    return QPointF(0.0, std::fabs(rect.height()) * (double(own) / 100.0 - 0.5));
}

void ProjectorModel::centreImageAt(const QVector3D &aim, float standHeight, float ceiling)
{
    QPointF slope;
    if (!offAxisSlope(*this, &slope))
        return;
    QVector3D dir, right, up;
    getLightFrame(&dir, &right, &up);
    const QVector3D toAim = aim - getLensPosition();
    const float depth = QVector3D::dotProduct(toAim, dir);
    if (!(depth > 0.0f) || !std::isfinite(depth))
        return;
    // Across the axis only, so the throw stays; a copied pitch may leave the
    // aim off the axis, and the centre still lands on it.
    const QVector3D moved =
        position + toAim - depth * (dir + right * float(slope.x()) + up * float(slope.y()));
    const float lowest = standHeight + 0.5f * mDimensions.y();
    const float highest = ceiling - 0.5f * mDimensions.y();
    if (moved.y() < lowest && moved.y() < position.y()) {
        position = QVector3D(moved.x(), std::min(position.y(), lowest), moved.z());
    } else if (moved.y() > highest && moved.y() > position.y()) {
        // Hung under the ceiling rather than through it, and turned.
        position = QVector3D(moved.x(), std::max(position.y(), highest), moved.z());
    } else {
        position = moved;
        return;
    }
    aimImageCentreAt(aim);
}

void ProjectorModel::aimImageCentreAt(const QVector3D &aim)
{
    QPointF slope;
    if (!offAxisSlope(*this, &slope))
        return;
    QVector3D dir;
    getLightFrame(&dir, nullptr, nullptr);
    const QVector3D ahead = QVector3D(dir.x(), 0.0f, dir.z()).normalized();
    const QVector3D toAim = aim - position;
    const float along = QVector3D::dotProduct(toAim, ahead);
    if (!(along > 0.0f) || !std::isfinite(along) || !std::isfinite(toAim.y()))
        return;
    // the image centre leaves the lens this far above the axis
    const float above = std::atan(float(slope.y()));
    // The lens lies on the axis, `lead` ahead of the body, and turns with
    // it: the centre ray from it passes the aim when
    // sin(pitch + above - elevation of the aim) = lead sin(above) / distance.
    const float lead = -lensAxisOffset();
    const float reach = lead * std::sin(above) / std::hypot(along, toAim.y());
    if (!(std::fabs(reach) < 1.0f))
        return;
    rotation.setX((std::atan2(toAim.y(), along) - above + std::asin(reach)) * 180.0f / kOpticsPi);
}

void ProjectorModel::calcLuminanceByImageSize(double width, double height, float gain, float *lux, float *nit)
{
    const double area = width * height;
    // an empty (or nonsensical) image receives no measurable light
    if (!(area > 0.0) || !std::isfinite(area) || width < 0.0) {
        mLux = 0.0f;
        mNit = 0.0f;
    } else {
        const double lux = double(mBriRatio / 100.0f * mBrightness) / area;
        // a vanishing image would take the light beyond the float range
        mLux = std::fabs(lux) <= double(std::numeric_limits<float>::max()) ? float(lux) : 0.0f;
        mNit = luminanceOf(mLux, gain);
        if (!std::isfinite(mNit))
            mNit = 0.0f;
    }
    if (lux)
        *lux = mLux;
    if (nit)
        *nit = mNit;
}

void ProjectorModel::calcLuminanceAtDistance(float d, float gain, float *lux, float *nit)
{
    double width = 0.0, height = 0.0;
    const float tr = float(mThrowRatio);
    const float pa = float(getPanelAspectValue());
    if (isUsableOpticsDivisor(tr) && isUsableOpticsDivisor(pa))
        calcImageSizeByDistance(width, height, d, double(tr), pa);
    calcLuminanceByImageSize(width, height, gain, lux, nit);
}

float ProjectorModel::luminanceOf(float lux, float gain)
{
    return lux * gain / kOpticsPi;
}

float ProjectorModel::calcIlluminanceAtDistance(float d) const
{
    if (!isUsableOpticsDivisor(d))
        return 0.0f;
    const float tr = float(mThrowRatio);
    const float pa = float(getPanelAspectValue());
    const float lux = mBriRatio / 100.0f * mBrightness / (d * d) * tr * tr * pa;
    return std::isfinite(lux) ? lux : 0.0f;
}

void ProjectorModel::setUstInfo(const UstFit &fit)
{
    mUstFit = fit;
}
