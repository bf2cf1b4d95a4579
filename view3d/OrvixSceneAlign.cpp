// Lining up the selected projectors against a reference projector: same
// height, same plane across its viewing direction, or evenly spaced.

#include "OrvixScene.h"

#include "MainPage.h"
#include "ProjectorModel.h"

#include <QQuaternion>

#include <algorithm>

namespace {

// Moves a list of projectors relative to a reference projector, whose height or yaw sets the goal.
// Where the yaw matters, positions are turned about the vertical axis by that yaw, one coordinate
// is changed there, and the inverse turn brings them back. Placed keeps a turned position beside
// its projector, so that sorting by x cannot separate the two. The moves go through
// moveArrangedProjector, which applies the position limits and records the undo state.
struct Placed {
    ProjectorModel *prj;
    QVector3D pos;
};

} // namespace

void OrvixScene::moveArrangedProjector(ProjectorModel *prj, const QVector3D &pos)
{
    // The old pose has to be kept before position is overwritten, because the undo step is
    // recorded only after the move.
    prj->prevPosition = prj->position;
    prj->prevRotation = prj->rotation;
    QVector3D limited = pos;
    limitProjectorPosition(prj, limited);
    prj->position = limited;
    prjMovedByView(prj);
    if (mMainPage)
        mMainPage->setUndoMoveByView(prj);
}

void OrvixScene::arrangeVerticalDirection(ProjectorModel *ref, QList<ProjectorModel *> list)
{
    if (!ref)
        return;
    for (ProjectorModel *prj : list) {
        if (!prj || prj == ref)
            continue;
        moveArrangedProjector(prj, QVector3D(prj->position.x(), ref->position.y(), prj->position.z()));
    }
}

void OrvixScene::arrangeLateralDirection(ProjectorModel *ref, QList<ProjectorModel *> list)
{
    if (!ref || list.isEmpty())
        return;
    const QQuaternion toRef = QQuaternion::fromEulerAngles(0.0f, ref->rotation.y(), 0.0f);
    const QQuaternion back = QQuaternion::fromEulerAngles(0.0f, -ref->rotation.y(), 0.0f);
    int refIndex = list.lastIndexOf(ref);
    // lastIndexOf gives -1 for a reference outside the list, which is no valid index into local;
    // the first entry's plane is then used.
    if (refIndex < 0)
        refIndex = 0;
    QVector<QVector3D> local;
    for (ProjectorModel *prj : list)
        local.append(prj ? toRef.rotatedVector(prj->position) : QVector3D());
    const float z = local.at(refIndex).z();
    for (int i = 0; i < list.size(); ++i) {
        ProjectorModel *prj = list.at(i);
        if (!prj || prj == ref)
            continue;
        // With a yaw of 90 and the reference at (2, 0, 5), z is -2: a projector at (4, 1, 7) turns
        // to (7, 1, -4), becomes (7, 1, -2) and comes back as (2, 1, 7).
        QVector3D p = local.at(i);
        p.setZ(z);
        moveArrangedProjector(prj, back.rotatedVector(p));
    }
}

void OrvixScene::arrangeEqualSpacing(ProjectorModel *ref, QList<ProjectorModel *> list)
{
    list.removeAll(nullptr);
    // The two outermost projectors define the span, so fewer than three leave nothing to space.
    if (!ref || list.size() < 3)
        return;
    const int n = list.size();
    const float yaw = ref->rotation.y();
    if (yaw != 0.0f) { // NaN takes this path too
        const QQuaternion toRef = QQuaternion::fromEulerAngles(0.0f, yaw, 0.0f);
        const QQuaternion back = QQuaternion::fromEulerAngles(0.0f, -yaw, 0.0f);
        QVector<Placed> placed;
        for (ProjectorModel *prj : list)
            placed.append({prj, toRef.rotatedVector(prj->position)});
        std::sort(placed.begin(), placed.end(),
                  [](const Placed &a, const Placed &b) { return a.pos.x() < b.pos.x(); });
        const float first = placed.first().pos.x();
        const float step = (placed.last().pos.x() - first) / float(n - 1);
        for (int j = 1; j < n - 1; ++j)
            placed[j].pos.setX(first + float(j) * step);
        for (const Placed &p : placed)
            moveArrangedProjector(p.prj, back.rotatedVector(p.pos));
        return;
    }
    std::sort(list.begin(), list.end(),
              [](const ProjectorModel *a, const ProjectorModel *b) { return a->position.x() < b->position.x(); });
    const float lo = list.first()->position.x();
    const float step = (list.last()->position.x() - lo) / float(n - 1);
    // The ends stay untouched: x values 0, 1, 2, 9 give step 3 and become 0, 3, 6, 9.
    for (int j = 1; j < n - 1; ++j) {
        ProjectorModel *prj = list.at(j);
        moveArrangedProjector(prj, QVector3D(lo + float(j) * step, prj->position.y(), prj->position.z()));
    }
}
