/*
 * Keeps the depth and the brightness color map in memory and fills them from CSV files. Both
 * tables start with the built-in fallback entries, so a lookup works before any load. A load reads
 * the file at the current path, replaces the table, updates the matching public entry count and
 * raises a shared generation number, by which users of the maps can notice a change. Paths must
 * therefore be set before the load that is to use them.
 */
#include "ColorMaps.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFile>
#include <QStringList>
#include <QTextStream>

// Each count must equal the size of its table; both start at the fallback size because the tables
// do.
int DEPTH_COLOR_MAP_ENTRIES = FALLBACK_COLOR_MAP_ENTRIES;
int BRIGHT_COLOR_MAP_ENTRIES = FALLBACK_COLOR_MAP_ENTRIES;

// Linear interpolation of the 1024-entry tables at k/15 (res/ColorMap/
// make_colormaps.py --fallback prints them).
const ColorMapEntry depthFallbackColorMap[FALLBACK_COLOR_MAP_ENTRIES] = {
    {0.000000f, 0.230000f, 0.299000f, 0.754000f},
    {0.066667f, 0.362694f, 0.377958f, 0.780734f},
    {0.133333f, 0.468304f, 0.460082f, 0.806759f},
    {0.200000f, 0.562925f, 0.544914f, 0.832029f},
    {0.266667f, 0.651720f, 0.632154f, 0.856506f},
    {0.333333f, 0.737039f, 0.721584f, 0.880154f},
    {0.400000f, 0.820153f, 0.813037f, 0.902944f},
    {0.466667f, 0.901821f, 0.906377f, 0.924847f},
    {0.533333f, 0.939539f, 0.899682f, 0.877063f},
    {0.600000f, 0.927527f, 0.792227f, 0.762404f},
    {0.666667f, 0.907488f, 0.685297f, 0.650773f},
    {0.733333f, 0.880085f, 0.578258f, 0.542431f},
    {0.800000f, 0.845841f, 0.469840f, 0.437699f},
    {0.866667f, 0.805179f, 0.357134f, 0.336983f},
    {0.933333f, 0.758455f, 0.231392f, 0.240822f},
    {1.000000f, 0.706000f, 0.016001f, 0.150000f},
};

const ColorMapEntry brightFallbackColorMap[FALLBACK_COLOR_MAP_ENTRIES] = {
    {0.000000f, 0.000000f, 0.000000f, 0.000000f},
    {0.066667f, 0.147547f, 0.056564f, 0.013155f},
    {0.133333f, 0.254443f, 0.076388f, 0.026309f},
    {0.200000f, 0.369624f, 0.086513f, 0.033974f},
    {0.266667f, 0.491075f, 0.086733f, 0.034938f},
    {0.333333f, 0.617921f, 0.072476f, 0.028200f},
    {0.400000f, 0.724434f, 0.119672f, 0.021096f},
    {0.466667f, 0.789811f, 0.236912f, 0.025185f},
    {0.533333f, 0.854881f, 0.331557f, 0.031315f},
    {0.600000f, 0.919696f, 0.419595f, 0.039953f},
    {0.666667f, 0.935702f, 0.536730f, 0.080237f},
    {0.733333f, 0.946271f, 0.646058f, 0.120416f},
    {0.800000f, 0.951154f, 0.751546f, 0.160952f},
    {0.866667f, 0.953348f, 0.853399f, 0.228535f},
    {0.933333f, 1.000000f, 0.924228f, 0.637480f},
    {1.000000f, 1.000000f, 1.000000f, 1.000000f},
};

namespace {
const char *const defaultDepthPath = ":res/ColorMap/bent-cool-warm-table-float-1024.csv";
const char *const defaultBrightPath = ":res/ColorMap/black-body-table-float-1024.csv";

ColorMapTable fallbackTable(const ColorMapEntry (&entries)[FALLBACK_COLOR_MAP_ENTRIES])
{
    ColorMapTable table;
    table.reserve(FALLBACK_COLOR_MAP_ENTRIES);
    for (const ColorMapEntry &e : entries)
        table.append(e);
    return table;
}

// Returns a reference to the one depth table, built from the fallback entries on first use;
// loaders assign through it, so later callers see the new content.
ColorMapTable &depthTable()
{
    static ColorMapTable table = fallbackTable(depthFallbackColorMap);
    return table;
}

ColorMapTable &brightTable()
{
    static ColorMapTable table = fallbackTable(brightFallbackColorMap);
    return table;
}

QString &depthPath()
{
    static QString path = QString::fromLatin1(defaultDepthPath);
    return path;
}

QString &brightPath()
{
    static QString path = QString::fromLatin1(defaultBrightPath);
    return path;
}

// One counter serves both maps, so a change tells that some map was replaced, not which one.
int &generation()
{
    static int value = 0;
    return value;
}

// Returns true only after replacing the table. On false the table, count and generation are
// unchanged, and the caller decides whether to keep the old map or fall back.
bool loadColorMapFile(const QString &path, ColorMapTable &table, int &count, const char *countName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcView3d) << "Can not open Color Map file.";
        return false;
    }
    QTextStream in(&file);
    // Only the header's presence matters.
    if (in.readLine().isEmpty())
        return false;
    QStringList lines;
    while (!in.atEnd())
        lines.append(in.readLine());
    if (lines.isEmpty())
        return false;

    // Read into a new table so that a file without one usable line leaves
    // the map as it was.
    ColorMapTable read;
    // Empty parts are kept so that columns stay in position: "0.5,,0.9,0.9" still gives four
    // fields, the empty one reading as 0. "0.5,0.9,0.9" gives three and is skipped; fields after
    // the fourth are ignored.
    for (const QString &line : qAsConst(lines)) {
        const QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (fields.size() < 4)
            continue;
        // The shader's block holds no more.
        if (read.size() == MAX_COLOR_MAP_ENTRIES) {
            qCDebug(lcView3d) << "loadColorMap: entries after" << MAX_COLOR_MAP_ENTRIES << "left out of" << path;
            break;
        }
        // toFloat gives 0 for text that is not a number, so such a line still counts as an entry.
        read.append({fields.at(0).toFloat(), fields.at(1).toFloat(), fields.at(2).toFloat(),
                     fields.at(3).toFloat()});
    }
    if (read.isEmpty())
        return false;
    // Table, generation and count change together, once nothing can fail any more.
    table = read;
    ++generation();
    count = table.size();
    qCDebug(lcView3d) << (QByteArray(countName) + " =").constData() << count;
    return count > 0;
}
} // namespace

bool loadDepthColorMap()
{
    return loadColorMapFile(depthPath(), depthTable(), DEPTH_COLOR_MAP_ENTRIES, "DEPTH_COLOR_MAP_ENTRIES");
}

bool loadBrightColorMap()
{
    return loadColorMapFile(brightPath(), brightTable(), BRIGHT_COLOR_MAP_ENTRIES, "BRIGHT_COLOR_MAP_ENTRIES");
}

// Leaves both maps defined whatever the files hold. A failed load keeps the previous table, so the
// fallback is put back here explicitly, with its count and a generation step. Each map thus raises
// the generation once either way: the first call takes it from 0 to 2.
void loadColorMaps()
{
    if (!loadDepthColorMap()) {
        depthTable() = fallbackTable(depthFallbackColorMap);
        ++generation();
        DEPTH_COLOR_MAP_ENTRIES = FALLBACK_COLOR_MAP_ENTRIES;
    }
    if (!loadBrightColorMap()) {
        brightTable() = fallbackTable(brightFallbackColorMap);
        ++generation();
        BRIGHT_COLOR_MAP_ENTRIES = FALLBACK_COLOR_MAP_ENTRIES;
    }
}

const ColorMapTable &getColorMap(int id)
{
    // Every id other than DepthColorMapId selects the brightness map.
    return id == DepthColorMapId ? depthTable() : brightTable();
}

// Keep the value seen when a map was last used and fetch the map again when it differs.
int colorMapGeneration()
{
    return generation();
}

// The pointer leads into the current table, which the next load replaces; fetch it again after a
// load, together with the matching entry count.
const ColorMapEntry *getColorMapData(int id)
{
    return getColorMap(id).constData();
}

// Only stores the paths; the tables stay as they are until the next load. An empty text selects
// the built-in path for that map, so passing two empty texts restores both defaults.
void setColorMapPaths(const QString &depth, const QString &bright)
{
    depthPath() = depth.isEmpty() ? QString::fromLatin1(defaultDepthPath) : depth;
    brightPath() = bright.isEmpty() ? QString::fromLatin1(defaultBrightPath) : bright;
}
