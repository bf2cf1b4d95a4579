#pragma once
// What a settled layout tells its user: projector bodies that stand outside
// the room, each with how much shorter its throw would have to be to bring
// it inside. Pure functions: no GL, no page, and nothing here moves a
// projector: the layout stays as it was computed.

#include <QList>
#include <QString>
#include <QVector3D>

class ProjectorModel;
class ScreenShapeModel;
class SpaceModel;

namespace layoutreport {

// How far a box (centre, half extents) must travel along the unit direction
// `dir` until it lies inside the box from `lo` to `hi`: 0 when it does
// already, -1 when no travel from 0 up to `limit` brings it inside (also
// for a box larger than the room, or values that are not finite).
float travelInside(const QVector3D &lo, const QVector3D &hi, const QVector3D &centre, const QVector3D &half,
                   const QVector3D &dir, float limit);

struct OutsideProjector {
    QString name;
    // how much shorter the projector's throw has to be; below 0: no shorter one will do
    float shrink = -1.0f;
};

// The projectors whose bodies leave the room, in list order. A shorter
// layout distance brings each nearer to its image along the line the layout
// stood it on: level, straight towards the screen, when `level` (screens
// whose layout steps back along level normals: on a wall, curved, cylinder,
// horseshoe, round cave), else along its light (domes, floor and ceiling
// screens); at most as far as its own throw.
QList<OutsideProjector> projectorsOutsideRoom(const SpaceModel *room, const QList<ProjectorModel *> &prjs,
                                              bool level);
// The same for a screen's layout projectors, the line each stands on as the
// screen's layout takes it.
QList<OutsideProjector> layoutOutsideRoom(const SpaceModel *room, const ScreenShapeModel &screen);

// Images shaded by a projector's body where screens share the room: those
// of the screen's layout whose light any active projector's body meets
// before the screen, and those of the other screens' layouts whose light a
// body of this layout meets. Each image counts once.
int shadedImages(const ScreenShapeModel &screen, const QList<ScreenShapeModel *> &screens,
                 const QList<ProjectorModel *> &prjs);
// Overlapping pairs of a layout's bodies (with margins) and the bodies of
// active projectors outside the layout.
int overlapsWithOthers(const ScreenShapeModel &screen, const QList<ProjectorModel *> &prjs, const QVector3D &margins);

// The one message that names them, lengths in the current unit (translated
// in the page's context), with the advice the rule's page can follow: the
// distance under the rule by distance, the rows, the count or the image
// size under the rule by quantity.
QString outsideRoomText(const QString &screenName, const QList<OutsideProjector> &outside, bool byQuantity = false);

// The first of the screen's projectors whose image centre, as its layout
// planned it, lies past a wall of the room, where the wall takes the
// light; null where none does.
const ProjectorModel *imageCentreBehindWall(const SpaceModel *room, const ScreenShapeModel &screen);
// The refusal for a screen whose image a wall would take, with what mends
// it: Fit where its panel offers it, else a move into the room. It names
// the image `behindWall` casts where that is not the reference's.
QString screenOutsideText(const ScreenShapeModel &screen, const ProjectorModel *behindWall = nullptr);

} // namespace layoutreport
