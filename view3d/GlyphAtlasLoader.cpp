/*
 * Opens a font with FreeType, renders the character codes one by one and uploads each rendered
 * bitmap as its own texture, recorded in the caller's atlas together with the metrics needed to
 * place it. The library, the face and the GL context are all obtained before the atlas is touched,
 * so an early failure returns with its entries intact. The atlas owns the textures through raw
 * pointers: loading deletes those it replaces, and releaseGlyphAtlas() deletes the rest.
 */
#include "GlyphAtlasLoader.h"

#include "core/AppPaths.h"
#include "core/MessageHelpers.h"
#include "core/Logging.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
constexpr int glyphPixelHeight = 48;
constexpr int glyphCodeCount = 128;
} // namespace

// Empty for every status but FontNotLoaded, so the other failures carry no text for the user.
QString GlyphAtlasResult::message() const
{
    if (status != FontNotLoaded)
        return QString();
    return QStringLiteral("ERROR::FREETYPE: Failed to load font (%1)").arg(fontPath);
}

QString glyphFontPath()
{
    return appFilePath(QStringLiteral("OmbraSans-Regular.ttf"));
}

GlyphAtlasResult loadGlyphAtlas(GlyphAtlas &atlas, const QString &fontPath)
{
    GlyphAtlasResult result;
    result.fontPath = fontPath;

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        qCDebug(lcView3d) << "ERROR::FREETYPE: Could not init FreeType Library";
        result.status = GlyphAtlasResult::NoFreeType;
        result.glyphCount = atlas.size();
        return result;
    }

    FT_Face face = nullptr;
    // FreeType calls return 0 on success, so a nonzero result is the failure branch. From here on
    // each exit also has to free what was opened before it, the face before its library.
    if (FT_New_Face(library, fontPath.toUtf8().constData(), 0, &face)) {
        qCDebug(lcView3d) << "ERROR::FREETYPE: Failed to load font";
        FT_Done_FreeType(library);
        result.status = GlyphAtlasResult::FontNotLoaded;
        result.glyphCount = atlas.size();
        return result;
    }
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context) {
        qCDebug(lcView3d) << "loadGlyphAtlas: no current GL context";
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        result.status = GlyphAtlasResult::NoContext;
        result.glyphCount = atlas.size();
        return result;
    }
    // A width of 0 tells FreeType to use the height for both directions.
    FT_Set_Pixel_Sizes(face, 0, glyphPixelHeight);

    QOpenGLFunctions *f = context->functions();
    // The alignment is shared state of the context, so it is saved here and put back after the
    // loop. With the default of 4, a glyph 5 pixels wide would be read as 8 bytes per row and come
    // out sheared.
    GLint previousAlignment = 4;
    f->glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // Bitmap rows are byte-aligned.
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    for (int c = 0; c < glyphCodeCount; ++c) {
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER)) {
            qCDebug(lcView3d) << "c = " << c << " -> " << "ERROR::FREETYTPE: Failed to load Glyph";
            // A code that fails is skipped: an entry it already had stays, and the status remains
            // Loaded.
            continue;
        }
        const FT_GlyphSlot g = face->glyph;
        auto *texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
        texture->create();
        texture->bind();
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, GLsizei(g->bitmap.width), GLsizei(g->bitmap.rows), 0, GL_RED,
                        GL_UNSIGNED_BYTE, g->bitmap.buffer);
        // Just level 0 is uploaded, so the filter must be one without mipmaps, or the texture
        // would be incomplete.
        texture->setMinificationFilter(QOpenGLTexture::Linear);
        texture->setMagnificationFilter(QOpenGLTexture::Linear);
        texture->setWrapMode(QOpenGLTexture::ClampToEdge);
        texture->release();

        GlyphInfo info;
        info.texture = texture;
        info.size = QVector2D(float(g->bitmap.width), float(g->bitmap.rows));
        info.bearing = QVector2D(float(g->bitmap_left), float(g->bitmap_top));
        // FreeType gives the advance in 1/64 pixel and it is stored unconverted: 1536 means 24
        // pixels. Size and bearing are in whole pixels.
        info.advance = int(g->advance.x);
        const char key = char(c);
        auto existing = atlas.find(key);
        // insert() overwrites the entry, and the old texture pointer would be lost with it, so the
        // texture is deleted first.
        if (existing != atlas.end())
            delete existing->texture;
        atlas.insert(key, info);
    }

    f->glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    result.glyphCount = atlas.size();
    return result;
}

// NoFreeType and NoContext also return false here; loadGlyphAtlas() has merely logged them.
bool reportGlyphAtlasFailure(const GlyphAtlasResult &result)
{
    if (!result.fontFailed())
        return false;
    showProductMessage(result.message());
    return true;
}

void releaseGlyphAtlas(GlyphAtlas &atlas)
{
    for (const GlyphInfo &info : qAsConst(atlas))
        delete info.texture;
    // Emptying the map drops the dangling pointers, so a second call finds nothing to delete.
    atlas.clear();
}
