#pragma once
// One rasterised character of the 3D view's glyph atlas.

#include <QMap>
#include <QVector2D>

class QOpenGLTexture;

struct GlyphInfo {
    QOpenGLTexture *texture = nullptr; // owned by the atlas
    QVector2D size;                    // bitmap width, height in pixels
    QVector2D bearing;                 // left and top offset from the pen on the baseline
    int advance = 0;                   // to the next pen position, 1/64 pixel
};

using GlyphAtlas = QMap<char, GlyphInfo>;
