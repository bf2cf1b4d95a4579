/*
 * Fits straight lines over distance to a table of measured rows and derives throw ratio, offsets
 * and aspect from them. calcUstFit drives it: fitLine supplies slope and intercept for h, image
 * height and image width, and divide guards the quotients built on them. Both helpers write their
 * results only on success, which is how a value that cannot be computed keeps its previous one.
 */
#include "UstFit.h"
#include "core/Logging.h"

#include <QDebug>

#include <cmath>
#include <functional>

namespace {

// Least-squares line y = slope * distance + intercept; false when every row
// stands at the same distance (the denominator would be 0).
bool fitLine(const QList<UstRow> &rows, const std::function<double(const UstRow &)> &y,
             double &slope, double &intercept)
{
    const double n = rows.size();
    double sx = 0.0, sy = 0.0, sxy = 0.0, sxx = 0.0;
    // Distances are compared directly as well, because rounding can leave a tiny non-zero
    // denominator for equal distances.
    bool spread = false;
    for (const UstRow &row : rows) {
        sx += row.distance;
        sy += y(row);
        sxy += row.distance * y(row);
        sxx += row.distance * row.distance;
        spread = spread || row.distance != rows.first().distance;
    }
    // For the points (1, 2) and (2, 4) the sums are 3, 6, 10 and 5: the denominator is 2 * 5 - 9 =
    // 1, the slope 20 - 18 = 2 and the intercept 0.
    const double denominator = n * sxx - sx * sx;
    if (!spread || denominator == 0.0)
        return false;
    const double s = (n * sxy - sx * sy) / denominator;
    const double i = (sy - s * sx) / n;
    if (!std::isfinite(s) || !std::isfinite(i))
        return false;
    slope = s;
    intercept = i;
    return true;
}

// a / b, or false when b is 0 or the result is not finite.
bool divide(double a, double b, double &result)
{
    if (b == 0.0)
        return false;
    const double q = a / b;
    if (!std::isfinite(q))
        return false;
    result = q;
    return true;
}

} // namespace

// An empty table changes nothing, so values from an earlier fit remain.
void UstFit::calcUstFit()
{
    const int n = rows.size();
    if (n == 0)
        return;
    const UstRow &first = rows.first();
    const UstRow &last = rows.last();

    // The first row decides for the whole table whether pd3 is used.
    hasPd3 = first.hasPd3;
    if (hasPd3) {
        firstPd3Gap = first.pd3 - first.distance;
        float sum = 0.0f;
        for (const UstRow &row : rows)
            sum += float(row.pd3 - row.distance);
        meanPd3Gap = double(sum / float(n));
    } else {
        meanPd3Gap = 0.0;
    }

    // Stops at the first line that fails; the values derived from the lines are then left alone.
    const bool lines = fitLine(rows, [](const UstRow &r) { return r.h; }, hSlope, hIntercept)
                       && fitLine(rows, [](const UstRow &r) { return r.imageHeight; },
                                  heightSlope, heightIntercept)
                       && fitLine(rows, [](const UstRow &r) { return r.imageWidth; },
                                  widthSlope, widthIntercept);
    if (lines) {
        const double x0 = first.distance;
        const double xL = last.distance;
        const auto width = [this](double x) { return widthSlope * x + widthIntercept; };
        const auto height = [this](double x) { return heightSlope * x + heightIntercept; };
        const auto hLine = [this](double x) { return hSlope * x + hIntercept; };
        // The ratio is distance gained per width gained, and the offset makes width(x) = (x +
        // distanceOffset) / throwRatio. Widths of 1 at 0.4 and 2 at 0.7 give 0.3 and -0.1, and
        // (0.7 - 0.1) / 0.3 is 2 again.
        if (divide(xL - x0, width(xL) - width(x0), throwRatio))
            distanceOffset = width(x0) * throwRatio - x0;
        // Extends the line of h over image height down to a height of 0.
        divide(hLine(x0) * height(xL) - hLine(xL) * height(x0), height(xL) - height(x0),
               hAtZeroHeight);
    } else {
        qCDebug(lcProjection) << "calcUstFit: rows =" << n << ", all at one distance; lines not fitted";
    }

    double percentSum = 0.0;
    bool heightsValid = true;
    for (const UstRow &row : rows) {
        double percent = 0.0;
        // An h of 0.2 under an image 1.0 high counts as 120 percent. One row of height 0 discards
        // the whole average.
        heightsValid = heightsValid && divide(row.h + row.imageHeight, row.imageHeight, percent);
        percentSum += percent * 100.0;
    }
    if (heightsValid)
        offsetPercent = percentSum / n;
    else
        qCDebug(lcProjection) << "calcUstFit: image height 0; offset percent not fitted";
    divide(first.imageWidth, first.imageHeight, aspect);
}

void UstFit::clear()
{
    projectors.clear();
    rows.clear();
}
