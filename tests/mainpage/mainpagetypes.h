#pragma once
// Signal argument types of the main page, for QSignalSpy.

#include <QList>
#include <QMetaType>

class ProjectorModel;
class SceneObject;
class ScreenShapeModel;

Q_DECLARE_METATYPE(SceneObject *)
Q_DECLARE_METATYPE(ProjectorModel *)
Q_DECLARE_METATYPE(ScreenShapeModel *)

inline void registerMainPageTypes()
{
    qRegisterMetaType<SceneObject *>();
    qRegisterMetaType<ProjectorModel *>();
    qRegisterMetaType<ScreenShapeModel *>();
    qRegisterMetaType<QList<SceneObject *>>();
}
