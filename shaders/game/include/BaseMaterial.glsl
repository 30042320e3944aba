// The properties that every scene material has, and that all its passes need. Models import to these names.

#include "engine/Object.glsl"

#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property float _Cutoff 0.5
#pragma property float _SrcBlend 1
#pragma property float _DstBlend 0
#pragma property float _ZWrite 1
#pragma property float _Cull 2
// 128 keeps the post effects off the material.
#pragma property float _PPExclude 0

#pragma keywords _ALPHATEST_ON _ALPHABLEND_ON _MAINTEX_UV1
#pragma cull [_Cull]

uniform float _Cutoff;

// Both UV sets are placed by _MainTex_ST. A map reads the first, unless a keyword of its own that ends in _UV1 is on; the
// second is passed on only for a material that has such a keyword.
VARYING vec2 v_uv;
#if defined(_MAINTEX_UV1) || defined(_NORMALMAP_UV1) || defined(_METALLICROUGHNESSMAP_UV1)
#define SECOND_UV_SET
#elif defined(_OCCLUSIONMAP_UV1) || defined(_EMISSIONMAP_UV1)
#define SECOND_UV_SET
#endif
#ifdef SECOND_UV_SET
VARYING vec2 v_uv1;
#endif
VARYING vec4 v_color;

#ifdef _MAINTEX_UV1
#define MAINTEX_UV v_uv1
#else
#define MAINTEX_UV v_uv
#endif

#ifdef VERTEX

uniform vec4 _MainTex_ST;
uniform vec4 _Color;

void PassBaseColor() {
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
#ifdef SECOND_UV_SET
    v_uv1 = TransformUv(a_uv1.xy, _MainTex_ST);
#endif
    v_color = a_color * _Color;
}

#else

uniform sampler2D _MainTex;

// Discards what is cut out. Only a blended or premultiplied material is ever less than opaque.
vec4 FinishBaseColor(vec4 color) {
#ifdef _ALPHATEST_ON
    if (color.a < _Cutoff) {
        discard;
    }
#endif
#if !defined(_ALPHABLEND_ON) && !defined(_ALPHAPREMULTIPLY_ON)
    color.a = 1.0;
#endif
    return color;
}

vec4 BaseColor() {
    return FinishBaseColor(texture(_MainTex, MAINTEX_UV) * v_color);
}

#endif
