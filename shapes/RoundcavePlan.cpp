/*
 * Plans how many image columns the walls of a cave get and how far back from a wall a projector
 * can stand. The functions read the sides through roundcaveFaces in the order front, right, back,
 * left, so (face + 2) % 4 is the opposite side, and an even index is measured by the width, an odd
 * one by the depth. splitFaces fills a list of columns per face, imageOfFaces and
 * imageCoveringFaces turn such a list back into an image size, and followOpenFaces brings the list
 * kept in the cave in line with the sides that are open now.
 */
#include "RoundcavePlan.h"

#include "ScreenShapeModel.h"

#include <QMatrix4x4>
#include <QVector3D>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

int RoundcaveFaces::firstClosed() const
{
    // Without a closed side std::find ends at open + 4, which gives the 4 that allOpen tests for.
    return int(std::find(open, open + 4, false) - open);
}

RoundcaveFaces roundcaveFaces(const ScreenShapeModel &cave)
{
    RoundcaveFaces faces;
    const bool open[4] = {cave.mFrontOpen, cave.mRightOpen, cave.mBackOpen, cave.mLeftOpen};
    for (int face = 0; face < 4; ++face) {
        faces.open[face] = open[face];
        faces.lengths[face] = face % 2 == 0 ? cave.getWidth() : cave.mDepth;
    }
    return faces;
}

namespace roundcaveplan {

namespace {

// Images of width w overlapping by the blend b (a fraction) that cover the
// length; not finite for a width of 0.
double imagesCovering(double length, double w, double b)
{
    // n images span w * (n - (n - 1) * b), solved here for n. A length of 6 with w = 2 and b = 0.2
    // gives 3.5, so 4 images, which span 6.8.
    return std::ceil((length / w - b) / (1.0 - b));
}

QSizeF faceImage(const ScreenShapeModel &cave, const RoundcaveFaces &sides, int face, int cols, int rows,
                 float aspect)
{
    return ScreenShapeModel::coveringImageSize(float(sides.lengths[face]), cave.getHeight(), cols, rows,
                                               cave.mBlendH, cave.mBlendV, aspect);
}

} // namespace

Split splitFaces(const ScreenShapeModel &cave, int cols, double imageWidth, QList<int> *faces)
{
    if (!(cave.mDepth > 0.0f))
        return Split::NoArea;
    const RoundcaveFaces sides = roundcaveFaces(cave);
    int sideCols = 0;
    if (!sides.open[1] || !sides.open[3]) {
        const double b = double(cave.mBlendH) / 100.0;
        // At a blend of 1 further images add no width and imagesCovering would divide by zero;
        // faces is left untouched on this return.
        if (!(b < 1.0))
            return Split::FullBlend;
        // The count is bounded before it is cast, since converting a double outside the range of
        // int is undefined.
        const double n = imagesCovering(double(cave.mDepth), imageWidth, b);
        // Far too many are refused by the projector limit.
        sideCols = std::isfinite(n) ? int(qBound(0.0, n, 100000.0)) : 0;
    }
    faces->clear();
    for (int face = 0; face < 4; ++face)
        faces->append(sides.open[face] ? 0 : (face % 2 == 0 ? cols : sideCols));
    return Split::Done;
}

QSizeF imageOfFaces(const ScreenShapeModel &cave, const QList<int> &faces, int rows, float aspect)
{
    const RoundcaveFaces sides = roundcaveFaces(cave);
    for (int face : {0, 2, 1, 3}) {
        if (face < faces.size() && faces.at(face) > 0)
            return faceImage(cave, sides, face, faces.at(face), rows, aspect);
    }
    return QSizeF();
}

QSizeF imageCoveringFaces(const ScreenShapeModel &cave, const QList<int> &faces, int rows, float aspect)
{
    const RoundcaveFaces sides = roundcaveFaces(cave);
    QSizeF most;
    for (int face = 0; face < 4 && face < faces.size(); ++face) {
        if (faces.at(face) <= 0 || sides.open[face])
            continue;
        const QSizeF image = faceImage(cave, sides, face, faces.at(face), rows, aspect);
        // The images share one aspect, so the widest is also the highest.
        if (image.isValid() && (!most.isValid() || image.width() > most.width()))
            most = image;
    }
    return most;
}

bool followOpenFaces(ScreenShapeModel &cave)
{
    const RoundcaveFaces sides = roundcaveFaces(cave);
    QList<int> faces = cave.mFacePrjCounts;
    while (faces.size() < 4)
        faces.append(0);
    const double w = cave.mLayoutImageSize.width();
    const double b = double(cave.mBlendH) / 100.0;
    for (int face = 0; face < 4; ++face) {
        if (sides.open[face]) {
            faces[face] = 0;
        } else if (faces.at(face) <= 0) {
            // A partner that comes later in the loop may be open by now and still have its old
            // columns, which this face then takes over.
            const int partner = faces.at((face + 2) % 4);
            const double n = imagesCovering(sides.lengths[face], w, b);
            faces[face] = partner > 0 ? partner : (std::isfinite(n) ? int(qBound(1.0, n, 100000.0)) : 1);
        }
    }
    if (faces == cave.mFacePrjCounts)
        return false;
    cave.mFacePrjCounts = faces;
    return true;
}

double reach(const ScreenShapeModel &cave, double roomWidth, double roomDepth)
{
    const float W = cave.getWidth(), D = cave.mDepth;
    const RoundcaveFaces sides = roundcaveFaces(cave);
    const QMatrix4x4 turn = makeRotationMatrix(cave);
    // the faces' middles and inward normals in the cave's own frame
    const QVector3D middles[4] = {{0, 0, 0}, {W / 2, 0, D / 2}, {0, 0, D}, {-W / 2, 0, D / 2}};
    const QVector3D normals[4] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    double most = INFINITY;
    for (int face = 0; face < 4; ++face) {
        if (sides.open[face])
            continue;
        const float span = face % 2 == 0 ? D : W;
        if (!sides.open[(face + 2) % 4]) {
            most = std::min(most, double(span));
            continue;
        }
        // From the middle of the face along its inward normal to the room's walls.
        const QVector3D p = cave.mTransform.map(middles[face]);
        const QVector3D n = turn.mapVector(normals[face]);
        double room = INFINITY;
        const double half[2] = {roomWidth / 2.0, roomDepth / 2.0};
        const double at[2] = {p.x(), p.z()}, dir[2] = {n.x(), n.z()};
        for (int axis = 0; axis < 2; ++axis) {
            // A direction almost parallel to a pair of walls meets neither. At z = 1 facing +z in
            // a room 8 deep, the way is (4 - 1) / 1 = 3.
            if (std::fabs(dir[axis]) > 1e-6)
                room = std::min(room, ((dir[axis] > 0 ? half[axis] : -half[axis]) - at[axis]) / dir[axis]);
        }
        // Never less than the cave's own span; with every side open the result stays infinite.
        most = std::min(most, std::max(double(span), room));
    }
    return most;
}

} // namespace roundcaveplan
