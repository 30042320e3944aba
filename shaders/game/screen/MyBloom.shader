// The camera image effect of glow: pass 2 keeps what is brighter than "_Threshold", passes 3 and 4 blur it across and
// down, pass 0 adds it to the picture.
#pragma shader "Hidden/MyBloom"

#pragma pass Composite
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
uniform sampler2D _GlowTex;
uniform float _GlowIntensity;
uniform float _Bloom;
out vec4 o_color;
void main() {
    vec4 color = texture(_MainTex, v_uv);
    o_color = vec4(color.rgb + texture(_GlowTex, v_uv).rgb * (_GlowIntensity + _Bloom), color.a);
}
#endif

#pragma pass Copy
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif

#pragma pass Bright
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
uniform sampler2D _GlowTex;
uniform float _Threshold;
out vec4 o_color;
void main() {
    vec3 color = texture(_GlowTex, v_uv).rgb;
    o_color = vec4(max(color - _Threshold, 0.0), 1.0);
}
#endif

#pragma pass BlurAcross
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
uniform float _BlurSpread;
out vec4 o_color;
void main() {
    vec2 step = vec2(TexelSize(_MainTex).x * _BlurSpread, 0.0);
    o_color = (texture(_MainTex, v_uv - 2.0 * step) + 4.0 * texture(_MainTex, v_uv - step) +
               6.0 * texture(_MainTex, v_uv) + 4.0 * texture(_MainTex, v_uv + step) +
               texture(_MainTex, v_uv + 2.0 * step)) / 16.0;
}
#endif

#pragma pass BlurDown
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
uniform float _BlurSpread;
out vec4 o_color;
void main() {
    vec2 step = vec2(0.0, TexelSize(_MainTex).y * _BlurSpread);
    o_color = (texture(_MainTex, v_uv - 2.0 * step) + 4.0 * texture(_MainTex, v_uv - step) +
               6.0 * texture(_MainTex, v_uv) + 4.0 * texture(_MainTex, v_uv + step) +
               texture(_MainTex, v_uv + 2.0 * step)) / 16.0;
}
#endif
