#pragma once
// An obstacle in the room (box, human figure or cylinder): casts shadows,
// can be picked and moved, and shows in the drawings. Its body is a shared
// mesh from the object mesh cache scaled to the block's size.

#include "GeometryRecords.h"
#include "OpenGLObj.h"
#include "SceneObjectModel.h"

#include <QColor>
#include <QList>
#include <QMatrix4x4>
#include <QString>
#include <QVector3D>
#include <QVector>

class MakeGeo3D;
class MeshCache;
class QOpenGLShaderProgram;
class QOpenGLWidget;

enum BlockType : int { BlockBox = 0, BlockHuman = 1, BlockCylinder = 2 };

extern const QColor defaultBlockColor;

class BlockModel : public SceneObjectModel
{
public:
    explicit BlockModel(SceneObject *owner);
    ~BlockModel() override;

    void updateModelMatrix() override;
    bool isActive() const override;

    QString getModelFile() const;
    void loadMesh();
    void rebuildMesh();
    void rebuildFaces();
    void rebuildOutline();
    void setColor(const QColor &newColor);
    int updateCurSize();
    QString getHeightText() const;
    void updateOutlinePoints();
    // Height of the block's type: the human or cylinder height, else the box height.
    float typeHeight() const;
    // The twelve edges (24 room points, two per edge) of the box the view
    // draws the block in: the mesh's bounds through the mesh matrix, or
    // without a mesh the type's size box standing on the position, centred
    // in x and z and turned by the rotation.
    QVector<QVector3D> drawnOutlineEdges() const;
    // Room point the height label stands on in a view type; false in the
    // top view, which shows no block heights.
    bool heightLabelAnchor(int viewType, QVector3D *anchor) const;
    void assignFrom(const BlockModel *other);
    void addViewQuad(const QPointF *points);
    void appendViewQuad(const Quadrangle &quad);

    void initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createFacesGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createOutlineGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void uploadVertices();
    void uploadFaces();
    void uploadOutline();
    void bindFacesVAO();
    void releaseFacesVAO();
    void bindOutlineVAO();
    void releaseOutlineVAO();

    // Recomputes the matrices of every model below `object` (labels that
    // follow a block move with it).
    static void updateChildModelMatrices(SceneObject *object);

    int faceCapacity = 50;
    int outlineCapacity = 50;
    QMatrix4x4 meshMatrix;
    QMatrix4x4 rotationMatrix;
    float boxWidth = 0.5f;
    float boxHeight = 1.77f;
    float boxDepth = 0.3f;
    float humanHeight = 1.77f;
    float cylinderRadius = 0.5f;
    float cylinderHeight = 1.77f;
    BoundingBox bounds;
    QColor color = defaultBlockColor;
    // The colour before and after the last colour edit (undo history).
    QColor colorUndo;
    QColor colorRedo;
    int blockType = BlockBox;
    QList<Quadrangle> viewQuads;
    float curWidth = 0.0f;
    float curHeight = 0.0f;
    float curDepth = 0.0f;
    QVector<GLVertex> faceVertices;
    QVector<GLVertex> outlineVertices;
    QVector<QVector3D> outlinePoints;
    QOpenGLShaderProgram *program = nullptr;
    OpenGLObj *facesGLObj = nullptr;
    OpenGLObj *outlineGLObj = nullptr;
    bool meshLoaded = false;
    MakeGeo3D *mesh = nullptr;
    QVector<Quad3D> faceQuads;
    MeshCache *meshCache = nullptr;
};
