#pragma once
// Chooses a brand, type, model, optional lens and count of projectors to add
// to a screen, with distance, throw-ratio and luminance filters. The dialog
// adds nothing itself: its choice stays in the statics for the opener.
#include <QDialog>
#include <QPair>
#include <QStringList>

class ScreenShapeModel;

namespace Ui {
class AddProjectorDialog;
}

class AddProjectorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddProjectorDialog(ScreenShapeModel *screen, QWidget *parent = nullptr);
    ~AddProjectorDialog() override;

    static bool doAddProjector(ScreenShapeModel *screen);

    static int sPrjBrand;
    static QString sPrjModelName;
    static QString sLensName;
    static int sPrjCount;

private slots:
    void on_comboBox_SelType_currentIndexChanged(int index);
    void on_comboBox_SelModel_currentIndexChanged(const QString &text);
    void on_spinBox_Repeating_valueChanged(int value);
    void on_checkBox_FilterPjnDistance_toggled(bool on);
    void on_spinBox_FilterPjnDistance_valueChanged(double value);
    void on_spinBox_MinThrowRatio_valueChanged(double value);
    void on_spinBox_MaxThrowRatio_valueChanged(double value);
    void on_checkBox_FilterThrowRatio_toggled(bool on);
    void on_comboBox_Brand_currentIndexChanged(int index);
    void on_comboBox_OptionalLens_currentIndexChanged(const QString &text);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void on_checkBox_LayoutAssist_toggled(bool on);
    void on_spinBox_MinLuminance_valueChanged(double value);
    void on_spinBox_MaxLuminance_valueChanged(double value);

private:
    void initStyle();
    void initFilterValues();
    void setBrandItems();
    void setSelTypesByBrand();
    void setSelModelsByType(int typeIndex);
    void setOptionalLensByModelName(int brand, const QString &modelName);
    void setLensToolTip(int brand, const QString &lensName);
    QPair<float, float> getThrowDistanceRange(const QString &modelName) const;
    void doFilter();
    void doFilterLuminance();

    // The distance and throw-ratio filters that are on pass for these ranges.
    bool passesRanges(const QPair<float, float> &distance, const QPair<float, float> &throwRatio) const;
    bool passesLuminance(const QString &modelName, const QPair<float, float> &throwRatio) const;
    // A lens's two ranges; false when the brand's lens database holds no
    // complete entry of it.
    bool lensRanges(int brand, const QString &lensName, QPair<float, float> &distance,
                    QPair<float, float> &throwRatio) const;
    // Brightness, distance range and luminance fields of a model (step 1 when
    // withBrightness) with the current lens.
    void showModelFacts(const QString &modelName, bool withBrightness);
    void showRangeFacts(bool known, const QPair<float, float> &distance, const QPair<float, float> &throwRatio);

    Ui::AddProjectorDialog *ui;
    int mTypeIndexes[2] = {4, 2};
    QStringList mLensNames;
    bool mIsFilterPjnDistance = false;
    float mFilterPjnDistance = 3.0f;
    bool mIsFilterThrowRatio = false;
    float mMinThrowRatio = 1.54f;
    float mMaxThrowRatio = 1.93f;
    bool mIsLayoutAssist = false;
    float mMinLuminance = 300.0f;
    float mMaxLuminance = 350.0f;
    float mLayoutDistance = 5.0f;
    ScreenShapeModel *mScreen;
    float mDefMinLuminance = 300.0f;
    float mDefMaxLuminance = 350.0f;
};
