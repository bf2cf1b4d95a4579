#pragma once
// How well a screen's projectors cover it, measured on the CPU and apart from
// the view's depth maps (so that it can check them): points sampled evenly
// over the surface as it is drawn, each lit by a projector when it lies in
// that projector's image, faces its lens and the lens sees it past every
// active screen and every other projector's body. Besides the lit shares it
// tells where each image centre lands, which bodies overlap and which bodies
// stand in another projector's light.

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QVector>

#include <functional>

class FulldomeModel;
class ProjectorModel;
class ScreenShapeModel;

namespace coverage {

// Whether a world point of the surface is one the screen means to fill.
using PointFilter = std::function<bool(const QVector3D &world)>;
// Where a surface point lies on a hole map, both coordinates 0..1 (y up);
// texCoord is the surface's texture coordinate there, (-1, -1) without one.
using MapCoords = std::function<QPointF(const QVector3D &world, const QPointF &texCoord)>;

struct Options {
    // Points that count (those the filter lets through).
    int samples = 20000;
    unsigned int seed = 5489u;
    // Every point counts without one.
    PointFilter counted;
    // The texture coordinates without one, else the screen's own x and y.
    MapCoords map;
};

// What the scene holds: the screens that stop light and the projectors that
// light the surface and whose bodies stop light. From the model registry's
// active ones unless given.
struct Scene {
    QList<const ScreenShapeModel *> screens;
    QList<const ProjectorModel *> projectors;
    // The room's walls stop the light of a lens outside them (none when
    // roomLo is not below roomHi).
    QVector3D roomLo, roomHi;
    static Scene current();
};

struct ProjectorResult {
    const ProjectorModel *projector = nullptr;
    QString name;
    // counted points it lights
    int lit = 0;
    // The ray through its image's middle meets this screen before any other
    // (bodies are told as shades); where it lands (the lens when nowhere).
    bool centreOnScreen = false;
    QVector3D centre;
    // The projectors whose bodies stand in its light before the light reaches
    // this screen.
    QStringList shadedBy;
};

struct Sample {
    QVector3D point;
    QPointF map;
    // projectors lighting it
    int lights = 0;
};

struct Result {
    int counted = 0;
    // counted points lit at least once, twice and three times
    int lit[3] = {0, 0, 0};
    // one per layout projector of the screen, in its order
    QVector<ProjectorResult> projectors;
    int centresMissing = 0;
    // overlapping body pairs with the screen's collision margins, as the
    // layout's own report counts them, and the groups (indexes into projectors)
    int overlapPairs = 0;
    QList<QList<int>> overlapGroups;
    // layout projectors with at least one body in their light
    int shadedImages = 0;
    // the counted points, with their map places and lights
    QVector<Sample> samples;
    // Unlit points that some image holds but bodies shade, by what shades
    // them: "A by B, C" (the image, the bodies in its way) and the count.
    QMap<QString, int> shadowedPoints;

    // Share (0..1) of the counted points lit at least `times` times (1..3).
    double share(int times) const;
    // "A by B, C; D by E"; empty when no image is shaded.
    QString shadingText() const;
    // The names of the projectors whose image centres miss the screen.
    QStringList centresMissingNames() const;
    // The counted points no projector lights.
    QVector<Sample> unlit() const;
    // The shades that leave the most unlit points, most first:
    // "A by B: n points; ...".
    QString shadowText(int most = 8) const;
    // A coarse picture of the map, top row first: ' ' where no counted point
    // fell, '.' where all are lit, '+' where some and '#' where most are not.
    QString holeMap(int columns = 60, int rows = 20) const;
};

Result measure(const ScreenShapeModel &screen, const Scene &scene, const Options &options = Options());
inline Result measure(const ScreenShapeModel &screen, const Options &options = Options())
{
    return measure(screen, Scene::current(), options);
}

// A dome's points from its equator up (or from its cap's rim, when that
// lies higher), in the dome's own frame.
PointFilter domeFromEquator(const FulldomeModel &dome);
// A dome's hole map: azimuth across (its covered ring), elevation up.
MapCoords domeAngles(const FulldomeModel &dome);

} // namespace coverage
