// A character's lit material: the scene's lit one, with the character's own shadow map and the rim light of a hit. The
// including file names it, and defines `CHARACTER_DISSOLVE` first for a material that can be dissolved.

#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#include "LitForward.glsl"
#include "CharacterShadow.glsl"
#include "Colorize.glsl"
#include "NormalBlend.glsl"
#include "Rim.glsl"
#ifdef CHARACTER_DISSOLVE
#include "Dissolve.glsl"
#endif

#ifdef FRAGMENT
void main() {
#ifdef CHARACTER_DISSOLVE
    float burning = DissolveCut(v_uv);
#endif
    Surface surface = ReadSurface();
    Colorize(surface, v_uv);
    NormalBlend(surface);
    float shadow = CharacterShadow(surface, ReceivedShadow(surface));
    ApplySelfShadow(surface, shadow);
    ApplyRim(surface);
#ifdef CHARACTER_DISSOLVE
    surface.emission += _DissolveEdgeColor.rgb * burning;
#endif
    WriteColor(surface, ShadeSurface(surface, shadow));
}
#endif

#include "LitPasses.glsl"
