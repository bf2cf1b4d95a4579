#pragma once
// The update check's progress window: the shell's progress dialog, made
// window-modal, with its Cancel passed on to the check.
#include "UpdateProgressView.h"

#include <memory>

class ProgressDialog;

class ProgressDialogView : public UpdateProgressView
{
public:
    ProgressDialogView();
    ~ProgressDialogView() override;

    void setText(const QString &text) override;
    QProgressBar *progressBar() override;
    void showView() override;
    void closeView() override;
    void setCancelHandler(std::function<void()> handler) override;

    ProgressDialog *dialog() const { return mDialog.get(); }

private:
    std::unique_ptr<ProgressDialog> mDialog;
};
