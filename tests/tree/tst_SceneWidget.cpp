/*
 * Checks the tree widget on a small fixture scene, without the main window. Rows are compared with
 * the object tree under rootObject, and then selection, renaming, the project file name, keys and
 * a language change are followed from rows to objects and back. Each data row gets its own
 * TreeScene. The fixture records signals as text in s->log, and messages and opened menus in
 * lists; tests that compare signals clear the log after their set-up, so that only the signals of
 * the tested step remain.
 */
#include "testregistry.h"
#include "treefixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

// The tree's rows, selection, rename, root name, keyboard and language.
class TestSceneWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeScene> s;

    QTreeWidget *tree() const { return s->tree->treeWidget(); }

    // One object of every kind, the way the user adds them.
    void addEveryKind()
    {
        // The order matters to rowsMirrorTheObjects(), which finds the partial dome as child 4 and
        // the 3D model as child 8 of the screens group.
        for (const char *a : {"actionFlatFront", "actionCurvedFront", "actionAddFullDome", "actionAddHalfDome",
                              "actionAddPartialDome", "actionAddHorseshoe", "actionAddCylinder",
                              "actionAddRoundCave", "actionDefault3DModel"})
            s->addScreen(a);
        // Both projectors go to the first screen, so the tree also has rows below a projector
        // group.
        s->addProjectors(s->screens->children.first(), 2);
        for (const char *a : {"actionAddLighting", "actionAddCamera", "actionAddBlock", "actionAddLabel"})
            s->addAtRoot(a);
    }

private slots:
    void init() { s.reset(new TreeScene); }
    void cleanup() { s.reset(); }

    void rowsMirrorTheObjects()
    {
        addEveryKind();
        s->tree->buildSceneTree();
        QCOMPARE(tree()->topLevelItemCount(), 1);
        QTreeWidgetItem *root = tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Project"));
        QCOMPARE(root->toolTip(1), QStringLiteral("Project"));
        // The root row shows a name taken from the project file, so it is not edited in place.
        QVERIFY(!(root->flags() & Qt::ItemIsEditable));
        // The id and type name columns are hidden but still filled; the loop below compares their
        // texts with the objects.
        QVERIFY(tree()->isColumnHidden(SceneWidget::ColId));
        QVERIFY(tree()->isColumnHidden(SceneWidget::ColTypeName));
        QVERIFY(!tree()->isHeaderHidden());
        QCOMPARE(tree()->headerItem()->text(0), QStringLiteral("Name"));
        QCOMPARE(tree()->headerItem()->text(1), QStringLiteral("Type"));
        // Rows follow the child lists, each tied to its object.
        QList<QPair<QTreeWidgetItem *, SceneObject *>> stack{{root, rootObject}};
        int rows = 0;
        while (!stack.isEmpty()) {
            // Walks both trees together with a stack of pairs, each holding a row and the object
            // expected behind it. Taking the last pair visits the children from last to first,
            // which does no harm because each pair is checked by itself.
            auto [item, obj] = stack.takeLast();
            ++rows;
            QCOMPARE(s->tree->sceneObjectOfItem(item), obj);
            QCOMPARE(item->text(SceneWidget::ColId), QString::number(obj->id));
            QCOMPARE(item->text(SceneWidget::ColTypeName), objectTypeName(obj));
            // Has to come before the children are paired: a different count ends the test here, so
            // children.at(i) stays in range.
            QCOMPARE(item->childCount(), obj->children.size());
            for (int i = 0; i < item->childCount(); ++i)
                stack.append({item->child(i), obj->children.at(i)});
            // The root has its own checks above, and the rules for editing and icons below are
            // meant for the rows under it.
            if (obj == rootObject)
                continue;
            const bool group = isGroupObjectType(obj->type);
            // Group rows show translated names, so only rows of other objects can be edited. The
            // cast is needed because QCOMPARE wants the same type on both sides.
            QCOMPARE(bool(item->flags() & Qt::ItemIsEditable), !group);
            QVERIFY2(!item->icon(1).isNull(), qPrintable(obj->name));
            // An icon made from a file name is not null even if the image cannot be loaded, so a
            // pixmap is requested as well.
            QVERIFY(!item->icon(1).pixmap(16, 16).isNull());
        }
        // Compares the number of visited rows with a count taken from the objects alone.
        QCOMPARE(rows, collectObjectNames(rootObject).size());
        QTreeWidgetItem *screens = s->row(s->screens);
        QCOMPARE(screens->text(0), QStringLiteral("MyScreen"));
        // On a group row the type column's tooltip names the action that a click there offers; on
        // the other rows it names the kind of object.
        QCOMPARE(screens->toolTip(1), QStringLiteral("Add screen"));
        QCOMPARE(s->row(s->screens->children.first()->findProjectorGroup())->toolTip(1),
                 QStringLiteral("Add projector"));
        QCOMPARE(s->row(s->screens->children.at(4))->toolTip(1), QStringLiteral("Partial Dome"));
        QCOMPARE(s->row(s->screens->children.at(8))->toolTip(1), QStringLiteral("3D Model"));
    }

    void namesShowAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        // Text with "%1" would change if the name were used as a format string for arg().
        QTest::newRow("placeholder") << "%1";
        QTest::newRow("ampersand") << "A&B";
        QTest::newRow("group's name") << "MyScreen";
        QTest::newRow("long") << QString(5000, QLatin1Char('x'));
    }

    void namesShowAsTyped()
    {
        QFETCH(QString, name);
        SceneObject *a = s->addAtRoot("actionAddBlock");
        SceneObject *b = s->addAtRoot("actionAddBlock");
        // The names are written straight into the objects, because a rename through the tree
        // refuses empty and duplicate names. With both blocks named alike, a row can be matched to
        // its block only by identity.
        a->name = b->name = name;
        s->tree->buildSceneTree();
        QTreeWidgetItem *rowA = s->row(a);
        QTreeWidgetItem *rowB = s->row(b);
        QVERIFY(rowA && rowB && rowA != rowB);
        QCOMPARE(rowA->text(0), name);
        // A block named like a group is still a block.
        QCOMPARE(rowA->toolTip(1), QStringLiteral("Block"));
        QVERIFY(rowA->flags() & Qt::ItemIsEditable);
        s->log->clear();
        // Both rows are chosen in turn, since a lookup by name would give the same block twice.
        tree()->setCurrentItem(rowB);
        QCOMPARE(s->current(), b);
        tree()->setCurrentItem(rowA);
        QCOMPARE(s->current(), a);
        QCOMPARE(s->log->count("sigSceneObjectSelected"), 2);
    }

    void selectionFromOutside()
    {
        SceneObject *block = s->addAtRoot("actionAddBlock");
        s->log->clear();
        // A selection that comes from the view moves the current row without a signal, so it is
        // not reported back to where it came from. slotSelectSceneObj() below does report it.
        s->tree->slotSelectSceneObjByView(s->screens);
        QVERIFY(s->log->entries.isEmpty());
        QCOMPARE(tree()->currentItem(), s->row(s->screens));
        s->tree->slotSelectSceneObj(block);
        QCOMPARE(s->log->entries, QStringList{"sigSceneObjectSelected(Block (1))"});
        QVERIFY(s->row(block)->isSelected());
        // Clearing does not leave the tree without a current object: the root takes that place and
        // is announced like any other selection.
        s->tree->slotClearSelection();
        QCOMPARE(s->current(), rootObject);
        QCOMPARE(s->log->entries.last(), QStringLiteral("sigSceneObjectSelected(Project)"));
        // An object that arrives from the view joins the current object.
        auto *label = new SceneObject(QStringLiteral("From view"), ObjLabel);
        // The log is cleared only after this selection, so the check at the end sees just the
        // signals of slotAddSceneObj(), which should be none.
        s->select(block);
        s->log->clear();
        s->tree->slotAddSceneObj(label);
        QCOMPARE(label->parent, block);
        QCOMPARE(s->current(), label);
        QVERIFY(s->row(label));
        QVERIFY(s->log->entries.isEmpty());
    }

    void rename_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("message");
        // An empty message column means that the rename is expected to succeed.
        QTest::newRow("free name") << "Hall light" << "";
        QTest::newRow("an object's name") << "Block (1)" << "Object name is duplicated";
        // Group names are taken as well, even though a group is not an object the user has named.
        QTest::newRow("the screens group's name") << "MyScreen" << "Object name is duplicated";
        QTest::newRow("empty") << "" << "Object name is empty";
        QTest::newRow("blank") << "   " << "Object name is empty";
    }

    void rename()
    {
        QFETCH(QString, newName);
        QFETCH(QString, message);
        s->addAtRoot("actionAddBlock");
        SceneObject *light = s->addAtRoot("actionAddLighting");
        // The edit commits while another object is current: the edited row's object is renamed.
        s->select(rootObject);
        s->log->clear();
        // Setting the text of the item raises the same itemChanged signal as a finished edit, so
        // no editor is needed here.
        s->row(light)->setText(0, newName);
        if (message.isEmpty()) {
            QCOMPARE(light->name, newName);
            // The old name is kept in undoName, so that it is still known after name has been
            // overwritten.
            QCOMPARE(light->undoName, QStringLiteral("Lighting (1)"));
            // The order is part of the check: the renamed object is selected first, then the undo
            // step is set, then the modification is counted.
            QCOMPARE(s->log->entries, (QStringList{"sigSceneObjectSelected(Hall light)",
                                                   "sigSetUndoRename(Hall light)", "sigIncModifyCount()"}));
        } else {
            QCOMPARE(s->messages, QStringList{message});
            QCOMPARE(light->name, QStringLiteral("Lighting (1)"));
            // A refused name is also taken back in the row. Putting the old text back must not
            // count as another rename, hence the empty log.
            QCOMPARE(s->row(light)->text(0), QStringLiteral("Lighting (1)"));
            QVERIFY(s->log->entries.isEmpty());
        }
    }

    void renameReachesTheCopyToEntry()
    {
        SceneObject *a = s->addScreen();
        SceneObject *prj = s->addProjectors(a, 1).first();
        s->select(prj);
        QMenu menu;
        // Filling the projector's menu also creates the Copy to entries and ties each one to its
        // screen through menuAction, which the rename below then updates.
        s->tree->fillContextMenu(&menu, prj);
        QCOMPARE(s->tree->copyToMenu()->actions().first()->text(), QStringLiteral("Screen (1)"));
        s->row(a)->setText(0, QStringLiteral("Left & right"));
        // The object keeps the name as typed; only the menu text gets the doubled "&".
        QCOMPARE(a->name, QStringLiteral("Left & right"));
        QCOMPARE(a->menuAction->text(), QStringLiteral("Left && right"));
        // A refill that leaves the screen out deletes its entry; a rename then writes nowhere.
        a->setActive(false);
        s->tree->refillCopyToMenu();
        QVERIFY(!a->menuAction);
        s->row(a)->setText(0, QStringLiteral("Other"));
        QCOMPARE(a->name, QStringLiteral("Other"));
        a->setActive(true);
        // The rename made while the screen had no entry is not lost, because a refill takes the
        // text from the object's present name.
        s->tree->refillCopyToMenu();
        QCOMPARE(s->tree->copyToMenu()->actions().first()->text(), QStringLiteral("Other"));
    }

    void renameActionOnRowsThatCannotBeEdited()
    {
        // The menu keeps Rename disabled for this group, but here the action runs without a menu
        // having been filled first.
        s->select(s->screens);
        s->log->clear();
        s->trigger("actionRename");
        QCOMPARE(s->log->entries, QStringList{"sigIncModifyCount()"});
        QVERIFY(!tree()->isPersistentEditorOpen(s->row(s->screens), 0));
    }

    void rootNameFromTheProjectFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("path") << "/home/u/Projects/Hall A.json" << "Hall A";
        QTest::newRow("none") << "" << "untitled";
        QTest::newRow("no extension") << "/home/u/Hall B" << "Hall B";
        // Only a lower-case ".json" at the end of the file name is cut off. The folder "a.json"
        // plays no part, and "b.JSON" stays whole.
        QTest::newRow("json in the folder") << "/a.json/b.JSON" << "b.JSON";
    }

    void rootNameFromTheProjectFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        s->log->clear();
        s->tree->slotTLXFileNameChanged(file);
        QCOMPARE(tree()->topLevelItem(0)->text(0), shown);
        // The name goes to the root object as well as its row, but no signal follows, so a new
        // file name is not treated as a rename by the user.
        QCOMPARE(rootObject->name, shown);
        QVERIFY(s->log->entries.isEmpty());
    }

    void keyboard()
    {
        s->addAtRoot("actionAddBlock");
        s->addAtRoot("actionAddLighting");
        s->tree->resize(400, 400);
        s->tree->show();
        // Key events and focus need a window that is really on screen, so the test waits for it
        // before sending any.
        QVERIFY(QTest::qWaitForWindowExposed(s->tree.get()));
        s->tree->slotSelectSceneObj(rootObject);
        tree()->setFocus();
        s->log->clear();
        QTest::keyClick(tree(), Qt::Key_Down);
        QTest::keyClick(tree(), Qt::Key_Down);
        // Each key press moves one row and sends one signal. Starting from the root, the rows are
        // Space and then the screens group; the added block and light come after them.
        QCOMPARE(s->log->entries,
                 (QStringList{"sigSceneObjectSelected(Space (1))", "sigSceneObjectSelected(MyScreen)"}));
        QCOMPARE(s->current(), s->screens);

        // The menu key opens the current row's menu.
        QTest::keyClick(tree(), Qt::Key_Menu);
        QCOMPARE(s->shownMenus.size(), 1);
        QVERIFY(s->shownMenuTexts.first().contains(QStringLiteral("Add Object")));
        // The keyboard context-menu event a platform may send after the key opens no second menu.
        QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(5, 5));
        QApplication::sendEvent(tree()->viewport(), &fromKey);
        QCOMPARE(s->shownMenus.size(), 1);
        // A right click still opens it.
        QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(5, 5));
        QApplication::sendEvent(tree()->viewport(), &fromMouse);
        QCOMPARE(s->shownMenus.size(), 2);

        // Rename, typing and Enter rename; Escape keeps the name.
        SceneObject *block = rootObject->children.at(2);
        // Child 2 is the block, as Space and the screens group come before the objects added at
        // the root.
        s->tree->slotSelectSceneObj(block);
        s->trigger("actionRename");
        // The line edit exists only while a row is being edited, so it is looked up again after
        // each start of the action.
        auto *editor = tree()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Crate"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegate commits through the event queue after Enter, so the name is polled
        // instead of read at once.
        QTRY_COMPARE(block->name, QStringLiteral("Crate"));
        s->trigger("actionRename");
        editor = tree()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Gone"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // A closed editor is deleted later by the event loop, so a hidden one that still exists
        // counts as closed too.
        QTRY_VERIFY(!tree()->findChild<QLineEdit *>() || !tree()->findChild<QLineEdit *>()->isVisible());
        QCOMPARE(block->name, QStringLiteral("Crate"));
        QCOMPARE(s->row(block)->text(0), QStringLiteral("Crate"));

        QVERIFY(!tree()->dragEnabled());
        QVERIFY(!tree()->acceptDrops());
        QCOMPARE(tree()->dragDropMode(), QAbstractItemView::NoDragDrop);
        // Neither a double click nor a key starts an edit by itself; it has to come from the
        // Rename action.
        QCOMPARE(tree()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void addScreenIconOpensTheShapeMenu()
    {
        s->tree->buildSceneTree();
        QTreeWidgetItem *screens = s->row(s->screens);
        tree()->setCurrentItem(screens);
        // The click signal is emitted by hand, which makes the test independent of where the row
        // is drawn. Column 0 only selects, while column 1 holds the icon that opens the menu.
        emit tree()->itemClicked(screens, 0);
        QVERIFY(s->shownMenus.isEmpty());
        emit tree()->itemClicked(screens, 1);
        QCOMPARE(s->shownMenus.size(), 1);
        // The menu opens at a fixed offset within the tree, converted to screen coordinates, and
        // not at the mouse pointer.
        QCOMPARE(s->shownMenuPositions.first(), tree()->mapToGlobal(QPoint(300, 48)));
        QCOMPARE(s->shownMenuTexts.first(),
                 (QStringList{"Flat", "Curved", "Full Dome", "Half Dome", "Partial Dome", "Horseshoe", "Cylinder",
                              "Round Cave", "3D Model"}));
    }

    void languageSwitch()
    {
        addEveryKind();
        SceneObject *block = s->addAtRoot("actionAddBlock");
        s->tree->slotSelectSceneObj(block);
        QTranslator *before = programTranslator;
        // The global translator is created if nothing has done so yet. With qApp as its parent it
        // outlives this test, so later tests can go on using it.
        if (!programTranslator)
            programTranslator = new QTranslator(qApp);
        QVERIFY(loadTranslation(QStringLiteral("zh_CN")));
        // The language change reaches the widgets through the event queue.
        QTRY_COMPARE(s->row(s->screens)->text(0), QString::fromUtf8("我的屏幕"));
        QCOMPARE(s->row(s->screens->children.first()->findProjectorGroup())->text(0),
                 QString::fromUtf8("我的投影机"));
        QCOMPARE(tree()->topLevelItem(0)->toolTip(1), QString::fromUtf8("项目"));
        QCOMPARE(s->action("actionAddLighting")->text(), QString::fromUtf8("灯光"));
        // The switch must not lose the selection. The row is looked up anew through its object, so
        // the check holds whether or not the rows were rebuilt.
        QCOMPARE(s->current(), block);
        QCOMPARE(tree()->currentItem(), s->row(block));
        // Other tests compare English texts, so the language is put back, and the wait below makes
        // sure that the change has arrived.
        QVERIFY(loadTranslation(QStringLiteral("en_US")));
        QTRY_COMPARE(s->row(s->screens)->text(0), QStringLiteral("MyScreen"));
        Q_UNUSED(before)
    }

    void grabOfEveryKind()
    {
        addEveryKind();
        s->tree->buildSceneTree();
        tree()->expandAll();
        s->tree->resize(420, 640);
        s->tree->show();
        QVERIFY(QTest::qWaitForWindowExposed(s->tree.get()));
        // The checks cover only that a picture is made and saved; how the rows look is left to
        // whoever opens it.
        const QImage image = s->tree->grab().toImage();
        QVERIFY(!image.isNull());
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/test-frames");
        // mkpath() also succeeds when the folder already exists, so repeated runs write to the
        // same place.
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(image.save(dir + QStringLiteral("/scene_tree.png")));
    }
};

TRELVO_TEST(TestSceneWidget, "SceneWidget")
#include "tst_SceneWidget.moc"
