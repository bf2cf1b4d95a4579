/*
 * Sets up the inspector page of a round cave: a PanelTraits table goes to initPanel, and four
 * check boxes are tied to the model's open flags. A box the user toggles writes its flag and
 * announces a size change, while refresh and reset go the other way and set the boxes. The
 * remaining overrides place the cave, whose position is the middle of one end of its depth rather
 * than its centre, so the movement range, centring and fitting all allow for the depth.
 */
#include "RoundcaveWidget.h"

#include "ui_RoundcaveWidget.h"

#include "LayoutAssistSection.h"
#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "shapes/RoundcaveModel.h"

#include <QCheckBox>

namespace {

// The side boxes show a side that carries screen: the model's open flag
// negated.
struct SideBox {
    // The member pointer lets one handler serve all four sides.
    const char *name;
    bool ScreenShapeModel::*open;
};
// The order is shared with the carried arrays, which showSides and refreshShape index by the same
// position.
const SideBox kSides[] = {
    {"checkBox_FrontsideOpen", &ScreenShapeModel::mFrontOpen},
    {"checkBox_BacksideOpen", &ScreenShapeModel::mBackOpen},
    {"checkBox_LeftsideOpen", &ScreenShapeModel::mLeftOpen},
    {"checkBox_RightsideOpen", &ScreenShapeModel::mRightOpen},
};

} // namespace

RoundcaveWidget::RoundcaveWidget(QWidget *parent) : ScreenPanelBase(parent), ui(new Ui::RoundcaveWidget)
{
    ui->setupUi(this);
    PanelTraits traits;
    traits.rotatePrefix = "Rot";
    traits.sizeFields = {
        {Width, "Width", &ScreenShapeModel::mWidth, true, 6.0f},
        {Height, "Height", &ScreenShapeModel::mHeight, true, 2.5f},
        {Depth, "Depth", &ScreenShapeModel::mDepth, true, 9.0f},
    };
    traits.objectType = QT_TRANSLATE_NOOP("RoundcaveWidget", "Round Cave");
    traits.sizeUndoSignal = panelSignal(this, &RoundcaveWidget::sigSetUndoRoundcaveSize);
    traits.imgOffsetUndoSignal = panelSignal(this, &RoundcaveWidget::sigSetUndoImgOffset);
    traits.pickActiveSignal = panelSignal(this, &RoundcaveWidget::sigAnalyzeActiveChanged);
    traits.fit = FitAsSize;
    traits.analyze.pickRequestsUpdate = false;
    traits.analyze.removeClearsVisible = false;
    traits.layout = LayoutAssistSection::roundcaveTraits();
    // Pictures only: the cave splits no video over its projectors.
    traits.groupTextureVideo = false;
    initPanel(ui.get(), traits);
    // Connected only after initPanel, so box changes made during that call do not reach
    // sideToggled.
    for (const SideBox &side : kSides) {
        bool ScreenShapeModel::*open = side.open;
        connect(findChild<QCheckBox *>(QLatin1String(side.name)), &QCheckBox::toggled, this,
                [this, open](bool checked) { sideToggled(open, checked); });
    }
}

RoundcaveWidget::~RoundcaveWidget() = default;

// QCheckBox emits toggled for setChecked as well as for clicks, so showSides can lead here too,
// even while no screen is shown.
void RoundcaveWidget::sideToggled(bool ScreenShapeModel::*open, bool checked)
{
    if (!mScreenModel)
        return;
    mScreenModel->*open = !checked;
    emit sigScreenSizeChanged(mSceneObj);
}

void RoundcaveWidget::showSides(bool carried[4])
{
    for (int i = 0; i < 4; ++i)
        findChild<QCheckBox *>(QLatin1String(kSides[i].name))->setChecked(carried[i]);
}

void RoundcaveWidget::saveSizeUndo()
{
    RoundcaveModel *m = shapeModel<RoundcaveModel>();
    m->mSizeUndo[0] = m->mWidth;
    m->mSizeUndo[1] = m->mHeight;
    m->mSizeUndo[2] = m->mDepth;
}

void RoundcaveWidget::afterSizeEdit(int)
{
    // Back to the room centre when located there; a move entry follows.
    keepScreenInRoom();
}

void RoundcaveWidget::keepOnWall(QVector3D *, float, float) const
{
    // Not tied to the room: a free cave stays where it is.
}

void RoundcaveWidget::getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const
{
    roomPositionRange(x, y, z);
    if (!mScreenModel)
        return;
    // The room widened by the cave, which reaches from its position to the back.
    const float w = usableLength(mScreenModel->getWidth()), h = usableLength(mScreenModel->getHeight());
    *x = {x->first - w / 2, x->second + w / 2};
    *y = {-h, y->second + h};
    // Only the lower end moves, since the cave extends from its position towards +z: one 9 m deep
    // may start 9 m before the room's lower limit.
    z->first -= usableLength(mScreenModel->mDepth);
}

QVector3D RoundcaveWidget::roomCentrePosition() const
{
    // The cave's own centre (0, 0, depth / 2) on the floor at the room
    // centre, whatever its yaw.
    const float depth = mScreenModel->mDepth;
    const QVector3D centre(0.0f, 0.0f, depth / 2.0f);
    // The first two terms cancel, leaving minus the turned centre. For a depth of 9 and no
    // rotation the position is (0, 0, -4.5); at a yaw of 180 degrees it is (0, 0, 4.5).
    return QVector3D(0.0f, 0.0f, -depth / 2.0f) + centre - makeRotationMatrix(*mScreenModel).map(centre);
}

// The yaw is cleared so that width and depth line up with the room's x and z axes. A room 12 m
// deep puts the position at z = -6, and the cave then spans -6 to 6.
void RoundcaveWidget::fitShape()
{
    mScreenModel->rotation.setY(0.0f);
    mScreenModel->mWidth = globalSettings.roomWidth;
    mScreenModel->mHeight = globalSettings.roomHeight;
    mScreenModel->mDepth = globalSettings.roomDepth;
    mScreenModel->position = QVector3D(0.0f, 0.0f, -globalSettings.roomDepth / 2.0f);
}

void RoundcaveWidget::setShapeRanges()
{
    // Limits are converted from metres, so the lowest size stays 0.1 m in whichever unit is shown.
    const auto shown = [this](float metres) { return metreToUnit(metres, mLengthUnit); };
    setLengthRange(Width, shown(0.1f), shown(globalSettings.roomWidth));
    setLengthRange(Height, shown(0.1f), shown(globalSettings.roomHeight));
    setLengthRange(Depth, shown(0.1f), shown(globalSettings.roomDepth));
}

void RoundcaveWidget::resetShape()
{
    // The base resets first, then the cave's own boxes return to four carried sides and a cave
    // located in the room centre.
    ScreenPanelBase::resetShape();
    bool carried[4] = {true, true, true, true};
    showSides(carried);
    ui->checkBox_LocateInRoomCenter->setChecked(true);
}

void RoundcaveWidget::refreshShape()
{
    ScreenPanelBase::refreshShape();
    const ScreenShapeModel *m = mScreenModel;
    bool carried[4];
    for (int i = 0; i < 4; ++i)
        carried[i] = !(m->*kSides[i].open);
    // Should setting a box run sideToggled, it writes back the value the flag already holds, so a
    // refresh leaves the model's sides unchanged.
    showSides(carried);
}
