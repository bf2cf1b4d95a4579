#pragma once
// Base of the per-kind record readers: the entry being read and the node
// that receives it. Building one applies the envelope ("ObjName", "Active").

#include <QJsonObject>

class SceneObject;
class SceneObjectModel;

class SceneOjectParser
{
public:
    SceneOjectParser(const QJsonObject &entry, SceneObject *sceneObj);

    const QJsonObject &mEntry;
    SceneObject *mSceneObj;
};

// "X", "Y", "Z" of a position group, and "Rotate X/Y/Z" when withRotation.
void readPositionGroup(const QJsonObject &position, SceneObjectModel *model, bool withRotation);
void writePositionGroup(const SceneObjectModel *model, QJsonObject &position, bool withRotation);
