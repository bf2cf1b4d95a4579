/*
 * Checks how projectors load, keep and drop the pictures and videos they project. The files are
 * made once in a temporary directory, and the slot map, shared by all projectors, is reset before
 * each test. A successful load fills the projector's path, share and video state and takes the
 * lowest free slot, while a failed one must leave all of that as it was. The remaining tests cover
 * the share rectangle, which counts from the bottom of the upright picture, and the timing and
 * looping of videos.
 */
#include "picturefixtures.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/GlobalSettings.h"
#include "core/MessageHelpers.h"
#include "projectors/ProjectorModel.h"
#include "projectors/TextureSlots.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <limits>
#include <memory>

namespace {
// Returns false when the encoder is not available, so that setup fails with a clear cause instead
// of a later test. Frames differ in their blue value, 0, 80, 160, which stays within a byte for up
// to four frames.
bool writeVideo(const QString &path, double fps, int frames)
{
    cv::VideoWriter writer(path.toStdString(), cv::CAP_FFMPEG, cv::VideoWriter::fourcc('m', 'p', '4', 'v'), fps,
                           cv::Size(32, 24));
    if (!writer.isOpened())
        return false;
    // cv::Mat takes rows before columns, whereas the cv::Size given to the writer is width before
    // height. Both describe the same 32 x 24 frame; they have to agree for the frame to be
    // written.
    for (int i = 0; i < frames; ++i)
        writer.write(cv::Mat(24, 32, CV_8UC3, cv::Scalar(80 * i, 0, 0)));
    // The container is completed on release, so the file must not be looked at or copied before
    // this.
    writer.release();
    return QFile::exists(path);
}

bool writeTextureFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The file is closed when it goes out of scope, so the bytes are on disk by the time the
    // caller continues.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Held by pointer so that a test can destroy one projector at a chosen moment and watch its slot
// come free.
std::unique_ptr<ProjectorModel> newProjector()
{
    return std::make_unique<ProjectorModel>(nullptr, QStringLiteral("QZ-1"), QStringLiteral("LZ-1"));
}
} // namespace

// Without a GL context no texture object is made: these tests look at what
// the projector and the slot map keep.
class TestProjectorTexture : public QObject
{
    Q_OBJECT
    QTemporaryDir mDir;
    QString mImage, mVideo;

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        // upright: red upper half, blue lower half
        QImage picture(1000, 500, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Two plain halves make it visible from a single pixel which part was cut out and whether
        // it was flipped.
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 1000; ++x)
                picture.setPixel(x, y, qRgb(255, 0, 0));
        mImage = mDir.filePath("picture.png");
        QVERIFY(picture.save(mImage));
        mVideo = mDir.filePath("clip.mp4");
        QVERIFY(writeVideo(mVideo, 25.0, 3));
        // Same content under an upper-case suffix: only the recognition of the name can make a
        // difference.
        QVERIFY(QFile::copy(mVideo, mDir.filePath("CAPS.MP4")));
        QVERIFY(writeTextureFile(mDir.filePath("broken.mp4"), QByteArray(4096, 'x')));
        QVERIFY(writeTextureFile(mDir.filePath("broken.png"), "not an image"));
        QVERIFY(QDir(mDir.path()).mkdir("folder.mp4"));
        // The header states 65535 x 65535, about 4295 megapixels, so the size can be refused
        // without any such picture existing on disk.
        QVERIFY(writeTextureFile(mDir.filePath("claim.png"), testsupport::pngClaimingSize(65535, 65535)));
    }

    void init()
    {
        // Four slots are few enough for a test to use up. Qt Test calls init before every data row
        // as well, so each row starts with slot 0 free.
        globalSettings.textureProjectionLimit = 4;
        resetTextureProjections();
    }

    // Lowest free slot first; a slot comes free when its texture goes, by
    // whatever way, and when its projector is destroyed.
    void slotsAreReused()
    {
        std::vector<std::unique_ptr<ProjectorModel>> prj;
        for (int i = 0; i < 5; ++i)
            prj.push_back(newProjector());
        for (int i = 0; i < 4; ++i) {
            // With all slots free the numbers are handed out in the order of loading: 0, 1, 2, 3.
            QVERIFY(prj[i]->loadProjectionTextureFile(mImage));
            QCOMPARE(prj[i]->mTextureSlot, i);
        }
        // No slot left: loaded, but without a slot.
        QVERIFY(prj[4]->loadProjectionTextureFile(mImage));
        QVERIFY(prj[4]->mHasTexture);
        QCOMPARE(prj[4]->mTextureSlot, -1);
        QCOMPARE(countTextureProjections(), 4);

        // Reloading must keep the slot the projector already holds rather than take a second one.
        QVERIFY(prj[2]->reloadProjectionTexture());
        QCOMPARE(prj[2]->mTextureSlot, 2);

        prj[1]->removeProjectionTexture();
        QCOMPARE(prj[1]->mTextureSlot, -1);
        QVERIFY(!prj[1]->mHasTexture && prj[1]->mTexturePath.isEmpty());
        QCOMPARE(firstFreeTextureSlot(), 1);
        // The fifth projector had its picture all along; a reload is enough for it to pick up slot
        // 1, which has just come free.
        QVERIFY(prj[4]->reloadProjectionTexture());
        QCOMPARE(prj[4]->mTextureSlot, 1);

        // Loading no file removes the texture and gives up the slot.
        QVERIFY(prj[3]->loadProjectionTexture(QString(), 0.0, 0.0, 0.0, 0.0));
        QVERIFY(!prj[3]->mHasTexture);
        QCOMPARE(findTextureSlot(prj[3].get()), -1);
        QCOMPARE(firstFreeTextureSlot(), 3);

        // Before this, slots 0, 1 and 2 belong to projectors 0, 4 and 2. The destructor has to
        // clear its entry, or the map would keep a dangling pointer; two entries remain.
        prj[0].reset();
        QCOMPARE(textureProjectionSlots.value(0), nullptr);
        QCOMPARE(countTextureProjections(), 2);

        // After a reset, a stale slot number frees nobody else's slot.
        resetTextureProjections();
        QVERIFY(prj[3]->loadProjectionTextureFile(mImage));
        QCOMPARE(prj[3]->mTextureSlot, 0);
        QCOMPARE(prj[2]->mTextureSlot, 2);
        prj[2]->removeProjectionTexture();
        QCOMPARE(textureProjectionSlots.value(0), prj[3].get());
        QCOMPARE(textureProjectionSlots.value(2), nullptr);
    }

    void shareRect_data()
    {
        QTest::addColumn<QRectF>("share");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("right half") << QRectF(0.5, 0.0, 0.5, 1.0) << QRect(500, 0, 500, 500);
        QTest::newRow("whole") << QRectF(0.0, 0.0, 1.0, 1.0) << QRect(0, 0, 1000, 500);
        // 0.2504 * 1000 = 250.4 is rounded to 250; the other values come out whole.
        QTest::newRow("inner, rounded") << QRectF(0.2504, 0.2, 0.5, 0.6) << QRect(250, 100, 500, 300);
        // The right edge would be at 800 + 500 = 1300 and is cut to 1000, which leaves 200. In
        // height 250 + 500 is cut to 500, which leaves 250.
        QTest::newRow("past the edge is kept inside") << QRectF(0.8, 0.5, 0.5, 1.0) << QRect(800, 250, 200, 250);
        QTest::newRow("beyond the picture") << QRectF(1.2, 0.0, 0.5, 1.0) << QRect();
        QTest::newRow("no width") << QRectF(0.5, 0.0, 0.0, 1.0) << QRect();
        QTest::newRow("negative height") << QRectF(0.0, 0.5, 1.0, -0.5) << QRect();
    }

    void shareRect()
    {
        QFETCH(QRectF, share);
        QFETCH(QRect, rect);
        const QRect got = textureShareRect(QSize(1000, 500), share);
        // Emptiness is compared first because an empty result may carry other numbers than
        // QRect(); only a rectangle with an area has to match exactly.
        QCOMPARE(got.isEmpty(), rect.isEmpty());
        if (!rect.isEmpty())
            QCOMPARE(got, rect);
    }

    // The share's top counts in the flipped picture: its lower half is the
    // upright picture's upper one.
    void sharePicture_data()
    {
        QTest::addColumn<QRectF>("share");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRgb>("colour");
        // The upper half of the flipped picture is the lower half of the upright one, hence blue.
        QTest::newRow("flipped top half") << QRectF(0.0, 0.0, 1.0, 0.5) << QSize(1000, 250) << qRgb(0, 0, 255);
        QTest::newRow("flipped bottom half") << QRectF(0.0, 0.5, 1.0, 0.5) << QSize(1000, 250) << qRgb(255, 0, 0);
        QTest::newRow("right half") << QRectF(0.5, 0.0, 0.5, 1.0) << QSize(500, 500) << qRgb(0, 0, 255);
        // A size of zero stands for the whole picture, and the position 0.3, 0.3 is then ignored.
        QTest::newRow("zero size: whole") << QRectF(0.3, 0.3, 0.0, 0.0) << QSize(1000, 500) << qRgb(0, 0, 255);
    }

    void sharePicture()
    {
        QFETCH(QRectF, share);
        QFETCH(QRgb, colour);
        const QImage picture = textureSharePicture(QImage(mImage), share);
        QTEST(picture.size(), "size");
        // the last row of the upright share
        QCOMPARE(picture.pixel(0, picture.height() - 1) & 0xffffffu, colour & 0xffffffu);
    }

    void boundKeptAndReloaded()
    {
        auto prj = newProjector();
        QVERIFY(prj->loadProjectionTexture(mImage, 0.5, 0.25, 0.5, 0.5));
        QCOMPARE(prj->mTextureBound, QRectF(0.5, 0.25, 0.5, 0.5));
        QVERIFY(!prj->mIsVideoTexture);
        QVERIFY(prj->loadProjectionTextureFile(mImage));
        // Loading by file name alone keeps the share's position but sets its size to zero, which
        // means the whole picture.
        QCOMPARE(prj->mTextureBound, QRectF(0.5, 0.25, 0.0, 0.0));
        QVERIFY(prj->reloadProjectionTexture());
        QCOMPARE(prj->mTextureBound, QRectF(0.5, 0.25, 0.0, 0.0));
        // A share that misses the picture is refused.
        QVERIFY(!prj->loadProjectionTexture(mImage, 1.5, 0.0, 0.5, 0.5));
        QCOMPARE(prj->mTextureBound, QRectF(0.5, 0.25, 0.0, 0.0));
        prj->removeProjectionTexture();
        // Removing the texture also forgets its path, so there is nothing left to load again.
        QVERIFY(!prj->reloadProjectionTexture());
    }

    void frameInterval_data()
    {
        QTest::addColumn<double>("fps");
        QTest::addColumn<int>("interval");
        QTest::newRow("25") << 25.0 << 40;
        // 1000 / 29.97 = 33.4 milliseconds, kept as the whole number 33.
        QTest::newRow("29.97") << 29.97 << 33;
        // Rates that give no usable time between frames, zero, negative or not finite, all end as
        // interval 0.
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("negative") << -25.0 << 0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0;
        // 1000 / 5000 is 0.2, but a valid rate is held at 1 or more, since 0 already means that
        // there is no interval.
        QTest::newRow("5000") << 5000.0 << 1;
    }

    void frameInterval()
    {
        QFETCH(double, fps);
        QTEST(videoFrameInterval(fps), "interval");
    }

    void videoLoads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mp4") << "clip.mp4";
        QTest::newRow("upper-case suffix") << "CAPS.MP4";
    }

    void videoLoads()
    {
        QFETCH(QString, name);
        auto prj = newProjector();
        QVERIFY(prj->loadProjectionTextureFile(mDir.filePath(name)));
        QVERIFY(prj->mHasTexture && prj->mIsVideoTexture);
        QVERIFY(prj->mVideoCapture->isOpened());
        // The clip was written with 25 frames per second: 1000 / 25 = 40 milliseconds.
        QCOMPARE(prj->mFrameInterval, 40);
        QCOMPARE(prj->mTextureSlot, 0);
        // An image next closes the video.
        QVERIFY(prj->loadProjectionTextureFile(mImage));
        QVERIFY(!prj->mIsVideoTexture && !prj->mVideoCapture->isOpened());
    }

    // One frame per tick, a rewind at the end; a hidden projector stays.
    void videoLoops()
    {
        auto prj = newProjector();
        QVERIFY(prj->loadProjectionTexture(mVideo, 0.0, 0.0, 0.5, 0.5));
        auto position = [&] { return int(prj->mVideoCapture->get(cv::CAP_PROP_POS_FRAMES)); };
        // Loading has already read the first frame, so the capture stands before the second.
        QCOMPARE(position(), 1);
        QList<int> seen;
        for (int tick = 0; tick < 4; ++tick) {
            prj->updateVideoFrame();
            seen << position();
        }
        // The clip has three frames. Two ticks read frames two and three, the third finds no more
        // and only rewinds to 0, and the fourth reads the first frame again.
        QCOMPARE(seen, QList<int>({2, 3, 0, 1}));
        prj->visible = false;
        prj->updateVideoFrame();
        QCOMPARE(position(), 1);
    }

    // A file that cannot be shown is a failure and the texture in place stays.
    void unusableFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.png";
        QTest::newRow("broken video") << "broken.mp4";
        QTest::newRow("broken image") << "broken.png";
        QTest::newRow("folder named like a video") << "folder.mp4";
        QTest::newRow("picture above 100 megapixels") << "claim.png";
    }

    void unusableFilesChangeNothing()
    {
        QFETCH(QString, name);
        auto prj = newProjector();
        // A video is put in place first, because its open capture is one more thing a failed load
        // could damage.
        QVERIFY(prj->loadProjectionTexture(mVideo, 0.0, 0.0, 1.0, 1.0));
        QVERIFY(!prj->loadProjectionTexture(mDir.filePath(name), 0.0, 0.0, 0.5, 0.5));
        // Both ways of loading are tried, as each of them could overwrite the path or the share
        // before it finds out that the file is unusable.
        QVERIFY(!prj->loadProjectionTextureFile(mDir.filePath(name)));
        QVERIFY(prj->mHasTexture && prj->mIsVideoTexture);
        QCOMPARE(prj->mTexturePath, mVideo);
        QCOMPARE(prj->mTextureBound, QRectF(0.0, 0.0, 1.0, 1.0));
        QVERIFY(prj->mVideoCapture->isOpened());
        QCOMPARE(prj->mTextureSlot, 0);
    }

    // Projection pictures are read like screen pictures: one too large is
    // named to the user, once per load.
    void tooLargePictureIsTold()
    {
        QStringList messages;
        // Answers with the default button, so the load goes on without waiting for a user, and
        // records the text for the checks below.
        setMessageResponder([&messages](const QString &, const QString &text, int, int defaultButton) {
            messages << text;
            return defaultButton;
        });
        auto prj = newProjector();
        const QString claim = mDir.filePath("claim.png");
        QVERIFY(!prj->loadProjectionTextureFile(claim));
        // Comes before the messages are checked, because a failing check returns at once and would
        // skip it. The responder set above refers to a list that lives only in this function.
        testsupport::initTestEnvironment();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).startsWith(QStringLiteral("The picture is too large: ") + claim),
                 qPrintable(messages.at(0)));
        QVERIFY(!prj->mHasTexture);
    }
};

TRELVO_TEST(TestProjectorTexture, "ProjectorTexture")
#include "tst_ProjectorTexture.moc"
