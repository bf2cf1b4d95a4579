#include "LayoutAssistSection.h"
#include "ui_LayoutAssistSection.h"

#include "LayoutAssistSeams.h"
#include "ScreenPanelBase.h"

#include "widgets/ColorDialog.h"
#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/Optics.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "mainpage/LayoutEstimates.h"
#include "mainpage/LayoutReport.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorFactory.h"
#include "projectors/ProjectorModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "shapes/RoundcavePlan.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QEvent>
#include <QtMath>

#include <algorithm>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const float kBlendPresets[3] = {0.0f, 12.5f, 20.0f};

bool usableSpan(double lo, double hi)
{
    return std::isfinite(lo) && std::isfinite(hi) && hi > lo;
}

// The luminance of an image the projector casts. Its own figures are left
// alone: they are the probe's.
float castImageNit(const ProjectorModel &prj, const QSizeF &image, float gain)
{
    const double area = image.width() * image.height();
    if (!(area > 0.0) || !std::isfinite(area))
        return 0.0f;
    const float nit = ProjectorModel::luminanceOf(float(double(prj.mBriRatio / 100.0f * prj.mBrightness) / area), gain);
    return std::isfinite(nit) ? nit : 0.0f;
}

// What the panels after the flat one share: blend sliders that report while
// dragged, the "20.0 %" preset, the title opening only the rule, collisions
// resolved left and right.
LayoutAssistTraits templateTraits()
{
    LayoutAssistTraits t;
    t.blendSlidersTrack = true;
    t.blendPreset20 = QStringLiteral("20.0 %");
    t.titleShowsAllFrames = false;
    t.resetCollisionDir = 0;
    return t;
}

// Projectors on a ring before a curved wall, their columns an image width
// apart less the blend.
double reachOnRing(const ScreenShapeModel *screen, const ProjectorOptics &optics, const QSizeF &image, int)
{
    return layoutestimate::ringReach(screen->mRadius, image.width() * (1.0 - double(screen->mBlendH) / 100.0),
                                     screen->mCollisionMargin.x(), optics, image);
}

// One layout action: what it does to the screen's projectors and layout
// (arrangement included) is one undo step.
class LayoutStep
{
public:
    explicit LayoutStep(LayoutAssistSection *section) : mSection(section), mObj(section->sceneObject())
    {
        mSection->stepBegins();
        if (mObj)
            emit mSection->sigLayoutStep(mObj, true);
    }
    ~LayoutStep()
    {
        if (mObj)
            emit mSection->sigLayoutStep(mObj, false);
        mSection->stepEnds();
    }
    LayoutStep(const LayoutStep &) = delete;
    LayoutStep &operator=(const LayoutStep &) = delete;

private:
    LayoutAssistSection *mSection;
    SceneObject *mObj;
};

} // namespace

bool LayoutAssistSection::splitRoundcaveFaces(const ScreenShapeModel *cave, int count, int rows, const QSizeF &size,
                                              QList<int> *faces, QString *why)
{
    const int cols = int(std::ceil(double(count) / double(qMax(1, rows))));
    switch (roundcaveplan::splitFaces(*cave, cols, size.width(), faces)) {
    case roundcaveplan::Split::NoArea:
        *why = tr("Nothing to lay out: the screen leaves no area for the projector images.");
        return false;
    case roundcaveplan::Split::FullBlend:
        *why = tr("Nothing to lay out: an edge blend of 100 % or more leaves the images no room.");
        return false;
    case roundcaveplan::Split::Done:
        break;
    }
    return true;
}

QSizeF LayoutAssistSection::roundcaveFaceImageSize(const ScreenShapeModel *cave, int rows, float aspect)
{
    return roundcaveplan::imageOfFaces(*cave, cave->mFacePrjCounts, rows, aspect);
}

LayoutAssistSection::Traits LayoutAssistSection::flatTraits()
{
    Traits t;
    t.countPicksRows = true;
    return t;
}

LayoutAssistSection::Traits LayoutAssistSection::curvedTraits()
{
    Traits t = templateTraits();
    t.arcReference = true;
    t.countPicksRows = true;
    t.minQuantityCount = 0;
    t.countRangeFollowsLimit = false;
    t.distanceEditArranges = false;
    t.ruleButtonByClick = true;
    t.distanceCountProgress = false;
    t.distanceDeleteProgress = 30;
    t.layoutArc = &layoutestimate::curvedLayoutArc;
    // Its projectors stand on normals that meet at the arc's centre: images
    // too large stand them all together there.
    t.projectorReach = &reachOnRing;
    return t;
}

LayoutAssistSection::Traits LayoutAssistSection::partialdomeTraits()
{
    Traits t = templateTraits();
    t.countRangeFollowsLimit = false;
    t.pitchRow = false;
    t.positiveLuminanceLimit = true;
    t.distanceSelectTitle = QStringLiteral("Layout Assist");
    // The offsets move the layout by up to half the radius either way.
    t.offsetSpans = [](const ScreenShapeModel *screen) { return QSizeF(screen->mRadius, screen->mRadius); };
    t.distanceEditRaisesBest = true;
    t.startReplansPlannedCount = true;
    t.imagesLightScreen = [](const ScreenShapeModel *screen) {
        auto *dome = dynamic_cast<const PartialdomeModel *>(screen);
        return !dome || dome->lightsBand(dome->mLayoutPrjs);
    };
    return t;
}

bool LayoutAssistSection::ringShadowsLeaveLight(const ScreenShapeModel *screen)
{
    const float share = screen->unlitShare();
    qCDebug(lcScreenPanels) << "ringShadowsLeaveLight:" << screen->mLayoutPrjs.size() << "projectors leave" << share
                            << "dark";
    return share <= 0.01f;
}

float LayoutAssistSection::ringDarkShare(const ScreenShapeModel *screen)
{
    return screen->unlitShare();
}

LayoutAssistSection::Traits LayoutAssistSection::horseshoeTraits()
{
    Traits t = partialdomeTraits();
    // Across the ring some body always shades another's light; a plan whose
    // shadows leave more than a hundredth of the screen dark gives way to
    // smaller images, their overlaps catching the shadows.
    t.imagesLightScreen = &LayoutAssistSection::ringShadowsLeaveLight;
    t.darkShare = &LayoutAssistSection::ringDarkShare;
    t.distanceEditRaisesBest = false;
    t.startReplansPlannedCount = false;
    t.distanceMinimumInMetres = true;
    t.imageSizePlaceholder = QStringLiteral("-");
    t.refuseBeyondReach = true;
    t.blendEditFitsRoom = true;
    t.shortRowsSpread = true;
    t.projectorReach = &reachOnRing;
    // Only a horseshoe without a flat front has the points its layout places on.
    t.layoutRefusal = [](const ScreenShapeModel *screen) {
        // As the horseshoe reads it: a ratio past its range counts as none.
        const float flat = screen->mFlatRatio;
        return dynamic_cast<const HorseshoeModel *>(screen) && std::isfinite(flat) && flat > 0.0f
                   ? tr("A horseshoe with a flat front cannot be laid out automatically: set its flat ratio to 0 %.")
                   : QString();
    };
    return t;
}

LayoutAssistSection::Traits LayoutAssistSection::roundcaveTraits()
{
    Traits t = templateTraits();
    t.pitchRow = false;
    t.splitFaces = &LayoutAssistSection::splitRoundcaveFaces;
    t.faceImageSize = &LayoutAssistSection::roundcaveFaceImageSize;
    t.followOpenFaces = [](ScreenShapeModel *cave) { return roundcaveplan::followOpenFaces(*cave); };
    t.projectorReach = [](const ScreenShapeModel *cave, const ProjectorOptics &, const QSizeF &, int) {
        return roundcaveplan::reach(*cave, globalSettings.roomWidth, globalSettings.roomDepth);
    };
    t.layoutRefusal = [](const ScreenShapeModel *cave) {
        return roundcaveFaces(*cave).allOpen() ? tr("Nothing to lay out: every side of the round cave is open.")
                                               : QString();
    };
    t.startRunsBest = true;
    t.countRangeFollowsLimit = false;
    t.distanceEditRaisesBest = true;
    t.positiveLuminanceLimit = true;
    t.distanceSelectTitle = QStringLiteral("Layout Assist");
    return t;
}

LayoutAssistSection::Traits LayoutAssistSection::cylinderTraits()
{
    Traits t = templateTraits();
    t.arcReference = true;
    t.layoutArc = &layoutestimate::cylinderLayoutArc;
    t.countRangeFollowsLimit = false;
    t.distanceEditRaisesBest = true;
    t.lockYFullStep = true;
    t.shortRowsSpread = true;
    t.spreadCountPicksRows = true;
    t.countImage = &layoutestimate::cylinderRingImage;
    // Across the ring as on a horseshoe.
    t.imagesLightScreen = &LayoutAssistSection::ringShadowsLeaveLight;
    t.darkShare = &LayoutAssistSection::ringDarkShare;
    t.distanceSelectTitle = QStringLiteral("Layout Assist");
    // The same projectors are planned again: names, lenses and keystones stay.
    t.standHeightEdit.replan = true;
    t.standHeightEdit.distanceBest = -1;
    t.installationEdit.best = true;
    t.installationEdit.distanceBest = 1;
    return t;
}

LayoutAssistSection::LayoutAssistSection(QWidget *parent)
    : LayoutAssistSignals(parent), ui(new Ui::LayoutAssistSection), mNumberRegExp(QString::fromLatin1(PanelKit::kNumberPattern))
{
    ui->setupUi(this);
    mFormCountMax = ui->spinBox_QuantityProjectorCount->maximum();
    mLengthUnit = lengthUnit;
    mLengthDecimals = lengthUnitDecimals(mLengthUnit);
    ui->stackedWidget_RullSelection->setCurrentWidget(ui->page_Quantity);
    setDecimalPointComma(this, decimalPointComma);
    // The layout texture belongs to the texture part of the panel.
    for (QWidget *w : {static_cast<QWidget *>(ui->label_BlendingImage), static_cast<QWidget *>(ui->checkBox_BlendImage),
                       static_cast<QWidget *>(ui->label_Texture), static_cast<QWidget *>(ui->frame_LayoutTexture),
                       static_cast<QWidget *>(ui->lineEdit_LayoutTextureFile)})
        w->hide();
    // A typed number counts once, when it is entered: every value re-plans
    // or rebuilds the layout, and the window then shows the screen anew,
    // which would take the half-typed text. Arrow and wheel steps act at once.
    for (QAbstractSpinBox *spin : findChildren<QAbstractSpinBox *>())
        spin->setKeyboardTracking(false);
    connectPairs();
    connect(ui->toolButton_LayoutRule, &QToolButton::clicked, this, [this] {
        if (!mTraits.ruleButtonByClick)
            return;
        const bool collapse = ui->toolButton_LayoutRule->arrowType() == Qt::DownArrow;
        ui->toolButton_LayoutRule->setArrowType(collapse ? Qt::RightArrow : Qt::DownArrow);
        ui->stackedWidget_RullSelection->setVisible(!collapse);
    });
    setTraits(flatTraits());
    setRanges();
    resetUI();
    PanelKit::updateUnitLabels(this, mLengthUnit);
}

LayoutAssistSection::~LayoutAssistSection()
{
    delete ui;
}

void LayoutAssistSection::setTraits(const Traits &traits)
{
    mTraits = traits;
    ui->slider_ScreenBlendHori->setTracking(traits.blendSlidersTrack);
    ui->slider_ScreenBlendVert->setTracking(traits.blendSlidersTrack);
    for (QComboBox *combo : {ui->comboBox_BlendH, ui->comboBox_BlendV})
        combo->setItemText(2, traits.blendPreset20);
    ui->spinBox_QuantityProjectorCount->setMinimum(traits.minQuantityCount);
    for (QWidget *w : {static_cast<QWidget *>(ui->label_75), static_cast<QWidget *>(ui->frame_LayoutOffsetH),
                       static_cast<QWidget *>(ui->label_76), static_cast<QWidget *>(ui->frame_LayoutOffsetV)})
        w->setHidden(!traits.offsetRows);
    for (QWidget *w : {static_cast<QWidget *>(ui->label_23), static_cast<QWidget *>(ui->frame_LayoutPropertyRowPitch)})
        w->setHidden(!traits.pitchRow);

    delete mSections;
    mSections = new PanelKit::Sections(this);
    QList<QWidget *> titleFrames{ui->frame_LayoutEdit, ui->frame_RuleSelection};
    if (traits.titleShowsAllFrames) {
        titleFrames << ui->frame_LayoutProperty << ui->frame_LayoutImage;
    } else {
        // Earlier traits may have folded them away; now they go with the
        // section's body.
        ui->frame_LayoutProperty->show();
        ui->frame_LayoutImage->show();
    }
    mSections->add(ui->toolButton_Layout, ui->toolButton_TextLayout, titleFrames);
    if (!traits.ruleButtonByClick)
        mSections->add(ui->toolButton_LayoutRule, {ui->stackedWidget_RullSelection});
    mSections->add(ui->toolButton_LayoutProperty, {ui->frame_LayoutPropertyEdit});
    mSections->add(ui->toolButton_LayoutImage, {ui->frame_LayoutImageEdit});
    mSections->add(ui->toolButton_LayoutCollision, {ui->frame_LayoutCollisionEdit});
}

// --- the pairs and their two dispatchers

void LayoutAssistSection::connectPairs()
{
    mPairs = {
        {ui->slider_PjnAreaHOffset, ui->spinBox_PjnAreaHOffset, ParamOffsetH},
        {ui->slider_PjnAreaVOffset, ui->spinBox_PjnAreaVOffset, ParamOffsetV},
        {ui->slider_ScreenBlendHori, ui->spinBox_ScreenBlendHori, ParamBlendH},
        {ui->slider_ScreenBlendVert, ui->spinBox_ScreenBlendVert, ParamBlendV},
        {ui->slider_LayoutDistance, ui->spinBox_LayoutDistance, ParamDistanceArrange},
        {ui->slider_LockPjnY, ui->spinBox_LockPjnY, ParamLockPjnY},
        {ui->slider_LockPjnZ, ui->spinBox_LockPjnZ, ParamLockPjnZ},
        {ui->slider_RowPitch, ui->spinBox_RowPitch, ParamRowPitch},
    };
    for (const Pair &pair : qAsConst(mPairs)) {
        if (pair.code == ParamDistanceArrange) {
            // A drag follows the value and arranges once, on release.
            Pair track = pair;
            track.code = ParamDistanceTrack;
            connect(pair.slider, &QAbstractSlider::valueChanged, this, [this, pair, track](int v) {
                onSliderValueChanged(mTraits.distanceSliderArranges ? pair : track, v);
            });
            connect(pair.slider, &QAbstractSlider::sliderReleased, this, [this, pair] {
                if (!mTraits.distanceSliderArranges)
                    onSliderValueChanged(pair, pair.slider->value());
            });
            connect(pair.slider, &QAbstractSlider::actionTriggered, this, [this, pair](int action) {
                if (!mTraits.distanceSliderArranges
                    && (action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub))
                    onSliderValueChanged(pair, pair.slider->sliderPosition());
            });
        } else {
            connect(pair.slider, &QAbstractSlider::valueChanged, this,
                    [this, pair](int v) { onSliderValueChanged(pair, v); });
        }
        connect(pair.spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, pair](double v) { onSpinValueChanged(pair, v); });
        if (pair.code != ParamDistanceArrange && pair.code != ParamRowPitch) {
            connect(pair.slider, &QAbstractSlider::sliderPressed, this, [this, pair] { sliderPressed(pair.code); });
            connect(pair.slider, &QAbstractSlider::sliderReleased, this, [this, pair] {
                // A slider without tracking reports its value after the
                // release: that report records and asks for the entry.
                if (pair.slider->sliderPosition() != pair.slider->value()) {
                    mSliderPressed = false;
                    return;
                }
                sliderReleased(pair.code);
            });
        }
    }
}

void LayoutAssistSection::onSliderValueChanged(const Pair &pair, int position)
{
    if (!mScreen)
        return;
    const float v = PanelKit::sliderToSpin(pair.slider, position, pair.spin);
    // A committed distance lays out anew: its step holds the distance from before.
    std::optional<LayoutStep> step;
    if (pair.code == ParamDistanceArrange)
        step.emplace(this);
    if (!mSliderPressed)
        recordBefore(pair.code);
    writeField(pair.code, v);
    PanelKit::setSpinQuietly(pair.spin, v);
    afterWrite(pair.code, v, true);
}

void LayoutAssistSection::onSpinValueChanged(const Pair &pair, double value)
{
    if (!mScreen || PanelKit::spinRangeEmpty(pair.spin))
        return;
    int position = 0;
    std::optional<LayoutStep> step;
    if (pair.code == ParamDistanceArrange)
        step.emplace(this);
    recordBefore(pair.code);
    writeField(pair.code, float(value));
    if (PanelKit::spinToSlider(pair.spin, value, pair.slider, &position))
        PanelKit::setSliderQuietly(pair.slider, position);
    afterWrite(pair.code, float(value), false);
}

void LayoutAssistSection::writeField(int code, float value)
{
    switch (code) {
    case ParamOffsetH:
        mScreen->mOffsetH = unitToMetre(value, mLengthUnit);
        break;
    case ParamOffsetV:
        mScreen->mOffsetV = unitToMetre(value, mLengthUnit);
        break;
    case ParamBlendH:
        mScreen->mBlendH = value;
        break;
    case ParamBlendV:
        mScreen->mBlendV = value;
        break;
    case ParamDistanceArrange:
    case ParamDistanceTrack:
        mScreen->mLayoutDistance = unitToMetre(value, mLengthUnit);
        break;
    case ParamLockPjnY:
        mLockPjnY = unitToMetre(value, mLengthUnit);
        break;
    case ParamLockPjnZ:
        mLockPjnZ = unitToMetre(value, mLengthUnit);
        break;
    case ParamRowPitch:
        mRowPitch = value;
        break;
    default:
        break;
    }
}

void LayoutAssistSection::afterWrite(int code, float value, bool fromSlider)
{
    const bool askUndo = !(fromSlider && mSliderPressed);
    // A committed offset or blend re-plans as one step with its own entry
    // (a drag re-plans as it goes and is recorded on release).
    std::optional<LayoutStep> step;
    if (askUndo && code >= ParamOffsetH && code <= ParamBlendV)
        step.emplace(this);
    switch (code) {
    case ParamOffsetH:
    case ParamOffsetV:
        slotLayoutChangedByEdit();
        if (askUndo)
            requestUndo(code);
        break;
    case ParamBlendH:
    case ParamBlendV:
        slotLayoutChangedByEdit();
        if (askUndo && mTraits.blendEditFitsRoom && mScreen->mLayoutRule == 1 && hasLayoutProjectors()
            && !mScreen->mQtyModel.isEmpty() && roomFittingSizeLimit() > 1.0f)
            calcBestQuantityLayout(mScreen->mQtyModel, mScreen->mQtyLens);
        if (askUndo)
            requestUndo(code);
        if (mScreen->mLayoutRule == 1)
            emit sigUpdateEdgeBlendTextureBound(mScreen);
        else
            emit sigScreenEdgeBlendChanged(mSceneObj);
        break;
    case ParamDistanceArrange: {
        if (!mTraits.distanceEditArranges) {
            slotLayoutChangedByEdit();
        } else if (hasLayoutProjectors()) {
            if (mTraits.distanceEditRaisesBest)
                mScreen->mLayoutAssisted = true;
            startAutoArrange();
            updateLuminanceValue();
        }
        break;
    }
    case ParamLockPjnY:
    case ParamLockPjnZ:
    case ParamRowPitch:
        if (code != ParamRowPitch && askUndo)
            requestUndo(code);
        applyToEditedRows(code, value);
        break;
    default:
        break;
    }
}

void LayoutAssistSection::applyToEditedRows(int code, float value)
{
    const QList<ProjectorModel *> prjs = editedRowProjectors();
    for (ProjectorModel *prj : prjs) {
        if (code == ParamRowPitch) {
            prj->rotation.setX(value);
            emit sigPrjPosEditChanged(prj);
        } else if (code == ParamLockPjnY) {
            applyLockPjnY(prj);
        } else if (prj->mThrowRatioMin != prj->mThrowRatioMax) {
            applyLockPjnZ(prj);
        }
    }
    if (LayoutRowProperty *record = editedRowProperty()) {
        if (code == ParamRowPitch)
            record->rowPitch = value;
        else if (code == ParamLockPjnY)
            record->lockPjnY = mLockPjnY;
        else
            record->lockPjnZ = mLockPjnZ;
    }
}

QList<ProjectorModel *> LayoutAssistSection::editedRowProjectors() const
{
    QList<ProjectorModel *> out;
    if (!mScreen)
        return out;
    for (ProjectorModel *prj : qAsConst(mScreen->mLayoutPrjs)) {
        if (prj && (mApplyToAllRows || prj->mLayoutRow == mCurLayoutRowInd))
            out.append(prj);
    }
    return out;
}

void LayoutAssistSection::sliderPressed(int code)
{
    mSliderPressed = true;
    recordBefore(code);
}

void LayoutAssistSection::sliderReleased(int code)
{
    mSliderPressed = false;
    if (mScreen)
        requestUndo(code);
}

void LayoutAssistSection::recordBefore(int code)
{
    if (!mScreen)
        return;
    switch (code) {
    case ParamOffsetH:
    case ParamOffsetV:
        mScreen->mOffsetUndo[0] = mScreen->mOffsetH;
        mScreen->mOffsetUndo[1] = mScreen->mOffsetV;
        break;
    case ParamBlendH:
    case ParamBlendV:
        mScreen->mBlendUndo[0] = mScreen->mBlendH;
        mScreen->mBlendUndo[1] = mScreen->mBlendV;
        break;
    case ParamLockPjnY:
    case ParamLockPjnZ:
        mScreen->saveLockPjnUndoState();
        break;
    default:
        break;
    }
}

void LayoutAssistSection::requestUndo(int code)
{
    switch (code) {
    case ParamOffsetH:
    case ParamOffsetV:
        emit sigSetUndoImgOffset(mSceneObj);
        break;
    case ParamBlendH:
    case ParamBlendV:
        emit sigSetUndoEdgeBlend(mSceneObj);
        break;
    case ParamLockPjnY:
    case ParamLockPjnZ:
        emit sigSetUndoLockPjn(mSceneObj);
        break;
    default:
        break;
    }
}

// --- screen, ranges, values

void LayoutAssistSection::setSceneObject(SceneObject *obj)
{
    const SceneObject *before = mSceneObj;
    mSceneObj = obj;
    mScreen = obj ? dynamic_cast<ScreenShapeModel *>(obj->model) : nullptr;
    if (!mScreen)
        mSceneObj = nullptr;
    mSliderPressed = false;
    // Screens of a shape share this panel: the count shown is the one of
    // the screen chosen, not of the screen laid out last.
    if (mSceneObj != before)
        takeLaidOutCount();
    setRanges();
    refreshFromModel();
}

void LayoutAssistSection::setLengthUnit(int unit)
{
    mLengthUnit = unit;
    mLengthDecimals = lengthUnitDecimals(unit);
    setRanges();
    refreshFromModel();
    PanelKit::updateUnitLabels(this, mLengthUnit);
    if (mScreen && mScreen->mLayoutRule == 1)
        showLaidOutImageSize();
}

void LayoutAssistSection::setCommaDecimalPoint(bool comma)
{
    setDecimalPointComma(this, comma);
    refreshFromModel();
}

void LayoutAssistSection::setRanges()
{
    PanelKit::blockEditSignals(this, true, true);
    const float step = lengthUnitStep(mLengthUnit);
    QSizeF spans(globalSettings.roomWidth, globalSettings.roomHeight);
    if (mScreen)
        spans = mTraits.offsetSpans ? mTraits.offsetSpans(mScreen) : QSizeF(mScreen->getWidth(), mScreen->getHeight());
    // A shape a project file left without size offers no offset.
    const float W = std::isfinite(spans.width()) ? float(qMax(0.0, spans.width())) : 0.0f;
    const float H = std::isfinite(spans.height()) ? float(qMax(0.0, spans.height())) : 0.0f;
    // Else the form's top: a count over the limit is refused with a reason.
    ui->spinBox_QuantityProjectorCount->setRange(
        mTraits.minQuantityCount, mTraits.countRangeFollowsLimit ? qMax(1, globalSettings.projectorLimit) : mFormCountMax);
    // Rows beyond the screen's row records would have no settings of their own.
    ui->spinBox_QuantityRows->setMaximum(ScreenShapeModel::kMaxLayoutRows);
    ui->spinBox_DistanceRows->setMaximum(ScreenShapeModel::kMaxLayoutRows);
    for (QDoubleSpinBox *spin : {ui->spinBox_PjnAreaHOffset, ui->spinBox_PjnAreaVOffset, ui->spinBox_LayoutDistance,
                                 ui->spinBox_StandHeight}) {
        spin->setDecimals(mLengthDecimals);
        spin->setSingleStep(step);
    }
    ui->spinBox_PjnAreaVOffset->setRange(-metreToUnit(H, mLengthUnit) / 2.0, metreToUnit(H, mLengthUnit) / 2.0);
    ui->spinBox_PjnAreaHOffset->setRange(-metreToUnit(W, mLengthUnit) / 2.0, metreToUnit(W, mLengthUnit) / 2.0);
    const double minDistance = mTraits.distanceMinimumInMetres ? double(metreToUnit(0.1f, mLengthUnit)) : 0.1;
    ui->spinBox_LayoutDistance->setRange(minDistance, metreToUnit(globalSettings.roomDepth, mLengthUnit));
    keepDistanceInRange();
    ui->spinBox_StandHeight->setRange(0.0, metreToUnit(globalSettings.roomHeight, mLengthUnit));
    for (QDoubleSpinBox *spin : {ui->spinBox_LockPjnY, ui->spinBox_LockPjnZ}) {
        spin->setDecimals(mLengthDecimals);
        spin->setSingleStep(step / 2.0);
    }
    if (mTraits.lockYFullStep)
        ui->spinBox_LockPjnY->setSingleStep(step);
    ui->spinBox_RowPitch->setDecimals(1);
    ui->spinBox_RowPitch->setSingleStep(1.0);
    ui->spinBox_RowPitch->setRange(-180.0, 180.0);
    PanelKit::blockEditSignals(this, false, true);
}

void LayoutAssistSection::keepDistanceInRange()
{
    // The distance laid out is the one the box shows: a room shallower than
    // the screen's distance brings that in too.
    if (!mScreen)
        return;
    const float lowest = mTraits.distanceMinimumInMetres ? 0.1f : unitToMetre(0.1f, mLengthUnit);
    const float kept = mScreen->mLayoutDistance;
    if (kept > globalSettings.roomDepth)
        mScreen->mLayoutDistance = globalSettings.roomDepth;
    else if (kept < lowest)
        mScreen->mLayoutDistance = lowest;
}

void LayoutAssistSection::resetUI()
{
    PanelKit::blockEditSignals(this, true, true);
    ui->comboBox_BlendH->setCurrentIndex(0);
    ui->comboBox_BlendV->setCurrentIndex(0);
    const float blendH = mScreen ? mScreen->mBlendH : 10.0f;
    const float blendV = mScreen ? mScreen->mBlendV : 10.0f;
    setSpinSliderValue(blendH, ui->slider_ScreenBlendHori, ui->spinBox_ScreenBlendHori);
    setSpinSliderValue(blendV, ui->slider_ScreenBlendVert, ui->spinBox_ScreenBlendVert);
    setSpinSliderValue(0.0f, ui->slider_PjnAreaHOffset, ui->spinBox_PjnAreaHOffset);
    setSpinSliderValue(0.0f, ui->slider_PjnAreaVOffset, ui->spinBox_PjnAreaVOffset);
    ui->checkBox_TextureAutoSplit->setChecked(true);
    ui->comboBox_LayoutInstallation->setCurrentIndex(mTraits.resetInstallation);
    setSpinSliderValue(metreToUnit(5.0f, mLengthUnit), ui->slider_LayoutDistance, ui->spinBox_LayoutDistance);
    ui->checkBox_CollisionFree->setChecked(true);
    ui->radioButton_CollisionFreeLeftRight->setChecked(mTraits.resetCollisionDir == 0);
    ui->radioButton_CollisionFreeUpDown->setChecked(mTraits.resetCollisionDir == 1);
    ui->spinBox_StandHeight->setValue(metreToUnit(0.5f, mLengthUnit));
    ui->checkBox_ApplyToAllRows->setChecked(mApplyToAllRows);
    ui->comboBox_LayoutRow->setEnabled(!mApplyToAllRows);
    setButtonColor(ui->pushButton_RowColor, defaultRowColor);
    ui->spinBox_QuantityRows->setValue(1);
    setLineEditNumber(ui->lineEdit_QuantityExpectedLum, 200.0f, 1);
    setLineEditNumber(ui->lineEdit_QuantityLimitImageSize, 300.0f, 1);
    setLineEditNumber(ui->lineEdit_DistanceExpectedLum, 200.0f, 1);
    ui->lineEdit_QuantityImageSize->setText(mTraits.imageSizePlaceholder);
    PanelKit::blockEditSignals(this, false, true);
    collapseAll();
}

void LayoutAssistSection::plugInto(ScreenPanelBase *panel)
{
    auto *host = panel ? panel->findChild<QWidget *>(QStringLiteral("frame_LayoutHost")) : nullptr;
    if (!host || !host->layout())
        return;
    // The panel's title row before the section brings its own names in.
    auto *start = panel->findChild<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"));
    host->layout()->addWidget(this);
    panel->bindLayoutTexture(this);
    panel->setLayoutTextureVisible(false);
    mHosted = true;
    ui->frame_LayoutTitle->hide();
    if (start)
        connect(start, &QPushButton::clicked, this, &LayoutAssistSection::on_pushButton_StartLayoutAssist_clicked);
    collapseAll();
    // The shared signals go on as the panel's own (the panel passes on the
    // image-offset request where it has one).
    using S = LayoutAssistSignals;
    connect(this, &S::sigRequestUpdateScene, panel, &S::sigRequestUpdateScene);
    connect(this, &S::sigStartAutoArrange, panel, &S::sigStartAutoArrange);
    connect(this, &S::sigScreenEdgeBlendChanged, panel, &S::sigScreenEdgeBlendChanged);
    connect(this, &S::sigAddProjectors, panel, &S::sigAddProjectors);
    connect(this, &S::sigDeleteSceneObj, panel, &S::sigDeleteSceneObj);
    connect(this, &S::sigPrjPosEditChanged, panel, &S::sigPrjPosEditChanged);
    connect(this, &S::sigUpdateEdgeBlendTextureBound, panel, &S::sigUpdateEdgeBlendTextureBound);
    connect(this, &S::sigCollisionFreeAuto, panel, &S::sigCollisionFreeAuto);
    connect(this, &S::sigLayoutPrjToScreen, panel, &S::sigLayoutPrjToScreen);
    connect(this, &S::sigPrjLensEditChanged, panel, &S::sigPrjLensEditChanged);
    connect(this, &S::sigSetUndoEdgeBlend, panel, &S::sigSetUndoEdgeBlend);
    connect(this, &S::sigSetUndoStandH, panel, &S::sigSetUndoStandH);
    connect(this, &S::sigSetUndoLockPjn, panel, &S::sigSetUndoLockPjn);
    connect(this, &S::sigPrjCountChanged, panel, &S::sigPrjCountChanged);
    connect(this, &S::sigResetCommandCareTaker, panel, &S::sigResetCommandCareTaker);
    connect(this, &S::sigIncModifyCount, panel, &S::sigIncModifyCount);
    connect(this, &S::sigBeginLoadProgressBar, panel, &S::sigBeginLoadProgressBar);
    connect(this, &S::sigEndLoadProgressBar, panel, &S::sigEndLoadProgressBar);
    connect(this, &S::sigUpdateProgressBar, panel, &S::sigUpdateProgressBar);
    connect(this, &S::sigIncProgressBar, panel, &S::sigIncProgressBar);
    connect(this, &S::sigLayoutStep, panel, &S::sigLayoutStep);
    connect(this, &S::sigLayoutRefused, panel, &S::sigLayoutRefused);
}

void LayoutAssistSection::setEnvironment(int unit, bool comma)
{
    mLengthUnit = unit;
    mLengthDecimals = lengthUnitDecimals(unit);
    if (comma != mDecimalComma)
        setDecimalPointComma(this, comma);
}

void LayoutAssistSection::collapseAll()
{
    mSections->collapseAll();
    // Under the panel's title the section's own frames stay open.
    if (mHosted)
        mSections->setExpanded(ui->toolButton_Layout, true);
    if (mTraits.ruleButtonByClick) {
        ui->toolButton_LayoutRule->setArrowType(Qt::RightArrow);
        ui->stackedWidget_RullSelection->hide();
    }
}

void LayoutAssistSection::showRule(int rule)
{
    const bool quantity = rule == 1;
    if (rule != 1 && rule != 2)
        return;
    ui->stackedWidget_RullSelection->setCurrentWidget(quantity ? ui->page_Quantity : ui->page_Distance);
    (quantity ? ui->pushButton_ByQuantity : ui->pushButton_ByDistance)->setChecked(true);
}

void LayoutAssistSection::refreshFromModel()
{
    if (!mScreen)
        return;
    PanelKit::blockEditSignals(this, true, true);
    ScreenShapeModel *s = mScreen;
    showRule(s->mLayoutRule);
    setSpinSliderValue(metreToUnit(s->mOffsetV, mLengthUnit), ui->slider_PjnAreaVOffset, ui->spinBox_PjnAreaVOffset);
    setSpinSliderValue(metreToUnit(s->mOffsetH, mLengthUnit), ui->slider_PjnAreaHOffset, ui->spinBox_PjnAreaHOffset);
    ui->lineEdit_DistancePrjModel->setText(s->mDistModel);
    ui->lineEdit_DistanceLens->setText(lensPartName(s->mDistLens));
    ui->lineEdit_QuantityModel->setText(s->mQtyModel);
    ui->lineEdit_QuantityLens->setText(lensPartName(s->mQtyLens));
    ui->checkBox_TextureAutoSplit->setChecked(s->mTextureAutoSplit);
    // Values a file may carry out of range show as the nearest allowed one.
    ui->comboBox_BlendH->setCurrentIndex(qBound(0, s->mBlendTypeH, 2));
    ui->comboBox_BlendV->setCurrentIndex(qBound(0, s->mBlendTypeV, 2));
    setBlendHEnabled(ui->comboBox_BlendH->currentIndex() == 0);
    setBlendVEnabled(ui->comboBox_BlendV->currentIndex() == 0);
    setSpinSliderValue(s->mBlendH, ui->slider_ScreenBlendHori, ui->spinBox_ScreenBlendHori);
    setSpinSliderValue(s->mBlendV, ui->slider_ScreenBlendVert, ui->spinBox_ScreenBlendVert);
    ui->comboBox_LayoutInstallation->setCurrentIndex(qBound(0, s->mLayoutInstallation, 1));
    keepDistanceInRange();
    setSpinSliderValue(metreToUnit(s->mLayoutDistance, mLengthUnit), ui->slider_LayoutDistance,
                       ui->spinBox_LayoutDistance);
    ui->checkBox_CollisionFree->setChecked(s->mCollisionFree);
    if (s->mCollisionDir == 0 || s->mCollisionDir == 1) {
        ui->radioButton_CollisionFreeLeftRight->setChecked(s->mCollisionDir == 0);
        ui->radioButton_CollisionFreeUpDown->setChecked(s->mCollisionDir == 1);
    }
    ui->spinBox_StandHeight->setValue(metreToUnit(s->mStandHeight, mLengthUnit));
    mApplyToAllRows = s->mSameForAllRows;
    ui->checkBox_ApplyToAllRows->setChecked(mApplyToAllRows);
    ui->comboBox_LayoutRow->setEnabled(!mApplyToAllRows);
    if (!mApplyToAllRows)
        showChosenRow();
    const bool hasPrjs = hasLayoutProjectors();
    setLockPjnYEnabled(hasPrjs);
    setLockPjnZEnabled(hasPrjs);
    if (mTraits.domeLayout) {
        // The arrangement chose them.
        ui->spinBox_QuantityProjectorCount->setValue(s->mLayoutPrjs.size());
        ui->spinBox_QuantityRows->setValue(s->mRows);
    } else {
        if (mQuantityPrjCount >= ui->spinBox_QuantityProjectorCount->minimum())
            ui->spinBox_QuantityProjectorCount->setValue(mQuantityPrjCount);
        ui->spinBox_QuantityRows->setValue(s->mQtyRows);
    }
    setLineEditNumber(ui->lineEdit_QuantityExpectedLum, s->mQtyLumLimit, 1);
    setLineEditNumber(ui->lineEdit_QuantityLimitImageSize, s->mQtyImageSizeLimit, 1);
    setLineEditNumber(ui->lineEdit_DistanceExpectedLum, s->mDistLumLimit, 1);
    ui->spinBox_DistanceProjectors->setValue(s->mLayoutPrjs.size());
    ui->spinBox_DistanceRows->setValue(s->mRows);
    showLaidOutImageSize();
    PanelKit::blockEditSignals(this, false, true);
    updateLuminanceValue();
}

void LayoutAssistSection::layoutRestored(const ScreenShapeModel *screen, bool refused)
{
    if (refused) {
        // Inside the action its own numbers; after it, those of the action
        // whose arrangement was refused.
        if (screen && screen == mScreen) {
            putBack(mStepDepth > 0 ? mStepKept : mArrangeKept);
            refreshFromModel();
        }
        return;
    }
    if (screen && screen == mScreen)
        takeLaidOutCount();
}

void LayoutAssistSection::takeLaidOutCount()
{
    // A dome's planned count is its arrangement's; a count given is the one typed.
    if (mScreen && hasLayoutProjectors() && mScreen->mLayoutRule == 1
        && !(mTraits.domeLayout && mScreen->mLayoutAssisted))
        mQuantityPrjCount = mScreen->mLayoutPrjs.size();
}

LayoutAssistSection::KeptNumbers LayoutAssistSection::keptNumbers() const
{
    return {mSceneObj, mQuantityPrjCount, mDistancePrjCount};
}

void LayoutAssistSection::putBack(std::optional<KeptNumbers> &kept)
{
    if (kept && kept->screen && kept->screen == mSceneObj) {
        mQuantityPrjCount = kept->quantityCount;
        mDistancePrjCount = kept->distanceCount;
    }
    kept.reset();
}

void LayoutAssistSection::retranslate()
{
    // The form's retranslation put its placeholders back.
    for (QComboBox *combo : {ui->comboBox_BlendH, ui->comboBox_BlendV})
        combo->setItemText(2, mTraits.blendPreset20);
    PanelKit::updateUnitLabels(this, mLengthUnit);
    const int row = mCurLayoutRowInd;
    fillRowCombo(rowCount());
    if (row < ui->comboBox_LayoutRow->count()) {
        const QSignalBlocker blocker(ui->comboBox_LayoutRow);
        ui->comboBox_LayoutRow->setCurrentIndex(row);
        mCurLayoutRowInd = row;
    }
    if (mScreen) {
        ui->lineEdit_LayoutTextureFile->setText(mScreen->mGroupTexturePath.isEmpty() ? tr("<Empty>")
                                                                                    : mScreen->mGroupTexturePath);
    }
    showLaidOutImageSize();
    updateLuminanceValue();
}

void LayoutAssistSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        PanelKit::retranslate(*this, this, this, mLengthUnit, true, [this] { ui->retranslateUi(this); });
        retranslate();
    }
    QWidget::changeEvent(event);
}

void LayoutAssistSection::setLockPjnYEnabled(bool enabled)
{
    ui->slider_LockPjnY->setEnabled(enabled);
    ui->spinBox_LockPjnY->setEnabled(enabled);
}

void LayoutAssistSection::setLockPjnZEnabled(bool enabled)
{
    ui->slider_LockPjnZ->setEnabled(enabled);
    ui->spinBox_LockPjnZ->setEnabled(enabled);
}

void LayoutAssistSection::setBlendHEnabled(bool enabled)
{
    ui->slider_ScreenBlendHori->setEnabled(enabled);
    ui->spinBox_ScreenBlendHori->setEnabled(enabled);
}

void LayoutAssistSection::setBlendVEnabled(bool enabled)
{
    ui->slider_ScreenBlendVert->setEnabled(enabled);
    ui->spinBox_ScreenBlendVert->setEnabled(enabled);
}

bool LayoutAssistSection::hasLayoutProjectors() const
{
    return mScreen && !mScreen->mLayoutPrjs.isEmpty();
}

// --- rule buttons, Start

void LayoutAssistSection::chooseRule(int rule)
{
    if (mScreen)
        mScreen->mLayoutRule = rule;
    ui->stackedWidget_RullSelection->setCurrentWidget(rule == 1 ? ui->page_Quantity : ui->page_Distance);
    if (!mTraits.ruleButtonByClick && !ui->toolButton_LayoutRule->isChecked())
        ui->toolButton_LayoutRule->setChecked(true);
    ui->stackedWidget_RullSelection->show();
}

void LayoutAssistSection::on_pushButton_ByQuantity_clicked()
{
    chooseRule(1);
}

void LayoutAssistSection::on_pushButton_ByDistance_clicked()
{
    chooseRule(2);
}

void LayoutAssistSection::on_pushButton_StartLayoutAssist_clicked()
{
    if (!mScreen)
        return;
    const LayoutStep step(this);
    ScreenShapeModel *s = mScreen;
    if (s->mLayoutRule == 1) {
        if (s->mLayoutPrjs.isEmpty()) {
            selectQuantityProjector();
        } else if (!s->mQtyModel.isEmpty() && mTraits.startRunsBest) {
            calcBestQuantityLayout(s->mQtyModel, s->mQtyLens);
        } else if (!s->mQtyModel.isEmpty() && mTraits.domeLayout) {
            // The dome may have changed since its layout. A count its
            // arrangement planned is planned anew, as Best does; a count or
            // layers the user typed stay, their images sized for the dome
            // as it is now.
            if (s->mLayoutAssisted && s->mTypedLayers <= 0) {
                emit sigIncModifyCount();
                calcBestQuantityLayout(s->mQtyModel, s->mQtyLens);
            } else if (s->mLayoutAssisted ? setLayoutRows() : replanQuantityGrid()) {
                emit sigUpdateEdgeBlendTextureBound(s);
            }
        } else if (!s->mQtyModel.isEmpty() && mTraits.startReplansPlannedCount) {
            if (s->mCountPlanned) {
                // Rows typed after the plan are typed again on the new plan.
                const bool rowsTyped = s->mPlanRowsTyped;
                const int rows = s->mQtyRows;
                emit sigIncModifyCount();
                if (calcBestQuantityLayout(s->mQtyModel, s->mQtyLens) && rowsTyped && mScreen == s) {
                    s->mPlanRowsTyped = true;
                    if (s->mQtyRows != rows) {
                        s->mQtyRows = rows;
                        showQuantityCounts();
                        if (setLayoutRows())
                            emit sigUpdateEdgeBlendTextureBound(s);
                    }
                }
            } else if (replanQuantityGrid()) {
                emit sigUpdateEdgeBlendTextureBound(s);
            }
        } else if (!s->mQtyModel.isEmpty()) {
            const int rows = qMax(1, s->mQtyRows);
            const int cols = int(std::ceil(double(mQuantityPrjCount) / rows));
            qCDebug(lcScreenPanels) << "Layout rows = " << rows << ", cols = " << cols;
            // A count its rows do not divide stands as typed where the grid
            // may be uneven.
            const bool uneven = (mTraits.countPicksRows || mTraits.shortRowsSpread)
                                && mQuantityPrjCount == s->mLayoutPrjs.size();
            // The grid is planned anew for the screen as it is now (its size
            // may have changed since), as the count typed again would.
            if (rows * cols == s->mLayoutPrjs.size() || uneven) {
                if (replanQuantityGrid())
                    emit sigUpdateEdgeBlendTextureBound(s);
            } else {
                emit sigIncModifyCount();
                calcBestQuantityLayout(s->mQtyModel, s->mQtyLens);
            }
        } else {
            ProjectorModel *first = s->mLayoutPrjs.first();
            s->mQtyModel = first->mModelName;
            s->mQtyLens = first->mLensPartName;
            ui->lineEdit_QuantityModel->setText(s->mQtyModel);
            ui->lineEdit_QuantityLens->setText(lensPartName(s->mQtyLens));
            ui->lineEdit_LayoutTextureFile->clear();
            emit sigIncModifyCount();
            calcBestQuantityLayout(s->mQtyModel, s->mQtyLens);
        }
    } else if (s->mLayoutRule == 2) {
        if (s->mLayoutPrjs.isEmpty())
            selectDistanceProjector();
        else
            startAutoArrange();
    }
    emit sigIncModifyCount();
}

// --- rule by quantity

float LayoutAssistSection::projectorAspectOf(const QString &modelName) const
{
    const int brand = getBrandOfModel(modelName);
    if (brand < 0 || brand > 1)
        return 1.0f;
    const QPair<int, int> res = prjModelResolutions[brand].value(modelName, qMakePair(-1, -1));
    // A resolution with a side of zero or less counts as none.
    if (res.first <= 0 || res.second <= 0)
        return 1.0f;
    return float(res.first) / float(res.second);
}

bool LayoutAssistSection::ruleModelUsable(const QString &modelName)
{
    if (modelName.isEmpty()) {
        refuse(tr("Please select projector model before Start."));
        return false;
    }
    if (getBrandOfModel(modelName) < 0) {
        refuse(tr("The projector model %1 is not in the projector databases.").arg(modelName));
        return false;
    }
    return true;
}

int LayoutAssistSection::otherScreensProjectorCount() const
{
    int own = 0;
    if (mScreen) {
        for (ProjectorModel *prj : qAsConst(mScreen->mLayoutPrjs)) {
            if (prj && modelRegistry.projectors.models.contains(prj))
                ++own;
        }
    }
    return modelRegistry.projectors.size() - own;
}

QString LayoutAssistSection::beyondReachReason()
{
    return tr("No image size lets the projectors of this model stand inside the screen clear of each other's light: "
              "choose a model or lens with a shorter throw, or lay the screen out by distance.");
}

bool LayoutAssistSection::calcBestQuantityLayout(const QString &modelName, const QString &lensName)
{
    if (!mScreen || modelName.isEmpty() || getBrandOfModel(modelName) < 0 || !layoutAllowed())
        return false;
    // Best keeps the projectors in the room: where the plan stands them
    // outside, smaller images (more of them) bring them nearer their screen.
    // So too where the images, as the room lets them stand, leave the
    // screen dark.
    constexpr int kRoomFits = 8;
    float sizeLimit = mScreen->mQtyImageSizeLimit;
    // Smaller images stand their projectors nearer the screen; on a
    // sphere's band that draws them together toward its centre. Of the
    // plans tried, the last of those that leave the fewest bodies together
    // stands.
    // Where shadows leave the screen dark, of the plans that leave the
    // fewest bodies together the least dark one stands.
    float keptLimit = NAN;
    int keptCrowding = 0;
    float keptDark = 0.0f;
    for (int fit = 0;; ++fit) {
        if (!applyBestPlan(modelName, lensName, &sizeLimit))
            return false;
        if (!mScreen)
            return false;
        const int crowding = crowdingLeft();
        float smaller = roomFittingSizeLimit();
        // a plan standing bodies outside the room is no lighter for it
        float dark = 0.0f;
        if (mTraits.darkShare)
            dark = smaller > 1.0f ? std::numeric_limits<float>::infinity() : mTraits.darkShare(mScreen);
        if (std::isnan(keptLimit) || crowding < keptCrowding || (crowding == keptCrowding && dark <= keptDark)) {
            keptLimit = sizeLimit;
            keptCrowding = crowding;
            keptDark = dark;
        }
        if (!(smaller > 1.0f))
            smaller = unlitSizeLimit();
        if (fit >= kRoomFits || !(smaller > 1.0f) || !(smaller < sizeLimit)) {
            if (keptLimit == sizeLimit)
                return true;
            qCDebug(lcScreenPanels) << "calcBestQuantityLayout: smaller images crowd the bodies or leave more dark,"
                                    << "size limit back to" << keptLimit;
            sizeLimit = keptLimit;
            return applyBestPlan(modelName, lensName, &sizeLimit) && mScreen;
        }
        qCDebug(lcScreenPanels) << "calcBestQuantityLayout: projectors outside the room, size limit" << sizeLimit
                                << "->" << smaller;
        sizeLimit = smaller;
    }
}

int LayoutAssistSection::crowdingLeft() const
{
    if (!mTraits.imagesLightScreen || !mScreen->mCollisionFree)
        return 0;
    QList<QList<int>> groups;
    const QVector3D m = mScreen->mCollisionMargin;
    return findCollisionGroups(mScreen->mLayoutPrjs, m.x(), m.y(), m.z(), groups);
}

float LayoutAssistSection::unlitSizeLimit() const
{
    if (!mTraits.imagesLightScreen || !mScreen->mLayoutImageSize.isValid() || mScreen->mLayoutPrjs.isEmpty()
        || mTraits.imagesLightScreen(mScreen))
        return 0.0f;
    return layoutestimate::sizeLimitBelow(mScreen->mLayoutImageSize);
}

float LayoutAssistSection::roomFittingSizeLimit() const
{
    // A dome's arrangement lays it out later.
    if (mTraits.domeLayout || !mScreen->mLayoutImageSize.isValid() || mScreen->mLayoutPrjs.isEmpty())
        return 0.0f;
    const QList<layoutreport::OutsideProjector> outside = layoutreport::layoutOutsideRoom(currentSpace, *mScreen);
    float most = 0.0f;
    for (const layoutreport::OutsideProjector &o : outside) {
        if (o.shrink < 0.0f)
            return 0.0f;
        most = std::max(most, o.shrink);
    }
    const ProjectorModel *ref = mScreen->mLayoutPrjs.first();
    const float throwDistance = ref ? ref->mProjDistance : 0.0f;
    if (outside.isEmpty() || !(throwDistance > most))
        return 0.0f;
    return layoutestimate::sizeLimitForNearerThrow(mScreen->mLayoutImageSize, throwDistance, most);
}

bool LayoutAssistSection::applyBestPlan(const QString &modelName, const QString &lensName, float *sizeLimitIO)
{
    const float aspect = projectorAspectOf(modelName);
    if (mTraits.arcReference)
        qCDebug(lcScreenPanels) << "calcBestQuantityLayout: Screen aspect = "
                 << (mScreen->getHeight() > 0.0f ? mScreen->getWidth() / mScreen->getHeight() : 0.0f)
                 << ", prj Acpect = " << aspect << ", limitSize = " << mScreen->mQtyImageSizeLimit;
    // Where the projectors must stand within reach of their screen, images
    // too large for that are left out of the choice.
    std::optional<ProjectorOptics> probe;
    if (mTraits.projectorReach)
        probe = probeOptics(modelName, lensName);
    float &sizeLimit = *sizeLimitIO;
    int count = 0, rows = 1;
    QList<int> faces;
    for (int attempt = 0;; ++attempt) {
        const QPair<int, int> best =
            mScreen->calcBestQuantityLayout(aspect, sizeLimit, mScreen->mQtyLumLimit, modelName, lensName);
        if (mTraits.arcReference)
            qCDebug(lcScreenPanels) << "layout geo = " << best;
        count = best.first;
        rows = qBound(1, best.second, int(ScreenShapeModel::kMaxLayoutRows));
        QSizeF image;
        if (mTraits.splitFaces) {
            // The faces are planned from the grid's image: refused before
            // anything is written.
            const QSizeF size = mScreen->calcPerImageSize(count, rows, aspect);
            QString why;
            if (!imagesFit(size))
                return false;
            if (!mTraits.splitFaces(mScreen, count, rows, size, &faces, &why)) {
                refuse(why);
                return false;
            }
            count = 0;
            for (int columns : qAsConst(faces))
                count += columns * rows;
            qCDebug(lcScreenPanels) << "imgSize = " << size << ", faces = " << faces;
            image = roundcaveplan::imageOfFaces(*mScreen, faces, rows, aspect);
        } else if (probe) {
            image = mScreen->calcPerImageSize(count, rows, aspect);
        }
        if (!probe)
            break;
        const double reach = mTraits.projectorReach(mScreen, *probe, image, (count + rows - 1) / rows);
        const double distance =
            layoutestimate::throwForImage(probe->throwRatio, image, probe->panelAspectValue());
        // The limit brought down for the reach that no count meets: Best's
        // answer would be one image over the whole screen, further out still.
        if (attempt > 0 && mTraits.refuseBeyondReach && layoutestimate::aboveSizeLimit(image, sizeLimit)) {
            refuse(beyondReachReason());
            return false;
        }
        if (!std::isfinite(reach) || !(distance > reach))
            break;
        // Smaller images until their projectors stand within reach; a reach
        // that is none yet (projectors side by side on a ring ask for a
        // ring wide enough) only steps down. The user's limit is lowered
        // rather than the plan refused at once: inside a round cave a
        // projector stands before the opposite side (or the room's wall
        // where that side is open), so a lens of long throw fits only with
        // smaller images, more of them. Each step takes a tenth off at
        // least, twenty down to an eighth of the limit; a plan still out of
        // reach there asks for another lens, and is refused.
        const float smaller = layoutestimate::sizeLimitWithinReach(sizeLimit, image, reach, distance);
        if (attempt >= 20 || !(smaller > 1.0f)) {
            refuse(tr("The projectors of this model would stand outside the screen's space: "
                                  "choose a smaller image size limit or another lens."));
            return false;
        }
        sizeLimit = smaller;
    }
    const int countBefore = mQuantityPrjCount;
    const int rowsBefore = mScreen->mQtyRows;
    const QList<int> facesBefore = mScreen->mFacePrjCounts;
    const int layersBefore = mScreen->mTypedLayers;
    // A dome's plan gives rows; its arrangement counts the projectors and
    // finds the layers.
    if (mTraits.domeLayout)
        mScreen->mLayoutAssisted = true;
    mScreen->mTypedLayers = 0;
    mQuantityPrjCount = count;
    mScreen->mQtyRows = rows;
    if (mTraits.splitFaces)
        mScreen->mFacePrjCounts = faces;
    showQuantityCounts();
    if (!quantityProjectorCountChanged(modelName, lensName) && mScreen) {
        mQuantityPrjCount = countBefore;
        mScreen->mQtyRows = rowsBefore;
        mScreen->mFacePrjCounts = facesBefore;
        mScreen->mTypedLayers = layersBefore;
        showQuantityCounts();
        return false;
    }
    if (mScreen) {
        mScreen->mCountPlanned = true;
        mScreen->mPlanRowsTyped = false;
    }
    return mScreen != nullptr;
}

ProjectorOptics LayoutAssistSection::probeOptics(const QString &modelName, const QString &lensName)
{
    return readProjectorOptics(modelName, qMakePair(LensOfficial, lensName));
}

void LayoutAssistSection::refuse(const QString &why)
{
    // The open layout step puts back what the action changed so far.
    if (mSceneObj)
        emit sigLayoutRefused(mSceneObj);
    mStepRefused = mStepDepth > 0;
    showProductMessage(why);
}

void LayoutAssistSection::stepBegins()
{
    if (mStepDepth++ > 0)
        return;
    mStepKept = keptNumbers();
    mStepArranges = false;
}

void LayoutAssistSection::stepEnds()
{
    if (mStepDepth > 0 && --mStepDepth > 0)
        return;
    // An arrangement this action started may yet be refused.
    mArrangeKept.reset();
    if (mStepArranges && !mStepRefused)
        mArrangeKept = mStepKept;
    mStepArranges = false;
    // The refused action's values were put back: the panel shows them.
    if (mStepRefused) {
        mStepRefused = false;
        putBack(mStepKept);
        refreshFromModel();
    }
    mStepKept.reset();
}

bool LayoutAssistSection::layoutAllowed()
{
    const QString why = mScreen && mTraits.layoutRefusal ? mTraits.layoutRefusal(mScreen) : QString();
    if (why.isEmpty())
        return true;
    refuse(why);
    return false;
}

bool LayoutAssistSection::arrangementAllowed()
{
    if (!mScreen || !layoutAllowed())
        return false;
    // The arrangement measures its reference image on the screen.
    if (!mScreen->isActive()) {
        refuse(tr("The screen is switched off: switch it on to lay projectors out on it."));
        return false;
    }
    // A dome's size is checked by its arrangement.
    if (mTraits.domeLayout)
        return true;
    const float w = mScreen->getWidth(), h = mScreen->getHeight();
    return imagesFit(QSizeF(std::isfinite(w) ? double(w) : 0.0, std::isfinite(h) ? double(h) : 0.0));
}

void LayoutAssistSection::showQuantityCounts()
{
    const QSignalBlocker b1(ui->spinBox_QuantityRows);
    const QSignalBlocker b2(ui->spinBox_QuantityProjectorCount);
    if (mScreen)
        ui->spinBox_QuantityRows->setValue(mScreen->mQtyRows);
    ui->spinBox_QuantityProjectorCount->setValue(mQuantityPrjCount);
}

bool LayoutAssistSection::quantityPlanAllowed(int count, const QSizeF &size)
{
    // A dome's arrangement measures the reference image.
    if (mTraits.domeLayout ? !arrangementAllowed() : !layoutAllowed())
        return false;
    if (count <= 0) {
        refuse(tr("Nothing to lay out: the projector count is 0."));
        return false;
    }
    const int limit = globalSettings.projectorLimit;
    // The new layout replaces this screen's projectors; the others stay.
    if (otherScreensProjectorCount() + count > limit) {
        refuse(tr("Exceed maximum projectors (%1)").arg(limit));
        return false;
    }
    return imagesFit(size);
}

bool LayoutAssistSection::imagesFit(const QSizeF &size)
{
    // Images that overlap wholly leave nothing to tile with.
    if (mScreen && !(mScreen->mBlendH < 100.0f && mScreen->mBlendV < 100.0f)) {
        refuse(tr("Nothing to lay out: an edge blend of 100 % or more leaves the images no room."));
        return false;
    }
    const double w = size.width(), h = size.height();
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0)) {
        refuse(tr("Nothing to lay out: the screen leaves no area for the projector images."));
        return false;
    }
    return true;
}

int LayoutAssistSection::spreadSizedCount(int count, int rows) const
{
    // Short rows spread their images: each is as wide as the shortest row's.
    if (!mTraits.shortRowsSpread || count <= 0)
        return count;
    rows = std::max(1, rows);
    const QList<int> rowCols = rowColumnsForCount(count, rows, (count + rows - 1) / rows);
    return rowCols.isEmpty() ? count : rows * *std::min_element(rowCols.cbegin(), rowCols.cend());
}

QSizeF LayoutAssistSection::planImageSize(int count, int rows, float aspect) const
{
    if (mTraits.faceImageSize)
        return mTraits.faceImageSize(mScreen, rows, aspect);
    if (mTraits.countPicksRows && count % std::max(1, rows) != 0)
        return mScreen->unevenGridImageSize(count, rows, aspect);
    return mScreen->calcPerImageSize(count, rows, aspect);
}

QSizeF LayoutAssistSection::grownGridImage(const QSizeF &image, const QString &modelName, const QString &lensName,
                                          int count, int rows, float aspect) const
{
    if (!mTraits.countImage || !image.isValid())
        return image;
    rows = std::max(1, rows);
    return mTraits.countImage(mScreen, probeOptics(modelName, lensName), image, (count + rows - 1) / rows, rows,
                              aspect);
}

QSizeF LayoutAssistSection::countGridImage(int count, int rows, float aspect, const QString &modelName,
                                           const QString &lensName) const
{
    return grownGridImage(planImageSize(spreadSizedCount(count, rows), rows, aspect), modelName, lensName, count,
                          rows, aspect);
}

bool LayoutAssistSection::beyondReach(const QSizeF &image, int cols) const
{
    const ProjectorOptics optics = probeOptics(mScreen->mQtyModel, mScreen->mQtyLens);
    const double reach = mTraits.projectorReach(mScreen, optics, image, cols);
    const double distance = layoutestimate::throwForImage(optics.throwRatio, image, optics.panelAspectValue());
    return std::isfinite(reach) && distance > reach;
}

bool LayoutAssistSection::quantityProjectorCountChanged(const QString &modelName, const QString &lensName)
{
    if (!mScreen)
        return true;
    qCDebug(lcScreenPanels).noquote() << "quantityProjectorCountChanged: modelName = " + modelName + ", lensName = " + lensName;
    if (modelName.isEmpty() || getBrandOfModel(modelName) < 0)
        return true;
    const float aspect = projectorAspectOf(modelName);
    ScreenShapeModel *s = mScreen;
    const int rowsBefore = s->mQtyRows;
    // A count the rows do not divide is laid out in the rows that make its
    // images smallest, as the plan chooses its grid.
    if (mTraits.countPicksRows && mQuantityPrjCount > 0 && mQuantityPrjCount % qMax(1, s->mQtyRows) != 0) {
        s->mQtyRows = s->rowsForCount(mQuantityPrjCount, qMax(1, s->mQtyRows), aspect);
        showQuantityCounts();
    }
    if (mTraits.shortRowsSpread && mTraits.spreadCountPicksRows && mQuantityPrjCount > 0
        && mQuantityPrjCount % qMax(1, s->mQtyRows) != 0) {
        s->mQtyRows = s->spreadRowsForCount(mQuantityPrjCount, qMax(1, s->mQtyRows), aspect);
        showQuantityCounts();
    }
    // Fewer projectors than the rows would leave rows empty and the images
    // bunched in the others: each takes a row of its own instead (a full or
    // half dome's arrangement fits its layers to the count itself).
    if (const int fewer = rowsForFewer(mQuantityPrjCount, qMax(1, s->mQtyRows));
        !mTraits.domeLayout && fewer != qMax(1, s->mQtyRows)) {
        s->mQtyRows = fewer;
        showQuantityCounts();
    }
    int rows = qMax(1, s->mQtyRows);
    // Sides opened or closed since the plan: its faces follow them.
    const QList<int> facesBefore = s->mFacePrjCounts;
    const int countBefore = mQuantityPrjCount;
    bool facesRefitted = false;
    // A row short of images covers its faces with the columns it has.
    const auto refittedImage = [&] {
        const int places = rows * ((mQuantityPrjCount + rows - 1) / rows);
        if (places > mQuantityPrjCount)
            return roundcaveplan::imageCoveringFaces(
                *s, RoundcaveModel::shortRowFaces(s->mFacePrjCounts, s->getWidth(), s->mDepth,
                                                  places - mQuantityPrjCount),
                rows, aspect);
        return roundcaveplan::imageCoveringFaces(*s, s->mFacePrjCounts, rows, aspect);
    };
    if (mTraits.followOpenFaces && mTraits.followOpenFaces(s)) {
        mQuantityPrjCount = 0;
        for (int columns : qAsConst(s->mFacePrjCounts))
            mQuantityPrjCount += columns * rows;
        showQuantityCounts();
    } else if (mTraits.splitFaces) {
        // A count the faces' plan does not hold: each projector a place of
        // its own, the columns spread over the closed faces. A face left
        // few columns takes images as wide as its share of it; rows of
        // images that tall would stand past the screen's top and bottom,
        // so the count takes fewer rows, each with more columns.
        const RoundcaveFaces sides = roundcaveFaces(*s);
        const float kept = 1.0f - s->mBlendV / 100.0f;
        for (;; --rows) {
            s->mFacePrjCounts =
                facesForCount((mQuantityPrjCount + rows - 1) / rows, facesBefore, sides.lengths, sides.open);
            // Faces given other columns than planned: the image covers each.
            facesRefitted = s->mFacePrjCounts != facesBefore;
            if (rows == 1 || !facesRefitted)
                break;
            const QSizeF image = refittedImage();
            if (!image.isValid() || !(float(rows - 1) * float(image.height()) * kept > s->getHeight()))
                break;
        }
        if (rows != qMax(1, s->mQtyRows)) {
            s->mQtyRows = rows;
            showQuantityCounts();
        }
    }
    // Refused before anything is deleted.
    const int sized = spreadSizedCount(mQuantityPrjCount, rows);
    QSizeF size = mTraits.splitFaces && facesRefitted ? refittedImage() : planImageSize(sized, rows, aspect);
    if (mCountTyped)
        size = grownGridImage(size, modelName, lensName, mQuantityPrjCount, rows, aspect);
    if (!quantityPlanAllowed(mQuantityPrjCount, size)) {
        s->mFacePrjCounts = facesBefore;
        s->mQtyRows = rowsBefore;
        mQuantityPrjCount = countBefore;
        showQuantityCounts();
        return false;
    }
    // A dome's arrangement adds the others to the reference projector,
    // unless the user gave the count.
    const bool sameModel = std::all_of(s->mLayoutPrjs.cbegin(), s->mLayoutPrjs.cend(),
                                       [&modelName](const ProjectorModel *prj) {
                                           return prj && prj->mModelName == modelName;
                                       });
    const bool keepFirst = mReplanKeepsProjectors && !mTraits.domeLayout && sameModel;
    replaceProjectors(modelName, lensName, mTraits.domeLayout && s->mLayoutAssisted ? 1 : mQuantityPrjCount,
                      keepFirst);
    if (mScreen != s || s->mLayoutPrjs.isEmpty()) {
        // The model gave no projector objects.
        emit sigEndLoadProgressBar();
        updateLuminanceValue();
        return true;
    }
    s->mLayoutImageSize = size;
    s->mRows = rows;
    s->mCols = int(std::ceil(double(mQuantityPrjCount) / rows));
    s->calcPrjPosRatio(size.width(), size.height(), &mPosRatios);
    emit sigIncProgressBar(10);
    quantitySetupPrjPos();
    if (!imagesInRoom()) {
        emit sigEndLoadProgressBar();
        return false;
    }
    // The new plan's image until the projectors cast theirs.
    showQuantityImageSize(size);
    updateLuminanceValue();
    emit sigUpdateEdgeBlendTextureBound(s);
    emit sigEndLoadProgressBar();
    return true;
}

bool LayoutAssistSection::imagesInRoom()
{
    // The refusal puts back what the action laid out.
    const ProjectorModel *behind = mScreen ? layoutreport::imageCentreBehindWall(currentSpace, *mScreen) : nullptr;
    if (!behind)
        return true;
    refuse(layoutreport::screenOutsideText(*mScreen, behind));
    return false;
}

bool LayoutAssistSection::setLayoutRows()
{
    if (!hasLayoutProjectors())
        return true;
    if (!layoutAllowed())
        return false;
    ScreenShapeModel *s = mScreen;
    if (mTraits.followOpenFaces) {
        // Faces that changed since the plan change the count: built anew.
        const QList<int> faces = s->mFacePrjCounts;
        if (mTraits.followOpenFaces(s)) {
            s->mFacePrjCounts = faces;
            return quantityProjectorCountChanged(s->mQtyModel, s->mQtyLens);
        }
    }
    const int rows = qMax(1, s->mQtyRows);
    // More rows than the count fills (1 in 2, 6 in 4) plan no grid: the
    // screen is not what leaves the images no area.
    if (mTraits.countPicksRows && ScreenShapeModel::lastRowCount(mQuantityPrjCount, rows) <= 0) {
        refuse(tr("Too many rows for the projector count: one of the %1 rows would get no projector. Choose fewer "
                  "rows or more projectors.")
                   .arg(rows));
        return false;
    }
    const int cols = int(std::ceil(double(mQuantityPrjCount) / rows));
    const float aspect = float(s->mLayoutPrjs.first()->getPanelAspectValue());
    // A typed count is sized as Start sizes the grid again, so that Start
    // keeps what a rows, stand height or blend edit laid out. The plan's
    // count keeps images sized for full rows: spreading its short row grows
    // them (14 in 3 rows: a fifth wider), which may stand a ring's
    // projectors outside it.
    const QSizeF size =
        s->mCountPlanned ? grownGridImage(planImageSize(mQuantityPrjCount, rows, aspect), s->mQtyModel, s->mQtyLens,
                                          mQuantityPrjCount, rows, aspect)
                         : countGridImage(mQuantityPrjCount, rows, aspect, s->mQtyModel, s->mQtyLens);
    // A shape or blend edit that leaves no image area keeps the projectors
    // where they stand.
    if (!imagesFit(size))
        return false;
    applyQuantityGrid(rows, cols, size);
    return true;
}

bool LayoutAssistSection::replanQuantityGrid()
{
    if (!hasLayoutProjectors() || !ruleModelUsable(mScreen->mQtyModel))
        return false;
    ScreenShapeModel *s = mScreen;
    const int rows = qMax(1, s->mQtyRows);
    const int cols = int(std::ceil(double(mQuantityPrjCount) / rows));
    const float aspect = projectorAspectOf(s->mQtyModel);
    // Kept as a count typed again is: grown where its bodies would crowd.
    const QSizeF size = countGridImage(mQuantityPrjCount, rows, aspect, s->mQtyModel, s->mQtyLens);
    if (!quantityPlanAllowed(mQuantityPrjCount, size))
        return false;
    // Where a plan beyond its projectors' reach is refused, so is the plan's
    // count again: the screen may have shrunk under them. A typed count
    // stands as typed.
    if (mTraits.refuseBeyondReach && mTraits.projectorReach && s->mCountPlanned && beyondReach(size, cols)) {
        refuse(beyondReachReason());
        return false;
    }
    applyQuantityGrid(rows, cols, size);
    return imagesInRoom();
}

void LayoutAssistSection::applyQuantityGrid(int rows, int cols, const QSizeF &size)
{
    ScreenShapeModel *s = mScreen;
    s->mRows = rows;
    s->mCols = cols;
    s->calcPrjPosRatio(size.width(), size.height(), &mPosRatios);
    s->mLayoutImageSize = size;
    quantitySetupPrjPos();
    // The new plan's image until the projectors cast theirs.
    showQuantityImageSize(size);
    updateLuminanceValue();
}

void LayoutAssistSection::quantitySetupPrjPos()
{
    if (mTraits.arcReference)
        qCDebug(lcScreenPanels) << "quantitySetupPrjPos: ";
    if (!hasLayoutProjectors())
        return;
    ScreenShapeModel *s = mScreen;
    ProjectorModel *ref = s->mLayoutPrjs.first();
    ref->setInstallation(s->mLayoutInstallation);
    // Placed from where a new projector starts: facing the screen, lens
    // centred, zoom at its default. The reference's pitch is the rows'
    // pitch and its throw ratio the distance, so a pitch or a zoom left from
    // the layout before (a body stepped back along its axis) would make
    // Start differ from a fresh layout. (A dome's arrangement sets its own
    // pitch and lens; its distance follows the zoom, which a half dome's
    // lowest layer changes as it stands back.)
    for (ProjectorModel *prj : qAsConst(s->mLayoutPrjs)) {
        prj->mZoom = globalSettings.defaultPrjZoom;
        prj->updateThrowRatio();
        if (mTraits.domeLayout)
            continue;
        prj->mLensShift.shiftV = 0.0f;
        prj->mLensShift.shiftH = 0.0f;
        prj->faceScreen(s->rotation);
    }
    const double W = s->mLayoutImageSize.width();
    const double H = s->mLayoutImageSize.height();
    const float aspect = float(ref->getPanelAspectValue());
    float pjnDist = 0.0f;
    LayoutArc arc;
    if (mTraits.layoutArc && aspect > 0.0f && mTraits.layoutArc(s, ref->mLayoutWRatio, ref->mLayoutHRatio, &arc)
        && arc.radius > 0.0f) {
        pjnDist = layoutestimate::arcReferenceDistance(arc, W, ref->mThrowRatio, aspect);
    } else {
        pjnDist = calcThrowDistance(float(ref->mThrowRatio), float(W * H), aspect);
        qCDebug(lcScreenPanels) << "imgSize = " << s->mLayoutImageSize << ", pjnDist = " << pjnDist << ", aspect = " << aspect;
    }
    if (mTraits.domeLayout) {
        // The arrangement places the dome's rows at this distance and adds
        // the projectors they need, or spreads the count the user gave.
        s->mLayoutDistance = pjnDist;
        PanelKit::blockEditSignals(this, true, true);
        setSpinSliderValue(metreToUnit(pjnDist, mLengthUnit), ui->slider_LayoutDistance, ui->spinBox_LayoutDistance);
        PanelKit::blockEditSignals(this, false, true);
        startAutoArrange();
        return;
    }
    emit sigLayoutPrjToScreen(s, ref, pjnDist);
}

bool LayoutAssistSection::chooseRuleProjector(QString *model, QString *lens)
{
    if (!mScreen || !chooseLayoutProjector(mScreen, model, lens) || !mScreen)
        return false;
    if (model->isEmpty()) {
        refuse(tr("No projector model selected!"));
        return false;
    }
    return true;
}

void LayoutAssistSection::selectQuantityProjector()
{
    QString model, lens;
    if (!chooseRuleProjector(&model, &lens) || !ruleModelUsable(model))
        return;
    // The rule's model is the chosen one once its plan stands.
    if (!calcBestQuantityLayout(model, lens) || !mScreen)
        return;
    mScreen->mQtyModel = model;
    mScreen->mQtyLens = lens;
    ui->lineEdit_QuantityModel->setText(model);
    ui->lineEdit_QuantityLens->setText(lensPartName(lens));
    ui->lineEdit_LayoutTextureFile->clear();
    emit sigIncModifyCount();
}

void LayoutAssistSection::showLaidOutImageSize()
{
    if (mScreen && mScreen->mLayoutImageSize.isValid())
        showQuantityImageSize(laidOutImage(nullptr));
    else
        ui->lineEdit_QuantityImageSize->setText(mTraits.imageSizePlaceholder);
}

void LayoutAssistSection::showQuantityImageSize(const QSizeF &size)
{
    if (!size.isValid()) {
        ui->lineEdit_QuantityImageSize->setText(QStringLiteral("-"));
        return;
    }
    ui->lineEdit_QuantityImageSize->setText(
        QString::number(double(calcDiagonalInch(float(size.width()), float(size.height()))), 'f', 1));
}

QSizeF LayoutAssistSection::laidOutImage(ProjectorModel **caster) const
{
    if (caster)
        *caster = nullptr;
    const ScreenShapeModel *s = mScreen;
    if (!s)
        return {};
    // Laid out, the projectors rarely cast the plan's image: they stand
    // back to light the screen, a dome's layers zoom on their own, bodies
    // move apart or to a height of their own. The largest image is the
    // dimmest.
    QSizeF image;
    if (ProjectorModel *largest = s->largestCastImage(&image)) {
        if (caster)
            *caster = largest;
        return image;
    }
    return s->mLayoutImageSize;
}

void LayoutAssistSection::updateLuminanceValue()
{
    if (!hasLayoutProjectors()) {
        ui->lineEdit_DistanceCurLuminance->setText(QStringLiteral("-"));
        ui->lineEdit_QuantityCurLuminance->setText(QStringLiteral("-"));
        return;
    }
    ScreenShapeModel *s = mScreen;
    if (s->mLayoutRule != 1 && s->mLayoutRule != 2)
        return;
    QLineEdit *shown = s->mLayoutRule == 1 ? ui->lineEdit_QuantityCurLuminance : ui->lineEdit_DistanceCurLuminance;
    ProjectorModel *caster = nullptr;
    const QSizeF image = laidOutImage(&caster);
    float nit = 0.0f;
    if (caster) {
        nit = castImageNit(*caster, image, s->mScreenGain);
    } else if (s->mLayoutRule == 2) {
        s->mLayoutPrjs.first()->calcLuminanceAtDistance(s->mLayoutDistance, s->mScreenGain, nullptr, &nit);
    } else if (image.isValid()) {
        s->mLayoutPrjs.first()->calcLuminanceByImageSize(image.width(), image.height(), s->mScreenGain, nullptr,
                                                         &nit);
    } else {
        shown->setText(QStringLiteral("-"));
        return;
    }
    shown->setText(QString::number(double(nit), 'f', 1));
}

void LayoutAssistSection::on_pushButton_QuantitySelPrjModel_clicked()
{
    const LayoutStep step(this);
    selectQuantityProjector();
}

void LayoutAssistSection::on_pushButton_QuantityLayoutBest_clicked()
{
    if (!mScreen || !ruleModelChosen(mScreen->mQtyModel))
        return;
    const LayoutStep step(this);
    // A model the databases lack changes nothing (calcBestQuantityLayout).
    calcBestQuantityLayout(mScreen->mQtyModel, mScreen->mQtyLens);
}

void LayoutAssistSection::on_spinBox_QuantityProjectorCount_valueChanged(int value)
{
    if (value == 0 || !mScreen)
        return;
    const LayoutStep step(this);
    const int before = mQuantityPrjCount;
    const bool assistedBefore = mScreen->mLayoutAssisted;
    mQuantityPrjCount = value;
    // A count the user gives on a dome is laid out as it is.
    if (mTraits.domeLayout)
        mScreen->mLayoutAssisted = false;
    // A refused count leaves the panel at the layout that stands.
    mCountTyped = true;
    const bool laidOut = quantityProjectorCountChanged(mScreen->mQtyModel, mScreen->mQtyLens);
    mCountTyped = false;
    if (laidOut && mScreen) {
        mScreen->mCountPlanned = false;
        mScreen->mPlanRowsTyped = false;
    }
    if (!laidOut) {
        if (mScreen)
            mScreen->mLayoutAssisted = assistedBefore;
        mQuantityPrjCount = before;
        showQuantityCounts();
    }
}

void LayoutAssistSection::on_spinBox_QuantityRows_valueChanged(int value)
{
    if (!mScreen)
        return;
    const LayoutStep step(this);
    const int before = mScreen->mQtyRows;
    const int layersBefore = mScreen->mTypedLayers;
    mScreen->mQtyRows = value;
    if (!hasLayoutProjectors())
        return;
    // A dome's rows are its layers: its arrangement lays out as many.
    if (mTraits.domeLayout && mScreen->mLayoutAssisted)
        mScreen->mTypedLayers = value;
    // A refused re-plan leaves the rows that stand.
    if (!setLayoutRows() && mScreen) {
        mScreen->mQtyRows = before;
        mScreen->mTypedLayers = layersBefore;
        showQuantityCounts();
        return;
    }
    if (mScreen && mScreen->mCountPlanned)
        mScreen->mPlanRowsTyped = true;
    emit sigUpdateEdgeBlendTextureBound(mScreen);
}

bool LayoutAssistSection::ruleModelChosen(const QString &modelName)
{
    if (!modelName.isEmpty())
        return true;
    showInformationBox(tr("Layout assist"), tr("Please select projector model before Start."), MsgOk, MsgOk);
    return false;
}

void LayoutAssistSection::replaceProjectors(const QString &modelName, const QString &lensName, int count,
                                            bool keepFirst)
{
    ScreenShapeModel *s = mScreen;
    emit sigBeginLoadProgressBar(tr("Layout assist"));
    if (!keepFirst)
        dropLayoutProjectors(0);
    while (keepFirst && s->mLayoutPrjs.size() > std::max(count, 0)) {
        ProjectorModel *last = s->mLayoutPrjs.last();
        if (last && last->owner)
            emit sigDeleteSceneObj(last->owner);
        if (mScreen != s)
            return;
        // whatever the receivers left in the list is not ours to keep
        if (!s->mLayoutPrjs.isEmpty() && s->mLayoutPrjs.last() == last)
            s->mLayoutPrjs.removeLast();
    }
    emit sigUpdateProgressBar(QStringLiteral("Processing"), 10);
    if (s && mScreen == s && count > s->mLayoutPrjs.size())
        emit sigAddProjectors(mSceneObj, modelName, lensName, count - s->mLayoutPrjs.size());
    emit sigIncProgressBar(20);
}

void LayoutAssistSection::dropLayoutProjectors(int progress)
{
    if (!mScreen)
        return;
    const QList<ProjectorModel *> prjs = mScreen->mLayoutPrjs;
    const int step = prjs.isEmpty() ? 0 : progress / prjs.size();
    for (ProjectorModel *prj : prjs) {
        // The receivers take the projector out of the scene and free it.
        if (prj && prj->owner)
            emit sigDeleteSceneObj(prj->owner);
        if (step > 0)
            emit sigIncProgressBar(step);
    }
    if (!prjs.isEmpty()) {
        // Whatever the receivers left in the list is not ours to keep.
        mScreen->clearLayoutPrjs();
        ui->lineEdit_LayoutTextureFile->clear();
    }
}

bool LayoutAssistSection::confirmModelDeletion()
{
    return mScreen
           && showQuestionBox(tr("Delete object"),
                              tr("Do you want to delete model?\nDelete projectors from layout assist, can not undo."),
                              MsgYes | MsgNo, MsgYes)
                  == MsgYes;
}

void LayoutAssistSection::finishModelDeletion(bool quantity)
{
    emit sigPrjCountChanged();
    // On curved screens the two rules' model fields go together.
    if (quantity || mTraits.arcReference) {
        ui->lineEdit_QuantityModel->clear();
        ui->lineEdit_QuantityLens->clear();
        ui->lineEdit_QuantityCurLuminance->setText(QStringLiteral("-"));
    }
    if (!quantity || mTraits.arcReference) {
        ui->lineEdit_DistancePrjModel->clear();
        ui->lineEdit_DistanceLens->clear();
    }
    emit sigResetCommandCareTaker();
    emit sigEndLoadProgressBar();
}

void LayoutAssistSection::on_toolButton_QuantityDelPrjModel_clicked()
{
    if (!confirmModelDeletion())
        return;
    emit sigBeginLoadProgressBar(QStringLiteral("Layout Assist"));
    // Saved with the project, so it counts as a change.
    emit sigIncModifyCount();
    dropLayoutProjectors(50);
    finishModelDeletion(true);
}

void LayoutAssistSection::readNumber(QLineEdit *edit, float *field, bool strictlyPositive)
{
    float value = 0.0f;
    if (PanelKit::readFreeNumber(mNumberRegExp, edit->text(), &value) && (strictlyPositive ? value > 0.0f : value >= 0.0f)
        && value != *field)
        *field = value;
    const QSignalBlocker blocker(edit);
    setLineEditNumber(edit, *field, 1);
}

void LayoutAssistSection::on_lineEdit_QuantityExpectedLum_editingFinished()
{
    if (mScreen)
        readNumber(ui->lineEdit_QuantityExpectedLum, &mScreen->mQtyLumLimit, mTraits.positiveLuminanceLimit);
}

void LayoutAssistSection::on_lineEdit_QuantityLimitImageSize_editingFinished()
{
    if (mScreen)
        readNumber(ui->lineEdit_QuantityLimitImageSize, &mScreen->mQtyImageSizeLimit, true);
}

void LayoutAssistSection::on_lineEdit_DistanceExpectedLum_editingFinished()
{
    if (mScreen)
        readNumber(ui->lineEdit_DistanceExpectedLum, &mScreen->mDistLumLimit, false);
}

// --- rule by distance

void LayoutAssistSection::startAutoArrange()
{
    if (!mScreen)
        return;
    if (mTraits.arcReference)
        qCDebug(lcScreenPanels) << "Start startAutoArrange: count = " << mScreen->mLayoutPrjs.size();
    if (mScreen->mLayoutPrjs.isEmpty()) {
        // A progress dialog opened for this arrangement closes here.
        emit sigEndLoadProgressBar();
        refuse(tr("Please add projectors to screen before Start."));
        return;
    }
    if (!arrangementAllowed()) {
        emit sigEndLoadProgressBar();
        return;
    }
    mScreen->mAutoArranged = false;
    // Outside an action nothing is put back should it be refused.
    if (mStepDepth > 0)
        mStepArranges = true;
    else
        mArrangeKept.reset();
    emit sigStartAutoArrange(mSceneObj);
}

void LayoutAssistSection::selectDistanceProjector()
{
    QString model, lens;
    if (!chooseRuleProjector(&model, &lens) || !ruleModelUsable(model) || !arrangementAllowed())
        return;
    mScreen->mDistModel = model;
    mScreen->mDistLens = lens;
    emit sigBeginLoadProgressBar(mTraits.distanceSelectTitle);
    emit sigUpdateProgressBar(QStringLiteral("Processing"), 30);
    mDistancePrjCount = 1;
    emit sigIncModifyCount();
    ui->lineEdit_DistancePrjModel->setText(model);
    ui->lineEdit_DistanceLens->setText(lensPartName(lens));
    dropLayoutProjectors(30);
    ui->lineEdit_LayoutTextureFile->clear();
    emit sigAddProjectors(mSceneObj, model, lens, mDistancePrjCount);
    if (!mScreen)
        return;
    mScreen->mLayoutAssisted = true;
    startAutoArrange();
}

void LayoutAssistSection::on_pushButton_DistanceSelPrjModel_clicked()
{
    const LayoutStep step(this);
    selectDistanceProjector();
}

void LayoutAssistSection::on_pushButton_DistanceLayoutBest_clicked()
{
    if (!mScreen || !ruleModelChosen(mScreen->mDistModel) || !ruleModelUsable(mScreen->mDistModel)
        || !arrangementAllowed())
        return;
    const LayoutStep step(this);
    replaceProjectors(mScreen->mDistModel, mScreen->mDistLens, 1);
    mScreen->mLayoutAssisted = true;
    startAutoArrange();
}

bool LayoutAssistSection::applyDistanceCounts()
{
    if (!hasLayoutProjectors())
        return true;
    // Projectors of another rule's model stay rather than turn into nothing.
    if (!ruleModelUsable(mScreen->mDistModel))
        return true;
    if (!arrangementAllowed())
        return false;
    // Checked before the projectors go: the tree would refuse the count.
    const int limit = globalSettings.projectorLimit;
    if (otherScreensProjectorCount() + mDistancePrjCount > limit) {
        refuse(tr("Exceed maximum projectors (%1)").arg(limit));
        return false;
    }
    const bool withProgress = mTraits.distanceCountProgress;
    if (withProgress) {
        emit sigBeginLoadProgressBar(QStringLiteral("Layout Assist"));
        emit sigUpdateProgressBar(QStringLiteral("Processing"), 30);
    }
    dropLayoutProjectors(0);
    ui->lineEdit_LayoutTextureFile->clear();
    emit sigAddProjectors(mSceneObj, mScreen->mDistModel, mScreen->mDistLens, mDistancePrjCount);
    mScreen->mLayoutAssisted = false;
    startAutoArrange();
    if (withProgress)
        emit sigEndLoadProgressBar();
    return true;
}

void LayoutAssistSection::on_spinBox_DistanceRows_valueChanged(int value)
{
    if (!mScreen)
        return;
    const LayoutStep step(this);
    const int before = mScreen->mRows;
    mScreen->mRows = value;
    // The layout is planned again with the count it shows, not the one the
    // model's choice started the arrangement with.
    if (hasLayoutProjectors())
        mDistancePrjCount = mScreen->mLayoutPrjs.size();
    if (!applyDistanceCounts()) {
        mScreen->mRows = before;
        const QSignalBlocker blocker(ui->spinBox_DistanceRows);
        ui->spinBox_DistanceRows->setValue(before);
    }
}

void LayoutAssistSection::on_spinBox_DistanceProjectors_valueChanged(int value)
{
    const LayoutStep step(this);
    const int before = mDistancePrjCount;
    mDistancePrjCount = value;
    if (!applyDistanceCounts()) {
        mDistancePrjCount = before;
        const QSignalBlocker blocker(ui->spinBox_DistanceProjectors);
        ui->spinBox_DistanceProjectors->setValue(mScreen ? mScreen->mLayoutPrjs.size() : before);
    }
}

void LayoutAssistSection::on_toolButton_DistanceDelPrjModel_clicked()
{
    if (!confirmModelDeletion())
        return;
    emit sigBeginLoadProgressBar(QStringLiteral("Layout Assist"));
    emit sigIncModifyCount();
    emit sigUpdateProgressBar(QStringLiteral("Processing"), 30);
    dropLayoutProjectors(mTraits.distanceDeleteProgress);
    finishModelDeletion(false);
}

void LayoutAssistSection::slotLayoutChanged()
{
    if (!hasLayoutProjectors())
        return;
    if (mScreen->mLayoutRule == 1)
        setLayoutRows();
    else
        startAutoArrange();
}

void LayoutAssistSection::slotLayoutChangedByEdit()
{
    if (!hasLayoutProjectors())
        return;
    const QString &ruleModel = mScreen->mLayoutRule == 1 ? mScreen->mQtyModel : mScreen->mDistModel;
    if (mScreen->mLayoutPrjs.first()->mModelName == ruleModel)
        slotLayoutChanged();
}

// --- rows, image settings, lens lock

int LayoutAssistSection::rowCount() const
{
    return mScreen ? qBound(1, mScreen->mRows, int(ScreenShapeModel::kMaxLayoutRows)) : 1;
}

LayoutRowProperty *LayoutAssistSection::currentRowProperty() const
{
    if (!mScreen || mCurLayoutRowInd < 0 || mCurLayoutRowInd >= mScreen->mRowProps.size())
        return nullptr;
    return mScreen->mRowProps.at(mCurLayoutRowInd);
}

LayoutRowProperty *LayoutAssistSection::editedRowProperty() const
{
    if (!mScreen)
        return nullptr;
    return mApplyToAllRows ? mScreen->mAllRowsProp : currentRowProperty();
}

void LayoutAssistSection::showRowRecord(const LayoutRowProperty *record)
{
    if (!record)
        return;
    PanelKit::blockEditSignals(this, true, true);
    putRowRecordInFields(record);
    PanelKit::blockEditSignals(this, false, true);
}

void LayoutAssistSection::putRowRecordInFields(const LayoutRowProperty *record)
{
    if (!record)
        return;
    ui->comboBox_LayoutInstallation->setCurrentIndex(qBound(0, record->installation, 1));
    ui->spinBox_StandHeight->setValue(metreToUnit(record->standHeight, mLengthUnit));
    setButtonColor(ui->pushButton_RowColor, record->color);
}

void LayoutAssistSection::showChosenRow()
{
    if (ui->comboBox_LayoutRow->count() != rowCount())
        fillRowCombo(rowCount());
    putRowRecordInFields(currentRowProperty());
}

void LayoutAssistSection::fillRowCombo(int rows)
{
    const QSignalBlocker blocker(ui->comboBox_LayoutRow);
    ui->comboBox_LayoutRow->clear();
    for (int i = 1; i <= rows; ++i)
        ui->comboBox_LayoutRow->addItem(tr("Row %1").arg(i));
    ui->comboBox_LayoutRow->setCurrentIndex(0);
    mCurLayoutRowInd = 0;
}

void LayoutAssistSection::on_comboBox_LayoutRow_currentIndexChanged(int index)
{
    mCurLayoutRowInd = qMax(0, index);
    const LayoutRowProperty *record = currentRowProperty();
    if (!record)
        return;
    showRowRecord(record);
    PanelKit::blockEditSignals(this, true, true);
    setSpinSliderValue(metreToUnit(record->lockPjnY, mLengthUnit), ui->slider_LockPjnY, ui->spinBox_LockPjnY);
    setSpinSliderValue(metreToUnit(record->lockPjnZ, mLengthUnit), ui->slider_LockPjnZ, ui->spinBox_LockPjnZ);
    setSpinSliderValue(record->rowPitch, ui->slider_RowPitch, ui->spinBox_RowPitch);
    PanelKit::blockEditSignals(this, false, true);
}

void LayoutAssistSection::on_checkBox_ApplyToAllRows_toggled(bool checked)
{
    const LayoutStep step(this);
    ui->comboBox_LayoutRow->setEnabled(!checked);
    mApplyToAllRows = checked;
    if (!mScreen)
        return;
    mScreen->mSameForAllRows = checked;
    if (!checked && ui->comboBox_LayoutRow->count() != rowCount())
        fillRowCombo(rowCount());
    showRowRecord(editedRowProperty());
    for (ProjectorModel *prj : qAsConst(mScreen->mLayoutPrjs)) {
        const LayoutRowProperty *record = mScreen->layoutRowProperty(prj->mLayoutRow);
        if (record)
            prj->setColor(record->color);
    }
    emit sigRequestUpdateScene();
    rebuildOrArrange();
    slotUpdateLayoutLockPjn();
}

void LayoutAssistSection::rebuildOrArrange()
{
    if (!hasLayoutProjectors())
        return;
    if (mScreen->mLayoutRule == 1) {
        quantityProjectorCountChanged(mScreen->mQtyModel, mScreen->mQtyLens);
    } else {
        mScreen->mLayoutAssisted = false;
        startAutoArrange();
    }
}

void LayoutAssistSection::applyRowColor(const QColor &color, int row)
{
    if (!mScreen)
        return;
    for (ProjectorModel *prj : qAsConst(mScreen->mLayoutPrjs)) {
        if (prj && (row < 0 || prj->mLayoutRow == row))
            prj->setColor(color);
    }
    emit sigRequestUpdateScene();
}

void LayoutAssistSection::on_pushButton_RowColor_clicked()
{
    LayoutRowProperty *record = editedRowProperty();
    if (!record)
        return;
    QColor color;
    if (!ColorDialog::getColor(record->color, color) || !color.isValid())
        return;
    record->color = color;
    setButtonColor(ui->pushButton_RowColor, color);
    applyRowColor(color, mApplyToAllRows ? -1 : mCurLayoutRowInd);
    // Row colours are saved with the projectors.
    emit sigIncModifyCount();
}

void LayoutAssistSection::on_toolButton_DefaultColor_clicked()
{
    LayoutRowProperty *record = editedRowProperty();
    if (!record || !defaultRowColor.isValid())
        return;
    const bool changed = record->color != defaultRowColor;
    record->color = defaultRowColor;
    setButtonColor(ui->pushButton_RowColor, defaultRowColor);
    applyRowColor(defaultRowColor, mApplyToAllRows ? -1 : mCurLayoutRowInd);
    if (changed)
        emit sigIncModifyCount();
}

void LayoutAssistSection::on_spinBox_StandHeight_valueChanged(double value)
{
    if (!mScreen)
        return;
    const LayoutStep step(this);
    mScreen->mStandHeightUndo = mScreen->mStandHeight;
    mScreen->mStandHeight = unitToMetre(float(value), mLengthUnit);
    if (LayoutRowProperty *record = editedRowProperty())
        record->standHeight = mScreen->mStandHeight;
    rowEditRelayout(mTraits.standHeightEdit);
    emit sigSetUndoStandH(mSceneObj);
}

void LayoutAssistSection::on_comboBox_LayoutInstallation_currentIndexChanged(int index)
{
    if (!mScreen || index < 0)
        return;
    const LayoutStep step(this);
    mScreen->mLayoutInstallation = index;
    if (LayoutRowProperty *record = editedRowProperty())
        record->installation = index;
    rowEditRelayout(mTraits.installationEdit);
}

void LayoutAssistSection::rowEditRelayout(const LayoutAssistTraits::RowEdit &edit)
{
    if (!hasLayoutProjectors())
        return;
    if (mScreen->mLayoutRule == 1) {
        if (edit.replan)
            setLayoutRows();
        else if (edit.best)
            bestLayoutInPlace();
        else
            quantityProjectorCountChanged(mScreen->mQtyModel, mScreen->mQtyLens);
        return;
    }
    if (edit.distanceBest >= 0)
        mScreen->mLayoutAssisted = edit.distanceBest != 0;
    startAutoArrange();
}

void LayoutAssistSection::bestLayoutInPlace()
{
    ScreenShapeModel *s = mScreen;
    const QString &model = s->mQtyModel;
    if (model.isEmpty() || getBrandOfModel(model) < 0)
        return;
    if (!mTraits.splitFaces) {
        const QPair<int, int> best = s->calcBestQuantityLayout(projectorAspectOf(model), s->mQtyImageSizeLimit,
                                                               s->mQtyLumLimit, model, s->mQtyLens);
        bool same = best.first == s->mLayoutPrjs.size() && best.second == s->mQtyRows;
        for (ProjectorModel *prj : qAsConst(s->mLayoutPrjs))
            same = same && prj && prj->mModelName == model;
        if (same) {
            mQuantityPrjCount = best.first;
            showQuantityCounts();
            setLayoutRows();
            // Kept as Best keeps its first plan: one that now stands bodies
            // outside the room or leaves the screen dark is planned again
            // with smaller images.
            float smaller = roomFittingSizeLimit();
            if (!(smaller > 1.0f))
                smaller = unlitSizeLimit();
            if (!(smaller > 1.0f) || !(smaller < s->mQtyImageSizeLimit)) {
                emit sigUpdateEdgeBlendTextureBound(s);
                return;
            }
        }
    }
    // The same model planned again: a plan of another count keeps the
    // projectors the user may have named or fitted with other lenses.
    const bool keep = mReplanKeepsProjectors;
    mReplanKeepsProjectors = true;
    calcBestQuantityLayout(model, s->mQtyLens);
    mReplanKeepsProjectors = keep;
}

void LayoutAssistSection::applyBlendPreset(bool horizontal, int index)
{
    if (!mScreen || index < 0 || index > 2)
        return;
    const LayoutStep step(this);
    // The entry restores the blend from before the preset.
    mScreen->mBlendUndo[0] = mScreen->mBlendH;
    mScreen->mBlendUndo[1] = mScreen->mBlendV;
    float &value = horizontal ? mScreen->mBlendH : mScreen->mBlendV;
    (horizontal ? mScreen->mBlendTypeH : mScreen->mBlendTypeV) = index;
    if (index > 0)
        value = kBlendPresets[index];
    if (horizontal)
        setBlendHEnabled(index == 0);
    else
        setBlendVEnabled(index == 0);
    PanelKit::blockEditSignals(this, true, true);
    if (horizontal)
        setSpinSliderValue(value, ui->slider_ScreenBlendHori, ui->spinBox_ScreenBlendHori);
    else
        setSpinSliderValue(value, ui->slider_ScreenBlendVert, ui->spinBox_ScreenBlendVert);
    PanelKit::blockEditSignals(this, false, true);
    slotLayoutChanged();
    emit sigSetUndoEdgeBlend(mSceneObj);
    if (mScreen->mLayoutRule == 1)
        emit sigUpdateEdgeBlendTextureBound(mScreen);
    else
        emit sigScreenEdgeBlendChanged(mSceneObj);
}

void LayoutAssistSection::on_comboBox_BlendH_currentIndexChanged(int index)
{
    applyBlendPreset(true, index);
}

void LayoutAssistSection::on_comboBox_BlendV_currentIndexChanged(int index)
{
    applyBlendPreset(false, index);
}

void LayoutAssistSection::on_checkBox_CollisionFree_toggled(bool checked)
{
    if (!mScreen)
        return;
    mScreen->mCollisionFree = checked;
    if (checked)
        emit sigCollisionFreeAuto(mSceneObj);
}

void LayoutAssistSection::on_radioButton_CollisionFreeLeftRight_clicked()
{
    if (mScreen)
        mScreen->mCollisionDir = 0;
}

void LayoutAssistSection::on_radioButton_CollisionFreeUpDown_clicked()
{
    if (mScreen)
        mScreen->mCollisionDir = 1;
}

ProjectorModel *LayoutAssistSection::layoutRefProjector() const
{
    if (!mScreen)
        return nullptr;
    for (ProjectorModel *prj : qAsConst(mScreen->mLayoutPrjs)) {
        if (prj && (mApplyToAllRows || prj->mLayoutRow == mCurLayoutRowInd))
            return prj;
    }
    return nullptr;
}

void LayoutAssistSection::updateLockPjnYRange(ProjectorModel *prj)
{
    if (!prj)
        return;
    float value = 0.0f, lo = 0.0f, hi = 0.0f;
    prj->getLockPjnYRange(&value, &lo, &hi);
    showLockPjnRange(ui->slider_LockPjnY, ui->spinBox_LockPjnY, value, lo, hi);
}

void LayoutAssistSection::updateLockPjnZRange(ProjectorModel *prj)
{
    if (!prj)
        return;
    float value = 0.0f, lo = 0.0f, hi = 0.0f;
    const bool zoom = prj->mThrowRatioMin != prj->mThrowRatioMax;
    if (zoom)
        prj->getLockPjnZRange(&value, &lo, &hi);
    showLockPjnRange(ui->slider_LockPjnZ, ui->spinBox_LockPjnZ, value, lo, hi);
}

void LayoutAssistSection::showLockPjnRange(QAbstractSlider *slider, QDoubleSpinBox *spin, float value, float lo,
                                           float hi)
{
    PanelKit::blockEditSignals(this, true, true);
    spin->setRange(metreToUnit(lo, mLengthUnit), metreToUnit(hi, mLengthUnit));
    setSpinSliderValue(metreToUnit(value, mLengthUnit), slider, spin);
    PanelKit::blockEditSignals(this, false, true);
}

void LayoutAssistSection::applyLockPjnY(ProjectorModel *prj)
{
    applyLockPjn(prj, true);
}

void LayoutAssistSection::applyLockPjnZ(ProjectorModel *prj)
{
    applyLockPjn(prj, false);
}

void LayoutAssistSection::applyLockPjn(ProjectorModel *prj, bool y)
{
    if (!prj)
        return;
    const QDoubleSpinBox *spin = y ? ui->spinBox_LockPjnY : ui->spinBox_LockPjnZ;
    // An empty range leaves the shift (Y) or the zoom (Z) as it is.
    if (usableSpan(spin->minimum(), spin->maximum())) {
        const double t = (spin->value() - spin->minimum()) / (spin->maximum() - spin->minimum());
        if (y) {
            const float lo = prj->mLensShift.vMin, hi = prj->mLensShift.vMax;
            prj->mLensShift.shiftV = float(hi - t * (hi - lo));
        } else {
            prj->mZoom = float(100.0 - t * 100.0);
            prj->updateThrowRatio();
        }
        emit sigPrjLensEditChanged(prj);
    }
    const QVector3D offset =
        prj->calcLockPjnOffsetVector(0.0f, unitToMetre(float(ui->spinBox_LockPjnY->value()), mLengthUnit),
                                     unitToMetre(float(ui->spinBox_LockPjnZ->value()), mLengthUnit));
    prj->position = prj->mLockBase + offset;
    emit sigPrjPosEditChanged(prj);
}

void LayoutAssistSection::slotFinishLayoutPrjToScreen()
{
    if (mTraits.arcReference)
        qCDebug(lcScreenPanels) << "slotFinishLayoutPrjToScreen:";
    if (mScreen) {
        if (mScreen->mSameForAllRows) {
            applyRowColor(mScreen->mAllRowsProp->color, -1);
        } else {
            // Rows past the records keep the all-rows colour.
            for (int i = 0; i < mScreen->mRows; ++i)
                applyRowColor(mScreen->layoutRowProperty(i)->color, i);
        }
        for (ProjectorModel *prj : qAsConst(mScreen->mLayoutPrjs)) {
            if (prj)
                prj->resetLockPjn();
        }
        const bool hasPrjs = hasLayoutProjectors();
        setLockPjnYEnabled(hasPrjs);
        setLockPjnZEnabled(hasPrjs);
        if (ProjectorModel *ref = layoutRefProjector())
            updateLockPjnYRange(ref);
        updateLockPjnZRange(layoutRefProjector());
        showLaidOutImageSize();
        updateLuminanceValue();
    }
    emit sigEndLoadProgressBar();
}

void LayoutAssistSection::slotLayoutThrowMeasured(const ProjectorModel *prj)
{
    if (!mScreen || !prj || !mScreen->mLayoutPrjs.contains(const_cast<ProjectorModel *>(prj)))
        return;
    showLaidOutImageSize();
    updateLuminanceValue();
}

void LayoutAssistSection::slotUpdateLayoutLockPjn()
{
    if (ProjectorModel *ref = layoutRefProjector()) {
        updateLockPjnYRange(ref);
        updateLockPjnZRange(ref);
    }
}
