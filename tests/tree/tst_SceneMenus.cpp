/*
 * Checks which entries the tree's context menu holds and which of them are enabled, for each kind
 * of object. Every data row starts from a fresh scene built by init(), and the objects map turns
 * the short names of the table into that scene's objects. The texts are read from the menu the
 * tree opens, which the fixture records; the enabled states are read from a second menu filled
 * directly. The actions are shared between menus, so a state set for one object could show up in
 * the menu of the next.
 */
#include "testregistry.h"
#include "treefixture.h"

#include <QtTest>

// The context menu for every kind of pointed object, built without running it.
class TestSceneMenus : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeScene> s;
    // These pointers are set again by init() for every data row, because each scene brings its own
    // objects.
    SceneObject *flat = nullptr;
    SceneObject *model3d = nullptr;
    SceneObject *prj = nullptr;
    QMap<QString, SceneObject *> objects;

    // Searches one menu level only and needs the exact text, so a nested entry such as Screen is
    // reached by a second call on the submenu of Add Object.
    static QAction *entry(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // The enabled entries of the state table, by short name, in table order.
    QString enabledEntries(QMenu *menu) const
    {
        // The enabled names are joined into one string, which makes the order of the calls below
        // part of the result. A new entry must be added at the same place here and in the expected
        // strings of the table.
        QStringList on;
        const auto add = [&on](const QString &name, bool enabled) {
            if (enabled)
                on << name;
        };
        for (const char *name : {"Cut", "Copy", "Paste", "Rename"})
            add(name, s->action(qPrintable(QStringLiteral("action%1").arg(name)))->isEnabled());
        add("Duplicate", s->action("actionDuplicate")->isEnabled());
        add("Delete", s->action("actionDelete")->isEnabled());
        // Add Object and Screen are looked up by text in the given menu, the others by action name
        // in the fixture. The menu must therefore have been filled for the pointed object first.
        QAction *addObject = entry(menu, QStringLiteral("Add Object"));
        add("AddObject", addObject->isEnabled());
        add("Screen", entry(addObject->menu(), QStringLiteral("Screen"))->isEnabled());
        add("Projectors", s->action("actionAddProjector")->isEnabled());
        add("Camera", s->action("actionAddCamera")->isEnabled());
        add("Lighting", s->action("actionAddLighting")->isEnabled());
        add("Block", s->action("actionAddBlock")->isEnabled());
        add("Label", s->action("actionAddLabel")->isEnabled());
        add("RemoveChildren", s->action("actionRemoveChildren")->isEnabled());
        return on.join(QLatin1Char(' '));
    }

private slots:
    void init()
    {
        s.reset(new TreeScene);
        flat = s->addScreen("actionFlatFront");
        model3d = s->addScreen("actionDefault3DModel");
        // The projector goes to the flat screen and none to the 3D model. The table relies on
        // this: Remove Children is expected for the first screen and not for the second.
        prj = s->addProjectors(flat, 1).first();
        objects = {{"root", rootObject},
                   {"screens group", s->screens},
                   {"projectors group", flat->findProjectorGroup()},
                   {"room", s->room},
                   {"flat", flat},
                   {"3D model", model3d},
                   {"projector", prj},
                   {"block", s->addAtRoot("actionAddBlock")},
                   {"light", s->addAtRoot("actionAddLighting")},
                   {"camera", s->addAtRoot("actionAddCamera")},
                   {"label", s->addAtRoot("actionAddLabel")}};
    }
    // Empties s before the next init(). There, reset(new TreeScene) builds the new scene before
    // deleting the one still held, and two scenes would then exist at once with a single global
    // rootObject between them.
    void cleanup() { s.reset(); }

    void contextMenuTable_data()
    {
        QTest::addColumn<QString>("pointed");
        QTest::addColumn<bool>("copyProjector");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("enabled");
        // The lists hold disabled entries too: an entry that does not apply is greyed out, not
        // left out. Only the Replace entries and Copy to depend on the kind of object.
        const QStringList plain{"Cut", "Copy", "Paste", "|", "Rename", "Duplicate", "Delete", "|",
                                "Add Object", "|", "Remove Children"};
        const QStringList screen{"Cut", "Copy", "Paste", "|", "Replace Screen", "|", "Rename", "Duplicate",
                                 "Delete", "|", "Add Object", "|", "Remove Children"};
        QTest::newRow("root") << "root" << false << plain << "Rename AddObject Camera Lighting Block";
        QTest::newRow("screens group") << "screens group" << false << plain << "AddObject Screen RemoveChildren";
        QTest::newRow("projectors group") << "projectors group" << false << plain
                                          << "AddObject Projectors RemoveChildren";
        // Differs from the row above only in the copied projector, which is what turns Paste on.
        QTest::newRow("projectors group, projector copied") << "projectors group" << true << plain
                                                            << "Paste AddObject Projectors RemoveChildren";
        QTest::newRow("room") << "room" << false << plain << "Rename AddObject Label";
        // Paste stays off here although a projector was copied, and Copy must be off again after
        // the projector's menu had it on.
        QTest::newRow("block after a projector's menu") << "block" << true << plain
                                                        << "Rename Duplicate Delete AddObject Label";
        QTest::newRow("projector") << "projector" << false
                                   << QStringList{"Cut", "Copy", "Paste", "|", "Replace Projector", "|", "Rename",
                                                  "Duplicate", "Copy to", "Delete", "|", "Add Object", "|",
                                                  "Remove Children"}
                                   << "Copy Rename Duplicate Delete AddObject Label";
        QTest::newRow("flat screen") << "flat" << false << screen
                                     << "Rename Duplicate Delete AddObject Label RemoveChildren";
        QTest::newRow("custom 3D screen") << "3D model" << false << screen << "Rename Duplicate Delete AddObject Label";
        QTest::newRow("light") << "light" << false << plain << "Rename Duplicate Delete";
        QTest::newRow("camera") << "camera" << false << plain << "Rename Duplicate Delete";
        QTest::newRow("label") << "label" << false << plain << "Rename Duplicate Delete";
    }

    void contextMenuTable()
    {
        QFETCH(QString, pointed);
        QFETCH(bool, copyProjector);
        QFETCH(QStringList, entries);
        QFETCH(QString, enabled);
        if (copyProjector) {
            s->select(prj);
            s->trigger("actionCopy");
            // The projector's menu leaves Copy on; the next menu must not keep it.
            QMenu before;
            s->tree->fillContextMenu(&before, prj);
        }
        SceneObject *obj = objects.value(pointed);
        s->tree->slotSelectSceneObj(obj);
        // The menu as the tree opens it, at the current row.
        s->tree->slotContextMenuRequested(QPoint(5, 5));
        // Exactly one menu is expected, because the one filled for the projector above was never
        // opened.
        QCOMPARE(s->shownMenuTexts.size(), 1);
        QCOMPARE(s->shownMenuTexts.first(), entries);
        // The recorded texts say nothing about enabled states, so a second menu is filled for the
        // same object.
        QMenu menu;
        s->tree->fillContextMenu(&menu, obj);
        QCOMPARE(enabledEntries(&menu), enabled);
        // Checked for every pointed object, since the submenus hold the same entries even where
        // Add Object or Screen is disabled.
        const QStringList screenEntries = TreeScene::texts(entry(entry(&menu, "Add Object")->menu(), "Screen")->menu());
        QCOMPARE(screenEntries, (QStringList{"Flat", "Curved", "Full Dome", "Half Dome", "Partial Dome", "Horseshoe",
                                             "Cylinder", "Round Cave", "3D Model"}));
        QCOMPARE(TreeScene::texts(entry(&menu, "Add Object")->menu()),
                 (QStringList{"Projectors", "Screen", "Camera", "Lighting", "Block", "Label"}));
    }

    void submenusOfScreensAndProjectors()
    {
        QMenu flatMenu;
        s->select(flat);
        s->tree->fillContextMenu(&flatMenu, flat);
        // A flat screen can be replaced by the built-in shapes but not by a 3D model, while the 3D
        // model below is offered only its own kind.
        QCOMPARE(TreeScene::texts(entry(&flatMenu, "Replace Screen")->menu()),
                 (QStringList{"Flat Screen", "Curved Screen", "Full Dome", "Half Dome", "Partial Dome", "Horseshoe",
                              "Cylinder", "Round Cave"}));
        QMenu modelMenu;
        s->select(model3d);
        s->tree->fillContextMenu(&modelMenu, model3d);
        QCOMPARE(TreeScene::texts(entry(&modelMenu, "Replace Screen")->menu()), QStringList{"3D Model"});

        // "Copy to" lists the active screens, the projector's own one disabled.
        SceneObject *third = s->addScreen("actionAddCylinder");
        // Made inactive before the menu is filled, so Copy to gets two entries for three screens,
        // and the third is left without a menuAction.
        third->setActive(false);
        QMenu prjMenu;
        s->select(prj);
        s->tree->fillContextMenu(&prjMenu, prj);
        QCOMPARE(TreeScene::texts(entry(&prjMenu, "Duplicate")->menu()), (QStringList{"x1", "x5", "Custom"}));
        QMenu *copyTo = entry(&prjMenu, "Copy to")->menu();
        // The entry opens the very menu that copyToMenu() returns, which is why the refill further
        // down can be read through copyTo.
        QCOMPARE(copyTo, s->tree->copyToMenu());
        QCOMPARE(TreeScene::texts(copyTo), (QStringList{"Screen (1)", "Object 3D (1)"}));
        QVERIFY(!copyTo->actions().at(0)->isEnabled());
        QVERIFY(copyTo->actions().at(1)->isEnabled());
        QVERIFY(!third->menuAction);
        // A screen named with "&" shows it as typed.
        model3d->name = QStringLiteral("A&B");
        // Qt takes a single "&" in a menu text as the mark of a shortcut letter, so "A&B" has to
        // be written as "A&&B". The action is fetched again afterwards, because a refill replaces
        // the entries.
        s->tree->refillCopyToMenu();
        QCOMPARE(copyTo->actions().at(1)->text(), QStringLiteral("A&&B"));
    }
};

TRELVO_TEST(TestSceneMenus, "SceneMenus")
#include "tst_SceneMenus.moc"
