/*
 * Runs the inspector page of a screen object, editing one ScreenShapeModel through slider and spin
 * box pairs, switches, colour buttons and wall choices. initPanel has to come first: it finds the
 * form's widgets and creates the analyze and layout sections that later calls rely on. An edit
 * saves the old value, writes the model, moves the other half of the pair quietly and then emits
 * change signals and undo requests. The way back is setRanges followed by refreshFromModel, both
 * with edit signals blocked. The model keeps its own units, and conversion to the shown unit and
 * reference point happens at the widgets.
 */
#include "ScreenPanelBase.h"

#include "LayoutAssistSection.h"
#include "ScreenAnalyzeSection.h"

#include "widgets/ColorDialog.h"
#include "widgets/StyleSheets.h"
#include "core/MessageHelpers.h"
#include "core/SceneObject.h"
#include "projectors/ProjectorModel.h"
#include "core/Units.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

// Ties a radio button's object name to its wall, so binding, showing and enabling can run over one
// table. A form may lack some of the buttons.
struct WallButton {
    const char *name;
    StickToWall wall;
};
// The order stick-to-wall looks for the last wall chosen.
const WallButton kWallButtons[] = {
    {"radioButton_WallFront", WallFront}, {"radioButton_WallBack", WallBack},   {"radioButton_WallLeft", WallLeft},
    {"radioButton_WallRight", WallRight}, {"radioButton_WallFloor", WallFloor}, {"radioButton_WallCeiling", WallCeiling},
};

// The member pointer names the model flag behind a check box, so one loop can connect, show or
// store any switch in the table.
struct SwitchField {
    const char *name;
    bool ScreenShapeModel::*flag;
};
const SwitchField kSwitches[] = {
    {"checkBox_RearProjection", &ScreenShapeModel::mRearProjection},
    {"checkBox_GridLineOn", &ScreenShapeModel::mShowGridLines},
    {"checkBox_SeeThrough", &ScreenShapeModel::mSeeThrough},
    {"checkBox_ScreenBorder", &ScreenShapeModel::mShowBorder},
    {"checkBox_SizeLabel", &ScreenShapeModel::mShowSizeLabel},
};

// Each row names the arrow button, the text button and the frame they fold. A section is added
// only when the form has all three.
const char *const kSections[][3] = {
    {"toolButton_Position", "toolButton_TextPosition", "frame_PositionEdit"},
    {"toolButton_Shape", "toolButton_TextShape", "frame_ShapeEdit"},
    {"toolButton_Property", "toolButton_TextProperty", "frame_PropertyEdit"},
    {"toolButton_Analyze", "toolButton_TextAnalyze", "frame_AnalyzeEdit"},
    {"toolButton_Layout", "toolButton_TextLayout", "frame_LayoutHost"},
};

} // namespace

// Binding waits for initPanel because that calls virtual methods and metaObject(), which inside a
// base constructor would not yet reach the derived panel.
ScreenPanelBase::ScreenPanelBase(QWidget *parent) : LayoutAssistSignals(parent), MyBaseUIWidget()
{
}

ScreenPanelBase::~ScreenPanelBase() = default;

QString ScreenPanelBase::objectTypeText() const
{
    // metaObject() gives the class of the actual panel, so each derived panel looks the text up in
    // its own translation context.
    return QCoreApplication::translate(metaObject()->className(), mTraits.objectType);
}

QString ScreenPanelBase::onOffText(bool on) const
{
    // In the panel's own context, where its form's texts are.
    return QCoreApplication::translate(metaObject()->className(), on ? "On" : "Off");
}

void ScreenPanelBase::emitPanelSignal(const PanelSignal &signal)
{
    // The trait may be left empty by a panel that has no such signal; the call is then skipped.
    if (signal)
        signal(mSceneObj);
}

// Called once the form's widgets exist. The order matters: the table comes before the pairs, the
// pairs before their ranges, the sections and mAnalyze before resetUI, and the layout section
// last.
void ScreenPanelBase::initPanel(const PanelTraits &traits)
{
    mTraits = traits;
    // Each size field also becomes an ordinary size pair, behind the pairs the traits list
    // themselves, so it gets the same binding and undo handling.
    for (const SizeField &f : traits.sizeFields)
        mTraits.sizePairs.push_back({f.code, f.pair, GroupSize, 0, PressSize, f.movesScreen});
    mTable = makeParamTable(traits.rotatePrefix, mTraits.sizePairs);
    const QString logName = QString::fromLatin1(metaObject()->className());
    qCDebug(lcScreenPanels).noquote() << logName + QStringLiteral(": begin");
    mBody = findChild<QWidget *>(QStringLiteral("frame_Body"));
    Q_ASSERT(mBody);
    applyStyle();
    // The unit has to be set before any range or value is shown, since both are converted with it.
    mLengthUnit = lengthUnit;
    mLengthDecimals = lengthUnitDecimals(mLengthUnit);
    mNumberRegExp = QRegExp(QString::fromLatin1(PanelKit::kNumberPattern));
    setDecimalPointComma(this, decimalPointComma);

    mSections = new PanelKit::Sections(this);
    for (const auto &s : kSections) {
        auto *arrow = widget<QAbstractButton>(s[0]);
        auto *text = widget<QAbstractButton>(s[1]);
        auto *frame = widget<QWidget>(s[2]);
        if (arrow && text && frame)
            mSections->add(arrow, text, {frame});
    }

    ScreenAnalyzeSection::Options analyze = traits.analyze;
    // Replaces whatever context the traits carry. The class name is static data of the meta
    // object, so the pointer stays valid for the section.
    analyze.context = metaObject()->className();
    mAnalyze = new ScreenAnalyzeSection(mBody, this, &mSettings, analyze, this);
    // The section's own widget writes then use the panel's blocking, which covers everything under
    // mBody.
    mAnalyze->blockEdits = [this](bool on) { blockEditSignals(on); };
    mAnalyze->setLengthUnit(mLengthUnit);
    connect(mAnalyze, &ScreenAnalyzeSection::requestUpdateScene, this, &ScreenPanelBase::sigRequestUpdateScene);
    connect(mAnalyze, &ScreenAnalyzeSection::analyzeGraphTypeChanged, this,
            &ScreenPanelBase::sigAnalyzeGraphTypeChanged);
    connect(mAnalyze, &ScreenAnalyzeSection::pickActiveChanged, this, [this] { emitPickActive(); });
    connect(mAnalyze, &ScreenAnalyzeSection::screenGainChanged, this, &ScreenPanelBase::sigScreenGainChanged);
    connect(mAnalyze, &ScreenAnalyzeSection::gainStored, this, [this] {
        // The layout section is created further down, so the pointer is tested when the signal
        // arrives, not when it is connected.
        if (mLayout)
            mLayout->updateLuminanceValue();
    });
    connect(mAnalyze, &ScreenAnalyzeSection::loadScreenTexture, this, &ScreenPanelBase::sigLoadScreenTexture);
    connect(mAnalyze, &ScreenAnalyzeSection::delScreenTexture, this, &ScreenPanelBase::sigDelScreenTexture);

    // Fills mPairs and mParams, which setRanges and resetUI walk; run later, those two would find
    // no pairs to set up.
    bindPairs(mBody);
    bindCommon();
    setRanges();
    resetUI();
    updateUnitLabels();
    // setRanges and resetUI have just run without a layout section and skipped it, so this call
    // sets the section's ranges and defaults itself.
    plugLayoutSection(traits.layout);
    // The layout section's fields too: it sits in the panel by now.
    PanelKit::clampTypedNumbers(this);
    qCDebug(lcScreenPanels).noquote() << logName + QStringLiteral(": end");
}

void ScreenPanelBase::plugLayoutSection(const LayoutAssistTraits &traits)
{
    mLayout = new LayoutAssistSection(this);
    mLayout->setTraits(traits);
    mLayout->plugInto(this);
    // Connected only when the panel supplies a signal for it, because the lambda calls the trait
    // without testing it.
    if (mTraits.imgOffsetUndoSignal) {
        connect(mLayout, &LayoutAssistSection::sigSetUndoImgOffset, this,
                [this](SceneObject *obj) { mTraits.imgOffsetUndoSignal(obj); });
    }
    // The unit and the decimal sign go in first, so the section's ranges and defaults are built
    // with the current ones.
    passEnvironment();
    mLayout->setRanges();
    mLayout->resetUI();
}

// Does not test mLayout: callers that can run before the layout section exists make that test
// themselves.
void ScreenPanelBase::passEnvironment()
{
    mLayout->setEnvironment(mLengthUnit, decimalPointComma);
}

void ScreenPanelBase::applyStyle()
{
    setStyleSheet(styleWidgetBase);
    if (auto *contents = findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents")))
        contents->setStyleSheet(styleDarkBackground);
    for (const char *name : {"frame_PositionTitle", "frame_ShapeTitle", "frame_PropertyTitle", "frame_AnalyzeTitle",
                             "frame_LayoutTitle"}) {
        if (auto *title = widget<QWidget>(name))
            title->setStyleSheet(styleGroupFrame + stylePanelPushButton + styleItemToolButtons);
    }
    // Set on the body, the combined sheet reaches the widgets below it, apart from the tables and
    // combos, which get sheets of their own next.
    mBody->setStyleSheet(styleSlider + styleSpinBox + styleToolTip + stylePanelPushButton + styleItemToolButtons
                         + styleRadioButton + styleCheckBox + styleUnderlineLineEdit10 + styleScrollBar);
    for (QTableWidget *table : mBody->findChildren<QTableWidget *>())
        table->setStyleSheet(styleTableView);
    if (auto *lock = widget<QWidget>("checkBox_PositionLock"))
        lock->setStyleSheet(styleCheckBox);
    for (QComboBox *combo : mBody->findChildren<QComboBox *>()) {
        // Style rules for popup items take effect with a plain QListView as the view. The combo is
        // its parent and deletes it.
        combo->setView(new QListView(combo));
        combo->setStyleSheet(styleComboBox);
    }
    // Follows the last setStyleSheet call, so the refresh covers every sheet assigned above.
    PanelKit::refreshStyleSheets(this);
    PanelKit::keepLabelsWhole(this);
}

// --- pairs ----------------------------------------------------------------

QVector<ScreenPanelBase::ParamRow> ScreenPanelBase::makeParamTable(const char *rotatePrefix,
                                                                    const QVector<ParamRow> &sizePairs)
{
    // One lasting copy of each rotation name, which every table points to.
    static QSet<QByteArray> names;
    // ParamRow keeps a bare char pointer. The set may rehash, but each QByteArray keeps its
    // character data in place, so pointers handed out earlier stay valid.
    auto rotName = [&](char axis) {
        const QByteArray name = QByteArray(rotatePrefix).append(axis);
        auto it = names.constFind(name);
        if (it == names.constEnd())
            it = names.insert(name);
        return it->constData();
    };
    QVector<ParamRow> table;
    // Seven covers three positions, three rotations and the opacity row.
    table.reserve(7 + sizePairs.size());
    const ParamRow position[] = {
        {0, "PosX", GroupPosition, 0, PressTransform},
        {1, "PosY", GroupPosition, 1, PressTransform},
        {2, "PosZ", GroupPosition, 2, PressTransform},
    };
    for (const ParamRow &row : position)
        table.push_back(row);
    // Without rotation pairs the codes 3 to 5 stay unused (no pair found).
    if (rotatePrefix) {
        // With the prefix "Rot", axis 1 becomes "RotY" under code 4. The code must equal 3 plus
        // the axis, because panels address the pairs by these numbers.
        for (int axis = 0; axis < 3; ++axis) {
            const ParamRow row{3 + axis, rotName(char('X' + axis)), GroupRotation, axis, PressTransform};
            table.push_back(row);
        }
    }
    // Opacity takes the first code after the highest size code: sizes 6, 7 and 8 give opacity 9,
    // and with no size pairs it is 6.
    int next = 6;
    for (const ParamRow &row : sizePairs) {
        table.push_back(row);
        next = std::max(next, row.code + 1);
    }
    // The row has no pair name, and bindPairs passes over rows without one.
    const ParamRow opacity{next, nullptr, GroupOpacity, 0, PressNone};
    table.push_back(opacity);
    return table;
}

// Can run again on another root: codes already bound are skipped, so no pair is connected twice.
void ScreenPanelBase::bindPairs(QWidget *root)
{
    for (const ParamRow &param : qAsConst(mTable)) {
        if (!param.pair || mPairs.contains(param.code))
            continue;
        auto *slider = root->findChild<QAbstractSlider *>(QStringLiteral("slider_%1").arg(QLatin1String(param.pair)));
        auto *spin = root->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_%1").arg(QLatin1String(param.pair)));
        // Half a pair is left unbound, since every edit has to update the other half.
        if (!slider || !spin)
            continue;
        // A typed value counts once, when it is entered, not per keystroke.
        spin->setKeyboardTracking(false);
        mPairs.insert(param.code, {slider, spin});
        // mParams holds bound rows only, which is why loops over it may use slider() and spin()
        // without a null check.
        mParams.insert(param.code, param);
        // The lambdas capture a copy, so they do not depend on the row staying where it is in
        // mTable.
        const ParamRow s = param;
        connect(slider, &QAbstractSlider::valueChanged, this, [this, s](int p) { onSliderValueChanged(s, p); });
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this, s](double v) { onSpinValueChanged(s, v); });
        if (param.press != PressNone) {
            connect(slider, &QAbstractSlider::sliderPressed, this, [this, s] { sliderPressed(s); });
            connect(slider, &QAbstractSlider::sliderReleased, this, [this, s] { sliderReleased(s); });
        }
    }
}

QAbstractSlider *ScreenPanelBase::slider(int code) const
{
    // An unknown code yields a default pair, hence a null pointer, so callers with arbitrary codes
    // have to test the result.
    return mPairs.value(code).first;
}

QDoubleSpinBox *ScreenPanelBase::spin(int code) const
{
    return mPairs.value(code).second;
}

void ScreenPanelBase::setPairQuietly(int code, float value)
{
    const auto pair = mPairs.value(code);
    if (!pair.first)
        return;
    PanelKit::setSpinQuietly(pair.second, value);
    int p = 0;
    // The slider follows the value read back from the spin box, not the argument. With a range of
    // 0 to 10, a value of 12 shows as 10 and puts the slider at its end.
    if (PanelKit::spinToSlider(pair.second, pair.second->value(), pair.first, &p))
        PanelKit::setSliderQuietly(pair.first, p);
}

// The limits are expected in the shown length unit; nothing is converted here. A code without a
// pair is ignored.
void ScreenPanelBase::setLengthRange(int code, float lo, float hi)
{
    if (QDoubleSpinBox *s = spin(code)) {
        // Decimals come before the range because QDoubleSpinBox rounds its limits to the decimals
        // set at that moment.
        s->setDecimals(mLengthDecimals);
        s->setSingleStep(lengthUnitStep(mLengthUnit));
        s->setRange(lo, hi);
    }
}

// For values that do not follow the length unit: one decimal, steps of one.
void ScreenPanelBase::setDecimalRange(int code, double lo, double hi)
{
    if (QDoubleSpinBox *s = spin(code)) {
        s->setDecimals(1);
        s->setSingleStep(1.0);
        s->setRange(lo, hi);
    }
}

void ScreenPanelBase::roomPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z)
{
    // The origin lies in the middle of the floor: a room 10 wide, 4 high and 8 deep gives x -5 to
    // 5, y 0 to 4 and z -4 to 4.
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    *x = {-W / 2, W / 2};
    *y = {0.0f, H};
    *z = {-D / 2, D / 2};
}

void ScreenPanelBase::writeSize(int code, float value)
{
    for (const SizeField &f : qAsConst(mTraits.sizeFields)) {
        // Lengths are stored in metres, so with centimetres shown 250 is written as 2.5; other
        // values go in as they are. A code without a size field writes nothing.
        if (f.code == code && mScreenModel)
            mScreenModel->*f.value = f.length ? unitToMetre(value, mLengthUnit) : value;
    }
}

void ScreenPanelBase::showSizeFields(bool reset)
{
    // Resetting shows the fields' default values and so needs no screen; showing the stored values
    // does.
    if (!reset && !mScreenModel)
        return;
    for (const SizeField &f : qAsConst(mTraits.sizeFields)) {
        float v = reset ? f.reset : mScreenModel->*f.value;
        // A NaN or infinite value is shown as 0, which keeps it out of the unit conversion and the
        // spin box. The model is not corrected.
        if (!std::isfinite(v))
            v = 0.0f;
        setPairQuietly(f.code, f.length ? metreToUnit(v, mLengthUnit) : v);
    }
}

float ScreenPanelBase::shownPosition(float metres, int axis) const
{
    // With the reference at 2 m, a screen at 5 m shows as 3 m. modelPosition has to stay the exact
    // inverse, or positions would drift with each edit.
    return metreToUnit(metres - refPosition[axis], mLengthUnit);
}

float ScreenPanelBase::modelPosition(float shown, int axis) const
{
    // The unit conversion comes before the reference is added, because refPosition is in metres: a
    // shown 3 m with the reference at 2 m is stored as 5 m.
    return unitToMetre(shown, mLengthUnit) + refPosition[axis];
}

float ScreenPanelBase::coupledAspect(int aspectId)
{
    static const float ratios[] = {4.0f / 3.0f, 16.0f / 9.0f, 1.6f, 17.0f / 9.0f, 2.35f, 1.0f};
    // The id is the index into the table, so the entries must keep the order of the aspect ids,
    // and AR_CUST must not exceed their number. Zero tells the caller that no fixed ratio applies.
    return aspectId >= 0 && aspectId < AR_CUST ? ratios[aspectId] : 0.0f;
}

float ScreenPanelBase::largestRoomSide()
{
    return std::max({globalSettings.roomWidth, globalSettings.roomHeight, globalSettings.roomDepth});
}

// Keeps the height and derives the width, unless that exceeds the longest room side. With ratio 2
// and a limit of 10, height 3 gives width 6; height 6 would need 12, so the result is 10 by 5.
void ScreenPanelBase::applyAspectChoice(float ratio, float *width, float *height)
{
    const float largest = largestRoomSide();
    const float b = ratio * *height;
    if (b <= largest) {
        *width = b;
    } else {
        *width = largest;
        *height = largest / ratio;
    }
}

// --- dispatchers ------------------------------------------------------------

void ScreenPanelBase::recordBefore(const ParamRow &param)
{
    // Has to run before writeField, while the model still holds the old value. The callers have
    // already tested the model.
    ScreenShapeModel *m = mScreenModel;
    switch (param.group) {
    case GroupPosition:
    case GroupRotation:
        // Position and rotation are saved together because a single move entry covers both,
        // whichever of them is edited.
        m->prevPosition = m->position;
        m->prevRotation = m->rotation;
        break;
    case GroupSize:
        saveSizeUndo();
        break;
    case GroupOpacity:
        m->mOpacityUndo = m->mOpacity;
        break;
    }
}

void ScreenPanelBase::writeField(const ParamRow &param, float value)
{
    ScreenShapeModel *m = mScreenModel;
    switch (param.group) {
    case GroupPosition:
        // Positions are converted from the shown unit and reference point; rotations below are
        // stored just as shown.
        m->position[param.axis] = modelPosition(value, param.axis);
        break;
    case GroupRotation:
        m->rotation[param.axis] = value;
        break;
    case GroupSize:
        writeSize(param.code, value);
        break;
    case GroupOpacity:
        m->mOpacity = value;
        break;
    }
}

void ScreenPanelBase::groupActions(const ParamRow &param, bool fromSlider)
{
    // A spin box edit, or a slider moved without being held, asks for its undo entry at once.
    // During a drag the request waits for sliderReleased, so a whole drag makes one entry.
    const bool undo = !fromSlider || !mSliderPressed;
    switch (param.group) {
    case GroupRotation:
        // A screen located in the room centre turns about that place.
        if (locatedInRoomCentre()) {
            // The place is worked out again after each turn, and the position pairs are updated
            // quietly so that they do not count as a second edit.
            mScreenModel->position = roomCentrePosition();
            showPosition(mScreenModel->position);
        }
        // A rotation is announced as a transform change too, so it shares the position's signals
        // and undo request.
        Q_FALLTHROUGH();
    case GroupPosition:
        emit sigScreenTransformChanged(mSceneObj);
        if (undo)
            emit sigSetUndoMoveSceneObj(mSceneObj);
        break;
    case GroupSize:
        // For size pairs that also shift the screen, the transform signal goes out ahead of the
        // size signal.
        if (param.movesScreen)
            emit sigScreenTransformChanged(mSceneObj);
        emit sigScreenSizeChanged(mSceneObj);
        if (undo)
            emitSizeUndo();
        // The allowed positions depend on the screen's width and height, so a new size needs new
        // ranges before the values are shown again.
        if (sizeDispatchRefreshes()) {
            setRanges();
            refreshFromModel();
        }
        break;
    case GroupOpacity:
        emit sigScreenOpacityChanged();
        if (undo)
            emit sigSetUndoOpacity(mSceneObj);
        break;
    }
    // The hook runs last, when the signals are out and any refresh is done, so it may move the
    // screen or refresh the panel itself.
    if (param.group == GroupSize)
        afterSizeEdit(param.code);
}

void ScreenPanelBase::onSliderValueChanged(const ParamRow &param, int position)
{
    const auto pair = mPairs.value(param.code);
    if (!mScreenModel || !pair.first)
        return;
    // During a drag the old value was saved at the press. Saving it again at each step would make
    // undo go back just one step instead of to the start.
    if (!mSliderPressed)
        recordBefore(param);
    const float v = PanelKit::sliderToSpin(pair.first, position, pair.second);
    writeField(param, v);
    // Set quietly, or onSpinValueChanged would treat the same edit as a second one.
    PanelKit::setSpinQuietly(pair.second, v);
    groupActions(param, true);
}

void ScreenPanelBase::onSpinValueChanged(const ParamRow &param, double value)
{
    const auto pair = mPairs.value(param.code);
    // A spin box whose range is empty offers no real choice, so a value coming from it is not
    // written to the model.
    if (!mScreenModel || !pair.first || PanelKit::spinRangeEmpty(pair.second))
        return;
    // Saved each time, unlike in the slider handler, because an entered spin value is a complete
    // edit.
    recordBefore(param);
    writeField(param, float(value));
    int p = 0;
    // When the value cannot be turned into a slider position, the slider stays where it is and the
    // edit still counts.
    if (PanelKit::spinToSlider(pair.second, value, pair.first, &p))
        PanelKit::setSliderQuietly(pair.first, p);
    groupActions(param, false);
}

void ScreenPanelBase::sliderPressed(const ParamRow &param)
{
    if (!mScreenModel)
        return;
    // From here to the release, slider steps neither save old values nor ask for undo entries.
    mSliderPressed = true;
    recordBefore(param);
    // A size drag may push the screen back at every step; one move entry
    // at the release restores where it stood now.
    mSizeDrag = param.press == PressSize;
    mDragPosition = mScreenModel->position;
    mDragRotation = mScreenModel->rotation;
}

void ScreenPanelBase::sliderReleased(const ParamRow &param)
{
    // Both flags are cleared before any early return, so a release that arrives after the screen
    // was taken away cannot leave the panel in a drag.
    const bool wasPressed = mSliderPressed;
    const bool sizeDrag = mSizeDrag;
    mSliderPressed = false;
    mSizeDrag = false;
    // wasPressed is false when the panel changed screens in mid-drag; the values saved at the
    // press then belong to another screen.
    if (!mScreenModel || !wasPressed)
        return;
    switch (param.press) {
    case PressTransform:
        emit sigSetUndoMoveSceneObj(mSceneObj);
        break;
    case PressSize:
        emitSizeUndo();
        // The size entry goes out first, and a move entry follows only if the drag really
        // displaced the screen. A drag that ends where it began adds none.
        if (sizeDrag && (mScreenModel->position != mDragPosition || mScreenModel->rotation != mDragRotation)) {
            mScreenModel->prevPosition = mDragPosition;
            mScreenModel->prevRotation = mDragRotation;
            emit sigSetUndoMoveSceneObj(mSceneObj);
        }
        break;
    case PressNone:
        break;
    }
}

// --- shown screen -------------------------------------------------------------

void ScreenPanelBase::setSceneObject(SceneObject *sceneObj)
{
    // An object whose model is not a screen counts as no screen, so mSceneObj and mScreenModel are
    // always set or null together.
    auto *model = sceneObj ? dynamic_cast<ScreenShapeModel *>(sceneObj->model) : nullptr;
    mSceneObj = model ? sceneObj : nullptr;
    mScreenModel = model;
    mSliderPressed = false;
    mSizeDrag = false;
    passEnvironment();
    // Both sections get the new screen before the ranges and values are refreshed, because those
    // calls reach into them.
    mLayout->setSceneObject(mSceneObj);
    mAnalyze->setScreen(mSceneObj, mScreenModel);
    // Ranges come before values; the other way round, the spin boxes would clamp the new screen's
    // values to the former limits.
    setRanges();
    refreshFromModel();
}

// Lets go of the screen only if it is the one shown, and returns the argument in every case. The
// controls keep their last values, since nothing is refreshed here.
SceneObject *ScreenPanelBase::removeSceneObject(SceneObject *sceneObj)
{
    if (!sceneObj || sceneObj != mSceneObj)
        return sceneObj;
    mSceneObj = nullptr;
    mScreenModel = nullptr;
    mSliderPressed = false;
    mSizeDrag = false;
    passEnvironment();
    mLayout->setSceneObject(nullptr);
    mAnalyze->setScreen(nullptr, nullptr);
    return sceneObj;
}

void ScreenPanelBase::blockEditSignals(bool block)
{
    PanelKit::blockEditSignals(mBody, block, true);
}

void ScreenPanelBase::updateUnitLabels()
{
    PanelKit::updateUnitLabels(mBody, mLengthUnit);
}

void ScreenPanelBase::setSwitch(const char *name, bool checked)
{
    if (auto *box = widget<QCheckBox>(name)) {
        box->setChecked(checked);
        // The text is written here as well, because switchToggled does not run while edit signals
        // are blocked.
        box->setText(onOffText(checked));
    }
}

void ScreenPanelBase::getPositionRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const
{
    const float W = globalSettings.roomWidth, H = globalSettings.roomHeight, D = globalSettings.roomDepth;
    if (!mScreenModel) {
        *x = {-W, W};
        *y = {0.0f, H};
        *z = {-D / 2, D / 2};
        return;
    }
    const float w = mScreenModel->getWidth(), h = mScreenModel->getHeight();
    // In the wall cases x or z is the screen's centre and y its lower edge. On the front wall of a
    // room 10 wide and 4 high, a screen of 4 by 2.5 may have x from -3 to 3 and y from 0 to 1.5.
    switch (mScreenModel->mStickToWall) {
    case WallFront:
    case WallBack:
        *x = {-(W - w) / 2, (W - w) / 2};
        *y = {0.0f, H - h};
        *z = {-D / 2, D / 2};
        break;
    // On a side wall the width runs along the depth of the room: with depth 8 and width 4, z goes
    // from -2 to 2.
    case WallLeft:
    case WallRight:
        *x = {-W, W};
        *y = {0.0f, H - h};
        *z = {-(D - w) / 2, (D - w) / 2};
        break;
    // A screen on the floor reaches its height towards negative z, so the lower limit moves in:
    // depth 8 and height 3 give z from -1 to 4. On the ceiling it is the upper limit instead.
    case WallFloor:
        *x = {-(W - w) / 2, (W - w) / 2};
        *y = {0.0f, H};
        *z = {-D / 2 + h, D / 2};
        break;
    case WallCeiling:
        *x = {-(W - w) / 2, (W - w) / 2};
        *y = {0.0f, H};
        *z = {-D / 2, D / 2 - h};
        break;
    // A free screen may go out until it just touches the room from outside: width 4 in a room 10
    // wide allows x up to 7, where the screen spans 5 to 9.
    default:
        *x = {-(W + w) / 2, (W + w) / 2};
        *y = {0.0f, H};
        *z = {-(D + w) / 2, (D + w) / 2};
        break;
    }
}

void ScreenPanelBase::setRanges()
{
    // A narrower range makes a spin box clamp its value and report a change; unblocked, that would
    // be written to the model as an edit. Callers with a screen refresh afterwards to show the
    // true values.
    blockEditSignals(true);
    const float step = lengthUnitStep(mLengthUnit);
    QPair<float, float> range[3];
    getPositionRange(&range[0], &range[1], &range[2]);
    for (const ParamRow &param : qAsConst(mParams)) {
        QDoubleSpinBox *s = spin(param.code);
        switch (param.group) {
        case GroupPosition:
            s->setDecimals(mLengthDecimals);
            s->setSingleStep(step);
            // The room's limits go through the same conversion as the values, so both shift
            // together with the reference point.
            s->setRange(shownPosition(range[param.axis].first, param.axis),
                        shownPosition(range[param.axis].second, param.axis));
            break;
        case GroupRotation:
            s->setDecimals(1);
            s->setSingleStep(1.0);
            s->setRange(-180.0, 180.0);
            break;
        default:
            break;
        }
    }
    // Size ranges depend on the kind of shape and come from the derived panel.
    setShapeRanges();
    if (mLayout) {
        passEnvironment();
        mLayout->setRanges();
    }
    blockEditSignals(false);
}

void ScreenPanelBase::showTransform(const QVector3D &position, const QVector3D &rotation)
{
    showPosition(position);
    for (const ParamRow &param : qAsConst(mParams)) {
        if (param.group == GroupRotation)
            setPairQuietly(param.code, rotation[param.axis]);
    }
}

void ScreenPanelBase::showPosition(const QVector3D &position)
{
    for (const ParamRow &param : qAsConst(mParams)) {
        if (param.group == GroupPosition)
            setPairQuietly(param.code, shownPosition(position[param.axis], param.axis));
    }
}

// Puts the controls at their defaults without writing the model, which is why edit signals stay
// blocked until the last of them is set.
void ScreenPanelBase::resetUI()
{
    blockEditSignals(true);
    showTransform(resetPosition(), QVector3D());
    showStickToWall(WallFront);
    if (auto *lock = widget<QCheckBox>("checkBox_PositionLock"))
        lock->setChecked(true);
    setSwitch("checkBox_RearProjection", false);
    setSwitch("checkBox_SeeThrough", false);
    setSwitch("checkBox_ScreenBorder", true);
    setSwitch("checkBox_SizeLabel", false);
    if (auto *type = widget<QLabel>("label_ObjType"))
        type->setText(objectTypeText());
    setButtonColor(widget<QWidget>("pushButton_ScreenColor"), ::defaultScreenColor);
    setButtonColor(widget<QWidget>("pushButton_GridLineColor"), defaultGridLineColor);
    setButtonColor(widget<QWidget>("pushButton_BorderColor"), defaultBorderColor);
    mAnalyze->reset();
    resetShape();
    if (mLayout)
        mLayout->resetUI();
    mSections->collapseAll();
    blockEditSignals(false);
    // The reset wrote no enabling for the position pairs; a shown screen still decides that
    // through its lock and wall.
    updatePositionEnabled();
}

// Rewrites the controls from the model and changes nothing in it. It expects current ranges, so
// callers run setRanges first whenever the unit, reference point, room, size or wall has changed.
void ScreenPanelBase::refreshFromModel()
{
    if (!mScreenModel)
        return;
    ScreenShapeModel *m = mScreenModel;
    blockEditSignals(true);
    showTransform(m->position, m->rotation);
    if (auto *lock = widget<QCheckBox>("checkBox_PositionLock"))
        lock->setChecked(m->positionLocked);
    if (auto *locate = widget<QCheckBox>("checkBox_LocateInRoomCenter"))
        locate->setChecked(m->mInRoomCenter);
    showStickToWall(m->mStickToWall);
    for (const SwitchField &s : kSwitches)
        setSwitch(s.name, m->*s.flag);
    setButtonColor(widget<QWidget>("pushButton_ScreenColor"), m->mScreenColor);
    setButtonColor(widget<QWidget>("pushButton_GridLineColor"), m->mGridLineColor);
    setButtonColor(widget<QWidget>("pushButton_BorderColor"), m->mBorderColor);
    if (auto *type = widget<QLabel>("label_ObjType"))
        type->setText(objectTypeText());
    mAnalyze->refresh();
    refreshShape();
    if (mLayout) {
        passEnvironment();
        mLayout->refreshFromModel();
    }
    blockEditSignals(false);
    // The enabling depends on the lock, centre and wall just shown. The handlers that would update
    // it were blocked.
    updatePositionEnabled();
}

bool ScreenPanelBase::locatedInRoomCentre() const
{
    // The form must have the check box as well, so a flag set on a screen whose panel lacks that
    // option has no effect.
    return mScreenModel && mScreenModel->mInRoomCenter && widget<QCheckBox>("checkBox_LocateInRoomCenter");
}

// Fills in which axes and turns may be edited. Returning true asks the caller to apply the answer,
// and false to leave the controls as they are. The lock outranks the room centre, which outranks
// the wall.
bool ScreenPanelBase::positionEnabling(PositionEnabling *on) const
{
    if (mScreenModel->positionLocked) {
        on->axis[0] = on->axis[1] = on->axis[2] = on->turn = false;
        return true;
    }
    // The room centre fixes the three position axes but leaves turning open, since a turn is
    // followed by working out the centre position again.
    if (locatedInRoomCentre()) {
        on->axis[0] = on->axis[1] = on->axis[2] = false;
        return true;
    }
    // A form without walls: a wall a project left on the screen ties nothing.
    if (!widget<QCheckBox>("checkBox_StickToWall"))
        return true;
    const bool turnOnWalls = mTraits.turnOnWalls;
    switch (mScreenModel->mStickToWall) {
    case WallFree:
        return true;
    case WallFront:
    case WallBack:
        // The front and back walls fix the depth axis, the side walls x, and the floor and ceiling
        // y; the other two axes stay open for sliding along the wall.
        on->axis[2] = false;
        on->turn = turnOnWalls;
        return true;
    case WallLeft:
    case WallRight:
        on->axis[0] = false;
        on->turn = turnOnWalls;
        return true;
    case WallFloor:
    case WallCeiling:
        if (mTraits.lyingWallsFree)
            return true;
        on->axis[1] = false;
        on->turn = turnOnWalls;
        return true;
    default:
        // An unknown wall value changes the enabling only in panels whose lying walls are free.
        return mTraits.lyingWallsFree;
    }
}

void ScreenPanelBase::updatePositionEnabled()
{
    if (!mScreenModel)
        return;
    PositionEnabling on;
    if (!positionEnabling(&on))
        return;
    for (const ParamRow &param : qAsConst(mParams)) {
        // Pairs listed in turnPairs are enabled together with the rotations although they are not
        // in that group. Other size pairs and opacity are passed over.
        bool enabled = true;
        if (param.group == GroupPosition)
            enabled = on.axis[param.axis];
        else if (param.group == GroupRotation || mTraits.turnPairs.contains(param.code))
            enabled = on.turn;
        else
            continue;
        slider(param.code)->setEnabled(enabled);
        spin(param.code)->setEnabled(enabled);
    }
}

// --- walls, Fit, switches, colours ----------------------------------------------

void ScreenPanelBase::bindCommon()
{
    for (const WallButton &b : kWallButtons) {
        if (auto *radio = widget<QRadioButton>(b.name)) {
            const StickToWall wall = b.wall;
            // toggled also reports the button being switched off and changes made by the program,
            // so the lambda reacts to "on" alone; clicked comes from the user.
            if (mTraits.wallsOnToggle) {
                connect(radio, &QRadioButton::toggled, this, [this, wall](bool on) {
                    if (on)
                        wallClicked(wall);
                });
            } else {
                connect(radio, &QRadioButton::clicked, this, [this, wall] { wallClicked(wall); });
            }
        }
    }
    if (auto *stick = widget<QCheckBox>("checkBox_StickToWall"))
        connect(stick, &QCheckBox::toggled, this, &ScreenPanelBase::stickToWallToggled);
    if (auto *lock = widget<QCheckBox>("checkBox_PositionLock")) {
        connect(lock, &QCheckBox::toggled, this, [this](bool checked) {
            if (!mScreenModel)
                return;
            mScreenModel->positionLocked = checked;
            updatePositionEnabled();
        });
    }
    if (auto *locate = widget<QCheckBox>("checkBox_LocateInRoomCenter"))
        connect(locate, &QCheckBox::toggled, this, &ScreenPanelBase::locateToggled);
    if (auto *fit = widget<QPushButton>("pushButton_Fit"))
        connect(fit, &QPushButton::clicked, this, &ScreenPanelBase::fitClicked);
    if (auto *aspect = widget<QComboBox>("comboBox_AspectRatio"))
        connect(aspect, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this](int index) { aspectChanged(index); });
    for (const SwitchField &s : kSwitches) {
        if (auto *box = widget<QCheckBox>(s.name)) {
            // The lambda keeps the pointer to the string literal, which outlives every panel.
            const char *name = s.name;
            connect(box, &QCheckBox::toggled, this, [this, name](bool checked) { switchToggled(name, checked); });
        }
    }
    if (auto *b = widget<QPushButton>("pushButton_ScreenColor"))
        connect(b, &QPushButton::clicked, this, [this] { chooseColor(0); });
    if (auto *b = widget<QPushButton>("pushButton_GridLineColor"))
        connect(b, &QPushButton::clicked, this, [this] { chooseColor(1); });
    if (auto *b = widget<QPushButton>("pushButton_BorderColor"))
        connect(b, &QPushButton::clicked, this, [this] { chooseColor(2); });
    if (auto *b = widget<QAbstractButton>("toolButton_DefaultScreenColor"))
        connect(b, &QAbstractButton::clicked, this, &ScreenPanelBase::defaultScreenColor);
}

void ScreenPanelBase::setWallButtonsEnabled(bool enabled)
{
    for (const WallButton &b : kWallButtons) {
        if (auto *radio = widget<QRadioButton>(b.name))
            radio->setEnabled(enabled);
    }
}

// Expects edit signals to be blocked, as both callers do; otherwise setChecked would reach
// stickToWallToggled and choose a wall as if the user had.
void ScreenPanelBase::showStickToWall(int wall)
{
    auto *stick = widget<QCheckBox>("checkBox_StickToWall");
    auto *fit = widget<QWidget>("pushButton_Fit");
    const bool onWall = wall != WallFree;
    if (stick)
        stick->setChecked(onWall);
    QRadioButton *chosen = nullptr;
    for (const WallButton &b : kWallButtons) {
        if (b.wall == wall)
            chosen = widget<QRadioButton>(b.name);
    }
    if (chosen) {
        chosen->setChecked(true);
    } else if (onWall) {
        // A wall the form offers no radio for (floor or ceiling set from
        // outside, or a bad project value): none is shown chosen.
        for (const WallButton &b : kWallButtons) {
            if (auto *radio = widget<QRadioButton>(b.name)) {
                // An exclusive group does not let its checked button be unchecked, so exclusivity
                // is lifted for a moment.
                radio->setAutoExclusive(false);
                radio->setChecked(false);
                radio->setAutoExclusive(true);
            }
        }
    }
    setWallButtonsEnabled(onWall);
    // Fit follows the wall only where the form has walls.
    if (fit && stick)
        fit->setEnabled(onWall);
}

void ScreenPanelBase::setStickToWall(StickToWall wall)
{
    if (!mScreenModel)
        return;
    // The move entry restores where the screen stood before the wall change.
    mScreenModel->prevPosition = mScreenModel->position;
    mScreenModel->prevRotation = mScreenModel->rotation;
    // The model places itself at the wall, so the signals must follow this call and the old
    // transform must be saved ahead of it.
    mScreenModel->setStickToWall(wall);
    emit sigScreenTransformChanged(mSceneObj);
    emit sigSetUndoMoveSceneObj(mSceneObj);
    // Each wall has its own position ranges and locked axis, so both ranges and controls are
    // renewed.
    setRanges();
    refreshFromModel();
}

// Only brings the panel in line with the model's present wall. The model's method of the same
// name, used by roomSizeChanged, is a different one.
void ScreenPanelBase::updateStickToWall()
{
    setRanges();
    refreshFromModel();
}

void ScreenPanelBase::wallClicked(StickToWall wall)
{
    setStickToWall(wall);
}

void ScreenPanelBase::stickToWallToggled(bool checked)
{
    if (checked) {
        for (const WallButton &b : kWallButtons) {
            auto *radio = widget<QRadioButton>(b.name);
            // The radio buttons keep their choice while the screen is free, so switching on again
            // returns to the wall chosen last.
            if (radio && radio->isChecked()) {
                setStickToWall(b.wall);
                break;
            }
        }
    } else {
        setStickToWall(WallFree);
    }
    // Repeated here for the case where no radio is checked: no wall is set then, yet the buttons
    // must be enabled so that the user can pick one.
    setWallButtonsEnabled(checked);
    if (auto *fit = widget<QWidget>("pushButton_Fit"))
        fit->setEnabled(checked);
}

void ScreenPanelBase::fitClicked()
{
    if (!mScreenModel)
        return;
    // Panels differ in how Fit is undone: as a size edit with a possible move entry, or as a fit
    // entry of its own.
    if (mTraits.fit == FitAsSize) {
        fitAsSize();
        return;
    }
    // The state is saved before fitToRoom changes the model, and the undo request goes out after
    // it.
    mScreenModel->saveFitToWallUndoState();
    mScreenModel->fitToRoom();
    emit sigScreenSizeChanged(mSceneObj);
    emitFitToWallUndo();
    setRanges();
    refreshFromModel();
}

void ScreenPanelBase::fitAsSize()
{
    saveSizeUndo();
    // Remembered ahead of fitShape, which may move the screen; keepScreenInRoom compares against
    // these and adds a move entry if they differ.
    const QVector3D position = mScreenModel->position;
    const QVector3D rotation = mScreenModel->rotation;
    fitShape();
    emit sigScreenTransformChanged(mSceneObj);
    emit sigScreenSizeChanged(mSceneObj);
    emitSizeUndo();
    keepScreenInRoom(position, rotation);
}

void ScreenPanelBase::locateToggled(bool checked)
{
    if (!mScreenModel)
        return;
    // The flag is set first because keepScreenInRoom reads it to decide between the room centre
    // and the wall.
    mScreenModel->mInRoomCenter = checked;
    updatePositionEnabled();
    // Switching it off leaves the screen where it is.
    if (checked)
        keepScreenInRoom();
}

void ScreenPanelBase::keepScreenInRoom()
{
    if (!mScreenModel)
        return;
    // Copies: the model's own fields change on the way.
    const QVector3D position = mScreenModel->position;
    const QVector3D rotation = mScreenModel->rotation;
    keepScreenInRoom(position, rotation);
}

// Moves the screen to where it is allowed to be and asks for one move entry covering everything
// since the given transform. That includes displacements the caller made before this call.
void ScreenPanelBase::keepScreenInRoom(const QVector3D &before, const QVector3D &beforeRotation)
{
    if (!mScreenModel)
        return;
    QVector3D position = mScreenModel->position;
    if (locatedInRoomCentre())
        position = roomCentrePosition();
    else
        keepOnWall(&position, mScreenModel->getWidth(), mScreenModel->getHeight());
    // The transform signal is sent only for a correction made here; callers announce their own
    // changes.
    if (position != mScreenModel->position) {
        mScreenModel->position = position;
        emit sigScreenTransformChanged(mSceneObj);
    }
    const bool moved = mScreenModel->position != before || mScreenModel->rotation != beforeRotation;
    // A held size slider asks for the move entry on its release.
    if (moved && !sizeDragHeld()) {
        mScreenModel->prevPosition = before;
        mScreenModel->prevRotation = beforeRotation;
        emit sigSetUndoMoveSceneObj(mSceneObj);
    }
    // Runs even when nothing moved, because the size edit leading here changes the ranges too.
    setRanges();
    refreshFromModel();
}

void ScreenPanelBase::keepOnSideWall(QVector3D *position, float width, float height)
{
    // y is the lower edge: in a room 4 high, a screen 3 high at y 2 would reach 5 and is lowered
    // to 1.
    if (position->y() + height > globalSettings.roomHeight)
        position->setY(globalSettings.roomHeight - height);
    position->setZ(keepCentred(position->z(), width / 2, globalSettings.roomDepth / 2));
}

// Shifts a centre so that its extent stays within plus or minus limit. With half 2 and limit 5, a
// centre of 4 becomes 3, -4 becomes -3, and 1 stays.
float ScreenPanelBase::keepCentred(float centre, float half, float limit)
{
    if (centre + half > limit)
        return limit - half;
    if (centre - half < -limit)
        return -limit + half;
    return centre;
}

void ScreenPanelBase::switchToggled(const char *name, bool checked)
{
    if (auto *box = widget<QCheckBox>(name))
        box->setText(onOffText(checked));
    if (!mScreenModel)
        return;
    for (const SwitchField &s : kSwitches) {
        // The names are compared by content, so the match does not depend on both pointers being
        // the same.
        if (qstrcmp(s.name, name) == 0)
            mScreenModel->*s.flag = checked;
    }
    // Each of these switches is announced as a size change, whichever flag it sets.
    emit sigScreenSizeChanged(mSceneObj);
}

// 0 stands for the screen colour, 1 for the grid lines, and any other value for the border.
void ScreenPanelBase::chooseColor(int which)
{
    if (!mScreenModel)
        return;
    const QColor current = which == 0 ? mScreenModel->mScreenColor
                                      : (which == 1 ? mScreenModel->mGridLineColor : mScreenModel->mBorderColor);
    QColor color;
    // A cancelled dialog or an invalid colour leaves the model, the button and the undo state
    // untouched.
    if (!ColorDialog::getColor(current, color) || !color.isValid())
        return;
    if (which == 0) {
        // Only the screen colour has an undo copy, which must be taken before the new colour is
        // set. The other two just ask for a repaint and count as a modification.
        mScreenModel->mScreenColorUndo = mScreenModel->mScreenColor;
        mScreenModel->setScreenColor(color);
        setButtonColor(widget<QWidget>("pushButton_ScreenColor"), color);
        emit sigRequestUpdateScene();
        emit sigSetUndoScreenColor(mSceneObj);
    } else if (which == 1) {
        mScreenModel->setGridLineColor(color);
        setButtonColor(widget<QWidget>("pushButton_GridLineColor"), color);
        emit sigRequestUpdateScene();
    } else {
        mScreenModel->setBorderColor(color);
        setButtonColor(widget<QWidget>("pushButton_BorderColor"), color);
        emit sigRequestUpdateScene();
    }
    emit sigIncModifyCount();
}

void ScreenPanelBase::defaultScreenColor()
{
    if (!mScreenModel)
        return;
    mScreenModel->mScreenColorUndo = mScreenModel->mScreenColor;
    // The leading colons are needed: inside the class the plain name means this method, not the
    // global colour.
    mScreenModel->setScreenColor(::defaultScreenColor);
    setButtonColor(widget<QWidget>("pushButton_ScreenColor"), ::defaultScreenColor);
    emit sigRequestUpdateScene();
    emit sigSetUndoScreenColor(mSceneObj);
}

// --- environment ---------------------------------------------------------------

void ScreenPanelBase::slotLengthUnitChanged(UnitType unitType)
{
    // The unit and its decimals change before setRanges, which converts with them. The model is
    // not rewritten; the same lengths are just shown differently.
    mLengthUnit = unitType;
    mLengthDecimals = lengthUnitDecimals(unitType);
    mAnalyze->setLengthUnit(unitType);
    setRanges();
    refreshFromModel();
    updateUnitLabels();
}

void ScreenPanelBase::slotCommaDecimalPointChanged()
{
    setDecimalPointComma(this, decimalPointComma);
    refreshFromModel();
}

void ScreenPanelBase::slotRefPosChanged(QVector3D)
{
    // The argument is not used: the conversions read refPosition themselves, so it has to be
    // updated before this slot runs.
    setRanges();
    refreshFromModel();
}

void ScreenPanelBase::roomSizeChanged()
{
    // Uses the model without a test, because slotRoomSizeChanged has made it. A derived panel may
    // override this to leave its screen in place.
    mScreenModel->updateStickToWall();
}

void ScreenPanelBase::slotRoomSizeChanged(SceneObject *)
{
    if (!mScreenModel)
        return;
    roomSizeChanged();
    setRanges();
    refreshFromModel();
}

void ScreenPanelBase::slotLanguageChanged()
{
    retranslate();
}

void ScreenPanelBase::changeEvent(QEvent *event)
{
    // Before initPanel has set mBody there is nothing to translate, so earlier language events go
    // to the base class alone.
    if (event->type() == QEvent::LanguageChange && mBody)
        retranslate();
    QWidget::changeEvent(event);
}

void ScreenPanelBase::retranslate()
{
    // Rewrites the form's texts first; the screen's values are put back afterwards because the new
    // texts overwrite some of them.
    PanelKit::retranslate(*this, this, mBody, mLengthUnit, true, mRetranslateForm);
    keepFromLanguageChange();
}

// The form's texts came back (gain "1.0", "-" totals, "<Empty>", switch
// texts): what the shown screen says is written again.
void ScreenPanelBase::keepFromLanguageChange()
{
    if (mScreenModel) {
        refreshFromModel();
        return;
    }
    // Without a screen there is no model to refresh from, so the object type and the default gain
    // are restored directly.
    blockEditSignals(true);
    if (auto *type = widget<QLabel>("label_ObjType"))
        type->setText(objectTypeText());
    setLineEditNumber(widget<QLineEdit>("lineEdit_ScreenGain"), 1.0f, 2);
    blockEditSignals(false);
}

void ScreenPanelBase::updateScreenBrightness()
{
    mAnalyze->updateScreenBrightness();
}

void ScreenPanelBase::updateScreenDepth()
{
    mAnalyze->updateScreenDepth();
}

void ScreenPanelBase::slotUpdateScreenBrightness()
{
    updateScreenBrightness();
}

void ScreenPanelBase::slotUpdateScreenDepth()
{
    updateScreenDepth();
}

void ScreenPanelBase::slotFinishLayoutPrjToScreen()
{
    // Like the layout slots below, this hands on to mLayout without a test, so it may be called
    // only after initPanel.
    mLayout->slotFinishLayoutPrjToScreen();
}

void ScreenPanelBase::slotLayoutChanged()
{
    mLayout->slotLayoutChanged();
}

void ScreenPanelBase::slotLayoutChangedByEdit()
{
    mLayout->slotLayoutChangedByEdit();
}

void ScreenPanelBase::slotUpdateLayoutLockPjn()
{
    mLayout->slotUpdateLayoutLockPjn();
}

void ScreenPanelBase::slotLayoutThrowMeasured(const ProjectorModel *prj)
{
    mLayout->slotLayoutThrowMeasured(prj);
}

// --- layout texture ---------------------------------------------------------

void ScreenPanelBase::bindLayoutTexture(QWidget *root)
{
    // The layout texture controls are optional, and each is connected only if root contains it.
    if (auto *add = root->findChild<QAbstractButton *>(QStringLiteral("toolButton_AddLayoutTexture")))
        connect(add, &QAbstractButton::clicked, this, &ScreenPanelBase::addLayoutTexture);
    if (auto *del = root->findChild<QAbstractButton *>(QStringLiteral("toolButton_DelLayoutTexture")))
        connect(del, &QAbstractButton::clicked, this, &ScreenPanelBase::delLayoutTexture);
    if (auto *split = root->findChild<QCheckBox *>(QStringLiteral("checkBox_TextureAutoSplit")))
        connect(split, &QCheckBox::toggled, this, &ScreenPanelBase::autoSplitToggled);
    if (auto *blend = root->findChild<QCheckBox *>(QStringLiteral("checkBox_BlendImage")))
        connect(blend, &QCheckBox::toggled, this, &ScreenPanelBase::blendImageToggled);
}

void ScreenPanelBase::setLayoutTextureVisible(bool visible)
{
    for (const char *name :
         {"label_BlendingImage", "checkBox_BlendImage", "frame_LayoutTexture", "label_Texture", "lineEdit_LayoutTextureFile"}) {
        if (auto *w = widget<QWidget>(name))
            w->setVisible(visible);
    }
}

void ScreenPanelBase::addLayoutTexture()
{
    if (!mScreenModel)
        return;
    // The group texture is meant for the projectors of an active layout, so without them the user
    // gets a message before any dialog opens.
    if (!mScreenModel->isActive() || mScreenModel->mLayoutPrjs.isEmpty()) {
        showProductMessage(QStringLiteral("Please add projectors to group or enable group before load texture."));
        return;
    }
    const QString file = ScreenAnalyzeSection::chooseTextureFile(window(), &mSettings, metaObject()->className(),
                                                                 mTraits.groupTextureVideo);
    if (file.isEmpty())
        return;
    if (auto *field = widget<QLineEdit>("lineEdit_LayoutTextureFile"))
        field->setText(file);
    // The path is stored before the signal, so receivers already find it in the model.
    mScreenModel->mGroupTexturePath = file;
    emit sigLoadGroupTexture(mSceneObj, file);
    for (ProjectorModel *prj : qAsConst(mScreenModel->mLayoutPrjs)) {
        // Read after the load signal, so with a direct receiver this shows the projectors that
        // have a texture by now and skips null entries and those without one.
        if (prj && prj->mHasTexture)
            prj->mTextureVisible = true;
    }
    emit sigRequestUpdateScene();
}

void ScreenPanelBase::delLayoutTexture()
{
    if (!mScreenModel)
        return;
    if (auto *field = widget<QLineEdit>("lineEdit_LayoutTextureFile"))
        field->setText(QCoreApplication::translate(metaObject()->className(), "-- Empty --"));
    // An empty path also keeps autoSplitToggled from sending the removed texture out again.
    mScreenModel->mGroupTexturePath.clear();
    // The projectors keep their textures loaded, only hidden.
    for (ProjectorModel *prj : qAsConst(mScreenModel->mLayoutPrjs)) {
        if (prj && prj->mHasTexture)
            prj->mTextureVisible = false;
    }
    emit sigRequestUpdateScene();
}

void ScreenPanelBase::autoSplitToggled(bool checked)
{
    if (!mScreenModel)
        return;
    mScreenModel->mTextureAutoSplit = checked;
    // The split flag is stored first, then the same file is sent out once more so that it is
    // loaded under the new setting. Without an active group or a path, only the repaint follows.
    if (mScreenModel->isActive() && !mScreenModel->mGroupTexturePath.isEmpty())
        emit sigLoadGroupTexture(mSceneObj, mScreenModel->mGroupTexturePath);
    emit sigRequestUpdateScene();
}

void ScreenPanelBase::blendImageToggled(bool checked)
{
    if (!mScreenModel)
        return;
    mScreenModel->mBlendImage = checked;
    // The texture bound signal is limited to layout rule 1, while the edge blend change is
    // announced under every rule.
    if (mScreenModel->mLayoutRule == 1)
        emit sigUpdateEdgeBlendTextureBound(mScreenModel);
    emit sigScreenEdgeBlendChanged(mSceneObj);
}
