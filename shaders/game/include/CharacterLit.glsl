// A character's lit material: the scene's lit one, with the character's own shadow map and the rim light of a hit. The
// including file names it, and defines `CHARACTER_DISSOLVE` first for a material that can be dissolved.

#pragma tag RenderPipeline HVPipeline

#pragma pass Forward
#include "CharacterForward.glsl"

#include "LitPasses.glsl"
