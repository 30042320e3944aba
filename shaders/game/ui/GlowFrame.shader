// The bars and plane of a glow frame: a soft additive glow that fades towards the quad's edges and pulses gently.

#pragma shader "UI/GlowFrame"
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _GlowColor 1 0.8 0.3 1
#pragma property float _Softness 0.5
#pragma property float _PulseSpeed 1.5
#pragma blend SrcAlpha One
#pragma zwrite Off
#pragma cull Off

#include "engine/Object.glsl"

#pragma pass

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv0.xy;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform vec4 _GlowColor;
uniform float _Softness;
uniform float _PulseSpeed;
out vec4 o_color;

void main() {
    vec2 edge = min(v_uv, 1.0 - v_uv) / max(_Softness * 0.5, 1e-3);
    float fade = saturate(min(edge.x, edge.y));
    float pulse = 0.8 + 0.2 * sin(_Time.y * _PulseSpeed * 2.0 * PI);
    vec4 color = texture(_MainTex, v_uv) * _GlowColor;
    o_color = EncodeOutput(vec4(color.rgb, color.a * fade * pulse));
}
#endif
