#pragma once
// One list of models per object kind, with the current index. The lists own
// their models: taking a model out of its list goes with deleting it.

#include <QList>

class ProjectorModel;
class ScreenShapeModel;
class CameraModel;
class LabelModel;
class BlockModel;
class SpaceModel;
class LightingSourceModel;

template <class T>
struct ModelList {
    QList<T *> models;
    int current = -1;
    // 0 means no limit
    int limit = 0;

    int size() const { return models.size(); }
    bool isEmpty() const { return models.isEmpty(); }
    bool isFull() const { return limit > 0 && models.size() >= limit; }
    T *currentModel() const { return current >= 0 && current < models.size() ? models.at(current) : nullptr; }

    // Appends and makes it current; false when the list is full.
    bool add(T *model)
    {
        if (!model || isFull())
            return false;
        models.append(model);
        current = models.size() - 1;
        return true;
    }

    // Takes the model out without deleting it; the current index moves back.
    bool take(T *model)
    {
        const int i = models.indexOf(model);
        if (i < 0)
            return false;
        models.removeAt(i);
        if (models.isEmpty())
            current = -1;
        else
            current = i == 0 ? 0 : i - 1;
        return true;
    }

    // Takes the model out and deletes it.
    bool remove(T *model)
    {
        if (!take(model))
            return false;
        delete model;
        return true;
    }

    void clear()
    {
        qDeleteAll(models);
        models.clear();
        current = -1;
    }
};

struct ModelRegistry {
    ModelList<ProjectorModel> projectors;
    ModelList<ScreenShapeModel> screens;
    ModelList<CameraModel> cameras;
    ModelList<LabelModel> labels;
    ModelList<BlockModel> blocks;
    ModelList<SpaceModel> spaces;
    ModelList<LightingSourceModel> lightings;

    ModelRegistry();
    // Deletes every model; a caller with GPU buffers makes their context
    // current first.
    void clearAll();
};

extern ModelRegistry modelRegistry;

// Whether `more` projectors fit under the projector limit of the global
// settings (lowered at start to what the graphics driver can light).
bool projectorLimitAllows(int more = 1);

// Largest numbers of screens, cameras and light sources in one scene.
constexpr int kMaxScreens = 16;
constexpr int kMaxCameras = 16;
constexpr int kMaxLightings = 16;
