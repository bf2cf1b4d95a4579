/*
 * Tests a view point against a projected outline by loading its corners into a Quadrangle on each
 * call.
 */
#include "PickQuad.h"

#include "core/GeometryRecords.h"

PickQuad::PickQuad(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4)
{
    polygon << p1 << p2 << p3 << p4;
    testPolygon = polygon;
}

bool PickQuad::containsPoint(qreal x, qreal y) const
{
    Quadrangle quad;
    quad.setCorners(testPolygon);
    return quad.isPointInside(QPointF(x, y));
}
