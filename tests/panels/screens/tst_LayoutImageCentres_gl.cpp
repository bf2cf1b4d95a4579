#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/LayoutMath.h"
#include "core/ModelRegistry.h"
#include "panels/screens/ScreenPanelBase.h"
#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/CylinderScreenModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/PartialdomeModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"
#include "tree/SceneWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QVector<ShapeCase> &shapeCases()
{
    static const QVector<ShapeCase> cases = {
        {"FlatScreen", "actionAddFlatScreen", {}},
        {"CurvedScreen", "actionAddCurvedScreen", {}},
        {"FullDome", "actionAddFullDome", {}},
        // small enough for its lifted back to stay under the room's ceiling
        {"FullDome-tilted-30", "actionAddFullDome", {{"spinBox_Radius", 2.2}, {"spinBox_TiltAngle", 30.0}}},
        {"FullDome-panned-40", "actionAddFullDome", {{"spinBox_PanAngle", 40.0}}},
        {"FullDome-ring-25", "actionAddFullDome", {{"spinBox_RingOpening", 25.0}}},
        {"FullDome-ellipsoid",
         "actionAddFullDome",
         {{"checkBox_Elliptical", 1.0}, {"spinBox_Radius2", 2.5}, {"spinBox_Radius3", 3.5}}},
        {"HalfDome", "actionAddHalfDome", {}},
        {"HalfDome-cap-60", "actionAddHalfDome", {{"spinBox_CapSize", 60.0}}},
        {"PartialDome", "actionAddPartialDome", {}},
        {"Horseshoe", "actionAddHorseshoe", {}},
        {"Cylinder", "actionAddCylinder", {}},
        {"RoundCave", "actionAddRoundCave", {}},
        // A side left open (its box unticked: a ticked side carries
        // screen): images on the faces that are there only, and every one
        // of them lit. Dim images allowed: Best takes a few large ones,
        // whose throw would carry their projectors out of the cave.
        {"RoundCave back-open",
         "actionAddRoundCave",
         {{"checkBox_BacksideOpen", 0.0}, {"lineEdit_QuantityExpectedLum", 20.0}}},
        {"RoundCave right-open",
         "actionAddRoundCave",
         {{"checkBox_RightsideOpen", 0.0}, {"lineEdit_QuantityExpectedLum", 20.0}}},
    };
    return cases;
}

bool isDome(const ScreenShapeModel &screen)
{
    return screen.mShapeType == ShapeFulldome || screen.mShapeType == ShapeHalfdome;
}

// Distance from p to the triangle abc.
float distanceToTriangle(const QVector3D &p, const QVector3D &a, const QVector3D &b, const QVector3D &c)
{
    const QVector3D n = QVector3D::crossProduct(b - a, c - a);
    if (n.lengthSquared() < 1e-12f)
        return std::numeric_limits<float>::max();
    const QVector3D un = n.normalized();
    const QVector3D q = p - QVector3D::dotProduct(p - a, un) * un;
    // inside when q lies on the inner side of every edge
    const bool inside = QVector3D::dotProduct(QVector3D::crossProduct(b - a, q - a), n) >= 0.0f
                        && QVector3D::dotProduct(QVector3D::crossProduct(c - b, q - b), n) >= 0.0f
                        && QVector3D::dotProduct(QVector3D::crossProduct(a - c, q - c), n) >= 0.0f;
    if (inside)
        return p.distanceToPoint(q);
    auto toSegment = [&p](const QVector3D &u, const QVector3D &v) {
        const QVector3D d = v - u;
        const float t = qBound(0.0f, QVector3D::dotProduct(p - u, d) / d.lengthSquared(), 1.0f);
        return p.distanceToPoint(u + t * d);
    };
    return std::min({toSegment(a, b), toSegment(b, c), toSegment(c, a)});
}

// How far a world point lies from the dome's drawn inner face (its strip).
float distanceToDrawnDome(const ScreenShapeModel &dome, const QVector3D &p)
{
    float best = std::numeric_limits<float>::max();
    const QVector<GLVertex> &v = dome.mVertices;
    auto at = [&](int i) { return dome.mTransform.map(QVector3D(v[i].position[0], v[i].position[1], v[i].position[2])); };
    for (int i = 2; i < v.size(); ++i) {
        const QVector3D a = at(i - 2), b = at(i - 1), c = at(i);
        // far triangles first out: a strip's triangles are small
        if (p.distanceToPoint(a) > best + 1.0f)
            continue;
        best = std::min(best, distanceToTriangle(p, a, b, c));
    }
    return best;
}

// Elevations (dome frame) of an image's lower and upper edge midpoints; an
// edge past the zenith, on the far side of the axis, is counted on.
QPair<float, float> imageElevations(const FulldomeModel &dome, const ProjectorModel &prj)
{
    const float centreAz = dome.calcAzimuthFromCenter(prj.mProjCenterPoint);
    float el[2];
    const QVector3D edges[2] = {prj.mProjEdgeCenters[0], prj.mProjEdgeCenters[3]};
    for (int i = 0; i < 2; ++i) {
        el[i] = dome.calcElevationFromCenter(edges[i]);
        const float az = dome.calcAzimuthFromCenter(edges[i]);
        if (std::fabs(std::remainder(az - centreAz, 2.0f * float(M_PI))) > float(M_PI) / 2.0f)
            el[i] = float(M_PI) - el[i];
    }
    return qMakePair(std::min(el[0], el[1]), std::max(el[0], el[1]));
}

} // namespace

// Every shape laid out from its panel in the real window, by quantity and by
// distance, with a model whose lens casts its image off its axis (from a desk
// and from a ceiling) and with one whose lens centres it: each image centre,
// as the analysed frame measures it, must land on the point the layout
// planned for it, and that point must lie on the surface as it is drawn.
// A dome's rows must tile it, and no image may go out through a ring's gap
// or land on a round cave's open side.
class TestLayoutImageCentres : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    // The world point the layout plans for a projector's image centre.
    static QVector3D plannedCentre(const ScreenShapeModel &screen, const ProjectorModel &prj)
    {
        const float wr = prj.mLayoutWRatio, hr = prj.mLayoutHRatio;
        switch (screen.mShapeType) {
        case ShapeFlat:
            return screen.mTransform.map(calcFlatScreenPoint(screen.getWidth(), screen.getHeight(), wr, hr).point);
        case ShapeCurved:
            return screen.mTransform.map(
                calcCurvedScreenPoint(screen.getWidth(), screen.getHeight(), screen.mRadius, wr, hr).point);
        case ShapeFulldome:
        case ShapeHalfdome:
            return static_cast<const FulldomeModel &>(screen).layoutPointAt(wr, hr).point;
        case ShapePartialdome: {
            const auto &dome = static_cast<const PartialdomeModel &>(screen);
            return dome
                .getSurfacePoint(calcDomePhi(dome.mTopOpening, dome.mBottomOpening, hr),
                                 calcRingAngle(dome.mRingOpening, dome.mPan, wr))
                .point;
        }
        case ShapeHorseshoe:
            return screen.mTransform.map(calcHorseshoePoint(screen.mRadius, screen.mHeight,
                                                            std::max(0.0f, screen.mLegLength),
                                                            screen.mUnrolledWidth, wr, hr)
                                             .point);
        case ShapeCylinder:
            return screen.mTransform.map(static_cast<const CylinderScreenModel &>(screen).getSurfacePoint(wr, hr).point);
        case ShapeRoundcave:
            return screen.mTransform.map(
                calcRoundcavePoint(screen.getWidth(), screen.getHeight(), screen.mDepth, wr, hr).point);
        default:
            return QVector3D();
        }
    }

    // The round cave's face (front, right, back, left) whose wall lies
    // nearest to a world point.
    static int caveFaceOf(const ScreenShapeModel &cave, const QVector3D &world)
    {
        const QVector3D p = cave.mTransform.inverted().map(world);
        const float w = cave.getWidth() / 2.0f;
        const float off[4] = {std::fabs(p.z()), std::fabs(p.x() - w), std::fabs(p.z() - cave.mDepth),
                              std::fabs(p.x() + w)};
        return int(std::min_element(off, off + 4) - off);
    }
    static bool caveFaceOpen(const ScreenShapeModel &cave, int face)
    {
        const bool open[4] = {cave.mFrontOpen, cave.mRightOpen, cave.mBackOpen, cave.mLeftOpen};
        return open[face];
    }

    // A dome's rows, bottom up: each row's highest lower edge must not lie
    // above the lowest upper edge of the row below. The report gets the gaps.
    static bool rowsTile(const FulldomeModel &dome, QString *report)
    {
        std::map<int, QPair<float, float>> rows; // row: (highest lower edge, lowest upper edge)
        for (const ProjectorModel *prj : dome.mLayoutPrjs) {
            const QPair<float, float> el = imageElevations(dome, *prj);
            auto it = rows.find(prj->mLayoutRow);
            if (it == rows.end())
                rows[prj->mLayoutRow] = el;
            else
                it->second = qMakePair(std::max(it->second.first, el.first), std::min(it->second.second, el.second));
        }
        bool tiled = true;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            auto next = std::next(it);
            if (next == rows.end())
                break;
            const float overlap = it->second.second - next->second.first;
            *report += QStringLiteral("  rows %1/%2 overlap %3 deg\n")
                           .arg(it->first)
                           .arg(next->first)
                           .arg(double(overlap) * 180.0 / M_PI, 0, 'f', 2);
            tiled = tiled && overlap >= 0.0f;
        }
        return tiled;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow());
        QCOMPARE(modelRegistry.projectors.size(), 0);
    }

    // A failed row leaves no screen to the next.
    void cleanup()
    {
        page()->resetView();
        QCOMPARE(dropAddedScreens(), 0);
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    void imageCentresOnPlannedPoints_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ceiling");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<int>("more");
        // The off-axis lens throws up from a desk and down from a ceiling.
        const struct {
            const char *model;
            bool ceiling;
        } setups[] = {{"QZ-C4300H", true}, {"QZ-C4300H", false}, {"QZ-N5200U", true}};
        for (int shape = 0; shape < shapeCases().size(); ++shape) {
            for (const auto &setup : setups) {
                for (bool byDistance : {false, true}) {
                    const QString name = QStringLiteral("%1 %2 %3 %4")
                                             .arg(shapeCases().at(shape).name, setup.model,
                                                  setup.ceiling ? "ceiling" : "desktop",
                                                  byDistance ? "distance" : "quantity");
                    QTest::newRow(qPrintable(name)) << shape << QString(setup.model) << setup.ceiling << byDistance
                                                    << 0;
                }
            }
        }
        // Two projectors more given than the estimate has places for.
        for (const char *name : {"FlatScreen", "CurvedScreen", "FullDome", "HalfDome", "PartialDome", "Horseshoe",
                                 "Cylinder", "RoundCave"}) {
            for (int shape = 0; shape < shapeCases().size(); ++shape) {
                if (qstrcmp(shapeCases().at(shape).name, name) == 0)
                    QTest::newRow(qPrintable(QStringLiteral("%1 QZ-C4300H desktop distance 2 more").arg(name)))
                        << shape << QStringLiteral("QZ-C4300H") << false << true << 2;
            }
        }
    }
    void imageCentresOnPlannedPoints()
    {
        QFETCH(int, shape);
        QFETCH(QString, model);
        QFETCH(bool, ceiling);
        QFETCH(bool, byDistance);
        QFETCH(int, more);
        mDialogs.clear();
        answerLayoutProjector(model);
        QElapsedTimer clock;
        clock.start();

        ScreenPanelBase *panel = nullptr;
        ScreenShapeModel *screen = addShape(shapeCases().at(shape), ceiling, &panel);
        QVERIFY(screen);
        // The row's screen is the one it names: a round cave open where the
        // row says, with surface to lay out on.
        const QString tag = QLatin1String(QTest::currentDataTag());
        if (screen->mShapeType == ShapeRoundcave) {
            QCOMPARE(screen->mBackOpen, tag.contains(QLatin1String("back-open")));
            QCOMPARE(screen->mRightOpen, tag.contains(QLatin1String("right-open")));
            QVERIFY(!screen->mFrontOpen && !screen->mLeftOpen);
        }
        QVERIFY(screen->getWidth() > 0.0f && screen->getHeight() > 0.0f);
        const QVector3D stored = screen->position;
        // The placement alone: moves that clear bodies shift images on purpose.
        auto *collisionFree = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_CollisionFree"));
        QVERIFY(collisionFree);
        collisionFree->setChecked(false);
        QVERIFY(!screen->mCollisionFree);

        const int steps = page()->commandCareTaker()->undoSteps();
        QString refused;
        QVERIFY2(layOut(panel, byDistance, &refused), qPrintable(refused));
        // The chosen model's projector and all the arrangement adds for its
        // estimate are one undo step.
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps + 1);
        if (more > 0) {
            const int count = screen->mLayoutPrjs.size() + more;
            QVERIFY2(giveCount(panel, count, &refused), qPrintable(refused));
            QCOMPARE(screen->mLayoutPrjs.size(), count);
        }
        // A layout aims projectors; the screen stays where it was.
        QCOMPARE(screen->position, stored);

        measureImages();
        QString report = QStringLiteral("%1 rows %2 cols %3\n")
                             .arg(QTest::currentDataTag())
                             .arg(screen->mRows)
                             .arg(screen->mCols);
        QVERIFY(!screen->mLayoutPrjs.isEmpty());
        const auto *dome = isDome(*screen) ? static_cast<const FulldomeModel *>(screen) : nullptr;
        double worst = 0.0, worstCm = 0.0;
        bool planOnSurface = true, landedOnSurface = true, outsideGaps = true, inRoom = true;
        QSet<int> litFaces;
        for (ProjectorModel *prj : screen->mLayoutPrjs) {
            QCOMPARE(prj->mInstallation, ceiling ? 1 : 0);
            // One the layout left without a place stays where it was added,
            // half its body under the floor.
            const QVector3D halfRoom(globalSettings.roomWidth / 2.0f, globalSettings.roomHeight / 2.0f,
                                     globalSettings.roomDepth / 2.0f);
            const QVector3D fromMiddle = prj->position - QVector3D(0.0f, halfRoom.y(), 0.0f);
            for (int axis = 0; axis < 3; ++axis) {
                const float reach = std::fabs(fromMiddle[axis]) + (axis == 1 ? prj->mDimensions.y() / 2.0f : 0.0f);
                inRoom = inRoom && reach <= halfRoom[axis] + 1e-3f;
            }
            const QVector3D planned = plannedCentre(*screen, *prj);
            const QVector3D measured = prj->mProjCenterPoint;
            QRectF rect;
            prj->calcImageRect(rect, prj->getLensPosition().distanceToPoint(planned));
            const double h = std::fabs(rect.height());
            QVERIFY(h > 0.0);
            const double cm = 100.0 * double(measured.distanceToPoint(planned));
            worst = std::max(worst, cm / (100.0 * h));
            worstCm = std::max(worstCm, cm);
            QString surface;
            planOnSurface = planOnSurface && screen->isPointOnSurface(planned);
            if (dome) {
                // On the faces the view draws, a ring's gap has none.
                const float plannedOff = distanceToDrawnDome(*dome, planned);
                const float measuredOff = distanceToDrawnDome(*dome, measured);
                planOnSurface = planOnSurface && plannedOff < 0.02f;
                landedOnSurface = landedOnSurface && measuredOff < 0.05f;
                outsideGaps = outsideGaps
                              && isDomeAzimuthCovered(dome->mRingOpening, dome->calcAzimuthFromCenter(measured));
                const QPair<float, float> edges = imageElevations(*dome, *prj);
                surface = QStringLiteral(" mesh %1/%2 cm az %3 el %4 (%5..%6)")
                              .arg(100.0 * double(plannedOff), 0, 'f', 1)
                              .arg(100.0 * double(measuredOff), 0, 'f', 1)
                              .arg(double(dome->calcAzimuthFromCenter(measured)) * 180.0 / M_PI, 0, 'f', 1)
                              .arg(double(dome->calcElevationFromCenter(measured)) * 180.0 / M_PI, 0, 'f', 1)
                              .arg(double(edges.first) * 180.0 / M_PI, 0, 'f', 1)
                              .arg(double(edges.second) * 180.0 / M_PI, 0, 'f', 1);
                // Nor do the sides of an image reach past a cut edge; the
                // frame measures them on the image's middle row.
                if (dome->mRingOpening > 0.0f) {
                    for (int side : {1, 2}) {
                        const float off = distanceToDrawnDome(*dome, prj->mProjEdgeCenters[side]);
                        outsideGaps = outsideGaps && off < 0.05f;
                        surface += QStringLiteral(" side %1 cm").arg(100.0 * double(off), 0, 'f', 1);
                    }
                }
            }
            if (screen->mShapeType == ShapeRoundcave) {
                const int face = caveFaceOf(*screen, measured);
                outsideGaps = outsideGaps && !caveFaceOpen(*screen, face);
                litFaces.insert(face);
            }
            report += QStringLiteral("  %1 row %2 pos (%3 %4 %5) pitch %6 planned (%7 %8 %9) measured (%10 %11 %12) "
                                     "off %13 cm%14\n")
                          .arg(prj->getName())
                          .arg(prj->mLayoutRow)
                          .arg(double(prj->position.x()), 0, 'f', 2)
                          .arg(double(prj->position.y()), 0, 'f', 2)
                          .arg(double(prj->position.z()), 0, 'f', 2)
                          .arg(double(prj->rotation.x()), 0, 'f', 1)
                          .arg(double(planned.x()), 0, 'f', 2)
                          .arg(double(planned.y()), 0, 'f', 2)
                          .arg(double(planned.z()), 0, 'f', 2)
                          .arg(double(measured.x()), 0, 'f', 2)
                          .arg(double(measured.y()), 0, 'f', 2)
                          .arg(double(measured.z()), 0, 'f', 2)
                          .arg(cm, 0, 'f', 1)
                          .arg(surface);
        }
        if (screen->mShapeType == ShapeRoundcave) {
            for (int face = 0; face < 4; ++face)
                QVERIFY2(caveFaceOpen(*screen, face) || litFaces.contains(face), qPrintable(report));
        }
        QString tiling;
        const bool tiled = !dome || rowsTile(*dome, &tiling);
        report += tiling;
        qInfo().noquote() << QStringLiteral("%1: %2 projectors, worst %3 cm (%4 of an image height), %5 ms\n%6")
                                 .arg(QTest::currentDataTag())
                                 .arg(screen->mLayoutPrjs.size())
                                 .arg(worstCm, 0, 'f', 1)
                                 .arg(worst, 0, 'f', 3)
                                 .arg(clock.elapsed())
                                 .arg(tiling);
        page()->switchToFrontView();
        glpage::drawFrames(page(), 2, false, QStringLiteral("front view"));
        QString picture = QStringLiteral("layout-centres-%1.png").arg(QTest::currentDataTag());
        picture.replace(' ', '-');
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture));
        // Domes also from below, their images seen from inside, for a person to look at.
        if (dome && byDistance && !model.contains(QLatin1String("C4300"))) {
            const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../shots");
            QVERIFY(QDir().mkpath(shots));
            page()->showPerspectiveBottom();
            // far enough back for the whole room
            page()->scene()->mEye *= 1.5f;
            page()->scene()->refreshView();
            glpage::drawFrames(page(), 2, false, QStringLiteral("from below"));
            // The dome alone, as large as the view shows it.
            QRectF box;
            for (int i = 0; i < dome->mVertices.size(); i += 5) {
                const GLVertex &v = dome->mVertices.at(i);
                QPointF p;
                page()->scene()->worldToScreen(QVector3D(v.position[0], v.position[1], v.position[2]),
                                               dome->mTransform, p);
                box = box.isNull() ? QRectF(p, QSizeF(1, 1)) : box.united(QRectF(p, QSizeF(1, 1)));
            }
            const QImage view = testsupport::screenFrameOf(page()->glWidget());
            const QRect crop = box.toAlignedRect().adjusted(-20, -20, 20, 20).intersected(view.rect());
            QVERIFY(!crop.isEmpty());
            QVERIFY(view.copy(crop).scaledToHeight(800, Qt::SmoothTransformation)
                        .save(shots + QStringLiteral("/%1.png").arg(QLatin1String(shapeCases().at(shape).name))));
            page()->showPerspectiveReset();
        }
        QVERIFY2(inRoom, qPrintable(report));
        QVERIFY2(planOnSurface, qPrintable(report));
        QVERIFY2(landedOnSurface, qPrintable(report));
        QVERIFY2(outsideGaps, qPrintable(report));
        // A few pixels of the analysed frame; an off-axis lens left as it was
        // misses by half an image height.
        QVERIFY2(worst < 0.05, qPrintable(report));
        QVERIFY2(tiled, qPrintable(report));
    }

    // Collision free ticked after a dome's layout: every pair and three of
    // overlapping bodies is pulled apart within the lens's lock ranges, the
    // images stay where they were planned, and the dome where it stood.
    void domeBodiesPulledApart_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("upDown");
        for (int shape = 0; shape < shapeCases().size(); ++shape) {
            const QString name = QLatin1String(shapeCases().at(shape).name);
            if (name != QLatin1String("FullDome") && name != QLatin1String("HalfDome")
                && name != QLatin1String("FullDome-tilted-30"))
                continue;
            for (bool upDown : {false, true})
                QTest::newRow(qPrintable(name + (upDown ? " up-down" : " left-right"))) << shape << upDown;
        }
    }
    void domeBodiesPulledApart()
    {
        QFETCH(int, shape);
        QFETCH(bool, upDown);
        mDialogs.clear();
        // a lens that shifts both ways
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
        ScreenPanelBase *panel = nullptr;
        ScreenShapeModel *screen = addShape(shapeCases().at(shape), false, &panel);
        QVERIFY(screen);
        const QVector3D stored = screen->position;
        auto *collisionFree = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_CollisionFree"));
        QVERIFY(collisionFree);
        collisionFree->setChecked(false);
        auto *direction = panel->findChild<QRadioButton *>(upDown ? QStringLiteral("radioButton_CollisionFreeUpDown")
                                                                  : QStringLiteral("radioButton_CollisionFreeLeftRight"));
        QVERIFY(direction);
        direction->click();
        QCOMPARE(screen->mCollisionDir, upDown ? 1 : 0);
        QString refused;
        QVERIFY2(layOut(panel, true, &refused), qPrintable(refused));

        const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        const QVector3D m = prjs.first()->mBodyMargins;
        QList<QList<int>> groups;
        findCollisionGroups(prjs, m.x(), m.y(), m.z(), groups);
        QList<QList<ProjectorModel *>> small;
        for (const QList<int> &group : qAsConst(groups)) {
            if (group.size() != 2 && group.size() != 3)
                continue;
            QList<ProjectorModel *> members;
            for (int index : group)
                members.append(prjs.at(index));
            small.append(members);
        }
        QVERIFY2(!small.isEmpty(), "the layout left no pair or three of bodies to pull apart");

        mDialogs.clear();
        collisionFree->setChecked(true);
        QTRY_VERIFY(!mDialogs.messages.isEmpty());
        QCOMPARE(screen->position, stored);
        measureImages();
        const auto &dome = static_cast<const FulldomeModel &>(*screen);
        QString report;
        bool apart = true;
        double worst = 0.0;
        for (const QList<ProjectorModel *> &members : qAsConst(small)) {
            QList<QList<int>> left;
            const int pairs = findCollisionGroups(members, m.x(), m.y(), m.z(), left);
            apart = apart && pairs == 0;
            for (ProjectorModel *prj : members) {
                const QVector3D planned = dome.layoutPointAt(prj->mLayoutWRatio, prj->mLayoutHRatio).point;
                QRectF rect;
                prj->calcImageRect(rect, prj->getLensPosition().distanceToPoint(planned));
                const double miss = double(prj->mProjCenterPoint.distanceToPoint(planned)) / std::fabs(rect.height());
                worst = std::max(worst, miss);
                report += QStringLiteral("%1 of %2: row %3 lock (%4 %5) shift (%6 %7) pairs left %8 miss %9\n")
                              .arg(prj->getName())
                              .arg(members.size())
                              .arg(prj->mLayoutRow)
                              .arg(double(prj->mLockOffset.x()), 0, 'f', 2)
                              .arg(double(prj->mLockOffset.y()), 0, 'f', 2)
                              .arg(double(prj->mLensShift.shiftH), 0, 'f', 1)
                              .arg(double(prj->mLensShift.shiftV), 0, 'f', 1)
                              .arg(pairs)
                              .arg(miss, 0, 'f', 3);
            }
        }
        qInfo().noquote() << QTest::currentDataTag() << small.size() << "groups\n" << report;
        QVERIFY2(apart, qPrintable(report));
        QVERIFY2(worst < 0.05, qPrintable(report));
    }
};

TRELVO_TEST(TestLayoutImageCentres, "LayoutImageCentres")
#include "tst_LayoutImageCentres_gl.moc"
