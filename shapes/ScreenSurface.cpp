// The drawn surface of a screen as world triangles.

#include "ScreenSurface.h"

#include "Custom3DModel.h"
#include "ScreenShapeModel.h"
#include "core/MakeGeo3D.h"

#include <QMatrix4x4>
#include <qopengl.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The triangles a draw of `count` vertices with the primitive makes; vertex(k)
// gives the k-th vertex in world space.
template <class VertexAt>
void appendTriangles(int count, int primitive, const VertexAt &vertex, std::vector<SurfaceTriangle> &out)
{
    // The callback is run here for each corner and its result copied, so the triangles stay valid
    // after the lists behind `vertex` are gone.
    auto add = [&](int a, int b, int c) { out.push_back({{vertex(a), vertex(b), vertex(c)}}); };
    switch (primitive) {
    case GL_TRIANGLES:
        // Leftover vertices that don't fill a triangle are dropped: 7 vertices give triangles from
        // 0 and 3, and vertex 6 is unused.
        for (int k = 0; k + 2 < count; k += 3)
            add(k, k + 1, k + 2);
        break;
    case GL_TRIANGLE_STRIP:
        // Five vertices give (0,1,2), (1,2,3) and (2,3,4). Winding alternates along the strip,
        // which the ray tests here allow, as they accept both faces.
        for (int k = 0; k + 2 < count; ++k)
            add(k, k + 1, k + 2);
        break;
    case GL_TRIANGLE_FAN:
        // Vertex 0 is shared: five vertices give (0,1,2), (0,2,3) and (0,3,4).
        for (int k = 1; k + 1 < count; ++k)
            add(0, k, k + 1);
        break;
    default:
        break;
    }
}

} // namespace

std::vector<SurfaceTriangle> screenTriangles(const ScreenShapeModel *screen)
{
    std::vector<SurfaceTriangle> triangles;
    // Used for normals only, through mapVector, which ignores translation. Positions go through
    // mTransform instead.
    const QMatrix4x4 turn = screen->getNormalRotation();
    if (screen->mShapeType == ShapeCustom3D) {
        const auto *custom = dynamic_cast<const Custom3DModel *>(screen);
        // Without a current geometry the result is an empty list, not an error.
        const MakeGeo3D *geo = custom ? custom->currentGeo() : nullptr;
        if (!geo)
            return triangles;
        for (const StructMeshPtr &mesh : geo->mMeshes) {
            if (!mesh)
                continue;
            const QVector<MeshVertex> &vertices = mesh->vertices;
            const QVector<quint32> &indices = mesh->indices;
            auto vertex = [&](int k) {
                const quint32 index = indices.at(k);
                // A bad index still yields a vertex, the mapped model origin with a zero normal,
                // so the grouping of the indices after it doesn't shift. The unsigned comparison
                // comes before the cast to int below.
                if (index >= quint32(vertices.size()))
                    return SurfaceVertex{custom->mTransform.map(QVector3D()), QVector3D()};
                const MeshVertex &v = vertices.at(int(index));
                return SurfaceVertex{custom->mTransform.map(v.position), turn.mapVector(v.normal)};
            };
            appendTriangles(indices.size(), mesh->primitive, vertex, triangles);
        }
        return triangles;
    }
    auto addList = [&](const QVector<GLVertex> &list, const OpenGLObj *gl) {
        // what the draw reaches of the list
        int count = list.size();
        // Only a created buffer limits the count: a list of 600 with a capacity of 300 gives 100
        // separate triangles, not 200. With no buffer yet, the whole list is used.
        if (gl && gl->isCreated())
            count = std::min(count, gl->vertexCapacity());
        auto vertex = [&](int k) {
            const GLVertex &v = list.at(k);
            return SurfaceVertex{screen->mTransform.map(QVector3D(v.position[0], v.position[1], v.position[2])),
                                 turn.mapVector(QVector3D(v.normal[0], v.normal[1], v.normal[2]))};
        };
        appendTriangles(count, screen->getSurfacePrimitive(), vertex, triangles);
    };
    addList(screen->mVertices, screen->mSurfaceGL);
    addList(screen->mBackVertices, screen->mBackSurfaceGL);
    return triangles;
}


namespace {
// QVector3D's cross and dot products, term for term, but inlined: a layout
// step tests millions of rays against triangles, and Qt's are calls into
// the library.
inline QVector3D surfaceCross(const QVector3D &a, const QVector3D &b)
{
    return QVector3D(a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(), a.x() * b.y() - a.y() * b.x());
}
inline float surfaceDot(const QVector3D &a, const QVector3D &b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}
} // namespace

// Möller–Trumbore test. The result is in multiples of dir, which need not be of unit length. For
// the triangle (0,0,0), (1,0,0), (0,1,0), origin (0.25,0.25,1) and dir (0,0,-2): det is 2, u and v
// are 0.25, and the result is 0.5. A triangle behind the origin gives its own negative value, not
// just -1.
float rayMeetsTriangle(const QVector3D &origin, const QVector3D &dir, const SurfaceTriangle &t)
{
    const QVector3D &p0 = t.v[0].position, &p1 = t.v[1].position, &p2 = t.v[2].position;
    const QVector3D e1 = p1 - p0, e2 = p2 - p0;
    const QVector3D h = surfaceCross(dir, e2);
    const float det = surfaceDot(e1, h);
    // Near zero the ray runs parallel to the plane or the triangle has no area, and the division
    // below would blow up. Taking the absolute value keeps hits from both sides.
    if (std::fabs(det) < 1e-12f)
        return -1.0f;
    const float inv = 1.0f / det;
    const QVector3D s = origin - p0;
    const float u = inv * surfaceDot(s, h);
    // u weighs the second corner and v the third. The point is inside when neither is negative and
    // their sum is at most 1.
    if (u < 0.0f || u > 1.0f)
        return -1.0f;
    const QVector3D q = surfaceCross(s, e1);
    const float v = inv * surfaceDot(dir, q);
    if (v < 0.0f || u + v > 1.0f)
        return -1.0f;
    return inv * surfaceDot(e2, q);
}

bool segmentCrossesTriangle(const QVector3D &a, const QVector3D &b, const SurfaceTriangle &t)
{
    const float along = rayMeetsTriangle(a, b - a, t);
    // The direction is b - a, so 0 is a and 1 is b. Touching at either end counts as crossing.
    return along >= 0.0f && along <= 1.0f;
}

// Stores per triangle the terms that don't involve the segment's far end. Nothing refers back to
// the passed list, so a later change to it calls for a new object.
SegmentsFrom::SegmentsFrom(const QVector3D &from, const std::vector<SurfaceTriangle> &triangles) : mFrom(from)
{
    mTriangles.reserve(triangles.size());
    for (const SurfaceTriangle &t : triangles) {
        Fixed f;
        const QVector3D &p0 = t.v[0].position;
        f.e1 = t.v[1].position - p0;
        f.e2 = t.v[2].position - p0;
        f.s = from - p0;
        f.q = surfaceCross(f.s, f.e1);
        f.e2q = surfaceDot(f.e2, f.q);
        mTriangles.push_back(f);
    }
}

bool SegmentsFrom::anyCrossed(const QVector3D &to) const
{
    // rayMeetsTriangle's steps, those of the fixed point taken from the table
    const QVector3D dir = to - mFrom;
    // An empty table, as after default construction, crosses nothing.
    for (const Fixed &f : mTriangles) {
        const QVector3D h = surfaceCross(dir, f.e2);
        const float det = surfaceDot(f.e1, h);
        if (std::fabs(det) < 1e-12f)
            continue;
        const float inv = 1.0f / det;
        // most planes lie beyond the segment's ends
        const float along = inv * f.e2q;
        // The distance is tested before u and v, unlike in rayMeetsTriangle, but a hit needs all
        // of them, so the order changes only the cost. The negated form also rejects NaN.
        if (!(along >= 0.0f && along <= 1.0f))
            continue;
        const float u = inv * surfaceDot(f.s, h);
        if (u < 0.0f || u > 1.0f)
            continue;
        const float v = inv * surfaceDot(dir, f.q);
        if (v < 0.0f || u + v > 1.0f)
            continue;
        return true;
    }
    return false;
}

namespace {
constexpr int kLeafTriangles = 8;

// Narrows the interval 0 to tMax by the box's two planes on each axis; the ray misses once it is
// empty. `inverse` holds 1 / direction. A zero component makes it infinite, so an origin between
// the planes leaves the interval alone and one outside empties it.
bool rayMeetsBox(const QVector3D &origin, const QVector3D &inverse, const QVector3D &lo, const QVector3D &hi,
                 float tMax)
{
    float t0 = 0.0f, t1 = tMax;
    for (int axis = 0; axis < 3; ++axis) {
        float a = (lo[axis] - origin[axis]) * inverse[axis];
        float b = (hi[axis] - origin[axis]) * inverse[axis];
        if (a > b)
            std::swap(a, b);
        // a ray along the slab's plane gives NaN: it stays in or out of it
        if (!(a <= b))
            continue;
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    return true;
}
} // namespace

// Takes over the list and reorders it while building, so triangles() need not keep the caller's
// order.
SurfaceTree::SurfaceTree(std::vector<SurfaceTriangle> triangles) : mTriangles(std::move(triangles))
{
    if (!mTriangles.empty()) {
        // An estimate, not a bound: 100 triangles reserve 27 nodes but build 31.
        mNodes.reserve(2 * mTriangles.size() / kLeafTriangles + 2);
        build(0, int(mTriangles.size()));
    }
}

int SurfaceTree::build(int first, int count)
{
    // The node is reached by index throughout, since the recursive calls append to mNodes and may
    // move it, leaving a reference dangling. The root gets index 0, where nearest() starts.
    const int index = int(mNodes.size());
    mNodes.push_back(Node());
    // Starts inside out, so the first vertex sets both corners.
    QVector3D lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max());
    QVector3D hi(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                 std::numeric_limits<float>::lowest());
    for (int i = first; i < first + count; ++i) {
        for (const SurfaceVertex &v : mTriangles[size_t(i)].v) {
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis] = std::min(lo[axis], v.position[axis]);
                hi[axis] = std::max(hi[axis], v.position[axis]);
            }
        }
    }
    mNodes[size_t(index)].lo = lo;
    mNodes[size_t(index)].hi = hi;
    // A count above 0 marks a leaf. Splitting starts at 9 triangles, so neither half is ever
    // empty.
    if (count <= kLeafTriangles) {
        mNodes[size_t(index)].first = first;
        mNodes[size_t(index)].count = count;
        return index;
    }
    // halves by the triangles' middles along the longest side
    const QVector3D extent = hi - lo;
    const int axis = extent.x() >= extent.y() && extent.x() >= extent.z() ? 0 : (extent.y() >= extent.z() ? 1 : 2);
    auto middle = [axis](const SurfaceTriangle &t) {
        // The sum orders triangles as the average would, without dividing.
        return t.v[0].position[axis] + t.v[1].position[axis] + t.v[2].position[axis];
    };
    const auto begin = mTriangles.begin() + first;
    // Splits by number, not position, so the recursion ends even when all middles coincide: 20
    // triangles become 10 and 10, then four leaves of 5. Each child then reorders only its own
    // range.
    std::nth_element(begin, begin + count / 2, begin + count,
                     [&](const SurfaceTriangle &a, const SurfaceTriangle &b) { return middle(a) < middle(b); });
    const int left = build(first, count / 2);
    const int right = build(first + count / 2, count - count / 2);
    mNodes[size_t(index)].first = left;
    mNodes[size_t(index)].right = right;
    mNodes[size_t(index)].count = 0;
    return index;
}

float SurfaceTree::nearest(const QVector3D &origin, const QVector3D &dir) const
{
    if (mNodes.empty())
        return -1.0f;
    // Zero components become infinities, which rayMeetsBox is written to handle.
    const QVector3D inverse(1.0f / dir.x(), 1.0f / dir.y(), 1.0f / dir.z());
    float best = std::numeric_limits<float>::max();
    bool met = false;
    // Each level leaves at most one extra entry waiting, and halving an int count down to 8 takes
    // fewer than 30 levels, so 64 entries suffice.
    int stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node &node = mNodes[size_t(stack[--depth])];
        // Tested on leaving the stack, not on entering it, so hits found in between already
        // shorten the reach and rule out farther boxes.
        if (!rayMeetsBox(origin, inverse, node.lo, node.hi, best))
            continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                const float t = rayMeetsTriangle(origin, dir, mTriangles[size_t(i)]);
                // A hit at exactly 0 is ignored, so a ray starting on a triangle doesn't meet it
                // there, whereas segmentCrossesTriangle counts such a touch.
                if (t > 0.0f && t < best) {
                    best = t;
                    met = true;
                }
            }
        } else if (depth + 2 <= 64) {
            // The left child is pushed last and so visited first. The order affects the work done,
            // not the distance found.
            stack[depth++] = node.right;
            stack[depth++] = node.first;
        }
    }
    return met ? best : -1.0f;
}
