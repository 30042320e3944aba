// The shared material of the common kind of batched effects. Each vertex carries its effect's values, code: texture
// coordinates 1 the main texture's tiling, offset and atlas rectangle with the colour's red and green, its sign the
// blend (x below 0: blended; x and y below 0: blended without alpha); coordinates 2 the mask's, with blue and alpha.
// Drawn premultiplied, so that added and blended effects share one blend state.
#pragma shader "Morwen/Batched/Common"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property texture _MaskTex white

#include "engine/Object.glsl"

#pragma pass
#pragma blend One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec2 v_mainUv;
VARYING vec2 v_maskUv;
VARYING vec4 v_color;
VARYING float v_blend;  // 0 added, 1 blended, 2 blended without alpha

#include "../include/BatchedEffect.glsl"

#ifdef VERTEX
VARYING vec4 v_mainRect;
VARYING vec4 v_maskRect;

void main() {
    vec4 mainCode = a_uv1;
    vec4 maskCode = a_uv2;
    v_blend = BlendOf(mainCode);
    v_mainUv = TiledUv(a_uv0.xy, mainCode);
    v_maskUv = TiledUv(a_uv0.xy, maskCode);
    v_mainRect = RectOfScaleOffset(mainCode);
    v_maskRect = RectOfScaleOffset(maskCode);
    v_color = ColorOf(mainCode, maskCode);
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
VARYING vec4 v_mainRect;
VARYING vec4 v_maskRect;
out vec4 o_color;

void main() {
    vec4 texel = AtlasTexel(_MainTex, v_mainRect, v_mainUv);
    float mask = AtlasTexel(_MaskTex, v_maskRect, v_maskUv).r;
    vec4 color = texel * v_color;
    o_color = BatchedOutput(vec4(color.rgb, color.a * mask), v_blend);
}
#endif
