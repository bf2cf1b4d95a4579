#pragma once
// One mesh on the graphics card: vertex buffer, vertex array object and an
// optional texture, created once at a fixed capacity and rewritten in place.

#include <QOpenGLBuffer>
#include <QOpenGLVertexArrayObject>
#include <QVector>

class QOpenGLShaderProgram;
class QOpenGLTexture;
class QOpenGLWidget;

// The vertex layout shared with the shaders: 11 floats, 44 bytes.
struct GLVertex {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float color[3] = {1.0f, 1.0f, 1.0f};
    float normal[3] = {0.0f, 0.0f, 1.0f};
    float texcoord[2] = {-1.0f, -1.0f};

    GLVertex() = default;
    GLVertex(float x, float y, float z) : position{x, y, z} {}
    void setPosition(float x, float y, float z) { position[0] = x; position[1] = y; position[2] = z; }
    void setColor(float r, float g, float b) { color[0] = r; color[1] = g; color[2] = b; }
    void setNormal(float x, float y, float z) { normal[0] = x; normal[1] = y; normal[2] = z; }
    void setTexcoord(float s, float t) { texcoord[0] = s; texcoord[1] = t; }
};
static_assert(sizeof(GLVertex) == 44, "GLVertex must match the shader layout");

using GLVertexList = QVector<GLVertex>;

class OpenGLObj
{
public:
    OpenGLObj();
    virtual ~OpenGLObj();

    OpenGLObj(const OpenGLObj &) = delete;
    OpenGLObj &operator=(const OpenGLObj &) = delete;

    // Makes the widget's context current and sets up buffer and attribute
    // bindings; `bytes` is the fixed capacity. With no widget the context
    // that is current is used. Returns false when the buffer could not be
    // created; such a record is never drawn or written.
    bool create(QOpenGLShaderProgram *program, QOpenGLWidget *widget, const void *data, int bytes);
    // Writes at `offset`; the part that would pass the capacity is cut and
    // logged. Needs the view's context current. Returns the bytes written.
    int write(int offset, const void *data, int bytes);
    virtual void bindAttributes(QOpenGLShaderProgram *program);

    bool isCreated() const { return mCreated; }
    int capacity() const { return mCapacity; }
    // Vertex capacity in whole GLVertex records.
    int vertexCapacity() const { return mCapacity / int(sizeof(GLVertex)); }

    QOpenGLBuffer vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLVertexArrayObject vertexArray;
    QOpenGLTexture *texture = nullptr;

private:
    static void setAttributePointers(QOpenGLShaderProgram *program);

    bool mCreated = false;
    int mCapacity = 0;
};

// Replaces `obj` by a new record created with room for `vertexCapacity`
// vertices, deleting the old one so that a second set-up leaks nothing.
void recreateGLObj(OpenGLObj *&obj, QOpenGLShaderProgram *program, QOpenGLWidget *widget, int vertexCapacity);

// Binds or releases a record's vertex array; nothing while it does not exist.
void bindVAO(OpenGLObj *obj);
void releaseVAO(OpenGLObj *obj);
// Writes a vertex list into a record at offset 0, never more than `capacity`
// vertices nor the record holds, and only with a GL context current (an edit
// may come without one; the view's next rebuild uploads then). `owner` and
// `what` name the mesh in the log. Returns the vertices written.
int uploadVertexList(OpenGLObj *obj, const GLVertexList &vertices, int capacity, const char *owner,
                     const char *what);
