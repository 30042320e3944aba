// The outline of objects marked with stencil bit 64: their mask, blurred, less the mask itself.
#pragma shader "Hidden/PostProcessing/Stroke"

#pragma pass SolidMask
#pragma stencil ref 64 comp Equal readmask 64
#include "PostCommon.glsl"
#ifdef FRAGMENT
out vec4 o_color;
void main() {
    o_color = vec4(1.0);
}
#endif

#pragma pass BlurHorizontal
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _StrokeOffsets;
out vec4 o_color;
void main() {
    vec2 step = vec2(TexelSize(_MainTex).x * _StrokeOffsets.x, 0.0);
    float sum = 0.0;
    for (int i = -2; i <= 2; ++i) {
        sum += texture(_MainTex, v_uv + step * float(i)).r;
    }
    o_color = vec4(vec3(sum / 5.0), 1.0);
}
#endif

#pragma pass BlurVertical
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _StrokeOffsets;
out vec4 o_color;
void main() {
    vec2 step = vec2(0.0, TexelSize(_MainTex).y * _StrokeOffsets.y);
    float sum = 0.0;
    for (int i = -2; i <= 2; ++i) {
        sum += texture(_MainTex, v_uv + step * float(i)).r;
    }
    o_color = vec4(vec3(sum / 5.0), 1.0);
}
#endif

#pragma pass Compose
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform sampler2D _StrokeBlurTex;
uniform vec4 _StrokeColor;
out vec4 o_color;
void main() {
    float solid = texture(_MainTex, v_uv).r;
    float ring = saturate(texture(_StrokeBlurTex, v_uv).r * 2.0) * (1.0 - solid);
    o_color = vec4(GammaToLinear(_StrokeColor.rgb), ring * _StrokeColor.a);
}
#endif
