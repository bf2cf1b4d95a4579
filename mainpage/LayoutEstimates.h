#pragma once
// How many projector images a screen needs, from one measured image and the
// screen's own values. Pure functions: no GL, no page. Every value may come
// from a project file unchecked, so each function refuses what would make a
// count undefined (a zero or non-finite extent, a blend of 100 % or more, an
// aspect or radius of 0, a count above the projector limit) instead of
// returning a huge, negative or NaN count.

#include "shapes/FulldomeModel.h"

struct ProjectorOptics;

#include <QList>
#include <QSizeF>
#include <QString>
#include <QVector3D>

enum class LayoutRefusal {
    None = 0,
    BadScreenSize,    // a screen extent or radius that is not finite and positive
    BadImageExtent,   // a measured image extent that is not finite and positive
    BadBlend,         // a blend below 0 % or at 100 % and more
    BadAspect,        // an image aspect or throw ratio that is not finite and positive
    LowElevation,     // a dome image centre too near the equator to stack rows
    TooManyProjectors, // a count above the projector limit
    BadPlacement,     // the reference projector's position or pitch is not finite
    NotThisShape,     // a screen whose model is not of its shape: ended without a message
};

// The user's text for a refusal (translated in the page's context).
QString layoutRefusalText(LayoutRefusal refusal, int projectorLimit);

// Rows and columns of a grid layout, the image size to hand to the screen's
// position ratios, and the number of projectors the grid needs.
struct GridEstimate {
    LayoutRefusal refusal = LayoutRefusal::None;
    int rows = 0;
    int cols = 0;
    int needed = 0;
    double imageW = 0.0;
    double imageH = 0.0;
    bool ok() const { return refusal == LayoutRefusal::None; }
};

struct RoundcaveEstimate {
    LayoutRefusal refusal = LayoutRefusal::None;
    int rows = 0;
    // front, right, back, left
    QList<int> faceCols;
    int needed = 0;
    double imageW = 0.0;
    double imageH = 0.0;
    bool ok() const { return refusal == LayoutRefusal::None; }
};

struct DomeRowsEstimate {
    LayoutRefusal refusal = LayoutRefusal::None;
    QList<LayoutRowInfo> rows;
    int needed = 0;
    bool ok() const { return refusal == LayoutRefusal::None; }
};

namespace layoutestimate {

// A dome image centre below this elevation (radians, 0.5 degrees) stacks no rows.
constexpr double kMinDomeElevation = 0.5 * 3.14159265358979323846 / 180.0;
constexpr int kMaxDomeRows = 64;

bool isPositive(double value);
bool isFinite(const QVector3D &v);
// Blend percent usable in a count: finite, at least 0 and below 100.
bool isUsableBlend(double percent);

// Images of extent `image` overlapping by `blendPercent` that cover `extent`:
// ceil((extent / image - b) / (1 - b)), b = blendPercent / 100. The inputs
// must have passed the checks above; the result may be anything a double holds.
double coverCount(double extent, double image, double blendPercent);
// The cylinder's own rule: ceil(extent / ((1 - b) * image)).
double coverCountNoLead(double extent, double image, double blendPercent);

// A double count as int: refused when not finite or above the limit; with
// `atLeastOne`, results below 1 become 1, otherwise below 0 become 0.
LayoutRefusal toCount(double value, int limit, bool atLeastOne, int *out);

// Best's image size limits, as diagonals in inches like the limit the user
// gives. A lens's throw for an image of the size on a panel of the aspect
// (width over height).
double throwForImage(double throwRatio, const QSizeF &image, double panelAspect);
// The image's diagonal is above the limit (by more than rounding).
bool aboveSizeLimit(const QSizeF &image, float sizeLimit);
// The next limit when the plan's projectors stand at distance, beyond reach:
// smaller by a tenth at least, and where there is a reach, small enough
// that their throw meets it; where there is none yet (0 or less), a tenth
// below the limit or the image, whichever is smaller.
float sizeLimitWithinReach(float sizeLimit, const QSizeF &image, double reach, double distance);
// The limit that stands the projectors of images thrown from throwDistance
// that much nearer (an image's size goes with its projector's throw).
float sizeLimitForNearerThrow(const QSizeF &image, float throwDistance, float nearer);
// Just below the image: the next plan has smaller ones.
float sizeLimitBelow(const QSizeF &image);

} // namespace layoutestimate

// Where the reference image of an arc-shaped screen lies: the surface point
// and inward normal at its centre, the arc's centre and radius (world), and
// the axis the arc turns about.
struct LayoutArc {
    QVector3D point;
    QVector3D normal;
    QVector3D centre;
    QVector3D axis{0.0f, 1.0f, 0.0f};
    float radius = 0.0f;
};

namespace layoutestimate {

// The arc of a curved screen, or of a cylinder, at a width and height ratio;
// false for another shape or one of no radius.
bool curvedLayoutArc(const ScreenShapeModel *screen, float widthRatio, float heightRatio, LayoutArc *arc);
bool cylinderLayoutArc(const ScreenShapeModel *screen, float widthRatio, float heightRatio, LayoutArc *arc);
// How far the reference projector stands from its image's centre on the arc:
// back from the chord of an image imageW long at the throw of the lens.
float arcReferenceDistance(const LayoutArc &arc, double imageW, double throwRatio, float aspect);
// Projectors facing a curved wall of the radius from inside it, their images
// a step apart: how far they may throw (INFINITY: any throw).
double ringReach(double radius, double step, double margin, const ProjectorOptics &optics, const QSizeF &image);
// A cylinder's image for a count whose bodies stand apart on their ring.
QSizeF cylinderRingImage(const ScreenShapeModel *screen, const ProjectorOptics &optics, const QSizeF &covering,
                         int cols, int rows, float aspect);

} // namespace layoutestimate

// Flat screen W x H; measured image width w, aspect a (width / height).
GridEstimate estimateFlatGrid(double screenW, double screenH, double imageW, double aspect, double blendH,
                              double blendV, int projectorLimit);
// Curved screen: columns from the arc the image covers, rows and the
// position ratios from the chord.
GridEstimate estimateCurvedGrid(double screenW, double screenH, double chord, double arc, double aspect,
                                double blendH, double blendV, int projectorLimit);
// Horseshoe of unrolled length L and height H: image arc s, chord / aspect as height.
GridEstimate estimateHorseshoeGrid(double length, double screenH, double arc, double chord, double aspect,
                                   double blendH, double blendV, int projectorLimit);
// Cylinder of unrolled length L and height H: image arc s, measured image height h.
GridEstimate estimateCylinderGrid(double length, double screenH, double arc, double imageH, double blendH,
                                  double blendV, int projectorLimit);
// Partial dome: total and image arcs, horizontally and vertically.
GridEstimate estimatePartialDomeGrid(double totalH, double totalV, double arcH, double arcV, double blendH,
                                     double blendV, int projectorLimit);
// Round cave W x H x D; an open side takes no projectors (open: front,
// right, back, left).
RoundcaveEstimate estimateRoundcave(double caveW, double caveH, double caveD, double imageW, double aspect,
                                    double blendH, double blendV, const bool open[4], int projectorLimit);
// Full or half dome of radius R: rows of images theta high on either side
// of their centres, the lowest starting at the elevation `base`, each with
// the columns the part `span` (radians) of its circle needs for an image
// arc a. `ringArc`, when positive, is that part's length at the equator on
// the surface drawn (an ellipsoid's), in place of span * R.
DomeRowsEstimate estimateDomeRows(double radius, double theta, double arc, double blendH, float layoutDistance,
                                  int projectorLimit, double base = 0.0,
                                  double span = 2.0 * 3.14159265358979323846, double ringArc = 0.0);

// Phase 1 on a full or half dome: where the reference projector stands and
// its pitch (degrees). Pw is the image centre on the dome, Nw the inward
// normal there (both world), D the layout distance; a projector lower than
// half its body height above the stand height is lifted, keeping its throw
// (calcDomeStandPoint), and turned toward the image centre.
struct DomePlacement {
    LayoutRefusal refusal = LayoutRefusal::None;
    QVector3D position;
    float pitchDeg = 0.0f;
    // turned toward the image centre: a panned dome's front is not -z
    float yawDeg = 0.0f;
    bool ok() const { return refusal == LayoutRefusal::None; }
};
// Half the angle an image of the height at distance D subtends on the dome:
// H / (2R), H = D / throwRatio / aspect. Refused for a radius, throw ratio,
// aspect or distance that is not finite and positive.
LayoutRefusal domeImageHalfAngle(double radius, double distance, double throwRatio, double aspect, double *theta);
DomePlacement placeDomeReference(const QVector3D &Pw, const QVector3D &Nw, float distance, float bodyHeight,
                                 float standHeight);

// Phase 1 on a partial dome: the vertical shift that would move the image
// by dy (need, percent), the shift kept (s, at least the range's lower end),
// and the pitch that makes up the rest (degrees).
struct PartialDomeAim {
    LayoutRefusal refusal = LayoutRefusal::None;
    double need = 0.0;
    double shift = 0.0;
    double pitchDeg = 0.0;
    bool ok() const { return refusal == LayoutRefusal::None; }
};
PartialDomeAim aimPartialDome(double dy, double distance, double throwRatio, double aspect, double shiftMin);

// More projectors than an estimate has places for (a count the user gave, or
// a second pass that estimated fewer than the first one added): the places
// follow the count, so that each projector gets one.
//
// A grid of `rows` rows takes ceil(count / rows) columns; the image width
// its position ratios are computed from (`imageW`, in the units of
// `extent`) shrinks so that the wider grid spans the extent it covered, the
// images still overlapping by at least the blend. A count the grid holds
// leaves columns and width as they are.
struct GridFit {
    int cols = 0;
    double imageW = 0.0;
};
GridFit fitGridToCount(int count, int rows, int cols, double extent, double imageW, double blendH);
// A round cave's layer lacking places: one column at a time to the face,
// not open, that keeps the most length per image with it (front first on a
// tie). Faces in the order front, right, back, left.
QList<int> fitFacesToCount(int perLayer, QList<int> faces, const double lengths[4], const bool open[4]);
// The faces' columns for a layer of perLayer images the user asked for: the
// plan's when it holds as many, the plan's with more columns when it holds
// fewer, and when it holds more, the columns spread afresh over the closed
// faces by their length (none left without a projector on a face that gets
// a column).
QList<int> facesForCount(int perLayer, const QList<int> &plan, const double lengths[4], const bool open[4]);
// A dome's rows lacking places: one column at a time to the row whose circle
// keeps the most length per image with it (the lower first on a tie). Rows
// with more places than projectors give columns back, one at a time from
// the row with the least circle per image (the higher first on a tie);
// rows left empty at the top are dropped.
QList<LayoutRowInfo> fitDomeRowsToCount(int count, QList<LayoutRowInfo> rows);
// The rows a count of projectors is laid out in: never more than the
// projectors, as a row without one leaves its band of the screen dark.
int rowsForFewer(int count, int rows);
