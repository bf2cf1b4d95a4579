#include "ModelRegistry.h"

ModelRegistry::ModelRegistry()
{
    screens.limit = kMaxScreens;
    cameras.limit = kMaxCameras;
    lightings.limit = kMaxLightings;
    // the projector limit follows globalSettings.projectorLimit and is
    // checked by the commands that add projectors
}

ModelRegistry modelRegistry;
