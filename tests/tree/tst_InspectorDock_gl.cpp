#include "testregistry.h"

#include "../app/mainwindowfixture.h"

#include "core/GlobalSettings.h"
#include "core/SceneObject.h"
#include "core/SceneObjectModel.h"
#include "project/CommandCareTaker.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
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
class TestInspectorDock : public QObject
{
    Q_OBJECT

    QTemporaryDir mHome;
    ScriptedDialogs mDialogs;
    std::unique_ptr<MainWindow> mWindow;

    InspectorWidget *inspector() const { return mWindow->inspectorWidget(); }
    SceneObject *child(const QString &name) const
    {
        for (SceneObject *c : rootObject->children)
            if (c->name == name)
                return c;
        return nullptr;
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
        QVERIFY(mHome.isValid());
        qputenv("XDG_DATA_HOME", mHome.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", mHome.filePath("config").toUtf8());
        mDialogs.install();
        gPreviousHandler = qInstallMessageHandler(recordWarnings);
        mWindow = buildMainWindow(nullptr);
        qInstallMessageHandler(gPreviousHandler);
        QVERIFY(waitForGraphics(mWindow.get()));
    }

    void cleanupTestCase()
    {
        mWindow.reset();
        ScriptedDialogs::uninstall();
    }

    // A panel signal without an inspector signal, or an inspector signal
    // without its receiver in the page, is reported while the window is built.
    void everySignalIsRelayedAndReceived()
    {
        QVERIFY2(gWarnings.isEmpty(), qPrintable(gWarnings.join('\n')));
        auto *dock = mWindow->findChild<QDockWidget *>(QStringLiteral("dockWidget_Inspector"));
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
        QTest::newRow("flat screen") << "MyScreen" << "page_ScreenFlat" << 0;
        QTest::newRow("root") << "" << "page_Empty" << 1;
    }
    void pagesFollowTheSelection()
    {
        QFETCH(QString, object);
        QFETCH(QString, page);
        QFETCH(int, readySignals);
        SceneObject *obj = object.isEmpty() ? rootObject : child(object);
        QVERIFY(obj);
        select(mWindow->sceneWidget()->currentSceneObject() == obj ? rootObject->children.first() : rootObject);
        QSignalSpy ready(inspector(), &InspectorWidget::sigShowReady);
        select(obj);
        QCOMPARE(currentPage(), page);
        QCOMPARE(ready.count(), readySignals);
        QCOMPARE(nameField()->text(), obj->name);
    }

    void activeSwitchCoversTheSubtree()
    {
        SceneObject *screen = child(QStringLiteral("MyScreen"));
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

    // A value typed in the flat panel moves the screen and makes one undo
    // entry that the page's Undo takes back.
    void panelEditIsUndoneByThePage()
    {
        SceneObject *screen = child(QStringLiteral("MyScreen"));
        select(screen);
        auto *spin = inspector()->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_PosX"));
        QVERIFY(spin);
        const float before = screen->model->position.x();
        const int entries = mWindow->mainPage()->commandCareTaker()->undoList().size();
        spin->setValue(spin->value() + 1.0);
        QVERIFY(qAbs(screen->model->position.x() - (before + 1.0f)) < 1e-3f);
        QCOMPARE(mWindow->mainPage()->commandCareTaker()->undoList().size(), entries + 1);
        mWindow->mainPage()->undo();
        QVERIFY(qAbs(screen->model->position.x() - before) < 1e-3f);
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
        select(child(QStringLiteral("MyScreen")));
        QTest::qWait(300);
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(mWindow->winId()).toImage();
        const QString dir = QCoreApplication::applicationDirPath() + "/test-frames";
        QDir().mkpath(dir);
        QVERIFY(image.save(dir + "/inspector-flat.png"));
    }
};

TRELVO_TEST(TestInspectorDock, "InspectorDock")
#include "tst_InspectorDock_gl.moc"
