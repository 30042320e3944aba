// Two bands of light, a large and a little one "_Lengthlitandlar" apart, that sweep across an image along the axis
// that the including shader names (FLOW_ALONG_Y or not), leaning by "_Gradient" across it, at "_MoveSpeed" image
// widths a ten seconds. The rates and offsets map the sprite's atlas coordinates to 0..1 over the sprite.

#pragma property color _FlowlightColor 1 1 1 1
#pragma property float _Power 1
#pragma property float _MoveSpeed 5
#pragma property float _LargeWidth 0.003
#pragma property float _LittleWidth 0.002
#pragma property float _Lengthlitandlar 0.2
#pragma property float _Gradient 0.2
#pragma property float _WidthRate 1
#pragma property float _HeightRate 1
#pragma property float _XOffset 0
#pragma property float _YOffset 0

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform vec4 _FlowlightColor;
uniform float _Power;
uniform float _MoveSpeed;
uniform float _LargeWidth;
uniform float _LittleWidth;
uniform float _Lengthlitandlar;
uniform float _Gradient;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;

float Band(float along, float centre, float width) {
    // The widths are authored in hundredths of the image; a band is ten times as wide as soft.
    float half_ = max(width, 1e-5) * 50.0;
    return 1.0 - smoothstep(0.0, half_, abs(along - centre));
}

void main() {
    vec4 color = GraphicColor();
    vec2 local = (v_uv - vec2(_XOffset, _YOffset)) / max(vec2(_WidthRate, _HeightRate), vec2(1e-6));
#ifdef FLOW_ALONG_Y
    float along = local.y + _Gradient * local.x;
#else
    float along = local.x + _Gradient * local.y;
#endif
    float span = 1.0 + abs(_Gradient) + _Lengthlitandlar;
    float centre = fract(_Time.y * _MoveSpeed * 0.1) * (span + 0.5) - 0.25;
    float light = Band(along, centre, _LargeWidth) + Band(along, centre - _Lengthlitandlar, _LittleWidth);
    color.rgb += _FlowlightColor.rgb * (_FlowlightColor.a * _Power * light * color.a);
    o_color = EncodeOutput(color);
}
#endif
