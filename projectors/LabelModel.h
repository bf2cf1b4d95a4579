/*
 * Holds a label's text, font size, colours and alignment next to the geometry that shows them.
 * Glyphs, background and border each have their own vertex list, OpenGLObj pointer and set of
 * create, upload, bind and release methods. The build methods take corners or an extent and no GL
 * argument, while the create methods need the shader program and the widget.
 */
#pragma once
// A text placed in the scene: a caption, the name of the object it belongs
// to, or a live value of that object.

#include "GeometryRecords.h"
#include "OpenGLObj.h"
#include "SceneObjectModel.h"

#include <QColor>
#include <QMap>
#include <QMatrix4x4>
#include <QString>
#include <QVector3D>
#include <QVector>

// Only pointers to these two classes appear here, so a source that calls into them must include
// their headers itself.
class QOpenGLShaderProgram;
class QOpenGLWidget;

enum LabelAlign : int { LabelAlignCenter = 0, LabelAlignLeft = 1, LabelAlignRight = 2 };

extern const QMap<int, QString> labelAlignNames;

class LabelModel : public SceneObjectModel
{
public:
    explicit LabelModel(SceneObject *owner);
    // Overrides a virtual base destructor, so deleting a label through a SceneObjectModel pointer
    // still runs this one.
    ~LabelModel() override;

    void updateModelMatrix() override;

    QString getDisplayText() const;
    QString expandTextMacros() const;
    void buildGlyphQuad(const QVector3D &p0, const QVector3D &p1, const QVector3D &p2, const QVector3D &p3);
    void buildBackgroundQuad(const BoundingBox &extent);
    void buildBorderLines(const BoundingBox &extent);
    void assignFrom(const LabelModel *other);

    void initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createTextGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createBorderGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void createBackgroundGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget);
    void uploadVertices();
    void uploadBorder();
    void uploadBackground();
    void bindTextVAO();
    void releaseTextVAO();
    void bindBackgroundVAO();
    void releaseBackgroundVAO();
    void bindBorderVAO();
    void releaseBorderVAO();

    int glyphCapacity = 20;
    int borderCapacity = 20;
    QMatrix4x4 labelMatrix;
    float fontSize = 0.3f;
    // The font size before and after the last size edit (undo history).
    float fontSizeUndo = 0.0f;
    float fontSizeRedo = 0.0f;
    QString text;
    // Kept as a plain int, which the unscoped LabelAlign values convert to without a cast.
    int alignment = LabelAlignCenter;
    QColor textColor{192, 192, 192};
    QColor backgroundColor{50, 50, 50};
    bool textFollowParent = false;
    BoundingBox bounds;
    bool transparent = true;
    Quadrangle pickQuads[2];
    QVector<GLVertex> glyphVertices;
    QVector<GLVertex> backgroundVertices;
    QVector<GLVertex> borderVertices;
    OpenGLObj *textGLObj = nullptr;
    OpenGLObj *backgroundGLObj = nullptr;
    OpenGLObj *borderGLObj = nullptr;
    QOpenGLShaderProgram *program = nullptr;
};
