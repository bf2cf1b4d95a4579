#pragma once
// Common base of the nine screen shapes.

#include "SceneObjectModel.h"

class SceneObject;

class ScreenShapeModel : public SceneObjectModel
{
public:
    explicit ScreenShapeModel(SceneObject *owner);
    ~ScreenShapeModel() override;

    // Luminance (nit) and illuminance (lx) totals of the screen's latest
    // brightness readout, written by the screen panels.
    float mTotalNit = 0.0f;
    float mTotalLux = 0.0f;
};
