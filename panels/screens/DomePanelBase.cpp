/*
 * Holds the size handling common to the dome panels and leaves the shape's own values to virtual
 * hooks. Writing, ranges and refresh deal with pan, tilt, radius and ring opening here, then hand
 * over to the derived panel for the rest. After an edit the dome may have its radii cut to the
 * room and is then moved back inside. The cut either belongs to a running edit or forms an undo
 * entry of its own.
 */
#include "DomePanelBase.h"

#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "shapes/FulldomeModel.h"

#include <QAbstractSlider>
#include <QDoubleSpinBox>

#include <algorithm>
#include <cmath>

DomePanelBase::DomePanelBase(QWidget *parent, int ringCode, int openingCode)
    : ScreenPanelBase(parent), mRingCode(ringCode), mOpeningCode(openingCode)
{
}

ScreenPanelBase::PanelTraits DomePanelBase::domeTraits(const QVector<ParamRow> &shapePairs)
{
    PanelTraits traits;
    traits.sizePairs = {
        {PanAngle, "PanAngle", GroupSize, 0, PressSize},
        {TiltAngle, "TiltAngle", GroupSize, 1, PressSize},
        {Radius, "Radius", GroupSize, 2, PressSize, true},
    };
    // The derived panel's rows follow the radius, which afterSizeEdit relies on when it compares
    // codes.
    traits.sizePairs += shapePairs;
    traits.fit = FitAsSize;
    traits.turnPairs = {PanAngle, TiltAngle};
    traits.analyze.pickRequestsUpdate = false;
    traits.analyze.comboFollowsGraphOnRefresh = false;
    traits.analyze.removeClearsVisible = false;
    LayoutAssistTraits &layout = traits.layout;
    layout.domeLayout = true;
    layout.blendSlidersTrack = true;
    layout.blendPreset20 = QStringLiteral("20.0 %");
    layout.resetInstallation = 0;
    layout.resetCollisionDir = 0;
    layout.offsetRows = false;
    layout.pitchRow = false;
    layout.lockYFullStep = true;
    // The form's top; a count over the projector limit is refused.
    layout.countRangeFollowsLimit = false;
    layout.distanceSelectTitle = QStringLiteral("Layout Assist");
    // A stand height moves the projectors that stand; the arrangement adds
    // or drops only what its rows need.
    layout.standHeightEdit.replan = true;
    layout.standHeightEdit.distanceBest = -1;
    return traits;
}

FulldomeModel *DomePanelBase::dome() const
{
    return shapeModel<FulldomeModel>();
}

void DomePanelBase::writeSize(int code, float value)
{
    FulldomeModel *m = dome();
    if (!m)
        return;
    if (code == PanAngle)
        m->mPan = value;
    else if (code == TiltAngle)
        m->mTilt = value;
    else if (code == Radius)
        m->mRadius = unitToMetre(value, mLengthUnit);
    else if (code == mRingCode)
        m->mRingOpening = value;
    else
        writeShapeValue(code, value);
}

void DomePanelBase::saveSizeUndo()
{
    if (FulldomeModel *m = dome())
        m->saveSizeUndoState();
}

void DomePanelBase::setShapeRanges()
{
    setDecimalRange(PanAngle, -180.0, 180.0);
    setDecimalRange(TiltAngle, 0.0, 180.0);
    setDecimalRange(mRingCode, 0.0, 99.0);
    setRadiusRanges();
}

void DomePanelBase::refreshShape()
{
    FulldomeModel *m = dome();
    if (!m)
        return;
    setPairQuietly(PanAngle, m->mPan);
    setPairQuietly(TiltAngle, m->mTilt);
    setPairQuietly(Radius, metreToUnit(m->mRadius, mLengthUnit));
    setPairQuietly(mRingCode, m->mRingOpening);
    showShapeValues();
}

// Pan and tilt have codes below Radius and return without a move. Codes from Radius up to the
// opening go on to keepScreenInRoom, and the opening cuts the radii first, so the dome is placed
// with its final size.
void DomePanelBase::afterSizeEdit(int code)
{
    // The radii come right before the opening in both tables.
    if (code == mOpeningCode)
        clampRadiusToRoom(false);
    else if (code < Radius || code > mOpeningCode)
        return;
    keepScreenInRoom();
}

void DomePanelBase::clampRadiusToRoom(bool ownEntry)
{
    if (!dome())
        return;
    // The snapshot must precede the cut, or undo would restore the radius already cut. If nothing
    // is cut, no signal and no undo entry follow.
    if (ownEntry)
        saveSizeUndo();
    if (!cutRadiiToRoom())
        return;
    emit sigScreenTransformChanged(mSceneObj);
    emit sigScreenSizeChanged(mSceneObj);
    if (ownEntry)
        emitSizeUndo();
}

// In a room 3 m high, a dome of height 2 at y = 1.5 is lowered to 1, and one at y = -0.5 is raised
// to 0.
float DomePanelBase::keepOnFloor(float y, float height)
{
    if (y + height > globalSettings.roomHeight)
        return globalSettings.roomHeight - height;
    return y < 0.0f ? 0.0f : y;
}

float DomePanelBase::smallestLimit(std::initializer_list<float> limits)
{
    // Infinity marks that no limit has been accepted yet. The limits 0, 2.5 and 4 give 2.5; with
    // only 0 and NaN it stays infinite, and the smallest room side is returned.
    float smallest = INFINITY;
    for (float limit : limits) {
        if (std::isfinite(limit) && limit > 0.0f)
            smallest = std::min(smallest, limit);
    }
    if (std::isfinite(smallest))
        return smallest;
    return std::min({globalSettings.roomWidth, globalSettings.roomDepth, globalSettings.roomHeight});
}
