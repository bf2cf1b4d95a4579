/*
 * Puts a room and its objects into the program's global state for an export to read, and parses
 * the written DXF back into entities a test can compare. Construction makes the scene's own room
 * the current one, and the add helpers finish each model before listing it. On the read side,
 * group-code pairs become entities that are then narrowed by type and layer, still in file order.
 * Because the state is global, overlapping scenes have to go in reverse order of creation.
 */
#pragma once
// A scene for the drawing tests: the current room, and blocks, screens and
// projectors put straight into the model lists. Restores the globals it
// changes when it goes.

#include "core/BlockModel.h"
#include "core/GlobalSettings.h"
#include "core/MeshCache.h"
#include "core/ModelRegistry.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FlatScreenModel.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>

#include <memory>
#include <vector>

struct DxfScene {
    explicit DxfScene(float w = 8.0f, float h = 4.5f, float d = 10.0f, int refType = RefFrontLeft)
        : savedSpace(currentSpace), savedUnit(lengthUnit), savedView(currentViewType),
          savedSize(globalSettings.roomWidth, globalSettings.roomHeight, globalSettings.roomDepth)
    {
        roomNode.reset(new SceneObject(QStringLiteral("Space"), ObjSpace));
        room.reset(new SpaceModel(roomNode.get()));
        currentSpace = room.get();
        setRoom(w, h, d, refType);
    }
    ~DxfScene()
    {
        // The lists are emptied, not restored, so entries made before the scene go too. This runs
        // before the members are destroyed, while the nodes still exist.
        modelRegistry.blocks.clear();
        modelRegistry.screens.clear();
        modelRegistry.projectors.clear();
        currentSpace = savedSpace;
        lengthUnit = savedUnit;
        currentViewType = savedView;
        globalSettings.roomWidth = savedSize.x();
        globalSettings.roomHeight = savedSize.y();
        globalSettings.roomDepth = savedSize.z();
    }
    DxfScene(const DxfScene &) = delete;
    DxfScene &operator=(const DxfScene &) = delete;

    // Writes the sizes to both the global settings and the room, which have to agree.
    void setRoom(float w, float h, float d, int refType)
    {
        globalSettings.roomWidth = w;
        globalSettings.roomHeight = h;
        globalSettings.roomDepth = d;
        room->width = w;
        room->height = h;
        room->depth = d;
        room->setRefCoordType(refType);
    }

    // The scene keeps ownership. The returned pointer stays valid when the vector grows, because
    // only the owning pointers move.
    SceneObject *node(const QString &name, SceneObjectType type)
    {
        owners.emplace_back(new SceneObject(name, type));
        return owners.back().get();
    }

    BlockModel *addBlock(int type, const QVector3D &position, const QVector3D &rotation = QVector3D(),
                         bool withMesh = true)
    {
        auto *block = new BlockModel(node(QStringLiteral("Block"), ObjBlock));
        block->blockType = type;
        block->position = position;
        block->rotation = rotation;
        if (withMesh)
            block->loadMesh();
        // The matrix is built from the fields set above, so a test that changes one later calls
        // this again.
        block->updateModelMatrix();
        modelRegistry.blocks.add(block);
        return block;
    }

    FlatScreenModel *addFlatScreen()
    {
        auto *screen = new FlatScreenModel(node(QStringLiteral("Flat"), ObjFlat));
        screen->setScreenShape();
        screen->updateModelMatrix();
        modelRegistry.screens.add(screen);
        return screen;
    }

    // A projector behind the room's middle throwing an image onto the front
    // wall; keystoned, its image's top edge is wider than its bottom edge.
    ProjectorModel *addProjector(const QString &name, const QVector3D &position, bool keystoned, bool lightTrace)
    {
        auto *prj = new ProjectorModel(node(name, ObjProjector), QStringLiteral("QZ-1"), QString());
        prj->position = position;
        prj->mProjFovs = {{0.12f, -0.12f, -0.2f, 0.2f}};
        prj->updateModelMatrix();
        prj->createBodyMesh();
        prj->createBodyBorderMesh();
        prj->createLightFrustum();
        const float x = position.x(), z = -globalSettings.roomDepth / 2.0f;
        const float top = keystoned ? 0.4f : 0.0f;
        // Order is top left, top right, bottom left, bottom right. The image is 3.2 wide and 2
        // high; keystoned, its top is 4.0 wide.
        prj->mImageCorners = {QVector3D(x - 1.6f - top, 2.6f, z), QVector3D(x + 1.6f + top, 2.6f, z),
                              QVector3D(x - 1.6f, 0.6f, z), QVector3D(x + 1.6f, 0.6f, z)};
        prj->mProjBorderVertices.clear();
        // The corners are stored row by row, so 3 comes before 2 to walk round the rim. Repeating
        // 0 closes it: five points, four edges.
        for (int i : {0, 1, 3, 2, 0}) {
            const QVector3D &c = prj->mImageCorners[size_t(i)];
            prj->mProjBorderVertices.append(GLVertex(c.x(), c.y(), c.z()));
        }
        // At z 3 in a room 10 deep this is 3 - (-5) = 8.
        prj->mProjDistance = position.z() - z;
        prj->mShowPjnData = true;
        prj->mShowLightFrustum = true;
        prj->mShowLightTrace = lightTrace;
        modelRegistry.projectors.add(prj);
        return prj;
    }

    SpaceModel *savedSpace;
    int savedUnit;
    int savedView;
    QVector3D savedSize;
    // Declared before the room, which holds a pointer to it, so that it is destroyed after the
    // room.
    std::unique_ptr<SceneObject> roomNode;
    std::unique_ptr<SpaceModel> room;
    std::vector<std::unique_ptr<SceneObject>> owners;
};

// One entity of a written file, read back by group code.
struct DxfEntity {
    QByteArray type;
    QMap<int, QByteArray> values;
    QByteArray layer() const { return values.value(8); }
    // An absent code reads as 0, the same as a stored zero.
    double real(int code) const { return values.value(code).toDouble(); }
    int integer(int code) const { return values.value(code).toInt(); }
    QByteArray text() const { return values.value(1); }
};

// The LINE and TEXT entities of a file, in file order.
inline QList<DxfEntity> readEntities(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    QList<DxfEntity> out;
    bool inEntities = false;
    // Lines alternate between a group code and its value, hence the step of two.
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines.at(i).trimmed().toInt();
        // Splitting at LF leaves the CR, so exactly one byte is cut; a file with bare LF would
        // lose real characters.
        const QByteArray value = lines.at(i + 1).chopped(1); // CR
        if (code == 2 && value == "ENTITIES")
            inEntities = true;
        if (!inEntities)
            continue;
        if (code == 0) {
            if (value == "LINE" || value == "TEXT")
                out.append(DxfEntity{value, {}});
            else
                inEntities = value != "ENDSEC";
            continue;
        }
        // The section's own name pair gets here before there is an entity to hold it.
        if (!out.isEmpty())
            out.last().values.insert(code, value);
    }
    return out;
}

// An empty layer matches every layer.
inline QList<DxfEntity> entitiesOf(const QList<DxfEntity> &all, const QByteArray &type, const QByteArray &layer)
{
    QList<DxfEntity> out;
    for (const DxfEntity &e : all) {
        if (e.type == type && (layer.isEmpty() || e.layer() == layer))
            out.append(e);
    }
    return out;
}
