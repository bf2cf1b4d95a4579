#pragma once
// Rasterises the character codes 0 to 127 of a TrueType font into one
// single-channel texture each, for the texts drawn inside the 3D view.

#include "core/GlyphInfo.h"

#include <QString>

struct GlyphAtlasResult {
    enum Status { Loaded, NoFreeType, FontNotLoaded, NoContext };
    Status status = Loaded;
    QString fontPath;
    int glyphCount = 0; // entries in the atlas afterwards

    bool fontFailed() const { return status == FontNotLoaded; }
    // The text the user is shown when the font cannot be loaded.
    QString message() const;
};

// The interface font that lies next to the program.
QString glyphFontPath();

// Fills `atlas` from the font at `fontPath` with 48-pixel glyphs; needs a GL
// context current. An existing entry is replaced (its texture deleted).
// Without FreeType, the font or a context the atlas is left as it was.
GlyphAtlasResult loadGlyphAtlas(GlyphAtlas &atlas, const QString &fontPath);

// Shows the product message for a font that could not be loaded and returns
// true; the caller then ends the program. False for any other result.
bool reportGlyphAtlasFailure(const GlyphAtlasResult &result);

// Deletes every texture of the atlas and empties it; needs the context current.
void releaseGlyphAtlas(GlyphAtlas &atlas);
