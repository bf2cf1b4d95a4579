#include "testregistry.h"
#include "mainwindowfixture.h"
#include "ModalDriver.h"
#include "../mainpage/mainpagetypes.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"
#include "dialogs/AddProjectorDialog.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"

#include <QAction>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>

// The scene tree adding and removing projectors in the real main window, as
// its dock connects it to the page: the arrangement's count loop and the
// add-projector opener, each followed through the undo history.
class TestMainWindowTreeProjectors : public QObject, protected MainWindowCase
{
    Q_OBJECT

    int mBaseNodes = 0;
    int mBaseModels = 0;

    MainPage *page() const { return mWindow->mainPage(); }
    SceneWidget *tree() const { return mWindow->sceneWidget(); }
    CommandCareTaker *history() const { return page()->commandCareTaker(); }


    // Hangs in the scene's tree: each node is among its parent's children.
    static bool inScene(const SceneObject *obj)
    {
        for (; obj && obj != rootObject; obj = obj->parent)
            if (!obj->parent || !obj->parent->children.contains(const_cast<SceneObject *>(obj)))
                return false;
        return obj == rootObject;
    }

    static QStringList projectorNames(const ScreenShapeModel *screen)
    {
        QStringList names;
        for (const SceneObject *c : screen->owner->findProjectorGroup()->children)
            if (c->type == ObjProjector)
                names << c->name;
        return names;
    }

    void undoAll()
    {
        while (!history()->isUndoEmpty())
            page()->undo();
    }

    void redoAll()
    {
        while (!history()->isRedoEmpty())
            page()->redo();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        registerMainPageTypes();
    }

    void init()
    {
        page()->resetCommandCareTaker();
        mDialogs.clear();
        mBaseNodes = SceneObject::liveCount();
        mBaseModels = SceneObjectModel::liveCount();
    }

    void cleanup()
    {
        QCOMPARE(SceneObject::liveCount(), mBaseNodes);
        QCOMPARE(SceneObjectModel::liveCount(), mBaseModels);
    }

    void cleanupTestCase() { closeWindow(); }

    // Under the automatic count the estimate asks the tree for another count;
    // the tree duplicates or removes projectors and starts the second pass,
    // which lays out what the estimate needs. Undo and Redo afterwards only
    // reach nodes that are alive.
    void autoCountLaysOutTheEstimate_data()
    {
        QTest::addColumn<int>("have");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::newRow("one projector, 2 x 3") << 1 << 3 << 2;
        QTest::newRow("six projectors, 2 x 2") << 6 << 2 << 2;
    }
    void autoCountLaysOutTheEstimate()
    {
        QFETCH(int, have);
        QFETCH(int, cols);
        QFETCH(int, rows);
        ScreenShapeModel *screen = addFlatScreenInTree();
        QVERIFY(screen);
        const QString model = QStringLiteral("QZ-N5200U");
        tree()->slotAddProjectors(screen->owner, model, QString(), have);
        QCOMPARE(screen->mLayoutPrjs.size(), have);
        ProjectorModel *ref = screen->mLayoutPrjs.first();

        // The image at the layout distance sizes the screen for the grid.
        screen->mLayoutRule = 2;
        screen->mBlendH = 10.0f;
        screen->mBlendV = 10.0f;
        screen->mLayoutDistance = 3.0f;
        screen->mLayoutAssisted = true;
        screen->mAutoArranged = false;
        ref->mZoom = globalSettings.defaultPrjZoom;
        ref->updateThrowRatio();
        const float w = screen->mLayoutDistance / float(ref->mThrowRatio);
        const float h = w / float(ref->getImageAspectValue());
        screen->mWidth = (float(cols) - 0.4f) * w;
        screen->mHeight = (float(rows) - 0.3f) * h;
        screen->setScreenShape();
        screen->position.setY(ref->position.y() - screen->mHeight / 2.0f);
        screen->updateModelMatrix();
        page()->slotScreenTransformChanged(screen->owner);

        const QList<SceneObject *> before = screen->owner->findProjectorGroup()->children;
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        QSignalSpy asked(page(), &MainPage::sigAutoProjectors);
        QSignalSpy started(tree(), &SceneWidget::sigStartAutoArrange);
        page()->slotStartAutoArrange(screen->owner);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(started.count(), 1);
        QCOMPARE(screen->mCols, cols);
        QCOMPARE(screen->mRows, rows);
        QCOMPARE(screen->mLayoutPrjs.size(), cols * rows);
        QCOMPARE(projectorNames(screen).size(), cols * rows);
        // every projector of the group is laid out, each in its own place
        QSet<QString> places;
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            QVERIFY(prj->owner && prj->owner->parent == screen->owner->findProjectorGroup());
            places.insert(QStringLiteral("%1 %2").arg(prj->mLayoutWRatio).arg(prj->mLayoutHRatio));
        }
        QCOMPARE(places.size(), cols * rows);
        // what the tree added or dropped for the estimate is one layout
        // entry, which keeps the dropped projectors for Undo
        const QList<SceneObject *> now = screen->owner->findProjectorGroup()->children;
        QList<SceneObject *> dropped;
        for (SceneObject *node : before)
            if (!now.contains(node))
                dropped << node;
        QCOMPARE(dropped.size(), qMax(0, have - cols * rows));
        QVERIFY(history()->isRedoEmpty());
        const UndoMememto *layout = history()->undoList().last();
        QCOMPARE(layout->mKind, int(UndoLayout));
        QCOMPARE(layout->mLayout.projectors.size(), have);
        for (SceneObject *node : dropped)
            QVERIFY(layout->mLayoutOwned.contains(node));
        for (const UndoMememto *m : history()->undoList()) {
            if (m != layout)
                QCOMPARE(m->mKind, int(UndoAddSceneObj));
        }

        // Whole round trips through the history: the same nodes live at the
        // same points of each one, the layout's count comes back each time.
        const int laidNodes = SceneObject::liveCount();
        const int laidModels = SceneObjectModel::liveCount();
        const int entries = history()->undoCount();
        QVERIFY(entries > 0);
        for (int round = 0; round < 3; ++round) {
            undoAll();
            QVERIFY(!inScene(screen->owner));
            QCOMPARE(history()->redoCount(), entries);
            redoAll();
            QCOMPARE(history()->undoCount(), entries);
            QCOMPARE(projectorNames(screen).size(), cols * rows);
            QCOMPARE(screen->mLayoutPrjs.size(), cols * rows);
            QCOMPARE(SceneObject::liveCount(), laidNodes);
            QCOMPARE(SceneObjectModel::liveCount(), laidModels);
        }
        // and single steps back and forth
        for (int i = 0; i < entries; ++i)
            page()->undo();
        for (int i = 0; i < entries; ++i) {
            page()->redo();
            page()->undo();
            page()->redo();
        }
        QCOMPARE(projectorNames(screen).size(), cols * rows);
        dropScreen(screen);
    }

    // The opener, offered by the page and bound to no command, adds the
    // dialog's count of the chosen projector to the screen's group; one Undo
    // takes all of them away and one Redo brings them back.
    void openerAddsOneUndoStep()
    {
        ScreenShapeModel *screen = addFlatScreenInTree();
        QVERIFY(screen);
        SceneObject *group = screen->owner->findProjectorGroup();
        QVERIFY(group);
        const int steps = history()->undoSteps();
        bool ran = false;
        whenModal<AddProjectorDialog>(
            [](AddProjectorDialog *dialog) {
                dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Repeating"))->setValue(3);
                dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
            },
            &ran);
        QCOMPARE(page()->addProjectorsByDialog(screen), 3);
        QVERIFY(ran);
        const QString model = AddProjectorDialog::sPrjModelName;
        const QString lens = AddProjectorDialog::sLensName;
        QVERIFY(!model.isEmpty());
        const QStringList names = projectorNames(screen);
        QCOMPARE(names.size(), 3);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
        QCOMPARE(screen->mLayoutPrjs.size(), 3);
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            QCOMPARE(prj->mModelName, model);
            QCOMPARE(prj->mLensPartName, lens);
        }
        QCOMPARE(history()->undoSteps(), steps + 1);
        const int nodes = SceneObject::liveCount();
        const int models = SceneObjectModel::liveCount();

        for (int round = 0; round < 2; ++round) {
            page()->undo();
            QVERIFY(projectorNames(screen).isEmpty());
            QVERIFY(screen->mLayoutPrjs.isEmpty());
            QCOMPARE(history()->undoSteps(), steps);
            QVERIFY(inScene(screen->owner));
            page()->redo();
            QCOMPARE(projectorNames(screen), names);
            QCOMPARE(screen->mLayoutPrjs.size(), 3);
            QCOMPARE(history()->undoSteps(), steps + 1);
            QCOMPARE(SceneObject::liveCount(), nodes);
            QCOMPARE(SceneObjectModel::liveCount(), models);
        }
        // Cancel adds nothing and records nothing.
        whenModal<AddProjectorDialog>(
            [](AddProjectorDialog *dialog) {
                dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"))->click();
            },
            &ran);
        QCOMPARE(page()->addProjectorsByDialog(screen), 0);
        QVERIFY(ran);
        QCOMPARE(history()->undoSteps(), steps + 1);
        // undone and then dropped with the history, the three are freed
        page()->undo();
        dropScreen(screen);
    }
};

TRELVO_TEST(TestMainWindowTreeProjectors, "MainWindowTreeProjectors")
#include "tst_MainWindowTreeProjectors_gl.moc"
