// The drawn surface of a screen as world triangles.

#include "ScreenSurface.h"

#include "Custom3DModel.h"
#include "ScreenShapeModel.h"
#include "core/MakeGeo3D.h"

#include <QMatrix4x4>
#include <qopengl.h>

#include <algorithm>
#include <cmath>

namespace {

// The triangles a draw of `count` vertices with the primitive makes; vertex(k)
// gives the k-th vertex in world space.
template <class VertexAt>
void appendTriangles(int count, int primitive, const VertexAt &vertex, std::vector<SurfaceTriangle> &out)
{
    auto add = [&](int a, int b, int c) { out.push_back({{vertex(a), vertex(b), vertex(c)}}); };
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

} // namespace

std::vector<SurfaceTriangle> screenTriangles(const ScreenShapeModel *screen)
{
    std::vector<SurfaceTriangle> triangles;
    const QMatrix4x4 turn = screen->getNormalRotation();
    if (screen->mShapeType == ShapeCustom3D) {
        const auto *custom = dynamic_cast<const Custom3DModel *>(screen);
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


float rayMeetsTriangle(const QVector3D &origin, const QVector3D &dir, const SurfaceTriangle &t)
{
    const QVector3D &p0 = t.v[0].position, &p1 = t.v[1].position, &p2 = t.v[2].position;
    const QVector3D e1 = p1 - p0, e2 = p2 - p0;
    const QVector3D h = QVector3D::crossProduct(dir, e2);
    const float det = QVector3D::dotProduct(e1, h);
    if (std::fabs(det) < 1e-12f)
        return -1.0f;
    const float inv = 1.0f / det;
    const QVector3D s = origin - p0;
    const float u = inv * QVector3D::dotProduct(s, h);
    if (u < 0.0f || u > 1.0f)
        return -1.0f;
    const QVector3D q = QVector3D::crossProduct(s, e1);
    const float v = inv * QVector3D::dotProduct(dir, q);
    if (v < 0.0f || u + v > 1.0f)
        return -1.0f;
    return inv * QVector3D::dotProduct(e2, q);
}

bool segmentCrossesTriangle(const QVector3D &a, const QVector3D &b, const SurfaceTriangle &t)
{
    const float along = rayMeetsTriangle(a, b - a, t);
    return along >= 0.0f && along <= 1.0f;
}
