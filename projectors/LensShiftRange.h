#pragma once
// Lens-shift ranges of a lens and the current shifts, all in percent.

struct LensShiftRange
{
    // 0 no lens shift, 1 vertical only, 2 horizontal only, 3 both
    int mode = 0;
    float vMin = 0.0f;
    float vMax = 0.0f;
    float hMin = 0.0f;
    float hMax = 0.0f;
    float shiftV = 0.0f;
    float shiftH = 0.0f;

    // A different mode, or mode 0, starts both shifts again from 0.
    void setMode(int m);
    // A new range starts that axis's shift again from 0.
    void setVRange(float min, float max);
    void setHRange(float min, float max);

    bool hasVertical() const { return mode == 1 || mode == 3; }
    bool hasHorizontal() const { return mode == 2 || mode == 3; }
};

// Where value lies in [min, max] as a fraction (0 at min, 1 at max), for
// callers that divide by a range: an empty or reversed range gives false and
// leaves fraction unchanged.
bool lensShiftFraction(float value, float min, float max, float &fraction);
