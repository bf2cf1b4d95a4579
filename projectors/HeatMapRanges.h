#pragma once
// The light that lands on the screens whose heat map is on, sampled over
// their surfaces: one range per analysis, the same for the legend and for
// every coloured fragment. Sampled again only when the depth maps change.

#include <QList>
#include <QVector>
#include <QVector3D>

#include <array>
#include <vector>

class ProjectorModel;
class ScreenShapeModel;

// The analysis a screen shows; the scene shader receives it as "analyzeGraphType".
enum AnalyzeGraphType : int {
    ANALYZE_NONE = 0,
    ANALYZE_BRIGHTNESS = 1,
    ANALYZE_PIXEL_SIZE = 2,
    ANALYZE_PIXEL_DEPTH = 3,
    ANALYZE_PIXEL_SIZE_H = 4,
    ANALYZE_PIXEL_SIZE_V = 5,
};

// Which pixel size an analysis shows: 0 the geometric mean, 1 the width,
// 2 the height; -1 for the analyses of no pixel size.
int pixelSizeKind(int mode);

// The values a heat map's lowest and highest colour stand for: nit for the
// brightness, metres for the depth, millimetres for the pixel sizes.
struct HeatMapRange {
    float minimum = 0.0f;
    float maximum = 0.0f;
    bool valid = false; // false: no sampled point shows the analysis
};

// What the lit sample points of one screen show.
struct ScreenHeatStats {
    // Compared with the live screens, never read through: it may be gone.
    const ScreenShapeModel *screen = nullptr;
    // The brightness map colours screens only, not custom models.
    bool brightnessShown = true;
    // Largest illuminance (lx) summed over the projectors lighting a point;
    // 0 when no point is lit.
    float maxLux = 0.0f;
    bool lit = false;
    // Hit distance (m) and pixel size (mm: geometric mean, width, height)
    // of the projector that colours a point: the last one lighting it. The
    // sizes only when they were sampled (sized).
    bool shown = false;
    bool sized = false;
    float minDepth = 0.0f;
    float maxDepth = 0.0f;
    float minSize[3] = {0.0f, 0.0f, 0.0f};
    float maxSize[3] = {0.0f, 0.0f, 0.0f};
};

class HeatMapSampler
{
public:
    // Sample spacing on the surface (m); a screen too large for the point
    // budget gets a wider one.
    static constexpr float kSpacing = 0.05f;
    static constexpr int kPointBudget = 128 * 128;

    // Sample points over the surfaces of the screens, no light yet; the
    // pixel sizes (the dearest part) only when `sizes`.
    void begin(const QList<ScreenShapeModel *> &screens, bool sizes = true);
    // The light of one projector, the same test the scene shader makes
    // (facing, cone with keystone, shadow). depthMap is its map as read back:
    // window depths, bottom row first. A projector sampled before has its
    // light replaced in its place; a new one comes last.
    void addProjector(const ProjectorModel *prj, const float *depthMap);
    // Keeps the light of these projectors only, in this order: the order the
    // shader visits them in (the last one lighting a point colours it).
    void keepProjectors(const QList<const ProjectorModel *> &order);
    bool hasProjector(const ProjectorModel *prj) const;
    QVector<ScreenHeatStats> finish() const;

    int pointCount() const { return int(mPoints.size()); }

private:
    struct Point {
        QVector3D position;
        QVector3D normal;
        int screen = 0;
        bool rear = false;
    };
    // Neighbouring points in a sphere, tested against a projector's cone at once.
    struct Chunk {
        int first = 0;
        int count = 0;
        QVector3D centre;
        float radius = 0.0f;
    };
    // What one projector's light does at a point it reaches: lights it only
    // (a hatch pattern), hides its analysis (a solid test pattern) or shows
    // it with the illuminance, the distance and (while sampled) the sizes.
    enum LightKind : quint8 { LitOnly, Hidden, Shown };
    struct PointLight {
        int point = 0;
        LightKind kind = LitOnly;
        float lux = 0.0f;
        float depth = 0.0f;
    };
    struct ProjectorLight {
        const ProjectorModel *projector = nullptr;
        std::vector<PointLight> points;
        std::vector<std::array<float, 3>> sizes; // per shown point, while sizes are sampled
    };
    std::vector<Point> mPoints;
    std::vector<Chunk> mChunks;
    QVector<ScreenHeatStats> mScreens;
    std::vector<ProjectorLight> mLights;
    bool mSizes = true;
};

// A range whose ends agree within 0.5 % (a screen square to its projector
// has one depth and one pixel size) widened to its value ± 5 %: the screen
// then takes the map's middle colour and the legend's labels differ. Any
// other range as it is.
HeatMapRange widenedRange(HeatMapRange range);

// The range of one analysis mode over the stats of the screens in
// `analysed` (their gains are read there): brightness from 0 nit to the
// largest summed luminance, the others from their smallest to largest value;
// widened as above. The legend and the shader's uniforms both take it.
HeatMapRange heatMapRange(const QVector<ScreenHeatStats> &stats, const QList<ScreenShapeModel *> &analysed,
                          int mode);
