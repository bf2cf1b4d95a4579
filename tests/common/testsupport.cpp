#include "testsupport.h"

#include "app/widgets/ConfirmDialog.h"
#include "core/MessageHelpers.h"

#include <QDebug>

namespace testsupport {
void initTestEnvironment()
{
    // The program's dialog is installed as at start-up (an empty responder
    // restores it), but no test may block on it: messages answer with their
    // default.
    installConfirmDialog();
    setMessageResponder([](const QString &title, const QString &text, int, int defaultButton) {
        qDebug().noquote() << "message:" << title << "-" << text;
        return defaultButton;
    });
}
} // namespace testsupport
