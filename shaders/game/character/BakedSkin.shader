// A crowd member, drawn as a plain mesh whose skinning comes from its baked animation texture, in every pass.
#pragma shader "TA/Character/BakedSkin"
#pragma tag RenderPipeline HVPipeline
#include "../include/BakedSkinning.glsl"

#pragma pass Forward
#include "../include/LitForward.glsl"
#include "../include/Rim.glsl"

#ifdef FRAGMENT
void main() {
    Surface surface = ReadSurface();
    ApplyRim(surface);
    WriteColor(surface, ShadeSurface(surface, ReceivedShadow(surface)));
}
#endif

#include "../include/LitPasses.glsl"
