#pragma once
// Ultra-short-throw measurement table and the straight lines fitted to it.
#include <QList>
#include <QStringList>

// One measured row; lengths in metres.
struct UstRow
{
    bool hasPd3 = false;
    double diagonal = 0.0; // as stored, not converted
    double distance = 0.0;
    double pd3 = 0.0;
    double imageWidth = 0.0;
    double imageHeight = 0.0;
    double h = 0.0;
};

struct UstFit
{
    QStringList projectors; // model names the table applies to
    QList<UstRow> rows;     // in file order
    // h(d), imageHeight(d) and imageWidth(d) as straight lines over the distance
    double hSlope = 0.0;
    double hIntercept = 0.0;
    double heightSlope = 0.0;
    double heightIntercept = 0.0;
    double widthSlope = 0.0;
    double widthIntercept = 0.0;
    double throwRatio = 0.0;
    double hAtZeroHeight = 0.0;
    double offsetPercent = 0.0;
    double firstPd3Gap = 0.0;
    double distanceOffset = 0.0;
    bool hasPd3 = false;
    double aspect = 1.6;
    double meanPd3Gap = 0.0;

    // Fits the lines and derived values to rows. A value whose divisor is 0
    // (all rows at one distance, an image height of 0) keeps its previous value.
    void calcUstFit();
    // Empties projectors and rows; the fitted values stay.
    void clear();
};
