// An image with a band of light that sweeps across it, along x ("_MoveDir" 0) or y (1), while "_Move" is 1. The rates
// and offsets map the sprite's atlas coordinates to 0..1 over the sprite, where the band runs.

#pragma shader "UI/Unlit/SideFlowLight"
#pragma property float _WidthRate 1
#pragma property float _HeightRate 1
#pragma property float _XOffset 0
#pragma property float _YOffset 0
#pragma property float _Move 0
#pragma property float _MoveDir -1
#pragma property color _FlowColor 1 1 0.8 1
#pragma property float _FlowWidth 0.15
#pragma property float _FlowSpeed 0.5

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;
uniform float _Move;
uniform float _MoveDir;
uniform vec4 _FlowColor;
uniform float _FlowWidth;
uniform float _FlowSpeed;

void main() {
    vec4 color = GraphicColor();
    if (_Move > 0.5) {
        vec2 local = (v_uv - vec2(_XOffset, _YOffset)) / max(vec2(_WidthRate, _HeightRate), vec2(1e-6));
        float along = _MoveDir > 0.5 ? local.y : local.x;
        // The band enters from one edge, crosses, and leaves before it comes round again.
        float centre = fract(_Time.y * _FlowSpeed) * (1.0 + 4.0 * _FlowWidth) - 2.0 * _FlowWidth;
        float band = 1.0 - smoothstep(0.0, _FlowWidth, abs(along - centre));
        color.rgb += _FlowColor.rgb * _FlowColor.a * band * color.a;
    }
    o_color = EncodeOutput(color);
}
#endif
