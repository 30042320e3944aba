// Wipes a painting clear along the finger's last move. While both ends are at zero, nothing has been touched yet.
#pragma shader "Hidden/Halvar/UIPainterFinalBlit"
// A share of the painting's width.
#pragma property float _BrushRadius 0.06

#pragma pass Wipe
#include "../include/FullScreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _BlitTex;
uniform vec4 _BlitTex_TexelSize;
uniform vec4 _PainterUV;
uniform vec4 _PrevPainterUV;
uniform float _BrushRadius;

out vec4 o_color;

float DistanceToStroke() {
    vec2 aspect = vec2(1.0, _BlitTex_TexelSize.x / _BlitTex_TexelSize.y);
    vec2 stroke = (_PainterUV.xy - _PrevPainterUV.xy) * aspect;
    vec2 offset = (v_uv - _PrevPainterUV.xy) * aspect;
    return distance(offset, stroke * saturate(dot(offset, stroke) / max(dot(stroke, stroke), 1e-8)));
}

void main() {
    o_color = texture(_BlitTex, v_uv);
    if (vec4(_PainterUV.xy, _PrevPainterUV.xy) != vec4(0.0)) {
        o_color.a = min(o_color.a, smoothstep(0.75 * _BrushRadius, _BrushRadius, DistanceToStroke()));
    }
}
#endif
