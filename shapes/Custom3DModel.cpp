/*
 * Holds an imported and a default mesh, shows one of them, and derives six face quads and a
 * line-pair border from its raw bounds. A successful load or reload ends in adoptBounds, which
 * fills bounds, quads and border in memory; uploadBorderVertices must follow before the GL buffer
 * has them. mShape3DType picks the mesh through currentGeo, whose own matrix updateModelMatrix
 * folds into mTransform. The loaders do not call updateModelMatrix, so a new mesh reaches
 * mTransform only at its next run.
 */
#include "Custom3DModel.h"

#include "MakeGeo3D.h"
#include "core/AppPaths.h"
#include "core/SceneObject.h"
#include "core/Units.h"
#include "core/Logging.h"

#include <QDebug>
#include <QProgressDialog>

namespace {
bool hasExtent(const BoundingBox &b)
{
    return b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ;
}
} // namespace

QString defaultCustom3DModelPath()
{
    return appFilePath(QStringLiteral("Models/Car.obj"));
}

Custom3DModel::Custom3DModel(SceneObject *objOwner) : ScreenShapeModel(objOwner)
{
    qCDebug(lcProjection) << "Custom3DModel: begin";
    mShapeType = ShapeCustom3D;
    mWidth = 6.0f;
    mHeight = 2.5f;
    position = QVector3D(0.0f, 0.0f, 0.0f);
    mDepth = 9.0f;
    mSeeThrough = false;
    mInRoomCenter = false;
    mLengthUnit = 2;
    mModelScale[0] = mModelScale[1] = mModelScale[2] = 1.0f;
    updateModelMatrix();
    qCDebug(lcProjection) << "Custom3DModel: end";
}

Custom3DModel::~Custom3DModel()
{
    delete mImportGeo;
    delete mDefaultGeo;
}

MakeGeo3D *Custom3DModel::currentGeo() const
{
    return mShape3DType == Custom3DDefault ? mDefaultGeo : mImportGeo;
}

void Custom3DModel::updateModelMatrix()
{
    // A vertex meets these factors from right to left: the mesh's own matrix, scale times unit,
    // rotation, position. In millimetres at scale 1, a length of 1500 after the mesh's matrix
    // becomes 1.5 m. modelMatrix takes the position alone.
    const float unit = unitToMetre(1.0f, mLengthUnit);
    mTransform.setToIdentity();
    mTransform.translate(position);
    mTransform.rotate(QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), rotation.z()));
    mTransform.scale(mModelScale[0] * unit, mModelScale[1] * unit, mModelScale[2] * unit);
    modelMatrix.setToIdentity();
    modelMatrix.translate(position);
    if (MakeGeo3D *geo = currentGeo())
        mTransform = mTransform * geo->calcModelMatrix();
    if (owner) {
        for (SceneObject *child : owner->children)
            updateSubtreeModelMatrices(child);
    }
}

void Custom3DModel::copyFrom(const ScreenShapeModel &src)
{
    // The unit first: the base copy ends by updating the matrix with it.
    if (const auto *other = dynamic_cast<const Custom3DModel *>(&src))
        mLengthUnit = other->mLengthUnit;
    ScreenShapeModel::copyFrom(src);
}

void Custom3DModel::updateAllBuffers()
{
    uploadBorderVertices();
}

int Custom3DModel::getBorderPrimitive() const
{
    // createBorder writes each edge as its own vertex pair; a strip or loop would join edges that
    // do not belong together.
    return GL_LINES;
}

void Custom3DModel::getMoveRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const
{
    float width = 0.0f, height = 0.0f, depth = 0.0f;
    // Without a model there is no extent to add to the room.
    if (hasExtent(mBounds)) {
        // Subtracting two mapped points cancels the translation, and rotation keeps lengths, so
        // these are scaled sizes along the model's own axes, not those of a box aligned with the
        // room.
        width = (mTransform.map(QVector3D(mBounds.maxX, 0, 0)) - mTransform.map(QVector3D(mBounds.minX, 0, 0))).length();
        height = (mTransform.map(QVector3D(0, mBounds.maxY, 0)) - mTransform.map(QVector3D(0, mBounds.minY, 0))).length();
        depth = (mTransform.map(QVector3D(0, 0, mBounds.maxZ)) - mTransform.map(QVector3D(0, 0, mBounds.minZ))).length();
    }
    // Half the model is added on both sides in x and z: a room 10 wide and a model 4 wide give -7
    // to 7. In y the range runs from minus the model height to the room height.
    const float rw = globalSettings.roomWidth, rh = globalSettings.roomHeight, rd = globalSettings.roomDepth;
    if (x)
        *x = qMakePair(-(rw + width) / 2.0f, (rw + width) / 2.0f);
    if (y)
        *y = qMakePair(-height, rh);
    if (z)
        *z = qMakePair(-(rd + depth) / 2.0f, (rd + depth) / 2.0f);
}

void Custom3DModel::createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget)
{
    // A rebuild of all models runs this again: the old buffer goes first.
    recreateGLObj(mBorderGL, program, glWidget, kBorderCapacity);
}

void Custom3DModel::uploadBorderVertices()
{
    // Does nothing until both buffer and border list exist, so they may be made in either order.
    // The box takes 6 faces x 4 edges x 2 = 48 vertices, within kBorderCapacity.
    if (mBorderGL && !mBorders.isEmpty())
        uploadVertexList(mBorderGL, mBorders, kBorderCapacity, "Custom3DModel:", "border");
}

void Custom3DModel::adoptBounds(const MakeGeo3D *geo)
{
    mBounds.copyExtentsFrom(geo->mBounds);
    buildFaceQuads(mBounds.minX, mBounds.maxX, mBounds.minY, mBounds.maxY, mBounds.minZ, mBounds.maxZ);
    createBorder();
}

bool Custom3DModel::load3DModel(const QString &file, QProgressDialog *progress, int shapeType)
{
    qCDebug(lcProjection).noquote() << "Custom3DModel::load3DModel => file = " + file + ", shapeType = "
                              + QString::number(shapeType);
    if (shapeType == Custom3DDefault) {
        // The type switches before the load, so a failed default load still leaves the default
        // selected; an import changes type and file only after success.
        mShape3DType = shapeType;
        mDefaultLoaded = loadDefaultModel();
        return mDefaultLoaded;
    }
    if (!mImportGeo)
        mImportGeo = new MakeGeo3D;
    if (!mImportGeo->load3DModel(file, progress, 0.0f)) {
        // A refused file leaves the screen as it was: it goes on showing,
        // and a rebuild reloads, the model it had. Only a load that failed
        // after emptying the import drops it.
        if (mImportGeo->mMeshes.isEmpty())
            mImportLoaded = false;
        return false;
    }
    mShape3DType = shapeType;
    mModelFile = file;
    mImportLoaded = true;
    adoptBounds(mImportGeo);
    return true;
}

// Leaves mDefaultLoaded to load3DModel and reload3DModel, which store the result there. It shows
// its own progress dialog, not the one passed to them.
bool Custom3DModel::loadDefaultModel()
{
    if (!mDefaultGeo)
        mDefaultGeo = new MakeGeo3D;
    QProgressDialog progress;
    progress.setLabelText(QStringLiteral("Loading model ..."));
    progress.setRange(0, 100);
    if (!mDefaultGeo->load3DModel(defaultCustom3DModelPath(), &progress, 0.0f))
        return false;
    adoptBounds(mDefaultGeo);
    return true;
}

bool Custom3DModel::reload3DModel(QProgressDialog *progress)
{
    qCDebug(lcProjection) << "Custom3DModel::reload3DModel";
    if (mShape3DType != Custom3DDefault) {
        // An import already in memory is not read again. Otherwise a file name goes before the
        // stored bytes, and a failure returns with the old bounds, quads and border in place.
        if (mImportLoaded && mImportGeo) {
            adoptBounds(mImportGeo);
            return true;
        }
        if (!mImportGeo)
            mImportGeo = new MakeGeo3D;
        if (!mModelFile.isEmpty())
            mImportLoaded = mImportGeo->load3DModel(mModelFile, progress, 0.0f);
        else
            mImportLoaded = mImportGeo->load3DModelFromData(mModelData, progress, 0.0f);
        if (!mImportLoaded)
            return false;
        adoptBounds(mImportGeo);
        return true;
    }
    if (mDefaultLoaded && mDefaultGeo) {
        adoptBounds(mDefaultGeo);
        return true;
    }
    mDefaultLoaded = loadDefaultModel();
    return mDefaultLoaded;
}

BoundingBox *Custom3DModel::getModelBounds()
{
    if (mShape3DType == Custom3DDefault)
        return mDefaultLoaded && mDefaultGeo ? &mDefaultGeo->mBounds : nullptr;
    return mImportLoaded && mImportGeo ? &mImportGeo->mBounds : nullptr;
}

void Custom3DModel::buildFaceQuads(float minX, float maxX, float minY, float maxY, float minZ, float maxZ)
{
    mFace3DQuads.clear();
    // Corners 0-1 and 2-3 are opposite edges running the same way, so 0 and 3 are diagonal. The
    // pairs in createBorder depend on this order.
    const QVector3D quads[6][4] = {
        // top, bottom
        {{minX, maxY, minZ}, {maxX, maxY, minZ}, {minX, maxY, maxZ}, {maxX, maxY, maxZ}},
        {{minX, minY, minZ}, {maxX, minY, minZ}, {minX, minY, maxZ}, {maxX, minY, maxZ}},
        // left, right
        {{minX, maxY, minZ}, {minX, maxY, maxZ}, {minX, minY, minZ}, {minX, minY, maxZ}},
        {{maxX, maxY, maxZ}, {maxX, maxY, minZ}, {maxX, minY, maxZ}, {maxX, minY, minZ}},
        // back, front
        {{maxX, maxY, minZ}, {minX, maxY, minZ}, {maxX, minY, minZ}, {minX, minY, minZ}},
        {{minX, maxY, maxZ}, {maxX, maxY, maxZ}, {minX, minY, maxZ}, {maxX, minY, maxZ}},
    };
    for (const auto &q : quads)
        mFace3DQuads.append(Quad3D(q[0], q[1], q[2], q[3]));
    qCDebug(lcProjection) << "mFace3DQuads size = " << mFace3DQuads.size();
}

// An edge shared by two faces is written for both, giving 24 segments for 12 box edges. The colour
// is stored in the vertices, so a new mBorderColor needs this and another upload.
void Custom3DModel::createBorder()
{
    const float r = float(mBorderColor.redF());
    const float g = float(mBorderColor.greenF());
    const float b = float(mBorderColor.blueF());
    mBorders.resize(0); // keeps the capacity
    // Corner pairs 1-2, 2-4, 4-3, 3-1 of every face.
    static const int pairs[8] = {0, 1, 1, 3, 3, 2, 2, 0};
    for (const Quad3D &quad : qAsConst(mFace3DQuads)) {
        for (int c : pairs) {
            GLVertex v(quad.corners[c].x(), quad.corners[c].y(), quad.corners[c].z());
            v.setColor(r, g, b);
            v.setNormal(0.0f, 0.0f, 1.0f);
            v.setTexcoord(-1.0f, -1.0f);
            mBorders.append(v);
        }
    }
    qCDebug(lcProjection) << "(3D) createBorder: size = " << mBorders.size();
}
