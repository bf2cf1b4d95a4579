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
    traits.sizePairs = {
        {PanAngle, "PanAngle", GroupSize, 0, PressSize},
        {Radius1, "Radius1", GroupSize, 0, PressSize, true},
        {Radius2, "Radius2", GroupSize, 0, PressSize, true},
        {Height, "Height", GroupSize, 0, PressSize},
        {Opening, "Opening", GroupSize, 0, PressSize},
    };
    traits.turnPairs = {PanAngle};
    traits.objectType = QT_TRANSLATE_NOOP("CylinderScreenWidget", "Cylinder");
    traits.sizeUndoSignal = panelSignal(this, &CylinderScreenWidget::sigSetUndoCylinderSize);
    traits.pickActiveSignal = panelSignal(this, &CylinderScreenWidget::sigAnalyzeActiveChanged);
    traits.fit = FitAsSize;
    traits.analyze.pickRequestsUpdate = false;
    traits.analyze.removeClearsVisible = false;
    traits.layout = LayoutAssistSection::cylinderTraits();
    initPanel(ui.get(), traits);
}

CylinderScreenWidget::~CylinderScreenWidget() = default;

void CylinderScreenWidget::writeSize(int code, float value)
{
    ScreenShapeModel *m = mScreenModel;
    switch (code) {
    case PanAngle:
        m->mPan = value;
        break;
    case Radius1:
        m->mRadius1 = unitToMetre(value, mLengthUnit);
        break;
    case Radius2:
        m->mRadius2 = unitToMetre(value, mLengthUnit);
        break;
    case Height:
        m->mHeight = unitToMetre(value, mLengthUnit);
        break;
    case Opening:
        m->mRingOpening = value;
        break;
    default:
        break;
    }
}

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
    setRanges();
    refreshFromModel();
}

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
    const float r1 = mScreenModel->mRadius1, r2 = mScreenModel->mRadius2, h = mScreenModel->getHeight();
    *x = {x->first - r2, x->second + r2};
    *y = {-h, y->second + h};
    z->first -= 2.0f * r1;
}

QVector3D CylinderScreenWidget::roomCentrePosition() const
{
    return QVector3D(0.0f, 0.0f, -mScreenModel->mRadius1);
}

void CylinderScreenWidget::fitShape()
{
    mScreenModel->mRadius1 = globalSettings.roomDepth / 2.0f;
    mScreenModel->mRadius2 = globalSettings.roomWidth / 2.0f;
    mScreenModel->mHeight = globalSettings.roomHeight;
}

void CylinderScreenWidget::setShapeRanges()
{
    setLengthRange(Radius1, 0.1f, globalSettings.roomDepth / 2.0f);
    setLengthRange(Radius2, 0.1f, globalSettings.roomWidth / 2.0f);
    setLengthRange(Height, 0.1f, globalSettings.roomHeight);
    setDecimalRange(PanAngle, -180.0, 180.0);
    setDecimalRange(Opening, 0.0, 99.0);
}

void CylinderScreenWidget::resetShape()
{
    setPairQuietly(PosZ, shownPosition(-4.0f, 2));
    setPairQuietly(PanAngle, 0.0f);
    setPairQuietly(Radius1, metreToUnit(4.0f, mLengthUnit));
    setPairQuietly(Radius2, metreToUnit(4.0f, mLengthUnit));
    setPairQuietly(Height, metreToUnit(2.2f, mLengthUnit));
    setPairQuietly(Opening, 0.0f);
}

void CylinderScreenWidget::refreshShape()
{
    const ScreenShapeModel *m = mScreenModel;
    setPairQuietly(PanAngle, m->mPan);
    setPairQuietly(Radius1, metreToUnit(m->mRadius1, mLengthUnit));
    setPairQuietly(Radius2, metreToUnit(m->mRadius2, mLengthUnit));
    setPairQuietly(Height, metreToUnit(m->getHeight(), mLengthUnit));
    setPairQuietly(Opening, m->mRingOpening);
}
