// The automatic arrangement in the real main window: for each scene, the time
// from the user's action (the Start button, or the projector count of the
// quantity rule set to 24) to a settled layout, and how many frames analysed
// depth maps on the way. 24 projectors on the round cave and on the full
// dome, laid out by quantity and by distance, and the partial dome's rebuild
// when its quantity count changes, and the first layout of a session (a process of
// its own per run). Every scene starts from a new project; each is run kRuns
// times and the median printed. --stall MS keeps the first progress dialog a
// timed action opens waiting that long before its work goes on, as a slow
// machine would. See README.md.
//
//     layout_bench [--runs N] [--stall MS] [NAME...]    (names: the first column)

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SurfaceFormat.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"
#include "panels/screens/LayoutAssistSeams.h"
#include "panels/screens/ScreenPanelBase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"
#include "view3d/OrvixScene.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/InterfaceFonts.h"
#include "widgets/PanelKit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kProjectors = 24;
// A layout is settled when no frame has been drawn for this long.
constexpr qint64 kQuietMs = 1500;
constexpr qint64 kGiveUpMs = 180000;

struct Scenario {
    const char *name;
    const char *addAction;
    int rule;   // 1 by quantity, 2 by distance
    int rows;   // quantity rows (0: the panel's own)
    bool timeCount; // the count change timed (no Start); else Start after it
    // The session's first layout, in a process of its own: Start pressed
    // before a model was chosen asks for it and lays out its best count.
    bool firstOfSession;
};

// The full dome by quantity lays out what its rows hold (4 rows 18, 5 rows
// 28 projectors): 5 rows stand in for 24 there.
const Scenario kScenarios[] = {
    {"first-cave-quantity-start", "actionAddRoundCave", 1, 0, false, true},
    {"cave-quantity-start", "actionAddRoundCave", 1, 2, false, false},
    {"cave-distance-start", "actionAddRoundCave", 2, 0, false, false},
    {"dome-quantity-start", "actionAddFullDome", 1, 5, false, false},
    {"dome-distance-start", "actionAddFullDome", 2, 0, false, false},
    {"partialdome-quantity-count", "actionAddPartialDome", 1, 3, true, false},
    {"flat-quantity-start", "actionAddFlatScreen", 1, 0, false, false},
    {"flat-distance-start", "actionAddFlatScreen", 2, 0, false, false},
    {"curved-quantity-start", "actionAddCurvedScreen", 1, 0, false, false},
    {"curved-distance-start", "actionAddCurvedScreen", 2, 0, false, false},
    {"halfdome-quantity-start", "actionAddHalfDome", 1, 0, false, false},
    {"halfdome-distance-start", "actionAddHalfDome", 2, 0, false, false},
    {"horseshoe-quantity-start", "actionAddHorseshoe", 1, 0, false, false},
    {"horseshoe-distance-start", "actionAddHorseshoe", 2, 0, false, false},
    {"cylinder-quantity-start", "actionAddCylinder", 1, 0, false, false},
    {"cylinder-distance-start", "actionAddCylinder", 2, 0, false, false},
};

struct Result {
    double ms = -1.0;
    int analysedFrames = 0;
    int frames = 0;
    int projectors = 0;
    int arrays = -1; // depth arrays made; -1 for a build that does not count them
    bool stalled = false;
    QStringList messages;
};

// Depth arrays made so far; -1 for a build that does not count them.
template <class S>
auto depthArraysMade(const S *scene, int) -> decltype(scene->depthArrayAllocations())
{
    return scene->depthArrayAllocations();
}
template <class S>
int depthArraysMade(const S *, long)
{
    return -1;
}

class Bench
{
public:
    explicit Bench(MainWindow *window) : mWindow(window) {}

    MainPage *page() const { return mWindow->mainPage(); }
    SceneWidget *tree() const { return mWindow->sceneWidget(); }

    // Every analysis report names the depth pass that made it; the distinct
    // passes are the analysed frames. The stall runs after the page's own
    // handler has opened the dialog, whose clock then runs.
    void watch(int stallMs)
    {
        QObject::connect(page(), &MainPage::sigProjectionDistanceChanged, page(), [this](ProjectorModel *) {
            if (mWatching)
                mAnalysedPasses.push_back(page()->scene()->depthPassesRendered());
        });
        QObject::connect(page(), &MainPage::sigBeginLoadProgressBar, page(), [this, stallMs](const QString &) {
            if (!mStallArmed || stallMs <= 0)
                return;
            mStallArmed = false;
            mStalled = true;
            QThread::msleep(ulong(stallMs));
        });
    }

    // Runs the events until no frame came for kQuietMs; the time is taken at
    // the end of the last frame.
    // The depth passes are counted from first on: the action itself may
    // have drawn frames before it returned.
    double settle(const QElapsedTimer &clock, int *frames = nullptr, int first = -1)
    {
        OrvixScene *scene = page()->scene();
        int passes = scene->depthPassesRendered();
        if (first < 0)
            first = passes;
        qint64 last = clock.elapsed();
        while (clock.elapsed() - last < kQuietMs && clock.elapsed() < kGiveUpMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QCoreApplication::sendPostedEvents();
            if (scene->depthPassesRendered() != passes) {
                passes = scene->depthPassesRendered();
                last = clock.elapsed();
            }
        }
        if (frames)
            *frames = passes - first;
        return double(last);
    }

    ScreenPanelBase *addScreen(const char *action, ScreenShapeModel **screenOut)
    {
        SceneObject *group = nullptr;
        for (SceneObject *c : rootObject->children)
            if (c->type == ObjScreenGroup)
                group = c;
        tree()->slotSelectSceneObjByView(group);
        const int before = modelRegistry.screens.size();
        tree()->findChild<QAction *>(QLatin1String(action))->trigger();
        if (modelRegistry.screens.size() != before + 1)
            return nullptr;
        ScreenShapeModel *screen = modelRegistry.screens.models.last();
        tree()->treeWidget()->setCurrentItem(tree()->findTreeItem(screen->owner));
        ScreenPanelBase *panel = mWindow->inspectorWidget()->screenPanel(screen->mShapeType);
        if (!panel)
            return nullptr;
        for (const char *name : {"toolButton_Position", "toolButton_Shape", "toolButton_Layout"})
            if (auto *button = panel->findChild<QToolButton *>(QLatin1String(name)))
                button->setChecked(true);
        *screenOut = screen;
        return panel;
    }

    // The timed action: the stall armed for its first progress dialog.
    double timed(const std::function<void()> &action, Result *r)
    {
        mAnalysedPasses.clear();
        mWatching = true;
        mStallArmed = true;
        mStalled = false;
        const int first = page()->scene()->depthPassesRendered();
        const int arrays = depthArraysMade(page()->scene(), 0);
        QElapsedTimer clock;
        clock.start();
        action();
        const double ms = settle(clock, &r->frames, first);
        mWatching = false;
        mStallArmed = false;
        r->stalled = mStalled;
        const int arraysAfter = depthArraysMade(page()->scene(), 0);
        r->arrays = arrays < 0 ? -1 : arraysAfter - arrays;
        std::sort(mAnalysedPasses.begin(), mAnalysedPasses.end());
        r->analysedFrames =
            int(std::unique(mAnalysedPasses.begin(), mAnalysedPasses.end()) - mAnalysedPasses.begin());
        return ms;
    }

    Result run(const Scenario &s, QStringList *messages)
    {
        Result r;
        if (mWindow->isModified())
            mAnswerNo = true;
        mWindow->slotNewProject();
        mAnswerNo = false;
        // The default scene's block stands in the room centre, where the round screens go.
        for (SceneObject *c : rootObject->children)
            if (c->type == ObjBlock)
                c->active = false;
        page()->slotRequestUpdateScene();
        QElapsedTimer clock;
        clock.start();
        settle(clock);

        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addScreen(s.addAction, &screen);
        if (!panel) {
            r.messages << QStringLiteral("no screen or panel");
            return r;
        }
        auto button = [panel](const char *name) { return panel->findChild<QPushButton *>(QLatin1String(name)); };
        auto spin = [panel](const char *name) { return panel->findChild<QSpinBox *>(QLatin1String(name)); };
        QSpinBox *count = nullptr;
        if (s.firstOfSession) {
            // Start with no model chosen: it asks for one and lays out.
            button(s.rule == 1 ? "pushButton_ByQuantity" : "pushButton_ByDistance")->click();
            settle(clock);
            r.ms = timed([&] { button("pushButton_StartLayoutAssist")->click(); }, &r);
            r.projectors = screen->mLayoutPrjs.size();
            r.messages = *messages;
            messages->clear();
            return r;
        }
        if (s.rule == 1) {
            button("pushButton_ByQuantity")->click();
            button("pushButton_QuantitySelPrjModel")->click();
            settle(clock);
            if (s.rows > 0)
                spin("spinBox_QuantityRows")->setValue(s.rows);
            count = spin("spinBox_QuantityProjectorCount");
        } else {
            button("pushButton_ByDistance")->click();
            button("pushButton_DistanceSelPrjModel")->click();
            settle(clock);
            count = spin("spinBox_DistanceProjectors");
        }
        settle(clock);

        std::fprintf(stderr, "%s: count %d, %d projectors before\n", s.name, count->value(),
                     int(screen->mLayoutPrjs.size()));
        if (s.timeCount) {
            r.ms = timed([&] { count->setValue(kProjectors); }, &r);
        } else {
            count->setValue(kProjectors);
            settle(clock);
            r.ms = timed([&] { button("pushButton_StartLayoutAssist")->click(); }, &r);
        }
        r.projectors = screen->mLayoutPrjs.size();
        r.messages = *messages;
        messages->clear();
        return r;
    }

    bool mAnswerNo = false;

private:
    MainWindow *mWindow;
    bool mWatching = false;
    bool mStallArmed = false;
    bool mStalled = false;
    std::vector<int> mAnalysedPasses;
};

template <class T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? T() : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    setViewSurfaceFormat(4);
    // Settings, auto-save and data of the bench stay out of the user's home.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TrelvoLayoutBench"));
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    installConfirmDialog();
    PanelKit::installWheelRule();
    registerInterfaceFonts();

    int runs = 3;
    int stallMs = 0;
    QString session; // a first-of-session scene run once in this process
    QStringList wanted;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--stall") && i + 1 < args.size())
            stallMs = qMax(0, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--child") && i + 1 < args.size())
            session = args.at(++i);
        else
            wanted << args.at(i);
    }

    QStringList messages;
    Bench *bench = nullptr;
    setMessageResponder([&messages, &bench](const QString &, const QString &text, int buttons, int def) {
        if (bench && bench->mAnswerNo && (buttons & MsgNo))
            return int(MsgNo);
        messages << text;
        return def;
    });
    setLayoutProjectorChooser([](ScreenShapeModel *, QString *model, QString *lens) {
        *model = QStringLiteral("QZ-C4300H");
        lens->clear();
        return true;
    });

    programTranslator = new QTranslator;
    loadConfig(QStringLiteral("en_US"));
    loadTranslation(language);
    QTextStream out(stdout);
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<Bench> b;
    // The window is made when the first scene of this process needs it.
    auto openWindow = [&]() -> bool {
        if (window)
            return true;
        window = std::make_unique<MainWindow>();
        placeMainWindow(window.get());
        window->show();
        QElapsedTimer wait;
        wait.start();
        while (!window->mainPage()->scene()->isGLInitialized() && wait.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!window->mainPage()->scene()->isGLInitialized()) {
            std::fprintf(stderr, "The 3D view did not start (no display or no OpenGL 3.3).\n");
            return false;
        }
        b = std::make_unique<Bench>(window.get());
        bench = b.get();
        b->watch(stallMs);
        return true;
    };
    auto finish = [&](int code) {
        bench = nullptr;
        b.reset();
        if (window)
            window->removeAutoSaveFile();
        window.reset();
        setLayoutProjectorChooser(nullptr);
        QCoreApplication::removeTranslator(programTranslator);
        delete programTranslator;
        programTranslator = nullptr;
        return code;
    };
    auto resultLine = [](const Result &r) {
        return QStringLiteral("result | %1 | %2 | %3 | %4 | %5 | %6")
            .arg(QString::number(r.ms, 'f', 0))
            .arg(r.analysedFrames)
            .arg(r.frames)
            .arg(r.projectors)
            .arg(r.arrays)
            .arg(r.stalled ? 1 : 0);
    };

    // A child run: one first-of-session scene, its result on one line.
    if (!session.isEmpty()) {
        const Scenario *s = nullptr;
        for (const Scenario &candidate : kScenarios)
            if (session == QLatin1String(candidate.name))
                s = &candidate;
        if (!s || !openWindow())
            return finish(1);
        const Result r = b->run(*s, &messages);
        out << resultLine(r) << "\n";
        for (const QString &m : qAsConst(r.messages))
            out << "message | " << QString(m).replace('\n', ' ') << "\n";
        out.flush();
        return finish(0);
    }

    // The session's first layout: a fresh process per run, which prints one
    // result line (and its messages).
    auto runInOwnProcess = [&](const Scenario &s, Result *r) -> bool {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList childArgs{QStringLiteral("--child"), QLatin1String(s.name)};
        if (stallMs > 0)
            childArgs << QStringLiteral("--stall") << QString::number(stallMs);
        child.start(QCoreApplication::applicationFilePath(), childArgs);
        if (!child.waitForFinished(int(kGiveUpMs) + 120000) || child.exitCode() != 0)
            return false;
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
        bool got = false;
        for (const QString &line : lines) {
            const QStringList parts = line.split(QStringLiteral(" | "));
            if (parts.size() == 7 && parts.at(0) == QLatin1String("result")) {
                r->ms = parts.at(1).toDouble();
                r->analysedFrames = parts.at(2).toInt();
                r->frames = parts.at(3).toInt();
                r->projectors = parts.at(4).toInt();
                r->arrays = parts.at(5).toInt();
                r->stalled = parts.at(6).toInt() != 0;
                got = true;
            } else if (parts.size() == 2 && parts.at(0) == QLatin1String("message")) {
                r->messages << parts.at(1);
            }
        }
        return got;
    };

    out << "Trelvo layout, " << kProjectors << " projectors (QZ-C4300H), median of " << runs;
    if (stallMs > 0)
        out << ", a stall of " << stallMs << " ms at the first progress dialog of each timed action";
    out << "\n";
    out << "scene | ms to settled | analysed frames | depth passes | laid out | depth arrays made\n";
    out.flush();
    for (const Scenario &s : kScenarios) {
        if (!wanted.isEmpty() && !wanted.contains(QLatin1String(s.name)))
            continue;
        if (!s.firstOfSession && !openWindow())
            return finish(1);
        std::vector<double> times;
        std::vector<int> analysed;
        std::vector<int> frames;
        std::vector<int> arrays;
        Result last;
        for (int i = 0; i < runs; ++i) {
            if (s.firstOfSession) {
                last = Result();
                if (!runInOwnProcess(s, &last)) {
                    std::fprintf(stderr, "%s: the run in a process of its own failed\n", s.name);
                    return finish(1);
                }
            } else {
                last = b->run(s, &messages);
            }
            std::fprintf(stderr, "%s: %.0f ms, %d analysed frames, %d laid out, %d depth arrays%s\n", s.name,
                         last.ms, last.analysedFrames, last.projectors, last.arrays,
                         stallMs > 0 ? (last.stalled ? ", stalled" : ", no progress dialog to stall") : "");
            times.push_back(last.ms);
            analysed.push_back(last.analysedFrames);
            frames.push_back(last.frames);
            arrays.push_back(last.arrays);
        }
        out << s.name << " | " << QString::number(median(times), 'f', 0) << " | " << median(analysed) << " | "
            << median(frames) << " | " << last.projectors << " | " << median(arrays) << "\n";
        for (const QString &m : qAsConst(last.messages))
            out << "  message: " << QString(m).replace('\n', ' ') << "\n";
        out.flush();
    }
    return finish(0);
}
