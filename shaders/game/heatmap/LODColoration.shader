// The level-of-detail heat map: a surface in the flat colour of its level, which the view sets as _LodColor.
#pragma shader "MorwenKit/Heatmap/LODColoration/StandardShader"
#pragma tag RenderPipeline HVPipeline
#pragma property color _LodColor 1 1 1 1

#include "engine/Object.glsl"

#pragma pass

#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
uniform vec4 _LodColor;
out vec4 o_color;

void main() {
    o_color = EncodeOutput(vec4(_LodColor.rgb, 1.0));
}
#endif
