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
    // Where the current gizmo hover or drag began (projector guide lines run
    // through it), and the pose before a move in the view, for its undo entry.
    QVector3D dragStartPosition{0.0f, 0.0f, 0.0f};
    QVector3D prevPosition{0.0f, 0.0f, 0.0f};
    QVector3D prevRotation{0.0f, 0.0f, 0.0f};
    // The pose after a move, for its redo entry.
    QVector3D nextPosition{0.0f, 0.0f, 0.0f};
    QVector3D nextRotation{0.0f, 0.0f, 0.0f};

    // Models alive right now (the history's ownership tests count them).
    static int liveCount();
};
