/*
 * Shows a title strip and turns clicks on its two tool buttons into signals, leaving the closing
 * or zooming to whoever is connected.
 */
#include "TitleWidget.h"
#include "ui_TitleWidget.h"

#include "widgets/StyleSheets.h"

TitleWidget::TitleWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TitleWidget)
{
    // Creates the child widgets used below and connects the on_ slots by object name, so renaming
    // a button or slot breaks the link.
    ui->setupUi(this);
    setStyleSheet(styleWidgetBase);
    // A QLabel is also a QFrame; its own later rule clears the grey ground.
    ui->frame_Title->setStyleSheet(QStringLiteral(
        "QFrame {background: rgb(105, 105, 105);border: 0px;border-top-left-radius:6px;border-top-right-radius:6px;border-bottom: 0px;}"
        "QLabel{color: white;background: transparent;font: bold;}"
        "QToolButton{border: 0px;background: transparent;min-width: 24px;min-height: 24px;max-width: 24px;max-height: 24px;}"
        "QToolButton#toolButton_Closure{image: url(:res/Icons/Left_icon_close_a.png);}"
        "QToolButton#toolButton_ZoomOut{image: url(:res/Icons/Left_icon_zoom_out_a.png);}"
        "QToolButton:hover{background: rgb(140, 140, 140);border-radius: 6px;}"));
}

TitleWidget::~TitleWidget()
{
    delete ui;
}

void TitleWidget::setTitle(const QString &title)
{
    ui->label_Title->setText(title);
}

void TitleWidget::on_toolButton_Closure_clicked()
{
    emit sigClose();
}

void TitleWidget::on_toolButton_ZoomOut_clicked()
{
    emit sigZoomOut();
}
