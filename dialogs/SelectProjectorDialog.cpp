/*
 * Lets the user pick a projector model and one of its lenses from two tables, narrowed by filters
 * and by a wildcard search. refreshTables chooses a search by mLayoutAssistRule, fills the
 * projector table and selects its first row; the selection handler then fetches that model's
 * lenses and fills the second table. Rows are tied to names by position, so the name lists and the
 * info lists must run in step. The choice is kept in static members that selection updates at
 * once, and the dialog's result tells whether it was accepted. Layouts and image sizes are cached
 * for the length of one refresh.
 */
#include "SelectProjectorDialog.h"
#include "ui_SelectProjectorDialog.h"

#include "widgets/MyTableWidget.h"
#include "widgets/StyleSheets.h"
#include "core/GlobalSettings.h"
#include "projectors/ProjectorDatabase.h"
#include "shapes/ScreenShapeModel.h"
#include "core/Logging.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QGuiApplication>
#include <QMainWindow>
#include <QRegExp>
#include <QScreen>
#include <QStyle>

// Static, so the choice can still be read after the dialog object is gone. The brand also serves
// as an index into the table of resolution texts.
int SelectProjectorDialog::sPrjBrand = BrandQZ;
QString SelectProjectorDialog::sPrjModelName;
QString SelectProjectorDialog::sLensName;

namespace {

// Both tables' rows, in pixels.
constexpr int kRowHeight = 20;

// Grey marks a box that shows its hint; setSearchBoxStyle changes to the white look when the box
// gains focus.
const QString kSearchLookGrey = QStringLiteral(
    "QLineEdit {font: normal 10pt \"OmbraSans\";color: #A0A0A0;background: transparent;border: 1px solid "
    "#9B9B9B;border-radius:3px;padding: 0px;}");
const QString kSearchLookWhite = QStringLiteral(
    "QLineEdit {font: normal 10pt \"OmbraSans\";color: white;background: transparent;border: 1px solid "
    "#9B9B9B;border-radius:3px;padding: 0px;}");
const QString kBodyFrame = QStringLiteral("QFrame {border: 1px solid #A8A8A8;background: #FFFFFF;}");
const QString kBodyLabels = QStringLiteral(
    "QLabel {background-color: transparent;color: #000000;border: 0px;font: normal 11pt \"OmbraSans\";}"
    "QLabel#label_RoomSize, QLabel#label_ScreenSetting, QLabel#label_ProjectorSettings {background-color: "
    "transparent;color: #404040;border: 0px;font: bold 14pt \"OmbraSans\";}");
// The icon follows the button's accessibleName, so one sheet serves the search and the cancel
// buttons of both tables.
const QString kSearchButtons = QStringLiteral(
    "QToolButton{border: 0px;min-width: 20px;min-height: 20px;max-width: 20px;max-height: 20px;}"
    "QToolButton[accessibleName=search_item]{image: url(:res/Icons/Left_icon_magnifier.png);}"
    "QToolButton[accessibleName=search_item]:hover{image: url(:res/Icons/Left_icon_magnifier_down.png);}"
    "QToolButton[accessibleName=cancel_item]{image: url(:res/Icons/Left_icon_cancel.png);}"
    "QToolButton[accessibleName=cancel_item]:hover{image: url(:res/Icons/Left_icon_cancel_down.png);}");

// Turns ascending bounds into neighbouring pairs: 0, 2000, 4000 gives (0, 2000) and (2000, 4000).
// Each inner bound ends one pair and starts the next; fewer than two bounds give an empty list.
QList<QPair<float, float>> ranges(std::initializer_list<float> bounds)
{
    QList<QPair<float, float>> list;
    const QVector<float> b(bounds);
    for (int i = 0; i + 1 < b.size(); ++i)
        list.append(qMakePair(b.at(i), b.at(i + 1)));
    return list;
}

// The line break keeps the two parts apart: without it, "AB" with "C" and "A" with "BC" would
// share one key.
QString cacheKey(const QString &model, const QString &lens)
{
    return model + QLatin1Char('\n') + lens;
}

// Makes a read-only, left-aligned cell. The caller hands it to setItem, which makes the table its
// owner.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Rows come first, then columns: 6 projectors in 2 rows give "2x3". The check on rows also keeps
// the integer division from dividing by zero.
QString layoutText(bool has, int count, int rows)
{
    if (!has || rows < 1)
        return QStringLiteral("-");
    return QStringLiteral("%1x%2").arg(rows).arg(count / rows);
}

// With two decimals and the suffix ":1", 1.2 and 1.8 give "1.20 -  1.80:1". The suffix follows the
// upper value only.
QString rangeText(bool has, float min, float max, int decimals, const QString &suffix = QString())
{
    if (!has)
        return QStringLiteral("-");
    return QStringLiteral("%1 -  %2%3").arg(QString::number(min, 'f', decimals), QString::number(max, 'f', decimals),
                                             suffix);
}

// The 'g' format drops trailing zeros, so 40 and 300.5 give "40 - 300.5".
QString sizeRangeText(bool has, float min, float max)
{
    if (!has)
        return QStringLiteral("-");
    return QStringLiteral("%1 - %2").arg(QString::number(min, 'g', 6), QString::number(max, 'g', 6));
}

QString numberText(bool has, float value, int decimals)
{
    return has ? QString::number(value, 'f', decimals) : QStringLiteral("-");
}

// Column 0 of the lens table: the part before "%%", unless the identifier starts with it.
QString lensRowName(const QString &id)
{
    // Only the displayed text is shortened. The full identifier stays in the name list and reaches
    // sLensName by row number, so two rows may show the same text and still stand for different
    // lenses.
    const int at = id.indexOf(QLatin1String("%%"));
    return at > 0 ? id.left(at) : id;
}

} // namespace

SelectProjectorDialog::SelectProjectorDialog(ScreenShapeModel *screen, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SelectProjectorDialog)
    , mScreen(screen)
{
    // Without a screen the dialog works by rule 0. doSelectProjectorInRect replaces this value
    // before its first refresh.
    mLayoutAssistRule = screen ? screen->mLayoutRule : 0;
    // Ten bounds give nine ranges, and index 4 is the fifth, 8000 to 10000. applyFilterState uses
    // the same index for the combo box, so the form's items must keep the order of these ranges;
    // this holds for the other filters too.
    mBrightnessFilter.ranges = ranges({0, 2000, 4000, 6000, 8000, 10000, 15000, 20000, 30000, 990000});
    mBrightnessFilter.index = 4;
    mLuminanceFilter.ranges = ranges({0, 200, 400, 600, 800, 1000, 1500, 2000, 3000, 99000});
    mLuminanceFilter.index = 1;
    mDistanceFilter.ranges = ranges({0, 0.5f, 1, 5, 10, 20, 40, 60, 99000});
    mDistanceFilter.index = 2;
    mResolutionFilter.names = QStringList{"480p", "720p", "1080p", "XGA", "WXGA", "WUXGA", "4K-UHD"};
    mResolutionFilter.index = 5;
    mThrowRatioFilter.ranges = ranges({0, 0.5f, 1, 1.5f, 2, 3, 5, 10, 99000});
    mThrowRatioFilter.index = 2;
    // Aspect ratios are single values, stored as ranges whose two ends are equal: 16:10, 16:9 and
    // 4:3.
    for (float ratio : {1.6f, 16.0f / 9.0f, 4.0f / 3.0f})
        mAspectRatioFilter.ranges.append(qMakePair(ratio, ratio));
    mAspectRatioFilter.index = 0;

    qCDebug(lcDialogs) << "SelectProjectorDialog: mLayoutAssistRule = " << mLayoutAssistRule;
    ui->setupUi(this);
    setWindowTitle(tr("Select Projector"));
    mPrjTable = new MyTableWidget(this);
    mLensTable = new MyTableWidget(this);
    mPrjTable->setObjectName(QStringLiteral("tableWidget_Projectors"));
    mLensTable->setObjectName(QStringLiteral("tableWidget_Lenses"));
    ui->label_Brand->hide();
    ui->comboBox_Brand->hide();
    initTables();
    initStyle();
    mPrjTable->setFocusPolicy(Qt::NoFocus);
    mLensTable->setFocusPolicy(Qt::NoFocus);
    // The filter members must have their defaults by now, as this copies them into the widgets.
    applyFilterState();
    ui->splitter->setSizes({1000, 450});
    fitDefaultSize();
    // Connected while both tables are still empty. When refreshTables later selects the first
    // projector, the handler runs and sets mLensNames.
    connect(mPrjTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectProjectorDialog::slotPrjTableSelectionChanged);
    connect(mLensTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectProjectorDialog::slotLensTableSelectionChanged);
    ui->lineEdit_SearchText->installEventFilter(this);
    ui->lineEdit_SearchTextLens->installEventFilter(this);
    initProjectorSearchBox();
    initLensSearchBox();
}

SelectProjectorDialog::~SelectProjectorDialog()
{
    delete ui;
}

bool SelectProjectorDialog::doSelectProjector(ScreenShapeModel *screen)
{
    // Starts from the brand in the global settings; doSelectProjectorInRect keeps the brand as it
    // was last set.
    sPrjBrand = globalSettings.defaultPrjBrand;
    SelectProjectorDialog dialog(screen, nullptr);
    dialog.refreshTables();
    return dialog.exec() == QDialog::Accepted;
}

QPoint SelectProjectorDialog::placementInRect(const QRect &area, const QSize &dialogSize, const QPoint &mainWindowPos)
{
    // Centres the dialog in an area given relative to the main window. An area at (100, 50) of
    // 800x600, a dialog of 400x300 and a window at (10, 20) give (310, 220). A dialog larger than
    // the area sticks out evenly on both sides.
    return QPoint(area.left() + (area.width() - dialogSize.width()) / 2 + mainWindowPos.x(),
                  area.top() + (area.height() - dialogSize.height()) / 2 + mainWindowPos.y());
}

bool SelectProjectorDialog::doSelectProjectorInRect(ScreenShapeModel *screen, const QRect &area)
{
    SelectProjectorDialog dialog(screen, nullptr);
    // Has to precede refreshTables, which picks the search and the usable filters by this rule.
    dialog.mLayoutAssistRule = 0;
    dialog.refreshTables();
    // Stays at (0, 0) when there is no main window, so the area then counts as screen coordinates.
    QPoint origin;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget)) {
            origin = widget->pos();
            break;
        }
    }
    dialog.move(placementInRect(area, dialog.size(), origin));
    return dialog.exec() == QDialog::Accepted;
}

void SelectProjectorDialog::initTables()
{
    // The order of these nine headers is repeated in columnWidths and in the texts of
    // fillProjectorTable; a new column has to go into all three. The eight lens headers are tied
    // to fillLensTable in the same way.
    const QStringList prjHeaders{tr("Model"),        tr("Resolution"),  tr("Brightness"),
                                 tr("Luminance"),    tr("Distance"),    tr("Layout (RxC)"),
                                 tr("Throw Ratio"),  tr("Distance Range"), tr("Image Size")};
    const QStringList lensHeaders{tr("Part Name"),    tr("Bri-Ratio"),   tr("Luminance"),
                                  tr("Distance"),     tr("Layout (RxC)"), tr("Throw Ratio"),
                                  tr("Distance Range"), tr("Image Size")};
    mPrjTable->setColumnCount(prjHeaders.size());
    mPrjTable->setHorizontalHeaderLabels(prjHeaders);
    mLensTable->setColumnCount(lensHeaders.size());
    mLensTable->setHorizontalHeaderLabels(lensHeaders);
    for (MyTableWidget *table : {mPrjTable, mLensTable}) {
        table->setRowCount(0);
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        table->horizontalHeader()->setFixedHeight(24);
        table->verticalHeader()->hide();
        // Rows as low as they are set: the hidden header's font would keep them higher.
        table->verticalHeader()->setMinimumSectionSize(kRowHeight);
    }
    // Adding a table to the layout also makes the frame its parent in place of the dialog.
    ui->frame_SelectProjector->layout()->addWidget(mPrjTable);
    ui->frame_SelectLens->layout()->addWidget(mLensTable);
}

void SelectProjectorDialog::initStyle()
{
    setStyleSheet(styleWidgetBase);
    ui->frame_Body->setStyleSheet(kBodyFrame + kBodyLabels + styleSpinBox + styleToolTip + stylePanelPushButton
                                  + styleCheckBox + styleScrollBar);
    ui->frame_Confirm->setStyleSheet(stylePanelPushButton);
    for (QWidget *widget : ui->frame_Body->findChildren<QWidget *>()) {
        if (widget->objectName().startsWith(QLatin1String("checkBox")))
            widget->setStyleSheet(styleCheckBox);
    }
    for (QWidget *button : {ui->toolButton_Search, ui->toolButton_SearchLens, ui->toolButton_Cancel,
                            ui->toolButton_CancelLens})
        button->setStyleSheet(kSearchButtons);
    for (QComboBox *combo : {ui->comboBox_BrightnessFilter, ui->comboBox_DistanceFilter,
                             ui->comboBox_LuminanceFilter, ui->comboBox_ResolutionFilter,
                             ui->comboBox_ThrowRatioFilter, ui->comboBox_AspectRatioFilter, ui->comboBox_Brand}) {
        // With a QListView as its view, the popup can follow the item rules of the style sheet.
        // The combo box takes ownership of the view.
        combo->setView(new QListView(combo));
        combo->setStyleSheet(styleComboBox);
    }
}

void SelectProjectorDialog::blockFilterSignals(bool block)
{
    // Widgets are found by the start of their object names, so a new filter widget is blocked only
    // if its name begins with one of these. Blocking is not counted: one call with false lifts it
    // however often it was set.
    static const char *const prefixes[] = {"slider", "spinBox", "comboBox", "lineEdit",
                                           "listWidge", "checkBox", "pushButton"};
    for (QWidget *widget : ui->frame_Body->findChildren<QWidget *>()) {
        for (const char *prefix : prefixes) {
            if (widget->objectName().startsWith(QLatin1String(prefix))) {
                widget->blockSignals(block);
                break;
            }
        }
    }
}

void SelectProjectorDialog::applyFilterState()
{
    // Each setter that changes a value would otherwise run its slot, and with it a full
    // refreshTables, while the other widgets still hold old values.
    blockFilterSignals(true);
    ui->checkBox_OptionalLens->setChecked(mOptionalLensOnly);
    ui->checkBox_BrightnessFilter->setChecked(mBrightnessFilter.enabled);
    ui->checkBox_LuminanceFilter->setChecked(mLuminanceFilter.enabled);
    ui->checkBox_DistanceFilter->setChecked(mDistanceFilter.enabled);
    ui->comboBox_BrightnessFilter->setCurrentIndex(mBrightnessFilter.index);
    ui->comboBox_LuminanceFilter->setCurrentIndex(mLuminanceFilter.index);
    ui->comboBox_DistanceFilter->setCurrentIndex(mDistanceFilter.index);
    ui->comboBox_ResolutionFilter->setCurrentIndex(mResolutionFilter.index);
    ui->comboBox_ThrowRatioFilter->setCurrentIndex(mThrowRatioFilter.index);
    ui->comboBox_AspectRatioFilter->setCurrentIndex(mAspectRatioFilter.index);
    blockFilterSignals(false);
}

void SelectProjectorDialog::setSearchBoxStyle(QLineEdit *box, int look)
{
    box->setStyleSheet(look == 0 ? kSearchLookGrey : kSearchLookWhite);
}

void SelectProjectorDialog::initProjectorSearchBox()
{
    // The hint is ordinary text in the box, not a placeholder, so it has to be removed before
    // typing; eventFilter does so on focus. It hides no rows, because setting text does not start
    // a search.
    setSearchBoxStyle(ui->lineEdit_SearchText, 0);
    ui->lineEdit_SearchText->setText(tr("Search projectors"));
}

void SelectProjectorDialog::initLensSearchBox()
{
    setSearchBoxStyle(ui->lineEdit_SearchTextLens, 0);
    ui->lineEdit_SearchTextLens->setText(tr("Search Lens"));
}

void SelectProjectorDialog::refreshTables()
{
    QStringList names;
    // Rule 0 works without the luminance filter and rule 2 without the distance filter, while rule
    // 1 leaves both usable. Any other rule returns here with tables and caches untouched.
    switch (mLayoutAssistRule) {
    case 0:
        ui->checkBox_LuminanceFilter->setEnabled(false);
        ui->comboBox_LuminanceFilter->setEnabled(false);
        break;
    case 1:
        break;
    case 2:
        ui->checkBox_DistanceFilter->setEnabled(false);
        ui->comboBox_DistanceFilter->setEnabled(false);
        break;
    default:
        return;
    }
    // Layouts depend on the screen, model and lens only: one search each per refresh.
    mLayoutCache.clear();
    mSizeCache.clear();
    if (mLayoutAssistRule == 0)
        names = getFilterPrjModels();
    else if (mLayoutAssistRule == 1)
        names = getFilterPrjModelsByPQ();
    else
        names = getFilterPrjModelsByDistance();
    // Must be set before the table is filled: selecting the first row there runs the handler,
    // which looks the model up in this list.
    mPrjModels = names;
    fillProjectorTable(names);
    // fillProjectorTable leaves -1 when nothing passed the filters and a valid row otherwise, so
    // the access by index below stays in range.
    if (mCurPrjRow < 0)
        clearLensTable();
    else
        fillLensTable(lensesOfRule(mPrjModels.at(mCurPrjRow)));
}

QStringList SelectProjectorDialog::lensesOfRule(const QString &modelName)
{
    switch (mLayoutAssistRule) {
    case 0:
        return getFilterLenses(modelName);
    case 1:
        return getFilterLensesByPQ(modelName);
    case 2:
        return getFilterLensesByDistance(modelName);
    // An unknown rule starts no search and gives back the lenses already listed.
    default:
        return mLensNames;
    }
}

void SelectProjectorDialog::setHeaderLook(MyTableWidget *table, bool projectorTable)
{
    QHeaderView *header = table->horizontalHeader();
    // Replaces the centred headers of initTables, so that the titles line up with the left-aligned
    // cells.
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(24);
    header->show();
    table->fitColumns(columnWidths(projectorTable));
}

QVector<int> SelectProjectorDialog::columnWidths(bool projectorTable) const
{
    // One width per column in header order: nine for projectors, eight for lenses. Brand 0 gets a
    // model column half as wide as the other brands.
    if (projectorTable)
        return {sPrjBrand == 0 ? 90 : 180, 90, 90, 90, 90, 90, 120, 120, 120};
    return {140, 90, 90, 90, 90, 120, 120, 120};
}

// Finds an opening size at which both tables show eight rows without scroll bars, as far as the
// screen allows. It gives the tables temporary minimum sizes, lets the layout add up what the
// whole dialog needs, then puts the old minimums back.
void SelectProjectorDialog::fitDefaultSize()
{
    const int rows = 8;
    // Style sheets have to be applied before measuring, as they change fonts, frames and margins.
    ensurePolished();
    // The tables ask for what they need while the size is worked out.
    QList<QSize> minimums;
    for (MyTableWidget *table : {mPrjTable, mLensTable}) {
        table->fitColumns(columnWidths(table == mPrjTable));
        minimums.append(table->minimumSize());
        const int frame = 2 * table->frameWidth();
        // Room for the vertical scroll bar, so that no horizontal one is needed.
        const int width = table->horizontalHeader()->length() + frame
                          + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
        // With a frame of 1 pixel and the header of 24 this is 24 + 8 * 20 + 2 = 186.
        const int height = table->horizontalHeader()->height() + rows * kRowHeight + frame;
        table->setMinimumSize(width, height);
    }
    // Both this size and the frames' heights below must be read while the temporary minimums are
    // in force. A larger size from the form is kept.
    QSize size = this->size().expandedTo(layout()->totalMinimumSize());
    const QList<int> parts{ui->frame_SelectProjector->minimumSizeHint().height(),
                           ui->frame_SelectLens->minimumSizeHint().height()};
    // Without this the user could not make the dialog smaller than its opening size.
    mPrjTable->setMinimumSize(minimums.at(0));
    mLensTable->setMinimumSize(minimums.at(1));
    // Within the screen, as far as the form's own minimum allows.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size()).expandedTo(minimumSizeHint());
    resize(size);
    // Comes after the resize, because the splitter shares out the height it has at the time of the
    // call.
    ui->splitter->setSizes(parts);
}

void SelectProjectorDialog::clearLensTable()
{
    mLensTable->setRowCount(0);
    setHeaderLook(mLensTable, false);
    // Row -1 and an empty name together mean that no lens is chosen.
    mCurLensRow = -1;
    sLensName.clear();
}

void SelectProjectorDialog::fillProjectorTable(const QStringList &names)
{
    mPrjTable->setRowCount(0);
    setHeaderLook(mPrjTable, true);
    if (names.isEmpty()) {
        // refreshTables takes this -1 as the sign to empty the lens table too.
        mCurPrjRow = -1;
        sPrjModelName.clear();
        return;
    }
    mCurPrjRow = 0;
    // Resolution texts exist for brands 0 and 1 only, so the index is checked before use. Another
    // brand, or a model without an entry, gets an empty cell.
    const int brand = sPrjBrand;
    // The cells come from mPrjModelInfos, but the chosen name is taken from mPrjModels at the same
    // row, so both lists need the same order and length.
    for (int row = 0; row < mPrjModelInfos.size(); ++row) {
        const PrjModelInfo &info = mPrjModelInfos.at(row);
        mPrjTable->insertRow(row);
        mPrjTable->setRowHeight(row, kRowHeight);
        const QStringList texts{
            info.name,
            brand == 0 || brand == 1 ? prjModelResolutionDescs[brand].value(info.name) : QString(),
            QStringLiteral("%1").arg(info.brightness),
            numberText(info.hasLuminance, info.luminance, 1),
            numberText(info.hasDistance, info.distance, 3),
            layoutText(info.hasLayout, info.layoutCount, info.layoutRows),
            rangeText(info.hasThrowRatio, info.throwRatioMin, info.throwRatioMax, 1),
            rangeText(info.hasDistanceRange, info.distanceMin, info.distanceMax, 3),
            sizeRangeText(info.hasImageSize, info.imageSizeMin, info.imageSizeMax)};
        for (int c = 0; c < texts.size(); ++c)
            mPrjTable->setItem(row, c, cell(texts.at(c)));
    }
    mPrjTable->fitColumns(columnWidths(true));
    // Runs slotPrjTableSelectionChanged, which fetches this model's lenses and fills the lens
    // table before the call returns.
    mPrjTable->selectRow(mCurPrjRow);
    sPrjModelName = mPrjModels.value(mCurPrjRow);
}

void SelectProjectorDialog::fillLensTable(const QStringList &lensNames)
{
    mLensTable->setRowCount(0);
    setHeaderLook(mLensTable, false);
    if (lensNames.isEmpty()) {
        mCurLensRow = -1;
        sLensName.clear();
        return;
    }
    mCurLensRow = 0;
    // As with the projectors, row n of mPrjLensInfos has to describe entry n of lensNames.
    for (int row = 0; row < mPrjLensInfos.size(); ++row) {
        const PrjLensInfo &info = mPrjLensInfos.at(row);
        mLensTable->insertRow(row);
        mLensTable->setRowHeight(row, kRowHeight);
        // Throw ratio, distance and image size are printed without a check, unlike in the
        // projector table. A lens without a brightness ratio of its own shows "(100)" in brackets.
        const QStringList texts{
            lensRowName(info.name),
            info.hasBriRatio ? QString::number(info.briRatio, 'f', 1) : QStringLiteral("(100)"),
            numberText(info.showLuminance, info.luminance, 1),
            numberText(info.showDistance, info.distance, 3),
            layoutText(info.hasLayout, info.layoutCount, info.layoutRows),
            rangeText(true, info.throwRatioMin, info.throwRatioMax, 2, QStringLiteral(":1")),
            rangeText(true, info.distanceMin, info.distanceMax, 3),
            sizeRangeText(true, info.imageSizeMin, info.imageSizeMax)};
        for (int c = 0; c < texts.size(); ++c)
            mLensTable->setItem(row, c, cell(texts.at(c)));
    }
    mLensTable->fitColumns(columnWidths(false));
    mLensTable->selectRow(mCurLensRow);
    // Taken from the name list and not from the cell, whose text may have lost the part from "%%"
    // on.
    sLensName = lensNames.value(mCurLensRow);
}

void SelectProjectorDialog::slotPrjTableSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    const QModelIndexList rows = mPrjTable->selectionModel()->selectedRows(0);
    // Also reached when the selected row is removed as the table is emptied, so an empty selection
    // is a normal case here.
    if (rows.isEmpty()) {
        sPrjModelName.clear();
        return;
    }
    const int row = rows.first().row();
    mCurPrjRow = row;
    sPrjModelName = mPrjModels.value(row);
    // Stored before the table is filled, because selecting the first lens there runs the lens
    // handler, which reads mLensNames.
    mLensNames = lensesOfRule(sPrjModelName);
    fillLensTable(mLensNames);
}

void SelectProjectorDialog::slotLensTableSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    const QModelIndexList rows = mLensTable->selectionModel()->selectedRows(0);
    if (rows.isEmpty()) {
        sLensName.clear();
        return;
    }
    mCurLensRow = rows.first().row();
    // value() gives an empty name for a row beyond the list, where at() would fail.
    sLensName = mLensNames.value(mCurLensRow);
}

bool SelectProjectorDialog::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *box = nullptr;
    if (watched == ui->lineEdit_SearchText)
        box = ui->lineEdit_SearchText;
    else if (watched == ui->lineEdit_SearchTextLens)
        box = ui->lineEdit_SearchTextLens;
    if (!box)
        return false;
    // By the time the key is released the box already holds the new text, so the search sees what
    // the user sees.
    if (event->type() == QEvent::KeyRelease) {
        if (box == ui->lineEdit_SearchText)
            filterProjectorRows(box->text());
        else
            filterLensRows(box->text());
    } else if (event->type() == QEvent::FocusIn) {
        // Clears whatever the box held, the hint as well as an earlier search text.
        box->clear();
        setSearchBoxStyle(box, 1);
    }
    // The event is only observed; returning true would keep it from the box, which then could not
    // handle its own keys and focus.
    return false;
}

void SelectProjectorDialog::filterRows(MyTableWidget *table, const QString &text, const QStringList *only)
{
    // The pattern may match anywhere in the name and ignores case: "x?2" finds "MX12". An empty
    // text matches at position 0 and so shows the rows again.
    QRegExp pattern(text, Qt::CaseInsensitive, QRegExp::Wildcard);
    // A text that is no wildcard pattern (an unmatched "[") is searched as it stands.
    if (!pattern.isValid())
        pattern = QRegExp(text, Qt::CaseInsensitive, QRegExp::FixedString);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        const QString name = item ? item->text() : QString();
        // Rows outside the given list are skipped and stay shown or hidden as they were.
        if (only && !only->contains(name))
            continue;
        table->setRowHidden(row, pattern.indexIn(name) < 0);
    }
}

void SelectProjectorDialog::filterProjectorRows(const QString &text)
{
    const QStringList models = getModelsOfType(sPrjBrand, 0);
    filterRows(mPrjTable, text, &models);
}

void SelectProjectorDialog::filterLensRows(const QString &text)
{
    // The search sees the shortened names of column 0, so text after "%%" cannot be found.
    filterRows(mLensTable, text, nullptr);
}

void SelectProjectorDialog::on_checkBox_OptionalLens_toggled(bool checked)
{
    mOptionalLensOnly = checked;
    refreshTables();
}

// Defines the two slots of one filter; the pasted names must match the form's widgets and the
// header. A new index refreshes the tables even while the filter's check box is off.
#define FILTER_SLOTS(Name, member)                                                    \
    void SelectProjectorDialog::on_checkBox_##Name##_toggled(bool checked)            \
    {                                                                                 \
        member.enabled = checked;                                                     \
        refreshTables();                                                              \
    }                                                                                 \
    void SelectProjectorDialog::on_comboBox_##Name##_currentIndexChanged(int index)   \
    {                                                                                 \
        member.index = index;                                                         \
        refreshTables();                                                              \
    }

FILTER_SLOTS(BrightnessFilter, mBrightnessFilter)
FILTER_SLOTS(LuminanceFilter, mLuminanceFilter)
FILTER_SLOTS(DistanceFilter, mDistanceFilter)
FILTER_SLOTS(ResolutionFilter, mResolutionFilter)
FILTER_SLOTS(ThrowRatioFilter, mThrowRatioFilter)
FILTER_SLOTS(AspectRatioFilter, mAspectRatioFilter)
#undef FILTER_SLOTS

void SelectProjectorDialog::on_comboBox_Brand_currentIndexChanged(int index)
{
    // The index is used as the brand number itself, so the combo box's items must stand in the
    // order of the brand numbers.
    sPrjBrand = index;
    refreshTables();
}

void SelectProjectorDialog::on_pushButton_Ok_clicked()
{
    accept();
}

void SelectProjectorDialog::on_pushButton_Cancel_clicked()
{
    reject();
}

void SelectProjectorDialog::on_toolButton_Cancel_clicked()
{
    ui->lineEdit_SearchText->clear();
    // Emptying the box starts no search, as that hangs on key releases, so the hidden rows are
    // brought back by this call.
    filterProjectorRows(QString());
}

void SelectProjectorDialog::on_toolButton_CancelLens_clicked()
{
    ui->lineEdit_SearchTextLens->clear();
    filterLensRows(QString());
}

QPair<int, int> SelectProjectorDialog::bestLayout(float aspect, const QString &modelName, const QString &lensName)
{
    // The aspect is not part of the key, so within one refresh the callers must pass the same
    // aspect for the same model and lens; otherwise the first result is returned for both.
    const QString key = cacheKey(modelName, lensName);
    auto it = mLayoutCache.constFind(key);
    if (it != mLayoutCache.constEnd())
        return it.value();
    // Without a screen there is nothing to compute from, and the layout is a single projector.
    // This result is cached as well.
    QPair<int, int> layout(1, 1);
    if (mScreen)
        layout = mScreen->calcBestQuantityLayout(aspect, mScreen->mQtyImageSizeLimit, mScreen->mQtyLumLimit,
                                                 modelName, lensName);
    mLayoutCache.insert(key, layout);
    return layout;
}

QSizeF SelectProjectorDialog::perImageSize(int count, int rows, float aspect)
{
    // Nine significant digits are enough to tell any two float values apart. Six projectors in two
    // rows at 1.6 give the key "6,2,1.60000002".
    const QString key = QStringLiteral("%1,%2,%3").arg(count).arg(rows).arg(double(aspect), 0, 'g', 9);
    auto it = mSizeCache.constFind(key);
    if (it != mSizeCache.constEnd())
        return it.value();
    // Without a screen this is a default QSizeF, whose width and height are -1 and which isValid()
    // reports as invalid.
    const QSizeF size = mScreen ? mScreen->calcPerImageSize(count, rows, aspect) : QSizeF();
    mSizeCache.insert(key, size);
    return size;
}
