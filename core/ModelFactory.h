#pragma once
// The process's one model importer: reads a model through a private
// temporary copy and walks the imported node tree into meshes.
#include "MakeGeo3D.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

class QIODevice;
class QProgressBar;
class QProgressDialog;
class QTemporaryDir;
struct aiNode;
struct aiScene;
namespace Assimp {
class Importer;
}

// Copies a model for the importer without a leading UTF-8 byte-order mark
// (the OBJ reader takes it for part of the first line) and with every
// "mtllib" line emptied: no material is read, and the importer would open
// whatever file such a line names. Line numbers stay as they were. False
// when a read or a write fails.
bool writeImportCopy(QIODevice &in, QIODevice &out);

class ModelFactory
{
public:
    static ModelFactory *instance();

    bool readModelFile(const QString &file);
    bool readModelData(const QByteArray &data);
    bool loadModel(QVector<StructMeshPtr> *meshes, BoundingBox *bounds, QProgressDialog *progress);
    QString errorString() const;

    // What keeps the scene of the last read from being shown: no triangle
    // at all, or a vertex coordinate that is not finite or beyond 1e15.
    enum class SceneProblem { None, NoSurface, BadCoordinates };
    SceneProblem sceneProblem() const;

    void processNode(const aiScene *scene, const aiNode *node, QVector<StructMeshPtr> *meshes,
                     BoundingBox *bounds);
    void updateProgress(const QString &label, int percent);

    // Name of the temporary copy the importer reads (inside a private folder).
    QString tempModelPath();

    Assimp::Importer *mImporter = nullptr;
    const aiScene *mScene = nullptr;
    QProgressDialog *mProgress = nullptr;
    QVector<MeshVertex> mScratchVertices;
    QVector<quint32> mScratchIndices;

private:
    ModelFactory();
    ~ModelFactory();
    ModelFactory(const ModelFactory &) = delete;
    ModelFactory &operator=(const ModelFactory &) = delete;

    bool beginRead();
    QString beginCopy();
    bool writeTempFile(const QString &path, QIODevice &in);
    bool importTempFile(const QString &path);

    std::unique_ptr<QTemporaryDir> mTempDir;
    // Error of the copy or write before the importer ran; wins over the
    // importer's own text.
    QString mFileError;
    // The dialog's bar and what it shows last: the dialog is painted only
    // when that changes.
    QProgressBar *mProgressBar = nullptr;
    int mProgressPercent = -1;
    QString mProgressLabel;
    // Set during the walk: no other read may replace the scene meanwhile.
    bool mBusy = false;
};
