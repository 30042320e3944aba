// The camera image effect of radial blur: each pixel averages the picture along its line to the centre, over a
// stretch of "_Value" of that line.
#pragma shader "Custom/CustomRadialBlur"

#pragma pass RadialBlur
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
uniform float _Value;
uniform float _centerX;
uniform float _centerY;
out vec4 o_color;
const int kTaps = 8;
void main() {
    vec2 toCentre = vec2(_centerX, _centerY) - v_uv;
    vec4 sum = vec4(0.0);
    for (int tap = 0; tap < kTaps; ++tap) {
        sum += texture(_MainTex, v_uv + toCentre * (_Value * float(tap) / float(kTaps)));
    }
    o_color = sum / float(kTaps);
}
#endif
