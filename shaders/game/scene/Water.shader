// Level water. The alpha of its two colours is how much of the bed they hide.
#pragma shader "Halvar/SRP/Water"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent-100
#pragma property color _ShallowColor 0.25 0.66 0.66 0.35
#pragma property color _DeepColor 0.05 0.3 0.45 1
#pragma property color _ReflectionColor 0.68 0.8 0.93 1
#pragma property color _FoamColor 1 1 1 0.7
// In metres: how far one sees through it, how deep it is where the foam ends, and the longest ripple.
#pragma property float _Visibility 2.5
#pragma property float _FoamDepth 0.12
#pragma property float _WaveLength 2.5
#pragma property float _WaveSpeed 1.4
#pragma property float _WaveSlope 0.12
// With a planar reflection of its own, "_RefTexture" holds what the surface mirrors, and the reflection colour is
// only the sky's where that draws nothing.
#pragma property float _PlanarReflection 0
#pragma property texture _RefTexture black

#pragma pass High
#pragma tag LightMode WaterOnly

#include "../include/SceneDepth.glsl"
#include "../include/WaterSurface.glsl"

#ifdef FRAGMENT
uniform float _HasDepthTarget;
uniform vec4 _FoamColor;
uniform float _Visibility;
uniform float _FoamDepth;

void main() {
    // Where the camera draws with its own depth buffer, that is attached and cannot be read.
    vec3 toBed = vec3(0.0, -2.0 * _Visibility, 0.0);
    if (_HasDepthTarget > 0.5) {
        float depth = texelFetch(_CameraDepthTexture, ivec2(gl_FragCoord.xy), 0).r;
        if (depth < gl_FragCoord.z) {
            discard;
        }
        toBed = ScenePosition(ScreenUv(v_clipPosition), depth) - v_position;
    }
    Light sun = MainLight();
    vec3 normal = RippleNormal();
    vec4 color = ShadeWater(sun, normal, 1.0 - exp(-length(toBed) / _Visibility));

    float shore = -toBed.y / max(_FoamDepth, 1e-3);
    float foam = _FoamColor.a * (1.0 - smoothstep(0.3, 1.0, shore + 4.0 * normal.x));
    color = mix(color, vec4(_FoamColor.rgb * WaterIrradiance(sun), 1.0), foam);
    color.a *= smoothstep(0.0, 0.25, shore);
    WriteWater(color);
}
#endif

#pragma pass Low
#pragma tag LightMode WaterOnly_Low

#include "../include/WaterSurface.glsl"

#ifdef FRAGMENT
const float USUAL_MURK = 0.8;

void main() {
    WriteWater(ShadeWater(MainLight(), RippleNormal(), USUAL_MURK));
}
#endif

// The post effects then see the surface, and not the bed.
#pragma pass DepthOnlyPost
#pragma tag LightMode DepthOnlyPost

#include "../include/Silhouette.glsl"
