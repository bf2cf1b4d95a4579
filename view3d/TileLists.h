#pragma once
// Per-tile projector lists of the scene pass: the view is cut into square
// tiles and every tile lists, in slot order, the projectors whose light cone
// may reach it. The fragment loop then visits only its tile's projectors, and
// its trip count is the same for every fragment of a tile. Built on the CPU,
// without GL; a projector that might reach a tile is always in its list.

#include <QMatrix4x4>
#include <QRect>
#include <QVector3D>

#include <array>
#include <cstdint>
#include <vector>

// A projector's light as a pyramid: apex at the lens, axis `dir`, image axes
// `right` and `up` (an orthonormal frame), and the tangents of its four image
// edges. `everywhere`: listed in every tile (a cone no box bounds cheaply,
// e.g. under a keystone warp).
struct ProjectorCone {
    int slot = -1; // shader slot; -1: not shaded (switched off, beyond the limit)
    QVector3D apex;
    QVector3D dir{0.0f, 0.0f, -1.0f};
    QVector3D right{1.0f, 0.0f, 0.0f};
    QVector3D up{0.0f, 1.0f, 0.0f};
    float tanLeft = 0.0f;
    float tanRight = 0.0f;
    float tanLow = 0.0f;
    float tanUp = 0.0f;
    bool everywhere = false;
};

// A surface that takes projector light, bounded by a box: its eight corners
// in world space (corner k has bit 0 for x, bit 1 for y, bit 2 for z of the
// local box), so a local box through the object's matrix. A flat surface has
// a flat box.
struct LightReceiver {
    std::array<QVector3D, 8> corners;
};

// The local box [lo, hi] through `matrix`.
LightReceiver boxReceiver(const QVector3D &lo, const QVector3D &hi, const QMatrix4x4 &matrix);

// How a vertex list makes triangles, as GL draws it.
enum class TriangleOrder { List, Strip, Fan };

// Local boxes round a surface's triangles, grouped by the cell of a
// cells x cells x cells grid over the surface their middle falls in. One box
// round a whole curved screen would list every light that reaches any part
// of it in every tile it covers; these list a light where it can land.
// Triangles that draw nothing (a vertex repeated, as strips join rows) are
// left out.
std::vector<std::pair<QVector3D, QVector3D>> surfaceBoxes(const std::vector<QVector3D> &vertices,
                                                          TriangleOrder order, int cells = 4);

struct TileLists {
    int tileSize = 16;
    int tilesX = 0;
    int tilesY = 0;
    int layers = 1; // layer 0: the counts; layer k + 1: the k-th slot of each tile
    // layers x tilesY x tilesX, layer by layer, rows from the view's bottom (GL order)
    std::vector<std::uint16_t> data;

    int count(int x, int y) const { return data[size_t(y) * size_t(tilesX) + size_t(x)]; }
    int slot(int x, int y, int k) const
    {
        return data[(size_t(k) + 1) * size_t(tilesX) * size_t(tilesY) + size_t(y) * size_t(tilesX) + size_t(x)];
    }
};

// Tiles (GL order: x from the left, y from the bottom of a width x height
// view) the cone can reach through viewProjection; empty when none. `reach`
// bounds the cone's length: no visible point lies farther from the apex.
QRect coneTileRect(const ProjectorCone &cone, const QMatrix4x4 &viewProjection, int width, int height,
                   int tileSize, float reach);

// Where the cone's light can land on a receiver: the corners of the part of
// its box inside the cone (empty when the light misses it).
std::vector<QVector3D> litPart(const ProjectorCone &cone, const LightReceiver &receiver);

// Tiles covering the view's image of the convex hull of `points` (clipped at
// the near plane); empty when it is not in view.
QRect hullTileRect(const std::vector<QVector3D> &points, const QMatrix4x4 &viewProjection, int width, int height,
                   int tileSize);

// The lists of every tile. Cones whose slot lies outside [0, slotCount) are
// left out; each list is in ascending slot order, as the full loop visits them.
// With `receivers`, light lands only on them (every surface the scene pass
// lights must be among them); without, anywhere within `reach`.
TileLists buildTileLists(const std::vector<ProjectorCone> &cones, const QMatrix4x4 &viewProjection, int width,
                         int height, int tileSize, int slotCount, float reach,
                         const std::vector<LightReceiver> *receivers = nullptr);

// How far a visible point can lie from `from` in a perspective view (the far
// plane's corners seen from `eye`); a large bound for any other projection.
float viewReach(const QMatrix4x4 &projection, const QVector3D &eye, const QVector3D &from);
