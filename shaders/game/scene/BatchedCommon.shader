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

#ifdef VERTEX
// One packed float: the rectangle value in its fraction; in its integer part the scale and colour level, or the
// offset in hundredths.
float RectOf(float code) {
    return fract(abs(code)) * 2000.0 / 1024.0;
}

// An offset keeps its sign, and its rectangle lies above its floor.
float RectOfOffset(float code) {
    return fract(code) * 2000.0 / 1024.0;
}

float ScaleOf(float code) {
    return floor(floor(abs(code)) / 100.0);
}

float LevelOf(float code) {
    return mod(floor(abs(code)), 100.0) / 16.0;
}

float OffsetOf(float code) {
    return floor(code) / 100.0;
}

// Where a vertex's coordinate lands in the atlas; the fraction of the tiled coordinate wraps in the fragment stage.
vec2 TiledUv(vec2 uv, vec4 code) {
    return uv * vec2(ScaleOf(code.x), ScaleOf(code.y)) + vec2(OffsetOf(code.z), OffsetOf(code.w));
}

VARYING vec4 v_mainRect;
VARYING vec4 v_maskRect;

void main() {
    vec4 mainCode = a_uv1;
    vec4 maskCode = a_uv2;
    v_blend = mainCode.x < 0.0 ? (mainCode.y < 0.0 ? 2.0 : 1.0) : 0.0;
    v_mainUv = TiledUv(a_uv0.xy, mainCode);
    v_maskUv = TiledUv(a_uv0.xy, maskCode);
    v_mainRect = vec4(RectOfOffset(mainCode.z), RectOfOffset(mainCode.w), RectOf(mainCode.x), RectOf(mainCode.y));
    v_maskRect = vec4(RectOfOffset(maskCode.z), RectOfOffset(maskCode.w), RectOf(maskCode.x), RectOf(maskCode.y));
    v_color = vec4(LevelOf(mainCode.x), LevelOf(mainCode.y), LevelOf(maskCode.x), LevelOf(maskCode.y));
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
VARYING vec4 v_mainRect;
VARYING vec4 v_maskRect;
out vec4 o_color;

void main() {
    vec4 texel = texture(_MainTex, v_mainRect.xy + fract(v_mainUv) * v_mainRect.zw);
    float mask = texture(_MaskTex, v_maskRect.xy + fract(v_maskUv) * v_maskRect.zw).r;
    vec4 color = texel * v_color;
    float alpha = saturate(color.a * mask);
    vec3 premultiplied = color.rgb * alpha;
    // Added effects leave what is behind them; blended ones cover it by their alpha.
    float cover = v_blend > 0.5 && v_blend < 1.5 ? alpha : 0.0;
    o_color = EncodeOutput(vec4(premultiplied, cover));
}
#endif
