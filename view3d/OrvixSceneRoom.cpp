// The room's surfaces drawn by the view itself, and the probe marker.

#include "OrvixScene.h"

#include "FulldomeModel.h"
#include "GlobalSettings.h"
#include "HorseshoeModel.h"
#include "RoundcaveModel.h"
#include "ScreenShapeModel.h"

namespace {

// Builds the vertex lists for the room's floor, ceiling and four walls, and for the small cross
// that marks a probed point, with y up and the middle of the room at x = z = 0. The room lists
// follow the global room size, and roomAmbientChanged refills them before it asks for a rebuild.
// The cross is turned to lie against the screen it sits on, by a rule chosen from the screen's
// shape. updateProbeMarker fills that list first and then writes it over the existing GL buffer.
GLVertex roomVertex(float x, float y, float z, const QVector3D &color, const QVector3D &normal, float s = -1.0f,
                    float t = -1.0f)
{
    GLVertex v(x, y, z);
    v.setColor(color.x() / 255.0f, color.y() / 255.0f, color.z() / 255.0f);
    v.setNormal(normal.x(), normal.y(), normal.z());
    v.setTexcoord(s, t);
    return v;
}

// The centre direction of a curved screen: the rotation that turns the ray
// from the curvature centre through the point onto +z, pitch and yaw only.
QQuaternion centreDirection(const ScreenShapeModel *screen, const QVector3D &point, QVector3D centre,
                            float *pitchOut = nullptr, float *yawOut = nullptr)
{
    // The centre is in the screen's own coordinates while the point is already in world space, so
    // only the centre goes through the transform.
    const QVector3D c = screen->mTransform.map(centre);
    const QVector3D d = (point - c).normalized();
    const QQuaternion q = QQuaternion::rotationTo(d, QVector3D(0.0f, 0.0f, 1.0f));
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    q.getEulerAngles(&pitch, &yaw, &roll);
    if (pitchOut)
        *pitchOut = pitch;
    if (yawOut)
        *yawOut = yaw;
    // Both angles are negated, so the result swings +z out along the ray. For a ray along +x the
    // yaw found is -90 and the rotation returned has yaw +90. The out parameters hold the angles
    // before negation, so a caller that combines them itself has to flip the sign.
    return QQuaternion::fromEulerAngles(-pitch, -yaw, 0.0f);
}

} // namespace

// Fills only the vertex lists and writes no GL buffer. Width and depth are halved because the room
// is centred, while the height is used whole from y = 0.
void OrvixScene::buildRoomMeshes()
{
    markSceneChanged();
    const float w = globalSettings.roomWidth / 2.0f;
    const float h = globalSettings.roomHeight;
    const float d = globalSettings.roomDepth / 2.0f;
    // Slightly below zero, so that things lying at floor level, such as the floor words at 0.001,
    // are not in the same plane as the floor and do not flicker against it.
    const float f = -0.003f;

    mFloorVertices.clear();
    const QVector3D black(0.0f, 0.0f, 0.0f);
    const QVector3D up(0.0f, 1.0f, 0.0f);
    // Six vertices for two separate triangles, with texture coordinates running 0 to 1 across the
    // room. The other surfaces have four vertices in strip order and keep the default of -1 for
    // both coordinates.
    mFloorVertices << roomVertex(-w, f, -d, black, up, 0, 1) << roomVertex(-w, f, d, black, up, 0, 0)
                   << roomVertex(w, f, -d, black, up, 1, 1) << roomVertex(-w, f, d, black, up, 0, 0)
                   << roomVertex(w, f, -d, black, up, 1, 1) << roomVertex(w, f, d, black, up, 1, 0);

    mCeilingVertices.clear();
    const QVector3D ceiling(60.0f, 60.0f, 60.0f);
    const QVector3D down(0.0f, -1.0f, 0.0f);
    mCeilingVertices << roomVertex(-w, h, -d, ceiling, down) << roomVertex(-w, h, d, ceiling, down)
                     << roomVertex(w, h, -d, ceiling, down) << roomVertex(w, h, d, ceiling, down);

    const QVector3D endWall(179.0f, 162.0f, 141.0f);
    mFrontWallVertices.clear();
    const QVector3D towardsBack(0.0f, 0.0f, 1.0f);
    mFrontWallVertices << roomVertex(w, h, -d, endWall, towardsBack) << roomVertex(-w, h, -d, endWall, towardsBack)
                       << roomVertex(w, 0, -d, endWall, towardsBack) << roomVertex(-w, 0, -d, endWall, towardsBack);
    mBackWallVertices.clear();
    const QVector3D towardsFront(0.0f, 0.0f, -1.0f);
    mBackWallVertices << roomVertex(w, h, d, endWall, towardsFront) << roomVertex(-w, h, d, endWall, towardsFront)
                      << roomVertex(w, 0, d, endWall, towardsFront) << roomVertex(-w, 0, d, endWall, towardsFront);

    const QVector3D sideWall(170.0f, 151.0f, 129.0f);
    mRightWallVertices.clear();
    const QVector3D towardsLeft(-1.0f, 0.0f, 0.0f);
    mRightWallVertices << roomVertex(w, 0, -d, sideWall, towardsLeft) << roomVertex(w, 0, d, sideWall, towardsLeft)
                       << roomVertex(w, h, -d, sideWall, towardsLeft) << roomVertex(w, h, d, sideWall, towardsLeft);
    mLeftWallVertices.clear();
    const QVector3D towardsRight(1.0f, 0.0f, 0.0f);
    mLeftWallVertices << roomVertex(-w, 0, -d, sideWall, towardsRight) << roomVertex(-w, 0, d, sideWall, towardsRight)
                      << roomVertex(-w, h, -d, sideWall, towardsRight)
                      << roomVertex(-w, h, d, sideWall, towardsRight);
}

void OrvixScene::roomAmbientChanged()
{
    buildRoomMeshes();
    requestRebuild();
}

// Works out a placement matrix, then maps the cross through it. Without a screen the cross is only
// moved to the point and stays in the xy plane.
void OrvixScene::buildProbeMarker(const QVector3D &point, ScreenShapeModel *screen)
{
    QMatrix4x4 m;
    m.translate(point);
    if (screen) {
        const float yaw = screen->rotation.y();
        QQuaternion r;
        switch (screen->mShapeType) {
        case ShapeCurved:
        case ShapeHalfdome:
        case ShapePartialdome:
        case ShapeCylinder:
            r = centreDirection(screen, point, screen->mCenter);
            break;
        case ShapeFulldome: {
            auto *dome = dynamic_cast<FulldomeModel *>(screen);
            QVector3D centre = screen->mCenter;
            // The centre moves up by the dome height less the radius: a height of 4 with a radius
            // of 3 lifts it by 1.
            if (dome)
                centre.setY(centre.y() + dome->calcDomeHeight() - screen->mRadius);
            r = centreDirection(screen, point, centre);
            break;
        }
        case ShapeHorseshoe: {
            auto *horseshoe = dynamic_cast<HorseshoeModel *>(screen);
            const int section = horseshoe ? horseshoe->calcPointSectionIndex(point.x(), point.y(), point.z()) : -1;
            if (section == 4) {
                r = QQuaternion::fromEulerAngles(0.0f, yaw + 90.0f, 0.0f);
            } else if (section == 5) {
                r = QQuaternion::fromEulerAngles(0.0f, yaw - 90.0f, 0.0f);
            } else if (section == 0) {
                r = QQuaternion::fromEulerAngles(0.0f, yaw + 180.0f, 0.0f);
            } else {
                // Also reached with section -1, when the cast failed. The pitch and yaw come back
                // not negated, hence the minus signs here.
                float pitch = 0.0f;
                float centreYaw = 0.0f;
                centreDirection(screen, point, screen->mCenter, &pitch, &centreYaw);
                r = QQuaternion::fromEulerAngles(-pitch, yaw - centreYaw, 0.0f);
            }
            break;
        }
        case ShapeRoundcave: {
            auto *cave = dynamic_cast<RoundcaveModel *>(screen);
            // A face outside 0 to 3, including the -1 of a failed cast, leaves r as the identity,
            // so the cross then ignores even the screen's yaw.
            const int face = cave ? cave->calcPointFaceIndex(point.x(), point.y(), point.z()) : -1;
            if (face == 1)
                r = QQuaternion::fromEulerAngles(0.0f, yaw, 0.0f);
            else if (face == 2)
                r = QQuaternion::fromEulerAngles(0.0f, yaw + 90.0f, 0.0f);
            else if (face == 3)
                r = QQuaternion::fromEulerAngles(0.0f, yaw - 90.0f, 0.0f);
            else if (face == 0)
                r = QQuaternion::fromEulerAngles(0.0f, yaw + 180.0f, 0.0f);
            break;
        }
        default:
            r = QQuaternion::fromEulerAngles(screen->rotation.x(), yaw, screen->rotation.z());
            break;
        }
        m.rotate(r);
    }

    mProbeMarkerVertices.clear();
    // Two pairs of end points, one horizontal and one vertical, each 0.1 long and crossing at the
    // probed point.
    const QVector3D points[4] = {{-0.05f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f}, {0.0f, 0.05f, 0.0f}, {0.0f, -0.05f, 0.0f}};
    for (const QVector3D &p : points) {
        const QVector3D q = m.map(p);
        GLVertex v(q.x(), q.y(), q.z());
        v.setColor(0.0f, 0.0f, 0.0f);
        v.setNormal(0.0f, 0.0f, 1.0f);
        mProbeMarkerVertices << v;
    }
}

void OrvixScene::updateProbeMarker(const QVector3D &point, ScreenShapeModel *screen)
{
    buildProbeMarker(point, screen);
    // The list has four vertices on every call, so the write from offset 0 covers the same bytes
    // each time. Before the buffer exists only the list is refreshed.
    if (mProbeMarkerGL.isCreated())
        mProbeMarkerGL.write(0, mProbeMarkerVertices.constData(), mProbeMarkerVertices.size() * int(sizeof(GLVertex)));
    requestRepaint();
}
