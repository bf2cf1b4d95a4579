/*
 * Loads pictures and videos onto a screen and checks the image, the path and the playback state it
 * keeps. initTestCase first writes the sample files, good and damaged ones, into a temporary
 * directory that the other slots read. Opening a file fills mTextureImage with the picture or the
 * first frame, and nextVideoFrame, called by hand here in place of the timer, replaces it. Solid
 * colours let a single pixel at the centre tell which frame is showing.
 */
#include "picturefixtures.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/MessageHelpers.h"
#include "shapes/ScreenShapeModel.h"
#include "shapes/ScreenTexture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

namespace {
// Frames in BGR order, as the video source stores them.
const cv::Scalar kBlue(255, 0, 0), kGreen(0, 255, 0), kRed(0, 0, 255);

bool writeVideo(const QString &path, double fps, const QList<cv::Scalar> &frames)
{
    cv::VideoWriter writer(path.toStdString(), cv::CAP_FFMPEG, cv::VideoWriter::fourcc('m', 'p', '4', 'v'), fps,
                           cv::Size(32, 24));
    if (!writer.isOpened())
        return false;
    for (const cv::Scalar &colour : frames)
        writer.write(cv::Mat(24, 32, CV_8UC3, colour));
    // Closing the writer finishes the file; until then it may not be readable as a video.
    writer.release();
    return QFile::exists(path);
}

// The main colour of the picture's centre: 'r', 'g' or 'b'.
char dominant(const QImage &image)
{
    if (image.isNull())
        return '?';
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    // The limits are wide because lossy video and JPEG encoding shift pure colours a little; a
    // pixel that fits none of them gives '?'.
    if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
        return 'r';
    if (c.green() > 150 && c.red() < 100 && c.blue() < 100)
        return 'g';
    if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
        return 'b';
    return '?';
}
} // namespace

// Images and videos on a screen; no GL context here, so the picture waits
// in mTextureImage for the view to make its texture.
class TestScreenTexture : public QObject
{
    Q_OBJECT
    QTemporaryDir mDir;
    QString mVideo25, mVideo2997, mImage;

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        mVideo25 = mDir.filePath("loop.mp4");
        mVideo2997 = mDir.filePath("ntsc.mp4");
        // Three different colours in a known order make each step and the jump back to the start
        // visible.
        QVERIFY(writeVideo(mVideo25, 25.0, {kBlue, kGreen, kRed}));
        QVERIFY(writeVideo(mVideo2997, 29.97, {kGreen, kGreen}));
        QVERIFY(QFile::copy(mVideo25, mDir.filePath("CAPS.MP4")));
        mImage = mDir.filePath("picture.png");
        QImage red(16, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(mImage));
        QFile broken(mDir.filePath("broken.mp4"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // 4096 equal bytes have a video's name but no valid container, so the failure comes from
        // opening the content and not from a missing file.
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        QFile badImage(mDir.filePath("broken.png"));
        QVERIFY(badImage.open(QIODevice::WriteOnly));
        badImage.write("not an image");
        badImage.close();
        QVERIFY(QDir(mDir.path()).mkdir("folder.mp4"));

        // Two pictures known only by their headers, and a wide panorama as PNG
        // and JPEG.
        QFile square(mDir.filePath("square.png"));
        // 12000 * 12000 is 144 million pixels, above the limit of 100 million, and the file itself
        // stays small because only the header claims that size.
        QVERIFY(square.open(QIODevice::WriteOnly) && square.write(testsupport::pngClaimingSize(12000, 12000)) > 0);
        square.close();
        QFile claim(mDir.filePath("claim.png"));
        // 65535 * 65535 is about 4.29 billion, more than a signed 32-bit integer holds, so a pixel
        // count kept in an int would overflow and could slip under the limit.
        QVERIFY(claim.open(QIODevice::WriteOnly) && claim.write(testsupport::pngClaimingSize(65535, 65535)) > 0);
        claim.close();
        QImage panorama(12288, 768, QImage::Format_RGB32);
        panorama.fill(Qt::green);
        QVERIFY(panorama.save(mDir.filePath("panorama.png")));
        QVERIFY(panorama.save(mDir.filePath("panorama.jpg")));
    }

    void imageTexture()
    {
        ScreenShapeModel screen(nullptr);
        QVERIFY(screen.openScreenTexture(mImage));
        QVERIFY(screen.mTextureLoaded);
        QVERIFY(!screen.mTextureIsVideo);
        QCOMPARE(screen.mTexturePath, mImage);
        QCOMPARE(screen.mTextureImage.size(), QSize(16, 8));
        QCOMPARE(dominant(screen.mTextureImage), 'r');
        QVERIFY(!screen.mTexture);
        QVERIFY(screen.reloadScreenTexture());
        QVERIFY(screen.mTextureLoaded);
    }

    void videoFrameInterval_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::addColumn<char>("first");
        // The interval is 1000 / fps in whole milliseconds: 1000 / 25 = 40, and 1000 / 29.97 =
        // 33.4 becomes 33.
        QTest::newRow("25 fps") << "loop.mp4" << 40 << 'b';
        QTest::newRow("29.97 fps") << "ntsc.mp4" << 33 << 'g';
        QTest::newRow("upper-case suffix is a video too") << "CAPS.MP4" << 40 << 'b';
    }

    void videoFrameInterval()
    {
        QFETCH(QString, name);
        ScreenShapeModel screen(nullptr);
        QString error;
        QVERIFY2(screen.openScreenTexture(mDir.filePath(name), &error), qPrintable(error));
        QVERIFY(screen.mTextureLoaded);
        QVERIFY(screen.mTextureIsVideo);
        QVERIFY(screen.mVideo.isOpened());
        QTEST(screen.mFrameIntervalMs, "interval");
        // Frames come as BGR and are shown as RGB.
        QCOMPARE(screen.mTextureImage.format(), QImage::Format_RGB888);
        // Swapped red and blue channels would turn the first frame of loop.mp4 into 'r'; the green
        // clip could not show this.
        QTEST(dominant(screen.mTextureImage), "first");
    }

    // Frames advance one per tick and start again after the last one; a
    // hidden screen keeps its frame.
    void videoLoops()
    {
        ScreenShapeModel screen(nullptr);
        QVERIFY(screen.openScreenTexture(mVideo25));
        QString seen(dominant(screen.mTextureImage));
        for (int tick = 0; tick < 4; ++tick) {
            screen.nextVideoFrame();
            seen += dominant(screen.mTextureImage);
        }
        // blue, green, red, end of file (red stays, rewound), blue again
        QCOMPARE(seen, QStringLiteral("bgrrb"));

        // The screen shows blue here. If the hidden tick used up a frame, the next visible one
        // would show red instead of green.
        screen.visible = false;
        screen.nextVideoFrame();
        screen.visible = true;
        screen.nextVideoFrame();
        QCOMPARE(dominant(screen.mTextureImage), 'g');
    }

    // A file that cannot be shown is a failure with a reason, and the
    // texture already on the screen stays.
    void unusableFilesKeepTheTexture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "none.png";
        QTest::newRow("broken video") << "broken.mp4";
        QTest::newRow("broken image") << "broken.png";
        QTest::newRow("folder named like a video") << "folder.mp4";
    }

    void unusableFilesKeepTheTexture()
    {
        QFETCH(QString, name);
        ScreenShapeModel screen(nullptr);
        QVERIFY(screen.openScreenTexture(mVideo25));
        QString error;
        QVERIFY(!screen.openScreenTexture(mDir.filePath(name), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(screen.mTexturePath, mVideo25);
        QVERIFY(screen.mTextureLoaded && screen.mTextureIsVideo && screen.mVideo.isOpened());
        QCOMPARE(screen.mFrameIntervalMs, 40);
        QCOMPARE(dominant(screen.mTextureImage), 'b');

        ScreenShapeModel empty(nullptr);
        // On a screen with no texture a failed open must leave no partial state behind. The error
        // pointer is left out here, so it is optional.
        QVERIFY(!empty.openScreenTexture(mDir.filePath(name)));
        QVERIFY(!empty.mTextureLoaded && empty.mTexturePath.isEmpty() && empty.mTextureImage.isNull());
    }

    // A picture above 100 megapixels is refused from its header, with a
    // message, and the texture in place stays; one wider than 8192 pixels
    // comes scaled down to that width.
    void largePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // empty: refused
        QTest::newRow("12000 x 12000") << "square.png" << QSize();
        QTest::newRow("header claims 65535 x 65535") << "claim.png" << QSize();
        // 9.4 million pixels pass the limit, but the width does not fit: 8192 / 12288 is 2/3, and
        // 768 * 2/3 gives the height of 512.
        QTest::newRow("panorama, png") << "panorama.png" << QSize(8192, 512);
        QTest::newRow("panorama, jpeg") << "panorama.jpg" << QSize(8192, 512);
    }

    void largePictures()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QStringList messages;
        // Collects the message text and answers with the default button, so no one has to close a
        // dialog during the test.
        setMessageResponder([&messages](const QString &, const QString &text, int, int defaultButton) {
            messages << text;
            return defaultButton;
        });
        ScreenShapeModel screen(nullptr);
        QVERIFY(screen.openScreenTexture(mImage));
        const QString file = mDir.filePath(name);
        QString error;
        const bool ok = screen.openScreenTexture(file, &error);
        // Stands before the checks because a failed QVERIFY returns at once, while the responder
        // above refers to the local message list.
        testsupport::initTestEnvironment();
        if (size.isEmpty()) {
            QVERIFY(!ok);
            QVERIFY2(error.startsWith(QStringLiteral("The picture is too large: ") + file), qPrintable(error));
            QVERIFY(error.contains(QStringLiteral("100 megapixels")));
            // Exactly one message is shown, with the same text as the returned error.
            QCOMPARE(messages, QStringList(error));
            QCOMPARE(screen.mTexturePath, mImage);
            QCOMPARE(screen.mTextureImage.size(), QSize(16, 8));
        } else {
            QVERIFY2(ok, qPrintable(error));
            QVERIFY(messages.isEmpty());
            QCOMPARE(screen.mTextureImage.size(), size);
            QCOMPARE(dominant(screen.mTextureImage), 'g');
        }
    }

    void deletingAVideoStopsIt()
    {
        ScreenShapeModel screen(nullptr);
        QVERIFY(screen.openScreenTexture(mVideo25));
        // Started by hand so that the later check proves delScreenTexture stopped it.
        screen.mFrameTimer.start(screen.mFrameIntervalMs);
        screen.delScreenTexture();
        QVERIFY(!screen.mFrameTimer.isActive());
        QVERIFY(!screen.mVideo.isOpened());
        QVERIFY(!screen.mTextureLoaded && !screen.mTextureIsVideo);
        QVERIFY(screen.mTexturePath.isEmpty() && screen.mTextureImage.isNull());
        QVERIFY(!screen.reloadScreenTexture());
        // A tick that arrives after the deletion must do nothing, as there is no open video to
        // read.
        screen.nextVideoFrame();
        QVERIFY(screen.mTextureImage.isNull());

        // Nothing loaded: only the path empties.
        screen.mTexturePath = QStringLiteral("x.png");
        screen.delScreenTexture();
        QVERIFY(screen.mTexturePath.isEmpty());
    }

    void imageReplacesAVideo()
    {
        ScreenShapeModel screen(nullptr);
        QVERIFY(screen.openScreenTexture(mVideo2997));
        screen.mFrameTimer.start(screen.mFrameIntervalMs);
        // Loading a picture has to end the playback, or the next tick would overwrite it with a
        // video frame.
        QVERIFY(screen.openScreenTexture(mImage));
        QVERIFY(!screen.mTextureIsVideo);
        QVERIFY(!screen.mVideo.isOpened());
        QVERIFY(!screen.mFrameTimer.isActive());
        QCOMPARE(dominant(screen.mTextureImage), 'r');
    }
};

TRELVO_TEST(TestScreenTexture, "ScreenTexture")
#include "tst_ScreenTexture.moc"
