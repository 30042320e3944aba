// Lays a UI that was drawn into a texture over the window, as bright as if it had been drawn there.
#pragma shader "Hidden/Halvar/GammaToLinear"

#pragma pass Compose
#pragma blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
#include "../include/FullScreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _BlitTex;

out vec4 o_color;

void main() {
    // Blending has multiplied the colour by its alpha. That is undone, as the window blends encoded colours.
    vec4 color = texture(_BlitTex, v_uv);
    o_color = EncodeOutput(vec4(saturate(color.rgb / max(color.a, 1e-3)), color.a));
}
#endif
