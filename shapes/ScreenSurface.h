#pragma once
// The surface the scene pass draws for a screen, as world triangles: what
// the heat maps sample and what a projector's body may not pass through.

#include <QVector3D>

#include <array>
#include <vector>

class ScreenShapeModel;

struct SurfaceVertex {
    QVector3D position;
    QVector3D normal;
};

struct SurfaceTriangle {
    SurfaceVertex v[3];
};

// The screen's front and back faces (a custom model's meshes), normals
// turned as the vertex stage turns them.
std::vector<SurfaceTriangle> screenTriangles(const ScreenShapeModel *screen);

// Whether the segment from a to b passes through the triangle.
bool segmentCrossesTriangle(const QVector3D &a, const QVector3D &b, const SurfaceTriangle &t);
// How far along the ray (origin, direction) it meets the triangle; below 0
// when it does not.
float rayMeetsTriangle(const QVector3D &origin, const QVector3D &dir, const SurfaceTriangle &t);

// Segments from one fixed point tested against the same triangles, with
// what depends only on that point and the triangles worked out once: the
// same answers as segmentCrossesTriangle, for less work per segment.
class SegmentsFrom
{
public:
    SegmentsFrom() = default;
    SegmentsFrom(const QVector3D &from, const std::vector<SurfaceTriangle> &triangles);
    // Whether the segment from the fixed point to `to` passes through any.
    bool anyCrossed(const QVector3D &to) const;

private:
    struct Fixed {
        QVector3D e1, e2, s, q;
        float e2q = 0.0f;
    };
    QVector3D mFrom;
    std::vector<Fixed> mTriangles;
};

// The triangles in a bounding-volume tree: the nearest one a ray meets.
class SurfaceTree
{
public:
    SurfaceTree() = default;
    explicit SurfaceTree(std::vector<SurfaceTriangle> triangles);
    bool isEmpty() const { return mTriangles.empty(); }
    const std::vector<SurfaceTriangle> &triangles() const { return mTriangles; }
    // How far along the ray (origin, direction) it first meets a triangle;
    // below 0 when it meets none.
    float nearest(const QVector3D &origin, const QVector3D &dir) const;

private:
    struct Node {
        QVector3D lo, hi;
        int first = 0;  // leaf: first triangle; inner: left child
        int count = 0;  // leaf: triangles; inner: 0
        int right = 0;  // inner: right child
    };
    int build(int first, int count);

    std::vector<SurfaceTriangle> mTriangles;
    std::vector<Node> mNodes;
};
