#pragma once
// Settings dialog: length unit and decimal separator (and the default brand,
// whose row stays hidden). doSetup writes the choices into the global
// settings and reports through the class-wide flags which of them changed.
#include <QDialog>

namespace Ui {
class SetupDialog;
}

class SetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SetupDialog(QWidget *parent = nullptr);
    ~SetupDialog() override;

    // Runs one dialog. True when confirmed: the globals then hold the choices.
    // False leaves the globals as they were.
    static bool doSetup();

    // Set for a choice whose value differs from the setting at opening;
    // cleared by doSetup only.
    static bool lengthUnitChanged;
    static bool defPrjBrandChanged;
    static bool decimalPointChanged;

private slots:
    void on_comboBox_LengthUnit_currentIndexChanged(int index);
    void on_comboBox_DefaultBrand_currentIndexChanged(int index);
    void on_comboBox_DecimalPoint_currentIndexChanged(int index);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();

private:
    // Shows the global settings without taking them for a user's change.
    void presetFromSettings();

    int mLengthUnit = 0;
    int mPrjBrand = 0;
    bool mCommaDecimalPoint = false;
    Ui::SetupDialog *ui;
};
