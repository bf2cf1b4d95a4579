/*
 * Keeps a table of texts in step with the global projector list and exports those texts as CSV.
 * Cell texts are made by cellText(), apart from the full lens name after a lens change, and go in
 * through setCell(), so the update slots differ mainly in the columns they rewrite. A projector's
 * row is its mPrjIndex, which has to equal its position in modelRegistry.projectors.models for the
 * right row to change. A selection made in the table is reported through
 * sigPrjModelChangedByTable; selections made by code block this widget's signals so that they do
 * not echo. The export reads the table and not the projectors, so the file carries the units and
 * rounding shown on screen.
 */
#include "ProjectorListWidget.h"
#include "ui_ProjectorListWidget.h"

#include "widgets/MyTableWidget.h"
#include "widgets/StyleSheets.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/Optics.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "mainpage/DialogSeams.h"
#include "projectors/ProjectorModel.h"
#include "core/Logging.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>

namespace {

// The order has to follow the Column enum, because a header is matched to its cells by index
// alone. The macro only marks the text for translation; headerLabels() translates it at run time.
// A column added to the enum without an entry here would leave a null pointer at the end of the
// array.
const char *const kHeaders[ProjectorListWidget::ColumnCount] = {
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Name"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Model"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Resolution"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Brightness"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Lens"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Installation"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "x"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "y"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "z"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Pitch"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Yaw"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Roll"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Aspect Ratio"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Distance"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Throw Ratio"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Zoom(%)"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Shift H(%)"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Shift V(%)"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Keystone H"),
    QT_TRANSLATE_NOOP("ProjectorListWidget", "Keystone V"),
};

// Selected items have one rule with hover and one without, so the orange text stays under the
// pointer while the background still changes.
const QString kTableStyle = QStringLiteral(
    "QTableView{background: rgb(20, 20, 20); color: rgb(255, 255, 255); border: 0px; font: normal 10pt \"OmbraSans\";}"
    "QTableView::section{border: 0px;}"
    "QTableView::item:hover{background: rgb(57, 57, 57);}"
    "QTableView::item{border: 0px; color: rgb(255, 255, 255); background: transparent;}"
    "QTableView::item:selected:!hover{border: 0px; color: rgb(255, 153, 40); background: transparent;}"
    "QTableView::item:selected:hover{border: 0px; color: rgb(255, 153, 40); background: rgb(57, 57, 57);}"
    "QHeaderView{border: 0px; background: rgb(20, 20, 20);}"
    "QHeaderView::section{background: rgb(255, 153, 40); color: rgb(255, 255, 255); border: 0px; "
    "margin-left: -1px; margin-top: -1px; margin-bottom: 3px;}");

// A length in the current unit, with the unit's decimals and its short name.
QString lengthCell(float metres)
{
    // The global unit is read at the moment of the call, so a cell keeps its old unit until it is
    // written again, which slotLengthUnitChanged() takes care of.
    return QString::number(double(metreToUnit(metres, lengthUnit)), 'f', lengthUnitDecimals(lengthUnit))
           + QLatin1Char(' ') + lengthUnitKey(lengthUnit);
}

// Stands for a value that does not apply. csvBytes() compares cells with it, so both have to use
// the same constant.
const QString kNone = QStringLiteral("-");

// Cells holding what a user typed or a file brought: name, model and lens.
bool isFreeTextColumn(int column)
{
    // Columns of numbers stay out on purpose: a pitch of "-12.0" starts with a minus sign and
    // would otherwise get an apostrophe from csvField() and stop being a number in a spreadsheet.
    return column == ProjectorListWidget::ColName || column == ProjectorListWidget::ColModel
           || column == ProjectorListWidget::ColLens;
}

} // namespace

ProjectorListWidget::ProjectorListWidget(QWidget *parent) : QWidget(parent), ui(new Ui::ProjectorListWidget)
{
    qCDebug(lcPrjPanel) << "ProjectorListWidget: begin";
    ui->setupUi(this);

    // Created without a parent; adding it to the frame's layout makes the frame its parent.
    mTable = new MyTableWidget(nullptr);
    ui->frame_ProjectorList->layout()->addWidget(mTable);
    mTable->setRowCount(0);
    mTable->setColumnCount(ColumnCount);
    setHeaderLook();
    mTable->setHorizontalHeaderLabels(headerLabels());
    mTable->verticalHeader()->setVisible(false);
    // Rows are 20 pixels high whatever the font would ask for.
    mTable->verticalHeader()->setMinimumSectionSize(20);

    setStyleSheet(QStringLiteral("font: normal 11pt \"OmbraSans\";"));
    // A selected row keeps the dark background under its orange text: the
    // style paints the row's highlight in the selection colour.
    mTable->setStyleSheet(kTableStyle + QStringLiteral("QTableView{selection-background-color: transparent;}")
                          + styleScrollBar);
    // The header keeps the rules of the table's first sheet unless it gets
    // these itself.
    mTable->horizontalHeader()->setStyleSheet(kTableStyle);
    // Without focus the table takes no keys, so a row is selected by the mouse or by code.
    mTable->setFocusPolicy(Qt::NoFocus);
    mTable->setContextMenuPolicy(Qt::CustomContextMenu);
    // The connection belongs to the selection model that exists now. updatePrjList() empties the
    // table by removing rows and keeps the model, so the connection lasts as long as the table.
    connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProjectorListWidget::slotTableSelectionChanged);
    connect(mTable, &QWidget::customContextMenuRequested, this, &ProjectorListWidget::slotCustomContextMenuRequested);
    qCDebug(lcPrjPanel) << "ProjectorListWidget: end";
}

ProjectorListWidget::~ProjectorListWidget()
{
    // A deleted child leaves its parent's list of children, so the frame does not delete the table
    // a second time. The ui object holds just pointers; the form's widgets go with this widget as
    // its children.
    delete mTable;
    delete ui;
}

QStringList ProjectorListWidget::headerLabels() const
{
    QStringList labels;
    // Translated anew at each call, so a call after a language change gives the new language.
    for (const char *header : kHeaders)
        labels << tr(header);
    return labels;
}

// The constructor and each rebuild in updatePrjList() call this, so alignment and height are set
// again with every rebuild.
void ProjectorListWidget::setHeaderLook()
{
    QHeaderView *header = mTable->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setFixedHeight(26);
}

QString ProjectorListWidget::cellText(const ProjectorModel *prj, int column) const
{
    // Positions are shown from the reference position: with x at 3 m and the reference at 1 m the
    // cell shows 2 m. A changed reference therefore makes the x, y and z cells of every row stale.
    const QVector3D pos = prj->position - refPosition;
    switch (column) {
    case ColName:
        return prj->getName();
    case ColModel:
        return prj->mModelName;
    case ColResolution:
        return QStringLiteral("%1x%2").arg(prj->mResolutionW).arg(prj->mResolutionH);
    case ColBrightness:
        return QStringLiteral("%1").arg(double(prj->mBrightness));
    case ColLens:
        // The short form of the lens name; slotOptionalLensChanged() writes the full name into the
        // same cell until the row is next written as a whole.
        return prj->mLensPartName.isEmpty() ? kNone : lensPartName(prj->mLensPartName);
    case ColInstallation:
        // Any value other than InstallDesktop reads as ceiling.
        return prj->mInstallation == InstallDesktop ? tr("Desktop") : tr("Ceiling");
    case ColX:
        return lengthCell(pos.x());
    case ColY:
        return lengthCell(pos.y());
    case ColZ:
        return lengthCell(pos.z());
    case ColPitch:
        return QString::number(double(prj->rotation.x()), 'f', 1);
    case ColYaw:
        return QString::number(double(prj->rotation.y()), 'f', 1);
    case ColRoll:
        return QString::number(double(prj->rotation.z()), 'f', 1);
    case ColAspectRatio:
        return aspectRatioTexts.value(prj->mImageAspect);
    case ColDistance:
        return lengthCell(prj->mProjDistance);
    case ColThrowRatio:
        return QString::number(prj->mThrowRatio, 'f', 2);
    case ColZoom:
        // Equal ends of the throw ratio range mean a lens without zoom, so a percentage would say
        // nothing.
        return prj->mThrowRatioMin == prj->mThrowRatioMax ? kNone : QString::number(double(prj->mZoom), 'f', 0);
    case ColShiftH:
        // mode is a bit mask: bit value 2 stands for horizontal shift and 1 for vertical. With
        // mode 1 this cell shows "-" and the vertical one its number; with mode 3 both show
        // numbers.
        return (prj->mLensShift.mode & 2) ? QString::number(double(prj->mLensShift.shiftH), 'f', 2) : kNone;
    case ColShiftV:
        return (prj->mLensShift.mode & 1) ? QString::number(double(prj->mLensShift.shiftV), 'f', 2) : kNone;
    case ColKeystoneH:
        // The angles stay in the projector while keystone is off, so the switch and not the value
        // decides what is shown.
        return prj->mKeystoneActive ? QString::number(double(prj->mKeystoneH), 'f', 1) : kNone;
    case ColKeystoneV:
        return prj->mKeystoneActive ? QString::number(double(prj->mKeystoneV), 'f', 1) : kNone;
    default:
        return QString();
    }
}

void ProjectorListWidget::setCell(int row, int column, const QString &text)
{
    // Items are made on first use and belong to the table after setItem(). Later calls change just
    // the text, so alignment and flags are set once.
    QTableWidgetItem *item = mTable->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        // The exclusive or clears the flag because a new item starts out editable. Done twice on
        // the same item it would make the cell editable again, so it has to stay in the branch for
        // new items.
        item->setFlags(item->flags() ^ Qt::ItemIsEditable);
        mTable->setItem(row, column, item);
    }
    item->setText(text);
}

void ProjectorListWidget::setCells(const ProjectorModel *prjModel, std::initializer_list<int> columns)
{
    // The row is looked up once for all the columns; a projector without a row changes nothing.
    const int row = rowOf(prjModel);
    if (row < 0)
        return;
    for (int column : columns)
        setCell(row, column, cellText(prjModel, column));
}

void ProjectorListWidget::setRow(int row, const ProjectorModel *prjModel)
{
    // A null projector empties the row's texts and keeps its items.
    for (int column = 0; column < ColumnCount; ++column)
        setCell(row, column, prjModel ? cellText(prjModel, column) : QString());
}

int ProjectorListWidget::rowOf(const ProjectorModel *prjModel) const
{
    if (!prjModel)
        return -1;
    // The index is trusted as it stands and checked just against the table's size. It has to be
    // current before a slot is called, or another projector's row is overwritten.
    const int row = prjModel->mPrjIndex;
    return row >= 0 && row < mTable->rowCount() ? row : -1;
}

void ProjectorListWidget::updatePrjList()
{
    // This blocks the signals of this widget and not those of the table:
    // slotTableSelectionChanged() still runs during the rebuild, but its report goes nowhere. The
    // former state is put back at the end, so a caller that had blocked signals already keeps them
    // blocked.
    const bool wasBlocked = blockSignals(true);
    mTable->model()->removeRows(0, mTable->rowCount());
    setHeaderLook();
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    for (int r = 0; r < projectors.size(); ++r) {
        const ProjectorModel *prj = projectors.at(r);
        mTable->insertRow(r);
        mTable->setRowHeight(r, 20);
        setRow(r, prj);
        // Selected as soon as its row exists, since rows after it do not shift it.
        if (r == modelRegistry.projectors.current)
            mTable->selectRow(r);
    }
    // No column narrower than its header (in any language) or its cells.
    mTable->fitColumns(QVector<int>(ColumnCount, mTable->horizontalHeader()->defaultSectionSize()));
    blockSignals(wasBlocked);
}

void ProjectorListWidget::selectProjector(ProjectorModel *prjModel)
{
    const int row = rowOf(prjModel);
    if (row < 0)
        return;
    const bool wasBlocked = blockSignals(true);
    setCell(row, ColName, cellText(prjModel, ColName));
    setCell(row, ColModel, cellText(prjModel, ColModel));
    mTable->selectRow(row);
    blockSignals(wasBlocked);
}

void ProjectorListWidget::slotProjectorChanged(ProjectorModel *prjModel)
{
    const int row = rowOf(prjModel);
    if (row >= 0)
        setRow(row, prjModel);
}

void ProjectorListWidget::slotOptionalLensChanged(ProjectorModel *prjModel)
{
    const int row = rowOf(prjModel);
    if (row < 0)
        return;
    // The whole lens name here, as the lens edits give it.
    setCell(row, ColLens, prjModel->mLensPartName.isEmpty() ? kNone : prjModel->mLensPartName);
    // A lens brings its own throw ratios and shift limits, so the cells that depend on them are
    // rewritten with its name.
    setCells(prjModel, {ColThrowRatio, ColZoom, ColShiftH, ColShiftV});
}

void ProjectorListWidget::slotInstallationChanged(ProjectorModel *prjModel)
{
    setCells(prjModel, {ColInstallation});
}

void ProjectorListWidget::slotPrjAspectRatioChanged(ProjectorModel *prjModel)
{
    setCells(prjModel, {ColAspectRatio});
}

void ProjectorListWidget::slotKeystoneChanged(ProjectorModel *prjModel)
{
    setCells(prjModel, {ColDistance, ColKeystoneH, ColKeystoneV});
}

void ProjectorListWidget::slotPrjDistanceChanged(ProjectorModel *prjModel)
{
    setCells(prjModel, {ColDistance});
}

void ProjectorListWidget::slotPrjPositionChanged(ProjectorModel *prjModel)
{
    setCells(prjModel, {ColX, ColY, ColZ, ColPitch, ColYaw, ColRoll});
}

// The cells read the global reference position themselves.
void ProjectorListWidget::slotRefPosChanged(QVector3D refPos)
{
    Q_UNUSED(refPos)
    for (ProjectorModel *prj : modelRegistry.projectors.models)
        slotPrjPositionChanged(prj);
}

// The cells read the global unit themselves.
void ProjectorListWidget::slotLengthUnitChanged(UnitType unitType)
{
    Q_UNUSED(unitType)
    for (ProjectorModel *prj : modelRegistry.projectors.models) {
        // Distance and x, y, z are the cells that carry a unit. The angles are rewritten along
        // with the position and come out the same.
        slotPrjDistanceChanged(prj);
        slotPrjPositionChanged(prj);
    }
}

void ProjectorListWidget::slotTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    Q_UNUSED(selected)
    Q_UNUSED(deselected)
    const QModelIndexList rows = mTable->selectionModel()->selectedRows(0);
    // Clearing the selection, as the removal of the rows does, is not reported.
    if (rows.isEmpty())
        return;
    const int r = rows.first().row();
    // A row the projector list no longer has names no projector.
    if (r < 0 || r >= modelRegistry.projectors.size())
        return;
    emit sigPrjModelChangedByTable(modelRegistry.projectors.models.at(r));
}

void ProjectorListWidget::slotLanguageChanged()
{
    // Setting the form's texts again can disturb combo boxes, so their indexes are kept across it
    // and the edit signals stay silent meanwhile.
    blockEditSignals(this, true);
    saveComboIndexes(this);
    ui->retranslateUi(this);
    restoreComboIndexes(this);
    blockEditSignals(this, false);
    // The header labels and the translated cells, such as the installation, are not part of the
    // form and have to be made again here.
    mTable->setHorizontalHeaderLabels(headerLabels());
    updatePrjList();
}

void ProjectorListWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        slotLanguageChanged();
    QWidget::changeEvent(event);
}

void ProjectorListWidget::slotCustomContextMenuRequested(const QPoint &pos)
{
    if (mTable->rowCount() < 1)
        return;
    QMenu menu(this);
    menu.setStyleSheet(styleMenu);
    // The menu borrows the form's action; choosing it runs on_actionExportToCsvFile_triggered(),
    // which Qt connects by its name.
    menu.addAction(ui->actionExportToCsvFile);
    runMenu(&menu, mTable->mapToGlobal(pos));
}

QString ProjectorListWidget::csvField(const QString &text, bool freeText)
{
    QString field = text;
    // The apostrophe goes in before the quoting so that it ends up inside the quotes: the typed
    // text =A1,"x" becomes '=A1,"x" and then "'=A1,""x""".
    if (freeText && !field.isEmpty()) {
        const QChar first = field.at(0);
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
            field.prepend(QLatin1Char('\''));
    }
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\r'))
        || field.contains(QLatin1Char('\n'))) {
        // Inner quotes are doubled before the outer pair is added, otherwise the outer ones would
        // be doubled too.
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QByteArray ProjectorListWidget::csvBytes() const
{
    const int rows = mTable->rowCount();
    const int cols = mTable->columnCount();
    qCDebug(lcPrjPanel) << "rows = " << rows << ", cols = " << cols;
    const QLatin1String lineEnd("\r\n");
    QString text;
    QStringList fields;
    for (int c = 0; c < cols; ++c) {
        // A column without a header item still gives an empty field, so the header line has as
        // many fields as the rows.
        const QTableWidgetItem *header = mTable->horizontalHeaderItem(c);
        fields << csvField(header ? header->text() : QString(), false);
    }
    text += fields.join(QLatin1Char(',')) + lineEnd;
    for (int r = 0; r < rows; ++r) {
        fields.clear();
        for (int c = 0; c < cols; ++c) {
            const QTableWidgetItem *item = mTable->item(r, c);
            const QString cell = item ? item->text() : QString();
            // The list's own "-" for an absent lens is no typed text.
            fields << csvField(cell, isFreeTextColumn(c) && cell != kNone);
        }
        text += fields.join(QLatin1Char(',')) + lineEnd;
    }
    // No byte order mark is written in front.
    return text.toUtf8();
}

bool ProjectorListWidget::writeCsvFile(const QString &fileName, QString *error) const
{
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(), so an
    // early return leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = csvBytes();
    // Covers a failed write, which returns -1, as well as a short one. The reason is read before
    // the writing is cancelled.
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString ProjectorListWidget::csvFileName(const QString &chosen)
{
    // Looks at the last three letters without the dot: "list.CSV" stays as it is and "list.txt"
    // becomes "list.txt.csv".
    if (chosen.endsWith(QLatin1String("csv"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".csv");
}

void ProjectorListWidget::on_actionExportToCsvFile_triggered()
{
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.caption = tr("Export Projector list");
    request.directory = mSettings.value(QStringLiteral("defaultProjectDir")).toString();
    request.nameFilter = tr("CSV files (*.%1)").arg(QStringLiteral("csv"));
    // The name is completed first, then the question is asked about that file.
    request.confirmOverwrite = false;
    const QString chosen = askFileName(this, request);
    if (chosen.isEmpty())
        return;
    mSettings.setValue(QStringLiteral("defaultImageDir"), QFileInfo(chosen).absoluteFilePath());
    const QString fileName = csvFileName(chosen);
    const QString shownName = QDir::toNativeSeparators(fileName);
    const QFileInfo target(fileName);
    // exists() follows a link and is false when the link leads nowhere; the second test makes such
    // a link count as something to be replaced.
    if (target.exists() || target.isSymLink()) {
        if (target.isDir()) {
            showProductMessage(tr("Failed to write %1: %2").arg(shownName, tr("It is a folder.")));
            return;
        }
        // "No" is the default answer, so closing the question or pressing Enter does not readily
        // replace a file.
        const int answer = showQuestionBox(tr("Export Projector list"),
                                           tr("%1 already exists.\nDo you want to replace it?").arg(shownName),
                                           MsgYes | MsgNo, MsgNo);
        if (answer != MsgYes)
            return;
    }
    QString error;
    if (!writeCsvFile(fileName, &error))
        showProductMessage(tr("Failed to write %1: %2").arg(shownName, error));
}
