// A destructible object's lit material with an outline of its own: a second pass draws the back faces pushed out along
// the normals by "_lineSize" world units in "_OutlineColor", so a width of 0 shows no outline at all.
#pragma shader "TR/Effect/LineOutline"
#pragma tag RenderPipeline HVPipeline
#pragma property color _OutlineColor 1 0.85 0.1 1
#pragma property float _lineSize 0

#pragma pass Forward
#include "../include/LitForward.glsl"

#ifdef FRAGMENT
void main() {
    Surface surface = ReadSurface();
    WriteColor(surface, ShadeSurface(surface, ReceivedShadow(surface)));
}
#endif

#pragma pass Outline
#pragma tag LightMode HVForward1
#pragma cull Front
#pragma blend Off
#pragma zwrite On
#include "engine/Object.glsl"

#ifdef VERTEX
uniform float _lineSize;

void main() {
    mat4 toWorld = ObjectToWorld();
    vec3 position = WorldPosition(toWorld) + WorldNormal(toWorld) * _lineSize;
    gl_Position = WorldToClip(position);
}
#else
uniform vec4 _OutlineColor;
out vec4 o_color;

void main() {
    o_color = EncodeOutput(_OutlineColor);
}
#endif

#include "../include/LitPasses.glsl"
