#include "glpagefixture.h"
#include "testregistry.h"

#include "core/LayoutMath.h"
#include "core/ModelOf.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "mainpage/MainPage.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CurvedScreenModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FlatScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HorseshoeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/RoundcaveModel.h"
#include "view3d/OrvixScene.h"

#include <QPainter>
#include <QPolygonF>
#include <QtTest>
#include <algorithm>

Q_DECLARE_METATYPE(StickToWall)

namespace {

// Convex hull of points (monotone chain), counter-clockwise.
QPolygonF convexHull(QVector<QPointF> points)
{
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    if (points.size() < 3)
        return QPolygonF(points);
    auto cross = [](const QPointF &o, const QPointF &a, const QPointF &b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    QVector<QPointF> hull(2 * points.size());
    int k = 0;
    for (int i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (int i = points.size() - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return QPolygonF(hull);
}

// Pixels that differ between two frames, split by whether they lie within
// 3 pixels of the region.
struct Split {
    int inside = 0;
    int outside = 0;
};

Split splitChanges(const QImage &a, const QImage &b, const QPolygonF &region)
{
    Split s;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            bool near = false;
            for (int dy = -3; dy <= 3 && !near; dy += 3) {
                for (int dx = -3; dx <= 3 && !near; dx += 3)
                    near = region.containsPoint(QPointF(x + 0.5 + dx, y + 0.5 + dy), Qt::OddEvenFill);
            }
            (near ? s.inside : s.outside) += 1;
        }
    }
    return s;
}

// The frame with the region outlined in red, for a look.
void saveWithRegion(const QImage &frame, const QPolygonF &region, const QString &name)
{
    QImage marked = frame.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&marked);
    painter.setPen(Qt::red);
    painter.drawPolygon(region);
    painter.end();
    testsupport::saveTestFrame(marked, name + QStringLiteral(".png"));
}

} // namespace

// A screen turned onto a wall or by a yaw is drawn, shadowed and lit where
// its transform puts it: the place picking, the layout and the hit tests use.
class TestTurnedScreens : public QObject
{
    Q_OBJECT

    MainPage *mPage = nullptr;
    QList<SceneObject *> mMade;

    OrvixScene *scene() const { return mPage->scene(); }

    QImage drawAndGrab(const QString &name, bool analysis = false)
    {
        scene()->markSceneChanged();
        return glpage::frame(mPage, name, analysis);
    }

    // A screen on the wall, or free at the position turned by the angles (a
    // dome or cylinder pans by the yaw instead).
    ScreenShapeModel *addScreen(int type, StickToWall wall, const QVector3D &position, const QVector3D &turn)
    {
        auto *obj = new SceneObject(QStringLiteral("Turned"), SceneObjectType(type));
        rootObject->addChild(obj);
        mMade << obj;
        ScreenShapeModel *screen = nullptr;
        switch (type) {
        case ObjFlat: screen = new FlatScreenModel(obj); break;
        case ObjCurved: screen = new CurvedScreenModel(obj); break;
        case ObjPartialdome: screen = new PartialdomeModel(obj); break;
        case ObjHorseshoe:
            screen = new HorseshoeModel(obj);
            // small enough to stand by a side wall
            screen->mRadius = 1.5f;
            screen->mLegLength = 1.0f;
            screen->mHeight = 2.0f;
            break;
        case ObjRoundcave:
            screen = new RoundcaveModel(obj);
            screen->mWidth = 3.0f;
            screen->mDepth = 2.5f;
            break;
        case ObjCylinder:
            screen = new CylinderScreenModel(obj);
            screen->mRadius1 = 2.5f;
            screen->mRadius2 = 1.5f;
            // open at one side, so that the pan shows
            screen->mRingOpening = 30.0f;
            break;
        case ObjFulldome:
            screen = new FulldomeModel(obj);
            screen->mRingOpening = 30.0f;
            break;
        default: break;
        }
        if (!screen || !scene()->addScreen(obj, screen)) {
            delete screen;
            return nullptr;
        }
        if (wall != WallFree) {
            screen->setStickToWall(wall);
        } else {
            screen->mStickToWall = WallFree;
            screen->position = position;
            if (type == ObjCylinder || type == ObjFulldome)
                screen->mPan = turn.y();
            else
                screen->rotation = turn;
        }
        scene()->screenSizeChanged(obj);
        scene()->screenTransformChanged(obj);
        return screen;
    }

    // World point and normal of a flat or curved screen at fractions of its
    // width and height; false for other shapes.
    static bool surfacePoint(const ScreenShapeModel *screen, float wr, float hr, QVector3D *point, QVector3D *normal)
    {
        if (auto *flat = dynamic_cast<const FlatScreenModel *>(screen))
            flat->getSurfacePoint(point, normal, wr, hr);
        else if (auto *curved = dynamic_cast<const CurvedScreenModel *>(screen))
            curved->getSurfacePoint(point, normal, wr, hr);
        else
            return false;
        return true;
    }

    // Where the screen's meshes land in the view: the hull of the corners of
    // their local bounds carried by the screen's transform.
    QPolygonF expectedRegion(const ScreenShapeModel *screen) const
    {
        QVector3D lo(1e9f, 1e9f, 1e9f);
        QVector3D hi(-1e9f, -1e9f, -1e9f);
        for (const QVector<GLVertex> *list : {&screen->mVertices, &screen->mBackVertices}) {
            for (const GLVertex &v : *list) {
                const QVector3D p(v.position[0], v.position[1], v.position[2]);
                lo = QVector3D(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()), std::min(lo.z(), p.z()));
                hi = QVector3D(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()), std::max(hi.z(), p.z()));
            }
        }
        QVector<QPointF> corners;
        for (int k = 0; k < 8; ++k) {
            const QVector3D local((k & 1) ? hi.x() : lo.x(), (k & 2) ? hi.y() : lo.y(), (k & 4) ? hi.z() : lo.z());
            corners << QPointF(glpage::pixelOf(scene(), screen->mTransform.map(local)));
        }
        return convexHull(corners);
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

    // Each row's objects leave the scene's draws for the next row
    // (the screen list is short: its screens go, with their buffers).
    void cleanup()
    {
        scene()->clearGizmoTarget();
        currentObject = rootObject;
        mPage->glWidget()->makeCurrent();
        for (SceneObject *obj : qAsConst(mMade)) {
            obj->setActive(false);
            if (!obj->isScreen())
                continue;
            modelRegistry.screens.remove(modelOf<ScreenShapeModel>(obj));
            obj->model = nullptr;
            rootObject->deleteChild(obj);
        }
        mPage->glWidget()->doneCurrent();
        scene()->markSceneChanged();
        mMade.clear();
    }

    void drawnAndLitWhereItsTransformPutsIt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<StickToWall>("wall");
        QTest::addColumn<QVector3D>("position"); // of a free screen
        QTest::addColumn<QVector3D>("turn");     // of a free screen
        QTest::addColumn<bool>("aimed");         // a projector aimed at it must light it

        const QVector3D none;
        const int flat = ObjFlat;
        const int curved = ObjCurved;
        QTest::newRow("flat, front wall") << flat << WallFront << none << none << true;
        QTest::newRow("flat, left wall") << flat << WallLeft << none << none << true;
        QTest::newRow("flat, right wall") << flat << WallRight << none << none << true;
        QTest::newRow("flat, turned on the floor")
            << flat << WallFree << QVector3D(0.5f, 0.0f, -1.0f) << QVector3D(0.0f, 35.0f, 0.0f) << true;
        QTest::newRow("flat, tilted, turned and rolled")
            << flat << WallFree << QVector3D(0.0f, 0.5f, -2.0f) << QVector3D(-25.0f, 30.0f, 10.0f) << false;
        QTest::newRow("curved, left wall") << curved << WallLeft << none << none << true;
        QTest::newRow("curved, right wall") << curved << WallRight << none << none << false;
        QTest::newRow("curved, turned on the floor")
            << curved << WallFree << QVector3D(0.0f, 0.0f, -2.0f) << QVector3D(0.0f, -40.0f, 0.0f) << true;
        QTest::newRow("partial dome, left wall") << int(ObjPartialdome) << WallLeft << none << none << false;
        QTest::newRow("horseshoe, right wall") << int(ObjHorseshoe) << WallRight << none << none << false;
        QTest::newRow("round cave, turned")
            << int(ObjRoundcave) << WallFree << QVector3D(0.0f, 0.0f, -1.5f) << QVector3D(0.0f, 30.0f, 0.0f)
            << false;
        // these two carry their pan in the mesh: it must not be turned twice
        QTest::newRow("cylinder, panned")
            << int(ObjCylinder) << WallFree << QVector3D(0.0f, 0.0f, -1.0f) << QVector3D(0.0f, 60.0f, 0.0f)
            << false;
        QTest::newRow("full dome, panned")
            << int(ObjFulldome) << WallFree << QVector3D(0.0f, 0.0f, -1.0f) << QVector3D(0.0f, 60.0f, 0.0f)
            << false;
    }

    void drawnAndLitWhereItsTransformPutsIt()
    {
        QFETCH(int, type);
        QFETCH(StickToWall, wall);
        QFETCH(QVector3D, position);
        QFETCH(QVector3D, turn);
        QFETCH(bool, aimed);
        const QString name = QStringLiteral("turned-%1").arg(QString::fromLatin1(QTest::currentDataTag()))
                                 .replace(QRegExp(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        scene()->resetPerspective();
        ScreenShapeModel *screen = addScreen(type, wall, position, turn);
        QVERIFY(screen);

        screen->owner->setActive(false);
        const QImage without = drawAndGrab(name + "-without");
        screen->owner->setActive(true);
        const QImage with = drawAndGrab(name + "-with");
        const QPolygonF region = expectedRegion(screen);
        saveWithRegion(with, region, name + "-region");
        const Split drawn = splitChanges(with, without, region);
        QVERIFY2(drawn.inside > 1500, qPrintable(QString::number(drawn.inside)));
        QVERIFY2(drawn.outside <= 30, qPrintable(QString("%1 pixels drawn off its place").arg(drawn.outside)));

        if (!aimed)
            return;
        // A projector 2.5 m in front of a point right of the middle, facing it.
        QVector3D target;
        QVector3D normal;
        QVERIFY(surfacePoint(screen, 0.7f, 0.5f, &target, &normal));
        ProjectorModel *prj = glpage::addPlainProjector(scene(), QStringLiteral("Aimed"), target + 2.5f * normal);
        mMade << prj->owner;
        prj->mShowPjnBorder = false;
        prj->rotation = QVector3D(0.0f, calcYawByNormal(normal), 0.0f);
        scene()->prjPosEditChanged(prj, true);
        const QImage lit = drawAndGrab(name + "-lit", true);
        // the depth map holds the screen where it is drawn: the image's
        // centre lands on it
        QVERIFY2(prj->mProjCenterPoint.distanceToPoint(target) < 0.05f,
                 qPrintable(QString("centre at (%1, %2, %3), aimed at (%4, %5, %6)")
                                .arg(double(prj->mProjCenterPoint.x())).arg(double(prj->mProjCenterPoint.y()))
                                .arg(double(prj->mProjCenterPoint.z())).arg(double(target.x()))
                                .arg(double(target.y())).arg(double(target.z()))));
        prj->owner->setActive(false);
        const QImage unlit = drawAndGrab(name + "-unlit");
        const Split light = splitChanges(lit, unlit, region);
        QVERIFY2(light.inside > 1500, qPrintable(QString::number(light.inside)));
        QVERIFY2(light.outside <= 30, qPrintable(QString("%1 lit pixels off the screen").arg(light.outside)));
        const QPoint aimedPixel = glpage::pixelOf(scene(), target);
        QVERIFY(lit.rect().contains(aimedPixel));
        QVERIFY(lit.pixel(aimedPixel) != unlit.pixel(aimedPixel));
    }

    // The probe's cross lies on the surface where it was clicked (up to the
    // slight tilt toward a curved screen's centre of curvature).
    void probeMarkerLiesOnTheSurface_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<StickToWall>("wall");
        QTest::newRow("flat, right wall") << int(ObjFlat) << WallRight;
        QTest::newRow("curved, front wall") << int(ObjCurved) << WallFront;
        QTest::newRow("curved, left wall") << int(ObjCurved) << WallLeft;
        QTest::newRow("curved, right wall") << int(ObjCurved) << WallRight;
    }

    void probeMarkerLiesOnTheSurface()
    {
        QFETCH(int, type);
        QFETCH(StickToWall, wall);
        ScreenShapeModel *screen = addScreen(type, wall, QVector3D(), QVector3D());
        QVERIFY(screen);
        QVector3D point;
        QVector3D normal;
        QVERIFY(surfacePoint(screen, 0.7f, 0.4f, &point, &normal));
        scene()->buildProbeMarker(point, screen);
        QCOMPARE(scene()->mProbeMarkerVertices.size(), 4);
        for (const GLVertex &v : qAsConst(scene()->mProbeMarkerVertices)) {
            const QVector3D arm = QVector3D(v.position[0], v.position[1], v.position[2]) - point;
            // a tenth of its 5 cm arms
            QVERIFY2(std::abs(QVector3D::dotProduct(arm, normal.normalized())) < 0.005f,
                     qPrintable(QString("arm off the surface by %1 m")
                                    .arg(double(QVector3D::dotProduct(arm, normal.normalized())))));
        }
    }
};

TRELVO_TEST(TestTurnedScreens, "TurnedScreens")
#include "tst_TurnedScreens_gl.moc"
