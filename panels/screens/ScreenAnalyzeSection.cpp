/*
 * Connects the analyze controls of a screen panel to the ScreenShapeModel given by setScreen. User
 * edits run from a widget signal through a handler into the model and out again as one of the
 * section's signals, while refresh carries the model's values the other way. The two probe tables
 * are rebuilt from the shared probeProjectors list, and the brightness pass also sums the totals
 * that refresh shows again later. Writes to the widgets have to happen with edit signals blocked,
 * by the caller or through block(), or the handlers would take them for user edits.
 */
#include "ScreenAnalyzeSection.h"

#include "widgets/MyBaseUIWidget.h"
#include "widgets/PanelKit.h"
#include "core/GlobalSettings.h"
#include "core/Units.h"
#include "mainpage/DialogSeams.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The item has no owner until setItem hands it to a table, so each result has to be placed in one.
QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// A probe table's row for the projector, its name in the first column.
void addProbeRow(QTableWidget *table, int row, const ProjectorModel *prj)
{
    // The row has to exist before setItem can put an item into it.
    table->insertRow(row);
    table->setRowHeight(row, 20);
    table->setItem(row, 0, centred(QStringLiteral("%1").arg(prj->getName())));
}

void clearRows(QTableWidget *table)
{
    // Setting the row count to zero deletes the items as well, while the columns and their headers
    // stay.
    table->setRowCount(0);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// "-" stands for no light at all.
QString totalText(float total)
{
    // The comparison is exact: 0 gives "-", but a faint 0.04 still counts as light and shows as
    // "0.0"; 123.46 shows as "123.5".
    return total == 0.0f ? QStringLiteral("-") : QString::number(double(total), 'f', 1);
}

} // namespace

// The widgets are looked up once, by object name, at any depth below body, so the form has to be
// built under body before the section is created.
ScreenAnalyzeSection::ScreenAnalyzeSection(QWidget *body, MyBaseUIWidget *mixin, QSettings *settings,
                                           const Options &options, QObject *parent)
    : QObject(parent), mBody(body), mMixin(mixin), mSettings(settings), mOptions(options),
      mNumberRegExp(QString::fromLatin1(PanelKit::kNumberPattern))
{
    mGraphOn = body->findChild<QCheckBox *>(QStringLiteral("checkBox_GraphOn"));
    mGraphType = body->findChild<QComboBox *>(QStringLiteral("comboBox_AnalyzeGraph"));
    mPickOn = body->findChild<QCheckBox *>(QStringLiteral("checkBox_PickPointOn"));
    mGain = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_ScreenGain"));
    mLuminance = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_Luminance"));
    mIlluminance = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_Illuminance"));
    mBrightness = body->findChild<QTableWidget *>(QStringLiteral("tableWidget_Brightness"));
    mDepth = body->findChild<QTableWidget *>(QStringLiteral("tableWidget_DepthAnalyze"));
    mVisible = body->findChild<QCheckBox *>(QStringLiteral("checkBox_FitTextureOn"));
    mBlended = body->findChild<QCheckBox *>(QStringLiteral("checkBox_TextureBlended"));
    mFile = body->findChild<QLineEdit *>(QStringLiteral("lineEdit_FitTextureFile"));
    // The texture row is optional: a panel without screen textures has none.
    Q_ASSERT(mGraphOn && mGraphType && mPickOn && mGain && mLuminance && mIlluminance && mBrightness && mDepth);

    connect(mGraphOn, &QCheckBox::toggled, this, &ScreenAnalyzeSection::graphToggled);
    connect(mGraphType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ScreenAnalyzeSection::graphTypeChanged);
    connect(mPickOn, &QCheckBox::toggled, this, &ScreenAnalyzeSection::pickToggled);
    connect(mGain, &QLineEdit::editingFinished, this, &ScreenAnalyzeSection::gainEditingFinished);
    // The texture widgets may be null, so each use of them in this class is guarded.
    if (mVisible)
        connect(mVisible, &QCheckBox::toggled, this, &ScreenAnalyzeSection::visibleToggled);
    if (mBlended)
        connect(mBlended, &QCheckBox::toggled, this, &ScreenAnalyzeSection::blendedToggled);
    if (auto *add = body->findChild<QToolButton *>(QStringLiteral("toolButton_AddFitTexture")))
        connect(add, &QToolButton::clicked, this, &ScreenAnalyzeSection::addTexture);
    if (auto *del = body->findChild<QToolButton *>(QStringLiteral("toolButton_DelFitTexture")))
        connect(del, &QToolButton::clicked, this, &ScreenAnalyzeSection::delTexture);
}

QString ScreenAnalyzeSection::tr2(const char *text) const
{
    // Options holds just a pointer to the context, so the text behind it must live as long as the
    // section; a class name from a meta object does.
    return QCoreApplication::translate(mOptions.context, text);
}

// Does nothing until the panel has set blockEdits; from then on each block(true) here is paired
// with a block(false) in the same method.
void ScreenAnalyzeSection::block(bool on)
{
    if (blockEdits)
        blockEdits(on);
}

// Stores the pair without touching a widget; the caller refreshes afterwards. Both pointers must
// belong to the same screen, because edits go into the model while the signals carry the scene
// object.
void ScreenAnalyzeSection::setScreen(SceneObject *sceneObj, ScreenShapeModel *model)
{
    mSceneObj = sceneObj;
    mModel = model;
}

// Writes defaults to the widgets alone. Without blocked signals the two texture switches would
// reach visibleToggled and blendedToggled and overwrite the flags of the shown screen.
void ScreenAnalyzeSection::reset()
{
    mMixin->setLineEditNumber(mGain, 1.0f, 2);
    mBrightness->horizontalHeader()->setVisible(true);
    mDepth->horizontalHeader()->setVisible(true);
    if (mVisible)
        mVisible->setChecked(false);
    if (mBlended)
        mBlended->setChecked(true);
}

void ScreenAnalyzeSection::refresh()
{
    if (!mModel)
        return;
    // The handlers that normally set the "On" and "Off" texts are blocked during a refresh, so the
    // texts are written here along with the checks.
    mPickOn->setChecked(mModel->mPickPointOn);
    mPickOn->setText(tr2(mModel->mPickPointOn ? "On" : "Off"));
    mGraphOn->setChecked(mModel->mGraphOn);
    mGraphOn->setText(tr2(mModel->mGraphOn ? "On" : "Off"));
    mMixin->setLineEditNumber(mGain, mModel->mScreenGain, 2);
    if (mOptions.comboFollowsGraphOnRefresh)
        mGraphType->setEnabled(mModel->mGraphOn);
    // A graph type the combo does not list shows as none.
    const int type = mModel->mAnalyzeGraph;
    // With four entries in the combo, type 3 selects the last one, while 4 or -1 falls back to
    // entry 0. The model keeps its own value.
    mGraphType->setCurrentIndex(type >= 0 && type < mGraphType->count() ? type : 0);
    if (mVisible)
        mVisible->setChecked(mModel->mTextureVisible);
    if (mBlended)
        mBlended->setChecked(mModel->mTextureBlended);
    showTextureFile();
    mLuminance->setText(totalText(mLuminanceTotal));
    mIlluminance->setText(totalText(mIlluminanceTotal));
}

void ScreenAnalyzeSection::showTextureFile()
{
    if (!mFile)
        return;
    // A missing screen and an empty path both show the placeholder, so the field's text must not
    // be read back as a path.
    mFile->setText(mModel && !mModel->mTexturePath.isEmpty() ? mModel->mTexturePath : tr2("-- Empty --"));
}

void ScreenAnalyzeSection::setGraphControlsEnabled(bool enabled)
{
    mGraphOn->setEnabled(enabled);
    // The type combo needs both conditions: enabling the controls while the graph switch is off
    // still leaves the combo disabled.
    mGraphType->setEnabled(enabled && mGraphOn->isChecked());
}

void ScreenAnalyzeSection::graphToggled(bool checked)
{
    mGraphOn->setText(tr2(checked ? "On" : "Off"));
    mGraphType->setEnabled(checked);
    storeSwitch(&ScreenShapeModel::mGraphOn, checked);
}

// The member pointer lets several switches share this one path. The repaint request goes out even
// when no screen is set.
void ScreenAnalyzeSection::storeSwitch(bool ScreenShapeModel::*flag, bool checked)
{
    if (mModel)
        mModel->*flag = checked;
    emit requestUpdateScene();
}

void ScreenAnalyzeSection::graphTypeChanged(int index)
{
    if (mModel)
        mModel->mAnalyzeGraph = index;
    // The combo's index is used directly as the enum value, so the order of its entries must match
    // AnalyzeGraphType.
    emit analyzeGraphTypeChanged(AnalyzeGraphType(index));
}

void ScreenAnalyzeSection::pickToggled(bool checked)
{
    mPickOn->setText(tr2(checked ? "On" : "Off"));
    if (mModel)
        mModel->mPickPointOn = checked;
    // Directly connected receivers run before the tables are rebuilt, so a change they make to
    // probeProjectors already shows in the rows below.
    emit pickActiveChanged(mSceneObj);
    updateScreenBrightness();
    updateScreenDepth();
    if (mOptions.pickRequestsUpdate)
        emit requestUpdateScene();
}

void ScreenAnalyzeSection::gainEditingFinished()
{
    if (!mModel)
        return;
    // Starts from the stored gain, so the value stays meaningful when the typed text is refused.
    float value = mModel->mScreenGain;
    const bool accepted = PanelKit::readFreeNumber(mNumberRegExp, mGain->text(), &value);
    // editingFinished also fires when the field merely loses focus; comparing with the stored gain
    // keeps that from being announced as a change.
    const bool changed = accepted && value != mModel->mScreenGain;
    if (changed)
        mModel->mScreenGain = value;
    // Runs for refused text too, which puts the stored gain back in the field and gives accepted
    // input its two decimals.
    mMixin->setLineEditNumber(mGain, mModel->mScreenGain, 2);
    if (changed) {
        emit screenGainChanged(mSceneObj);
        emit gainStored();
    }
}

// Needs no screen, unlike the brightness pass: the rows depend on probeProjectors and the length
// unit alone.
void ScreenAnalyzeSection::updateScreenDepth()
{
    clearRows(mDepth);
    // Rows are counted apart from the list because null entries are skipped: a list of A, null, B
    // fills rows 0 and 1.
    int row = 0;
    for (const ProjectorModel *prj : qAsConst(probeProjectors)) {
        if (!prj)
            continue;
        addProbeRow(mDepth, row, prj);
        const QString depth = QStringLiteral("%1 %2")
                                  .arg(QString::number(double(metreToUnit(prj->mProbeDistance, mLengthUnit)), 'f',
                                                       lengthUnitDecimals(mLengthUnit)),
                                       lengthUnitKey(mLengthUnit));
        mDepth->setItem(row, 1, centred(depth));
        ++row;
    }
}

void ScreenAnalyzeSection::updateScreenBrightness()
{
    // Without a screen the table and both totals stay as they were.
    if (!mModel)
        return;
    clearRows(mBrightness);
    // The sums restart on each pass. Projectors with 120.0 and 80.5 nit give "200.5", and an empty
    // list leaves 0, shown as "-".
    mLuminanceTotal = 0.0f;
    mIlluminanceTotal = 0.0f;
    int row = 0;
    for (const ProjectorModel *prj : qAsConst(probeProjectors)) {
        if (!prj)
            continue;
        addProbeRow(mBrightness, row, prj);
        mBrightness->setItem(row, 1, centred(QStringLiteral("%1 nit").arg(QString::number(double(prj->mNit), 'f', 1))));
        mBrightness->setItem(row, 2, centred(QStringLiteral("%1 lx").arg(QString::number(double(prj->mLux), 'f', 1))));
        mLuminanceTotal += prj->mNit;
        mIlluminanceTotal += prj->mLux;
        ++row;
    }
    block(true);
    mLuminance->setText(totalText(mLuminanceTotal));
    mIlluminance->setText(totalText(mIlluminanceTotal));
    block(false);
    // The screen keeps its latest totals for the layout readouts.
    mModel->mTotalNit = mLuminanceTotal;
    // The model's copies are written after the loop, so they hold complete sums and never a
    // partial one.
    mModel->mTotalLux = mIlluminanceTotal;
}

QString ScreenAnalyzeSection::textureFilter(const char *context, bool withVideo)
{
    // Upper-case patterns too: file dialogs may match names case-sensitively.
    QString patterns = QStringLiteral("*.%1 *.%2 *.%3").arg(QStringLiteral("png"), QStringLiteral("jpg"),
                                                           QStringLiteral("bmp"));
    if (withVideo)
        patterns += QStringLiteral(" *.mp4");
    // With video the result is "texture files (*.png *.jpg *.bmp *.mp4 *.PNG *.JPG *.BMP *.MP4)".
    // A translation has to keep the %1, or the patterns are lost.
    return QCoreApplication::translate(context, "texture files (%1)").arg(patterns + QLatin1Char(' ')
                                                                          + patterns.toUpper());
}

// Static and independent of the shown screen, so a panel can use the same dialog for its group
// texture. A cancelled dialog leaves the stored folder unchanged.
QString ScreenAnalyzeSection::chooseTextureFile(QWidget *parent, QSettings *settings, const char *context,
                                                bool withVideo)
{
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.caption = QCoreApplication::translate(context, "Select texture file");
    request.directory = settings->value(QStringLiteral("defaultProjectDir"), QString()).toString();
    request.start = FileDialogStart::Pictures;
    request.nameFilter = textureFilter(context, withVideo);
    const QString file = askFileName(parent, request);
    // The folder, as the project dialogs keep it.
    if (!file.isEmpty())
        settings->setValue(QStringLiteral("defaultProjectDir"), QFileInfo(file).absolutePath());
    return file;
}

// Shows the new file first, asks the receivers to load it and then checks the model for the
// outcome. The load has to finish within the emit: a queued receiver would look like a refusal and
// the display would be rolled back.
void ScreenAnalyzeSection::addTexture()
{
    if (!mModel || !mFile || !mVisible)
        return;
    const QString file = chooseTextureFile(mBody->window(), mSettings, mOptions.context);
    if (file.isEmpty())
        return;

    // Taken before the first change below, since these values are what a refused file is rolled
    // back to.
    const QString before = mFile->text();
    const bool visibleBefore = mVisible->isChecked();
    const bool graphEnabledBefore = mGraphOn->isEnabled();
    const bool comboEnabledBefore = mGraphType->isEnabled();
    const bool flagBefore = mModel->mTextureVisible;

    block(true);
    mFile->setText(file);
    // visibleToggled, which would do this, is blocked here, so the graph controls are disabled by
    // hand.
    setGraphControlsEnabled(false);
    mVisible->setChecked(true);
    block(false);
    mModel->mTextureVisible = true;
    ScreenShapeModel *model = mModel;
    emit loadScreenTexture(mSceneObj, file);
    // A receiver may have switched the panel to another screen during the load. The saved values
    // belong to the former one, so nothing is restored.
    if (model != mModel)
        return;
    // The receiver refused the file (and said why): what the add changed goes back.
    if (!(mModel->mTextureLoaded && mModel->mTexturePath == file)) {
        block(true);
        mFile->setText(before);
        mVisible->setChecked(visibleBefore);
        // The saved states are set directly; setGraphControlsEnabled would derive the combo's
        // state from the graph switch and could differ from what was there before.
        mGraphOn->setEnabled(graphEnabledBefore);
        mGraphType->setEnabled(comboEnabledBefore);
        block(false);
        mModel->mTextureVisible = flagBefore;
    }
}

void ScreenAnalyzeSection::delTexture()
{
    if (!mModel || !mFile || !mVisible)
        return;
    block(true);
    mFile->setText(tr2("-- Empty --"));
    if (mOptions.removeClearsVisible) {
        // Signals are blocked, so unchecking Visible does not free the graph controls by itself.
        setGraphControlsEnabled(true);
        mVisible->setChecked(false);
    }
    block(false);
    if (mOptions.removeClearsVisible)
        mModel->mTextureVisible = false;
    // The model's texture path is not cleared here; the receivers get the request with the visible
    // flag already settled.
    emit delScreenTexture(mSceneObj);
}

void ScreenAnalyzeSection::visibleToggled(bool checked)
{
    // A visible texture locks the graph controls, but the model's graph flag keeps its value for
    // when the texture is hidden again.
    setGraphControlsEnabled(!checked);
    storeSwitch(&ScreenShapeModel::mTextureVisible, checked);
}

void ScreenAnalyzeSection::blendedToggled(bool checked)
{
    storeSwitch(&ScreenShapeModel::mTextureBlended, checked);
}
