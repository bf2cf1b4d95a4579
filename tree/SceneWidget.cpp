// Rows, selection, rename, root name, language and style of the scene tree.
#include "SceneWidget.h"
#include "ui_SceneWidget.h"

#include "widgets/StyleSheets.h"
#include "core/MessageHelpers.h"
#include "core/SceneObject.h"
#include "core/Logging.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {
struct KindLook {
    const char *icon;
    const char *toolTip;
};

// Icon and tool tip of column 1 by kind; the tool tips are translated below.
const QMap<int, KindLook> &kindLooks()
{
    static const QMap<int, KindLook> looks = {
        {ObjSpace, {":res/Icons/Left_Scene_Type_Space.png", QT_TRANSLATE_NOOP("SceneWidget", "Space")}},
        {ObjBlock, {":res/Icons/Left_Scene_Type_Block.png", QT_TRANSLATE_NOOP("SceneWidget", "Block")}},
        {ObjProjector,
         {":res/Icons/Left_Scene_Type_Projector_Name.png", QT_TRANSLATE_NOOP("SceneWidget", "Projector")}},
        {ObjLighting, {":res/Icons/Left_Scene_Type_Lighting.png", QT_TRANSLATE_NOOP("SceneWidget", "Lighting")}},
        {ObjCamera, {":res/Icons/Left_Scene_Type_Camera.png", QT_TRANSLATE_NOOP("SceneWidget", "Camera")}},
        {ObjLabel, {":res/Icons/Left_icon_Label.png", QT_TRANSLATE_NOOP("SceneWidget", "Label")}},
        {ObjFlat, {":res/Icons/Left_Scene_Type_Screen_1.png", QT_TRANSLATE_NOOP("SceneWidget", "Flat screen")}},
        {ObjCurved, {":res/Icons/Left_Scene_Type_Screen_2.png", QT_TRANSLATE_NOOP("SceneWidget", "Curved screen")}},
        {ObjFulldome, {":res/Icons/Left_Scene_Type_Screen_5.png", QT_TRANSLATE_NOOP("SceneWidget", "Full Dome")}},
        {ObjHalfdome, {":res/Icons/Left_Scene_Type_Screen_6.png", QT_TRANSLATE_NOOP("SceneWidget", "Half Dome")}},
        {ObjPartialdome,
         {":res/Icons/Left_Scene_Type_Screen_3.png", QT_TRANSLATE_NOOP("SceneWidget", "Partial Dome")}},
        {ObjHorseshoe, {":res/Icons/Left_Scene_Type_Screen_7.png", QT_TRANSLATE_NOOP("SceneWidget", "Horseshoe")}},
        {ObjCylinder, {":res/Icons/Left_Scene_Type_Screen_8.png", QT_TRANSLATE_NOOP("SceneWidget", "Cylinder")}},
        {ObjRoundcave, {":res/Icons/Left_Scene_Type_Screen_4.png", QT_TRANSLATE_NOOP("SceneWidget", "Round Cave")}},
        {ObjCustom3D, {":res/Icons/Left_Scene_Type_Screen_9.png", QT_TRANSLATE_NOOP("SceneWidget", "3D Model")}},
        {ObjScreenGroup,
         {":res/Icons/Left_Scene_Type_MyScreen_MyProjector_Add.png", QT_TRANSLATE_NOOP("SceneWidget", "Add screen")}},
        {ObjProjectorGroup,
         {":res/Icons/Left_Scene_Type_MyScreen_MyProjector_Add.png",
          QT_TRANSLATE_NOOP("SceneWidget", "Add projector")}},
    };
    return looks;
}

// The kind's display name as the main window translates it (blank for the root).
QString kindDisplayName(int type)
{
    return QCoreApplication::translate("MainWindow", qPrintable(objectTypeNames.value(type)));
}

SceneObject *findById(SceneObject *node, int id)
{
    if (!node)
        return nullptr;
    if (node->id == id)
        return node;
    for (SceneObject *child : node->children) {
        if (SceneObject *found = findById(child, id))
            return found;
    }
    return nullptr;
}

QTreeWidgetItem *findItemById(QTreeWidgetItem *item, const QString &id)
{
    if (item->text(SceneWidget::ColId) == id)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem *found = findItemById(item->child(i), id))
            return found;
    }
    return nullptr;
}
} // namespace

// "&" would turn into a shortcut mark in a menu entry.
QString menuEntryText(const QString &name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

SceneWidget::SceneWidget(QWidget *parent) : QWidget(parent), ui(new Ui::SceneWidget)
{
    qCDebug(lcTree) << "SceneWidget: begin";
    ui->setupUi(this);
    initStyle();
    mCurSceneObj = rootObject;
    mCopyToMenu = new QMenu(tr("Copy to"), this);
    mCopyToMenu->setStyleSheet(styleMenu);
    initTree();
    ui->treeWidget->setMouseTracking(true);
    ui->treeWidget->installEventFilter(this);
    ui->treeWidget->viewport()->installEventFilter(this);
    qCDebug(lcTree) << "SceneWidget: end";
}

SceneWidget::~SceneWidget()
{
    // The tree goes after this object: nothing it emits then may reach us.
    ui->treeWidget->disconnect(this);
    ui->treeWidget->blockSignals(true);
    delete ui;
}

QTreeWidget *SceneWidget::treeWidget() const
{
    return ui->treeWidget;
}

void SceneWidget::initStyle()
{
    setStyleSheet(QStringLiteral("font: Normal 10pt \"OmbraSans\";"));
    ui->treeWidget->setStyleSheet(
        QStringLiteral(
            "QTreeWidget {background-color: rgb(20, 20, 20);color: rgb(255, 255, 255);border: 0px;"
            "font: normal 10pt \"OmbraSans\";height: 24px;}"
            "QTreeWidget::branch:open:has-children{image: url(:res/Icons/Left_icon_arrow.png);margin-right: 4px;}"
            "QTreeWidget::branch:closed:has-children{image: url(:res/Icons/Left_icon_arrow_2.png);"
            "margin-right: 4px;}"
            "QHeaderView::section {background-color: rgb(50, 50, 50);color: rgb(255, 255, 255);"
            "font: normal 11pt \"OmbraSans\";border: 0px;height: 24px;padding-left: 4px;}"
            "QTreeWidget::item:selected {border: 0px;color: rgb(255, 255, 255);background-color: rgb(50, 50, 50);}"
            "QTreeWidget::item:hover:!selected {border: 0px;color: rgb(255, 153, 40);"
            "background-color: rgb(20, 20, 20);}"
            "QTreeView{border: none;outline: 0;}")
        + styleToolTip + styleScrollBar);
}

void SceneWidget::initTree()
{
    QTreeWidget *tree = ui->treeWidget;
    // The form's minimum section size would make the blank column 100 px,
    // wider than the dock shows: a click beside a row then scrolled the
    // names out of sight. With 30 px the columns fit the dock.
    tree->header()->setMinimumSectionSize(30);
    tree->setColumnWidth(ColName, NameColumnWidth);
    tree->setColumnWidth(ColType, TypeColumnWidth);
    tree->setColumnWidth(ColBlank, 30);
    // A name wider than its cell keeps its start and its end.
    tree->setTextElideMode(Qt::ElideMiddle);
    buildSceneTree();
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &SceneWidget::slotItemDoubleClicked);
    connect(tree, &QTreeWidget::itemClicked, this, &SceneWidget::slotItemClicked);
    connect(tree, &QTreeWidget::itemChanged, this, &SceneWidget::slotItemChanged);
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &SceneWidget::slotItemSelectionChanged);
}

void SceneWidget::buildSceneTree()
{
    QTreeWidget *tree = ui->treeWidget;
    const QSignalBlocker blocker(tree);
    tree->clear();
    tree->setHeaderHidden(false);
    if (rootObject) {
        auto *rootItem = new QTreeWidgetItem;
        rootItem->setText(ColName, rootObject->name == QLatin1String("untitled") ? tr("untitled") : rootObject->name);
        rootItem->setText(ColType, kindDisplayName(ObjRoot));
        rootItem->setToolTip(ColType, tr("Project"));
        rootItem->setFlags(rootItem->flags() & ~Qt::ItemIsEditable);
        rootItem->setText(ColId, QString::number(rootObject->id));
        rootItem->setText(ColTypeName, objectTypeName(rootObject));
        tree->addTopLevelItem(rootItem);
        for (SceneObject *child : rootObject->children)
            addTreeItem(rootItem, child);
    }
    tree->setColumnHidden(ColId, true);
    tree->setColumnHidden(ColTypeName, true);
    expandToDepthOf(mCurSceneObj);
    fitColumns();
}

// Every row shows its whole name, in every language, where the dock has the
// room ("マイプロジェクター" three levels down is wider than the 200 pixels
// the column starts with): the name column takes the width of the widest
// name, collapsed rows included, and gives it back when that name goes. It
// never takes the room of the Type column's icons (the groups' add buttons):
// a longer name is elided. The columns fit the dock's width, so no row can
// be scrolled sideways out of sight.
void SceneWidget::fitColumns()
{
    QTreeWidget *tree = ui->treeWidget;
    tree->ensurePolished();
    const QFontMetrics metrics(tree->font());
    const int textMargin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int margins = 2 * textMargin + 4;
    int need = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        int depth = tree->rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            ++depth;
        need = qMax(need, depth * tree->indentation() + metrics.horizontalAdvance(item->text(ColName)) + margins);
    }
    const int iconWidth = tree->iconSize().isValid()
                              ? tree->iconSize().width()
                              : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    const int least = tree->header()->minimumSectionSize();
    // The icons and the column's title.
    const int typeShown = std::max({least, iconWidth + 2 * textMargin + 4, tree->header()->sectionSizeHint(ColType)});
    const int view = tree->viewport()->width();
    const int name = qMax(least, qMin(qMax(need, NameColumnWidth), view - typeShown - least));
    const int type = qMax(typeShown, qMin(TypeColumnWidth, view - name - least));
    if (tree->columnWidth(ColName) != name)
        tree->setColumnWidth(ColName, name);
    if (tree->columnWidth(ColType) != type)
        tree->setColumnWidth(ColType, type);
}

void SceneWidget::addTreeItem(QTreeWidgetItem *parentItem, SceneObject *obj)
{
    if (!parentItem || !obj)
        return;
    auto *item = new QTreeWidgetItem;
    // Group rows are known by their kind: a user may name any object "MyScreen".
    if (obj->type == ObjScreenGroup)
        item->setText(ColName, tr("MyScreen"));
    else if (obj->type == ObjProjectorGroup)
        item->setText(ColName, tr("MyProjector"));
    else
        item->setText(ColName, obj->name);
    const auto look = kindLooks().constFind(obj->type);
    if (look != kindLooks().constEnd()) {
        item->setIcon(ColType, QIcon(QString::fromLatin1(look->icon)));
        item->setToolTip(ColType, tr(look->toolTip));
    } else {
        item->setText(ColType, kindDisplayName(obj->type));
    }
    if (isGroupObjectType(obj->type) || obj->type == ObjRoot)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    else
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setText(ColId, QString::number(obj->id));
    item->setText(ColTypeName, objectTypeName(obj));
    parentItem->addChild(item);
    for (SceneObject *child : obj->children)
        addTreeItem(item, child);
}

// Rows are found by id alone: ids are unique, while the name column shows
// translated texts for the root and the groups.
QTreeWidgetItem *SceneWidget::findTreeItem(SceneObject *obj) const
{
    if (!obj)
        return nullptr;
    const QString id = QString::number(obj->id);
    QTreeWidget *tree = ui->treeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem *found = findItemById(tree->topLevelItem(i), id))
            return found;
    }
    return nullptr;
}

void SceneWidget::selectTreeItem(SceneObject *obj)
{
    QTreeWidgetItem *item = findTreeItem(obj);
    if (!item)
        return;
    QTreeWidget *tree = ui->treeWidget;
    const QSignalBlocker blocker(tree);
    tree->setCurrentItem(item);
    item->setSelected(true);
}

// The row's object by id and type name; a stale row finds nothing.
SceneObject *SceneWidget::sceneObjectOfItem(QTreeWidgetItem *item) const
{
    if (!item || !rootObject)
        return nullptr;
    bool ok = false;
    const int id = item->text(ColId).toInt(&ok);
    if (!ok)
        return nullptr;
    SceneObject *obj = findById(rootObject, id);
    if (!obj || objectTypeName(obj) != item->text(ColTypeName))
        return nullptr;
    return obj;
}

void SceneWidget::expandToDepthOf(const SceneObject *obj)
{
    ui->treeWidget->expandToDepth(obj ? obj->depth : 0);
}

void SceneWidget::slotItemSelectionChanged()
{
    SceneObject *obj = sceneObjectOfItem(ui->treeWidget->currentItem());
    if (!obj)
        return;
    mCurSceneObj = obj;
    qCDebug(lcTree) << "Select " << obj->name << " of " << objectTypeName(obj);
    emit sigSceneObjectSelected(obj);
}

void SceneWidget::slotSelectSceneObj(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    mCurSceneObj = sceneObj;
    selectTreeItem(sceneObj);
    emit sigSceneObjectSelected(sceneObj);
}

void SceneWidget::slotSelectSceneObjByView(SceneObject *sceneObj)
{
    if (!sceneObj)
        return;
    mCurSceneObj = sceneObj;
    selectTreeItem(sceneObj);
}

void SceneWidget::slotClearSelection()
{
    mCurSceneObj = rootObject;
    selectTreeItem(rootObject);
    emit sigSceneObjectSelected(rootObject);
}

void SceneWidget::slotMySceneChanged()
{
    buildSceneTree();
    if (mCurSceneObj) {
        expandToDepthOf(mCurSceneObj);
        emit sigSceneObjectSelected(mCurSceneObj);
    }
}

void SceneWidget::slotAddSceneObj(SceneObject *sceneObj)
{
    if (!sceneObj || !mCurSceneObj)
        return;
    mCurSceneObj->addChild(sceneObj);
    mCurSceneObj = sceneObj;
    buildSceneTree();
    expandToDepthOf(sceneObj->parent);
}

void SceneWidget::slotItemDoubleClicked(QTreeWidgetItem *item, int column)
{
    if (item && column == ColName)
        ui->treeWidget->editItem(item, ColName);
}

void SceneWidget::on_actionRename_triggered()
{
    if (QTreeWidgetItem *item = ui->treeWidget->currentItem())
        ui->treeWidget->editItem(item, ColName);
    emit sigIncModifyCount();
}

void SceneWidget::slotItemChanged(QTreeWidgetItem *item, int column)
{
    if (!item || column != ColName || !rootObject)
        return;
    // The edited row's object, whatever is current when the edit commits.
    bool ok = false;
    SceneObject *obj = findById(rootObject, item->text(ColId).toInt(&ok));
    if (!ok || !obj || obj->type == ObjRoot || isGroupObjectType(obj->type))
        return;
    const QString newName = item->text(ColName);
    if (newName == obj->name)
        return;
    const auto putBack = [this, item, obj] {
        const QSignalBlocker blocker(ui->treeWidget);
        item->setText(ColName, obj->name);
    };
    if (newName.trimmed().isEmpty()) {
        showProductMessage(tr("Object name is empty"));
        putBack();
        return;
    }
    if (rootObject->findByName(newName)) {
        showProductMessage(tr("Object name is duplicated"));
        putBack();
        return;
    }
    obj->undoName = obj->name;
    obj->name = newName;
    if (obj->menuAction)
        obj->menuAction->setText(menuEntryText(newName));
    mCurSceneObj = obj;
    fitColumns();
    emit sigSceneObjectSelected(obj);
    emit sigSetUndoRename(obj);
    emit sigIncModifyCount();
}

void SceneWidget::slotItemClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != ColType || !mCurSceneObj)
        return;
    if (mCurSceneObj->type == ObjProjectorGroup)
        on_actionAddProjector_triggered();
    else if (mCurSceneObj->type == ObjScreenGroup)
        openAddScreenMenu();
}

void SceneWidget::slotTLXFileNameChanged(QString filename)
{
    QString name = QStringLiteral("untitled");
    if (!filename.isEmpty()) {
        name = filename.mid(filename.lastIndexOf(QLatin1Char('/')) + 1);
        const int ext = name.lastIndexOf(QStringLiteral(".json"));
        if (ext >= 0)
            name = name.left(ext);
    }
    if (rootObject)
        rootObject->name = name;
    buildSceneTree();
}

void SceneWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SceneWidget::retranslate()
{
    blockEditSignals(this, true);
    saveComboIndexes(this);
    ui->retranslateUi(this);
    restoreComboIndexes(this);
    blockEditSignals(this, false);
    mCopyToMenu->setTitle(tr("Copy to"));
    buildSceneTree();
    selectTreeItem(mCurSceneObj);
}

// The menu key (and Shift+F10) opens the current row's menu, as a right click
// on it would. The tree opens it on the key itself; the keyboard context-menu
// event that some platforms send after the key is dropped, so that one key
// opens one menu.
bool SceneWidget::eventFilter(QObject *watched, QEvent *event)
{
    QTreeWidget *tree = ui->treeWidget;
    if (watched != tree && watched != tree->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            QTreeWidgetItem *item = tree->currentItem();
            const QPoint pos = item ? tree->visualItemRect(item).center() : QPoint(0, 0);
            slotContextMenuRequested(pos);
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu
               && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        return true;
    } else if (event->type() == QEvent::Resize && watched == tree->viewport()) {
        // The dock was resized or its scroll bar came or went.
        fitColumns();
    }
    return QWidget::eventFilter(watched, event);
}
