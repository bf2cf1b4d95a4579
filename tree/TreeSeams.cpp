/*
 * Sends a number request to the installed function or, when none is set, to Qt's input dialog. On
 * the dialog path *result is written after confirmation alone, so cancelling leaves it unchanged.
 */
#include "TreeSeams.h"

#include <QInputDialog>

namespace {
IntAsker &intAsker()
{
    static IntAsker asker;
    return asker;
}
} // namespace

void setIntAsker(IntAsker asker)
{
    intAsker() = std::move(asker);
}

bool askInt(QWidget *parent, const IntRequest &request, int *result)
{
    if (intAsker())
        return intAsker()(parent, request, result);
    bool ok = false;
    const int value = QInputDialog::getInt(parent, request.title, request.label, request.value, request.minimum,
                                           request.maximum, request.step, &ok);
    if (ok && result)
        *result = value;
    return ok;
}
