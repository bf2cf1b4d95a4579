#include "mainpagetypes.h"
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/MessageHelpers.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorFactory.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/OrvixScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

// A whole arrangement on llvmpipe: the real page and scene measure the
// reference projector in one analysed frame, the count loop adds the
// projectors the estimate needs, and the second pass lays them out so that
// neighbouring images overlap by the screen's blend.
class TestMainPageArrangeGL : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    SceneObject *mRoot = nullptr;
    SceneObject *mSavedRoot = nullptr;
    QStringList mMessages;

    OrvixScene *scene() const { return mPage->scene(); }

    void waitForFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            const int before = scene()->mFramesDrawn;
            mPage->graphicsView()->viewport()->update();
            QVERIFY(QTest::qWaitFor([&] { return scene()->mFramesDrawn > before; }, 30000));
        }
    }

    // What adding a projector to a screen does (the page's add slot); kept
    // in one place so that it can go through the page once that is merged.
    ProjectorModel *addProjector(ScreenShapeModel *screen)
    {
        auto *obj = new SceneObject(QStringLiteral("Projector%1").arg(screen->mLayoutPrjs.size() + 1), ObjProjector);
        screen->owner->addChild(obj);
        auto *prj = new ProjectorModel(obj, QStringLiteral("QZ-N5200U"), QString());
        createProjector(prj, QStringLiteral("QZ-N5200U"), qMakePair(LensSelf, QString()));
        scene()->addProjector(obj, prj);
        screen->addLayoutPrj(prj);
        prj->mProjScreen = screen;
        prj->position = QVector3D(0.0f, 1.5f, 0.0f);
        prj->mTestPatternType = 1;
        prj->mTestPatternColor = screen->mLayoutPrjs.size() % 2 ? QColor(255, 0, 0) : QColor(0, 0, 255);
        scene()->prjPosEditChanged(prj, true);
        return prj;
    }

private slots:
    void initTestCase()
    {
        registerMainPageTypes();
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return def;
        });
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
        // the default scene's blocks stay; the arrangement frame leaves them out
    }

    void cleanupTestCase()
    {
        delete mPage;
        mPage = nullptr;
        mRoot->deleteAllChildren();
        delete mRoot;
        rootObject = mSavedRoot;
        currentObject = nullptr;
        currentSpace = nullptr;
        setMessageResponder(MessageResponder());
    }

    void flatScreenIsTiledWithBlendedImages()
    {
        auto *obj = new SceneObject(QStringLiteral("Flat"), ObjFlat);
        mRoot->addChild(obj);
        auto *screen = new FlatScreenModel(obj);
        screen->mLayoutRule = 2;
        screen->mBlendH = 10.0f;
        screen->mBlendV = 10.0f;
        screen->mLayoutDistance = 3.0f;
        screen->mLayoutAssisted = true;
        screen->mCollisionFree = true;
        {
            // the image at the layout distance sizes the screen: 2 columns, 1 row
            ProjectorModel probe(nullptr, QStringLiteral("QZ-N5200U"), QString());
            createProjector(&probe, QStringLiteral("QZ-N5200U"), qMakePair(LensSelf, QString()));
            probe.mZoom = globalSettings.defaultPrjZoom;
            probe.updateThrowRatio();
            const float w = 3.0f / float(probe.mThrowRatio);
            screen->mWidth = 1.8f * w;
            screen->mHeight = 0.9f * w / float(probe.getImageAspectValue());
        }
        scene()->addScreen(obj, screen);
        screen->setStickToWall(WallFront);
        screen->position.setY(1.5f - screen->mHeight / 2.0f);
        screen->updateModelMatrix();
        scene()->screenTransformChanged(obj);
        addProjector(screen);

        // the scene tree's part in the count loop: add what is needed, start again
        connect(mPage, &MainPage::sigAutoProjectors, this, [this](ScreenShapeModel *shape) {
            shape->mAutoArranged = true;
            while (shape->mLayoutPrjs.size() < shape->mNeededPrjCount)
                addProjector(shape);
            mPage->slotStartAutoArrange(shape->owner);
        });
        QSignalSpy finished(mPage, &MainPage::sigFinishLayoutPrjToScreen);
        QSignalSpy asked(mPage, &MainPage::sigAutoProjectors);
        mPage->slotStartAutoArrange(obj);
        QCOMPARE(mPage->pendingArrangeKind(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QVERIFY2(mMessages.isEmpty(), qPrintable(mMessages.join('\n')));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(screen->mCols, 2);
        QCOMPARE(screen->mRows, 1);
        QCOMPARE(screen->mLayoutPrjs.size(), 2);

        // the layout's own analysed frame measures every image
        QTest::qWait(250);
        waitForFrames(2);
        QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        std::sort(prjs.begin(), prjs.end(), [](ProjectorModel *a, ProjectorModel *b) {
            return a->mProjCenterPoint.x() < b->mProjCenterPoint.x();
        });
        const float halfW = screen->mWidth / 2.0f;
        for (ProjectorModel *prj : prjs) {
            QVERIFY2(screen->isPointOnSurface(prj->mProjCenterPoint),
                     qPrintable(QStringLiteral("centre %1 %2 %3")
                                    .arg(prj->mProjCenterPoint.x())
                                    .arg(prj->mProjCenterPoint.y())
                                    .arg(prj->mProjCenterPoint.z())));
            // the layout spans 1.9 images on a screen 1.8 images wide
            const float overhang = 0.06f * (prj->mProjEdgeCenters[2].x() - prj->mProjEdgeCenters[1].x());
            QVERIFY(prj->mProjEdgeCenters[1].x() >= -halfW - overhang);
            QVERIFY(prj->mProjEdgeCenters[2].x() <= halfW + overhang);
        }
        const float w0 = prjs.at(0)->mProjEdgeCenters[2].x() - prjs.at(0)->mProjEdgeCenters[1].x();
        const float overlap = prjs.at(0)->mProjEdgeCenters[2].x() - prjs.at(1)->mProjEdgeCenters[1].x();
        QVERIFY2(std::fabs(overlap - 0.1f * w0) < 0.01f,
                 qPrintable(QStringLiteral("overlap %1 of image width %2").arg(overlap).arg(w0)));

        // the frame, in the front view, for a person to look at
        mPage->switchToFrontView();
        waitForFrames(2);
        QPixmap frame;
        QVERIFY(mPage->grabSceneView(&frame));
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/test-frames");
        QDir().mkpath(dir);
        QVERIFY(frame.save(dir + QStringLiteral("/mainpage-arrange-flat.png")));
    }
};

TRELVO_TEST(TestMainPageArrangeGL, "MainPageArrangeFrame")
#include "tst_MainPageArrangeFrame_gl.moc"
