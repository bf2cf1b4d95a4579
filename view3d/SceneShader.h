#pragma once
// The contract between the code that draws the 3D view and its two shader
// programs (":/Shaders/Scene.*" and ":/Shaders/DepthMap.*"): constants shared
// with the shaders, the std140 records of the nine uniform blocks, the
// texture units, and the building of the programs.
//
// Textures, as the scene must set them up:
// - Depth maps: ONE GL_TEXTURE_2D_ARRAY (depth format, e.g. GL_DEPTH_COMPONENT24
//   or 32F), width x height of the global depth-map size, layer i = the map of
//   projector i of the projector list. Sampled as plain depth ("shadowMap",
//   sampler2DArray): compare mode GL_NONE, filters GL_NEAREST, no mipmaps,
//   wrap GL_CLAMP_TO_BORDER with border (0, 0, 0, 0) so that a point outside a
//   map reads the near plane (shadowed). The depth pass attaches a layer with
//   glFramebufferTextureLayer. Bind it to SHADOW_MAP_UNIT every frame; an
//   inactive projector's layer is simply not read. GLSL 330 cannot index an
//   array of samplers with a loop variable, hence the array texture; it also
//   takes one unit instead of one per projector. The array may be allocated
//   with as many layers as projectors exist and grown when more are added
//   (the maps are rendered again whenever the scene changes).
// - Projection textures: ONE GL_TEXTURE_2D_ARRAY ("prjTextures", RGB(A)8),
//   layer k = the image of texture slot k, every image scaled to the array's
//   layer size and flipped as uploaded (t = 0 at the image's bottom). A
//   projector shows it when its prjSwitches carry PrjTexture and the slot in
//   bits 8..15 (projectorSwitches() below); PrjTextureBGR swaps the channels
//   of video frames. Unit PROJECTION_TEXTURE_UNIT.
// - Screen textures: one unit each from FIRST_SCREEN_TEXTURE_UNIT upward,
//   "textureScreenShape" names the one of the screen being drawn.
// - Glyphs: the unit after the last screen texture, glyphTextureUnit(s),
//   named by "texFloor".
// Samplers of different types must never share a unit in one draw (the draw
// would fail), so "textureScreenShape" and "texFloor" must stay at or above
// FIRST_SCREEN_TEXTURE_UNIT; buildSceneProgram() sets all four samplers to
// valid defaults once after linking.
// - Tile lists: ONE GL_TEXTURE_2D_ARRAY of GL_R16UI ("tileLists",
//   usampler2DArray, read with texelFetch), one texel per tile of the view,
//   layer 0 the count and layer k + 1 the k-th slot; on the driver's last
//   unit, tileListTextureUnit().

#include "ColorMaps.h"
#include "HeatMapLegend.h"
#include "core/GlobalSettings.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

class QOpenGLShaderProgram;

// What a draw is; the shader's treatment of it ("objectType").
enum ObjectType : int {
    OBJT_WALL = 0,
    OBJT_SCREEN = 1,
    OBJT_PROJECTOR = 2,
    OBJT_LIGHT_TRACE = 3,
    OBJT_GUIDE_LINE = 4,
    OBJT_AUX_BORDER = 5,
    OBJT_3DMODEL = 6,
    OBJT_WALL_BORDER = 7,
    OBJT_SCREEN_BORDER = 8,
    OBJT_LIGHT_SOURCE = 9,
    OBJT_SCREEN_GRID_LINES = 10,
    OBJT_FLOOR = 11,
    OBJT_CAMERA = 12,
    OBJT_PROJECTOR_BORDER = 13,
    OBJT_BLOCK_SHAPE = 14,
    OBJT_BLOCK_BORDER = 15,
    OBJT_TEXT_LABEL = 16,
    OBJT_COLOR_MAP = 17,
    OBJT_LIGHT_TRACE_EX = 18,
    OBJT_REF_COORD = 19,
};

// "sceneViewType": the index of the current view record.
enum SceneViewType : int {
    VIEWT_SceneView = ViewScene,
    VIEWT_CameraView = ViewThroughCamera,
    VIEWT_TopView = ViewTop,
    VIEWT_SideView = ViewSide,
    VIEWT_FrontView = ViewFront,
};

// "isScreenTextureLoaded"
enum ScreenTextureMode : int {
    ScreenTextureNone = 0,
    ScreenTextureImage = 1,
    ScreenTextureVideo = 2, // BGR frame
    ScreenTextureRearImage = 3,
    ScreenTextureRearVideo = 4,
};

// structProjectorProperty::testPattern
enum TestPattern : int { TestPatternNone = 0, TestPatternSolid = 1, TestPatternCrossHatch = 2 };

// structProjectorProperty::prjSwitches
enum ProjectorSwitch : int {
    PrjActive = 1,
    PrjKeystone = 2,
    PrjEdgeBlend = 4,
    PrjTexture = 8,     // projection texture shown
    PrjTextureBGR = 16, // the projection texture is a video frame
};
constexpr int PRJ_TEXTURE_LAYER_SHIFT = 8;
constexpr int MAX_TEXTURE_LAYERS = 256;

// textureLayer < 0: no projection texture shown.
inline int projectorSwitches(bool active, bool keystone, bool edgeBlend, int textureLayer = -1, bool video = false)
{
    int bits = (active ? PrjActive : 0) | (keystone ? PrjKeystone : 0) | (edgeBlend ? PrjEdgeBlend : 0);
    if (textureLayer >= 0 && textureLayer < MAX_TEXTURE_LAYERS)
        bits |= PrjTexture | (video ? PrjTextureBGR : 0) | (textureLayer << PRJ_TEXTURE_LAYER_SHIFT);
    return bits;
}

constexpr int MAX_LIGHTINGS = 16;
// The link ladder: first array length tried and the step down.
constexpr int LADDER_START = 256;
constexpr int LADDER_STEP = 16;
// Units kept free of the projector count: one for screen textures, one for glyphs.
constexpr int RESERVED_TEXTURE_UNITS = 2;
// Bytes per projector in the two matrix blocks.
constexpr int MATRIX_STRIDE = 64;

// Texture units
constexpr int SHADOW_MAP_UNIT = 0;
constexpr int PROJECTION_TEXTURE_UNIT = 1;
constexpr int FIRST_SCREEN_TEXTURE_UNIT = 2;
// The per-tile projector lists take the driver's last unit; screen textures
// and glyphs stay below it.
inline int tileListTextureUnit(int combinedTextureUnits)
{
    return std::max(FIRST_SCREEN_TEXTURE_UNIT + 1, combinedTextureUnits - 1);
}
inline int glyphTextureUnit(int texturedScreens)
{
    return FIRST_SCREEN_TEXTURE_UNIT + texturedScreens;
}
// How many screens may carry a texture in one frame so that the glyph unit
// still lies below the driver's count.
inline int maxTexturedScreens(int combinedTextureUnits)
{
    return std::max(0, combinedTextureUnits - FIRST_SCREEN_TEXTURE_UNIT - 1);
}

// --- std140 records, byte for byte as the shader reads them

struct StructProjectorFov {
    float upFov = 0.0f;
    float lowFov = 0.0f;
    float leftFov = 0.0f;
    float rightFov = 0.0f;
    float viewFovH = 0.0f;
    float viewFovV = 0.0f;
    int padding1 = 0;
    int padding2 = 0;
};

struct StructEdgeBlendFov {
    int upEnabled = 0;
    float upFov = 0.0f;
    int lowEnabled = 0;
    float lowFov = 0.0f;
    int leftEnabled = 0;
    float leftFov = 0.0f;
    int rightEnabled = 0;
    float rightFov = 0.0f;
};

struct StructProjectorLightDir {
    float prjLightDir[4] = {0.0f, 0.0f, -1.0f, 0.0f};
    float prjRefLightDirH[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    float prjRefLightDirV[4] = {0.0f, 1.0f, 0.0f, 0.0f};
};

struct StructProjectorProperty {
    float resolution[2] = {0.0f, 0.0f};
    float brightnessR = 0.0f;
    float projectionDistance = 0.0f;
    int prjSwitches = 0;
    float minDepth = 0.0f;
    float maxDepth = 0.0f;
    float throwRatio = 0.0f;
    float minPixelSize = 0.0f;
    float maxPixelSize = 0.0f;
    float prjBrightness = 0.0f;
    int testPattern = TestPatternNone;
    float solidColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

struct StructLightingProperty {
    int isLightingOn = 0;
    float intensity = 0.0f;
    int padding2 = 0;
    int padding3 = 0;
    float lightingPos[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(StructProjectorFov) == 32, "std140 layout of structProjectorFov");
static_assert(sizeof(StructEdgeBlendFov) == 32, "std140 layout of structEdgeBlendFov");
static_assert(sizeof(StructProjectorLightDir) == 48, "std140 layout of structProjectorLightDir");
static_assert(sizeof(StructProjectorProperty) == 64, "std140 layout of structProjectorProperty");
static_assert(offsetof(StructProjectorProperty, prjSwitches) == 16, "std140 layout of structProjectorProperty");
static_assert(offsetof(StructProjectorProperty, solidColor) == 48, "std140 layout of structProjectorProperty");
static_assert(sizeof(StructLightingProperty) == 32, "std140 layout of structLightingProperty");
static_assert(offsetof(StructLightingProperty, lightingPos) == 16, "std140 layout of structLightingProperty");
static_assert(sizeof(ColorMapEntry) == 16, "std140 layout of structColorMap");

// The nine blocks in set-up order; with all nine present, the enum value is
// the block's binding point.
enum SceneUniformBlock : int {
    BlockProjectorPosition = 0,
    BlockProjectorSpaceMatrices = 1,
    BlockProjectorFovs = 2,
    BlockEdgeBlendFovs = 3,
    BlockProjectorLightDir = 4,
    BlockProjectorProperty = 5,
    BlockProjectorInvHomography = 6,
    BlockLightingProperty = 7,
    BlockColorMap = 8,
    SceneUniformBlockCount = 9,
};

// Byte offset of the depth map inside the colour-map block.
constexpr int DEPTH_COLOR_MAP_OFFSET = MAX_COLOR_MAP_ENTRIES * int(sizeof(ColorMapEntry));

const char *uniformBlockName(int block);
// Bytes of one array element of the block (the whole block for the two fixed ones).
int uniformBlockElementSize(int block);
// Buffer size of the block for a shader built with `maxProjectors`.
int uniformBlockSize(int block, int maxProjectors);

// --- sources

// The whole file as UTF-8; an empty string (logged) when it cannot be opened.
QString readShaderSource(const QString &path);
// The source with its "const int MAX_PROJECTORS" line set to n; every other
// line passes unchanged, line ends become "\n".
QString patchMaxProjectors(const QString &source, int maxProjectors);

// --- the link ladder

// Compiles and links the scene program with the given array length; on
// failure it may leave the driver's log in *log.
using ShaderLinkAttempt = std::function<bool(int maxProjectors, QString *log)>;

struct LinkLadderResult {
    bool ok = false;
    int linkedAt = -1;      // the largest length that linked, -1 when none did
    int projectorLimit = 0; // never negative; at least 1 when ok
    QList<int> failedAt;    // every length that failed, in order
    QString error;          // for the user when !ok
};

// Tries 256, 240, ... 16, 0 until one links, then caps the result two below
// the driver's combined texture units and links once more with that value.
LinkLadderResult runLinkLadder(const ShaderLinkAttempt &link, int combinedTextureUnits);

// --- programs (a GL context must be current)

struct SceneProgramResult {
    QOpenGLShaderProgram *program = nullptr; // owned by the caller, also when !ok
    bool ok = false;
    int projectorLimit = 0;
    QString error;
};

SceneProgramResult buildSceneProgram(int combinedTextureUnits);
// The scene program without heat maps, screen and projection textures, test
// patterns and keystone (SCENE_LEAN), for frames that use none of them; built
// with the full program's projector limit. Null when it does not link.
QOpenGLShaderProgram *buildLeanSceneProgram(int projectorLimit, int combinedTextureUnits);
// The source with "#define name" after its #version line.
QString addDefine(const QString &source, const QString &name);
// Always a program (owned by the caller); isLinked() tells whether it works.
QOpenGLShaderProgram *buildDepthProgram();

// Uniform locations of the scene program, looked up once after linking
// (-1: not active in the program; setting it is then a no-op).
struct SceneUniforms {
    int mvpMatrix = -1;
    int modelMatrix = -1;
    int modelMatrix2 = -1;
    int alpha = -1;
    int objectType = -1;
    int isVisible = -1;
    int isSeeThrough = -1;
    int currentPrjInd = -1;
    int currentPrjCount = -1;
    int lightingCount = -1;
    int shadowWidth = -1;
    int shadowHeight = -1;
    int sceneViewType = -1;
    int analyzeGraphType = -1;
    int depthColorMapEntries = -1;
    int brightColorMapEntries = -1;
    int isScreenTextureLoaded = -1;
    int isScreenTextureBlended = -1;
    int isRearProjection = -1;
    int ambientP = -1;
    int viewRotation = -1;
    int zNear = -1;
    int zFar = -1;
    int minPjnDepth = -1;
    int maxPjnDepth = -1;
    int minPjnPixelSize = -1;
    int maxPjnPixelSize = -1;
    int minBrightness = -1;
    int maxBrightness = -1;
    int screenGain = -1;
    int floorColor = -1;
    int isDefineColor = -1;
    int definedColor = -1;
    int eyePosition = -1;
    int shadowMap = -1;
    int prjTextures = -1;
    int textureScreenShape = -1;
    int texFloor = -1;
    int tileLists = -1;
    int useTileLists = -1;
    int tileSize = -1;
    int tileOrigin = -1;
    int tileCount = -1;
};

SceneUniforms lookUpSceneUniforms(QOpenGLShaderProgram *program);

// A plain (non-block) uniform two programs share by name, at its location in
// each; for handing the state of one program to the other mid-pass.
struct SharedUniform {
    int first = -1;
    int second = -1;
    unsigned type = 0;
};
std::vector<SharedUniform> sharedUniforms(QOpenGLShaderProgram *first, QOpenGLShaderProgram *second);
// Gives `to` the values `from` holds of every shared uniform; `toSecond`:
// `to` is the pair's second program. Needs the context current; binds `to`.
void copySharedUniforms(QOpenGLShaderProgram *from, QOpenGLShaderProgram *to,
                        const std::vector<SharedUniform> &shared, bool toSecond);

struct DepthUniforms {
    int modelMatrix = -1;
    int projectorSpaceMatrix = -1;
};

DepthUniforms lookUpDepthUniforms(QOpenGLShaderProgram *program);
