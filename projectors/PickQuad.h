#pragma once
// A face outline projected into the 2-D coordinates of a view, for picking:
// the screens keep one per face and the 3D view tests the mouse against it.

#include <QPointF>
#include <QPolygonF>

class PickQuad
{
public:
    PickQuad(const QPointF &p1, const QPointF &p2, const QPointF &p3, const QPointF &p4);

    // Strictly inside the four corners (a point on an edge or a corner is
    // outside); the quadrangle test accepts either winding.
    bool containsPoint(qreal x, qreal y) const;

    QPolygonF polygon;
    // Kept equal to `polygon`; the containment test reads this one.
    QPolygonF testPolygon;
};
