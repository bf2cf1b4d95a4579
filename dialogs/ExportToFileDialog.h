#pragma once
// Asks which kind of file the current view is output as: 0 DXF, 1 PNG, 2 PDF.
#include <QDialog>

namespace Ui {
class ExportToFileDialog;
}

class ExportToFileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExportToFileDialog(QWidget *parent = nullptr);
    ~ExportToFileDialog() override;

    // Runs the dialog; true when Export was pressed, format then holds the choice.
    static bool chooseFormat(int &format);

    int mFileFormat = 1;

private slots:
    void on_pushButton_Cancel_clicked();
    void on_pushButton_Export_clicked();
    void on_radioButton_PNG_clicked();
    void on_radioButton_DXF_clicked();
    void on_radioButton_PDF_clicked();

private:
    void initStyle();

    Ui::ExportToFileDialog *ui;
};
