#include "HeatMapRanges.h"

#include "ProjectorModel.h"
#include "core/GlobalSettings.h"
#include "core/MakeGeo3D.h"
#include "shapes/Custom3DModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QMatrix4x4>
#include <QVector4D>
#include <qopengl.h>

#include <algorithm>
#include <cmath>

namespace {

struct SurfaceVertex {
    QVector3D position;
    QVector3D normal;
};

struct SurfaceTriangle {
    SurfaceVertex v[3];
};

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

// The surface the scene pass draws for the screen, in world space, normals
// turned as the vertex stage turns them.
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
            return SurfaceVertex{screen->modelMatrix.map(QVector3D(v.position[0], v.position[1], v.position[2])),
                                 turn.mapVector(QVector3D(v.normal[0], v.normal[1], v.normal[2]))};
        };
        appendTriangles(count, screen->getSurfacePrimitive(), vertex, triangles);
    };
    addList(screen->mVertices, screen->mSurfaceGL);
    addList(screen->mBackVertices, screen->mBackSurfaceGL);
    return triangles;
}

float longestEdge(const SurfaceTriangle &t)
{
    return std::max({(t.v[0].position - t.v[1].position).length(), (t.v[1].position - t.v[2].position).length(),
                     (t.v[2].position - t.v[0].position).length()});
}

// Subdivisions of each edge for points at most `spacing` apart.
int subdivisions(const SurfaceTriangle &t, float spacing)
{
    const float steps = std::ceil(longestEdge(t) / spacing);
    return std::isfinite(steps) ? std::clamp(int(steps), 1, 4096) : 1;
}

// The scene shader's window depth to distance.
float shaderDepth(float z, float n, float f)
{
    const float u = 2.0f * z - 1.0f;
    return 2.0f * n * f / (f + n - u * (f - n));
}

} // namespace

void HeatMapSampler::begin(const QList<ScreenShapeModel *> &screens)
{
    mPoints.clear();
    mScreens.clear();
    for (const ScreenShapeModel *screen : screens) {
        if (!screen)
            continue;
        const int index = mScreens.size();
        ScreenHeatStats stats;
        stats.screen = screen;
        stats.brightnessShown = screen->mShapeType != ShapeCustom3D;
        mScreens.append(stats);

        const std::vector<SurfaceTriangle> triangles = screenTriangles(screen);
        auto addPoint = [&](const QVector3D &position, const QVector3D &normal) {
            Point p;
            p.position = position;
            p.normal = normal;
            p.screen = index;
            p.rear = screen->mRearProjection;
            mPoints.push_back(p);
        };
        if (triangles.size() * 3 > size_t(kPointBudget)) {
            // a dense model: its triangles' centres, as many as the budget takes
            const size_t stride = (triangles.size() + kPointBudget - 1) / kPointBudget;
            for (size_t k = 0; k < triangles.size(); k += stride) {
                const SurfaceTriangle &t = triangles[k];
                addPoint((t.v[0].position + t.v[1].position + t.v[2].position) / 3.0f,
                         t.v[0].normal + t.v[1].normal + t.v[2].normal);
            }
            continue;
        }
        // The spacing widens until the screen's points fit the budget.
        float spacing = kSpacing;
        for (int attempt = 0; attempt < 8; ++attempt) {
            double count = 0.0;
            for (const SurfaceTriangle &t : triangles) {
                const double n = subdivisions(t, spacing);
                count += (n + 1.0) * (n + 2.0) / 2.0;
            }
            if (count <= kPointBudget)
                break;
            spacing *= float(std::sqrt(count / kPointBudget)) * 1.05f;
        }
        for (const SurfaceTriangle &t : triangles) {
            const int n = subdivisions(t, spacing);
            for (int i = 0; i <= n; ++i) {
                for (int j = 0; j <= n - i; ++j) {
                    const float a = float(i) / float(n);
                    const float b = float(j) / float(n);
                    const float c = 1.0f - a - b;
                    addPoint(t.v[0].position * a + t.v[1].position * b + t.v[2].position * c,
                             t.v[0].normal * a + t.v[1].normal * b + t.v[2].normal * c);
                }
            }
        }
    }
}

void HeatMapSampler::addProjector(const ProjectorModel *prj, const float *depthMap)
{
    if (!prj || !depthMap || mPoints.empty())
        return;
    const int mapW = globalSettings.depthMapWidth;
    const int mapH = globalSettings.depthMapHeight;
    const float sw = float(mapW);
    const float sh = float(mapH);
    const float zNear = globalSettings.nearPlane;
    const float zFar = globalSettings.farPlane;
    // Nearest texel; outside the map the border, depth 0 (the near plane).
    auto windowDepth = [&](float s, float t) {
        const float x = std::floor(s * sw);
        const float y = std::floor(t * sh);
        if (!(x >= 0.0f && x < sw && y >= 0.0f && y < sh))
            return 0.0f;
        return depthMap[size_t(y) * size_t(mapW) + size_t(x)];
    };

    const QVector3D lens = prj->getLensPosition();
    QVector3D dir, right, up;
    prj->getLightFrame(&dir, &right, &up);
    const float tU = std::tan(prj->mProjFovs[0]);
    const float tL = std::tan(prj->mProjFovs[1]);
    const float tLe = std::tan(prj->mProjFovs[2]);
    const float tR = std::tan(prj->mProjFovs[3]);
    const float halfH = std::tan(prj->mProjFovH / 2.0f);
    const float halfV = std::tan(prj->mProjFovV / 2.0f);
    const float hw = float(prj->mResolutionW);
    const float vw = float(prj->mResolutionH);
    const bool keystone = prj->mKeystoneActive;
    const QMatrix4x4 &inverseWarp = prj->mInvHomography;
    const QMatrix4x4 &space = prj->mProjectorSpaceMatrix;
    // the luminance readouts' illuminance, falling with the squared distance
    const float luxAtOneMetre = prj->calcIlluminanceAtDistance(1.0f);
    const int pattern = prj->mTestPatternType;

    // A point of the depth map at map position (x, y), in the projector's frame.
    auto mapPoint = [&](float x, float y) {
        const float tanH = (x / (sw / 2.0f) - 1.0f) * halfH;
        const float tanV = (1.0f - y / (sh / 2.0f)) * halfV;
        const float d = shaderDepth(windowDepth(x / sw, 1.0f - y / sh), zNear, zFar);
        return QVector3D(d * tanH, d * tanV, d);
    };

    for (Point &p : mPoints) {
        const QVector3D v = p.position - lens;
        if (!p.rear && QVector3D::dotProduct(v, p.normal) > 0.0f)
            continue;
        const float along = QVector3D::dotProduct(v, dir);
        if (!(along > 0.0f))
            continue;
        float tanH = QVector3D::dotProduct(v, right) / along;
        float tanV = QVector3D::dotProduct(v, up) / along;
        if (keystone) {
            const float ix = (tanH - tLe) / (tR - tLe) * (hw - 1.0f);
            const float iy = (tU - tanV) / (tU - tL) * (vw - 1.0f);
            const QVector4D w = inverseWarp * QVector4D(ix, iy, 1.0f, 1.0f);
            tanV = tU - w.y() / w.z() / (vw - 1.0f) * (tU - tL);
            tanH = tLe + w.x() / w.z() / (hw - 1.0f) * (tR - tLe);
        }
        if (!(tanV >= tL && tanV <= tU && tanH >= tLe && tanH <= tR))
            continue;
        const QVector4D clip = space * QVector4D(p.position, 1.0f);
        const QVector3D q = clip.toVector3D() / clip.w() * 0.5f + QVector3D(0.5f, 0.5f, 0.5f);
        const float d = shaderDepth(windowDepth(q.x(), q.y()), zNear, zFar);
        if (shaderDepth(q.z(), zNear, zFar) - 0.01f > d)
            continue;
        p.lit = true;

        const float tx = (tanH - tLe) / (tR - tLe);
        const float ty = (tanV - tL) / (tU - tL);
        const bool inImage = tx >= 0.0f && tx <= 1.0f && ty >= 0.0f && ty <= 1.0f;
        // a test pattern takes the place of the analysis
        if (pattern == 1 && inImage) {
            p.shown = false;
            continue;
        }
        if (pattern == 2 && inImage)
            continue;
        p.lux += luxAtOneMetre / (d * d);
        p.depth = d;

        const float cx = sw / 2.0f * (tanH / halfH + 1.0f);
        const float cy = sh / 2.0f * (1.0f - tanV / halfV);
        const QVector3D q0 = mapPoint(cx, cy);
        const bool noLeft = cx <= 0.0f;
        const bool noRight = cx >= sw - 1.0f;
        const bool noUp = cy <= 0.0f;
        const bool noDown = cy >= sh - 1.0f;
        float dL = noLeft ? 0.0f : q0.distanceToPoint(mapPoint(cx - 1.0f, cy));
        float dR = noRight ? 0.0f : q0.distanceToPoint(mapPoint(cx + 1.0f, cy));
        float dT = noUp ? 0.0f : q0.distanceToPoint(mapPoint(cx, cy - 1.0f));
        float dB = noDown ? 0.0f : q0.distanceToPoint(mapPoint(cx, cy + 1.0f));
        if (noLeft)
            dL = dR;
        if (noRight)
            dR = dL;
        if (noUp)
            dT = dB;
        if (noDown)
            dB = dT;
        const float w = (dL + dR) / 2.0f;
        const float h = (dT + dB) / 2.0f;
        p.size[0] = std::sqrt(w * h) * 1000.0f;
        p.size[1] = w * 1000.0f;
        p.size[2] = h * 1000.0f;
        p.shown = true;
    }
}

QVector<ScreenHeatStats> HeatMapSampler::finish() const
{
    QVector<ScreenHeatStats> stats = mScreens;
    for (const Point &p : mPoints) {
        ScreenHeatStats &s = stats[p.screen];
        if (p.lit) {
            s.maxLux = s.lit ? std::max(s.maxLux, p.lux) : p.lux;
            s.lit = true;
        }
        if (!p.shown)
            continue;
        if (!s.shown) {
            s.minDepth = s.maxDepth = p.depth;
            for (int k = 0; k < 3; ++k)
                s.minSize[k] = s.maxSize[k] = p.size[k];
            s.shown = true;
            continue;
        }
        s.minDepth = std::min(s.minDepth, p.depth);
        s.maxDepth = std::max(s.maxDepth, p.depth);
        for (int k = 0; k < 3; ++k) {
            s.minSize[k] = std::min(s.minSize[k], p.size[k]);
            s.maxSize[k] = std::max(s.maxSize[k], p.size[k]);
        }
    }
    return stats;
}

HeatMapRange heatMapRange(const QVector<ScreenHeatStats> &stats, const QList<ScreenShapeModel *> &analysed,
                          int mode)
{
    HeatMapRange range;
    auto extend = [&range](float low, float high) {
        range.minimum = range.valid ? std::min(range.minimum, low) : low;
        range.maximum = range.valid ? std::max(range.maximum, high) : high;
        range.valid = true;
    };
    int size = -1;
    if (mode == ANALYZE_PIXEL_SIZE)
        size = 0;
    else if (mode == ANALYZE_PIXEL_SIZE_H)
        size = 1;
    else if (mode == ANALYZE_PIXEL_SIZE_V)
        size = 2;
    for (const ScreenHeatStats &s : stats) {
        const auto it = std::find(analysed.cbegin(), analysed.cend(), s.screen);
        if (it == analysed.cend())
            continue;
        if (mode == ANALYZE_BRIGHTNESS) {
            // black is no projected light
            if (s.brightnessShown && s.lit)
                extend(0.0f, ProjectorModel::luminanceOf(s.maxLux, (*it)->mScreenGain));
        } else if (mode == ANALYZE_PIXEL_DEPTH) {
            if (s.shown)
                extend(s.minDepth, s.maxDepth);
        } else if (size >= 0 && s.shown) {
            extend(s.minSize[size], s.maxSize[size]);
        }
    }
    return range;
}
