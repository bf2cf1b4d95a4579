#include "testregistry.h"

#include "shapes/RoundcaveModel.h"
#include "shapes/RoundcavePlan.h"

#include <QtTest>

#include <cmath>

namespace {
// Sides open as the letters say (F, R, B, L); 4 m wide, 2 m high, 3 m deep.
void shapeCave(RoundcaveModel &cave, const QString &open)
{
    cave.mWidth = 4.0f;
    cave.mHeight = 2.0f;
    cave.mDepth = 3.0f;
    cave.mFrontOpen = open.contains(QLatin1Char('F'));
    cave.mRightOpen = open.contains(QLatin1Char('R'));
    cave.mBackOpen = open.contains(QLatin1Char('B'));
    cave.mLeftOpen = open.contains(QLatin1Char('L'));
}
} // namespace

class TestRoundcavePlan : public QObject
{
    Q_OBJECT

private slots:
    // A projector stands before the opposite side; where it is open, out in
    // an 8 x 10 m room up to its wall along the face's turned normal.
    void reachBeforeTheOppositeSide_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<float>("z");
        QTest::addColumn<float>("yaw");
        QTest::addColumn<double>("reach");
        QTest::newRow("closed: the depth") << "" << 0.0f << 0.0f << 3.0;
        QTest::newRow("back open: the sides' width") << "B" << 0.0f << 0.0f << 4.0;
        QTest::newRow("back and left open: the back wall") << "BL" << 0.0f << 0.0f << 5.0;
        QTest::newRow("front only, moved back") << "RBL" << -2.0f << 0.0f << 7.0;
        QTest::newRow("front only, turned to the side wall") << "RBL" << 0.0f << 90.0f << 4.0;
        QTest::newRow("right only, facing left") << "FBL" << 0.0f << 0.0f << 6.0;
    }
    void reachBeforeTheOppositeSide()
    {
        QFETCH(QString, open);
        QFETCH(float, z);
        QFETCH(float, yaw);
        QFETCH(double, reach);
        RoundcaveModel cave(nullptr);
        shapeCave(cave, open);
        cave.rotation = QVector3D(0.0f, yaw, 0.0f);
        cave.mTransform.setToIdentity();
        cave.mTransform.translate(0.0f, 0.0f, z);
        cave.mTransform.rotate(yaw, 0.0f, 1.0f, 0.0f);
        QCOMPARE(roundcaveFaces(cave).allOpen(), false);
        const double got = roundcaveplan::reach(cave, 8.0, 10.0);
        QVERIFY2(std::fabs(got - reach) < 1e-4, qPrintable(QString::number(got)));
    }

    // The faces in the layout's order, front, right, back, left: front and
    // back take the grid's columns, a closed side images of the grid's
    // width over the depth; a side opened since gives its columns up, one
    // closed again takes its partner's or covers its length.
    void facesFollowTheSides_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<int>("firstClosed");
        QTest::addColumn<QList<int>>("split");
        QTest::addColumn<QList<int>>("plan");
        QTest::addColumn<QList<int>>("followed");
        QTest::newRow("closed") << "" << 0 << QList<int>{2, 3, 2, 3} << QList<int>{2, 3, 2, 3}
                                << QList<int>{2, 3, 2, 3};
        QTest::newRow("right open") << "R" << 0 << QList<int>{2, 0, 2, 3} << QList<int>{2, 3, 2, 3}
                                    << QList<int>{2, 0, 2, 3};
        QTest::newRow("left closed again") << "F" << 1 << QList<int>{0, 3, 2, 3} << QList<int>{0, 4, 2, 0}
                                           << QList<int>{0, 4, 2, 4};
        QTest::newRow("right closed, left open") << "FL" << 1 << QList<int>{0, 3, 2, 0} << QList<int>{0, 0, 2, 0}
                                                 << QList<int>{0, 3, 2, 0};
        QTest::newRow("back only") << "FRL" << 2 << QList<int>{0, 0, 2, 0} << QList<int>{1, 0, 0, 0}
                                   << QList<int>{0, 0, 4, 0};
        QTest::newRow("all open") << "FRBL" << 4 << QList<int>{0, 0, 0, 0} << QList<int>{1, 1, 1, 1}
                                  << QList<int>{0, 0, 0, 0};
    }
    void facesFollowTheSides()
    {
        QFETCH(QString, open);
        QFETCH(int, firstClosed);
        QFETCH(QList<int>, split);
        QFETCH(QList<int>, plan);
        QFETCH(QList<int>, followed);
        RoundcaveModel cave(nullptr);
        shapeCave(cave, open);
        const RoundcaveFaces faces = roundcaveFaces(cave);
        QCOMPARE(faces.firstClosed(), firstClosed);
        QCOMPARE(faces.lengths[1], 3.0);
        QCOMPARE(faces.lengths[2], 4.0);
        // images 1.2 m wide without a blend: three cover the depth
        QList<int> got;
        QCOMPARE(int(roundcaveplan::splitFaces(cave, 2, 1.2, &got)), int(roundcaveplan::Split::Done));
        QCOMPARE(got, split);
        cave.mLayoutImageSize = QSizeF(1.2, 0.675);
        cave.mFacePrjCounts = plan;
        QCOMPARE(roundcaveplan::followOpenFaces(cave), plan != followed);
        QCOMPARE(cave.mFacePrjCounts, followed);
    }

    void splitRefusals()
    {
        RoundcaveModel cave(nullptr);
        shapeCave(cave, QString());
        QList<int> faces{9};
        cave.mBlendH = 100.0f;
        QCOMPARE(int(roundcaveplan::splitFaces(cave, 2, 1.2, &faces)), int(roundcaveplan::Split::FullBlend));
        // with both sides open the blend leaves the front and back their columns
        cave.mRightOpen = cave.mLeftOpen = true;
        QCOMPARE(int(roundcaveplan::splitFaces(cave, 2, 1.2, &faces)), int(roundcaveplan::Split::Done));
        QCOMPARE(faces, (QList<int>{2, 0, 2, 0}));
        cave.mDepth = 0.0f;
        QCOMPARE(int(roundcaveplan::splitFaces(cave, 2, 1.2, &faces)), int(roundcaveplan::Split::NoArea));
    }
};

TRELVO_TEST(TestRoundcavePlan, "RoundcavePlan")
#include "tst_RoundcavePlan.moc"
