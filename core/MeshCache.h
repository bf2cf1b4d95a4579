#pragma once
// Process-wide caches of loaded model files: each path is loaded once and
// the same model is handed to every object that shows it.
#include <QMap>
#include <QString>

class MakeGeo3D;

class MeshCache
{
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache &) = delete;
    MeshCache &operator=(const MeshCache &) = delete;

    // Projector bodies: every path, even an empty one, gets a load attempt.
    MakeGeo3D *getPrjMesh(const QString &path);
    // Blocks and measurements: an empty path gives null without a load.
    MakeGeo3D *getObjMesh(const QString &path);

    // Path as given -> loaded model, owned by the cache.
    QMap<QString, MakeGeo3D *> mMeshes;

private:
    MakeGeo3D *lookup(const QString &path);
};

MeshCache *prjMeshCache();
MeshCache *objMeshCache();
MakeGeo3D *getPrjMesh(const QString &path);
MakeGeo3D *getObjMesh(const QString &path);
