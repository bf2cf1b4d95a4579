#pragma once
// The about box: version, the first brand's supported models, notes on
// reading the results and the libraries the program uses.
#include <QDialog>

namespace Ui {
class InfoDialog;
}

class InfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InfoDialog(QWidget *parent = nullptr);
    ~InfoDialog() override;

    // Builds, fills and runs one about box modally.
    static void showInfo();

    void setVersion(const QString &version);
    // Lists every model of the first brand, each once, one per line.
    void fillSupportedModels();

    // The family when the system has it, else the fallback: the version label
    // names a system font that not every platform carries.
    static QString availableFontFamily(const QString &family, const QString &fallback);

private slots:
    void on_pushButton_Close_clicked();

private:
    Ui::InfoDialog *ui;
};
