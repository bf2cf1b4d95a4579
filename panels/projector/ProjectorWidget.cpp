/*
 * Shows one projector in a form and turns edits of that form into changes of the projector. Most
 * values sit in a slider and spin box pair registered with a getter for the float it edits;
 * paramChanged() then applies the consequences and paramDispatched() brings read-outs and lock up
 * to date after the undo request. In the other direction setSceneObject(), refreshFromModel() and
 * the update methods fill the form with edit signals blocked, so that showing a value does not
 * count as editing it. Lengths are metres in the projector and the display unit in the form.
 * Ranges have to be set before values, since a spin box cuts a value to its range.
 */
#include "ProjectorWidget.h"
#include "ui_ProjectorWidget.h"

#include "AppPaths.h"
#include "ColorDialog.h"
#include "CustomLens.h"
#include "DialogSeams.h"
#include "GeometryRecords.h"
#include "GlobalSettings.h"
#include "LayoutMath.h"
#include "MessageHelpers.h"
#include "ModelRegistry.h"
#include "Optics.h"
#include "OptionalLensModel.h"
#include "ProjectorDatabase.h"
#include "ProjectorFactory.h"
#include "ProjectorModel.h"
#include "ProjectorSeams.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"
#include "StyleSheets.h"
#include "TextureSlots.h"
#include "UndoMememto.h"
#include "Units.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QQuaternion>

#include <cmath>

namespace {

// This factor has fewer digits than the next one. The relative difference is about 3e-8, below
// what the float positions can hold, so placing by an angle and measuring it back still agree.
constexpr double kDegToRad = 0.017453292;
constexpr double kRadToDeg = 57.29577951308232;

const QString kInfoButtonStyle = QStringLiteral(
    "QToolButton#toolButton_PrjInfo, QToolButton#toolButton_LensSetting{border: 0px;min-width: 32px;"
    "min-height: 32px;max-width: 32px;max-height: 32px;}"
    "QToolButton#toolButton_PrjInfo{image: url(:res/Icons/Left_icon_information.png);}"
    "QToolButton#toolButton_PrjInfo:hover{image: url(:res/Icons/Left_icon_information_down.png);}"
    "QToolButton#toolButton_LensSetting{image: url(:res/Icons/Left_icon_settings.png);}"
    "QToolButton#toolButton_LensSetting:hover{image: url(:res/Icons/Left_icon_settings_down.png);}");
const QString kShrinkRatioFieldStyle =
    QStringLiteral("QLineEdit{border: 1px solid #808080;padding: 2px;font: normal 10pt \"OmbraSans\";}");

// Angle in degrees between two unit vectors of the floor plane; the cosine
// is held in [-1, 1] so that rounding never gives acos a NaN.
double angleBetween(const QVector2D &a, const QVector2D &b)
{
    const double dot = qBound(-1.0, double(QVector2D::dotProduct(a, b)), 1.0);
    return std::acos(dot) * kRadToDeg;
}

// Supplies the sign that angleBetween() cannot give, since that angle runs from 0 to 180. For a =
// (1, 0, 0) and b = (0, 0, -1) the result is 0 * 0 - 1 * (-1) = 1, which calcAlignToCenter() reads
// as a positive angle.
float crossY(const QVector3D &a, const QVector3D &b)
{
    return QVector3D::crossProduct(a, b).y();
}

// Rejects NaN, infinity and values near zero. Throw ratios and aspects are divided by in many
// places, and a ratio of 0 would otherwise give infinite ranges and positions.
bool usableDivisor(double v)
{
    return std::isfinite(v) && std::fabs(v) > 1e-9;
}

} // namespace

ProjectorWidget::ProjectorWidget(QWidget *parent)
    : ObjectPanelBase("ProjectorWidget", parent)
    , ui(new Ui::ProjectorWidget)
{
    ui->setupUi(this);
    initStyle();
    ui->frame_WarningVShrink->hide();
    mNumberPattern = QRegExp(QString::fromLatin1(PanelKit::kNumberPattern));

    // The pairs: code, slider, spin box, how the value shows, its undo entry
    // and the value it edits.
    using Field = std::function<float *(ProjectorModel *)>;
    // These small makers return a getter that finds the float inside whatever projector it is
    // handed, so no pointer into a projector is kept between edits. Index and member are captured
    // by value because the getters outlive this constructor.
    auto position = [](int i) -> Field { return [i](ProjectorModel *p) { return &p->position[i]; }; };
    auto rotation = [](int i) -> Field { return [i](ProjectorModel *p) { return &p->rotation[i]; }; };
    auto lockOffset = [](int i) -> Field { return [i](ProjectorModel *p) { return &p->mLockOffset[i]; }; };
    auto member = [](float ProjectorModel::*m) -> Field { return [m](ProjectorModel *p) { return &(p->*m); }; };
    // Image size and corner are not fields of the projector but are worked out from its position,
    // so these getters ignore it and point into the panel's own mByProjection. placeByProjection()
    // turns the edited number into a position.
    auto byProjection = [this](int i) -> Field { return [this, i](ProjectorModel *) { return &mByProjection[i]; }; };
    struct PairRow {
        int code;
        QAbstractSlider *slider;
        QDoubleSpinBox *spin;
        Conversion conversion;
        int undoKind;
        Field field;
    };
    // One row per pair. The undo kind decides what recordUndoState() saves and requestUndo() asks
    // for; rows with NoUndo get no undo request from this class. The conversion says how the
    // stored float is shown, so a length has to be marked as such or it would appear in metres
    // whatever the unit.
    const PairRow pairs[] = {
        {PrjPosX, ui->slider_PosX, ui->spinBox_PosX, PositionX, UndoMoveSceneObj, position(0)},
        {PrjPosY, ui->slider_PosY, ui->spinBox_PosY, PositionY, UndoMoveSceneObj, position(1)},
        {PrjPosZ, ui->slider_PosZ, ui->spinBox_PosZ, PositionZ, UndoMoveSceneObj, position(2)},
        {PrjRotX, ui->slider_RotX, ui->spinBox_RotX, Plain, UndoMoveSceneObj, rotation(0)},
        {PrjRotY, ui->slider_RotY, ui->spinBox_RotY, Plain, UndoMoveSceneObj, rotation(1)},
        {PrjRotZ, ui->slider_RotZ, ui->spinBox_RotZ, Plain, UndoMoveSceneObj, rotation(2)},
        {PrjLensZoom, ui->slider_LensZoom, ui->spinBox_LensZoom, Plain, UndoLensMove, member(&ProjectorModel::mZoom)},
        {PrjLensShiftH, ui->slider_LensShiftH, ui->spinBox_LensShiftH, Plain, UndoLensMove,
         [](ProjectorModel *p) { return &p->mLensShift.shiftH; }},
        {PrjLensShiftV, ui->slider_LensShiftV, ui->spinBox_LensShiftV, Plain, UndoLensMove,
         [](ProjectorModel *p) { return &p->mLensShift.shiftV; }},
        {PrjLockPjnX, ui->slider_LockPjnX, ui->spinBox_LockPjnX, Length, NoUndo, lockOffset(0)},
        {PrjLockPjnY, ui->slider_LockPjnY, ui->spinBox_LockPjnY, Length, NoUndo, lockOffset(1)},
        {PrjLockPjnZ, ui->slider_LockPjnZ, ui->spinBox_LockPjnZ, Length, NoUndo, lockOffset(2)},
        {PrjKeystoneH, ui->slider_KeystoneH, ui->spinBox_KeystoneH, Plain, NoUndo, member(&ProjectorModel::mKeystoneH)},
        {PrjKeystoneV, ui->slider_KeystoneV, ui->spinBox_KeystoneV, Plain, NoUndo, member(&ProjectorModel::mKeystoneV)},
        {PrjDistanceToCenter, ui->slider_DistanceToCenter, ui->spinBox_DistanceToCenter, Length, NoUndo,
         [](ProjectorModel *p) {
             // On curved screens and partial domes the box shows the distance from the screen
             // surface, on other shapes the distance from the centre. The shape is looked up at
             // each access, because the projector may get another screen while the panel is open.
             const int shape = p->mProjScreen ? p->mProjScreen->mShapeType : ShapeNone;
             return (shape == ShapeCurved || shape == ShapePartialdome) ? &p->mSurfaceDistance : &p->mCenterDistance;
         }},
        {PrjAngleToCenter, ui->slider_AngleToCenter, ui->spinBox_AngleToCenter, Plain, NoUndo,
         member(&ProjectorModel::mCenterAngle)},
        // diagonal, width, height, top-left x and y
        {PrjByProjectionDiagonal, ui->slider_ByProjection_Diagonal, ui->spinBox_ByProjection_Diagonal, Plain,
         UndoMoveSceneObj, byProjection(0)},
        {PrjByProjectionWidth, ui->slider_ByProjection_Width, ui->spinBox_ByProjection_Width, Length,
         UndoMoveSceneObj, byProjection(1)},
        {PrjByProjectionHeight, ui->slider_ByProjection_Height, ui->spinBox_ByProjection_Height, Length,
         UndoMoveSceneObj, byProjection(2)},
        {PrjTopLeftX, ui->slider_PjnTopLeft_PosX, ui->spinBox_PjnTopLeft_PosX, Length, UndoMoveSceneObj,
         byProjection(3)},
        {PrjTopLeftY, ui->slider_PjnTopLeft_PosY, ui->spinBox_PjnTopLeft_PosY, Length, UndoMoveSceneObj,
         byProjection(4)},
    };
    for (const PairRow &row : pairs) {
        // Copied out of the row because the getter outlives the pairs array.
        const Field field = row.field;
        addPair(row.code, row.slider, row.spin, row.conversion, row.undoKind, [this, field]() -> float * {
            // The projector is looked up at each access, so a getter always means the one shown at
            // that moment, and gives null when there is none.
            ProjectorModel *p = projector();
            return p ? field(p) : nullptr;
        });
    }

    addSection(ui->toolButton_Position, ui->toolButton_TextPosition, {ui->frame_PositionEdit});
    addSection(ui->toolButton_Property, ui->toolButton_TextProperty, {ui->frame_PropertyEdit});
    addSection(ui->toolButton_LensEdit, ui->toolButton_TextLensEdit, {ui->frame_LensEdit});
    addSection(ui->toolButton_Projection, ui->toolButton_TextProjection, {ui->frame_ProjectionEdit});
    addSection(ui->toolButton_Keystone, ui->toolButton_TextKeystone, {ui->frame_KeystoneEdit});
    // The position section also governs its two sub-frames.
    connect(sections(), &PanelKit::Sections::sectionToggled, this, [this](QAbstractButton *arrow, bool) {
        if (arrow == ui->toolButton_Position)
            showPositionSubFrames();
    });

    // These controls start hidden, yet refreshFromModel() still fills several of them and their
    // handlers stay connected.
    for (QWidget *w : {static_cast<QWidget *>(ui->label_GridNodes), static_cast<QWidget *>(ui->frame_GridNodes),
                       static_cast<QWidget *>(ui->checkBox_ShrinkRatio),
                       static_cast<QWidget *>(ui->textBrowser_ShrinkRatio), static_cast<QWidget *>(ui->label_Texture),
                       static_cast<QWidget *>(ui->frame_Texture), static_cast<QWidget *>(ui->frame_TextureFile),
                       static_cast<QWidget *>(ui->label_RearProjection),
                       static_cast<QWidget *>(ui->frame_RearProjection)})
        w->hide();
    bindDisplayOptions();
    initPanel(ui->frame_Body);
}

ProjectorWidget::~ProjectorWidget()
{
    delete ui;
}

ProjectorModel *ProjectorWidget::projector() const
{
    return modelAs<ProjectorModel>();
}

// Entry points act only for the projector shown.
ProjectorModel *ProjectorWidget::shown(ProjectorModel *prjModel) const
{
    // Gives null for another projector as well as for a null one, so a caller may hand in
    // whichever projector changed and needs just this one test.
    ProjectorModel *prj = projector();
    return prj && prjModel == prj ? prj : nullptr;
}

// Shows what the model holds without the form's own edits answering it.
bool ProjectorWidget::showQuietly(ProjectorModel *prjModel, const std::function<void(ProjectorModel *)> &show)
{
    // The result tells the caller whether the projector was the one shown; updatePosition() needs
    // it to decide whether the lock has to follow.
    ProjectorModel *prj = shown(prjModel);
    if (!prj)
        return false;
    blockEditSignals(true);
    show(prj);
    blockEditSignals(false);
    return true;
}

ScreenShapeModel *ProjectorWidget::screen() const
{
    ProjectorModel *prj = projector();
    return prj ? prj->mProjScreen : nullptr;
}

int ProjectorWidget::screenShape() const
{
    ScreenShapeModel *s = screen();
    return s ? s->mShapeType : ShapeNone;
}

bool ProjectorWidget::alignableScreen() const
{
    // A flat screen has no centre to turn around, and neither has a projector without a screen.
    // placeAroundCenter() and calcAlignToCenter() both rely on this list of shapes.
    const int shape = screenShape();
    return shape == ShapeCurved || shape == ShapeFulldome || shape == ShapeHalfdome || shape == ShapePartialdome
        || shape == ShapeCylinder;
}

void ProjectorWidget::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->scrollAreaWidgetContents->setStyleSheet(styleDarkBackground);
    const QString title = styleGroupFrame + styleItemToolButtons;
    for (QFrame *f : {ui->frame_PositionTitle, ui->frame_PropertyTitle, ui->frame_LensTitle,
                      ui->frame_ProjectionTitle, ui->frame_KeystoneTitle})
        f->setStyleSheet(title);
    ui->frame_Body->setStyleSheet(styleSlider + styleSpinBox + styleItemToolButtons + styleRadioButton
                                  + kInfoButtonStyle + stylePanelPushButton + styleCheckBox + styleScrollBar
                                  + QStringLiteral("QToolButton ") + styleToolTip);
    ui->frame_PropertyEdit->setStyleSheet(stylePanelPushButton);
    ui->toolButton_LensSetting->setStyleSheet(styleToolTip);
    ui->toolButton_PrjInfo->setStyleSheet(styleToolTip);
    ui->lineEdit_ModelName->setStyleSheet(styleUnderlineLineEdit10);
    ui->lineEdit_OptionalLens->setStyleSheet(styleUnderlineLineEdit10 + styleToolTip);
    // The two styles differ in colour and weight; both are kept as members because
    // showThrowDistanceStyle() swaps them each time the distance changes.
    mReadOnlyEditStyle = QStringLiteral(
        "QLineEdit{background-color: transparent; color: rgb(110, 110, 110); border: 1px solid rgb(89, 89, 89);"
        "padding: 2px;font: normal 10pt \"OmbraSans\";}");
    mOutOfRangeEditStyle = QStringLiteral(
        "QLineEdit{background-color: transparent; color: rgb(220, 0, 0); border: 1px solid rgb(89, 89, 89);"
        "padding: 2px;font: bold 10pt \"OmbraSans\";}");
    for (QLineEdit *e : {ui->lineEdit_CurThrowRatio, ui->lineEdit_CurThrowDistance, ui->lineEdit_LensOffset,
                         ui->lineEdit_Texture})
        e->setStyleSheet(mReadOnlyEditStyle);
    ui->lineEdit_MinVShrinkRatio->setStyleSheet(kShrinkRatioFieldStyle);
    ui->lineEdit_ThrowWidth->setStyleSheet(styleBoxedLineEdit);
    ui->pushButton_InvertAngle->setStyleSheet(styleOutlinePushButton);
    ui->checkBox_KeystoneActive->setStyleSheet(styleCheckBox);
    for (QComboBox *c : {ui->comboBox_Installation, ui->comboBox_AspectRatio, ui->comboBox_FrustumExtent,
                         ui->comboBox_TestPattern}) {
        // The combo box takes ownership of the view. With a plain list view the popup's items
        // follow the style sheet.
        c->setView(new QListView);
        c->setStyleSheet(styleComboBox);
    }
    ui->label_WarningVShrinkRatio->setStyleSheet(QStringLiteral("color: red;font: bold;"));
}

// ---------------------------------------------------------------- showing

void ProjectorWidget::setSceneObject(SceneObject *obj)
{
    // A null object leaves the panel without a model. The steps below then fall back to default
    // ranges or do nothing.
    mSceneObject = obj;
    mModel = obj ? obj->model : nullptr;
    if (ProjectorModel *prj = projector())
        emit sigShowPosition(prj->position);
    // Ranges come before values: a value shown while the former projector's range still holds
    // would be cut to it.
    setRanges();
    refreshFromModel(nullptr);
    // Comes separately because refreshFromModel() leaves the size and corner boxes of the
    // projected image alone.
    updateByProjection(projector());
}

void ProjectorWidget::applyRanges()
{
    const int u = unit();
    const float step = lengthUnitStep(u);
    Q_UNUSED(step)
    const QVector3D r = referencePosition();
    const float w = metreToUnit(globalSettings.roomWidth, u);
    const float h = metreToUnit(globalSettings.roomHeight, u);
    const float d = metreToUnit(globalSettings.roomDepth, u);
    const float rx = metreToUnit(r.x(), u), ry = metreToUnit(r.y(), u), rz = metreToUnit(r.z(), u);
    // The room is centred on the origin in x and z and stands on y = 0, while the boxes count from
    // the reference position. A room 10 m wide with the reference at x = 1 gives -6 to 4; one 4 m
    // high with the reference at y = 1.5 gives -1.5 to 2.5.
    setLengthRange(ui->spinBox_PosX, -w / 2 - rx, w / 2 - rx);
    setLengthRange(ui->spinBox_PosY, -ry, h - ry);
    setLengthRange(ui->spinBox_PosZ, -d / 2 - rz, d / 2 - rz);
    for (QDoubleSpinBox *s : {ui->spinBox_RotX, ui->spinBox_RotY, ui->spinBox_RotZ, ui->spinBox_AngleToCenter})
        setAngleRange(s, -180.0f, 180.0f);

    ProjectorModel *prj = projector();
    // Lock ranges live in the model; shown in the current unit.
    const LockRange *locks[3] = {prj ? &prj->mLockRangeX : nullptr, prj ? &prj->mLockRangeY : nullptr,
                                 prj ? &prj->mLockRangeZ : nullptr};
    QDoubleSpinBox *lockSpins[3] = {ui->spinBox_LockPjnX, ui->spinBox_LockPjnY, ui->spinBox_LockPjnZ};
    for (int i = 0; i < 3; ++i) {
        if (locks[i])
            setLengthRange(lockSpins[i], metreToUnit(locks[i]->min, u), metreToUnit(locks[i]->max, u));
        else
            setLengthRange(lockSpins[i], float(lockSpins[i]->minimum()), float(lockSpins[i]->maximum()));
    }

    // The diagonal is in inches whatever the display unit, so it gets fixed decimals and a fixed
    // step of its own.
    ui->spinBox_ByProjection_Diagonal->setDecimals(1);
    ui->spinBox_ByProjection_Diagonal->setSingleStep(1.0);
    setLengthRange(ui->spinBox_ByProjection_Width, float(ui->spinBox_ByProjection_Width->minimum()),
                   float(ui->spinBox_ByProjection_Width->maximum()));
    setLengthRange(ui->spinBox_ByProjection_Height, float(ui->spinBox_ByProjection_Height->minimum()),
                   float(ui->spinBox_ByProjection_Height->maximum()));
    const float tr = prj ? float(prj->mThrowRatio) : 0.0f;
    const float aspect = prj ? float(prj->getImageAspectValue()) : 0.0f;
    // With an unusable ratio or aspect the three size boxes keep their former ranges.
    if (prj && usableDivisor(tr) && usableDivisor(aspect)) {
        // Width is distance divided by throw ratio, and height is width divided by aspect.
        // Distances of 4 to 8 m at ratio 2 and aspect 16:9 give widths of 2 to 4 m, heights of
        // 1.125 to 2.25 m and diagonals of about 2.29 to 4.59 m, shown as about 90.3 to 180.7
        // inches.
        const float wMin = float(prj->mDistanceMin) / tr, wMax = float(prj->mDistanceMax) / tr;
        const float hMin = wMin / aspect, hMax = wMax / aspect;
        const float dMin = std::sqrt(wMin * wMin + hMin * hMin), dMax = std::sqrt(wMax * wMax + hMax * hMax);
        ui->spinBox_ByProjection_Diagonal->setRange(metreToUnit(dMin, UnitInch), metreToUnit(dMax, UnitInch));
        setLengthRange(ui->spinBox_ByProjection_Width, metreToUnit(wMin, u), metreToUnit(wMax, u));
        setLengthRange(ui->spinBox_ByProjection_Height, metreToUnit(hMin, u), metreToUnit(hMax, u));
    }
    if (ScreenShapeModel *s = screen()) {
        // Counted from the screen's top left corner, to the right and downwards. The image corner
        // may lie up to half a metre outside that corner and as far in as the screen's full width
        // or height.
        setLengthRange(ui->spinBox_PjnTopLeft_PosX, metreToUnit(-0.5f, u), metreToUnit(s->getWidth(), u));
        setLengthRange(ui->spinBox_PjnTopLeft_PosY, metreToUnit(-0.5f, u), metreToUnit(s->getHeight(), u));
    } else {
        setLengthRange(ui->spinBox_PjnTopLeft_PosX, -w / 2 - rx, w / 2 - rx);
        setLengthRange(ui->spinBox_PjnTopLeft_PosY, -ry, h - ry);
    }
    const int shape = screenShape();
    // A curved screen is measured from its surface, so the range starts at 0. The cylinder's range
    // is the same on both sides of zero: radius 3 m in a room of 10 by 8 m gives -10 to 10. The
    // remaining shapes get half the room width either way, which leaves place for the negative
    // distance the invert button makes.
    if (shape == ShapeCurved) {
        setLengthRange(ui->spinBox_DistanceToCenter, 0.0f, std::max(w, d));
    } else if (shape == ShapeCylinder) {
        const float r1 = metreToUnit(screen()->mRadius1, u);
        setLengthRange(ui->spinBox_DistanceToCenter, std::min({-r1, -d, -w}), std::max({r1, d, w}));
    } else {
        setLengthRange(ui->spinBox_DistanceToCenter, -w / 2, w / 2);
    }
    ui->spinBox_LensZoom->setDecimals(1);
    ui->spinBox_LensZoom->setSingleStep(1.0);
    // A percentage of the lens's zoom range, where 100 is the smallest throw ratio and so the
    // widest image.
    ui->spinBox_LensZoom->setRange(0.0, 100.0);
    for (QDoubleSpinBox *s : {ui->spinBox_LensShiftH, ui->spinBox_LensShiftV}) {
        s->setDecimals(2);
        s->setSingleStep(1.0);
    }
    if (prj) {
        ui->spinBox_LensShiftH->setRange(prj->mLensShift.hMin, prj->mLensShift.hMax);
        ui->spinBox_LensShiftV->setRange(prj->mLensShift.vMin, prj->mLensShift.vMax);
        // Equal limits mean the lens cannot shift along that axis, so the pair is switched off.
        enableCode(PrjLensShiftH, prj->mLensShift.hMin != prj->mLensShift.hMax);
        enableCode(PrjLensShiftV, prj->mLensShift.vMin != prj->mLensShift.vMax);
    } else {
        ui->spinBox_LensShiftH->setRange(-50.0, 50.0);
        ui->spinBox_LensShiftV->setRange(-50.0, 50.0);
    }
    for (QDoubleSpinBox *s : {ui->spinBox_KeystoneH, ui->spinBox_KeystoneV}) {
        s->setDecimals(1);
        s->setSingleStep(1.0);
        s->setRange(-60.0, 60.0);
    }
}

void ProjectorWidget::resetUI()
{
    // Blocked so that the default values fill the form without being written into a projector.
    blockEditSignals(true);
    // The defaults are the point (0, 1.5, 0) of the room seen from the reference position: with
    // the reference at y = 0.5 the height box shows 1 m.
    const QVector3D r = referencePosition();
    const int u = unit();
    ::setSpinSliderValue(metreToUnit(0.0f - r.x(), u), ui->slider_PosX, ui->spinBox_PosX);
    ::setSpinSliderValue(metreToUnit(1.5f - r.y(), u), ui->slider_PosY, ui->spinBox_PosY);
    ::setSpinSliderValue(metreToUnit(0.0f - r.z(), u), ui->slider_PosZ, ui->spinBox_PosZ);
    for (int code : {PrjRotX, PrjRotY, PrjRotZ, PrjLensShiftH, PrjLensShiftV, PrjKeystoneH, PrjKeystoneV})
        ::setSpinSliderValue(0.0f, pairSlider(code), pairSpin(code));
    ::setSpinSliderValue(100.0f, ui->slider_LensZoom, ui->spinBox_LensZoom);
    for (int code : {PrjLockPjnX, PrjLockPjnY, PrjLockPjnZ})
        ::setSpinSliderValue(metreToUnit(0.0f, u), pairSlider(code), pairSpin(code));
    ui->comboBox_Installation->setCurrentIndex(0);
    ui->comboBox_AspectRatio->setCurrentIndex(2);
    ui->comboBox_FrustumExtent->setCurrentIndex(0);
    ui->comboBox_TestPattern->setCurrentIndex(0);
    for (QCheckBox *c : {ui->checkBox_GuideLineAligned, ui->checkBox_MarkingLabel, ui->checkBox_LockProjection,
                         ui->checkBox_KeystoneActive, ui->checkBox_ByProjection})
        c->setChecked(false);
    for (QCheckBox *c : {ui->checkBox_FrustumVisible, ui->checkBox_ProjectionBorder, ui->checkBox_ProjectorShape,
                         ui->checkBox_GridNodes, ui->checkBox_LabelBGColor}) {
        c->setChecked(true);
        setSwitchCaption(c, true);
    }
    for (QCheckBox *c : {ui->checkBox_NameLabelVisible, ui->checkBox_RearProjection}) {
        c->setChecked(false);
        setSwitchCaption(c, false);
    }
    ui->lineEdit_CurThrowDistance->setText(QStringLiteral("-"));
    ui->lineEdit_MinVShrinkRatio->setText(QString::number(1.0, 'f', 3));
    ui->pushButton_TestPatternColor->setEnabled(false);
    // Has to come after the loop above, which has just ticked the box read here.
    ui->pushButton_NameLabelBGColor->setEnabled(ui->checkBox_LabelBGColor->isChecked());
    setButtonColor(ui->pushButton_ShapeColor, QColor(158, 158, 158));
    setButtonColor(ui->pushButton_NameLabelColor, QColor(255, 255, 255));
    setButtonColor(ui->pushButton_NameLabelBGColor, QColor(128, 128, 128));
    setButtonColor(ui->pushButton_ProjectionDataColor, QColor(49, 224, 224));
    setButtonColor(ui->pushButton_ProjectionBorderColor, QColor(255, 255, 255));
    setButtonColor(ui->pushButton_TestPatternColor, QColor(255, 0, 0));
    sections()->collapseAll();
    ui->frame_ByProjection->hide();
    ui->frame_AlignToCenter->hide();
    enableByProjection(false);
    blockEditSignals(false);
}

void ProjectorWidget::refreshFromModel(ProjectorModel *which)
{
    // A null argument means whichever projector is shown; any other has to be that one. Fills the
    // form except for the image size and corner boxes, which updateByProjection() handles.
    ProjectorModel *prj = projector();
    if (!prj || (which && which != prj))
        return;
    const int u = unit();
    const int dec = decimals();
    blockEditSignals(true);
    for (int code : {PrjPosX, PrjPosY, PrjPosZ, PrjRotX, PrjRotY, PrjRotZ})
        showPair(code);
    ui->comboBox_Installation->setCurrentIndex(prj->mInstallation);
    ui->comboBox_AspectRatio->setCurrentIndex(prj->mImageAspect);
    ui->comboBox_TestPattern->setCurrentIndex(prj->mTestPatternType);
    ui->pushButton_TestPatternColor->setEnabled(prj->mTestPatternType != 0);
    ui->lineEdit_ModelName->setText(prj->mModelName);
    setButtonColor(ui->pushButton_ShapeColor, prj->mColor);
    setButtonColor(ui->pushButton_NameLabelColor, prj->mNameLabelColor);
    setButtonColor(ui->pushButton_NameLabelBGColor, prj->mNameLabelBgColor);
    setButtonColor(ui->pushButton_ProjectionDataColor, prj->mProjDataColor);
    setButtonColor(ui->pushButton_ProjectionBorderColor, prj->mProjBorderColor);
    setButtonColor(ui->pushButton_TestPatternColor, prj->mTestPatternColor);
    ui->checkBox_LabelBGColor->setChecked(prj->mNameLabelBgVisible);
    setSwitchCaption(ui->checkBox_LabelBGColor, prj->mNameLabelBgVisible);
    ui->pushButton_NameLabelBGColor->setEnabled(prj->mNameLabelBgVisible);

    const float dMin = metreToUnit(float(prj->mDistanceMin), u), dMax = metreToUnit(float(prj->mDistanceMax), u);
    ui->label_ThrowDistanceRange->setText(
        QStringLiteral("%1 - %2").arg(double(dMin), 0, 'f', dec).arg(double(dMax), 0, 'f', dec));
    showThrowDistance();

    showPair(PrjLensZoom);
    // A lock offset is traded against the lens, so an axis can be locked only if the lens has play
    // there: x needs horizontal shift, y vertical shift, and z a zoom range, which
    // showLensReadouts() decides. Both flags start false because a lens without the axis skips its
    // branch.
    mLockXAllowed = false;
    mLockYAllowed = false;
    if (prj->mLensShift.hasHorizontal()) {
        showPair(PrjLensShiftH);
        mLockXAllowed = prj->mLensShift.hMin != prj->mLensShift.hMax;
    }
    if (prj->mLensShift.hasVertical()) {
        showPair(PrjLensShiftV);
        mLockYAllowed = prj->mLensShift.vMin != prj->mLensShift.vMax;
    }
    // Stands outside the branches so that an axis the lens does not have is switched off as well.
    enableCode(PrjLensShiftH, mLockXAllowed);
    enableCode(PrjLensShiftV, mLockYAllowed);

    mLensNames.clear();
    const int brand = getBrandOfModel(prj->mModelName);
    // The lens tables are indexed by brand 0 or 1. For any other brand the list stays empty, the
    // field reads as fixed and the lens dialog is later offered no official names.
    if (brand == 0 || brand == 1)
        getProjectorOptionalLensNames(brand, mLensNames, prj);
    ui->lineEdit_OptionalLens->setText(mLensNames.isEmpty() ? tr("Fixed") : lensPartName(prj->mLensPartName));

    showLensReadouts();
    ui->label_LensOffset->setVisible(mLensNames.isEmpty());
    ui->frame_LensOffset->setVisible(mLensNames.isEmpty());
    // Undoes the scaling applyOfficialLens() stores: an offset of 110 is shown as 2 * 110 - 100 =
    // 120, and the neutral 50 as 0.
    if (mLensNames.isEmpty())
        ui->lineEdit_LensOffset->setText(QString::number(2.0 * double(prj->mOffset) - 100.0, 'f', 1));

    ui->radioButton_GuideLineAuto->setChecked(prj->mGuideLineMode == GuideLineAuto);
    ui->radioButton_GuideLineAlways->setChecked(prj->mGuideLineMode == GuideLineAlways);
    ui->radioButton_GuideLineOff->setChecked(prj->mGuideLineMode == GuideLineOff);
    ui->checkBox_GuideLineAligned->setChecked(prj->mGuideLineAlign != 0);
    ui->comboBox_FrustumExtent->setCurrentIndex(prj->mFrustumType);
    const QList<QPair<QCheckBox *, bool>> switches = {
        {ui->checkBox_FrustumVisible, prj->mShowLightFrustum}, {ui->checkBox_NameLabelVisible, prj->mShowNameLabel},
        {ui->checkBox_MarkingLabel, prj->mShowPjnData},        {ui->checkBox_ProjectionBorder, prj->mShowPjnBorder},
        {ui->checkBox_ProjectorShape, prj->mShowBody},         {ui->checkBox_RearProjection, prj->mRearProjection},
        {ui->checkBox_GridNodes, prj->mShowGridNode}};
    // The captions are written here because the toggled handlers that normally write them stay
    // silent while edit signals are blocked.
    for (const auto &s : switches) {
        s.first->setChecked(s.second);
        setSwitchCaption(s.first, s.second);
    }
    ui->lineEdit_Texture->setText(prj->mHasTexture ? prj->mTexturePath : tr("<Empty>"));
    // A projector without a texture shows an empty tick box, but its stored flag is left as it is.
    ui->checkBox_TextureVisible->setChecked(prj->mHasTexture && prj->mTextureVisible);

    showLocks(prj);

    showPair(PrjKeystoneH);
    showPair(PrjKeystoneV);
    ui->checkBox_KeystoneActive->setChecked(prj->mKeystoneActive);
    for (QWidget *w : {static_cast<QWidget *>(ui->slider_KeystoneH), static_cast<QWidget *>(ui->spinBox_KeystoneH),
                       static_cast<QWidget *>(ui->slider_KeystoneV), static_cast<QWidget *>(ui->spinBox_KeystoneV)})
        w->setEnabled(prj->mKeystoneActive);
    // The smallest vertical shrink ratio is shown only while keystone is active; otherwise the
    // field gets a dash and an old warning is taken away.
    if (prj->mKeystoneActive) {
        showMinVShrinkRatio(prj);
    } else {
        ui->lineEdit_MinVShrinkRatio->setText(QStringLiteral("-"));
        ui->frame_WarningVShrink->hide();
    }

    updateModelInfoTip();
    updateLensInfoTip();
    ui->checkBox_ShrinkRatio->setChecked(prj->mShowShrinkRatio);

    // On a screen without a centre the tick box is disabled, and switching the alignment rows off
    // hands x, z and yaw back to direct editing.
    if (alignableScreen()) {
        ui->checkBox_AlignToCenter->setEnabled(true);
        ui->checkBox_AlignToCenter->setChecked(prj->mAlignToCenter);
        enableAlignToCenter(prj->mAlignToCenter);
        showPair(PrjDistanceToCenter);
        showPair(PrjAngleToCenter);
    } else {
        ui->checkBox_AlignToCenter->setEnabled(false);
        enableAlignToCenter(false);
    }
    showPositionSubFrames();
    blockEditSignals(false);
}

// Throw ratio, zoom state, throw width and its range.
void ProjectorWidget::showLensReadouts()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    ui->lineEdit_CurThrowRatio->setText(QString::number(prj->mThrowRatio, 'f', 2));
    // A lens with one throw ratio cannot zoom, so the zoom pair, the throw width and the z lock
    // are all switched off together.
    const bool fixed = prj->mThrowRatioMin == prj->mThrowRatioMax;
    ui->slider_LensZoom->setEnabled(!fixed);
    ui->spinBox_LensZoom->setEnabled(!fixed);
    ui->lineEdit_ThrowWidth->setEnabled(!fixed);
    ui->label_ThrowRatioRange->setText(
        fixed ? tr("Fixed") : QStringLiteral("%1 - %2:1").arg(prj->mThrowRatioMin).arg(prj->mThrowRatioMax));
    mLockZAllowed = !fixed;
    // Depends on the flag set just above as well as on the lock switch, so the z pair follows a
    // lens change even while the projector is locked.
    enableCode(PrjLockPjnZ, mLockZAllowed && prj->mLockPjn);
    showThrowWidth();
    const int dec = decimals();
    float wMin = 0.0f, wMax = 0.0f;
    if (throwWidthRange(prj, &wMin, &wMax))
        ui->label_ThrowWidthRange->setText(
            QStringLiteral("%1 - %2").arg(double(wMin), 0, 'f', dec).arg(double(wMax), 0, 'f', dec));
    else
        ui->label_ThrowWidthRange->setText(QStringLiteral("-"));
}

// The image widths the lens reaches at the projection distance, shown unit.
bool ProjectorWidget::throwWidthRange(const ProjectorModel *prj, float *wMin, float *wMax) const
{
    // The largest ratio gives the narrowest image: at 6 m, ratios of 1.5 to 2 give widths of 3 to
    // 4 m. On false the two results are left untouched, so callers must test before using them.
    if (!usableDivisor(prj->mThrowRatioMin) || !usableDivisor(prj->mThrowRatioMax))
        return false;
    *wMin = metreToUnit(prj->mProjDistance / float(prj->mThrowRatioMax), unit());
    *wMax = metreToUnit(prj->mProjDistance / float(prj->mThrowRatioMin), unit());
    return true;
}

bool ProjectorWidget::currentImageWidth(float *width) const
{
    ProjectorModel *prj = projector();
    // Without a usable ratio there is no width, and the result is left untouched. Otherwise it is
    // in metres: a distance of 6 m at ratio 2 gives 3 m.
    if (!prj || !usableDivisor(prj->mThrowRatio))
        return false;
    *width = prj->mProjDistance / float(prj->mThrowRatio);
    return true;
}

void ProjectorWidget::showThrowWidth()
{
    float w = 0.0f;
    // Blocks the field itself and restores its former state, so the method works both inside and
    // outside a blocked refresh.
    const bool was = ui->lineEdit_ThrowWidth->blockSignals(true);
    if (currentImageWidth(&w))
        setLineEditNumber(ui->lineEdit_ThrowWidth, metreToUnit(w, unit()), decimals());
    else
        ui->lineEdit_ThrowWidth->setText(QStringLiteral("-"));
    ui->lineEdit_ThrowWidth->blockSignals(was);
}

void ProjectorWidget::showThrowDistanceStyle()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    const int u = unit();
    // The limits and the distance go through the same conversion, so the comparison does not
    // depend on the unit. A distance outside the lens's limits is kept and merely shown in red.
    const bool inRange = isInRange(metreToUnit(float(prj->mDistanceMin), u), metreToUnit(float(prj->mDistanceMax), u),
                                   metreToUnit(prj->mProjDistance, u));
    ui->lineEdit_CurThrowDistance->setStyleSheet(inRange ? mReadOnlyEditStyle : mOutOfRangeEditStyle);
}

void ProjectorWidget::updateThrowDistance(ProjectorModel *prjModel)
{
    if (shown(prjModel))
        showThrowDistance();
}

void ProjectorWidget::showThrowDistance()
{
    // Needs a projector: the callers check that one is shown, and there is no test here.
    ui->lineEdit_CurThrowDistance->setText(
        QString::number(double(metreToUnit(projector()->mProjDistance, unit())), 'f', decimals()));
    showThrowDistanceStyle();
}

// ---------------------------------------------------------------- dispatch

void ProjectorWidget::recordUndoState(int undoKind)
{
    // Zoom and shift are remembered by the projector itself; the other kinds go to the base class.
    if (undoKind == UndoLensMove) {
        if (ProjectorModel *prj = projector())
            prj->saveLensUndoState();
        return;
    }
    ObjectPanelBase::recordUndoState(undoKind);
}

void ProjectorWidget::requestUndo(int undoKind)
{
    // Kinds other than moving and lens changes ask for nothing, which is how the NoUndo rows pass
    // through.
    if (!sceneObject())
        return;
    if (undoKind == UndoMoveSceneObj)
        emit sigSetUndoMoveSceneObj(sceneObject());
    else if (undoKind == UndoLensMove)
        emit sigSetUndoLensMove(sceneObject());
}

namespace {
// What a pair's edit is about; the codes run in this order.
enum PairGroup { GroupPosition, GroupRotation, GroupZoom, GroupShift, GroupLock, GroupKeystone, GroupCenter,
                 GroupByProjection };
// Indexed by the pair's code, so entry i has to describe code i. The 16 entries cover position,
// rotation, zoom, shift, lock, keystone and centre in turn.
constexpr PairGroup kPairGroups[] = {
    GroupPosition, GroupPosition, GroupPosition, GroupRotation, GroupRotation, GroupRotation, GroupZoom,
    GroupShift,    GroupShift,    GroupLock,     GroupLock,     GroupLock,     GroupKeystone, GroupKeystone,
    GroupCenter,   GroupCenter};

PairGroup groupOf(int code)
{
    // The codes beyond the table are those for image size and top left corner. A new code placed
    // after the table's end would be treated as one of them, so a code of another kind needs its
    // entry at the matching place.
    return code >= 0 && code < int(sizeof(kPairGroups) / sizeof(kPairGroups[0])) ? kPairGroups[code]
                                                                                   : GroupByProjection;
}

// The lock pair that follows a zoom or shift edit on a locked projector.
int lockFollowing(int code)
{
    // Horizontal shift is paired with x, vertical shift with y and zoom with z, the same pairing
    // moveByLockOffsets() uses in the other direction.
    return code == PrjLensShiftH ? PrjLockPjnX : code == PrjLensShiftV ? PrjLockPjnY : PrjLockPjnZ;
}
} // namespace

void ProjectorWidget::paramChanged(int code, bool bySlider)
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    // The edited value is already in the field its getter names; this step works out what follows
    // from it and announces the change. Read-outs that belong after the undo request are left to
    // paramDispatched().
    switch (groupOf(code)) {
    case GroupPosition:
    case GroupRotation:
        emit sigPrjPosEditChanged(prj);
        // A slider move announces the position at once, while a spin step does so in
        // paramDispatched(), after its undo request. Each edit therefore announces it once.
        if (bySlider)
            emit sigShowPosition(prj->position);
        break;
    case GroupZoom:
        // The throw ratio follows from the zoom and has to be renewed before listeners hear of the
        // change.
        prj->updateThrowRatio();
        emit sigPrjLensEditChanged(prj);
        break;
    case GroupShift:
        emit sigPrjLensEditChanged(prj);
        break;
    case GroupLock:
        moveByLockOffsets(code);
        break;
    case GroupKeystone:
        emit sigPrjKeystoneChanged(prj);
        break;
    case GroupCenter:
        placeAroundCenter(code);
        break;
    case GroupByProjection:
        placeByProjection(code, bySlider);
        break;
    }
}

// After the undo request: read-outs, the lock's follow-up, the placement rows.
void ProjectorWidget::paramDispatched(int code, bool bySlider)
{
    ProjectorModel *prj = projector();
    const PairGroup group = groupOf(code);
    // Rotation and keystone have no read-outs to follow, and a lock edit has already refreshed the
    // form in moveByLockOffsets().
    if (!prj || group == GroupRotation || group == GroupLock || group == GroupKeystone)
        return;
    if (group == GroupPosition) {
        // A spin step announces the position after its undo request.
        if (!bySlider)
            emit sigShowPosition(prj->position);
        return;
    }
    if (group == GroupZoom) {
        // Shows the ratio that paramChanged() has just renewed; the throw width depends on the
        // same ratio and is shown with it.
        ui->lineEdit_CurThrowRatio->setText(QString::number(prj->mThrowRatio, 'f', 2));
        showThrowWidth();
    }
    if (group == GroupZoom || group == GroupShift) {
        // A changed shift or zoom moves the matching lock offset, so that one pair gets its new
        // range and value from the projector. The other two axes do not depend on the edited
        // value.
        if (prj->mLockPjn) {
            updateLockPjn(prj, lockFollowing(code));
            emit sigPjnLockChanged(prj);
        }
        return;
    }
    // The flag is false when placeByProjection() refused the edit, and then there is no new
    // position to announce.
    if (group == GroupByProjection && !bySlider && mMovedByProjection)
        emit sigShowPosition(prj->position);
    // Reached by centre and image size edits, which change position and sometimes rotation, so the
    // whole form is read again. A refused edit is replaced by the projector's real values in the
    // boxes this covers.
    refreshFromModel(prj);
}

void ProjectorWidget::moveByLockOffsets(int code)
{
    ProjectorModel *prj = projector();
    QDoubleSpinBox *spin = pairSpin(code);
    // The lock's own range, not the box's: the box rounds its ends, and the
    // shift would not follow the body exactly.
    const float value = unitToMetre(float(spin->value()), unit());
    const auto &range = code == PrjLockPjnX ? prj->mLockRangeX : code == PrjLockPjnY ? prj->mLockRangeY : prj->mLockRangeZ;
    const double span = double(range.max) - double(range.min);
    // Without a range the lens has nothing to give on this axis and keeps its setting; the body is
    // still placed below.
    if (usableDivisor(span)) {
        // The offset as a fraction of its range, applied to the lens in the opposite direction so
        // that the image stays where it is. In a range of -1 to 1 m, an offset of 0.5 gives f =
        // 0.75; a shift range of -50 to 50 then gives 50 - 0.75 * 100 = -25, and the zoom would
        // become 25.
        const float f = float((double(value) - double(range.min)) / span);
        LensShiftRange &s = prj->mLensShift;
        if (code == PrjLockPjnX)
            s.shiftH = s.hMax - f * (s.hMax - s.hMin);
        else if (code == PrjLockPjnY)
            s.shiftV = s.vMax - f * (s.vMax - s.vMin);
        else {
            prj->mZoom = 100.0f - 100.0f * f;
            prj->updateThrowRatio();
        }
    }
    emit sigPrjLensEditChanged(prj);
    // The edited offset as typed; the others as the lock holds them, not
    // as their boxes round them (the body would move by the rounding).
    QVector3D offset = prj->mLockOffset;
    // Relies on the three lock codes following one another in the order x, y, z.
    offset[code - PrjLockPjnX] = value;
    prj->mLockOffset = offset;
    // Always counted from the base point of the lock and not from the present position, so
    // repeated edits do not add up their rounding.
    prj->position = prj->mLockBase + prj->calcLockPjnOffsetVector(offset.x(), offset.y(), offset.z());
    emit sigPrjPosEditChanged(prj);
    emit sigShowPosition(prj->position);
    // Both lens and position have changed by now, so the whole form is read again.
    refreshFromModel(nullptr);
}

// Zoom and shift edits outside the dispatch: read-outs and lock follow-up.
void ProjectorWidget::unitChanged()
{
    // Sends the unchanged position, which is kept in metres, so that listeners can show it again
    // in the new unit.
    if (ProjectorModel *prj = projector())
        emit sigShowPosition(prj->position);
}

void ProjectorWidget::updateLockPjn(ProjectorModel *prj, int code)
{
    if (!prj)
        return;
    // Value and limits come from the projector in metres and are converted just for the form. The
    // code selects the axis, and any code other than x and y means z.
    float value = 0.0f, minimum = 0.0f, maximum = 0.0f;
    if (code == PrjLockPjnX)
        prj->getLockPjnXRange(&value, &minimum, &maximum);
    else if (code == PrjLockPjnY)
        prj->getLockPjnYRange(&value, &minimum, &maximum);
    else
        prj->getLockPjnZRange(&value, &minimum, &maximum);
    const int u = unit();
    // Without this the new value would come back as a lock edit and move the projector again. The
    // range is set before the value, which would otherwise be cut to the old one.
    blockEditSignals(true);
    setLengthRange(pairSpin(code), metreToUnit(minimum, u), metreToUnit(maximum, u));
    ::setSpinSliderValue(metreToUnit(value, u), pairSlider(code), pairSpin(code));
    blockEditSignals(false);
}

namespace {
void enablePair(QWidget *a, QWidget *b, bool on)
{
    a->setEnabled(on);
    b->setEnabled(on);
}
} // namespace

void ProjectorWidget::enableCode(int code, bool on)
{
    enablePair(pairSlider(code), pairSpin(code), on);
}

bool ProjectorWidget::lockAllowed(int code) const
{
    return code == PrjLockPjnX ? mLockXAllowed : code == PrjLockPjnY ? mLockYAllowed : mLockZAllowed;
}

void ProjectorWidget::enableLocks(bool locked)
{
    // A pair is usable when the projector is locked and the lens has play on that axis; either one
    // alone is not enough.
    for (int code : {PrjLockPjnX, PrjLockPjnY, PrjLockPjnZ})
        enableCode(code, locked && lockAllowed(code));
}

// The lock switch, the lock pairs' state and values as the model holds them.
void ProjectorWidget::showLocks(ProjectorModel *prj)
{
    ui->checkBox_LockProjection->setChecked(prj->mLockPjn);
    enableLocks(prj->mLockPjn);
    for (int code : {PrjLockPjnX, PrjLockPjnY, PrjLockPjnZ})
        showPair(code);
}

// A locked projector's image stays put: the lock ranges follow the move.
void ProjectorWidget::followLock(ProjectorModel *prj)
{
    if (!prj->mLockPjn)
        return;
    // Covers x, y and z because a move of the body can change the room left on any of them. The
    // lock change is announced once, after the last axis.
    for (int code : {PrjLockPjnX, PrjLockPjnY, PrjLockPjnZ})
        updateLockPjn(prj, code);
    emit sigPjnLockChanged(prj);
}

// ---------------------------------------------------------------- entry points

void ProjectorWidget::setLockProjectionByView(ProjectorModel *prjModel, bool checked)
{
    // Not blocked on purpose: the toggled handler has to run, as it is what stores the lock and
    // renews the ranges. When the box already has this state nothing happens.
    if (shown(prjModel))
        ui->checkBox_LockProjection->setChecked(checked);
}

void ProjectorWidget::updateLockPjnPosition(ProjectorModel *prjModel, QVector3D pjnLockPos)
{
    if (!shown(prjModel))
        return;
    QDoubleSpinBox *spins[3] = {ui->spinBox_LockPjnX, ui->spinBox_LockPjnY, ui->spinBox_LockPjnZ};
    for (int i = 0; i < 3; ++i) {
        // Compared in the display unit. Signals are not blocked here, unlike in showQuietly(), so
        // a value that differs is set the way an edit would set it.
        const double v = double(metreToUnit(pjnLockPos[i], unit()));
        if (v != spins[i]->value())
            spins[i]->setValue(v);
    }
}

void ProjectorWidget::updatePosition(ProjectorModel *prjModel)
{
    const bool done = showQuietly(prjModel, [this](ProjectorModel *prj) {
        for (int code : {PrjPosX, PrjPosY, PrjPosZ})
            showPair(code);
        // The projector was moved from outside, so distance and angle are measured again from its
        // new place. The distance goes through shownCenterDistance() because curved screens and
        // partial domes show it from the surface.
        if (prj->mAlignToCenter && calcAlignToCenter()) {
            ::setSpinSliderValue(metreToUnit(shownCenterDistance(), unit()), ui->slider_DistanceToCenter,
                                 ui->spinBox_DistanceToCenter);
            showPair(PrjAngleToCenter);
        }
    });
    // Done after the quiet part has ended, and only for the projector shown.
    if (done)
        followLock(prjModel);
}

void ProjectorWidget::updateInstallation(ProjectorModel *prjModel)
{
    if (!shown(prjModel))
        return;
    // The shift limits may differ between installations, so the ranges come first and the shift
    // values are shown after them.
    setRanges();
    showQuietly(prjModel, [this](ProjectorModel *prj) {
        ui->comboBox_Installation->setCurrentIndex(prj->mInstallation);
        showPair(PrjLensShiftH);
        showPair(PrjLensShiftV);
    });
    followLock(prjModel);
}

void ProjectorWidget::updateAspectRatio(ProjectorModel *prjModel)
{
    showQuietly(prjModel,
                [this](ProjectorModel *prj) { ui->comboBox_AspectRatio->setCurrentIndex(prj->mImageAspect); });
}

void ProjectorWidget::updatePjnLock(ProjectorModel *prjModel)
{
    showQuietly(prjModel, [this](ProjectorModel *prj) { showLocks(prj); });
}

void ProjectorWidget::updateProjectionValues(ProjectorModel *prjModel)
{
    if (shown(prjModel))
        updateByProjection(prjModel);
}

bool ProjectorWidget::hasImageAnalysis() const
{
    ProjectorModel *prj = projector();
    if (!prj)
        return false;
    // Corner 0 is the top left one. When it coincides with corner 1 or corner 2 the image has no
    // extent, which is taken to mean that the scene has not worked it out yet.
    const auto &c = prj->mImageCorners;
    return (c[1] - c[0]).lengthSquared() > 0.0f && (c[2] - c[0]).lengthSquared() > 0.0f;
}

void ProjectorWidget::updateByProjection(ProjectorModel *prjModel)
{
    ProjectorModel *prj = shown(prjModel);
    ScreenShapeModel *s = screen();
    if (!prj || !s)
        return;
    const int u = unit();
    // Needs both a projector and a screen. The boxes are filled silently, since an edit of any of
    // them would move the projector.
    blockEditSignals(true);
    const QPair<double, double> size = prj->getImageSize();
    ::setSpinSliderValue(calcDiagonalInchOfSize(size.first, size.second), ui->slider_ByProjection_Diagonal,
                         ui->spinBox_ByProjection_Diagonal);
    ::setSpinSliderValue(metreToUnit(float(size.first), u), ui->slider_ByProjection_Width,
                         ui->spinBox_ByProjection_Width);
    ::setSpinSliderValue(metreToUnit(float(size.second), u), ui->slider_ByProjection_Height,
                         ui->spinBox_ByProjection_Height);
    const QVector3D k = s->mBounds.topLeftCorner();
    // The offset between the image's and the screen's top left corners in room axes. Turning it
    // back by the screen's rotation gives it along the screen's own width and height, so a turned
    // screen still reads as right and down.
    const QVector3D delta = prj->mImageCorners[0] - k;
    const QQuaternion m = QQuaternion::fromEulerAngles(s->rotation.x(), s->rotation.y(), s->rotation.z());
    const QVector3D l = m.inverted().rotatedVector(delta);
    ::setSpinSliderValue(metreToUnit(l.x(), u), ui->slider_PjnTopLeft_PosX, ui->spinBox_PjnTopLeft_PosX);
    ::setSpinSliderValue(metreToUnit(-l.y(), u), ui->slider_PjnTopLeft_PosY, ui->spinBox_PjnTopLeft_PosY);
    blockEditSignals(false);
}

// ---------------------------------------------------------------- placement

void ProjectorWidget::placeByProjection(int code, bool bySlider)
{
    // Cleared before the tests so that each early return leaves it false for paramDispatched().
    mMovedByProjection = false;
    ProjectorModel *prj = projector();
    ScreenShapeModel *s = screen();
    // Without the scene's analysis the image centre and corner are stale.
    if (!prj || !s || !hasImageAnalysis())
        return;
    if (code == PrjTopLeftX || code == PrjTopLeftY) {
        // The corner is moved by shifting the whole projector by the difference between the wanted
        // and the present corner offset, which carries the image along without changing its size.
        const QVector3D cur = prj->mImageCorners[0] - s->mBounds.topLeftCorner();
        const int u = unit();
        // The edited value is in metres already; the other one is read from its box and has to be
        // converted.
        const float x = code == PrjTopLeftX ? mByProjection[3] : unitToMetre(float(ui->spinBox_PjnTopLeft_PosX->value()), u);
        const float y = code == PrjTopLeftY ? mByProjection[4] : unitToMetre(float(ui->spinBox_PjnTopLeft_PosY->value()), u);
        // y is negated because the box counts downwards. On an unturned screen with the corner at
        // (0.2, -0.3, 0), typing 0.5 for x gives w = (0.5, -0.3, 0), so the projector moves by
        // (0.3, 0, 0).
        const QVector3D w = makeRotationMatrix(*s).map(QVector3D(x, -y, 0.0f));
        prj->position += w - cur;
    } else {
        const float aspect = float(prj->getImageAspectValue());
        const float tr = float(prj->mThrowRatio);
        if (!usableDivisor(tr) || !usableDivisor(aspect))
            return;
        float dist = 0.0f;
        // Each of the three sizes leads to a distance of width times throw ratio. At ratio 2 and
        // aspect 16:9 a height of 1.125 m means a width of 2 m and a distance of 4 m. The diagonal
        // comes in inches and also renews the stored width and height.
        if (code == PrjByProjectionDiagonal) {
            const QSizeF size = calcSizeByDiagonalInch(mByProjection[0], aspect);
            mByProjection[1] = float(size.width());
            mByProjection[2] = float(size.height());
            dist = float(size.width()) * tr;
        } else if (code == PrjByProjectionWidth) {
            dist = mByProjection[1] * tr;
        } else {
            dist = mByProjection[2] * aspect * tr;
        }
        // The projector slides along the line from the image centre to where it stands now, so its
        // direction to the centre is kept. On the centre itself there is no direction, and the
        // edit is dropped.
        const QVector3D towards = prj->position - prj->mProjCenterPoint;
        if (towards.lengthSquared() <= 0.0f)
            return;
        prj->position = prj->mProjCenterPoint + towards.normalized() * dist;
    }
    mMovedByProjection = true;
    emit sigPrjPosEditChanged(prj);
    if (bySlider)
        emit sigShowPosition(prj->position);
}

void ProjectorWidget::placeAroundCenter(int code)
{
    ProjectorModel *prj = projector();
    ScreenShapeModel *s = screen();
    if (!prj || !s || !alignableScreen())
        return;
    const int shape = s->mShapeType;
    // Turns distance and angle into x, z and yaw; the height is left alone. calcAlignToCenter()
    // goes the other way, and the signs in both have to match for each shape.
    const double a = double(prj->mCenterAngle);
    const double sa = std::sin(a * kDegToRad), ca = std::cos(a * kDegToRad);
    if (shape == ShapeFulldome || shape == ShapeHalfdome) {
        const double d = double(prj->mCenterDistance);
        // For full and half domes angle 0 puts the projector on the +z side of the screen's
        // position: a distance of 3 m gives z + 3, and at 90 degrees x - 3.
        prj->position.setX(float(double(s->position.x()) - d * sa));
        prj->position.setZ(float(double(s->position.z()) + d * ca));
        prj->rotation.setY(float(a));
    } else if (shape == ShapeCylinder) {
        const double d = double(prj->mCenterDistance);
        // The cylinder's centre is its position plus mCenter. Both signs are opposite to the
        // dome's: angle 0 and 3 m give z - 3, and 90 degrees gives x + 3.
        const QVector3D c = s->mCenter;
        prj->position.setX(float(double(s->position.x() + c.x()) + d * sa));
        prj->position.setZ(float(double(s->position.z() + c.z()) - d * ca));
        prj->rotation.setY(float(a));
    } else {
        const QVector3D o = s->mTransform.map(s->mCenter);
        const float radius = s->mRadius;
        double dPrime = 0.0;
        bool beyond = false;
        if (code == PrjDistanceToCenter) {
            // The typed distance starts at the surface, so the one from the centre is what is left
            // of the radius. With radius 5, typing 2 gives 3 on the near side; typing 7 gives 2
            // beyond the centre.
            dPrime = std::fabs(double(radius - prj->mSurfaceDistance));
            prj->mCenterDistance = float(dPrime);
            beyond = prj->mSurfaceDistance > radius;
        } else {
            // An angle edit keeps the distance and the side. The side is read from the present
            // position, so this has to happen before the position changes.
            dPrime = double(prj->mCenterDistance);
            beyond = isBeyondScreenCenter();
        }
        // Beyond the centre the direction turns by half a circle. With an unturned screen, angle 0
        // gives z - d' on the near side and z + d' beyond.
        const double theta = ((beyond ? 180.0 - a : -a) + double(s->rotation.y())) * kDegToRad;
        prj->position.setX(float(double(o.x()) - dPrime * std::sin(theta)));
        prj->position.setZ(float(double(o.z()) - dPrime * std::cos(theta)));
        prj->rotation.setY(float(a - double(s->rotation.y())));
    }
    emit sigPrjPosEditChanged(prj);
    emit sigShowPosition(prj->position);
}

bool ProjectorWidget::isBeyondScreenCenter() const
{
    ProjectorModel *prj = projector();
    ScreenShapeModel *s = screen();
    if (!prj || !s)
        return false;
    const QVector3D o = s->mTransform.map(s->mCenter);
    const QVector3D v(prj->position.x() - o.x(), prj->position.y(), prj->position.z() - o.z());
    const QVector3D f = makeRotationMatrix(*s).map(QVector3D(0.0f, 0.0f, 1.0f));
    // Positive on the screen's local +z side of the centre. A projector level with the centre
    // gives 0 and counts as not beyond.
    return QVector3D::dotProduct(v.normalized(), f) > 0.0f;
}

float ProjectorWidget::shownCenterDistance() const
{
    ProjectorModel *prj = projector();
    ScreenShapeModel *s = screen();
    if (!prj)
        return 0.0f;
    // The distance from the surface that the box shows: with radius 5 and 2 m from the centre it
    // is 3 m on the near side and 7 m beyond. Other shapes show the stored distance as it is.
    if (s && (s->mShapeType == ShapeCurved || s->mShapeType == ShapePartialdome))
        return isBeyondScreenCenter() ? s->mRadius + std::fabs(prj->mCenterDistance)
                                      : s->mRadius - std::fabs(prj->mCenterDistance);
    return prj->mCenterDistance;
}

bool ProjectorWidget::calcAlignToCenter()
{
    ProjectorModel *prj = projector();
    ScreenShapeModel *s = screen();
    if (!prj || !s || !alignableScreen())
        return false;
    // Measures distance and angle from where the projector stands and stores them in it; position
    // and rotation are not touched. On false nothing has been changed.
    const float x = prj->position.x(), z = prj->position.z();
    const QVector2D p(x, z);
    const int shape = s->mShapeType;
    const QMatrix4x4 rot = makeRotationMatrix(*s);
    if (shape == ShapeCurved || shape == ShapePartialdome) {
        const QVector3D m = s->mTransform.map(s->mCenter);
        const float d = (QVector2D(m.x(), m.z()) - p).length();
        // The side has to be known before the surface distance, and it also decides how the angle
        // is folded below.
        const bool beyond = isBeyondScreenCenter();
        prj->mCenterDistance = d;
        prj->mSurfaceDistance = beyond ? s->mRadius + std::fabs(d) : s->mRadius - std::fabs(d);
        const QVector3D f = rot.map(QVector3D(0.0f, 0.0f, -1.0f));
        const QVector3D v = QVector3D(x - m.x(), 0.0f, z - m.z()).normalized();
        double sign = crossY(v, f) < 0.0f ? -1.0 : 1.0;
        double a = angleBetween(QVector2D(x - m.x(), z - m.z()).normalized(), QVector2D(f.x(), f.z()));
        // Beyond the centre the angle is taken from the opposite direction. On an unturned screen
        // a projector at (-0.5, 0.866) from the centre measures 150 degrees with a negative sign;
        // folding gives 180 - 150 = 30 and turns the sign, so the result is +30, the angle
        // placeAroundCenter() would need to put it there.
        if (beyond) {
            a = 180.0 - a;
            sign = -sign;
        }
        prj->mCenterAngle = float(sign * a);
    } else if (shape == ShapeFulldome || shape == ShapeHalfdome) {
        qCDebug(lcPrjPanel) << "vc = " << s->mCenter << ", vs = " << s->position;
        const QVector3D sp = s->position;
        prj->mCenterDistance = (QVector2D(sp.x(), sp.z()) - p).length();
        const QVector3D f = rot.map(QVector3D(0.0f, 0.0f, -1.0f));
        // Here the direction runs from the projector to the screen, the reverse of the other
        // shapes, because the dome's angle 0 lies on the +z side.
        const QVector3D v = QVector3D(sp.x() - x, 0.0f, sp.z() - z).normalized();
        const double a = angleBetween(QVector2D(sp.x() - x, sp.z() - z).normalized(), QVector2D(f.x(), f.z()));
        prj->mCenterAngle = float(crossY(v, f) > 0.0f ? a : -a);
    } else {
        // A floor plane vector, so c.y() holds the room's z in the lines below. The angle is
        // measured against the fixed -z axis, just as placeAroundCenter() leaves the cylinder's
        // rotation out.
        const QVector2D c(s->position.x() + s->mCenter.x(), s->position.z() + s->mCenter.z());
        prj->mCenterDistance = (c - p).length();
        const QVector3D v = QVector3D(x - c.x(), 0.0f, z - c.y()).normalized();
        const double a = angleBetween(QVector2D(x - c.x(), z - c.y()).normalized(), QVector2D(0.0f, -1.0f));
        prj->mCenterAngle = float(crossY(v, QVector3D(0.0f, 0.0f, -1.0f)) > 0.0f ? a : -a);
    }
    return true;
}

void ProjectorWidget::enableAlignToCenter(bool on)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->slider_DistanceToCenter),
                       static_cast<QWidget *>(ui->spinBox_DistanceToCenter),
                       static_cast<QWidget *>(ui->slider_AngleToCenter), static_cast<QWidget *>(ui->spinBox_AngleToCenter),
                       static_cast<QWidget *>(ui->pushButton_InvertAngle)})
        w->setEnabled(on);
    // While aligned, x, z and yaw follow from distance and angle, so just one of the two groups
    // can be edited at a time. Height, pitch and roll stay free in both states.
    for (QWidget *w : {static_cast<QWidget *>(ui->slider_PosX), static_cast<QWidget *>(ui->spinBox_PosX),
                       static_cast<QWidget *>(ui->slider_PosZ), static_cast<QWidget *>(ui->spinBox_PosZ),
                       static_cast<QWidget *>(ui->slider_RotY), static_cast<QWidget *>(ui->spinBox_RotY)})
        w->setEnabled(!on);
}

void ProjectorWidget::enableByProjection(bool on)
{
    for (int code : {PrjByProjectionDiagonal, PrjByProjectionWidth, PrjByProjectionHeight, PrjTopLeftX, PrjTopLeftY})
        enableCode(code, on);
}

void ProjectorWidget::showByProjectionFrame(bool on)
{
    // isVisibleTo() asks whether the position section is open, whether or not the panel itself is
    // on screen. With isVisible() the frame would stay hidden when this runs before the panel is
    // shown.
    ui->frame_ByProjection->setVisible(on && ui->frame_PositionEdit->isVisibleTo(this));
}

void ProjectorWidget::showAlignToCenterFrame(bool on)
{
    ui->frame_AlignToCenter->setVisible(on && ui->frame_PositionEdit->isVisibleTo(this));
}

void ProjectorWidget::showPositionSubFrames()
{
    // A flat screen gets the image size rows and a screen with a centre the alignment rows.
    // Without a screen both frames are hidden.
    showByProjectionFrame(screen() && screenShape() == ShapeFlat);
    showAlignToCenterFrame(alignableScreen());
}

void ProjectorWidget::on_checkBox_ByProjection_toggled(bool checked)
{
    enableByProjection(checked);
}

void ProjectorWidget::on_checkBox_AlignToCenter_toggled(bool checked)
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    prj->mAlignToCenter = checked;
    // Ticking the box takes the present place as the start: distance and angle are measured from
    // it, and the projector does not jump. Its yaw is set from the measured angle.
    if (checked && calcAlignToCenter()) {
        blockEditSignals(true);
        showPair(PrjDistanceToCenter);
        showPair(PrjAngleToCenter);
        ::setSpinSliderValue(prj->mCenterAngle, ui->slider_RotY, ui->spinBox_RotY);
        blockEditSignals(false);
        prj->rotation.setY(prj->mCenterAngle - screen()->rotation.y());
        emit sigPrjPosEditChanged(prj);
        emit sigShowPosition(prj->position);
    }
    // Runs for both states, so unticking frees x, z and yaw again without moving anything.
    enableAlignToCenter(checked);
}

void ProjectorWidget::on_pushButton_InvertAngle_clicked()
{
    ProjectorModel *prj = projector();
    if (!prj || !alignableScreen() || !prj->mAlignToCenter)
        return;
    // Half a turn, brought back into the range above -180 up to 180: 30 becomes 210 and then -150,
    // while -30 becomes 150.
    float a = prj->mCenterAngle + 180.0f;
    if (a > 180.0f)
        a -= 360.0f;
    // In the dome and cylinder formulas of placeAroundCenter() a negative distance with the turned
    // angle is the same spot as before, so the position needs no change and just the yaw is set.
    prj->mCenterDistance = -prj->mCenterDistance;
    prj->mCenterAngle = a;
    prj->rotation.setY(a);
    emit sigPrjPosEditChanged(prj);
    blockEditSignals(true);
    ::setSpinSliderValue(a, ui->slider_AngleToCenter, ui->spinBox_AngleToCenter);
    ::setSpinSliderValue(metreToUnit(prj->mCenterDistance, unit()), ui->slider_DistanceToCenter,
                         ui->spinBox_DistanceToCenter);
    blockEditSignals(false);
}

// ---------------------------------------------------------------- lens

void ProjectorWidget::on_toolButton_LensSetting_clicked()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    const LensChoice choice = chooseLens(mLensNames, prj->mLensPartName, prj->mLensSource == LensCustom, prj);
    if (!choice.accepted)
        return;
    if (choice.custom) {
        // A custom lens can be edited inside the dialog and keep its name, so the same name is
        // applied again if its data has changed. An official lens with the same name is skipped
        // without that test.
        const bool edited = customLensModel && customLensModel->isLensChanged(choice.customLens);
        if (choice.customLens == prj->mLensPartName && !edited)
            return;
        // Checked before the lens source is changed, so a name that cannot be found leaves the
        // projector as it was.
        if (!customLensModel || !customLensModel->getLens(choice.customLens))
            return;
        prj->mLensSource = LensCustom;
        applyCustomLens(choice.customLens);
    } else {
        if (choice.officialLens == prj->mLensPartName)
            return;
        const int brand = getBrandOfModel(prj->mModelName);
        const OptionalLensModel *lenses = (brand == 0 || brand == 1) ? optionalLensModels[brand] : nullptr;
        // The same order as for custom lenses: the source changes only once the table is known to
        // hold the name.
        if (!lenses || lenses->getLensIndex(choice.officialLens) < 0)
            return;
        prj->mLensSource = LensOfficial;
        applyOfficialLens(choice.officialLens);
    }
}

void ProjectorWidget::applyOfficialLens(const QString &partName)
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    const int brand = getBrandOfModel(prj->mModelName);
    if (brand != 0 && brand != 1)
        return;
    const OptionalLensModel *lenses = optionalLensModels[brand];
    const int i = lenses ? lenses->getLensIndex(partName) : -1;
    // A name the database lacks, or a short table, changes nothing.
    if (!isLensIndexValid(lenses, i))
        return;
    prj->mLensPartName = partName;
    ui->lineEdit_OptionalLens->setText(lensPartName(partName));
    fitOfficialLens(prj, *lenses, i, prj->mModelName);
    const float trMin = float(lenses->mThrowRatios.at(i).first);
    const float trMax = float(lenses->mThrowRatios.at(i).second);
    // A new lens starts at 100 percent, its smallest ratio. Both ends have to be set before
    // updateThrowRatio(), which works the ratio out again for the zoom.
    prj->mZoom = 100.0f;
    prj->mThrowRatio = trMin;
    prj->mThrowRatioMin = trMin;
    prj->mThrowRatioMax = trMax;
    prj->updateThrowRatio();
    // A lens without shift data of its own falls back to the shift that the database gives the
    // projector.
    prj->mLensShift = lenses->mHasLensShift.at(i) ? lenses->mLensShifts.at(i) : prj->mDbLensShift;
    // With mIsUst set, the lens's offset is halved around 100, so 120 is stored as 110; otherwise
    // the offset is the neutral 50. The read-out in refreshFromModel() reverses this, so the two
    // formulas have to change together.
    prj->mOffset = prj->mIsUst ? (lenses->mOffsets.at(i) - 100.0f) * 0.5f + 100.0f : 50.0f;
    prj->updateThrowAngles();
    finishLensChange();
}

void ProjectorWidget::applyCustomLens(const QString &partName)
{
    ProjectorModel *prj = projector();
    // Null for a missing projector, a missing lens list or an unknown name alike, and then nothing
    // has been changed.
    const CustomLens *lens = (prj && customLensModel) ? customLensModel->getLens(partName) : nullptr;
    if (!lens)
        return;
    fitCustomLens(prj, *lens);
    prj->mLensPartName = partName;
    ui->lineEdit_OptionalLens->setText(lensPartName(partName));
    // Offset and zoom go back to neutral before the throw angles are worked out.
    prj->mOffset = 50.0f;
    prj->mZoom = 100.0f;
    prj->updateThrowAngles();
    finishLensChange();
}

// What every lens fit ends with: ranges, read-outs, the change, lock off.
void ProjectorWidget::finishLensChange()
{
    ProjectorModel *prj = projector();
    blockEditSignals(true);
    // The new lens has its own shift and distance limits, so the ranges are renewed before the
    // zoom and shift values are shown.
    setRanges();
    ::setSpinSliderValue(100.0f, ui->slider_LensZoom, ui->spinBox_LensZoom);
    showLensReadouts();
    const int u = unit();
    const float dMin = metreToUnit(float(prj->mDistanceMin), u), dMax = metreToUnit(float(prj->mDistanceMax), u);
    ui->label_ThrowDistanceRange->setText(QStringLiteral("%1 - %2").arg(double(dMin)).arg(double(dMax)));
    showThrowDistanceStyle();
    ::setSpinSliderValue(prj->mLensShift.shiftH, ui->slider_LensShiftH, ui->spinBox_LensShiftH);
    ::setSpinSliderValue(prj->mLensShift.shiftV, ui->slider_LensShiftV, ui->spinBox_LensShiftV);
    blockEditSignals(false);
    emit sigOptionalLensChanged(prj);
    emit sigIncModifyCount();
    updateLensInfoTip();
    // Comes after the signals are free again so that the toggled handler runs: it clears the lock
    // in the projector and announces it. The offsets of a lock belong to the lens it was set with.
    ui->checkBox_LockProjection->setChecked(false);
}

void ProjectorWidget::on_lineEdit_ThrowWidth_editingFinished()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    float v = 0.0f, wMin = 0.0f, wMax = 0.0f;
    // The order of the tests matters: throwWidthRange() fills the two limits that the last
    // comparisons use. Text and limits are both in the display unit; the width is turned into
    // metres after it has been accepted.
    const bool accepted = PanelKit::readFreeNumber(mNumberPattern, ui->lineEdit_ThrowWidth->text(), &v)
        && prj->mProjDistance > 0.0f && throwWidthRange(prj, &wMin, &wMax) && v > 0.0f && v >= wMin && v <= wMax;
    if (accepted)
        setThrowWidth(unitToMetre(v, unit()));
    else
        showThrowWidth();
}

void ProjectorWidget::setThrowWidth(float width)
{
    ProjectorModel *prj = projector();
    // Written as negated comparisons so that a NaN is refused as well. Equal ratios mean no zoom
    // and would divide by zero below.
    if (!prj || prj->mThrowRatioMin == prj->mThrowRatioMax || !(width > 0.0f) || !(prj->mProjDistance > 0.0f))
        return;
    const double tr = double(prj->mProjDistance / width);
    // Turns the ratio into a zoom, where the smallest ratio is 100 percent. At 6 m a width of 3.75
    // m needs ratio 1.6; in a range of 1.5 to 2 that is 100 - 0.1 / 0.5 * 100 = 80.
    prj->mZoom = float(100.0 - ((tr - prj->mThrowRatioMin) / (prj->mThrowRatioMax - prj->mThrowRatioMin)) * 100.0);
    prj->updateThrowRatio();
    emit sigPrjLensEditChanged(prj);
    refreshFromModel(nullptr);
}

void ProjectorWidget::on_checkBox_LockProjection_toggled(bool checked)
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    prj->mLockPjn = checked;
    enableLocks(checked);
    for (int code : {PrjLockPjnX, PrjLockPjnY, PrjLockPjnZ}) {
        // Only axes on which the lens has play get a range and value, and only when the lock goes
        // on. Unlocking disables the pairs and leaves their numbers.
        if (checked && lockAllowed(code))
            updateLockPjn(prj, code);
    }
    emit sigPjnLockChanged(prj);
}

void ProjectorWidget::on_toolButton_PrjInfo_clicked()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    const int brand = getBrandOfModel(prj->mModelName);
    if (brand != 0 && brand != 1)
        return;
    // A model without an entry gives an empty address, which openWebAddress() refuses for want of
    // a scheme and host.
    openWebAddress(prjModelUrls[brand].value(prj->mModelName));
}

void ProjectorWidget::updateModelInfoTip()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    float w = 0.0f, h = 0.0f, d = 0.0f;
    // The dimensions come in metres and are shown in whole millimetres whatever the display unit.
    prj->getDimensions(&w, &h, &d);
    const QString tip =
        QStringLiteral("Model Name: %1\n").arg(prj->mModelName)
        + QStringLiteral("Brightness: %1 ANSI Lumens\n").arg(double(prj->mBrightness))
        + QStringLiteral("Resolution: %1 x %2\n").arg(prj->mResolutionW).arg(prj->mResolutionH)
        + QStringLiteral("Dimension (WxHxD): %1 x %2 x %3 mm")
              .arg(double(metreToUnit(w, UnitMillimetre)), 0, 'f', 0)
              .arg(double(metreToUnit(h, UnitMillimetre)), 0, 'f', 0)
              .arg(double(metreToUnit(d, UnitMillimetre)), 0, 'f', 0);
    ui->toolButton_PrjInfo->setToolTip(tip);
    ui->toolButton_PrjInfo->setToolTipDuration(30000);
}

void ProjectorWidget::updateLensInfoTip()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    // Built from the projector's present values, so it has to be made again after each lens
    // change, as finishLensChange() does.
    const QString tip =
        QStringLiteral("Part Name: %1\n").arg(prj->mLensPartName)
        + QStringLiteral("Throw Ratio: %1 - %2\n").arg(prj->mThrowRatioMin).arg(prj->mThrowRatioMax)
        // metres, so two decimals whatever the display unit
        + QStringLiteral("Throw Distance: %1 - %2 m\n").arg(prj->mDistanceMin, 0, 'f', 2).arg(prj->mDistanceMax, 0, 'f', 2)
        + QStringLiteral("Lens Ext: %1 mm\n").arg(double(prj->mLensExt) * 1000.0, 0, 'f', 2)
        + QStringLiteral("Bri Ratio: %1 %\n").arg(double(prj->mBriRatio))
        + QStringLiteral("Pupil: Wide(%1) Tele(%2) mm")
              .arg(double(prj->mPupilWide) * 1000.0, 0, 'f', 2)
              .arg(double(prj->mPupilTele) * 1000.0, 0, 'f', 2);
    ui->lineEdit_OptionalLens->setToolTip(tip);
    ui->lineEdit_OptionalLens->setToolTipDuration(30000);
}

void ProjectorWidget::on_checkBox_ShrinkRatio_toggled(bool checked)
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    prj->mShowShrinkRatio = checked;
    ui->textBrowser_ShrinkRatio->clear();
    ui->textBrowser_ShrinkRatio->setPlaceholderText(QStringLiteral("Shrinkratio"));
    // Unticking needs just a redraw, since the scene reads the flag stored above.
    if (!checked) {
        emit sigRequestUpdateScene();
        return;
    }
    const int shape = screenShape();
    if (shape == ShapeFulldome || shape == ShapeHalfdome || shape == ShapePartialdome) {
        emit sigCalcShrinkRato(prj);
        return;
    }
    showProductMessage(tr("Shrink ratio calculation is only for Dome screen"));
    // On a screen that is not a dome the flag and the tick are both taken back. The tick is
    // removed silently, or this handler would run again and ask for a redraw.
    prj->mShowShrinkRatio = false;
    blockEditSignals(true);
    ui->checkBox_ShrinkRatio->setChecked(false);
    blockEditSignals(false);
}

void ProjectorWidget::showShrinkRatioInfo(ProjectorModel *prjModel)
{
    ProjectorModel *prj = shown(prjModel);
    if (!prj)
        return;
    ui->textBrowser_ShrinkRatio->clear();
    // Longitudes and latitudes are stored in radians and multiplied into degrees here: 1.5708 is
    // shown as 90.0.
    const QString text =
        QStringLiteral("Shrink Ratio:\nH = %1, V = %2\nLongitude:\nL = %3, R = %4\nLatitude:\nT = %5, B = %6")
            .arg(double(prj->mShrinkRatioH), 0, 'f', 3)
            .arg(double(prj->mShrinkRatioV), 0, 'f', 3)
            .arg(double(prj->mLongitudeL) * 57.29578, 0, 'f', 1)
            .arg(double(prj->mLongitudeR) * 57.29578, 0, 'f', 1)
            .arg(double(prj->mLatitudeT) * 57.29578, 0, 'f', 1)
            .arg(double(prj->mLatitudeB) * 57.29578, 0, 'f', 1);
    ui->textBrowser_ShrinkRatio->setPlainText(text);
}

void ProjectorWidget::updateMinVShrinkRatio(ProjectorModel *prjModel)
{
    if (shown(prjModel))
        showMinVShrinkRatio(prjModel);
}

void ProjectorWidget::showMinVShrinkRatio(ProjectorModel *prj)
{
    ui->lineEdit_MinVShrinkRatio->setText(QString::number(double(prj->mShrinkRatio), 'f', 3));
    // The warning appears when the ratio lies below its limit: 0.45 against a limit of 0.5 shows
    // it, while equal values do not.
    ui->frame_WarningVShrink->setVisible(prj->mShrinkRatioLimit > prj->mShrinkRatio);
}

// ---------------------------------------------------------------- properties

void ProjectorWidget::on_comboBox_Installation_currentIndexChanged(int index)
{
    ProjectorModel *prj = projector();
    if (!prj || index < 0)
        return;
    // The former value has to be kept before setInstallation() replaces it, because the undo
    // request below is made after the change.
    prj->mInstallationUndo = prj->mInstallation;
    prj->setInstallation(index);
    // As in updateInstallation(), the limits are renewed before the two shift values are shown.
    setRanges();
    showPair(PrjLensShiftH);
    showPair(PrjLensShiftV);
    blockEditSignals(false);
    emit sigInstallationChanged(prj);
    emit sigSetUndoProjectorInstallation(sceneObject());
    followLock(prj);
    // An active keystone is announced again, so that what depends on it is worked out for the new
    // installation.
    if (prj->mKeystoneActive)
        emit sigPrjKeystoneChanged(prj);
}

void ProjectorWidget::on_comboBox_AspectRatio_currentIndexChanged(int index)
{
    ProjectorModel *prj = projector();
    if (!prj || index < 0)
        return;
    // The former aspect is kept before it is replaced, as the undo request comes after the change.
    prj->mImageAspectUndo = prj->mImageAspect;
    prj->mImageAspect = index;
    emit sigPrjAspectRatioChanged(prj);
    emit sigSetUndoProjectorAspectRatio(sceneObject());
    if (prj->mKeystoneActive)
        emit sigPrjKeystoneChanged(prj);
}

void ProjectorWidget::setSwitchCaption(QAbstractButton *box, bool on)
{
    box->setText(on ? tr("On") : tr("Off"));
}

// Saved settings that the scene only redraws: the edit still counts as a
// modification of the project.
void ProjectorWidget::sceneSettingChanged()
{
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
}

// The display options are rows: a guide line mode per radio button, a saved
// flag per switch, a colour per button, and what an "All" button hands on.
void ProjectorWidget::bindDisplayOptions()
{
    using Edit = std::function<void(ProjectorModel *prj, bool checked)>;
    // Wraps an edit into a slot that also announces the guide line and counts the change. The edit
    // is captured by value, since the slot outlives this method.
    auto guideLine = [this](const Edit &edit) {
        return [this, edit](bool checked) {
            if (ProjectorModel *prj = projector()) {
                edit(prj, checked);
                emit sigPrjGuideLineChanged(sceneObject());
                emit sigIncModifyCount();
            }
        };
    };
    const QPair<QAbstractButton *, int> modes[] = {{ui->radioButton_GuideLineAuto, GuideLineAuto},
                                                   {ui->radioButton_GuideLineAlways, GuideLineAlways},
                                                   {ui->radioButton_GuideLineOff, GuideLineOff}};
    for (const auto &m : modes) {
        const int mode = m.second;
        // clicked comes from the user alone, so refreshFromModel() can set the radio buttons
        // without starting an edit. It also fires just for the chosen button, where toggled would
        // fire for the one being left as well.
        connect(m.first, &QAbstractButton::clicked, this,
                guideLine([mode](ProjectorModel *prj, bool) { prj->mGuideLineMode = mode; }));
    }
    connect(ui->checkBox_GuideLineAligned, &QAbstractButton::toggled, this,
            guideLine([](ProjectorModel *prj, bool checked) { prj->mGuideLineAlign = checked ? 1 : 0; }));

    // The flag is a pointer to a member of the projector, so one handler serves all rows. The
    // extra step may be left empty and is tested before it is called.
    struct Switch {
        QAbstractButton *box;
        bool ProjectorModel::*flag;
        Edit also;
    };
    const Switch switches[] = {
        {ui->checkBox_FrustumVisible, &ProjectorModel::mShowLightFrustum, {}},
        {ui->checkBox_NameLabelVisible, &ProjectorModel::mShowNameLabel,
         [](ProjectorModel *prj, bool) { prj->setHighlighted(false); }},
        {ui->checkBox_LabelBGColor, &ProjectorModel::mNameLabelBgVisible,
         [this](ProjectorModel *, bool checked) { ui->pushButton_NameLabelBGColor->setEnabled(checked); }},
        {ui->checkBox_MarkingLabel, &ProjectorModel::mShowPjnData, {}},
        {ui->checkBox_ProjectionBorder, &ProjectorModel::mShowPjnBorder, {}},
        {ui->checkBox_ProjectorShape, &ProjectorModel::mShowBody, {}},
        {ui->checkBox_GridNodes, &ProjectorModel::mShowGridNode, {}},
        {ui->checkBox_RearProjection, &ProjectorModel::mRearProjection, {}},
    };
    for (const Switch &row : switches) {
        // The row is copied into the handler because the array ends with this method. The flag is
        // stored before the extra step runs and before the redraw is asked for.
        connect(row.box, &QAbstractButton::toggled, this, [this, row](bool checked) {
            ProjectorModel *prj = projector();
            if (!prj)
                return;
            setSwitchCaption(row.box, checked);
            prj->*row.flag = checked;
            if (row.also)
                row.also(prj, checked);
            sceneSettingChanged();
        });
    }

    // The body colour alone is an undo entry.
    struct Colour {
        QAbstractButton *button;
        QColor ProjectorModel::*color;
        void (ProjectorModel::*apply)(const QColor &);
        bool undoable;
    };
    // The test pattern colour has no setter here, so its row carries null and the handler writes
    // the field directly.
    const Colour colours[] = {
        {ui->pushButton_ShapeColor, &ProjectorModel::mColor, &ProjectorModel::setColor, true},
        {ui->pushButton_NameLabelColor, &ProjectorModel::mNameLabelColor, &ProjectorModel::setNameLabelColor, false},
        {ui->pushButton_NameLabelBGColor, &ProjectorModel::mNameLabelBgColor, &ProjectorModel::setNameLabelBgColor,
         false},
        {ui->pushButton_ProjectionDataColor, &ProjectorModel::mProjDataColor, &ProjectorModel::setPjnDataColor, false},
        {ui->pushButton_ProjectionBorderColor, &ProjectorModel::mProjBorderColor, &ProjectorModel::setPjnBorderColor,
         false},
        {ui->pushButton_TestPatternColor, &ProjectorModel::mTestPatternColor, nullptr, false},
    };
    for (const Colour &row : colours) {
        connect(row.button, &QAbstractButton::clicked, this, [this, row] {
            ProjectorModel *prj = projector();
            QColor c;
            // A cancelled dialog ends here, before anything is stored or counted as a change.
            if (!prj || !pickColor(prj->*row.color, &c))
                return;
            // Kept before the new colour goes in, since the undo request is made afterwards.
            if (row.undoable)
                prj->mColorUndo = prj->mColor;
            if (row.apply)
                (prj->*row.apply)(c);
            else
                prj->*row.color = c;
            setButtonColor(row.button, c);
            emit sigRequestUpdateScene();
            if (row.undoable)
                emit sigSetUndoProjectorColor(sceneObject());
            emit sigIncModifyCount();
        });
    }

    using Copy = std::function<void(ProjectorModel *to, const ProjectorModel &from)>;
    // Each row says what is copied from the shown projector to the others. A display option added
    // to one of these sections has to be added to its copy function too, or the button will leave
    // it out.
    const QPair<QAbstractButton *, Copy> alls[] = {
        {ui->pushButton_FrustumAll,
         [this](ProjectorModel *to, const ProjectorModel &from) {
             to->mShowLightFrustum = from.mShowLightFrustum;
             // Taken from the combo box, which refreshFromModel() and the combo's own handler keep
             // equal to the shown projector's value.
             to->mFrustumType = ui->comboBox_FrustumExtent->currentIndex();
             emit sigPrjLightTraceChanged(to);
         }},
        {ui->pushButton_NameLabelAll,
         [](ProjectorModel *to, const ProjectorModel &from) {
             to->mShowNameLabel = from.mShowNameLabel;
             to->mNameLabelColor = from.mNameLabelColor;
             to->mNameLabelBgColor = from.mNameLabelBgColor;
             to->mNameLabelBgVisible = from.mNameLabelBgVisible;
             to->setHighlighted(false);
         }},
        {ui->pushButton_MarkingLabelAll,
         [](ProjectorModel *to, const ProjectorModel &from) {
             to->mShowPjnData = from.mShowPjnData;
             to->mProjDataColor = from.mProjDataColor;
         }},
        {ui->pushButton_ProjectionBorderAll,
         [](ProjectorModel *to, const ProjectorModel &from) {
             to->mShowPjnBorder = from.mShowPjnBorder;
             to->mProjBorderColor = from.mProjBorderColor;
         }},
        {ui->pushButton_ProjectorShapeAll,
         [](ProjectorModel *to, const ProjectorModel &from) {
             to->mShowBody = from.mShowBody;
             to->setColor(from.mColor);
         }},
        {ui->pushButton_TestPatternAll,
         [](ProjectorModel *to, const ProjectorModel &from) {
             to->mTestPatternType = from.mTestPatternType;
             to->mTestPatternColor = from.mTestPatternColor;
         }},
        {ui->pushButton_GridNodesAll,
         [](ProjectorModel *to, const ProjectorModel &from) { to->mShowGridNode = from.mShowGridNode; }},
    };
    for (const auto &row : alls) {
        const Copy copy = row.second;
        connect(row.first, &QAbstractButton::clicked, this, [this, copy] {
            ProjectorModel *prj = projector();
            if (!prj)
                return;
            // The shown projector is in the list too: copying onto itself keeps it.
            for (ProjectorModel *p : qAsConst(modelRegistry.projectors.models))
                copy(p, *prj);
            // One redraw and one counted modification for the whole list, however many projectors
            // it holds.
            sceneSettingChanged();
        });
    }
}

void ProjectorWidget::on_comboBox_FrustumExtent_currentIndexChanged(int index)
{
    ProjectorModel *prj = projector();
    // A combo box reports -1 when it has no current entry, which must not be stored as a type.
    if (!prj || index < 0)
        return;
    prj->mFrustumType = index;
    emit sigPrjLightTraceChanged(prj);
    emit sigIncModifyCount();
}

void ProjectorWidget::on_comboBox_TestPattern_currentIndexChanged(int index)
{
    ProjectorModel *prj = projector();
    if (!prj || index < 0)
        return;
    prj->mTestPatternType = index;
    ui->pushButton_TestPatternColor->setEnabled(index != 0);
    emit sigRequestUpdateScene();
    emit sigIncModifyCount();
}

bool ProjectorWidget::pickColor(const QColor &initial, QColor *chosen)
{
    QColor c;
    // False for a cancelled dialog or an invalid colour; the caller's colour is then left
    // untouched.
    if (!ColorDialog::getColor(initial, c) || !c.isValid())
        return false;
    *chosen = c;
    return true;
}

void ProjectorWidget::on_checkBox_TextureVisible_toggled(bool checked)
{
    if (ProjectorModel *prj = projector()) {
        prj->mTextureVisible = checked;
        sceneSettingChanged();
    }
}

void ProjectorWidget::on_toolButton_AddTexture_clicked()
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    const int count = countTextureProjections();
    // At the limit only a projector without a texture slot, marked by -1, is refused. One that
    // already has a slot may still change its texture, because the count does not grow.
    if (count >= globalSettings.textureProjectionLimit && prj->mTextureSlot == -1) {
        showProductMessage(tr("Exceed maximum texture projections (%1).").arg(count));
        return;
    }
    // The state for undo is taken before the load replaces it. If the dialog is cancelled no undo
    // entry is asked for.
    prj->saveTextureUndoState();
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.caption = tr("Select texture file");
    request.directory = mTexturePath;
    request.start = FileDialogStart::Pictures;
    request.nameFilter = tr("texture files (*.%1;*.%2;*.%3;*.%4)")
                             .arg(QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("bmp"),
                                  QStringLiteral("mp4"));
    const QString fileName = askFileName(this, request);
    if (fileName.isEmpty())
        return;
    // Remembered so that the next file dialog starts from this choice.
    mTexturePath = QFileInfo(fileName).absoluteFilePath();
    emit sigLoadProjectionTexture(sceneObject(), fileName);
    // Listeners run inside the emit and may have changed the selection; the form would then belong
    // to another projector.
    if (projector() != prj)
        return;
    if (!prj->mHasTexture || prj->mTexturePath != fileName) {
        // Not loaded (the page has told why): the rows keep showing what
        // the projector holds and no entry is made.
        refreshFromModel(nullptr);
        return;
    }
    blockEditSignals(true);
    ui->lineEdit_Texture->setText(fileName);
    ui->checkBox_TextureVisible->setChecked(true);
    prj->mTextureVisible = true;
    prj->mTexturePath = fileName;
    blockEditSignals(false);
    emit sigRequestUpdateScene();
    // Asked for at the very end, so that the entry is made only for a texture that was really
    // loaded.
    emit sigSetUndotexture(sceneObject());
}

void ProjectorWidget::on_toolButton_DelTexture_clicked()
{
    ProjectorModel *prj = projector();
    if (!prj || !prj->mHasTexture)
        return;
    // Taken before the texture is removed; the undo entry is asked for after the removal and the
    // refresh.
    prj->saveTextureUndoState();
    emit sigDelProjectionTexture(sceneObject());
    refreshFromModel(nullptr);
    emit sigSetUndotexture(sceneObject());
}

void ProjectorWidget::on_checkBox_KeystoneActive_toggled(bool checked)
{
    ProjectorModel *prj = projector();
    if (!prj)
        return;
    blockEditSignals(true);
    // Just the switch changes: the two angles stay in the projector and apply again when keystone
    // is turned back on.
    prj->mKeystoneActive = checked;
    for (QWidget *w : {static_cast<QWidget *>(ui->slider_KeystoneH), static_cast<QWidget *>(ui->spinBox_KeystoneH),
                       static_cast<QWidget *>(ui->slider_KeystoneV), static_cast<QWidget *>(ui->spinBox_KeystoneV)})
        w->setEnabled(checked);
    blockEditSignals(false);
    emit sigPrjKeystoneChanged(prj);
}

// ---------------------------------------------------------------- language

void ProjectorWidget::retranslateForm()
{
    // Renews the texts that come from the form itself. Captions and read-outs this class writes,
    // such as the switch states, are not part of it.
    ui->retranslateUi(this);
}

void ProjectorWidget::retranslateUi()
{
    retranslate();
}
