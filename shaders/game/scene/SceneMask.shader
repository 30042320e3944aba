// The scene mask: a sheet before the camera that covers the scene in its tint, whose alpha the mask fades in and out.
// It writes no depth, so that the objects drawn after it stay on top.
#pragma shader "Halvar/SRP/SceneMask"
#pragma tag RenderPipeline HVPipeline
#pragma queue Transparent
#pragma property color _TintColor 0 0 0 0

#include "engine/Object.glsl"

#pragma pass Forward
#pragma tag LightMode HVForward
#pragma blend SrcAlpha OneMinusSrcAlpha Zero One
#pragma zwrite Off
#pragma ztest Always
#pragma cull Off

#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform vec4 _TintColor;
out vec4 o_color;

void main() {
    o_color = EncodeOutput(_TintColor);
}
#endif
