#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/SpaceModel.h"
#include "mainpage/LayoutReport.h"
#include "projectors/ProjectorModel.h"

#include <QtTest>
#include <cmath>
#include <memory>

// How far a body outside the room has to come nearer, and the message that
// names such bodies.
class TestLayoutReport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { lengthUnit = UnitMetre; }

    // The room runs from -4 to 4 across, 0 to 4 up and -5 to 5 deep; the
    // body is 0.4 m wide, 0.2 m tall and 0.4 m deep.
    void travelInside_data()
    {
        QTest::addColumn<QVector3D>("centre");
        QTest::addColumn<QVector3D>("dir");
        QTest::addColumn<float>("limit");
        QTest::addColumn<float>("travel");
        const QVector3D left(-1.0f, 0.0f, 0.0f);
        QTest::newRow("inside") << QVector3D(0.0f, 1.0f, 0.0f) << left << 7.0f << 0.0f;
        QTest::newRow("touching the wall") << QVector3D(3.8f, 1.0f, 0.0f) << left << 7.0f << 0.0f;
        QTest::newRow("past the right wall, facing left") << QVector3D(4.1f, 1.0f, 0.0f) << left << 7.0f << 0.299f;
        QTest::newRow("past the right wall, facing right") << QVector3D(4.1f, 1.0f, 0.0f) << -left << 7.0f << -1.0f;
        QTest::newRow("the throw is shorter than the way in") << QVector3D(4.1f, 1.0f, 0.0f) << left << 0.2f << -1.0f;
        QTest::newRow("under the floor, facing sideways") << QVector3D(0.0f, -0.5f, 0.0f) << left << 7.0f << -1.0f;
        // 45 degrees down and back: the height decides, 0.5 m of height is 0.707 m of travel
        QTest::newRow("above the ceiling, pitched down")
            << QVector3D(0.0f, 4.4f, 0.0f) << QVector3D(0.0f, -0.70710678f, 0.70710678f) << 7.0f << 0.7057f;
        // coming down it would leave the room through the back wall first
        QTest::newRow("above the ceiling by the back wall, pitched down")
            << QVector3D(0.0f, 4.4f, 4.5f) << QVector3D(0.0f, -0.70710678f, 0.70710678f) << 7.0f << -1.0f;
        QTest::newRow("no place") << QVector3D(qQNaN(), 1.0f, 0.0f) << left << 7.0f << -1.0f;
    }

    void travelInside()
    {
        QFETCH(QVector3D, centre);
        QFETCH(QVector3D, dir);
        QFETCH(float, limit);
        QFETCH(float, travel);
        const float got = layoutreport::travelInside(QVector3D(-4.0f, 0.0f, -5.0f), QVector3D(4.0f, 4.0f, 5.0f), centre,
                                                     QVector3D(0.2f, 0.1f, 0.2f), dir, limit);
        QVERIFY2(qAbs(got - travel) < 1e-3f, qPrintable(QString::number(got)));
    }

    void bodyLargerThanTheRoomHasNoWayIn()
    {
        QCOMPARE(layoutreport::travelInside(QVector3D(-1.0f, 0.0f, -1.0f), QVector3D(1.0f, 1.0f, 1.0f),
                                            QVector3D(3.0f, 0.5f, 0.0f), QVector3D(1.5f, 0.1f, 0.1f),
                                            QVector3D(-1.0f, 0.0f, 0.0f), 10.0f),
                 -1.0f);
    }

    // A projector pitched 30 degrees down stands 0.3 m past the back wall
    // of the 8 x 4.5 x 10 m room, facing the front. A screen on a wall lays
    // it out on a level line: the distance shrinks by the level way in. A
    // dome lays it out along its light, which is longer by 1 / cos 30.
    void shrinkFollowsTheLayoutsLine()
    {
        SpaceModel room(nullptr);
        std::vector<std::unique_ptr<ProjectorModel>> owned;
        auto projectorAt = [&](const QVector3D &pos) {
            owned.emplace_back(new ProjectorModel(nullptr, QStringLiteral("P%1").arg(owned.size() + 1), QString()));
            ProjectorModel *prj = owned.back().get();
            prj->mBodyBounds.reset();
            prj->mBodyBounds.extend(-0.2f, 0.0f, -0.3f);
            prj->mBodyBounds.extend(0.2f, 0.2f, 0.0f);
            prj->position = pos;
            prj->rotation = QVector3D(-30.0f, 0.0f, 0.0f);
            prj->mProjDistance = 6.0f;
            prj->updateModelMatrix();
            return prj;
        };
        ProjectorModel *past = projectorAt(QVector3D(0.0f, 2.0f, 5.3f));
        projectorAt(QVector3D(1.0f, 2.0f, 3.0f));
        const QList<ProjectorModel *> prjs{past, owned.back().get()};

        const QList<layoutreport::OutsideProjector> level = layoutreport::projectorsOutsideRoom(&room, prjs, true);
        const QList<layoutreport::OutsideProjector> along = layoutreport::projectorsOutsideRoom(&room, prjs, false);
        QCOMPARE(level.size(), 1);
        QCOMPARE(along.size(), 1);
        QCOMPARE(level.first().name, past->getName());
        QVERIFY(level.first().shrink > 0.1f);
        const float cos30 = std::sqrt(3.0f) / 2.0f;
        QVERIFY2(std::fabs(along.first().shrink * cos30 - level.first().shrink) < 1e-3f,
                 qPrintable(QStringLiteral("%1 %2").arg(level.first().shrink).arg(along.first().shrink)));
        // nothing was moved
        QCOMPARE(past->position, QVector3D(0.0f, 2.0f, 5.3f));
        QVERIFY(layoutreport::projectorsOutsideRoom(nullptr, prjs, true).isEmpty());
    }

    // The shrink is rounded up in the shown unit; the closing advice only
    // when a shorter distance brings every one of them inside.
    void messageNamesEachProjector_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<float>>("shrinks");
        QTest::addColumn<bool>("byQuantity");
        QTest::addColumn<QString>("text");
        QTest::newRow("metres") << int(UnitMetre) << QList<float>{0.3512f, 0.12f} << false
                                << "These projectors of Ring stand outside the room:\n"
                                   "P1: the distance would have to shrink by 0.36 m\n"
                                   "P2: the distance would have to shrink by 0.12 m\n"
                                   "Shorten the distance by at least 0.36 m to bring them all inside.";
        QTest::newRow("millimetres") << int(UnitMillimetre) << QList<float>{0.3512f} << false
                                     << "These projectors of Ring stand outside the room:\n"
                                        "P1: the distance would have to shrink by 352 mm\n"
                                        "Shorten the distance by at least 352 mm to bring them all inside.";
        QTest::newRow("one without a way in") << int(UnitMetre) << QList<float>{0.2f, -1.0f} << false
                                              << "These projectors of Ring stand outside the room:\n"
                                                 "P1: the distance would have to shrink by 0.20 m\n"
                                                 "P2: no shorter distance brings it inside\n"
                                                 "No shorter distance brings them all inside: move the "
                                                 "screen, or change the installation or the stand height.";
        // The rule by quantity has no distance to shorten.
        QTest::newRow("by quantity") << int(UnitMetre) << QList<float>{0.3512f} << true
                                     << "These projectors of Ring stand outside the room:\n"
                                        "P1: its throw would have to shrink by 0.36 m\n"
                                        "Shorten their throw by at least 0.36 m to bring them all inside: lay the "
                                        "screen out with more rows or projectors, or with a smaller image size limit.";
        QTest::newRow("by quantity, one without a way in")
            << int(UnitMetre) << QList<float>{-1.0f} << true
            << "These projectors of Ring stand outside the room:\n"
               "P1: no shorter throw brings it inside\n"
               "No shorter throw brings them all inside: move the screen, or change the installation or the "
               "stand height.";
    }

    void messageNamesEachProjector()
    {
        QFETCH(int, unit);
        QFETCH(QList<float>, shrinks);
        QFETCH(bool, byQuantity);
        QFETCH(QString, text);
        lengthUnit = unit;
        QList<layoutreport::OutsideProjector> outside;
        for (int i = 0; i < shrinks.size(); ++i)
            outside.append({QStringLiteral("P%1").arg(i + 1), shrinks.at(i)});
        QCOMPARE(layoutreport::outsideRoomText(QStringLiteral("Ring"), outside, byQuantity), text);
    }
};

TRELVO_TEST(TestLayoutReport, "LayoutReport")
#include "tst_LayoutReport.moc"
