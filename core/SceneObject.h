#pragma once
// Nodes of the one scene tree: every room, screen, projector, light, camera,
// block, label and group is a SceneObject. Nodes do not own their children
// or their model; whoever removes a subtree destroys it.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class SceneObjectModel;

using SceneObjectType = int;

enum SceneObjectKind : int {
    ObjRoot = 0,
    ObjSpace = 1,
    ObjBlock = 2,
    ObjProjector = 3,
    ObjLighting = 4,
    ObjCamera = 5,
    ObjLabel = 6,
    ObjFlat = 7,
    ObjCurved = 8,
    ObjFulldome = 9,
    ObjHalfdome = 10,
    ObjPartialdome = 11,
    ObjHorseshoe = 12,
    ObjCylinder = 13,
    ObjRoundcave = 14,
    ObjCustom3D = 15,
    ObjScreenGroup = 16,
    ObjProjectorGroup = 17,
};

class SceneObject
{
public:
    SceneObject(const QString &name, SceneObjectType type);
    virtual ~SceneObject();

    SceneObject(const SceneObject &) = delete;
    SceneObject &operator=(const SceneObject &) = delete;

    bool isScreen() const;
    void addChild(SceneObject *child);
    // Acts on the node given; a node that is not a child is left alone.
    void removeChild(SceneObject *other);
    void deleteChild(SceneObject *other);
    void deleteAllChildren();
    void clearChildren();
    void setChildren(const QList<SceneObject *> &objects);
    void setActive(bool on);
    int countObjects() const;
    SceneObject *findProjectorGroup() const;
    SceneObject *findChild(const QString &childName, SceneObjectType childType) const;
    SceneObject *findByName(const QString &objName);
    SceneObject *findObject(const QString &objName, const QString &typeName, int objId);

    QString name;
    SceneObjectType type;
    bool active = true;
    QList<SceneObject *> children;
    SceneObject *parent = nullptr;
    int depth = 0;
    SceneObjectModel *model = nullptr;
    QString undoName;
    QString redoName;
    // The object's entry in the camera or "Copy to" menu; cleared when the
    // menu deletes it.
    QPointer<QAction> menuAction;
    int id;

    // Nodes alive right now (the history's ownership tests count them).
    static int liveCount();
};

extern const QMap<int, QString> objectTypeNames;
extern const QMap<QString, int> objectTypeIds;
extern const QMap<int, QString> objectDefaultNames;

// The root ("Project") and the node selected in the tree.
extern SceneObject *rootObject;
extern SceneObject *currentObject;

bool isGroupObjectType(SceneObjectType type);
QString objectTypeName(const SceneObject *object);
// The question asked before one object of the type and name is deleted.
QString deleteObjectQuestion(int type, const QString &name);
QStringList collectObjectNames(const SceneObject *root);
QString makeUniqueObjectName(const SceneObject *root, SceneObjectType type, const QString &base);
QString makeCopyObjectName(const SceneObject *root, SceneObjectType type, const QString &name);
QString makeDuplicateObjectName(const SceneObject *root, SceneObjectType type, const QString &name);
int nextSceneObjectId();
void releaseSceneObjectId(int id);
void clearSceneObjectIds();
