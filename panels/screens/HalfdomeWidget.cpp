/*
 * Drives the inspector page of a half dome, a cap whose height and half width follow from its
 * radius and cap size. The room and the cap size give one radius limit, which the control range,
 * the cut to the room and the fit share. The stored position lies one radius away from the cap's
 * axis, so the radius has to be settled before the position is kept in the room.
 */
#include "HalfdomeWidget.h"

#include "ui_HalfdomeWidget.h"

#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "shapes/HalfdomeModel.h"

#include <cmath>

namespace {
constexpr float kHalfdomeCapQuarter = 1.57079633f;
} // namespace

HalfdomeWidget::HalfdomeWidget(QWidget *parent)
    : DomePanelBase(parent, RingOpening, CapSize), ui(new Ui::HalfdomeWidget)
{
    ui->setupUi(this);
    PanelTraits traits = domeTraits({
        {CapSize, "CapSize", GroupSize, 3, PressSize},
        {RingOpening, "RingOpening", GroupSize, 4, PressSize},
    });
    traits.objectType = QT_TRANSLATE_NOOP("HalfdomeWidget", "Half Dome");
    traits.sizeUndoSignal = panelSignal(this, &HalfdomeWidget::sigSetUndoHalfdomeSize);
    traits.pickActiveSignal = panelSignal(this, &HalfdomeWidget::sigAnalyzeActiveChanged);
    // The quantity rule's expected luminance then accepts only numbers above 0; a typed 0 brings
    // the old number back.
    traits.layout.positiveLuminanceLimit = true;
    initPanel(ui.get(), traits);
}

HalfdomeWidget::~HalfdomeWidget() = default;

void HalfdomeWidget::calcShapeRange(float range[2]) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    range[0] = 0.1f;
    const FulldomeModel *m = dome();
    if (!m) {
        range[1] = smallestLimit({W, D, H});
        return;
    }
    // Height and half width grow with the radius: per metre of radius the
    // cap is (1 - cos a) high and sin a wide. A cap of 0 % sets no limit.
    const float a = m->mCapSize / 100.0f * kHalfdomeCapQuarter;
    // At 50 % the angle is 45 degrees, high is 0.293 and wide 0.707: a room 4 high, 10 wide and 8
    // deep compares 13.7, 7.1 and 5.7 m.
    const float high = 1.0f - std::cos(a), wide = std::sin(a);
    range[1] = smallestLimit({H / high, W / 2 / wide, D / 2 / wide});
}

void HalfdomeWidget::writeShapeValue(int code, float value)
{
    if (code == CapSize)
        dome()->mCapSize = value;
}

void HalfdomeWidget::setRadiusRanges()
{
    ui->spinBox_CapSize->setDecimals(1);
    ui->spinBox_CapSize->setSingleStep(1.0);
    ui->spinBox_CapSize->setRange(1.0, 100.0);
    // Read anew on each call, since another cap size or room moves the radius limit.
    float r[2];
    calcShapeRange(r);
    setLengthRange(Radius, metreToUnit(r[0], mLengthUnit), metreToUnit(r[1], mLengthUnit));
}

void HalfdomeWidget::showShapeValues()
{
    setPairQuietly(CapSize, dome()->mCapSize);
}

void HalfdomeWidget::resetShape()
{
    setPairQuietly(Radius, metreToUnit(3.0f, mLengthUnit));
    setSwitch("checkBox_GridLineOn", true);
}

bool HalfdomeWidget::cutRadiiToRoom()
{
    float r[2];
    calcShapeRange(r);
    FulldomeModel *m = dome();
    // Written as a negation so that a NaN radius also counts as not cut and stays as it is.
    if (!(m->mRadius > r[1]))
        return false;
    m->mRadius = r[1];
    return true;
}

void HalfdomeWidget::fitShape()
{
    float r[2];
    calcShapeRange(r);
    dome()->mRadius = r[1];
}

QVector3D HalfdomeWidget::roomCentrePosition() const
{
    // The cap's axis through the room's centre.
    return QVector3D(0.0f, 0.0f, dome() ? -dome()->mRadius : 0.0f);
}

void HalfdomeWidget::keepOnWall(QVector3D *p, float, float) const
{
    const HalfdomeModel *m = shapeModel<HalfdomeModel>();
    if (!m)
        return;
    const float w = m->calcCapHalfWidth(), R = m->mRadius;
    p->setX(keepCentred(p->x(), w, globalSettings.roomWidth / 2));
    p->setY(keepOnFloor(p->y(), m->calcCapHeight()));
    // The cap's axis stands one radius behind its position.
    p->setZ(keepCentred(p->z() + R, w, globalSettings.roomDepth / 2) - R);
}

void HalfdomeWidget::getPositionRange(QPair<float, float> *x, QPair<float, float> *y,
                                      QPair<float, float> *z) const
{
    const HalfdomeModel *m = shapeModel<HalfdomeModel>();
    if (!m) {
        roomPositionRange(x, y, z);
        return;
    }
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    // Here the half width and height are taken off, so the cap stays inside on x and y: w 3 in a
    // width of 10 gives x from -2 to 2. In a depth of 8 z runs from -4 to -2.
    const float w = m->calcCapHalfWidth(), h = m->calcCapHeight();
    *x = {w - W / 2, W / 2 - w};
    *y = {0.0f, H - h};
    *z = {-D / 2, D / 2 - 2 * w};
}

void HalfdomeWidget::roomSizeChanged()
{
    // The radius is cut first, because keepOnWall() works from the cap's size in the model.
    clampRadiusToRoom(true);
    keepScreenInRoom();
}
