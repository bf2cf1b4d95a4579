#pragma once
// The heat-map colour maps: a diverging blue-to-red map for pixel depth and
// pixel size, and a black-to-white map for brightness. Both are read once
// from the CSV resources; a map that cannot be read keeps a built-in
// 16-entry copy of the same colours.

#include <QString>
#include <QVector>

// One entry as the shader's colour-map block holds it (16 bytes).
struct ColorMapEntry {
    float scalar = 0.0f; // position in the map, 0 to 1
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};
static_assert(sizeof(ColorMapEntry) == 16, "ColorMapEntry must match the shader layout");

using ColorMapTable = QVector<ColorMapEntry>;

// What one map may hold in the shader's block.
constexpr int MAX_COLOR_MAP_ENTRIES = 1024;
constexpr int FALLBACK_COLOR_MAP_ENTRIES = 16;

// Map ids: 1 is the depth map, any other id the brightness map.
enum ColorMapId : int { BrightColorMapId = 0, DepthColorMapId = 1 };

// Entry counts handed to the shader; 16 until the maps are loaded.
extern int DEPTH_COLOR_MAP_ENTRIES;
extern int BRIGHT_COLOR_MAP_ENTRIES;

// The same maps sampled at k/15, used when a file cannot be read.
extern const ColorMapEntry depthFallbackColorMap[FALLBACK_COLOR_MAP_ENTRIES];
extern const ColorMapEntry brightFallbackColorMap[FALLBACK_COLOR_MAP_ENTRIES];

// Loads the depth map, then the brightness map; a map that fails gets its
// fallback and the count 16.
void loadColorMaps();
// True when at least one entry was read; on failure the table is unchanged.
bool loadDepthColorMap();
bool loadBrightColorMap();

const ColorMapTable &getColorMap(int id);
// Grows whenever a table is replaced: the view uploads the maps again only then.
int colorMapGeneration();
// The first entry of a table, for the upload into the shader's block.
const ColorMapEntry *getColorMapData(int id);

// The files the maps are read from; empty strings restore the resources.
void setColorMapPaths(const QString &depthPath, const QString &brightPath);
