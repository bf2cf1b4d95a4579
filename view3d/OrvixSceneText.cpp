// Text layout and glyph quads of the view, and meshes loaded from model files.

#include "OrvixScene.h"

#include "FlatScreenModel.h"
#include "GeometryRecords.h"
#include "LabelModel.h"
#include "GlobalSettings.h"
#include "HeatMapLegend.h"
#include "MakeGeo3D.h"
#include "MeasureObjectModel.h"
#include "ModelRegistry.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "SceneShader.h"
#include "ScreenShapeModel.h"
#include "SpaceModel.h"

#include <QOpenGLBuffer>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>

#include <algorithm>
#include <cmath>
#include <cstring>

// Turns strings into scaled glyph rectangles and draws them as textured quads for floor words,
// rulers, axis letters, labels, projectors, measures, flat screens and the heat map legend; it
// also draws indexed meshes from model files. layoutText fills a GlyphPlacements list with y
// running downwards, and a drawing method then builds quads from it. Most owners pass a GlyphRun
// to drawGlyphRun, which splits the text into batches that fit their buffer. The methods share the
// scene program, its uniforms and the blend state, so what one leaves set, the next inherits.
void OrvixScene::layoutText(const QString &text, float x0, float y0, float height, GlyphPlacements &out,
                            int alignment)
{
    out.clear();
    int pen = 0;
    int maxTop = -99999;
    int minBottom = 99999;
    for (const QChar ch : text) {
        // Characters from 256 up all share the entry for key 0. Codes 128 to 255 keep their own
        // entry, though the key may be negative where char is signed.
        const ushort code = ch.unicode();
        const char key = code < 256 ? char(code) : char(0);
        auto it = mGlyphs.find(key);
        // A character without an entry gets a default one stored in the map, so later lookups find
        // it and the loop needs no special case.
        if (it == mGlyphs.end())
            it = mGlyphs.insert(key, GlyphInfo());
        const GlyphInfo &glyph = it.value();
        GlyphPlacement placement;
        placement.x = pen + glyph.bearing.x();
        // For now y is the glyph's top measured upwards from the baseline; the second loop flips
        // it once the highest top of the whole text is known.
        placement.y = glyph.bearing.y();
        placement.w = glyph.size.x();
        placement.h = glyph.size.y();
        placement.texture = glyph.texture;
        out.append(placement);
        minBottom = std::min(minBottom, int(glyph.bearing.y() - glyph.size.y()));
        maxTop = std::max(maxTop, int(glyph.bearing.y()));
        // The advance counts in 64ths, so the shift drops it to whole units: 640 moves the pen by
        // 10.
        pen += glyph.advance >> 6;
    }
    // Empty text stops here, before the starting extremes of -99999 and 99999 could enter the
    // scale.
    if (out.isEmpty())
        return;
    // The text's own glyphs set the scale, so "a" and "Ag" are both stretched to the asked height.
    // With a top of 40 and a bottom of -9 this gives 50, and a height of 0.4 makes s 0.008. The
    // added 1 keeps the divisor above zero when the glyphs have no height.
    const int textHeight = maxTop - minBottom + 1;
    const double s = double(height) / textHeight;
    const double totalWidth = pen * s;
    double shift = 0.0;
    // 0 centres the text on x0, 2 ends it there, and other values start it there. A pen of 100 at
    // s = 0.008 is 0.8 wide, so centring shifts it left by 0.4.
    if (alignment == 0)
        shift = totalWidth / 2.0;
    else if (alignment == 2)
        shift = totalWidth;
    for (GlyphPlacement &p : out) {
        p.x = s * p.x + x0 - shift;
        // With the highest top at 40, a glyph whose top is at 30 starts 10 units lower, which is
        // 0.08 below y0 at s = 0.008.
        p.y = s * (maxTop - p.y) + y0;
        p.w = s * p.w;
        p.h = s * p.h;
    }
}

// Layout y becomes z, so the box lies flat at y = 0. It is extended and not reset, so the caller
// passes in a fresh one to measure a single text.
void OrvixScene::extendBoundsByGlyphs(BoundingBox &box, const GlyphPlacements &glyphs)
{
    for (const GlyphPlacement &g : glyphs) {
        box.extend(float(g.x), 0.0f, float(g.y));
        box.extend(float(g.x + g.w), 0.0f, float(g.y));
        box.extend(float(g.x), 0.0f, float(g.y + g.h));
        box.extend(float(g.x + g.w), 0.0f, float(g.y + g.h));
    }
}

bool OrvixScene::anyRoomWallBorder()
{
    return std::any_of(modelRegistry.spaces.models.cbegin(), modelRegistry.spaces.models.cend(),
                       [](const SpaceModel *room) { return room->wallBorderVisible; });
}

// Compares names and not pointers, so two objects with the same name both count as current. A null
// on either side gives false.
bool OrvixScene::isCurrentObject(const SceneObject *obj) const
{
    return currentObject && obj && currentObject->name == obj->name;
}

// The vertex buffer must be bound before the attribute calls, because each of them records the
// buffer bound at that moment. The caller's vertex array object has to be bound as well, since it
// stores the result.
void OrvixScene::bindMeshAttributes(QOpenGLBuffer *vertexBuffer, QOpenGLShaderProgram *program)
{
    if (!vertexBuffer || !program)
        return;
    vertexBuffer->bind();
    // Eleven floats a vertex: position at byte 0, colour at 20 and normal at 32, with the 8 bytes
    // from 12 to 19 left unread. This has to match how the mesh buffers are filled.
    const int stride = 44;
    program->enableAttributeArray("a_position");
    program->setAttributeBuffer("a_position", GL_FLOAT, 0, 3, stride);
    program->enableAttributeArray("a_color");
    program->setAttributeBuffer("a_color", GL_FLOAT, 20, 3, stride);
    program->enableAttributeArray("a_normal");
    program->setAttributeBuffer("a_normal", GL_FLOAT, 32, 3, stride);
    // Model meshes carry no texture coordinates for the scene's texture paths.
    program->disableAttributeArray("a_texcoord");
}

// Draws each mesh with its own primitive and index type through one vertex array object, made on
// first use and pointed at every mesh in turn. It needs a current GL context and the program
// already bound.
void OrvixScene::drawMeshList(MakeGeo3D *model, QOpenGLShaderProgram *program)
{
    if (!model || !program)
        return;
    model->ensureGlBuffers();
    if (!mMeshVao) {
        mMeshVao = new QOpenGLVertexArrayObject;
        mMeshVao->create();
    }
    mMeshVao->bind();
    // With the attribute array disabled, the shader reads this constant for every vertex. It is
    // the same -1, -1 that untextured room surfaces carry. The location is -1 when the program
    // does not use the attribute.
    const int texcoord = program->attributeLocation("a_texcoord");
    if (texcoord >= 0)
        program->setAttributeValue(texcoord, -1.0f, -1.0f);
    for (const MakeGeo3D::GLBufferPtr &mesh : model->mGlBuffers) {
        const MakeGeo3D::GLBufferPtr keep = mesh;
        // Both buffers are required: the draw call passes a null offset, which means the start of
        // the bound index buffer and would be read as a client address if none were bound.
        if (!keep || keep->indexCount <= 0 || !keep->indexBuffer || !keep->vertexBuffer)
            continue;
        bindMeshAttributes(keep->vertexBuffer, program);
        keep->indexBuffer->bind();
        glDrawElements(GLenum(keep->primitive), keep->indexCount, GLenum(keep->indexType), nullptr);
        keep->indexBuffer->release();
    }
    mMeshVao->release();
}

// ---------------------------------------------------------------- text steps

void OrvixScene::bindGlyph(QOpenGLTexture *texture, int glyphUnit)
{
    // A glyph without a texture unbinds the unit, so the previous glyph's image is not drawn in
    // its place. Text is sampled through texFloor, which stays set to this unit afterwards, so a
    // draw that wants another unit there must set it again.
    glActiveTexture(GLenum(GL_TEXTURE0 + glyphUnit));
    if (texture)
        texture->bind();
    else
        glBindTexture(GL_TEXTURE_2D, 0);
    if (mUniforms && mSceneProgram)
        mSceneProgram->setUniformValue(mUniforms->texFloor, glyphUnit);
}

// Fills the owner's vertex list with as many glyphs as fit, uploads it, draws each glyph with its
// own texture, and starts again for the rest. With room for 12 vertices and 6 to a glyph, five
// glyphs go out in batches of 2, 2 and 1. run.append must add to the very list run.vertices points
// to, since the splitting is done by watching that list's size.
void OrvixScene::drawGlyphRun(const GlyphPlacements &glyphs, const GlyphRun &run, int glyphUnit)
{
    if (!run.vertices || !run.obj || !run.obj->isCreated() || !run.append || !run.upload)
        return;
    // The smaller of the two limits, so neither the owner's own limit nor the size of the GL
    // buffer is exceeded.
    const int capacity = std::min(run.capacity, run.obj->vertexCapacity());
    int next = 0;
    QVector<int> starts;
    while (next < glyphs.size()) {
        run.vertices->clear();
        starts.clear();
        // As many glyphs as the buffer takes; at least one, so this ends.
        while (next < glyphs.size()) {
            const int before = run.vertices->size();
            run.append(glyphs.at(next));
            // The glyph that went over is taken back out and opens the next batch. If it is the
            // first in its batch it stays, because dropping it would repeat the same step forever.
            if (run.vertices->size() > capacity && !starts.isEmpty()) {
                run.vertices->resize(before);
                break;
            }
            starts.append(before);
            ++next;
        }
        // One extra entry marks the end, so glyph k covers the vertices from starts[k] to starts[k
        // + 1].
        starts.append(run.vertices->size());
        // Each batch overwrites the last one in the same buffer, so it has to be uploaded and
        // drawn before the next is filled.
        run.upload();
        run.obj->vertexArray.bind();
        // With next at 4 and starts holding 0, 6 and 12, the batch has two glyphs and begins at
        // glyph 2.
        const int first = next - (starts.size() - 1);
        for (int k = 0; k + 1 < starts.size(); ++k) {
            // Cuts off a lone glyph that is larger than the buffer. A glyph that added no vertices
            // gives 0 and is skipped, yet still holds its place so textures stay matched.
            const int count = std::min(starts.at(k + 1), capacity) - starts.at(k);
            if (count <= 0)
                continue;
            bindGlyph(glyphs.at(first + k).texture, glyphUnit);
            glDrawArrays(run.mode, starts.at(k), count);
        }
        run.obj->vertexArray.release();
    }
}

// Lays the glyphs flat in the model's xz plane, facing up, with layout y as z; the model matrix
// then moves or stands them up. Blending is left to the caller.
void OrvixScene::drawFloorGlyphs(QOpenGLShaderProgram *program, const GlyphPlacements &glyphs,
                                 const QMatrix4x4 &model, const QColor &color, int glyphUnit)
{
    if (!mTextQuadGL.isCreated() || glyphs.isEmpty())
        return;
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    program->setUniformValue(u.mvpMatrix, view->mProjection * view->mView * model);
    program->setUniformValue(u.modelMatrix, model);
    program->setUniformValue(u.objectType, int(OBJT_TEXT_LABEL));
    const float r = float(color.redF()), g = float(color.greenF()), b = float(color.blueF());
    GlyphRun run;
    run.vertices = &mTextQuadVertices;
    run.obj = &mTextQuadGL;
    run.capacity = mTextQuadCapacity;
    run.mode = GL_TRIANGLES;
    run.append = [&](const GlyphPlacement &p) {
        const float x = float(p.x), y = float(p.y), w = float(p.w), h = float(p.h);
        // Two separate triangles a glyph, so that several glyphs fit in one upload. Layout y grows
        // downwards, so v = 0 goes with the top edge.
        const float corners[6][4] = {{x, y, 0, 0},         {x, y + h, 0, 1},     {x + w, y, 1, 0},
                                     {x + w, y, 1, 0},     {x, y + h, 0, 1},     {x + w, y + h, 1, 1}};
        for (const auto &c : corners) {
            GLVertex v;
            v.setPosition(c[0], 0.0f, c[1]);
            v.setColor(r, g, b);
            v.setNormal(0.0f, 1.0f, 0.0f);
            v.setTexcoord(c[2], c[3]);
            mTextQuadVertices.append(v);
        }
    };
    run.upload = [this] {
        uploadVertexList(&mTextQuadGL, mTextQuadVertices, mTextQuadCapacity, "OrvixScene", "text quads");
    };
    drawGlyphRun(glyphs, run, glyphUnit);
}

// Writes the four wall names on the floor for the current space, and turns blending off again at
// the end.
void OrvixScene::drawFloorWords(QOpenGLShaderProgram *program, int glyphUnit)
{
    if (!currentSpace || !currentSpace->floorTextVisible)
        return;
    program->setUniformValue(mUniforms->isVisible, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float w = globalSettings.roomWidth;
    const float d = globalSettings.roomDepth;
    struct Word {
        const char *text;
        QVector3D at;
        float yaw;
    };
    // The centre of each word is 0.3 in from its wall: in a room 6 deep, Front sits at z = -2.7. A
    // yaw of -90 turns the text's downward direction from +z to -x, so the foot of Left points at
    // the left wall.
    const Word words[4] = {{"Front", {0.0f, 0.001f, -d / 2 + 0.3f}, 0.0f},
                           {"Back", {0.0f, 0.001f, d / 2 - 0.3f}, 0.0f},
                           {"Left", {-w / 2 + 0.3f, 0.001f, 0.0f}, -90.0f},
                           {"Right", {w / 2 - 0.3f, 0.001f, 0.0f}, 90.0f}};
    GlyphPlacements glyphs;
    for (const Word &word : words) {
        QMatrix4x4 model;
        model.translate(word.at);
        if (!qFuzzyIsNull(word.yaw))
            model.rotate(word.yaw, 0.0f, 1.0f, 0.0f);
        // Starting at -0.2 with a height of 0.4 centres the word on its position, so turning it
        // does not move it off that spot.
        layoutText(QString::fromLatin1(word.text), 0.0f, -0.2f, 0.4f, glyphs, 0);
        drawFloorGlyphs(program, glyphs, model, currentSpace->textColor, glyphUnit);
    }
    glDisable(GL_BLEND);
}

QVector<RulerMark> OrvixScene::rulerMarks(int refType, float w, float h, float d, bool heights)
{
    QVector<RulerMark> marks;
    // One run of numbers from `start` towards `end` in whole metres; integer
    // steps, since a float accumulator would drift on long rooms.
    auto run = [&marks](int axis, float start, float end, int firstNumber) {
        const float step = end >= start ? 1.0f : -1.0f;
        int n = firstNumber;
        for (int k = 0;; ++k) {
            const float t = start + step * float(k);
            // The small tolerance keeps a mark that falls exactly on the end from being lost to
            // rounding.
            if ((step > 0 && t > end + 1e-4f) || (step < 0 && t < end - 1e-4f))
                break;
            marks.append({axis, t, n});
            n += step > 0 ? 1 : -1;
        }
    };
    if (refType == RefCenter) {
        run(2, 0.0f, d / 2, 0);
        // Starts at -1 because the run before has already placed the zero; starting at 0 would
        // print it twice.
        run(2, -1.0f, -d / 2, -1);
    } else {
        run(2, -d / 2, d / 2, 0);
    }
    // Only RefFrontLeft counts x from the left wall; the other types have x = 0 in the middle of
    // the room.
    if (refType == RefFrontLeft) {
        run(0, -w / 2, w / 2, 0);
    } else {
        run(0, 0.0f, w / 2, 0);
        run(0, -1.0f, -w / 2, -1);
    }
    if (heights)
        run(1, 0.0f, h, 0);
    return marks;
}

// Places each mark just outside the room's edges, lying flat or standing up according to the view.
// It needs a valid room, and leaves blending as the caller set it.
void OrvixScene::drawRulers(QOpenGLShaderProgram *program, SpaceModel *room, int glyphUnit)
{
    const float w = globalSettings.roomWidth;
    const float h = globalSettings.roomHeight;
    const float d = globalSettings.roomDepth;
    // Relies on the order of the view constants: ViewTop and everything after it count as flat
    // views, which get height marks even when no wall border is shown.
    const bool twoD = mCurrentView >= ViewTop;
    const QColor colors[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 255, 255)};
    GlyphPlacements glyphs;
    for (const RulerMark &mark : rulerMarks(room->refCoordType, w, h, d, anyRoomWallBorder() || twoD)) {
        const float t = mark.t;
        QMatrix4x4 m;
        if (mark.axis == 2) { // along the left edge
            if (mCurrentView == ViewSide) {
                m.translate(-w / 2, -0.15f, t);
                // A pitch of 90 stands the flat text up facing +z, and the yaw of -90 then turns
                // it to face -x, reading along +z. The marks below without a yaw keep facing +z.
                m.rotate(QQuaternion::fromEulerAngles(90.0f, -90.0f, 0.0f));
            } else {
                m.translate(-w / 2 - 0.15f, 0.0f, t);
            }
        } else if (mark.axis == 0) { // along the back edge
            if (mCurrentView == ViewTop) {
                m.translate(t, 0.0f, d / 2 + 0.15f);
            } else {
                m.translate(t, -0.15f, d / 2);
                m.rotate(QQuaternion::fromEulerAngles(90.0f, 0.0f, 0.0f));
            }
        } else { // up the back right corner
            if (mCurrentView == ViewSide) {
                m.translate(w / 2, t, d / 2 + 0.15f);
                m.rotate(QQuaternion::fromEulerAngles(90.0f, -90.0f, 0.0f));
            } else {
                m.translate(w / 2 + 0.15f, t, d / 2);
                m.rotate(QQuaternion::fromEulerAngles(90.0f, 0.0f, 0.0f));
            }
        }
        // Half the height is taken off at the start, so the number is centred on its mark.
        layoutText(QStringLiteral("%1").arg(mark.n), 0.0f, -0.075f, 0.15f, glyphs, 0);
        // The axis picks the colour: x red, y green and z cyan.
        drawFloorGlyphs(program, glyphs, m, colors[mark.axis], glyphUnit);
    }
}

// Draws X, Y and Z one at a time through the room's single label buffer. Only the object type is
// set here, so the caller must already have set the matrices.
void OrvixScene::drawAxisLetters(QOpenGLShaderProgram *program, SpaceModel *room, int glyphUnit)
{
    if (!room->labelGLObj)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program->setUniformValue(mUniforms->objectType, int(OBJT_TEXT_LABEL));
    GlyphPlacements glyphs;
    const char *letters[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        layoutText(QString::fromLatin1(letters[k]), 0.0f, 0.0f, 0.12f, glyphs, 2);
        if (glyphs.isEmpty())
            continue;
        const GlyphPlacement &p = glyphs.first();
        room->labelVertices.clear();
        room->buildGlyphQuad(p.x, p.y, p.w, p.h, k, 0.12f, mViewRotation);
        bindGlyph(p.texture, glyphUnit);
        room->bindLabelVAO();
        glDrawArrays(GL_TRIANGLE_STRIP, 0, std::min(int(room->labelVertices.size()), room->labelVertexCapacity));
        room->releaseLabelVAO();
    }
    glDisable(GL_BLEND);
}

// Draws the active labels, each with its own matrix: backing first, then the glyphs, then a border
// if its owner is the current object. Blending has to be on at entry, because a transparent label
// never switches it on itself, and it is still on afterwards.
void OrvixScene::drawLabels(QOpenGLShaderProgram *program, int glyphUnit)
{
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    const QMatrix4x4 PV = view->mProjection * view->mView;
    GlyphPlacements glyphs;
    for (LabelModel *label : modelRegistry.labels.models) {
        if (!label->isActive() || !label->textGLObj)
            continue;
        program->setUniformValue(u.mvpMatrix, PV * label->labelMatrix);
        program->setUniformValue(u.modelMatrix, label->labelMatrix);
        layoutText(label->expandTextMacros(), 0.0f, 0.0f, label->fontSize, glyphs, label->alignment);
        if (!label->transparent) {
            // A fresh box for each label, so the backing fits this text alone.
            BoundingBox extent;
            extendBoundsByGlyphs(extent, glyphs);
            program->setUniformValue(u.objectType, int(OBJT_BLOCK_BORDER));
            glDisable(GL_BLEND);
            label->buildBackgroundQuad(extent);
            label->uploadBackground();
            label->bindBackgroundVAO();
            glDrawArrays(GL_TRIANGLE_STRIP, 0, std::min(int(label->backgroundVertices.size()), 4));
            label->releaseBackgroundVAO();
            glEnable(GL_BLEND);
        }
        // The backing has changed the object type, so it is set back before the glyphs.
        program->setUniformValue(u.objectType, int(OBJT_TEXT_LABEL));
        BoundingBox drawn;
        for (const GlyphPlacement &p : glyphs) {
            const QVector3D p0(float(p.x), 0.0f, float(p.y));
            const QVector3D p1(float(p.x + p.w), 0.0f, float(p.y));
            const QVector3D p2(float(p.x + p.w), 0.0f, float(p.y + p.h));
            const QVector3D p3(float(p.x), 0.0f, float(p.y + p.h));
            // The label's one quad is refilled and uploaded for each glyph, so every glyph must be
            // drawn before the next is built.
            label->buildGlyphQuad(p0, p1, p2, p3);
            label->uploadVertices();
            bindGlyph(p.texture, glyphUnit);
            label->bindTextVAO();
            glDrawArrays(GL_TRIANGLE_STRIP, 0, std::min(int(label->glyphVertices.size()), label->glyphCapacity));
            label->releaseTextVAO();
            for (const QVector3D &c : {p0, p1, p2, p3})
                drawn.extend(c.x(), c.y(), c.z());
        }
        // The stored bounds and the view quads that depend on them are renewed only when the
        // extents differ. An exact comparison is enough, as unchanged text gives the same numbers.
        // Empty text is left out because its box was never extended.
        if (!glyphs.isEmpty() && (drawn.minX != label->bounds.minX || drawn.maxX != label->bounds.maxX ||
                                  drawn.minZ != label->bounds.minZ || drawn.maxZ != label->bounds.maxZ ||
                                  drawn.minY != label->bounds.minY || drawn.maxY != label->bounds.maxY))
        {
            label->bounds.copyExtentsFrom(drawn);
            updateLabelViewQuads(label);
        }
        // Comes after the bounds are renewed, so the border fits the text drawn in this pass.
        if (isCurrentObject(label->owner)) {
            program->setUniformValue(u.objectType, int(OBJT_BLOCK_BORDER));
            label->buildBorderLines(label->bounds);
            label->uploadBorder();
            label->bindBorderVAO();
            glDrawArrays(GL_LINE_STRIP, 0, std::min(int(label->borderVertices.size()), label->borderCapacity));
            label->releaseBorderVAO();
        }
    }
}

// Draws one text of a projector. Position 0 is the name label and 1 to 8 are the projection data;
// anything else is ignored. All of them share one vertex list, so a text does not survive the next
// call.
void OrvixScene::drawProjectorGlyphs(QOpenGLShaderProgram *program, ProjectorModel *prj, const GlyphPlacements &glyphs,
                                     float height, int glyphUnit, int labelPos)
{
    Q_UNUSED(program)
    if (labelPos < 0 || labelPos > 8)
        return;
    GlyphRun run;
    run.vertices = &prj->mProjDataTextVertices;
    run.obj = prj->mProjDataTextGLObj;
    run.capacity = prj->mMaxPjnDataTextVerts;
    run.append = [&](const GlyphPlacement &p) {
        prj->appendPjnDataTextQuad(QRectF(p.x, p.y, p.w, p.h), mCurrentView, height, labelPos);
    };
    run.upload = [prj] { prj->uploadPjnDataTextMesh(); };
    drawGlyphRun(glyphs, run, glyphUnit);
}

// Shows the name of each active projector that asks for it or is highlighted. In the scene view it
// is drawn in an overlay at the projector's place on screen, and in the other views through a
// matrix from the projector itself.
void OrvixScene::drawProjectorNameLabels(QOpenGLShaderProgram *program, int glyphUnit)
{
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    const QRectF vp = view->mViewport;
    const double hs = sceneRect().height();
    const QMatrix4x4 identity;
    GlyphPlacements glyphs;
    for (ProjectorModel *prj : modelRegistry.projectors.models) {
        if (!prj->isActive() || !(prj->mShowNameLabel || prj->mHighlighted))
            continue;
        // In the scene view the text shrinks as the far plane moves out: 0.1 below 120, 0.07 below
        // 240 and 0.05 from there on.
        const float height = mCurrentView == ViewScene
                                 ? (globalSettings.farPlane < 120.0f ? 0.1f
                                                                     : (globalSettings.farPlane < 240.0f ? 0.07f : 0.05f))
                                 : kPjnDataTextHeight;
        layoutText(prj->getName(), 0.0f, 0.0f, height, glyphs, 1);
        BoundingBox bounds;
        extendBoundsByGlyphs(bounds, glyphs);
        QMatrix4x4 model;
        QMatrix4x4 normal;
        QMatrix4x4 background;
        QMatrix4x4 pv = view->mProjection * view->mView;
        if (mCurrentView == ViewScene) {
            // The label hangs at the projector's place on screen, in the overlay.
            QPointF centre;
            worldToScreen(prj->position, identity, centre);
            // Converts window pixels to overlay units, where the viewport spans -5 to 5 across and
            // 0 to 10 up. In a viewport of 1000 by 600 that fills the window, a projector at pixel
            // 750, 150 lands at x = 2.5, y = 7.5. The backing goes 10 pixels lower, to about 7.33.
            const double x = -5.0 - ((vp.x() - centre.x()) / vp.width()) * 10.0;
            model.translate(float(x), float(((hs - vp.y() - centre.y()) / vp.height()) * 10.0), 0.0f);
            background.translate(float(x), float(((hs - vp.y() - centre.y() - 10.0) / vp.height()) * 10.0), 0.0f);
            pv = mLabelOverlayProjection * mLabelOverlayView;
        } else {
            prj->calcNameLabelMatrices(model, normal, mCurrentView, height);
            background = model;
        }
        // Outside the scene view the backing is drawn whatever the flag says, and this branch is
        // also where modelMatrix2 gets the matrix that the text after it uses.
        if (prj->mNameLabelBgVisible || mCurrentView != ViewScene) {
            program->setUniformValue(u.modelMatrix2, mCurrentView == ViewScene ? identity : normal);
            // Rebuilt every frame (it follows the text), written only when it moved.
            const GLVertexList before = prj->mNameLabelBgVertices;
            prj->createNameLabelBgMesh(bounds, mCurrentView);
            const GLVertexList &after = prj->mNameLabelBgVertices;
            // The sizes are compared first, so memcmp runs only on lists of equal length and
            // cannot read past the end of the old one.
            if (after.size() != before.size()
                || std::memcmp(after.constData(), before.constData(), size_t(after.size()) * sizeof(GLVertex)) != 0)
                prj->uploadNameLabelBgMesh();
            glDisable(GL_BLEND);
            program->setUniformValue(u.objectType, int(OBJT_BLOCK_BORDER));
            program->setUniformValue(u.mvpMatrix, pv * background);
            program->setUniformValue(u.modelMatrix, background);
            prj->bindNameLabelBgVao();
            glDrawArrays(GL_TRIANGLE_STRIP, 0, std::min(int(prj->mNameLabelBgVertices.size()), prj->mMaxNameLabelBgVerts));
            prj->releaseNameLabelBgVao();
        }
        program->setUniformValue(u.objectType, int(OBJT_TEXT_LABEL));
        glEnable(GL_BLEND);
        program->setUniformValue(u.mvpMatrix, pv * model);
        program->setUniformValue(u.modelMatrix, model);
        drawProjectorGlyphs(program, prj, glyphs, height, glyphUnit, 0);
        // Put back to the identity so this projector's matrix does not carry over into later
        // draws.
        program->setUniformValue(u.modelMatrix2, identity);
    }
}

// Draws the measurements of each active projector that shows its projection data. The model matrix
// is the identity, so the quads are built directly in world coordinates.
void OrvixScene::drawProjectionDataTexts(QOpenGLShaderProgram *program, int glyphUnit)
{
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    const QMatrix4x4 identity;
    GlyphPlacements glyphs;
    for (ProjectorModel *prj : modelRegistry.projectors.models) {
        if (!prj->isActive() || !prj->mShowPjnData)
            continue;
        program->setUniformValue(u.mvpMatrix, view->mProjection * view->mView);
        program->setUniformValue(u.modelMatrix, identity);
        program->setUniformValue(u.objectType, int(OBJT_TEXT_LABEL));
        struct Text {
            QString text;
            int position;
            bool shown;
        };
        // All eight strings are built before shown is tested, so the text methods also run for
        // values that end up hidden. The number is the position passed on to drawProjectorGlyphs.
        const Text texts[] = {{prj->pjnDistanceText(), 8, true},
                              {prj->topWidthText(), 2, true},
                              {prj->bottomWidthText(), 4, prj->showBottomWidthText()},
                              {prj->leftHeightText(), 1, true},
                              {prj->rightHeightText(), 3, prj->showRightHeightText()},
                              {prj->bottomHeightText(), 5, true},
                              {prj->leftWallDistanceText(), 6, true},
                              {prj->backWallDistanceText(), 7, true}};
        for (const Text &t : texts) {
            if (!t.shown)
                continue;
            layoutText(t.text, 0.0f, 0.0f, kPjnDataTextHeight, glyphs, 0);
            drawProjectorGlyphs(program, prj, glyphs, kPjnDataTextHeight, glyphUnit, t.position);
        }
    }
}

// The quads are built with the current view rotation, so they have to be refilled whenever the
// view turns.
void OrvixScene::drawMeasureGlyphs(QOpenGLShaderProgram *program, MeasureModel *measure, const GlyphPlacements &glyphs,
                                   float height, int glyphUnit)
{
    Q_UNUSED(program)
    GlyphRun run;
    run.vertices = &measure->glyphVertices;
    run.obj = measure->glObj;
    run.capacity = measure->vertexCapacity;
    run.append = [&](const GlyphPlacement &p) {
        measure->appendGlyphQuad(p.x, p.y, p.w, p.h, height, mViewRotation);
    };
    run.upload = [measure] { measure->uploadGlyphQuads(); };
    drawGlyphRun(glyphs, run, glyphUnit);
}

// Goes through the measures of every space, not just the current one, and skips those that are
// hidden or have no mesh or GL object yet.
void OrvixScene::drawMeasureDistances(QOpenGLShaderProgram *program, int glyphUnit)
{
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    GlyphPlacements glyphs;
    for (SpaceModel *room : modelRegistry.spaces.models) {
        for (MeasureModel *measure : room->measures) {
            if (!measure->visible || !measure->isMeshLoaded() || !measure->glObj)
                continue;
            program->setUniformValue(u.mvpMatrix, view->mProjection * view->mView);
            program->setUniformValue(u.modelMatrix, QMatrix4x4());
            program->setUniformValue(u.objectType, int(OBJT_TEXT_LABEL));
            layoutText(measure->getDistanceText(), 0.0f, 0.0f, 0.12f, glyphs, 1);
            drawMeasureGlyphs(program, measure, glyphs, 0.12f, glyphUnit);
        }
    }
}

// Index 0 is the width text and 1 the height text. Both use the same vertex list, so the first is
// drawn completely before the second is laid out. Screens that are not flat are ignored.
void OrvixScene::drawFlatScreenGlyphs(QOpenGLShaderProgram *program, ScreenShapeModel *screen,
                                      const GlyphPlacements &glyphs, float height, int glyphUnit, int labelIndex)
{
    Q_UNUSED(program)
    auto *flat = dynamic_cast<FlatScreenModel *>(screen);
    if (!flat || !flat->mSizeLabelGLObj)
        return;
    GlyphRun run;
    run.vertices = &flat->mSizeLabelVertices;
    run.obj = flat->mSizeLabelGLObj;
    run.capacity = flat->mSizeLabelCapacity;
    run.append = [&](const GlyphPlacement &p) {
        flat->appendSizeLabelGlyph(p.x, p.y, p.w, p.h, height, labelIndex);
    };
    run.upload = [flat] { flat->uploadSizeLabelGlyphs(); };
    drawGlyphRun(glyphs, run, glyphUnit);
}

void OrvixScene::drawFlatScreenSizeLabels(QOpenGLShaderProgram *program, int glyphUnit)
{
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    GlyphPlacements glyphs;
    for (ScreenShapeModel *screen : modelRegistry.screens.models) {
        auto *flat = dynamic_cast<FlatScreenModel *>(screen);
        if (!flat || !flat->isActive() || !flat->mShowSizeLabel)
            continue;
        program->setUniformValue(u.mvpMatrix, view->mProjection * view->mView);
        program->setUniformValue(u.modelMatrix, QMatrix4x4());
        program->setUniformValue(u.objectType, int(OBJT_TEXT_LABEL));
        layoutText(flat->getWidthText(), 0.0f, 0.0f, 0.12f, glyphs, 0);
        drawFlatScreenGlyphs(program, flat, glyphs, 0.12f, glyphUnit, 0);
        layoutText(flat->getHeightText(), 0.0f, 0.0f, 0.12f, glyphs, 0);
        drawFlatScreenGlyphs(program, flat, glyphs, 0.12f, glyphUnit, 1);
    }
}

// The height is not used; the bar's width is passed instead, as the offset of the text. The index
// 0, 1 or 2 stands for the top, bottom or middle value.
void OrvixScene::drawLegendGlyphs(QOpenGLShaderProgram *program, HeatMapLegend *legend, const GlyphPlacements &glyphs,
                                  float height, int glyphUnit, int valueIndex)
{
    Q_UNUSED(program)
    Q_UNUSED(height)
    GlyphRun run;
    run.vertices = &legend->labelVertices;
    run.obj = legend->labelObj;
    run.capacity = legend->labelVertexCapacity;
    run.mode = GL_TRIANGLES;
    run.append = [&](const GlyphPlacement &p) {
        legend->appendLabelGlyph(p.x, p.y, p.w, p.h, legend->barWidth, valueIndex);
    };
    run.upload = [legend] { legend->uploadLabelGlyphs(); };
    drawGlyphRun(glyphs, run, glyphUnit);
}

// Draws the colour bar, then dark backings, then the three value texts, all with the matrices set
// for the bar, so labels and backings are placed in the bar's own coordinates. All early returns
// come before the depth test is switched off, so it is always switched on again.
void OrvixScene::drawLegend(QOpenGLShaderProgram *program, int glyphUnit)
{
    if (!mLegend || mCurrentView == ViewTop || mCurrentView == ViewSide || mCurrentView == ViewFront)
        return;
    // The range every analysed screen is coloured by; no lit point, no legend.
    const HeatMapRange range = heatMapRange(mLegend->mode);
    if (!range.valid)
        return;
    // Stored before the three texts are fetched further down. With no valid range the method has
    // already returned and the old values stay.
    mLegend->maximum = range.maximum;
    mLegend->minimum = range.minimum;
    if (mLegend->barVertices.isEmpty() || !mLegend->barObj)
        return;
    const SceneUniforms &u = *mUniforms;
    const ViewCamera *view = currentView();
    const QRectF vp = view->mViewport;
    const double hs = sceneRect().height();
    // Measured from the window's top edge in overlay units, ten to the viewport's height. When the
    // viewport fills the window this is 10 - 1.87 = 8.13, and the x below becomes -4.97.
    const double barBottom = ((hs - vp.y()) / vp.height()) * 10.0 - 1.8 - 0.07;
    QMatrix4x4 model;
    model.translate(float(-5.0 - (vp.x() / vp.width()) * 10.0 + 0.03), float(barBottom), 0.0f);
    const QMatrix4x4 pv = mLegendOverlayProjection * mLegendOverlayView;
    program->setUniformValue(u.mvpMatrix, pv * model);
    program->setUniformValue(u.modelMatrix, model);
    program->setUniformValue(u.objectType, int(OBJT_COLOR_MAP));
    mLegend->bindBarVAO();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, std::min(int(mLegend->barVertices.size()), mLegend->barVertexCapacity));
    mLegend->releaseBarVAO();

    // Each label's line on a whole pixel: between two pixel rows a glyph's
    // top row would be lost. The rows are those of the viewport as GL has
    // it, cut to whole pixels: with the exact one the labels of some window
    // widths still fell between two rows.
    const float textHeight = 0.06f;
    const float offset = mLegend->barWidth;
    const double glY = int(vp.y());
    const double glHeight = int(vp.height());
    for (int k = 0; k < 3; ++k) {
        // Cleared first, so a viewport without height keeps no shift from an earlier frame and the
        // division below is never by zero.
        mLegend->labelShift[k] = 0.0f;
        if (glHeight <= 0.0)
            continue;
        const double row = glY + (barBottom + double(mLegend->labelLine(k, offset))) / 10.0 * glHeight;
        mLegend->labelShift[k] = float((std::floor(row) - row) * 10.0 / glHeight);
    }
    GlyphPlacements glyphs[3];
    float widths[3] = {0.0f, 0.0f, 0.0f};
    // The order top, bottom, middle has to match the index used for the shifts, the widths and
    // drawLegendGlyphs.
    const QString texts[3] = {mLegend->getTopText(), mLegend->getBottomText(), mLegend->getMidText()};
    for (int k = 0; k < 3; ++k) {
        layoutText(texts[k], 0.0f, 0.0f, textHeight, glyphs[k], 1);
        // The text starts at 0, so the furthest right edge is its width. An empty text keeps 0.
        for (const GlyphPlacement &g : qAsConst(glyphs[k]))
            widths[k] = std::max(widths[k], float(g.x + g.w));
    }

    // Over everything drawn before (the room's lines run behind them), on a
    // dark backing.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    mLegend->buildLabelBackings(widths, textHeight, offset);
    if (mLegend->backingObj && !mLegend->backingVertices.isEmpty()) {
        // The backings still use the colour map object type set for the bar. Alpha goes back to 1
        // right after them, so the texts and later draws are not dimmed.
        program->setUniformValue(u.alpha, 0.75f);
        mLegend->bindBackingVAO();
        glDrawArrays(GL_TRIANGLES, 0,
                     std::min(int(mLegend->backingVertices.size()), mLegend->backingVertexCapacity));
        mLegend->releaseBackingVAO();
        program->setUniformValue(u.alpha, 1.0f);
    }
    program->setUniformValue(u.objectType, int(OBJT_TEXT_LABEL));
    for (int k = 0; k < 3; ++k)
        drawLegendGlyphs(program, mLegend, glyphs[k], textHeight, glyphUnit, k);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}
