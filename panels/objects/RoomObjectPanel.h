#pragma once
// What the room and object panels (room, camera, light, block, label, custom
// 3D screen) do alike on top of the object-panel base: the form's look and
// re-translation, the place and turn pairs, the undo kinds as a table, the
// visible switch and a refresh that writes every pair, then the panel's own
// widgets.
#include "panels/projector/ObjectPanelBase.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector3D>

#include <functional>

class RoomObjectPanel : public ObjectPanelBase
{
    Q_OBJECT
public:
    // Nothing while no model is shown (after the ranges, for a panel whose
    // ranges follow the model); else, signals blocked, every pair and then
    // showOwnWidgets.
    void refreshFromModel() override;

protected:
    RoomObjectPanel(const char *className, QWidget *parent);

    // Where positions are shown from until the room says otherwise: the
    // default room's front left corner.
    static QVector3D defaultReference() { return QVector3D(-4.0f, 0.0f, -5.0f); }

    // Sets the form up on the panel; retranslateForm re-translates it.
    template <class Form> void useForm(Form *form)
    {
        form->setupUi(this);
        mRetranslateForm = [this, form] { form->retranslateUi(this); };
    }
    void retranslateForm() override;

    // The sections the form names the usual way: the arrow toolButton_X,
    // the text toolButton_TextX and the frame frame_XEdit.
    void addSections(const QStringList &names);

    // Signals blocked, showDefaults, then every section collapsed.
    void resetUI() override;
    // A new object's values in the panel's widgets.
    virtual void showDefaults() = 0;

    // The panel's look: the dark scroll area, the section titles (with
    // titleExtra) and the body; typed numbers in the body keep to the range.
    void styleForm(QWidget *scrollContents, const QList<QWidget *> &titles, QWidget *body,
                   const QString &bodyStyle, const QString &titleExtra = QString());

    // What follows an edit of a pair: the change signals (given the code).
    using FollowUp = std::function<void(int code)>;
    void addFollowUp(int code, FollowUp followUp);
    void paramChanged(int code, bool bySlider) override;

    // The place pairs x, y, z and, when given, the turn pairs, codes from
    // firstCode on, followed by moved; every edit is a move entry.
    void addMovePairs(int firstCode, const QList<QAbstractSlider *> &sliders, const QList<QDoubleSpinBox *> &spins,
                      const FollowUp &moved);
    // The move pairs' ranges: places from lo to hi in display units of the
    // room, shown against the reference (or the room's origin); turns -180
    // to 180.
    void setMoveRanges(const QVector3D &lo, const QVector3D &hi, bool fromReference = true);
    // The move pairs at a new object's place (metres) and, with turns, not
    // turned.
    void showMoveDefaults(const QVector3D &position, bool turns = true);
    // Places free of the room's walls: one room width either side of the
    // centre line, up to twice the height, from half the depth in front of
    // the centre to twice the depth behind it.
    void setFreeMoveRanges();
    // The ranges depend on the model shown: every refresh sets them again.
    void setRangesFollowModel(bool on) { mRangesFollowModel = on; }
    // The room's width, height and depth in display units.
    QVector3D roomInUnit() const;

    // An undo kind the panel handles: what to keep before an edit (none
    // for the base's way) and the request after it.
    void addUndoKind(int undoKind, std::function<void()> record, std::function<void()> request);
    void recordUndoState(int undoKind) override;
    void requestUndo(int undoKind) override;

    // A check box that shows or hides the object: the model's flag, then
    // changed(object) and visibleChanged(object, shown).
    template <class Panel>
    void addVisibleSwitch(QAbstractButton *box, void (Panel::*changed)(SceneObject *),
                          void (Panel::*visibleChanged)(SceneObject *, bool))
    {
        Panel *panel = static_cast<Panel *>(this);
        connect(box, &QAbstractButton::toggled, this, [this, panel, changed, visibleChanged](bool shown) {
            if (!setModelVisible(shown))
                return;
            emit(panel->*changed)(sceneObject());
            emit(panel->*visibleChanged)(sceneObject(), shown);
        });
    }

    // Asks the colour picker, starting from current; a valid choice is
    // shown on swatch and written to chosen: true.
    bool askColor(const QColor &current, QWidget *swatch, QColor *chosen);

    // The panel's widgets beyond the pairs, from the model shown.
    virtual void showOwnWidgets() {}

private:
    struct UndoKind
    {
        std::function<void()> record;
        std::function<void()> request;
    };
    bool setModelVisible(bool shown);

    std::function<void()> mRetranslateForm;
    QHash<int, UndoKind> mUndoKinds;
    QHash<int, FollowUp> mFollowUps;
    int mMoveFirst = -1;
    int mMoveCount = 0;
    bool mRangesFollowModel = false;
};
