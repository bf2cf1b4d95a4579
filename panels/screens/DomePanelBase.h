#pragma once
// What the full-dome and half-dome panels share: the pan, tilt, radius and
// ring-opening pairs with their ranges, Fit as a size edit, the dome's
// layout-assist traits, staying on the floor, and cutting the radius to the
// room after an opening edit or a room resize.

#include "ScreenPanelBase.h"

class FulldomeModel;

class DomePanelBase : public ScreenPanelBase
{
public:
    // The pair codes both domes number alike.
    enum DomeParam { PosX = 0, PosY, PosZ, PanAngle, TiltAngle, Radius };

protected:
    // ringCode: the ring-opening pair; openingCode: the pair whose edit may
    // make the dome higher than the room (open rate, cap size).
    DomePanelBase(QWidget *parent, int ringCode, int openingCode);

    // The traits both domes share; shapePairs are the pairs after the radius.
    static PanelTraits domeTraits(const QVector<ParamRow> &shapePairs);

    FulldomeModel *dome() const;

    // The shape's values besides pan, tilt, radius and ring opening.
    virtual void writeShapeValue(int code, float value) = 0;
    virtual void setRadiusRanges() = 0;
    virtual void showShapeValues() = 0;
    // Cuts the radii to what the room holds; true when one was cut.
    virtual bool cutRadiiToRoom() = 0;

    // The radius edits that may push a dome back, and the opening edit.
    void afterSizeEdit(int code) override;
    // A radius cut inside an opening edit asks for nothing: that edit's size
    // entry holds the old radius. A room resize cuts as a size edit of its
    // own: snapshot first, then the entry.
    void clampRadiusToRoom(bool ownEntry);
    // y of a dome of that height standing within the room's floor and ceiling.
    static float keepOnFloor(float y, float height);
    // The smaller of a and b, where a limit that is not finite and positive
    // counts as none; none at all gives the smallest room side.
    static float smallestLimit(std::initializer_list<float> limits);

    void writeSize(int code, float value) override;
    void saveSizeUndo() override;
    void setShapeRanges() override;
    void refreshShape() override;

private:
    int mRingCode;
    int mOpeningCode;
};
