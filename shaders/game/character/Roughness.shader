// A character material that takes its own shadow map.
#pragma shader "TR PBR/Roughness"
#include "../include/CharacterLit.glsl"
