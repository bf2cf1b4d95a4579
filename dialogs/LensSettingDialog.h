#pragma once
// Chooses a projector's lens among the model's official lenses and the
// user's custom lenses, and adds, edits and removes custom lenses. Every
// change of a custom lens is written to the store's file at once; the choice
// is left in the static values for the opener.
#include <QDialog>
#include <QModelIndex>
#include <QStringList>

class CustomLensModel;
class ProjectorModel;
struct CustomLens;

namespace Ui {
class LensSettingDialog;
}

class LensSettingDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MAX_CUSTOM_LENS = 5;

    explicit LensSettingDialog(QWidget *parent = nullptr);
    ~LensSettingDialog() override;

    // lenses: the official identifiers in display order; currentLens: a
    // custom part name when sIsCustomLens is set, else an official
    // identifier. False without a dialog when the projector's model belongs
    // to no brand or there is no custom lens store.
    static bool doSelectLens(const QStringList &lenses, const QString &currentLens, ProjectorModel *prj);

    static bool sIsCustomLens;
    static QString sCustomLensName;
    static QString sOfficialLensName;
    static int sCustomLensNumber;

    // Sets the dialog up for a projector as doSelectLens does before running
    // it; false when its model belongs to no brand.
    bool setProjector(const QStringList &lenses, const QString &currentLens, ProjectorModel *prj);

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void on_listWidget_Lens_clicked(const QModelIndex &index);
    void on_listWidget_Custom_clicked(const QModelIndex &index);
    void on_toolButton_Edit_toggled(bool checked);
    void on_toolButton_Undo_clicked();
    void on_toolButton_Accept_clicked();
    void on_toolButton_AddCustom_clicked();
    void on_toolButton_DelCustom_clicked();

private:
    void initStyle();
    void fillOfficialLensList(const QStringList &ids);
    void fillCustomLensList(CustomLensModel *store);
    void selectOfficialLens(const QString &id);
    void selectCustomLens(const QString &name);
    void refreshLensInfo();
    void setEditMode(bool on);
    void blockEditSignals(bool block);
    QString makeCustomLensName();
    bool isCustomLensName(const QString &name) const;
    bool isCustomLensNameRepeated(const QString &name, int skipIndex) const;
    bool isLensUsedByProjector(const QString &name) const;
    // The eight values of the property fields; a field without a number
    // takes the value of fallback. False when a field held no number.
    bool readLensFields(CustomLens &lens, const CustomLens &fallback) const;
    // The refusal of an edited lens, empty when it may be stored.
    QString checkEditedLens(const CustomLens &lens, bool numbersRead) const;
    void saveStore();
    void message(const QString &text);

    Ui::LensSettingDialog *ui;
    QString mPrjSeries;
    ProjectorModel *mProjector = nullptr;
    QStringList mOfficialLensNames;
    int mPrjBrand = -1;
    QString mReadOnlyStyleSheet;
    QString mEditStyleSheet;
};
