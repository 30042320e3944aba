// Bulges the picture about its centre, by _Distortion, and blends toward it by _Lerp.
#pragma shader "Morwen/PostEffects/FishEyeLens"

#pragma pass FishEyeLens
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform float _Distortion;
uniform float _Lerp;
out vec4 o_color;
void main() {
    vec2 fromCentre = v_uv - 0.5;
    float r2 = dot(fromCentre, fromCentre);
    vec2 bulged = 0.5 + fromCentre * (1.0 + _Distortion * r2);
    o_color = texture(_MainTex, mix(v_uv, bulged, saturate(_Lerp)));
}
#endif
