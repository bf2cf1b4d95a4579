// Pose of a projector: its frame, the placement of its body model, the
// projector-space matrix its depth map is rendered with, the projection
// half-angles, the edge-blend angles, the keystone homography and the image axes.
#include "ProjectorModel.h"

#include "GlobalSettings.h"
#include "SceneObject.h"
#include "core/MakeGeo3D.h"

#include <QQuaternion>

#include <algorithm>
#include <cmath>

namespace {
// The depth map reaches this much past the projected image on each side, so
// the whole image, lens shift included, stays inside it.
const float kDepthMapMargin = 1.3f;
const float kPoseRadToDeg = 57.29578f;

// A point is turned first and moved afterwards, since each QMatrix4x4 call multiplies on the
// right. Swapping the two calls would swing pos itself around the world origin.
QMatrix4x4 posePlacement(const QVector3D &pos, const QQuaternion &rot)
{
    QMatrix4x4 m;
    m.translate(pos);
    m.rotate(rot);
    return m;
}
} // namespace

// Stored yaw and roll count the opposite way to Qt's angles, hence the two minus signs. Qt applies
// the result as roll about z, then pitch about x, then yaw about y; updateProjectorSpaceMatrix
// undoes exactly this order.
QQuaternion ProjectorModel::turn() const
{
    return QQuaternion::fromEulerAngles(rotation.x(), -rotation.y(), -rotation.z());
}

// Negates yaw and roll so that turn(), which negates them again, yields the screen's own Euler
// angles. Only rotation changes here; the matrices stay as they were until updateModelMatrix runs.
void ProjectorModel::faceScreen(const QVector3D &screenRotation)
{
    rotation = QVector3D(screenRotation.x(), -screenRotation.y(), -screenRotation.z());
}

void ProjectorModel::updateModelMatrix()
{
    const float pitch = rotation.x();
    const float yaw = rotation.y();
    const float roll = rotation.z();
    const QQuaternion q1 = turn();

    // The installation never enters the frame: a ceiling projector mirrors
    // its image through the lens state and only its body model turns over.
    mFrameMatrix = posePlacement(position, q1);
    // modelMatrix holds the position alone and mRotationMatrix the turn alone; multiplied in that
    // order they give mFrameMatrix.
    modelMatrix.setToIdentity();
    modelMatrix.translate(position);
    mRotationMatrix.setToIdentity();
    mRotationMatrix.rotate(q1);
    // The border follows the plain frame unless a case of the switch below replaces it.
    mBodyBorderMatrix = mFrameMatrix;

    // Children are updated before the body check, because they must follow a projector that has no
    // body model too.
    if (owner) {
        for (SceneObject *child : owner->children)
            updateChildren(child);
    }

    // Without a body the body matrix and body rotation keep their previous values.
    if (!mHasBodyModel || !mBodyModel)
        return;

    const QVector3D &p = position;
    const float bodyH = mDimensions.y();
    const float bodyD = mDimensions.z();
    const QVector3D n = mBodyModel->mScale;
    const float hm = mBodyModel->mBounds.maxY - mBodyModel->mBounds.minY;
    const bool ceiling = mInstallation == InstallCeiling;
    const float c = ceiling ? 180.0f : 0.0f;
    // The half turn in c reverses the axis that pitch turns about in the sideways pose, so pitch
    // changes sign with it for a ceiling projector.
    const float s = ceiling ? -1.0f : 1.0f;
    // a body without depth (a size the database lacks) keeps the border unscaled
    const auto borderScale = [bodyD](float k) { return bodyD > 0.0f ? k / bodyD : 1.0f; };

    // body files lying on their side or facing backwards are turned into the frame
    const QQuaternion sideways = QQuaternion::fromEulerAngles(c + roll, 90.0f - yaw, s * pitch);
    // Equals turn() followed by a half turn about the body's own y axis, which is why pitch and
    // roll carry the opposite sign to turn(). In this pose negative z points behind the projector,
    // away from its light.
    const QQuaternion backwards = QQuaternion::fromEulerAngles(-pitch, 180.0f - yaw, c + roll);

    QQuaternion q2 = backwards;
    QVector3D v(0.0f, 0.0f, 0.0f);
    float k = bodyD;
    switch (mBodyModelCode) {
    case 1: {
        q2 = sideways;
        v = QVector3D(-0.18f, 0.0f, -0.2f);
        // The body is scaled by more than its depth, and the border grows in proportion: a depth
        // of 0.5 gives k = 0.809 and a border scale of 0.809 / 0.5 = 1.618.
        k = 0.309f + bodyD;
        mBodyBorderMatrix = posePlacement(p, q2);
        mBodyBorderMatrix.translate(-0.18f, 0.0f, 0.09f);
        mBodyBorderMatrix.scale(borderScale(k));
        break;
    }
    case 3: {
        q2 = QQuaternion::fromEulerAngles(pitch, -yaw, -(c + roll));
        v = QVector3D(0.0f, bodyH / 2.0f - mLensOffsetHeight, -mLensOffsetDepth);
        k = 0.3934f + bodyD;
        mBodyBorderMatrix = posePlacement(p, q2);
        mBodyBorderMatrix.translate(0.0f, 0.0f, 0.3934f);
        mBodyBorderMatrix.scale(borderScale(k));
        break;
    }
    case 4:
        // The body keeps the backwards pose while the border uses the forward one. The two are
        // half a turn about y apart, so the same sideways step is -0.08 here and +0.08 for the
        // border.
        v = QVector3D(-0.08f, -0.02f, 0.0f);
        mBodyBorderMatrix = posePlacement(p, QQuaternion::fromEulerAngles(pitch, -yaw, -(roll + c)));
        mBodyBorderMatrix.translate(0.08f, -0.02f, 0.0f);
        break;
    case 8:
        // hm * n.y() * bodyD is the height of the body after scaling, so the body drops by half
        // its height and moves back by half its depth.
        v = QVector3D(0.0f, -hm * n.y() * bodyD / 2.0f, -bodyD / 2.0f);
        break;
    case 9:
        v = QVector3D(-0.22f, 0.0f, -1.35f);
        break;
    case 10:
        q2 = sideways;
        v = QVector3D(-0.12f, 0.0f, -bodyD / 2.0f - 0.08f);
        mBodyBorderMatrix = posePlacement(p, q2);
        mBodyBorderMatrix.translate(-0.14f, 0.0f, 0.0f);
        break;
    default:
        break;
    }

    mBodyModelMatrix = posePlacement(p, q2);
    // The shift comes after the scaling in effect, so v is in unscaled units along the turned
    // body's axes. Scaling before translating would multiply v by n * k as well.
    mBodyModelMatrix.translate(v);
    mBodyModelMatrix.scale(n * k);
    mBodyModelRotation.setToIdentity();
    mBodyModelRotation.rotate(q2);
}

// Reads mProjFovs, so updateProjectorFovs must have run for the current lens state first. It also
// stores the full angles of the depth map in mProjFovV and mProjFovH, in radians.
void ProjectorModel::updateProjectorSpaceMatrix()
{
    // the inverse of the frame's rotation
    QMatrix4x4 r;
    r.rotate(-rotation.z(), 0.0f, 0.0f, -1.0f);
    r.rotate(-rotation.x(), 1.0f, 0.0f, 0.0f);
    r.rotate(rotation.y(), 0.0f, 1.0f, 0.0f);

    const QVector3D eye = getLensPosition();
    QMatrix4x4 view;
    // The view looks straight down -z and so only moves the lens to the origin. The projector's
    // turn comes in through r alone.
    view.lookAt(eye, eye + QVector3D(0.0f, 0.0f, -1.0f), QVector3D(0.0f, 1.0f, 0.0f));

    const float a = float(getImageAspectValue());
    // The frustum is symmetric about the lens axis although the image may lie to one side of it,
    // so the larger half-angle counts for both sides. Halves of 0.30 and -0.05 give 1.3 * 2 * 0.30
    // = 0.78 rad, about 44.7 degrees.
    const float v = kDepthMapMargin * 2.0f * std::max(std::fabs(mProjFovs[0]), std::fabs(mProjFovs[1]));
    const float hv = 2.0f * std::atan(std::tan(v / 2.0f) * a);
    const float h = kDepthMapMargin * 2.0f * std::max(std::fabs(mProjFovs[2]), std::fabs(mProjFovs[3]));
    const float vh = 2.0f * std::atan(std::tan(h / 2.0f) / a);
    // Each direction proposes a frustum of the image's aspect; the wider one is taken, so that it
    // covers the needs of both directions.
    if (hv > h) {
        mProjFovV = v;
        mProjFovH = hv;
    } else {
        mProjFovV = vh;
        mProjFovH = h;
    }

    QMatrix4x4 proj;
    proj.perspective(mProjFovV * kPoseRadToDeg, a, globalSettings.nearPlane, globalSettings.farPlane);
    mProjectorSpaceMatrix = proj * r * view;
}

// Has to run before updateProjectorSpaceMatrix and updateEdgeBlendFovs, which both read these
// angles.
void ProjectorModel::updateProjectorFovs()
{
    calcVerticalFovs(&mProjFovs[0], &mProjFovs[1]);
    calcHorizontalFovs(&mProjFovs[2], &mProjFovs[3]);
}

void ProjectorModel::calcVerticalFovs(float *top, float *bottom) const
{
    const float pa = float(getPanelAspectValue());
    const float ia = float(getImageAspectValue());
    // The throw ratio refers to the panel's full width. On a panel wider than the image the image
    // fills the panel's height, 1 / (pa * tr); otherwise it fills the width and its height is 1 /
    // (ia * tr). A ratio of 2 with pa 1.6 and ia 1.78 gives about 0.28.
    const float tr = float(mThrowRatio);
    // image height per metre of distance
    const float k = pa > ia ? 1.0f / (pa * tr) : 1.0f / (ia * tr);
    const float offset = mInstallation == InstallCeiling ? 100.0f - mOffset : mOffset;
    // f is the part of the image height above the lens axis. An offset of 100 without shift gives
    // f = 1: the bottom angle is 0 and the image stands on the axis. On the ceiling the same
    // offset gives f = 0 and the image hangs below it.
    const float f = (mLensShift.shiftV + offset) / 100.0f;
    if (top)
        *top = std::atan(k * f);
    if (bottom)
        *bottom = std::atan((f - 1.0f) * k);
}

void ProjectorModel::calcHorizontalFovs(float *left, float *right) const
{
    const float pa = float(getPanelAspectValue());
    const float ia = float(getImageAspectValue());
    // Only a panel wider than the image loses width: with tr 2, pa 1.6 and ia 1.33 the image takes
    // about 0.42 instead of 0.5 per metre.
    const float tr = float(mThrowRatio);
    // image width per metre of distance
    const float k = pa > ia ? 1.0f / (tr * pa / ia) : 1.0f / tr;
    // No shift puts the axis in the middle, d = 0.5. A shift of 10 gives d = 0.6, so the right
    // edge lies at 0.6 k and the left edge at -0.4 k.
    const float d = (mLensShift.shiftH + 50.0f) / 100.0f;
    if (right)
        *right = std::atan(k * d);
    if (left)
        *left = std::atan((d - 1.0f) * k);
}

// Pixels are evenly spaced on the image plane, not in angle, so the blend borders are interpolated
// between tangents and turned back into angles at the end.
void ProjectorModel::updateEdgeBlendFovs()
{
    const float tTop = std::tan(mProjFovs[0]);
    const float tBottom = std::tan(mProjFovs[1]);
    const float tLeft = std::tan(mProjFovs[2]);
    const float tRight = std::tan(mProjFovs[3]);
    // The first pixel sits on one edge and the last on the other: a 1920 pixel row spans 1919
    // steps, and a blend width of 0 gives the edge angle itself.
    const float wp = float(mResolutionW - 1);
    const float hp = float(mResolutionH - 1);
    const float bl = float(mEdgeBlendBounds[0]);
    const float br = float(mEdgeBlendBounds[1]);
    const float bt = float(mEdgeBlendBounds[2]);
    const float bb = float(mEdgeBlendBounds[3]);
    // The results are ordered left, right, top, bottom, unlike mProjFovs, which starts with top
    // and bottom.
    mEdgeBlendFovs[0] = std::atan(tLeft + (tRight - tLeft) * bl / wp);
    mEdgeBlendFovs[1] = std::atan(tLeft + (tRight - tLeft) * (wp - br) / wp);
    mEdgeBlendFovs[2] = std::atan(tTop - (tTop - tBottom) * bt / hp);
    mEdgeBlendFovs[3] = std::atan(tTop - (tTop - tBottom) * (hp - bb) / hp);
}

// Keeps the inverse in step with the matrix, so the homography should be changed through here. For
// a matrix that cannot be inverted Qt returns the identity.
void ProjectorModel::setHomography(const QMatrix4x4 &matrix)
{
    mHomography = matrix;
    mInvHomography = matrix.inverted();
}

void ProjectorModel::getImageAxes(QVector3D *right, QVector3D *up) const
{
    // a ceiling projector hangs upside down
    const float sign = mInstallation != InstallDesktop ? -1.0f : 1.0f;
    if (right)
        *right = QVector3D(sign, 0.0f, 0.0f);
    if (up)
        *up = QVector3D(0.0f, sign, 0.0f);
}

// For a projector that is not on a desktop, the half turn in roll and the negated axes from
// getImageAxes cancel out, so right and up match those of a desktop one with the same rotation.
// Change both or neither. Null outputs are skipped.
void ProjectorModel::getLightFrame(QVector3D *dir, QVector3D *right, QVector3D *up) const
{
    const float roll = mInstallation != InstallDesktop ? 180.0f - rotation.z() : -rotation.z();
    const QQuaternion r = QQuaternion::fromEulerAngles(rotation.x(), -rotation.y(), roll);
    QVector3D axisH, axisV;
    getImageAxes(&axisH, &axisV);
    if (dir)
        *dir = r.rotatedVector(QVector3D(0.0f, 0.0f, -1.0f)).normalized();
    if (right)
        *right = r.rotatedVector(axisH).normalized();
    if (up)
        *up = r.rotatedVector(axisV).normalized();
}
