#pragma once
// Projector data-sheet numbers turned into geometry and light: projection
// angles, image sizes, diagonals, luminance, keystone homographies and the
// shading of colours.
#include <QColor>
#include <QMatrix4x4>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <QVector2D>
#include <QVector3D>

int aspectRatioIdByResolution(int width, int height);
void calcFovByThrowRatio(float &fovH, float &fovV, double throwRatio, double aspect);
QSizeF calcImageSizeByDistance(float distance, float throwRatio, float aspect);
void calcImageSizeByDistance(double &width, double &height, float distance, double throwRatio, float aspect);
float calcThrowDistance(float throwRatio, float area, float aspect);
float calcDiagonalInch(float width, float height);
float calcDiagonalInchOfSize(const QSizeF &size);
float calcDiagonalInchOfSize(double width, double height);
QSizeF calcSizeByDiagonalInch(float diagonal, float aspect);
float calcLuminanceBySize(double width, double height, float lumens, float gain);
float calcLuminanceByDistance(float distance, float throwRatio, float aspect, float lumens, float gain);
// Lens identifiers carry extra data after "%%"; the part name is what comes before.
QString lensPartName(const QString &lensId);

QColor shadeColor(const QColor &color, float factor);
QVector3D shadeColorToVector(float red, float green, float blue, float factor);

QMatrix4x4 calcHomography(const QVector<QVector2D> &source, const QVector<QVector2D> &destination);
QMatrix4x4 calcHomographyByPoints(const QVector<QPointF> &source, const QVector<QPoint> &destination);
QPointF mapPointByHomography(const QMatrix4x4 &homography, double x, double y);
