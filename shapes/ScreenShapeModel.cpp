#include "ScreenShapeModel.h"

ScreenShapeModel::ScreenShapeModel(SceneObject *objOwner) : SceneObjectModel(objOwner)
{
}

ScreenShapeModel::~ScreenShapeModel() = default;
