#pragma once
// A main page with its real GL view shown under Xvfb: showing it, drawing
// frames, grabbing what the screen shows and freeing the models with the
// view's context current.

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "testsupport.h"
#include "view3d/OrvixScene.h"

#include <QGraphicsView>
#include <QOpenGLWidget>
#include <QtTest>

namespace glpage {

// Shows the page at the size; false when the window or its GL view never came up.
inline bool show(MainPage *page, const QSize &size)
{
    page->resize(size);
    page->show();
    return QTest::qWaitForWindowExposed(page)
        && QTest::qWaitFor([page] { return page->scene()->isGLInitialized(); }, 20000);
}

// Draws count frames, after a rebuild and analysis when asked.
inline void drawFrames(MainPage *page, int count, bool analysis, const QString &what = QString())
{
    OrvixScene *scene = page->scene();
    if (analysis)
        scene->requestRebuildAndAnalysis();
    for (int i = 0; i < count; ++i) {
        const int before = scene->mFramesDrawn;
        page->graphicsView()->viewport()->update();
        if (!QTest::qWaitFor([&] { return scene->mFramesDrawn > before; }, 30000))
            qWarning("frame %s: no frame drawn within 30 s", qPrintable(what));
    }
}

// The view as the screen shows it, also saved as test-frames/<name>.png for a look.
inline QImage grabView(MainPage *page, const QString &name)
{
    QTest::qWait(100);
    const QImage image = testsupport::screenFrameOf(page->glWidget());
    testsupport::saveTestFrame(image, name + QStringLiteral(".png"));
    return image;
}

// What the view shows after two frames (the second shows what the first's
// analysis found), saved as test-frames/<name>.png.
inline QImage frame(MainPage *page, const QString &name, bool analysis = true)
{
    drawFrames(page, 2, analysis, name);
    return grabView(page, name);
}

// Pixels that differ between two frames by more than tolerance in a colour
// channel; when any do and a name is given, they are saved in red as
// test-frames/<diffName>.png for a look.
inline int differingPixels(const QImage &a, const QImage &b, const QString &diffName = QString(), int tolerance = 0)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    QImage diff(a.size(), QImage::Format_RGB32);
    diff.fill(Qt::black);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            if (qAbs(qRed(pa) - qRed(pb)) > tolerance || qAbs(qGreen(pa) - qGreen(pb)) > tolerance
                || qAbs(qBlue(pa) - qBlue(pb)) > tolerance) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    if (differing > 0 && !diffName.isEmpty())
        testsupport::saveTestFrame(diff, diffName + QStringLiteral(".png"));
    return differing;
}

// A fresh scene root for the page to fill.
inline void newRoot()
{
    rootObject = new SceneObject(QStringLiteral("Project"), ObjRoot);
    currentObject = rootObject;
}

// Models free their GPU buffers with the view's context current; then the
// page and the scene root go.
inline void closePage(MainPage *&page)
{
    page->glWidget()->makeCurrent();
    modelRegistry.clearAll();
    currentSpace = nullptr;
    page->glWidget()->doneCurrent();
    delete page;
    page = nullptr;
    delete rootObject;
    rootObject = nullptr;
    currentObject = nullptr;
}

// The frame pixel of a world point in the view.
inline QPoint pixelOf(const OrvixScene *scene, const QVector3D &p)
{
    QPointF out;
    scene->worldToScreen(p, QMatrix4x4(), out);
    return out.toPoint();
}

// A 1920 x 1200, 6000 lm projector with a 1.5 throw ratio.
inline void setPlainOptics(ProjectorModel *prj)
{
    prj->mResolutionW = 1920;
    prj->mResolutionH = 1200;
    prj->mBrightness = 6000.0f;
    prj->mThrowRatio = 1.5;
    prj->mPanelAspect = PrjAR_16_10;
    prj->mImageAspect = PrjAR_16_10;
}

// A projector of the plain optics under the root, its body and light
// frustum hidden so only its light shows.
inline ProjectorModel *addPlainProjector(OrvixScene *scene, const QString &name, const QVector3D &position)
{
    auto *obj = new SceneObject(name, ObjProjector);
    rootObject->addChild(obj);
    auto *prj = new ProjectorModel(obj, QString(), QString());
    prj->position = position;
    setPlainOptics(prj);
    prj->mShowLightFrustum = false;
    prj->mShowBody = false;
    scene->addProjector(obj, prj);
    prj->updateProjectorFovs();
    prj->updateProjectorSpaceMatrix();
    return prj;
}

// A flat screen of the default size under the root, on the front wall.
inline FlatScreenModel *addFlatScreen(OrvixScene *scene, const QString &name)
{
    auto *obj = new SceneObject(name, ObjFlat);
    rootObject->addChild(obj);
    auto *screen = new FlatScreenModel(obj);
    scene->addScreen(obj, screen);
    return screen;
}

// A 40 cm box under the root, its corner at position.
inline BlockModel *addBox(OrvixScene *scene, const QString &name, const QVector3D &position)
{
    auto *obj = new SceneObject(name, ObjBlock);
    rootObject->addChild(obj);
    auto *block = new BlockModel(obj);
    block->boxWidth = 0.4f;
    block->boxHeight = 0.4f;
    block->boxDepth = 0.4f;
    block->position = position;
    scene->addBlock(obj, block);
    return block;
}

} // namespace glpage
