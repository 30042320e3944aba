// Scales a picture down to a quarter, with a box filter of four bilinear taps.
#pragma shader "Hidden/Halvar/Sampling"
// How far apart the taps are, in texels of the source.
#pragma property float _SampleOffset 1

#pragma pass Box
#include "../include/FullScreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _SampleOffset;

out vec4 o_color;

void main() {
    vec4 taps = v_uv.xyxy + _MainTex_TexelSize.xyxy * _SampleOffset * vec4(-0.5, -0.5, 0.5, 0.5);
    o_color = EncodeOutput(0.25 * (texture(_MainTex, taps.xy) + texture(_MainTex, taps.zy) +
                                   texture(_MainTex, taps.xw) + texture(_MainTex, taps.zw)));
}
#endif
