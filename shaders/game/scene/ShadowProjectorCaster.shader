// What a shadow projector's light camera draws in place of each caster: white on the black of its clear.
#pragma shader "Hidden/Halvar/ShadowProjectorCaster"

#pragma pass Cover
#pragma cull Off
#include "engine/Object.glsl"

#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
out vec4 o_color;

void main() {
    o_color = vec4(1.0);
}
#endif
