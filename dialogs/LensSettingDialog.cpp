/*
 * Lets the user pick a projector's lens from the official list or the custom lens store, and edit,
 * add or delete custom lenses. doSelectLens runs the dialog modally and leaves the choice in the
 * statics sIsCustomLens, sOfficialLensName and sCustomLensName. sIsCustomLens is also an input: it
 * tells which list the current lens belongs to. Clicks and the select methods update the statics,
 * then refreshLensInfo fills the line edits from them. Changes to the store are saved at once, so
 * Cancel does not take them back.
 */
#include "LensSettingDialog.h"
#include "ui_LensSettingDialog.h"

#include "widgets/StyleSheets.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/Optics.h"
#include "core/Units.h"
#include "projectors/CustomLens.h"
#include "projectors/OptionalLensModel.h"
#include "projectors/ProjectorDatabase.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>

// These outlive the dialog, so they carry the choice to the caller and the last mode into the next
// opening.
bool LensSettingDialog::sIsCustomLens = false;
QString LensSettingDialog::sCustomLensName;
QString LensSettingDialog::sOfficialLensName;
// Counts within one run of the program only, so makeCustomLensName must expect names already
// loaded from an earlier run.
int LensSettingDialog::sCustomLensNumber = 1;

namespace {

const QString kListStyle = QStringLiteral(
    "QListWidget{background: rgb(50, 50, 50);border-radius: 5px;selection-background-color: rgb(255, 153, 40);}"
    "QListWidget::item{border: 0px;color: rgb(255, 255, 255);background: transparent;}"
    "QListWidget::item:hover{background: rgb(20, 20, 20);}"
    "QListWidget::item:selected:!hover{border: 0px;color: rgb(255, 153, 40);background: transparent;}"
    "QListWidget::item:selected:hover{border: 0px;color: rgb(255, 153, 40);background: rgb(20, 20, 20);}");
const QString kTitleFrame =
    QStringLiteral("QFrame{background: rgb(105,105,105);color: white;border: 0px solid rgb(204, 204, 204);}");

// A number typed with a point or a comma; false for anything else.
bool readNumber(const QString &text, float &value)
{
    QString t = text.trimmed();
    // A comma counts as the decimal mark, never as a thousands mark: "1,5" gives 1.5 and "1,234"
    // gives 1.234, while "1,234.5" becomes "1.234.5" and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float v = t.toFloat(&ok);
    // toFloat accepts the words "inf" and "nan", so the finite test is needed to keep them out of
    // the lens data. On failure value is left as it was.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// QString::number writes a decimal point whatever the locale, so readNumber can read the text
// back. The line edits hold the rounded text: a stored 1.234 is shown, and read back, as 1.23.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

LensSettingDialog::LensSettingDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LensSettingDialog)
{
    // Both sheets must be set before initStyle, which applies the read-only one; setEditMode swaps
    // them later.
    mEditStyleSheet = QStringLiteral(
        "QLineEdit { background-color: transparent; color: white; border: 1px solid white;padding: 2px;font: "
        "normal 11pt \"OmbraSans\";}QFrame { border: none;color: white;}");
    mReadOnlyStyleSheet = QStringLiteral(
        "QLineEdit { background-color: transparent; color: rgb(110, 110, 100); border: 1px solid rgb(89, 89, "
        "89);padding: 2px;font: normal 11pt \"OmbraSans\";}QFrame { border: none;color: white;}");
    ui->setupUi(this);
    setWindowTitle(tr("Lens Setting"));
    initStyle();
    // Without focus the lists take no arrow keys, so the user changes rows by mouse and the
    // clicked slots see the change.
    ui->listWidget_Lens->setFocusPolicy(Qt::NoFocus);
    ui->listWidget_Custom->setFocusPolicy(Qt::NoFocus);
    ui->splitter->setSizes({180, 200});
}

LensSettingDialog::~LensSettingDialog()
{
    delete ui;
}

// The return value tells whether the choice was confirmed. The statics follow each click even when
// the dialog is then cancelled, so a caller must test the result before using them.
bool LensSettingDialog::doSelectLens(const QStringList &lenses, const QString &currentLens, ProjectorModel *prj)
{
    if (!customLensModel || !prj)
        return false;
    // Done before the dialog opens, ahead of any edit made in it.
    customLensModel->clearChangedFlags();
    LensSettingDialog dialog(nullptr);
    if (!dialog.setProjector(lenses, currentLens, prj))
        return false;
    return dialog.exec() == QDialog::Accepted;
}

// Loads the dialog for one projector; false when its model belongs to no known brand, and the
// dialog is then not shown. Brand and series must be set before a lens is selected, because
// refreshLensInfo uses them to find the database and the brightness ratio.
bool LensSettingDialog::setProjector(const QStringList &lenses, const QString &currentLens, ProjectorModel *prj)
{
    mProjector = prj;
    mPrjBrand = getBrandOfModel(prj->mModelName);
    if (mPrjBrand < 0)
        return false;
    mPrjSeries = prj->mSeries;
    mOfficialLensNames = lenses;
    fillOfficialLensList(lenses);
    fillCustomLensList(customLensModel);
    // The flag comes from the caller or the last run and decides in which list currentLens is
    // looked up. The lists must be filled by now, as selecting searches them for the row.
    if (sIsCustomLens) {
        sCustomLensName = currentLens;
        selectCustomLens(currentLens);
    } else {
        sOfficialLensName = currentLens;
        selectOfficialLens(currentLens);
    }
    setEditMode(false);
    // The custom lens actions make no sense for an official lens, so their frame shows only in
    // custom mode.
    ui->frame_LensInfoOp->setVisible(sIsCustomLens);
    return true;
}

void LensSettingDialog::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->label_Title->setStyleSheet(QStringLiteral("QLabel{color: white;font: bold 11pt \"OmbraSans\"; }"));
    ui->frame_Body->setStyleSheet(styleCheckBox + styleToolTip + styleSpinBox + stylePanelPushButton + styleScrollBar
                                  + QStringLiteral("QLabel {background-color: transparent;color: #000000;border: "
                                                   "0px;font: normal 11pt \"OmbraSans\";}"));
    // The casts give the list one element type; the frame and the tool buttons have different
    // pointer types.
    for (QWidget *widget : {static_cast<QWidget *>(ui->frame_CustomAction), static_cast<QWidget *>(ui->toolButton_Edit),
                            static_cast<QWidget *>(ui->toolButton_Accept), static_cast<QWidget *>(ui->toolButton_Undo)})
        widget->setStyleSheet(styleItemToolButtons);
    ui->frame_Buttons->setStyleSheet(stylePanelPushButton);
    ui->frame_OfficialTitle->setStyleSheet(kTitleFrame);
    ui->frame_CustomTitle->setStyleSheet(kTitleFrame);
    ui->listWidget_Lens->setStyleSheet(kListStyle);
    ui->listWidget_Custom->setStyleSheet(kListStyle);
    ui->frame_Info->setStyleSheet(mReadOnlyStyleSheet);
}

// Lets code change the widgets of frame_Body without running the slots tied to them. Calls do not
// nest: blockSignals is a plain flag, so an inner call with false unblocks everything for the
// outer caller too. The select methods therefore call it only after the lists are filled.
void LensSettingDialog::blockEditSignals(bool block)
{
    static const char *const prefixes[] = {"slider",   "spinBox",  "comboBox",    "lineEdit",
                                           "label",    "checkBox", "radioButton", "listWidget"};
    for (QWidget *widget : ui->frame_Body->findChildren<QWidget *>()) {
        for (const char *prefix : prefixes) {
            // Only widgets whose object name starts with a listed prefix are touched, so a new
            // kind of input needs its prefix in the table.
            if (widget->objectName().startsWith(QLatin1String(prefix))) {
                widget->blockSignals(block);
                break;
            }
        }
    }
}

// Shows part names but keeps the order of ids, because a clicked row is turned back into an id
// through mOfficialLensNames. Sorting the widget would break that link.
void LensSettingDialog::fillOfficialLensList(const QStringList &ids)
{
    blockEditSignals(true);
    ui->listWidget_Lens->clear();
    for (const QString &id : ids)
        ui->listWidget_Lens->addItem(lensPartName(id));
    ui->listWidget_Lens->setCurrentRow(ids.isEmpty() ? -1 : 0);
    blockEditSignals(false);
}

// Rows follow the order of mLenses; on_toolButton_DelCustom_clicked uses the row as an index into
// the store. A null store gives an empty list.
void LensSettingDialog::fillCustomLensList(CustomLensModel *store)
{
    blockEditSignals(true);
    ui->listWidget_Custom->clear();
    if (store) {
        for (const CustomLens *lens : qAsConst(store->mLenses))
            ui->listWidget_Custom->addItem(lens->partName);
    }
    blockEditSignals(false);
}

void LensSettingDialog::selectOfficialLens(const QString &id)
{
    sIsCustomLens = false;
    // An id that is not in the list gives -1, which leaves no row selected while the static still
    // holds the id.
    const int row = mOfficialLensNames.indexOf(id);
    sOfficialLensName = id;
    blockEditSignals(true);
    ui->listWidget_Lens->setCurrentRow(row);
    ui->listWidget_Custom->setCurrentRow(-1);
    blockEditSignals(false);
    refreshLensInfo();
}

// Makes a custom lens current by name. The name is searched among the list rows, so the list must
// be refilled first after a change to the store.
void LensSettingDialog::selectCustomLens(const QString &name)
{
    sIsCustomLens = true;
    qCDebug(lcDialogs) << "selectCustomLens: " << name;
    int row = -1;
    // Searches from the end, so of two rows with the same text the later one is selected.
    for (int i = ui->listWidget_Custom->count() - 1; i >= 0; --i) {
        if (ui->listWidget_Custom->item(i)->text() == name) {
            row = i;
            break;
        }
    }
    sCustomLensName = name;
    ui->frame_LensInfoOp->show();
    blockEditSignals(true);
    ui->listWidget_Custom->setCurrentRow(row);
    // Only one of the two lists shows a selection at a time.
    ui->listWidget_Lens->setCurrentRow(-1);
    blockEditSignals(false);
    refreshLensInfo();
}

// Fills the line edits from the current lens, overwriting whatever was typed. Custom lenses come
// from the store, official ones from the brand's database, and the projector's own values stand in
// when no official entry is found. Throw ratios and distances are shown as stored; extension and
// pupils are stored in metres and shown in millimetres, so 0.05 appears as 50.00.
void LensSettingDialog::refreshLensInfo()
{
    if (sIsCustomLens) {
        ui->lineEdit_PartName->setText(sCustomLensName);
        const CustomLens *lens = customLensModel ? customLensModel->getLens(sCustomLensName) : nullptr;
        // A name the store does not hold changes only the name field; the number fields keep their
        // text.
        if (!lens)
            return;
        ui->lineEdit_TRMin->setText(fixed(lens->throwRatioMin, 2));
        ui->lineEdit_TRMax->setText(fixed(lens->throwRatioMax, 2));
        ui->lineEdit_ThrowDistanceMin->setText(fixed(lens->distanceMin, 2));
        ui->lineEdit_ThrowDistanceMax->setText(fixed(lens->distanceMax, 2));
        ui->lineEdit_LensExt->setText(fixed(metreToUnit(lens->lensExt, UnitMillimetre), 2));
        ui->lineEdit_BriRatio->setText(fixed(lens->briRatio, 1));
        ui->lineEdit_PupilWide->setText(fixed(metreToUnit(lens->pupilWide, UnitMillimetre), 2));
        ui->lineEdit_PupilTele->setText(fixed(metreToUnit(lens->pupilTele, UnitMillimetre), 2));
        return;
    }
    ui->lineEdit_PartName->setReadOnly(true);
    // Only indexes 0 and 1 are used on the array; another brand is treated as having no lens
    // database.
    const OptionalLensModel *lenses =
        mPrjBrand == 0 || mPrjBrand == 1 ? optionalLensModels[mPrjBrand] : nullptr;
    // The lists of the database are parallel: one index must be valid in each of them. A result of
    // -1 passes the size test below unchanged and ends in the same fallback.
    int i = lenses ? lenses->getLensIndex(sOfficialLensName) : -1;
    // An entry that some list of the database lacks is shown as no lens of the database.
    if (lenses
        && (i >= lenses->mThrowRatios.size() || i >= lenses->mDistances.size() || i >= lenses->mLensExts.size()
            || i >= lenses->mBriRatios.size() || i >= lenses->mPupils.size()))
        i = -1;
    if (i < 0) {
        ui->lineEdit_PartName->setText(tr("Fixed"));
        ui->lineEdit_TRMin->setText(fixed(mProjector ? float(mProjector->mThrowRatioMin) : 0.0f, 2));
        ui->lineEdit_TRMax->setText(fixed(mProjector ? float(mProjector->mThrowRatioMax) : 0.0f, 2));
        ui->lineEdit_ThrowDistanceMin->setText(fixed(mProjector ? float(mProjector->mDistanceMin) : 0.0f, 2));
        ui->lineEdit_ThrowDistanceMax->setText(fixed(mProjector ? float(mProjector->mDistanceMax) : 0.0f, 2));
        // The projector supplies no such values here. The dash is not a number, so readLensFields
        // reports these fields as unread.
        for (QLineEdit *edit : {ui->lineEdit_LensExt, ui->lineEdit_BriRatio, ui->lineEdit_PupilWide,
                                ui->lineEdit_PupilTele})
            edit->setText(QStringLiteral("-"));
        return;
    }
    ui->lineEdit_PartName->setText(lensPartName(sOfficialLensName));
    ui->lineEdit_TRMin->setText(fixed(float(lenses->mThrowRatios.at(i).first), 2));
    ui->lineEdit_TRMax->setText(fixed(float(lenses->mThrowRatios.at(i).second), 2));
    ui->lineEdit_ThrowDistanceMin->setText(fixed(float(lenses->mDistances.at(i).first), 2));
    ui->lineEdit_ThrowDistanceMax->setText(fixed(float(lenses->mDistances.at(i).second), 2));
    const LensExt ext = lenses->mLensExts.at(i);
    // first tells whether second holds an extension; without one the field shows 0.00.
    ui->lineEdit_LensExt->setText(fixed(metreToUnit(ext.first ? float(ext.second) : 0.0f, UnitMillimetre), 2));
    // The ratio depends on the projector series. The first row for this series wins, and a lens
    // without such a row shows 100.0.
    float ratio = 100.0f;
    for (const auto &row : lenses->mBriRatios.at(i)) {
        if (row.first == mPrjSeries) {
            ratio = float(row.second);
            break;
        }
    }
    ui->lineEdit_BriRatio->setText(fixed(ratio, 1));
    ui->lineEdit_PupilWide->setText(fixed(metreToUnit(float(lenses->mPupils.at(i).first), UnitMillimetre), 2));
    ui->lineEdit_PupilTele->setText(fixed(metreToUnit(float(lenses->mPupils.at(i).second), UnitMillimetre), 2));
}

// Switches the line edits between typing and display, with Accept and Undo enabled only while
// typing. It may be called from the Edit button's slot or directly, so it also brings the button
// back in line.
void LensSettingDialog::setEditMode(bool on)
{
    ui->frame_Info->setStyleSheet(on ? mEditStyleSheet : mReadOnlyStyleSheet);
    for (QLineEdit *edit : ui->frame_Body->findChildren<QLineEdit *>()) {
        // The name test leaves out the inner line edits that Qt creates inside spin boxes.
        if (edit->objectName().startsWith(QLatin1String("lineEdit")))
            edit->setReadOnly(!on);
    }
    ui->toolButton_Accept->setEnabled(on);
    ui->toolButton_Undo->setEnabled(on);
    if (!on && ui->toolButton_Edit->isChecked()) {
        // Blocked because unchecking would fire on_toolButton_Edit_toggled and enter this method
        // again.
        const bool was = ui->toolButton_Edit->blockSignals(true);
        ui->toolButton_Edit->setChecked(false);
        ui->toolButton_Edit->blockSignals(was);
    }
}

void LensSettingDialog::on_pushButton_OK_clicked()
{
    accept();
}

void LensSettingDialog::on_pushButton_Cancel_clicked()
{
    reject();
}

void LensSettingDialog::on_listWidget_Lens_clicked(const QModelIndex &index)
{
    const int row = index.row();
    if (row < 0)
        return;
    sIsCustomLens = false;
    sOfficialLensName = mOfficialLensNames.value(row);
    refreshLensInfo();
    ui->frame_LensInfoOp->hide();
    setEditMode(false);
    // Puts back the earlier blocking state rather than a plain false, so a block set by a caller
    // would survive.
    const bool was = ui->listWidget_Custom->blockSignals(true);
    ui->listWidget_Custom->setCurrentRow(-1);
    ui->listWidget_Custom->blockSignals(was);
}

void LensSettingDialog::on_listWidget_Custom_clicked(const QModelIndex &index)
{
    // item returns null for a row outside the list, which covers an invalid index.
    const QListWidgetItem *item = ui->listWidget_Custom->item(index.row());
    if (!item)
        return;
    const QString previous = sCustomLensName;
    sIsCustomLens = true;
    sCustomLensName = item->text();
    refreshLensInfo();
    ui->frame_LensInfoOp->show();
    const bool was = ui->listWidget_Lens->blockSignals(true);
    ui->listWidget_Lens->setCurrentRow(-1);
    ui->listWidget_Lens->blockSignals(was);
    // Choosing another lens ends editing. Clicking the lens being edited keeps the edit mode, but
    // refreshLensInfo has already put its stored values back over the typed ones.
    if (sCustomLensName != previous)
        setEditMode(false);
}

void LensSettingDialog::on_toolButton_Edit_toggled(bool checked)
{
    setEditMode(checked);
}

void LensSettingDialog::on_toolButton_Undo_clicked()
{
    // The typed text is dropped by reading the current lens again; unchecking the button then ends
    // edit mode through its toggled slot.
    refreshLensInfo();
    ui->toolButton_Edit->setChecked(false);
}

// Reads the eight number fields into lens and leaves partName to the caller. A field that holds no
// number takes its value from fallback and makes the result false, but the remaining fields are
// still read. Accept refuses on false, while AddCustom ignores it and keeps the filled-in values.
bool LensSettingDialog::readLensFields(CustomLens &lens, const CustomLens &fallback) const
{
    bool all = true;
    auto read = [&all](const QLineEdit *edit, float &value, float fallbackValue, float scale) {
        float v = 0.0f;
        if (readNumber(edit->text(), v)) {
            value = v * scale;
        } else {
            value = fallbackValue;
            all = false;
        }
    };
    // Metres in one millimetre, the scale for the fields shown in millimetres: "12.5" is stored as
    // 0.0125. Fallback values are already in metres and are not scaled.
    const float mm = unitToMetre(1.0f, UnitMillimetre);
    read(ui->lineEdit_TRMin, lens.throwRatioMin, fallback.throwRatioMin, 1.0f);
    read(ui->lineEdit_TRMax, lens.throwRatioMax, fallback.throwRatioMax, 1.0f);
    read(ui->lineEdit_ThrowDistanceMin, lens.distanceMin, fallback.distanceMin, 1.0f);
    read(ui->lineEdit_ThrowDistanceMax, lens.distanceMax, fallback.distanceMax, 1.0f);
    read(ui->lineEdit_LensExt, lens.lensExt, fallback.lensExt, mm);
    read(ui->lineEdit_BriRatio, lens.briRatio, fallback.briRatio, 1.0f);
    read(ui->lineEdit_PupilWide, lens.pupilWide, fallback.pupilWide, mm);
    read(ui->lineEdit_PupilTele, lens.pupilTele, fallback.pupilTele, mm);
    return all;
}

// Returns the text of the first rule broken, or an empty string when the lens can be stored. Equal
// minimum and maximum pass, which allows a lens without zoom; a distance of 0 passes too, but a
// throw ratio of 0 does not.
QString LensSettingDialog::checkEditedLens(const CustomLens &lens, bool numbersRead) const
{
    if (lens.partName.trimmed().isEmpty())
        return tr("Part Name can not be empty");
    // Comes before the range tests because unread fields hold fallback values, and a message about
    // those would not match what the user sees.
    if (!numbersRead)
        return tr("Please enter a number in every field");
    if (lens.throwRatioMin <= 0.0f || lens.throwRatioMax <= 0.0f)
        return tr("Throw ratio must be greater than 0");
    if (lens.distanceMin < 0.0f || lens.distanceMax < 0.0f)
        return tr("Throw distance can not be negative");
    if (lens.briRatio <= 0.0f)
        return tr("Bri Ratio must be greater than 0");
    if (lens.throwRatioMin > lens.throwRatioMax || lens.distanceMin > lens.distanceMax)
        return tr("Min can not be greater than Max");
    return QString();
}

void LensSettingDialog::message(const QString &text)
{
    showInformationBox(tr("Lens Setting"), text, MsgOk, MsgOk);
}

void LensSettingDialog::saveStore()
{
    // The change stays in the store for this run even when the file could not be written.
    if (customLensModel && !customLensModel->saveToAppData())
        message(tr("The custom lenses could not be saved to \"customLens.json\"."));
}

// Stores the edited lens under the name in the field. Each refusal returns before the store is
// changed and leaves edit mode on. A refused duplicate name is reset to the current one, while
// other refusals keep the typed text so that it can be corrected.
void LensSettingDialog::on_toolButton_Accept_clicked()
{
    if (!customLensModel)
        return;
    const QString newName = ui->lineEdit_PartName->text();
    // The index of the lens being edited is left out of the duplicate test; otherwise saving it
    // under its own name would be refused.
    const int index = customLensModel->getLensIndex(sCustomLensName);
    if (isCustomLensNameRepeated(newName, index)) {
        message(tr("Part Name is repeated"));
        ui->lineEdit_PartName->setText(sCustomLensName);
        return;
    }
    const OptionalLensModel *official = optionalLensModels[BrandQZ];
    if (official && official->mPartNames.contains(newName)) {
        message(tr("Part Name is already used by Official Lens"));
        ui->lineEdit_PartName->setText(sCustomLensName);
        return;
    }
    CustomLens lens;
    lens.partName = newName;
    const CustomLens *stored = customLensModel->getLens(sCustomLensName);
    // The fallback only fills gaps in a lens that is then refused, so its values do not reach the
    // store from here.
    const bool numbersRead = readLensFields(lens, stored ? *stored : CustomLens());
    const QString refusal = checkEditedLens(lens, numbersRead);
    if (!refusal.isEmpty()) {
        message(refusal);
        return;
    }
    // Projectors refer to a custom lens by its part name, so renaming a used one would cut the
    // link. Changing only its numbers is allowed.
    if (newName != sCustomLensName && isLensUsedByProjector(sCustomLensName)) {
        message(tr("Lens is currently used, can not rename it."));
        return;
    }
    // Looks the lens up by its old name, so sCustomLensName must not change before this call.
    if (!customLensModel->updateCustomLens(sCustomLensName, lens)) {
        message(tr("Please enter a number in every field"));
        return;
    }
    // The list is rebuilt first, since selectCustomLens looks for the new name among its rows.
    fillCustomLensList(customLensModel);
    selectCustomLens(newName);
    saveStore();
    ui->toolButton_Edit->setChecked(false);
}

// Adds a lens that starts from the numbers now on display, whether they belong to an official or a
// custom lens, and makes it the current one.
void LensSettingDialog::on_toolButton_AddCustom_clicked()
{
    if (!customLensModel)
        return;
    // Besides limiting the store, this leaves makeCustomLensName at least one free name to find.
    if (customLensModel->mLenses.size() >= MAX_CUSTOM_LENS) {
        message(tr("Exceed maximum custom Lens"));
        return;
    }
    CustomLens lens;
    lens.partName = makeCustomLensName();
    // A field without a number (such as "-") takes the value of a new lens.
    readLensFields(lens, CustomLens());
    if (!customLensModel->addCustomLens(lens)) {
        message(tr("Please enter a number in every field"));
        return;
    }
    fillCustomLensList(customLensModel);
    selectCustomLens(lens.partName);
    saveStore();
}

// Deletes the selected custom lens unless a projector uses it, then moves the selection to the
// last lens left, or back to the official list when none remains.
void LensSettingDialog::on_toolButton_DelCustom_clicked()
{
    if (!customLensModel)
        return;
    if (ui->listWidget_Custom->count() > 0) {
        const int row = ui->listWidget_Custom->currentRow();
        if (row >= 0 && row < customLensModel->mLenses.size()) {
            // Copied before removal, while the row still refers to this lens.
            const QString name = customLensModel->mLenses.at(row)->partName;
            if (isLensUsedByProjector(name)) {
                message(tr("Lens is currently used, can not delete it."));
                return;
            }
            customLensModel->removeLens(row);
            fillCustomLensList(customLensModel);
        }
        saveStore();
        if (!customLensModel->mLenses.isEmpty())
            selectCustomLens(customLensModel->mLenses.last()->partName);
    }
    // Counted again because the list may have just been emptied. Official mode has no custom
    // actions, so their frame is hidden and editing ends.
    if (ui->listWidget_Custom->count() == 0) {
        // Without official lenses the projector's own lens is shown.
        selectOfficialLens(mOfficialLensNames.value(0));
        ui->frame_LensInfoOp->hide();
        setEditMode(false);
    }
}

// Builds a name not yet in the store. With "Custom Lens 1" already stored and the counter at 1,
// the result is "Custom Lens 1 (1)" and the next call starts from "Custom Lens 2".
QString LensSettingDialog::makeCustomLensName()
{
    const QString base = QStringLiteral("Custom Lens %1").arg(sCustomLensNumber);
    // Moves on even if the lens is not added afterwards, so numbers can be skipped.
    ++sCustomLensNumber;
    if (!isCustomLensName(base))
        return base;
    // The base and its suffixes make MAX_CUSTOM_LENS candidates. The caller ensures that fewer
    // lenses are stored, so one candidate is free and the final return is not reached from there.
    for (int i = 1; i < MAX_CUSTOM_LENS; ++i) {
        const QString name = QStringLiteral("%1 (%2)").arg(base).arg(i);
        if (!isCustomLensName(name))
            return name;
    }
    return base;
}

bool LensSettingDialog::isCustomLensName(const QString &name) const
{
    return customLensModel && customLensModel->getLensIndex(name) >= 0;
}

// Tells whether a lens other than the one at skipIndex has exactly this name, with case and spaces
// counted. With -1 no lens is skipped.
bool LensSettingDialog::isCustomLensNameRepeated(const QString &name, int skipIndex) const
{
    if (!customLensModel)
        return false;
    for (int i = 0; i < customLensModel->mLenses.size(); ++i) {
        if (i != skipIndex && customLensModel->mLenses.at(i)->partName == name)
            return true;
    }
    return false;
}

bool LensSettingDialog::isLensUsedByProjector(const QString &name) const
{
    for (const ProjectorModel *prj : qAsConst(modelRegistry.projectors.models)) {
        // The source is tested along with the name, because a projector with an official lens may
        // hold the same text as part name.
        if (prj && prj->mLensSource == LensCustom && prj->mLensPartName == name)
            return true;
    }
    return false;
}
