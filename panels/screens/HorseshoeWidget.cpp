/*
 * Drives the inspector page of a horseshoe screen, whose reach is its radius to either side and
 * radius plus legs into the room. The wall it stands on decides which room side limits which
 * length, so the wall is looked at again for the size limits, the position limits and the
 * correction after an edit. The position limits are wide and let the screen leave the room; the
 * correction is stricter and acts on the four upright walls only. Model values are metres, and the
 * size boxes get theirs in the shown unit.
 */
#include "HorseshoeWidget.h"

#include "ui_HorseshoeWidget.h"

#include "LayoutAssistSection.h"
#include "core/Units.h"
#include "shapes/HorseshoeModel.h"

HorseshoeWidget::HorseshoeWidget(QWidget *parent) : ScreenPanelBase(parent), ui(new Ui::HorseshoeWidget)
{
    ui->setupUi(this);
    PanelTraits traits;
    traits.rotatePrefix = "Rot";
    traits.sizeFields = {
        {Radius, "Radius", &ScreenShapeModel::mRadius, true, 4.0f, true},
        {FlatRatio, "FlatRatio", &ScreenShapeModel::mFlatRatio, false, 0.0f},
        {Height, "Height", &ScreenShapeModel::mHeight, true, 3.0f},
        {LegLength, "LegLength", &ScreenShapeModel::mLegLength, true, 5.0f},
    };
    traits.objectType = QT_TRANSLATE_NOOP("HorseshoeWidget", "Horseshoe");
    traits.sizeUndoSignal = panelSignal(this, &HorseshoeWidget::sigSetUndoHorseshoeSize);
    traits.pickActiveSignal = panelSignal(this, &HorseshoeWidget::sigAnalyzeActiveChanged);
    traits.fitToWallUndoSignal = panelSignal(this, &HorseshoeWidget::sigSetUndoFitToWall);
    traits.imgOffsetUndoSignal = panelSignal(this, &HorseshoeWidget::sigSetUndoImgOffset);
    traits.analyze = ScreenAnalyzeSection::probeOnlyOptions();
    // These traits refuse an automatic layout while the flat ratio is above 0 %, and refuse a plan
    // whose projectors would stand beyond their reach.
    traits.layout = LayoutAssistSection::horseshoeTraits();
    traits.wallsOnToggle = true;
    traits.lyingWallsFree = true;
    initPanel(ui.get(), traits);
}

HorseshoeWidget::~HorseshoeWidget() = default;

void HorseshoeWidget::saveSizeUndo()
{
    // Without a horseshoe model there is no size to save, and nothing happens.
    if (HorseshoeModel *m = shapeModel<HorseshoeModel>())
        m->saveSizeUndoState();
}

void HorseshoeWidget::afterSizeEdit(int code)
{
    // The flat ratio leaves the screen's reach as it is.
    if (code != FlatRatio)
        keepScreenInRoom();
}

// On a wall the screen reaches radius plus legs into the room and one
// radius to either side; of an axis' two tests the first that acts wins,
// so a screen longer than the room reaches through its own wall.
void HorseshoeWidget::keepOnWall(QVector3D *p, float, float) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    const float r = usableLength(mScreenModel->mRadius);
    // The depth the screen takes up from its wall: radius 4 with legs of 5 reaches 9 m.
    const float e = r + usableLength(mScreenModel->mLegLength);
    const float h = usableLength(mScreenModel->getHeight());
    const int wall = mScreenModel->mStickToWall;
    switch (wall) {
    case WallFront:
    case WallBack:
        p->setX(keepCentred(p->x(), r, W / 2));
        if (wall == WallFront) {
            // In a room 10 deep a reach of 9 allows z up to 5 - 9 = -4, while the wall itself is
            // at -5.
            if (p->z() + e > D / 2)
                p->setZ(D / 2 - e);
            else if (p->z() < -D / 2)
                p->setZ(-D / 2);
        } else if (p->z() - e < -D / 2) {
            p->setZ(e - D / 2);
        } else if (p->z() > D / 2) {
            p->setZ(D / 2);
        }
        break;
    case WallLeft:
        if (p->x() + e > W / 2)
            p->setX(W / 2 - e);
        else if (p->x() < -W / 2)
            p->setX(-W / 2);
        break;
    case WallRight:
        if (p->x() - e < -W / 2)
            p->setX(e - W / 2);
        else if (p->x() > W / 2)
            p->setX(W / 2);
        break;
    default:
        // A screen on none of the four walls keeps its position, height included.
        return;
    }
    if (p->y() + h > H)
        p->setY(H - h);
    else if (p->y() < 0.0f)
        p->setY(0.0f);
    // On a side wall the radius spreads along the depth, so z is limited here; for the front and
    // back walls x was handled above. Radius 4 in a depth of 10 leaves z from -1 to 1.
    if (wall == WallLeft || wall == WallRight) {
        if (p->z() - r < -D / 2)
            p->setZ(r - D / 2);
        else if (p->z() + r > D / 2)
            p->setZ(D / 2 - r);
    }
}

void HorseshoeWidget::getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    *y = {0.0f, H};
    if (!mScreenModel) {
        *x = {-W / 2, W / 2};
        *z = {-D / 2, D / 2};
        return;
    }
    const float r = usableLength(mScreenModel->mRadius);
    const float e = r + usableLength(mScreenModel->mLegLength);
    // The limits go past the room by the screen's own reach. On the front wall, or standing free,
    // radius 4 with legs of 5 in a room 10 by 10 gives x up to 9 and z up to 14.
    const int wall = mScreenModel->mStickToWall;
    if (wall == WallLeft || wall == WallRight) {
        // Either way across the whole room from a side wall.
        *x = {-W, W};
        *z = {-D / 2 - r, D / 2 + r};
    } else {
        *x = {-W / 2 - r, W / 2 + r};
        *z = {-D / 2 - e, D / 2 + e};
    }
}

void HorseshoeWidget::calcShapeRange(QPair<float, float> *radius, QPair<float, float> *height,
                                     QPair<float, float> *leg) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    *height = {0.1f, H};
    if (!mScreenModel) {
        *radius = {0.1f, W / 2};
        *leg = {0.0f, D - W / 2};
        return;
    }
    const float r = usableLength(mScreenModel->mRadius);
    // A side wall swaps the room's sides: the radius spreads along the depth and the legs run
    // across the width. In a room 10 wide and 8 deep a radius of 3 leaves legs of 5 on the front
    // wall and 7 on a side wall.
    const bool side = mScreenModel->mStickToWall == WallLeft || mScreenModel->mStickToWall == WallRight;
    *radius = {0.1f, side ? D / 2 : W / 2};
    // A radius beyond the room leaves the legs no room: the range shrinks to 0.
    *leg = {0.0f, std::max(0.0f, (side ? W : D) - r)};
}

void HorseshoeWidget::setShapeRanges()
{
    QPair<float, float> ranges[3];
    calcShapeRange(&ranges[0], &ranges[1], &ranges[2]);
    const float step = lengthUnitStep(mLengthUnit);
    // Same order as the arguments of calcShapeRange() above, which is not the order of the
    // parameter codes.
    QDoubleSpinBox *const lengths[3] = {ui->spinBox_Radius, ui->spinBox_Height, ui->spinBox_LegLength};
    for (int i = 0; i < 3; ++i) {
        // Decimals come before the range, since the spin box rounds its limits to the decimals it
        // has.
        lengths[i]->setDecimals(mLengthDecimals);
        lengths[i]->setSingleStep(step);
        lengths[i]->setRange(metreToUnit(ranges[i].first, mLengthUnit), metreToUnit(ranges[i].second, mLengthUnit));
    }
    ui->spinBox_FlatRatio->setDecimals(1);
    ui->spinBox_FlatRatio->setSingleStep(0.1);
    ui->spinBox_FlatRatio->setRange(0.0, 100.0);
}
