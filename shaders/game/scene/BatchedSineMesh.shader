// The shared material of scrolling mesh effects. Coordinates 0 carry each vertex's own coordinate and, in w, the
// brightness multiplier; 1 and 2 the main and detail textures as in the common kind; 3, unpacked, the main texture's
// scroll (x, y) and the detail's (z, w), in texture widths a second.
#pragma shader "Morwen/Batched/SineMesh"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property texture _DetailTex white

#include "engine/Object.glsl"

#pragma pass
#pragma blend One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_mainUv;
VARYING vec2 v_detailUv;
VARYING vec4 v_color;
VARYING vec4 v_mainRect;
VARYING vec4 v_detailRect;
VARYING float v_blend;

#include "../include/BatchedEffect.glsl"

#ifdef VERTEX

void main() {
    v_blend = BlendOf(a_uv1);
    v_mainUv = TiledUv(a_uv0.xy, a_uv1) + a_uv3.xy * _Time.y;
    v_detailUv = TiledUv(a_uv0.xy, a_uv2) + a_uv3.zw * _Time.y;
    v_mainRect = RectOfScaleOffset(a_uv1);
    v_detailRect = RectOfScaleOffset(a_uv2);
    v_color = ColorOf(a_uv1, a_uv2) * vec4(vec3(a_uv0.w), 1.0);
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _DetailTex;
out vec4 o_color;

void main() {
    vec4 color = AtlasTexel(_MainTex, v_mainRect, v_mainUv) * AtlasTexel(_DetailTex, v_detailRect, v_detailUv);
    o_color = BatchedOutput(color * v_color, v_blend);
}
#endif
