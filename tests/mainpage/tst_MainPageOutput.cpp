/*
 * Drives MainPage's PDF and image output from start to finish, writing real files into a temporary
 * directory. initTestCase replaces the scene grab, the file dialog, the opener and the message box
 * with lambdas that take their answers from mGrabSize and mAnswer and log their calls in
 * mRequests, mOpened and mMessages, which the tests then compare. init empties the logs before
 * each test but keeps the page and mAnswer, so a test that writes sets its own name first. The
 * lambdas hold this, so cleanupTestCase swaps them for empty ones before the object goes.
 */
#include "testregistry.h"

#include "core/AppPaths.h"
#include "core/MessageHelpers.h"
#include "mainpage/DialogSeams.h"
#include "mainpage/MainPage.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// PNG and PDF output with the grab, the file dialog, the opener and the
// message box answered by the test.
class TestMainPageOutput : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    QTemporaryDir mDir;
    QSize mGrabSize{1600, 800};
    QString mAnswer;
    QList<FileDialogRequest> mRequests;
    QStringList mOpened;
    QStringList mMessages;

    static QImage picture(const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The temporary painter is destroyed at the end of the statement, so painting is over
        // before the image is returned. Half of each side is filled, 800 x 400 of a 1600 x 800
        // grab.
        QPainter(&image).fillRect(QRect(QPoint(0, 0), size / 2), Qt::yellow);
        return image;
    }

    // A file that cannot be opened reads as empty, so a missing PDF shows up at the caller's check
    // of the header.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        mPage.reset(new MainPage);
        // mGrabSize is read at each call, so a test can change it after this set-up. An empty size
        // gives a null image, the case of nothing to grab.
        mPage->setSceneGrabber([this] { return mGrabSize.isEmpty() ? QImage() : picture(mGrabSize); });
        setFileDialogResponder([this](QWidget *, const FileDialogRequest &request) {
            mRequests.append(request);
            return mAnswer;
        });
        setFileOpener([this](const QString &path) {
            mOpened.append(path);
            return true;
        });
        setMessageResponder([this](const QString &, const QString &text, int, int) {
            mMessages.append(text);
            return int(MsgOk);
        });
    }

    void init()
    {
        mGrabSize = QSize(1600, 800);
        mRequests.clear();
        mOpened.clear();
        mMessages.clear();
    }

    void cleanupTestCase()
    {
        mPage.reset();
        setFileDialogResponder(FileDialogResponder());
        setFileOpener(FileOpener());
        setMessageResponder(MessageResponder());
    }

    // The corner is expected in picture units, before scaling. Wide: 1000 / 1600 = 0.625 makes the
    // height 500, and half of the 200 left over, divided by 0.625, is 160.
    void pdfPlacement_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPoint>("topLeft");
        // A landscape page of 1000 x 700 units.
        QTest::newRow("wide: width fitted") << QSize(1600, 800) << 0.625 << QPoint(0, 160);
        // 700 / 800 = 0.875 is below 1000 / 600, so the height decides. The width becomes 525, and
        // 237.5 / 0.875 is 271 as a whole number.
        QTest::newRow("tall: height fitted") << QSize(600, 800) << 0.875 << QPoint(271, 0);
    }

    void pdfPlacement()
    {
        QFETCH(QSize, picture);
        QFETCH(double, scale);
        QFETCH(QPoint, topLeft);
        double s = 0.0;
        QPoint corner;
        MainPage::pdfPlacement(QSize(1000, 700), picture, &s, &corner);
        QCOMPARE(s, scale);
        QCOMPARE(corner, topLeft);
    }

    void pdfIsOneLandscapeA4Page_data()
    {
        QTest::addColumn<QSize>("grab");
        QTest::newRow("1600x800") << QSize(1600, 800);
        QTest::newRow("600x800") << QSize(600, 800);
    }

    void pdfIsOneLandscapeA4Page()
    {
        QFETCH(QSize, grab);
        mGrabSize = grab;
        mAnswer = mDir.filePath(QStringLiteral("view"));
        mPage->outputPdf();
        QCOMPARE(mRequests.size(), 1);
        QCOMPARE(mRequests.at(0).caption, QStringLiteral("Save to PDF file"));
        QCOMPARE(mRequests.at(0).nameFilter, QStringLiteral("PDF files (*.pdf)"));
        const QString written = mAnswer + QStringLiteral(".pdf");
        QCOMPARE(mOpened, QStringList{written});
        const QByteArray pdf = readAll(written);
        QVERIFY(pdf.startsWith("%PDF"));
        // The character after the word belongs to each search so that the /Pages tree node is not
        // counted as a page.
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>")
                     + pdf.count("/Type /Page "),
                 1);
        const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf.constData(), pdf.size()));
        QVERIFY(box.hasMatch());
        // A4 is 297 x 210 mm, at 72 points per inch about 841.9 x 595.3; the longer side comes
        // first in landscape.
        QVERIFY(qAbs(box.captured(1).toDouble() - 842.0) < 1.0);
        QVERIFY(qAbs(box.captured(2).toDouble() - 595.0) < 1.0);
        // The picture is embedded at the grab's own pixel size: fitting it to the page must not
        // resample it.
        QVERIFY(pdf.contains(QStringLiteral("/Width %1").arg(grab.width()).toLatin1()));
        QVERIFY(pdf.contains(QStringLiteral("/Height %1").arg(grab.height()).toLatin1()));
    }

    void pdfNamesKeepWhatEndsInPdf_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "a" << "a.pdf";
        // The suffix test minds the case, so an upper-case ending still gets .pdf appended.
        QTest::newRow("upper case") << "b.PDF" << "b.PDF.pdf";
        QTest::newRow("already") << "c.pdf" << "c.pdf";
    }

    void pdfNamesKeepWhatEndsInPdf()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        mAnswer = mDir.filePath(typed);
        mPage->outputPdf();
        QCOMPARE(mOpened, QStringList{mDir.filePath(written)});
        QVERIFY(QFile::exists(mDir.filePath(written)));
    }

    // The PDF tests above have already saved through the same page, so the pictures folder
    // expected here also shows that they leave the image dialog's start alone. The suffix of the
    // answered name picks the format.
    void imagesInTheChosenFormat()
    {
        mAnswer = mDir.filePath(QStringLiteral("shot.png"));
        mPage->outputPng();
        QCOMPARE(mRequests.size(), 1);
        const FileDialogRequest first = mRequests.at(0);
        QCOMPARE(first.caption, QStringLiteral("Save As"));
        QCOMPARE(first.selectedFilter, QStringLiteral("image/png"));
        QCOMPARE(first.defaultSuffix, QStringLiteral("png"));
        QVERIFY(first.mimeTypeFilters.contains(QStringLiteral("image/jpeg")));
        // The first image starts in the user's pictures.
        QCOMPARE(first.directory, picturesLocation());
        QCOMPARE(QImageReader(mAnswer).format(), QByteArray("png"));
        QCOMPARE(QImage(mAnswer).size(), QSize(1600, 800));
        QCOMPARE(mOpened, QStringList{mAnswer});

        // The next dialog opens on the file written last.
        mAnswer = mDir.filePath(QStringLiteral("shot.jpg"));
        mPage->outputPng();
        QCOMPARE(mRequests.at(1).directory, mDir.filePath(QStringLiteral("shot.png")));
        QCOMPARE(QImageReader(mAnswer).format(), QByteArray("jpeg"));
        QCOMPARE(mOpened.size(), 2);
    }

    void nothingWrittenWithoutAPictureOrAName()
    {
        // Without a picture both outputs stop before the dialog, hence no request at all; without
        // a name they stop after it, silently.
        mGrabSize = QSize();
        mAnswer = mDir.filePath(QStringLiteral("none.png"));
        mPage->outputPng();
        mPage->outputPdf();
        QVERIFY(mRequests.isEmpty());
        QVERIFY(!QFile::exists(mAnswer));

        mGrabSize = QSize(100, 50);
        mAnswer.clear();
        mPage->outputPng();
        mPage->outputPdf();
        QCOMPARE(mRequests.size(), 2);
        QVERIFY(mOpened.isEmpty());
        QVERIFY(mMessages.isEmpty());
    }

    void failedWritesAreReportedAndNotOpened()
    {
        // Two folders that do not exist, then an existing folder with a suffix that names no image
        // format: three different failures, one message each.
        mAnswer = mDir.filePath(QStringLiteral("missing/folder/view"));
        mPage->outputPdf();
        mAnswer = mDir.filePath(QStringLiteral("missing/folder/view.png"));
        mPage->outputPng();
        mAnswer = mDir.filePath(QStringLiteral("view.unknownformat"));
        mPage->outputPng();
        QCOMPARE(mMessages.size(), 3);
        QVERIFY(mMessages.at(0).contains(QStringLiteral("view.pdf")));
        QVERIFY(mOpened.isEmpty());
        QVERIFY(!QFile::exists(mAnswer));
    }
};

TRELVO_TEST(TestMainPageOutput, "MainPageOutput")
#include "tst_MainPageOutput.moc"
