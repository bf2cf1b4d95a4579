/*
 * Edits a flat screen by width, height, aspect ratio or diagonal. The model stores width and
 * height in metres, while mDiagonal is a value in inches kept by the panel and worked out again
 * when the size changes. Width and height edits go through writeSize, whereas the diagonal has its
 * own handler that takes the snapshot, writes both sides and emits the signals itself.
 * getSizeRange gives the limits for both paths, so they depend on the same wall rules.
 */
#include "FlatScreenWidget.h"

#include "ui_FlatScreenWidget.h"

#include "LayoutAssistSection.h"
#include "core/SceneObject.h"

#include "core/Optics.h"
#include "core/Units.h"
#include "shapes/FlatScreenModel.h"

#include <QSpinBox>

#include <algorithm>
#include <cmath>

FlatScreenWidget::FlatScreenWidget(QWidget *parent) : ScreenPanelBase(parent), ui(new Ui::FlatScreenWidget)
{
    ui->setupUi(this);
    // The diagonal is not among the size pairs below, so its field is connected here by hand.
    connect(ui->lineEdit_D, &QLineEdit::editingFinished, this, &FlatScreenWidget::diagonalEditingFinished);
    PanelTraits traits;
    traits.rotatePrefix = "Rot";
    traits.sizePairs = {{Width, "Width", GroupSize, 0, PressSize}, {Height, "Height", GroupSize, 1, PressSize}};
    traits.objectType = QT_TRANSLATE_NOOP("FlatScreenWidget", "Flat screen");
    traits.sizeUndoSignal = panelSignal(this, &FlatScreenWidget::sigSetUndoFlatSize);
    traits.pickActiveSignal = panelSignal(this, &FlatScreenWidget::sigBrightnessActiveChanged);
    traits.fitToWallUndoSignal = panelSignal(this, &FlatScreenWidget::sigSetUndoFitToWall);
    traits.imgOffsetUndoSignal = panelSignal(this, &FlatScreenWidget::sigSetUndoImgOffset);
    traits.layout = LayoutAssistSection::flatTraits();
    traits.analyze.removeClearsVisible = false;
    initPanel(ui.get(), traits);
}

FlatScreenWidget::~FlatScreenWidget() = default;

// The empty body leaves the event accepted, so a press on the panel's background stops here and is
// not passed on to the parent widget.
void FlatScreenWidget::mousePressEvent(QMouseEvent *)
{
}

void FlatScreenWidget::slotScreenSizeChanged()
{
    setRanges();
    refreshFromModel();
}

void FlatScreenWidget::showDiagonal()
{
    // Restores the earlier blocking state instead of simply unblocking, so a caller that had
    // already blocked the field keeps it blocked.
    const bool was = ui->lineEdit_D->blockSignals(true);
    setLineEditNumber(ui->lineEdit_D, mDiagonal, 2);
    ui->lineEdit_D->blockSignals(was);
}

void FlatScreenWidget::saveSizeUndo()
{
    FlatScreenModel *m = shapeModel<FlatScreenModel>();
    m->mSizeUndo[0] = m->mWidth;
    m->mSizeUndo[1] = m->mHeight;
    // A flat screen has no third size; the zero overwrites whatever the slot held before.
    m->mSizeUndo[2] = 0.0f;
}

void FlatScreenWidget::writeSize(int code, float value)
{
    FlatScreenModel *m = shapeModel<FlatScreenModel>();
    const float ratio = coupledAspect(m->mAspectRatio);
    if (code == Width) {
        m->mWidth = unitToMetre(value, mLengthUnit);
        if (ratio > 0.0f)
            m->mHeight = m->mWidth / ratio;
        setPairQuietly(Height, metreToUnit(m->mHeight, mLengthUnit));
    } else {
        m->mHeight = unitToMetre(value, mLengthUnit);
        if (ratio > 0.0f)
            m->mWidth = ratio * m->mHeight;
        setPairQuietly(Width, metreToUnit(m->mWidth, mLengthUnit));
    }
    mDiagonal = calcDiagonalInch(m->mWidth, m->mHeight);
    showDiagonal();
}

void FlatScreenWidget::afterSizeEdit(int)
{
    keepScreenInRoom();
}

// The position is the middle of the width, and the height runs away from it in a direction set by
// the wall: up on upright walls, towards -z on the floor and towards +z on the ceiling. With a
// depth of 8 m and a height of 3 m, z is at least -1 on the floor and at most 1 on the ceiling.
void FlatScreenWidget::keepOnWall(QVector3D *p, float w, float h) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    switch (mScreenModel->mStickToWall) {
    case WallFront:
    case WallBack:
        if (p->y() + h > H)
            p->setY(H - h);
        p->setX(keepCentred(p->x(), w / 2, W / 2));
        break;
    case WallLeft:
    case WallRight:
        keepOnSideWall(p, w, h);
        break;
    case WallFloor:
        if (p->z() - h < -D / 2)
            p->setZ(-D / 2 + h);
        p->setX(keepCentred(p->x(), w / 2, W / 2));
        break;
    case WallCeiling:
        if (p->z() + h > D / 2)
            p->setZ(D / 2 - h);
        p->setX(keepCentred(p->x(), w / 2, W / 2));
        break;
    default:
        break;
    }
}

// Limits in metres, chosen by the room sides the screen lies along: on a side wall the width
// follows the room's depth, and on the floor or ceiling the height does. A free screen, or no
// model, gets the largest room side for both.
void FlatScreenWidget::getSizeRange(QPair<float, float> *width, QPair<float, float> *height) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    const float largest = largestRoomSide();
    float maxW = largest, maxH = largest;
    switch (mScreenModel ? mScreenModel->mStickToWall : WallFree) {
    case WallFront:
    case WallBack:
        maxW = W;
        maxH = H;
        break;
    case WallLeft:
    case WallRight:
        maxW = D;
        maxH = H;
        break;
    case WallFloor:
    case WallCeiling:
        maxW = W;
        maxH = D;
        break;
    default:
        break;
    }
    *width = {0.1f, maxW};
    *height = {0.1f, maxH};
}

void FlatScreenWidget::setShapeRanges()
{
    QPair<float, float> w, h;
    getSizeRange(&w, &h);
    const float step = lengthUnitStep(mLengthUnit);
    for (auto pair : {qMakePair(ui->spinBox_Width, w), qMakePair(ui->spinBox_Height, h)}) {
        pair.first->setDecimals(mLengthDecimals);
        pair.first->setSingleStep(step);
        pair.first->setRange(metreToUnit(pair.second.first, mLengthUnit), metreToUnit(pair.second.second, mLengthUnit));
    }
}

// Shows mDiagonal as it stands, so a caller that has changed the size must update it first, as
// aspectChanged does.
void FlatScreenWidget::updateSizeEditors(FlatScreenModel *model)
{
    blockEditSignals(true);
    setPairQuietly(Width, metreToUnit(model->mWidth, mLengthUnit));
    setPairQuietly(Height, metreToUnit(model->mHeight, mLengthUnit));
    showDiagonal();
    blockEditSignals(false);
}

void FlatScreenWidget::resetShape()
{
    const float w = globalSettings.flatWidth, h = globalSettings.flatHeight;
    setPairQuietly(Width, metreToUnit(w, mLengthUnit));
    setPairQuietly(Height, metreToUnit(h, mLengthUnit));
    mDiagonal = calcDiagonalInch(w, h);
    showDiagonal();
}

void FlatScreenWidget::refreshShape()
{
    FlatScreenModel *m = shapeModel<FlatScreenModel>();
    if (!m)
        return;
    setPairQuietly(Width, metreToUnit(m->getWidth(), mLengthUnit));
    setPairQuietly(Height, metreToUnit(m->getHeight(), mLengthUnit));
    mDiagonal = calcDiagonalInch(m->getWidth(), m->getHeight());
    // A size that is not finite would give a diagonal that cannot be shown, so 0 stands in for it.
    if (!std::isfinite(mDiagonal))
        mDiagonal = 0.0f;
    showDiagonal();
    // An aspect id the list does not hold shows as the free ratio.
    const int aspect = m->mAspectRatio;
    ui->comboBox_AspectRatio->setCurrentIndex(aspect >= 0 && aspect <= AR_CUST ? aspect : AR_CUST);
}

void FlatScreenWidget::aspectChanged(int index)
{
    FlatScreenModel *m = shapeModel<FlatScreenModel>();
    if (!chooseAspect(m, index))
        return;
    mDiagonal = calcDiagonalInch(m->mWidth, m->mHeight);
    updateSizeEditors(m);
    emit sigScreenSizeChanged(mSceneObj);
}

void FlatScreenWidget::diagonalEditingFinished()
{
    FlatScreenModel *m = shapeModel<FlatScreenModel>();
    float value = mDiagonal;
    const bool accepted = PanelKit::readFreeNumber(mNumberRegExp, ui->lineEdit_D->text(), &value) && value > 0.0f;
    // Input that is unreadable, 0 or negative puts the stored diagonal back. Qt also emits
    // editingFinished when the field merely loses focus, and a value equal to the stored one must
    // not add an undo entry.
    if (!m || !accepted || value == mDiagonal) {
        const bool was = ui->lineEdit_D->blockSignals(true);
        setLineEditNumber(ui->lineEdit_D, mDiagonal, 1);
        ui->lineEdit_D->blockSignals(was);
        return;
    }
    float ratio = coupledAspect(m->mAspectRatio);
    // With a free ratio the screen keeps its present proportions; if either side is not positive,
    // a square is used, which also avoids dividing by zero.
    if (ratio <= 0.0f)
        ratio = m->mHeight > 0.0f && m->mWidth > 0.0f ? m->mWidth / m->mHeight : 1.0f;
    const QSizeF size = calcSizeByDiagonalInch(value, ratio);
    float w = float(size.width()), h = float(size.height());
    // Within the wall's range, keeping the ratio.
    QPair<float, float> wr, hr;
    getSizeRange(&wr, &hr);
    // One factor for both sides keeps the ratio. On the front wall of a room 10 m wide and 3 m
    // high, 300 inches at 16:9 is about 6.64 by 3.74 m; the height limit gives 0.803, so the
    // result is 5.33 by 3 m, about 241 inches.
    float scale = std::min({1.0f, wr.second / w, hr.second / h});
    // Applied after the upper limits, so for extreme ratios the 0.1 m minimum wins.
    scale = std::max({scale, wr.first / w, hr.first / h});
    w *= scale;
    h *= scale;
    // The snapshot must come before the two writes, as it copies the model's current size.
    saveSizeUndo();
    m->mWidth = w;
    m->mHeight = h;
    // An unscaled entry is kept exactly as typed, so entering the same number again is recognised
    // as no change.
    mDiagonal = scale == 1.0f ? value : calcDiagonalInch(w, h);
    emit sigScreenSizeChanged(mSceneObj);
    emit sigSetUndoFlatSize(mSceneObj);
    // Runs after the new size is in the model, because how far the screen must be pushed back
    // depends on it.
    keepScreenInRoom();
    const bool was = ui->lineEdit_D->blockSignals(true);
    setLineEditNumber(ui->lineEdit_D, mDiagonal, 1);
    ui->lineEdit_D->blockSignals(was);
}
