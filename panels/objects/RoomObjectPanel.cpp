/*
 * Carries out what the object panels share, driven by tables the derived constructors fill:
 * follow-ups by parameter code, undo kinds by number, and one run of move pairs described by its
 * first code and count. An edited pair comes back through paramChanged, which looks up its
 * follow-up, and undo calls go through recordUndoState and requestUndo. Refreshing and resetting
 * fill the widgets with edit signals blocked, so that showing values is not taken for editing.
 */
#include "RoomObjectPanel.h"

#include "widgets/ColorDialog.h"
#include "widgets/StyleSheets.h"
#include "core/GlobalSettings.h"
#include "core/SceneObjectModel.h"
#include "core/Units.h"
#include "project/UndoMememto.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDoubleSpinBox>

RoomObjectPanel::RoomObjectPanel(const char *className, QWidget *parent)
    : ObjectPanelBase(className, parent)
{
}

// Does nothing until useForm has stored the form's translator.
void RoomObjectPanel::retranslateForm()
{
    if (mRetranslateForm)
        mRetranslateForm();
}

void RoomObjectPanel::addSections(const QStringList &names)
{
    for (const QString &name : names) {
        auto *arrow = findChild<QAbstractButton *>(QStringLiteral("toolButton_") + name);
        auto *text = findChild<QAbstractButton *>(QStringLiteral("toolButton_Text") + name);
        auto *frame = findChild<QWidget *>(QStringLiteral("frame_") + name + QStringLiteral("Edit"));
        // The text button may be missing, but a section without its arrow or frame is skipped with
        // a warning and the rest are still added.
        if (!arrow || !frame) {
            qCWarning(lcObjPanels) << "RoomObjectPanel: the form has no section" << name;
            continue;
        }
        addSection(arrow, text, {frame});
    }
}

void RoomObjectPanel::resetUI()
{
    blockEditSignals(true);
    showDefaults();
    sections()->collapseAll();
    blockEditSignals(false);
}

void RoomObjectPanel::styleForm(QWidget *scrollContents, const QList<QWidget *> &titles, QWidget *body,
                                const QString &bodyStyle, const QString &titleExtra)
{
    setStyleSheet(styleWidgetBase);
    scrollContents->setStyleSheet(styleDarkBackground);
    for (QWidget *title : titles)
        title->setStyleSheet(styleGroupFrame + titleExtra + styleItemToolButtons);
    body->setStyleSheet(bodyStyle);
}

void RoomObjectPanel::refreshFromModel()
{
    // Ranges go first, since a spin box would clamp the model's value to the range of the object
    // shown before.
    if (mRangesFollowModel)
        setRanges();
    if (!sceneModel())
        return;
    blockEditSignals(true);
    showAllPairs();
    showOwnWidgets();
    blockEditSignals(false);
}

void RoomObjectPanel::addFollowUp(int code, FollowUp followUp)
{
    mFollowUps.insert(code, std::move(followUp));
}

void RoomObjectPanel::paramChanged(int code, bool)
{
    // A code without a follow-up yields an empty function, which is skipped.
    const FollowUp followUp = mFollowUps.value(code);
    if (followUp)
        followUp(code);
}

// The first three pairs are places and later ones turns, with the axis repeating every three:
// index 4 edits rotation y. The shorter list sets the number of pairs.
void RoomObjectPanel::addMovePairs(int firstCode, const QList<QAbstractSlider *> &sliders,
                                   const QList<QDoubleSpinBox *> &spins, const FollowUp &moved)
{
    const Conversion places[3] = {PositionX, PositionY, PositionZ};
    mMoveFirst = firstCode;
    mMoveCount = qMin(sliders.size(), spins.size());
    for (int i = 0; i < mMoveCount; ++i) {
        const int axis = i % 3;
        const bool place = i < 3;
        addPair(firstCode + i, sliders.at(i), spins.at(i), place ? places[axis] : Plain, UndoMoveSceneObj,
                [this, axis, place]() -> float * {
                    // The model is looked up on each call, so the pairs follow whichever object is
                    // shown; null means there is nothing to edit.
                    SceneObjectModel *model = sceneModel();
                    if (!model)
                        return nullptr;
                    return place ? &model->position[axis] : &model->rotation[axis];
                });
        addFollowUp(firstCode + i, moved);
    }
}

QVector3D RoomObjectPanel::roomInUnit() const
{
    return QVector3D(metreToUnit(globalSettings.roomWidth, unit()), metreToUnit(globalSettings.roomHeight, unit()),
                     metreToUnit(globalSettings.roomDepth, unit()));
}

// The bounds arrive in display units but the reference is in metres, so it is converted before
// being subtracted. With a reference x of -4 m, a range of -4 to 4 m is shown as 0 to 8.
void RoomObjectPanel::setMoveRanges(const QVector3D &lo, const QVector3D &hi, bool fromReference)
{
    const QVector3D ref = fromReference ? referencePosition() : QVector3D();
    for (int i = 0; i < mMoveCount; ++i) {
        if (i >= 3) {
            setAngleRange(pairSpin(mMoveFirst + i), -180.0f, 180.0f);
            continue;
        }
        const float r = metreToUnit(ref[i], unit());
        setLengthRange(pairSpin(mMoveFirst + i), lo[i] - r, hi[i] - r);
    }
}

// For a room of 8 x 4.5 x 10 m this allows x from -8 to 8, y from 0 to 9 and z from -5 to 20,
// before the reference is subtracted.
void RoomObjectPanel::setFreeMoveRanges()
{
    const QVector3D room = roomInUnit();
    setMoveRanges(QVector3D(-room.x(), 0.0f, -room.z() / 2), QVector3D(room.x(), 2 * room.y(), 2 * room.z()));
}

void RoomObjectPanel::showMoveDefaults(const QVector3D &position, bool turns)
{
    const QVector3D ref = referencePosition();
    for (int i = 0; i < (turns ? mMoveCount : qMin(mMoveCount, 3)); ++i) {
        const int code = mMoveFirst + i;
        const float value = i < 3 ? metreToUnit(position[i] - ref[i], unit()) : 0.0f;
        setSpinSliderValue(value, pairSlider(code), pairSpin(code));
    }
}

void RoomObjectPanel::addUndoKind(int undoKind, std::function<void()> record, std::function<void()> request)
{
    mUndoKinds.insert(undoKind, UndoKind{std::move(record), std::move(request)});
}

// A kind with its own recorder never falls through to the base, not even when no model is shown; a
// kind registered with a null recorder does.
void RoomObjectPanel::recordUndoState(int undoKind)
{
    const auto it = mUndoKinds.constFind(undoKind);
    if (it != mUndoKinds.constEnd() && it->record) {
        if (sceneModel())
            it->record();
        return;
    }
    ObjectPanelBase::recordUndoState(undoKind);
}

// Kinds not in the table, and calls with no object shown, are ignored.
void RoomObjectPanel::requestUndo(int undoKind)
{
    const auto it = mUndoKinds.constFind(undoKind);
    if (it != mUndoKinds.constEnd() && it->request && sceneObject())
        it->request();
}

bool RoomObjectPanel::askColor(const QColor &current, QWidget *swatch, QColor *chosen)
{
    QColor picked;
    // A separate colour receives the choice, so cancelling changes neither swatch nor target even
    // when current and chosen are the same object.
    if (!ColorDialog::getColor(current, picked) || !picked.isValid())
        return false;
    setButtonColor(swatch, picked);
    *chosen = picked;
    return true;
}

// The result tells addVisibleSwitch whether to send its signals: without a model there is nothing
// to announce.
bool RoomObjectPanel::setModelVisible(bool shown)
{
    SceneObjectModel *model = sceneModel();
    if (!model)
        return false;
    model->visible = shown;
    return true;
}
