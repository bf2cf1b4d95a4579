/*
 * Lets the user choose a brand, type, model, optional lens and count for new projectors, and shows
 * the throw distances and luminances that follow. Choices flow downwards: a brand refills the
 * types, a type the models, a model the lenses. The refilling methods block the combo boxes'
 * signals, so each caller runs the next step itself. Filters act on the same two lists, models
 * first and lenses second. The current choice lives in static members, which outlast the dialog
 * and are read by several methods, so they must be set before those methods run.
 */
#include "AddProjectorDialog.h"
#include "ui_AddProjectorDialog.h"
#include "widgets/PanelKit.h"
#include "widgets/StyleSheets.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/Optics.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QListView>

#include <cmath>

// Brand carries over to the next dialog. Model and lens are written again by doAddProjector, and
// the count goes back to 1 in the constructor.
int AddProjectorDialog::sPrjBrand = BrandQZ;
QString AddProjectorDialog::sPrjModelName;
QString AddProjectorDialog::sLensName;
int AddProjectorDialog::sPrjCount = 1;

namespace {

const QString kButtons = QStringLiteral(
    "QPushButton{border-radius: 5px;color: white;padding: 5px;font: normal 11pt \"OmbraSans\";background: "
    "rgba(69, 131, 94, 100%);border: 1px solid #607E6C;min-width: 60px;}QPushButton::hover{background-color: "
    "#3AAA35;font: bold 11pt \"OmbraSans\";}QPushButton::pressed{background-color: #607E6C;}");
const QString kBody = QStringLiteral(
    "QFrame {border: 1px solid #A8A8A8;background: #FFFFFF;}"
    "QLabel {background-color: transparent;color: #000000;border: 0px;font: normal 11pt \"OmbraSans\";}"
    "QLabel#label_RoomSize, QLabel#label_ScreenSetting, QLabel#label_ProjectorSettings {background-color: "
    "transparent;color: #404040;border: 0px;font: bold 14pt \"OmbraSans\";}"
    "QDoubleSpinBox, QSpinBox {background-color: #FAFAFA; color: black;border: 1px solid "
    "#9B9B9B;border-radius:3px;font: normal 11pt \"OmbraSans\";}QDoubleSpinBox:disabled, QSpinBox:disabled "
    "{background-color: #FAFAFA; color: gray;}"
    "QToolTip {background: #F0F0F0; color: #404040;font: normal 10pt \"OmbraSans\";}");
const QString kFacts = QStringLiteral(
    "QLineEdit { background-color: #7B5D35; color: #FAFAFA; border: 1px solid #F0F0F0;padding: 2px;font: normal "
    "10pt \"OmbraSans\";}");
const QString kCombo = QStringLiteral(
    "QComboBox{border: 1px solid #9B9B9B;border-radius:3px;font: normal 11pt \"OmbraSans\";}QComboBox "
    "QAbstractItemView {font: normal 11pt \"OmbraSans\"; border: 1px solid #CDCDCD; background: #FFFFFF;}");

// Guards the arrays indexed by brand. A combo box without a selection reports -1, which the brand
// slot stores as it comes.
bool validBrand(int brand)
{
    return brand == 0 || brand == 1;
}

// A luminance from a throw ratio or distance of 0 is unknown: "-".
QString luminanceText(float value)
{
    return std::isfinite(value) && value > 0.0f ? QString::number(value, 'f', 1) : QStringLiteral("-");
}

// Gives 0 when the table has no 16:10 entry.
float aspect16x10()
{
    return float(prjAspectRatios.value(AR_16_10, 0.0));
}

} // namespace

// The order follows the dependencies: the brand selects the types, the remembered type selects the
// models, and the first model selects the lenses. An invalid brand leaves the model and lens boxes
// unfilled.
AddProjectorDialog::AddProjectorDialog(ScreenShapeModel *screen, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::AddProjectorDialog)
    , mScreen(screen)
{
    qCDebug(lcDialogs) << "AddProjectorDialog:";
    ui->setupUi(this);
    setWindowTitle(tr("Add Projector"));
    initStyle();
    PanelKit::clampTypedNumbers(this);
    setBrandItems();
    setSelTypesByBrand();
    if (validBrand(sPrjBrand)) {
        setSelModelsByType(mTypeIndexes[sPrjBrand]);
        setOptionalLensByModelName(sPrjBrand, ui->comboBox_SelModel->itemText(0));
    }
    initFilterValues();
    sPrjCount = 1;
}

AddProjectorDialog::~AddProjectorDialog()
{
    delete ui;
}

// Runs the dialog modally and tells whether it was accepted. The static members change while the
// user browses and are not put back on Cancel, so they are a valid choice only when this returns
// true. Without a screen the dialog's own layout distance is used.
bool AddProjectorDialog::doAddProjector(ScreenShapeModel *screen)
{
    qCDebug(lcDialogs) << "AddProjectorDialog::doAddProjector()";
    AddProjectorDialog dialog(screen, nullptr);
    // Model and lens must be stored before showModelFacts below, which reads the lens name from
    // the static member and leads to showRangeFacts, which reads the model name.
    sPrjModelName = dialog.ui->comboBox_SelModel->currentText();
    sLensName = dialog.ui->comboBox_OptionalLens->currentText();
    const float distance = screen ? screen->mLayoutDistance : dialog.mLayoutDistance;
    dialog.ui->lineEdit_LayoutDistance->setText(QString::number(distance, 'f', 3));
    dialog.mLayoutDistance = distance;
    // Signals are live again here, so a value that differs from the one in the box also reaches
    // the limit member through its valueChanged slot.
    dialog.ui->spinBox_MinLuminance->setValue(double(dialog.mDefMinLuminance));
    dialog.ui->spinBox_MaxLuminance->setValue(double(dialog.mDefMaxLuminance));
    dialog.showModelFacts(sPrjModelName, true);
    return dialog.exec() == QDialog::Accepted;
}

void AddProjectorDialog::initStyle()
{
    ui->pushButton_OK->setStyleSheet(kButtons);
    ui->pushButton_Cancel->setStyleSheet(kButtons);
    // The theme's check boxes: the plain style's pale box hardly shows on white.
    ui->frame_Body->setStyleSheet(kBody + styleCheckBox);
    for (QFrame *frame : {ui->frame_ProjectionDistance, ui->frame_ProjectionDistanceRange, ui->frame_ThrowRatio,
                          ui->frame_ThrowRatioValue, ui->frame_Brightness, ui->frame_LayoutAssist,
                          ui->frame_LayoutDistance, ui->frame_LayoutLuminance, ui->frame_ThrowDIstance,
                          ui->frame_PrjLuminance})
        frame->setStyleSheet(QStringLiteral("QFrame{border: 0px;}"));
    for (QLineEdit *edit : {ui->lineEdit_Brightness, ui->lineEdit_LayoutDistance, ui->lineEdit_MinThrowDistance,
                            ui->lineEdit_MaxThrowDistance, ui->lineEdit_Lum1, ui->lineEdit_Lum2})
        edit->setStyleSheet(kFacts);
    for (QComboBox *combo : {ui->comboBox_SelType, ui->comboBox_SelModel, ui->comboBox_OptionalLens, ui->comboBox_Brand}) {
        // The combo box is the parent of its new view and deletes it. The popup part of kCombo
        // addresses this item view.
        combo->setView(new QListView(combo));
        combo->setStyleSheet(kCombo);
    }
}

// Copies the filter settings into the spin boxes with signals blocked, so that no slot writes the
// members or starts a filter run halfway through. The casts give the braced list a single element
// type.
void AddProjectorDialog::initFilterValues()
{
    for (QWidget *spin : {static_cast<QWidget *>(ui->spinBox_FilterPjnDistance), static_cast<QWidget *>(ui->spinBox_MinThrowRatio),
                          static_cast<QWidget *>(ui->spinBox_MaxThrowRatio), static_cast<QWidget *>(ui->spinBox_MinLuminance),
                          static_cast<QWidget *>(ui->spinBox_MaxLuminance)})
        spin->blockSignals(true);
    ui->spinBox_FilterPjnDistance->setValue(double(mFilterPjnDistance));
    ui->spinBox_MinThrowRatio->setValue(double(mMinThrowRatio));
    ui->spinBox_MaxThrowRatio->setValue(double(mMaxThrowRatio));
    ui->spinBox_MinLuminance->setValue(300.0);
    ui->spinBox_MaxLuminance->setValue(350.0);
    for (QWidget *spin : {static_cast<QWidget *>(ui->spinBox_FilterPjnDistance), static_cast<QWidget *>(ui->spinBox_MinThrowRatio),
                          static_cast<QWidget *>(ui->spinBox_MaxThrowRatio), static_cast<QWidget *>(ui->spinBox_MinLuminance),
                          static_cast<QWidget *>(ui->spinBox_MaxLuminance)})
        spin->blockSignals(false);
}

void AddProjectorDialog::setBrandItems()
{
    // Unblocked, clearing and filling the box would run the brand slot with index -1 or 0 and
    // overwrite sPrjBrand before it is selected below. The earlier blocking state is put back
    // afterwards.
    const bool was = ui->comboBox_Brand->blockSignals(true);
    ui->comboBox_Brand->clear();
    ui->comboBox_Brand->addItems(getBrandNames());
    ui->comboBox_Brand->setCurrentIndex(sPrjBrand);
    ui->comboBox_Brand->blockSignals(was);
}

void AddProjectorDialog::setSelTypesByBrand()
{
    const bool was = ui->comboBox_SelType->blockSignals(true);
    ui->comboBox_SelType->clear();
    if (validBrand(sPrjBrand)) {
        const QStringList labels = prjTypeLabels(sPrjBrand);
        // The index in the box is the type index passed to getModelsOfType. Taking labels with
        // value(i) keeps the number of entries fixed even if a label is missing, which would then
        // show as empty text.
        const int count = sPrjBrand == 0 ? 5 : 6;
        for (int i = 0; i < count; ++i)
            ui->comboBox_SelType->addItem(labels.value(i));
        // Restores the type last used for this brand. With signals live, filling the box would
        // already have reset that index to 0.
        ui->comboBox_SelType->setCurrentIndex(mTypeIndexes[sPrjBrand]);
    }
    ui->comboBox_SelType->blockSignals(was);
}

// Looks up a lens by name and fills both ranges from the same index. It returns false, with the
// outputs untouched, for an invalid brand, a brand without a lens model, an unknown name or an
// index beyond either list.
bool AddProjectorDialog::lensRanges(int brand, const QString &lensName, QPair<float, float> &distance,
                                    QPair<float, float> &throwRatio) const
{
    const OptionalLensModel *lenses = validBrand(brand) ? optionalLensModels[brand] : nullptr;
    if (!lenses)
        return false;
    const int i = lenses->getLensIndex(lensName);
    if (i < 0 || i >= lenses->mDistances.size() || i >= lenses->mThrowRatios.size())
        return false;
    distance = qMakePair(float(lenses->mDistances.at(i).first), float(lenses->mDistances.at(i).second));
    throwRatio = qMakePair(float(lenses->mThrowRatios.at(i).first), float(lenses->mThrowRatios.at(i).second));
    return true;
}

// Filters that are switched off are skipped, and those switched on must both pass. For the throw
// ratio one of the two limits inside the range is enough: limits of 1.5 and 2.5 accept a lens of
// 1.2 to 1.8 because of the 1.5.
bool AddProjectorDialog::passesRanges(const QPair<float, float> &distance, const QPair<float, float> &throwRatio) const
{
    if (mIsFilterPjnDistance && !isInRange(distance.first, distance.second, mFilterPjnDistance))
        return false;
    if (mIsFilterThrowRatio && !isInRange(throwRatio.first, throwRatio.second, mMaxThrowRatio)
        && !isInRange(throwRatio.first, throwRatio.second, mMinThrowRatio))
        return false;
    return true;
}

// Computes the luminance at the layout distance for both ends of the throw ratio range and accepts
// the model if either falls within the limits, which are inclusive. This uses the layout distance,
// not the distances the lens itself allows.
bool AddProjectorDialog::passesLuminance(const QString &modelName, const QPair<float, float> &throwRatio) const
{
    const float lumens = float(getModelBrightness(sPrjBrand, modelName));
    const float a = aspect16x10();
    const float l1 = calcLuminanceByDistance(mLayoutDistance, throwRatio.first, a, lumens, 1.0f);
    const float l2 = calcLuminanceByDistance(mLayoutDistance, throwRatio.second, a, lumens, 1.0f);
    qCDebug(lcDialogs) << "L-luminance1 = " << l1 << ", luminance2 = " << l2;
    // Zero, infinite and NaN results count as unknown and fail even when the lower limit is 0.
    auto inside = [this](float l) { return std::isfinite(l) && l > 0.0f && mMinLuminance <= l && l <= mMaxLuminance; };
    return inside(l1) || inside(l2);
}

// Refills the model box and settles sPrjModelName. Its signals are blocked, so the model slot does
// not run and the caller has to refill the lenses afterwards. An invalid brand gives no
// candidates, so the loop that indexes arrays by brand never starts.
void AddProjectorDialog::setSelModelsByType(int typeIndex)
{
    const int b = sPrjBrand;
    const bool was = ui->comboBox_SelModel->blockSignals(true);
    ui->comboBox_SelModel->clear();
    const QStringList candidates = validBrand(b) ? getModelsOfType(b, typeIndex) : QStringList();
    if (b == 1)
        qCDebug(lcDialogs) << "setSelModelsByType (QZ):";
    const bool rangeFilter = mIsFilterPjnDistance || mIsFilterThrowRatio;
    // A range filter takes precedence: while one is on, the luminance limits are not tested, even
    // with layout assist switched on.
    if (rangeFilter || mIsLayoutAssist) {
        QStringList passing;
        for (const QString &m : candidates) {
            QStringList lenses;
            getOptionalLensNames(b, lenses, m);
            bool pass = false;
            // A model without optional lenses is judged by its own ranges. Otherwise its lenses
            // decide, and the first one that passes is enough.
            if (lenses.isEmpty()) {
                const auto distance = prjModelDistanceRanges[b].value(m, qMakePair(0.0f, 0.0f));
                const auto throwRatio = prjModelThrowRatioRanges[b].value(m, qMakePair(0.0f, 0.0f));
                pass = rangeFilter ? passesRanges(distance, throwRatio) : passesLuminance(m, throwRatio);
                if (b == 1)
                    qCDebug(lcDialogs) << "QZ: model name = " << m << ", No Optional Lens";
            } else {
                for (const QString &lens : qAsConst(lenses)) {
                    QPair<float, float> distance, throwRatio;
                    const bool held = lensRanges(b, lens, distance, throwRatio);
                    if (b == 1)
                        qCDebug(lcDialogs) << "QZ: model name = " << m << ", lensName = " << lens << ", lensIndex = "
                                 << (optionalLensModels[b] ? optionalLensModels[b]->getLensIndex(lens) : -1);
                    // A lens without stored ranges cannot pass, so a model drops out when none of
                    // its lenses is held.
                    if (!held)
                        continue;
                    if (rangeFilter ? passesRanges(distance, throwRatio) : passesLuminance(m, throwRatio)) {
                        pass = true;
                        break;
                    }
                }
            }
            if (pass) {
                ui->comboBox_SelModel->addItem(m);
                passing.append(m);
            }
        }
        // The chosen model stays selected as long as it passes, so adjusting a filter does not
        // lose it. Otherwise the first passing model takes over, or an empty name when nothing
        // passes. The unfiltered branch selects the first candidate.
        if (passing.contains(sPrjModelName)) {
            ui->comboBox_SelModel->setCurrentIndex(passing.indexOf(sPrjModelName));
        } else {
            ui->comboBox_SelModel->setCurrentIndex(passing.isEmpty() ? -1 : 0);
            sPrjModelName = passing.value(0);
        }
    } else {
        ui->comboBox_SelModel->addItems(candidates);
        ui->comboBox_SelModel->setCurrentIndex(candidates.isEmpty() ? -1 : 0);
        sPrjModelName = candidates.value(0);
    }
    ui->comboBox_SelModel->blockSignals(was);
}

// Refills the lens box with the same test the model list uses, so a model kept because of one lens
// offers that lens here. It leaves sLensName at the first entry, or empty when there is none,
// which is why it must run before the facts are shown.
void AddProjectorDialog::setOptionalLensByModelName(int b, const QString &modelName)
{
    QStringList lenses;
    if (validBrand(b))
        getOptionalLensNames(b, lenses, modelName);
    const bool was = ui->comboBox_OptionalLens->blockSignals(true);
    ui->comboBox_OptionalLens->clear();
    qCDebug(lcDialogs) << "setOptionalLensByModelName: modelName = " << modelName;
    const bool rangeFilter = mIsFilterPjnDistance || mIsFilterThrowRatio;
    if (rangeFilter || mIsLayoutAssist) {
        mLensNames.clear();
        for (const QString &lens : qAsConst(lenses)) {
            QPair<float, float> distance, throwRatio;
            if (!lensRanges(b, lens, distance, throwRatio))
                continue;
            // As in the model list, the luminance test applies only while no range filter is on.
            if (rangeFilter ? passesRanges(distance, throwRatio) : passesLuminance(modelName, throwRatio)) {
                ui->comboBox_OptionalLens->addItem(lens);
                mLensNames.append(lens);
            }
        }
    } else {
        ui->comboBox_OptionalLens->addItems(lenses);
        mLensNames = lenses;
    }
    if (mLensNames.isEmpty()) {
        ui->comboBox_OptionalLens->setCurrentIndex(-1);
        sLensName.clear();
    } else {
        ui->comboBox_OptionalLens->setCurrentIndex(0);
        sLensName = ui->comboBox_OptionalLens->itemText(0);
        // The blocked signal keeps the lens slot from running, so the tool tip is set directly.
        setLensToolTip(b, sLensName);
    }
    ui->comboBox_OptionalLens->blockSignals(was);
}

// Describes the lens in up to three short lines, or clears the tip if its ranges are not held.
// Different ratio ends read as a zoom, "TR: 1.20 - 1.80:1 zoom"; equal ends read as fixed, "TR:
// 1.50:1 fixed".
void AddProjectorDialog::setLensToolTip(int b, const QString &lensName)
{
    const OptionalLensModel *lenses = validBrand(b) ? optionalLensModels[b] : nullptr;
    qCDebug(lcDialogs) << "setLensToolTip: lensModels = " << lenses;
    const int i = lenses ? lenses->getLensIndex(lensName) : -1;
    qCDebug(lcDialogs) << "lensName = " << lensName << ", lensIndex = " << i;
    QPair<float, float> distance, throwRatio;
    if (!lensRanges(b, lensName, distance, throwRatio)) {
        ui->toolButton_DescOptionalLens->setToolTip(QString());
        return;
    }
    QString tip = QStringLiteral("Lens: %1\n").arg(lensName);
    if (throwRatio.first != throwRatio.second)
        tip += QStringLiteral("TR: %1 - %2:1 zoom\n")
                   .arg(QString::number(throwRatio.first, 'f', 2), QString::number(throwRatio.second, 'f', 2));
    else
        tip += QStringLiteral("TR: %1:1 fixed\n").arg(QString::number(throwRatio.first, 'f', 2));
    tip += QStringLiteral("Distance: %1 - %2 (m)")
               .arg(QString::number(distance.first, 'f', 3), QString::number(distance.second, 'f', 3));
    ui->toolButton_DescOptionalLens->setToolTip(tip);
}

// For a model with optional lenses the result is the range of the currently chosen lens, so it
// depends on sLensName as well as on the argument. A pair of zeros means that no range is known.
QPair<float, float> AddProjectorDialog::getThrowDistanceRange(const QString &modelName) const
{
    const int b = sPrjBrand;
    if (!validBrand(b))
        return qMakePair(0.0f, 0.0f);
    QStringList lenses;
    getOptionalLensNames(b, lenses, modelName);
    if (lenses.isEmpty())
        return prjModelDistanceRanges[b].value(modelName, qMakePair(0.0f, 0.0f));
    QPair<float, float> distance(0.0f, 0.0f), throwRatio;
    if (!lensRanges(b, sLensName, distance, throwRatio))
        return qMakePair(0.0f, 0.0f);
    return distance;
}

// Takes the lumens from sPrjModelName rather than from an argument, so that member must already
// name the model shown. The first luminance pairs the first distance with the first throw ratio,
// the second pairs the two second values.
void AddProjectorDialog::showRangeFacts(bool known, const QPair<float, float> &distance,
                                        const QPair<float, float> &throwRatio)
{
    if (!known) {
        // A lens the lens database does not hold has no facts to show.
        for (QLineEdit *edit : {ui->lineEdit_MinThrowDistance, ui->lineEdit_MaxThrowDistance, ui->lineEdit_Lum1,
                                ui->lineEdit_Lum2})
            edit->setText(QStringLiteral("-"));
        return;
    }
    ui->lineEdit_MinThrowDistance->setText(QString::number(distance.first, 'f', 3));
    ui->lineEdit_MaxThrowDistance->setText(QString::number(distance.second, 'f', 3));
    const float lumens = float(validBrand(sPrjBrand) ? getModelBrightness(sPrjBrand, sPrjModelName) : 0);
    const float a = aspect16x10();
    ui->lineEdit_Lum1->setText(luminanceText(calcLuminanceByDistance(distance.first, throwRatio.first, a, lumens, 1.0f)));
    ui->lineEdit_Lum2->setText(
        luminanceText(calcLuminanceByDistance(distance.second, throwRatio.second, a, lumens, 1.0f)));
}

// Shows the model's own ranges when it has no optional lenses, otherwise those of sLensName. The
// lens box therefore has to be refilled for this model first.
void AddProjectorDialog::showModelFacts(const QString &modelName, bool withBrightness)
{
    const int b = sPrjBrand;
    // The model slot passes false because it has already written the brightness itself.
    if (withBrightness)
        ui->lineEdit_Brightness->setText(QStringLiteral("%1").arg(validBrand(b) ? getModelBrightness(b, modelName) : 0));
    QStringList lenses;
    if (validBrand(b))
        getOptionalLensNames(b, lenses, modelName);
    if (lenses.isEmpty()) {
        const auto distance = validBrand(b) ? prjModelDistanceRanges[b].value(modelName, qMakePair(0.0f, 0.0f))
                                            : qMakePair(0.0f, 0.0f);
        const auto throwRatio = validBrand(b) ? prjModelThrowRatioRanges[b].value(modelName, qMakePair(0.0f, 0.0f))
                                              : qMakePair(0.0f, 0.0f);
        showRangeFacts(true, distance, throwRatio);
        return;
    }
    QPair<float, float> distance, throwRatio;
    const bool held = lensRanges(b, sLensName, distance, throwRatio);
    showRangeFacts(held, distance, throwRatio);
}

// Models go first: that step may replace sPrjModelName, and the lenses must be those of the model
// that ends up selected.
void AddProjectorDialog::doFilter()
{
    if (!validBrand(sPrjBrand))
        return;
    setSelModelsByType(mTypeIndexes[sPrjBrand]);
    setOptionalLensByModelName(sPrjBrand, sPrjModelName);
}

void AddProjectorDialog::doFilterLuminance()
{
    qCDebug(lcDialogs) << "doFilterLuminance";
    // The luminance filter narrows the models of either brand.
    doFilter();
}

void AddProjectorDialog::on_comboBox_SelType_currentIndexChanged(int index)
{
    if (!validBrand(sPrjBrand))
        return;
    // Stored per brand, so switching to the other brand and back returns to this type.
    mTypeIndexes[sPrjBrand] = index;
    setSelModelsByType(index);
    setOptionalLensByModelName(sPrjBrand, sPrjModelName);
}

// The steps depend on each other: the model name is stored first because showRangeFacts reads it,
// and the lens refill sets sLensName before showModelFacts looks up its ranges.
void AddProjectorDialog::on_comboBox_SelModel_currentIndexChanged(const QString &text)
{
    sPrjModelName = text;
    if (validBrand(sPrjBrand))
        ui->lineEdit_Brightness->setText(QStringLiteral("%1").arg(getModelBrightness(sPrjBrand, text)));
    setOptionalLensByModelName(sPrjBrand, text);
    showModelFacts(text, false);
}

void AddProjectorDialog::on_spinBox_Repeating_valueChanged(int value)
{
    sPrjCount = value;
}

// The flag has to change before doFilter, which reads it to choose between the filtered and the
// full lists.
void AddProjectorDialog::on_checkBox_FilterPjnDistance_toggled(bool on)
{
    ui->spinBox_FilterPjnDistance->setEnabled(on);
    mIsFilterPjnDistance = on;
    doFilter();
}

void AddProjectorDialog::on_spinBox_FilterPjnDistance_valueChanged(double value)
{
    // The value is kept even while the filter is off, so switching it on later starts from what
    // the box shows.
    mFilterPjnDistance = float(value);
    if (mIsFilterPjnDistance)
        doFilter();
}

void AddProjectorDialog::on_spinBox_MinThrowRatio_valueChanged(double value)
{
    mMinThrowRatio = float(value);
    if (mIsFilterThrowRatio)
        doFilter();
}

void AddProjectorDialog::on_spinBox_MaxThrowRatio_valueChanged(double value)
{
    mMaxThrowRatio = float(value);
    if (mIsFilterThrowRatio)
        doFilter();
}

void AddProjectorDialog::on_checkBox_FilterThrowRatio_toggled(bool on)
{
    ui->spinBox_MinThrowRatio->setEnabled(on);
    ui->spinBox_MaxThrowRatio->setEnabled(on);
    mIsFilterThrowRatio = on;
    doFilter();
}

// The type box is refilled before the models because each brand has its own types. With an invalid
// index it ends up empty, and the model and lens boxes are left alone.
void AddProjectorDialog::on_comboBox_Brand_currentIndexChanged(int index)
{
    sPrjBrand = index;
    setSelTypesByBrand();
    if (validBrand(index)) {
        setSelModelsByType(mTypeIndexes[index]);
        setOptionalLensByModelName(index, ui->comboBox_SelModel->itemText(0));
    }
}

// Runs when the selection changes while signals are live; refills block them. A name without
// stored ranges clears the tool tip and shows dashes instead of numbers.
void AddProjectorDialog::on_comboBox_OptionalLens_currentIndexChanged(const QString &text)
{
    sLensName = text;
    setLensToolTip(sPrjBrand, text);
    QPair<float, float> distance, throwRatio;
    const bool held = lensRanges(sPrjBrand, text, distance, throwRatio);
    showRangeFacts(held, distance, throwRatio);
}

void AddProjectorDialog::on_pushButton_OK_clicked()
{
    // Nothing is copied here, since the slots have kept the static members up to date; accepting
    // only makes exec report success.
    accept();
}

void AddProjectorDialog::on_pushButton_Cancel_clicked()
{
    reject();
}

// Layout assist narrows the lists by luminance. While a range filter is on, the refill gives the
// same lists as before, because that filter takes precedence.
void AddProjectorDialog::on_checkBox_LayoutAssist_toggled(bool on)
{
    ui->spinBox_MinLuminance->setEnabled(on);
    ui->spinBox_MaxLuminance->setEnabled(on);
    mIsLayoutAssist = on;
    doFilterLuminance();
}

void AddProjectorDialog::on_spinBox_MinLuminance_valueChanged(double value)
{
    // Stored whether or not layout assist is on, so the limit is ready when it is switched on;
    // only an active filter refills the lists.
    mMinLuminance = float(value);
    if (mIsLayoutAssist)
        doFilterLuminance();
}

void AddProjectorDialog::on_spinBox_MaxLuminance_valueChanged(double value)
{
    mMaxLuminance = float(value);
    if (mIsLayoutAssist)
        doFilterLuminance();
}
