#pragma once
// The handle set the 3D view shows at the selected object (not a projector):
// three axis arrows and three plane squares along the room's axes, the white
// reference lines of the hovered or dragged handle, and the pick geometry
// from which the view builds the handles' 2-D pick regions.

#include "GeometryRecords.h"
#include "OpenGLObj.h"

#include <QList>
#include <QMatrix4x4>
#include <QPointF>
#include <QVector3D>
#include <QVector>

class MakeGeo3D;
class QOpenGLShaderProgram;
class QOpenGLWidget;
class SceneObjectModel;

// Handle code of the move gizmo and of a projector's position gizmo.
enum GizmoMode : int {
    GizmoNone = 0,
    GizmoPlaneXY = 1,
    GizmoPlaneYZ = 2,
    GizmoPlaneXZ = 3,
    GizmoAxisX = 4,
    GizmoAxisY = 5,
    GizmoAxisZ = 6,
};

class MoveGizmo
{
public:
    MoveGizmo();
    ~MoveGizmo();

    MoveGizmo(const MoveGizmo &) = delete;
    MoveGizmo &operator=(const MoveGizmo &) = delete;

    // Needs the view's context current (or the widget to make it current).
    void initGL(QOpenGLShaderProgram *program, QOpenGLWidget *glWidget);
    void prepare();
    void loadArrowModel();
    void rebuildHandles();
    void rebuildLines();
    void uploadVertices();
    void bindHandleVao();
    void releaseHandleVao();
    void bindLineVao();
    void releaseLineVao();

    void addXPickQuad(const Quadrangle &quad);
    void addYPickQuad(const Quadrangle &quad);
    void addZPickQuad(const Quadrangle &quad);
    bool isXPicked(const QPointF &point) const;
    bool isYPicked(const QPointF &point) const;
    bool isZPicked(const QPointF &point) const;

    // Which axes a mode moves and which reference lines it shows.
    static bool movesX(int mode);
    static bool movesY(int mode);
    static bool movesZ(int mode);
    // The arrow file to load; tests point it elsewhere.
    static QString arrowModelPath();
    static void setArrowModelPath(const QString &path);

    int mHandleCapacity = 350;
    int mLineCapacity = 30;
    QOpenGLShaderProgram *mProgram = nullptr;
    OpenGLObj *mHandleObj = nullptr;
    OpenGLObj *mLineObj = nullptr;
    QVector<GLVertex> mHandleVertices;
    QList<Quadrangle> mPickQuadsX;
    QList<Quadrangle> mPickQuadsY;
    QList<Quadrangle> mPickQuadsZ;
    BoundingBox mPickBoxX;
    BoundingBox mPickBoxY;
    BoundingBox mPickBoxZ;
    int mMode = GizmoNone;
    SceneObjectModel *mTarget = nullptr;
    QVector<QVector3D> mPlaneCornersXY;
    QVector<QVector3D> mPlaneCornersXZ;
    QVector<QVector3D> mPlaneCornersYZ;
    Quadrangle mPlaneQuadXY;
    Quadrangle mPlaneQuadXZ;
    Quadrangle mPlaneQuadYZ;
    QVector<GLVertex> mLineVertices;
    MakeGeo3D *mArrowModel = nullptr;
    bool mArrowLoaded = false;
    QList<QMatrix4x4> mArrowMatrices;
};
