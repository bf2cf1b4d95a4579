#pragma once
// Small value records shared by the models, the screens and the 3D view:
// 2-D pick areas, placed bounding boxes and 3-D faces for hit tests.
#include <QColor>
#include <QList>
#include <QMatrix4x4>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QVector3D>

#include <limits>

struct GLVertex;

// Four-corner polygon in the 2-D plane of a view.
class Quadrangle
{
public:
    Quadrangle();
    explicit Quadrangle(const QPointF *points);

    void setCorners(const QPolygonF &polygon);
    void setCornerPoints(const QPointF *points);

    bool isInsideRect(const QRectF &rect) const;
    bool isPointInside(const QPointF &point) const;
    QString toString() const;

    QPolygonF corners;
    QList<QPointF> cornerPoints;
};

// Axis-aligned min/max accumulator with the owner's placement, rotation and
// clearance margins.
class BoundingBox
{
public:
    BoundingBox();

    void reset();
    void extend(float x, float y, float z);
    QString toString() const;

    QVector3D center() const;
    QVector3D topLeftCorner() const;
    QVector3D halfSize() const;
    bool intersects(const BoundingBox &other) const;
    bool contains(const BoundingBox &other) const;
    // Copies the six extents only; placement, rotation and margins stay.
    void copyExtentsFrom(const BoundingBox &other);

    float minX, maxX;
    float minY, maxY;
    float minZ, maxZ;
    QMatrix4x4 placement;
    QMatrix4x4 rotationMatrix;
    float marginX = 0.0f;
    float marginY = 0.0f;
    float marginZ = 0.0f;
};

// A face of four 3-D corners: 0-1 and 2-3 are opposite edges, 0 lies next
// to 2 and 1 next to 3.
class Quad3D
{
public:
    Quad3D() = default;
    Quad3D(const QVector3D &c0, const QVector3D &c1, const QVector3D &c2, const QVector3D &c3,
           const QMatrix4x4 &m = QMatrix4x4());

    QVector3D corner(int index) const;
    bool isPointOnQuad(float x, float y, float z, bool thinAlongZ) const;
    QString toString() const;

    QVector3D corners[4];
    QMatrix4x4 matrix;
};

using Quad3DList = QVector<Quad3D>;

// How far along the ray o + t d it enters the box [lo, hi] within
// [0, tMax] (0 from inside); below 0 when it does not. The ray is given in
// the box's own frame, before its placement.
float rayEntersBox(const QVector3D &o, const QVector3D &d, const QVector3D &lo, const QVector3D &hi,
                   float tMax = std::numeric_limits<float>::infinity());

void buildBoxFaceQuads(const BoundingBox &box, QVector<Quad3D> &quads);
void buildFaceQuadsFromTopBottom(const Quad3D &top, const Quad3D &bottom, QVector<Quad3D> &quads,
                                 QVector<QVector3D> &normals);
void buildShadedBoxVertices(float width, float height, float depth, const QColor &color,
                            QVector<GLVertex> &vertices, BoundingBox *bounds = nullptr);
void buildShadedPyramidVertices(float width, float height, float depth, const QColor &color,
                                QVector<GLVertex> &vertices);
