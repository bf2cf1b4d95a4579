/*
 * Sets up an OpenGL context without a window, using an offscreen surface, so tests can upload
 * vertices and read them back from the GPU. A successful init leaves the context current with the
 * program linked, and the other calls build on that. release frees the program and leaves the
 * context and surface to their owners.
 */
#include "gltestcontext.h"

#include <QOpenGLExtraFunctions>
#include <cstring>

bool GLTestContext::init()
{
    context.reset(new QOpenGLContext);
    if (!context->create()) {
        error = QStringLiteral("no OpenGL context");
        return false;
    }
    surface.reset(new QOffscreenSurface);
    // The surface takes the format the context really got, as the two must be compatible for
    // makeCurrent.
    surface->setFormat(context->format());
    surface->create();
    if (!makeCurrent()) {
        error = QStringLiteral("context cannot be made current");
        return false;
    }
    program.reset(new QOpenGLShaderProgram);
    program->addShaderFromSourceCode(QOpenGLShader::Vertex,
        "#version 330 core\n"
        "in vec3 a_position; in vec3 a_color; in vec3 a_normal; in vec2 a_texcoord;\n"
        "out vec3 c;\n"
        "void main() { c = a_color + a_normal + vec3(a_texcoord, 0.0); gl_Position = vec4(a_position, 1.0); }\n");
    program->addShaderFromSourceCode(QOpenGLShader::Fragment,
        "#version 330 core\nin vec3 c; out vec4 o; void main() { o = vec4(c, 1.0); }\n");
    if (!program->link()) {
        error = program->log();
        return false;
    }
    return true;
}

bool GLTestContext::makeCurrent()
{
    return context && context->makeCurrent(surface.get());
}

void GLTestContext::doneCurrent()
{
    if (context)
        context->doneCurrent();
}

void GLTestContext::release()
{
    // Deleting the program makes GL calls, so the context is made current first.
    if (context && makeCurrent())
        program.reset();
    doneCurrent();
}

QVector<GLVertex> GLTestContext::readBack(OpenGLObj *obj, int count)
{
    // If mapping fails, the caller gets count default vertices.
    QVector<GLVertex> out(count);
    if (!obj || count <= 0)
        return out;
    auto *f = context->extraFunctions();
    obj->vertexBuffer.bind();
    void *p = f->glMapBufferRange(GL_ARRAY_BUFFER, 0, count * int(sizeof(GLVertex)), GL_MAP_READ_BIT);
    if (p)
        std::memcpy(out.data(), p, count * sizeof(GLVertex));
    f->glUnmapBuffer(GL_ARRAY_BUFFER);
    obj->vertexBuffer.release();
    return out;
}

GLenum GLTestContext::glError()
{
    // Reading an error flag also clears it.
    return context->functions()->glGetError();
}
