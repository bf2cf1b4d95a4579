/*
 * Shows the room, camera and light panels one at a time in the Inspector of a real main window,
 * saves a picture of the window, then checks that the panel's text stays readable in each
 * interface language. The window is started once and shared by the rows, so each row takes its
 * panel out of the layout again and restores the English interface. The shown objects are the
 * current ones in modelRegistry, not objects made for the test.
 */
#include "../../app/mainwindowfixture.h"
#include "testregistry.h"
#include "textfit.h"

#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/MeasureObjectModel.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "panels/objects/CameraWidget.h"
#include "panels/objects/LightingSourceWidget.h"
#include "panels/objects/SpaceWidget.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// Each panel in the real main window's Inspector dock, showing the default
// scene's object of its kind; the pictures go to build/bin/test-frames/ for
// a person to look at.
class TestObjectPanelShots : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QWidget *inspector() const { return mWindow->findChild<QWidget *>(QStringLiteral("widget_Inspector")); }

private slots:
    // A failed check here keeps the rows from running. The Inspector may come without a layout, so
    // one is made for panelInTheInspector to add its panels to.
    void initTestCase()
    {
        QVERIFY(startWindow());
        QVERIFY(inspector());
        if (!inspector()->layout())
            new QVBoxLayout(inspector());
        inspector()->layout()->setContentsMargins(0, 0, 0, 0);
        // The Inspector gets the whole left column for the pictures.
        findDock(QStringLiteral("dockWidget_Scene"))->hide();
    }

    void cleanupTestCase() { closeWindow(); }

    // The kind selects the branch in the test and also becomes part of the picture's file name.
    void panelInTheInspector_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("room") << "SpaceWidget";
        QTest::newRow("camera") << "CameraWidget";
        QTest::newRow("light") << "LightingSourceWidget";
    }
    void panelInTheInspector()
    {
        QFETCH(QString, kind);
        // Owns the panel even while the Inspector is its parent widget. Deleting a child widget
        // detaches it from its parent, so it is not deleted twice, and an early return from a
        // failed check cleans up too.
        std::unique_ptr<ObjectPanelBase> panel;
        SceneObject *shown = nullptr;
        if (kind == QLatin1String("SpaceWidget")) {
            panel.reset(new SpaceWidget);
            shown = modelRegistry.spaces.currentModel()->owner;
        } else if (kind == QLatin1String("CameraWidget")) {
            panel.reset(new CameraWidget);
            shown = modelRegistry.cameras.currentModel()->owner;
        } else {
            panel.reset(new LightingSourceWidget);
            shown = modelRegistry.lightings.currentModel()->owner;
        }
        QVERIFY(shown);
        inspector()->layout()->addWidget(panel.get());
        panel->setSceneObject(shown);
        // The cast is null for the other kinds, so just the room panel gets a measurement. The
        // connection must exist before the click, or the request would reach nobody.
        if (auto *room = qobject_cast<SpaceWidget *>(panel.get())) {
            // The measurement reaches the scene as the inspector will relay it.
            connect(room, &SpaceWidget::sigAddMeasure, mWindow->mainPage(), &MainPage::slotAddMeasure);
            room->findChild<QAbstractButton *>(QStringLiteral("toolButton_AddMeasure"))->click();
        }
        // Every section open.
        for (QAbstractButton *b : panel->findChildren<QAbstractButton *>()) {
            // Asks whether the button would be visible if the panel were, so sections the panel
            // itself hides stay closed.
            if (b->accessibleName() == QLatin1String("expand_item") && b->isVisibleTo(panel.get()))
                b->setChecked(true);
        }
        // The exposed window and the short wait give the opened sections time to be laid out and
        // painted before the grab.
        QVERIFY(QTest::qWaitForWindowExposed(mWindow.get()));
        QTest::qWait(100);
        QVERIFY(panel->isVisible());

        QVERIFY(saveTestFrame(mWindow->grab().toImage(), QStringLiteral("inspector-%1.png").arg(kind)));
        for (const QString &language : testsupport::interfaceLanguages()) {
            QVERIFY(testsupport::useLanguage(language));
            // Lets the translated texts settle into the layout before they are measured.
            QTest::qWait(50);
            TRELVO_VERIFY_READABLE(panel.get());
        }
        // Back to English so that the next row's picture is taken in the same language as this
        // one.
        QVERIFY(testsupport::useLanguage(QStringLiteral("en_US")));
        // Takes the panel out of the layout only; the unique_ptr deletes it when the function
        // ends.
        inspector()->layout()->removeWidget(panel.get());
    }
};

TRELVO_TEST(TestObjectPanelShots, "ObjectPanelShots")
#include "tst_ObjectPanelShots_gl.moc"
