#include "testregistry.h"

#include "../app/mainwindowfixture.h"

#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"
#include "panels/screens/FlatScreenWidget.h"
#include "project/CommandCareTaker.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {
QStringList gWarnings;
QtMessageHandler gPreviousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg
        && (text.startsWith(QLatin1String("InspectorWidget:")) || text.startsWith(QLatin1String("MainWindow:"))))
        gWarnings << text;
    if (gPreviousHandler)
        gPreviousHandler(type, context, text);
}
} // namespace

// The inspector in the real window's dock: pages follow the selection, every
// panel signal reaches the page, and an edit made in a panel is undone.
class TestInspectorDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }
    static SceneObject *firstOfKind(SceneObject *from, int kind)
    {
        if (from->type == kind)
            return from;
        for (SceneObject *c : from->children)
            if (SceneObject *hit = firstOfKind(c, kind))
                return hit;
        return nullptr;
    }
    // The default scene has none: the first call adds one as the user does.
    SceneObject *flatScreen()
    {
        if (SceneObject *flat = firstOfKind(rootObject, ObjFlat))
            return flat;
        mWindow->sceneWidget()->slotSelectSceneObjByView(child(QStringLiteral("MyScreen")));
        mWindow->sceneWidget()->findChild<QAction *>(QStringLiteral("actionFlatFront"))->trigger();
        return firstOfKind(rootObject, ObjFlat);
    }
    void select(SceneObject *obj)
    {
        SceneWidget *tree = mWindow->sceneWidget();
        tree->treeWidget()->setCurrentItem(tree->findTreeItem(obj));
    }
    QLineEdit *nameField() const { return inspector()->findChild<QLineEdit *>(QStringLiteral("lineEdit_ObjName")); }
    QCheckBox *activeSwitch() const { return inspector()->findChild<QCheckBox *>(QStringLiteral("checkBox_ObjectActive")); }
    QString currentPage() const { return inspector()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(); }

private slots:
    void initTestCase()
    {
        QVERIFY(useOwnHome());
        gPreviousHandler = qInstallMessageHandler(recordWarnings);
        mWindow = buildMainWindow(&mDoc);
        qInstallMessageHandler(gPreviousHandler);
        QVERIFY(waitForGraphics(mWindow.get()));
    }

    void cleanupTestCase() { closeWindow(); }

    // A panel signal without an inspector signal, or an inspector signal
    // without its receiver in the page, is reported while the window is built.
    void everySignalIsRelayedAndReceived()
    {
        QVERIFY2(gWarnings.isEmpty(), qPrintable(gWarnings.join('\n')));
        auto *dock = findDock(QStringLiteral("dockWidget_Inspector"));
        QVERIFY(dock->isAncestorOf(inspector()));
    }

    void pagesFollowTheSelection_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("readySignals");
        QTest::newRow("room") << "Space" << "page_Room" << 1;
        QTest::newRow("block") << "Block" << "page_Block" << 0;
        QTest::newRow("camera") << "Camera" << "page_Camera" << 0;
        QTest::newRow("light") << "Lighting" << "page_Lighting" << 0;
        QTest::newRow("flat screen") << "flat" << "page_ScreenFlat" << 0;
        QTest::newRow("screens group") << "MyScreen" << "page_Empty" << 1;
        QTest::newRow("root") << "" << "page_Empty" << 1;
    }
    void pagesFollowTheSelection()
    {
        QFETCH(QString, object);
        QFETCH(QString, page);
        QFETCH(int, readySignals);
        SceneObject *obj = object.isEmpty() ? rootObject : object == "flat" ? flatScreen() : child(object);
        QVERIFY(obj);
        select(obj == rootObject ? rootObject->children.first() : rootObject);
        QSignalSpy ready(inspector(), &InspectorWidget::sigShowReady);
        select(obj);
        QCOMPARE(currentPage(), page);
        QCOMPARE(ready.count(), readySignals);
        QCOMPARE(nameField()->text(), obj->name);
    }

    void activeSwitchCoversTheSubtree()
    {
        SceneObject *screen = flatScreen();
        select(screen);
        QSignalSpy update(inspector(), &InspectorWidget::sigRequestUpdateScene);
        QSignalSpy modified(inspector(), &InspectorWidget::sigIncModifyCount);
        activeSwitch()->setChecked(false);
        QVERIFY(!screen->active);
        for (SceneObject *c : screen->children)
            QVERIFY(!c->active);
        QCOMPARE(update.count(), 1);
        QCOMPARE(modified.count(), 1);
        activeSwitch()->setChecked(true);
        QVERIFY(screen->active);
        // Showing another object with another flag does not run the switch.
        SceneObject *camera = child(QStringLiteral("Camera"));
        camera->active = false;
        select(camera);
        QVERIFY(!activeSwitch()->isChecked());
        QCOMPARE(modified.count(), 2);
        camera->active = true;
    }

    // A width typed in the flat panel resizes the screen and makes one undo
    // entry that the page's Undo takes back, panel included.
    void panelEditIsUndoneByThePage()
    {
        SceneObject *screen = flatScreen();
        QVERIFY(screen && screen->model);
        select(screen);
        auto *spin = inspector()->flatScreenWidget()->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_Width"));
        QVERIFY(spin && spin->isEnabled());
        auto *model = static_cast<ScreenShapeModel *>(screen->model);
        const float before = model->mWidth;
        const double shown = spin->value();
        const int entries = mWindow->mainPage()->commandCareTaker()->undoList().size();
        spin->setValue(shown - 1.0);
        QVERIFY(qAbs(model->mWidth - (before - 1.0f)) < 1e-3f);
        QCOMPARE(mWindow->mainPage()->commandCareTaker()->undoList().size(), entries + 1);
        mWindow->mainPage()->undo();
        QVERIFY(qAbs(model->mWidth - before) < 1e-3f);
        QCOMPARE(spin->value(), shown);
    }

    void languageChangeKeepsTheName()
    {
        SceneObject *block = child(QStringLiteral("Block"));
        select(block);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(inspector(), &change);
        QCOMPARE(nameField()->text(), block->name);
    }

    void screenshot()
    {
        select(flatScreen());
        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("inspector-flat.png")));
    }
};

TRELVO_TEST(TestInspectorDock, "InspectorDock")
#include "tst_InspectorDock_gl.moc"
