#include "ViewCamera.h"

#include <cmath>

QRectF ViewCamera::getViewport(float *x, float *y, float *w, float *h) const
{
    if (x)
        *x = float(mViewport.x());
    if (y)
        *y = float(mViewport.y());
    if (w)
        *w = float(mViewport.width());
    if (h)
        *h = float(mViewport.height());
    return mViewport;
}

void ViewCamera::setViewport(float x, float y, float w, float h)
{
    mViewport = QRectF(x, y, w, h);
}

void ViewCamera::resetViewTransform()
{
    mScaleMatrix.setToIdentity();
    mZoomScale = 1.0f;
    mPanX = 0.0;
    mPanY = 0.0;
}

QVector3D viewEulerAngles(const QQuaternion &rotation)
{
    // fromEulerAngles(p, y, r) is Ry(y) * Rx(p) * Rz(r); the matrix elements
    // below are those of the rotation, in double.
    const double len = std::sqrt(double(rotation.lengthSquared()));
    if (!(len > 0.0))
        return QVector3D();
    const double w = rotation.scalar() / len, x = rotation.x() / len, y = rotation.y() / len,
                 z = rotation.z() / len;
    const double m00 = 1.0 - 2.0 * (y * y + z * z), m01 = 2.0 * (x * y - w * z), m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z), m11 = 1.0 - 2.0 * (x * x + z * z), m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y), m22 = 1.0 - 2.0 * (x * x + y * y);

    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    const double sp = std::sin(pitch), cp = std::cos(pitch);
    double yaw = 0.0;
    if (cosPitch > 1e-6)
        yaw = std::atan2(m02, m22);
    else
        yaw = sp > 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00); // yaw and roll turn about one axis
    // The roll is what is left after the yaw and the pitch: it takes up any
    // error of the yaw near the vertical.
    const double sy = std::sin(yaw), cy = std::cos(yaw);
    const double roll = std::atan2(cp * m10 + sp * (sy * m00 + cy * m20), cy * m00 - sy * m20);
    const double toDegrees = 180.0 / M_PI;
    return QVector3D(float(pitch * toDegrees), float(yaw * toDegrees), float(roll * toDegrees));
}
