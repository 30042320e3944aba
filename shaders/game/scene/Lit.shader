// The scene's physically based material: opaque, cut out (_ALPHATEST_ON) or blended (_ALPHABLEND_ON).
#pragma shader "Halvar/SRP/Lit"
#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#include "../include/LitForward.glsl"

#ifdef FRAGMENT
void main() {
    Surface surface = ReadSurface();
    WriteColor(surface, ShadeSurface(surface, ReceivedShadow(surface)));
}
#endif

#include "../include/LitPasses.glsl"
