// Plain copies inside the stack: the whole picture, and a smoothed half-size one.
#pragma shader "Hidden/PostProcessing/CopyStd"

#pragma pass Copy
#include "PostCommon.glsl"

#ifdef FRAGMENT
out vec4 o_color;

void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif

#pragma pass Downsample
#include "PostCommon.glsl"

#ifdef FRAGMENT
out vec4 o_color;

void main() {
    vec2 texel = TexelSize(_MainTex);
    vec4 sum = texture(_MainTex, v_uv + texel * vec2(-0.5, -0.5));
    sum += texture(_MainTex, v_uv + texel * vec2(0.5, -0.5));
    sum += texture(_MainTex, v_uv + texel * vec2(-0.5, 0.5));
    sum += texture(_MainTex, v_uv + texel * vec2(0.5, 0.5));
    o_color = sum * 0.25;
}
#endif
