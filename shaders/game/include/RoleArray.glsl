// A baked player level: the parts' textures lie in arrays, and each vertex names its slice in alpha as a tenth. A
// vertex whose colour is not white is a hair of the farthest level, tinted by its own colour at three tenths. The
// including file defines ALBEDO_ARRAY and NORMAL_ARRAY, and PBR_ARRAY where the parts have a PBR map. It defines
// SKIN_MAPS where the level carries the top's skin maps, which lie on the skin's own uv and are left at their defaults
// when the top has none: `_DetailNormal` adds fine relief to the array's normal; `_MaterialTex` holds occlusion in red
// and a roughness factor in green; `_makeupmask` holds a makeup colour in rgb and its cover in alpha; `_LookUpMap` is
// the scattering ramp across the lit side, indexed by the wrapped facing, that the sun's light takes where red of
// `_areaMask` marks skin.

#pragma tag RenderPipeline HVPipeline
#pragma property color _Color 1 1 1 1
#pragma property float _Roughness 0.8

#include "engine/Object.glsl"
#include "Fog.glsl"
#include "Lighting.glsl"
#include "Shadows.glsl"
#include "Rim.glsl"

#pragma pass Forward
#pragma tag LightMode HVForward

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec4 v_tangent;
VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    mat4 toWorld = ObjectToWorld();
    v_position = WorldPosition(toWorld);
    v_normal = WorldNormal(toWorld);
    v_tangent = WorldTangent(toWorld);
    v_uv = a_uv0.xy;
    v_color = a_color;
    PassFog(v_position);
    gl_Position = WorldToClip(v_position);
}
#else
uniform vec4 _Color;
uniform float _Roughness;
uniform mediump sampler2DArray ALBEDO_ARRAY;
uniform mediump sampler2DArray NORMAL_ARRAY;
#ifdef PBR_ARRAY
uniform mediump sampler2DArray PBR_ARRAY;
#endif
#ifdef SKIN_MAPS
uniform mediump sampler2D _DetailNormal;
uniform mediump sampler2D _MaterialTex;
uniform mediump sampler2D _LookUpMap;
uniform mediump sampler2D _makeupmask;
uniform mediump sampler2D _areaMask;
#endif
out vec4 o_color;

const float HAIR_TINT = 0.3;

void main() {
    vec3 coordinate = vec3(v_uv, floor(v_color.a * 10.0 + 0.5));
    vec3 tint = all(greaterThan(v_color.rgb, vec3(0.999))) ? vec3(1.0) : v_color.rgb / HAIR_TINT;
    vec4 albedo = vec4(texture(ALBEDO_ARRAY, coordinate).rgb * tint, 1.0) * _Color;
    vec3 bump = texture(NORMAL_ARRAY, coordinate).xyz * 2.0 - 1.0;
    float occlusion = 1.0;
    float roughnessFactor = 1.0;
#ifdef SKIN_MAPS
    vec4 makeup = texture(_makeupmask, v_uv);
    albedo.rgb = mix(albedo.rgb, makeup.rgb, makeup.a);
    // Whiteout blend: the slopes add, the heights multiply.
    vec3 detail = texture(_DetailNormal, v_uv).xyz * 2.0 - 1.0;
    bump = vec3(bump.xy + detail.xy, bump.z * detail.z);
    vec2 materialMask = texture(_MaterialTex, v_uv).rg;
    occlusion = materialMask.r;
    roughnessFactor = materialMask.g;
#endif
    vec3 normal = normalize(v_normal);
    if (dot(bump, bump) > 0.01) {
        normal = normalize(mat3(v_tangent.xyz, cross(v_normal, v_tangent.xyz) * v_tangent.w, v_normal) * bump);
    }
    vec2 metallicRoughness = vec2(0.0, _Roughness * roughnessFactor);
#ifdef PBR_ARRAY
    metallicRoughness *= texture(PBR_ARRAY, coordinate).bg;
#endif
    Surface surface = MakeSurface(v_position, normal, albedo, metallicRoughness.x, metallicRoughness.y);
    surface.occlusion = occlusion;
    Light sun = MainLight();
    bool needsMap = _ObjectParams.x > 0.5 && dot(surface.normal, _MainLightPosition.xyz) > 0.0;
    sun.color *= min(needsMap ? MainLightShadow(surface.position) : 1.0, ProbeOcclusion());
#ifdef SKIN_MAPS
    float wrapped = dot(surface.normal, sun.direction) * 0.5 + 0.5;
    vec3 scattering = texture(_LookUpMap, vec2(wrapped, 0.5)).rgb;
    sun.color *= mix(vec3(1.0), scattering, texture(_areaMask, v_uv).r);
#endif
    ApplyRim(surface);
    vec3 color = IndirectLight(surface, AmbientLight(surface.normal)) + DirectLight(surface, sun) +
                 SecondDirectLight(surface) + surface.emission;
    o_color = EncodeOutput(vec4(ApplyFog(color, surface.position), 1.0));
}
#endif

#include "LitPasses.glsl"
