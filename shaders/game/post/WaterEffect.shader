// Water on the lens: the picture wavers through moving turbulence, and drips run down it as the splash goes on.
#pragma shader "Hidden/PostProcessing/WaterEffect"

#pragma pass WaterEffect
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform sampler2D _DripTex;
uniform sampler2D _TurbulenceTex;
uniform float _SplashProgress;
uniform float _SplashScale;
uniform float _SplashAmount;
uniform float _SplashTransparency;
uniform float _CurTime;
uniform float _Distortion;
uniform float _TurbulenceSizeX;
uniform float _TurbulenceSizeY;
uniform float _TurbulenceSpeed;
out vec4 o_color;
void main() {
    vec2 turbulenceUv = v_uv * vec2(_TurbulenceSizeX, _TurbulenceSizeY) + vec2(0.0, _CurTime * _TurbulenceSpeed);
    vec2 turbulence = texture(_TurbulenceTex, turbulenceUv).rg - 0.5;
    vec2 dripUv = v_uv * _SplashScale * 0.1 + vec2(0.0, _SplashProgress);
    float drip = smoothstep(1.0 - saturate(_SplashAmount), 1.0, texture(_DripTex, dripUv).b);
    // A distortion of 10000 moves the picture by its own size.
    vec2 offset = (turbulence + drip * turbulence.yx) * _Distortion / 10000.0;
    vec3 color = texture(_MainTex, v_uv + offset).rgb;
    // The drops lighten what lies behind them.
    color = mix(color, vec3(1.0), drip * _SplashTransparency);
    o_color = vec4(color, 1.0);
}
#endif
