// "TA/Character/Cloth" for a crowd member whose skinning comes from its baked animation texture.
#pragma shader "TA/SkinnedInstancing/Character/Cloth"
#define CHARACTER_DISSOLVE
#include "../include/BakedSkinning.glsl"
#include "../include/CharacterLit.glsl"
