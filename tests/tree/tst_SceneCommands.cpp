/*
 * Drives the scene tree as a user would: a node is selected, an action is triggered by its object
 * name, and the logged signals, the model lists in modelRegistry and the tree's nodes are compared
 * with what is expected. Dialogs are answered from queues filled beforehand, and an empty queue
 * stands for a cancelled dialog. The usual order is therefore to build the scene, queue the
 * answers, select, clear the log and only then trigger. A successful command often moves the
 * selection, so several tests select again before the next step.
 */
#include "testregistry.h"
#include "treefixture.h"

#include "core/AppPaths.h"
#include "project/CommandCareTaker.h"

#include <QtTest>

// The tree's add, replace, duplicate, copy, paste, delete and automatic
// projector commands: the signals in their order, names, limits, and what is
// left behind.
class TestSceneCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeScene> s;

private slots:
    // Runs before each data row as well as each plain test, so numbering starts again at (1) and
    // nodes from an earlier row don't count towards a limit.
    void init() { s.reset(new TreeScene); }
    void cleanup() { s.reset(); }

    void addCommandsAnnounceInOrder_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("atScreens");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("currentKind");
        // Builds the sequence a successful add shares: the add signal, the selection of the new
        // node, one counted edit, then whatever is particular to the shape. For a flat front
        // screen that makes four entries, with sigScreenStickToWall last, after the edit is
        // counted.
        const auto screen = [](const QString &add, const QString &name, const QStringList &extra) {
            return QStringList{add, QStringLiteral("sigSceneObjectSelected(%1)").arg(name),
                               QStringLiteral("sigIncModifyCount()")}
                   + extra;
        };
        // The selection signal names the screen, yet the node that ends up current is the
        // projector group below it. That is why the screen rows expect ObjProjectorGroup.
        QTest::newRow("flat front") << "actionFlatFront" << true << ""
                                    << screen("sigAddFlatScreen(Screen (1))", "Screen (1)",
                                              {"sigScreenStickToWall(Screen (1),1)"})
                                    << int(ObjProjectorGroup);
        QTest::newRow("flat floor") << "actionFlatFloor" << true << ""
                                    << screen("sigAddFlatScreen(Screen (1))", "Screen (1)",
                                              {"sigScreenStickToWall(Screen (1),5)"})
                                    << int(ObjProjectorGroup);
        QTest::newRow("curved left") << "actionCurvedLeft" << true << ""
                                     << screen("sigAddCurvedScreen(Screen (1))", "Screen (1)",
                                               {"sigScreenStickToWall(Screen (1),3)"})
                                     << int(ObjProjectorGroup);
        QTest::newRow("full dome") << "actionAddFullDome" << true << ""
                                   << screen("sigAddFulldome(Screen (1))", "Screen (1)", {}) << int(ObjProjectorGroup);
        QTest::newRow("half dome") << "actionAddHalfDome" << true << ""
                                   << screen("sigAddHalfdome(Screen (1))", "Screen (1)", {}) << int(ObjProjectorGroup);
        QTest::newRow("partial dome") << "actionAddPartialDome" << true << ""
                                      << screen("sigAddPartialdome(Screen (1))", "Screen (1)", {})
                                      << int(ObjProjectorGroup);
        QTest::newRow("horseshoe") << "actionAddHorseshoe" << true << ""
                                   << screen("sigAddHorseshoe(Screen (1))", "Screen (1)", {}) << int(ObjProjectorGroup);
        QTest::newRow("cylinder") << "actionAddCylinder" << true << ""
                                  << screen("sigAddCylinder(Screen (1))", "Screen (1)", {}) << int(ObjProjectorGroup);
        QTest::newRow("round cave") << "actionAddRoundCave" << true << ""
                                    << screen("sigAddRoundcave(Screen (1))", "Screen (1)", {})
                                    << int(ObjProjectorGroup);
        // After the name come the model's path and a 0 or 1: an empty path with 0 for the built-in
        // model, the chosen path with 1 for a file.
        QTest::newRow("built-in 3D model") << "actionDefault3DModel" << true << ""
                                           << screen("sigAddCustom3D(Object 3D (1),,0)", "Object 3D (1)", {})
                                           << int(ObjProjectorGroup);
        QTest::newRow("3D model under Add Object") << "actionAdd3DModel" << true << ""
                                                   << screen("sigAddCustom3D(Object 3D (1),,0)", "Object 3D (1)", {})
                                                   << int(ObjProjectorGroup);
        QTest::newRow("3D model file") << "actionCustom3DModel" << true << "/models/a b.obj"
                                       << screen("sigAddCustom3D(Object 3D (1),/models/a b.obj,1)", "Object 3D (1)",
                                                 {})
                                       << int(ObjProjectorGroup);
        // The empty file column queues no answer, so the dialog counts as cancelled: nothing is
        // announced, no edit is counted and the screens group stays current.
        QTest::newRow("3D model file cancelled") << "actionCustom3DModel" << true << "" << QStringList()
                                                 << int(ObjScreenGroup);
        QTest::newRow("light") << "actionAddLighting" << false << ""
                               << screen("sigAddLighting(Lighting (1))", "Lighting (1)", {}) << int(ObjLighting);
        QTest::newRow("camera") << "actionAddPerspectiveCamera" << false << ""
                                << screen("sigAddCamera(Camera (1))", "Camera (1)", {}) << int(ObjCamera);
        QTest::newRow("block") << "actionAddBlock" << false << ""
                               << screen("sigAddBlock(Block (1))", "Block (1)", {}) << int(ObjBlock);
        QTest::newRow("label") << "actionAddLabel" << false << ""
                               << screen("sigAddLabel(Label (1))", "Label (1)", {}) << int(ObjLabel);
        // This row and the next trigger an action from the wrong node. The command must do nothing
        // and leave the selection where it was.
        QTest::newRow("flat needs the screens group") << "actionFlatFront" << false << "" << QStringList()
                                                      << int(ObjRoot);
        QTest::newRow("light needs the root") << "actionAddLighting" << true << "" << QStringList()
                                              << int(ObjScreenGroup);
    }

    void addCommandsAnnounceInOrder()
    {
        QFETCH(QString, action);
        QFETCH(bool, atScreens);
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        QFETCH(int, currentKind);
        if (!file.isEmpty())
            s->fileAnswers.enqueue(file);
        s->select(atScreens ? s->screens : rootObject);
        s->trigger(qPrintable(action));
        QCOMPARE(s->log->entries, expected);
        QCOMPARE(int(s->current()->type), currentKind);
        if (currentKind == ObjProjectorGroup) {
            // The new screen holds its group, has its model, and its row is in the tree.
            SceneObject *screen = s->current()->parent;
            // The current node is the new screen's projector group, so the screen is reached
            // through its parent.
            QVERIFY(screen->model);
            QCOMPARE(screen->parent, s->screens);
            QVERIFY(s->row(s->current()));
        }
        if (action.endsWith("FlatFloor"))
            QCOMPARE(static_cast<ScreenShapeModel *>(s->current()->parent->model)->mStickToWall, int(WallFloor));
    }

    // The first dialog opens in the pictures location, the second at the full path of the file
    // chosen before, not at its folder. The second has no queued answer and is cancelled, which is
    // why one screen exists at the end though the action ran twice.
    void modelFileDialogStartsWhereTheLastEnded()
    {
        s->fileAnswers.enqueue(QStringLiteral("/data/models/first.obj"));
        s->select(s->screens);
        s->trigger("actionCustom3DModel");
        // The first add made the new screen's projector group current, and the action works from
        // the screens group, so it has to be selected again.
        s->select(s->screens);
        s->trigger("actionCustom3DModel");
        QCOMPARE(s->fileRequests.size(), 2);
        QCOMPARE(s->fileRequests.at(0).caption, QStringLiteral("Select 3D Model file"));
        QCOMPARE(s->fileRequests.at(0).nameFilter, QStringLiteral("3D Model files (*.obj);;All Files (*.*)"));
        QCOMPARE(s->fileRequests.at(0).directory, picturesLocation());
        QCOMPARE(s->fileRequests.at(1).directory, QStringLiteral("/data/models/first.obj"));
        QCOMPARE(modelRegistry.screens.size(), 1);
    }

    // Checks the direct slot behind adding several projectors. The progress steps share out 30:
    // three projectors give 10 each, just as two give 15 and five give 6 in autoProjectorsAdd.
    // Numbers are added to the model name, from M (1) to M (3), while the plain model and lens
    // texts are passed on unchanged.
    void addProjectorsNamesProgressAndEnd()
    {
        SceneObject *screen = s->addScreen();
        s->log->clear();
        s->tree->slotAddProjectors(screen, QStringLiteral("M"), QStringLiteral("L1"), 3);
        // the depth array sized for them all before the first comes
        QCOMPARE(s->log->entries,
                 (QStringList{"sigReserveProjectors(3)",
                              "sigAddProjector(Screen (1),M (1),M,L1)", "sigIncProgressBar(10)",
                              "sigAddProjector(Screen (1),M (2),M,L1)", "sigIncProgressBar(10)",
                              "sigAddProjector(Screen (1),M (3),M,L1)", "sigIncProgressBar(10)",
                              "sigSceneObjectSelected(MyProjector)", "sigRequestUpdateScene()"}));
        QCOMPARE(s->current(), screen->findProjectorGroup());
        QCOMPARE(static_cast<ScreenShapeModel *>(screen->model)->mLayoutPrjs.size(), 3);

        s->log->clear();
        // A count of zero or below adds no projector and is no error, but each call still asks for
        // a scene update, hence two requests for the two calls.
        s->tree->slotAddProjectors(screen, QStringLiteral("M"), QString(), 0);
        s->tree->slotAddProjectors(screen, QStringLiteral("M"), QString(), -2);
        QCOMPARE(s->log->count("sigAddProjector"), 0);
        QCOMPARE(s->log->count("sigRequestUpdateScene"), 2);
        QCOMPARE(screen->findProjectorGroup()->children.size(), 3);
    }

    // Follows the three outcomes of the chooser. Cancelling counts an edit, accepting with an
    // empty model doesn't, and a real choice adds a projector. Existing behaviour differs between
    // the first two, so they must not be folded into one case.
    void addProjectorCommandRunsTheChooser()
    {
        SceneObject *screen = s->addScreen();
        SceneObject *group = screen->findProjectorGroup();
        // Cancelled: nothing added, one more edit counted all the same.
        s->select(group);
        s->log->clear();
        s->trigger("actionAddProjector");
        QCOMPARE(s->log->entries, QStringList{"sigIncModifyCount()"});
        // Accepted without a model: nothing at all.
        s->projectorAnswers.enqueue({QString(), QStringLiteral("L")});
        s->log->clear();
        s->trigger("actionAddProjector");
        QVERIFY(s->log->entries.isEmpty());
        // A click on the group's add icon runs the same command.
        s->projectorAnswers.enqueue({QStringLiteral("P-100"), QStringLiteral("LX")});
        // The row is made current before the log is cleared, so only what the click itself causes
        // is recorded. The click is emitted by hand, with the type column that holds the icon.
        s->tree->treeWidget()->setCurrentItem(s->row(group));
        s->log->clear();
        emit s->tree->treeWidget()->itemClicked(s->row(group), SceneWidget::ColType);
        // Only the first two entries and the last name are compared; what comes between them is
        // left open here.
        QCOMPARE(s->log->entries.mid(0, 2), (QStringList{"sigReserveProjectors(1)",
                                                         "sigAddProjector(Screen (1),P-100 (1),P-100,LX)"}));
        QCOMPARE(s->log->names().last(), QStringLiteral("sigIncModifyCount"));
        QCOMPARE(group->children.size(), 1);
    }

    // A new name takes the lowest free number rather than counting on. With Screen (1) deleted and
    // Screen (2) still there, the next screen is Screen (1) again, even though it has another
    // shape.
    void namesFollowTheTree()
    {
        SceneObject *first = s->addScreen("actionFlatFront");
        SceneObject *second = s->addScreen("actionCurvedFront");
        QCOMPARE(first->name, QStringLiteral("Screen (1)"));
        QCOMPARE(second->name, QStringLiteral("Screen (2)"));
        s->select(first);
        s->trigger("actionDelete");
        QCOMPARE(s->addScreen("actionAddFullDome")->name, QStringLiteral("Screen (1)"));

        SceneObject *block = s->addAtRoot("actionAddBlock");
        s->log->clear();
        // The block just added is still current, so it is the one duplicated. Two copies take the
        // numbers (2) and (3) and together count as one edit.
        s->trigger("actionDuplicateX2");
        QStringList blocks;
        for (SceneObject *c : rootObject->children)
            if (c->type == ObjBlock)
                blocks << c->name;
        QCOMPARE(blocks, (QStringList{"Block (1)", "Block (2)", "Block (3)"}));
        QCOMPARE(s->log->count("sigDuplicateBlock"), 2);
        QCOMPARE(s->log->count("sigIncModifyCount"), 1);
        QCOMPARE(s->log->entries.first(), QStringLiteral("sigDuplicateBlock(Block (2),Block (1))"));
        Q_UNUSED(block)
    }

    // Paste needs two things: a projector as the copied object and a projector group as the
    // current node. The copied object is kept as a pointer to the node in the tree, so the same
    // source can be pasted repeatedly until that node is deleted.
    void copyAndPasteProjectors()
    {
        SceneObject *screen = s->addScreen();
        SceneObject *prj = s->addProjectors(screen, 1).first();
        SceneObject *group = screen->findProjectorGroup();
        // Paste without a copied projector, or with a copied block, does nothing.
        s->select(group);
        s->trigger("actionPaste");
        SceneObject *block = s->addAtRoot("actionAddBlock");
        s->trigger("actionCopy");
        QCOMPARE(s->tree->copiedObject(), block);
        s->select(group);
        s->log->clear();
        s->trigger("actionPaste");
        QVERIFY(s->log->entries.isEmpty());

        s->select(prj);
        s->trigger("actionCopy");
        s->select(group);
        s->log->clear();
        s->trigger("actionPaste");
        // The first paste made the new copy current, so the group is selected again before the
        // second.
        s->select(group);
        s->trigger("actionPaste");
        // Both copies name M (1) as their source, and the second gets a number because M (1).copy
        // is already taken. Unlike duplicating, pasting logs no sigIncModifyCount.
        QCOMPARE(s->log->entries,
                 (QStringList{"sigDuplicateProjector(Screen (1),M (1).copy,M (1))", "sigSceneObjectSelected(M (1).copy)",
                              "sigDuplicateProjector(Screen (1),M (1).copy (1),M (1))",
                              "sigSceneObjectSelected(M (1).copy (1))"}));
        QCOMPARE(group->children.size(), 3);

        // The copied node leaves the tree: nothing to paste any more.
        s->select(prj);
        s->trigger("actionDelete");
        // Deleting the node must clear the copied object too; otherwise paste would go on working
        // from a node that is no longer in the tree.
        QVERIFY(!s->tree->copiedObject());
        s->select(group);
        s->log->clear();
        s->trigger("actionPaste");
        QVERIFY(s->log->entries.isEmpty());
    }

    // A duplicate takes the next number, M (2), where a paste would have made M (1).copy. The
    // signal carries the target screen first, then the new name, then the source.
    void duplicateProjectorNamesItsScreen()
    {
        SceneObject *screen = s->addScreen();
        SceneObject *prj = s->addProjectors(screen, 1).first();
        s->select(prj);
        s->log->clear();
        s->trigger("actionDuplicateX1");
        QCOMPARE(s->log->entries,
                 (QStringList{"sigDuplicateProjector(Screen (1),M (2),M (1))", "sigSceneObjectSelected(M (2))",
                              "sigIncModifyCount()"}));
        // A duplicated screen starts with an empty group, which is then current.
        s->select(screen);
        s->trigger("actionDuplicate");
        // The current node is the copy's projector group, so the copied screen is its parent.
        SceneObject *copy = s->current()->parent;
        QCOMPARE(copy->name, QStringLiteral("Screen (2)"));
        QCOMPARE(s->current()->type, int(ObjProjectorGroup));
        QVERIFY(s->current()->children.isEmpty());
    }

    // Filling the context menu is what gives the screens their menuAction, so it has to come
    // before the action is read. The projector's own screen is listed but disabled, while the
    // other screen can be chosen.
    void copyToAnotherScreen()
    {
        SceneObject *a = s->addScreen();
        SceneObject *b = s->addScreen();
        SceneObject *prj = s->addProjectors(a, 1).first();
        s->select(prj);
        QMenu menu;
        s->tree->fillContextMenu(&menu, prj);
        QAction *toB = b->menuAction;
        QVERIFY(toB);
        QVERIFY(!a->menuAction->isEnabled());
        QVERIFY(toB->isEnabled());
        s->log->clear();
        toB->trigger();
        // The copy is named like a pasted one and goes to Screen (2). The command ends with a
        // scene update and logs no counted edit.
        QCOMPARE(s->log->entries,
                 (QStringList{"sigDuplicateProjector(Screen (2),M (1).copy,M (1))",
                              "sigSceneObjectSelected(M (1).copy)", "sigRequestUpdateScene()"}));
        QCOMPARE(b->findProjectorGroup()->children.first()->name, QStringLiteral("M (1).copy"));
    }

    // A row runs the fill action count times, which must succeed, and then one more action, which
    // must be refused with the message. Sixteen nodes of a kind are allowed, and the seventeenth
    // is not.
    void limits_data()
    {
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("17th light") << "actionAddLighting" << 16 << "actionAddLighting" << "Exceed maximum lightings";
        QTest::newRow("17th camera") << "actionAddCamera" << 16 << "actionAddCamera" << "Exceed maximum cameras";
        QTest::newRow("17th screen") << "actionFlatFront" << 16 << "actionAddCylinder"
                                     << "Exceed maximum screen shapes";
        // Replacing is refused at 16 as well, although a replacement leaves the number of screens
        // as it was.
        QTest::newRow("replace at 16 screens") << "actionFlatFront" << 16 << "actionReplaceToCurvedScreen"
                                               << "Exceed maximum screen shapes";
        QTest::newRow("duplicate 17th light") << "actionAddLighting" << 16 << "actionDuplicate"
                                              << "Exceed maximum lightings";
    }

    void limits()
    {
        QFETCH(QString, fill);
        QFETCH(int, count);
        QFETCH(QString, action);
        QFETCH(QString, message);
        // Screens are added below the screens group and the other kinds at the root, so the fill
        // action decides which helper is used.
        const bool screens = fill == QLatin1String("actionFlatFront");
        SceneObject *last = nullptr;
        for (int i = 0; i < count; ++i)
            last = screens ? s->addScreen(qPrintable(fill)) : s->addAtRoot(qPrintable(fill));
        QVERIFY(last);
        // The sixteenth node must still be accepted without a message, which pins the limit from
        // below.
        QVERIFY(s->messages.isEmpty());
        // Replace and duplicate work on an existing node, so the last one added is selected. The
        // add actions need the node they add under.
        if (action.startsWith(QLatin1String("actionReplace")) || action == QLatin1String("actionDuplicate"))
            s->select(last);
        else
            s->select(screens ? s->screens : rootObject);
        // Counted after filling and selecting, so the comparison at the end shows that a refused
        // command left no half-made node in the tree.
        const int nodes = collectObjectNames(rootObject).size();
        s->log->clear();
        s->trigger(qPrintable(action));
        QCOMPARE(s->messages, QStringList{message});
        // The duplicate command counts its edit whatever came of it; nothing else is announced.
        QCOMPARE(s->log->entries, action == QLatin1String("actionDuplicate") ? QStringList{"sigIncModifyCount()"}
                                                                              : QStringList());
        QCOMPARE(collectObjectNames(rootObject).size(), nodes);
    }

    // The projector limit counts the whole scene, not one screen. With a limit of 4 and one
    // projector on the first screen, three places are free, and filling them there also blocks the
    // second screen.
    void projectorLimits()
    {
        globalSettings.projectorLimit = 4;
        SceneObject *a = s->addScreen();
        SceneObject *b = s->addScreen();
        SceneObject *prj = s->addProjectors(a, 1).first();
        // x5 with three free places: three copies, then one message and the end.
        s->select(prj);
        s->trigger("actionDuplicateX5");
        // Duplicating five times stops at the first copy that doesn't fit: 1 + 3 = 4 projectors
        // stay, and the message comes once, not once for each of the two missing copies.
        QCOMPARE(modelRegistry.projectors.size(), 4);
        QCOMPARE(s->messages, QStringList{"Exceed maximum projectors"});
        // Custom at the limit: the message, no dialog.
        s->messages.clear();
        s->trigger("actionDuplicateCustom");
        QCOMPARE(s->messages, QStringList{"Exceed maximum projectors"});
        QVERIFY(s->intRequests.isEmpty());
        // Paste, add, copy to and more projectors at the limit: refused before any node.
        const int nodes = collectObjectNames(rootObject).size();
        s->select(prj);
        s->trigger("actionCopy");
        // Paste and add take their target from the current node, so the second screen's group is
        // selected. The two slots called after them are given the screen directly.
        s->select(b->findProjectorGroup());
        s->messages.clear();
        s->trigger("actionPaste");
        s->trigger("actionAddProjector");
        s->tree->slotCopyToScreenAction(b, {prj});
        s->tree->slotAddProjectors(b, QStringLiteral("M"), QString(), 2);
        // Four refused commands give four messages, one each. The last one asked for two
        // projectors and still reports once.
        QCOMPARE(s->messages, QStringList(QVector<QString>(4, QStringLiteral("Exceed maximum projectors")).toList()));
        QCOMPARE(collectObjectNames(rootObject).size(), nodes);

        // Copy to with limit - 1 projectors and one copied succeeds.
        globalSettings.projectorLimit = 5;
        s->messages.clear();
        s->tree->slotCopyToScreenAction(b, {prj});
        QVERIFY(s->messages.isEmpty());
        QCOMPARE(b->findProjectorGroup()->children.size(), 1);
    }

    // The dialog's upper bound is the number of free places: a limit of 10 with 2 projectors in
    // use leaves 8, shown in the label and set as the maximum. An answer of 3 makes three copies
    // but counts one edit.
    void customDuplicateAsksWithinTheLimit()
    {
        globalSettings.projectorLimit = 10;
        SceneObject *prj = s->addProjectors(s->addScreen(), 2).first();
        s->select(prj);
        s->intAnswers.enqueue(3);
        s->log->clear();
        s->trigger("actionDuplicateCustom");
        QCOMPARE(s->intRequests.size(), 1);
        const IntRequest r = s->intRequests.first();
        QCOMPARE(r.title, QStringLiteral("Input number of duplications"));
        QCOMPARE(r.label, QStringLiteral("Input number: 1 ~ 8"));
        QCOMPARE(r.minimum, 1);
        QCOMPARE(r.maximum, 8);
        QCOMPARE(r.value, 1);
        QCOMPARE(s->log->count("sigDuplicateProjector"), 3);
        QCOMPARE(s->log->count("sigIncModifyCount"), 1);
        // Cancelled: no copy, one edit counted.
        s->log->clear();
        // The single queued answer was used up by the first run, so this dialog is cancelled.
        s->trigger("actionDuplicateCustom");
        QCOMPARE(s->log->entries, QStringList{"sigIncModifyCount()"});
    }

    // Checks when the camera leaves the list, not just that it does. Receivers of
    // sigRemoveCameraAction can still find it there, while those of sigAmountOfCamerasChanged see
    // the list without it.
    void deletingTheOnlyCamera()
    {
        SceneObject *camera = s->addAtRoot("actionAddCamera");
        QCOMPARE(modelRegistry.cameras.current, 0);
        QList<int> sizesSeen;
        // Both receivers read the list's size at the moment of the signal; reading it after the
        // command could not tell the two stages apart.
        connect(s->tree.get(), &SceneWidget::sigRemoveCameraAction, this,
                [&] { sizesSeen << modelRegistry.cameras.size(); });
        connect(s->tree.get(), &SceneWidget::sigAmountOfCamerasChanged, this,
                [&] { sizesSeen << modelRegistry.cameras.size(); });
        s->select(camera);
        s->log->clear();
        s->trigger("actionDelete");
        QCOMPARE(s->log->entries,
                 (QStringList{"sigDeleteSceneObjByWidget(Camera (1))", "sigRemoveCameraAction(CameraModel*)",
                              "sigAmountOfCamerasChanged()", "sigSceneObjectSelected(Project)",
                              "sigIncModifyCount()"}));
        // One camera is still listed at the first signal and none at the second. The current index
        // then falls from 0 to -1, which stands for no camera.
        QCOMPARE(sizesSeen, (QList<int>{1, 0}));
        QCOMPARE(modelRegistry.cameras.current, -1);
        QCOMPARE(s->current(), rootObject);
        QVERIFY(!s->row(camera));
        // The model is taken out, not freed: the detached node still holds it.
        QVERIFY(camera->model);
    }

    // Deleting a screen must also take the projectors below it out of the registry. The deleted
    // screen holds two and the kept one holds one, so one is left and the current index has to be
    // 0, the only valid one.
    void deletingAScreenTakesItsSubtreeOutOfTheLists()
    {
        SceneObject *keep = s->addScreen();
        SceneObject *screen = s->addScreen();
        const QList<SceneObject *> prjs = s->addProjectors(screen, 2);
        s->addProjectors(keep, 1);
        s->select(screen);
        s->trigger("actionDelete");
        QCOMPARE(modelRegistry.screens.models, QList<ScreenShapeModel *>{
                                                   static_cast<ScreenShapeModel *>(keep->model)});
        QCOMPARE(modelRegistry.projectors.size(), 1);
        QCOMPARE(modelRegistry.projectors.current, 0);
        // Taken out, not freed: the detached subtree keeps its models for the history.
        QVERIFY(screen->model && prjs.at(0)->model && prjs.at(1)->model);
        // The links inside the detached subtree stay intact: from the projector to its group and
        // on to the deleted screen.
        QCOMPARE(prjs.at(0)->parent->parent, screen);
        QCOMPARE(s->current(), s->screens);
    }

    // A reset drops what points into the scene, namely the copied object, the selection and the
    // rows, but doesn't empty the model lists. Whoever calls it still has to deal with the models.
    void resetLetsGoOfTheScene()
    {
        SceneObject *prj = s->addProjectors(s->addScreen(), 1).first();
        s->select(prj);
        s->trigger("actionCopy");
        s->tree->slotResetScene();
        QVERIFY(!s->tree->copiedObject());
        QCOMPARE(s->current(), rootObject);
        QCOMPARE(s->tree->treeWidget()->topLevelItemCount(), 0);
        // The lists stay whole: the main window frees the scene through them.
        QCOMPARE(modelRegistry.projectors.size(), 1);
        QCOMPARE(modelRegistry.screens.size(), 1);
    }

    // Children are announced before their parent and siblings in tree order, so a receiver is
    // never asked about a node whose parent has already been announced.
    void removeChildrenDeepestFirst()
    {
        SceneObject *screen = s->addScreen();
        s->addProjectors(screen, 2);
        s->select(screen);
        s->log->clear();
        s->trigger("actionRemoveChildren");
        QStringList asked;
        for (const QString &e : s->log->entries)
            if (e.startsWith(QLatin1String("sigDeleteSceneObjByWidget")))
                asked << e;
        QCOMPARE(asked, (QStringList{"sigDeleteSceneObjByWidget(M (1))", "sigDeleteSceneObjByWidget(M (2))",
                                     "sigDeleteSceneObjByWidget(MyProjector)"}));
        // The group is announced for deletion as well, yet the screen still has a projector group
        // afterwards, and it is empty. Code that calls findProjectorGroup relies on that.
        QVERIFY(screen->findProjectorGroup()->children.isEmpty());
        QCOMPARE(modelRegistry.projectors.size(), 0);
        QVERIFY(static_cast<ScreenShapeModel *>(screen->model)->mLayoutPrjs.isEmpty());
        QCOMPARE(s->log->names().last(), QStringLiteral("sigIncModifyCount"));
    }

    // Two nodes may carry the same name, so a row must lead to its node by identity. A lookup by
    // name would find the first twin and delete the wrong light.
    void deletingOneOfTwoTwins()
    {
        SceneObject *first = s->addAtRoot("actionAddLighting");
        SceneObject *second = s->addAtRoot("actionAddLighting");
        first->name = second->name = QStringLiteral("Twin");
        // The names were set directly on the nodes, so the rows are rebuilt before the second
        // twin's row is looked up.
        s->tree->buildSceneTree();
        s->tree->treeWidget()->setCurrentItem(s->row(second));
        QCOMPARE(s->current(), second);
        s->trigger("actionDelete");
        QVERIFY(rootObject->children.contains(first));
        QVERIFY(!rootObject->children.contains(second));
        QCOMPARE(modelRegistry.lightings.models, QList<LightingSourceModel *>{
                                                      static_cast<LightingSourceModel *>(first->model)});
    }

    // Flat and curved screens stand on a wall, and a change between those two keeps it. Changing
    // to a full dome or a 3D model ends with WallFree. Where replaced is false, the wall column
    // gives the value the untouched screen must still have.
    void replaceScreen_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<int>("wall");
        QTest::newRow("flat left to curved keeps the wall") << "actionFlatLeft" << "actionReplaceToCurvedScreen" << ""
                                                            << true << int(WallLeft);
        QTest::newRow("curved right to flat keeps the wall") << "actionCurvedRight" << "actionReplaceToFlatScreen"
                                                             << "" << true << int(WallRight);
        QTest::newRow("flat left to full dome") << "actionFlatLeft" << "actionReplaceToFullDome" << "" << true
                                                << int(WallFree);
        // Asking for the shape the screen already has is not a replacement: the node keeps its id
        // and no edit is counted.
        QTest::newRow("own shape") << "actionFlatLeft" << "actionReplaceToFlatScreen" << "" << false << int(WallLeft);
        QTest::newRow("model file cancelled") << "actionDefault3DModel" << "actionReplaceTo3DModel" << "" << false
                                              << int(WallFree);
        QTest::newRow("model file") << "actionDefault3DModel" << "actionReplaceTo3DModel" << "/m/x.obj" << true
                                    << int(WallFree);
        // A file is queued here, so the refusal comes from the screen's shape and not from a
        // cancelled dialog.
        QTest::newRow("3D model action on a flat screen") << "actionFlatFront" << "actionReplaceTo3DModel"
                                                          << "/m/x.obj" << false << int(WallFront);
    }

    void replaceScreen()
    {
        QFETCH(QString, start);
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(bool, replaced);
        QFETCH(int, wall);
        SceneObject *old = s->addScreen(qPrintable(start));
        s->addProjectors(old, 2);
        // The id is noted before the command, because a replacement puts another node in the old
        // one's place and the id is what tells them apart.
        const int oldId = old->id;
        if (!file.isEmpty())
            s->fileAnswers.enqueue(file);
        s->select(old);
        s->log->clear();
        s->trigger(qPrintable(action));
        QCOMPARE(s->screens->children.size(), 1);
        SceneObject *now = s->screens->children.first();
        QCOMPARE(now->id != oldId, replaced);
        QCOMPARE(static_cast<ScreenShapeModel *>(now->model)->mStickToWall, wall);
        if (!replaced) {
            QVERIFY(s->log->entries.isEmpty());
            return;
        }
        const QStringList names = s->log->names();
        // The new screen is announced before the old one is removed.
        QVERIFY(names.indexOf("sigReplaceScreen") < names.indexOf("sigDelScreen"));
        QCOMPARE(names.mid(names.size() - 2), (QStringList{"sigSceneObjectSelected", "sigIncModifyCount"}));
        QCOMPARE(s->current(), now);
        // Both projectors must arrive in two places, the new screen's group in the tree and the
        // new model's own list. Missing either would leave the tree and the model out of step.
        QCOMPARE(now->findProjectorGroup()->children.size(), 2);
        QCOMPARE(static_cast<ScreenShapeModel *>(now->model)->mLayoutPrjs.size(), 2);
        QCOMPARE(modelRegistry.screens.size(), 1);
        QVERIFY(s->row(now));
    }

    // Unlike a screen, a projector is replaced in place: the node stays the same, takes a name
    // built from the new model and keeps the old one in undoName. M (1) becomes N (1), numbered
    // afresh for the new base name.
    void replaceProjector()
    {
        SceneObject *prj = s->addProjectors(s->addScreen(), 1).first();
        s->select(prj);
        s->log->clear();
        // No answer is queued, so the chooser is cancelled. Here that logs nothing, whereas
        // cancelling the chooser of the add command counts an edit.
        s->trigger("actionReplaceProjector");
        QVERIFY(s->log->entries.isEmpty());
        s->projectorAnswers.enqueue({QStringLiteral("N"), QStringLiteral("L2")});
        s->trigger("actionReplaceProjector");
        QCOMPARE(s->log->entries, (QStringList{"sigReplaceProjector(N (1),N,L2)", "sigSceneObjectSelected(N (1))",
                                               "sigRequestUpdateScene()", "sigIncModifyCount()"}));
        QCOMPARE(prj->undoName, QStringLiteral("M (1)"));
        // The page's request acts only while a projector is current.
        s->select(rootObject);
        // The node passed in is a projector, but the root is current, so the request is ignored
        // and the name stays N (1).
        s->tree->slotReplaceSceneObj(prj, QStringLiteral("Q"), QString());
        QCOMPARE(prj->name, QStringLiteral("N (1)"));
    }

    // Having 6 and needing 4 removes M (6) and then M (5). The label is the group's last child and
    // has to be passed over, so 6 + 1 - 2 = 5 children remain, with the label still at the end.
    void autoProjectorsRemoveFromTheEnd()
    {
        SceneObject *screen = s->addScreen();
        auto *model = static_cast<ScreenShapeModel *>(screen->model);
        const QList<SceneObject *> prjs = s->addProjectors(screen, 6);
        // A label hangs at the group's end; it stays.
        s->select(screen->findProjectorGroup());
        s->trigger("actionAddLabel");
        // The three entries name M (1), M (5) and M (6). Removing the last two must also drop
        // their entries, since undoing a move of a removed projector would have no node in the
        // scene to act on. One entry is left.
        CommandCareTaker history;
        for (SceneObject *named : {prjs.at(0), prjs.at(4), prjs.at(5)}) {
            auto *m = new UndoMememto;
            m->mKind = UndoMoveSceneObj;
            m->mSceneObj = named;
            history.pushUndo(m);
        }
        s->tree->setCommandCareTaker(&history);
        model->mNeededPrjCount = 4;
        s->log->clear();
        s->tree->slotAutoProjectors(model);
        QCOMPARE(s->log->entries,
                 (QStringList{"sigDelProjector(Screen (1),M (6))", "sigDelProjector(Screen (1),M (5))",
                              "sigSceneObjectSelected(Screen (1))", "sigStartAutoArrange(Screen (1))"}));
        QCOMPARE(screen->findProjectorGroup()->children.size(), 5);
        QCOMPARE(screen->findProjectorGroup()->children.last()->type, int(ObjLabel));
        QCOMPARE(model->mLayoutPrjs.size(), 4);
        QCOMPARE(modelRegistry.projectors.size(), 4);
        QCOMPARE(history.undoCount(), 1);
        QCOMPARE(history.undoList().first()->mSceneObj, prjs.at(0));
        // Once adjusted, the screen is not adjusted again until the panels clear the flag.
        model->mNeededPrjCount = 2;
        s->log->clear();
        s->tree->slotAutoProjectors(model);
        QVERIFY(s->log->entries.isEmpty());
    }

    // The step is 30 divided by the projectors missing, not by those needed: 4 to 6 adds two at 15
    // each, and 1 to 6 adds five at 6 each.
    void autoProjectorsAdd_data()
    {
        QTest::addColumn<int>("have");
        QTest::addColumn<int>("need");
        QTest::addColumn<int>("step");
        QTest::newRow("4 to 6") << 4 << 6 << 15;
        QTest::newRow("1 to 6") << 1 << 6 << 6;
    }

    void autoProjectorsAdd()
    {
        QFETCH(int, have);
        QFETCH(int, need);
        QFETCH(int, step);
        SceneObject *screen = s->addScreen();
        auto *model = static_cast<ScreenShapeModel *>(screen->model);
        s->addProjectors(screen, have);
        model->mNeededPrjCount = need;
        s->log->clear();
        s->tree->slotAutoProjectors(model);
        // The reservation is for the total needed, including those already there, so 4 to 6
        // reserves 6 and not 2.
        QStringList expected{QStringLiteral("sigReserveProjectors(%1)").arg(need)};
        // Missing projectors are made as duplicates of the first one, M (1), and the numbering
        // carries on from those present: 4 to 6 gives M (5) and M (6).
        for (int n = have + 1; n <= need; ++n)
            expected << QStringLiteral("sigDuplicateProjector(Screen (1),M (%1),M (1))").arg(n)
                     << QStringLiteral("sigIncProgressBar(%1)").arg(step);
        expected << "sigSceneObjectSelected(Screen (1))" << "sigStartAutoArrange(Screen (1))";
        QCOMPARE(s->log->entries, expected);
        QCOMPARE(model->mLayoutPrjs.size(), need);
        QCOMPARE(s->current(), screen);
        // The slot sets this flag itself, and while it is set a further call changes nothing.
        QVERIFY(model->mAutoArranged);
    }

    // The check uses the scene's total after the change, 4 + 5 = 9 against a limit of 8. It comes
    // before the first copy, so the screen keeps its 2 projectors instead of being filled part of
    // the way.
    void autoProjectorsOverTheLimit()
    {
        globalSettings.projectorLimit = 8;
        SceneObject *a = s->addScreen();
        SceneObject *b = s->addScreen();
        s->addProjectors(a, 4);
        s->addProjectors(b, 2);
        auto *model = static_cast<ScreenShapeModel *>(b->model);
        // 2 + 3 on this screen fit alone; with the other screen's 4 they do not.
        model->mNeededPrjCount = 5;
        s->log->clear();
        s->tree->slotAutoProjectors(model);
        QCOMPARE(s->messages, QStringList{"Exceed maximum projectors (8)"});
        // The progress bar is ended even though no projector was added; a refusal without this
        // signal would leave it open.
        QCOMPARE(s->log->entries, QStringList{"sigEndLoadProgressBar()"});
        QCOMPARE(b->findProjectorGroup()->children.size(), 2);
    }

    // The page can refuse a projector when it is announced, and the node must then not stay in the
    // tree. Two were asked for but only one was announced, so the first refusal ends the run.
    void refusedAnnouncementLeavesNoNode()
    {
        SceneObject *screen = s->addScreen();
        s->page->refuseProjectors = true;
        s->tree->slotAddProjectors(screen, QStringLiteral("Unknown"), QString(), 2);
        QVERIFY(screen->findProjectorGroup()->children.isEmpty());
        QCOMPARE(s->log->count("sigAddProjector"), 1);
        // The current node must still have a row, so the selection can't be left on the node that
        // was given up.
        QVERIFY(s->row(s->current()));
    }
};

TRELVO_TEST(TestSceneCommands, "SceneCommands")
#include "tst_SceneCommands.moc"
