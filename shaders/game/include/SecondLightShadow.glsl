// The shadow of the character from the scene's second light direction, which darkens what lies behind it by the
// strength that the map's maker gives.

#pragma keywords _ADD_SECOND_DIRLIGHT USE_PCF_SHADOW

#ifdef _ADD_SECOND_DIRLIGHT

#include "PackedDepth.glsl"

uniform sampler2D _gExtraShadowMapTexture;
uniform mat4 _gExtraWorldToShadow;  // To the light camera's clip space
uniform vec4 _gExtraShadowBias;     // In clip space, along the normal, and in depth from 0 to 1
uniform vec4 _gExtraLightDir;       // Towards the light
uniform float _gExtraShadowStrength;
uniform float _gExtraShadowBorderFade;  // Where the shadow starts to fade, as a share of the map's half size

float ExtraShadowTap(vec2 uv, float depth) {
    return step(depth, UnpackDepth(textureLod(_gExtraShadowMapTexture, uv, 0.0).rgb));
}

// 1 where the second light is not blocked; what faces away from it and what lies outside its map is never shadowed.
float SecondLightShadow(vec3 position, vec3 normal) {
    vec4 clip = _gExtraWorldToShadow * vec4(position + normal * _gExtraShadowBias.y, 1.0);
    vec3 ndc = clip.xyz / clip.w;
    vec2 uv = ndc.xy * 0.5 + 0.5;
    float depth = (ndc.z + _gExtraShadowBias.x) * 0.5 + 0.5 - _gExtraShadowBias.z;
#ifdef USE_PCF_SHADOW
    vec2 texel = 0.5 / vec2(textureSize(_gExtraShadowMapTexture, 0));
    float lit = 0.25 * (ExtraShadowTap(uv - texel, depth) + ExtraShadowTap(uv + texel, depth) +
                        ExtraShadowTap(uv + vec2(texel.x, -texel.y), depth) +
                        ExtraShadowTap(uv + vec2(-texel.x, texel.y), depth));
#else
    float lit = ExtraShadowTap(uv, depth);
#endif
    float edge = max(abs(ndc.x), abs(ndc.y));
    float fade = 1.0 - smoothstep(_gExtraShadowBorderFade, 1.0, edge);
    bool receives = edge < 1.0 && abs(ndc.z) < 1.0 && dot(normal, _gExtraLightDir.xyz) > 0.0;
    return receives ? 1.0 - _gExtraShadowStrength * (1.0 - lit) * fade : 1.0;
}

#else

float SecondLightShadow(vec3 position, vec3 normal) {
    return 1.0;
}

#endif
