/*
 * Meshes are drawn twice from the same instance data: the depth program fills the shadow map, then
 * the mesh program projects each world position through uLightMatrix and compares it with that
 * map. The shadow pass must therefore come first, and its uViewProjection must hold the same
 * matrix as uLightMatrix, or shadows would not line up with their casters. Attribute locations are
 * fixed in the sources, so the code that points the vertex buffers has to match them. The sky and
 * quad programs stand apart: they do no lighting and write their colours without any sRGB
 * conversion.
 */
#pragma once
// The renderer's programs: bodies shared by GLSL 3.30 and GLSL ES 3.00; GlProgram puts
// GlApi::SHADER_HEADER (the version line and precisions) in front of each.

namespace engine::GlShaders {

/// Per-vertex attributes 0-2 come from the mesh; 3-10 from the per-instance buffer.
inline constexpr const char* MESH_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iTint;
uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec4 vLight;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vTint = iTint;
    vLight = uLightMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Textures are uploaded as plain RGBA8, so sampling gives sRGB values and ToLinear converts them
// before lighting. ToneMap leaves values up to 0.7 alone and maps 1.0 to about 0.89. The normal is
// renormalised because interpolation shortens it, and flipped on back faces so both sides are lit.
// Lit averages nine shadow comparisons: with 6 of 9 passing and strength 0.8 it returns about
// 0.73. Points outside the shadow map count as lit. The bias grows as the surface turns from the
// light, keeping it from shadowing itself. Shadow scales only direct light and highlight, never
// ambient or emission.
inline constexpr const char* MESH_FRAGMENT = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uLit;
uniform bool uHasTexture;
uniform sampler2D uTexture;
uniform float uSmoothness;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
out vec4 fragColor;

// Colours in the data are sRGB, as picked on a screen; light adds up in linear values.
vec3 ToLinear(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
// Unchanged up to the knee, then rolling off towards 1: highlights keep their shape, never clip.
vec3 ToneMap(vec3 c) {
    const float knee = 0.7;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

float Lit(vec3 n) {
    if (!uShadows) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    float bias = max(0.0025 * (1.0 - dot(n, uToLight)), 0.0006);
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return mix(1.0 - uShadowStrength, 1.0, sum / 9.0);
}

void main() {
    vec4 base = uColor * vTint;
    if (uHasTexture) base *= texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit) {
        vec3 n = length(vNormal) > 1e-6 ? normalize(vNormal) : uToLight;
        if (!gl_FrontFacing) n = -n;
        float ndl = max(dot(n, uToLight), 0.0);
        float shadow = ndl > 0.0 ? Lit(n) : 1.0;
        vec3 h = normalize(uToLight + normalize(uEye - vWorld));
        float specular = ndl > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 160.0, uSmoothness)) * uSmoothness * 0.6 : 0.0;
        // uAmbient, uLightColor and uEmission arrive linear.
        vec3 lit = ToLinear(base.rgb) * (uAmbient + uLightColor * ndl * shadow) + uLightColor * specular * shadow;
        fragColor = vec4(ToSrgb(ToneMap(lit + uEmission)), base.a);
        return;
    }
    // Unlit surfaces show their data's colour exactly.
    fragColor = vec4(rgb + ToSrgb(uEmission), base.a);
}
)";

/// Depth only, for the shadow map; shares the instance layout of the mesh program.
inline constexpr const char* DEPTH_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Depth is written without any output from the shader. No texture or alpha is read, so a mesh
// casts the shadow of its full geometry even where its texture is see-through.
inline constexpr const char* DEPTH_FRAGMENT = R"(void main() {}
)";

/// One triangle over the whole picture, shaded from the bottom colour to the top colour.
inline constexpr const char* SKY_VERTEX = R"(out float vHeight;
void main() {
    vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    vec2 p = corners[gl_VertexID];
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The triangle reaches past the picture: its corners have heights 0, 0 and 2, and the visible part
// covers 0 to 1, so the bottom edge gets uBottom, the middle an even mix and the top edge uTop.
inline constexpr const char* SKY_FRAGMENT = R"(in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0));
}
)";

/// Textured, coloured quads: particles in the world and the 2D overlay.
inline constexpr const char* QUAD_VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The texture is sampled for every quad, so a plain coloured one needs a white texture bound.
// Alpha is multiplied too, which lets the vertex colour fade a picture out.
inline constexpr const char* QUAD_FRAGMENT = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace engine::GlShaders
