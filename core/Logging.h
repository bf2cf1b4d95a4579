#pragma once
// The program's log, one category per library ("trelvo.<library>").
// Diagnostic lines go to qCDebug(lcX) with the library's category: off
// unless QT_LOGGING_RULES turns them on ("trelvo.*.debug=true" for all,
// "trelvo.view3d.debug=true" for one library). Failures the user need not
// see go to qCWarning(lcX), which is on. What the user must see goes through
// the message helpers, never the log.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)
Q_DECLARE_LOGGING_CATEGORY(lcProjection)
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
Q_DECLARE_LOGGING_CATEGORY(lcDxf)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)
Q_DECLARE_LOGGING_CATEGORY(lcView3d)
Q_DECLARE_LOGGING_CATEGORY(lcScreenPanels)
Q_DECLARE_LOGGING_CATEGORY(lcPrjPanel)
Q_DECLARE_LOGGING_CATEGORY(lcObjPanels)
Q_DECLARE_LOGGING_CATEGORY(lcTree)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
