// The depth of what the second light's camera sees, packed into the colour of its map.
#pragma shader "Hidden/Halvar/ExtraShadowMap"

#pragma pass Depth
#include "engine/Object.glsl"
#include "../include/PackedDepth.glsl"

#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
out vec4 o_color;

void main() {
    o_color = vec4(PackDepth(gl_FragCoord.z), 1.0);
}
#endif
