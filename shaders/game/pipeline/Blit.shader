// Copies a finished picture, and encodes it for the window while _Linear2Gamma is 1.
#pragma shader "Hidden/Halvar/Blit"
#pragma property float _Linear2Gamma 0

#pragma pass Blit
#include "../include/FullScreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _BlitTex;
uniform float _Linear2Gamma;

out vec4 o_color;

void main() {
    vec4 color = texture(_BlitTex, v_uv);
    o_color = _Linear2Gamma > 0.5 ? vec4(LinearToGamma(color.rgb), color.a) : color;
}
#endif
