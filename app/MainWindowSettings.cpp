// Language switch, the settings writers of "Config.ini" and the translated
// names of units and object kinds.
#include "MainWindow.h"

#include "widgets/PanelKit.h"
#include "ui_MainWindow.h"

#include "StartUp.h"
#include "widgets/TitleWidget.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QPushButton>

// Switches the language, stores single settings through saveConfigValue and gives units and object
// kinds their displayed names. A language slot calls setLanguage, which loads the translation and
// stores the choice. When Qt sends a LanguageChange event, changeEvent has the window's texts set
// again.
QString getUnitName(UnitType unit)
{
    return PanelKit::unitName(unit);
}

// The type is the index into names, so the order of the entries must match the type numbers: 3
// gives "Projector", while -1 and 18 give a null string. A name without a translation comes back
// as written here.
QString getObjTypeDisplayName(int type)
{
    // The blank names differ in length so that each has its own source text.
    static const char *const names[] = {"     ",     "Space",    "Block",       "Projector", "Lighting", "Camera",
                                        "Label",     "Flat",     "Curved",      "Fulldome",  "Halfdome", "Partialdome",
                                        "Horseshoe", "Cylinder", "Roundcave",   "Custom 3D", "    ",     "   "};
    if (type < 0 || type >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QCoreApplication::translate("MainWindow", names[type]);
}

void MainWindow::setLanguage(const QString &code)
{
    // Set first, because saveLanguageSetting stores this variable.
    language = code;
    loadTranslation(language);
    saveLanguageSetting();
}

void MainWindow::slotLangEnglish()
{
    setLanguage(QStringLiteral("en_US"));
}

void MainWindow::slotLangSimpleChinese()
{
    setLanguage(QStringLiteral("zh_CN"));
}

void MainWindow::slotLangJapanese()
{
    setLanguage(QStringLiteral("ja_JP"));
}

bool MainWindow::saveLanguageSetting()
{
    // A missing folder is only logged; the write is still tried and its result returned.
    if (!QDir(configDirectory()).exists())
        qCDebug(lcApp) << "DIR not exist: " << configDirectory();
    return saveConfigValue(QStringLiteral("Language"), language);
}

bool MainWindow::saveLengthUnitSetting()
{
    return saveConfigValue(QStringLiteral("LengthUnit"), lengthUnit);
}

bool MainWindow::saveDecimalPointSetting()
{
    return saveConfigValue(QStringLiteral("DecimalPoint"), decimalPointComma);
}

bool MainWindow::saveDefPrjBrandSetting()
{
    return saveConfigValue(QStringLiteral("DefPrjBrand"), globalSettings.defaultPrjBrand);
}

void MainWindow::changeEvent(QEvent *event)
{
    // Only once construction has built everything the retranslation touches.
    if (event->type() == QEvent::LanguageChange && mProject)
        retranslateMainWindow();
    QMainWindow::changeEvent(event);
}

// Edit signals stay blocked until the combo indexes are restored, so that changing texts does not
// pass for user input. Titles made at run time follow retranslateUi, which puts in the form's own
// texts.
void MainWindow::retranslateMainWindow()
{
    blockEditSignals(this, true);
    saveComboIndexes(this);
    mUi->retranslateUi(this);
    mSceneDockButton->setText(tr("Scene"));
    mInspectorDockButton->setText(tr("Inspector"));
    mSceneTitleBar->setTitle(tr("Scene"));
    mInspectorTitleBar->setTitle(tr("Inspector"));
    // The projector count stays on the dock title, its button and its title bar.
    const QString projectors = projectorsTitle();
    mUi->dockWidget_ProjectorList->setWindowTitle(projectors);
    mProjectorsDockButton->setText(projectors);
    mProjectorsTitleBar->setTitle(projectors);
    slotShowReady();
    showOverlapNote();
    restoreComboIndexes(this);
    blockEditSignals(this, false);
    updateWindowTitle(mProjectFileName, mModified);
}
