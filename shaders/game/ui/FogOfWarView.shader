// The fog over a map: a graphic that clears where its mask is red. Its texture coordinates must run from 0 to 1.

#pragma shader "UI/FogOfWarView"
#pragma property texture _MaskTex black

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform sampler2D _MaskTex;

void main() {
    vec4 fog = GraphicColor();
    float cleared = smoothstep(0.1, 0.8, texture(_MaskTex, v_uv).r);
    o_color = EncodeOutput(vec4(fog.rgb, fog.a * (1.0 - cleared)));
}
#endif
