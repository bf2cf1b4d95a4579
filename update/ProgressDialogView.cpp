/*
 * Wraps one dialog, created with the view and destroyed with it, and forwards the view's calls to
 * it.
 */
#include "ProgressDialogView.h"

#include "widgets/ProgressDialog.h"

#include <QCoreApplication>

ProgressDialogView::ProgressDialogView()
    : mDialog(std::make_unique<ProgressDialog>(QCoreApplication::translate("OTA", "Check Update"),
                                               QCoreApplication::translate("OTA", "Updating in progress..."), 0, 100,
                                               nullptr))
{
    mDialog->setWindowModality(Qt::WindowModal);
}

// Defined here because destroying the unique_ptr needs the complete ProgressDialog type, which the
// header only declares.
ProgressDialogView::~ProgressDialogView() = default;

void ProgressDialogView::setText(const QString &text)
{
    mDialog->setText(text);
}

QProgressBar *ProgressDialogView::progressBar()
{
    return mDialog->progressBar();
}

void ProgressDialogView::showView()
{
    mDialog->show();
    mDialog->raise();
    mDialog->activateWindow();
}

void ProgressDialogView::closeView()
{
    mDialog->close();
}

void ProgressDialogView::setCancelHandler(std::function<void()> handler)
{
    // The dialog is also the context object, so the connection ends with it. Each call adds a
    // connection: after two calls, one Cancel runs both handlers.
    QObject::connect(mDialog.get(), &ProgressDialog::canceled, mDialog.get(), std::move(handler));
}
