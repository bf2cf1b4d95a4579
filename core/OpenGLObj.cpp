/*
 * Holds vertex data on the graphics card from set-up to release. create allocates the buffer once
 * and records the attribute layout in the vertex array; write and uploadVertexList then replace
 * bytes within that capacity, and bindVAO and releaseVAO bracket the drawing. The calls that touch
 * the buffer need a current OpenGL context, and writing also depends on create having succeeded,
 * which isCreated reports.
 */
#include "OpenGLObj.h"
#include "Logging.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <cstddef>

namespace {
constexpr int kStride = int(sizeof(GLVertex));
const char *const kAttributes[4] = {"a_position", "a_color", "a_normal", "a_texcoord"};
// Three floats of 4 bytes precede each following field, so the offsets are 0, 12, 24 and 36 within
// the 44-byte stride.
const int kOffsets[4] = {int(offsetof(GLVertex, position)), int(offsetof(GLVertex, color)),
                         int(offsetof(GLVertex, normal)), int(offsetof(GLVertex, texcoord))};
const int kSizes[4] = {3, 3, 3, 2};
} // namespace

OpenGLObj::OpenGLObj() = default;

OpenGLObj::~OpenGLObj()
{
    // GPU objects can only be freed with a context current; without one
    // (e.g. at exit after the view is gone) they died with their context.
    if (!QOpenGLContext::currentContext()) {
        // A texture not yet created has no GPU object, so deleting it needs no context.
        if (texture && !texture->isCreated())
            delete texture;
        return;
    }
    if (texture) {
        if (texture->isCreated())
            texture->destroy();
        delete texture;
        texture = nullptr;
    }
    if (vertexBuffer.isCreated())
        vertexBuffer.destroy();
    if (vertexArray.isCreated())
        vertexArray.destroy();
}

// The vertex buffer must be bound by the caller: OpenGL ties each attribute pointer to the buffer
// bound at the time of the call.
void OpenGLObj::setAttributePointers(QOpenGLShaderProgram *program)
{
    if (!program)
        return;
    for (int i = 0; i < 4; ++i) {
        const int location = program->attributeLocation(kAttributes[i]);
        // A program that does not use an attribute reports -1 for it; the others are still set.
        if (location < 0)
            continue;
        program->enableAttributeArray(location);
        program->setAttributeBuffer(location, GL_FLOAT, kOffsets[i], kSizes[i], kStride);
    }
}

bool OpenGLObj::create(QOpenGLShaderProgram *program, QOpenGLWidget *widget, const void *data, int bytes)
{
    if (widget)
        widget->makeCurrent();
    if (!QOpenGLContext::currentContext()) {
        qCDebug(lcCore) << "&&** OpenGLObj : buf create fail (no current context)";
        return false;
    }
    if (!vertexBuffer.create()) {
        qCDebug(lcCore) << "&&** OpenGLObj : buf create fail";
        return false;
    }
    vertexBuffer.bind();
    vertexBuffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    vertexBuffer.allocate(data, qMax(0, bytes));
    mCapacity = qMax(0, bytes);
    mCreated = true;

    // The vertex array is optional. Without one the attribute pointers are not remembered, and
    // bindVAO does nothing.
    vertexArray.create();
    if (vertexArray.isCreated())
        vertexArray.bind();
    setAttributePointers(program);
    // The vertex array is released before the buffer so that later bindings do not alter its
    // recorded state.
    if (vertexArray.isCreated())
        vertexArray.release();
    vertexBuffer.release();
    return true;
}

int OpenGLObj::write(int offset, const void *data, int bytes)
{
    if (!mCreated || !data || bytes <= 0 || offset < 0)
        return 0;
    if (!QOpenGLContext::currentContext()) {
        qCDebug(lcCore) << "OpenGLObj::write: no current GL context, nothing written";
        return 0;
    }
    int count = bytes;
    if (offset + count > mCapacity) {
        // With a capacity of 440, writing 88 bytes at offset 396 keeps 44; an offset of 440 or
        // more keeps none.
        count = qMax(0, mCapacity - offset);
        qCDebug(lcCore) << "OpenGLObj::write: cut" << bytes << "bytes at offset" << offset
                 << "to the capacity of" << mCapacity;
    }
    if (count == 0)
        return 0;
    vertexBuffer.bind();
    vertexBuffer.write(offset, data, count);
    vertexBuffer.release();
    return count;
}

void OpenGLObj::bindAttributes(QOpenGLShaderProgram *program)
{
    setAttributePointers(program);
}

void recreateGLObj(OpenGLObj *&obj, QOpenGLShaderProgram *program, QOpenGLWidget *widget, int vertexCapacity)
{
    // The old record goes before create makes the widget's context current, so its GPU objects are
    // freed only if a context is current already.
    delete obj;
    obj = new OpenGLObj;
    obj->create(program, widget, nullptr, vertexCapacity * int(sizeof(GLVertex)));
}

void bindVAO(OpenGLObj *obj)
{
    if (obj && obj->isCreated() && obj->vertexArray.isCreated())
        obj->vertexArray.bind();
}

void releaseVAO(OpenGLObj *obj)
{
    if (obj && obj->isCreated() && obj->vertexArray.isCreated())
        obj->vertexArray.release();
}

int uploadVertexList(OpenGLObj *obj, const GLVertexList &vertices, int capacity, const char *owner,
                     const char *what)
{
    if (!obj || !obj->isCreated())
        return 0;
    if (!QOpenGLContext::currentContext()) {
        qCDebug(lcCore) << owner << what << "upload skipped: no current GL context";
        return 0;
    }
    // The smaller limit wins: with a capacity of 100, a record of 80 and 90 vertices, 80 are
    // written.
    const int fits = qMin(capacity, obj->vertexCapacity());
    const int count = qMin(vertices.size(), fits);
    if (count < vertices.size())
        qCDebug(lcCore) << owner << what << "cut from" << vertices.size() << "to" << count << "vertices";
    if (count > 0)
        obj->write(0, vertices.constData(), count * int(sizeof(GLVertex)));
    return count;
}
