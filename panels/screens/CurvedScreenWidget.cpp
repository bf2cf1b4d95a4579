/*
 * Keeps the width, height, radius and angular extent of a curved screen in step between its
 * editors and the model. The model holds metres, and the editors show the chosen length unit, so
 * each value is converted on its way in or out. The extent is not stored: it is derived from width
 * and radius, and an edited extent is turned back into a width. The constructor hands a table of
 * traits to the base panel, and the overrides supply the size, wall and range rules for this
 * shape. An undo snapshot has to be taken before a new size is written.
 */
#include "CurvedScreenWidget.h"

#include "ui_CurvedScreenWidget.h"

#include "LayoutAssistSection.h"
#include "core/SceneObject.h"

#include "core/Units.h"
#include "shapes/CurvedScreenModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.2831853f;
}

// The form's widgets exist only after setupUi, and initPanel receives the form together with the
// finished traits, so it comes last.
CurvedScreenWidget::CurvedScreenWidget(QWidget *parent) : ScreenPanelBase(parent), ui(new Ui::CurvedScreenWidget)
{
    ui->setupUi(this);
    PanelTraits traits;
    traits.rotatePrefix = "Rotate";
    traits.sizePairs = {
        {Width, "Width", GroupSize, 0, PressSize},
        {Height, "Height", GroupSize, 1, PressSize},
        {Radius, "Radius", GroupSize, 2, PressSize},
        // One entry per drag, like the other sizes.
        {Extent, "Extent", GroupSize, 3, PressSize},
    };
    // QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it in the source
    // language; the lookup happens where it is shown.
    traits.objectType = QT_TRANSLATE_NOOP("CurvedScreenWidget", "Curved screen");
    traits.sizeUndoSignal = panelSignal(this, &CurvedScreenWidget::sigSetUndoCurvedSize);
    traits.pickActiveSignal = panelSignal(this, &CurvedScreenWidget::sigAnalyzeActiveChanged);
    traits.fitToWallUndoSignal = panelSignal(this, &CurvedScreenWidget::sigSetUndoFitToWall);
    traits.imgOffsetUndoSignal = panelSignal(this, &CurvedScreenWidget::sigSetUndoImgOffset);
    traits.layout = LayoutAssistSection::curvedTraits();
    traits.analyze.pickRequestsUpdate = false;
    initPanel(ui.get(), traits);
}

CurvedScreenWidget::~CurvedScreenWidget() = default;

void CurvedScreenWidget::slotPrjCollisionDetected()
{
    qCDebug(lcScreenPanels) << "slotPrjCollisionDetected";
}

// The share of the full circumference that the width covers, in degrees. A width of 5 on a radius
// of 5 gives 5 / 31.416 * 360, about 57.3.
float CurvedScreenWidget::extentOf(float width, float radius)
{
    // Written as a negated comparison so that a NaN radius is caught together with 0 and negative
    // ones, before the division.
    if (!(radius > 0.0f) || !std::isfinite(width))
        return 0.0f;
    return width / (kTwoPi * radius) * 360.0f;
}

// Copies the values the model holds now, so it must run before writeSize. The extent needs no
// entry, as it follows from width and radius. A curved screen must be set.
void CurvedScreenWidget::saveSizeUndo()
{
    CurvedScreenModel *m = shapeModel<CurvedScreenModel>();
    m->mSizeUndo[0] = m->mWidth;
    m->mSizeUndo[1] = m->mHeight;
    m->mSizeUndo[2] = m->mRadius;
}

void CurvedScreenWidget::showSize(float width, float height, float radius)
{
    setPairQuietly(Width, metreToUnit(width, mLengthUnit));
    setPairQuietly(Height, metreToUnit(height, mLengthUnit));
    setPairQuietly(Radius, metreToUnit(radius, mLengthUnit));
    // One decimal, as the extent is shown.
    setPairQuietly(Extent, std::round(extentOf(width, radius) * 10.0f) / 10.0f);
}

// Takes the value in the shown unit, or in degrees for the extent. Width and Extent leave the
// switch to share the height step at the end, while Radius and Height return early. With ratio 2
// and radius 4 m, an extent of 90 gives a width of 6.283 m and then a height of 3.142 m.
void CurvedScreenWidget::writeSize(int code, float value)
{
    CurvedScreenModel *m = shapeModel<CurvedScreenModel>();
    const float ratio = coupledAspect(m->mAspectRatio);
    switch (code) {
    // The width along the curve stays, so the angle changes: 4 m spans about 114.6 degrees at
    // radius 2 m and 57.3 at radius 4 m. afterSizeEdit refreshes the editors for this.
    case Radius:
        m->mRadius = unitToMetre(value, mLengthUnit);
        return;
    case Height:
        m->mHeight = unitToMetre(value, mLengthUnit);
        if (ratio > 0.0f)
            m->mWidth = ratio * m->mHeight;
        setPairQuietly(Width, metreToUnit(m->mWidth, mLengthUnit));
        return;
    case Width:
        m->mWidth = unitToMetre(value, mLengthUnit);
        break;
    case Extent:
        m->mWidth = kTwoPi * m->mRadius * value / 360.0f;
        setPairQuietly(Width, metreToUnit(m->mWidth, mLengthUnit));
        break;
    default:
        return;
    }
    // A ratio that is not positive means the sides are independent: the height keeps its value,
    // and nothing is divided by zero.
    if (ratio > 0.0f)
        m->mHeight = m->mWidth / ratio;
    setPairQuietly(Height, metreToUnit(m->mHeight, mLengthUnit));
}

void CurvedScreenWidget::afterSizeEdit(int code)
{
    if (code == Radius) {
        // The extent and the width's limit follow the new radius at once.
        setRanges();
        // The ranges have to be set first, because a spin box clamps a new value to its current
        // range and would cut the width at the old radius's limit.
        refreshFromModel();
        return;
    }
    keepScreenInRoom();
}

// On the floor and ceiling, z is the middle of the width, and the height runs from x towards -x.
// In a room 10 m wide, a height of 3 m leaves x between -2 and 5. Free, front and back screens are
// left as they are.
void CurvedScreenWidget::keepOnWall(QVector3D *p, float w, float h) const
{
    const float W = globalSettings.roomWidth, D = globalSettings.roomDepth;
    switch (mScreenModel->mStickToWall) {
    case WallLeft:
    case WallRight:
        keepOnSideWall(p, w, h);
        break;
    case WallFloor:
    case WallCeiling:
        // Within the depth; where the arc is longer, its -z end wins.
        if (p->z() - w / 2 < -D / 2)
            p->setZ(-D / 2 + w / 2);
        else if (p->z() + w / 2 > D / 2)
            p->setZ(D / 2 - w / 2);
        if (p->x() - h < -W / 2)
            p->setX(h - W / 2);
        else if (p->x() > W / 2)
            p->setX(W / 2);
        break;
    default:
        break;
    }
}

void CurvedScreenWidget::getPositionRange(QPair<float, float> *x, QPair<float, float> *y,
                                          QPair<float, float> *z) const
{
    const int wall = mScreenModel ? mScreenModel->mStickToWall : WallFree;
    if (wall != WallFloor && wall != WallCeiling) {
        ScreenPanelBase::getPositionRange(x, y, z);
        return;
    }
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    // A model exists here, because without one the wall counts as WallFree and the function has
    // already returned.
    const float w = mScreenModel->getWidth(), h = mScreenModel->getHeight();
    *x = {h - W / 2, W / 2};
    *y = {0.0f, H};
    *z = {-D / 2 + w / 2, D / 2 - w / 2};
}

void CurvedScreenWidget::setShapeRanges()
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    const float step = lengthUnitStep(mLengthUnit);
    const float largest = largestRoomSide();
    float maxW = largest, maxH = largest;
    float radius = 0.0f;
    if (mScreenModel) {
        radius = mScreenModel->mRadius;
        // The arc can at most close into a full circle, so radius 1 m allows 6.28 m. The floor of
        // 0.1 keeps the upper limit from falling below the lower one when the radius is 0 or
        // negative.
        maxW = std::max(0.1f, kTwoPi * radius);
        switch (mScreenModel->mStickToWall) {
        case WallFront:
        case WallBack:
        case WallLeft:
        case WallRight:
            maxH = H;
            break;
        case WallFloor:
        case WallCeiling:
            // On these walls the height lies along the room's width, as in getPositionRange, so
            // the width limits it.
            maxH = W;
            break;
        default:
            break;
        }
    }
    auto lengthRange = [&](QDoubleSpinBox *spin, float lo, float hi) {
        // Decimals come before the range, since the spin box rounds its limits to the decimals it
        // has at that moment.
        spin->setDecimals(mLengthDecimals);
        spin->setSingleStep(step);
        spin->setRange(metreToUnit(lo, mLengthUnit), metreToUnit(hi, mLengthUnit));
    };
    lengthRange(ui->spinBox_Radius, 0.5f, 5.0f * D);
    lengthRange(ui->spinBox_Width, 0.1f, maxW);
    lengthRange(ui->spinBox_Height, 0.1f, maxH);
    ui->spinBox_Extent->setDecimals(1);
    ui->spinBox_Extent->setSingleStep(1.0);
    // A project's radius of 0 or less spans no angle: the extent reads 0.
    ui->spinBox_Extent->setRange(mScreenModel && !(radius > 0.0f) ? 0.0 : 5.0, 360.0);
}

void CurvedScreenWidget::updateSizeEditors(CurvedScreenModel *model)
{
    blockEditSignals(true);
    showSize(model->mWidth, model->mHeight, model->mRadius);
    blockEditSignals(false);
}

// Puts the default sizes into the editors only; the model is not touched.
void CurvedScreenWidget::resetShape()
{
    showSize(globalSettings.curvedWidth, globalSettings.curvedHeight, globalSettings.curvedRadius);
}

void CurvedScreenWidget::refreshShape()
{
    CurvedScreenModel *m = shapeModel<CurvedScreenModel>();
    if (!m)
        return;
    showSize(m->getWidth(), m->getHeight(), m->mRadius);
    const int aspect = m->mAspectRatio;
    ui->comboBox_AspectRatio->setCurrentIndex(aspect >= 0 && aspect <= AR_CUST ? aspect : AR_CUST);
}

void CurvedScreenWidget::aspectChanged(int index)
{
    CurvedScreenModel *m = shapeModel<CurvedScreenModel>();
    if (!chooseAspect(m, index))
        return;
    updateSizeEditors(m);
    emit sigScreenSizeChanged(mSceneObj);
}
