// The renderer's GLSL, in the subset GLSL 330 and GLSL ES 300 share; GlProgram puts the version
// line in front. Colours stay in the themes' own (display) values: no gamma conversion.
#pragma once

namespace spinshot::glsl {

// Lit, shadowed meshes. Instances carry the model matrix (columns at 2 to 5), the colour (6)
// and the surface pattern (7: kind, width, angle in radians, contrast; see SurfacePattern).
// Faces are flat, so the light of a face is worked out once per vertex and not interpolated;
// a fragment adds only its pattern, its shadow and fog.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aPattern;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec2 uFog;
uniform vec2 uDepthFog;

flat out vec3 vColor;
flat out vec4 vPattern;
flat out vec3 vAmbientLight;  // the light on the face from the sky alone
flat out vec3 vSunLight;      // what the sun adds where it is not shadowed
out vec3 vLocal;              // the mesh's own coordinates, which the pattern is drawn in
out vec3 vShadow;
out float vFog;

void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The normal matrix of a rotation times a scale, without an inverse per vertex.
    mat3 linear = mat3(model);
    vec3 squares = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                        dot(linear[2], linear[2]));
    vec3 normal = normalize(linear * (aNormal / max(squares, vec3(1e-12))));
    float facing = max(dot(normal, uToLight), 0.0);
    // A little more ambient light from the sky than from the ground.
    float sky = mix(0.8, 1.08, normal.y * 0.5 + 0.5);
    vColor = aColor.rgb;
    vPattern = aPattern;
    vAmbientLight = uAmbient * sky;
    vSunLight = uLightColor * facing;
    vLocal = aPosition;
    // Looking the shadow up a little off the surface keeps lit faces free of acne; the sun's
    // projection is orthographic, so no division is needed.
    vShadow = (uLightViewProjection * vec4(world.xyz + normal * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    // Far away, and deep below the road, the scene melts into the background.
    vFog = max(smoothstep(uFog.x, uFog.y, distance(world.xyz, uCameraPosition)),
               smoothstep(uDepthFog.x, uDepthFog.y, -world.y));
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
flat in vec3 vColor;
flat in vec4 vPattern;
flat in vec3 vAmbientLight;
flat in vec3 vSunLight;
in vec3 vLocal;
in vec3 vShadow;
in float vFog;

uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uBackgroundTop;
uniform vec3 uBackgroundBottom;
uniform float uTargetHeight;

out vec4 fragColor;

// 1 where the sun reaches, 0 in full shadow: four filtered taps a texel and a half apart give a
// soft edge for the price of four lookups.
float Sunlight()
{
    vec3 p = vShadow;
    vec2 fromCentre = abs(p.xy - 0.5) * 2.0;
    float edge = max(fromCentre.x, fromCentre.y);
    if (edge >= 1.0 || p.z >= 1.0)
        return 1.0;
    vec2 step = 0.75 * uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-step.x, -step.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(step.x, -step.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-step.x, step.y), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(step.x, step.y), p.z));
    // Fades out towards the map's rim, so its end is never seen as a line.
    return mix(sum * 0.25, 1.0, smoothstep(0.8, 1.0, edge));
}

// How much of the pattern's mark covers this fragment, 0 to 1, smoothed over about a pixel.
float PatternMark()
{
    int kind = int(vPattern.x + 0.5);
    if (kind == 0 || vPattern.y <= 0.0)
        return 0.0;
    // In widths: across is the arc length around the vertical axis, up the height.
    vec2 surface = vec2(atan(vLocal.z, vLocal.x) * length(vLocal.xz), vLocal.y) / vPattern.y;
    vec2 along = vec2(cos(vPattern.z), sin(vPattern.z));
    // Negative inside a mark, in widths.
    float inside;
    if (kind == 1) {
        // Bands one width wide, one width apart.
        float across = dot(surface, vec2(-along.y, along.x)) * 0.5;
        inside = (abs(fract(across) - 0.5) - 0.25) * 2.0;
    } else {
        // Dots one width across, on a lattice of cells two widths wide along the angle.
        vec2 cell = vec2(dot(surface, along), dot(surface, vec2(-along.y, along.x))) * 0.5;
        inside = length(fract(cell) - 0.5) * 2.0 - 0.5;
    }
    float pixel = max(fwidth(inside), 1e-4);
    return 1.0 - smoothstep(-0.5 * pixel, 0.5 * pixel, inside);
}

void main()
{
    vec3 albedo = vColor;
    float mark = PatternMark();
    if (mark > 0.0) {
        // Light colours take a darker shade, dark ones a lighter one, so marks show on both.
        float luma = dot(vColor, vec3(0.2126, 0.7152, 0.0722));
        vec3 shade = mix(vColor, luma > 0.4 ? vec3(0.0) : vec3(1.0), clamp(vPattern.w, 0.0, 1.0));
        albedo = mix(vColor, shade, mark);
    }
    vec3 light = vAmbientLight;
    if (uShadowStrength > 0.0 && dot(vSunLight, vSunLight) > 0.0)
        light += vSunLight * mix(1.0, Sunlight(), uShadowStrength);
    else
        light += vSunLight;
    vec3 color = albedo * light;
    vec3 background = mix(uBackgroundBottom, uBackgroundTop, gl_FragCoord.y / uTargetHeight);
    fragColor = vec4(mix(color, background, vFog), 1.0);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;

uniform mat4 uLightViewProjection;

void main()
{
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
void main()
{
}
)";

// One triangle over the whole target at the far plane; no vertex data.
inline constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;

void main()
{
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The background: "_Color" at the top row, "_Color2" at the bottom row, dithered against bands.
inline constexpr const char* kGradientFragment = R"(
in vec2 vUv;

uniform vec3 uBackgroundTop;
uniform vec3 uBackgroundBottom;
uniform float uTargetHeight;

out vec4 fragColor;

void main()
{
    vec3 color = mix(uBackgroundBottom, uBackgroundTop, gl_FragCoord.y / uTargetHeight);
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)";

// Particles: camera-facing discs, one instance each (centre and size across, then colour).
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec4 vColor;
out vec2 vCorner;

void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;
    vec3 world = aCentreSize.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * aCentreSize.w;
    vColor = aColor;
    vCorner = corner * 2.0;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The disc's rim is smoothed over its outer tenth, so small sparks stay round.
inline constexpr const char* kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;

out vec4 fragColor;

void main()
{
    float fromCentre = length(vCorner);
    if (fromCentre >= 1.0)
        discard;
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.8, 1.0, fromCentre)));
}
)";

// Edge smoothing of a finished picture, for windows without multisampling.
inline constexpr const char* kFxaaFragment = R"(
in vec2 vUv;

uniform sampler2D uPicture;
uniform vec2 uTexel;

out vec4 fragColor;

float Luma(vec3 color)
{
    return dot(color, vec3(0.299, 0.587, 0.114));
}

// The picture's texel at `offset` from this pixel's, clamped to the edge as the sampler is: the
// same value a filtered lookup at that texel's centre gives, without the filtering's work.
vec3 Texel(ivec2 offset)
{
    ivec2 last = textureSize(uPicture, 0) - 1;
    return texelFetch(uPicture, clamp(ivec2(gl_FragCoord.xy) + offset, ivec2(0), last), 0).rgb;
}

void main()
{
    vec3 northWest = Texel(ivec2(-1, -1));
    vec3 northEast = Texel(ivec2(1, -1));
    vec3 southWest = Texel(ivec2(-1, 1));
    vec3 southEast = Texel(ivec2(1, 1));
    vec3 middle = Texel(ivec2(0, 0));
    float lumaNW = Luma(northWest);
    float lumaNE = Luma(northEast);
    float lumaSW = Luma(southWest);
    float lumaSE = Luma(southEast);
    float lumaM = Luma(middle);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));

    vec2 direction = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)),
                          (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(direction.x), abs(direction.y)) + reduce);
    direction = clamp(direction * scale, vec2(-8.0), vec2(8.0)) * uTexel;

    vec3 near = 0.5 * (texture(uPicture, vUv + direction * (1.0 / 3.0 - 0.5)).rgb +
                       texture(uPicture, vUv + direction * (2.0 / 3.0 - 0.5)).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(uPicture, vUv - direction * 0.5).rgb +
                                     texture(uPicture, vUv + direction * 0.5).rgb);
    float lumaWide = Luma(wide);
    fragColor = vec4(lumaWide < lumaMin || lumaWide > lumaMax ? near : wide, 1.0);
}
)";

// The UI: one quad per image, raw image or glyph, in target pixels with y down. Shapes are
// cut by signed distances in pixels and smoothed over about one pixel; the fill cut follows
// Image::Covers. Kinds: 0 rectangle, 1 rounded rectangle, 2 circle, 3 ring, 4 picture (a
// registered texture, rows from the bottom as GL keeps them), 5 glyph (the atlas's coverage),
// 6 rounded outline (never cut by a fill: its fill amount carries the band's width).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // target pixels, y down
layout(location = 1) in vec2 aLocal;     // shapes: pixels from the rect's centre; else texture
layout(location = 2) in vec2 aHalfSize;  // shapes: half the rect, pixels
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;     // kind, corner radius or ring width in pixels,
                                         // fill amount, fill method (0 none, 1 left, 2 radial)

uniform vec2 uTargetSize;

out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec4 vColor;
flat out vec4 vShape;

void main()
{
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vColor = aColor;
    vShape = aShape;
    vec2 ndc = aPosition / uTargetSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in vec4 vColor;
flat in vec4 vShape;

uniform sampler2D uAtlas;
uniform sampler2D uPicture;

out vec4 fragColor;

float Box(vec2 p, vec2 halfSize)
{
    vec2 q = abs(p) - halfSize;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}

// Negative inside the shape, pixels.
float ShapeDistance(int kind, vec2 p)
{
    float radius = min(vHalfSize.x, vHalfSize.y);
    if (kind == 1 || kind == 6) {
        float corner = clamp(vShape.y, 0.0, radius);
        float d = Box(p, vHalfSize - corner) - corner;
        return kind == 1 ? d : max(d, -d - max(vShape.z, 0.0));
    }
    if (kind == 2)
        return length(p) - radius;
    if (kind == 3) {
        float d = length(p);
        return max(d - radius, radius - max(vShape.y, 0.0) - d);
    }
    return Box(p, vHalfSize);
}

// Negative inside the filled part, pixels.
float FillDistance(vec2 p)
{
    float fill = clamp(vShape.z, 0.0, 1.0);
    int method = int(vShape.w + 0.5);
    if (method == 0 || fill >= 1.0)
        return -1.0e6;
    if (method == 1)
        return p.x + vHalfSize.x - 2.0 * vHalfSize.x * fill;
    // A wedge from straight up, clockwise on the screen (y down), measured about its bisector.
    float halfAngle = fill * 3.14159265;
    vec2 bisector = vec2(sin(halfAngle), -cos(halfAngle));
    vec2 q = vec2(abs(bisector.y * p.x - bisector.x * p.y), dot(p, bisector));
    vec2 c = vec2(sin(halfAngle), cos(halfAngle));
    float away = length(q - c * max(dot(q, c), 0.0));
    return away * sign(c.y * q.x - c.x * q.y);
}

void main()
{
    int kind = int(vShape.x + 0.5);
    if (kind == 4) {
        fragColor = textureLod(uPicture, vLocal, 0.0) * vColor;
        return;
    }
    if (kind == 5) {
        fragColor = vec4(vColor.rgb, vColor.a * textureLod(uAtlas, vLocal, 0.0).r);
        return;
    }
    float d = ShapeDistance(kind, vLocal);
    if (kind != 6)
        d = max(d, FillDistance(vLocal));
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

}  // namespace spinshot::glsl
