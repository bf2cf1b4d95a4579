#pragma once
#include "SceneObject.h"

// The node's model as a T; null for no node or a model of another kind.
template <class T>
T *modelOf(SceneObject *obj)
{
    return obj ? dynamic_cast<T *>(obj->model) : nullptr;
}
