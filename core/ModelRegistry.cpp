#include "ModelRegistry.h"

#include "GlobalSettings.h"

ModelRegistry::ModelRegistry()
{
    screens.limit = kMaxScreens;
    cameras.limit = kMaxCameras;
    lightings.limit = kMaxLightings;
    // the projector limit follows globalSettings.projectorLimit: see
    // projectorLimitAllows
}

bool projectorLimitAllows(int more)
{
    return modelRegistry.projectors.size() + more <= globalSettings.projectorLimit;
}

// clearAll is defined in projectors/ModelRegistryClear.cpp, where every
// model class is complete: deleting through an incomplete type would skip
// the destructors.

ModelRegistry modelRegistry;
