// Render-loop benchmark of the 3D view: the default room with a flat screen
// and 1, 2, 4, 8 and 16 projectors, then 16 projectors tiling the screen 4 x 4
// with 10 % blends, in a real window. Prints median milliseconds per frame
// after a scene change (depth maps and scene pass), per frame while the view
// only orbits, per frame after a real edit (one projector moved 1 mm through
// the page's reaction, as the panel moves it), each without and with a
// brightness heat map on the screen, with the depth-map analysis, the depth
// pass and the scene pass each timed in the GL state the frame sets, per
// projector, per read-back of one depth map, and floors to compare with: the
// same number of bare depth-only passes over the room and the screen with a
// trivial shader, and a bare scene pass whose fragments do, per projector,
// one projective transform and one shadow comparison (also timed with no
// projector, its fixed cost). Then peak memory and the CPU costs of renewing
// every model, of a full mesh rebuild of 16 screens and 64 projectors, and of
// analysing one depth map. Run it under Xvfb (see README.md).

#include "widgets/ConfirmDialog.h"
#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SurfaceFormat.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/HeatMapLegend.h"
#include "view3d/OrvixScene.h"
#include "view3d/ViewCamera.h"

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

namespace {

// Repetitions of every timing; the median is printed.
constexpr int kRuns = 7;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Builds without the kept depth maps or the tile lists compile too (the
// program before them is measured with this same benchmark).
template <class S>
auto markChanged(S *scene, int) -> decltype(scene->markSceneChanged(), void())
{
    scene->markSceneChanged();
}
template <class S>
void markChanged(S *, long)
{
}
template <class S>
auto depthPasses(S *scene, int) -> decltype(scene->depthPassesRendered())
{
    return scene->depthPassesRendered();
}
template <class S>
int depthPasses(S *, long)
{
    return -1;
}
template <class S>
auto setTiles(S *scene, bool on, int) -> decltype(scene->setTileListsEnabled(on), bool())
{
    scene->setTileListsEnabled(on);
    return true;
}
template <class S>
bool setTiles(S *, bool, long)
{
    return false;
}
template <class S>
auto setVariants(S *scene, bool on, int) -> decltype(scene->setShaderVariantsEnabled(on), void())
{
    scene->setShaderVariantsEnabled(on);
}
template <class S>
void setVariants(S *, bool, long)
{
}

// The scene pass with the program(s) the frame would choose.
struct Older {};
struct Newer : Older {};
struct Newest : Newer {};
template <class S>
auto renderPass(S *scene, Newest) -> decltype(scene->drawScenePass(), void())
{
    scene->drawScenePass();
}
template <class S>
auto renderPass(S *scene, Newer) -> decltype(scene->frameNeedsFullShader(), void())
{
    if (scene->mShaderVariantsEnabled && scene->mLeanProgram && scene->mLeanUniforms && !scene->frameNeedsFullShader()) {
        std::swap(scene->mSceneProgram, scene->mLeanProgram);
        std::swap(scene->mUniforms, scene->mLeanUniforms);
        scene->renderScene(scene->mSceneProgram);
        std::swap(scene->mSceneProgram, scene->mLeanProgram);
        std::swap(scene->mUniforms, scene->mLeanUniforms);
    } else {
        scene->renderScene(scene->mSceneProgram);
    }
}
template <class S>
void renderPass(S *scene, Older)
{
    scene->renderScene(scene->mSceneProgram);
}

// The panel's road for a typed position: the page's reaction (older builds
// without it call the scene's).
template <class P>
auto editProjector(P &page, ProjectorModel *prj, int) -> decltype(page.slotPrjPosEditChanged(prj), void())
{
    page.slotPrjPosEditChanged(prj);
}
template <class P>
void editProjector(P &page, ProjectorModel *prj, long)
{
    page.scene()->prjPosEditChanged(prj, true);
}

enum class FrameKind { SceneChanged, ViewMoved, Analysis, Edit };

// One drawn frame of the view, milliseconds, GPU work included. A frame after
// a scene change renders the depth maps; while the view orbits it need not.
double timeFrame(MainPage &page, FrameKind kind)
{
    OrvixScene *scene = page.scene();
    const bool analysis = kind == FrameKind::Analysis;
    // (every map rendered, and with the analysis every map read back and analysed)
    if (kind == FrameKind::SceneChanged || analysis)
        markChanged(scene, 0);
    if (kind == FrameKind::ViewMoved) {
        // A small orbit step there and back: the view moves, the scene does not.
        static int step = 0;
        scene->orbitView((step++ & 1) ? -2.0f : 2.0f, 0.0f);
    }
    const int before = scene->mFramesDrawn;
    QElapsedTimer timer;
    timer.start();
    if (kind == FrameKind::Edit) {
        // One projector per frame in turn, 1 mm there and back on alternate rounds.
        static int turn = 0;
        const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
        ProjectorModel *prj = projectors.at(turn % projectors.size());
        const float nudge = (turn / projectors.size()) % 2 ? -0.001f : 0.001f;
        ++turn;
        prj->position.setX(prj->position.x() + nudge);
        editProjector(page, prj, 0);
    }
    if (analysis)
        scene->mAnalysisRequested = true;
    page.graphicsView()->viewport()->update();
    while (scene->mFramesDrawn == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    page.glWidget()->makeCurrent();
    page.glWidget()->context()->functions()->glFinish();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The maps the last depth pass rendered (-1: a build that renders all or none).
template <class S>
auto renderedMaps(S *scene, int) -> decltype(int(scene->lastRenderedMaps().size()))
{
    return int(scene->lastRenderedMaps().size());
}
template <class S>
int renderedMaps(S *, long)
{
    return -1;
}

struct BlockMove {
    int maps = -1;
    double frame = 0.0;
};

// A small block 20 cm before the screen where the images of projectors 0,
// 1, 4 and 5 of the tiling meet, moved 1 cm per frame (there and back): the
// maps the frame renders, and the frame, timed from the move on.
BlockMove moveBlockAtTileCorner(MainPage &page)
{
    OrvixScene *scene = page.scene();
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    QVector3D meet;
    for (int i : {0, 1, 4, 5})
        meet += projectors.at(i)->mProjCenterPoint / 4.0f;
    auto *obj = new SceneObject(QStringLiteral("Small block"), ObjBlock);
    rootObject->addChild(obj);
    auto *block = new BlockModel(obj);
    block->boxWidth = block->boxHeight = block->boxDepth = 0.05f;
    block->position = meet + QVector3D(0.0f, -0.025f, 0.2f);
    scene->addBlock(obj, block);
    timeFrame(page, FrameKind::ViewMoved);
    BlockMove result;
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const int before = scene->mFramesDrawn;
        QElapsedTimer timer;
        timer.start();
        block->position += QVector3D(i % 2 ? -0.01f : 0.01f, 0.0f, 0.0f);
        scene->blockTransformChanged(obj);
        page.graphicsView()->viewport()->update();
        while (scene->mFramesDrawn == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        page.glWidget()->makeCurrent();
        page.glWidget()->context()->functions()->glFinish();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        result.maps = renderedMaps(scene, 0);
    }
    result.frame = median(times);
    return result;
}

// The heat-map ranges sampled on the screen from the read-back maps (CPU
// only): median ms over scene changes with the map of the mode on, and the
// sample points; -1 for a program without them.
template <class S>
auto timeRanges(MainPage &page, S *scene, int mode, int) -> decltype(scene->heatMapRangeMs(), std::pair<double, int>())
{
    ScreenShapeModel *screen = modelRegistry.screens.models.first();
    screen->mGraphOn = true;
    screen->mAnalyzeGraph = mode;
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const int before = scene->heatMapRangeRuns();
        timeFrame(page, FrameKind::SceneChanged);
        if (scene->heatMapRangeRuns() > before)
            times.push_back(scene->heatMapRangeMs());
    }
    screen->mGraphOn = false;
    return {median(times), scene->mHeatMapSampler.pointCount()};
}
template <class S>
std::pair<double, int> timeRanges(MainPage &, S *, int, long)
{
    return {-1.0, 0};
}

void addProjector(OrvixScene *scene, int index)
{
    auto *obj = new SceneObject(QStringLiteral("Projector %1").arg(index + 1), ObjProjector);
    rootObject->addChild(obj);
    auto *prj = new ProjectorModel(obj, QString(), QString());
    // a 4 x 4 grid of projectors 4 m from the screen, all aimed at it
    prj->position = QVector3D(-1.5f + float(index % 4), 0.8f + 0.5f * float(index / 4), -1.0f);
    prj->mResolutionW = 1920;
    prj->mResolutionH = 1200;
    prj->mBrightness = 6000.0f;
    prj->mThrowRatio = 1.5;
    prj->mPanelAspect = PrjAR_16_10;
    prj->mImageAspect = PrjAR_16_10;
    scene->addProjector(obj, prj);
}

// The GL state the frame sets before its depth pass (the painter leaves the
// depth test off: a depth pass without it writes nothing).
void setFrameState(QOpenGLFunctions *f)
{
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glDisable(GL_BLEND);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glDepthMask(GL_TRUE);
    f->glEnable(GL_DEPTH_TEST);
}

// One pass timed kRuns times in the state the frame sets, GPU work included:
// `prepare` runs untimed before each run, `pass` is timed.
template <class Prepare, class Pass>
double timeGpuPass(MainPage &page, Prepare &&prepare, Pass &&pass)
{
    page.glWidget()->makeCurrent();
    QOpenGLFunctions *f = page.glWidget()->context()->functions();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        setFrameState(f);
        prepare(f);
        f->glFinish();
        QElapsedTimer timer;
        timer.start();
        pass();
        f->glFinish();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

// The depth pass alone, as the frame runs it.
double timeDepthPass(MainPage &page)
{
    OrvixScene *scene = page.scene();
    const double ms = timeGpuPass(
        page, [scene](QOpenGLFunctions *) { markChanged(scene, 0); },
        [scene] { scene->renderDepthMaps(scene->mDepthProgram); });
    page.glWidget()->context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER,
                                                                page.glWidget()->defaultFramebufferObject());
    return ms;
}

// The scene pass alone, in the state the frame draws it in (after a depth
// pass, so the maps are full).
double timeScenePass(MainPage &page)
{
    OrvixScene *scene = page.scene();
    const GLuint target = page.glWidget()->defaultFramebufferObject();
    return timeGpuPass(
        page,
        [scene, target](QOpenGLFunctions *f) {
            f->glBindFramebuffer(GL_FRAMEBUFFER, target);
            const QRectF vp = scene->currentView()->mViewport;
            f->glViewport(int(vp.x()), int(vp.y()), int(vp.width()), int(vp.height()));
            f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        },
        [scene] { renderPass(scene, Newest()); });
}

template <class F>
double timeCpu(F &&work, int runs = 5)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Floor {
    double depthPasses = 0.0;
    double scenePass = 0.0;     // the bare scene pass alone, every projector visited
    double scenePassNone = 0.0; // the same pass visiting no projector: its fixed cost
    double readBack = 0.0;
    double lit() const { return depthPasses + scenePass; }
};

// Per projector one projective transform and one shadow comparison on its
// depth layer, summed: the least a pass visiting every projector must do.
const char *const kBareSceneVertex = "#version 330 core\n"
                                     "layout(location = 0) in vec3 p;\n"
                                     "uniform mat4 pv;\n"
                                     "uniform mat4 m;\n"
                                     "out vec3 world;\n"
                                     "void main() {\n"
                                     "    vec4 w = m * vec4(p, 1.0);\n"
                                     "    world = w.xyz;\n"
                                     "    gl_Position = pv * w;\n"
                                     "}\n";
const char *const kBareSceneFragment = "#version 330 core\n"
                                       "uniform sampler2DArray maps;\n"
                                       "uniform int count;\n"
                                       "uniform mat4 spaces[16];\n"
                                       "in vec3 world;\n"
                                       "out vec4 color;\n"
                                       "void main() {\n"
                                       "    float sum = 0.0;\n"
                                       "    for (int i = 0; i < count; ++i) {\n"
                                       "        vec4 c = spaces[i] * vec4(world, 1.0);\n"
                                       "        vec3 q = c.xyz / c.w * 0.5 + 0.5;\n"
                                       "        float d = textureLod(maps, vec3(q.xy, float(i)), 0.0).r;\n"
                                       "        sum += q.z - 0.0001 > d ? 0.0 : 1.0;\n"
                                       "    }\n"
                                       "    color = vec4(vec3(sum / 16.0), 1.0);\n"
                                       "}\n";

// The same number of bare depth passes over the room and the screen, with a
// position-only shader and no read-back; and one read-back on its own.
Floor measureFloor(MainPage &page, int passes)
{
    OrvixScene *scene = page.scene();
    page.glWidget()->makeCurrent();
    QOpenGLExtraFunctions *f = page.glWidget()->context()->extraFunctions();
    QOpenGLShaderProgram program;
    program.addShaderFromSourceCode(QOpenGLShader::Vertex,
                                    "#version 330 core\nlayout(location = 0) in vec3 p;\nuniform mat4 m;\n"
                                    "void main() { gl_Position = m * vec4(p, 1.0); }\n");
    program.addShaderFromSourceCode(QOpenGLShader::Fragment, "#version 330 core\nvoid main() {}\n");
    program.link();
    const int w = globalSettings.depthMapWidth;
    const int h = globalSettings.depthMapHeight;
    GLuint tex = 0;
    GLuint fbo = 0;
    f->glGenTextures(1, &tex);
    f->glBindTexture(GL_TEXTURE_2D, tex);
    f->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    f->glGenFramebuffers(1, &fbo);
    f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    const GLenum none = GL_NONE;
    f->glDrawBuffers(1, &none);
    f->glReadBuffer(GL_NONE);
    f->glViewport(0, 0, w, h);
    f->glEnable(GL_DEPTH_TEST);
    program.bind();
    const ProjectorModel *prj = modelRegistry.projectors.models.first();
    ScreenShapeModel *screen = modelRegistry.screens.models.first();

    auto draw = [&](OpenGLObj *obj, int count, GLenum mode, const QMatrix4x4 &model) {
        if (!obj || !obj->isCreated() || count <= 0)
            return;
        program.setUniformValue("m", prj->mProjectorSpaceMatrix * model);
        obj->vertexArray.bind();
        f->glDrawArrays(mode, 0, count);
        obj->vertexArray.release();
    };
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < passes; ++i) {
            f->glClear(GL_DEPTH_BUFFER_BIT);
            const QMatrix4x4 identity;
            draw(&scene->mFloorGL, scene->mFloorVertices.size(), GL_TRIANGLES, identity);
            draw(&scene->mCeilingGL, scene->mCeilingVertices.size(), GL_TRIANGLE_STRIP, identity);
            draw(&scene->mFrontWallGL, scene->mFrontWallVertices.size(), GL_TRIANGLE_STRIP, identity);
            draw(&scene->mBackWallGL, scene->mBackWallVertices.size(), GL_TRIANGLE_STRIP, identity);
            draw(&scene->mLeftWallGL, scene->mLeftWallVertices.size(), GL_TRIANGLE_STRIP, identity);
            draw(&scene->mRightWallGL, scene->mRightWallVertices.size(), GL_TRIANGLE_STRIP, identity);
            draw(screen->mSurfaceGL, screen->mVertices.size(), GLenum(screen->getSurfacePrimitive()),
                 screen->mTransform);
        }
        f->glFinish();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    Floor floor;
    floor.depthPasses = median(times);
    std::vector<float> pixels(size_t(w) * size_t(h));
    times.clear();
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        f->glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, pixels.data());
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    floor.readBack = median(times);
    program.release();
    f->glBindFramebuffer(GL_FRAMEBUFFER, page.glWidget()->defaultFramebufferObject());
    f->glDeleteFramebuffers(1, &fbo);
    f->glDeleteTextures(1, &tex);

    // The bare scene pass: the view's own projection, the scene's depth maps.
    QOpenGLShaderProgram bare;
    bare.addShaderFromSourceCode(QOpenGLShader::Vertex, kBareSceneVertex);
    bare.addShaderFromSourceCode(QOpenGLShader::Fragment, kBareSceneFragment);
    if (!bare.link()) {
        std::fprintf(stderr, "bare scene pass: %s\n", qPrintable(bare.log()));
        return floor;
    }
    const ViewCamera *view = scene->currentView();
    const QRectF vp = view->mViewport;
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    QVector<QMatrix4x4> spaces(16);
    int shaded = 0;
    for (int i = 0; i < projectors.size(); ++i) {
        const int slot = scene->projectorSlot(i);
        if (slot >= 0 && slot < 16) {
            spaces[slot] = projectors.at(i)->mProjectorSpaceMatrix;
            shaded = std::max(shaded, slot + 1);
        }
    }
    bare.bind();
    bare.setUniformValue("pv", view->mProjection * view->mView);
    bare.setUniformValue("maps", 0);
    bare.setUniformValueArray("spaces", spaces.constData(), 16);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D_ARRAY, scene->mDepthTextureArray);
    auto drawBare = [&](OpenGLObj *obj, int count, GLenum mode, const QMatrix4x4 &model) {
        if (!obj || !obj->isCreated() || count <= 0)
            return;
        bare.setUniformValue("m", model);
        obj->vertexArray.bind();
        f->glDrawArrays(mode, 0, count);
        obj->vertexArray.release();
    };
    auto timeBare = [&](int count) {
        bare.setUniformValue("count", count);
        std::vector<double> runs;
        for (int run = 0; run < kRuns; ++run) {
            setFrameState(f);
            f->glViewport(int(vp.x()), int(vp.y()), int(vp.width()), int(vp.height()));
            f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            f->glFinish();
            QElapsedTimer timer;
            timer.start();
            const QMatrix4x4 identity;
            // the surfaces the scene pass lights: the floor and the screen (the
            // walls are drawn as lines)
            if (scene->isFloorVisible())
                drawBare(&scene->mFloorGL, scene->mFloorVertices.size(), GL_TRIANGLES, identity);
            drawBare(screen->mSurfaceGL, screen->mVertices.size(), GLenum(screen->getSurfacePrimitive()),
                     screen->mTransform);
            f->glFinish();
            runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        return median(runs);
    };
    floor.scenePass = timeBare(shaded);
    floor.scenePassNone = timeBare(0);
    bare.release();
    return floor;
}

// 16 projectors 2 m from the front wall, a 4 x 4 grid whose images overlap
// by a tenth of their size, blended on every inner edge; the screen as large
// as the tiled picture.
void makeTiling(OrvixScene *scene, ScreenShapeModel *screen)
{
    const float distance = 2.0f;
    const float imageW = distance / 1.5f;
    const float imageH = imageW * 10.0f / 16.0f;
    const float stepX = 0.9f * imageW;
    const float stepY = 0.9f * imageH;
    screen->mWidth = imageW + 3.0f * stepX;
    screen->mHeight = imageH + 3.0f * stepY;
    screen->setScreenShape();
    screen->updateModelMatrix();
    if (screen->owner)
        scene->screenSizeChanged(screen->owner);
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    for (int i = 0; i < projectors.size() && i < 16; ++i) {
        ProjectorModel *prj = projectors.at(i);
        const int col = i % 4;
        const int row = i / 4;
        prj->position = QVector3D((float(col) - 1.5f) * stepX, 0.6f + float(row) * stepY, -5.0f + distance);
        const int blendW = prj->mResolutionW / 10;
        const int blendH = prj->mResolutionH / 10;
        // left, right, top, bottom
        prj->mEdgeBlendBounds = {{col > 0 ? blendW : 0, col < 3 ? blendW : 0, row < 3 ? blendH : 0,
                                  row > 0 ? blendH : 0}};
        prj->updateEdgeBlendFovs();
        scene->prjPosEditChanged(prj, true);
    }
}

struct Row {
    QString name;
    double frame = 0.0;      // after a scene change: depth maps and scene pass
    double viewMoved = 0.0;  // while the view orbits
    double heatMapMoved = 0.0; // the same with a brightness heat map on the screen
    double edit = 0.0;       // after one projector moved through the page's reaction
    double heatMapEdit = 0.0; // the same with the heat map on the selected screen
    double analysed = 0.0;
    double depthPass = 0.0;
    double scenePass = 0.0;
    double scenePassAll = -1.0; // every fragment visiting every projector
    double perProjector = 0.0;
    int orbitDepthPasses = -1;
    Floor floor;
};

Row measure(MainPage &page, const QString &name)
{
    OrvixScene *scene = page.scene();
    Row row;
    row.name = name;
    scene->requestRebuildAndAnalysis();
    timeFrame(page, FrameKind::Analysis);
    std::vector<double> changed;
    std::vector<double> moved;
    std::vector<double> analysed;
    const int passesBefore = depthPasses(scene, 0);
    for (int i = 0; i < kRuns; ++i)
        moved.push_back(timeFrame(page, FrameKind::ViewMoved));
    if (passesBefore >= 0)
        row.orbitDepthPasses = depthPasses(scene, 0) - passesBefore;
    auto medianOf = [&page](FrameKind kind) {
        timeFrame(page, kind);
        std::vector<double> times;
        for (int i = 0; i < kRuns; ++i)
            times.push_back(timeFrame(page, kind));
        return median(times);
    };
    row.edit = medianOf(FrameKind::Edit);
    {
        // A user who turns a heat map on has selected its screen: the frame
        // reports its readouts too.
        ScreenShapeModel *screen = modelRegistry.screens.models.first();
        ScreenShapeModel *selected = scene->mSelectedScreen;
        scene->mSelectedScreen = screen;
        screen->mGraphOn = true;
        screen->mAnalyzeGraph = ANALYZE_BRIGHTNESS;
        row.heatMapMoved = medianOf(FrameKind::ViewMoved);
        row.heatMapEdit = medianOf(FrameKind::Edit);
        screen->mGraphOn = false;
        scene->mSelectedScreen = selected;
    }
    for (int i = 0; i < kRuns; ++i) {
        changed.push_back(timeFrame(page, FrameKind::SceneChanged));
        analysed.push_back(timeFrame(page, FrameKind::Analysis));
    }
    row.frame = median(changed);
    row.viewMoved = median(moved);
    row.analysed = median(analysed);
    row.depthPass = timeDepthPass(page);
    row.scenePass = timeScenePass(page);
    // the loop over every projector in the full program, as before the tuning
    if (setTiles(scene, false, 0)) {
        setVariants(scene, false, 0);
        row.scenePassAll = timeScenePass(page);
        setVariants(scene, true, 0);
        setTiles(scene, true, 0);
    }
    row.floor = measureFloor(page, modelRegistry.projectors.size());
    return row;
}

} // namespace

int main(int argc, char **argv)
{
    setViewSurfaceFormat();
    QApplication app(argc, argv);
    // The per-frame debug lines of the view would cost more than the frame.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    installConfirmDialog();

    rootObject = new SceneObject(QStringLiteral("Project"), ObjRoot);
    currentObject = rootObject;
    QTextStream out(stdout);
    {
        MainPage page;
        page.resize(1280, 800);
        page.show();
        QElapsedTimer wait;
        wait.start();
        while (!page.scene()->isGLInitialized() && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!page.scene()->isGLInitialized()) {
            std::fprintf(stderr, "The 3D view did not start (no display or no OpenGL 3.3).\n");
            return 1;
        }
        OrvixScene *scene = page.scene();
        auto *screenObj = new SceneObject(QStringLiteral("Screen"), ObjFlat);
        rootObject->addChild(screenObj);
        scene->addScreen(screenObj, new FlatScreenModel(screenObj));

        out << "Trelvo render loop, " << globalSettings.depthMapWidth << " x " << globalSettings.depthMapHeight
            << " depth maps, view 1280 x 800, median of " << kRuns << " (ms)\n";
        std::vector<std::pair<Row, int>> rows;
        std::pair<double, int> rangesSixteen;
        std::pair<double, int> sizesSixteen;
        for (const int count : {1, 2, 4, 8, 16}) {
            while (modelRegistry.projectors.size() < count)
                addProjector(scene, modelRegistry.projectors.size());
            rows.emplace_back(measure(page, QString::number(count)), count);
            if (count == 16) {
                rangesSixteen = timeRanges(page, scene, ANALYZE_BRIGHTNESS, 0);
                sizesSixteen = timeRanges(page, scene, ANALYZE_PIXEL_SIZE, 0);
            }
        }
        makeTiling(scene, modelRegistry.screens.models.first());
        rows.emplace_back(measure(page, QStringLiteral("4 x 4 tiling")), 0);
        const std::pair<double, int> rangesTiling = timeRanges(page, scene, ANALYZE_BRIGHTNESS, 0);
        const std::pair<double, int> sizesTiling = timeRanges(page, scene, ANALYZE_PIXEL_SIZE, 0);
        const BlockMove blockMove = moveBlockAtTileCorner(page);

        auto ratio = [](double a, double b) { return QString::number(b > 0.0 ? a / b : 0.0, 'f', 2); };
        auto ms = [](double v) { return QString::number(v, 'f', 1); };
        out << "scene | frame | orbit frame | orbit, heat map | edit frame | edit, heat map | edit / orbit | "
               "edit / orbit, heat map | frame+analysis | depth pass | scene pass | scene pass, every projector, "
               "full program | per projector | orbit depth passes\n";
        const double frameOne = rows.front().first.frame;
        for (const auto &[row, count] : rows) {
            const double perProjector = count > 1 ? (row.frame - frameOne) / (count - 1) : row.frame;
            out << QStringList{row.name,
                               ms(row.frame),
                               ms(row.viewMoved),
                               ms(row.heatMapMoved),
                               ms(row.edit),
                               ms(row.heatMapEdit),
                               ratio(row.edit, row.viewMoved),
                               ratio(row.heatMapEdit, row.heatMapMoved),
                               ms(row.analysed),
                               ms(row.depthPass),
                               ms(row.scenePass),
                               row.scenePassAll >= 0.0 ? ms(row.scenePassAll) : QStringLiteral("-"),
                               count > 0 ? ms(perProjector) : QStringLiteral("-"),
                               QString::number(row.orbitDepthPasses)}
                       .join(QStringLiteral(" | "))
                << "\n";
        }
        out << "\nscene | read-back | floor | bare scene pass, no projector | bare scene pass | lit floor | "
               "frame / floor | frame / lit floor | orbit frame / bare scene pass\n";
        for (const auto &[row, count] : rows) {
            Q_UNUSED(count)
            out << QStringList{row.name,
                               ms(row.floor.readBack),
                               ms(row.floor.depthPasses),
                               ms(row.floor.scenePassNone),
                               ms(row.floor.scenePass),
                               ms(row.floor.lit()),
                               ratio(row.frame, row.floor.depthPasses),
                               ratio(row.frame, row.floor.lit()),
                               ratio(row.viewMoved, row.floor.scenePass)}
                       .join(QStringLiteral(" | "))
                << "\n";
        }
        out << "\nblock moved where four images of the tiling meet: " << blockMove.maps << " of "
            << modelRegistry.projectors.size() << " maps rendered, frame " << ms(blockMove.frame) << " ms\n";
        out.flush();
        out << "peak resident memory: " << peakResidentKb() / 1024 << " MB\n";
        if (rangesTiling.first >= 0.0)
            out << QString("heat-map ranges (CPU), brightness map: 16 projectors %1 ms over %2 points, 4 x 4 tiling "
                           "%3 ms over %4 points; pixel-size map: %5 ms and %6 ms\n")
                       .arg(rangesSixteen.first, 0, 'f', 2)
                       .arg(rangesSixteen.second)
                       .arg(rangesTiling.first, 0, 'f', 2)
                       .arg(rangesTiling.second)
                       .arg(sizesSixteen.first, 0, 'f', 2)
                       .arg(sizesTiling.first, 0, 'f', 2);

        // One depth map analysed on the CPU: the last projector's, read back.
        {
            ProjectorModel *prj = modelRegistry.projectors.models.last();
            timeFrame(page, FrameKind::Analysis);
            const std::vector<float> depth = scene->mDepthReadBack;
            const double analyse = timeCpu([&] { prj->analyzeDepthMap(depth.data()); });
            const double minMax = timeCpu([&] { prj->calcMinMaxPjnDistance(depth.data()); });
            out << QString("analyzeDepthMap: %1 ms, calcMinMaxPjnDistance: %2 ms\n")
                       .arg(analyse, 0, 'f', 1)
                       .arg(minMax, 0, 'f', 1);
        }
        page.glWidget()->makeCurrent();
        modelRegistry.clearAll();
        currentSpace = nullptr;
        page.glWidget()->doneCurrent();
    }
    // CPU only, no view: 16 screens and 64 projectors renewed and rebuilt.
    {
        OrvixScene cpuScene(nullptr);
        for (int i = 0; i < 16; ++i) {
            auto *screen = new FlatScreenModel(nullptr);
            screen->position = QVector3D(0.0f, 0.0f, -4.0f + 0.2f * float(i));
            modelRegistry.screens.add(screen);
        }
        for (int i = 0; i < 64; ++i) {
            auto *prj = new ProjectorModel(nullptr, QString(), QString());
            prj->position = QVector3D(-3.5f + 0.1f * float(i), 1.0f, 2.0f);
            prj->mResolutionW = 1920;
            prj->mResolutionH = 1200;
            prj->mThrowRatio = 1.5;
            prj->mPrjIndex = i;
            modelRegistry.projectors.add(prj);
        }
        const double renew = timeCpu([&] { cpuScene.renewAllModels(); }, 3);
        const double rebuild = timeCpu([&] {
            for (ScreenShapeModel *screen : modelRegistry.screens.models) {
                screen->setScreenShape();
                screen->updateModelMatrix();
            }
            for (ProjectorModel *prj : modelRegistry.projectors.models) {
                prj->createMeshes();
                prj->updateModelMatrix();
                prj->updateProjectorSpaceMatrix();
                prj->createGuideLines();
            }
        }, 3);
        out << QString("16 screens, 64 projectors: renewAllModels %1 ms, full mesh rebuild %2 ms\n")
                   .arg(renew, 0, 'f', 1)
                   .arg(rebuild, 0, 'f', 1);
        modelRegistry.clearAll();
    }
    delete rootObject;
    rootObject = nullptr;
    return 0;
}
