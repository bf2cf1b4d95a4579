/*
 * Builds the OpenGL programs for the scene and its depth maps, and fits the scene's projector
 * arrays to what the driver accepts. The fragment source is patched with a projector count and
 * linked at falling counts until one works, then linked once more at a count that leaves texture
 * units in reserve. That final count is what the lean variant and the uniform block sizes are
 * meant to be given. Once a program is linked, its uniform locations are looked up, and values can
 * be copied between two linked programs through a list of the uniforms they share. The building
 * and copying steps need a current context on the calling thread.
 */
#include "SceneShader.h"
#include "core/Logging.h"

#include <QDebug>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShader>
#include <QOpenGLShaderProgram>
#include <QTextStream>

namespace {

const char *const kSceneVertexPath = ":/Shaders/Scene.vert";
const char *const kSceneFragmentPath = ":/Shaders/Scene.frag";
const char *const kDepthVertexPath = ":/Shaders/DepthMap.vert";
const char *const kDepthFragmentPath = ":/Shaders/DepthMap.frag";

const QString kNeedsGL33 = QStringLiteral("OpenGL 3.3 required");

QString withLog(const QString &message, const QString &log)
{
    const QString trimmed = log.trimmed();
    return trimmed.isEmpty() ? message : message + QStringLiteral("\n") + trimmed;
}

// The pair compares major version first, so 4.0 passes and 3.2 does not. OpenGL ES is refused
// before the comparison because its version numbers count differently. Without a current context
// the answer is false.
bool contextHasGL33()
{
    const QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || context->isOpenGLES())
        return false;
    const QPair<int, int> version = context->format().version();
    return version >= qMakePair(3, 3);
}

} // namespace

// The strings are GLSL block names and must match the shader's spelling exactly. An unknown block
// gives an empty string, not null.
const char *uniformBlockName(int block)
{
    switch (block) {
    case BlockProjectorPosition: return "ProjectorPosition";
    case BlockProjectorSpaceMatrices: return "ProjectorSpaceMatrices";
    case BlockProjectorFovs: return "ProjectorFovs";
    case BlockEdgeBlendFovs: return "EdgeBlendFovs";
    case BlockProjectorLightDir: return "ProjectorLightDir";
    case BlockProjectorProperty: return "ProjectorProperty";
    case BlockProjectorInvHomography: return "ProjectorInvHomography";
    case BlockLightingProperty: return "LightingProperty";
    case BlockColorMap: return "ColorMap";
    default: return "";
    }
}

// For most blocks this is the size of one projector's entry. The lighting and colour map blocks do
// not grow with projectors, so for them it is already the whole block, and uniformBlockSize must
// not multiply it again.
int uniformBlockElementSize(int block)
{
    switch (block) {
    case BlockProjectorPosition: return 16;
    case BlockProjectorSpaceMatrices: return MATRIX_STRIDE;
    case BlockProjectorFovs: return int(sizeof(StructProjectorFov));
    case BlockEdgeBlendFovs: return int(sizeof(StructEdgeBlendFov));
    case BlockProjectorLightDir: return int(sizeof(StructProjectorLightDir));
    case BlockProjectorProperty: return int(sizeof(StructProjectorProperty));
    case BlockProjectorInvHomography: return MATRIX_STRIDE;
    case BlockLightingProperty: return MAX_LIGHTINGS * int(sizeof(StructLightingProperty));
    case BlockColorMap: return 2 * DEPTH_COLOR_MAP_OFFSET;
    default: return 0;
    }
}

int uniformBlockSize(int block, int maxProjectors)
{
    if (block == BlockLightingProperty || block == BlockColorMap)
        return uniformBlockElementSize(block);
    // A negative count is treated as zero. Eight projectors at 16 bytes each give 128 bytes for
    // the position block.
    return uniformBlockElementSize(block) * std::max(0, maxProjectors);
}

// An unreadable file and an empty one both come back as an empty string, which is what the scene
// builders test for.
QString readShaderSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcView3d).noquote().nospace() << "file not opened: " << path;
        return QString();
    }
    const QString source = QString::fromUtf8(file.readAll());
    file.close();
    qCDebug(lcView3d).noquote().nospace() << "file " << path << " opened: ";
    return source;
}

// GLSL needs the array size as a constant in the source, so a new projector count means new text
// and a new compile. If no line matches, the text passes through with its own count.
QString patchMaxProjectors(const QString &source, int maxProjectors)
{
    QString result;
    result.reserve(source.size() + 16);
    QString text = source;
    QTextStream in(&text, QIODevice::ReadOnly);
    while (!in.atEnd()) {
        QString line = in.readLine();
        // The match starts at column one, so an indented declaration is missed. The whole line is
        // replaced, including anything after the semicolon.
        if (line.startsWith(QLatin1String("const int MAX_PROJECTORS"))) {
            qCDebug(lcView3d).noquote().nospace() << "Find: " << line;
            line = QStringLiteral("const int MAX_PROJECTORS = %1;").arg(maxProjectors);
            qCDebug(lcView3d).noquote().nospace() << "Change to : " << line;
        }
        result += line;
        result += QLatin1Char('\n');
    }
    return result;
}

// The link step is passed in, so the search holds no GL calls of its own. Were the start 20 and
// the step 4, it would try 20, 16, 12, 8, 4 and then 0, since 4 is still above 3; the callback
// therefore has to cope with counts below one.
LinkLadderResult runLinkLadder(const ShaderLinkAttempt &link, int combinedTextureUnits)
{
    LinkLadderResult result;
    QString log;
    int n = LADDER_START;
    bool linked = link(n, &log);
    while (!linked && n > 3) {
        qCDebug(lcView3d).noquote().nospace() << "Fail scene shader at MaxPrjs = " << n;
        result.failedAt << n;
        n -= LADDER_STEP;
        // Cleared before each attempt, so a final error quotes the last failure and not an earlier
        // one.
        log.clear();
        linked = link(n, &log);
    }
    if (!linked) {
        result.failedAt << n;
        result.error = withLog(kNeedsGL33, log);
        return result;
    }
    result.linkedAt = n;

    // A driver with too few units for even one projector is not a 3.3 driver.
    const int limit = std::min(n, combinedTextureUnits) - RESERVED_TEXTURE_UNITS;
    // The reserve is taken off whichever bound is smaller. If 28 linked, with 32 units and 6
    // reserved, the limit would be 28 - 6 = 22.
    if (limit < 1) {
        result.error = kNeedsGL33 + QStringLiteral(": %1 texture units").arg(combinedTextureUnits);
        return result;
    }
    log.clear();
    // Linking is a side effect on the caller's program, so this must be the last attempt: it
    // leaves the program built for exactly the count reported as projectorLimit.
    if (!link(limit, &log)) {
        result.failedAt << limit;
        result.error = withLog(kNeedsGL33, log);
        return result;
    }
    result.ok = true;
    result.projectorLimit = limit;
    return result;
}

// Every sampler type on a unit of its own, also before the first frame.
static void bindSamplerUnits(QOpenGLShaderProgram *program, int combinedTextureUnits)
{
    // setUniformValue writes to the bound program, hence the bind. Samplers all start on unit 0,
    // and GL refuses to draw when samplers of different types share a unit. Linking resets these
    // values, so this has to follow the last link.
    program->bind();
    program->setUniformValue("shadowMap", SHADOW_MAP_UNIT);
    program->setUniformValue("prjTextures", PROJECTION_TEXTURE_UNIT);
    program->setUniformValue("textureScreenShape", FIRST_SCREEN_TEXTURE_UNIT);
    program->setUniformValue("texFloor", glyphTextureUnit(0));
    program->setUniformValue("tileLists", tileListTextureUnit(combinedTextureUnits));
    program->release();
}

// The program object is handed back even on failure, with ok left unset and a text in error. It
// has no parent, so it must be deleted by whoever takes the result.
SceneProgramResult buildSceneProgram(int combinedTextureUnits)
{
    SceneProgramResult result;
    auto *program = new QOpenGLShaderProgram;
    result.program = program;
    if (!contextHasGL33()) {
        result.error = kNeedsGL33;
        return result;
    }
    const QString vertexSource = readShaderSource(QString::fromLatin1(kSceneVertexPath));
    const QString fragmentSource = readShaderSource(QString::fromLatin1(kSceneFragmentPath));
    if (vertexSource.isEmpty() || fragmentSource.isEmpty()) {
        result.error = QStringLiteral("The scene shader cannot be read");
        return result;
    }
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexSource)) {
        result.error = withLog(kNeedsGL33, program->log());
        return result;
    }
    // The shader is a child of the program and is destroyed with it. One object is recompiled for
    // every attempt, while the vertex shader compiled above stays attached.
    auto *fragment = new QOpenGLShader(QOpenGLShader::Fragment, program);
    const ShaderLinkAttempt attempt = [&](int n, QString *log) {
        // Detached before recompiling so that the program never holds two fragment shaders. It is
        // absent on the first attempt and after a failed compile, hence the check.
        if (program->shaders().contains(fragment))
            program->removeShader(fragment);
        if (n < 1) {
            // A zero-length array does not compile; no need to ask the driver.
            *log = QStringLiteral("no room for any projector");
            return false;
        }
        if (!fragment->compileSourceCode(patchMaxProjectors(fragmentSource, n))) {
            *log = fragment->log();
            return false;
        }
        program->addShader(fragment);
        if (!program->link()) {
            *log = program->log();
            return false;
        }
        return true;
    };
    const LinkLadderResult ladder = runLinkLadder(attempt, combinedTextureUnits);
    result.ok = ladder.ok;
    result.projectorLimit = ladder.projectorLimit;
    result.error = ladder.error;
    if (!result.ok)
        return result;

    // Has to wait for the ladder to finish, because every link inside it would put the samplers
    // back on unit 0.
    bindSamplerUnits(program, combinedTextureUnits);
    return result;
}

// The define goes in after the first line because GLSL wants #version ahead of it: "#version 330"
// stays on line one and the define becomes line two. Later line numbers in driver messages are
// therefore one higher than in the file.
QString addDefine(const QString &source, const QString &name)
{
    const int lineEnd = source.indexOf(QLatin1Char('\n'));
    const QString define = QStringLiteral("#define %1\n").arg(name);
    if (lineEnd < 0)
        return source + QLatin1Char('\n') + define;
    return source.left(lineEnd + 1) + define + source.mid(lineEnd + 1);
}

// Compiles the same sources with SCENE_LEAN defined. Pass the limit found by buildSceneProgram, so
// that both programs declare arrays of equal length. Unlike the other builders it returns null on
// failure; otherwise the caller owns the program.
QOpenGLShaderProgram *buildLeanSceneProgram(int projectorLimit, int combinedTextureUnits)
{
    if (projectorLimit < 1 || !contextHasGL33())
        return nullptr;
    const QString vertexSource = readShaderSource(QString::fromLatin1(kSceneVertexPath));
    const QString fragmentSource = readShaderSource(QString::fromLatin1(kSceneFragmentPath));
    auto *program = new QOpenGLShaderProgram;
    // The chain stops at the first failing step, so the log printed below belongs to that step. It
    // is empty when a source could not be read.
    const bool built = !vertexSource.isEmpty() && !fragmentSource.isEmpty()
        && program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexSource)
        && program->addShaderFromSourceCode(
            QOpenGLShader::Fragment,
            addDefine(patchMaxProjectors(fragmentSource, projectorLimit), QStringLiteral("SCENE_LEAN")))
        && program->link();
    if (!built) {
        qCDebug(lcView3d).noquote().nospace() << "lean scene shader not built: " << program->log();
        delete program;
        return nullptr;
    }
    bindSamplerUnits(program, combinedTextureUnits);
    return program;
}

// Returns a program object even when linking fails. Callers tell the cases apart with isLinked, as
// lookUpDepthUniforms does.
QOpenGLShaderProgram *buildDepthProgram()
{
    auto *program = new QOpenGLShaderProgram;
    const bool built =
        program->addShaderFromSourceCode(QOpenGLShader::Vertex, readShaderSource(QString::fromLatin1(kDepthVertexPath)))
        && program->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                            readShaderSource(QString::fromLatin1(kDepthFragmentPath)))
        && program->link();
    if (!built)
        qCDebug(lcView3d).noquote().nospace() << "Depth Map shader link fail: " << program->log();
    return program;
}

// Locations belong to one program and one link, so the scene and lean programs each need their own
// lookup, repeated after any relink. A name the linker dropped as unused gives -1, which GL
// ignores when a value is set. Without a linked program the struct keeps its defaults.
SceneUniforms lookUpSceneUniforms(QOpenGLShaderProgram *program)
{
    SceneUniforms u;
    if (!program || !program->isLinked())
        return u;
    auto at = [program](const char *name) { return program->uniformLocation(name); };
    u.mvpMatrix = at("mvp_matrix");
    u.modelMatrix = at("model_matrix");
    u.modelMatrix2 = at("model_matrix2");
    u.alpha = at("alpha");
    u.objectType = at("objectType");
    u.isVisible = at("isVisible");
    u.isSeeThrough = at("isSeeThrough");
    u.currentPrjInd = at("currentPrjInd");
    u.currentPrjCount = at("currentPrjCount");
    u.lightingCount = at("lightingCount");
    u.shadowWidth = at("SHADOW_WIDTH");
    u.shadowHeight = at("SHADOW_HEIGHT");
    u.sceneViewType = at("sceneViewType");
    u.analyzeGraphType = at("analyzeGraphType");
    u.depthColorMapEntries = at("DEPTH_COLOR_MAP_ENTRIES");
    u.brightColorMapEntries = at("BRIGHT_COLOR_MAP_ENTRIES");
    u.isScreenTextureLoaded = at("isScreenTextureLoaded");
    u.isScreenTextureBlended = at("isScreenTextureBlended");
    u.isRearProjection = at("isRearProjection");
    u.ambientP = at("ambientP");
    u.viewRotation = at("viewRotation");
    u.zNear = at("zNear");
    u.zFar = at("zFar");
    u.minPjnDepth = at("minPjnDepth");
    u.maxPjnDepth = at("maxPjnDepth");
    u.minPjnPixelSize = at("minPjnPixelSize");
    u.maxPjnPixelSize = at("maxPjnPixelSize");
    u.minBrightness = at("minBrightness");
    u.maxBrightness = at("maxBrightness");
    u.screenGain = at("screenGain");
    u.floorColor = at("floorColor");
    u.isDefineColor = at("isDefineColor");
    u.definedColor = at("definedColor");
    u.eyePosition = at("eyePosition");
    u.shadowMap = at("shadowMap");
    u.prjTextures = at("prjTextures");
    u.textureScreenShape = at("textureScreenShape");
    u.texFloor = at("texFloor");
    u.tileLists = at("tileLists");
    u.useTileLists = at("useTileLists");
    u.tileSize = at("tileSize");
    u.tileOrigin = at("tileOrigin");
    u.tileCount = at("tileCount");
    return u;
}

DepthUniforms lookUpDepthUniforms(QOpenGLShaderProgram *program)
{
    DepthUniforms u;
    if (!program || !program->isLinked())
        return u;
    u.modelMatrix = program->uniformLocation("model_matrix");
    u.projectorSpaceMatrix = program->uniformLocation("projectorSpaceMatrix");
    return u;
}

// Pairs the locations of each plain uniform that is active in both programs. The list depends on
// the current links and has to be rebuilt when either program is relinked.
std::vector<SharedUniform> sharedUniforms(QOpenGLShaderProgram *first, QOpenGLShaderProgram *second)
{
    std::vector<SharedUniform> shared;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !first || !second || !first->isLinked() || !second->isLinked())
        return shared;
    QOpenGLExtraFunctions *f = context->extraFunctions();
    GLint count = 0;
    f->glGetProgramiv(first->programId(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint k = 0; k < count; ++k) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        // The index k is not a location, so the name fetched here is looked up in each program
        // separately.
        f->glGetActiveUniform(first->programId(), GLuint(k), GLsizei(sizeof(name)), &length, &size, &type, name);
        // Block members have no location; no plain uniform here is an array.
        const int a = f->glGetUniformLocation(first->programId(), name);
        const int b = f->glGetUniformLocation(second->programId(), name);
        // A uniform used by only one program has no partner to copy to. Arrays are left out
        // because copySharedUniforms moves a single element.
        if (a < 0 || b < 0 || size != 1)
            continue;
        // The type comes from the first program alone, so both must declare the name with the same
        // type.
        shared.push_back({a, b, type});
    }
    return shared;
}

void copySharedUniforms(QOpenGLShaderProgram *from, QOpenGLShaderProgram *to,
                        const std::vector<SharedUniform> &shared, bool toSecond)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !from || !to)
        return;
    QOpenGLExtraFunctions *f = context->extraFunctions();
    // The glUniform calls write to the bound program, while the getters take a program id, so only
    // the target needs binding. It is still bound on return.
    to->bind();
    for (const SharedUniform &uniform : shared) {
        // One list serves both directions: toSecond decides which half of each pair is read and
        // which is written.
        const int source = toSecond ? uniform.first : uniform.second;
        const int target = toSecond ? uniform.second : uniform.first;
        GLfloat v[16] = {};
        GLint n[4] = {};
        const GLenum t = uniform.type;
        // A float type has to be listed here and in the switch below. Anything else is read as
        // integers and, unless it is an integer vector, written as a single one.
        const bool floats = t == GL_FLOAT || t == GL_FLOAT_VEC2 || t == GL_FLOAT_VEC3 || t == GL_FLOAT_VEC4
            || t == GL_FLOAT_MAT3 || t == GL_FLOAT_MAT4;
        if (floats)
            f->glGetUniformfv(from->programId(), source, v);
        else
            f->glGetUniformiv(from->programId(), source, n);
        switch (t) {
        case GL_FLOAT: f->glUniform1fv(target, 1, v); break;
        case GL_FLOAT_VEC2: f->glUniform2fv(target, 1, v); break;
        case GL_FLOAT_VEC3: f->glUniform3fv(target, 1, v); break;
        case GL_FLOAT_VEC4: f->glUniform4fv(target, 1, v); break;
        // The getter returns matrices column by column, the order the setter expects, so no
        // transpose is asked for here or for the 4 x 4 case.
        case GL_FLOAT_MAT3: f->glUniformMatrix3fv(target, 1, GL_FALSE, v); break;
        case GL_FLOAT_MAT4: f->glUniformMatrix4fv(target, 1, GL_FALSE, v); break;
        case GL_INT_VEC2: f->glUniform2iv(target, 1, n); break;
        case GL_INT_VEC3: f->glUniform3iv(target, 1, n); break;
        case GL_INT_VEC4: f->glUniform4iv(target, 1, n); break;
        default: f->glUniform1iv(target, 1, n); break; // int, bool and the samplers
        }
    }
}
