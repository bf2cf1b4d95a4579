// Keyboard commands of the 3D view: zoom, view presets, undo and redo,
// deleting, and moving or turning the selected projectors with the arrows.

#include "OrvixScene.h"

#include "GlobalSettings.h"
#include "MainPage.h"
#include "MessageHelpers.h"
#include "ProjectorModel.h"
#include "SceneObject.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

// Consecutive auto-repeated key events, at most 50.
int keyRepeatCount = 0;
// Which of the top and bottom presets the 5 key shows next (false: top).
bool topBottomToggle = false;

namespace {

// Adds a single turn, enough for the small steps of the arrow keys: -180.5 becomes 179.5, while
// exactly -180 stays.
float wrapAngleDown(float angle)
{
    return angle < -180.0f ? angle + 360.0f : angle;
}

// The counterpart for growing angles: 180.5 becomes -179.5, while exactly 180 stays.
float wrapAngleUp(float angle)
{
    return angle > 180.0f ? angle - 360.0f : angle;
}

} // namespace

void OrvixScene::keyReleaseEvent(QKeyEvent *event)
{
    Q_UNUSED(event)
    mAltDown = false;
    mCtrlDown = false;
    mShiftDown = false;
}

// Records the modifiers and the repeat count first, then runs the command for the key. Both are
// therefore up to date even when there is no current object or main page and the command itself is
// skipped.
void OrvixScene::keyPressEvent(QKeyEvent *event)
{
    if (!mGLInitialized || !event)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    mAltDown = modifiers.testFlag(Qt::AltModifier);
    mCtrlDown = modifiers.testFlag(Qt::ControlModifier);
    mShiftDown = modifiers.testFlag(Qt::ShiftModifier);

    float factor = 1.0f;
    if (event->isAutoRepeat()) {
        // The cap of 50 is just enough for the fastest step of keyRepeatFactor. A fresh press of
        // whichever key sets the count back to 0, and the factor is 1 again.
        keyRepeatCount = std::min(keyRepeatCount + 1, 50);
        factor = keyRepeatFactor(keyRepeatCount);
    } else {
        keyRepeatCount = 0;
    }

    if (!currentObject || !mMainPage)
        return;
    const bool view3D = currentViewType == ViewScene || currentViewType == ViewThroughCamera;

    switch (event->key()) {
    case Qt::Key_Plus:
        // Held down, the zoom step grows with the factor from 50 to 1000.
        applyZoom(int(50.0f * factor));
        break;
    case Qt::Key_Minus:
        applyZoom(int(-50.0f * factor));
        break;
    case Qt::Key_Period:
        if (view3D)
            mMainPage->showPerspectiveReset();
        break;
    case Qt::Key_0:
        mMainPage->toggle2D3D(view3D);
        break;
    case Qt::Key_2:
        if (view3D)
            mMainPage->showPerspectiveBack();
        else
            mMainPage->showOrthogonalFront();
        break;
    case Qt::Key_4:
        if (view3D)
            mMainPage->showPerspectiveLeft();
        else
            mMainPage->showOrthogonalSide();
        break;
    case Qt::Key_5:
        // The toggle is flipped in the 3D views alone, so pressing 5 in a flat view does not
        // disturb which of top and bottom comes next.
        if (!view3D) {
            mMainPage->showOrthogonalTop();
        } else {
            if (topBottomToggle)
                mMainPage->showPerspectiveBottom();
            else
                mMainPage->showPerspectiveTop();
            topBottomToggle = !topBottomToggle;
        }
        break;
    case Qt::Key_6:
        if (view3D)
            mMainPage->showPerspectiveRight();
        else
            mMainPage->showOrthogonalSide();
        break;
    case Qt::Key_8:
        if (view3D)
            mMainPage->showPerspectiveFront();
        else
            mMainPage->showOrthogonalFront();
        break;
    case Qt::Key_Y:
        if (modifiers.testFlag(Qt::ControlModifier))
            mMainPage->redo();
        break;
    case Qt::Key_Z:
        if (modifiers.testFlag(Qt::ControlModifier))
            mMainPage->undo();
        break;
    case Qt::Key_Delete: {
        const QString text = deleteQuestionText();
        if (showQuestionBox(QCoreApplication::translate("QGraphicsScene", "Delete object"), text, MsgYes | MsgNo, MsgYes) != MsgYes)
            break;
        // The gizmo lets go of its target before the object is deleted, so it is not left attached
        // to something that no longer exists.
        clearGizmoTarget();
        if (currentObject->type == ObjProjector) {
            // The copy keeps the list passed to the main page intact even if mSelectedProjectors
            // changes while the projectors are being deleted.
            const QList<ProjectorModel *> selection = mSelectedProjectors;
            mMainPage->deleteSelectedProjectors(selection);
            mSelectedProjectors.clear();
        } else {
            mMainPage->deleteSceneObj(currentObject);
        }
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (currentObject->type == ObjProjector && !mSelectedProjectors.isEmpty())
            arrowMoveProjectors(event->key(), modifiers, factor);
        break;
    default:
        break;
    }
}

// Names at most three projectors. Three selected give "A, B, C" because the loop stops at the last
// one before adding a comma; with a fourth, the dots follow the third name. A projector without an
// owner contributes an empty name.
QString OrvixScene::deleteQuestionText() const
{
    if (!currentObject)
        return QString();
    if (currentObject->type != ObjProjector) {
        return deleteObjectQuestion(currentObject->type, currentObject->name);
    }
    QString text = QCoreApplication::translate("QGraphicsScene", "Do you want to delete selected projectors:\n");
    for (int i = 0; i < mSelectedProjectors.size(); ++i) {
        const ProjectorModel *prj = mSelectedProjectors.at(i);
        text += QStringLiteral("%1").arg(prj->owner ? prj->owner->name : QString());
        if (i == mSelectedProjectors.size() - 1)
            break;
        text += QStringLiteral(", ");
        if (i == 2) {
            text += QStringLiteral(" ...");
            break;
        }
    }
    return text;
}

// Ctrl turns the projectors, Ctrl+Shift with up or down shifts them along their own Z axis, and
// plain arrows move them. Factors from 1 to 20 give move steps of 0.05 to 1 and turns of 0.1 to 2
// degrees. The result is false when a step would leave the room, and true otherwise.
bool OrvixScene::arrowMoveProjectors(int key, Qt::KeyboardModifiers modifiers, float factor)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const float s = 0.05f * factor;
    const float a = 0.1f * factor;
    // A deletion or reset during the loop must not leave us walking a stale list.
    const QList<ProjectorModel *> projectors = mSelectedProjectors;
    for (ProjectorModel *prj : projectors) {
        // Saved before the key is handled, because nudgeProjector writes the position itself. The
        // comparison at the end of the loop needs the state from before the step.
        prj->prevPosition = prj->position;
        prj->prevRotation = prj->rotation;

        // The projector's own axes in room coordinates. Aligned projectors step along them, while
        // the others go through nudgeProjector, which changes one room coordinate.
        const QQuaternion orientation = prj->turn();
        const QVector3D axisX = orientation.rotatedVector(QVector3D(1.0f, 0.0f, 0.0f));
        const QVector3D axisY = orientation.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f));
        const QVector3D axisZ = orientation.rotatedVector(QVector3D(0.0f, 0.0f, 1.0f));
        const bool aligned = prj->mGuideLineAlign == 1;
        const int face = pickedBodyFace(prj);
        const bool sideFace = face == 3 || face == 4;
        const bool endFace = face == 1 || face == 2;

        // This stays false after a nudge, which has already stored its result. Writing target back
        // in that case would undo it, since target still holds the old position.
        bool hasMove = false;
        QVector3D target = prj->position;
        bool pitchDownAfterMove = false;
        float pitch = prj->rotation.x();
        float yaw = prj->rotation.y();

        switch (key) {
        case Qt::Key_Left:
            if (ctrl) {
                yaw = wrapAngleDown(yaw - a);
            } else if (aligned) {
                target -= s * (sideFace ? axisZ : axisX);
                hasMove = true;
            } else {
                nudgeProjector({prj}, -factor, 0.0);
            }
            break;
        case Qt::Key_Right:
            if (ctrl) {
                yaw = wrapAngleUp(yaw + a);
            } else if (aligned) {
                target += s * (sideFace ? axisZ : axisX);
                hasMove = true;
            } else {
                nudgeProjector({prj}, factor, 0.0);
            }
            break;
        case Qt::Key_Up:
            // Ctrl+Shift has to be tested before Ctrl alone, which would otherwise catch it and
            // change the pitch.
            if (ctrl && shift) {
                target -= s * axisZ;
                hasMove = true;
            } else if (ctrl) {
                pitch = wrapAngleUp(pitch + a);
            } else if (aligned) {
                // With face 1 or 2 picked, up means forward along -Z; otherwise it means up along
                // the projector's Y axis.
                target += endFace ? -s * axisZ : s * axisY;
                hasMove = true;
            } else {
                nudgeProjector({prj}, 0.0, -factor);
            }
            break;
        case Qt::Key_Down:
            if (ctrl && shift) {
                target += s * axisZ;
                hasMove = true;
                pitchDownAfterMove = true;
            } else if (ctrl) {
                pitch = wrapAngleDown(pitch - a);
            } else if (aligned) {
                target += endFace ? s * axisZ : -s * axisY;
                hasMove = true;
            } else {
                nudgeProjector({prj}, 0.0, factor);
            }
            break;
        default:
            return true;
        }

        // A step that would leave the room is refused outright, unlike a nudge, which is clamped
        // at the limit. Projectors earlier in the list have already moved by then and keep their
        // new positions.
        if (hasMove) {
            // A step out of the room ends the whole command here.
            if (!isPointInRoom(target.x(), target.y(), target.z()))
                return false;
            prj->position = target;
            if (pitchDownAfterMove)
                pitch = wrapAngleDown(pitch - a);
        }
        prj->rotation.setX(pitch);
        prj->rotation.setY(yaw);

        // Turns and aligned steps have just written their values directly, so the scene is told
        // here. A nudge has already made this call once for its move.
        prjMovedByView(prj);
        // A nudge held at a wall changes nothing: no undo entry for it.
        if (prj->position != prj->prevPosition || prj->rotation != prj->prevRotation)
            mMainPage->setUndoMoveByView(prj);
    }
    return true;
}
