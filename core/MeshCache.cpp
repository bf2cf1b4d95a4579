/*
 * Loads a model file on first request and returns the same pointer afterwards. The key is the path
 * text as given, so two spellings of one file are loaded twice. The two caches are separate
 * function-local statics that own their models until the program exits; callers must not delete
 * what they get.
 */
#include "MeshCache.h"

#include "MakeGeo3D.h"

MeshCache::~MeshCache()
{
    // Models whose GL buffers outlive the view's context make no GL call
    // here (MakeGeo3D::releaseGlBuffers).
    const QList<QString> paths = mMeshes.keys();
    for (const QString &path : paths)
        delete mMeshes.value(path);
    mMeshes.clear();
}

MakeGeo3D *MeshCache::lookup(const QString &path)
{
    const auto it = mMeshes.constFind(path);
    if (it != mMeshes.constEnd())
        return it.value();
    auto *model = new MakeGeo3D;
    // Relative "Models/..." names resolve against the program's folder.
    if (!model->load3DModelInQuiet(path, 1.0f)) {
        // A failure is not remembered, so the next request for this path tries the load again.
        delete model;
        return nullptr;
    }
    mMeshes.insert(path, model);
    return model;
}

MakeGeo3D *MeshCache::getPrjMesh(const QString &path)
{
    return lookup(path);
}

MakeGeo3D *MeshCache::getObjMesh(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    return lookup(path);
}

MeshCache *prjMeshCache()
{
    static MeshCache cache;
    return &cache;
}

MeshCache *objMeshCache()
{
    static MeshCache cache;
    return &cache;
}

MakeGeo3D *getPrjMesh(const QString &path)
{
    return prjMeshCache()->getPrjMesh(path);
}

MakeGeo3D *getObjMesh(const QString &path)
{
    return objMeshCache()->getObjMesh(path);
}
