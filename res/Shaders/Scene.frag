#version 330 core
// Scene pass: object colour under the lamps, the light every projector throws
// on it (cone, lens shift, keystone, edge blend, shadows, test patterns,
// textures) and the analysis heat maps.
//
// The depth maps are one 2D array texture with one layer per projector slot,
// and the projection textures one array with one layer per texture slot:
// GLSL 330 cannot index an array of samplers with a loop variable.
//
// Built twice: in full, and with SCENE_LEAN defined, without what a frame
// with no heat map, screen or projection texture, test pattern or keystone
// never runs (a uniform condition skips no work on a software rasteriser).

const int MAX_PROJECTORS   = 128;
const int MAX_LIGHTINGS = 16;
const int MAX_COLOR_MAP_ENTRIES = 1024;

const float att0 = 1.0;
const float att1 = 0.1;
const float att2 = 0.08;

const int OBJT_WALL = 0;
const int OBJT_SCREEN = 1;
const int OBJT_PROJECTOR = 2;
const int OBJT_LIGHT_TRACE = 3;
const int OBJT_GUIDE_LINE = 4;
const int OBJT_AUX_BORDER = 5;
const int OBJT_3DMODEL = 6;
const int OBJT_WALL_BORDER = 7;
const int OBJT_SCREEN_BORDER = 8;
const int OBJT_LIGHT_SOURCE = 9;
const int OBJT_SCREEN_GRID_LINES = 10;
const int OBJT_FLOOR = 11;
const int OBJT_CAMERA = 12;
const int OBJT_PROJECTOR_BORDER = 13;
const int OBJT_BLOCK_SHAPE = 14;
const int OBJT_BLOCK_BORDER = 15;
const int OBJT_TEXT_LABEL = 16;
const int OBJT_COLOR_MAP = 17;
const int OBJT_LIGHT_TRACE_EX = 18;
const int OBJT_REF_COORD = 19;

const int VIEWT_SceneView = 0;
const int VIEWT_CameraView = 1;
const int VIEWT_TopView = 2;
const int VIEWT_SideView = 3;
const int VIEWT_FrontView = 4;

const int ANALYZE_NONE = 0;
const int ANALYZE_BRIGHTNESS = 1;
const int ANALYZE_PIXEL_SIZE = 2;
const int ANALYZE_PIXEL_DEPTH = 3;
const int ANALYZE_PIXEL_SIZE_H = 4;
const int ANALYZE_PIXEL_SIZE_V = 5;

// prjSwitches bits
const int PRJ_ACTIVE = 1;
const int PRJ_KEYSTONE = 2;
const int PRJ_EDGE_BLEND = 4;
const int PRJ_TEXTURE = 8;       // projection texture shown
const int PRJ_TEXTURE_BGR = 16;  // the projection texture is a video frame
const int PRJ_TEXTURE_LAYER_SHIFT = 8; // bits 8..15: layer of the texture slot

struct structProjectorFov {
    float upFov;
    float lowFov;
    float leftFov;
    float rightFov;
    float viewFovH;
    float viewFovV;
    int padding1;
    int padding2;
};

struct structEdgeBlendFov {
    int upEnabled;
    float upFov;
    int lowEnabled;
    float lowFov;
    int leftEnabled;
    float leftFov;
    int rightEnabled;
    float rightFov;
};

struct structProjectorLightDir {
    vec4 prjLightDir;
    vec4 prjRefLightDirH;
    vec4 prjRefLightDirV;
};

struct structProjectorProperty {
    vec2 resolution;
    float brightnessR;
    float projectionDistance;
    int prjSwitches;
    float minDepth;
    float maxDepth;
    float throwRatio;
    float minPixelSize;
    float maxPixelSize;
    float prjBrightness;
    int testPattern;
    vec4 solidColor;
};

struct structLightingProperty {
    int isLightingOn;
    float intensity;
    int padding2;
    int padding3;
    vec4 lightingPos;
};

struct structColorMap {
    float scalar;
    float red;
    float green;
    float blue;
};

layout(std140) uniform ProjectorPosition { vec4 mPrjPos[MAX_PROJECTORS]; };
layout(std140) uniform ProjectorSpaceMatrices { mat4 mPrjSpaceMatrices[MAX_PROJECTORS]; };
layout(std140) uniform ProjectorFovs { structProjectorFov mPrjFov[MAX_PROJECTORS]; };
layout(std140) uniform EdgeBlendFovs { structEdgeBlendFov mEdgeBlendFov[MAX_PROJECTORS]; };
layout(std140) uniform ProjectorLightDir { structProjectorLightDir mPrjLightDir[MAX_PROJECTORS]; };
layout(std140) uniform ProjectorProperty { structProjectorProperty mPrjProperty[MAX_PROJECTORS]; };
layout(std140) uniform ProjectorInvHomography { mat4 mPrjInvHomography[MAX_PROJECTORS]; };
layout(std140) uniform LightingProperty { structLightingProperty mLightingProperty[MAX_LIGHTINGS]; };
layout(std140) uniform ColorMap {
    structColorMap mBrightColorMap[MAX_COLOR_MAP_ENTRIES];
    structColorMap mDepthColorMap[MAX_COLOR_MAP_ENTRIES];
};

in vec4 vWorldPos;
in vec4 vNormal;
in vec4 vColor;
in vec2 vTexCoord;

out vec4 fColor;

uniform int objectType;
uniform int isVisible;
uniform int isSeeThrough;
uniform int currentPrjInd;
uniform int currentPrjCount;
uniform int lightingCount;      // lighting records in use, at most MAX_LIGHTINGS
uniform int SHADOW_WIDTH;
uniform int SHADOW_HEIGHT;
uniform int sceneViewType;
uniform int analyzeGraphType;
uniform int DEPTH_COLOR_MAP_ENTRIES;
uniform int BRIGHT_COLOR_MAP_ENTRIES;
uniform int isScreenTextureLoaded;
uniform int isScreenTextureBlended;
uniform int isRearProjection;
uniform float ambientP;
uniform mat3 viewRotation;
uniform float zNear;
uniform float zFar;
// One range per analysis, shared by every analysed screen and the legend:
// the values the lowest and highest colour stand for.
uniform float minPjnDepth;
uniform float maxPjnDepth;
uniform float minPjnPixelSize;
uniform float maxPjnPixelSize;
uniform float minBrightness;     // nit
uniform float maxBrightness;
uniform float screenGain;
uniform vec3 floorColor;
uniform int isDefineColor;
uniform vec3 definedColor;
uniform vec3 eyePosition;

uniform sampler2DArray shadowMap;   // layer i = depth map of projector i
uniform sampler2DArray prjTextures; // layer k = projection texture of slot k
uniform sampler2D textureScreenShape;
uniform sampler2D texFloor;         // glyph coverage in the red channel
// Per-tile projector lists: layer 0 the count of a tile, layer k + 1 its k-th
// slot, in slot order. The loop's trip count is then the same for a whole
// tile, which is what lets the rasteriser skip the projectors that cannot
// reach it.
uniform usampler2DArray tileLists;
uniform int useTileLists;           // 0: every fragment visits every slot
uniform int tileSize;
uniform ivec2 tileOrigin;           // the view's lower left corner in window pixels
uniform ivec2 tileCount;

float linearDepth(float z)
{
    float u = 2.0 * z - 1.0;
    return 2.0 * zNear * zFar / (zFar + zNear - u * (zFar - zNear));
}

// Window depth stored in projector i's map at map texture coordinates uv.
float mapWindowDepth(int i, vec2 uv)
{
    return textureLod(shadowMap, vec3(uv, float(i)), 0.0).r;
}

float lightFactor(vec3 worldPos, vec3 normal)
{
    float sum = 1.0;
    vec3 n = normalize(normal);
    int count = min(lightingCount, MAX_LIGHTINGS);
    for (int k = 0; k < count; ++k) {
        if (mLightingProperty[k].isLightingOn == 0)
            continue;
        vec3 L = mLightingProperty[k].lightingPos.xyz - worldPos;
        float d = length(L);
        float att = mLightingProperty[k].intensity / (att0 + att1 * d + att2 * d * d);
        sum += att * clamp(dot(normalize(L), n), 0.0, 1.0);
    }
    return sum;
}

// The HSV value scaled by k twice on purpose (the falloff reads better).
// Hue and saturation stay, so this is the RGB colour scaled by the ratio of
// the new value to the old one: no round trip through HSV.
vec4 dimColor(vec4 c, float k)
{
    float value = max(c.r, max(c.g, c.b));
    if (value <= 0.0)
        return vec4(0.0, 0.0, 0.0, 1.0);
    return vec4(c.rgb * (clamp(value * k * k, 0.0, 1.0) / value), 1.0);
}

vec4 colorMapLookup(float r, bool bright)
{
    int n = bright ? BRIGHT_COLOR_MAP_ENTRIES : DEPTH_COLOR_MAP_ENTRIES;
    n = clamp(n, 1, MAX_COLOR_MAP_ENTRIES);
    int index = clamp(int(round(r * float(n - 1))), 0, n - 1);
    structColorMap e = bright ? mBrightColorMap[index] : mDepthColorMap[index];
    return vec4(e.red, e.green, e.blue, 1.0);
}

// True when thetaV or thetaH lies on a line of the cross-hatch: the outer
// lines are drawn inwards only, an inner one on both sides. The lines are far
// apart, so only the nearest inner one can be hit.
bool onHatchLine(float theta, float lo, float hi, int parts)
{
    float halfWidth = radians(0.1);
    float part = (hi - lo) / float(parts);
    if (theta >= lo && theta <= lo + 2.0 * halfWidth)
        return true;
    float last = lo + float(parts) * part;
    if (theta >= last - 2.0 * halfWidth && theta <= last)
        return true;
    int k = clamp(int(floor((theta - lo) / part + 0.5)), 1, parts - 1);
    return abs(theta - (lo + float(k) * part)) <= halfWidth;
}

// A point of projector i's map at map position (x, y), in the projector's frame.
vec3 mapPoint(int i, float x, float y)
{
    float sw = float(SHADOW_WIDTH);
    float sh = float(SHADOW_HEIGHT);
    float tanH = (x / (sw / 2.0) - 1.0) * tan(mPrjFov[i].viewFovH / 2.0);
    float tanV = (1.0 - y / (sh / 2.0)) * tan(mPrjFov[i].viewFovV / 2.0);
    float d = linearDepth(mapWindowDepth(i, vec2(x / sw, 1.0 - y / sh)));
    return vec3(d * tanH, d * tanV, d);
}

// Size of one map texel on the surface at (cx, cy), in millimetres.
float pixelSize(int i, float cx, float cy)
{
    float sw = float(SHADOW_WIDTH);
    float sh = float(SHADOW_HEIGHT);
    vec3 q0 = mapPoint(i, cx, cy);
    bool noLeft = cx <= 0.0;
    bool noRight = cx >= sw - 1.0;
    bool noUp = cy <= 0.0;
    bool noDown = cy >= sh - 1.0;
    float dL = noLeft ? 0.0 : distance(q0, mapPoint(i, cx - 1.0, cy));
    float dR = noRight ? 0.0 : distance(q0, mapPoint(i, cx + 1.0, cy));
    float dT = noUp ? 0.0 : distance(q0, mapPoint(i, cx, cy - 1.0));
    float dB = noDown ? 0.0 : distance(q0, mapPoint(i, cx, cy + 1.0));
    if (noLeft)
        dL = dR;
    if (noRight)
        dR = dL;
    if (noUp)
        dT = dB;
    if (noDown)
        dB = dT;
    float w = (dL + dR) / 2.0;
    float h = (dT + dB) / 2.0;
    if (analyzeGraphType == ANALYZE_PIXEL_SIZE_H)
        return w * 1000.0;
    if (analyzeGraphType == ANALYZE_PIXEL_SIZE_V)
        return h * 1000.0;
    return sqrt(w * h) * 1000.0;
}

// Projector-space texture position of the fragment and its shadow state.
bool inShadow(int i, vec3 worldPos, out float mapDepth)
{
    vec4 p = mPrjSpaceMatrices[i] * vec4(worldPos, 1.0);
    vec3 q = p.xyz / p.w * 0.5 + 0.5;
    mapDepth = linearDepth(mapWindowDepth(i, q.xy));
    return linearDepth(q.z) - 0.01 > mapDepth;
}

void main()
{
    vec4 color = vColor;
    float outAlpha = vColor.a;
    vec3 projected = vec3(0.0);
    vec3 worldPos = vWorldPos.xyz;
    vec3 normal = vNormal.xyz;
    vec3 turnedNormal = viewRotation * normal;
    // Derivatives for the screen texture, taken outside the projector loop.
    vec2 texDx = dFdx(vTexCoord);
    vec2 texDy = dFdy(vTexCoord);

    if (isDefineColor == 1)
        color.rgb = definedColor;
    if (isVisible == 0)
        discard;

    if (isSeeThrough == 1 && sceneViewType == VIEWT_SceneView
        && (objectType == OBJT_SCREEN || objectType == OBJT_SCREEN_GRID_LINES || objectType == OBJT_3DMODEL)) {
        if (dot(normalize(turnedNormal), vec3(0.0, 0.0, 1.0)) < -0.2) {
            if (objectType != OBJT_SCREEN_GRID_LINES)
                discard;
            fColor = vec4(vec3(0.24, 0.74, 0.78) * max(ambientP, 0.5), 1.0);
            return;
        }
    }

    if (objectType == OBJT_TEXT_LABEL) {
        float g = texture(texFloor, vTexCoord).r;
        color = vec4(vColor.rgb, 1.0) * vec4(1.0, 1.0, 1.0, g);
        outAlpha = g;
    }

    if (objectType == OBJT_LIGHT_TRACE) {
        float unused;
        if (currentPrjInd >= 0 && currentPrjInd < MAX_PROJECTORS && inShadow(currentPrjInd, worldPos, unused))
            discard;
    }

    if (objectType == OBJT_LIGHT_TRACE_EX) {
        color.r = 0.0;
        fColor = color;
        return;
    }

    if (objectType == OBJT_LIGHT_SOURCE) {
        float k = dot(normalize(eyePosition - worldPos), normalize(turnedNormal));
        float grey = ((255.0 - 100.0) * k + 100.0) / 255.0;
        fColor = vec4(grey, grey, grey, 1.0);
        return;
    }

    if (objectType == OBJT_FLOOR)
        color.rgb = floorColor;

    float lights = lightFactor(worldPos, normal);
    if (objectType == OBJT_3DMODEL || objectType == OBJT_PROJECTOR || objectType == OBJT_BLOCK_SHAPE
        || objectType == OBJT_CAMERA) {
        float dim = clamp(dot(normalize(eyePosition - worldPos), normalize(turnedNormal)), 0.0, 1.0);
        color.rgb *= (0.2 + dim) * lights;
    } else if (objectType != OBJT_GUIDE_LINE && objectType != OBJT_AUX_BORDER && objectType != OBJT_SCREEN_BORDER
               && objectType != OBJT_BLOCK_BORDER && objectType != OBJT_LIGHT_TRACE) {
        color.rgb *= lights;
    }

    bool view3D = sceneViewType == VIEWT_SceneView || sceneViewType == VIEWT_CameraView;
    bool takesLight = objectType == OBJT_WALL || objectType == OBJT_SCREEN || objectType == OBJT_3DMODEL
        || objectType == OBJT_PROJECTOR || objectType == OBJT_FLOOR || objectType == OBJT_BLOCK_SHAPE;

    if (view3D && takesLight) {
        bool isInAmbient = true;
        bool isInTexture = false;
        bool isInRange = false;
        vec3 textureSum = vec3(0.0);
        float brightSum = 0.0;
        bool screenTexture = objectType == OBJT_SCREEN && isScreenTextureLoaded > 0;
        // The screen's picture is read once after the loop, as seen from the
        // front and mirrored: the projectors only say how often each counts.
        float texturePlain = 0.0;
        float textureMirrored = 0.0;
        // A graph's colour comes from the last projector that sets it: it is
        // looked up (and for the pixel size its neighbourhood of the depth
        // map read) once after the loop.
        bool sizePending = false;
        int sizeSlot = 0;
        vec4 sizeArgs = vec4(0.0); // map x, map y, smallest and largest size
        bool depthPending = false;
        float depthRatio = 0.0;
        int count = min(currentPrjCount, MAX_PROJECTORS);
        ivec2 tile = ivec2(0);
        if (useTileLists != 0) {
            tile = clamp((ivec2(gl_FragCoord.xy) - tileOrigin) / max(tileSize, 1), ivec2(0), tileCount - 1);
            count = min(int(texelFetch(tileLists, ivec3(tile, 0), 0).r), count);
        }
        vec3 unitNormal = normalize(normal);

        for (int k = 0; k < count; ++k) {
            int i = useTileLists != 0 ? int(texelFetch(tileLists, ivec3(tile, k + 1), 0).r) : k;
            int switches = mPrjProperty[i].prjSwitches;
            if ((switches & PRJ_ACTIVE) == 0)
                continue;

            vec3 v = worldPos - mPrjPos[i].xyz;
            // Only the sign matters: which side of the surface the lens is on.
            float f = dot(v, unitNormal);
            if (f > 0.0 && isRearProjection != 1)
                continue;

            // Angles of the fragment in the projector's image frame: the
            // light direction and the two reference directions are an
            // orthonormal frame, so each angle is one two-argument arctangent
            // and its tangent a ratio.
            float along = dot(v, mPrjLightDir[i].prjLightDir.xyz);
            float across = dot(v, mPrjLightDir[i].prjRefLightDirH.xyz);
            float up = dot(v, mPrjLightDir[i].prjRefLightDirV.xyz);
            float thetaH = atan(across, along);
            float thetaV = atan(up, along);
            float tanH = across / along;
            float tanV = up / along;

            float upFov = mPrjFov[i].upFov;
            float lowFov = mPrjFov[i].lowFov;
            float leftFov = mPrjFov[i].leftFov;
            float rightFov = mPrjFov[i].rightFov;
            float HW = mPrjProperty[i].resolution.x;
            float VW = mPrjProperty[i].resolution.y;
            float tU = tan(upFov);
            float tL = tan(lowFov);
            float tLe = tan(leftFov);
            float tR = tan(rightFov);

#ifndef SCENE_LEAN
            if ((switches & PRJ_KEYSTONE) != 0) {
                float Ix = (tanH - tLe) / (tR - tLe) * (HW - 1.0);
                float Iy = (tU - tanV) / (tU - tL) * (VW - 1.0);
                vec4 w = mPrjInvHomography[i] * vec4(Ix, Iy, 1.0, 1.0);
                vec2 P = w.xy / w.z;
                tanV = tU - P.y / (VW - 1.0) * (tU - tL);
                tanH = tLe + P.x / (HW - 1.0) * (tR - tLe);
                thetaV = atan(tanV);
                thetaH = atan(tanH);
            }
#endif

            bool inCone = thetaV >= lowFov && thetaV <= upFov && thetaH >= leftFov && thetaH <= rightFov;
            // Outside the cone the projector lights nothing here: its depth
            // map need not be read.
            if (!inCone)
                continue;
            float d;
            if (inShadow(i, worldPos, d))
                continue;

            if (objectType == OBJT_PROJECTOR) {
                color.r = 1.0;
                isInAmbient = false;
                break;
            }

            float slr = mPrjProperty[i].brightnessR / (d * d);
            float briPercent = max(2.8 - (19.6 - slr) * (2.6 - 1.2) / (19.6 - 1.2) - 1.0, 0.2);
            float tx = (tanH - tLe) / (tR - tLe);
            float ty = (tanV - tL) / (tU - tL);

#ifndef SCENE_LEAN
            if (screenTexture) {
                if (vTexCoord.x >= 0.0 && vTexCoord.y >= 0.0) {
                    bool mirrored = (isScreenTextureLoaded == 3 || isScreenTextureLoaded == 4) && f <= 0.0;
                    if (isScreenTextureBlended == 1) {
                        texturePlain = mirrored ? 0.0 : 1.0;
                        textureMirrored = mirrored ? 1.0 : 0.0;
                    } else if (mirrored) {
                        textureMirrored += 1.0;
                    } else {
                        texturePlain += 1.0;
                    }
                    isInTexture = true;
                }
                continue;
            }
#endif

            isInAmbient = false;
            isInRange = true;
            if (objectType != OBJT_SCREEN)
                outAlpha = 1.0;

            float e = 1.0;
            if ((switches & PRJ_EDGE_BLEND) != 0) {
                structEdgeBlendFov b = mEdgeBlendFov[i];
                if (b.rightEnabled != 0 && thetaH > b.rightFov)
                    e *= (rightFov - thetaH) / (rightFov - b.rightFov);
                if (b.leftEnabled != 0 && thetaH < b.leftFov)
                    e *= (leftFov - thetaH) / (leftFov - b.leftFov);
                if (b.upEnabled != 0 && thetaV > b.upFov)
                    e *= (upFov - thetaV) / (upFov - b.upFov);
                if (b.lowEnabled != 0 && thetaV < b.lowFov)
                    e *= (lowFov - thetaV) / (lowFov - b.lowFov);
            }

            bool inImage = tx >= 0.0 && tx <= 1.0 && ty >= 0.0 && ty <= 1.0;
            int pattern = mPrjProperty[i].testPattern;
            vec4 solid = mPrjProperty[i].solidColor;

            // One dimmed light per projector at most, added after the branches.
            bool addDimmed = false;
            vec4 dimSource = vColor;
            float dimBy = briPercent;
#ifndef SCENE_LEAN
            if (pattern == 1 && inImage) {
                color.rgb = solid.rgb;
                // what a pending graph colour would have left: its alpha
                if (sizePending || depthPending)
                    color.a = 1.0;
                sizePending = false;
                depthPending = false;
                addDimmed = true;
                dimSource = solid;
            } else if (pattern == 2 && inImage) {
                if (onHatchLine(thetaV, lowFov, upFov, 10) || onHatchLine(thetaH, leftFov, rightFov, 12))
                    projected += solid.rgb * e;
                else
                    addDimmed = true;
            } else if (analyzeGraphType == ANALYZE_BRIGHTNESS) {
                // the illuminance of the luminance readouts: lux at 1 m over d squared
                brightSum += mPrjProperty[i].brightnessR * 300.0 / (d * d);
            } else if (analyzeGraphType == ANALYZE_PIXEL_DEPTH) {
                depthRatio = abs(maxPjnDepth - minPjnDepth) >= 0.001
                    ? (d - minPjnDepth) / (maxPjnDepth - minPjnDepth) : 0.5;
                depthPending = true;
            } else if (analyzeGraphType == ANALYZE_PIXEL_SIZE || analyzeGraphType == ANALYZE_PIXEL_SIZE_H
                       || analyzeGraphType == ANALYZE_PIXEL_SIZE_V) {
                float minSize = minPjnPixelSize;
                float maxSize = maxPjnPixelSize;
                if (abs(maxSize - minSize) >= 0.001) {
                    float cx = float(SHADOW_WIDTH) / 2.0 * (tanH / tan(mPrjFov[i].viewFovH / 2.0) + 1.0);
                    float cy = float(SHADOW_HEIGHT) / 2.0 * (1.0 - tanV / tan(mPrjFov[i].viewFovV / 2.0));
                    sizePending = true;
                    sizeSlot = i;
                    sizeArgs = vec4(cx, cy, minSize, maxSize);
                } else {
                    addDimmed = true;
                    dimBy = 0.8;
                }
            } else if (analyzeGraphType == ANALYZE_NONE && inImage) {
                vec4 light = vColor;
                if ((switches & PRJ_TEXTURE) != 0) {
                    float layer = float((switches >> PRJ_TEXTURE_LAYER_SHIFT) & 255);
                    light = textureLod(prjTextures, vec3(tx, ty, layer), 0.0);
                    if ((switches & PRJ_TEXTURE_BGR) != 0)
                        light = light.bgra;
                }
                addDimmed = true;
                dimSource = light;
            }
#else
            // no test pattern, heat map or projection texture in this frame
            if (inImage) {
                addDimmed = true;
                dimSource = vColor;
            }
#endif
            if (addDimmed)
                projected += dimColor(dimSource, dimBy).rgb * e;
        }

#ifndef SCENE_LEAN
        if (sizePending) {
            float s = pixelSize(sizeSlot, sizeArgs.x, sizeArgs.y);
            depthRatio = (s - sizeArgs.z) / (sizeArgs.w - sizeArgs.z);
        }
        if (sizePending || depthPending)
            color = colorMapLookup(depthRatio, false);
        if (isInTexture) {
            vec4 plain = textureGrad(textureScreenShape, vTexCoord, texDx, texDy);
            vec4 mirror = textureGrad(textureScreenShape, vec2(1.0 - vTexCoord.x, vTexCoord.y), texDx, texDy);
            if (isScreenTextureLoaded == 2 || isScreenTextureLoaded == 4) {
                plain = plain.bgra;
                mirror = mirror.bgra;
            }
            textureSum = plain.rgb * texturePlain + mirror.rgb * textureMirrored;
        }

        if (analyzeGraphType == ANALYZE_BRIGHTNESS && objectType == OBJT_SCREEN && isInRange) {
            float nit = brightSum * screenGain / 3.14159265358979;
            float r = abs(maxBrightness - minBrightness) >= 0.001
                ? (nit - minBrightness) / (maxBrightness - minBrightness) : 0.5;
            color = colorMapLookup(r, true);
        }
        if (isInTexture)
            color.rgb = textureSum * lights;
#endif
        if (isInAmbient) {
            if (objectType != OBJT_PROJECTOR)
                color.rgb *= ambientP;
        } else {
            color.rgb += projected;
        }
    }

    fColor = vec4(color.rgb, outAlpha);
}
