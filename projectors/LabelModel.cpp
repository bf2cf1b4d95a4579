/*
 * Holds a scene label's text, placement and geometry, which consists of a glyph quad, a background
 * quad and a border line. The text is its own or its parent's name, and a leading macro is
 * replaced by live values of the parent projector or screen. The build methods only fill vertex
 * lists, which the upload methods then hand to the GL records created through initGL; the bind and
 * release pairs select a record for drawing. Placement is separate: updateModelMatrix works it out
 * from the label's position, its parent and the current view, so moving a label needs no new
 * vertices.
 */
#include "LabelModel.h"

#include "GlobalSettings.h"
#include "ProjectorModel.h"
#include "SceneObject.h"
#include "Units.h"
#include "shapes/ScreenShapeModel.h"

#include <QDebug>
#include <QOpenGLContext>

const QMap<int, QString> labelAlignNames = {
    {LabelAlignCenter, QStringLiteral("Center")},
    {LabelAlignLeft, QStringLiteral("Left")},
    {LabelAlignRight, QStringLiteral("Right")},
};

namespace {

// Follows the global lengthUnit at the moment of the call, so a text expanded earlier keeps its
// old unit. No unit name is added.
QString lengthText(float metres)
{
    return QString::number(double(metreToUnit(metres, lengthUnit)), 'f', lengthUnitDecimals(lengthUnit));
}

// The label is built flat in the xz plane, hence the normal along +y; labelMatrix turns it later.
// The colour's alpha is not passed on.
GLVertex makeVertex(const QVector3D &p, const QColor &color, float s, float t)
{
    GLVertex v(p.x(), p.y(), p.z());
    v.setColor(float(color.redF()), float(color.greenF()), float(color.blueF()));
    v.setNormal(0.0f, 1.0f, 0.0f);
    v.setTexcoord(s, t);
    return v;
}

// Takes the pointer by reference so that the label's own member receives the record.
void createRecord(OpenGLObj *&obj, QOpenGLShaderProgram *program, QOpenGLWidget *widget, int capacity)
{
    recreateGLObj(obj, program, widget, capacity);
}
} // namespace

LabelModel::LabelModel(SceneObject *objOwner)
    : SceneObjectModel(objOwner), text(QStringLiteral("Label"))
{
    if (owner)
        text = owner->name;
    // With this set, position is an offset from the parent, so zero places the label at the
    // parent's position.
    followsParent = true;
    position = QVector3D(0.0f, 0.0f, 0.0f);
    rotation = QVector3D(0.0f, 0.0f, 0.0f);
}

// The label owns its three records. assignFrom leaves these pointers out, so two labels do not end
// up deleting the same one.
LabelModel::~LabelModel()
{
    delete textGLObj;
    delete backgroundGLObj;
    delete borderGLObj;
}

// Gives an empty string when the label follows a parent that does not exist.
QString LabelModel::getDisplayText() const
{
    if (!textFollowParent)
        return text;
    return owner && owner->parent ? owner->parent->name : QString();
}

// A macro counts only at the start of the text, and whatever follows it is dropped: "%TR% wide"
// with a throw ratio of 1.5 becomes "TR(1.50)". The macro may also come from the parent's name.
// Without a parent model or a matching macro the text is returned unchanged.
QString LabelModel::expandTextMacros() const
{
    const QString shown = getDisplayText();
    const SceneObject *parent = owner ? owner->parent : nullptr;
    if (!parent || !parent->model)
        return shown;

    if (parent->type == ObjProjector) {
        const auto *prj = dynamic_cast<const ProjectorModel *>(parent->model);
        if (!prj)
            return shown;
        // Coordinates are given relative to refPosition, not to the scene origin.
        if (shown.startsWith(QLatin1String("%POS%"))) {
            const QVector3D p = prj->position - refPosition;
            return QStringLiteral("Pos(%1,%2,%3)").arg(lengthText(p.x()), lengthText(p.y()), lengthText(p.z()));
        }
        if (shown.startsWith(QLatin1String("%TR%")))
            return QStringLiteral("TR(%1)").arg(QString::number(prj->mThrowRatio, 'f', 2));
        if (shown.startsWith(QLatin1String("%PD%")))
            return QStringLiteral("PD(%1)").arg(lengthText(prj->mProjDistance));
        if (shown.startsWith(QLatin1String("%ROT%"))) {
            const QVector3D r = prj->rotation;
            return QStringLiteral("Rot(%1, %2, %3)")
                .arg(QString::number(double(r.x()), 'f', 1), QString::number(double(r.y()), 'f', 1),
                     QString::number(double(r.z()), 'f', 1));
        }
        return shown;
    }

    if (parent->isScreen()) {
        const auto *screen = dynamic_cast<const ScreenShapeModel *>(parent->model);
        if (!screen)
            return shown;
        if (shown.startsWith(QLatin1String("%NIT%")))
            return QStringLiteral("%1 nit").arg(QString::number(double(screen->mTotalNit), 'f', 1));
        if (shown.startsWith(QLatin1String("%LUX%")))
            return QStringLiteral("%1 lx").arg(QString::number(double(screen->mTotalLux), 'f', 1));
    }
    return shown;
}

// labelMatrix carries position and rotation, modelMatrix the position only. A parent adds its
// position but not its rotation, so a label does not turn with it.
void LabelModel::updateModelMatrix()
{
    labelMatrix.setToIdentity();
    modelMatrix.setToIdentity();
    QVector3D at = position;
    if (followsParent && owner && owner->parent && owner->parent->model)
        at += owner->parent->model->position;
    labelMatrix.translate(at);
    modelMatrix.translate(at);

    // The drawing views always show the text facing the viewer.
    switch (currentViewType) {
    // Pitch 90 turns the label's +y face towards +z, and yaw -90 then turns it towards -x. The
    // front view needs only the pitch, and the top view nothing, since the label already faces up.
    case ViewSide:
        labelMatrix.rotate(QQuaternion::fromEulerAngles(90.0f, -90.0f, 0.0f));
        break;
    case ViewTop:
        break;
    case ViewFront:
        labelMatrix.rotate(QQuaternion::fromEulerAngles(90.0f, 0.0f, 0.0f));
        break;
    default:
        labelMatrix.rotate(QQuaternion::fromEulerAngles(rotation.x(), rotation.y(), rotation.z()));
        break;
    }
}

// The points come in order around the quad but are stored as p0, p3, p1, p2, the order in which a
// triangle strip covers it without crossing.
void LabelModel::buildGlyphQuad(const QVector3D &p0, const QVector3D &p1, const QVector3D &p2,
                                const QVector3D &p3)
{
    glyphVertices.clear();
    glyphVertices.append(makeVertex(p0, textColor, 0.0f, 0.0f));
    glyphVertices.append(makeVertex(p3, textColor, 0.0f, 1.0f));
    glyphVertices.append(makeVertex(p1, textColor, 1.0f, 0.0f));
    glyphVertices.append(makeVertex(p2, textColor, 1.0f, 1.0f));
}

void LabelModel::buildBackgroundQuad(const BoundingBox &extent)
{
    const float x0 = extent.minX - 0.1f, x1 = extent.maxX + 0.1f;
    const float z0 = extent.minZ - 0.1f, z1 = extent.maxZ + 0.1f;
    backgroundVertices.clear();
    backgroundVertices.append(makeVertex(QVector3D(x0, -0.01f, z0), backgroundColor, 0.0f, 0.0f));
    backgroundVertices.append(makeVertex(QVector3D(x0, -0.01f, z1), backgroundColor, 0.0f, 1.0f));
    backgroundVertices.append(makeVertex(QVector3D(x1, -0.01f, z0), backgroundColor, 1.0f, 0.0f));
    backgroundVertices.append(makeVertex(QVector3D(x1, -0.01f, z1), backgroundColor, 1.0f, 1.0f));
}

// Follows the background's outline. The first corner is repeated to close the line, and the
// texture coordinates of -1 lie outside the 0 to 1 range of the quads.
void LabelModel::buildBorderLines(const BoundingBox &extent)
{
    const float x0 = extent.minX - 0.1f, x1 = extent.maxX + 0.1f;
    const float z0 = extent.minZ - 0.1f, z1 = extent.maxZ + 0.1f;
    borderVertices.clear();
    const QVector3D corners[5] = {{x0, 0.0f, z0}, {x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}, {x0, 0.0f, z0}};
    for (const QVector3D &c : corners)
        borderVertices.append(makeVertex(c, textColor, -1.0f, -1.0f));
}

// Copies settings and placement only. Owner, vertex lists and GL records stay this label's own, so
// the lists show the new text and colours only after being rebuilt and uploaded.
void LabelModel::assignFrom(const LabelModel *other)
{
    if (!other || other == this)
        return;
    position = other->position;
    rotation = other->rotation;
    fontSize = other->fontSize;
    text = other->text;
    alignment = other->alignment;
    textColor = other->textColor;
    backgroundColor = other->backgroundColor;
    textFollowParent = other->textFollowParent;
    bounds.copyExtentsFrom(other->bounds);
    followsParent = other->followsParent;
    labelMatrix = other->labelMatrix;
}

void LabelModel::initGL(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    program = shaderProgram;
    createTextGLObj(shaderProgram, glWidget);
    createBorderGLObj(shaderProgram, glWidget);
    createBackgroundGLObj(shaderProgram, glWidget);
}

void LabelModel::createTextGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    createRecord(textGLObj, shaderProgram, glWidget, glyphCapacity);
}

void LabelModel::createBorderGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    createRecord(borderGLObj, shaderProgram, glWidget, borderCapacity);
}

// Shares glyphCapacity because the background is a quad of four vertices like the glyphs;
// uploadBackground must use the same figure.
void LabelModel::createBackgroundGLObj(QOpenGLShaderProgram *shaderProgram, QOpenGLWidget *glWidget)
{
    createRecord(backgroundGLObj, shaderProgram, glWidget, glyphCapacity);
}

void LabelModel::uploadVertices()
{
    uploadVertexList(textGLObj, glyphVertices, glyphCapacity, "LabelModel:", "glyph");
    uploadBorder();
    uploadBackground();
}

// Can be called alone when only the border has been rebuilt.
void LabelModel::uploadBorder()
{
    uploadVertexList(borderGLObj, borderVertices, borderCapacity, "LabelModel:", "border");
}

void LabelModel::uploadBackground()
{
    uploadVertexList(backgroundGLObj, backgroundVertices, glyphCapacity, "LabelModel:", "background");
}

// The leading :: calls the free function. Each bind method has a release for the same record, to
// be called once drawing is done.
void LabelModel::bindTextVAO()
{
    ::bindVAO(textGLObj);
}

void LabelModel::releaseTextVAO()
{
    ::releaseVAO(textGLObj);
}

void LabelModel::bindBackgroundVAO()
{
    ::bindVAO(backgroundGLObj);
}

void LabelModel::releaseBackgroundVAO()
{
    ::releaseVAO(backgroundGLObj);
}

void LabelModel::bindBorderVAO()
{
    ::bindVAO(borderGLObj);
}

void LabelModel::releaseBorderVAO()
{
    ::releaseVAO(borderGLObj);
}
