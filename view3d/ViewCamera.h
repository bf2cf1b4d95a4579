#pragma once
// One of the 3D view's five views: its projection and view matrices, zoom,
// pan and viewport, and the scene eye and rotation kept while a 2-D view is
// shown.

#include <QMatrix4x4>
#include <QQuaternion>
#include <QRectF>
#include <QVector3D>

struct ViewCamera {
    QMatrix4x4 mProjection;
    QMatrix4x4 mView;
    QMatrix4x4 mScaleMatrix;
    // OpenGL viewport in pixels, origin at the bottom left of the view widget
    QRectF mViewport{0.0, 0.0, 0.0, 0.0};
    float mZoomScale = 1.0f;
    double mPanX = 0.0;
    double mPanY = 0.0;
    QVector3D mSavedEye{0.0f, 8.0f, 10.5f};
    QQuaternion mSavedRotation;

    QRectF getViewport(float *x = nullptr, float *y = nullptr, float *w = nullptr, float *h = nullptr) const;
    void setViewport(float x, float y, float w, float h);
    void resetViewTransform();
};

// Pitch, yaw and roll in degrees (x, y, z) from which
// QQuaternion::fromEulerAngles builds the same orientation again. Unlike
// QQuaternion::getEulerAngles it stays exact at pitch +-90 degrees (a Top or
// Bottom view orbited sideways): there the whole turn about the vertical
// goes into the yaw and the roll is 0.
QVector3D viewEulerAngles(const QQuaternion &rotation);
