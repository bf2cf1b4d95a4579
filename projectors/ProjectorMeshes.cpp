/*
 * Builds the projector's helper geometry on the CPU: light frustum, guide lines, lock-range bars,
 * body box and name-label background. A builder empties its vertex list and refills it from the
 * current pose, lens and room settings, so a change of these shows only after the builder has run
 * again and the list has been uploaded. Lines are stored as vertex pairs and bars as triangles.
 * The frustum and the body box stay in the projector's frame, while guide lines and lock bars are
 * baked in world coordinates and go stale when the projector moves.
 */
#include "ProjectorModel.h"

#include "GlobalSettings.h"
#include "ModelRegistry.h"
#include "Optics.h"

#include <QQuaternion>
#include <QRectF>

namespace {

// A wall whose axis the ray does not move along keeps this parameter.
constexpr float kNoHit = 99999.0f;

GLVertex makeMeshVertex(const QVector3D &p, const QVector3D &color, const QVector3D &normal)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(color.x(), color.y(), color.z());
    v.setNormal(normal.x(), normal.y(), normal.z());
    v.setTexcoord(-1.0f, -1.0f);
    return v;
}

// Lines are independent vertex pairs, so a corner shared by two lines is stored twice. The fixed
// +z normal has no relation to the line's direction.
void appendLine(GLVertexList &list, const QVector3D &a, const QVector3D &b, const QVector3D &color)
{
    const QVector3D normal(0.0f, 0.0f, 1.0f);
    list.append(makeMeshVertex(a, color, normal));
    list.append(makeMeshVertex(b, color, normal));
}

// Corners p0 = (first end, first side), p1 = (first end, second side),
// p2 = (second end, first side), p3 = (second end, second side).
void appendBar(GLVertexList &list, const QMatrix4x4 &m, const QVector3D (&p)[4], const QVector3D &color,
               const QVector3D &normal)
{
    // Triangles 0-2-3 and 3-1-0 share the diagonal 0-3 and wind the same way. The points go
    // through m but the normal does not, so it stays in the caller's frame even when m turns the
    // bar.
    for (int i : {0, 2, 3, 3, 1, 0})
        list.append(makeMeshVertex(m.map(p[i]), color, normal));
}

QMatrix4x4 turnMatrix(const QQuaternion &turn)
{
    QMatrix4x4 r;
    r.rotate(turn);
    return r;
}

} // namespace

// Four lines from the lens to the image corners, four around the image and one optional axis line:
// 16 or 18 vertices, which must fit mMaxFrustumVerts.
void ProjectorModel::createLightFrustum()
{
    mFrustumVertices.clear();

    float length = 0.5f;
    // With a throw of 3 m, types 1 and 3 give 1.5 m and 6 m; type 2 reaches the far plane, and
    // other values keep the short 0.5 m stub.
    switch (mFrustumType) {
    case 1:
        length = 0.5f * mProjDistance;
        break;
    case 2:
        length = globalSettings.farPlane;
        break;
    case 3:
        length = 2.0f * mProjDistance;
        break;
    default:
        break;
    }

    // Linear in the zoom percentage: mPupilTele at 0, mPupilWide at 100. With 0.1 and 0.2, zoom 50
    // gives 0.15.
    const float lensCentre = mPupilTele + (mPupilWide - mPupilTele) * mZoom / 100.0f;
    const float ext = mHdrDimensions.z();
    // The same q sizes the rectangle in calcImageRect() and places it at z = -q below; using
    // different values would draw an image of the wrong size for its distance. Lens centre 0.15,
    // extension 0.05 and length 0.5 give 0.6.
    const float q = lensCentre - ext + length;

    QRectF rect;
    calcImageRect(rect, q);
    const float left = float(rect.left());
    const float top = float(rect.top());
    const float w = float(rect.width());
    // The rectangle's height is negative, so the bottom edge gets the smaller y: top 0.8 with
    // height -0.6 gives 0.2.
    const float bottom = top + float(rect.height());

    // in the body's frame, where getLensPosition puts the lens in the world
    const QVector3D apex(0.0f, 0.0f, lensAxisOffset());
    const QVector3D tl(left, top, -q);
    const QVector3D tr(left + w, top, -q);
    const QVector3D bl(left, bottom, -q);
    const QVector3D br(left + w, bottom, -q);

    // The shade is baked into the vertices, so when another projector becomes current, both the
    // old and the new one need this rebuild.
    const bool current = mPrjIndex == modelRegistry.projectors.current;
    const QVector3D edge = shadeColorToVector(1.0f, 1.0f, 1.0f, current ? 0.95f : 0.65f);
    const QVector3D white(1.0f, 1.0f, 1.0f);

    appendLine(mFrustumVertices, apex, tl, edge);
    appendLine(mFrustumVertices, apex, tr, edge);
    appendLine(mFrustumVertices, apex, bl, edge);
    appendLine(mFrustumVertices, apex, br, edge);
    appendLine(mFrustumVertices, tl, tr, white);
    appendLine(mFrustumVertices, tr, br, white);
    appendLine(mFrustumVertices, br, bl, white);
    appendLine(mFrustumVertices, bl, tl, white);
    // Follows the lens axis at x = y = 0, so with an off-axis image it does not end at the image's
    // centre.
    if (mShowLightTrace)
        appendLine(mFrustumVertices, apex, QVector3D(0.0f, 0.0f, -q), white);
}

void ProjectorModel::createGuideLines()
{
    bool axisX = false, axisY = false, axisZ = false;
    if (mGuideLineMode == GuideLineAlways) {
        axisX = axisY = axisZ = true;
    } else if (mGuideLineMode == GuideLineAuto) {
        // Values 1 to 3 stand for a pair of axes (xy, yz, xz) and 4 to 6 for a single one (x, y,
        // z); anything else leaves the axes off.
        switch (mGizmoHighlight) {
        case 1: axisX = axisY = true; break;
        case 2: axisZ = axisY = true; break;
        case 3: axisZ = axisX = true; break;
        case 4: axisX = true; break;
        case 5: axisY = true; break;
        case 6: axisZ = true; break;
        default: break;
        }
    }
    // Cleared before the early return, so that lines of an earlier drag vanish once no axis is
    // wanted.
    mGuideLineVertices.clear();
    if (!axisX && !axisY && !axisZ)
        return;

    const QMatrix4x4 frame = turnMatrix(turn());
    const bool alongProjector = mGuideLineAlign == 1;
    const float halfW = globalSettings.roomWidth / 2.0f;
    const float roomH = globalSettings.roomHeight;
    const float halfD = globalSettings.roomDepth / 2.0f;
    // The lines run through the point where the drag began, not through the current position, so
    // they stand still while the body moves.
    const QVector3D r = dragStartPosition;
    const QVector3D white(1.0f, 1.0f, 1.0f);
    auto wall = [&](const QVector3D &dir) { return calcRoomWallHit(r, frame.mapVector(dir)); };

    if (axisZ) {
        // calcRoomWallHit() normalizes its direction, so just the sign of the component counts:
        // with halfD 3 and r.z 1 the two values are -4 and 2, one ray towards -z and one towards
        // +z of the projector's frame. Without this alignment the line follows the room's axis and
        // its ends are known directly.
        if (alongProjector) {
            appendLine(mGuideLineVertices, wall(QVector3D(0.0f, 0.0f, -halfD - r.z())), r, white);
            appendLine(mGuideLineVertices, r, wall(QVector3D(0.0f, 0.0f, halfD - r.z())), white);
        } else {
            appendLine(mGuideLineVertices, QVector3D(r.x(), r.y(), -halfD), r, white);
            appendLine(mGuideLineVertices, r, QVector3D(r.x(), r.y(), halfD), white);
        }
    }
    if (axisX) {
        if (alongProjector) {
            appendLine(mGuideLineVertices, wall(QVector3D(-halfW - r.x(), 0.0f, 0.0f)), r, white);
            appendLine(mGuideLineVertices, r, wall(QVector3D(halfW - r.x(), 0.0f, 0.0f)), white);
        } else {
            appendLine(mGuideLineVertices, QVector3D(-halfW, r.y(), r.z()), r, white);
            appendLine(mGuideLineVertices, r, QVector3D(halfW, r.y(), r.z()), white);
        }
    }
    // The room's y runs from 0 at the floor to roomHeight, unlike x and z, which are centred on 0.
    if (axisY) {
        if (alongProjector) {
            appendLine(mGuideLineVertices, wall(QVector3D(0.0f, roomH - r.y(), 0.0f)), r, white);
            appendLine(mGuideLineVertices, wall(QVector3D(0.0f, -r.y(), 0.0f)), r, white);
        } else {
            appendLine(mGuideLineVertices, QVector3D(r.x(), roomH, r.z()), r, white);
            appendLine(mGuideLineVertices, QVector3D(r.x(), 0.0f, r.z()), r, white);
        }
    }
    // how far the projector has moved since the move began
    appendLine(mGuideLineVertices, position, r, white);
}

// Takes the smallest non-negative ray parameter over the six wall planes; for an origin inside the
// room that is the wall where the ray leaves. With halfW 4, halfD 3, origin (1, 1.5, 0) and
// direction (0.6, 0, 0.8), the +x wall gives 3 / 0.6 = 5 and the +z wall 3 / 0.8 = 3.75, so the
// hit is (3.25, 1.5, 3).
QVector3D ProjectorModel::calcRoomWallHit(const QVector3D &origin, const QVector3D &dir) const
{
    const QVector3D n = dir.normalized();
    const float halfW = globalSettings.roomWidth / 2.0f;
    const float roomH = globalSettings.roomHeight;
    const float halfD = globalSettings.roomDepth / 2.0f;
    // walls in scan order: -x, +x, ceiling, floor, -z, +z
    const float walls[6] = {-halfW, halfW, roomH, 0.0f, -halfD, halfD};
    const int axes[6] = {0, 0, 1, 1, 2, 2};

    int chosen = -1;
    float best = kNoHit;
    for (int i = 0; i < 6; ++i) {
        const int a = axes[i];
        const float t = n[a] != 0.0f ? (walls[i] - origin[a]) / n[a] : kNoHit;
        // Negative parameters are walls behind the origin. The strict comparison keeps kNoHit from
        // being chosen and, for a ray into a corner, keeps the wall scanned first.
        if (t >= 0.0f && t < best) {
            best = t;
            chosen = i;
        }
    }
    if (chosen < 0)
        return QVector3D(-halfW, origin.y() + kNoHit * n.y(), origin.z() + kNoHit * n.z());

    QVector3D hit = origin + best * n;
    // Sets the wall's own coordinate exactly, as origin + best * n may miss the plane by a
    // rounding error.
    hit[axes[chosen]] = walls[chosen];
    return hit;
}

// Draws the travel the lock still allows, as one bar per axis, 18 vertices in total. Without a
// lock the list is left empty, which removes earlier bars.
void ProjectorModel::createLockPjnRangeMesh()
{
    mLockRangeVertices.clear();
    if (!mLockPjn)
        return;

    // A point is turned first and then moved to the body's position, because the last factor
    // applies first.
    QMatrix4x4 m;
    m.translate(position);
    m *= turnMatrix(turn());

    const float w = mDimensions.x();
    const float h = mDimensions.y();
    const float d = mDimensions.z();
    const QVector3D o = mLockOffset;
    const float side = 0.025f;
    const float onTop = h / 2.0f + 0.001f;

    // The limits count from the lock base, so subtracting the present offset makes them relative
    // to the body. Half the width on both sides makes the bar cover the body's whole sweep: limits
    // -1 and 1, offset 0.2 and width 0.4 give -1.4 to 1.0.
    const float x0 = (mLockRangeX.min - o.x()) - w / 2.0f;
    const float x1 = (mLockRangeX.max - o.x()) + w / 2.0f;
    const QVector3D horizontal[4] = {{x0, onTop, side}, {x0, onTop, -side}, {x1, onTop, side}, {x1, onTop, -side}};
    appendBar(mLockRangeVertices, m, horizontal, QVector3D(1.0f, 1.0f, 0.0f), QVector3D(0.0f, 1.0f, 0.0f));

    // Not widened by the body's height: this bar shows the travel of the body's centre. The upper
    // limit comes first.
    const float y0 = mLockRangeY.max - o.y();
    const float y1 = mLockRangeY.min - o.y();
    const float front = -0.001f;
    const QVector3D vertical[4] = {{-side, y0, front}, {side, y0, front}, {-side, y1, front}, {side, y1, front}};
    appendBar(mLockRangeVertices, m, vertical, QVector3D(0.0f, 1.0f, 1.0f), QVector3D(0.0f, 0.0f, 1.0f));

    // The body reaches from z = 0 to d, so only the far end grows by the depth: limits 0 and 1,
    // offset 0 and depth 0.345 give 0 to 1.345.
    const float z0 = mLockRangeZ.min - o.z();
    const float z1 = (mLockRangeZ.max - o.z()) + d;
    const QVector3D axial[4] = {{-side, onTop, z0}, {side, onTop, z0}, {-side, onTop, z1}, {side, onTop, z1}};
    appendBar(mLockRangeVertices, m, axial, QVector3D(0.88f, 0.66f, 0.33f), QVector3D(0.0f, 1.0f, 0.0f));
}

// Stores the box's twelve edges as 24 vertices and refits mBodyBounds to the same mapped corners,
// so the bounds match the drawn box. After a change of dimensions or of the ultra-short-throw
// flags, the bounds are stale until this runs.
void ProjectorModel::createBodyBorderMesh()
{
    const int code = getBodyModelCode(mModelName);
    mBodyBorderVertices.clear();
    mBodyBounds.reset();

    const float w = mDimensions.x();
    const float h = mDimensions.y();
    const float d = mDimensions.z();

    QMatrix4x4 local;
    if (mIsUstModel) {
        local.scale(1.0f, 1.0f, -1.0f);
    } else if (mIsUst) {
        // The scale, added last, acts on a point first: the box is mirrored to lie from 0 to -d
        // and then shifted. With lens offset depth 0.193 and d 0.345 it ends up from z = -0.193 to
        // -0.538. Codes 1 and 10 are mirrored without the shift.
        if (code != 1 && code != 10)
            local.translate(0.0f, h / 2.0f - mLensOffsetHeight, -mLensOffsetDepth);
        local.scale(1.0f, 1.0f, -1.0f);
    }

    const float l = -w / 2.0f, r = w / 2.0f, t = h / 2.0f, b = -h / 2.0f;
    const QVector3D edges[12][2] = {
        {{l, t, 0}, {r, t, 0}}, {{r, t, 0}, {r, b, 0}}, {{r, b, 0}, {l, b, 0}}, {{l, b, 0}, {l, t, 0}},
        {{l, t, d}, {r, t, d}}, {{r, t, d}, {r, b, d}}, {{r, b, d}, {l, b, d}}, {{l, b, d}, {l, t, d}},
        {{l, t, 0}, {l, t, d}}, {{r, t, 0}, {r, t, d}}, {{r, b, 0}, {r, b, d}}, {{l, b, 0}, {l, b, d}},
    };
    const QVector3D color(255.0f / 255.0f, 153.0f / 255.0f, 40.0f / 255.0f);
    const QVector3D normal(0.0f, 0.0f, 1.0f);
    for (const auto &edge : edges) {
        for (const QVector3D &corner : edge) {
            const QVector3D p = local.map(corner);
            mBodyBorderVertices.append(makeMeshVertex(p, color, normal));
            mBodyBounds.extend(p.x(), p.y(), p.z());
        }
    }
}

void ProjectorModel::createNameLabelBgMesh(const BoundingBox &textBounds, int viewType)
{
    mNameLabelBgVertices.clear();
    const float margin = 1.0f / 60.0f;
    const float behind = -0.01f;
    const float x0 = textBounds.minX - margin;
    const float x1 = textBounds.maxX + margin;
    const float z0 = textBounds.minZ - margin;
    const float z1 = textBounds.maxZ + margin;

    QVector3D corners[4];
    // The text's extent lies in x and z. View type 0 turns its z into y, so the panel stands
    // upright; other views keep it flat. Either way it sits 1 cm below zero on the remaining axis,
    // apart from the text's plane.
    if (viewType == 0) {
        corners[0] = {x0, z0, behind};
        corners[1] = {x0, z1, behind};
        corners[2] = {x1, z0, behind};
        corners[3] = {x1, z1, behind};
    } else {
        corners[0] = {x0, behind, z0};
        corners[1] = {x0, behind, z1};
        corners[2] = {x1, behind, z0};
        corners[3] = {x1, behind, z1};
    }
    const float tex[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const QVector3D color(float(mNameLabelBgColor.redF()), float(mNameLabelBgColor.greenF()),
                          float(mNameLabelBgColor.blueF()));
    for (int i = 0; i < 4; ++i) {
        // Replaces the (-1, -1) texture coordinates that makeMeshVertex() gives with real ones,
        // running from 0 to 1 across the panel.
        GLVertex v = makeMeshVertex(corners[i], color, QVector3D(0.0f, 1.0f, 0.0f));
        v.setTexcoord(tex[i][0], tex[i][1]);
        mNameLabelBgVertices.append(v);
    }
}

// Uploads nothing: the view marks the buffers and uploads on its next frame.
void ProjectorModel::createMeshes()
{
    // Guide lines and the name-label background are not part of this: they depend on the drag
    // state and on the text's extent, and need their own calls.
    createBodyMesh();
    load3DModelInQuiet();
    loadArrowModel();
    createPositionGizmo();
    createLockPjnRangeMesh();
    createBodyBorderMesh();
    createLightFrustum();
}
