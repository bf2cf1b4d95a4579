#pragma once
// Base of every object model the 3D view draws: owner node, visibility,
// transform and model matrix. Models are not Qt objects.

#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

class SceneObject;

class SceneObjectModel
{
public:
    explicit SceneObjectModel(SceneObject *owner);
    virtual ~SceneObjectModel();

    SceneObjectModel(const SceneObjectModel &) = delete;
    SceneObjectModel &operator=(const SceneObjectModel &) = delete;

    virtual void updateModelMatrix();
    virtual bool isActive() const;

    QString getName() const;
    QVector3D getParentPosition() const;

    SceneObject *owner = nullptr;
    bool visible = true;
    bool followsParent = false;
    QVector3D position{0.0f, 0.0f, 0.0f};
    // pitch about x, yaw about y, roll about z, in degrees
    QVector3D rotation{0.0f, 0.0f, 0.0f};
    QMatrix4x4 modelMatrix;
    bool positionLocked = false;
};
