#pragma once
// A dialog with a text line, a progress bar and a Cancel button. Its owner
// creates it, shows it without a modal loop of its own and updates it while
// working; Cancel hides it and tells the owner through canceled().
#include <QDialog>

class QProgressBar;

namespace Ui {
class ProgressDialog;
}

class ProgressDialog : public QDialog
{
    Q_OBJECT

public:
    ProgressDialog(const QString &title, const QString &text, int minimum, int maximum,
                   QWidget *parent = nullptr);
    ~ProgressDialog() override;

    void setText(const QString &text);
    QProgressBar *progressBar() const;

    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setValue(int value);

    int minimum() const { return mMinimum; }
    int maximum() const { return mMaximum; }
    int value() const { return mValue; }

signals:
    // Only the Cancel button raises it; Escape or closing the window does not.
    void canceled();

private slots:
    void on_pushButton_Cancel_clicked();

private:
    Ui::ProgressDialog *ui;
    int mMinimum;
    int mMaximum;
    int mValue = 0;
};
