#pragma once
// What a projection-lock change touches of one layout projector: its lens
// (zoom, horizontal and vertical shift) and its position.

struct LockPjnState {
    float zoom = 0.0f;
    float shiftH = 0.0f;
    float shiftV = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
