// Depth of field at a reduced size: the circle of confusion from the depth, a disc blur, and a smoothing pass. The
// first pass weights each colour by its circle, so that what is in focus never bleeds into the blur, however the taps
// fall between texels. The alpha of the result says how far out of focus each place is, and the uber pass blends by
// it.
#pragma shader "Hidden/PostProcessing/DepthOfField"

#pragma pass DownSampleCoc
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _DofParams;  // focus distance, 1 / focus range, bokeh radius, near blend
out vec4 o_color;
void main() {
    float distanceToPlace = LinearEyeDepth(textureLod(_CameraDepthTexture, v_uv, 0.0).r);
    float away = (distanceToPlace - _DofParams.x) * _DofParams.y;
    // What lies before the focus blurs by the near blend.
    float coc = away < 0.0 ? saturate(-away) * _DofParams.w : saturate(away);
    o_color = vec4(texture(_MainTex, v_uv).rgb * coc, coc);
}
#endif

#pragma pass BokehBlur0
#pragma keywords _BOKEHBLUR_HIGH _BOKEHBLUR_MEDIUM _BOKEHBLUR_LOW
#include "PostCommon.glsl"
#ifdef FRAGMENT
uniform vec4 _DofParams;
uniform float _DofTexelScale;  // the blur's texels per texel of half the picture's size
out vec4 o_color;
#if defined(_BOKEHBLUR_HIGH)
const int RINGS = 3;
#elif defined(_BOKEHBLUR_MEDIUM)
const int RINGS = 2;
#else
const int RINGS = 1;
#endif
void main() {
    // The radius counts texels of half the picture's size, so that a lower quality blurs as far with fewer taps.
    vec2 texel = TexelSize(_MainTex) * _DofTexelScale;
    vec4 centre = texture(_MainTex, v_uv);
    vec3 sum = centre.rgb;
    float weight = centre.a;
    float coc = centre.a;
    for (int ring = 1; ring <= RINGS; ++ring) {
        int count = ring * 6;
        float radius = _DofParams.z * float(ring) / float(RINGS);
        for (int i = 0; i < count; ++i) {
            float angle = 6.2831853 * float(i) / float(count);
            vec4 tap = texture(_MainTex, v_uv + vec2(cos(angle), sin(angle)) * radius * texel);
            sum += tap.rgb;
            weight += tap.a;
            coc = max(coc, tap.a * 0.5);
        }
    }
    o_color = vec4(sum / max(weight, 1e-4), max(centre.a, coc * step(0.001, centre.a)));
}
#endif

#pragma pass PostBlur
#include "PostCommon.glsl"
#ifdef FRAGMENT
out vec4 o_color;
void main() {
    vec2 step = TexelSize(_MainTex) * 0.5;
    vec4 sum = texture(_MainTex, v_uv + vec2(-step.x, -step.y));
    sum += texture(_MainTex, v_uv + vec2(step.x, -step.y));
    sum += texture(_MainTex, v_uv + vec2(-step.x, step.y));
    sum += texture(_MainTex, v_uv + vec2(step.x, step.y));
    o_color = sum * 0.25;
}
#endif
