// A character's skin that takes its own shadow map, and can show through walls as a rim.
#pragma shader "TR PBR/Roughness Skin"
// After the scene, so that the walls that hide it are drawn when its rim looks for them.
#pragma queue Geometry+10
#include "../include/CharacterLit.glsl"

#pragma pass XRay
#pragma tag LightMode HVForward1
#include "../include/XRayRim.glsl"
