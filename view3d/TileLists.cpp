/*
 * Works out on the CPU which tiles of the view each projector cone can touch, and packs the result
 * into layered lists of slots. buildTileLists() turns a cone into tile rectangles: through
 * coneTileRect() when there are no receivers or the cone is marked everywhere, otherwise by
 * cutting each receiver box with litPart() and projecting what remains with hullTileRect(). The
 * rectangles are sorted by slot and walked twice, first to size the lists, then to fill them.
 * Errors lean towards too many tiles: edges are widened, and cone values that are not finite give
 * the whole view.
 */
#include "TileLists.h"

#include <QVector4D>

#include <array>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Slack on the cone's edges and in pixels: the shader's angle tests and the
// rasteriser round differently from this code, and a list may be too long
// but never too short.
constexpr float kTanSlack = 1e-3f;
constexpr double kPixelSlack = 2.0;

} // namespace

namespace {

// Conservative pixel rectangle of the points' hull to tiles of the view.
QRect pixelsToTiles(double minX, double minY, double maxX, double maxY, int width, int height, int tileSize)
{
    // Rounded up, so a partly covered last column or row still gets a tile: 1920 x 1080 with
    // 16-pixel tiles makes 120 x 68, as 1080 / 16 is 67.5.
    const int tilesX = (width + tileSize - 1) / tileSize;
    const int tilesY = (height + tileSize - 1) / tileSize;
    // An infinite or NaN bound says nothing about where the hull lies, so the whole view is taken
    // rather than risk a list that is too short.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return QRect(0, 0, tilesX, tilesY);
    // NDC to pixels of the view, then to tiles.
    const double px0 = (minX + 1.0) * 0.5 * width - kPixelSlack;
    const double px1 = (maxX + 1.0) * 0.5 * width + kPixelSlack;
    const double py0 = (minY + 1.0) * 0.5 * height - kPixelSlack;
    const double py1 = (maxY + 1.0) * 0.5 * height + kPixelSlack;
    if (px1 < 0.0 || py1 < 0.0 || px0 > width || py0 > height)
        return QRect();
    // The pixel values are clamped to the view before the cast, because converting a double beyond
    // int's range is undefined and points near the eye plane project very far out. Example: NDC x
    // from 0 to 0.1 at width 1920 gives pixels 958 to 1058 with the slack, so tiles 59 to 66 of 16
    // pixels.
    const int x0 = std::max(0, int(std::floor(std::max(px0, 0.0) / tileSize)));
    const int y0 = std::max(0, int(std::floor(std::max(py0, 0.0) / tileSize)));
    // The cap at tilesX - 1 matters when px1 is clamped to the width itself: 1920 / 16 is 120, one
    // past the last column, 119.
    const int x1 = std::min(tilesX - 1, int(std::floor(std::min(px1, double(width)) / tileSize)));
    const int y1 = std::min(tilesY - 1, int(std::floor(std::min(py1, double(height)) / tileSize)));
    if (x1 < x0 || y1 < y0)
        return QRect();
    // Both corners are inclusive, which is why forEachNewTile in buildTileLists() loops up to and
    // including right() and bottom().
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The tangents of the cone's image edges, ordered and widened by the slack.
struct EdgeTangents {
    float left, right, low, up;
};

// Min and max put the edges in order even when left and right, or low and up, arrive swapped. The
// slack grows with the tangents: for -0.5 and 0.5 it is 0.001 * (1 + 0.5 + 0.5) = 0.002, giving
// -0.502 and 0.502.
EdgeTangents widenedEdges(const ProjectorCone &cone)
{
    const float slackH = kTanSlack * (1.0f + std::fabs(cone.tanLeft) + std::fabs(cone.tanRight));
    const float slackV = kTanSlack * (1.0f + std::fabs(cone.tanLow) + std::fabs(cone.tanUp));
    return {std::min(cone.tanLeft, cone.tanRight) - slackH, std::max(cone.tanLeft, cone.tanRight) + slackH,
            std::min(cone.tanLow, cone.tanUp) - slackV, std::max(cone.tanLow, cone.tanUp) + slackV};
}

// The cone's bounding planes as (normal, offset): a point p is inside when
// dot(normal, p) + offset >= 0 for all five (four sides, and in front of the
// lens).
std::array<QVector4D, 5> conePlanes(const ProjectorCone &cone)
{
    const auto [left, right, low, up] = widenedEdges(cone);
    // With q = p - apex, p is inside the right edge when dot(q, cone.right) <= right * dot(q,
    // dir), that is when dot(right * dir - cone.right, q) >= 0; the other three sides follow the
    // same pattern. The fifth plane removes the mirrored pyramid behind the lens.
    const QVector3D normals[5] = {right * cone.dir - cone.right, cone.right - left * cone.dir,
                                  up * cone.dir - cone.up, cone.up - low * cone.dir, cone.dir};
    std::array<QVector4D, 5> planes;
    for (int k = 0; k < 5; ++k)
        planes[size_t(k)] = QVector4D(normals[k], -QVector3D::dotProduct(normals[k], cone.apex));
    return planes;
}

// The normals are not unit length, so the result is not a distance. Its sign, and the ratio of two
// values for the same plane, are what litPart() relies on.
float side(const QVector4D &plane, const QVector3D &p)
{
    return plane.x() * p.x() + plane.y() * p.y() + plane.z() * p.z() + plane.w();
}

} // namespace

LightReceiver boxReceiver(const QVector3D &lo, const QVector3D &hi, const QMatrix4x4 &matrix)
{
    LightReceiver r;
    for (int k = 0; k < 8; ++k) {
        // The bits of k choose the corner: k = 5 takes hi.x, lo.y and hi.z. The face table in
        // litPart() depends on this numbering.
        const QVector3D local((k & 1) ? hi.x() : lo.x(), (k & 2) ? hi.y() : lo.y(), (k & 4) ? hi.z() : lo.z());
        r.corners[size_t(k)] = matrix.map(local);
    }
    return r;
}

// Each triangle goes whole into the box of the cell holding its middle, so a box can reach beyond
// its cell and overlap its neighbours, but no drawn triangle is cut or lost. Fewer than three
// vertices or fewer than one cell gives no boxes.
std::vector<std::pair<QVector3D, QVector3D>> surfaceBoxes(const std::vector<QVector3D> &vertices,
                                                          TriangleOrder order, int cells)
{
    std::vector<std::pair<QVector3D, QVector3D>> boxes;
    const int count = int(vertices.size());
    if (count < 3 || cells < 1)
        return boxes;
    QVector3D lo = vertices.front();
    QVector3D hi = lo;
    for (const QVector3D &v : vertices) {
        lo = QVector3D(std::min(lo.x(), v.x()), std::min(lo.y(), v.y()), std::min(lo.z(), v.z()));
        hi = QVector3D(std::max(hi.x(), v.x()), std::max(hi.y(), v.y()), std::max(hi.z(), v.z()));
    }
    const QVector3D span = hi - lo;
    auto cellOf = [&](float value, float from, float width) {
        // A surface flat along this axis has zero width; cell 0 avoids dividing by it. The clamp
        // below keeps a middle lying on the upper bound in the last cell: with 4 cells, a value at
        // the far end computes 4 and becomes 3.
        if (!(width > 0.0f))
            return 0;
        return std::clamp(int((value - from) / width * float(cells)), 0, cells - 1);
    };
    // An untouched cell holds an inverted box, low above high. The first triangle's min and max
    // replace it, and the final loop recognises cells that stayed empty by it.
    constexpr float kEmpty = std::numeric_limits<float>::max();
    std::vector<std::pair<QVector3D, QVector3D>> grid(size_t(cells) * size_t(cells) * size_t(cells),
                                                      {QVector3D(kEmpty, kEmpty, kEmpty),
                                                       QVector3D(-kEmpty, -kEmpty, -kEmpty)});
    auto add = [&](int a, int b, int c) {
        const QVector3D &pa = vertices[size_t(a)], &pb = vertices[size_t(b)], &pc = vertices[size_t(c)];
        if (pa == pb || pb == pc || pa == pc)
            return;
        const QVector3D middle = (pa + pb + pc) / 3.0f;
        const int ix = cellOf(middle.x(), lo.x(), span.x());
        const int iy = cellOf(middle.y(), lo.y(), span.y());
        const int iz = cellOf(middle.z(), lo.z(), span.z());
        auto &box = grid[(size_t(iz) * size_t(cells) + size_t(iy)) * size_t(cells) + size_t(ix)];
        for (const QVector3D *p : {&pa, &pb, &pc}) {
            box.first = QVector3D(std::min(box.first.x(), p->x()), std::min(box.first.y(), p->y()),
                                  std::min(box.first.z(), p->z()));
            box.second = QVector3D(std::max(box.second.x(), p->x()), std::max(box.second.y(), p->y()),
                                   std::max(box.second.z(), p->z()));
        }
    };
    switch (order) {
    case TriangleOrder::List:
        for (int k = 0; k + 2 < count; k += 3)
            add(k, k + 1, k + 2);
        break;
    // Every second triangle of a strip has reversed winding, which is ignored here since only the
    // bounds count.
    case TriangleOrder::Strip:
        for (int k = 0; k + 2 < count; ++k)
            add(k, k + 1, k + 2);
        break;
    case TriangleOrder::Fan:
        for (int k = 1; k + 1 < count; ++k)
            add(0, k, k + 1);
        break;
    }
    for (const auto &box : grid) {
        // Testing x is enough, as a triangle fills all three axes at once. The comparison includes
        // equality so that boxes flat in x are kept.
        if (box.first.x() <= box.second.x())
            boxes.push_back(box);
    }
    return boxes;
}

QRect hullTileRect(const std::vector<QVector3D> &points, const QMatrix4x4 &viewProjection, int width, int height,
                   int tileSize)
{
    if (width <= 0 || height <= 0 || tileSize <= 0 || points.empty())
        return QRect();
    std::vector<QVector4D> clip;
    clip.reserve(points.size());
    // Points stay in homogeneous form until they are clipped: dividing by w first would mirror
    // those behind the eye into the view.
    for (const QVector3D &p : points)
        clip.push_back(viewProjection * QVector4D(p, 1.0f));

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
    // Clipped at the near plane (z >= -w): the hull's cut through it is the
    // hull of where the segments between points on either side cross it.
    std::vector<int> front;
    std::vector<int> behind;
    for (int k = 0; k < int(clip.size()); ++k) {
        if (clip[size_t(k)].z() + clip[size_t(k)].w() >= 0.0f && clip[size_t(k)].w() > 0.0f) {
            add(clip[size_t(k)]);
            front.push_back(k);
        } else {
            behind.push_back(k);
        }
    }
    // Pairing each front point with each behind point covers the hull's edges without knowing
    // them. The extra segments run inside the hull, so they do not enlarge the rectangle.
    for (int a : front) {
        for (int b : behind) {
            const QVector4D &pa = clip[size_t(a)];
            const QVector4D &pb = clip[size_t(b)];
            const float da = pa.z() + pa.w();
            const float db = pb.z() + pb.w();
            // Keeps the divisor below positive. With da = 3 and db = -1 the crossing lies at 3 / 4
            // of the way from pa to pb, where z + w is 0.
            if (!(da - db > 0.0f))
                continue;
            add(pa + (da / (da - db)) * (pb - pa));
        }
    }
    // No point lies in front of the near plane, so the hull is out of view.
    if (!any)
        return QRect();
    return pixelsToTiles(minX, minY, maxX, maxY, width, height, tileSize);
}

QRect coneTileRect(const ProjectorCone &cone, const QMatrix4x4 &viewProjection, int width, int height,
                   int tileSize, float reach)
{
    if (width <= 0 || height <= 0 || tileSize <= 0)
        return QRect();
    const QRect all(0, 0, (width + tileSize - 1) / tileSize, (height + tileSize - 1) / tileSize);
    if (cone.everywhere)
        return all;
    // A cone wider than a half space is not a pyramid any more.
    const float limit = 1e3f;
    // Written as a negated conjunction so that a NaN tangent or reach fails the comparisons and
    // falls back to the whole view.
    if (!(std::fabs(cone.tanLeft) < limit && std::fabs(cone.tanRight) < limit && std::fabs(cone.tanLow) < limit
          && std::fabs(cone.tanUp) < limit && reach > 0.0f && std::isfinite(reach)))
        return all;

    // The pyramid cut at `reach` along its axis: apex and four far corners.
    const EdgeTangents edges = widenedEdges(cone);
    const float h[2] = {edges.left, edges.right};
    const float v[2] = {edges.low, edges.up};
    std::vector<QVector3D> corners{cone.apex};
    // Bit 0 of k picks the left or right edge, bit 1 the low or up edge. The cut is flat at axial
    // distance `reach`, and a point within `reach` of the apex cannot lie further along the axis,
    // so the pyramid contains it.
    for (int k = 0; k < 4; ++k)
        corners.push_back(cone.apex + reach * (cone.dir + h[k & 1] * cone.right + v[k >> 1] * cone.up));
    return hullTileRect(corners, viewProjection, width, height, tileSize);
}

std::vector<QVector3D> litPart(const ProjectorCone &cone, const LightReceiver &receiver)
{
    const std::array<QVector4D, 5> planes = conePlanes(cone);
    // Quick rejection: every corner outside one plane.
    for (const QVector4D &plane : planes) {
        // One plane must have all eight corners outside it. A box that misses the cone without
        // meeting this test goes on to the clipping, which then leaves nothing.
        bool allOut = true;
        for (const QVector3D &c : receiver.corners)
            allOut = allOut && side(plane, c) < 0.0f;
        if (allOut)
            return {};
    }
    // The corners of box and cone are those of the box's faces clipped by
    // the cone, and the lens when it lies in the box.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    std::vector<QVector3D> result;
    std::vector<QVector3D> polygon;
    std::vector<QVector3D> clipped;
    for (const auto &face : faces) {
        polygon.assign({receiver.corners[size_t(face[0])], receiver.corners[size_t(face[1])],
                        receiver.corners[size_t(face[2])], receiver.corners[size_t(face[3])]});
        // Clips the face against one plane after another, each pass taking the previous pass's
        // polygon as input. The corners must run round the face in order, as the table lists them,
        // since neighbours are joined by edges.
        for (const QVector4D &plane : planes) {
            clipped.clear();
            for (size_t k = 0; k < polygon.size(); ++k) {
                const QVector3D &a = polygon[k];
                const QVector3D &b = polygon[(k + 1) % polygon.size()];
                const float da = side(plane, a);
                const float db = side(plane, b);
                if (da >= 0.0f)
                    clipped.push_back(a);
                // The signs differ here, so da - db cannot be zero. With da = 1 and db = -3 the
                // new corner lies a quarter of the way from a to b.
                if ((da >= 0.0f) != (db >= 0.0f))
                    clipped.push_back(a + (da / (da - db)) * (b - a));
            }
            polygon.swap(clipped);
            if (polygon.empty())
                break;
        }
        // Corners shared by several faces are added more than once, which does not change the hull
        // that hullTileRect() bounds.
        result.insert(result.end(), polygon.begin(), polygon.end());
    }
    QVector3D lo = receiver.corners[0];
    QVector3D hi = receiver.corners[0];
    for (const QVector3D &c : receiver.corners) {
        lo = QVector3D(std::min(lo.x(), c.x()), std::min(lo.y(), c.y()), std::min(lo.z(), c.z()));
        hi = QVector3D(std::max(hi.x(), c.x()), std::max(hi.y(), c.y()), std::max(hi.z(), c.z()));
    }
    const QVector3D &a = cone.apex;
    // This tests the world-axis bounds of the receiver, which are larger than a rotated box. An
    // apex just outside such a box may be added, which only enlarges the hull.
    if (!result.empty() && a.x() >= lo.x() && a.x() <= hi.x() && a.y() >= lo.y() && a.y() <= hi.y()
        && a.z() >= lo.z() && a.z() <= hi.z())
        result.push_back(a);
    return result;
}

TileLists buildTileLists(const std::vector<ProjectorCone> &cones, const QMatrix4x4 &viewProjection, int width,
                         int height, int tileSize, int slotCount, float reach,
                         const std::vector<LightReceiver> *receivers)
{
    TileLists lists;
    lists.tileSize = std::max(1, tileSize);
    lists.tilesX = width > 0 ? (width + lists.tileSize - 1) / lists.tileSize : 0;
    lists.tilesY = height > 0 ? (height + lists.tileSize - 1) / lists.tileSize : 0;
    const size_t tiles = size_t(lists.tilesX) * size_t(lists.tilesY);

    // Rectangles of tiles per slot (a cone landing on several receivers has
    // several), in slot order: the lists must visit the projectors as the
    // full loop does.
    std::vector<std::pair<int, QRect>> rects;
    std::vector<int> seenSlots;
    for (const ProjectorCone &cone : cones) {
        // Also drops cones that are not shaded, whose slot is -1.
        if (cone.slot < 0 || cone.slot >= slotCount)
            continue;
        // When two cones carry the same slot, the first one counts and later ones are ignored.
        if (std::find(seenSlots.begin(), seenSlots.end(), cone.slot) != seenSlots.end())
            continue;
        seenSlots.push_back(cone.slot);
        if (!receivers || cone.everywhere) {
            const QRect r = coneTileRect(cone, viewProjection, width, height, lists.tileSize, reach);
            if (!r.isEmpty())
                rects.emplace_back(cone.slot, r);
            continue;
        }
        // Each receiver keeps its own rectangle; a single one round them all would also list the
        // projector in the tiles between them. `reach` plays no part here, because the receiver
        // boxes already bound the light. A non-null but empty list leaves only the cones marked
        // everywhere.
        for (const LightReceiver &receiver : *receivers) {
            const QRect r = hullTileRect(litPart(cone, receiver), viewProjection, width, height, lists.tileSize);
            if (!r.isEmpty())
                rects.emplace_back(cone.slot, r);
        }
    }
    // Sorting does more than order the lists: it brings the rectangles of one slot together, which
    // the duplicate check in forEachNewTile needs.
    std::stable_sort(rects.begin(), rects.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    // A tile counts a slot once however many of its rectangles cover it.
    std::vector<std::uint16_t> counts(tiles, 0);
    std::vector<int> lastSlot(tiles, -1);
    auto forEachNewTile = [&](auto &&visit) {
        // Both passes must start from a clean record, otherwise the second would skip tiles the
        // first had marked last.
        std::fill(lastSlot.begin(), lastSlot.end(), -1);
        for (const auto &entry : rects) {
            const QRect &r = entry.second;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const size_t tile = size_t(y) * size_t(lists.tilesX) + size_t(x);
                    // Remembering just the last slot per tile suffices because equal slots are
                    // adjacent. Two overlapping rectangles of slot 3 visit a shared tile once.
                    if (lastSlot[tile] == entry.first)
                        continue;
                    lastSlot[tile] = entry.first;
                    visit(tile, entry.first);
                }
            }
        }
    };
    int longest = 0;
    forEachNewTile([&](size_t tile, int) { longest = std::max(longest, int(++counts[tile])); });
    // Layers are sized for the longest list, so shorter lists are followed by zeros. Those are
    // padding, not slot 0; the count in layer 0 tells where a list ends.
    lists.layers = 1 + longest;
    lists.data.assign(tiles * size_t(lists.layers), 0);
    // The counts are reused as write positions and, after the second pass, hold the same totals
    // again, ready to be copied into layer 0.
    std::fill(counts.begin(), counts.end(), 0);
    forEachNewTile([&](size_t tile, int slot) {
        const std::uint16_t k = counts[tile]++;
        // With 8160 tiles, the second slot (k = 1) of tile 5 goes to 2 * 8160 + 5 = 16325, the
        // index TileLists::slot() reads.
        lists.data[(size_t(k) + 1) * tiles + tile] = std::uint16_t(slot);
    });
    std::copy(counts.begin(), counts.end(), lists.data.begin());
    return lists;
}

float viewReach(const QMatrix4x4 &projection, const QVector3D &eye, const QVector3D &from)
{
    // By the triangle inequality, a point is no further from `from` than this distance plus its
    // distance from the eye.
    const float fromEye = (from - eye).length();
    // Perspective: the last row is (0, 0, -1, 0).
    if (!qFuzzyIsNull(projection(3, 3)) || qFuzzyIsNull(projection(0, 0)) || qFuzzyIsNull(projection(1, 1)))
        return fromEye + 1e5f;
    const float a = projection(2, 2);
    const float b = projection(2, 3);
    // z_clip = a z + b, w = -z: the far plane is where z_clip = w.
    const float far = qFuzzyCompare(a, -1.0f) ? 1e5f : std::fabs(b / (a + 1.0f));
    // tx and ty are the view's half width and half height at distance 1, so the far corner lies at
    // far * sqrt(1 + tx² + ty²): about 5.2 for far = 3 and tx = ty = 1.
    const float tx = 1.0f / std::fabs(projection(0, 0));
    const float ty = 1.0f / std::fabs(projection(1, 1));
    const float corner = far * std::sqrt(1.0f + tx * tx + ty * ty);
    if (!std::isfinite(corner))
        return fromEye + 1e5f;
    return fromEye + corner;
}
