#include "SurfaceFormat.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

void setViewSurfaceFormat(int samples)
{
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    if (samples > 0)
        format.setSamples(samples);
    QSurfaceFormat::setDefaultFormat(format);
    // The views share textures and buffers, so every context joins one group.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
