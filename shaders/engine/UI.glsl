// The state and the vertex stage of a shader for graphics on a canvas. The including file writes the fragment's main.

#include "engine/Object.glsl"
#include "engine/SoftMask.glsl"

#pragma queue Transparent
#pragma property texture _MainTex white
#pragma property color _Color 1 1 1 1
#pragma property vector _ClipRect -10000000 -10000000 10000000 10000000
#pragma blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
#pragma zwrite Off
#pragma cull Off

VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec2 v_canvasPosition;
VARYING vec4 v_clipPosition;

#ifdef VERTEX
uniform vec4 _Color;

void main() {
    v_color = vec4(GammaToLinear(a_color.rgb), a_color.a) * _Color;
    v_uv = a_uv0.xy;
    v_canvasPosition = a_position.xy;
    v_clipPosition = WorldToClip(WorldPosition(ObjectToWorld()));
    gl_Position = v_clipPosition;
}
#else
uniform sampler2D _MainTex;
uniform vec4 _ClipRect;
out vec4 o_color;

// How much of the fragment the rectangle and soft masks leave.
float MaskCoverage() {
    vec2 inside = step(_ClipRect.xy, v_canvasPosition) * step(v_canvasPosition, _ClipRect.zw);
    return inside.x * inside.y * SoftMaskCoverage(v_clipPosition);
}

// The graphic's linear colour, masked.
vec4 GraphicColor() {
    vec4 color = texture(_MainTex, v_uv) * v_color;
    return vec4(color.rgb, color.a * MaskCoverage());
}
#endif
