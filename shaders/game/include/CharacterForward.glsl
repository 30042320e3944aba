// The forward pass of a character's lit material, for a file that starts the pass itself. A file included before this
// one may colour the surface its own way (`SURFACE_BASE_COLOR`, LitForward.glsl).

// Blended with the colour already weighted by its alpha (blend One OneMinusSrcAlpha), so that light stays at full
// strength on a see-through character.
#pragma keywords _ALPHAPREMULTIPLY_ON
// Lit as a character: its own ambient colours and the camera light (EnvironmentLights.glsl).
#define CHARACTER_LIT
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
    vec3 color = ShadeSurface(surface, shadow);
#ifdef _ALPHAPREMULTIPLY_ON
    color *= surface.alpha;
#endif
    WriteColor(surface, color);
}
#endif
