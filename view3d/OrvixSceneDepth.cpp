// Depth maps of the projectors, their read-back and analysis, and the probe.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "Custom3DModel.h"
#include "GlobalSettings.h"
#include "HeatMapLegend.h"
#include "MainPage.h"
#include "MakeGeo3D.h"
#include "ModelRegistry.h"
#include "Optics.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"
#include "TextureSlots.h"
#include "core/Logging.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QPolygonF>

#include <cmath>

namespace {
// The array's size is a multiple of this.
constexpr int kDepthLayerStep = 4;
} // namespace

// Settles how many projectors can have a map before anything is allocated, then makes the
// framebuffer and the first array. The framebuffer is shared: renderDepthMaps attaches a different
// layer of the array to it for each projector it handles.
void OrvixScene::initShadowMaps()
{
    // Every projector's map lives in the one array, which a driver may refuse
    // whole (llvmpipe takes no texture over 1.5 GiB: 174 maps of 1920 x 1200,
    // below its 190 units): no more projectors than the array can hold.
    const int fit = depthLayersThatFit(globalSettings.projectorLimit);
    // A fit of 0 means that not even one layer was accepted; the limit then stays as it was. With
    // a limit of 190 and a fit of 174, both limits end at 174 or less.
    if (fit > 0 && fit < globalSettings.projectorLimit) {
        qCDebug(lcView3d) << "initShadowMaps: one depth array holds" << fit << "maps, the projector limit is lowered to it";
        globalSettings.projectorLimit = fit;
        globalSettings.textureProjectionLimit = std::min(globalSettings.textureProjectionLimit, fit);
        resetTextureProjections();
    }
    glGenFramebuffers(1, &mShadowFramebuffer);
    // At least one layer is asked for even in a scene without projectors, since layer 0 is
    // attached below.
    ensureDepthLayers(std::max(1, modelRegistry.projectors.size()));
    glBindFramebuffer(GL_FRAMEBUFFER, mShadowFramebuffer);
    if (mGL33 && mDepthTextureArray) {
        mGL33->glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, mDepthTextureArray, 0, 0);
        // The framebuffer has depth only. Without a colour attachment the draw and read buffers
        // must be off, or older OpenGL versions report it as incomplete. Both settings belong to
        // the framebuffer bound here, so they need setting only once.
        mGL33->glDrawBuffer(GL_NONE);
        mGL33->glReadBuffer(GL_NONE);
    }
    checkFramebufferStatus();
    glBindFramebuffer(GL_FRAMEBUFFER, mGLWidget ? mGLWidget->defaultFramebufferObject() : 0);
}

// One layer per projector slot; the array grows (and is reallocated) only
// when more projectors exist than layers, never past the projector limit.
// Each new array is cleared by the driver, so a frame sizes it for every
// projector listed (an open or a paste of many makes one array), and a
// growth leaves a quarter more room for the next ones added one by one.
void OrvixScene::ensureDepthLayers(int count)
{
    if (!mGL33 || !mGLWidget || count <= mDepthLayers)
        return;
    const int limit = std::max(1, globalSettings.projectorLimit);
    // With 20 layers and 21 projectors, wanted is max(21, 25) = 25, which the next line rounds up
    // to 28.
    const int wanted = std::max(count, mDepthLayers + mDepthLayers / 4);
    int layers = ((wanted + kDepthLayerStep - 1) / kDepthLayerStep) * kDepthLayerStep;
    // The limit goes last, so the size may end up below count and need not be a multiple of the
    // step. assignProjectorSlots therefore checks against mDepthLayers as well.
    layers = std::min(layers, limit);
    // Once the limit is reached a larger count ends here; otherwise the array would be deleted and
    // made again on each frame.
    if (layers <= mDepthLayers)
        return;
    // A new array holds no maps yet.
    markSceneChanged();
    mGLWidget->makeCurrent();
    // The old maps go before the larger array is made: both at once would
    // double the memory the maps take.
    if (mDepthTextureArray) {
        // OpenGL keeps a deleted texture alive while a framebuffer that is not bound still has it
        // attached, so the layer is detached first to let the memory go.
        if (mShadowFramebuffer) {
            glBindFramebuffer(GL_FRAMEBUFFER, mShadowFramebuffer);
            mGL33->glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, 0, 0, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, mGLWidget->defaultFramebufferObject());
        }
        glDeleteTextures(1, &mDepthTextureArray);
        mDepthTextureArray = 0;
        // Waits until the commands that still use the old array are done, before the larger one is
        // requested.
        glFinish();
    }
    glGenTextures(1, &mDepthTextureArray);
    // Earlier errors must not read as this allocation's.
    for (int k = 0; k < 16 && glGetError() != GL_NO_ERROR; ++k) {
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, mDepthTextureArray);
    mGL33->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT32F, globalSettings.depthMapWidth,
                        globalSettings.depthMapHeight, layers, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    if (glGetError() == GL_OUT_OF_MEMORY)
        qCWarning(lcView3d) << "ensureDepthLayers: no memory for" << layers << "depth maps";
    // Nearest sampling returns depths as they were stored; blending two texels across an edge
    // would give a distance at which nothing stands.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A lookup outside the map reads depth 0, the near end of the range, instead of repeating the
    // edge texel.
    const float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    mGL33->glTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BORDER_COLOR, border);
    // With comparison off, a sampler gets the stored depth itself and not the result of a depth
    // test.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    mDepthLayers = layers;
    ++mDepthArrayAllocations;
    qCDebug(lcView3d) << "ensureDepthLayers:" << layers << "depth maps";
}

// Finds by bisection the largest layer count up to wanted that the driver accepts, taking it that
// a refused count means larger ones are refused too. Returns wanted unchanged when there is
// nothing to ask with, and 0 when not even one layer is accepted.
int OrvixScene::depthLayersThatFit(int wanted)
{
    if (!mGL33 || wanted < 1)
        return wanted;
    // A proxy allocates nothing: it says whether the driver would take the array.
    auto accepted = [this](int layers) {
        mGL33->glTexImage3D(GL_PROXY_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT32F, globalSettings.depthMapWidth,
                            globalSettings.depthMapHeight, layers, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        GLint width = 0;
        // A refused proxy reports a width of 0.
        mGL33->glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_WIDTH, &width);
        return width > 0;
    };
    int fit = wanted;
    if (!accepted(wanted)) {
        // the largest taken: `low` is, `high` is not
        int low = 0;
        // If 10 are wanted and 6 fit, the middles tried are 5 (taken), 7 (refused) and 6 (taken);
        // low 6 and high 7 are then neighbours and 6 is the answer.
        int high = wanted;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (accepted(middle) ? low : high) = middle;
        }
        fit = low;
    }
    // Errors raised by the refused sizes are taken off here so that later checks do not find them.
    // The count ends the loop even if glGetError keeps reporting one.
    for (int k = 0; k < 16 && glGetError() != GL_NO_ERROR; ++k) {
    }
    return fit;
}

// Gives the active projectors consecutive layers in list order and the others -1: active,
// inactive, active becomes 0, -1, 1. Switching one projector off thus moves those behind it to
// other layers. depthMapKey contains the slot, so their maps are rendered again in the new place.
void OrvixScene::assignProjectorSlots()
{
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    ensureDepthLayers(projectors.size());
    mProjectorSlots.fill(-1, projectors.size());
    mShadedProjectors = 0;
    // The limit counts list entries, not active projectors: an entry beyond it gets no layer even
    // if earlier ones are inactive.
    const int count = std::min(int(projectors.size()), globalSettings.projectorLimit);
    for (int i = 0; i < count && mShadedProjectors < mDepthLayers; ++i) {
        if (projectors.at(i)->isActive())
            mProjectorSlots[i] = mShadedProjectors++;
    }
}

namespace {

// FNV-1a over the bytes of plain values.
struct Fingerprint {
    quint64 h = 1469598103934665603ull;
    void add(const void *data, size_t bytes)
    {
        const auto *b = static_cast<const unsigned char *>(data);
        for (size_t k = 0; k < bytes; ++k) {
            h ^= b[k];
            h *= 1099511628211ull;
        }
    }
    // Hashes the value's own bytes, so T must be a plain type without padding. A pointer counts by
    // its address alone: data changed behind the same address goes unnoticed here and has to be
    // reported through markGeometryChanged or markProjectorChanged.
    template <class T>
    void add(const T &value)
    {
        add(&value, sizeof(T));
    }
    // Only the 16 elements count. QMatrix4x4 also keeps flags about its kind, which may differ
    // between matrices with equal elements.
    void add(const QMatrix4x4 &m) { add(m.constData(), 16 * sizeof(float)); }
    void add(const QVector<GLVertex> &list)
    {
        // The length goes in first, so that moving a vertex from the end of one list to the start
        // of the next still changes the key. Only positions follow, as depth depends on nothing
        // else in a vertex.
        add(list.size());
        for (const GLVertex &v : list)
            add(v.position, sizeof(v.position));
    }
};

} // namespace

namespace {

// Tells depthObjectBox which class to cast an object's id to: BlockModel, ScreenShapeModel or
// ProjectorModel. A wrong kind would make that static_cast invalid.
enum DepthObjectKind { DepthBlock, DepthScreen, DepthBody };

} // namespace

// A projector plays two parts, so it goes into both sets: as a light its own map is redrawn, and
// as a body it may stand in the light of others. planDepthMaps uses up both marks.
void OrvixScene::markProjectorChanged(const ProjectorModel *prj)
{
    if (!prj)
        return;
    mTouchedProjectors.insert(prj);
    mTouchedObjects.insert(prj);
}

// For changes that the keys of depthObjects cannot show, such as a mesh altered in place. The
// object then counts as changed in the next plan even though its key is equal.
void OrvixScene::markGeometryChanged(const SceneObjectModel *object)
{
    if (object)
        mTouchedObjects.insert(object);
}

// What every map shows alike: its size and layer array, the arrangement
// frame's leaving out of blocks and bodies, and the room.
quint64 OrvixScene::depthGlobalKey() const
{
    Fingerprint f;
    f.add(globalSettings.depthMapWidth);
    f.add(globalSettings.depthMapHeight);
    f.add(globalSettings.nearPlane);
    f.add(globalSettings.farPlane);
    f.add(mDepthLayers);
    f.add(mDepthTextureArray);
    // Both entering and leaving an arrangement frame change this key, so maps drawn without blocks
    // and bodies are not kept for the following normal frame.
    f.add(mArrangementFrame);
    f.add(mFloorVertices);
    f.add(mCeilingVertices);
    f.add(mBackWallVertices);
    f.add(mLeftWallVertices);
    f.add(mRightWallVertices);
    f.add(mFrontWallVertices);
    return f.h;
}

// A projector's own part of its map and of its analysis: its layer and its light.
quint64 OrvixScene::depthMapKey(const ProjectorModel *prj, int slot) const
{
    Fingerprint f;
    // The same light in another layer needs a new map, because that layer holds another
    // projector's depths.
    f.add(slot);
    f.add(prj->mProjectorSpaceMatrix);
    f.add(prj->mProjFovs);
    f.add(prj->mKeystoneActive);
    f.add(prj->mInvHomography);
    return f.h;
}

// Lists what can cast a shadow, each with a key of its shape and place. The conditions have to
// cover all that renderDepthMaps draws: an object drawn there but not listed here could move
// without the maps it shows in being redrawn.
std::vector<OrvixScene::DepthObject> OrvixScene::depthObjects() const
{
    std::vector<DepthObject> objects;
    if (!mArrangementFrame) {
        for (const BlockModel *block : modelRegistry.blocks.models) {
            if (!block->isActive() || !block->meshLoaded || !block->mesh)
                continue;
            Fingerprint f;
            f.add(block->mesh);
            f.add(block->meshMatrix);
            objects.push_back({DepthBlock, block, f.h});
        }
    }
    for (ScreenShapeModel *shape : modelRegistry.screens.models) {
        if (!shape->isActive())
            continue;
        Fingerprint f;
        f.add(shape->mShapeType);
        f.add(shape->mTransform);
        f.add(shape->mSurfaceGL);
        f.add(shape->mVertices);
        // A custom shape is drawn from its current mesh, so a switch to another mesh must change
        // the key although mVertices may stay the same.
        if (shape->mShapeType == ShapeCustom3D) {
            auto *custom = dynamic_cast<Custom3DModel *>(shape);
            f.add(custom ? custom->currentGeo() : nullptr);
            if (custom)
                f.add(custom->mTransform);
        }
        objects.push_back({DepthScreen, shape, f.h});
    }
    if (!mArrangementFrame) {
        for (const ProjectorModel *prj : modelRegistry.projectors.models) {
            if (!prj->isActive())
                continue;
            Fingerprint f;
            f.add(prj->mHasBodyModel);
            f.add(prj->mBodyModel);
            f.add(prj->mBodyModelMatrix);
            f.add(prj->mFrameMatrix);
            f.add(prj->mBodyGLObj);
            // Just the number of body vertices is hashed; a body reshaped with the same count has
            // to be marked by hand.
            f.add(prj->mBodyVertices.size());
            objects.push_back({DepthBody, prj, f.h});
        }
    }
    return objects;
}

// Finds the box that planDepthMaps tests against the light cones, with the same choice of mesh or
// vertices as the drawing. False means that no bounds could be given, and the caller then assumes
// that the object reaches every light.
bool OrvixScene::depthObjectBox(const DepthObject &object, LightReceiver &box) const
{
    std::vector<LightReceiver> boxes;
    bool bounded = true;
    switch (object.kind) {
    case DepthBlock: {
        const auto *block = static_cast<const BlockModel *>(object.id);
        bounded = meshReceiver(block->mesh, block->meshMatrix, boxes);
        break;
    }
    case DepthScreen: {
        const auto *shape = static_cast<const ScreenShapeModel *>(object.id);
        const auto *custom = dynamic_cast<const Custom3DModel *>(shape);
        // currentGeo is not a const method, hence the cast. A shape that is not really a
        // Custom3DModel falls back to its vertices.
        if (shape->mShapeType == ShapeCustom3D && custom)
            bounded = meshReceiver(const_cast<Custom3DModel *>(custom)->currentGeo(), custom->mTransform, boxes);
        else
            vertexReceiver(shape->mVertices, shape->mTransform, boxes);
        break;
    }
    default: {
        const auto *prj = static_cast<const ProjectorModel *>(object.id);
        if (prj->mHasBodyModel && prj->mBodyModel)
            bounded = meshReceiver(prj->mBodyModel, prj->mBodyModelMatrix, boxes);
        else
            vertexReceiver(prj->mBodyVertices, prj->mFrameMatrix, boxes);
        break;
    }
    }
    if (!bounded)
        return false;
    if (boxes.empty()) {
        // nothing drawn: a point far beyond every light
        box.corners.fill(QVector3D(1e30f, 1e30f, 1e30f));
        return true;
    }
    box = boxes.front();
    return true;
}

// Decides which maps must be rendered by comparing the scene with the state kept from the last
// call. It stores the new state at once, before anything is drawn, so a caller has to carry out
// the plan it gets: a second call would find nothing changed. assignProjectorSlots must have run
// first.
OrvixScene::DepthPlan OrvixScene::planDepthMaps()
{
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    const quint64 global = depthGlobalKey();
    DepthPlan plan;
    const bool all = mSceneRevision != mDepthRevision || global != mDepthGlobalKey;
    plan.all = all;
    // The request for a new read-back holds for one plan only, so it is cleared as soon as it is
    // copied.
    plan.reread = mRereadAllMaps;
    mRereadAllMaps = false;

    // Objects that moved, changed or went: where they stood and where they stand.
    std::vector<DepthObjectState> changed = std::move(mRemovedDepthObjects);
    // A moved-from vector is valid but its content is not specified, so it is emptied explicitly.
    mRemovedDepthObjects.clear();
    QHash<const SceneObjectModel *, DepthObjectState> current;
    const std::vector<DepthObject> objects = depthObjects();
    current.reserve(int(objects.size()));
    for (const DepthObject &object : objects) {
        const auto known = mDepthObjects.constFind(object.id);
        const bool found = known != mDepthObjects.constEnd();
        if (found && known->key == object.key && !mTouchedObjects.contains(object.id)) {
            current.insert(object.id, *known);
            continue;
        }
        DepthObjectState state;
        state.key = object.key;
        state.bounded = depthObjectBox(object, state.box);
        // Both places count. An object moved from the light of projector A to that of B must
        // vanish from A's map and appear in B's; with the new box alone A would keep a stale
        // shadow.
        if (found)
            changed.push_back(*known);
        changed.push_back(state);
        current.insert(object.id, state);
        plan.changed.insert(object.id);
    }
    // Objects no longer listed, such as a block just made inactive, have no new place; their old
    // box alone marks the maps they must vanish from.
    for (auto it = mDepthObjects.constBegin(); it != mDepthObjects.constEnd(); ++it) {
        if (!current.contains(it.key())) {
            changed.push_back(it.value());
            plan.changed.insert(it.key());
        }
    }
    mDepthObjects.swap(current);
    // One object without bounds is enough to redraw all maps that have a layer and are not
    // skipped, as it cannot be shown to miss any light.
    const bool unbounded = std::any_of(changed.cbegin(), changed.cend(),
                                       [](const DepthObjectState &s) { return !s.bounded; });

    QVector<bool> &render = plan.render;
    render.fill(false, projectors.size());
    plan.skip.fill(false, projectors.size());
    QSet<const ProjectorModel *> listed;
    for (int i = 0; i < projectors.size(); ++i) {
        const ProjectorModel *prj = projectors.at(i);
        listed.insert(prj);
        const int slot = projectorSlot(i);
        if (slot < 0) {
            // Without a layer it keeps no map: it is rendered when it gets one.
            mDepthMaps.remove(prj);
            continue;
        }
        // An arrangement frame measures its reference alone: the other
        // maps, drawn without bodies, would only be drawn again on the next
        // frame. Theirs is then unknown, so that frame renders them.
        if (mArrangementFrame && mArrangementReference && prj != mArrangementReference) {
            plan.skip[i] = true;
            mDepthMaps.remove(prj);
            continue;
        }
        const quint64 key = depthMapKey(prj, slot);
        const auto known = mDepthMaps.constFind(prj);
        // The cheap reasons come first; the cone is built only when none applies and something in
        // the scene has changed.
        bool dirty = all || known == mDepthMaps.constEnd() || known->key != key || mTouchedProjectors.contains(prj);
        if (!dirty && !changed.empty()) {
            ProjectorCone cone = lightCone(prj);
            // the shrink-ratio outline is scanned beyond the image
            cone.everywhere = cone.everywhere || prj->mShowShrinkRatio;
            // A map stays valid if none of the changed boxes has a part inside the projector's
            // light.
            dirty = unbounded || std::any_of(changed.cbegin(), changed.cend(), [&cone](const DepthObjectState &s) {
                        return cone.everywhere || !litPart(cone, s.box).empty();
                    });
        }
        if (dirty) {
            render[i] = true;
            // A newly rendered map waits for its analysis, which may come in a later frame if none
            // is requested now.
            mDepthMaps.insert(prj, DepthMapState{key, true});
        } else if (plan.reread) {
            // The depths are still right, so the map is only read back and analysed again. Its
            // entry exists, since a missing one would have made it dirty.
            mDepthMaps[prj].analysisPending = true;
        }
    }
    // The keys are bare pointers: an entry left behind by a removed projector could be taken for
    // that of a new one at the same address.
    for (auto it = mDepthMaps.begin(); it != mDepthMaps.end();) {
        if (listed.contains(it.key()))
            ++it;
        else
            it = mDepthMaps.erase(it);
    }
    // The marks may go only now, after both the object loop and the projector loop have looked at
    // them.
    mTouchedObjects.clear();
    mTouchedProjectors.clear();
    mDepthRevision = mSceneRevision;
    mDepthGlobalKey = global;
    return plan;
}

QList<ScreenShapeModel *> OrvixScene::analysedScreens() const
{
    QList<ScreenShapeModel *> screens;
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        // a screen's picture takes the place of its heat map
        if (screen->isActive() && screen->mGraphOn && !(screen->mTextureVisible && screen->mTextureLoaded))
            screens.append(screen);
    }
    return screens;
}

HeatMapRange OrvixScene::heatMapRange(int mode) const
{
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    return ::heatMapRange(mHeatMapStats, analysedScreens(), mode);
}

// Identifies the set of sample points by the screens, their order and their rear projection. A
// moved or reshaped screen does not change this key; renderDepthMaps learns of that from
// plan.changed.
quint64 OrvixScene::heatPointsKey(const QList<ScreenShapeModel *> &analysed, bool sizes)
{
    Fingerprint f;
    f.add(sizes);
    for (const ScreenShapeModel *screen : analysed) {
        f.add(screen);
        f.add(screen->mRearProjection);
    }
    // never the key of "nothing sampled yet"
    return f.h | 1u;
}

// What the light of a projector is made of, besides its map.
quint64 OrvixScene::heatLightKey(const ProjectorModel *prj)
{
    Fingerprint f;
    // One illuminance value at a fixed distance stands in for the settings it is calculated from.
    f.add(prj->calcIlluminanceAtDistance(1.0f));
    f.add(prj->mTestPatternType);
    f.add(prj->mKeystoneActive);
    f.add(prj->mInvHomography);
    f.add(prj->mProjFovs);
    f.add(prj->mProjFovH);
    f.add(prj->mProjFovV);
    f.add(prj->mResolutionW);
    f.add(prj->mResolutionH);
    f.add(prj->mProjectorSpaceMatrix);
    f.add(prj->mInstallation);
    f.add(prj->rotation);
    f.add(prj->position);
    return f.h;
}

// Runs the depth pass: it assigns layers, plans, and leaves early if nothing is due. Otherwise
// each affected projector is rendered if needed, read back once, and that copy serves both the
// heat map samples and the analysis. The heat map statistics are folded at the end. The early
// return stands before the plan because planning already uses up the change marks.
void OrvixScene::renderDepthMaps(QOpenGLShaderProgram *p)
{
    if (!p || !p->isLinked() || !mGL33)
        return;
    const int width = globalSettings.depthMapWidth;
    const int height = globalSettings.depthMapHeight;
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    assignProjectorSlots();
    // Orbit, pan, zoom, a view switch or a selection render none.
    const DepthPlan plan = planDepthMaps();
    const QVector<bool> &render = plan.render;
    mLastRenderedMaps.clear();
    ScreenShapeModel *screen = mSelectedScreen;
    const bool probe = mProbeRequested && screen;
    // A map is analysed once after it was rendered; a probe reads every map.
    auto analyse = [&](int i) {
        return mAnalysisRequested && !plan.skip.at(i)
               && (probe || mDepthMaps.value(projectors.at(i)).analysisPending);
    };

    // The heat maps' ranges follow the maps and the analysed screens, not the
    // view: a projector's light is sampled again when its map was rendered or
    // its light changed, every light when the analysed screens changed. (A
    // frame of an arrangement step leaves blocks and bodies out of the maps:
    // the next one, rendering every map again, samples.)
    const QList<ScreenShapeModel *> analysed = analysedScreens();
    const bool ranges = !analysed.isEmpty() && !mArrangementFrame;
    // the pixel sizes, the dearest part, only while a heat map or the legend shows one
    bool sizes = mLegend && pixelSizeKind(mLegend->mode) >= 0;
    for (const ScreenShapeModel *shown : analysed)
        sizes = sizes || pixelSizeKind(shown->mAnalyzeGraph) >= 0;
    const quint64 pointsKey = ranges ? heatPointsKey(analysed, sizes) : 0;
    const bool newPoints = ranges
                           && (pointsKey != mHeatPointsKey || plan.all || plan.reread
                               || std::any_of(analysed.cbegin(), analysed.cend(), [&plan](const ScreenShapeModel *s) {
                                      return plan.changed.contains(s);
                                  }));
    // With no screen analysed the keys are dropped, and 0 can never equal a real points key; the
    // next analysed screen therefore starts from new samples.
    if (analysed.isEmpty()) {
        mHeatPointsKey = 0;
        mHeatLightKeys.clear();
    }
    auto sample = [&](int i) {
        if (!ranges)
            return false;
        const ProjectorModel *prj = projectors.at(i);
        const auto known = mHeatLightKeys.constFind(prj);
        // heatLightKey is compared last, so it is calculated only when nothing else already calls
        // for sampling.
        return newPoints || render.at(i) || known == mHeatLightKeys.constEnd() || *known != heatLightKey(prj);
    };
    // the shader's order of the lights: a change of it folds them again
    QList<const ProjectorModel *> order;
    Fingerprint orderKey;
    for (int i = 0; i < projectors.size(); ++i) {
        if (projectorSlot(i) >= 0) {
            order.append(projectors.at(i));
            orderKey.add(projectors.at(i));
        }
    }
    // A changed order alone is work: when a projector loses its layer no map may need rendering,
    // yet its light must leave the statistics.
    bool work = ranges && orderKey.h != mHeatOrderKey;
    for (int i = 0; i < projectors.size() && !work; ++i)
        work = projectorSlot(i) >= 0 && (render.at(i) || analyse(i) || sample(i));
    if (!work)
        return;
    p->bind();
    const int modelLoc = mDepthModelLoc;
    const int spaceLoc = mDepthSpaceLoc;
    const QMatrix4x4 identity;
    QElapsedTimer rangeTimer;
    qint64 rangeNs = 0;
    bool sampled = false;
    if (newPoints) {
        rangeTimer.start();
        // New sample points make the lights gathered so far useless, so the light keys are cleared
        // with them and each projector with a layer is sampled again below.
        mHeatMapSampler.begin(analysed, sizes);
        mHeatLightKeys.clear();
        rangeNs += rangeTimer.nsecsElapsed();
        sampled = true;
    }

    for (int i = 0; i < projectors.size(); ++i) {
        ProjectorModel *prj = projectors.at(i);
        const int slot = projectorSlot(i);
        // Kept in a variable because the answer changes during the pass: storing the light key
        // further down makes sample(i) false.
        const bool sampleLight = slot >= 0 && sample(i);
        if (slot < 0 || (!render.at(i) && !analyse(i) && !sampleLight))
            continue;
        glBindFramebuffer(GL_FRAMEBUFFER, mShadowFramebuffer);
        mGL33->glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, mDepthTextureArray, 0, slot);
        if (render.at(i)) {
            mLastRenderedMaps.append(i);
            glViewport(0, 0, width, height);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            p->setUniformValue(spaceLoc, prj->mProjectorSpaceMatrix);
            p->setUniformValue(modelLoc, identity);

            auto drawRoom = [this](OpenGLObj &obj, const QVector<GLVertex> &list, GLenum mode) {
                if (!obj.isCreated() || list.isEmpty())
                    return;
                obj.vertexArray.bind();
                // The list may hold more vertices than were uploaded; drawing past the buffer's
                // capacity would read beyond its end.
                glDrawArrays(mode, 0, std::min(list.size(), obj.vertexCapacity()));
                obj.vertexArray.release();
            };
            drawRoom(mFloorGL, mFloorVertices, GL_TRIANGLES);
            drawRoom(mCeilingGL, mCeilingVertices, GL_TRIANGLE_STRIP);
            drawRoom(mBackWallGL, mBackWallVertices, GL_TRIANGLE_STRIP);
            drawRoom(mLeftWallGL, mLeftWallVertices, GL_TRIANGLE_STRIP);
            drawRoom(mRightWallGL, mRightWallVertices, GL_TRIANGLE_STRIP);
            drawRoom(mFrontWallGL, mFrontWallVertices, GL_TRIANGLE_STRIP);

            if (!mArrangementFrame) {
                for (BlockModel *block : modelRegistry.blocks.models) {
                    if (!block->isActive() || !block->meshLoaded || !block->mesh)
                        continue;
                    // The matrix the scene pass draws it with: the shadow has the block's size.
                    p->setUniformValue(modelLoc, block->meshMatrix);
                    drawMeshList(block->mesh, p);
                }
            }

            for (ScreenShapeModel *shape : modelRegistry.screens.models) {
                if (!shape->isActive())
                    continue;
                // The matrix the scene pass draws it with, turn included.
                p->setUniformValue(modelLoc, shape->mTransform);
                if (shape->mShapeType == ShapeCustom3D) {
                    auto *custom = dynamic_cast<Custom3DModel *>(shape);
                    if (custom)
                        drawMeshList(custom->currentGeo(), p);
                } else if (!shape->mVertices.isEmpty() && shape->mSurfaceGL && shape->mSurfaceGL->isCreated()) {
                    shape->mSurfaceGL->vertexArray.bind();
                    glDrawArrays(GLenum(shape->getSurfacePrimitive()), 0,
                                 std::min(shape->mVertices.size(), shape->mSurfaceGL->vertexCapacity()));
                    shape->mSurfaceGL->vertexArray.release();
                }
            }

            if (!mArrangementFrame) {
                for (int j = 0; j < projectors.size(); ++j) {
                    ProjectorModel *other = projectors.at(j);
                    // A projector's own body is left out of its map, where it could block the very
                    // light that starts from it.
                    if (j == i || !other->isActive())
                        continue;
                    if (other->mHasBodyModel && other->mBodyModel) {
                        p->setUniformValue(modelLoc, other->mBodyModelMatrix);
                        drawMeshList(other->mBodyModel, p);
                    } else if (other->mBodyGLObj && other->mBodyGLObj->isCreated()
                               && !other->mBodyVertices.isEmpty()) {
                        p->setUniformValue(modelLoc, other->mFrameMatrix);
                        other->bindBodyVao();
                        glDrawArrays(GL_TRIANGLES, 0,
                                     std::min(other->mBodyVertices.size(), other->mBodyGLObj->vertexCapacity()));
                        other->releaseBodyVao();
                    }
                }
            }
        }

        // The analysis lines are uploaded when they are rebuilt, not per frame.
        const bool analyseMap = analyse(i);
        if (!analyseMap && !sampleLight)
            continue;

        glBindFramebuffer(GL_READ_FRAMEBUFFER, mShadowFramebuffer);
        // Reads the whole layer as floats, row by row from the bottom, so mDepthReadBack needs
        // width times height entries: 1920 x 1200 is 2,304,000 floats. The read waits for the
        // drawing to finish, which is why unchanged maps avoid it.
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, mDepthReadBack.data());
        glBindFramebuffer(GL_FRAMEBUFFER, mGLWidget->defaultFramebufferObject());
        const float *depth = mDepthReadBack.data();
        if (sampleLight) {
            rangeTimer.start();
            mHeatMapSampler.addProjector(prj, depth);
            mHeatLightKeys.insert(prj, heatLightKey(prj));
            rangeNs += rangeTimer.nsecsElapsed();
            sampled = true;
        }
        if (!analyseMap)
            continue;
        // Cleared before the signals below are sent, and only for a map that is really analysed; a
        // map read just for its light samples stays pending.
        mDepthMaps[prj].analysisPending = false;
        prj->analyzeDepthMap(depth);

        if (probe) {
            // The sides the light falls on must share a bit with the sides the screen faces. Light
            // sides 1 and 4 make 5; with a facing of 2, 5 & 2 is 0 and the projector is passed
            // over.
            if (probeLightSides(prj, screen) & int(screen->mFacing) & 0xF) {
                prj->setPjnScreenOutline(depth, screen);
                if (containsPoint(i, screen, mPressPos)) {
                    mProbeHit = true;
                    screen->mProbePoint = prj->probePixelToWorld(depth, 0.0f);
                    updateProbeMarker(prj->probePixelToWorld(depth, -0.01f), screen);
                }
            }
        }
        prj->uploadPjnBorderMesh();
        prj->uploadShrinkRatioMesh();
        prj->createPjnDataLines();
        prj->uploadPjnDataMesh();
        if (prj->mKeystoneActive) {
            prj->createKeystoneBorder(depth);
            prj->uploadKeystoneBorderMesh();
        }
        QVector3D probePoint;
        prj->calcProbeLuminance(depth, &probePoint);
        prj->calcMinMaxPjnDistance(depth);
        if (mMainPage) {
            // The signals come after the outline, luminance and distance steps, so that a receiver
            // reading the projector finds the results of this map.
            emit mMainPage->sigProjectionDistanceChanged(prj);
            emit mMainPage->sigProjectionValuesChanged(prj);
        }
        // The throw distance is one of the projector's values.
        reportProjectorChanged(prj);
        // The signals may have run code that made another context current.
        mGLWidget->makeCurrent();
        p->bind();
    }
    if (!mLastRenderedMaps.isEmpty()) {
        ++mDepthPassesRendered;
        mDepthMapsRendered += mLastRenderedMaps.size();
    }
    if (ranges && (sampled || orderKey.h != mHeatOrderKey)) {
        rangeTimer.start();
        // lights of projectors without a layer go; the others in slot order
        mHeatMapSampler.keepProjectors(order);
        // A projector that lost its layer also loses its light key, so that it is sampled afresh
        // when it gets one again.
        for (auto it = mHeatLightKeys.begin(); it != mHeatLightKeys.end();) {
            if (order.contains(it.key()))
                ++it;
            else
                it = mHeatLightKeys.erase(it);
        }
        mHeatMapStats = mHeatMapSampler.finish();
        rangeNs += rangeTimer.nsecsElapsed();
        // The keys are stored together with the statistics they describe; a frame that folds
        // nothing leaves all of them as they were.
        mHeatPointsKey = pointsKey;
        mHeatOrderKey = orderKey.h;
        ++mHeatMapRangeRuns;
        mHeatMapRangeMs = double(rangeNs) / 1.0e6;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mGLWidget->defaultFramebufferObject());
    p->release();
}

// Returns the lit sides as bits: 2 if the light runs against the screen's normal, else 1, and for
// shapes from ShapeFulldome to ShapeRoundcave also 4 or 8 by its direction along mViewRight. With
// v (0, 0, -1), normal (0, 0, 1) and right (1, 0, 0), such a shape gives 2 | 4 = 6. Null input
// gives 0, which matches no facing.
int OrvixScene::probeLightSides(ProjectorModel *prj, ScreenShapeModel *screen) const
{
    if (!prj || !screen)
        return 0;
    const QVector3D v = prj->mProjCenterPoint - prj->position;
    int sides = QVector3D::dotProduct(v, screen->mViewNormal) < 0.0f ? 2 : 1;
    if (screen->mShapeType >= ShapeFulldome && screen->mShapeType <= ShapeRoundcave)
        sides |= QVector3D::dotProduct(v, screen->mViewRight) >= 0.0f ? 4 : 8;
    return sides;
}

// Light from several projectors adds up at the probed point: 120 and 80 make 200. The sum is 0
// while no projector is probed.
float OrvixScene::probeLuminanceSum() const
{
    float sum = 0.0f;
    for (const ProjectorModel *prj : probeProjectors)
        sum += prj->mNit;
    return sum;
}

// Uses the distance that containsPoint stored at the probe, so a new screen gain needs neither a
// new click nor a new read-back.
void OrvixScene::updateProbeLuminance(ScreenShapeModel *screen)
{
    if (!screen)
        return;
    for (ProjectorModel *prj : probeProjectors)
        prj->calcLuminanceAtDistance(prj->mProbeDistance, screen->mScreenGain);
}

void OrvixScene::screenGainChanged(SceneObject *screenNode)
{
    auto *screen = screenNode ? dynamic_cast<ScreenShapeModel *>(screenNode->model) : nullptr;
    if (!screen)
        return;
    // The luminances are brought up to date before the signal tells others about the new
    // brightness.
    updateProbeLuminance(screen);
    if (mMainPage)
        emit mMainPage->sigScreenBrightness(screen);
}

// Projects a point into scene coordinates. Without a view, or with a clip w near zero, out is left
// as it was, so callers should initialise it. If w is given it receives the clip w, which is
// negative behind a perspective camera; such points are still converted.
void OrvixScene::worldToScreen(const QVector3D &p, const QMatrix4x4 &model, QPointF &out, float *w) const
{
    const ViewCamera *view = currentView();
    if (!view)
        return;
    const QVector4D clip = view->mProjection * view->mView * model * QVector4D(p, 1.0f);
    if (w)
        *w = clip.w();
    if (qFuzzyIsNull(clip.w()))
        return;
    const QVector3D ndc = clip.toVector3D() / clip.w();
    const QRectF vp = view->mViewport;
    out.setX(vp.x() + (double(ndc.x()) + 1.0) * vp.width() / 2.0);
    // OpenGL counts y from the bottom and the scene from the top. With a viewport and scene 600
    // high, an ndc y of 0.5 lies 450 above the bottom and so at 150 from the top.
    out.setY(sceneRect().height() - (vp.y() + (double(ndc.y()) + 1.0) * vp.height() / 2.0));
}

// Tests whether a click lies in a part of the projector's outline as seen on screen and, if so,
// stores the depth map pixel it falls on. The outline is known both as world points and as map
// pixels; a homography fitted from the projected points to the pixels carries the click over. The
// first usable part wins.
bool OrvixScene::containsPoint(int prjIndex, ScreenShapeModel *screen, const QPointF &pos)
{
    if (!screen)
        return false;
    qCDebug(lcView3d) << "checkInsideScreenShape: pos = " << pos;
    ProjectorModel *prj = modelRegistry.projectors.models.value(prjIndex);
    if (!prj)
        return false;
    const int width = globalSettings.depthMapWidth;
    const int height = globalSettings.depthMapHeight;
    const int parts = std::min(prj->mScreenOutlineCount, int(prj->mScreenOutlineSegments.size()));
    for (int part = 0; part < parts; ++part) {
        const QVector<GLVertex> &points = prj->mScreenOutlineSegments.at(part);
        // value gives an empty list if there are fewer pixel parts than point parts, and the check
        // of n then skips the part.
        const QVector<QPoint> &pixels = prj->mScreenOutlinePixelSegments.value(part);
        const int n = std::min(points.size(), pixels.size());
        // A homography needs four point pairs.
        if (n < 4)
            continue;
        QPolygonF polygon;
        QVector<QPointF> source;
        QVector<QPoint> destination;
        const QMatrix4x4 identity;
        for (int k = 0; k < n; ++k) {
            QPointF s;
            const GLVertex &v = points.at(k);
            worldToScreen(QVector3D(v.position[0], v.position[1], v.position[2]), identity, s);
            polygon << s;
            source << s;
            destination << pixels.at(k);
        }
        if (!polygon.containsPoint(pos, Qt::OddEvenFill))
            continue;
        qCDebug(lcView3d) << "containsPoint: Size of src = " << source.size() << ", dst = " << destination.size();
        const QMatrix4x4 h = calcHomographyByPoints(source, destination);
        // A point set without a fit comes back as the identity: only trust it
        // when the pairs really map onto themselves.
        if (h.isIdentity()) {
            bool same = true;
            for (int k = 0; k < n && same; ++k)
                same = std::fabs(source.at(k).x() - destination.at(k).x()) < 1.0
                       && std::fabs(source.at(k).y() - destination.at(k).y()) < 1.0;
            if (!same) {
                qCDebug(lcView3d) << "containsPoint: no homography for part" << part;
                continue;
            }
        }
        // A singular fit squeezes the part onto a line or a point: its local
        // scale at the click has (almost) parallel columns.
        {
            // These are the derivatives of the mapping at the click, from the quotient rule: u is
            // a numerator over w, so ux is (h00 - u * h20) / w.
            const double x = pos.x();
            const double y = pos.y();
            const double w = double(h(2, 0)) * x + double(h(2, 1)) * y + double(h(2, 2));
            const double u = (double(h(0, 0)) * x + double(h(0, 1)) * y + double(h(0, 2))) / w;
            const double v = (double(h(1, 0)) * x + double(h(1, 1)) * y + double(h(1, 2))) / w;
            const double ux = (double(h(0, 0)) - u * double(h(2, 0))) / w;
            const double uy = (double(h(0, 1)) - u * double(h(2, 1))) / w;
            const double vx = (double(h(1, 0)) - v * double(h(2, 0))) / w;
            const double vy = (double(h(1, 1)) - v * double(h(2, 1))) / w;
            const double det = ux * vy - uy * vx;
            const double norm = ux * ux + uy * uy + vx * vx + vy * vy;
            // Dividing by the norm's size makes the test independent of scale. A plain doubling
            // has det 4 and norm 8 and passes; rows (1, 2) and (2, 4) have det 0 and fail. A w of
            // 0 gives values that are not finite and fails too.
            if (!std::isfinite(det) || !std::isfinite(norm) || !(std::fabs(det) > 1e-6 * norm)) {
                qCDebug(lcView3d) << "containsPoint: degenerate homography for part" << part;
                continue;
            }
        }
        const QPointF mapped = mapPointByHomography(h, pos.x(), pos.y());
        // Rounded halves up; compared before the conversion so that a huge
        // or undefined result cannot overflow an int.
        const double fx = std::floor(mapped.x() + 0.5);
        const double fy = std::floor(mapped.y() + 0.5);
        // Written as a negation so that NaN, for which each comparison is false, is rejected as
        // well. At a width of 1920 a mapped x of 1919.6 rounds to 1920 and is outside.
        if (!(fx >= 0.0 && fx < width && fy >= 0.0 && fy < height))
            continue;
        const int cx = int(fx);
        const int cy = int(fy);
        prj->mProbeDistance = prj->mProjDistance;
        prj->mProbePixel = QPoint(cx, cy);
        // Each projector may be listed once only, or probeLuminanceSum would count its light
        // twice.
        if (!probeProjectors.contains(prj))
            probeProjectors.append(prj);
        qCDebug(lcView3d) << "Got! cx = " << cx << ", cy = " << cy << ", partNo = " << part;
        qCDebug(lcView3d) << "infos size(bri) = " << 1;
        return true;
    }
    return false;
}
