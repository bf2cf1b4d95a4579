#pragma once
// Edits the six margins kept between an imported model and the room's walls,
// floor and ceiling. Every edit writes its margin at once; the dialog itself
// changes nothing in the scene.
#include "widgets/MyBaseUIWidget.h"

#include <QDialog>

class QAbstractSlider;
class QDoubleSpinBox;

namespace Ui {
class RearrangeSpaceDialog;
}

// Margins in metres, 0 at program start.
extern float spaceMarginLeft;
extern float spaceMarginRight;
extern float spaceMarginFront;
extern float spaceMarginBack;
extern float spaceMarginTop;
extern float spaceMarginBottom;

class RearrangeSpaceDialog : public QDialog, public MyBaseUIWidget
{
    Q_OBJECT

public:
    explicit RearrangeSpaceDialog(QWidget *parent = nullptr);
    ~RearrangeSpaceDialog() override;

    static bool doRearrangeSpace(bool resetMargins);
    static void resetMargins();

    void loadMargins();

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void on_slider_Left_valueChanged(int value);
    void on_spinBox_Left_valueChanged(double value);
    void on_slider_Right_valueChanged(int value);
    void on_spinBox_Right_valueChanged(double value);
    void on_slider_Front_valueChanged(int value);
    void on_spinBox_Front_valueChanged(double value);
    void on_slider_Back_valueChanged(int value);
    void on_spinBox_Back_valueChanged(double value);
    void on_slider_Top_valueChanged(int value);
    void on_spinBox_Top_valueChanged(double value);
    void on_slider_Bottom_valueChanged(int value);
    void on_spinBox_Bottom_valueChanged(double value);
    void on_pushButton_Reset_clicked();

private:
    void initStyle();
    void setRanges();
    void updateUnitLabels();
    void onSliderValueChanged(QAbstractSlider *slider, int value, QDoubleSpinBox *spin, float *margin);
    void onSpinValueChanged(QDoubleSpinBox *spin, float value, QAbstractSlider *slider, float *margin);

    Ui::RearrangeSpaceDialog *ui;
    int mUnitType = 0;
    int mDecimals = 2;
};
