/*
 * Sets up the inspector page of a partial dome by describing it in a PanelTraits table that
 * initPanel, inherited from ScreenPanelBase, receives together with the form. The overrides then
 * supply what is special to a dome: its size undo, how far it may be moved, and the limits of its
 * radius, pan and opening fields. Position limits come from the shown dome and the room in metres,
 * while the radius limits are converted to the shown length unit.
 */
#include "PartialdomeWidget.h"

#include "ui_PartialdomeWidget.h"

#include "LayoutAssistSection.h"
#include "core/Units.h"
#include "shapes/PartialdomeModel.h"

#include <algorithm>
#include <cmath>

PartialdomeWidget::PartialdomeWidget(QWidget *parent) : ScreenPanelBase(parent), ui(new Ui::PartialdomeWidget)
{
    ui->setupUi(this);
    PanelTraits traits;
    traits.sizeFields = {
        {PanAngle, "PanAngle", &ScreenShapeModel::mPan, false, 0.0f},
        {Radius, "Radius", &ScreenShapeModel::mRadius, true, 3.0f, true},
        {TopOpenRate, "TopOpenRate", &ScreenShapeModel::mTopOpening, false, 60.0f},
        {BottomOpenRate, "BottomOpenRate", &ScreenShapeModel::mBottomOpening, false, 60.0f},
        {RingOpening, "RingOpening", &ScreenShapeModel::mRingOpening, false, 50.0f},
    };
    traits.objectType = QT_TRANSLATE_NOOP("PartialdomeWidget", "Partial Dome");
    traits.sizeUndoSignal = panelSignal(this, &PartialdomeWidget::sigSetUndoPartialdomeSize);
    traits.imgOffsetUndoSignal = panelSignal(this, &PartialdomeWidget::sigSetUndoImgOffset);
    traits.pickActiveSignal = panelSignal(this, &PartialdomeWidget::sigAnalyzeActiveChanged);
    traits.analyze = ScreenAnalyzeSection::probeOnlyOptions();
    traits.layout = LayoutAssistSection::partialdomeTraits();
    // The lock holds the pan too; a wall leaves it free.
    traits.turnPairs = {PanAngle};
    traits.turnOnWalls = true;
    traits.lyingWallsFree = true;
    initPanel(ui.get(), traits);
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
PartialdomeWidget::~PartialdomeWidget() = default;

void PartialdomeWidget::saveSizeUndo()
{
    if (PartialdomeModel *m = shapeModel<PartialdomeModel>())
        m->saveSizeUndoState();
}

void PartialdomeWidget::getPositionRange(QPair<float, float> *x, QPair<float, float> *y,
                                         QPair<float, float> *z) const
{
    // With a usable radius of 3 m in a room 10 m wide, x runs from -8 to 8. Height gets no such
    // margin, and without a screen the range is the room itself.
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    // The dome may stand out of the room by its radius.
    const float r = mScreenModel ? usableLength(mScreenModel->mRadius) : 0.0f;
    *x = {-W / 2 - r, W / 2 + r};
    *y = {0.0f, H};
    *z = {-D / 2 - r, D / 2 + r};
}

void PartialdomeWidget::setShapeRanges()
{
    // Decimals are set before the range because QDoubleSpinBox rounds its limits to the decimals
    // it has.
    ui->spinBox_Radius->setDecimals(mLengthDecimals);
    ui->spinBox_Radius->setSingleStep(lengthUnitStep(mLengthUnit));
    // The lowest radius is 0.1 of the shown unit, but never below what the
    // unit's decimals show (0.1 mm would round to a radius of 0).
    const double lowest = std::max(0.1, std::pow(10.0, -mLengthDecimals));
    // Two decimals give a lowest radius of max(0.1, 0.01) = 0.1; none give max(0.1, 1) = 1.
    ui->spinBox_Radius->setRange(lowest, metreToUnit(globalSettings.roomWidth, mLengthUnit));
    ui->spinBox_PanAngle->setDecimals(1);
    ui->spinBox_PanAngle->setSingleStep(1.0);
    ui->spinBox_PanAngle->setRange(-180.0, 180.0);
    for (QDoubleSpinBox *percent : {ui->spinBox_TopOpenRate, ui->spinBox_BottomOpenRate, ui->spinBox_RingOpening}) {
        percent->setDecimals(1);
        percent->setSingleStep(1.0);
        percent->setRange(0.0, 100.0);
    }
}
