// The outline variant of a lit material: lit as the scene's material, brightened by "_OutlineGlow", and marked with
// stencil bit 64 so that the post stack's stroke draws round it in "_StrokeColor".
#pragma shader "TR/Effect/Outline"
#pragma tag RenderPipeline HVPipeline
#pragma property color _StrokeColor 1 0.8 0 1
#pragma property float _OutlineGlow 0.25

#pragma pass Forward
#pragma stencil ref 64 pass Replace writemask 64
#include "../include/LitForward.glsl"

#ifdef FRAGMENT
uniform vec4 _StrokeColor;
uniform float _OutlineGlow;

void main() {
    Surface surface = ReadSurface();
    surface.emission += _StrokeColor.rgb * _OutlineGlow;
    WriteColor(surface, ShadeSurface(surface, ReceivedShadow(surface)));
}
#endif

#include "../include/LitPasses.glsl"
