#include "testsupport.h"

#include "core/MessageHelpers.h"

#include <QDebug>

namespace testsupport {
void initTestEnvironment()
{
    // No test may block on a modal dialog: messages answer with their default.
    setMessageResponder([](const QString &title, const QString &text, int, int defaultButton) {
        qDebug().noquote() << "message:" << title << "-" << text;
        return defaultButton;
    });
}
} // namespace testsupport
