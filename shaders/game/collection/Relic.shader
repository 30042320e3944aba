// A relic of the excavation game. It shows its defect look where the defect mask says (_USING_DEFECTIVE), and dirt
// over it that cleaning takes off: while "_DIRTY_PAINTER" is on, a place is clean where the screen's painted mask
// (g_PainterMaskTex) is bright, or, on a material with _VERTEX_PAINT, where its vertex colour is. Its light is the
// sun, the sky and its showcase's own lights (_CollectionLights…), two at most.
#pragma shader "TA/Collection/Relic"
#pragma tag RenderPipeline HVPipeline
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property float _Metallic 0
#pragma property float _Roughness 0.7
#pragma property texture _DirtMap white
#pragma property texture _DirtHeight bump
#pragma property texture _DirtPBR white
#pragma property color _DirtColor 0.35 0.25 0.15 1
#pragma property float _DirtPercent 0
#pragma property color _ThinDirtColor 0.55 0.45 0.35 1
#pragma property float _ThinDirtPercent 0
#pragma property texture _DefectiveAlbedoTex white
#pragma property texture _DefectiveNormalTex bump
#pragma property texture _DefectivePBRTex white
#pragma property texture _DefectiveMaskTex black
#pragma property vector _DefectiveMaskTex_ST 1 1 0 0

#pragma pass Forward
#pragma tag LightMode HVForward
#include "engine/Object.glsl"
#include "../include/Fog.glsl"
#include "../include/Lighting.glsl"
#pragma keywords _DIRTY_PAINTER _USING_DEFECTIVE _VERTEX_PAINT

const int MAX_COLLECTION_LIGHTS = 2;

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec2 v_uv;
VARYING vec4 v_paint;

#ifdef VERTEX
uniform vec4 _MainTex_ST;

void main() {
    mat4 toWorld = ObjectToWorld();
    v_position = WorldPosition(toWorld);
    v_normal = WorldNormal(toWorld);
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
    v_paint = a_color;
    PassFog(v_position);
    gl_Position = WorldToClip(v_position);
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Metallic;
uniform float _Roughness;
uniform sampler2D _DirtMap;
uniform sampler2D _DirtHeight;
uniform sampler2D _DirtPBR;
uniform vec4 _DirtColor;
uniform float _DirtPercent;
uniform vec4 _ThinDirtColor;
uniform float _ThinDirtPercent;
uniform sampler2D _DefectiveAlbedoTex;
uniform sampler2D _DefectiveNormalTex;
uniform sampler2D _DefectivePBRTex;
uniform sampler2D _DefectiveMaskTex;
uniform vec4 _DefectiveMaskTex_ST;

uniform sampler2D g_DirtyNoiseTex;
uniform vec4 g_DirtyNoiseTex_ST;
uniform vec4 g_DirtyNoiseMinValue;  // x: of the thin layer, y: of the thick one
uniform sampler2D g_PainterMaskTex;

uniform vec4 _CollectionLightsCount;
uniform vec4 _CollectionLightsPosition[MAX_COLLECTION_LIGHTS];
uniform vec4 _CollectionLightsColor[MAX_COLLECTION_LIGHTS];
uniform vec4 _CollectionLightsAttenuation[MAX_COLLECTION_LIGHTS];
uniform vec4 _CollectionLightsSpotDir[MAX_COLLECTION_LIGHTS];

out vec4 o_color;

// As the pipeline's additional lights.
Light CollectionLight(int number, vec3 position) {
    return LocalLight(_CollectionLightsPosition[number], _CollectionLightsColor[number],
                      _CollectionLightsAttenuation[number], _CollectionLightsSpotDir[number], position);
}

// How clean the place is, 0 to 1.
float Cleaned() {
#ifdef _DIRTY_PAINTER
    float cleaned = texture(g_PainterMaskTex, gl_FragCoord.xy / _ScreenParams.xy).r;
#ifdef _VERTEX_PAINT
    cleaned = max(cleaned, v_paint.r);
#endif
    return saturate(cleaned);
#else
    return 1.0;
#endif
}

void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
    float roughness = _Roughness;
#ifdef _USING_DEFECTIVE
    float defect = texture(_DefectiveMaskTex, TransformUv(v_uv, _DefectiveMaskTex_ST)).r;
    albedo.rgb = mix(albedo.rgb, texture(_DefectiveAlbedoTex, v_uv).rgb, defect);
    vec3 chipped = texture(_DefectiveNormalTex, v_uv).xyz * 2.0 - 1.0;
    normal = normalize(mix(normal, normalize(normal + vec3(chipped.xy, 0.0)), defect));
    roughness = mix(roughness, texture(_DefectivePBRTex, v_uv).r, defect);
#endif

    // Two layers of dirt where the noise passes their thresholds: a thin film nearly everywhere, thick patches where
    // the noise is high. Cleaning takes both off.
    float noise = texture(g_DirtyNoiseTex, TransformUv(v_uv, g_DirtyNoiseTex_ST)).r;
    float dirt = 1.0 - Cleaned();
    float thin = dirt * _ThinDirtPercent * step(1.0 - g_DirtyNoiseMinValue.x, noise);
    float thick = dirt * _DirtPercent * step(g_DirtyNoiseMinValue.y, noise);
    vec3 dirtMap = texture(_DirtMap, v_uv).rgb;
    albedo.rgb = mix(albedo.rgb, _ThinDirtColor.rgb * dirtMap, saturate(thin));
    albedo.rgb = mix(albedo.rgb, _DirtColor.rgb * dirtMap, saturate(thick));
    vec3 caked = texture(_DirtHeight, v_uv).xyz * 2.0 - 1.0;
    normal = normalize(mix(normal, normalize(normal + vec3(caked.xy, 0.0)), saturate(thick)));
    roughness = mix(roughness, texture(_DirtPBR, v_uv).r, saturate(thick));

    Surface surface = MakeSurface(v_position, normal, albedo, _Metallic, roughness);
    vec3 lit = IndirectLight(surface, AmbientLight(surface.normal)) + DirectLight(surface, MainLight());
    int count = int(min(_CollectionLightsCount.x, float(MAX_COLLECTION_LIGHTS)));
    for (int number = 0; number < MAX_COLLECTION_LIGHTS; ++number) {
        if (number < count) {
            lit += DirectLight(surface, CollectionLight(number, surface.position));
        }
    }
    o_color = EncodeOutput(vec4(ApplyFog(lit, surface.position), 1.0));
}
#endif

#include "../include/LitPasses.glsl"
