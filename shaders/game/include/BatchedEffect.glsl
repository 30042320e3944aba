// What the shared materials of batched effects read back from their vertices. One packed float holds the rectangle
// value in its fraction, and in its integer part the scale and a colour level, or an offset in hundredths. A main
// vector's sign is its blend: x below 0 blended, x and y below 0 blended without alpha.

#ifdef VERTEX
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

// Where a vertex's coordinate lands in its tile; the fraction wraps in the fragment stage.
vec2 TiledUv(vec2 uv, vec4 code) {
    return uv * vec2(ScaleOf(code.x), ScaleOf(code.y)) + vec2(OffsetOf(code.z), OffsetOf(code.w));
}

// x-min, y-min, width, height in the atlas.
vec4 RectOfScaleOffset(vec4 code) {
    return vec4(RectOfOffset(code.z), RectOfOffset(code.w), RectOf(code.x), RectOf(code.y));
}

// Of a vector packed with offsets alone.
vec4 RectOfOffsets(vec4 code) {
    return vec4(RectOfOffset(code.z), RectOfOffset(code.w), RectOfOffset(code.x), RectOfOffset(code.y));
}

vec4 OffsetsOf(vec4 code) {
    return vec4(OffsetOf(code.x), OffsetOf(code.y), OffsetOf(code.z), OffsetOf(code.w));
}

// 0 added, 1 blended, 2 blended without alpha.
float BlendOf(vec4 mainCode) {
    return mainCode.x < 0.0 ? (mainCode.y < 0.0 ? 2.0 : 1.0) : 0.0;
}

vec4 ColorOf(vec4 mainCode, vec4 secondaryCode) {
    return vec4(LevelOf(mainCode.x), LevelOf(mainCode.y), LevelOf(secondaryCode.x), LevelOf(secondaryCode.y));
}
#else
vec4 AtlasTexel(sampler2D atlas, vec4 rect, vec2 uv) {
    return texture(atlas, rect.xy + fract(uv) * rect.zw);
}

// Drawn premultiplied, so that added and blended effects share one blend state: added ones leave what is behind
// them, blended ones cover it by their alpha.
vec4 BatchedOutput(vec4 color, float blend) {
    float alpha = saturate(color.a);
    float cover = blend > 0.5 && blend < 1.5 ? alpha : 0.0;
    return EncodeOutput(vec4(color.rgb * alpha, cover));
}
#endif
