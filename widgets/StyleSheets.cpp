/*
 * Holds the theme as Qt style sheet text, built once at program start. Constants are initialised
 * from top to bottom, so a sheet that joins others must stand below them, as the base and file
 * dialog sheets do. Order between source files is not fixed: a global elsewhere cannot count on
 * these strings being filled. The header's extern declarations give the const strings external
 * linkage, so it must be included here. Within a sheet, the more specific selector wins and,
 * between equals, the later rule, so the order of rules matters too.
 */
#include "StyleSheets.h"

// Before the base sheet, which includes them.
const QString styleCheckBox = QStringLiteral(
    "QCheckBox{background: transparent;}"
    "QCheckBox::indicator:checked{image: url(:res/Icons/Left_icon_block_tick.png);}"
    "QCheckBox::indicator:unchecked{image: url(:res/Icons/Left_icon_block.png);}"
    "QCheckBox[accessibleName=checkbox_switch]::indicator:checked{image: url(:res/Icons/Left_icon_open.png);}"
    "QCheckBox[accessibleName=checkbox_switch]::indicator:unchecked{image: url(:res/Icons/Left_icon_close.png);}");

// Both states share the 15 by 15 pixel indicator, so switching the image does not move the text.
// The unchecked image's path contains a space and must match the resource name exactly.
const QString styleRadioButton = QStringLiteral(
    "QRadioButton::indicator{width: 15px;height: 15px;}"
    "QRadioButton::indicator::checked{image: url(:res/Icons/Left_icon_selected.png);}"
    "QRadioButton::indicator::unchecked{image: url(:res/Icons/Left_iconNot selected.png);}");

// Every panel and dialog starts from it: the dark ground, the font, and check
// boxes and radio buttons that show on that ground whatever the sheets below
// them say.
const QString styleWidgetBase =
    QStringLiteral("*{font: Normal 11pt \"OmbraSans\";background-color: rgb(20, 20, 20);color: white;}")
    + styleCheckBox + styleRadioButton;

// The groove is 2 pixels high and the handle's margin of -4 pixels lets it reach past the groove
// above and below: 2 + 4 + 4 = 10 pixels. The sub-page is the part before the handle, orange or,
// when disabled, grey; the add-page after it looks the same in both states. Groove, handle and
// page rules cover horizontal sliders only.
const QString styleSlider = QStringLiteral(
    "QSlider:hover{background:transparent; height: 8px; border-radius: 0px;}"
    "QSlider::groove:horizontal{background:transparent; height: 2px; border-radius: 0px;}"
    "QSlider::handle:horizontal{background: transparent;border: 0px;image: url(:res/Icons/Left_icon_bar_round.png); margin: -4px 0}"
    "QSlider::handle:horizontal:disabled{background: transparent;border: 0px;image: url(:res/Icons/Left_icon_bar_round_gray.png); margin: -4px 0}"
    "QSlider::add-page:horizontal{background:rgb(200, 200, 200);}"
    "QSlider::sub-page:horizontal{background:rgb(255, 153, 40);}"
    "QSlider::sub-page:horizontal:disabled{background:rgb(110, 110, 110);}");

// The drop-down list is a separate item view, hence the view rules. The QListView selectors stand
// alone: set on a panel, this sheet also restyles list views that belong to no combo box. The last
// rule names QComboBox as ancestor and so reaches only the popup.
const QString styleComboBox = QStringLiteral(
    "QComboBox{border: 2px solid #9B9B9B;border-radius:3px;font: normal 11pt \"OmbraSans\";margin: -1px;padding-left: 4px;}"
    "QComboBox::down-arrow {border: 1px solid #9B9B9B;image: url(:res/Icons/Left_icon_arrow.png);width: 16px;height: 24px;}"
    "QComboBox::drop-down {border: 0px;}"
    "QListView{outline: 0;}"
    "QListView::item:hover{background: rgb(50, 50, 50);}"
    "QListView::item:selected{background: rgb(50, 50, 50);}"
    "QComboBox QAbstractItemView {font: normal 11pt \"OmbraSans\";border: 1px solid rgb(90, 90, 90);background: rgb(20, 20, 20);}");

// Integer and decimal spin boxes are listed side by side because neither class derives from the
// other. The disabled rule outweighs the first one through its extra state, turning the field from
// dark to nearly white with grey text.
const QString styleSpinBox = QStringLiteral(
    "QDoubleSpinBox, QSpinBox {background-color: rgb(20, 20, 20); color: white;border-bottom: 1px solid rgb(200, 200, 200);border-radius:3px;font: normal 10pt \"OmbraSans\";width: 50px}"
    "QSpinBox::up-button, QSpinBox::up-arrow,QDoubleSpinBox::up-button, QDoubleSpinBox::up-arrow{image: url(:res/Icons/Left_icon_button_up_1.png);}"
    "QSpinBox::down-button, QSpinBox::down-arrow,QDoubleSpinBox::down-button, QDoubleSpinBox::down-arrow{image: url(:res/Icons/Left_icon_button_down_1.png);}"
    "QDoubleSpinBox:disabled, QSpinBox:disabled {background-color: #FAFAFA; color: gray;border-bottom: 1px solid rgb(160, 160, 160);}");

// A bare declaration without a selector, which Qt applies to the widget and its descendants alike.
// It has to be set alone: joined to sheets made of selector blocks, the result does not parse.
const QString styleDarkBackground = QStringLiteral("background-color: rgb(20, 20, 20);");

// QFrame also matches its subclasses, labels and item views among them, so those inside a group
// lose their border and take the lighter ground too. Tool buttons are no frames; being
// transparent, they let that ground show through.
const QString styleGroupFrame = QStringLiteral(
    "QFrame {border: 0px;background-color: rgb(50, 50, 50);color:white;}"
    "QToolButton{background-color: transparent;}");


// A button gets its look from its accessibleName, compared exactly, so one without a listed name
// is left alone. Qt reads the property when it polishes the widget; a name changed later needs
// another unpolish and polish to show. Equal minimum and maximum sizes fix the buttons at 32 by 32
// pixels, or 24 by 28 for expand_item. Hovering over expand_item changes only the ground, so the
// arrow keeps showing whether it is checked.
const QString styleItemToolButtons = QStringLiteral(
    "QToolButton[accessibleName=edit_item],QToolButton[accessibleName=accept_item],QToolButton[accessibleName=undo_item],QToolButton[accessibleName=add_item],QToolButton[accessibleName=del_item]{border: 0px;min-width: 32px;min-height: 32px;max-width: 32px;max-height: 32px;}"
    "QToolButton[accessibleName=add_item]{image: url(:res/Icons/Left_icon_add.png);}"
    "QToolButton[accessibleName=add_item]:hover{image: url(:res/Icons/Left_icon_add_down.png);}"
    "QToolButton[accessibleName=del_item]{image: url(:res/Icons/Left_icon_delete.png);}"
    "QToolButton[accessibleName=del_item]:hover{image: url(:res/Icons/Left_icon_delete_down.png);}"
    "QToolButton[accessibleName=edit_item]{image: url(:res/Icons/Left_icon_Edit.png);}"
    "QToolButton[accessibleName=edit_item]:hover{image: url(:res/Icons/Left_icon_Edit_down.png);}"
    "QToolButton[accessibleName=accept_item]{image: url(:res/Icons/Right_icon_tick.png);}"
    "QToolButton[accessibleName=accept_item]:hover{image: url(:res/Icons/Right_icon_tick_down.png);}"
    "QToolButton[accessibleName=accept_item]:disabled{image: url(:res/Icons/Right_icon_tick_gray.png);}"
    "QToolButton[accessibleName=undo_item]{image: url(:res/Icons/Right_icon_return.png);}"
    "QToolButton[accessibleName=undo_item]:hover{image: url(:res/Icons/Right_icon_return_down.png);}"
    "QToolButton[accessibleName=undo_item]:disabled{image: url(:res/Icons/Right_icon_return_gray.png);}"
    "QToolButton[accessibleName=expand_item]{border: 0px;min-width: 24px;min-height: 28px;max-width: 24px;max-height: 28px;}"
    "QToolButton[accessibleName=expand_item]{image: url(:res/Icons/Left_icon_arrow.png);}"
    "QToolButton[accessibleName=expand_item]:checked{image: url(:res/Icons/Left_icon_arrow_2.png);}"
    "QToolButton[accessibleName=expand_item]:hover{background: rgb(60, 60, 60);}");

// An attribute selector weighs as much as a state, so the accessibleName rules must stay below the
// plain hover and disabled rules to win ties. For example, a hovered pushbutton_color keeps its 2
// pixel radius and white text, but takes the hover ground because its own rule sets none. The
// names are case-sensitive: one is written with a small b, the other with a capital B.
const QString stylePanelPushButton = QStringLiteral(
    "QPushButton{border-radius: 4px;background: transparent;border: 0px;color: white;padding: 2px 6px;min-width: 30px;min-height: 28px;}"
    "QPushButton:hover, QPushButton:checked{border: 0px;background: rgb(50, 50, 50);color: rgb(255, 153, 40);}"
    "QPushButton:disabled{border: 1px solid gray;color: gray}"
    "QPushButton[accessibleName=pushbutton_color]{border: 0px;border-radius: 2px;color: white;min-width: 10px;min-height: 16px;max-width: 10px;max-height: 16px;}"
    "QPushButton[accessibleName=pushButton_title]{border-radius: 4px;background: rgb(0, 0, 0);border: 0px;color: white;min-width: 30px;min-height: 18px;max-height: 18px;}"
    "QPushButton[accessibleName=pushButton_title]:hover{background: rgb(255, 153, 40);color: white;}"
    "QPushButton[accessibleName=pushButton_title]:pressed{background: rgb(255, 165, 65);color: white;}");

// The hover rule beats the plain item rule below it because it carries one more state. A selected
// cell keeps orange text either way; the split into hover and !hover only decides whether its
// ground is dark or transparent. Header sections have their own font, 11 points against 10 in the
// cells.
const QString styleTableView = QStringLiteral(
    "QTableView {background: rgb(44, 44, 44);color: rgb(255, 255, 255);border: 0px solid #A8A8A8;font: normal 10pt \"OmbraSans\";}"
    "QTableView::section {border: 0px solid #A8A8A8;}"
    "QTableView::item:hover{background: rgb(20, 20, 20);}"
    "QTableView::item {border: 0px;color: rgb(255, 255, 255);background: transparent;}"
    "QTableView::item:selected:!hover {border: 0px;color: rgb(255, 153, 40);background: transparent;}"
    "QTableView::item:selected:hover {border: 0px;color: rgb(255, 153, 40);background: rgb(20, 20, 20);}"
    "QHeaderView {border: 0px;}"
    "QHeaderView::section {color: white;background-color: rgb(105, 105, 105);border: 0px solid gray;font: normal 11pt \"OmbraSans\";padding-left: 5px;}");

// The read-only rule dims text and border through a state, so switching the field with setReadOnly
// changes its look without another sheet.
const QString styleBoxedLineEdit = QStringLiteral(
    "QLineEdit { background-color: transparent; color: white; border: 1px solid white;font: normal 10pt \"OmbraSans\";}"
    "QLineEdit:read-only{background-color: transparent; color: rgb(110, 110, 110); border: 1px solid rgb(89, 89, 89);}");

// The border is first set on four sides and then removed from three, leaving the underline. The
// order matters: a border declaration placed last would bring the whole box back.
const QString styleUnderlineLineEdit11 = QStringLiteral(
    "QLineEdit{border: 1px solid rgb(80, 80, 80);border-top: none;border-left: none;border-right: none;color: rgb(200, 200, 200);padding-left: 2px;font: normal 11pt \"OmbraSans\";}");

// Differs from the sheet above only in its 10 point font; a change to the underline or colours has
// to be made in both to keep them alike.
const QString styleUnderlineLineEdit10 = QStringLiteral(
    "QLineEdit{border: 1px solid rgb(80, 80, 80);border-top: none;border-left: none;border-right: none;color: rgb(200, 200, 200);padding-left: 2px;font: normal 10pt \"OmbraSans\";}");

// A disabled entry can still be the selected one. The !enabled:selected rule has more states than
// either single-state rule, so such an entry stays grey instead of turning orange. The file dialog
// sheet includes this text, so edits here show there as well.
const QString styleMenu = QStringLiteral(
    "QMenu{font: Normal 11pt \"OmbraSans\";background: rgb(20, 20, 20);border-radius: 6px;border: 0px;color: white;margin: 3px;}"
    "QMenu::item{padding: 2px 25px 2px 20px;border-color: transparent;}"
    "QMenu::item:selected{border: 0px;background: transparent;color: rgb(255, 153, 40);}"
    "QMenu::item:disabled{color: gray;selection-background-color:rgb(20, 20, 20);}"
    "QMenu::item:!enabled:selected{border: 0px;color: gray;background: rgb(20, 20, 20);}"
    "QMenu::separator{height: 1px;background: rgb(80, 80, 80);margin: 4px;}");

// Also joined into the file dialog sheet, so it has to be defined above it.
const QString styleToolTip = QStringLiteral(
    "QToolTip{font: Normal 11pt \"OmbraSans\";background-color: rgb(105, 105, 105);color: rgb(255, 255, 255);border-radius: 6px;}");

// ProgressDialog does not use this sheet: it sets its own text on its bar, with rounded corners on
// the filled part as well. A colour changed here does not reach that dialog.
const QString styleProgressBar = QStringLiteral(
    "QProgressBar{background-color: rgb(73, 73, 73);border: 0px;border-radius: 4px;color: white;font-size: 10pt;margin: 9 7px;text-align: center;}"
    "QProgressBar::chunk{background: rgb(255, 153, 40);}");

// Matches Qt's own QProgressDialog and the labels and buttons inside it. The program's
// ProgressDialog derives from QDialog, so none of these selectors apply to it.
const QString styleProgressDialog = QStringLiteral(
    "QProgressDialog{font: Normal 10pt \"OmbraSans\";background: rgb(20, 20, 20);}"
    "QProgressDialog QLabel{font: Normal 10pt \"OmbraSans\";background: transparent;color: white;}"
    "QProgressDialog QPushButton{font: Normal 10pt \"OmbraSans\";border-radius: 4px;border: 0px;background: transparent;color: white;padding: 2px 6px;min-width: 60px;min-height: 28px;}"
    "QProgressDialog QPushButton:hover{border: 0px;background: rgb(50, 50, 50);color: rgb(255, 153, 40);font: bold;}");

// The bar's thickness is its width when vertical and its height when horizontal, 10 pixels in both
// cases. The minimum height stops the vertical handle from shrinking below 5 pixels when the
// content is very long.
const QString styleScrollBar = QStringLiteral(
    "QScrollBar:vertical{background-color: transparent;width: 10px;border: 0px;}"
    "QScrollBar::handle:vertical{background-color: rgb(74, 74, 74);min-height: 5px;}"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background-color: none;}"
    "QScrollBar::sub-line:vertical, QScrollBar::add-line:vertical{background-color: none;}"
    "QScrollBar:horizontal{background-color: transparent;height: 10px;width: 10px;border: 0px;}"
    "QScrollBar::handle:horizontal{background-color: rgb(74, 74, 74);min-height: 5px;}"
    "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal{background-color: none;}"
    "QScrollBar::sub-line:horizontal, QScrollBar::add-line:horizontal{background-color: none;}");

// The selector needs the object name frame_Gradient, so renaming the frame in a form loses the
// picture without any error. The name also outweighs plain QFrame rules in the same sheet and
// keeps frames nested inside from repeating the image. The zero slices stretch the whole picture
// over the frame.
const QString styleGradientFrame = QStringLiteral(
    "QFrame#frame_Gradient {border: 0px; border-image: url(:res/Images/QZ_gradient.png) 0 0 0 0 stretch stretch;}");

// The default button's name and a single state weigh the same, so the later rule decides. Plain
// hover would turn its text white; the rule joining name and hover weighs more and keeps it
// orange. The disabled rule comes last, so a disabled default button does turn grey.
const QString styleDialogPushButton = QStringLiteral(
    "QPushButton{font: Normal 11pt \"OmbraSans\";border-radius: 4px;background: transparent;border: 0px;color: white;padding: 2px 15px 2px 15px;min-height: 28px;}"
    "QPushButton[accessibleName=pushbutton_default]{color: rgb(255, 153, 40);}"
    "QPushButton[accessibleName=pushbutton_default]:hover,QPushButton[accessibleName=pushbutton_default]:checked{border: 0px;background: rgb(76, 70, 61);color: rgb(255, 153, 40);font: Normal 11pt \"OmbraSans\";}"
    "QPushButton:hover,QPushButton:checked{border: 0px;background: rgb(70, 70, 70);color: white;font: Normal 11pt \"OmbraSans\";}"
    "QPushButton:disabled{color: gray}");

// Pressing a button normally happens while hovering, and both states weigh the same. The pressed
// rule must therefore stay below the hover rule, or its grey ground would be replaced by the
// transparent one. The height is fixed at 20 pixels, while the width can grow from 60.
const QString styleOutlinePushButton = QStringLiteral(
    "QPushButton{border-radius: 4px;background: transparent;border: 1px solid gray;color: white;padding: 2px 6px 2px 6px;min-width: 60px;min-height: 20px;max-height: 20px;}"
    "QPushButton:hover, QPushButton:checked{border: 1px solid gray;background: transparent;color: rgb(255, 153, 40);font: normal;}"
    "QPushButton:disabled{border: 1px solid gray;color: gray}"
    "QPushButton:pressed{border: 1px solid gray;color: rgb(255, 153, 40);background: rgb(50, 50, 50);}");

// The QWidget rule matches every widget in the dialog and weighs as much as the other plain type
// rules, so it has to come first. The menu and tool tip sheets are appended for the same reason: a
// QMenu matches QWidget too, and coming later gives it 11 points on its darker ground instead of
// 10 points on rgb(44, 44, 44).
const QString styleFileDialog = QStringLiteral(
    "QWidget{font: normal 10pt \"OmbraSans\";background-color: rgb(44, 44, 44);color: rgb(235, 235, 235);}"
    "QLabel, QCheckBox{background: transparent;border: 0px;}"
    "QLineEdit, QComboBox, QAbstractItemView{background-color: rgb(24, 24, 24);color: white;"
    "border: 1px solid rgb(120, 120, 120);border-radius: 2px;selection-background-color: rgb(255, 153, 40);"
    "selection-color: black;}"
    "QLineEdit, QComboBox{min-height: 22px;padding: 0px 4px;}"
    "QAbstractItemView{alternate-background-color: rgb(34, 34, 34);}"
    "QComboBox::drop-down{border: 0px;width: 18px;}"
    "QComboBox::down-arrow{image: url(:res/Icons/Left_icon_arrow.png);width: 16px;height: 16px;}"
    "QHeaderView::section{background-color: rgb(70, 70, 70);color: white;border: 0px;padding: 2px 6px;}"
    "QPushButton{background-color: rgb(70, 70, 70);color: white;border: 1px solid rgb(120, 120, 120);"
    "border-radius: 4px;padding: 3px 14px;min-width: 60px;min-height: 20px;}"
    "QPushButton:default{border-color: rgb(255, 153, 40);}"
    "QPushButton:hover{background-color: rgb(90, 90, 90);}"
    "QPushButton:disabled{color: rgb(130, 130, 130);border-color: rgb(80, 80, 80);}"
    "QToolButton{background-color: rgb(150, 150, 150);border: 1px solid rgb(120, 120, 120);border-radius: 3px;"
    "min-width: 24px;max-width: 24px;min-height: 24px;max-height: 24px;}"
    "QToolButton:hover, QToolButton:checked{background-color: rgb(200, 200, 200);}"
    "QToolButton:disabled{background-color: rgb(80, 80, 80);}"
    "QSplitter::handle{background-color: rgb(60, 60, 60);}")
    + styleMenu + styleToolTip;

// The list is kept by hand: a sheet added to the header is missed by callers until it is entered
// here as well.
QStringList allStyleSheets()
{
    // Joined sheets appear more than once in the text: the check box rules, for instance, stand
    // alone and again inside the base sheet.
    return {styleWidgetBase, styleSlider, styleCheckBox, styleComboBox, styleSpinBox,
            styleDarkBackground, styleGroupFrame, styleRadioButton, styleItemToolButtons,
            stylePanelPushButton, styleTableView, styleBoxedLineEdit, styleUnderlineLineEdit11,
            styleUnderlineLineEdit10, styleMenu, styleToolTip, styleProgressBar,
            styleProgressDialog, styleScrollBar, styleGradientFrame, styleDialogPushButton,
            styleOutlinePushButton, styleFileDialog};
}
