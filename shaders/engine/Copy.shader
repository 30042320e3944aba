// What a blit without a material draws with.
#pragma shader "Hidden/Engine/Copy"

#include "engine/Attributes.glsl"
#include "engine/Common.glsl"

#pragma pass Copy
#pragma ztest Always
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    gl_Position = vec4(a_position, 1.0);
}
#else
uniform sampler2D _MainTex;
uniform float _SourceIsWindow;

out vec4 o_color;

void main() {
    vec4 color = texture(_MainTex, v_uv);
    o_color = EncodeOutput(_SourceIsWindow > 0.5 ? vec4(GammaToLinear(color.rgb), color.a) : color);
}
#endif
