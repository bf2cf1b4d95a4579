#pragma once
// The dark theme: one read-only sheet per widget type. Classes apply the ones
// they need with setStyleSheet, alone or concatenated.
#include <QString>
#include <QStringList>

extern const QString styleWidgetBase;
extern const QString styleSlider;
extern const QString styleCheckBox;
extern const QString styleComboBox;
extern const QString styleSpinBox;
extern const QString styleDarkBackground;
extern const QString styleGroupFrame;
extern const QString styleRadioButton;
extern const QString styleItemToolButtons;
extern const QString stylePanelPushButton;
extern const QString styleTableView;
extern const QString styleBoxedLineEdit;
extern const QString styleUnderlineLineEdit11;
extern const QString styleUnderlineLineEdit10;
extern const QString styleMenu;
extern const QString styleToolTip;
extern const QString styleProgressBar;
extern const QString styleProgressDialog;
extern const QString styleScrollBar;
extern const QString styleGradientFrame;
extern const QString styleDialogPushButton;
extern const QString styleOutlinePushButton;
// The program's own file dialogs, readable on the dark theme whatever their
// parent's sheets say.
extern const QString styleFileDialog;

// All shared sheets in declaration order (for checks over the whole theme).
QStringList allStyleSheets();
