// The shared material of haze effects that scroll their distortion. Coordinates 1 the main texture as in the common
// kind (its blend from the effect's keyword); coordinates 2 the distortion texture, whose red and green, from -1 to
// 1, push the main texture; coordinates 3, unpacked, the distortion's scroll in texture widths a second (x, y) and
// the push's strength (z, w).
#pragma shader "Morwen/Batched/DisplacementScreen"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property texture _MaskTex grey

#include "engine/Object.glsl"

#pragma pass
#pragma blend One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_mainUv;
VARYING vec2 v_distortUv;
VARYING vec4 v_color;
VARYING vec4 v_mainRect;
VARYING vec4 v_distortRect;
VARYING vec2 v_force;
VARYING float v_blend;

#include "../include/BatchedEffect.glsl"

#ifdef VERTEX
void main() {
    v_blend = BlendOf(a_uv1);
    v_mainUv = TiledUv(a_uv0.xy, a_uv1);
    v_distortUv = TiledUv(a_uv0.xy, a_uv2) + a_uv3.xy * _Time.y;
    v_force = a_uv3.zw;
    v_mainRect = RectOfScaleOffset(a_uv1);
    v_distortRect = RectOfScaleOffset(a_uv2);
    v_color = ColorOf(a_uv1, a_uv2);
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
out vec4 o_color;

void main() {
    vec2 push = (AtlasTexel(_MaskTex, v_distortRect, v_distortUv).rg * 2.0 - 1.0) * v_force;
    o_color = BatchedOutput(AtlasTexel(_MainTex, v_mainRect, v_mainUv + push) * v_color, v_blend);
}
#endif
