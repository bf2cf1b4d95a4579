// The one place that sees every model class, so the lists' deletes run the
// models' destructors (GPU buffers, meshes, videos).

#include "core/BlockModel.h"
#include "core/CameraModel.h"
#include "core/LightingSourceModel.h"
#include "core/ModelRegistry.h"
#include "core/SpaceModel.h"
#include "projectors/LabelModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/ScreenShapeModel.h"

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
