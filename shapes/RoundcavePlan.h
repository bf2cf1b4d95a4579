#pragma once
// A round cave's layout plan: its faces as the layout walks them (front,
// right, back, left: not the RoundcaveFace order), the images' columns on
// each, the image they are planned with and how far a projector may stand
// back from a face. The panel, the arrangement and the estimates all read
// the faces here.

#include <QList>
#include <QSizeF>

class ScreenShapeModel;

struct RoundcaveFaces {
    bool open[4] = {false, false, false, false};
    // along the walls: the width for front and back, the depth for the sides
    double lengths[4] = {0.0, 0.0, 0.0, 0.0};
    // The first face that is there; 4 when every side is open.
    int firstClosed() const;
    bool allOpen() const { return firstClosed() == 4; }
};
RoundcaveFaces roundcaveFaces(const ScreenShapeModel &cave);

namespace roundcaveplan {

enum class Split { Done, NoArea, FullBlend };
// Front and back take the grid's columns; each closed side as many images of
// the grid's width, overlapping by the horizontal blend, as cover the depth.
Split splitFaces(const ScreenShapeModel &cave, int cols, double imageWidth, QList<int> *faces);
// The image the faces were planned with: that of a front or back face's
// columns over the width, else of a side's over the depth.
QSizeF imageOfFaces(const ScreenShapeModel &cave, const QList<int> &faces, int rows, float aspect);
// The least image that covers each closed face with its columns.
QSizeF imageCoveringFaces(const ScreenShapeModel &cave, const QList<int> &faces, int rows, float aspect);
// A side opened since the plan gives its columns up; one closed again takes
// its partner's (front and back, right and left), else as many images of the
// plan's width as cover it. False when the faces stay as they were.
bool followOpenFaces(ScreenShapeModel &cave);
// How far a projector may stand from the face it lights: before the
// opposite side, or where that side is open, out in the room up to its walls
// (a room of width by depth about the origin).
double reach(const ScreenShapeModel &cave, double roomWidth, double roomDepth);

} // namespace roundcaveplan
