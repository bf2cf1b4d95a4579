#include "Logging.h"

// Warnings and worse by default; QT_LOGGING_RULES can turn on the rest.
Q_LOGGING_CATEGORY(lcCore, "trelvo.core", QtWarningMsg)
Q_LOGGING_CATEGORY(lcProjection, "trelvo.projection", QtWarningMsg)
Q_LOGGING_CATEGORY(lcWidgets, "trelvo.widgets", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDxf, "trelvo.dxf", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUpdate, "trelvo.update", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDialogs, "trelvo.dialogs", QtWarningMsg)
Q_LOGGING_CATEGORY(lcView3d, "trelvo.view3d", QtWarningMsg)
Q_LOGGING_CATEGORY(lcScreenPanels, "trelvo.screenpanels", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPrjPanel, "trelvo.prjpanel", QtWarningMsg)
Q_LOGGING_CATEGORY(lcObjPanels, "trelvo.objpanels", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTree, "trelvo.tree", QtWarningMsg)
Q_LOGGING_CATEGORY(lcApp, "trelvo.app", QtWarningMsg)
