// The shared material of heat-haze effects with a mask. Coordinates 1 and 2 as in the common kind; coordinates 3
// the noise texture's atlas rectangle, with its drift in texture widths a second (plus 2) in x and y and the
// strength of the haze in z and w, all packed as offsets. The noise's red and green, from -1 to 1, push the main
// texture by that strength.
#pragma shader "Morwen/Batched/DisplacementMasked"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property texture _MaskTex white
#pragma property texture _NoiseTex grey

#include "engine/Object.glsl"

#pragma pass
#pragma blend One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_mainUv;
VARYING vec2 v_maskUv;
VARYING vec2 v_noiseUv;
VARYING vec4 v_color;
VARYING vec4 v_mainRect;
VARYING vec4 v_maskRect;
VARYING vec4 v_noiseRect;
VARYING vec2 v_force;
VARYING float v_blend;

#include "../include/BatchedEffect.glsl"

#ifdef VERTEX
// The drift is packed 2 above its value, so that a still haze is not an offset of 0.
const float kDriftBias = 2.0;

void main() {
    vec4 heat = OffsetsOf(a_uv3);
    v_blend = BlendOf(a_uv1);
    v_mainUv = TiledUv(a_uv0.xy, a_uv1);
    v_maskUv = TiledUv(a_uv0.xy, a_uv2);
    v_noiseUv = a_uv0.xy + (heat.xy - kDriftBias) * _Time.y;
    v_force = heat.zw;
    v_mainRect = RectOfScaleOffset(a_uv1);
    v_maskRect = RectOfScaleOffset(a_uv2);
    v_noiseRect = RectOfOffsets(a_uv3);
    v_color = ColorOf(a_uv1, a_uv2);
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform sampler2D _NoiseTex;
out vec4 o_color;

void main() {
    vec2 push = (AtlasTexel(_NoiseTex, v_noiseRect, v_noiseUv).rg * 2.0 - 1.0) * v_force;
    vec4 color = AtlasTexel(_MainTex, v_mainRect, v_mainUv + push) * v_color;
    float mask = AtlasTexel(_MaskTex, v_maskRect, v_maskUv).r;
    o_color = BatchedOutput(vec4(color.rgb, color.a * mask), v_blend);
}
#endif
