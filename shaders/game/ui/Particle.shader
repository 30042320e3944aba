// Particles and meshes among the UI. They take part in soft masks, and in the rectangle of an MWParticleRectMask2D.

#pragma shader "UI/Particle"
#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
// Effects tint by twice this, so that its grey middle leaves the colours as they are.
#pragma property color _TintColor 0.5 0.5 0.5 0.5
#pragma property float _DstBlend 10
// In the world. A rectangle without an area clips nothing.
#pragma property vector _ClipRect 0 0 0 0
#pragma property float _ClipStatus 1
#pragma property float _Stencil 0
#pragma property float _StencilComp 8

#include "engine/Object.glsl"
#include "engine/SoftMask.glsl"

#pragma pass
#pragma blend SrcAlpha [_DstBlend] One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off
#pragma stencil ref [_Stencil] comp [_StencilComp]

VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec2 v_worldPosition;
VARYING vec4 v_clipPosition;

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _TintColor;

// The tint as it was picked, before it reached the shader linear, so that its grey middle is exactly 1.
vec4 TintFactor() {
    return vec4(LinearToGamma(_TintColor.rgb), _TintColor.a) * 2.0;
}
uniform vec4 _MainTex_ST;

void main() {
    vec3 position = WorldPosition(ObjectToWorld());
    v_color = vec4(GammaToLinear(a_color.rgb), a_color.a) * _Color * TintFactor();
    v_uv = TransformUv(a_uv0.xy, _MainTex_ST);
    v_worldPosition = position.xy;
    v_clipPosition = WorldToClip(position);
    gl_Position = v_clipPosition;
}
#else
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
uniform float _ClipStatus;
out vec4 o_color;

float RectCoverage() {
    if (_ClipStatus < 0.5 || _ClipRect.xy == _ClipRect.zw) {
        return 1.0;
    }
    vec2 inside = step(_ClipRect.xy, v_worldPosition) * step(v_worldPosition, _ClipRect.zw);
    return inside.x * inside.y;
}

void main() {
    vec4 color = texture(_MainTex, v_uv) * v_color;
    o_color = EncodeOutput(vec4(color.rgb, color.a * RectCoverage() * SoftMaskCoverage(v_clipPosition)));
}
#endif
