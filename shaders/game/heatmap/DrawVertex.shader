// The vertex heat map's shader: a surface in its vertex colours, so that what a mesh carries per vertex shows.
#pragma shader "MorwenKit/Heatmap/ShaderDrawVertex"
#pragma tag RenderPipeline HVPipeline

#include "engine/Object.glsl"

#pragma pass

VARYING vec4 v_color;

#ifdef VERTEX
void main() {
    v_color = a_color;
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
out vec4 o_color;

void main() {
    o_color = EncodeOutput(vec4(v_color.rgb, 1.0));
}
#endif
