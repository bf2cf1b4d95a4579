#include "glpagefixture.h"
#include "testregistry.h"

#include "core/BlockModel.h"
#include "core/GeometryRecords.h"
#include "core/MakeGeo3D.h"
#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"
#include "view3d/HeatMapLegend.h"
#include "view3d/OrvixScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

// The real 3D view in a window under Xvfb: set-up, the default scene, a
// projector lighting a screen with a block's shadow, the brightness heat map
// with its legend, and text. Frames are written as PNG files into the build
// tree for a look.
class TestOrvixScene : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    ProjectorModel *mPrj = nullptr;
    FlatScreenModel *mScreen = nullptr;
    BlockModel *mBlock = nullptr;

    OrvixScene *scene() const { return mPage->scene(); }

    // What the user sees: the window as the X server shows it. The second
    // frame shows what the analysis of the first found.
    QImage frame(const QString &name, bool analysis = true)
    {
        return glpage::frame(mPage, name, analysis);
    }

    QPoint pixelOf(const QVector3D &p) const { return glpage::pixelOf(scene(), p); }

    static int brightness(const QImage &image, const QPoint &p)
    {
        const QColor c = image.pixelColor(p);
        return c.red() + c.green() + c.blue();
    }

    // The screen on the front wall and the plain projector before it; made
    // by the first function that needs them.
    void addScreenAndProjector()
    {
        if (mScreen)
            return;
        mScreen = glpage::addFlatScreen(scene(), "Screen");
        mPrj = glpage::addPlainProjector(scene(), "Projector", QVector3D(0.0f, 1.25f, 0.0f));
    }

    // A box between projector and screen, in the image's right half.
    void addBlocker()
    {
        if (!mBlock)
            mBlock = glpage::addBox(scene(), "Blocker", QVector3D(0.6f, 1.05f, -2.0f));
    }

private slots:
    void initTestCase()
    {
        glpage::newRoot();
        mPage = new MainPage;
        QVERIFY(glpage::show(mPage, QSize(1280, 800)));
    }

    void cleanupTestCase()
    {
        glpage::closePage(mPage);
    }

    void setUpGivesAProjectorLimit()
    {
        QVERIFY2(scene()->setupError().isEmpty(), qPrintable(scene()->setupError()));
        qInfo() << "projector limit on this driver:" << globalSettings.projectorLimit;
        QVERIFY(globalSettings.projectorLimit > 0);
        QCOMPARE(globalSettings.textureProjectionLimit, globalSettings.projectorLimit);
        QVERIFY(scene()->mGlyphs.value('A').texture);

        // The driver takes the depth maps of that many projectors in one
        // array (asked through a proxy: nothing is allocated).
        mPage->glWidget()->makeCurrent();
        QOpenGLFunctions_3_3_Core *gl =
            mPage->glWidget()->context()->versionFunctions<QOpenGLFunctions_3_3_Core>();
        QVERIFY(gl);
        gl->glTexImage3D(GL_PROXY_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT32F, globalSettings.depthMapWidth,
                         globalSettings.depthMapHeight, globalSettings.projectorLimit, 0, GL_DEPTH_COMPONENT,
                         GL_FLOAT, nullptr);
        GLint layers = 0;
        gl->glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH, &layers);
        mPage->glWidget()->doneCurrent();
        QCOMPARE(int(layers), globalSettings.projectorLimit);
    }

    void defaultSceneRenders()
    {
        QCOMPARE(modelRegistry.spaces.size(), 1);
        QCOMPARE(modelRegistry.blocks.size(), 1);
        QCOMPARE(modelRegistry.cameras.size(), 1);
        QCOMPARE(modelRegistry.lightings.size(), 1);
        const QImage image = frame("default-scene");
        QVERIFY(!image.isNull());
        // The room's lines and the human block stand out from the background.
        const QColor background = currentSpace->backgroundColor;
        int differing = 0;
        for (int y = 0; y < image.height(); y += 8)
            for (int x = 0; x < image.width(); x += 8)
                differing += image.pixelColor(x, y).rgb() != background.rgb();
        QVERIFY2(differing > 100, qPrintable(QString::number(differing)));
    }

    void projectorLightsTheScreenAndTheBlockCastsAShadow()
    {
        addScreenAndProjector();

        // The image on the screen plane at z = -5, from the optics.
        const QVector3D lens = mPrj->getLensPosition();
        const float d = lens.z() - mScreen->position.z();
        QRectF rect;
        mPrj->calcImageRect(rect, d);
        const float z = mScreen->position.z() + 0.01f;
        auto world = [&](double fx, double fy) {
            return QVector3D(lens.x() + float(rect.left() + fx * rect.width()),
                             lens.y() + float(rect.top() + fy * rect.height()), z);
        };

        QImage lit = frame("projector-on-screen");
        const int inside = brightness(lit, pixelOf(world(0.25, 0.5)));
        const int outside = brightness(lit, pixelOf(world(-0.15, 0.5)));
        QVERIFY2(inside > outside + 60, qPrintable(QString("%1 %2").arg(inside).arg(outside)));
        // The lit area ends at the image's edges.
        QVERIFY(brightness(lit, pixelOf(world(0.03, 0.5))) > outside + 60);
        QVERIFY(brightness(lit, pixelOf(world(1.1, 0.5))) + 60 < inside);

        // A block between projector and screen shades part of the image.
        addBlocker();
        const QImage shaded = frame("projector-with-shadow");
        // the shadow's centre: the block's centre seen from the lens, on the screen
        const QVector3D blockCentre = mBlock->position + QVector3D(0.2f, 0.2f, -0.2f);
        const QVector3D dir = (blockCentre - lens).normalized();
        const QVector3D shadowPoint = lens + dir * ((z - lens.z()) / dir.z());
        const int inShadow = brightness(shaded, pixelOf(shadowPoint));
        const int stillLit = brightness(shaded, pixelOf(world(0.2, 0.8)));
        QVERIFY2(stillLit > inShadow + 60, qPrintable(QString("%1 %2").arg(stillLit).arg(inShadow)));

        // The shadow has the size the block is drawn with: rays passing 5 cm
        // beside the drawn box, yet through the mesh at its unscaled size,
        // reach the screen.
        const BoundingBox &raw = mBlock->mesh->mBounds;
        QVector3D lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (int k = 0; k < 8; ++k) {
            const QVector3D corner = mBlock->meshMatrix.map(QVector3D((k & 1) ? raw.maxX : raw.minX,
                                                                      (k & 2) ? raw.maxY : raw.minY,
                                                                      (k & 4) ? raw.maxZ : raw.minZ));
            lo = QVector3D(std::min(lo.x(), corner.x()), std::min(lo.y(), corner.y()), std::min(lo.z(), corner.z()));
            hi = QVector3D(std::max(hi.x(), corner.x()), std::max(hi.y(), corner.y()), std::max(hi.z(), corner.z()));
        }
        const QVector3D mid = (lo + hi) / 2.0f;
        const QVector3D unscaledLo = mBlock->modelMatrix.map(QVector3D(raw.minX, raw.minY, raw.minZ));
        const QVector3D unscaledHi = mBlock->modelMatrix.map(QVector3D(raw.maxX, raw.maxY, raw.maxZ));
        const QVector3D beside[] = {QVector3D(lo.x() - 0.05f, mid.y(), mid.z()),
                                    QVector3D(hi.x() + 0.05f, mid.y(), mid.z()),
                                    QVector3D(mid.x(), lo.y() - 0.05f, mid.z()),
                                    QVector3D(mid.x(), hi.y() + 0.05f, mid.z())};
        const QRect view(QPoint(0, 0), shaded.size());
        int checked = 0;
        for (const QVector3D &q : beside) {
            const bool inUnscaled = q.x() > unscaledLo.x() && q.x() < unscaledHi.x() && q.y() > unscaledLo.y()
                && q.y() < unscaledHi.y();
            const QVector3D ray = (q - lens).normalized();
            const QVector3D onScreen = lens + ray * ((z - lens.z()) / ray.z());
            const double fx = (onScreen.x() - lens.x() - rect.left()) / rect.width();
            const double fy = (onScreen.y() - lens.y() - rect.top()) / rect.height();
            if (!inUnscaled || fx < 0.05 || fx > 0.95 || fy < 0.05 || fy > 0.95 || !view.contains(pixelOf(onScreen)))
                continue;
            const int beside = brightness(shaded, pixelOf(onScreen));
            QVERIFY2(beside > inShadow + 60, qPrintable(QString("%1 %2").arg(beside).arg(inShadow)));
            ++checked;
        }
        QVERIFY(checked > 0);
    }

    // Only active projectors reach the shader: with the first projector
    // switched off, the second one (nearer the screen, so a smaller image)
    // lights its own image through its own depth map, and nothing else.
    void switchedOffProjectorLeavesTheOthersLight()
    {
        addScreenAndProjector();
        addBlocker();
        // The block in the middle of the first image, then (below) between
        // the two lenses: behind the second projector.
        const QVector3D blockWas = mBlock->position;
        mBlock->position = QVector3D(-0.2f, 1.05f, -1.5f);
        mBlock->updateModelMatrix();
        frame("block-in-first-image");
        ProjectorModel *second = glpage::addPlainProjector(scene(), "Second", QVector3D(0.0f, 1.25f, -2.5f));
        mPrj->owner->setActive(false);

        const float z = mScreen->position.z() + 0.01f;
        auto imagePoint = [z](const ProjectorModel *prj, double fx, double fy) {
            const QVector3D lens = prj->getLensPosition();
            QRectF rect;
            prj->calcImageRect(rect, lens.z() - z);
            return QVector3D(lens.x() + float(rect.left() + fx * rect.width()),
                             lens.y() + float(rect.top() + fy * rect.height()), z);
        };
        const QImage image = frame("second-projector-only");
        // Seen from the first lens this direction meets the block, which
        // stands behind the second projector: a light read through the first
        // projector's depth map would be shadowed here.
        const QVector3D lensA = mPrj->getLensPosition();
        const QVector3D lensB = second->getLensPosition();
        const QVector3D dir = mBlock->position + QVector3D(0.2f, 0.3f, 0.0f) - lensA;
        const QVector3D target = lensB + dir * ((z - lensB.z()) / dir.z());
        QRectF rect;
        second->calcImageRect(rect, lensB.z() - z);
        const QPointF inImage((target.x() - lensB.x() - rect.left()) / rect.width(),
                              (target.y() - lensB.y() - rect.top()) / rect.height());
        QVERIFY2(QRectF(0.1, 0.1, 0.8, 0.8).contains(inImage), qPrintable(QString("%1 %2").arg(inImage.x()).arg(inImage.y())));
        const int lit = brightness(image, pixelOf(target));
        // inside the first projector's image, outside the second one's
        const int dark = brightness(image, pixelOf(imagePoint(mPrj, 0.1, 0.5)));
        QVERIFY2(lit > dark + 60, qPrintable(QString("%1 %2").arg(lit).arg(dark)));

        mPrj->owner->setActive(true);
        second->owner->setActive(false);
        mBlock->position = blockWas;
        mBlock->updateModelMatrix();
    }

    // A projection texture shows on the screen, and a new picture replaces it
    // on the next frame (the picture is copied into the view's texture array
    // only when it changes).
    void projectionTexturePictureIsReplaced()
    {
        addScreenAndProjector();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QColor colours[2] = {QColor(255, 0, 0), QColor(0, 0, 255)};
        const char *names[2] = {"red", "blue"};
        const QVector3D lens = mPrj->getLensPosition();
        const float z = mScreen->position.z() + 0.01f;
        QRectF rect;
        mPrj->calcImageRect(rect, lens.z() - z);
        const QPoint centre = pixelOf(QVector3D(lens.x() + float(rect.left() + 0.25 * rect.width()),
                                                lens.y() + float(rect.center().y()), z));
        for (int k = 0; k < 2; ++k) {
            QImage picture(64, 40, QImage::Format_RGB32);
            picture.fill(colours[k]);
            const QString path = dir.filePath(QString("%1.png").arg(names[k]));
            QVERIFY(picture.save(path));
            mPage->glWidget()->makeCurrent();
            QVERIFY(mPrj->loadProjectionTextureFile(path));
            mPrj->mTextureVisible = true;
            const QColor c = QImage(frame(QString("projection-texture-%1").arg(names[k]))).pixelColor(centre);
            const int wanted = k == 0 ? c.red() : c.blue();
            const int other = k == 0 ? c.blue() : c.red();
            QVERIFY2(wanted > other + 60, qPrintable(c.name()));
        }
        mPage->glWidget()->makeCurrent();
        mPrj->loadProjectionTextureFile(QString());
        mPrj->mTextureVisible = false;
    }

    // The name label's background is built every frame but written only when
    // it moves: it is there on the first frame and stays on the next ones.
    void projectorNameLabelStaysDrawn()
    {
        addScreenAndProjector();
        const QImage without = frame("name-label-off", false);
        mPrj->mShowNameLabel = true;
        mPrj->mNameLabelBgVisible = true;
        const QImage first = frame("name-label-on", false);
        const QImage second = frame("name-label-again", false);
        mPrj->mShowNameLabel = false;
        mPrj->mNameLabelBgVisible = false;
        const int changed = glpage::differingPixels(first, without);
        QVERIFY2(changed > 100, qPrintable(QString::number(changed)));
        QCOMPARE(second, first);
    }

    // The block's shadow gives the heat map a range.
    void brightnessHeatMapAndLegend()
    {
        addScreenAndProjector();
        addBlocker();
        mScreen->mLayoutPrjs.append(mPrj);
        mScreen->mGraphOn = true;
        mScreen->mAnalyzeGraph = ANALYZE_BRIGHTNESS;
        scene()->mLegend->mode = ANALYZE_BRIGHTNESS;
        scene()->mLegend->rebuildBar();
        scene()->mLegend->resetMatrix();
        const QImage image = frame("brightness-heat-map");
        QVERIFY(scene()->mLegend->maximum > scene()->mLegend->minimum);
        QVERIFY(scene()->mLegend->getTopText().endsWith(" nit"));
        QVERIFY(scene()->mLegend->getBottomText().endsWith(" nit"));
        qInfo() << "legend:" << scene()->mLegend->getTopText() << scene()->mLegend->getMidText()
                << scene()->mLegend->getBottomText();
        // The bar stands in the view's top left corner: coloured, not background.
        int coloured = 0;
        for (int y = 0; y < image.height() / 3; ++y)
            for (int x = 0; x < image.width() / 6; ++x) {
                const QColor c = image.pixelColor(x, y);
                coloured += c.saturation() > 80 || c.value() > 200;
            }
        QVERIFY2(coloured > 50, qPrintable(QString::number(coloured)));
        mScreen->mGraphOn = false;
        mScreen->mLayoutPrjs.clear();
    }

    void textGlyphsRender()
    {
        currentSpace->floorTextVisible = false;
        const QImage without = frame("floor-text-off", false);
        currentSpace->floorTextVisible = true;
        const QImage with = frame("floor-text-on", false);
        // "Front" on the floor near the front wall
        const QPoint p = pixelOf(QVector3D(0.0f, 0.0f, -globalSettings.roomDepth / 2 + 0.3f));
        int changed = 0;
        for (int y = p.y() - 30; y <= p.y() + 30; ++y)
            for (int x = p.x() - 80; x <= p.x() + 80; ++x)
                if (QRect(QPoint(0, 0), with.size()).contains(x, y))
                    changed += with.pixel(x, y) != without.pixel(x, y);
        QVERIFY2(changed > 20, qPrintable(QString::number(changed)));

        // A text is written to the buffer once and each glyph drawn from its
        // own range: the same picture as with one write per glyph.
        const int capacity = scene()->mTextQuadCapacity;
        scene()->mTextQuadCapacity = 6;
        const QImage glyphByGlyph = frame("floor-text-glyph-by-glyph", false);
        scene()->mTextQuadCapacity = capacity;
        QCOMPARE(glyphByGlyph, with);
    }
};

TRELVO_TEST(TestOrvixScene, "OrvixScene")
#include "tst_OrvixScene_gl.moc"
