#pragma once
// A screen made from a 3D model file: an imported model or the built-in
// default model. The meshes are drawn from the loaded MakeGeo3D; the screen
// keeps the model's raw bounds, six face quads for picking and the box
// outline as its border.

#include "ScreenShapeModel.h"

#include <QByteArray>
#include <QString>

class MakeGeo3D;
class QProgressDialog;

enum Custom3DShapeType : int {
    Custom3DDefault = 0,
    Custom3DImported = 1,
};

class Custom3DModel : public ScreenShapeModel
{
public:
    explicit Custom3DModel(SceneObject *owner);
    ~Custom3DModel() override;

    void updateModelMatrix() override;
    void copyFrom(const ScreenShapeModel &src) override;
    void updateAllBuffers() override;
    int getBorderPrimitive() const override;
    void getMoveRange(QPair<float, float> *x, QPair<float, float> *y, QPair<float, float> *z) const override;
    void createBorderGLObj(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget) override;
    void uploadBorderVertices() override;

    // Loads the model the screen shows: shapeType 0 the default model, any
    // other an imported file. A refused import leaves the screen as it was
    // (type, file, loaded flag, bounds, quads, border); the loader tells the
    // user why.
    bool load3DModel(const QString &file, QProgressDialog *progress, int shapeType);
    // Loads the current model when it is not loaded yet, else only rebuilds
    // the face quads and the border.
    bool reload3DModel(QProgressDialog *progress);
    // Raw bounds of the shown model; null until it is loaded.
    BoundingBox *getModelBounds();
    bool loadDefaultModel();
    void buildFaceQuads(float minX, float maxX, float minY, float maxY, float minZ, float maxZ);
    void createBorder();

    // The model currently selected by mShape3DType, or null.
    MakeGeo3D *currentGeo() const;

    static constexpr int kBorderCapacity = 100;

    int mLengthUnit = 2; // millimetres
    QString mModelFile;
    bool mImportLoaded = false;
    bool mDefaultLoaded = false;
    MakeGeo3D *mImportGeo = nullptr;
    MakeGeo3D *mDefaultGeo = nullptr;
    float mScaleUndo[3] = {0.0f, 0.0f, 0.0f};
    float mScaleRedo[3] = {0.0f, 0.0f, 0.0f};
    int mShape3DType = Custom3DDefault;
    QByteArray mModelData;

private:
    // Bounds, face quads and border from the given loaded model.
    void adoptBounds(const MakeGeo3D *geo);
};

// The default model's file, next to the program.
QString defaultCustom3DModelPath();
