#include "ViewCamera.h"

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
