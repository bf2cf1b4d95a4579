/*
 * Imports a model with Assimp and converts it into lists of triangle meshes. A read writes a
 * filtered copy into a private folder, lets the importer parse it and deletes the copy; the scene
 * then stays inside the importer until the next read. sceneProblem() and loadModel() work on that
 * scene, so a successful read has to come first. Failures before the import are kept in
 * mFileError, and mBusy refuses a new read while loadModel() walks the scene.
 */
#include "ModelFactory.h"

#include "AppPaths.h"
#include "Logging.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTemporaryDir>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cmath>
#include <cstring>

namespace {

// The walk keeps only faces with three indices, so it depends on the triangulation: without it a
// four-sided face would be left out instead of split in two.
const unsigned int kImportFlags = aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices
                                  | aiProcess_Triangulate | aiProcess_GenNormals
                                  | aiProcess_SortByPType | aiProcess_GenUVCoords;
// The six flags add up as 0x1 + 0x2 + 0x8 + 0x20 + 0x8000 + 0x40000. A library that numbers them
// differently stops the build here.
static_assert(kImportFlags == 0x4802B, "import flags changed");

// The extension matters, because Assimp looks at it when choosing a reader: whatever the source
// was called, its copy is offered as OBJ.
const QString kTempModelName = QStringLiteral("$tmp3dfile.obj");
const QVector3D kMeshColor(0.6f, 0.6f, 0.6f);
// Normal given to vertices of meshes that carry none (points, lines).
const QVector3D kDefaultNormal(0.0f, 0.0f, 1.0f);
// Coordinates beyond this (in file units, far beyond any real model) would
// overflow the model's extent or its placement once scaled.
const float kMaxCoordinate = 1e15f;

// Gathers the meshes that the node tree refers to, skipping the same bad ids as processNode(), so
// sceneProblem() judges what loadModel() will deliver. A mesh used by two nodes is listed twice.
void collectMeshIds(const aiScene *scene, const aiNode *node, QVector<const aiMesh *> *meshes)
{
    if (!node)
        return;
    for (unsigned int k = 0; k < node->mNumMeshes; ++k) {
        const unsigned int id = node->mMeshes[k];
        if (id < scene->mNumMeshes && scene->mMeshes[id])
            meshes->append(scene->mMeshes[id]);
    }
    for (unsigned int c = 0; c < node->mNumChildren; ++c)
        collectMeshIds(scene, node->mChildren[c], meshes);
}

// True for a line whose first word is "mtllib".
bool isMaterialLibraryLine(const char *line, qint64 size)
{
    qint64 i = 0;
    while (i < size && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (size - i < 6 || memcmp(line + i, "mtllib", 6) != 0)
        return false;
    if (i + 6 == size)
        return true;
    // The word has to end here: "mtllib a.mtl" matches, "mtllibx" does not.
    const char next = line[i + 6];
    return next == ' ' || next == '\t' || next == '\r' || next == '\n';
}

} // namespace

bool writeImportCopy(QIODevice &in, QIODevice &out)
{
    // Lines are read in pieces of at most kPiece bytes straight into the
    // output buffer, which is written whenever it holds kBatch bytes; the
    // first piece of a line decides whether it is kept.
    const qint64 kPiece = 1 << 20;
    const qint64 kBatch = 1 << 16;
    // Before each read used is below kBatch, so at most 65535 bytes are held. A piece adds up to
    // 1048576 bytes and readLine() a closing zero, 1114112 in all, one less than the buffer has.
    QByteArray buffer(int(kBatch + kPiece + 1), Qt::Uninitialized);
    char *const data = buffer.data();
    qint64 used = 0;
    const auto flush = [&] {
        const bool written = used == 0 || out.write(data, used) == used;
        used = 0;
        return written;
    };
    bool first = true;
    bool atLineStart = true;
    bool dropping = false;
    while (!in.atEnd()) {
        char *piece = data + used;
        qint64 size = in.readLine(piece, kPiece + 1);
        // Nothing read at the end of the input is a normal finish; anywhere else it is a read
        // error and the copy fails.
        if (size <= 0)
            return in.atEnd() && flush();
        if (first) {
            first = false;
            // The mark goes before the line test below, or a "mtllib" directly behind it would not
            // be recognised.
            if (size >= 3 && memcmp(piece, "\xEF\xBB\xBF", 3) == 0) {
                memmove(piece, piece + 3, size_t(size - 3));
                size -= 3;
            }
        }
        // A piece that continues a long line keeps the verdict of the line's first piece, since
        // the middle of a line may happen to begin with "mtllib".
        if (atLineStart)
            dropping = isMaterialLibraryLine(piece, size);
        atLineStart = size > 0 && piece[size - 1] == '\n';
        // A dropped piece is not added to used, so the next read overwrites it. Its newline is put
        // back only with the last piece: a dropped line of three pieces still leaves one empty
        // line, and a last line without a newline leaves nothing.
        if (!dropping)
            used += size;
        else if (atLineStart)
            data[used++] = '\n';
        if (used >= kBatch && !flush())
            return false;
    }
    return flush();
}

// All callers share one importer and one scene, so a read by one replaces the scene another has
// read.
ModelFactory *ModelFactory::instance()
{
    static ModelFactory factory;
    return &factory;
}

ModelFactory::ModelFactory() : mImporter(new Assimp::Importer)
{
}

ModelFactory::~ModelFactory()
{
    delete mImporter;
}

// The folder is made on the first call and reused by later reads; it is removed together with the
// factory. If it cannot be created the pointer is reset, so the next read tries again.
QString ModelFactory::tempModelPath()
{
    // A private, uniquely named folder: nobody else can plant or read the copy.
    if (!mTempDir) {
        mTempDir.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/Trelvo-XXXXXX")));
        if (!mTempDir->isValid()) {
            qCDebug(lcCore).noquote() << "ModelFactory: cannot create a temporary folder:"
                               << mTempDir->errorString();
            mFileError = QStringLiteral("Cannot create a temporary folder: %1").arg(mTempDir->errorString());
            mTempDir.reset();
            return QString();
        }
    }
    return mTempDir->filePath(kTempModelName);
}

bool ModelFactory::beginRead()
{
    if (mBusy) {
        qCDebug(lcCore) << "ModelFactory: another model is still loading";
        mFileError = QStringLiteral("Another model is still loading.");
        return false;
    }
    mFileError.clear();
    // Importing frees the importer's previous scene, so the old pointer must not survive. Clearing
    // it here also means a read that fails before the import leaves nothing for loadModel() to
    // pick up.
    mScene = nullptr;
    return true;
}

bool ModelFactory::importTempFile(const QString &path)
{
    mScene = mImporter->ReadFile(path.toUtf8().constData(), kImportFlags);
    // The scene lives in the importer's memory and no longer needs the file. A failed removal is
    // only logged, because beginCopy() removes a leftover before the next read.
    if (!QFile::remove(path))
        qCDebug(lcCore).noquote() << "ModelFactory: cannot remove the temporary model" << path;
    return mScene != nullptr;
}

// Starts a read: the temporary copy's path, free for the new copy; empty
// when the read cannot start.
QString ModelFactory::beginCopy()
{
    if (!beginRead())
        return QString();
    const QString path = tempModelPath();
    if (path.isEmpty())
        return QString();
    if (QFile::exists(path) && !QFile::remove(path)) {
        mFileError = QStringLiteral("Cannot replace the temporary model %1").arg(path);
        qCDebug(lcCore).noquote() << "ModelFactory:" << mFileError;
        return QString();
    }
    return path;
}

bool ModelFactory::readModelFile(const QString &file)
{
    const QString path = beginCopy();
    if (path.isEmpty())
        return false;
    // "Models/..." and other relative names belong to the program's folder.
    const QString source = QDir::isRelativePath(file) ? appFilePath(file) : file;
    QFile in(source);
    // An empty name counts as relative and would resolve against the program's folder, so it is
    // refused before the open and gets its own reason, as the unopened file has none to give.
    if (file.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        mFileError = QStringLiteral("Cannot copy %1: %2")
                         .arg(file, file.isEmpty() ? QStringLiteral("no file name") : in.errorString());
        qCDebug(lcCore).noquote() << "ModelFactory:" << mFileError;
        return false;
    }
    if (!writeTempFile(path, in))
        return false;
    return importTempFile(path);
}

bool ModelFactory::writeTempFile(const QString &path, QIODevice &in)
{
    // QSaveFile writes to a file of its own and takes the final name only in commit(), so a
    // half-written copy does not appear under path.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        qCDebug(lcCore) << "Failed to open file for writing.";
        mFileError = QStringLiteral("Cannot write the temporary model: %1").arg(out.errorString());
        return false;
    }
    // The commit is reached only after the whole input has been copied. On failure the output's
    // error is reported if it has one; otherwise the reason is taken from the input.
    if (!writeImportCopy(in, out) || !out.commit()) {
        const QString reason = out.error() != QFileDevice::NoError ? out.errorString() : in.errorString();
        mFileError = QStringLiteral("Cannot write the temporary model: %1").arg(reason);
        qCDebug(lcCore).noquote() << "ModelFactory:" << mFileError;
        out.cancelWriting();
        QFile::remove(path);
        return false;
    }
    return true;
}

// The same route as readModelFile(), with the bytes in memory as the source; the copy is still
// needed because the importer is given a path.
bool ModelFactory::readModelData(const QByteArray &data)
{
    const QString path = beginCopy();
    if (path.isEmpty())
        return false;
    QBuffer in;
    in.setData(data);
    in.open(QIODevice::ReadOnly);
    if (!writeTempFile(path, in))
        return false;
    return importTempFile(path);
}

// Without a scene the answer is None, so the result of the read has to be checked separately. Bad
// coordinates win over a missing surface, and one bad vertex in any mesh of the tree is enough.
ModelFactory::SceneProblem ModelFactory::sceneProblem() const
{
    if (!mScene)
        return SceneProblem::None;
    QVector<const aiMesh *> meshes;
    collectMeshIds(mScene, mScene->mRootNode, &meshes);
    bool surface = false;
    for (const aiMesh *mesh : qAsConst(meshes)) {
        const unsigned int vertexCount = mesh->mVertices ? mesh->mNumVertices : 0;
        for (unsigned int v = 0; v < vertexCount; ++v) {
            const aiVector3D &p = mesh->mVertices[v];
            for (const float c : {p.x, p.y, p.z}) {
                if (!std::isfinite(c) || std::fabs(c) > kMaxCoordinate)
                    return SceneProblem::BadCoordinates;
            }
        }
        const unsigned int faceCount = mesh->mFaces ? mesh->mNumFaces : 0;
        // One usable triangle settles the question, so later faces are skipped, while the vertices
        // of the remaining meshes are still checked. With 3 vertices, indices 0, 1, 2 count and 0,
        // 1, 3 do not.
        for (unsigned int j = 0; j < faceCount && !surface; ++j) {
            const aiFace &face = mesh->mFaces[j];
            surface = face.mNumIndices == 3 && face.mIndices && face.mIndices[0] < vertexCount
                      && face.mIndices[1] < vertexCount && face.mIndices[2] < vertexCount;
        }
    }
    return surface ? SceneProblem::None : SceneProblem::NoSurface;
}

QString ModelFactory::errorString() const
{
    if (!mFileError.isEmpty())
        return mFileError;
    return QString::fromLatin1(mImporter->GetErrorString());
}

// Appends to meshes without emptying it, but resets bounds. True means the walk took place, not
// that a triangle was found; sceneProblem() tells that.
bool ModelFactory::loadModel(QVector<StructMeshPtr> *meshes, BoundingBox *bounds, QProgressDialog *progress)
{
    qCDebug(lcCore) << "ModelFactory: Load Model";
    if (!mScene || !mScene->mRootNode || !meshes || !bounds) {
        qCDebug(lcCore) << "Error load Model.";
        return false;
    }
    mScratchVertices.clear();
    mScratchIndices.clear();
    mProgress = progress;
    mProgressBar = progress ? progress->findChild<QProgressBar *>() : nullptr;
    // No real percentage is -1, so the first update is shown even when it is 0.
    mProgressPercent = -1;
    mProgressLabel.clear();
    bounds->reset();
    mBusy = true;
    processNode(mScene, mScene->mRootNode, meshes, bounds);
    mBusy = false;
    mProgress = nullptr;
    mProgressBar = nullptr;
    qCDebug(lcCore) << "End load Model.";
    return true;
}

// Handles the node's own meshes first, then its children, depth first. Each reference to a mesh
// gives a StructMesh, so a mesh used by two nodes appears twice with the same meshId.
void ModelFactory::processNode(const aiScene *scene, const aiNode *node, QVector<StructMeshPtr> *meshes,
                               BoundingBox *bounds)
{
    if (!node)
        return;
    qCDebug(lcCore).noquote() << QString(47, QLatin1Char('-'));
    qCDebug(lcCore).noquote() << QStringLiteral("Node = ") + QString::fromUtf8(node->mName.C_Str())
                              + QStringLiteral(", Meshes = ") + QString::number(node->mNumMeshes)
                              + QStringLiteral(", mNumChildren = ") + QString::number(node->mNumChildren);

    for (unsigned int k = 0; k < node->mNumMeshes; ++k) {
        const unsigned int id = node->mMeshes[k];
        const aiMesh *mesh = id < scene->mNumMeshes ? scene->mMeshes[id] : nullptr;
        if (!mesh) {
            qCDebug(lcCore) << "ModelFactory: node refers to a missing mesh" << id;
            continue;
        }
        mScratchVertices.clear();
        mScratchIndices.clear();
        qCDebug(lcCore).noquote() << QStringLiteral("Mesh Id = %1, Faces = %2, vertices = %3, materials = %4")
                                  .arg(id)
                                  .arg(mesh->mNumFaces)
                                  .arg(mesh->mNumVertices)
                                  .arg(mesh->mMaterialIndex);

        // Without a vertex array the count is 0, and every face then fails the index test below.
        const unsigned int vertexCount = mesh->mVertices ? mesh->mNumVertices : 0;
        mScratchVertices.reserve(int(vertexCount));
        for (unsigned int v = 0; v < vertexCount; ++v) {
            const aiVector3D &p = mesh->mVertices[v];
            MeshVertex vertex;
            vertex.position = QVector3D(p.x, p.y, p.z);
            vertex.texCoord = QVector2D(0.0f, 0.0f);
            vertex.color = kMeshColor;
            if (mesh->mNormals) {
                const aiVector3D &n = mesh->mNormals[v];
                vertex.normal = QVector3D(n.x, n.y, n.z);
            } else {
                vertex.normal = kDefaultNormal;
            }
            mScratchVertices.append(vertex);
            // Every vertex widens the bounds, including those of points and lines that yield no
            // triangle.
            bounds->extend(p.x, p.y, p.z);
        }

        // Meshes are drawn as triangles: points and lines (sorted into meshes
        // of their own by the importer) and faces with bad indices are left out.
        int skipped = 0;
        const unsigned int faceCount = mesh->mFaces ? mesh->mNumFaces : 0;
        mScratchIndices.reserve(int(faceCount) * 3);
        for (unsigned int j = 0; j < faceCount; ++j) {
            // The product is taken in 64 bits: face 50000000 times 100 is 5000000000, too large
            // for 32. Since j stays below faceCount the value ends at 99 at most; face 3 of 4
            // gives 75.
            updateProgress(QStringLiteral("Loading mesh %1").arg(id), int(qint64(j) * 100 / faceCount));
            const aiFace &face = mesh->mFaces[j];
            // The tests run left to right, so the index array is read only once it is known to
            // exist and to hold three entries.
            if (face.mNumIndices != 3 || !face.mIndices || face.mIndices[0] >= vertexCount
                || face.mIndices[1] >= vertexCount || face.mIndices[2] >= vertexCount) {
                ++skipped;
                continue;
            }
            for (unsigned int i = 0; i < 3; ++i)
                mScratchIndices.append(face.mIndices[i]);
        }
        if (skipped > 0)
            qCDebug(lcCore) << "ModelFactory: faces left out (not triangles or bad indices):" << skipped;

        StructMeshPtr item(new StructMesh);
        item->meshId = int(id);
        // Qt's vectors share their data on assignment. Clearing the scratch vector for the next
        // mesh detaches it, so the item keeps its own contents.
        item->vertices = mScratchVertices;
        item->indices = mScratchIndices;
        item->primitive = 4; // GL_TRIANGLES
        meshes->append(item);
    }

    for (unsigned int c = 0; c < node->mNumChildren; ++c)
        processNode(scene, node->mChildren[c], meshes, bounds);
}

// Called for each face, but repeats are dropped: with 1000000 faces, 10000 in a row share a
// percentage, so a mesh causes about 100 repaints. Without a dialog it does nothing.
void ModelFactory::updateProgress(const QString &label, int percent)
{
    if (!mProgress || (percent == mProgressPercent && label == mProgressLabel))
        return;
    mProgressPercent = percent;
    mProgressLabel = label;
    // No event loop here: a timer, a queued call or a click run from inside
    // the walk could free the model being filled or the scene it joins. The
    // dialog's own setValue() runs one when modal, so its bar is set directly
    // and only the dialog is painted.
    mProgress->setLabelText(label);
    if (mProgressBar)
        mProgressBar->setValue(percent);
    // repaint() draws at once, where update() would wait for the event loop that does not run
    // during the walk.
    if (mProgress->isVisible())
        mProgress->repaint();
}
