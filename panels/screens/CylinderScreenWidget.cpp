/*
 * Edits an upright ring with separate radii along depth and width. A table ties each size code to
 * the model member it changes, so this class has no write function of its own; its overrides add
 * what is special to a ring. The geometry rests on one convention: the position is the ring's end
 * at the lowest z, not its axis, and the ring reaches 2 * radius 1 from there. Wall limits,
 * position range and room centre all depend on it and must change together.
 */
#include "CylinderScreenWidget.h"

#include "ui_CylinderScreenWidget.h"

#include "LayoutAssistSection.h"
#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "shapes/CylinderScreenModel.h"

CylinderScreenWidget::CylinderScreenWidget(QWidget *parent)
    : ScreenPanelBase(parent), ui(new Ui::CylinderScreenWidget)
{
    ui->setupUi(this);
    PanelTraits traits;
    // The radii move the ring's axis: the transform changes first.
    traits.sizeFields = {
        {PanAngle, "PanAngle", &ScreenShapeModel::mPan, false, 0.0f},
        {Radius1, "Radius1", &ScreenShapeModel::mRadius1, true, 4.0f, true},
        {Radius2, "Radius2", &ScreenShapeModel::mRadius2, true, 4.0f, true},
        {Height, "Height", &ScreenShapeModel::mHeight, true, 2.2f},
        {Opening, "Opening", &ScreenShapeModel::mRingOpening, false, 0.0f},
    };
    traits.turnPairs = {PanAngle};
    traits.objectType = QT_TRANSLATE_NOOP("CylinderScreenWidget", "Cylinder");
    traits.sizeUndoSignal = panelSignal(this, &CylinderScreenWidget::sigSetUndoCylinderSize);
    traits.imgOffsetUndoSignal = panelSignal(this, &CylinderScreenWidget::sigSetUndoImgOffset);
    traits.pickActiveSignal = panelSignal(this, &CylinderScreenWidget::sigAnalyzeActiveChanged);
    traits.fit = FitAsSize;
    traits.analyze.pickRequestsUpdate = false;
    traits.analyze.removeClearsVisible = false;
    traits.layout = LayoutAssistSection::cylinderTraits();
    initPanel(ui.get(), traits);
}

CylinderScreenWidget::~CylinderScreenWidget() = default;

void CylinderScreenWidget::saveSizeUndo()
{
    shapeModel<CylinderScreenModel>()->saveSizeUndoState();
}

void CylinderScreenWidget::afterSizeEdit(int code)
{
    // A larger ring is pushed back into the room (or the room centre) at
    // every step; pan and opening keep it where it stands.
    if (code == Radius1 || code == Radius2 || code == Height) {
        keepScreenInRoom();
        return;
    }
    // New ranges come before the refresh, so that the values shown are not clamped to old limits.
    setRanges();
    refreshFromModel();
}

// The width and height arguments stay unnamed because the radii and height are read from the
// model, which must be set.
void CylinderScreenWidget::keepOnWall(QVector3D *p, float, float) const
{
    // The ring spans x +- radius 2, y to y + height and z to z + 2 radius 1;
    // one that touches a wall stays.
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    const float r1 = mScreenModel->mRadius1, r2 = mScreenModel->mRadius2, h = mScreenModel->getHeight();
    p->setX(keepCentred(p->x(), r2, W / 2));
    if (p->y() + h > H)
        p->setY(H - h);
    else if (p->y() < 0.0f)
        p->setY(0.0f);
    // In a room 8 m deep with radius 1 of 3 m, a ring at z = 0 would reach 6, past the wall at 4,
    // so z becomes -2 and the ring ends exactly at the wall.
    if (p->z() + 2.0f * r1 > D / 2)
        p->setZ(D / 2 - 2.0f * r1);
    else if (p->z() < -D / 2)
        p->setZ(-D / 2);
}

void CylinderScreenWidget::getPositionRange(QPair<float, float> *x, QPair<float, float> *y,
                                            QPair<float, float> *z) const
{
    roomPositionRange(x, y, z);
    if (!mScreenModel)
        return;
    // The room widened by the ring, which reaches from its position to the back.
    const float r1 = usableLength(mScreenModel->mRadius1), r2 = usableLength(mScreenModel->mRadius2);
    const float h = usableLength(mScreenModel->getHeight());
    *x = {x->first - r2, x->second + r2};
    *y = {-h, y->second + h};
    // Only the lower z limit moves. The ring extends towards +z, so a ring just outside the front
    // wall needs 2 * radius 1 of extra room there and none at the other end.
    z->first -= 2.0f * r1;
}

// Moving the position back by radius 1 puts the axis at z = 0: with 4 m the ring spans z from -4
// to 4.
QVector3D CylinderScreenWidget::roomCentrePosition() const
{
    return QVector3D(0.0f, 0.0f, -mScreenModel->mRadius1);
}

// Radius 1 follows the depth and radius 2 the width, halved because the ring spans twice each
// radius. A room 10 m wide, 8 m deep and 3 m high gives 4, 5 and 3. These equal the upper limits
// in setShapeRanges.
void CylinderScreenWidget::fitShape()
{
    mScreenModel->mRadius1 = globalSettings.roomDepth / 2.0f;
    mScreenModel->mRadius2 = globalSettings.roomWidth / 2.0f;
    mScreenModel->mHeight = globalSettings.roomHeight;
}

void CylinderScreenWidget::setShapeRanges()
{
    const auto shown = [this](float metres) { return metreToUnit(metres, mLengthUnit); };
    setLengthRange(Radius1, shown(0.1f), shown(globalSettings.roomDepth / 2.0f));
    setLengthRange(Radius2, shown(0.1f), shown(globalSettings.roomWidth / 2.0f));
    setLengthRange(Height, shown(0.1f), shown(globalSettings.roomHeight));
    setDecimalRange(PanAngle, -180.0, 180.0);
    setDecimalRange(Opening, 0.0, 99.0);
}

QVector3D CylinderScreenWidget::resetPosition() const
{
    // This centres a ring whose radius 1 is 4 m; roomCentrePosition works from the actual radius
    // instead.
    return QVector3D(0.0f, 0.0f, -4.0f);
}
