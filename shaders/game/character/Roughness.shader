// A character material that takes its own shadow map, and can show through walls as a rim.
#pragma shader "TR PBR/Roughness"
#include "../include/CharacterLit.glsl"

#pragma pass XRay
#pragma tag LightMode HVForward1
#include "../include/XRayRim.glsl"
