#include "ModelRegistry.h"

ModelRegistry::ModelRegistry()
{
    screens.limit = kMaxScreens;
    cameras.limit = kMaxCameras;
    lightings.limit = kMaxLightings;
    // the projector limit follows globalSettings.projectorLimit and is
    // checked by the commands that add projectors
}

void ModelRegistry::clearAll()
{
    projectors.clear();
    screens.clear();
    cameras.clear();
    labels.clear();
    blocks.clear();
    spaces.clear();
    lightings.clear();
}

ModelRegistry modelRegistry;
