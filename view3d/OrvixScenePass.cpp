// The scene pass: per-frame shader data, then every visible object in a fixed
// order with the scene program.

#include "OrvixScene.h"

#include "BlockModel.h"
#include "CameraModel.h"
#include "ColorMaps.h"
#include "Custom3DModel.h"
#include "FlatScreenModel.h"
#include "GlobalSettings.h"
#include "HeatMapLegend.h"
#include "LabelModel.h"
#include "LightingSourceModel.h"
#include "MainPage.h"
#include "MakeGeo3D.h"
#include "MeasureObjectModel.h"
#include "ModelRegistry.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "SceneShader.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"
#include "TextureSlots.h"
#include "TileLists.h"
#include "core/Logging.h"

#include <QDebug>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Pixels per side of a tile of the projector lists.
constexpr int kSceneTileSize = 16;

// Alpha is dropped, since opacity reaches the shader through its own uniform. The orange (255,
// 153, 40) becomes about (1.0, 0.6, 0.157).
QVector3D colorVector(const QColor &c)
{
    return QVector3D(float(c.redF()), float(c.greenF()), float(c.blueF()));
}

// Overwrites part of a buffer whose storage must already reach offset + bytes, because
// glBufferSubData does not enlarge it. A missing buffer or an empty range is skipped, and the
// uniform buffer binding is 0 afterwards.
void writeUniformBuffer(QOpenGLFunctions *gl, GLuint buffer, int offset, const void *data, int bytes)
{
    if (!buffer || bytes <= 0)
        return;
    gl->glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    gl->glBufferSubData(GL_UNIFORM_BUFFER, offset, bytes, data);
    gl->glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

// One non-zero bound is enough to turn blending on for the projector. Which edges blend is decided
// separately for each bound when renderScene fills the blend block.
bool hasEdgeBlend(const ProjectorModel *prj)
{
    return std::any_of(prj->mEdgeBlendBounds.cbegin(), prj->mEdgeBlendBounds.cend(), [](int b) { return b != 0; });
}

// The projector's light direction and image axes (right, up), as the
// fragment loop measures its angles in.
void imageFrame(const ProjectorModel *prj, QVector3D dirs[3])
{
    // The order is light direction, right, up. lightCone and the light direction upload in
    // renderScene both index the array by it.
    prj->getLightFrame(&dirs[0], &dirs[1], &dirs[2]);
}

} // namespace

// Describes the projector's light for the tile lists: an apex at the lens, three axes and the
// tangents of the four opening angles. mProjFovs holds them as up, low, left, right in radians, so
// an angle of 0.5 gives a tangent of about 0.546. The caller fills in the slot.
ProjectorCone OrvixScene::lightCone(const ProjectorModel *prj)
{
    ProjectorCone cone;
    cone.apex = prj->getLensPosition();
    QVector3D dirs[3];
    imageFrame(prj, dirs);
    cone.dir = dirs[0];
    cone.right = dirs[1];
    cone.up = dirs[2];
    cone.tanUp = std::tan(prj->mProjFovs[0]);
    cone.tanLow = std::tan(prj->mProjFovs[1]);
    cone.tanLeft = std::tan(prj->mProjFovs[2]);
    cone.tanRight = std::tan(prj->mProjFovs[3]);
    // The warp moves the lit region inside the panel in ways a box does not bound cheaply.
    cone.everywhere = prj->mKeystoneActive;
    return cone;
}

int OrvixScene::projectorSwitches(const ProjectorModel *prj)
{
    if (!prj)
        return 0;
    // A layer of -1 stands for no picture. A layer is passed on when the texture exists, is shown
    // and has a slot, and that slot is also the layer updateProjectionTextureLayers copies the
    // picture into.
    int layer = -1;
    if (prj->mHasTexture && prj->mTextureVisible && prj->mProjTexture && prj->mTextureSlot >= 0)
        layer = prj->mTextureSlot;
    // The leading :: picks the free function. Without it the name would resolve to this member,
    // which does not take these arguments.
    return ::projectorSwitches(prj->isActive(), prj->mKeystoneActive, hasEdgeBlend(prj), layer,
                               prj->mIsVideoTexture);
}

// A heat map always needs the full program; a picture needs it when it is visible and either
// exists or counts as loaded. renderScene asks this for each active screen of a lean pass.
bool OrvixScene::screenNeedsFullShader(const ScreenShapeModel *screen)
{
    return screen->mGraphOn || (screen->mTextureVisible && (screen->mTexture || screen->mTextureLoaded));
}

// Chooses between the lean and the full program for the whole pass. The lean one is used when
// variants are enabled, its program and uniforms exist, and no active projector asks for more;
// single screens may still switch to the full program inside the pass.
void OrvixScene::drawScenePass()
{
    if (mShaderVariantsEnabled && mLeanProgram && mLeanUniforms && !frameNeedsFullShader()) {
        // Everything the pass calls reaches the program through these two.
        std::swap(mSceneProgram, mLeanProgram);
        // Program and uniform table must be swapped as a pair, since uniform locations belong to
        // one program. During the lean pass mLeanProgram and mLeanUniforms therefore hold the full
        // pair, which drawScreen relies on. The swaps below undo this, so nothing may return early
        // in between.
        std::swap(mUniforms, mLeanUniforms);
        mDrawingLean = true;
        renderScene(mSceneProgram);
        mDrawingLean = false;
        std::swap(mSceneProgram, mLeanProgram);
        std::swap(mUniforms, mLeanUniforms);
        ++mLeanFrames;
    } else {
        renderScene(mSceneProgram);
    }
}

// What reaches every lit surface; a screen's own heat map or picture does
// not make the whole frame need the full program.
bool OrvixScene::frameNeedsFullShader() const
{
    for (const ProjectorModel *prj : modelRegistry.projectors.models) {
        if (!prj->isActive())
            continue;
        // Test patterns, keystone and projected pictures are what forces the full program. One
        // active projector with any of them is enough, while inactive projectors are passed over.
        if (prj->mTestPatternType != TestPatternNone || prj->mKeystoneActive || (projectorSwitches(prj) & PrjTexture))
            return true;
    }
    return false;
}

bool OrvixScene::isFloorVisible() const
{
    if (currentSpace && !currentSpace->floorVisible)
        return false;
    // Measures how far the eye looks up at the floor. With the eye on the z axis and the scene
    // tipped by an angle, the dot product is the sine of the angle below the floor plane, so the
    // floor disappears at about 17.5 degrees below it (sine 0.3). From above the value is negative
    // and the floor stays visible.
    const QVector3D toOrigin = (-mEye).normalized();
    const QVector3D up = mViewRotation.rotatedVector(QVector3D(0.0f, 1.0f, 0.0f)).normalized();
    return QVector3D::dotProduct(toOrigin, up) < 0.3f;
}

// Copies every shown projection texture into its slot's layer of the array
// the shader samples, scaled to the layer size.
void OrvixScene::updateProjectionTextureLayers()
{
    // Array layers and blits go through mGL33, so without it no picture is copied.
    if (!mGL33)
        return;
    const int slotCount = std::max(1, globalSettings.textureProjectionLimit);
    // The conditions repeat those of projectorSwitches and add that the GL texture exists and the
    // slot is inside the limit, because the slot is used below as a layer number.
    QList<ProjectorModel *> shown;
    for (ProjectorModel *prj : modelRegistry.projectors.models) {
        if (prj->isActive() && prj->mHasTexture && prj->mTextureVisible && prj->mProjTexture &&
            prj->mProjTexture->isCreated() && prj->mTextureSlot >= 0 && prj->mTextureSlot < slotCount)
            shown << prj;
    }
    if (shown.isEmpty())
        return;
    // Layers for the slots in use, in steps of 4: one layer is 9.2 MB, so an
    // array for every possible slot would not fit in memory.
    int highestSlot = 0;
    for (const ProjectorModel *prj : qAsConst(shown))
        highestSlot = std::max(highestSlot, prj->mTextureSlot);
    // Rounds up to whole steps of 4 and then cuts at the slot limit: highest slot 5 gives (5 / 4 +
    // 1) * 4 = 8 layers, or 6 if just 6 slots are allowed. The array is reallocated when it has
    // too few layers and does not shrink when fewer are needed.
    const int layers = std::min(slotCount, (highestSlot / 4 + 1) * 4);
    if (!mProjectionTextureArray || mProjectionTextureLayers < layers) {
        if (!mProjectionTextureArray)
            glGenTextures(1, &mProjectionTextureArray);
        // Earlier errors must not read as this allocation's.
        for (int k = 0; k < 16 && glGetError() != GL_NO_ERROR; ++k) {
        }
        glBindTexture(GL_TEXTURE_2D_ARRAY, mProjectionTextureArray);
        mGL33->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kProjectionLayerWidth, kProjectionLayerHeight, layers, 0,
                            GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (glGetError() != GL_NO_ERROR) {
            qCWarning(lcView3d) << "updateProjectionTextureLayers: no memory for" << layers << "projection texture layers";
            glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
            // With the count at 0 the test above fails again on the next frame, so the allocation
            // is retried then. The cleared versions make sure no layer passes for filled.
            mProjectionTextureLayers = 0;
            mLayerTextureVersions.clear();
            return;
        }
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        mProjectionTextureLayers = layers;
        // New storage holds none of the old pictures, so the versions start over and the loop
        // below copies them again. Version 0 stands for nothing copied yet, which means a texture
        // has to carry another version to be copied.
        mLayerTextureVersions.fill(0, layers);
    }
    // One framebuffer serves as the source and one as the target of the blits. They are made once,
    // when a picture is first shown, and reused for later copies.
    if (!mCopyFramebuffers[0])
        glGenFramebuffers(2, mCopyFramebuffers);
    for (ProjectorModel *prj : shown) {
        // A picture is copied once; a video once per new frame.
        if (mLayerTextureVersions.value(prj->mTextureSlot) == prj->mTextureVersion)
            continue;
        mLayerTextureVersions[prj->mTextureSlot] = prj->mTextureVersion;
        QOpenGLTexture *texture = prj->mProjTexture;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mCopyFramebuffers[0]);
        mGL33->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->textureId(),
                                      0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mCopyFramebuffers[1]);
        mGL33->glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, mProjectionTextureArray, 0,
                                         prj->mTextureSlot);
        // The blit stretches the picture to the fixed layer size whatever its proportions, so
        // texture coordinates from 0 to 1 still span the whole picture in the shader.
        mGL33->glBlitFramebuffer(0, 0, texture->width(), texture->height(), 0, 0, kProjectionLayerWidth,
                                 kProjectionLayerHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    // The scene draws into the widget's own framebuffer, which under Qt need not be 0. Binding
    // GL_FRAMEBUFFER replaces both the read and the draw binding changed above; without it the
    // pass would draw into a picture layer.
    glBindFramebuffer(GL_FRAMEBUFFER, mGLWidget->defaultFramebufferObject());
}

// The result tells whether the mesh is accounted for, not whether a box was added. A missing or
// empty mesh draws nothing and returns true; a mesh with geometry but no usable bounds returns
// false, and the caller must then not rely on the list being complete.
bool OrvixScene::meshReceiver(const MakeGeo3D *mesh, const QMatrix4x4 &matrix, std::vector<LightReceiver> &out)
{
    if (!mesh)
        return true; // nothing drawn
    const BoundingBox &b = mesh->mBounds;
    if (mesh->mMeshes.isEmpty())
        return true;
    // Written as a negated test so that bounds holding NaN fail as well as inverted ones.
    if (!(b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ))
        return false;
    out.push_back(boxReceiver(QVector3D(b.minX, b.minY, b.minZ), QVector3D(b.maxX, b.maxY, b.maxZ), matrix));
    return true;
}

// Adds one box around all the vertices, in the object's own coordinates; the matrix goes along
// separately to boxReceiver. An empty list adds nothing, since there is no first vertex to start
// the box from.
void OrvixScene::vertexReceiver(const QVector<GLVertex> &vertices, const QMatrix4x4 &matrix,
                                std::vector<LightReceiver> &out)
{
    if (vertices.isEmpty())
        return;
    QVector3D lo(vertices.first().position[0], vertices.first().position[1], vertices.first().position[2]);
    QVector3D hi = lo;
    for (const GLVertex &v : vertices) {
        lo = QVector3D(std::min(lo.x(), v.position[0]), std::min(lo.y(), v.position[1]),
                       std::min(lo.z(), v.position[2]));
        hi = QVector3D(std::max(hi.x(), v.position[0]), std::max(hi.y(), v.position[1]),
                       std::max(hi.z(), v.position[2]));
    }
    out.push_back(boxReceiver(lo, hi, matrix));
}

// Splits a surface into the boxes surfaceBoxes returns, which can follow a curved screen more
// closely than a single box around it. The triangle order matters because the same vertices form
// different triangles as a list, a strip or a fan.
void OrvixScene::surfaceReceivers(const QVector<GLVertex> &vertices, int primitive, const QMatrix4x4 &matrix,
                                  std::vector<LightReceiver> &out)
{
    TriangleOrder order = TriangleOrder::List;
    if (primitive == GL_TRIANGLE_STRIP)
        order = TriangleOrder::Strip;
    else if (primitive == GL_TRIANGLE_FAN)
        order = TriangleOrder::Fan;
    else if (primitive != GL_TRIANGLES) {
        // Other primitives have no triangle order here, so one box around all vertices stands in
        // for them.
        vertexReceiver(vertices, matrix, out);
        return;
    }
    std::vector<QVector3D> points;
    points.reserve(size_t(vertices.size()));
    for (const GLVertex &v : vertices)
        points.emplace_back(v.position[0], v.position[1], v.position[2]);
    for (const auto &box : surfaceBoxes(points, order))
        out.push_back(boxReceiver(box.first, box.second, matrix));
}

// What renderScene draws with an object type that takes light (floor,
// blocks, projector bodies, screens, custom models, measurement markers),
// each under the matrix it is drawn with.
bool OrvixScene::lightReceivers(std::vector<LightReceiver> &receivers) const
{
    receivers.clear();
    // Drops to false as soon as one mesh has no usable bounds. In the expressions below
    // meshReceiver stands left of &&, so it still runs for the later objects after that.
    bool bounded = true;
    const QMatrix4x4 identity;
    // an invisible floor discards its fragments
    if (isFloorVisible())
        vertexReceiver(mFloorVertices, identity, receivers);
    for (const BlockModel *block : modelRegistry.blocks.models) {
        if (block->isActive() && block->meshLoaded)
            bounded = meshReceiver(block->mesh, block->meshMatrix, receivers) && bounded;
    }
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    // The same limit as in renderScene, so bodies beyond it are neither drawn nor listed. The
    // conditions and matrices in this method have to follow the draw code: an object drawn but
    // left out here could miss its light in some tiles.
    const int count = std::min(int(projectors.size()), globalSettings.projectorLimit);
    for (int i = 0; i < count; ++i) {
        const ProjectorModel *prj = projectors.at(i);
        if (!prj->isActive() || !prj->mShowBody)
            continue;
        // A loaded body model is placed by mBodyModelMatrix, the plain body by the projector's
        // frame, the same choice renderScene makes when it draws them.
        if (prj->mHasBodyModel && prj->mBodyModel)
            bounded = meshReceiver(prj->mBodyModel, prj->mBodyModelMatrix, receivers) && bounded;
        else
            vertexReceiver(prj->mBodyVertices, prj->mFrameMatrix, receivers);
    }
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        if (!screen->isActive())
            continue;
        // A custom shape is drawn from its own geometry, not from mVertices and mBackVertices, so
        // its mesh bounds are used and the surface boxes are skipped.
        if (screen->mShapeType == ShapeCustom3D) {
            auto *custom = dynamic_cast<Custom3DModel *>(screen);
            if (custom)
                bounded = meshReceiver(custom->currentGeo(), custom->mTransform, receivers) && bounded;
            continue;
        }
        const int primitive = screen->getSurfacePrimitive();
        surfaceReceivers(screen->mVertices, primitive, screen->mTransform, receivers);
        surfaceReceivers(screen->mBackVertices, primitive, screen->mTransform, receivers);
    }
    for (const SpaceModel *room : modelRegistry.spaces.models) {
        // Measurement markers and arrows are drawn with the block object type, so they take
        // projector light and must be listed.
        for (const MeasureModel *measure : room->measures) {
            if (!measure->visible || !measure->isMeshLoaded())
                continue;
            for (const QMatrix4x4 &marker : measure->markerMatrices)
                bounded = meshReceiver(measure->markerMesh, marker, receivers) && bounded;
            bounded = meshReceiver(measure->arrowMesh, measure->lineMatrix, receivers) && bounded;
        }
    }
    return bounded;
}

// Works out which projectors can light each tile of the view and hands the lists to the shader as
// an integer texture array. It needs the program bound and mShadedProjectors current. The texture
// is uploaded again only when its shape or contents differ from the last upload.
void OrvixScene::updateTileLists(QOpenGLShaderProgram *program)
{
    const SceneUniforms &u = *mUniforms;
    const int unit = tileListTextureUnit(mCombinedTextureUnits);
    // Set even when the lists are off: GL rejects a draw in which samplers of different types
    // share a texture unit, so this integer sampler must not stay on unit 0 by default.
    program->setUniformValue(u.tileLists, unit);
    const ViewCamera *view = currentView();
    const int width = view ? int(view->mViewport.width()) : 0;
    const int height = view ? int(view->mViewport.height()) : 0;
    // Without a view, area, GL 3.3 functions or shaded projectors the switch uniform is set to 0
    // and nothing is built, which leaves the last uploaded texture untouched.
    const bool on = mTileListsEnabled && view && mGL33 && mShadedProjectors > 0 && width > 0 && height > 0;
    program->setUniformValue(u.useTileLists, on ? 1 : 0);
    if (!on)
        return;

    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    // The inverted view matrix takes the view-space origin back to the world, which gives the eye
    // position for the fixed views too, where mEye does not apply.
    const QVector3D eye = view->mView.inverted().map(QVector3D(0.0f, 0.0f, 0.0f));
    std::vector<ProjectorCone> cones;
    float reach = 0.0f;
    for (int index = 0; index < projectors.size(); ++index) {
        // Lists are kept by shader slot, not by position in the registry. A projector without a
        // slot among the shaded ones is left out, matching the per-projector upload in
        // renderScene.
        const int slot = projectorSlot(index);
        if (slot < 0 || slot >= mShadedProjectors)
            continue;
        ProjectorCone cone = lightCone(projectors.at(index));
        cone.slot = slot;
        // One reach serves all cones, so the largest value over the projectors is kept.
        reach = std::max(reach, viewReach(view->mProjection, eye, cone.apex));
        cones.push_back(cone);
    }
    std::vector<LightReceiver> receivers;
    const bool bounded = lightReceivers(receivers);
    // The receivers are passed on only when they are complete. With nullptr the lists are built
    // from the cones alone, because a box missing from the list could otherwise remove a projector
    // from a tile that it lights.
    const TileLists lists = buildTileLists(cones, view->mProjection * view->mView, width, height, kSceneTileSize,
                                           mShadedProjectors, reach, bounded ? &receivers : nullptr);

    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (!mTileListTexture)
        glGenTextures(1, &mTileListTexture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, mTileListTexture);
    const int shape[3] = {lists.tilesX, lists.tilesY, lists.layers};
    // A new shape needs new storage, a changed list just new contents. The filters are set to
    // nearest because integer textures cannot be sampled with linear filtering.
    if (!std::equal(std::begin(shape), std::end(shape), std::begin(mTileListShape))) {
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
        // Rows are packed 16-bit values, so an odd tile count breaks the default alignment: 3
        // tiles take 6 bytes where GL would step by 8 and shift the following rows. The default of
        // 4 is put back afterwards for other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        mGL33->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R16UI, lists.tilesX, lists.tilesY, lists.layers, 0,
                            GL_RED_INTEGER, GL_UNSIGNED_SHORT, lists.data.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        std::copy(std::begin(shape), std::end(shape), std::begin(mTileListShape));
        mTileListData = lists.data;
    } else if (mTileListData != lists.data) {
        // Comparing with the copy of the last upload saves the transfer while view and projectors
        // stand still. The copy has to be renewed with each upload, or a later change back would
        // go unnoticed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        mGL33->glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, lists.tilesX, lists.tilesY, lists.layers,
                               GL_RED_INTEGER, GL_UNSIGNED_SHORT, lists.data.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        mTileListData = lists.data;
    }
    program->setUniformValue(u.tileSize, lists.tileSize);
    // integer vectors: QPoint would be set as floats and rejected
    glUniform2i(u.tileOrigin, int(view->mViewport.x()), int(view->mViewport.y()));
    // glUniform2i writes to the bound program, so this relies on the bind in renderScene before
    // the call.
    glUniform2i(u.tileCount, lists.tilesX, lists.tilesY);
    // Later code binds textures on the active unit, so unit 0 is made active again instead of
    // leaving the tile list unit exposed.
    glActiveTexture(GL_TEXTURE0);
}

// Draws one frame of the current view with the program given, using mUniforms as its location
// table, so the two must belong together. Uploads come first, then the objects in numbered steps
// that share one GL state: a step that changes blending, depth test, polygon mode, isDefineColor
// or modelMatrix2 has to put it back for the next.
void OrvixScene::renderScene(QOpenGLShaderProgram *program)
{
    if (!program || !mUniforms || !currentView())
        return;
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    const QMatrix4x4 P = view->mProjection;
    const QMatrix4x4 V = view->mView;
    const QMatrix4x4 PV = P * V;
    const bool twoD = mCurrentView == ViewTop || mCurrentView == ViewSide || mCurrentView == ViewFront;
    const QMatrix4x4 identity;
    const QList<ProjectorModel *> &projectors = modelRegistry.projectors.models;
    const int count = std::min(int(projectors.size()), globalSettings.projectorLimit);
    // Filled again in step 7 with the projectors whose gizmo this frame shows.
    mGizmosDrawn.clear();

    // Runs before the first draw because it switches framebuffers and ends with the widget's own
    // one bound.
    updateProjectionTextureLayers();

    // --- per-frame uploads
    program->bind();
    // Sets the two matrices that have to agree, the projected one and the world one. modelMatrix2
    // is left alone, so callers set the turn themselves.
    auto setModel = [&](const QMatrix4x4 &m) {
        program->setUniformValue(u.mvpMatrix, PV * m);
        program->setUniformValue(u.modelMatrix, m);
    };
    // The state every draw of the pass starts from (also handed to the full
    // program when a lean pass draws a screen with it).
    const int shaded = std::min(mShadedProjectors, int(mProjectorSlots.size()));
    // The flat views use no light sources. The count tells the shader how many entries of the
    // lighting block to use, limited to the size of that block.
    const int lightingCount =
        twoD ? 0 : std::min(int(modelRegistry.lightings.models.size()), int(MAX_LIGHTINGS));
    auto setFrameUniforms = [&](QOpenGLShaderProgram *p, const SceneUniforms &uu) {
        // 300 is the reference level: ambient light of 150 lux gives 0.5. The projector brightness
        // further down is divided by the same 300, so both stay on one scale.
        p->setUniformValue(uu.ambientP, globalSettings.ambientLux / 300.0f);
        p->setUniformValue(uu.alpha, 1.0f);
        p->setUniformValue(uu.viewRotation, mViewRotation.toRotationMatrix());
        p->setUniformValue(uu.modelMatrix2, identity);
        p->setUniformValue(uu.mvpMatrix, PV);
        p->setUniformValue(uu.modelMatrix, identity);
        p->setUniformValue(uu.sceneViewType, mCurrentView);
        // The shader sees the active projectors only, each at its slot.
        p->setUniformValue(uu.currentPrjCount, shaded);
        p->setUniformValue(uu.shadowWidth, globalSettings.depthMapWidth);
        p->setUniformValue(uu.shadowHeight, globalSettings.depthMapHeight);
        p->setUniformValue(uu.depthColorMapEntries, DEPTH_COLOR_MAP_ENTRIES);
        p->setUniformValue(uu.brightColorMapEntries, BRIGHT_COLOR_MAP_ENTRIES);
        p->setUniformValue(uu.zNear, globalSettings.nearPlane);
        p->setUniformValue(uu.zFar, globalSettings.farPlane);
        p->setUniformValue(uu.analyzeGraphType, 0);
        p->setUniformValue(uu.isDefineColor, 0);
        p->setUniformValue(uu.eyePosition, mEye);
        p->setUniformValue(uu.shadowMap, SHADOW_MAP_UNIT);
        p->setUniformValue(uu.prjTextures, PROJECTION_TEXTURE_UNIT);
        p->setUniformValue(uu.lightingCount, lightingCount);
    };
    setFrameUniforms(program, u);

    glActiveTexture(GL_TEXTURE0 + SHADOW_MAP_UNIT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, mDepthTextureArray);
    glActiveTexture(GL_TEXTURE0 + PROJECTION_TEXTURE_UNIT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, mProjectionTextureArray);
    updateTileLists(program);
    // Each screen with a picture takes the next unit, and the glyphs get what follows, so units
    // bound earlier in the frame are not replaced.
    int nextUnit = FIRST_SCREEN_TEXTURE_UNIT;

    // The maps change only when a file is loaded.
    if (mUploadedColorMaps != colorMapGeneration()) {
        mUploadedColorMaps = colorMapGeneration();
        const QVector<ColorMapEntry> &bright = getColorMap(0);
        const QVector<ColorMapEntry> &depth = getColorMap(1);
        // Both maps share one buffer, the brightness map at the start and the depth map at its
        // fixed offset. Each is cut at MAX_COLOR_MAP_ENTRIES, so a long file cannot write more
        // entries than that.
        writeUniformBuffer(this, mUniformBuffers[UboColorMap], 0, bright.constData(),
                           std::min(bright.size(), MAX_COLOR_MAP_ENTRIES) * int(sizeof(ColorMapEntry)));
        writeUniformBuffer(this, mUniformBuffers[UboColorMap], DEPTH_COLOR_MAP_OFFSET, depth.constData(),
                           std::min(depth.size(), MAX_COLOR_MAP_ENTRIES) * int(sizeof(ColorMapEntry)));
    }
    if (shaded > 0) {
        // All these arrays are indexed by shader slot. A position takes four floats with the last
        // left at 0, because a vector in a uniform array occupies 16 bytes.
        std::vector<float> positions(size_t(shaded) * 4, 0.0f);
        std::vector<float> spaces(size_t(shaded) * 16, 0.0f);
        std::vector<float> homographies(size_t(shaded) * 16, 0.0f);
        std::vector<StructProjectorFov> fovs(static_cast<size_t>(shaded));
        std::vector<StructEdgeBlendFov> blends(static_cast<size_t>(shaded));
        std::vector<StructProjectorProperty> properties(static_cast<size_t>(shaded));
        std::vector<StructProjectorLightDir> lightDirs(static_cast<size_t>(shaded));
        for (int index = 0; index < count; ++index) {
            // Converts the registry position to the slot. With three projectors of which the
            // second is inactive, the third can sit in slot 1, so using index here would fill the
            // wrong entry.
            const int i = projectorSlot(index);
            if (i < 0 || i >= shaded)
                continue;
            const ProjectorModel *prj = projectors.at(index);
            const QVector3D lens = prj->getLensPosition();
            positions[size_t(i) * 4 + 0] = lens.x();
            positions[size_t(i) * 4 + 1] = lens.y();
            positions[size_t(i) * 4 + 2] = lens.z();
            // QMatrix4x4 keeps its 16 floats column by column, the order GLSL reads by default, so
            // the matrix is copied without transposing.
            std::memcpy(&spaces[size_t(i) * 16], prj->mProjectorSpaceMatrix.constData(), 16 * sizeof(float));
            std::memcpy(&homographies[size_t(i) * 16], prj->mInvHomography.constData(), 16 * sizeof(float));

            StructProjectorFov &fov = fovs[size_t(i)];
            fov.upFov = prj->mProjFovs[0];
            fov.lowFov = prj->mProjFovs[1];
            fov.leftFov = prj->mProjFovs[2];
            fov.rightFov = prj->mProjFovs[3];
            fov.viewFovH = prj->mProjFovH;
            fov.viewFovV = prj->mProjFovV;

            StructEdgeBlendFov &blend = blends[size_t(i)];
            const bool blending = hasEdgeBlend(prj);
            // bounds: left, right, top, bottom; blend angles in the same order
            blend.leftEnabled = blending && prj->mEdgeBlendBounds[0] != 0;
            // An edge that does not blend falls back to the projector's full angle on that side,
            // so its blend zone has no width. The two sources are ordered differently: edge blend
            // is left, right, top, bottom, while mProjFovs is up, low, left, right. With bounds
            // {0, 40, 0, 0}, rightFov comes from mEdgeBlendFovs[1] and leftFov from mProjFovs[2].
            blend.leftFov = blend.leftEnabled ? prj->mEdgeBlendFovs[0] : prj->mProjFovs[2];
            blend.rightEnabled = blending && prj->mEdgeBlendBounds[1] != 0;
            blend.rightFov = blend.rightEnabled ? prj->mEdgeBlendFovs[1] : prj->mProjFovs[3];
            blend.upEnabled = blending && prj->mEdgeBlendBounds[2] != 0;
            blend.upFov = blend.upEnabled ? prj->mEdgeBlendFovs[2] : prj->mProjFovs[0];
            blend.lowEnabled = blending && prj->mEdgeBlendBounds[3] != 0;
            blend.lowFov = blend.lowEnabled ? prj->mEdgeBlendFovs[3] : prj->mProjFovs[1];

            StructProjectorProperty &property = properties[size_t(i)];
            property.resolution[0] = float(prj->mResolutionW);
            property.resolution[1] = float(prj->mResolutionH);
            property.brightnessR = prj->calcIlluminanceAtDistance(1.0f) / 300.0f;
            property.projectionDistance = prj->mProjDistance;
            property.prjSwitches = projectorSwitches(prj);
            property.minDepth = prj->mProjDistanceMin;
            property.maxDepth = prj->mProjDistanceMax;
            property.throwRatio = float(prj->mThrowRatio);
            // The pixel sizes are sorted here because the shader block names them minimum and
            // maximum, while the model stores them by the distance they belong to.
            property.minPixelSize = std::min(prj->mPixelSizeAtMin, prj->mPixelSizeAtMax);
            property.maxPixelSize = std::max(prj->mPixelSizeAtMin, prj->mPixelSizeAtMax);
            // The ratio is a percentage: brightness 5000 at 80 gives 4000.
            property.prjBrightness = prj->mBrightness * prj->mBriRatio / 100.0f;
            property.testPattern = prj->mTestPatternType;
            property.solidColor[0] = float(prj->mTestPatternColor.redF());
            property.solidColor[1] = float(prj->mTestPatternColor.greenF());
            property.solidColor[2] = float(prj->mTestPatternColor.blueF());
            property.solidColor[3] = 1.0f;

            QVector3D dirs[3];
            imageFrame(prj, dirs);
            StructProjectorLightDir &light = lightDirs[size_t(i)];
            // The pointers follow the order of imageFrame: light direction, right as the
            // horizontal reference, up as the vertical one. The fourth component is 0, as these
            // are directions and not positions.
            float *targets[3] = {light.prjLightDir, light.prjRefLightDirH, light.prjRefLightDirV};
            for (int k = 0; k < 3; ++k) {
                targets[k][0] = dirs[k].x();
                targets[k][1] = dirs[k].y();
                targets[k][2] = dirs[k].z();
                targets[k][3] = 0.0f;
            }
        }
        // The sizes are given in bytes per slot and must match the structs and the shader blocks:
        // 16 for a position, 32 for the angles, 64 for the properties, 48 for three directions.
        // The matrices are packed at 16 floats each, so mMatrixStride has to agree with 64.
        writeUniformBuffer(this, mUniformBuffers[UboProjectorPosition], 0, positions.data(), shaded * 16);
        writeUniformBuffer(this, mUniformBuffers[UboProjectorSpaceMatrices], 0, spaces.data(), shaded * mMatrixStride);
        writeUniformBuffer(this, mUniformBuffers[UboProjectorFovs], 0, fovs.data(), shaded * 32);
        writeUniformBuffer(this, mUniformBuffers[UboEdgeBlendFovs], 0, blends.data(), shaded * 32);
        writeUniformBuffer(this, mUniformBuffers[UboProjectorProperty], 0, properties.data(), shaded * 64);
        writeUniformBuffer(this, mUniformBuffers[UboProjectorInvHomography], 0, homographies.data(),
                           shaded * mMatrixStride);
        writeUniformBuffer(this, mUniformBuffers[UboProjectorLightDir], 0, lightDirs.data(), shaded * 48);
    }
    {
        StructLightingProperty lights[MAX_LIGHTINGS];
        const QList<LightingSourceModel *> &list = modelRegistry.lightings.models;
        for (int i = 0; i < MAX_LIGHTINGS; ++i) {
            if (i < list.size() && !twoD) {
                const LightingSourceModel *light = list.at(i);
                lights[i].isLightingOn = light->isActive() ? 1 : 0;
                lights[i].intensity = light->intensity;
                lights[i].lightingPos[0] = light->position.x();
                lights[i].lightingPos[1] = light->position.y();
                lights[i].lightingPos[2] = light->position.z();
            }
        }
        writeUniformBuffer(this, mUniformBuffers[UboLightingProperty], 0, lights, int(sizeof(lights)));
    }

    // Skips objects without a GL buffer and cuts the count at the capacity of the buffer. The
    // vertex list on the CPU can be longer than what was uploaded, and drawing past the end would
    // read undefined data.
    auto drawArrays = [this](OpenGLObj *obj, int vertices, GLenum mode) {
        if (!obj || !obj->isCreated() || vertices <= 0)
            return;
        obj->vertexArray.bind();
        glDrawArrays(mode, 0, std::min(vertices, obj->vertexCapacity()));
        obj->vertexArray.release();
    };
    // Leaves isDefineColor switched on, so callers set it back to 0 once their coloured draw is
    // done.
    auto setDefinedColor = [&](const QColor &c) {
        program->setUniformValue(u.isDefineColor, 1);
        program->setUniformValue(u.definedColor, colorVector(c));
    };

    // 1. floor
    program->setUniformValue(u.objectType, int(OBJT_FLOOR));
    // A hidden floor is still submitted, but its fragments are discarded through isVisible. The
    // flag is raised again right after the draw, or the objects that follow would vanish as well.
    program->setUniformValue(u.isVisible, isFloorVisible() ? 1 : 0);
    program->setUniformValue(u.floorColor,
                             currentSpace ? colorVector(currentSpace->floorColor) : QVector3D(20, 20, 20) / 255.0f);
    drawArrays(&mFloorGL, mFloorVertices.size(), GL_TRIANGLES);
    program->setUniformValue(u.isVisible, 1);

    // 2. cameras and lights
    if (!twoD) {
        for (CameraModel *camera : modelRegistry.cameras.models) {
            if (!camera->isActive() || !camera->visible)
                continue;
            setModel(camera->bodyMatrix);
            // modelMatrix2 carries the rotation apart from the full model matrix. It stays set
            // after the draw, so it goes back to identity at the end of this step.
            program->setUniformValue(u.modelMatrix2, camera->rotationMatrix);
            program->setUniformValue(u.objectType, int(OBJT_CAMERA));
            if (camera->cameraModelLoaded && camera->cameraModel)
                drawMeshList(camera->cameraModel, program);
            else
                drawArrays(camera->glObj, camera->vertices.size(), GL_TRIANGLE_STRIP);
        }
        for (LightingSourceModel *light : modelRegistry.lightings.models) {
            if (!light->isActive() || !light->visible)
                continue;
            setModel(light->lampMatrix);
            program->setUniformValue(u.objectType, int(OBJT_LIGHT_SOURCE));
            if (light->lampModelLoaded && light->lampModel) {
                drawMeshList(light->lampModel, program);
            } else {
                // The plain lamp shape is drawn white; a loaded lamp model is drawn without a
                // defined colour.
                setDefinedColor(QColor(255, 255, 255));
                drawArrays(light->glObj, light->vertices.size(), GL_TRIANGLE_STRIP);
                program->setUniformValue(u.isDefineColor, 0);
            }
        }
        program->setUniformValue(u.modelMatrix2, identity);
    }

    // 3. blocks
    const bool loading = mMainPage && mMainPage->mProjectLoading;
    if (!loading) {
        // The flat views show blocks as outlines. Polygon mode is global GL state, so it must
        // return to fill below or later triangles would come out as wire frames.
        if (twoD && mGL33)
            mGL33->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        for (BlockModel *block : modelRegistry.blocks.models) {
            if (!block->isActive())
                continue;
            setModel(block->meshMatrix);
            program->setUniformValue(u.modelMatrix2, block->rotationMatrix);
            setDefinedColor(block->color);
            program->setUniformValue(u.objectType, int(twoD ? OBJT_BLOCK_BORDER : OBJT_BLOCK_SHAPE));
            if (block->meshLoaded && block->mesh)
                drawMeshList(block->mesh, program);
            program->setUniformValue(u.isDefineColor, 0);
        }
        if (twoD && mGL33)
            mGL33->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        program->setUniformValue(u.modelMatrix2, identity);
    }

    // 4. projectors: bodies, frustums, borders, guide lines, lock ranges
    const bool projectorCurrent = currentObject && currentObject->type == ObjProjector;
    // The loop index counts the registry while the shader counts slots, so currentPrjInd goes
    // through projectorSlot. The limit is the same count that was used for the uploads.
    for (int i = 0; i < count; ++i) {
        ProjectorModel *prj = projectors.at(i);
        if (!prj->isActive())
            continue;
        const bool selected = projectorCurrent && mSelectedProjectors.contains(prj);
        program->setUniformValue(u.currentPrjInd, projectorSlot(i));
        setModel(prj->mFrameMatrix);
        program->setUniformValue(u.modelMatrix2, prj->mRotationMatrix);
        program->setUniformValue(u.objectType, int(OBJT_PROJECTOR));
        const bool bodyModel = prj->mHasBodyModel && prj->mBodyModel;
        if (prj->mShowBody && !bodyModel)
            drawArrays(prj->mBodyGLObj, prj->mBodyVertices.size(), GL_TRIANGLES);
        if (prj->mShowLightFrustum || prj->mShowLightTrace) {
            // Frustum type 3 has its own object type in the shader; the vertices come from the
            // same buffer either way.
            program->setUniformValue(u.objectType, int(prj->mFrustumType == 3 ? OBJT_LIGHT_TRACE_EX : OBJT_LIGHT_TRACE));
            drawArrays(prj->mFrustumGLObj, prj->mFrustumVertices.size(), GL_LINES);
        }
        if (selected) {
            // The selection border has to follow the body that is shown, so a loaded body model
            // uses its own border matrix instead of the projector frame.
            setModel(bodyModel ? prj->mBodyBorderMatrix : prj->mFrameMatrix);
            program->setUniformValue(u.objectType, int(OBJT_PROJECTOR_BORDER));
            drawArrays(prj->mBodyBorderGLObj, prj->mBodyBorderVertices.size(), GL_LINES);
        }
        // Guide lines and lock ranges are drawn with the identity matrix, which means their
        // vertices are already in world coordinates.
        setModel(identity);
        program->setUniformValue(u.objectType, int(OBJT_GUIDE_LINE));
        if (prj->mGuideLineMode == GuideLineAlways || (prj->mGuideLineMode == GuideLineAuto && selected))
            drawArrays(prj->mGuideLineGLObj, prj->mGuideLineVertices.size(), GL_LINES);
        if (!twoD && prj->mLockPjn)
            drawArrays(prj->mLockRangeGLObj, prj->mLockRangeVertices.size(), GL_TRIANGLES);
        // The body model comes after the lines, so matrix, object type and turn are set again
        // here; the identity set for the guide lines would otherwise place it at the origin.
        if (prj->mShowBody && bodyModel) {
            setModel(prj->mBodyModelMatrix);
            program->setUniformValue(u.currentPrjInd, projectorSlot(i));
            program->setUniformValue(u.objectType, int(OBJT_PROJECTOR));
            program->setUniformValue(u.modelMatrix2, prj->mBodyModelRotation);
            setDefinedColor(prj->mColor);
            drawMeshList(prj->mBodyModel, program);
        }
        program->setUniformValue(u.isDefineColor, 0);
    }

    // 5. projector auxiliary lines
    if (!mArrangementFrame) {
        // These lines share one state, so it is set once before the loop. Their vertices are in
        // world coordinates, and an arrangement frame leaves them out altogether.
        setModel(identity);
        program->setUniformValue(u.modelMatrix2, identity);
        program->setUniformValue(u.objectType, int(OBJT_AUX_BORDER));
        program->setUniformValue(u.isVisible, 1);
        for (int i = 0; i < count; ++i) {
            ProjectorModel *prj = projectors.at(i);
            if (!prj->isActive())
                continue;
            if (prj->mShowPjnBorder)
                drawArrays(prj->mProjBorderGLObj, prj->mProjBorderVertices.size(), GL_LINE_STRIP);
            if (prj->mShowShrinkRatio)
                drawArrays(prj->mShrinkRatioGLObj, prj->mShrinkRatioVertices.size(), GL_LINE_STRIP);
            if (prj->mShowPjnData)
                drawArrays(prj->mProjDataGLObj, prj->mProjDataVertices.size(), GL_LINES);
            if (prj->mKeystoneActive)
                drawArrays(prj->mKeystoneBorderGLObj, prj->mKeystoneBorderVertices.size(), GL_LINE_STRIP);
        }
    }

    // 6. screens
    // The last unit holds the tile lists.
    const int textureUnitLimit = mCombinedTextureUnits > 0 ? tileListTextureUnit(mCombinedTextureUnits) - 1 : 0;
    // Every analysed screen is coloured on the same scales.
    const HeatMapRange depthRange = heatMapRange(ANALYZE_PIXEL_DEPTH);
    const HeatMapRange brightnessRange = heatMapRange(ANALYZE_BRIGHTNESS);
    // The order is overall, horizontal and vertical pixel size. drawScreen indexes it with the
    // result of pixelSizeKind.
    const HeatMapRange sizeRanges[3] = {heatMapRange(ANALYZE_PIXEL_SIZE), heatMapRange(ANALYZE_PIXEL_SIZE_H),
                                        heatMapRange(ANALYZE_PIXEL_SIZE_V)};
    // One screen's draws, with the program given (the parameters stand for
    // the pass's own program and uniforms).
    auto drawScreen = [&](ScreenShapeModel *screen, QOpenGLShaderProgram *program, const SceneUniforms &u) {
        // These lambdas hide the outer ones of the same name on purpose: the outer ones captured
        // the pass's program and would set the uniforms there while this screen is drawn with the
        // other one.
        auto setModel = [&](const QMatrix4x4 &m) {
            program->setUniformValue(u.mvpMatrix, PV * m);
            program->setUniformValue(u.modelMatrix, m);
        };
        auto setDefinedColor = [&](const QColor &c) {
            program->setUniformValue(u.isDefineColor, 1);
            program->setUniformValue(u.definedColor, colorVector(c));
        };
        // Has to run before the test below, which looks at mTexture and its loaded flag.
        screen->ensureScreenTexture();
        int textureMode = ScreenTextureNone;
        // A screen that finds no free unit is drawn without its picture. nextUnit is shared by the
        // screens of both programs, so a lean pass does not hand out a unit twice.
        if (screen->mTextureVisible && screen->mTexture && screen->mTextureLoaded &&
            screen->mTexture->isCreated() && nextUnit < textureUnitLimit) {
            screen->mTexture->bind(GLuint(nextUnit));
            program->setUniformValue(u.textureScreenShape, nextUnit);
            ++nextUnit;
            textureMode = screen->mTextureIsVideo ? ScreenTextureVideo : ScreenTextureImage;
            // Rear projection selects the variant two places after the front one, so the order of
            // the texture mode constants matters. A mode left at ScreenTextureNone is not shifted.
            if (screen->mRearProjection)
                textureMode += 2;
            program->setUniformValue(u.isScreenTextureBlended, screen->mTextureBlended ? 1 : 0);
        }
        program->setUniformValue(u.isScreenTextureLoaded, textureMode);
        program->setUniformValue(u.analyzeGraphType, screen->mGraphOn ? screen->mAnalyzeGraph : 0);
        if (screen->mGraphOn) {
            // pixelSizeKind is negative for analyses that do not show pixel size. Those take the
            // first range so the index stays valid.
            const HeatMapRange &size = sizeRanges[std::max(0, pixelSizeKind(screen->mAnalyzeGraph))];
            program->setUniformValue(u.minPjnDepth, depthRange.minimum);
            program->setUniformValue(u.maxPjnDepth, depthRange.maximum);
            program->setUniformValue(u.minPjnPixelSize, size.minimum);
            program->setUniformValue(u.maxPjnPixelSize, size.maximum);
            program->setUniformValue(u.minBrightness, brightnessRange.minimum);
            program->setUniformValue(u.maxBrightness, brightnessRange.maximum);
            program->setUniformValue(u.screenGain, screen->mScreenGain);
        }
        program->setUniformValue(u.isSeeThrough, screen->mSeeThrough ? 1 : 0);
        // The meshes are in the shape's own frame: its transform carries the
        // turn onto a wall as well as the position.
        setModel(screen->mTransform);
        // The turn is passed separately from the transform. It must be reset after the screens, as
        // later objects would inherit it.
        program->setUniformValue(u.modelMatrix2, screen->getNormalRotation());
        const bool highlighted = !twoD && isCurrentObject(screen->owner);
        // Opacity is a percentage: 40 gives an alpha of 0.4 with blending on. At 100 blending is
        // switched off, since a screen drawn before may have left it enabled.
        if (screen->mOpacity >= 100.0f) {
            glDisable(GL_BLEND);
            program->setUniformValue(u.alpha, 1.0f);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            program->setUniformValue(u.alpha, screen->mOpacity / 100.0f);
        }
        const int borderCount = screen->getBorderVertexCount();
        if (screen->mShapeType == ShapeCustom3D) {
            auto *custom = dynamic_cast<Custom3DModel *>(screen);
            // A custom shape is drawn from its mesh list and ends here, so the surface, grid and
            // ordinary border code below does not apply to it. Its border appears only as a
            // highlight, outside the flat views and once a default or imported shape is loaded.
            program->setUniformValue(u.isSeeThrough, 0);
            program->setUniformValue(u.objectType, int(OBJT_3DMODEL));
            if (twoD && mGL33)
                mGL33->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            if (custom)
                drawMeshList(custom->currentGeo(), program);
            if (twoD && mGL33)
                mGL33->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (custom && (custom->mDefaultLoaded || custom->mImportLoaded) && !twoD && highlighted &&
                borderCount > 0) {
                program->setUniformValue(u.objectType, int(OBJT_SCREEN_BORDER));
                drawArrays(screen->mBorderGL, borderCount, GLenum(screen->getBorderPrimitive()));
            }
            return;
        }
        // In the flat views the surface fragments are discarded and the screen is recognised by
        // its border and grid lines. The flag is raised again before those are drawn.
        if (twoD)
            program->setUniformValue(u.isVisible, 0);
        program->setUniformValue(u.isRearProjection, screen->mRearProjection ? 1 : 0);
        if (!screen->mVertices.isEmpty()) {
            program->setUniformValue(u.objectType, int(OBJT_SCREEN));
            drawArrays(screen->mSurfaceGL, screen->mVertices.size(), GLenum(screen->getSurfacePrimitive()));
        }
        if (!screen->mBackVertices.isEmpty()) {
            program->setUniformValue(u.objectType, int(OBJT_SCREEN));
            drawArrays(screen->mBackSurfaceGL, screen->mBackVertices.size(),
                       GLenum(screen->getSurfacePrimitive()));
        }
        program->setUniformValue(u.isVisible, 1);
        program->setUniformValue(u.isRearProjection, 0);
        if (borderCount > 0) {
            program->setUniformValue(u.objectType, int(OBJT_SCREEN_BORDER));
            if (screen->mShowBorder)
                drawArrays(screen->mBorderGL, borderCount, GLenum(screen->getBorderPrimitive()));
            if (highlighted) {
                QMatrix4x4 scaled = screen->mTransform;
                // The highlight repeats the border 2 percent larger within the shape's own plane,
                // so it lies around the normal border instead of on top of it.
                scaled.scale(1.02f, 1.02f, 1.0f);
                setModel(scaled);
                setDefinedColor(QColor(255, 153, 40));
                drawArrays(screen->mBorderGL, borderCount, GLenum(screen->getBorderPrimitive()));
                program->setUniformValue(u.isDefineColor, 0);
            }
        }
        const int gridCount = screen->getGridLineVertexCount();
        if (screen->mShowGridLines && gridCount > 0) {
            // The highlight may have left its enlarged matrix in place, so the plain transform is
            // set again for the grid.
            setModel(screen->mTransform);
            program->setUniformValue(u.objectType, int(OBJT_SCREEN_GRID_LINES));
            drawArrays(screen->mGridLinesGL, gridCount, GLenum(screen->getGridLinePrimitive()));
        }
    };
    if (!loading) {
        // Starts the loop without a picture for both kinds of program. Like the blocks, the
        // screens are left out while a project is loading.
        program->setUniformValue(u.isScreenTextureLoaded, 0);
        bool fullProgramReady = false;
        for (ScreenShapeModel *screen : modelRegistry.screens.models) {
            if (!screen->isActive())
                continue;
            if (mDrawingLean && mLeanProgram && mLeanUniforms && screenNeedsFullShader(screen)) {
                // The lean program has no heat map or picture: this screen is
                // drawn by the full one, handed the pass's state and handing
                // it back. (In a lean pass the full program sits in the lean
                // program's place.)
                if (!fullProgramReady) {
                    // The full program is bound and given the frame's uniforms once, at the first
                    // screen that needs it, so a lean pass without such screens does not pay for
                    // it.
                    mLeanProgram->bind();
                    setFrameUniforms(mLeanProgram, *mLeanUniforms);
                    fullProgramReady = true;
                }
                copySharedUniforms(program, mLeanProgram, mVariantUniforms, true);
                drawScreen(screen, mLeanProgram, *mLeanUniforms);
                copySharedUniforms(mLeanProgram, program, mVariantUniforms, false);
                ++mFullScreenDraws;
            } else {
                drawScreen(screen, program, u);
            }
        }
        // Screens switch blending and alpha to suit their own opacity, so both are put back here
        // once, whichever screen was last.
        glDisable(GL_BLEND);
        program->setUniformValue(u.alpha, 1.0f);
        // Later draws must not pick up the last screen's texture, analysis or
        // turn (the room lines would be shaded by it).
        program->setUniformValue(u.isScreenTextureLoaded, 0);
        program->setUniformValue(u.analyzeGraphType, 0);
        program->setUniformValue(u.modelMatrix2, identity);
    }

    // 7. the current projector's arrows and position gizmo
    for (int i = 0; i < count; ++i) {
        ProjectorModel *prj = projectors.at(i);
        if (!prj->isActive())
            continue;
        program->setUniformValue(u.currentPrjInd, projectorSlot(i));
        setModel(prj->mFrameMatrix);
        program->setUniformValue(u.objectType, int(OBJT_PROJECTOR));
        // The selected projector itself, not one that shares its name.
        if (!prj->owner || prj->owner != currentObject)
            continue;
        // Reached for the active projector whose owner is the current object, so the list names
        // just the gizmos this frame draws.
        mGizmosDrawn.append(prj);
        QMatrix4x4 translation;
        translation.translate(prj->position);
        if (prj->mHasArrowModel && prj->mArrowModel) {
            program->setUniformValue(u.objectType, int(OBJT_REF_COORD));
            // Without the depth test the arrows stay visible in front of bodies and screens. It
            // has to be enabled again, as the rulers and rooms after this step still need it.
            glDisable(GL_DEPTH_TEST);
            const QColor colors[3] = {gizmoRed, gizmoGreen, gizmoCyan};
            // The first three matrices take red, green and cyan. Further ones are drawn without a
            // defined colour, which also keeps the index inside the colour array.
            for (int k = 0; k < prj->mArrowMatrices.size(); ++k) {
                if (k < 3)
                    setDefinedColor(colors[k]);
                else
                    program->setUniformValue(u.isDefineColor, 0);
                program->setUniformValue(u.mvpMatrix, PV * translation * prj->mArrowMatrices.at(k));
                program->setUniformValue(u.modelMatrix, prj->mArrowMatrices.at(k));
                drawMeshList(prj->mArrowModel, program);
            }
            program->setUniformValue(u.isDefineColor, 0);
            glEnable(GL_DEPTH_TEST);
        }
        if (!prj->mGizmoVertices.isEmpty()) {
            // With alignment 1 the gizmo turns with the projector's frame; otherwise it gets the
            // position alone and stays parallel to the world axes.
            setModel(prj->mGuideLineAlign == 1 ? prj->mFrameMatrix : translation);
            program->setUniformValue(u.objectType, int(OBJT_PROJECTOR_BORDER));
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            program->setUniformValue(u.alpha, 0.6f);
            drawArrays(prj->mGizmoGLObj, prj->mGizmoVertices.size(), GL_TRIANGLES);
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
            program->setUniformValue(u.alpha, 1.0f);
        }
    }

    // 8. floor words
    const int glyphUnit = std::min(nextUnit, std::max(FIRST_SCREEN_TEXTURE_UNIT, textureUnitLimit));
    // Screens stop one unit short of the limit, which leaves a unit for the glyphs below the one
    // for the tile lists. If the tile lists sit on 31, the limit is 30: pictures go up to 29 and
    // glyphs use 30 at most. The texts and the legend further down reuse this unit.
    program->setUniformValue(u.texFloor, glyphUnit);
    drawFloorWords(program, glyphUnit);

    // 9. probe marker
    if (mProbeHit && !probeProjectors.isEmpty()) {
        // The marker is drawn only while the probe hits something and at least one projector is
        // listed for it. Its vertices are in world coordinates.
        setModel(identity);
        program->setUniformValue(u.isVisible, 1);
        program->setUniformValue(u.objectType, int(OBJT_GUIDE_LINE));
        drawArrays(&mProbeMarkerGL, mProbeMarkerVertices.size(), GL_LINES);
    }

    // 10. rulers
    program->setUniformValue(u.isVisible, 1);
    // The rulers are blended, as are the texts of step 14. Each step switches blending off again,
    // so rooms, arrows and measurements in between are drawn opaque.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (SpaceModel *room : modelRegistry.spaces.models) {
        if (room->isActive())
            drawRulers(program, room, glyphUnit);
    }
    glDisable(GL_BLEND);

    // 11. rooms
    setModel(identity);
    program->setUniformValue(u.objectType, int(OBJT_WALL_BORDER));
    for (SpaceModel *room : modelRegistry.spaces.models) {
        // The plain axis shape replaces the arrow model as long as none is loaded. Step 12 draws
        // the loaded model, so a room does not show both.
        if (!room->arrowModelLoaded && !room->axisVertices.isEmpty())
            drawArrays(room->axisGLObj, room->axisVertices.size(), GL_TRIANGLES);
        if (!room->lineVertices.isEmpty())
            drawArrays(room->lineGLObj, room->lineVertices.size(), GL_LINES);
        if (room->refAxisVisible)
            drawAxisLetters(program, room, glyphUnit);
        // drawAxisLetters sets its own matrix and object type, so both are restored for the next
        // room's lines.
        setModel(identity);
        program->setUniformValue(u.objectType, int(OBJT_WALL_BORDER));
    }

    // 12. room axis arrows
    for (SpaceModel *room : modelRegistry.spaces.models) {
        if (!room->refAxisVisible || !room->arrowModelLoaded || !room->arrowModel)
            continue;
        program->setUniformValue(u.objectType, int(OBJT_REF_COORD));
        const QColor colors[3] = {axisColorX, axisColorY, axisColorZ};
        for (int k = 0; k < room->arrowMatrices.size(); ++k) {
            // As with the projector arrows, just the first three have a colour of their own, and
            // the flag is cleared for the others.
            if (k < 3)
                setDefinedColor(colors[k]);
            else
                program->setUniformValue(u.isDefineColor, 0);
            setModel(room->arrowMatrices.at(k));
            drawMeshList(room->arrowModel, program);
        }
        program->setUniformValue(u.isDefineColor, 0);
    }

    // 13. measurements
    if (twoD && mGL33)
        mGL33->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    program->setUniformValue(u.isDefineColor, 1);
    for (SpaceModel *room : modelRegistry.spaces.models) {
        for (MeasureModel *measure : room->measures) {
            if (!measure->visible || !measure->isMeshLoaded())
                continue;
            // Markers and arrows borrow the block object type and so are lit like blocks, which is
            // why lightReceivers lists them too.
            program->setUniformValue(u.objectType, int(OBJT_BLOCK_SHAPE));
            program->setUniformValue(u.definedColor, colorVector(QColor(255, 153, 40)));
            // A measurement has two ends, each with its own matrix and turn. The arrow between
            // them is drawn afterwards in green with the line's matrix.
            for (int end = 0; end < 2; ++end) {
                setModel(measure->markerMatrices[end]);
                program->setUniformValue(u.modelMatrix2, measure->markerRotations[end]);
                drawMeshList(measure->markerMesh, program);
            }
            program->setUniformValue(u.definedColor, colorVector(QColor(0, 255, 0)));
            setModel(measure->lineMatrix);
            program->setUniformValue(u.modelMatrix2, measure->lineRotation);
            drawMeshList(measure->arrowMesh, program);
        }
    }
    // The defined colour was switched on once for the whole loop, so it is cleared here together
    // with the last turn and, in the flat views, the line mode.
    program->setUniformValue(u.isDefineColor, 0);
    program->setUniformValue(u.modelMatrix2, identity);
    if (twoD && mGL33)
        mGL33->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // 14. texts
    glEnable(GL_BLEND);
    // Glyphs need blending for their transparent parts. The text methods run together under this
    // one setting, and it ends before the legend and the gizmo.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawLabels(program, glyphUnit);
    drawProjectorNameLabels(program, glyphUnit);
    drawProjectionDataTexts(program, glyphUnit);
    drawMeasureDistances(program, glyphUnit);
    drawFlatScreenSizeLabels(program, glyphUnit);
    glDisable(GL_BLEND);

    // 15. heat-map legend
    drawLegend(program, glyphUnit);

    // 16. move gizmo
    drawMoveGizmo(program, PV);

    // 17. selection rectangle
    if (mBandVisible) {
        // A drag to the left or upward gives a negative size, so the rectangle is normalised
        // first. Its corner then goes from pixels to the 10 x 10 overlay, with y turned over: in a
        // 1000 x 500 viewport at the origin of a 500 high scene, a band at (250, 100) sized 200 x
        // 50 lands at x = -5 + 2.5 = -2.5 and y = 8 - 1 = 7, its lower edge.
        const QRectF vp = view->mViewport;
        const double hs = sceneRect().height();
        const QRectF band = QRectF(mBandAnchor, QSizeF(mBandSize.x(), mBandSize.y())).normalized();
        QMatrix4x4 model;
        model.translate(float(-5.0 + (band.x() - vp.x()) / vp.width() * 10.0),
                        float((hs - vp.y() - band.y()) / vp.height() * 10.0 - band.height() / vp.height() * 10.0),
                        0.0f);
        // Uses the overlay matrices instead of PV, so the rectangle stays under the pointer
        // whatever the zoom or rotation of the scene.
        program->setUniformValue(u.mvpMatrix, mLabelOverlayProjection * mLabelOverlayView * model);
        program->setUniformValue(u.modelMatrix, model);
        program->setUniformValue(u.objectType, int(OBJT_COLOR_MAP));
        drawArrays(&mSelectRectGL, mSelectRectVertices.size(), GL_LINE_LOOP);
    }

    // Ends the pass with unit 0 active and no program bound, so that drawing done afterwards does
    // not inherit this pass's last texture unit or program.
    glActiveTexture(GL_TEXTURE0);
    program->release();
}
