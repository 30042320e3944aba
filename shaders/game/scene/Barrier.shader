// A stretchable barrier's light: _MainTex, tiled by _MainTex_ST, times _DetailTex, tiled by _DetailTex_ST, in _Color,
// added over what lies behind it and seen from both sides. Its tiling is what keeps the texel size when the barrier
// is stretched.
#pragma shader "Halvar/SRP/Barrier"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property texture _DetailTex white
#pragma property color _Color 1 1 1 1

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma blend One One
#pragma zwrite Off
#pragma cull Off
#include "engine/Object.glsl"

VARYING vec2 v_uv;
VARYING vec2 v_detailUv;

#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform vec4 _DetailTex_ST;

void main() {
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
    v_detailUv = TransformUv(a_uv0.xy, _DetailTex_ST);
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _DetailTex;
uniform vec4 _Color;
out vec4 o_color;

void main() {
    vec3 light = texture(_MainTex, v_uv).rgb * texture(_DetailTex, v_detailUv).rgb * _Color.rgb;
    o_color = EncodeOutput(vec4(light, 0.0));
}
#endif
