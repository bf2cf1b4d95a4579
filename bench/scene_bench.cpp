// Render-loop benchmark of the 3D view: the default room with a flat screen
// and 1, 2, 4, 8 and 16 projectors, in a real window. Prints median
// milliseconds per frame with and without the depth-map analysis, the depth
// pass's and the scene pass's share, per projector, per read-back of one depth
// map, and, as the floor to compare with, the same number of bare depth-only
// passes of the depth-map size over the room and the screen with a trivial
// shader; then peak memory and the CPU costs of renewing every model, of a
// full mesh rebuild of 16 screens and 64 projectors, and of analysing one depth
// map. Run it under Xvfb (see README.md).

#include "app/widgets/ConfirmDialog.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/OrvixScene.h"

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One drawn frame of the view, milliseconds, GPU work included.
double timeFrame(MainPage &page, bool analysis)
{
    OrvixScene *scene = page.scene();
    const int before = scene->mFramesDrawn;
    QElapsedTimer timer;
    timer.start();
    if (analysis)
        scene->mAnalysisRequested = true;
    page.graphicsView()->viewport()->update();
    while (scene->mFramesDrawn == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    page.glWidget()->makeCurrent();
    page.glWidget()->context()->functions()->glFinish();
    return double(timer.nsecsElapsed()) / 1e6;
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

// The depth pass alone, as the frame runs it, GPU work included.
double timeDepthPass(MainPage &page)
{
    OrvixScene *scene = page.scene();
    page.glWidget()->makeCurrent();
    QOpenGLFunctions *f = page.glWidget()->context()->functions();
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        f->glFinish();
        QElapsedTimer timer;
        timer.start();
        scene->renderDepthMaps(scene->mDepthProgram);
        f->glFinish();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    f->glBindFramebuffer(GL_FRAMEBUFFER, page.glWidget()->defaultFramebufferObject());
    return median(times);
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
    double readBack = 0.0;
};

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
    for (int run = 0; run < 9; ++run) {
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
                 screen->modelMatrix);
        }
        f->glFinish();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    Floor floor;
    floor.depthPasses = median(times);
    std::vector<float> pixels(size_t(w) * size_t(h));
    times.clear();
    for (int run = 0; run < 9; ++run) {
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
    return floor;
}

} // namespace

int main(int argc, char **argv)
{
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
            << " depth maps, view 1280 x 800, median of 9 frames (ms)\n";
        out << "projectors | frame | frame+analysis | depth pass | scene pass | per projector | read-back | "
               "bare depth passes | frame/floor\n";
        double frameOne = 0.0;
        for (const int count : {1, 2, 4, 8, 16}) {
            while (modelRegistry.projectors.size() < count)
                addProjector(scene, modelRegistry.projectors.size());
            scene->requestRebuildAndAnalysis();
            timeFrame(page, true);
            std::vector<double> plain;
            std::vector<double> analysed;
            for (int i = 0; i < 9; ++i) {
                plain.push_back(timeFrame(page, false));
                analysed.push_back(timeFrame(page, true));
            }
            const double frame = median(plain);
            const double withAnalysis = median(analysed);
            if (count == 1)
                frameOne = frame;
            const double perProjector = count > 1 ? (frame - frameOne) / (count - 1) : frame;
            const double depthPass = timeDepthPass(page);
            const Floor floor = measureFloor(page, count);
            out << QString("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9\n")
                       .arg(count, 10)
                       .arg(frame, 5, 'f', 1)
                       .arg(withAnalysis, 14, 'f', 1)
                       .arg(depthPass, 10, 'f', 1)
                       .arg(std::max(0.0, frame - depthPass), 10, 'f', 1)
                       .arg(perProjector, 13, 'f', 1)
                       .arg(floor.readBack, 9, 'f', 1)
                       .arg(floor.depthPasses, 17, 'f', 1)
                       .arg(floor.depthPasses > 0.0 ? frame / floor.depthPasses : 0.0, 11, 'f', 2);
            out.flush();
        }
        out << "peak resident memory: " << peakResidentKb() / 1024 << " MB\n";

        // One depth map analysed on the CPU: the last projector's, read back.
        {
            ProjectorModel *prj = modelRegistry.projectors.models.last();
            scene->mAnalysisRequested = true;
            timeFrame(page, true);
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
