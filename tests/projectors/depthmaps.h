#pragma once
// Synthetic depth maps for the projector analysis tests: window depths of
// the global near and far planes, rows bottom-up like a read-back.

#include "core/GlobalSettings.h"

#include <QVector>

namespace depthmaps {

constexpr int W = 1920;
constexpr int H = 1200;

// The depth value whose linear depth is L.
inline float depthValue(float L)
{
    const double n = globalSettings.nearPlane, f = globalSettings.farPlane;
    const double z = (f + n - 2.0 * n * f / L) / (f - n);
    return float((z + 1.0) / 2.0);
}

// Every pixel at linear depth L.
inline QVector<float> planeMap(float L)
{
    return QVector<float>(W * H, depthValue(L));
}

} // namespace depthmaps
