// A character's hair that takes its own shadow map, and can show through walls as a rim. Its rim pass is the one of
// the default light mode, as hair draws its own shading in the forward one.
#pragma shader "TR PBR/Anisotropic Hair"
#include "../include/CharacterLit.glsl"

#pragma pass XRay
#pragma tag LightMode SRPDefaultUnlit
#include "../include/XRayRim.glsl"
