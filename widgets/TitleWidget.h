#pragma once
// Title bar of a dock: its title and two buttons that ask the owner to float
// or to close the dock. The bar itself never moves or hides anything.
#include <QWidget>

namespace Ui {
class TitleWidget;
}

class TitleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TitleWidget(QWidget *parent = nullptr);
    ~TitleWidget() override;

    void setTitle(const QString &title);

signals:
    void sigClose();
    void sigZoomOut();

private slots:
    void on_toolButton_Closure_clicked();
    void on_toolButton_ZoomOut_clicked();

private:
    Ui::TitleWidget *ui;
};
