/*
 * Keeps the scene tree and the names and ids of its nodes. A constructed node takes an id from a
 * shared pool and gives it back when destroyed; addChild then links it to its parent. Searches,
 * counts and name collection walk the children recursively, and the naming functions use the
 * collected names to find a free one. Unlinking and deleting are separate steps, so a caller has
 * to choose between removeChild, deleteChild and deleteAllChildren according to who keeps the
 * nodes.
 */
#include "SceneObject.h"

#include <QCoreApplication>
#include <QSet>
#include <QVector>
#include <climits>

// The root and the two groups have blank names of different lengths (5, 4 and 3), which keeps them
// distinct as strings.
const QMap<int, QString> objectTypeNames = {
    {ObjRoot, QStringLiteral("     ")},
    {ObjSpace, QStringLiteral("Space")},
    {ObjBlock, QStringLiteral("Block")},
    {ObjProjector, QStringLiteral("Projector")},
    {ObjLighting, QStringLiteral("Lighting")},
    {ObjCamera, QStringLiteral("Camera")},
    {ObjLabel, QStringLiteral("Label")},
    {ObjFlat, QStringLiteral("Flat")},
    {ObjCurved, QStringLiteral("Curved")},
    {ObjFulldome, QStringLiteral("Fulldome")},
    {ObjHalfdome, QStringLiteral("Halfdome")},
    {ObjPartialdome, QStringLiteral("Partialdome")},
    {ObjHorseshoe, QStringLiteral("Horseshoe")},
    {ObjCylinder, QStringLiteral("Cylinder")},
    {ObjRoundcave, QStringLiteral("Roundcave")},
    {ObjCustom3D, QStringLiteral("Custom 3D")},
    {ObjScreenGroup, QStringLiteral("    ")},
    {ObjProjectorGroup, QStringLiteral("   ")},
};

// Not an exact inverse of objectTypeNames: the groups are keyed by "MyScreen" and "MyProjector",
// not by their blanks. A plain value() lookup of an unknown name gives 0, which equals ObjRoot, so
// test with contains first where that matters.
const QMap<QString, int> objectTypeIds = {
    {QStringLiteral("     "), ObjRoot},
    {QStringLiteral("Space"), ObjSpace},
    {QStringLiteral("Block"), ObjBlock},
    {QStringLiteral("Projector"), ObjProjector},
    {QStringLiteral("Lighting"), ObjLighting},
    {QStringLiteral("Camera"), ObjCamera},
    {QStringLiteral("Label"), ObjLabel},
    {QStringLiteral("Flat"), ObjFlat},
    {QStringLiteral("Curved"), ObjCurved},
    {QStringLiteral("Fulldome"), ObjFulldome},
    {QStringLiteral("Halfdome"), ObjHalfdome},
    {QStringLiteral("Partialdome"), ObjPartialdome},
    {QStringLiteral("Horseshoe"), ObjHorseshoe},
    {QStringLiteral("Cylinder"), ObjCylinder},
    {QStringLiteral("Roundcave"), ObjRoundcave},
    {QStringLiteral("Custom 3D"), ObjCustom3D},
    {QStringLiteral("MyScreen"), ObjScreenGroup},
    {QStringLiteral("MyProjector"), ObjProjectorGroup},
    // names written by older versions
    {QStringLiteral("Flat Screen"), ObjFlat},
    {QStringLiteral("Curved Screen"), ObjCurved},
};

// The shapes from ObjFlat to ObjRoundcave share the base "Screen", so their default numbering runs
// on across shapes.
const QMap<int, QString> objectDefaultNames = {
    {ObjRoot, QStringLiteral("Scene")},
    {ObjSpace, QStringLiteral("Space")},
    {ObjBlock, QStringLiteral("Block")},
    {ObjProjector, QStringLiteral("Projector")},
    {ObjLighting, QStringLiteral("Lighting")},
    {ObjCamera, QStringLiteral("Camera")},
    {ObjLabel, QStringLiteral("Label")},
    {ObjFlat, QStringLiteral("Screen")},
    {ObjCurved, QStringLiteral("Screen")},
    {ObjFulldome, QStringLiteral("Screen")},
    {ObjHalfdome, QStringLiteral("Screen")},
    {ObjPartialdome, QStringLiteral("Screen")},
    {ObjHorseshoe, QStringLiteral("Screen")},
    {ObjCylinder, QStringLiteral("Screen")},
    {ObjRoundcave, QStringLiteral("Screen")},
    {ObjCustom3D, QStringLiteral("Object 3D")},
    {ObjScreenGroup, QStringLiteral("MyScreen")},
    {ObjProjectorGroup, QStringLiteral("MyProjector")},
};

// Destroying a node does not reset these pointers; code that deletes the node one refers to must
// repoint it.
SceneObject *rootObject = nullptr;
SceneObject *currentObject = nullptr;

namespace {
// The last id handed out, and the ids now taken; nextSceneObjectId searches onward from the
// former.
int lastSceneObjectId = 0;
QVector<int> usedSceneObjectIds;

// Reads the number that `name` carries for `base` under the pattern
// "<base> (<n>": blanks in the base and before "(" match any run of white
// space (also none), the number may be signed and preceded by white space,
// and whatever follows it is ignored. The base is matched literally.
bool numberCarriedFor(const QString &name, const QString &base, int *number)
{
    int i = 0;
    const int n = name.size();
    auto skipSpace = [&]() {
        while (i < n && name.at(i).isSpace())
            ++i;
    };
    for (int b = 0; b < base.size(); ++b) {
        const QChar c = base.at(b);
        if (c.isSpace()) {
            skipSpace();
            // A run of blanks in the base counts as one, because skipSpace has already consumed
            // the whole run in the name.
            while (b + 1 < base.size() && base.at(b + 1).isSpace())
                ++b;
            continue;
        }
        if (i >= n || name.at(i) != c)
            return false;
        ++i;
    }
    skipSpace();
    if (i >= n || name.at(i) != QLatin1Char('('))
        return false;
    ++i;
    skipSpace();
    bool negative = false;
    if (i < n && (name.at(i) == QLatin1Char('+') || name.at(i) == QLatin1Char('-'))) {
        negative = name.at(i) == QLatin1Char('-');
        ++i;
    }
    const int digitsStart = i;
    qint64 value = 0;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9, for which the
    // subtraction is valid.
    while (i < n && name.at(i).isDigit() && name.at(i).unicode() < 128) {
        value = value * 10 + (name.at(i).unicode() - '0');
        // Checking after each digit keeps the 64-bit value from overflowing. A number above
        // INT_MAX counts as not carried.
        if (value > INT_MAX)
            return false;
        ++i;
    }
    if (i == digitsStart)
        return false;
    *number = int(negative ? -value : value);
    return true;
}

// Picks the lowest free number from 1: with "Screen (1)" and "Screen (3)" present the result is
// "Screen (2)". A plain "Screen" reserves no number.
QString numberedName(const SceneObject *root, const QString &base)
{
    QSet<int> taken;
    for (const QString &existing : collectObjectNames(root)) {
        int k = 0;
        if (numberCarriedFor(existing, base, &k))
            taken.insert(k);
    }
    int n = 1;
    while (taken.contains(n))
        ++n;
    // Both values go into one arg call, so a "%1" or "%2" inside the base is not replaced by the
    // number.
    return QStringLiteral("%1 (%2)").arg(base, QString::number(n));
}

void collectNames(const SceneObject *node, QStringList &out)
{
    out.append(node->name);
    for (const SceneObject *child : node->children)
        collectNames(child, out);
}
} // namespace

namespace {
int gLiveNodes = 0;
}

int SceneObject::liveCount()
{
    return gLiveNodes;
}

// The node starts without a parent, at depth 0. Its id is 0 if the pool has none free.
SceneObject::SceneObject(const QString &objName, SceneObjectType objType)
    : name(objName), type(objType), id(nextSceneObjectId())
{
    ++gLiveNodes;
}

// The parent's list, the children and the model are left untouched, so unlink the node from its
// parent before deleting it directly.
SceneObject::~SceneObject()
{
    --gLiveNodes;
    releaseSceneObjectId(id);
}

bool SceneObject::isScreen() const
{
    // Relies on the screen kinds being consecutive, 7 to 15; a new screen kind must be placed
    // inside that range.
    return type >= ObjFlat && type <= ObjCustom3D;
}

void SceneObject::addChild(SceneObject *child)
{
    if (!child)
        return;
    // Only the child's own depth is set, not that of nodes already below it, so build a tree from
    // the top down. A former parent's list still holds the child until removeChild is called
    // there.
    child->depth = depth + 1;
    child->parent = this;
    children.append(child);
}

// The node stays alive and keeps its old parent pointer and depth.
void SceneObject::removeChild(SceneObject *other)
{
    children.removeOne(other);
}

void SceneObject::deleteChild(SceneObject *other)
{
    // Only the node itself is deleted. Call its deleteAllChildren first if the nodes below it
    // should go too.
    if (children.removeOne(other))
        delete other;
}

void SceneObject::deleteAllChildren()
{
    while (!children.isEmpty()) {
        // Each child leaves the list before it is deleted, and its own subtree goes first, so the
        // lists never hold a deleted node. Models are not deleted here.
        SceneObject *child = children.takeLast();
        child->deleteAllChildren();
        delete child;
    }
}

void SceneObject::clearChildren()
{
    // The nodes are forgotten, not deleted; someone else must still hold them.
    children.clear();
}

void SceneObject::setChildren(const QList<SceneObject *> &objects)
{
    // Unlike addChild this sets neither parent nor depth, so the nodes given must already carry
    // the right ones.
    children = objects;
}

void SceneObject::setActive(bool on)
{
    active = on;
    for (SceneObject *child : children)
        child->setActive(on);
}

int SceneObject::countObjects() const
{
    int count = 0;
    for (const SceneObject *child : children) {
        // Groups are not counted but their contents are: a group with two screens adds 2. The node
        // the call starts from is not counted either.
        if (!isGroupObjectType(child->type))
            ++count;
        count += child->countObjects();
    }
    return count;
}

SceneObject *SceneObject::findProjectorGroup() const
{
    // Looks at direct children only, so call it on the node that holds the group.
    for (SceneObject *child : children) {
        if (child->type == ObjProjectorGroup)
            return child;
    }
    return nullptr;
}

SceneObject *SceneObject::findChild(const QString &childName, SceneObjectType childType) const
{
    for (SceneObject *child : children) {
        if (child->name == childName && child->type == childType)
            return child;
    }
    return nullptr;
}

SceneObject *SceneObject::findByName(const QString &objName)
{
    // The node itself is tested before its children, so among equal names the first in depth-first
    // order is returned.
    if (name == objName)
        return this;
    for (SceneObject *child : children) {
        if (SceneObject *found = child->findByName(objName))
            return found;
    }
    return nullptr;
}

SceneObject *SceneObject::findObject(const QString &objName, const QString &typeName, int objId)
{
    // A group is matched by id alone, whatever name and type are passed; other nodes must match
    // name, type name and id.
    if (isGroupObjectType(type)) {
        if (id == objId)
            return this;
    } else if (name == objName && objectTypeName(this) == typeName && id == objId) {
        return this;
    }
    for (SceneObject *child : children) {
        if (SceneObject *found = child->findObject(objName, typeName, objId))
            return found;
    }
    return nullptr;
}

bool isGroupObjectType(SceneObjectType type)
{
    return type == ObjScreenGroup || type == ObjProjectorGroup;
}

QString objectTypeName(const SceneObject *object)
{
    return object ? objectTypeNames.value(object->type) : QString();
}

QString deleteObjectQuestion(int type, const QString &name)
{
    // The context and the source text together are the key for the translation, so changing either
    // loses the translated question.
    return QCoreApplication::translate("QGraphicsScene", "Do you want to delete %1 \"%2\"?")
        .arg(objectTypeNames.value(type), name);
}

QStringList collectObjectNames(const SceneObject *root)
{
    QStringList names;
    // The list includes the root's own name; a null root gives an empty list.
    if (root)
        collectNames(root, names);
    return names;
}

QString makeUniqueObjectName(const SceneObject *root, SceneObjectType type, const QString &base)
{
    const QString b = base.isEmpty() ? objectDefaultNames.value(type) : base;
    return numberedName(root, b);
}

QString makeDuplicateObjectName(const SceneObject *root, SceneObjectType type, const QString &name)
{
    Q_UNUSED(type);
    QString base = name;
    // "Screen (2)" is reduced to "Screen" and numbered afresh. The brackets need not hold a
    // number: "Wall (left)" becomes "Wall (1)" if that is free.
    if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('(')))
        base = name.left(name.lastIndexOf(QLatin1Char('('))).trimmed();
    return numberedName(root, base);
}

QString makeCopyObjectName(const SceneObject *root, SceneObjectType type, const QString &name)
{
    Q_UNUSED(type);
    static const QString suffix = QStringLiteral(".copy");
    // The suffix is toggled, not stacked: "Screen" gives "Screen.copy", and copying that gives
    // "Screen" again, or "Screen (1)" if "Screen" is taken.
    const QString s = name.endsWith(suffix) ? name.left(name.size() - suffix.size()) : name + suffix;
    const QStringList names = collectObjectNames(root);
    if (!names.contains(s))
        return s;
    // Ends because the tree holds finitely many names. Names are compared exactly here, without
    // the tolerance for blanks that numberedName has.
    for (int n = 1;; ++n) {
        const QString candidate = s + QStringLiteral(" (%1)").arg(n);
        if (!names.contains(candidate))
            return candidate;
    }
}

int nextSceneObjectId()
{
    // INT_MAX steps try each id from 1 to INT_MAX once. After INT_MAX the count wraps to 1, so 0
    // is left to mean that no id is free. A released id is not reused until the counter comes
    // round to it.
    for (qint64 tried = 0; tried < INT_MAX; ++tried) {
        lastSceneObjectId = lastSceneObjectId == INT_MAX ? 1 : lastSceneObjectId + 1;
        if (!usedSceneObjectIds.contains(lastSceneObjectId)) {
            usedSceneObjectIds.append(lastSceneObjectId);
            return lastSceneObjectId;
        }
    }
    lastSceneObjectId = 0;
    return 0;
}

void releaseSceneObjectId(int id)
{
    // Does nothing for an id that is not listed, such as 0 or one already dropped by
    // clearSceneObjectIds.
    usedSceneObjectIds.removeOne(id);
}

void clearSceneObjectIds()
{
    // The counter is kept, so new ids continue upward and do not at once repeat those of nodes
    // still alive.
    usedSceneObjectIds.clear();
}
