// An image with a texture that flows over it, added in "_FlowTintColor": the texture is tiled by "_Tiling" over the
// sprite and scrolls by "_MoveSpeed" a second, wobbling by "_AmScale"; it shows only where the image is more opaque
// than "_CutA", times "_Width", and fades out towards the sprite's edges over 1/"_ClipSoftX" and 1/"_ClipSoftY". The
// rates and offsets map the sprite's atlas coordinates to 0..1 over the sprite.
#pragma shader "UI/Unlit/AddFlowTex"
#pragma property texture _FlowTex black
#pragma property color _FlowTintColor 1 1 1 1
#pragma property float _MoveSpeed 2
#pragma property vector _Tiling 1 1 0 0
#pragma property float _AmScale 0.05
#pragma property float _WidthRate 1
#pragma property float _HeightRate 1
#pragma property float _XOffset 0
#pragma property float _YOffset 0
#pragma property float _ClipSoftX 10
#pragma property float _ClipSoftY 10
#pragma property float _Width 1
#pragma property float _CutA 0.5

#include "engine/UI.glsl"

#pragma pass

#ifdef FRAGMENT
uniform sampler2D _FlowTex;
uniform vec4 _FlowTintColor;
uniform float _MoveSpeed;
uniform vec4 _Tiling;
uniform float _AmScale;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;
uniform float _ClipSoftX;
uniform float _ClipSoftY;
uniform float _Width;
uniform float _CutA;

void main() {
    vec4 color = GraphicColor();
    vec2 local = (v_uv - vec2(_XOffset, _YOffset)) / max(vec2(_WidthRate, _HeightRate), vec2(1e-6));
    vec2 flowUv = local * _Tiling.xy + vec2(_Time.y * _MoveSpeed * 0.1, sin(_Time.y + local.x * 6.2832) * _AmScale);
    vec2 edge = min(local, 1.0 - local) * vec2(_ClipSoftX, _ClipSoftY);
    float soft = saturate(edge.x) * saturate(edge.y);
    float shown = step(_CutA, color.a) * soft * _Width;
    color.rgb += texture(_FlowTex, flowUv).rgb * _FlowTintColor.rgb * (_FlowTintColor.a * shown);
    o_color = EncodeOutput(color);
}
#endif
