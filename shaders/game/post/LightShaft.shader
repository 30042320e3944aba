// Light shafts: the bright sky around the main light, then blurred toward it.
#pragma shader "Hidden/PostProcessing/LightShaft"

#pragma pass BrightPass
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _LightShaftParams;  // offset / width, 0, threshold, intensity
uniform vec4 _LightPosition;
out vec4 o_color;
void main() {
    vec3 color = texture(_MainTex, v_uv).rgb;
    // Only what lies far away, the sky, lets the light through.
    float far = step(0.999, SceneLinear01Depth(v_uv));
    float bright = max(Luminance(color) - _LightShaftParams.z, 0.0);
    float nearLight = saturate(1.0 - distance(v_uv, _LightPosition.xy));
    o_color = vec4(color * bright * far * nearLight, 1.0);
}
#endif

#pragma pass RadialBlur
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _LightShaftParams;
uniform vec4 _LightPosition;
uniform float _LightShaftBlurCnt;
out vec4 o_color;
const int SAMPLES = 6;
void main() {
    // Each round takes longer steps toward the light, so that the rounds together make long rays; none passes it.
    vec2 toLight = _LightPosition.xy - v_uv;
    float span = max(length(toLight), 1e-4);
    vec2 step = toLight / span * min(_LightShaftParams.x * _LightShaftBlurCnt, span / float(SAMPLES));
    // Nearer samples weigh more, so that the rays fade with length.
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    float decay = 1.0;
    for (int i = 0; i < SAMPLES; ++i) {
        sum += texture(_MainTex, v_uv + step * float(i)).rgb * decay;
        weight += decay;
        decay *= 0.85;
    }
    o_color = vec4(sum / weight, 1.0);
}
#endif
