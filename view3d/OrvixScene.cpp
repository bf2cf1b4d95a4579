/*
 * Runs the life of the OpenGL picture behind a graphics scene: construction, set-up of GL state,
 * the frame, buffer uploads, the default scene and release. A valid scene rectangle or the first
 * paint leads to initGraphicsScene, which builds programs, uniform buffers and meshes once the
 * widget has a context. Change reactions then only set flags and ask for an update; drawBackground
 * consumes those flags, uploading buffers first, then rendering depth maps, reporting analysis and
 * drawing the scene pass. GL calls need the widget's context current, so set-up, upload, frame and
 * release each make it current themselves. mInitializing and mGLInitialized keep these paths from
 * overlapping or running too early.
 */
#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "ColorMaps.h"
#include "Custom3DModel.h"
#include "GlobalSettings.h"
#include "GlyphAtlasLoader.h"
#include "HeatMapLegend.h"
#include "KeystoneWarp.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "MessageHelpers.h"
#include "MeasureObjectModel.h"
#include "ModelRegistry.h"
#include "MoveGizmo.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "SceneShader.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"
#include "TextureSlots.h"
#include "core/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGraphicsView>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <QPainter>
#include <QProgressDialog>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

// Namespace-scope constants are local to their source file by default; the extern declarations in
// the included header give these external linkage, so the header has to come first.
const QColor gizmoRed(255, 0, 0);
const QColor gizmoGreen(0, 255, 0);
const QColor gizmoCyan(0, 255, 255);
const QColor gizmoHighlight(211, 226, 40);

// Touches no GL: it prepares the camera, the view records and the vertex lists of the room, which
// initGraphicsScene later copies into GPU buffers.
OrvixScene::OrvixScene(MainPage *page) : QGraphicsScene(nullptr), mMainPage(page)
{
    mKeystoneWarp = new KeystoneWarp;
    loadColorMaps();
    mFieldOfView = 50.0f;
    mAspect = 1.6f;
    // Both factors are widened to size_t before they are multiplied, so the element count is not
    // computed in a narrower type.
    mDepthReadBack.assign(size_t(globalSettings.depthMapWidth) * size_t(globalSettings.depthMapHeight), 0.0f);

    mEye = QVector3D(0.0f, 8.0f, 10.5f);
    const float d = std::max({globalSettings.roomWidth, globalSettings.roomHeight, globalSettings.roomDepth});
    // Larger rooms push the eye back in proportion, keeping the default's ratio of height to
    // distance: a longest side of 21 gives (0, 16, 21), and 10.5 gives the default (0, 8, 10.5)
    // again.
    if (d > 10.0f)
        mEye = QVector3D(0.0f, d * 16.0f / 21.0f, d);

    // The angles go through the quaternion and back, so mEulerAngles and mViewRotation describe
    // the same rotation in the form Qt returns it.
    mEulerAngles = QVector3D(-16.0f, 0.0f, 0.0f);
    mViewRotation = QQuaternion::fromEulerAngles(mEulerAngles);
    mEulerAngles = mViewRotation.toEulerAngles();

    // The view records must exist before updateAllViews fills them. currentView looks one up by
    // mCurrentView and yields null for an index outside this list.
    for (int i = 0; i < 5; ++i)
        mViews.append(new ViewCamera);

    updateAllViews();
    buildRoomMeshes();
    refreshScreenShapes();
}

// The scene owns the keystone warp and the view records. releaseGL runs here in the body, while
// the mesh members still exist; they are destroyed after it returns.
OrvixScene::~OrvixScene()
{
    qCDebug(lcView3d) << "~OrvixScene";
    delete mKeystoneWarp;
    mKeystoneWarp = nullptr;
    qDeleteAll(mViews);
    mViews.clear();
    releaseGL();
}

// Every GL object goes while the view's context is current; without a
// context (never set up, or the widget already gone) there is nothing to free.
void OrvixScene::releaseGL()
{
    // mGLInitialized also stands for resolved GL entry points: before set-up has finished, the
    // glDelete calls must not be reached even if a context exists.
    const bool canRelease = mGLWidget && mGLWidget->context() && mGLInitialized;
    if (canRelease) {
        mGLWidget->makeCurrent();
        glDeleteBuffers(UboCount, mUniformBuffers);
        qCDebug(lcView3d) << "~OrvixScene: Depth Map";
        if (mShadowFramebuffer)
            glDeleteFramebuffers(1, &mShadowFramebuffer);
        if (mDepthTextureArray)
            glDeleteTextures(1, &mDepthTextureArray);
        if (mProjectionTextureArray)
            glDeleteTextures(1, &mProjectionTextureArray);
        if (mTileListTexture)
            glDeleteTextures(1, &mTileListTexture);
        if (mCopyFramebuffers[0])
            glDeleteFramebuffers(2, mCopyFramebuffers);
        delete mMeshVao;
        releaseGlyphAtlas(mGlyphs);
    }
    // The names and counters are reset whether or not anything could be freed, so no stale GL name
    // or record of uploaded contents outlives the objects.
    std::fill(std::begin(mUniformBuffers), std::end(mUniformBuffers), 0u);
    mShadowFramebuffer = 0;
    mDepthTextureArray = 0;
    mDepthLayers = 0;
    mUploadedColorMaps = -1;
    mProjectionTextureArray = 0;
    mProjectionTextureLayers = 0;
    mTileListTexture = 0;
    std::fill(std::begin(mTileListShape), std::end(mTileListShape), 0);
    mTileListData.clear();
    mDepthRevision = 0;
    mLayerTextureVersions.clear();
    mCopyFramebuffers[0] = mCopyFramebuffers[1] = 0;
    mMeshVao = nullptr;
    mGlyphs.clear();
    delete mSceneProgram;
    mSceneProgram = nullptr;
    delete mDepthProgram;
    mDepthProgram = nullptr;
    delete mUniforms;
    mUniforms = nullptr;
    delete mLeanProgram;
    mLeanProgram = nullptr;
    delete mLeanUniforms;
    mLeanUniforms = nullptr;
    delete mLegend;
    mLegend = nullptr;
    if (canRelease)
        releaseMoveGizmo();
    // Room meshes free their buffers in their destructors, with the context
    // still current from above.
    if (canRelease)
        mGLWidget->doneCurrent();
}

// Stores the pointer without taking ownership. Until a widget is set, initGraphicsScene returns at
// once.
void OrvixScene::setGLWidget(QOpenGLWidget *widget)
{
    mGLWidget = widget;
}

// Meant to be called once: the connection is not a unique one, so a second call would make
// handleSceneRect run twice for each change. Being direct, the handler runs inside the emission of
// the signal.
void OrvixScene::initSceneRect()
{
    roomSizeChanged(currentSpace);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &OrvixScene::handleSceneRect, Qt::DirectConnection);
}

// Accepts a new scene rectangle, starts whatever depends on it and then stores its size for the
// rest of the program.
void OrvixScene::handleSceneRect(const QRectF &rect)
{
    // A rectangle starting left of zero is ignored altogether, and mSceneRectValid keeps its
    // earlier value.
    if (rect.left() < 0.0 || rect.left() + rect.width() < 0.0)
        return;
    // Has to be set before the call below, which starts the GL set-up only for a valid rectangle.
    mSceneRectValid = true;
    onSceneRectChanged(rect);
    // Fractions are cut off, not rounded: a width of 1280.7 is stored as 1280.
    globalSettings.viewWidth = int(rect.width());
    globalSettings.viewHeight = int(rect.height());
}

// Tries the set-up on each change until it succeeds, then recomputes the views before the pick
// quads, because the quads are projected through the current view.
void OrvixScene::onSceneRectChanged(const QRectF &rect)
{
    Q_UNUSED(rect)
    updateViewport();
    if (mSceneRectValid && !mInitializing && !mGLInitialized)
        initGraphicsScene();
    updateAllViews();
    updateAllViewQuads();
}

// Builds the GL state once, in an order that matters: functions, programs, uniform buffers,
// meshes, glyphs, default objects, gizmo. Returning early is harmless, since onSceneRectChanged
// and drawBackground both call it again while mGLInitialized is false.
void OrvixScene::initGraphicsScene()
{
    // The widget makes its context when first shown; until then the set-up
    // waits for the first frame.
    if (mGLInitialized || mInitializing || !mGLWidget || !mGLWidget->context() || !mGLWidget->context()->isValid())
        return;
    qCDebug(lcView3d) << "initGraphicsScene";
    // Raised before the splash signal: a paint or resize that arrives during the set-up then
    // returns early from drawBackground or skips the nested set-up.
    mInitializing = true;
    if (mMainPage)
        emit mMainPage->sigSplashMessage(QCoreApplication::translate("QGraphicsScene", "Shader program init ..."));
    updateViewport();
    const QList<QGraphicsView *> attached = views();
    // With mouse tracking on, the viewport receives move events even when no button is held.
    if (!attached.isEmpty())
        attached.first()->viewport()->setAttribute(Qt::WA_MouseTracking);

    // The context must be current before the entry points are resolved, and they must be resolved
    // before the first gl call below.
    mGLWidget->makeCurrent();
    initializeOpenGLFunctions();
    QOpenGLContext *context = mGLWidget->context();
    // Null when the context cannot offer the 3.3 core functions, so users of mGL33 have to test
    // it.
    mGL33 = context ? context->versionFunctions<QOpenGLFunctions_3_3_Core>() : nullptr;
    if (mGL33)
        mGL33->initializeOpenGLFunctions();
    mExtra = context ? context->extraFunctions() : nullptr;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_MULTISAMPLE);
    glDisable(GL_CULL_FACE);

    qCDebug(lcView3d) << "Init shaders";
    GLint combinedUnits = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &combinedUnits);
    mCombinedTextureUnits = combinedUnits;
    GLint fragmentUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &fragmentUnits);
    GLint vertexUnits = 0;
    glGetIntegerv(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, &vertexUnits);

    // The number of combined texture units goes into the build, and the result brings back the
    // projector limit that the linked program supports.
    SceneProgramResult built = buildSceneProgram(combinedUnits);
    mSceneProgram = built.program;
    // On failure mUniforms stays null, which is what makes drawBackground return before drawing.
    // Both limits drop to 0, and the uniform buffers, lean program and shadow maps are left out.
    if (!built.ok) {
        // No shader links on this driver: tell the user once, draw nothing.
        mSetupError = built.error;
        qCWarning(lcView3d).noquote() << "initGraphicsScene:" << mSetupError;
        showProductMessage(mSetupError);
        globalSettings.projectorLimit = 0;
        globalSettings.textureProjectionLimit = 0;
    } else {
        globalSettings.projectorLimit = built.projectorLimit;
        globalSettings.textureProjectionLimit = built.projectorLimit;
        mUniforms = new SceneUniforms(lookUpSceneUniforms(mSceneProgram));
    }
    resetTextureProjections();
    qCDebug(lcView3d) << "GL_MAX_TEXTURE_IMAGE_UNITS = " << fragmentUnits;
    qCDebug(lcView3d) << "GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS = " << combinedUnits;
    qCDebug(lcView3d) << "GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS = " << vertexUnits;
    qCDebug(lcView3d) << "initGraphicsScene: projector limit" << globalSettings.projectorLimit;

    mDepthProgram = buildDepthProgram();
    const DepthUniforms depthUniforms = lookUpDepthUniforms(mDepthProgram);
    mDepthModelLoc = depthUniforms.modelMatrix;
    mDepthSpaceLoc = depthUniforms.projectorSpaceMatrix;

    if (built.ok) {
        const int n = globalSettings.projectorLimit;
        // Byte sizes in the order of the UniformBlock enum; a new block needs its entry at the
        // same position in both. With a limit of 8 and a stride of 64 they are 128, 512, 256, 256,
        // 384, 512, 512, 512 and 32768; the last two do not depend on the limit.
        const int sizes[UboCount] = {16 * n, mMatrixStride * n, 32 * n, 32 * n, 48 * n, 64 * n, mMatrixStride * n,
                                     512, 32768};
        GLuint binding = 0;
        GLuint bindings[UboCount];
        // GL_INVALID_INDEX marks a block without a binding point; the lean program's loop below
        // relies on that mark.
        std::fill(std::begin(bindings), std::end(bindings), GL_INVALID_INDEX);
        for (int block = 0; block < UboCount; ++block) {
            createUniformBuffer(&mUniformBuffers[block], sizes[block]);
            const GLuint index = mExtra->glGetUniformBlockIndex(mSceneProgram->programId(), uniformBlockName(block));
            // The linker may drop an unused block. Its buffer still exists but takes no binding
            // point, and later blocks move up: if block 2 is absent, blocks 0, 1 and 3 get points
            // 0, 1 and 2.
            if (index == GL_INVALID_INDEX)
                continue;
            mExtra->glUniformBlockBinding(mSceneProgram->programId(), index, binding);
            mExtra->glBindBufferRange(GL_UNIFORM_BUFFER, binding, mUniformBuffers[block], 0, sizes[block]);
            bindings[block] = binding;
            ++binding;
        }
        // The lean program reads the same buffers at the same binding points.
        mLeanProgram = buildLeanSceneProgram(n, combinedUnits);
        // Without a lean program mLeanUniforms stays null and the full program remains available
        // for drawing.
        if (mLeanProgram) {
            mLeanUniforms = new SceneUniforms(lookUpSceneUniforms(mLeanProgram));
            // The argument order fixes the order inside each shared entry: lean program first,
            // full program second.
            mVariantUniforms = sharedUniforms(mLeanProgram, mSceneProgram);
            for (int block = 0; block < UboCount; ++block) {
                const GLuint index =
                    mExtra->glGetUniformBlockIndex(mLeanProgram->programId(), uniformBlockName(block));
                // Both tests are needed: the lean program may lack the block, or the full one may
                // lack it, in which case no buffer was attached to any point.
                if (index != GL_INVALID_INDEX && bindings[block] != GL_INVALID_INDEX)
                    mExtra->glUniformBlockBinding(mLeanProgram->programId(), index, bindings[block]);
            }
        }
        initShadowMaps();
    }

    // The room lists were filled in the constructor, so they already have the sizes from which
    // these buffers are created.
    const int vertexBytes = int(sizeof(GLVertex));
    mFloorGL.create(mSceneProgram, mGLWidget, mFloorVertices.constData(), mFloorVertices.size() * vertexBytes);
    // Only storage is reserved here, for mTextQuadCapacity vertices (100 by default); the contents
    // are written when text is drawn.
    mTextQuadGL.create(mSceneProgram, mGLWidget, nullptr, mTextQuadCapacity * vertexBytes);
    mCeilingGL.create(mSceneProgram, mGLWidget, mCeilingVertices.constData(), mCeilingVertices.size() * vertexBytes);
    mFrontWallGL.create(mSceneProgram, mGLWidget, mFrontWallVertices.constData(),
                        mFrontWallVertices.size() * vertexBytes);
    mBackWallGL.create(mSceneProgram, mGLWidget, mBackWallVertices.constData(),
                       mBackWallVertices.size() * vertexBytes);
    mLeftWallGL.create(mSceneProgram, mGLWidget, mLeftWallVertices.constData(),
                       mLeftWallVertices.size() * vertexBytes);
    mRightWallGL.create(mSceneProgram, mGLWidget, mRightWallVertices.constData(),
                        mRightWallVertices.size() * vertexBytes);
    // The list must hold the full capacity before its data is handed over, because the create call
    // is given mSelectRectCapacity vertices to read; a shorter list would be read past its end.
    mSelectRectVertices.resize(mSelectRectCapacity);
    mSelectRectGL.create(mSceneProgram, mGLWidget, mSelectRectVertices.constData(),
                         mSelectRectCapacity * vertexBytes);
    // Builds a first marker at the origin so that the list, and with it the buffer created from
    // its size, is ready before any probe is made.
    buildProbeMarker(QVector3D(0.0f, 0.0f, 0.0f), nullptr);
    mProbeMarkerGL.create(mSceneProgram, mGLWidget, mProbeMarkerVertices.constData(),
                          mProbeMarkerVertices.size() * vertexBytes);

    initGlyphTexture();
    // Needs the scene program and the current context, because the default objects and the legend
    // write their GL buffers straight away.
    initSceneObjects();
    if (mSceneProgram && mUniforms)
        initMoveGizmo();

    // Set even when no shader linked, so the set-up and its error message are not repeated with
    // each frame. The request functions ignore calls until this is true.
    mGLInitialized = true;
    // The first frame therefore writes all buffers, whatever was uploaded during the set-up.
    markAllBuffersDirty();
    mGLWidget->doneCurrent();
    mInitializing = false;
    qCDebug(lcView3d) << "initGraphicsScene: end";
    // Emitted after both flags have their final values, so a directly connected listener can
    // already request frames.
    if (mMainPage)
        emit mMainPage->sigFinishInitGraphicsScene();
}

// Returns an empty string when the file cannot be opened, the same as for an empty file by
// isEmpty; the caller has to test for it.
QString OrvixScene::readShaderSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcView3d) << "file not opened: " << path;
        return QString();
    }
    const QString source = QString::fromUtf8(file.readAll());
    file.close();
    qCDebug(lcView3d) << "file " << path << "opened: ";
    return source;
}

// The leading :: selects the free function; without it the name would resolve to this member and
// call itself without end.
QString OrvixScene::patchMaxProjectors(const QString &source, int maxProjectors)
{
    return ::patchMaxProjectors(source, maxProjectors);
}

// Reserves the given number of bytes without contents and leaves no uniform buffer bound. The size
// has to cover the range that initGraphicsScene binds for the block. The caller owns the name;
// releaseGL deletes those in mUniformBuffers.
void OrvixScene::createUniformBuffer(GLuint *buffer, int bytes)
{
    glGenBuffers(1, buffer);
    glBindBuffer(GL_UNIFORM_BUFFER, *buffer);
    glBufferData(GL_UNIFORM_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

// Checks whichever framebuffer is bound at the moment, so the caller binds it and adds its
// attachments first. The reason for a failure only goes to the log. A status of 0, which GL
// returns when the query itself fails, ends in the default case.
bool OrvixScene::checkFramebufferStatus()
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    switch (status) {
    case GL_FRAMEBUFFER_COMPLETE:
        qCDebug(lcView3d) << "Framebuffer complete.";
        return true;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        qCDebug(lcView3d) << "[ERROR] Framebuffer incomplete: Attachment is NOT complete.";
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        qCDebug(lcView3d) << "[ERROR] Framebuffer incomplete: No image is attached to FBO.";
        break;
    case 0x8CDB: // GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER
        qCDebug(lcView3d) << "[ERROR] Framebuffer incomplete: Draw buffer.";
        break;
    case 0x8CDC: // GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER
        qCDebug(lcView3d) << "[ERROR] Framebuffer incomplete: Read buffer.";
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED:
        qCDebug(lcView3d) << "[ERROR] Framebuffer incomplete: Unsupported by FBO implementation.";
        break;
    case 0x8D56: // GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE
        qCDebug(lcView3d) << "[ERROR] Framebuffer incomplete: Multisample.";
        break;
    default:
        qCDebug(lcView3d).noquote() << "[ERROR] Framebuffer incomplete: Unknown error. status = 0x"
                                  + QString::number(status, 16);
        break;
    }
    return false;
}

// Describes the GLVertex layout to the program: position at byte 0, colour at 12, normal at 24,
// each three floats, and two texture coordinates at 36, ending at byte 44. Changing the struct
// means changing these offsets. The buffer stays bound on return.
void OrvixScene::bindVertexAttributes(QOpenGLShaderProgram *program, QOpenGLBuffer *buffer)
{
    if (!program || !buffer)
        return;
    // Must come before the setAttributeBuffer calls, which record whichever vertex buffer is bound
    // when they run.
    buffer->bind();
    const int stride = int(sizeof(GLVertex));
    program->enableAttributeArray("a_position");
    program->setAttributeBuffer("a_position", GL_FLOAT, 0, 3, stride);
    program->enableAttributeArray("a_color");
    program->setAttributeBuffer("a_color", GL_FLOAT, 12, 3, stride);
    program->enableAttributeArray("a_normal");
    program->setAttributeBuffer("a_normal", GL_FLOAT, 24, 3, stride);
    program->enableAttributeArray("a_texcoord");
    program->setAttributeBuffer("a_texcoord", GL_FLOAT, 36, 2, stride);
}

// Maps an object's type to its drag mode number; 0 is the answer for null and for types without a
// mode.
int OrvixScene::dragModeForObject(const SceneObject *obj)
{
    if (!obj)
        return 0;
    switch (obj->type) {
    case ObjLabel:
        return 4;
    case ObjBlock:
        return 6;
    case ObjLighting:
        return 8;
    case ObjCamera:
        return 10;
    case ObjSpace:
        return 27;
    default:
        break;
    }
    // Depends on the order of the type enum: a type placed between ObjFlat and ObjCustom3D is
    // treated as a screen here.
    if (obj->type >= ObjFlat && obj->type <= ObjCustom3D)
        return 12;
    return 0;
}

// The room is centred on the origin in x and z but stands on y = 0, and its surfaces count as
// inside. A room 10 wide and 8 deep spans x from -5 to 5 and z from -4 to 4, so (5, 0, -4) passes.
bool OrvixScene::isPointInRoom(float x, float y, float z)
{
    const float w = globalSettings.roomWidth / 2.0f;
    const float d = globalSettings.roomDepth / 2.0f;
    return x >= -w && x <= w && y >= 0.0f && y <= globalSettings.roomHeight && z >= -d && z <= d;
}

// Redraws with the buffers as they are; changed vertex lists need one of the rebuild requests
// instead.
void OrvixScene::requestRepaint()
{
    if (mGLInitialized)
        update();
}

void OrvixScene::requestRebuild()
{
    if (!mGLInitialized)
        return;
    markAllBuffersDirty();
    update();
}

// The scene revision is raised even before the GL state exists, whereas the request itself is
// dropped then.
void OrvixScene::requestRebuildAndAnalysis()
{
    markSceneChanged();
    requestRebuildAndAnalysisOfMarked();
}

// Leaves the scene revision alone, so only maps already marked or found changed are due for
// rendering. The analysis flag waits until drawBackground reads it.
void OrvixScene::requestRebuildAndAnalysisOfMarked()
{
    if (!mGLInitialized)
        return;
    markAllBuffersDirty();
    mAnalysisRequested = true;
    update();
}

// Draws one frame. The early returns leave the request flags as they are, so a frame that cannot
// be drawn yet loses no pending upload or analysis.
void OrvixScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    Q_UNUSED(rect)
    if (sceneRect().height() < 100.0 || mInitializing)
        return;
    if (!mGLInitialized)
        initGraphicsScene();
    if (!mGLInitialized || !mSceneProgram || !mUniforms)
        return;
    // mBuffersDirty alone triggers the upload. markModelBuffersDirty and markUploadAll merely
    // choose what gets written, so a mark without a rebuild request waits for the next one.
    if (mBuffersDirty) {
        uploadDirtyBuffers();
        mBuffersDirty = false;
        mUploadAll = false;
        mDirtyModels.clear();
    }

    // QPainter requires this bracket around raw GL calls; it lets the painter restore its own
    // state at endNativePainting.
    painter->beginNativePainting();
    mGLWidget->makeCurrent();
    // The painter's own state must not clip or mask the 3D picture.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_MULTISAMPLE);
    // Runs before the analysis reports below, which depend on what this step reads back from the
    // maps.
    renderDepthMaps(mDepthProgram);

    if (mAnalysisRequested) {
        // Cleared before the signals go out, so an analysis requested by one of their listeners
        // survives for the next frame.
        mAnalysisRequested = false;
        ScreenShapeModel *screen = mSelectedScreen;
        if (screen && (screen->mGraphOn || screen->mPickPointOn)) {
            if (mMainPage) {
                emit mMainPage->sigScreenBrightness(screen);
                emit mMainPage->sigScreenDepth(screen);
                // Three outcomes: no projector in the probe list shows the ready state, a list
                // with a hit shows the summed luminance, and a list without a hit reports nothing.
                if (probeProjectors.isEmpty())
                    mMainPage->deferShowReady();
                else if (mProbeHit)
                    mMainPage->deferShowLuminance(probeLuminanceSum(), screen->mProbePoint);
            }
        }
    }
    // Cleared whether or not an analysis ran, so a probe request does not carry over into a later
    // frame.
    mProbeRequested = false;

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_MULTISAMPLE);
    // QOpenGLWidget draws into a framebuffer of its own, so the target is asked for by name;
    // binding 0 would miss the widget after the depth pass.
    glBindFramebuffer(GL_FRAMEBUFFER, mGLWidget->defaultFramebufferObject());
    // Without a current view the viewport is empty and no geometry shows, but glClear ignores the
    // viewport and still fills the background.
    const QRectF viewport = currentView() ? currentView()->mViewport : QRectF();
    glViewport(int(viewport.x()), int(viewport.y()), int(viewport.width()), int(viewport.height()));
    QColor background(0, 0, 0);
    if (currentSpace)
        background = currentSpace->backgroundColor;
    glClearColor(float(background.redF()), float(background.greenF()), float(background.blueF()), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScenePass();
    // These marks hold for one drawn frame and are reset only after the scene pass, so both the
    // depth step and the pass see them.
    mArrangementFrame = false;
    mArrangementReference = nullptr;
    mPlacementFrame = false;
    painter->endNativePainting();
    ++mFramesDrawn;
    if (mMainPage)
        mMainPage->onScenePainted();
}

// Writes vertex lists into GPU buffers, for all models or for the marked ones, and records which,
// for lastUploadWasFull and lastUploadedModels. The legend bar, selection rectangle, probe marker
// and gizmo are written on both paths. The caller resets the dirty flags.
void OrvixScene::uploadDirtyBuffers()
{
    if (!mGLWidget)
        return;
    mGLWidget->makeCurrent();
    const bool all = mUploadAll;
    mLastUploadFull = all;
    mLastUploadedModels.clear();
    // Not a pure test: it also notes each marked model as uploaded. In a full upload the set stays
    // empty and mLastUploadFull answers instead.
    auto wanted = [this, all](const SceneObjectModel *model) {
        if (!all && !mDirtyModels.contains(model))
            return false;
        if (!all)
            mLastUploadedModels.insert(model);
        return true;
    };
    if (mLegend)
        mLegend->uploadBar();
    const int vertexBytes = int(sizeof(GLVertex));
    // An empty list is skipped, so the buffer keeps its previous contents.
    auto upload = [vertexBytes](OpenGLObj &obj, const QVector<GLVertex> &list) {
        if (!list.isEmpty() && obj.isCreated())
            obj.write(0, list.constData(), list.size() * vertexBytes);
    };
    if (all) {
        upload(mFloorGL, mFloorVertices);
        upload(mCeilingGL, mCeilingVertices);
        upload(mFrontWallGL, mFrontWallVertices);
        upload(mBackWallGL, mBackWallVertices);
        upload(mLeftWallGL, mLeftWallVertices);
        upload(mRightWallGL, mRightWallVertices);
    }
    upload(mSelectRectGL, mSelectRectVertices);
    upload(mProbeMarkerGL, mProbeMarkerVertices);
    auto uploadEach = [&wanted](const auto &models) {
        for (auto *model : models) {
            if (wanted(model))
                model->uploadVertices();
        }
    };
    uploadEach(modelRegistry.spaces.models);
    // Projectors get their own loop because each spreads its geometry over several meshes with
    // separate uploads.
    for (ProjectorModel *prj : modelRegistry.projectors.models) {
        if (!wanted(prj))
            continue;
        prj->uploadMeshes();
        // The analysis lines and the name-label background are written when
        // they change (by the analysis, by the text step); here for buffers
        // that were made again.
        prj->uploadPjnBorderMesh();
        prj->uploadShrinkRatioMesh();
        prj->uploadPjnDataMesh();
        prj->uploadKeystoneBorderMesh();
        prj->uploadNameLabelBgMesh();
    }
    uploadEach(modelRegistry.cameras.models);
    uploadEach(modelRegistry.lightings.models);
    uploadEach(modelRegistry.blocks.models);
    uploadEach(modelRegistry.labels.models);
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        if (wanted(screen))
            screen->updateAllBuffers();
    }
    uploadMoveGizmo();
}

// Rebuilds all models from their stored properties, in dependent order: room first, then meshes
// and matrices, then the view quads projected from them. Ends in a full upload and analysis if the
// GL state exists.
void OrvixScene::renewAllModels()
{
    markSceneChanged();
    qCDebug(lcView3d) << "renewAllModels";
    roomSizeChanged(currentSpace);
    for (SpaceModel *room : modelRegistry.spaces.models) {
        room->rebuildMesh();
        room->updateRefPos();
        room->reloadMeasureMeshes();
        room->updateModelMatrix();
        for (MeasureModel *measure : room->measures) {
            // Measurements that already have GL buffers keep them; a second initGL is avoided.
            if (!measure->glInitialised && mSceneProgram)
                measure->initGL(mSceneProgram, mGLWidget);
        }
    }
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        auto *custom = dynamic_cast<Custom3DModel *>(screen);
        if (custom) {
            // An imported model already loaded keeps its mesh; only a missing one is read from its
            // file. Other screens compute their shape anew.
            if (!custom->mImportLoaded) {
                QProgressDialog progress;
                custom->reload3DModel(&progress);
            }
        } else {
            screen->setScreenShape();
        }
    }
    // A second pass, so all screens have their shapes before any texture or video is started.
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        screen->reloadScreenTexture();
        if (mMainPage)
            mMainPage->playScreenVideo(screen);
        screen->updateModelMatrix();
    }
    for (BlockModel *block : modelRegistry.blocks.models) {
        block->rebuildMesh();
        block->loadMesh();
        block->updateModelMatrix();
    }
    for (CameraModel *camera : modelRegistry.cameras.models) {
        camera->rebuildMesh();
        camera->updateModelMatrix();
    }
    for (LightingSourceModel *light : modelRegistry.lightings.models) {
        light->rebuildMesh();
        light->updateModelMatrix();
    }
    for (ProjectorModel *prj : modelRegistry.projectors.models)
        renewProjector(prj);
    for (LabelModel *label : modelRegistry.labels.models)
        label->updateModelMatrix();
    // Needs the final model matrices, since the quads are the objects projected through the
    // current view.
    updateAllViewQuads();
    if (mMoveGizmo)
        mMoveGizmo->rebuildLines();
    // The same requests as requestRebuildAndAnalysis; the scene revision was already raised at the
    // top.
    if (mGLInitialized) {
        markAllBuffersDirty();
        mAnalysisRequested = true;
        update();
    }
}

// Fills a new scene with one room, block, camera and light plus an empty screen group. The context
// must be current, as buffers are written directly. Without a root object it stops after clearing
// the selection and the ids.
void OrvixScene::initSceneObjects()
{
    // Nothing of a previous scene may stay selected or targeted.
    clearSelectionSlots();
    clearSceneObjectIds();
    SceneObject *root = rootObject;
    if (!root)
        return;
    auto *spaceObj = new SceneObject("Space", ObjSpace);
    auto *blockObj = new SceneObject("Block", ObjBlock);
    auto *cameraObj = new SceneObject("Camera", ObjCamera);
    auto *lightObj = new SceneObject("Lighting", ObjLighting);
    auto *screensObj = new SceneObject("MyScreen", ObjScreenGroup);
    for (SceneObject *child : {spaceObj, blockObj, cameraObj, lightObj, screensObj})
        root->addChild(child);

    addSpace(spaceObj, new SpaceModel(spaceObj));

    auto *block = new BlockModel(blockObj);
    addBlock(blockObj, block);
    block->blockType = BlockHuman;
    // Puts the block's origin near one corner, on the floor: in a room 10 wide and 8 deep, a block
    // with box width and depth 0.5 stands at (4.5, 0, -3.5).
    block->position = QVector3D(globalSettings.roomWidth / 2.0f - block->boxWidth, 0.0f,
                                block->boxDepth - globalSettings.roomDepth / 2.0f);
    block->loadMesh();
    // Has to follow the position assignment, as the matrix is derived from the stored pose.
    block->updateModelMatrix();
    block->uploadVertices();

    auto *camera = new CameraModel(cameraObj);
    addCamera(cameraObj, camera);
    if (mMainPage)
        mMainPage->slotSetCameraAction(camera);
    camera->uploadVertices();

    auto *light = new LightingSourceModel(lightObj);
    addLighting(lightObj, light);
    light->uploadVertices();

    // The function can run again for another scene, so the earlier legend goes first; deleting
    // null on the first run does nothing.
    delete mLegend;
    mLegend = new HeatMapLegend;
    if (mSceneProgram) {
        mLegend->initGL(mSceneProgram, mGLWidget);
        mLegend->rebuildBar();
        mLegend->resetMatrix();
        mLegend->uploadBar();
    }
    if (mMainPage)
        emit mMainPage->sigMySceneChanged();
    // Reset after the signal, so a screen or probe hit set by a directly connected listener does
    // not remain.
    mProbeHit = false;
    mSelectedScreen = nullptr;
}

// Fills mGlyphs from the font file. It belongs in the set-up after the context is current, because
// the glyphs are GL textures.
void OrvixScene::initGlyphTexture()
{
    qCDebug(lcView3d) << "initGlyphTexture: applicationDirPath " << QCoreApplication::applicationDirPath();
    const GlyphAtlasResult result = loadGlyphAtlas(mGlyphs, glyphFontPath());
    // Without the font no text of the view can be drawn: the program stops.
    if (reportGlyphAtlasFailure(result))
        std::exit(1);
}
