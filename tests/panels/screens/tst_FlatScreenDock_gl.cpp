#include "../../app/mainwindowfixture.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "textfit.h"

#include "panels/screens/FlatScreenWidget.h"
#include "tree/InspectorWidget.h"
#include "shapes/FlatScreenModel.h"
#include "ui_FlatScreenWidget.h"

#include <QDockWidget>
#include <QOpenGLWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

// The flat panel in the real main window's Inspector dock beside the 3D
// view, wired to the page as the relay will wire it; the window is written
// to build/bin/test-frames/flat_screen_panel.png for a person to look at.
class TestFlatScreenDock : public QObject, protected MainWindowCase
{
    Q_OBJECT

    std::unique_ptr<SceneObject> mNode;

private slots:
    void initTestCase() { QVERIFY(useOwnHome()); }

    void cleanupTestCase()
    {
        mWindow.reset();
        mNode.reset();
        closeWindow();
    }

    void panelDockedBesideView()
    {
        QVERIFY(openWindow());
        QTRY_VERIFY_WITH_TIMEOUT(!mWindow->splashScreen()->isVisible(), 10000);
        MainPage *page = mWindow->mainPage();

        mNode.reset(new SceneObject(QStringLiteral("Screen"), ObjFlat));
        page->slotAddFlatScreen(mNode.get());
        auto *screen = dynamic_cast<FlatScreenModel *>(mNode->model);
        QVERIFY(screen);

        // The inspector in the dock shows the screen in its flat panel and
        // relays the panel's signals to the page.
        InspectorWidget *inspector = mWindow->inspectorWidget();
        QVERIFY(inspector);
        FlatScreenWidget *panel = inspector->flatScreenWidget();
        inspector->setSceneObject(mNode.get());
        for (QToolButton *b : {panel->form()->toolButton_Position, panel->form()->toolButton_Shape,
                               panel->form()->toolButton_Property})
            b->setChecked(true);
        QTRY_VERIFY(panel->isVisible());
        // Room for the panel: the scene dock above it gets the rest.
        mWindow->resizeDocks({findDock(QStringLiteral("dockWidget_Scene")),
                              findDock(QStringLiteral("dockWidget_Inspector"))},
                             {150, 650}, Qt::Vertical);

        // An edit in the docked panel reaches the page: the size and its entry.
        const int before = page->commandCareTaker()->undoCount();
        typeInto(panel->form()->spinBox_Width, QStringLiteral("6"));
        QCOMPARE(screen->mWidth, 6.0f);
        QCOMPARE(page->commandCareTaker()->undoCount(), before + 1);

        // Beside the view, not over it.
        QWidget *view = page->glWidget();
        const QRect panelRect(panel->mapTo(mWindow.get(), QPoint()), panel->size());
        const QRect viewRect(view->mapTo(mWindow.get(), QPoint()), view->size());
        QVERIFY(!panelRect.intersects(viewRect));
        QVERIFY(panel->width() >= 350);

        QTest::qWait(300);
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), QStringLiteral("flat_screen_panel.png")));
        // Every section open in the dock: no text cut, every switch showing, in any language.
        for (QToolButton *b : panel->findChildren<QToolButton *>()) {
            if (b->accessibleName() == QLatin1String("expand_item"))
                b->setChecked(true);
        }
        for (const QString &language : testsupport::interfaceLanguages()) {
            QVERIFY(testsupport::useLanguage(language));
            QTest::qWait(100);
            TRELVO_VERIFY_READABLE(panel);
        }
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
    }
};

TRELVO_TEST(TestFlatScreenDock, "FlatScreenDock")
#include "tst_FlatScreenDock_gl.moc"
