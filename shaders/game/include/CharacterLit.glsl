// A character's lit material: the scene's lit one, with the character's own shadow map. The including file names it.

#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#include "LitForward.glsl"
#include "CharacterShadow.glsl"
#include "Colorize.glsl"
#include "NormalBlend.glsl"

#ifdef FRAGMENT
void main() {
    Surface surface = ReadSurface();
    Colorize(surface, v_uv);
    NormalBlend(surface);
    float shadow = CharacterShadow(surface, ReceivedShadow(surface));
    ApplySelfShadow(surface, shadow);
    WriteColor(surface, ShadeSurface(surface, shadow));
}
#endif

#include "LitPasses.glsl"
