/*
 * Measures how well a set of projectors lights a screen, by casting rays on the CPU against the
 * same vertex lists the scene draws. Scene::current gathers the active models, and measure turns
 * them into occluding triangles, projector body boxes and light cones. It then scatters random
 * points over the screen's lit face, counts the lights that reach each one, and sends a grid of
 * rays from each layout projector to find its image centre and the bodies shading it. The text and
 * map methods of Result only read what measure stored. The last two functions make filter and map
 * callbacks for domes, to be passed in through the options.
 */
#include "layoutcoverage.h"

#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"

#include "core/LayoutMath.h"
#include "core/MakeGeo3D.h"
#include "core/ModelRegistry.h"
#include "projectors/ProjectorModel.h"
#include "shapes/Custom3DModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QMatrix4x4>
#include <QVector4D>
#include <qopengl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace coverage {
namespace {

// Plain vectors: the inner loops run some million times per row.
struct V3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
inline V3 v3(const QVector3D &v)
{
    return {v.x(), v.y(), v.z()};
}
inline QVector3D qv(const V3 &v)
{
    return QVector3D(v.x, v.y, v.z);
}
inline V3 operator-(const V3 &a, const V3 &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator+(const V3 &a, const V3 &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator*(const V3 &a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
inline float dot(const V3 &a, const V3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline V3 cross(const V3 &a, const V3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const V3 &a)
{
    return std::sqrt(dot(a, a));
}
inline float coord(const V3 &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// A light that stops short of the point it is meant for by this much has
// hit the surface around the point itself (its neighbouring facets).
constexpr float kSurfaceEpsilon = 0.01f;

// Corners are in world space. The screen number is an index into the list measure builds, which
// lets a hit be compared with the screen being measured.
struct Triangle {
    V3 a, b, c;
    int screen = 0;
};

// The triangles of the screens, with a bounding-volume hierarchy for rays.
class TriangleTree
{
public:
    // The hierarchy sorts mOrder and leaves mTriangles alone, so triangle numbers stay those of
    // the list passed in. With no triangles no node is made, and walk then returns at once.
    explicit TriangleTree(std::vector<Triangle> triangles) : mTriangles(std::move(triangles))
    {
        mOrder.resize(mTriangles.size());
        for (size_t k = 0; k < mOrder.size(); ++k)
            mOrder[k] = int(k);
        if (!mOrder.empty())
            build(0, int(mOrder.size()));
    }

    const Triangle &triangle(int index) const { return mTriangles[size_t(index)]; }

    // The nearest triangle the ray origin + t dir meets for t in (0, tMax); -1 for none.
    int nearest(const V3 &origin, const V3 &dir, float tMax, float *tHit) const
    {
        // Each closer hit is handed back to walk as the new limit, so boxes that begin beyond it
        // are skipped. Distances are in multiples of dir, which makes them lengths only for a unit
        // dir. On a miss tHit receives tMax, so callers must test the returned index.
        int found = -1;
        float best = tMax;
        walk(origin, dir, [&](int index) {
            float t = 0.0f;
            if (hits(mTriangles[size_t(index)], origin, dir, &t) && t > 0.0f && t < best) {
                best = t;
                found = index;
            }
            return best;
        }, tMax);
        if (tHit)
            *tHit = best;
        return found;
    }

    // Whether the ray meets any triangle for t in (0, tMax).
    bool any(const V3 &origin, const V3 &dir, float tMax) const
    {
        // One hit is enough here, so the visitor answers -1 to end the walk at once, and which
        // triangle was hit is not known.
        bool found = false;
        walk(origin, dir, [&](int index) {
            float t = 0.0f;
            if (hits(mTriangles[size_t(index)], origin, dir, &t) && t > 0.0f && t < tMax)
                found = true;
            return found ? -1.0f : tMax;
        }, tMax);
        return found;
    }

private:
    // A negative left marks a leaf, which owns count entries of mOrder from first. An inner node
    // has both children set and a count of 0.
    struct Node {
        float lo[3], hi[3];
        int first = 0, count = 0; // a leaf's triangles in mOrder
        int left = -1, right = -1;
    };

    // Builds the node for a range of mOrder and returns its index. The box is taken from the
    // corners of the range, then the range is halved along the box's longest side. Nine triangles,
    // for example, split into 4 and 5; the 4 become a leaf and the 5 split again into leaves of 2
    // and 3.
    int build(int first, int count)
    {
        Node node;
        for (int axis = 0; axis < 3; ++axis) {
            node.lo[axis] = std::numeric_limits<float>::max();
            node.hi[axis] = std::numeric_limits<float>::lowest();
        }
        for (int k = first; k < first + count; ++k) {
            const Triangle &t = mTriangles[size_t(mOrder[size_t(k)])];
            for (const V3 &p : {t.a, t.b, t.c}) {
                for (int axis = 0; axis < 3; ++axis) {
                    node.lo[axis] = std::min(node.lo[axis], coord(p, axis));
                    node.hi[axis] = std::max(node.hi[axis], coord(p, axis));
                }
            }
        }
        const int index = int(mNodes.size());
        // The node is stored before its children are built, which gives the root index 0, where
        // walk starts. The recursion can reallocate mNodes, so the node is reached by index
        // afterwards and never through a kept reference.
        mNodes.push_back(node);
        if (count <= 4) {
            mNodes[size_t(index)].first = first;
            mNodes[size_t(index)].count = count;
            return index;
        }
        int axis = 0;
        for (int a = 1; a < 3; ++a) {
            if (node.hi[a] - node.lo[a] > node.hi[axis] - node.lo[axis])
                axis = a;
        }
        // The sum of the corners is three times the centroid's coordinate, which sorts the same
        // without a division.
        auto centre = [&](int t) {
            const Triangle &tri = mTriangles[size_t(t)];
            return coord(tri.a, axis) + coord(tri.b, axis) + coord(tri.c, axis);
        };
        const int half = count / 2;
        // Only the split matters, not a full sort: the smaller half lands before the middle.
        // Splitting by number instead of by position keeps both halves non-empty even when all
        // centroids coincide, so the recursion ends.
        std::nth_element(mOrder.begin() + first, mOrder.begin() + first + half, mOrder.begin() + first + count,
                         [&](int p, int q) { return centre(p) < centre(q); });
        const int left = build(first, half);
        const int right = build(first + half, count - half);
        mNodes[size_t(index)].left = left;
        mNodes[size_t(index)].right = right;
        return index;
    }

    // Visits the leaves' triangles whose boxes the ray meets before tMax;
    // visit returns the new tMax (below 0 ends the walk).
    template <class Visit>
    void walk(const V3 &origin, const V3 &dir, const Visit &visit, float tMax) const
    {
        if (mNodes.empty())
            return;
        // A zero component of dir gives an infinite inverse, which the slab test below relies on:
        // the slab distances become infinite with signs that tell inside from outside.
        const float inv[3] = {1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
        const float o[3] = {origin.x, origin.y, origin.z};
        int stack[128];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node &node = mNodes[size_t(stack[--top])];
            // The interval of t still inside the box. Each axis narrows it, and the box is missed
            // once it is empty. As t1 starts from the current tMax, hits found earlier also rule
            // out boxes here.
            float t0 = 0.0f, t1 = tMax;
            bool miss = false;
            for (int axis = 0; axis < 3 && !miss; ++axis) {
                // When the origin lies exactly on a slab plane and the ray runs parallel to it,
                // this is 0 times infinity, which is NaN. The check below then lets that axis pass
                // without narrowing the interval.
                float near = (node.lo[axis] - o[axis]) * inv[axis];
                float far = (node.hi[axis] - o[axis]) * inv[axis];
                if (near > far)
                    std::swap(near, far);
                // a ray parallel to the slab and inside it: both infinite
                if (std::isnan(near) || std::isnan(far))
                    continue;
                t0 = std::max(t0, near);
                t1 = std::min(t1, far);
                // The slack keeps boxes of zero thickness, such as that of an unrotated flat
                // screen, where near equals far and rounding could otherwise turn a touch into a
                // miss.
                miss = t0 > t1 * (1.0f + 1e-6f) + 1e-6f;
            }
            if (miss)
                continue;
            if (node.left < 0) {
                for (int k = node.first; k < node.first + node.count; ++k) {
                    tMax = visit(mOrder[size_t(k)]);
                    if (tMax < 0.0f)
                        return;
                }
                continue;
            }
            if (top + 2 > 128)
                continue;
            stack[top++] = node.left;
            stack[top++] = node.right;
        }
    }

    // Moeller-Trumbore, both faces. A ray along the edge two triangles
    // share (a dome's grid line) must not slip between them by rounding:
    // each takes a hair past its edges.
    static bool hits(const Triangle &tri, const V3 &origin, const V3 &dir, float *t)
    {
        constexpr float kEdge = 1e-5f;
        const V3 e1 = tri.b - tri.a;
        const V3 e2 = tri.c - tri.a;
        const V3 p = cross(dir, e2);
        const float det = dot(e1, p);
        // A determinant near zero means that the ray runs parallel to the triangle's plane or that
        // the triangle has no area; either way there is nothing to divide by.
        if (std::fabs(det) < 1e-12f)
            return false;
        const float inv = 1.0f / det;
        const V3 s = origin - tri.a;
        // u and v are the weights of corners b and c, with a getting the rest, so a point is
        // inside when both are at least 0 and their sum is at most 1. The resulting t may be
        // negative, for a triangle behind the origin, and the callers reject that.
        const float u = dot(s, p) * inv;
        if (u < -kEdge || u > 1.0f + kEdge)
            return false;
        const V3 q = cross(s, e1);
        const float v = dot(dir, q) * inv;
        if (v < -kEdge || u + v > 1.0f + kEdge)
            return false;
        *t = dot(e2, q) * inv;
        return true;
    }

    std::vector<Triangle> mTriangles;
    // A permutation of triangle numbers, arranged so that each leaf owns one contiguous run.
    std::vector<int> mOrder;
    std::vector<Node> mNodes;
};

// A surface triangle of the screen measured, with what sampling needs.
struct SurfaceTriangle {
    // Positions are in world space and normals are turned with the screen. The texture coordinates
    // mean something only when textured is true.
    QVector3D p[3];
    QVector3D n[3];
    QPointF tex[3];
    bool textured = false;
};

// The triangles a draw of `count` vertices with the primitive makes.
template <class Add>
void forEachTriangle(int count, int primitive, const Add &add)
{
    // Fewer than three vertices add nothing, nor does a primitive not listed here. Five vertices
    // give three triangles as a strip (0 1 2, 1 2 3, 2 3 4) or as a fan (0 1 2, 0 2 3, 0 3 4). The
    // strip's alternating winding is not evened out, which is fine because the users here test
    // both faces and take unsigned areas.
    switch (primitive) {
    case GL_TRIANGLES:
        for (int k = 0; k + 2 < count; k += 3)
            add(k, k + 1, k + 2);
        break;
    case GL_TRIANGLE_STRIP:
        for (int k = 0; k + 2 < count; ++k)
            add(k, k + 1, k + 2);
        break;
    case GL_TRIANGLE_FAN:
        for (int k = 1; k + 1 < count; ++k)
            add(0, k, k + 1);
        break;
    default:
        break;
    }
}

// What the draw of a vertex list reaches: its buffer holds no more.
int drawnCount(const QVector<GLVertex> &list, const OpenGLObj *gl)
{
    // Without a created buffer the whole list counts, so the measurement also works before
    // anything was uploaded.
    int count = list.size();
    if (gl && gl->isCreated())
        count = std::min(count, gl->vertexCapacity());
    return count;
}

// A screen that is not see-through draws its back in the same list as its
// face (the domes keep it apart): a layer just behind, normals turned away,
// and strips joining the two along the edges. The face meant to be lit is
// the one whose normals point to the concave side, a flat screen's +z.
bool onLitFace(const ScreenShapeModel &screen, const GLVertex &v)
{
    // Works in the screen's own frame, before its transform. For the curved shapes a normal faces
    // the concave side when it points towards mCenter, which the sign of the dot product tells.
    // Shapes not named here count as lit everywhere.
    const QVector3D p(v.position[0], v.position[1], v.position[2]);
    const QVector3D n(v.normal[0], v.normal[1], v.normal[2]);
    switch (screen.mShapeType) {
    case ShapeFlat:
        return n.z() > 0.0f;
    case ShapeCurved:
    case ShapeCylinder:
    case ShapeHorseshoe:
    case ShapeRoundcave:
        return QVector3D::dotProduct(n, screen.mCenter - p) > 0.0f;
    default:
        return true;
    }
}

// Collects the triangles that sample points are drawn from, mapped to world space. They come from
// the same list and primitive as the occluders, so each sample lies on a surface the tree also
// holds.
std::vector<SurfaceTriangle> frontTriangles(const ScreenShapeModel &screen)
{
    std::vector<SurfaceTriangle> out;
    const QMatrix4x4 turn = screen.getNormalRotation();
    const QVector<GLVertex> &list = screen.mVertices;
    forEachTriangle(drawnCount(list, screen.mSurfaceGL), screen.getSurfacePrimitive(), [&](int a, int b, int c) {
        SurfaceTriangle t;
        t.textured = true;
        const int k[3] = {a, b, c};
        // One corner off the lit face drops the whole triangle, which removes the back layer and
        // the strips joining it to the front.
        for (int i : k) {
            if (!onLitFace(screen, list.at(i)))
                return;
        }
        for (int i = 0; i < 3; ++i) {
            const GLVertex &v = list.at(k[i]);
            t.p[i] = screen.mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2]));
            t.n[i] = turn.mapVector(QVector3D(v.normal[0], v.normal[1], v.normal[2]));
            t.tex[i] = QPointF(double(v.texcoord[0]), double(v.texcoord[1]));
            // A negative coordinate at any corner marks the triangle as having no usable texture
            // position, and measure then works out a map position another way.
            t.textured = t.textured && v.texcoord[0] >= 0.0f && v.texcoord[1] >= 0.0f;
        }
        out.push_back(t);
    });
    return out;
}

// Every face the scene draws of the screen, front and back, as occluders.
void appendOccluders(const ScreenShapeModel &screen, int index, std::vector<Triangle> &out)
{
    // A custom model is drawn from its meshes and not from mVertices, so its triangles come from
    // there. Without a current geometry it blocks nothing.
    if (screen.mShapeType == ShapeCustom3D) {
        const auto *custom = dynamic_cast<const Custom3DModel *>(&screen);
        const MakeGeo3D *geo = custom ? custom->currentGeo() : nullptr;
        if (!geo)
            return;
        for (const StructMeshPtr &mesh : geo->mMeshes) {
            if (!mesh)
                continue;
            const QVector<MeshVertex> &vertices = mesh->vertices;
            const QVector<quint32> &indices = mesh->indices;
            auto at = [&](int k) {
                // An index past the end of the vertex list stands for the model's local origin, so
                // the read stays in range.
                const quint32 i = indices.at(k);
                return v3(custom->mTransform.map(i < quint32(vertices.size()) ? vertices.at(int(i)).position
                                                                                : QVector3D()));
            };
            forEachTriangle(indices.size(), mesh->primitive,
                            [&](int a, int b, int c) { out.push_back({at(a), at(b), at(c), index}); });
        }
        return;
    }
    auto addList = [&](const QVector<GLVertex> &list, const OpenGLObj *gl) {
        auto at = [&](int k) {
            const GLVertex &v = list.at(k);
            return v3(screen.mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2])));
        };
        forEachTriangle(drawnCount(list, gl), screen.getSurfacePrimitive(),
                        [&](int a, int b, int c) { out.push_back({at(a), at(b), at(c), index}); });
    };
    addList(screen.mVertices, screen.mSurfaceGL);
    addList(screen.mBackVertices, screen.mBackSurfaceGL);
}

// A projector's body: its box in its own frame, without margins.
struct Body {
    // The box stays axis-aligned because rays are brought into the projector's frame by toLocal,
    // however the projector is turned.
    const ProjectorModel *projector = nullptr;
    QMatrix4x4 toLocal;
    float lo[3], hi[3];

    // Where the segment origin + t dir, t in [0, tMax], enters the box; -1 when it misses.
    float enters(const V3 &origin, const V3 &dir, float tMax) const
    {
        // The origin is mapped as a point and the direction as a vector, without translation. The
        // mapped direction is not normalised, so t means the same here as along the world ray and
        // can be compared with tMax and the tree's hits.
        const QVector3D o = toLocal.map(qv(origin));
        const QVector3D d = toLocal.mapVector(qv(dir));
        float t0 = 0.0f, t1 = tMax;
        for (int axis = 0; axis < 3; ++axis) {
            const float oa = o[axis], da = d[axis];
            // Parallel to this pair of faces: the ray misses if it starts outside them, and
            // otherwise they set no limit.
            if (std::fabs(da) < 1e-12f) {
                if (oa < lo[axis] || oa > hi[axis])
                    return -1.0f;
                continue;
            }
            float near = (lo[axis] - oa) / da;
            float far = (hi[axis] - oa) / da;
            if (near > far)
                std::swap(near, far);
            t0 = std::max(t0, near);
            t1 = std::min(t1, far);
            if (t0 > t1)
                return -1.0f;
        }
        // An origin already inside the box gives 0, which is why callers test for at least 0.
        return t0;
    }
};

// A projector's light: the lens, the frame the scene shader measures its
// angles in, and the image's tangents.
struct Light {
    // body is the index of the projector's own box in measure's list, or -1 when it has none. It
    // keeps a projector from being shaded by its own housing.
    const ProjectorModel *projector = nullptr;
    int body = -1;
    V3 lens, dir, right, up;
    float top = 0.0f, bottom = 0.0f, left = 0.0f, rightEdge = 0.0f;
    bool keystone = false;
    QMatrix4x4 inverseWarp;
    float columns = 1.0f, rows = 1.0f;

    explicit Light(const ProjectorModel *prj) : projector(prj)
    {
        lens = v3(prj->getLensPosition());
        QVector3D d, r, u;
        prj->getLightFrame(&d, &r, &u);
        dir = v3(d);
        right = v3(r);
        up = v3(u);
        // The angles are signed and in radians, in the order top, bottom, left, right. A shifted
        // image can thus have both of its vertical limits on one side of the axis.
        top = std::tan(prj->mProjFovs[0]);
        bottom = std::tan(prj->mProjFovs[1]);
        left = std::tan(prj->mProjFovs[2]);
        rightEdge = std::tan(prj->mProjFovs[3]);
        keystone = prj->mKeystoneActive;
        inverseWarp = prj->mInvHomography;
        columns = float(prj->mResolutionW);
        rows = float(prj->mResolutionH);
    }

    // Whether the world point lies in the image (the keystone's warp applied).
    bool holds(const V3 &point) const
    {
        const V3 v = point - lens;
        // Distance along the light's axis. The negated test rejects points behind or level with
        // the lens, and NaN as well, before the divisions below.
        const float along = dot(v, dir);
        if (!(along > 0.0f))
            return false;
        // Offsets per unit of distance, comparable with the image limits at any range: a point 4
        // ahead and 1 to the right has tanH 0.25.
        float tanH = dot(v, right) / along;
        float tanV = dot(v, up) / along;
        if (keystone) {
            // The inverse warp works on pixels, with row 0 at the top, so the tangents go to
            // pixels and back. With limits of -0.5 and 0.5 and 1920 columns, a tanH of 0 becomes
            // column 959.5. The result is homogeneous, hence the division by its third component.
            const float ix = (tanH - left) / (rightEdge - left) * (columns - 1.0f);
            const float iy = (top - tanV) / (top - bottom) * (rows - 1.0f);
            const QVector4D w = inverseWarp * QVector4D(ix, iy, 1.0f, 1.0f);
            tanV = top - w.y() / w.z() / (rows - 1.0f) * (top - bottom);
            tanH = left + w.x() / w.z() / (columns - 1.0f) * (rightEdge - left);
        }
        return tanV >= bottom && tanV <= top && tanH >= left && tanH <= rightEdge;
    }

    // The unit ray through the image at fractions fx (from the left) and fy (from the bottom).
    V3 ray(float fx, float fy) const
    {
        // Interpolates in tangents, so equal steps of fx are equal steps across the image plane.
        // Limits of -0.4 and 0.4 with fx 0.75 give 0.2.
        const float tanH = left + (rightEdge - left) * fx;
        const float tanV = bottom + (top - bottom) * fy;
        const V3 d = dir + right * tanH + up * tanV;
        return d * (1.0f / length(d));
    }
};

QPointF barycentric(const QPointF *t, float a, float b, float c)
{
    return t[0] * double(a) + t[1] * double(b) + t[2] * double(c);
}

} // namespace

Scene Scene::current()
{
    // Holds plain pointers to the registered models, so the result must not outlive them. Without
    // a current space the room corners keep their initial values; measure applies walls only when
    // the low corner is below the high one on all three axes.
    Scene scene;
    for (const ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models)) {
        if (screen && screen->isActive())
            scene.screens.append(screen);
    }
    for (const ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        if (prj && prj->isActive())
            scene.projectors.append(prj);
    }
    if (currentSpace) {
        const BoundingBox &r = currentSpace->bounds;
        scene.roomLo = QVector3D(r.minX, r.minY, r.minZ);
        scene.roomHi = QVector3D(r.maxX, r.maxY, r.maxZ);
    }
    return scene;
}

double Result::share(int times) const
{
    // lit[times - 1] counts the points with at least that many lights, so shares overlap: with
    // 2000 points counted and lit[1] at 500, share(2) is 0.25. An empty measurement gives 0
    // instead of dividing by zero.
    if (counted <= 0 || times < 1 || times > 3)
        return 0.0;
    return double(lit[times - 1]) / double(counted);
}

QString Result::shadingText() const
{
    QStringList parts;
    for (const ProjectorResult &p : projectors) {
        if (!p.shadedBy.isEmpty())
            parts << p.name + QStringLiteral(" by ") + p.shadedBy.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

QString Result::shadowText(int most) const
{
    // The map is turned into pairs of count and text so it can be sorted by count.
    QVector<QPair<int, QString>> shades;
    for (auto it = shadowedPoints.cbegin(); it != shadowedPoints.cend(); ++it)
        shades.append(qMakePair(it.value(), it.key()));
    // Largest count first, with ties broken by text so that the order is always the same.
    std::sort(shades.begin(), shades.end(), [](const QPair<int, QString> &a, const QPair<int, QString> &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QStringList parts;
    for (int i = 0; i < shades.size() && i < most; ++i)
        parts << QStringLiteral("%1: %2 points").arg(shades.at(i).second).arg(shades.at(i).first);
    return parts.join(QStringLiteral("; "));
}

QStringList Result::centresMissingNames() const
{
    QStringList names;
    for (const ProjectorResult &p : projectors) {
        if (!p.centreOnScreen)
            names << p.name;
    }
    return names;
}

QString Result::holeMap(int columns, int rows) const
{
    // Sizes below 1 are raised to 1, so the clamps in cell always have a valid range.
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    std::vector<int> all(size_t(columns * rows), 0), dark(size_t(columns * rows), 0);
    // Map y grows upwards while text rows run down, hence 1 - y: with 10 rows, a y of 0.95 falls
    // in row 0. Positions outside 0 to 1 are counted in the nearest edge cell.
    auto cell = [&](const QPointF &m) {
        const int c = std::clamp(int(m.x() * columns), 0, columns - 1);
        const int r = std::clamp(int((1.0 - m.y()) * rows), 0, rows - 1);
        return size_t(r * columns + c);
    };
    for (const Sample &s : samples) {
        const size_t k = cell(s.map);
        ++all[k];
        if (s.lights == 0)
            ++dark[k];
    }
    QString text;
    for (int r = 0; r < rows; ++r) {
        text += QLatin1Char('|');
        for (int c = 0; c < columns; ++c) {
            const size_t k = size_t(r * columns + c);
            // A blank cell had no samples, a dot had no dark ones, a plus had less than half dark
            // and a hash had half or more. With 3 dark of 6 the test 6 < 6 fails, so the mark is a
            // hash.
            QChar mark = QLatin1Char(' ');
            if (all[k] > 0)
                mark = dark[k] == 0 ? QLatin1Char('.') : 2 * dark[k] < all[k] ? QLatin1Char('+') : QLatin1Char('#');
            text += mark;
        }
        text += QStringLiteral("|\n");
    }
    return text;
}

QVector<Sample> Result::unlit() const
{
    QVector<Sample> out;
    for (const Sample &s : samples) {
        if (s.lights == 0)
            out.append(s);
    }
    return out;
}

// Fills the whole Result in order: occluders, bodies and lights, sampled points, then rays per
// layout projector. Every active projector in the scene lights and shades, but only those in the
// screen's layout list get a ProjectorResult.
Result measure(const ScreenShapeModel &screen, const Scene &scene, const Options &options)
{
    Result result;

    // Occluders: every screen of the scene, this one too.
    QList<const ScreenShapeModel *> screens = scene.screens;
    // The screen has to be among its own occluders, since a curved one can block light to itself
    // and the centre test looks for hits on it.
    if (!screens.contains(&screen))
        screens.append(&screen);
    const int self = screens.indexOf(&screen);
    std::vector<Triangle> occluders;
    for (int i = 0; i < screens.size(); ++i)
        appendOccluders(*screens.at(i), i, occluders);
    const TriangleTree tree(std::move(occluders));

    std::vector<Body> bodies;
    std::vector<Light> lights;
    for (const ProjectorModel *prj : scene.projectors) {
        Body body;
        body.projector = prj;
        body.toLocal = prj->mFrameMatrix.inverted();
        const BoundingBox &b = prj->mBodyBounds;
        const float lo[3] = {b.minX, b.minY, b.minZ}, hi[3] = {b.maxX, b.maxY, b.maxZ};
        // Bounds with a low side above the high side mean there is no body. Such a projector still
        // lights the screen but shades nothing.
        bool valid = true;
        for (int axis = 0; axis < 3; ++axis) {
            body.lo[axis] = lo[axis];
            body.hi[axis] = hi[axis];
            valid = valid && lo[axis] <= hi[axis];
        }
        Light light(prj);
        if (valid) {
            light.body = int(bodies.size());
            bodies.push_back(body);
        }
        lights.push_back(light);
    }

    // The layout projectors reported one by one.
    std::map<const ProjectorModel *, int> reported;
    // Runs parallel to result.projectors, and reported gives the shared index. The sets name each
    // shading body once, however many rays it stops.
    std::vector<std::set<const ProjectorModel *>> shaders;
    for (const ProjectorModel *prj : screen.mLayoutPrjs) {
        if (!prj)
            continue;
        ProjectorResult r;
        r.projector = prj;
        r.name = prj->getName();
        // Taken before the append, so the size is the index the new entry will get.
        reported[prj] = result.projectors.size();
        result.projectors.append(r);
        shaders.emplace_back();
    }
    auto noteShade = [&](const ProjectorModel *lit, const ProjectorModel *body) {
        const auto it = reported.find(lit);
        if (it != reported.end())
            shaders[size_t(it->second)].insert(body);
    };

    // Whether the light reaches the point from its lens; bodies in the way
    // are noted as shading it.
    const bool walled = scene.roomLo.x() < scene.roomHi.x() && scene.roomLo.y() < scene.roomHi.y()
                        && scene.roomLo.z() < scene.roomHi.z();
    // The small margin keeps a lens mounted exactly on a wall inside the room despite rounding.
    auto outsideRoom = [&](const V3 &p) {
        const QVector3D q = qv(p);
        constexpr float kWall = 0.001f;
        for (int axis = 0; axis < 3; ++axis) {
            if (q[axis] < scene.roomLo[axis] - kWall || q[axis] > scene.roomHi[axis] + kWall)
                return true;
        }
        return false;
    };
    auto reaches = [&](const Light &light, const V3 &point) {
        // A lens beyond the room's walls lights nothing in it.
        if (walled && outsideRoom(light.lens))
            return false;
        const V3 toPoint = point - light.lens;
        const float distance = length(toPoint);
        // A point practically at the lens has no usable direction, and the shortened ray would
        // have no length.
        if (!(distance > kSurfaceEpsilon))
            return false;
        const V3 dir = toPoint * (1.0f / distance);
        const float tMax = distance - kSurfaceEpsilon;
        // Screens are tested before bodies, so a body is noted as shading only where no screen
        // already blocks the light.
        if (tree.any(light.lens, dir, tMax))
            return false;
        bool clear = true;
        // The loop does not stop at the first body in the way, so that every one of them is noted.
        for (size_t b = 0; b < bodies.size(); ++b) {
            if (int(b) == light.body)
                continue;
            if (bodies[b].enters(light.lens, dir, tMax) >= 0.0f) {
                clear = false;
                noteShade(light.projector, bodies[b].projector);
            }
        }
        return clear;
    };

    // Samples, evenly by area over the drawn front face.
    const std::vector<SurfaceTriangle> surface = frontTriangles(screen);
    // Running totals of triangle area, used to pick triangles in proportion to their size.
    std::vector<double> cumulative;
    cumulative.reserve(surface.size());
    double area = 0.0;
    QVector3D lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0.0f);
    QVector3D hi(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), 0.0f);
    for (const GLVertex &v : screen.mVertices) {
        lo = QVector3D(std::min(lo.x(), v.position[0]), std::min(lo.y(), v.position[1]), 0.0f);
        hi = QVector3D(std::max(hi.x(), v.position[0]), std::max(hi.y(), v.position[1]), 0.0f);
    }
    for (const SurfaceTriangle &t : surface) {
        area += 0.5 * double(QVector3D::crossProduct(t.p[1] - t.p[0], t.p[2] - t.p[0]).length());
        cumulative.push_back(area);
    }
    const QMatrix4x4 toScreen = screen.mTransform.inverted();
    // The caller's map comes first and receives (-1, -1) where there is no texture position. Next
    // comes the texture coordinate, and last the point's fraction of the screen's local width and
    // height, with 0.5 where that extent is zero.
    auto mapOf = [&](const QVector3D &point, const QPointF &tex, bool textured) {
        if (options.map)
            return options.map(point, textured ? tex : QPointF(-1.0, -1.0));
        if (textured)
            return tex;
        const QVector3D local = toScreen.map(point);
        const float w = hi.x() - lo.x(), h = hi.y() - lo.y();
        return QPointF(w > 0.0f ? double((local.x() - lo.x()) / w) : 0.5,
                       h > 0.0f ? double((local.y() - lo.y()) / h) : 0.5);
    };

    // A fixed seed draws the same sequence each time, so repeated measurements of one layout
    // agree.
    std::mt19937 random(options.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int wanted = std::max(0, options.samples);
    // Points refused by options.counted use up an attempt, and this limit ends the loop when the
    // filter accepts few or none. Fewer samples than wanted may therefore be counted.
    const long long attempts = 50LL * wanted;
    for (long long attempt = 0; area > 0.0 && result.counted < wanted && attempt < attempts; ++attempt) {
        const double at = unit(random) * area;
        // Finds the first running total above the drawn value. Areas of 1 and 3 give totals 1 and
        // 4, so a draw of 2.5 picks the second triangle, which happens three times in four. The
        // limit covers a draw that rounds up to the full area.
        const size_t k = std::min(size_t(std::upper_bound(cumulative.begin(), cumulative.end(), at) - cumulative.begin()),
                                  surface.size() - 1);
        const SurfaceTriangle &t = surface[k];
        // The square root spreads points evenly over the triangle; without it they would crowd at
        // the first corner. Draws of 0.25 and 0.5 give s = 0.5 and weights 0.5, 0.25 and 0.25.
        const float s = float(std::sqrt(unit(random)));
        const float r = float(unit(random));
        const float a = 1.0f - s, b = s * (1.0f - r), c = s * r;
        const QVector3D point = t.p[0] * a + t.p[1] * b + t.p[2] * c;
        if (options.counted && !options.counted(point))
            continue;
        const V3 p = v3(point);
        const V3 normal = v3(t.n[0] * a + t.n[1] * b + t.n[2] * c);
        Sample sample;
        sample.point = point;
        sample.map = mapOf(point, barycentric(t.tex, a, b, c), t.textured);
        for (const Light &light : lights) {
            // Unless the screen is rear-projected, the lens must be on the side the normal points
            // to. Only the sign is used, so the blended normal needs no normalising.
            if (!screen.mRearProjection && dot(light.lens - p, normal) <= 0.0f)
                continue;
            if (!light.holds(p) || !reaches(light, p))
                continue;
            ++sample.lights;
            const auto it = reported.find(light.projector);
            if (it != reported.end())
                ++result.projectors[it->second].lit;
        }
        if (sample.lights == 0) {
            // what keeps each image that holds the point from lighting it
            QStringList shades;
            // Runs only for dark points and lists all bodies in the way of each light that aims at
            // the point. The joined text is the key, so points shaded by the same combination add
            // up.
            for (const Light &light : lights) {
                if (!light.holds(p) || (!screen.mRearProjection && dot(light.lens - p, normal) <= 0.0f))
                    continue;
                const V3 toPoint = p - light.lens;
                const float distance = length(toPoint);
                if (!(distance > kSurfaceEpsilon))
                    continue;
                const V3 dir = toPoint * (1.0f / distance);
                QStringList by;
                for (const Body &body : bodies) {
                    if (body.projector != light.projector
                        && body.enters(light.lens, dir, distance - kSurfaceEpsilon) >= 0.0f)
                        by << body.projector->getName();
                }
                if (!by.isEmpty())
                    shades << light.projector->getName() + QStringLiteral(" by ") + by.join(QStringLiteral(", "));
            }
            if (!shades.isEmpty())
                ++result.shadowedPoints[shades.join(QStringLiteral(" and "))];
        }
        ++result.counted;
        // A point with two lights adds to the first two counters and not to the third; more than
        // three lights count as three.
        for (int times = 1; times <= 3; ++times)
            result.lit[times - 1] += sample.lights >= times ? 1 : 0;
        result.samples.append(sample);
    }

    // Image centres and the light between each lens and this screen.
    constexpr int kRaysAcross = 32, kRaysUp = 20;
    constexpr float kFar = 1000.0f;
    for (const Light &light : lights) {
        const auto it = reported.find(light.projector);
        if (it == reported.end())
            continue;
        ProjectorResult &r = result.projectors[it->second];
        // Where the image's middle lands; a body in its way is a shade, told apart.
        const V3 middle = light.ray(0.5f, 0.5f);
        float tScreen = kFar;
        const int hit = tree.nearest(light.lens, middle, kFar, &tScreen);
        // The nearest hit among all screens decides, so another screen standing in front makes the
        // centre count as missing. With no hit at all, the centre reported is the lens position
        // itself.
        r.centreOnScreen = hit >= 0 && tree.triangle(hit).screen == self;
        r.centre = qv(light.lens + middle * (hit >= 0 ? tScreen : 0.0f));
        for (int i = 0; i < kRaysAcross; ++i) {
            for (int j = 0; j < kRaysUp; ++j) {
                const V3 ray = light.ray((float(i) + 0.5f) / kRaysAcross, (float(j) + 0.5f) / kRaysUp);
                float t = kFar;
                const int on = tree.nearest(light.lens, ray, kFar, &t);
                // Only rays whose first screen is this one matter; a body in the way of light
                // bound elsewhere is no shade here.
                if (on < 0 || tree.triangle(on).screen != self)
                    continue;
                for (size_t b = 0; b < bodies.size(); ++b) {
                    // The hit distance is the limit, so bodies behind the screen are left out.
                    if (int(b) != light.body && bodies[b].enters(light.lens, ray, t) >= 0.0f)
                        noteShade(light.projector, bodies[b].projector);
                }
            }
        }
    }
    for (int i = 0; i < result.projectors.size(); ++i) {
        ProjectorResult &r = result.projectors[i];
        for (const ProjectorModel *body : shaders[size_t(i)])
            r.shadedBy << body->getName();
        // The set is ordered by pointer, which can change from run to run; sorting the names makes
        // the text repeatable.
        r.shadedBy.sort();
        result.centresMissing += r.centreOnScreen ? 0 : 1;
        result.shadedImages += r.shadedBy.isEmpty() ? 0 : 1;
    }

    const QVector3D m = screen.mCollisionMargin;
    // Empty slots of the layout are dropped, so the collision check gets real projectors only.
    QList<ProjectorModel *> layout;
    for (ProjectorModel *prj : screen.mLayoutPrjs) {
        if (prj)
            layout.append(prj);
    }
    result.overlapPairs = findCollisionGroups(layout, m.x(), m.y(), m.z(), result.overlapGroups);
    return result;
}

PointFilter domeFromEquator(const FulldomeModel &dome)
{
    // The base elevation is read once, while the dome is held by reference and must outlive the
    // filter. The small allowance keeps points on the lower rim that rounding puts just below it.
    const float base = dome.layoutBaseElevation();
    return [&dome, base](const QVector3D &world) { return dome.calcElevationFromCenter(world) >= base - 1e-4f; };
}

MapCoords domeAngles(const FulldomeModel &dome)
{
    // Capped just under the zenith so that the height division below never gets a zero divisor.
    // The dome is held by reference and must outlive the returned function.
    const float base = std::min(dome.layoutBaseElevation(), float(M_PI) / 2.0f - 0.01f);
    return [&dome, base](const QVector3D &world, const QPointF &) {
        const double az = double(dome.calcAzimuthFromCenter(world));
        const double el = double(dome.calcElevationFromCenter(world));
        // Azimuth 0 lands in the middle at 0.5 and a quarter turn at 0.75. Height runs from 0 at
        // the base to 1 at the zenith, so with a base of 0 an elevation of 45 degrees gives 0.5.
        return QPointF(0.5 + az / (2.0 * M_PI), (el - double(base)) / (M_PI / 2.0 - double(base)));
    };
}

} // namespace coverage
