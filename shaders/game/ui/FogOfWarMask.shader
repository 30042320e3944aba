// Turns a map's explored tiles into the mask of its fog. Red is how far the fog has cleared.

#pragma shader "UI/FogOfWarMask"
#pragma property texture _MainTex black
#pragma property texture _LastTex black
// The most that the fog changes in a frame.
#pragma property float _FadeStep 0.1

#include "../include/FullScreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
out vec4 o_color;
#endif

// Softens the tiles' edges, and moves the last mask towards them.
#pragma pass Fade

#ifdef FRAGMENT
uniform sampler2D _LastTex;
uniform vec4 _MainTex_TexelSize;
uniform float _FadeStep;

float Explored(float x, float y) {
    return texture(_MainTex, v_uv + vec2(x, y) * _MainTex_TexelSize.xy).r;
}

void main() {
    float target = (Explored(-0.25, -0.25) + Explored(0.25, -0.25) + Explored(-0.25, 0.25) + Explored(0.25, 0.25)) / 4.0;
    float last = texture(_LastTex, v_uv).r;
    o_color = vec4(last + clamp(target - last, -_FadeStep, _FadeStep), 0.0, 0.0, 1.0);
}
#endif

// Keeps the result. Its target is the last mask, which it therefore cannot read.
#pragma pass Keep

#ifdef FRAGMENT
void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif
