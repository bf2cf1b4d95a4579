/*
 * Computes image geometry and brightness from a projector's throw ratio, aspect ratio and lumens,
 * and maps points between planes. The functions keep no state. Throw ratio is distance divided by
 * image width and aspect is width divided by height, which ties the size, distance and angle
 * formulas together. Both luminance functions end in one shared formula, and both homography
 * builders end in calcHomography, whose matrix layout mapPointByHomography reads back.
 */
#include "Optics.h"

#include "GlobalSettings.h"
#include "Logging.h"

#include <QDebug>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>

#include <cmath>
#include <vector>

namespace {
const double kOpticsPi = 3.141592653589793;
const float kInchPerMetre = 39.37008f;
const float kMetrePerInch = 0.0254f;
const int kDefaultAspectId = AR_16_10;

float luminance(float lumens, float area, float gain)
{
    // an empty image receives no measurable light
    if (area == 0.0f || !std::isfinite(area))
        return 0.0f;
    // Light per area times gain, divided by pi as for an evenly scattering surface: 3000 lumens on
    // an area of 6 at gain 1 give 500 / pi, about 159.
    return float(double(lumens / area * gain) / kOpticsPi);
}
} // namespace

int aspectRatioIdByResolution(int width, int height)
{
    if (height == 0)
        return kDefaultAspectId;
    const double ratio = double(width) / double(height);
    for (auto it = prjAspectRatios.cbegin(); it != prjAspectRatios.cend(); ++it) {
        // The tolerance absorbs rounded pixel counts: 1366 x 768 is 1.7786, within 0.001 of 16:9
        // at 1.7778. The first match in map order wins.
        if (std::fabs(it.value() - ratio) < 0.001)
            return it.key();
    }
    return kDefaultAspectId;
}

// Angles are in radians. Half the image width over the distance is 1 / (2 * throwRatio), so a
// ratio of 0.5 gives 2 * atan(1), or 90 degrees; the aspect reduces the vertical angle.
void calcFovByThrowRatio(float &fovH, float &fovV, double throwRatio, double aspect)
{
    fovH = float(2.0 * std::atan(1.0 / (2.0 * throwRatio)));
    fovV = float(2.0 * std::atan(1.0 / (aspect * 2.0 * throwRatio)));
}

QSizeF calcImageSizeByDistance(float distance, float throwRatio, float aspect)
{
    if (throwRatio == 0.0f || aspect == 0.0f)
        return QSizeF(0, 0);
    // A distance of 3 at throw ratio 1.5 gives a width of 2, and aspect 1.6 then a height of 1.25.
    const double width = double(distance / throwRatio);
    return QSizeF(width, width / double(aspect));
}

void calcImageSizeByDistance(double &width, double &height, float distance, double throwRatio, float aspect)
{
    if (throwRatio == 0.0 || aspect == 0.0f) {
        width = height = 0.0;
        return;
    }
    width = double(distance) / throwRatio;
    height = width / double(aspect);
}

float calcThrowDistance(float throwRatio, float area, float aspect)
{
    // Since area is width * width / aspect, the root recovers the width: area 2.5 at aspect 1.6
    // gives 2, and throw ratio 1.5 a distance of 3.
    return throwRatio * std::sqrt(area * aspect);
}

float calcDiagonalInch(float width, float height)
{
    // Width and height come in metres; the diagonal is in inches.
    const float w = width * kInchPerMetre;
    const float h = height * kInchPerMetre;
    return std::sqrt(w * w + h * h);
}

float calcDiagonalInchOfSize(const QSizeF &size)
{
    return calcDiagonalInch(float(size.width()), float(size.height()));
}

float calcDiagonalInchOfSize(double width, double height)
{
    return calcDiagonalInch(float(width), float(height));
}

QSizeF calcSizeByDiagonalInch(float diagonal, float aspect)
{
    // k is the height in inches. A diagonal of 100 at aspect 4:3 gives 60 high and 80 wide,
    // returned as 2.032 by 1.524 metres.
    const float k = diagonal / std::sqrt(aspect * aspect + 1.0f);
    return QSizeF(double(aspect * k * kMetrePerInch), double(k * kMetrePerInch));
}

float calcLuminanceBySize(double width, double height, float lumens, float gain)
{
    return luminance(lumens, float(width * height), gain);
}

float calcLuminanceByDistance(float distance, float throwRatio, float aspect, float lumens, float gain)
{
    if (throwRatio == 0.0f || aspect == 0.0f)
        return 0.0f;
    const float w = distance / throwRatio;
    // A distance of 0 makes the area 0, for which luminance returns 0.
    return luminance(lumens, w * (w / aspect), gain);
}

QString lensPartName(const QString &lensId)
{
    const int cut = lensId.indexOf(QLatin1String("%%"));
    // The first "%%" counts, so an identifier that starts with it yields an empty name.
    return cut < 0 ? lensId : lensId.left(cut);
}

QColor shadeColor(const QColor &color, float factor)
{
    int hue = 0, saturation = 0, value = 0;
    color.getHsv(&hue, &saturation, &value);
    int shaded = int(float(value) * factor);
    // Brightening stops at the top of the range: value 200 at factor 1.5 would be 300 and becomes
    // 255. Hue and saturation stay, while the input's alpha is replaced by 255.
    if (shaded >= 256)
        shaded = 255;
    return QColor(QColor::fromHsv(hue, saturation, shaded, 255).rgb());
}

QVector3D shadeColorToVector(float red, float green, float blue, float factor)
{
    // Components run from 0 to 1 on both sides, but pass through the integer HSV steps of
    // shadeColor.
    const QColor shaded = shadeColor(QColor::fromRgbF(red, green, blue), factor);
    return QVector3D(float(shaded.redF()), float(shaded.greenF()), float(shaded.blueF()));
}

QMatrix4x4 calcHomography(const QVector<QVector2D> &source, const QVector<QVector2D> &destination)
{
    std::vector<cv::Point2f> src, dst;
    for (const QVector2D &p : source)
        src.emplace_back(p.x(), p.y());
    for (const QVector2D &p : destination)
        dst.emplace_back(p.x(), p.y());

    cv::Mat h;
    // A homography needs at least four point pairs; lists that are shorter or differ in length end
    // in the identity below.
    if (src.size() >= 4 && src.size() == dst.size()) {
        try {
            // Method 0 fits all points by least squares, so the threshold, iteration and
            // confidence arguments after it have no effect.
            h = cv::findHomography(src, dst, 0, 3.0, cv::noArray(), 2000, 0.995);
        } catch (const cv::Exception &e) {
            qCDebug(lcCore) << "calcHomography: findHomography failed:" << e.what();
        }
    }
    // degenerate point sets give no homography: leave the image unwarped
    if (h.empty() || h.rows != 3 || h.cols != 3) {
        qCDebug(lcCore) << "calcHomography: no homography for" << src.size() << "points, using identity";
        return QMatrix4x4();
    }
    // The at<double> reads below require 64-bit elements.
    h.convertTo(h, CV_64F);
    // The 3 x 3 matrix sits in the upper left corner, so its translation is in the third column,
    // not the fourth where a 4 x 4 transform keeps it.
    return QMatrix4x4(float(h.at<double>(0, 0)), float(h.at<double>(0, 1)), float(h.at<double>(0, 2)), 0.0f,
                      float(h.at<double>(1, 0)), float(h.at<double>(1, 1)), float(h.at<double>(1, 2)), 0.0f,
                      float(h.at<double>(2, 0)), float(h.at<double>(2, 1)), float(h.at<double>(2, 2)), 0.0f,
                      0.0f, 0.0f, 0.0f, 1.0f);
}

QMatrix4x4 calcHomographyByPoints(const QVector<QPointF> &source, const QVector<QPoint> &destination)
{
    QVector<QVector2D> src, dst;
    for (const QPointF &p : source)
        src.append(QVector2D(float(p.x()), float(p.y())));
    for (const QPoint &p : destination)
        dst.append(QVector2D(float(p.x()), float(p.y())));
    return calcHomography(src, dst);
}

QPointF mapPointByHomography(const QMatrix4x4 &homography, double x, double y)
{
    const float fx = float(x);
    const float fy = float(y);
    const QMatrix4x4 &m = homography;
    const double X = double(m(0, 0)) * fx + double(m(0, 1)) * fy + double(m(0, 2));
    const double Y = double(m(1, 0)) * fx + double(m(1, 1)) * fy + double(m(1, 2));
    const double W = double(m(2, 0)) * fx + double(m(2, 1)) * fy + double(m(2, 2));
    // Dividing by W applies the perspective: X = 4 and W = 2 map to 2. For the identity W is 1 and
    // the point stays put.
    return QPointF(X / W, Y / W);
}
