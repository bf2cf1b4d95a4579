#include "testregistry.h"
#include "mainwindowfixture.h"
#include "../mainpage/mainpagetypes.h"

#include "core/ModelRegistry.h"
#include "panels/screens/LayoutAssistSeams.h"
#include "panels/screens/ScreenPanelBase.h"
#include "projectors/ProjectorModel.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <set>

// A layout in the real window settles in the same frames whatever the load:
// a machine slow to get on with a layout (a stall right after its progress
// dialog opened) analyses as many frames as a quick one, while the dialog
// is painted at its steps; and a batch of projectors sizes the depth array
// once, before the first of them comes.
class TestMainWindowLayoutFrames : public QObject, protected MainWindowCase
{
    Q_OBJECT

    QList<ScreenShapeModel *> mScreensBefore;
    // the depth passes that reported a projector's distances
    std::set<int> mAnalysedPasses;
    bool mWatching = false;
    int mStallMs = 0;
    bool mStalled = false;

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } mDialogPaints;

    MainPage *page() const { return mWindow->mainPage(); }
    OrvixScene *scene() const { return mWindow->mainPage()->scene(); }

    // A screen added from the tree and chosen, its layout section open.
    ScreenPanelBase *addScreen(const QString &action, ScreenShapeModel **screenOut)
    {
        const int before = modelRegistry.screens.size();
        mWindow->sceneWidget()->slotSelectSceneObjByView(screensGroup());
        mWindow->sceneWidget()->findChild<QAction *>(action)->trigger();
        if (modelRegistry.screens.size() != before + 1)
            return nullptr;
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        select(screen->owner);
        ScreenPanelBase *panel = mWindow->inspectorWidget()->screenPanel(screen->mShapeType);
        if (panel)
            panel->findChild<QToolButton *>(QStringLiteral("toolButton_Layout"))->setChecked(true);
        *screenOut = screen;
        return panel;
    }

    // Runs the events until no depth pass came for a second.
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        int passes = scene()->depthPassesRendered();
        qint64 last = 0;
        while (clock.elapsed() - last < 1000 && clock.elapsed() < 120000) {
            QTest::qWait(10);
            if (scene()->depthPassesRendered() != passes) {
                passes = scene()->depthPassesRendered();
                last = clock.elapsed();
            }
        }
    }

    // The frames that analysed depth maps from the action until the layout
    // settled; the stall, when asked for, comes in the first progress
    // dialog the action opens.
    int analysedFrames(const std::function<void()> &action, int stallMs)
    {
        mAnalysedPasses.clear();
        mStallMs = stallMs;
        mStalled = false;
        mDialogPaints.paints = 0;
        mWatching = true;
        action();
        settle();
        mWatching = false;
        mStallMs = 0;
        return int(mAnalysedPasses.size());
    }

    QPushButton *button(ScreenPanelBase *panel, const char *name) const
    {
        return panel->findChild<QPushButton *>(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startWindow());
        registerMainPageTypes();
        QVERIFY(switchOffCentreBlock());
        setLayoutProjectorChooser([](ScreenShapeModel *, QString *model, QString *lens) {
            *model = QStringLiteral("QZ-C4300H");
            lens->clear();
            return true;
        });
        connect(page(), &MainPage::sigProjectionDistanceChanged, this, [this](ProjectorModel *) {
            if (mWatching)
                mAnalysedPasses.insert(scene()->depthPassesRendered());
        });
        // After the page's own handler: the dialog is open and its clock runs.
        connect(page(), &MainPage::sigBeginLoadProgressBar, this, [this](const QString &) {
            if (mStallMs <= 0 || mStalled)
                return;
            mStalled = true;
            page()->loadProgressDialog()->installEventFilter(&mDialogPaints);
            QThread::msleep(ulong(mStallMs));
        });
        mScreensBefore = modelRegistry.screens.models;
    }

    void cleanup()
    {
        if (QProgressDialog *dialog = page()->loadProgressDialog())
            dialog->removeEventFilter(&mDialogPaints);
        // The gizmo would stay on a screen the page's delete keeps for Undo
        // until the history frees it: the light takes the gizmo first.
        select(child(QStringLiteral("Lighting")));
        dropScreensAddedSince(mScreensBefore);
        QCOMPARE(modelRegistry.projectors.size(), 0);
        settle();
    }

    void cleanupTestCase()
    {
        setLayoutProjectorChooser(nullptr);
        closeWindow();
    }

    // Projectors added in one batch find the depth array already holding
    // them all when the batch returns: one array, made before they came,
    // and none by the frames after.
    void batchSizesDepthArrayFirst()
    {
        ScreenShapeModel *screen = nullptr;
        QVERIFY(addScreen(QStringLiteral("actionFlatFront"), &screen));
        settle();
        const int count = std::max(8, scene()->depthLayers() + 5);
        const int arrays = scene()->depthArrayAllocations();
        mWindow->sceneWidget()->slotAddProjectors(screen->owner, QStringLiteral("QZ-C4300H"), QString(), count);
        QCOMPARE(screen->mLayoutPrjs.size(), count);
        QVERIFY2(scene()->depthLayers() >= count, qPrintable(QString::number(scene()->depthLayers())));
        QCOMPARE(scene()->depthArrayAllocations(), arrays + 1);
        settle();
        QCOMPARE(scene()->depthArrayAllocations(), arrays + 1);
    }

    // The same layout of 24 projectors, once at once and once after a stall
    // of 600 ms in its first progress step (which made the dialog run the
    // event loop at every later step, and each step draw a frame that
    // analysed the depth maps: 28 frames against 2).
    void stallLeavesFramesAlone_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("byCount");
        // Start runs the round cave's best layout again: 24 projectors.
        QTest::newRow("round cave, Start by quantity") << "actionAddRoundCave" << false;
        // The partial dome's rebuild from the model's 9 to 24.
        QTest::newRow("partial dome, count by quantity") << "actionAddPartialDome" << true;
    }
    void stallLeavesFramesAlone()
    {
        QFETCH(QString, action);
        QFETCH(bool, byCount);
        int frames[2] = {0, 0};
        for (int stall : {0, 600}) {
            mDialogs.clear();
            ScreenShapeModel *screen = nullptr;
            ScreenPanelBase *panel = addScreen(action, &screen);
            QVERIFY(panel);
            button(panel, "pushButton_ByQuantity")->click();
            button(panel, "pushButton_QuantitySelPrjModel")->click();
            settle();
            QVERIFY(!screen->mLayoutPrjs.isEmpty());
            auto *count = panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"));
            if (byCount) {
                QVERIFY(count->value() < 24);
                panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityRows"))->setValue(3);
                settle();
            } else {
                QCOMPARE(count->value(), 24);
            }
            const int analysed = analysedFrames(
                [&] {
                    if (byCount)
                        count->setValue(24);
                    else
                        button(panel, "pushButton_StartLayoutAssist")->click();
                },
                stall);
            QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
            QCOMPARE(screen->mLayoutPrjs.size(), 24);
            QVERIFY(analysed >= 1);
            QVERIFY(!progressOpen());
            if (stall > 0) {
                QVERIFY(mStalled);
                // painted at its steps while the work ran
                QVERIFY2(mDialogPaints.paints >= 2, qPrintable(QString::number(mDialogPaints.paints)));
            }
            frames[stall > 0] = analysed;
            select(child(QStringLiteral("Lighting")));
            dropScreensAddedSince(mScreensBefore);
            settle();
        }
        QCOMPARE(frames[1], frames[0]);
    }
};

TRELVO_TEST(TestMainWindowLayoutFrames, "MainWindowLayoutFrames")
#include "tst_MainWindowLayoutFrames_gl.moc"
