// Copies a picture, and encodes it while _Linear2Gamma is 1.
#pragma shader "Hidden/PostProcessing/Copy"
#pragma property float _Linear2Gamma 0
#pragma property vector _UVTransform 1 1 0 0

#pragma pass Copy
#include "PostCommon.glsl"

#ifdef FRAGMENT
uniform float _Linear2Gamma;
uniform vec4 _UVTransform;

out vec4 o_color;

void main() {
    vec4 color = texture(_MainTex, TransformUv(v_uv, _UVTransform));
    o_color = _Linear2Gamma > 0.5 ? vec4(LinearToGamma(color.rgb), color.a) : color;
}
#endif
