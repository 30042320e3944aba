// A crowd member, drawn as a plain mesh whose skinning comes from its baked animation texture.
#pragma shader "TA/Character/BakedSkin"
#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#include "../include/BakedSkinning.glsl"
#include "../include/LitForward.glsl"

#ifdef FRAGMENT
void main() {
    Surface surface = ReadSurface();
    WriteColor(surface, ShadeSurface(surface, ReceivedShadow(surface)));
}
#endif
