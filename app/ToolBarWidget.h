#pragma once
// The strip across the top of the main window: logo, product name and the
// buttons for settings, project menu, reset, file output, update check,
// language menu and the about box. Every document command leaves it as a
// signal; the settings dialog, update check and about box it opens itself.
#include "core/GlobalSettings.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class QEvent;
class QMenu;

namespace Ui {
class ToolBarWidget;
}

// The update checker behind the update button.
class UpdateChecker
{
public:
    virtual ~UpdateChecker() = default;
    virtual void startCheckUpdate() = 0;
};

class ToolBarWidget : public QWidget
{
    Q_OBJECT

public:
    // Output formats of the export chooser.
    enum ExportFormat : int { ExportDxf = 0, ExportPng = 1, ExportPdf = 2 };

    // Runs the export-format dialog modally: true when accepted, format then
    // holds the choice (it comes in as PNG, the dialog's default).
    using ExportFormatChooser = std::function<bool(int &format)>;
    // Creates the update checker on the first click of the update button; the
    // tool bar owns what it returns.
    using UpdateCheckerFactory = std::function<UpdateChecker *(QObject *owner)>;

    explicit ToolBarWidget(QWidget *parent = nullptr);
    ~ToolBarWidget() override;

    void setExportFormatChooser(ExportFormatChooser chooser);
    void setUpdateCheckerFactory(UpdateCheckerFactory factory);

    void initToolBarStyle();
    void createProjectMenu();
    void createLanguageMenu();
    // "en_US", "zh_CN" or "ja_JP" checks that language's action alone; any
    // other code changes nothing.
    void setLanguageChecked(const QString &code);

    QMenu *projectMenu() const { return mProjectMenu; }
    QMenu *languageMenu() const { return mLanguageMenu; }
    UpdateChecker *updateChecker() const { return mOta; }

signals:
    void sigLengthUnitChanged(UnitType unitType);
    void sigCommaDecimalPointChanged();
    void sigDefPrjBrandChanged(ProjectorBrand prjBrand);
    void sigNewProject();
    void sigOpenProject();
    void sigSaveProject();
    void sigSaveProjectAs();
    void sigExportProject();
    void sigImportProject();
    void sigResetScene();
    void sigOutputDxf();
    void sigOutputPng();
    void sigOutputPdf();
    void sigLangEnglish();
    void sigLangSimpleChinese();
    void sigLangJapanese();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_toolButton_Setup_clicked();
    void on_actionNewProject_triggered();
    void on_actionOpenProject_triggered();
    void on_actionSaveProject_triggered();
    void on_actionSaveProjectAs_triggered();
    void on_toolButton_Reset_clicked();
    void on_toolButton_ToPDF_clicked();
    void on_toolButton_OTA_clicked();
    void on_toolButton_UserGuide_clicked();
    void on_actionLangEnglish_triggered();
    void on_actionLangSimpleChinese_triggered();
    void on_actionLangJapanese_triggered();
    void on_actionExportProject_triggered();
    void on_actionImportProject_triggered();

private:
    // The step the export timer runs: at most one output per acceptance.
    void outputChosenFormat();

    Ui::ToolBarWidget *mUi;
    QMenu *mProjectMenu = nullptr;
    QMenu *mLanguageMenu = nullptr;
    UpdateChecker *mOta = nullptr;
    QTimer mExportTimer;
    int mExportFormat = ExportPng;
    bool mExportPending = false;
    QString mLanguageMenuStyle;
    ExportFormatChooser mExportFormatChooser;
    UpdateCheckerFactory mUpdateCheckerFactory;
};
