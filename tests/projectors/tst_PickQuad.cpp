/*
 * Checks that a quad keeps its corners as given and that containsPoint accepts only points
 * strictly inside it. Each point is tried against the same trapezoid in both windings, since
 * corners may arrive in either order.
 */
#include "testregistry.h"

#include "projectors/PickQuad.h"

#include <QtTest>

// Picking in view coordinates: strict interior only, either winding.
class TestPickQuad : public QObject
{
    Q_OBJECT
private slots:
    void keepsCornersInOrder()
    {
        const PickQuad quad(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), QPointF(7, 8));
        const QPolygonF expected(QVector<QPointF>{QPointF(1, 2), QPointF(3, 4), QPointF(5, 6), QPointF(7, 8)});
        QCOMPARE(quad.polygon, expected);
        // Both polygons must start out with the same corners in the same order.
        QCOMPARE(quad.testPolygon, expected);
    }

    void containsPoint_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        QTest::newRow("centre") << QPointF(50, 30) << true;
        // At y = 30 the slanted edge is at x = 100 - 20 * 30 / 60 = 90, so 85 is inside, 95 is
        // outside and 90 lies on the edge.
        QTest::newRow("near the slanted edge") << QPointF(85, 30) << true;
        QTest::newRow("beyond the slanted edge") << QPointF(95, 30) << false;
        QTest::newRow("on the bottom edge") << QPointF(50, 0) << false;
        QTest::newRow("on the slanted edge") << QPointF(90, 30) << false;
        QTest::newRow("on a corner") << QPointF(0, 0) << false;
        QTest::newRow("outside the bounds") << QPointF(150, 30) << false;
    }

    void containsPoint()
    {
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        // A trapezoid with a slanted right edge from (100, 0) to (80, 60).
        const QPointF a(0, 0), b(100, 0), c(80, 60), d(0, 60);
        const PickQuad forward(a, b, c, d);
        const PickQuad reversed(d, c, b, a);
        QCOMPARE(forward.containsPoint(point.x(), point.y()), inside);
        QCOMPARE(reversed.containsPoint(point.x(), point.y()), inside);
    }

    void degenerateQuadContainsNothing()
    {
        // All corners share y = 0, so the area is zero and even a point on that line is not
        // inside.
        const PickQuad flat(QPointF(0, 0), QPointF(10, 0), QPointF(20, 0), QPointF(5, 0));
        QVERIFY(!flat.containsPoint(5, 0));
        const PickQuad point(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QVERIFY(!point.containsPoint(3, 3));
    }
};

TRELVO_TEST(TestPickQuad, "PickQuad")
#include "tst_PickQuad.moc"
