// Paints one brush stroke into the relic's cleaning mask. Pass 0 lays the brush shape (_MaskTex) at the touch
// (_TouchScreenPos: x and y as shares of the screen, z and w the brush's radius across and up) over the mask so far
// (_LastResult), keeping the brighter; pass 1 clears the mask.
#pragma shader "TA/Collection/PaintMask"

#include "../include/FullScreen.glsl"

#pragma pass Paint

#ifdef FRAGMENT
uniform sampler2D _LastResult;
uniform sampler2D _MaskTex;
uniform vec4 _TouchScreenPos;

out vec4 o_color;

void main() {
    vec2 radius = max(_TouchScreenPos.zw, vec2(1e-4));
    vec2 onBrush = (v_uv - _TouchScreenPos.xy) / (2.0 * radius) + 0.5;
    bool inside = all(greaterThanEqual(onBrush, vec2(0.0))) && all(lessThanEqual(onBrush, vec2(1.0)));
    float brush = inside ? texture(_MaskTex, onBrush).r : 0.0;
    o_color = max(texture(_LastResult, v_uv), vec4(brush));
}
#endif

#pragma pass Reset

#ifdef FRAGMENT
out vec4 o_color;

void main() {
    o_color = vec4(0.0);
}
#endif
