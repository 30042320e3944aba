// The camera image effect of depth of field: pass 1 blurs a half-size copy, pass 2 mixes it into the sharp picture by
// how far the scene's depth lies from the focus.
#pragma shader "Hidden/DXDepthOfField"

#pragma pass Copy
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif

#pragma pass Blur
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _BlurParams;  // aperture, 1, 1, 1: the first round
uniform vec4 _DofParams;   // 0, aperture × round, 0, focus distance: the later ones
out vec4 o_color;
void main() {
    float spread = max(_BlurParams.x, _DofParams.y);
    vec2 offset = TexelSize(_MainTex) * spread;
    vec4 sum = texture(_MainTex, v_uv) * 2.0;
    sum += texture(_MainTex, v_uv + vec2(offset.x, 0.0));
    sum += texture(_MainTex, v_uv - vec2(offset.x, 0.0));
    sum += texture(_MainTex, v_uv + vec2(0.0, offset.y));
    sum += texture(_MainTex, v_uv - vec2(0.0, offset.y));
    o_color = sum / 6.0;
}
#endif

#pragma pass Composite
#include "../post/PostCommon.glsl"
#ifdef FRAGMENT
uniform sampler2D _BlurTex;
uniform vec4 _DofParams;  // focus distance, aperture, 1, 1 / focus distance
out vec4 o_color;
void main() {
    float distance = SceneLinear01Depth(v_uv) * _ProjectionParams.z;
    float blur = saturate(abs(distance - _DofParams.x) * _DofParams.w * _DofParams.y);
    o_color = mix(texture(_MainTex, v_uv), texture(_BlurTex, v_uv), blur);
}
#endif
