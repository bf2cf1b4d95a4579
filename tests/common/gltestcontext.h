#pragma once
// A real GL context on an offscreen surface with a program that has the four
// vertex attributes, for tests of buffer set-up and uploads.

#include "core/OpenGLObj.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QVector>
#include <memory>

class GLTestContext
{
public:
    // Creates and makes current the context and links the program; the
    // reason is in `error` when it fails.
    bool init();
    bool makeCurrent();
    void doneCurrent();
    void release();

    // The first `count` vertices of a record's buffer as the GPU holds them.
    QVector<GLVertex> readBack(OpenGLObj *obj, int count);
    GLenum glError();

    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLShaderProgram> program;
    QString error;
};
