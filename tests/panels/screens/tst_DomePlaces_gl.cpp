#include "layoutcoverage.h"
#include "layoutwindowfixture.h"
#include "../../common/glpagefixture.h"
#include "testregistry.h"

#include "project/CommandCareTaker.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/PartialdomeModel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <cmath>

namespace {

// Pairs of bodies that overlap, with the screen's margins.
int overlappingPairs(const ScreenShapeModel &screen)
{
    QList<QList<int>> groups;
    const QVector3D m = screen.mCollisionMargin;
    return findCollisionGroups(screen.mLayoutPrjs, m.x(), m.y(), m.z(), groups);
}

// The number a message gives in metres, after the words before it.
double metresAfter(const QString &message, const QString &words)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QRegularExpression::escape(words) + QStringLiteral(" ([0-9.]+) m")).match(message);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

// The bodies whose bottoms stand below the screen's stand height, with
// where they stand.
QStringList belowStand(const ScreenShapeModel &screen)
{
    QStringList sunk;
    for (const ProjectorModel *prj : screen.mLayoutPrjs) {
        const float bottom = prj->position.y() - 0.5f * prj->mDimensions.y();
        if (bottom < screen.mStandHeight - 1e-3f)
            sunk << QStringLiteral("%1 at %2 m").arg(prj->getName()).arg(double(bottom), 0, 'f', 3);
    }
    return sunk;
}

} // namespace

// Every projector of a dome layout has a place of its own: a body apart
// from the others and an image on the screen. A distance at which the
// bodies cannot stand apart is refused with the distance at which they do,
// and the room report's advice, followed, brings the re-planned layout
// inside; a count the user types is laid out as typed; the plan by quantity
// counts for the surface a cap or opening leaves.
class TestDomePlaces : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    // The dome from the tree with its panel's values typed; null when any
    // of it failed.
    ScreenPanelBase *addDome(const QString &action, const QVector<QPair<QString, double>> &values, int installation,
                             ScreenShapeModel **screenOut)
    {
        ScreenPanelBase *panel = addScreen(action, screenOut);
        if (!panel || !chooseInstallation(panel, *screenOut, installation))
            return nullptr;
        for (const auto &value : values) {
            auto *spin = panel->findChild<QDoubleSpinBox *>(value.first);
            if (!spin)
                return nullptr;
            spin->setValue(value.second);
            if (std::fabs(spin->value() - value.second) > 1e-6)
                return nullptr;
        }
        return panel;
    }

    // An edit made; false with the refusal when no layout finished.
    template <class Edit>
    bool laidOutAfter(Edit edit, QString *why)
    {
        mDialogs.clear();
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        edit();
        const bool ended = layoutEnded(finished);
        *why = ended ? refusals().join('\n') : QStringLiteral("no layout in 60 s");
        return ended && finished.count() >= 1 && why->isEmpty();
    }

    bool typeDistance(ScreenPanelBase *panel, double metres, QString *why)
    {
        return laidOutAfter(
            [&] {
                typeInto(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance")),
                         QString::number(metres, 'f', 2));
            },
            why);
    }

    // The rule by quantity's count.
    bool typeCount(QSpinBox *spin, int count, QString *why)
    {
        return laidOutAfter([&] { spin->setValue(count); }, why);
    }

    // Every projector on an image of its own, its body apart from the rest,
    // its image centre (as the analysed frame measures it) on the screen
    // unless `centres` is false; the report says which failed.
    bool everyOneHasAPlace(const ScreenShapeModel &screen, QString *report, bool centres = true)
    {
        page()->scene()->mArrangementFrame = true;
        glpage::drawFrames(page(), 1, true, QStringLiteral("measure"));
        QSet<QPair<float, float>> places;
        QStringList off;
        for (const ProjectorModel *prj : screen.mLayoutPrjs) {
            places.insert(qMakePair(prj->mLayoutWRatio, prj->mLayoutHRatio));
            if (!screen.isPointOnSurface(prj->mProjCenterPoint))
                off << prj->getName();
        }
        const int pairs = overlappingPairs(screen);
        *report = QStringLiteral("%1 projectors, %2 places, %3 overlapping pairs, images off the screen: %4")
                      .arg(screen.mLayoutPrjs.size())
                      .arg(places.size())
                      .arg(pairs)
                      .arg(off.join(' '));
        return !screen.mLayoutPrjs.isEmpty() && places.size() == screen.mLayoutPrjs.size() && pairs == 0
               && (off.isEmpty() || !centres);
    }

    void savePicture(const QString &prefix)
    {
        page()->showPerspectiveBottom();
        page()->scene()->mEye *= 1.5f;
        page()->scene()->refreshView();
        glpage::drawFrames(page(), 2, false, QStringLiteral("from below"));
        QString picture = prefix + QLatin1Char('-') + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png");
        picture.replace(' ', '-');
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture));
        page()->showPerspectiveReset();
    }

    // A dome from the tree laid out by distance at the panel's own distance
    // with the model; null, with the failure recorded, when it did not.
    const FulldomeModel *domeByDistance(const QString &action, const QString &model, int installation)
    {
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(action, {}, installation, &screen);
        if (!panel) {
            QTest::qFail("no dome panel", __FILE__, __LINE__);
            return nullptr;
        }
        QString why;
        if (!layOut(panel, true, &why)) {
            QTest::qFail(qPrintable(why), __FILE__, __LINE__);
            return nullptr;
        }
        return static_cast<const FulldomeModel *>(screen);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow());
    }

    void cleanup()
    {
        page()->resetView();
        QCOMPARE(dropAddedScreens(), 0);
        QVERIFY(sizeRoom(QVector3D(8.0f, 4.5f, 10.0f)));
    }

    void cleanupTestCase()
    {
        closeLayoutWindow();
    }

    // A distance near the dome's radius (the bodies meet at its centre) or
    // short for a small dome (more projectors than its rings hold): the
    // layout is refused, nothing stays, and the distance the message names
    // lays every projector out on a place of its own.
    void crowdedDistanceIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("installation");
        QTest::addColumn<double>("distance");
        // 0: the dome's own radius, in the default room
        QTest::addColumn<double>("radius");
        // 1: no image shaded by a body at the distance named; -1: the
        // advice says no distance keeps the bodies out of the light
        QTest::addColumn<int>("light");
        // a distance named (its layout with every image centre on the
        // screen), else none: where the bodies stand apart, some leave the room
        QTest::addColumn<bool>("named");
        // more of the panel's numbers, typed first: "field=value ...", the
        // value "max" or "min" for the end of the field's range
        QTest::addColumn<QString>("typed");
        QTest::newRow("full dome 3.2 m")
            << "actionAddFullDome" << "QZ-H22K" << 0 << 3.2 << 0.0 << -1 << true << "";
        QTest::newRow("full dome 3.2 m off-axis ceiling")
            << "actionAddFullDome" << "QZ-C4300H" << 1 << 3.2 << 0.0 << 0 << true << "";
        QTest::newRow("full dome 2 m centred lens")
            << "actionAddFullDome" << "QZ-N5200U" << 0 << 2.0 << 0.0 << 0 << true << "";
        QTest::newRow("half dome 4 m off-axis")
            << "actionAddHalfDome" << "QZ-C4300H" << 0 << 4.0 << 0.0 << -1 << true << "";
        // a cap: the count planned at the distance named is the one it was
        // tried with; no distance keeps its bodies out of the light here,
        // and the advice says so
        QTest::newRow("half dome cap 60 6 m off-axis ceiling")
            << "actionAddHalfDome" << "QZ-C4300H" << 1 << 6.0 << 0.0 << -1 << true
            << "spinBox_CapSize=60 spinBox_StandHeight=1.1 spinBox_ScreenBlendHori=15";
        // a partial dome in a 4 x 3 x 4 m room: the grid it lays out at the
        // named distance is the one the distance was tried with (and where
        // the last column says so, its band lit and no image shaded by a body)
        QTest::newRow("partial dome 1.5 m off-axis small room")
            << "actionAddPartialDome" << "QZ-C4300H" << 0 << 1.5 << 1.8 << 0 << true << "";
        QTest::newRow("partial dome 1.5 m off-axis ceiling small room")
            << "actionAddPartialDome" << "QZ-C4300H" << 1 << 1.5 << 1.8 << 1 << true << "";
        QTest::newRow("partial dome 1.5 m centred lens small room")
            << "actionAddPartialDome" << "QZ-N5200U" << 0 << 1.5 << 1.8 << 1 << true << "";
        // the stand as high as its box goes (the room's height): the body
        // on it still stands in the room where the advice names
        QTest::newRow("partial dome 1.5 m off-axis small room highest stand")
            << "actionAddPartialDome" << "QZ-C4300H" << 0 << 1.5 << 1.8 << 0 << true << "spinBox_StandHeight=max";
        QTest::newRow("full dome 3.2 m off-axis ceiling lowest stand")
            << "actionAddFullDome" << "QZ-C4300H" << 1 << 3.2 << 0.0 << 0 << true << "spinBox_StandHeight=min";
        // A ring's projectors stand on its normals: at its radius every
        // column's body stands on the axis. -1: fitted to the small room,
        // whose ceiling the bodies hang under, turned: apart farther out,
        // but never out of the light across the ring.
        QTest::newRow("cylinder 2 m off-axis ceiling small room")
            << "actionAddCylinder" << "QZ-C4300H" << 1 << 2.0 << -1.0 << -1 << true << "";
        QTest::newRow("cylinder 1.5 m off-axis ceiling small room")
            << "actionAddCylinder" << "QZ-C4300H" << 1 << 1.5 << -1.0 << -1 << true << "";
        QTest::newRow("cylinder 4 m centred lens")
            << "actionAddCylinder" << "QZ-N5200U" << 0 << 4.0 << 0.0 << 1 << true << "";
        QTest::newRow("cylinder 4 m off-axis")
            << "actionAddCylinder" << "QZ-C4300H" << 0 << 4.0 << 0.0 << 1 << true << "";
    }
    void crowdedDistanceIsRefused()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(int, installation);
        QFETCH(double, distance);
        QFETCH(double, radius);
        QFETCH(int, light);
        QFETCH(bool, named);
        QFETCH(QString, typed);
        mDialogs.clear();
        answerLayoutProjector(model);
        QVector<QPair<QString, double>> values;
        if (radius != 0.0)
            QVERIFY(sizeRoom(QVector3D(4.0f, 3.0f, 4.0f)));
        if (radius > 0.0)
            values.append({QStringLiteral("spinBox_Radius"), radius});
        QStringList rangeEnds;
        for (const QString &field : typed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString value = field.section('=', 1);
            if (value == QLatin1String("max") || value == QLatin1String("min"))
                rangeEnds << field;
            else
                values.append({field.section('=', 0, 0), value.toDouble()});
        }
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(action, values, installation, &screen);
        QVERIFY(panel);
        for (const QString &field : qAsConst(rangeEnds)) {
            auto *spin = panel->findChild<QDoubleSpinBox *>(field.section('=', 0, 0));
            QVERIFY(spin);
            const double end = field.endsWith(QLatin1String("max")) ? spin->maximum() : spin->minimum();
            spin->setValue(end);
            QCOMPARE(spin->value(), end);
        }
        if (typed.contains(QLatin1String("spinBox_StandHeight=max")))
            QCOMPARE(screen->mStandHeight, globalSettings.roomHeight);
        if (typed.contains(QLatin1String("spinBox_StandHeight=min")))
            QCOMPARE(screen->mStandHeight, 0.0f);
        if (radius < 0.0) {
            panel->findChild<QPushButton *>(QStringLiteral("pushButton_Fit"))->click();
            glpage::drawFrames(page(), 1, false, QStringLiteral("fitted"));
            QCOMPARE(std::min(screen->mRadius1, screen->mRadius2), 2.0f);
        }
        auto *distanceBox = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"));
        distanceBox->setValue(distance);
        QCOMPARE(screen->mLayoutDistance, float(distance));
        const int steps = page()->commandCareTaker()->undoSteps();

        QString why;
        QVERIFY(!layOut(panel, true, &why));
        QTRY_VERIFY(!refusals().isEmpty());
        QTest::qWait(100);
        QVERIFY2(refusals().size() == 1, qPrintable(mDialogs.messages.join('\n')));
        const QString refusal = refusals().first();
        QVERIFY2(refusal.contains(QStringLiteral("At a distance of %1 m").arg(distance, 0, 'f', 2))
                     && refusal.contains(screen->getName()),
                 qPrintable(refusal));
        // Nothing of the refused layout stays.
        QCOMPARE(modelRegistry.projectors.size(), 0);
        QVERIFY(screen->mLayoutPrjs.isEmpty());
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QVERIFY(!progressOpen());

        if (!named) {
            QVERIFY2(refusal.contains(QStringLiteral("They stand apart only where bodies leave the room")),
                     qPrintable(refusal));
            return;
        }
        // What it says, done.
        const double apart = metresAfter(refusal, QStringLiteral("They stand apart at"));
        QVERIFY2(apart > 0.0 && std::fabs(apart - distance) > 1e-6, qPrintable(refusal));
        mDialogs.clear();
        panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"))->setValue(apart);
        QVERIFY2(layOut(panel, true, &why), qPrintable(why));
        QCOMPARE(screen->mLayoutDistance, float(apart));
        QCOMPARE(screen->mLayoutPrjs.size(), screen->mNeededPrjCount);
        QString report;
        const bool placed = everyOneHasAPlace(*screen, &report);
        savePicture(QStringLiteral("dome-places"));
        QVERIFY2(placed, qPrintable(report));
        // Bodies in others' light where it named: said so.
        const bool saysShaded = refusal.contains(QStringLiteral("at no distance do their bodies keep out"));
        QVERIFY2(saysShaded == (light < 0), qPrintable(refusal));
        if (saysShaded)
            QVERIFY(screen->shadedImageCount() > 0);
        if (light > 0) {
            if (auto *partial = dynamic_cast<PartialdomeModel *>(screen))
                QVERIFY(partial->lightsBand(partial->mLayoutPrjs));
            QCOMPARE(screen->shadedImageCount(), 0);
        }
    }

    // A ring too small for the model's throw: its projectors would stand
    // outside it and light its back. Refused with what to change, and
    // nothing laid out.
    void tinyRingIsRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("byDistance");
        // a cylinder's and a horseshoe's radius, half a round cave's sides
        QTest::addColumn<double>("size");
        // laid out at this size first, then shrunk (0: not laid out before)
        QTest::addColumn<double>("laidOutAt");
        // no back layer: light from outside meets the lit face, from behind
        QTest::addColumn<bool>("seeThrough");
        QTest::newRow("cylinder 1.5 m distance") << "actionAddCylinder" << "QZ-H22K" << true << 1.5 << 0.0 << false;
        QTest::newRow("see-through cylinder 1.5 m distance")
            << "actionAddCylinder" << "QZ-H22K" << true << 1.5 << 0.0 << true;
        QTest::newRow("cylinder 1 m quantity off-axis")
            << "actionAddCylinder" << "QZ-C4300H" << false << 1.0 << 0.0 << false;
        QTest::newRow("horseshoe 1 m distance") << "actionAddHorseshoe" << "QZ-H22K" << true << 1.0 << 0.0 << false;
        QTest::newRow("round cave 1 m distance off-axis")
            << "actionAddRoundCave" << "QZ-C4300H" << true << 1.0 << 0.0 << false;
        QTest::newRow("round cave 1.5 m then 1 m distance")
            << "actionAddRoundCave" << "QZ-H22K" << true << 1.0 << 1.5 << false;
    }
    void tinyRingIsRefused()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(bool, byDistance);
        QFETCH(double, size);
        QFETCH(double, laidOutAt);
        QFETCH(bool, seeThrough);
        mDialogs.clear();
        answerLayoutProjector(model);
        const auto sized = [&](double at) -> QVector<QPair<QString, double>> {
            if (action.endsWith(QLatin1String("Cylinder")))
                return {{QStringLiteral("spinBox_Radius1"), at}, {QStringLiteral("spinBox_Radius2"), at}};
            if (action.endsWith(QLatin1String("Horseshoe")))
                return {{QStringLiteral("spinBox_Radius"), at}};
            return {{QStringLiteral("spinBox_Width"), 2.0 * at}, {QStringLiteral("spinBox_Depth"), 2.0 * at}};
        };
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(action, sized(laidOutAt > 0.0 ? laidOutAt : size), 0, &screen);
        QVERIFY(panel);
        if (seeThrough) {
            const int drawn = screen->mVertices.size();
            panel->findChild<QCheckBox *>(QStringLiteral("checkBox_SeeThrough"))->setChecked(true);
            QVERIFY(screen->mSeeThrough);
            QVERIFY(screen->mVertices.size() < drawn);
        }
        QString why;
        QList<ProjectorModel *> prjs;
        ProjectorPlaces before;
        if (laidOutAt > 0.0) {
            QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
            QVERIFY(!screen->mLayoutPrjs.isEmpty());
            for (const auto &value : sized(size))
                panel->findChild<QDoubleSpinBox *>(value.first)->setValue(value.second);
            glpage::drawFrames(page(), 1, false, QStringLiteral("shrunk"));
            prjs = screen->mLayoutPrjs;
            before = ProjectorPlaces::of(*screen);
            mDialogs.clear();
        }
        const float radius = screen->mShapeType == ShapeCylinder    ? std::max(screen->mRadius1, screen->mRadius2)
                             : screen->mShapeType == ShapeHorseshoe ? screen->mRadius
                                                                    : 0.5f * screen->getWidth();
        QCOMPARE(radius, float(size));
        const int steps = page()->commandCareTaker()->undoSteps();
        auto *count = panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"));
        const int shownCount = count->value();

        QVERIFY(!layOut(panel, byDistance, &why));
        QVERIFY2(refusals().size() == 1, qPrintable(mDialogs.messages.join('\n')));
        const QString refusal = refusals().first();
        QVERIFY2(refusal.startsWith(screen->getName() + QStringLiteral(" is too small for this projector"))
                     && refusal.contains(QLatin1String("shorter throw")),
                 qPrintable(refusal));
        // Nothing of the refused layout stays; the one before stays whole.
        QCOMPARE(screen->mLayoutPrjs, prjs);
        QCOMPARE(modelRegistry.projectors.size(), prjs.size());
        const ProjectorPlaces after = ProjectorPlaces::of(*screen);
        QVERIFY2(after.places == before.places && after.turns == before.turns,
                 qPrintable(QStringLiteral("after:\n%1before:\n%2").arg(after.describe(), before.describe())));
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QCOMPARE(count->value(), shownCount);
        QVERIFY(!progressOpen());
    }

    // A cylinder laid out, then a distance typed that stands its bodies on
    // the axis: refused, and the layout before stays whole, its distance
    // shown again.
    void crowdedRingDistanceKeepsLayout()
    {
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(QStringLiteral("actionAddCylinder"), {}, 0, &screen);
        QVERIFY(panel);
        QString why;
        QVERIFY2(layOut(panel, true, &why), qPrintable(why));
        const float before = screen->mLayoutDistance;
        const QList<ProjectorModel *> prjs = screen->mLayoutPrjs;
        QVector<QVector3D> places;
        for (const ProjectorModel *prj : prjs)
            places.append(prj->position);
        QVERIFY(!prjs.isEmpty() && before != 4.0f);

        QVERIFY(!typeDistance(panel, 4.0, &why));
        QVERIFY2(why.contains(QStringLiteral("At a distance of 4.00 m")), qPrintable(why));
        QCOMPARE(screen->mLayoutPrjs, prjs);
        for (int i = 0; i < prjs.size(); ++i)
            QCOMPARE(prjs.at(i)->position, places.at(i));
        QCOMPARE(screen->mLayoutDistance, before);
        QCOMPARE(panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"))->value(),
                 double(before));
    }

    // A ring fitted to the small room and laid out: one layout, one finish
    // (the inspector and the panel redo their work on each).
    void ringInSmallRoomFinishesOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("installation");
        QTest::addColumn<bool>("byDistance");
        for (const char *action : {"actionAddHorseshoe", "actionAddCylinder"}) {
            for (int installation : {0, 1}) {
                for (bool byDistance : {true, false}) {
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3")
                                                 .arg(QLatin1String(action).mid(9))
                                                 .arg(installation ? "ceiling" : "desk")
                                                 .arg(byDistance ? "distance" : "quantity")))
                        << QString::fromLatin1(action) << installation << byDistance;
                }
            }
        }
    }
    void ringInSmallRoomFinishesOnce()
    {
        QFETCH(QString, action);
        QFETCH(int, installation);
        QFETCH(bool, byDistance);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-N5200U"));
        QVERIFY(sizeRoom(QVector3D(4.0f, 3.0f, 4.0f)));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(action, {}, installation, &screen);
        QVERIFY(panel);
        panel->findChild<QPushButton *>(QStringLiteral("pushButton_Fit"))->click();
        glpage::drawFrames(page(), 1, false, QStringLiteral("fitted"));
        if (byDistance) {
            panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"))->setValue(3.0);
            QCOMPARE(screen->mLayoutDistance, 3.0f);
        }
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        QString why;
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        QVERIFY(!screen->mLayoutPrjs.isEmpty());
        // a second finish would follow its own frame
        glpage::drawFrames(page(), 2, false, QStringLiteral("settled"));
        QTest::qWait(500);
        QCOMPARE(finished.count(), 1);
    }

    // By quantity the distance follows the planned image and moves only
    // out: a typed count, or the ceiling chosen after it, whose bodies no
    // farther distance parts is refused with a smaller count, and that
    // count typed (the ceiling chosen again) lays every projector out on a
    // place of its own. Where the plan's own count lays out, the advice
    // names no fewer.
    void crowdedPlanNamesACount_data()
    {
        QTest::addColumn<QString>("action");
        // fitted to a 4 x 3 x 4 m room with a blend of 10, else as it comes
        QTest::addColumn<bool>("smallRoom");
        // the count typed: as a share of the plan's, or this many
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("typedCount");
        QTest::addColumn<bool>("ceilingAfter");
        QTest::newRow("full dome off-axis small room count then ceiling")
            << "actionAddFullDome" << true << 0.85 << 0 << true;
        QTest::newRow("half dome off-axis small room count thrice") << "actionAddHalfDome" << true << 3.0 << 0 << false;
        QTest::newRow("half dome off-axis 128") << "actionAddHalfDome" << false << 0.0 << 128 << false;
    }
    void crowdedPlanNamesACount()
    {
        QFETCH(QString, action);
        QFETCH(bool, smallRoom);
        QFETCH(double, share);
        QFETCH(int, typedCount);
        QFETCH(bool, ceilingAfter);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        if (smallRoom)
            QVERIFY(sizeRoom(QVector3D(4.0f, 3.0f, 4.0f)));
        ScreenShapeModel *screen = nullptr;
        QVector<QPair<QString, double>> values;
        if (smallRoom)
            values.append({QStringLiteral("spinBox_ScreenBlendHori"), 10.0});
        ScreenPanelBase *panel = addDome(action, values, 0, &screen);
        QVERIFY(panel);
        if (smallRoom) {
            // fitted to the room, as its panel offers
            panel->findChild<QPushButton *>(QStringLiteral("pushButton_Fit"))->click();
            glpage::drawFrames(page(), 1, false, QStringLiteral("fitted"));
            QCOMPARE(screen->mRadius, 2.0f);
        }
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        auto *count = panel->findChild<QSpinBox *>(QStringLiteral("spinBox_QuantityProjectorCount"));
        const int planned = screen->mLayoutPrjs.size();
        const float plannedAt = screen->mLayoutDistance;
        const int typed = typedCount > 0 ? typedCount : qRound(planned * share);
        QVERIFY(typed != planned);
        const auto chooseCeiling = [&] { QVERIFY(chooseInstallation(panel, screen, 1)); };
        const bool typedLaidOut = typeCount(count, typed, &why);
        QCOMPARE(typedLaidOut, ceilingAfter);
        if (ceilingAfter)
            QVERIFY(!laidOutAfter(chooseCeiling, &why));
        // refused once the arrangement measured, the layout before kept
        QVERIFY2(refusals().size() == 1, qPrintable(mDialogs.messages.join('\n')));
        const QString refusal = refusals().first();
        QVERIFY2(!refusal.contains(QLatin1String("They stand apart at")), qPrintable(refusal));
        const QRegularExpressionMatch advice =
            QRegularExpression(QStringLiteral("with a count of ([0-9]+)")).match(refusal);
        QVERIFY2(advice.hasMatch(), qPrintable(refusal));
        const int apart = advice.captured(1).toInt();
        QVERIFY2(apart >= 1 && apart < typed, qPrintable(refusal));
        QCOMPARE(screen->mLayoutPrjs.size(), ceilingAfter ? typed : planned);
        QCOMPARE(screen->mLayoutInstallation, 0);
        // the plan's own layout stands where the refusal was tried
        if (!ceilingAfter) {
            QCOMPARE(screen->mLayoutDistance, plannedAt);
            QVERIFY2(apart >= planned, qPrintable(QStringLiteral("%1 planned: %2").arg(planned).arg(refusal)));
        }

        // It names where that count lays out, and whether a larger one
        // keeps every image clear of the bodies.
        const double named = metresAfter(refusal, QStringLiteral("laid out at"));
        QVERIFY2(named > 0.0, qPrintable(refusal));
        const bool own = refusal.contains(QLatin1String("the plan's own"));
        if (own)
            QVERIFY2(apart == planned && !ceilingAfter, qPrintable(refusal));

        // What it says, done (the plan's own count may stand already), and
        // the ceiling chosen again.
        if (count->value() != apart || screen->mLayoutPrjs.size() != apart)
            QVERIFY2(typeCount(count, apart, &why), qPrintable(why));
        if (ceilingAfter)
            QVERIFY2(laidOutAfter(chooseCeiling, &why), qPrintable(why));
        QCOMPARE(screen->mLayoutInstallation, ceilingAfter ? 1 : 0);
        QCOMPARE(screen->mLayoutPrjs.size(), apart);
        QCOMPARE(count->value(), apart);
        // (the panel then shows a distance past the room's depth at the depth)
        const double shown = std::min(named, double(globalSettings.roomDepth));
        QVERIFY2(std::fabs(screen->mLayoutDistance - shown) < 0.006,
                 qPrintable(QStringLiteral("laid out at %1: %2").arg(screen->mLayoutDistance).arg(refusal)));
        QString report;
        const bool placed = everyOneHasAPlace(*screen, &report);
        savePicture(QStringLiteral("dome-count-apart"));
        QVERIFY2(placed, qPrintable(report));
        // no image in another's light either, as the status bar counts it,
        // unless the advice said no larger count keeps them clear
        if (!own)
            QVERIFY2(screen->shadedImageCount() == 0,
                     qPrintable(QStringLiteral("%1 shaded: %2").arg(screen->shadedImageCount()).arg(refusal)));
    }

    // The room report's advice followed once: the layout planned anew at the
    // shorter distance stands inside the room, every body apart. Where no
    // distance would do, the report names what else to change.
    void roomAdviceLeadsInside_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QVector3D>("room");
        QTest::newRow("half dome 7 m") << "actionAddHalfDome" << "QZ-H22K" << 7.0 << QVector3D(8.0f, 4.5f, 10.0f);
        QTest::newRow("half dome 8 m") << "actionAddHalfDome" << "QZ-H22K" << 8.0 << QVector3D(8.0f, 4.5f, 10.0f);
        // the dome wider than the room: the bodies by its sides stand out
        QTest::newRow("full dome 5 m narrow room")
            << "actionAddFullDome" << "QZ-H22K" << 5.0 << QVector3D(4.0f, 4.5f, 10.0f);
    }
    void roomAdviceLeadsInside()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(double, distance);
        QFETCH(QVector3D, room);
        mDialogs.clear();
        answerLayoutProjector(model);
        QVERIFY(sizeRoom(room));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel =
            addDome(action, {{QStringLiteral("spinBox_LayoutDistance"), distance}}, 1, &screen);
        QVERIFY(panel);
        QString why;
        QVERIFY2(layOut(panel, true, &why), qPrintable(why));
        QTRY_VERIFY(!mDialogs.messages.isEmpty());
        const QString report = mDialogs.messages.last();
        QVERIFY2(report.startsWith(QLatin1String("These projectors of")), qPrintable(report));
        const double shrink = metresAfter(report, QStringLiteral("Shorten the distance by at least"));
        // Where no shorter distance helps, the report says what else to change.
        if (!(shrink > 0.0)) {
            QVERIFY2(report.endsWith(QLatin1String(
                         "move the screen, make the room larger or choose another projector.")),
                     qPrintable(report));
            return;
        }
        const int countBefore = screen->mLayoutPrjs.size();

        QVERIFY2(typeDistance(panel, distance - shrink, &why), qPrintable(why));
        QTest::qWait(200);
        QVERIFY2(mDialogs.messages.isEmpty(), qPrintable(mDialogs.messages.join('\n')));
        QVERIFY(screen->mLayoutAssisted);
        QCOMPARE(screen->mLayoutPrjs.size(), screen->mNeededPrjCount);
        qInfo().noquote() << QTest::currentDataTag() << "shortened by" << shrink << "m:" << countBefore << "->"
                          << screen->mLayoutPrjs.size() << "projectors";
        QString places;
        const bool placed = everyOneHasAPlace(*screen, &places);
        savePicture(QStringLiteral("dome-advice"));
        QVERIFY2(placed, qPrintable(places));
    }

    // A desk stand that holds the dome's projectors too high: as high as the
    // room, every body reaches through the ceiling (an off-axis lens may
    // still measure an image); a little lower, the reference looks down on
    // the dome from so high that the count passes the limit, or its bodies
    // crowd together at every distance. The refusal names the stand and the
    // height to lower it to, changes nothing; at that height the layout
    // stands, every body apart, by either rule.
    void standTooHighIsNamed_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("byDistance");
        // below 0: as high as the panel allows
        QTest::addColumn<double>("stand");
        QTest::newRow("full dome centred lens highest") << "actionAddFullDome" << "QZ-H22K" << true << -1.0;
        QTest::newRow("half dome off-axis highest") << "actionAddHalfDome" << "QZ-C4300H" << true << -1.0;
        QTest::newRow("full dome off-axis highest") << "actionAddFullDome" << "QZ-C4300H" << true << -1.0;
        QTest::newRow("half dome off-axis highest quantity") << "actionAddHalfDome" << "QZ-C4300H" << false << -1.0;
        QTest::newRow("full dome off-axis highest quantity") << "actionAddFullDome" << "QZ-C4300H" << false << -1.0;
        QTest::newRow("half dome off-axis 4.2 m") << "actionAddHalfDome" << "QZ-C4300H" << true << 4.2;
        QTest::newRow("half dome off-axis 4.2 m quantity") << "actionAddHalfDome" << "QZ-C4300H" << false << 4.2;
        // within the limit, but no distance parts the bodies
        QTest::newRow("half dome off-axis 4 m") << "actionAddHalfDome" << "QZ-C4300H" << true << 4.0;
        QTest::newRow("half dome off-axis 4 m quantity") << "actionAddHalfDome" << "QZ-C4300H" << false << 4.0;
    }
    void standTooHighIsNamed()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(bool, byDistance);
        QFETCH(double, stand);
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(action, {}, 0, &screen);
        QVERIFY(panel);
        QCOMPARE(screen->mLayoutInstallation, 0);
        auto *standBox = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_StandHeight"));
        const double high = stand < 0.0 ? standBox->maximum() : stand;
        standBox->setValue(high);
        QCOMPARE(screen->mStandHeight, stand < 0.0 ? globalSettings.roomHeight : float(stand));
        const int steps = page()->commandCareTaker()->undoSteps();

        QString why;
        QVERIFY(!layOut(panel, byDistance, &why));
        const double lower = metresAfter(why, QStringLiteral("lower the stand height to"));
        QVERIFY2(lower >= 0.0 && lower < high, qPrintable(why));
        const QString reason = stand < 0.0  ? QStringLiteral("reach through the ceiling")
                               : stand > 4.0 ? QStringLiteral("more projectors than the limit")
                                             : QStringLiteral("crowd together at any distance");
        QVERIFY2(why.contains(reason), qPrintable(why));
        QCOMPARE(modelRegistry.projectors.size(), 0);
        QCOMPARE(page()->commandCareTaker()->undoSteps(), steps);
        QCOMPARE(standBox->value(), high);

        // the height named lays out, by quantity where the plan moves its
        // distance out to part the bodies
        mDialogs.clear();
        standBox->setValue(lower);
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        QCOMPARE(screen->mStandHeight, float(lower));
        QCOMPARE(screen->mLayoutPrjs.size(), screen->mNeededPrjCount);
        QCOMPARE(overlappingPairs(*screen), 0);
        if (byDistance || !reason.startsWith(QLatin1String("crowd")))
            return;
        // Start with the plan's count, the stand raised again: the same
        // advice, the layout kept
        const int laidOut = screen->mLayoutPrjs.size();
        standBox->setValue(high);
        mDialogs.clear();
        QVERIFY(!laidOutAfter(
            [&] { panel->findChild<QPushButton *>(QStringLiteral("pushButton_StartLayoutAssist"))->click(); },
            &why));
        QVERIFY2(metresAfter(why, QStringLiteral("lower the stand height to")) == lower, qPrintable(why));
        QCOMPARE(screen->mLayoutPrjs.size(), laidOut);
    }


    // A count typed on the rule's page after its first layout, more and
    // fewer than the layout chose: exactly that many are laid out, the rows
    // and their columns follow the count, and each has a place of its own.
    void typedCountHasPlaces_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<int>("more");
        for (bool byDistance : {true, false}) {
            for (int more : {3, -3}) {
                QTest::newRow(qPrintable(QStringLiteral("full dome %1 %2 %3")
                                             .arg(byDistance ? "distance" : "quantity")
                                             .arg(std::abs(more))
                                             .arg(more > 0 ? "more" : "fewer")))
                    << "actionAddFullDome" << "QZ-H22K" << byDistance << more;
            }
        }
        QTest::newRow("full dome quantity 2 more centred lens") << "actionAddFullDome" << "QZ-N5200U" << false << 2;
        QTest::newRow("half dome quantity 2 more") << "actionAddHalfDome" << "QZ-H22K" << false << 2;
        // the light clearance moves bodies of the lowest layer by their locks
        QTest::newRow("half dome quantity 3 more centred lens") << "actionAddHalfDome" << "QZ-N5200U" << false << 3;
    }
    void typedCountHasPlaces()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(bool, byDistance);
        QFETCH(int, more);
        mDialogs.clear();
        answerLayoutProjector(model);
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(action, {}, 0, &screen);
        QVERIFY(panel);
        QString why;
        QVERIFY2(layOut(panel, byDistance, &why), qPrintable(why));
        const int count = screen->mLayoutPrjs.size() + more;
        QVERIFY(count > 1);
        auto *luminance = panel->findChild<QLineEdit *>(byDistance ? QStringLiteral("lineEdit_DistanceCurLuminance")
                                                                   : QStringLiteral("lineEdit_QuantityCurLuminance"));
        const double distanceBefore = screen->mLayoutDistance;
        const double luminanceBefore = luminance->text().toDouble();
        QVERIFY(luminanceBefore > 0.0);

        mDialogs.clear();
        QSignalSpy finished(page(), &MainPage::sigFinishLayoutPrjToScreen);
        auto *spin = panel->findChild<QSpinBox *>(byDistance ? QStringLiteral("spinBox_DistanceProjectors")
                                                             : QStringLiteral("spinBox_QuantityProjectorCount"));
        spin->setValue(count);
        QVERIFY(layoutEnded(finished));
        QVERIFY2(refusals().isEmpty(), qPrintable(refusals().join('\n')));
        QCOMPARE(screen->mLayoutPrjs.size(), count);
        QVERIFY(!screen->mLayoutAssisted);
        QCOMPARE(spin->value(), count);
        const auto *dome = static_cast<const FulldomeModel *>(screen);
        int places = 0;
        for (const LayoutRowInfo &row : dome->mLayoutRowInfos) {
            QVERIFY(row.prjCount > 0);
            places += row.prjCount;
        }
        QCOMPARE(places, count);
        QCOMPARE(screen->mRows, dome->mLayoutRowInfos.size());
        // The luminance shown is that of the images laid out: farther
        // projectors cast larger, dimmer ones.
        const double moved = screen->mLayoutDistance - distanceBefore;
        const double brighter = luminance->text().toDouble() - luminanceBefore;
        qInfo().noquote() << QTest::currentDataTag() << "distance" << distanceBefore << "->" << screen->mLayoutDistance
                          << "luminance" << luminanceBefore << "->" << luminance->text();
        if (std::fabs(moved) > 0.01)
            QVERIFY2(moved * brighter < 0.0, qPrintable(luminance->text()));
        // every body on its stand, none lower
        for (const ProjectorModel *prj : screen->mLayoutPrjs)
            QCOMPARE(prj->mInstallation, 0);
        const QStringList sunk = belowStand(*screen);
        QString report;
        const bool placed = everyOneHasAPlace(*screen, &report);
        savePicture(QStringLiteral("dome-count"));
        QVERIFY2(placed, qPrintable(report));
        QVERIFY2(sunk.isEmpty(), qPrintable(QStringLiteral("below the stand: ") + sunk.join(", ")));
    }

    // A full dome by distance at the panel's own distance: the upper rings
    // stand where no lower layer's light reaches their bodies.
    void upperRingsClearOfLight_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("installation");
        QTest::newRow("centred lens desk") << "QZ-N5200U" << 0;
        QTest::newRow("off-axis ceiling") << "QZ-C4300H" << 1;
    }
    void upperRingsClearOfLight()
    {
        QFETCH(QString, model);
        QFETCH(int, installation);
        const FulldomeModel *dome = domeByDistance(QStringLiteral("actionAddFullDome"), model, installation);
        if (!dome)
            return;
        QVERIFY(dome->mLayoutRowInfos.size() >= 3);
        QString report;
        const bool placed = everyOneHasAPlace(*dome, &report);
        savePicture(QStringLiteral("dome-rings-clear"));
        QVERIFY2(placed, qPrintable(report));
        QCOMPARE(dome->shadedImageCount(), 0);
    }

    // A half dome's even lowest layer stands each body across the axis from
    // its image; half a column aside, the body stands before a seam of two
    // images across the dome rather than one image's middle. By distance the
    // layout takes that where it leaves less dark (the coverage table
    // measures how much less).
    void lowestLayerAsideWhereItLightsMore_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("installation");
        QTest::newRow("off-axis ceiling") << "QZ-C4300H" << 1;
        QTest::newRow("off-axis desk") << "QZ-C4300H" << 0;
        QTest::newRow("centred lens desk") << "QZ-N5200U" << 0;
    }
    void lowestLayerAsideWhereItLightsMore()
    {
        QFETCH(QString, model);
        QFETCH(int, installation);
        const FulldomeModel *dome = domeByDistance(QStringLiteral("actionAddHalfDome"), model, installation);
        if (!dome)
            return;
        QVERIFY(dome->mLayoutRowInfos.size() >= 2);
        const int count = dome->mLayoutRowInfos.first().prjCount;
        QVERIFY2(count >= 4 && count % 2 == 0, qPrintable(QString::number(count)));
        const float column = 2.0f * float(M_PI) / float(count);
        // A body's lock move may shift it a little round; the layer's
        // bodies stand as a whole nearer straight across or a half column aside.
        int lowest = 0, besideSeams = 0;
        QStringList turns;
        for (const ProjectorModel *prj : dome->mLayoutPrjs) {
            if (prj->mLayoutRow != 0)
                continue;
            ++lowest;
            const QVector3D image = dome->layoutPointAt(prj->mLayoutWRatio, prj->mLayoutHRatio).point;
            // how far round from straight across its image the body stands
            const float turn = std::remainder(dome->calcAzimuthFromCenter(prj->position)
                                                  - dome->calcAzimuthFromCenter(image) - float(M_PI),
                                              2.0f * float(M_PI));
            besideSeams += std::fabs(turn) > 0.25f * column ? 1 : 0;
            turns << QString::number(double(turn / column), 'f', 2);
        }
        QVERIFY2(besideSeams == lowest, qPrintable(turns.join(' ')));
        QCOMPARE(lowest, count);
        // stood aside, a desk's bodies keep to their stand
        if (installation == 0) {
            for (const ProjectorModel *prj : dome->mLayoutPrjs)
                QCOMPARE(prj->mInstallation, 0);
            const QStringList sunk = belowStand(*dome);
            QVERIFY2(sunk.isEmpty(), qPrintable(QStringLiteral("below the stand: ") + sunk.join(", ")));
        }
    }

    // The plan by quantity on a cap, a shell open below the equator, a band
    // between openings: every image centre lands on the surface there is,
    // and the count is the surface's, not the whole sphere's: no third
    // image over most of it, nothing left dark.
    void quantityPlanFollowsTheSurface_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("installation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("value");
        // 0: the dome's own radius, in the default room; below 0: fitted
        // to the small room
        QTest::addColumn<double>("radius");
        QTest::newRow("half dome cap 60 off-axis desk") << "actionAddHalfDome" << "QZ-C4300H" << 0
                                                        << "spinBox_CapSize" << 60.0 << 0.0;
        QTest::newRow("half dome cap 60 centred lens ceiling") << "actionAddHalfDome" << "QZ-N5200U" << 1
                                                               << "spinBox_CapSize" << 60.0 << 0.0;
        QTest::newRow("half dome cap 60 ceiling") << "actionAddHalfDome" << "QZ-H22K" << 1 << "spinBox_CapSize"
                                                  << 60.0 << 0.0;
        QTest::newRow("half dome cap 80 off-axis ceiling") << "actionAddHalfDome" << "QZ-C4300H" << 1
                                                           << "spinBox_CapSize" << 80.0 << 0.0;
        QTest::newRow("half dome cap 100 off-axis desk") << "actionAddHalfDome" << "QZ-C4300H" << 0
                                                         << "spinBox_CapSize" << 100.0 << 0.0;
        QTest::newRow("full dome open rate 100 desk") << "actionAddFullDome" << "QZ-C4300H" << 0
                                                      << "spinBox_OpenRate" << 100.0 << 0.0;
        QTest::newRow("full dome ring opening 40 ceiling") << "actionAddFullDome" << "QZ-N5200U" << 1
                                                           << "spinBox_RingOpening" << 40.0 << 0.0;
        QTest::newRow("partial dome top opening 60") << "actionAddPartialDome" << "QZ-N5200U" << 1
                                                     << "spinBox_TopOpenRate" << 60.0 << 0.0;
        QTest::newRow("partial dome bottom opening 70") << "actionAddPartialDome" << "QZ-C4300H" << 0
                                                        << "spinBox_BottomOpenRate" << 70.0 << 0.0;
        // a band near the top of a small sphere: its rows' places draw
        // together toward the sphere's centre
        QTest::newRow("partial dome top opening 40 small room centred lens")
            << "actionAddPartialDome" << "QZ-N5200U" << 0 << "spinBox_TopOpenRate" << 40.0 << 1.8;
        QTest::newRow("partial dome top opening 40 small room off-axis")
            << "actionAddPartialDome" << "QZ-C4300H" << 0 << "spinBox_TopOpenRate" << 40.0 << 1.8;
        // the half dome of the small room: its layers' images meet
        QTest::newRow("half dome small room centred lens")
            << "actionAddHalfDome" << "QZ-N5200U" << 0 << "spinBox_CapSize" << 100.0 << -1.0;
        QTest::newRow("half dome small room off-axis ceiling")
            << "actionAddHalfDome" << "QZ-C4300H" << 1 << "spinBox_CapSize" << 100.0 << -1.0;
    }
    void quantityPlanFollowsTheSurface()
    {
        QFETCH(QString, action);
        QFETCH(QString, model);
        QFETCH(int, installation);
        QFETCH(QString, field);
        QFETCH(double, value);
        QFETCH(double, radius);
        mDialogs.clear();
        answerLayoutProjector(model);
        QVector<QPair<QString, double>> values;
        if (radius != 0.0)
            QVERIFY(sizeRoom(QVector3D(4.0f, 3.0f, 4.0f)));
        if (radius > 0.0)
            values.append({QStringLiteral("spinBox_Radius"), radius});
        values.append({field, value});
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(action, values, installation, &screen);
        QVERIFY(panel);
        if (radius < 0.0) {
            panel->findChild<QPushButton *>(QStringLiteral("pushButton_Fit"))->click();
            glpage::drawFrames(page(), 1, false, QStringLiteral("fitted"));
            QCOMPARE(screen->mRadius, 2.0f);
        }
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        QString report;
        const bool placed = everyOneHasAPlace(*screen, &report);
        // a dome's surface from its cap's rim (or equator) up; a band's whole
        coverage::Options options;
        if (const auto *dome = dynamic_cast<const FulldomeModel *>(screen)) {
            options.counted = coverage::domeFromEquator(*dome);
            options.map = coverage::domeAngles(*dome);
        }
        const coverage::Result lit = coverage::measure(*screen, options);
        report += QStringLiteral("\nlit once %1, three times or more %2, image centres off the surface %3\n%4")
                      .arg(lit.share(1), 0, 'f', 3)
                      .arg(lit.share(3), 0, 'f', 3)
                      .arg(lit.centresMissingNames().join(' '))
                      .arg(lit.holeMap());
        qInfo().noquote() << QTest::currentDataTag() << report;
        savePicture(QStringLiteral("dome-plan"));
        QVERIFY2(placed, qPrintable(report));
        QVERIFY2(lit.centresMissing == 0, qPrintable(report));
        QVERIFY2(lit.share(3) < 0.25, qPrintable(report));
        // measured with bodies in the way and the lens's own view, this
        // plan still leaves more than a twentieth dark
        static const QByteArrayList shortOfLight{"half dome cap 60 ceiling",
                                                 "partial dome top opening 40 small room off-axis",
                                                 "half dome small room centred lens"};
        // there the bodies' shadows alone leave about a twentieth dark: no
        // seam between the layers may add to it
        if (QByteArray(QTest::currentDataTag()) == "half dome small room centred lens")
            QVERIFY2(lit.share(1) > 0.935, qPrintable(report));
        if (shortOfLight.contains(QTest::currentDataTag()))
            QEXPECT_FAIL("", "this plan still leaves part of the surface dark", Continue);
        QVERIFY2(lit.share(1) > 0.95, qPrintable(report));
    }

    // A partial dome by quantity whose projectors stand back to light its
    // band casts larger, dimmer images than planned: the luminance shown
    // follows the distance they stand at. The other installation stands
    // them back by another distance from the same plan.
    void partialDomeLuminanceFollowsTheThrow_data()
    {
        QTest::addColumn<int>("installation");
        QTest::newRow("off-axis desk then ceiling") << 0;
        QTest::newRow("off-axis ceiling then desk") << 1;
    }
    void partialDomeLuminanceFollowsTheThrow()
    {
        QFETCH(int, installation);
        mDialogs.clear();
        answerLayoutProjector(QStringLiteral("QZ-C4300H"));
        ScreenShapeModel *screen = nullptr;
        ScreenPanelBase *panel = addDome(QStringLiteral("actionAddPartialDome"), {}, installation, &screen);
        QVERIFY(panel);
        QString why;
        QVERIFY2(layOut(panel, false, &why), qPrintable(why));
        auto *shown = panel->findChild<QLineEdit *>(QStringLiteral("lineEdit_QuantityCurLuminance"));
        // the farthest throw laid out: a desk's lowest row may stand nearer
        const auto laidOut = [&] {
            float farthest = 0.0f;
            for (const ProjectorModel *prj : screen->mLayoutPrjs)
                farthest = std::max(farthest, prj->mProjDistance);
            return double(farthest);
        };
        const QSizeF plan = screen->mLayoutImageSize;
        const double first = laidOut(), firstNit = shown->text().toDouble();
        QVERIFY(firstNit > 0.0);

        QVERIFY2(laidOutAfter([&] { QVERIFY(chooseInstallation(panel, screen, 1 - installation)); }, &why),
                 qPrintable(why));
        const double second = laidOut(), secondNit = shown->text().toDouble();
        qInfo().noquote() << QTest::currentDataTag() << "throw" << first << "->" << second << "luminance" << firstNit
                          << "->" << secondNit;
        // the same plan, stood back by another distance
        QCOMPARE(screen->mLayoutImageSize, plan);
        QVERIFY2(std::fabs(second / first - 1.0) > 0.02, qPrintable(QString::number(second / first)));
        const auto *band = dynamic_cast<const PartialdomeModel *>(screen);
        QVERIFY(band && band->lightsBand(screen->mLayoutPrjs));
        // an image's luminance falls with the square of its throw
        const double expected = firstNit * (first / second) * (first / second);
        QVERIFY2(std::fabs(secondNit / expected - 1.0) < 0.01,
                 qPrintable(QStringLiteral("shown %1, expected %2").arg(secondNit).arg(expected)));
    }
};

TRELVO_TEST(TestDomePlaces, "DomePlaces")
#include "tst_DomePlaces_gl.moc"
