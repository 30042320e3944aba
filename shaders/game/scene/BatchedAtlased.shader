// A mesh effect whose texture lies in an atlas: "_SpriteRect", set on its renderer, is the tile's scale (x, y) and
// offset (z, w) in the atlas. Tiles of one atlas share the material.
#pragma shader "Morwen/Batched/Atlased"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1

#include "engine/Object.glsl"

#pragma pass
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_uv;

#ifdef VERTEX
uniform vec4 _SpriteRect;

void main() {
    v_uv = a_uv0.xy * _SpriteRect.xy + _SpriteRect.zw;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 o_color;

void main() {
    o_color = EncodeOutput(texture(_MainTex, v_uv) * _Color);
}
#endif
