/*
 * Drives one MainPage, shared by all tests, through its slots and actions and checks menus,
 * enabled states and emitted signals. Helpers build small scenes of nodes and models and enter the
 * models in modelRegistry, while tests choose the selection through currentObject and the scene's
 * mSelectedProjectors. A menu runner installed before the page exists records each menu and
 * returns no action, so no popup waits for a user. Since page, registry and globals outlive a
 * test, cleanup() empties them after each one.
 */
#include "mainpagetypes.h"
#include "testregistry.h"

#include "core/CameraModel.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

// The page's form, context menu, "Copy to" entries, selection states,
// camera menu and language change, without GL.
class TestMainPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    // Owns every node made by node(), children included. The plain pointers handed to the tests
    // are good until cleanup() clears this list.
    std::vector<std::unique_ptr<SceneObject>> mNodes;
    // Menus passed to the runner since the last cleanup, in order of opening. They belong to the
    // page.
    QList<QMenu *> mShownMenus;

    OrvixScene *scene() const { return mPage->scene(); }
    // Gives null for a name the form does not have, and the callers use the result unchecked, so a
    // renamed action has to be renamed here too.
    QAction *action(const char *name) const { return mPage->findChild<QAction *>(QLatin1String(name)); }

    SceneObject *node(const QString &name, int type, SceneObject *parent = nullptr)
    {
        mNodes.emplace_back(new SceneObject(name, type));
        if (parent)
            parent->addChild(mNodes.back().get());
        return mNodes.back().get();
    }

    // Node and model point at each other, and the model is registered because the "Copy to" menu
    // is filled from the known screens. Pass active as false for a screen that menu has to leave
    // out.
    ScreenShapeModel *screen(const QString &name, bool active = true)
    {
        SceneObject *obj = node(name, ObjFlat);
        obj->active = active;
        auto *model = new FlatScreenModel(obj);
        obj->model = model;
        modelRegistry.screens.add(model);
        return model;
    }

    // Puts the projector below the screen's node, in a group of its own, and links it to the
    // screen through mProjScreen. The screen and its owner must exist.
    ProjectorModel *projector(const QString &name, ScreenShapeModel *onScreen)
    {
        SceneObject *group = node(QStringLiteral("MyProjector"), ObjProjectorGroup, onScreen->owner);
        SceneObject *obj = node(name, ObjProjector, group);
        auto *prj = new ProjectorModel(obj, QString(), QString());
        obj->model = prj;
        prj->mProjScreen = onScreen;
        modelRegistry.projectors.add(prj);
        return prj;
    }

    // Separators become "|", so one list comparison covers order and grouping. A submenu counts as
    // one entry with its title; its own entries are not listed.
    QStringList entryTexts(QMenu *menu) const
    {
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return texts;
    }

    void openContextMenu() { mPage->on_frame_Body_customContextMenuRequested(QPoint(10, 10)); }

private slots:
    void initTestCase()
    {
        // The types must be registered before signal spies can record arguments such as
        // SceneObject pointers. The runner comes next, so that the page never opens a real menu.
        // Returning null has the effect of a menu closed without a choice.
        registerMainPageTypes();
        setMenuRunner([this](QMenu *menu, const QPoint &) {
            mShownMenus.append(menu);
            return static_cast<QAction *>(nullptr);
        });
        mPage.reset(new MainPage);
    }

    void cleanup()
    {
        // Registry, selection and current object let go before mNodes.clear() destroys the nodes
        // they refer to. Press and release positions are made equal, or the next test's context
        // menu would be taken for the end of a drag.
        modelRegistry.clearAll();
        currentSpace = nullptr;
        scene()->mSelectedProjectors.clear();
        scene()->mPressPos = scene()->mReleasePos = QPointF();
        currentObject = nullptr;
        mShownMenus.clear();
        mNodes.clear();
    }

    void cleanupTestCase()
    {
        // The runner captures this object, so it is replaced by an empty one once the page is
        // gone.
        mPage.reset();
        setMenuRunner(MenuRunner());
    }

    // Has to stay the first test: Qt Test runs slots in the order of declaration, and later ones
    // change the enabled states of the shared page checked here.
    void freshPageMenusAndActions()
    {
        QCOMPARE(entryTexts(mPage->contextMenu()),
                 (QStringList{"Undo", "Redo", "|", "Replace", "Duplicate", "Copy to", "Arrange projectors", "Delete",
                              "|", "Lock Projection", "Unlock Projection"}));
        QCOMPARE(entryTexts(mPage->arrangeMenu()),
                 (QStringList{"to lateral direction", "to vertical direction", "to equal spacing"}));
        QCOMPARE(entryTexts(mPage->perspectiveMenu()),
                 (QStringList{"Default", "|", "Front", "Back", "Top", "Bottom", "Left", "Right"}));
        QCOMPARE(entryTexts(mPage->orthogonalMenu()), (QStringList{"Front", "Side", "Top"}));
        for (const char *name : {"actionUndo", "actionRedo", "actionCut", "actionCopy", "actionPaste", "actionDelete",
                                 "actionDuplicate", "actionReplace", "actionLock_Projection",
                                 "actionUnlock_Projection"})
            QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY(!mPage->copyToMenu()->isEnabled());
        QVERIFY(!mPage->arrangeMenu()->isEnabled());
        QCOMPARE(action("actionUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        auto *camera = mPage->findChild<QPushButton *>(QStringLiteral("pushButton_Camera"));
        QCOMPARE(camera->menu(), mPage->cameraMenu());
        QVERIFY(mPage->styleSheet().startsWith(QStringLiteral("QFrame {background-color: rgb(0, 0, 0);")));
    }

    void contextMenuOnProjectors_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("arrange");
        QTest::addColumn<bool>("equalSpacing");
        // Arranging needs at least two projectors, equal spacing at least three, because two have
        // only one gap between them.
        QTest::newRow("one") << 1 << false << false;
        QTest::newRow("two") << 2 << true << false;
        QTest::newRow("three") << 3 << true << true;
    }

    void contextMenuOnProjectors()
    {
        QFETCH(int, selected);
        QFETCH(bool, arrange);
        QFETCH(bool, equalSpacing);
        ScreenShapeModel *flat = screen(QStringLiteral("Flat"));
        QList<ProjectorModel *> prjs;
        for (int i = 0; i < selected; ++i)
            prjs << projector(QStringLiteral("P%1").arg(i), flat);
        // Only the current projector is locked here, so Lock must be off and Unlock on, however
        // many are selected.
        prjs.first()->mLockPjn = true;
        currentObject = prjs.first()->owner;
        scene()->mSelectedProjectors = prjs;
        openContextMenu();
        QCOMPARE(mShownMenus, (QList<QMenu *>{mPage->contextMenu()}));
        QCOMPARE(mPage->arrangeMenu()->isEnabled(), arrange);
        if (arrange)
            QCOMPARE(action("actionEqual_spacing")->isEnabled(), equalSpacing);
        QVERIFY(mPage->copyToMenu()->isEnabled());
        QVERIFY(!action("actionLock_Projection")->isEnabled());
        QVERIFY(action("actionUnlock_Projection")->isEnabled());
    }

    void contextMenuAfterADragOrOnAScreen()
    {
        ScreenShapeModel *flat = screen(QStringLiteral("Flat"));
        ProjectorModel *prj = projector(QStringLiteral("P"), flat);
        currentObject = prj->owner;
        scene()->mSelectedProjectors = {prj, projector(QStringLiteral("Q"), flat)};
        scene()->mPressPos = QPointF(10, 10);
        // Two pixels between press and release already make this a drag, and a drag opens no menu.
        scene()->mReleasePos = QPointF(10, 12);
        openContextMenu();
        QVERIFY(mShownMenus.isEmpty());

        scene()->mReleasePos = scene()->mPressPos;
        openContextMenu();
        QVERIFY(mPage->arrangeMenu()->isEnabled());
        // The two projectors are still selected, yet the current object is a screen, and that
        // turns the projector entries off. The count of 2 leaves out the drag, which showed
        // nothing.
        currentObject = flat->owner;
        openContextMenu();
        QCOMPARE(mShownMenus.size(), 2);
        QVERIFY(!mPage->copyToMenu()->isEnabled());
        QVERIFY(!mPage->arrangeMenu()->isEnabled());
    }

    void copyToEntries()
    {
        ScreenShapeModel *own = screen(QStringLiteral("Own"));
        screen(QStringLiteral("Hidden"), false);
        ScreenShapeModel *other = screen(QStringLiteral("Other"));
        ProjectorModel *a = projector(QStringLiteral("A"), own);
        ProjectorModel *b = projector(QStringLiteral("B"), own);
        currentObject = a->owner;
        scene()->mSelectedProjectors = {a, b};
        openContextMenu();
        const QPointer<QAction> firstOther = other->owner->menuAction;
        // Opening the menu again rebuilds the entries, so the list is fetched only after this
        // call. The QPointer kept from the first opening turns null once its action is deleted.
        openContextMenu();
        const QList<QAction *> entries = mPage->copyToMenu()->actions();
        QCOMPARE(entryTexts(mPage->copyToMenu()), (QStringList{"Own", "Other"}));
        // A projector's own screen is listed but cannot be chosen, and the inactive screen does
        // not appear at all.
        QVERIFY(!entries.at(0)->isEnabled());
        QVERIFY(entries.at(1)->isEnabled());
        // The entries of the earlier opening are gone, and nothing points at them.
        QVERIFY(firstOther.isNull());
        QCOMPARE(other->owner->menuAction.data(), entries.at(1));

        QSignalSpy copied(mPage.get(), &MainPage::sigCopyToScreenAction);
        entries.at(1)->trigger();
        QCOMPARE(copied.count(), 1);
        QCOMPARE(copied.at(0).at(0).value<SceneObject *>(), other->owner);
        QCOMPARE(copied.at(0).at(1).value<QList<SceneObject *>>(), (QList<SceneObject *>{a->owner, b->owner}));
        // The entry is still enabled, but the current object is now a screen, so triggering it
        // must send no second signal.
        currentObject = own->owner;
        entries.at(1)->trigger();
        QCOMPARE(copied.count(), 1);
    }

    void noScreensGiveAnEmptyEnabledCopyMenu()
    {
        // Built by hand because projector() needs a screen. With no screens known, the menu has no
        // entries but is still enabled, since the current object is a projector.
        SceneObject *obj = node(QStringLiteral("Loose"), ObjProjector);
        auto *prj = new ProjectorModel(obj, QString(), QString());
        obj->model = prj;
        modelRegistry.projectors.add(prj);
        currentObject = obj;
        openContextMenu();
        QVERIFY(mPage->copyToMenu()->isEnabled());
        QVERIFY(mPage->copyToMenu()->actions().isEmpty());
    }

    void selectionEnablesTheEditActions()
    {
        ScreenShapeModel *flat = screen(QStringLiteral("Flat"));
        ProjectorModel *prj = projector(QStringLiteral("P"), flat);
        // The page is shared, so the actions start from a cleared selection and not from what an
        // earlier test left.
        mPage->clearSelectionByView();
        mPage->selectSceneObjByView(prj->owner);
        QVERIFY(action("actionReplace")->isEnabled() && action("actionDuplicate")->isEnabled()
                && action("actionDelete")->isEnabled());
        // The tree's selection of a screen leaves Delete as it was.
        mPage->slotSceneObjectSelected(flat->owner);
        QVERIFY(!action("actionReplace")->isEnabled() && !action("actionDuplicate")->isEnabled());
        QVERIFY(action("actionDelete")->isEnabled());
        // Picking the same screen in the view.
        QSignalSpy picked(mPage.get(), &MainPage::sigSelectSceneObjbyView);
        mPage->selectSceneObjByView(flat->owner);
        QCOMPARE(picked.count(), 1);
        QVERIFY(!action("actionReplace")->isEnabled() && action("actionDuplicate")->isEnabled()
                && action("actionDelete")->isEnabled());
        QSignalSpy cleared(mPage.get(), &MainPage::sigClearSelectionView);
        mPage->clearSelectionByView();
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!action("actionReplace")->isEnabled() && !action("actionDuplicate")->isEnabled()
                && !action("actionDelete")->isEnabled());
    }

    void lockActionsActOnProjectorsOnly()
    {
        ScreenShapeModel *flat = screen(QStringLiteral("Flat"));
        ProjectorModel *prj = projector(QStringLiteral("P"), flat);
        QSignalSpy lock(mPage.get(), &MainPage::sigSetLockProjectionByView);
        currentObject = flat->owner;
        // A disabled action ignores trigger(). Enabling it first makes sure that the count of 0
        // comes from the page's check of the current object.
        action("actionLock_Projection")->setEnabled(true);
        action("actionLock_Projection")->trigger();
        QCOMPARE(lock.count(), 0);
        currentObject = prj->owner;
        // Called as plain slots, so the enabled state of the actions plays no part. The signal's
        // second argument tells lock (true) from unlock (false).
        mPage->on_actionLock_Projection_triggered();
        mPage->on_actionUnlock_Projection_triggered();
        QCOMPARE(lock.count(), 2);
        QCOMPARE(lock.at(0).at(0).value<ProjectorModel *>(), prj);
        QCOMPARE(lock.at(0).at(1).toBool(), true);
        QCOMPARE(lock.at(1).at(1).toBool(), false);
    }

    void cameraMenu()
    {
        auto *button = mPage->findChild<QPushButton *>(QStringLiteral("pushButton_Camera"));
        mPage->slotAmountOfCamerasChanged();
        QVERIFY(!button->isEnabled());

        // The default scene twice, as a reset makes it: one entry, not two.
        SceneObject *savedRoot = rootObject;
        // slotInitSceneObjects() builds below the global root, so a root of the test's own stands
        // in until the end. Registry and children are emptied between the two calls, as the second
        // call builds the scene anew.
        rootObject = node(QStringLiteral("Project"), ObjRoot);
        mPage->slotInitSceneObjects();
        modelRegistry.clearAll();
        currentSpace = nullptr;
        rootObject->deleteAllChildren();
        mPage->slotInitSceneObjects();
        QCOMPARE(mPage->cameraMenu()->actions().size(), 1);
        QVERIFY(button->isEnabled());

        CameraModel *camera = modelRegistry.cameras.models.value(0);
        QVERIFY(camera && camera->owner->menuAction);
        QPointer<QAction> entry = camera->owner->menuAction;
        // An entry whose camera has left the list does nothing.
        modelRegistry.cameras.take(camera);
        currentViewType = ViewScene;
        entry->trigger();
        QCOMPARE(currentViewType, int(ViewScene));
        modelRegistry.cameras.add(camera);
        QSignalSpy picked(mPage.get(), &MainPage::sigSelectSceneObjbyView);
        entry->trigger();
        QCOMPARE(currentViewType, int(ViewThroughCamera));
        QVERIFY(button->isChecked());
        QCOMPARE(picked.count(), 1);

        // Removing the entry has to delete the action, clear the node's pointer to it and empty
        // the menu; a pointer left behind would refer to a deleted action.
        mPage->slotRemoveCameraAction(camera);
        QVERIFY(entry.isNull());
        QVERIFY(!camera->owner->menuAction);
        QVERIFY(mPage->cameraMenu()->actions().isEmpty());

        // Leaves the camera view and puts the real root back. The test's root belongs to mNodes
        // and is destroyed in cleanup(), so rootObject must not point at it by then.
        mPage->toggle2D3D(false);
        modelRegistry.clearAll();
        currentSpace = nullptr;
        rootObject->deleteAllChildren();
        rootObject = savedRoot;
        currentViewType = ViewScene;
    }

    void languageChange()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/Trelvo_zh_CN.qm")));
        auto *button = mPage->findChild<QPushButton *>(QStringLiteral("pushButton_Camera"));
        // Listens during both language changes: setting the texts anew must not toggle the camera
        // button, nor leave its signals blocked.
        QSignalSpy toggled(button, &QPushButton::toggled);
        QCoreApplication::installTranslator(&translator);
        // The new texts may arrive only with the event loop, so this keeps processing events until
        // they match or time runs out. Shortcut and "Copy to" title must stay the same in the
        // other language.
        QTRY_COMPARE(action("actionUndo")->text(), QString::fromUtf8("撤销"));
        QCOMPARE(action("actionDelete")->shortcut(), QKeySequence(QString::fromUtf8("Del")));
        QCOMPARE(mPage->copyToMenu()->title(), QStringLiteral("Copy to"));
        QCoreApplication::removeTranslator(&translator);
        QTRY_COMPARE(action("actionUndo")->text(), QStringLiteral("Undo"));
        QCOMPARE(toggled.count(), 0);
        QVERIFY(!button->signalsBlocked());
    }
};

TRELVO_TEST(TestMainPage, "MainPage")
#include "tst_MainPage.moc"
