#include "ModelRegistry.h"

ModelRegistry::ModelRegistry()
{
    screens.limit = kMaxScreens;
    cameras.limit = kMaxCameras;
    lightings.limit = kMaxLightings;
    // the projector limit follows globalSettings.projectorLimit and is
    // checked by the commands that add projectors
}

// clearAll is defined in projectors/ModelRegistryClear.cpp, where every
// model class is complete: deleting through an incomplete type would skip
// the destructors.

ModelRegistry modelRegistry;
