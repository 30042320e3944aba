// Stands in for a shader that is missing or does not compile.
#pragma shader "Hidden/InternalErrorShader"

#include "engine/Object.glsl"

#pragma pass Error

#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
out vec4 o_color;

void main() {
    o_color = vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
