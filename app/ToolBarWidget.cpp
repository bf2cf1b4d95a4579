/*
 * Builds the tool bar's styles and menus, then turns clicks into signals for the rest of the
 * program. Settings are announced from the globals after the dialog has written them, and a
 * language choice moves the check mark before its signal goes out. File output takes a detour: the
 * chooser stores a format and a pending flag, and a single-shot timer later emits the matching
 * signal. The chooser and the update checker come from functions installed from outside; without
 * them their buttons only write a log line.
 */
#include "ToolBarWidget.h"
#include "ui_ToolBarWidget.h"

#include "InfoDialog.h"
#include "SetupDialog.h"
#include "widgets/StyleSheets.h"
#include "core/MessageHelpers.h"
#include "core/Logging.h"

#include <QDebug>
#include <QEvent>
#include <QMenu>
#include <QPixmap>

ToolBarWidget::ToolBarWidget(QWidget *parent)
    : QWidget(parent)
    , mUi(new Ui::ToolBarWidget)
{
    // Creates the child widgets and actions used below, and also connects the on_..._... slots by
    // object name, so renaming a widget, action or slot on one side only breaks the link silently.
    mUi->setupUi(this);
    // Has to precede the language menu's styling below, because it fills mLanguageMenuStyle.
    initToolBarStyle();

    const QPixmap logo(QStringLiteral(":/res/Icons/QZ_Logo_white.png"));
    mUi->label->setPixmap(logo.scaled(158, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    createProjectMenu();
    mUi->toolButton_ProjectFile->setPopupMode(QToolButton::MenuButtonPopup);
    mUi->toolButton_ProjectFile->setMenu(mProjectMenu);
    mProjectMenu->setStyleSheet(styleMenu);

    createLanguageMenu();
    mUi->toolButton_Language->setPopupMode(QToolButton::MenuButtonPopup);
    mUi->toolButton_Language->setMenu(mLanguageMenu);
    mLanguageMenu->setStyleSheet(mLanguageMenuStyle);

    mExportTimer.setSingleShot(true);
    connect(&mExportTimer, &QTimer::timeout, this, &ToolBarWidget::outputChosenFormat);
}

ToolBarWidget::~ToolBarWidget()
{
    // Runs before the QWidget base deletes its children, so a checker that is also a QObject child
    // of this bar leaves the child list first and is not deleted twice.
    delete mOta;
    delete mUi;
}

void ToolBarWidget::setExportFormatChooser(ExportFormatChooser chooser)
{
    mExportFormatChooser = std::move(chooser);
}

// Matters only until a checker exists: once mOta is set, a newly installed factory is not called.
void ToolBarWidget::setUpdateCheckerFactory(UpdateCheckerFactory factory)
{
    mUpdateCheckerFactory = std::move(factory);
}

void ToolBarWidget::initToolBarStyle()
{
    mUi->frame_Toolbar->setStyleSheet(
        QStringLiteral("QFrame {border: 0px;background: rgb(20, 20, 20);}"
                       "QToolButton{background: rgb(20, 20, 20);border: 0px;min-width: 32px;min-height: 32px;max-width: 32px;max-height: 32px;}"
                       "QToolButton:hover{background: rgb(70, 70, 70);border-radius: 6px;}")
        + styleToolTip);
    mUi->label_ProgramName->setStyleSheet(QStringLiteral(
        "QLabel {color: white;background: transparent;font: bold 12pt \"OmbraSans\";padding-right: 5px; padding-left: 5px;padding-bottom: 0px;}"));
    mUi->label_ProgramName->setAlignment(Qt::AlignVCenter);
    // The popupMode value 1 is MenuButtonPopup, the mode the constructor gives both menu buttons.
    const QString menuButton = QStringLiteral(
        "QToolButton::menu-arrow {image: none;}"
        "QToolButton[popupMode=\"1\"] {padding-top: 0px;padding-right: 0px;}"
        "QToolButton::menu-button {border: 0px;width: 24px;}"
        "QToolButton::menu-indicator{image: none;}");
    mUi->toolButton_ProjectFile->setStyleSheet(menuButton + styleMenu);
    mUi->toolButton_Language->setStyleSheet(menuButton);
    mUi->frame_Gradient->setStyleSheet(styleGradientFrame);
    mLanguageMenuStyle = QStringLiteral(
        "QMenu{font: Normal 11pt \"OmbraSans\";background: rgb(20, 20, 20);border-radius: 6px;border: 0px;color: white;margin: 3px;}"
        "QMenu::item{padding: 2px 25px 2px 20px;border-color: rgb(255, 255, 0);}"
        "QMenu::item:selected{border: 0px;background: rgb(36, 36, 36);color: white;}"
        "QMenu::item:checked{border: 0px;background: transparent;color: rgb(255, 153, 40);}"
        "QMenu::item:disabled{color: gray;selection-background-color:rgb(20, 20, 20);}"
        "QMenu::item:!enabled:selected{border: 0px;color: gray;background: rgb(20, 20, 20);}"
        "QMenu::indicator:non-exclusive:checked {image: none;}");
}

void ToolBarWidget::createProjectMenu()
{
    // The menu belongs to the tool bar, while its actions come from the form. A second call would
    // build another menu that the button does not show.
    mProjectMenu = new QMenu(this);
    mProjectMenu->addAction(mUi->actionNewProject);
    mProjectMenu->addAction(mUi->actionOpenProject);
    mProjectMenu->addAction(mUi->actionSaveProject);
    mProjectMenu->addAction(mUi->actionSaveProjectAs);
    mProjectMenu->addSeparator();
    mProjectMenu->addAction(mUi->actionImportProject);
    mProjectMenu->addAction(mUi->actionExportProject);
}

void ToolBarWidget::createLanguageMenu()
{
    mLanguageMenu = new QMenu(this);
    mLanguageMenu->addAction(mUi->actionLangEnglish);
    mLanguageMenu->addAction(mUi->actionLangSimpleChinese);
    mLanguageMenu->addAction(mUi->actionLangJapanese);
    // Takes the global language as it stands now, so the settings must be loaded before the tool
    // bar is built.
    setLanguageChecked(language);
}

void ToolBarWidget::setLanguageChecked(const QString &code)
{
    const struct {
        const char *code;
        QAction *action;
    } table[] = {
        {"en_US", mUi->actionLangEnglish},
        {"zh_CN", mUi->actionLangSimpleChinese},
        {"ja_JP", mUi->actionLangJapanese},
    };
    // Looks for the code before touching any action; a single pass would clear every check mark on
    // an unknown code such as "fr_FR".
    bool known = false;
    for (const auto &entry : table)
        known = known || code == QLatin1String(entry.code);
    if (!known)
        return;
    for (const auto &entry : table)
        entry.action->setChecked(code == QLatin1String(entry.code));
}

void ToolBarWidget::on_toolButton_Setup_clicked()
{
    // The change flags are read only after a confirmation. By then the globals hold the new
    // values, which the unit and brand signals carry along.
    if (!SetupDialog::doSetup())
        return;
    if (SetupDialog::lengthUnitChanged)
        emit sigLengthUnitChanged(static_cast<UnitType>(lengthUnit));
    if (SetupDialog::decimalPointChanged)
        emit sigCommaDecimalPointChanged();
    if (SetupDialog::defPrjBrandChanged)
        emit sigDefPrjBrandChanged(static_cast<ProjectorBrand>(globalSettings.defaultPrjBrand));
}

void ToolBarWidget::on_actionNewProject_triggered()
{
    emit sigNewProject();
}

void ToolBarWidget::on_actionOpenProject_triggered()
{
    emit sigOpenProject();
}

void ToolBarWidget::on_actionSaveProject_triggered()
{
    emit sigSaveProject();
}

void ToolBarWidget::on_actionSaveProjectAs_triggered()
{
    emit sigSaveProjectAs();
}

void ToolBarWidget::on_actionExportProject_triggered()
{
    emit sigExportProject();
}

void ToolBarWidget::on_actionImportProject_triggered()
{
    emit sigImportProject();
}

void ToolBarWidget::on_toolButton_Reset_clicked()
{
    const int answer = showQuestionBox(tr("Confirm"), tr("Do you want to reset the scene?"),
                                       MsgYes | MsgNo, MsgYes);
    if (answer == MsgYes)
        emit sigResetScene();
}

void ToolBarWidget::on_toolButton_ToPDF_clicked()
{
    if (!mExportFormatChooser) {
        qCDebug(lcApp) << "on_toolButton_ToPDF_clicked: no export-format dialog";
        // Clearing the flag also drops an earlier accepted output whose timer has not fired yet.
        mExportPending = false;
        return;
    }
    int format = ExportPng;
    if (!mExportFormatChooser(format)) {
        mExportPending = false;
        return;
    }
    // The output starts once the dialog has closed and the view is uncovered.
    mExportFormat = format;
    mExportPending = true;
    // Starting a running timer restarts it, so two acceptances within 200 ms produce one output,
    // in the later format.
    mExportTimer.start(200);
}

void ToolBarWidget::outputChosenFormat()
{
    mExportTimer.stop();
    if (!mExportPending)
        return;
    // Cleared before the signal, so a receiver that runs its own event loop or comes back here
    // cannot trigger the same output twice.
    mExportPending = false;
    switch (mExportFormat) {
    case ExportDxf:
        emit sigOutputDxf();
        break;
    case ExportPng:
        emit sigOutputPng();
        break;
    case ExportPdf:
        emit sigOutputPdf();
        break;
    // The chooser may hand back any integer; one outside the three formats ends the request
    // without a signal.
    default:
        break;
    }
}

void ToolBarWidget::on_toolButton_OTA_clicked()
{
    if (!mOta) {
        if (!mUpdateCheckerFactory) {
            qCDebug(lcApp) << "on_toolButton_OTA_clicked: no update checker";
            return;
        }
        mOta = mUpdateCheckerFactory(this);
        // A factory that returns null leaves mOta empty, so the next click asks it again; a
        // checker once made is reused for later clicks.
        if (!mOta)
            return;
    }
    mOta->startCheckUpdate();
}

void ToolBarWidget::on_toolButton_UserGuide_clicked()
{
    InfoDialog::showInfo();
}

void ToolBarWidget::on_actionLangEnglish_triggered()
{
    // A click toggles a checkable action before this slot runs, so picking the current language
    // again would remove its mark. Setting all three marks here puts it back and clears the
    // others.
    setLanguageChecked(QStringLiteral("en_US"));
    emit sigLangEnglish();
}

void ToolBarWidget::on_actionLangSimpleChinese_triggered()
{
    setLanguageChecked(QStringLiteral("zh_CN"));
    emit sigLangSimpleChinese();
}

void ToolBarWidget::on_actionLangJapanese_triggered()
{
    setLanguageChecked(QStringLiteral("ja_JP"));
    emit sigLangJapanese();
}

void ToolBarWidget::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. The form's texts are then set
    // again in the new language, and the base class still receives the event.
    if (event->type() == QEvent::LanguageChange)
        mUi->retranslateUi(this);
    QWidget::changeEvent(event);
}
