// A tinted texture without lighting. Imported models get it unless their options name another shader. The texture is
// read from the first UV set, or from the second with _MAINTEX_UV1.
#pragma shader "Engine/Unlit"
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property float _Cutoff 0.5
#pragma property float _SrcBlend 1
#pragma property float _DstBlend 0
#pragma property float _ZWrite 1
#pragma property float _Cull 2

#include "engine/Object.glsl"

#pragma pass Unlit
#pragma keywords _ALPHATEST_ON _MAINTEX_UV1
#pragma blend [_SrcBlend] [_DstBlend]
#pragma zwrite [_ZWrite]
#pragma cull [_Cull]

VARYING vec2 v_uv;
VARYING vec4 v_color;

#ifdef VERTEX
uniform vec4 _MainTex_ST;

void main() {
#ifdef _MAINTEX_UV1
    v_uv = TransformUv(a_uv1.xy, _MainTex_ST);
#else
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
#endif
    v_color = a_color;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;

out vec4 o_color;

void main() {
    vec4 color = texture(_MainTex, v_uv) * _Color * v_color;
#ifdef _ALPHATEST_ON
    if (color.a < _Cutoff) {
        discard;
    }
#endif
    o_color = EncodeOutput(color);
}
#endif
