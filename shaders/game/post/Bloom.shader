// The glow's pyramid: the bright parts, smaller copies of them, and the way back up.
#pragma shader "Hidden/PostProcessing/Bloom"

#pragma pass Copy
#include "PostCommon.glsl"
#ifdef FRAGMENT
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif

#pragma pass Downsample
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _BloomParams;  // offset, knee, threshold, intensity
out vec4 o_color;
void main() {
    vec2 step = TexelSize(_MainTex) * max(_BloomParams.x, 0.5);
    vec3 sum = texture(_MainTex, v_uv + vec2(-step.x, -step.y)).rgb;
    sum += texture(_MainTex, v_uv + vec2(step.x, -step.y)).rgb;
    sum += texture(_MainTex, v_uv + vec2(-step.x, step.y)).rgb;
    sum += texture(_MainTex, v_uv + vec2(step.x, step.y)).rgb;
    o_color = vec4(sum * 0.25, 1.0);
}
#endif

#pragma pass CopyAgain
#include "PostCommon.glsl"
#ifdef FRAGMENT
out vec4 o_color;
void main() {
    o_color = texture(_MainTex, v_uv);
}
#endif

#pragma pass Prefilter
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _BloomThreshold;  // threshold, threshold - knee, 2 knee, 0.25 / knee
out vec4 o_color;
void main() {
    vec3 color = texture(_MainTex, v_uv).rgb;
    // Below the threshold the light fades out over the knee, quadratically.
    float brightness = max(color.r, max(color.g, color.b));
    float soft = clamp(brightness - _BloomThreshold.y, 0.0, _BloomThreshold.z);
    soft = soft * soft * _BloomThreshold.w;
    float contribution = max(soft, brightness - _BloomThreshold.x) / max(brightness, 1e-5);
    o_color = vec4(color * contribution, 1.0);
}
#endif

#pragma pass Upsample
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform sampler2D _BloomTexMW;  // the level's own bright parts
uniform vec4 _BloomParams;
out vec4 o_color;
void main() {
    vec2 step = TexelSize(_MainTex) * 0.5 * max(_BloomParams.x, 0.5);
    vec3 sum = texture(_MainTex, v_uv + vec2(-step.x, -step.y)).rgb;
    sum += texture(_MainTex, v_uv + vec2(step.x, -step.y)).rgb;
    sum += texture(_MainTex, v_uv + vec2(-step.x, step.y)).rgb;
    sum += texture(_MainTex, v_uv + vec2(step.x, step.y)).rgb;
    o_color = vec4(sum * 0.25 + texture(_BloomTexMW, v_uv).rgb, 1.0);
}
#endif
