#pragma once
// Mesh builders of the elliptic cylinder screen. Along an ellipse equal
// angle steps are not equal lengths, so the builders first make an arc
// table: ellipse angles one equal step of arc length apart. Images and
// projectors are then spread by length through it.
//
// Ellipse angle a: in the frame centred on the ellipse the point is
// (rX cos a, rZ sin a) in (x, z); in the cylinder's model frame it is
// (rX cos a, y, rZ - rZ sin a). a = pi/2 is the back (z = 0), a = -pi/2 the
// front (z = 2 rZ); the opening is centred on the front.

#include "core/LayoutMath.h"
#include "shapes/ScreenShapeModel.h"

#include <QList>
#include <QVector2D>
#include <QVector3D>

// Arc table of a ring with `opening` percent left open; fills the ascending
// table and the step and returns the tabulated length (0 on bad input).
float makeCylinderArcTable(float rX, float rZ, float opening, QList<float> &table, float &step);
// The same table with the junction angle twice; returns the full perimeter.
float makeCylinderLineArcTable(float rX, float rZ, float opening, QList<float> &table, float &step);

// Bottom and top rows of the surface (with the back side appended to each
// row when withBack), turned by pan degrees; centre, length, step and table
// are written only when the grid is built.
void makeCylinderSurfaceGrid(float rZ, float rX, float height, float opening, float pan, bool withBack,
                             PointGrid &points, PointGrid &normals, TexCoordGrid &texcoords,
                             QVector3D &centre, float &length, float &step, QList<float> &table);
// Bottom and top rows of points and normals at the line table's angles.
void makeCylinderLineGrid(float rZ, float rX, float height, float opening, float pan, PointGrid &points,
                          PointGrid &normals);

// Point and inward normal at a width and height ratio, model frame, no pan.
SurfacePoint calcCylinderScreenPoint(float rZ, float rX, float height, float step, float length,
                                     const QList<float> &table, float wr, float hr);
// Arc length from the start of the table to the given ellipse angle.
float calcCylinderArcLength(float angle, float step, const QList<float> &table);
// Arc length between two points (model orientation, no pan) around `centre`.
// Each point is taken at the ellipse angle of its direction from the axis,
// so that the result runs along an elliptic ring as well as a round one.
float calcCylinderArcDistance(const QVector3D &p1, const QVector3D &p2, const QVector3D &centre, float step,
                              const QList<float> &table, float rX = 1.0f, float rZ = 1.0f);
