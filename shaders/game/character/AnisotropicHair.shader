// A character's hair that takes its own shadow map, and can show through walls as a rim. Its rim pass is the one of
// the default light mode, as hair draws its own shading in the forward one.
#pragma shader "TR PBR/Anisotropic Hair"
// After the scene, so that the walls that hide it are drawn when its rim looks for them.
#pragma queue Geometry+10
#include "../include/CharacterLit.glsl"

#pragma pass XRay
#pragma tag LightMode SRPDefaultUnlit
#include "../include/XRayRim.glsl"
