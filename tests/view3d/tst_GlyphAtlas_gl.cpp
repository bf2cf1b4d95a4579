/*
 * Loads a glyph atlas from a font file once, in a GL context of its own, and checks what came out
 * of it. The tests share that atlas and its load result: one checks the range of keys, one reads
 * the textures back from GL texel by texel, and the last sets a failed load of its own beside the
 * shared good one. Clean-up empties the atlas while the context still exists.
 */
#include "testregistry.h"
#include "gltestcontext.h"
#include "testsupport.h"

#include "core/MessageHelpers.h"
#include "view3d/GlyphAtlasLoader.h"

#include <QOpenGLFunctions>
#include <QOpenGLTexture>
#include <QtTest>

class TestGlyphAtlas : public QObject
{
    Q_OBJECT
    GLTestContext mGL;
    GlyphAtlas mAtlas;
    GlyphAtlasResult mResult;

private slots:
    void initTestCase()
    {
        QVERIFY2(mGL.init(), qPrintable(mGL.error));
        QVERIFY2(QFile::exists(glyphFontPath()), qPrintable(glyphFontPath()));
        mResult = loadGlyphAtlas(mAtlas, glyphFontPath());
    }

    void cleanupTestCase()
    {
        // Deleting textures needs their context to be current, so this comes before the atlas is
        // released and the context goes last.
        mGL.makeCurrent();
        releaseGlyphAtlas(mAtlas);
        QVERIFY(mAtlas.isEmpty());
        mGL.release();
    }

    void everyAsciiCodeHasAnEntry()
    {
        QCOMPARE(mResult.status, GlyphAtlasResult::Loaded);
        QCOMPARE(mResult.glyphCount, 128);
        QCOMPARE(mAtlas.size(), 128);
        // a code of 128 or above would be a negative key
        QCOMPARE(int(mAtlas.firstKey()), 0);
        // With 128 distinct keys, the lowest 0 and the highest 127, no code in between can be
        // missing.
        QCOMPARE(int(mAtlas.lastKey()), 127);
        QVERIFY(mAtlas.value(' ').advance > 0);
    }

    void lettersRasteriseIntoTextures_data()
    {
        QTest::addColumn<char>("code");
        for (char c : {'A', 'g', 'W', 'm', '7', '%'})
            QTest::newRow(QByteArray(1, c).constData()) << c;
    }

    void lettersRasteriseIntoTextures()
    {
        QFETCH(char, code);
        const GlyphInfo glyph = mAtlas.value(code);
        QVERIFY(glyph.texture && glyph.texture->isCreated());
        QVERIFY(glyph.size.x() > 0 && glyph.size.y() > 0);
        QVERIFY(glyph.size.y() <= 64);
        // The advance counts 64ths of a pixel: a glyph 40 pixels wide must advance by at least
        // 1280, which is 20 pixels.
        QVERIFY(glyph.advance >= 64 * int(glyph.size.x()) / 2);

        // the texture holds the bitmap's size and some coverage
        auto getLevel = reinterpret_cast<void(QOPENGLF_APIENTRYP)(GLenum, GLint, GLenum, GLint *)>(
            mGL.context->getProcAddress("glGetTexLevelParameteriv"));
        auto getImage = reinterpret_cast<void(QOPENGLF_APIENTRYP)(GLenum, GLint, GLenum, GLenum, void *)>(
            mGL.context->getProcAddress("glGetTexImage"));
        // QOpenGLFunctions covers only the calls shared with OpenGL ES 2.0, so these two are
        // looked up by name, which can give null.
        QVERIFY(getLevel && getImage);
        QOpenGLFunctions *f = mGL.context->functions();
        glyph.texture->bind();
        GLint width = 0, height = 0, format = 0;
        getLevel(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        getLevel(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        getLevel(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        QCOMPARE(width, int(glyph.size.x()));
        QCOMPARE(height, int(glyph.size.y()));
        QCOMPARE(format, GLint(GL_RED));
        QByteArray pixels(width * height, '\0');
        // By default GL pads each row it writes to a multiple of 4 bytes; a glyph 30 wide would
        // take 32 bytes a row and run past the buffer.
        f->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        getImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        glyph.texture->release();
        QCOMPARE(f->glGetError(), GLenum(GL_NO_ERROR));
        int covered = 0;
        for (char p : qAsConst(pixels))
            covered += p != 0;
        // More than a tenth must be non-zero: at least 81 texels of a 20 x 40 glyph.
        QVERIFY(covered > width * height / 10);
    }

    void missingFontIsReported()
    {
        const QString path = QStringLiteral("/nonexistent/OmbraSans-Regular.ttf");
        GlyphAtlas atlas;
        // Must be registered before the load; the test also fails if the message never comes.
        QTest::ignoreMessage(QtDebugMsg, "ERROR::FREETYPE: Failed to load font");
        const GlyphAtlasResult result = loadGlyphAtlas(atlas, path);
        QVERIFY(result.fontFailed());
        QVERIFY(atlas.isEmpty());

        QString title, text;
        // Answers with the default button and keeps the texts. It refers to locals of this
        // function, so it must not be called after the return.
        setMessageResponder([&](const QString &t, const QString &m, int, int defaultButton) {
            title = t;
            text = m;
            return defaultButton;
        });
        QVERIFY(reportGlyphAtlasFailure(result));
        testsupport::initTestEnvironment();
        QCOMPARE(title, QStringLiteral("Trelvo"));
        QCOMPARE(text, QStringLiteral("ERROR::FREETYPE: Failed to load font (/nonexistent/OmbraSans-Regular.ttf)"));
        QVERIFY(!reportGlyphAtlasFailure(mResult));
    }
};

TRELVO_TEST(TestGlyphAtlas, "GlyphAtlas")
#include "tst_GlyphAtlas_gl.moc"
