// Averages the picture along the line to the blur's centre.
#pragma shader "Hidden/PostProcessing/RadialBlur"

#pragma pass RadialBlur
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform float _RadialBlurX;
uniform float _RadialBlurY;
uniform float _RadialBlurOffset;
uniform float _RadialBlurCount;
out vec4 o_color;
const int MOST_SAMPLES = 32;
void main() {
    vec2 toCentre = (vec2(_RadialBlurX, _RadialBlurY) - v_uv) * _RadialBlurOffset;
    int count = clamp(int(_RadialBlurCount), 1, MOST_SAMPLES);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < count; ++i) {
        sum += texture(_MainTex, v_uv + toCentre * float(i) / float(count)).rgb;
    }
    o_color = vec4(sum / float(count), 1.0);
}
#endif
