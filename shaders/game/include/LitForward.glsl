// The state and the vertex stage of a lit forward pass, and the steps of its fragment stage. The including file writes
// the fragment's main.

#include "BaseMaterial.glsl"
#include "DayNightLightmap.glsl"
#include "Fog.glsl"
#include "Lighting.glsl"
#include "ProbeLights.glsl"
#include "ConeLight.glsl"
#include "SecondLightShadow.glsl"
#include "Shadows.glsl"

#pragma property float _Metallic 0
#pragma property float _Roughness 0.8
#pragma property color _EmissionColor 0 0 0 1
#pragma property texture _BumpMap bump
#pragma property texture _MetallicRoughnessMap white
#pragma property texture _OcclusionMap white
#pragma property texture _EmissionMap white

#pragma tag LightMode HVForward
#pragma keywords _NORMALMAP _METALLICROUGHNESSMAP _OCCLUSIONMAP _EMISSIONMAP
#pragma keywords _NORMALMAP_UV1 _METALLICROUGHNESSMAP_UV1 _OCCLUSIONMAP_UV1 _EMISSIONMAP_UV1
#pragma blend [_SrcBlend] [_DstBlend] One [_DstBlend]
#pragma zwrite [_ZWrite]

VARYING vec3 v_position;
VARYING vec3 v_normal;
#ifdef _NORMALMAP
VARYING vec4 v_tangent;
#endif
#ifdef LIGHTMAP_ON
VARYING vec2 v_lightmapUv;
#endif
#ifdef _ADDITIONAL_LIGHTS_VERTEX
VARYING vec3 v_vertexLight;
#endif

#ifdef VERTEX

// A file included before this one may place the vertices its own way.
#ifndef VERTEX_TO_WORLD
#define VERTEX_TO_WORLD ObjectToWorld
#endif

void main() {
    mat4 toWorld = VERTEX_TO_WORLD();
    v_position = WorldPosition(toWorld);
    v_normal = WorldNormal(toWorld);
#ifdef _NORMALMAP
    v_tangent = WorldTangent(toWorld);
#endif
#ifdef LIGHTMAP_ON
    v_lightmapUv = TransformUv(a_uv1.xy, _LightmapST);
#endif
#ifdef _ADDITIONAL_LIGHTS_VERTEX
    v_vertexLight = vec3(0.0);
    for (int number = 0; number < AdditionalLightCount(); ++number) {
        Light light = AdditionalLight(number, v_position);
        v_vertexLight += light.color * saturate(dot(v_normal, light.direction));
    }
#endif
    PassBaseColor();
    PassFog(v_position);
    gl_Position = WorldToClip(v_position);
}

#else

#ifdef _NORMALMAP_UV1
#define BUMPMAP_UV v_uv1
#else
#define BUMPMAP_UV v_uv
#endif
#ifdef _METALLICROUGHNESSMAP_UV1
#define METALLICROUGHNESSMAP_UV v_uv1
#else
#define METALLICROUGHNESSMAP_UV v_uv
#endif
#ifdef _OCCLUSIONMAP_UV1
#define OCCLUSIONMAP_UV v_uv1
#else
#define OCCLUSIONMAP_UV v_uv
#endif
#ifdef _EMISSIONMAP_UV1
#define EMISSIONMAP_UV v_uv1
#else
#define EMISSIONMAP_UV v_uv
#endif

uniform float _Metallic;
uniform float _Roughness;
uniform vec4 _EmissionColor;
uniform sampler2D _BumpMap;
uniform sampler2D _MetallicRoughnessMap;  // Roughness in green, metalness in blue
uniform sampler2D _OcclusionMap;
uniform sampler2D _EmissionMap;
uniform vec4 _SubtractiveShadowColor;

out vec4 o_color;

vec3 ReadNormal() {
    vec3 normal = v_normal;
#ifdef _NORMALMAP
    vec3 bump = texture(_BumpMap, BUMPMAP_UV).xyz * 2.0 - 1.0;
    normal = mat3(v_tangent.xyz, cross(v_normal, v_tangent.xyz) * v_tangent.w, v_normal) * bump;
#endif
    return normalize(gl_FrontFacing ? normal : -normal);
}

// A file included before this one may colour the surface its own way.
#ifndef SURFACE_BASE_COLOR
#define SURFACE_BASE_COLOR BaseColor
#endif

Surface ReadSurface() {
    vec2 metallicRoughness = vec2(_Metallic, _Roughness);
#ifdef _METALLICROUGHNESSMAP
    metallicRoughness *= texture(_MetallicRoughnessMap, METALLICROUGHNESSMAP_UV).bg;
#endif
    Surface surface =
        MakeSurface(v_position, ReadNormal(), SURFACE_BASE_COLOR(), metallicRoughness.x, metallicRoughness.y);
#ifdef _OCCLUSIONMAP
    surface.occlusion = texture(_OcclusionMap, OCCLUSIONMAP_UV).r;
#endif
    surface.emission = _EmissionColor.rgb;
#ifdef _EMISSIONMAP
    surface.emission *= texture(_EmissionMap, EMISSIONMAP_UV).rgb;
#endif
    return surface;
}

// How much of the main light the surface gets.
float ReceivedShadow(Surface surface) {
    bool needsMap = _ObjectParams.x > 0.5 && dot(surface.normal, _MainLightPosition.xyz) > 0.0;
    return needsMap ? MainLightShadow(surface.position) : 1.0;
}

// The main light, and the light from all around.
vec3 SunAndSky(Surface surface, float shadow) {
    Light sun = MainLight();
    sun.color *= GlobalLightScale();
#ifdef LIGHTMAP_ON
    vec3 baked = BakedLight(v_lightmapUv, surface.normal);
    if (_ObjectParams.z > 0.5) {
        vec3 mask = texture(_ShadowMask, v_lightmapUv).rgb;
#ifdef _DAYNIGHTLIGHTMAP
        sun.color *= min(shadow, DayNightShadow(mask));
#else
        sun.color *= min(shadow, mask.r);
#endif
        return IndirectLight(surface, baked) + DirectLight(surface, sun) + SecondDirectLight(surface);
    }
    // Without a mask the sun is baked in, and a moving shadow takes it out again.
    vec3 blocked = sun.color * saturate(dot(surface.normal, sun.direction)) * (1.0 - shadow);
    return IndirectLight(surface, min(baked, max(baked - blocked, _SubtractiveShadowColor.rgb))) +
           SecondDirectLight(surface);
#else
    sun.color *= min(shadow, ProbeOcclusion());
    vec3 probe = AmbientLight(surface.normal);
    vec3 scene = _SHC.w > 0.5 ? probe : EnvironmentAmbient(surface.normal, probe);
    vec3 around = LightAround(surface.normal, scene);
    return IndirectLight(surface, around) + DirectLight(surface, sun) + SecondDirectLight(surface) +
           DirectLight(surface, CameraLight(surface.toCamera));
#endif
}

vec3 PointAndSpotLights(Surface surface) {
    vec3 color = vec3(0.0);
#if defined(_ADDITIONAL_LIGHTS)
    // Tested at the end, as a software rasteriser runs the body once more before it leaves a loop from the top.
    int number = 0;
    do {
        color += DirectLight(surface, AdditionalLight(number, surface.position));
    } while (++number < AdditionalLightCount());
#elif defined(_ADDITIONAL_LIGHTS_VERTEX)
    color = surface.diffuse * v_vertexLight;
#endif
    return color;
}

vec3 ShadeSurface(Surface surface, float shadow) {
    vec3 lit = SunAndSky(surface, shadow) + PointAndSpotLights(surface) + ConeLight(surface);
    return lit * SecondLightShadow(surface.position, surface.normal) +
           surface.emission * (1.0 - saturate(_OneMinusDayNightEmissionFactor));
}

void WriteColor(Surface surface, vec3 color) {
    o_color = EncodeOutput(vec4(ApplyFog(color, surface.position), surface.alpha));
}

#endif
