#include "TileLists.h"

#include <QVector4D>

#include <algorithm>
#include <cmath>

namespace {

// Slack on the cone's edges and in pixels: the shader's angle tests and the
// rasteriser round differently from this code, and a list may be too long
// but never too short.
constexpr float kTanSlack = 1e-3f;
constexpr double kPixelSlack = 2.0;

} // namespace

QRect coneTileRect(const ProjectorCone &cone, const QMatrix4x4 &viewProjection, int width, int height,
                   int tileSize, float reach)
{
    if (width <= 0 || height <= 0 || tileSize <= 0)
        return QRect();
    const int tilesX = (width + tileSize - 1) / tileSize;
    const int tilesY = (height + tileSize - 1) / tileSize;
    const QRect all(0, 0, tilesX, tilesY);
    if (cone.everywhere)
        return all;
    // A cone wider than a half space is not a pyramid any more.
    const float limit = 1e3f;
    if (!(std::fabs(cone.tanLeft) < limit && std::fabs(cone.tanRight) < limit && std::fabs(cone.tanLow) < limit
          && std::fabs(cone.tanUp) < limit && reach > 0.0f && std::isfinite(reach)))
        return all;

    // The pyramid cut at `reach` along its axis: apex and four far corners.
    const float slackH = kTanSlack * (1.0f + std::fabs(cone.tanLeft) + std::fabs(cone.tanRight));
    const float slackV = kTanSlack * (1.0f + std::fabs(cone.tanLow) + std::fabs(cone.tanUp));
    const float h[2] = {std::min(cone.tanLeft, cone.tanRight) - slackH, std::max(cone.tanLeft, cone.tanRight) + slackH};
    const float v[2] = {std::min(cone.tanLow, cone.tanUp) - slackV, std::max(cone.tanLow, cone.tanUp) + slackV};
    QVector4D corners[5];
    corners[0] = viewProjection * QVector4D(cone.apex, 1.0f);
    for (int k = 0; k < 4; ++k) {
        const QVector3D p = cone.apex + reach * (cone.dir + h[k & 1] * cone.right + v[k >> 1] * cone.up);
        corners[k + 1] = viewProjection * QVector4D(p, 1.0f);
    }
    // Edges: apex to each corner, and around the base.
    static const int edges[8][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {2, 4}, {4, 3}, {3, 1}};

    // Clip against the near plane (z >= -w) and bound the projected points.
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    bool any = false;
    auto add = [&](const QVector4D &c) {
        if (!(c.w() > 0.0f))
            return;
        const double x = double(c.x()) / double(c.w());
        const double y = double(c.y()) / double(c.w());
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        any = true;
    };
    auto inside = [](const QVector4D &c) { return c.z() + c.w() >= 0.0f && c.w() > 0.0f; };
    for (const QVector4D &c : corners) {
        if (inside(c))
            add(c);
    }
    for (const auto &e : edges) {
        const QVector4D &a = corners[e[0]];
        const QVector4D &b = corners[e[1]];
        const float da = a.z() + a.w();
        const float db = b.z() + b.w();
        if ((da >= 0.0f) == (db >= 0.0f))
            continue;
        const float t = da / (da - db);
        QVector4D c = a + t * (b - a);
        // On the near plane: nudge inside so that w stays positive.
        if (!(c.w() > 0.0f))
            continue;
        add(c);
    }
    if (!any)
        return QRect();
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return all;
    // NDC to pixels of the view, then to tiles.
    const double px0 = (minX + 1.0) * 0.5 * width - kPixelSlack;
    const double px1 = (maxX + 1.0) * 0.5 * width + kPixelSlack;
    const double py0 = (minY + 1.0) * 0.5 * height - kPixelSlack;
    const double py1 = (maxY + 1.0) * 0.5 * height + kPixelSlack;
    if (px1 < 0.0 || py1 < 0.0 || px0 > width || py0 > height)
        return QRect();
    const int x0 = std::max(0, int(std::floor(std::max(px0, 0.0) / tileSize)));
    const int y0 = std::max(0, int(std::floor(std::max(py0, 0.0) / tileSize)));
    const int x1 = std::min(tilesX - 1, int(std::floor(std::min(px1, double(width)) / tileSize)));
    const int y1 = std::min(tilesY - 1, int(std::floor(std::min(py1, double(height)) / tileSize)));
    if (x1 < x0 || y1 < y0)
        return QRect();
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

TileLists buildTileLists(const std::vector<ProjectorCone> &cones, const QMatrix4x4 &viewProjection, int width,
                         int height, int tileSize, int slotCount, float reach)
{
    TileLists lists;
    lists.tileSize = std::max(1, tileSize);
    lists.tilesX = width > 0 ? (width + lists.tileSize - 1) / lists.tileSize : 0;
    lists.tilesY = height > 0 ? (height + lists.tileSize - 1) / lists.tileSize : 0;
    const size_t tiles = size_t(lists.tilesX) * size_t(lists.tilesY);

    // Slot order: the lists must visit the projectors as the full loop does.
    std::vector<std::pair<int, QRect>> rects;
    for (const ProjectorCone &cone : cones) {
        if (cone.slot < 0 || cone.slot >= slotCount)
            continue;
        const QRect r = coneTileRect(cone, viewProjection, width, height, lists.tileSize, reach);
        if (!r.isEmpty())
            rects.emplace_back(cone.slot, r);
    }
    std::sort(rects.begin(), rects.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    rects.erase(std::unique(rects.begin(), rects.end(), [](const auto &a, const auto &b) { return a.first == b.first; }),
                rects.end());

    std::vector<std::uint16_t> counts(tiles, 0);
    int longest = 0;
    for (const auto &entry : rects) {
        const QRect &r = entry.second;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                std::uint16_t &n = counts[size_t(y) * size_t(lists.tilesX) + size_t(x)];
                ++n;
                longest = std::max(longest, int(n));
            }
        }
    }
    lists.layers = 1 + longest;
    lists.data.assign(tiles * size_t(lists.layers), 0);
    std::fill(counts.begin(), counts.end(), 0);
    for (const auto &entry : rects) {
        const QRect &r = entry.second;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const size_t tile = size_t(y) * size_t(lists.tilesX) + size_t(x);
                const std::uint16_t k = counts[tile]++;
                lists.data[(size_t(k) + 1) * tiles + tile] = std::uint16_t(entry.first);
            }
        }
    }
    std::copy(counts.begin(), counts.end(), lists.data.begin());
    return lists;
}

float viewReach(const QMatrix4x4 &projection, const QVector3D &eye, const QVector3D &from)
{
    const float fromEye = (from - eye).length();
    // Perspective: the last row is (0, 0, -1, 0).
    if (!qFuzzyIsNull(projection(3, 3)) || qFuzzyIsNull(projection(0, 0)) || qFuzzyIsNull(projection(1, 1)))
        return fromEye + 1e5f;
    const float a = projection(2, 2);
    const float b = projection(2, 3);
    // z_clip = a z + b, w = -z: the far plane is where z_clip = w.
    const float far = qFuzzyCompare(a, -1.0f) ? 1e5f : std::fabs(b / (a + 1.0f));
    const float tx = 1.0f / std::fabs(projection(0, 0));
    const float ty = 1.0f / std::fabs(projection(1, 1));
    const float corner = far * std::sqrt(1.0f + tx * tx + ty * ty);
    if (!std::isfinite(corner))
        return fromEye + 1e5f;
    return fromEye + corner;
}
