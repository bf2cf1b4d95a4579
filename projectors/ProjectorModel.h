#pragma once
// One projector of the scene with its database data, lens state and the
// results computed for it.

#include "SceneObjectModel.h"

#include <QString>

class SceneObject;

class ProjectorModel : public SceneObjectModel
{
public:
    ProjectorModel(SceneObject *owner, const QString &modelName, const QString &lensPartName);
    ~ProjectorModel() override;

    QString mModelName;
    QString mLensPartName;
    // Current throw ratio; the projector factory sets it from the lens.
    double mThrowRatio = 0.0;
    // Distance at which the projector's light lands, metres.
    float mProjDistance = 1.0f;
};
