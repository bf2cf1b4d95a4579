/*
 * Loads pictures and videos onto screens, projectors and projector groups through MainPage's slots
 * and checks the texture state, the video timers, the messages and the edit count that follow.
 * initTestCase writes the sample files, good and broken, once; each test then builds its own
 * nodes, lets the page's slots create the models, and cleanup takes everything down again while
 * the page stays. Messages are answered with their default button and collected in mMessages. The
 * last two tests leave textures aside and drive the load progress dialog through the page's
 * signals.
 */
#include "mainpagetypes.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"
#include "view3d/OrvixScene.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace {
// Writes a small clip whose frame rate is what the timer tests rely on. False means that no
// encoder could be opened or that no file appeared, so the set-up fails there and not later in a
// test.
bool writeVideo(const QString &path, double fps, int frames)
{
    cv::VideoWriter writer(path.toStdString(), cv::CAP_FFMPEG, cv::VideoWriter::fourcc('m', 'p', '4', 'v'), fps,
                           cv::Size(32, 24));
    if (!writer.isOpened())
        return false;
    // The first colour channel changes from frame to frame and wraps at 256: frame 31 has 248,
    // frame 32 starts again at 0.
    for (int i = 0; i < frames; ++i)
        writer.write(cv::Mat(24, 32, CV_8UC3, cv::Scalar(8 * i % 256, 0, 255)));
    // Releasing the writer completes the file; until then a reader could find it unfinished.
    writer.release();
    return QFile::exists(path);
}
} // namespace

// Screen, projection and group textures through the page's slots, their
// video timers, refused files, and the load progress dialog. No GL here.
class TestMainPageTextures : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    std::vector<std::unique_ptr<SceneObject>> mNodes;
    QTemporaryDir mDir;
    QString mVideo25, mVideo10, mImage;
    QStringList mMessages;

    // mNodes keeps the node and the parent gets a plain pointer to it, so a child can be used
    // until cleanup empties the vector.
    SceneObject *node(const QString &name, int type, SceneObject *parent)
    {
        mNodes.emplace_back(new SceneObject(name, type));
        if (parent)
            parent->addChild(mNodes.back().get());
        return mNodes.back().get();
    }

    // The node starts without a model; the page's slot creates it. The cast gives null if the slot
    // made no screen model.
    ScreenShapeModel *addFlat()
    {
        SceneObject *obj = node(QStringLiteral("Flat"), ObjFlat, nullptr);
        mPage->slotAddFlatScreen(obj);
        return dynamic_cast<ScreenShapeModel *>(obj->model);
    }

    // Projectors of one screen share a group node, which is made on the first call and found again
    // afterwards. The name uses the registry's size before the add, so the first projector is P0,
    // the next P1.
    ProjectorModel *addProjector(ScreenShapeModel *screen)
    {
        SceneObject *group = screen->owner->findProjectorGroup();
        if (!group)
            group = node(QStringLiteral("MyProjector"), ObjProjectorGroup, screen->owner);
        SceneObject *obj = node(QStringLiteral("P%1").arg(modelRegistry.projectors.size()), ObjProjector, group);
        mPage->slotAddProjector(screen->owner, obj, QStringLiteral("QZ-C3000X"), qMakePair(LensSelf, QString()));
        return dynamic_cast<ProjectorModel *>(obj->model);
    }

    // A timer that runs the page's frame step reads exactly one frame per tick.
    static void oneFramePerTick(QTimer *timer, const std::function<double()> &framePosition)
    {
        // The spy connects after the page's own frame step, so when it counts a tick the frame of
        // that tick has already been read.
        QSignalSpy ticks(timer, &QTimer::timeout);
        const double before = framePosition();
        QVERIFY(ticks.wait(3000));
        // Compared with the count and not with 1, since the wait may see more than one tick. If
        // loading a second video connected the frame step again, the position would move by two
        // per tick and fail here.
        QCOMPARE(framePosition() - before, double(ticks.count()));
    }

private slots:
    void initTestCase()
    {
        registerMainPageTypes();
        QVERIFY(mDir.isValid());
        // 25 frames a second mean a frame interval of 1000 / 25 = 40 ms, 10 frames a second 100
        // ms; 60 frames are enough for the few ticks waited for.
        mVideo25 = mDir.filePath("a.mp4");
        mVideo10 = mDir.filePath("b.mp4");
        QVERIFY(writeVideo(mVideo25, 25.0, 60));
        QVERIFY(writeVideo(mVideo10, 10.0, 60));
        mImage = mDir.filePath("picture.png");
        QImage picture(30, 10, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(mImage));
        // The refused files: both broken ones have a fitting suffix but contents that no decoder
        // can read, and x.mp4 below is a directory, a path that exists without being a file.
        QFile broken(mDir.filePath("broken.mp4"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(QByteArray(4096, 'x')) == 4096);
        broken.close();
        QFile badImage(mDir.filePath("broken.png"));
        QVERIFY(badImage.open(QIODevice::WriteOnly) && badImage.write("not an image") > 0);
        badImage.close();
        QVERIFY(QDir(mDir.path()).mkdir("x.mp4"));
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return def;
        });
        mPage.reset(new MainPage);
    }

    void init() { mMessages.clear(); }

    void cleanup()
    {
        // The order matters. The history goes first because its entries may name objects of this
        // test, then the timers stop so that no tick reaches a model being removed, and the
        // registry is emptied before the nodes are freed.
        mPage->resetCommandCareTaker();
        for (ScreenShapeModel *screen : qAsConst(modelRegistry.screens.models))
            mPage->stopScreenVideoTimer(screen);
        for (ProjectorModel *prj : qAsConst(modelRegistry.projectors.models))
            mPage->stopProjectionVideoTimer(prj);
        mPage->scene()->clearSelectionSlots();
        modelRegistry.clearAll();
        mNodes.clear();
    }

    void cleanupTestCase()
    {
        mPage.reset();
        testsupport::initTestEnvironment();
    }

    // One timer at the video's frame interval, restarted by a second video,
    // stopped by a still picture; a screen texture counts no edit.
    void screenVideoTimer()
    {
        ScreenShapeModel *screen = addFlat();
        QVERIFY(screen);
        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);
        // The capture is read at each call, so the same lambda serves the second video too.
        auto frame = [screen] { return screen->mVideo.get(cv::CAP_PROP_POS_FRAMES); };
        mPage->slotLoadScreenTexture(screen->owner, mVideo25);
        QVERIFY(screen->mFrameTimer.isActive());
        QCOMPARE(screen->mFrameTimer.interval(), 40);
        oneFramePerTick(&screen->mFrameTimer, frame);

        mPage->slotLoadScreenTexture(screen->owner, mVideo10);
        QVERIFY(screen->mFrameTimer.isActive());
        QCOMPARE(screen->mFrameTimer.interval(), 100);
        oneFramePerTick(&screen->mFrameTimer, frame);

        mPage->slotLoadScreenTexture(screen->owner, mImage);
        QVERIFY(!screen->mFrameTimer.isActive());
        QVERIFY(screen->mTextureLoaded && !screen->mTextureIsVideo);
        QCOMPARE(modified.count(), 0);

        // A video is loaded once more so that the deletion has a running timer to stop.
        mPage->slotLoadScreenTexture(screen->owner, mVideo25);
        mPage->slotDelScreenTexture(screen->owner);
        QVERIFY(!screen->mFrameTimer.isActive());
        QVERIFY(!screen->mTextureLoaded);
        QCOMPARE(modified.count(), 0);
        QVERIFY(mMessages.isEmpty());
    }

    void projectionVideoTimer()
    {
        // The projector must come with its timer before any video is loaded; the test dereferences
        // it from here on.
        ProjectorModel *prj = addProjector(addFlat());
        QVERIFY(prj && prj->mVideoTimer);
        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);
        auto frame = [prj] { return prj->mVideoCapture->get(cv::CAP_PROP_POS_FRAMES); };
        mPage->slotLoadProjectionTexture(prj->owner, mVideo25);
        QVERIFY(prj->mVideoTimer->isActive());
        QCOMPARE(prj->mVideoTimer->interval(), 40);
        oneFramePerTick(prj->mVideoTimer, frame);

        mPage->slotLoadProjectionTexture(prj->owner, mVideo10);
        QCOMPARE(prj->mVideoTimer->interval(), 100);
        oneFramePerTick(prj->mVideoTimer, frame);
        // Rebuilding the projector (as the scene does for a project) keeps one step per tick.
        mPage->scene()->renewProjector(prj);
        oneFramePerTick(prj->mVideoTimer, frame);

        mPage->slotLoadProjectionTexture(prj->owner, mImage);
        QVERIFY(!prj->mVideoTimer->isActive());
        QCOMPARE(prj->mTexturePath, mImage);
        // Two videos and one picture: unlike a screen texture, each projection texture counts as
        // an edit. The load and the deletion below bring the count to 5, while renewProjector adds
        // none.
        QCOMPARE(modified.count(), 3);

        mPage->slotLoadProjectionTexture(prj->owner, mVideo25);
        mPage->slotDelProjectionTexture(prj->owner);
        QVERIFY(!prj->mVideoTimer->isActive());
        QVERIFY(!prj->mHasTexture);
        QCOMPARE(modified.count(), 5);
    }

    // A file that cannot be shown: the model's reason in one message, the
    // texture in place stays, no edit is counted.
    void refusedFiles_data()
    {
        QTest::addColumn<bool>("projector");
        QTest::addColumn<QString>("name");
        // Four reasons to refuse: nothing there, a directory, a video that cannot be decoded, a
        // picture that cannot be decoded. With the two targets this makes eight rows.
        const char *const names[] = {"missing.png", "x.mp4", "broken.mp4", "broken.png"};
        for (bool projector : {false, true}) {
            for (const char *name : names)
                QTest::addRow("%s, %s", projector ? "projection" : "screen", name) << projector << QString(name);
        }
    }

    void refusedFiles()
    {
        QFETCH(bool, projector);
        QFETCH(QString, name);
        const QString file = mDir.filePath(name);
        ScreenShapeModel *screen = addFlat();
        ProjectorModel *prj = addProjector(screen);
        SceneObject *target = projector ? prj->owner : screen->owner;
        // A working video is put in place first, so that the checks below can tell a texture that
        // was kept from one that was cleared by the failed load.
        if (projector)
            mPage->slotLoadProjectionTexture(target, mVideo25);
        else
            mPage->slotLoadScreenTexture(target, mVideo25);
        QVERIFY(mMessages.isEmpty());
        // The spy starts after the good load, so an edit counted for that one does not show up
        // here.
        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);

        if (projector)
            mPage->slotLoadProjectionTexture(target, file);
        else
            mPage->slotLoadScreenTexture(target, file);
        QCOMPARE(mMessages.size(), 1);
        QVERIFY2(mMessages.first().contains(file), qPrintable(mMessages.first()));
        QCOMPARE(modified.count(), 0);
        if (projector) {
            QCOMPARE(prj->mTexturePath, mVideo25);
            QVERIFY(prj->mHasTexture && prj->mIsVideoTexture && prj->mVideoTimer->isActive());
        } else {
            QCOMPARE(screen->mTexturePath, mVideo25);
            QVERIFY(screen->mTextureIsVideo && screen->mFrameTimer.isActive());
        }

        // The same file as a group texture: one message, no projector changed.
        mMessages.clear();
        // Loaded through the screen's group. A projector with the earlier video keeps it; in the
        // screen rows the projector had no texture and must still have none.
        mPage->slotLoadGroupTexture(screen->owner, file);
        QCOMPARE(mMessages.size(), 1);
        QCOMPARE(modified.count(), 0);
        if (projector)
            QCOMPARE(prj->mTexturePath, mVideo25);
        else
            QVERIFY(!prj->mHasTexture);
    }

    // A group texture on three projectors: each its own rectangle when the
    // screen splits the picture, the whole file otherwise; a video starts
    // each projector's timer.
    void groupTexture_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("video");
        QTest::newRow("split picture") << true << false;
        QTest::newRow("split video") << true << true;
        QTest::newRow("whole picture") << false << false;
    }

    void groupTexture()
    {
        QFETCH(bool, split);
        QFETCH(bool, video);
        ScreenShapeModel *screen = addFlat();
        QList<ProjectorModel *> prjs;
        for (int i = 0; i < 3; ++i) {
            prjs << addProjector(screen);
            // Thirds of the width, side by side: projector 1 gets x from 1/3 to 2/3 over the full
            // height.
            prjs.last()->mTextureBound = QRectF(i / 3.0, 0.0, 1.0 / 3.0, 1.0);
        }
        screen->mTextureAutoSplit = split;
        const QString file = video ? mVideo25 : mImage;
        QSignalSpy modified(mPage.get(), &MainPage::sigIncModifyCount);
        mPage->slotLoadGroupTexture(screen->owner, file);
        // Three projectors change, yet the group texture is one edit.
        QCOMPARE(modified.count(), 1);
        QVERIFY(mMessages.isEmpty());
        for (int i = 0; i < 3; ++i) {
            ProjectorModel *prj = prjs.at(i);
            QVERIFY(prj->mHasTexture);
            QCOMPARE(prj->mTexturePath, file);
            // Split keeps the rectangle set above. Otherwise the bound's width falls to 0, which
            // is how a projector showing the whole file is marked.
            if (split)
                QCOMPARE(prj->mTextureBound, QRectF(i / 3.0, 0.0, 1.0 / 3.0, 1.0));
            else
                QCOMPARE(prj->mTextureBound.width(), 0.0);
            QCOMPARE(prj->mVideoTimer->isActive(), video);
        }
    }

    // The progress dialog: nothing before the first begin; three steps of
    // 40 show 40, 80 and 100; an update after the end changes nothing.
    void loadProgress()
    {
        QVERIFY(!mPage->loadProgressDialog());
        emit mPage->sigUpdateProgressBar(QStringLiteral("early"), 50);
        emit mPage->sigIncProgressBar(40);
        QVERIFY(!mPage->loadProgressDialog());

        emit mPage->sigBeginLoadProgressBar(QStringLiteral("Auto arrange"));
        QProgressDialog *dialog = mPage->loadProgressDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Auto arrange"));
        QCOMPARE(dialog->labelText(), QStringLiteral("Loading"));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->minimumWidth(), 300);
        QCOMPARE(dialog->maximum(), 100);
        QCOMPARE(dialog->value(), 0);

        emit mPage->sigUpdateProgressBar(QStringLiteral("Step"), 10);
        QCOMPARE(dialog->labelText(), QStringLiteral("Step"));
        QCOMPARE(mPage->loadProgressValue(), 10);
        // A second begin while the dialog is open reuses it and starts over: the value goes from
        // 10 back to 0, so the first step below gives 40 and not 50, and the label returns to its
        // default.
        emit mPage->sigBeginLoadProgressBar(QStringLiteral("Auto arrange"));
        QCOMPARE(mPage->loadProgressDialog(), dialog);
        QList<int> values;
        for (int i = 0; i < 3; ++i) {
            emit mPage->sigIncProgressBar(40);
            values << mPage->loadProgressValue();
            // A QProgressDialog may reset itself on reaching its maximum, so the last step is
            // checked through the page's own value alone. That value stops at 100 although 3 x 40
            // is 120.
            if (i < 2)
                QCOMPARE(dialog->value(), values.last());
        }
        QCOMPARE(values, (QList<int>{40, 80, 100}));

        emit mPage->sigEndLoadProgressBar();
        QVERIFY(!dialog->isVisible());
        emit mPage->sigUpdateProgressBar(QStringLiteral("late"), 20);
        QCOMPARE(dialog->labelText(), QStringLiteral("Loading"));
        QCOMPARE(mPage->loadProgressValue(), 100);
        QCOMPARE(mPage->loadProgressDialog(), dialog);
    }

    // The work a step reports runs inside the emitting call: no step runs
    // the event loop (a call queued meanwhile waits for the work's end),
    // even once the dialog has been open long enough to have decided by
    // timing that it shows itself; the dialog is painted at every step.
    // Cancel hides it.
    void loadProgressStepsRunNoEvents()
    {
        // Counts paint events and returns false, so the dialog still receives them and paints as
        // usual. It lives on the stack, which is why the filter is removed at the end of the test.
        struct PaintCount : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        emit mPage->sigBeginLoadProgressBar(QStringLiteral("Layout assist"));
        QProgressDialog *dialog = mPage->loadProgressDialog();
        QVERIFY(dialog && dialog->isVisible());
        dialog->installEventFilter(&counter);
        bool ran = false;
        // The probe for the event loop: a queued call runs as soon as queued events are processed,
        // so ran turning true during a step would give the step away.
        QMetaObject::invokeMethod(
            this, [&ran] { ran = true; }, Qt::QueuedConnection);
        // Past the 10 % step's own show decision (elapsed * 90 / 10 >= 4 s).
        QTest::qSleep(600);
        // After the 600 ms pause, which runs no events, the dialog's estimate at 10 % is 600 * 90
        // / 10 = 5400 ms. That passes the 4 s limit, so this is the step at which it would decide
        // to show itself.
        emit mPage->sigUpdateProgressBar(QStringLiteral("Processing"), 10);
        const int afterUpdate = counter.paints;
        for (int i = 0; i < 8; ++i)
            emit mPage->sigIncProgressBar(5);
        // 10 from the update and eight steps of 5.
        QCOMPARE(dialog->value(), 50);
        QVERIFY2(!ran, "a progress step ran the event loop");
        QVERIFY(afterUpdate >= 1);
        QVERIFY(counter.paints >= afterUpdate + 8);
        emit mPage->sigEndLoadProgressBar();
        QVERIFY(!ran);
        QVERIFY(!dialog->isVisible());
        // Here the event loop does run and the queued call arrives. It must do so before the
        // return, since it writes to a local.
        QTRY_VERIFY(ran);

        emit mPage->sigBeginLoadProgressBar(QStringLiteral("Layout assist"));
        QVERIFY(dialog->isVisible());
        auto *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // Steps still reported by the running work after a cancel must not bring the dialog back,
        // nor may the end.
        emit mPage->sigUpdateProgressBar(QStringLiteral("Processing"), 10);
        emit mPage->sigIncProgressBar(20);
        QVERIFY(!dialog->isVisible());
        emit mPage->sigEndLoadProgressBar();
        QVERIFY(!dialog->isVisible());
        dialog->removeEventFilter(&counter);
    }
};

TRELVO_TEST(TestMainPageTextures, "MainPageTextures")
#include "tst_MainPageTextures.moc"
