/*
 * Tests the scene tree: node creation and ids, generated names, searching, removal, the type
 * tables and the model base class. Most tests build a small tree under a root and ask the name
 * functions or the tree methods about it; the three name tests are driven by data rows that list
 * the existing names. Nodes are linked by raw pointers, so the Tree helper frees the children,
 * while nodes and models on the stack must not be left attached to it.
 */
#include "testregistry.h"

#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"

#include <QtTest>
#include <memory>

namespace {
// A root with one child per name; deletes the whole tree when done.
struct Tree {
    // Only the root is held by a smart pointer; the children are raw pointers and need the
    // explicit delete in the destructor.
    std::unique_ptr<SceneObject> root{new SceneObject(QStringLiteral("Project"), ObjRoot)};
    explicit Tree(const QStringList &names, SceneObjectType type = ObjFlat)
    {
        for (const QString &n : names)
            root->addChild(new SceneObject(n, type));
    }
    // This body runs before the root member is destroyed, so the children are deleted while their
    // parent still exists.
    ~Tree() { root->deleteAllChildren(); }
};
} // namespace

class TestSceneObject : public QObject
{
    Q_OBJECT
private slots:
    void freshNode()
    {
        SceneObject node(QStringLiteral("A"), ObjBlock);
        QVERIFY(node.active);
        QCOMPARE(node.depth, 0);
        QVERIFY(!node.parent);
        QVERIFY(!node.model);
        QVERIFY(node.id > 0);
        SceneObject next(QStringLiteral("B"), ObjBlock);
        // Ids count up by one, which holds here because no other node is created between the two.
        QCOMPARE(next.id, node.id + 1);
    }

    // The expected name is the base plus the lowest number from 1 that no existing name uses.
    void uniqueName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        // With an empty base the name comes from the object type, and for ObjFlat that is
        // "Screen".
        QTest::newRow("empty tree") << QStringList() << QString() << "Screen (1)";
        QTest::newRow("gap") << QStringList{"Screen (1)", "Screen (3)"} << QString() << "Screen (2)";
        QTest::newRow("full") << QStringList{"Screen (1)", "Screen (2)", "Screen (3)"} << QString() << "Screen (4)";
        // 0 and -2 are outside the counted range and do not block 1.
        QTest::newRow("zero and negative") << QStringList{"Screen (0)", "Screen (-2)"} << QString() << "Screen (1)";
        QTest::newRow("base alone not taken") << QStringList{"Screen"} << QString() << "Screen (1)";
        // Existing names are read leniently: extra blanks, a missing closing bracket and text
        // after the bracket are accepted. So 1 and 2 are both taken, and 3 is next.
        QTest::newRow("blanks and trailing text") << QStringList{"Screen  (1)x", "Screen (2"} << QString() << "Screen (3)";
        QTest::newRow("no blank before paren") << QStringList{"Screen(1)"} << QString() << "Screen (2)";
        // The base must match as a whole; "Screens" does not use up a number of "Screen".
        QTest::newRow("other base") << QStringList{"Screens (1)"} << QString() << "Screen (1)";
        QTest::newRow("given base") << QStringList{"Left (1)"} << "Left" << "Left (2)";
        QTest::newRow("percent literal") << QStringList{"50% (1)"} << "50%" << "50% (2)";
        QTest::newRow("non ascii") << QStringList{QString::fromUtf8("幕布 (1)")} << QString::fromUtf8("幕布")
                                   << QString::fromUtf8("幕布 (2)");
        // Runs of blanks inside the name do not matter either, so "My  Block (1)" takes number 1
        // of "My Block".
        QTest::newRow("inner blanks") << QStringList{"My  Block (1)"} << "My Block" << "My Block (2)";
    }
    void uniqueName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        Tree tree(existing);
        QCOMPARE(makeUniqueObjectName(tree.root.get(), ObjFlat, base), expected);
    }

    // The bracketed ending is cut off first, and the rest becomes the base for the lowest free
    // number.
    void duplicateName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringList{"Block"} << "Block" << "Block (1)";
        QTest::newRow("numbered") << QStringList{"Screen (1)", "Screen (2)"} << "Screen (2)" << "Screen (3)";
        // The count does not go on from 7: the base is "My Block", where only 7 is taken, so 1 is
        // free.
        QTest::newRow("lowest free") << QStringList{"My Block (7)"} << "My Block (7)" << "My Block (1)";
        // The ending in brackets is cut off even when it is no number, which leaves "Screen" as
        // the base.
        QTest::newRow("word in parens") << QStringList{"Screen (left)"} << "Screen (left)" << "Screen (1)";
    }
    void duplicateName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Tree tree(existing, ObjBlock);
        QCOMPARE(makeDuplicateObjectName(tree.root.get(), ObjBlock, name), expected);
    }

    // A copy gets the suffix ".copy". A name that already ends with it loses it instead, provided
    // the shorter name is free.
    void copyName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("append") << QStringList{"Screen (1)"} << "Screen (1)" << "Screen (1).copy";
        QTest::newRow("strip when free") << QStringList{"Screen (1).copy"} << "Screen (1).copy" << "Screen (1)";
        // "Label (1).copy" is taken, so that whole text becomes the base and is numbered from 1.
        QTest::newRow("taken") << QStringList{"Label (1)", "Label (1).copy"} << "Label (1)"
                               << "Label (1).copy (1)";
        QTest::newRow("taken twice") << QStringList{"Label (1)", "Label (1).copy", "Label (1).copy (1)"}
                                     << "Label (1)" << "Label (1).copy (2)";
    }
    void copyName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Tree tree(existing, ObjLabel);
        QCOMPARE(makeCopyObjectName(tree.root.get(), ObjLabel, name), expected);
    }

    // A name pasted into a format string would have its "%1" or "%s" replaced; here these must
    // survive as ordinary text.
    void nameIsNotAFormatString()
    {
        Tree tree({"%1 (1)", "%s%n (1)"});
        QCOMPARE(makeUniqueObjectName(tree.root.get(), ObjFlat, "%1"), QStringLiteral("%1 (2)"));
        QCOMPARE(makeDuplicateObjectName(tree.root.get(), ObjFlat, "%s%n (1)"), QStringLiteral("%s%n (2)"));
    }

    void treeOperations()
    {
        Tree tree({});
        SceneObject *root = tree.root.get();
        auto *group = new SceneObject(QStringLiteral("MyScreen"), ObjScreenGroup);
        // The tree is built from the top down, each node joining a parent that is already
        // attached. The root has depth 0 and this group 1, which gives the screen 2.
        root->addChild(group);
        auto *screen = new SceneObject(QStringLiteral("Screen (1)"), ObjFlat);
        group->addChild(screen);
        auto *prjGroup = new SceneObject(QStringLiteral("MyProjector"), ObjProjectorGroup);
        screen->addChild(prjGroup);
        prjGroup->addChild(new SceneObject(QStringLiteral("Projector (1)"), ObjProjector));
        root->addChild(new SceneObject(QStringLiteral("Space"), ObjSpace));

        QCOMPARE(screen->depth, 2);
        QCOMPARE(prjGroup->parent, screen);
        QCOMPARE(screen->findProjectorGroup(), prjGroup);
        QVERIFY(screen->isScreen());
        QVERIFY(!group->isScreen());
        // groups are not counted, what they hold is
        QCOMPARE(root->countObjects(), 3);
        // Names come in depth-first order with each parent before its children, so "Space" follows
        // everything below "MyScreen".
        QCOMPARE(collectObjectNames(root),
                 (QStringList{"Project", "MyScreen", "Screen (1)", "MyProjector", "Projector (1)", "Space"}));
        QCOMPARE(root->findByName(QStringLiteral("Projector (1)"))->type, ObjProjector);
        QVERIFY(!root->findByName(QStringLiteral("nothing")));
        QCOMPARE(root->findChild(QStringLiteral("Space"), ObjSpace)->type, ObjSpace);
        // Both name and type have to match, so the right name with the wrong type finds nothing.
        QVERIFY(!root->findChild(QStringLiteral("Space"), ObjBlock));

        // a group matches by id alone; others need name, type name and id
        QCOMPARE(root->findObject(QStringLiteral("x"), QStringLiteral("y"), prjGroup->id), prjGroup);
        QCOMPARE(root->findObject(QStringLiteral("Screen (1)"), QStringLiteral("Flat"), screen->id), screen);
        QVERIFY(!root->findObject(QStringLiteral("Screen (1)"), QStringLiteral("Curved"), screen->id));

        root->setActive(false);
        // Switching the root off must reach the projector, the deepest node of the tree.
        QVERIFY(!prjGroup->children.first()->active);
    }

    void removeActsOnTheNodeGiven()
    {
        Tree tree({});
        auto *first = new SceneObject(QStringLiteral("Block (1)"), ObjBlock);
        // Same name and type as the first on purpose: only the pointer can tell the two apart.
        auto *second = new SceneObject(QStringLiteral("Block (1)"), ObjBlock);
        tree.root->addChild(first);
        tree.root->addChild(second);
        // This also frees the node, so second must not be used after it.
        tree.root->deleteChild(second);
        QCOMPARE(tree.root->children, QList<SceneObject *>{first});
        // Looks like the remaining child but was never added, so removing it must change nothing.
        SceneObject stranger(QStringLiteral("Block (1)"), ObjBlock);
        tree.root->removeChild(&stranger);
        QCOMPARE(tree.root->children.size(), 1);
    }

    void idsAreNotReused()
    {
        int firstId = 0;
        {
            // The inner scope destroys this node before the next one is created, so its id would
            // be free if ids were reused.
            SceneObject a(QStringLiteral("a"), ObjBlock);
            firstId = a.id;
        }
        SceneObject b(QStringLiteral("b"), ObjBlock);
        QVERIFY(b.id > firstId);
        // Clearing the ids does not restart the counter, as the next node shows.
        clearSceneObjectIds();
        SceneObject c(QStringLiteral("c"), ObjBlock);
        QVERIFY(c.id > b.id);
    }

    void typeTables()
    {
        QCOMPARE(objectTypeNames.size(), 18);
        // The lookup from name to id has two entries more than the lookup from id to name, so the
        // two tables are not exact inverses.
        QCOMPARE(objectTypeIds.size(), 20);
        QCOMPARE(objectDefaultNames.size(), 18);
        QCOMPARE(objectTypeIds.value(QStringLiteral("Curved Screen")), int(ObjCurved));
        QCOMPARE(objectTypeIds.value(QStringLiteral("MyProjector")), int(ObjProjectorGroup));
        // A name that is not in the table gives 0, the default value of int.
        QCOMPARE(objectTypeIds.value(QStringLiteral("unknown")), 0);
        QCOMPARE(objectTypeNames.value(ObjScreenGroup), QStringLiteral("    "));
        // 42 is not a known type, and its type name is an empty string.
        SceneObject odd(QStringLiteral("x"), 42);
        QCOMPARE(objectTypeName(&odd), QString());
        QVERIFY(isGroupObjectType(ObjScreenGroup) && isGroupObjectType(ObjProjectorGroup));
        QVERIFY(!isGroupObjectType(ObjFlat));
    }

    void modelBase()
    {
        Tree tree({});
        auto *node = new SceneObject(QStringLiteral("Block (1)"), ObjBlock);
        tree.root->addChild(node);
        // A model without a node counts as active, so code that creates one need not supply a
        // node.
        SceneObjectModel orphan(nullptr);
        QVERIFY(orphan.isActive());
        SceneObjectModel model(node);
        QVERIFY(model.isActive());
        tree.root->setActive(false);
        // The model keeps no flag of its own for this; it follows its node, which the root has
        // just switched off.
        QVERIFY(!model.isActive());
        // the root has no model
        QCOMPARE(model.getParentPosition(), QVector3D());
        SceneObjectModel parentModel(tree.root.get());
        parentModel.position = QVector3D(1, 2, 3);
        tree.root->model = &parentModel;
        // The position comes from the model of the node's parent. Before that model was set, the
        // answer was the zero vector.
        QCOMPARE(model.getParentPosition(), QVector3D(1, 2, 3));
        QCOMPARE(model.getName(), QStringLiteral("Block (1)"));
        // parentModel is a local declared after the tree and is destroyed before it, so the root
        // must not keep pointing to it.
        tree.root->model = nullptr;
    }
};

TRELVO_TEST(TestSceneObject, "SceneObject")
#include "tst_SceneObject.moc"
