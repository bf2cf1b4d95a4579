/*
 * Drives the inspector page of a full dome and turns the dome's shape into limits for its controls
 * and position. The model holds metres, percent and the ellipsoid flag; lengths are converted to
 * the shown unit on their way to the controls and back. A height ratio taken from the open rate
 * feeds the radius limits, and these serve the control ranges, the cut to the room and the fit to
 * it. A sphere has one radius held by all room sides, an ellipsoid one radius per axis.
 */
#include "FulldomeWidget.h"

#include "ui_FulldomeWidget.h"

#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "shapes/FulldomeModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>

namespace {
// A quarter turn in radians, the angle heightRatio() reaches at an open rate of 0 %.
constexpr float kFulldomeHalfPi = 1.57079633f;
}

FulldomeWidget::FulldomeWidget(QWidget *parent)
    : DomePanelBase(parent, RingOpening, OpenRate), ui(new Ui::FulldomeWidget)
{
    ui->setupUi(this);
    PanelTraits traits = domeTraits({
        {Radius2, "Radius2", GroupSize, 3, PressSize, true},
        {Radius3, "Radius3", GroupSize, 4, PressSize, true},
        {OpenRate, "OpenRate", GroupSize, 5, PressSize},
        {RingOpening, "RingOpening", GroupSize, 6, PressSize},
    });
    traits.objectType = QT_TRANSLATE_NOOP("FulldomeWidget", "Full Dome");
    traits.sizeUndoSignal = panelSignal(this, &FulldomeWidget::sigSetUndoFulldomeSize);
    traits.pickActiveSignal = panelSignal(this, &FulldomeWidget::sigBrightnessActiveChanged);
    // Each value the distance slider reports then arranges the layout at once; otherwise a drag
    // only tracks the distance and arranges on release.
    traits.layout.distanceSliderArranges = true;
    connect(ui->checkBox_Elliptical, &QCheckBox::toggled, this, &FulldomeWidget::ellipsoidToggled);
    initPanel(ui.get(), traits);
}

// Defined here because unique_ptr needs the complete form class to delete it, and the header only
// declares that class.
FulldomeWidget::~FulldomeWidget() = default;

// One radius above the centre plus the part left below it: 70 % open gives 1 + sin(27 degrees) =
// 1.454. Without a dome the ratio is 1.
float FulldomeWidget::heightRatio() const
{
    const FulldomeModel *m = dome();
    return m ? 1.0f + std::sin((1.0f - m->mOpenRate / 100.0f) * kFulldomeHalfPi) : 1.0f;
}

float FulldomeWidget::heightLimit() const
{
    // An open rate of 200 % leaves no height: the room's height sets no limit.
    const float ratio = heightRatio();
    // The threshold keeps a ratio near zero out of the division. A room 4 m high at 70 % gives 4 /
    // 1.454 = 2.75 m.
    return ratio > 1e-6f ? globalSettings.roomHeight / ratio : INFINITY;
}

void FulldomeWidget::calcScreenSizeRange(float range[2]) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    range[0] = 0.1f;
    if (!dome()) {
        range[1] = smallestLimit({W, D, H});
        return;
    }
    const float hmax = heightLimit();
    qCDebug(lcScreenPanels) << "calcScreenSizeRange: hmax = " << hmax << ", capH = " << dome()->calcDomeHeight()
             << ", R = " << dome()->mRadius;
    // One radius serves all axes, so the tightest side decides: a room 10 wide, 4 high and 8 deep
    // at 70 % compares 2.75, 4 and 5.
    range[1] = smallestLimit({hmax, D / 2, W / 2});
}

void FulldomeWidget::calcShapeRange(float r1Range[2], float r2Range[2], float r3Range[2]) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    r1Range[0] = r2Range[0] = r3Range[0] = 0.1f;
    if (!dome()) {
        r1Range[1] = r2Range[1] = r3Range[1] = smallestLimit({W, D, H});
        return;
    }
    // Radius runs along the depth, radius 2 upwards and radius 3 across the width, so each answers
    // to one side only. The room of 10 by 4 by 8 at 70 % allows 4, 2.75 and 5 m.
    r1Range[1] = smallestLimit({D / 2});
    r2Range[1] = smallestLimit({heightLimit()});
    r3Range[1] = smallestLimit({W / 2});
}

// Needs a shown dome. Radii arrive in the shown unit and are stored in metres, the open rate stays
// in percent; other codes, RingOpening among them, change nothing here.
void FulldomeWidget::writeShapeValue(int code, float value)
{
    FulldomeModel *m = dome();
    if (code == Radius2)
        m->mRadius2 = unitToMetre(value, mLengthUnit);
    else if (code == Radius3)
        m->mRadius3 = unitToMetre(value, mLengthUnit);
    else if (code == OpenRate)
        m->mOpenRate = value;
}

// The limits depend on unit, room, open rate and ellipsoid flag, so they have to be set again when
// one of these changes.
void FulldomeWidget::setRadiusRanges()
{
    ui->spinBox_OpenRate->setDecimals(1);
    ui->spinBox_OpenRate->setSingleStep(1.0);
    ui->spinBox_OpenRate->setRange(0.0, 100.0);
    const FulldomeModel *m = dome();
    if (!m) {
        // The minimum is 0.1 of the shown unit until a dome is shown.
        setLengthRange(Radius, 0.1f, metreToUnit(globalSettings.roomWidth, mLengthUnit));
        for (int code : {int(Radius2), int(Radius3)})
            setLengthRange(code, 0.1f, metreToUnit(globalSettings.roomDepth, mLengthUnit));
        return;
    }
    auto shown = [this](float metres) { return metreToUnit(metres, mLengthUnit); };
    if (m->mEllipsoid) {
        float r[3][2];
        calcShapeRange(r[0], r[1], r[2]);
        const int codes[3] = {Radius, Radius2, Radius3};
        for (int i = 0; i < 3; ++i)
            setLengthRange(codes[i], shown(r[i][0]), shown(r[i][1]));
    } else {
        // A sphere sets the limits of Radius alone; the other two pairs keep theirs and are
        // disabled by enableEllipsoidPairs().
        float r[2];
        calcScreenSizeRange(r);
        setLengthRange(Radius, shown(r[0]), shown(r[1]));
    }
}

void FulldomeWidget::enableEllipsoidPairs(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->slider_Radius2), static_cast<QWidget *>(ui->spinBox_Radius2),
                       static_cast<QWidget *>(ui->slider_Radius3), static_cast<QWidget *>(ui->spinBox_Radius3)})
        w->setEnabled(on);
}

void FulldomeWidget::showShapeValues()
{
    const FulldomeModel *m = dome();
    setPairQuietly(Radius2, metreToUnit(m->mRadius2, mLengthUnit));
    setPairQuietly(Radius3, metreToUnit(m->mRadius3, mLengthUnit));
    setPairQuietly(OpenRate, m->mOpenRate);
    ui->checkBox_Elliptical->setChecked(m->mEllipsoid);
    enableEllipsoidPairs(m->mEllipsoid);
}

void FulldomeWidget::resetShape()
{
    for (int code : {int(Radius), int(Radius2), int(Radius3)})
        setPairQuietly(code, metreToUnit(3.0f, mLengthUnit));
    setPairQuietly(OpenRate, 70.0f);
    setPairQuietly(RingOpening, 0.0f);
    ui->checkBox_Elliptical->setChecked(false);
    // Done explicitly: a box that was already clear emits no toggled, and ellipsoidToggled()
    // returns early without a dome.
    enableEllipsoidPairs(false);
    ui->checkBox_LocateInRoomCenter->setChecked(false);
}

bool FulldomeWidget::cutRadiiToRoom()
{
    FulldomeModel *m = dome();
    bool cut = false;
    // Only shrinks, and notes that it did: against a limit of 4 a radius of 5 becomes 4, a radius
    // of 3 stays.
    auto cutTo = [&cut](float *radius, float limit) {
        if (*radius > limit) {
            *radius = limit;
            cut = true;
        }
    };
    if (m->mEllipsoid) {
        float r[3][2];
        calcShapeRange(r[0], r[1], r[2]);
        qCDebug(lcScreenPanels) << "r1 = " << r[0][1] << ", r2 = " << r[1][1] << ", r3 = " << r[2][1];
        cutTo(&m->mRadius, r[0][1]);
        cutTo(&m->mRadius2, r[1][1]);
        cutTo(&m->mRadius3, r[2][1]);
    } else {
        float r[2];
        calcScreenSizeRange(r);
        qCDebug(lcScreenPanels) << "maxRadius = " << r[1];
        cutTo(&m->mRadius, r[1]);
    }
    return cut;
}

// Takes the upper limits themselves, so unlike cutRadiiToRoom() it can also enlarge the dome. A
// sphere leaves radius 2 and 3 untouched.
void FulldomeWidget::fitShape()
{
    FulldomeModel *m = dome();
    if (m->mEllipsoid) {
        float r[3][2];
        calcShapeRange(r[0], r[1], r[2]);
        m->mRadius = r[0][1];
        m->mRadius2 = r[1][1];
        m->mRadius3 = r[2][1];
    } else {
        float r[2];
        calcScreenSizeRange(r);
        m->mRadius = r[1];
    }
}

void FulldomeWidget::ellipsoidToggled(bool on)
{
    FulldomeModel *m = dome();
    if (!m)
        return;
    // Must come before the flag and the radius change, or the old size would be lost to undo.
    saveSizeUndo();
    m->mEllipsoid = on;
    enableEllipsoidPairs(on);
    if (!on) {
        // The ellipsoid's radius answered to the depth alone, the sphere's also to height and
        // width, so 4 m may have to drop to 2.75 m. Radius 2 and 3 stay in the model for the next
        // switch to an ellipsoid.
        float r[2];
        calcScreenSizeRange(r);
        if (m->mRadius > r[1])
            m->mRadius = r[1];
    }
    emit sigScreenSizeChanged(mSceneObj);
    emitSizeUndo();
    // Ranges go before values, because a spin box clamps what it is given to the range it has.
    setRanges();
    refreshFromModel();
}

// The passed width and height are unused: the reach comes from the model, whose radii must be
// final by now.
void FulldomeWidget::keepOnWall(QVector3D *p, float, float) const
{
    const FulldomeModel *m = dome();
    qCDebug(lcScreenPanels) << "adjustScreenPosBySizeChanged.1: pos = " << *p;
    // Across the room the ellipsoid reaches radius 3, along it radius 1.
    const float across = m->mEllipsoid ? m->mRadius3 : m->mRadius;
    p->setX(keepCentred(p->x(), across, globalSettings.roomWidth / 2));
    p->setY(keepOnFloor(p->y(), m->calcDomeHeight()));
    p->setZ(keepCentred(p->z(), m->mRadius, globalSettings.roomDepth / 2));
    qCDebug(lcScreenPanels) << "adjustScreenPosBySizeChanged.2: pos = " << *p;
}

void FulldomeWidget::getPositionRange(QPair<float, float> *x, QPair<float, float> *y,
                                      QPair<float, float> *z) const
{
    const FulldomeModel *m = dome();
    if (!m) {
        roomPositionRange(x, y, z);
        return;
    }
    // The dome may stand partly or wholly outside the room.
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    // At each end the dome just leaves the room: a radius of 3 in a width of 10 gives x from -8 to
    // 8, and y runs from the top at floor level to the foot at the ceiling.
    const float across = m->mEllipsoid ? m->mRadius3 : m->mRadius;
    *x = {-W / 2 - across, W / 2 + across};
    *y = {-m->calcDomeHeight(), H};
    *z = {-D / 2 - m->mRadius, D / 2 + m->mRadius};
}
