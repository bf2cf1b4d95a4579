/*
 * Shows a real page on a temporary root object, waits until its scene has drawn, and compares the
 * image from grabSceneView() with a desktop capture of the same rectangle. A second grab, made
 * while another window covers the view, is then compared with the first. Set-up replaces the
 * global root and current objects, so clean-up has to run afterwards to restore the root and clear
 * the pointers to the deleted tree.
 */
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "view3d/OrvixScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QScreen>
#include <QtTest>

// The picture the PNG and PDF output take: the view's own framebuffer, the
// same as the screen shows, also with a window in front of it.
class TestMainPageGrab : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    SceneObject *mRoot = nullptr;
    SceneObject *mSavedRoot = nullptr;

    OrvixScene *scene() const { return mPage->scene(); }

    void waitForFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Read before the update is requested, so a frame drawn at any time after the request
            // ends the wait.
            const int before = scene()->mFramesDrawn;
            mPage->graphicsView()->viewport()->update();
            QVERIFY(QTest::qWaitFor([&] { return scene()->mFramesDrawn > before; }, 30000));
        }
    }

    // Samples every seventh pixel both ways and averages the summed red, green and blue
    // differences, from 0 to 765: (10, 20, 30) against (12, 20, 27) adds 5. The loops follow the
    // size of a, so b must be at least as large; an empty a gives 0.
    static double meanDifference(const QImage &a, const QImage &b)
    {
        double sum = 0.0;
        int n = 0;
        for (int y = 0; y < a.height(); y += 7) {
            for (int x = 0; x < a.width(); x += 7) {
                const QColor p = a.pixelColor(x, y);
                const QColor q = b.pixelColor(x, y);
                sum += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue());
                ++n;
            }
        }
        return n ? sum / n : 0.0;
    }

private slots:
    void initTestCase()
    {
        mSavedRoot = rootObject;
        mRoot = new SceneObject(QStringLiteral("Project"), ObjRoot);
        rootObject = mRoot;
        currentObject = mRoot;
        mPage = new MainPage;
        mPage->resize(1000, 700);
        mPage->show();
        QVERIFY(QTest::qWaitForWindowExposed(mPage));
        QTRY_VERIFY_WITH_TIMEOUT(scene()->isGLInitialized(), 20000);
        mPage->slotInitSceneObjects();
    }

    void cleanupTestCase()
    {
        // The page goes first, while the object tree and the global root still exist.
        delete mPage;
        mPage = nullptr;
        mRoot->deleteAllChildren();
        delete mRoot;
        rootObject = mSavedRoot;
        currentObject = nullptr;
        currentSpace = nullptr;
    }

    void grabIsWhatTheViewShows()
    {
        waitForFrames(2);
        QTest::qWait(100);
        QPixmap grabbed;
        QVERIFY(mPage->grabSceneView(&grabbed));
        QOpenGLWidget *view = mPage->glWidget();
        const QImage image = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
        // The grab is in device pixels: a view of 800 x 600 at ratio 1.5 must give 1200 x 900.
        QCOMPARE(image.size(), view->size() * view->devicePixelRatioF());

        // grabWindow() takes its offset relative to the window, not the desktop.
        const QPoint origin = view->mapTo(view->window(), QPoint(0, 0));
        const QImage onScreen = QGuiApplication::primaryScreen()
                                    ->grabWindow(view->window()->winId(), origin.x(), origin.y(), view->width(),
                                                 view->height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/test-frames");
        QDir().mkpath(dir);
        // Both images are written before the comparisons, so a failed run still leaves them to
        // look at.
        image.save(dir + QStringLiteral("/mainpage-grab.png"));
        onScreen.save(dir + QStringLiteral("/mainpage-screen.png"));
        QCOMPARE(onScreen.size(), image.size());
        // The room is drawn: not one flat colour, and as on the screen.
        QVERIFY(image.pixelColor(image.width() / 2, image.height() - 5)
                != image.pixelColor(image.width() / 2, image.height() / 3));
        // The limit covers three channels together, about 4 levels each.
        QVERIFY2(meanDifference(image, onScreen) < 12.0, qPrintable(QString::number(meanDifference(image, onScreen))));

        // A window in front of the view is not in the picture.
        QWidget cover;
        // Against mid grey (128, 128, 128) this colour differs by 382, so a visible cover would
        // far exceed the limit.
        cover.setStyleSheet(QStringLiteral("background: rgb(255, 0, 255);"));
        cover.setGeometry(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QPixmap covered;
        QVERIFY(mPage->grabSceneView(&covered));
        QVERIFY(meanDifference(covered.toImage().convertToFormat(QImage::Format_RGB32), image) < 12.0);
    }
};

TRELVO_TEST(TestMainPageGrab, "MainPageGrab")
#include "tst_MainPageGrab_gl.moc"
